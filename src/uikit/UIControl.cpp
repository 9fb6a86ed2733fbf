#include "uikit/UIControl.h"

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/Trace.h"
#include "uikit/UIDrawInfoCache.h"
#include "uikit/UIManager.h"
#include "uikit/UIRender.h"
#include "uikit/UIResourceManager.h"

namespace DuiLib {

namespace {

bool Is(LPCTSTR a, LPCTSTR b) { return EqualsNoCase(a, b); }

// Reads up to n comma-separated integers; missing ones stay 0.
void ParseInts(LPCTSTR text, long* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = 0;
  if (text == nullptr) return;
  const wchar_t* p = text;
  for (int i = 0; i < n && *p != L'\0'; ++i) {
    wchar_t* end = nullptr;
    out[i] = std::wcstol(p, &end, 10);
    if (end == p) return;
    p = end;
    while (*p == L' ') ++p;
    if (*p != L',') return;
    ++p;
  }
}

}  // namespace

RECT ParseRect(LPCTSTR pstrValue) {
  long v[4];
  ParseInts(pstrValue, v, 4);
  return RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[2]), static_cast<LONG>(v[3])};
}

SIZE ParseSize(LPCTSTR pstrValue) {
  long v[2];
  ParseInts(pstrValue, v, 2);
  return SIZE{static_cast<LONG>(v[0]), static_cast<LONG>(v[1])};
}

DWORD ParseColor(LPCTSTR pstrValue) {
  if (pstrValue == nullptr) return 0;
  const wchar_t* p = pstrValue;
  while (*p == L' ' || *p == L'#') ++p;
  if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) p += 2;
  return static_cast<DWORD>(std::wcstoul(p, nullptr, 16));
}

bool ParseBool(LPCTSTR pstrValue) { return pstrValue != nullptr && Is(pstrValue, L"true"); }

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
  if (m_pManager != nullptr) m_pManager->ReapObjects(this);
}

CDuiString CControlUI::GetName() const { return m_sName; }

void CControlUI::SetName(LPCTSTR pstrName) {
  const CDuiString old = m_sName;
  m_sName = pstrName;
  if (m_pManager != nullptr && !(old == m_sName)) m_pManager->RenameControl(this, old);
}

LPCTSTR CControlUI::GetClass() const { return L"ControlUI"; }

void* CControlUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && Is(pstrName, L"Control")) return this;
  return nullptr;
}

UINT CControlUI::GetControlFlags() const { return 0; }

bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

CPaintManagerUI* CControlUI::GetManager() const { return m_pManager; }

void CControlUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit) {
  m_pManager = pManager;
  m_pParent = pParent;
  if (bInit) Init();
}

CControlUI* CControlUI::GetParent() const { return m_pParent; }

CDuiString CControlUI::GetText() const {
  if (!m_bResourceText) return m_sText;
  return CResourceManager::GetInstance()->GetText(m_sText);
}

void CControlUI::SetText(LPCTSTR pstrText) {
  if (m_sText == CDuiString(pstrText)) return;
  m_sText = pstrText;
  Invalidate();
}

bool CControlUI::IsResourceText() const { return m_bResourceText; }

void CControlUI::SetResourceText(bool bResource) {
  if (m_bResourceText == bResource) return;
  m_bResourceText = bResource;
  Invalidate();
}

DWORD CControlUI::GetBkColor() const { return m_dwBackColor; }

void CControlUI::SetBkColor(DWORD dwBackColor) {
  if (m_dwBackColor == dwBackColor) return;
  m_dwBackColor = dwBackColor;
  Invalidate();
}

LPCTSTR CControlUI::GetBkImage() const { return m_sBkImage; }

void CControlUI::SetBkImage(LPCTSTR pStrImage) {
  if (m_sBkImage == CDuiString(pStrImage)) return;
  m_sBkImage = pStrImage;
  Invalidate();
}

DWORD CControlUI::GetForeColor() const { return m_dwForeColor; }

