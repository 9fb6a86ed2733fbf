// The keyboard's light-effect framework and its ambient modes: step timing, the mode table, the
// start states and the steps that light the keyboard without key presses or audio.
#include <algorithm>

#include "keyboard/KeyboardLightTables.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "platform/Tick.h"

namespace {

std::uint8_t Scaled(std::uint8_t level, int value) { return static_cast<std::uint8_t>((level * value) >> 8); }

std::uint8_t AddModulo(int value, int add, int period) { return static_cast<std::uint8_t>((value + add) % period); }

// The lit keys of a matrix column or row: cells below 126.
bool IsLitKey(std::uint8_t cell) { return cell < kLitKeyCount; }

// FindOrderedKey for every byte value, built once.
const std::array<std::uint8_t, 256>& OrderedKeyLookup() {
  static const std::array<std::uint8_t, 256> lookup = [] {
    std::array<std::uint8_t, 256> table{};
    for (int led = 0; led < 256; ++led) table[static_cast<std::size_t>(led)] = FindOrderedKeyIn(static_cast<std::uint8_t>(led));
    return table;
  }();
  return lookup;
}

}  // namespace

// ---- Timing -------------------------------------------------------------------------------------

int CMorvantaKeyboardDevice::SpeedRowOfMode(std::uint8_t mode) {
  if (mode == 26) return 5;
  if (mode == 27) return 23;
  if ((mode >= 1 && mode <= 27) || mode == 30) return mode;
  return -1;
}

KeyboardLightPass CMorvantaKeyboardDevice::DecideLightPass(std::uint8_t mode, std::uint8_t speedIndex,
                                                           CLightTickCounter& ticks) {
  if (mode == 29) return ticks.TakeMoreThan(1) ? KeyboardLightPass::kStep : KeyboardLightPass::kIdle;
  const int row = SpeedRowOfMode(mode);
  if (row < 0) return KeyboardLightPass::kSequence;
  // The page only produces speed indices 0 to 3; anything else takes the fastest column.
  const std::size_t column = std::min<std::size_t>(speedIndex, 3);
  const std::uint8_t threshold = KeyboardSpeedTable[static_cast<std::size_t>(row)][column];
  return ticks.TakeAtLeast(threshold) ? KeyboardLightPass::kStep : KeyboardLightPass::kIdle;
}

void CMorvantaKeyboardDevice::BeginLightTicks() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  m_lightTicks.Start(GetTickCount());
}

KeyboardLightPass CMorvantaKeyboardDevice::LightPass(std::uint8_t mode, std::uint8_t speedIndex) {
  KeyboardLightPass pass = KeyboardLightPass::kIdle;
  {
    std::lock_guard<std::recursive_mutex> lock(m_effectLock);
    m_lightTicks.Observe(GetTickCount());
    pass = DecideLightPass(mode, speedIndex, m_lightTicks);
    if (pass == KeyboardLightPass::kStep) RunModeStep(mode);
  }
  // The sequence and the per-LED effects take their own locks, never inside the effect lock.
  if (pass == KeyboardLightPass::kSequence) PlayLightSequence();
  RenderPerLedEffects();
  return pass;
}

void CMorvantaKeyboardDevice::RunModeStep(std::uint8_t mode) {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  switch (mode) {
    case 1: ColumnWaveStep(); break;
    case 2: ColumnDriftStep(); break;
    case 3: SpiralWaveStep(); break;
    case 4: ColourCycleStep(); break;
    case 5: BreathingStep(); break;
    case 6: StaticStep(); break;
    case 7: ReactiveGlowStep(); break;
    case 8: ReactiveRippleStep(); break;
    case 9: ReactiveLineStep(); break;
    case 10: TwinkleStep(); break;
    case 11: KeyColourCycleStep(); break;
    case 12: RowWaveStep(); break;
    case 13: BottomBounceStep(); break;
    case 14: GatherBurstStep(); break;
    case 15: ColumnRainStep(); break;
    case 16: CornerBounceStep(); break;
    case 17: PresetColourStep(); break;
    case 18: RingWaveStep(); break;
    case 19: CustomColoursStep(); break;
    case 20: LightsOffStep(); break;
    case 21: SnakeStep(); break;
    case 22: DiagonalRainStep(); break;
    case 23: BlinkStep(); break;
    case 24: RadarSweepStep(); break;
    case 25: ReactiveGlowStep(); break;
    case 26: BreathingFourColoursStep(); break;
    case 27: BlinkFourColoursStep(); break;
    case 29: AudioStep(); break;
    case 30: AudioColourStep(); break;
    default: break;
  }
}

