/*
 * Carries each notification of the main window to an operation by looking up the sender's name in
 * constant tables. Route picks a handler by notification type, and the handler searches its tables
 * in a fixed order; item activation and focus gain enter through their own handlers instead. Most
 * handlers ignore whether a table matched and go on to the next one, so a name listed in two
 * tables runs both rows. Clicks pass a title stage first, which can end the handler. Reached
 * reports an operation just before it runs, to the trace and to the observer if one is set.
 */
#include "app/MainWndRouting.h"

#include <climits>
#include <cwctype>

#include "platform/Trace.h"
#include "uikit/UIControl.h"

using namespace DuiLib;
using namespace mainwnd;
using Ops = CMainWndOperations;

namespace {

// One-letter names for the two case rules keep a table row on one line.
constexpr NameCase I = NameCase::Ignore;
constexpr NameCase X = NameCase::Exact;

// An operation without arguments, its name, and the lambda that runs it.
#define OP(fn) #fn, [](Ops& o, TNotifyUI&) { o.fn(); }
// An operation with fixed arguments; label names it with them.
#define OPA(label, call) label, [](Ops& o, TNotifyUI&) { o.call; }
// An indexed operation.
#define IOP(fn) #fn, [](Ops& o, int n) { o.fn(n); }

// ---- click ------------------------------------------------------------------------------------

// Stage 2 of a click: indexed names, first match.
const IndexedRoute kClickIndexed[] = {
    {L"key_", 0, 255, IOP(OnKeyButtonClick)},
    // Swatches: as many as the lighting panel has; the operations check the number against it.
    {L"color_option_", 0, INT_MAX, IOP(OnPresetColourClick)},
    {L"audiocolor_option_", 0, INT_MAX, IOP(ApplyAudioPresetColour)},
    {L"windowdeviceset_", 0, 1, IOP(StartControlPanelThread)},
    {L"DPI_color_option_", 0, 4, IOP(PickDpiStageColour)},
};

// Stage 3 of a click: exact names, first match.
const NamedRoute kClickNamed[] = {
    // profile, device list and device
    {L"default_btn", I, OP(RestoreDeviceDefaults)},
    {L"reset_repeat_btn", I, OP(ClearRepeatInput)},
    {L"device_add_btn", I, OP(ConfirmAndAddProfile)},
    {L"device_sub_btn", I, OP(ConfirmAndDeleteProfile)},
    {L"device_export_btn", I, OP(PickAndExportProfile)},
    {L"device_import_btn", I, OP(PickAndImportProfile)},
    {L"device_copy_btn", I, OP(ConfirmAndCopyProfile)},
    {L"device_reset_btn", I, OP(ResetDevice)},
    {L"device_profile_edit_save_btn", I, OP(RenameCurrentProfile)},
    {L"profile_fun_spread_btn", X, OP(ToggleProfileMenu)},
    {L"device_select_prev", I, OP(SelectPrevDevice)},
    {L"device_select_next", I, OP(SelectNextDevice)},
    // key assignment
    {L"key_butt_keysave", I, OP(StageKeyEdit)},
    {L"key_butt_keydefalut", I, OP(RestoreDefaultKeyAction)},
    {L"key_butt_keycancel", I, OP(CancelKeyEdit)},
    {L"key_butt_prosave", I, OP(SaveKeysToDevice)},
    // macros
    {L"macro_btn_starredio", I, OP(OnStartRecordClick)},
    {L"macro_btn_stopredio", I, OPA("StopMacroRecording", StopMacroRecording(); o.SetEditIdle(false, false))},
    {L"macro_btn_name_add", I, OP(ConfirmAndAddMacro)},
    {L"macro_btn_name_sub", I, OP(ConfirmAndDeleteMacro)},
    {L"macro_btn_name_edit", I, OP(RenameMacro)},
    {L"macro_btn_save", I, OP(SaveCurrentMacro)},
    {L"macro_btn_cancel", I, OP(CancelMacroEdit)},
    {L"macro_btn_export", I, OP(PickAndExportMacro)},
    {L"macro_btn_import", I, OP(PickAndImportMacro)},
    {L"macro_btn_up", I, OPA("MoveMacroActionUp", MoveMacroActionUp(); o.SetEditIdle(false, false))},
    {L"macro_btn_down", I, OPA("MoveMacroActionDown", MoveMacroActionDown(); o.SetEditIdle(false, false))},
    {L"macro_btn_uptop", I, OPA("MoveMacroActionToTop", MoveMacroActionToTop(); o.SetEditIdle(false, false))},
    {L"macro_btn_downbottom", I,
     OPA("MoveMacroActionToBottom", MoveMacroActionToBottom(); o.SetEditIdle(false, false))},
    {L"macro_btn_delete", I, OPA("DeleteMacroAction", DeleteMacroAction(); o.SetEditIdle(false, false))},
    {L"macro_btn_deleteall", I, OPA("DeleteAllMacroActions", DeleteAllMacroActions(); o.SetEditIdle(false, false))},
    {L"macro_inset_moveleftkey_btn", X,
     OPA("InsertMacroHorizontalMove(true)", InsertMacroHorizontalMove(true); o.SaveCurrentMacro())},
    {L"macro_inset_moverightkey_btn", X,
     OPA("InsertMacroHorizontalMove(false)", InsertMacroHorizontalMove(false); o.SaveCurrentMacro())},
    {L"macro_inset_moveupkey_btn", X,
     OPA("InsertMacroVerticalMove(true)", InsertMacroVerticalMove(true); o.SaveCurrentMacro())},
    {L"macro_inset_movedownkey_btn", X,
     OPA("InsertMacroVerticalMove(false)", InsertMacroVerticalMove(false); o.SaveCurrentMacro())},
    // recoil and headset
    {L"shootdate_save_btn", I, OP(UploadRecoilData)},
    {L"shootdate_reset_btn", I, OP(ResetRecoilGun)},
    {L"shootdate_import_btn", I, OP(PickAndImportShootData)},
    {L"shootdate_export_btn", I, OP(PickAndExportShootData)},
    {L"bullet_selected_prev", I, OPA("StepBullet(false)", StepBullet(false))},
    {L"bullet_selected_next", I, OPA("StepBullet(true)", StepBullet(true))},
    {L"hs_EQ_btn_save", I, OP(SaveCustomEqPreset)},
    {L"hs_EQ_btn_delete", I, OP(DeleteCustomEqPreset)},
    // lighting
    {L"custom_bright_color_btn", I, OPA("FillCustomKeys(true)", FillCustomKeys(true))},
    {L"custom_off_color_btn", I, OPA("FillCustomKeys(false)", FillCustomKeys(false))},
    {L"deng_same_mode", I, OP(CopyLightModeToAll)},
    {L"Close_bkColor_btn", I, OP(ClearAudioBackground)},
    {L"music_setting_btn", I, OP(ShowMusicWindow)},
    // keyboard screen
    {L"frame_option", I, OPA("SelectScreenFunctionPage(0)", SelectScreenFunctionPage(0))},
    {L"uploading_option", I, OPA("SelectScreenFunctionPage(1)", SelectScreenFunctionPage(1))},
    {L"uploading_frame_btn", I, OP(UploadCurrentFrame)},
    {L"uploading_all_frame_btn", I, OP(UploadAllFrames)},
    {L"add_frame_btn", I, OP(AddFrame)},
    {L"import_pictrue_btn", I, OP(PickAndImportScreenPicture)},
    {L"import_gif_btn", I, OP(PickAndImportScreenAnimation)},
    {L"reversal_frame_btn", I, OP(InvertFrame)},
    {L"reversal_all_frame_btn", I, OP(InvertAllFrames)},
    {L"delete_frame_btn", I, OP(DeleteFrame)},
    {L"delete_all_frame_btn", I, OP(DeleteAllFrames)},
    {L"clear_frame_btn", I, OP(ClearFrame)},
    {L"clear_all_frame_btn", I, OP(ClearAllFrames)},
    {L"save_frame_btn", I, OP(SaveCurrentFrame)},
    {L"save_all_frame_btn", I, OP(SaveAllFrames)},
    {L"screen_undo_btn", I, OP(UndoFrameEdit)},
    {L"save_to_bin", I, OP(DumpFramesHex)},
    {L"save_pictrue_btn", I, OP(PickAndSaveScreenPicture)},
    {L"save_gif_btn", I, OP(PickAndSaveScreenVideo)},
    {L"Pen_Color_Opation", I, OP(PickPenColour)},
    {L"Bkground_Color_Opation", I, OP(PickBackgroundColour)},
};

// ---- selectchanged ----------------------------------------------------------------------------

const IndexedRoute kSelectIndexed[] = {
    {L"DPI_enable_check_", 0, 4, IOP(OnDpiStageEnabled)},
    {L"DPI_select_check_", 0, 4, IOP(OnDpiStageSelected)},
    {L"polling_rate_option_", 0, 4, IOP(OnPollingRateSelected)},  // the mouse has five rates
    {L"repeat_delay_check_", 0, 3, IOP(OnRepeatDelaySelected)},
    {L"mouse_device_seting_option_", 0, 9, IOP(SelectMouseSettingsTab)},
    {L"shoot_gun_op_", 0, 3, IOP(OnGunSelected)},
    {L"bullet_op_", 0, 29, IOP(OnBulletSelected)},
    {L"magic_option_", 1, 4, IOP(OnMagicVoiceSelected)},
    {L"6533_eq_option_", 1, 13, IOP(OnEqPresetSelected)},
    {L"key_ComBox_check_", 0, 4, IOP(OnModifierOptionSelected)},
    {L"frame_option_", 0, 255, IOP(SelectFrame)},
};

// The first five rows share one operation and hand it the whole notification, because the
// operation has to tell the controls apart by sender. The synchro_device_select row has a null
// action: the name counts as matched, yet nothing runs and nothing is traced.
const NamedRoute kSelectSystem[] = {
    {L"pointer_precision_check", I, "OnSystemOptionChanged", [](Ops& o, TNotifyUI& m) { o.OnSystemOptionChanged(m); }},
    {L"scrolls_page_check", I, "OnSystemOptionChanged", [](Ops& o, TNotifyUI& m) { o.OnSystemOptionChanged(m); }},
    {L"winlockflag_option", I, "OnSystemOptionChanged", [](Ops& o, TNotifyUI& m) { o.OnSystemOptionChanged(m); }},
    {L"wflag_option", I, "OnSystemOptionChanged", [](Ops& o, TNotifyUI& m) { o.OnSystemOptionChanged(m); }},
    {L"6flag_option", I, "OnSystemOptionChanged", [](Ops& o, TNotifyUI& m) { o.OnSystemOptionChanged(m); }},
    {L"synchro_device_select", I, "", nullptr},
};

// The text after the first comma is pasted behind "o.", so its first call is written bare and
// later ones need their own "o.". TAB(9, OpenScreenEditor(); o.ShowScreenFramePage()) becomes
// o.SwitchOperationTab(9); o.OpenScreenEditor(); o.ShowScreenFramePage(), under the operation name
// "SwitchOperationTab(9)".
#define TAB(n, then) OPA("SwitchOperationTab(" #n ")", SwitchOperationTab(n); o.then)
// Tabs 1 to 8 close the screen editor after the switch and tab 9 opens it, so the editor window
// goes away when the user leaves the screen tab. A new tab row needs the closing call too, or the
// editor would stay open over that page.
const NamedRoute kSelectNamed[] = {
    {L"device_select", I, OP(OnDeviceOptionSelected)},
    {L"deng_Op_tab", I, TAB(1, CloseScreenEditor())},
    {L"key_Op_tab", I, TAB(2, CloseScreenEditor())},
    {L"macro_Op_tab", I, TAB(3, CloseScreenEditor())},
    {L"system_Op_tab", I, TAB(4, CloseScreenEditor())},
    {L"cursor_Op_tab", I, TAB(5, CloseScreenEditor())},
    {L"6533_voice_Op_tab", I, TAB(6, CloseScreenEditor())},
    {L"magic_Op_tab", I, TAB(7, CloseScreenEditor())},
    {L"Virtual7.1_Op_tab", I, TAB(8, CloseScreenEditor())},
    {L"screen_Op_tab", I, TAB(9, OpenScreenEditor(); o.ShowScreenFramePage())},
    {L"deng_FXL_check", I, OPA("OnDirectionChanged(true)", OnDirectionChanged(true))},
    {L"deng_FXR_check", I, OPA("OnDirectionChanged(false)", OnDirectionChanged(false))},
    {L"deng_7color_check", I, OP(OnMultiColourChanged)},
    {L"bullet_x_check", I, OP(OnBulletXDirectionChanged)},
    {L"bullet_y_check", I, OP(OnBulletYDirectionChanged)},
    {L"magic_enable_option", I, OP(OnMagicVoiceToggled)},
    {L"6533_MicIn_option", I, OP(OnMicMuteToggled)},
    {L"6533_MicMoniter_option", I, OP(OnMonitorMuteToggled)},
    {L"deng_7audiocolor_check", I, OP(RefreshAudioLight)},
    {L"audio_BkColor_check", I, OP(StoreAudioLightChecks)},
    {L"audio_FgColor_check", I, OP(StoreAudioLightChecks)},
};
#undef TAB

// ---- itemselect -------------------------------------------------------------------------------

const NamedRoute kItemSelect[] = {
    {L"device_profile_combo", I, OP(ArmProfileComboTimer)},
    {L"light_combo_modeSelect", I, OP(OnLightModeSelected)},
    {L"light_combo_custommodeSelect", I, OP(OnCustomGroupSelected)},
    {L"keyset_function_combo", I, OP(OnKeyFunctionSelected)},
    {L"keyset_macro_over_combo", I, OP(OnMacroOverModeSelected)},
    {L"macro_name_list", I, OP(OnMacroListSelected)},
    {L"custom_eq_name_combo", I, OP(OnCustomEqSelected)},
    {L"light_combo_ZZCCmodeSelect", I, OP(OnZZCCModeSelected)},
    {L"light_combo_audiomodeSelect", I, OP(RefreshAudioLight)},
    {L"Screen_tool_combo_Select", I, OP(SelectScreenTool)},
    {L"Pixel_size_combo_Select", I, OP(SelectPixelSize)},
    {L"screen_mode_combo_Select", I, OP(OnScreenSlotSelected)},
};

// The key-assignment combos whose choice stages the key edit.
const NamedRoute kItemSelectStage[] = {
    {L"keyset_function_combo", I, OP(StageKeyEdit)},   {L"keyset_mousekey_combo", I, OP(StageKeyEdit)},
    {L"keyset_mouseswing_combo", I, OP(StageKeyEdit)}, {L"keyset_mousewheel_combo", I, OP(StageKeyEdit)},
    {L"keyset_mousedpi_combo", I, OP(StageKeyEdit)},   {L"keyset_media_combo", I, OP(StageKeyEdit)},
    {L"keyset_system_combo", I, OP(StageKeyEdit)},     {L"keyset_macro_combo", I, OP(StageKeyEdit)},
    {L"keyset_macro_over_combo", I, OP(StageKeyEdit)}, {L"keyset_gunkey_combo", I, OP(StageKeyEdit)},
    {L"keyset_combokey_combo", I, OP(StageKeyEdit)},
};

// ---- valuechanged, movevaluechanged, colorchanged ---------------------------------------------

const IndexedRoute kValueIndexed[] = {
    {L"DPI_slider_", 0, 4, IOP(OnDpiSliderChanged)},
    {L"6533_eq_hz_slider_", 0, 9, IOP(OnEqBandChanged)},
};

// Passes the notification on, for operations that serve several sliders and need the sender to
// know which one changed.
#define SYS(fn) #fn, [](Ops& o, TNotifyUI& m) { o.fn(m); }
// Sliders without an index. The DPI and equaliser sliders are numbered and sit in kValueIndexed,
// which OnValueChanged searches first.
const NamedRoute kValueNamed[] = {
    {L"pointer_speed_slider", I, SYS(OnSystemSliderChanged)},
    {L"scroll_speed_slider", I, SYS(OnSystemSliderChanged)},
    {L"double_click_slider", I, SYS(OnSystemSliderChanged)},
    {L"repeat_rate_slider", I, SYS(OnSystemSliderChanged)},
    {L"deng_light_slider", I, OP(OnBrightnessChanged)},
    {L"deng_speed_slider", I, OP(OnSpeedChanged)},
    {L"6533_MicIn_slider", I, OP(OnMicVolumeChanged)},
    {L"6533_MicMoniter_slider", I, OP(OnMonitorVolumeChanged)},
    {L"R_light_slider", I, SYS(OnRecorderColourChanged)},
    {L"G_light_slider", I, SYS(OnRecorderColourChanged)},
    {L"B_light_slider", I, SYS(OnRecorderColourChanged)},
};
#undef SYS

// A prefix is compared from the first character of the name, so "tavix_DPI_slider_2" does not
// match "DPI_slider_" and the order of these two rows is free. The same holds for the two DPI edit
// prefixes below.
const IndexedRoute kMoveIndexed[] = {
    {L"tavix_DPI_slider_", 0, 4, IOP(OnTavixDpiSliderMoved)},
    {L"DPI_slider_", 0, 4, IOP(OnDpiSliderMoved)},
};

// Each palette has its own operation, so a colour picked for the audio light does not pass through
// the handler of the ordinary light.
const NamedRoute kColorNamed[] = {
    {L"deng_Color_Pallet", I, OP(OnPaletteColourChanged)},
    {L"deng_audioColor_Pallet", I, OP(ApplyAudioPaletteColour)},
};

// ---- killfocus --------------------------------------------------------------------------------

const IndexedRoute kKillFocusIndexed[] = {
    {L"tavix_DPI_edit_", 0, 4, IOP(OnTavixDpiEditDone)},
    {L"DPI_edit_", 0, 4, IOP(OnDpiEditDone)},
};

// These edits take effect when they lose the focus, not on each typed character; textchanged has
// no handler. The keyset_keyboard_text_edit row undoes what kSetFocus did for the same control, so
// the two rows must stay a pair. The audio edits pass 0, 1 and 2 for R, G and B.
const NamedRoute kKillFocusNamed[] = {
    {L"deng_edit_R", I, OP(OnRedEdited)},
    {L"frame_interval_time_edit", I, OP(OnFrameIntervalEdited)},
    {L"deng_edit_G", I, OP(OnGreenEdited)},
    {L"deng_edit_B", I, OP(OnBlueEdited)},
    {L"deng_audioedit_R", I, OPA("ApplyAudioRgbEdit(0)", ApplyAudioRgbEdit(0))},
    {L"deng_audioedit_G", I, OPA("ApplyAudioRgbEdit(1)", ApplyAudioRgbEdit(1))},
    {L"deng_audioedit_B", I, OPA("ApplyAudioRgbEdit(2)", ApplyAudioRgbEdit(2))},
    {L"keyset_keyboard_text_edit", I, OPA("SetKeyHook(false)", SetKeyHook(false))},
    {L"bullet_x_eidt", I, OP(SaveBulletEdit)},
    {L"bullet_y_eidt", I, OP(SaveBulletEdit)},
    {L"bullet_delay_eidt", I, OP(SaveBulletEdit)},
    {L"macro_delay", I, OP(SaveCurrentMacro)},
};

// Numeric edits of the key assignment. They stage the key edit just as the combos in
// kItemSelectStage do, so number and choice end in the same operation. No name here is also in
// kKillFocusNamed.
const NamedRoute kKillFocusStage[] = {
    {L"keyset_mouseswing_num_edit", I, OP(StageKeyEdit)},   {L"keyset_mouseswing_delay_edit", I, OP(StageKeyEdit)},
    {L"keyset_mouseswing_speed_edit", I, OP(StageKeyEdit)}, {L"keyset_mousewheel_num_edit", I, OP(StageKeyEdit)},
    {L"keyset_mousewheel_delay_edit", I, OP(StageKeyEdit)}, {L"keyset_mousewheel_speed_edit", I, OP(StageKeyEdit)},
    {L"keyset_mousefire_interval_edit", I, OP(StageKeyEdit)}, {L"keyset_mousefire_num_edit", I, OP(StageKeyEdit)},
    {L"keyset_macro_cycle_edit", I, OP(StageKeyEdit)},
};

// ---- the rest ---------------------------------------------------------------------------------

const NamedRoute kSelectEnd[] = {
    {L"device_key_light", I, "CollectKeyLightSelection",
     [](Ops& o, TNotifyUI& m) { o.CollectKeyLightSelection(m.pSender); }},
    // The keyboard page skin names its picture "device_key_light"; a skin that uses the page's
    // own name for it reaches the same handler.
    {L"keyboard_device_key_light", I, "CollectKeyLightSelection",
     [](Ops& o, TNotifyUI& m) { o.CollectKeyLightSelection(m.pSender); }},
    {L"mouse_device_key_light", I, "CollectMouseLightSelection",
     [](Ops& o, TNotifyUI& m) { o.CollectMouseLightSelection(m.pSender); }},
};

// Switches the key hook on while the keyboard text edit has the focus. The matching
// SetKeyHook(false) is in kKillFocusNamed; without it the hook would stay on after the user leaves
// the edit.
const NamedRoute kSetFocus[] = {
    {L"keyset_keyboard_text_edit", I, OPA("SetKeyHook(true)", SetKeyHook(true))},
};

// The menu operation gets the notification itself, since the sender's name alone does not say
// which entry was activated.
const NamedRoute kItemActivate[] = {
    {L"macro_action", I, "ShowMacroActionMenu", [](Ops& o, TNotifyUI& m) { o.ShowMacroActionMenu(m); }},
};

#undef OP
#undef OPA
#undef IOP

// The type table; types compare with regard to case. A row without handler has no effect.
using TypeHandler = void (CMainWndRouting::*)(TNotifyUI&);
// Ties a type to a member function of the router. The table lies outside the class and takes the
// handlers' addresses, which is why those handlers have to be public.
struct TypeRoute {
  const wchar_t* type;
  TypeHandler handler;
};

// A type that is not listed ends like a row with a null handler: nothing runs and Route still
// returns true. The types windowinit, click_wpremove and click_wpedit are dealt with before this
// table is read, so a row for one of them would not be reached.
const TypeRoute kTypes[] = {
    {L"windowsize", &CMainWndRouting::OnWindowSize},
    {L"colorchanged", &CMainWndRouting::OnColorChanged},
    {L"click", &CMainWndRouting::OnControlClick},
    {L"msleave", nullptr},
    {L"msenter", nullptr},
    {L"selectchanged", &CMainWndRouting::OnSelectChanged},
    {L"valuechanged", &CMainWndRouting::OnValueChanged},
    {L"movevaluechanged", &CMainWndRouting::OnMoveValueChanged},
    {L"itemselect", &CMainWndRouting::OnItemSelect},
    {L"itemclick", nullptr},
    {L"textchanged", nullptr},
    {L"click_wpadd", nullptr},
    {L"click_wpselect", nullptr},
    {L"killfocus", &CMainWndRouting::OnKillFocusNotify},
    {L"click_select_end", &CMainWndRouting::OnSelectEnd},
};

// A notification without a sender gets an empty name. No row has an empty name or prefix, so such
// a notification runs no row, and actions that pass pSender on get a real control.
CDuiString SenderName(const TNotifyUI& msg) {
  return msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
}

}  // namespace

