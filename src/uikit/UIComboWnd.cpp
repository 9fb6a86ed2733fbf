/*
 * Shows a combo's rows in a popup that lives from Open until its final window message, where it
 * deletes itself. Open measures the rows and creates the window; the WM_CREATE handler then builds
 * a list and lends it the combo's rows. Both ways out, WM_CLOSE and a direct DestroyWindow, pass
 * through GiveRowsBack, which must run while the owner still exists.
 */
#include "uikit/UIComboWnd.h"

#include <algorithm>

#include "uikit/UICombo.h"
#include "uikit/UIList.h"
#include "uikit/UIWindowScreen.h"

namespace DuiLib {

CComboWnd::CComboWnd(CComboUI* pOwner) : m_pOwner(pOwner) {}

bool CComboWnd::Open() {
  CPaintManagerUI* ownerManager = m_pOwner->GetManager();
  if (ownerManager == nullptr) return false;
  CWindowWnd* ownerWindow = CWindowWnd::FromHandle(ownerManager->GetPaintWindow());
  if (ownerWindow == nullptr) return false;
  const RECT pos = m_pOwner->GetPos();
  const SIZE box = m_pOwner->GetDropBoxSize();
  int height = 0;
  for (int i = 0; i < m_pOwner->GetCount(); ++i) {
    CControlUI* item = m_pOwner->GetItemAt(i);
    if (!item->IsVisible()) continue;
    const SIZE sz = item->EstimateSize(SIZE{pos.right - pos.left, 9999});
    height += sz.cy > 0 ? sz.cy : m_pOwner->Scale(m_pOwner->GetListInfo()->nItemHeight);
  }
  // At a scale of 1 with the default limit, five 24-pixel rows give 120 + 2 = 122, while ten give
  // 242 and are cut to 150. The 2 covers the one-pixel inset at top and bottom.
  height = std::min<int>(std::max(height, 1) + 2, m_pOwner->Scale(box.cy > 0 ? box.cy : 150));
  const int width = box.cx > 0 ? m_pOwner->Scale(box.cx) : pos.right - pos.left;
  POINT origin = ownerWindow->ClientToScreen(POINT{pos.left, pos.bottom});
  RECT full{};
  RECT work{};
  int dpi = 96;
  // A list that would leave the screen at the bottom opens above the box.
  if (CWindowWnd::ScreenOf(ownerWindow->GetHWND()).GetMonitor(ownerWindow->GetHWND(), full, work, dpi) && origin.y + height > work.bottom) {
    // With a work area ending at 1000 and a box from 930 to 950, a 122-pixel list would reach
    // 1072, so it starts at 930 - 122 = 808.
    origin.y = ownerWindow->ClientToScreen(POINT{pos.left, pos.top}).y - height;
  }
  if (Create(ownerWindow->GetHWND(), nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, origin.x, origin.y, width,
             height) == nullptr) {
    return false;
  }
  ShowWindow(true, true);
  return true;
}

LRESULT CComboWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE: {
      m_pm.Init(GetHWND(), GetBackend());
      if (IWindowBackend* backend = GetBackend()) {
        const HWND hWnd = GetHWND();
        // The sink captures the handle, not this object.
        backend->SetInputSink([hWnd](UINT m, WPARAM w, LPARAM l) { return ::SendMessage(hWnd, m, w, l); });
      }
      m_pList = new CListUI;
      m_pList->SetOwnsItems(false);
      // The combo keeps ownership, so removing a row from this list must not delete it.
      m_pList->SetAutoDestroy(false);
      m_pList->SetBkColor(0xFFFFFFFF);
      m_pList->SetBorderColor(0xFF999999);
      m_pList->SetBorderSize(1);
      m_pList->SetInset(RECT{1, 1, 1, 1});
      *m_pList->GetListInfo() = *m_pOwner->GetListInfo();
      const CDuiString attributes = m_pOwner->GetDropBoxAttributeList();
      // Applied after the defaults above so that the combo's own attributes can override them.
      if (!attributes.IsEmpty()) m_pList->ApplyAttributeList(attributes.GetData());
      for (int i = 0; i < m_pOwner->GetCount(); ++i) m_pList->Add(m_pOwner->GetItemAt(i));
      m_pm.AttachDialog(m_pList);
      return 0;
    }
    case WM_KILLFOCUS:
      // The list goes as soon as the user is elsewhere.
      if (!m_bClosing) Close(0);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_RETURN) {
        Close(0);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Set first, since closing can take the focus away and WM_KILLFOCUS would otherwise call
      // Close again.
      m_bClosing = true;
      GiveRowsBack();
      break;
    case WM_DESTROY:
      // Needed for CloseDropList, which destroys the window without WM_CLOSE. After a WM_CLOSE the
      // list is already empty here.
      GiveRowsBack();
      break;
    default:
      break;
  }
  LRESULT lRes = 0;
  if (uMsg != WM_CLOSE && uMsg != WM_DESTROY && m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return DefaultMessage(uMsg, wParam, lParam);
}

void CComboWnd::GiveRowsBack() {
  if (m_pList == nullptr || m_pOwner == nullptr) return;
  // The rows belong to the combo: take them out of the list without deleting them and hand them
  // back to the combo's window.
  while (m_pList->GetCount() > 0) m_pList->RemoveAt(m_pList->GetCount() - 1, true);
  for (int i = 0; i < m_pOwner->GetCount(); ++i) {
    m_pOwner->GetItemAt(i)->SetManager(m_pOwner->GetManager(), m_pOwner, false);
  }
  m_pOwner->Reindex();
  m_pOwner->Invalidate();
}

void CComboWnd::OnFinalMessage(HWND) {
  // CloseDropList may have cleared the field already, and a different popup must not be forgotten.
  // No member may be touched after the delete.
  if (m_pOwner != nullptr && m_pOwner->m_pWindow == this) m_pOwner->m_pWindow = nullptr;
  delete this;
}

}  // namespace DuiLib
