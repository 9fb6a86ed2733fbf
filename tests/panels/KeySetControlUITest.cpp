// The key-assignment panel built from its skin template: actions built from the controls for
// every function, and the controls shown from the action bytes.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "panels/KeyActionTables.h"
#include "panels/KeySetControlUI.h"
#include "platform/Text.h"
#include "support/SkinFiles.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

using testsupport::ReadSkinFile;
const std::filesystem::path kSkin = testsupport::SkinFolder();

class Factory : public IDialogBuilderCallback {
 public:
  // The builder asks here for tags it has no control for. Returning null declines every tag except
  // the panel's own.
  CControlUI* CreateControl(LPCTSTR tag) override {
    if (wcscmp(tag, L"CKeySetControlUI") == 0) return CKeySetControlUI::CreateKeySetControlUI();
    return nullptr;
  }
};

constexpr KeyAction kDefault{7, KEY_ACTION_KEYBOARD, 0, 0x04, 0};  // the key's default: A

// Gives each test a freshly loaded panel with device type 2, two macros, default action A and
// stored current action B. The notification counter starts after this setup, so it counts only
// what the test itself causes.
class KeySetControlUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterWindowControls();
    // The language is loaded before the template, so its texts are available while the controls
    // are being created.
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(platform::Utf8ToWide((kSkin / "lan_en.xml").string()).c_str()));
    m_xml = ReadSkinFile("XML/CustomControlXML/KeySetControl.xml");
    ASSERT_FALSE(m_xml.empty());
    ASSERT_NE(m_host.Load(m_xml.c_str(), &m_factory, 560, 240), nullptr);
    // The control is found by its name in the template, then asked for the panel interface by the
    // string that GetClass also returns.
    m_panel = static_cast<CKeySetControlUI*>(Find(L"KeySetControlItem")->GetInterface(L"KeySetControl"));
    ASSERT_NE(m_panel, nullptr);
    // Binding comes before the calls below because those read and fill the bound controls.
    m_panel->BindKeySetControls();
    m_panel->SetDeviceType(2);
    m_panel->ShowKeySetLayout(false);
    // With two names, macro indexes 0 and 1 exist and 2 is the first one past the list. The names
    // go in before the reset, which selects item 0 of the macro combo.
    m_panel->SetMacroNames({L"Burst", L"Reload"});
    m_panel->ResetKeySetPanel();
    // The current action has to differ from the default here, because an action equal to its
    // default is shown on the default page.
    m_panel->ShowKeyAction({KeyAction{7, KEY_ACTION_KEYBOARD, 0, 0x05, 0}, kDefault});
    // Added last so that notifications from loading and filling the panel are not counted.
    m_host.Manager().AddNotifier(&m_notes);
  }
  void TearDown() override {
    // The counter is declared after the host and so is destroyed before it. Taking it off the list
    // here keeps the manager from holding a pointer to a destroyed object.
    m_host.Manager().RemoveNotifier(&m_notes);
    CResourceManager::GetInstance()->Release();
  }

  CControlUI* Find(LPCTSTR name) { return m_host.Manager().FindControl(name); }
  CComboUI* Combo(LPCTSTR name) {
    CControlUI* c = Find(name);
    if (c == nullptr) ADD_FAILURE() << "no " << platform::WideToUtf8(name);
    return static_cast<CComboUI*>(c->GetInterface(L"Combo"));
  }
  std::wstring Text(LPCTSTR name) { return Find(name)->GetText().GetData(); }
  void SetText(LPCTSTR name, const std::wstring& text) { Find(name)->SetText(text.c_str()); }
  // The two false arguments mean no focus change and no selection event, so choosing an item from
  // a test does not add to the notification count.
  void Select(LPCTSTR name, int item) { Combo(name)->SelectItem(item, false, false); }
  int Selected(LPCTSTR name) { return Combo(name)->GetCurSel(); }
  // The combo gives an item position, which is then translated into a function code. The result is
  // -1 when no item is selected.
  int ShownFunction() {
    const int item = m_panel->GetFunctionIndex();
    return item < 0 ? -1 : m_panel->GetFunctionCodeAt(item);
  }
  // The tests compare this directly with a function code, so the pages of the tab layout have to
  // stay in the order of the codes.
  int ShownPage() { return static_cast<CTabLayoutUI*>(Find(L"function_switch_tablayout"))->GetCurSel(); }
  // SelectFunctionItem takes a position, so the items are searched for the one that carries the
  // code. If none does, the selection stays as it was.
  void ChooseFunction(int code) {
    for (int i = 0; i < Combo(L"keyset_function_combo")->GetCount(); ++i) {
      if (m_panel->GetFunctionCodeAt(i) == code) m_panel->SelectFunctionItem(i);
    }
  }

  CHeadlessHost m_host;
  Factory m_factory;
  testsupport::CNotifyCounter m_notes;
  std::wstring m_xml;
  // Points to a control inside the host's tree. The fixture never deletes it, and it must not be
  // used after the host is gone.
  CKeySetControlUI* m_panel = nullptr;
};

