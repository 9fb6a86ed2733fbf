// The lighting commands against a device page that records what it is asked to do, with the
// lighting panel built from its own skin: which field each edit changes, what the panel then
// shows, which steps run, and which edits take the device out of the synchronised lighting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWndLightCommands.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceKind.h"
#include "panels/LightControlUI.h"
#include "platform/Text.h"
#include "support/LightPanelSkin.h"
#include "uikit/UIColorPalette.h"
#include "uikit/UICombo.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIOption.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

namespace fs = std::filesystem;

// A page whose steps are recorded instead of reaching a device.
class CRecordingDevice : public CMorvantaUSBDevice {
 public:
  // Sets the panel pointer of the base class directly. The commands reach the panel through the
  // device, so a device that was never bound here counts as one without a panel.
  void BindLightPanel(CLightControlUI* panel) { m_lightPanel = panel; }
  void SaveDeviceProfile() override { steps.push_back("save"); }
  int ApplyProfileLighting() override {
    steps.push_back("apply");
    return 0;
  }
  // Only the first three arguments are recorded; the last two are left out of the text and so are
  // not checked by any test here.
  int WriteConfigBlock(int profile, int current, int flag, int, int) override {
    steps.push_back("block " + std::to_string(profile) + " " + std::to_string(current) + " " + std::to_string(flag));
    return 1;
  }
  void SelectCustomGroup(int group) override { steps.push_back("group " + std::to_string(group)); }
  void ReloadCustomColours() override { steps.push_back("reload"); }
  void FillCustomColours(bool lit) override { steps.push_back(lit ? "fill lit" : "fill dark"); }
  std::vector<std::string> steps;
};

// The usual trail of an edit, in this order: the profile is saved, the lighting is applied, then
// the block is written for profile 0, current 0, with flag 1.
const std::vector<std::string> kStoreApplyWrite = {"save", "apply", "block 0 0 1"};

// Builds the real lighting panel from its skin and binds it to the recording device. A test sets a
// control, calls the matching command by hand, and then compares the record, the steps and the
// synchronised state with the known start.
class LightCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource path is shared by the whole program, so it is remembered before the panel is
    // loaded and put back in TearDown.
    m_oldPath = CPaintManagerUI::GetResourcePath();
    m_panel = testsupport::LoadLightPanel(m_host, m_tags);
    ASSERT_NE(m_panel, nullptr);
    UseKind(kDeviceKindKeyboard);
    m_device.BindLightPanel(m_panel);
    LightInfoRecord start;
    // The tests below show the layout by index: 0 is the mode, 1 brightness, 2 speed, 3 direction,
    // 4 multicolour, 5 to 7 red, green and blue, 11 the preset mode and 12 the custom group. The
    // values differ from what most edits set, so a change can be seen.
    start.bytes = {6, 2, 2, 1, 1, 10, 20, 30, 0, 0, 0, 1, 2, 5};
    m_start = start;
    m_device.SetLightSettings(start.Word(0), start.Word(1), start.Word(2), start.Word3());
    // Every test starts synchronised, so a command that leaves the synchronised lighting can be
    // told from one that keeps it.
    m_device.SetLightSynced(true);
  }
  void TearDown() override { CPaintManagerUI::SetResourcePath(m_oldPath); }

  // The device and the panel each keep the kind, so both are set together. All 31 modes are then
  // marked visible, which lets a test pick a mode such as 17 on any kind.
  void UseKind(int kind) {
    m_device.SetDeviceKind(kind, 0);
    m_panel->SetDeviceType(kind);
    std::vector<CDuiString> names;
    std::vector<int> visible;
    for (int i = 0; i < 31; ++i) {
      names.push_back(L"m");
      visible.push_back(1);
    }
    m_panel->InitLightModes(names, visible, 4, 4);
  }
  CControlUI* Find(const wchar_t* name) { return m_host.Manager().FindControl(name); }
  // The control must exist in the skin, because the result of Find is used without a check.
  CComboUI* ComboOf(const wchar_t* name) { return static_cast<CComboUI*>(Find(name)->GetInterface(L"Combo")); }
  LightInfoRecord Rec() const { return m_device.LightInfoSnapshot(); }
  bool Synced() const { return m_device.CommandTransport().IsLightSynced(); }
  // The start record with some bytes changed.
  LightInfoRecord StartWith(std::initializer_list<std::pair<int, int>> changes) const {
    LightInfoRecord r = m_start;
    // The value is cut to a byte, so callers should give 0 to 255.
    for (const auto& [i, v] : changes) r.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    return r;
  }

  // Members are destroyed in reverse order, so the commands and the device, which refer to the
  // panel, go before the host that loaded it, and the host goes before these tags.
  testsupport::CLightPanelTags m_tags;
  CHeadlessHost m_host;
  CLightControlUI* m_panel = nullptr;
  CRecordingDevice m_device;
  LightInfoRecord m_start;
  // The commands ask for the device through a function instead of keeping a pointer, so the
  // function may also answer null, which a later test uses.
  CMainWndLightCommands m_commands{[this] { return &m_device; }};
  CDuiString m_oldPath;
};

