// The keyboard's system page: the controls the stored settings select, the repeat delay label,
// and the settings' way through the profile to the keyboard's configuration block.
#include <string>

#include "KeyboardPageFixture.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UIlib.h"

namespace kbtest {
namespace {

// Each test builds the controls it needs by hand, so the page under test finds them by name
// without a skin. The pointers below only serve to inspect the controls; nothing in this class
// deletes them.
class KeyboardSystemSettingsTest : public KeyboardPageTest {
 protected:
  // A group makes its options exclude one another, as radio buttons do. Without a group the option
  // keeps its own state, which the three flag options need because they may be on together.
  DuiLib::COptionUI* AddOption(const std::wstring& name, const wchar_t* group = nullptr) {
    auto* option = new DuiLib::COptionUI;
    option->SetName(name.c_str());
    if (group != nullptr) option->SetGroup(group);
    m_page->Add(option);
    return option;
  }
  void AddSystemPage() {
    // The number at the end of the name equals the array index, so SelectedOf answers directly
    // with the index that the settings use.
    for (int k = 0; k < 4; ++k) m_polling[k] = AddOption(L"polling_rate_option_" + std::to_wstring(k), L"polling");
    for (int k = 0; k < 4; ++k) m_delay[k] = AddOption(L"repeat_delay_check_" + std::to_wstring(k), L"delay");
    m_winLock = AddOption(L"winlockflag_option");
    m_wFlag = AddOption(L"wflag_option");
    m_sixKey = AddOption(L"6flag_option");
    m_slider = new DuiLib::CSliderUI;
    m_slider->SetName(L"repeat_rate_slider");
    // The rates used by the tests, 37, 42 and 55, lie below this maximum, so the slider keeps them
    // as given.
    m_slider->SetMaxValue(100);
    m_page->Add(m_slider);
    m_label = new DuiLib::CLabelUI;
    m_label->SetName(L"repeat_delay_time_label1");
    m_page->Add(m_label);
    m_input = new DuiLib::CRichEditUI;
    m_input->SetName(L"repeat_input_richedit");
    m_page->Add(m_input);
    AddPanels();
  }
  // Returns the index of the one selected option, -1 when none is selected, and -2 when several
  // are. Once -2 is reached it stays, because only -1 lets a later index in; options 0, 1 and 3
  // selected together therefore still give -2.
  int SelectedOf(DuiLib::COptionUI* const (&options)[4]) const {
    int selected = -1;
    for (int k = 0; k < 4; ++k) {
      if (options[k]->IsSelected()) selected = selected == -1 ? k : -2;
    }
    return selected;
  }

