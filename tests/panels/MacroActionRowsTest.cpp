// The editor's action rows: what each event type shows, the round trip of every type through a
// macro file, delays clamped wherever they are read, saves that skip broken rows without losing
// the rows after them, the four moves, the recording lock and the hand-made inserts.
#include "MacroTestSupport.h"

#include <filesystem>

using macrotest::MacroEditorTest;
using macrotest::ParseJson;
using macrotest::Tr;

namespace {

// Holds rows for types 10 and 9 (keys), 1 (mouse buttons), 4 and 5 (sideways and vertical moves)
// and 2 and 3, which show no name. The last row has button value 3, which no single mouse button
// uses. Delays are strings, and 65535 is the largest one kept. Guid "g" and name "n" differ from
// the library's on purpose, so a save must replace them.
const char* const kEveryType = R"({"Events":[
  {"Type":10,"Button":4,"Action":"down","Delay":"15"},
  {"Type":10,"Button":4,"Action":"up","Delay":"0"},
  {"Type":9,"Button":2,"Action":"down","Delay":"7"},
  {"Type":9,"Button":2,"Action":"up","Delay":"0"},
  {"Type":1,"Button":8,"Action":"down","Delay":"100"},
  {"Type":1,"Button":16,"Action":"up","Delay":"65535"},
  {"Type":4,"Button":15,"Action":"down","Delay":"1"},
  {"Type":4,"Button":20,"Action":"up","Delay":"2"},
  {"Type":5,"Button":3,"Action":"down","Delay":"3"},
  {"Type":5,"Button":255,"Action":"up","Delay":"4"},
  {"Type":2,"Button":0,"Action":"up","Delay":"5"},
  {"Type":3,"Button":0,"Action":"down","Delay":"6"},
  {"Type":1,"Button":3,"Action":"down","Delay":"8"}
],"Guid":"g","MacroName":"n","Version":64})";

// Starts each test with a library of one macro, "work", already selected. LoadEvents can then
// rewrite that macro's file and have the panel read it again.
class MacroRowsTest : public MacroEditorTest {
 protected:
  void SetUp() override {
    MacroEditorTest::SetUp();
    LoadLibrary({"work"});
    m_panel->NameList()->SelectItem(0);
  }
  void LoadEvents(const std::string& doc) {
    m_dir.Write(GuidOf(0) + ".mac", doc);
    // The list selection does not change when the file is rewritten, so the reload is asked for
    // directly.
    m_panel->OnMacroSelected();
  }
};

TEST_F(MacroRowsTest, EveryEventTypeShowsItsNameAndDirection) {
  LoadEvents(kEveryType);
  ASSERT_EQ(m_panel->ActionList()->GetCount(), 13);
  // For buttons and keys the second column is the direction. For moves it is the distance, and the
  // direction is part of the name: type 4 "down" with 15 is left 15, type 4 "up" with 20 is right
  // 20, type 5 "down" is up and type 5 "up" is down.
  struct Shown {
    std::wstring name;
    std::wstring action;
  } expected[] = {
      {Tr(L"keyboard_key_A"), Tr(L"macro_action_down_text")},
      {Tr(L"keyboard_key_A"), Tr(L"macro_action_up_text")},
      {Tr(L"keyboard_key_LShift"), Tr(L"macro_action_down_text")},
      {Tr(L"keyboard_key_LShift"), Tr(L"macro_action_up_text")},
      {Tr(L"mouse_key_back"), Tr(L"macro_action_down_text")},
      {Tr(L"mouse_key_forward"), Tr(L"macro_action_up_text")},
      {Tr(L"mouse_move_to_left_text"), L"15"},
      {Tr(L"mouse_move_to_right_text"), L"20"},
      {Tr(L"mouse_move_to_up_text"), L"3"},
      {Tr(L"mouse_move_to_down_text"), L"255"},
      {L"", L""},
      {L"", L""},
      {L"", Tr(L"macro_action_down_text")},
  };
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(NameText(i), expected[i].name) << "row " << i;
    EXPECT_EQ(ActionText(i), expected[i].action) << "row " << i;
    EXPECT_EQ(Row(i)->GetName().str(), L"macro_action");
    EXPECT_EQ(macro::RowDelayEdit(Row(i))->GetName().str(), L"macro_delay");
  }
  EXPECT_EQ(DelayText(5), L"65535");
  // The name comes from the library entry, not from the "n" inside the file.
  EXPECT_EQ(Find(L"macro_edit_macroname")->GetText().str(), L"work");
}

