// Our parser of HID report descriptors: splits a USB interface's descriptor into its top-level
// collections, with each collection's usage, report ids, report lengths and data fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hid/HidTypes.h"

namespace hid {

class CHidDescriptor {
 public:
  // Parses the whole descriptor. False for a malformed one (a truncated item, an unbalanced
  // collection, a report over the HID limit); the collections found are then left empty.
  bool Parse(const std::uint8_t* data, std::size_t size);
  bool Parse(const std::vector<std::uint8_t>& bytes) { return Parse(bytes.data(), bytes.size()); }

  const std::vector<HIDP_PREPARSED_DATA>& Collections() const { return m_collections; }

 private:
  std::vector<HIDP_PREPARSED_DATA> m_collections;
};

}  // namespace hid