  DuiLib::COptionUI* m_polling[4] = {};
  DuiLib::COptionUI* m_delay[4] = {};
  DuiLib::COptionUI* m_winLock = nullptr;
  DuiLib::COptionUI* m_wFlag = nullptr;
  DuiLib::COptionUI* m_sixKey = nullptr;
  DuiLib::CSliderUI* m_slider = nullptr;
  DuiLib::CLabelUI* m_label = nullptr;
  DuiLib::CRichEditUI* m_input = nullptr;
};

TEST_F(KeyboardSystemSettingsTest, ChoicesOutsideTheRangeTakeTheFirst) {
  AddSystemPage();
  struct Case {
    int index;
    int selected;
    const wchar_t* shown;
  };
  // Inside the range the label shows (index + 1) * 250 ms, so index 2 gives 750ms. Indexes 7 and
  // -1 both fall back to option 0 and its 250ms. Index 7 comes right after 3, so a call that
  // merely ignored it would leave option 3 selected and fail.
  const Case cases[] = {{0, 0, L"250ms"}, {1, 1, L"500ms"}, {2, 2, L"750ms"}, {3, 3, L"1000ms"}, {7, 0, L"250ms"}, {-1, 0, L"250ms"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    m_page->SelectRepeatDelay(c.index);
    EXPECT_EQ(SelectedOf(m_delay), c.selected);
    // The prefix is looked up at run time, so the expected label follows whatever text is loaded
    // under this key.
    const std::wstring prefix = DuiLib::CResourceManager::GetInstance()->GetText(L"Repeat_Delay_Time").GetData();
    EXPECT_EQ(std::wstring(m_label->GetText().GetData()), prefix + c.shown);
    m_page->SelectPollingRate(c.index);
    EXPECT_EQ(SelectedOf(m_polling), c.selected);
  }
}

TEST_F(KeyboardSystemSettingsTest, FlagsSliderAndTestBox) {
  AddSystemPage();
  // The W flag gets the opposite of the other two, so a setter that reached the wrong option would
  // show. The second round checks that each option can also be turned the other way.
  for (bool on : {true, false}) {
    m_page->SetWinLockOption(on);
    m_page->SetWFlagOption(!on);
    m_page->SetSixKeyOption(on);
    EXPECT_EQ(m_page->IsWinLockOption(), on);
    EXPECT_EQ(m_page->IsWFlagOption(), !on);
    EXPECT_EQ(m_page->IsSixKeyOption(), on);
  }
  m_page->SetRepeatRate(37);
  EXPECT_EQ(m_page->GetRepeatRate(), 37);
  // The box is filled first; otherwise the check for an empty text would hold without any
  // clearing.
  m_input->SetText(L"aaaa");
  m_page->ClearRepeatInput();
  EXPECT_TRUE(m_input->GetText().IsEmpty());
  m_page->SetRepeatInputTip();
  EXPECT_FALSE(m_input->GetToolTip().IsEmpty());
}

TEST_F(KeyboardSystemSettingsTest, MissingControlsReadAsZero) {
  // Only the panels are added, so no option, slider, label or input box exists. The setters must
  // cope with that, and the getters must answer false or 0 although true and 20 were just set:
  // these values live in the controls themselves.
  AddPanels();
  m_page->SetWinLockOption(true);
  m_page->SetRepeatRate(20);
  m_page->SelectRepeatDelay(2);
  m_page->ClearRepeatInput();
  EXPECT_FALSE(m_page->IsWinLockOption());
  EXPECT_FALSE(m_page->IsWFlagOption());
  EXPECT_FALSE(m_page->IsSixKeyOption());
  EXPECT_EQ(m_page->GetRepeatRate(), 0);
}

// Stored, saved, loaded by a later page, shown by its refresh and sent in the block it writes.
TEST_F(KeyboardSystemSettingsTest, SettingsRoundTripThroughTheProfileAndReachTheKeyboard) {
  // The controls must exist before RefreshPanel, which shows the stored words in them.
  AddSystemPage();
  ASSERT_TRUE(Open());
  m_page->OnDeviceOpened();
  // Each word holds two 16-bit halves, and the shift binds tighter than the OR: 42 | 2u << 16 is
  // 131072 + 42 = 131114, with the repeat rate in the low half and the delay index in the high
  // half.
  const std::uint32_t a = 42 | 2u << 16;  // repeat rate 42, delay 750 ms
  const std::uint32_t b = 1 | 3u << 16;   // six-key flag, polling rate 3
  const std::uint32_t c = 1 | 1u << 16;   // W flag, Windows-key lock
  m_page->SetSystemSettings(a, b, c);
  m_page->SaveDeviceProfile();
  m_page->LoadDeviceProfile();
  EXPECT_EQ(m_page->GetSystemSettings().a, a);
  EXPECT_EQ(m_page->GetSystemSettings().b, b);
  EXPECT_EQ(m_page->GetSystemSettings().c, c);
  m_page->RefreshPanel();
  EXPECT_EQ(SelectedOf(m_polling), 3);
  EXPECT_EQ(SelectedOf(m_delay), 2);
  EXPECT_TRUE(m_winLock->IsSelected());
  EXPECT_TRUE(m_wFlag->IsSelected());
  EXPECT_TRUE(m_sixKey->IsSelected());
  EXPECT_EQ(m_slider->GetValue(), 42);
  // This must succeed before the block is read, or the checks below would look at a block that was
  // not written.
  ASSERT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 1);
  // Only the flags and the polling rate are looked up here. Repeat delay and repeat rate are the
  // settings that the next test expects to be saved without a device write.
  const auto block = DeviceBlock(0);
  EXPECT_EQ(block[KeyboardConfigBlock::kWFlag], 1);
  EXPECT_EQ(block[KeyboardConfigBlock::kKey6Flag], 1);
  EXPECT_EQ(block[KeyboardConfigBlock::kWinFlag], 1);
  EXPECT_EQ(block[KeyboardConfigBlock::kPollingRate], 3);
}

// Each system control puts its state into its own half of the settings words, leaves the others,
// and asks for a device write only for what the keyboard holds.
TEST_F(KeyboardSystemSettingsTest, EachControlSetsItsHalfAndSaysWhetherToWrite) {
  using Control = CMorvantaUSBDevice::SystemControl;
  using Apply = CMorvantaUSBDevice::SystemApply;
  // One row holds a control event, the action it should ask for, and all three words as they
  // should stand afterwards.
  struct Case {
    const char* what;
    Control control;
    int index;
    Apply apply;
    KeyboardSystemSettings expected;
  };
  // The start state is repeat rate 7, delay 1, six-key flag off, polling rate 1, and both flags in
  // the last word off. The halves that are not zero reveal a control that overwrites its
  // neighbour.
  const KeyboardSystemSettings start{7 | 1u << 16, 0 | 1u << 16, 0};
  const Case cases[] = {
      {"polling rate", Control::PollingRate, 2, Apply::SaveAndWrite, {start.a, 0 | 2u << 16, 0}},
      {"polling rate out of range", Control::PollingRate, 4, Apply::Nothing, start},
      {"repeat delay", Control::RepeatDelay, 3, Apply::Save, {7 | 3u << 16, start.b, 0}},
      {"repeat delay below range", Control::RepeatDelay, -1, Apply::Nothing, start},
      {"repeat rate", Control::RepeatRate, 0, Apply::Save, {55 | 1u << 16, start.b, 0}},
      {"windows-key lock", Control::WinLock, 0, Apply::SaveAndWrite, {start.a, start.b, 1u << 16}},
      {"w flag", Control::WFlag, 0, Apply::SaveAndWrite, {start.a, start.b, 1}},
      {"six-key flag", Control::SixKey, 0, Apply::SaveAndWrite, {start.a, 1 | 1u << 16, 0}},
  };
  AddSystemPage();
  // The slider and the flag options are read from the controls, not from the index: the repeat
  // rate row passes index 0 and still expects 55.
  m_slider->SetValue(55);
  m_winLock->Selected(true, false);
  m_wFlag->Selected(true, false);
  m_sixKey->Selected(true, false);
  for (const Case& c : cases) {
    // The words are reset for each row, so every expected value differs from the start by one half
    // at most and rows don't build on each other.
    m_page->SetSystemSettings(start.a, start.b, start.c);
    EXPECT_EQ(m_page->OnSystemControl(c.control, c.index), c.apply) << c.what;
    EXPECT_EQ(m_page->GetSystemSettings(), c.expected) << c.what;
  }
  // The refused indexes 4 and -1 came after these selections and must have left them alone.
  EXPECT_EQ(SelectedOf(m_polling), 2);
  EXPECT_EQ(SelectedOf(m_delay), 3);
}

}  // namespace
}  // namespace kbtest
