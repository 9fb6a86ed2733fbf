// The SDL screen backend on a real X server (Xvfb), driven by real X input through xdotool.
#include <gtest/gtest.h>

#include <fstream>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/XLibraryPins.h"
#include "../support/XvfbServer.h"
#include "ScreenReader.h"
#include "platform/X11Errors.h"
#include "uikit/SdlBackend.h"

#include <X11/Xlib.h>

using testsupport::CXvfbServer;
using testsupport::RunAndWait;

using namespace DuiLib;

namespace {

// One message as the sink received it; tests look these up in m_log after running the loop.
struct Msg {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// A made-up handle with no object behind it. The factor keeps different numbers apart and anything
// above 0 non-null: 1 gives 0x10, 14 gives 0xE0.
HWND FakeHandle(std::uintptr_t n) { return reinterpret_cast<HWND>(n * 16); }

class SdlBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::PinXLibraries();
    // One X server serves the whole suite, while gtest builds a new fixture, and so a new backend
    // and an empty log, for each test.
    s_server = new CXvfbServer(800, 600);
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(s_server->Ok());
    ASSERT_TRUE(m_backend.Init());
    // A message is logged before the optional callback runs, so a callback that searches m_log
    // already finds it. The test for an empty m_onMessage is needed because calling an empty
    // std::function throws.
    m_backend.SetSink([this](HWND h, UINT m, WPARAM w, LPARAM l) {
      m_log.push_back({h, m, w, l});
      if (m_onMessage) m_onMessage(h, m, w, l);
      return 0;
    });
  }

  // Runs the backend's loop until pred holds or five seconds pass.
  bool RunUntil(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first wait, so one that already holds returns true
    // without dispatching anything. The deadline is looked at between waits, so the loop can
    // overrun it by the length of one Wait call.
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      m_backend.Wait(50);
    }
    return true;
  }

  // Returns the earliest match, or null. The pointer leads into m_log, so it must not be used
  // after more messages are logged or the log is cleared; tests fetch it once their waiting is
  // done.
  const Msg* Find(HWND h, UINT m) const {
    for (const auto& x : m_log)
      if (x.hwnd == h && x.msg == m) return &x;
    return nullptr;
  }

  // A shown window at (x, y) of w × h filled with one colour.
  void MakeWindow(HWND h, int x, int y, int w, int hgt, std::uint32_t colour, SdlWindowStyle style = {}) {
    // The style is this function's own copy, so forcing popup here leaves the caller's style as it
    // was.
    style.popup = true;
    // RECT holds edges, not a size: (100, 80) with 200 by 150 becomes {100, 80, 300, 230}.
    ASSERT_TRUE(m_backend.CreateNativeWindow(h, L"test", RECT{x, y, x + w, y + hgt}, style));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * hgt, colour);
    // The stride is in bytes, four to a pixel. The buffer dies when this function returns, so a
    // window made here must not depend on it later.
    m_backend.Present(h, pixels.data(), w, hgt, w * 4, RECT{0, 0, w, hgt});
    m_backend.Show(h, true);
    m_backend.Pump();
  }

  // Runs an X input tool while the backend keeps dispatching, as a live program would: the tool
  // changes the keyboard map for the moment of a key, so the events must be read as they come.
  bool RunToolWhilePumping(const std::vector<std::string>& argv) {
    testsupport::CChildProcess tool;
    if (!tool.Start(argv)) return false;
    int code = -1;
    // The exit check is the loop's condition, so events are dispatched between checks. A tool that
    // does not start, runs past the five seconds or exits with a code other than 0 gives false.
    if (!RunUntil([&] { return tool.TryWait(&code); })) return false;
    // Takes in events the tool sent just before it ended.
    m_backend.Pump();
    return code == 0;
  }

  // Takes screen coordinates, so callers add the window's origin to the client point. Nothing is
  // dispatched here while xdotool runs; the test must run the loop afterwards to see the click.
  // The return type has to be void for ASSERT_EQ.
  static void Click(int x, int y) {
    ASSERT_EQ(RunAndWait({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}), 0);
  }

  static CXvfbServer* s_server;
  CSdlBackend m_backend;
  std::vector<Msg> m_log;
  std::function<void(HWND, UINT, WPARAM, LPARAM)> m_onMessage;
};

