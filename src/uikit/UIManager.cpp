/*
 * Runs one window's tree of controls: MessageHandler turns window messages into control events,
 * and SendNotify carries notifications to listeners. Changes mark rectangles dirty or ask for
 * layout, and a posted WM_PAINT handles them together. m_nDispatchDepth counts nested event and
 * notification calls; controls given to DestroyControl meanwhile are deleted once it is back at
 * zero. Focus, hover, capture, names, timers and option groups hold raw pointers, which
 * ReapObjects removes before a control is freed. Fonts, styles and default attributes are looked
 * up in the window first, then in the shared tables.
 */
#include "uikit/UIManager.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/Text.h"
#include "platform/Tick.h"
#include "platform/Trace.h"
#include "platform/Window.h"
#include "uikit/UIControl.h"
#include "uikit/UIResourceManager.h"

namespace DuiLib {

namespace {

// Posted to the paint window to deliver notifications sent with bAsync.
constexpr UINT kAsyncNotifyMsg = WM_APP + 0x0D01;

// Virtual-key codes the manager itself reacts to.
constexpr WPARAM kVkTab = 0x09;

// More dirty rectangles than this are merged into their bounding box.
constexpr size_t kMaxDirtyRects = 16;

std::mutex g_managersMutex;
// Callers hold g_managersMutex. The static inside the function is built on first use, so a manager
// created during static initialization finds it ready.
std::vector<CPaintManagerUI*>& Managers() {
  static std::vector<CPaintManagerUI*> managers;
  return managers;
}

// Guards what Shared() returns. It is not recursive, so no function may call another that locks it
// while holding it.
std::mutex g_sharedMutex;
struct SharedResources {
  std::map<int, TFontInfo> fonts;
  TFontInfo defaultFont;
  bool hasDefaultFont = false;
  std::unordered_map<std::wstring, std::wstring> defaultAttrs;
  std::unordered_map<std::wstring, std::wstring> styles;
};
SharedResources& Shared() {
  static SharedResources shared;
  return shared;
}

CDuiString& InstancePath() {
  static CDuiString path;
  return path;
}
CDuiString& ResourcePath() {
  static CDuiString path;
  return path;
}

// Turns "skin" into "skin/" so that file names can simply be appended. An empty path stays empty;
// a lone slash would make it the file system's root.
CDuiString WithSeparator(const CDuiString& path) {
  if (path.IsEmpty() || path.GetAt(path.GetLength() - 1) == L'/') return path;
  return path + L"/";
}

std::wstring Lower(LPCTSTR text) {
  CDuiString s(text);
  s.MakeLower();
  return s.str();
}

// The first non-null result ends a FindControl walk. The collecting callbacks below return null
// for that reason, so the walk goes on.
CControlUI* FindFromPoint(CControlUI* pThis, void* pData) {
  return PtInRect(pThis->GetPos(), *static_cast<POINT*>(pData)) ? pThis : nullptr;
}

CControlUI* FindFromName(CControlUI* pThis, void* pData) {
  const CDuiString& name = *static_cast<const CDuiString*>(pData);
  return pThis->GetName() == name ? pThis : nullptr;
}

CControlUI* FindUpdateNeeded(CControlUI* pThis, void* pData) {
  if (!pThis->IsUpdateNeeded()) return nullptr;
  static_cast<std::vector<CControlUI*>*>(pData)->push_back(pThis);
  return nullptr;
}

// Lets CollectAll take a plain list of the controls first. Callers then work on that list and not
// inside the walk.
struct CollectData {
  std::vector<CControlUI*>* out;
};
CControlUI* CollectAll(CControlUI* pThis, void* pData) {
  static_cast<CollectData*>(pData)->out->push_back(pThis);
  return nullptr;
}

// A control counts as inside itself, and a null control is inside nothing, so callers can pass an
// unset focus or hover pointer.
bool IsInside(CControlUI* pControl, CControlUI* pAncestor) {
  for (CControlUI* p = pControl; p != nullptr; p = p->GetParent()) {
    if (p == pAncestor) return true;
  }
  return false;
}

}  // namespace

CPaintManagerUI::CPaintManagerUI() {
  std::lock_guard<std::mutex> lock(g_managersMutex);
  Managers().push_back(this);
}

// The root pointer is cleared before the tree is deleted: controls call ReapObjects as they go,
// and with no root it does not search a half-destroyed tree for names.
CPaintManagerUI::~CPaintManagerUI() {
  RemoveAllTimers();
  CControlUI* root = m_pRoot;
  m_pRoot = nullptr;
  delete root;
  for (CControlUI* pControl : m_aDelayedCleanup) delete pControl;
  m_aDelayedCleanup.clear();
  std::lock_guard<std::mutex> lock(g_managersMutex);
  auto& all = Managers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

CDuiString CPaintManagerUI::GetInstancePath() {
  // Worked out once and then kept. If the link cannot be read the path stays empty, and the next
  // call tries again.
  if (InstancePath().IsEmpty()) {
    // The program folder: where the executable lives.
    char buffer[PATH_MAX];
    // readlink does not end its result with a zero, so the string is built from the returned
    // length.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n > 0) {
      std::string exe(buffer, static_cast<size_t>(n));
      // Cuts after the last slash and keeps it: "/opt/app/demo" becomes "/opt/app/".
      exe.erase(exe.find_last_of('/') + 1);
      InstancePath() = CDuiString(platform::Utf8ToWide(exe));
    }
  }
  return InstancePath();
}

void CPaintManagerUI::SetInstancePath(LPCTSTR pStrPath) { InstancePath() = WithSeparator(CDuiString(pStrPath)); }

CDuiString CPaintManagerUI::GetResourcePath() { return ResourcePath(); }

// A relative path is taken from the program folder. With the program in "/opt/app/", the value
// "skin\main" becomes "/opt/app/skin/main/". An empty path stays empty.
void CPaintManagerUI::SetResourcePath(LPCTSTR pStrPath) {
  CDuiString path(pStrPath);
  path.Replace(L"\\", L"/");
  if (!path.IsEmpty() && path.GetAt(0) != L'/') path = GetInstancePath() + path;
  ResourcePath() = WithSeparator(path);
}

int CPaintManagerUI::MessageLoop() { return platform::RunMessageLoop(); }

void CPaintManagerUI::Init(HWND hWnd, IWindowBackend* pBackend, LPCTSTR pstrName) {
  m_hWndPaint = hWnd;
  m_pBackend = pBackend;
  m_sName = pstrName;
  // Pixels the backend lost are painted again like any other change.
  if (m_pBackend != nullptr) m_pBackend->SetRepaintSink([this](const RECT& rc) { Invalidate(rc); });
}

HWND CPaintManagerUI::GetPaintWindow() const { return m_hWndPaint; }
IWindowBackend* CPaintManagerUI::GetBackend() const { return m_pBackend; }
CDuiString CPaintManagerUI::GetName() const { return m_sName; }

// The size is stored in unscaled units and scaled on reading, so a DPI change needs no conversion
// of the stored value. The caption, size box and minimum and maximum sizes work the same way.
SIZE CPaintManagerUI::GetInitSize() const {
  return SIZE{ScaleValue(m_szInitWindowSize.cx), ScaleValue(m_szInitWindowSize.cy)};
}
void CPaintManagerUI::SetInitSize(int cx, int cy) { m_szInitWindowSize = SIZE{cx, cy}; }
RECT CPaintManagerUI::GetCaptionRect() const {
  return RECT{ScaleValue(m_rcCaption.left), ScaleValue(m_rcCaption.top), ScaleValue(m_rcCaption.right),
              ScaleValue(m_rcCaption.bottom)};
}
void CPaintManagerUI::SetCaptionRect(RECT rcCaption) { m_rcCaption = rcCaption; }
RECT CPaintManagerUI::GetSizeBox() const {
  return RECT{ScaleValue(m_rcSizeBox.left), ScaleValue(m_rcSizeBox.top), ScaleValue(m_rcSizeBox.right),
              ScaleValue(m_rcSizeBox.bottom)};
}
void CPaintManagerUI::SetSizeBox(RECT rcSizeBox) { m_rcSizeBox = rcSizeBox; }
SIZE CPaintManagerUI::GetRoundCorner() const { return m_szRoundCorner; }
void CPaintManagerUI::SetRoundCorner(int cx, int cy) { m_szRoundCorner = SIZE{cx, cy}; }
SIZE CPaintManagerUI::GetMinInfo() const { return SIZE{ScaleValue(m_szMinWindow.cx), ScaleValue(m_szMinWindow.cy)}; }
void CPaintManagerUI::SetMinInfo(int cx, int cy) { m_szMinWindow = SIZE{cx, cy}; }
SIZE CPaintManagerUI::GetMaxInfo() const { return SIZE{ScaleValue(m_szMaxWindow.cx), ScaleValue(m_szMaxWindow.cy)}; }
void CPaintManagerUI::SetMaxInfo(int cx, int cy) { m_szMaxWindow = SIZE{cx, cy}; }
DWORD CPaintManagerUI::GetDefaultFontColor() const { return m_dwDefaultFontColor; }
void CPaintManagerUI::SetDefaultFontColor(DWORD dwColor) { m_dwDefaultFontColor = dwColor; }
DWORD CPaintManagerUI::GetDefaultDisabledColor() const { return m_dwDefaultDisabledColor; }
void CPaintManagerUI::SetDefaultDisabledColor(DWORD dwColor) { m_dwDefaultDisabledColor = dwColor; }

SIZE CPaintManagerUI::GetClientSize() const { return m_szClient; }

void CPaintManagerUI::Resize(int cx, int cy) {
  cx = std::max(0, cx);
  cy = std::max(0, cy);
  // An unchanged size ends here, so repeated WM_SIZE messages cost neither a new surface nor a
  // notification.
  if (cx == m_szClient.cx && cy == m_szClient.cy) return;
  m_szClient = SIZE{cx, cy};
  if (m_pBackend != nullptr) m_pBackend->CreateSurface(cx, cy);
  // The old rectangles refer to the previous surface. The new one has to be painted whole, which
  // the Invalidate below asks for; that call clips to m_szClient, so the size must be stored
  // first.
  m_dirty.clear();
  if (m_pRoot != nullptr) m_pRoot->NeedUpdate();
  NeedUpdate();
  Invalidate();
  if (m_pRoot != nullptr) SendNotify(m_pRoot, DUI_MSGTYPE_WINDOWSIZE, static_cast<WPARAM>(cx), cy);
}

int CPaintManagerUI::GetDPI() const { return m_iDPI; }

// A value that is zero, negative or unchanged is ignored. An 800 by 600 client area going from 96
// to 144 becomes 1200 by 900; the product is taken in 64 bits so that it cannot overflow before
// the division.
void CPaintManagerUI::SetDPI(int iDPI) {
  if (iDPI <= 0 || iDPI == m_iDPI) return;
  const int old = m_iDPI;
  m_iDPI = iDPI;
  ResetDPIAssets();
  // The window grows and shrinks with its DPI, as a window on a scaled screen does.
  if (m_szClient.cx > 0 && m_szClient.cy > 0) {
    Resize(static_cast<int>(static_cast<long long>(m_szClient.cx) * iDPI / old),
           static_cast<int>(static_cast<long long>(m_szClient.cy) * iDPI / old));
  }
}

void CPaintManagerUI::SetAllDPI(int iDPI) {
  // Works on a copy of the list. The lock is already released when SetDPI sends notifications, so
  // a handler may create a window, whose constructor takes the same lock.
  for (CPaintManagerUI* pm : GetAllManagers()) pm->SetDPI(iDPI);
}

void CPaintManagerUI::ResetDPIAssets() {
  // Pictures are loaded again at their next use, and every pointer handed out by GetImageEx ends
  // here.
  RemoveAllImages();
  if (m_pRoot != nullptr) m_pRoot->NeedUpdate();
  NeedUpdate();
  Invalidate();
}

int CPaintManagerUI::ScaleValue(int value) const {
  if (m_iDPI == 96) return value;
  // The division drops the fraction: at 120 DPI a value of 5 gives 600 / 96 = 6, and -5 gives -6.
  return static_cast<int>(static_cast<long long>(value) * m_iDPI / 96);
}

double CPaintManagerUI::GetScale() const { return m_iDPI / 96.0; }

// Makes a control the root and takes ownership of it; a different old root is deleted. Passing the
// current root again keeps it and only initializes it anew.
bool CPaintManagerUI::AttachDialog(CControlUI* pControl) {
  if (pControl == nullptr) return false;
  // Focus goes first, while the old tree still exists, because the control losing it receives an
  // event and a notification.
  SetFocus(nullptr);
  m_pEventHover = nullptr;
  m_pEventClick = nullptr;
  if (m_pRoot != nullptr && m_pRoot != pControl) {
    CControlUI* old = m_pRoot;
    // With no root set, ReapObjects drops the old tree's names without looking for other holders
    // of them.
    m_pRoot = nullptr;
    ReapObjects(old);
    delete old;
  }
  m_pRoot = pControl;
  // Makes the next layout send the window-init notification, once the new tree has its positions.
  m_bFirstLayout = true;
  if (!InitControls(pControl, nullptr)) return false;
  // A window that already has its size lays the new tree out and paints it on the next paint.
  pControl->NeedUpdate();
  NeedUpdate();
  Invalidate();
  return true;
}

bool CPaintManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent) {
  if (pControl == nullptr) return false;
  // Without a given parent the control keeps the one it has. The manager is set throughout before
  // the names are collected.
  pControl->SetManager(this, pParent != nullptr ? pParent : pControl->GetParent(), true);
  RegisterNames(pControl);
  return true;
}

