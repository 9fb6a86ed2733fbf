/*
 * Turns image descriptions, colours and texts into cairo and pango calls. A description string
 * goes through TDrawInfo::Parse to a picture looked up in the paint manager, then to
 * DrawNineSlice, which cuts it into at most nine pieces, and to DrawPiece, which picks the
 * cheapest way to draw each one. Text goes through LayoutFor to a per-thread cache of laid-out
 * texts, and DrawText uses that path both to measure and to draw. The public drawing calls leave
 * the caller's cairo clip and source as they found them, by saving and restoring the state around
 * their work.
 */
#include "uikit/UIRender.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/Text.h"
#include "platform/Trace.h"
#include "uikit/UIControl.h"
#include "uikit/UIManager.h"

namespace DuiLib {

namespace {

// Skins often write colours without alpha (0x444444); those are meant opaque.
void SetSourceColor(cairo_t* cr, DWORD color, double extraAlpha = 1.0) {
  // An alpha byte of 0 is read as 255, so 0x00444444 and 0xFF444444 draw alike and a clear colour
  // cannot be asked for this way. 0x80444444 gives 128/255, about 0.5, before extraAlpha is
  // multiplied in.
  const DWORD a = (color >> 24) & 0xFF;
  const double alpha = (a == 0 ? 1.0 : a / 255.0) * extraAlpha;
  cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, alpha);
}

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }
// All zeros marks a rectangle as not given, which differs from empty: 5,5,5,5 is empty but counts
// as given.
bool IsZero(const RECT& rc) { return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0; }

// A rectangle of the target filled with one premultiplied ARGB value, composited as a picture
// of that colour would be.
void FillPremultiplied(cairo_t* cr, const RECT& dst, std::uint32_t argb) {
  const double a = (argb >> 24) / 255.0;
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, a);
  cairo_rectangle(cr, dst.left, dst.top, Width(dst), Height(dst));
  cairo_fill(cr);
}

// A piece of one colour needs no picture where the result is the same to the pixel: a clear piece
// draws nothing, an opaque one is a plain fill (of its colour, or of the tint with the tint's level).
// Pieces of one part-transparent colour keep the picture's path, whose rounding a fill would not
// repeat. True when the piece was handled here.
bool DrawSolidPiece(cairo_t* cr, std::uint32_t argb, const RECT& dst, double alpha, const DWORD* tint) {
  const std::uint32_t a = argb >> 24;
  if (a == 0) return true;
  if (a != 0xFF) return false;
  cairo_save(cr);
  if (tint != nullptr) {
    // The tint's own alpha byte is overridden, because the strength of the tint arrives in alpha.
    SetSourceColor(cr, *tint | 0xFF000000, alpha);
    cairo_rectangle(cr, dst.left, dst.top, Width(dst), Height(dst));
    cairo_fill(cr);
  } else if (alpha >= 1.0) {
    // The value is opaque here, so its premultiplied channels equal the plain ones that
    // cairo_set_source_rgba takes.
    FillPremultiplied(cr, dst, argb);
  } else {
    // The piece goes back to the picture's path, so the state saved above has to be popped on this
    // way out as well.
    cairo_restore(cr);
    return false;
  }
  cairo_restore(cr);
  return true;
}

