#include "app/ColorSelectWnd.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "app/PrivateMessages.h"
#include "device/DeviceFolders.h"
#include "device/TextUtils.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "uikit/UIColorPalette.h"
#include "uikit/UIOption.h"

using namespace DuiLib;

namespace {

const wchar_t* const kProductName = L"LOMAR TZ40 PRO";
const char* const kRoot = "coloroptioninfo";
const char* const kPresets = "palletDialogcoloroption";
const char* const kPresetSelected = "palletDialogcoloroption_selectitem";
const char* const kSaved = "palletDialogcollectcoloroption";
const char* const kSavedSelected = "palletDialogcollectcoloroption_selectitem";
const wchar_t* const kSevenImage = L"common/base1.png";
constexpr DWORD kWhite = 0xFFFFFFFF;

CDuiString Indexed(const wchar_t* prefix, int n) { return CDuiString(prefix) + std::to_wstring(n).c_str(); }

DWORD ParseHexColour(const Json::Value& v) {
  if (!v.isString()) return 0;
  try {
    return static_cast<DWORD>(std::stoul(v.asString(), nullptr, 16) & 0xFFFFFFFFu);
  } catch (...) {
    return 0;
  }
}

wchar_t* FormatDecimal(wchar_t (&buffer)[16], int value) {
  std::swprintf(buffer, 16, L"%d", value);
  return buffer;
}

}  // namespace

DUI_BEGIN_MESSAGE_MAP(CColorSelectWnd, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_WINDOWINIT, OnWindowInit)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_SELECTCHANGED, OnSelectChanged)
DUI_ON_MSGTYPE(L"checkclick", OnCheckClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_ITEMSELECT, OnItemSelect)
DUI_ON_MSGTYPE(DUI_MSGTYPE_KILLFOCUS, OnEditKillFocus)
DUI_END_MESSAGE_MAP()

CDuiString CColorSelectWnd::GetUserDataDir() {
  const std::wstring folder = platform::JoinPath({platform::LocalAppDataFolder(), kProductName});
  platform::CreateFolders(platform::NativePath(folder));
  return CDuiString(folder.c_str()) + L"/";
}

CDuiString CColorSelectWnd::GetDefaultDataDir() { return CDeviceFolders::GetDefaultDataDir(); }

CDuiString CColorSelectWnd::UserFile() const { return GetUserDataDir() + kFileName; }

void CColorSelectWnd::InitWindow() {
  FindCaptionButtons();
  CControlUI* palette = m_pm.FindControl(L"Pallet");
  m_palette = palette != nullptr ? static_cast<CColorPaletteUI*>(palette->GetInterface(L"ColorPalette")) : nullptr;
}

void CColorSelectWnd::OnFinalMessage(HWND hWnd) { WindowImplBase::OnFinalMessage(hWnd); }

void CColorSelectWnd::SetDpi(int dpi) {
  if (dpi == m_dpi) return;
  m_dpi = SupportedDpiOr96(dpi);
  m_pm.SetDPI(m_dpi);
}

CControlUI* CColorSelectWnd::Preset(int n) {
  if (n < 0 || n >= kSwatches) return nullptr;
  return m_pm.FindControl(Indexed(L"color_option_", n));
}

CControlUI* CColorSelectWnd::SavedSlot(int n) {
  if (n < 0 || n >= kSwatches) return nullptr;
  return m_pm.FindControl(Indexed(L"collect_color_option_", n));
}

void CColorSelectWnd::PaletteSelect(DWORD argb) {
  if (m_palette != nullptr) m_palette->SetSelectColor(argb);
}

void CColorSelectWnd::ShowChannels(DWORD argb) {
  const int channels[3] = {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                           static_cast<int>(argb & 0xFF)};
  const wchar_t* const edits[3] = {L"color_edit_r", L"color_edit_g", L"color_edit_b"};
  for (int i = 0; i < 3; ++i) {
    wchar_t text[16];
    if (CControlUI* edit = m_pm.FindControl(edits[i])) edit->SetText(FormatDecimal(text, channels[i]));
  }
}

void CColorSelectWnd::SetColor(DWORD argb) {
  if (CControlUI* preview = m_pm.FindControl(L"color_show_btn")) {
    preview->SetBkImage(L"");
    preview->SetBkColor(argb);
    preview->Invalidate();
  }
  PaletteSelect(argb);
  m_colour = argb;
  ShowChannels(argb);
}

void CColorSelectWnd::ShowSevenColour(bool show) {
  CControlUI* seven = m_pm.FindControl(L"7color");
  if (seven != nullptr) {
    seven->SetEnabled(show);
    if (!show) {
      if (auto* option = static_cast<COptionUI*>(seven->GetInterface(L"Option"))) option->Selected(false, false);
    }
  }
  if (CControlUI* layout = m_pm.FindControl(L"7color_layout")) layout->SetVisible(show);
}

