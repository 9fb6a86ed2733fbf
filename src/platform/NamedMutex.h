// A named mutex shared by our processes: a lock file in the runtime folder held with flock().
// The lock goes with the process, so a crashed instance never leaves the name taken.
#pragma once

#include <string>

namespace platform {

class CNamedMutex {
 public:
  // Results of Create.
  static constexpr int kCreated = 1;        // we hold it now
  static constexpr int kAlreadyExists = 0;  // another holder has it (ERROR_ALREADY_EXISTS)
  static constexpr int kFailed = -1;        // no lock file could be made

  CNamedMutex() = default;
  ~CNamedMutex();
  CNamedMutex(const CNamedMutex&) = delete;
  CNamedMutex& operator=(const CNamedMutex&) = delete;

  // Creates the mutex initially owned.
  int Create(const std::wstring& name);
  bool Owned() const { return m_fd >= 0; }
  void Close();

  // The lock file of a name; names are escaped, so no name reaches outside the folder.
  static std::string LockPath(const std::wstring& name);

 private:
  int m_fd = -1;
};

// True while some process (this one included) holds the named mutex.
bool IsNamedMutexHeld(const std::wstring& name);

}  // namespace platform
