#include "app/DeviceTables.h"
#include "app/HidRowList.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

TEST(DeviceTablesTest, HidInterfaceRowsHoldTheirValues) {
  struct Case {
    int row;
    std::uint16_t vid, pid, mi, col, type, role, usagePage, usage, hasPartner, partner;
  };
  const Case cases[] = {
      {0, 0x320F, 0x5055, 1, 4, 1, 0, 0xFF1C, 0x92, 1, 2},
      {1, 0x320F, 0x5055, 1, 3, 1, 0xFF, 0x0C, 1, 1, 3},
      {3, 0x320F, 0x5088, 1, 3, 9, 0xFF, 0x0C, 1, 1, 1},
      {4, 0, 0, 1, 4, 2, 0, 0xFF1C, 0x92, 1, 6},
      {6, 0x320F, 0x221D, 1, 4, 6, 0, 0xFF1C, 0x92, 1, 4},
      {9, 0x320F, 0x1004, 1, 3, 3, 0xFF, 0x0C, 1, 0, 0},
      {10, 0x0C76, 0x1630, 3, 0, 7, 0, 0x0C, 1, 0, 0},
  };
  ASSERT_EQ(HidInterfaceTable.size(), 11u);
  for (const Case& c : cases) {
    const HidInterfaceRow& r = HidInterfaceTable[c.row];
    SCOPED_TRACE(c.row);
    EXPECT_EQ(r.vid, c.vid);
    EXPECT_EQ(r.pid, c.pid);
    EXPECT_EQ(r.mi, c.mi);
    EXPECT_EQ(r.col, c.col);
    EXPECT_EQ(r.deviceType, c.type);
    EXPECT_EQ(r.role, c.role);
    EXPECT_EQ(r.usagePage, c.usagePage);
    EXPECT_EQ(r.usage, c.usage);
    EXPECT_EQ(r.hasPartner, c.hasPartner);
    EXPECT_EQ(r.partnerRow, c.partner);
  }
}

TEST(DeviceTablesTest, EveryInterfaceRowStartsFree) {
  for (const HidInterfaceRow& r : HidInterfaceTable) {
    EXPECT_TRUE(r.IsFree());
  }
}

TEST(DeviceTablesTest, PartnerLinksAreSymmetricAndKeepTheRole) {
  for (int i = 0; i < kHidInterfaceTableCount; ++i) {
    const HidInterfaceRow& r = HidInterfaceTable[i];
    if (r.hasPartner == 0) {
      continue;
    }
    SCOPED_TRACE(i);
    ASSERT_LT(r.partnerRow, kHidInterfaceTableCount);
    const HidInterfaceRow& p = HidInterfaceTable[r.partnerRow];
    EXPECT_EQ(p.hasPartner, 1);
    EXPECT_EQ(p.partnerRow, i);
    EXPECT_EQ(p.role, r.role);
    EXPECT_EQ(p.mi, r.mi);
    EXPECT_EQ(p.col, r.col);
  }
}

TEST(DeviceTablesTest, EveryRowHasExactlyOneMainRowOfItsDevice) {
  for (int i = 0; i < kHidInterfaceTableCount; ++i) {
    const HidInterfaceRow& r = HidInterfaceTable[i];
    int mains = 0;
    for (const HidInterfaceRow& other : HidInterfaceTable) {
      if (other.vid == r.vid && other.pid == r.pid && other.deviceType == r.deviceType &&
          other.role == kRoleMain) {
        ++mains;
      }
    }
    EXPECT_EQ(mains, 1) << i;
  }
}

TEST(DeviceTablesTest, NoTwoRowsShareTheSixMatchingValues) {
  for (int i = 0; i < kHidInterfaceTableCount; ++i) {
    for (int j = i + 1; j < kHidInterfaceTableCount; ++j) {
      const HidInterfaceRow& a = HidInterfaceTable[i];
      const HidInterfaceRow& b = HidInterfaceTable[j];
      const bool same = a.vid == b.vid && a.pid == b.pid && a.mi == b.mi && a.col == b.col &&
                        a.usagePage == b.usagePage && a.usage == b.usage;
      EXPECT_FALSE(same) << i << " and " << j;
    }
  }
}