void CControlUI::SetForeColor(DWORD dwForeColor) {
  if (m_dwForeColor == dwForeColor) return;
  m_dwForeColor = dwForeColor;
  Invalidate();
}

LPCTSTR CControlUI::GetForeImage() const { return m_sForeImage; }

void CControlUI::SetForeImage(LPCTSTR pStrImage) {
  if (m_sForeImage == CDuiString(pStrImage)) return;
  m_sForeImage = pStrImage;
  Invalidate();
}

DWORD CControlUI::GetBorderColor() const { return m_dwBorderColor; }

void CControlUI::SetBorderColor(DWORD dwBorderColor) {
  if (m_dwBorderColor == dwBorderColor) return;
  m_dwBorderColor = dwBorderColor;
  Invalidate();
}

DWORD CControlUI::GetFocusBorderColor() const { return m_dwFocusBorderColor; }

void CControlUI::SetFocusBorderColor(DWORD dwBorderColor) {
  if (m_dwFocusBorderColor == dwBorderColor) return;
  m_dwFocusBorderColor = dwBorderColor;
  Invalidate();
}

int CControlUI::GetBorderSize() const { return Scale(m_nBorderSize); }

void CControlUI::SetBorderSize(int nSize) {
  if (m_nBorderSize == nSize) return;
  m_nBorderSize = nSize;
  Invalidate();
}

SIZE CControlUI::GetBorderRound() const { return SIZE{Scale(m_cxyBorderRound.cx), Scale(m_cxyBorderRound.cy)}; }

void CControlUI::SetBorderRound(SIZE cxyRound) {
  m_cxyBorderRound = cxyRound;
  Invalidate();
}

bool CControlUI::DrawImage(HDC hDC, LPCTSTR pStrImage, LPCTSTR pStrModify) {
  if (pStrImage == nullptr || *pStrImage == L'\0') return false;
  if (!m_drawInfoCache) m_drawInfoCache = std::make_unique<CDrawInfoCache>();
  return CRenderEngine::DrawImageInfo(hDC, m_pManager, m_rcItem, m_rcPaint, m_drawInfoCache->Get(pStrImage, pStrModify));
}

bool CControlUI::DrawTintedImage(HDC hDC, LPCTSTR pStrImage, DWORD dwRgb, int nLevel) {
  if (pStrImage == nullptr || *pStrImage == L'\0') return false;
  if (!m_drawInfoCache) m_drawInfoCache = std::make_unique<CDrawInfoCache>();
  return CRenderEngine::DrawTintedImageInfo(hDC, m_pManager, m_rcItem, m_rcPaint, m_drawInfoCache->Get(pStrImage, nullptr),
                                            dwRgb, nLevel);
}

const RECT& CControlUI::GetPos() const { return m_rcItem; }

void CControlUI::SetPos(RECT rc, bool bNeedInvalidate) {
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  const RECT old = m_rcItem;
  m_rcItem = rc;
  m_bUpdateNeeded = false;
  if (!bNeedInvalidate || m_pManager == nullptr || !IsVisible()) return;
  if (EqualRect(old, rc)) return;
  // Both where the control was and where it is now need painting.
  m_pManager->Invalidate(old);
  Invalidate();
}

int CControlUI::GetWidth() const { return m_rcItem.right - m_rcItem.left; }
int CControlUI::GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }
int CControlUI::GetX() const { return m_rcItem.left; }
int CControlUI::GetY() const { return m_rcItem.top; }

RECT CControlUI::GetPadding() const { return Scale(m_rcPadding); }

void CControlUI::SetPadding(RECT rcPadding) {
  m_rcPadding = rcPadding;
  NeedParentUpdate();
}

SIZE CControlUI::GetFixedXY() const { return SIZE{Scale(m_cXY.cx), Scale(m_cXY.cy)}; }

void CControlUI::SetFixedXY(SIZE szXY) {
  m_cXY = szXY;
  NeedParentUpdate();
}

int CControlUI::GetFixedWidth() const { return Scale(m_cxyFixed.cx); }