namespace mainwnd {

// With an Ignore row "DEFAULT_BTN" matches "default_btn"; with an Exact row
// "Profile_Fun_Spread_Btn" does not match "profile_fun_spread_btn".
bool MatchName(const NamedRoute& row, const CDuiString& name) {
  return row.nameCase == NameCase::Exact ? name.Compare(row.name) == 0 : name.CompareNoCase(row.name) == 0;
}

// Leaves index untouched on failure, so the caller may read it just after true. Leading zeros are
// accepted: "key_007" gives 7. The range of the row is not checked here but in RunFirst.
bool MatchIndexed(const wchar_t* prefix, const CDuiString& name, int& index) {
  const std::wstring text = name.str();
  const std::wstring head(prefix);
  // At least one character must follow the prefix. This also makes sure the substr below yields a
  // full-length head.
  if (text.size() <= head.size()) return false;
  // Cuts the name to the prefix length and compares without case, so "KEY_12" is taken for "key_"
  // as well.
  if (CDuiString(text.substr(0, head.size()).c_str()).CompareNoCase(prefix) != 0) return false;
  // Wider than int so that a step can go past INT_MAX and still be seen. Before each step value is
  // at most 2147483647, so times ten plus nine fits easily.
  long long value = 0;
  for (std::size_t i = head.size(); i < text.size(); ++i) {
    const wchar_t c = text[i];
    // Takes the plain digits 0 to 9 and refuses signs, spaces and letters. This is what keeps
    // "key_butt_keysave" away from the "key_" row: it fails at the "b".
    if (c < L'0' || c > L'9') return false;
    value = value * 10 + (c - L'0');
    // Tested after each digit, so a very long number is refused early instead of overflowing. For
    // "2147483648" the value is 214748364 after nine digits, and the tenth lifts it above INT_MAX.
    if (value > INT_MAX) return false;
  }
  index = static_cast<int>(value);
  return true;
}

}  // namespace mainwnd

