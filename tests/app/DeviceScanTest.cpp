#include "app/DeviceScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DeviceTables.h"

namespace {

// An interface list the test sets by hand, with a switch to make the listing fail.
class CFakeSource : public IHidInterfaceSource {
 public:
  bool Enumerate(std::vector<hid::HidInterfaceInfo>& out) override {
    ++calls;
    if (fail) {
      return false;
    }
    out = present;
    return true;
  }
  std::vector<hid::HidInterfaceInfo> present;
  bool fail = false;
  int calls = 0;
};

hid::HidInterfaceInfo Info(std::wstring path, std::uint16_t vid, std::uint16_t pid,
                           std::uint16_t usagePage, std::uint16_t usage) {
  hid::HidInterfaceInfo info;
  info.path = std::move(path);
  info.vendorId = vid;
  info.productId = pid;
  info.usagePage = usagePage;
  info.usage = usage;
  return info;
}

std::wstring Path(const wchar_t* ids, int node) {
  return std::wstring(L"\\\\?\\hid#") + ids + L"#hidraw" + std::to_wstring(node);
}

// The interfaces a wired keyboard shows: a boot keyboard on interface 0 and five collections
// on interface 1, of which the table names collections 3 and 4.
std::vector<hid::HidInterfaceInfo> WiredKeyboard(int firstNode) {
  return {
      Info(Path(L"vid_320f&pid_5055&mi_00", firstNode), 0x320F, 0x5055, 0x01, 0x06),
      Info(Path(L"vid_320f&pid_5055&mi_01&col01", firstNode + 1), 0x320F, 0x5055, 0x01, 0x80),
      Info(Path(L"vid_320f&pid_5055&mi_01&col02", firstNode + 2), 0x320F, 0x5055, 0x01, 0x02),
      Info(Path(L"vid_320f&pid_5055&mi_01&col03", firstNode + 3), 0x320F, 0x5055, 0x0C, 0x01),
      Info(Path(L"vid_320f&pid_5055&mi_01&col04", firstNode + 4), 0x320F, 0x5055, 0xFF1C, 0x92),
      Info(Path(L"vid_320f&pid_5055&mi_01&col05", firstNode + 5), 0x320F, 0x5055, 0xFF00, 0x01),
  };
}

std::vector<hid::HidInterfaceInfo> MouseReceiver(int firstNode) {
  return {
      Info(Path(L"vid_320f&pid_221d&mi_00", firstNode), 0x320F, 0x221D, 0x01, 0x02),
      Info(Path(L"vid_320f&pid_221d&mi_01&col03", firstNode + 1), 0x320F, 0x221D, 0x0C, 0x01),
      Info(Path(L"vid_320f&pid_221d&mi_01&col04", firstNode + 2), 0x320F, 0x221D, 0xFF1C, 0x92),
  };
}

std::vector<hid::HidInterfaceInfo> Headset(int node) {
  return {Info(Path(L"vid_0c76&pid_1630&mi_03", node), 0x0C76, 0x1630, 0x0C, 0x01)};
}

void Append(std::vector<hid::HidInterfaceInfo>& to, const std::vector<hid::HidInterfaceInfo>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

class DeviceScanTest : public ::testing::Test {
 protected:
  DeviceScanTest() : m_scan(m_rows, m_source) { m_rows.AssignTable(); }
  HidInterfaceRow Row(int i) const {
    HidInterfaceRow r;
    EXPECT_TRUE(m_rows.GetRow(static_cast<std::size_t>(i), r));
    return r;
  }

  CHidRowList m_rows;
  CFakeSource m_source;
  CDeviceScan m_scan;
};

TEST(DeviceScanCandidateTest, PathNumbersAreParsedWithoutRegardToCase) {
  struct Case {
    const wchar_t* path;
    std::uint16_t vid, pid, mi, col;
  };
  const Case cases[] = {
      {L"\\\\?\\hid#vid_320f&pid_5055&mi_02&col04#hidraw1", 0x320F, 0x5055, 2, 4},
      {L"\\\\?\\HID#VID_0C76&PID_1630&MI_03#hidraw9", 0x0C76, 0x1630, 3, 0},
      {L"\\\\?\\hid#vid_320f&pid_1004#x", 0x320F, 0x1004, 0, 0},
      {L"\\\\?\\hid#vid_&pid_zz&mi_&col#x", 0, 0, 0, 0},
      {L"\\\\?\\hid#vid_12345&pid_1&col0a#x", 0x2345, 1, 0, 10},
      {L"", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const HidInterfaceRow r = CDeviceScan::CandidateFromPath(c.path);
    SCOPED_TRACE(std::string(c.path, c.path + wcslen(c.path)));
    EXPECT_EQ(r.vid, c.vid);
    EXPECT_EQ(r.pid, c.pid);
    EXPECT_EQ(r.mi, c.mi);
    EXPECT_EQ(r.col, c.col);
    EXPECT_EQ(r.devicePath, CDuiString(c.path));
  }
}

TEST_F(DeviceScanTest, NoDeviceBindsNothing) {
  m_source.present = {Info(Path(L"vid_046d&pid_c52b&mi_00", 0), 0x046D, 0xC52B, 1, 6)};
  const ScanPassResult pass = m_scan.RunPass();
  EXPECT_TRUE(pass.enumerated);
  EXPECT_TRUE(pass.arrived.empty());
  EXPECT_TRUE(pass.removed.empty());
  EXPECT_FALSE(m_rows.AllDevicesPresent());
}

TEST_F(DeviceScanTest, KeyboardBindsItsTwoRowsOnceAndLeavesInIndexOrder) {
  m_source.present = WiredKeyboard(0);
  ScanPassResult pass = m_scan.RunPass();
  EXPECT_EQ(pass.arrived, (std::vector<int>{0, 1}));
  EXPECT_TRUE(pass.removed.empty());
  EXPECT_EQ(Row(0).attached, 1);
  EXPECT_EQ(Row(0).devicePath, CDuiString(Path(L"vid_320f&pid_5055&mi_01&col04", 4)));
  EXPECT_EQ(Row(1).devicePath, CDuiString(Path(L"vid_320f&pid_5055&mi_01&col03", 3)));

  // Still there: nothing new.
  pass = m_scan.RunPass();
  EXPECT_TRUE(pass.arrived.empty());
  EXPECT_TRUE(pass.removed.empty());

  m_source.present.clear();
  pass = m_scan.RunPass();
  EXPECT_TRUE(pass.arrived.empty());
  EXPECT_EQ(pass.removed, (std::vector<int>{0, 1}));
  EXPECT_TRUE(Row(0).IsFree());
  EXPECT_TRUE(Row(1).IsFree());
}

TEST_F(DeviceScanTest, EachKindTakesItsOwnRows) {
  struct Case {
    const char* name;
    std::vector<hid::HidInterfaceInfo> present;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {"keyboard", WiredKeyboard(0), {0, 1}},
      {"mouse receiver", MouseReceiver(0), {6, 7}},
      {"headset without collections", Headset(0), {10}},
      {"mouse pad",
       {Info(Path(L"vid_320f&pid_1004&mi_01&col03", 0), 0x320F, 0x1004, 0x0C, 1),
        Info(Path(L"vid_320f&pid_1004&mi_01&col04", 1), 0x320F, 0x1004, 0xFF1C, 0x92)},
       {8, 9}},
      {"keyboard receiver",
       {Info(Path(L"vid_320f&pid_5088&mi_01&col04", 0), 0x320F, 0x5088, 0xFF1C, 0x92)},
       {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_rows.AssignTable();
    const ScanPassResult pass = m_scan.RunPass(c.present);
    EXPECT_EQ(pass.arrived, c.rows);
    for (int row : c.rows) {
      EXPECT_EQ(Row(row).attached, 1);
    }
  }
}

// The owner hears of each bound row before the next interface is matched: in listing order, with
// only the rows reported so far attached.
TEST_F(DeviceScanTest, EachArrivalIsReportedBeforeTheNextInterfaceIsBound) {
  std::vector<hid::HidInterfaceInfo> present = MouseReceiver(0);
  Append(present, WiredKeyboard(10));
  std::vector<int> heard;
  const ScanPassResult pass = m_scan.RunPass(present, [&](int row) {
    heard.push_back(row);
    for (int other : {0, 1, 6, 7}) {
      const bool reported = std::find(heard.begin(), heard.end(), other) != heard.end();
      EXPECT_EQ(Row(other).attached != 0, reported) << "row " << other << " when row " << row << " arrives";
    }
    return true;
  });
  EXPECT_EQ(heard, (std::vector<int>{7, 6, 1, 0})) << "listing order";
  EXPECT_EQ(pass.arrived, (std::vector<int>{0, 1, 6, 7}));
  EXPECT_FALSE(pass.stopped);
}

TEST_F(DeviceScanTest, ASinkThatRefusesStopsThePass) {
  std::vector<hid::HidInterfaceInfo> present = WiredKeyboard(0);
  m_source.present = present;
  ASSERT_EQ(m_scan.RunPass().arrived.size(), 2u);
  m_source.present = MouseReceiver(20);  // the keyboard has gone, a receiver came
  int calls = 0;
  const ScanPassResult pass = m_scan.RunPass([&](int) { return ++calls < 1; });
  EXPECT_TRUE(pass.stopped);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(pass.arrived, (std::vector<int>{7}));
  EXPECT_EQ(Row(6).attached, 0) << "nothing bound after the refusal";
  EXPECT_TRUE(pass.removed.empty()) << "nor anything freed";
  EXPECT_EQ(Row(0).attached, 1);
}

TEST_F(DeviceScanTest, WrongUsageIsSkippedAndTriedAgainEveryPass) {
  // The path names collection 4 but the interface reports another usage: no row takes it.
  m_source.present = {Info(Path(L"vid_320f&pid_5055&mi_01&col04", 0), 0x320F, 0x5055, 0xFF00, 1)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(m_scan.RunPass().arrived.empty());
  }
  EXPECT_TRUE(Row(0).IsFree());
  m_source.present[0].usagePage = 0xFF1C;
  m_source.present[0].usage = 0x92;
  EXPECT_EQ(m_scan.RunPass().arrived, (std::vector<int>{0}));
}

TEST_F(DeviceScanTest, PathOfAnotherVendorWithMatchingUsageIsNotWanted) {
  // The attributes would match row 0, but the path's numbers name no row of the table.
  m_source.present = {Info(Path(L"vid_1234&pid_5055&mi_01&col04", 0), 0x320F, 0x5055, 0xFF1C, 0x92)};
  EXPECT_TRUE(m_scan.RunPass().arrived.empty());
}

TEST_F(DeviceScanTest, SecondKeyboardWaitsUntilTheFirstIsGone) {
  std::vector<hid::HidInterfaceInfo> both = WiredKeyboard(0);
  Append(both, WiredKeyboard(10));
  m_source.present = both;
  EXPECT_EQ(m_scan.RunPass().arrived, (std::vector<int>{0, 1}));
  EXPECT_TRUE(m_scan.RunPass().arrived.empty());

  // The first keyboard goes: its rows are freed in this pass, the second binds in the next.
  m_source.present = WiredKeyboard(10);
  ScanPassResult pass = m_scan.RunPass();
  EXPECT_EQ(pass.removed, (std::vector<int>{0, 1}));
  pass = m_scan.RunPass();
  EXPECT_EQ(pass.arrived, (std::vector<int>{0, 1}));
  EXPECT_EQ(Row(0).devicePath, CDuiString(Path(L"vid_320f&pid_5055&mi_01&col04", 14)));
}

TEST_F(DeviceScanTest, FailedListingChangesNothingAndTheNextOneGoesOn) {
  m_source.present = WiredKeyboard(0);
  ASSERT_EQ(m_scan.RunPass().arrived.size(), 2u);
  m_source.fail = true;
  const ScanPassResult failed = m_scan.RunPass();
  EXPECT_FALSE(failed.enumerated);
  EXPECT_TRUE(failed.removed.empty());
  EXPECT_EQ(Row(0).attached, 1);

  m_source.fail = false;
  Append(m_source.present, Headset(20));
  const ScanPassResult next = m_scan.RunPass();
  EXPECT_TRUE(next.enumerated);
  EXPECT_EQ(next.arrived, (std::vector<int>{10}));
  EXPECT_TRUE(next.removed.empty());
  EXPECT_EQ(m_source.calls, 3);
}

TEST_F(DeviceScanTest, ReplugOntoAReusedNodeIsSeenByItsNewPath) {
  // A keyboard unplugged and a mouse receiver plugged between two passes takes over node 4:
  // the keyboard's rows are freed although a node of that number exists.
  m_source.present = WiredKeyboard(0);
  ASSERT_EQ(m_scan.RunPass().arrived.size(), 2u);
  m_source.present = MouseReceiver(2);
  const ScanPassResult pass = m_scan.RunPass();
  EXPECT_EQ(pass.arrived, (std::vector<int>{6, 7}));
  EXPECT_EQ(pass.removed, (std::vector<int>{0, 1}));
  EXPECT_EQ(Row(6).devicePath, CDuiString(Path(L"vid_320f&pid_221d&mi_01&col04", 4)));
}

// A pass over the listing of a pass that changed nothing, on unchanged rows, is not matched
// again; its result stays what matching would give. Checked step by step against a scan that
// matches every listing, over repeats, arrivals, removals, a path taken over and rows freed
// from outside.
TEST_F(DeviceScanTest, ARepeatedListingGivesWhatMatchingItAgainGives) {
  CHidRowList referenceRows;
  referenceRows.AssignTable();
  CFakeSource unused;
  CDeviceScan reference(referenceRows, unused);
  std::vector<hid::HidInterfaceInfo> both = WiredKeyboard(0);
  Append(both, WiredKeyboard(10));
  std::vector<hid::HidInterfaceInfo> keyboardAndHeadset = WiredKeyboard(0);
  Append(keyboardAndHeadset, Headset(20));
  const struct Step {
    std::vector<hid::HidInterfaceInfo> listing;
    int releaseRow;  // a row freed from outside before the pass, -1 none
  } steps[] = {
      {{}, -1},          {{}, -1},           {WiredKeyboard(0), -1}, {WiredKeyboard(0), -1},
      {WiredKeyboard(0), 0}, {WiredKeyboard(0), -1}, {keyboardAndHeadset, -1}, {keyboardAndHeadset, -1},
      {both, -1},        {both, -1},         {WiredKeyboard(10), -1}, {WiredKeyboard(10), -1},
      {WiredKeyboard(10), -1}, {MouseReceiver(12), -1}, {MouseReceiver(12), 6}, {MouseReceiver(12), -1},
      {{}, -1},          {{}, -1},
  };
  int index = 0;
  for (const Step& step : steps) {
    if (step.releaseRow >= 0) {
      ASSERT_TRUE(m_rows.ReleaseRow(static_cast<std::size_t>(step.releaseRow)));
      ASSERT_TRUE(referenceRows.ReleaseRow(static_cast<std::size_t>(step.releaseRow)));
    }
    m_source.present = step.listing;
    const ScanPassResult got = m_scan.RunPass();
    const ScanPassResult expected = reference.RunPass(step.listing);
    EXPECT_TRUE(got.enumerated) << "step " << index;
    EXPECT_EQ(got.arrived, expected.arrived) << "step " << index;
    EXPECT_EQ(got.removed, expected.removed) << "step " << index;
    const std::vector<HidInterfaceRow> rows = m_rows.Snapshot();
    const std::vector<HidInterfaceRow> referenceSnapshot = referenceRows.Snapshot();
    ASSERT_EQ(rows.size(), referenceSnapshot.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].attached, referenceSnapshot[i].attached) << "step " << index << " row " << i;
      EXPECT_EQ(rows[i].devicePath, referenceSnapshot[i].devicePath) << "step " << index << " row " << i;
    }
    ++index;
  }
  EXPECT_EQ(m_source.calls, index) << "every pass lists the interfaces";
}

TEST_F(DeviceScanTest, RowsAreClaimedWithTheirKindAndFreedOnlyWhenAttached) {
  HidInterfaceRow candidate = CDeviceScan::CandidateFromPath(Path(L"vid_320f&pid_221d&mi_01&col03", 1));
  candidate.usagePage = 0x0C;
  candidate.usage = 1;
  ASSERT_TRUE(m_rows.IsWantedDevicePath(candidate));
  EXPECT_EQ(m_rows.ClaimDeviceEntry(candidate), 7);
  EXPECT_EQ(candidate.deviceType, kDeviceKindMouseReceiver);
  EXPECT_EQ(candidate.role, kRoleSecondary);
  EXPECT_FALSE(m_rows.IsWantedDevicePath(candidate));
  EXPECT_EQ(m_rows.ClaimDeviceEntry(candidate), -1);
  EXPECT_TRUE(m_rows.ReleaseRow(7));
  EXPECT_FALSE(m_rows.ReleaseRow(7));
  EXPECT_FALSE(m_rows.ReleaseRow(99));
}

TEST_F(DeviceScanTest, AllDevicesPresentOnlyWhenEveryRowIsBound) {
  std::vector<HidInterfaceRow> rows(HidInterfaceTable.begin(), HidInterfaceTable.end());
  for (auto& r : rows) {
    r.attached = 1;
    r.devicePath = L"x";
  }
  m_rows.Assign(rows);
  EXPECT_TRUE(m_rows.AllDevicesPresent());
  m_rows.ReleaseRow(5);
  EXPECT_FALSE(m_rows.AllDevicesPresent());
}

}  // namespace
