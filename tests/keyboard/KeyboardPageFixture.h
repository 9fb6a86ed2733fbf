// A keyboard page connected to a simulated keyboard through the program's HID channel code, with
// program and user data folders of its own, and panels that record what the page shows them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/DeviceFolders.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "panels/AudioLightPanel.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/LightModePanel.h"
#include "panels/ProfilePanel.h"
#include "platform/Text.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"

namespace kbtest {

// The panel is the page's profile-panel interface already; the recording one overrides its operations.
class CRecordingProfilePanel : public CDeviceProfileUI {
 public:
  // The void pointer carries the address of the IProfilePanel part of this object, so a caller has
  // to cast it back to exactly that type. A null name skips the comparison and goes to the base
  // class with the other names.
  void* GetInterface(LPCTSTR name) override {
    if (name != nullptr && CDuiString(name) == kProfilePanelInterface) return static_cast<IProfilePanel*>(this);
    return CDeviceProfileUI::GetInterface(name);
  }
  void SetDeviceType(int kind) override { this->kind = kind; }
  void SetProfilePaths(const CDuiString& f, const CDuiString& d) override {
    folder = f;
    defaults = d;
  }
  void LoadProfileList() override { ++loads; }
  void SelectOperationTab(int index) override { tab = index; }
  CDuiString GetCurrentProfileId() override { return id; }
  void ResetProfile() override { ++resets; }

  int kind = 0;
  CDuiString folder;
  CDuiString defaults;
  int loads = 0;
  int tab = 0;
  // Has to match the file name in ProfileFile(), which is built from the same id.
  CDuiString id = L"2024_01_02_03_04_05_006";
  int resets = 0;
};

// The lighting panel answers both of its page interfaces itself; this one records what it is given.
class CRecordingLightPanel : public CLightControlUI {
 public:
  void SetDeviceType(int kind) override { this->kind = kind; }
  void InitLightModes(const std::vector<CDuiString>& n, const std::vector<int>& v, int b, int s) override {
    names = n;
    visible = v;
    maxBrightness = b;
    maxSpeed = s;
  }
  // Appends instead of overwriting, so a test can check how often and in which order the page
  // showed a light state, not just the last one.
  void ShowLightInfo(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3) override {
    shown.push_back(LightInfoRecord::FromWords(w0, w1, w2, w3));
  }
  void SelectCustomMode(int g) override { group = g; }
  int GetCustomMode() override { return group; }
  void SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) override {
    audio.push_back(AudioLightRecord::FromWords(a, b, c));
  }
  // Plays back the last record given to SetAudioLightInfo, or three zeros if none has been given.
  void GetAudioLightInfo(std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) override {
    a = audio.empty() ? 0 : audio.back().A();
    b = audio.empty() ? 0 : audio.back().B();
    c = audio.empty() ? 0 : audio.back().C();
  }

  int kind = 0;
  std::vector<CDuiString> names;
  std::vector<int> visible;
  int maxBrightness = 0;
  int maxSpeed = 0;
  std::vector<LightInfoRecord> shown;
  std::vector<AudioLightRecord> audio;
  int group = -1;
};

// The keyboard's light names of the program's default light list: mode index k is shown as
// "mode k" and sent to the keyboard as code 10 + k; modes 29 and 30 send codes 29 and 30.
inline std::string DefaultLightJson() {
  std::string list;
  for (int k = 0; k < 31; ++k) {
    // Index 0 gives code 10 and index 28 gives 38. Codes 29 and 30 each occur twice, at indexes 19
    // and 29 and at 20 and 30, so a code alone does not identify an index.
    const int code = (k == 29 || k == 30) ? k : 10 + k;
    if (!list.empty()) list += ",";
    // Every fifth mode is hidden: indexes 4, 9, 14, 19, 24 and 29.
    list += "{\"LightName\":\"mode " + std::to_string(k) + "\",\"visible\":" + (k % 5 == 4 ? "false" : "true") +
            ",\"value\":" + std::to_string(code) + "}";
  }
  return "{\"DefaultLightName\":[[" + list + "]],\"AreaLightName\":[[{\"LightName\":\"area\"}]]}";
}

