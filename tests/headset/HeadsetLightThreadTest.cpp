// The headset's light thread and sync reader. Passes are driven by hand for the mode timing, the
// wave, the trails, the sequence and the per-LED passes (the blink timed on the injected clock);
// the real threads run against a simulated headset: its light reports carry what the thread
// rendered, its sync events reach the reader, and both threads stop within their bound.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "../hid/SimFixture.h"
#include "../support/LightThreadChecks.h"
#include "device/LightTables.h"
#include "headset/MorvantaHS6533Device.h"
#include "panels/DeviceKind.h"
#include "platform/Tick.h"
#include "sim/SimKinds.h"

namespace {

constexpr int kLeds = 13;
// Written to the LEDs before a pass, so that a rendered colour can be told from one that was
// merely left alone.
constexpr std::uint32_t kMarker = 0x11223344;

// The parameters are ordered by how often tests change them, not as in the record: direction comes
// last here but is byte 3, before the colourful flag. Byte 1 is the brightness level; 4 is
// rendered as brightness 255.
LightInfoRecord Light(std::uint8_t mode, std::uint8_t speed, std::uint8_t colourful = 0, std::uint8_t r = 10,
                      std::uint8_t g = 20, std::uint8_t b = 30, std::uint8_t direction = 1) {
  LightInfoRecord info;
  info.bytes = {mode, 4, speed, direction, colourful, r, g, b, 0, 0, 0, 0, 0, 0};
  return info;
}

LedEffectRecord Entry(std::uint8_t mode, std::int32_t holdMs, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  LedEffectRecord e;
  e.head = {mode, 4, 4, 0, 0, r, g, b, 0, 0, 0, 0, 0, 0};
  e.time = holdMs;
  return e;
}

// Polls every 5 ms up to the limit and asks once more afterwards. The last question matters on a
// busy machine, where the condition may come true during the final sleep.
template <typename Pred>
bool WaitFor(Pred pred, int ms = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return pred();
}

// No channel is opened and no thread started, so a pass happens just when a test calls for it. The
// clock is declared before the page and therefore exists for the page's whole life.
class HeadsetLightPassTest : public ::testing::Test {
 protected:
  // Both calls are needed for a pass: the record supplies colours and flags, the light state the
  // mode and speed that LightPass() goes by. Tests that call a step function directly get by with
  // the record.
  void Use(const LightInfoRecord& info) {
    m_page.StoreLightInfo(info);
    m_page.SetLightState(info.Mode(), info.Speed());
  }
  void Mark() {
    for (int i = 0; i < kLeds; ++i) m_page.SetLedColour(static_cast<std::uint32_t>(i), kMarker);
  }
  bool AllLeds(std::uint32_t word) {
    for (int i = 0; i < kLeds; ++i) {
      if (m_page.GetLedColour(static_cast<std::uint32_t>(i)) != word) return false;
    }
    return true;
  }
  platform::ManualClock m_clock;
  CMorvantaHS6533Device m_page;
};

TEST_F(HeadsetLightPassTest, AModeStepsOnceItsPassesAreCountedAtItsSpeed) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t speed;
    int passes;
  };
  // The passes for a step are 8, 6, 4, 2 and 1 for speeds 0 to 4, and a speed beyond the table,
  // such as 9, steps on every pass. Mode 5 and modes from 9 are missing because they play the
  // sequence instead.
  const Case cases[] = {{3, 0, 8}, {3, 1, 6}, {3, 2, 4}, {3, 3, 2}, {3, 4, 1}, {0, 0, 8},
                        {2, 1, 6}, {6, 2, 4}, {7, 3, 2}, {8, 0, 8}, {3, 9, 1}};
  for (const Case& c : cases) {
    Use(Light(c.mode, c.speed));
    // The count of the case before ended with its step: each case starts from zero.
    for (int i = 1; i < c.passes; ++i) {
      EXPECT_EQ(m_page.LightPass(), HeadsetLightPass::kIdle) << "mode " << int(c.mode) << " pass " << i;
    }
    EXPECT_EQ(m_page.LightPass(), HeadsetLightPass::kStep) << "mode " << int(c.mode) << " speed " << int(c.speed);
  }
}

