// The key code tables and the panel's action tables: sizes, parallel rows, unique codes, groups.
#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>
#include <utility>

#include "panels/KeyActionTables.h"
#include "panels/KeyCodeTables.h"

namespace {

// The name table has one row for each action row, while the scan code table stops after row 112. A
// row number found through a scan code can therefore index all three tables, but rows 113 to 141
// cannot be reached by scan code.
TEST(KeyCodeTablesTest, SizesAndParallelRows) {
  EXPECT_EQ(VirtualKeyActionTable.size(), 142u);
  EXPECT_EQ(KeyNameTable.size(), 142u);
  EXPECT_EQ(ScanCodeTable.size(), 113u);
  for (std::size_t i = 0; i < ScanCodeTable.size(); ++i) {
    // Walks the shorter table, so both indexes stay in range. The rows have to line up because the
    // row FindScanCodeRow returns is used directly as an index into KeyNameTable.
    EXPECT_EQ(ScanCodeTable[i].virtualKey, VirtualKeyActionTable[i].keyIndex) << "row " << i;
    EXPECT_LE(ScanCodeTable[i].extended, 1) << "row " << i;
    EXPECT_NE(ScanCodeTable[i].scanCode, 0) << "row " << i;
  }
  for (std::size_t i = 0; i < VirtualKeyActionTable.size(); ++i) {
    ASSERT_NE(KeyNameTable[i], nullptr);
    EXPECT_EQ(VirtualKeyActionTable[i].spare, 0) << "row " << i;
  }
}

// Both ends of a group are included, and the five groups follow on without a gap from row 0 to row
// 141, so each row has its type checked once.
TEST(KeyCodeTablesTest, RowGroupsCarryTheirActionTypes) {
  struct Group {
    std::size_t first, last;
    std::uint8_t type;
  };
  const Group groups[] = {{0, 113, KEY_ACTION_KEYBOARD}, {114, 131, KEY_ACTION_MEDIA}, {132, 134, KEY_ACTION_SYSTEM},
                          {135, 139, KEY_ACTION_M_KEY},  {140, 141, KEY_ACTION_FN}};
  for (const Group& g : groups) {
    for (std::size_t i = g.first; i <= g.last; ++i) EXPECT_EQ(VirtualKeyActionTable[i].type, g.type) << "row " << i;
  }
  // A modifier row holds one bit in param and no code: row 0 has 0x01, row 4 has 0x10 and row 6
  // has 0x40. Several modifiers can then be combined in a single param byte.
  for (int i = 0; i < kModifierRowCount; ++i) {
    EXPECT_EQ(VirtualKeyActionTable[i].param, 1 << i) << "modifier row " << i;
    EXPECT_EQ(VirtualKeyActionTable[i].code, 0);
  }
  // The remaining keyboard rows are the reverse, with a code and no modifier bit, so a search with
  // param 0 and a code cannot land on a modifier row.
  for (std::size_t i = 8; i <= 113; ++i) {
    EXPECT_EQ(VirtualKeyActionTable[i].param, 0) << "row " << i;
    EXPECT_NE(VirtualKeyActionTable[i].code, 0) << "row " << i;
  }
}

TEST(KeyCodeTablesTest, CodesAndNamesAreUnique) {
  std::set<std::pair<int, int>> scans;
  for (const ScanCodeRow& row : ScanCodeTable) {
    // The flag is part of the key because one scan code can serve two keys: 0x1D is left Ctrl
    // without it and right Ctrl with it. insert returns false in second when the pair is already
    // there.
    EXPECT_TRUE(scans.insert({row.scanCode, row.extended}).second)
        << "scan code " << int(row.scanCode) << " ext " << int(row.extended) << " twice";
  }
  std::set<std::uint32_t> actions;
  for (std::size_t i = 0; i < VirtualKeyActionTable.size(); ++i) {
    // Packed joins type, param and code and leaves out the key index. If two rows packed to the
    // same value, a search by action could not tell which key was meant.
    EXPECT_TRUE(actions.insert(VirtualKeyActionTable[i].Packed()).second) << "row " << i << " repeats an action";
  }
  std::set<std::wstring> names;
  // Each pointer is turned into a wstring, so names are compared by their text and not by address.
  for (const wchar_t* name : KeyNameTable) EXPECT_TRUE(names.insert(name).second) << "name twice";
  // Key ids repeat only where a key has none (0xFF), for the M, FN and GM keys (0), and for the
  // slash and the non-US hash, which share 0xBF.
  std::set<int> ids;
  for (std::size_t i = 0; i < VirtualKeyActionTable.size(); ++i) {
    const int id = VirtualKeyActionTable[i].keyIndex;
    if (id == 0xFF || id == 0 || i == 113) continue;
    EXPECT_TRUE(ids.insert(id).second) << "key id " << id << " twice";
  }
  EXPECT_EQ(VirtualKeyActionTable[113].keyIndex, VirtualKeyActionTable[59].keyIndex);
}

TEST(KeyCodeTablesTest, LookUpsFindTheDocumentedRows) {
  struct ScanCase {
    unsigned scan;
    bool extended;
    int row;
    const wchar_t* name;
  };
  // Hits give a row and its name, misses give -1 and no name. Several codes appear with both flag
  // values, since the flag alone decides between, for example, Pause (row 75) and Num Lock (row
  // 86) for 0x45.
  const ScanCase cases[] = {
      {0x1D, false, 0, L"keyboard_key_LCtrl"},     {0x1D, true, 4, L"keyboard_key_RCtrl"},
      {0x36, false, 5, L"keyboard_key_RShift"},    {0x38, true, 6, L"keyboard_key_RAlt"},
      {0x1C, false, 44, L"keyboard_key_Enter"},    {0x1C, true, 91, L"keyboard_key_Num Enter"},
      {0x45, false, 75, L"keyboard_key_Pause"},    {0x45, true, 86, L"keyboard_key_Num Lock"},
      {0x35, true, 87, L"keyboard_key_Num /"},     {0x35, false, 59, L"keyboard_key_/"},
      {0x53, true, 79, L"keyboard_key_Delete"},    {0x53, false, 102, L"keyboard_key_Decimal"},
      {0x1E, false, 8, L"keyboard_key_A"},         {0x72, false, 112, L"keyboard_key_K151"},
      {0x36, true, -1, nullptr},                   {0x00, false, -1, nullptr},
      {0x1E, true, -1, nullptr},
  };
  for (const ScanCase& c : cases) {
    const int row = FindScanCodeRow(c.scan, c.extended);
    EXPECT_EQ(row, c.row) << "scan " << c.scan << " ext " << c.extended;
    if (row >= 0 && c.name != nullptr) {
      EXPECT_STREQ(KeyNameTable[row], c.name);
    }
  }
  // Rows 113 and 59 share a key id, but their codes 0x32 and 0x38 differ, so a search by action
  // still separates them.
  EXPECT_EQ(FindKeyActionRow(KEY_ACTION_KEYBOARD, 0, 0x32), 113);
  EXPECT_STREQ(KeyNameTable[113], L"keyboard_key_K42");
  EXPECT_EQ(FindKeyActionRow(KEY_ACTION_KEYBOARD, 0, 0x38), 59);
  EXPECT_STREQ(KeyNameTable[130], L"wed_stop");
  // The last argument is the first row searched, and that row itself counts: A is found in row 8
  // when the search starts at 8.
  EXPECT_EQ(FindKeyActionRow(KEY_ACTION_KEYBOARD, 0, 0x04, 8), 8);
  EXPECT_EQ(FindKeyActionRow(KEY_ACTION_KEYBOARD, 0x01, 0, 8), -1);  // modifiers lie before row 8
  EXPECT_EQ(FindKeyActionRow(KEY_ACTION_KEYBOARD, 0, 0xE0), -1);
  // Letters, digits and function keys follow their runs of virtual-key codes and usages.
  for (int i = 0; i < 26; ++i) {
    // Runs from row 8 (key id 0x41, code 0x04) to row 33 (0x5A, 0x1D).
    EXPECT_EQ(VirtualKeyActionTable[8 + i].keyIndex, 0x41 + i);
    EXPECT_EQ(VirtualKeyActionTable[8 + i].code, 0x04 + i);
  }
  for (int i = 0; i < 12; ++i) {
    // Runs from F1 in row 61 (0x70, 0x3A) to F12 in row 72 (0x7B, 0x45).
    EXPECT_EQ(VirtualKeyActionTable[61 + i].keyIndex, 0x70 + i);
    EXPECT_EQ(VirtualKeyActionTable[61 + i].code, 0x3A + i);
  }
}

TEST(KeyActionTablesTest, SizesTypesAndUniqueRows) {
  struct Table {
    const char* name;
    std::span<const KeyAction> rows;
    std::size_t size;
    std::uint8_t type;
  };
  const Table tables[] = {
      {"mouse", MouseButtonActionTable, 5, KEY_ACTION_MOUSE_BUTTON}, {"dpi", DpiActionTable, 3, KEY_ACTION_DPI},
      {"media", MediaActionTable, 18, KEY_ACTION_MEDIA},             {"system", SystemActionTable, 3, KEY_ACTION_SYSTEM},
      {"combo", ComboKeyActionTable, 11, KEY_ACTION_KEYBOARD},
  };
  for (const Table& t : tables) {
    ASSERT_EQ(t.rows.size(), t.size) << t.name;
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      // In these tables keyIndex is the row's own number, not a virtual-key code.
      EXPECT_EQ(t.rows[i].keyIndex, i) << t.name;
      EXPECT_EQ(t.rows[i].type, t.type) << t.name;
      EXPECT_TRUE(seen.insert({t.rows[i].param, t.rows[i].code}).second) << t.name << " row " << i;
      // Searching for a row's own param and code has to lead back to that row, which works for
      // every row only while the pairs are unique.
      EXPECT_EQ(FindActionRow(t.rows, t.rows[i].param, t.rows[i].code), static_cast<int>(i)) << t.name;
    }
  }
  // Every media row is also a named key of the key code tables.
  for (const KeyAction& row : MediaActionTable) {
    // Row 114 is the first media row. Asking for at least 114 also rejects the -1 of a failed
    // search.
    EXPECT_GE(FindKeyActionRow(KEY_ACTION_MEDIA, row.param, row.code, 114), 114) << int(row.param);
  }
  // 0x10 is the right Ctrl bit of row 4. The panel tells a shortcut from an ordinary key by it.
  for (const KeyAction& row : ComboKeyActionTable) EXPECT_EQ(row.param, 0x10);
}

