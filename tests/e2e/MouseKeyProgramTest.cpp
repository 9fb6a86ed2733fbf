// The whole program with a simulated mouse: a mouse button picked on the mouse page, given a
// function on the key-assignment panel and saved through the main window's key routes is held by
// the profile file, named in the page's key-settings list and received in the mouse's key table;
// the list follows the language chosen.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <fstream>

#include "ProgramTestSupport.h"
#include "app/MainWnd.h"
#include "mouse/MorvantaMouseDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceKind.h"
#include "panels/KeyActionTables.h"
#include "panels/KeySetControlUI.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UICombo.h"
#include "uikit/UIList.h"
#include "uikit/UIResourceManager.h"

using namespace DuiLib;

namespace e2e {
namespace {

constexpr int kMiddle = 2;  // the middle button, row 2 of the mouse's standard keys
constexpr int kLanguageCn = 0;
constexpr int kLanguageEn = 1;
constexpr int kPlayPause = 1;  // row of the media list

class MouseKeyProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
    const auto devices = sim::PlugNamedDevices(m_f.sim, "mouse");
    ASSERT_EQ(devices.size(), 1u);
    m_mouse = devices[0];
    // Connected once the page is shown, holds the mouse's key map and key list and has filled
    // its key-settings list: a row for each of the skin's seven key buttons.
    ASSERT_TRUE(m_f.PumpUntil([&] {
      if (Page() == nullptr || m_f.Wnd().GetSelectedDevice() != Page() || Page()->StandardKeyMap().empty()) return false;
      CControlUI* list = Manager().FindSubControlByName(Page(), L"device_setkeyinfo_list");
      return Page()->GetKeyAssignments().size() == CMorvantaMouseDevice::kStandardKeyCount && list != nullptr &&
             static_cast<CListUI*>(list->GetInterface(L"List"))->GetCount() == 7;
    }));
    CControlUI* found = Manager().FindSubControlByName(Page(), L"KeySetControlItem");
    ASSERT_NE(found, nullptr);
    m_panel = static_cast<CKeySetControlUI*>(found->GetInterface(L"KeySetControl"));
    ASSERT_NE(m_panel, nullptr);
    CControlUI* list = Manager().FindSubControlByName(Page(), L"device_setkeyinfo_list");
    ASSERT_NE(list, nullptr);
    m_list = static_cast<CListUI*>(list->GetInterface(L"List"));
    ASSERT_NE(m_list, nullptr);
    Page()->SwitchFunctionTab(2);
    // Every key starts at its default: the profile file outlives a test.
    std::vector<KeyAssignRecord> keys = Page()->GetKeyAssignments();
    for (KeyAssignRecord& r : keys) r.current = r.defaults;
    Page()->SetKeyAssignments(keys);
    Page()->SaveDeviceProfile();
    Page()->RefreshKeySettingsList();
    ASSERT_FALSE(Page()->GetDeviceProfilePath().IsEmpty());
    m_mouse->ClearLog();
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }

  CMorvantaMouseDevice* Page() {
    const auto pages = m_f.Wnd().PagesOf(kDeviceKindMouse);
    if (pages.empty() || pages[0] == nullptr) return nullptr;
    return static_cast<CMorvantaMouseDevice*>(pages[0]->GetInterface(L"MorvantaMouseDevice"));
  }
  CPaintManagerUI& Manager() { return m_f.Wnd().GetPaintManager(); }
  CControlUI* Find(const wchar_t* name) { return Manager().FindSubControlByName(m_panel, name); }
  CComboUI* Combo(const wchar_t* name) { return static_cast<CComboUI*>(Find(name)->GetInterface(L"Combo")); }
  void Click(const wchar_t* name) {
    Manager().SendNotify(Find(name), L"click");
    platform::PumpPendingMessages();
  }
  void ChooseMedia(int row) {
    for (int i = 0; i < Combo(L"keyset_function_combo")->GetCount(); ++i) {
      if (m_panel->GetFunctionCodeAt(i) == KEYSET_FN_MEDIA) Combo(L"keyset_function_combo")->SelectItem(i);
    }
    Combo(L"keyset_media_combo")->SelectItem(row);
    platform::PumpPendingMessages();
  }
  // The two texts of row k of the key-settings list.
  std::pair<CDuiString, CDuiString> Row(int k) {
    auto* row = static_cast<CContainerUI*>(m_list->GetItemAt(k)->GetInterface(L"Container"));
    return {row->GetItemAt(0)->GetText(), row->GetItemAt(1)->GetText()};
  }
  // The triple of standard key k in the mouse's key table.
  std::array<std::uint8_t, 3> DeviceTriple(int k) {
    const auto table = m_mouse->Region(sim::SimRegion::KeyCodes);
    const std::size_t slot = static_cast<std::size_t>(Page()->StandardKeyMap().at(k));
    return {table[3 * slot], table[3 * slot + 1], table[3 * slot + 2]};
  }
  int KeyTableWrites() {
    const auto packets = m_mouse->Packets();
    return static_cast<int>(std::count_if(packets.begin(), packets.end(), [](const auto& p) {
      return p.bytes[3] == 0x09 && p.bytes[5] == 0 && p.bytes[6] == 0;
    }));
  }
  std::int64_t StoredAssignment(int k) {
    std::ifstream in(platform::WideToUtf8(Page()->GetDeviceProfilePath().GetData()));
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    if (!Json::parseFromStream(reader, in, &root, &errors)) return -1;
    return root["Device"][0]["KeyList"][k]["Assignment"].asInt64();
  }
  static CDuiString Text(const wchar_t* id) { return CResourceManager::GetInstance()->GetText(id); }

