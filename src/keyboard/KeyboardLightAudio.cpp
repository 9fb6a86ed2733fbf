// The keyboard's audio-reactive light modes: mode 29 draws bars, rings, peaks or beat ripples from
// the 25 band levels that the main window hands over, mode 30 shows the colour it hands over.
// The level buffer is filled on the UI thread and taken whole by the light thread under the
// audio lock, so a step never sees half a frame and a level is used once.
#include <algorithm>
#include <numeric>

#include "keyboard/KeyboardLightTables.h"
#include "keyboard/MorvantaKeyboardDevice.h"

namespace {

using Levels = std::array<std::int32_t, CMorvantaKeyboardDevice::kAudioBands>;

constexpr std::uint8_t kAudioRainbow = 7;
// The light modes that take the main window's band levels and audio colour.
constexpr std::uint8_t kAudioLevelsMode = 29;
constexpr std::uint8_t kAudioColourMode = 30;

std::uint8_t Scaled(std::uint8_t level, int value) { return static_cast<std::uint8_t>((level * value) >> 8); }

// The part of a band level that is quiet: 600 for silence, 0 at 2000, negative above. Levels
// below silence count as silence; the product is taken wide so that no level can overflow it.
std::int64_t Quiet(std::int32_t level) { return 600 - static_cast<std::int64_t>(std::max(level, 0)) * 600 / 2000; }
// The same, with an overload (a negative result) counted as 500.
std::int64_t QuietClamped(std::int64_t quiet) { return quiet < 0 ? 500 : quiet; }

RgbColour Background(const AudioLightRecord& r) { return {r.bytes[1], r.bytes[2], r.bytes[3]}; }
RgbColour Foreground(const AudioLightRecord& r) { return {r.bytes[4], r.bytes[5], r.bytes[6]}; }
bool Rainbow(const AudioLightRecord& r) { return r.bytes[kAudioRainbow] != 0; }

std::uint8_t CellAt(int column, int row) {
  if (column < 0 || column >= kKeyColumns || row < 0 || row >= kKeyRows) return kNoKey;
  return KeyMatrix[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

bool IsLit(std::uint8_t cell) { return cell < kLitKeyCount; }

// Sums of consecutive groups of bands, each divided by 3.
template <std::size_t N>
std::array<std::int32_t, 6> GroupLevels(const Levels& levels, const std::array<int, N>& sizes) {
  std::array<std::int32_t, 6> groups{};
  std::size_t band = 0;
  for (std::size_t g = 0; g < N && g < groups.size(); ++g) {
    std::int64_t sum = 0;
    for (int i = 0; i < sizes[g] && band < levels.size(); ++i) sum += levels[band++];
    groups[g] = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum / 3, INT32_MIN, INT32_MAX));
  }
  return groups;
}

}  // namespace

// ---- Inputs -------------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::OnAudioLevels(const std::int32_t* levels, int count) {
  const int received = levels == nullptr ? 0 : std::clamp(count, 0, kAudioBands);
  {
    std::lock_guard<std::mutex> lock(m_audioLock);
    m_audioLevels.fill(0);
    std::copy(levels, levels + received, m_audioLevels.begin());
  }
  const LightInfoRecord info = LightInfoSnapshot();
  if (info.Mode() != 29 || AudioRecordSnapshot().bytes[0] != 2) return;
  // The beat ripple takes the levels itself: a loud frame adds more to the beat sum, and every
  // 71 a ripple starts from key 51.
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  const Levels taken = TakeAudioLevels();
  std::int64_t sum = 0;
  for (const std::int32_t v : taken) sum += QuietClamped(Quiet(v));
  const std::int64_t mean = sum / kAudioBands;
  m_beatSum += static_cast<std::int32_t>(25 - mean * 25 / 600);
  if (m_beatSum < 71) return;
  m_beatSum = 0;
  StartRipple(51, 1);
}

bool CMorvantaKeyboardDevice::NeedsAudioFrames() const {
  if (m_commandTransport.IsOpen() == 0 || m_commandTransport.IsLightSynced() || !LightOutputUsed()) return false;
  const std::uint8_t mode = LightInfoSnapshot().Mode();
  return mode == kAudioLevelsMode || mode == kAudioColourMode;
}