// One type serves both for setting a control and for checking it. For a combo, "-1" means that no
// item is selected, in either direction.
struct ControlValue {
  const wchar_t* name;
  std::wstring text;  // an edit's text, or a combo's item index in decimal
};

struct ActionCase {
  const char* what;
  int function;
  std::vector<ControlValue> controls;  // set before building
  // Option 0 stands for no modifier, and the options used here map to single bits: 1 gives 0x01, 2
  // gives 0x02 and 4 gives 0x08.
  int modifier;                        // modifier option to select before building, -1 none
  // For a keyboard function this also supplies the captured key. The code comes from here and not
  // from the edit's text, so the F1 case stores 0x3A. An empty text drops that code and leaves
  // only the modifier.
  KeyAction stored;                    // the stored current action before building
  // Combo items are positions, not the bytes stored: mouse item 4 gives param 0x08 and dpi item 2
  // gives 3, while gun key item 3 gives 3. Play mode item 2 gives type 0x70 with the mode in code.
  // Item 4 gives type 0x71 with the repeat count there instead.
  KeyAction built;                     // type, param and code expected
  // Can differ from the values typed, since the bytes hold the clamped ones: a swing count of 200
  // comes back as 127.
  std::vector<ControlValue> shown;     // what the panel shows from the built bytes
  int shownModifier;
  // Needed when nothing could be built. With function 9 and no macro selected, the old mouse
  // button action stays, so function 1 is shown.
  int shownFunction = -1;  // -1: the function built
};

// The name alone decides how a value is used, so an edit whose name contains "_combo" would have
// its text parsed as an item index.
bool IsCombo(const wchar_t* name) { return std::wcsstr(name, L"_combo") != nullptr; }

