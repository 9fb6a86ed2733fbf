// Rectangles, sizes and points of the UI kit, and the rectangle helpers the controls use.
// Rectangles are half-open: right and bottom are one past the last pixel, so a rectangle whose
// width or height is not positive is empty.
#pragma once

#include <algorithm>

#include "platform/Types.h"

inline bool IsRectEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

inline bool PtInRect(const RECT& rc, POINT pt) {
  return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

inline void SetRect(RECT& rc, LONG l, LONG t, LONG r, LONG b) { rc = RECT{l, t, r, b}; }

inline bool EqualRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The common part of a and b; false (and an all-zero result) when they do not meet.
inline bool IntersectRect(RECT& out, const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (IsRectEmpty(r)) {
    out = RECT{};
    return false;
  }
  out = r;
  return true;
}

// The smallest rectangle holding both; an empty one does not count.
inline bool UnionRect(RECT& out, const RECT& a, const RECT& b) {
  if (IsRectEmpty(a)) {
    out = b;
    return !IsRectEmpty(b);
  }
  if (IsRectEmpty(b)) {
    out = a;
    return true;
  }
  out = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
  return true;
}

inline void OffsetRect(RECT& rc, LONG dx, LONG dy) {
  rc.left += dx;
  rc.right += dx;
  rc.top += dy;
  rc.bottom += dy;
}

inline void InflateRect(RECT& rc, LONG dx, LONG dy) {
  rc.left -= dx;
  rc.right += dx;
  rc.top -= dy;
  rc.bottom += dy;
}

namespace DuiLib {

class CDuiRect : public RECT {
 public:
  CDuiRect() : RECT{} {}
  CDuiRect(const RECT& rc) : RECT(rc) {}
  CDuiRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}

  int GetWidth() const { return right - left; }
  int GetHeight() const { return bottom - top; }
  void Empty() { left = top = right = bottom = 0; }
  bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool IsEmpty() const { return IsRectEmpty(*this); }
  bool PtIn(POINT pt) const { return PtInRect(*this, pt); }
  void Offset(LONG dx, LONG dy) { OffsetRect(*this, dx, dy); }
  void Inflate(LONG dx, LONG dy) { InflateRect(*this, dx, dy); }
  // Moves each edge inwards by the matching edge of by.
  void Deflate(const RECT& by) {
    left += by.left;
    top += by.top;
    right -= by.right;
    bottom -= by.bottom;
  }
  void Join(const RECT& rc) { UnionRect(*this, *this, rc); }
  bool Intersect(const RECT& rc) { return IntersectRect(*this, *this, rc); }
};

class CDuiSize : public SIZE {
 public:
  CDuiSize() : SIZE{} {}
  CDuiSize(const SIZE& sz) : SIZE(sz) {}
  CDuiSize(LONG x, LONG y) : SIZE{x, y} {}
};

class CDuiPoint : public POINT {
 public:
  CDuiPoint() : POINT{} {}
  CDuiPoint(const POINT& pt) : POINT(pt) {}
  CDuiPoint(LONG x, LONG y) : POINT{x, y} {}
};

}  // namespace DuiLib