TEST(KeyActionTest, RecordBytesAndWords) {
  // An action takes six bytes: the key index with its low byte first, then type, param, code and
  // spare. The current action comes before the default, which gives twelve bytes or three words.
  // Bytes 02 01 20 01 read as a little-endian word are 0x01200102.
  const KeyAssignRecord rec{{0x0102, 0x20, 0x01, 0x04, 0}, {0x0102, 0x20, 0, 0x05, 0}};
  const auto bytes = rec.Bytes();
  const std::array<std::uint8_t, 12> expected = {0x02, 0x01, 0x20, 0x01, 0x04, 0, 0x02, 0x01, 0x20, 0, 0x05, 0};
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(rec.Word(0), 0x01200102u);
  EXPECT_EQ(KeyAssignRecord::FromWords(rec.Word(0), rec.Word(1), rec.Word(2)), rec);
  // Key index and spare are ignored, so 1 against 9 and 7 against 0 still match. In the next check
  // a different param is enough to break the match.
  EXPECT_TRUE(KeyAction({1, 0x20, 0, 4, 7}).IsSameAssignment(KeyAction{9, 0x20, 0, 4, 0}));
  EXPECT_FALSE(KeyAction({1, 0x20, 0, 4, 0}).IsSameAssignment(KeyAction{1, 0x20, 1, 4, 0}));
  EXPECT_EQ(KeyAction::FromPacked(3, 0x200104).Packed(), 0x200104u);
}

}  // namespace