// A piece shown at its own size, untiled: the picture itself moved into place, with no pattern of
// its own.
void DrawUnscaledPiece(cairo_t* cr, cairo_surface_t* surface, const RECT& src, const RECT& dst, double alpha,
                       const DWORD* tint) {
  cairo_save(cr);
  cairo_rectangle(cr, dst.left, dst.top, Width(dst), Height(dst));
  cairo_clip(cr);
  // The offset brings the source's corner onto the corner of dst: a piece at 10 in the picture
  // drawn at 50 moves the picture by 40, and the clip hides the rest of it.
  const double ox = dst.left - src.left;
  const double oy = dst.top - src.top;
  if (tint != nullptr) {
    SetSourceColor(cr, *tint | 0xFF000000, alpha);
    cairo_mask_surface(cr, surface, ox, oy);
  } else {
    cairo_set_source_surface(cr, surface, ox, oy);
    // The filter belongs to the pattern that the line above has just created, so it can only be
    // set after it. At one to one, the nearest pixel is the wanted pixel and no neighbours are
    // blended in.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

// Draws the src part of the picture stretched (or, per axis, tiled) over dst. With tint set only
// the picture's alpha is used, filled with the tint colour.
void DrawPiece(cairo_t* cr, const TImageInfo& image, const RECT& src, const RECT& dst, bool tiledX, bool tiledY,
               double alpha, const DWORD* tint) {
  if (IsRectEmpty(src) || IsRectEmpty(dst)) return;
  // Asked before anything else, because a piece of one colour looks the same however it is
  // stretched or tiled.
  if (const auto solid = image.SolidColorOf(src); solid && DrawSolidPiece(cr, *solid, dst, alpha, tint)) return;
  const bool sameSize = Width(src) == Width(dst) && Height(src) == Height(dst);
  if (sameSize && !tiledX && !tiledY) {
    DrawUnscaledPiece(cr, image.surface, src, dst, alpha, tint);
    return;
  }
  // Cutting the piece out first makes the extend mode below act on the piece's own edges. On the
  // whole picture, tiling and padding would bring in pixels of the neighbouring pieces.
  cairo_surface_t* sub = cairo_surface_create_for_rectangle(image.surface, src.left, src.top, Width(src), Height(src));
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sub);
  // A pattern matrix maps target to picture, so the scale is source over destination: 20 source
  // pixels over 80 target pixels give 0.25. A tiled axis stays at 1 and repeats instead.
  const double sx = tiledX ? 1.0 : static_cast<double>(Width(src)) / Width(dst);
  const double sy = tiledY ? 1.0 : static_cast<double>(Height(src)) / Height(dst);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sx, sy);
  // cairo applies the translation added last to a point first: the corner of dst lands on the
  // piece's 0,0, and the distance from there is then scaled.
  cairo_matrix_translate(&m, -dst.left, -dst.top);
  cairo_pattern_set_matrix(pattern, &m);
  // One mode serves both axes. On a stretched axis the piece spans dst exactly once, so repeating
  // shows no second copy there. Padding keeps the filter from fading the outer pixels into clear
  // ones.
  cairo_pattern_set_extend(pattern, (tiledX || tiledY) ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, (sx == 1.0 && sy == 1.0) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_save(cr);
  cairo_rectangle(cr, dst.left, dst.top, Width(dst), Height(dst));
  cairo_clip(cr);
  if (tint != nullptr) {
    SetSourceColor(cr, *tint | 0xFF000000, alpha);
    cairo_mask(cr, pattern);
  } else {
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(sub);
}

// Corners keep their picture size times scale, the edges stretch or tile along one axis and the
// middle along both. src and rcCorner are in picture pixels, rcDest and rcPaint in target pixels,
// and the four fields of rcCorner are thicknesses, not coordinates. A source 30 wide with side
// corners of 10, at scale 1.5 over 100 pixels, gives columns of 15, 70 and 15.
void DrawNineSlice(cairo_t* cr, const TImageInfo& image, const RECT& rcDest, const RECT& rcPaint, RECT src,
                   const RECT& rcCorner, double alpha, bool bHole, bool bTiledX, bool bTiledY, double scale,
                   const DWORD* tint) {
  RECT clip;
  if (!IntersectRect(clip, rcDest, rcPaint)) return;
  // A source of all zeros is the whole picture; a larger one is cut to the picture.
  if (IsZero(src)) src = RECT{0, 0, image.nX, image.nY};
  // The right and bottom edges are clamped from the left and top already cut, so the low bound
  // never exceeds the high one and a source outside the picture comes out empty.
  src.left = std::clamp<LONG>(src.left, 0, image.nX);
  src.top = std::clamp<LONG>(src.top, 0, image.nY);
  src.right = std::clamp<LONG>(src.right, src.left, image.nX);
  src.bottom = std::clamp<LONG>(src.bottom, src.top, image.nY);
  if (IsRectEmpty(src)) return;

  // Corners never take more than the source or the destination has.
  RECT c = rcCorner;
  // Left and top are served first: in a source 12 wide with side corners of 8 and 8, the right one
  // is cut to 4. The cut lines below therefore never cross.
  c.left = std::clamp<LONG>(c.left, 0, Width(src));
  c.right = std::clamp<LONG>(c.right, 0, Width(src) - c.left);
  c.top = std::clamp<LONG>(c.top, 0, Height(src));
  c.bottom = std::clamp<LONG>(c.bottom, 0, Height(src) - c.top);
  RECT dc{static_cast<LONG>(std::lround(c.left * scale)), static_cast<LONG>(std::lround(c.top * scale)),
          static_cast<LONG>(std::lround(c.right * scale)), static_cast<LONG>(std::lround(c.bottom * scale))};
  // The scaled corners follow the same rule in the destination: in a box 20 wide, corners of 15
  // and 15 become 15 and 5, and the middle column vanishes.
  dc.left = std::min<LONG>(dc.left, Width(rcDest));
  dc.right = std::min<LONG>(dc.right, Width(rcDest) - dc.left);
  dc.top = std::min<LONG>(dc.top, Height(rcDest));
  dc.bottom = std::min<LONG>(dc.bottom, Height(rcDest) - dc.top);

  // Four cut lines on each axis bound three columns or rows. Two equal neighbours make an empty
  // piece, which is skipped further down.
  const LONG sx[4] = {src.left, src.left + c.left, src.right - c.right, src.right};
  const LONG sy[4] = {src.top, src.top + c.top, src.bottom - c.bottom, src.bottom};
  const LONG dx[4] = {rcDest.left, rcDest.left + dc.left, rcDest.right - dc.right, rcDest.right};
  const LONG dy[4] = {rcDest.top, rcDest.top + dc.top, rcDest.bottom - dc.bottom, rcDest.bottom};

  cairo_save(cr);
  cairo_rectangle(cr, clip.left, clip.top, Width(clip), Height(clip));
  cairo_clip(cr);
  // Shown at its own size with its corners unscaled, the nine pieces side by side are the source
  // itself: one piece instead of nine.
  const bool ownSize = Width(src) == Width(rcDest) && Height(src) == Height(rcDest) && dc.left == c.left &&
                       dc.top == c.top && dc.right == c.right && dc.bottom == c.bottom;
  // A hole needs the separate pieces, since the middle one has to be left out.
  if (ownSize && !bHole) {
    // Tiling can be switched off here: at the picture's own size each middle part would show
    // exactly one tile.
    DrawPiece(cr, image, src, rcDest, false, false, alpha, tint);
    cairo_restore(cr);
    return;
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (bHole && row == 1 && col == 1) continue;
      const RECT s{sx[col], sy[row], sx[col + 1], sy[row + 1]};
      const RECT d{dx[col], dy[row], dx[col + 1], dy[row + 1]};
      RECT visible;
      if (!IntersectRect(visible, d, clip)) continue;
      // The whole of d is passed, not its visible part, because a cut destination would change the
      // stretch; the clip set above trims it. Corners are never tiled, and an edge is tiled only
      // along its length.
      DrawPiece(cr, image, s, d, bTiledX && col == 1, bTiledY && row == 1, alpha, tint);
    }
  }
  cairo_restore(cr);
}

// The destination of a description over a control: the control, or dest relative to it and cut
// at the control's right and bottom.
RECT DestOf(const TDrawInfo& info, const RECT& rcItem, double scale) {
  // With a control at 100,50 and scale 1.5, a dest of 10,4,30,24 becomes 115,56,145,86 before the
  // cut. Only the right and bottom are cut, so negative left or top values reach outside the
  // control.
  if (IsZero(info.rcDest)) return rcItem;
  auto s = [scale](LONG v) { return static_cast<LONG>(std::lround(v * scale)); };
  RECT rc{rcItem.left + s(info.rcDest.left), rcItem.top + s(info.rcDest.top), rcItem.left + s(info.rcDest.right),
          rcItem.top + s(info.rcDest.bottom)};
  rc.right = std::min(rc.right, rcItem.right);
  rc.bottom = std::min(rc.bottom, rcItem.bottom);
  return rc;
}

bool DrawInfoImpl(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint, const TDrawInfo& info,
                  const DWORD* tint, double alpha) {
  // False means that nothing was drawn: there is no manager or image name, the picture was not
  // found, or the destination lies outside rcPaint. A null tint keeps the picture's own colours.
  if (pManager == nullptr || info.sImageName.IsEmpty()) return false;
  const TImageInfo* image = pManager->GetImageEx(info.sImageName, info.sResType, info.dwMask);
  if (image == nullptr) return false;
  const double scale = pManager->GetScale();
  const RECT dest = DestOf(info, rcItem, scale);
  RECT visible;
  if (!IntersectRect(visible, dest, rcPaint)) return false;
  DrawNineSlice(hDC, *image, dest, rcPaint, info.rcSource, info.rcCorner, alpha, info.bHole, info.bTiledX, info.bTiledY,
                scale, tint);
  return true;
}

// Atomic because each thread has its own layout cache, while all of them count here.
std::atomic<unsigned long long> g_textContextUpdates{0};

// A 1x1 context for measuring text.
cairo_t* MeasureContext() {
  // A cairo context must not be used by two threads at once, so each thread makes its own pair on
  // first use and keeps it.
  thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  thread_local cairo_t* cr = cairo_create(surface);
  return cr;
}

// Everything that decides how a text is shaped and broken into lines.
struct TLayoutKey {
  // A new property that affects the layout needs a field here and a step in Make, or the cache
  // hands out a layout made for another style. The defaulted comparison picks up new fields by
  // itself; the hash does not, which costs only speed.
  std::string text;
  std::string family;
  // In pixels and already scaled, so a change of scale leads to new entries.
  double size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool single = true;
  int width = -1;   // in pixels, -1 when the text is not broken or ellipsized
  int height = -1;  // in pixels, -1 when the lines are not limited
  PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
  PangoAlignment alignment = PANGO_ALIGN_LEFT;
  bool wrap = false;

  bool operator==(const TLayoutKey&) const = default;
};

struct TLayoutKeyHash {
  std::size_t operator()(const TLayoutKey& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    // Each step feeds the running hash back in, so the same values mixed in another order give
    // another result.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(k.family));
    mix(std::hash<double>()(k.size));
    // Each flag has a bit of its own: bold and wrap together give 1 | 16 = 17.
    mix(static_cast<std::size_t>(k.bold) | static_cast<std::size_t>(k.italic) << 1 |
        static_cast<std::size_t>(k.underline) << 2 | static_cast<std::size_t>(k.single) << 3 |
        static_cast<std::size_t>(k.wrap) << 4);
    // The width fills the upper half. A height of -1 converts to all ones and flips that half,
    // which does no harm, as equal keys still hash alike.
    mix(static_cast<std::size_t>(k.width) << 32 ^ static_cast<std::size_t>(k.height));
    mix(static_cast<std::size_t>(k.ellipsize) << 8 | static_cast<std::size_t>(k.alignment));
    return h;
  }
};

// Shaping text is the dear part of drawing it, and controls draw the same texts frame after
// frame: the laid-out texts are kept, the least recently drawn dropped first. All of them share
// one pango context, brought up to date with the cairo context each draw goes to; pango lays a
// text out again by itself when that changes anything (font options, transform).
class CLayoutCache {
 public:
  CLayoutCache() : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}
  ~CLayoutCache() {
    for (auto& entry : m_entries) g_object_unref(entry.second);
    g_object_unref(m_context);
    if (m_options != nullptr) cairo_font_options_destroy(m_options);
  }
  // A copy would release the same layouts and context a second time in its destructor.
  CLayoutCache(const CLayoutCache&) = delete;
  CLayoutCache& operator=(const CLayoutCache&) = delete;

  // The layout of key, ready to measure or draw on cr; it stays owned by the cache.
  PangoLayout* Get(cairo_t* cr, TLayoutKey&& key) {
    // Done before the lookup, so that a kept layout is also measured with the options of this cr.
    UpdateContext(cr);
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
      m_entries.splice(m_entries.begin(), m_entries, found->second);
      return found->second->second;
    }
    PangoLayout* layout = Make(key);
    // The key is moved only after Make has read it, and the index then takes its copy from the
    // stored entry.
    m_entries.emplace_front(std::move(key), layout);
    m_index.emplace(m_entries.front().first, m_entries.begin());
    if (m_entries.size() > kCapacity) {
      // The index entry goes first, because erasing it needs the key that pop_back destroys. Each
      // call adds at most one entry, so dropping one is enough, and the new layout sits at the
      // front where this cannot reach it.
      m_index.erase(m_entries.back().first);
      g_object_unref(m_entries.back().second);
      m_entries.pop_back();
    }
    return layout;
  }

 private:
  // Counted in texts for one cache, and each thread has its own.
  static constexpr std::size_t kCapacity = 2048;
  using Entry = std::pair<TLayoutKey, PangoLayout*>;

  // Brings the pango context up to date with cr when what it takes from cr (the transform
  // without its offset, the font options of cr and of its surface) differs from the last time.
  // Pango counts every update as a change, even one that changes nothing, and then lays every
  // kept text out again; so an unchanged cr does not update it.
  void UpdateContext(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    cairo_font_options_t* own = cairo_font_options_create();
    cairo_get_font_options(cr, own);
    // Merged in this order, options set on cr override those of its surface, and the ones left at
    // default on cr keep the surface's value.
    cairo_font_options_merge(options, own);
    cairo_font_options_destroy(own);
    // m_options is null until the first update, which makes this false and forces one; the
    // comparison below then never sees the null.
    const bool sameMatrix = m_options != nullptr && matrix.xx == m_matrix.xx && matrix.yx == m_matrix.yx &&
                            matrix.xy == m_matrix.xy && matrix.yy == m_matrix.yy;
    if (sameMatrix && cairo_font_options_equal(options, m_options)) {
      cairo_font_options_destroy(options);
      return;
    }
    pango_cairo_update_context(cr, m_context);
    ++g_textContextUpdates;
    if (m_options != nullptr) cairo_font_options_destroy(m_options);
    // The cache takes over options here, whereas the early return above has to free it.
    m_options = options;
    m_matrix = matrix;
  }

  PangoLayout* Make(const TLayoutKey& key) const {
    PangoLayout* layout = pango_layout_new(m_context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, key.family.c_str());
    // Pango counts in units of 1/PANGO_SCALE. An absolute size is in device units, so the font
    // map's resolution does not scale the already scaled size again.
    pango_font_description_set_absolute_size(desc, key.size * PANGO_SCALE);
    pango_font_description_set_weight(desc, key.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, key.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    if (key.underline) {
      PangoAttrList* attrs = pango_attr_list_new();
      // The list takes over the attribute, and the layout holds its own reference to the list, so
      // only the list is released here.
      pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      pango_layout_set_attributes(layout, attrs);
      pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, key.text.c_str(), static_cast<int>(key.text.size()));
    // In this mode a line break inside the text is shown as a character instead of starting a new
    // line.
    if (key.single) pango_layout_set_single_paragraph_mode(layout, TRUE);
    // Wrapping and ellipsizing need a width to work against. The height limits the lines only
    // together with an ellipsize mode.
    if (key.width >= 0) {
      pango_layout_set_width(layout, key.width * PANGO_SCALE);
      if (key.wrap) pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
      pango_layout_set_ellipsize(layout, key.ellipsize);
      if (key.height >= 0) pango_layout_set_height(layout, key.height * PANGO_SCALE);
      pango_layout_set_alignment(layout, key.alignment);
    }
    return layout;
  }

  PangoContext* m_context;
  cairo_font_options_t* m_options = nullptr;  // as of the last update; null before the first
  cairo_matrix_t m_matrix{};
  // The most recently drawn entry is at the front. The list holds the cache's reference to each
  // layout.
  std::list<Entry> m_entries;
  // Points into m_entries, which works because a std::list keeps its iterators valid when entries
  // are spliced, added or removed elsewhere.
  std::unordered_map<TLayoutKey, std::list<Entry>::iterator, TLayoutKeyHash> m_index;
};