void CControlUI::SetFixedWidth(int cx) {
  if (cx < 0 || m_cxyFixed.cx == cx) return;
  m_cxyFixed.cx = cx;
  NeedParentUpdate();
}

int CControlUI::GetFixedHeight() const { return Scale(m_cxyFixed.cy); }

void CControlUI::SetFixedHeight(int cy) {
  if (cy < 0 || m_cxyFixed.cy == cy) return;
  m_cxyFixed.cy = cy;
  NeedParentUpdate();
}

int CControlUI::GetMinWidth() const { return Scale(m_cxyMin.cx); }

void CControlUI::SetMinWidth(int cx) {
  if (cx < 0 || m_cxyMin.cx == cx) return;
  m_cxyMin.cx = cx;
  NeedParentUpdate();
}

int CControlUI::GetMaxWidth() const { return Scale(m_cxyMax.cx); }

void CControlUI::SetMaxWidth(int cx) {
  if (cx < 0 || m_cxyMax.cx == cx) return;
  m_cxyMax.cx = cx;
  NeedParentUpdate();
}

int CControlUI::GetMinHeight() const { return Scale(m_cxyMin.cy); }

void CControlUI::SetMinHeight(int cy) {
  if (cy < 0 || m_cxyMin.cy == cy) return;
  m_cxyMin.cy = cy;
  NeedParentUpdate();
}

int CControlUI::GetMaxHeight() const { return Scale(m_cxyMax.cy); }

void CControlUI::SetMaxHeight(int cy) {
  if (cy < 0 || m_cxyMax.cy == cy) return;
  m_cxyMax.cy = cy;
  NeedParentUpdate();
}

SIZE CControlUI::EstimateSize(SIZE) { return SIZE{GetFixedWidth(), GetFixedHeight()}; }

CDuiString CControlUI::GetToolTip() const { return m_sToolTip; }
void CControlUI::SetToolTip(LPCTSTR pstrText) { m_sToolTip = pstrText; }
const CDuiString& CControlUI::GetUserData() const { return m_sUserData; }
void CControlUI::SetUserData(LPCTSTR pstrText) { m_sUserData = pstrText; }
UINT_PTR CControlUI::GetTag() const { return m_pTag; }
void CControlUI::SetTag(UINT_PTR pTag) { m_pTag = pTag; }

CDuiString CControlUI::GetVirtualWnd() const {
  if (!m_sVirtualWnd.IsEmpty()) return m_sVirtualWnd;
  return m_pParent != nullptr ? m_pParent->GetVirtualWnd() : CDuiString();
}

void CControlUI::SetVirtualWnd(LPCTSTR pstrValue) { m_sVirtualWnd = pstrValue; }
bool CControlUI::IsContextMenuUsed() const { return m_bMenuUsed; }
void CControlUI::SetContextMenuUsed(bool bMenuUsed) { m_bMenuUsed = bMenuUsed; }

bool CControlUI::IsVisible() const { return m_bVisible && m_bInternVisible; }

void CControlUI::SetVisible(bool bVisible) {
  if (m_bVisible == bVisible) return;
  const bool wasVisible = IsVisible();
  m_bVisible = bVisible;
  if (m_bFocused && !bVisible && m_pManager != nullptr) m_pManager->SetFocus(nullptr);
  if (IsVisible() != wasVisible) NeedParentUpdate();
}

void CControlUI::SetInternVisible(bool bVisible) {
  m_bInternVisible = bVisible;
  if (!bVisible && m_bFocused && m_pManager != nullptr) m_pManager->SetFocus(nullptr);
}

bool CControlUI::IsEnabled() const { return m_bEnabled; }

void CControlUI::SetEnabled(bool bEnable) {
  if (m_bEnabled == bEnable) return;
  m_bEnabled = bEnable;
  Invalidate();
}

