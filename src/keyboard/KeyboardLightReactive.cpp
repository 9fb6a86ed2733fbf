// The keyboard's moving-front and key-reactive light modes: four front bitmaps that together draw
// a growing diamond, the key events that reach the effects from the sync interface, and the steps
// of modes 7, 8, 9, 13, 14, 16 and 25.
#include <algorithm>

#include "keyboard/KeyboardLightTables.h"
#include "keyboard/MorvantaKeyboardDevice.h"

namespace {

enum Front { kUpLeft = 0, kUpRight = 1, kDownRight = 2, kDownLeft = 3 };

// The neighbourhood of a key in the area mode: column and row offsets with their weights.
struct Neighbour {
  int dc;
  int dr;
  int weight;
};
constexpr std::array<Neighbour, 12> kNeighbours = {{
    {0, -1, 150}, {0, 1, 150}, {-1, 0, 150}, {1, 0, 150},
    {0, -2, 90}, {0, 2, 90}, {-1, -1, 90}, {-1, 1, 90}, {1, -1, 90}, {1, 1, 90},
    {-2, 0, 60}, {2, 0, 60},
}};

// The matrix cell at (column, row), or 170 outside the matrix.
std::uint8_t CellAt(int column, int row) {
  if (column < 0 || column >= kKeyColumns || row < 0 || row >= kKeyRows) return kNoKey;
  return KeyMatrix[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

}  // namespace

// ---- Fronts -------------------------------------------------------------------------------------

std::uint8_t CMorvantaKeyboardDevice::FrontUnion(int column) const {
  const std::size_t c = static_cast<std::size_t>(column);
  return static_cast<std::uint8_t>(m_fronts[0][c] | m_fronts[1][c] | m_fronts[2][c] | m_fronts[3][c]);
}

void CMorvantaKeyboardDevice::SeedFrontsAt(int column, int row) {
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << row);
  for (auto& front : m_fronts) front[static_cast<std::size_t>(column)] |= bit;
}

void CMorvantaKeyboardDevice::LightKey(int led, bool colourful) {
  if (led < 0 || led >= kKeyboardLedCount) return;
  m_keyLevel[static_cast<std::size_t>(led)] = 255;
  if (colourful) m_colourIndex[static_cast<std::size_t>(led)] = static_cast<std::uint8_t>(EffectRandom() % kColourWheelCycle);
}

void CMorvantaKeyboardDevice::LightFronts() {
  const bool colourful = LightInfoSnapshot().MultiColour() != 0;
  for (int c = 0; c < kKeyColumns; ++c) {
    const std::uint8_t bits = FrontUnion(c);
    if (bits == 0) continue;
    for (int r = 0; r < kKeyRows; ++r) {
      if ((bits & (1u << r)) == 0) continue;
      const std::uint8_t cell = KeyMatrix[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
      if (cell < kNoKey) LightKey(cell, colourful);
    }
  }
}

void CMorvantaKeyboardDevice::AdvanceDiagonalFronts() {
  const auto old = m_fronts;
  constexpr std::size_t last = kKeyColumns - 1;
  auto& f1 = m_fronts[kUpLeft];
  auto& f2 = m_fronts[kUpRight];
  auto& f3 = m_fronts[kDownRight];
  auto& f4 = m_fronts[kDownLeft];
  for (std::size_t c = 0; c < last; ++c) {
    f1[c] = static_cast<std::uint8_t>((old[kUpLeft][c] >> 1) | old[kUpLeft][c + 1]);
    f4[c] = static_cast<std::uint8_t>((old[kDownLeft][c] << 1) | old[kDownLeft][c + 1]);
  }
  f1[last] = static_cast<std::uint8_t>(old[kUpLeft][last] >> 1);
  f4[last] = static_cast<std::uint8_t>(old[kDownLeft][last] << 1);
  for (std::size_t c = 1; c <= last; ++c) {
    f2[c] = static_cast<std::uint8_t>((old[kUpRight][c] >> 1) | old[kUpRight][c - 1]);
    f3[c] = static_cast<std::uint8_t>((old[kDownRight][c] << 1) | old[kDownRight][c - 1]);
  }
  f2[0] = static_cast<std::uint8_t>(old[kUpRight][0] >> 1);
  f3[0] = static_cast<std::uint8_t>(old[kDownRight][0] << 1);
}

void CMorvantaKeyboardDevice::AdvanceHorizontalFronts() {
  const auto old = m_fronts;
  constexpr std::size_t last = kKeyColumns - 1;
  m_fronts[kUpLeft].fill(0);
  m_fronts[kDownRight].fill(0);
  for (std::size_t c = 0; c < last; ++c) m_fronts[kDownLeft][c] = old[kDownLeft][c + 1];
  m_fronts[kDownLeft][last] = 0;
  for (std::size_t c = 1; c <= last; ++c) m_fronts[kUpRight][c] = old[kUpRight][c - 1];
  m_fronts[kUpRight][0] = 0;
}

bool CMorvantaKeyboardDevice::FindKeyCell(int position, int& column, int& row) const {
  if (position < 0 || position >= kNoKey) return false;
  for (int c = 0; c < kKeyColumns; ++c) {
    for (int r = 0; r < kKeyRows; ++r) {
      if (KeyMatrix[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] != position) continue;
      column = c;
      row = r;
      return true;
    }
  }
  return false;
}

void CMorvantaKeyboardDevice::StartRipple(int position, int action) {
  if (action != 1) return;
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  int c = 0;
  int r = 0;
  if (FindKeyCell(position, c, r)) SeedFrontsAt(c, r);
}

void CMorvantaKeyboardDevice::StartLineRipple(int position, int action) { StartRipple(position, action); }

void CMorvantaKeyboardDevice::SeedCornerFronts() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  SeedFrontsAt(1, 0);
}

void CMorvantaKeyboardDevice::SeedBottomFronts() {
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  SeedFrontsAt(9, 6);
}

// ---- Key events ---------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::OnKeyEvent(int code, int action) {
  if (action != 1 && action != 2) return;
  // The key maps are rebuilt on the UI thread under the same lock.
  std::lock_guard<std::recursive_mutex> lock(m_effectLock);
  int position = -1;
  for (const auto& [slot, slotCode] : m_keySlotMap) {
    if (slot < 0 || slot >= kKeyboardLedCount || slotCode != code) continue;
    position = slot;
    break;  // the map is ordered: the first match is the lowest position
  }
  if (position < 0) return;
  DispatchReactiveKey(position, action);
}

