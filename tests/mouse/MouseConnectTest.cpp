// The mouse page's connect sequence on the simulated mouse: the device information, the default
// key code table and its standard keys, the profile, the configuration block, the light thread;
// and the page's binding of its light buttons.
#include <gtest/gtest.h>

#include "../support/LightThreadChecks.h"
#include "MouseTestSupport.h"
#include "panels/DeviceKeyButtonUI.h"
#include "uikit/UIHeadlessHost.h"
#include "platform/Tick.h"

#include <array>
#include <chrono>
#include <thread>

namespace {

using mousetest::Commands;

// Differs from a plain container only in its class name, which is enough for InitDevice to take it
// as the select panel.
class CTestSelectPanel : public DuiLib::CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"SelectPanel"; }
};

// Makes a button through the control's own factory. The number at the end of a light button's name
// is the index the page binds it by. The container it is added to takes it over.
CDeviceKeyButtonUI* Button(const wchar_t* name, const wchar_t* tip = L"") {
  auto* b = static_cast<CDeviceKeyButtonUI*>(CDeviceKeyButtonUI::CreateDeviceKeyButton());
  b->SetName(name);
  b->SetToolTip(tip);
  return b;
}

class MouseConnectTest : public mousetest::MouseFixture {};

TEST_F(MouseConnectTest, TheConnectSequenceReadsTheDeviceAndStartsTheLightThread) {
  Plug(false);
  // The stage edits must exist before the device is opened, because opening fills in their text.
  AddDpiControls();
  m_page->OnDeviceOpened();
  // The information (0x03) and key codes (0x07) are read inside one 0x01 to 0x02 transfer. The
  // configuration block follows as three 0x05 reads after that transfer is closed, with no probes
  // on the cable.
  EXPECT_EQ(Commands(*m_mouse), (std::vector<int>{0x01, 0x03, 0x07, 0x02, 0x05, 0x05, 0x05}));
  EXPECT_EQ(m_page->DeviceInfo().SensorId(), 0x3325);
  // With the simulator's default table each standard key sits in the slot of its own number.
  for (int j = 0; j < CMorvantaMouseDevice::kStandardKeyCount; ++j) EXPECT_EQ(m_page->StandardKeyMap().at(j), j);
  EXPECT_EQ(m_page->RawKeyTable()[27], 0x16);
  EXPECT_TRUE(m_page->IsLightThreadRunning());
  // The shipped profile's stages are shown: stage 0 holds register 400 of a slider that ends at 120.
  EXPECT_EQ(m_page->GetDpiStages().size(), 5u);
  EXPECT_FALSE(Find<DuiLib::CEditUI>(L"DPI_edit_0")->GetText().IsEmpty());
  m_page->StopLightThread();
  EXPECT_FALSE(m_page->IsLightThreadRunning());
}

TEST_F(MouseConnectTest, AKeySlotCountOverTheBlockSizeStopsBeforeTheKeyTableAndEndsTheTransfer) {
  // Byte 5 of the information block is the key slot count. The count is checked before 0x07 is
  // sent, so the log goes straight from 0x03 to the closing 0x02.
  m_mouse->SetRegion(sim::SimRegion::Info, 5, {171});
  Plug(false);
  EXPECT_FALSE(m_page->ReadDeviceInfo());
  EXPECT_EQ(Commands(*m_mouse), (std::vector<int>{0x01, 0x03, 0x02}));
}

