// The real keyboard page skin as the kit builds it: every one of the 170 key buttons bound as key
// and LED, the panels found, and pictures of the page at 96 and 144 DPI for a person to look at
// (artifacts/keyboard-page-96.png and keyboard-page-144.png in the build tree).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "keyboard/MorvantaKeyboardDevice.h"
#include "panels/DeviceProfileUI.h"
#include "panels/KeySetControlUI.h"
#include "panels/LightControlUI.h"
#include "panels/MacroControlUI.h"
#include "platform/Text.h"
#include "support/PageSkin.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIlib.h"

namespace {

using DuiLib::CControlUI;
using pageskin::Artifact;

// The first control of that name under root, hidden ones included.
CControlUI* FindNamed(CControlUI* root, const wchar_t* name) {
  if (root == nullptr) return nullptr;
  if (root->GetName() == name) return root;
  auto* container = dynamic_cast<DuiLib::CContainerUI*>(root);
  for (int i = 0; container != nullptr && i < container->GetCount(); ++i) {
    if (CControlUI* found = FindNamed(container->GetItemAt(i), name)) return found;
  }
  return nullptr;
}

class KeyboardPageSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pageskin::LoadShippedSkin({{L"CDeviceProfileUI", &CDeviceProfileUI::CreateDeviceProfileUI},
                               {L"CLightControlUI", &CLightControlUI::CreateLightControlUI},
                               {L"CKeySetControlUI", &CKeySetControlUI::CreateKeySetControlUI},
                               {L"CMacroControlUI", &CMacroControlUI::CreateMacroControlUI}});
  }
  void TearDown() override { pageskin::ReleaseShippedSkin(); }
};

TEST_F(KeyboardPageSkinTest, BuildsWithAll170KeyButtonsBoundAndDrawsThePage) {
  DuiLib::CHeadlessHost host;
  ASSERT_NE(pageskin::LoadPageWindow(host), nullptr);
  auto* holder = pageskin::Holder(host);
  ASSERT_NE(holder, nullptr);
  // The tags of the page skin, as the main window creates them.
  pageskin::CPageTags<CMorvantaKeyboardDevice> tags(
      &host.Manager(), L"MorvantaKeyboardDevice", [] { return new CMorvantaKeyboardDevice; },
      {{L"DeviceProfileUI", L"XML\\CustomControlXML\\DeviceProfile.xml"},
       {L"LightSetControlUI", L"XML\\CustomControlXML\\LightControl.xml"},
       {L"KeySetControlUI", L"XML\\CustomControlXML\\KeySetControl.xml"},
       {L"MacroSetControlUI", L"XML\\CustomControlXML\\MacroControl.xml"}});
  DuiLib::CDialogBuilder builder;
  CControlUI* built = builder.Create(L"XML\\DeviceXml\\keyboarddevice.xml", nullptr, &tags, &host.Manager());
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(built, tags.page);
  holder->Add(built);
  CMorvantaKeyboardDevice& page = *tags.page;
  page.SetPageXml(L"XML\\DeviceXml\\keyboarddevice.xml");
  page.SetKeyCount(170);
  page.SetLightCount(170);
  page.InitDevice();

  ASSERT_NE(page.GetSelectPanel(), nullptr);
  EXPECT_EQ(page.GetSelectPanel()->GetName(), CDuiString(L"device_key_light"));
  int visible = 0;
  for (int i = 0; i < 170; ++i) {
    CControlUI* key = page.GetKeyButton(i);
    ASSERT_NE(key, nullptr) << i;
    EXPECT_EQ(page.GetLightButton(i), key) << i;
    visible += key->IsVisible() ? 1 : 0;
    // A shown key is a key of the keyboard's layout, a hidden one a position without a key.
    EXPECT_EQ(key->IsVisible(), IsLayoutKey(KeyboardKeyLayout[static_cast<std::size_t>(i)])) << i;
  }
  EXPECT_EQ(visible, 122);
  auto* interval = dynamic_cast<DuiLib::CEditUI*>(FindNamed(&page, L"frame_interval_time_edit"));
  ASSERT_NE(interval, nullptr);
  EXPECT_EQ(interval->GetMaxValue(), 0xFFFF);
  EXPECT_NE(host.Manager().FindControl(L"DeviceProfileItem"), nullptr);
  EXPECT_NE(host.Manager().FindControl(L"LightControlItem"), nullptr);

  // A rainbow over the keys, as the light thread leaves it in the per-LED colours.
  for (int i = 0; i < 170; ++i) {
    const int h = i * 6 % 360;
    auto ramp = [h](int offset) {
      const int d = std::abs(((h + offset) % 360) - 180);
      return static_cast<std::uint32_t>(std::clamp(255 * (d - 60) / 60, 0, 255));
    };
    page.SetLedColour(static_cast<std::uint32_t>(i), ramp(0) | ramp(240) << 8 | ramp(120) << 16 | 0xFFu << 24);
  }
  page.SendLiveColours();
  host.Driver().Paint();
  // Esc is lit in its LED's colour: its light ring differs from the plain key background.
  const RECT esc = page.GetKeyButton(0)->GetPos();
  EXPECT_NE(host.Driver().GetPixel(esc.left + 1, (esc.top + esc.bottom) / 2), 0xFF2A2E37u);
  // The keys lie inside the picture.
  const RECT panel = page.GetSelectPanel()->GetPos();
  for (int i = 0; i < 170; ++i) {
    CControlUI* key = page.GetKeyButton(i);
    if (!key->IsVisible()) continue;
    const RECT r = key->GetPos();
    EXPECT_TRUE(r.left >= panel.left && r.right <= panel.right && r.top >= panel.top && r.bottom <= panel.bottom) << i;
  }
  ASSERT_TRUE(host.Driver().SavePng(Artifact("keyboard-page-96.png").c_str()));
  host.Manager().SetDPI(144);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("keyboard-page-144.png").c_str()));
}

}  // namespace
