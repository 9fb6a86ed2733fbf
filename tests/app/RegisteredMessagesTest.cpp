/*
 * Checks how message names become numbers and how those numbers are then sorted into hook, game
 * and shared messages. Most tests hand the register functions a fake registrar, which makes the
 * order of calls and the numbers predictable; the last one uses the platform's own registration.
 * The register functions write the numbers into global variables that outlive a test, so each test
 * registers before it reads or classifies anything. A variable whose registration failed holds 0,
 * and the classifiers must not take that for a match.
 */
#include "app/RegisteredMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A registrar that hands out numbers from 0xC000 in first-seen order and records every call.
std::vector<std::wstring> g_calls;
// Maps each name to the number it was given; its size also decides the next number.
std::map<std::wstring, UINT> g_numbers;

UINT FakeRegister(const wchar_t* name) {
  g_calls.emplace_back(name);
  // emplace leaves an existing entry alone, so a repeated name gets its first number back. The
  // first new name gets 0xC000 + 0, the second 0xC001.
  auto [it, inserted] = g_numbers.emplace(name, static_cast<UINT>(0xC000 + g_numbers.size()));
  return it->second;
}

// Returns what RegisterWindowMessage returns when it fails.
UINT FailingRegister(const wchar_t*) { return 0; }

// Clears the registrar's record and so restarts the numbering at 0xC000. The message variables
// themselves keep the previous test's values until a register function writes them again.
class RegisteredMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_numbers.clear();
  }
};

