/*
 * Opens one HID interface through the bus, builds tables of its buttons and values from the parsed
 * descriptor, moves reports, and decodes them into those tables. Reopen drops the old handle,
 * opens the stored path and has ReadCaps fill the tables; UnpackReport later fills data items from
 * a report, reading bits at the positions the descriptor fields give. Reads and writes run between
 * BeginIo and EndIo, whose count under m_ioMutex lets ReleaseHandle cancel them and wait before it
 * frees the tables. The free functions at the top do the work of the Windows HidP calls on the
 * parsed fields.
 */
#include "hid/HidChannel.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "platform/Trace.h"

namespace {

// Paths longer than this do not fit the channel's path record and are refused, not cut.
constexpr std::size_t kMaxPath = 260;

// The number after key ("&mi_", "&col") in the path, read as hexadecimal; 0 when absent.
std::int32_t PathNumber(const std::wstring& path, const wchar_t* key) {
  // Lowercased first, so the keys passed in must be lowercase themselves.
  std::wstring lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
  const auto pos = lower.find(key);
  if (pos == std::wstring::npos) return 0;
  unsigned value = 0;
  // Scanning stops at the first character that is no hex digit: for "&mi_01&col04" the key "&mi_"
  // gives 1 and "&col" gives 4.
  if (std::swscanf(lower.c_str() + pos + std::wcslen(key), L"%x", &value) != 1) return 0;
  return static_cast<std::int32_t>(value);
}

// A wanted page of 0 matches every page.
bool PageMatches(USAGE wanted, USAGE page) { return wanted == 0 || wanted == page; }

// Bits [bit, bit + size) of the report's data (which starts after the id byte), LSB first.
// Bits past the end of the report read as 0.
std::uint32_t ExtractBits(const std::uint8_t* report, std::size_t length, std::uint32_t bit, std::uint16_t size) {
  std::uint32_t value = 0;
  // At most 32 bits are gathered; a wider field yields its lowest 32.
  for (std::uint16_t i = 0; i < size && i < 32; ++i) {
    const std::uint32_t b = bit + i;
    // The 1 skips the id byte. A 3-bit field at bit 10 starts in report[2] at bit 2: 1 + 10 / 8 =
    // 2 and 10 % 8 = 2.
    const std::size_t byte = 1 + b / 8;
    if (byte >= length) break;
    if ((report[byte] >> (b % 8)) & 1) value |= 1u << i;
  }
  return value;
}

// An upper bound on the buttons one report can hold down for a page, used to size the lists
// GetUsages fills. It adds up slots over all report ids: 8 one-bit buttons and a 6-slot array on
// the same page give 14.
std::uint32_t MaxUsageListLength(HIDP_REPORT_TYPE type, USAGE page, PHIDP_PREPARSED_DATA pp) {
  std::uint32_t n = 0;
  for (const auto& f : pp->fields) {
    if (f.type == type && f.IsButton() && PageMatches(page, f.usagePage)) n += f.reportCount;
  }
  return n;
}

// The usage of slot index of a field (its own list or its range).
bool UsageAt(const HidReportField& f, std::uint32_t index, USAGE& usage) {
  if (!f.isRange) {
    if (f.usages.empty()) return false;
    // When a field has more slots than listed usages, the last usage serves the rest: with the
    // list {0x30, 0x31}, slot 5 gives 0x31.
    usage = f.usages[std::min<std::size_t>(index, f.usages.size() - 1)];
    return true;
  }
  // A range does not repeat its last usage; a slot beyond it has none and is skipped by the
  // callers.
  if (f.usageMin + index > f.usageMax) return false;
  usage = static_cast<USAGE>(f.usageMin + index);
  return true;
}

// The buttons found down in a report, for one usage page.
NTSTATUS GetUsages(HIDP_REPORT_TYPE type, USAGE page, std::uint16_t* list, std::uint32_t* length,
                   PHIDP_PREPARSED_DATA pp, const std::uint8_t* report, std::uint32_t reportLength) {
  // On entry *length is the room in list, on return the number of usages stored. When more are
  // down than fit, the list keeps the first ones and the status reports the overflow.
  const std::uint32_t room = *length;
  std::uint32_t found = 0;
  bool overflow = false;
  const auto add = [&](USAGE u) {
    // Usage 0 means no button. It is dropped, which also leaves 0 free to end the lists
    // UnpackReport builds.
    if (u == 0) return;
    if (found < room) list[found++] = u;
    else overflow = true;
  };
  for (const auto& f : pp->fields) {
    if (f.type != type || !f.IsButton() || f.reportId != report[0] || !PageMatches(page, f.usagePage)) continue;
    for (std::uint32_t i = 0; i < f.reportCount; ++i) {
      const std::uint32_t v = ExtractBits(report, reportLength, f.bitOffset + i * f.bitSize, f.bitSize);
      USAGE u = 0;
      // In a variable field each slot is one button and its position names the usage. In an array
      // field the slot's value names the button, so position plays no part.
      if (f.IsVariable()) {
        if (v != 0 && UsageAt(f, i, u)) add(u);
        continue;
      }
      // Widened to 64 bits so the comparison with the signed logical limits stays signed. With
      // logicalMin 1 and usageMin 0x04, a slot holding 3 is index 2 and gives usage 0x06.
      const auto sv = static_cast<std::int64_t>(v);
      if (sv < f.logicalMin || sv > f.logicalMax) continue;  // an array slot holding nothing
      if (UsageAt(f, static_cast<std::uint32_t>(sv - f.logicalMin), u)) add(u);
    }
  }
  *length = found;
  return overflow ? HIDP_STATUS_BUFFER_TOO_SMALL : HIDP_STATUS_SUCCESS;
}

// Finds the first non-button field of the report that carries the usage and sets index to its slot
// in that field. The pointer leads into pp->fields, so it is good only as long as pp is.
const HidReportField* FindValueField(HIDP_REPORT_TYPE type, USAGE page, USAGE usage, std::uint8_t reportId,
                                     PHIDP_PREPARSED_DATA pp, std::uint32_t& index) {
  for (const auto& f : pp->fields) {
    if (f.type != type || f.IsButton() || f.reportId != reportId || !PageMatches(page, f.usagePage)) continue;
    if (f.isRange) {
      if (usage >= f.usageMin && usage <= f.usageMax) {
        index = static_cast<std::uint32_t>(usage - f.usageMin);
        return &f;
      }
      continue;
    }
    for (std::size_t i = 0; i < f.usages.size(); ++i) {
      if (f.usages[i] == usage) {
        index = static_cast<std::uint32_t>(i);
        return &f;
      }
    }
  }
  return nullptr;
}

NTSTATUS GetUsageValue(HIDP_REPORT_TYPE type, USAGE page, USAGE usage, std::uint32_t* value, PHIDP_PREPARSED_DATA pp,
                       const std::uint8_t* report, std::uint32_t reportLength, const HidReportField** fieldOut) {
  std::uint32_t index = 0;
  const HidReportField* f = FindValueField(type, page, usage, report[0], pp, index);
  if (f == nullptr) return HIDP_STATUS_USAGE_NOT_FOUND;
  // A field can name more usages than it has slots; the surplus ones read the last slot.
  if (index >= f->reportCount) index = f->reportCount - 1;
  *value = ExtractBits(report, reportLength, f->bitOffset + index * f->bitSize, f->bitSize);
  *fieldOut = f;
  return HIDP_STATUS_SUCCESS;
}

// Maps a raw field value linearly from the logical to the physical range, rounding the offset from
// the minimum down. With logical 0 to 255 and physical 0 to 100, raw 128 gives 128 * 100 / 255 =
// 50. On failure *scaled is left untouched.
NTSTATUS ScaleValue(const HidReportField& f, std::uint32_t raw, std::int32_t* scaled) {
  // A signed field's top bit is its sign, a 32-bit field's too.
  std::int64_t v = raw;
  if (f.logicalMin < 0 && f.bitSize > 0 && f.bitSize <= 32 && (raw & (1u << (f.bitSize - 1)))) {
    // For an 8-bit field with a negative logicalMin, raw 0xFF becomes 255 - 256 = -1.
    v = static_cast<std::int64_t>(raw) - (std::int64_t{1} << f.bitSize);
  }
  const std::int64_t lmin = f.logicalMin, lmax = f.logicalMax;
  std::int64_t pmin = f.physicalMin, pmax = f.physicalMax;
  if (pmin == 0 && pmax == 0) {  // no physical range: the logical one
    pmin = lmin;
    pmax = lmax;
  }
  // Empty or reversed ranges are refused here, which also keeps the division below from dividing
  // by zero.
  if (lmin >= lmax || pmin >= pmax) return HIDP_STATUS_BAD_LOG_PHY_VALUES;
  // Devices may send a value outside the logical range to say they have no reading, so this is a
  // normal outcome for fields with a null state.
  if (v < lmin || v > lmax) return HIDP_STATUS_VALUE_OUT_OF_RANGE;
  // Each factor is below 2^32, so the product fits 64 unsigned bits; the quotient is at most
  // pmax - pmin, so the result stays in the physical range.
  const std::uint64_t offset = static_cast<std::uint64_t>(v - lmin) * static_cast<std::uint64_t>(pmax - pmin) /
                               static_cast<std::uint64_t>(lmax - lmin);
  *scaled = static_cast<std::int32_t>(pmin + static_cast<std::int64_t>(offset));
  return HIDP_STATUS_SUCCESS;
}

void AddButtonCaps(const HidReportField& f, std::vector<HIDP_BUTTON_CAPS>& out) {
  HIDP_BUTTON_CAPS c;
  c.UsagePage = f.usagePage;
  c.ReportID = f.reportId;
  c.BitField = static_cast<std::uint16_t>(f.flags);
  // Bit 0x04 of the main item's flags marks relative data, so absolute is the bit being clear.
  c.IsAbsolute = (f.flags & 0x04) == 0;
  // A range stays one capability whatever its width; a list gives one for each usage, and an empty
  // list gives none.
  if (f.isRange) {
    c.IsRange = true;
    c.Range.UsageMin = f.usageMin;
    c.Range.UsageMax = f.usageMax;
    out.push_back(c);
    return;
  }
  for (USAGE u : f.usages) {
    c.NotRange.Usage = u;
    out.push_back(c);
  }
}

void AddValueCaps(const HidReportField& f, std::vector<HIDP_VALUE_CAPS>& out) {
  HIDP_VALUE_CAPS c;
  c.UsagePage = f.usagePage;
  c.ReportID = f.reportId;
  c.BitField = static_cast<std::uint16_t>(f.flags);
  c.IsAbsolute = (f.flags & 0x04) == 0;
  c.HasNull = (f.flags & 0x40) != 0;
  c.BitSize = f.bitSize;
  c.UnitsExp = f.unitExponent;
  c.Units = f.unit;
  c.LogicalMin = f.logicalMin;
  c.LogicalMax = f.logicalMax;
  c.PhysicalMin = f.physicalMin;
  c.PhysicalMax = f.physicalMax;
  // A range keeps the field's full slot count in its single capability.
  if (f.isRange) {
    c.IsRange = true;
    c.ReportCount = f.reportCount;
    c.Range.UsageMin = f.usageMin;
    c.Range.UsageMax = f.usageMax;
    out.push_back(c);
    return;
  }
  // One capability per listed usage; the last one takes the fields left over.
  for (std::size_t i = 0; i < f.usages.size(); ++i) {
    c.NotRange.Usage = f.usages[i];
    const bool last = i + 1 == f.usages.size();
    // For 2 usages and 5 slots the counts are 1 and 4. For 3 usages and 2 slots the last count
    // comes to 0 and no capability is added for it.
    c.ReportCount = last ? static_cast<std::uint16_t>(f.reportCount - std::min<std::size_t>(f.reportCount, i)) : 1;
    if (c.ReportCount == 0) break;
    out.push_back(c);
  }
}

}  // namespace

