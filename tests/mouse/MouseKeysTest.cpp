// The mouse's key table, macro and recoil downloads against the simulated mouse: what the mouse
// receives, macros shared by keys, keys bound to missing macros, the recoil image's layout and
// bounds, and failures that must be reported.
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "platform/Text.h"

namespace {

using mousetest::Commands;

constexpr std::uint8_t kPlay = 0x70;

class MouseKeysTest : public mousetest::MouseFixture {
 protected:
  void Connect(bool receiver = false) {
    Plug(receiver);
    ASSERT_TRUE(m_page->ReadDeviceInfo());
    m_mouse->ClearLog();
    if (m_receiver) m_receiver->ClearLog();
  }
  // The standard key list: each row's default is the mouse's own code for its slot.
  std::vector<KeyAssignRecord> DefaultKeys() {
    std::vector<KeyAssignRecord> keys;
    const auto table = m_page->RawKeyTable();
    for (int k = 0; k < CMorvantaMouseDevice::kStandardKeyCount; ++k) {
      const int slot = m_page->StandardKeyMap().at(k);
      KeyAction a{static_cast<std::uint16_t>(k), table[3u * slot], table[3u * slot + 1], table[3u * slot + 2], 0};
      keys.push_back({a, a});
    }
    return keys;
  }
  void WriteFile(const std::string& name, const Json::Value& doc) {
    const std::string dir = platform::WideToUtf8(m_page->GetDeviceDataDir().GetData());
    std::filesystem::create_directories(dir);
    CJsonFileHelper json;
    ASSERT_EQ(json.WriteJson(CDuiString(platform::Utf8ToWide(dir + name).c_str()), doc), 0);
  }
  // A macro library of `count` macros, macro i holding i + 1 events.
  void WriteMacros(int count) {
    Json::Value lib;
    for (int i = 0; i < count; ++i) {
      const std::string id = "2026_01_01_00_00_00_00" + std::to_string(i);
      lib["MacroInfo"][i]["MacroName"] = "m" + std::to_string(i);
      lib["MacroInfo"][i]["Guid"] = id;
      WriteFile(id + ".mac", Events(i + 1));
    }
    WriteFile("macro.config", lib);
  }
  static Json::Value Events(int n) {
    Json::Value doc;
    doc["Events"] = Json::Value(Json::arrayValue);
    for (int e = 0; e < n; ++e) {
      Json::Value ev;
      ev["Type"] = 1;
      ev["Button"] = 4;
      ev["Delay"] = 10;
      doc["Events"].append(ev);
    }
    return doc;
  }
  static int U16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
};

TEST_F(MouseKeysTest, AMacroSharedByTwoKeysIsDownloadedOnceAndAMissingOneFallsBackToTheDefault) {
  Connect();
  WriteMacros(3);
  std::vector<KeyAssignRecord> keys = DefaultKeys();
  keys[1].current = {1, kPlay, 2, 1, 0};  // macro 2
  keys[3].current = {3, kPlay, 2, 1, 0};  // macro 2 again
  keys[4].current = {4, kPlay, 7, 1, 0};  // no such macro
  m_page->SetKeyAssignments(keys);

  EXPECT_EQ(m_page->GetMacroList(), std::vector<int>{2});
  ASSERT_EQ(m_page->UploadMacros(m_page->GetMacroList()), 0);
  const auto image = m_mouse->Region(sim::SimRegion::Macro);
  EXPECT_EQ(U16(image, 0), 0x55AA);
  EXPECT_EQ(U16(image, 4), 1);                 // one macro
  EXPECT_EQ(U16(image, 2), 16 + 6 + 4 * 3);    // macro 2 has three events
  EXPECT_EQ(U16(image, U16(image, 16)), 3);

  ASSERT_EQ(m_page->UploadStoredKeyAssignments(0), 1);
  const auto table = m_mouse->Region(sim::SimRegion::KeyCodes);
  for (int row : {1, 3}) {
    const int slot = m_page->StandardKeyMap().at(row);
    EXPECT_EQ(table[3u * slot], kPlay) << row;
    EXPECT_EQ(table[3u * slot + 1], 0) << row;  // position 0 of the macro image
  }
  const int slot4 = m_page->StandardKeyMap().at(4);
  EXPECT_EQ(table[3u * slot4], keys[4].defaults.type);
  EXPECT_EQ(table[3u * slot4 + 1], keys[4].defaults.param);
  // The stored list is left as it was.
  EXPECT_EQ(m_page->GetKeyAssignments()[4].current.param, 7);
}

TEST_F(MouseKeysTest, AKeyEditIsSavedInTheProfileAndReceivedByTheMouse) {
  Connect();
  m_page->LoadNameLists();
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  ASSERT_FALSE(m_page->GetKeyAssignments().empty());
  m_page->SelectKey(0);
  const KeyAction edit{0, 0x13, 3, 0, 0};  // DPI loop on the left button
  KeyAssignRecord r = m_page->GetKeyAssignments()[0];
  r.current = edit;
  m_page->SetSelectedKeyAssignment(r);
  ASSERT_EQ(m_page->UploadStoredKeyAssignments(0), 1);
  const int slot = m_page->StandardKeyMap().at(0);
  const auto table = m_mouse->Region(sim::SimRegion::KeyCodes);
  EXPECT_EQ(table[3u * slot], 0x13);
  EXPECT_EQ(table[3u * slot + 1], 3);
  // Read back from the saved profile by a fresh load.
  ASSERT_EQ(m_page->LoadDeviceProfile(), 1);
  EXPECT_EQ(m_page->GetKeyAssignments()[0].current.Packed(), edit.Packed());
}

TEST_F(MouseKeysTest, TheRecoilImageOfFourEmptyGunsIs40BytesAndIsSent) {
  Connect();
  const MacroImageBuild build = m_page->BuildShootImage();
  ASSERT_EQ(build.result, 0);
  ASSERT_EQ(build.image.size(), 40u);
  EXPECT_EQ(U16(build.image, 0), 0x55AA);
  EXPECT_EQ(U16(build.image, 2), 40);
  EXPECT_EQ(U16(build.image, 4), 4);
  for (int g = 0; g < 4; ++g) EXPECT_EQ(U16(build.image, 16 + 2 * g), 24 + 4 * g) << g;
  ASSERT_EQ(m_page->UploadShootData(), 0);
  const auto sent = m_mouse->Region(sim::SimRegion::Shoot);
  ASSERT_GE(sent.size(), 40u);
  EXPECT_TRUE(std::equal(build.image.begin(), build.image.end(), sent.begin()));
}

TEST_F(MouseKeysTest, ARecoilImageBeyondTheDeviceCapacityIsNotSent) {
  Connect();
  // The simulated mouse has 32 × 128 bytes; 1100 events need 4400 bytes.
  WriteFile("ShootData_0.Shoot", Events(1100));
  EXPECT_GT(m_page->UploadShootData(), 0);
  for (int c : Commands(*m_mouse)) EXPECT_NE(c, 0x17);
}

TEST_F(MouseKeysTest, AKeyTableWriteThatFailsIsReported) {
  Connect();
  m_page->SetKeyAssignments(DefaultKeys());
  // Info block and the start of the transfer go through; the key table is refused.
  m_mouse->InjectFault({sim::SimFaultKind::StatusFF, 2, 1});
  EXPECT_NE(m_page->UploadStoredKeyAssignments(0), 1);
}

TEST_F(MouseKeysTest, ALostReceiverLinkEndsTheKeyTableDownload) {
  Connect(true);
  m_page->SetKeyAssignments(DefaultKeys());
  m_receiver->ClearLog();
  m_receiver->SetLinked(false);
  EXPECT_EQ(m_page->UploadStoredKeyAssignments(0), 0);
  for (int c : Commands(*m_receiver)) EXPECT_NE(c, 0x09);
}

// A mouse page whose key buttons a test can bind without a skin.
class ButtonedMouse : public CMorvantaMouseDevice {
 public:
  using CMorvantaMouseDevice::CMorvantaMouseDevice;
  using CMorvantaUSBDevice::BindButtons;
};

TEST_F(MouseKeysTest, SelectKeyFollowsTheMarkTable) {
  struct Case {
    const char* what;
    bool editing, markShown, changed;    // before
    bool wantEditing, wantMarkShown;     // after selecting key 0
  };
  const Case cases[] = {
      {"the selected key", false, false, false, true, true},
      {"not editing, mark shown", false, true, true, false, true},
      {"not editing, mark hidden", false, false, true, false, false},
      {"editing, same as default", true, true, false, false, false},
      {"editing, differs from default", true, true, true, true, true},
  };
  const int n = static_cast<int>(std::size(cases));
  auto page = std::make_unique<ButtonedMouse>(&m_hid);
  page->SetKeyCount(n);
  auto* panel = new CSelectPanelUI;
  std::vector<CDeviceKeyButtonUI*> buttons;
  for (int i = 0; i < n; ++i) {
    auto* b = new CDeviceKeyButtonUI;
    b->SetName((L"key_" + std::to_wstring(i)).c_str());
    panel->Add(b);
    buttons.push_back(b);
  }
  page->Add(panel);
  page->BindButtons();
  std::vector<KeyAssignRecord> keys;
  for (int i = 0; i < n; ++i) {
    const KeyAction def{static_cast<std::uint16_t>(i), 0x10, 1, 0, 0};
    KeyAction cur = def;
    if (cases[i].changed) cur.param = 2;
    keys.push_back({cur, def});
    buttons[static_cast<std::size_t>(i)]->SetEditingFlag(cases[i].editing);
    buttons[static_cast<std::size_t>(i)]->SetChangedMarkHidden(!cases[i].markShown);
  }
  page->SetKeyAssignments(keys);
  page->SelectKey(0);
  EXPECT_EQ(page->GetSelectedKey(), 0);
  for (int i = 0; i < n; ++i) {
    const CDeviceKeyButtonUI* b = buttons[static_cast<std::size_t>(i)];
    EXPECT_EQ(b->GetEditingFlag(), cases[i].wantEditing) << cases[i].what;
    EXPECT_EQ(!b->IsChangedMarkHidden(), cases[i].wantMarkShown) << cases[i].what;
  }
  // A key beyond the list changes no mark.
  page->SelectKey(n);
  EXPECT_TRUE(buttons[0]->GetEditingFlag());
}

}  // namespace
