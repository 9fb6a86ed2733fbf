// CUITestDriver: drives a window the way a person would, for tests of the kit and of whole
// windows of the program. It finds controls by name, moves the pointer, clicks, types and
// presses keys, repaints and saves the window as a PNG.
//
// Input goes into the window's backend (CHeadlessBackend::Inject), so it takes the same path as
// input from a screen: through the window's procedure when a window object set the backend's
// input sink, or straight into the paint manager otherwise.
#pragma once

#include <vector>

#include "uikit/UIDefine.h"

namespace platform {
class ManualClock;
}

namespace DuiLib {

class CControlUI;
class CHeadlessBackend;
class CPaintManagerUI;

class CUITestDriver {
 public:
  CUITestDriver(CPaintManagerUI& manager, CHeadlessBackend& backend);

  CControlUI* Find(LPCTSTR pstrName) const;
  // The middle of a control that is shown; false when there is no such control.
  bool CenterOf(LPCTSTR pstrName, POINT& pt) const;

  // Pointer. Each returns false when the named control is missing or hidden.
  bool Hover(LPCTSTR pstrName);
  void MoveTo(POINT pt);
  void LeaveWindow();
  bool Click(LPCTSTR pstrName);
  void ClickAt(POINT pt);
  bool DoubleClick(LPCTSTR pstrName);
  bool RightClick(LPCTSTR pstrName);
  void ButtonDown(POINT pt);
  void ButtonUp(POINT pt);
  bool Wheel(LPCTSTR pstrName, int delta);

  // Keyboard, to the focused control: a key press (down and up), or text as characters.
  void PressKey(WPARAM vk);
  void Type(LPCTSTR pstrText);

  // Time: moves the test's clock on and runs what fell due on the thread's loop (timers, posted
  // messages), then repaints. PumpMessages only runs what is ready now.
  void AdvanceTime(platform::ManualClock& clock, DWORD ms);
  void PumpMessages();

  // Lays out and repaints what is dirty; the rectangles painted.
  std::vector<RECT> Paint();
  // Paints, then saves the window (creating the folder when needed).
  bool SavePng(LPCTSTR pstrPath);
  DWORD GetPixel(int x, int y);

  LRESULT Send(UINT uMsg, WPARAM wParam, LPARAM lParam);

 private:
  CPaintManagerUI& m_manager;
  CHeadlessBackend& m_backend;
};

}  // namespace DuiLib