// Points at the channel's members for one report type, so that BuildTables can fill input, output
// and feature tables with the same code. It owns nothing.
struct HidChannel::ReportTables {
  std::vector<std::uint8_t>* report;
  std::vector<HidDataItem>* data;
  std::uint32_t* dataCount;
  std::vector<HIDP_BUTTON_CAPS>* buttonCaps;
  std::vector<HIDP_VALUE_CAPS>* valueCaps;
};

// A null bus selects the program's default one. A bus passed in is not owned and must stay alive
// as long as the channel lists or opens through it.
HidChannel::HidChannel(hid::CHidBus* bus) : m_bus(bus != nullptr ? bus : &hid::CHidBus::Default()) {}

HidChannel::~HidChannel() {
  CloseChannel();
  FreePaths();
}

bool HidChannel::EnumeratePaths() {
  // The cursor restarts even when listing fails, so NextPath never continues in an older list.
  pathCursor = 0;
  std::vector<hid::HidInterfaceInfo> interfaces;
  if (!m_bus->Enumerate(interfaces)) {
    pathList.clear();
    pathCount = 0;
    return false;
  }
  pathList.clear();
  pathList.reserve(interfaces.size());
  // Only the paths are kept; the rest of each interface's description is read again from the
  // handle once it is open.
  for (auto& i : interfaces) pathList.push_back(std::move(i.path));
  pathCount = static_cast<std::uint32_t>(pathList.size());
  return true;
}

