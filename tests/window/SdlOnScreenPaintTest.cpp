// Windows on the SDL screen paint straight into their on-screen surface: the window's picture is
// SDL's own surface memory (no second full-size copy), and what the screen shows stays exactly what
// the kit paints through size changes, children moving over the window, and windows made again.
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../support/SdlScreenLoop.h"
#include "../support/XvfbServer.h"
#include "WindowTestUtil.h"
#include "uikit/SdlScreen.h"
#include "uikit/SdlBackend.h"
#include "uikit/SdlWindowBackend.h"
#include "uikit/UIHeadlessHost.h"

using namespace DuiLib;
using namespace wintest;

namespace {

constexpr std::uint32_t kBack = 0xFF1E2A38;
constexpr std::uint32_t kStrip = 0xFF2D7FF9;
constexpr std::uint32_t kChildColour = 0xFFEE3311;

// A background, a label with text, and a strip along the bottom and one along the right: after a
// size change the strips must be at the new edges.
const wchar_t* kSkin =
    L"<Window size='300,180'><HorizontalLayout bkcolor='#FF1E2A38'>"
    L"<VerticalLayout>"
    L"<Label name='title' text='LOMAR TZ40 PRO \u952E\u76D8' textcolor='#FFFFFFFF' height='40' padding='12,0,0,0'/>"
    L"<Control/>"
    L"<Control name='bottom' bkcolor='#FF2D7FF9' height='10'/>"
    L"</VerticalLayout>"
    L"<Control name='right' bkcolor='#FF2D7FF9' width='10'/>"
    L"</HorizontalLayout></Window>";

const wchar_t* kChildSkin = L"<Window size='40,30'><VerticalLayout bkcolor='#FFEE3311'/></Window>";

// The SDL window showing a kit window.
SDL_Window* SdlWindowOf(HWND hwnd) {
  for (Uint32 id = 1; id < 256; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w != nullptr && SDL_GetWindowData(w, "hwnd") == hwnd) return w;
  }
  return nullptr;
}

class SdlOnScreenPaint : public testsupport::CRealScreenTest {
 protected:
  bool Painted(CTestWindow& wnd) { return testsupport::RunLoopUntilPainted(m_screen, wnd.GetPaintManager()); }

  static CSdlWindowBackend* BackendOf(CTestWindow& wnd) { return dynamic_cast<CSdlWindowBackend*>(wnd.GetBackend()); }

  // What the screen shows of the window, as opaque ARGB.
  std::vector<std::uint32_t> Shown(HWND hwnd, int& width, int& height) {
    std::vector<std::uint32_t> argb;
    width = 0;
    height = 0;
    EXPECT_TRUE(m_screen.Backend().ReadBack(hwnd, argb, width, height));
    return argb;
  }

  static std::uint32_t At(const std::vector<std::uint32_t>& argb, int width, int x, int y) {
    return argb[static_cast<std::size_t>(y) * width + x];
  }

  // The window's picture is SDL's surface itself.
  static void ExpectPaintsOnScreen(CTestWindow& wnd) {
    CSdlWindowBackend* backend = BackendOf(wnd);
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->PaintsOnScreen());
    SDL_Window* window = SdlWindowOf(wnd.GetHWND());
    ASSERT_NE(window, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* picture = backend->GetSurface();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(static_cast<void*>(cairo_image_surface_get_data(picture)), surface->pixels);
    EXPECT_EQ(cairo_image_surface_get_width(picture), surface->w);
    EXPECT_EQ(cairo_image_surface_get_height(picture), surface->h);
  }

  // The screen shows, pixel for pixel, what the kit paints of the skin at that size without a
  // screen (premultiplied ARGB32 of an opaque window, alpha made opaque as the screen shows it).
  void ExpectShowsWhatTheKitPaints(CTestWindow& wnd) {
    int w = 0;
    int h = 0;
    const std::vector<std::uint32_t> shown = Shown(wnd.GetHWND(), w, h);
    ASSERT_GT(w, 0);
    CHeadlessHost reference;
    reference.Manager().SetDPI(wnd.GetPaintManager().GetDPI());
    ASSERT_NE(reference.Load(kSkin, nullptr, w, h), nullptr);
    reference.Manager().Paint();
    cairo_surface_t* s = reference.Backend().GetSurface();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(s), w);
    ASSERT_EQ(cairo_image_surface_get_height(s), h);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int differing = 0;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        if ((row[x] | 0xFF000000u) != At(shown, w, x, y)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ from the kit's own painting at " << w << " x " << h;
  }

};

}  // namespace

