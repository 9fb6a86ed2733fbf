#include "uikit/UITrayIcon.h"

#include "platform/StatusNotifierTray.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "uikit/UICursor.h"
#include "uikit/UIWindow.h"

namespace DuiLib {
namespace {

CTrayIcon::TrayFactory& Factory() {
  static CTrayIcon::TrayFactory factory;
  return factory;
}

}  // namespace

CTrayIcon::CTrayIcon() = default;

CTrayIcon::~CTrayIcon() { DeleteTrayIcon(); }

void CTrayIcon::SetTrayFactory(TrayFactory factory) { Factory() = std::move(factory); }

void CTrayIcon::CreateTrayIcon(HWND hWnd, UINT uIDResource, LPCTSTR pstrToolTip, UINT uCallbackMessage) {
  if (hWnd == nullptr) return;
  platform::TrayIconImage image;
  CUICursor picture;
  const CDuiString path = CWindowWnd::GetIconResourcePath(uIDResource);
  if (!path.IsEmpty() && picture.LoadFromFile(platform::WideToUtf8(path.str()), 32)) {
    image.width = picture.width;
    image.height = picture.height;
    image.argb = std::move(picture.argb);
  }
  Show(hWnd, uIDResource, image, pstrToolTip, uCallbackMessage);
}

void CTrayIcon::CreateTrayIcon(HWND hWnd, UINT uIDResource, const CUICursor& picture, LPCTSTR pstrToolTip,
                               UINT uCallbackMessage) {
  if (hWnd == nullptr) return;
  platform::TrayIconImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.argb = picture.argb;
  Show(hWnd, uIDResource, image, pstrToolTip, uCallbackMessage);
}

void CTrayIcon::Show(HWND hWnd, UINT uIDResource, const platform::TrayIconImage& image, LPCTSTR pstrToolTip,
                     UINT uCallbackMessage) {
  DeleteTrayIcon();
  m_hWnd = hWnd;
  m_uID = uIDResource;
  m_uMessage = uCallbackMessage != 0 ? uCallbackMessage : UIMSG_TRAYICON;
  m_sToolTip = pstrToolTip != nullptr ? pstrToolTip : L"";
  if (!m_tray) m_tray = Factory() ? Factory()() : std::make_unique<platform::CStatusNotifierTray>();
  if (!m_tray) return;

  // Clicks arrive on the bus thread: they are posted, never handled there.
  const HWND target = m_hWnd;
  const UINT message = m_uMessage;
  const UINT id = m_uID;
  m_tray->SetClickHandler([target, message, id](platform::TrayButton button, int, int) {
    switch (button) {
      case platform::TrayButton::Left:
        ::PostMessage(target, message, id, WM_LBUTTONDOWN);
        ::PostMessage(target, message, id, WM_LBUTTONUP);
        break;
      case platform::TrayButton::Right:
        ::PostMessage(target, message, id, WM_RBUTTONDOWN);
        ::PostMessage(target, message, id, WM_RBUTTONUP);
        break;
      case platform::TrayButton::Middle:
        ::PostMessage(target, message, id, WM_MBUTTONUP);
        break;
    }
  });
  const int result = m_tray->Show(image, m_sToolTip.str());
  m_bVisible = result == platform::TRAY_OK;
  if (!m_bVisible) Trace(L"tray: no tray icon (%d)\n", result);
}

void CTrayIcon::DeleteTrayIcon() {
  if (m_tray) {
    m_tray->SetClickHandler(nullptr);
    m_tray->Remove();
  }
  m_bVisible = false;
}

bool CTrayIcon::SetTooltipText(LPCTSTR pstrTooltipText) {
  m_sToolTip = pstrTooltipText != nullptr ? pstrTooltipText : L"";
  if (!m_bVisible || !m_tray) return false;
  m_tray->SetTip(m_sToolTip.str());
  return true;
}

}  // namespace DuiLib