const wchar_t* HidChannel::NextPath() {
  if (pathCursor >= pathCount || pathCursor >= pathList.size()) return nullptr;
  // The pointer leads into pathList and is good until the next EnumeratePaths or FreePaths.
  return pathList[pathCursor++].c_str();
}

void HidChannel::FreePaths() {
  pathList.clear();
  pathCount = 0;
  pathCursor = 0;
}

// Stores the path and modes before opening, so that Reopen can repeat the same open later without
// arguments. A null path becomes an empty one, which Reopen refuses as not found.
int HidChannel::OpenPath(const wchar_t* path, BOOL read, BOOL write, BOOL overlappedIo, BOOL exclusiveUse) {
  openForRead = read ? 1 : 0;
  openForWrite = write ? 1 : 0;
  overlapped = overlappedIo ? 1 : 0;
  exclusive = exclusiveUse ? 1 : 0;
  devicePath = path != nullptr ? path : L"";
  return Reopen();
}

int HidChannel::Reopen() {
  // The old handle has to go first: if it was opened exclusively for the same path, its share
  // record would refuse the new open for writing.
  ReleaseHandle();
  // 259 characters is the longest path accepted.
  if (devicePath.empty() || devicePath.size() >= kMaxPath) {
    m_lastOpenError = hid::kHidOpenNotFound;
    return 0;
  }
  const unsigned access = (openForRead ? hid::kHidAccessRead : 0u) | (openForWrite ? hid::kHidAccessWrite : 0u);
  // Exclusive still lets others read; it shuts out only other writers.
  const unsigned share = exclusive ? hid::kHidShareRead : (hid::kHidShareRead | hid::kHidShareWrite);
  std::unique_ptr<hid::CHidHandle> opened;
  m_lastOpenError = m_bus->Open(devicePath, access, share, opened);
  if (m_lastOpenError != hid::kHidOpenOk) {
    if (m_lastOpenError == hid::kHidOpenDenied) {
      Trace(L"HID: no permission to open %ls; install the udev rule %ls (see README)\n", devicePath.c_str(),
            hid::kHidUdevRuleName);
    }
    return 0;
  }
  {
    std::lock_guard<std::mutex> lock(m_ioMutex);
    handle = std::move(opened);
  }
  // A handle whose interface has no parsed collection is of no use to the channel, so the open is
  // undone and reported as failed.
  if (!ReadCaps()) {
    ReleaseHandle();
    m_lastOpenError = hid::kHidOpenFailed;
    return 0;
  }
  return 1;
}

