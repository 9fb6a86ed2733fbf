// Pieces of a picture that hold one colour are painted as fills and pieces shown at their own
// size without a scaling pattern: both must leave exactly the pixels the general scaled-picture
// route leaves, and what a picture's rectangle holds is remembered with that picture only.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

constexpr int kW = 64;
constexpr int kH = 48;

// A busy, part-transparent background, so that any difference in blending shows.
cairo_surface_t* Background() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_surface_flush(s);
  auto* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < kW; ++x) {
      const std::uint32_t a = ((x + y) % 3 == 0) ? 0xFF : 0xC0;
      const std::uint32_t r = (x * 37) % 256 * a / 255, g = (y * 53) % 256 * a / 255, b = (x * y) % 256 * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// The general route: the source rectangle as a pattern, scaled (or tiled) over the destination.
void ReferencePiece(cairo_t* cr, cairo_surface_t* picture, const RECT& src, const RECT& dst, bool tiledX, double alpha,
                    const DWORD* tint) {
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  cairo_surface_t* sub = cairo_surface_create_for_rectangle(picture, src.left, src.top, sw, sh);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sub);
  const double sx = tiledX ? 1.0 : static_cast<double>(sw) / dw;
  const double sy = static_cast<double>(sh) / dh;
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sx, sy);
  cairo_matrix_translate(&m, -dst.left, -dst.top);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_extend(pattern, tiledX ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, (sx == 1.0 && sy == 1.0) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_save(cr);
  cairo_rectangle(cr, dst.left, dst.top, dw, dh);
  cairo_clip(cr);
  if (tint != nullptr) {
    const DWORD c = *tint;
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
    cairo_mask(cr, pattern);
  } else {
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(sub);
}

std::vector<std::uint32_t> Pixels(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const auto* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < kH; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    out.insert(out.end(), row, row + kW);
  }
  return out;
}

int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// 12 x 8 pictures: one colour all over, or a frame round a middle of another colour.
void WritePictures(const uitest::ScratchSkin& skin) {
  skin.WritePng("opaque.png", 12, 8, [](int, int) { return 0xFF3366CCu; });
  skin.WritePng("clear.png", 12, 8, [](int, int) { return 0x00000000u; });
  skin.WritePng("half.png", 12, 8, [](int, int) { return 0x80C08040u; });
  // The middle (2..10, 2..6) is one opaque colour; the frame differs from pixel to pixel.
  skin.WritePng("framed.png", 12, 8, [](int x, int y) {
    if (x >= 2 && x < 10 && y >= 2 && y < 6) return 0xFF20A060u;
    return 0xFF000000u | static_cast<std::uint32_t>(x * 20) << 16 | static_cast<std::uint32_t>(y * 30);
  });
  skin.WritePng("ramp.png", 12, 8, [](int x, int y) {
    return static_cast<std::uint32_t>(40 + x * 18) << 24 | static_cast<std::uint32_t>(y * 30) << 8 | 0xFFu;
  });
}

struct PieceCase {
  const wchar_t* file;
  RECT source;  // all zero: the whole picture
  RECT dest;    // in the target
  bool tiledX;
};

