// A skinned test window that records what it hears, and helpers to drive windows in the
// headless screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Window.h"
#include "support/Later.h"
#include "uikit/UIControl.h"
#include "uikit/UIWindowHeadless.h"
#include "uikit/WindowImplBase.h"

namespace wintest {

struct Heard {
  std::wstring type;
  std::wstring sender;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class CTestWindow : public DuiLib::WindowImplBase {
 public:
  explicit CTestWindow(std::wstring skin, std::wstring className = L"TestWnd")
      : m_skin(std::move(skin)), m_class(std::move(className)) {}

  std::vector<Heard> heard;
  std::vector<Heard> messages;  // custom messages: type empty, wParam/lParam, sender = number
  std::function<bool(DuiLib::TNotifyUI&)> onClick;  // true: handled, the kit's default skipped
  std::function<void(UINT, WPARAM, LPARAM)> onMessage;
  bool deleteOnFinal = false;
  bool* finalSeen = nullptr;

  void Notify(DuiLib::TNotifyUI& msg) override {
    heard.push_back({msg.sType.str(), msg.pSender != nullptr ? msg.pSender->GetName().str() : L"", msg.wParam,
                     msg.lParam});
    WindowImplBase::Notify(msg);
  }
  void OnClick(DuiLib::TNotifyUI& msg) override {
    if (onClick && onClick(msg)) return;
    WindowImplBase::OnClick(msg);
  }
  std::vector<WPARAM> activations;  // WM_ACTIVATE states, in order
  std::vector<UINT> pointer;        // WM_MOUSEHOVER and WM_MOUSELEAVE, in order
  std::vector<UINT> focus;          // WM_SETFOCUS and WM_KILLFOCUS, in order
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override {
    if (uMsg == WM_ACTIVATE) activations.push_back(wParam);
    if (uMsg == WM_MOUSEHOVER || uMsg == WM_MOUSELEAVE) pointer.push_back(uMsg);
    if (uMsg == WM_SETFOCUS || uMsg == WM_KILLFOCUS) focus.push_back(uMsg);
    if (uMsg >= WM_USER && uMsg < WM_APP) {
      messages.push_back({L"", std::to_wstring(uMsg), wParam, lParam});
      if (onMessage) onMessage(uMsg, wParam, lParam);
    }
    bHandled = FALSE;
    return 0;
  }
  void OnFinalMessage(HWND hWnd) override {
    WindowImplBase::OnFinalMessage(hWnd);
    if (finalSeen != nullptr) *finalSeen = true;
    if (deleteOnFinal) delete this;
  }
  int Count(const std::wstring& type, const std::wstring& sender = L"") const {
    int n = 0;
    for (const auto& h : heard)
      if (h.type == type && (sender.empty() || h.sender == sender)) ++n;
    return n;
  }

 protected:
  DuiLib::CDuiString GetSkinFile() override { return DuiLib::CDuiString(m_skin); }
  LPCTSTR GetWindowClassName() const override { return m_class.c_str(); }

 private:
  std::wstring m_skin;
  std::wstring m_class;
};

inline DuiLib::CHeadlessScreen& Screen() { return DuiLib::GetHeadlessScreen(); }

inline void Pump() { platform::PumpPendingMessages(); }

// The middle of a named control of a window, in its client pixels.
inline POINT CenterOf(DuiLib::WindowImplBase& wnd, const wchar_t* name) {
  DuiLib::CControlUI* c = wnd.GetPaintManager().FindControl(name);
  if (c == nullptr) return POINT{-1, -1};
  const RECT& r = c->GetPos();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void ClickControl(DuiLib::WindowImplBase& wnd, const wchar_t* name) {
  const POINT pt = CenterOf(wnd, name);
  Screen().Click(wnd.GetHWND(), pt.x, pt.y);
}

using testsupport::CLater;

}  // namespace wintest