void CMorvantaKeyboardDevice::OnAudioColours(const std::int32_t* values, int count) {
  if (values == nullptr || count <= 0) return;
  std::lock_guard<std::mutex> lock(m_audioLock);
  const int received = std::min(count, kAudioColourValues);
  std::copy(values, values + received, m_audioColour.begin());
}

void CMorvantaKeyboardDevice::SetAudioLightSettings(std::uint32_t a, std::uint32_t b, std::uint8_t c) {
  CMorvantaUSBDevice::SetAudioLightSettings(a, b, c);
  m_profile.SetAudioLightInfo(a, b, c);
  std::lock_guard<std::mutex> lock(m_audioLock);
  m_audioLightShared = AudioLightRecord::FromWords(a, b, c);
}

AudioLightRecord CMorvantaKeyboardDevice::GetAudioLightSettings() {
  const AudioLightRecord record = CMorvantaUSBDevice::GetAudioLightSettings();
  std::lock_guard<std::mutex> lock(m_audioLock);
  m_audioLightShared = record;
  return record;
}

AudioLightRecord CMorvantaKeyboardDevice::AudioRecordSnapshot() {
  std::lock_guard<std::mutex> lock(m_audioLock);
  return m_audioLightShared;
}

std::int32_t CMorvantaKeyboardDevice::AudioLevel(int band) {
  if (band < 0 || band >= kAudioBands) return 0;
  std::lock_guard<std::mutex> lock(m_audioLock);
  return m_audioLevels[static_cast<std::size_t>(band)];
}

Levels CMorvantaKeyboardDevice::TakeAudioLevels() {
  std::lock_guard<std::mutex> lock(m_audioLock);
  Levels taken = m_audioLevels;
  m_audioLevels.fill(0);
  return taken;
}

void CMorvantaKeyboardDevice::ResetAudioBuffers() {
  m_peakFlags.fill(1);
  std::lock_guard<std::mutex> lock(m_audioLock);
  m_audioLevels.fill(0);
}

// ---- Drawing ------------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::AudioBarKey(int led, const AudioLightRecord& record, RgbColour wheel, std::uint8_t level) {
  m_keyLevel[static_cast<std::size_t>(led)] = 255;
  PaintLed(led, Rainbow(record) ? wheel : Foreground(record), Scaled(level, 255));
}

void CMorvantaKeyboardDevice::AudioRestKey(int led, const AudioLightRecord& record, RgbColour wheel, std::uint8_t level) {
  const std::uint8_t keyLevel = m_keyLevel[static_cast<std::size_t>(led)];
  if (keyLevel >= 10) {
    PaintLed(led, Rainbow(record) ? wheel : Foreground(record), Scaled(level, keyLevel));
  } else {
    PaintLed(led, Background(record), level);
  }
}

bool CMorvantaKeyboardDevice::AudioKeyDark(int column, int row, std::uint8_t threshold) const {
  const std::uint8_t cell = CellAt(column, row);
  return !IsLit(cell) || m_keyLevel[cell] < threshold;
}

// ---- Steps --------------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::AudioStep() {
  switch (AudioRecordSnapshot().bytes[0]) {
    case 0: AudioColumnBarsStep(); break;
    case 1: AudioSplitBarsStep(); break;
    case 2: AudioBeatRippleStep(); break;
    case 3: AudioRingsStep(); break;
    case 4: AudioColumnPeaksStep(); break;
    case 5: AudioRowBarsStep(); break;
    case 6: AudioRowPeaksStep(); break;
    default: break;
  }
}

void CMorvantaKeyboardDevice::AudioColumnBarsStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const AudioLightRecord record = AudioRecordSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  const Levels levels = TakeAudioLevels();
  for (int c = 0; c < kKeyColumns; ++c) {
    // The bar's top row: 7 for silence (no bar), 1 at 2000, 0 for the whole column.
    const std::int64_t top = (Quiet(levels[static_cast<std::size_t>(c)]) + 100) * 6 / 600;
    const RgbColour wheel = WheelColour((m_effectStep + 10 * (c + 1)) % kColourWheelCycle);
    for (int r = 0; r < kKeyRows; ++r) {
      const std::uint8_t key = CellAt(c, r);
      if (!IsLit(key)) continue;
      if (r >= top) {
        AudioBarKey(key, record, wheel, level);
        continue;
      }
      if (r == 0 || AudioKeyDark(c, r - 1, 10)) FadeKeyStep(key, 29);
      AudioRestKey(key, record, wheel, level);
    }
  }
  if (m_effectStep3 > 30) {
    m_effectStep3 = 0;
    m_effectStep2 = WrapStep(info.Direction(), kAudioBands, m_effectStep2, 1);
  }
  ++m_effectStep3;
}

