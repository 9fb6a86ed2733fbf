// The device-list entry: icons by kind, the sync pair, tab and power-switch bindings, and the
// timers that connect, poll, query and watch a device, against a recording device and a real
// owner window on the loop.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceOptionUI.h"
#include "platform/Tick.h"
#include "platform/Window.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

// Stands in for the device. Commands and the link question append a name to calls, so tests can
// check both how often and in what order the entry acted. The const getters record nothing and
// answer from plain fields, which a test may change between two ticks to play a closed transport
// or a lost link.
class CFakeDevice : public IDeviceEntryTarget {
 public:
  void SendLiveColours() override {
    calls.push_back("colours");
    // The hook runs after the call is recorded, so Count("colours") read inside it already
    // includes the current tick. The live-colour test relies on this for its even and odd ticks.
    if (onColours) onColours();
  }
  void OnDeviceOpened() override { calls.push_back("opened"); }
  void OnDeviceSync() override { calls.push_back("sync"); }
  void OnEntryTimer1003() override { calls.push_back("1003"); }
  void OnEntryTimer1004() override { calls.push_back("1004"); }
  void ReadPowerStatus() override { calls.push_back("power"); }
  // Recorded although it is a question, because the count of link questions is how the tests see
  // connect attempts and watchdog ticks.
  bool IsReceiverLinkUp() override {
    calls.push_back("link");
    return linkUp;
  }
  CControlUI* GetEntrySelectPanel() const override { return panel; }
  // Fixed at true, so these tests do not cover an inactive window.
  bool IsEntryWindowActive() const override { return true; }
  bool EntryHasStatusQuery() const override { return statusQuery; }
  bool EntryHasLiveColours() const override { return live; }
  bool IsCommandOpen() const override { return open; }
  bool IsCommandReceiverMode() const override { return receiver; }
  HWND GetEntryOwnerWindow() const override { return owner; }
  // The row the entry puts in the first parameter of its online reports; the receiver test expects
  // this 3 back.
  int GetEntryPageRow() const override { return 3; }
  void SetEntry(CDeviceOptionUI* option) override { entry = option; }

  // Compares whole names, so "1003" and "1004" are counted apart.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::function<void()> onColours;  // what the live colours do to the picture on each tick
  CControlUI* panel = nullptr;
  bool linkUp = true;
  bool statusQuery = false;
  bool open = true;
  bool receiver = false;
  bool live = true;
  HWND owner = nullptr;
  CDeviceOptionUI* entry = nullptr;
};

// Builds the one tag these tests add and answers null for other tags.
class Factory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    return wcscmp(tag, L"DeviceOption") == 0 ? CDeviceOptionUI::CreateDeviceOption() : nullptr;
  }
};

// The entry named entry has the three children that the bindings look up by name, while bare has
// none. The tab has two pages, so page index 1 is the last valid one.
const wchar_t* const kSkin =
    L"<Window><VerticalLayout name='root'>"
    L"<HorizontalLayout height='40'>"
    L"<DeviceOption name='entry' width='120'><Option name='device_select' width='40'/>"
    L"<Option name='synchro_device_select' width='20'/><Label name='device_select_name'/></DeviceOption>"
    L"<DeviceOption name='bare' width='40'/>"
    L"</HorizontalLayout>"
    L"<TabLayout name='device_switch'><Control/><Control/></TabLayout>"
    L"</VerticalLayout></Window>";

// One kDeviceOnlineMessage as the owner window got it: the device's page row, then 0 for offline
// or 1 for online.
struct OnlineReport {
  WPARAM row;
  LPARAM state;
};

class DeviceOptionUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_host.Load(kSkin, &m_factory, 300, 100), nullptr);
    m_entry = static_cast<CDeviceOptionUI*>(m_host.Manager().FindControl(L"entry"));
    ASSERT_NE(m_entry, nullptr);
    // The window procedure captures the fixture by this, so the window must be destroyed before
    // the fixture is; TearDown does that.
    m_owner = platform::CreatePlatformWindow(
        [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
          // The report is stored and nothing else is done with it. A change in the entry after a
          // report is therefore the work of the entry or of the test, not of this owner.
          if (msg == CDeviceOptionUI::kDeviceOnlineMessage) m_reports.push_back({w, l});
          return platform::DefWindowProc(h, msg, w, l);
        },
        L"EntryOwner", L"owner");
    m_device.owner = m_owner;
  }
  void TearDown() override { platform::DestroyPlatformWindow(m_owner); }
  // Time moves in small steps, as a running loop sees it, so that periodic timers fire each period.
  void Advance(DWORD ms) {
    while (ms > 0) {
      // The last step takes only the remainder, so the total is exact: Advance(499) makes 99 steps
      // of 5 ms and one of 4 ms. Checks that stop 1 ms before a timer is due depend on that.
      const DWORD step = ms < 5 ? ms : 5;
      m_clock.Advance(step);
      m_host.Driver().PumpMessages();
      ms -= step;
    }
  }

  // Members are destroyed in reverse order, so the clock is there before the host is built and
  // still there when the host goes.
  platform::ManualClock m_clock;
  CHeadlessHost m_host;
  Factory m_factory;
  CDeviceOptionUI* m_entry = nullptr;
  CFakeDevice m_device;
  HWND m_owner = nullptr;
  std::vector<OnlineReport> m_reports;
};

// The cast is unchecked, so the name must belong to an option. An unknown name gives null.
COptionUI* OptionOf(CPaintManagerUI& manager, const wchar_t* name) {
  return static_cast<COptionUI*>(manager.FindControl(name));
}

// Before a kind is set the entry shows the unknown-device icons and has no power switch, which is
// index -1.
TEST_F(DeviceOptionUITest, ClassAndStartState) {
  EXPECT_STREQ(m_entry->GetClass(), L"DeviceOption");
  EXPECT_EQ(m_entry->GetInterface(L"DeviceOption"), m_entry);
  EXPECT_TRUE(m_entry->IsShown());
  EXPECT_EQ(m_entry->GetPowerSwitchIndex(), -1);
  EXPECT_EQ(m_entry->GetIconNormal(), L"common/device_ico/unknow_device_normal.png");
  EXPECT_EQ(m_entry->GetIconSyncSelected(), L"common/device_ico/unknow_device_synchro_selected.png");
  // Attaching links both sides: the entry keeps the device, and the device learns its entry
  // through SetEntry.
  m_entry->AttachDevice(&m_device);
  EXPECT_EQ(m_device.entry, m_entry);
  EXPECT_EQ(m_entry->GetDevice(), &m_device);
}

TEST_F(DeviceOptionUITest, IconsAndTooltipByKind) {
  struct Case {
    int kind, sub;
    const wchar_t* normal;
    const wchar_t* tooltip;
  };
  // Sub-kind 5 on kind 1 changes nothing, but on kind 3 the sub-kind chooses between hard and soft
  // pad. Kinds 4 and 7 share one icon set, and kind 9 stands for a kind without icons of its own.
  const Case cases[] = {
      {1, 5, L"common/device_ico/kb_device_normal.png", L"kb_device_name_text"},
      {2, 0, L"common/device_ico/ms_device_normal.png", L"ms_device_name_text"},
      {3, 0, L"common/device_ico/hard_mp_device_normal.png", L"hard_mp_device_name_text"},
      {3, 1, L"common/device_ico/soft_mp_device_normal.png", L"soft_mp_device_name_text"},
      {4, 0, L"common/device_ico/hd_device_normal.png", L"hd_device_name_text"},
      {7, 2, L"common/device_ico/hd_device_normal.png", L"hd_device_name_text"},
      {5, 0, L"common/device_ico/hub_device_normal.png", L"hub_device_name_text"},
      {9, 0, L"common/device_ico/unknow_device_normal.png", L"unknow_device_name_text"},
  };
  COptionUI* option = OptionOf(m_host.Manager(), L"device_select");
  // One entry goes through all the rows, so each row also proves that the pictures of the row
  // before were replaced.
  for (const Case& c : cases) {
    m_entry->SetKind(c.kind, c.sub);
    EXPECT_EQ(m_entry->GetKind(), c.kind);
    EXPECT_EQ(m_entry->GetSubKind(), c.sub);
    EXPECT_STREQ(option->GetNormalImage(), c.normal) << c.kind << "/" << c.sub;
    // The disabled picture is the normal one, so disabling the option does not blank its icon.
    EXPECT_STREQ(option->GetDisabledImage(), c.normal);
    EXPECT_EQ(option->GetToolTip(), c.tooltip);
  }
}

