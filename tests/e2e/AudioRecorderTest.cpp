// The whole program with the real recorder program, against a sound server that the test starts
// (PulseAudio with a null sink and a private socket) and feeds with a beeping tone: the recorder's
// frames become band levels on the keyboard page, a recorder that is killed is started again by
// the watchdog, and the recorder captures only while a keyboard's audio light mode uses its
// frames. The recorder's window on its own: its capture thread sleeps with its stream closed while
// stopped.
#include <gtest/gtest.h>

#include <pulse/simple.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "../support/ChildProcess.h"
#include "AudioRecorderWnd.h"
#include "ProgramTestSupport.h"
#include "app/AudioRecorderLink.h"
#include "app/MsgWnd.h"
#include "app/RegisteredMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "platform/Ipc.h"
#include "platform/NamedMutex.h"
#include "platform/Window.h"
#include "sim/SimCatalog.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// A private PulseAudio server whose default sink is a null sink.
class CSoundServer {
 public:
  bool Start() {
    const char* run = getenv("XDG_RUNTIME_DIR");
    if (run == nullptr) return false;
    m_home = fs::path(run) / "pulse-home";
    fs::create_directories(m_home);
    m_socket = (fs::path(run) / "pulse.sock").string();
    setenv("PULSE_SERVER", ("unix:" + m_socket).c_str(), 1);
    setenv("HOME", m_home.c_str(), 1);
    const bool started = m_server.Start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                         "--disable-shm=yes", "--use-pid-file=no", "--log-target=stderr",
                                         "--log-level=0", "-L", "module-null-sink sink_name=lomar_test",
                                         "-L", "module-native-protocol-unix socket=" + m_socket +
                                                   " auth-anonymous=1"});
    if (!started) return false;
    for (int i = 0; i < 100; ++i) {
      if (fs::exists(m_socket)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  ~CSoundServer() { m_server.Stop(); }

 private:
  testsupport::CChildProcess m_server;
  fs::path m_home;
  std::string m_socket;
};

// Plays 150 ms beeps of a tone with 150 ms pauses into the default sink until stopped.
class CTonePlayer {
 public:
  bool Start() {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = 32000;
    spec.channels = 1;
    int error = 0;
    m_stream = pa_simple_new(nullptr, "lomar-test-tone", PA_STREAM_PLAYBACK, nullptr, "tone", &spec, nullptr, nullptr,
                             &error);
    if (m_stream == nullptr) return false;
    m_thread = std::thread([this] { Play(); });
    return true;
  }
  ~CTonePlayer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_stream != nullptr) pa_simple_free(m_stream);
  }

 private:
  void Play() {
    std::vector<std::int16_t> chunk(4800);  // 150 ms
    std::size_t t = 0;
    bool on = true;
    while (!m_stop.load()) {
      for (std::int16_t& s : chunk) {
        s = on ? static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * 880.0 * t / 32000.0)) : 0;
        ++t;
      }
      on = !on;
      int error = 0;
      if (pa_simple_write(m_stream, chunk.data(), chunk.size() * sizeof(std::int16_t), &error) < 0) return;
    }
  }

  pa_simple* m_stream = nullptr;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// The recorder processes this test process started, by their id: detached programs are not our
// children, so they are told by the private runtime folder they inherited from this process.
std::vector<pid_t> RecorderChildren() {
  const fs::path recorder = fs::weakly_canonical(fs::path(LOMAR_PROGRAM_DIR_BUILD) / "lomar-audio-recorder");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string marker = std::string("XDG_RUNTIME_DIR=") + (runtime != nullptr ? runtime : "");
  std::vector<pid_t> out;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ec;
    const fs::path exe = fs::read_symlink(e.path() / "exe", ec);
    if (ec || exe != recorder) continue;
    std::ifstream environ(e.path() / "environ", std::ios::binary);
    std::string entry;
    bool ours = false;
    while (!ours && std::getline(environ, entry, '\0')) ours = entry == marker;
    std::ifstream stat(e.path() / "stat");
    std::string pid, comm, state;
    stat >> pid >> comm >> state;
    if (ours && state != "Z") out.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  return out;
}

class AudioRecorderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
};

}  // namespace

namespace {

// The keyboard page's light mode, changed as the lighting commands change it.
void SetLightMode(CMorvantaUSBDevice& page, std::uint8_t mode) {
  LightInfoRecord rec = page.LightInfoSnapshot();
  rec.bytes[0] = mode;
  page.SetLightSettings(rec.Word(0), rec.Word(1), rec.Word(2), rec.Word3());
}

// Runs the loop for ms.
void PumpFor(CProgramFixture& f, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  f.PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

}  // namespace

TEST_F(AudioRecorderTest, APlayedToneReachesTheKeyboardPageAndAKilledRecorderIsStartedAgain) {
  CSoundServer server;
  ASSERT_TRUE(server.Start());
  CTonePlayer tone;
  ASSERT_TRUE(tone.Start());

  CProgramFixture f;
  ASSERT_EQ(f.Start(), kExitOk);
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().keyboard != nullptr; }));
  // The keyboard's audio mode, with the light control on, is what the frames are for.
  const auto devices = sim::PlugNamedDevices(f.sim, "keyboard");
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().keyboard->IsCommandOpen(); }));
  SetLightMode(*f.Wnd().keyboard, 29);
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().Forwarders().RecorderLink().RecorderWindow() != nullptr; }))
      << "the recorder's window was never connected";
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().keyboard->loudestLevel > 0; }))
      << "levels handed: " << f.Wnd().keyboard->audioLevelCalls;

  const std::vector<pid_t> first = RecorderChildren();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(kill(first[0], SIGKILL), 0);
  const auto killed = std::chrono::steady_clock::now();
  ASSERT_TRUE(f.PumpUntil([&] {
    const std::vector<pid_t> now = RecorderChildren();
    return now.size() == 1 && now[0] != first[0] &&
           platform::IsNamedMutexHeld(CAudioRecorderLink::MutexName());
  }));
  const auto restarted = std::chrono::steady_clock::now() - killed;
  EXPECT_LT(restarted, std::chrono::milliseconds(2000)) << "the watchdog checks once a second";

  // The new recorder is connected again and its frames reach the page too.
  const int before = f.Wnd().keyboard->audioLevelCalls;
  f.Wnd().keyboard->loudestLevel = 0;
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().keyboard->audioLevelCalls > before + 3 && f.Wnd().keyboard->loudestLevel > 0; }));

  EXPECT_EQ(f.CloseAndRun(), 0);
  // The stop commands end the recorder with the program.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!RecorderChildren().empty() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(RecorderChildren().empty());
}

