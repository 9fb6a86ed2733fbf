// Recording into the macro editor from the hooks' events: the four positions, the three delay
// modes, the repeat filters, the key table, the row limit, mouse buttons beside keys, the stop
// button's own click, and replacing the selected row's key or button.
#include "MacroTestSupport.h"

#include "platform/HookRecords.h"
#include "platform/Tick.h"
#include "uikit/UIWindow.h"

using macrotest::MacroEditorTest;
using macrotest::ParseJson;
using macrotest::Tr;

namespace {

constexpr WPARAM kKeyDown = 0x100;
constexpr WPARAM kKeyUp = 0x101;
constexpr WPARAM kSysKeyDown = 0x104;
constexpr DWORD kScanA = 30;
constexpr DWORD kScanB = 48;

enum class Pos { End, Before, After, Replace };
using Handler = void (CMacroControlUI::*)(WPARAM, LPARAM);

Handler KeyHandler(Pos p) {
  switch (p) {
    case Pos::End: return &CMacroControlUI::OnRecordKey;
    case Pos::Before: return &CMacroControlUI::OnRecordKeyBefore;
    case Pos::After: return &CMacroControlUI::OnRecordKeyAfter;
    default: return &CMacroControlUI::OnRecordKeyReplace;
  }
}

Handler MouseHandler(Pos p) {
  switch (p) {
    case Pos::End: return &CMacroControlUI::OnRecordMouse;
    case Pos::Before: return &CMacroControlUI::OnRecordMouseBefore;
    case Pos::After: return &CMacroControlUI::OnRecordMouseAfter;
    default: return &CMacroControlUI::OnRecordMouseReplace;
  }
}

// Three mouse rows with a pause of 7 after each.
const char* const kThreeRows = R"({"Events":[
  {"Type":1,"Button":1,"Action":"down","Delay":"7"},
  {"Type":1,"Button":1,"Action":"up","Delay":"7"},
  {"Type":1,"Button":2,"Action":"down","Delay":"7"}
],"Guid":"g","MacroName":"n","Version":64})";

class MacroRecordingTest : public MacroEditorTest {
 protected:
  void SetUp() override {
    MacroEditorTest::SetUp();
    LoadLibrary({"work"});
    m_panel->NameList()->SelectItem(0);
    m_panel->OnMacroSelected();
    PrimeMouseFilters();
  }
  void TearDown() override {
    if (m_panel->IsRecording()) m_panel->StopRecording();
  }
  void LoadEvents(const std::string& doc) {
    m_dir.Write(GuidOf(0) + ".mac", doc);
    m_panel->OnMacroSelected();
  }
  // The mouse filters remember the last message for the whole program: every handler is given
  // the middle button's release first, which no test starts with, and its rows are dropped.
  void PrimeMouseFilters() {
    DuiLib::CListUI* list = m_panel->ActionList();
    list->RemoveAll();
    list->SelectItem(-1);
    MSLLHOOKSTRUCT r{};
    m_panel->OnRecordMouseBefore(520, reinterpret_cast<LPARAM>(&r));
    m_panel->OnRecordMouseAfter(520, reinterpret_cast<LPARAM>(&r));
    m_panel->OnRecordMouse(520, reinterpret_cast<LPARAM>(&r));
    m_panel->OnRecordMouseReplace(520, reinterpret_cast<LPARAM>(&r));
    list->RemoveAll();
    list->SelectItem(-1);
  }
  void Key(Pos p, DWORD scan, bool down, bool extended = false, WPARAM message = 0) {
    KBDLLHOOKSTRUCT r{};
    r.scanCode = scan;
    r.flags = extended ? LLKHF_EXTENDED : 0;
    const WPARAM m = message != 0 ? message : (down ? kKeyDown : kKeyUp);
    CMacroControlUI* panel = m_panel;
    (panel->*KeyHandler(p))(m, reinterpret_cast<LPARAM>(&r));
  }
  void Mouse(Pos p, WPARAM message, POINT pt = POINT{-5000, -5000}, WORD xButton = 0) {
    MSLLHOOKSTRUCT r{};
    r.pt = pt;
    r.mouseData = static_cast<DWORD>(xButton) << 16;
    CMacroControlUI* panel = m_panel;
    (panel->*MouseHandler(p))(message, reinterpret_cast<LPARAM>(&r));
  }
  void SetFixedDelayEdit(const wchar_t* text) {
    static_cast<DuiLib::CEditUI*>(Find(L"macro_fixed_time_edit"))->SetText(text);
  }
  int Count() { return m_panel->ActionList()->GetCount(); }
  int Sel() { return m_panel->ActionList()->GetCurSel(); }
  // Each row as "type button action delay", with the delay the edit shows checked against it.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int i = 0; i < Count(); ++i) {
      const Json::Value e = RowEvent(i);
      EXPECT_EQ(platform::WideToUtf8(DelayText(i)), e["Delay"].asString()) << "row " << i;
      out.push_back(std::to_string(e["Type"].asInt()) + " " + std::to_string(e["Button"].asInt()) + " " +
                    e["Action"].asString() + " " + e["Delay"].asString());
    }
    return out;
  }

  platform::ManualClock m_clock{1000};
};

