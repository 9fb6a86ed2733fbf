// A keyboard page on the simulated keyboard, driven by its device-list entry: the entry's poll
// sleeps while host light control is off (nothing reaches the keyboard, nothing is painted) and
// the light control, a light mode or the window's activation wakes it; with light control on,
// the light buttons show the LED colours on every tick.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "device/DevicePanelHooks.h"
#include "device/HidBackendSim.h"
#include "device/HidBus.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceOptionUI.h"
#include "platform/Tick.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

class CPollSelectPanel : public CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"SelectPanel"; }
};

class CPollKeyButton : public CControlUI {
 public:
  CPollKeyButton(const wchar_t* name, const wchar_t* userData) {
    SetName(name);
    SetUserData(userData);
  }
  LPCTSTR GetClass() const override { return L"DeviceKeyButton"; }
};

class CEntryFactory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    return wcscmp(tag, L"DeviceOption") == 0 ? CDeviceOptionUI::CreateDeviceOption() : nullptr;
  }
};

const wchar_t* const kSkin =
    L"<Window><VerticalLayout name='root'>"
    L"<DeviceOption name='entry' height='40'><Option name='device_select' width='40'/></DeviceOption>"
    L"</VerticalLayout></Window>";

class EntryPollSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DevicePanelHooks hooks;
    hooks.setKeyColour = [this](CControlUI* b, std::uint32_t c, int, bool) {
      m_shown[b] = c;
      ++m_paintCalls;
    };
    SetDevicePanelHooks(hooks);

    m_bus.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_keyboard = std::make_shared<sim::CSimKeyboard>();
    m_simBus.Plug(m_keyboard);
    std::vector<hid::HidInterfaceInfo> list;
    m_bus.Enumerate(list);
    std::wstring path;
    for (const auto& i : list) {
      if (i.usagePage == 0xFF1C && i.usage == 0x92) path = i.path;
    }
    ASSERT_FALSE(path.empty());
    m_page = std::make_unique<CMorvantaUSBDevice>(&m_bus);
    m_page->SetDeviceKind(1, 0);
    m_page->SetPageXml(L"XML\\DeviceXml\\keyboard.xml");
    m_page->SetLightCount(3);
    auto* panel = new CPollSelectPanel;
    m_buttons = {new CPollKeyButton(L"key_0", L"light_0"), new CPollKeyButton(L"key_1", L"light_1"),
                 new CPollKeyButton(L"key_2", L"light_2")};
    for (CPollKeyButton* b : m_buttons) panel->Add(b);
    m_page->Add(panel);
    m_page->InitDevice();
    ASSERT_TRUE(m_page->m_commandTransport.wiredChannel.OpenPath(path.c_str(), TRUE, TRUE, TRUE, FALSE));
    m_page->m_commandTransport.SetLinkMode(1);
    m_page->m_commandTransport.opened = 1;

    ASSERT_NE(m_host.Load(kSkin, &m_factory, 300, 100), nullptr);
    m_entry = static_cast<CDeviceOptionUI*>(m_host.Manager().FindControl(L"entry"));
    ASSERT_NE(m_entry, nullptr);
    m_entry->AttachDevice(m_page.get());
    m_entry->SetSelected(true);
  }
  void TearDown() override {
    m_entry->AttachDevice(nullptr);
    m_page->SetDeviceOption(nullptr);
    SetDevicePanelHooks(DevicePanelHooks());
  }
  void Advance(DWORD ms) {
    while (ms > 0) {
      const DWORD step = ms < 5 ? ms : 5;
      m_clock.Advance(step);
      m_host.Driver().PumpMessages();
      ms -= step;
    }
  }
  void Connect() {
    m_entry->StartConnectTimer();
    Advance(520);
  }
  void Paint(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_page->SetLedColour(0, a);
    m_page->SetLedColour(1, b);
    m_page->SetLedColour(2, c);
  }
  std::uint32_t Shown(int i) { return m_shown[m_buttons[static_cast<size_t>(i)]]; }

  platform::ManualClock m_clock;
  sim::CSimBus m_simBus;
  hid::CHidBus m_bus;
  std::shared_ptr<sim::CSimKeyboard> m_keyboard;
  std::unique_ptr<CMorvantaUSBDevice> m_page;
  std::vector<CPollKeyButton*> m_buttons;
  CHeadlessHost m_host;
  CEntryFactory m_factory;
  CDeviceOptionUI* m_entry = nullptr;
  std::map<CControlUI*, std::uint32_t> m_shown;
  int m_paintCalls = 0;
};

TEST_F(EntryPollSimTest, LightControlOffSleepsTheEntryAndOnWakesItToShowTheLedColours) {
  m_page->SetLightControl(false);
  Paint(0xFF0000FF, 0xFF00FF00, 0xFFFF0000);
  const int paintedAtBind = m_paintCalls;
  Connect();
  EXPECT_TRUE(m_entry->IsPollAsleep());
  Advance(5000);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  EXPECT_EQ(m_paintCalls, paintedAtBind) << "light control off: the light buttons keep what they show";
  EXPECT_TRUE(m_keyboard->Packets().empty()) << "nothing reaches the keyboard while the poll sleeps";

  m_page->SetLightControl(true);
  ASSERT_EQ(m_keyboard->Packets().size(), 1u);
  EXPECT_EQ(m_keyboard->Packets()[0].bytes[3], 0x1C) << "the keyboard is told that the host drives its lights";
  EXPECT_FALSE(m_entry->IsPollAsleep());
  Advance(10);
  // The buttons show red | blue << 8 | green << 16 of each LED word.
  EXPECT_EQ(Shown(0), 0x0000FFu);
  EXPECT_EQ(Shown(1), 0xFF0000u);
  EXPECT_EQ(Shown(2), 0x00FF00u);
  const int afterFirst = m_paintCalls;
  Advance(100);
  EXPECT_EQ(m_paintCalls, afterFirst + 3 * 10) << "every tick paints every light button";
  Paint(0xFF123456, 0xFF123456, 0xFF123456);
  Advance(10);
  EXPECT_EQ(Shown(1), 0x341256u) << "a new colour is shown by the next tick";

  m_page->SetLightControl(false);
  Advance(10);
  const int stopped = m_paintCalls;
  Advance(3000);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  EXPECT_EQ(m_paintCalls, stopped);
  EXPECT_EQ(m_keyboard->Packets().size(), 1u) << "switching off sends nothing";
}

TEST_F(EntryPollSimTest, ALightModeOrTheWindowsActivationGivesTheSleepingPollOneTick) {
  m_page->SetLightControl(false);
  Connect();
  ASSERT_TRUE(m_entry->IsPollAsleep());
  m_page->SetLightSettings(0x00000401, 0x00FF0000, 0, 0);
  EXPECT_FALSE(m_entry->IsPollAsleep());
  Advance(20);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  m_page->SetWindowActive(false);
  EXPECT_FALSE(m_entry->IsPollAsleep());
  Advance(20);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  EXPECT_TRUE(m_keyboard->Packets().empty());
}

}  // namespace