// Called before the action, so trace and observer know the operation even if it opens a box or
// does not return normally. An index below zero stands for "no index"; MatchIndexed cannot produce
// one.
void CMainWndRouting::Reached(const char* operation, int index) const {
  // One line per operation a notification reaches; the many notifications that reach none
  // (hover, focus, timers) are not traced.
  if (index >= 0) {
    Trace(L"routing: %s %d\n", operation, index);
  } else {
    Trace(L"routing: %s\n", operation);
  }
  // Calling an empty std::function throws, so the observer is optional only because of this test.
  if (m_observer) m_observer(operation, index);
}

// The search ends at the first match, so a second row of the same name in one table would have no
// effect.
bool CMainWndRouting::RunFirst(std::span<const NamedRoute> table, TNotifyUI& msg) {
  const CDuiString name = SenderName(msg);
  for (const NamedRoute& row : table) {
    if (!MatchName(row, name)) continue;
    // A null action still counts as a match and stops the search, but it is not reported, since no
    // operation is reached.
    if (row.action != nullptr) {
      Reached(row.operation, -1);
      row.action(m_ops, msg);
    }
    return true;
  }
  return false;
}

// Unlike the named form, this one calls the action without a null test, so each indexed row needs
// an action.
bool CMainWndRouting::RunFirst(std::span<const IndexedRoute> table, TNotifyUI& msg) {
  const CDuiString name = SenderName(msg);
  for (const IndexedRoute& row : table) {
    int index = -1;
    if (!MatchIndexed(row.prefix, name, index)) continue;
    // A number outside the row's range ends the search too, and the result is true although
    // nothing ran. "DPI_color_option_5" matches its row, fails 0..4, is traced and reaches no
    // operation. Operations can therefore rely on the bounds in their row; where last is INT_MAX
    // they have to check the number themselves.
    if (index < row.first || index > row.last) {
      Trace(L"control %ls: index out of range %d..%d\n", name.GetData(), row.first, row.last);
      return true;
    }
    Reached(row.operation, index);
    row.action(m_ops, index);
    return true;
  }
  return false;
}

