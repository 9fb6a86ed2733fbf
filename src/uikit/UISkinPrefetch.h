// CSkinPrefetch: reads and parses the skin files into the skin cache on a short-lived worker
// thread, so that the UI thread can start the display meanwhile and then build its windows from
// parsed documents. The worker touches nothing but files and the cache (no display, no fonts);
// Join waits for it, and the destructor joins too, so no load ever runs past its owner.
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace DuiLib {

class CSkinPrefetch {
 public:
  // Starts reading the files (UTF-8 paths); when no thread can be started, nothing is read ahead and
  // every file is read when it is first loaded, as without a prefetch.
  explicit CSkinPrefetch(std::vector<std::string> files);
  ~CSkinPrefetch();
  CSkinPrefetch(const CSkinPrefetch&) = delete;
  CSkinPrefetch& operator=(const CSkinPrefetch&) = delete;

  // Waits until the worker has ended; at once when it has already.
  void Join();

 private:
  std::thread m_thread;
};

}  // namespace DuiLib
