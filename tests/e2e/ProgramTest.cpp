// The whole program in-process with the headless screen and simulated devices: start-up and the
// first scan pass, devices coming and going, the device list, a second instance, shut-down and
// the main window's control factory.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ProgramTestSupport.h"
#include "app/DeviceKindTable.h"
#include "app/DeviceTables.h"
#include "app/PrivateMessages.h"
#include "app/RegisteredMessages.h"
#include "app/ProgramControls.h"
#include "uikit/UIControlFactory.h"
#include "hid/HidBus.h"
#include "device/TextUtils.h"
#include "platform/Text.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceOptionUI.h"
#include "sim/SimCatalog.h"
#include "sim/SimKinds.h"
#include "sim/SimReceiver.h"
#include "uikit/UIOption.h"
#include "uikit/UITabLayout.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UITestDriver.h"
#include "support/ThreadNames.h"

using namespace e2e;

namespace {

// Fixture that starts a fresh program for each case, with no device plugged, and hands over once
// the first scan pass is done. Tests plug simulated devices and then pump messages until the
// window shows the effect, since scanning and connecting finish later than the plugging.
class ProgramTest : public ::testing::Test {
 protected:
  // Runs once before the first case, so that no start of the program in this suite uses the
  // ordinary data folders.
  static void SetUpTestSuite() { UsePrivateFolders(); }

  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    // A start that finds another instance also returns kExitOk, but creates no window. This check
    // and the next one rule that out before Wnd() is used.
    ASSERT_FALSE(m_f.Program().HandedOver());
    ASSERT_NE(m_f.Program().MainWnd(), nullptr);
    ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().FirstPassSeen(); }));
  }
  void TearDown() override {
    // A case may have closed the window itself, and SetUp may have failed before there was one.
    // The main window is tested first because Wnd() is dereferenced for the handle.
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(Wnd().GetHWND())) m_f.CloseAndRun();
  }

  CRecordingMainWnd& Wnd() { return m_f.Wnd(); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return Wnd().GetPaintManager().FindControl(name); }
  // False also when the notice control can't be found, so a test that expects no notice should
  // have seen it shown at some point.
  bool NoDeviceShown() {
    DuiLib::CControlUI* c = Find(L"No_device_Link");
    return c != nullptr && c->IsVisible();
  }
  // Position counts the entries in the list from 0, hidden ones included. A position past the end
  // gives null, which the tests use to show that no further entry exists.
  CDeviceOptionUI* Entry(int position) {
    auto* list = static_cast<DuiLib::CContainerUI*>(Find(L"device_select_layout"));
    if (list == nullptr || position >= list->GetCount()) return nullptr;
    return static_cast<CDeviceOptionUI*>(list->GetItemAt(position)->GetInterface(L"DeviceOption"));
  }
  // Reads a copy of the row from the window's live table. A row that doesn't exist counts as not
  // attached.
  bool RowAttached(int index) {
    HidInterfaceRow row;
    return Wnd().HidRows().GetRow(static_cast<size_t>(index), row) && row.attached != 0;
  }
  // Looked up anew on each call, because a page can be destroyed during a test; null when no
  // keyboard page exists. Keep the pointer in a local only while the page is sure to live.
  CMorvantaUSBDevice* KeyboardPage() { return Wnd().PagesOf(kDeviceKindKeyboard).empty() ? nullptr : Wnd().PagesOf(kDeviceKindKeyboard)[0]; }
  CMorvantaUSBDevice* MousePage() { return Wnd().PagesOf(kDeviceKindMouse).empty() ? nullptr : Wnd().PagesOf(kDeviceKindMouse)[0]; }

  CProgramFixture m_f;
};

// Positions of the entries as the start-up pages create them: mouse 0, keyboard 1, pad 2. The
// headset gets 3 when it first arrives. The numbers also select the page in both tab layouts.
constexpr int kKeyboardEntry = 1;
constexpr int kMouseEntry = 0;
constexpr int kPadEntry = 2;

TEST_F(ProgramTest, NoDeviceWindowAppearsAfterFirstPassWithNoDeviceNotice) {
  EXPECT_TRUE(Wnd().IsWindowVisible());
  EXPECT_TRUE(NoDeviceShown());
  EXPECT_TRUE(Find(L"device_power_switch")->IsVisible()) << "no device leaves the power layout as it is";
  EXPECT_TRUE(Wnd().IsWorkerRunning(CMainWnd::kScanSlot));
  EXPECT_EQ(Wnd().GetSelectedDevice(), nullptr);
  // The keyboard, mouse and mouse-pad pages exist from start-up, hidden; the headset's does not.
  EXPECT_EQ(Wnd().PagesOf(kDeviceKindKeyboard).size(), 1u);
  EXPECT_EQ(Wnd().PagesOf(kDeviceKindMouse).size(), 1u);
  EXPECT_EQ(Wnd().PagesOf(kDeviceKindMousePad).size(), 1u);
  EXPECT_TRUE(Wnd().PagesOf(kDeviceKindHeadset).empty());
  // The entries exist from the start and are merely hidden; the two indexes tie each one to its
  // page and to its power widget.
  for (int i : {kMouseEntry, kKeyboardEntry, kPadEntry}) {
    ASSERT_NE(Entry(i), nullptr);
    EXPECT_FALSE(Entry(i)->IsShown()) << i;
    EXPECT_EQ(Entry(i)->GetBoundTabIndex(), i) << "an entry's position is its page's";
    EXPECT_EQ(Entry(i)->GetPowerSwitchIndex(), i);
  }
  // Position 3 is free until a headset arrives.
  EXPECT_EQ(Entry(3), nullptr);
  // The user's audio-light file is seeded from the shipped one.
  const std::filesystem::path audio = std::filesystem::path(getenv("XDG_DATA_HOME")) / "LOMAR TZ40 PRO" / "AudioFile.json";
  EXPECT_TRUE(std::filesystem::exists(audio));
}