TEST_F(LightCommandsTest, ModeSelectionStoresTheModeShowsItsControlsAndLeavesTheSync) {
  ComboOf(L"light_combo_modeSelect")->SelectItem1(17, false, false);
  m_commands.OnLightModeSelected();
  EXPECT_EQ(Rec(), StartWith({{0, 17}}));
  EXPECT_EQ(m_device.steps, kStoreApplyWrite);
  EXPECT_FALSE(Synced());
  EXPECT_TRUE(Find(L"light_combo_ZZCCmodeSelectLayout")->IsVisible()) << "the panel shows mode 17's controls";
}

TEST_F(LightCommandsTest, NoModeSelectedChangesNothing) {
  // -1 means that no entry is selected. It must not reach the record, where it would be stored as
  // mode 255.
  ComboOf(L"light_combo_modeSelect")->SelectItem1(-1, false, false);
  m_commands.OnLightModeSelected();
  EXPECT_EQ(Rec(), m_start);
  EXPECT_TRUE(m_device.steps.empty());
  EXPECT_TRUE(Synced());
}

TEST_F(LightCommandsTest, SliderEditsStoreTheirLevel) {
  m_panel->SetBrightness(4);
  m_commands.OnBrightnessChanged();
  EXPECT_EQ(Rec(), StartWith({{1, 4}}));
  EXPECT_EQ(m_device.steps, kStoreApplyWrite);
  EXPECT_FALSE(Synced()) << "moving a slider takes the device out of the synchronised lighting";
  m_device.steps.clear();
  m_panel->SetSpeed(0);
  m_commands.OnSpeedChanged();
  // The second edit builds on the first: brightness 4 has to survive the change of speed, so a
  // command may replace only its own byte in the record.
  EXPECT_EQ(Rec(), StartWith({{1, 4}, {2, 0}}));
  EXPECT_EQ(m_device.steps, kStoreApplyWrite);
}

TEST_F(LightCommandsTest, PresetModeOnAKeyboardKeepsTheSync) {
  m_panel->SelectZZCCMode(3);
  m_commands.OnZZCCModeSelected();
  // Unlike a choice in the mode list, a preset mode is saved, applied and written without leaving
  // the synchronised lighting.
  EXPECT_EQ(Rec(), StartWith({{11, 3}}));
  EXPECT_EQ(m_device.steps, kStoreApplyWrite);
  EXPECT_TRUE(Synced());
}

TEST_F(LightCommandsTest, CustomGroupIsStoredAndWrittenButNotApplied) {
  m_panel->SelectCustomMode(2);
  m_commands.OnCustomGroupSelected();
  EXPECT_EQ(Rec(), StartWith({{12, 2}}));
  // The group is switched before the profile is saved, and the colours are read again last, after
  // the block is written. There is no "apply" step, which is the difference from the other edits.
  EXPECT_EQ(m_device.steps, (std::vector<std::string>{"group 2", "save", "block 0 0 1", "reload"}));
  EXPECT_TRUE(Synced());
  m_device.steps.clear();
  m_commands.FillCustomKeys(false);
  m_commands.FillCustomKeys(true);
  EXPECT_EQ(m_device.steps, (std::vector<std::string>{"fill dark", "fill lit"}));
}

