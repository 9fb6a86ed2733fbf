#include "uikit/UIMenu.h"

#include <algorithm>
#include <cwchar>

#include "platform/Trace.h"
#include "uikit/UIMenuElement.h"
#include "uikit/UIMenuList.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIWindowScreen.h"

namespace DuiLib {
namespace {

std::vector<CMenuWnd*>& OpenMenus() {
  static std::vector<CMenuWnd*> menus;
  return menus;
}

void CopyText(wchar_t* out, std::size_t size, const CDuiString& text) {
  const std::size_t n = std::min<std::size_t>(size - 1, static_cast<std::size_t>(text.GetLength()));
  std::wmemcpy(out, text.GetData(), n);
  out[n] = 0;
}

}  // namespace

CMenuWnd::CMenuWnd() { RegisterWindowControls(); }

CMenuWnd::~CMenuWnd() {
  auto& menus = OpenMenus();
  menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
  if (m_pOwner == nullptr) {
    // The sub-menus show items of this menu: they go first.
    DestroyMenu();
  }
  if (GetHWND() != nullptr) DestroyWindow();
}

bool CMenuWnd::IsMenuWindow(HWND hWnd) {
  for (CMenuWnd* menu : OpenMenus()) {
    if (menu->GetHWND() == hWnd && hWnd != nullptr) return true;
  }
  return false;
}

void CMenuWnd::DestroyMenu() {
  // Newest first: sub-menus go before the menus they came from.
  const std::vector<CMenuWnd*> menus = OpenMenus();
  for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
    if (std::find(OpenMenus().begin(), OpenMenus().end(), *it) == OpenMenus().end()) continue;
    if ((*it)->GetHWND() != nullptr) (*it)->DestroyWindow();
  }
}

void CMenuWnd::Init(CMenuElementUI* pOwner, LPCTSTR xml, POINT point, CPaintManagerUI* pMainPaintManager,
                    MenuCheckInfo* pMenuCheckInfo, DWORD dwAlignment) {
  m_pOwner = pOwner;
  m_pMainManager = pMainPaintManager;
  m_pCheckInfo = pMenuCheckInfo;
  m_sXml = xml != nullptr ? xml : L"";
  m_ptBase = point;
  m_dwAlignment = dwAlignment;
  OpenMenus().push_back(this);
  HWND owner = pMainPaintManager != nullptr ? pMainPaintManager->GetPaintWindow() : nullptr;
  if (Create(owner, L"menu", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, point.x, point.y, 1, 1) == nullptr) {
    Trace(L"menu: %ls not opened\n", m_sXml.GetData());
    auto& menus = OpenMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
    return;
  }
  ShowWindow(true, true);
}

CControlUI* CMenuWnd::CreateControl(LPCTSTR pstrClass) {
  const CDuiString name(pstrClass);
  if (name.CompareNoCase(L"Menu") == 0) return new CMenuUI;
  if (name.CompareNoCase(L"MenuElement") == 0) return new CMenuElementUI;
  return nullptr;
}

bool CMenuWnd::Build() {
  if (m_pOwner != nullptr) {
    // A sub-menu shows the owner item's sub-items, which stay the owner's.
    m_pLayout = new CMenuUI;
    m_pLayout->SetOwnsItems(false);
    m_pLayout->SetAutoDestroy(false);
    if (CMenuUI* parentMenu = static_cast<CMenuUI*>(m_pOwner->GetParent() != nullptr
                                                       ? m_pOwner->GetParent()->GetInterface(L"Menu")
                                                       : nullptr)) {
      *m_pLayout->GetListInfo() = *parentMenu->GetListInfo();
      m_pLayout->SetBkColor(parentMenu->GetBkColor());
      m_pLayout->SetBorderColor(parentMenu->GetBorderColor());
      m_pLayout->SetBorderSize(parentMenu->GetBorderSize());
    }
    for (int i = 0; i < m_pOwner->GetSubItemCount(); ++i) {
      CMenuElementUI* item = m_pOwner->GetSubItemAt(i);
      m_pLayout->Add(item);
      item->SetIndex(i);
      item->SetOwner(m_pLayout);
    }
  } else {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(m_sXml.GetData(), nullptr, this, &m_pm);
    m_pLayout = root != nullptr ? static_cast<CMenuUI*>(root->GetInterface(L"Menu")) : nullptr;
    if (m_pLayout == nullptr) {
      delete root;
      Trace(L"menu: %ls has no Menu\n", m_sXml.GetData());
      return false;
    }
  }
  m_pLayout->SetMenuWnd(this);
  if (m_pCheckInfo != nullptr) {
    for (int i = 0; i < m_pLayout->GetCount(); ++i) {
      auto* item = static_cast<CMenuElementUI*>(m_pLayout->GetItemAt(i)->GetInterface(L"MenuElement"));
      if (item == nullptr || !item->IsCheckItem()) continue;
      const auto it = m_pCheckInfo->find(item->GetName());
      if (it != m_pCheckInfo->end()) item->SetChecked(it->second);
    }
  }
  m_pm.AttachDialog(m_pLayout);
  m_pm.AddNotifier(this);
  return true;
}

