// The main window's notification routing: which operation each (type, sender name) reaches,
// with the case rules, prefixes with their index and range, and the names that do nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include <string>
#include <vector>

#include "app/MainWndRouting.h"
#include "uikit/UIControl.h"

using namespace DuiLib;

namespace {

// Drives the routing object with hand-made notifications and compares what an observer heard with
// tables of expected results. A test calls Route, which builds a message, passes it to m_routing
// and returns the operation names and indexes gathered in m_reached. A second record, m_ops.calls,
// holds what the operations object itself received, so a test can check the arguments as well as
// the name. Both records live as long as the fixture, so a loop must empty them between cases:
// Route does this for m_reached, the tests do it for m_ops.calls. An index of -1 stands for an
// operation that takes none.
struct Reach {
  std::string operation;
  int index;
  bool operator==(const Reach&) const = default;
};

// GoogleTest finds this by the type's namespace and uses it in failure messages, so a mismatch
// reads as "OnKeyButtonClick/12" and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const Reach& r) { return os << r.operation << "/" << r.index; }

// Records the stages that matter to the routing itself: what SetEditIdle and friends got.
class CRecordingOps : public CMainWndOperations {
 public:
  std::vector<std::string> calls;
  // The flags are written as digits, so SetEditIdle(false, false) is stored as "SetEditIdle(0,0)".
  // The expected strings in the compound test depend on this exact form.
  void SetEditIdle(bool pending, bool recording) override {
    calls.push_back(std::string("SetEditIdle(") + (pending ? "1" : "0") + "," + (recording ? "1" : "0") + ")");
  }
  void SaveCurrentMacro() override { calls.push_back("SaveCurrentMacro"); }
  void StageKeyEdit() override { calls.push_back("StageKeyEdit"); }
  // Stores the command as a decimal number. The caption button test builds its expected string
  // with the same std::to_string, so the two match without spelling out the number.
  void SendSysCommand(WPARAM command) override { calls.push_back("SysCommand " + std::to_string(command)); }
  void OnKeyButtonClick(int key) override { calls.push_back("key " + std::to_string(key)); }
};

class RoutingTest : public ::testing::Test {
 protected:
  // m_routing is given m_ops here, so m_ops has to stay declared before it: members are
  // constructed in declaration order, whatever this list says.
  RoutingTest() : m_routing(m_ops) {
    // The observer hears the operation's name and index in the order the routing reaches them, so
    // a notification with two operations leaves two entries, in that order.
    m_routing.SetObserver([this](const char* op, int index) { m_reached.push_back({op, index}); });
    m_minBtn.SetName(L"minbtn");
    m_maxBtn.SetName(L"maxbtn");
    m_restoreBtn.SetName(L"restorebtn");
    m_skinBtn.SetName(L"skinbtn");
    m_setBtn.SetName(L"setbtn");
    // The buttons go in by address and by position: minimise, maximise, restore, skin, settings.
    // Swapping two of them would make a click on one run the other's operation.
    m_routing.SetTitleButtons({&m_minBtn, &m_maxBtn, &m_restoreBtn, &m_skinBtn, &m_setBtn});
  }
  std::vector<Reach> Route(const wchar_t* type, CControlUI* sender, bool* goesOn = nullptr) {
    // Emptied first, so the result belongs to this notification alone and a row that expects
    // nothing is not upset by the row before it.
    m_reached.clear();
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = sender;
    // The return value says whether the notification goes on to the message pump. It is handed out
    // through goesOn only when the caller asks for it.
    const bool on = m_routing.Route(msg);
    if (goesOn != nullptr) *goesOn = on;
    return m_reached;
  }
  std::vector<Reach> Route(const wchar_t* type, const wchar_t* name, bool* goesOn = nullptr) {
    // A fresh control is made for each call, so it can share a name with a title button but never
    // its address. That is why the "minbtn" row in the table reaches nothing. The control is gone
    // once this returns, so the result holds just names and numbers.
    CControlUI sender;
    sender.SetName(name);
    return Route(type, &sender, goesOn);
  }

  CRecordingOps m_ops;
  CMainWndRouting m_routing;
  std::vector<Reach> m_reached;
  CControlUI m_minBtn, m_maxBtn, m_restoreBtn, m_skinBtn, m_setBtn;
};

struct RouteCase {
  const wchar_t* type;
  const wchar_t* name;
  // The operations expected, in order; an empty list means the notification must reach none.
  std::vector<Reach> reached;
};

}  // namespace