// The laid-out text for DrawText's text, font and style in a box width x height pixels.
PangoLayout* LayoutFor(cairo_t* cr, CPaintManagerUI* pManager, LPCTSTR text, int iFont, UINT uStyle, int width,
                       int height) {
  // One cache per thread needs no lock, and its layouts must stay on the thread that asked for
  // them.
  thread_local CLayoutCache cache;
  TFontInfo fallback;
  // Keeps text visible without a manager or when iFont names no known font.
  fallback.sFontName = L"Sans";
  const TFontInfo* font = pManager != nullptr ? pManager->GetFontInfo(iFont) : nullptr;
  if (font == nullptr) font = &fallback;
  const double scale = pManager != nullptr ? pManager->GetScale() : 1.0;
  TLayoutKey key;
  key.family = platform::WideToUtf8(font->sFontName.IsEmpty() ? std::wstring(L"Sans") : font->sFontName.str());
  // Skins may give a pixel height as a negative size; 0 means the usual 12.
  const int size = font->iSize == 0 ? 12 : std::abs(font->iSize);
  // A size of -16 at scale 1.25 gives 20 pixels.
  key.size = std::max(1.0, size * scale);
  key.bold = font->bBold;
  key.italic = font->bItalic;
  key.underline = font->bUnderline;
  key.text = platform::WideToUtf8(text != nullptr ? text : L"");
  // Text breaks into lines only with DT_WORDBREAK and without DT_SINGLELINE; with neither flag it
  // is a single line. The wrap test in DrawText states the same condition and has to change
  // together with this one.
  key.single = (uStyle & DT_SINGLELINE) != 0 || (uStyle & DT_WORDBREAK) == 0;
  key.wrap = !key.single;
  const bool ellipsis = (uStyle & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
  // The box enters the key only when it shapes the layout. A plain single line thus has one entry
  // for every box width, and DrawText aligns it itself.
  if ((key.wrap || ellipsis) && width > 0) {
    key.width = width;
    if (ellipsis) {
      // The path flag wins when both are set: it cuts in the middle, so the start and the end of
      // the text stay readable.
      key.ellipsize = (uStyle & DT_PATH_ELLIPSIS) != 0 ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END;
      if (key.wrap && height > 0) key.height = height;
    }
    if ((uStyle & DT_CENTER) != 0) key.alignment = PANGO_ALIGN_CENTER;
    else if ((uStyle & DT_RIGHT) != 0) key.alignment = PANGO_ALIGN_RIGHT;
  }
  return cache.Get(cr, std::move(key));
}

}  // namespace

