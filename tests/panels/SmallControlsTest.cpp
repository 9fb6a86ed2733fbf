// The power widget's layout switch and kind, and the key button's colour.
#include <gtest/gtest.h>

#include "panels/DeviceKeyButtonUI.h"
#include "panels/MpDevicePowerUI.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

// Supplies the two tags under test to the layout loader. Any other tag gets nullptr here, so the
// layout elements in the test's XML have to come from the loader itself.
class Factory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    if (wcscmp(tag, L"Power") == 0) return CMpDevicePowerUI::CreateMpDevicePower();
    if (wcscmp(tag, L"Key") == 0) return CDeviceKeyButtonUI::CreateDeviceKeyButton();
    return nullptr;
  }
};

TEST(SmallControlsTest, PowerWidgetShowsAndHidesItsLayout) {
  CHeadlessHost host;
  Factory factory;
  // Two power widgets are loaded: one holds the named layout that ShowPowerLayout looks for, the
  // other has no children.
  ASSERT_NE(host.Load(L"<Window><VerticalLayout><Power name='power' height='40'>"
                      L"<HorizontalLayout name='device_power_Layout' visible='false'/></Power>"
                      L"<Power name='bare' height='40'/></VerticalLayout></Window>",
                      &factory, 200, 100),
            nullptr);
  auto* power = static_cast<CMpDevicePowerUI*>(host.Manager().FindControl(L"power"));
  ASSERT_NE(power, nullptr);
  EXPECT_STREQ(power->GetClass(), L"MpDevicePower");
  CControlUI* layout = host.Manager().FindControl(L"device_power_Layout");
  // The layout starts with visible='false', so the first check can only pass if the call really
  // shows it.
  power->ShowPowerLayout(true);
  EXPECT_TRUE(layout->IsVisible());
  power->ShowPowerLayout(false);
  EXPECT_FALSE(layout->IsVisible());
  power->SetDeviceKind(3, 1);
  EXPECT_EQ(power->GetDeviceKind(), 3);
  EXPECT_EQ(power->GetDeviceSubKind(), 1);
  auto* bare = static_cast<CMpDevicePowerUI*>(host.Manager().FindControl(L"bare"));
  bare->ShowPowerLayout(true);  // no such child: nothing happens
  EXPECT_EQ(bare->GetCount(), 0);
}

TEST(SmallControlsTest, KeyButtonKeepsItsColour) {
  CDeviceKeyButtonUI key;
  EXPECT_STREQ(key.GetClass(), L"DeviceKeyButton");
  // The key button answers to its own class name with itself and still answers to its base name.
  EXPECT_EQ(key.GetInterface(L"DeviceKeyButton"), &key);
  EXPECT_NE(key.GetInterface(L"Button"), nullptr);
  key.SetKeyColour(0x00FF0080u, 255, true);
  EXPECT_EQ(key.GetKeyColour(), 0x00FF0080u);
  EXPECT_EQ(key.GetKeyLevel(), 255);
  EXPECT_TRUE(key.IsKeyPainted());
  // Only the painted flag is dropped here. Painting the key's colour is separate from the button's
  // selection, which stays off throughout.
  key.SetKeyColour(0, 0, false);
  EXPECT_FALSE(key.IsKeyPainted());
  EXPECT_FALSE(key.IsSelected());
}

}  // namespace