TEST_F(LightCommandsTest, KeyboardOnlyCommandsDoNothingOnOtherKinds) {
  for (int kind : {kDeviceKindMouse, kDeviceKindMousePad, kDeviceKindHeadset}) {
    SCOPED_TRACE(kind);
    UseKind(kind);
    // The controls are still set to valid choices, so it is the device kind alone that has to stop
    // the commands.
    m_panel->SelectCustomMode(1);
    m_panel->SelectZZCCMode(1);
    m_commands.OnCustomGroupSelected();
    m_commands.OnZZCCModeSelected();
    m_commands.FillCustomKeys(true);
    m_commands.FillCustomKeys(false);
    EXPECT_EQ(Rec(), m_start);
    EXPECT_TRUE(m_device.steps.empty());
  }
}

TEST_F(LightCommandsTest, PaletteColourGoesToTheRecordEditsAndButton) {
  auto* palette = static_cast<CColorPaletteUI*>(Find(L"deng_Color_Pallet")->GetInterface(L"ColorPalette"));
  palette->SetSelectColor(0xFF405060);
  m_commands.OnPaletteColourChanged();
  // 0xFF405060 is split into 0x40, 0x50 and 0x60, which the edits show as 64, 80 and 96. The top
  // byte is not stored, and byte 4 becomes 0 because a single colour ends multicolour.
  EXPECT_EQ(Rec(), StartWith({{4, 0}, {5, 0x40}, {6, 0x50}, {7, 0x60}}));
  EXPECT_EQ(m_device.steps, kStoreApplyWrite);
  EXPECT_FALSE(Synced());
  EXPECT_EQ(m_panel->GetRedText(), CDuiString(L"64"));
  EXPECT_EQ(m_panel->GetGreenText(), CDuiString(L"80"));
  EXPECT_EQ(m_panel->GetBlueText(), CDuiString(L"96"));
  EXPECT_FALSE(m_panel->IsMultiColor());
  EXPECT_EQ(m_panel->GetColorButtonColor(), 0xFF405060u);
}

TEST_F(LightCommandsTest, PresetSwatchesSetTheColourAndKeepTheSync) {
  // Multicolour is switched on first, so that the check below can see the swatch switching it off.
  m_panel->SetMultiColor(true);
  m_commands.OnPresetColourClick(5);  // the skin's swatch 5 is blue
  EXPECT_EQ(Rec(), StartWith({{4, 0}, {5, 0}, {6, 0}, {7, 0xFF}}));
  EXPECT_EQ(m_device.steps, kStoreApplyWrite);
  EXPECT_TRUE(Synced());
  EXPECT_EQ(m_panel->GetPaletteColor(), 0xFF0000FFu);
  EXPECT_EQ(m_panel->GetColorButtonColor(), 0xFF0000FFu);
  EXPECT_FALSE(m_panel->IsMultiColor());
  EXPECT_EQ(m_panel->GetBlueText(), CDuiString(L"255"));
}

TEST_F(LightCommandsTest, ASwatchThePanelLacksChangesNothing) {
  for (int n : {10, 19, 20, 1000}) {
    m_commands.OnPresetColourClick(n);
  }
  EXPECT_EQ(Rec(), m_start);
  EXPECT_TRUE(m_device.steps.empty());
}

// Channel 0 is red, 1 green and 2 blue. The stored number and the shown text are separate because
// the edit is rewritten with the value that was really taken.
struct EditCase {
  int channel;
  const wchar_t* typed;
  int stored;
  const wchar_t* shown;
};

// Reading stops at the first character that is no digit, so "12ab" gives 12. Negative numbers
// become 0 and large ones 255: 300 gives 255, and so does 99999999999, which must not wrap round
// in 32 bits.
const EditCase kEdits[] = {
    {0, L"128", 128, L"128"}, {1, L"300", 255, L"255"}, {2, L"", 0, L"0"},   {0, L"-5", 0, L"0"},
    {1, L"-300", 0, L"0"},    {2, L"12ab", 12, L"12"},  {0, L"abc", 0, L"0"}, {1, L"99999999999", 255, L"255"},
    {2, L"255", 255, L"255"}, {0, L"0", 0, L"0"},
};