// Releases the surface that LoadImage handed over to the info.
TImageInfo::~TImageInfo() {
  if (surface != nullptr) cairo_surface_destroy(surface);
}

namespace {

// Gives the raw premultiplied pixel, or nothing at the first one that differs. src must be
// non-empty and inside the surface, which SolidColorOf checks first, and the pixels must be 32
// bits wide, as LoadImage makes them.
std::optional<std::uint32_t> ScanSolid(cairo_surface_t* surface, const RECT& src) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const auto* first = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(src.top) * stride);
  const std::uint32_t value = first[src.left];
  for (LONG y = src.top; y < src.bottom; ++y) {
    // Rows are stepped by the stride in bytes, which may be larger than the width times four.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (LONG x = src.left; x < src.right; ++x) {
      if (row[x] != value) return std::nullopt;
    }
  }
  return value;
}

}  // namespace

std::optional<std::uint32_t> TImageInfo::SolidColorOf(const RECT& src) const {
  if (surface == nullptr || src.left < 0 || src.top < 0 || src.right > nX || src.bottom > nY || IsRectEmpty(src)) {
    return std::nullopt;
  }
  // Pictures are far smaller than 65536 pixels a side; a larger one is scanned each time.
  const bool fits = src.right <= 0xFFFF && src.bottom <= 0xFFFF;
  if (!fits) return ScanSolid(surface, src);
  // Each edge gets 16 bits, which is why larger coordinates go round the cache: 1,2,3,4 becomes
  // 0x0001000200030004.
  const std::uint64_t key = (static_cast<std::uint64_t>(src.left) << 48) | (static_cast<std::uint64_t>(src.top) << 32) |
                            (static_cast<std::uint64_t>(src.right) << 16) | static_cast<std::uint64_t>(src.bottom);
  if (const auto it = m_solidPieces.find(key); it != m_solidPieces.end()) return it->second;
  const auto solid = ScanSolid(surface, src);
  // A mixed piece is remembered too, so that it is not scanned again at every draw. The answers
  // hold as long as the pixels stay as loaded; code that changes the surface later would have to
  // drop them.
  m_solidPieces.emplace(key, solid);
  return solid;
}

