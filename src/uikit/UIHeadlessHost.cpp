#include "uikit/UIHeadlessHost.h"

#include "platform/Window.h"
#include "uikit/UIDlgBuilder.h"

namespace DuiLib {

CHeadlessHost::CHeadlessHost() : m_driver(m_manager, m_backend) {
  m_hWnd = platform::CreatePlatformWindow(
      [this](HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) { return WindowProc(hWnd, uMsg, wParam, lParam); },
      L"HeadlessHost", L"");
  m_manager.Init(m_hWnd, &m_backend, L"headless");
  // Input takes the window's path, as a screen backend's would.
  m_backend.SetInputSink([this](UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd != nullptr) return ::SendMessage(m_hWnd, uMsg, wParam, lParam);
    return WindowProc(nullptr, uMsg, wParam, lParam);
  });
  m_backend.SetVisible(true);
}

CHeadlessHost::~CHeadlessHost() {
  m_backend.SetInputSink(nullptr);
  // The timers end with the window; the manager, destroyed after it, keeps no handle to it.
  m_manager.RemoveAllTimers();
  m_manager.Init(nullptr, &m_backend, L"headless");
  if (m_hWnd != nullptr) platform::DestroyPlatformWindow(m_hWnd);
}

LRESULT CHeadlessHost::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (m_manager.MessageHandler(uMsg, wParam, lParam, result)) return result;
  if (hWnd == nullptr) return 0;
  return platform::DefWindowProc(hWnd, uMsg, wParam, lParam);
}

CControlUI* CHeadlessHost::Load(LPCTSTR xml, IDialogBuilderCallback* pCallback, int cx, int cy) {
  CDialogBuilder builder;
  CControlUI* root = builder.Create(xml, nullptr, pCallback, &m_manager);
  if (root == nullptr) return nullptr;
  m_manager.AttachDialog(root);
  if (cx <= 0 || cy <= 0) {
    const SIZE size = m_manager.GetInitSize();
    cx = size.cx;
    cy = size.cy;
  }
  m_manager.Resize(cx, cy);
  m_manager.Paint();
  return root;
}

}  // namespace DuiLib
