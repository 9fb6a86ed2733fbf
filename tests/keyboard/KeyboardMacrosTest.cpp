// The keyboard page's macros against a simulated keyboard, through the same command channel
// code that talks to real keyboards: the macros the keys use, the image in the keyboard's macro
// memory, the too-large image that sends nothing, the empty list, and failures reported as such.
#include <gtest/gtest.h>

#include <memory>

#include "../device/TempDir.h"
#include "device/DeviceFolders.h"
#include "device/JsonFileHelper.h"
#include "device/MacroImage.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"

namespace {

class CMacroTestKeyboard : public CMorvantaKeyboardDevice {
 public:
  using CMorvantaKeyboardDevice::CMorvantaKeyboardDevice;
  void MapSlot(int position, int slot) { m_keySlotMap[position] = slot; }
};

KeyAssignRecord Key(std::uint8_t type, std::uint8_t param, std::uint8_t code = 0) {
  KeyAssignRecord r;
  r.current = {0, type, param, code, 0};
  r.defaults = {0, 0x20, 0, 0x04, 0};
  return r;
}

class KeyboardMacrosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CDeviceFolders::SetLocalAppDataRoot(m_dir.Path("share"));
    m_bus.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_simBus.Plug(m_keyboard);
    m_page.SetDeviceKind(1, 0);
    m_page.SetKindName(L"keyboard");
    m_folder = m_page.GetDeviceDataDir();
  }
  void TearDown() override { CDeviceFolders::SetLocalAppDataRoot(CDuiString()); }

  void Open() {
    std::vector<hid::HidInterfaceInfo> list;
    m_bus.Enumerate(list);
    for (const auto& i : list) {
      if (i.usagePage == 0xFF1C && i.usage == 0x92) ASSERT_TRUE(m_page.OpenCommandChannel(i.path.c_str(), CommandLink::Cable));
    }
    ASSERT_TRUE(m_page.IsCommandOpen());
    m_keyboard->ClearLog();
  }
  // A library of macros with the given event counts.
  void Library(const std::vector<int>& eventCounts) {
    Json::Value library(Json::objectValue);
    for (std::size_t m = 0; m < eventCounts.size(); ++m) {
      const std::string guid = "2026_01_01_00_00_00_" + std::to_string(100 + m);
      Json::Value entry;
      entry["MacroName"] = "m" + std::to_string(m);
      entry["Guid"] = guid;
      library["MacroInfo"].append(entry);
      Json::Value doc(Json::objectValue);
      for (int e = 0; e < eventCounts[m]; ++e) {
        Json::Value ev;
        ev["Type"] = 10;
        ev["Button"] = static_cast<int>(m * 16 + e);
        ev["Action"] = e % 2 == 0 ? "down" : "up";
        ev["Delay"] = std::to_string(10 * (e + 1));
        doc["Events"].append(ev);
      }
      m_json.WriteJson(m_folder + CDuiString(platform::Utf8ToWide(guid)) + L".mac", doc);
    }
    m_json.WriteJson(m_folder + L"macro.config", library);
  }
  int MacroPackets() const {
    int n = 0;
    for (const auto& p : m_keyboard->Packets()) n += p.bytes[3] == 0x15 ? 1 : 0;
    return n;
  }

  TempDir m_dir;
  sim::CSimBus m_simBus;
  hid::CHidBus m_bus;
  std::shared_ptr<sim::CSimKeyboard> m_keyboard = std::make_shared<sim::CSimKeyboard>();
  CMacroTestKeyboard m_page{&m_bus};
  CDuiString m_folder;
  CJsonFileHelper m_json;
};