namespace {
std::atomic<unsigned long long> g_parseCount{0};
}  // namespace

unsigned long long CRenderEngine::TextContextUpdates() { return g_textContextUpdates.load(std::memory_order_relaxed); }

// Relaxed order is enough for a plain tally that guards no other data.
unsigned long long TDrawInfo::ParseCount() { return g_parseCount.load(std::memory_order_relaxed); }

// Reads pairs of the form key='value'. Unknown keys are skipped, and a malformed pair ends the
// reading but keeps what came before it. The modifier is read last, so its pairs win:
// corner='4,4,4,4' followed by a modifier of corner='8,8,8,8' leaves 8 on each side.
void TDrawInfo::Parse(LPCTSTR pStrImage, LPCTSTR pStrModify) {
  g_parseCount.fetch_add(1, std::memory_order_relaxed);
  *this = TDrawInfo();
  // Keeps the description alone; the modifier is not recorded in it.
  sDrawString = pStrImage;
  std::wstring all = pStrImage != nullptr ? pStrImage : L"";
  // A plain file name with a modifier ("a.png" and "dest='...'"): the name is the file and the
  // modifier's pairs still apply.
  bool named = false;
  if (all.find(L'=') == std::wstring::npos) {
    sImageName = pStrImage;
    if (pStrModify == nullptr || *pStrModify == L'\0') return;
    named = true;
    // The name is already stored and must not be read as a key in the loop, which now sees just
    // the modifier.
    all.clear();
  }
  if (pStrModify != nullptr && *pStrModify != L'\0') {
    // The blank is needed, because a pair glued to the one before it is not read.
    all += L' ';
    all += pStrModify;
  }
  size_t i = 0;
  const size_t n = all.size();
  while (i < n) {
    while (i < n && std::iswspace(all[i])) ++i;
    if (i >= n) break;
    std::wstring key;
    while (i < n && all[i] != L'=' && !std::iswspace(all[i])) key.push_back(all[i++]);
    while (i < n && std::iswspace(all[i])) ++i;
    if (i >= n || all[i] != L'=') break;
    ++i;
    while (i < n && std::iswspace(all[i])) ++i;
    // Values have to stand in single quotes. There is no escape, so a value cannot contain one.
    if (i >= n || all[i] != L'\'') break;
    ++i;
    std::wstring value;
    while (i < n && all[i] != L'\'') value.push_back(all[i++]);
    // A value without its closing quote is dropped, not applied in part.
    if (i >= n) break;
    ++i;
    const wchar_t* k = key.c_str();
    const wchar_t* v = value.c_str();
    if (EqualsNoCase(k, L"file") || EqualsNoCase(k, L"res")) {
      sImageName = v;
      named = true;
    } else if (EqualsNoCase(k, L"restype")) {
      sResType = v;
    } else if (EqualsNoCase(k, L"dest")) {
      rcDest = ParseRect(v);
    } else if (EqualsNoCase(k, L"source")) {
      rcSource = ParseRect(v);
    } else if (EqualsNoCase(k, L"corner")) {
      rcCorner = ParseRect(v);
    } else if (EqualsNoCase(k, L"mask")) {
      dwMask = ParseColor(v);
    } else if (EqualsNoCase(k, L"fade")) {
      // 300 becomes 255 and -5 becomes 0; text that is not a number reads as 0, which is fully
      // faded.
      uFade = static_cast<BYTE>(std::clamp<long>(std::wcstol(v, nullptr, 10), 0, 255));
    } else if (EqualsNoCase(k, L"hole")) {
      bHole = ParseBool(v);
    } else if (EqualsNoCase(k, L"xtiled")) {
      bTiledX = ParseBool(v);
    } else if (EqualsNoCase(k, L"ytiled")) {
      bTiledY = ParseBool(v);
    } else if (EqualsNoCase(k, L"hsl")) {
      bHSL = ParseBool(v);
    }
    // Pairs are separated by blanks; one glued to the next ends the description.
    if (i < n && !std::iswspace(all[i])) break;
  }
  // Reached when the text has an equals sign but gives no file or res pair. A file called a=b.png
  // stops the loop at the missing quote and is taken whole as the name here.
  if (!named) sImageName = pStrImage;
}

