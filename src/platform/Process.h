// Starting other programs: posix_spawn with an argument vector, never through a shell, so no
// argument is ever interpreted.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

class CProcess {
 public:
  // Results.
  static constexpr int kOk = 1;
  static constexpr int kNotStarted = 0;  // missing, not executable, or spawn failed
  static constexpr int kTimeout = -1;
  static constexpr int kNotRunning = -2;

  CProcess() = default;
  ~CProcess();  // never kills: a child still running is left to run and reaped when it ends
  CProcess(const CProcess&) = delete;
  CProcess& operator=(const CProcess&) = delete;

  // Starts program (a path) with args (argv[1..]); the child's standard input is /dev/null.
  int Launch(const std::string& program, const std::vector<std::string>& args);
  // Waits up to timeoutMs (real time; INFINITE allowed) for the child to end.
  int Wait(DWORD timeoutMs, int* exitCode);
  bool Running();
  pid_t Pid() const { return m_pid; }

 private:
  pid_t m_pid = -1;
  bool m_reaped = false;
  int m_status = 0;
};

// Starts a program and forgets it (the recorder, the system settings).
bool LaunchDetached(const std::string& program, const std::vector<std::string>& args);

}  // namespace platform
