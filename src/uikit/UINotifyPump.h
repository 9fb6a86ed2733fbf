// CNotifyPump and notify maps: a class routes notifications to its member handlers through a
// static table of NotifyMapEntry rows (type, control name or empty for any control, signature,
// handler), ended by an empty row and chained to its base class's map.
//
//   class CMyWnd : public CNotifyPump {
//     DUI_DECLARE_MESSAGE_MAP()
//     virtual void OnClick(TNotifyUI& msg);
//   };
//   DUI_BEGIN_MESSAGE_MAP(CMyWnd, CNotifyPump)
//     DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
//   DUI_END_MESSAGE_MAP()
//
// A pump also holds virtual windows: other pumps, by name, that get the notifications of the
// controls whose virtual window ("virtualwnd") carries that name.
#pragma once

#include <map>
#include <string>

#include "uikit/UIDefine.h"

namespace DuiLib {

class CNotifyPump;
// A row's handler: a small function that turns the pump back into the class that declared the
// row and calls the member there. Casting the member pointer itself to a CNotifyPump member
// would call it on the wrong base whenever the pump is not the class's first base.
using DUI_PMSG = void (*)(CNotifyPump* pump, TNotifyUI& msg);

template <class T, auto MemberFn>
void NotifyMapThunk(CNotifyPump* pump, TNotifyUI& msg) {
  (static_cast<T*>(pump)->*MemberFn)(msg);
}

// The handler takes the notification by reference.
inline constexpr UINT DuiSig_vn = 2;

struct NotifyMapEntry {
  CDuiString sMsgType;
  CDuiString sCtrlName;
  UINT nSig = 0;
  DUI_PMSG pfn = nullptr;
};

struct NotifyMap {
  const NotifyMap* (*pfnGetBaseMap)() = nullptr;
  const NotifyMapEntry* lpEntries = nullptr;
};

class CNotifyPump {
 public:
  virtual ~CNotifyPump() = default;

  bool AddVirtualWnd(CDuiString strName, CNotifyPump* pObject);
  bool RemoveVirtualWnd(CDuiString strName);
  // Runs the matching row: in the virtual window the notification names when there is one,
  // otherwise (or when that window has no row for it) in this pump's map chain.
  void NotifyPump(TNotifyUI& msg);
  // Runs the first row of this pump's map chain that matches; false when none does.
  bool LoopDispatch(TNotifyUI& msg);

  static const NotifyMap* GetThisMessageMap();
  virtual const NotifyMap* GetMessageMap() const;

 private:
  std::map<std::wstring, CNotifyPump*> m_VirtualWndMap;
};

}  // namespace DuiLib

#define DUI_DECLARE_MESSAGE_MAP()                                \
 public:                                                         \
  static const ::DuiLib::NotifyMap* GetThisMessageMap();         \
  const ::DuiLib::NotifyMap* GetMessageMap() const override;     \
                                                                 \
 private:

#define DUI_BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
  const ::DuiLib::NotifyMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
  const ::DuiLib::NotifyMap* theClass::GetThisMessageMap() {                                    \
    using ThisClass = theClass;                                                                 \
    using BaseClass = baseClass;                                                                \
    static const ::DuiLib::NotifyMapEntry entries[] = {
#define DUI_ON_MSGTYPE(msgtype, memberFxn) \
  {msgtype, L"", ::DuiLib::DuiSig_vn, &::DuiLib::NotifyMapThunk<ThisClass, &ThisClass::memberFxn>},
#define DUI_ON_MSGTYPE_CTRNAME(msgtype, ctrname, memberFxn) \
  {msgtype, ctrname, ::DuiLib::DuiSig_vn, &::DuiLib::NotifyMapThunk<ThisClass, &ThisClass::memberFxn>},
#define DUI_ON_CLICK_CTRNAME(ctrname, memberFxn) DUI_ON_MSGTYPE_CTRNAME(::DuiLib::DUI_MSGTYPE_CLICK, ctrname, memberFxn)
#define DUI_END_MESSAGE_MAP()                                                       \
  {L"", L"", 0, nullptr}};                                                          \
  static const ::DuiLib::NotifyMap map = {&BaseClass::GetThisMessageMap, entries};  \
  return &map;                                                              \
  }