constexpr PieceCase kPieces[] = {
    {L"opaque.png", {0, 0, 0, 0}, {3, 5, 15, 13}, false},      // own size
    {L"opaque.png", {0, 0, 0, 0}, {3, 5, 27, 21}, false},      // twice the size
    {L"opaque.png", {0, 0, 0, 0}, {1, 2, 24, 35}, false},      // stretched by an odd factor
    {L"opaque.png", {0, 0, 0, 0}, {7, 7, 12, 10}, false},      // shrunk
    {L"opaque.png", {0, 0, 0, 0}, {0, 0, 50, 8}, true},        // tiled across
    {L"clear.png", {0, 0, 0, 0}, {3, 5, 40, 30}, false},       // nothing to draw
    {L"half.png", {0, 0, 0, 0}, {3, 5, 40, 30}, false},        // one part-transparent colour
    {L"half.png", {0, 0, 0, 0}, {3, 5, 15, 13}, false},        // the same at its own size
    {L"framed.png", {2, 2, 10, 6}, {4, 4, 44, 33}, false},     // a solid middle, stretched
    {L"framed.png", {2, 2, 10, 6}, {4, 4, 9, 7}, false},       // ... and shrunk
    {L"framed.png", {2, 2, 10, 6}, {4, 4, 60, 8}, true},       // ... and tiled
    {L"framed.png", {0, 0, 0, 0}, {5, 3, 17, 11}, false},      // not one colour, own size
    {L"framed.png", {0, 0, 0, 0}, {5, 3, 41, 40}, false},      // not one colour, stretched
    {L"framed.png", {1, 1, 11, 7}, {5, 3, 15, 9}, false},      // a part at its own size
    {L"ramp.png", {0, 0, 0, 0}, {2, 2, 14, 10}, false},        // part-transparent, own size
    {L"ramp.png", {0, 0, 0, 0}, {2, 2, 53, 29}, false},        // part-transparent, stretched
    {L"ramp.png", {0, 0, 0, 0}, {2, 2, 60, 10}, true},         // part-transparent, tiled
};

struct Paint {
  int fade;       // 255 plain
  bool tinted;
  int level;      // the tint's level
};

constexpr Paint kPaints[] = {{255, false, 255}, {128, false, 255}, {255, true, 255}, {255, true, 100}, {200, true, 180}};

std::wstring Description(const PieceCase& c, int fade) {
  std::wstring d = std::wstring(L"file='") + c.file + L"'";
  const RECT& s = c.source;
  if (s.right != 0 || s.bottom != 0) {
    d += L" source='" + std::to_wstring(s.left) + L"," + std::to_wstring(s.top) + L"," + std::to_wstring(s.right) + L"," +
         std::to_wstring(s.bottom) + L"'";
  }
  if (c.tiledX) d += L" xtiled='true'";
  d += L" fade='" + std::to_wstring(fade) + L"'";
  return d;
}

TEST(SolidPieceTest, EveryPieceLeavesThePixelsOfTheScaledPicture) {
  uitest::ScratchSkin skin("solid-pieces");
  WritePictures(skin);
  CPaintManagerUI manager;
  const RECT everywhere{0, 0, kW, kH};
  for (const PieceCase& c : kPieces) {
    for (const Paint& p : kPaints) {
      const TImageInfo* image = manager.GetImageEx(c.file);
      ASSERT_NE(image, nullptr);
      TDrawInfo info;
      info.Parse(Description(c, p.fade).c_str());
      constexpr DWORD kTint = 0x00E07010;

      cairo_surface_t* drawn = Background();
      cairo_t* cr = cairo_create(drawn);
      if (p.tinted) {
        ASSERT_TRUE(CRenderEngine::DrawTintedImageInfo(cr, &manager, c.dest, everywhere, info, kTint, p.level));
      } else {
        ASSERT_TRUE(CRenderEngine::DrawImageInfo(cr, &manager, c.dest, everywhere, info));
      }
      cairo_destroy(cr);

      cairo_surface_t* expected = Background();
      cr = cairo_create(expected);
      const RECT src = (c.source.right != 0) ? c.source : RECT{0, 0, image->nX, image->nY};
      const double alpha = (p.tinted ? p.level / 255.0 : 1.0) * (p.fade / 255.0);
      ReferencePiece(cr, image->surface, src, c.dest, c.tiledX, alpha, p.tinted ? &kTint : nullptr);
      cairo_destroy(cr);

      const int differing = Differing(Pixels(drawn), Pixels(expected));
      EXPECT_EQ(differing, 0) << uitest::Wide2Utf8(Description(c, p.fade)) << " over " << c.dest.left << ","
                              << c.dest.top << "," << c.dest.right << "," << c.dest.bottom
                              << (p.tinted ? " tinted at " + std::to_string(p.level) : std::string());
      // The route drew something where the picture has something to show.
      if (std::wstring(c.file) != L"clear.png") {
        cairo_surface_t* untouched = Background();
        EXPECT_NE(Pixels(drawn), Pixels(untouched));
        cairo_surface_destroy(untouched);
      }
      cairo_surface_destroy(drawn);
      cairo_surface_destroy(expected);
    }
  }
}

