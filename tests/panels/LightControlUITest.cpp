// The lighting panel built from its own skin: the mode list, the single controls, a whole light
// record shown, the rules of each device kind and mode, and the audio-light fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "panels/LightControlUI.h"
#include "platform/Text.h"
#include "support/LightPanelSkin.h"
#include "uikit/UIColorPalette.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UICombo.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"
#include "uikit/UITabLayout.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

namespace fs = std::filesystem;

// Every panel test starts from a freshly loaded skin. SetUp keeps the pointer to the loaded panel,
// and the tests reach the other controls by name through the host's manager. m_tags is declared
// before m_host, so it is destroyed after it and outlives the host that was loaded with it.
class LightControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource path is static state of the paint manager, shared by the whole process. It is
    // read before the panel loads, so that TearDown can put back the value that stood before this
    // test.
    m_oldPath = CPaintManagerUI::GetResourcePath();
    m_panel = testsupport::LoadLightPanel(m_host, m_tags);
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so the
    // bodies may use m_panel without a check and the old path still comes back.
    ASSERT_NE(m_panel, nullptr);
  }
  void TearDown() override { CPaintManagerUI::SetResourcePath(m_oldPath); }

  CControlUI* Find(const wchar_t* name) { return m_host.Manager().FindControl(name); }
  // A missing control records a failure with its name and then counts as disabled. An EXPECT_FALSE
  // on the result therefore cannot pass silently because of a misspelt name, and nothing
  // dereferences null.
  bool Enabled(const wchar_t* name) {
    CControlUI* c = Find(name);
    EXPECT_NE(c, nullptr) << platform::WideToUtf8(name);
    return c != nullptr && c->IsEnabled();
  }
  bool Visible(const wchar_t* name) {
    CControlUI* c = Find(name);
    EXPECT_NE(c, nullptr) << platform::WideToUtf8(name);
    return c != nullptr && c->IsVisible();
  }
  // There is no null check here, unlike in Enabled and Visible: the name must exist in the skin,
  // or the GetInterface call runs on a null pointer.
  COptionUI* OptionOf(const wchar_t* name) { return static_cast<COptionUI*>(Find(name)->GetInterface(L"Option")); }
  // Builds keys mode_0, mode_1 and so on, with visibility i % 2. For a count of 5 the flags are 0,
  // 1, 0, 1, 0, so hidden and shown items alternate and a shifted or ignored flag shows up.
  void InitModes(int count) {
    std::vector<CDuiString> names;
    std::vector<int> visible;
    for (int i = 0; i < count; ++i) {
      CDuiString n;
      n.Format(L"mode_%d", i);
      names.push_back(n);
      visible.push_back(i % 2);
    }
    m_panel->InitLightModes(names, visible, 4, 4);
  }

  testsupport::CLightPanelTags m_tags;
  CHeadlessHost m_host;
  CLightControlUI* m_panel = nullptr;
  CDuiString m_oldPath;
};

TEST_F(LightControlTest, ModeListTakesNamesAsKeysWithTheirVisibilityAndNoSelection) {
  InitModes(5);
  auto* combo = static_cast<CComboUI*>(Find(L"light_combo_modeSelect")->GetInterface(L"Combo"));
  ASSERT_EQ(combo->GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    CControlUI* item = combo->GetItemAt(i);
    // The key is kept as the item's user data, while IsResourceText marks its text as a resource
    // key to be translated for display.
    EXPECT_EQ(item->GetUserData(), CDuiString(L"mode_") + std::to_wstring(i).c_str());
    EXPECT_TRUE(item->IsResourceText());
    EXPECT_EQ(item->GetFixedHeight(), 30);
    EXPECT_EQ(item->IsVisible(), i % 2 == 1);
  }
  // Filling the list must not pick a mode by itself; -1 stands for no selection.
  EXPECT_EQ(m_panel->GetLightMode(), -1);
  // A second fill replaces the first.
  InitModes(3);
  // The combo pointer taken before the second fill is still used here, so a fill must replace the
  // items and keep the combo itself. Appending would give 8 items.
  EXPECT_EQ(combo->GetCount(), 3);
  auto* bright = static_cast<CSliderUI*>(Find(L"deng_light_slider")->GetInterface(L"Slider"));
  EXPECT_EQ(bright->GetMaxValue(), 4);
}

