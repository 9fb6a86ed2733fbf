// The keyboard page's connect sequence against the simulated keyboard: the commands in order, the
// key maps, the panels filled, the keyboards refused for too many LEDs.
#include <algorithm>

#include "KeyboardPageFixture.h"
#include "keyboard/KeyboardKeyLayout.h"
#include "sim/SimKeyboardTables.h"

namespace kbtest {
namespace {

// The slot of the simulated keyboard holding a triple, -1 for none.
int SimSlotOf(const KeyCodeTriple& k) {
  const auto& codes = sim::SimKeyboardKeyCodes();
  // The codes are a flat list of three bytes per slot, and the bound s + 2 keeps the last access
  // inside it. The scan runs upwards, so a triple held twice yields its lowest slot.
  for (std::size_t s = 0; s + 2 < codes.size(); s += 3) {
    if (codes[s] == k.type && codes[s + 1] == k.parameter && codes[s + 2] == k.code) return static_cast<int>(s / 3);
  }
  return -1;
}

TEST_F(KeyboardPageTest, ConnectSendsTheCommandsInOrderAndWritesTheBlockBack) {
  AddPanels();
  ASSERT_TRUE(Open());
  m_page->OnDeviceOpened();
  // 170 slots: 510 bytes of key codes in 56-byte chunks (10), 170 LED bytes (4 chunks).
  std::vector<int> expected = {0x01, 0x03};
  expected.insert(expected.end(), 10, 0x07);
  expected.insert(expected.end(), 4, 0x1B);
  // 0x02 ends the transfer that read the tables. The two 0x05 reads fetch the profile byte and
  // then the block, and the last three commands begin, write and end the transfer that sends the
  // block back.
  for (int c : {0x02, 0x05, 0x05, 0x01, 0x06, 0x02}) expected.push_back(c);
  EXPECT_EQ(Commands(), expected);
  // The block goes back to offset 0 with byte 0 = 0, whatever the current profile is.
  const auto& packets = m_keyboard->Packets();
  // In a packet, byte 3 is the command, byte 4 the data length, and bytes 5 and 6 the offset with
  // the low byte first.
  const auto write = std::find_if(packets.begin(), packets.end(), [](const auto& p) { return p.bytes[3] == 0x06; });
  ASSERT_NE(write, packets.end());
  EXPECT_EQ(write->bytes[4], 48);
  EXPECT_EQ(write->bytes[5] | write->bytes[6] << 8, 0);
  EXPECT_EQ(DeviceBlock(0)[0], 0);
  EXPECT_EQ(m_page->GetMaxFrames(), 20);
  EXPECT_EQ(m_page->GetFrameBudget(), 19);  // no frame list of the other slot yet
}

TEST_F(KeyboardPageTest, KeyMapsTakeTheFirstMatchingSlotAndMarkPositionsWithoutOne) {
  // Slot 160 repeats Esc and slot 161 the right GUI key: the earlier slots win.
  m_keyboard->SetRegion(sim::SimRegion::KeyCodes, 160 * 3, {0x20, 0x00, 0x29, 0x20, 0x80, 0x00});
  // The F12 key is missing from the keyboard.
  const int f12 = SimSlotOf(KeyboardKeyLayout[12]);
  ASSERT_GE(f12, 0);
  m_keyboard->SetRegion(sim::SimRegion::KeyCodes, static_cast<std::size_t>(f12) * 3, {0x00, 0x00, 0x00});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(m_page->ReadDeviceInfo());
  const auto leds = m_keyboard->Region(sim::SimRegion::KeyLeds);
  int mapped = 0;
  for (int p = 0; p < kKeyboardKeyPositions; ++p) {
    const KeyCodeTriple& k = KeyboardKeyLayout[static_cast<std::size_t>(p)];
    // SimSlotOf searches the simulator's built-in table, which SetRegion does not change, so the
    // removed F12 key at position 12 has to be excluded by hand.
    const int slot = p == 12 ? -1 : SimSlotOf(k);
    if (!IsLayoutKey(k) || slot < 0) {
      EXPECT_EQ(m_page->KeySlotOf(p), CMorvantaKeyboardDevice::kNoSlot) << p;
      EXPECT_EQ(m_page->KeyLedOf(p), CMorvantaKeyboardDevice::kNoSlot) << p;
      continue;
    }
    ++mapped;
    EXPECT_EQ(m_page->KeySlotOf(p), slot) << p;
    EXPECT_EQ(m_page->KeyLedOf(p), leds[static_cast<std::size_t>(slot)]) << p;
  }
  // Without this count the loop would also pass if hardly a key had been mapped, since positions
  // without a slot are skipped.
  EXPECT_EQ(mapped, 121);
  EXPECT_LT(m_page->KeySlotOf(0), 160);
  EXPECT_LT(m_page->KeySlotOf(125), 160);
}

TEST_F(KeyboardPageTest, AKeyboardWithMoreLedsThanTheTablesHoldIsRefusedAndItsTransferEnds) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(m_page->ReadDeviceInfo());
  const std::uint8_t escSlot = m_page->KeySlotOf(0);
  struct Case {
    std::uint8_t leds;
    bool taken;
  };
  // 170 is the limit, so 171 is the first count refused. The accepted case comes last to show that
  // two refusals do not keep the same page from taking a fitting keyboard.
  for (const Case c : {Case{171, false}, Case{255, false}, Case{170, true}}) {
    m_keyboard->SetRegion(sim::SimRegion::Info, 5, {c.leds});
    m_keyboard->ClearLog();
    EXPECT_EQ(m_page->ReadDeviceInfo(), c.taken) << int(c.leds);
    if (!c.taken) {
      // No 0x07 or 0x1B is sent: the count is checked before the tables are read, and the end
      // command still closes the transfer.
      EXPECT_EQ(Commands(), (std::vector<int>{0x01, 0x03, 0x02})) << int(c.leds);
      EXPECT_EQ(m_page->DeviceInfo().KeySlotCount(), 170);  // the last keyboard's information stays
    }
    EXPECT_EQ(m_page->KeySlotOf(0), escSlot);
    // 510 is 3 bytes for each of 170 LEDs; a refused count must not resize the block, just as it
    // must not touch the key map.
    EXPECT_EQ(m_page->CommandTransport().GetBlockSize(), 510);
  }
}

TEST_F(KeyboardPageTest, ClosedChannelReadsNothing) {
  EXPECT_FALSE(m_page->ReadDeviceInfo());
  int profile = -1;
  EXPECT_EQ(m_page->ReadConfigBlock(profile), 0);
  // The -1 is the caller's own value, so a failed read leaves the argument alone.
  EXPECT_EQ(profile, -1);
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 1, 0, 0), 0);
  EXPECT_TRUE(m_keyboard->Packets().empty());
}

