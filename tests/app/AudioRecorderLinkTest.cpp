// The main window's link to the recorder, against a stand-in recorder window of this process:
// the connect, stop and channel commands, the style record, the report of a recorder that cannot
// be started, and the watchdog's connect once the recorder's window appears.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/AudioRecorderLink.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "platform/NamedMutex.h"
#include "platform/Sync.h"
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
    m_main = platform::CreatePlatformWindow(&platform::DefWindowProc, L"MainWnd", L"LOMAR TZ40 PRO");
    m_link.SetMainWindow(m_main);
  }
  void TearDown() override {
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

  std::filesystem::path m_run;
  HWND m_main = nullptr;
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
  EXPECT_FALSE(m_link.Connect());
  EXPECT_EQ(m_link.RecorderWindow(), nullptr);
  EXPECT_FALSE(m_link.SendAudioStyle(StyleWithGroup(0, {1, 2, 3})));
  EXPECT_FALSE(m_link.PostColourChannel(0, 10));
  m_link.Stop();  // finds nothing and does nothing
}

TEST_F(AudioRecorderLinkTest, ConnectPostsZeroThreeOneTheStyleFollowsAndStopPostsTwoFourFive) {
  CFakeRecorder fake;
  m_link.SendAudioStyle(StyleWithGroup(2, {9, 0, 5}));  // before the window is known: kept only
  EXPECT_TRUE(fake.received.empty());
  ASSERT_TRUE(m_link.Connect());
  EXPECT_EQ(m_link.RecorderWindow(), fake.Handle());
  // Nothing waits in the connect: the commands are posted and arrive in order.
  EXPECT_TRUE(fake.received.empty());
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 3; }));
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{0, 3, 1}));
  // The style the connect left pending goes once.
  m_link.SendPendingStyle();
  m_link.SendPendingStyle();
  ASSERT_EQ(fake.received.size(), 4u);
  const Received style = fake.received[3];
  EXPECT_EQ(style.msg, static_cast<UINT>(WM_COPYDATA));
  EXPECT_EQ(style.dwData, COPYDATA_AUDIO_STYLE);
  ASSERT_EQ(style.words.size(), 10u);  // 40 bytes
  EXPECT_EQ(style.words, (std::vector<std::int32_t>{9, 1, 5, 0, 0, 0, 0, 0, 0, 0}));

  fake.received.clear();
  m_link.Stop();
  ASSERT_TRUE(PumpUntil([&] { return fake.Commands().size() == 3; }));
  EXPECT_EQ(fake.Commands(), (std::vector<WPARAM>{2, 4, 5}));
}

TEST_F(AudioRecorderLinkTest, ChannelValuesArePostedAsCommandsSixToEight) {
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

TEST_F(AudioRecorderLinkTest, TheWatchdogConnectsOnceTheRecordersWindowAppears) {
  platform::CNamedMutex recorderMutex;
  ASSERT_EQ(recorderMutex.Create(CAudioRecorderLink::MutexName()), platform::CNamedMutex::kCreated);
  int reports = 0;
  m_link.SetMissingReport([&] { ++reports; });
  platform::WorkerSlot slot;
  ASSERT_TRUE(slot.Start("lomar-watchdog", &CAudioRecorderLink::WatchdogThreadProc, m_main, &m_link));
  // The recorder runs (its mutex is held) but its window is not there yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  EXPECT_EQ(m_link.RecorderWindow(), nullptr);
  m_link.SendAudioStyle(StyleWithGroup(1, {4, 5, 6}));
  auto fake = std::make_unique<CFakeRecorder>();
  EXPECT_TRUE(PumpUntil([&] { return m_link.RecorderWindow() == fake->Handle() && fake->received.size() >= 4; }));
  EXPECT_EQ(fake->Commands(), (std::vector<WPARAM>{0, 3, 1}));
  // The style colour follows from the watchdog's thread.
  const auto style = std::find_if(fake->received.begin(), fake->received.end(),
                                  [](const Received& r) { return r.msg == WM_COPYDATA; });
  ASSERT_NE(style, fake->received.end());
  EXPECT_EQ(style->words[0], 4);
  EXPECT_EQ(m_link.LaunchCount(), 0);  // it was running: nothing was started
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(slot.Stop(1000));
  slot.Join();
}

TEST_F(AudioRecorderLinkTest, TheWatchdogBacksOffWhileTheRecorderCannotStart) {
  int reports = 0;
  m_link.SetMissingReport([&] { ++reports; });
  m_link.SetProgramPath((m_run / "no-such-recorder").string());
  platform::WorkerSlot slot;
  ASSERT_TRUE(slot.Start("lomar-watchdog", &CAudioRecorderLink::WatchdogThreadProc, m_main, &m_link));
  std::this_thread::sleep_for(std::chrono::milliseconds(4500));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(slot.Stop(1000));
  // The stop ends the wait at once.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  slot.Join();
  EXPECT_EQ(reports, 1);
  // One check a second would have tried four times; the pause doubles after each failure
  // (1 s, 2 s, ...), so there were at most three tries.
  EXPECT_GE(m_link.AttemptCount(), 2);
  EXPECT_LE(m_link.AttemptCount(), 3);
}
