// ScreenWnd: the keyboard screen's pixel editor, a child window of the main window. The user
// paints the current frame's 160 x 96 cells with the pen or erases lit cells; each stroke is
// told to the main window (1012 at mouse-down, 1013 when it ends) and can be undone once.
#pragma once

#include <vector>

#include "keyboard/ScreenFrame.h"
#include "uikit/WindowImplBase.h"

struct ScreenSnapshot {
  std::vector<ScreenPixel> grid;
  int valid = 0;
};

class ScreenWnd : public DuiLib::WindowImplBase {
 public:
  static constexpr UINT kEditBegin = 1012;
  static constexpr UINT kEditEnd = 1013;
  enum Tool { kEraser = 0, kPen = 1 };

  ScreenWnd();
  ~ScreenWnd() override = default;

  // Where the stroke messages go (the main window).
  void SetNotifyWindow(HWND hwnd) { m_notify = hwnd; }
  void SetDpi(int dpi);
  int GetDpi() const { return m_dpi; }

  std::vector<ScreenPixel>& Grid() { return m_grid; }
  const std::vector<ScreenPixel>& Grid() const { return m_grid; }
  ScreenRgb& PenColour() { return m_pen; }
  ScreenRgb& BackgroundColour() { return m_background; }
  void SetTool(int tool);
  int GetTool() const { return m_tool; }
  void SetPenSize(int size) { m_penSize = size < 1 ? 1 : size; }
  int GetPenSize() const { return m_penSize; }
  std::vector<ScreenSnapshot>& Snapshots() { return m_snapshots; }
  // Pixels per cell side: the height of the editor's surface / 96, at least 1.
  int CellSize() const;
  // Repaints the whole editor.
  void Repaint();

  // The stroke, in client pixels.
  void StrokeDown(int x, int y);
  void StrokeMove(int x, int y);
  void StrokeUp();
  void StrokeLeave();
  // Applies the tool at a cell (pen size n covers n x n cells from it, clipped to the grid).
  void ApplyTool(int cx, int cy);

  // Draws the grid into a painting surface of the given size.
  void PaintGrid(HDC hDC, const RECT& rc);

  // Moves a window of unchanged size to its place over its parent: the parent's centre minus
  // 0.736 of its width and 0.52 of its height, kept inside the work area.
  static void PlaceScreenWindow(DuiLib::CWindowWnd& window, const RECT& parent, const RECT& work, bool hasParent);
  // The same over the window's own parent (or the work area of its monitor without one).
  static void PlaceOverParent(DuiLib::CWindowWnd& window);

  void InitWindow() override;
  void OnFinalMessage(HWND hWnd) override;
  void OnClick(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;
  LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT OnMouseHover(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(L"screen.xml"); }
  LPCTSTR GetWindowClassName() const override { return L"ScreenWnd"; }

 private:
  void EnsureSnapshots();
  void RotateSnapshots();
  void Send(UINT message);
  bool CellAt(int x, int y, int& cx, int& cy) const;
  void LoadToolCursor();

  std::vector<ScreenPixel> m_grid;
  ScreenRgb m_pen{255, 255, 255};
  ScreenRgb m_background{0, 0, 0};
  int m_tool = kPen;
  int m_penSize = 1;
  bool m_drawing = false;
  int m_lastX = -10;
  int m_lastY = -10;
  bool m_cursorReload = true;
  std::vector<ScreenSnapshot> m_snapshots;
  int m_dpi = 96;
  HWND m_notify = nullptr;
  DuiLib::CControlUI* m_closeBtn = nullptr;
  DuiLib::CControlUI* m_canvas = nullptr;
};