bool CControlUI::IsMouseEnabled() const { return m_bMouseEnabled; }
void CControlUI::SetMouseEnabled(bool bEnable) { m_bMouseEnabled = bEnable; }
bool CControlUI::IsKeyboardEnabled() const { return m_bKeyboardEnabled; }
void CControlUI::SetKeyboardEnabled(bool bEnable) { m_bKeyboardEnabled = bEnable; }
bool CControlUI::IsFocused() const { return m_bFocused; }

void CControlUI::SetFocus() {
  if (m_pManager != nullptr) m_pManager->SetFocus(this);
}

bool CControlUI::IsFloat() const { return m_bFloat; }

void CControlUI::SetFloat(bool bFloat) {
  if (m_bFloat == bFloat) return;
  m_bFloat = bFloat;
  NeedParentUpdate();
}

void CControlUI::SetFloatFractions(const FloatFractions& fractions) {
  m_floatFractions = fractions;
  m_bFloatFractions = true;
  m_bFloat = true;
  NeedParentUpdate();
}

namespace {

// "l,t,r,b": four numbers and nothing else.
bool ParseFractions(LPCTSTR value, CControlUI::FloatFractions& out) {
  double parts[4] = {};
  const wchar_t* p = value;
  for (int i = 0; i < 4; ++i) {
    wchar_t* end = nullptr;
    parts[i] = std::wcstod(p, &end);
    if (end == p || !std::isfinite(parts[i])) return false;
    p = end;
    if (i < 3) {
      if (*p != L',') return false;
      ++p;
    }
  }
  if (*p != L'\0') return false;
  out = CControlUI::FloatFractions{parts[0], parts[1], parts[2], parts[3]};
  return true;
}

}  // namespace

CControlUI* CControlUI::FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags) {
  if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
  if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
  if ((uFlags & UIFIND_HITTEST) != 0) {
    if (!m_bMouseEnabled) return nullptr;
    if (!PtInRect(m_rcItem, *static_cast<POINT*>(pData))) return nullptr;
  }
  return Proc(this, pData);
}

void CControlUI::Invalidate() {
  if (!IsVisible() || m_pManager == nullptr) return;
  // Only the part that the parents let show can change on the screen.
  RECT rc = m_rcItem;
  for (CControlUI* p = m_pParent; p != nullptr; p = p->GetParent()) {
    if (!IntersectRect(rc, rc, p->GetPos())) return;
  }
  m_pManager->Invalidate(rc);
}

bool CControlUI::IsUpdateNeeded() const { return m_bUpdateNeeded; }

void CControlUI::NeedUpdate() {
  if (!IsVisible()) return;
  m_bUpdateNeeded = true;
  Invalidate();
  if (m_pManager != nullptr) m_pManager->NeedUpdate();
}

void CControlUI::NeedParentUpdate() {
  if (m_pParent != nullptr) {
    m_pParent->NeedUpdate();
    m_pParent->Invalidate();
  } else {
    NeedUpdate();
  }
  if (m_pManager != nullptr) m_pManager->NeedUpdate();
}

void CControlUI::Init() {
  if (m_bInited) return;
  m_bInited = true;
  DoInit();
}

void CControlUI::DoInit() {}

void CControlUI::Event(TEventUI& event) { DoEvent(event); }

void CControlUI::DoEvent(TEventUI& event) {
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      return;
    case UIEVENT_SETFOCUS:
      m_bFocused = true;
      Invalidate();
      return;
    case UIEVENT_KILLFOCUS:
      m_bFocused = false;
      Invalidate();
      return;
    case UIEVENT_TIMER:
      if (m_pManager != nullptr) m_pManager->SendNotify(this, DUI_MSGTYPE_TIMER, event.wParam, event.lParam);
      return;
    case UIEVENT_CONTEXTMENU:
      if (IsContextMenuUsed() && m_pManager != nullptr) {
        m_pManager->SendNotify(this, DUI_MSGTYPE_MENU, static_cast<WPARAM>(event.ptMouse.x), event.ptMouse.y);
        return;
      }
      break;
    default:
      break;
  }
  // What a control does not use goes to its parent (a wheel over a button scrolls its list).
  if (m_pParent != nullptr) m_pParent->DoEvent(event);
}