void CMorvantaKeyboardDevice::StartLightMode(std::uint8_t mode, std::uint8_t previousMode) {
  if (mode == previousMode && mode != 19) return;
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  ResetEffectState();
  switch (mode) {
    case 13: SeedBottomFronts(); break;
    case 15: InitColumnRain(); break;
    case 16: SeedCornerFronts(); break;
    case 19: break;
    case 22: InitDiagonalRain(); break;
    default: InitColourIndices(); break;
  }
}

// ---- Shared pieces ------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::SeedEffectRandom(std::uint32_t seed) {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  m_effectRandom.seed(seed);
}

int CMorvantaKeyboardDevice::EffectRandom() { return static_cast<int>(m_effectRandom() % 32768u); }

RgbColour CMorvantaKeyboardDevice::FixedColourOf(const LightInfoRecord& info) {
  return RgbColour{info.Red(), info.Green(), info.Blue()};
}

RgbColour CMorvantaKeyboardDevice::WheelColour(int index) { return ColourWheel[static_cast<std::size_t>(index & 0xFF)]; }

void CMorvantaKeyboardDevice::PaintLed(int led, RgbColour colour, std::uint8_t brightness) {
  StoreLedColour(led, MakeLedWord(colour.red, colour.green, colour.blue, brightness));
}

void CMorvantaKeyboardDevice::DrawKey(int led, const LightInfoRecord& info) {
  const std::size_t k = static_cast<std::size_t>(led);
  const RgbColour colour = info.MultiColour() != 0 ? WheelColour(m_colourIndex[k]) : FixedColourOf(info);
  PaintLed(led, colour, Scaled(BrightnessOfLevel(info.Brightness()), m_keyLevel[k]));
}

std::uint8_t CMorvantaKeyboardDevice::FindOrderedKey(std::uint8_t led) { return OrderedKeyLookup()[led]; }

std::uint8_t CMorvantaKeyboardDevice::ColourIndex(int led) const {
  return led >= 0 && led < kKeyboardLedCount ? m_colourIndex[static_cast<std::size_t>(led)] : 0;
}

std::uint8_t CMorvantaKeyboardDevice::KeyState(int led) const {
  return led >= 0 && led < kKeyboardLedCount ? m_keyState[static_cast<std::size_t>(led)] : 0;
}

std::uint8_t CMorvantaKeyboardDevice::KeyHeld(int led) const {
  return led >= 0 && led < kKeyboardLedCount ? m_keyHeld[static_cast<std::size_t>(led)] : 0;
}

std::uint8_t CMorvantaKeyboardDevice::RainPhase(int led) const {
  return led >= 0 && led < kKeyboardLedCount ? m_rainPhase[static_cast<std::size_t>(led)] : 0;
}

std::uint8_t CMorvantaKeyboardDevice::Front(int front, int column) const {
  if (front < 0 || front >= 4 || column < 0 || column >= kKeyColumns) return 0;
  return m_fronts[static_cast<std::size_t>(front)][static_cast<std::size_t>(column)];
}

// ---- Start states -------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::ResetEffectState() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  m_effectStep = 0;
  m_frontPhase = 0;
  m_colourIndex.fill(0);
  m_keyState.fill(0);
  m_keyLevel.fill(0);
  for (auto& front : m_fronts) front.fill(0);
  ResetAudioBuffers();
}

