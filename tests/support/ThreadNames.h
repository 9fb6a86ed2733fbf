// The names of this process's live threads, as top -H shows them (the kernel keeps 15 bytes).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> ThreadNamesOfThisProcess() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) names.push_back(name);
  }
  return names;
}

// How many threads of this process carry the name.
inline int ThreadsNamed(const std::string& name) {
  int count = 0;
  for (const std::string& n : ThreadNamesOfThisProcess()) count += n == name ? 1 : 0;
  return count;
}

}  // namespace testsupport