void CPaintManagerUI::RegisterNames(CControlUI* pControl) {
  std::vector<CControlUI*> all;
  CollectData data{&all};
  pControl->FindControl(CollectAll, &data, UIFIND_ALL | UIFIND_ME_FIRST);
  for (CControlUI* c : all) {
    const CDuiString name = c->GetName();
    if (name.IsEmpty()) continue;
    // The first control of a name in the tree keeps it.
    m_mNameHash.emplace(name.str(), c);
  }
}

// Expects the control to carry its new name already. The old entry goes only if it points at this
// control: when two share a name, renaming the second must not hide the first.
void CPaintManagerUI::RenameControl(CControlUI* pControl, const CDuiString& oldName) {
  if (!oldName.IsEmpty()) {
    auto it = m_mNameHash.find(oldName.str());
    if (it != m_mNameHash.end() && it->second == pControl) m_mNameHash.erase(it);
  }
  const CDuiString name = pControl->GetName();
  if (!name.IsEmpty()) m_mNameHash.emplace(name.str(), pControl);
}

// Removes the manager's references to a control and everything below it: capture, hover, focus,
// timers, option groups and names. It frees nothing and sends no events, so it can run while a
// control is being destroyed.
void CPaintManagerUI::ReapObjects(CControlUI* pControl) {
  if (pControl == nullptr) return;
  if (IsInside(m_pEventClick, pControl)) m_pEventClick = nullptr;
  if (IsInside(m_pEventHover, pControl)) m_pEventHover = nullptr;
  if (IsInside(m_pFocus, pControl)) m_pFocus = nullptr;
  std::vector<CControlUI*> all;
  CollectData data{&all};
  pControl->FindControl(CollectAll, &data, UIFIND_ALL | UIFIND_ME_FIRST);
  bool renamed = false;
  for (CControlUI* c : all) {
    KillTimer(c);
    for (auto& entry : m_mOptionGroups) {
      // A control that is no option cannot be in a group, so the search through the groups stops
      // at once.
      if (c->GetInterface(L"Option") == nullptr) break;
      entry.second.erase(std::remove(entry.second.begin(), entry.second.end(), c), entry.second.end());
    }
    const CDuiString name = c->GetName();
    if (name.IsEmpty()) continue;
    const auto it = m_mNameHash.find(name.str());
    if (it != m_mNameHash.end() && it->second == c) {
      m_mNameHash.erase(it);
      renamed = true;
    }
  }
  // A name the leaving controls held may belong to another control still in the tree.
  if (renamed && m_pRoot != nullptr && !IsInside(m_pRoot, pControl)) {
    std::vector<CControlUI*> rest;
    CollectData restData{&rest};
    m_pRoot->FindControl(CollectAll, &restData, UIFIND_ALL | UIFIND_ME_FIRST);
    for (CControlUI* c : rest) {
      // The leaving controls may still be linked into the tree and must not get their names back.
      // If two controls are called "ok" and the first leaves, the second becomes the one
      // FindControl returns.
      if (IsInside(c, pControl)) continue;
      const CDuiString name = c->GetName();
      if (!name.IsEmpty()) m_mNameHash.emplace(name.str(), c);
    }
  }
}