// The record is packed a byte at a time, lowest byte first, so w0 is 0x01020305 and w1 is
// 0x30201001. The list needs an entry for mode 5 before the record is shown, which is why
// InitModes comes first.
TEST_F(LightControlTest, ShowLightInfoFillsEveryShownField) {
  m_panel->SetDeviceType(1);
  InitModes(31);
  // mode 5, brightness 3, speed 2, direction 1; multicolour 1, red 16, green 32, blue 48; preset 2.
  const std::uint32_t w0 = 5 | 3 << 8 | 2 << 16 | 1u << 24;
  const std::uint32_t w1 = 1 | 16 << 8 | 32 << 16 | 48u << 24;
  const std::uint32_t w2 = 2u << 24;
  m_panel->ShowLightInfo(w0, w1, w2, 0x0307);
  EXPECT_EQ(m_panel->GetLightMode(), 5);
  EXPECT_EQ(m_panel->GetBrightness(), 3);
  EXPECT_EQ(m_panel->GetSpeed(), 2);
  EXPECT_TRUE(m_panel->IsMultiColor());
  EXPECT_EQ(m_panel->GetRedText(), CDuiString(L"16"));
  EXPECT_EQ(m_panel->GetGreenText(), CDuiString(L"32"));
  EXPECT_EQ(m_panel->GetBlueText(), CDuiString(L"48"));
  // The colour bytes 16, 32 and 48 are 0x10, 0x20 and 0x30, and the panel adds an opaque alpha:
  // 0xFF102030. The edits, the palette and the colour button must agree on it.
  EXPECT_EQ(m_panel->GetPaletteColor(), 0xFF102030u);
  EXPECT_EQ(m_panel->GetColorButtonColor(), 0xFF102030u);
  // The preset comes from the top byte of the third word: 2u << 24 gives preset 2.
  EXPECT_EQ(m_panel->GetZZCCMode(), 2);
  // Direction byte 1 selects the left option. The second record below has 0 there and must move
  // the selection to the right one.
  EXPECT_TRUE(OptionOf(L"deng_FXL_check")->IsSelected());
  EXPECT_FALSE(OptionOf(L"deng_FXR_check")->IsSelected());
  // The custom group is the keyboard page's to show.
  EXPECT_EQ(m_panel->GetCustomMode(), -1);

  // Showing a second record over the first proves that old state is cleared: multicolour goes off,
  // the direction changes sides, and a zero colour becomes opaque black, not 0.
  m_panel->ShowLightInfo(6, 0, 0, 0);
  EXPECT_FALSE(m_panel->IsMultiColor());
  EXPECT_FALSE(OptionOf(L"deng_FXL_check")->IsSelected());
  EXPECT_TRUE(OptionOf(L"deng_FXR_check")->IsSelected());
  EXPECT_EQ(m_panel->GetPaletteColor(), 0xFF000000u);
}

// The skin's swatches run from 0 to 9. An index past the end or below zero answers 0, which has no
// alpha and so cannot be mistaken for an opaque black swatch, 0xFF000000.
TEST_F(LightControlTest, SwatchesAnswerTheirSkinColourAndMissingOnesZero) {
  EXPECT_TRUE(m_panel->HasColorOption(0));
  EXPECT_EQ(m_panel->GetColorOptionColor(0), 0xFFFF0000u);
  EXPECT_TRUE(m_panel->HasColorOption(9));
  EXPECT_FALSE(m_panel->HasColorOption(10));
  EXPECT_EQ(m_panel->GetColorOptionColor(10), 0u);
  EXPECT_EQ(m_panel->GetColorOptionColor(-1), 0u);
  EXPECT_TRUE(m_panel->HasAudioColorOption(3));
  EXPECT_EQ(m_panel->GetAudioColorOptionColor(3), 0xFF00FF00u);
  EXPECT_EQ(m_panel->GetAudioColorOptionColor(99), 0u);
  EXPECT_EQ(m_panel->GetAudioRgbText(3), CDuiString());
}

// One row of the rules: kind, mode, and the enabled state of multicolour, colour, palette,
// direction, brightness and speed; speed group shown; preset list shown; custom group shown;
// audio list shown; colour tab page; "light_color_layout" enabled; direction texts.
struct RuleCase {
  // Kind 1 is the keyboard and 2 the mouse, as the groups in the table show. Mode may be -1, for
  // no selection.
  int kind;
  int mode;
  bool multi, colour, palette, dir, bright, speed;
  // Shown and enabled are separate states. Keyboard mode 17 has its speed group enabled but
  // hidden, because the preset list is shown; mode 20 has it shown but disabled.
  bool speedShown, presetShown, customShown, audioShown;
  int tabPage;
  bool colourGroup;
  const wchar_t* left;
  const wchar_t* right;
};

