// logind's PrepareForSleep on the system bus reaches the main window as WM_POWERBROADCAST:
// suspend closes the window's custom handling and turns the lighting control off, resume opens
// it again.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <chrono>

#include "../support/PrivateBus.h"
#include "app/MainWndMessages.h"
#include "app/MainWndOperations.h"
#include "platform/BusConnection.h"
#include "platform/PowerNotify.h"
#include "platform/Window.h"

namespace {

// Keeps the arguments in call order, so the test can compare the whole sequence and a repeated or
// missing call shows up as well as a wrong value.
class CLightOps : public CMainWndOperations {
 public:
  std::vector<int> lightControl;
  void SetLightControl(int on) override { lightControl.push_back(on); }
};

// Returns sd-bus's own result, negative when the signal could not be sent. For the type "b" sd-bus
// reads an int from the variable arguments, hence 1 or 0.
int EmitPrepareForSleep(platform::CBusConnection& bus, bool suspending) {
  return bus.WithBus([&](sd_bus* b) {
    return sd_bus_emit_signal(b, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", "b",
                              suspending ? 1 : 0);
  });
}

// Runs the loop until the condition holds (posts from the bus thread wake it) or 5 s passed.
bool RunUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // This window exists for its timer: a tick about every 20 ms gives the loop a message, so the
  // condition and the deadline are looked at again even when no notice ever comes.
  HWND wake = platform::CreatePlatformWindow(
      [](HWND h, UINT m, WPARAM w, LPARAM l) { return platform::DefWindowProc(h, m, w, l); }, L"PowerWake", L"");
  ::SetTimer(wake, 1, 20);
  platform::RunModalLoop([&] { return condition() || std::chrono::steady_clock::now() > deadline; });
  platform::DestroyPlatformWindow(wake);
  // Asked once more after the loop, so running into the deadline gives false unless the condition
  // has come true by then.
  return condition();
}

}  // namespace

TEST(PowerNotice, SuspendAndResumeFromLogindReachTheWindow) {
  testsupport::CPrivateBus bus;
  ASSERT_TRUE(bus.Ok());
  platform::CBusConnection logind;
  logind.Open(platform::BusKind::System, bus.Address());
  // Owning logind's name on the private bus lets this connection play its part; a negative result
  // means the name was not granted.
  ASSERT_GE(logind.WithBus([](sd_bus* b) { return sd_bus_request_name(b, "org.freedesktop.login1", 0); }), 0);

  CLightOps ops;
  CMainWndMessages messages(ops);
  HWND wnd = platform::CreatePlatformWindow(
      [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        BOOL handled = FALSE;
        messages.OnWindowMessage(m, w, l, handled);
        return platform::DefWindowProc(h, m, w, l);
      },
      L"PowerMainWnd", L"");
  // The window procedure captures messages, so that object has to exist before the window; the
  // handle can therefore be handed over only afterwards.
  messages.SetWindow(wnd);
  platform::CPowerNotify power;
  // Watching starts before the first signal is emitted, because the bus does not keep signals for
  // those who subscribe later.
  ASSERT_TRUE(mainwnd::WatchPowerNotices(power, wnd, bus.Address()));

  ASSERT_GE(EmitPrepareForSleep(logind, true), 0);
  EXPECT_TRUE(RunUntil([&] { return !messages.IsSystemAwake(); }));
  // Resume is sent only once the suspend has been seen; sent together, the awake state could flip
  // back before the first wait looked at it.
  ASSERT_GE(EmitPrepareForSleep(logind, false), 0);
  EXPECT_TRUE(RunUntil([&] { return messages.IsSystemAwake(); }));
  // 0 comes from the suspend and 1 from the resume, one call for each.
  EXPECT_EQ(ops.lightControl, (std::vector<int>{0, 1}));
  // The watcher is stopped while its target window still exists, so it cannot post to a destroyed
  // one.
  power.Stop();
  platform::DestroyPlatformWindow(wnd);
}

TEST(PowerNotice, WithoutASystemBusNothingIsWatched) {
  platform::CPowerNotify power;
  EXPECT_FALSE(mainwnd::WatchPowerNotices(power, nullptr, "unix:path=/nonexistent/lomar-no-system-bus"));
}