// Goes on after a match, so two rows with one name would both run, in table order. The name is
// read once, before the first action, and a change made by an action does not alter the search.
void CMainWndRouting::RunAll(std::span<const NamedRoute> table, TNotifyUI& msg) {
  const CDuiString name = SenderName(msg);
  for (const NamedRoute& row : table) {
    if (!MatchName(row, name) || row.action == nullptr) continue;
    Reached(row.operation, -1);
    row.action(m_ops, msg);
  }
}

// The result says whether the notification may go on to the kit, not whether something handled it;
// a control without a row also gives true.
bool CMainWndRouting::Route(TNotifyUI& msg) {
  if (msg.sType == L"windowinit") {
    Reached("OnWindowInit", -1);
    m_ops.OnWindowInit();
    return true;
  }
  // Returned before the table, so these two types run no operation here.
  if (msg.sType == L"click_wpremove" || msg.sType == L"click_wpedit") return false;
  for (const TypeRoute& row : kTypes) {
    // Types are unique in the table, so the loop stops at the first equal one, with or without a
    // handler.
    if (msg.sType != row.type) continue;
    if (row.handler != nullptr) (this->*row.handler)(msg);
    break;
  }
  return true;
}

// Gives two answers: the return value says that a control was recognised, handlerEnds that the
// click is finished. Close, minimise, maximise and restore set both. The no-device, light, skin
// and settings buttons leave handlerEnds false, so the click tables are still searched after them.
bool CMainWndRouting::RunTitleStage(TNotifyUI& msg, bool& handlerEnds) {
  handlerEnds = false;
  const CDuiString name = SenderName(msg);
  if (name.CompareNoCase(L"closebtn") == 0) {
    Reached("CloseToTray", -1);
    m_ops.CloseToTray();
    handlerEnds = true;
    return true;
  }
  if (name.CompareNoCase(L"nodevice_ok_btn") == 0) {
    Reached("HideWindow", -1);
    m_ops.HideWindow();
    return true;
  }
  if (name.CompareNoCase(L"control_light_status") == 0) {
    Reached("ToggleLightControl", -1);
    m_ops.ToggleLightControl();
    return true;
  }
  CControlUI* sender = msg.pSender;
  // Has to come before the pointer comparisons. Title buttons that were not set are null, and a
  // null sender would equal the first of them and minimise the window.
  if (sender == nullptr) return false;
  // Built on each call because the button pointers come from m_title, which SetTitleButtons can
  // replace.
  const struct {
    CControlUI* button;
    WPARAM command;
    const char* operation;
  } caption[] = {{m_title.minBtn, SC_MINIMIZE, "SendSysCommand(SC_MINIMIZE)"},
                 {m_title.maxBtn, SC_MAXIMIZE, "SendSysCommand(SC_MAXIMIZE)"},
                 {m_title.restoreBtn, SC_RESTORE, "SendSysCommand(SC_RESTORE)"}};
  for (const auto& row : caption) {
    if (row.button != sender) continue;
    Reached(row.operation, -1);
    m_ops.SendSysCommand(row.command);
    handlerEnds = true;
    return true;
  }
  // Compared by pointer like the caption buttons, but without ending the handler.
  if (sender == m_title.skinBtn) {
    Reached("ShowSkinChooser", -1);
    m_ops.ShowSkinChooser();
    return true;
  }
  if (sender == m_title.setBtn) {
    Reached("ShowSettingsWindow(0)", -1);
    m_ops.ShowSettingsWindow(0);
    return true;
  }
  return false;
}