TEST_F(HeadsetLightPassTest, EachModeRunsItsOwnStep) {
  Use(Light(3, 4, 0, 40, 50, 60));
  // The marker on all LEDs makes sure that the static colour was really written to each of them.
  Mark();
  m_page.LightPass();
  EXPECT_TRUE(AllLeds(MakeLedWord(40, 50, 60, 255))) << "mode 3 is the static colour";
  Use(Light(8, 4));
  m_page.LightPass();
  EXPECT_TRUE(AllLeds(0)) << "mode 8 turns the LEDs off";
  // The step before left all LEDs dark, so light can come only from this mode.
  Use(Light(1, 4, 0, 40, 50, 60));
  m_page.LightPass();
  EXPECT_FALSE(AllLeds(0)) << "mode 1 cycles the colours";
}

TEST_F(HeadsetLightPassTest, ModeFiveAndModesFromNinePlayTheSequenceOnEveryPass) {
  for (std::uint8_t mode : {5, 9, 12}) {
    // Speed 0 would make a stepping mode wait for eight passes. The sequence ignores that and
    // plays from the first pass on.
    Use(Light(mode, 0));
    m_page.SetLightSequence({Entry(1, 1000, 9, 8, 7)});
    EXPECT_EQ(m_page.LightPass(), HeadsetLightPass::kSequence) << "mode " << int(mode);
    EXPECT_EQ(m_page.LightPass(), HeadsetLightPass::kSequence) << "mode " << int(mode);
    EXPECT_TRUE(AllLeds(MakeLedWord(9, 8, 7, 255))) << "mode " << int(mode);
  }
  // The last mode of the loop, 12, is still set, so this pass plays the emptied sequence over the
  // marked LEDs.
  m_page.SetLightSequence({});
  Mark();
  m_page.LightPass();
  EXPECT_TRUE(AllLeds(0)) << "an empty sequence turns every LED off";
}

TEST_F(HeadsetLightPassTest, TheColourfulWaveSpreadsTheWheelSixteenEntriesPerLed) {
  struct Case {
    std::uint8_t direction;
    int firstPosition;
  };
  for (const Case c : {Case{1, 1}, Case{0, kColourWheelCycle - 1}}) {
    // A new page for each direction, because the wave keeps its position from step to step and the
    // second case would otherwise start where the first ended.
    CMorvantaHS6533Device page;
    page.StoreLightInfo(Light(0, 4, 1, 0, 0, 0, c.direction));
    for (int step = 0; step < 2; ++step) {
      page.WaveStep();
      // The position is moved before it is drawn: forwards the first step shows entry 1, backwards
      // it wraps from 0 to the last entry of the cycle.
      const int at = c.direction != 0 ? c.firstPosition + step : c.firstPosition - step;
      for (int i = 0; i < kLeds; ++i) {
        // LED 2 in the first forward step takes entry 1 + 16 * 2 = 33, wrapped at the end of the
        // cycle.
        const RgbColour w = ColourWheel[static_cast<size_t>((at + 16 * i) % kColourWheelCycle)];
        EXPECT_EQ(page.GetLedColour(static_cast<std::uint32_t>(i)), MakeLedWord(w.red, w.green, w.blue, 255))
            << "direction " << int(c.direction) << " step " << step << " LED " << i;
      }
    }
  }
}

TEST_F(HeadsetLightPassTest, TheOneColourWaveMovesThreeCurveEntriesAStepAndTenPerLed) {
  LightInfoRecord info = Light(0, 4, 0, 200, 100, 50);
  info.bytes[1] = 2;  // a middle brightness level
  m_page.StoreLightInfo(info);
  const std::uint8_t level = BrightnessOfLevel(2);
  for (int step = 1; step <= 3; ++step) {
    m_page.WaveStep();
    for (int i = 0; i < kLeds; ++i) {
      // In step 2, LED 3 is at 3 * 2 + 10 * 3 = 36, wrapped at the period. The colour stays the
      // same along the wave; the curve changes the brightness alone.
      const int at = (3 * step + 10 * i) % kWavePeriod;
      const auto brightness = static_cast<std::uint8_t>(level * WaveCurve[static_cast<size_t>(at)] >> 8);
      EXPECT_EQ(m_page.GetLedColour(static_cast<std::uint32_t>(i)), MakeLedWord(200, 100, 50, brightness))
          << "step " << step << " LED " << i;
    }
  }
}

