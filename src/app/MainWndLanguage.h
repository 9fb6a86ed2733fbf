// The main window's language, font set, DPI layout and popup menus.
//
// The language list is "Language.config" of the program's default data; the chosen language's
// "Language_ID" is kept as "LANGUAGE" under the program's settings key.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "uikit/UIDefine.h"

namespace platform {
class CSettingsStore;
}
namespace DuiLib {
class CPaintManagerUI;
class CWindowWnd;
class CMenuWnd;
}  // namespace DuiLib
class CMainWndOperations;

// One element of "Language.config".
struct LanguageEntry {
  int id = 0;
  DuiLib::CDuiString name;
  DuiLib::CDuiString file;
};

class CMainWndLanguage {
 public:
  static constexpr const wchar_t* kSettingsKey = L"SOFTWARE\\LOMAR TZ40 PRO";
  static constexpr const wchar_t* kLanguageValue = L"LANGUAGE";
  static constexpr const wchar_t* kFontFace = L"Verdana Unicode MS";
  // The identifier searched for when nothing is stored.
  static constexpr int kNoStoredLanguage = 520;

  // defaultDataDir ends with a separator; "Language.config" is read from it on every use.
  CMainWndLanguage(platform::CSettingsStore& store, std::string defaultDataDir);

  std::vector<LanguageEntry> ReadLanguageList() const;
  // The index of the stored language in the list; 0 when none is stored or it is not listed.
  // The identifier may be stored as a number or as a string of decimal digits.
  int ReadLanguageIndex() const;
  // Stores the identifier, making the settings key when it is missing. True when stored. The
  // identifier last read or stored is not written again.
  bool SaveLanguageId(int id);

  // Applies the list's element index: language texts, fonts where needed, stored identifier,
  // redraw, and UWM_LANGUAGE_CHANGED to the open dialogs. An index the list does not have is
  // refused (false): the language shown and the one stored stay as they are. The index already
  // applied changes nothing (true).
  bool ApplyLanguage(int index, DuiLib::CPaintManagerUI& pm, std::span<const HWND> dialogs);
  int AppliedIndex() const { return m_languageIndex; }

  // Whether going from one index to another rebuilds the font set (-1: nothing applied yet).
  static bool NeedsFontRebuild(int fromIndex, int toIndex);
  // Replaces the manager's fonts (and the shared ones) by the program's set in one face.
  static void LoadFontSet(DuiLib::CPaintManagerUI& pm, LPCTSTR face);

 private:
  platform::CSettingsStore& m_store;
  std::string m_defaultDataDir;
  int m_languageIndex = -1;
  // The identifier the settings hold, as last read or written; -1 when none is known.
  mutable long long m_storedId = -1;
};

namespace mainwnd {

inline constexpr int kMenuAlignLeftTop = 6;
inline constexpr int kMenuAlignRightTop = 12;
inline constexpr int kMenuAlignLeftBottom = 18;
inline constexpr int kMenuAlignRightBottom = 24;

bool IsSupportedDpi(int dpi);
// 144 on a monitor larger than 1500 x 960 pixels (both), else 96.
int ChooseLayoutDpi(int monitorWidth, int monitorHeight);
// Lays the window out for its monitor: 1000 x 640 at 96 DPI, then scaled to the chosen DPI and
// centred; a hidden window stays hidden. Returns the DPI applied.
int ApplyDpiLayout(DuiLib::CWindowWnd& wnd);
// Moves the tray menu's point and alignment away from a taskbar at the screen's edge; an empty
// taskbar rectangle (none found) leaves them.
void GetTrayMenuAnchor(const RECT& taskbar, POINT& point, int& alignment);
// Opens "menu.xml" at the cursor, replacing the menu in menu. The taskbar rectangle may be empty.
void ShowTrayMenu(DuiLib::CMenuWnd*& menu, DuiLib::CPaintManagerUI& pm, const RECT& taskbar);
// Opens the macro-action menu when the sender is "macro_action" (case ignored).
void ShowMacroActionMenu(DuiLib::CMenuWnd*& menu, DuiLib::CPaintManagerUI& pm, DuiLib::TNotifyUI& msg);
// A popup-menu item other than "exit": its row of the menu table; false when no row names it.
bool OnMenuCommand(CMainWndOperations& ops, const DuiLib::CDuiString& item);

}  // namespace mainwnd
