// A window hears WM_SHOWWINDOW when it is shown or hidden, once per change, as from the system.
#include <gtest/gtest.h>

#include <vector>

#include "uikit/UIWindow.h"

using namespace DuiLib;

namespace {

// A window that notes the wParam of each WM_SHOWWINDOW it gets is shown and hidden, with repeats,
// to check that only real changes are reported.
class CShowRecorder : public CWindowWnd {
 public:
  std::vector<WPARAM> shows;

 protected:
  LPCTSTR GetWindowClassName() const override { return L"ShowRecorder"; }
  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
    if (uMsg == WM_SHOWWINDOW) shows.push_back(wParam);
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
  }
};

TEST(ShowWindowNoticeTest, ShowingAndHidingSendOneNoticePerChange) {
  CShowRecorder wnd;
  ASSERT_NE(wnd.Create(nullptr, L"show", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
  wnd.ShowWindow(true, false);
  wnd.ShowWindow(true, false);
  wnd.ShowWindow(false, false);
  wnd.ShowWindow(false, false);
  wnd.ShowWindowCmd(SW_SHOWNORMAL);
  // Five calls make three changes: shown, hidden, shown again. The two repeats add nothing.
  EXPECT_EQ(wnd.shows, (std::vector<WPARAM>{1, 0, 1}));
  wnd.Close(0);
  // Handles messages still queued while the window object exists.
  platform::PumpPendingMessages();
}

}  // namespace