// Needs preparsedData to be set. Capabilities come first because the data items are made from
// them, buttons before values, and a rebuild replaces whatever the tables held.
void HidChannel::BuildTables(HIDP_REPORT_TYPE type) {
  ReportTables t{};
  switch (type) {
    case HidP_Input: t = {&inputReport, &inputData, &inputDataCount, &inputButtonCaps, &inputValueCaps}; break;
    case HidP_Output: t = {&outputReport, &outputData, &outputDataCount, &outputButtonCaps, &outputValueCaps}; break;
    case HidP_Feature:
      t = {&featureReport, &featureData, &featureDataCount, &featureButtonCaps, &featureValueCaps};
      break;
  }
  t.report->assign(preparsedData->ReportByteLength(type), 0);
  t.buttonCaps->clear();
  t.valueCaps->clear();
  for (const auto& f : preparsedData->fields) {
    if (f.type != type) continue;
    if (f.IsButton()) AddButtonCaps(f, *t.buttonCaps);
    else AddValueCaps(f, *t.valueCaps);
  }
  t.data->clear();
  for (const auto& c : *t.buttonCaps) {
    HidDataItem item;
    item.isButtonData = 1;
    item.usagePage = c.UsagePage;
    item.reportId = c.ReportID;
    item.usageMin = c.IsRange ? c.Range.UsageMin : c.NotRange.Usage;
    item.usageMax = c.IsRange ? c.Range.UsageMax : c.NotRange.Usage;
    // Sized for the whole page, not for this item's own range, because GetUsages returns all
    // buttons down on the page and UnpackReport picks out this item's afterwards.
    item.maxUsageLength = MaxUsageListLength(type, c.UsagePage, preparsedData);
    item.usages.assign(item.maxUsageLength, 0);
    t.data->push_back(std::move(item));
  }
  for (const auto& c : *t.valueCaps) {
    const USAGE first = c.IsRange ? c.Range.UsageMin : c.NotRange.Usage;
    const USAGE last = c.IsRange ? c.Range.UsageMax : c.NotRange.Usage;
    // The counter is wider than a usage on purpose: a 16-bit one would wrap at a last usage of
    // 0xFFFF and never end the loop. A range 0x30 to 0x32 becomes three items.
    for (std::uint32_t u = first; u <= last; ++u) {
      HidDataItem item;
      item.usagePage = c.UsagePage;
      item.usage = static_cast<std::uint16_t>(u);
      item.reportId = c.ReportID;
      t.data->push_back(std::move(item));
    }
  }
  *t.dataCount = static_cast<std::uint32_t>(t.data->size());
}

