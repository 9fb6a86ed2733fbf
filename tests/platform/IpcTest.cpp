#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <signal.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/Ipc.h"
#include "platform/IpcServer.h"
#include "platform/IpcWire.h"
#include "platform/NamedMutex.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "platform/RemoteWindow.h"
#include "platform/Window.h"
#include "platform/WindowTable.h"

using platform::CProcess;
using platform_test::TempDir;
using platform_test::TestWindow;

namespace {

constexpr UINT WM_GIVE_UP = WM_USER + 50;
constexpr UINT_PTR kWatchdogTimer = 99;

// Runs the helper program and waits for it; returns its exit code (-1 when it did not end).
int RunHelper(const std::vector<std::string>& args) {
  CProcess helper;
  if (helper.Launch(LOMAR_PLATFORM_HELPER, args) != CProcess::kOk) return -1;
  int code = -1;
  return helper.Wait(30000, &code) == CProcess::kOk ? code : -1;
}

// Pumps the calling thread's loop until done() or a real-time limit passes.
bool PumpFor(const std::function<bool()>& done, UINT limitMs = 10000) {
  std::atomic<bool> expired{false};
  TestWindow watchdog([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_TIMER) expired = true;
    return 0;
  });
  SetTimer(watchdog.Handle(), kWatchdogTimer, limitMs);
  return platform::RunModalLoop([&] { return done() || expired.load(); }) && done();
}

// Waits on the clock (not the loop) until done() or ten seconds passed.
bool WaitUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

std::vector<unsigned char> Pattern(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
  return bytes;
}

TEST(RegisteredMessageAcrossProcessesTest, TwoProcessesAgreeWhicheverRegistersFirst) {
  TempDir out;
  struct Case {
    std::wstring name;
    bool oursFirst;
  };
  const std::vector<Case> cases{{L"{4695579F-999A-41d4-9FAF-EFFCE93EBF16}", true},
                                {L"{4695579F-999A-41d4-9FAF-EFFCE93EBF17}", false},
                                {L"WM_HOOK_KEY_KBMACRO_MSG", false}};
  for (const Case& c : cases) {
    UINT ours = c.oursFirst ? RegisterWindowMessage(c.name.c_str()) : 0;
    const std::string file = out.Path() + "/number";
    ASSERT_EQ(RunHelper({"register", platform::WideToUtf8(c.name), file}), 0);
    if (!c.oursFirst) ours = RegisterWindowMessage(c.name.c_str());
    std::ifstream in(file);
    UINT theirs = 0;
    in >> theirs;
    EXPECT_GE(ours, 0xC000u);
    EXPECT_EQ(theirs, ours) << platform::WideToUtf8(c.name);
  }
}

// A writer that died half-way through a line leaves the table without its last newline; the
// next number must still go on a line of its own, where every other process can read it.
TEST(RegisteredMessageAcrossProcessesTest, NumberAddedAfterACutOffLineIsSeenByOtherProcesses) {
  TempDir out;
  {
    std::ofstream table(platform::ProductRuntimeFolder() + "/messages", std::ios::app | std::ios::binary);
    table << "C0";  // the start of a line whose writer never finished
  }
  const UINT ours = RegisterWindowMessage(L"AfterTheCutOffLine");
  const std::string file = out.Path() + "/number";
  struct Case {
    std::string name;
    bool sameAsOurs;
  };
  const std::vector<Case> cases{{"NextAfterTheCutOffLine", false}, {"AfterTheCutOffLine", true}};
  for (const Case& c : cases) {
    ASSERT_EQ(RunHelper({"register", c.name, file}), 0);
    std::ifstream in(file);
    UINT theirs = 0;
    in >> theirs;
    EXPECT_GE(theirs, 0xC000u) << c.name;
    EXPECT_EQ(theirs == ours, c.sameAsOurs) << c.name << ": theirs " << theirs << ", ours " << ours;
  }
}