// Takes each case both ways: controls to bytes through BuildKeyAction, then the same bytes back to
// controls through ShowKeyAction.
TEST_F(KeySetControlUITest, BuildsEachFunctionAndShowsTheBytesAgain) {
  const KeyAction a{7, KEY_ACTION_KEYBOARD, 0, 0x05, 0};
  // Swing and wheel put the delay in the high four bits of param and the speed in the low four: 2
  // and 7 give 0x27. Swing stores its direction as the top bit of code, so right 5 is 0x80 + 5 =
  // 0x85 and the count ends at 127. The wheel stores a signed byte instead: down 3 is -3, or 0xFD.
  // Down therefore reaches 128 (0x80) but up only 127 (0x7F), and down 0 is plain 0x00. Numbers
  // are read up to the first character that is not a digit, so "3x" is 3.
  const std::vector<ActionCase> cases = {
      {"mouse right button", 1, {{L"keyset_mousekey_combo", L"2"}}, -1, a, {7, 0x10, 0x02, 0, 0},
       {{L"keyset_mousekey_combo", L"2"}}, -1},
      {"mouse back button", 1, {{L"keyset_mousekey_combo", L"4"}}, -1, a, {7, 0x10, 0x08, 0, 0},
       {{L"keyset_mousekey_combo", L"4"}}, -1},
      {"swing right 5, delay 2, speed 7", 2,
       {{L"keyset_mouseswing_combo", L"1"}, {L"keyset_mouseswing_num_edit", L"5"},
        {L"keyset_mouseswing_delay_edit", L"2"}, {L"keyset_mouseswing_speed_edit", L"7"}},
       -1, a, {7, 0x11, 0x27, 0x85, 0},
       {{L"keyset_mouseswing_combo", L"1"}, {L"keyset_mouseswing_num_edit", L"5"},
        {L"keyset_mouseswing_delay_edit", L"2"}, {L"keyset_mouseswing_speed_edit", L"7"}}, -1},
      {"swing values beyond their fields clamp", 2,
       {{L"keyset_mouseswing_combo", L"0"}, {L"keyset_mouseswing_num_edit", L"200"},
        {L"keyset_mouseswing_delay_edit", L"20"}, {L"keyset_mouseswing_speed_edit", L"3x"}},
       -1, a, {7, 0x11, 0xF3, 0x7F, 0},
       {{L"keyset_mouseswing_combo", L"0"}, {L"keyset_mouseswing_num_edit", L"127"},
        {L"keyset_mouseswing_delay_edit", L"15"}, {L"keyset_mouseswing_speed_edit", L"3"}}, -1},
      {"swing right with count 127 keeps the direction bit", 2,
       {{L"keyset_mouseswing_combo", L"1"}, {L"keyset_mouseswing_num_edit", L"999"},
        {L"keyset_mouseswing_delay_edit", L"0"}, {L"keyset_mouseswing_speed_edit", L"0"}},
       -1, a, {7, 0x11, 0x00, 0xFF, 0}, {{L"keyset_mouseswing_combo", L"1"}, {L"keyset_mouseswing_num_edit", L"127"}}, -1},
      {"wheel down 3", 3,
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"3"},
        {L"keyset_mousewheel_delay_edit", L"1"}, {L"keyset_mousewheel_speed_edit", L"2"}},
       -1, a, {7, 0x12, 0x12, 0xFD, 0},
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"3"},
        {L"keyset_mousewheel_delay_edit", L"1"}, {L"keyset_mousewheel_speed_edit", L"2"}}, -1},
      {"wheel down 0 is no ticks, not 128", 3,
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"0"},
        {L"keyset_mousewheel_delay_edit", L"0"}, {L"keyset_mousewheel_speed_edit", L"0"}},
       -1, a, {7, 0x12, 0x00, 0x00, 0}, {{L"keyset_mousewheel_num_edit", L"0"}}, -1},
      {"wheel down 127", 3,
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"127"},
        {L"keyset_mousewheel_delay_edit", L"15"}, {L"keyset_mousewheel_speed_edit", L"15"}},
       -1, a, {7, 0x12, 0xFF, 0x81, 0},
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"127"}}, -1},
      {"wheel down 128 is the field's last value", 3,
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"400"},
        {L"keyset_mousewheel_delay_edit", L"0"}, {L"keyset_mousewheel_speed_edit", L"0"}},
       -1, a, {7, 0x12, 0x00, 0x80, 0},
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"128"}}, -1},
      {"wheel up 300 clamps to 127", 3,
       {{L"keyset_mousewheel_combo", L"0"}, {L"keyset_mousewheel_num_edit", L"300"},
        {L"keyset_mousewheel_delay_edit", L"0"}, {L"keyset_mousewheel_speed_edit", L"0"}},
       -1, a, {7, 0x12, 0x00, 0x7F, 0},
       {{L"keyset_mousewheel_combo", L"0"}, {L"keyset_mousewheel_num_edit", L"127"}}, -1},
      {"dpi cycle", 4, {{L"keyset_mousedpi_combo", L"2"}}, -1, a, {7, 0x13, 3, 0, 0}, {{L"keyset_mousedpi_combo", L"2"}}, -1},
      {"fire 50 ms, 2 shots", 5, {{L"keyset_mousefire_interval_edit", L"50"}, {L"keyset_mousefire_num_edit", L"2"}}, -1, a,
       {7, 0x14, 50, 2, 0}, {{L"keyset_mousefire_interval_edit", L"50"}, {L"keyset_mousefire_num_edit", L"2"}}, -1},
      {"fire values clamp to a byte; text without digits reads 0", 5,
       {{L"keyset_mousefire_interval_edit", L"300"}, {L"keyset_mousefire_num_edit", L"abc"}}, -1, a, {7, 0x14, 255, 0, 0},
       {{L"keyset_mousefire_interval_edit", L"255"}, {L"keyset_mousefire_num_edit", L"0"}}, -1},
      {"Ctrl and the captured key", 6, {{L"keyset_keyboard_text_edit", L"A"}}, 1, {7, 0x20, 0, 0x04, 0},
       {7, 0x20, 0x01, 0x04, 0}, {{L"keyset_keyboard_text_edit", L"A"}}, 1},
      {"Win and the captured key", 6, {{L"keyset_keyboard_text_edit", L"F1"}}, 4, {7, 0x20, 0, 0x3A, 0},
       {7, 0x20, 0x08, 0x3A, 0}, {{L"keyset_keyboard_text_edit", L"F1"}}, 4},
      {"an empty key text gives a modifier alone", 6, {{L"keyset_keyboard_text_edit", L""}}, 2, {7, 0x20, 0, 0x04, 0},
       {7, 0x20, 0x02, 0x00, 0}, {}, 2},
      {"media previous track", 7, {{L"keyset_media_combo", L"3"}}, -1, a, {7, 0x30, 0xB6, 0x00, 0},
       {{L"keyset_media_combo", L"3"}}, -1},
      {"media mail", 7, {{L"keyset_media_combo", L"17"}}, -1, a, {7, 0x30, 0x8A, 0x01, 0}, {{L"keyset_media_combo", L"17"}}, -1},
      {"system sleep", 8, {{L"keyset_system_combo", L"1"}}, -1, a, {7, 0x40, 2, 0, 0}, {{L"keyset_system_combo", L"1"}}, -1},
      {"macro 1 in play mode 2", 9, {{L"keyset_macro_combo", L"1"}, {L"keyset_macro_over_combo", L"2"}}, -1, a,
       {7, 0x70, 1, 2, 0}, {{L"keyset_macro_combo", L"1"}, {L"keyset_macro_over_combo", L"2"}}, -1},
      {"macro 0 repeated 7 times", 9,
       {{L"keyset_macro_combo", L"0"}, {L"keyset_macro_over_combo", L"4"}, {L"keyset_macro_cycle_edit", L"7"}}, -1, a,
       {7, 0x71, 0, 7, 0},
       {{L"keyset_macro_combo", L"0"}, {L"keyset_macro_over_combo", L"4"}, {L"keyset_macro_cycle_edit", L"7"}}, -1},
      {"a repeat count clamps to a byte", 9,
       {{L"keyset_macro_combo", L"1"}, {L"keyset_macro_over_combo", L"4"}, {L"keyset_macro_cycle_edit", L"999"}}, -1, a,
       {7, 0x71, 1, 255, 0}, {{L"keyset_macro_cycle_edit", L"255"}}, -1},
      {"no macro selected leaves the action", 9, {{L"keyset_macro_combo", L"-1"}}, -1, {7, 0x10, 0x01, 0, 0},
       {7, 0x10, 0x01, 0, 0}, {}, -1, 1},
      {"gun key 3", 10, {{L"keyset_gunkey_combo", L"3"}}, -1, a, {7, 0x72, 3, 0, 0}, {{L"keyset_gunkey_combo", L"3"}}, -1},
      {"shortcut copy", 11, {{L"keyset_combokey_combo", L"4"}}, -1, a, {7, 0x20, 0x10, 0x06, 0},
       {{L"keyset_combokey_combo", L"4"}}, -1},
      {"default", 0, {}, -1, {7, 0x10, 0x01, 0, 0}, kDefault, {}, -1},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // BuildKeyAction replaces the stored current action, so each case sets its own again. This has
    // to come before the controls are set, because showing an action also writes to the controls.
    m_panel->ShowKeyAction({c.stored, kDefault});
    ChooseFunction(c.function);
    for (const ControlValue& v : c.controls) {
      if (IsCombo(v.name)) {
        Select(v.name, std::stoi(v.text));
      } else {
        SetText(v.name, v.text);
      }
    }
    // A negative value leaves the option that showing the stored action selected.
    if (c.modifier >= 0) m_panel->SelectModifierOption(c.modifier);
    const KeyAssignRecord rec = m_panel->BuildKeyAction();
    EXPECT_EQ(rec.current, c.built);
    // Building changes only the current half of the record. The default passes through untouched.
    EXPECT_EQ(rec.defaults, kDefault);
    // The result is kept in the panel as well as returned, so later calls work from the new
    // action.
    EXPECT_EQ(m_panel->GetCurrentKeyAction(), c.built);

    // Show the bytes on a panel whose controls show something else first.
    m_panel->ShowKeyAction({KeyAction{7, KEY_ACTION_MEDIA, 0xE9, 0, 0}, kDefault});
    // The previous line moved the panel to a media action, so the values checked below can only
    // come from this call.
    m_panel->ShowKeyAction(rec);
    EXPECT_EQ(ShownFunction(), c.shownFunction >= 0 ? c.shownFunction : c.function);
    // The function combo and the tab page are separate controls and have to agree after each
    // action shown.
    EXPECT_EQ(ShownPage(), ShownFunction());
    EXPECT_TRUE(Find(L"keyset_layout")->IsVisible());
    for (const ControlValue& v : c.shown) {
      if (IsCombo(v.name)) {
        EXPECT_EQ(Selected(v.name), std::stoi(v.text)) << platform::WideToUtf8(v.name);
      } else {
        EXPECT_EQ(Text(v.name), v.text) << platform::WideToUtf8(v.name);
      }
    }
    if (c.shownModifier >= 0) {
      EXPECT_EQ(m_panel->GetSelectedModifierOption(), c.shownModifier);
    }
  }
  // Checked once after the loop: the counter is not reset between cases, so a notification from
  // any of them shows up here.
  EXPECT_EQ(m_notes.count, 0) << "selections made by the panel raise no notification";
}

