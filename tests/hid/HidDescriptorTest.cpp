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
  EXPECT_EQ(c.inputReportIds, std::vector<std::uint8_t>({1, 4}));
  EXPECT_EQ(c.outputReportIds, std::vector<std::uint8_t>({4, 0xFF}));
  EXPECT_EQ(c.outputReportByteLength, 64);
}

TEST(HidDescriptor, MalformedDescriptorsAreRefused) {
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

}  // namespace
