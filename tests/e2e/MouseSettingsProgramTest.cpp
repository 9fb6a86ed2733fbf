// The whole program in-process with a simulated mouse, driven with the pointer as a person would:
// the settings tab switches the mouse page's settings area, a polling rate chosen in the window is
// stored in the profile and written in the configuration block the simulated mouse receives, the
// pointer, scroll and double-click controls are stored without a device write, and a DPI slider
// being dragged only moves its display until it is let go.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProgramTestSupport.h"
#include "device/MorvantaUSBDevice.h"
#include "mouse/MouseConfigBlock.h"
#include "mouse/MorvantaMouseDevice.h"
#include "panels/DeviceKind.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"
#include "uikit/UITabLayout.h"
#include "uikit/UITestDriver.h"

using namespace e2e;
using namespace DuiLib;
namespace fs = std::filesystem;

namespace {

constexpr int kConfigWrite = 0x06;

class MouseSettingsProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }

  void SetUp() override {
    m_f.windowOptions.scanIntervalMs = 10;
    ASSERT_EQ(m_f.Program().Start(m_f.Options()), kExitOk);
    m_devices = sim::PlugNamedDevices(m_f.sim, "mouse");
    ASSERT_EQ(m_devices.size(), 1u);
    ASSERT_TRUE(m_f.PumpUntil([&] {
      CMorvantaUSBDevice* page = Page();
      return page != nullptr && page->GetDeviceKind() == kDeviceKindMouse && page->IsCommandOpen();
    }));
    // The connect sequence has read the mouse's information block (its DPI range).
    ASSERT_TRUE(m_f.PumpUntil([&] { return Mouse().DpiRule().Step() > 0; }));
    if (Page()->GetDeviceProfilePath().IsEmpty()) {
      Page()->SetProfileId(L"2026_12_31_12_00_00_000");
      Page()->LoadDeviceProfile();
      Page()->RefreshPanel();
    }
    ASSERT_FALSE(Page()->GetDeviceProfilePath().IsEmpty());
    Page()->SaveDeviceProfile();
    auto* backend = dynamic_cast<CHeadlessBackend*>(m_f.Wnd().GetBackend());
    ASSERT_NE(backend, nullptr);
    m_driver = std::make_unique<CUITestDriver>(Pm(), *backend);
    m_driver->Paint();
  }
  void TearDown() override {
    m_driver.reset();
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }

  CMorvantaUSBDevice* Page() {
    CMainWnd* wnd = m_f.Program().MainWnd();
    return wnd != nullptr ? wnd->GetSelectedDevice() : nullptr;
  }
  // The test reads the mouse's own state (the window reaches it only through the base page).
  CMorvantaMouseDevice& Mouse() { return *static_cast<CMorvantaMouseDevice*>(Page()); }
  CPaintManagerUI& Pm() { return m_f.Wnd().GetPaintManager(); }
  CControlUI* OnPage(const wchar_t* name) { return Pm().FindSubControlByName(Page(), name); }
  template <class T>
  T* OnPageAs(const wchar_t* name, const wchar_t* iface) {
    CControlUI* c = OnPage(name);
    return c != nullptr ? static_cast<T*>(c->GetInterface(iface)) : nullptr;
  }
  static POINT Middle(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }
  // A click of the pointer in the middle of a shown control of the mouse page (several pages
  // share control names, so the control is taken from this page).
  void ClickOnPage(const wchar_t* name) {
    m_driver->Paint();
    CControlUI* c = OnPage(name);
    ASSERT_NE(c, nullptr) << platform::WideToUtf8(name);
    ASSERT_TRUE(c->IsVisible() && c->IsEnabled()) << platform::WideToUtf8(name);
    m_driver->ClickAt(Middle(c->GetPos()));
    m_driver->PumpMessages();
  }
  bool IsSelected(const wchar_t* name) {
    const COptionUI* o = OnPageAs<COptionUI>(name, L"Option");
    return o != nullptr && o->IsSelected();
  }
  Json::Value Entry() {
    std::ifstream in(platform::WideToUtf8(Page()->GetDeviceProfilePath().str()));
    Json::Value doc;
    Json::CharReaderBuilder b;
    std::string errors;
    if (!Json::parseFromStream(b, in, &doc, &errors)) return Json::Value();
    return doc["Device"][0];
  }
  std::vector<std::uint8_t> ConfigBlock() { return m_devices[0]->Region(sim::SimRegion::Config); }
  // Block writes the mouse received: the 71 bytes go in more than one packet, the first of each
  // write at offset 0 (bytes 5 and 6 of a packet).
  int ConfigWrites() {
    int n = 0;
    for (const auto& p : m_devices[0]->Packets()) {
      if (p.bytes.size() > 6 && p.bytes[3] == kConfigWrite && (p.bytes[5] | p.bytes[6] << 8) == 0) ++n;
    }
    return n;
  }
  // The slider's value as the user lets it go: the value changes, then the slider raises
  // "valuechanged" (a press on the bar does both).
  void LetGo(const wchar_t* name, int value) {
    auto* slider = OnPageAs<CSliderUI>(name, L"Slider");
    ASSERT_NE(slider, nullptr) << platform::WideToUtf8(name);
    slider->SetValue(value);
    Pm().SendNotify(slider, L"valuechanged", 0, 0, false);
    m_driver->PumpMessages();
  }
  void ShowPerformanceTab() {
    ClickOnPage(L"mouse_device_seting_option_1");
    auto* tabs = OnPageAs<CTabLayoutUI>(L"mouse_device_seting_layout", L"TabLayout");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetCurSel(), 1);
  }

  CProgramFixture m_f;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
  std::unique_ptr<CUITestDriver> m_driver;
};