TEST_F(RoutingTest, EachNotificationReachesItsOperations) {
  // The letter case of the names is part of the test. "CLOSEBTN" reaches the same operation as
  // "closebtn", while "Profile_fun_spread_btn" with a capital P reaches nothing, so the case rule
  // differs from name to name. The range does too: "key_256" is refused but "color_option_20"
  // passes with index 20. Where two entries are listed, as for "keyset_function_combo", their
  // order counts, because whole vectors are compared.
  const RouteCase cases[] = {
      // click: the window's own controls, then indexed names, then exact names
      {L"click", L"closebtn", {{"CloseToTray", -1}}},
      {L"click", L"CLOSEBTN", {{"CloseToTray", -1}}},
      {L"click", L"nodevice_ok_btn", {{"HideWindow", -1}}},
      {L"click", L"control_light_status", {{"ToggleLightControl", -1}}},
      {L"click", L"key_12", {{"OnKeyButtonClick", 12}}},
      {L"click", L"KEY_0", {{"OnKeyButtonClick", 0}}},
      {L"click", L"color_option_19", {{"OnPresetColourClick", 19}}},
      {L"click", L"audiocolor_option_3", {{"ApplyAudioPresetColour", 3}}},
      {L"click", L"windowdeviceset_1", {{"StartControlPanelThread", 1}}},
      {L"click", L"DPI_color_option_4", {{"PickDpiStageColour", 4}}},
      {L"click", L"default_btn", {{"RestoreDeviceDefaults", -1}}},
      {L"click", L"Device_Select_Prev", {{"SelectPrevDevice", -1}}},
      {L"click", L"device_select_next", {{"SelectNextDevice", -1}}},
      {L"click", L"profile_fun_spread_btn", {{"ToggleProfileMenu", -1}}},
      {L"click", L"Profile_fun_spread_btn", {}},
      {L"click", L"macro_inset_moveleftkey_btn", {{"InsertMacroHorizontalMove(true)", -1}}},
      {L"click", L"macro_inset_MoveLeftKey_btn", {}},
      {L"click", L"bullet_selected_next", {{"StepBullet(true)", -1}}},
      {L"click", L"key_butt_keysave", {{"StageKeyEdit", -1}}},
      {L"click", L"frame_option", {{"SelectScreenFunctionPage(0)", -1}}},
      {L"click", L"uploading_option", {{"SelectScreenFunctionPage(1)", -1}}},
      {L"click", L"gamemodebtn", {}},
      {L"click", L"cloudbtn", {}},
      {L"click", L"smarteyesbtn", {}},
      {L"click", L"minbtn", {}},  // not the window's own button: another control of that name
      // prefixes: the whole prefix and a decimal index, within the operation's range
      {L"click", L"key_", {}},
      {L"click", L"key_1a", {}},
      {L"click", L"key_-1", {}},
      {L"click", L"xkey_1", {}},
      {L"click", L"key_256", {}},
      // Swatch numbers are not bounded by the routing: the panel decides which it has.
      {L"click", L"color_option_20", {{"OnPresetColourClick", 20}}},
      {L"click", L"audiocolor_option_250", {{"ApplyAudioPresetColour", 250}}},
      {L"click", L"key_99999999999", {}},
      // selectchanged: three stages that all run
      {L"selectchanged", L"DPI_select_check_2", {{"OnDpiStageSelected", 2}}},
      {L"selectchanged", L"DPI_select_check_5", {}},
      {L"selectchanged", L"polling_rate_option_3", {{"OnPollingRateSelected", 3}}},
      {L"selectchanged", L"polling_rate_option_4", {{"OnPollingRateSelected", 4}}},  // the mouse's fifth rate
      {L"selectchanged", L"polling_rate_option_5", {}},
      {L"selectchanged", L"magic_option_0", {}},
      {L"selectchanged", L"magic_option_4", {{"OnMagicVoiceSelected", 4}}},
      {L"selectchanged", L"6533_eq_option_13", {{"OnEqPresetSelected", 13}}},
      {L"selectchanged", L"key_ComBox_check_4", {{"OnModifierOptionSelected", 4}}},
      {L"selectchanged", L"frame_option_7", {{"SelectFrame", 7}}},
      {L"selectchanged", L"wflag_option", {{"OnSystemOptionChanged", -1}}},
      {L"selectchanged", L"synchro_device_select", {}},
      {L"selectchanged", L"device_select", {{"OnDeviceOptionSelected", -1}}},
      {L"selectchanged", L"macro_Op_tab", {{"SwitchOperationTab(3)", -1}}},
      {L"selectchanged", L"screen_Op_tab", {{"SwitchOperationTab(9)", -1}}},
      {L"selectchanged", L"deng_FXR_check", {{"OnDirectionChanged(false)", -1}}},
      {L"selectchanged", L"audio_FgColor_check", {{"StoreAudioLightChecks", -1}}},
      // itemselect: its own operation, then the key edit is staged
      {L"itemselect", L"device_profile_combo", {{"ArmProfileComboTimer", -1}}},
      {L"itemselect", L"keyset_macro_over_combo", {{"OnMacroOverModeSelected", -1}, {"StageKeyEdit", -1}}},
      {L"itemselect", L"keyset_function_combo", {{"OnKeyFunctionSelected", -1}, {"StageKeyEdit", -1}}},
      {L"itemselect", L"keyset_media_combo", {{"StageKeyEdit", -1}}},
      {L"itemselect", L"Screen_tool_combo_Select", {{"SelectScreenTool", -1}}},
      // valuechanged, movevaluechanged
      {L"valuechanged", L"DPI_slider_0", {{"OnDpiSliderChanged", 0}}},
      {L"valuechanged", L"tavix_DPI_slider_0", {}},
      {L"valuechanged", L"6533_eq_hz_slider_9", {{"OnEqBandChanged", 9}}},
      {L"valuechanged", L"deng_light_slider", {{"OnBrightnessChanged", -1}}},
      {L"valuechanged", L"G_light_slider", {{"OnRecorderColourChanged", -1}}},
      {L"movevaluechanged", L"tavix_DPI_slider_1", {{"OnTavixDpiSliderMoved", 1}}},
      {L"movevaluechanged", L"DPI_slider_4", {{"OnDpiSliderMoved", 4}}},
      {L"movevaluechanged", L"deng_light_slider", {}},
      // colorchanged, killfocus, click_select_end, windowsize
      {L"colorchanged", L"deng_audioColor_Pallet", {{"ApplyAudioPaletteColour", -1}}},
      {L"killfocus", L"DPI_edit_3", {{"OnDpiEditDone", 3}}},
      {L"killfocus", L"tavix_DPI_edit_2", {{"OnTavixDpiEditDone", 2}}},
      {L"killfocus", L"deng_audioedit_B", {{"ApplyAudioRgbEdit(2)", -1}}},
      {L"killfocus", L"keyset_keyboard_text_edit", {{"SetKeyHook(false)", -1}}},
      {L"killfocus", L"keyset_macro_cycle_edit", {{"StageKeyEdit", -1}}},
      {L"click_select_end", L"mouse_device_key_light", {{"CollectMouseLightSelection", -1}}},
      {L"click_select_end", L"device_key_light", {{"CollectKeyLightSelection", -1}}},
      {L"click_select_end", L"keyboard_device_key_light", {{"CollectKeyLightSelection", -1}}},
      {L"windowsize", L"root", {{"OnRootWindowSize", -1}}},
      {L"windowsize", L"page", {}},
      {L"windowinit", L"", {{"OnWindowInit", -1}}},
      // types compare with regard to case; types without a row do nothing
      {L"Click", L"default_btn", {}},
      {L"msenter", L"default_btn", {}},
      {L"itemclick", L"device_profile_combo", {}},
      {L"textchanged", L"deng_edit_R", {}},
      {L"click_wpadd", L"default_btn", {}},
      {L"timer", L"default_btn", {}},
  };
  for (const auto& c : cases) {
    // The failure text narrows the wide strings one character at a time, which is enough because
    // the types and names in the table are plain ASCII.
    EXPECT_EQ(Route(c.type, c.name), c.reached)
        << std::string(c.type, c.type + wcslen(c.type)) << " " << std::string(c.name, c.name + wcslen(c.name));
  }
}

