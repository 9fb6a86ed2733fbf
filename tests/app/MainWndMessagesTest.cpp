// The main window's window messages and one-shot timers: activation, power and the suspend gate,
// game messages and their 5-second restore, light control, copy-data records, the tray icon,
// popup-menu clicks and the private messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/MainWndMessages.h"
#include "app/MainWndOperations.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "platform/Tick.h"
#include "platform/Window.h"
#include "uikit/UIMenu.h"

using namespace DuiLib;

namespace {

// Turns each operation into a short text with its arguments, in the order of the calls, so a test
// can compare the whole list and notice an extra call as well as a missing one.
class CRecordingOps : public CMainWndOperations {
 public:
  std::vector<std::string> calls;
  void Add(std::string s) { calls.push_back(std::move(s)); }
  int Count(const std::string& s) const { return static_cast<int>(std::count(calls.begin(), calls.end(), s)); }

  void SetWindowActive(bool a) override { Add(a ? "active 1" : "active 0"); }
  void SetKeyHook(bool install) override { Add(install ? "hook on" : "hook off"); }
  void SetLightControl(int on) override { Add("light control " + std::to_string(on)); }
  void SetSystemAwake(bool awake) override { Add(awake ? "awake" : "asleep"); }
  void ShowLightControlState(int on) override { Add("light text " + std::to_string(on)); }
  void BringToFront() override { Add("front"); }
  void StopWorkerThreads() override { Add("stop workers"); }
  // Only wParam is kept; the message number and lParam do not appear in the text.
  void OnHookMessage(UINT, WPARAM w, LPARAM) override { Add("hook msg " + std::to_string(w)); }
  void OnDeviceArrived(WPARAM row, LPARAM) override { Add("arrived " + std::to_string(row)); }
  void OnDeviceRemoved(WPARAM row, LPARAM) override { Add("removed " + std::to_string(row)); }
  void OnDeviceOnline(WPARAM id, LPARAM on) override { Add("online " + std::to_string(id) + " " + std::to_string(on)); }
  void OnLanguageChanged(int index) override { Add("language " + std::to_string(index)); }
  void OnTrayLeftClick() override { Add("tray left"); }
  void ShowTrayMenu() override { Add("tray menu"); }
  void ExitProgram() override { Add("exit"); }
  void ShowAboutWindow() override { Add("about"); }
  void OnAudioSpectrum() override { Add("spectrum"); }
  void ForwardAudioColours() override { Add("colours"); }
  void OnDisplayChange() override { Add("display"); }
  void OnStartupLayout() override { Add("startup layout"); }
  void OnProfileComboTimer() override { Add("profile combo"); }
  void ApplyGameLightMode(WPARAM e, LPARAM m) override { Add("game " + std::to_string(e) + " " + std::to_string(m)); }
  void RestoreGameLight() override { Add("restore"); }
  void ShowSettingsWindow(int page) override { Add("settings " + std::to_string(page)); }
};

// Runs the message handler behind a real platform window, with a clock the test moves by hand.
// Messages go in through Send, timers run through Advance, and the results are read from the
// recorded operations and the handler's own state.
class MessagesTest : public ::testing::Test {
 protected:
  // The registered messages get their numbers at run time, so they have to be registered before a
  // test sends one. Once for the whole suite is enough.
  static void SetUpTestSuite() {
    RegisterHookAndGameMessages();
    RegisterSharedMessages();
  }
  void SetUp() override {
    m_hwnd = platform::CreatePlatformWindow(
        [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          // The fixture's own destruction of the window must not post the program's quit.
          if (m_tearingDown) return platform::DefWindowProc(h, m, w, l);
          // The handler reports through this flag whether it has dealt with the message. If not,
          // its result is dropped and the platform's default procedure answers.
          BOOL handled = FALSE;
          const LRESULT r = m_messages.OnWindowMessage(m, w, l, handled);
          m_lastHandled = handled != FALSE;
          if (handled) return r;
          return platform::DefWindowProc(h, m, w, l);
        },
        L"MainWndTest", L"");
    // The handle is known only after the window is made, so the handler gets it here, before a
    // test sends anything.
    m_messages.SetWindow(m_hwnd);
  }
  void TearDown() override {
    m_tearingDown = true;
    platform::DestroyPlatformWindow(m_hwnd);
  }