TEST_F(DeviceOptionUITest, KeyboardIconsAndSyncPair) {
  COptionUI* option = OptionOf(m_host.Manager(), L"device_select");
  m_entry->SetKind(1, 0);
  EXPECT_STREQ(option->GetNormalImage(), L"common/device_ico/kb_device_normal.png");
  EXPECT_STREQ(option->GetSelectedImage(), L"common/device_ico/kb_device_selected.png");
  // Selecting the sync option swaps the normal and the selected picture together, at once and
  // without another SetKind.
  m_entry->SetSyncSelected(true);
  EXPECT_TRUE(m_entry->IsSyncSelected());
  EXPECT_STREQ(option->GetNormalImage(), L"common/device_ico/kb_device_synchro_normal.png");
  EXPECT_STREQ(option->GetSelectedImage(), L"common/device_ico/kb_device_synchro_selected.png");
  // Hiding the sync option is separate from deselecting it; the choice of icons follows the
  // selection, not the visibility.
  m_entry->ShowSyncOption(false);
  EXPECT_FALSE(OptionOf(m_host.Manager(), L"synchro_device_select")->IsVisible());
  EXPECT_STREQ(option->GetNormalImage(), L"common/device_ico/kb_device_synchro_normal.png")
      << "a hidden but selected sync option keeps the sync pair";
  m_entry->SetSyncSelected(false);
  EXPECT_STREQ(option->GetNormalImage(), L"common/device_ico/kb_device_normal.png");
}

TEST_F(DeviceOptionUITest, PadWithUnknownSubKindKeepsIcons) {
  COptionUI* option = OptionOf(m_host.Manager(), L"device_select");
  m_entry->SetKind(2, 0);
  // Kind 3 knows sub-kinds 0 and 1. With 2 the kind is stored but the icons of kind 2 stay, unlike
  // an unknown kind such as 9, which switches to the unknown-device icons.
  m_entry->SetKind(3, 2);
  EXPECT_EQ(m_entry->GetKind(), 3);
  EXPECT_STREQ(option->GetNormalImage(), L"common/device_ico/ms_device_normal.png");
  EXPECT_EQ(m_entry->GetIconNormal(), L"common/device_ico/ms_device_normal.png");
}

TEST_F(DeviceOptionUITest, BindingsNameGroupAndSelection) {
  m_entry->SetDeviceName(L"Keyboard");
  EXPECT_EQ(m_host.Manager().FindControl(L"device_select_name")->GetText(), L"Keyboard");
  m_entry->SetGroup(L"tab_header_device");
  EXPECT_STREQ(OptionOf(m_host.Manager(), L"device_select")->GetGroup(), L"tab_header_device");
  m_entry->BindTab(L"device_switch", 1);
  EXPECT_EQ(m_entry->GetBoundTabIndex(), 1);
  EXPECT_STREQ(m_entry->GetBoundTabName(), L"device_switch");
  // Without a name the index is not taken either, so it stays at -1 and does not become 4.
  m_entry->SetPowerSwitch(nullptr, 4);
  EXPECT_EQ(m_entry->GetPowerSwitchIndex(), -1);
  // A name with index -1 is accepted: the name is stored while the index still says that no switch
  // is chosen.
  m_entry->SetPowerSwitch(L"device_power_switch", -1);
  EXPECT_STREQ(m_entry->GetPowerSwitchName(), L"device_power_switch");
  EXPECT_EQ(m_entry->GetPowerSwitchIndex(), -1);
  m_entry->SetPowerSwitch(L"device_power_switch", 2);
  EXPECT_EQ(m_entry->GetPowerSwitchIndex(), 2);
  // Selecting the entry also turns the bound tab to its page, here index 1 of device_switch as set
  // by BindTab above.
  m_entry->SetSelected(true);
  EXPECT_TRUE(m_entry->IsSelected());
  auto* pages = static_cast<CTabLayoutUI*>(m_host.Manager().FindControl(L"device_switch"));
  EXPECT_EQ(pages->GetCurSel(), 1);
  // Hiding must show in both answers, the entry's own IsShown and the control's IsVisible.
  m_entry->SetVisible(false);
  EXPECT_FALSE(m_entry->IsShown());
  EXPECT_FALSE(m_entry->IsVisible());
}

