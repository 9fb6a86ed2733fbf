// The keyboard's sync readers against the simulated keyboard's sync interface: what each event
// code does, the readers' start and stop, the device-list entry's timers that carry what a reader
// asks for to the UI thread, and the light thread's passes.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "../support/LightThreadChecks.h"
#include "KeyboardPageFixture.h"
#include "panels/DeviceOptionUI.h"
#include "platform/Tick.h"
#include "uikit/UIlib.h"

namespace kbtest {
namespace {

using Clock = std::chrono::steady_clock;

// Records the key events the readers hand over and the threads the UI-thread operations run on.
class CSyncRecordingKeyboard : public CMorvantaKeyboardDevice {
 public:
  using CMorvantaKeyboardDevice::CMorvantaKeyboardDevice;
  ~CSyncRecordingKeyboard() override { StopThreads(); }
  void OnKeyEvent(int code, int action) override {
    {
      std::lock_guard<std::mutex> lock(mutex);
      keyEvents.emplace_back(code, action);
    }
    CMorvantaKeyboardDevice::OnKeyEvent(code, action);
  }
  void OnDeviceSync() override {
    syncThread = std::this_thread::get_id();
    ++syncs;
    CMorvantaKeyboardDevice::OnDeviceSync();
  }
  void RefreshPanel() override {
    refreshThread = std::this_thread::get_id();
    ++refreshes;
    CMorvantaKeyboardDevice::RefreshPanel();
  }
  std::vector<std::pair<int, int>> KeyEvents() {
    std::lock_guard<std::mutex> lock(mutex);
    return keyEvents;
  }

