// The update list row: its nine states (texts, indicators, check box look), revisions, progress
// within 0 to 100, the check box, pointer handling and the hot frame; the rows of a list in their
// states are saved as a picture for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "uikit/UIWindowControls.h"

using namespace DuiLib;
using controlstest::Rgb;

namespace {

// These repeat the colours given to the list in SetUp (itemhotbkcolor, itemselectedbkcolor and
// itembkcolor), so a change there has to be made here too or the pixel checks fail.
constexpr DWORD kRowHot = 0xFF343945;
constexpr DWORD kRowSelected = 0xFF00B4D8;
constexpr DWORD kPanel = 0xFF1D2027;

// Builds one row's XML with the child names that the tests look up. The name is pasted in as it
// is, so it must not hold a quote or other XML markup. The 16-pixel indicators have 12 pixels of
// padding above and below, which fills the row height of 40.
std::wstring Row(const wchar_t* name) {
  return std::wstring(L"<UpdateInfoListItem name='") + name +
         L"' height='40' inset='8,0,8,0' childpadding='8'>"
         L"<Option name='check_name_select' width='180' text='Keyboard firmware' normalimage='' "
         L"selectedbkcolor='#FF2A2E37' textcolor='#FFE6E8EC'/>"
         L"<Label name='OldRev' width='60' textcolor='#FF9AA1AD'/>"
         L"<Label name='updateRev' width='60' textcolor='#FFE6E8EC'/>"
         L"<Label name='update_status_text' width='160' textcolor='#FF9AA1AD'/>"
         L"<Control name='update_status_ing' width='16' height='16' padding='0,12,0,12' bkcolor='#FF00B4D8' visible='false'/>"
         L"<Label name='update_progress_value' width='48' textcolor='#FFE6E8EC' visible='false'/>"
         L"<Control name='update_status_ok' width='16' height='16' padding='0,12,0,12' bkcolor='#FF30A46C' visible='false'/>"
         L"</UpdateInfoListItem>";
}

// Loads nine full rows in one list, and below it a row without children. Members are destroyed in
// reverse order, so the host goes first, while the tag factory and the notifier it was given still
// exist. Keep m_host declared last.
class UpdateRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterWindowControls();
    // The state texts are compared in English, so the English string table is loaded before any
    // row changes state.
    DuiLib::CResourceManager::GetInstance()->LoadLanguage(
        platform::Utf8ToWide(std::string(LOMAR_SOURCE_DIR) + "/resources/skin/lan_en.xml").c_str());
    std::wstring xml =
        L"<Window><Font id='0' name='DejaVu Sans' size='14' default='true'/>"
        L"<VerticalLayout bkcolor='#FF15171C' inset='8,8,8,8'>"
        L"<List name='updates' bkcolor='#FF1D2027' itemhotbkcolor='#FF343945' itemselectedbkcolor='#FF00B4D8' "
        L"itembkcolor='#FF1D2027' itemhotimage='hot' vscrollbar='false'>";
    for (const wchar_t* n : kRows) xml += Row(n);
    xml += L"</List><UpdateInfoListItem name='bare' height='20'/></VerticalLayout></Window>";
    // The height is the sum of the parts: 8 of inset, nine rows of 40, the bare row of 20 and 8 of
    // inset, 396 in all. Every row is thus inside the window, where its pixels can be read.
    ASSERT_NE(m_host.Load(xml.c_str(), &m_tags, 720, 8 + 40 * 9 + 20 + 8), nullptr);
    // Added after loading, so the counts in the tests start from a finished layout.
    m_host.Manager().AddNotifier(&m_heard);
    // One paint before the test body, so that no test reads positions or pixels of a window that
    // was never painted.
    m_host.Driver().Paint();
  }
  // The cast is unchecked: pass only the name of a row, one from kRows or "bare".
  CUpdateInfoListItemUI* RowOf(const wchar_t* name) {
    return static_cast<CUpdateInfoListItemUI*>(m_host.Manager().FindControl(name));
  }
  // Every full row repeats the same child names, so the search has to start at the row. A search
  // over the whole window could not tell which row's child it found.
  CControlUI* Child(CUpdateInfoListItemUI* row, const wchar_t* name) {
    return m_host.Manager().FindSubControlByName(row, name);
  }
  POINT Centre(const wchar_t* name) {
    const RECT& rc = RowOf(name)->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }

  // The order matters: a row's place here is its index in the list, and in the state test also the
  // state it is put into.
  static constexpr const wchar_t* kRows[] = {L"row0", L"row1", L"row2", L"row3", L"row4",
                                             L"row5", L"row6", L"row7", L"row8"};
  controlstest::ScratchSkin m_skin{"updaterow"};
  controlstest::ControlTags m_tags;
  controlstest::RecordingNotifier m_heard;
  CHeadlessHost m_host;
};

