// The keyboard's custom per-key colour groups (light mode 19) against the simulated keyboard:
// painting keys, filling, restoring and reading the groups, what the profile keeps and what the
// keyboard's custom colour memory receives.
#include <fstream>
#include <sstream>

#include "KeyboardPageFixture.h"
#include "device/LightTables.h"

namespace kbtest {
namespace {

// Follows per-key colours between the page's LED list, the profile's stored groups and the
// simulated keyboard's colour memory. In that memory the groups start kStride bytes apart, and a
// key's three bytes are found by its LED index, so the helpers go through KeyLedOf. SetUpPage
// connects a page, stops its light thread and selects a mode and group; each test then changes one
// of the three places and checks what reached the others.
constexpr int kStride = 512;

class KeyboardCustomColoursTest : public KeyboardPageTest {
 protected:
  void SetUpPage(std::uint8_t mode = 19, std::uint8_t group = 2) {
    AddPanels();
    ASSERT_TRUE(Open());
    m_page->OnDeviceOpened();
    m_page->StopLightThread();  // the colours stay as the operations leave them
    // This must come after OnDeviceOpened, which fills the profile's lighting from the keyboard's
    // block and would overwrite the mode and group set here.
    SetLight(mode, group);
    // The group is held twice, in the profile's light record and in the panel. Painting is refused
    // storage when the panel has none, so both are set.
    m_lights->group = group;
    m_keyboard->ClearLog();
  }
  void SetLight(std::uint8_t mode, std::uint8_t group, std::uint8_t r = 0x11, std::uint8_t g = 0x22, std::uint8_t b = 0x33) {
    LightInfoRecord info;
    // The mode is byte 0, the colour bytes 5 to 7 and the custom group byte 12.
    info.bytes = {mode, 4, 2, 1, 0, r, g, b, 0, 0, 0, 0, group, 0};
    m_page->SetLightSettings(info.Word(0), info.Word(1), info.Word(2), info.Word3());
  }
  // The colour of a key position's LED in the keyboard's memory of a group.
  std::vector<std::uint8_t> DeviceColour(int group, int position) const {
    const auto memory = m_keyboard->Region(sim::SimRegion::CustomColours);
    // For group 2 and LED 10 this is 2 * 512 + 3 * 10 = 1054. The position must have an LED, which
    // is why callers pass one found by Lit.
    const std::size_t at = static_cast<std::size_t>(group * kStride + 3 * m_page->KeyLedOf(position));
    return {memory[at], memory[at + 1], memory[at + 2]};
  }
  static std::vector<std::uint8_t> Rgb(std::uint32_t word) {
    // Red is the lowest byte of the word, and the brightness in the top byte is dropped.
    return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word >> 16)};
  }
  int CountOf(std::uint8_t command) const {
    int n = 0;
    for (const auto& p : m_keyboard->Packets()) n += p.bytes[3] == command ? 1 : 0;
    return n;
  }
  std::string ProfileText() const {
    std::ifstream in(ProfileFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A position with an LED and one without.
  int Lit() const {
    for (int p = 0; p < 170; ++p) {
      // LED 0 is passed over so that the colour offset within a group is never 0, where a missing
      // multiplication would go unnoticed.
      if (m_page->KeyLedOf(p) != CMorvantaKeyboardDevice::kNoSlot && m_page->KeyLedOf(p) > 0) return p;
    }
    return -1;
  }
  int Unlit() const {
    for (int p = 0; p < 170; ++p) {
      if (m_page->KeyLedOf(p) == CMorvantaKeyboardDevice::kNoSlot) return p;
    }
    return -1;
  }
};

TEST_F(KeyboardCustomColoursTest, APaintedKeyIsStoredInTheChosenGroupAndSentUnscaled) {
  SetUpPage();
  const int key = Lit();
  ASSERT_GE(key, 0);
  // Brightness 90 is set so that scaling would show: 0x11 * 90 >> 8 would be 5, but the keyboard
  // must receive 0x11.
  m_page->SetLedColour(key, MakeLedWord(1, 2, 3, 90));
  m_page->PaintCustomKey(key);
  EXPECT_EQ(m_page->GetLedColour(key), MakeLedWord(0x11, 0x22, 0x33, 90)) << "the brightness byte stays";
  EXPECT_EQ(DeviceColour(2, key), (std::vector<std::uint8_t>{0x11, 0x22, 0x33}));
  EXPECT_EQ(Written(0x0B).size(), 510u) << "3 bytes for each of the 170 LEDs";
  const auto stored = m_page->Profile().GetCustomLightColors(2, 170);
  EXPECT_EQ(stored[static_cast<std::size_t>(key)], (CustomLightColour{0x11, 0x22, 0x33, 90}));
  EXPECT_NE(ProfileText().find("LightColorInfo"), std::string::npos) << "the profile was saved";
}

TEST_F(KeyboardCustomColoursTest, NothingIsStoredOrSentWhenItMustNotBe) {
  struct Case {
    const char* what;
    std::uint8_t mode;
    int panelGroup;
    int position;
    bool listChanges;
  };
  // The position -2 stands for a key with an LED, which is known only once the page is connected.
  // With no group chosen in the panel the key still changes on the page, but it is neither stored
  // nor sent.
  const Case cases[] = {
      {"another light mode", 5, 2, -2, false},
      {"no group chosen in the panel", 19, -1, -2, true},
      {"a position past the list", 19, 2, 170, false},
      {"a negative position", 19, 2, -1, false},
  };
  SetUpPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLight(c.mode, 2);
    m_lights->group = c.panelGroup;
    m_keyboard->ClearLog();
    const int position = c.position == -2 ? Lit() : c.position;
    const std::vector<CustomLightColour> storedBefore = m_page->Profile().GetCustomLightColors(2, 170);
    // The colour is put back in each round, because the second case repaints the key and the later
    // ones expect the old colour.
    m_page->SetLedColour(Lit(), MakeLedWord(1, 2, 3, 4));
    m_page->PaintCustomKey(position);
    EXPECT_EQ(CountOf(0x0B), 0);
    EXPECT_EQ(m_page->Profile().GetCustomLightColors(2, 170), storedBefore);
    EXPECT_EQ(m_page->GetLedColour(Lit()), c.listChanges ? MakeLedWord(0x11, 0x22, 0x33, 4) : MakeLedWord(1, 2, 3, 4));
    // In the mode 19 cases this call really writes, so it stands after the packet count and the
    // log is cleared before the next case.
    EXPECT_EQ(m_page->WriteCustomColours() == 0, c.mode != 19) << "outside mode 19 nothing is written";
  }
}

TEST_F(KeyboardCustomColoursTest, PositionsWithoutAnLedKeepTheirColourAndAreNotSent) {
  SetUpPage();
  const int unlit = Unlit();
  ASSERT_GE(unlit, 0);
  m_page->SetLedColour(unlit, MakeLedWord(7, 8, 9, 10));
  // The keyboard's memory of group 2 holds a pattern; reading it fills the LEDs' positions only.
  std::vector<std::uint8_t> pattern(510);
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<std::uint8_t>(i * 7);
  m_keyboard->SetRegion(sim::SimRegion::CustomColours, 2 * kStride, pattern);
  ASSERT_TRUE(m_page->ReadCustomColoursFromDevice());
  EXPECT_EQ(m_page->GetLedColour(unlit), MakeLedWord(7, 8, 9, 10));
  const int lit = Lit();
  const std::size_t led = m_page->KeyLedOf(lit);
  EXPECT_EQ(Rgb(m_page->GetLedColour(lit)), (std::vector<std::uint8_t>{pattern[3 * led], pattern[3 * led + 1], pattern[3 * led + 2]}));
  // Mode 19: what was read goes back whole, and the profile holds it.
  EXPECT_EQ(DeviceColour(2, lit), Rgb(m_page->GetLedColour(lit)));
  // The three stored channels are joined into a word with red lowest, so Rgb can compare them with
  // the page's colour without the brightness.
  EXPECT_EQ(Rgb(m_page->Profile().GetCustomLightColors(2, 170)[static_cast<std::size_t>(lit)].red |
                m_page->Profile().GetCustomLightColors(2, 170)[static_cast<std::size_t>(lit)].green << 8 |
                m_page->Profile().GetCustomLightColors(2, 170)[static_cast<std::size_t>(lit)].blue << 16),
            Rgb(m_page->GetLedColour(lit)));
}

TEST_F(KeyboardCustomColoursTest, LedIndicesBeyondTheKeyboardOrTheBlockAreLeftOut) {
  // The keyboard's LED table names LED 200 for slot 0 (more than its 170 LEDs, past the block).
  m_keyboard->SetRegion(sim::SimRegion::KeyLeds, 0, {200});
  SetUpPage();
  int position = -1;
  for (int p = 0; p < 170; ++p) {
    if (m_page->KeyLedOf(p) == 200) position = p;
  }
  ASSERT_GE(position, 0);
  m_page->SetLedColour(position, MakeLedWord(5, 6, 7, 8));
  std::vector<std::uint8_t> all(510, 0xEE);
  m_keyboard->SetRegion(sim::SimRegion::CustomColours, 2 * kStride, all);
  ASSERT_TRUE(m_page->ReadCustomColoursFromDevice());
  EXPECT_EQ(m_page->GetLedColour(position), MakeLedWord(5, 6, 7, 8));
  m_page->PaintCustomKey(position);  // painted on the page, never sent past the block
  const auto memory = m_keyboard->Region(sim::SimRegion::CustomColours);
  // LED 200 would lie at 3 * 200 = 600, past the 510 bytes of a group. From group 2 that is 1024 +
  // 600 = 1624, which is byte 88 of group 3.
  EXPECT_EQ(memory[3 * kStride + 88], 0) << "group 3 untouched";
}

// Restoring sends the stored colours as they are, so that reading them back loses nothing.
TEST_F(KeyboardCustomColoursTest, RestoreAndReadBackKeepTheStoredColours) {
  SetUpPage();
  std::vector<CustomLightColour> stored(170);
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Brightness 128 would halve each channel if the sending scaled it: green 200 would become
    // 100, then 50 in the next round. Three rounds make even a small loss add up.
    stored[i] = CustomLightColour{static_cast<std::uint8_t>(i), 200, static_cast<std::uint8_t>(255 - i), 128};
  }
  m_page->Profile().SetCustomLightColors(stored, 2);
  m_page->RestoreCustomColours();
  const int lit = Lit();
  EXPECT_EQ(DeviceColour(2, lit), (std::vector<std::uint8_t>{static_cast<std::uint8_t>(lit), 200,
                                                             static_cast<std::uint8_t>(255 - lit)}));
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(m_page->ReadCustomColoursFromDevice());
    m_page->RestoreCustomColours();
  }
  // Whole records are compared, so the brightness and the positions without an LED must survive as
  // well.
  EXPECT_EQ(m_page->Profile().GetCustomLightColors(2, 170), stored);
}

