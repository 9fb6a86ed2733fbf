/*
 * Takes snapshots of a process from /proc and computes what it used between two of them.
 * SampleProcess fills one snapshot with memory, threads, context switches and CPU time; the other
 * functions only compare two snapshots, the earlier one first, and match threads by id. CPU time
 * is kept both per thread and as a process total, because the per-thread figures vanish with their
 * threads.
 */
#include "ProcessSample.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The match is anchored at the line start and includes the colon, so "voluntary_ctxt_switches"
// doesn't hit the "nonvoluntary_ctxt_switches" line. Parsing skips the blanks and stops at a unit:
// "VmRSS:   5120 kB" gives 5120. A missing file or key gives 0.
std::uint64_t StatusField(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1));
  }
  return 0;
}

// utime + stime of /proc/<pid>/stat in nanoseconds; they include the threads that ended.
std::uint64_t ProcessCpuNs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The thread name stands in parentheses and may itself contain blanks or a closing parenthesis,
  // so fields are counted from the last one. Skipping two characters lands on field 3, where the
  // loop starts.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  std::uint64_t utime = 0;
  std::uint64_t stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  const auto tick = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  // At 100 ticks a second, 250 ticks give 2500000000 ns, so the result moves in steps of 10 ms.
  return (utime + stime) * 1000000000ull / (tick == 0 ? 100 : tick);
}

}  // namespace

// On Linux the main thread's id equals the process id, so it counts whatever its name is.
bool IsOurThread(pid_t pid, pid_t tid, const std::string& name) { return tid == pid || name.rfind("lomar-", 0) == 0; }

ProcessSample SampleProcess(pid_t pid) {
  ProcessSample s;
  const std::string root = "/proc/" + std::to_string(pid);
  std::error_code ec;
  // A process that is already gone leaves ok false and all else at its defaults.
  if (!std::filesystem::exists(root + "/status", ec)) return s;
  s.rssKiB = StatusField(root + "/status", "VmRSS");
  s.threads = static_cast<int>(StatusField(root + "/status", "Threads"));
  // A thread may end while its files are being read; it then stays listed with an empty name or
  // zero counts.
  for (const auto& task : std::filesystem::directory_iterator(root + "/task", ec)) {
    const std::string dir = task.path().string();
    std::ifstream comm(dir + "/comm");
    std::string name;
    std::getline(comm, name);
    s.threadNames.push_back(name);
    const pid_t tid = static_cast<pid_t>(std::stoi(task.path().filename().string()));
    (IsOurThread(pid, tid, name) ? s.ourThreads : s.otherThreads).push_back(name);
    const std::uint64_t switches = StatusField(dir + "/status", "voluntary_ctxt_switches") +
                                   StatusField(dir + "/status", "nonvoluntary_ctxt_switches");
    s.threadSwitches[tid] = switches;
    s.threadNameById[tid] = name;
    std::ifstream sched(dir + "/schedstat");
    std::uint64_t ns = 0;
    // The first number is the time spent on the CPU in nanoseconds. If it can't be read, the
    // thread gets no entry, rather than a zero.
    if (sched >> ns) s.threadCpuNs[std::stoi(task.path().filename().string())] = ns;
  }
  s.tickCpuNs = ProcessCpuNs(pid);
  s.ok = true;
  return s;
}

// Adds up the growth of each thread: one going from 5 to 8 ms and a new one at 2 ms give 5 ms. If
// a thread has vanished, the sum is dropped for the coarser process total.
std::uint64_t CpuNsBetween(const ProcessSample& before, const ProcessSample& after) {
  std::uint64_t ns = 0;
  for (const auto& [tid, was] : before.threadCpuNs) {
    const auto it = after.threadCpuNs.find(tid);
    // The scheduler forgets a thread that ended: only the ticks still count it.
    if (it == after.threadCpuNs.end()) return after.tickCpuNs - before.tickCpuNs;
    ns += it->second - was;
  }
  for (const auto& [tid, now] : after.threadCpuNs) {
    if (before.threadCpuNs.count(tid) == 0) ns += now;
  }
  return ns;
}

// Threads with the same name are added together. Those that ended before the second sample are
// left out, as only its threads are visited.
std::map<std::string, std::uint64_t> SwitchesByName(const ProcessSample& before, const ProcessSample& after) {
  std::map<std::string, std::uint64_t> out;
  for (const auto& [tid, now] : after.threadSwitches) {
    const auto was = before.threadSwitches.find(tid);
    // A thread new since the first sample counts whole (also one that took an ended thread's id).
    std::uint64_t from = was == before.threadSwitches.end() ? 0 : was->second;
    // A reused id can show a smaller count, and the unsigned subtraction would wrap: 900 before
    // and 40 now counts as 40.
    if (from > now) from = 0;
    const auto name = after.threadNameById.find(tid);
    out[name == after.threadNameById.end() ? std::string("?") : name->second] += now - from;
  }
  return out;
}

// Built on the per-name counts, so the total always agrees with their sum.
std::uint64_t SwitchesBetween(const ProcessSample& before, const ProcessSample& after) {
  std::uint64_t total = 0;
  for (const auto& [name, n] : SwitchesByName(before, after)) total += n;
  return total;
}
