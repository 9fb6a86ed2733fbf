// The audio-light group dialog: tabs, level sliders, group names, its results, and a skin that
// lacks its controls.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UITestDriver.h"
#include "app/MusicWnd.h"
#include "uikit/UIOption.h"
#include "uikit/UISlider.h"

using namespace DuiLib;
using namespace apptest;

namespace {

// Opens the dialog on made-up groups whose numbers can be worked out from the group index, then
// compares its controls and the set it gives back. Group g has the levels g, g + 2 and 9 - g, so
// group 2 must show 2, 4 and 7, and its name is "name3", since names and controls count from 1.
// Open hands the set over before the window exists, a test changes a control and raises the
// matching notification, and GetStyles returns the edited set. The dialogs live on the stack, so
// most tests destroy the window before the object goes out of scope.
AudioStyleSet Groups(int index) {
  AudioStyleSet set;
  set.styleIndex = static_cast<std::uint8_t>(index);
  for (int g = 0; g < 4; ++g) {
    set.styleNames[static_cast<size_t>(g)] = (L"name" + std::to_wstring(g + 1)).c_str();
    set.styleColours[static_cast<size_t>(g)] = {static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g + 2),
                                                static_cast<std::uint8_t>(9 - g)};
  }
  return set;
}

// The dialog over a skin that has none of its controls.
class CBareMusicWnd : public MusicWnd {
 protected:
  // Returns the markup itself in place of a file name, so the window is built from an empty layout
  // and every search for a control by name fails.
  CDuiString GetSkinFile() override { return CDuiString(L"<Window size='369,276'><VerticalLayout/></Window>"); }
};

class MusicWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseProgramSkin());
    ASSERT_NE(m_owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    Pump();
    CResourceManager::GetInstance()->Release();
  }
  void Open(MusicWnd& dialog, const AudioStyleSet& set) {
    // The styles go in before Create, because the dialog picks its starting tab, levels and names
    // while it is being built.
    dialog.SetStyles(set);
    ASSERT_NE(dialog.Create(m_owner.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 369, 276), nullptr);
    Pump();
  }
  static CControlUI* Find(MusicWnd& d, const wchar_t* name) { return d.GetPaintManager().FindControl(name); }
  static int SliderValue(MusicWnd& d, const wchar_t* name) {
    // GetInterface returns an untyped pointer, so the cast is right only for a control that
    // answers to "Slider". The name must exist in the skin, as the result is used without a test.
    return static_cast<CSliderUI*>(Find(d, name)->GetInterface(L"Slider"))->GetValue();
  }
  static std::array<int, 3> Sliders(MusicWnd& d) {
    return {SliderValue(d, L"audio_r_slider"), SliderValue(d, L"audio_g_slider"), SliderValue(d, L"audio_b_slider")};
  }
  // Calls Notify directly, as if the control had sent the message. Tests set the new value or text
  // first, because the dialog reads it from the control while handling the notification.
  static void Raise(MusicWnd& d, const wchar_t* type, const wchar_t* name) {
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = Find(d, name);
    d.Notify(msg);
  }
  COwnerWnd m_owner;
};

}  // namespace

TEST_F(MusicWndTest, OpensOnTheCurrentGroupsTabWithItsLevelsAndNames) {
  MusicWnd dialog;
  Open(dialog, Groups(2));
  EXPECT_EQ(dialog.GetCurrentGroup(), 2);
  EXPECT_EQ(Sliders(dialog), (std::array<int, 3>{2, 4, 7}));
  EXPECT_EQ(Find(dialog, L"audio_edit_name3")->GetText(), CDuiString(L"name3"));
  auto* slider = static_cast<CSliderUI*>(Find(dialog, L"audio_g_slider")->GetInterface(L"Slider"));
  // The levels run up to 9, which the sample data respects: its largest value is the 9 - 0 of the
  // first group.
  EXPECT_EQ(slider->GetMaxValue(), 9);
  dialog.DestroyWindow();
}

TEST_F(MusicWndTest, ATabShowsItsGroupAndASliderChangesOnlyThatGroupsChannel) {
  MusicWnd dialog;
  Open(dialog, Groups(0));
  // The fourth tab is group index 3, so the sliders must move to 3, 3 + 2 = 5 and 9 - 3 = 6.
  // Passing through this group first also shows that merely visiting a tab does not alter its
  // stored levels.
  static_cast<COptionUI*>(Find(dialog, L"audio_select_tab4")->GetInterface(L"Option"))->Selected(true);
  Pump();
  EXPECT_EQ(dialog.GetCurrentGroup(), 3);
  EXPECT_EQ(Sliders(dialog), (std::array<int, 3>{3, 5, 6}));
  static_cast<COptionUI*>(Find(dialog, L"audio_select_tab2")->GetInterface(L"Option"))->Selected(true);
  Pump();
  // The second group's middle level was 1 + 2 = 3 and becomes 7. The loop below expects just that
  // one value to differ from the original set.
  static_cast<CSliderUI*>(Find(dialog, L"audio_g_slider")->GetInterface(L"Slider"))->SetValue(7);
  Raise(dialog, DUI_MSGTYPE_VALUECHANGED, L"audio_g_slider");
  const AudioStyleSet out = dialog.GetStyles();
  const AudioStyleSet in = Groups(0);
  for (int g = 0; g < 4; ++g) {
    AudioStyleColour want = in.styleColours[static_cast<size_t>(g)];
    if (g == 1) want.g = 7;
    EXPECT_EQ(out.styleColours[static_cast<size_t>(g)], want) << g;
  }
  // The set was opened with index 0; the index handed back follows the tab selected last.
  EXPECT_EQ(out.styleIndex, 1);
  dialog.DestroyWindow();
}

