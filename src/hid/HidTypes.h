// The HID capability records the channel keeps for an open interface. They carry the field
// names of the HID class services the program was first written against, filled here from our
// own report-descriptor parser (HidDescriptor.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

using NTSTATUS = std::uint32_t;
using USAGE = std::uint16_t;

enum HIDP_REPORT_TYPE { HidP_Input = 0, HidP_Output = 1, HidP_Feature = 2 };

inline constexpr NTSTATUS HIDP_STATUS_SUCCESS = 0x00110000;
inline constexpr NTSTATUS HIDP_STATUS_INVALID_REPORT_LENGTH = 0xC0110003;
inline constexpr NTSTATUS HIDP_STATUS_INVALID_REPORT_TYPE = 0xC0110002;
inline constexpr NTSTATUS HIDP_STATUS_USAGE_NOT_FOUND = 0xC0110004;
inline constexpr NTSTATUS HIDP_STATUS_VALUE_OUT_OF_RANGE = 0xC0110005;
inline constexpr NTSTATUS HIDP_STATUS_BAD_LOG_PHY_VALUES = 0xC0110006;
inline constexpr NTSTATUS HIDP_STATUS_BUFFER_TOO_SMALL = 0xC0110007;
inline constexpr NTSTATUS HIDP_STATUS_INCOMPATIBLE_REPORT_ID = 0xC0110010;
inline constexpr NTSTATUS HIDP_STATUS_INVALID_PREPARSED_DATA = 0xC0110001;

struct HIDD_ATTRIBUTES {
  std::uint32_t Size = sizeof(HIDD_ATTRIBUTES);
  std::uint16_t VendorID = 0;
  std::uint16_t ProductID = 0;
  std::uint16_t VersionNumber = 0;
};

// The capabilities of one top-level collection. Report byte lengths include the report id byte.
struct HIDP_CAPS {
  USAGE Usage = 0;
  USAGE UsagePage = 0;
  std::uint16_t InputReportByteLength = 0;
  std::uint16_t OutputReportByteLength = 0;
  std::uint16_t FeatureReportByteLength = 0;
  std::uint16_t NumberLinkCollectionNodes = 0;
  std::uint16_t NumberInputButtonCaps = 0;
  std::uint16_t NumberInputValueCaps = 0;
  std::uint16_t NumberInputDataIndices = 0;
  std::uint16_t NumberOutputButtonCaps = 0;
  std::uint16_t NumberOutputValueCaps = 0;
  std::uint16_t NumberOutputDataIndices = 0;
  std::uint16_t NumberFeatureButtonCaps = 0;
  std::uint16_t NumberFeatureValueCaps = 0;
  std::uint16_t NumberFeatureDataIndices = 0;
};

struct HidCapsRange {
  USAGE UsageMin = 0;
  USAGE UsageMax = 0;
  std::uint16_t DataIndexMin = 0;
  std::uint16_t DataIndexMax = 0;
};

struct HidCapsNotRange {
  USAGE Usage = 0;
  std::uint16_t DataIndex = 0;
};

struct HIDP_BUTTON_CAPS {
  USAGE UsagePage = 0;
  std::uint8_t ReportID = 0;
  std::uint16_t BitField = 0;
  std::uint16_t LinkCollection = 0;
  bool IsRange = false;
  bool IsAbsolute = true;
  HidCapsRange Range;
  HidCapsNotRange NotRange;
};

struct HIDP_VALUE_CAPS {
  USAGE UsagePage = 0;
  std::uint8_t ReportID = 0;
  std::uint16_t BitField = 0;
  std::uint16_t LinkCollection = 0;
  bool IsRange = false;
  bool IsAbsolute = true;
  bool HasNull = false;
  std::uint16_t BitSize = 0;
  std::uint16_t ReportCount = 0;
  std::uint32_t UnitsExp = 0;
  std::uint32_t Units = 0;
  std::int32_t LogicalMin = 0;
  std::int32_t LogicalMax = 0;
  std::int32_t PhysicalMin = 0;
  std::int32_t PhysicalMax = 0;
  HidCapsRange Range;
  HidCapsNotRange NotRange;
};

// One data field of a report as the descriptor declares it: a run of ReportCount fields of
// BitSize bits at BitOffset (counted from the first bit after the report id byte).
struct HidReportField {
  HIDP_REPORT_TYPE type = HidP_Input;
  std::uint8_t reportId = 0;
  std::uint32_t bitOffset = 0;
  std::uint16_t bitSize = 0;
  std::uint16_t reportCount = 0;
  std::uint32_t flags = 0;  // the main item's data bits: 1 constant, 2 variable, 4 relative, 0x40 null state
  USAGE usagePage = 0;
  bool isRange = false;
  USAGE usageMin = 0;
  USAGE usageMax = 0;
  std::vector<USAGE> usages;  // the usages listed one by one, when not a range
  std::int32_t logicalMin = 0;
  std::int32_t logicalMax = 0;
  std::int32_t physicalMin = 0;
  std::int32_t physicalMax = 0;
  std::uint32_t unitExponent = 0;
  std::uint32_t unit = 0;

  bool IsConstant() const { return (flags & 0x01) != 0; }
  bool IsVariable() const { return (flags & 0x02) != 0; }
  bool IsArray() const { return !IsVariable(); }
  // Arrays and one-bit variables are buttons; everything else is a value.
  bool IsButton() const { return IsArray() || bitSize == 1; }
};

// What the descriptor parser knows of one top-level collection: its usage, its report ids, its
// report lengths and its data fields. The channel keeps it as its "preparsed data".
struct HIDP_PREPARSED_DATA {
  USAGE usagePage = 0;
  USAGE usage = 0;
  bool usesReportIds = false;
  std::vector<std::uint8_t> inputReportIds;
  std::vector<std::uint8_t> outputReportIds;
  std::vector<std::uint8_t> featureReportIds;
  std::uint16_t inputReportByteLength = 0;
  std::uint16_t outputReportByteLength = 0;
  std::uint16_t featureReportByteLength = 0;
  std::vector<HidReportField> fields;

  const std::vector<std::uint8_t>& ReportIds(HIDP_REPORT_TYPE type) const;
  std::uint16_t ReportByteLength(HIDP_REPORT_TYPE type) const;
  bool HasInputReport(std::uint8_t id) const;
};

using PHIDP_PREPARSED_DATA = const HIDP_PREPARSED_DATA*;