void CMorvantaKeyboardDevice::InitColourIndices() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  int value = 0;
  for (std::size_t n = 0; n < m_colourIndex.size(); ++n) {
    value = (value + 33) % kColourWheelCycle;
    m_colourIndex[n] = static_cast<std::uint8_t>(value == 0 ? kColourWheelCycle : value);
  }
}

void CMorvantaKeyboardDevice::InitColumnRain() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  for (int c = 0; c < kKeyColumns; ++c) {
    for (int r = 0; r < kKeyRows; ++r) {
      const std::uint8_t key = KeyMatrix[c][r];
      if (key >= kNoKey) continue;
      m_keyLevel[key] = ColumnRainPhases[c][r];
      m_colourIndex[key] = static_cast<std::uint8_t>(6 * c);
    }
  }
}

void CMorvantaKeyboardDevice::InitDiagonalRain() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  for (int c = 0; c < kKeyColumns; ++c) {
    int a = kColourWheelCycle - 8 * c;
    for (int r = 0; r < 7; ++r) {
      int b = a - 35;
      if (b < 0) b += 193;
      const std::uint8_t key = DiagonalRainTable[c][r];
      if (key < kNoKey) {
        m_rainPhase[key] = static_cast<std::uint8_t>(b);
        m_colourIndex[key] = static_cast<std::uint8_t>(7 * c);
      }
      a = b;
    }
  }
}

// ---- Ambient steps ------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::ColumnWaveStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool colourful = info.MultiColour() != 0;
  const int period = colourful ? kColourWheelCycle : kWavePeriod;
  m_effectStep = WrapStep(info.Direction(), static_cast<std::uint8_t>(period), m_effectStep, 1);
  int index = (m_effectStep + 1) % period;
  for (int c = 0; c < kKeyColumns; ++c) {
    const RgbColour colour = colourful ? WheelColour(index) : FixedColourOf(info);
    const std::uint8_t brightness = colourful ? level : Scaled(level, WaveCurve[static_cast<std::size_t>(index)]);
    for (const std::uint8_t key : KeyMatrix[c]) {
      if (IsLitKey(key)) PaintLed(key, colour, brightness);
    }
    index = (index + 7) % period;
  }
}

void CMorvantaKeyboardDevice::ColumnDriftStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool colourful = info.MultiColour() != 0;
  const int period = colourful ? kColourWheelCycle : 128;
  const int advance = colourful ? 2 : 7;
  m_effectStep = WrapStep(info.Direction(), static_cast<std::uint8_t>(period), m_effectStep, 1);
  int index = m_effectStep;
  for (int c = 0; c < kKeyColumns; ++c) {
    const RgbColour colour = colourful ? WheelColour(index) : FixedColourOf(info);
    const std::uint8_t brightness = colourful ? level : Scaled(level, PulseCurve[static_cast<std::size_t>(index)]);
    for (const std::uint8_t key : KeyMatrix[c]) {
      if (IsLitKey(key)) PaintLed(key, colour, brightness);
    }
    index = (index + advance) % period;
  }
}

void CMorvantaKeyboardDevice::SpiralWaveStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  const bool colourful = info.MultiColour() != 0;
  const int period = colourful ? kColourWheelCycle : kWavePeriod;
  m_effectStep = WrapStep(info.Direction(), static_cast<std::uint8_t>(period), m_effectStep, 1);
  int index = m_effectStep;
  for (const std::uint8_t key : KeyOrder) {
    if (key == kNoKey) continue;
    if (colourful) {
      PaintLed(key, WheelColour(index), level);
    } else {
      PaintLed(key, FixedColourOf(info), Scaled(level, WaveCurve[static_cast<std::size_t>(index)]));
    }
    index = (index + 5) % period;
  }
}