TEST_F(HeadsetLightPassTest, TheMirrorTrailLightsBothEndsAlike) {
  m_page.StoreLightInfo(Light(7, 4, 0, 90, 80, 70));
  m_page.SetRingEntry(0, 1);
  m_page.SetRingEntry(3, 1);
  // Two calls, because the trail does not move on with each of them: the second is the one that
  // marks the ring.
  for (int call = 0; call < 2; ++call) m_page.MirrorTrailStep();
  bool lit = false;
  // LED i is paired with 12 - i. LED 6 is the middle one and its own partner, so it needs no
  // comparison.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m_page.GetLedColour(static_cast<std::uint32_t>(i)), m_page.GetLedColour(static_cast<std::uint32_t>(12 - i)))
        << "pair " << i;
    lit = lit || m_page.GetLedColour(static_cast<std::uint32_t>(i)) != 0;
  }
  // Without this the comparison above would also hold for a strip that stayed dark.
  EXPECT_TRUE(lit) << "the marked ring positions light their pairs";
}

TEST_F(HeadsetLightPassTest, TheTrailMarksEveryLedOfTheListWhoseRingEntryIsSet) {
  m_page.StoreLightInfo(Light(6, 4, 0, 90, 80, 70));
  m_page.SetRingEntry(11, 1);
  m_page.SetRingEntry(20, 1);  // beyond the 13 LEDs: marks nothing
  m_page.MarkLitKeys();
  EXPECT_EQ(m_page.KeyBrightness(11), 255);
  EXPECT_EQ(m_page.KeyBrightness(20), 0);
  for (int call = 0; call < 2; ++call) m_page.TrailStep();
  // The second call marked the ring and moved it on by one; the LEDs show the fading levels.
  EXPECT_GT(m_page.KeyBrightness(11), 0);
  EXPECT_NE(m_page.GetLedColour(11), 0u);
  // The top byte of the word is the brightness: the record's level scaled by the key's fading
  // level.
  EXPECT_EQ(m_page.GetLedColour(11) >> 24, static_cast<std::uint32_t>(BrightnessOfLevel(4) * m_page.KeyBrightness(11) >> 8));
}

TEST_F(HeadsetLightPassTest, PerLedEffectsAreRenderedAfterEveryPass) {
  // Static mode at speed 4 steps on every pass and colours all LEDs first; the records are then
  // drawn over it. LED 6, whose record has mode 9, keeps the static colour.
  Use(Light(3, 4, 0, 4, 5, 6));
  std::vector<LightInfoRecord> records(kLeds);
  records[2].bytes = {1, 4, 0, 0, 0, 90, 80, 70, 0, 0, 1, 0, 0, 0};  // static
  records[3].bytes = {4, 4, 0, 0, 0, 90, 80, 70, 0, 0, 1, 0, 0, 0};  // off
  records[4].bytes = {2, 4, 0, 0, 0, 90, 80, 70, 0, 0, 1, 0, 0, 0};  // blink
  for (size_t i = 5; i < records.size(); ++i) records[i].bytes[0] = 9;  // no per-LED effect
  m_page.SetLedRecords(records);
  EXPECT_EQ(m_page.LightPass(), HeadsetLightPass::kStep);
  EXPECT_EQ(m_page.GetLedColour(2), MakeLedWord(90, 80, 70, 255));
  EXPECT_EQ(m_page.GetLedColour(3), 0u);
  // The blink begins with its dark half, so the lit LED after the clock has moved shows that it
  // toggled.
  EXPECT_EQ(m_page.GetLedColour(4), 0u);
  EXPECT_EQ(m_page.GetLedColour(6), MakeLedWord(4, 5, 6, 255));
  // The blink toggles once its period has passed on the clock, even while the mode's step is
  // not due.
  Use(Light(3, 0, 0, 4, 5, 6));
  m_clock.Advance(1700);
  EXPECT_EQ(m_page.LightPass(), HeadsetLightPass::kIdle);
  EXPECT_NE(m_page.GetLedColour(4), 0u);
}

