// The main window's link to the recorder, against a stand-in recorder window of this process:
// the connect, stop and channel commands, the capture kept to the times frames are wanted, the
// style record, the report of a recorder that cannot be started, and the watchdog's timers on the
// main window (its check, its connect after a start, its growing pause).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/AudioRecorderLink.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "platform/NamedMutex.h"
#include "platform/Sync.h"
#include "platform/Tick.h"
#include "platform/Window.h"

namespace {

struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  UINT_PTR dwData = 0;
  std::vector<std::int32_t> words;
};

// A window with the recorder's class and title that keeps what reaches it.
class CFakeRecorder {
 public:
  CFakeRecorder() {
    m_hwnd = platform::CreatePlatformWindow(
        [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          if (m == WM_AUDIO_RECORDER_MSG) {
            received.push_back({m, w, l});
            return 1;
          }
          if (m == WM_COPYDATA) {
            const auto* r = reinterpret_cast<const COPYDATASTRUCT*>(l);
            Received got{m, w, 0, r->dwData, std::vector<std::int32_t>(r->cbData / 4)};
            std::memcpy(got.words.data(), r->lpData, got.words.size() * 4);
            received.push_back(got);
            return 1;
          }
          return platform::DefWindowProc(h, m, w, l);
        },
        CAudioRecorderLink::WindowClass(), CAudioRecorderLink::WindowTitle());
  }
  ~CFakeRecorder() { platform::DestroyPlatformWindow(m_hwnd); }
  HWND Handle() const { return m_hwnd; }
  std::vector<WPARAM> Commands() const {
    std::vector<WPARAM> out;
    for (const Received& r : received) {
      if (r.msg == WM_AUDIO_RECORDER_MSG) out.push_back(r.wParam);
    }
    return out;
  }
  const Received* Style() const {
    const auto it = std::find_if(received.begin(), received.end(), [](const Received& r) { return r.msg == WM_COPYDATA; });
    return it == received.end() ? nullptr : &*it;
  }
  std::vector<Received> received;

 private:
  HWND m_hwnd = nullptr;
};

class AudioRecorderLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_run = std::filesystem::temp_directory_path() / ("lomar-link-" + std::to_string(getpid()));
    std::filesystem::create_directories(m_run);
    std::filesystem::permissions(m_run, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", m_run.c_str(), 1);
    RegisterSharedMessages();
    // The main window hands its timers to the link, as the real one does.
    m_main = platform::CreatePlatformWindow(
        [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          if (m == WM_TIMER && m_link.OnTimer(w)) return 0;
          return platform::DefWindowProc(h, m, w, l);
        },
        L"MainWnd", L"LOMAR TZ40 PRO");
    m_link.SetMainWindow(m_main);
    m_link.SetFramesWanted([this] { return m_wanted; });
  }
  void TearDown() override {
    m_link.StopWatchdog();
    platform::DestroyPlatformWindow(m_main);
    std::filesystem::remove_all(m_run);
  }
  bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      platform::PumpPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Lets what was posted arrive.
  void Settle() {
    for (int i = 0; i < 10; ++i) {
      platform::PumpPendingMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::filesystem::path m_run;
  HWND m_main = nullptr;
  bool m_wanted = false;
  CAudioRecorderLink m_link;
};

AudioStyleSet StyleWithGroup(int index, AudioStyleColour colour) {
  AudioStyleSet set;
  set.styleIndex = static_cast<std::uint8_t>(index);
  set.styleColours[static_cast<size_t>(index)] = colour;
  return set;
}

}  // namespace

TEST_F(AudioRecorderLinkTest, WithoutTheRecordersWindowNothingIsSent) {
  m_wanted = true;
  EXPECT_FALSE(m_link.Connect());
  EXPECT_EQ(m_link.RecorderWindow(), nullptr);
  EXPECT_FALSE(m_link.SendAudioStyle(StyleWithGroup(0, {1, 2, 3})));
  EXPECT_FALSE(m_link.PostColourChannel(0, 10));
  m_link.ReconsiderCapture();
  EXPECT_FALSE(m_link.CaptureRequested());
  m_wanted = false;
  EXPECT_FALSE(m_link.OnFrame());
  m_link.Stop();  // finds nothing and does nothing
}