TEST_F(RoutingTest, OnlyTheWindowsOwnCaptionButtonsMinimiseMaximiseAndRestore) {
  struct Case {
    CControlUI* sender;
    const char* operation;
    WPARAM command;
  };
  // The senders are the fixture's own buttons, the very addresses given to SetTitleButtons. The
  // same names on other controls do not count.
  const Case cases[] = {{&m_minBtn, "SendSysCommand(SC_MINIMIZE)", SC_MINIMIZE},
                        {&m_maxBtn, "SendSysCommand(SC_MAXIMIZE)", SC_MAXIMIZE},
                        {&m_restoreBtn, "SendSysCommand(SC_RESTORE)", SC_RESTORE}};
  for (const auto& c : cases) {
    // Route empties only m_reached, so without this the second case would still find the first
    // case's command in the list.
    m_ops.calls.clear();
    // The observer's name already contains the command as text. The next check shows that the
    // matching number really arrived at the operations object.
    EXPECT_EQ(Route(L"click", c.sender), (std::vector<Reach>{{c.operation, -1}}));
    EXPECT_EQ(m_ops.calls, (std::vector<std::string>{"SysCommand " + std::to_string(c.command)}));
  }
  // CRecordingOps does not override the operations behind these two buttons, so the observer's
  // record is the only one to compare.
  EXPECT_EQ(Route(L"click", &m_skinBtn), (std::vector<Reach>{{"ShowSkinChooser", -1}}));
  EXPECT_EQ(Route(L"click", &m_setBtn), (std::vector<Reach>{{"ShowSettingsWindow(0)", -1}}));
}

