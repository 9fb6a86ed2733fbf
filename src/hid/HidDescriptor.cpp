/*
 * Turns the bytes of a HID report descriptor into one record per top-level collection. Run cuts
 * the bytes into items; global and local items only gather state, and a main item then uses that
 * state to open or close a collection or, through AddFields, to lay out a field. Bit positions run
 * on per report type and id over the whole descriptor, so items must be handled strictly in order.
 * Finish works out ids and lengths after the last item, and Parse publishes the collections only
 * if every step succeeded.
 */
#include "hid/HidDescriptor.h"

#include <algorithm>
#include <map>

namespace {

// Holds from one main item to the next until an item changes it; push and pop save and restore it
// as a whole.
struct GlobalState {
  std::uint16_t usagePage = 0;
  std::int32_t logicalMin = 0;
  std::int32_t logicalMax = 0;
  // The maximum before sign extension and its size in bytes, kept so that AddFields can still read
  // it as unsigned.
  std::uint32_t logicalMaxRaw = 0;
  int logicalMaxSize = 0;
  std::int32_t physicalMin = 0;
  std::int32_t physicalMax = 0;
  std::uint32_t unitExponent = 0;
  std::uint32_t unit = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint8_t reportId = 0;
};

// Describes the next main item only. hasMin tells a declared minimum of 0 from none at all, which
// the padding test in AddFields relies on.
struct LocalState {
  std::vector<std::uint32_t> usages;  // extended usages: page << 16 | usage (page 0: the global page)
  std::uint32_t usageMin = 0;
  std::uint32_t usageMax = 0;
  bool hasMin = false;
  bool hasMax = false;
};

// The limits the Linux HID core applies: a report of at most 16 KiB including its id byte, a
// field of at most 256 bits (pens report a 64-bit serial number) and at most 12288 slots.
constexpr std::uint32_t kMaxReportBits = 8 * (16384 - 1);
constexpr std::uint32_t kMaxFieldBits = 256;
constexpr std::uint32_t kMaxReportCount = 12288;

// The item's size decides the sign: 0xFF is -1 as one byte but 255 as two. An item without data
// counts as 0.
std::int32_t SignExtend(std::uint32_t value, int size) {
  switch (size) {
    case 1: return static_cast<std::int8_t>(value);
    case 2: return static_cast<std::int16_t>(value);
    case 4: return static_cast<std::int32_t>(value);
    default: return 0;
  }
}

// 0x00090001 names page 9 itself; 0x00000030 falls back on the global page.
std::uint16_t UsagePageOf(std::uint32_t extended, std::uint16_t globalPage) {
  const std::uint16_t page = static_cast<std::uint16_t>(extended >> 16);
  return page != 0 ? page : globalPage;
}

// Good for one run: nothing resets its state and Finish moves the collections out, so Parse makes
// a new parser each time.
class CParser {
 public:
  bool Run(const std::uint8_t* data, std::size_t size, std::vector<HIDP_PREPARSED_DATA>& out);

 private:
  bool MainItem(std::uint8_t tag, std::uint32_t value);
  bool GlobalItem(std::uint8_t tag, std::uint32_t value, int size);
  void LocalItem(std::uint8_t tag, std::uint32_t value, int size);
  bool AddFields(HIDP_REPORT_TYPE type, std::uint32_t flags);
  void Finish(std::vector<HIDP_PREPARSED_DATA>& out);