struct DisplayCase {
  const char* what;
  KeyAction action;
  int function;  // -1: the editing area is hidden
  std::vector<ControlValue> shown;
  // -2 is used for "not checked" because -1 is a real result, meaning that no option is selected.
  int modifier;  // -2: not checked
  KeyAction current;  // the stored current action afterwards
};

// Starts from bytes instead of controls, so it can also cover actions the panel can show but not
// build, such as unknown types and indexes past a list.
TEST_F(KeySetControlUITest, ShowsActionsFromTheirBytes) {
  // Keyboard actions are sorted by param. Two bits, as in 0x03, match no single option, so option
  // 0 is shown. The right Alt bit 0x40 shows the Alt option, and the right Ctrl bit 0x10 with a
  // listed code opens the shortcut page. Wheel code 0x80 is -128, whose positive value does not
  // fit a signed byte, so the count has to be worked out in a wider type to read 128. A missing
  // macro clears both combos for type 0x70, while type 0x71 still shows item 4 and its count.
  const std::vector<DisplayCase> cases = {
      {"an action equal to the default shows the default page", {7, 0x20, 0, 0x04, 0}, 0, {}, -2, {7, 0x20, 0, 0x04, 0}},
      {"FN hides the editing area", {7, 0xA0, 0x01, 0, 0}, -1, {}, -2, {7, 0xA0, 0x01, 0, 0}},
      {"GM hides the editing area", {7, 0xA0, 0x1B, 0, 0}, -1, {}, -2, {7, 0xA0, 0x1B, 0, 0}},
      {"an M key hides the editing area", {7, 0xD0, 0xA2, 2, 0}, -1, {}, -2, {7, 0xD0, 0xA2, 2, 0}},
      {"an unknown type hides the editing area", {7, 0x55, 0, 0, 0}, -1, {}, -2, {7, 0x55, 0, 0, 0}},
      {"left Ctrl and left Shift together show no single modifier", {7, 0x20, 0x03, 0x05, 0}, 6,
       {{L"keyset_keyboard_text_edit", L"B"}}, 0, {7, 0x20, 0x03, 0x05, 0}},
      {"right Alt shows the Alt option", {7, 0x20, 0x40, 0x1D, 0}, 6, {{L"keyset_keyboard_text_edit", L"Z"}}, 3,
       {7, 0x20, 0x40, 0x1D, 0}},
      {"right Ctrl is a shortcut", {7, 0x20, 0x10, 0x19, 0}, 11, {{L"keyset_combokey_combo", L"6"}}, -2,
       {7, 0x20, 0x10, 0x19, 0}},
      {"keypad Enter by its usage", {7, 0x20, 0, 0x58, 0}, 6, {{L"keyset_keyboard_text_edit", L"Num Enter"}}, 0,
       {7, 0x20, 0, 0x58, 0}},
      {"a usage without a name keeps the stored action", {7, 0x20, 0, 0xE8, 0}, 6, {{L"keyset_keyboard_text_edit", L""}},
       -1, {7, 0x20, 0, 0xE8, 0}},
      {"a macro index past the list shows no macro", {7, 0x70, 2, 1, 0}, 9,
       {{L"keyset_macro_combo", L"-1"}, {L"keyset_macro_over_combo", L"-1"}}, -2, {7, 0x70, 2, 1, 0}},
      {"a repeat of a missing macro shows its count", {7, 0x71, 2, 9, 0}, 9,
       {{L"keyset_macro_combo", L"-1"}, {L"keyset_macro_over_combo", L"4"}, {L"keyset_macro_cycle_edit", L"9"}}, -2,
       {7, 0x71, 2, 9, 0}},
      {"a stored wheel code 0x80 reads as 128 ticks down", {7, 0x12, 0x00, 0x80, 0}, 3,
       {{L"keyset_mousewheel_combo", L"1"}, {L"keyset_mousewheel_num_edit", L"128"}}, -2, {7, 0x12, 0x00, 0x80, 0}},
      {"a combo action", {7, 0xB0, 1, 2, 0}, 11, {}, -2, {7, 0xB0, 1, 2, 0}},
      {"a play mode past the list shows none", {7, 0x70, 1, 9, 0}, 9,
       {{L"keyset_macro_combo", L"1"}, {L"keyset_macro_over_combo", L"-1"}}, -2, {7, 0x70, 1, 9, 0}},
      {"a gun key past the list shows none", {7, 0x72, 7, 0, 0}, 10, {{L"keyset_gunkey_combo", L"-1"}}, -2,
       {7, 0x72, 7, 0, 0}},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from the mouse page, so neither a hidden area nor values left by the case
    // before can satisfy the checks.
    m_panel->ShowKeyAction({KeyAction{7, KEY_ACTION_MOUSE_BUTTON, 0x01, 0, 0}, kDefault});
    m_panel->ShowKeyAction({c.action, kDefault});
    EXPECT_EQ(Find(L"keyset_layout")->IsVisible(), c.function >= 0);
    // With the editing area hidden, the function and page behind it have no meaning and are not
    // compared.
    if (c.function >= 0) {
      EXPECT_EQ(ShownFunction(), c.function);
      EXPECT_EQ(ShownPage(), c.function);
    }
    for (const ControlValue& v : c.shown) {
      if (IsCombo(v.name)) {
        EXPECT_EQ(Selected(v.name), std::stoi(v.text)) << platform::WideToUtf8(v.name);
      } else {
        EXPECT_EQ(Text(v.name), v.text) << platform::WideToUtf8(v.name);
      }
    }
    if (c.modifier != -2) {
      EXPECT_EQ(m_panel->GetSelectedModifierOption(), c.modifier);
    }
    // Showing must not alter the stored bytes, even when the controls cannot express them. A macro
    // index of 2 with only two macros is still stored as 2.
    EXPECT_EQ(m_panel->GetCurrentKeyAction(), c.current);
  }
  // The last case was a gun key, so the repeat count row is hidden. A macro action of type 0x71
  // brings it back.
  EXPECT_FALSE(Find(L"keyset_macro_cycle_layout")->IsVisible());
  m_panel->ShowKeyAction({KeyAction{7, 0x71, 1, 3, 0}, kDefault});
  EXPECT_TRUE(Find(L"keyset_macro_cycle_layout")->IsVisible());
  EXPECT_EQ(m_notes.count, 0);
}