TEST_F(ProgramTest, DeviceListEdgeCases) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kKeyboardEntry)->IsShown(); }));
  auto* pages = static_cast<DuiLib::CTabLayoutUI*>(Find(L"device_switch"));
  auto* power = static_cast<DuiLib::CTabLayoutUI*>(Find(L"device_power_switch"));
  EXPECT_EQ(pages->GetCurSel(), kKeyboardEntry);
  EXPECT_EQ(power->GetCurSel(), kKeyboardEntry);
  // The second argument is the new state, 1 for online and 0 for offline.
  Wnd().OnDeviceOnline(kKeyboardEntry, 1);  // already shown: nothing changes
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsShown());
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsSelected());
  // With three entries the valid positions are 0 to 2, so 3 is the first one past the end. None of
  // these calls may disturb the shown keyboard.
  for (int bad : {-1, 3, 99}) Wnd().HideDeviceOption(bad);
  Wnd().OnDeviceOnline(99, 0);
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsShown());
  // Tells the window directly that the device went offline, while the simulated keyboard stays
  // plugged. This tests the list on its own, without a scan.
  Wnd().OnDeviceOnline(kKeyboardEntry, 0);
  EXPECT_FALSE(Entry(kKeyboardEntry)->IsShown());
  EXPECT_TRUE(NoDeviceShown());
  EXPECT_EQ(pages->GetCurSel(), 0) << "page 0 of both layouts to the front";
  EXPECT_EQ(power->GetCurSel(), 0);
  EXPECT_TRUE(power->IsVisible()) << "hiding the last entry selects page 0 and leaves the layout shown";
  Wnd().OnDeviceOnline(kKeyboardEntry, 1);
  EXPECT_TRUE(power->IsVisible());
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsShown());
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsSelected()) << "selected, since no entry was shown";
  EXPECT_FALSE(NoDeviceShown());
}

TEST_F(ProgramTest, DestroyingAPageRenumbersTheEntriesAfterIt) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard-receiver");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandOpen(); }));
  // Bound through its receiver, the keyboard page has to be found by kind and index all the same.
  Wnd().DestroyPanel(kDeviceKindKeyboard, 0);
  EXPECT_TRUE(Wnd().PagesOf(kDeviceKindKeyboard).empty()) << "found under its wired identity though bound by the receiver";
  ASSERT_NE(Entry(1), nullptr);
  // The pad moves from position 2 to 1, and both of its indexes must follow. If they stayed at 2,
  // they would point past the end of layouts that now hold two pages.
  EXPECT_EQ(Entry(1)->GetKind(), kDeviceKindMousePad);
  EXPECT_EQ(Entry(1)->GetBoundTabIndex(), 1);
  EXPECT_EQ(Entry(1)->GetPowerSwitchIndex(), 1);
  EXPECT_EQ(Entry(2), nullptr);
  // Both layouts lose a page together, since one index is used to select in both.
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(Find(L"device_switch"))->GetCount(), 2);
  EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(Find(L"device_power_switch"))->GetCount(), 2);
}

TEST_F(ProgramTest, KeyboardPluggedShowsSelectsAndConnectsThenPulledHides) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  // Showing the entry and opening the command channel are separate steps, so the wait asks for
  // both.
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kKeyboardEntry)->IsShown() && KeyboardPage()->IsCommandOpen(); }));
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsSelected()) << "the only shown entry is selected";
  EXPECT_EQ(Wnd().GetSelectedDevice(), KeyboardPage());
  EXPECT_FALSE(NoDeviceShown());
  // Rows 0 and 1 belong to the keyboard on its cable, one for the command interface and one for
  // the sync interface; both must be taken.
  EXPECT_TRUE(RowAttached(0));
  EXPECT_TRUE(RowAttached(1));
  EXPECT_FALSE(KeyboardPage()->IsCommandReceiverMode());
  ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().keyboard != nullptr && Wnd().keyboard->opened > 0; }))
      << "the entry's connect timer reaches the page";
  // Exactly once: the wait above would also pass if the page had been opened twice.
  EXPECT_EQ(Wnd().keyboard->opened, 1);
  EXPECT_EQ(KeyboardPage()->IsSyncOpen(TransportLink::Cable), true) << "the sync row opened the sync channel";

  m_f.sim.Unplug(devices[0]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !Entry(kKeyboardEntry)->IsShown() && !RowAttached(0) && !RowAttached(1); }));
  // Waited for separately, because the sync channel may close later than the rows are freed and
  // the entry is hidden.
  ASSERT_TRUE(m_f.PumpUntil([&] { return !KeyboardPage()->IsSyncOpen(TransportLink::Cable); }));
  EXPECT_TRUE(NoDeviceShown());
  EXPECT_FALSE(KeyboardPage()->IsCommandOpen());
  EXPECT_EQ(KeyboardPage()->IsSyncOpen(TransportLink::Cable), false);
  EXPECT_EQ(Wnd().GetSelectedDevice(), nullptr);
  EXPECT_FALSE(RowAttached(0));
}

// Hidden to the tray, the pages know the window is not shown; bringing the window back (the
// activation of a second start, a device arriving) tells them again and settles the notice.
TEST_F(ProgramTest, BringingTheWindowToTheFrontUnhidesThePagesAndSettlesTheNotice) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "mouse");
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kMouseEntry)->IsShown(); }));
  // Hides the window without ending the program, so the scan goes on and the pages stay alive.
  Wnd().Forwarders().CloseToTray();
  ASSERT_FALSE(Wnd().IsWindowVisible());
  ASSERT_EQ(MousePage()->IsWindowHidden(), 1) << "the mouse answers status queries, so it records the hide";
  Find(L"No_device_Link")->SetVisible(true);  // stale while hidden

  Wnd().BringToFront();
  EXPECT_TRUE(Wnd().IsWindowVisible());
  EXPECT_EQ(MousePage()->IsWindowHidden(), 0);
  EXPECT_FALSE(NoDeviceShown()) << "an entry is shown";

  m_f.sim.Unplug(devices[0]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !Entry(kMouseEntry)->IsShown(); }));
  // The opposite wrong state: the notice is hidden although no entry is shown. Bringing the window
  // to the front has to work out the notice from the entries, not just switch it off.
  Find(L"No_device_Link")->SetVisible(false);
  Wnd().BringToFront();
  EXPECT_TRUE(NoDeviceShown()) << "no entry is shown";
}

using testsupport::ThreadsNamed;

