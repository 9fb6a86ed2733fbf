#include "uikit/UIHorizontalLayout.h"

#include <algorithm>
#include <cwchar>

namespace DuiLib {

LPCTSTR CHorizontalLayoutUI::GetClass() const { return L"HorizontalLayoutUI"; }

void* CHorizontalLayoutUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscasecmp(pstrName, L"HorizontalLayout") == 0) return this;
  return CContainerUI::GetInterface(pstrName);
}

UINT CHorizontalLayoutUI::GetControlFlags() const { return 0; }

void CHorizontalLayoutUI::SetPos(RECT rc, bool bNeedInvalidate) {
  CControlUI::SetPos(rc, bNeedInvalidate);
  const RECT inner = GetInnerRect();
  const int width = inner.right - inner.left;
  const int height = inner.bottom - inner.top;
  const int gap = GetChildPadding();

  int fixedTotal = 0;
  int flowCount = 0;
  for (CControlUI* item : m_items) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    ++flowCount;
    const RECT pad = item->GetPadding();
    const SIZE sz = item->EstimateSize(SIZE{width, height});
    fixedTotal += pad.left + pad.right;
    if (sz.cx == 0) {
      fixedTotal += item->GetMinWidth();
    } else {
      fixedTotal += std::clamp<int>(sz.cx, item->GetMinWidth(), std::max(item->GetMinWidth(), item->GetMaxWidth()));
    }
  }
  if (flowCount > 1) fixedTotal += gap * (flowCount - 1);
  std::vector<SIZE> minMax;
  for (CControlUI* item : m_items) {
    if (!item->IsVisible() || item->IsFloat()) continue;
    if (item->EstimateSize(SIZE{width, height}).cx != 0) continue;
    minMax.push_back(SIZE{item->GetMinWidth(), std::max(item->GetMinWidth(), item->GetMaxWidth())});
  }
  const std::vector<int> shares = ShareSpace(minMax, width - fixedTotal);
  size_t stretchSeen = 0;

  int x = inner.left;
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* item = m_items[static_cast<size_t>(i)];
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      SetFloatPos(i);
      continue;
    }
    const RECT pad = item->GetPadding();
    const SIZE sz = item->EstimateSize(SIZE{width, height});
    const int minW = item->GetMinWidth();
    const int maxW = std::max(minW, item->GetMaxWidth());
    int cx = 0;
    if (sz.cx == 0) {
      cx = shares[stretchSeen++];
    } else {
      cx = std::clamp<int>(sz.cx, minW, maxW);
    }
    const int avail = height - pad.top - pad.bottom;
    int cy = sz.cy == 0 ? avail : static_cast<int>(sz.cy);
    cy = std::clamp(cy, item->GetMinHeight(), std::max(item->GetMinHeight(), item->GetMaxHeight()));
    int y = inner.top + pad.top;
    if (cy < avail) {
      if ((m_iChildVAlign & DT_VCENTER) != 0) y += (avail - cy) / 2;
      else if ((m_iChildVAlign & DT_BOTTOM) != 0) y += avail - cy;
    }
    const RECT child{x + pad.left, y, x + pad.left + cx, y + cy};
    item->SetPos(child, bNeedInvalidate);
    x += pad.left + cx + pad.right + gap;
  }
}

}  // namespace DuiLib