  std::mutex mutex;
  std::vector<std::pair<int, int>> keyEvents;
  std::thread::id syncThread;
  std::thread::id refreshThread;
  std::atomic<int> syncs{0};
  std::atomic<int> refreshes{0};
};

bool WaitUntil(const std::function<bool()>& done, int ms = 2000) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class KeyboardSyncTest : public KeyboardPageTest {
 protected:
  KeyboardSyncTest() {
    auto page = std::make_unique<CSyncRecordingKeyboard>(&m_hid);
    m_recorder = page.get();
    page->SetKindName(L"keyboard");
    page->SetLightDocumentName(L"tavix_light");
    page->SetKeyCount(170);
    page->SetLightCount(170);
    page->SetLightFileIndex(0);
    m_page = std::move(page);
  }

  std::wstring SyncPath() {
    std::vector<hid::HidInterfaceInfo> list;
    m_hid.Enumerate(list);
    for (const auto& i : list) {
      if (i.usagePage == 0x0C && i.usage == 0x01) return i.path;
    }
    return {};
  }
  void OpenSync() {
    const std::wstring path = SyncPath();
    ASSERT_FALSE(path.empty());
    m_page->OpenSyncInterface(path.c_str(), 1);
    ASSERT_TRUE(m_page->IsSyncOpen(TransportLink::Cable));
    ASSERT_TRUE(m_page->IsSyncThreadRunning(1));
  }
  // Sends one event and waits until the reader has dealt with it.
  void Send(std::uint16_t code) {
    const std::uint32_t before = m_page->SyncEventCount(1);
    m_keyboard->SendSyncEvent(code);
    ASSERT_TRUE(WaitUntil([&] { return m_page->SyncEventCount(1) > before; })) << std::hex << code;
  }
  void Connect() {
    AddPanels();
    ASSERT_TRUE(Open());
    m_page->OnDeviceOpened();
  }

  CSyncRecordingKeyboard* m_recorder = nullptr;
};

// What every event code leaves behind, with the command channel open. Profile switches wait
// for the UI thread: they show only once the entry's refresh has run.
TEST_F(KeyboardSyncTest, EventCodesAsATable) {
  struct Case {
    std::uint16_t code;
    std::uint32_t syncRequests;  // re-reads asked of the entry
    std::uint32_t flag;          // this page's sync flag afterwards
    std::vector<std::pair<int, int>> keys;
    std::uint32_t refreshRequests;
    int profile;  // on-board profile after the refresh, -1: unchanged
    int stage;    // config byte 17 after the refresh, -1: unchanged
  };
  const std::vector<Case> cases = {
      {0x0401, 1, 0, {}, 0, -1, -1},
      {0x0402, 1, 0x0402, {}, 0, -1, -1},
      {0x0403, 0, 0, {}, 0, -1, -1},
      {0x0404, 0, 0, {}, 0, -1, -1},
      {0x0512, 0, 0, {{0x12, 1}}, 0, -1, -1},
      {0x0612, 0, 0, {{0x12, 2}}, 0, -1, -1},
      {0x1023, 0, 0, {}, 1, 3, -1},
      {0x1123, 0, 0, {}, 1, 3, 2},
      {0x10F5, 0, 0, {}, 1, 5, -1},
      {0x2001, 0, 0, {}, 0, -1, -1},
  };
  Connect();
  OpenSync();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "code 0x" << c.code);
    m_page->SetSyncFlag(0);
    m_page->ConfigBlockCopy()[KeyboardConfigBlock::kSyncField] = 9;
    m_recorder->keyEvents.clear();
    const std::uint32_t syncs = m_page->DeviceSyncRequests();
    const std::uint32_t refreshes = m_page->PanelRefreshRequests();
    const std::uint8_t profileBefore = m_page->LightState()[KeyboardLightState::kProfile];
    Send(c.code);
    EXPECT_EQ(m_page->DeviceSyncRequests() - syncs, c.syncRequests);
    EXPECT_EQ(m_page->GetSyncFlag(), c.flag);
    EXPECT_EQ(m_recorder->KeyEvents(), c.keys);
    EXPECT_EQ(m_page->PanelRefreshRequests() - refreshes, c.refreshRequests);
    EXPECT_EQ(m_page->LightState()[KeyboardLightState::kProfile], profileBefore) << "nothing changes off the UI thread";
    const int shownBefore = m_recorder->refreshes;
    m_page->OnEntryRefresh();  // the entry's refresh timer, on this (the UI) thread
    EXPECT_EQ(m_recorder->refreshes, shownBefore + 1);
    EXPECT_EQ(m_page->LightState()[KeyboardLightState::kProfile], c.profile < 0 ? profileBefore : c.profile);
    EXPECT_EQ(m_page->ConfigBlockCopy()[KeyboardConfigBlock::kSyncField], c.stage < 0 ? 9 : c.stage);
  }
  EXPECT_EQ(m_page->IgnoredSyncReports(), 1u) << "0x0404 is only counted";
}

TEST_F(KeyboardSyncTest, ProfileEventsAreIgnoredWhileTheCommandChannelIsClosed) {
  AddPanels();
  OpenSync();
  Send(0x1023);
  EXPECT_EQ(m_page->PanelRefreshRequests(), 0u);
  m_page->OnEntryRefresh();
  EXPECT_EQ(m_page->LightState()[KeyboardLightState::kProfile], 0);
}

TEST_F(KeyboardSyncTest, TheProfileSwitchFlagBelongsToOnePage) {
  Connect();
  CMorvantaKeyboardDevice other(&m_hid);
  OpenSync();
  Send(0x0402);
  EXPECT_EQ(m_page->GetSyncFlag(), 0x0402u);
  EXPECT_EQ(other.GetSyncFlag(), 0u);
  other.OnDeviceSync();
  EXPECT_EQ(m_page->GetSyncFlag(), 0x0402u) << "another keyboard's sync leaves this page's switch alone";
  m_page->OnDeviceSync();
  EXPECT_EQ(m_page->GetSyncFlag(), 0u);
  EXPECT_EQ(m_profiles->resets, 1) << "the switch reset the selected profile once";
}