// The keyboard's and the mouse's pages listen on their sync interfaces from one thread, each
// getting its own device's events; once both are gone the thread is left with nothing and ends.
TEST_F(ProgramTest, TheKeyboardAndTheMouseSyncInterfacesShareOneThread) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard,mouse");
  // The devices come back in the order of the names, which lets the loop below pair devices[i]
  // with pages[i].
  ASSERT_EQ(devices.size(), 2u);
  ASSERT_TRUE(m_f.PumpUntil([&] {
    return KeyboardPage() != nullptr && MousePage() != nullptr && KeyboardPage()->IsSyncOpen(TransportLink::Cable) &&
           MousePage()->IsSyncOpen(TransportLink::Cable);
  }));
  // Counts threads by name. Two here would mean that each page had started a listener of its own.
  EXPECT_EQ(ThreadsNamed("lomar-device"), 1);
  CMorvantaUSBDevice* pages[] = {KeyboardPage(), MousePage()};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "keyboard" : "mouse");
    // Both counters are read before the request, so the checks measure this event alone and not
    // those of an earlier round.
    const std::uint32_t mine = pages[i]->DeviceSyncRequests();
    const std::uint32_t other = pages[1 - i]->DeviceSyncRequests();
    // Sent by the simulated device itself, so the event travels through the shared listener thread
    // to the page that owns the interface.
    devices[static_cast<std::size_t>(i)]->RequestResync();
    ASSERT_TRUE(m_f.PumpUntil([&] { return pages[i]->DeviceSyncRequests() > mine; }));
    EXPECT_EQ(pages[1 - i]->DeviceSyncRequests(), other) << "the other page saw nothing of it";
  }
  for (const auto& d : devices) m_f.sim.Unplug(d);
  ASSERT_TRUE(m_f.PumpUntil([&] {
    return !KeyboardPage()->IsSyncOpen(TransportLink::Cable) && !MousePage()->IsSyncOpen(TransportLink::Cable);
  }));
  // The thread ends some time after its last interface closes, so its end is waited for and not
  // checked at once.
  EXPECT_TRUE(m_f.PumpUntil([&] { return ThreadsNamed("lomar-device") == 0; }));
}

// Opening a sync interface replaces whatever the channel had open, and does it under the lock of
// that channel: ioLock for the wired one, receiverLock for the receiver's.
TEST_F(ProgramTest, KeyboardSyncInterfaceReopensItsChannelUnderThatChannelsLock) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] {
    return KeyboardPage() != nullptr && KeyboardPage()->IsSyncOpen(TransportLink::Cable) &&
           KeyboardPage()->IsCommandOpen();
  }));
  CMorvantaUSBDevice* keyboard = KeyboardPage();
  CHidTransport& sync = keyboard->SyncTransport();
  // Copied as strings, because the channel's own path changes with each reopening below. The
  // command interface's path serves as a second path that can be opened.
  const std::wstring syncPath = sync.Channel(TransportLink::Cable).devicePath;
  const std::wstring otherPath = keyboard->CommandTransport().Channel(TransportLink::Cable).devicePath;
  ASSERT_NE(syncPath, otherPath);

  struct Case {
    const char* name;
    int kind;
    TransportLink link;
  };
  // Kind 1 opens the wired channel and kind 9 the receiver's. Both use the paths of the one
  // plugged keyboard, as what matters here is which channel and which lock are used.
  const Case cases[] = {
      {"wired", 1, TransportLink::Cable},
      {"receiver", 9, TransportLink::Receiver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reference, so the path read after the reopening is the new one.
    const HidChannel& channel = sync.Channel(c.link);
    keyboard->OpenSyncInterface(CDuiString(syncPath.c_str()), c.kind);
    ASSERT_TRUE(sync.IsSyncLinkOpen(c.link));
    ASSERT_EQ(channel.devicePath, syncPath);

    // Written by the opener thread and read by the test thread while both run, hence atomic.
    std::atomic<bool> done{false};
    platform::CCriticalSection& lock = sync.ChannelLock(c.link);
    // Held by the test thread before the opener starts, so the opener can't slip through first.
    lock.Lock();
    std::thread opener([&] {
      keyboard->OpenSyncInterface(CDuiString(otherPath.c_str()), c.kind);
      done = true;
    });
    // Gives the opener ample time to reach the lock. An opening that ignored the lock would have
    // set done by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(done.load()) << "opened without the channel's lock";
    // Must come before the join: the opener waits for this lock, and joining it with the lock held
    // would never end.
    lock.Unlock();
    opener.join();
    EXPECT_TRUE(done.load());
    EXPECT_TRUE(sync.IsSyncLinkOpen(c.link));
    EXPECT_EQ(channel.devicePath, otherPath) << "the open channel was replaced";
    EXPECT_TRUE(channel.IsOpen());
  }
  // Kind 9 again names the receiver's channel; after the close neither its handle nor its link may
  // still count as open.
  keyboard->CloseSyncInterface(9);
  EXPECT_FALSE(sync.Channel(TransportLink::Receiver).IsOpen());
  EXPECT_FALSE(sync.IsSyncLinkOpen(TransportLink::Receiver));
}

TEST_F(ProgramTest, AGameMessageLightsTheSelectedDeviceAndTheRestoreTakesThePreviousMode) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  // Before the pages exist both sides could be null and compare equal, so the page is tested for
  // null as well.
  ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().GetSelectedDevice() == KeyboardPage() && KeyboardPage() != nullptr; }));
  LightInfoRecord start;
  // The current and previous mode get different values, 3 and 7, so the checks can tell which of
  // the two a later step has used.
  start.bytes[0] = 3;   // mode
  start.bytes[13] = 7;  // previous mode
  KeyboardPage()->SetLightSettings(start.Word(0), start.Word(1), start.Word(2), start.Word3());
  // Switched on beforehand, so that the accepted message can be seen to switch it off and the
  // refused ones to leave it alone.
  KeyboardPage()->SetLightSynced(true);
  const HWND wnd = Wnd().GetHWND();

  // Refused: an unknown event, a mode that is not a byte.
  ::SendMessage(wnd, WM_GAME_START_MSG, 3, 5);
  ::SendMessage(wnd, WM_GAME_START_MSG, 0, 300);
  // Event 3 is not known, and mode 300 doesn't fit in a byte, whose largest value is 255.
  // SendMessage returns after the handler has run, so no pumping is needed before the check.
  EXPECT_EQ(KeyboardPage()->LightInfoSnapshot(), start);
  EXPECT_EQ(KeyboardPage()->CommandTransport().IsLightSynced(), true);

  ::SendMessage(wnd, WM_GAME_START_MSG, 0, 5);
  EXPECT_EQ(KeyboardPage()->LightInfoSnapshot().Mode(), 5);
  // The previous mode stays 7; it is not replaced by mode 3, which was active when the message
  // came.
  EXPECT_EQ(KeyboardPage()->LightInfoSnapshot().PreviousMode(), 7);
  EXPECT_EQ(KeyboardPage()->CommandTransport().IsLightSynced(), false) << "no longer follows the synchronised lighting";

  ::SendMessage(wnd, WM_TIMER, TIMER_GAME_LIGHT_RESTORE, 0);
  // The timer message is sent by hand instead of waiting for the timer. The mode goes from 5 to
  // the stored 7, not back to 3.
  EXPECT_EQ(KeyboardPage()->LightInfoSnapshot().Mode(), 7);
}

