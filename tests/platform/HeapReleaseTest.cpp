#include "platform/HeapRelease.h"

#include <gtest/gtest.h>


namespace {

using platform::CHeapRelease;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// A heap whose free space the test sets, and a count of the releases asked of it.
struct FakeHeap {
  std::size_t free = 0;
  int released = 0;
  CHeapRelease Make() {
    return CHeapRelease([this] { return free; }, [this] { ++released; });
  }
};

TEST(HeapReleaseTest, ALoopThatDidNothingIsNeverWokenAndNothingIsReleased) {
  FakeHeap heap;
  heap.free = 50 * kMiB;
  CHeapRelease release = heap.Make();
  for (std::uint64_t now = 0; now < 10000; now += 700) EXPECT_EQ(INFINITE, release.BeforeSleep(INFINITE, false, now));
  EXPECT_EQ(0, heap.released);
}

TEST(HeapReleaseTest, WorkDoneLooksAtOnceOrWakesTheLoopWhenTheLookIsDue) {
  FakeHeap heap;
  heap.free = 3 * kMiB;
  CHeapRelease release = heap.Make();
  // The first look is due at once: three megabytes came free since the start.
  EXPECT_EQ(INFINITE, release.BeforeSleep(INFINITE, true, 5000));
  EXPECT_EQ(1, heap.released);
  // More work 200 ms later: the next look is owed in 800 ms, so the sleep is cut to that.
  EXPECT_EQ(800u, release.BeforeSleep(INFINITE, true, 5200));
  // A shorter wait of the loop's own stays as it is.
  EXPECT_EQ(100u, release.BeforeSleep(100, false, 5300));
  // Woken when due, nothing more came free: no release, and the loop sleeps as long as it likes.
  EXPECT_EQ(INFINITE, release.BeforeSleep(INFINITE, false, 6000));
  EXPECT_EQ(1, heap.released);
  EXPECT_EQ(INFINITE, release.BeforeSleep(INFINITE, false, 6500));
}

TEST(HeapReleaseTest, ReleasesOnlyWhenAMegabyteOrMoreCameFreeSinceTheLeastFreeSpace) {
  struct Case {
    std::size_t freeAfterLast;  // free space at the look after the first release
    std::size_t lowInBetween;   // the least it fell to at a look in between (reused memory)
    int releases;               // releases in all, the first one included
  };
  const Case cases[] = {
      {8 * kMiB + kMiB / 2, 8 * kMiB, 1},   // half a megabyte more: kept
      {9 * kMiB, 8 * kMiB, 2},              // a megabyte more: released
      {8 * kMiB + kMiB / 2, 7 * kMiB, 2},   // memory reused, then a megabyte and a half freed
      {5 * kMiB + kMiB / 2, 5 * kMiB, 1},   // less free than at the release, then a little more
  };
  for (const Case& c : cases) {
    FakeHeap heap;
    heap.free = 8 * kMiB;
    CHeapRelease release = heap.Make();
    release.BeforeSleep(INFINITE, true, 1000);
    heap.free = c.lowInBetween;
    release.BeforeSleep(INFINITE, true, 2000);
    heap.free = c.freeAfterLast;
    release.BeforeSleep(INFINITE, true, 3000);
    EXPECT_EQ(c.releases, heap.released) << "free after the last look " << c.freeAfterLast / 1024 << " KiB, low "
                                         << c.lowInBetween / 1024 << " KiB";
  }
}

}  // namespace