TEST_F(KeyboardSyncTest, StoppingAReaderThatWaitsForNothingEndsItQuickly) {
  OpenSync();
  const auto began = Clock::now();
  m_page->StopSyncThread(1);
  const auto took = Clock::now() - began;
  EXPECT_LT(took, std::chrono::milliseconds(500));
  EXPECT_FALSE(m_page->IsSyncThreadRunning(1));
  // Closing the interface stops its reader before the channel goes.
  m_page->StartSyncThread(1);
  ASSERT_TRUE(m_page->IsSyncThreadRunning(1));
  const auto closing = Clock::now();
  m_page->CloseSyncInterface(1);
  EXPECT_LT(Clock::now() - closing, std::chrono::milliseconds(500));
  EXPECT_FALSE(m_page->IsSyncThreadRunning(1));
  EXPECT_FALSE(m_page->IsSyncOpen(TransportLink::Cable));
}

TEST_F(KeyboardSyncTest, StartingAReaderAgainLeavesOneReader) {
  Connect();
  OpenSync();
  m_page->StartSyncThread(1);
  m_page->OpenSyncInterface(SyncPath().c_str(), 1);  // the interface arrives again
  ASSERT_TRUE(m_page->IsSyncThreadRunning(1));
  m_recorder->keyEvents.clear();
  Send(0x0520);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(m_recorder->KeyEvents(), (std::vector<std::pair<int, int>>{{0x20, 1}})) << "one reader, one event";
  EXPECT_FALSE(m_page->IsSyncThreadRunning(9)) << "the receiver's reader never started";
}

TEST_F(KeyboardSyncTest, DestroyingThePageEndsItsThreads) {
  Connect();
  OpenSync();
  ASSERT_TRUE(m_page->IsLightThreadRunning());
  m_keyboard->PressKeySlot(3);
  const auto began = Clock::now();
  m_page.reset();
  EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(1500));
}

TEST_F(KeyboardSyncTest, TheLightThreadRendersOnlyWithAnOpenChannelAndNoSynchronisedLighting) {
  AddPanels();
  LightInfoRecord info;
  info.bytes = {2, 4, 3, 1, 1, 10, 20, 30, 0, 0, 0, 0, 0, 0};  // mode 2 at speed 3: a step on every pass
  m_page->StoreLightInfo(info);
  EXPECT_EQ(m_page->RunLightThreadPass(), KeyboardLightPass::kIdle) << "channel closed";
  ASSERT_TRUE(Open());
  m_page->ResizeLedColours(170);
  m_page->BeginLightTicks();
  m_page->SetLightSynced(true);
  EXPECT_EQ(m_page->RunLightThreadPass(), KeyboardLightPass::kIdle) << "the synchronised lighting drives it";
  m_page->SetLightSynced(false);
  EXPECT_EQ(m_page->RunLightThreadPass(), KeyboardLightPass::kStep);
  // The thread itself: started twice, one thread; stopped, none.
  m_page->StartLightThread();
  m_page->StartLightThread();
  EXPECT_TRUE(m_page->IsLightThreadRunning());
  m_page->StopLightThread();
  EXPECT_FALSE(m_page->IsLightThreadRunning());
}

// Between passes the light thread sleeps until the tick counter next moves on, unless the mode
// steps on every pass. 1010 ms on the clock is 6 ms before the counter's next step at 1016 ms.
TEST_F(KeyboardSyncTest, TheLightThreadSleepsUntilTheNextTickStepUnlessItsStepRunsOnEveryPass) {
  AddPanels();
  platform::ManualClock clock(1010);
  const auto waitWith = [&](std::uint8_t mode, std::uint8_t speed) {
    LightInfoRecord info;
    info.bytes = {mode, 4, speed, 1, 1, 10, 20, 30, 0, 0, 0, 0, 0, 0};
    m_page->StoreLightInfo(info);
    return m_page->LightPassWaitMs();
  };
  EXPECT_EQ(waitWith(2, 3), 6u) << "channel closed";
  ASSERT_TRUE(Open());
  struct Case {
    std::uint8_t mode;
    std::uint8_t speed;
    bool synced;
    DWORD wait;
  };
  const Case cases[] = {
      {2, 3, false, 1},  // a threshold of 0: a step on every pass
      {2, 3, true, 6},   // the synchronised lighting drives it: nothing to do
      {1, 3, false, 6},  // stepped by the tick counter, once a tick
      {1, 0, false, 6},
      {29, 3, false, 6},
      {0, 3, false, 6},  // no step of its own
  };
  for (const Case& c : cases) {
    m_page->SetLightSynced(c.synced);
    EXPECT_EQ(waitWith(c.mode, c.speed), c.wait) << "mode " << int(c.mode) << " synced " << c.synced;
  }
  m_page->SetLightSynced(false);
}