// Only handlerEnds stops a click; the three return values are not used. "key_12" runs
// OnKeyButtonClick(12) in the indexed table and finds no named row, while "key_butt_keysave" fails
// the indexed table at its first letter and reaches StageKeyEdit in the named one.
void CMainWndRouting::OnControlClick(TNotifyUI& msg) {
  bool handlerEnds = false;
  RunTitleStage(msg, handlerEnds);
  if (handlerEnds) return;
  RunFirst(std::span<const IndexedRoute>(kClickIndexed), msg);
  RunFirst(std::span<const NamedRoute>(kClickNamed), msg);
}

// All three tables are searched whatever the earlier ones found. Their names do not overlap, so at
// most one operation row runs; a name added to two tables would run twice.
void CMainWndRouting::OnSelectChanged(TNotifyUI& msg) {
  RunFirst(std::span<const IndexedRoute>(kSelectIndexed), msg);
  RunFirst(std::span<const NamedRoute>(kSelectSystem), msg);
  RunFirst(std::span<const NamedRoute>(kSelectNamed), msg);
}

// The order matters for keyset_function_combo and keyset_macro_over_combo, which are in both
// tables: their own handler reacts to the new choice first, then StageKeyEdit stages the edit. The
// other way round, the edit would be staged before the handler had run.
void CMainWndRouting::OnItemSelect(TNotifyUI& msg) {
  RunAll(std::span<const NamedRoute>(kItemSelect), msg);
  RunFirst(std::span<const NamedRoute>(kItemSelectStage), msg);
}

