#include "uikit/UIHeadlessHost.h"

#include "uikit/UIDlgBuilder.h"

namespace DuiLib {

CHeadlessHost::CHeadlessHost() : m_driver(m_manager, m_backend) {
  m_manager.Init(nullptr, &m_backend, L"headless");
  m_backend.SetInputSink([this](UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    m_manager.MessageHandler(uMsg, wParam, lParam, result);
    return result;
  });
  m_backend.SetVisible(true);
}

CHeadlessHost::~CHeadlessHost() { m_backend.SetInputSink(nullptr); }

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
