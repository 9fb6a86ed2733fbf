/*
 * Exercises a device page without real hardware: controls are built by hand, added to the page and
 * bound by InitDevice, after which the tests read back what the page painted, stored or sent.
 * Small subclasses of the page, its buttons and its light panel expose or record state that the
 * tests need. Counts, the page skin and the controls have to be in place before InitDevice,
 * because binding happens there. Folder roots and the control factory are shared by the whole
 * process, while commands to a keyboard go through a simulated bus.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

#include "TempDir.h"
#include "device/DeviceFolders.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/AudioLightPanel.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/LightControlUI.h"
#include "panels/MpDevicePowerUI.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"
#include "uikit/UIContainer.h"
#include "uikit/UIControlFactory.h"
#include "uikit/UITabLayout.h"

namespace {

using DuiLib::CContainerUI;
using DuiLib::CControlUI;
using DuiLib::CTabLayoutUI;

// The class name is the only thing that sets this container apart from a plain one, so it is what
// the page has to find it by.
class CTestSelectPanel : public CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"SelectPanel"; }
};

// One button can serve two purposes: a name such as key_3 binds it to a key, and user data such as
// light_4 binds it to an LED.
class CTestKeyButton : public CDeviceKeyButtonUI {
 public:
  CTestKeyButton(const wchar_t* name, const wchar_t* userData) {
    SetName(name);
    SetUserData(userData);
  }
  // Colour, level and painted flag in one value, so a single comparison with kUnpainted shows
  // whether the page touched the button.
  std::tuple<std::uint32_t, int, bool> Colour() const { return {GetKeyColour(), GetKeyLevel(), IsKeyPainted()}; }
};

// A colour no page sets, to see which buttons were painted.
const std::tuple<std::uint32_t, int, bool> kUnpainted{0xABCDEFu, 7, false};

// A lighting panel with audio-light fields that records what it was shown.
class CTestLightPanel : public CLightControlUI {
 public:
  // Packs the three words back into a record, so calls can be counted and compared as whole
  // values.
  void SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) override {
    shown.push_back(AudioLightRecord::FromWords(a, b, c));
  }
  // Fixed values that no test passes in, so a result of 7, 8, 1 can only have come from the panel.
  void GetAudioLightInfo(std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) override {
    a = 7;
    b = 8;
    c = 1;
  }
  std::vector<AudioLightRecord> shown;
};

// Inherits the constructors and opens up the light panel pointer, so a test can attach a panel
// without building a whole skin.
class CTestDevice : public CMorvantaUSBDevice {
 public:
  using CMorvantaUSBDevice::CMorvantaUSBDevice;
  void SetLightPanel(CLightControlUI* panel) { m_lightPanel = panel; }
};

class DevicePageTest : public ::testing::Test {
 protected:
  // A page without a skin path drops its counts and binds nothing in InitDevice, so each test
  // starts with one set.
  void SetUp() override { m_page.SetPageXml(L"XML\\DeviceXml\\mousedevice.xml"); }

  // A select panel with the given buttons as the page's first child.
  std::vector<CTestKeyButton*> AddButtons(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& specs) {
    auto* panel = new CTestSelectPanel;
    std::vector<CTestKeyButton*> out;
    for (const auto& [name, data] : specs) {
      auto* b = new CTestKeyButton(name, data);
      // Marks the button before the page sees it; otherwise a button that was never painted could
      // not be told from one that was.
      b->SetKeyColour(std::get<0>(kUnpainted), std::get<1>(kUnpainted), std::get<2>(kUnpainted));
      panel->Add(b);
      out.push_back(b);
    }
    // Has to happen before InitDevice, which looks for the select panel among the controls already
    // on the page.
    m_page.Add(panel);
    return out;
  }

  static void Unpaint(const std::vector<CTestKeyButton*>& buttons) {
    for (CTestKeyButton* b : buttons) b->SetKeyColour(std::get<0>(kUnpainted), std::get<1>(kUnpainted), std::get<2>(kUnpainted));
  }
  // Each comparison adds 0 or 1, so the result is the number of buttons that differ from the mark.
  static int Painted(const std::vector<CTestKeyButton*>& buttons) {
    int n = 0;
    for (const CTestKeyButton* b : buttons) n += b->Colour() != kUnpainted;
    return n;
  }

  CTestDevice m_page;
};

TEST_F(DevicePageTest, KeyAndLightButtonsBindWithinTheirBounds) {
  m_page.SetKeyCount(170);
  m_page.SetLightCount(15);
  // Covers the first and last valid index, one past the end, -1 and both letter cases. The
  // "closebtn" entry shows that a light binds through user data even when the name is no key.
  const auto b = AddButtons({{L"key_0", L""}, {L"KEY_169", L"light_14"}, {L"key_200", L"light_15"},
                             {L"key_-1", L"light_-1"}, {L"closebtn", L"light_3"}, {L"key_7", L"LIGHT_2"}});
  m_page.InitDevice();
  EXPECT_EQ(m_page.GetSelectPanel(), m_page.GetItemAt(0));
  EXPECT_EQ(m_page.GetKeyButton(0), b[0]);
  EXPECT_EQ(m_page.GetKeyButton(169), b[1]);
  EXPECT_EQ(m_page.GetKeyButton(7), b[5]);
  EXPECT_EQ(m_page.GetLightButton(14), b[1]);
  EXPECT_EQ(m_page.GetLightButton(3), b[4]);
  EXPECT_EQ(m_page.GetLightButton(2), b[5]);
  int boundKeys = 0;
  for (int i = 0; i < 170; ++i) boundKeys += m_page.GetKeyButton(i) != nullptr;
  EXPECT_EQ(boundKeys, 3);  // key_200 and key_-1 bind nothing
  int boundLights = 0;
  for (int i = 0; i < 15; ++i) boundLights += m_page.GetLightButton(i) != nullptr;
  EXPECT_EQ(boundLights, 3);
  // Light buttons show white at full level before any colour arrives.
  EXPECT_EQ(Painted(b), 3);
  EXPECT_EQ(b[4]->Colour(), std::make_tuple(0xFFFFFFu, 255, true));
}

TEST_F(DevicePageTest, APageWithoutSkinBindsNothingAndHasNoLeds) {
  // Replaces the path set by the fixture. The counts set next are valid, so the zeros expected
  // below come from InitDevice.
  m_page.SetPageXml(L"");
  m_page.SetKeyCount(11);
  m_page.SetLightCount(15);
  AddButtons({{L"key_1", L"light_1"}});
  m_page.InitDevice();
  EXPECT_EQ(m_page.GetKeyCount(), 0);
  EXPECT_EQ(m_page.GetLightCount(), 0);
  EXPECT_EQ(m_page.GetKeyButton(1), nullptr);
  EXPECT_EQ(m_page.GetSelectPanel(), nullptr);
  EXPECT_EQ(m_page.LedColourCount(), 0);
}

TEST_F(DevicePageTest, LedColoursAndTheirBounds) {
  m_page.SetLightCount(15);
  m_page.SetLedColour(14, 0x80102030);
  EXPECT_EQ(m_page.GetLedColour(14), 0x80102030u);
  // The index is unsigned: 15 is the first one past the end, and 0xFFFFFFFF is what -1 turns into.
  // Writes there are dropped and reads give 0.
  const std::uint32_t outside[] = {15, 0xFFFFFFFFu, 1000};
  for (std::uint32_t led : outside) {
    m_page.SetLedColour(led, 0x12345678);
    EXPECT_EQ(m_page.GetLedColour(led), 0u);
  }
  m_page.SetLightCount(15);  // the same count zeroes every colour
  EXPECT_EQ(m_page.GetLedColour(14), 0u);
  m_page.SetLightCount(170);
  EXPECT_EQ(m_page.GetLightCount(), 170);
  EXPECT_EQ(m_page.LedColourCount(), 170);
  // In the first word the low byte is mode 1 and the next is brightness 4. Level 4 comes out as
  // 255 in the LED word, and the step reaches the last of the 170 LEDs.
  m_page.SetLightSettings(0x00000401, 0x00FF0000, 0, 0);  // steady red at level 4
  EXPECT_EQ(m_page.StaticStep(), 170);
  EXPECT_EQ(m_page.GetLedColour(169), MakeLedWord(0, 0xFF, 0, 255));
}

TEST_F(DevicePageTest, LiveColoursPaintVisibleLightButtons) {
  // Four LEDs but only three buttons: an LED without a button has to be passed over.
  m_page.SetLightCount(4);
  const auto b = AddButtons({{L"a", L"light_0"}, {L"b", L"light_1"}, {L"c", L"light_2"}});
  m_page.InitDevice();
  b[2]->SetVisible(false);
  m_page.SetLedColour(0, MakeLedWord(0x11, 0x22, 0x33, 0x80));
  m_page.SetLedColour(1, MakeLedWord(1, 2, 3, 4));
  m_page.SetLedColour(2, MakeLedWord(9, 9, 9, 9));
  // InitDevice has already painted the bound buttons white, so the marks are put back before the
  // call under test.
  Unpaint(b);
  m_page.SendLiveColours();
  EXPECT_EQ(Painted(b), 2);
  // The button colour has another byte order than the arguments of MakeLedWord: first in the low
  // byte, third in the middle, second on top. 0x11, 0x22, 0x33 gives 0x223311, and the level 0x80
  // travels separately.
  EXPECT_EQ(b[0]->Colour(), std::make_tuple(0x11u | 0x33u << 8 | 0x22u << 16, 0x80, true));
  EXPECT_EQ(b[1]->Colour(), std::make_tuple(1u | 3u << 8 | 2u << 16, 4, true));
  Unpaint(b);
  // Without light control the page leaves its buttons as they are, even though LED colours are
  // still stored.
  m_page.SetLightControl(false);
  m_page.SendLiveColours();
  EXPECT_EQ(Painted(b), 0);
}

// One tab number chooses a page on two layouts, and which pages it means can depend on the device
// kind.
struct TabCase {
  int kind;
  int tab;
  int functionPage;
  int keyPage;  // the page expected on the key-function layout, which starts on page 5
};

class FunctionTabTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(FunctionTabTest, SelectsPagesOfBothLayouts) {
  const TabCase& c = GetParam();
  CMorvantaUSBDevice page;
  // Has to come before the switch, since the kind decides how the tab is mapped.
  page.SetDeviceKind(c.kind, 0);
  auto* function = new CTabLayoutUI;
  function->SetName(L"device_function_switch");
  auto* keys = new CTabLayoutUI;
  keys->SetName(L"device_key_function_switch");
  for (int i = 0; i < 6; ++i) {
    function->Add(new CControlUI);
    keys->Add(new CControlUI);
  }
  // No case selects page 5 here, so finding 5 afterwards means that the tab left this layout
  // alone.
  keys->SelectItem(5);
  // Puts the key layout one level deeper than the function layout, so the page has to search below
  // its direct children.
  auto* inner = new CContainerUI;
  inner->Add(keys);
  page.Add(function);
  page.Add(inner);
  page.SwitchFunctionTab(c.tab);
  EXPECT_EQ(page.GetFunctionTab(), c.tab);
  EXPECT_EQ(function->GetCurSel(), c.functionPage);
  EXPECT_EQ(keys->GetCurSel(), c.keyPage);
}

// Tab 4 depends on the kind: for kinds 1 and 2 it is function page 3 with the key layout
// untouched, for kinds 3 and 7 it is function page 0 with key page 2. Tabs without a mapping, here
// 0 and 42, fall back to the first page of both layouts.
INSTANTIATE_TEST_SUITE_P(
    Tabs, FunctionTabTest,
    ::testing::Values(TabCase{1, 1, 0, 0}, TabCase{1, 2, 0, 1}, TabCase{1, 3, 1, 5}, TabCase{1, 4, 3, 5},
                      TabCase{2, 4, 3, 5}, TabCase{3, 4, 0, 2}, TabCase{7, 4, 0, 2}, TabCase{2, 5, 2, 5},
                      TabCase{7, 6, 0, 1}, TabCase{7, 7, 0, 2}, TabCase{7, 8, 1, 5}, TabCase{1, 9, 4, 5},
                      TabCase{1, 0, 0, 0}, TabCase{1, 42, 0, 0}));

TEST(FunctionTab, MissingLayoutsOnlyStoreTheTab) {
  CMorvantaUSBDevice page;
  // Neither layout exists on this page, so the lookup finds nothing and the call must still keep
  // the tab number.
  page.SwitchFunctionTab(5);
  EXPECT_EQ(page.GetFunctionTab(), 5);
}

TEST_F(DevicePageTest, FlagsAndRows) {
  m_page.SetWindowHidden(true);
  EXPECT_EQ(m_page.IsWindowHidden(), 0);  // no status query: unchanged
  m_page.SetHasStatusQuery(1);
  m_page.SetWindowHidden(true);
  EXPECT_EQ(m_page.IsWindowHidden(), 1);
  CMpDevicePowerUI widget;
  auto* layout = new CControlUI;
  layout->SetName(L"device_power_Layout");
  layout->SetVisible(false);
  widget.Add(layout);
  // Attaching the widget applies the current status query flag at once: it is 1 here, so the
  // hidden layout appears. Later changes of the flag reach the attached widget as well.
  m_page.SetPowerWidget(&widget);
  EXPECT_TRUE(layout->IsVisible());
  m_page.SetHasStatusQuery(0);
  EXPECT_FALSE(layout->IsVisible());
  // The widget is local to this test while the page lives on in the fixture, so it is detached
  // before it is destroyed.
  m_page.SetPowerWidget(nullptr);

  // Kind and sub-kind are taken from the fifth and sixth values, 6 and 0xFF, so no separate
  // SetDeviceKind call is needed.
  HidInterfaceRow row{0x320F, 0x221D, 1, 3, 6, 0xFF, 0, 0x0C, 1, 1, 5, L"p"};
  m_page.SetHidRow(row);
  EXPECT_EQ(m_page.GetDeviceKind(), 6);
  EXPECT_EQ(m_page.GetSubKind(), 0xFF);
  EXPECT_EQ(m_page.GetHidRow().devicePath, CDuiString(L"p"));
  // From here to the selected key these are the starting values of a page: no page row, light
  // control on, window active, tab 1 and no key, with -1 for "none".
  EXPECT_EQ(m_page.GetPageRow(), -1);
  EXPECT_EQ(m_page.IsLightControl(), 1);
  EXPECT_EQ(m_page.IsWindowActive(), 1);
  EXPECT_EQ(m_page.GetFunctionTab(), 1);
  EXPECT_EQ(m_page.GetSelectedKey(), -1);
  m_page.SelectKey(12);
  m_page.SelectSecondKey(3);
  EXPECT_EQ(m_page.GetSelectedKey(), 12);
  EXPECT_EQ(m_page.GetSelectedSecondKey(), 3);
  EXPECT_EQ(CDuiString(m_page.GetClass()), CDuiString(L"MorvantaUSBDevice"));
  // The pointer comes back as void*, so a caller casts it straight to the page class; that works
  // only if it is the address of the page itself.
  EXPECT_EQ(m_page.GetInterface(L"MorvantaUSBDevice"), static_cast<void*>(&m_page));
}

TEST_F(DevicePageTest, AudioLightIsKeptAndShownOnThePanel) {
  CTestLightPanel panel;
  const std::vector<AudioLightRecord>& shown = panel.shown;
  m_page.SetAudioLightSettings(1, 2, 3);
  EXPECT_TRUE(shown.empty());  // no panel yet
  // With no panel attached, the page answers from its own copy.
  EXPECT_EQ(m_page.GetAudioLightSettings(), AudioLightRecord::FromWords(1, 2, 3));
  m_page.SetLightPanel(&panel);
  m_page.SetAudioLightSettings(4, 5, 6);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], AudioLightRecord::FromWords(4, 5, 6));
  // Once a panel is attached it is the source: the answer is the panel's 7, 8, 1 and not the 4, 5,
  // 6 just set.
  EXPECT_EQ(m_page.GetAudioLightSettings(), AudioLightRecord::FromWords(7, 8, 1));
}

TEST_F(DevicePageTest, DataFoldersOfTheKind) {
  TempDir dir;
  // These roots are static and replace the real folders, so they have to be set before the page is
  // asked for a path.
  CDeviceFolders::SetLocalAppDataRoot(dir.Path("share"));
  CDeviceFolders::SetProgramFolder(dir.Path("prog"));
  m_page.SetKindName(L"mouse");
  EXPECT_EQ(m_page.GetDeviceDataDir(), dir.Path("share") + L"/LOMAR TZ40 PRO/mouse/");
  // Asking for the data folder also creates it, so this check depends on the call before it.
  EXPECT_TRUE(dir.Exists("share/LOMAR TZ40 PRO/mouse"));
  EXPECT_EQ(m_page.GetDefaultDataFile(), dir.Path("prog") + L"/DefaultData/mouse.Json");
  // Clears the static roots, which would otherwise keep pointing into the temporary folder after
  // this test.
  CDeviceFolders::SetLocalAppDataRoot(CDuiString());
  CDeviceFolders::SetProgramFolder(CDuiString());
}

TEST(DevicePageLightControl, KeyboardIsToldWhenLightControlComesOn) {
  sim::CSimBus simBus;
  hid::CHidBus bus;
  bus.AddBackend(std::make_shared<hid::CHidBackendSim>(simBus));
  auto keyboard = std::make_shared<sim::CSimKeyboard>();
  simBus.Plug(keyboard);
  CMorvantaUSBDevice page(&bus);
  // Kind 1 is the keyboard, the one kind in this test that is sent a packet.
  page.SetDeviceKind(1, 0);
  page.SetLightControl(true);  // transport closed: nothing can be sent
  EXPECT_TRUE(keyboard->Packets().empty());

  std::vector<hid::HidInterfaceInfo> list;
  bus.Enumerate(list);
  std::wstring path;
  for (const auto& i : list) {
    // The simulated keyboard offers more than one interface to choose from by usage; the command
    // channel is opened on the path with this pair.
    if (i.usagePage == 0xFF1C && i.usage == 0x92) path = i.path;
  }
  ASSERT_FALSE(path.empty());
  ASSERT_TRUE(page.OpenCommandChannel(path.c_str(), CommandLink::Cable));
  // Switching off sends nothing even with the channel open; only the return to on produces the
  // single packet.
  page.SetLightControl(false);
  EXPECT_TRUE(keyboard->Packets().empty());
  page.SetLightControl(true);
  ASSERT_EQ(keyboard->Packets().size(), 1u);
  EXPECT_EQ(keyboard->Packets()[0].bytes[3], 0x1C);
  // The channel stays open, so the unchanged packet count is due to the kind alone.
  page.SetDeviceKind(2, 0);
  page.SetLightControl(true);  // only a keyboard is told
  EXPECT_EQ(keyboard->Packets().size(), 1u);
}

}  // namespace

namespace {

// A page kind with one handler, to see which notifications reach the page's pump.
class CClickCountingDevice : public CMorvantaUSBDevice {
  DUI_DECLARE_MESSAGE_MAP()
 public:
  void OnClick(DuiLib::TNotifyUI&) { ++clicks; }
  int clicks = 0;
};

// The entry names a message type but no control, so every click that reaches the pump is counted.
// Which senders get that far is then decided by the page alone.
DUI_BEGIN_MESSAGE_MAP(CClickCountingDevice, DuiLib::CNotifyPump)
DUI_ON_MSGTYPE(DuiLib::DUI_MSGTYPE_CLICK, OnClick)
DUI_END_MESSAGE_MAP()

TEST(DevicePageNotify, OnlyThePagesOwnControlsAreHandled) {
  // A click is handled only when its sender is a named control somewhere below this page. The name
  // alone is not enough, since the twin and the stranger share theirs with a real child.
  CClickCountingDevice page;
  page.SetName(L"device_page");
  auto* mine = new CControlUI;
  mine->SetName(L"device_btn");
  auto* box = new CContainerUI;
  box->SetName(L"device_box");
  auto* inner = new CContainerUI;
  auto* deep = new CControlUI;
  deep->SetName(L"device_deep_btn");
  inner->Add(deep);
  box->Add(inner);
  box->Add(mine);
  auto* unnamedInside = new CControlUI;
  box->Add(unnamedInside);
  page.Add(box);
  CClickCountingDevice otherPage;
  auto* twin = new CControlUI;
  twin->SetName(L"device_btn");  // same name, but in another page
  otherPage.Add(twin);
  // Lives on the stack and is never added to a container, so it has no parent to be found through.
  CControlUI stranger;
  stranger.SetName(L"device_btn");  // same name, no parent at all

  struct Case {
    const char* what;
    CControlUI* sender;
    bool handled;
  };
  const Case cases[] = {
      {"a direct child's child", mine, true},
      {"a control three levels down", deep, true},
      {"a layout of the page", box, true},
      {"an unnamed control of the page", unnamedInside, false},
      {"the same name in another page", twin, false},
      {"the same name with no parent", &stranger, false},
      {"the page itself", &page, false},
      {"another page itself", &otherPage, false},
      {"no sender", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from 0, so a click counted for one sender cannot hide a missing one later.
    page.clicks = 0;
    DuiLib::TNotifyUI msg;
    msg.sType = DuiLib::DUI_MSGTYPE_CLICK;
    msg.pSender = c.sender;
    page.Notify(msg);
    EXPECT_EQ(page.clicks, c.handled ? 1 : 0);
  }
  EXPECT_EQ(otherPage.clicks, 0);
}

}  // namespace

namespace {

TEST(DevicePageFactory, MadeByItsClassName) {
  // The factory is one shared object and must know the name before CreateControl can use it. The
  // registered name has a leading C, while GetClass returns it without.
  DuiLib::CControlFactory::GetInstance()->RegistControl(L"CMorvantaUSBDevice", &CMorvantaUSBDevice::CreateMorvantaUSBDevice);
  // The new control belongs to the caller, and the unique_ptr releases it when the test ends.
  std::unique_ptr<CControlUI> control(DuiLib::CControlFactory::GetInstance()->CreateControl(L"CMorvantaUSBDevice"));
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(CDuiString(control->GetClass()), CDuiString(L"MorvantaUSBDevice"));
  auto* page = static_cast<CMorvantaUSBDevice*>(control->GetInterface(L"MorvantaUSBDevice"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(static_cast<CControlUI*>(page), control.get());
  EXPECT_EQ(page->GetPageRow(), -1);
}

}  // namespace

namespace {

// As the page skins build a page: the select panel inside a layout, and one function layout
// named after the page with no key-function layout beside it.
TEST(DevicePageSkinLayout, NestedSelectPanelBindsAndThePagesOwnFunctionLayoutSwitches) {
  // The first select panel in child order is not the one wanted: the decoy's lies three levels
  // down, the real one two. The page has to take the one nearest to itself, or key_3 and light_4
  // would stay unbound.
  CMorvantaUSBDevice page;
  page.SetName(L"mouse_device_page");
  page.SetPageXml(L"XML\\DeviceXml\\mousedevice.xml");
  page.SetKeyCount(11);
  page.SetLightCount(15);
  auto* column = new CContainerUI;
  auto* decoy = new CContainerUI;  // a deeper select panel comes second
  auto* deeper = new CTestSelectPanel;
  decoy->Add(deeper);
  auto* panel = new CTestSelectPanel;
  auto* button = new CTestKeyButton(L"key_3", L"light_4");
  panel->Add(button);
  auto* function = new CTabLayoutUI;
  // The name is the page's own name followed by _function_switch, another form that the page must
  // accept besides device_function_switch.
  function->SetName(L"mouse_device_page_function_switch");
  for (int i = 0; i < 4; ++i) function->Add(new CControlUI);
  column->Add(decoy);
  column->Add(panel);
  column->Add(function);
  page.Add(column);
  page.InitDevice();
  EXPECT_EQ(page.GetSelectPanel(), panel);
  EXPECT_EQ(page.GetKeyButton(3), button);
  EXPECT_EQ(page.GetLightButton(4), button);
  page.SetDeviceKind(kDeviceKindMouse, 0);
  // Tab 1 comes last on purpose of the check: the layout then stands on page 3, so reaching page 0
  // takes a real switch and is not just the starting state.
  for (const auto& [tab, expected] : {std::pair{3, 1}, std::pair{5, 2}, std::pair{4, 3}, std::pair{1, 0}}) {
    page.SwitchFunctionTab(tab);
    EXPECT_EQ(function->GetCurSel(), expected) << tab;
  }
}

}  // namespace