TEST_F(KeyboardCustomColoursTest, GroupsRoundTripThroughTheProfileAndReachTheKeyboard) {
  SetUpPage(19, 1);
  m_page->SelectCustomGroup(1);
  EXPECT_EQ(m_lights->group, 1);
  EXPECT_EQ(m_page->LightState()[KeyboardLightState::kCustomGroup], 1);
  m_page->FillCustomColours(true);
  const int lit = Lit();
  EXPECT_EQ(DeviceColour(1, lit), (std::vector<std::uint8_t>{0x11, 0x22, 0x33}));
  EXPECT_EQ(Rgb(m_page->GetLedColour(130)), (std::vector<std::uint8_t>{0, 0, 0})) << "only LEDs 0 to 125 are filled";
  // A second page of the same profile shows the group and sends it on a reload.
  m_page.reset();
  m_page = std::make_unique<CMorvantaKeyboardDevice>(&m_hid);
  m_page->SetKindName(L"keyboard");
  m_page->SetLightDocumentName(L"tavix_light");
  m_page->SetKeyCount(170);
  m_page->SetLightCount(170);
  AddPanels();
  ASSERT_TRUE(Open());
  // The LED map is read without the full connect sequence, which would replace the profile's
  // lighting with the keyboard's block.
  ASSERT_TRUE(m_page->ReadDeviceInfo());
  m_page->LoadDeviceProfile();
  // Group 1 is blanked in the keyboard, so the colours found there after the reload can only have
  // come from the profile.
  m_keyboard->SetRegion(sim::SimRegion::CustomColours, kStride, std::vector<std::uint8_t>(510, 0));
  EXPECT_EQ(m_lights->group, 1) << "mode 19 shows the profile's group";
  EXPECT_EQ(m_page->Profile().GetCustomLightGroupIndex(), 1);
  EXPECT_EQ(m_page->Profile().GetCustomLightColors(1, 170)[static_cast<std::size_t>(lit)].red, 0x11);
  m_page->ReloadCustomColours();
  EXPECT_EQ(DeviceColour(1, lit), (std::vector<std::uint8_t>{0x11, 0x22, 0x33}));
  // With false the fill uses black in place of the light colour, and it too reaches the keyboard
  // at once.
  m_page->FillCustomColours(false);
  EXPECT_EQ(DeviceColour(1, lit), (std::vector<std::uint8_t>{0, 0, 0}));
}

}  // namespace
}  // namespace kbtest