TEST_F(RoutingTest, CompoundRowsRunTheirStepsInOrder) {
  struct Case {
    const wchar_t* type;
    const wchar_t* name;
    std::vector<std::string> calls;
  };
  // The lists name just the operations that CRecordingOps overrides; other steps of a row leave no
  // trace here. The comparison is exact, so an additional recorded call, such as a second
  // SaveCurrentMacro, fails the case.
  const Case cases[] = {
      {L"click", L"macro_btn_delete", {"SetEditIdle(0,0)"}},
      {L"click", L"macro_btn_stopredio", {"SetEditIdle(0,0)"}},
      {L"click", L"macro_inset_moveupkey_btn", {"SaveCurrentMacro"}},
      {L"click", L"macro_btn_save", {"SaveCurrentMacro"}},
      {L"click", L"key_7", {"key 7"}},
      {L"itemselect", L"keyset_gunkey_combo", {"StageKeyEdit"}},
      {L"killfocus", L"macro_delay", {"SaveCurrentMacro"}},
  };
  for (const auto& c : cases) {
    m_ops.calls.clear();
    Route(c.type, c.name);
    EXPECT_EQ(m_ops.calls, c.calls) << std::string(c.name, c.name + wcslen(c.name));
  }
}

TEST_F(RoutingTest, RemoveAndEditOfTheWallpaperListEndTheRoutingAndOthersGoOnToThePump) {
  struct Case {
    const wchar_t* type;
    bool goesOn;
  };
  const Case cases[] = {{L"click_wpremove", false}, {L"click_wpedit", false}, {L"click_wpadd", true},
                        {L"click", true},           {L"timer", true},         {L"setfocus", true}};
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so a Route that never wrote to it would fail.
    // For "click_wpremove", which expects false, it starts as true.
    bool goesOn = !c.goesOn;
    Route(c.type, L"x", &goesOn);
    EXPECT_EQ(goesOn, c.goesOn) << std::string(c.type, c.type + wcslen(c.type));
  }
}

