// Window messages registered by name. The names are the contract with the keyboard hook, the
// mouse-hook library, game-side programs, the outside updater and the audio recorder, so they are
// written exactly as those parties use them.
//
// Every identifier is 0 until registered; 0 is a number that no message carries, so a
// comparison against an unregistered identifier never matches a real message.
#pragma once

#include <array>
#include <span>

#include "platform/Types.h"
#include "platform/Window.h"

// The activation message, named after the product: a second instance posts it (0, 1) to the
// running one, and the device scan posts it (0, 0) to the main window after its first pass.
extern UINT g_activateMsg;

// The five messages named by GUID strings that the program shares with other programs.
extern UINT WM_UPDATE_PROGRESS_MSG;
extern UINT WM_LIGHT_CONTROL_STATE_MSG;
extern UINT WM_SET_LIGHT_CONTROL_MSG;
extern UINT WM_REPORT_MODELS_MSG;
extern UINT WM_AUDIO_RECORDER_MSG;

// The hook set, in registration order.
extern UINT WM_HOOK_KEY_SINGLEKEY_MSG;
extern UINT WM_HOOK_KEY_HITKEY_MSG;
extern UINT WM_HOOK_KEY_KBMACRO_MSG;
extern UINT WM_HOOK_KEY_MSMACRO_MSG;
extern UINT WM_HOOK_KEY_KBMACROSINGLE_MSG;
extern UINT WM_HOOK_KEY_KBMACROPREVIOUS_MSG;
extern UINT WM_HOOK_KEY_KBMACROLATER_MSG;
extern UINT WM_HOOK_MOU_SINGLEKEY_MSG;
extern UINT WM_HOOK_MOU_HITKEY_MSG;
extern UINT WM_HOOK_MOU_KBMACRO_MSG;
extern UINT WM_HOOK_MOU_MSMACRO_MSG;
extern UINT WM_HOOK_KEY_MSMACROSINGLE_MSG;
extern UINT WM_HOOK_KEY_MSMACROPREVIOUS_MSG;
extern UINT WM_HOOK_KEY_MSMACROLATER_MSG;
extern UINT UWM_MOUSERBUTTONDOWN_USER_MSG;
extern UINT UWM_MOUSELBUTTONUP_USER_MSG;
extern UINT UWM_MOUSELBUTTONDOWN_USER_MSG;
extern UINT UWM_MOUSERBUTTONUP_USER_MSG;
extern UINT UWM_MOUSEMOVE_USER_MSG;

// The game set.
extern UINT WM_GAME_START_MSG;
extern UINT WM_GAME_END_MSG;
extern UINT WM_GAME_KILL_MSG;
extern UINT WM_GAME_DEATH_MSG;

// One name and the variable that receives its identifier.
struct RegisteredMessage {
  const wchar_t* name;
  UINT* id;
};

// The sets in their registration order.
std::span<const RegisteredMessage> HookMessageSet();
std::span<const RegisteredMessage> GameMessageSet();
// The activation message first, then the five GUID-named messages.
std::span<const RegisteredMessage> SharedMessageSet();

using MessageRegistrar = UINT (*)(const wchar_t* name);

// Registers the hook set, then the game set, storing each result in its variable. Nothing
// checks the results: a failed registration leaves 0.
void RegisterHookAndGameMessages(MessageRegistrar registrar);
// Registers the activation message and the five GUID-named messages, in that order.
void RegisterSharedMessages(MessageRegistrar registrar);

// With the platform's registration, which gives every process of ours the same numbers.
inline void RegisterHookAndGameMessages() { RegisterHookAndGameMessages(&::RegisterWindowMessage); }
inline void RegisterSharedMessages() { RegisterSharedMessages(&::RegisterWindowMessage); }

// True for a registered message of the hook set. Those carry pointers to the hook's records, so
// the program accepts them only from its own threads, never from another process.
bool IsHookSetMessage(UINT msg);
// True for one of the four game messages.
bool IsGameMessage(UINT msg);
// What the main window takes from another process: the activation message, the five
// GUID-named messages, the game messages and WM_COPYDATA records. Everything else, the hook set
// and the private messages among it, carries pointers or state that only the program's own
// threads may send.
bool IsAcceptedFromOtherProcess(UINT msg);
