#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "KeyboardTestPage.h"

namespace {

// The light thread steps while a sync reader delivers key events and the UI thread hands over
// audio frames and changes the mode: every piece of effect state they share is taken under the
// page's locks, so the passes see whole values and the page stays consistent.
TEST(KeyboardLightThreads, StepsKeyEventsAudioFramesAndModeChangesShareTheState) {
  CTestKeyboard page;
  for (int key = 0; key < kLitKeyCount; ++key) page.MapSlot(key, key);
  page.SetAudio(2);
  page.SetLight(8, 1);
  std::atomic<bool> stop{false};
  std::atomic<int> passes{0};
  std::thread light([&] {
    const std::uint8_t modes[] = {8, 25, 7, 29, 14};
    int i = 0;
    while (!stop) {
      page.RunModeStep(modes[i++ % 5]);
      ++passes;
    }
  });
  std::thread sync([&] {
    int key = 0;
    while (!stop) {
      page.OnKeyEvent(key, 1);
      page.OnKeyEvent(key, 2);
      key = (key + 13) % kLitKeyCount;
    }
  });
  std::array<std::int32_t, 25> levels{};
  levels.fill(2000);
  std::uint8_t previous = 8;
  for (int round = 0; round < 300; ++round) {
    const std::uint8_t mode = static_cast<std::uint8_t>(round % 3 == 0 ? 29 : (round % 3 == 1 ? 25 : 8));
    page.SetLight(mode, round % 2);
    page.StartLightMode(mode, previous);
    previous = mode;
    page.OnAudioLevels(levels.data(), 25);
    std::this_thread::yield();
  }
  while (passes < 200) std::this_thread::yield();
  stop = true;
  light.join();
  sync.join();
  EXPECT_GE(passes.load(), 200);
  for (int led = 0; led < kKeyboardLedCount; ++led) EXPECT_LE(page.KeyState(led), 2) << led;
  EXPECT_LT(page.BeatSum(), 71);
}

}  // namespace
