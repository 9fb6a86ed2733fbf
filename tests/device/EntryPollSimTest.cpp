// A keyboard page on the simulated keyboard, driven by its device-list entry: the entry's poll
// sleeps while host light control is off (nothing reaches the keyboard, nothing is painted) and
// the light control, a light mode or the window's activation wakes it; with light control on,
// the light buttons show the LED colours on every tick.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceOptionUI.h"
#include "platform/Tick.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

// A plain container that differs only in the class name it reports.
class CPollSelectPanel : public CContainerUI {
 public:
  LPCTSTR GetClass() const override { return L"SelectPanel"; }
};

CDeviceKeyButtonUI* MakeKeyButton(const wchar_t* name, const wchar_t* userData) {
  auto* button = static_cast<CDeviceKeyButtonUI*>(CDeviceKeyButtonUI::CreateDeviceKeyButton());
  button->SetName(name);
  button->SetUserData(userData);
  return button;
}

// Builds the one custom tag of the skin. Null for any other tag means that this factory supplies
// no control for it.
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

// Joins a device page on a simulated keyboard to a device-list entry in a headless window. Time
// moves only through the manual clock, so each test decides exactly when a poll tick can run.
class EntryPollSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_bus.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_keyboard = std::make_shared<sim::CSimKeyboard>();
    m_simBus.Plug(m_keyboard);
    std::vector<hid::HidInterfaceInfo> list;
    m_bus.Enumerate(list);
    std::wstring path;
    // The keyboard may list several interfaces; the command channel is opened on the one that
    // matches both usage page and usage.
    for (const auto& i : list) {
      if (i.usagePage == 0xFF1C && i.usage == 0x92) path = i.path;
    }
    ASSERT_FALSE(path.empty());
    m_page = std::make_unique<CMorvantaUSBDevice>(&m_bus);
    m_page->SetDeviceKind(1, 0);
    m_page->SetPageXml(L"XML\\DeviceXml\\keyboard.xml");
    m_page->SetLightCount(3);
    auto* panel = new CPollSelectPanel;
    m_buttons = {MakeKeyButton(L"key_0", L"light_0"), MakeKeyButton(L"key_1", L"light_1"),
                 MakeKeyButton(L"key_2", L"light_2")};
    // The fixture never deletes the buttons or the panel. m_buttons holds plain pointers for
    // reading colours, usable only while the page's controls exist.
    for (CDeviceKeyButtonUI* b : m_buttons) panel->Add(b);
    m_page->Add(panel);
    m_page->InitDevice();
    ASSERT_TRUE(m_page->OpenCommandChannel(path.c_str(), CommandLink::Cable));

    ASSERT_NE(m_host.Load(kSkin, &m_factory, 300, 100), nullptr);
    m_entry = static_cast<CDeviceOptionUI*>(m_host.Manager().FindControl(L"entry"));
    ASSERT_NE(m_entry, nullptr);
    m_entry->AttachDevice(m_page.get());
    m_entry->SetSelected(true);
  }
  // Entry and page are unlinked in both directions before the members go. Members are destroyed in
  // reverse order, so the host goes before the page, which must not keep a pointer to the entry.
  void TearDown() override {
    m_entry->AttachDevice(nullptr);
    m_page->SetDeviceOption(nullptr);
  }
  // Moves the clock in steps of at most 5 ms and pumps messages after each one, so timers are
  // handled close to their due time and not all at the end. Advance(12) runs as 5, 5 and 2.
  void Advance(DWORD ms) {
    while (ms > 0) {
      const DWORD step = ms < 5 ? ms : 5;
      m_clock.Advance(step);
      m_host.Driver().PumpMessages();
      ms -= step;
    }
  }
  // Starts the connect timer and lets enough time pass for the entry to connect and settle into
  // polling or sleep.
  void Connect() {
    m_entry->StartConnectTimer();
    Advance(520);
  }
  void Paint(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_page->SetLedColour(0, a);
    m_page->SetLedColour(1, b);
    m_page->SetLedColour(2, c);
  }
  std::uint32_t Shown(int i) { return m_buttons[static_cast<size_t>(i)]->GetKeyColour(); }
  std::vector<std::uint32_t> AllShown() { return {Shown(0), Shown(1), Shown(2)}; }

  // Declared first and so destroyed last: the other members live and die under the manual clock.
  platform::ManualClock m_clock;
  sim::CSimBus m_simBus;
  hid::CHidBus m_bus;
  std::shared_ptr<sim::CSimKeyboard> m_keyboard;
  std::unique_ptr<CMorvantaUSBDevice> m_page;
  std::vector<CDeviceKeyButtonUI*> m_buttons;
  CHeadlessHost m_host;
  CEntryFactory m_factory;
  CDeviceOptionUI* m_entry = nullptr;
};

