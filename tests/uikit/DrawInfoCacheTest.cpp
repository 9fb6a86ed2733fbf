// The controls' cache of parsed image descriptions: painting through it gives the same pixels
// as parsing the description afresh, a description is parsed once per change of the attribute,
// and the cache keeps a bounded number of descriptions, the least recently painted going first.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "UiTestSupport.h"
#include "uikit/UIDrawInfoCache.h"

using namespace DuiLib;

namespace {

// The button and the reference surface share this size, so their pixels can be compared one to one
// from the top left corner.
constexpr int kW = 40;
constexpr int kH = 20;
// Must equal the bkcolor in the test's skin: half transparent pixels blend with the ground, so a
// different ground would show up as differences.
constexpr DWORD kBack = 0xFF203040;

// A button that also paints the tinted shape of a description of its own.
class CTintedButtonUI : public CButtonUI {
 public:
  // The normal image is painted first and the tint over it. CReference::Draw uses the same order,
  // and the two must stay in step.
  void PaintStatusImage(HDC hDC) override {
    CButtonUI::PaintStatusImage(hDC);
    if (!tint.empty()) DrawTintedImage(hDC, tint.c_str(), rgb, level);
  }
  std::wstring tint;
  DWORD rgb = 0x00FF8000;
  int level = 255;
};

// The pointer to the button is borrowed, so that the test can change the control directly; it is
// good only while the host's tree lives.
struct Factory : IDialogBuilderCallback {
  CControlUI* CreateControl(LPCTSTR tag) override {
    if (wcscmp(tag, L"Tinted") != 0) return nullptr;
    button = new CTintedButtonUI;
    return button;
  }
  CTintedButtonUI* button = nullptr;
};

// The same descriptions drawn without the cache, parsed afresh, on the window's background.
class CReference {
 public:
  // Members are built in the order of their declaration, so m_surface has to stay declared before
  // m_cr, which is created from it.
  CReference() : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH)), m_cr(cairo_create(m_surface)) {
    const RECT all{0, 0, kW, kH};
    CRenderEngine::DrawColor(m_cr, all, kBack);
  }
  ~CReference() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  void Draw(CPaintManagerUI& pm, const std::wstring& image, const std::wstring& tint, DWORD rgb, int level) {
    const RECT all{0, 0, kW, kH};
    if (!image.empty()) CRenderEngine::DrawImageString(m_cr, &pm, all, all, image.c_str());
    if (!tint.empty()) CRenderEngine::DrawTintedImageString(m_cr, &pm, all, all, tint.c_str(), rgb, level);
  }
  std::uint32_t Raw(int x, int y) const {
    // Cairo may still hold back drawing, so the surface is flushed before its memory is read
    // directly.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    // Rows lie stride bytes apart, which can be more than the width times 4, so the row is found
    // in bytes before the cast to pixels. With a stride of 160, row 2 begins at byte 320.
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(m_surface))[x];
  }

 private:
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

// Reads the window's surface just as Raw reads the reference, with no colour conversion, so that
// equal means equal bit for bit.
std::uint32_t RawPixel(CHeadlessBackend& backend, int x, int y) {
  cairo_surface_t* surface = backend.GetSurface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
}

struct DescriptionCase {
  const char* title;
  const wchar_t* image;  // the button's normal image
  const wchar_t* tint;   // its tinted shape
};