// Whichever read fails, the transfer begun with 0x01 is closed with 0x02 and nothing else is
// asked; the key map is not built from a table that was not read.
TEST_F(MouseConnectTest, AFailedReadEndsTheTransferItBegan) {
  struct Case {
    const char* what;
    int skip;  // packets answered before the fault
    std::vector<int> commands;
  };
  const Case cases[] = {
      {"the information block", 1, {0x01, 0x03, 0x02}},
      {"the key code table", 2, {0x01, 0x03, 0x07, 0x02}},
  };
  Plug(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_mouse->ClearLog();
    m_mouse->ClearFaults();
    // One answered packet is the 0x01, so the 0x03 fails; two are the 0x01 and 0x03, so the 0x07
    // fails.
    m_mouse->InjectFault({sim::SimFaultKind::StatusFF, c.skip, 1});
    EXPECT_FALSE(m_page->ReadDeviceInfo());
    EXPECT_EQ(Commands(*m_mouse), c.commands);
    EXPECT_TRUE(m_page->StandardKeyMap().empty());
    m_mouse->ClearFaults();
  }
}

TEST_F(MouseConnectTest, AStandardKeyMissingFromTheTableStaysUnmapped) {
  std::vector<std::uint8_t> table(512, 0);
  table[0] = 0x10;
  table[1] = 2;  // slot 0 holds the right button
  m_mouse->SetRegion(sim::SimRegion::KeyCodes, 0, table);
  Plug(false);
  // A missing standard key does not fail the read. The map still gets an entry for it, holding
  // kNoKeySlot, so at() does not throw; the right button, key 1, is found in slot 0.
  ASSERT_TRUE(m_page->ReadDeviceInfo());
  EXPECT_EQ(m_page->StandardKeyMap().at(1), 0);
  EXPECT_EQ(m_page->StandardKeyMap().at(0), CMorvantaMouseDevice::kNoKeySlot);
  EXPECT_EQ(m_page->StandardKeyMap().at(10), CMorvantaMouseDevice::kNoKeySlot);
}

TEST_F(MouseConnectTest, ThroughALostReceiverNothingIsRead) {
  Plug(true);
  m_receiver->SetLinked(false);
  EXPECT_FALSE(m_page->ReadDeviceInfo());
  // The first probe fails, so not even the 0x01 is sent and there is no transfer to close.
  EXPECT_EQ(Commands(*m_receiver), (std::vector<int>{0xAA}));
}

TEST_F(MouseConnectTest, LightButtonsAreBoundInDiscoveryOrderAndTheLogoShowsItsLed) {
  auto* layout = new DuiLib::CHorizontalLayoutUI;
  layout->SetName(L"mouse_device_seting_layout");
  auto* panel = new CTestSelectPanel;
  CDeviceKeyButtonUI* first = Button(L"light_0_0");
  CDeviceKeyButtonUI* far = Button(L"light_0_7");
  CDeviceKeyButtonUI* again = Button(L"light_0_1");
  CDeviceKeyButtonUI* logo = Button(L"key_3", L"LOGO");
  // The order of adding decides the result. light_0_0 takes place 0; light_0_7 is past a list of
  // one and is appended at place 1; light_0_1 then takes place 1 from it. The list ends with two
  // buttons and light_0_7 is in neither place.
  panel->Add(first);
  panel->Add(far);
  panel->Add(again);
  panel->Add(logo);
  layout->Add(panel);
  m_page->Add(layout);
  m_page->SetPageXml(L"XML\\DeviceXml\\mousedevice.xml");
  m_page->SetLogoLedIndex(14);
  m_page->InitDevice();
  // An index past the list is appended; an index within it takes that place.
  ASSERT_EQ(m_page->MouseLightButtonCount(), 2u);
  EXPECT_EQ(m_page->GetMouseLightButton(0), first);
  EXPECT_EQ(m_page->GetMouseLightButton(1), again);
  EXPECT_EQ(m_page->GetLogoButton(), logo);
  // Binding leaves a light button white until the first colours are sent.
  EXPECT_EQ(first->GetKeyColour(), 0xFFFFFFu);
  EXPECT_EQ(m_page->GetSelectPanel(), panel);
  m_page->SetLedColour(1, MakeLedWord(1, 2, 3, 200));
  m_page->SetLedColour(14, MakeLedWord(9, 8, 7, 100));
  m_page->SendLiveColours();
  // The second and third colour parts change places on the way to the button: (1, 2, 3) becomes
  // 0x020301. The fourth part, 200, arrives as the level.
  EXPECT_EQ(again->GetKeyColour(), 1u | 3u << 8 | 2u << 16);
  EXPECT_EQ(again->GetKeyLevel(), 200);
  // The logo takes its colour from LED 14, set by SetLogoLedIndex, and not from a place in the
  // button list.
  EXPECT_EQ(logo->GetKeyColour(), 9u | 7u << 8 | 8u << 16);
}

