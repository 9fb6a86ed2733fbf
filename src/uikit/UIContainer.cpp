/*
 * Keeps an ordered vector of child controls and passes visibility, manager changes, searches,
 * positions and painting down to them. Vector order matters twice: later children paint over
 * earlier ones, and ArrangeInLine places them in that order. Changes to the children or the
 * spacing call NeedUpdate, and positions are worked out when SetPos runs. SetPos stacks the
 * flowing children in the inner rectangle, while ArrangeInLine lays them in a row or column, using
 * ShareSpace for those without a fixed size; floating children go through SetFloatPos in both.
 */
#include "uikit/UIContainer.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "uikit/UIManager.h"

namespace DuiLib {

namespace {
bool Is(LPCTSTR a, LPCTSTR b) { return EqualsNoCase(a, b); }
}  // namespace

CContainerUI::CContainerUI() = default;

// Virtual calls made from here resolve to this class, so a derived RemoveAt or RemoveAll no longer
// runs. A derived class that needs its own cleanup must do it in its own destructor.
CContainerUI::~CContainerUI() {
  // Children go first, while this container is still whole.
  RemoveAll();
}

LPCTSTR CContainerUI::GetClass() const { return L"ContainerUI"; }

void* CContainerUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && (Is(pstrName, L"Container") || Is(pstrName, L"IContainer"))) return this;
  return CControlUI::GetInterface(pstrName);
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetCount()) return nullptr;
  return m_items[static_cast<size_t>(iIndex)];
}