// --- The real threads against a simulated headset -------------------------------------------------

class HeadsetThreadsTest : public hidtest::CSimFixture {
 protected:
  // The command channel is left closed here, since some tests need a thread that runs without one.
  // Those that want it open call OpenCommand().
  void SetUp() override {
    m_simBus.Plug(m_headset);
    m_path = FindPath(0x0C76, 0x1630, 0x0C, 0x01);
    ASSERT_FALSE(m_path.empty());
  }
  // The threads are ended before the channel they work on is closed. Both stops also run after
  // tests that started nothing, so they have to cope with that.
  void TearDown() override {
    m_page.StopLightThread();
    m_page.CloseSyncInterface(kDeviceKindHeadset);
    m_page.CommandTransport().Close();
  }
  bool OpenCommand() { return m_page.CommandTransport().Open(m_path.c_str(), CommandLink::Cable); }
  // StopLightThread() returns once the thread has ended, so the time it takes is the longest that
  // a closing page would be held up.
  static long MsToStop(CMorvantaHS6533Device& page) {
    const auto began = std::chrono::steady_clock::now();
    page.StopLightThread();
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count());
  }

  std::shared_ptr<sim::CSimHeadset> m_headset = std::make_shared<sim::CSimHeadset>();
  CMorvantaHS6533Device m_page{&m_hid};
  std::wstring m_path;
};

TEST_F(HeadsetThreadsTest, TheThreadsRenderingReachesTheHeadsetAsLightReports) {
  ASSERT_TRUE(OpenCommand());
  m_page.SetLightControl(true);
  m_page.StoreLightInfo(Light(3, 4, 0, 70, 80, 90));
  m_page.SetLightState(3, 4);
  m_page.StartLightThread();
  ASSERT_TRUE(m_page.IsLightThreadRunning());
  // Waiting for the rendered word, and not for a fixed time, keeps the send below from going out
  // with colours the thread has not written yet.
  ASSERT_TRUE(WaitFor([&] { return m_page.GetLedColour(12) == MakeLedWord(70, 80, 90, 255); }));
  // The entry's poll timer sends the colours on the UI thread.
  m_page.SendLiveColours();
  const auto reports = m_headset->OtherReports();
  ASSERT_EQ(reports.size(), 12u);
  // At brightness 255 the colours 70, 80 and 90 are sent as 69, 79 and 89. Index r / 4 picks the
  // channel, as four reports in a row belong to each.
  const std::uint8_t sent[3] = {(70 * 255) >> 8, (80 * 255) >> 8, (90 * 255) >> 8};
  for (size_t r = 0; r < reports.size(); ++r) {
    const int leds = r % 2 == 0 ? 7 : 6;
    for (int i = 0; i < leds; ++i) EXPECT_EQ(reports[r].bytes[4 + static_cast<size_t>(i)], sent[r / 4]) << r << " " << i;
  }
  EXPECT_EQ(m_headset->PacketCount(), 0u) << "the thread sends no command";
}

TEST_F(HeadsetThreadsTest, TheThreadLeavesTheColoursAloneWhileTheLightingIsSynchronised) {
  ASSERT_TRUE(OpenCommand());
  m_page.StoreLightInfo(Light(3, 4, 0, 70, 80, 90));
  m_page.SetLightState(3, 4);
  m_page.StartLightThread();
  ASSERT_TRUE(WaitFor([&] { return m_page.GetLedColour(0) != 0; }));
  m_page.SetLightSynced(true);
  // Gives a pass that had already begun time to finish. It could otherwise write LED 0 again after
  // the next line cleared it.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  m_page.SetLedColour(0, 0);
  // Long enough for many passes of a rendering thread, so an LED that is still dark shows that the
  // thread holds back.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(m_page.GetLedColour(0), 0u);
  m_page.SetLightSynced(false);
  EXPECT_TRUE(WaitFor([&] { return m_page.GetLedColour(0) != 0; })) << "it renders again";
}

