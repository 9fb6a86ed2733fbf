/*
 * Checks how raw HID report descriptors are turned into top-level collections, using the simulated
 * devices' descriptors and ones put together by hand. Each case parses into a fresh CHidDescriptor
 * and then reads Collections(), which must be empty after a refusal. The helpers Collection,
 * SizeCount and Join build a descriptor from item bytes, so that the limit tests can set one size
 * or count exactly. Report lengths are in bytes and count one byte for the report id, even where
 * the device uses none.
 */
#include <gtest/gtest.h>

#include "hid/HidDescriptor.h"
#include "sim/SimDescriptors.h"

namespace {

struct CollectionCase {
  std::uint16_t page, usage;
  std::vector<std::uint8_t> inputIds;
  std::uint16_t inputLength, outputLength;
};

TEST(HidDescriptor, VendorInterfaceHasFourCollectionsInOrder) {
  hid::CHidDescriptor d;
  ASSERT_TRUE(d.Parse(sim::VendorInterfaceDescriptor()));
  // The loop compares by index, so the collections must come in descriptor order. The lengths
  // include the id byte: 17 is one id byte and 16 of data.
  const std::vector<CollectionCase> expected = {
      {0x01, 0x06, {1}, 17, 0},
      {0x01, 0x80, {2}, 2, 0},
      {0x0C, 0x01, {3}, 3, 0},
      {0xFF1C, 0x92, {4}, 64, 64},
  };
  const auto& c = d.Collections();
  ASSERT_EQ(c.size(), expected.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[i].usagePage, expected[i].page);
    EXPECT_EQ(c[i].usage, expected[i].usage);
    EXPECT_EQ(c[i].inputReportIds, expected[i].inputIds);
    EXPECT_EQ(c[i].inputReportByteLength, expected[i].inputLength);
    EXPECT_EQ(c[i].outputReportByteLength, expected[i].outputLength);
    EXPECT_TRUE(c[i].usesReportIds);
  }
}

TEST(HidDescriptor, BootKeyboardWithoutReportIds) {
  hid::CHidDescriptor d;
  ASSERT_TRUE(d.Parse(sim::BootKeyboardDescriptor()));
  ASSERT_EQ(d.Collections().size(), 1u);
  const auto& c = d.Collections()[0];
  EXPECT_FALSE(c.usesReportIds);
  // Eight data bytes, and the id byte that is counted though the device sends none; the id list
  // holds a single 0 in its place.
  EXPECT_EQ(c.inputReportByteLength, 9);
  EXPECT_EQ(c.outputReportByteLength, 2);
  EXPECT_EQ(c.inputReportIds, std::vector<std::uint8_t>({0}));
}

TEST(HidDescriptor, HeadsetCollectionHoldsThreeReportIds) {
  hid::CHidDescriptor d;
  ASSERT_TRUE(d.Parse(sim::HeadsetDescriptor()));
  ASSERT_EQ(d.Collections().size(), 1u);
  const auto& c = d.Collections()[0];
  EXPECT_EQ(c.usagePage, 0x0C);
  // Id 4 serves both directions, so the four entries of the two lists are three different ids.
  EXPECT_EQ(c.inputReportIds, std::vector<std::uint8_t>({1, 4}));
  EXPECT_EQ(c.outputReportIds, std::vector<std::uint8_t>({4, 0xFF}));
  EXPECT_EQ(c.outputReportByteLength, 64);
}

TEST(HidDescriptor, MalformedDescriptorsAreRefused) {
  // In the last two, 3 x 0x55555556 is 0x100000002 and 32 x 0x08000001 is 0x100000020. Cut to 32
  // bits they would shrink to reports of 2 and 32 bits, well within the limits.
  const std::vector<std::vector<std::uint8_t>> bad = {
      {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01},              // collection never closed
      {0x05, 0x01, 0xC0},                                // end without a collection
      {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x26, 0xFF},  // item cut off
      {0xA1, 0x01, 0x75, 0x08, 0x97, 0xFF, 0xFF, 0x00, 0x00, 0x81, 0x02, 0xC0},  // absurd report
      // size x count past 32 bits, which must not wrap round to a small report
      {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x09, 0x30, 0x75, 0x03, 0x97, 0x56, 0x55, 0x55, 0x55, 0x81, 0x02, 0xC0},
      {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x09, 0x30, 0x75, 0x20, 0x97, 0x01, 0x00, 0x00, 0x08, 0x81, 0x02, 0xC0},
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    hid::CHidDescriptor d;
    EXPECT_FALSE(d.Parse(bad[i])) << i;
    EXPECT_TRUE(d.Collections().empty()) << i;
  }
}

// A descriptor of one top-level application collection holding the given main-item body.
std::vector<std::uint8_t> Collection(std::uint8_t page, std::uint8_t usage, std::vector<std::uint8_t> body) {
  // Page and usage are written as one-byte items. A body that needs a larger page sets it itself,
  // which leaves the page of the collection already opened as it was.
  std::vector<std::uint8_t> d = {0x05, page, 0x09, usage, 0xA1, 0x01};
  d.insert(d.end(), body.begin(), body.end());
  d.push_back(0xC0);
  return d;
}