TEST_F(MouseSettingsProgramTest, TheSettingsTabSwitchesBetweenTheDpiAndThePerformancePage) {
  auto* tabs = OnPageAs<CTabLayoutUI>(L"mouse_device_seting_layout", L"TabLayout");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetCurSel(), 0);
  EXPECT_TRUE(IsSelected(L"mouse_device_seting_option_0"));
  EXPECT_FALSE(OnPage(L"pointer_speed_slider")->IsVisible());

  ClickOnPage(L"mouse_device_seting_option_1");
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_TRUE(IsSelected(L"mouse_device_seting_option_1"));
  EXPECT_FALSE(IsSelected(L"mouse_device_seting_option_0"));
  EXPECT_TRUE(OnPage(L"pointer_speed_slider")->IsVisible());
  EXPECT_FALSE(OnPage(L"DPI_slider_0")->IsVisible());
  // The page shows the shipped profile's settings.
  EXPECT_TRUE(IsSelected(L"polling_rate_option_3"));
  EXPECT_TRUE(IsSelected(L"pointer_precision_check"));
  EXPECT_FALSE(IsSelected(L"scrolls_page_check"));
  EXPECT_EQ(OnPageAs<CSliderUI>(L"pointer_speed_slider", L"Slider")->GetValue(), 10);
  EXPECT_EQ(OnPageAs<CSliderUI>(L"scroll_speed_slider", L"Slider")->GetValue(), 3);
  EXPECT_EQ(OnPageAs<CSliderUI>(L"double_click_slider", L"Slider")->GetValue(), 500);
  const fs::path shots = fs::path(LOMAR_BINARY_DIR) / "artifacts";
  fs::create_directories(shots);
  const int dpi = Pm().GetDPI();
  EXPECT_TRUE(m_driver->SavePng(platform::Utf8ToWide((shots / ("e2e-mouse-performance-page-" + std::to_string(dpi) + ".png")).string()).c_str()));
  Pm().SetDPI(dpi == 96 ? 144 : 96);
  EXPECT_TRUE(m_driver->SavePng(platform::Utf8ToWide((shots / ("e2e-mouse-performance-page-" + std::to_string(Pm().GetDPI()) + ".png")).string()).c_str()));
  Pm().SetDPI(dpi);
  m_driver->Paint();

  ClickOnPage(L"mouse_device_seting_option_0");
  EXPECT_EQ(tabs->GetCurSel(), 0);
  EXPECT_TRUE(OnPage(L"DPI_slider_0")->IsVisible());
  // A tab past the last page shows the first.
  Page()->SelectSettingsTab(7);
  EXPECT_EQ(tabs->GetCurSel(), 0);
  EXPECT_TRUE(IsSelected(L"mouse_device_seting_option_0"));
}

TEST_F(MouseSettingsProgramTest, AChosenPollingRateIsStoredAndWrittenToTheMouse) {
  ShowPerformanceTab();
  for (const int rate : {2, 4, 0, 3}) {
    const std::wstring name = L"polling_rate_option_" + std::to_wstring(rate);
    const int writes = ConfigWrites();
    ClickOnPage(name.c_str());
    ASSERT_TRUE(m_f.PumpUntil([&] { return ConfigWrites() > writes; })) << rate;
    EXPECT_EQ(ConfigWrites(), writes + 1) << rate;
    EXPECT_EQ(ConfigBlock()[11], rate) << "the block's polling byte";
    EXPECT_EQ(Entry()["ReportStages"]["StageActive"].asInt(), rate);
    for (int other = 0; other < 5; ++other) EXPECT_EQ(IsSelected((L"polling_rate_option_" + std::to_wstring(other)).c_str()), other == rate);
  }
  // The other settings stay as they were.
  EXPECT_EQ(Entry()["SystemStages"]["DoubleClickTime"].asInt(), 500);
  EXPECT_EQ(Entry()["SystemStages"]["WheelScorlllinse"].asInt(), 3);
}