TEST_F(AudioRecorderTest, TheRecorderCapturesOnlyWhileAKeyboardsAudioModeUsesItsFrames) {
  // No sound server: the recorder sends silent frames while it captures.
  setenv("PULSE_SERVER", ("unix:" + (fs::path(getenv("XDG_RUNTIME_DIR")) / "no-sound-server").string()).c_str(), 1);
  g_keyboardPagesConnect = true;
  CProgramFixture f;
  ASSERT_EQ(f.Start(), kExitOk);
  const auto devices = sim::PlugNamedDevices(f.sim, "keyboard");
  CMorvantaUSBDevice* page = nullptr;
  ASSERT_TRUE(f.PumpUntil([&] {
    page = f.Wnd().GetSelectedDevice();
    return page != nullptr && page->GetDeviceKind() == kDeviceKindKeyboard && page->IsCommandOpen() &&
           f.Wnd().Forwarders().RecorderLink().RecorderWindow() != nullptr;
  }));
  if (page->GetDeviceProfilePath().IsEmpty()) {
    page->SetProfileId(L"2026_12_31_12_00_00_000");
    page->BuildProfilePath();
  }
  const auto flowing = [&] {
    const int before = f.Wnd().audioFrames;
    return f.PumpUntil([&] { return f.Wnd().audioFrames > before + 5; });
  };
  // Frames already on their way may still come; after that none for a while.
  const auto stopped = [&] {
    PumpFor(f, 300);
    const int before = f.Wnd().audioFrames;
    PumpFor(f, 800);
    return f.Wnd().audioFrames == before;
  };
  SetLightMode(*page, 1);
  EXPECT_TRUE(stopped()) << "a static mode uses no frames";

  struct Step {
    const char* what;
    std::function<void()> act;
    bool frames;
  };
  CMainWndForwarders& ops = f.Wnd().Forwarders();
  const Step steps[] = {
      {"mode 29", [&] { SetLightMode(*page, 29); }, true},
      {"light control off", [&] { ops.ToggleLightControl(); }, false},
      {"light control on", [&] { ops.ToggleLightControl(); }, true},
      {"synchronised lighting", [&] { page->SetLightSynced(true); }, false},
      {"not synchronised", [&] { page->SetLightSynced(false); }, true},
      {"mode 2", [&] { SetLightMode(*page, 2); }, false},
      {"mode 30", [&] { SetLightMode(*page, 30); page->SaveDeviceProfile(); }, true},
      {"mode 3", [&] { SetLightMode(*page, 3); }, false},
      {"the profile's mode 30 loaded", [&] { page->LoadDeviceProfile(); }, true},
  };
  for (const Step& step : steps) {
    step.act();
    if (step.frames) {
      EXPECT_TRUE(flowing()) << step.what;
    } else {
      EXPECT_TRUE(stopped()) << step.what;
    }
  }
  // The keyboard unplugged: nothing uses frames any more.
  for (const auto& d : devices) f.sim.Unplug(d);
  ASSERT_TRUE(f.PumpUntil([&] { return !page->IsCommandOpen(); }));
  EXPECT_TRUE(stopped()) << "unplugged";
  EXPECT_EQ(f.CloseAndRun(), 0);
  g_keyboardPagesConnect = false;
  unsetenv("PULSE_SERVER");
}

namespace {

// Runs a step every 20 ms on the UI thread, inside modal loops too.
class CTicker {
 public:
  explicit CTicker(std::function<void()> step) : m_step(std::move(step)) {
    m_hwnd = platform::CreatePlatformWindow(
        [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          if (m == WM_TIMER) {
            m_step();
            return 0;
          }
          return platform::DefWindowProc(h, m, w, l);
        },
        L"TickerWnd", L"");
    ::SetTimer(m_hwnd, 1, 20);
  }
  ~CTicker() { platform::DestroyPlatformWindow(m_hwnd); }

 private:
  std::function<void()> m_step;
  HWND m_hwnd = nullptr;
};

DuiLib::CWindowWnd* OpenBox() { return DuiLib::CWindowWnd::FromHandle(::FindWindow(L"MsgWnd", nullptr)); }

}  // namespace

