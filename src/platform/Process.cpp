#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <chrono>
#include <thread>

#include "platform/Text.h"
#include "platform/ThreadName.h"
#include "platform/Trace.h"

extern char** environ;

namespace platform {
namespace {

// Without pidfds (old kernels) a timed wait looks this often.
constexpr int kPollStepMs = 5;

pid_t Spawn(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Trace(L"LaunchProcess: cannot start %ls (%d)\n", Utf8ToWide(program).c_str(), error);
    return -1;
  }
  return pid;
}

// Reaps a detached child from a thread of its own, so that it never lingers as a zombie.
void ReapLater(pid_t pid) {
  StartThread("lomar-reap", [pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// What the two processes of a detached start need: the program with its arguments, the caller's
// signal mask to give back to the program, and where the program's process has its stack.
struct TOrphanStart {
  const char* program = nullptr;
  char* const* argv = nullptr;
  sigset_t callerMask{};
  char* programStackTop = nullptr;
};

// Both processes of a detached start share the caller's memory until the program's exec, as
// posix_spawn's child does: they run on stacks of their own with every signal blocked, make only
// raw system calls (a sanitizer's wrapper of open or sigaction would change its bookkeeping in the
// caller's memory) and no sanitizer code runs in them.
#define LOMAR_SHARED_MEMORY_CHILD \
  __attribute__((no_sanitize_address, no_sanitize_thread, no_sanitize_undefined, noinline))

// The kernel's form of a signal action, the handler first.
struct TKernelSigaction {
  void* handler;
  unsigned long flags;
  void* restorer;
  unsigned long mask;
};
constexpr long kKernelSigsetBytes = NSIG / 8;

// The program's process: standard input from /dev/null, the caller's signal handlers back to
// their defaults (they belong to the caller's memory) and its signal mask back, then the exec.
LOMAR_SHARED_MEMORY_CHILD int ExecProgram(void* arg) {
  const auto* start = static_cast<const TOrphanStart*>(arg);
  const long in = syscall(SYS_openat, AT_FDCWD, "/dev/null", O_RDONLY);
  if (in > 0) {
    syscall(SYS_dup3, in, 0, 0);
    syscall(SYS_close, in);
  }
  for (int sig = 1; sig < NSIG; ++sig) {
    TKernelSigaction action{};
    if (syscall(SYS_rt_sigaction, sig, nullptr, &action, kKernelSigsetBytes) != 0) continue;
    if (action.handler == reinterpret_cast<void*>(SIG_DFL) || action.handler == reinterpret_cast<void*>(SIG_IGN)) {
      continue;
    }
    const TKernelSigaction byDefault{};  // SIG_DFL is 0
    syscall(SYS_rt_sigaction, sig, &byDefault, nullptr, kKernelSigsetBytes);
  }
  syscall(SYS_rt_sigprocmask, SIG_SETMASK, &start->callerMask, nullptr, kKernelSigsetBytes);
  syscall(SYS_execve, start->program, start->argv, environ);
  syscall(SYS_exit_group, 127);
  return 127;
}

// The process in between: it starts the program's process and ends at once, so that the program
// is left to the system to reap. With CLONE_VFORK it ends only after the program's exec (or end),
// when the stacks are no longer in use.
LOMAR_SHARED_MEMORY_CHILD int StartProgramAndEnd(void* arg) {
  auto* start = static_cast<TOrphanStart*>(arg);
  const pid_t program = clone(ExecProgram, start->programStackTop, CLONE_VM | CLONE_VFORK | SIGCHLD, start);
  syscall(SYS_exit_group, program < 0 ? 1 : 0);
  return 1;
}

#undef LOMAR_SHARED_MEMORY_CHILD

// Each of the two processes gets this much stack of its own.
constexpr std::size_t kOrphanStackBytes = 128 * 1024;

// Starts program as a grandchild: the child in between ends at once and is reaped here, so the
// program belongs to no thread or process of ours and no thread has to wait for it. Neither
// process copies the caller's memory (a fork of a large program costs milliseconds and makes its
// next writes fault); both share it until the exec, as posix_spawn does. False when the start
// fails; the program's own start is checked beforehand (access).
bool SpawnOrphan(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  void* stacks = mmap(nullptr, 2 * kOrphanStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                      -1, 0);
  if (stacks == MAP_FAILED) {
    Trace(L"LaunchProcess: cannot start %ls (%d)\n", Utf8ToWide(program).c_str(), errno);
    return false;
  }
  TOrphanStart start;
  start.program = program.c_str();
  start.argv = argv.data();
  start.programStackTop = static_cast<char*>(stacks) + kOrphanStackBytes;
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &start.callerMask);
  const pid_t child = clone(StartProgramAndEnd, static_cast<char*>(stacks) + 2 * kOrphanStackBytes,
                            CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
  const int cloneError = errno;
  pthread_sigmask(SIG_SETMASK, &start.callerMask, nullptr);
  munmap(stacks, 2 * kOrphanStackBytes);
  if (child < 0) {
    Trace(L"LaunchProcess: cannot start %ls (%d)\n", Utf8ToWide(program).c_str(), cloneError);
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Trace(L"LaunchProcess: cannot start %ls\n", Utf8ToWide(program).c_str());
    return false;
  }
  return true;
}

}  // namespace

CProcess::~CProcess() {
  if (m_pid > 0 && !m_reaped && Running()) ReapLater(m_pid);
}

int CProcess::Launch(const std::string& program, const std::vector<std::string>& args) {
  if (m_pid > 0 && !m_reaped && Running()) return kNotStarted;
  m_reaped = false;
  m_status = 0;
  if (access(program.c_str(), X_OK) != 0) return kNotStarted;
  m_pid = Spawn(program, args);
  return m_pid > 0 ? kOk : kNotStarted;
}

bool CProcess::Running() {
  if (m_pid <= 0 || m_reaped) return false;
  const pid_t done = waitpid(m_pid, &m_status, WNOHANG);
  if (done == m_pid) m_reaped = true;
  return !m_reaped;
}

int CProcess::Wait(DWORD timeoutMs, int* exitCode) {
  if (m_pid <= 0) return kNotRunning;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // A pidfd turns readable when the child ends, so the wait needs no polling.
  const int pidFd = m_reaped ? -1 : static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
  while (!m_reaped) {
    if (timeoutMs == INFINITE) {
      if (waitpid(m_pid, &m_status, 0) == m_pid) {
        m_reaped = true;
      } else if (errno != EINTR) {
        break;
      }
      continue;
    }
    if (!Running()) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    if (pidFd >= 0) {
      pollfd item{pidFd, POLLIN, 0};
      poll(&item, 1, static_cast<int>(left.count()));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollStepMs));
    }
  }
  if (pidFd >= 0) close(pidFd);
  if (!m_reaped) return timeoutMs == INFINITE ? kNotRunning : kTimeout;
  if (exitCode != nullptr) *exitCode = WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
  return kOk;
}

bool LaunchDetached(const std::string& program, const std::vector<std::string>& args) {
  if (access(program.c_str(), X_OK) != 0) return false;
  return SpawnOrphan(program, args);
}

}  // namespace platform
