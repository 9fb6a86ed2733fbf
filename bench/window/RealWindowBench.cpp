// From a user's input on the real window to the repainted frame on the screen, for a change of
// one control: each iteration presses and releases the mouse button (or a key) through XTest on
// an X server of the benchmark's own, lets the program's loop run, and ends when the screen
// itself (read back from the X server) shows the control's new colour.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "support/XvfbServer.h"
#include "uikit/SdlScreen.h"
#include "uikit/UIButton.h"
#include "uikit/WindowImplBase.h"

using namespace DuiLib;

namespace {

constexpr DWORD kColourA = 0xFF2D7FF9;
constexpr DWORD kColourB = 0xFFF97F2D;

const wchar_t* kSkin =
    L"<Window size='400,240'><VerticalLayout bkcolor='#FF1E2A38'>"
    L"<Button name='target' text='press' bkcolor='#FF2D7FF9' height='80' width='200' padding='100,40,0,0'/>"
    L"<Control/></VerticalLayout></Window>";

// The button changes colour on every click and on every key that reaches the window.
class CBenchWindow : public WindowImplBase {
 public:
  void OnClick(TNotifyUI& msg) override {
    if (msg.pSender != nullptr && msg.pSender->GetName() == L"target") Toggle();
  }
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) override {
    // A key is the window's own here: the focused button would otherwise click itself as well.
    bHandled = uMsg == WM_KEYDOWN ? TRUE : FALSE;
    if (uMsg == WM_KEYDOWN) Toggle();
    return 0;
  }
  void Toggle() {
    CControlUI* target = m_pm.FindControl(L"target");
    target->SetBkColor(target->GetBkColor() == kColourA ? kColourB : kColourA);
  }

 protected:
  CDuiString GetSkinFile() override { return CDuiString(kSkin); }
  LPCTSTR GetWindowClassName() const override { return L"BenchWnd"; }
};

struct Fixture {
  testsupport::CXvfbServer server{800, 600};
  CSdlScreen screen;
  CBenchWindow window;
  Display* display = nullptr;
  POINT target{};
  bool ok = false;

  Fixture() {
    if (!server.Ok() || !screen.Install()) return;
    if (window.Create(nullptr, L"bench", UI_WNDSTYLE_DIALOG, 0, 100, 100, 400, 240) == nullptr) return;
    display = XOpenDisplay(server.Display().c_str());
    if (display == nullptr) return;
    RunUntil([&] { return window.GetPaintManager().FindControl(L"target")->GetPos().right > 0; });
    const RECT r = window.GetPaintManager().FindControl(L"target")->GetPos();
    target = window.ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    XTestFakeMotionEvent(display, -1, target.x, target.y, 0);
    XFlush(display);
    ok = RunUntil([&] { return ScreenColour() == (kColourA & 0xFFFFFF); });
  }
  ~Fixture() {
    window.DestroyWindow();
    if (display != nullptr) XCloseDisplay(display);
    screen.Uninstall();
  }

  // What the X server shows at the control now.
  DWORD ScreenColour() const {
    XImage* image = XGetImage(display, DefaultRootWindow(display), target.x - 80, target.y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    const DWORD px = static_cast<DWORD>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return px;
  }

  template <typename F>
  bool RunUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      platform::PumpPendingMessages();
      screen.Backend().Wait(0);
    }
    return true;
  }
};

// Made on first use and destroyed by main once the benchmarks ran, while the UI thread's loop
// still exists (a static would outlive it), which stops the X server.
std::unique_ptr<Fixture>& SharedSlot() {
  static std::unique_ptr<Fixture> fixture;
  return fixture;
}

Fixture& Shared() {
  if (!SharedSlot()) SharedSlot() = std::make_unique<Fixture>();
  return *SharedSlot();
}

template <typename Inject>
void RunLatency(benchmark::State& state, Inject inject) {
  Fixture& f = Shared();
  if (!f.ok) {
    state.SkipWithError("no X server or window");
    return;
  }
  for (auto _ : state) {
    const DWORD before = f.ScreenColour();
    const DWORD expected = (before == (kColourA & 0xFFFFFF) ? kColourB : kColourA) & 0xFFFFFF;
    inject(f);
    XFlush(f.display);
    if (!f.RunUntil([&] { return f.ScreenColour() == expected; })) {
      state.SkipWithError("the change never reached the screen");
      return;
    }
  }
}

void BM_MouseClickToFrameOnScreen(benchmark::State& state) {
  RunLatency(state, [](Fixture& f) {
    XTestFakeButtonEvent(f.display, 1, True, 0);
    XTestFakeButtonEvent(f.display, 1, False, 0);
  });
}
BENCHMARK(BM_MouseClickToFrameOnScreen)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KeyPressToFrameOnScreen(benchmark::State& state) {
  RunLatency(state, [](Fixture& f) {
    const KeyCode space = XKeysymToKeycode(f.display, XK_space);
    XTestFakeKeyEvent(f.display, space, True, 0);
    XTestFakeKeyEvent(f.display, space, False, 0);
  });
}
BENCHMARK(BM_KeyPressToFrameOnScreen)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  SharedSlot().reset();
  benchmark::Shutdown();
  return 0;
}
