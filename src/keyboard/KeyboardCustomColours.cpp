// The keyboard's custom per-key colours (light mode 19). The page's colour list, indexed by key
// position, holds the current group; the profile keeps every group, and the keyboard keeps each
// in its custom colour memory: at group x 512, 3 bytes {R, G, B} per LED.
//
// The keyboard is always given the colours as the user chose them, never scaled by their
// brightness: what is read back from it is stored in the profile again, so scaled colours would
// darken the stored ones a little more on every round.
#include <algorithm>

#include "keyboard/KeyboardLightTables.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "panels/LightControlUI.h"
#include "panels/LightModePanel.h"
#include "platform/Trace.h"

namespace {

constexpr int kBlockStride = 512;
constexpr std::uint8_t kCustomColourMode = 19;

ILightModePanel* LightModePanelOf(CLightControlUI* panel) {
  return panel != nullptr ? static_cast<ILightModePanel*>(panel->GetInterface(kLightModePanelInterface)) : nullptr;
}

CustomLightColour ColourOfWord(std::uint32_t word) {
  return CustomLightColour{static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>((word >> 8) & 0xFF),
                           static_cast<std::uint8_t>((word >> 16) & 0xFF), static_cast<std::uint8_t>(word >> 24)};
}

std::uint32_t WithRgb(std::uint32_t word, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return MakeLedWord(r, g, b, static_cast<std::uint8_t>(word >> 24));
}

}  // namespace

int CMorvantaKeyboardDevice::CurrentCustomGroup() const { return LightInfoSnapshot().CustomGroup(); }

int CMorvantaKeyboardDevice::CustomLedCount() const { return std::min<int>(m_deviceInfo.KeySlotCount(), kMaxLeds); }

std::vector<CustomLightColour> CMorvantaKeyboardDevice::ColourListOf() const {
  std::vector<CustomLightColour> colours;
  for (int i = 0; i < LedColourCount(); ++i) colours.push_back(ColourOfWord(LoadLedColour(i)));
  return colours;
}

void CMorvantaKeyboardDevice::SetColourList(const std::vector<CustomLightColour>& colours) {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const int count = std::min<int>(LedColourCount(), static_cast<int>(colours.size()));
  for (int i = 0; i < count; ++i) {
    const CustomLightColour& c = colours[static_cast<std::size_t>(i)];
    StoreLedColour(i, MakeLedWord(c.red, c.green, c.blue, c.alpha));
  }
}

std::array<std::uint8_t, 512> CMorvantaKeyboardDevice::BuildCustomColourBlock() const {
  std::array<std::uint8_t, 512> block{};
  const int leds = CustomLedCount();
  for (int i = 0; i < LedColourCount(); ++i) {
    const std::uint8_t led = KeyLedOf(i);
    // A position without an LED, or whose LED lies past the keyboard's LEDs or the block, has no
    // place in the block.
    if (led == kNoSlot || led >= leds || 3 * led + 2 >= kBlockStride) continue;
    const std::uint32_t word = LoadLedColour(i);
    block[3u * led] = static_cast<std::uint8_t>(word & 0xFF);
    block[3u * led + 1] = static_cast<std::uint8_t>((word >> 8) & 0xFF);
    block[3u * led + 2] = static_cast<std::uint8_t>((word >> 16) & 0xFF);
  }
  return block;
}

bool CMorvantaKeyboardDevice::ReadCustomColoursFromDevice() {
  std::array<std::uint8_t, 512> block{};
  const int leds = CustomLedCount();
  const int group = CurrentCustomGroup();
  if (m_commandTransport.ReadCustomColourBlock(block.data(), leds * 3, group, kBlockStride) != CMD_OK) return false;
  {
    std::lock_guard<std::recursive_mutex> lock(m_effectLock);
    for (int i = 0; i < LedColourCount(); ++i) {
      const std::uint8_t led = KeyLedOf(i);
      if (led == kNoSlot || led >= leds || 3 * led + 2 >= kBlockStride) continue;
      StoreLedColour(i, WithRgb(LoadLedColour(i), block[3u * led], block[3u * led + 1], block[3u * led + 2]));
    }
  }
  m_profile.SetCustomLightColors(ColourListOf(), group);
  SetColourList(m_profile.GetCustomLightColors(group, LedColourCount()));
  WriteCustomColours();
  return true;
}