RECT CMenuWnd::Place(SIZE size) const {
  int x = (m_dwAlignment & eMenuAlignment_Right) ? m_ptBase.x - size.cx : m_ptBase.x;
  int y = (m_dwAlignment & eMenuAlignment_Bottom) ? m_ptBase.y - size.cy : m_ptBase.y;
  RECT full{};
  RECT work{};
  int dpi = 96;
  if (ScreenOf(GetHWND()).GetMonitor(GetHWND(), full, work, dpi)) {
    x = std::max<int>(work.left, std::min<int>(x, work.right - size.cx));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - size.cy));
  }
  return RECT{x, y, x + size.cx, y + size.cy};
}

LRESULT CMenuWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_CREATE: {
      m_pm.Init(GetHWND(), GetBackend());
      if (IWindowBackend* backend = GetBackend()) {
        const HWND hWnd = GetHWND();
        backend->SetInputSink([hWnd](UINT m, WPARAM w, LPARAM l) { return ::SendMessage(hWnd, m, w, l); });
      }
      if (!Build()) return -1;
      // The menu's size: its own fixed size, else what its items ask for.
      SIZE size{m_pLayout->GetFixedWidth(), m_pLayout->GetFixedHeight()};
      const RECT inset = m_pLayout->GetInset();
      if (size.cx <= 0 || size.cy <= 0) {
        int width = 0;
        int height = inset.top + inset.bottom;
        for (int i = 0; i < m_pLayout->GetCount(); ++i) {
          CControlUI* item = m_pLayout->GetItemAt(i);
          if (!item->IsVisible()) continue;
          const SIZE sz = item->EstimateSize(SIZE{9999, 9999});
          width = std::max<int>(width, sz.cx);
          height += sz.cy;
        }
        if (size.cx <= 0) size.cx = std::max<int>(m_pLayout->Scale(120), width + inset.left + inset.right);
        if (size.cy <= 0) size.cy = std::max<int>(1, height);
      }
      MoveWindow(Place(size));
      return 0;
    }
    case WM_KILLFOCUS: {
      // Focus to another of our menus (a sub-menu opening) keeps the menus; anything else ends them.
      const HWND next = reinterpret_cast<HWND>(wParam);
      if (!m_bClosing && !IsMenuWindow(next)) {
        m_bClosing = true;
        const std::vector<CMenuWnd*> menus = OpenMenus();
        for (CMenuWnd* menu : menus) menu->Close(0);
      }
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        Close(0);
        return 0;
      }
      break;
    case WM_DESTROY:
      GiveSubItemsBack();
      break;
    default:
      break;
  }
  LRESULT lRes = 0;
  if (uMsg != WM_DESTROY && uMsg != WM_CLOSE && m_pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
  return DefaultMessage(uMsg, wParam, lParam);
}

void CMenuWnd::GiveSubItemsBack() {
  if (m_pOwner == nullptr || m_pLayout == nullptr) return;
  while (m_pLayout->GetCount() > 0) m_pLayout->RemoveAt(m_pLayout->GetCount() - 1, true);
}

void CMenuWnd::Notify(TNotifyUI&) {}

void CMenuWnd::OnItemClick(int iIndex) {
  CControlUI* control = m_pLayout != nullptr ? m_pLayout->GetItemAt(iIndex) : nullptr;
  auto* item = control != nullptr ? static_cast<CMenuElementUI*>(control->GetInterface(L"MenuElement")) : nullptr;
  if (item == nullptr || !item->IsEnabled()) return;
  if (item->GetSubItemCount() > 0) {
    // The sub-menu opens to the right of the item (to the left where the screen ends).
    const RECT pos = item->GetPos();
    const POINT at = ClientToScreen(POINT{pos.right, pos.top});
    auto* sub = new CMenuWnd;
    sub->Init(item, nullptr, at, m_pMainManager, m_pCheckInfo, eMenuAlignment_Left | eMenuAlignment_Top);
    return;
  }
  if (item->IsCheckItem()) {
    item->SetChecked(!item->GetChecked());
    if (m_pCheckInfo != nullptr) (*m_pCheckInfo)[item->GetName()] = item->GetChecked();
  }
  auto* cmd = new MenuCmd{};
  CopyText(cmd->szName, 256, item->GetName());
  CopyText(cmd->szUserData, 1024, item->GetUserData());
  CopyText(cmd->szText, 1024, item->GetText());
  cmd->bChecked = item->GetChecked() ? TRUE : FALSE;
  const HWND target = m_pMainManager != nullptr ? m_pMainManager->GetPaintWindow() : nullptr;
  // Every open menu goes; the record follows them to the owner, who releases it.
  m_bClosing = true;
  const std::vector<CMenuWnd*> menus = OpenMenus();
  for (CMenuWnd* menu : menus) {
    menu->m_bClosing = true;
    menu->Close(0);
  }
  if (target == nullptr || !::PostMessage(target, WM_MENUCLICK, reinterpret_cast<WPARAM>(cmd), 0)) {
    DeleteMenuCmd(cmd);
  }
}

void CMenuWnd::OnFinalMessage(HWND) {
  auto& menus = OpenMenus();
  menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
  // A sub-menu is the menu's own; a menu opened by the program belongs to whoever made it
  // (the main window deletes its tray menu before it opens the next one).
  if (m_pOwner != nullptr) delete this;
}

}  // namespace DuiLib
