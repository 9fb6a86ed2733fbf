#include "app/RegisteredMessages.h"

#include "platform/Window.h"

UINT g_activateMsg = 0;

UINT WM_UPDATE_PROGRESS_MSG = 0;
UINT WM_LIGHT_CONTROL_STATE_MSG = 0;
UINT WM_SET_LIGHT_CONTROL_MSG = 0;
UINT WM_REPORT_MODELS_MSG = 0;
UINT WM_AUDIO_RECORDER_MSG = 0;

UINT WM_HOOK_KEY_SINGLEKEY_MSG = 0;
UINT WM_HOOK_KEY_HITKEY_MSG = 0;
UINT WM_HOOK_KEY_KBMACRO_MSG = 0;
UINT WM_HOOK_KEY_MSMACRO_MSG = 0;
UINT WM_HOOK_KEY_KBMACROSINGLE_MSG = 0;
UINT WM_HOOK_KEY_KBMACROPREVIOUS_MSG = 0;
UINT WM_HOOK_KEY_KBMACROLATER_MSG = 0;
UINT WM_HOOK_MOU_SINGLEKEY_MSG = 0;
UINT WM_HOOK_MOU_HITKEY_MSG = 0;
UINT WM_HOOK_MOU_KBMACRO_MSG = 0;
UINT WM_HOOK_MOU_MSMACRO_MSG = 0;
UINT WM_HOOK_KEY_MSMACROSINGLE_MSG = 0;
UINT WM_HOOK_KEY_MSMACROPREVIOUS_MSG = 0;
UINT WM_HOOK_KEY_MSMACROLATER_MSG = 0;
UINT UWM_MOUSERBUTTONDOWN_USER_MSG = 0;
UINT UWM_MOUSELBUTTONUP_USER_MSG = 0;
UINT UWM_MOUSELBUTTONDOWN_USER_MSG = 0;
UINT UWM_MOUSERBUTTONUP_USER_MSG = 0;
UINT UWM_MOUSEMOVE_USER_MSG = 0;

UINT WM_GAME_START_MSG = 0;
UINT WM_GAME_END_MSG = 0;
UINT WM_GAME_KILL_MSG = 0;
UINT WM_GAME_DEATH_MSG = 0;

namespace {

const RegisteredMessage kHookSet[] = {
    {L"WM_HOOK_KEY_SINGLEKEY_MSG", &WM_HOOK_KEY_SINGLEKEY_MSG},
    {L"WM_HOOK_KEY_HITKEY_MSG", &WM_HOOK_KEY_HITKEY_MSG},
    {L"WM_HOOK_KEY_KBMACRO_MSG", &WM_HOOK_KEY_KBMACRO_MSG},
    {L"WM_HOOK_KEY_MSMACRO_MSG", &WM_HOOK_KEY_MSMACRO_MSG},
    {L"WM_HOOK_KEY_KBMACROSINGLE_MSG", &WM_HOOK_KEY_KBMACROSINGLE_MSG},
    {L"WM_HOOK_KEY_KBMACROPREVIOUS_MSG", &WM_HOOK_KEY_KBMACROPREVIOUS_MSG},
    {L"WM_HOOK_KEY_KBMACROLATER_MSG", &WM_HOOK_KEY_KBMACROLATER_MSG},
    {L"WM_HOOK_MOU_SINGLEKEY_MSG", &WM_HOOK_MOU_SINGLEKEY_MSG},
    {L"WM_HOOK_MOU_HITKEY_MSG", &WM_HOOK_MOU_HITKEY_MSG},
    {L"WM_HOOK_MOU_KBMACRO_MSG", &WM_HOOK_MOU_KBMACRO_MSG},
    {L"WM_HOOK_MOU_MSMACRO_MSG", &WM_HOOK_MOU_MSMACRO_MSG},
    {L"WM_HOOK_KEY_MSMACROSINGLE_MSG", &WM_HOOK_KEY_MSMACROSINGLE_MSG},
    {L"WM_HOOK_KEY_MSMACROPREVIOUS_MSG", &WM_HOOK_KEY_MSMACROPREVIOUS_MSG},
    {L"WM_HOOK_KEY_MSMACROLATER_MSG", &WM_HOOK_KEY_MSMACROLATER_MSG},
    {L"UWM_MOUSERBUTTONDOWN_USER_MSG", &UWM_MOUSERBUTTONDOWN_USER_MSG},
    {L"UWM_MOUSELBUTTONUP_USER_MSG", &UWM_MOUSELBUTTONUP_USER_MSG},
    {L"UWM_MOUSELBUTTONDOWN_USER_MSG", &UWM_MOUSELBUTTONDOWN_USER_MSG},
    {L"UWM_MOUSERBUTTONUP_USER_MSG", &UWM_MOUSERBUTTONUP_USER_MSG},
    {L"UWM_MOUSEMOVE_USER_MSG", &UWM_MOUSEMOVE_USER_MSG},
};

const RegisteredMessage kGameSet[] = {
    {L"Game_Start", &WM_GAME_START_MSG},
    {L"Game_End", &WM_GAME_END_MSG},
    {L"Game_Kill", &WM_GAME_KILL_MSG},
    {L"Game_Death", &WM_GAME_DEATH_MSG},
};

// The fifth GUID ends in EBE19 where the four before it end in EBF15 to EBF18; the recorder
// registers it that way, so it is kept.
const RegisteredMessage kSharedSet[] = {
    {L"LOMAR TZ40 PRO", &g_activateMsg},
    {L"{4695579F-999A-41d4-9FAF-EFFCE93EBF15}", &WM_UPDATE_PROGRESS_MSG},
    {L"{4695579F-999A-41d4-9FAF-EFFCE93EBF16}", &WM_LIGHT_CONTROL_STATE_MSG},
    {L"{4695579F-999A-41d4-9FAF-EFFCE93EBF17}", &WM_SET_LIGHT_CONTROL_MSG},
    {L"{4695579F-999A-41d4-9FAF-EFFCE93EBF18}", &WM_REPORT_MODELS_MSG},
    {L"{4695579F-999A-41d4-9FAF-EFFCE93EBE19}", &WM_AUDIO_RECORDER_MSG},
};

void RegisterSet(std::span<const RegisteredMessage> set, MessageRegistrar registrar) {
  for (const RegisteredMessage& entry : set) {
    *entry.id = registrar != nullptr ? registrar(entry.name) : 0;
  }
}

bool InSet(std::span<const RegisteredMessage> set, UINT msg) {
  if (msg == 0) {
    return false;
  }
  for (const RegisteredMessage& entry : set) {
    if (*entry.id == msg) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::span<const RegisteredMessage> HookMessageSet() { return kHookSet; }
std::span<const RegisteredMessage> GameMessageSet() { return kGameSet; }
std::span<const RegisteredMessage> SharedMessageSet() { return kSharedSet; }

void RegisterHookAndGameMessages(MessageRegistrar registrar) {
  RegisterSet(kHookSet, registrar);
  RegisterSet(kGameSet, registrar);
}

void RegisterSharedMessages(MessageRegistrar registrar) { RegisterSet(kSharedSet, registrar); }

bool IsHookSetMessage(UINT msg) { return InSet(kHookSet, msg); }
bool IsGameMessage(UINT msg) { return InSet(kGameSet, msg); }

bool IsAcceptedFromOtherProcess(UINT msg) {
  if (msg == WM_COPYDATA) {
    return true;
  }
  if (IsHookSetMessage(msg)) {
    return false;
  }
  return InSet(kSharedSet, msg) || IsGameMessage(msg);
}