TEST_F(KeySetControlUITest, DefaultAndCurrentAndCapturedActions) {
  const KeyAction current{7, 0x10, 0x02, 0, 0};
  m_panel->ShowKeyAction({current, kDefault});
  EXPECT_EQ(ShownFunction(), 1);
  // Showing the default changes only the controls. The stored current action survives, which is
  // what lets ShowCurrentKeyAction return to the right button afterwards.
  m_panel->ShowDefaultKeyAction();
  EXPECT_EQ(ShownFunction(), 0);
  EXPECT_EQ(m_panel->GetCurrentKeyAction(), current);
  m_panel->ShowCurrentKeyAction();
  EXPECT_EQ(ShownFunction(), 1);
  EXPECT_EQ(Selected(L"keyset_mousekey_combo"), 2);
  // Storing and showing are separate steps: a caller that wants the new action on screen has to
  // call ShowCurrentKeyAction as well.
  m_panel->SetCurrentKeyAction({0, 0x20, 0x40, 0, 0});
  EXPECT_EQ(ShownFunction(), 1) << "setting the current action shows nothing";
  EXPECT_EQ(m_panel->GetDefaultKeyAction(), kDefault);
}

TEST_F(KeySetControlUITest, ResetKeepsSwingAndWheelAndFillsTheOthers) {
  // The values are chosen to differ from what a reset writes, so a field that was reset can be
  // told from one that was kept.
  SetText(L"keyset_mouseswing_num_edit", L"9");
  SetText(L"keyset_mousewheel_num_edit", L"4");
  SetText(L"keyset_mousefire_interval_edit", L"7");
  Select(L"keyset_media_combo", 5);
  m_panel->ResetKeySetPanel();
  EXPECT_EQ(Text(L"keyset_mouseswing_num_edit"), L"9");
  EXPECT_EQ(Text(L"keyset_mousewheel_num_edit"), L"4");
  EXPECT_EQ(Text(L"keyset_mousefire_interval_edit"), L"50");
  EXPECT_EQ(Text(L"keyset_mousefire_num_edit"), L"2");
  EXPECT_EQ(Text(L"keyset_macro_cycle_edit"), L"1");
  // The swing and wheel combos are left out of this list. Every combo named here goes back to its
  // first item.
  for (const wchar_t* name : {L"keyset_mousekey_combo", L"keyset_mousedpi_combo", L"keyset_media_combo",
                              L"keyset_system_combo", L"keyset_macro_combo", L"keyset_macro_over_combo",
                              L"keyset_gunkey_combo", L"keyset_combokey_combo"}) {
    EXPECT_EQ(Selected(name), 0) << platform::WideToUtf8(name);
  }
}