TEST(DeviceTablesTest, OptionPageAndUpdateRowsShareTheirNumbering) {
  struct Case {
    int row;
    const wchar_t* kindName;
    int lightFileIndex, vid, pid, type;
    int lightCount, keyCount, statusQuery;
    const wchar_t* pageXml;
    int updateKind;
  };
  const Case cases[] = {
      {0, L"mouse", 1, 0, 0, 2, 15, 11, 1, L"XML\\DeviceXml\\mousedevice.xml", 1},
      {1, L"keyboard", 0, 0x320F, 0x5055, 1, 170, 170, 0, L"XML\\DeviceXml\\keyboarddevice.xml", 1},
      {2, L"MousePad", 2, 0x320F, 0x1004, 3, 15, 0, 0, L"XML\\DeviceXml\\mousepaddevice.xml", 2},
      {3, L"HD", 3, 0x0C76, 0x1630, 7, 13, 0, 0, L"XML\\DeviceXml\\hs6533device.xml", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const DeviceOptionRow& o = DeviceOptionTable[c.row];
    EXPECT_STREQ(o.kindName, c.kindName);
    EXPECT_STREQ(o.optionXml, L"XML\\CustomControlXML\\DeviceOption.xml");
    EXPECT_STREQ(o.optionGroup, L"tab_header_device");
    EXPECT_STREQ(o.powerSwitch, L"device_power_switch");
    EXPECT_EQ(o.lightFileIndex, c.lightFileIndex);
    EXPECT_EQ(o.vid, c.vid);
    EXPECT_EQ(o.pid, c.pid);
    EXPECT_EQ(o.deviceType, c.type);
    EXPECT_EQ(o.sub, 0);
    const DevicePageRow& p = DevicePageTable[c.row];
    EXPECT_EQ(p.lightCount, c.lightCount);
    EXPECT_EQ(p.keyCount, c.keyCount);
    EXPECT_EQ(p.hasStatusQuery, c.statusQuery);
    EXPECT_EQ(p.logoLed, -1);
    EXPECT_STREQ(p.pageXml, c.pageXml);
    EXPECT_STREQ(p.lightName, L"tavix_light");
    const UpdateTargetRow& u = UpdateTargetTable[c.row];
    EXPECT_EQ(u.kind, c.updateKind);
    EXPECT_EQ(u.flag, 1);
    EXPECT_EQ(u.version, 0);
    EXPECT_STREQ(u.vendor, L"TAVIX");
  }
  EXPECT_STREQ(UpdateTargetTable[3].projectCode, L"ALL");
  EXPECT_STREQ(UpdateTargetTable[3].displayName, L"AP");
  EXPECT_STREQ(UpdateTargetTable[1].productName, L"LOMAR TZ40");
  EXPECT_STREQ(UpdateTargetTable[0].displayName, L"MS");
}

TEST(DeviceTablesTest, LookupsFindTheFirstMatchOrMinusOne) {
  struct Case {
    bool option;
    int vid, pid, type, subOrRole;
    int expected;
  };
  const Case cases[] = {
      {true, 0, 0, 2, 0, 0},            // the mouse page through the zero identity
      {true, 0x320F, 0x5055, 1, 0, 1},
      {true, 0x320F, 0x1004, 3, 0, 2},
      {true, 0x0C76, 0x1630, 7, 0, 3},
      {true, 0x320F, 0x5088, 9, 0, -1}, // the keyboard receiver has no entry of its own
      {true, 0x320F, 0x5055, 1, 1, -1},
      {false, 0x320F, 0x221D, 6, 0, 6}, // row 7's device, main role
      {false, 0x320F, 0x5055, 1, 0, 0}, // row 1's device, main role
      {false, 0x320F, 0x5055, 1, 0xFF, 1},
      {false, 0, 0, 2, 0xFF, 5},
      {false, 0x0C76, 0x1630, 7, 0xFF, -1},
      {false, 0x1234, 0x5678, 1, 0, -1},
  };
  for (const Case& c : cases) {
    const int got = c.option ? FindOptionRow(c.vid, c.pid, c.type, c.subOrRole)
                             : FindHidRow(c.vid, c.pid, c.type, c.subOrRole);
    EXPECT_EQ(got, c.expected) << std::hex << c.vid << ":" << c.pid << " type " << c.type;
  }
}

}  // namespace