TEST_F(RegisteredMessagesTest, HookAndGameSetsRegisterInTheirOrder) {
  RegisterHookAndGameMessages(&FakeRegister);
  // 19 hook names followed by 4 game names. Comparing the whole list of calls also catches an
  // extra or doubled registration.
  const std::vector<std::wstring> expected = {
      L"WM_HOOK_KEY_SINGLEKEY_MSG", L"WM_HOOK_KEY_HITKEY_MSG", L"WM_HOOK_KEY_KBMACRO_MSG",
      L"WM_HOOK_KEY_MSMACRO_MSG", L"WM_HOOK_KEY_KBMACROSINGLE_MSG",
      L"WM_HOOK_KEY_KBMACROPREVIOUS_MSG", L"WM_HOOK_KEY_KBMACROLATER_MSG",
      L"WM_HOOK_MOU_SINGLEKEY_MSG", L"WM_HOOK_MOU_HITKEY_MSG", L"WM_HOOK_MOU_KBMACRO_MSG",
      L"WM_HOOK_MOU_MSMACRO_MSG", L"WM_HOOK_KEY_MSMACROSINGLE_MSG",
      L"WM_HOOK_KEY_MSMACROPREVIOUS_MSG", L"WM_HOOK_KEY_MSMACROLATER_MSG",
      L"UWM_MOUSERBUTTONDOWN_USER_MSG", L"UWM_MOUSELBUTTONUP_USER_MSG",
      L"UWM_MOUSELBUTTONDOWN_USER_MSG", L"UWM_MOUSERBUTTONUP_USER_MSG", L"UWM_MOUSEMOVE_USER_MSG",
      L"Game_Start", L"Game_End", L"Game_Kill", L"Game_Death"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_EQ(HookMessageSet().size(), 19u);
  EXPECT_EQ(GameMessageSet().size(), 4u);
}

TEST_F(RegisteredMessagesTest, SharedSetRegistersActivationThenTheFiveGuids) {
  RegisterSharedMessages(&FakeRegister);
  // The spelling counts to the last character, because another name means another number: the last
  // entry ends in EBE19, not in the EBF19 that would continue the row.
  const std::vector<std::wstring> expected = {
      L"LOMAR TZ40 PRO",
      L"{4695579F-999A-41d4-9FAF-EFFCE93EBF15}",
      L"{4695579F-999A-41d4-9FAF-EFFCE93EBF16}",
      L"{4695579F-999A-41d4-9FAF-EFFCE93EBF17}",
      L"{4695579F-999A-41d4-9FAF-EFFCE93EBF18}",
      L"{4695579F-999A-41d4-9FAF-EFFCE93EBE19}"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_EQ(g_activateMsg, g_numbers[L"LOMAR TZ40 PRO"]);
  EXPECT_EQ(WM_AUDIO_RECORDER_MSG, g_numbers[L"{4695579F-999A-41d4-9FAF-EFFCE93EBE19}"]);
  // A peer that registers the EBF19 spelling gets another number.
  EXPECT_NE(FakeRegister(L"{4695579F-999A-41d4-9FAF-EFFCE93EBF19}"), WM_AUDIO_RECORDER_MSG);
}

TEST_F(RegisteredMessagesTest, EachVariableHoldsItsNamesNumber) {
  // Both sets share one numbering here: the 23 hook and game names take 0xC000 to 0xC016, so the
  // activation message gets 0xC017.
  RegisterHookAndGameMessages(&FakeRegister);
  RegisterSharedMessages(&FakeRegister);
  struct Case {
    UINT* id;
    const wchar_t* name;
  };
  const Case cases[] = {
      {&WM_HOOK_KEY_SINGLEKEY_MSG, L"WM_HOOK_KEY_SINGLEKEY_MSG"},
      {&WM_HOOK_KEY_MSMACRO_MSG, L"WM_HOOK_KEY_MSMACRO_MSG"},
      {&WM_HOOK_KEY_MSMACROLATER_MSG, L"WM_HOOK_KEY_MSMACROLATER_MSG"},
      {&UWM_MOUSEMOVE_USER_MSG, L"UWM_MOUSEMOVE_USER_MSG"},
      {&WM_GAME_DEATH_MSG, L"Game_Death"},
      {&WM_UPDATE_PROGRESS_MSG, L"{4695579F-999A-41d4-9FAF-EFFCE93EBF15}"},
      {&WM_REPORT_MODELS_MSG, L"{4695579F-999A-41d4-9FAF-EFFCE93EBF18}"},
  };
  for (const Case& c : cases) {
    // at() throws for a name that was never registered, where operator[] would add it with number
    // 0. The message text narrows the name character by character, which works because these names
    // are plain ASCII.
    EXPECT_EQ(*c.id, g_numbers.at(c.name)) << std::string(c.name, c.name + wcslen(c.name));
  }
  // Registering again, as a second module of the program does, keeps the same numbers.
  const UINT before = WM_HOOK_KEY_KBMACRO_MSG;
  RegisterHookAndGameMessages(&FakeRegister);
  EXPECT_EQ(WM_HOOK_KEY_KBMACRO_MSG, before);
}

TEST_F(RegisteredMessagesTest, ClassifiesHookAndGameMessages) {
  RegisterHookAndGameMessages(&FakeRegister);
  RegisterSharedMessages(&FakeRegister);
  struct Case {
    UINT msg;
    bool hook;
    bool game;
  };
  // The table is filled after registration because it copies the numbers. 0 and 0x0400 (WM_USER)
  // lie below the range of registered messages and belong to neither group.
  const Case cases[] = {
      {WM_HOOK_KEY_SINGLEKEY_MSG, true, false},
      {WM_HOOK_KEY_MSMACROSINGLE_MSG, true, false},
      {UWM_MOUSERBUTTONUP_USER_MSG, true, false},
      {WM_GAME_START_MSG, false, true},
      {WM_GAME_KILL_MSG, false, true},
      {g_activateMsg, false, false},
      {WM_SET_LIGHT_CONTROL_MSG, false, false},
      {0, false, false},
      {0x0400, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHookSetMessage(c.msg), c.hook) << c.msg;
    EXPECT_EQ(IsGameMessage(c.msg), c.game) << c.msg;
  }
}

TEST_F(RegisteredMessagesTest, OtherProcessesReachOnlyTheSharedAndGameMessages) {
  RegisterHookAndGameMessages(&FakeRegister);
  RegisterSharedMessages(&FakeRegister);
  struct Case {
    UINT msg;
    bool accepted;
  };
  // Being registered is not enough to be accepted: the hook messages are registered too and are
  // refused. WM_COPYDATA is the reverse, a system message that is let in. 3090 and 1145 lie in the
  // WM_USER range, where a number has a meaning only within its own program.
  const Case cases[] = {
      {g_activateMsg, true},
      {WM_UPDATE_PROGRESS_MSG, true},
      {WM_SET_LIGHT_CONTROL_MSG, true},
      {WM_REPORT_MODELS_MSG, true},
      {WM_GAME_START_MSG, true},
      {WM_COPYDATA, true},
      {WM_HOOK_KEY_SINGLEKEY_MSG, false},
      {WM_HOOK_KEY_MSMACRO_MSG, false},
      {UWM_MOUSEMOVE_USER_MSG, false},
      {3090, false},  // the scan's arrival: rows of this process
      {1145, false},  // a menu click carries a pointer
      {WM_CLOSE, false},
      {0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAcceptedFromOtherProcess(c.msg), c.accepted) << c.msg;
  }
}

TEST_F(RegisteredMessagesTest, FailedRegistrationLeavesZeroThatMatchesNothing) {
  RegisterHookAndGameMessages(&FailingRegister);
  EXPECT_EQ(WM_HOOK_KEY_HITKEY_MSG, 0u);
  EXPECT_EQ(WM_GAME_END_MSG, 0u);
  // With every variable at 0, a bare comparison would take message 0 (WM_NULL) for a hook or game
  // message.
  EXPECT_FALSE(IsHookSetMessage(0));
  EXPECT_FALSE(IsGameMessage(0));
}

}  // namespace

namespace {

// With the platform's registration every module of the program, and every process of ours,
// sees the same numbers.
TEST(RegisteredMessagesPlatformTest, PlatformNumbersAreRegisteredMessagesAndAgree) {
  RegisterHookAndGameMessages();
  RegisterSharedMessages();
  for (auto set : {HookMessageSet(), GameMessageSet(), SharedMessageSet()}) {
    for (const RegisteredMessage& entry : set) {
      // RegisterWindowMessage hands out numbers from 0xC000 to 0xFFFF and gives the same number
      // for the same name, so asking again must agree with the stored value.
      EXPECT_GE(*entry.id, 0xC000u);
      EXPECT_LE(*entry.id, 0xFFFFu);
      EXPECT_EQ(*entry.id, ::RegisterWindowMessage(entry.name));
    }
  }
  EXPECT_NE(g_activateMsg, WM_HOOK_KEY_SINGLEKEY_MSG);
  EXPECT_TRUE(IsHookSetMessage(::RegisterWindowMessage(L"WM_HOOK_KEY_MSMACRO_MSG")));
}

}  // namespace
