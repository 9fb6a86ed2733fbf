// The window-level controls in a real kit window on the headless screen, driven as a user would.
#include <gtest/gtest.h>

#include "WindowTestUtil.h"
#include "uikit/UICombo.h"
#include "uikit/UIEdit.h"
#include "uikit/UIList.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIRichEdit.h"
#include "uikit/UISlider.h"

using namespace DuiLib;
using namespace wintest;

namespace {

// The tests compute with these sizes: slider width and thumb give its pixel-to-value scale, and
// the list's height and row height decide how far it scrolls. The names are the keys for Get,
// ClickControl and Count.
const wchar_t* kSkin =
    L"<Window size='400,300'><VerticalLayout>"
    L"<Combo name='combo' height='24' width='200'>"
    L"<ListLabelElement text='zero'/><ListLabelElement text='one'/><ListLabelElement text='two'/>"
    L"<ListLabelElement text='three'/></Combo>"
    L"<Slider name='slider' height='20' width='210' min='0' max='100' thumbsize='10,20'/>"
    L"<Edit name='edit' height='24' width='200'/>"
    L"<Edit name='digits' height='24' width='200' numberonly='true' maxchar='5'/>"
    L"<List name='list' height='100' width='200' itemheight='24'/>"
    L"<Button name='elsewhere' height='30'/>"
    L"</VerticalLayout></Window>";

// GoogleTest makes a new fixture for each test, so every test starts with its own window and an
// empty record of notifications.
class WindowControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without a window.
    ASSERT_NE(m_wnd.Create(nullptr, L"controls", UI_WNDSTYLE_DIALOG, 0, 0, 0, 400, 300), nullptr);
    Pump();
  }
  void TearDown() override { m_wnd.DestroyWindow(); }
  template <typename T>
  T* Get(const wchar_t* name) {
    // The cast is unchecked: T has to match the element that carries this name in the skin.
    return static_cast<T*>(m_wnd.GetPaintManager().FindControl(name));
  }
  CTestWindow m_wnd{kSkin, L"ControlsWnd"};
};

}  // namespace

TEST_F(WindowControls, ComboSelectItem1WithoutNotifyIsSilentAndAUsersPickRaisesItemSelect) {
  auto* combo = Get<CComboUI>(L"combo");
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 4);
  // The last argument decides whether itemselect is raised; here it is false, so the count below
  // stays 0.
  EXPECT_TRUE(combo->SelectItem1(2, true, false));
  EXPECT_EQ(combo->GetCurSel(), 2);
  EXPECT_EQ(combo->GetText(), CDuiString(L"two"));
  EXPECT_EQ(m_wnd.Count(L"itemselect"), 0) << "code's selection is silent";
  EXPECT_TRUE(combo->SelectItem1(1, false, true));
  EXPECT_EQ(m_wnd.Count(L"itemselect"), 1);
  // Rows run from 0 to 3. An index outside them returns false and leaves row 1 selected.
  EXPECT_FALSE(combo->SelectItem1(9, false, true)) << "no such row";
  EXPECT_EQ(combo->GetCurSel(), 1);

  // The user opens the list and picks "three".
  ClickControl(m_wnd, L"combo");
  ASSERT_TRUE(combo->IsDropped());
  // The open list is a window of its own that holds the focus, which is how the test gets its
  // handle.
  const HWND drop = Screen().GetFocus();
  ASSERT_NE(drop, m_wnd.GetHWND());
  // Lets the list window process its messages before the row's position is read for the click.
  Pump();
  CControlUI* three = combo->GetItemAt(3);
  // While the list is open its rows are placed in that window, so these coordinates go with drop
  // and not with the main window.
  const RECT r = three->GetPos();
  Screen().Click(drop, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  Pump();
  EXPECT_FALSE(combo->IsDropped()) << "a pick closes the list";
  EXPECT_FALSE(platform::IsWindow(drop));
  EXPECT_EQ(combo->GetCurSel(), 3);
  // One from the notifying SelectItem1 call and one from this pick; the silent call added none.
  ASSERT_EQ(m_wnd.Count(L"itemselect", L"combo"), 2);
  EXPECT_EQ(m_wnd.heard.back().type, L"itemselect");
  // wParam carries the new row, 3; the lParam of 1 equals the row that was selected before.
  EXPECT_EQ(m_wnd.heard.back().wParam, 3u);
  EXPECT_EQ(m_wnd.heard.back().lParam, 1);
  // The rows are the combo's again.
  EXPECT_EQ(combo->GetItemAt(3)->GetManager(), &m_wnd.GetPaintManager());
}

TEST_F(WindowControls, ComboListClosesWhenItLosesTheFocus) {
  auto* combo = Get<CComboUI>(L"combo");
  ClickControl(m_wnd, L"combo");
  ASSERT_TRUE(combo->IsDropped());
  ClickControl(m_wnd, L"elsewhere");  // a click in the main window takes the focus
  Pump();
  EXPECT_FALSE(combo->IsDropped());
  // Losing the focus closes the list without a choice, and the four rows are still the combo's.
  EXPECT_EQ(m_wnd.Count(L"itemselect"), 0);
  EXPECT_EQ(combo->GetCount(), 4);
}