int CContainerUI::GetItemIndex(CControlUI* pControl) const {
  const auto it = std::find(m_items.begin(), m_items.end(), pControl);
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

// iNewIndex is the final position, counted after the child has been taken out. Moving A to 2 in A
// B C D first leaves B C D and then gives B C A D.
bool CContainerUI::SetItemIndex(CControlUI* pControl, int iNewIndex) {
  const int old = GetItemIndex(pControl);
  if (old < 0 || iNewIndex < 0 || iNewIndex >= GetCount()) return false;
  m_items.erase(m_items.begin() + old);
  m_items.insert(m_items.begin() + iNewIndex, pControl);
  NeedUpdate();
  return true;
}

int CContainerUI::GetCount() const { return static_cast<int>(m_items.size()); }

// Goes through the virtual AddAt, so a derived class that overrides AddAt sees appended children
// too.
bool CContainerUI::Add(CControlUI* pControl) { return AddAt(pControl, GetCount()); }

// Refuses null, the container itself, an index outside 0 to GetCount() and a child already
// present. On false nothing was stored, so the caller still owns the control.
bool CContainerUI::AddAt(CControlUI* pControl, int iIndex) {
  if (pControl == nullptr || pControl == this) return false;
  if (iIndex < 0 || iIndex > GetCount()) return false;
  if (GetItemIndex(pControl) >= 0) return false;
  m_items.insert(m_items.begin() + iIndex, pControl);
  if (m_pManager != nullptr) {
    m_pManager->InitControls(pControl, this);
  } else {
    pControl->SetManager(nullptr, this, false);
  }
  // A child added to a hidden container has to be hidden with it.
  pControl->SetInternVisible(IsVisible());
  NeedUpdate();
  return true;
}

bool CContainerUI::Remove(CControlUI* pControl, bool bDoNotDestroy) {
  const int index = GetItemIndex(pControl);
  if (index < 0) return false;
  return RemoveAt(index, bDoNotDestroy);
}

// The child leaves the vector first, so code called during the rest of the removal no longer finds
// it here. Returns false for an index out of range.
bool CContainerUI::RemoveAt(int iIndex, bool bDoNotDestroy) {
  CControlUI* pControl = GetItemAt(iIndex);
  if (pControl == nullptr) return false;
  m_items.erase(m_items.begin() + iIndex);
  NeedUpdate();
  // Has to come before the deletion below, while the pointer is still valid.
  if (m_pManager != nullptr) m_pManager->ReapObjects(pControl);
  // Either condition keeps the child alive: with auto destroy off, bDoNotDestroy false does not
  // delete it. The child is detached from manager and parent, and the caller must keep track of
  // it.
  if (bDoNotDestroy || !m_bAutoDestroy) {
    pControl->SetManager(nullptr, nullptr, false);
    return true;
  }
  if (m_pManager != nullptr) {
    m_pManager->DestroyControl(pControl);
  } else {
    delete pControl;
  }
  return true;
}

// Removes from the end, so no other child shifts. The loop ends only when the vector is empty, so
// an override of RemoveAt must really remove the child it is given.
void CContainerUI::RemoveAll() {
  while (!m_items.empty()) RemoveAt(GetCount() - 1);
}

bool CContainerUI::IsAutoDestroy() const { return m_bAutoDestroy; }
void CContainerUI::SetAutoDestroy(bool bAuto) { m_bAutoDestroy = bAuto; }

// The stored inset is unscaled and is scaled on each read; SetInset therefore expects unscaled
// values, and feeding it this result would scale twice. The child padding works the same way.
RECT CContainerUI::GetInset() const { return Scale(m_rcInset); }

void CContainerUI::SetInset(RECT rcInset) {
  m_rcInset = rcInset;
  NeedUpdate();
}

int CContainerUI::GetChildPadding() const { return Scale(m_iChildPadding); }

void CContainerUI::SetChildPadding(int iPadding) {
  m_iChildPadding = iPadding;
  NeedUpdate();
}

UINT CContainerUI::GetChildAlign() const { return m_iChildAlign; }

void CContainerUI::SetChildAlign(UINT iAlign) {
  m_iChildAlign = iAlign;
  NeedUpdate();
}

UINT CContainerUI::GetChildVAlign() const { return m_iChildVAlign; }

void CContainerUI::SetChildVAlign(UINT iVAlign) {
  m_iChildVAlign = iVAlign;
  NeedUpdate();
}

bool CContainerUI::IsMouseChildEnabled() const { return m_bMouseChildEnabled; }
void CContainerUI::SetMouseChildEnabled(bool bEnable) { m_bMouseChildEnabled = bEnable; }

void CContainerUI::SetVisible(bool bVisible) {
  if (m_bVisible == bVisible) return;
  CControlUI::SetVisible(bVisible);
  // Children receive the container's resulting visibility rather than the argument, since the
  // container may also be hidden through SetInternVisible.
  for (CControlUI* item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool bVisible) {
  CControlUI::SetInternVisible(bVisible);
  for (CControlUI* item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  for (CControlUI* item : m_items) item->SetManager(pManager, this, bInit);
  CControlUI::SetManager(pManager, pParent, bInit);
}

// The flags set the order: with UIFIND_ME_FIRST the container is tried before its children,
// otherwise after them. The first non-null result ends the search. With UIFIND_HITTEST, pData must
// point to a POINT.
CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) {
  if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
  if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
  if ((uFlags & UIFIND_HITTEST) != 0) {
    const POINT pt = *static_cast<POINT*>(pData);
    // A child is not found where it sticks out of the container, which matches DoPaint clipping it
    // there.
    if (!PtInRect(m_rcItem, pt)) return nullptr;
    // A disabled container keeps the pointer for itself, so nothing inside it reacts.
    if (!IsEnabled() || !m_bMouseChildEnabled) return m_bMouseEnabled ? Proc(this, pData) : nullptr;
  }
  if ((uFlags & UIFIND_ME_FIRST) != 0) {
    if (CControlUI* found = CControlUI::FindControl(Proc, pData, uFlags)) return found;
  }
  // Walks backwards because the last child is painted on top; where two overlap, the one the user
  // sees wins.
  if ((uFlags & UIFIND_TOP_FIRST) != 0) {
    for (int i = GetCount() - 1; i >= 0; --i) {
      if (CControlUI* found = m_items[static_cast<size_t>(i)]->FindControl(Proc, pData, uFlags)) return found;
    }
  } else {
    for (CControlUI* item : m_items) {
      if (CControlUI* found = item->FindControl(Proc, pData, uFlags)) return found;
    }
  }
  // The container was already tried above, so it is not asked twice.
  if ((uFlags & UIFIND_ME_FIRST) != 0) return nullptr;
  return CControlUI::FindControl(Proc, pData, uFlags);
}

RECT CContainerUI::GetInnerRect() const {
  RECT rc = m_rcItem;
  const RECT inset = GetInset();
  rc.left += inset.left;
  rc.top += inset.top;
  rc.right -= inset.right;
  rc.bottom -= inset.bottom;
  // Insets larger than the control give an empty rectangle, not an inverted one: a width of 10
  // with 8 on both sides yields left 8 and right 2, and right is raised to 8.
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  return rc;
}

void CContainerUI::SetPos(RECT rc, bool bNeedInvalidate) {
  // Must come first, because the inner rectangle is computed from m_rcItem.
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT inner = GetInnerRect();
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = m_items[static_cast<size_t>(i)];
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    const RECT pad = item->GetPadding();
    RECT child{inner.left + pad.left, inner.top + pad.top, inner.right - pad.right, inner.bottom - pad.bottom};
    item->SetPos(child, bNeedInvalidate);
  }
}

// Each SIZE is a pair of limits, cx the minimum and cy the maximum. For maxima 50, 1000 and 1000,
// minima 0 and spare 301, the first share is 100, which fixes the first child at 50. The remaining
// 251 gives shares of 125, and the last child gets the odd pixel: 50, 125, 126.
std::vector<int> CContainerUI::ShareSpace(const std::vector<SIZE>& minMax, int spare) {
  const size_t n = minMax.size();
  std::vector<int> sizes(n);
  std::vector<bool> fixed(n, false);
  for (size_t i = 0; i < n; ++i) sizes[i] = minMax[i].cx;
  // A negative spare means the minimums alone do not fit; children then stay at their minimum.
  int remaining = std::max(0, spare);
  size_t open = n;
  bool changed = true;
  // Fixing a child leaves more for the others, which may bring another to its maximum, so the
  // share is recomputed until a pass fixes none. An empty input skips the loop and so avoids
  // dividing by zero.
  while (changed && open > 0) {
    changed = false;
    const int share = remaining / static_cast<int>(open);
    for (size_t i = 0; i < n; ++i) {
      if (fixed[i]) continue;
      const int room = std::max(0, static_cast<int>(minMax[i].cy - minMax[i].cx));
      if (share >= room) {
        // Held at its maximum: it takes only what it can.
        sizes[i] = minMax[i].cx + room;
        remaining -= room;
        fixed[i] = true;
        --open;
        changed = true;
      }
    }
  }
  // With the whole set held at its maximum, the remaining room stays unused.
  if (open == 0) return sizes;
  const int share = remaining / static_cast<int>(open);
  size_t last = n;
  for (size_t i = 0; i < n; ++i) {
    if (fixed[i]) continue;
    sizes[i] = minMax[i].cx + share;
    last = i;
  }
  sizes[last] += remaining - share * static_cast<int>(open);
  return sizes;
}

void CContainerUI::SetFloatPos(int iIndex) {
  CControlUI* item = GetItemAt(iIndex);
  if (item == nullptr || !item->IsVisible() || !item->IsFloat()) return;
  const SIZE xy = item->GetFixedXY();
  int cx = item->GetFixedWidth();
  int cy = item->GetFixedHeight();
  // std::clamp needs a lower bound no greater than the upper one, so a maximum below the minimum
  // is raised to it.
  cx = std::clamp(cx, item->GetMinWidth(), std::max(item->GetMinWidth(), item->GetMaxWidth()));
  cy = std::clamp(cy, item->GetMinHeight(), std::max(item->GetMinHeight(), item->GetMaxHeight()));
  if (item->HasFloatFractions()) {
    const CControlUI::FloatFractions& f = item->GetFloatFractions();
    const double w = m_rcItem.right - m_rcItem.left;
    const double h = m_rcItem.bottom - m_rcItem.top;
    const auto at = [](LONG origin, double length, double fraction) {
      return origin + static_cast<LONG>(std::lround(length * fraction));
    };
    // Fractions pick anchor points in the container; the fixed position shifts both edges, and the
    // fixed size is added to the far edge only. In a container from x 10 to 210, fractions 0.5 and
    // 0.5 with offset -20 and width 40 give 90 to 130, centred on 110.
    const RECT rc{at(m_rcItem.left, w, f.left) + xy.cx, at(m_rcItem.top, h, f.top) + xy.cy,
                  at(m_rcItem.left, w, f.right) + xy.cx + cx, at(m_rcItem.top, h, f.bottom) + xy.cy + cy};
    item->SetPos(rc);
    return;
  }
  // Measured from the container's outer edge, so the inset does not move floating children.
  const RECT rc{m_rcItem.left + xy.cx, m_rcItem.top + xy.cy, m_rcItem.left + xy.cx + cx, m_rcItem.top + xy.cy + cy};
  item->SetPos(rc);
}

void CContainerUI::DoEvent(TEventUI& event) { CControlUI::DoEvent(event); }

void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (Is(pstrName, L"inset")) {
    SetInset(ParseRect(pstrValue));
  } else if (Is(pstrName, L"childpadding")) {
    // Text that does not start with a number gives 0.
    SetChildPadding(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"mousechild")) {
    SetMouseChildEnabled(ParseBool(pstrValue));
  } else if (Is(pstrName, L"childalign")) {
    // An unknown alignment word leaves the current setting as it was.
    if (Is(pstrValue, L"left")) SetChildAlign(DT_LEFT);
    else if (Is(pstrValue, L"center")) SetChildAlign(DT_CENTER);
    else if (Is(pstrValue, L"right")) SetChildAlign(DT_RIGHT);
  } else if (Is(pstrName, L"childvalign")) {
    if (Is(pstrValue, L"top")) SetChildVAlign(DT_TOP);
    else if (Is(pstrValue, L"vcenter") || Is(pstrValue, L"center")) SetChildVAlign(DT_VCENTER);
    else if (Is(pstrValue, L"bottom")) SetChildVAlign(DT_BOTTOM);
  } else {
    CControlUI::SetAttribute(pstrName, pstrValue);
  }
}

