// The mouse page's key-settings list: the text of every kind of assignment, the rows and key
// tooltips it fills, the rows of keys without a button or with a hidden one, and the logo's
// tooltip. The page has no paint manager here, so texts come out as their language keys.
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "uikit/UIList.h"

namespace {

using DuiLib::CControlUI;

// Checks the texts that the key-settings list and the key tooltips show for the assignments in the
// profile. The fixture builds a small control tree by hand, lets the page bind to it, and keeps
// pointers to the list and the logo button. A test then stores key assignments or a light mode,
// calls RefreshKeySettingsList and reads the rows and tooltips back. Macro and custom light names
// come from files in the device data folder, so a test writes the file first and calls
// LoadNameLists before it refreshes.
constexpr int kButtons = 7;  // key_0 .. key_6, as on the mouse page's skin

class MouseKeyListTest : public mousetest::MouseFixture {
 protected:
  // The controls are created with new and handed to their containers, which then own them. The
  // tree has to be complete before BuildPanel, because the page finds the key buttons, the logo
  // and the list in it by name. The key count is set to the full standard list although only
  // kButtons buttons exist; the row count checked later shows that rows follow the buttons and not
  // the key count.
  void SetUp() override {
    auto* row = new DuiLib::CHorizontalLayoutUI;
    row->SetName(L"mouse_device_seting_layout");
    auto* panel = new CSelectPanelUI;
    for (int k = 0; k < kButtons; ++k) {
      auto* button = new CDeviceKeyButtonUI;
      button->SetName((L"key_" + std::to_wstring(k)).c_str());
      panel->Add(button);
    }
    m_logo = new CDeviceKeyButtonUI;
    m_logo->SetName(L"light_0_0");
    m_logo->SetToolTip(L"logo");
    panel->Add(m_logo);
    row->Add(panel);
    m_page->Add(row);
    m_list = new DuiLib::CListUI;
    m_list->SetName(L"device_setkeyinfo_list");
    m_page->Add(m_list);
    m_page->SetPageXml(L"XML\\DeviceXml\\mousedevice.xml");
    m_page->SetKeyCount(CMorvantaMouseDevice::kStandardKeyCount);
    m_page->BuildPanel();
    // Stops here if the page did not take "light_0_0" as its logo, since the tooltip test would
    // otherwise read a button that the page does not update.
    ASSERT_EQ(m_page->GetLogoButton(), m_logo);
    WriteDefaultLightList(3);
  }

  // Every key at the left button's function, key `key` at `action`.
  void SetKeys(int key, const KeyAction& action) {
    std::vector<KeyAssignRecord> keys;
    for (int k = 0; k < CMorvantaMouseDevice::kStandardKeyCount; ++k) {
      const KeyAction left{static_cast<std::uint16_t>(k), 0x10, 1, 0, 0};
      // The default stays the left button even for the changed key, so a row that showed the
      // default instead of the current assignment would be noticed.
      keys.push_back({k == key ? action : left, left});
    }
    m_page->SetKeyAssignments(keys);
  }
  // GetInterface hands back an untyped pointer, so the name asked for must belong to the class in
  // the cast. The same holds for Row below.
  CDeviceKeyButtonUI* Button(int k) {
    return static_cast<CDeviceKeyButtonUI*>(m_page->GetKeyButton(k)->GetInterface(L"DeviceKeyButton"));
  }
  DuiLib::CContainerUI* Row(int k) { return static_cast<DuiLib::CContainerUI*>(m_list->GetItemAt(k)->GetInterface(L"Container")); }
  // Label 0 is the name of the key and label 1 the text of its assignment.
  std::wstring RowText(int k, int label) { return std::wstring(Row(k)->GetItemAt(label)->GetText().GetData()); }
  // Entry i of the library is the macro that an assignment with parameter i names. File names are
  // appended straight to the folder, so GetDeviceDataDir has to end with a separator. The ASSERT
  // ends just this helper and not the test, which is why the caller wraps it in
  // ASSERT_NO_FATAL_FAILURE.
  void WriteMacroNames(const std::vector<std::string>& names) {
    Json::Value lib;
    for (std::size_t i = 0; i < names.size(); ++i) lib["MacroInfo"][static_cast<int>(i)]["MacroName"] = names[i];
    const std::string dir = platform::WideToUtf8(m_page->GetDeviceDataDir().GetData());
    std::filesystem::create_directories(dir);
    CJsonFileHelper json;
    ASSERT_EQ(json.WriteJson(CDuiString(platform::Utf8ToWide(dir + "macro.config").c_str()), lib), 0);
  }