TEST_F(MouseConnectTest, ALiveTickPaintsOnlyTheLightButtonsWhoseColourChanged) {
  DuiLib::CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window size=\"200,40\"><HorizontalLayout name=\"root\" /></Window>", nullptr, 200, 40), nullptr);
  auto* layout = new DuiLib::CHorizontalLayoutUI;
  layout->SetName(L"mouse_device_seting_layout");
  auto* panel = new CTestSelectPanel;
  std::array<CDeviceKeyButtonUI*, 3> lights{Button(L"light_0_0"), Button(L"light_0_1"), Button(L"light_0_2")};
  for (CDeviceKeyButtonUI* light : lights) {
    light->SetAttribute(L"lightimage", L"light.png");
    panel->Add(light);
  }
  layout->Add(panel);
  m_page->Add(layout);
  m_page->SetPageXml(L"XML\\DeviceXml\\mousedevice.xml");
  m_page->InitDevice();
  ASSERT_EQ(m_page->MouseLightButtonCount(), 3u);
  // The page is shown in the window (and taken out again before the fixture deletes it).
  auto* root = static_cast<DuiLib::CContainerUI*>(host.Manager().FindControl(L"root"));
  // A fixed width gives each button a rectangle of its own, so the painted area can be matched to
  // one button.
  for (CDeviceKeyButtonUI* light : lights) light->SetFixedWidth(40);
  root->Add(m_page.get());
  host.Driver().Paint();
  m_page->SetWindowActive(true);
  // Sets the starting point: the first colours are sent and painted, so a paint pending after this
  // can come only from a later tick.
  for (int i = 0; i < 3; ++i) m_page->SetLedColour(i, MakeLedWord(10, 20, 30, 255));
  m_page->SendLiveColours();
  host.Manager().Paint();
  ASSERT_FALSE(host.Manager().IsPaintPending());

  m_page->SendLiveColours();
  EXPECT_FALSE(host.Manager().IsPaintPending()) << "a tick with unchanged colours paints nothing";

  m_page->SetLedColour(1, MakeLedWord(90, 20, 30, 255));
  m_page->SendLiveColours();
  // Paint hands back the rectangles it painted. Exactly one is expected, equal to the middle
  // button's position.
  const std::vector<RECT> painted = host.Manager().Paint();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_TRUE(EqualRect(painted[0], lights[1]->GetPos())) << "only the button whose colour changed";
  m_page->SendLiveColours();
  EXPECT_FALSE(host.Manager().IsPaintPending());

  // While the window is not active nothing is painted; the change shows once it is.
  m_page->SetWindowActive(false);
  m_page->SetLedColour(2, MakeLedWord(1, 2, 3, 255));
  m_page->SendLiveColours();
  EXPECT_FALSE(host.Manager().IsPaintPending());
  // The missed change is remembered as a stale mark on the button although no paint was requested.
  EXPECT_TRUE(lights[2]->IsLightStale());
  // The true takes the page out without destroying it. m_page owns the page, and the host, a
  // local, goes away before the fixture does; left in the tree, the page would be deleted twice.
  root->Remove(m_page.get(), true);
}

}  // namespace

