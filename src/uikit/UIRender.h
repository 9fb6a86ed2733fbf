// Drawing for the controls: colours, rectangles, borders, images from image descriptions and
// text through pango, all on the cairo context a window paints into.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "uikit/UIDefine.h"

namespace DuiLib {

// A loaded picture, owned by the paint manager's image cache.
struct TImageInfo {
  cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied
  int nX = 0;
  int nY = 0;
  bool bAlpha = false;
  DWORD dwMask = 0;
  ~TImageInfo();

  // The one premultiplied ARGB value every pixel of the rectangle holds, or nothing when its
  // pixels differ. A 9-slice piece of one colour is painted as a fill, not as a scaled picture;
  // the answer is worked out once per rectangle and kept with the picture, which never changes
  // after it is loaded.
  std::optional<std::uint32_t> SolidColorOf(const RECT& src) const;

 private:
  mutable std::unordered_map<std::uint64_t, std::optional<std::uint32_t>> m_solidPieces;
};

// One entry of a font table: the face, the pixel size at 96 DPI and the style.
struct TFontInfo {
  CDuiString sFontName;
  int iSize = 12;
  bool bBold = false;
  bool bUnderline = false;
  bool bItalic = false;
};

// The parsed form of an image description: either a plain file name, or blank-separated
// key='value' pairs: file (or res), restype, dest, source, corner, mask, fade, hole, xtiled,
// ytiled, hsl. Parsing stops at the first pair that is not followed by a blank.
struct TDrawInfo {
  CDuiString sDrawString;
  CDuiString sImageName;
  CDuiString sResType;
  RECT rcDest{};     // relative to the control; all zero means the whole control
  RECT rcSource{};   // picture pixels; all zero means the whole picture
  RECT rcCorner{};   // picture pixels kept unstretched at each edge
  DWORD dwMask = 0;  // colour made transparent when the picture is loaded
  BYTE uFade = 255;
  bool bHole = false;
  bool bTiledX = false;
  bool bTiledY = false;
  bool bHSL = false;

  void Parse(LPCTSTR pStrImage, LPCTSTR pStrModify = nullptr);
  // How many descriptions this process has parsed, for the checks of the controls' cache.
  static unsigned long long ParseCount();
};

class CPaintManagerUI;

class CRenderEngine {
 public:
  // Fills the rectangle with an ARGB colour (alpha 0 counts as opaque, as skins write 0xRRGGBB).
  static void DrawColor(HDC hDC, const RECT& rc, DWORD color);
  // A rectangle outline of the given width, inside rc.
  static void DrawRect(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor);
  static void DrawRoundRect(HDC hDC, const RECT& rc, int nSize, int width, int height, DWORD dwPenColor);
  static void DrawLine(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor);

  // Draws a picture into rcDest, the part rcSource of it, keeping rcCorner unstretched; only the
  // part inside rcPaint is touched. The corners are scaled by scale (the window's DPI factor).
  static void DrawImage(HDC hDC, const TImageInfo& image, const RECT& rcDest, const RECT& rcPaint, const RECT& rcSource,
                        const RECT& rcCorner, BYTE uFade, bool bHole, bool bTiledX, bool bTiledY, double scale);
  // Parses and draws an image description over rcItem. False when nothing could be drawn
  // (no name, the picture cannot be loaded, or it lies outside rcPaint).
  static bool DrawImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                              LPCTSTR pStrImage, LPCTSTR pStrModify = nullptr);
  static bool DrawImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                            const TDrawInfo& info);
  // The same, but only the image's alpha is used, filled with dwRgb at nLevel / 255 opacity.
  static bool DrawTintedImageString(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                    LPCTSTR pStrImage, DWORD dwRgb, int nLevel);
  static bool DrawTintedImageInfo(HDC hDC, CPaintManagerUI* pManager, const RECT& rcItem, const RECT& rcPaint,
                                  const TDrawInfo& info, DWORD dwRgb, int nLevel);

  // Text in font iFont of the manager (-1 the default font), styled by DT_* flags. With
  // DT_CALCRECT nothing is drawn and rc becomes the size the text needs (its width limited to
  // rc's width for DT_WORDBREAK).
  static void DrawText(HDC hDC, CPaintManagerUI* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor, int iFont,
                       UINT uStyle);
  // The size of the text on one line in the given font, device pixels.
  static SIZE GetTextSize(CPaintManagerUI* pManager, LPCTSTR pstrText, int iFont, UINT uStyle);
  // How often this process brought its text context up to date with a cairo context that
  // differed from the last one (each such update lays the kept texts out again).
  static unsigned long long TextContextUpdates();

  // Loads a PNG file; pixels of the mask colour become transparent. nullptr when it cannot.
  static std::unique_ptr<TImageInfo> LoadImage(const CDuiString& path, DWORD dwMask);

  // Saves a surface as PNG. False when it cannot.
  static bool SavePng(cairo_surface_t* surface, const CDuiString& path);
};

}  // namespace DuiLib