TEST(SingleInstanceTest, SecondInstancePostsActivationToTheRunningOneAndExitsZero) {
  const UINT activation = RegisterWindowMessage(L"LOMAR TZ40 PRO");
  platform::CNamedMutex mutex;
  ASSERT_EQ(mutex.Create(L"LOMAR TZ40 PRO"), platform::CNamedMutex::kCreated);
  std::vector<std::pair<WPARAM, LPARAM>> activations;
  TestWindow window([&](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == activation) activations.emplace_back(w, l);
    return 0;
  }, L"LomarMainClass", L"LOMAR TZ40 PRO");
  ASSERT_TRUE(platform::PublishWindow(window.Handle()));
  CProcess second;
  ASSERT_EQ(second.Launch(LOMAR_PLATFORM_HELPER, {"second-instance"}), CProcess::kOk);
  int code = -1;
  ASSERT_EQ(second.Wait(30000, &code), CProcess::kOk);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(PumpFor([&] { return !activations.empty(); }));
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0], (std::pair<WPARAM, LPARAM>{0, 1}));
}

TEST(SingleInstanceTest, DetachedLaunchRunsTheProgram) {
  const UINT activation = RegisterWindowMessage(L"LOMAR TZ40 PRO");
  platform::CNamedMutex mutex;
  ASSERT_EQ(mutex.Create(L"LOMAR TZ40 PRO"), platform::CNamedMutex::kCreated);
  bool activated = false;
  TestWindow window([&](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
    if (msg == activation && l == 1) activated = true;
    return 0;
  }, L"LomarMainClass", L"LOMAR TZ40 PRO");
  ASSERT_TRUE(platform::PublishWindow(window.Handle()));
  ASSERT_TRUE(platform::LaunchDetached(LOMAR_PLATFORM_HELPER, {"second-instance"}));
  EXPECT_TRUE(PumpFor([&] { return activated; }, 30000));
  EXPECT_FALSE(platform::LaunchDetached("/nonexistent/program", {}));
}

// A detached program is no child of ours: nothing has to wait for it (no thread, no zombie), and
// it starts with its standard input on /dev/null.
TEST(SingleInstanceTest, ADetachedProgramIsNoChildAndNeedsNoThreadToReapIt) {
  const std::string out = testing::TempDir() + "detached-" + std::to_string(getpid());
  std::remove(out.c_str());
  const auto threads = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return -1;
  };
  const int before = threads();
  ASSERT_TRUE(platform::LaunchDetached("/bin/sh", {"-c", "read line; echo \"$$ $PPID $?\" > " + out + ".part && mv " + out + ".part " + out}));
  EXPECT_EQ(threads(), before);
  std::string text;
  for (int i = 0; i < 500 && text.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::getline(in, text);
  }
  ASSERT_FALSE(text.empty()) << "the program ran";
  int pid = 0, parent = 0, readStatus = -1;
  ASSERT_EQ(std::sscanf(text.c_str(), "%d %d %d", &pid, &parent, &readStatus), 3) << text;
  EXPECT_NE(parent, getpid()) << "its parent is not this process";
  EXPECT_EQ(readStatus, 1) << "standard input is empty (/dev/null)";
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), -1) << "it is no child of ours to reap";
  std::remove(out.c_str());
}

// The start blocks every signal while its processes share the caller's memory: the program gets
// the caller's signal mask back (a signal the caller blocked stays blocked, the others not), and
// so does the caller.
TEST(SingleInstanceTest, ADetachedProgramStartsWithTheCallersSignalMask) {
  const std::string out = testing::TempDir() + "detached-mask-" + std::to_string(getpid());
  std::remove(out.c_str());
  sigset_t usr2;
  sigemptyset(&usr2);
  sigaddset(&usr2, SIGUSR2);
  sigset_t original;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &usr2, &original), 0);
  // cp copies its own status, mask included (a shell would reset its mask first).
  const bool launched = platform::LaunchDetached("/bin/cp", {"/proc/self/status", out});
  sigset_t callerAfter;
  pthread_sigmask(SIG_SETMASK, &original, &callerAfter);
  ASSERT_TRUE(launched);
  EXPECT_TRUE(sigismember(&callerAfter, SIGUSR2));
  EXPECT_FALSE(sigismember(&callerAfter, SIGTERM));
  EXPECT_FALSE(sigismember(&callerAfter, SIGCHLD));
  std::string text;
  for (int i = 0; i < 500 && text.size() < std::strlen("SigBlk:\t") + 16; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    text.clear();
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("SigBlk:", 0) == 0) text = line;
    }
  }
  ASSERT_FALSE(text.empty()) << "the program ran";
  unsigned long long blocked = 0;
  ASSERT_EQ(std::sscanf(text.c_str(), "SigBlk: %llx", &blocked), 1) << text;
  const auto bit = [](int sig) { return 1ULL << (sig - 1); };
  EXPECT_NE(blocked & bit(SIGUSR2), 0u) << text;
  EXPECT_EQ(blocked & (bit(SIGTERM) | bit(SIGINT) | bit(SIGHUP) | bit(SIGCHLD)), 0u) << text;
  std::remove(out.c_str());
}