// The events must come back exactly as written, including the types without a name and the unknown
// button. Guid and name are taken from the library instead of the file.
TEST_F(MacroRowsTest, EveryEventTypeSurvivesASaveAndALoad) {
  LoadEvents(kEveryType);
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  const Json::Value saved = MacroFile(0);
  const Json::Value original = ParseJson(kEveryType);
  EXPECT_EQ(saved["Events"], original["Events"]);
  EXPECT_EQ(saved["Version"].asInt(), 64);
  EXPECT_EQ(saved["MacroName"].asString(), "work");
  EXPECT_EQ(saved["Guid"].asString(), GuidOf(0));
  m_panel->OnMacroSelected();
  ASSERT_EQ(m_panel->ActionList()->GetCount(), 13);
  // Compares the event held by each reloaded row, so a loss in reading is caught as well as one in
  // writing.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(RowEvent(i), original["Events"][i]) << "row " << i;
}

struct DelayCase {
  // Raw JSON text, quotes included, because it is pasted into the document unquoted: "\"70000\""
  // is a string member, 123 a number and [5] an array.
  const char* stored;  // the "Delay" member as the file holds it
  const wchar_t* shown;
  const char* saved;
};

class MacroRowDelay : public MacroRowsTest, public ::testing::WithParamInterface<DelayCase> {};

// Checks the same limits at three points: the edit after loading, the saved file, and the edit
// after saving. For "70000" all three give 65535.
TEST_P(MacroRowDelay, IsClampedWhenShownAndWhenSaved) {
  LoadEvents(std::string(R"({"Events":[{"Type":1,"Button":1,"Action":"down","Delay":)") + GetParam().stored + "}]}");
  ASSERT_EQ(m_panel->ActionList()->GetCount(), 1);
  EXPECT_EQ(DelayText(0), GetParam().shown);
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  // Compares JSON values and not just text, so a delay stored as the number 123 must be saved as
  // the string "123".
  EXPECT_EQ(MacroFile(0)["Events"][0]["Delay"], Json::Value(GetParam().saved));
  EXPECT_EQ(DelayText(0), platform::Utf8ToWide(GetParam().saved));
}

// Covers both limits, a number in place of a string, and leading zeros, which are dropped ("0050"
// gives 50). Text that is no number and a value of the wrong type both count as 0.
INSTANTIATE_TEST_SUITE_P(Delays, MacroRowDelay,
                         ::testing::Values(DelayCase{"\"70000\"", L"65535", "65535"}, DelayCase{"\"-1\"", L"0", "0"},
                                           DelayCase{"0", L"0", "0"}, DelayCase{"\"0050\"", L"50", "50"},
                                           DelayCase{"123", L"123", "123"}, DelayCase{"\"x\"", L"0", "0"},
                                           DelayCase{"[5]", L"0", "0"}));

TEST_F(MacroRowsTest, TypedDelaysAreSavedClampedAndAnEmptyEditCountsAsZero) {
  LoadEvents(R"({"Events":[{"Type":1,"Button":1,"Action":"down","Delay":"5"},{"Type":1,"Button":1,"Action":"up","Delay":"5"}]})");
  // Typed text bypasses the clamping done on load, so the save has to apply it: empty becomes 0
  // and 99999 becomes 65535. The edits are then corrected to the saved values.
  macro::RowDelayEdit(Row(0))->SetText(L"");
  macro::RowDelayEdit(Row(1))->SetText(L"99999");
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  EXPECT_EQ(MacroFile(0)["Events"][0]["Delay"].asString(), "0");
  EXPECT_EQ(MacroFile(0)["Events"][1]["Delay"].asString(), "65535");
  EXPECT_EQ(DelayText(0), L"0");
  EXPECT_EQ(DelayText(1), L"65535");
}