// These are resource keys, not translated words. The test compares them with the text the
// direction options hold, so the rules must set the key itself.
const wchar_t* kRL = L"light_set_right_to_left_text";
const wchar_t* kLR = L"light_set_left_to_right_text";
const wchar_t* kCW = L"light_set_clockwise_text";
const wchar_t* kACW = L"light_set_anticlockwise_text";
const wchar_t* kDU = L"light_set_down_to_up_text";
const wchar_t* kUD = L"light_set_up_to_down_text";

// A row reads left to right in the field order. {1, 19, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, ...}
// means keyboard mode 19: colour, palette and brightness enabled, multicolour, direction and speed
// disabled, the custom group shown alone, tab page 0 and the colour group enabled. Keyboard modes
// 0, 28 and -1 expect the same result, with the six controls disabled and the speed group still
// shown.
const RuleCase kRules[] = {
    // keyboard
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, kRL, kLR},
    {1, 3, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, kCW, kACW},
    {1, 4, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, kRL, kLR},
    {1, 6, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, kRL, kLR},
    {1, 9, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, kRL, kLR},
    {1, 12, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, kDU, kUD},
    {1, 17, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, kRL, kLR},
    {1, 18, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, L"light_set_outside_to_inside_text", L"light_set_inside_to_outside_text"},
    {1, 19, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0, 1, kRL, kLR},
    {1, 20, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, kRL, kLR},
    {1, 21, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, kUD, kDU},
    {1, 27, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, kRL, kLR},
    {1, 29, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, kRL, kLR},
    {1, 30, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, kRL, kLR},
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, kRL, kLR},
    {1, 28, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, kRL, kLR},
    {1, -1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, kRL, kLR},
    // mouse
    {2, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, kDU, kUD},
    {2, 7, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, kDU, kUD},
    {2, 4, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, kDU, kUD},
    {2, 3, 0, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, kDU, kUD},
    {2, 11, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, kDU, kUD},
    {2, 9, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, kDU, kUD},
};

// One panel serves the whole table, so a state that a rule forgets to set would carry over from an
// earlier row. The three preparing calls make such a leftover visible.
TEST_F(LightControlTest, EachKindAndModeEnablesAndShowsItsGroups) {
  // The highest mode in the table is 30, so 31 entries, 0 to 30, give each non-negative mode an
  // item to select.
  InitModes(31);
  for (const RuleCase& c : kRules) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
    m_panel->SetDeviceType(c.kind);
    // Start from the opposite of what the row wants, so that every state is really set.
    m_panel->UpdateLightControlsForMode(1, 29);
    m_panel->UpdateLightControlsForMode(1, 17);
    // This call comes last, so its state is the one the row starts from: custom group shown, speed
    // group hidden, brightness enabled. For the row with mode -1 the rules must then still run,
    // since it expects brightness and colour disabled.
    m_panel->UpdateLightControlsForMode(1, 19);
    // Selecting the mode is what applies the rules for the kind set above; the preparing calls
    // pass kind 1 themselves, whatever device type is set.
    m_panel->SelectLightMode(c.mode);
    EXPECT_TRUE(Enabled(L"lighteffect_layout"));
    EXPECT_EQ(Enabled(L"deng_7color_check"), c.multi);
    EXPECT_EQ(Enabled(L"deng_color_layout"), c.colour);
    EXPECT_EQ(Enabled(L"colorpallet_layout"), c.palette);
    EXPECT_EQ(Enabled(L"deng_fx_layout"), c.dir);
    EXPECT_EQ(Enabled(L"deng_light_layout"), c.bright);
    EXPECT_EQ(Enabled(L"deng_speed_layout"), c.speed);
    EXPECT_EQ(Visible(L"deng_speed_layout"), c.speedShown);
    EXPECT_EQ(Visible(L"light_combo_ZZCCmodeSelectLayout"), c.presetShown);
    // Only the keyboard has a custom group.
    if (c.kind == 1) {
      // The preparing calls apply keyboard rules on mouse rows too and leave the custom group
      // shown. The mouse rows make no claim about it, so it is checked for kind 1 alone.
      EXPECT_EQ(Visible(L"lightcustom_layout"), c.customShown);
    }
    EXPECT_EQ(Visible(L"light_combo_AudiomodeSelectLayout"), c.audioShown);
    auto* tabs = static_cast<CTabLayoutUI*>(Find(L"light_color_tablayout")->GetInterface(L"TabLayout"));
    EXPECT_EQ(tabs->GetCurSel(), c.tabPage);
    EXPECT_EQ(Enabled(L"light_color_layout"), c.colourGroup);
    EXPECT_EQ(Find(L"deng_FXL_check")->GetText(), CDuiString(c.left));
    EXPECT_EQ(Find(L"deng_FXR_check")->GetText(), CDuiString(c.right));
  }
}