void CMorvantaKeyboardDevice::AudioRowBarsStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const AudioLightRecord record = AudioRecordSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  const auto groups = GroupLevels(TakeAudioLevels(), std::array<int, 6>{2, 3, 3, 4, 5, 7});
  for (int r = 0; r < kKeyRows; ++r) {
    const std::int64_t quiet = QuietClamped(Quiet(groups[static_cast<std::size_t>(5 - r)]));
    const std::int64_t end = 23 - (quiet + 100) * 23 / 600;
    for (int c = 0; c < kKeyColumns; ++c) {
      const std::uint8_t key = CellAt(c, r);
      if (!IsLit(key)) continue;
      const RgbColour wheel = WheelColour((m_effectStep + 3 * (c + 1)) % kColourWheelCycle);
      if (c <= end) {
        AudioBarKey(key, record, wheel, level);
        continue;
      }
      if (c >= kKeyColumns - 2 || AudioKeyDark(c + 1, r, 10)) FadeKeyStep(key, 29);
      AudioRestKey(key, record, wheel, level);
    }
  }
  m_effectStep2 = WrapStep(info.Direction(), 8, m_effectStep2, 1);
}

void CMorvantaKeyboardDevice::AudioSplitBarsStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const AudioLightRecord record = AudioRecordSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  m_effectStep2 = WrapStep(info.Direction(), kAudioBands, m_effectStep2, 1);
  const Levels levels = TakeAudioLevels();
  for (int r = 0; r < kKeyRows; ++r) {
    const std::size_t left = static_cast<std::size_t>((m_effectStep2 + 3 * (r + 1)) % kAudioBands);
    const std::int64_t leftStart = (QuietClamped(Quiet(levels[left])) + 100) * 12 / 600;
    const std::int64_t rightReach = 12 - (QuietClamped(Quiet(levels[static_cast<std::size_t>(1 + 2 * r)])) + 100) * 12 / 600;
    for (int c = 0; c < kKeyColumns; ++c) {
      const std::uint8_t key = CellAt(c, r);
      if (!IsLit(key)) continue;
      const RgbColour wheel = WheelColour((m_effectStep + 7 * (c + 1)) % kColourWheelCycle);
      const bool leftHalf = c <= 8;
      const bool inBar = leftHalf ? c >= leftStart : c - 9 <= rightReach;
      if (inBar) {
        AudioBarKey(key, record, wheel, level);
        continue;
      }
      const bool outermost = leftHalf ? c == 0 : c >= kKeyColumns - 2;
      if (outermost || AudioKeyDark(leftHalf ? c - 1 : c + 1, r, 10)) FadeKeyStep(key, 29);
      AudioRestKey(key, record, wheel, level);
    }
  }
}

void CMorvantaKeyboardDevice::AudioRingsStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const Levels levels = TakeAudioLevels();
  std::int64_t sum = 0;
  for (const std::int32_t v : levels) sum += QuietClamped(Quiet(v));
  const int loud = static_cast<int>(sum / kAudioBands * 20 / 600);
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, static_cast<std::uint8_t>(loud));
  for (int r = 0; r < static_cast<int>(RingTable.size()); ++r) {
    const std::uint8_t index = static_cast<std::uint8_t>((m_effectStep + 9 * (r + 1)) % kColourWheelCycle);
    const bool lit = r < 20 - loud;
    for (const std::uint8_t cell : RingTable[static_cast<std::size_t>(r)]) {
      const std::uint8_t key = FindOrderedKey(cell);
      if (key == kNoKey) continue;
      if (lit) {
        m_keyLevel[key] = 255;
        m_colourIndex[key] = index;
      } else {
        FadeKeyStep(key, 0);
      }
      PaintLed(key, WheelColour(m_colourIndex[key]), Scaled(level, m_keyLevel[key]));
    }
  }
}

