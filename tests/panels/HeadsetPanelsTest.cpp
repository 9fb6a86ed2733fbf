// The headset's voice-changer and equaliser panels built from their skin templates, and on a skin
// without their controls.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "panels/MagicControlUI.h"
#include "panels/Voice6533ControlUI.h"
#include "platform/Text.h"
#include "support/SkinFiles.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIOption.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

using testsupport::ReadSkinFile;

// Makes the two panel tags the templates use. The names are compared with case, and nullptr tells
// the builder that this callback has no control for a tag.
class Factory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    if (wcscmp(tag, L"CMagicControlUI") == 0) return CMagicControlUI::CreateMagicControlUI();
    if (wcscmp(tag, L"CVoice6533ControlUI") == 0) return CVoice6533ControlUI::CreateVoice6533ControlUI();
    return nullptr;
  }
};

// Serves both panels, so loading is a helper that a test calls with its own template, and not part
// of SetUp.
class HeadsetPanelsTest : public ::testing::Test {
 protected:
  void Load(const std::string& file, const wchar_t* item, const wchar_t* iface) {
    RegisterWindowControls();
    m_xml = ReadSkinFile("XML/CustomControlXML/" + file);
    ASSERT_NE(m_host.Load(m_xml.c_str(), &m_factory, 800, 600), nullptr);
    // The panel is held as void* because its class differs between tests. A test must cast it to
    // the class that belongs to the interface name it passed in, since nothing checks the cast.
    m_panel = m_host.Manager().FindControl(item)->GetInterface(iface);
    ASSERT_NE(m_panel, nullptr);
    // The counter is attached after the load, so it counts what the test's own calls raise and not
    // what building the window raised.
    m_host.Manager().AddNotifier(&m_notes);
  }
  // The counter is declared after the host and so destroyed before it. Taking it off here keeps
  // the manager from holding a pointer to a destroyed counter.
  void TearDown() override { m_host.Manager().RemoveNotifier(&m_notes); }
  bool Selected(const wchar_t* name) {
    return static_cast<COptionUI*>(m_host.Manager().FindControl(name)->GetInterface(L"Option"))->IsSelected();
  }
  CControlUI* Find(const wchar_t* name) { return m_host.Manager().FindControl(name); }

  std::wstring m_xml;
  Factory m_factory;
  CHeadlessHost m_host;
  testsupport::CNotifyCounter m_notes;
  void* m_panel = nullptr;
};

TEST_F(HeadsetPanelsTest, MagicTypesSelectOneOptionOrNoneAndRaiseNoEvent) {
  Load("MagicControl.xml", L"MagicControlItem", L"MagicControl");
  auto& magic = *static_cast<CMagicControlUI*>(m_panel);
  for (int type = 1; type <= 4; ++type) {
    magic.SelectMagicType(type);
    EXPECT_EQ(magic.GetMagicType(), type);
    // All four options are looked at after each selection, which also shows that the one chosen
    // before was cleared.
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(Selected((L"magic_option_" + std::to_wstring(t)).c_str()), t == type);
  }
  // Type 4 is still selected when 5 arrives, so the first round proves that a number outside 1 to
  // 4 clears the choice and does not leave it alone.
  for (int type : {5, 0, -1}) {
    magic.SelectMagicType(type);
    EXPECT_EQ(magic.GetMagicType(), 0);
    for (int t = 1; t <= 4; ++t) EXPECT_FALSE(Selected((L"magic_option_" + std::to_wstring(t)).c_str())) << type;
  }
  magic.SetMagicEnabled(true);
  EXPECT_TRUE(magic.IsMagicEnabled());
  EXPECT_TRUE(Find(L"magic_option_layout")->IsEnabled());
  magic.SetMagicEnabled(false);
  EXPECT_FALSE(magic.IsMagicEnabled());
  EXPECT_FALSE(Find(L"magic_option_layout")->IsEnabled());
  // Painting first lets anything raised during layout or drawing reach the counter before it is
  // read.
  m_host.Manager().Paint();
  EXPECT_EQ(m_notes.count, 0);
}