TEST_F(ProgramTest, InterfacesNoRowNamesAreNeverOpened) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandOpen(); }));
  std::vector<hid::HidInterfaceInfo> present;
  ASSERT_TRUE(m_f.bus.Enumerate(present));
  // Counted to make sure the loop has checked something: without unnamed interfaces it would pass
  // without a single comparison.
  int unnamed = 0;
  for (const auto& info : present) {
    const int col = hid::PathCollection(info.path);
    // The collection number is taken from the interface path. Interfaces outside these two must
    // have been opened zero times, not opened and closed again.
    if (col == 3 || col == 4) continue;  // the command and sync collections of the table
    ++unnamed;
    EXPECT_EQ(m_f.backend->OpensOf(info.path), 0) << platform::WideToUtf8(info.path);
  }
  EXPECT_GT(unnamed, 0) << "the simulated keyboard has collections that no row names";
}

TEST_F(ProgramTest, MouseThroughItsReceiverBindsToTheWiredRowsPage) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "mouse-receiver");
  ASSERT_TRUE(m_f.PumpUntil([&] { return MousePage()->IsCommandOpen() && Entry(kMouseEntry)->IsShown(); }));
  // The page that exists from start-up is used, with its command channel in receiver mode.
  EXPECT_TRUE(MousePage()->IsCommandReceiverMode());
  EXPECT_EQ(MousePage()->GetDeviceKind(), kDeviceKindMouse);
  HidInterfaceRow wired;
  // Row 4 is the wired mouse, row 6 its receiver. The page works through row 6 but goes on
  // identifying itself by row 4.
  ASSERT_TRUE(Wnd().HidRows().GetRow(4, wired));
  EXPECT_TRUE(DeviceIdEquals(MousePage()->GetHidRow(), wired)) << "the page keeps the wired row's identity";
  EXPECT_TRUE(RowAttached(6));
  EXPECT_EQ(Wnd().PagesOf(kDeviceKindMouse).size(), 1u) << "no second page";
}

// One keyboard, paired with its receiver, gets its cable plugged in and pulled out again.
TEST_F(ProgramTest, CableOnAReceiverKeyboardMovesTheChannelBothWays) {
  // One simulated keyboard is used for both ways in: the receiver is built around it, and later it
  // is plugged itself. The program must treat the two as one device with one page.
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  auto receiver = sim::CSimReceiver::ForKeyboard(keyboard);
  m_f.sim.Plug(receiver);
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandOpen() && Entry(kKeyboardEntry)->IsShown(); }));
  ASSERT_TRUE(KeyboardPage()->IsCommandReceiverMode());
  // The number of openings so far; a higher one later shows that the page connected again over the
  // cable.
  const int openedOnReceiver = Wnd().keyboard->opened;

  m_f.sim.Plug(keyboard);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !KeyboardPage()->IsCommandReceiverMode(); }));
  EXPECT_TRUE(KeyboardPage()->IsCommandOpen());
  // The chunk size follows the link: 56 on the cable, 24 through the receiver. A size left over
  // from the other link would show that the move was incomplete.
  EXPECT_EQ(KeyboardPage()->CommandTransport().GetChunkSize(), 56) << "wired link mode";
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsShown()) << "the entry stays";
  ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().keyboard->opened > openedOnReceiver; })) << "reconnected on the cable";

  m_f.sim.Unplug(keyboard);
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandReceiverMode(); }));
  EXPECT_TRUE(KeyboardPage()->IsCommandOpen());
  EXPECT_EQ(KeyboardPage()->CommandTransport().GetChunkSize(), 24) << "receiver link mode";
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsShown());
  // The command channel reaches the same keyboard through the receiver.
  keyboard->ClearLog();
  std::uint8_t info[37];
  EXPECT_EQ(KeyboardPage()->CommandTransport().ReadInfoBlock(info), 1);
  EXPECT_GT(keyboard->PacketCount(), 0u);
}

// Pulling the cable while the receiver is bound closes the cable's channel: no handle stays on a
// device that is gone.
TEST_F(ProgramTest, PullingTheCableClosesItsChannel) {
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  auto receiver = sim::CSimReceiver::ForKeyboard(keyboard);
  m_f.sim.Plug(receiver);
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandOpen() && KeyboardPage()->IsCommandReceiverMode(); }));
  m_f.sim.Plug(keyboard);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !KeyboardPage()->IsCommandReceiverMode(); }));
  // The page stays the same through all the moves, so this reference can be used until the end of
  // the test.
  CHidTransport& transport = KeyboardPage()->CommandTransport();
  EXPECT_TRUE(transport.IsChannelOpen(TransportLink::Cable));

  m_f.sim.Unplug(keyboard);
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandReceiverMode(); }));
  // Receiver mode alone doesn't tell which handles are open, so the two channels are checked one
  // by one.
  EXPECT_TRUE(transport.IsChannelOpen(TransportLink::Receiver));
  EXPECT_FALSE(transport.IsChannelOpen(TransportLink::Cable)) << "the channel of the pulled cable is still open";

  // And back: the cable plugged in again opens a fresh channel.
  m_f.sim.Plug(keyboard);
  // Plugged a second time, the cable must win over the receiver again, as it did the first time.
  ASSERT_TRUE(m_f.PumpUntil([&] { return !KeyboardPage()->IsCommandReceiverMode(); }));
  EXPECT_TRUE(transport.IsChannelOpen(TransportLink::Cable));
  EXPECT_TRUE(transport.IsOpen() != 0);
}