// A stop wakes the light thread from its wait at once, on the real clock and on one that never
// moves on by itself, in a mode stepped once a tick and in one stepped on every pass.
TEST_F(KeyboardSyncTest, AStopEndsTheSleepingLightThreadPromptly) {
  Connect();
  for (const bool manual : {false, true}) {
    for (const std::uint8_t mode : {1, 2}) {
      std::optional<platform::ManualClock> clock;
      if (manual) clock.emplace(1010);
      LightInfoRecord info;
      info.bytes = {mode, 4, 3, 1, 1, 10, 20, 30, 0, 0, 0, 0, 0, 0};
      m_page->StoreLightInfo(info);
      m_page->StartLightThread();
      ASSERT_TRUE(m_page->IsLightThreadRunning());
      std::this_thread::sleep_for(std::chrono::milliseconds(30));  // let it reach its wait
      const auto began = Clock::now();
      m_page->StopLightThread();
      EXPECT_FALSE(m_page->IsLightThreadRunning());
      EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(200)) << "mode " << int(mode) << " manual " << manual;
    }
  }
}

// With the light control off nothing the light thread computes reaches the keyboard or the page:
// once the wake's linger is over it ends (parks) and the LED colours stay as they are; switching
// the light control on starts it again and it renders, and while its colours are used (the
// control on, or the custom-colour mode whose LED list the editor stores) it never parks.
TEST_F(KeyboardSyncTest, TheLightThreadParksWhileItsColoursAreUnusedAndTheLightControlWakesIt) {
  Connect();
  const auto colours = [&] {
    std::vector<std::uint32_t> words;
    for (int i = 0; i < m_page->LedColourCount(); ++i) words.push_back(m_page->LoadLedColour(i));
    return words;
  };
  const auto linger = std::chrono::milliseconds(CMorvantaUSBDevice::kLightWakeLingerMs);
  LightInfoRecord info;
  info.bytes = {4, 4, 3, 1, 1, 10, 20, 30, 0, 0, 0, 0, 0, 0};  // the colour cycle, a step on every pass
  m_page->StoreLightInfo(info);
  m_page->SetLightControl(false);
  m_page->StartLightThread();
  ASSERT_TRUE(WaitUntil([&] { return m_page->IsLightThreadIdle(); }, 3000));
  const std::vector<std::uint32_t> asleep = colours();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(m_page->IsLightThreadIdle());
  EXPECT_FALSE(m_page->IsLightThreadRunning());
  EXPECT_EQ(colours(), asleep) << "a parked thread renders nothing";

  m_page->SetLightControl(true);
  EXPECT_TRUE(WaitUntil([&] { return colours() != asleep; })) << "woken, the colour cycle moves on";
  std::this_thread::sleep_for(linger * 2);
  EXPECT_FALSE(m_page->IsLightThreadIdle()) << "the light control is on";

  info.bytes[0] = 19;  // custom colours
  m_page->StoreLightInfo(info);
  m_page->SetLightControl(false);
  std::this_thread::sleep_for(linger * 2);
  EXPECT_FALSE(m_page->IsLightThreadIdle()) << "the custom-colour mode keeps it rendering";

  info.bytes[0] = 4;
  m_page->StoreLightInfo(info);
  m_page->WakeLightThread();
  EXPECT_TRUE(WaitUntil([&] { return m_page->IsLightThreadIdle(); }, 3000));
  const auto began = Clock::now();
  m_page->StopLightThread();
  EXPECT_FALSE(m_page->IsLightThreadRunning());
  EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(200)) << "a stop of a parked thread is at once";
}