TEST_F(KeyboardPageTest, ConnectFillsThePanelsFromTheProfileAndTheBlock) {
  // The keyboard is on profile 2, in mode code 15 (mode 5), green, brightness 3, device speed 1.
  m_keyboard->SetRegion(sim::SimRegion::Config, 0, {2});
  // Profile 2's block starts at 2 * 50 = 100, and the list begins at its byte 1: mode code,
  // brightness, speed, direction, one more byte, then red, green and blue.
  m_keyboard->SetRegion(sim::SimRegion::Config, 100 + 1, {15, 3, 1, 1, 0, 0x00, 0xFF, 0x00});
  AddPanels();
  // The checks up to the Open call run without a connection: the panels get their profile, names
  // and limits before a device is opened.
  EXPECT_EQ(m_profiles->kind, 1);
  EXPECT_EQ(m_profiles->tab, 1);
  EXPECT_EQ(m_profiles->loads, 1);
  EXPECT_EQ(m_page->GetProfileId(), CDuiString(L"2024_01_02_03_04_05_006"));
  EXPECT_EQ(m_lights->kind, 1);
  ASSERT_EQ(m_lights->names.size(), 31u);
  EXPECT_EQ(m_lights->names[5], CDuiString(L"mode 5"));
  EXPECT_EQ(m_lights->visible[4], 0);
  EXPECT_EQ(m_lights->visible[5], 1);
  EXPECT_EQ(m_lights->maxBrightness, 4);
  EXPECT_EQ(m_lights->maxSpeed, 4);
  EXPECT_EQ(m_page->AreaLightNames().size(), 1u);

  ASSERT_TRUE(Open());
  m_page->OnDeviceOpened();
  ASSERT_FALSE(m_lights->shown.empty());
  const LightInfoRecord shown = m_lights->shown.back();
  EXPECT_EQ(shown.Mode(), 5);
  EXPECT_EQ(shown.Brightness(), 3);
  // Device speed 1 is shown as 4 - 1 = 3, and the write back turns it into 1 again.
  EXPECT_EQ(shown.Speed(), 3);
  EXPECT_EQ(shown.Direction(), 1);
  EXPECT_EQ(shown.Green(), 0xFF);
  EXPECT_FALSE(m_lights->audio.empty());
  EXPECT_EQ(m_page->LightState()[KeyboardLightState::kProfile], 2);
  // The profile file holds what the keyboard reported.
  ASSERT_TRUE(std::filesystem::exists(ProfileFile()));
  // Loading the file over the page's own profile makes the next checks depend on what was saved.
  m_page->Profile().LoadProfile(Wide(ProfileFile()));
  EXPECT_EQ(m_page->Profile().GetLightInfo().Mode(), 5);
  EXPECT_EQ(m_page->Profile().GetFrameIntervalTime(), 100);
  // The block written back carries the profile's lighting under the keyboard's code.
  EXPECT_EQ(DeviceBlock(0)[1], 15);
  EXPECT_EQ(DeviceBlock(0)[3], 1);
}

