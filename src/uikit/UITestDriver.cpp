#include "uikit/UITestDriver.h"

#include <filesystem>
#include <system_error>

#include "platform/Text.h"
#include "platform/Tick.h"
#include "platform/Window.h"
#include "uikit/UIControl.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UIManager.h"

namespace DuiLib {

CUITestDriver::CUITestDriver(CPaintManagerUI& manager, CHeadlessBackend& backend)
    : m_manager(manager), m_backend(backend) {}

LRESULT CUITestDriver::Send(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return m_backend.Inject(uMsg, wParam, lParam);
}

CControlUI* CUITestDriver::Find(LPCTSTR pstrName) const { return m_manager.FindControl(pstrName); }

bool CUITestDriver::CenterOf(LPCTSTR pstrName, POINT& pt) const {
  CControlUI* control = Find(pstrName);
  if (control == nullptr || !control->IsVisible()) return false;
  const RECT& rc = control->GetPos();
  if (IsRectEmpty(rc)) return false;
  pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  return true;
}

void CUITestDriver::MoveTo(POINT pt) { Send(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y)); }

bool CUITestDriver::Hover(LPCTSTR pstrName) {
  // The layout must be current for the control's position to mean anything.
  Paint();
  POINT pt;
  if (!CenterOf(pstrName, pt)) return false;
  MoveTo(pt);
  return true;
}

void CUITestDriver::LeaveWindow() { Send(WM_MOUSELEAVE, 0, 0); }

void CUITestDriver::ButtonDown(POINT pt) { Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }

void CUITestDriver::ButtonUp(POINT pt) { Send(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }

void CUITestDriver::ClickAt(POINT pt) {
  MoveTo(pt);
  ButtonDown(pt);
  ButtonUp(pt);
}

bool CUITestDriver::Click(LPCTSTR pstrName) {
  Paint();
  POINT pt;
  if (!CenterOf(pstrName, pt)) return false;
  ClickAt(pt);
  return true;
}

bool CUITestDriver::DoubleClick(LPCTSTR pstrName) {
  Paint();
  POINT pt;
  if (!CenterOf(pstrName, pt)) return false;
  ClickAt(pt);
  Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  ButtonUp(pt);
  return true;
}

bool CUITestDriver::RightClick(LPCTSTR pstrName) {
  Paint();
  POINT pt;
  if (!CenterOf(pstrName, pt)) return false;
  MoveTo(pt);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
  Send(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  return true;
}

bool CUITestDriver::Wheel(LPCTSTR pstrName, int delta) {
  Paint();
  POINT pt;
  if (!CenterOf(pstrName, pt)) return false;
  MoveTo(pt);
  Send(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(static_cast<short>(delta))), MAKELPARAM(pt.x, pt.y));
  return true;
}

void CUITestDriver::PressKey(WPARAM vk) {
  Send(WM_KEYDOWN, vk, 0);
  Send(WM_KEYUP, vk, 0);
}

void CUITestDriver::Type(LPCTSTR pstrText) {
  if (pstrText == nullptr) return;
  for (const wchar_t* p = pstrText; *p != L'\0'; ++p) Send(WM_CHAR, static_cast<WPARAM>(*p), 0);
}

void CUITestDriver::AdvanceTime(platform::ManualClock& clock, DWORD ms) {
  clock.Advance(ms);
  PumpMessages();
  Paint();
}

void CUITestDriver::PumpMessages() { platform::PumpPendingMessages(); }

std::vector<RECT> CUITestDriver::Paint() { return m_manager.Paint(); }

bool CUITestDriver::SavePng(LPCTSTR pstrPath) {
  Paint();
  const std::filesystem::path path(platform::WideToUtf8(pstrPath != nullptr ? pstrPath : L""));
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return m_backend.SavePng(pstrPath);
}

DWORD CUITestDriver::GetPixel(int x, int y) {
  Paint();
  return m_backend.GetPixel(x, y);
}

}  // namespace DuiLib