TEST_F(SdlOnScreenPaint, ATopLevelWindowPaintsIntoItsOnScreenSurfaceAndTheScreenShowsExactlyThat) {
  CTestWindow wnd(kSkin, L"OnScreenWnd");
  ASSERT_NE(wnd.Create(nullptr, L"on screen", UI_WNDSTYLE_DIALOG, 0, 100, 80, 300, 180), nullptr);
  ASSERT_TRUE(Painted(wnd));
  ExpectPaintsOnScreen(wnd);
  ExpectShowsWhatTheKitPaints(wnd);

  // A change repaints only its control, into the same memory.
  wnd.GetPaintManager().FindControl(L"title")->SetText(L"changed");
  ASSERT_TRUE(Painted(wnd));
  ExpectPaintsOnScreen(wnd);
  int w = 0;
  int h = 0;
  const std::vector<std::uint32_t> shown = Shown(wnd.GetHWND(), w, h);
  EXPECT_EQ(At(shown, w, w - 5, h / 2), kStrip);
  EXPECT_EQ(At(shown, w, w / 2, h / 2), kBack);
  wnd.DestroyWindow();
}

// The window gets a new size from the kit (its own move) and from outside (the window manager, as
// SDL reports it): each time SDL makes a new surface, the window paints into the new memory, whole.
TEST_F(SdlOnScreenPaint, AfterASizeChangeTheWindowPaintsWholeIntoTheNewSurface) {
  CTestWindow wnd(kSkin, L"OnScreenResizeWnd");
  ASSERT_NE(wnd.Create(nullptr, L"resize", UI_WNDSTYLE_DIALOG | WS_THICKFRAME, 0, 100, 80, 300, 180), nullptr);
  ASSERT_TRUE(Painted(wnd));
  ExpectPaintsOnScreen(wnd);

  struct Case {
    const char* how;
    int width;
    int height;
    bool fromOutside;
  };
  const Case cases[] = {
      {"grown by the kit", 420, 260, false},
      {"shrunk by the kit", 240, 150, false},
      {"grown from outside", 360, 240, true},
      {"shrunk from outside", 260, 170, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.fromOutside) {
      SDL_Window* window = SdlWindowOf(wnd.GetHWND());
      ASSERT_NE(window, nullptr);
      SDL_SetWindowSize(window, c.width, c.height);
    } else {
      wnd.ResizeClient(c.width, c.height);
    }
    ASSERT_TRUE(RunUntil([&] {
      const SIZE client = wnd.GetPaintManager().GetClientSize();
      return client.cx == c.width && client.cy == c.height && !wnd.GetPaintManager().IsPaintPending();
    }));
    ASSERT_TRUE(Painted(wnd));
    ExpectPaintsOnScreen(wnd);
    int w = 0;
    int h = 0;
    const std::vector<std::uint32_t> shown = Shown(wnd.GetHWND(), w, h);
    ASSERT_EQ(w, c.width);
    ASSERT_EQ(h, c.height);
    EXPECT_EQ(At(shown, w, w / 2, h - 3), kStrip) << "the bottom strip at the new bottom";
    EXPECT_EQ(At(shown, w, w - 3, h / 2), kStrip) << "the right strip at the new right";
    ExpectShowsWhatTheKitPaints(wnd);
  }
  wnd.DestroyWindow();
}

// A child window (drawn over its parent) overwrites the parent's pixels in the parent's one
// picture: where it moves off, hides or goes, the parent paints that part again.
TEST_F(SdlOnScreenPaint, AChildMovedHiddenOrGoneLeavesTheParentsPixelsRight) {
  CTestWindow parent(kSkin, L"OnScreenParentWnd");
  ASSERT_NE(parent.Create(nullptr, L"parent", UI_WNDSTYLE_DIALOG, 0, 100, 80, 300, 180), nullptr);
  ASSERT_TRUE(Painted(parent));
  auto* child = new CTestWindow(kChildSkin, L"OnScreenChildWnd");
  child->deleteOnFinal = true;
  ASSERT_NE(child->Create(parent.GetHWND(), L"", UI_WNDSTYLE_CHILD, 0, 60, 60, 40, 30), nullptr);
  ASSERT_TRUE(Painted(*child));
  ASSERT_TRUE(Painted(parent));
  ExpectPaintsOnScreen(parent);
  EXPECT_FALSE(BackendOf(*child)->PaintsOnScreen()) << "a child keeps its own picture";

  const auto pixel = [&](int x, int y) {
    int w = 0;
    int h = 0;
    const std::vector<std::uint32_t> shown = Shown(parent.GetHWND(), w, h);
    return At(shown, w, x, y);
  };
  EXPECT_EQ(pixel(70, 70), kChildColour);

  // The parent paints everything again: the child is drawn over it once more.
  parent.GetPaintManager().Invalidate();
  ASSERT_TRUE(Painted(parent));
  EXPECT_EQ(pixel(70, 70), kChildColour);

  child->MoveWindow(RECT{180, 60, 220, 90});
  ASSERT_TRUE(Painted(parent));
  EXPECT_EQ(pixel(190, 70), kChildColour) << "the new place";
  ExpectPaintsOnScreen(parent);
  {
    // Everything but the child's new place is the parent's own painting.
    int w = 0;
    int h = 0;
    const std::vector<std::uint32_t> shown = Shown(parent.GetHWND(), w, h);
    for (int y = 60; y < 90; ++y) {
      for (int x = 60; x < 100; ++x) ASSERT_EQ(At(shown, w, x, y), kBack) << "old place " << x << "," << y;
    }
  }

  child->ShowWindow(false);
  ASSERT_TRUE(Painted(parent));
  EXPECT_EQ(pixel(190, 70), kBack) << "hidden";
  child->ShowWindow(true);
  ASSERT_TRUE(Painted(parent));
  EXPECT_EQ(pixel(190, 70), kChildColour) << "shown again";

  child->DestroyWindow();
  ASSERT_TRUE(Painted(parent));
  EXPECT_EQ(pixel(190, 70), kBack) << "gone";
  ExpectShowsWhatTheKitPaints(parent);
  parent.DestroyWindow();
}

