// A private D-Bus daemon for one test: its own socket in a temporary folder, gone afterwards.
#pragma once

#include <string>

#include "ChildProcess.h"

namespace testsupport {

class CPrivateBus {
 public:
  CPrivateBus();
  ~CPrivateBus();
  bool Ok() const { return !m_address.empty(); }
  const std::string& Address() const { return m_address; }

 private:
  CChildProcess m_daemon;
  std::string m_dir;
  std::string m_address;
};

}  // namespace testsupport