  // The message is sent and not posted, so the handler has finished when this returns and the
  // calls can be checked at once.
  LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) { return ::SendMessage(m_hwnd, m, w, l); }
  // Moving the clock alone runs nothing; the pump afterwards delivers the timers that have become
  // due.
  void Advance(std::uint64_t ms) {
    m_clock.Advance(ms);
    platform::PumpPendingMessages();
  }

  platform::ManualClock m_clock;
  CRecordingOps m_ops;
  // The handler is given m_ops when it is constructed, so m_ops has to be declared before it.
  CMainWndMessages m_messages{m_ops};
  HWND m_hwnd = nullptr;
  bool m_lastHandled = false;
  bool m_tearingDown = false;
};

}  // namespace

TEST_F(MessagesTest, ASecondGameMessageRestartsTheRestoreWhichRunsOnceFiveSecondsAfterIt) {
  Send(WM_GAME_START_MSG, 0, 5);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"game 0 5"}));
  Advance(3000);
  Send(WM_GAME_KILL_MSG, 2, 7);
  // The first message came at 0 ms and the second at 3000 ms, so the restore is due at 8000 ms.
  // The time is now 6000; the next step stops at 7999 and the one after reaches 8000 exactly.
  Advance(3000);
  EXPECT_EQ(m_ops.Count("restore"), 0) << "6 s after the first, 3 s after the second";
  Advance(1999);
  EXPECT_EQ(m_ops.Count("restore"), 0);
  Advance(1);
  EXPECT_EQ(m_ops.Count("restore"), 1);
  Advance(20000);
  EXPECT_EQ(m_ops.Count("restore"), 1) << "the timer is one-shot";
}

TEST_F(MessagesTest, AGameMessageOfAnotherEventStillArmsTheRestore) {
  // Event 3 is not passed on as a game light mode, so nothing is called at once, but the restore
  // still follows after 5000 ms.
  Send(WM_GAME_DEATH_MSG, 3, 5);
  EXPECT_EQ(m_ops.calls, std::vector<std::string>{});
  Advance(5000);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"restore"}));
}

TEST(GameLight, TheModeIsCheckedAndAStartSetsAUsablePreviousMode) {
  struct Case {
    const char* what;
    WPARAM event;
    LPARAM mode;
    std::uint8_t previous;
    std::vector<int> valid;
    bool accepted;
    std::uint8_t newMode;
    std::uint8_t newPrevious;
  };
  // A start keeps a previous mode from 1 to 20 and replaces 0 or 21 with 1; the end event leaves 0
  // as it is. An empty list of valid modes allows every mode, while {1, 3, 9} refuses 4. 0x105 is
  // refused as a whole and not cut to its low byte 5.
  const Case cases[] = {
      {"start, previous 0", 0, 4, 0, {}, true, 4, 1},
      {"start, previous 21", 0, 4, 21, {}, true, 4, 1},
      {"start, previous 20", 0, 4, 20, {}, true, 4, 20},
      {"end, previous 0 kept", 1, 6, 0, {}, true, 6, 0},
      {"valid mode", 2, 3, 5, {1, 3, 9}, true, 3, 5},
      {"mode the device lacks", 2, 4, 5, {1, 3, 9}, false, 0, 0},
      {"not a byte", 0, 0x105, 5, {}, false, 0, 0},
      {"negative", 0, -1, 5, {}, false, 0, 0},
      {"event 3", 3, 1, 5, {}, false, 0, 0},
  };
  for (const auto& c : cases) {
    LightInfoRecord rec;
    rec.bytes[0] = 9;
    rec.bytes[5] = 200;
    // Byte 13 holds the previous mode, beside the mode in byte 0 and red in byte 5.
    rec.bytes[13] = c.previous;
    const auto out = mainwnd::GameLightRecord(rec, c.event, c.mode, c.valid);
    ASSERT_EQ(out.has_value(), c.accepted) << c.what;
    // For a refused case there is no record to look at, and the last two numbers of its row mean
    // nothing.
    if (!out) continue;
    EXPECT_EQ(out->Mode(), c.newMode) << c.what;
    EXPECT_EQ(out->PreviousMode(), c.newPrevious) << c.what;
    EXPECT_EQ(out->Red(), 200) << "the other fields stay: " << c.what;
  }
}