struct SolidCase {
  RECT source;
  bool solid;
  std::uint32_t premultiplied;
};

TEST(SolidPieceTest, APicturesRectanglesAreOneColourOnlyWhereEveryPixelIs) {
  uitest::ScratchSkin skin("solid-answers");
  WritePictures(skin);
  CPaintManagerUI manager;
  const TImageInfo* framed = manager.GetImageEx(L"framed.png");
  ASSERT_NE(framed, nullptr);
  const SolidCase cases[] = {
      {{2, 2, 10, 6}, true, 0xFF20A060u},   // the middle
      {{3, 3, 4, 4}, true, 0xFF20A060u},    // one of its pixels
      {{1, 2, 10, 6}, false, 0},            // one column of frame more
      {{2, 2, 10, 7}, false, 0},            // one row of frame more
      {{0, 0, 12, 8}, false, 0},            // the whole picture
      {{0, 0, 1, 1}, true, 0xFF000000u},    // a single frame pixel
      {{2, 2, 13, 6}, false, 0},            // outside the picture
      {{-1, 2, 10, 6}, false, 0},
      {{4, 4, 4, 6}, false, 0},             // empty
  };
  for (int round = 0; round < 2; ++round) {  // the second round answers from what was kept
    for (const SolidCase& c : cases) {
      const auto answer = framed->SolidColorOf(c.source);
      EXPECT_EQ(answer.has_value(), c.solid) << c.source.left << "," << c.source.top << "," << c.source.right << ","
                                             << c.source.bottom << " round " << round;
      if (c.solid && answer) {
        EXPECT_EQ(*answer, c.premultiplied);
      }
    }
  }
  const TImageInfo* half = manager.GetImageEx(L"half.png");
  ASSERT_NE(half, nullptr);
  const auto halfColour = half->SolidColorOf(RECT{0, 0, 12, 8});
  ASSERT_TRUE(halfColour.has_value());
  EXPECT_EQ(*halfColour >> 24, 0x80u);
  EXPECT_EQ(half->SolidColorOf(RECT{0, 0, 12, 8}), halfColour);
}

TEST(SolidPieceTest, WhatWasKeptGoesWithThePicture) {
  uitest::ScratchSkin skin("solid-reload");
  skin.WritePng("swap.png", 6, 6, [](int, int) { return 0xFF102030u; });
  CPaintManagerUI manager;
  const TImageInfo* first = manager.GetImageEx(L"swap.png");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->SolidColorOf(RECT{0, 0, 6, 6}), std::optional<std::uint32_t>(0xFF102030u));

  // The file changes and the pictures are dropped: the new picture is looked at afresh.
  skin.WritePng("swap.png", 6, 6, [](int x, int) { return x < 3 ? 0xFF102030u : 0xFFFFFFFFu; });
  manager.RemoveAllImages();
  const TImageInfo* second = manager.GetImageEx(L"swap.png");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->SolidColorOf(RECT{0, 0, 6, 6}).has_value());
  EXPECT_EQ(second->SolidColorOf(RECT{3, 0, 6, 6}), std::optional<std::uint32_t>(0xFFFFFFFFu));

  // Painting the new picture uses the new pixels, not a colour kept from the old one.
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 6);
  cairo_t* cr = cairo_create(target);
  CRenderEngine::DrawImage(cr, *second, RECT{0, 0, 12, 6}, RECT{0, 0, 12, 6}, RECT{0, 0, 6, 6}, RECT{}, 255, false, false,
                           false, 1.0);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(target));
  EXPECT_EQ(row[0], 0xFF102030u);
  EXPECT_EQ(row[11], 0xFFFFFFFFu);
  cairo_surface_destroy(target);
}

}  // namespace