TEST_F(EntryPollSimTest, LightControlOffSleepsTheEntryAndOnWakesItToShowTheLedColours) {
  m_page->SetLightControl(false);
  Connect();
  EXPECT_TRUE(m_entry->IsPollAsleep());
  // The colours are recorded before painting, so the later comparison proves that 5 seconds of
  // sleep left the buttons alone.
  const std::vector<std::uint32_t> shownAsleep = AllShown();
  Paint(0xFF0000FF, 0xFF00FF00, 0xFFFF0000);
  Advance(5000);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  EXPECT_EQ(AllShown(), shownAsleep) << "light control off: the light buttons keep what they show";
  EXPECT_TRUE(m_keyboard->Packets().empty()) << "nothing reaches the keyboard while the poll sleeps";

  m_page->SetLightControl(true);
  // Checked before the clock moves, so the packet must come from the SetLightControl call itself
  // and not from a later tick.
  ASSERT_EQ(m_keyboard->Packets().size(), 1u);
  EXPECT_EQ(m_keyboard->Packets()[0].bytes[3], 0x1C) << "the keyboard is told that the host drives its lights";
  EXPECT_FALSE(m_entry->IsPollAsleep());
  Advance(10);
  // The buttons show red | blue << 8 | green << 16 of each LED word.
  EXPECT_EQ(Shown(0), 0x0000FFu);
  // LED word 0xFF00FF00 has red 0, green 0xFF and blue 0, and green moves to the top byte: 0xFF <<
  // 16 is 0xFF0000.
  EXPECT_EQ(Shown(1), 0xFF0000u);
  EXPECT_EQ(Shown(2), 0x00FF00u);
  for (int tick = 0; tick < 10; ++tick) {
    // Each round uses a new colour, so a button left over from the previous tick fails. Round 0
    // gives 0xFF010203: red 3, green 2, blue 1, shown as 0x020103.
    const std::uint32_t word = 0xFF000000u | static_cast<std::uint32_t>(tick + 1) * 0x010203u;
    Paint(word, word, word);
    Advance(10);
    const std::uint32_t r = word & 0xFF, g = (word >> 8) & 0xFF, b = (word >> 16) & 0xFF;
    EXPECT_EQ(AllShown(), std::vector<std::uint32_t>(3, r | b << 8 | g << 16)) << "every tick shows every LED's colour";
  }
  Paint(0xFF123456, 0xFF123456, 0xFF123456);
  Advance(10);
  // Red is 0x56, green 0x34 and blue 0x12, so the button shows 0x56 | 0x12 << 8 | 0x34 << 16.
  // Three different bytes reveal any swapped channel.
  EXPECT_EQ(Shown(1), 0x341256u) << "a new colour is shown by the next tick";

  m_page->SetLightControl(false);
  Advance(10);
  // Taken 10 ms after switching off, so a last tick may still repaint the old colour; only changes
  // after that count as a failure.
  const std::vector<std::uint32_t> stopped = AllShown();
  Paint(0xFF654321, 0xFF654321, 0xFF654321);
  Advance(3000);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  EXPECT_EQ(AllShown(), stopped);
  // The single packet is the one sent when light control was switched on.
  EXPECT_EQ(m_keyboard->Packets().size(), 1u) << "switching off sends nothing";
}

TEST_F(EntryPollSimTest, ALightModeOrTheWindowsActivationGivesTheSleepingPollOneTick) {
  m_page->SetLightControl(false);
  Connect();
  ASSERT_TRUE(m_entry->IsPollAsleep());
  m_page->SetLightSettings(0x00000401, 0x00FF0000, 0, 0);
  // The wake happens inside the call, before any time passes. Light control is still off, so the
  // poll sleeps again within the next 20 ms.
  EXPECT_FALSE(m_entry->IsPollAsleep());
  Advance(20);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  // Passing false shows that losing activation wakes the poll too.
  m_page->SetWindowActive(false);
  EXPECT_FALSE(m_entry->IsPollAsleep());
  Advance(20);
  EXPECT_TRUE(m_entry->IsPollAsleep());
  EXPECT_TRUE(m_keyboard->Packets().empty());
}

}  // namespace