// Writes down each notification as type/sender, so that one comparison checks what was raised, by
// whom and how often.
class CHeardNotes : public INotifyUI {
 public:
  void Notify(TNotifyUI& msg) override {
    // A notification may come without a sender; its name is then left empty.
    notes.push_back(msg.sType.str() + L"/" + (msg.pSender != nullptr ? msg.pSender->GetName().str() : L""));
  }
  std::vector<std::wstring> notes;
};

TEST_F(DeviceOptionUITest, ActivateRaisesSelectChangedFromTheEntry) {
  CHeardNotes heard;
  m_host.Manager().AddNotifier(&heard);
  EXPECT_TRUE(m_entry->Activate());
  // The loop is pumped before the check, so a notification that is queued and not sent directly is
  // heard as well.
  m_host.Driver().PumpMessages();
  // Comparing the whole list demands exactly one note, sent in the name of the entry and not of
  // its device_select child.
  EXPECT_EQ(heard.notes, std::vector<std::wstring>{L"selectchanged/entry"});
  heard.notes.clear();
  m_entry->SetVisible(false);
  EXPECT_FALSE(m_entry->Activate()) << "a hidden entry does not act";
  m_host.Driver().PumpMessages();
  EXPECT_TRUE(heard.notes.empty());
  // The manager holds a pointer to a local object and outlives this test body, so the notifier has
  // to be taken out before it goes out of scope.
  m_host.Manager().RemoveNotifier(&heard);
}

// With no child options to ask, the getters fall back to -1, null and false, and the setters must
// cope with having nothing to update.
TEST_F(DeviceOptionUITest, EntryWithoutChildrenAnswersSafely) {
  auto* bare = static_cast<CDeviceOptionUI*>(m_host.Manager().FindControl(L"bare"));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetBoundTabIndex(), -1);
  EXPECT_EQ(bare->GetBoundTabName(), nullptr);
  EXPECT_FALSE(bare->IsSelected());
  EXPECT_FALSE(bare->IsSyncSelected());
  bare->SetKind(1, 0);
  bare->SetSyncSelected(true);
  // The entry keeps the icon path itself, so SetKind takes effect even with no device_select child
  // to show the picture.
  EXPECT_EQ(bare->GetIconNormal(), L"common/device_ico/kb_device_normal.png");
}

// The first poll asks for 5 ms; window timers run no faster than every 10 ms, as on Windows.
TEST_F(DeviceOptionUITest, WiredConnectPollsAt5Then10AndNeverWatches) {
  m_entry->AttachDevice(&m_device);
  m_entry->StartConnectTimer();
  // The connect is due at 500 ms. Stopping at 499 and then adding 1 fixes both sides of that
  // limit.
  Advance(499);
  EXPECT_EQ(m_device.Count("opened"), 0);
  Advance(1);
  EXPECT_EQ(m_device.Count("opened"), 1);
  EXPECT_EQ(m_device.Count("link"), 0) << "a wired device is not asked for its receiver link";
  // After 9 ms the 5 ms request has not fired yet; the tenth millisecond brings the first tick.
  Advance(9);
  EXPECT_EQ(m_device.Count("colours"), 0);
  Advance(1);
  EXPECT_EQ(m_device.Count("colours"), 1);
  // At 10 ms a tick, 100 ms add 10 ticks to the first one, which makes 11.
  Advance(100);
  EXPECT_EQ(m_device.Count("colours"), 11);
  EXPECT_EQ(m_device.Count("power"), 0) << "no status query, no timer 1005";
  // Far beyond the 2000 ms after which a receiver connection is first watched, so a watchdog would
  // have shown itself by now.
  Advance(10000);
  EXPECT_EQ(m_device.Count("link"), 0) << "no watchdog on a cable";
  EXPECT_TRUE(m_reports.empty());
  m_device.open = false;
  const int before = m_device.Count("colours");
  Advance(100);
  // One more tick still comes through after the close. A poll left running would have added 10 in
  // these 100 ms.
  EXPECT_EQ(m_device.Count("colours"), before + 1) << "the poll stops once the transport is closed";
}

