// What /proc tells of a running process: resident memory, its threads by name, the CPU time and
// the context switches (wake-ups) of all its threads.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ProcessSample {
  bool ok = false;
  std::uint64_t rssKiB = 0;
  int threads = 0;
  std::vector<std::string> threadNames;
  // The program's own threads (the main thread and the ones it names "lomar-...") and the ones
  // the libraries started, by name.
  std::vector<std::string> ourThreads;
  std::vector<std::string> otherThreads;
  std::uint64_t tickCpuNs = 0;                    // utime + stime, whole clock ticks, ended threads too
  std::map<int, std::uint64_t> threadCpuNs;       // by thread id, from the scheduler, to the nanosecond
  std::map<int, std::uint64_t> threadSwitches;    // voluntary and forced context switches, by thread id
  std::map<int, std::string> threadNameById;
};

// True for a thread the program started itself: the main thread or one named "lomar-...".
bool IsOurThread(pid_t pid, pid_t tid, const std::string& name);
ProcessSample SampleProcess(pid_t pid);
// CPU time spent between two samples: to the nanosecond when no thread ended in between, else
// in clock ticks.
std::uint64_t CpuNsBetween(const ProcessSample& before, const ProcessSample& after);
// Context switches between two samples by thread name (threads of one name summed), the threads
// that ended in between left out.
std::map<std::string, std::uint64_t> SwitchesByName(const ProcessSample& before, const ProcessSample& after);
// Context switches of the threads alive at the second sample since the first (a thread that ended
// in between is not counted: its last count is gone with it).
std::uint64_t SwitchesBetween(const ProcessSample& before, const ProcessSample& after);
