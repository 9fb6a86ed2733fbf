#include "keyboard/ScreenWnd.h"

#include <algorithm>

#include "device/TextUtils.h"
#include "platform/Text.h"
#include "uikit/UICursor.h"
#include "uikit/UIManager.h"
#include "uikit/UIRender.h"
#include "uikit/UIWindowScreen.h"

using namespace DuiLib;

namespace {

constexpr int kGridLine = 0xFF323232;  // RGB(50, 50, 50)
constexpr int kDpis[] = {48, 72, 96, 120, 144, 168, 192};

DWORD Argb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (static_cast<DWORD>(r) << 16) | (static_cast<DWORD>(g) << 8) | b;
}

// The surface the editor paints its grid on: the whole client area of the window.
class CScreenCanvasUI : public CControlUI {
 public:
  explicit CScreenCanvasUI(ScreenWnd& owner) : m_owner(owner) {}
  LPCTSTR GetClass() const override { return L"ScreenCanvas"; }
  void PaintStatusImage(HDC hDC) override { m_owner.PaintGrid(hDC, GetPos()); }

 private:
  ScreenWnd& m_owner;
};

}  // namespace

ScreenWnd::ScreenWnd() : m_grid(ScreenFrame::kPixels) {}

void ScreenWnd::SetDpi(int dpi) {
  if (dpi == m_dpi) return;
  if (std::find(std::begin(kDpis), std::end(kDpis), dpi) == std::end(kDpis)) {
    DebugTrace(L"SET_WND DPI SET ERROR");
    dpi = 96;
  }
  m_dpi = dpi;
  if (GetHWND() != nullptr) m_pm.SetDPI(dpi);
}

void ScreenWnd::SetTool(int tool) {
  m_tool = tool == kPen ? kPen : kEraser;
  m_cursorReload = true;
}

int ScreenWnd::CellSize() const {
  // The canvas fills the client area; its rectangle follows the DPI as soon as it is laid out.
  const RECT rc = (m_canvas != nullptr && m_canvas->GetPos().bottom > m_canvas->GetPos().top) ? m_canvas->GetPos()
                                                                                              : GetClientRect();
  return std::max(1, static_cast<int>((rc.bottom - rc.top) / ScreenFrame::kHeight));
}

void ScreenWnd::Repaint() {
  if (m_canvas != nullptr) m_canvas->Invalidate();
}

void ScreenWnd::InitWindow() {
  m_closeBtn = m_pm.FindControl(L"closebtn");
  if (m_dpi != 96) m_pm.SetDPI(m_dpi);
}

void ScreenWnd::OnFinalMessage(HWND) {}

void ScreenWnd::OnClick(TNotifyUI& msg) {
  if (msg.pSender == nullptr) return;
  if (msg.pSender == m_closeBtn) {
    Close(0);
  } else if (msg.pSender->GetName() == L"okbtn") {
    Close(1);
  }
}

CControlUI* ScreenWnd::CreateControl(LPCTSTR pstrClass) {
  if (CDuiString(pstrClass) != L"ScreenCanvas") return nullptr;
  m_canvas = new CScreenCanvasUI(*this);
  return m_canvas;
}

void ScreenWnd::PaintGrid(HDC hDC, const RECT& rc) {
  const int cell = CellSize();
  CRenderEngine::DrawColor(hDC, rc, Argb(m_background.r, m_background.g, m_background.b));
  for (int i = 0; i <= ScreenFrame::kWidth; ++i) {
    const RECT line{rc.left + i * cell, rc.top, rc.left + i * cell + 1, rc.bottom};
    CRenderEngine::DrawColor(hDC, line, kGridLine);
  }
  for (int i = 0; i <= ScreenFrame::kHeight; ++i) {
    const RECT line{rc.left, rc.top + i * cell, rc.right, rc.top + i * cell + 1};
    CRenderEngine::DrawColor(hDC, line, kGridLine);
  }
  if (cell < 2) return;
  for (int y = 0; y < ScreenFrame::kHeight; ++y) {
    for (int x = 0; x < ScreenFrame::kWidth; ++x) {
      const ScreenPixel& p = m_grid[static_cast<std::size_t>(y * ScreenFrame::kWidth + x)];
      if (p.lit == 0) continue;
      const RECT r{rc.left + x * cell + 1, rc.top + y * cell + 1, rc.left + (x + 1) * cell, rc.top + (y + 1) * cell};
      CRenderEngine::DrawColor(hDC, r, Argb(p.r, p.g, p.b));
    }
  }
}

bool ScreenWnd::CellAt(int x, int y, int& cx, int& cy) const {
  if (x < 0 || y < 0) return false;
  const int cell = CellSize();
  cx = x / cell;
  cy = y / cell;
  return cx < ScreenFrame::kWidth && cy < ScreenFrame::kHeight;
}

