// Checks every device kind's light thread goes through: with the light control off it ends once
// the wake's linger has passed, a wake (the light control on) starts it again and it renders,
// a stop leaves no thread whether it ran or had ended, and wakes from many threads at once start
// one thread. Threads are seen by name in /proc/self/task, beside the worker slot's Running().
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/MorvantaUSBDevice.h"
#include "support/ThreadNames.h"

namespace lighttest {

using testsupport::ThreadsNamed;

template <typename Pred>
bool WaitUntil(Pred pred, int ms = 3000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return pred();
}

// One kind's page as the checks drive it. The page has its command channel open on its
// simulated device and a light mode that changes the colours on every step.
struct LightThreadSubject {
  std::string threadName;
  CMorvantaUSBDevice* page = nullptr;
  std::function<void()> start;           // the kind's start of its light thread
  std::function<void()> stop;            // the kind's stop of it
  std::function<bool()> running;         // its worker slot's Running()
  std::function<void()> deliver;         // what the entry's poll does with the colours (may be empty)
  std::function<std::vector<std::uint32_t>()> output;  // what reached the device or the page
};

inline std::vector<std::uint32_t> Colours(const CMorvantaUSBDevice& page) {
  std::vector<std::uint32_t> words;
  for (int i = 0; i < page.LedColourCount(); ++i) words.push_back(page.LoadLedColour(i));
  return words;
}

inline bool Parked(const LightThreadSubject& s) {
  return s.page->IsLightThreadIdle() && !s.running() && ThreadsNamed(s.threadName) == 0;
}

inline std::vector<std::uint32_t> Delivered(const LightThreadSubject& s) {
  if (s.deliver) s.deliver();
  return s.output ? s.output() : Colours(*s.page);
}

// Light control off: once the linger has passed no thread of the page runs and the colours stay;
// on: the thread runs again, its colours move and reach where they did; off again: it ends again.
inline void ExpectParksAndWakes(const LightThreadSubject& s) {
  const auto linger = std::chrono::milliseconds(CMorvantaUSBDevice::kLightWakeLingerMs);
  s.page->SetLightControl(true);
  s.start();
  ASSERT_TRUE(s.running());
  ASSERT_TRUE(WaitUntil([&] { return ThreadsNamed(s.threadName) == 1; }));
  const std::vector<std::uint32_t> first = Colours(*s.page);
  EXPECT_TRUE(WaitUntil([&] { return Colours(*s.page) != first; })) << "with the light control on it renders";
  std::this_thread::sleep_for(linger * 2);
  EXPECT_TRUE(s.running()) << "the light control on keeps it running";

  s.page->SetLightControl(false);
  ASSERT_TRUE(WaitUntil([&] { return Parked(s); })) << "light control off: the thread ends after the linger";
  const std::vector<std::uint32_t> parked = Colours(*s.page);
  std::this_thread::sleep_for(linger + std::chrono::milliseconds(50));
  EXPECT_TRUE(Parked(s));
  EXPECT_EQ(Colours(*s.page), parked) << "nothing renders while parked";

  s.page->SetLightControl(true);
  EXPECT_TRUE(s.running()) << "the wake starts it at once";
  EXPECT_FALSE(s.page->IsLightThreadIdle());
  EXPECT_TRUE(WaitUntil([&] { return ThreadsNamed(s.threadName) == 1; }));
  const std::vector<std::uint32_t> before = Delivered(s);
  EXPECT_TRUE(WaitUntil([&] { return Delivered(s) != before; })) << "woken, its colours move on and are delivered";
  std::this_thread::sleep_for(linger * 2);
  EXPECT_TRUE(s.running()) << "it does not park while its colours are used";
  EXPECT_EQ(ThreadsNamed(s.threadName), 1);

  s.page->SetLightControl(false);
  EXPECT_TRUE(WaitUntil([&] { return Parked(s); })) << "and it ends again once they are not";
  s.stop();
  EXPECT_EQ(ThreadsNamed(s.threadName), 0);
}

// A stop while the thread runs and a stop while it is parked both leave no thread, and no wake
// after the stop starts one.
inline void ExpectStopsLeaveNoThread(const LightThreadSubject& s) {
  struct Case {
    const char* what;
    bool lightControl;
  };
  for (const Case c : {Case{"running", true}, Case{"parked", false}}) {
    SCOPED_TRACE(c.what);
    s.page->SetLightControl(c.lightControl);
    s.start();
    if (c.lightControl) {
      ASSERT_TRUE(WaitUntil([&] { return ThreadsNamed(s.threadName) == 1; }));
    } else {
      ASSERT_TRUE(WaitUntil([&] { return Parked(s); }));
    }
    const auto began = std::chrono::steady_clock::now();
    s.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
    EXPECT_FALSE(s.running());
    EXPECT_EQ(ThreadsNamed(s.threadName), 0);
    s.page->SetLightControl(true);
    s.page->WakeLightThread();
    EXPECT_FALSE(s.running()) << "no wake starts a stopped page's thread";
    EXPECT_EQ(ThreadsNamed(s.threadName), 0);
  }
}

// Wakes from several threads at once, some while the thread parks, start one thread; a stop
// that runs into them leaves none.
inline void ExpectConcurrentWakesStartOneThread(const LightThreadSubject& s) {
  constexpr int kWakers = 6;
  constexpr int kRounds = 3;
  s.page->SetLightControl(false);
  s.start();
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(WaitUntil([&] { return Parked(s); })) << "round " << round;
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    std::atomic<int> most{0};
    std::thread watcher([&] {
      while (!done) {
        const int now = ThreadsNamed(s.threadName);
        if (now > most) most = now;
      }
    });
    std::vector<std::thread> wakers;
    for (int n = 0; n < kWakers; ++n) {
      wakers.emplace_back([&, n] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 40; ++i) {
          if (n % 2 == 0) {
            s.page->WakeLightThread();
          } else {
            s.page->SetLightSynced(false);  // the lighting-sync worker's way in
          }
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
      });
    }
    go = true;
    for (std::thread& t : wakers) t.join();
    EXPECT_TRUE(s.running()) << "round " << round;
    EXPECT_EQ(ThreadsNamed(s.threadName), 1) << "round " << round;
    done = true;
    watcher.join();
    EXPECT_LE(most.load(), 1) << "round " << round << ": never two light threads of one page";
  }
  // A stop racing a storm of wakes.
  std::atomic<bool> stopWaking{false};
  std::vector<std::thread> wakers;
  for (int n = 0; n < kWakers; ++n) {
    wakers.emplace_back([&] {
      while (!stopWaking) s.page->WakeLightThread();
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  s.stop();
  stopWaking = true;
  for (std::thread& t : wakers) t.join();
  EXPECT_FALSE(s.running());
  EXPECT_EQ(ThreadsNamed(s.threadName), 0);
}

}  // namespace lighttest