TEST_F(DeviceOptionUITest, StatusQueryEvery5sAfterFirst50ms) {
  m_device.statusQuery = true;
  m_entry->AttachDevice(&m_device);
  m_entry->StartConnectTimer();
  // The first query is due 50 ms after the connect at 500, so at 549 there is none and at 550
  // there is one.
  Advance(500 + 49);
  EXPECT_EQ(m_device.Count("power"), 0);
  Advance(1);
  EXPECT_EQ(m_device.Count("power"), 1);
  Advance(5000);
  EXPECT_EQ(m_device.Count("power"), 2);
  // Unlike the colour poll, this timer is not ended by a closed transport: the queries fall at
  // 550, 5550 and 10550 ms.
  m_device.open = false;
  Advance(5000);
  EXPECT_EQ(m_device.Count("power"), 3) << "the status query goes on with the transport closed";
}

TEST_F(DeviceOptionUITest, ReceiverLinkDownHidesOnceAndRetriesSilently) {
  m_device.receiver = true;
  m_device.linkUp = false;
  m_entry->AttachDevice(&m_device);
  m_entry->StartConnectTimer();
  Advance(500);
  ASSERT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_reports[0].row, 3u);
  EXPECT_EQ(m_reports[0].state, 0);
  // The owner window here only records, so it was the entry that hid itself when the connect found
  // no link.
  EXPECT_FALSE(m_entry->IsShown());
  // A failed connect tries again every 3000 ms: the link is asked for at 500, 3500, 6500 and 9500
  // ms, four times in all. The offline report is not repeated, since the state has not changed.
  Advance(3000 * 3);
  EXPECT_EQ(m_device.Count("link"), 4);
  EXPECT_EQ(m_reports.size(), 1u);
  EXPECT_EQ(m_device.Count("opened"), 0);
  m_device.linkUp = true;
  // The try at 12500 ms finds the link, so the online report and the opening of the device come
  // together.
  Advance(3000);
  ASSERT_EQ(m_reports.size(), 2u);
  EXPECT_EQ(m_reports[1].state, 1);
  EXPECT_EQ(m_device.Count("opened"), 1);
  // The first poll comes 10 ms after the connect through the receiver too; only the ticks after it
  // are 50 ms apart.
  Advance(10);
  EXPECT_EQ(m_device.Count("colours"), 1);
  Advance(50);
  EXPECT_EQ(m_device.Count("colours"), 2) << "receiver mode polls every 50 ms";
}

TEST_F(DeviceOptionUITest, WatchdogReportsLinkChanges) {
  m_device.receiver = true;
  m_device.statusQuery = true;
  m_entry->AttachDevice(&m_device);
  m_entry->StartConnectTimer();
  Advance(500);
  ASSERT_EQ(m_reports.size(), 1u);
  // Connecting asks for the link as well, so the watchdog's questions are counted from here.
  const int linksAfterConnect = m_device.Count("link");
  Advance(2000);
  EXPECT_EQ(m_device.Count("link"), linksAfterConnect + 1) << "first watch after 2000 ms";
  EXPECT_EQ(m_reports.size(), 1u) << "link up and shown: nothing to report";
  m_device.linkUp = false;
  // After the first watch the period is 3000 ms, so exactly one watch falls in this span and finds
  // the link gone.
  Advance(3000);
  ASSERT_EQ(m_reports.size(), 2u);
  EXPECT_EQ(m_reports[1].state, 0);
  // The hiding matters for the next step: a link that is up while the entry is shown gives no
  // report, so the return would go unreported if the entry were still visible.
  m_entry->SetVisible(false);  // what the owner does on an offline report
  m_device.linkUp = true;
  // The status query has been running since the connect, so a baseline is taken and only growth is
  // asked for.
  const int powerBefore = m_device.Count("power");
  Advance(3000);
  ASSERT_EQ(m_reports.size(), 3u);
  EXPECT_EQ(m_reports[2].state, 1);
  EXPECT_GT(m_device.Count("power"), powerBefore);
}