TEST_F(MessagesTest, WhileSuspendedOnlyArrivalAndRemovalAreActedOn) {
  Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
  EXPECT_FALSE(m_messages.IsSystemAwake());
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"asleep", "light control 0"}));
  m_ops.calls.clear();
  Send(WM_GAME_START_MSG, 0, 5);
  Send(UWM_DEVICE_ONLINE, 1, 1);
  Send(UWM_LANGUAGE_CHANGED, 1);
  Send(UWM_DEVICE_ARRIVED, 4);
  Send(UWM_DEVICE_REMOVED, 6);
  // More than the five seconds of a restore pass here, so the game message dropped during suspend
  // must not have armed the timer either.
  Advance(6000);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"arrived 4", "removed 6"}));
  m_ops.calls.clear();
  // The resume first marks the system awake and then turns the light control back on, the reverse
  // of the suspend above. After that the online message, which was dropped before, gets through
  // again.
  Send(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC);
  EXPECT_TRUE(m_messages.IsSystemAwake());
  Send(UWM_DEVICE_ONLINE, 1, 1);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"awake", "light control 1", "online 1 1"}));
  m_ops.calls.clear();
  Send(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND);
  EXPECT_EQ(m_ops.calls, std::vector<std::string>{}) << "other power events change nothing";
}

TEST_F(MessagesTest, ActivationReadsTheLowWordAndDeactivationRemovesTheKeyHook) {
  struct Case {
    WPARAM wParam;
    int active;
  };
  // The high word carries other information and must be ignored: 0x10000 has a low word of 0 and
  // means inactive, although the whole value is not zero. The low words 1 and 2 both mean active.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {0x10000, 0}, {0x10001, 1}, {0x20002, 1}};
  for (const auto& c : cases) {
    m_ops.calls.clear();
    Send(WM_ACTIVATE, c.wParam);
    EXPECT_EQ(m_messages.IsWindowActivated(), c.active) << c.wParam;
    EXPECT_EQ(m_messages.IsWindowActive(), c.active) << c.wParam;
    // On deactivation the key hook is removed before the window is reported inactive. Activation
    // does not install it.
    const std::vector<std::string> expected =
        c.active ? std::vector<std::string>{"active 1"} : std::vector<std::string>{"hook off", "active 0"};
    EXPECT_EQ(m_ops.calls, expected) << c.wParam;
  }
  // Pointer in and out count only while the window is not activated.
  m_ops.calls.clear();
  // The last row of the loop left the window activated, which this check relies on.
  Send(WM_MOUSEHOVER);
  EXPECT_EQ(m_ops.calls, std::vector<std::string>{}) << "activated: hovering changes nothing";
  Send(WM_ACTIVATE, 0);
  m_ops.calls.clear();
  Send(WM_MOUSEHOVER);
  // The hover makes the window active without activating it, and leaving ends that again. The two
  // states are kept apart for this reason.
  EXPECT_EQ(m_messages.IsWindowActive(), 1);
  Send(WM_MOUSELEAVE);
  EXPECT_EQ(m_messages.IsWindowActive(), 0);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"active 1", "active 0"}));
}

