/*
 * Finds a control's row interface and numbers rows by their place among all items, so an item that
 * is no row still uses up an index.
 */
#include "uikit/UIListItem.h"

#include "uikit/UIContainer.h"

namespace DuiLib {

IListItemUI* AsListItem(CControlUI* control) {
  return control != nullptr ? static_cast<IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

void ReindexListItems(CContainerUI& rows, CControlUI* owner) {
  for (int i = 0; i < rows.GetCount(); ++i) {
    if (IListItemUI* item = AsListItem(rows.GetItemAt(i))) {
      item->SetIndex(i);
      item->SetOwner(owner);
    }
  }
}

}  // namespace DuiLib
