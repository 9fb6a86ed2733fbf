// What a list and its rows know of each other. The owner (a list, a combo, a menu) keeps the
// selection and the look of its rows; a row asks it to select itself and takes its colours.
#pragma once

#include "uikit/UIDefine.h"

namespace DuiLib {

// The look that an owner gives its rows.
struct TListInfoUI {
  int nFont = -1;
  UINT uTextStyle = DT_VCENTER | DT_SINGLELINE;
  RECT rcTextPadding{4, 0, 4, 0};
  DWORD dwTextColor = 0xFF000000;
  DWORD dwBkColor = 0;
  DWORD dwSelectedTextColor = 0xFF000000;
  DWORD dwSelectedBkColor = 0xFFC1E3FF;
  DWORD dwHotTextColor = 0xFF000000;
  DWORD dwHotBkColor = 0xFFE9F5FF;
  DWORD dwDisabledTextColor = 0xFFCCCCCC;
  int nItemHeight = 24;  // rows without a fixed height
  CDuiString sHotImage;  // "itemhotimage": rows that draw their own hot look test it
};

class IListOwnerUI {
 public:
  virtual ~IListOwnerUI() = default;
  virtual TListInfoUI* GetListInfo() = 0;
  virtual int GetCurSel() const = 0;
  // Selects row iIndex (-1: none); "itemselect" goes out only when bNotify.
  virtual bool SelectItem(int iIndex, bool bTakeFocus = false, bool bNotify = true) = 0;
  // A row was clicked or activated by the user.
  virtual void OnItemClick(int iIndex) = 0;
  virtual void DoEvent(TEventUI& event) = 0;
};

class IListItemUI {
 public:
  virtual ~IListItemUI() = default;
  virtual int GetIndex() const = 0;
  virtual void SetIndex(int iIndex) = 0;
  virtual IListOwnerUI* GetOwner() = 0;
  virtual void SetOwner(CControlUI* pOwner) = 0;
  virtual bool IsSelected() const = 0;
  // Marks the row selected or not; the owner decides what that means for the others.
  virtual bool Select(bool bSelect = true) = 0;
};

class CContainerUI;

// The control as a row, or null when it is not one.
IListItemUI* AsListItem(CControlUI* control);
// Gives every row among the container's items its position and owner (after rows came or went).
void ReindexListItems(CContainerUI& rows, CControlUI* owner);

}  // namespace DuiLib