int CMorvantaKeyboardDevice::BreathingStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = static_cast<std::uint8_t>(m_effectStep + 1 >= kBreathingPeriod ? 0 : m_effectStep + 1);
  const std::uint8_t brightness = Scaled(level, BreathingCurve[m_effectStep]);
  int written = 0;
  for (int c = 0; c < kKeyColumns; ++c) {
    const RgbColour colour = info.MultiColour() != 0 ? WheelColour(7 * c) : FixedColourOf(info);
    for (const std::uint8_t key : KeyMatrix[c]) {
      if (!IsLitKey(key)) continue;
      PaintLed(key, colour, brightness);
      ++written;
    }
  }
  return written;
}

int CMorvantaKeyboardDevice::StaticStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  if (info.MultiColour() == 0) return CMorvantaUSBDevice::StaticStep();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  int written = 0;
  for (int r = 0; r < static_cast<int>(RingTable.size()); ++r) {
    const RgbColour colour = WheelColour(138 - 12 * r);
    for (const std::uint8_t cell : RingTable[static_cast<std::size_t>(r)]) {
      const std::uint8_t key = FindOrderedKey(cell);
      if (key == kNoKey) continue;
      PaintLed(key, colour, level);
      ++written;
    }
  }
  return written;
}

void CMorvantaKeyboardDevice::TwinkleStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  for (int pick = 0; pick < 6; ++pick) {
    const std::uint8_t j = TwinkleChoices[static_cast<std::size_t>(EffectRandom() % 104)];
    const std::uint8_t led = KeyOrder[j];
    const int colour = EffectRandom() % kColourWheelCycle;
    if (led == kNoKey) continue;
    m_colourIndex[led] = static_cast<std::uint8_t>(colour);
    m_keyLevel[led] = 255;
  }
  for (int led = 0; led < kLitKeyCount; ++led) {
    FadeKeyStep(static_cast<std::uint8_t>(led), 10);
    DrawKey(led, info);
  }
}

void CMorvantaKeyboardDevice::KeyColourCycleStep() {
  const std::uint8_t level = BrightnessOfLevel(LightInfoSnapshot().Brightness());
  for (int led = 0; led < kKeyboardLedCount; ++led) {
    std::uint8_t& index = m_colourIndex[static_cast<std::size_t>(led)];
    index = static_cast<std::uint8_t>(index + 1 >= kColourWheelCycle ? 0 : index + 1);
    if (led < kLitKeyCount) PaintLed(led, WheelColour(index), level);
  }
}

void CMorvantaKeyboardDevice::RowWaveStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  int index = (m_effectStep + 1) % kColourWheelCycle;
  for (int r = 0; r < kKeyRows; ++r) {
    for (int c = 0; c < kKeyColumns; ++c) {
      const std::uint8_t key = KeyMatrix[c][r];
      if (IsLitKey(key)) PaintLed(key, WheelColour(index), level);
    }
    index = AddModulo(index, 24, kColourWheelCycle);
  }
}

void CMorvantaKeyboardDevice::ColumnRainStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  for (const std::uint8_t key : KeyOrder) {
    if (key == kNoKey) continue;
    int phase = m_keyLevel[key] + 2;
    if (phase >= kPulsePeriod) {
      phase = 0;
      m_colourIndex[key] = static_cast<std::uint8_t>(EffectRandom() % kColourWheelCycle);
    }
    m_keyLevel[key] = static_cast<std::uint8_t>(phase);
    const RgbColour colour = info.MultiColour() != 0 ? WheelColour(m_colourIndex[key]) : FixedColourOf(info);
    PaintLed(key, colour, Scaled(level, PulseCurve[static_cast<std::size_t>(phase)]));
  }
}

void CMorvantaKeyboardDevice::PresetColourStep() {
  // The preset choice is the page's own light record (its byte 11, "ZZCCLedMode" in the
  // profile), which the UI thread keeps up to date.
  const LightInfoRecord info = LightInfoSnapshot();
  switch (info.ZzccMode()) {
    case 1: m_effectStep = 25; break;
    case 2: m_effectStep = 70; break;
    case 3: m_effectStep = 95; break;
    default: m_effectStep = 174; break;
  }
  const RgbColour colour = WheelColour(m_effectStep);
  FillLeds(MakeLedWord(colour.red, colour.green, colour.blue, BrightnessOfLevel(info.Brightness())));
}

