// The whole program with the real recorder program, against a sound server that the test starts
// (PulseAudio with a null sink and a private socket) and feeds with a beeping tone: the recorder's
// frames become band levels on the keyboard page, and a recorder that is killed is started again
// by the watchdog.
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
#include "ProgramTestSupport.h"
#include "app/AudioRecorderLink.h"
#include "platform/NamedMutex.h"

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

TEST_F(AudioRecorderTest, APlayedToneReachesTheKeyboardPageAndAKilledRecorderIsStartedAgain) {
  CSoundServer server;
  ASSERT_TRUE(server.Start());
  CTonePlayer tone;
  ASSERT_TRUE(tone.Start());

  CProgramFixture f;
  ASSERT_EQ(f.Start(), kExitOk);
  ASSERT_TRUE(f.PumpUntil([&] { return f.Wnd().keyboard != nullptr; }));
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