TEST(SingleInstanceTest, WithoutARunningInstanceTheStartIsTheFirst) {
  EXPECT_FALSE(platform::IsNamedMutexHeld(L"LOMAR TZ40 PRO"));
  EXPECT_EQ(RunHelper({"second-instance"}), 3);
}

class CopyDataTest : public ::testing::Test {
 protected:
  struct Received {
    UINT_PTR dwData = 0;
    std::vector<unsigned char> bytes;
    std::thread::id thread;
  };
  std::vector<Received> m_received;
  std::atomic<int> m_helperExit{-2};
  TestWindow m_window{[this](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
                        if (msg != WM_COPYDATA) return 0;
                        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(l);
                        const auto* data = static_cast<const unsigned char*>(record->lpData);
                        m_received.push_back(Received{record->dwData,
                                                      std::vector<unsigned char>(data, data + record->cbData),
                                                      std::this_thread::get_id()});
                        return 7;
                      },
                      L"LOMAR TZ40 PROAudioRecord", L"LOMAR TZ40 PROAUDIORECORD"};

  void SetUp() override { ASSERT_TRUE(platform::PublishWindow(m_window.Handle())); }
  void TearDown() override { platform::SetIpcExpectedUid(getuid()); }

  // Runs the helper on a thread while this thread pumps, since the record is delivered here.
  int SendFromHelper(unsigned long dwData, std::size_t size) {
    m_helperExit = -2;
    std::thread runner([&] {
      m_helperExit = RunHelper({"copydata", "LOMAR TZ40 PROAudioRecord", "LOMAR TZ40 PROAUDIORECORD",
                                std::to_string(dwData), std::to_string(size)});
      PostMessage(m_window.Handle(), WM_GIVE_UP, 0, 0);  // wakes the loop
    });
    PumpFor([&] { return m_helperExit.load() != -2; }, 30000);
    runner.join();
    return m_helperExit.load();
  }
};

TEST_F(CopyDataTest, RecordCrossesTwoProcessesIntactOnTheWindowThread) {
  struct Case {
    unsigned long dwData;
    std::size_t size;
  };
  const std::vector<Case> cases{{1, 2000}, {2, 24}, {10, 40}, {5, 1024}, {3, 0}};
  for (const Case& c : cases) {
    m_received.clear();
    EXPECT_EQ(SendFromHelper(c.dwData, c.size), 7) << "the sender gets the handler's result";
    ASSERT_EQ(m_received.size(), 1u) << c.dwData;
    EXPECT_EQ(m_received[0].dwData, c.dwData);
    EXPECT_EQ(m_received[0].bytes, Pattern(c.size));
    EXPECT_EQ(m_received[0].thread, std::this_thread::get_id());
  }
}

TEST_F(CopyDataTest, RecordFromASenderOfAnotherUserIsDropped) {
  platform::SetIpcExpectedUid(getuid() + 1);  // the helper now counts as a foreign user
  EXPECT_EQ(SendFromHelper(1, 2000), 0);
  platform::PumpPendingMessages();
  EXPECT_TRUE(m_received.empty());
  platform::SetIpcExpectedUid(getuid());  // and the same sender is heard again
  EXPECT_EQ(SendFromHelper(2, 24), 7);
  EXPECT_EQ(m_received.size(), 1u);
}

