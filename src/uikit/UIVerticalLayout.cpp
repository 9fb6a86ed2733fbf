#include "uikit/UIVerticalLayout.h"

#include <algorithm>
#include <cwchar>

namespace DuiLib {

LPCTSTR CVerticalLayoutUI::GetClass() const { return L"VerticalLayoutUI"; }

void* CVerticalLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscasecmp(pstrName, L"VerticalLayout") == 0) return this;
  return CContainerUI::GetInterface(pstrName);
}

UINT CVerticalLayoutUI::GetControlFlags() const { return 0; }

void CVerticalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT inner = GetInnerRect();
  const int width = inner.right - inner.left;
  const int height = inner.bottom - inner.top;
  const int gap = GetChildPadding();

  // First pass: what the fixed children take, and how many share the rest.
  int fixedTotal = 0;
  int flowCount = 0;
  for (CControlUI* item : m_items) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    ++flowCount;
    const RECT pad = item->GetPadding();
    const SIZE sz = item->EstimateSize(SIZE{width, height});
    fixedTotal += pad.top + pad.bottom;
    if (sz.cy == 0) {
      fixedTotal += item->GetMinHeight();
    } else {
      fixedTotal += std::clamp<int>(sz.cy, item->GetMinHeight(), std::max(item->GetMinHeight(), item->GetMaxHeight()));
    }
  }
  if (flowCount > 1) fixedTotal += gap * (flowCount - 1);
  std::vector<SIZE> minMax;
  for (CControlUI* item : m_items) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    if (item->EstimateSize(SIZE{width, height}).cy != 0) continue;
    minMax.push_back(SIZE{item->GetMinHeight(), std::max(item->GetMinHeight(), item->GetMaxHeight())});
  }
  const std::vector<int> shares = ShareSpace(minMax, height - fixedTotal);
  size_t stretchSeen = 0;

  int y = inner.top;
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = m_items[static_cast<size_t>(i)];
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    const RECT pad = item->GetPadding();
    const SIZE sz = item->EstimateSize(SIZE{width, height});
    const int minH = item->GetMinHeight();
    const int maxH = std::max(minH, item->GetMaxHeight());
    int cy = 0;
    if (sz.cy == 0) {
      cy = shares[stretchSeen++];
    } else {
      cy = std::clamp<int>(sz.cy, minH, maxH);
    }
    const int avail = width - pad.left - pad.right;
    int cx = sz.cx == 0 ? avail : static_cast<int>(sz.cx);
    cx = std::clamp(cx, item->GetMinWidth(), std::max(item->GetMinWidth(), item->GetMaxWidth()));
    int x = inner.left + pad.left;
    if (cx < avail) {
      if ((m_iChildAlign & DT_CENTER) != 0) x += (avail - cx) / 2;
      else if ((m_iChildAlign & DT_RIGHT) != 0) x += avail - cx;
    }
    const RECT child{x, y + pad.top, x + cx, y + pad.top + cy};
    item->SetPos(child, bNeedInvalidate);
    y += pad.top + cy + pad.bottom + gap;
  }
}

}  // namespace DuiLib