TEST_F(HeadsetThreadsTest, ASecondStartReplacesTheFirstThreadAndAnIdleThreadStopsInTime) {
  // Closed channel: the thread idles in its 100 ms pauses.
  m_page.StartLightThread();
  m_page.StartLightThread();
  ASSERT_TRUE(m_page.IsLightThreadRunning());
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // The bound lies well above one 100 ms pause, which a stop may have to wait out, and still fails
  // if the thread does not notice the request.
  EXPECT_LT(MsToStop(m_page), 500) << "idle on a closed channel";
  EXPECT_FALSE(m_page.IsLightThreadRunning());
  // The restarted thread renders once the channel opens.
  m_page.StoreLightInfo(Light(3, 4, 0, 1, 2, 3));
  m_page.SetLightState(3, 4);
  m_page.StartLightThread();
  // The channel opens after the start, so the running thread has to notice it by itself.
  ASSERT_TRUE(OpenCommand());
  EXPECT_TRUE(WaitFor([&] { return m_page.GetLedColour(5) == MakeLedWord(1, 2, 3, 255); }));
  m_page.SetLightSynced(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_LT(MsToStop(m_page), 500) << "idle while synchronised";
}

TEST_F(HeadsetThreadsTest, TheDestructorStopsARunningThread) {
  auto page = std::make_unique<CMorvantaHS6533Device>(&m_hid);
  ASSERT_TRUE(page->CommandTransport().Open(m_path.c_str(), CommandLink::Cable));
  page->StoreLightInfo(Light(0, 4, 1));
  page->SetLightState(0, 4);
  page->StartLightThread();
  // The destructor must meet a thread that is truly at work; without the wait it might be
  // destroyed before the first pass.
  ASSERT_TRUE(WaitFor([&] { return page->GetLedColour(0) != 0; }));
  const auto began = std::chrono::steady_clock::now();
  page.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
}

// Supplies the shared light thread checks with this page: how to start and stop the thread, how to
// send a frame and how to read what arrived.
class HeadsetLightParkingTest : public HeadsetThreadsTest {
 protected:
  // The headset's colour cycle on its open channel; what reaches it are the light reports the
  // entry's poll sends.
  lighttest::LightThreadSubject Subject() {
    // Expected rather than asserted, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(OpenCommand());
    // Mode 1 cycles its colours, so the output keeps changing for as long as the thread runs, and
    // a halted thread can be recognised by it.
    m_page.StoreLightInfo(Light(1, 4, 0, 70, 80, 90));
    m_page.SetLightState(1, 4);
    lighttest::LightThreadSubject s;
    s.page = &m_page;
    // The functions hold a pointer to this fixture, so the subject must not be used after the test
    // has ended.
    s.start = [this] { m_page.StartLightThread(); };
    s.stop = [this] { m_page.StopLightThread(); };
    s.deliver = [this] {
      // The log is emptied before sending, so that output() gives the reports of the latest
      // delivery and not a growing history.
      m_headset->ClearLog();
      m_page.SendLiveColours();
    };
    s.output = [this] {
      std::vector<std::uint32_t> bytes;
      for (const auto& report : m_headset->OtherReports()) bytes.insert(bytes.end(), report.bytes.begin(), report.bytes.end());
      return bytes;
    };
    return s;
  }
};

TEST_F(HeadsetLightParkingTest, TheLightThreadEndsWhileTheLightControlIsOffAndAWakeStartsItAgain) {
  lighttest::ExpectParksAndWakes(Subject());
}

TEST_F(HeadsetLightParkingTest, AStopLeavesNoThreadWhetherItRanOrHadEnded) { lighttest::ExpectStopsLeaveNoThread(Subject()); }

TEST_F(HeadsetLightParkingTest, WakesFromManyThreadsStartOneThread) { lighttest::ExpectConcurrentWakesStartOneThread(Subject()); }

TEST_F(HeadsetLightParkingTest, TheDestructorEndsAParkedThread) {
  auto page = std::make_unique<CMorvantaHS6533Device>(&m_hid);
  ASSERT_TRUE(page->CommandTransport().Open(m_path.c_str(), CommandLink::Cable));
  // Light control is switched off before the start, which lets the thread end of its own accord.
  page->SetLightControl(false);
  page->StartLightThread();
  // Both conditions are needed: the thread must have ended, and the page must still count as idle
  // and not as stopped. That is the state the destructor is meant to clear up.
  ASSERT_TRUE(lighttest::WaitUntil([&] { return page->IsLightThreadIdle() && !page->IsLightThreadRunning(); }));
  page.reset();
  EXPECT_TRUE(lighttest::HubQuiet());
}

TEST_F(HeadsetThreadsTest, OnlyAReReadRequestOfTheSyncInterfaceAsksForTheDeviceSync) {
  m_page.OpenSyncInterface(m_path.c_str(), kDeviceKindHeadset);
  ASSERT_TRUE(m_page.IsSyncThreadRunning());
  ASSERT_TRUE(m_page.IsSyncOpen(TransportLink::Cable));
  struct Case {
    std::uint16_t code;
    std::uint32_t requests;
  };
  // Of these codes 0x0401 is the one that asks for a sync. It comes again at the end to show that
  // the others in between did not stop the reader from recognising it.
  const Case cases[] = {{0x0401, 1}, {0x0402, 0}, {0x0403, 0}, {0x0404, 0}, {0x1002, 0}, {0x0501, 0}, {0x0401, 1}};
  for (const Case& c : cases) {
    // Both counters are read before the event is sent. The reader runs on its own thread and could
    // otherwise count the event before the starting value was taken.
    const std::uint32_t events = m_page.SyncEventCount();
    const std::uint32_t requests = m_page.DeviceSyncRequests();
    m_headset->SendSyncEvent(c.code);
    // Waiting for the event count proves that the event was read. For the rows that expect no
    // request, an unchanged request count would otherwise mean nothing, as the event might still
    // be on its way.
    ASSERT_TRUE(WaitFor([&] { return m_page.SyncEventCount() > events; })) << std::hex << c.code;
    EXPECT_EQ(m_page.DeviceSyncRequests() - requests, c.requests) << std::hex << c.code;
  }
  // A second open of an open interface keeps its channel and restarts its reader.
  m_page.OpenSyncInterface(m_path.c_str(), kDeviceKindHeadset);
  ASSERT_TRUE(m_page.IsSyncThreadRunning());
  const std::uint32_t requests = m_page.DeviceSyncRequests();
  // A request that arrives after the second open shows that the restarted reader is listening on
  // the channel that was kept.
  m_headset->RequestResync();
  EXPECT_TRUE(WaitFor([&] { return m_page.DeviceSyncRequests() > requests; }));

  const auto began = std::chrono::steady_clock::now();
  m_page.CloseSyncInterface(kDeviceKindHeadset);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500)) << "the idle reader stops in time";
  EXPECT_FALSE(m_page.IsSyncThreadRunning());
  EXPECT_FALSE(m_page.IsSyncOpen(TransportLink::Cable));
}

// The reader's start does not depend on the open. With no channel it has nothing to read, yet
// closing must still end it within the same bound.
TEST_F(HeadsetThreadsTest, AFailedOpenStillStartsAnIdleReader) {
  m_page.OpenSyncInterface(L"/no/such/headset", kDeviceKindHeadset);
  EXPECT_TRUE(m_page.IsSyncThreadRunning());
  EXPECT_FALSE(m_page.IsSyncOpen(TransportLink::Cable));
  const auto began = std::chrono::steady_clock::now();
  m_page.CloseSyncInterface(kDeviceKindHeadset);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
  EXPECT_FALSE(m_page.IsSyncThreadRunning());
}

}  // namespace
