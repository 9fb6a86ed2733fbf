// Notices of hidraw nodes coming and going in a device folder (/dev): an inotify watch on the
// folder for entries created, removed or moved, and for attribute changes (udev sets a node's
// owner, mode and access list only after the kernel has created it, so a node may turn readable
// later than it appears). Fd and Drain belong to the one thread that waits on the watch.
#pragma once

#include <string>

namespace hid {

class CHidrawWatch {
 public:
  explicit CHidrawWatch(const std::string& folder);
  ~CHidrawWatch();
  CHidrawWatch(const CHidrawWatch&) = delete;
  CHidrawWatch& operator=(const CHidrawWatch&) = delete;

  // Readable while notices are pending; -1 when the folder cannot be watched (or no longer is).
  int Fd() const;
  // Reads every pending notice. True when one concerned a hidraw node, or when notices may have
  // been lost (the queue overflowed, the watch ended): the caller then lists again.
  bool Drain();

  // "hidraw" followed by digits.
  static bool IsNodeName(const std::string& name);

 private:
  int m_fd = -1;
  bool m_lost = false;  // the folder went away: the descriptor will not tell of changes again
};

}  // namespace hid