  CProgramFixture m_f;
  std::shared_ptr<sim::CSimDevice> m_mouse;
  CKeySetControlUI* m_panel = nullptr;
  CListUI* m_list = nullptr;
};

TEST_F(MouseKeyProgramTest, AKeyEditSavedThroughTheWindowReachesProfileListAndMouse) {
  const std::array<std::uint8_t, 3> before = DeviceTriple(kMiddle);
  ASSERT_GT(m_list->GetCount(), kMiddle);
  EXPECT_EQ(Row(kMiddle).first, Text(L"mouse_key_middle"));
  EXPECT_EQ(Row(kMiddle).second, Text(L"mouse_key_middle")) << "the middle button does what it does by default";

  // The button picked on the mouse's picture, the function chosen on the panel.
  Manager().SendNotify(Page()->GetKeyButton(kMiddle), L"click");
  platform::PumpPendingMessages();
  ASSERT_EQ(Page()->GetSelectedKey(), kMiddle);
  ChooseMedia(kPlayPause);
  const KeyAction play = MediaActionTable[kPlayPause];
  ASSERT_TRUE(Page()->GetKeyAssignments()[kMiddle].current.IsSameAssignment(play));
  // Staged: shown in the list and the button's tooltip, not sent yet.
  EXPECT_EQ(Row(kMiddle).second, Text(L"media_play"));
  EXPECT_EQ(Page()->GetKeyButton(kMiddle)->GetToolTip(), Text(L"media_play"));
  EXPECT_EQ(KeyTableWrites(), 0);
  EXPECT_EQ(DeviceTriple(kMiddle), before);

  Click(L"key_butt_prosave");
  EXPECT_EQ(KeyTableWrites(), 1);
  EXPECT_EQ(DeviceTriple(kMiddle), (std::array<std::uint8_t, 3>{play.type, play.param, play.code}));
  EXPECT_EQ(StoredAssignment(kMiddle), play.Packed());
  EXPECT_EQ(Row(kMiddle).second, Text(L"media_play"));
  EXPECT_EQ(Row(0).second, Text(L"mouse_key_left")) << "the other keys keep their texts";
  auto* middle = static_cast<CDeviceKeyButtonUI*>(Page()->GetKeyButton(kMiddle)->GetInterface(L"DeviceKeyButton"));
  EXPECT_FALSE(middle->IsChangedMarkHidden()) << "the key differs from its default";

  // The profile read again holds it, and the list shows it again.
  ASSERT_EQ(Page()->LoadDeviceProfile(), 1);
  Page()->RefreshPanel();
  EXPECT_TRUE(Page()->GetKeyAssignments()[kMiddle].current.IsSameAssignment(play));
  EXPECT_EQ(Row(kMiddle).second, Text(L"media_play"));
}

TEST_F(MouseKeyProgramTest, TheKeySettingsListFollowsTheLanguage) {
  std::vector<KeyAssignRecord> keys = Page()->GetKeyAssignments();
  keys[kMiddle].current = MediaActionTable[kPlayPause];
  Page()->SetKeyAssignments(keys);
  Page()->RefreshKeySettingsList();
  for (const int language : {kLanguageCn, kLanguageEn, kLanguageCn}) {
    SCOPED_TRACE(language);
    m_f.Wnd().Forwarders().OnLanguageChanged(language);
    EXPECT_EQ(Row(kMiddle).first, Text(L"mouse_key_middle"));
    EXPECT_EQ(Row(kMiddle).second, Text(L"media_play"));
    EXPECT_EQ(Row(0).second, Text(L"mouse_key_left"));
  }
  const CDuiString cn = Row(kMiddle).second;
  m_f.Wnd().Forwarders().OnLanguageChanged(kLanguageEn);
  EXPECT_NE(Row(kMiddle).second, cn);
  EXPECT_EQ(Row(kMiddle).second, CDuiString(L"Play/Pause"));
  EXPECT_EQ(Row(kMiddle).first, CDuiString(L"Middle button"));
}

}  // namespace
}  // namespace e2e
