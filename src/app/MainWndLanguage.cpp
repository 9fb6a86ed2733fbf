#include "app/MainWndLanguage.h"

#include <json/json.h>

#include "app/MainWndOperations.h"
#include "app/PrivateMessages.h"
#include "device/JsonFileHelper.h"
#include "device/TextUtils.h"
#include "platform/SettingsStore.h"
#include "platform/Trace.h"
#include "uikit/UIControl.h"
#include "uikit/UIManager.h"
#include "uikit/UIMenu.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UIWindow.h"
#include "uikit/UIWindowScreen.h"

using namespace DuiLib;

CMainWndLanguage::CMainWndLanguage(platform::CSettingsStore& store, std::string defaultDataDir)
    : m_store(store), m_defaultDataDir(std::move(defaultDataDir)) {}

std::vector<LanguageEntry> CMainWndLanguage::ReadLanguageList() const {
  std::vector<LanguageEntry> list;
  CJsonFileHelper json;
  Json::Value doc = json.ReadJson(Utf8ToDuiString(m_defaultDataDir + "Language.config"));
  if (!doc.isObject() || !doc["Language"].isArray()) return list;
  for (const Json::Value& element : doc["Language"]) {
    LanguageEntry entry;
    if (element.isObject()) {
      if (element["Language_ID"].isInt()) entry.id = element["Language_ID"].asInt();
      if (element["Language_name"].isString()) entry.name = Utf8ToDuiString(element["Language_name"].asString());
      if (element["Language_file"].isString()) entry.file = Utf8ToDuiString(element["Language_file"].asString());
    }
    list.push_back(entry);
  }
  return list;
}

namespace {

// The stored identifier: a number, or a string of decimal digits; -1 when absent or unusable.
long long StoredLanguageId(const platform::CSettingsStore& store) {
  DWORD value = 0;
  const LONG read = store.ReadDword(CMainWndLanguage::kSettingsKey, CMainWndLanguage::kLanguageValue, &value);
  if (read == platform::CSettingsStore::kOk) return value;
  if (read != platform::CSettingsStore::kWrongType) return -1;
  std::wstring text;
  if (store.ReadString(CMainWndLanguage::kSettingsKey, CMainWndLanguage::kLanguageValue, &text) !=
      platform::CSettingsStore::kOk) {
    return -1;
  }
  if (text.empty() || text.size() > 9 || text.find_first_not_of(L"0123456789") != std::wstring::npos) {
    Trace(L"the stored language is not an identifier; the first language is used\n");
    return -1;
  }
  return std::stoll(text);
}

}  // namespace

int CMainWndLanguage::ReadLanguageIndex() const {
  m_storedId = StoredLanguageId(m_store);
  const long long stored = m_storedId >= 0 ? m_storedId : kNoStoredLanguage;
  const std::vector<LanguageEntry> list = ReadLanguageList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].id == stored) return static_cast<int>(i);
  }
  return 0;
}

bool CMainWndLanguage::SaveLanguageId(int id) {
  if (id >= 0 && m_storedId == id) return true;  // already there
  // Writing the value makes the key when it is missing, so that the first choice is kept.
  if (m_store.WriteDword(kSettingsKey, kLanguageValue, static_cast<DWORD>(id)) != platform::CSettingsStore::kOk) {
    return false;
  }
  m_storedId = id;
  Trace(L"写成功！\n");
  return true;
}

bool CMainWndLanguage::NeedsFontRebuild(int fromIndex, int toIndex) {
  const auto rebuilds = [](int index) { return index == 0 || index == 2 || index == 15; };
  return rebuilds(toIndex) || fromIndex == -1 || rebuilds(fromIndex);
}