TEST_F(WindowControls, SliderDragRaisesMoveValueChangedThenOneValueChanged) {
  auto* slider = Get<CSliderUI>(L"slider");
  ASSERT_NE(slider, nullptr);
  const RECT r = slider->GetPos();
  const int y = (r.top + r.bottom) / 2;
  const HWND h = m_wnd.GetHWND();
  // The track runs from left + 5 to right - 5 (half the thumb at each end).
  Screen().MouseDown(h, r.left + 5, y);
  EXPECT_EQ(slider->GetValue(), 0);
  // The slider is 210 wide and its thumb 10, so 200 pixels cover 0 to 100: 50 pixels give 25 and
  // 150 give 75.
  Screen().MouseMove(h, r.left + 5 + 50, y, true);
  EXPECT_EQ(slider->GetValue(), 25);
  Screen().MouseMove(h, r.left + 5 + 150, y, true);
  EXPECT_EQ(slider->GetValue(), 75);
  Screen().MouseMove(h, r.right + 100, y, true);  // past the end: held at max
  EXPECT_EQ(slider->GetValue(), 100);
  EXPECT_EQ(m_wnd.Count(L"valuechanged"), 0) << "nothing final while dragging";
  // The final value comes from the release point, 100 pixels along the track, and not from the
  // last move, which had reached 100.
  Screen().MouseUp(h, r.left + 5 + 100, y);
  EXPECT_EQ(slider->GetValue(), 50);
  // One for each of the three moves, including the one held at the maximum; press and release add
  // none.
  EXPECT_EQ(m_wnd.Count(L"movevaluechanged", L"slider"), 3);
  EXPECT_EQ(m_wnd.Count(L"valuechanged", L"slider"), 1);
  EXPECT_EQ(m_wnd.heard.back().type, L"valuechanged");
  slider->SetValue(10);
  EXPECT_EQ(m_wnd.Count(L"valuechanged"), 1) << "code's value is silent";
  // A value set by code is held to the range as well.
  slider->SetValue(1000);
  EXPECT_EQ(slider->GetValue(), 100);
}

TEST_F(WindowControls, EditTakesChineseTextAndReportsTextChangedAndKillFocus) {
  auto* edit = Get<CEditUI>(L"edit");
  ClickControl(m_wnd, L"edit");
  EXPECT_TRUE(edit->IsFocused());
  EXPECT_TRUE(Screen().State(m_wnd.GetHWND())->textInput) << "the input method is on";
  Screen().Type(L"\u706F\u5149 RGB");  // 灯光 RGB
  EXPECT_EQ(edit->GetText(), CDuiString(L"\u706F\u5149 RGB"));
  // One notification per character: two Chinese characters, a space and three letters.
  EXPECT_EQ(m_wnd.Count(L"textchanged", L"edit"), 6);
  Screen().KeyDown(VK_BACK);
  EXPECT_EQ(edit->GetText(), CDuiString(L"\u706F\u5149 RG"));
  // Home moves the caret to the front, so the x lands before the text and not at its end.
  Screen().KeyDown(VK_HOME);
  Screen().Type(L"x");
  EXPECT_EQ(edit->GetText(), CDuiString(L"x\u706F\u5149 RG"));
  Screen().KeyDown(VK_RETURN);
  EXPECT_EQ(m_wnd.Count(L"return", L"edit"), 1);
  ClickControl(m_wnd, L"elsewhere");
  EXPECT_FALSE(edit->IsFocused());
  EXPECT_EQ(m_wnd.Count(L"killfocus", L"edit"), 1);
  EXPECT_FALSE(Screen().State(m_wnd.GetHWND())->textInput);
}

TEST_F(WindowControls, EditLimitsDigitsLengthAndReadOnly) {
  auto* digits = Get<CEditUI>(L"digits");
  ClickControl(m_wnd, L"digits");
  // The refused letter uses up none of the five places; if it did, the result would be 1234.
  Screen().Type(L"12a3456789");
  EXPECT_EQ(digits->GetText(), CDuiString(L"12345")) << "letters refused, five characters at most";
  // Read-only has to stop deleting as well as typing, so both are tried.
  digits->SetReadOnly(true);
  Screen().KeyDown(VK_BACK);
  Screen().Type(L"0");
  EXPECT_EQ(digits->GetText(), CDuiString(L"12345"));
  digits->SetReadOnly(false);
  // Five characters, so the length limit lets it through; only the range set next can change it,
  // and not before the focus leaves.
  digits->SetText(L"70000");
  digits->SetMinValue(0);
  digits->SetMaxValue(65535);
  ClickControl(m_wnd, L"elsewhere");
  EXPECT_EQ(digits->GetText(), CDuiString(L"65535")) << "the range applies when the focus leaves";
}

