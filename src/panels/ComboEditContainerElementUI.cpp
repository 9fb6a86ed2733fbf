/*
 * Fills a list row from an XML template and answers its pointer, keyboard and timer events,
 * handing what it leaves over to the owner list. DoInit sets up the state the rest relies on: it
 * replaces the children, looks up the three named controls and registers the row as a notifier.
 * From then on Notify receives the manager's notifications and records a change in a flag that
 * nothing here clears. The destructor ends that registration before the children go.
 */
#include "panels/ComboEditContainerElementUI.h"

#include <cwchar>

#include "uikit/UIDlgBuilder.h"
#include "uikit/UIWindowDefs.h"

namespace DuiLib {

namespace {

constexpr wchar_t kTemplate[] = L"XML\\CustomControlXML\\ComboEditElementItem.xml";

// Depth first, and parent itself can be the match. A null parent gives null, so DoInit may pass
// the result of a failed template load and gets three null pointers.
CControlUI* FindNamed(CControlUI* parent, const wchar_t* name) {
  if (parent == nullptr) return nullptr;
  if (parent->GetName() == name) return parent;
  auto* container = static_cast<CContainerUI*>(parent->GetInterface(L"Container"));
  for (int i = 0; container != nullptr && i < container->GetCount(); ++i) {
    if (CControlUI* found = FindNamed(container->GetItemAt(i), name)) return found;
  }
  return nullptr;
}

// Both bounds are markers, not events, so they are excluded.
bool IsMouseEvent(int type) { return type > UIEVENT__MOUSEBEGIN && type < UIEVENT__MOUSEEND; }

}  // namespace

CComboEditContainerElementUI::CComboEditContainerElementUI() = default;

CComboEditContainerElementUI::~CComboEditContainerElementUI() {
  // The manager keeps a plain pointer to this row after AddNotifier; left registered, it would
  // call Notify on a destroyed object.
  if (m_pManager != nullptr) m_pManager->RemoveNotifier(this);
  RemoveAll();
}

CControlUI* CComboEditContainerElementUI::CreateComboEditContainerElementUI() { return new CComboEditContainerElementUI; }

LPCTSTR CComboEditContainerElementUI::GetClass() const { return L"ComboEditContainerElement"; }

void* CComboEditContainerElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, L"ComboEditContainerElement") == 0) return this;
  return CListContainerElementUI::GetInterface(pstrName);
}

UINT CComboEditContainerElementUI::GetControlFlags() const { return CListContainerElementUI::GetControlFlags(); }

void CComboEditContainerElementUI::DoInit() {
  CDialogBuilder builder;
  CControlUI* content = builder.Create(kTemplate, nullptr, nullptr, m_pManager, nullptr);
  // Clears earlier children first, so that a repeated DoInit does not stack a second copy of the
  // template. The three pointers are looked up again below because the old ones referred to the
  // removed children.
  RemoveAll();
  if (content != nullptr) Add(content);
  m_text1 = FindNamed(content, L"text1");
  m_text2 = FindNamed(content, L"text2");
  m_delayEdit = FindNamed(content, L"delay_edit");
  if (m_pManager != nullptr) m_pManager->AddNotifier(this);
}

void CComboEditContainerElementUI::PassToOwner(TEventUI& event, bool toContainer) {
  if (m_pOwner != nullptr) {
    m_pOwner->DoEvent(event);
  } else if (toContainer) {
    CContainerUI::DoEvent(event);
  } else {
    CControlUI::DoEvent(event);
  }
}

void CComboEditContainerElementUI::DoEvent(TEventUI& event) {
  // A row with the mouse disabled lets pointer events through to its list instead of swallowing
  // them.
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    PassToOwner(event, true);
    return;
  }
  switch (event.Type) {
    case UIEVENT_DBLCLICK:
      if (IsEnabled()) {
        Activate();
        Invalidate();
      }
      return;
    case UIEVENT_KEYDOWN:
      // Return on a disabled row is not consumed: it breaks out and reaches the owner, as other
      // keys do. A double click on a disabled row ends here.
      if (IsEnabled() && event.chKey == VK_RETURN) {
        Activate();
        Invalidate();
        if (m_pManager != nullptr) m_pManager->SendNotify(this, L"return");
        return;
      }
      break;
    case UIEVENT_BUTTONDOWN:
      if (IsEnabled()) {
        if ((event.wKeyState & MK_CONTROL) != 0) {
          Select(!IsSelected());
        } else if (m_pOwner != nullptr) {
          m_pOwner->SelectItem(m_iIndex, true);
        } else {
          Select(true);
        }
      }
      return;
    case UIEVENT_BUTTONUP:
      if (IsEnabled() && m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMCLICK);
      return;
    case UIEVENT_MOUSEMOVE:
      return;
    case UIEVENT_MOUSEENTER:
      if (IsEnabled()) {
        m_bHot = true;
        Invalidate();
      }
      return;
    case UIEVENT_MOUSELEAVE:
      // Does not ask IsEnabled, so a row disabled while hot still loses its highlight.
      if (m_bHot) {
        m_bHot = false;
        Invalidate();
      }
      return;
    case UIEVENT_TIMER:
      if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_TIMER, event.wParam, event.lParam);
      return;
    case UIEVENT_CONTEXTMENU:
      if (IsContextMenuUsed()) {
        if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_MENU, event.wParam, event.lParam);
        return;
      }
      break;
    default:
      break;
  }
  PassToOwner(event, false);
}

void CComboEditContainerElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (wcscmp(pstrName, L"normalimage") == 0 || wcscmp(pstrName, L"hotimage") == 0 ||
      wcscmp(pstrName, L"selectedimage") == 0) {
    return;
  }
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

void CComboEditContainerElementUI::PaintStatusImage(HDC) {}

void CComboEditContainerElementUI::Notify(TNotifyUI& msg) {
  // The null test on the sender matters when the template has no "delay_edit": m_delayEdit is then
  // null too, and a "return" without a sender would match it.
  if (msg.sType == DUI_MSGTYPE_SELECTCHANGED || (msg.sType == L"return" && msg.pSender != nullptr && msg.pSender == m_delayEdit)) {
    m_changed = true;
  }
}

}  // namespace DuiLib
