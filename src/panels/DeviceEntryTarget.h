// What a device-list entry drives of its device: connecting once the command channel is open,
// the poll that streams live colours, the power-status query, the on-board sync and the receiver
// link. The base device page implements it; the entry knows nothing else of the page.
#pragma once

#include "platform/Types.h"

namespace DuiLib {
class CControlUI;
}
class CDeviceOptionUI;

class IDeviceEntryTarget {
 public:
  virtual void SendLiveColours() = 0;
  virtual void OnDeviceOpened() = 0;
  virtual void OnDeviceSync() = 0;
  // The page shows again what a sync reader changed (the refresh timer).
  virtual void OnEntryRefresh() {}
  virtual void OnEntryTimer1003() = 0;
  virtual void OnEntryTimer1004() = 0;
  virtual void ReadPowerStatus() = 0;
  virtual bool IsReceiverLinkUp() = 0;

  // The key/light panel of the page, null when it has none.
  virtual DuiLib::CControlUI* GetEntrySelectPanel() const = 0;
  virtual bool IsEntryWindowActive() const = 0;
  virtual bool EntryHasStatusQuery() const = 0;
  // Whether the poll has live colours to paint or stream on every tick (host light control on).
  // Without them the poll sleeps until the entry's WakePoll.
  virtual bool EntryHasLiveColours() const { return true; }
  // State of the command transport.
  virtual bool IsCommandOpen() const = 0;
  virtual bool IsCommandReceiverMode() const = 0;
  // Where the entry reports the device going on and off line.
  virtual HWND GetEntryOwnerWindow() const = 0;
  virtual int GetEntryPageRow() const = 0;
  virtual void SetEntry(CDeviceOptionUI* option) = 0;

 protected:
  ~IDeviceEntryTarget() = default;
};
