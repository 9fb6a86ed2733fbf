// The real headset page skin as the kit builds it: its panels found by the page, and pictures of
// the equaliser and voice-changer pages at 96 and 144 DPI for a person to look at
// (artifacts/headset-voice-96.png, -144.png and headset-magic-96.png in the build tree).
#include <gtest/gtest.h>

#include <string>

#include "headset/MorvantaHS6533Device.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/MagicControlUI.h"
#include "panels/Voice6533ControlUI.h"
#include "platform/Text.h"
#include "support/PageSkin.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UITabLayout.h"
#include "uikit/UIlib.h"

namespace {

using DuiLib::CControlUI;
using pageskin::Artifact;

// Registers the four panel classes by tag along with the shipped skin. The page class is not among
// them; the test supplies it through its own tag handler.
class HeadsetPageSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pageskin::LoadShippedSkin({{L"CDeviceProfileUI", &CDeviceProfileUI::CreateDeviceProfileUI},
                               {L"CLightControlUI", &CLightControlUI::CreateLightControlUI},
                               {L"CVoice6533ControlUI", &CVoice6533ControlUI::CreateVoice6533ControlUI},
                               {L"CMagicControlUI", &CMagicControlUI::CreateMagicControlUI}});
  }
  void TearDown() override { pageskin::ReleaseShippedSkin(); }
};

// Runs in one fixed sequence on a single host: build the page, check its panels and controls, fill
// in values, then paint and save three pictures. Each picture shows the state left by the steps
// before it.
TEST_F(HeadsetPageSkinTest, BuildsWithItsPanelsAndDrawsTheVoiceAndVoiceChangerPages) {
  DuiLib::CHeadlessHost host;
  ASSERT_NE(pageskin::LoadPageWindow(host), nullptr);
  auto* holder = pageskin::Holder(host);
  // Creates the page for its own tag and ties the panel tags inside the page skin to the skin file
  // of each panel.
  pageskin::CPageTags<CMorvantaHS6533Device> tags(
      &host.Manager(), L"MorvantaHS6533Device", [] { return new CMorvantaHS6533Device; },
      {{L"DeviceProfileUI", L"XML\\CustomControlXML\\DeviceProfile.xml"},
       {L"LightSetControlUI", L"XML\\CustomControlXML\\LightControl.xml"},
       {L"Voice6533SetControlUI", L"XML\\CustomControlXML\\Voice6533Control.xml"},
       {L"MagicSetControlUI", L"XML\\CustomControlXML\\MagicControl.xml"},
       {L"VirtualSetControlUI", L"XML\\CustomControlXML\\VirtualSet.xml"}},
      /*nestedTags=*/true);
  DuiLib::CDialogBuilder builder;
  CControlUI* built = builder.Create(L"XML\\DeviceXml\\hs6533device.xml", nullptr, &tags, &host.Manager());
  ASSERT_NE(built, nullptr);
  // The root element of the skin must be the page itself. Otherwise the holder would get a
  // different control from the one the rest of the test works on.
  ASSERT_EQ(built, tags.page);
  // The page joins the window's tree before the lookups and painting that go through the host's
  // manager.
  holder->Add(built);
  CMorvantaHS6533Device& page = *tags.page;
  // Must come before the panel getters are used, as the checks that follow rely on the panels it
  // sets up.
  page.BuildPanel();
  ASSERT_NE(page.VoicePanel(), nullptr);
  ASSERT_NE(page.MagicPanel(), nullptr);
  EXPECT_EQ(page.VoicePanel()->GetDeviceType(), 7);
  EXPECT_EQ(page.MagicPanel()->GetDeviceType(), 7);
  ASSERT_NE(page.GetSelectPanel(), nullptr);
  EXPECT_EQ(page.GetSelectPanel()->GetName(), CDuiString(L"hs6533_device_key_light"));
  // Every control the page and the main window use is in the skin.
  for (const wchar_t* name : {L"magic_option_layout", L"magic_enable_option", L"magic_option_4", L"custom_eq_option_layout",
                              L"6533_eq_option_1", L"6533_eq_option_13", L"6533_eq_hz_slider_0", L"6533_eq_hz_slider_9",
                              L"6533_MicIn_option", L"6533_MicMoniter_option", L"6533_MicIn_slider",
                              L"6533_MicMoniter_slider", L"custom_eq_name_edit", L"custom_eq_name_combo",
                              L"hs_EQ_btn_save", L"hs_EQ_btn_delete", L"hs6533_audio_state_text"}) {
    // EXPECT lets the loop go on after a missing control, so one run reports each missing name.
    EXPECT_NE(host.Manager().FindSubControlByName(&page, name), nullptr) << platform::WideToUtf8(name);
  }
  // Bands 0 to 9 match the sliders 6533_eq_hz_slider_0 to 6533_eq_hz_slider_9 checked above. The
  // gains and the selected option both come from preset 2, so the picture is consistent.
  for (int b = 0; b < 10; ++b) page.VoicePanel()->SetEqBandValue(b, CMorvantaHS6533Device::PresetGains(2)[static_cast<size_t>(b)]);
  page.VoicePanel()->SelectEqPreset(2);
  page.VoicePanel()->SetMicInValue(70);
  page.VoicePanel()->SetMicInSelected(true);
  page.VoicePanel()->SetMicMonitorValue(30);
  page.VoicePanel()->AddCustomEqName(L"Night");
  // GetInterface hands back an untyped pointer, so the name asked for must match the type in the
  // cast. The assertion below catches a control that is not a tab layout.
  auto* tabs = static_cast<DuiLib::CTabLayoutUI*>(
      host.Manager().FindSubControlByName(&page, L"hs6533_device_page_function_switch")->GetInterface(L"TabLayout"));
  ASSERT_NE(tabs, nullptr);
  tabs->SelectItem(1);
  host.Driver().Paint();
  // Only the saving is checked. The pixels are compared with nothing, so a changed layout passes
  // here and shows only in the picture.
  ASSERT_TRUE(host.Driver().SavePng(Artifact("headset-voice-96.png").c_str()));
  tabs->SelectItem(2);
  page.MagicPanel()->SetMagicEnabled(true);
  page.MagicPanel()->SelectMagicType(2);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("headset-magic-96.png").c_str()));
  tabs->SelectItem(1);
  // 144 is 1.5 times 96, so a length of 100 pixels becomes 150. This stays the last step because
  // the host keeps the new DPI for whatever is painted afterwards.
  host.Manager().SetDPI(144);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("headset-voice-144.png").c_str()));
}

}  // namespace
