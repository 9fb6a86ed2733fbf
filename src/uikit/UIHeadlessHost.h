// CHeadlessHost: a bare window without a screen: a platform window (so that timers and posted
// paints run on the thread's loop) whose paint manager draws on a headless backend, with a test
// driver. It stands in for a window object where the kit is tested on its own, and in the
// benchmarks. Windows of the program own their paint manager themselves and drive it the same
// way (CUITestDriver on their manager and backend).
#pragma once

#include "uikit/UIHeadlessBackend.h"
#include "uikit/UIManager.h"
#include "uikit/UITestDriver.h"

namespace DuiLib {

class CControlUI;
class IDialogBuilderCallback;

class CHeadlessHost {
 public:
  CHeadlessHost();
  ~CHeadlessHost();
  CHeadlessHost(const CHeadlessHost&) = delete;
  CHeadlessHost& operator=(const CHeadlessHost&) = delete;

  // Builds a skin (file, index key or XML text) as the window's tree and sizes the window: to
  // cx, cy when given, else to the skin's <Window size>. Returns the root, nullptr on failure.
  CControlUI* Load(LPCTSTR xml, IDialogBuilderCallback* pCallback = nullptr, int cx = 0, int cy = 0);

  CPaintManagerUI& Manager() { return m_manager; }
  CHeadlessBackend& Backend() { return m_backend; }
  CUITestDriver& Driver() { return m_driver; }
  HWND GetHWND() const { return m_hWnd; }

 private:
  LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;
  CHeadlessBackend m_backend;
  CPaintManagerUI m_manager;
  CUITestDriver m_driver;
};

}  // namespace DuiLib