// The pad and headset rules share one table and leave the direction texts alone.
TEST_F(LightControlTest, PadAndHeadsetRulesShareOneTable) {
  InitModes(9);
  // The order is mode, multicolour, colour, direction, brightness, speed. {3, 0, 1, 0, 1, 0}
  // leaves colour and brightness enabled and the rest disabled; modes 6 and 8 disable all five.
  struct Case { int mode; bool multi, colour, dir, bright, speed; } const cases[] = {
      {0, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 1, 1}, {2, 1, 1, 0, 1, 1}, {3, 0, 1, 0, 1, 0}, {8, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0}};
  for (int kind : {3, 4, 7}) {
    m_panel->SetDeviceType(kind);
    // The marker is set after SetDeviceType and read after the last mode, so it shows that
    // selecting modes writes no direction text. It says nothing about SetDeviceType itself.
    Find(L"deng_FXL_check")->SetText(L"untouched");
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " mode " << c.mode);
      m_panel->SelectLightMode(c.mode);
      EXPECT_EQ(Enabled(L"deng_7color_check"), c.multi);
      EXPECT_EQ(Enabled(L"deng_color_layout"), c.colour);
      EXPECT_EQ(Enabled(L"deng_fx_layout"), c.dir);
      EXPECT_EQ(Enabled(L"deng_light_layout"), c.bright);
      EXPECT_EQ(Enabled(L"deng_speed_layout"), c.speed);
    }
    EXPECT_EQ(Find(L"deng_FXL_check")->GetText(), CDuiString(L"untouched"));
  }
}

TEST_F(LightControlTest, SameModeOptionNeedsTheModeAndSeveralDevices) {
  InitModes(31);
  m_panel->SetDeviceType(1);
  m_panel->SelectLightMode(5);
  EXPECT_FALSE(Visible(L"deng_same_mode"));
  // The option must appear at once for the mode already selected, without selecting it again.
  m_panel->SetMultiDeviceMode(true);
  EXPECT_TRUE(Visible(L"deng_same_mode"));
  m_panel->SelectLightMode(1);
  EXPECT_FALSE(Visible(L"deng_same_mode"));
  m_panel->SetDeviceType(2);
  // The mouse gets no such option for modes 0 to 11, although several devices are still switched
  // on from above.
  for (int mode = 0; mode < 12; ++mode) {
    m_panel->SelectLightMode(mode);
    EXPECT_FALSE(Visible(L"deng_same_mode")) << mode;
  }
}

TEST_F(LightControlTest, KindsWithoutRulesLeaveTheControlsAsTheyAre) {
  InitModes(31);
  m_panel->SetDeviceType(1);
  m_panel->SelectLightMode(20);
  // Keyboard mode 20 disables brightness. Without this state to start from, the loop below would
  // prove nothing, so the test stops here if it does not hold.
  ASSERT_FALSE(Enabled(L"deng_light_layout"));
  for (int kind : {0, 6, 9}) {
    m_panel->SetDeviceType(kind);
    // Mode 1 would enable brightness under the keyboard or the pad rules. That it stays disabled
    // shows that no rules ran for these kinds.
    m_panel->SelectLightMode(1);
    EXPECT_FALSE(Enabled(L"deng_light_layout")) << kind;
  }
}