// A false result means painting has to stop and is passed up through the parents. Having nothing
// to draw returns true, so the siblings still get painted.
bool CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) {
  RECT rcTemp;
  if (!IntersectRect(rcTemp, rcPaint, m_rcItem)) return true;
  // The container's own painting comes before the children, so they appear over it.
  if (!CControlUI::DoPaint(hDC, rcPaint, pStopControl)) return false;
  if (m_items.empty()) return true;
  cairo_save(hDC);
  cairo_rectangle(hDC, rcTemp.left, rcTemp.top, rcTemp.right - rcTemp.left, rcTemp.bottom - rcTemp.top);
  cairo_clip(hDC);
  // Children outside the inner rectangle are cut at it, floating ones at the container.
  const RECT inner = GetInnerRect();
  RECT rcFlow;
  // An empty overlap rules out the flowing children only; floating ones may lie in the inset and
  // are still drawn.
  const bool flowVisible = IntersectRect(rcFlow, rcTemp, inner);
  bool goOn = true;
  for (CControlUI* item : m_items) {
    if (!item->IsVisible()) continue;
    const RECT& area = item->IsFloat() ? rcTemp : rcFlow;
    if (!item->IsFloat() && !flowVisible) continue;
    RECT rcChild;
    if (!IntersectRect(rcChild, area, item->GetPos())) continue;
    if (!item->DoPaint(hDC, area, pStopControl)) {
      goOn = false;
      // Leaves the loop instead of returning, so that cairo_restore still balances the save and
      // the clip does not leak into later drawing.
      break;
    }
  }
  cairo_restore(hDC);
  return goOn;
}