TEST_F(KeySetControlUITest, KeyboardOffersNoDpiOrGunKey) {
  CComboUI* functions = Combo(L"keyset_function_combo");
  ASSERT_EQ(functions->GetCount(), 12);
  // Device type 2, set in SetUp, offers all twelve functions.
  for (int i = 0; i < functions->GetCount(); ++i) EXPECT_TRUE(functions->GetItemAt(i)->IsVisible());
  m_panel->SetDeviceType(1);
  EXPECT_EQ(m_panel->GetDeviceType(), 1);
  for (int i = 0; i < functions->GetCount(); ++i) {
    const int code = m_panel->GetFunctionCodeAt(i);
    // The items for codes 4 and 10 are hidden, not removed, so the positions of the others and the
    // codes found through them do not shift.
    EXPECT_EQ(functions->GetItemAt(i)->IsVisible(), code != 4 && code != 10) << code;
  }
  // A position past the list gives -1 and not an invalid access.
  EXPECT_EQ(m_panel->GetFunctionCodeAt(99), -1);
}

TEST_F(KeySetControlUITest, MacroNamesEditButtonsAndModifierOptions) {
  CComboUI* macros = Combo(L"keyset_macro_combo");
  ASSERT_EQ(macros->GetCount(), 2);
  m_panel->AddMacroName(L"Third");
  EXPECT_EQ(macros->GetCount(), 3);
  EXPECT_EQ(macros->GetItemAt(2)->GetText(), CDuiString(L"Third"));
  // Items added at run time do not come from the template, so the panel has to give them their
  // height itself.
  EXPECT_EQ(macros->GetItemAt(2)->GetFixedHeight(), 30);
  m_panel->RenameMacroName(0, L"Spray");
  // An empty name and a negative index are both ignored, so "Reload" keeps its name.
  m_panel->RenameMacroName(1, L"");
  m_panel->RenameMacroName(-1, L"x");
  EXPECT_EQ(macros->GetItemAt(0)->GetText(), CDuiString(L"Spray"));
  EXPECT_EQ(macros->GetItemAt(1)->GetText(), CDuiString(L"Reload"));
  m_panel->RemoveMacroName(-1);
  m_panel->RemoveMacroName(7);
  // Indexes -1 and 7 above match no item and change nothing. Removing item 1 moves "Third" from 2
  // to 1. Macro actions store this index in param, so an action that pointed past the removed item
  // no longer matches its macro.
  m_panel->RemoveMacroName(1);
  ASSERT_EQ(macros->GetCount(), 2);
  EXPECT_EQ(macros->GetItemAt(1)->GetText(), CDuiString(L"Third"));

  m_panel->EnableEditButtons(true);
  for (const wchar_t* b : {L"key_butt_keysave", L"key_butt_keycancel", L"key_butt_prosave"}) EXPECT_TRUE(Find(b)->IsEnabled());
  m_panel->EnableEditButtons(false);
  for (const wchar_t* b : {L"key_butt_keysave", L"key_butt_keycancel", L"key_butt_prosave"}) EXPECT_FALSE(Find(b)->IsEnabled());
  // The default button is not part of the group that EnableEditButtons switches, so it stays
  // usable after the other three are disabled.
  EXPECT_TRUE(Find(L"key_butt_keydefalut")->IsEnabled());

  m_panel->SelectModifierOption(3);
  EXPECT_EQ(m_panel->GetSelectedModifierOption(), 3);
  // Selecting one option replaces the one before, and -1 clears them all.
  m_panel->SelectModifierOption(1);
  EXPECT_EQ(m_panel->GetSelectedModifierOption(), 1);
  m_panel->SelectModifierOption(-1);
  EXPECT_EQ(m_panel->GetSelectedModifierOption(), -1);
  EXPECT_EQ(m_notes.count, 0);
}