void ScreenWnd::ApplyTool(int cx, int cy) {
  for (int r = 0; r < m_penSize; ++r) {
    for (int c = 0; c < m_penSize; ++c) {
      const int x = cx + c;
      const int y = cy + r;
      if (x < 0 || y < 0 || x >= ScreenFrame::kWidth || y >= ScreenFrame::kHeight) continue;
      ScreenPixel& p = m_grid[static_cast<std::size_t>(y * ScreenFrame::kWidth + x)];
      if (m_tool == kPen) {
        p = ScreenPixel{m_pen.r, m_pen.g, m_pen.b, 1};
      } else if (p.lit != 0) {
        p = ScreenPixel{m_background.r, m_background.g, m_background.b, 0};
      }
    }
  }
  Repaint();
}

void ScreenWnd::EnsureSnapshots() {
  if (m_snapshots.size() == 2) return;
  m_snapshots.assign(2, ScreenSnapshot{m_grid, 0});
}

void ScreenWnd::RotateSnapshots() {
  m_snapshots[0].valid = 0;
  m_snapshots[0].grid = m_snapshots[1].grid;
  m_snapshots[1].grid = m_grid;
  m_snapshots[1].valid = 1;
}

void ScreenWnd::Send(UINT message) {
  if (m_notify != nullptr) ::SendMessage(m_notify, message, 0, 0);
}

void ScreenWnd::StrokeDown(int x, int y) {
  EnsureSnapshots();
  m_snapshots[0].valid = 1;
  m_snapshots[1].valid = 1;
  Send(kEditBegin);
  m_drawing = true;
  int cx = 0;
  int cy = 0;
  if (!CellAt(x, y, cx, cy)) return;
  m_lastX = cx;
  m_lastY = cy;
  ApplyTool(cx, cy);
}

void ScreenWnd::StrokeMove(int x, int y) {
  if (!m_drawing) return;
  int cx = 0;
  int cy = 0;
  if (!CellAt(x, y, cx, cy)) return;
  if (cx == m_lastX && cy == m_lastY) return;
  m_lastX = cx;
  m_lastY = cy;
  ApplyTool(cx, cy);
}

void ScreenWnd::StrokeUp() {
  EnsureSnapshots();
  RotateSnapshots();
  m_drawing = false;
  m_lastX = m_lastY = -10;
  Send(kEditEnd);
}

void ScreenWnd::StrokeLeave() {
  if (!m_drawing) return;
  if (m_snapshots.size() == 2 && m_snapshots[0].valid == 1) RotateSnapshots();
  m_cursorReload = true;
  m_drawing = false;
  m_lastX = m_lastY = -10;
  Send(kEditEnd);
}

LRESULT ScreenWnd::OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
  StrokeDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  bHandled = FALSE;
  return 0;
}

LRESULT ScreenWnd::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  if (m_drawing) StrokeUp();
  bHandled = FALSE;
  return 0;
}

LRESULT ScreenWnd::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled) {
  StrokeMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  bHandled = FALSE;
  return 0;
}

void ScreenWnd::LoadToolCursor() {
  // The cursors live in the skin folder beside the editor's skin.
  const CDuiString file = CPaintManagerUI::GetResourcePath() +
                          (m_tool == kPen ? L"Cursor/pen.ico" : L"Cursor/eraser.ico");
  CUICursor cursor;
  if (cursor.LoadFromFile(platform::WideToUtf8(file.GetData()))) SetWindowCursor(&cursor);
}

LRESULT ScreenWnd::OnMouseHover(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  if (m_cursorReload) {
    LoadToolCursor();
    m_cursorReload = false;
  }
  bHandled = FALSE;
  return 0;
}

LRESULT ScreenWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
  if (uMsg == WM_MOUSELEAVE) {
    StrokeLeave();
  } else if (uMsg == WM_DPICHANGED) {
    m_dpi = LOWORD(wParam);
    m_pm.SetDPI(m_dpi);
    m_pm.ResetDPIAssets();
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
      SetWindowPos(nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_pm.GetRoot() != nullptr) m_pm.GetRoot()->NeedUpdate();
  } else if (uMsg == WM_TIMER && wParam == 1) {
    ::KillTimer(GetHWND(), 1);
  }
  bHandled = FALSE;
  return 0;
}

void ScreenWnd::PlaceScreenWindow(CWindowWnd& window, const RECT& area, const RECT& work, bool hasParent) {
  const RECT rc = window.GetWindowRect();
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  int x = static_cast<int>((area.left + area.right) / 2 - 0.736 * width);
  int y = static_cast<int>((area.top + area.bottom) / 2 - 0.52 * height);
  x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
  y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  if (hasParent) {
    x -= area.left;
    y -= area.top;
  }
  window.SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  window.ShowWindow(true, false);
}

void ScreenWnd::PlaceOverParent(CWindowWnd& window) {
  if (window.GetHWND() == nullptr) return;
  const HWND parent = window.GetParent();
  RECT full{};
  RECT work{};
  int dpi = 96;
  CWindowWnd::ScreenOf(window.GetHWND()).GetMonitor(parent != nullptr ? parent : window.GetHWND(), full, work, dpi);
  CWindowWnd* parentWnd = parent != nullptr ? CWindowWnd::FromHandle(parent) : nullptr;
  const RECT area = parentWnd != nullptr ? parentWnd->GetWindowRect() : work;
  PlaceScreenWindow(window, area, work, parentWnd != nullptr);
}