namespace {

// One axis of a line layout: the main axis runs along the line, the cross axis across it.
struct LineAxis {
  bool alongX;
  LONG Of(SIZE sz) const { return alongX ? sz.cx : sz.cy; }
  LONG Across(SIZE sz) const { return alongX ? sz.cy : sz.cx; }
  int Min(const CControlUI* c) const { return alongX ? c->GetMinWidth() : c->GetMinHeight(); }
  // Never below the minimum, which keeps the std::clamp calls in ArrangeInLine valid; MaxAcross
  // does the same.
  int Max(const CControlUI* c) const { return std::max(Min(c), alongX ? c->GetMaxWidth() : c->GetMaxHeight()); }
  int MinAcross(const CControlUI* c) const { return alongX ? c->GetMinHeight() : c->GetMinWidth(); }
  int MaxAcross(const CControlUI* c) const {
    return std::max(MinAcross(c), alongX ? c->GetMaxHeight() : c->GetMaxWidth());
  }
  LONG Before(const RECT& r) const { return alongX ? r.left : r.top; }
  LONG After(const RECT& r) const { return alongX ? r.right : r.bottom; }
  LONG BeforeAcross(const RECT& r) const { return alongX ? r.top : r.left; }
  LONG AfterAcross(const RECT& r) const { return alongX ? r.bottom : r.right; }
  // The rectangle of main range [a, a + len) and cross range [b, b + across).
  RECT Make(int a, int len, int b, int across) const {
    // Make(5, 30, 2, 10) gives left 5, top 2, right 35, bottom 12 along x, and left 2, top 5,
    // right 12, bottom 35 along y.
    return alongX ? RECT{a, b, a + len, b + across} : RECT{b, a, b + across, a + len};
  }
};

}  // namespace