// A socket address holds little more than a hundred bytes of path, less than a runtime folder
// deep in the file system leaves for a window's socket name.
TEST(RemoteWindowTest, WindowInALongRuntimeFolderIsReachedByOtherProcesses) {
  TempDir base;
  const std::string runtime = base.Path() + "/" + std::string(90, 'r');
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  platform_test::ScopedEnv env("XDG_RUNTIME_DIR", runtime);
  std::vector<std::size_t> sizes;
  TestWindow window(
      [&](HWND, UINT msg, WPARAM, LPARAM l) -> LRESULT {
        if (msg == WM_COPYDATA) sizes.push_back(reinterpret_cast<const COPYDATASTRUCT*>(l)->cbData);
        return 7;
      },
      L"LongFolderClass", L"LongFolder");
  ASSERT_TRUE(platform::PublishWindow(window.Handle()));
  std::atomic<int> exit{-2};
  std::thread runner([&] {
    exit = RunHelper({"copydata", "LongFolderClass", "LongFolder", "4", "24"});
    PostMessage(window.Handle(), WM_GIVE_UP, 0, 0);  // wakes the loop
  });
  PumpFor([&] { return exit.load() != -2; }, 30000);
  runner.join();
  EXPECT_EQ(exit.load(), 7) << "the helper found the window and got the handler's result";
  EXPECT_EQ(sizes, std::vector<std::size_t>{24});
}

// A program that crashed leaves its socket behind, and its process number may since belong to
// another, living process (1 always does): FindWindow in other processes passes over a socket
// that nobody listens on and finds the window that is really there.
TEST(RemoteWindowTest, SocketLeftByAnEndedProgramDoesNotHideTheLiveWindow) {
  const std::string folder = platform::CIpcServer::SocketFolder();
  ASSERT_FALSE(folder.empty());
  const std::string stale = folder + "/" + platform::NameHash(L"StaleClass") + "-" + platform::NameHash(L"Stale") +
                            "-1-1";
  {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(stale.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, stale.c_str(), stale.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);  // bound but never listening: what a crashed program leaves
  }
  TestWindow window([](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_COPYDATA ? 7 : 0; },
                    L"StaleClass", L"Stale");
  ASSERT_TRUE(platform::PublishWindow(window.Handle()));
  std::atomic<int> exit{-2};
  std::thread runner([&] {
    exit = RunHelper({"copydata", "StaleClass", "Stale", "4", "8"});
    PostMessage(window.Handle(), WM_GIVE_UP, 0, 0);  // wakes the loop
  });
  PumpFor([&] { return exit.load() != -2; }, 30000);
  runner.join();
  unlink(stale.c_str());
  EXPECT_EQ(exit.load(), 7) << "the helper reached the live window";
}

TEST(RemoteWindowTest, DestroyedWindowIsNoLongerFoundByOtherProcesses) {
  HWND hwnd = platform::CreatePlatformWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; },
                                             L"GoneClass", L"Gone");
  ASSERT_TRUE(platform::PublishWindow(hwnd));
  EXPECT_TRUE(platform::IsWindowPublished(hwnd));
  platform::DestroyPlatformWindow(hwnd);
  EXPECT_FALSE(platform::IsWindowPublished(hwnd));
  EXPECT_EQ(RunHelper({"copydata", "GoneClass", "Gone", "1", "4"}), 20);
}