TEST_F(MouseSettingsProgramTest, PointerScrollAndDoubleClickAreStoredWithoutADeviceWrite) {
  ShowPerformanceTab();
  const int writes = ConfigWrites();
  LetGo(L"pointer_speed_slider", 17);
  LetGo(L"double_click_slider", 720);
  EXPECT_EQ(Entry()["SystemStages"]["MouseSpeed"].asInt(), 17);
  EXPECT_EQ(Entry()["SystemStages"]["DoubleClickTime"].asInt(), 720);

  const bool precision = IsSelected(L"pointer_precision_check");
  ClickOnPage(L"pointer_precision_check");
  EXPECT_EQ(Entry()["SystemStages"]["PointerPrecision"].asInt(), precision ? 0 : 1);

  LetGo(L"scroll_speed_slider", 8);
  EXPECT_EQ(Entry()["SystemStages"]["WheelScorlllinse"].asInt(), 8);
  ClickOnPage(L"scrolls_page_check");
  EXPECT_TRUE(IsSelected(L"scrolls_page_check"));
  EXPECT_EQ(Entry()["SystemStages"]["ScorllPage"].asInt(), 1);
  EXPECT_EQ(Entry()["SystemStages"]["WheelScorlllinse"].asInt(), 8);
  // Choosing a number of lines again leaves the one-screen mode.
  LetGo(L"scroll_speed_slider", 5);
  EXPECT_FALSE(IsSelected(L"scrolls_page_check"));
  EXPECT_EQ(Entry()["SystemStages"]["ScorllPage"].asInt(), 0);
  EXPECT_EQ(Entry()["SystemStages"]["WheelScorlllinse"].asInt(), 5);

  EXPECT_EQ(Entry()["SystemStages"]["MouseSpeed"].asInt(), 17) << "each control changes its own half only";
  m_driver->PumpMessages();
  EXPECT_EQ(ConfigWrites(), writes) << "none of these is written to the mouse";
}

TEST_F(MouseSettingsProgramTest, DraggingADpiSliderMovesOnlyItsDisplayUntilItIsLetGo) {
  auto* slider = OnPageAs<CSliderUI>(L"DPI_slider_1", L"Slider");
  CControlUI* edit = OnPage(L"DPI_edit_1");
  ASSERT_NE(slider, nullptr);
  ASSERT_NE(edit, nullptr);
  m_driver->Paint();
  const int before = slider->GetValue();
  const int storedBefore = Entry()["DPIStages"]["StageDPIs"][1]["StageDPIX"].asInt();
  const std::wstring textBefore = edit->GetText().GetData();
  const int writes = ConfigWrites();

  const RECT thumb = slider->GetThumbRect();
  const POINT start = Middle(thumb);
  m_driver->ButtonDown(start);
  const RECT bar = slider->GetPos();
  const POINT far{start.x + (bar.right - start.x) / 2, start.y};
  m_driver->MoveTo(far);
  m_driver->PumpMessages();
  ASSERT_GT(slider->GetValue(), before) << "the thumb was dragged";
  EXPECT_NE(std::wstring(edit->GetText().GetData()), textBefore) << "the edit follows the drag";
  EXPECT_EQ(Entry()["DPIStages"]["StageDPIs"][1]["StageDPIX"].asInt(), storedBefore) << "nothing stored while dragging";
  EXPECT_EQ(ConfigWrites(), writes) << "nothing written while dragging";

  m_driver->ButtonUp(far);
  m_driver->PumpMessages();
  ASSERT_TRUE(m_f.PumpUntil([&] { return ConfigWrites() > writes; }));
  EXPECT_EQ(ConfigWrites(), writes + 1);
  const int value = slider->GetValue();
  EXPECT_EQ(Entry()["DPIStages"]["StageDPIs"][1]["StageDPIX"].asInt(), value);
  const std::vector<std::uint8_t> block = ConfigBlock();
  const int at = MouseConfigBlock::kStageOffset + MouseConfigBlock::kStageBytes * 1 + 2;
  EXPECT_EQ(block[static_cast<size_t>(at)] | block[static_cast<size_t>(at + 1)] << 8, value);
}

}  // namespace