void CRenderEngine::DrawColor(HDC hDC, const RECT& rc, DWORD color) {
  if (IsRectEmpty(rc)) return;
  cairo_save(hDC);
  SetSourceColor(hDC, color);
  cairo_rectangle(hDC, rc.left, rc.top, Width(rc), Height(rc));
  cairo_fill(hDC);
  cairo_restore(hDC);
}

void CRenderEngine::DrawRect(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor) {
  if (nSize <= 0 || IsRectEmpty(rc)) return;
  cairo_save(hDC);
  SetSourceColor(hDC, dwPenColor);
  cairo_set_line_width(hDC, nSize);
  // cairo centres a stroke on its path, so the path is inset by half the pen to keep the border
  // inside rc: a pen of 2 on 0..100 runs along 1..99.
  const double h = nSize / 2.0;
  cairo_rectangle(hDC, rc.left + h, rc.top + h, Width(rc) - nSize, Height(rc) - nSize);
  cairo_stroke(hDC);
  cairo_restore(hDC);
}

void CRenderEngine::DrawRoundRect(HDC hDC, const RECT& rc, int nSize, int width, int height, DWORD dwPenColor) {
  if (nSize <= 0 || IsRectEmpty(rc)) return;
  const double half = nSize / 2.0;
  const double x = rc.left + half, y = rc.top + half, w = Width(rc) - nSize, h = Height(rc) - nSize;
  // width and height are diameters, and the smaller one sets a single radius: 20 and 10 give 5.
  // The cap at half the box keeps opposite arcs from crossing.
  const double r = std::min({width / 2.0, height / 2.0, w / 2, h / 2});
  cairo_save(hDC);
  SetSourceColor(hDC, dwPenColor);
  cairo_set_line_width(hDC, nSize);
  // Without a fresh sub-path, cairo would draw a line from any current point to the first arc.
  cairo_new_sub_path(hDC);
  // The arcs run clockwise from the top right corner. cairo joins each one to the end of the last
  // with a straight side, and closing the path draws the final side.
  cairo_arc(hDC, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(hDC, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(hDC, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(hDC, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(hDC);
  cairo_stroke(hDC);
  cairo_restore(hDC);
}

void CRenderEngine::DrawLine(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor) {
  if (nSize <= 0) return;
  cairo_save(hDC);
  SetSourceColor(hDC, dwPenColor);
  cairo_set_line_width(hDC, nSize);
  // rc holds two end points here, not an area, so a line with equal left and right is valid and no
  // empty check is made.
  cairo_move_to(hDC, rc.left, rc.top);
  cairo_line_to(hDC, rc.right, rc.bottom);
  cairo_stroke(hDC);
  cairo_restore(hDC);
}

void CRenderEngine::DrawImage(HDC hDC, const TImageInfo& image, const RECT& rcDest, const RECT& rcPaint,
                              const RECT& rcSource, const RECT& rcCorner, BYTE uFade, bool bHole, bool bTiledX,
                              bool bTiledY, double scale) {
  if (image.surface == nullptr) return;
  DrawNineSlice(hDC, image, rcDest, rcPaint, rcSource, rcCorner, uFade / 255.0, bHole, bTiledX, bTiledY, scale, nullptr);
}

bool CRenderEngine::DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                    LPCTSTR pStrImage, LPCTSTR pStrModify) {
  if (pStrImage == nullptr || *pStrImage == L'\0') return false;
  TDrawInfo info;
  // Parses anew at each call. Code that draws the same description often can keep a parsed
  // TDrawInfo and call DrawImageInfo.
  info.Parse(pStrImage, pStrModify);
  return DrawImageInfo(hDC, pManager, rcItem, rcPaint, info);
}

bool CRenderEngine::DrawImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                  const TDrawInfo& info) {
  return DrawInfoImpl(hDC, pManager, rcItem, rcPaint, info, nullptr, info.uFade / 255.0);
}

bool CRenderEngine::DrawTintedImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                          LPCTSTR pStrImage, DWORD dwRgb, int nLevel) {
  if (pStrImage == nullptr || *pStrImage == L'\0') return false;
  TDrawInfo info;
  info.Parse(pStrImage);
  return DrawTintedImageInfo(hDC, pManager, rcItem, rcPaint, info, dwRgb, nLevel);
}

bool CRenderEngine::DrawTintedImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                        const TDrawInfo& info, DWORD dwRgb, int nLevel) {
  const DWORD rgb = dwRgb & 0x00FFFFFF;
  // The level and the description's own fade multiply: 128 and 128 give about 0.25.
  const double alpha = std::clamp(nLevel, 0, 255) / 255.0 * (info.uFade / 255.0);
  return DrawInfoImpl(hDC, pManager, rcItem, rcPaint, info, &rgb, alpha);
}