namespace {

struct NineCase {
  RECT dest;
  int corner;
  bool hole;
  bool tinted;
};

// The nine pieces drawn one by one by the general route.
void ReferenceNine(cairo_t* cr, const TImageInfo& image, const RECT& d, int k, bool hole, double alpha, const DWORD* tint) {
  const LONG sx[4] = {0, k, image.nX - k, image.nX};
  const LONG sy[4] = {0, k, image.nY - k, image.nY};
  const LONG dx[4] = {d.left, d.left + k, d.right - k, d.right};
  const LONG dy[4] = {d.top, d.top + k, d.bottom - k, d.bottom};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (hole && row == 1 && col == 1) continue;
      const RECT s{sx[col], sy[row], sx[col + 1], sy[row + 1]};
      const RECT t{dx[col], dy[row], dx[col + 1], dy[row + 1]};
      if (IsRectEmpty(s) || IsRectEmpty(t)) continue;
      ReferencePiece(cr, image.surface, s, t, false, alpha, tint);
    }
  }
}

TEST(SolidPieceTest, ANineSliceAtItsOwnSizeLeavesThePixelsOfItsNinePieces) {
  uitest::ScratchSkin skin("solid-nine");
  // A key-like picture: an opaque rim with rounded-off corners round a faint middle.
  skin.WritePng("rim.png", 20, 20, [](int x, int y) {
    const bool corner = (x < 2 || x > 17) && (y < 2 || y > 17) && (x + y == 0 || x + y == 1 || x + y == 38 ||
                                                                    x + y == 37 || x - y == 19 || y - x == 19 ||
                                                                    x - y == 18 || y - x == 18);
    if (corner) return 0x00FFFFFFu;
    const bool rim = x < 2 || x > 17 || y < 2 || y > 17;
    return rim ? 0xFFFFFFFFu : 0x40FFFFFFu;
  });
  CPaintManagerUI manager;
  const TImageInfo* image = manager.GetImageEx(L"rim.png");
  ASSERT_NE(image, nullptr);
  const NineCase cases[] = {
      {{5, 6, 25, 26}, 4, false, true},   {{5, 6, 25, 26}, 4, false, false}, {{5, 6, 25, 26}, 4, true, true},
      {{5, 6, 45, 26}, 4, false, true},   {{5, 6, 25, 40}, 4, false, false}, {{5, 6, 25, 26}, 0, false, true},
  };
  constexpr DWORD kTint = 0x0030C0F0;
  const RECT everywhere{0, 0, kW, kH};
  for (const NineCase& c : cases) {
    TDrawInfo info;
    const std::wstring k = std::to_wstring(c.corner);
    info.Parse((L"file='rim.png' corner='" + k + L"," + k + L"," + k + L"," + k + L"'" +
                (c.hole ? L" hole='true'" : L""))
                   .c_str());
    cairo_surface_t* drawn = Background();
    cairo_t* cr = cairo_create(drawn);
    if (c.tinted) {
      ASSERT_TRUE(CRenderEngine::DrawTintedImageInfo(cr, &manager, c.dest, everywhere, info, kTint, 200));
    } else {
      ASSERT_TRUE(CRenderEngine::DrawImageInfo(cr, &manager, c.dest, everywhere, info));
    }
    cairo_destroy(cr);
    cairo_surface_t* expected = Background();
    cr = cairo_create(expected);
    ReferenceNine(cr, *image, c.dest, c.corner, c.hole, c.tinted ? 200 / 255.0 : 1.0, c.tinted ? &kTint : nullptr);
    cairo_destroy(cr);
    EXPECT_EQ(Differing(Pixels(drawn), Pixels(expected)), 0)
        << c.dest.left << "," << c.dest.top << "," << c.dest.right << "," << c.dest.bottom << " corner " << c.corner
        << (c.hole ? " hole" : "") << (c.tinted ? " tinted" : "");
    cairo_surface_destroy(drawn);
    cairo_surface_destroy(expected);
  }
}

}  // namespace