TEST_F(MacroRowsTest, ARowWithoutAnEventIsSkippedAndTheRowsAfterItAreSaved) {
  LoadEvents(R"({"Events":[{"Type":1,"Button":1,"Action":"down","Delay":"1"},{"Type":1,"Button":2,"Action":"down","Delay":"2"},
                {"Type":1,"Button":4,"Action":"down","Delay":"3"},{"Type":1,"Button":8,"Action":"down","Delay":"4"}]})");
  // A row keeps its event as JSON text in its user data. Empty text and text that does not parse
  // are the two ways a row can lack an event.
  Row(1)->SetUserData(L"");
  Row(2)->SetUserData(L"{ broken");
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  const Json::Value events = MacroFile(0)["Events"];
  // The saved rows are packed together: rows 0 and 3 become events 0 and 1. Writing by row number
  // would leave null entries at 1 and 2.
  ASSERT_EQ(events.size(), 2u);
  for (const Json::Value& e : events) EXPECT_TRUE(e.isObject());  // no null holes
  EXPECT_EQ(events[0]["Button"].asInt(), 1);
  EXPECT_EQ(events[1]["Button"].asInt(), 8);
}

TEST_F(MacroRowsTest, NoRowsSaveAFileWithoutEvents) {
  LoadEvents(R"({"Events":[{"Type":1,"Button":1,"Action":"down","Delay":"1"}]})");
  m_panel->DeleteAllActions();
  EXPECT_EQ(m_panel->ActionList()->GetCurSel(), -1);
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  const Json::Value doc = MacroFile(0);
  // With no rows the member is left out, not written as an empty array, and loading such a file
  // must give an empty list.
  EXPECT_FALSE(doc.isMember("Events"));
  EXPECT_EQ(doc["Version"].asInt(), 64);
  m_panel->OnMacroSelected();
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 0);
}

TEST_F(MacroRowsTest, AMissingOrBrokenFileShowsNoRows) {
  m_panel->OnMacroSelected();
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 0);
  LoadEvents("{ not json");
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 0);
  // Each array element gets a row even if it is a number, a string or an object with a wrongly
  // typed member, so the count is 3.
  LoadEvents(R"({"Events":[7,"x",{"Type":"1"}]})");  // rows without names, and nothing thrown
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 3);
}

// Button and Delay both hold the row's original index. After a move or a delete they tell where a
// row came from, and whether its event and its shown delay travelled together.
std::string TwentyRows() {
  std::string doc = R"({"Events":[)";
  for (int i = 0; i < 20; ++i) {
    if (i > 0) doc += ",";
    doc += R"({"Type":4,"Action":"down","Delay":")" + std::to_string(i) + R"(","Button":)" + std::to_string(i) + "}";
  }
  return doc + "]}";
}

// Reads the order from the events stored in the rows, not from the texts on screen.
std::vector<int> Buttons(MacroRowsTest& t, CMacroControlUI* panel) {
  std::vector<int> out;
  for (int i = 0; i < panel->ActionList()->GetCount(); ++i) {
    out.push_back(macro::ReadInt(macro::ParseEventText(panel->ActionList()->GetItemAt(i)->GetUserData()), "Button"));
  }
  (void)t;
  return out;
}

