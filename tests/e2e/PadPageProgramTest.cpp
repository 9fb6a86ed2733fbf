// The whole program in-process with a simulated mouse pad: the pad gets its own page with its
// light buttons, profile list and lighting panel; the panel shows the profile's light mode, and
// an edit on the panel is stored in the profile file and reaches the pad's on-board light block.
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <string>

#include "ProgramTestSupport.h"
#include "mouse/MorvantaMousePadDevice.h"
#include "panels/DeviceKind.h"
#include "panels/LightControlUI.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UICombo.h"
#include "uikit/UIManager.h"

using namespace e2e;
using namespace DuiLib;

namespace {

class PadPageProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
    m_devices = sim::PlugNamedDevices(m_f.sim, "mousepad");
    ASSERT_EQ(m_devices.size(), 1u);
    // Connected: the entry's connect step has read the pad and started its light thread.
    ASSERT_TRUE(m_f.PumpUntil([&] {
      return Pad() != nullptr && Pad()->IsCommandOpen() && Pad()->IsLightThreadRunning() &&
             m_f.Wnd().GetSelectedDevice() == Pad();
    }));
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }
  CMorvantaMousePadDevice* Pad() {
    const auto& pages = m_f.Wnd().PagesOf(kDeviceKindMousePad);
    return pages.empty() ? nullptr : dynamic_cast<CMorvantaMousePadDevice*>(pages[0]);
  }
  CPaintManagerUI& Pm() { return m_f.Wnd().GetPaintManager(); }
  CControlUI* InPage(const wchar_t* name) { return Pm().FindSubControlByName(Pad(), name); }
  void Notify(CControlUI* c, const wchar_t* type, WPARAM w = 0) { Pm().SendNotify(c, type, w, 0, false); }
  Json::Value ProfileLight() {
    std::ifstream in(platform::WideToUtf8(Pad()->GetDeviceProfilePath().str()));
    Json::Value doc;
    Json::CharReaderBuilder b;
    std::string errors;
    if (!Json::parseFromStream(b, in, &doc, &errors)) return Json::Value();
    return doc["Device"][0]["LightInfo"];
  }
  std::vector<std::uint8_t> Block() { return m_devices[0]->Region(sim::SimRegion::Config); }

  CProgramFixture m_f;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
};

TEST_F(PadPageProgramTest, ThePadsPageShowsItsProfileAndALightEditReachesTheProfileAndThePad) {
  CMorvantaMousePadDevice& pad = *Pad();
  ASSERT_NE(InPage(L"mousepad_device_key_light"), nullptr);
  EXPECT_EQ(pad.GetSelectPanel(), InPage(L"mousepad_device_key_light"));
  for (int i = 0; i < 15; ++i) {
    const std::wstring name = L"light_" + std::to_wstring(i);
    ASSERT_NE(InPage(name.c_str()), nullptr) << i;
    EXPECT_EQ(pad.GetLightButton(i), InPage(name.c_str())) << i;
  }
  ASSERT_NE(InPage(L"DeviceProfileItem"), nullptr);
  EXPECT_EQ(pad.GetProfilePanel() != nullptr, true);
  CLightControlUI* panel = pad.GetLightPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetLightModeCount(), 9);
  ASSERT_FALSE(pad.GetDeviceProfilePath().IsEmpty()) << "the profile list gave the page its profile";

  // The panel shows the mode of the profile the page loaded.
  const Json::Value stored = ProfileLight();
  ASSERT_TRUE(stored.isObject());
  EXPECT_EQ(panel->GetLightMode(), stored["SelectItem"].asInt());
  EXPECT_EQ(panel->GetLightMode(), pad.LightInfoSnapshot().Mode());

  // The user picks blink, then a slower speed.
  auto* combo = static_cast<CComboUI*>(Pm().FindSubControlByName(panel, L"light_combo_modeSelect")->GetInterface(L"Combo"));
  ASSERT_NE(combo, nullptr);
  combo->SelectItem1(4, false, false);
  Notify(combo, L"itemselect", 4);
  panel->SetSpeed(1);
  CControlUI* speed = Pm().FindSubControlByName(panel, L"deng_speed_slider");
  ASSERT_NE(speed, nullptr);
  Notify(speed, L"valuechanged");

  EXPECT_EQ(ProfileLight()["SelectItem"].asInt(), 4);
  EXPECT_EQ(ProfileLight()["Speed"].asInt(), 1);
  EXPECT_EQ(pad.LightInfoSnapshot().Mode(), 4);
  const std::vector<std::uint8_t> block = Block();
  ASSERT_GT(block.size(), static_cast<std::size_t>(MousePadConfigBlock::kSpeed));
  EXPECT_EQ(block[MousePadConfigBlock::kMode], 4) << "the device code of the pad's fifth mode";
  EXPECT_EQ(block[MousePadConfigBlock::kSpeed], 3) << "speed 1 goes out as 4 - 1";
  EXPECT_EQ(pad.ConfigCopy().bytes[MousePadConfigBlock::kSpeed], 1) << "the page keeps the speed index";
}

}  // namespace