CXvfbServer* SdlBackendTest::s_server = nullptr;

}  // namespace

TEST_F(SdlBackendTest, ClickReachesTheWindowInClientPixels) {
  const HWND h = FakeHandle(1);
  MakeWindow(h, 100, 80, 200, 150, 0xFF3366CC);
  Click(100 + 30, 80 + 40);
  // Waiting for the release means the press that came before it is in the log too.
  ASSERT_TRUE(RunUntil([&] { return Find(h, WM_LBUTTONUP) != nullptr; }));
  const Msg* down = Find(h, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  // The low word carries x and the high word y: screen point (130, 120) less the origin (100, 80)
  // is (30, 40).
  EXPECT_EQ(LOWORD(down->lParam), 30);
  EXPECT_EQ(HIWORD(down->lParam), 40);
  EXPECT_TRUE(down->wParam & 0x0001) << "MK_LBUTTON while the button is down";
}

TEST_F(SdlBackendTest, ChildWindowGetsTheMouseInsideItsPlaceAndIsDrawnOverTheParent) {
  const HWND parent = FakeHandle(2);
  const HWND child = FakeHandle(3);
  MakeWindow(parent, 50, 50, 300, 200, 0xFF000000);
  SdlWindowStyle style;
  style.parent = parent;
  // A child's rectangle is relative to its parent: with the parent at (50, 50), this one starts at
  // (150, 110) on the screen and is 40 by 30.
  ASSERT_TRUE(m_backend.CreateNativeWindow(child, L"", RECT{100, 60, 140, 90}, style));
  std::vector<std::uint32_t> pixels(40 * 30, 0xFFFF0000);
  m_backend.Present(child, pixels.data(), 40, 30, 40 * 4, RECT{0, 0, 40, 30});
  m_backend.Show(child, true);

  std::vector<std::uint32_t> shown;
  int w = 0;
  int hgt = 0;
  ASSERT_TRUE(m_backend.ReadBack(parent, shown, w, hgt));
  // Row 70, column 110 of a 300 wide picture is index 21110, ten pixels in from the child's left
  // and top edges.
  EXPECT_EQ(shown[static_cast<std::size_t>(70) * w + 110], 0xFFFF0000u) << "inside the child";
  EXPECT_EQ(shown[static_cast<std::size_t>(10) * w + 10], 0xFF000000u) << "the parent's own picture";

  // Screen (155, 115) is (105, 65) in the parent and (5, 5) in the child, whose own coordinates
  // the message must carry.
  Click(50 + 105, 50 + 65);
  ASSERT_TRUE(RunUntil([&] { return Find(child, WM_LBUTTONUP) != nullptr; }));
  const Msg* down = Find(child, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(LOWORD(down->lParam), 5);
  EXPECT_EQ(HIWORD(down->lParam), 5);
  EXPECT_EQ(Find(parent, WM_LBUTTONDOWN), nullptr);
}

TEST_F(SdlBackendTest, DisabledWindowTakesNoInput) {
  const HWND owner = FakeHandle(4);
  MakeWindow(owner, 100, 100, 200, 100, 0xFF202020);
  m_backend.EnableInput(owner, false);
  Click(150, 150);
  // A second, enabled window proves that the click was delivered and dispatched.
  const HWND other = FakeHandle(5);
  MakeWindow(other, 400, 100, 100, 100, 0xFF404040);
  Click(450, 150);
  // Input arrives in order, so once the second click's release is logged, the first click has had
  // its chance to show up.
  ASSERT_TRUE(RunUntil([&] { return Find(other, WM_LBUTTONUP) != nullptr; }));
  EXPECT_EQ(Find(owner, WM_LBUTTONDOWN), nullptr);
  EXPECT_EQ(Find(owner, WM_LBUTTONUP), nullptr);
}

TEST_F(SdlBackendTest, ClickInAnotherWindowTakesTheFocusFromAPopup) {
  const HWND main = FakeHandle(6);
  const HWND popup = FakeHandle(7);
  MakeWindow(main, 100, 100, 300, 300, 0xFF101010);
  SdlWindowStyle style;
  style.toolWindow = true;
  style.topmost = true;
  MakeWindow(popup, 500, 100, 100, 100, 0xFFEEEEEE, style);
  m_backend.SetFocus(popup);
  // Drops whatever creating the windows and setting the focus logged, so the WM_KILLFOCUS found
  // below comes from the click.
  m_log.clear();
  // (200, 200) lies in main, which spans 100 to 400 both ways; the popup begins at x = 500.
  Click(200, 200);
  ASSERT_TRUE(RunUntil([&] { return Find(popup, WM_KILLFOCUS) != nullptr; }));
  EXPECT_EQ(m_backend.GetFocus(), main);
}

TEST_F(SdlBackendTest, TypedTextArrivesAsCharactersAndKeysAsVirtualKeys) {
  const HWND h = FakeHandle(8);
  MakeWindow(h, 100, 100, 300, 100, 0xFFFFFFFF);
  Click(150, 150);  // the click gives the window the keyboard focus
  m_backend.StartTextInput(h, RECT{10, 10, 11, 30});
  ASSERT_TRUE(RunUntil([&] { return Find(h, WM_LBUTTONUP) != nullptr; }));
  // The last three bytes are the UTF-8 form of U+706F, one character that must arrive as one
  // WM_CHAR.
  ASSERT_TRUE(RunToolWhilePumping({"xdotool", "type", "--delay", "30", "a\xE7\x81\xAF"}));  // "a灯"
  ASSERT_TRUE(RunToolWhilePumping({"xdotool", "key", "Return"}));
  std::wstring typed;
  ASSERT_TRUE(RunUntil([&] {
    // Each pass reads the whole log again, so the text is rebuilt from empty; otherwise earlier
    // characters would be counted twice.
    typed.clear();
    for (const auto& m : m_log)
      if (m.hwnd == h && m.msg == WM_CHAR) typed.push_back(static_cast<wchar_t>(m.wParam));
    // Characters alone are not enough to stop: the Return key must also have arrived as a key
    // press, 0x0D, and some key must have been released.
    return typed.size() >= 2 && Find(h, WM_KEYUP) != nullptr && [&] {
      for (const auto& m : m_log)
        if (m.msg == WM_KEYDOWN && m.wParam == 0x0D) return true;
      return false;
    }();
  })) << "typed so far: " << typed.size();
  // The exact comparison also catches an extra character, such as a WM_CHAR for Return logged by
  // then.
  EXPECT_EQ(typed, std::wstring(L"a\u706F"));
  m_backend.StopTextInput();
}

TEST_F(SdlBackendTest, TitleTopmostAndVisibility) {
  const HWND h = FakeHandle(9);
  MakeWindow(h, 10, 10, 50, 50, 0xFF00FF00);
  m_backend.SetTitle(h, L"LOMAR TZ40 PRO \u952E\u76D8");
  EXPECT_EQ(m_backend.GetTitle(h), L"LOMAR TZ40 PRO \u952E\u76D8");
  EXPECT_TRUE(m_backend.IsVisible(h));
  m_backend.Show(h, false);
  EXPECT_FALSE(m_backend.IsVisible(h));
  // The window is hidden at this point, so the new size must be taken without it being on the
  // screen: 120 - 20 by 90 - 30 is 100 by 60.
  m_backend.Move(h, RECT{20, 30, 120, 90});
  m_backend.Pump();
  const RECT r = m_backend.GetWindowRect(h);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 60);
  RECT full{};
  RECT work{};
  int dpi = 0;
  ASSERT_TRUE(m_backend.GetMonitor(h, full, work, dpi));
  // The monitor is the whole virtual screen, 800 by 600 as the suite's server was started.
  EXPECT_EQ(full.right - full.left, 800);
  EXPECT_EQ(full.bottom - full.top, 600);
  EXPECT_GT(dpi, 0);
}

TEST_F(SdlBackendTest, ADoubleClickNeedsBothPressesInOneWindow) {
  const HWND a = FakeHandle(10);
  const HWND b = FakeHandle(11);
  MakeWindow(a, 100, 100, 100, 100, 0xFF111111);
  MakeWindow(b, 210, 100, 100, 100, 0xFF222222);
  // Two quick presses close together but in two windows: two single presses.
  ASSERT_TRUE(RunToolWhilePumping({"xdotool", "mousemove", "195", "150", "click", "1", "mousemove", "215", "150",
                                   "click", "1"}));
  // The presses are 20 pixels apart, but x = 195 falls in the first window (100 to 199) and x =
  // 215 in the second (210 to 309).
  ASSERT_TRUE(RunUntil([&] { return Find(b, WM_LBUTTONUP) != nullptr; }));
  EXPECT_NE(Find(b, WM_LBUTTONDOWN), nullptr);
  EXPECT_EQ(Find(b, WM_LBUTTONDBLCLK), nullptr);
  // Two in one window: the second is the double click.
  m_log.clear();
  ASSERT_TRUE(RunToolWhilePumping({"xdotool", "mousemove", "150", "150", "click", "--repeat", "2", "--delay", "50",
                                   "1"}));
  ASSERT_TRUE(RunUntil([&] { return Find(a, WM_LBUTTONDBLCLK) != nullptr; }));
  // The log was cleared before this pair, so the plain press found here is the first of the two,
  // and the second came as WM_LBUTTONDBLCLK.
  EXPECT_NE(Find(a, WM_LBUTTONDOWN), nullptr);
}

namespace {

// Searches the kernel's list of files mapped into this process. The match is on part of a line, so
// "libGL" also finds libraries whose names merely begin that way.
bool ProcessHasLibrary(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST_F(SdlBackendTest, OnlyThePresentedRectanglesOfTheOwnersPictureReachTheScreenWithoutAGpuStack) {
  const HWND h = FakeHandle(12);
  SdlWindowStyle style;
  style.popup = true;
  const int w = 120;
  const int hgt = 80;
  ASSERT_TRUE(m_backend.CreateNativeWindow(h, L"test", RECT{300, 200, 300 + w, 200 + hgt}, style));
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(w) * hgt, 0xFF00AA00);
  // The backend is given the vector's own memory, so the vector must keep its address and outlive
  // this setting; refilling it in place is fine, and the last line of the test withdraws it.
  m_backend.SetPictureSource(h, picture.data(), w, hgt, w * 4);
  m_backend.Present(h, picture.data(), w, hgt, w * 4, RECT{0, 0, w, hgt});
  m_backend.Show(h, true);
  // A second connection reads the server's screen, independent of what the backend believes it has
  // shown.
  const testsupport::CScreenReader screen(s_server->Display());
  ASSERT_TRUE(screen.Ok());
  ASSERT_TRUE(RunUntil([&] { return screen.Pixel(300 + 5, 200 + 5) == 0x00AA00; }));

  // The whole picture changes, but only two rectangles are said to be painted.
  std::fill(picture.begin(), picture.end(), 0xFF2040C0);
  m_backend.PresentRects(h, picture.data(), w, hgt, w * 4, {RECT{10, 10, 20, 20}, RECT{100, 60, 110, 70}});
  // Both rectangles go out in one call, so after waiting for the first the remaining points are
  // read straight away.
  ASSERT_TRUE(RunUntil([&] { return screen.Pixel(300 + 15, 200 + 15) == 0x2040C0; }));
  EXPECT_EQ(screen.Pixel(300 + 105, 200 + 65), 0x2040C0u) << "the second rectangle";
  EXPECT_EQ(screen.Pixel(300 + 50, 200 + 40), 0x00AA00u) << "outside both rectangles";
  EXPECT_EQ(screen.Pixel(300 + 21, 200 + 15), 0x00AA00u) << "just right of the first";

  std::vector<std::uint32_t> shown;
  int sw = 0;
  int sh = 0;
  ASSERT_TRUE(m_backend.ReadBack(h, shown, sw, sh));
  ASSERT_EQ(sw, w);
  ASSERT_EQ(sh, hgt);
  EXPECT_EQ(shown[static_cast<std::size_t>(15) * w + 15], 0xFF2040C0u);
  // The owner's picture is blue here by now; reading back must give the green still shown, not the
  // source's current content.
  EXPECT_EQ(shown[static_cast<std::size_t>(40) * w + 50], 0xFF00AA00u);

  EXPECT_FALSE(ProcessHasLibrary("libGL")) << "no OpenGL library is loaded to show a window";
  EXPECT_FALSE(ProcessHasLibrary("libLLVM"));
  m_backend.SetPictureSource(h, nullptr, 0, 0, 0);
}

TEST_F(SdlBackendTest, AChildThatHidesOrMovesGivesItsPlaceBackToTheParentsPicture) {
  const HWND parent = FakeHandle(13);
  const HWND child = FakeHandle(14);
  SdlWindowStyle style;
  style.popup = true;
  ASSERT_TRUE(m_backend.CreateNativeWindow(parent, L"test", RECT{50, 300, 250, 400}, style));
  std::vector<std::uint32_t> picture(200 * 100, 0xFF101010);
  m_backend.SetPictureSource(parent, picture.data(), 200, 100, 200 * 4);
  m_backend.Present(parent, picture.data(), 200, 100, 200 * 4, RECT{0, 0, 200, 100});
  m_backend.Show(parent, true);
  SdlWindowStyle childStyle;
  childStyle.parent = parent;
  ASSERT_TRUE(m_backend.CreateNativeWindow(child, L"", RECT{20, 20, 60, 50}, childStyle));
  {
    // The child's buffer is gone after Present: the screen keeps what it showed.
    std::vector<std::uint32_t> pixels(40 * 30, 0xFFEE0000);
    m_backend.Present(child, pixels.data(), 40, 30, 40 * 4, RECT{0, 0, 40, 30});
  }
  m_backend.Show(child, true);
  const testsupport::CScreenReader screen(s_server->Display());
  ASSERT_TRUE(screen.Ok());
  // Screen (80, 330) is (30, 30) in the parent and (10, 10) in the child.
  ASSERT_TRUE(RunUntil([&] { return screen.Pixel(50 + 30, 300 + 30) == 0xEE0000; }));

  // No new Present follows the move, the hiding or the showing again, so the child's red must come
  // from pixels the backend kept.
  m_backend.Move(child, RECT{120, 20, 160, 50});
  // (180, 330) is again (10, 10) in the child, now 100 pixels further right.
  ASSERT_TRUE(RunUntil([&] { return screen.Pixel(50 + 130, 300 + 30) == 0xEE0000; }));
  EXPECT_EQ(screen.Pixel(50 + 30, 300 + 30), 0x101010u) << "the old place shows the parent again";

  m_backend.Show(child, false);
  ASSERT_TRUE(RunUntil([&] { return screen.Pixel(50 + 130, 300 + 30) == 0x101010; }));
  m_backend.Show(child, true);
  ASSERT_TRUE(RunUntil([&] { return screen.Pixel(50 + 130, 300 + 30) == 0xEE0000; }));
  m_backend.DestroyNativeWindow(child);
  ASSERT_TRUE(RunUntil([&] { return screen.Pixel(50 + 130, 300 + 30) == 0x101010; }));
  // Withdraws the parent's picture before the vector behind it is destroyed.
  m_backend.SetPictureSource(parent, nullptr, 0, 0, 0);
}

// A request about a window that is already gone draws a BadWindow error from the server. Xlib's
// own handler would end the program; the screen's handler notes it and the program goes on.
TEST_F(SdlBackendTest, AnXErrorAboutAWindowThatIsGoneDoesNotEndTheProgram) {
  // With a null name Xlib takes the display from the DISPLAY environment variable. Error handlers
  // in Xlib are per process, so an error on this connection counts as well.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  // Requests on one connection are handled in order, so the id is already invalid when the event
  // below names it.
  XDestroyWindow(display, gone);
  // The count is compared as a difference, so errors from earlier tests do not matter.
  const unsigned long before = platform::X11ErrorCount();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = gone;
  event.xclient.format = 32;
  XSendEvent(display, gone, False, NoEventMask, &event);
  // Errors come back asynchronously. XSync waits until the server has handled the request and the
  // error has reached the handler; without it the count could be read too early.
  XSync(display, False);
  EXPECT_EQ(platform::X11ErrorCount(), before + 1);
  XCloseDisplay(display);
}