TEST_F(MusicWndTest, AnEmptiedNameGetsItsGroupsDefaultName) {
  MusicWnd dialog;
  Open(dialog, Groups(0));
  Find(dialog, L"audio_edit_name3")->SetText(L"");
  // The name is taken over when the edit loses the focus. An emptied one is replaced both in the
  // edit and in the stored set, at index 2 for the third edit.
  Raise(dialog, DUI_MSGTYPE_KILLFOCUS, L"audio_edit_name3");
  EXPECT_EQ(Find(dialog, L"audio_edit_name3")->GetText(), CDuiString(L"第三组"));
  EXPECT_EQ(dialog.GetStyles().styleNames[2], CDuiString(L"第三组"));
  Find(dialog, L"audio_edit_name1")->SetText(L"bass");
  Raise(dialog, DUI_MSGTYPE_KILLFOCUS, L"audio_edit_name1");
  EXPECT_EQ(dialog.GetStyles().styleNames[0], CDuiString(L"bass"));
  dialog.DestroyWindow();
}

TEST_F(MusicWndTest, OkReturnsOneAndCloseOrAltF4ReturnZero) {
  struct Case {
    const char* way;
    UINT result;
  };
  // The first two texts double as the names of the buttons to click, while "SC_CLOSE" is no
  // control and selects the system command instead.
  for (const Case& c : {Case{"okbtn", 1}, Case{"closebtn", 0}, Case{"SC_CLOSE", 0}}) {
    MusicWnd dialog;
    Open(dialog, Groups(1));
    dialog.CenterWindow();
    CLater later;
    // Posted before ShowModal, which returns only when the dialog has been closed by this action.
    later.Post([&] {
      if (std::string(c.way) == "SC_CLOSE") {
        dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
      } else {
        EXPECT_TRUE(ClickControl(dialog, platform::Utf8ToWide(c.way).c_str())) << c.way;
      }
    });
    EXPECT_EQ(dialog.ShowModal(), c.result) << c.way;
  }
}

TEST_F(MusicWndTest, ASkinWithoutItsControlsShowsNothingAndNeverFails) {
  CBareMusicWnd dialog;
  Open(dialog, Groups(3));
  // With no tab to select, the dialog stays at group 0 although the set asked for 3. The set
  // itself is untouched, so its styleIndex is still 3 further down.
  EXPECT_EQ(dialog.GetCurrentGroup(), 0);
  dialog.ShowGroupValues(1, 2, 3);
  EXPECT_EQ(dialog.GetStyles().styleIndex, 3);
  dialog.DestroyWindow();
}

TEST_F(MusicWndTest, AnUnsupportedDpiFallsBackTo96) {
  MusicWnd dialog;
  Open(dialog, Groups(0));
  // A supported value is set first, so the 96 that follows is a real fallback and not merely the
  // DPI the dialog started with.
  dialog.SetDpi(144);
  EXPECT_EQ(dialog.GetDpi(), 144);
  dialog.SetDpi(100);
  EXPECT_EQ(dialog.GetDpi(), 96);
  dialog.DestroyWindow();
}

TEST_F(MusicWndTest, IsDrawnInTheStylesColoursAndSavedForAPersonToLookAt) {
  MusicWnd dialog;
  Open(dialog, Groups(1));
  CHeadlessBackend* backend = Screen().Backend(dialog.GetHWND());
  ASSERT_NE(backend, nullptr);
  CUITestDriver driver(dialog.GetPaintManager(), *backend);
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  ASSERT_TRUE(driver.SavePng(platform::Utf8ToWide((dir / "app-music-en.png").string()).c_str()));
  // The mask drops the top byte, so only red, green and blue are compared.
  EXPECT_EQ(driver.GetPixel(180, 20) & 0x00FFFFFF, 0x1D2027u) << "the title line";
  // The sample point is taken from the tab's laid-out position, so it follows the tab if the skin
  // moves it. Groups(1) makes the second tab the current one.
  const RECT tab = Find(dialog, L"audio_select_tab2")->GetPos();
  EXPECT_EQ(driver.GetPixel(tab.left + 4, (tab.top + tab.bottom) / 2) & 0x00FFFFFF, 0x00B4D8u)
      << "the current group's tab in the accent colour";
  dialog.DestroyWindow();
}