TEST_F(LightCommandsTest, ColourEditsAreClampedStoredAndShown) {
  for (const EditCase& c : kEdits) {
    SCOPED_TRACE(platform::WideToUtf8(c.typed));
    m_device.steps.clear();
    // The record is put back for each case, so only the edited channel can differ from 10, 20, 30
    // and an earlier case cannot hide a wrong byte.
    m_device.SetLightSettings(m_start.Word(0), m_start.Word(1), m_start.Word(2), m_start.Word3());
    m_device.SetLightSynced(true);
    m_panel->SetMultiColor(true);
    const wchar_t* edit = c.channel == 0 ? L"deng_edit_R" : c.channel == 1 ? L"deng_edit_G" : L"deng_edit_B";
    Find(edit)->SetText(c.typed);
    if (c.channel == 0) m_commands.OnRedEdited();
    if (c.channel == 1) m_commands.OnGreenEdited();
    if (c.channel == 2) m_commands.OnBlueEdited();
    EXPECT_EQ(Rec(), StartWith({{4, 0}, {5 + c.channel, c.stored}}));
    EXPECT_EQ(Find(edit)->GetText(), CDuiString(c.shown));
    EXPECT_EQ(m_device.steps, kStoreApplyWrite);
    EXPECT_FALSE(Synced());
    EXPECT_FALSE(m_panel->IsMultiColor());
    const LightInfoRecord r = Rec();
    // The other two channels keep their start values. Red 128 with green 20 and blue 30 gives
    // 0xFF80141E, and the palette and the button must both show it.
    const DWORD argb = 0xFF000000u | r.Red() << 16 | r.Green() << 8 | r.Blue();
    EXPECT_EQ(m_panel->GetPaletteColor(), argb);
    EXPECT_EQ(m_panel->GetColorButtonColor(), argb);
  }
}

TEST_F(LightCommandsTest, MulticolourAndDirectionOptions) {
  m_panel->SetMultiColor(false);
  m_commands.OnMultiColourChanged();
  EXPECT_EQ(Rec(), StartWith({{4, 0}}));
  EXPECT_FALSE(Synced());
  // False stores 0 and selects the FXR option, true stores 1 and selects FXL. The command has to
  // move the selection itself, since the test does not touch the options.
  m_commands.OnDirectionChanged(false);
  EXPECT_EQ(Rec(), StartWith({{4, 0}, {3, 0}}));
  EXPECT_TRUE(static_cast<COptionUI*>(Find(L"deng_FXR_check")->GetInterface(L"Option"))->IsSelected());
  m_commands.OnDirectionChanged(true);
  EXPECT_EQ(Rec(), StartWith({{4, 0}, {3, 1}}));
  EXPECT_TRUE(static_cast<COptionUI*>(Find(L"deng_FXL_check")->GetInterface(L"Option"))->IsSelected());
  // Three commands ran, one for multicolour and two for the direction, with three steps each.
  EXPECT_EQ(m_device.steps.size(), 9u);
}

TEST_F(LightCommandsTest, NoDeviceOrNoPanelDoesNothing) {
  CMainWndLightCommands none{[] { return static_cast<CMorvantaUSBDevice*>(nullptr); }};
  CRecordingDevice bare;
  // This device exists but was never bound to a panel. It is captured by reference, so it has to
  // live longer than the commands that use it.
  CMainWndLightCommands noPanel{[&bare] { return &bare; }};
  for (CMainWndLightCommands* c : {&none, &noPanel}) {
    c->OnLightModeSelected();
    c->OnBrightnessChanged();
    c->OnSpeedChanged();
    c->OnPaletteColourChanged();
    c->OnRedEdited();
    c->OnMultiColourChanged();
    c->OnPresetColourClick(0);
    c->OnDirectionChanged(true);
  }
  EXPECT_TRUE(bare.steps.empty());
  EXPECT_EQ(bare.LightInfoSnapshot(), LightInfoRecord{});
}

TEST(ColourText, LeadingDigitsClampedToAByte) {
  // Leading blanks and a sign are accepted, so " 42" gives 42 and "-1" is raised to 0. "1e3" is
  // not read as an exponent: it stops at the letter and gives 1. Text that starts with a letter
  // gives 0.
  const std::pair<const wchar_t*, int> cases[] = {{L"7", 7},     {L" 42", 42}, {L"+3", 3},  {L"-1", 0},
                                                  {L"256", 255}, {L"1e3", 1},  {L"", 0},    {L"x9", 0}};
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(CMainWndLightCommands::ParseColourText(text), value) << platform::WideToUtf8(text);
  }
}

}  // namespace