void CColorSelectWnd::SetSevenColour(bool on) {
  m_sevenColour = on;
  if (CControlUI* seven = m_pm.FindControl(L"7color")) {
    if (auto* option = static_cast<COptionUI*>(seven->GetInterface(L"Option"))) option->Selected(on, false);
  }
  if (CControlUI* preview = m_pm.FindControl(L"color_show_btn")) preview->SetBkImage(on ? kSevenImage : L"");
}

DWORD CColorSelectWnd::GetPreviewColour() {
  CControlUI* preview = m_pm.FindControl(L"color_show_btn");
  return preview != nullptr ? preview->GetBkColor() : 0;
}

void CColorSelectWnd::OnWindowInit(TNotifyUI&) {
  if (m_json.ReadJson(UserFile()).isNull()) {
    const Json::Value defaults = m_json.ReadJson(GetDefaultDataDir() + kFileName);
    if (!defaults.isNull()) m_json.WriteJson(UserFile(), defaults);
  }
  SetColor(m_colour);
  SetSevenColour(m_sevenColour);
  LoadPresetColours();
  LoadSavedColours();
}

void CColorSelectWnd::LoadPresetColours() {
  const Json::Value doc = m_json.ReadJson(UserFile());
  if (doc.isNull()) return;
  // The swatches keep the skin's colours; only the selection is taken.
  const Json::Value& selected = doc[kRoot][kPresetSelected];
  if (selected.isInt()) m_selectedPreset = selected.asInt();
}

void CColorSelectWnd::SavePresetColours() {
  Json::Value doc = m_json.ReadJson(UserFile());
  if (!doc.isObject()) doc = Json::Value(Json::objectValue);
  Json::Value& root = doc[kRoot];
  for (int i = 0; i < kSwatches; ++i) {
    CControlUI* swatch = Preset(i);
    if (swatch == nullptr) continue;
    root[kPresets][i]["color"] = ToHex8(swatch->GetBkColor());
  }
  root[kPresetSelected] = m_selectedPreset;
  m_json.WriteJson(UserFile(), doc);
}

void CColorSelectWnd::LoadSavedColours() {
  const Json::Value doc = m_json.ReadJson(UserFile());
  if (doc.isNull()) return;
  const Json::Value& root = doc[kRoot];
  const Json::Value& slots = root[kSaved];
  for (int i = 0; i < kSwatches && slots.isArray(); ++i) {
    if (static_cast<Json::ArrayIndex>(i) >= slots.size()) break;
    const Json::Value& element = slots[i];
    CControlUI* slot = SavedSlot(i);
    if (slot == nullptr || !element.isObject() || !element.isMember("color")) continue;
    auto* option = static_cast<COptionUI*>(slot->GetInterface(L"Option"));
    slot->SetBkColor(kWhite);
    if (option != nullptr) option->SetSelectedBkColor(kWhite);
    const std::string userData = element["UserData"].isString() ? element["UserData"].asString() : std::string();
    slot->SetUserData(platform::Utf8ToWide(userData).c_str());
    if (CDuiString(slot->GetUserData()).CompareNoCase(L"1") == 0) {
      const DWORD colour = ParseHexColour(element["color"]);
      slot->SetBkColor(colour);
      if (option != nullptr) option->SetSelectedBkColor(colour);
      slot->SetBorderSize(0);
    }
  }
  // The picker opens with no saved slot chosen.
  if (root.isMember(kSavedSelected)) m_selectedSlot = -1;
}

void CColorSelectWnd::SaveSavedColours() {
  Json::Value doc = m_json.ReadJson(UserFile());
  if (!doc.isObject()) doc = Json::Value(Json::objectValue);
  Json::Value& root = doc[kRoot];
  for (int i = 0; i < kSwatches; ++i) {
    CControlUI* slot = SavedSlot(i);
    if (slot == nullptr) continue;
    root[kSaved][i]["color"] = ToHex8(slot->GetBkColor());
    root[kSaved][i]["UserData"] = platform::WideToUtf8(slot->GetUserData().str());
  }
  root[kSavedSelected] = m_selectedSlot;
  m_json.WriteJson(UserFile(), doc);
}

void CColorSelectWnd::ApplyColour() {
  CControlUI* slot = SavedSlot(m_selectedSlot);
  auto* option = slot != nullptr ? static_cast<COptionUI*>(slot->GetInterface(L"Option")) : nullptr;
  if (option != nullptr && option->IsSelected()) {
    slot->SetBkColor(m_colour);
    option->SetSelectedBkColor(m_colour);
    slot->SetUserData(L"1");
    slot->SetBorderSize(0);
    SaveSavedColours();
  }
  if (CControlUI* preview = m_pm.FindControl(L"color_show_btn")) preview->SetBkColor(m_colour);
  SetSevenColour(false);
}