TEST_F(LightControlTest, AudioRecordShownAndReadBack) {
  // Foreground type: foreground colour shown, multicolour enabled and selected.
  const std::uint32_t a = 1 | 10 << 8 | 20 << 16 | 30u << 24;
  // The first word holds the audio mode and the background colour 10, 20, 30; this one holds the
  // foreground colour 40, 50, 60 and the multicolour flag in its top byte. The third argument
  // picks the type: 1 foreground, 0 background.
  const std::uint32_t b = 40 | 50 << 8 | 60 << 16 | 1u << 24;
  ASSERT_TRUE(m_panel->ShowAudioLightInfo(a, b, 1));
  EXPECT_EQ(Find(L"deng_audioedit_R")->GetText(), CDuiString(L"40"));
  // 40, 50 and 60 are 0x28, 0x32 and 0x3C, so the button shows the foreground and not the
  // background colour.
  EXPECT_EQ(Find(L"deng_audiocolordp_btn")->GetBkColor(), 0xFF28323Cu);
  EXPECT_TRUE(OptionOf(L"audio_FgColor_check")->IsSelected());
  EXPECT_TRUE(Enabled(L"deng_7audiocolor_check"));
  EXPECT_TRUE(OptionOf(L"deng_7audiocolor_check")->IsSelected());
  EXPECT_TRUE(Enabled(L"light_audiocolor_layout"));

  // Background type with audio mode 3: the background shows, the colour groups are disabled.
  ASSERT_TRUE(m_panel->ShowAudioLightInfo(3 | 10 << 8 | 20 << 16 | 30u << 24, b, 0));
  // 20 is the green byte of the background; the foreground would give 50.
  EXPECT_EQ(Find(L"deng_audioedit_G")->GetText(), CDuiString(L"20"));
  EXPECT_FALSE(Enabled(L"deng_7audiocolor_check"));
  EXPECT_FALSE(Enabled(L"light_audiocolor_layout"));
  EXPECT_FALSE(Enabled(L"audiocolorpallet_layout"));

  // Reading back with the button's colour: it goes into the background.
  Find(L"deng_audiocolordp_btn")->SetBkColor(0xFF010203);
  std::uint32_t ra = 0, rb = 0;
  // Starts at 9, a value no type has, so the 0 expected below must really have been written.
  std::uint8_t rc = 9;
  ASSERT_TRUE(m_panel->ReadAudioLightInfo(true, ra, rb, rc));
  EXPECT_EQ(rc, 0);
  // The button's 0x010203 replaces the background bytes 10, 20, 30, while audio mode 3 in the low
  // byte is kept. The foreground word must come back unchanged, because the stored type is
  // background.
  EXPECT_EQ(ra, 3u | 1 << 8 | 2 << 16 | 3u << 24);
  EXPECT_EQ(rb, b);

  // Both type options selected (a skin without their group) flip the stored type.
  OptionOf(L"audio_BkColor_check")->SetGroup();
  // Options in one group clear one another, so both must leave it before they can be selected
  // together.
  OptionOf(L"audio_FgColor_check")->SetGroup();
  OptionOf(L"audio_BkColor_check")->Selected(true, false);
  OptionOf(L"audio_FgColor_check")->Selected(true, false);
  ASSERT_TRUE(m_panel->ReadAudioLightInfo(false, ra, rb, rc));
  EXPECT_EQ(rc, 1);
  // With both selected, a read is not repeatable: the stored type was 0, the first read turns it
  // to 1 and this one back to 0.
  ASSERT_TRUE(m_panel->ReadAudioLightInfo(false, ra, rb, rc));
  EXPECT_EQ(rc, 0);
}

// Pictures of the panel for a person to look at (artifacts/light-panel-*.png in the build tree):
// a keyboard in a single-colour mode and in the preset-colour mode, at 96 and 144 DPI.
TEST_F(LightControlTest, SavesPicturesOfTheKeyboardPanel) {
  // The mode names are resource keys, so the pictures need a loaded language to show words.
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
  m_panel->SetDeviceType(1);
  std::vector<CDuiString> names;
  std::vector<int> visible;
  const wchar_t* keys[] = {L"light_mode_kb_none", L"light_mode_kb_column_wave", L"light_mode_kb_column_drift",
                           L"light_mode_kb_spiral_wave", L"light_mode_kb_colour_cycle", L"light_mode_kb_breathing"};
  for (const wchar_t* k : keys) {
    names.push_back(k);
    visible.push_back(1);
  }
  m_panel->InitLightModes(names, visible, 4, 4);
  // Mode 5 is the breathing key in the list above. The colour word holds multicolour 0 and the
  // bytes 0x00, 0xB4, 0xD8, which is 0x00B4D8. The u on 0xD8 matters: shifted by 24 it does not
  // fit a signed int.
  m_panel->ShowLightInfo(5 | 3 << 8 | 2 << 16, 0x00 | 0x00 << 8 | 0xB4 << 16 | 0xD8u << 24, 0, 0);
  const fs::path dir = fs::path(LOMAR_BINARY_DIR) / "artifacts";
  fs::create_directories(dir);
  CUITestDriver& d = m_host.Driver();
  d.Paint();
  // The colour button shows the record's colour.
  const RECT button = Find(L"deng_colordp_btn")->GetPos();
  // Samples the middle of the button, away from its border, and masks off the alpha byte before
  // comparing.
  EXPECT_EQ(d.GetPixel((button.left + button.right) / 2, (button.top + button.bottom) / 2) & 0xFFFFFF, 0x00B4D8u);
  EXPECT_TRUE(d.SavePng(platform::Utf8ToWide((dir / "light-panel-keyboard-breathing.png").string()).c_str()));
  // Mode 17 is the keyboard rule that shows the preset list in place of the speed group. The mode
  // list here has entries 0 to 5, so the picture depends on the rules and not on a matching entry.
  m_panel->SelectLightMode(17);
  d.Paint();
  EXPECT_TRUE(d.SavePng(platform::Utf8ToWide((dir / "light-panel-keyboard-preset.png").string()).c_str()));
  // 144 DPI is a scale of 1.5 over 96. The panel has to be painted again before the next picture
  // is taken.
  m_host.Manager().SetDPI(144);
  d.Paint();
  EXPECT_TRUE(d.SavePng(platform::Utf8ToWide((dir / "light-panel-keyboard-preset-144.png").string()).c_str()));
  // The resource manager is a singleton, so the language loaded above would otherwise stay for the
  // tests that run after this one.
  CResourceManager::GetInstance()->Release();
}