TEST_F(KeyboardMacrosTest, TheMacrosTheKeysUseLandInTheKeyboardsMacroMemory) {
  Library({1, 2, 3, 4, 5});
  for (int p = 0; p < 4; ++p) m_page.MapSlot(p, p);
  m_page.SetKeyAssignments({Key(0x70, 4), Key(0x20, 0, 5), Key(0x71, 2), Key(0x70, 4)});
  const std::vector<int> used = m_page.GetMacroList();
  ASSERT_EQ(used, (std::vector<int>{4, 2}));
  Open();
  EXPECT_EQ(m_page.UploadMacros(used), 0);
  const std::vector<std::uint8_t> memory = m_keyboard->Region(sim::SimRegion::Macro);
  // 16 + 12 + 4 * (5 + 3) = 60 bytes: macro 4 first, then macro 2.
  ASSERT_GE(memory.size(), 60u);
  EXPECT_EQ(memory[0], 0xAA);
  EXPECT_EQ(memory[1], 0x55);
  EXPECT_EQ(memory[2], 60);
  EXPECT_EQ(memory[4], 2);
  EXPECT_EQ(memory[16], 20);
  EXPECT_EQ(memory[18], 44);
  EXPECT_EQ(memory[20], 5);                                   // macro 4's count
  EXPECT_EQ(memory[24], 10);                                  // its first delay
  EXPECT_EQ(memory[26], 0x8A);                                // key down
  EXPECT_EQ(memory[27], 4 * 16);                              // its first button
  EXPECT_EQ(memory[44], 3);                                   // macro 2's count
  EXPECT_EQ(memory[51], 2 * 16 + 0);                          // its first button
  EXPECT_EQ(memory[60], 0);                                   // nothing after the image
}

TEST_F(KeyboardMacrosTest, AnImageTooLargeForTheMemorySendsNothing) {
  m_keyboard->SetRegion(sim::SimRegion::Info, 6, {1});  // 128 bytes of macro memory
  Library({30});                                        // 16 + 6 + 120 = 142 bytes
  Open();
  EXPECT_EQ(m_page.UploadMacros({0}), (142 - 128) / 4 + 1);
  EXPECT_EQ(MacroPackets(), 0);
  Library({26});  // 16 + 6 + 104 = 126 bytes: it fits
  EXPECT_EQ(m_page.UploadMacros({0}), 0);
  EXPECT_GT(MacroPackets(), 0);
}

TEST_F(KeyboardMacrosTest, NothingToSendTouchesNoMacroMemory) {
  Open();
  EXPECT_EQ(m_page.UploadMacros({0}), 0);  // no library at all
  Library({2});
  EXPECT_EQ(m_page.UploadMacros({}), 0);   // no macro used
  EXPECT_EQ(MacroPackets(), 0);
}

TEST_F(KeyboardMacrosTest, AClosedChannelOrAFailedWriteIsReported) {
  Library({2});
  Open();
  ASSERT_EQ(m_page.UploadMacros({0}), 0);  // the memory size is known from now on
  m_page.CloseCommandChannels();
  EXPECT_EQ(m_page.UploadMacros({0}), kMacroUploadChannelClosed);
  Open();
  // The info block read and the begin-transfer pass; the first macro chunk is refused.
  m_keyboard->InjectFault({sim::SimFaultKind::StatusFF, 2, 1});
  EXPECT_EQ(m_page.UploadMacros({0}), kMacroUploadWriteFailed);
  EXPECT_EQ(m_page.UploadMacros({0}), 0);
}

TEST_F(KeyboardMacrosTest, KeysOfAMacroThatIsGoneAreRepaired) {
  Library({1, 1});
  for (int p = 0; p < 3; ++p) m_page.MapSlot(p, p);
  m_page.SetKeyAssignments({Key(0x70, 1), Key(0x70, 2), Key(0x71, 0)});
  EXPECT_EQ(m_page.GetMacroList(), (std::vector<int>{1, 0}));
  m_page.RepairMacroKeys();
  const auto keys = m_page.GetKeyAssignments();
  EXPECT_EQ(keys[0].current.param, 1);
  EXPECT_TRUE(keys[1].current.SameAssignment(keys[1].defaults));
  EXPECT_EQ(keys[2].current.param, 0);
}

}  // namespace