// Pulling the receiver of a device that works on its cable closes the receiver's channel and
// leaves the cable's; the cable pulled afterwards closes the device.
TEST_F(ProgramTest, PullingTheReceiverOfACabledDeviceClosesItsChannel) {
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  auto receiver = sim::CSimReceiver::ForKeyboard(keyboard);
  m_f.sim.Plug(receiver);
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandOpen() && KeyboardPage()->IsCommandReceiverMode(); }));
  m_f.sim.Plug(keyboard);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !KeyboardPage()->IsCommandReceiverMode(); }));
  // Taken while the page works on the cable; the receiver's channel belongs to the same transport.
  CHidTransport& transport = KeyboardPage()->CommandTransport();

  m_f.sim.Unplug(receiver);
  // The row is freed before the window hears of it, so the wait is for the channel itself.
  ASSERT_TRUE(m_f.PumpUntil([&] { return !RowAttached(2) && !transport.IsChannelOpen(TransportLink::Receiver); }))
      << "the channel of the pulled receiver is still open";
  // The active link isn't touched: the page stays open and its entry stays shown, since the device
  // can still be reached.
  EXPECT_TRUE(transport.IsChannelOpen(TransportLink::Cable));
  EXPECT_TRUE(KeyboardPage()->IsCommandOpen());
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsShown());

  m_f.sim.Unplug(keyboard);
  // With the receiver already gone there is no link left to move to, so this time the page closes.
  ASSERT_TRUE(m_f.PumpUntil([&] { return !KeyboardPage()->IsCommandOpen(); }));
  EXPECT_FALSE(transport.IsChannelOpen(TransportLink::Cable));
  EXPECT_FALSE(transport.IsChannelOpen(TransportLink::Receiver));
}

// Pulling the cable of a device whose receiver cannot reach it: the channel moves, but nothing is
// read or begun as if the device answered; the connect timer takes it from there.
TEST_F(ProgramTest, MoveToAReceiverWithoutLinkReadsNothing) {
  const auto receiver = sim::PlugNamedDevices(m_f.sim, "keyboard-receiver");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandOpen() && Entry(kKeyboardEntry)->IsShown(); }));
  const auto cable = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return !KeyboardPage()->IsCommandReceiverMode(); }));
  // Both cable rows must be in place before the counters are taken, or the late arrival of one
  // could be mistaken for an effect of the unplugging.
  ASSERT_TRUE(m_f.PumpUntil([&] { return RowAttached(0) && RowAttached(1); }));
  // The name "keyboard-receiver" plugs a receiver, so the static cast fits; the switch for its
  // radio link is in that class.
  auto* simReceiver = static_cast<sim::CSimReceiver*>(receiver[0].get());
  KeyboardPage()->SetHasStatusQuery(1);
  // The link is cut while the page works on the cable, so nothing is noticed until the cable is
  // pulled. The log is cleared after that, to hold just the packets of the move.
  simReceiver->SetLinked(false);
  simReceiver->ClearLog();
  // Baselines for the move; if either number grows, the page has treated the silent receiver as an
  // answering keyboard.
  const int opened = Wnd().keyboard->opened;
  const int powerReads = Wnd().keyboard->powerReads;

  m_f.sim.Unplug(cable[0]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandReceiverMode(); }));
  EXPECT_EQ(Wnd().keyboard->opened, opened) << "not opened as if the link were up";
  EXPECT_EQ(Wnd().keyboard->powerReads, powerReads) << "no power status read";
  int probes = 0, begins = 0;
  for (const auto& packet : simReceiver->Packets()) {
    // Byte 3 is read below to sort the packets, so shorter ones are skipped. 0xAA there counts as
    // a link probe and 0x01 as the begin of a transfer.
    if (packet.bytes.size() < 4) continue;
    probes += packet.bytes[3] == 0xAA ? 1 : 0;
    begins += packet.bytes[3] == 0x01 ? 1 : 0;
  }
  EXPECT_EQ(probes, 26) << "the link was asked 26 times";
  EXPECT_EQ(begins, 0) << "no transfer begun";
  // The entry stays, because the receiver itself is still plugged.
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsShown());
}

TEST_F(ProgramTest, HeadsetPageIsMadeOnItsFirstArrivalAndReused) {
  auto devices = sim::PlugNamedDevices(m_f.sim, "headset");
  // No headset page exists at start-up, so the wait covers its creation, its new entry at position
  // 3 and the showing of it. The null test comes before IsShown for that reason.
  ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().PagesOf(kDeviceKindHeadset).size() == 1 && Entry(3) != nullptr && Entry(3)->IsShown(); }));
  // Kept to show after the second plugging that the same object is used again.
  CMorvantaUSBDevice* page = Wnd().PagesOf(kDeviceKindHeadset)[0];
  EXPECT_TRUE(page->IsCommandOpen());
  EXPECT_EQ(page->GetPageRow(), -1) << "the headset page keeps no page row";
  EXPECT_EQ(Entry(3)->GetKind(), kDeviceKindHeadset);
  m_f.sim.Unplug(devices[0]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !Entry(3)->IsShown(); }));
  EXPECT_FALSE(page->IsCommandOpen());
  devices = sim::PlugNamedDevices(m_f.sim, "headset");
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(3)->IsShown(); }));
  EXPECT_EQ(Wnd().PagesOf(kDeviceKindHeadset).size(), 1u);
  EXPECT_EQ(Wnd().PagesOf(kDeviceKindHeadset)[0], page);
  // A second arrival that made another entry would have put it at position 4.
  EXPECT_EQ(Entry(4), nullptr);
}