int HidChannel::ReadCaps() {
  std::shared_ptr<hid::CHidHandle> h;
  {
    std::lock_guard<std::mutex> lock(m_ioMutex);
    // Takes a reference under the lock and works on that, so the handle cannot vanish while the
    // tables are built.
    h = handle;
  }
  if (!h || !h->Info().collection) return 0;
  const hid::HidInterfaceInfo& info = h->Info();
  // This shared pointer keeps the collection alive behind the raw preparsedData pointer that the
  // tables and callers use, so the two are set and cleared together.
  m_preparsedOwner = info.collection;
  preparsedData = m_preparsedOwner.get();
  attributes = HIDD_ATTRIBUTES{};
  attributes.VendorID = info.vendorId;
  attributes.ProductID = info.productId;
  attributes.VersionNumber = info.versionNumber;
  BuildTables(HidP_Input);
  BuildTables(HidP_Output);
  BuildTables(HidP_Feature);
  caps = HIDP_CAPS{};
  caps.UsagePage = preparsedData->usagePage;
  caps.Usage = preparsedData->usage;
  caps.InputReportByteLength = preparsedData->inputReportByteLength;
  caps.OutputReportByteLength = preparsedData->outputReportByteLength;
  caps.FeatureReportByteLength = preparsedData->featureReportByteLength;
  caps.NumberLinkCollectionNodes = 1;
  caps.NumberInputButtonCaps = static_cast<std::uint16_t>(inputButtonCaps.size());
  caps.NumberInputValueCaps = static_cast<std::uint16_t>(inputValueCaps.size());
  caps.NumberOutputButtonCaps = static_cast<std::uint16_t>(outputButtonCaps.size());
  caps.NumberOutputValueCaps = static_cast<std::uint16_t>(outputValueCaps.size());
  caps.NumberFeatureButtonCaps = static_cast<std::uint16_t>(featureButtonCaps.size());
  caps.NumberFeatureValueCaps = static_cast<std::uint16_t>(featureValueCaps.size());
  // Both numbers come from the path text, so an absent part reads as 0, whereas the handle's own
  // info uses -1 for an unknown interface.
  interfaceNumber = PathNumber(devicePath, L"&mi_");
  collectionNumber = PathNumber(devicePath, L"&col");
  return 1;
}