TEST_F(KeySetControlUITest, KeyTextFollowsTheLanguage) {
  struct LanguageCase {
    const char* file;
    const wchar_t* id;
    const wchar_t* text;
  };
  // The same id appears with two languages to show that the text comes from the language loaded
  // last. Other ids contain a space or "<", which have to survive the language file unchanged.
  const LanguageCase cases[] = {
      {"lan_en.xml", L"keyboard_key_LCtrl", L"Left Ctrl"},   {"lan_cn.xml", L"keyboard_key_LCtrl", L"左Ctrl"},
      {"lan_en.xml", L"keyboard_key_Num Enter", L"Num Enter"}, {"lan_cn.xml", L"keyboard_key_Space", L"空格"},
      {"lan_en.xml", L"keyboard_key_xiegang", L"\\"},        {"lan_en.xml", L"keyboard_key_<", L","},
  };
  for (const LanguageCase& c : cases) {
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(platform::Utf8ToWide((kSkin / c.file).string()).c_str()));
    // The text is looked up when this is called, so it has to follow the language load.
    m_panel->SetKeyboardKeyText(c.id);
    EXPECT_EQ(Text(L"keyset_keyboard_text_edit"), c.text) << c.file;
  }
  // An empty id clears the edit. That matters when building, since an empty key text produces a
  // modifier without a key.
  m_panel->SetKeyboardKeyText(L"");
  EXPECT_EQ(Text(L"keyset_keyboard_text_edit"), L"");
}

