/*
 * Runs a dbus-daemon on a socket in a fresh temporary folder and takes the address line it prints
 * as the sign of success. A failure on the way leaves m_address empty, so Ok() is false.
 */
#include "PrivateBus.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace testsupport {

CPrivateBus::CPrivateBus() {
  char pattern[] = "/tmp/lomar-bus-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  m_dir = pattern;
  const std::string config = m_dir + "/bus.conf";
  std::ofstream(config) << "<busconfig>\n"
                           "  <type>session</type>\n"
                           "  <listen>unix:dir=" << m_dir << "</listen>\n"
                           "  <auth>EXTERNAL</auth>\n"
                           "  <policy context=\"default\">\n"
                           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                           "    <allow eavesdrop=\"true\"/>\n"
                           "    <allow own=\"*\"/>\n"
                           "  </policy>\n"
                           "</busconfig>\n";
  int readFd = -1;
  // Descriptor 3 must match --print-address=3, and --nofork keeps the daemon the very process that
  // m_daemon signals and reaps.
  if (!m_daemon.Start({"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile", "--print-address=3"}, 3,
                      &readFd)) {
    return;
  }
  std::string line;
  if (ReadLine(readFd, line, 5000)) m_address = line;
  close(readFd);
}

CPrivateBus::~CPrivateBus() {
  // The daemon goes first, since its socket lives in the folder removed below.
  m_daemon.Stop();
  std::error_code ec;
  if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
}

}  // namespace testsupport