namespace {

class MouseProfileIdTest : public mousetest::MouseFixture {};

TEST_F(MouseProfileIdTest, OnlyATimeStampIdNamesAProfileFile) {
  for (const wchar_t* id : {L"", L"../escape", L"profile1", L"12_ab"}) {
    m_page->SetProfileId(id);
    // The message prints the length of the id, since a wide string does not go into the narrow
    // message. The lengths 0, 9, 8 and 5 differ, so each id can still be told apart.
    EXPECT_EQ(m_page->LoadDeviceProfile(), 0) << "id " << std::wstring(id).size();
  }
  EXPECT_FALSE(std::filesystem::exists(m_temp.Native("appdata/escape.Json")));
  m_page->SetProfileId(mousetest::kProfileId);
  EXPECT_EQ(m_page->LoadDeviceProfile(), 1);
  EXPECT_TRUE(std::filesystem::exists(m_temp.Native("appdata/LOMAR TZ40 PRO/mouse/2026_01_02_03_04_05_006.Json")));
}

}  // namespace

#include "panels/MpDevicePowerUI.h"

namespace {

// Puts a power widget with the child controls it fills next to the page, and keeps the value label
// so that a test can read the shown percentage.
class MousePowerTest : public mousetest::MouseFixture {
 protected:
  MousePowerTest() {
    auto add = [this](DuiLib::CControlUI* c, const wchar_t* name) {
      c->SetName(name);
      m_widget.Add(c);
      return c;
    };
    m_value = add(new DuiLib::CLabelUI, L"device_power_value");
    add(new DuiLib::CControlUI, L"device_wuxian_logo");
    add(new DuiLib::CControlUI, L"device_power_status");
    add(new DuiLib::CProgressUI, L"device_Power_progress");
    add(new DuiLib::CControlUI, L"device_phone_type");
    m_widget.SetDeviceKind(2, 0);
  }
  // m_widget is a member of this class and is destroyed before the base fixture's page, so the
  // page has to drop its pointer first.
  ~MousePowerTest() override { m_page->SetPowerWidget(nullptr); }
  CMpDevicePowerUI m_widget;
  DuiLib::CControlUI* m_value = nullptr;
};

TEST_F(MousePowerTest, ThePowerStatusTellsTheLinkAndReachesTheWidget) {
  // Byte 0 is the percentage. Byte 3 is set to 1 here although the mouse is on the cable, and to 0
  // below although it is on the receiver, so the checks prove that the page fills it in from the
  // link.
  m_mouse->SetRegion(sim::SimRegion::Power, 0, {90, 2, 0, 1, 7, 0});
  Plug(false);
  m_page->SetPowerWidget(&m_widget);
  m_page->ReadPowerStatus();
  EXPECT_EQ(m_page->PowerStatus()[3], 0);  // on the cable, whatever the device said
  EXPECT_EQ(m_page->PowerStatus()[4], 7);
  EXPECT_EQ(std::wstring(m_value->GetText().GetData()), L"90%");

  // The cable device is removed and its channels closed before the mouse is plugged in again
  // through the receiver, so the second reading comes over the new link.
  m_simBus.Unplug(m_mouse);
  m_page->CloseCommandChannels();
  m_mouse->SetRegion(sim::SimRegion::Power, 0, {42, 2, 0, 0, 7, 0});
  Plug(true);
  m_page->ReadPowerStatus();
  EXPECT_EQ(m_page->PowerStatus()[3], 1);
  EXPECT_EQ(std::wstring(m_value->GetText().GetData()), L"42%");

  m_page->CloseCommandChannels();
  m_page->ReadPowerStatus();  // closed: nothing is read and the widget keeps what it showed
  EXPECT_EQ(std::wstring(m_value->GetText().GetData()), L"42%");
}

}  // namespace