TEST_F(UpdateRowTest, EachStateShowsItsTextIndicatorsAndCheckBox) {
  // What one state should look like. busy covers both the running indicator and the progress
  // label, checkable is the check box being enabled, and text is expected for the normal and the
  // selected colour alike.
  struct Case {
    const wchar_t* key;
    const wchar_t* english;
    bool busy, done, checkable;
    DWORD text, disabledText;
  };
  // The index is the state number. States 1 and 2 look the same, 4 and 6 are the busy ones, 5
  // alone shows the done mark, and only 1, 2 and 8 let the user tick the box.
  const Case cases[] = {
      {L"LessUpdateText", L"Up to date", false, false, false, 0xFFFFFFFF, 0xFF666666},
      {L"NeedUpdateText", L"Update available", false, false, true, 0xFF0099FF, 0xFF0078C8},
      {L"NeedUpdateText", L"Update available", false, false, true, 0xFF0099FF, 0xFF0078C8},
      {L"DownloadWaitText", L"Waiting to download", false, false, false, 0xFF0099FF, 0xFF0078C8},
      {L"DownloadIngText", L"Downloading", true, false, false, 0xFF0099FF, 0xFF0078C8},
      {L"DownloadOkText", L"Downloaded", false, true, false, 0xFF0099FF, 0xFF0078C8},
      {L"UpdateIngText", L"Updating", true, false, false, 0xFF0099FF, 0xFF0078C8},
      {L"UpdateOkText", L"Updated", false, false, false, 0xFFFFFFFF, 0xFF666666},
      {L"UpdateFailText", L"Update failed", false, false, true, 0xFF0099FF, 0xFF0078C8},
  };
  for (int s = 0; s < 9; ++s) {
    CUpdateInfoListItemUI* row = RowOf(kRows[s]);
    // State 0 is where a row starts, so it is reached from another one.
    if (s == 0) row->SetState(1);
    row->SetState(s);
    const Case& c = cases[s];
    EXPECT_EQ(row->GetState(), s);
    auto* status = static_cast<CLabelUI*>(Child(row, L"update_status_text"));
    EXPECT_STREQ(status->GetText().GetData(), c.english) << s;
    EXPECT_TRUE(status->IsResourceText()) << s;
    EXPECT_EQ(Child(row, L"update_status_ing")->IsVisible(), c.busy) << s;
    EXPECT_EQ(Child(row, L"update_progress_value")->IsVisible(), c.busy) << s;
    // The label reads 0% in every state, also in those where it is hidden, so a busy state never
    // opens with an old figure.
    EXPECT_STREQ(Child(row, L"update_progress_value")->GetText().GetData(), L"0%") << s;
    EXPECT_EQ(Child(row, L"update_status_ok")->IsVisible(), c.done) << s;
    auto* check = static_cast<COptionUI*>(Child(row, L"check_name_select"));
    EXPECT_EQ(check->IsEnabled(), c.checkable) << s;
    EXPECT_EQ(check->GetTextColor(), c.text) << s;
    EXPECT_EQ(check->GetSelectedTextColor(), c.text) << s;
    EXPECT_EQ(check->GetDisabledTextColor(), c.disabledText) << s;
  }
  // Values for the picture: progress goes to rows 4 and 6 because only their states show the
  // label, and the tick goes to row 1, whose state enables the box.
  RowOf(L"row4")->SetProgress(42);
  RowOf(L"row6")->SetProgress(87);
  RowOf(L"row1")->SetChecked(true);
  RowOf(L"row1")->SetNewRevision(L"V1.08");
  RowOf(L"row1")->SetOldRevision(L"V1.02");
  RowOf(L"row2")->SetOldRevision(L"V2.10");
  RowOf(L"row2")->SetNewRevision(L"V2.11");
  RowOf(L"row7")->SetOldRevision(L"V3.00");
  // A hot row and a selected row, as the pointer and the list make them.
  m_host.Driver().MoveTo(Centre(L"row8"));
  // Index 3 is row3, since the rows were added in the order of kRows.
  static_cast<CListUI*>(m_host.Manager().FindControl(L"updates"))->SelectItem(3);
  ASSERT_TRUE(m_host.Driver().SavePng(controlstest::Artifact("panels-update-rows.png").c_str()));
  const RECT& hot = RowOf(L"row8")->GetPos();
  // The sample point is 4 pixels from the right edge, within the row's inset of 8, and halfway
  // down its height of 40. No child covers it, so it shows the row's own ground.
  EXPECT_EQ(Rgb(m_host.Driver().GetPixel(hot.right - 4, hot.top + 20)), Rgb(kRowHot));
  const RECT& selected = RowOf(L"row3")->GetPos();
  EXPECT_EQ(Rgb(m_host.Driver().GetPixel(selected.right - 4, selected.top + 20)), Rgb(kRowSelected));
  const RECT& plain = RowOf(L"row5")->GetPos();
  EXPECT_EQ(Rgb(m_host.Driver().GetPixel(plain.right - 4, plain.top + 20)), Rgb(kPanel));
}