void CRenderEngine::DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                             int iFont, UINT uStyle) {
  if (pstrText == nullptr) return;
  const bool calc = (uStyle & DT_CALCRECT) != 0;
  if (!calc && hDC == nullptr) return;
  // Measuring takes the thread's own context even when hDC is given, so the transform and font
  // options of hDC do not affect the size.
  cairo_t* cr = calc || hDC == nullptr ? MeasureContext() : hDC;
  const int width = Width(rc);
  const int height = Height(rc);
  const bool wrap = (uStyle & DT_SINGLELINE) == 0 && (uStyle & DT_WORDBREAK) != 0;
  PangoLayout* layout = LayoutFor(cr, pManager, pstrText, iFont, uStyle, width, height);
  PangoRectangle ink;
  PangoRectangle logical;
  // The logical box is used, not the ink: it includes the full line height, so texts with and
  // without descenders sit at the same level.
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int tw = logical.width;
  const int th = logical.height;
  if (calc) {
    // The left and top stay as passed in. Wrapped text reports at most the box's width and grows
    // in height with its lines.
    rc.right = rc.left + ((wrap && width > 0) ? std::min(tw, width) : tw);
    rc.bottom = rc.top + th;
    return;
  }
  double x = rc.left;
  // A negative width means that pango had no box to align in, so it is done here: a text 40 wide
  // centred in 100 starts 30 in. Otherwise pango has already aligned the lines, and a shift would
  // count twice.
  if (pango_layout_get_width(layout) < 0) {
    if ((uStyle & DT_CENTER) != 0) x += (width - tw) / 2.0;
    else if ((uStyle & DT_RIGHT) != 0) x += width - tw;
  }
  double y = rc.top;
  // Text taller than the box gets a negative offset and sticks out equally above and below.
  if ((uStyle & DT_VCENTER) != 0) y += (height - th) / 2.0;
  else if ((uStyle & DT_BOTTOM) != 0) y += height - th;
  cairo_save(hDC);
  if ((uStyle & DT_NOCLIP) == 0) {
    cairo_rectangle(hDC, rc.left, rc.top, width, height);
    cairo_clip(hDC);
  }
  SetSourceColor(hDC, dwTextColor);
  // Centring can give half pixels, such as 5.5 for a text 10 high in a box of 21. Rounding down
  // starts the text on a whole pixel.
  cairo_move_to(hDC, std::floor(x), std::floor(y));
  pango_cairo_show_layout(hDC, layout);
  cairo_restore(hDC);
}