// ReleaseHandle calls this with m_ioMutex held, so it must not take that lock itself. Pointers
// into the tables or preparsedData are dead afterwards.
void HidChannel::FreeCaps() {
  for (auto* v : {&inputReport, &outputReport, &featureReport}) v->clear();
  for (auto* v : {&inputData, &outputData, &featureData}) v->clear();
  for (auto* v : {&inputButtonCaps, &outputButtonCaps, &featureButtonCaps}) v->clear();
  for (auto* v : {&inputValueCaps, &outputValueCaps, &featureValueCaps}) v->clear();
  inputDataCount = outputDataCount = featureDataCount = 0;
  caps = HIDP_CAPS{};
  preparsedData = nullptr;
  m_preparsedOwner.reset();
}

void HidChannel::ReleaseHandle() {
  std::unique_lock<std::mutex> lock(m_ioMutex);
  if (handle && m_activeIo > 0) {
    // Cancel makes blocked reads and writes return; without it a read with an infinite timeout
    // would keep the wait below from ending.
    handle->Cancel();
    // Waiting gives up the mutex, which EndIo needs to count down. The tables are freed only once
    // no call is in progress.
    m_ioDone.wait(lock, [this] { return m_activeIo == 0; });
  }
  FreeCaps();
  // Drops the channel's own reference only. A copy obtained from CurrentHandle keeps the open, and
  // its share record, in force until it is let go.
  handle.reset();
}

// The path and modes stay stored, so Reopen can open the same interface again.
void HidChannel::CloseChannel() { ReleaseHandle(); }

bool HidChannel::IsOpen() const {
  std::lock_guard<std::mutex> lock(m_ioMutex);
  return handle != nullptr;
}

// Counts the call in and hands out a reference under one lock, so ReleaseHandle either sees the
// call or has already cleared the handle. A non-null result must be followed by EndIo with the
// same counter, or ReleaseHandle waits forever; after null, EndIo must not be called.
std::shared_ptr<hid::CHidHandle> HidChannel::BeginIo(std::atomic<std::uint32_t>& pending) {
  std::lock_guard<std::mutex> lock(m_ioMutex);
  if (!handle) return nullptr;
  ++m_activeIo;
  ++pending;
  return handle;
}

void HidChannel::EndIo(std::atomic<std::uint32_t>& pending) {
  std::lock_guard<std::mutex> lock(m_ioMutex);
  --m_activeIo;
  --pending;
  // The counts change under the mutex, so a thread about to wait in ReleaseHandle cannot miss this
  // notice.
  m_ioDone.notify_all();
}

std::shared_ptr<hid::CHidHandle> HidChannel::CurrentHandle() const {
  std::lock_guard<std::mutex> lock(m_ioMutex);
  return handle;
}

BOOL HidChannel::ReadReport(void* buffer, DWORD count, DWORD* bytesRead, DWORD timeoutMs) {
  // Folds timeout, cancel, unplug and failure into FALSE; callers that must tell them apart use
  // ReadInputReport.
  return ReadInputReport(buffer, count, bytesRead, timeoutMs) == hid::kHidIoOk ? TRUE : FALSE;
}

