// The real headset page skin as the kit builds it: its panels found by the page, and pictures of
// the equaliser and voice-changer pages at 96 and 144 DPI for a person to look at
// (artifacts/headset-voice-96.png, -144.png and headset-magic-96.png in the build tree).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "headset/MorvantaHS6533Device.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/MagicControlUI.h"
#include "panels/SelectPanelUI.h"
#include "panels/Voice6533ControlUI.h"
#include "platform/Text.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UITabLayout.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

namespace {

namespace fs = std::filesystem;
using DuiLib::CControlUI;

const fs::path kSkin = fs::path(LOMAR_SOURCE_DIR) / "resources" / "skin";

std::wstring Artifact(const std::string& name) {
  const fs::path dir = fs::path(LOMAR_BINARY_DIR) / "artifacts";
  fs::create_directories(dir);
  return platform::Utf8ToWide((dir / name).string());
}

class PageTags : public DuiLib::IDialogBuilderCallback {
 public:
  explicit PageTags(DuiLib::CPaintManagerUI* pm) : m_pm(pm) {}
  CControlUI* CreateControl(LPCTSTR tag) override {
    const std::wstring t(tag);
    if (t == L"SelectPanel") return new CSelectPanelUI;
    if (t == L"DeviceKeyButton") return new CDeviceKeyButtonUI;
    if (t == L"MorvantaHS6533Device") return page = new CMorvantaHS6533Device;
    const std::pair<const wchar_t*, const wchar_t*> templates[] = {
        {L"DeviceProfileUI", L"XML\\CustomControlXML\\DeviceProfile.xml"},
        {L"LightSetControlUI", L"XML\\CustomControlXML\\LightControl.xml"},
        {L"Voice6533SetControlUI", L"XML\\CustomControlXML\\Voice6533Control.xml"},
        {L"MagicSetControlUI", L"XML\\CustomControlXML\\MagicControl.xml"},
        {L"VirtualSetControlUI", L"XML\\CustomControlXML\\VirtualSet.xml"},
    };
    for (const auto& [name, file] : templates) {
      if (t != name) continue;
      DuiLib::CDialogBuilder builder;
      return builder.Create(file, nullptr, this, m_pm, nullptr);
    }
    return nullptr;
  }
  CMorvantaHS6533Device* page = nullptr;

 private:
  DuiLib::CPaintManagerUI* m_pm;
};

std::string MainWindowLook() {
  std::ifstream in(kSkin / "main.xml");
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  std::string look;
  const std::regex element(R"(<(Font|Default) [^>]*/>)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
    look += it->str();
  }
  return look;
}

TEST(HeadsetPageSkinTest, BuildsWithItsPanelsAndDrawsTheVoiceAndVoiceChangerPages) {
  DuiLib::CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(kSkin.string() + "/").c_str());
  ASSERT_TRUE(DuiLib::CResourceManager::GetInstance()->LoadResource(L"res.xml", nullptr));
  ASSERT_TRUE(DuiLib::CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
  DuiLib::RegisterWindowControls();
  auto* factory = DuiLib::CControlFactory::GetInstance();
  factory->RegistControl(L"CDeviceProfileUI", &CDeviceProfileUI::CreateDeviceProfileUI);
  factory->RegistControl(L"CLightControlUI", &CLightControlUI::CreateLightControlUI);
  factory->RegistControl(L"CVoice6533ControlUI", &CVoice6533ControlUI::CreateVoice6533ControlUI);
  factory->RegistControl(L"CMagicControlUI", &CMagicControlUI::CreateMagicControlUI);

  DuiLib::CHeadlessHost host;
  const std::string xml = "<Window size=\"800,468\">" + MainWindowLook() +
                          "<VerticalLayout name=\"holder\" bkcolor=\"0xFF15171C\" /></Window>";
  ASSERT_NE(host.Load(platform::Utf8ToWide(xml).c_str()), nullptr);
  auto* holder = static_cast<DuiLib::CContainerUI*>(host.Manager().FindControl(L"holder"));
  PageTags tags(&host.Manager());
  DuiLib::CDialogBuilder builder;
  CControlUI* built = builder.Create(L"XML\\DeviceXml\\hs6533device.xml", nullptr, &tags, &host.Manager());
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(built, tags.page);
  holder->Add(built);
  CMorvantaHS6533Device& page = *tags.page;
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
    EXPECT_NE(host.Manager().FindSubControlByName(&page, name), nullptr) << platform::WideToUtf8(name);
  }
  for (int b = 0; b < 10; ++b) page.VoicePanel()->SetEqBandValue(b, CMorvantaHS6533Device::PresetGains(2)[static_cast<size_t>(b)]);
  page.VoicePanel()->SelectEqPreset(2);
  page.VoicePanel()->SetMicInValue(70);
  page.VoicePanel()->SetMicInSelected(true);
  page.VoicePanel()->SetMicMonitorValue(30);
  page.VoicePanel()->AddCustomEqName(L"Night");
  auto* tabs = static_cast<DuiLib::CTabLayoutUI*>(
      host.Manager().FindSubControlByName(&page, L"hs6533_device_page_function_switch")->GetInterface(L"TabLayout"));
  ASSERT_NE(tabs, nullptr);
  tabs->SelectItem(1);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("headset-voice-96.png").c_str()));
  tabs->SelectItem(2);
  page.MagicPanel()->SetMagicEnabled(true);
  page.MagicPanel()->SelectMagicType(2);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("headset-magic-96.png").c_str()));
  tabs->SelectItem(1);
  host.Manager().SetDPI(144);
  host.Driver().Paint();
  ASSERT_TRUE(host.Driver().SavePng(Artifact("headset-voice-144.png").c_str()));
  DuiLib::CResourceManager::GetInstance()->Release();
}

}  // namespace