// A panel built without a skin has none of its child controls. The setters must do nothing
// harmful, and the getters answer fixed values: -1 for lists, 0 for sliders, opaque black for
// palettes, 0 for a missing swatch.
TEST(LightControlBareTest, MissingControlsGiveNeutralValues) {
  CLightControlUI panel;
  panel.SetDeviceType(1);
  panel.InitLightModes({L"a"}, {1}, 4, 4);
  panel.SelectLightMode(3);
  // With every bit set, all fields hold their largest value; none of it may show up in the getters
  // below.
  panel.ShowLightInfo(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF);
  EXPECT_EQ(panel.GetLightMode(), -1);
  EXPECT_EQ(panel.GetCustomMode(), -1);
  EXPECT_EQ(panel.GetZZCCMode(), -1);
  EXPECT_EQ(panel.GetBrightness(), 0);
  EXPECT_EQ(panel.GetSpeed(), 0);
  EXPECT_EQ(panel.GetRedText(), CDuiString());
  EXPECT_EQ(panel.GetPaletteColor(), 0xFF000000u);
  EXPECT_EQ(panel.GetColorOptionColor(0), 0u);
  EXPECT_FALSE(panel.IsMultiColor());
  EXPECT_EQ(panel.GetAudioPaletteColor(), 0xFF000000u);
  std::uint32_t a = 0, b = 0;
  std::uint8_t c = 0;
  // False says that there were no controls to show the record in. The record is stored all the
  // same, as the last three checks prove.
  EXPECT_FALSE(panel.ShowAudioLightInfo(1, 2, 1));
  EXPECT_FALSE(panel.ReadAudioLightInfo(true, a, b, c));
  // The base page's interface still answers the stored record.
  panel.GetAudioLightInfo(a, b, c);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 1);
}

// Hue runs across the width: red at 0, green at a third, blue at two thirds. Brightness falls with
// the height: half way down red is 127.5, rounded to 0x80, and at the bottom everything is black.
TEST(ColorPaletteTest, FieldRunsThroughTheHuesAndDarkensDownwards) {
  EXPECT_EQ(CColorPaletteUI::ColorAtFraction(0, 0), 0xFFFF0000u);
  EXPECT_EQ(CColorPaletteUI::ColorAtFraction(1.0 / 3, 0), 0xFF00FF00u);
  EXPECT_EQ(CColorPaletteUI::ColorAtFraction(2.0 / 3, 0), 0xFF0000FFu);
  EXPECT_EQ(CColorPaletteUI::ColorAtFraction(0, 1), 0xFF000000u);
  EXPECT_EQ(CColorPaletteUI::ColorAtFraction(0, 0.5), 0xFF800000u);
  // A height of 7 is held at 1, the bottom edge, so the answer is black and not a wrapped or
  // negative colour.
  EXPECT_EQ(CColorPaletteUI::ColorAtFraction(-3, 7), 0xFF000000u);
  CColorPaletteUI palette;
  palette.SetSelectColor(0x00123456);
  // The alpha passed in was 0; a selected colour is made opaque.
  EXPECT_EQ(palette.GetSelectColor(), 0xFF123456u);
}

}  // namespace