TEST(CrossProcessTest, MutexOfAnotherProcessIsSeenHeldUntilItEnds) {
  const std::wstring mutexName = L"LOMAR TZ40 PROAudioRecord";
  const UINT ready = RegisterWindowMessage(L"HelperReady");
  bool helperReady = false;
  TestWindow watch([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == ready) helperReady = true;
    return 0;
  }, L"WatchClass", L"Watch");
  ASSERT_TRUE(platform::PublishWindow(watch.Handle()));
  EXPECT_FALSE(platform::IsNamedMutexHeld(mutexName));
  CProcess holder;
  ASSERT_EQ(holder.Launch(LOMAR_PLATFORM_HELPER, {"hold-mutex", platform::WideToUtf8(mutexName)}), CProcess::kOk);
  ASSERT_TRUE(PumpFor([&] { return helperReady; }, 30000));
  EXPECT_TRUE(platform::IsNamedMutexHeld(mutexName));
  EXPECT_TRUE(holder.Running());
  EXPECT_EQ(holder.Wait(0, nullptr), CProcess::kTimeout);
  HWND remote = FindWindow(L"HolderClass", L"Holder");
  ASSERT_NE(remote, nullptr);
  EXPECT_TRUE(platform::IsWindow(remote));
  EXPECT_EQ(SendMessage(remote, WM_USER + 5, 20, 22), 42) << "a send to another process returns its result";
  EXPECT_EQ(PostMessage(remote, WM_CLOSE, 0, 0), TRUE);
  int code = -1;
  ASSERT_EQ(holder.Wait(30000, &code), CProcess::kOk);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(platform::IsNamedMutexHeld(mutexName)) << "the lock goes with the process";
  EXPECT_FALSE(platform::IsWindow(remote));
  EXPECT_EQ(SendMessage(remote, WM_USER + 5, 1, 1), 0);
}

// Many messages from one sender travel on one connection, in the order they were sent, and the
// connection goes when the sender ends; the next sender has one of its own.
TEST(KeptConnectionTest, ManyMessagesFromOneSenderUseOneConnectionInOrder) {
  std::vector<WPARAM> posted;
  TestWindow window(
      [&](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
        if (msg == WM_USER + 6) posted.push_back(w);
        return msg == WM_USER + 7 && w == 200 ? 1 : 0;
      },
      L"ManyClass", L"Many");
  ASSERT_TRUE(platform::PublishWindow(window.Handle()));
  platform::CIpcServer& server = platform::CIpcServer::Instance();
  for (int sender = 0; sender < 2; ++sender) {
    posted.clear();
    const std::uint64_t accepted = server.AcceptedConnections();
    std::atomic<int> exit{-2};
    std::thread runner([&] {
      exit = RunHelper({"post-many", "ManyClass", "Many", "200"});
      PostMessage(window.Handle(), WM_GIVE_UP, 0, 0);  // wakes the loop
    });
    PumpFor([&] { return exit.load() != -2; }, 30000);
    runner.join();
    ASSERT_EQ(exit.load(), 0) << "the send after the posts was answered, sender " << sender;
    // A sent message is handled before the posted ones waiting in the queue, as in one process.
    ASSERT_TRUE(PumpFor([&] { return posted.size() == 200u; }, 10000));
    for (std::size_t i = 0; i < posted.size(); ++i) ASSERT_EQ(posted[i], i) << "in the order posted";
    // FindWindow's probe of the socket is a connection of its own; the 201 messages are one more.
    EXPECT_EQ(server.AcceptedConnections() - accepted, 2u) << "sender " << sender;
    EXPECT_TRUE(WaitUntil([&] { return server.OpenConnections() == 0; })) << "the ended sender's connection is closed";
  }
}