TEST_F(KeyboardPageTest, BindsKeyAndLightButtonsOfTheKeyPanel) {
  auto* panel = new DuiLib::CContainerUI;
  panel->SetName(L"keyboard_device_key_light");
  auto* both = new CDeviceKeyButtonUI;
  both->SetName(L"key_5");
  both->SetUserData(L"light_7");
  auto* lightOnly = new CDeviceKeyButtonUI;
  lightOnly->SetName(L"light_9");
  auto* tooFar = new CDeviceKeyButtonUI;
  // With 170 keys and lights the valid numbers end at 169, so this button must be left unbound and
  // unpainted.
  tooFar->SetName(L"key_170");
  tooFar->SetUserData(L"light_170");
  panel->Add(both);
  panel->Add(lightOnly);
  panel->Add(tooFar);
  m_page->Add(panel);
  m_page->SetPageXml(L"XML\\DeviceXml\\keyboarddevice.xml");
  m_page->InitDevice();
  EXPECT_EQ(m_page->GetKeyButton(5), both);
  EXPECT_EQ(m_page->GetLightButton(7), both);
  EXPECT_EQ(m_page->GetLightButton(9), lightOnly);
  // A button named light_9 is bound as a light only; its number does not make it key 9 as well.
  EXPECT_EQ(m_page->GetKeyButton(9), nullptr);
  EXPECT_EQ(m_page->GetSelectPanel(), panel);
  EXPECT_EQ(both->GetKeyColour(), 0xFFFFFFu);
  EXPECT_EQ(both->GetKeyLevel(), 255);
  EXPECT_FALSE(tooFar->IsKeyPainted());
  // Key 110 follows the function page.
  auto* fn = new CDeviceKeyButtonUI;
  fn->SetName(L"key_110");
  panel->Add(fn);
  // The new button was added after the first binding, so InitDevice has to run again to find it.
  m_page->InitDevice();
  // Tab 3 appears twice on purpose: it leaves the key as the previous tab set it, disabled after
  // tab 2 and enabled after tab 1. The order of the pairs is therefore part of the test.
  for (const auto& [tab, enabled] : {std::pair{2, false}, std::pair{3, false}, std::pair{1, true}, std::pair{3, true}}) {
    m_page->SwitchFunctionTab(tab);
    EXPECT_EQ(fn->IsEnabled(), enabled) << tab;
  }
}

}  // namespace
}  // namespace kbtest

namespace kbtest {
namespace {

TEST_F(KeyboardPageTest, ASyncPassRereadsTheBlockAndAProfileSwitchResetsTheProfileFirst) {
  AddPanels();
  ASSERT_TRUE(Open());
  m_page->OnDeviceOpened();
  // Only the colour bytes in the keyboard's memory change, so the new colour can reach the panel
  // only if the sync pass reads the block again.
  m_keyboard->SetRegion(sim::SimRegion::Config, 0 + 6, {0x12, 0x34, 0x56});
  const std::size_t shown = m_lights->shown.size();
  m_page->OnDeviceSync();
  EXPECT_EQ(m_profiles->resets, 0);
  ASSERT_GT(m_lights->shown.size(), shown);
  EXPECT_EQ(m_lights->shown.back().Red(), 0x12);
  EXPECT_EQ(m_lights->shown.back().Blue(), 0x56);
  m_page->SetSyncFlag(CMorvantaKeyboardDevice::kSyncProfileSwitched);
  m_page->OnDeviceSync();
  EXPECT_EQ(m_profiles->resets, 1);
  EXPECT_EQ(m_page->GetSyncFlag(), 0u);
  // The pass above cleared the flag, so one profile switch causes one reset and this further pass
  // adds none.
  m_page->OnDeviceSync();
  EXPECT_EQ(m_profiles->resets, 1);
}

}  // namespace
}  // namespace kbtest

namespace kbtest {
namespace {

TEST_F(KeyboardPageTest, FrameBudgetCountsTheOtherScreenSlotsFrames) {
  const auto folder = m_root / "appdata" / "LOMAR TZ40 PRO" / "keyboard";
  std::filesystem::create_directories(folder);
  struct Case {
    const char* file;  // the frame list of screen slot 2, or none
    int budget;
  };
  // The budget is 20 less the frames of the other slot: five frames leave 15 and an empty list
  // leaves 20. A missing file, or one without a Frame list, counts as one frame and leaves 19.
  const Case cases[] = {
      {nullptr, 19},
      {"{\"Frame\":[{},{},{},{},{}]}", 15},
      {"{\"Frame\":[]}", 20},
      {"{\"Other\":1}", 19},
  };
  ASSERT_TRUE(Open());
  for (const Case& c : cases) {
    // The file of the previous case must go first, or the case without a file would read it.
    std::filesystem::remove(folder / "ScreenFrame2.json");
    // The stream is a temporary, so the file is closed and complete before OnDeviceOpened reads
    // it.
    if (c.file != nullptr) std::ofstream(folder / "ScreenFrame2.json") << c.file;
    m_page->OnDeviceOpened();
    EXPECT_EQ(m_page->GetFrameBudget(), c.budget) << (c.file != nullptr ? c.file : "no file");
  }
}

}  // namespace
}  // namespace kbtest