// A picture of the panel for a person to look at (artifacts/keyset-panel-*.png in the build tree).
TEST_F(KeySetControlUITest, PaintsEachFunctionPage) {
  // The build system supplies LOMAR_BINARY_DIR, which keeps the pictures out of the source tree.
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  for (int f : {0, 2, 6, 9}) {
    ChooseFunction(f);
    // ChooseFunction goes through the combo item, while this takes the page number, which equals
    // the function code. Together they make the combo and the page in the picture agree.
    m_panel->SelectFunctionPage(f);
    m_host.Driver().Paint();
    const std::string file = (dir / ("keyset-panel-" + std::to_string(f) + ".png")).string();
    // Only the saving is checked. The pixels are not compared with anything, so a change in
    // appearance does not fail the test.
    EXPECT_TRUE(m_host.Driver().SavePng(platform::Utf8ToWide(file).c_str()));
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

// Uses a panel with no template and no host, so binding finds no controls. Each call has to cope
// with that, and reading a selection gives -1.
TEST(KeySetControlUIBareTest, APanelWithoutChildrenDoesNothing) {
  CKeySetControlUI panel;
  panel.BindKeySetControls();
  panel.SetDeviceType(1);
  panel.SetMacroNames({L"x"});
  panel.ResetKeySetPanel();
  // The record is stored even though there is nothing to show it in, which is why BuildKeyAction
  // can return it below.
  panel.ShowKeyAction({KeyAction{1, 0x10, 1, 0, 0}, KeyAction{1, 0x20, 0, 4, 0}});
  EXPECT_EQ(panel.GetFunctionIndex(), -1);
  EXPECT_EQ(panel.GetSelectedModifierOption(), -1);
  EXPECT_EQ(panel.GetMacroOverIndex(), -1);
  const KeyAssignRecord rec = panel.BuildKeyAction();
  EXPECT_EQ(rec.current, (KeyAction{1, 0x10, 1, 0, 0})) << "no function chosen keeps the current action";
  EXPECT_STREQ(panel.GetClass(), L"KeySetControl");
  EXPECT_EQ(panel.GetInterface(L"KeySetControl"), &panel);
}

}  // namespace