TEST_F(SdlOnScreenPaint, AWindowDestroyedAndOneMadeAgainStillPaintOnScreen) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    CTestWindow wnd(kSkin, L"OnScreenAgainWnd");
    ASSERT_NE(wnd.Create(nullptr, L"again", UI_WNDSTYLE_DIALOG, 0, 100 + round * 20, 80, 300, 180), nullptr);
    ASSERT_TRUE(Painted(wnd));
    ExpectPaintsOnScreen(wnd);
    ExpectShowsWhatTheKitPaints(wnd);
    wnd.DestroyWindow();
    // What is left of the window after it went holds no picture, and paints nothing.
    EXPECT_EQ(wnd.GetBackend(), nullptr);
  }
}

// The screen's side of it: pixels written into the lent surface are what Present shows, and a size
// change takes them back from the owner at once (before SDL frees them), then asks for the whole
// window to be painted again.
TEST_F(SdlOnScreenPaint, LentPixelsAreTakenBackBeforeASizeChangeFreesThemAndARepaintIsAsked) {
  CSdlBackend& backend = m_screen.Backend();
  const HWND hwnd = reinterpret_cast<HWND>(std::uintptr_t{0x7000});
  SdlWindowStyle style;
  style.popup = true;
  ASSERT_TRUE(backend.CreateNativeWindow(hwnd, L"lent", RECT{40, 40, 140, 100}, style));
  std::vector<RECT> repaints;
  backend.SetRepaintSink(hwnd, [&](const RECT& rc) { repaints.push_back(rc); });
  int lost = 0;
  CSdlBackend::LentPixels pixels;
  EXPECT_FALSE(backend.LendSurface(hwnd, 120, 60, [&] { ++lost; }, pixels)) << "another size than the surface's";
  ASSERT_TRUE(backend.LendSurface(hwnd, 100, 60, [&] { ++lost; }, pixels));
  ASSERT_NE(pixels.data, nullptr);
  ASSERT_GE(pixels.stride, 100 * 4);
  EXPECT_TRUE(backend.PaintsOnScreen(hwnd));
  for (int y = 0; y < 60; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels.data) +
                                                 static_cast<std::size_t>(y) * pixels.stride);
    std::fill(row, row + 100, 0xFF336699u);
  }
  backend.Show(hwnd, true, false);
  backend.PresentRects(hwnd, pixels.data, 100, 60, pixels.stride, {RECT{0, 0, 100, 60}});
  int w = 0;
  int h = 0;
  std::vector<std::uint32_t> shown = Shown(hwnd, w, h);
  ASSERT_EQ(w, 100);
  EXPECT_EQ(At(shown, w, 50, 30), 0xFF336699u);
  EXPECT_TRUE(repaints.empty());

  backend.Move(hwnd, RECT{40, 40, 200, 120});
  EXPECT_EQ(lost, 1) << "taken back while SDL changed the size";
  EXPECT_FALSE(backend.PaintsOnScreen(hwnd));
  ASSERT_TRUE(RunUntil([&] { return !repaints.empty(); }));
  EXPECT_EQ(repaints.back().right, 160);
  EXPECT_EQ(repaints.back().bottom, 80);
  ASSERT_TRUE(backend.LendSurface(hwnd, 160, 80, [&] { ++lost; }, pixels)) << "the new surface is lent";
  backend.DestroyNativeWindow(hwnd);
  EXPECT_EQ(lost, 2) << "the window's end takes its pixels back too";
}