int HidChannel::ReadInputReport(void* buffer, DWORD count, DWORD* bytesRead, DWORD timeoutMs) {
  if (bytesRead != nullptr) *bytesRead = 0;
  if (buffer == nullptr) return hid::kHidIoFailed;
  auto h = BeginIo(readPending);
  if (!h) return hid::kHidIoFailed;
  std::size_t got = 0;
  // Runs without m_ioMutex, so a write can go on beside a waiting read and ReleaseHandle can get
  // in to cancel it.
  const int r = h->ReadInput(static_cast<std::uint8_t*>(buffer), count, &got, timeoutMs);
  EndIo(readPending);
  if (r == hid::kHidIoOk && bytesRead != nullptr) *bytesRead = static_cast<DWORD>(got);
  return r;
}

BOOL HidChannel::WriteReport(const void* buffer, DWORD count, DWORD* bytesWritten, DWORD timeoutMs) {
  // Zeroed before the first return, so a failed call leaves a count of 0 instead of an old one.
  if (bytesWritten != nullptr) *bytesWritten = 0;
  if (buffer == nullptr) return FALSE;
  auto h = BeginIo(writePending);
  if (!h) return FALSE;
  std::size_t written = 0;
  const int r = h->WriteOutput(static_cast<const std::uint8_t*>(buffer), count, &written, timeoutMs);
  EndIo(writePending);
  if (r != hid::kHidIoOk) return FALSE;
  if (bytesWritten != nullptr) *bytesWritten = static_cast<DWORD>(written);
  return TRUE;
}

// Updates the items whose report id matches byte 0 and leaves the others with their earlier
// values, so one table can gather the state of several reports. isDataSet is only ever set here; a
// caller that wants to know what this report brought has to clear it beforehand.
bool HidChannel::UnpackReport(const std::uint8_t* report, std::uint16_t reportLength, HIDP_REPORT_TYPE reportType,
                              HidDataItem* data, std::uint32_t itemCount, PHIDP_PREPARSED_DATA preparsed) {
  if (report == nullptr || reportLength == 0 || preparsed == nullptr || (data == nullptr && itemCount != 0)) {
    return false;
  }
  const std::uint8_t id = report[0];
  for (std::uint32_t i = 0; i < itemCount; ++i) {
    HidDataItem& item = data[i];
    if (item.reportId != id) continue;
    if (item.isButtonData) {
      std::vector<std::uint16_t> found(item.maxUsageLength, 0);
      std::uint32_t length = item.maxUsageLength;
      item.status = GetUsages(reportType, item.usagePage, found.data(), &length, preparsed, report, reportLength);
      std::size_t kept = 0;
      for (std::uint32_t k = 0; k < length; ++k) {
        // Keeps the buttons in this item's range. If 0x04 and 0xE1 are down on one page, an item
        // for 0xE0 to 0xE7 keeps only 0xE1.
        if (found[k] >= item.usageMin && found[k] <= item.usageMax && kept < item.usages.size()) {
          item.usages[kept++] = found[k];
        }
      }
      // The 0 ends the list and hides usages left from an earlier report; a completely full list
      // has no end mark.
      if (kept < item.usages.size()) item.usages[kept] = 0;
    } else {
      const HidReportField* field = nullptr;
      item.status =
          GetUsageValue(reportType, item.usagePage, item.usage, &item.value, preparsed, report, reportLength, &field);
      // A missing value field stops the decoding, though items before this one have already been
      // updated.
      if (item.status != HIDP_STATUS_SUCCESS) return false;
      // A scaling error does not stop the loop: the raw value stands, scaledValue keeps its old
      // content, and status is the only sign, so it must be checked along with isDataSet.
      item.status = ScaleValue(*field, item.value, &item.scaledValue);
    }
    item.isDataSet = 1;
  }
  return true;
}
