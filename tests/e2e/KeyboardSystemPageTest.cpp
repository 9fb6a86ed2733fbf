// The whole program in-process with a simulated keyboard: the system page's controls, raised as
// their own notifications, reach the page's settings, the profile file and, for the settings the
// keyboard holds, its configuration block.
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <string>

#include "ProgramTestSupport.h"
#include "device/MorvantaUSBDevice.h"
#include "keyboard/KeyboardConfigBlock.h"
#include "panels/DeviceKind.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"

using namespace e2e;
using namespace DuiLib;

namespace {

class KeyboardSystemPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }

  void SetUp() override {
    ProgramOptions options;
    options.window = m_f.windowOptions;
    options.window.bus = &m_f.bus;
    ASSERT_EQ(m_program.Start(options), kExitOk);
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    ASSERT_EQ(m_devices.size(), 1u);
    ASSERT_TRUE(m_f.PumpUntil([&] {
      CMorvantaUSBDevice* page = Page();
      return page != nullptr && page->GetDeviceKind() == kDeviceKindKeyboard && page->IsCommandOpen();
    }));
    if (Page()->GetDeviceProfilePath().IsEmpty()) {
      Page()->SetProfileId(L"2026_12_31_12_00_00_000");
      Page()->BuildProfilePath();
    }
    ASSERT_FALSE(Page()->GetDeviceProfilePath().IsEmpty());
  }
  void TearDown() override { m_program.Shutdown(); }

  CMorvantaUSBDevice* Page() {
    CMainWnd* wnd = m_program.MainWnd();
    return wnd != nullptr ? wnd->GetSelectedDevice() : nullptr;
  }
  CPaintManagerUI& Pm() { return m_program.MainWnd()->GetPaintManager(); }
  COptionUI* Option(const wchar_t* name) {
    CControlUI* c = Pm().FindSubControlByName(Page(), name);
    return c != nullptr ? static_cast<COptionUI*>(c->GetInterface(L"Option")) : nullptr;
  }
  // The option is chosen as the user's click would and raises its notification.
  void Choose(const wchar_t* name, bool on) {
    COptionUI* option = Option(name);
    ASSERT_NE(option, nullptr) << platform::WideToUtf8(name);
    option->Selected(on, false);
    Pm().SendNotify(option, L"selectchanged", 0, 0, false);
  }
  Json::Value Stages() {
    std::ifstream in(platform::WideToUtf8(Page()->GetDeviceProfilePath().str()));
    Json::Value doc;
    Json::CharReaderBuilder b;
    std::string errors;
    if (!Json::parseFromStream(b, in, &doc, &errors)) return Json::Value();
    return doc["Device"][0]["SystemStages"];
  }
  std::vector<std::uint8_t> ConfigBlock() { return m_devices[0]->Region(sim::SimRegion::Config); }

  CProgramFixture m_f;
  CProgram m_program;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
};

TEST_F(KeyboardSystemPageTest, PollingRateWindowsKeyLockAndRepeatDelayReachTheProfileAndTheKeyboard) {
  using Byte = KeyboardConfigBlock::Byte;
  Choose(L"polling_rate_option_2", true);
  ASSERT_TRUE(m_f.PumpUntil([&] { return ConfigBlock()[Byte::kPollingRate] == 2; }));
  EXPECT_EQ(Stages()["PollingRate"].asInt(), 2);
  EXPECT_TRUE(Option(L"polling_rate_option_2")->IsSelected());
  EXPECT_FALSE(Option(L"polling_rate_option_0")->IsSelected());

  Choose(L"winlockflag_option", true);
  ASSERT_TRUE(m_f.PumpUntil([&] { return ConfigBlock()[Byte::kWinFlag] == 1; }));
  EXPECT_EQ(Stages()["WinFlag"].asInt(), 1);
  EXPECT_EQ(Stages()["PollingRate"].asInt(), 2);  // the other half stays

  Choose(L"winlockflag_option", false);
  ASSERT_TRUE(m_f.PumpUntil([&] { return ConfigBlock()[Byte::kWinFlag] == 0; }));
  EXPECT_EQ(Stages()["WinFlag"].asInt(), 0);

  // The repeat delay is shown and stored in the profile.
  Choose(L"repeat_delay_check_3", true);
  EXPECT_EQ(Stages()["RepeatDelay"].asInt(), 3);
  CControlUI* label = Pm().FindSubControlByName(Page(), L"repeat_delay_time_label1");
  ASSERT_NE(label, nullptr);
  const std::wstring text = label->GetText().GetData();
  EXPECT_NE(text.find(L"1000ms"), std::wstring::npos);
}

}  // namespace