// Goes through the four moves, first from a middle position and then from the end where they have
// nowhere to go. A move must take the selection along; at the end, order and selection stay as
// they were.
TEST_F(MacroRowsTest, MovesTakeTheSelectedRowAndStopAtTheEnds) {
  LoadEvents(TwentyRows());
  auto* list = m_panel->ActionList();
  enum Op { kUp, kDown, kTop, kBottom };
  struct Move {
    Op op;
    int from;
    int selectedAfter;  // -1: the move does nothing
  } moves[] = {{kUp, 3, 2}, {kDown, 16, 17}, {kTop, 5, 0},    {kBottom, 4, 19},
               {kUp, 0, -1}, {kTop, 0, -1},  {kDown, 19, -1}, {kBottom, 19, -1}};
  for (const Move& m : moves) {
    // The file is loaded afresh for each move, so a case does not depend on the order left by the
    // one before. The list pointer stays valid across these loads.
    LoadEvents(TwentyRows());
    list->SelectItem(m.from);
    switch (m.op) {
      case kUp: m_panel->MoveActionUp(); break;
      case kDown: m_panel->MoveActionDown(); break;
      case kTop: m_panel->MoveActionToTop(); break;
      case kBottom: m_panel->MoveActionToBottom(); break;
    }
    // Holds the order found after the move. For {kTop, 5, 0}, entry 0 must be 5, the selection
    // must be 0 and the delay shown there must be "5".
    std::vector<int> expected = Buttons(*this, m_panel);
    if (m.selectedAfter < 0) {
      for (int i = 0; i < 20; ++i) EXPECT_EQ(expected[i], i);
      EXPECT_EQ(list->GetCurSel(), m.from);
      continue;
    }
    EXPECT_EQ(list->GetCurSel(), m.selectedAfter) << m.from;
    EXPECT_EQ(expected[m.selectedAfter], m.from);
    EXPECT_EQ(DelayText(m.selectedAfter), std::to_wstring(m.from));
    EXPECT_EQ(list->GetCount(), 20);
  }
  LoadEvents(TwentyRows());
  // Without a selection none of the four moves may change the order.
  list->SelectItem(-1);
  m_panel->MoveActionUp();
  m_panel->MoveActionDown();
  m_panel->MoveActionToTop();
  m_panel->MoveActionToBottom();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Buttons(*this, m_panel)[i], i);
}

TEST_F(MacroRowsTest, AMovedRowKeepsTheDelayTypedIntoIt) {
  LoadEvents(TwentyRows());
  m_panel->ActionList()->SelectItem(6);
  // The stored event still has delay 6, so a move that rebuilt the row from it would lose the
  // typed 777.
  macro::RowDelayEdit(Row(6))->SetText(L"777");
  m_panel->MoveActionUp();
  EXPECT_EQ(DelayText(5), L"777");
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  EXPECT_EQ(MacroFile(0)["Events"][5]["Delay"].asString(), "777");
}

TEST_F(MacroRowsTest, DeletingTheSelectedRow) {
  LoadEvents(TwentyRows());
  // Loading leaves no row selected, so this delete must do nothing.
  m_panel->DeleteSelectedAction();  // nothing selected
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 20);
  m_panel->ActionList()->SelectItem(4);
  m_panel->DeleteSelectedAction();
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 19);
  // Row 5 has moved up into the place of the deleted row 4.
  EXPECT_EQ(Buttons(*this, m_panel)[4], 5);
}

// While a recording runs, the lists refuse the mouse, the edit tabs are disabled and the start
// button gives way to the stop button. The panel's own methods must refuse changes too, since code
// can call them without the controls.
TEST_F(MacroRowsTest, RecordingLocksTheEditorUntilItStops) {
  LoadEvents(TwentyRows());
  auto* fixed = static_cast<DuiLib::CEditUI*>(Find(L"macro_fixed_time_edit"));
  fixed->SetText(L"70000");
  m_panel->StartRecording(ConstantTime);
  EXPECT_TRUE(m_panel->IsRecording());
  // The fixed time is read and clamped when the recording starts: 70000 becomes 65535, and the
  // edit is corrected to match.
  EXPECT_EQ(m_panel->GetConstantDelay(), 65535);
  EXPECT_EQ(fixed->GetText().str(), L"65535");
  EXPECT_FALSE(Find(L"macro_name_tab")->IsMouseEnabled());
  EXPECT_FALSE(m_panel->ActionList()->IsMouseEnabled());
  EXPECT_FALSE(Find(L"macro_tab_macroaction_edit")->IsEnabled());
  EXPECT_FALSE(Find(L"macro_tab_macrodelay_edit")->IsEnabled());
  EXPECT_FALSE(Find(L"macro_btn_starredio")->IsVisible());
  EXPECT_TRUE(Find(L"macro_btn_stopredio")->IsVisible());
  // The library and the rows stay as they are while the recording runs.
  m_panel->ActionList()->SelectItem(3);
  // A refused call answers with its failure value: an empty string for adding, -1 for deleting a
  // macro.
  EXPECT_TRUE(m_panel->AddMacro().IsEmpty());
  EXPECT_EQ(m_panel->DeleteSelectedMacro(), -1);
  m_panel->MoveActionUp();
  m_panel->DeleteSelectedAction();
  m_panel->DeleteAllActions();
  EXPECT_EQ(m_panel->ActionList()->GetCount(), 20);
  // Row 3 was selected, so a move or a delete that got through would show here.
  EXPECT_EQ(Buttons(*this, m_panel)[3], 3);
  m_panel->StopRecording();
  EXPECT_FALSE(m_panel->IsRecording());
  EXPECT_TRUE(Find(L"macro_name_tab")->IsMouseEnabled());
  EXPECT_TRUE(Find(L"macro_tab_macroaction_edit")->IsEnabled());
  EXPECT_TRUE(Find(L"macro_btn_starredio")->IsVisible());
  EXPECT_FALSE(Find(L"macro_btn_stopredio")->IsVisible());
  // Stopping ends the recording but keeps its mode.
  EXPECT_EQ(m_panel->GetRecordMode(), ConstantTime);
  EXPECT_FALSE(m_panel->AddMacro().IsEmpty());
}