// Report Size and Report Count items in their two-byte forms.
std::vector<std::uint8_t> SizeCount(std::uint16_t size, std::uint16_t count) {
  // Both values go low byte first: SizeCount(8, 4093) gives 76 08 00 96 FD 0F.
  return {0x76, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8), 0x96,
          static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
}

// The order of the parts counts, because size, count and report id apply to the main items that
// follow them.
std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct KernelCase {
  const char* what;
  std::vector<std::uint8_t> descriptor;
  bool accepted;
  // The one collection's usage and its report lengths (with the id byte), as the HID core gives them.
  std::uint16_t page, usage, inputLength, featureLength;
};

// Field sizes and report lengths at and past the HID core's limits.
TEST(HidDescriptor, SizesAreTakenUpToTheKernelLimits) {
  const std::vector<std::uint8_t> input = {0x09, 0x5B, 0x81, 0x02};    // Transducer Serial Number, Input
  const std::vector<std::uint8_t> feature = {0x09, 0x01, 0xB1, 0x02};  // vendor usage, Feature
  // A 64-bit field is 8 bytes, 9 with the id byte. 8191 + 8192 + 1 is 16384, the longest report
  // taken, and 8192 + 8192 + 1 is one too many; both are split over two fields so that each stays
  // under 12288 slots and the length alone decides. 12288 one-bit slots are 1536 bytes, 1537 with
  // the id byte.
  const std::vector<KernelCase> cases = {
      {"pen with a 64-bit serial number", Collection(0x0D, 0x02, Join({{0x85, 0x02}, SizeCount(64, 1), input})),
       true, 0x0D, 0x02, 9, 0},
      {"256-bit field", Collection(0x0D, 0x02, Join({{0x85, 0x02}, SizeCount(256, 1), input})), true, 0x0D, 0x02,
       33, 0},
      {"257-bit field", Collection(0x0D, 0x02, Join({{0x85, 0x02}, SizeCount(257, 1), input})), false, 0, 0, 0, 0},
      {"tablet's 4094-byte feature report",
       Collection(0x0D, 0x02, Join({{0x06, 0x00, 0xFF, 0x85, 0x03}, SizeCount(8, 4093), feature})), true, 0x0D,
       0x02, 0, 4094},
      {"16 KiB report", Collection(0x01, 0x00, Join({SizeCount(8, 8191), feature, SizeCount(8, 8192), feature})),
       true, 0x01, 0x00, 0, 16384},
      {"one byte past 16 KiB",
       Collection(0x01, 0x00, Join({SizeCount(8, 8192), feature, SizeCount(8, 8192), feature})), false, 0, 0, 0, 0},
      {"12288 slots", Collection(0x01, 0x00, Join({SizeCount(1, 12288), feature})), true, 0x01, 0x00, 0, 1537},
      {"12289 slots", Collection(0x01, 0x00, Join({SizeCount(1, 12289), feature})), false, 0, 0, 0, 0},
  };
  for (const KernelCase& k : cases) {
    SCOPED_TRACE(k.what);
    hid::CHidDescriptor d;
    ASSERT_EQ(d.Parse(k.descriptor), k.accepted);
    if (!k.accepted) {
      // The other columns of a refused case are only zeros and are not compared.
      EXPECT_TRUE(d.Collections().empty());
      continue;
    }
    ASSERT_EQ(d.Collections().size(), 1u);
    const auto& c = d.Collections()[0];
    EXPECT_EQ(c.usagePage, k.page);
    EXPECT_EQ(c.usage, k.usage);
    EXPECT_EQ(c.inputReportByteLength, k.inputLength);
    EXPECT_EQ(c.featureReportByteLength, k.featureLength);
  }
}

// The serial number's field keeps its width, so that its bytes can be found in the report.
TEST(HidDescriptor, WideFieldIsCarriedWithItsWidth) {
  hid::CHidDescriptor d;
  ASSERT_TRUE(d.Parse(Collection(0x0D, 0x02, Join({{0x85, 0x02, 0x75, 0x08, 0x95, 0x01, 0x09, 0x42, 0x81, 0x02},
                                                    SizeCount(64, 1), {0x09, 0x5B, 0x81, 0x02}}))));
  ASSERT_EQ(d.Collections().size(), 1u);
  const auto& fields = d.Collections()[0].fields;
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[1].bitSize, 64);
  // Offsets start after the id byte. The one-byte field before takes bits 0 to 7, so the serial
  // number begins at bit 8, which is byte 2 of a report whose byte 0 is the id.
  EXPECT_EQ(fields[1].bitOffset, 8u);
  EXPECT_EQ(fields[1].usages, std::vector<USAGE>({0x5B}));
}

}  // namespace