// Takes ownership. Outside of any dispatch the control is deleted at once; inside one it loses its
// parent, keeps its manager and waits for FlushDelayedCleanup.
void CPaintManagerUI::DestroyControl(CControlUI* pControl) {
  if (pControl == nullptr) return;
  if (m_nDispatchDepth > 0) {
    // The control may be the one whose event or notification is running: delete it afterwards.
    pControl->SetManager(this, nullptr, false);
    m_aDelayedCleanup.push_back(pControl);
    return;
  }
  delete pControl;
}

CControlUI* CPaintManagerUI::GetRoot() const { return m_pRoot; }

CControlUI* CPaintManagerUI::FindControl(POINT pt) const {
  if (m_pRoot == nullptr) return nullptr;
  // Looks only at visible controls and takes the topmost first, so the result is the control that
  // the user sees at the point.
  return m_pRoot->FindControl(FindFromPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR pstrName) const {
  if (pstrName == nullptr) return nullptr;
  // Answers from the name table without walking the tree. Where several controls share a name,
  // only the registered one is found.
  const auto it = m_mNameHash.find(pstrName);
  return it == m_mNameHash.end() ? nullptr : it->second;
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* pParent, POINT pt) const {
  if (pParent == nullptr) pParent = m_pRoot;
  if (pParent == nullptr) return nullptr;
  return pParent->FindControl(FindFromPoint, &pt, UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const {
  if (pParent == nullptr) pParent = m_pRoot;
  if (pParent == nullptr || pstrName == nullptr) return nullptr;
  CDuiString name(pstrName);
  // Walks the subtree instead of using the name table, so it also finds a control whose name is
  // registered to another one elsewhere.
  return pParent->FindControl(FindFromName, &name, UIFIND_ALL | UIFIND_ME_FIRST);
}

// Counts matches from zero in tree order: index 1 gives the second control of the class. The class
// name must match exactly, including case; a negative index finds nothing.
CControlUI* CPaintManagerUI::FindSubControlByClass(CControlUI* pParent, LPCTSTR pstrClass, int iIndex) {
  if (pParent == nullptr) pParent = m_pRoot;
  if (pParent == nullptr || pstrClass == nullptr) return nullptr;
  std::vector<CControlUI*> all;
  CollectData data{&all};
  pParent->FindControl(CollectAll, &data, UIFIND_ALL | UIFIND_ME_FIRST);
  for (CControlUI* c : all) {
    if (wcscmp(c->GetClass(), pstrClass) != 0) continue;
    if (iIndex-- == 0) return c;
  }
  return nullptr;
}

// Returns false for an empty name, a null control or one that is already a member, so a control
// appears in a group once.
bool CPaintManagerUI::AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl) {
  if (pStrGroupName == nullptr || *pStrGroupName == L'\0' || pControl == nullptr) return false;
  auto& group = m_mOptionGroups[pStrGroupName];
  if (std::find(group.begin(), group.end(), pControl) != group.end()) return false;
  group.push_back(pControl);
  return true;
}

// The pointer leads to the live list: adding or removing members changes it, and it ends when
// RemoveOptionGroup takes out the last one.
const std::vector<CControlUI*>* CPaintManagerUI::GetOptionGroup(LPCTSTR pStrGroupName) const {
  if (pStrGroupName == nullptr) return nullptr;
  const auto it = m_mOptionGroups.find(pStrGroupName);
  return it == m_mOptionGroups.end() ? nullptr : &it->second;
}

void CPaintManagerUI::RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl) {
  if (pStrGroupName == nullptr) return;
  const auto it = m_mOptionGroups.find(pStrGroupName);
  if (it == m_mOptionGroups.end()) return;
  auto& group = it->second;
  group.erase(std::remove(group.begin(), group.end(), pControl), group.end());
  // A group that has become empty is dropped, and GetOptionGroup then returns null for its name.
  if (group.empty()) m_mOptionGroups.erase(it);
}

CControlUI* CPaintManagerUI::GetFocus() const { return m_pFocus; }

void CPaintManagerUI::SetFocus(CControlUI* pControl) {
  if (pControl == m_pFocus) return;
  // Held over both halves. If the old control's handler gives the new control to DestroyControl,
  // its deletion waits and the tests below still read a live object.
  ++m_nDispatchDepth;
  if (m_pFocus != nullptr) {
    CControlUI* old = m_pFocus;
    TEventUI event = MakeEvent(UIEVENT_KILLFOCUS, m_ptLastMousePos, reinterpret_cast<WPARAM>(pControl));
    event.pSender = old;
    // Cleared before the event, so a handler that calls SetFocus does not make the old control
    // lose the focus a second time.
    m_pFocus = nullptr;
    old->Event(event);
    SendNotify(old, DUI_MSGTYPE_KILLFOCUS);
  }
  // By now the old focus is gone. A target that is null, hidden, disabled or in another window
  // therefore leaves the window without a focused control.
  if (pControl != nullptr && pControl->GetManager() == this && pControl->IsVisible() && pControl->IsEnabled()) {
    m_pFocus = pControl;
    TEventUI event = MakeEvent(UIEVENT_SETFOCUS, m_ptLastMousePos);
    event.pSender = pControl;
    pControl->Event(event);
    SendNotify(pControl, DUI_MSGTYPE_SETFOCUS);
  }
  --m_nDispatchDepth;
  FlushDelayedCleanup();
}

CControlUI* CPaintManagerUI::GetHover() const { return m_pEventHover; }
CControlUI* CPaintManagerUI::GetCapture() const { return m_pEventClick; }

namespace {

// Listener lists: each listener at most once, in the order added.
template <class T>
bool AddOnce(std::vector<T*>& list, T* item) {
  if (item == nullptr || std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

template <class T>
bool RemoveOnce(std::vector<T*>& list, T* item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

bool CPaintManagerUI::AddNotifier(INotifyUI* pNotifier) { return AddOnce(m_aNotifiers, pNotifier); }
bool CPaintManagerUI::RemoveNotifier(INotifyUI* pNotifier) { return RemoveOnce(m_aNotifiers, pNotifier); }

// Stamps the message with pointer position and time and passes it to the notifiers in the order
// they were added. With bAsync a copy is queued and a window message posted; delivery comes back
// through this method, so queued messages carry the position and time of delivery.
void CPaintManagerUI::SendNotify(TNotifyUI& Msg, bool bAsync) {
  Msg.ptMouse = m_ptLastMousePos;
  Msg.dwTimestamp = GetTickCount();
  // A virtual window name set by the caller is kept; otherwise the sender's is used.
  if (Msg.pSender != nullptr && Msg.sVirtualWnd.IsEmpty()) Msg.sVirtualWnd = Msg.pSender->GetVirtualWnd();
  if (bAsync) {
    m_aAsyncNotify.push_back(Msg);
    if (m_hWndPaint != nullptr) PostMessage(m_hWndPaint, kAsyncNotifyMsg, 0, 0);
    return;
  }
  ++m_nDispatchDepth;
  // A notifier may remove itself or others while it runs: walk a copy.
  const std::vector<INotifyUI*> notifiers = m_aNotifiers;
  for (INotifyUI* notifier : notifiers) {
    // A notifier that an earlier one removed is still in the copy and may no longer exist, so it
    // must be skipped.
    if (std::find(m_aNotifiers.begin(), m_aNotifiers.end(), notifier) == m_aNotifiers.end()) continue;
    notifier->Notify(Msg);
  }
  --m_nDispatchDepth;
  FlushDelayedCleanup();
}

void CPaintManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam, bool bAsync) {
  TNotifyUI msg;
  msg.pSender = pControl;
  msg.sType = pstrMessage;
  msg.wParam = wParam;
  msg.lParam = lParam;
  SendNotify(msg, bAsync);
}

void CPaintManagerUI::FlushAsyncNotify() {
  // While a dispatch is running the queue is left alone; the end of a later message, or the posted
  // one, delivers it.
  if (m_aAsyncNotify.empty() || m_nDispatchDepth > 0) return;
  std::vector<TNotifyUI> pending;
  // Swapping empties the queue first. Messages that a handler adds wait for the next round, so a
  // handler that always queues another cannot keep this loop going.
  pending.swap(m_aAsyncNotify);
  for (TNotifyUI& msg : pending) SendNotify(msg, false);
}

void CPaintManagerUI::FlushDelayedCleanup() {
  if (m_nDispatchDepth > 0 || m_aDelayedCleanup.empty()) return;
  // Deleting a control can run code that comes back here. The list has been emptied by then, so no
  // control is deleted twice.
  std::vector<CControlUI*> doomed;
  doomed.swap(m_aDelayedCleanup);
  for (CControlUI* pControl : doomed) delete pControl;
}

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* pFilter) { return AddOnce(m_aMessageFilters, pFilter); }
bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter) { return RemoveOnce(m_aMessageFilters, pFilter); }

// Controls choose their own timer numbers, and two may pick the same one. Each pair of control and
// number gets its own window timer, which OnTimer translates back. Setting the same pair again
// reuses its window timer.
bool CPaintManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) {
  if (pControl == nullptr || m_hWndPaint == nullptr) return false;
  UINT_PTR winId = 0;
  {
    std::lock_guard<std::mutex> lock(m_timerMutex);
    for (const TimerInfo& t : m_aTimers) {
      if (t.pSender == pControl && t.nLocalID == nTimerID) winId = t.uWinTimer;
    }
    if (winId == 0) {
      winId = ++m_uTimerID;
      m_aTimers.push_back(TimerInfo{pControl, nTimerID, winId});
    }
  }
  // Re-arming the same window timer restarts its period.
  return ::SetTimer(m_hWndPaint, winId, uElapse) != 0;
}

bool CPaintManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID) {
  UINT_PTR winId = 0;
  {
    std::lock_guard<std::mutex> lock(m_timerMutex);
    for (auto it = m_aTimers.begin(); it != m_aTimers.end(); ++it) {
      if (it->pSender == pControl && it->nLocalID == nTimerID) {
        winId = it->uWinTimer;
        m_aTimers.erase(it);
        break;
      }
    }
  }
  // The window timer is stopped only after the lock is released. False means that the control had
  // no such timer.
  if (winId == 0) return false;
  if (m_hWndPaint != nullptr) ::KillTimer(m_hWndPaint, winId);
  return true;
}