TEST_F(AudioRecorderLinkTest, ConnectPostsZeroThreeOneTheStyleFollowsAndStopPostsTwoFourFive) {
  m_wanted = true;
  CFakeRecorder fake;
  m_link.SendAudioStyle(StyleWithGroup(2, {9, 0, 5}));  // before the window is known: kept only
  EXPECT_TRUE(fake.received.empty());
  ASSERT_TRUE(m_link.Connect());
  EXPECT_EQ(m_link.RecorderWindow(), fake.Handle());
  EXPECT_TRUE(m_link.CaptureRequested());
  // Nothing waits in the connect: the commands are posted and arrive in order, the style comes
  // from the sender thread once this thread's loop takes it.
  EXPECT_TRUE(fake.received.empty());
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 3 && fake.Style() != nullptr; }));
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{0, 3, 1}));
  const Received style = *fake.Style();
  EXPECT_EQ(style.dwData, COPYDATA_AUDIO_STYLE);
  ASSERT_EQ(style.words.size(), 10u);  // 40 bytes
  EXPECT_EQ(style.words, (std::vector<std::int32_t>{9, 1, 5, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(PumpUntil([&] { return !m_link.StylePending(); }));
  Settle();
  EXPECT_EQ(fake.received.size(), 4u) << "the style goes once";

  fake.received.clear();
  m_link.Stop();
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 3; }));
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{2, 4, 5}));
  EXPECT_FALSE(m_link.CaptureRequested());
}

TEST_F(AudioRecorderLinkTest, TheRecorderCapturesOnlyWhileFramesAreWanted) {
  CFakeRecorder fake;
  ASSERT_TRUE(m_link.Connect());
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 4; }));
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{0, 3, 1, 2})) << "nobody wants frames: the stop follows the connect";
  EXPECT_FALSE(m_link.CaptureRequested());

  struct Step {
    const char* what;
    bool wanted;
    std::vector<WPARAM> posted;
  };
  const Step steps[] = {
      {"wanted: start", true, {1}},
      {"still wanted: nothing", true, {}},
      {"no longer wanted: stop", false, {2}},
      {"still not wanted: nothing", false, {}},
      {"wanted again: start", true, {1}},
  };
  for (const Step& step : steps) {
    fake.received.clear();
    m_wanted = step.wanted;
    m_link.ReconsiderCapture();
    Settle();
    EXPECT_EQ(fake.Commands(), step.posted) << step.what;
    EXPECT_EQ(m_link.CaptureRequested(), step.wanted) << step.what;
  }
}

TEST_F(AudioRecorderLinkTest, AFrameNobodyWantsRepeatsTheStopAtMostOnceASecond) {
  platform::ManualClock clock(5000);
  CFakeRecorder fake;
  m_wanted = true;
  ASSERT_TRUE(m_link.Connect());
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 3; }));
  fake.received.clear();
  EXPECT_TRUE(m_link.OnFrame()) << "a wanted frame changes nothing";
  Settle();
  EXPECT_TRUE(fake.Commands().empty());

  // The wish went away without a notice (a recorder that kept sending): the frames stop it.
  m_wanted = false;
  EXPECT_FALSE(m_link.OnFrame());
  EXPECT_FALSE(m_link.OnFrame());
  clock.Advance(CAudioRecorderLink::kStopRepeatMs - 1);
  EXPECT_FALSE(m_link.OnFrame());
  Settle();
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{2}));
  EXPECT_FALSE(m_link.CaptureRequested());
  clock.Advance(1);
  EXPECT_FALSE(m_link.OnFrame());
  Settle();
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{2, 2}));
}

TEST_F(AudioRecorderLinkTest, ChannelValuesArePostedAsCommandsSixToEight) {
  m_wanted = true;
  CFakeRecorder fake;
  ASSERT_TRUE(m_link.Connect());
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 3; }));
  fake.received.clear();
  EXPECT_TRUE(m_link.PostColourChannel(0, 17));
  EXPECT_TRUE(m_link.PostColourChannel(1, 200));
  EXPECT_TRUE(m_link.PostColourChannel(2, 0));
  EXPECT_FALSE(m_link.PostColourChannel(3, 1));
  // Posted: nothing has run before the loop dispatches.
  EXPECT_TRUE(fake.received.empty());
  ASSERT_TRUE(PumpUntil([&] { return fake.received.size() == 3; }));
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{6, 7, 8}));
  EXPECT_EQ(fake.received[0].lParam, 17);
  EXPECT_EQ(fake.received[1].lParam, 200);
}

TEST_F(AudioRecorderLinkTest, ARecorderThatCannotStartIsReportedOnceUntilAStartWorks) {
  int reports = 0;
  m_link.SetMissingReport([&] { ++reports; });
  m_link.SetProgramPath((m_run / "no-such-recorder").string());
  EXPECT_FALSE(m_link.Launch());
  EXPECT_FALSE(m_link.Launch());
  EXPECT_EQ(reports, 1);
  m_link.SetProgramPath("/bin/true");
  EXPECT_TRUE(m_link.Launch());
  m_link.SetProgramPath("");
  EXPECT_FALSE(m_link.Launch());
  EXPECT_EQ(reports, 2);
}

