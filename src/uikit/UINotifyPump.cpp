#include "uikit/UINotifyPump.h"

#include "uikit/UIControl.h"

namespace DuiLib {

bool CNotifyPump::AddVirtualWnd(CDuiString strName, CNotifyPump* pObject) {
  if (strName.IsEmpty() || pObject == nullptr) return false;
  return m_VirtualWndMap.emplace(strName.str(), pObject).second;
}

bool CNotifyPump::RemoveVirtualWnd(CDuiString strName) { return m_VirtualWndMap.erase(strName.str()) > 0; }

void CNotifyPump::NotifyPump(TNotifyUI& msg) {
  if (!msg.sVirtualWnd.IsEmpty()) {
    const auto it = m_VirtualWndMap.find(msg.sVirtualWnd.str());
    if (it != m_VirtualWndMap.end() && it->second->LoopDispatch(msg)) return;
  }
  LoopDispatch(msg);
}

bool CNotifyPump::LoopDispatch(TNotifyUI& msg) {
  const CDuiString name = msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
  for (const NotifyMap* map = GetMessageMap(); map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
    for (const NotifyMapEntry* entry = map->lpEntries; entry != nullptr && entry->nSig != 0; ++entry) {
      if (!(entry->sMsgType == msg.sType)) continue;
      if (!entry->sCtrlName.IsEmpty() && !(entry->sCtrlName == name)) continue;
      if (entry->pfn == nullptr) continue;
      entry->pfn(this, msg);
      return true;
    }
  }
  return false;
}

const NotifyMap* CNotifyPump::GetThisMessageMap() {
  static const NotifyMapEntry entries[] = {{L"", L"", 0, nullptr}};
  static const NotifyMap map = {nullptr, entries};
  return &map;
}

const NotifyMap* CNotifyPump::GetMessageMap() const { return GetThisMessageMap(); }

}  // namespace DuiLib