void CMorvantaKeyboardDevice::AudioColumnPeaksStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const AudioLightRecord record = AudioRecordSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  if (m_effectStep3 > 10) m_effectStep3 = 0;
  ++m_effectStep3;
  const Levels levels = TakeAudioLevels();
  for (int c = 0; c < kKeyColumns; ++c) {
    const std::size_t band = static_cast<std::size_t>((m_effectStep2 + 1 + c) % kAudioBands);
    const std::int64_t top = (Quiet(levels[band]) + 100) * 6 / 600;
    std::int32_t& peak = m_peakFlags[static_cast<std::size_t>(c)];
    if (peak != 0 && AudioKeyDark(c, kKeyRows - 1, 10)) peak = 0;
    for (int r = 0; r < kKeyRows; ++r) {
      const std::uint8_t key = CellAt(c, r);
      if (!IsLit(key)) continue;
      if (r == 0 || AudioKeyDark(c, r - 1, 5)) FadeKeyStep(key, 29);
      AudioRestKey(key, record, WheelColour(m_colourIndex[key]), level);
      if (r >= top && peak == 0) {
        m_keyLevel[key] = 255;
        peak = 1;
      }
    }
  }
}

void CMorvantaKeyboardDevice::AudioRowPeaksStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const AudioLightRecord record = AudioRecordSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  const auto groups = GroupLevels(TakeAudioLevels(), std::array<int, 6>{2, 2, 3, 4, 5, 5});
  m_effectStep2 = WrapStep(info.Direction(), kAudioBands, m_effectStep2, 1);
  int hue = m_effectStep;
  for (int r = 0; r < kKeyRows; ++r) {
    const std::int64_t reach = QuietClamped(Quiet(groups[static_cast<std::size_t>(r)])) * 23 / 600;
    const bool even = r % 2 == 0;
    for (int c = 0; c < kKeyColumns; ++c) {
      const std::uint8_t key = CellAt(c, r);
      if (!IsLit(key)) continue;
      const RgbColour wheel = WheelColour(hue);
      hue = (hue + 2) % kColourWheelCycle;
      // The odd rows mirror the even ones: both light 23 - reach columns, none on silence.
      const bool inBar = even ? c >= reach : c < 23 - reach;
      if (inBar) {
        AudioBarKey(key, record, wheel, level);
        continue;
      }
      const bool outermost = even ? c <= 1 : c >= kKeyColumns - 2;
      if (outermost || AudioKeyDark(even ? c - 1 : c + 1, r, 10)) FadeKeyStep(key, 29);
      AudioRestKey(key, record, wheel, level);
    }
  }
}

void CMorvantaKeyboardDevice::AudioBeatRippleStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const AudioLightRecord record = AudioRecordSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  LightFronts();
  AdvanceDiagonalFronts();
  const int count = std::min(LedColourCount(), kKeyboardLedCount);
  for (int led = 0; led < count; ++led) {
    const std::size_t k = static_cast<std::size_t>(led);
    FadeKeyStep(static_cast<std::uint8_t>(led), 29);
    m_colourIndex[k] = static_cast<std::uint8_t>(m_colourIndex[k] + 9 >= kColourWheelCycle ? 0 : m_colourIndex[k] + 9);
    if (m_keyLevel[k] >= 10) {
      PaintLed(led, Rainbow(record) ? WheelColour(m_colourIndex[k]) : Foreground(record), Scaled(level, m_keyLevel[k]));
    } else {
      PaintLed(led, Background(record), level);
    }
  }
}

void CMorvantaKeyboardDevice::AudioColourStep() {
  const std::uint8_t level = BrightnessOfLevel(LightInfoSnapshot().Brightness());
  std::array<std::int32_t, 6> colour{};
  {
    std::lock_guard<std::mutex> lock(m_audioLock);
    colour = m_audioColour;
  }
  const auto channel = [](std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  FillLeds(MakeLedWord(channel(colour[0]), channel(colour[1]), channel(colour[2]), level));
}