namespace {

class MouseLightThreadTest : public mousetest::MouseFixture {};

TEST_F(MouseLightThreadTest, TheLightThreadRendersTheModeWhileTheChannelIsOpen) {
  Plug(false);
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  const LightInfoRecord info = mousetest::Light(3, 4, 0, 70, 80, 90);
  m_page->ProfileData().SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  // Carries the light set in the profile over to the lighting before the thread starts to render
  // it.
  m_page->ApplyProfileLighting();
  m_page->StartLightThread();
  const std::uint32_t lit = MakeLedWord(70, 80, 90, 255);
  bool rendered = false;
  // Polls for up to 200 times 10 ms, about two seconds, and stops at the first match, so a slow
  // start does not fail the test.
  for (int i = 0; i < 200 && !rendered; ++i) {
    rendered = m_page->GetLedColour(14) == lit;
    if (!rendered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(rendered);
  // While the device follows the synchronised lighting the thread leaves the colours alone.
  m_page->SetLightSynced(true);
  // Lets a pass that had already begun finish. Without this wait it could write LED 14 after it is
  // cleared below and fail the test wrongly.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  m_page->SetLedColour(14, 0);
  // Long enough for a thread that still rendered to overwrite the 0.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(m_page->GetLedColour(14), 0u);
  m_page->StopLightThread();
  EXPECT_FALSE(m_page->IsLightThreadRunning());
}

// The mouse's colour cycle on its cable.
class MouseLightParkingTest : public mousetest::MouseFixture {
 protected:
  // Connects the page and packs it for the shared thread checks. The start and stop calls look up
  // m_page when they run, while s.page is a plain pointer that must not be used once m_page is
  // reset.
  lighttest::LightThreadSubject Subject() {
    Plug(false);
    // An ASSERT cannot be used here, because it returns without a value and this function returns
    // one.
    EXPECT_EQ(m_page->LoadDeviceProfile(), 1);
    const LightInfoRecord info = mousetest::Light(1, 4, 0, 70, 80, 90);
    m_page->ProfileData().SetLightInfo(info.Word(0), info.Word(1), info.Word(2), info.Word3());
    m_page->ApplyProfileLighting();
    lighttest::LightThreadSubject s;
    s.page = m_page.get();
    s.start = [this] { m_page->StartLightThread(); };
    s.stop = [this] { m_page->StopLightThread(); };
    return s;
  }
};

TEST_F(MouseLightParkingTest, TheLightThreadEndsWhileTheLightControlIsOffAndAWakeStartsItAgain) {
  lighttest::ExpectParksAndWakes(Subject());
}

TEST_F(MouseLightParkingTest, AStopLeavesNoThreadWhetherItRanOrHadEnded) { lighttest::ExpectStopsLeaveNoThread(Subject()); }

TEST_F(MouseLightParkingTest, WakesFromManyThreadsStartOneThread) { lighttest::ExpectConcurrentWakesStartOneThread(Subject()); }

TEST_F(MouseLightParkingTest, ClosingThePageEndsAParkedOrARunningThread) {
  lighttest::LightThreadSubject s = Subject();
  for (const bool lightControl : {false, true}) {
    // A second page on the same HID object, never opened on a device: its light thread runs, or
    // parks, without a connection.
    auto page = std::make_unique<CMorvantaMouseDevice>(&m_hid);
    page->SetLightControl(lightControl);
    page->StartLightThread();
    if (lightControl) {
      // More than two passes show that the thread is really rendering when the page is destroyed.
      // With the light control off, the other branch waits until the thread has ended by itself.
      ASSERT_TRUE(lighttest::WaitUntil([&] { return page->LightPassCount() > 2; }));
    } else {
      ASSERT_TRUE(lighttest::WaitUntil([&] { return page->IsLightThreadIdle() && !page->IsLightThreadRunning(); }));
    }
    page.reset();
    EXPECT_TRUE(lighttest::HubQuiet()) << "light control " << lightControl;
  }
  // The fixture's page, connected, parked.
  m_page->SetLightControl(false);
  s.start();
  // Parked reads the page through s, so this wait has to come before the reset.
  ASSERT_TRUE(lighttest::WaitUntil([&] { return lighttest::Parked(s); }));
  m_page.reset();
  EXPECT_EQ(lighttest::ThreadsNamed(lighttest::kDeviceThread), 0) << "nothing left for the device thread";
}

}  // namespace
