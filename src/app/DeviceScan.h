// The device scan: it lists the HID interfaces present, binds each supported one to a free row
// of the main window's interface list and frees the rows whose interface has gone, and tells
// the main window of each change. It lists again when the source tells of a change, or about
// every 100 ms from a source that cannot tell.
//
// One pass is a plain function of the interfaces present, so it can be run without a thread;
// DeviceScanThreadProc runs the passes on a worker slot and reports them to the owner window.
#pragma once

#include <functional>
#include <vector>

#include "device/DeviceInterfaceRow.h"
#include "app/HidInterfaceSource.h"
#include "app/HidRowList.h"
#include "platform/Sync.h"

struct ScanPassResult {
  bool enumerated = false;     // false: the list could not be taken, nothing changed
  std::vector<int> arrived;    // rows bound in this pass, in index order
  std::vector<int> removed;    // rows freed in this pass, in index order
  bool stopped = false;        // the arrival sink asked to stop: the rest was not matched
};

// Told of each row as soon as it is bound, before the next interface is matched; false stops
// the pass.
using ScanArrivalSink = std::function<bool(int row)>;

class CDeviceScan {
 public:
  CDeviceScan(CHidRowList& rows, IHidInterfaceSource& source);

  // Lists the interfaces present and matches them. A failed listing changes nothing: attached
  // rows stay attached until a listing that succeeds shows their interface gone.
  ScanPassResult RunPass(const ScanArrivalSink& onArrived = {});
  // Matches the given interfaces against the rows: binds every wanted interface to its row and
  // frees every attached row whose path is not among them. Interfaces are bound in the order
  // listed, each one reported to onArrived before the next is matched, so the owner has settled
  // each arrival (a cable taking over from its receiver) before the next one is bound.
  ScanPassResult RunPass(const std::vector<hid::HidInterfaceInfo>& present, const ScanArrivalSink& onArrived = {});

  // The candidate row of an interface: vendor, product, interface and collection numbers as its
  // path gives them (a missing part reads 0), and its path.
  static HidInterfaceRow CandidateFromPath(const std::wstring& path);

  CHidRowList& Rows() { return m_rows; }

  // The activation message the thread posts once after its first pass.
  void SetActivateMessage(UINT msg) { m_activateMsg = msg; }
  UINT ActivateMessage() const { return m_activateMsg; }
  // Time between passes when the source cannot tell of its changes.
  void SetIntervalMs(DWORD ms) { m_intervalMs = ms; }
  DWORD IntervalMs() const { return m_intervalMs; }
  // Waits after a pass until the next one is due; false when stop was set.
  bool WaitForNextPass(platform::CEvent& stop) { return m_source.WaitForNextListing(stop, m_intervalMs); }

 private:
  CHidRowList& m_rows;
  IHidInterfaceSource& m_source;
  UINT m_activateMsg = 0;
  DWORD m_intervalMs = 100;
  std::vector<hid::HidInterfaceInfo> m_present;  // reused between passes
  // A pass is a plain function of the listing and the rows: after one that changed nothing, the
  // same listing over the same rows changes nothing either and is not matched again.
  std::vector<hid::HidInterfaceInfo> m_settledListing;
  std::uint64_t m_settledGeneration = 0;
  bool m_settled = false;
};

// The thread body of worker slot 0. param->user is the CDeviceScan; param->owner receives
// UWM_DEVICE_ARRIVED and UWM_DEVICE_REMOVED (sent, wParam the row) and, once after the first
// pass, the activation message (posted, 0, 0). Ends when the slot's stop event is set.
unsigned DeviceScanThreadProc(platform::ThreadParam* param);