using RowList = std::vector<std::string>;

// A press and a release of A recorded 250 ms and then 125 ms apart, into three rows with row 1
// selected, for every position and delay mode: the measured pause goes to the row above the
// new one.
struct PositionCase {
  const char* name;
  Pos pos;
  int mode;
  RowList rows;
  int selected;
};

class RecordedKeyPositions : public MacroRecordingTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(RecordedKeyPositions, PutTheRowsAndTheirDelaysWhereTheyBelong) {
  const PositionCase& c = GetParam();
  LoadEvents(kThreeRows);
  m_panel->ActionList()->SelectItem(1);
  SetFixedDelayEdit(L"30");
  m_panel->StartRecording(c.mode);
  m_clock.Advance(250);
  Key(c.pos, kScanA, true);
  m_clock.Advance(125);
  Key(c.pos, kScanA, false);
  EXPECT_EQ(Rows(), c.rows);
  EXPECT_EQ(Sel(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Recording, RecordedKeyPositions,
    ::testing::Values(
        PositionCase{"EndMeasured", Pos::End, RecordTime,
                     {"1 1 down 7", "1 1 up 7", "1 2 down 250", "10 4 down 125", "10 4 up 0"}, 4},
        PositionCase{"EndConstant", Pos::End, ConstantTime,
                     {"1 1 down 7", "1 1 up 7", "1 2 down 30", "10 4 down 30", "10 4 up 30"}, 4},
        PositionCase{"EndNone", Pos::End, IgnoreTime,
                     {"1 1 down 7", "1 1 up 7", "1 2 down 0", "10 4 down 0", "10 4 up 0"}, 4},
        PositionCase{"BeforeMeasured", Pos::Before, RecordTime,
                     {"1 1 down 250", "10 4 down 125", "10 4 up 0", "1 1 up 7", "1 2 down 7"}, 3},
        PositionCase{"BeforeConstant", Pos::Before, ConstantTime,
                     {"1 1 down 30", "10 4 down 30", "10 4 up 30", "1 1 up 7", "1 2 down 7"}, 3},
        PositionCase{"BeforeNone", Pos::Before, IgnoreTime,
                     {"1 1 down 0", "10 4 down 0", "10 4 up 0", "1 1 up 7", "1 2 down 7"}, 3},
        PositionCase{"AfterMeasured", Pos::After, RecordTime,
                     {"1 1 down 7", "1 1 up 250", "10 4 down 125", "10 4 up 0", "1 2 down 7"}, 3},
        PositionCase{"AfterConstant", Pos::After, ConstantTime,
                     {"1 1 down 7", "1 1 up 30", "10 4 down 30", "10 4 up 30", "1 2 down 7"}, 3},
        PositionCase{"AfterNone", Pos::After, IgnoreTime,
                     {"1 1 down 7", "1 1 up 0", "10 4 down 0", "10 4 up 0", "1 2 down 7"}, 3},
        PositionCase{"ReplaceKeepsActionAndDelay", Pos::Replace, RecordTime,
                     {"1 1 down 7", "10 4 up 7", "1 2 down 7"}, 1}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST_F(MacroRecordingTest, TheFirstRowOfAListHasNoPauseBeforeIt) {
  m_panel->StartRecording(ConstantTime);  // the edit holds 50
  Key(Pos::End, kScanA, true);
  EXPECT_EQ(Rows(), (RowList{"10 4 down 0"}));
  Key(Pos::End, kScanA, false);
  EXPECT_EQ(Rows(), (RowList{"10 4 down 50", "10 4 up 50"}));
  // Before the first row: the new row is the first one and the old first row stays selected.
  m_panel->ActionList()->SelectItem(0);
  Key(Pos::Before, kScanB, true);
  EXPECT_EQ(Rows(), (RowList{"10 5 down 0", "10 4 down 50", "10 4 up 50"}));
  EXPECT_EQ(Sel(), 1);
  Key(Pos::Before, kScanB, false);
  EXPECT_EQ(Rows(), (RowList{"10 5 down 50", "10 5 up 50", "10 4 down 50", "10 4 up 50"}));
  EXPECT_EQ(Sel(), 2);
}

TEST_F(MacroRecordingTest, MeasuredPausesAreCappedAndSurviveATickWrap) {
  m_panel->StartRecording(RecordTime);
  Key(Pos::End, kScanA, true);
  m_clock.Advance(70000);
  Key(Pos::End, kScanA, false);
  EXPECT_EQ(Rows(), (RowList{"10 4 down 65535", "10 4 up 0"}));
  // The 32-bit tick count wraps between two keys: the pause is still the true one.
  m_clock.Set(4294967250ull);  // 46 ms before the wrap
  m_panel->StartRecording(RecordTime);
  m_clock.Advance(250);
  Key(Pos::End, kScanB, true);
  EXPECT_EQ(RowEvent(1)["Delay"].asString(), "250");
  Key(Pos::End, kScanB, false);
}

TEST_F(MacroRecordingTest, AutoRepeatsAreDroppedAndOnlyTheLastPressIsRemembered) {
  m_panel->StartRecording(IgnoreTime);
  Key(Pos::End, kScanA, true);
  Key(Pos::End, kScanA, true);  // repeat
  Key(Pos::End, kScanB, true);
  Key(Pos::End, kScanB, false);
  Key(Pos::End, kScanA, true);  // B's release forgot A: this one counts
  Key(Pos::End, kScanA, true);  // repeat again
  Key(Pos::End, kScanA, false);
  EXPECT_EQ(Rows(), (RowList{"10 4 down 0", "10 5 down 0", "10 5 up 0", "10 4 down 0", "10 4 up 0"}));
  // Each position has its own filter: A held through the end handler is new to the after one.
  m_panel->ActionList()->SelectItem(0);
  Key(Pos::End, kScanA, true);
  Key(Pos::After, kScanA, true);
  EXPECT_EQ(Count(), 7);
  Key(Pos::End, kScanA, false);
  Key(Pos::After, kScanA, false);
}

struct KeyCase {
  DWORD scan;
  bool extended;
  int type;  // 0: not recorded
  int button;
  const wchar_t* textId;
};

class RecordedKeyTable : public MacroRecordingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RecordedKeyTable, NamesTheKeyByScanCodeAndExtendedFlag) {
  const KeyCase& c = GetParam();
  m_panel->StartRecording(IgnoreTime);
  Key(Pos::End, c.scan, true, c.extended, kSysKeyDown);
  Key(Pos::End, c.scan, false, c.extended);
  if (c.type == 0) {
    EXPECT_EQ(Count(), 0);
    return;
  }
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(RowEvent(0)["Type"].asInt(), c.type);
  EXPECT_EQ(RowEvent(0)["Button"].asInt(), c.button);
  EXPECT_EQ(RowEvent(0)["Action"].asString(), "down");
  EXPECT_EQ(RowEvent(1)["Action"].asString(), "up");
  EXPECT_EQ(NameText(0), Tr(c.textId));
  EXPECT_EQ(ActionText(0), Tr(L"macro_action_down_text"));
  EXPECT_EQ(ActionText(1), Tr(L"macro_action_up_text"));
}

INSTANTIATE_TEST_SUITE_P(Keys, RecordedKeyTable,
                         ::testing::Values(KeyCase{29, false, 9, 0x01, L"keyboard_key_LCtrl"},
                                           KeyCase{29, true, 9, 0x10, L"keyboard_key_RCtrl"},
                                           KeyCase{54, false, 9, 0x20, L"keyboard_key_RShift"},
                                           KeyCase{54, true, 0, 0, nullptr},
                                           KeyCase{56, true, 9, 0x40, L"keyboard_key_RAlt"},
                                           KeyCase{28, false, 10, 0x28, L"keyboard_key_Enter"},
                                           KeyCase{28, true, 10, 0x58, L"keyboard_key_Num Enter"},
                                           KeyCase{114, false, 10, 0x90, L"keyboard_key_K151"},
                                           KeyCase{200, false, 0, 0, nullptr}));

TEST_F(MacroRecordingTest, KeysAndMouseButtonsShareTheListInArrivalOrder) {
  m_panel->StartRecording(RecordTime);
  m_clock.Advance(125);
  Key(Pos::End, kScanA, true);
  m_clock.Advance(250);
  Mouse(Pos::End, 513);
  m_clock.Advance(375);
  Key(Pos::End, kScanA, false);
  m_clock.Advance(500);
  Mouse(Pos::End, 514);
  Mouse(Pos::End, 523, POINT{-5000, -5000}, XBUTTON2);
  Mouse(Pos::End, 524, POINT{-5000, -5000}, XBUTTON1);
  EXPECT_EQ(Rows(), (RowList{"10 4 down 250", "1 1 down 375", "10 4 up 500", "1 1 up 0", "1 16 down 0", "1 8 up 0"}));
  EXPECT_EQ(NameText(1), Tr(L"mouse_key_left"));
  EXPECT_EQ(NameText(4), Tr(L"mouse_key_forward"));
  EXPECT_EQ(NameText(5), Tr(L"mouse_key_back"));
  EXPECT_EQ(Sel(), 5);
}

TEST_F(MacroRecordingTest, MouseRepeatsUnknownXButtonsAndTheStopClickAreNotRecorded) {
  m_panel->StartRecording(IgnoreTime);
  Mouse(Pos::End, 513);
  Mouse(Pos::End, 513);  // same message again
  Mouse(Pos::End, 523, POINT{-5000, -5000}, XBUTTON2);
  Mouse(Pos::End, 523, POINT{-5000, -5000}, XBUTTON1);  // also 523: dropped
  Mouse(Pos::End, 524, POINT{-5000, -5000}, 3);          // no such X button: filter unchanged
  Mouse(Pos::End, 512);                                  // a move is never recorded
  EXPECT_EQ(Rows(), (RowList{"1 1 down 0", "1 16 down 0"}));

  // The stop button, laid out while the recording runs: its left click is not recorded.
  m_host.Driver().Paint();
  const RECT pos = Find(L"macro_btn_stopredio")->GetPos();
  ASSERT_GT(pos.right, pos.left);
  RECT window{};
  if (auto* wnd = DuiLib::CWindowWnd::FromHandle(m_host.Manager().GetPaintWindow())) window = wnd->GetWindowRect();
  const POINT inside{window.left + pos.left, window.top + pos.top};
  const POINT justOutside{window.left + pos.right, window.top + pos.top};
  Mouse(Pos::End, 514, inside);
  Mouse(Pos::End, 513, inside);
  Mouse(Pos::End, 516, inside);  // another button over it is recorded
  Mouse(Pos::End, 514, justOutside);
  EXPECT_EQ(Rows(), (RowList{"1 1 down 0", "1 16 down 0", "1 2 down 0", "1 1 up 0"}));
}

TEST_F(MacroRecordingTest, ReplacingTheSelectedRowKeepsItsActionDelayAndDistance) {
  LoadEvents(R"({"Events":[{"Type":10,"Button":4,"Action":"up","Delay":"90"},
                           {"Type":4,"Button":12,"Action":"down","Delay":"33"}]})");
  m_panel->StartRecording(RecordTime);
  m_panel->ActionList()->SelectItem(0);
  Mouse(Pos::Replace, 519);
  EXPECT_EQ(RowEvent(0), ParseJson(R"({"Type":1,"Button":4,"Action":"up","Delay":"90"})"));
  EXPECT_EQ(NameText(0), Tr(L"mouse_key_middle"));
  EXPECT_EQ(ActionText(0), Tr(L"macro_action_up_text"));
  m_panel->ActionList()->SelectItem(1);
  Key(Pos::Replace, 29, true, true);
  Key(Pos::Replace, 29, false, true);  // the release replaces it again with the same key
  EXPECT_EQ(RowEvent(1), ParseJson(R"({"Type":9,"Button":16,"Action":"down","Delay":"33"})"));
  EXPECT_EQ(NameText(1), Tr(L"keyboard_key_RCtrl"));
  EXPECT_EQ(ActionText(1), L"12") << "the distance stays";
  EXPECT_EQ(DelayText(1), L"33");
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Sel(), 1);
  // Without a selected row nothing is replaced.
  m_panel->ActionList()->SelectItem(-1);
  Key(Pos::Replace, kScanA, true);
  Key(Pos::Replace, kScanA, false);
  EXPECT_EQ(RowEvent(0)["Type"].asInt(), 1);
  EXPECT_EQ(RowEvent(1)["Type"].asInt(), 9);
}

