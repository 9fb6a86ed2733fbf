// The power widget: the charge as text and bar, the charging picture, the wireless logo and the
// phone type, from power reports of every length.
#include <gtest/gtest.h>

#include <string>

#include "panels/MpDevicePowerUI.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

class MpDevicePowerUITest : public ::testing::Test {
 protected:
  MpDevicePowerUITest() {
    auto* layout = new CHorizontalLayoutUI;
    layout->SetName(L"device_power_Layout");
    auto add = [layout](CControlUI* c, const wchar_t* name) {
      c->SetName(name);
      layout->Add(c);
      return c;
    };
    m_value = add(new CLabelUI, L"device_power_value");
    m_logo = add(new CControlUI, L"device_wuxian_logo");
    m_status = add(new CControlUI, L"device_power_status");
    m_bar = static_cast<CProgressUI*>(add(new CProgressUI, L"device_Power_progress"));
    m_phone = add(new CControlUI, L"device_phone_type");
    m_widget.Add(layout);
    m_bar->SetMaxValue(100);
  }
  void Show(std::initializer_list<std::uint8_t> report) {
    std::vector<std::uint8_t> r(report);
    m_widget.UpdatePowerStatus(r.data(), static_cast<int>(r.size()));
  }

  CMpDevicePowerUI m_widget;
  CControlUI* m_value = nullptr;
  CControlUI* m_logo = nullptr;
  CControlUI* m_status = nullptr;
  CProgressUI* m_bar = nullptr;
  CControlUI* m_phone = nullptr;
};

TEST_F(MpDevicePowerUITest, TheChargeShowsAsTextAndAsTheBarsRemainder) {
  m_widget.SetDeviceKind(1, 0);
  const std::pair<std::uint8_t, int> cases[] = {{100, 0}, {0, 100}, {75, 25}};
  for (const auto& [charge, bar] : cases) {
    Show({charge, 2});
    EXPECT_EQ(m_bar->GetValue(), bar);
    EXPECT_EQ(std::wstring(m_value->GetText().GetData()), std::to_wstring(charge) + L"%");
  }
}

TEST_F(MpDevicePowerUITest, TheChargingStateChoosesThePictureAndTheBar) {
  m_widget.SetDeviceKind(2, 0);
  struct Case {
    std::uint8_t state;
    std::uint8_t wireless;
    const wchar_t* picture;
    bool bar;
  };
  const Case cases[] = {
      {0, 0, L"file='power/powered.png'", true},  {1, 1, L"file='power/powering.png'", false},
      {1, 0, L"file='power/powering.png'", true}, {2, 1, L"file='power/power.png'", true},
  };
  for (const Case& c : cases) {
    Show({50, c.state, 0, c.wireless});
    EXPECT_EQ(std::wstring(m_status->GetBkImage()), c.picture);
    EXPECT_EQ(m_bar->IsVisible(), c.bar);
    EXPECT_EQ(m_logo->IsVisible(), c.wireless != 0);
  }
  Show({50, 3, 0, 1});  // an unknown state changes neither
  EXPECT_EQ(std::wstring(m_status->GetBkImage()), L"file='power/power.png'");
  EXPECT_TRUE(m_bar->IsVisible());
}

TEST_F(MpDevicePowerUITest, AShortReportReadsAsNotWirelessWithNoPhone) {
  m_widget.SetDeviceKind(3, 0);
  m_logo->SetVisible(true);
  Show({40, 1});
  EXPECT_EQ(std::wstring(m_value->GetText().GetData()), L"40%");
  EXPECT_TRUE(m_bar->IsVisible());  // charging on the cable
  EXPECT_TRUE(m_logo->IsVisible());  // kind 3 leaves the logo alone
  EXPECT_EQ(std::wstring(m_phone->GetToolTip().GetData()), L"Phone_type_no_device");
  const std::pair<std::uint8_t, const wchar_t*> phones[] = {
      {1, L"Phone_type_iphone"}, {2, L"Phone_type_samsung"}, {3, L"Phone_type_other"}, {4, L"Phone_type_no_device"}};
  for (const auto& [code, tip] : phones) {
    Show({40, 2, 0, 0, 0, code});
    EXPECT_EQ(std::wstring(m_phone->GetToolTip().GetData()), tip);
    EXPECT_EQ(std::wstring(m_phone->GetBkImage()), L"file='power/" + std::wstring(tip) + L".png'");
  }
}

TEST(MpDevicePowerUIShapeTest, AWidgetWithoutThePhoneChildShowsNothing) {
  CMpDevicePowerUI widget;
  widget.SetDeviceKind(1, 0);
  auto* value = new CLabelUI;
  value->SetName(L"device_power_value");
  widget.Add(value);
  const std::uint8_t report[] = {80, 2, 0, 1};
  widget.UpdatePowerStatus(report, 4);
  EXPECT_TRUE(value->GetText().IsEmpty());
  widget.UpdatePowerStatus(nullptr, 0);
  EXPECT_TRUE(value->GetText().IsEmpty());
}

TEST(MpDevicePowerUIShapeTest, ShowPowerLayoutShowsTheNestedLayout) {
  CMpDevicePowerUI widget;
  auto* outer = new CHorizontalLayoutUI;
  auto* layout = new CHorizontalLayoutUI;
  layout->SetName(L"device_power_Layout");
  outer->Add(layout);
  widget.Add(outer);
  widget.ShowPowerLayout(false);
  EXPECT_FALSE(layout->IsVisible());
  widget.ShowPowerLayout(true);
  EXPECT_TRUE(layout->IsVisible());
}

}  // namespace
