// CMenuWnd: a popup menu built from a menu file (a Window holding a Menu of MenuElement items).
//
// Init opens it at a point: the alignment flags say which corner the point is (left 2 / right 8,
// top 4 / bottom 16: left-top opens right and down from the point, right-bottom left and up), and
// the menu is kept on the monitor. A click on an item closes every open menu and posts the click
// record (MenuCmd: name, user data, text, checked) to the main paint manager's window as
// WM_MENUCLICK (1145); the receiver releases it with CMenuWnd::DeleteMenuCmd. A check item turns
// over its state first, and the check map, when given, keeps the state by item name. An item
// with sub-items opens them in a sub-menu beside it instead. A menu closes when the focus goes to
// a window that is not one of the open menus, and on Escape.
//
// A menu that the program opens (no owner item) belongs to the program, which deletes it; a closed
// menu's object stays valid until then. Sub-menus delete themselves when they close.
#pragma once

#include <map>
#include <vector>

#include "uikit/UIDefine.h"
#include "uikit/UIDlgBuilder.h"
#include "uikit/UIManager.h"
#include "uikit/UIWindow.h"

namespace DuiLib {

class CMenuElementUI;
class CMenuUI;

inline constexpr UINT WM_MENUCLICK = 1145;

enum MenuAlignment : DWORD {
  eMenuAlignment_Left = 1 << 1,
  eMenuAlignment_Top = 1 << 2,
  eMenuAlignment_Right = 1 << 3,
  eMenuAlignment_Bottom = 1 << 4,
};

struct MenuCmd {
  wchar_t szName[256];
  wchar_t szUserData[1024];
  wchar_t szText[1024];
  BOOL bChecked;
};

using MenuCheckInfo = std::map<CDuiString, bool>;

class CMenuWnd : public CWindowWnd, public INotifyUI, public IDialogBuilderCallback {
 public:
  CMenuWnd();
  ~CMenuWnd() override;

  // pOwner: the item whose sub-menu this is (nullptr for a menu of its own). xml: the menu file
  // (for a sub-menu, ignored: the owner's sub-items are shown).
  void Init(CMenuElementUI* pOwner, LPCTSTR xml, POINT point, CPaintManagerUI* pMainPaintManager,
            MenuCheckInfo* pMenuCheckInfo = nullptr,
            DWORD dwAlignment = eMenuAlignment_Left | eMenuAlignment_Top);
  // Closes every open menu.
  static void DestroyMenu();
  static bool IsMenuWindow(HWND hWnd);
  static void DeleteMenuCmd(MenuCmd* pCmd) { delete pCmd; }

  void Notify(TNotifyUI& msg) override;
  CControlUI* CreateControl(LPCTSTR pstrClass) override;
  // An item of this menu was clicked.
  void OnItemClick(int iIndex);
  CMenuUI* GetMenuUI() const { return m_pLayout; }
  CPaintManagerUI& GetPaintManager() { return m_pm; }

 protected:
  LPCTSTR GetWindowClassName() const override { return L"MenuWnd"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage(HWND hWnd) override;

 private:
  bool Build();
  RECT Place(SIZE size) const;
  void GiveSubItemsBack();

  CMenuElementUI* m_pOwner = nullptr;
  CPaintManagerUI* m_pMainManager = nullptr;
  MenuCheckInfo* m_pCheckInfo = nullptr;
  CDuiString m_sXml;
  POINT m_ptBase{};
  DWORD m_dwAlignment = eMenuAlignment_Left | eMenuAlignment_Top;
  CPaintManagerUI m_pm;
  CMenuUI* m_pLayout = nullptr;
  bool m_bClosing = false;
};

}  // namespace DuiLib