TEST_F(WindowControls, EditClipboardCopyAndPaste) {
  auto* edit = Get<CEditUI>(L"edit");
  ClickControl(m_wnd, L"edit");
  Screen().Type(L"\u952E\u76D8");
  // With true as second argument the letters act as commands: A selects everything, C copies, V
  // pastes and X cuts.
  Screen().KeyDown('A', true);
  Screen().KeyDown('C', true);
  EXPECT_EQ(Screen().GetClipboardText(), L"\u952E\u76D8");
  // End drops the selection. Otherwise the paste would replace the selected text with itself and
  // the result would look unchanged.
  Screen().KeyDown(VK_END);
  Screen().KeyDown('V', true);
  EXPECT_EQ(edit->GetText(), CDuiString(L"\u952E\u76D8\u952E\u76D8"));
  Screen().KeyDown('A', true);
  Screen().KeyDown('X', true);
  EXPECT_TRUE(edit->GetText().IsEmpty());
  EXPECT_EQ(Screen().GetClipboardText(), L"\u952E\u76D8\u952E\u76D8");
}

TEST_F(WindowControls, RichEditKeepsLinesWhenItWantsReturn) {
  // The edits here are created on their own, without being added to the fixture's window;
  // inserting text does not need one.
  CRichEditUI rich;
  rich.SetMultiLine(true);
  rich.SetWantReturn(true);
  rich.SetReplaceSel(L"a\nb");
  EXPECT_EQ(rich.GetText(), CDuiString(L"a\nb"));
  CEditUI single;
  single.SetReplaceSel(L"a\nb");
  EXPECT_EQ(single.GetText(), CDuiString(L"ab")) << "a one-line edit drops line ends";
}

TEST_F(WindowControls, ListScrollsToASelectedRowAndReportsUserSelection) {
  auto* list = Get<CListUI>(L"list");
  for (int i = 0; i < 20; ++i) {
    auto* row = new CListLabelElementUI;
    row->SetText((L"row " + std::to_wstring(i)).c_str());
    // itemclick and itemactivate come from the row, so a name per row lets Count tell which one
    // sent them.
    row->SetName((L"row_" + std::to_wstring(i)).c_str());
    list->Add(row);
  }
  // The new rows must be laid out before scroll range and positions mean anything: 20 × 24 = 480
  // pixels of rows.
  Pump();
  ASSERT_GT(list->GetScrollRange().cy, 0) << "20 rows of 24 do not fit in 100";
  EXPECT_EQ(list->GetScrollPos().cy, 0);
  // Selecting by code scrolls the row into view but, with the last argument false, raises nothing.
  EXPECT_TRUE(list->SelectItem(15, false, false));
  EXPECT_EQ(m_wnd.Count(L"itemselect"), 0);
  const RECT view = list->GetPos();
  const RECT row = list->GetItemAt(15)->GetPos();
  EXPECT_GE(row.top, view.top);
  EXPECT_LE(row.bottom, view.bottom);
  EXPECT_GT(list->GetScrollPos().cy, 0);

  // The user clicks the row just above: it is selected and announced.
  Pump();
  const RECT above = list->GetItemAt(14)->GetPos();
  // A row outside the view could not be hit by the click, so the test stops here if row 14 is
  // hidden.
  ASSERT_GE(above.top, view.top);
  Screen().Click(m_wnd.GetHWND(), (above.left + above.right) / 2 - 10, (above.top + above.bottom) / 2);
  EXPECT_EQ(list->GetCurSel(), 14);
  ASSERT_EQ(m_wnd.Count(L"itemselect", L"list"), 1);
  EXPECT_EQ(m_wnd.Count(L"itemclick", L"row_14"), 1);

  // A double click activates the row.
  Screen().DoubleClick(m_wnd.GetHWND(), (above.left + above.right) / 2 - 10, (above.top + above.bottom) / 2);
  // The list has not scrolled since the click, so the stored rectangle still fits row 14.
  EXPECT_EQ(m_wnd.Count(L"itemactivate", L"row_14"), 1);
  EXPECT_EQ(m_wnd.Count(L"itemselect", L"list"), 1) << "the row was selected already";

  // The wheel scrolls back up.
  const int before = list->GetScrollPos().cy;
  // One notch up must lower the scroll position; the point only has to lie over the list.
  Screen().Wheel(m_wnd.GetHWND(), view.left + 20, view.top + 20, 1);
  EXPECT_LT(list->GetScrollPos().cy, before);
  list->EnsureVisible(0);
  EXPECT_EQ(list->GetScrollPos().cy, 0);
  list->RemoveAll();
  // Emptying the list must also clear the selection, or it would go on naming row 14.
  EXPECT_EQ(list->GetCurSel(), -1);
  EXPECT_EQ(list->GetScrollRange().cy, 0);
}