TEST_F(ProgramTest, CreatorsMapReceiverRowsToTheirWiredIdentity) {
  struct Case {
    int row;
    bool keyboard;
  };
  // Rows 2 (keyboard receiver) and 6 (mouse receiver) stand for their wired partners.
  for (const Case c : {Case{2, true}, Case{6, false}}) {
    // A page of each kind already exists from start-up, so the checks look for one more than
    // before, and the new page is the last one.
    const size_t before = c.keyboard ? Wnd().PagesOf(kDeviceKindKeyboard).size() : Wnd().PagesOf(kDeviceKindMouse).size();
    EXPECT_TRUE(c.keyboard ? Wnd().CreatePanel(kDeviceKindKeyboard, c.row, 0) : Wnd().CreatePanel(kDeviceKindMouse, c.row, 0)) << c.row;
    const auto& pages = c.keyboard ? Wnd().PagesOf(kDeviceKindKeyboard) : Wnd().PagesOf(kDeviceKindMouse);
    ASSERT_EQ(pages.size(), before + 1);
    EXPECT_EQ(pages.back()->GetKindName(), c.keyboard ? L"keyboard" : L"mouse") << "the wired model's table row";
    HidInterfaceRow row;
    ASSERT_TRUE(Wnd().HidRows().GetRow(static_cast<size_t>(c.row), row));
    EXPECT_TRUE(DeviceIdEquals(pages.back()->GetHidRow(), row)) << "the page keeps the row it was made for";
  }
  // The refused calls: a row outside the table, and row 0, a keyboard row, asked for as headset
  // and as mouse. A refusal returns false and leaves no page behind, as the last check shows for
  // the headset.
  EXPECT_FALSE(Wnd().CreatePanel(kDeviceKindMousePad, 99, 0)) << "no such row";
  EXPECT_FALSE(Wnd().CreatePanel(kDeviceKindHeadset, 0, 0)) << "a keyboard row makes no headset page";
  EXPECT_FALSE(Wnd().CreatePanel(kDeviceKindMouse, 0, 0)) << "nor a mouse page";
  EXPECT_TRUE(Wnd().PagesOf(kDeviceKindHeadset).empty());
}

// A click anywhere on an entry selects it, its icon as well as its name: its page and its power
// widget come to the front.
TEST_F(ProgramTest, ClickingAnEntrySelectsItsPage) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard,mousepad");
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kKeyboardEntry)->IsShown() && Entry(kPadEntry)->IsShown(); }));
  auto* backend = dynamic_cast<DuiLib::CHeadlessBackend*>(Wnd().GetBackend());
  ASSERT_NE(backend, nullptr);
  DuiLib::CUITestDriver driver(Wnd().GetPaintManager(), *backend);
  // Returns false instead of asserting, because a gtest ASSERT can't be used in a function that
  // returns a value.
  const auto clickOn = [&](int entry, const wchar_t* part) {
    // Positions are settled by painting, so it has to come before GetPos. The click goes to the
    // middle of the part: edges 10 and 50 give 30.
    driver.Paint();
    DuiLib::CControlUI* control = Wnd().GetPaintManager().FindSubControlByName(Entry(entry), part);
    if (control == nullptr) return false;
    const RECT rc = control->GetPos();
    driver.ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    return true;
  };
  for (const wchar_t* part : {L"device_select", L"device_select_name"}) {
    SCOPED_TRACE(platform::WideToUtf8(part));
    // Each round first goes back to the keyboard, so that the click on the pad is a real change in
    // the second round too.
    ASSERT_TRUE(clickOn(kKeyboardEntry, L"device_select"));
    ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kKeyboardEntry)->IsSelected(); }));
    ASSERT_TRUE(clickOn(kPadEntry, part));
    ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kPadEntry)->IsSelected(); }));
    EXPECT_FALSE(Entry(kKeyboardEntry)->IsSelected());
    // One click has to move four things together: the page layout, the power layout, the selected
    // entry and the selected device.
    EXPECT_EQ(static_cast<DuiLib::CTabLayoutUI*>(Find(L"device_switch"))->GetCurSel(), kPadEntry);
    EXPECT_EQ(static_cast<DuiLib::CTabLayoutUI*>(Find(L"device_power_switch"))->GetCurSel(), kPadEntry);
    EXPECT_EQ(Wnd().GetSelectedEntry(), kPadEntry);
    EXPECT_EQ(Wnd().GetSelectedDevice(), Wnd().PagesOf(kDeviceKindMousePad)[0]);
  }
}

// The no-device notice covers the whole page area, at the start size and when the window grows.
TEST_F(ProgramTest, TheNoDeviceNoticeCoversThePageArea) {
  auto* backend = dynamic_cast<DuiLib::CHeadlessBackend*>(Wnd().GetBackend());
  ASSERT_NE(backend, nullptr);
  DuiLib::CUITestDriver driver(Wnd().GetPaintManager(), *backend);
  ASSERT_TRUE(NoDeviceShown());
  // The start-up layout tick (100 ms after the window opens) sets the window's size for the DPI
  // layout; let it pass first, or it would undo the sizes this test sets.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // Pumps while it waits, because the layout tick is a message of this window and would still be
  // pending after a plain sleep.
  ASSERT_TRUE(m_f.PumpUntil([&] { return std::chrono::steady_clock::now() >= settled; }));
  // The window first grows and then shrinks again, so a notice that kept its largest size would
  // fail at 960 by 640.
  for (const SIZE size : {SIZE{800, 572}, SIZE{1200, 800}, SIZE{960, 640}}) {
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    Wnd().ResizeClient(size.cx, size.cy);
    driver.PumpMessages();
    driver.Paint();
    const RECT area = Find(L"page_area")->GetPos();
    const RECT notice = Find(L"No_device_Link")->GetPos();
    // The border takes two pixels of the width in total: 800 gives 798, 1200 gives 1198.
    EXPECT_EQ(area.right - area.left, size.cx - 2) << "the page area spans the window inside its border";
    EXPECT_EQ(notice.left, area.left);
    EXPECT_EQ(notice.top, area.top);
    EXPECT_EQ(notice.right, area.right);
    EXPECT_EQ(notice.bottom, area.bottom);
  }
}