// With tracing on, a notification that reaches an operation writes one line; the many that reach
// none (hover, focus, the page's own bookkeeping) write nothing. Run in a child process, where
// tracing can be switched on before its first use.
TEST_F(RoutingTest, OnlyNotificationsThatReachAnOperationAreTraced) {
  // In this style the child starts the test program afresh and runs only this test, so it does not
  // inherit a trace setting that earlier tests in the parent have already caused to be read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto traceLines = [this]() {
    setenv("LOMAR_TRACE", "1", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "routing-trace-XXXXXX").string();
    // mkstemp replaces the six X characters in place, so the pattern has to be a writable string.
    // The path below points into that same buffer, which must therefore stay unchanged until the
    // file is removed.
    const int fd = mkstemp(pattern.data());
    const char* path = pattern.c_str();
    // From here on stderr is the file, so the child can't print a failure and reports through its
    // exit code instead. 90 means the file could not be set up.
    if (fd < 0 || std::freopen(path, "w", stderr) == nullptr) std::_Exit(90);
    // freopen opened the file a second time for itself, so the descriptor from mkstemp is no
    // longer needed.
    close(fd);
    // Unknown names are tried under several types, and "key_1" is sent with "timer": the name has
    // a row for clicks, but that type has none, so it must stay silent too.
    const std::pair<const wchar_t*, const wchar_t*> unrouted[] = {
        {L"mouseenter", L"device_select_name"}, {L"mouseleave", L"device_select_name"},
        {L"setfocus", L"no_such_control"},      {L"killfocus", L"no_such_control"},
        {L"click", L"no_such_control"},         {L"itemclick", L"no_such_control"},
        {L"timer", L"key_1"},
    };
    for (const auto& [type, name] : unrouted) Route(type, name);
    // The one notification here that reaches an operation, and so the source of the single line
    // expected in the file.
    Route(L"click", L"key_3");
    // The file is read back through a separate stream, so whatever stderr still holds has to be
    // written out first.
    std::fflush(stderr);
    std::FILE* in = std::fopen(path, "r");
    if (in == nullptr) std::_Exit(91);
    int lines = 0;
    bool named = false;
    char line[512];
    while (std::fgets(line, sizeof line, in) != nullptr) {
      ++lines;
      if (std::strstr(line, "OnKeyButtonClick") != nullptr) named = true;
    }
    std::fclose(in);
    std::remove(path);
    // 0 means exactly one line, and that line names the operation. Otherwise the code tells the
    // count: 10 for no lines, 13 for three, and 11 for one line that lacks the name. _Exit leaves
    // at once, without running the rest of the test program in the child.
    std::_Exit(lines == 1 && named ? 0 : 10 + lines);
  };
  // The exit code alone carries the verdict, since the child's trace output went to its file and
  // not to the parent.
  EXPECT_EXIT(traceLines(), ::testing::ExitedWithCode(0), "");
}

TEST_F(RoutingTest, FocusAndActivationOfTheNotifyMap) {
  CControlUI edit;
  edit.SetName(L"keyset_keyboard_text_edit");
  TNotifyUI msg;
  msg.pSender = &edit;
  // The two handlers in this test are called directly and not through Route, so the record has to
  // be emptied by hand before each call.
  m_reached.clear();
  m_routing.OnSetFocusNotify(msg);
  EXPECT_EQ(m_reached, (std::vector<Reach>{{"SetKeyHook(true)", -1}}));
  CControlUI row;
  row.SetName(L"Macro_Action");
  msg.pSender = &row;
  m_reached.clear();
  m_routing.OnItemActivate(msg);
  EXPECT_EQ(m_reached, (std::vector<Reach>{{"ShowMacroActionMenu", -1}}));
  // The message still points at this control, so renaming it is enough to send a different sender
  // name.
  row.SetName(L"macro_list");
  m_reached.clear();
  m_routing.OnItemActivate(msg);
  EXPECT_TRUE(m_reached.empty());
}

TEST(RoutingMatch, IndexedNamesNeedTheWholePrefixAndOnlyDigits) {
  struct Case {
    const wchar_t* prefix;
    const wchar_t* name;
    bool matches;
    int index;
  };
  // The prefix is matched without regard to case and leading zeros are allowed: "Key_007" gives 7.
  // The largest int, 2147483647, is accepted and one more is refused, not wrapped. Limits such as
  // the one that stops "key_256" are not applied at this level.
  const Case cases[] = {
      {L"key_", L"key_12", true, 12},          {L"key_", L"Key_007", true, 7},
      {L"key_", L"key_", false, -1},           {L"key_", L"key_1 ", false, -1},
      {L"key_", L"key_+1", false, -1},         {L"key_", L"key_butt_keysave", false, -1},
      {L"DPI_slider_", L"tavix_DPI_slider_1", false, -1},
      {L"key_", L"key_2147483647", true, 2147483647},
      {L"key_", L"key_2147483648", false, -1}, {L"color_option_", L"DPI_color_option_2", false, -1},
  };
  for (const auto& c : cases) {
    // Starts at -1, which is also the value expected after a failed match, so a refused name must
    // not leave a partly read number behind: "key_2147483648" has to end with -1.
    int index = -1;
    EXPECT_EQ(mainwnd::MatchIndexed(c.prefix, CDuiString(c.name), index), c.matches)
        << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(index, c.index) << std::string(c.name, c.name + wcslen(c.name));
  }
}