TEST_F(DeviceOptionUITest, TimersWithoutDeviceDoNothing) {
  // The timers are set straight on the manager, because no device is attached yet to start them.
  m_host.Manager().SetTimer(m_entry, TIMER_DEVICE_SYNC, 10);
  m_host.Manager().SetTimer(m_entry, TIMER_DEVICE_CONNECT, 10);
  Advance(10);
  m_entry->AttachDevice(&m_device);
  // The device is attached only after the first tick. Timers still repeating every 10 ms would
  // reach it many times in these 10 seconds.
  Advance(10000);
  EXPECT_TRUE(m_device.calls.empty()) << "the tick killed its timer and did nothing";
}

TEST_F(DeviceOptionUITest, SyncAndReservedTimersReachTheDeviceOnce) {
  m_entry->AttachDevice(&m_device);
  for (UINT id : {TIMER_DEVICE_SYNC, TIMER_DEVICE_1003, TIMER_DEVICE_1004}) m_host.Manager().SetTimer(m_entry, id, 50);
  // Ten periods of 50 ms pass, yet each timer reaches the device once, so each is ended by its
  // first tick. Comparing the whole list also fixes the order, which is the order of arming.
  Advance(500);
  EXPECT_EQ(m_device.calls, (std::vector<std::string>{"sync", "1003", "1004"}));
}

TEST_F(DeviceOptionUITest, WatchdogOnlyWhileOpen) {
  m_entry->AttachDevice(&m_device);
  m_device.receiver = true;
  m_device.open = false;
  m_entry->ArmWirelessWatchdog(100);
  // Twice the delay passes with the transport closed and the link is never asked for. Once it is
  // open, the watch is armed anew and asks after its 100 ms.
  Advance(200);
  EXPECT_EQ(m_device.Count("link"), 0);
  m_device.open = true;
  m_entry->ArmWirelessWatchdog(100);
  Advance(100);
  EXPECT_EQ(m_device.Count("link"), 1);
}

}  // namespace

namespace {

// A key picture that counts how often it, and each of its keys, is painted.
class CCountingPanel : public CHorizontalLayoutUI {
 public:
  // Counts paint passes over the picture, then paints as usual so that the keys inside are reached
  // too.
  bool DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) override {
    ++paints;
    return CHorizontalLayoutUI::DoPaint(hDC, rcPaint, pStopControl);
  }
  int paints = 0;
};

class CCountingKey : public CDeviceKeyButtonUI {
 public:
  // Counted apart from the panel, because a pass over the picture need not paint every key in it.
  void PaintStatusImage(HDC hDC) override {
    ++paints;
    CDeviceKeyButtonUI::PaintStatusImage(hDC);
  }
  int paints = 0;
};