TEST_F(MacroRecordingTest, TheBeforeAndAfterPositionsNeedASelectedRow) {
  LoadEvents(kThreeRows);
  m_panel->ActionList()->SelectItem(-1);
  m_panel->StartRecording(IgnoreTime);
  Key(Pos::Before, kScanA, true);
  Key(Pos::Before, kScanA, false);
  Key(Pos::After, kScanA, true);
  Key(Pos::After, kScanA, false);
  Mouse(Pos::Before, 516);
  Mouse(Pos::After, 516);
  EXPECT_EQ(Count(), 3);
}

TEST_F(MacroRecordingTest, AFullListTakesNoRecordedRowsButStillReplacesAndTakesHandMadeOnes) {
  std::string doc = R"({"Events":[)";
  for (int i = 0; i < CMacroControlUI::kMaxRecordedRows; ++i) {
    doc += std::string(i == 0 ? "" : ",") + R"({"Type":10,"Button":4,"Action":"down","Delay":"1"})";
  }
  doc += "]}";
  LoadEvents(doc);
  ASSERT_EQ(Count(), 4000);
  m_panel->ActionList()->SelectItem(10);
  m_panel->StartRecording(IgnoreTime);
  for (Pos p : {Pos::End, Pos::Before, Pos::After}) {
    Key(p, kScanB, true);
    Key(p, kScanB, false);
    Mouse(p, 516);
  }
  EXPECT_EQ(Count(), 4000);
  Key(Pos::Replace, kScanB, true);
  Key(Pos::Replace, kScanB, false);
  EXPECT_EQ(RowEvent(10)["Button"].asInt(), 5);
  m_panel->StopRecording();
  m_panel->InsertRightButtonDown();
  EXPECT_EQ(Count(), 4001);
}

TEST_F(MacroRecordingTest, RecordedRowsAreSavedAsTheyShow) {
  m_panel->StartRecording(RecordTime);
  m_clock.Advance(125);
  Key(Pos::End, kScanA, true);
  m_clock.Advance(250);
  Key(Pos::End, kScanA, false);
  Mouse(Pos::End, 516);
  m_panel->StopRecording();
  ASSERT_EQ(m_panel->SaveSelectedMacro(), 0);
  const Json::Value events = MacroFile(0)["Events"];
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], ParseJson(R"({"Type":10,"Button":4,"Action":"down","Delay":"250"})"));
  EXPECT_EQ(events[1], ParseJson(R"({"Type":10,"Button":4,"Action":"up","Delay":"0"})"));
  EXPECT_EQ(events[2], ParseJson(R"({"Type":1,"Button":2,"Action":"down","Delay":"0"})"));
}

}  // namespace