TEST_F(MacroRowsTest, TheConstantDelayOption) {
  EXPECT_FALSE(m_panel->IsConstantDelayChecked());
  static_cast<DuiLib::COptionUI*>(Find(L"macro_check_time"))->Selected(true);
  EXPECT_TRUE(m_panel->IsConstantDelayChecked());
  m_panel->StartRecording(RecordTime);
  // 50 is the delay in use without a constant-delay recording, and the hand-made rows below carry
  // it too.
  EXPECT_EQ(m_panel->GetConstantDelay(), 50);  // only a constant-delay recording reads the edit
  m_panel->StopRecording();
}

// A new row goes behind the selected one and becomes selected itself. Starting from row 0, the
// three inserts land at 1, 2 and 3, the button-up row is pushed to 4, and the selection ends at 3.
TEST_F(MacroRowsTest, HandMadeRowsGoBehindTheSelectedRowWithTheConstantDelay) {
  m_panel->InsertLeftButtonDown();
  m_panel->InsertLeftButtonUp();
  m_panel->ActionList()->SelectItem(0);
  // A distance is kept in one byte, so 300 becomes 300 - 256 = 44, both in the event and in the
  // shown text.
  static_cast<DuiLib::CEditUI*>(Find(L"mouse_x_left_edit"))->SetText(L"300");
  m_panel->InsertMouseMoveHorizontal(true);
  m_panel->InsertBackButtonDown();
  m_panel->InsertMouseMoveVertical(false);
  ASSERT_EQ(m_panel->ActionList()->GetCount(), 5);
  EXPECT_EQ(m_panel->ActionList()->GetCurSel(), 3);
  // The expected events in list order. True for the sideways move gives "down", false for the
  // vertical one gives "up".
  const char* expected[] = {
      R"({"Action":"down","Button":1,"Delay":"50","Type":1})",  R"({"Action":"down","Button":44,"Delay":"50","Type":4})",
      R"({"Action":"down","Button":8,"Delay":"50","Type":1})",  R"({"Action":"up","Button":10,"Delay":"50","Type":5})",
      R"({"Action":"up","Button":1,"Delay":"50","Type":1})"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RowEvent(i), ParseJson(expected[i])) << "row " << i;
  EXPECT_EQ(DelayText(1), L"50");
  EXPECT_EQ(ActionText(1), L"44");  // 300 keeps its low 8 bits
}

}  // namespace

namespace {

// The editor with a macro of every event type, saved for a person to look at.
TEST_F(MacroRowsTest, PictureOfTheEditor) {
  // This document has a row of each type, so one picture shows how all of them are drawn, with row
  // 4 in the selected look.
  LoadEvents(kEveryType);
  m_panel->ActionList()->SelectItem(4);
  const std::wstring path = platform::Utf8ToWide(
      (std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts" / "macro-editor.png").string());
  ASSERT_TRUE(m_host.Driver().SavePng(path.c_str()));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(platform::WideToUtf8(path))));
}

}  // namespace
