// Suspend and resume notices from logind (PrepareForSleep on the system bus).
//
// PrepareForSleep(true) is the suspend notice, PrepareForSleep(false) the resume notice. The
// callbacks run on the bus thread; a window owner posts WM_POWERBROADCAST from them. Without a
// system bus (a container, a test machine) Start returns false and no notice ever comes: the
// program simply runs as if the machine never slept.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class CPowerNotify {
 public:
  using Handler = std::function<void(bool suspending)>;
  CPowerNotify();
  ~CPowerNotify();
  CPowerNotify(const CPowerNotify&) = delete;
  CPowerNotify& operator=(const CPowerNotify&) = delete;

  // busAddress empty: the system bus. Returns true when the notices are being watched.
  bool Start(Handler handler, const std::string& busAddress = {});
  void Stop();
  bool IsWatching() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
