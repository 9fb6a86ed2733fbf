// A helper program started by a test (a bus daemon, an X server), stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class CChildProcess {
 public:
  CChildProcess() = default;
  ~CChildProcess() { Stop(); }
  CChildProcess(const CChildProcess&) = delete;
  CChildProcess& operator=(const CChildProcess&) = delete;

  // Starts argv[0] (looked up in PATH) with the arguments. When readyFd is wanted, a pipe is made
  // whose write end the child gets as descriptor childFd, and its read end is returned through
  // readFd; the program writes its "ready" line there (-displayfd, --print-address).
  bool Start(const std::vector<std::string>& argv, int childFd = -1, int* readFd = nullptr);
  // Terminates the child (SIGTERM, then SIGKILL after two seconds) and reaps it.
  void Stop();
  bool Running() const { return m_pid > 0; }
  // True once the child has ended (its exit code in *code, -1 after a signal); never blocks.
  bool TryWait(int* code = nullptr);
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
};

// Reads one line from fd within timeoutMs; false when nothing came.
bool ReadLine(int fd, std::string& line, int timeoutMs);

}  // namespace testsupport