TEST_F(HeadsetPanelsTest, EqualiserPresetsBandsAndLevels) {
  Load("Voice6533Control.xml", L"Voice6533ControlItem", L"Voice6533Control");
  auto& voice = *static_cast<CVoice6533ControlUI*>(m_panel);
  voice.SelectEqPreset(13);
  EXPECT_EQ(voice.GetEqPreset(), 13);
  EXPECT_TRUE(Selected(L"6533_eq_option_13"));
  // The presets run from 1 to 13. The next number up is stored as 0 and clears the option that 13
  // had selected.
  voice.SelectEqPreset(14);
  EXPECT_EQ(voice.GetEqPreset(), 0);
  for (int p = 1; p <= 13; ++p) EXPECT_FALSE(Selected((L"6533_eq_option_" + std::to_wstring(p)).c_str()));
  // The bands get -5 to 4, all different, and are read back after the last one is written, so two
  // bands sharing one slider would be noticed.
  for (int b = 0; b < 10; ++b) voice.SetEqBandValue(b, b - 5);
  for (int b = 0; b < 10; ++b) EXPECT_EQ(voice.GetEqBandValue(b), b - 5);
  // An index past the last band answers -1. Band 4 holds -1 as a real value above, so a caller
  // cannot tell the two apart by the number alone.
  EXPECT_EQ(voice.GetEqBandValue(10), -1);
  voice.SetMicInValue(64);
  voice.SetMicMonitorValue(12);
  EXPECT_EQ(voice.GetMicInValue(), 64);
  EXPECT_EQ(voice.GetMicMonitorValue(), 12);
  voice.SetMicInSelected(true);
  EXPECT_TRUE(Selected(L"6533_MicIn_option"));
  voice.EnableCustomEqLayout(false);
  EXPECT_FALSE(Find(L"custom_eq_option_layout")->IsEnabled());
  m_host.Manager().Paint();
  EXPECT_EQ(m_notes.count, 0);
}

TEST_F(HeadsetPanelsTest, CustomEqualiserNamesListAndSelection) {
  Load("Voice6533Control.xml", L"Voice6533ControlItem", L"Voice6533Control");
  auto& voice = *static_cast<CVoice6533ControlUI*>(m_panel);
  EXPECT_EQ(voice.GetSelectedCustomEq(), -1);
  for (const wchar_t* name : {L"Night", L"hs_eq_btn_save", L"Day"}) voice.AddCustomEqName(name);
  EXPECT_EQ(voice.GetCustomEqCount(), 3);
  // A name that happens to be a language key is shown as it is.
  EXPECT_EQ(std::wstring(voice.GetCustomEqNameAt(1).GetData()), L"hs_eq_btn_save");
  voice.SetCustomEqNameText(L"typed");
  // Selecting an entry also empties the name field, which is why a text is put there first.
  voice.SelectCustomEq(2);
  EXPECT_EQ(voice.GetSelectedCustomEq(), 2);
  EXPECT_TRUE(voice.GetCustomEqNameText().IsEmpty());
  // Index 0 is removed and index 7 does not exist, so it is ignored: three names become two.
  voice.RemoveCustomEqAt(0);
  voice.RemoveCustomEqAt(7);
  EXPECT_EQ(voice.GetCustomEqCount(), 2);
  EXPECT_TRUE(voice.GetCustomEqNameAt(5).IsEmpty());
  voice.RemoveAllCustomEq();
  EXPECT_EQ(voice.GetCustomEqCount(), 0);
  EXPECT_EQ(m_notes.count, 0);
}

// Both panels stand in one window with no children, so this test builds its own markup and does
// not use Load. Getters that read a child control answer -1, 0, false or an empty text, and the
// setters must do without it.
TEST_F(HeadsetPanelsTest, WithoutTheirControlsThePanelsAnswerTheirNeutralValues) {
  RegisterWindowControls();
  ASSERT_NE(m_host.Load(L"<Window><VerticalLayout><CVoice6533ControlUI name='v'/><CMagicControlUI name='m'/>"
                        L"</VerticalLayout></Window>",
                        &m_factory, 200, 200),
            nullptr);
  auto& voice = *static_cast<CVoice6533ControlUI*>(Find(L"v")->GetInterface(L"Voice6533Control"));
  auto& magic = *static_cast<CMagicControlUI*>(Find(L"m")->GetInterface(L"MagicControl"));
  EXPECT_EQ(voice.GetEqBandValue(0), -1);
  EXPECT_EQ(voice.GetMicInValue(), -1);
  EXPECT_EQ(voice.GetMicMonitorValue(), -1);
  EXPECT_EQ(voice.GetSelectedCustomEq(), -1);
  EXPECT_EQ(voice.GetCustomEqCount(), 0);
  EXPECT_TRUE(voice.GetCustomEqNameText().IsEmpty());
  voice.AddCustomEqName(L"x");
  voice.SelectEqPreset(3);
  // The chosen number is kept by the panel itself, so it is answered even though there is no
  // option to select. The magic type below behaves the same way.
  EXPECT_EQ(voice.GetEqPreset(), 3);
  EXPECT_FALSE(magic.IsMagicEnabled());
  magic.SelectMagicType(2);
  EXPECT_EQ(magic.GetMagicType(), 2);
  // This test skipped Load, which is where the counter is normally attached; it is added here to
  // match the removal in TearDown.
  m_host.Manager().AddNotifier(&m_notes);
}

}  // namespace