TEST_F(AudioRecorderTest, ARecorderThatCannotStartIsReportedOnceAndNotStartedWhileTheReportIsOpen) {
  CProgramFixture f;
  ASSERT_EQ(f.Start(), kExitOk);
  CAudioRecorderLink& link = f.Wnd().Forwarders().RecorderLink();
  ASSERT_TRUE(f.PumpUntil([&] { return link.RecorderWindow() != nullptr; }));
  // The recorder goes, and its program with it.
  link.SetProgramPath((fs::path(getenv("XDG_RUNTIME_DIR")) / "no-recorder-here").string());
  link.Stop();

  using Clock = std::chrono::steady_clock;
  enum { kWaitingForBox, kBoxOpen, kBoxClosed, kDone } state = kWaitingForBox;
  int boxes = 0;
  int attemptsAtOpen = 0;
  int attemptsWhileOpen = -1;
  DuiLib::CDuiString text;
  Clock::time_point since = Clock::now();
  CTicker ticker([&] {
    DuiLib::CWindowWnd* box = OpenBox();
    switch (state) {
      case kWaitingForBox:
        if (box == nullptr) return;
        ++boxes;
        if (auto* msg = dynamic_cast<CMsgWnd*>(box)) text = msg->GetPaintManager().FindControl(L"MessageText")->GetText();
        attemptsAtOpen = link.AttemptCount();
        since = Clock::now();
        state = kBoxOpen;
        return;
      case kBoxOpen:
        if (Clock::now() - since < std::chrono::milliseconds(2500)) return;
        attemptsWhileOpen = link.AttemptCount() - attemptsAtOpen;
        box->Close(0);
        since = Clock::now();
        state = kBoxClosed;
        return;
      case kBoxClosed:
        if (box != nullptr) {
          ++boxes;
          box->Close(0);
        }
        if (Clock::now() - since > std::chrono::milliseconds(4000)) state = kDone;
        return;
      case kDone: return;
    }
  });
  ASSERT_TRUE(f.PumpUntil([&] { return state >= kBoxClosed; })) << "no report of the missing recorder";
  ASSERT_TRUE(f.PumpUntil([&] { return state == kDone; }));
  EXPECT_EQ(text, DuiLib::CDuiString(L"Record open failed!"));
  EXPECT_EQ(boxes, 1) << "reported once";
  EXPECT_EQ(attemptsWhileOpen, 0) << "nothing is started while the report is open";
  EXPECT_GT(link.AttemptCount(), attemptsAtOpen) << "the watchdog goes on once it is closed";
  EXPECT_EQ(f.CloseAndRun(), 0);
}

namespace {

// A stand-in main window for the recorder: it counts the frames that reach it.
class CFrameCounter {
 public:
  CFrameCounter() {
    m_hwnd = platform::CreatePlatformWindow(
        [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          if (m == WM_COPYDATA && reinterpret_cast<const COPYDATASTRUCT*>(l)->dwData == 1) ++frames;
          return platform::DefWindowProc(h, m, w, l);
        },
        L"MainWnd", L"LOMAR TZ40 PRO");
  }
  ~CFrameCounter() { platform::DestroyPlatformWindow(m_hwnd); }
  int frames = 0;

 private:
  HWND m_hwnd = nullptr;
};

bool PumpWhile(const std::function<bool()>& waiting, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (waiting()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::PumpPendingMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

TEST_F(AudioRecorderTest, TheRecordersCaptureThreadSleepsWithItsStreamClosedWhileStopped) {
  CSoundServer server;
  ASSERT_TRUE(server.Start());
  RegisterSharedMessages();
  CFrameCounter main;
  auto window = std::make_unique<recorder::CAudioRecorderWnd>();
  ASSERT_TRUE(window->Create());
  const auto command = [&](WPARAM c) { ::PostMessage(window->Handle(), WM_AUDIO_RECORDER_MSG, c, 0); };
  command(0);
  for (int round = 0; round < 2; ++round) {
    command(1);
    const int before = main.frames;
    ASSERT_TRUE(PumpWhile([&] { return main.frames < before + 5 || !window->StreamOpen(); }, 5000)) << round;
    EXPECT_FALSE(window->CaptureAsleep());
    command(2);
    ASSERT_TRUE(PumpWhile([&] { return !window->CaptureAsleep(); }, 2000)) << round;
    EXPECT_FALSE(window->StreamOpen()) << round;
    const int stoppedAt = main.frames;
    PumpWhile([] { return true; }, 400);
    EXPECT_EQ(main.frames, stoppedAt) << round << ": no frame while stopped";
  }
  // The end comes at once to a sleeping capture thread.
  const auto start = std::chrono::steady_clock::now();
  window.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  platform::SetRemoteMessageFilter(nullptr);
}