void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (Is(pstrName, L"pos")) {
    const RECT rc = ParseRect(pstrValue);
    m_cXY = SIZE{rc.left, rc.top};
    m_cxyFixed = SIZE{rc.right - rc.left, rc.bottom - rc.top};
    NeedParentUpdate();
  } else if (Is(pstrName, L"padding")) {
    SetPadding(ParseRect(pstrValue));
  } else if (Is(pstrName, L"bkcolor")) {
    SetBkColor(ParseColor(pstrValue));
  } else if (Is(pstrName, L"forecolor")) {
    SetForeColor(ParseColor(pstrValue));
  } else if (Is(pstrName, L"foreimage")) {
    SetForeImage(pstrValue);
  } else if (Is(pstrName, L"bordercolor")) {
    SetBorderColor(ParseColor(pstrValue));
  } else if (Is(pstrName, L"focusbordercolor")) {
    SetFocusBorderColor(ParseColor(pstrValue));
  } else if (Is(pstrName, L"bordersize")) {
    SetBorderSize(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"borderround")) {
    SetBorderRound(ParseSize(pstrValue));
  } else if (Is(pstrName, L"bkimage")) {
    SetBkImage(pstrValue);
  } else if (Is(pstrName, L"width")) {
    SetFixedWidth(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"height")) {
    SetFixedHeight(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"minwidth")) {
    SetMinWidth(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"minheight")) {
    SetMinHeight(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"maxwidth")) {
    SetMaxWidth(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"maxheight")) {
    SetMaxHeight(static_cast<int>(std::wcstol(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"name")) {
    SetName(pstrValue);
  } else if (Is(pstrName, L"text")) {
    SetText(pstrValue);
  } else if (Is(pstrName, L"resourcetext")) {
    SetResourceText(ParseBool(pstrValue));
  } else if (Is(pstrName, L"tooltip")) {
    SetToolTip(pstrValue);
  } else if (Is(pstrName, L"userdata")) {
    SetUserData(pstrValue);
  } else if (Is(pstrName, L"tag")) {
    SetTag(static_cast<UINT_PTR>(std::wcstoull(pstrValue, nullptr, 10)));
  } else if (Is(pstrName, L"enabled")) {
    SetEnabled(ParseBool(pstrValue));
  } else if (Is(pstrName, L"mouse")) {
    SetMouseEnabled(ParseBool(pstrValue));
  } else if (Is(pstrName, L"keyboard")) {
    SetKeyboardEnabled(ParseBool(pstrValue));
  } else if (Is(pstrName, L"visible")) {
    SetVisible(ParseBool(pstrValue));
  } else if (Is(pstrName, L"float")) {
    FloatFractions fractions;
    if (std::wcschr(pstrValue, L',') != nullptr && ParseFractions(pstrValue, fractions)) {
      SetFloatFractions(fractions);
    } else {
      SetFloat(ParseBool(pstrValue));
    }
  } else if (Is(pstrName, L"menu")) {
    SetContextMenuUsed(ParseBool(pstrValue));
  } else if (Is(pstrName, L"virtualwnd")) {
    SetVirtualWnd(pstrValue);
  } else if (Is(pstrName, L"style")) {
    if (m_pManager == nullptr) {
      Trace(L"uikit: style \"%ls\" on %ls before it has a window\n", pstrValue, GetClass());
      return;
    }
    const CDuiString style = m_pManager->GetStyle(pstrValue);
    if (style.IsEmpty()) {
      Trace(L"uikit: unknown style \"%ls\" on %ls\n", pstrValue, GetClass());
      return;
    }
    ApplyAttributeList(style);
  } else {
    Trace(L"uikit: %ls ignores attribute %ls=\"%ls\"\n", GetClass(), pstrName, pstrValue);
  }
}

void CControlUI::ApplyAttributeList(LPCTSTR pstrList) {
  // name="value" pairs separated by blanks; values may hold escaped quotes as &quot; in XML only.
  if (pstrList == nullptr) return;
  const wchar_t* p = pstrList;
  for (;;) {
    while (*p != L'\0' && std::iswspace(*p)) ++p;
    if (*p == L'\0') return;
    std::wstring name;
    while (*p != L'\0' && *p != L'=' && !std::iswspace(*p)) name.push_back(*p++);
    while (*p != L'\0' && std::iswspace(*p)) ++p;
    if (*p != L'=') return;
    ++p;
    while (*p != L'\0' && std::iswspace(*p)) ++p;
    const wchar_t quote = *p;
    if (quote != L'"' && quote != L'\'') return;
    ++p;
    std::wstring value;
    while (*p != L'\0' && *p != quote) value.push_back(*p++);
    if (*p != quote) return;
    ++p;
    SetAttribute(name.c_str(), value.c_str());
  }
}

bool CControlUI::DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl) {
  if (pStopControl == this) return false;
  if (!IntersectRect(m_rcPaint, rcPaint, m_rcItem)) return true;
  cairo_save(hDC);
  cairo_rectangle(hDC, m_rcPaint.left, m_rcPaint.top, m_rcPaint.right - m_rcPaint.left, m_rcPaint.bottom - m_rcPaint.top);
  cairo_clip(hDC);
  PaintBkColor(hDC);
  PaintBkImage(hDC);
  PaintStatusImage(hDC);
  PaintForeColor(hDC);
  PaintForeImage(hDC);
  PaintText(hDC);
  PaintBorder(hDC);
  cairo_restore(hDC);
  return true;
}

