// A headset page built from the voice and voice-changer skins in the headless backend, with the
// audio chip library replaced by a stand-in, private data folders and the shipped defaults.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "FakeConfLib.h"
#include "device/JsonFileHelper.h"
#include "headset/MorvantaHS6533Device.h"
#include "panels/MagicControlUI.h"
#include "panels/Voice6533ControlUI.h"
#include "platform/Text.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIOption.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

namespace headset_test {

inline const std::filesystem::path kResources = std::filesystem::path(LOMAR_SOURCE_DIR) / "resources";

// The inside of a skin template's <Window> element.
inline std::wstring TemplateBody(const std::string& file) {
  // A file that cannot be opened reads as empty text, so both searches below fail and the result
  // is an empty string instead of an exception.
  std::ifstream in(kResources / "skin" / "XML" / "CustomControlXML" / file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::wstring xml = platform::Utf8ToWide(text.str());
  const size_t open = xml.find(L"<Window>");
  const size_t close = xml.rfind(L"</Window>");
  if (open == std::wstring::npos || close == std::wstring::npos) return L"";
  // The 8 is the length of "<Window>". With the opening tag at 40 and the last closing tag at 100,
  // the result is the 52 characters from 48 to 99.
  return xml.substr(open + 8, close - open - 8);
}

// Answers the builder's requests for custom tags and returns null for other names. The page is
// remembered as it is made, which gives the fixture typed access to it without a search.
class CPageFactory : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
    if (wcscmp(tag, L"MorvantaHS6533Device") == 0) return page = new CMorvantaHS6533Device;
    if (wcscmp(tag, L"CVoice6533ControlUI") == 0) return CVoice6533ControlUI::CreateVoice6533ControlUI();
    if (wcscmp(tag, L"CMagicControlUI") == 0) return CMagicControlUI::CreateMagicControlUI();
    return nullptr;
  }
  CMorvantaHS6533Device* page = nullptr;
};

// A test prepares m_fake if it needs other answers, calls Open, and only then uses Page, Voice,
// Magic, Find or Selected, which dereference what Open created.
class HeadsetPageFixture : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kProfileId = L"2026_01_02_03_04_05_006";

  void SetUp() override {
    // The process id and the fixture's address keep test processes that run at the same time out
    // of each other's folders.
    m_data = std::filesystem::temp_directory_path() / ("lomar-headset-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(m_data);
    setenv("XDG_DATA_HOME", m_data.c_str(), 1);
    setenv("LOMAR_PROGRAM_DIR", kResources.c_str(), 1);
    DuiLib::RegisterWindowControls();
    // If this fails, SetUp ends here with the fake unfilled. Googletest then skips the test body
    // but still runs TearDown.
    ASSERT_TRUE(DuiLib::CResourceManager::GetInstance()->LoadLanguage(
        platform::Utf8ToWide((kResources / "skin" / "lan_en.xml").string()).c_str()));
    m_fake.capture = {Record(0, 2, 1)};
    m_fake.playback = {Record(0, 1, 1)};
    m_fake.answers = {{L"GetSupportFeature", L"131072,0,0,0,0,0,0"},
                      {L"MuteControl", L"0"},
                      {L"VolumeScalarControl", L"0.57"},
                      {L"GetAAMaxVol", L"0"},
                      {L"AAMuteControl", L"1"},
                      {L"AAVolumeScalarControl", L"0.29"},
                      {L"Enable_MAGICVOICE", L"1"},
                      {L"MagicVoice_Selection", L"2"}};
  }
  void TearDown() override {
    // The host goes first, while the resource manager, the binding and the notice list still
    // exist.
    m_host.reset();
    DuiLib::CResourceManager::GetInstance()->Release();
    unsetenv("LOMAR_PROGRAM_DIR");
    std::error_code ec;
    // With the error_code overload, a folder that cannot be deleted does not throw out of
    // TearDown.
    std::filesystem::remove_all(m_data, ec);
  }

  // Builds the page, starts its audio with the stand-in bound (or none) and opens it.
  void Open(bool bound = true) {
    const std::wstring xml = L"<Window><MorvantaHS6533Device name='hs6533_device_page'><VerticalLayout>" +
                             TemplateBody("Voice6533Control.xml") + TemplateBody("MagicControl.xml") +
                             L"</VerticalLayout></MorvantaHS6533Device></Window>";
    m_host = std::make_unique<DuiLib::CHeadlessHost>();
    // A fatal assertion leaves only Open, not the test that called it. A test that must stop as
    // well wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(m_host->Load(xml.c_str(), &m_factory, 800, 900), nullptr);
    ASSERT_NE(m_factory.page, nullptr);
    if (bound) m_binding.Bind(m_fake.Api());
    m_binding.SetNoticeFunction([this](const wchar_t* text) { m_notices.push_back(text); });
    Page().SetConfLib(&m_binding);
    Page().SetProfileId(kProfileId);
    Page().InitDevice();
    Page().OnDeviceOpened();
  }

  CMorvantaHS6533Device& Page() { return *m_factory.page; }
  CVoice6533ControlUI& Voice() { return *Page().VoicePanel(); }
  CMagicControlUI& Magic() { return *Page().MagicPanel(); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return m_host->Manager().FindControl(name); }
  // The name must exist in the page, as the found control is used unchecked. A control that exists
  // but is no option gives false.
  bool Selected(const wchar_t* name) {
    auto* option = static_cast<DuiLib::COptionUI*>(Find(name)->GetInterface(L"Option"));
    return option != nullptr && option->IsSelected();
  }
  // The headset's entry in its saved profile file.
  Json::Value Saved() {
    // Reads the file at each call, so the value is a snapshot and a later save needs a new call.
    return CJsonFileHelper().ReadJson(Page().GetDeviceProfilePath())["Device"][0];
  }
  std::string SavedText() {
    std::ifstream in(platform::WideToUtf8(Page().GetDeviceProfilePath().GetData()), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Keeps the list's order: entries with the values 3 and -2 become {3, -2}.
  static std::vector<int> Bands(const Json::Value& list) {
    std::vector<int> v;
    for (const Json::Value& b : list) v.push_back(b["value"].asInt());
    return v;
  }
  // Needs at least ten gains, since the index is not checked; further ones are ignored.
  void SetSliders(const std::vector<int>& gains) {
    for (int b = 0; b < 10; ++b) Voice().SetEqBandValue(b, gains[static_cast<size_t>(b)]);
  }

  std::filesystem::path m_data;
  FakeConfLib m_fake;
  // The page holds a pointer to this binding, so it is declared before m_host and outlives it.
  CConfLib m_binding;
  CPageFactory m_factory;
  std::unique_ptr<DuiLib::CHeadlessHost> m_host;
  std::vector<std::wstring> m_notices;
};

}  // namespace headset_test