void CMorvantaKeyboardDevice::DispatchReactiveKey(int position, int action) {
  switch (LightInfoSnapshot().Mode()) {
    case 25: ReactiveAreaKeyEvent(position, action); break;
    case 8: StartRipple(position, action); break;
    case 7: ReactiveKeyEvent(position, action); break;
    case 9: StartLineRipple(position, action); break;
    default: break;
  }
}

void CMorvantaKeyboardDevice::ReactiveKeyEvent(int position, int action) {
  if (position < 0 || position >= kKeyboardLedCount) return;
  const std::size_t k = static_cast<std::size_t>(position);
  m_keyState[k] = static_cast<std::uint8_t>(action);
  m_keyLevel[k] = 255;
  m_colourIndex[k] = static_cast<std::uint8_t>(EffectRandom() % kColourWheelCycle);
}

void CMorvantaKeyboardDevice::ReactiveAreaKeyEvent(int position, int action) {
  if (position < 0 || position >= kLitKeyCount) return;
  int c = 0;
  int r = 0;
  if (!FindKeyCell(position, c, r)) return;
  const std::size_t key = static_cast<std::size_t>(position);
  if (action == 1) {
    m_keyState[key] = 1;
    m_keyHeld[key] = 1;
    m_keyLevel[key] = 255;
    for (const Neighbour& n : kNeighbours) {
      const std::uint8_t cell = CellAt(c + n.dc, r + n.dr);
      if (cell == kNoKey) continue;
      m_keyState[cell] = 1;
      m_keyLevel[cell] = static_cast<std::uint8_t>(std::min(255, m_keyLevel[cell] + n.weight));
    }
    return;
  }
  for (const Neighbour& n : kNeighbours) {
    const int nc = c + n.dc;
    const int nr = r + n.dr;
    const std::uint8_t cell = CellAt(nc, nr);
    if (cell == kNoKey || IsNearHeldKey(nc, nr, position) != 0) continue;
    m_keyState[cell] = 2;
    const int drop = n.weight == 150 ? 15 : 90;
    m_keyLevel[cell] = static_cast<std::uint8_t>(std::max(0, m_keyLevel[cell] - drop));
  }
  if (IsNearHeldKey(c, r, position) == 0) m_keyState[key] = 2;
  m_keyHeld[key] = 0;
}