SIZE CRenderEngine::GetTextSize(CPaintManagerUI* pManager, LPCTSTR pstrText, int iFont, UINT uStyle) {
  RECT rc{0, 0, 9999, 9999};
  // The flags force a single line. The box starts at 0,0, so its right and bottom are the size
  // itself, and its 9999 width limits the text only when an ellipsis flag is passed.
  DrawText(nullptr, pManager, rc, pstrText, 0, iFont, (uStyle & ~DT_WORDBREAK) | DT_SINGLELINE | DT_CALCRECT);
  return SIZE{rc.right, rc.bottom};
}

std::unique_ptr<TImageInfo> CRenderEngine::LoadImage(const CDuiString& path, DWORD dwMask) {
  const std::string file = platform::WideToUtf8(path.str());
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    // On failure cairo returns an error surface, not null, and that has to be released as well.
    cairo_surface_destroy(png);
    Trace(L"uikit: cannot load image %ls\n", path.GetData());
    return nullptr;
  }
  const int w = cairo_image_surface_get_width(png);
  const int h = cairo_image_surface_get_height(png);
  // Always keep ARGB32, so that masks and alpha tests read one layout.
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, png, 0, 0);
  // Copies the pixels with their alpha instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(png);
  // Pending drawing has to be finished before the pixels are touched directly, and
  // cairo_surface_mark_dirty below tells cairo of the changes.
  cairo_surface_flush(argb);

  auto info = std::make_unique<TImageInfo>();
  info->surface = argb;
  info->nX = w;
  info->nY = h;
  info->dwMask = dwMask;
  unsigned char* data = cairo_image_surface_get_data(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  const std::uint32_t maskRgb = dwMask & 0x00FFFFFF;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Only opaque pixels are compared, since the premultiplied channels of the others differ
      // from their plain colour. A dwMask of 0 means no mask, so black is masked with 0xFF000000.
      if (dwMask != 0 && (row[x] & 0xFF000000) == 0xFF000000 && (row[x] & 0x00FFFFFF) == maskRgb) row[x] = 0;
      // Tested after masking, so a picture with masked pixels counts as having alpha.
      if ((row[x] >> 24) != 0xFF) info->bAlpha = true;
    }
  }
  cairo_surface_mark_dirty(argb);
  return info;
}

bool CRenderEngine::SavePng(cairo_surface_t* surface, const CDuiString& path) {
  if (surface == nullptr) return false;
  // Finishes pending drawing, so that the file gets the final pixels.
  cairo_surface_flush(surface);
  const std::string file = platform::WideToUtf8(path.str());
  return cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace DuiLib
