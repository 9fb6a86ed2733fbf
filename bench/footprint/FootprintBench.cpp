// The real program's footprint under an X server of its own, with two simulated devices: for
// each run, the time from exec to the first frame with content (the window's damage watched on
// the server and its pixels read back), resident memory and threads a few seconds after the
// start, and the CPU time and wake-ups (context switches) over an idle stretch with host light
// control off. Prints each run, with its threads by name (ours: the main thread and the ones the
// program names "lomar-..."; others: the libraries'), then the medians.
//
//   footprint_bench [--runs N] [--sample-after S] [--idle S] [--devices LIST] [--light-on]
//                   [--strace FILE] [--second-start] [--short]
//
// Each run starts in empty folders, as a user's first start; --second-start measures instead a
// start that finds the files an earlier start of the same run wrote. --short is one run with a short wait and idle stretch, so that CI keeps the benchmark working.
// Meaningful figures come from a release build.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "FirstContentWatch.h"
#include "ProcessSample.h"
#include "app/RegisteredMessages.h"
#include "platform/Window.h"
#include "support/ChildProcess.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  int runs = 5;
  double sampleAfter = 5.0;  // seconds from exec to the memory and thread sample
  double idle = 30.0;        // seconds of idle measured
  std::string devices = "keyboard,mouse-receiver";
  bool lightOn = false;
  std::string strace;  // where strace -c writes the idle stretch's system calls; empty: not traced
  bool secondStart = false;  // each run measures a second start in folders a first start filled
};

struct RunResult {
  bool ok = false;
  double firstContentMs = 0;
  double firstContentUiCpuMs = 0;  // the main (UI) thread's CPU time up to the first content
  double rssMiB = 0;
  int threads = 0;
  std::vector<std::string> ourThreads;
  std::vector<std::string> otherThreads;
  double idleCpuMs = 0;
  double idleCpuPercent = 0;
  double wakeupsPerSecond = 0;
  std::string wakeupsByThread;  // "name rate, ..." over the idle stretch, busiest first
  std::vector<std::string> idleOurThreads;  // the program's own threads at the end of the idle stretch
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--short") {
      o.runs = 1;
      o.sampleAfter = 2.0;
      o.idle = 2.0;
    } else if (a == "--runs" && hasValue) {
      o.runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--sample-after" && hasValue) {
      o.sampleAfter = std::max(0.5, std::atof(argv[++i]));
    } else if (a == "--idle" && hasValue) {
      o.idle = std::max(0.5, std::atof(argv[++i]));
    } else if (a == "--devices" && hasValue) {
      o.devices = argv[++i];
    } else if (a == "--second-start") {
      o.secondStart = true;
    } else if (a == "--light-on") {
      o.lightOn = true;
    } else if (a == "--strace" && hasValue) {
      o.strace = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--runs N] [--sample-after S] [--idle S] [--devices LIST] [--light-on] [--strace FILE] [--second-start] [--short]\n",
                   argv[0]);
      return false;
    }
  }
  return true;
}