TEST_F(MessagesTest, HidingAndDestroyingTheWindowRemoveTheKeyHook) {
  Send(WM_SHOWWINDOW, 0);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"hook off"}));
  m_ops.calls.clear();
  // Showing the window does not bring the hook back; only hiding has an effect on it.
  Send(WM_SHOWWINDOW, 1);
  EXPECT_EQ(m_ops.calls, std::vector<std::string>{});
  // The message is only sent, so the window itself still exists and is destroyed in TearDown.
  Send(WM_DESTROY);
  EXPECT_TRUE(m_lastHandled);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"hook off", "stop workers"}));
  // The loop returns because it finds the quit message, and by taking it out it keeps it from
  // later tests.
  EXPECT_EQ(platform::RunMessageLoop(), 0) << "the quit message was posted";
}

TEST_F(MessagesTest, SetLightControlTakesWParam1AndLParam0Or1) {
  struct Case {
    WPARAM w;
    LPARAM l;
    std::vector<std::string> calls;
    int state;
  };
  // The rows run in order and share one state. lParam 0 or 1 also shows the text; 5 switches the
  // control off without it. In the last row wParam is 0, so nothing happens and the state stays 1
  // from the row before.
  const Case cases[] = {
      {1, 0, {"light text 0", "light control 0"}, 0},
      {1, 5, {"light control 0"}, 0},
      {1, 1, {"light text 1", "light control 1"}, 1},
      {0, 0, {}, 1},
  };
  for (const auto& c : cases) {
    m_ops.calls.clear();
    Send(WM_SET_LIGHT_CONTROL_MSG, c.w, c.l);
    EXPECT_EQ(m_ops.calls, c.calls) << c.w << "," << c.l;
    EXPECT_EQ(m_messages.GetLightControl(), c.state) << c.w << "," << c.l;
  }
}

TEST_F(MessagesTest, CopyDataRecordsAreCutToTheirBufferAndEmptyOrNullOnesIgnored) {
  std::vector<std::int32_t> frame(750);
  // Each number is its own position, counted from 1, so the last one kept tells where the record
  // was cut.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::int32_t>(i + 1);
  const std::int32_t colours[8] = {11, 12, 13, 14, 15, 16, 17, 18};
  struct Case {
    const char* what;
    bool nullRecord;
    COPYDATASTRUCT record;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"null record", true, {}, {}},
      {"no bytes", false, {COPYDATA_AUDIO_FRAME, 0, frame.data()}, {}},
      {"null data", false, {COPYDATA_AUDIO_FRAME, 40, nullptr}, {}},
      {"other kind", false, {COPYDATA_AUDIO_STYLE, 40, frame.data()}, {}},
      {"frame, 3000 bytes", false, {COPYDATA_AUDIO_FRAME, 3000, frame.data()}, {"spectrum"}},
      {"colours, 32 bytes", false, {COPYDATA_AUDIO_COLOURS, 32, const_cast<std::int32_t*>(colours)}, {"colours"}},
  };
  for (const auto& c : cases) {
    m_ops.calls.clear();
    // The cases are const but the message carries a plain pointer, so each record is copied first.
    COPYDATASTRUCT record = c.record;
    Send(WM_COPYDATA, 0, c.nullRecord ? 0 : reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(m_ops.calls, c.calls) << c.what;
  }
  EXPECT_EQ(m_messages.AudioFrame().front(), 1);
  // 750 numbers of 4 bytes were sent and 500 are kept. In the same way only six of the eight
  // colours fit, so the last is 16.
  EXPECT_EQ(m_messages.AudioFrame().back(), 500);
  EXPECT_EQ(m_messages.AudioColours().back(), 16);
}