TEST_F(ProgramTest, PrevAndNextDoNotWrap) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard,mousepad");
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kKeyboardEntry)->IsShown() && Entry(kPadEntry)->IsShown(); }));
  // Selected explicitly, since which of the two entries is selected after plugging depends on the
  // order in which they arrive.
  Entry(kKeyboardEntry)->SetSelected(true);
  ASSERT_TRUE(Entry(kKeyboardEntry)->IsSelected());
  // The mouse entry at position 0 is hidden and must be passed over, so there is nothing to go to
  // and the selection stays.
  Wnd().SelectPrevDevice();
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsSelected()) << "nothing shown before the first";
  // From position 1 to position 2, the last entry that is shown; the step after this one has
  // nowhere to go.
  Wnd().SelectNextDevice();
  EXPECT_TRUE(Entry(kPadEntry)->IsSelected());
  EXPECT_FALSE(Entry(kKeyboardEntry)->IsSelected());
  Wnd().SelectNextDevice();
  EXPECT_TRUE(Entry(kPadEntry)->IsSelected()) << "no wrap past the last";
  Wnd().SelectPrevDevice();
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsSelected());
  EXPECT_TRUE(Wnd().IsMultiDeviceMode());
}

TEST_F(ProgramTest, TwoShownWithOneSyncSelectedClearsAllSync) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard,mousepad");
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kKeyboardEntry)->IsShown() && Entry(kPadEntry)->IsShown(); }));
  Entry(kKeyboardEntry)->SetSyncSelected(true);
  ASSERT_TRUE(Entry(kKeyboardEntry)->IsSyncSelected());
  // The pad is shown already; showing it again runs the check of the marks. With two entries shown
  // and one marked, that single mark is cleared.
  Wnd().ShowDeviceOption(kPadEntry, true, false);
  EXPECT_FALSE(Entry(kKeyboardEntry)->IsSyncSelected());
  // The same call with two marks, so the number of marks is what makes the difference.
  Entry(kKeyboardEntry)->SetSyncSelected(true);
  Entry(kPadEntry)->SetSyncSelected(true);
  Wnd().ShowDeviceOption(kPadEntry, true, false);
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsSyncSelected()) << "two marked entries keep their marks";
}

TEST_F(ProgramTest, HidingTheSelectedEntrySelectsAnotherShownOne) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard,mousepad");
  ASSERT_TRUE(m_f.PumpUntil([&] { return Entry(kKeyboardEntry)->IsShown() && Entry(kPadEntry)->IsShown(); }));
  // The pad must be the selected one before it is pulled; otherwise the keyboard could have been
  // selected all along and the test would show nothing.
  Entry(kPadEntry)->SetSelected(true);
  // devices[1] is the pad, the second name in the list given above.
  m_f.sim.Unplug(devices[1]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return !Entry(kPadEntry)->IsShown(); }));
  EXPECT_TRUE(Entry(kKeyboardEntry)->IsSelected());
  EXPECT_EQ(Wnd().GetSelectedDevice(), KeyboardPage());
  EXPECT_FALSE(NoDeviceShown());
}

TEST_F(ProgramTest, SecondStartActivatesTheFirstAndEndsWithZero) {
  // Hidden first, so that becoming visible again can be put down to the second start.
  Wnd().ShowWindow(false, false);
  ASSERT_FALSE(Wnd().IsWindowVisible());
  CProgram second;
  // Handing over counts as success: the exit code is kExitOk, and HandedOver() is what tells it
  // from a normal start.
  EXPECT_EQ(second.Start(m_f.Options()), kExitOk);
  EXPECT_TRUE(second.HandedOver());
  EXPECT_EQ(second.MainWnd(), nullptr);
  second.Shutdown();
  // The second program leaves an activation for the first, whose window shows itself when its
  // messages are pumped.
  EXPECT_TRUE(m_f.PumpUntil([&] { return Wnd().IsWindowVisible(); })) << "activation (0, 1) brings the first to the front";
  // Called on the test's own thread, so it has to return by itself. Without the handover it would
  // run a message loop of its own.
  EXPECT_EQ(LomarMain(m_f.Options()), kExitOk) << "the whole entry hands over the same way";
}

TEST_F(ProgramTest, ClosingEndsEveryWorker) {
  const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] { return KeyboardPage()->IsCommandOpen(); }));
  EXPECT_EQ(m_f.CloseAndRun(), 0);
  // The window object is still there after its window has closed, so the slots can be asked. Each
  // worker must have ended by the time CloseAndRun returns, with no further wait.
  for (int slot = 0; slot < CMainWnd::kWorkerSlotCount; ++slot) EXPECT_FALSE(Wnd().IsWorkerRunning(slot)) << slot;
  EXPECT_FALSE(Wnd().IsWindowVisible());
}

TEST_F(ProgramTest, CreateControlMatchesTagsWithoutCaseAndKnowsNoOthers) {
  struct Case {
    const wchar_t* tag;
    const wchar_t* cls;  // null: no control
  };
  // The upper-case and lower-case tags show that case is ignored, and "CircleProgressX" shows that
  // the whole tag must match, not just its beginning. Unknown and empty tags give null.
  const Case cases[] = {
      {L"CircleProgress", L"CircleProgress"},
      {L"circleprogress", L"CircleProgress"},
      {L"SELECTPANEL", L"SelectPanel"},
      {L"DeviceKeyButton", L"DeviceKeyButton"},
      {L"morvantamousedevice", L"MorvantaMouseDevice"},
      {L"MorvantaMousePadDevice", L"MorvantaMousePadDevice"},
      {L"MorvantaHS6533Device", L"MorvantaHS6533Device"},
      {L"LightControl", L"LightControl"},
      {L"ShootControl", L"ShootControl"},
      {L"ComboEditContainerElement", L"ComboEditContainerElement"},
      {L"NoSuchControl", nullptr},
      {L"CircleProgressX", nullptr},
      {L"", nullptr},
  };
  for (const Case& c : cases) {
    DuiLib::CControlUI* control = Wnd().CreateControl(c.tag);
    if (c.cls == nullptr) {
      EXPECT_EQ(control, nullptr) << platform::WideToUtf8(c.tag);
      continue;
    }
    ASSERT_NE(control, nullptr) << platform::WideToUtf8(c.tag);
    EXPECT_STREQ(control->GetClass(), c.cls);
    // The control was never added to a container, so the test has to delete it.
    delete control;
  }
  // A template tag builds its skin file.
  DuiLib::CControlUI* profile = Wnd().CreateControl(L"deviceprofileui");
  ASSERT_NE(profile, nullptr);
  delete profile;
}