// A window that went and came back in a new process is reached again; a kept connection that its
// peer closed is noticed and replaced on the next send.
TEST(KeptConnectionTest, APeerThatWentIsNoticedAndANewOneIsReached) {
  const UINT ready = RegisterWindowMessage(L"HelperReady");
  bool helperReady = false;
  TestWindow watch([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == ready) helperReady = true;
    return 0;
  }, L"WatchClass", L"Watch");
  ASSERT_TRUE(platform::PublishWindow(watch.Handle()));
  for (int run = 0; run < 2; ++run) {
    helperReady = false;
    CProcess holder;
    ASSERT_EQ(holder.Launch(LOMAR_PLATFORM_HELPER, {"hold-mutex", "KeptConnectionHolder"}), CProcess::kOk);
    ASSERT_TRUE(PumpFor([&] { return helperReady; }, 30000));
    HWND remote = FindWindow(L"HolderClass", L"Holder");
    ASSERT_NE(remote, nullptr);
    const std::uint64_t made = platform::RemoteConnectionsMade();
    for (int i = 0; i < 50; ++i) {
      ASSERT_EQ(SendMessage(remote, WM_USER + 5, i, 1), i + 1) << "run " << run;
      ASSERT_EQ(PostMessage(remote, WM_USER + 5, i, 1), TRUE);
    }
    EXPECT_EQ(platform::RemoteConnectionsMade() - made, 1u) << "one connection for 100 messages, run " << run;
    EXPECT_EQ(PostMessage(remote, WM_CLOSE, 0, 0), TRUE);
    int code = -1;
    ASSERT_EQ(holder.Wait(30000, &code), CProcess::kOk);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(SendMessage(remote, WM_USER + 5, 1, 1), 0) << "the ended peer answers nothing";
  }

  // A peer at the same socket that answers one message per connection and then closes it.
  const std::string path = platform::CIpcServer::SocketFolder() + "/" + platform::NameHash(L"OnceClass") + "-" +
                           platform::NameHash(L"Once") + "-1-77";
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  unlink(path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  std::atomic<int> closed{0};
  std::thread peer([&] {
    for (int n = 0; n < 3; ++n) {
      const int client = accept(listener, nullptr, nullptr);
      if (client < 0) return;
      platform::IpcHeader header;
      if (recv(client, &header, sizeof header, MSG_WAITALL) == sizeof header) {
        const std::int64_t result = static_cast<std::int64_t>(header.wParam) + 100;
        send(client, &result, sizeof result, MSG_NOSIGNAL);
      }
      close(client);
      ++closed;
    }
  });
  HWND once = platform::CWindowTable::Instance().ProxyFor(path, L"OnceClass", L"Once");
  const std::uint64_t made = platform::RemoteConnectionsMade();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SendMessage(once, WM_USER + 5, i, 0), i + 100) << "message " << i;
    const int expected = i + 1;
    ASSERT_TRUE(WaitUntil([&] { return closed.load() == expected; }));
  }
  EXPECT_EQ(platform::RemoteConnectionsMade() - made, 3u) << "each closed connection was replaced";
  peer.join();
  close(listener);
  unlink(path.c_str());
}

TEST(NamedMutexTest, HeldWhileOwnedAndFreeAfterClose) {
  const std::wstring name = L"LOMAR TZ40 PROAudioRecord";
  EXPECT_FALSE(platform::IsNamedMutexHeld(name));
  platform::CNamedMutex first;
  ASSERT_EQ(first.Create(name), platform::CNamedMutex::kCreated);
  EXPECT_TRUE(platform::IsNamedMutexHeld(name));
  platform::CNamedMutex second;
  EXPECT_EQ(second.Create(name), platform::CNamedMutex::kAlreadyExists);
  EXPECT_FALSE(second.Owned());
  first.Close();
  EXPECT_FALSE(platform::IsNamedMutexHeld(name));
  EXPECT_EQ(second.Create(name), platform::CNamedMutex::kCreated);
}

TEST(NamedMutexTest, NamesCannotReachOutsideTheRuntimeFolder) {
  for (const std::wstring name : {L"../../etc/evil", L"a/b", L"..", L"名字"}) {
    const std::string path = platform::CNamedMutex::LockPath(name);
    ASSERT_FALSE(path.empty());
    const std::string leaf = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(leaf.rfind("mutex-", 0), 0u) << path;
    EXPECT_EQ(path.substr(0, path.rfind('/')), platform::ProductRuntimeFolder()) << path;
  }
}

TEST(ProcessTest, LaunchPassesArgumentsUntouchedAndReportsMissingPrograms) {
  TempDir out;
  // An argument a shell would expand or split arrives as it is: the helper registers it verbatim.
  const std::string tricky = "$(touch " + out.Path() + "/pwned); name with spaces";
  ASSERT_EQ(RunHelper({"register", tricky, out.Path() + "/n"}), 0);
  EXPECT_NE(access((out.Path() + "/pwned").c_str(), F_OK), 0);
  EXPECT_EQ(RegisterWindowMessage(platform::Utf8ToWide(tricky).c_str()) != 0, true);
  CProcess missing;
  EXPECT_EQ(missing.Launch(out.Path() + "/no-such-program", {}), CProcess::kNotStarted);
  EXPECT_EQ(missing.Wait(0, nullptr), CProcess::kNotRunning);
}

}  // namespace