// The constructor leaves a configured page with no panels and a closed command channel; a test
// adds what it needs with AddPanels() and Open(), then compares the page with what the simulated
// keyboard logged or stores.
class KeyboardPageTest : public ::testing::Test {
 protected:
  KeyboardPageTest() {
    std::random_device rd;
    // Two random numbers in the name keep test processes running at the same time out of each
    // other's folders.
    m_root = std::filesystem::temp_directory_path() / ("lomar-kbpage-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_root / "program" / "DefaultData");
    // Throws if the source file is missing, which fails the test before a page exists.
    std::filesystem::copy_file(std::filesystem::path(LOMAR_SOURCE_DIR) / "resources/DefaultData/keyboard.Json",
                               m_root / "program/DefaultData/keyboard.Json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // page is created.
    std::ofstream(m_root / "program/DefaultData/default_light.json") << DefaultLightJson();
    CDeviceFolders::SetProgramFolder(Wide(m_root / "program"));
    CDeviceFolders::SetLocalAppDataRoot(Wide(m_root / "appdata"));
    m_hid.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_keyboard = std::make_shared<sim::CSimKeyboard>();
    m_simBus.Plug(m_keyboard);
    m_page = std::make_unique<CMorvantaKeyboardDevice>(&m_hid);
    // These settings belong to the page object, so a test that puts another page in m_page has to
    // repeat those it needs, as KeyboardSyncTest does.
    m_page->SetKindName(L"keyboard");
    m_page->SetLightDocumentName(L"tavix_light");
    m_page->SetKeyCount(170);
    m_page->SetLightCount(170);
    m_page->SetLightFileIndex(0);
    // A fixed time keeps whatever the page derives from the clock repeatable. tm_year counts from
    // 1900 and tm_mon from 0, so 11 is December.
    m_page->SetClockSource([] {
      std::tm t{};
      t.tm_year = 2023 - 1900;
      t.tm_mon = 11;
      t.tm_mday = 31;
      t.tm_hour = 21;
      t.tm_min = 5;
      t.tm_sec = 9;
      t.tm_wday = 0;
      return t;
    });
  }
  ~KeyboardPageTest() override {
    // The page goes first, while its folders still exist and are still set.
    m_page.reset();
    CDeviceFolders::SetProgramFolder(CDuiString());
    CDeviceFolders::SetLocalAppDataRoot(CDuiString());
    std::error_code ec;
    // The error_code overload does not throw; an exception leaving a destructor would end the
    // whole test run.
    std::filesystem::remove_all(m_root, ec);
  }

  static CDuiString Wide(const std::filesystem::path& p) { return CDuiString(platform::Utf8ToWide(p.string()).c_str()); }

  // The page with recording panels and a profile id, as the skin and the profile list give them.
  void AddPanels() {
    // The page's control tree owns both panels once they are added, so the fixture never deletes
    // them and these pointers dangle after m_page.reset().
    m_profiles = new CRecordingProfilePanel;
    m_profiles->SetName(L"DeviceProfileItem");
    m_lights = new CRecordingLightPanel;
    m_lights->SetName(L"LightControlItem");
    m_page->Add(m_profiles);
    m_page->Add(m_lights);
    m_page->SetPageXml(L"XML\\DeviceXml\\keyboarddevice.xml");
    m_page->InitDevice();
  }

  bool Open() {
    std::vector<hid::HidInterfaceInfo> list;
    m_hid.Enumerate(list);
    for (const auto& i : list) {
      // Usage pages from 0xFF00 up are vendor-defined, which tells the command interface from the
      // consumer-control one (0x0C). The first match decides the result, even if opening it fails.
      if (i.usagePage == 0xFF1C && i.usage == 0x92) return m_page->OpenCommandChannel(i.path.c_str(), CommandLink::Cable);
    }
    return false;
  }

  // The commands the keyboard received, in order.
  std::vector<int> Commands() const {
    std::vector<int> out;
    for (const auto& p : m_keyboard->Packets()) out.push_back(p.bytes[3]);
    return out;
  }
  // The data of the logged packets of one command, joined.
  std::vector<std::uint8_t> Written(std::uint8_t command) const {
    std::vector<std::uint8_t> out;
    for (const auto& p : m_keyboard->Packets()) {
      // Byte 4 holds the data length and the data starts at byte 8: a length of 24 appends bytes 8
      // to 31.
      if (p.bytes[3] == command) out.insert(out.end(), p.bytes.begin() + 8, p.bytes.begin() + 8 + p.bytes[4]);
    }
    return out;
  }
  std::vector<std::uint8_t> DeviceBlock(int offset) const {
    // One local copy supplies both iterators below; offset + 48 must not pass its end.
    const auto config = m_keyboard->Region(sim::SimRegion::Config);
    return std::vector<std::uint8_t>(config.begin() + offset, config.begin() + offset + 48);
  }
  void SetDeviceBlock(int offset, const std::vector<std::uint8_t>& block) {
    m_keyboard->SetRegion(sim::SimRegion::Config, static_cast<std::size_t>(offset), block);
  }
  std::filesystem::path ProfileFile() const {
    return m_root / "appdata" / "LOMAR TZ40 PRO" / "keyboard" / "2024_01_02_03_04_05_006.Json";
  }

  std::filesystem::path m_root;
  sim::CSimBus m_simBus;
  hid::CHidBus m_hid;
  std::shared_ptr<sim::CSimKeyboard> m_keyboard;
  // Holds a raw pointer to m_hid, so it is declared after it and therefore destroyed before it.
  std::unique_ptr<CMorvantaKeyboardDevice> m_page;
  CRecordingProfilePanel* m_profiles = nullptr;
  CRecordingLightPanel* m_lights = nullptr;
};

}  // namespace kbtest