bool CMainWndLanguage::ApplyLanguage(int index, CPaintManagerUI& pm, std::span<const HWND> dialogs) {
  if (index == m_languageIndex) return true;
  const std::vector<LanguageEntry> list = ReadLanguageList();
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    Trace(L"language index %d refused: the list has %d\n", index, static_cast<int>(list.size()));
    return false;
  }
  if (NeedsFontRebuild(m_languageIndex, index)) LoadFontSet(pm, kFontFace);
  m_languageIndex = index;
  const LanguageEntry& entry = list[static_cast<std::size_t>(index)];
  CResourceManager* rm = CResourceManager::GetInstance();
  rm->SetLanguage(entry.name);
  rm->LoadLanguage(entry.file);
  rm->ReloadText();
  SaveLanguageId(entry.id);
  pm.Invalidate();
  for (HWND dialog : dialogs) {
    if (dialog != nullptr) ::SendMessage(dialog, UWM_LANGUAGE_CHANGED, 0, 0);
  }
  if (pm.GetRoot() != nullptr) pm.GetRoot()->NeedUpdate();
  pm.NeedUpdate();
  return true;
}

void CMainWndLanguage::LoadFontSet(CPaintManagerUI& pm, LPCTSTR face) {
  struct FontRow {
    int id;
    int size;
    bool bold;
    bool underline;
  };
  static const FontRow kFonts[] = {{1, 14, false, true}, {2, 18, false, false}, {3, 30, false, false},
                                   {4, 16, false, false}, {5, 20, false, false}, {6, 22, false, false},
                                   {7, 14, false, false}, {8, 12, false, false}, {9, 11, false, false},
                                   {10, 10, false, false}, {11, 28, false, false}, {50, 18, true, false}};
  pm.RemoveAllFonts(true);
  pm.RemoveAllFonts(false);
  pm.AddFont(0, face, 15, false, false, false, true);
  pm.SetDefaultFont(face, 14, false, false, false, true);
  for (const FontRow& row : kFonts) pm.AddFont(row.id, face, row.size, row.bold, row.underline, false, true);
}