void CControlUI::PaintBkColor(HDC hDC) {
  if (m_dwBackColor == 0) return;
  const SIZE round = GetBorderRound();
  if (round.cx > 0 || round.cy > 0) {
    // A rounded control fills its rounded shape only.
    cairo_save(hDC);
    const double r = std::min(round.cx, round.cy) / 2.0;
    const double x = m_rcItem.left, y = m_rcItem.top, w = GetWidth(), h = GetHeight();
    cairo_new_sub_path(hDC);
    cairo_arc(hDC, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(hDC, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(hDC, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(hDC, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(hDC);
    cairo_clip(hDC);
    CRenderEngine::DrawColor(hDC, m_rcItem, m_dwBackColor);
    cairo_restore(hDC);
    return;
  }
  CRenderEngine::DrawColor(hDC, m_rcItem, m_dwBackColor);
}

void CControlUI::PaintBkImage(HDC hDC) {
  if (m_sBkImage.IsEmpty()) return;
  DrawImage(hDC, m_sBkImage);
}

void CControlUI::PaintStatusImage(HDC) {}

void CControlUI::PaintForeColor(HDC hDC) {
  if (m_dwForeColor == 0) return;
  CRenderEngine::DrawColor(hDC, m_rcItem, m_dwForeColor);
}

void CControlUI::PaintForeImage(HDC hDC) {
  if (m_sForeImage.IsEmpty()) return;
  DrawImage(hDC, m_sForeImage);
}

void CControlUI::PaintText(HDC) {}

void CControlUI::PaintBorder(HDC hDC) {
  const int size = GetBorderSize();
  if (size <= 0) return;
  const DWORD color = (m_bFocused && m_dwFocusBorderColor != 0) ? m_dwFocusBorderColor : m_dwBorderColor;
  if (color == 0) return;
  const SIZE round = GetBorderRound();
  if (round.cx > 0 || round.cy > 0) {
    CRenderEngine::DrawRoundRect(hDC, m_rcItem, size, round.cx, round.cy, color);
    return;
  }
  CRenderEngine::DrawRect(hDC, m_rcItem, size, color);
}

int CControlUI::Scale(int value) const { return m_pManager != nullptr ? m_pManager->ScaleValue(value) : value; }

RECT CControlUI::Scale(RECT rc) const { return RECT{Scale(rc.left), Scale(rc.top), Scale(rc.right), Scale(rc.bottom)}; }

}  // namespace DuiLib