void CColorSelectWnd::OnSelectChanged(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  CDuiString name = msg.pSender->GetName();
  // Our kit's option raises "selectchanged" where the seven-colour check raised "checkclick".
  if (name.CompareNoCase(L"7color") == 0) {
    OnCheckClick(msg);
    return;
  }
  name.MakeLower();
  CDuiString prefix;
  int n = -1;
  if (!SplitNameIndex(name, prefix, n) || n < 0 || n >= kSwatches) return;
  if (prefix == L"color_option_") {
    m_selectedPreset = n;
    SavePresetColours();
    m_colour = msg.pSender->GetBkColor();
    PaletteSelect(m_colour);
    ApplyColour();
    ShowChannels(m_colour);
  } else if (prefix == L"collect_color_option_") {
    m_selectedSlot = n;
    if (CDuiString(msg.pSender->GetUserData()).CompareNoCase(L"1") != 0) return;  // chosen for the next colour
    SaveSavedColours();
    const DWORD colour = msg.pSender->GetBkColor();
    if (CControlUI* preview = m_pm.FindControl(L"color_show_btn")) preview->SetBkColor(colour);
    SetSevenColour(false);
    PaletteSelect(colour);
    ShowChannels(colour);
  }
}

void CColorSelectWnd::OnCheckClick(TNotifyUI& msg) {
  if (msg.pSender == nullptr || msg.pSender->GetName().CompareNoCase(L"7color") != 0) return;
  auto* option = static_cast<COptionUI*>(msg.pSender->GetInterface(L"Option"));
  m_sevenColour = option != nullptr && option->IsSelected();
  if (CControlUI* preview = m_pm.FindControl(L"color_show_btn")) preview->SetBkImage(m_sevenColour ? kSevenImage : L"");
}

void CColorSelectWnd::OnItemSelect(TNotifyUI&) {}

int CColorSelectWnd::ReadChannelEdit(const wchar_t* name) {
  CControlUI* edit = m_pm.FindControl(name);
  if (edit == nullptr) return 0;
  const std::wstring text = edit->GetText().str();
  // The decimal number at the start of the text; a sign or nothing gives 0 (no negative channel).
  long long value = 0;
  bool digits = false;
  for (wchar_t ch : text) {
    if (!std::iswdigit(ch)) break;
    digits = true;
    value = value * 10 + (ch - L'0');
    if (value > 255) break;
  }
  wchar_t shown[16];
  if (!digits || value > 255) {
    value = digits ? 255 : 0;
    edit->SetText(FormatDecimal(shown, static_cast<int>(value)));
  }
  return static_cast<int>(value);
}

void CColorSelectWnd::OnEditKillFocus(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const CDuiString name = msg.pSender->GetName();
  if (name.CompareNoCase(L"color_edit_r") != 0 && name.CompareNoCase(L"color_edit_g") != 0 &&
      name.CompareNoCase(L"color_edit_b") != 0) {
    return;
  }
  const int red = ReadChannelEdit(L"color_edit_r");
  const int green = ReadChannelEdit(L"color_edit_g");
  const int blue = ReadChannelEdit(L"color_edit_b");
  m_colour = 0xFF000000u | static_cast<DWORD>(red) << 16 | static_cast<DWORD>(green) << 8 | static_cast<DWORD>(blue);
  PaletteSelect(m_colour);
  ApplyColour();
}

void CColorSelectWnd::Notify(TNotifyUI& msg) {
  if (msg.sType == DUI_MSGTYPE_COLORCHANGED && m_palette != nullptr && msg.pSender == m_palette) {
    m_colour = m_palette->GetSelectColor();
    ApplyColour();
    ShowChannels(m_colour);
  }
  WindowImplBase::Notify(msg);
}

void CColorSelectWnd::OnClick(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  const CDuiString name = msg.pSender->GetName();
  if (name.CompareNoCase(L"closebtn") == 0 || name.CompareNoCase(L"laterbtn") == 0) {
    Close(0);
  } else if (name.CompareNoCase(L"minbtn") == 0) {
    SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  } else if (name.CompareNoCase(L"maxbtn") == 0) {
    SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  } else if (name.CompareNoCase(L"restorebtn") == 0) {
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (name.CompareNoCase(L"okbtn") == 0) {
    if (m_palette == nullptr) {
      Close(2);
      return;
    }
    m_colour = GetPreviewColour();
    Close(1);
  }
}

LRESULT CColorSelectWnd::OnWindowMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  bHandled = FALSE;
  if (uMsg == WM_DPICHANGED) {
    FollowDpiChange(wParam, lParam);
  } else if (uMsg == UWM_LANGUAGE_CHANGED) {
    if (m_pm.GetRoot() != nullptr) m_pm.GetRoot()->NeedUpdate();
    m_pm.NeedUpdate();
    m_pm.Invalidate();
  }
  return 0;
}
