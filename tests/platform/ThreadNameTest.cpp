/*
 * Checks that a thread carries the name its starter gave, for a WorkerSlot worker and for a plain
 * thread made by StartThread. The worker test compares two views of the name, what the worker
 * reads about itself and what the list of this process's threads shows, before, during and after
 * the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sync.h"
#include "platform/ThreadName.h"
#include "support/ThreadNames.h"

using platform::ThreadParam;
using platform::WorkerSlot;

namespace {

using testsupport::ThreadNamesOfThisProcess;

bool HasThread(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

TEST(ThreadNameTest, AWorkerCarriesTheNameItsStarterGaveWhileItRuns) {
  struct Case {
    std::string given;
    std::string seen;  // the kernel keeps 15 bytes
  };
  const Case cases[] = {
      {"lomar-scan", "lomar-scan"},
      {"lomar-lightsync", "lomar-lightsync"},
      {"lomar-much-too-long-name", "lomar-much-too-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // If a thread with this name were already listed, the wait below would end at once and prove
    // nothing.
    ASSERT_FALSE(HasThread(ThreadNamesOfThisProcess(), c.seen));
    WorkerSlot slot;
    std::string inside;
    ASSERT_TRUE(slot.Start(c.given, [&inside](ThreadParam* p) -> unsigned {
      inside = platform::CurrentThreadName();
      // Keeps the worker alive, and so in the list, until it is told to stop.
      platform::WaitForSingleObject(*p->stopEvent, INFINITE);
      return 0;
    }));
    // The worker names itself before its procedure runs; wait until it is up.
    for (int i = 0; i < 500 && !HasThread(ThreadNamesOfThisProcess(), c.seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(HasThread(ThreadNamesOfThisProcess(), c.seen));
    ASSERT_TRUE(slot.Stop(5000));
    // Read after Stop has succeeded, when the worker no longer writes the string.
    EXPECT_EQ(inside, c.seen);
    EXPECT_FALSE(HasThread(ThreadNamesOfThisProcess(), c.seen));  // gone once it ended
  }
}

TEST(ThreadNameTest, APlainThreadIsNamedBeforeItsBodyRuns) {
  std::string inside;
  std::thread t = platform::StartThread("lomar-frames", [&inside] { inside = platform::CurrentThreadName(); });
  t.join();
  EXPECT_EQ(inside, "lomar-frames");
}

}  // namespace