  GlobalState m_global;
  std::vector<GlobalState> m_stack;
  LocalState m_local;
  // Collections open at this point. Only the step from 0 to 1 adds to m_collections; nested
  // collections put their fields into that same entry.
  int m_depth = 0;
  bool m_usesIds = false;
  std::vector<HIDP_PREPARSED_DATA> m_collections;
  // Bits used so far per report type and id.
  std::map<std::pair<int, std::uint8_t>, std::uint32_t> m_bits;
  // Owner collection of each report type and id.
  std::map<std::pair<int, std::uint8_t>, std::size_t> m_owner;
};

bool CParser::Run(const std::uint8_t* data, std::size_t size, std::vector<HIDP_PREPARSED_DATA>& out) {
  std::size_t pos = 0;
  while (pos < size) {
    const std::uint8_t prefix = data[pos++];
    if (prefix == 0xFE) {  // long item: size byte, tag byte, data
      // Both header bytes must be present before the size is read. Long items are then skipped
      // whole.
      if (pos + 2 > size) return false;
      const std::size_t longSize = data[pos];
      pos += 2 + longSize;
      if (pos > size) return false;
      continue;
    }
    // Size code 3 means four bytes. Prefix 0x75, for instance, splits into size 1, type 1 (global)
    // and tag 7, a report size.
    int itemSize = prefix & 0x03;
    if (itemSize == 3) itemSize = 4;
    if (pos + static_cast<std::size_t>(itemSize) > size) return false;
    std::uint32_t value = 0;
    // Data is little-endian: the bytes FF 03 give 0x03FF.
    for (int i = 0; i < itemSize; ++i) value |= static_cast<std::uint32_t>(data[pos + i]) << (8 * i);
    pos += static_cast<std::size_t>(itemSize);
    const std::uint8_t type = (prefix >> 2) & 0x03;
    const std::uint8_t tag = prefix >> 4;
    if (type == 0) {
      if (!MainItem(tag, value)) return false;
    } else if (type == 1) {
      if (!GlobalItem(tag, value, itemSize)) return false;
    } else if (type == 2) {
      LocalItem(tag, value, itemSize);
    }
  }
  // A collection is still open, so the descriptor ended too early.
  if (m_depth != 0) return false;
  Finish(out);
  return true;
}

bool CParser::MainItem(std::uint8_t tag, std::uint32_t value) {
  bool ok = true;
  switch (tag) {
    case 0x8: ok = AddFields(HidP_Input, value); break;
    case 0x9: ok = AddFields(HidP_Output, value); break;
    case 0xB: ok = AddFields(HidP_Feature, value); break;
    case 0xA:
      if (m_depth == 0) {
        HIDP_PREPARSED_DATA collection;
        // The first listed usage names the collection; without one the usage minimum does, which
        // is 0 if none was given.
        const std::uint32_t usage = m_local.usages.empty() ? m_local.usageMin : m_local.usages.front();
        collection.usagePage = UsagePageOf(usage, m_global.usagePage);
        collection.usage = static_cast<USAGE>(usage & 0xFFFF);
        m_collections.push_back(std::move(collection));
      }
      ++m_depth;
      break;
    case 0xC:
      if (m_depth == 0) return false;
      --m_depth;
      break;
    default: break;
  }
  // Local state ends with each main item, collections included; otherwise their usages would leak
  // into the next field.
  m_local = LocalState{};
  return ok;
}

// False for a size or count past what the HID core takes, which refuses the whole descriptor.
bool CParser::GlobalItem(std::uint8_t tag, std::uint32_t value, int size) {
  switch (tag) {
    case 0x0: m_global.usagePage = static_cast<std::uint16_t>(value); break;
    case 0x1: m_global.logicalMin = SignExtend(value, size); break;
    case 0x2:
      // Both readings are kept because the minimum may still change before the main item, so the
      // sign can't be settled here.
      m_global.logicalMax = SignExtend(value, size);
      m_global.logicalMaxRaw = value;
      m_global.logicalMaxSize = size;
      break;
    case 0x3: m_global.physicalMin = SignExtend(value, size); break;
    case 0x4: m_global.physicalMax = SignExtend(value, size); break;
    case 0x5: m_global.unitExponent = value; break;
    case 0x6: m_global.unit = value; break;
    case 0x7:
      if (value > kMaxFieldBits) return false;
      m_global.reportSize = value;
      break;
    case 0x8:
      m_global.reportId = static_cast<std::uint8_t>(value);
      // One report id item anywhere marks every collection as using ids, see Finish.
      m_usesIds = true;
      break;
    case 0x9:
      if (value > kMaxReportCount) return false;
      m_global.reportCount = value;
      break;
    case 0xA: m_stack.push_back(m_global); break;
    case 0xB:
      // A pop with nothing pushed leaves the state unchanged and does not refuse the descriptor.
      if (!m_stack.empty()) {
        m_global = m_stack.back();
        m_stack.pop_back();
      }
      break;
    default: break;
  }
  return true;
}

void CParser::LocalItem(std::uint8_t tag, std::uint32_t value, int size) {
  // Only a four-byte usage carries its own page. Shorter ones keep page 0, which is resolved at
  // the main item, so a usage page set after the usage still applies to it.
  const std::uint32_t extended = size == 4 ? value : (value & 0xFFFF);
  switch (tag) {
    case 0x0: m_local.usages.push_back(extended); break;
    case 0x1: m_local.usageMin = extended; m_local.hasMin = true; break;
    case 0x2: m_local.usageMax = extended; m_local.hasMax = true; break;
    default: break;
  }
}

// Counts the bits before deciding whether to record a field, because padding also shifts what
// follows. Three 1-bit fields, 5 bits of padding and a byte get offsets 0, 3 and 8, and the
// padding leaves no field.
bool CParser::AddFields(HIDP_REPORT_TYPE type, std::uint32_t flags) {
  const auto key = std::make_pair(static_cast<int>(type), m_global.reportId);
  std::uint32_t& bits = m_bits[key];
  // In 64 bits: size and count come from the device, and their product must not wrap round.
  const std::uint64_t wide = std::uint64_t{m_global.reportSize} * m_global.reportCount;
  if (wide > kMaxReportBits || bits + wide > kMaxReportBits) return false;
  const auto total = static_cast<std::uint32_t>(wide);
  const std::uint32_t offset = bits;
  bits += total;
  if (m_collections.empty() || m_depth == 0) return true;
  // emplace keeps the first owner of a type and id, and Finish credits the length to that
  // collection. This comes before the padding test so that a report made only of padding still
  // gets its id and length.
  m_owner.emplace(key, m_collections.size() - 1);
  if ((flags & 0x01) != 0 && m_local.usages.empty() && !m_local.hasMin) return true;  // padding
  if (total == 0) return true;

  HidReportField field;
  field.type = type;
  field.reportId = m_global.reportId;
  field.bitOffset = offset;
  field.bitSize = static_cast<std::uint16_t>(m_global.reportSize);
  field.reportCount = static_cast<std::uint16_t>(m_global.reportCount);
  field.flags = flags;
  field.logicalMin = m_global.logicalMin;
  field.logicalMax = m_global.logicalMax;
  // A positive minimum with a maximum that only looks negative is an unsigned maximum.
  if (field.logicalMin >= 0 && field.logicalMax < field.logicalMin && m_global.logicalMaxSize < 4) {
    field.logicalMax = static_cast<std::int32_t>(m_global.logicalMaxRaw);
  }
  field.physicalMin = m_global.physicalMin;
  field.physicalMax = m_global.physicalMax;
  field.unitExponent = m_global.unitExponent;
  field.unit = m_global.unit;
  // Listed usages win over a range if both were given. A minimum without a maximum makes a range
  // of one usage.
  if (!m_local.usages.empty()) {
    field.usagePage = UsagePageOf(m_local.usages.front(), m_global.usagePage);
    for (std::uint32_t u : m_local.usages) field.usages.push_back(static_cast<USAGE>(u & 0xFFFF));
  } else {
    field.isRange = true;
    field.usagePage = UsagePageOf(m_local.usageMin, m_global.usagePage);
    field.usageMin = static_cast<USAGE>(m_local.usageMin & 0xFFFF);
    field.usageMax = static_cast<USAGE>((m_local.hasMax ? m_local.usageMax : m_local.usageMin) & 0xFFFF);
  }
  m_collections.back().fields.push_back(std::move(field));
  return true;
}

void AddId(std::vector<std::uint8_t>& ids, std::uint8_t id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

void CParser::Finish(std::vector<HIDP_PREPARSED_DATA>& out) {
  for (const auto& [key, index] : m_owner) {
    HIDP_PREPARSED_DATA& c = m_collections[index];
    const auto type = static_cast<HIDP_REPORT_TYPE>(key.first);
    const std::uint8_t id = key.second;
    // Rounded up to whole bytes, plus the id byte, which is counted even when no ids are used: 20
    // bits give 27 / 8 + 1 = 4. The limit in AddFields keeps this at 16384 or less, so it fits 16
    // bits.
    const auto length = static_cast<std::uint16_t>((m_bits[key] + 7) / 8 + 1);
    switch (type) {
      case HidP_Input:
        AddId(c.inputReportIds, id);
        // Reports of one type may differ in length; the collection keeps the longest.
        c.inputReportByteLength = std::max(c.inputReportByteLength, length);
        break;
      case HidP_Output:
        AddId(c.outputReportIds, id);
        c.outputReportByteLength = std::max(c.outputReportByteLength, length);
        break;
      case HidP_Feature:
        AddId(c.featureReportIds, id);
        c.featureReportByteLength = std::max(c.featureReportByteLength, length);
        break;
    }
  }
  for (auto& c : m_collections) c.usesReportIds = m_usesIds;
  out = std::move(m_collections);
}

}  // namespace

const std::vector<std::uint8_t>& HIDP_PREPARSED_DATA::ReportIds(HIDP_REPORT_TYPE type) const {
  switch (type) {
    case HidP_Output: return outputReportIds;
    case HidP_Feature: return featureReportIds;
    default: return inputReportIds;
  }
}

std::uint16_t HIDP_PREPARSED_DATA::ReportByteLength(HIDP_REPORT_TYPE type) const {
  switch (type) {
    case HidP_Output: return outputReportByteLength;
    case HidP_Feature: return featureReportByteLength;
    default: return inputReportByteLength;
  }
}

// Without report ids, input fields are filed under id 0, so 0 is then the id found here.
bool HIDP_PREPARSED_DATA::HasInputReport(std::uint8_t id) const {
  return std::find(inputReportIds.begin(), inputReportIds.end(), id) != inputReportIds.end();
}

namespace hid {

// Earlier results are dropped first, so a failure leaves the list empty. Size 0 succeeds with no
// collections, even with a null pointer.
bool CHidDescriptor::Parse(const std::uint8_t* data, std::size_t size) {
  m_collections.clear();
  if (data == nullptr && size != 0) return false;
  CParser parser;
  std::vector<HIDP_PREPARSED_DATA> collections;
  if (!parser.Run(data, size, collections)) return false;
  m_collections = std::move(collections);
  return true;
}

}  // namespace hid
