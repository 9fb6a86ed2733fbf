// CControlUI: the base of every control. It owns its attributes (name, text, colours, images,
// sizes), lays itself out in the rectangle its parent gives it, paints itself in five steps that
// subclasses override one by one, and turns input events into notifications.
//
// Sizes given by attributes and setters are at 96 DPI; the getters return them scaled to the
// paint manager's DPI, and positions (GetPos) are always device pixels of the window.
//
// Painting runs PaintBkColor, PaintBkImage, PaintStatusImage, PaintForeColor, PaintForeImage,
// PaintText and PaintBorder, clipped to the control and to the area being painted.
#pragma once

#include <memory>

#include "uikit/UIDefine.h"

namespace DuiLib {

class CControlUI;
class CDrawInfoCache;
using FINDCONTROLPROC = CControlUI* (*)(CControlUI*, void*);

class CControlUI {
 public:
  CControlUI();
  virtual ~CControlUI();
  CControlUI(const CControlUI&) = delete;
  CControlUI& operator=(const CControlUI&) = delete;

  // Identity.
  virtual CDuiString GetName() const;
  virtual void SetName(LPCTSTR pstrName);
  virtual LPCTSTR GetClass() const;
  // The control as the named interface ("Control", "Label", "Container", ...) or nullptr.
  virtual void* GetInterface(LPCTSTR pstrName);
  virtual UINT GetControlFlags() const;

  // Raises the control's action ("click" for buttons). False when the control cannot act.
  virtual bool Activate();
  virtual CPaintManagerUI* GetManager() const;
  virtual void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true);
  virtual CControlUI* GetParent() const;

  // Text. With the resource-text flag set the text is a language key and GetText returns the
  // key's text in the current language.
  virtual CDuiString GetText() const;
  virtual void SetText(LPCTSTR pstrText);
  bool IsResourceText() const;
  void SetResourceText(bool bResource);

  // Background, border.
  DWORD GetBkColor() const;
  void SetBkColor(DWORD dwBackColor);
  LPCTSTR GetBkImage() const;
  void SetBkImage(LPCTSTR pStrImage);
  DWORD GetForeColor() const;
  void SetForeColor(DWORD dwForeColor);
  LPCTSTR GetForeImage() const;
  void SetForeImage(LPCTSTR pStrImage);
  DWORD GetBorderColor() const;
  void SetBorderColor(DWORD dwBorderColor);
  DWORD GetFocusBorderColor() const;
  void SetFocusBorderColor(DWORD dwBorderColor);
  int GetBorderSize() const;
  void SetBorderSize(int nSize);
  SIZE GetBorderRound() const;
  void SetBorderRound(SIZE cxyRound);
  // The colour as this window shows it. Our skins are not re-tinted, so it comes back unchanged;
  // controls that paint fixed colours pass them through here all the same.
  DWORD GetAdjustColor(DWORD dwColor) const { return dwColor; }
  // Draws an image description over this control's rectangle, clipped to the area being painted.
  bool DrawImage(HDC hDC, LPCTSTR pStrImage, LPCTSTR pStrModify = nullptr);
  // Draws only the shape of the image (its alpha) filled with an RGB colour at level / 255.
  bool DrawTintedImage(HDC hDC, LPCTSTR pStrImage, DWORD dwRgb, int nLevel);

  // Position and size.
  virtual const RECT& GetPos() const;
  virtual void SetPos(RECT rc, bool bNeedInvalidate = true);
  virtual int GetWidth() const;
  virtual int GetHeight() const;
  virtual int GetX() const;
  virtual int GetY() const;
  virtual RECT GetPadding() const;
  virtual void SetPadding(RECT rcPadding);
  // Position of a floating control relative to its parent's top-left.
  virtual SIZE GetFixedXY() const;
  virtual void SetFixedXY(SIZE szXY);
  virtual int GetFixedWidth() const;
  virtual void SetFixedWidth(int cx);
  virtual int GetFixedHeight() const;
  virtual void SetFixedHeight(int cy);
  virtual int GetMinWidth() const;
  virtual void SetMinWidth(int cx);
  virtual int GetMaxWidth() const;
  virtual void SetMaxWidth(int cx);
  virtual int GetMinHeight() const;
  virtual void SetMinHeight(int cy);
  virtual int GetMaxHeight() const;
  virtual void SetMaxHeight(int cy);
  // The size the control asks of a layout: its fixed size (0 for a stretching side).
  virtual SIZE EstimateSize(SIZE szAvailable);

  // Tooltip, user data, tag, virtual window, context menu.
  virtual CDuiString GetToolTip() const;
  virtual void SetToolTip(LPCTSTR pstrText);
  virtual const CDuiString& GetUserData() const;
  virtual void SetUserData(LPCTSTR pstrText);
  virtual UINT_PTR GetTag() const;
  virtual void SetTag(UINT_PTR pTag);
  CDuiString GetVirtualWnd() const;
  void SetVirtualWnd(LPCTSTR pstrValue);
  bool IsContextMenuUsed() const;
  void SetContextMenuUsed(bool bMenuUsed);