// Adds a key picture to the entry and starts with live colours off, so the poll goes to sleep
// after a tick unless a test turns them on.
class DevicePollTest : public DeviceOptionUITest {
 protected:
  void SetUp() override {
    DeviceOptionUITest::SetUp();
    m_panel = new CCountingPanel;
    m_panel->SetFixedHeight(20);
    // The loop variable is a reference to the array slot, so the new key is stored in m_keys as
    // well as added to the panel.
    for (CCountingKey*& key : m_keys) {
      key = new CCountingKey;
      key->SetFixedWidth(20);
      key->SetAttribute(L"lightimage", L"light.png");
      m_panel->Add(key);
    }
    // The skin's tree takes over the panel and its keys; the fixture's pointers are only for
    // looking, and nothing here deletes them.
    static_cast<CContainerUI*>(m_host.Manager().FindControl(L"root"))->Add(m_panel);
    m_device.panel = m_panel;
    m_device.live = false;
    m_entry->AttachDevice(&m_device);
    // The picture is painted only while the entry is selected, so the tests start from a selected
    // entry.
    m_entry->SetSelected(true);
    // Gives the first layout and paint time to happen before a test takes its paint baseline.
    Advance(20);
  }
  // Connects and lets the first poll run.
  void Connect() {
    m_entry->StartConnectTimer();
    // Taken before time moves and compared as a difference, so that a test may connect a second
    // time.
    const int opened = m_device.Count("opened");
    // 500 ms for the connect plus 10 ms for the first poll.
    Advance(510);
    ASSERT_EQ(m_device.Count("opened"), opened + 1);
  }

  CCountingPanel* m_panel = nullptr;
  std::array<CCountingKey*, 3> m_keys{};
};

TEST_F(DevicePollTest, WithoutLiveColoursThePollRunsOnceAndSleepsUntilWoken) {
  const int paintsBefore = m_panel->paints;
  Connect();
  EXPECT_EQ(m_device.Count("colours"), 1);
  EXPECT_EQ(m_panel->paints, paintsBefore + 1) << "the first tick paints the key picture once";
  EXPECT_TRUE(m_entry->IsPollAsleep());
  // A poll that stayed awake would run about 300 times in this span at its 10 ms pace.
  Advance(3000);
  EXPECT_EQ(m_device.Count("colours"), 1) << "asleep: no tick";
  EXPECT_EQ(m_panel->paints, paintsBefore + 1) << "asleep: the unchanged picture is not painted again";

  // Something changed what the poll shows: one tick, one paint, asleep again.
  m_entry->WakePoll();
  EXPECT_FALSE(m_entry->IsPollAsleep());
  Advance(10);
  EXPECT_EQ(m_device.Count("colours"), 2);
  EXPECT_EQ(m_panel->paints, paintsBefore + 2);
  Advance(1000);
  EXPECT_EQ(m_device.Count("colours"), 2);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  // Wakes that come together give one tick.
  m_entry->WakePoll();
  m_entry->WakePoll();
  Advance(1000);
  EXPECT_EQ(m_device.Count("colours"), 3);
}

TEST_F(DevicePollTest, LiveColoursKeepThePollAtItsPaceAndPaintOnlyTheKeysThatChanged) {
  Connect();
  ASSERT_TRUE(m_entry->IsPollAsleep());
  // The change of the flag alone is not noticed by a sleeping poll; it takes a wake to run the
  // tick that sees it.
  m_device.live = true;
  m_entry->WakePoll();
  Advance(10);
  // Baselines are taken after the second tick, the one the wake caused, so that its paint is not
  // counted below.
  const int paints = m_panel->paints;
  const std::array<int, 3> keyPaints{m_keys[0]->paints, m_keys[1]->paints, m_keys[2]->paints};
  // The live colours change one key, and only on every other tick.
  std::uint32_t colour = 1;
  m_device.onColours = [&] {
    // The ten ticks to come see counts 3 to 12, and 4, 6, 8, 10 and 12 are even, which gives five
    // changes. The rising colour makes each of them a real change, so five paints are expected.
    if (m_device.Count("colours") % 2 == 0) m_keys[1]->SetKeyColour(colour++, 255, true);
  };
  Advance(100);
  EXPECT_EQ(m_device.Count("colours"), 2 + 10) << "one tick per 10 ms on a cable";
  EXPECT_EQ(m_panel->paints, paints + 5) << "painted on the ticks that changed a colour";
  EXPECT_EQ(m_keys[1]->paints, keyPaints[1] + 5);
  EXPECT_EQ(m_keys[0]->paints, keyPaints[0]) << "a key whose colour stayed is not painted";
  EXPECT_EQ(m_keys[2]->paints, keyPaints[2]);

  // Colours set again to what the keys show paint nothing.
  m_device.onColours = [&] { m_keys[1]->SetKeyColour(m_keys[1]->GetKeyColour(), 255, true); };
  const int steady = m_panel->paints;
  Advance(100);
  EXPECT_EQ(m_panel->paints, steady);
  EXPECT_FALSE(m_entry->IsPollAsleep()) << "live colours keep the poll awake";

  m_device.onColours = nullptr;
  m_device.live = false;
  // One more tick finds the live colours off and lets the poll sleep; the count is read after it.
  Advance(10);
  const int ticks = m_device.Count("colours");
  Advance(1000);
  EXPECT_EQ(m_device.Count("colours"), ticks) << "asleep after the live colours stopped";

  // Through the receiver the pace is 50 ms.
  m_device.receiver = true;
  m_device.live = true;
  m_entry->WakePoll();
  Advance(500);
  // 500 ms at 50 ms a tick are 10 ticks, where the cable's pace would give 50.
  EXPECT_EQ(m_device.Count("colours"), ticks + 10);
}