void CMorvantaKeyboardDevice::RingWaveStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), kColourWheelCycle, m_effectStep, 1);
  int index = m_effectStep;
  for (const auto& ring : RingTable) {
    index = AddModulo(index, 7, kColourWheelCycle);
    for (const std::uint8_t cell : ring) {
      const std::uint8_t key = FindOrderedKey(cell);
      if (key != kNoKey) PaintLed(key, WheelColour(index), level);
    }
  }
}

void CMorvantaKeyboardDevice::CustomColoursStep() {
  const std::uint32_t level = BrightnessOfLevel(LightInfoSnapshot().Brightness());
  for (int led = 0; led < kLitKeyCount; ++led) {
    StoreLedColour(led, (LoadLedColour(led) & 0x00FFFFFFu) | level << 24);
  }
}

void CMorvantaKeyboardDevice::SnakeStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const bool forward = info.Direction() != 0;
  if (forward) {
    if (m_effectStep >= kNoKey) {
      m_effectStep = 0;
    } else {
      if (m_effectStep < SnakePath.size()) SetKeyBrightness(SnakePath[m_effectStep], 254);
      ++m_effectStep;
    }
  } else if (m_effectStep == 0) {
    m_effectStep = kNoKey;
  } else {
    if (m_effectStep < SnakePath.size()) SetKeyBrightness(SnakePath[m_effectStep], 254);
    --m_effectStep;
  }
  for (const std::uint8_t key : KeyOrder) {
    if (key == kNoKey) continue;
    FadeKeyStep(key, 21);
    DrawKey(key, info);
  }
}

void CMorvantaKeyboardDevice::DiagonalRainStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  for (const std::uint8_t key : KeyOrder) {
    if (key == kNoKey) continue;
    // A start phase may be 192 itself; the pulse curve has 192 entries, so any phase past its
    // end starts the pulse again.
    int phase = m_rainPhase[key] + 1;
    if (phase >= kPulsePeriod) {
      phase = 0;
      m_colourIndex[key] = static_cast<std::uint8_t>(EffectRandom() % kColourWheelCycle);
    }
    m_rainPhase[key] = static_cast<std::uint8_t>(phase);
    const RgbColour colour = info.MultiColour() != 0 ? WheelColour(m_colourIndex[key]) : FixedColourOf(info);
    PaintLed(key, colour, Scaled(level, PulseCurve[static_cast<std::size_t>(phase)]));
  }
}

void CMorvantaKeyboardDevice::RadarSweepStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t level = BrightnessOfLevel(info.Brightness());
  m_effectStep = WrapStep(info.Direction(), static_cast<std::uint8_t>(RadarTable.size()), m_effectStep, 1);
  for (const std::uint8_t key : RadarTable[m_effectStep]) {
    if (key == kNoKey) continue;
    m_keyLevel[key] = 255;
    m_colourIndex[key] = 0;
  }
  const bool colourful = info.MultiColour() != 0;
  for (int led = 0; led < kKeyboardLedCount; ++led) {
    const std::size_t k = static_cast<std::size_t>(led);
    if (m_keyLevel[k] != 0) m_keyLevel[k] = static_cast<std::uint8_t>(std::max(0, m_keyLevel[k] - 5));
    // The hue of a swept key moves on until it rests at 255.
    if (m_colourIndex[k] != 255) m_colourIndex[k] = static_cast<std::uint8_t>(std::min(255, m_colourIndex[k] + 3));
    if (colourful) {
      PaintLed(led, WheelColour(m_colourIndex[k]), level);
    } else {
      PaintLed(led, FixedColourOf(info), Scaled(level, m_keyLevel[k]));
    }
  }
}