// Ends all timers of one control. The entries go first, so a tick already waiting in the queue
// finds no target in OnTimer.
void CPaintManagerUI::KillTimer(CControlUI* pControl) {
  std::vector<UINT_PTR> ids;
  {
    std::lock_guard<std::mutex> lock(m_timerMutex);
    for (auto it = m_aTimers.begin(); it != m_aTimers.end();) {
      if (it->pSender == pControl) {
        ids.push_back(it->uWinTimer);
        it = m_aTimers.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (m_hWndPaint == nullptr) return;
  for (UINT_PTR id : ids) ::KillTimer(m_hWndPaint, id);
}

void CPaintManagerUI::RemoveAllTimers() {
  std::vector<UINT_PTR> ids;
  {
    std::lock_guard<std::mutex> lock(m_timerMutex);
    for (const TimerInfo& t : m_aTimers) ids.push_back(t.uWinTimer);
    m_aTimers.clear();
  }
  if (m_hWndPaint == nullptr) return;
  for (UINT_PTR id : ids) ::KillTimer(m_hWndPaint, id);
}

void CPaintManagerUI::OnTimer(UINT_PTR uWinTimer) {
  CControlUI* target = nullptr;
  UINT localId = 0;
  {
    std::lock_guard<std::mutex> lock(m_timerMutex);
    for (const TimerInfo& t : m_aTimers) {
      if (t.uWinTimer == uWinTimer) {
        target = t.pSender;
        localId = t.nLocalID;
      }
    }
  }
  // A WM_TIMER that was queued before its timer was killed ends here. The event is sent without
  // the lock, because the handler may well call SetTimer or KillTimer, which take it.
  if (target == nullptr) return;
  // wParam carries the control's own timer number, not the window's.
  TEventUI event = MakeEvent(UIEVENT_TIMER, m_ptLastMousePos, localId);
  DispatchEvent(target, event);
}

void CPaintManagerUI::AddFont(int id, LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic,
                              bool bShared) {
  TFontInfo info;
  info.sFontName = pStrFontName;
  info.iSize = nSize;
  info.bBold = bBold;
  info.bUnderline = bUnderline;
  info.bItalic = bItalic;
  if (bShared) {
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    Shared().fonts[id] = info;
  } else {
    m_mFonts[id] = info;
  }
  // Text may take another size with the new font, so this window's tree is laid out again.
  if (m_pRoot != nullptr) m_pRoot->NeedUpdate();
}

void CPaintManagerUI::SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic,
                                     bool bShared) {
  TFontInfo info;
  info.sFontName = pStrFontName;
  info.iSize = nSize;
  info.bBold = bBold;
  info.bUnderline = bUnderline;
  info.bItalic = bItalic;
  if (bShared) {
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    Shared().defaultFont = info;
    Shared().hasDefaultFont = true;
  } else {
    m_defaultFont = info;
    m_bHasDefaultFont = true;
  }
  if (m_pRoot != nullptr) m_pRoot->NeedUpdate();
}

void CPaintManagerUI::RemoveAllFonts(bool bShared) {
  if (bShared) {
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    Shared().fonts.clear();
    Shared().hasDefaultFont = false;
  } else {
    m_mFonts.clear();
    m_bHasDefaultFont = false;
  }
}

// Looks in the window's table, then the shared one, then at the window's default font and finally
// the shared default. Negative ids, such as the -1 that labels and list rows start with, go
// straight to the defaults. Null comes back only when neither default is set.
const TFontInfo* CPaintManagerUI::GetFontInfo(int id) const {
  if (id >= 0) {
    const auto it = m_mFonts.find(id);
    if (it != m_mFonts.end()) return &it->second;
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    const auto shared = Shared().fonts.find(id);
    if (shared != Shared().fonts.end()) return &shared->second;
  }
  // The lock above has ended with its block; GetDefaultFontInfo takes the same mutex and would
  // deadlock inside it.
  return GetDefaultFontInfo();
}

const TFontInfo* CPaintManagerUI::GetDefaultFontInfo() const {
  if (m_bHasDefaultFont) return &m_defaultFont;
  std::lock_guard<std::mutex> lock(g_sharedMutex);
  if (Shared().hasDefaultFont) return &Shared().defaultFont;
  return nullptr;
}

const TImageInfo* CPaintManagerUI::GetImage(LPCTSTR bitmap) { return GetImageEx(bitmap); }

const TImageInfo* CPaintManagerUI::GetImageEx(LPCTSTR bitmap, LPCTSTR, DWORD mask) {
  if (bitmap == nullptr || *bitmap == L'\0') return nullptr;
  std::wstring key = bitmap;
  // The same file with another mask is another picture, so the mask joins the key: "a.png" with
  // mask 255 is kept as "a.png#255".
  if (mask != 0) key += L"#" + std::to_wstring(mask);
  const auto it = m_mImageHash.find(key);
  if (it != m_mImageHash.end()) return it->second.get();
  CDuiString path = CResourceManager::GetInstance()->ResolvePath(bitmap);
  path.Replace(L"\\", L"/");
  // A path that is not absolute after resolving is taken from the resource folder, which ends in a
  // slash unless it is empty.
  if (path.IsEmpty() || path.GetAt(0) != L'/') path = GetResourcePath() + path;
  std::unique_ptr<TImageInfo> image = CRenderEngine::LoadImage(path, mask);
  // A picture that cannot be loaded is remembered as missing, so it is not tried on every paint.
  const TImageInfo* result = image.get();
  m_mImageHash.emplace(key, std::move(image));
  return result;
}

void CPaintManagerUI::RemoveAllImages() { m_mImageHash.clear(); }

int CPaintManagerUI::GetImageCount() const {
  // Entries that stand for a failed load hold null and are not counted.
  return static_cast<int>(std::count_if(m_mImageHash.begin(), m_mImageHash.end(), [](const auto& e) { return e.second != nullptr; }));
}

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList, bool bShared) {
  if (pStrControlName == nullptr) return;
  if (bShared) {
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    Shared().defaultAttrs[Lower(pStrControlName)] = pStrControlAttrList != nullptr ? pStrControlAttrList : L"";
    return;
  }
  // The name is stored in lower case, as the lookup expects, so its case does not matter. A null
  // list is stored as empty text.
  m_mDefaultAttrHash[Lower(pStrControlName)] = pStrControlAttrList != nullptr ? pStrControlAttrList : L"";
}

CDuiString CPaintManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const {
  if (pStrControlName == nullptr) return CDuiString();
  const std::wstring key = Lower(pStrControlName);
  const auto it = m_mDefaultAttrHash.find(key);
  // Finding the entry decides, not its content: an empty list set for the window hides the shared
  // one.
  if (it != m_mDefaultAttrHash.end()) return CDuiString(it->second);
  std::lock_guard<std::mutex> lock(g_sharedMutex);
  const auto shared = Shared().defaultAttrs.find(key);
  return shared != Shared().defaultAttrs.end() ? CDuiString(shared->second) : CDuiString();
}

void CPaintManagerUI::AddStyle(LPCTSTR pName, LPCTSTR pStyle, bool bShared) {
  if (pName == nullptr) return;
  if (bShared) {
    std::lock_guard<std::mutex> lock(g_sharedMutex);
    Shared().styles[pName] = pStyle != nullptr ? pStyle : L"";
    return;
  }
  m_mStyleHash[pName] = pStyle != nullptr ? pStyle : L"";
}

// Same order as the default attributes, window before shared, but the name has to match in case.
CDuiString CPaintManagerUI::GetStyle(LPCTSTR pName) const {
  if (pName == nullptr) return CDuiString();
  const auto it = m_mStyleHash.find(pName);
  if (it != m_mStyleHash.end()) return CDuiString(it->second);
  std::lock_guard<std::mutex> lock(g_sharedMutex);
  const auto shared = Shared().styles.find(pName);
  return shared != Shared().styles.end() ? CDuiString(shared->second) : CDuiString();
}

void CPaintManagerUI::Invalidate() { Invalidate(RECT{0, 0, m_szClient.cx, m_szClient.cy}); }

void CPaintManagerUI::Invalidate(const RECT& rcItem) {
  RECT rc;
  // Clips to the client area. A rectangle wholly outside, or any while the window has no size,
  // adds nothing and posts nothing.
  if (!IntersectRect(rc, rcItem, RECT{0, 0, m_szClient.cx, m_szClient.cy})) return;
  AddDirty(rc);
  // At most one WM_PAINT waits in the queue; every change until it is handled joins it.
  if (!m_bPaintPosted && m_hWndPaint != nullptr) {
    m_bPaintPosted = true;
    PostMessage(m_hWndPaint, WM_PAINT, 0, 0);
  }
}

void CPaintManagerUI::AddDirty(const RECT& rc) {
  // A rectangle that touches or holds others swallows them, so the list stays small and disjoint.
  RECT merged = rc;
  bool changed = true;
  while (changed) {
    changed = false;
    for (auto it = m_dirty.begin(); it != m_dirty.end(); ++it) {
      RECT common;
      RECT grown = *it;
      // Growing by one makes rectangles that merely share an edge overlap. 0 to 10 and 10 to 20 in
      // the same row thus become one from 0 to 20.
      InflateRect(grown, 1, 1);
      if (IntersectRect(common, grown, merged)) {
        UnionRect(merged, merged, *it);
        m_dirty.erase(it);
        changed = true;
        // The union may now reach rectangles already passed, so the search starts over. Each round
        // removes one entry, so it ends.
        break;
      }
    }
  }
  m_dirty.push_back(merged);
  // The seventeenth separate rectangle turns the list into one bounding box: more pixels are
  // painted, but the tree is walked once.
  if (m_dirty.size() > kMaxDirtyRects) {
    RECT all{};
    for (const RECT& r : m_dirty) UnionRect(all, all, r);
    m_dirty.assign(1, all);
  }
}

void CPaintManagerUI::NeedUpdate() { m_bUpdateNeeded = true; }

bool CPaintManagerUI::IsUpdateNeeded() const { return m_bUpdateNeeded; }

bool CPaintManagerUI::IsPaintPending() const { return !m_dirty.empty() || m_bUpdateNeeded; }

void CPaintManagerUI::LayoutIfNeeded() {
  if (!m_bUpdateNeeded || m_pRoot == nullptr) return;
  // Cleared first, so a NeedUpdate raised during the layout survives for the next one.
  m_bUpdateNeeded = false;
  const RECT client{0, 0, m_szClient.cx, m_szClient.cy};
  // A root that asked for it, or does not fill the client area, is laid out as a whole and takes
  // its subtrees along.
  if (m_pRoot->IsUpdateNeeded() || !EqualRect(m_pRoot->GetPos(), client)) {
    m_pRoot->SetPos(client, true);
  } else {
    // Only the subtrees that asked for it are laid out again, in their own rectangles.
    std::vector<CControlUI*> pending;
    m_pRoot->FindControl(FindUpdateNeeded, &pending, UIFIND_VISIBLE | UIFIND_ME_FIRST);
    for (CControlUI* c : pending) {
      // Parents come before their children in the list, so laying out a parent may already have
      // served a child; the second test avoids doing it twice.
      if (c->IsUpdateNeeded()) c->SetPos(c->GetPos(), true);
    }
  }
  if (m_bFirstLayout) {
    // Reset before the notification, since a handler may start another layout and the message must
    // go out once per attached tree.
    m_bFirstLayout = false;
    SendNotify(m_pRoot, DUI_MSGTYPE_WINDOWINIT);
  }
}

// Lays out, paints the dirty rectangles and returns them. Without a backend or surface the
// rectangles stay on the list for a later call.
std::vector<RECT> CPaintManagerUI::Paint() {
  std::vector<RECT> painted;
  if (m_pRoot == nullptr) {
    m_dirty.clear();
    return painted;
  }
  // Comes before the test for dirty rectangles because moving controls adds new ones.
  LayoutIfNeeded();
  if (m_dirty.empty() || m_pBackend == nullptr) return painted;
  cairo_surface_t* surface = m_pBackend->GetSurface();
  if (surface == nullptr) return painted;
  // What is invalidated while the controls paint goes into the emptied list and waits for the next
  // paint.
  painted.swap(m_dirty);
  cairo_t* cr = cairo_create(surface);
  for (const RECT& rc : painted) {
    cairo_save(cr);
    cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    cairo_clip(cr);
    // Wipes the rectangle to fully transparent first; otherwise translucent colours would build up
    // over the previous picture with each paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    m_pRoot->DoPaint(cr, rc, nullptr);
    // Also takes back the clip. Clips only ever narrow, so without this the next rectangle would
    // be cut down to its overlap with this one.
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  // Cairo may still hold back drawing; the pixels must be complete before the backend presents
  // them.
  cairo_surface_flush(surface);
  m_pBackend->Present(painted);
  return painted;
}

bool CPaintManagerUI::IsDispatching() const { return m_nDispatchDepth > 0; }

std::vector<CPaintManagerUI*> CPaintManagerUI::GetAllManagers() {
  std::lock_guard<std::mutex> lock(g_managersMutex);
  return Managers();
}

TEventUI CPaintManagerUI::MakeEvent(int type, POINT pt, WPARAM wParam, LPARAM lParam) const {
  TEventUI event;
  event.Type = type;
  event.ptMouse = pt;
  event.wParam = wParam;
  event.lParam = lParam;
  event.dwTimestamp = GetTickCount();
  return event;
}

void CPaintManagerUI::DispatchEvent(CControlUI* pControl, TEventUI& event) {
  if (pControl == nullptr) return;
  event.pSender = pControl;
  ++m_nDispatchDepth;
  pControl->Event(event);
  --m_nDispatchDepth;
  // Controls waiting for deletion may go here, the target included, so callers must not rely on
  // their pointer after an outermost dispatch.
  FlushDelayedCleanup();
}

void CPaintManagerUI::SetHover(CControlUI* pNewHover, POINT pt) {
  if (pNewHover == m_pEventHover) return;
  // The old control hears of the leave before the new one hears of the enter. The hover pointer is
  // cleared first, so a nested call does not send the leave twice.
  if (m_pEventHover != nullptr) {
    CControlUI* old = m_pEventHover;
    m_pEventHover = nullptr;
    TEventUI event = MakeEvent(UIEVENT_MOUSELEAVE, pt);
    DispatchEvent(old, event);
  }
  if (pNewHover != nullptr) {
    m_pEventHover = pNewHover;
    TEventUI event = MakeEvent(UIEVENT_MOUSEENTER, pt);
    DispatchEvent(pNewHover, event);
  }
}

void CPaintManagerUI::OnMouseMove(POINT pt, WPARAM wParam) {
  m_ptLastMousePos = pt;
  // Hover follows the pointer even while another control holds the capture, so enter and leave
  // always come before the move itself.
  SetHover(FindControl(pt), pt);
  TEventUI event = MakeEvent(UIEVENT_MOUSEMOVE, pt, wParam);
  event.wKeyState = static_cast<WORD>(wParam);
  // While a button is held, the control it went down on sees every move.
  if (m_pEventClick != nullptr) {
    DispatchEvent(m_pEventClick, event);
  } else if (m_pEventHover != nullptr) {
    DispatchEvent(m_pEventHover, event);
  }
}

bool CPaintManagerUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes) {
  lRes = 0;
  // Filters see each message first, on a copy of the list so that they may remove themselves. The
  // first to claim one sets the result, and the window's own handling is skipped.
  for (IMessageFilterUI* filter : std::vector<IMessageFilterUI*>(m_aMessageFilters)) {
    bool handled = false;
    const LRESULT result = filter->MessageHandler(uMsg, wParam, lParam, handled);
    if (handled) {
      lRes = result;
      return true;
    }
  }
  // Decoded for every message, but it is a position only in mouse messages; the others ignore it.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  bool handled = true;
  switch (uMsg) {
    case kAsyncNotifyMsg:
      FlushAsyncNotify();
      break;
    case WM_PAINT:
      // Reset before painting, so a change made while controls paint posts a new WM_PAINT and is
      // not left waiting.
      m_bPaintPosted = false;
      Paint();
      break;
    case WM_SIZE:
      Resize(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
      // Reported as not handled, so the window's own code sees the new size too.
      handled = false;
      break;
    case WM_TIMER:
      OnTimer(wParam);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(pt, wParam);
      break;
    case WM_MOUSELEAVE:
      SetHover(nullptr, m_ptLastMousePos);
      break;
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as this message instead of another button-down.
    // It takes the capture as well, so the release after it also finds its control.
    case WM_LBUTTONDBLCLK: {
      m_ptLastMousePos = pt;
      CControlUI* pControl = FindControl(pt);
      if (pControl == nullptr) break;
      SetHover(pControl, pt);
      SetFocus(pControl);
      if (pControl->GetManager() != this) break;
      // Recorded before the event is sent: if the handler has the control reaped, ReapObjects
      // clears this pointer, whereas setting it afterwards would leave a stale one.
      m_pEventClick = pControl;
      TEventUI event = MakeEvent(uMsg == WM_LBUTTONDOWN ? UIEVENT_BUTTONDOWN : UIEVENT_DBLCLICK, pt, wParam, lParam);
      event.wKeyState = static_cast<WORD>(wParam);
      DispatchEvent(pControl, event);
      break;
    }
    case WM_LBUTTONUP: {
      m_ptLastMousePos = pt;
      // The release goes to the control that was pressed, wherever the pointer is now; a control
      // that cares has to compare the position itself. A release without a press is dropped.
      CControlUI* pControl = m_pEventClick;
      m_pEventClick = nullptr;
      if (pControl == nullptr) break;
      TEventUI event = MakeEvent(UIEVENT_BUTTONUP, pt, wParam, lParam);
      event.wKeyState = static_cast<WORD>(wParam);
      DispatchEvent(pControl, event);
      break;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      m_ptLastMousePos = pt;
      CControlUI* pControl = FindControl(pt);
      if (pControl == nullptr) break;
      // The right button moves the focus, the middle one does not. Neither takes the capture, so
      // their release goes to whatever is under the pointer then.
      if (uMsg == WM_RBUTTONDOWN) SetFocus(pControl);
      TEventUI event = MakeEvent(uMsg == WM_RBUTTONDOWN ? UIEVENT_RBUTTONDOWN : UIEVENT_MBUTTONDOWN, pt, wParam, lParam);
      DispatchEvent(pControl, event);
      break;
    }
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      m_ptLastMousePos = pt;
      CControlUI* pControl = FindControl(pt);
      if (pControl == nullptr) break;
      TEventUI event = MakeEvent(uMsg == WM_RBUTTONUP ? UIEVENT_RBUTTONUP : UIEVENT_MBUTTONUP, pt, wParam, lParam);
      DispatchEvent(pControl, event);
      // The context menu follows the right button's release.
      if (uMsg == WM_RBUTTONUP) {
        // Searched again, because the release handler may have removed or hidden the control found
        // before.
        CControlUI* pTarget = FindControl(pt);
        if (pTarget == nullptr) break;
        TEventUI menu = MakeEvent(UIEVENT_CONTEXTMENU, pt, wParam, lParam);
        DispatchEvent(pTarget, menu);
      }
      break;
    }
    case WM_MOUSEWHEEL: {
      CControlUI* pControl = FindControl(pt);
      if (pControl == nullptr) break;
      const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
      // Only the sign of the turn is kept: a delta of 240 still gives one line-up event. The held
      // keys come from the low word of the original wParam.
      TEventUI event = MakeEvent(UIEVENT_SCROLLWHEEL, pt, MAKELONG(delta < 0 ? SB_LINEDOWN : SB_LINEUP, 0), lParam);
      event.wKeyState = LOWORD(wParam);
      DispatchEvent(pControl, event);
      break;
    }
    case WM_SETCURSOR: {
      CControlUI* pControl = m_pEventHover;
      // Controls without the flag leave the cursor to the window.
      if (pControl == nullptr || (pControl->GetControlFlags() & UIFLAG_SETCURSOR) == 0) {
        handled = false;
        break;
      }
      TEventUI event = MakeEvent(UIEVENT_SETCURSOR, m_ptLastMousePos, wParam, lParam);
      DispatchEvent(pControl, event);
      break;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN: {
      // Keys go to the focused control alone; without one the window keeps them.
      if (m_pFocus == nullptr) {
        handled = false;
        break;
      }
      int type = UIEVENT_KEYDOWN;
      if (uMsg == WM_KEYUP) type = UIEVENT_KEYUP;
      else if (uMsg == WM_CHAR) type = UIEVENT_CHAR;
      else if (uMsg == WM_SYSKEYDOWN) type = UIEVENT_SYSKEY;
      TEventUI event = MakeEvent(type, m_ptLastMousePos, wParam, lParam);
      event.chKey = static_cast<wchar_t>(wParam);
      DispatchEvent(m_pFocus, event);
      // The focused control gets the Tab press, but it is reported as not handled, so the window
      // can still act on it.
      handled = !(uMsg == WM_KEYDOWN && wParam == kVkTab);
      break;
    }
    case WM_KILLFOCUS:
      // A window that loses the keyboard gets no button-up either: drop the capture.
      m_pEventClick = nullptr;
      handled = false;
      break;
    default:
      handled = false;
      break;
  }
  // Delivers what the handlers queued during this message. If the message arrived inside a running
  // dispatch, the queue waits.
  FlushAsyncNotify();
  return handled;
}

}  // namespace DuiLib