TEST_F(DevicePollTest, AKeyWhoseLightChangedWhileNotShownIsPaintedOnceShown) {
  Connect();
  m_device.live = true;
  m_entry->WakePoll();
  Advance(10);
  m_entry->SetSelected(false);
  Advance(10);
  const int paints = m_keys[0]->paints;
  // The same colour is set on each tick, so only the first call changes the key. The entry is not
  // selected, so that change has to be remembered as stale light until the key can be painted.
  m_device.onColours = [&] { m_keys[0]->SetKeyColour(0x123456, 255, true); };
  Advance(100);
  EXPECT_EQ(m_keys[0]->paints, paints) << "not selected: not painted";
  EXPECT_TRUE(m_keys[0]->IsLightStale());
  m_entry->SetSelected(true);
  Advance(10);
  EXPECT_EQ(m_keys[0]->paints, paints + 1);
  EXPECT_FALSE(m_keys[0]->IsLightStale());
  // The hook still sets the colour on every tick; as it no longer differs, no further paint
  // follows.
  Advance(100);
  EXPECT_EQ(m_keys[0]->paints, paints + 1) << "painted once, then left alone while unchanged";
}

TEST_F(DevicePollTest, APictureChangedWhileNotShownIsPaintedOnceItIsShown) {
  Connect();
  const int paints = m_panel->paints;
  m_entry->SetSelected(false);
  // The tick runs although the picture is not shown, so polling depends on the wake and painting
  // on the selection.
  m_entry->WakePoll();
  Advance(1000);
  EXPECT_EQ(m_device.Count("colours"), 2) << "the wake ran one tick";
  EXPECT_EQ(m_panel->paints, paints) << "not selected: not painted";
  EXPECT_TRUE(m_entry->IsPollAsleep());
  m_entry->SetSelected(true);  // the selection wakes the poll
  Advance(1000);
  // One tick from the connect, one from the wake and one from the selection.
  EXPECT_EQ(m_device.Count("colours"), 3);
  EXPECT_EQ(m_panel->paints, paints + 1);
}

TEST_F(DevicePollTest, NoWakeStartsAPollBeforeTheConnectOrAfterTheTransportClosed) {
  // A wake only resumes a poll that a connect has started; before that it has no effect.
  m_entry->WakePoll();
  Advance(1000);
  EXPECT_EQ(m_device.Count("colours"), 0) << "not connected yet";
  Connect();
  ASSERT_TRUE(m_entry->IsPollAsleep());
  m_device.open = false;
  m_entry->WakePoll();
  Advance(1000);
  EXPECT_EQ(m_device.Count("colours"), 1) << "a closed transport is not polled";
  // Opening the transport again is not enough, since the closed one ended the poll and did not
  // merely put it to sleep.
  m_device.open = true;
  m_entry->WakePoll();
  Advance(1000);
  EXPECT_EQ(m_device.Count("colours"), 1) << "the poll ended with the transport; only a new connect starts it";
  Connect();
  EXPECT_EQ(m_device.Count("colours"), 2);
}

}  // namespace
