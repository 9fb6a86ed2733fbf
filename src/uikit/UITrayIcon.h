// CTrayIcon: the program's icon in the desktop's tray. A left click on it posts the window the
// tray message (1025 unless another is given) with lParam WM_LBUTTONDOWN then WM_LBUTTONUP, a
// right click WM_RBUTTONDOWN then WM_RBUTTONUP, a middle click WM_MBUTTONUP; wParam is the icon's
// resource number. Where the desktop has no tray, CreateTrayIcon shows nothing and HasTray is
// false, so that the window can minimise instead of hiding.
#pragma once

#include <functional>
#include <memory>

#include "platform/Tray.h"
#include "platform/Types.h"
#include "uikit/UIString.h"

namespace DuiLib {

class CUICursor;

inline constexpr UINT UIMSG_TRAYICON = 1025;

class CTrayIcon {
 public:
  using TrayFactory = std::function<std::unique_ptr<platform::ITray>()>;

  CTrayIcon();
  ~CTrayIcon();
  CTrayIcon(const CTrayIcon&) = delete;
  CTrayIcon& operator=(const CTrayIcon&) = delete;

  // The icon picture comes from the icon registered for the resource number (CWindowWnd).
  void CreateTrayIcon(HWND hWnd, UINT uIDResource, LPCTSTR pstrToolTip = nullptr, UINT uCallbackMessage = 0);
  // The same with the picture already at hand (the one the window shows for the number).
  void CreateTrayIcon(HWND hWnd, UINT uIDResource, const CUICursor& picture, LPCTSTR pstrToolTip = nullptr,
                      UINT uCallbackMessage = 0);
  void DeleteTrayIcon();
  bool SetTooltipText(LPCTSTR pstrTooltipText);
  CDuiString GetTooltipText() const { return m_sToolTip; }
  bool IsVisible() const { return m_bVisible; }
  // Whether the last CreateTrayIcon found a tray.
  bool HasTray() const { return m_bVisible; }
  UINT GetCallbackMessage() const { return m_uMessage; }

  // What makes the tray (the session bus's StatusNotifierItem unless a test gives another).
  static void SetTrayFactory(TrayFactory factory);

 private:
  void Show(HWND hWnd, UINT uIDResource, const platform::TrayIconImage& image, LPCTSTR pstrToolTip,
            UINT uCallbackMessage);

  std::unique_ptr<platform::ITray> m_tray;
  HWND m_hWnd = nullptr;
  UINT m_uID = 0;
  UINT m_uMessage = UIMSG_TRAYICON;
  CDuiString m_sToolTip;
  bool m_bVisible = false;
};

}  // namespace DuiLib
