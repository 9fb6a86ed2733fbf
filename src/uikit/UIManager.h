// CPaintManagerUI: the heart of one window. It holds the window's control tree, finds controls by
// name and by point, turns window messages into control events (with hover, capture and focus),
// hands notifications to the window's notifiers, runs control timers, keeps the window's fonts,
// images, default attributes and styles, and paints what was invalidated.
//
// Attaching to a window (for the window classes): Init(hWnd, backend) with the platform window
// that owns the manager and the backend that shows it. The window's procedure passes every
// message to MessageHandler first; a message it reports handled needs nothing more. Timers need
// the window handle (they run as WM_TIMER of that window); painting needs the backend. Without a
// window handle everything but timers works, which is what the benchmarks use.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "uikit/UIBackend.h"
#include "uikit/UIDefine.h"
#include "uikit/UIRender.h"

namespace DuiLib {

class CControlUI;

class CPaintManagerUI {
 public:
  CPaintManagerUI();
  ~CPaintManagerUI();
  CPaintManagerUI(const CPaintManagerUI&) = delete;
  CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

  // Process-wide paths. The instance path is the program folder; the resource path the skin
  // folder. Both end in a separator; a relative resource path is taken inside the instance path.
  static CDuiString GetInstancePath();
  static void SetInstancePath(LPCTSTR pStrPath);
  static CDuiString GetResourcePath();
  static void SetResourcePath(LPCTSTR pStrPath);
  // Runs the UI thread's message loop until the quit message; returns its exit code.
  static int MessageLoop();

  // Window attachment.
  void Init(HWND hWnd, IWindowBackend* pBackend, LPCTSTR pstrName = nullptr);
  HWND GetPaintWindow() const;
  IWindowBackend* GetBackend() const;
  CDuiString GetName() const;

  // Window attributes from the skin's <Window>.
  SIZE GetInitSize() const;  // scaled
  void SetInitSize(int cx, int cy);
  RECT GetCaptionRect() const;  // scaled
  void SetCaptionRect(RECT rcCaption);
  RECT GetSizeBox() const;  // scaled
  void SetSizeBox(RECT rcSizeBox);
  SIZE GetRoundCorner() const;
  void SetRoundCorner(int cx, int cy);
  SIZE GetMinInfo() const;  // scaled
  void SetMinInfo(int cx, int cy);
  SIZE GetMaxInfo() const;  // scaled
  void SetMaxInfo(int cx, int cy);
  DWORD GetDefaultFontColor() const;
  void SetDefaultFontColor(DWORD dwColor);
  DWORD GetDefaultDisabledColor() const;
  void SetDefaultDisabledColor(DWORD dwColor);

  // The client area, device pixels. Resize is what WM_SIZE does: new surface, new layout and a
  // "windowsize" notification from the root.
  SIZE GetClientSize() const;
  void Resize(int cx, int cy);

  // DPI. Sizes, fonts and images scale by dpi / 96; changing it scales the client area too.
  int GetDPI() const;
  void SetDPI(int iDPI);
  static void SetAllDPI(int iDPI);
  // Drops what was made for the old DPI (measured text, the image cache) and lays out again.
  void ResetDPIAssets();
  int ScaleValue(int value) const;
  double GetScale() const;

  // The tree.
  bool AttachDialog(CControlUI* pControl);
  // Gives a (sub)tree this manager, registers its names and runs each control's Init.
  bool InitControls(CControlUI* pControl, CControlUI* pParent = nullptr);
  // Forgets a control that leaves the tree: hover, capture, focus, name, timers.
  void ReapObjects(CControlUI* pControl);
  // Deletes a removed control now, or after the event being dispatched when one is.
  void DestroyControl(CControlUI* pControl);
  CControlUI* GetRoot() const;
  CControlUI* FindControl(POINT pt) const;
  CControlUI* FindControl(LPCTSTR pstrName) const;
  CControlUI* FindSubControlByPoint(CControlUI* pParent, POINT pt) const;
  CControlUI* FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const;
  CControlUI* FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex = 0);
  // Keeps the name index in step when a control is renamed.
  void RenameControl(CControlUI* pControl, const CDuiString& oldName);

  // Focus and hover.
  CControlUI* GetFocus() const;
  void SetFocus(CControlUI* pControl);
  CControlUI* GetHover() const;
  CControlUI* GetCapture() const;