  // State.
  virtual bool IsVisible() const;
  // The control's own visibility flag, whatever its parents' visibility.
  bool IsSelfVisible() const { return m_bVisible; }
  virtual void SetVisible(bool bVisible = true);
  // Visibility that comes from the parents; a control is shown only when both are true.
  virtual void SetInternVisible(bool bVisible = true);
  virtual bool IsEnabled() const;
  virtual void SetEnabled(bool bEnable = true);
  virtual bool IsMouseEnabled() const;
  virtual void SetMouseEnabled(bool bEnable = true);
  virtual bool IsKeyboardEnabled() const;
  virtual void SetKeyboardEnabled(bool bEnable = true);
  virtual bool IsFocused() const;
  virtual void SetFocus();
  virtual bool IsFloat() const;
  virtual void SetFloat(bool bFloat = true);
  // A floating control may be placed by fractions of its parent (the "float" attribute given as
  // four numbers): each edge sits at that fraction of the parent's width or height, then moves
  // by the control's fixed position and size. Setting them makes the control float.
  struct FloatFractions {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
  };
  void SetFloatFractions(const FloatFractions& fractions);
  bool HasFloatFractions() const { return m_bFloatFractions; }
  const FloatFractions& GetFloatFractions() const { return m_floatFractions; }

  // Walks the tree; the procedure's first non-null answer is returned.
  virtual CControlUI* FindControl(FINDCONTROLPROC Proc, void* pData, UINT uFlags);

  // Repaint and layout requests.
  void Invalidate();
  bool IsUpdateNeeded() const;
  void NeedUpdate();
  void NeedParentUpdate();

  // Called when the control joins a window's tree; DoInit, the subclasses' hook, runs only the
  // first time.
  virtual void Init();
  virtual void DoInit();

  void Event(TEventUI& event);
  virtual void DoEvent(TEventUI& event);

  // Unknown attributes are traced and skipped.
  virtual void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue);
  // Applies a list of name="value" pairs, as a skin's style or default line holds them.
  void ApplyAttributeList(LPCTSTR pstrList);

  // Painting: DoPaint clips to the control and runs the steps in this order.
  // Returns false when painting reached pStopControl.
  virtual bool DoPaint(HDC hDC, const RECT& rcPaint, CControlUI* pStopControl);
  virtual void PaintBkColor(HDC hDC);
  virtual void PaintBkImage(HDC hDC);
  virtual void PaintStatusImage(HDC hDC);
  virtual void PaintForeColor(HDC hDC);
  virtual void PaintForeImage(HDC hDC);
  virtual void PaintText(HDC hDC);
  virtual void PaintBorder(HDC hDC);

  // Helpers for sizes: a 96-DPI value scaled to the manager's DPI.
  int Scale(int value) const;
  RECT Scale(RECT rc) const;

 protected:
  // The area being painted right now (valid during DoPaint).
  RECT m_rcPaint{};
  CPaintManagerUI* m_pManager = nullptr;
  CControlUI* m_pParent = nullptr;
  CDuiString m_sName;
  CDuiString m_sText;
  CDuiString m_sToolTip;
  CDuiString m_sUserData;
  CDuiString m_sVirtualWnd;
  CDuiString m_sBkImage;
  CDuiString m_sForeImage;
  DWORD m_dwForeColor = 0;
  UINT_PTR m_pTag = 0;
  RECT m_rcItem{};
  RECT m_rcPadding{};
  SIZE m_cXY{};
  FloatFractions m_floatFractions;
  bool m_bFloatFractions = false;
  SIZE m_cxyFixed{};
  SIZE m_cxyMin{};
  SIZE m_cxyMax{9999, 9999};
  SIZE m_cxyBorderRound{};
  DWORD m_dwBackColor = 0;
  DWORD m_dwBorderColor = 0;
  DWORD m_dwFocusBorderColor = 0;
  int m_nBorderSize = 0;
  bool m_bUpdateNeeded = true;
  bool m_bVisible = true;
  bool m_bInternVisible = true;
  bool m_bEnabled = true;
  bool m_bMouseEnabled = true;
  bool m_bKeyboardEnabled = true;
  bool m_bFocused = false;
  bool m_bFloat = false;
  bool m_bMenuUsed = false;
  bool m_bResourceText = false;
  bool m_bInited = false;

 private:
  // The parsed image descriptions DrawImage and DrawTintedImage paint, made on the first paint.
  std::unique_ptr<CDrawInfoCache> m_drawInfoCache;
};

// Parses "l,t,r,b", "cx,cy" and colours ("#FF112233", "0xFF112233", "FF112233") of attributes.
RECT ParseRect(LPCTSTR pstrValue);
SIZE ParseSize(LPCTSTR pstrValue);
DWORD ParseColor(LPCTSTR pstrValue);
bool ParseBool(LPCTSTR pstrValue);

}  // namespace DuiLib
