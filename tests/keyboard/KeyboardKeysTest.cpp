// The keyboard page's key assignments against a simulated keyboard: the key table it sends
// (macro references renumbered, references to macros that are gone sent as the key's default,
// lists shorter than the picture), staged edits and their cancel, the changed marks, and the
// keyboard's shipped default key list.
#include <json/json.h>

#include <fstream>

#include "KeyboardPageFixture.h"
#include "device/JsonFileHelper.h"
#include "keyboard/KeyboardKeyLayout.h"

namespace kbtest {
namespace {

// Index into the page's 170-entry key list, not a place in the sent table; Sent() converts it with
// KeySlotOf. The short-list test needs it below 30, and the macro test also uses the four
// positions after it.
constexpr int kKeyOne = 22;

class KeyboardKeysTest : public KeyboardPageTest {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can index the 170 records
  // without checking the size again. The log is cleared last, because whatever opening sends would
  // otherwise count as the test's own commands.
  void SetUp() override {
    AddPanels();
    ASSERT_TRUE(Open());
    m_page->OnDeviceOpened();
    ASSERT_EQ(m_page->GetKeyAssignments().size(), 170u);
    m_keyboard->ClearLog();
  }
  // A macro library of n macros named "m0" ...
  void Library(int n) {
    Json::Value library(Json::objectValue);
    for (int m = 0; m < n; ++m) {
      Json::Value entry;
      entry["MacroName"] = "m" + std::to_string(m);
      // The first append turns the missing MacroInfo member into an array, so a library of 0
      // macros has no MacroInfo at all. A macro's index in this array is the number a macro key
      // holds in its param.
      library["MacroInfo"].append(entry);
    }
    CJsonFileHelper json;
    ASSERT_EQ(json.WriteJson(m_page->GetDeviceDataDir() + L"macro.config", library), 0);
  }
  KeyCodeTriple Sent(int position) const {
    const std::vector<std::uint8_t> table = Written(0x09);
    const std::size_t k = m_page->KeySlotOf(position);
    // Three bytes per slot: slot 2 is bytes 6 to 8 and needs a table of at least 9. A shorter
    // table, such as an empty one, gives the 0xEE triple instead of a read past the end.
    if (table.size() < 3 * k + 3) return {0xEE, 0xEE, 0xEE};
    return {table[3 * k], table[3 * k + 1], table[3 * k + 2]};
  }
  static KeyAction Action(std::uint8_t type, std::uint8_t param, std::uint8_t code) { return {0, type, param, code, 0}; }
  // Reads the profile from disk on each call, so it shows what was saved and not what the page
  // holds in memory. A file that can't be parsed gives -1, while an entry missing from a parsed
  // file reads as 0, since jsoncpp converts null to 0.
  std::int64_t StoredAssignment(int position) const {
    std::ifstream in(ProfileFile());
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    if (!Json::parseFromStream(reader, in, &root, &errors)) return -1;
    return root["Device"][0]["KeyList"][position]["Assignment"].asInt64();
  }
};

// Keyboard assignments are labelled by their modifiers' bits and their key's code: modifiers
// without a key name those modifiers only, several modifiers are all named, and the right Ctrl
// combinations of the office list keep their own names.
TEST_F(KeyboardKeysTest, KeyboardAssignmentsAreLabelledByTheirModifiersAndKey) {
  struct Case {
    const char* what;
    KeyAction action;
    const wchar_t* text;
  };
  // The modifier bits used are 0x01 left Ctrl, 0x02 left Shift, 0x04 left Alt, 0x10 right Ctrl and
  // 0x80 right Win. Names are joined from the lowest bit up with the key last, so 0x84 = 0x80 +
  // 0x04 reads left Alt, then right Win.
  const Case cases[] = {
      {"a plain key", Action(0x20, 0x00, 0x04), L"keyboard_key_A"},
      {"a modifier alone", Action(0x20, 0x01, 0x00), L"keyboard_key_LCtrl"},
      {"nothing", Action(0x20, 0x00, 0x00), L"com_key_nothing"},
      {"a modifier and a key", Action(0x20, 0x01, 0x04), L"keyboard_key_LCtrl+keyboard_key_A"},
      {"Ctrl+Shift without a key: both, not every modifier", Action(0x20, 0x03, 0x00),
       L"keyboard_key_LCtrl+keyboard_key_LShift"},
      {"left Alt and right Win without a key", Action(0x20, 0x84, 0x00), L"keyboard_key_LAlt+keyboard_key_RWin"},
      {"left Shift and right Ctrl without a key", Action(0x20, 0x12, 0x00), L"keyboard_key_LShift+keyboard_key_RCtrl"},
      {"two modifiers and a key", Action(0x20, 0x03, 0x04), L"keyboard_key_LCtrl+keyboard_key_LShift+keyboard_key_A"},
      {"right Ctrl and a key of no combination", Action(0x20, 0x10, 0x05), L"keyboard_key_RCtrl+keyboard_key_B"},
      {"right Ctrl and O: the office name", Action(0x20, 0x10, 0x12), L"custem_open"},
      {"type 0 with a key", Action(0x00, 0x00, 0x05), L"keyboard_key_B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both sides become std::wstring so that the characters are compared; two wchar_t pointers
    // would be compared by address.
    EXPECT_EQ(std::wstring(m_page->KeyLabelText(c.action).GetData()), std::wstring(c.text));
  }
}

TEST_F(KeyboardKeysTest, MacroKeysAreSentByTheirPlaceInTheMacroImage) {
  Library(5);
  std::vector<KeyAssignRecord> keys = m_page->GetKeyAssignments();
  keys[kKeyOne].current = Action(0x70, 4, 1);
  keys[kKeyOne + 1].current = Action(0x71, 2, 3);
  keys[kKeyOne + 2].current = Action(0x70, 4, 0);
  keys[kKeyOne + 3].current = Action(0x70, 7, 0);  // no such macro
  m_page->SetKeyAssignments(keys);

  // Macros are listed once each, in the order the keys first use them: 4, then 2. Library number 4
  // is therefore sent as place 0 and number 2 as place 1. The third key reuses 4 without a new
  // entry, and 7 is outside the library of five, so it gets no place.
  EXPECT_EQ(m_page->GetMacroList(), (std::vector<int>{4, 2}));
  ASSERT_EQ(m_page->UploadStoredKeyAssignments(0), 1);
  EXPECT_EQ(Written(0x09).size(), 3u * m_page->DeviceInfo().KeySlotCount());
  EXPECT_EQ(Sent(kKeyOne), (KeyCodeTriple{0x70, 0, 1}));
  EXPECT_EQ(Sent(kKeyOne + 1), (KeyCodeTriple{0x71, 1, 3}));
  EXPECT_EQ(Sent(kKeyOne + 2), (KeyCodeTriple{0x70, 0, 0}));
  EXPECT_EQ(Sent(kKeyOne + 3), KeyboardKeyLayout[kKeyOne + 3]) << "a macro that is gone: the key's default";
  EXPECT_EQ(Sent(kKeyOne + 4), KeyboardKeyLayout[kKeyOne + 4]);
  // The page's own list keeps its references.
  EXPECT_EQ(m_page->GetKeyAssignments()[kKeyOne].current.param, 4);
  EXPECT_EQ(m_page->GetKeyAssignments()[kKeyOne + 3].current.param, 7);
}

TEST_F(KeyboardKeysTest, WithoutAMacroLibraryEveryMacroKeySendsItsDefault) {
  std::vector<KeyAssignRecord> keys = m_page->GetKeyAssignments();
  // Param 0 is the first macro of any library that isn't empty, so only the absence of a library
  // can make this key fall back to its default.
  keys[kKeyOne].current = Action(0x70, 0, 0);
  m_page->SetKeyAssignments(keys);
  ASSERT_EQ(m_page->UploadStoredKeyAssignments(0), 1);
  EXPECT_EQ(Sent(kKeyOne), KeyboardKeyLayout[kKeyOne]);
}

TEST_F(KeyboardKeysTest, AClosedChannelSendsNothing) {
  m_page->CloseCommandChannels();
  EXPECT_EQ(m_page->UploadStoredKeyAssignments(0), 0);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(KeyboardKeysTest, AShortKeyListIsReadToItsEndOnly) {
  std::vector<KeyAssignRecord> keys = m_page->GetKeyAssignments();
  for (KeyAssignRecord& r : keys) r.current = Action(0x30, 0xE2, 0x00);
  // Cut only after all records were changed: positions 0 to 29 hold the new assignment, and the
  // later ones have no record at all.
  keys.resize(30);
  m_page->SetKeyAssignments(keys);
  // Every operation that walks the list stops at its end.
  m_page->RefreshKeyLabels();
  m_page->MarkChangedKeys();
  // Position 100 is on the keyboard but past the end of the list. The edit that follows has no
  // record to change, must not grow the list, and leaves nothing to revert.
  m_page->SelectKey(100);
  m_page->SetSelectedKeyAssignment({Action(0x30, 0xCD, 0), Action(0x20, 0, 0)});
  KeyAssignRecord now;
  EXPECT_FALSE(m_page->RevertSelectedKeyAssignment(now));
  EXPECT_TRUE(m_page->GetMacroList().empty());
  ASSERT_EQ(m_page->UploadStoredKeyAssignments(0), 1);
  EXPECT_EQ(m_page->GetKeyAssignments().size(), 30u);
  EXPECT_EQ(Sent(kKeyOne), (KeyCodeTriple{0x30, 0xE2, 0x00}));
  EXPECT_EQ(Sent(40), KeyboardKeyLayout[40]);
}

TEST_F(KeyboardKeysTest, AStagedEditIsStoredAndACancelTakesItBack) {
  const KeyAssignRecord original = m_page->GetKeyAssignments()[kKeyOne];
  m_page->SelectKey(kKeyOne);
  m_page->SetSelectedKeyAssignment({Action(0x30, 0xCD, 0), original.defaults});
  // A second edit of the same key must not replace the remembered starting value, or the revert
  // below would stop at 0xCD instead of the original.
  m_page->SetSelectedKeyAssignment({Action(0x30, 0xE2, 0), original.defaults});
  EXPECT_EQ(StoredAssignment(kKeyOne), Action(0x30, 0xE2, 0).Packed()) << "a staged edit is in the profile file";

  KeyAssignRecord now;
  ASSERT_TRUE(m_page->RevertSelectedKeyAssignment(now));
  EXPECT_TRUE(now.current.IsSameAssignment(original.current)) << "back to before the first edit";
  EXPECT_TRUE(m_page->GetKeyAssignments()[kKeyOne].current.IsSameAssignment(original.current));
  // The revert rewrites the profile too; otherwise the cancelled edit would come back from the
  // file.
  EXPECT_EQ(StoredAssignment(kKeyOne), original.current.Packed());

  // Sent edits are kept by a cancel.
  m_page->SetSelectedKeyAssignment({Action(0x30, 0xCD, 0), original.defaults});
  // A successful upload makes the sent value the new point of return, so the revert still succeeds
  // but yields 0xCD, not the original.
  ASSERT_EQ(m_page->UploadStoredKeyAssignments(0), 1);
  ASSERT_TRUE(m_page->RevertSelectedKeyAssignment(now));
  EXPECT_TRUE(now.current.IsSameAssignment(Action(0x30, 0xCD, 0)));
  // Without a selected key there is nothing to take back.
  m_page->SelectKey(-1);
  EXPECT_FALSE(m_page->RevertSelectedKeyAssignment(now));
}

TEST_F(KeyboardKeysTest, TheShippedDefaultKeyListIsTheKeyboardsOwnLayout) {
  const std::vector<KeyAssignRecord> keys = m_page->GetKeyAssignments();
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(kKeyboardKeyPositions));
  for (int p = 0; p < kKeyboardKeyPositions; ++p) {
    const KeyCodeTriple& k = KeyboardKeyLayout[static_cast<std::size_t>(p)];
    // The layout triple fills the middle three fields in the order type, param, code, as Action()
    // does.
    const KeyAction expected{0, k.type, k.parameter, k.code, 0};
    EXPECT_TRUE(keys[p].defaults.IsSameAssignment(expected)) << p;
    EXPECT_TRUE(keys[p].current.IsSameAssignment(expected)) << p;
  }
}

}  // namespace
}  // namespace kbtest
