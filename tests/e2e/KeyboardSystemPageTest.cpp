// The whole program in-process with a simulated keyboard: the system page's controls, raised as
// their own notifications, reach the page's settings, the profile file and, for the settings the
// keyboard holds, its configuration block.
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <string>

#include "KeyboardProgramTest.h"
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

class KeyboardSystemPageTest : public CKeyboardProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWithKeyboard());
    ASSERT_TRUE(m_f.PumpUntil([&] {
      CMorvantaUSBDevice* page = Page();
      return page != nullptr && page->GetDeviceKind() == kDeviceKindKeyboard && page->IsCommandOpen();
    }));
    ASSERT_NO_FATAL_FAILURE(GiveThePageAProfile());
  }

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
  Json::Value Stages() { return ProfileDevice()["SystemStages"]; }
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