// Folders of the run's own, as a first start of a user sees them; the font cache stays warm.
void UsePrivateFolders(const fs::path& root, const std::string& devices) {
  fs::remove_all(root);
  for (const char* sub : {"run", "data", "config"}) fs::create_directories(root / sub);
  fs::permissions(root / "run", fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("LOMAR_PROGRAM_DIR", LOMAR_PROGRAM_DIR_BUILD, 1);
  setenv("LOMAR_SIMULATED_DEVICES", devices.c_str(), 1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  // A sanitizer build's leak report at exit is no part of the measure.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
}

// Host light control on or off, as another program of the user asks for it.
void SetLightControl(bool on) {
  RegisterSharedMessages();
  if (WM_SET_LIGHT_CONTROL_MSG != 0) ::BroadcastMessage(WM_SET_LIGHT_CONTROL_MSG, 1, on ? 1 : 0);
}

void SleepUntil(Clock::time_point t) { std::this_thread::sleep_until(t); }


RunResult RunOnce(const Options& o, int index) {
  RunResult r;
  testsupport::CXvfbServer xvfb(1280, 800);
  if (!xvfb.Ok()) {
    std::fprintf(stderr, "no X server (Xvfb)\n");
    return r;
  }
  UsePrivateFolders(fs::path(LOMAR_BINARY_DIR) / "bench-footprint" / std::to_string(getpid()) / std::to_string(index),
                    o.devices);
  if (o.secondStart) {
    // A first start writes the user's files from the shipped defaults; the measured one finds them.
    CFirstContentWatch first(xvfb.Display());
    testsupport::CChildProcess earlier;
    Clock::time_point shown{};
    if (!first.Ok() || !earlier.Start({LOMAR_PROGRAM_EXE}) ||
        !first.Wait(Clock::now() + std::chrono::seconds(20), 400, 300, shown)) {
      std::fprintf(stderr, "the first start showed no window\n");
      return r;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    earlier.Stop();
  }
  CFirstContentWatch watch(xvfb.Display());
  if (!watch.Ok()) {
    std::fprintf(stderr, "the X server has no damage extension\n");
    return r;
  }
  testsupport::CChildProcess program;
  const Clock::time_point exec = Clock::now();
  if (!program.Start({LOMAR_PROGRAM_EXE})) {
    std::fprintf(stderr, "the program did not start\n");
    return r;
  }
  Clock::time_point content{};
  // The main window, not a small popup, is what the user waits for.
  if (!watch.Wait(exec + std::chrono::seconds(20), 400, 300, content)) {
    std::fprintf(stderr, "no window with content within 20 s\n");
    return r;
  }
  r.firstContentMs = std::chrono::duration<double, std::milli>(content - exec).count();
  // Read right after the content was seen: the main thread has done little more since.
  const ProcessSample shown = SampleProcess(program.Pid());
  const auto ui = shown.threadCpuNs.find(program.Pid());
  if (ui != shown.threadCpuNs.end()) r.firstContentUiCpuMs = static_cast<double>(ui->second) / 1e6;

  SleepUntil(exec + std::chrono::milliseconds(static_cast<long>(o.sampleAfter * 1000)));
  const ProcessSample started = SampleProcess(program.Pid());
  if (!started.ok) {
    std::fprintf(stderr, "the program ended early\n");
    return r;
  }
  r.rssMiB = static_cast<double>(started.rssKiB) / 1024.0;
  r.threads = started.threads;
  r.ourThreads = started.ourThreads;
  r.otherThreads = started.otherThreads;

  SetLightControl(o.lightOn);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  testsupport::CChildProcess tracer;
  if (!o.strace.empty()) {
    tracer.Start({"strace", "-f", "-c", "-o", o.strace + "." + std::to_string(index + 1), "-p",
                  std::to_string(program.Pid())});
  }
  const ProcessSample before = SampleProcess(program.Pid());
  const Clock::time_point from = Clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(o.idle * 1000)));
  const ProcessSample after = SampleProcess(program.Pid());
  tracer.Stop();
  const double span = std::chrono::duration<double>(Clock::now() - from).count();
  if (!before.ok || !after.ok) {
    std::fprintf(stderr, "the program ended while idle\n");
    return r;
  }
  r.idleCpuMs = static_cast<double>(CpuNsBetween(before, after)) / 1e6;
  r.idleCpuPercent = r.idleCpuMs / (span * 1000.0) * 100.0;
  r.wakeupsPerSecond = static_cast<double>(SwitchesBetween(before, after)) / span;
  r.idleOurThreads = after.ourThreads;
  std::vector<std::pair<std::uint64_t, std::string>> byThread;
  for (const auto& [name, n] : SwitchesByName(before, after)) byThread.emplace_back(n, name);
  std::sort(byThread.rbegin(), byThread.rend());
  for (const auto& [n, name] : byThread) {
    char rate[96];
    std::snprintf(rate, sizeof rate, "%s%s %.1f", r.wakeupsByThread.empty() ? "" : ", ", name.c_str(),
                  static_cast<double>(n) / span);
    r.wakeupsByThread += rate;
  }
  program.Stop();
  r.ok = true;
  return r;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string ThreadSummary(const std::vector<std::string>& names) {
  std::map<std::string, int> count;
  for (const auto& n : names) ++count[n];
  std::string out;
  for (const auto& [name, n] : count) out += (out.empty() ? "" : ", ") + name + (n > 1 ? " x" + std::to_string(n) : "");
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  std::printf("footprint of %s with %s, light control %s, %s start; sample at %.1f s, idle %.1f s\n",
              LOMAR_PROGRAM_EXE, o.devices.c_str(), o.lightOn ? "on" : "off", o.secondStart ? "second" : "first",
              o.sampleAfter, o.idle);
  std::printf("%4s %14s %10s %10s %8s %6s %7s %12s %10s %12s\n", "run", "content (ms)", "UI CPU ms", "RSS (MiB)",
              "threads", "ours", "others", "idle CPU ms", "idle CPU%", "wake-ups/s");
  std::vector<double> content, uiCpu, rss, threads, ours, others, cpu, percent, wakeups;
  for (int i = 0; i < o.runs; ++i) {
    const RunResult r = RunOnce(o, i);
    if (!r.ok) return 1;
    std::printf("%4d %14.1f %10.1f %10.1f %8d %6zu %7zu %12.1f %10.3f %12.1f\n", i + 1, r.firstContentMs,
                r.firstContentUiCpuMs, r.rssMiB,
                r.threads, r.ourThreads.size(), r.otherThreads.size(), r.idleCpuMs, r.idleCpuPercent,
                r.wakeupsPerSecond);
    std::printf("     ours: %s\n", ThreadSummary(r.ourThreads).c_str());
    std::printf("     others: %s\n", ThreadSummary(r.otherThreads).c_str());
    std::printf("     wake-ups/s by thread: %s\n", r.wakeupsByThread.c_str());
    std::printf("     ours after the idle stretch: %zu (%s)\n", r.idleOurThreads.size(),
                ThreadSummary(r.idleOurThreads).c_str());
    std::fflush(stdout);
    content.push_back(r.firstContentMs);
    uiCpu.push_back(r.firstContentUiCpuMs);
    rss.push_back(r.rssMiB);
    threads.push_back(r.threads);
    ours.push_back(static_cast<double>(r.ourThreads.size()));
    others.push_back(static_cast<double>(r.otherThreads.size()));
    cpu.push_back(r.idleCpuMs);
    percent.push_back(r.idleCpuPercent);
    wakeups.push_back(r.wakeupsPerSecond);
  }
  std::printf("%4s %14.1f %10.1f %10.1f %8.0f %6.0f %7.0f %12.1f %10.3f %12.1f\n", "med", Median(content),
              Median(uiCpu), Median(rss),
              Median(threads), Median(ours), Median(others), Median(cpu), Median(percent), Median(wakeups));
  std::error_code ec;
  fs::remove_all(fs::path(LOMAR_BINARY_DIR) / "bench-footprint" / std::to_string(getpid()), ec);
  return 0;
}