TEST_F(MessagesTest, MenuClicksExitOnlyOnExactlyExit) {
  struct Case {
    const wchar_t* name;
    std::vector<std::string> calls;
  };
  // The name must match "exit" letter for letter, so "Exit" and "EXIT" do not close the program.
  const Case cases[] = {{L"exit", {"exit"}}, {L"Exit", {}}, {L"EXIT", {}}, {L"about_menu", {"about"}},
                        {L"setwnd_menu", {"settings 1"}}};
  for (const auto& c : cases) {
    m_ops.calls.clear();
    // The record is allocated for each case because the receiver frees it; it must not be touched
    // after the message is sent. It starts zeroed, so the copied name is terminated.
    auto* cmd = new MenuCmd{};
    std::wcsncpy(cmd->szName, c.name, 255);
    Send(UWM_MENU_CLICK, reinterpret_cast<WPARAM>(cmd));  // the receiver releases the record
    EXPECT_TRUE(m_lastHandled);
    EXPECT_EQ(m_ops.calls, c.calls) << std::wstring(c.name).size();
  }
  m_ops.calls.clear();
  // A click without a record still counts as handled but calls nothing.
  Send(UWM_MENU_CLICK, 0);
  EXPECT_TRUE(m_lastHandled);
  EXPECT_EQ(m_ops.calls, std::vector<std::string>{});
}

TEST_F(MessagesTest, TrayClicksAndTheWindowsOneShotTimers) {
  Send(UWM_TRAY_ICON, 0, WM_LBUTTONUP);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"tray left"}));
  m_ops.calls.clear();
  // The right button only arms a timer, and the menu opens when it runs 10 ms later.
  Send(UWM_TRAY_ICON, 0, WM_RBUTTONUP);
  EXPECT_EQ(m_ops.calls, std::vector<std::string>{}) << "the menu opens from its timer";
  Advance(10);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"tray menu"}));
  m_ops.calls.clear();
  m_messages.ArmTimer(TIMER_STARTUP_LAYOUT, 100);
  m_messages.ArmTimer(TIMER_PROFILE_COMBO, 400);
  // The steps reach 100, 400 and 1400 ms. The first two run one timer each, and the long last step
  // shows that neither runs again.
  Advance(100);
  Advance(300);
  Advance(1000);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"startup layout", "profile combo"}));
}

TEST_F(MessagesTest, PrivateMessagesReachTheirOperations) {
  struct Case {
    UINT msg;
    WPARAM w;
    LPARAM l;
    std::string call;
  };
  // wParam is passed on as the row, the identifier or the language index. The settings message
  // ignores its 0 and opens page 1.
  const Case cases[] = {
      {UWM_DEVICE_ARRIVED, 3, 0, "arrived 3"}, {UWM_DEVICE_REMOVED, 3, 0, "removed 3"},
      {UWM_DEVICE_ONLINE, 1, 0, "online 1 0"}, {UWM_LANGUAGE_CHANGED, 1, 0, "language 1"},
      {UWM_SET_KEY_HOOK, 1, 0, "hook on"},     {UWM_SET_KEY_HOOK, 0, 0, "hook off"},
      {UWM_OPEN_SETTINGS, 0, 0, "settings 1"}, {mainwnd::kWmDisplayChange, 0, 0, "display"},
  };
  for (const auto& c : cases) {
    m_ops.calls.clear();
    Send(c.msg, c.w, c.l);
    EXPECT_EQ(m_ops.calls, std::vector<std::string>{c.call}) << c.msg;
  }
  // The display message also leaves a mark that stays set after the other messages.
  EXPECT_EQ(m_messages.IsDisplayChanged(), 1);
  m_ops.calls.clear();
  // An activation message with lParam 1 brings the window to the front, and a key message from the
  // hook is passed on with its key, here 65.
  Send(g_activateMsg, 0, 1);
  Send(WM_HOOK_KEY_SINGLEKEY_MSG, 65, 0);
  EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"front", "hook msg 65"}));
}