// Works in two passes: the first adds up the space already spoken for, the second places the
// children. In a row 300 wide with gap 10, a child of 80 and two unlimited stretching ones take 80
// + 20, leaving 200, so the children start at 0, 90 and 200.
void CContainerUI::ArrangeInLine(bool alongX, bool bNeedInvalidate) {
  const LineAxis axis{alongX};
  const RECT inner = GetInnerRect();
  const SIZE room{inner.right - inner.left, inner.bottom - inner.top};
  const int length = axis.Of(room);
  const int across = axis.Across(room);
  const int gap = GetChildPadding();

  // First pass: what the fixed children take, and the limits of those that share the rest.
  int fixedTotal = 0;
  int flowCount = 0;
  std::vector<SIZE> minMax;
  for (CControlUI* item : m_items) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    ++flowCount;
    const RECT pad = item->GetPadding();
    const int wanted = axis.Of(item->EstimateSize(room));
    fixedTotal += axis.Before(pad) + axis.After(pad);
    // An estimate of 0 along the line marks a stretching child. Its minimum counts as taken,
    // because ShareSpace hands out only what lies beyond the minimums.
    if (wanted == 0) {
      fixedTotal += axis.Min(item);
      minMax.push_back(SIZE{axis.Min(item), axis.Max(item)});
    } else {
      fixedTotal += std::clamp(wanted, axis.Min(item), axis.Max(item));
    }
  }
  if (flowCount > 1) fixedTotal += gap * (flowCount - 1);
  const std::vector<int> shares = ShareSpace(minMax, length - fixedTotal);
  size_t stretchSeen = 0;

  const UINT crossAlign = alongX ? m_iChildVAlign : m_iChildAlign;
  const UINT centre = alongX ? DT_VCENTER : DT_CENTER;
  const UINT end = alongX ? DT_BOTTOM : DT_RIGHT;
  int pos = axis.Before(inner);
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = m_items[static_cast<size_t>(i)];
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    const RECT pad = item->GetPadding();
    const SIZE sz = item->EstimateSize(room);
    // Shares are consumed in the order the first pass pushed them, so both passes must skip the
    // same children and use the same test for stretching.
    const int len = axis.Of(sz) == 0 ? shares[stretchSeen++] : std::clamp<int>(axis.Of(sz), axis.Min(item), axis.Max(item));
    const int availAcross = across - axis.BeforeAcross(pad) - axis.AfterAcross(pad);
    const int wantedAcross = axis.Across(sz) == 0 ? availAcross : static_cast<int>(axis.Across(sz));
    const int crossLen = std::clamp(wantedAcross, axis.MinAcross(item), axis.MaxAcross(item));
    int crossPos = axis.BeforeAcross(inner) + axis.BeforeAcross(pad);
    // With 50 available and a child of 20, centring adds 15 and end alignment 30. A child whose
    // minimum exceeds the line starts at the near edge and runs over the far one.
    if (crossLen < availAcross) {
      if ((crossAlign & centre) != 0) crossPos += (availAcross - crossLen) / 2;
      else if ((crossAlign & end) != 0) crossPos += availAcross - crossLen;
    }
    item->SetPos(axis.Make(pos + axis.Before(pad), len, crossPos, crossLen), bNeedInvalidate);
    // Hidden and floating children skip this step, so they leave no gap behind.
    pos += axis.Before(pad) + len + axis.After(pad) + gap;
  }
}

}  // namespace DuiLib