namespace {

// The watchdog on a clock the test moves: its timers fire as the loop runs after each step.
class AudioRecorderWatchdogTest : public AudioRecorderLinkTest {
 protected:
  void AdvanceAndPump(std::uint64_t ms) {
    for (std::uint64_t done = 0; done < ms; done += 100) {
      m_clock.Advance(std::min<std::uint64_t>(100, ms - done));
      platform::PumpPendingMessages();
    }
  }
  platform::ManualClock m_clock{100000};
};

}  // namespace

TEST_F(AudioRecorderWatchdogTest, ARunningRecorderIsConnectedOnceItsWindowAppears) {
  platform::CNamedMutex recorderMutex;
  ASSERT_EQ(recorderMutex.Create(CAudioRecorderLink::MutexName()), platform::CNamedMutex::kCreated);
  int reports = 0;
  m_link.SetMissingReport([&] { ++reports; });
  m_link.StartWatchdog();
  // The recorder runs (its mutex is held) but its window is not there yet.
  AdvanceAndPump(1000);
  EXPECT_EQ(m_link.RecorderWindow(), nullptr);
  m_link.SendAudioStyle(StyleWithGroup(1, {4, 5, 6}));
  auto fake = std::make_unique<CFakeRecorder>();
  AdvanceAndPump(999);
  EXPECT_TRUE(fake->received.empty()) << "the check comes once a second";
  AdvanceAndPump(1);
  EXPECT_EQ(m_link.RecorderWindow(), fake->Handle());
  ASSERT_TRUE(PumpUntil([&] { return fake->Commands().size() == 4 && fake->Style() != nullptr; }));
  EXPECT_EQ(fake->Commands(), (std::vector<WPARAM>{0, 3, 1, 2}));
  EXPECT_EQ(fake->Style()->words[0], 4);
  EXPECT_EQ(m_link.LaunchCount(), 0);  // it was running: nothing was started
  EXPECT_EQ(reports, 0);
  // Known and running: later checks send nothing more.
  const std::size_t seen = fake->received.size();
  AdvanceAndPump(3000);
  Settle();
  EXPECT_EQ(fake->received.size(), seen);
}

TEST_F(AudioRecorderWatchdogTest, ARecorderThatIsGoneIsStartedAndConnectedHalfASecondLater) {
  m_link.SetProgramPath("/bin/true");  // starts; the test plays the recorder it would be
  m_wanted = true;
  m_link.StartWatchdog();
  AdvanceAndPump(1000);
  EXPECT_EQ(m_link.LaunchCount(), 1);
  EXPECT_TRUE(m_link.ConnectPending());
  // The started recorder takes its mutex and makes its window.
  platform::CNamedMutex recorderMutex;
  ASSERT_EQ(recorderMutex.Create(CAudioRecorderLink::MutexName()), platform::CNamedMutex::kCreated);
  CFakeRecorder fake;
  AdvanceAndPump(400);
  Settle();
  EXPECT_TRUE(fake.received.empty()) << "the connect waits 500 ms";
  AdvanceAndPump(100);
  EXPECT_FALSE(m_link.ConnectPending());
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 3; }));
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{0, 3, 1}));
  AdvanceAndPump(3000);
  EXPECT_EQ(m_link.LaunchCount(), 1) << "a running recorder is not started again";
}

TEST_F(AudioRecorderWatchdogTest, StartsThatFailArePacedReportedOnceAndHeldWhileTheReportIsOpen) {
  int reports = 0;
  m_link.SetMissingReport([&] { ++reports; });
  m_link.SetProgramPath((m_run / "no-such-recorder").string());
  m_link.StartWatchdog();
  // Checks at 1, 2, 3, ... s; the pause after a failure doubles: 1 s, 2 s, 4 s.
  const int attemptsAfterSecond[] = {1, 2, 2, 3, 3, 3, 3, 4};
  for (int s = 0; s < 8; ++s) {
    AdvanceAndPump(1000);
    EXPECT_EQ(m_link.AttemptCount(), attemptsAfterSecond[s]) << "after " << s + 1 << " s";
  }
  EXPECT_EQ(reports, 1);
  // While the report is open nothing is tried, however long it stays.
  m_link.SetReportOpen(true);
  AdvanceAndPump(40000);
  EXPECT_EQ(m_link.AttemptCount(), 4);
  m_link.SetReportOpen(false);
  AdvanceAndPump(1000);
  EXPECT_EQ(m_link.AttemptCount(), 5);
  EXPECT_EQ(reports, 1);
  // Stopped: the timers are gone.
  m_link.StopWatchdog();
  AdvanceAndPump(60000);
  EXPECT_EQ(m_link.AttemptCount(), 5);
}