TEST_F(UpdateRowTest, TheSameStateAgainChangesNothingAndUnknownStatesAreOnlyKept) {
  CUpdateInfoListItemUI* row = RowOf(L"row0");
  row->SetState(4);
  row->SetProgress(50);
  auto* status = static_cast<CLabelUI*>(Child(row, L"update_status_text"));
  auto* check = static_cast<COptionUI*>(Child(row, L"check_name_select"));
  // Marks that SetState would overwrite if it applied state 4 again. Their survival shows that the
  // second call stops early, and the progress of 50% survives with them.
  status->SetText(L"changed by hand");
  check->SetTextColor(0xFF123456);
  row->SetState(4);
  EXPECT_STREQ(status->GetText().GetData(), L"changed by hand") << "the current state again changes no text";
  EXPECT_EQ(check->GetTextColor(), 0xFF123456u) << "nor a colour";
  EXPECT_STREQ(Child(row, L"update_progress_value")->GetText().GetData(), L"50%");
  // 9 is the first number past the last state, -1 lies below the first, and 1000 is far outside.
  // GetState returns each of them, but the row goes on showing what state 4 set up.
  for (int bad : {9, -1, 1000}) {
    row->SetState(bad);
    EXPECT_EQ(row->GetState(), bad);
    EXPECT_STREQ(status->GetText().GetData(), L"changed by hand") << bad;
    EXPECT_TRUE(Child(row, L"update_status_ing")->IsVisible()) << bad;
  }
  // The kept number is 1000 by now, so 6 counts as a change: it is applied in full and the 50%
  // goes back to 0%.
  row->SetState(6);
  EXPECT_STREQ(Child(row, L"update_progress_value")->GetText().GetData(), L"0%") << "a new state starts from 0%";
}

