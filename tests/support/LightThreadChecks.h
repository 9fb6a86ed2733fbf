// Checks every device kind's light passes go through: with the light control off they park once
// the wake's linger has passed (no pass runs and the device thread does not wake for them), a wake
// (the light control on) makes them run again and render, a stop leaves nothing running whether
// they ran or had parked, and wakes from many threads at once never start a second device thread.
// The device thread is seen by name in /proc/self/task.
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
#include "device/SyncHub.h"
#include "support/ThreadNames.h"

namespace lighttest {

using testsupport::ThreadsNamed;

// The thread the light passes and the sync readers run on.
constexpr char kDeviceThread[] = "lomar-device";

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
  CMorvantaUSBDevice* page = nullptr;
  std::function<void()> start;           // the kind's start of its light passes
  std::function<void()> stop;            // the kind's stop of them
  std::function<void()> deliver;         // what the entry's poll does with the colours (may be empty)
  std::function<std::vector<std::uint32_t>()> output;  // what reached the device or the page
};

inline std::vector<std::uint32_t> Colours(const CMorvantaUSBDevice& page) {
  std::vector<std::uint32_t> words;
  for (int i = 0; i < page.LedColourCount(); ++i) words.push_back(page.LoadLedColour(i));
  return words;
}

// The device thread does not wake over a short stretch.
inline bool HubQuiet() {
  const std::uint64_t rounds = CSyncHub::Shared().Rounds();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  return CSyncHub::Shared().Rounds() == rounds;
}

// No pass of the page runs, and the device thread does not wake, over a short stretch.
inline bool Quiet(const LightThreadSubject& s) {
  const std::uint64_t passes = s.page->LightPassCount();
  const std::uint64_t rounds = CSyncHub::Shared().Rounds();
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  return s.page->LightPassCount() == passes && CSyncHub::Shared().Rounds() == rounds;
}

inline bool Parked(const LightThreadSubject& s) {
  return s.page->IsLightThreadIdle() && !s.page->IsLightThreadRunning() && Quiet(s);
}

// Running: passes follow one another on the device thread.
inline bool Rendering(const LightThreadSubject& s) {
  const std::uint64_t passes = s.page->LightPassCount();
  // (A thread started a moment ago may not carry its name yet: the passes come first.)
  return s.page->IsLightThreadRunning() && WaitUntil([&] { return s.page->LightPassCount() > passes + 2; }, 1000) &&
         ThreadsNamed(kDeviceThread) == 1;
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
  ASSERT_TRUE(s.page->IsLightThreadRunning());
  ASSERT_TRUE(Rendering(s));
  const std::vector<std::uint32_t> first = Colours(*s.page);
  EXPECT_TRUE(WaitUntil([&] { return Colours(*s.page) != first; })) << "with the light control on it renders";
  std::this_thread::sleep_for(linger * 2);
  EXPECT_TRUE(s.page->IsLightThreadRunning()) << "the light control on keeps it running";

  s.page->SetLightControl(false);
  ASSERT_TRUE(WaitUntil([&] { return Parked(s); })) << "light control off: the passes park after the linger";
  const std::vector<std::uint32_t> parked = Colours(*s.page);
  std::this_thread::sleep_for(linger + std::chrono::milliseconds(50));
  EXPECT_TRUE(Parked(s));
  EXPECT_EQ(Colours(*s.page), parked) << "nothing renders while parked";

  s.page->SetLightControl(true);
  EXPECT_TRUE(s.page->IsLightThreadRunning()) << "the wake starts them at once";
  EXPECT_FALSE(s.page->IsLightThreadIdle());
  EXPECT_TRUE(Rendering(s));
  const std::vector<std::uint32_t> before = Delivered(s);
  EXPECT_TRUE(WaitUntil([&] { return Delivered(s) != before; })) << "woken, its colours move on and are delivered";
  std::this_thread::sleep_for(linger * 2);
  EXPECT_TRUE(s.page->IsLightThreadRunning()) << "they do not park while their colours are used";
  EXPECT_TRUE(Rendering(s));

  s.page->SetLightControl(false);
  EXPECT_TRUE(WaitUntil([&] { return Parked(s); })) << "and they park again once they are not";
  s.stop();
  EXPECT_FALSE(s.page->IsLightThreadRunning());
  EXPECT_FALSE(s.page->IsLightThreadIdle());
}

// A stop while the passes run and a stop while they are parked both leave nothing that runs, and
// no wake after the stop starts them.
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
      ASSERT_TRUE(Rendering(s));
    } else {
      ASSERT_TRUE(WaitUntil([&] { return Parked(s); }));
    }
    const auto began = std::chrono::steady_clock::now();
    s.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
    EXPECT_FALSE(s.page->IsLightThreadRunning());
    EXPECT_FALSE(s.page->IsLightThreadIdle());
    EXPECT_EQ(s.page->LightPassCount(), 0u) << "the stopped passes are forgotten";
    s.page->SetLightControl(true);
    s.page->WakeLightThread();
    EXPECT_FALSE(s.page->IsLightThreadRunning()) << "no wake starts a stopped page's passes";
    EXPECT_TRUE(Quiet(s));
  }
}

// Wakes from several threads at once, some while the passes park, make them run, on one device
// thread; a stop that runs into them leaves nothing running.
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
        const int now = ThreadsNamed(kDeviceThread);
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
    EXPECT_TRUE(s.page->IsLightThreadRunning()) << "round " << round;
    EXPECT_TRUE(Rendering(s)) << "round " << round;
    done = true;
    watcher.join();
    EXPECT_LE(most.load(), 1) << "round " << round << ": never two device threads";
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
  EXPECT_FALSE(s.page->IsLightThreadRunning());
  EXPECT_TRUE(Quiet(s));
}

}  // namespace lighttest