TEST(DrawInfoCacheTest, CachedDescriptionsPaintTheSamePixelsAndAreParsedOncePerChange) {
  uitest::ScratchSkin skin("draw-info-cache");
  // The left half is flat and the right half changes from pixel to pixel, so a shifted source or
  // tile shows. The pixel at 12,1 is 0xFF781400, from 120 for red and 20 for green.
  skin.WritePng("nine.png", 24, 12, [](int x, int y) {
    return x < 12 ? 0xFF123456u : 0xFF000000u | static_cast<std::uint32_t>(x * 10) << 16 | static_cast<std::uint32_t>(y * 20) << 8;
  });
  // An opaque block 4 wide and 6 high in a transparent field, which gives the tint a shape to
  // follow.
  skin.WritePng("dot.png", 10, 10, [](int x, int y) { return (x >= 3 && x < 7 && y >= 2 && y < 8) ? 0xFF808080u : 0u; });
  Factory factory;
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><HorizontalLayout bkcolor='#FF203040'><Tinted width='40' height='20'/><Control/>"
                      L"</HorizontalLayout></Window>",
                      &factory, kW + 10, kH),
            nullptr);
  ASSERT_NE(factory.button, nullptr);
  CTintedButtonUI& button = *factory.button;

  const DescriptionCase cases[] = {
      {"plain name", L"nine.png", L"dot.png"},
      {"source and corner", L"file='nine.png' source='12,0,24,12' corner='3,3,3,3'", L"file='dot.png' dest='5,2,25,18'"},
      {"dest and fade", L"file='nine.png' dest='4,4,30,16' fade='120'", L"file='dot.png' fade='200'"},
      {"tiled", L"file='nine.png' source='12,0,18,6' xtiled='true' ytiled='true'", L"file='dot.png' source='0,0,10,10'"},
  };
  for (const DescriptionCase& c : cases) {
    button.SetAttribute(L"normalimage", c.image);
    button.tint = c.tint;
    button.Invalidate();
    // Read before painting, because parsing happens when the button is painted: one image and one
    // tint add exactly 2.
    const unsigned long long before = TDrawInfo::ParseCount();
    host.Driver().Paint();
    EXPECT_EQ(TDrawInfo::ParseCount(), before + 2) << c.title << ": each changed description is parsed once";
    for (int repaint = 0; repaint < 3; ++repaint) {
      button.Invalidate();
      host.Driver().Paint();
    }
    button.level = 100;  // the tint's level is not part of the description
    button.Invalidate();
    host.Driver().Paint();
    EXPECT_EQ(TDrawInfo::ParseCount(), before + 2) << c.title << ": painted again without parsing";

    // Drawn only after the counts are checked, since these calls parse as well and could move the
    // counter.
    CReference reference;
    reference.Draw(host.Manager(), c.image, c.tint, button.rgb, button.level);
    int differing = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) differing += RawPixel(host.Backend(), x, y) != reference.Raw(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << c.title;
    // Back to the full level, so the next case starts like the first.
    button.level = 255;
  }
}

TEST(DrawInfoCacheTest, KeepsABoundedNumberOfDescriptionsAndTellsModifiersApart) {
  CDrawInfoCache cache;
  const unsigned long long before = TDrawInfo::ParseCount();
  EXPECT_EQ(cache.Get(L"a.png", nullptr).sImageName, CDuiString(L"a.png"));
  // The modifier is part of what tells entries apart, so the same picture gets a second entry. The
  // result is a reference into the cache and is read before the next Get, which may replace
  // entries.
  const TDrawInfo& modified = cache.Get(L"a.png", L"dest='1,2,3,4'");
  EXPECT_EQ(modified.rcDest.right, 3);
  EXPECT_EQ(cache.Get(L"a.png", L"").rcDest.right, 0) << "no modifier is the first entry again";
  EXPECT_EQ(TDrawInfo::ParseCount(), before + 2);

  // Asks for three more new descriptions than the cache can hold. a.png is used again after each
  // one, so it is never the oldest when room is needed.
  for (std::size_t i = 0; i < CDrawInfoCache::kMaxEntries + 3; ++i) {
    cache.Get((L"file='p" + std::to_wstring(i) + L".png'").c_str(), nullptr);
    cache.Get(L"a.png", nullptr);  // painted all along: kept
  }
  EXPECT_EQ(cache.Size(), CDrawInfoCache::kMaxEntries);
  const unsigned long long filled = TDrawInfo::ParseCount();
  cache.Get(L"a.png", nullptr);
  EXPECT_EQ(TDrawInfo::ParseCount(), filled) << "the entry painted all along stayed";
  // p0.png was used once, at the start of the loop, so it has been pushed out and costs one new
  // parse.
  cache.Get(L"file='p0.png'", nullptr);
  EXPECT_EQ(TDrawInfo::ParseCount(), filled + 1) << "the least recently painted went first";
}

}  // namespace