class KeyboardLightParkingTest : public KeyboardSyncTest {
 protected:
  // The keyboard's colour cycle (a step on every pass) after its connect sequence.
  lighttest::LightThreadSubject Subject() {
    Connect();
    LightInfoRecord info;
    info.bytes = {4, 4, 3, 1, 1, 10, 20, 30, 0, 0, 0, 0, 0, 0};
    m_page->StoreLightInfo(info);
    m_page->StopLightThread();
    lighttest::LightThreadSubject s;
    s.page = m_page.get();
    s.start = [this] { m_page->StartLightThread(); };
    s.stop = [this] { m_page->StopLightThread(); };
    return s;
  }
};

TEST_F(KeyboardLightParkingTest, TheLightThreadEndsWhileTheLightControlIsOffAndAWakeStartsItAgain) {
  lighttest::ExpectParksAndWakes(Subject());
}

TEST_F(KeyboardLightParkingTest, AStopLeavesNoThreadWhetherItRanOrHadEnded) { lighttest::ExpectStopsLeaveNoThread(Subject()); }

TEST_F(KeyboardLightParkingTest, WakesFromManyThreadsStartOneThread) { lighttest::ExpectConcurrentWakesStartOneThread(Subject()); }

// Closing the page while its light passes are parked leaves no thread.
TEST_F(KeyboardLightParkingTest, ClosingAParkedPageLeavesNoThread) {
  lighttest::LightThreadSubject s = Subject();
  m_page->SetLightControl(false);
  s.start();
  ASSERT_TRUE(lighttest::WaitUntil([&] { return lighttest::Parked(s); }));
  m_page.reset();
  EXPECT_EQ(lighttest::ThreadsNamed(lighttest::kDeviceThread), 0) << "nothing left for the device thread";
}

// The device-list entry carries a reader's requests to the UI thread: a re-read request from the
// keyboard runs OnDeviceSync and a profile switch the panel refresh, both on the thread that runs
// the window's messages.
TEST_F(KeyboardSyncTest, TheEntrysTimersRunTheReadersRequestsOnTheUiThread) {
  class CFactory : public DuiLib::IDialogBuilderCallback {
   public:
    DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
      return wcscmp(tag, L"DeviceOption") == 0 ? CDeviceOptionUI::CreateDeviceOption() : nullptr;
    }
  } factory;
  DuiLib::CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout><DeviceOption name='entry' height='40'/></VerticalLayout></Window>",
                      &factory, 300, 100),
            nullptr);
  auto* entry = static_cast<CDeviceOptionUI*>(host.Manager().FindControl(L"entry"));
  ASSERT_NE(entry, nullptr);
  Connect();
  entry->AttachDevice(m_page.get());
  OpenSync();
  const auto pumpUntil = [&](const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (!done() && Clock::now() < end) {
      host.Driver().PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  };
  m_keyboard->RequestResync();
  EXPECT_TRUE(pumpUntil([&] { return m_recorder->syncs.load() == 1; }));
  EXPECT_EQ(m_recorder->syncThread, std::this_thread::get_id());
  m_keyboard->SwitchProfileAndStage(4, 1);
  EXPECT_TRUE(pumpUntil([&] { return m_page->LightState()[KeyboardLightState::kProfile] == 4; }));
  EXPECT_EQ(m_recorder->refreshThread, std::this_thread::get_id());
  EXPECT_EQ(m_page->ConfigBlockCopy()[KeyboardConfigBlock::kSyncField], 1);
  m_page->CloseSyncInterface(1);
  entry->AttachDevice(nullptr);
  m_page->SetDeviceOption(nullptr);
}

}  // namespace
}  // namespace kbtest