namespace mainwnd {

bool IsSupportedDpi(int dpi) {
  switch (dpi) {
    case 48: case 72: case 96: case 120: case 144: case 168: case 192:
      return true;
    default:
      return false;
  }
}

int ChooseLayoutDpi(int monitorWidth, int monitorHeight) {
  return monitorWidth > 1500 && monitorHeight > 960 ? 144 : 96;
}

int ApplyDpiLayout(CWindowWnd& wnd) {
  const bool visible = wnd.IsWindowVisible() && !wnd.IsIconic();
  if (!visible) wnd.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  RECT full{};
  RECT work{};
  int screenDpi = 96;
  GetUIScreen().GetMonitor(wnd.GetHWND(), full, work, screenDpi);
  int dpi = ChooseLayoutDpi(full.right - full.left, full.bottom - full.top);
  if (!IsSupportedDpi(dpi)) {
    Trace(L"MAIN_WND DPI SET ERROR\n");
    dpi = 96;
  }
  CPaintManagerUI::SetAllDPI(96);
  wnd.SetWindowPos(nullptr, 0, 0, 1000, 640, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  CPaintManagerUI::SetAllDPI(dpi);
  wnd.CenterWindow();
  wnd.ShowWindow(visible, false);
  return dpi;
}

void GetTrayMenuAnchor(const RECT& taskbar, POINT& point, int& alignment) {
  const int w = taskbar.right - taskbar.left;
  const int h = taskbar.bottom - taskbar.top;
  if (w <= 0 || h <= 0) return;
  if (taskbar.left == 0 && taskbar.top == 0) {
    if (h < w) {
      point.y = h + 1;
      alignment = kMenuAlignRightTop;
    } else if (h > w) {
      point.x = w + 1;
      alignment = kMenuAlignLeftBottom;
    }
  }
  if (taskbar.left == 0 && taskbar.top > 0) {
    point.y = taskbar.top - 20;
    alignment = kMenuAlignRightBottom;
  } else if (taskbar.left > 0 && taskbar.top == 0) {
    point.x = taskbar.left - 1;
    alignment = kMenuAlignRightBottom;
  }
}

void ShowTrayMenu(CMenuWnd*& menu, CPaintManagerUI& pm, const RECT& taskbar) {
  delete menu;
  menu = new CMenuWnd;
  POINT point = GetUIScreen().GetCursorPos();
  int alignment = kMenuAlignLeftTop;
  GetTrayMenuAnchor(taskbar, point, alignment);
  menu->Init(nullptr, L"menu.xml", point, &pm, nullptr, static_cast<DWORD>(alignment));
}

void ShowMacroActionMenu(CMenuWnd*& menu, CPaintManagerUI& pm, TNotifyUI& msg) {
  if (msg.pSender == nullptr || msg.pSender->GetName().CompareNoCase(L"macro_action") != 0) return;
  delete menu;
  menu = new CMenuWnd;
  menu->Init(nullptr, L"XML\\Menus\\macro_action_menu.xml", GetUIScreen().GetCursorPos(), &pm, nullptr,
             kMenuAlignLeftTop);
}

namespace {

using MenuAction = void (*)(CMainWndOperations&);
struct MenuRoute {
  const wchar_t* item;
  MenuAction action;
};

// Mouse buttons of the macro-action menu, as the insert operations number them.
enum : int { kLeft = 0, kMiddle = 1, kRight = 2, kForward = 3, kBack = 4 };

#define MOUSE(b, down, up) [](CMainWndOperations& o) { o.InsertMacroMouseButton(b, down, up); o.SaveCurrentMacro(); }
const MenuRoute kMenuRoutes[] = {
    {L"redio_previous_record_time", [](CMainWndOperations& o) { o.RecordWithPanelDelay(8); }},
    {L"redio_previous_constant_time", [](CMainWndOperations& o) { o.StartMacroRecording(2, 8); }},
    {L"redio_previous_ignore_time", [](CMainWndOperations& o) { o.StartMacroRecording(3, 8); }},
    {L"redio_later_record_time", [](CMainWndOperations& o) { o.RecordWithPanelDelay(16); }},
    {L"redio_later_constant_time", [](CMainWndOperations& o) { o.StartMacroRecording(2, 16); }},
    {L"redio_later_ignore_time", [](CMainWndOperations& o) { o.StartMacroRecording(3, 16); }},
    {L"left_down", MOUSE(kLeft, true, false)},
    {L"left_up", MOUSE(kLeft, false, true)},
    {L"left_click", MOUSE(kLeft, true, true)},
    {L"middle_down", MOUSE(kMiddle, true, false)},
    {L"middle_up", MOUSE(kMiddle, false, true)},
    {L"middle_click", MOUSE(kMiddle, true, true)},
    {L"right_down", MOUSE(kRight, true, false)},
    {L"right_up", MOUSE(kRight, false, true)},
    {L"right_click", MOUSE(kRight, true, true)},
    {L"forward_down", MOUSE(kForward, true, false)},
    {L"forward_up", MOUSE(kForward, false, true)},
    {L"forward_click", MOUSE(kForward, true, true)},
    {L"back_down", MOUSE(kBack, true, false)},
    {L"back_up", MOUSE(kBack, false, true)},
    {L"back_click", MOUSE(kBack, true, true)},
    {L"about_menu", [](CMainWndOperations& o) { o.ShowAboutWindow(); }},
    {L"setwnd_menu", [](CMainWndOperations& o) { o.ShowSettingsWindow(1); }},
    {L"macro_action_edit", [](CMainWndOperations& o) { o.StartMacroRecording(3, 32); }},
};
#undef MOUSE

}  // namespace

bool OnMenuCommand(CMainWndOperations& ops, const CDuiString& item) {
  for (const MenuRoute& row : kMenuRoutes) {
    if (item.CompareNoCase(row.item) != 0) continue;
    row.action(ops);
    return true;
  }
  return false;
}

}  // namespace mainwnd
