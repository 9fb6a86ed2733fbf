/*
 * Forks and execs one helper at a time, with m_pid as the only state: a positive value means a
 * child not yet reaped. Start sets it, and Stop or a successful TryWait puts it back to -1, so
 * Start can be used again. ReadLine reads the pipe end that Start hands out, which the caller must
 * close.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

bool CChildProcess::Start(const std::vector<std::string>& argv, int childFd, int* readFd) {
  if (m_pid > 0 || argv.empty()) return false;
  int fds[2] = {-1, -1};
  if (readFd != nullptr && pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The helper dies with the test, even when the test crashes: a stray X server or bus
    // daemon would keep the test runner's output open.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before the prctl call triggers no death signal, so a changed parent pid
    // is checked too.
    if (getppid() != parent) _exit(127);
    if (readFd != nullptr) {
      // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
      // cleared by hand.
      if (fds[1] == childFd) {
        fcntl(childFd, F_SETFD, 0);
      } else if (dup2(fds[1], childFd) < 0) {
        _exit(127);
      }
    }
    // A failed exec shows only as exit code 127; Start still returns true.
    execvp(args[0], args.data());
    _exit(127);
  }
  // While this copy stayed open, a reader would never see end of file after the child exits.
  if (readFd != nullptr) close(fds[1]);
  if (pid < 0) {
    if (readFd != nullptr) close(fds[0]);
    return false;
  }
  m_pid = pid;
  if (readFd != nullptr) *readFd = fds[0];
  return true;
}

void CChildProcess::Stop() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (waitpid(m_pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &status, 0);
      break;
    }
    // Reaping a child has no event to wait on; a short poll on nothing bounds the loop.
    poll(nullptr, 0, 10);
  }
  m_pid = -1;
}

bool CChildProcess::TryWait(int* code) {
  if (m_pid <= 0) return true;
  int status = 0;
  if (waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
  m_pid = -1;
  if (code != nullptr) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

bool ReadLine(int fd, std::string& line, int timeoutMs) {
  line.clear();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // One deadline covers the whole line, and bytes are read singly so that nothing after the
    // newline is consumed.
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n <= 0) return false;
    if (c == '\n') return true;
    line.push_back(c);
  }
}

}  // namespace testsupport
