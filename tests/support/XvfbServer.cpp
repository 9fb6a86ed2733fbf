/*
 * Starts a private X server for a test and points DISPLAY at it until the object is destroyed; the
 * destructor stops the server and puts back the earlier value, or its absence. A failed start or
 * an unread number leaves the display name empty, so Ok() is false. RunAndWait hands on the
 * current environment, so a tool it starts sees the same DISPLAY.
 */
#include "XvfbServer.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace testsupport {

CXvfbServer::CXvfbServer(int width, int height) {
  const char* old = getenv("DISPLAY");
  // Kept apart from the value, so that a DISPLAY set to nothing comes back set.
  m_hadDisplay = old != nullptr;
  if (old != nullptr) m_oldDisplay = old;
  int readFd = -1;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  if (!m_server.Start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, 3,
                      &readFd)) {
    return;
  }
  std::string line;
  // Xvfb writes the display number once it accepts connections.
  if (ReadLine(readFd, line, 10000) && !line.empty()) {
    m_display = ":" + line;
    setenv("DISPLAY", m_display.c_str(), 1);
  }
  close(readFd);
}

CXvfbServer::~CXvfbServer() {
  m_server.Stop();
  if (m_hadDisplay) {
    setenv("DISPLAY", m_oldDisplay.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

int RunAndWait(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
