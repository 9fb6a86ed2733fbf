// An X server for one test program: Xvfb on a display number it picks itself (-displayfd), so
// that parallel tests never fight over a number. DISPLAY is set while it runs.
#pragma once

#include <string>

#include "ChildProcess.h"

namespace testsupport {

class CXvfbServer {
 public:
  explicit CXvfbServer(int width = 1280, int height = 800);
  ~CXvfbServer();
  bool Ok() const { return !m_display.empty(); }
  const std::string& Display() const { return m_display; }  // ":42"
  pid_t Pid() const { return m_server.Pid(); }

 private:
  CChildProcess m_server;
  std::string m_display;
  std::string m_oldDisplay;
  bool m_hadDisplay = false;
};

// Runs a command line through the shell-free spawner and waits for it; returns its exit code
// (-1 when it could not be started). Used for xdotool and the screenshot tool.
int RunAndWait(const std::vector<std::string>& argv);

}  // namespace testsupport