  CDeviceKeyButtonUI* m_logo = nullptr;
  DuiLib::CListUI* m_list = nullptr;
};

// Each case is checked twice: directly through KeySettingText, then through the list and the
// tooltip after a refresh. No translation takes place, so a combination appears as its language
// keys joined with "+": modifier bits 0x01 and 0x02 with key code 0x04 give LCtrl, LShift and A in
// that order.
TEST_F(MouseKeyListTest, EveryKindOfAssignmentHasItsText) {
  ASSERT_NO_FATAL_FAILURE(WriteMacroNames({"Reload", "宏 2"}));
  m_page->LoadNameLists();
  struct Case {
    const char* what;
    KeyAction action;
    const wchar_t* text;  // empty: the list shows no text
  };
  // Two outcomes look alike but differ. A known type whose parameters match nothing gives an empty
  // text and hides the row, while an unlisted type gives a fixed text and keeps it. Macro
  // parameters count from 0: with two names written above, 1 is the second name and 2 is already
  // past the end.
  const Case cases[] = {
      {"a plain key", {0, 0x20, 0x00, 0x04, 0}, L"keyboard_key_A"},
      {"type 0 with a key", {0, 0x00, 0x00, 0x05, 0}, L"keyboard_key_B"},
      {"no modifier and no key", {0, 0x20, 0x00, 0x00, 0}, L"com_key_nothing"},
      {"a modifier and a key", {0, 0x20, 0x01, 0x04, 0}, L"keyboard_key_LCtrl+keyboard_key_A"},
      {"two modifiers and a key: all three", {0, 0x20, 0x03, 0x04, 0},
       L"keyboard_key_LCtrl+keyboard_key_LShift+keyboard_key_A"},
      {"two modifiers without a key: both, not every modifier", {0, 0x20, 0x03, 0x00, 0},
       L"keyboard_key_LCtrl+keyboard_key_LShift"},
      {"left button", {0, 0x10, 0x01, 0x00, 0}, L"mouse_key_left"},
      {"middle button", {0, 0x10, 0x04, 0x00, 0}, L"mouse_key_middle"},
      {"right button", {0, 0x10, 0x02, 0x00, 0}, L"mouse_key_right"},
      {"forward button", {0, 0x10, 0x10, 0x00, 0}, L"mouse_key_forward"},
      {"back button", {0, 0x10, 0x08, 0x00, 0}, L"mouse_key_back"},
      {"two buttons at once", {0, 0x10, 0x03, 0x00, 0}, L""},
      {"swing right", {0, 0x11, 0x00, 0x81, 0}, L"mouse_key_right_Swing"},
      {"swing left", {0, 0x11, 0x00, 0x01, 0}, L"mouse_key_left_Swing"},
      {"wheel down", {0, 0x12, 0x00, 0x80, 0}, L"mouse_key_down_Swing"},
      {"wheel up", {0, 0x12, 0x00, 0x7F, 0}, L"mouse_key_up_Swing"},
      {"DPI up", {0, 0x13, 0x01, 0x00, 0}, L"mouse_key_DPI_add"},
      {"DPI cycle", {0, 0x13, 0x03, 0x00, 0}, L"mouse_key_DPI_loop"},
      {"DPI of no function", {0, 0x13, 0x04, 0x00, 0}, L""},
      {"fire", {0, 0x14, 0x78, 0x02, 0}, L"mouse_key_fire_key"},
      {"DPI shift", {0, 0x16, 0x90, 0x01, 0}, L"mouse_key_DPI_shift"},
      {"an office action", {0, 0x22, 0x00, 0x08, 0}, L"custem_select_all"},
      {"an office action past the list", {0, 0x22, 0x00, 0x09, 0}, L""},
      {"show the window", {0, 0x23, 0x00, 0x00, 0}, L"show_window"},
      {"a media key", {0, 0x30, 0xCD, 0x00, 0}, L"media_play"},
      {"a browser key", {0, 0x30, 0x26, 0x02, 0}, L"wed_stop"},
      {"an unknown media usage", {0, 0x30, 0x01, 0x07, 0}, L""},
      {"wake up", {0, 0x40, 0x04, 0x00, 0}, L"system_wake_up"},
      {"a power function with a code", {0, 0x40, 0x04, 0x01, 0}, L""},
      {"a macro: its name as it stands", {0, 0x70, 0x01, 0x01, 0}, L"宏 2"},
      {"a repeated macro", {0, 0x71, 0x00, 0x03, 0}, L"Reload"},
      {"a macro that is gone", {0, 0x70, 0x02, 0x01, 0}, L""},
      {"gun 4", {0, 0x72, 0x03, 0x00, 0}, L"gun_4_txt"},
      {"a fifth gun", {0, 0x72, 0x04, 0x00, 0}, L""},
      {"the smart key", {0, 0xA0, 0x02, 0x00, 0}, L"mouse_key_smart_key"},
      {"no function", {0, 0xA0, 0x00, 0x00, 0}, L"com_key_nothing"},
      {"the GM key", {0, 0xA0, 0x1B, 0x00, 0}, L"keyboard_key_GM"},
      {"a function key of no row", {0, 0xA0, 0x33, 0x00, 0}, L""},
      {"type 0x15", {0, 0x15, 0x01, 0x01, 0}, L""},
      {"type 0x21", {0, 0x21, 0x01, 0x01, 0}, L""},
      {"type 0x50", {0, 0x50, 0x01, 0x01, 0}, L""},
      {"type 0x60", {0, 0x60, 0x01, 0x01, 0}, L""},
      {"a combination", {0, 0xB0, 0x01, 0x01, 0}, L""},
      {"type 0xC0", {0, 0xC0, 0x01, 0x01, 0}, L""},
      {"an unlisted type", {0, 0x99, 0x00, 0x00, 0}, L"关闭"},
      {"an M key: unlisted on the mouse", {0, 0xD0, 0xA2, 0x01, 0}, L"关闭"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::wstring(m_page->KeySettingText(c.action).GetData()), std::wstring(c.text));
    // The list and the key's tooltip show it. A case without text hides the key's row and
    // leaves no earlier text in the tooltip.
    const int key = 3;
    // The key first gets an assignment that does have a text, and a refresh puts it in the row and
    // the tooltip. Without this step a tooltip that is not cleared could go unnoticed when the
    // case before also had no text.
    SetKeys(key, {key, 0x30, 0xCD, 0x00, 0});
    m_page->RefreshKeySettingsList();
    SetKeys(key, c.action);
    m_page->RefreshKeySettingsList();
    ASSERT_EQ(m_list->GetCount(), kButtons) << "rows for the keys with a button, and no more";
    // The name follows the key's position. The cases carry key index 0 and the default is the left
    // button, yet row 3 is still named forward.
    EXPECT_EQ(RowText(key, 0), L"mouse_key_forward");
    EXPECT_EQ(RowText(key, 1), std::wstring(c.text));
    EXPECT_EQ(Row(key)->IsSelfVisible(), c.text[0] != L'\0');
    EXPECT_EQ(std::wstring(Button(key)->GetToolTip().GetData()), std::wstring(c.text));
    EXPECT_EQ(std::wstring(Button(key)->GetToolTipTitle().GetData()), L"mouse_key_forward");
  }
}

// Key 1 gets a media action so that one row differs from the rest, and the button of key 4 is
// hidden. The second refresh must leave seven rows; a refresh that appended without clearing would
// leave fourteen.
TEST_F(MouseKeyListTest, RowsFollowTheirKeyButtonsAndAreRebuiltOnEveryRefresh) {
  SetKeys(1, {1, 0x30, 0xCD, 0x00, 0});
  m_page->GetKeyButton(4)->SetVisible(false);
  // A hidden page hides its buttons too; the rows follow the buttons' own visibility.
  m_page->SetVisible(false);
  m_page->RefreshKeySettingsList();
  m_page->RefreshKeySettingsList();
  ASSERT_EQ(m_list->GetCount(), kButtons);
  // IsSelfVisible looks at the control's own flag. IsVisible would also depend on the page, which
  // is hidden at this point, and would be false for the list and its rows.
  EXPECT_TRUE(m_list->IsSelfVisible());
  const wchar_t* names[kButtons] = {L"mouse_key_left",    L"mouse_key_right", L"mouse_key_middle", L"mouse_key_forward",
                                    L"mouse_key_back",    L"mouse_key_DPI_add", L"mouse_key_DPI_sub"};
  for (int k = 0; k < kButtons; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(RowText(k, 0), std::wstring(names[k]));
    EXPECT_EQ(RowText(k, 1), k == 1 ? L"media_play" : L"mouse_key_left");
    EXPECT_EQ(Row(k)->IsSelfVisible(), k != 4);
    EXPECT_FALSE(Row(k)->IsEnabled());
    EXPECT_EQ(Row(k)->GetFixedHeight(), 25);
  }
  m_page->SetVisible(true);
  m_page->GetKeyButton(4)->SetVisible(true);
  m_page->RefreshKeySettingsList();
  // With page and button shown again, the stricter IsVisible can be used: it needs the row and its
  // parents to be visible.
  EXPECT_TRUE(Row(4)->IsVisible());
}

TEST_F(MouseKeyListTest, TheLogoTooltipNamesTheLightMode) {
  // Custom light names of the page's light file index.
  Json::Value custom;
  // The first index is the page's light file index and the second the position in that list.
  // Writing index 1 leaves an empty element at index 0.
  custom["LightInfo"][1][0]["LightName"] = "My glow";
  const std::string dir = platform::WideToUtf8(m_page->GetDeviceDataDir().GetData());
  std::filesystem::create_directories(dir);
  CJsonFileHelper json;
  ASSERT_EQ(json.WriteJson(CDuiString(platform::Utf8ToWide(dir + "tavix_light.config").c_str()), custom), 0);
  m_page->LoadNameLists();
  SetKeys(0, {0, 0x10, 1, 0, 0});
  struct Case {
    std::uint8_t mode;
    const wchar_t* tail;
  };
  // Built-in and custom modes each appear with and without a name. Custom names start at mode 12,
  // so 12 takes the first custom entry and 13 is past the end of that list. A mode without a name
  // leaves the tooltip's two fixed parts with nothing after them.
  const Case cases[] = {{2, L"light_2"}, {3, L""}, {12, L"My glow"}, {13, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The mode is the lowest byte of the first word, so passing the bare mode leaves the other
    // fields of that word at 0. ApplyProfileLighting then brings the mode into the page's light
    // state, from which the tooltip is made; a refresh without it would still name the previous
    // mode.
    m_page->ProfileData().SetLightInfo(c.mode, 0, 0, 0);
    m_page->ApplyProfileLighting();
    ASSERT_EQ(m_page->ConfigLightState().mode, c.mode);
    m_page->RefreshKeySettingsList();
    EXPECT_EQ(std::wstring(m_logo->GetToolTipTitle().GetData()), L"Logo");
    EXPECT_EQ(std::wstring(m_logo->GetToolTip().GetData()), std::wstring(L"Light_Set\nOverall_Light_Set") + c.tail);
  }
}

}  // namespace