TEST_F(UpdateRowTest, ProgressStaysWithinAPercent) {
  CUpdateInfoListItemUI* row = RowOf(L"row0");
  row->SetState(4);
  struct Case {
    int given;
    const wchar_t* shown;
  };
  // Covers both ends, the values just past or below them, and the two extremes of int: 101 shows
  // 100% and -7 shows 0%. The smallest int is written as a subtraction because 2147483648 does not
  // fit an int literal.
  const Case cases[] = {{0, L"0%"}, {50, L"50%"}, {100, L"100%"}, {101, L"100%"}, {-7, L"0%"},
                        {2147483647, L"100%"}, {-2147483647 - 1, L"0%"}};
  for (const Case& c : cases) {
    row->SetProgress(c.given);
    EXPECT_STREQ(Child(row, L"update_progress_value")->GetText().GetData(), c.shown) << c.given;
    EXPECT_GE(row->GetProgress(), 0);
    EXPECT_LE(row->GetProgress(), 100);
  }
  // State 5 comes between because setting 4 while the row is in 4 would be ignored.
  row->SetState(5);
  row->SetState(4);
  EXPECT_STREQ(Child(row, L"update_progress_value")->GetText().GetData(), L"0%") << "downloading again shows 0%";
}

TEST_F(UpdateRowTest, RevisionsAndTheCheckBox) {
  CUpdateInfoListItemUI* row = RowOf(L"row1");
  CControlUI* newRev = Child(row, L"updateRev");
  // An empty revision hides the label, and the next text that is not empty shows it again.
  row->SetNewRevision(L"");
  EXPECT_FALSE(newRev->IsVisible());
  row->SetNewRevision(L"V1.08");
  EXPECT_TRUE(newRev->IsVisible());
  // Taken before the label changes. If it shared the label's storage, it would read V9.99 below.
  CDuiString copy = row->GetNewRevision();
  row->SetNewRevision(L"V9.99");
  EXPECT_STREQ(copy.GetData(), L"V1.08") << "a copy, not the label's own text";
  row->SetOldRevision(L"V1.02");
  EXPECT_STREQ(Child(row, L"OldRev")->GetText().GetData(), L"V1.02");

  // State 1 is one of those with an enabled check box.
  row->SetState(1);
  EXPECT_FALSE(row->IsChecked());
  row->SetChecked(true);
  EXPECT_TRUE(row->IsChecked());
  // Each real change is told once, so ticking and then clearing gives a total of two. The count
  // goes by the child's name, which all full rows share, so no other row may be ticked in this
  // test.
  EXPECT_EQ(m_heard.Count(L"selectchanged", L"check_name_select"), 1);
  row->SetChecked(false);
  EXPECT_FALSE(row->IsChecked());
  EXPECT_EQ(m_heard.Count(L"selectchanged", L"check_name_select"), 2);
  // This switches the box directly and leaves the row's state alone.
  row->SetCheckEnabled(false);
  EXPECT_FALSE(Child(row, L"check_name_select")->IsEnabled());
  row->SetCheckEnabled(true);
  EXPECT_TRUE(Child(row, L"check_name_select")->IsEnabled());
}

// Every setter has to cope with children that are not there. The bare row has none, so each call
// below would reach a missing label or check box.
TEST_F(UpdateRowTest, ARowWithoutItsChildrenDoesNothing) {
  CUpdateInfoListItemUI* bare = RowOf(L"bare");
  EXPECT_STREQ(bare->GetClass(), L"UpdateInfoListItemUI");
  EXPECT_NE(bare->GetInterface(L"ListContainerElement"), nullptr);
  bare->SetState(4);
  bare->SetProgress(30);
  bare->SetNewRevision(L"V1");
  bare->SetOldRevision(L"V0");
  bare->SetChecked(true);
  bare->SetCheckEnabled(false);
  // The state is kept in the row itself and so survives. The tick and the revision live in the
  // children, so without them they read as false and as empty text, and no setter creates a child
  // to hold them.
  EXPECT_EQ(bare->GetState(), 4);
  EXPECT_FALSE(bare->IsChecked());
  EXPECT_STREQ(bare->GetNewRevision().GetData(), L"");
  EXPECT_EQ(bare->GetCount(), 0);
}