int CMorvantaKeyboardDevice::IsNearHeldKey(int column, int row, int position) {
  const auto heldOther = [&](int c, int r) {
    const std::uint8_t cell = CellAt(c, r);
    return cell != kNoKey && cell != position && m_keyHeld[cell] == 1;
  };
  if (heldOther(column, row)) return 1;
  for (const Neighbour& n : kNeighbours) {
    if (heldOther(column + n.dc, row + n.dr)) return 1;
  }
  return 0;
}

// ---- Steps --------------------------------------------------------------------------------------

void CMorvantaKeyboardDevice::ReactiveGlowStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  for (int led = 0; led < kLitKeyCount; ++led) {
    const std::size_t k = static_cast<std::size_t>(led);
    if (m_keyState[k] == 1) m_keyLevel[k] = static_cast<std::uint8_t>(std::min(255, m_keyLevel[k] + 15));
    if (m_keyState[k] == 2) m_keyLevel[k] = static_cast<std::uint8_t>(std::max(0, m_keyLevel[k] - 5));
    DrawKey(led, info);
  }
}

void CMorvantaKeyboardDevice::ReactiveRippleStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  LightFronts();
  AdvanceDiagonalFronts();
  for (int led = 0; led < kLitKeyCount; ++led) {
    const std::size_t k = static_cast<std::size_t>(led);
    FadeKeyStep(static_cast<std::uint8_t>(led), 8);
    m_colourIndex[k] = static_cast<std::uint8_t>(m_colourIndex[k] + 7 >= kColourWheelCycle ? 0 : m_colourIndex[k] + 7);
    DrawKey(led, info);
  }
}

void CMorvantaKeyboardDevice::ReactiveLineStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  LightFronts();
  AdvanceHorizontalFronts();
  for (int led = 0; led < kLitKeyCount; ++led) {
    FadeKeyStep(static_cast<std::uint8_t>(led), 9);
    DrawKey(led, info);
  }
}

void CMorvantaKeyboardDevice::CornerBounceStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  if (FrontUnion(1) == 1) SeedFrontsAt(1, 0);
  if (FrontUnion(kKeyColumns - 1) == 64) SeedFrontsAt(kKeyColumns - 1, 6);
  LightFronts();
  AdvanceDiagonalFronts();
  for (const std::uint8_t key : KeyOrder) {
    if (key == kNoKey) continue;
    FadeKeyStep(key, 16);
    DrawKey(key, info);
  }
}

void CMorvantaKeyboardDevice::BottomBounceStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const std::uint8_t seedColumn = FrontUnion(9);
  if (seedColumn == 1) SeedFrontsAt(9, 0);
  if (seedColumn == 64) SeedFrontsAt(9, 6);
  if (m_frontPhase > 1) {
    m_frontPhase = 0;
    LightFronts();
    AdvanceDiagonalFronts();
  }
  ++m_frontPhase;
  for (int led = 0; led < kLitKeyCount; ++led) {
    FadeKeyStep(static_cast<std::uint8_t>(led), 13);
    DrawKey(led, info);
  }
}

void CMorvantaKeyboardDevice::GatherBurstStep() {
  const LightInfoRecord info = LightInfoSnapshot();
  const bool colourful = info.MultiColour() != 0;
  switch (m_frontPhase) {
    case 0:
      for (const std::uint8_t cell : GatherGroups[std::min<std::size_t>(m_effectStep, GatherGroups.size() - 1)]) {
        if (cell < kNoKey) LightKey(cell, colourful);
      }
      ++m_effectStep;
      if (m_effectStep >= GatherGroups.size()) {
        m_effectStep = 0;
        m_frontPhase = 1;
      }
      break;
    case 1:
      if (m_effectStep < 31) {
        for (const std::uint8_t key : GatherRing[m_effectStep % GatherRing.size()]) LightKey(key, colourful);
        ++m_effectStep;
      } else if (m_keyLevel[72] == 0) {
        m_frontPhase = 2;
        m_effectStep = 0;
      }
      break;
    case 2:
      StartRipple(52, 1);
      m_frontPhase = 3;
      break;
    case 3:
      LightFronts();
      AdvanceDiagonalFronts();
      if (m_keyLevel[124] != 0) m_frontPhase = 4;
      break;
    default:
      if (m_keyLevel[124] == 0) {
        m_frontPhase = 0;
        m_effectStep = 0;
      }
      break;
  }
  for (int led = 0; led < kLitKeyCount; ++led) {
    FadeKeyStep(static_cast<std::uint8_t>(led), 14);
    DrawKey(led, info);
  }
}
