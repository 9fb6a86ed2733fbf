// The HID layer: the interfaces present on the machine and open handles on them.
//
// Each top-level collection of a USB HID interface is presented as an interface of its own,
// with a path of the form the rest of the program parses:
//   \\?\hid#vid_320f&pid_5055&mi_01&col04#<node>
// "mi_NN" appears when the USB device has more than one interface, "colNN" (from 01, in report
// descriptor order) when the interface has more than one top-level collection. A handle
// receives only the input reports whose ids belong to its collection.
//
// Backends (Linux hidraw, the device simulators) implement CHidBackend; CHidBus puts them
// together and adds the share rules of an open (exclusive opens refuse other writers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hid/HidTypes.h"
#include "platform/Types.h"

namespace hid {

// One interface (top-level collection) as enumeration reports it.
struct HidInterfaceInfo {
  std::wstring path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t versionNumber = 0;
  int interfaceNumber = -1;    // USB interface number, -1 when unknown
  int collectionNumber = 0;    // 1-based "col" number, 0 when the interface has one collection
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
  std::shared_ptr<const HIDP_PREPARSED_DATA> collection;
};

// Results of an I/O call on a handle.
enum HidIoResult : int {
  kHidIoOk = 1,
  kHidIoTimeout = 0,
  kHidIoCancelled = -1,
  kHidIoGone = -2,      // the device was unplugged
  kHidIoFailed = -3,
};

// Results of opening a path.
enum HidOpenResult : int {
  kHidOpenOk = 1,
  kHidOpenNotFound = 0,
  kHidOpenDenied = -1,          // no permission: the udev rule is missing
  kHidOpenSharingViolation = -2,
  kHidOpenFailed = -3,
};

// The udev rule that gives the logged-in user access to the supported devices (resources/udev).
inline constexpr wchar_t kHidUdevRuleName[] = L"70-lomar-tz40-pro.rules";

enum HidAccess : unsigned { kHidAccessRead = 1, kHidAccessWrite = 2 };
enum HidShare : unsigned { kHidShareRead = 1, kHidShareWrite = 2 };

// An open interface. Thread-safe: one thread may read while another writes; Cancel may be
// called from any thread and ends every wait in progress and every later one with
// kHidIoCancelled (the handle is being closed).
class CHidHandle {
 public:
  virtual ~CHidHandle() = default;
  virtual const HidInterfaceInfo& Info() const = 0;
  // One input report of this collection, its id in byte 0. timeoutMs may be INFINITE.
  virtual int ReadInput(std::uint8_t* buffer, std::size_t size, std::size_t* got, DWORD timeoutMs) = 0;
  // One output report, its id in byte 0.
  virtual int WriteOutput(const std::uint8_t* buffer, std::size_t size, std::size_t* written, DWORD timeoutMs) = 0;
  virtual int SetFeature(const std::uint8_t* buffer, std::size_t size) = 0;
  virtual int GetFeature(std::uint8_t* buffer, std::size_t size, std::size_t* got) = 0;
  virtual void Cancel() = 0;
  // A descriptor that polls readable (level-triggered) while an input report waits to be read or
  // the device is gone, so that one thread can watch many handles and read each without waiting.
  // It belongs to the handle and is valid while the handle lives; -1 when the handle has none.
  virtual int InputReadyFd() const { return -1; }
};

class CHidBackend {
 public:
  virtual ~CHidBackend() = default;
  // Appends the interfaces this backend sees. False when the backend cannot list at all.
  virtual bool Enumerate(std::vector<HidInterfaceInfo>& out) = 0;
  // True when the path names an interface of this backend (whether or not it is present).
  virtual bool OwnsPath(const std::wstring& path) const = 0;
  // Opens the interface. access 0 opens for nothing but presence and capabilities.
  virtual int Open(const std::wstring& path, unsigned access, std::unique_ptr<CHidHandle>& out) = 0;
  // A descriptor, for poll(), that turns readable when the interfaces this backend sees may have
  // changed and stays so until DrainChanges; -1 when the backend cannot tell (whoever follows
  // its interfaces then lists them on a timer).
  virtual int ChangeFd() const { return -1; }
  // Takes the pending notices. True when one of them may concern an interface: list again.
  virtual bool DrainChanges() { return false; }
};

// Builds the interface path the way the Windows HID class names its interfaces.
std::wstring BuildInterfacePath(std::uint16_t vid, std::uint16_t pid, int interfaceNumber, bool composite,
                                int collectionNumber, const std::wstring& node);
// Paths name the same interface when equal but for case, as Windows paths are.
bool SamePath(const std::wstring& a, const std::wstring& b);
// The "<node>" part of a path (after the last '#'), empty when absent.
std::wstring PathNode(const std::wstring& path);
// The 1-based collection number of a path ("&colNN"), 0 when absent.
int PathCollection(const std::wstring& path);

// Lists the interfaces of one USB HID interface (one descriptor), one per top-level collection.
void AddCollections(const HidInterfaceInfo& base, bool composite, const std::vector<std::uint8_t>& descriptor,
                    const std::wstring& node, std::vector<HidInterfaceInfo>& out);

// Turns an input report as the device sent it into what a handle of the collection gives its
// reader: a report whose id belongs to another collection is refused (false); for an interface
// without report ids the report gets id 0 in front, as the HID class presents it.
bool RouteInputReport(const HIDP_PREPARSED_DATA& collection, const std::uint8_t* raw, std::size_t rawSize,
                      std::uint8_t* out, std::size_t outSize, std::size_t* got);

class CHidBus {
 public:
  CHidBus();
  ~CHidBus();
  CHidBus(const CHidBus&) = delete;
  CHidBus& operator=(const CHidBus&) = delete;

  // The bus the program uses: hidraw under /sys and /dev, and the simulated devices named by
  // LOMAR_SIMULATED_DEVICES (for example "keyboard,mouse").
  static CHidBus& Default();

  void AddBackend(std::shared_ptr<CHidBackend> backend);
  bool Enumerate(std::vector<HidInterfaceInfo>& out);
  // Appends the backends' change descriptors (see CHidBackend::ChangeFd). False when some
  // backend cannot tell of its changes.
  bool ChangeFds(std::vector<int>& out);
  // Drains every backend's notices; true when any may concern an interface.
  bool DrainChanges();
  // share is a set of HidShare bits: what other opens of the same path may do.
  int Open(const std::wstring& path, unsigned access, unsigned share, std::unique_ptr<CHidHandle>& out);

 private:
  class CShareTable;
  std::mutex m_mutex;
  std::vector<std::shared_ptr<CHidBackend>> m_backends;
  std::shared_ptr<CShareTable> m_shares;
};

}  // namespace hid