int CMorvantaKeyboardDevice::WriteCustomColours() {
  if (LightInfoSnapshot().Mode() != kCustomColourMode) return 0;
  const std::array<std::uint8_t, 512> block = BuildCustomColourBlock();
  const int result = m_commandTransport.WriteCustomColourBlock(block.data(), CustomLedCount() * 3, CurrentCustomGroup(),
                                                               kBlockStride);
  if (result != CMD_OK) Trace(L"keyboard: custom colours of group %d not written (%d)\n", CurrentCustomGroup(), result);
  return result;
}

void CMorvantaKeyboardDevice::PaintCustomKey(int position) {
  const LightInfoRecord info = LightInfoSnapshot();
  if (info.Mode() != kCustomColourMode || position < 0 || position >= LedColourCount()) return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_effectLock);
    StoreLedColour(position, WithRgb(LoadLedColour(position), info.Red(), info.Green(), info.Blue()));
  }
  ILightModePanel* panel = LightModePanelOf(m_lightPanel);
  const int group = panel != nullptr ? panel->GetCustomMode() : -1;
  if (group < 0) return;  // no group chosen: the key changes on the page only
  m_profile.SetCustomLightColors(ColourListOf(), group);
  SaveDeviceProfile();
  // The group just stored is the one the keyboard gets.
  const std::array<std::uint8_t, 512> block = BuildCustomColourBlock();
  m_commandTransport.WriteCustomColourBlock(block.data(), CustomLedCount() * 3, group, kBlockStride);
}

void CMorvantaKeyboardDevice::SelectCustomGroup(int group) {
  if (ILightModePanel* panel = LightModePanelOf(m_lightPanel)) panel->SelectCustomMode(group);
  m_profile.SetCustomLightGroupIndex(group);
  m_lightState[KeyboardLightState::kCustomGroup] = static_cast<std::uint8_t>(group);
  SaveDeviceProfile();
}

void CMorvantaKeyboardDevice::FillCustomColours(bool lit) {
  const LightInfoRecord info = LightInfoSnapshot();
  {
    std::lock_guard<std::recursive_mutex> lock(m_effectLock);
    const int count = std::min(LedColourCount(), kLitKeyCount);
    for (int i = 0; i < count; ++i) {
      const std::uint32_t word = LoadLedColour(i);
      StoreLedColour(i, lit ? WithRgb(word, info.Red(), info.Green(), info.Blue()) : WithRgb(word, 0, 0, 0));
    }
  }
  const std::array<std::uint8_t, 512> block = BuildCustomColourBlock();
  m_commandTransport.WriteCustomColourBlock(block.data(), CustomLedCount() * 3, CurrentCustomGroup(), kBlockStride);
  ILightModePanel* panel = LightModePanelOf(m_lightPanel);
  const int group = panel != nullptr ? panel->GetCustomMode() : -1;
  if (group < 0) return;
  m_profile.SetCustomLightColors(ColourListOf(), group);
  SaveDeviceProfile();
}

void CMorvantaKeyboardDevice::WriteProfileColoursToKeyboard() {
  const int group = m_profile.GetCustomLightGroupIndex();
  SetColourList(m_profile.GetCustomLightColors(group, LedColourCount()));
  const std::array<std::uint8_t, 512> block = BuildCustomColourBlock();
  m_commandTransport.WriteCustomColourBlock(block.data(), CustomLedCount() * 3, group, kBlockStride);
}

void CMorvantaKeyboardDevice::LoadCustomGroupColours() {
  WriteProfileColoursToKeyboard();
  if (ILightModePanel* panel = LightModePanelOf(m_lightPanel)) panel->SelectCustomMode(m_profile.GetCustomLightGroupIndex());
}

void CMorvantaKeyboardDevice::ReloadCustomColours() { WriteProfileColoursToKeyboard(); }

void CMorvantaKeyboardDevice::RestoreCustomColours() {
  const int group = CurrentCustomGroup();
  SetColourList(m_profile.GetCustomLightColors(group, LedColourCount()));
  const std::array<std::uint8_t, 512> block = BuildCustomColourBlock();
  const int result = m_commandTransport.WriteCustomColourBlock(block.data(), CustomLedCount() * 3, group, kBlockStride);
  if (result != CMD_OK) Trace(L"keyboard: custom colours of group %d not restored (%d)\n", group, result);
}