TEST_F(ProgramTest, EveryProgramClassIsKnownToTheFactoryByItsName) {
  // Keeps the list and this test in step: a class added to or removed from the list needs a new
  // number here.
  ASSERT_EQ(kProgramControlClasses.size(), 24u);
  for (const wchar_t* name : kProgramControlClasses) {
    DuiLib::CControlUI* control = DuiLib::CControlFactory::GetInstance()->CreateControl(name);
    ASSERT_NE(control, nullptr) << platform::WideToUtf8(name);
    // "CDeviceOptionUI" is a "DeviceOption", "CMorvantaUSBDevice" a "MorvantaUSBDevice".
    std::wstring expected = std::wstring(name).substr(1);
    // The leading C is already cut off. "DeviceOptionUI" loses its last two letters, while
    // "MorvantaUSBDevice" doesn't end in UI and stays as it is.
    if (expected.size() > 2 && expected.ends_with(L"UI")) expected.resize(expected.size() - 2);
    // Three keep other names: the chart the plain control's, the update and cloud-share rows
    // their full ones.
    if (std::wstring(name) == L"CChartViewUI") expected = L"ControlUI";
    // The rule above has cut the UI from these names, so it is put back.
    if (std::wstring(name) == L"CUpdateInfoListItemUI") expected = L"UpdateInfoListItemUI";
    if (std::wstring(name) == L"CCloudShareListItemUI") expected = L"CloudShareListItemUI";
    EXPECT_EQ(std::wstring(control->GetClass()), expected);
    delete control;
  }
  EXPECT_EQ(DuiLib::CControlFactory::GetInstance()->CreateControl(L"CMorvantaKeyboardDevice"), nullptr)
      << "the keyboard and mouse pages come from the window's own tags";
}

}  // namespace

namespace {

// Every kind's page as its real skin builds it: the operation tabs switch the function layout
// the skin names after the page, and the select panel, which the skins nest in the page's
// layout, is found and binds the key and light buttons it holds.
TEST_F(ProgramTest, EveryKindsPageFromItsSkinFindsItsFunctionSwitchAndButtons) {
  for (const DeviceKindRow& kind : DeviceKindTable) {
    SCOPED_TRACE(kind.pageTag);
    // The headset has no page at start-up, so one is created from the first row of the interface
    // table with this kind and the main role. The search stops at the first match.
    if (Wnd().PagesOf(kind.kind).empty()) {
      int mainRow = -1;
      for (int i = 0; i < kHidInterfaceTableCount && mainRow < 0; ++i) {
        const HidInterfaceRow& r = HidInterfaceTable[static_cast<size_t>(i)];
        if (r.deviceType == kind.kind && r.role == kRoleMain) mainRow = i;
      }
      ASSERT_TRUE(Wnd().CreatePanel(kind.kind, mainRow, 0));
    }
    ASSERT_EQ(Wnd().PagesOf(kind.kind).size(), 1u);
    CMorvantaUSBDevice* page = Wnd().PagesOf(kind.kind)[0];

    // The layout is named after the page, so the name is put together from the page's own name and
    // a fixed ending.
    CDuiString layoutName = page->GetName();
    layoutName += L"_function_switch";
    auto* layout = static_cast<DuiLib::CTabLayoutUI*>(
        Wnd().GetPaintManager().FindSubControlByName(page, layoutName)->GetInterface(L"TabLayout"));
    ASSERT_NE(layout, nullptr) << layoutName.GetData();
    if (layout->GetCount() > 1) {  // the pad's layout has its lighting page only
      // Tab numbers and page positions differ: tab 3 shows function page 1, tab 1 shows page 0.
      // Going to the macros first makes the return to lighting a visible change.
      page->SwitchFunctionTab(3);  // macros: function page 1
      EXPECT_EQ(layout->GetCurSel(), 1);
    }
    page->SwitchFunctionTab(1);  // lighting: function page 0
    EXPECT_EQ(layout->GetCurSel(), 0);
    EXPECT_EQ(page->GetFunctionTab(), 1);

    DuiLib::CControlUI* panel = page->GetSelectPanel();
    ASSERT_NE(panel, nullptr);
    // A search among the page's direct children would not find this panel, so the page has to look
    // deeper.
    EXPECT_NE(panel->GetParent(), static_cast<DuiLib::CControlUI*>(page)) << "the skin nests it in a layout";
    auto* buttons = static_cast<DuiLib::CContainerUI*>(panel->GetInterface(L"Container"));
    ASSERT_NE(buttons, nullptr);
    int skinButtons = 0;
    for (int i = 0; i < buttons->GetCount(); ++i) {
      // The comparison gives 0 or 1, so the sum is the number of key buttons the skin has put into
      // the panel.
      skinButtons += CDuiString(buttons->GetItemAt(i)->GetClass()) == L"DeviceKeyButton";
    }
    int bound = 0;
    for (int i = 0; i < page->GetKeyCount(); ++i) bound += page->GetKeyButton(i) != nullptr;
    // One button can serve as both key and light. Where the same index gives the same button it
    // was counted in the loop above and is left out here.
    for (int i = 0; i < page->GetLightCount(); ++i) bound += page->GetLightButton(i) != nullptr && page->GetKeyButton(i) != page->GetLightButton(i);
    EXPECT_LE(bound, skinButtons);

    // A key button added to that nested panel is bound by the next set-up.
    auto* key = new CDeviceKeyButtonUI;
    // The control's name gives the key index and its user data the light index, so this one button
    // stands for key 0 and light 0.
    key->SetName(L"key_0");
    key->SetUserData(L"light_0");
    // From here on the button belongs to the panel, so the test doesn't delete it.
    buttons->Add(key);
    // Runs the binding again over the panel's present buttons; without it the page would keep what
    // it bound before the button was added.
    page->InitDevice();
    // A kind without keys, where GetKeyCount() is 0, must give null here although the button is
    // named key_0. The light is bound in either case.
    EXPECT_EQ(page->GetKeyButton(0), page->GetKeyCount() > 0 ? key : nullptr);
    ASSERT_GT(page->GetLightCount(), 0);
    EXPECT_EQ(page->GetLightButton(0), key);
    // A newly bound button starts white and at full level, 255.
    EXPECT_EQ(key->GetKeyColour(), 0xFFFFFFu);
    EXPECT_EQ(key->GetKeyLevel(), 255);
  }
}

}  // namespace