TEST_F(UpdateRowTest, PointerMakesTheRowHotAndFramesItWhileUnchosen) {
  CUpdateInfoListItemUI* row = RowOf(L"row1");
  row->SetState(1);
  CUITestDriver& d = m_host.Driver();
  // A copy, not a reference, so the sample points stay fixed while the row changes.
  const RECT rc = row->GetPos();
  // 20 pixels from the right edge the row has no child, so the pointer is over the row itself.
  d.MoveTo(POINT{rc.right - 20, rc.top + 20});
  EXPECT_TRUE(row->IsHot());
  // The frame: one pixel on the row's edge in the list's selected-row colour, the hot ground inside.
  EXPECT_EQ(Rgb(d.GetPixel(rc.right - 20, rc.top)), Rgb(kRowSelected));
  // The right side of a rectangle is exclusive, so the last column of the row is right - 1.
  EXPECT_EQ(Rgb(d.GetPixel(rc.right - 1, rc.top + 20)), Rgb(kRowSelected));
  EXPECT_EQ(Rgb(d.GetPixel(rc.right - 20, rc.top + 1)), Rgb(kRowHot));
  // Ticking the box is what makes the row chosen. The row is still hot, so the edge pixel changes
  // from the frame's colour to the hot ground.
  row->SetChecked(true);
  EXPECT_EQ(Rgb(d.GetPixel(rc.right - 20, rc.top)), Rgb(kRowHot)) << "a chosen row is not framed";
  // This point is in the outer layout's inset of 8 pixels, outside the list.
  d.MoveTo(POINT{2, 2});
  EXPECT_FALSE(row->IsHot());
  EXPECT_EQ(Rgb(d.GetPixel(rc.right - 20, rc.top + 1)), Rgb(kPanel));
}

TEST_F(UpdateRowTest, LeavingARowThatIsNotHotRepaintsNothing) {
  CUpdateInfoListItemUI* row = RowOf(L"row2");
  // Clears whatever is still waiting to be painted, so that anything painted after the event would
  // come from the event alone. An empty result means no area was repainted.
  m_host.Driver().Paint();
  TEventUI leave;
  leave.Type = UIEVENT_MOUSELEAVE;
  leave.pSender = row;
  row->Event(leave);
  EXPECT_TRUE(m_host.Driver().Paint().empty());
  row->SetEnabled(false);
  m_host.Driver().Paint();
  TEventUI enter;
  enter.Type = UIEVENT_MOUSEENTER;
  row->Event(enter);
  EXPECT_FALSE(row->IsHot()) << "a disabled row does not become hot";
}

TEST_F(UpdateRowTest, AContextMenuIsToldOnlyWhenSwitchedOn) {
  CUpdateInfoListItemUI* row = RowOf(L"row3");
  TEventUI menu;
  menu.Type = UIEVENT_CONTEXTMENU;
  // The two values are arbitrary but different, so the notification shows that both are passed on
  // and not swapped.
  menu.wParam = 7;
  menu.lParam = 9;
  // The switch is off at first, so the same event that is told further down is dropped here.
  row->Event(menu);
  EXPECT_EQ(m_heard.Count(L"menu", L"row3"), 0);
  row->SetContextMenuUsed(true);
  row->Event(menu);
  ASSERT_EQ(m_heard.Count(L"menu", L"row3"), 1);
  // back() needs at least one notification, which the assertion above makes certain.
  EXPECT_EQ(m_heard.heard.back().wParam, 7u);
  EXPECT_EQ(m_heard.heard.back().lParam, 9);
}

TEST_F(UpdateRowTest, ActivationIsTold) {
  // The double click goes through the test driver by the row's name, so the whole way from pointer
  // input to the notification is covered.
  m_host.Driver().DoubleClick(L"row2");
  EXPECT_EQ(m_heard.Count(L"itemactivate", L"row2"), 1);
}

}  // namespace