  // Option groups: the options of one group name, in the order they joined.
  bool AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);
  const std::vector<CControlUI*>* GetOptionGroup(LPCTSTR pStrGroupName) const;
  void RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl);

  // Notifications.
  bool AddNotifier(INotifyUI* pNotifier);
  bool RemoveNotifier(INotifyUI* pNotifier);
  void SendNotify(TNotifyUI& Msg, bool bAsync = false);
  void SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam = 0, LPARAM lParam = 0, bool bAsync = false);

  // Message filters, asked before the manager handles a message.
  bool AddMessageFilter(IMessageFilterUI* pFilter);
  bool RemoveMessageFilter(IMessageFilterUI* pFilter);

  // Control timers. They run as WM_TIMER of the paint window and reach the control as
  // UIEVENT_TIMER with wParam = nTimerID. Arming an armed timer restarts it. May be called from
  // any thread; false without a window.
  bool SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse);
  bool KillTimer(CControlUI* pControl, UINT nTimerID);
  void KillTimer(CControlUI* pControl);
  void RemoveAllTimers();

  // Fonts: the manager's own table first, then the shared one. Font id -1 is the default font.
  void AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic, bool bShared = false);
  void SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic, bool bShared = false);
  void RemoveAllFonts(bool bShared = false);
  // The font of id, or the default font when there is none.
  const TFontInfo* GetFontInfo(int id) const;
  const TFontInfo* GetDefaultFontInfo() const;

  // Images, loaded once per manager from the resource folder (or an absolute path).
  const TImageInfo* GetImage(LPCTSTR bitmap);
  const TImageInfo* GetImageEx(LPCTSTR bitmap, LPCTSTR type = nullptr, DWORD mask = 0);
  void RemoveAllImages();
  int GetImageCount() const;

  // Default attribute lists per control class (the <Default> lines) and named styles.
  void AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList, bool bShared = false);
  CDuiString GetDefaultAttributeList(LPCTSTR pStrControlName) const;
  void AddStyle(LPCTSTR pName, LPCTSTR pStyle, bool bShared = false);
  CDuiString GetStyle(LPCTSTR pName) const;

  // Painting. Invalidate collects dirty rectangles; Paint lays out what needs it, repaints the
  // dirty rectangles into the backend's surface and presents them. Returns the rectangles painted.
  void Invalidate();
  void Invalidate(const RECT& rcItem);
  void NeedUpdate();
  bool IsUpdateNeeded() const;
  std::vector<RECT> Paint();
  bool IsPaintPending() const;

  // The one input path: window messages with Windows parameter layouts. True when handled.
  bool MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
  // True while an event or a notification is being dispatched.
  bool IsDispatching() const;

  // Every live manager, for the process-wide operations (SetAllDPI, text reload).
  static std::vector<CPaintManagerUI*> GetAllManagers();

 private:
  struct TimerInfo {
    CControlUI* pSender = nullptr;
    UINT nLocalID = 0;
    UINT_PTR uWinTimer = 0;
  };

  void DispatchEvent(CControlUI* pControl, TEventUI& event);
  void SetHover(CControlUI* pNewHover, POINT pt);
  void OnMouseMove(POINT pt, WPARAM wParam);
  void OnTimer(UINT_PTR uWinTimer);
  void LayoutIfNeeded();
  void FlushAsyncNotify();
  void FlushDelayedCleanup();
  TEventUI MakeEvent(int type, POINT pt, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void RegisterNames(CControlUI* pControl);
  void AddDirty(const RECT& rc);

  HWND m_hWndPaint = nullptr;
  IWindowBackend* m_pBackend = nullptr;
  CDuiString m_sName;
  CControlUI* m_pRoot = nullptr;
  CControlUI* m_pFocus = nullptr;
  CControlUI* m_pEventHover = nullptr;
  CControlUI* m_pEventClick = nullptr;
  POINT m_ptLastMousePos{-1, -1};
  SIZE m_szClient{};
  SIZE m_szInitWindowSize{};
  SIZE m_szRoundCorner{};
  SIZE m_szMinWindow{};
  SIZE m_szMaxWindow{};
  RECT m_rcCaption{};
  RECT m_rcSizeBox{};
  DWORD m_dwDefaultFontColor = 0xFF000000;
  DWORD m_dwDefaultDisabledColor = 0xFFA7A6AA;
  int m_iDPI = 96;
  bool m_bUpdateNeeded = false;
  bool m_bFirstLayout = true;
  bool m_bPaintPosted = false;
  int m_nDispatchDepth = 0;

  std::vector<RECT> m_dirty;
  std::vector<INotifyUI*> m_aNotifiers;
  std::vector<IMessageFilterUI*> m_aMessageFilters;
  std::vector<TNotifyUI> m_aAsyncNotify;
  std::vector<CControlUI*> m_aDelayedCleanup;
  std::unordered_map<std::wstring, CControlUI*> m_mNameHash;
  std::unordered_map<std::wstring, std::vector<CControlUI*>> m_mOptionGroups;

  mutable std::mutex m_timerMutex;
  std::vector<TimerInfo> m_aTimers;
  UINT_PTR m_uTimerID = 0x1000;

  std::map<int, TFontInfo> m_mFonts;
  TFontInfo m_defaultFont;
  bool m_bHasDefaultFont = false;
  std::unordered_map<std::wstring, std::unique_ptr<TImageInfo>> m_mImageHash;
  std::unordered_map<std::wstring, std::wstring> m_mDefaultAttrHash;
  std::unordered_map<std::wstring, std::wstring> m_mStyleHash;
};

}  // namespace DuiLib