// Reached by valuechanged, whereas movevaluechanged goes to OnMoveValueChanged. "DPI_slider_2" is
// in both tables, with OnDpiSliderChanged(2) here and OnDpiSliderMoved(2) there.
void CMainWndRouting::OnValueChanged(TNotifyUI& msg) {
  RunFirst(std::span<const IndexedRoute>(kValueIndexed), msg);
  RunFirst(std::span<const NamedRoute>(kValueNamed), msg);
}

// Has DPI rows alone, so movement of other sliders is ignored until their valuechanged arrives.
void CMainWndRouting::OnMoveValueChanged(TNotifyUI& msg) { RunFirst(std::span<const IndexedRoute>(kMoveIndexed), msg); }

void CMainWndRouting::OnColorChanged(TNotifyUI& msg) { RunFirst(std::span<const NamedRoute>(kColorNamed), msg); }

// Indexed DPI edits first, then edits with an operation of their own, then those that stage the
// key edit. No name is in more than one of the tables, so the order does not affect the result.
void CMainWndRouting::OnKillFocusNotify(TNotifyUI& msg) {
  RunFirst(std::span<const IndexedRoute>(kKillFocusIndexed), msg);
  RunFirst(std::span<const NamedRoute>(kKillFocusNamed), msg);
  RunFirst(std::span<const NamedRoute>(kKillFocusStage), msg);
}

// Size notifications of other controls are dropped; the layout work is done once, for the root
// control.
void CMainWndRouting::OnWindowSize(TNotifyUI& msg) {
  if (SenderName(msg).CompareNoCase(L"root") != 0) return;
  Reached("OnRootWindowSize", -1);
  m_ops.OnRootWindowSize();
}

// Passes the sender on to the operation, which collects the selection from that control.
void CMainWndRouting::OnSelectEnd(TNotifyUI& msg) { RunFirst(std::span<const NamedRoute>(kSelectEnd), msg); }

void CMainWndRouting::OnItemActivate(TNotifyUI& msg) { RunFirst(std::span<const NamedRoute>(kItemActivate), msg); }

// Counterpart of OnKillFocusNotify for the key hook. An edit that needs a start action on focus
// gets its row in kSetFocus.
void CMainWndRouting::OnSetFocusNotify(TNotifyUI& msg) { RunFirst(std::span<const NamedRoute>(kSetFocus), msg); }
