// CLightSync: one lighting effect rendered for every device that follows the synchronised
// lighting. The UI thread sets the effect (SetState) and the devices that take part
// (SetDevices, Forget); the light-sync worker counts millisecond ticks and, at the pace of the
// effect's speed level, writes one colour word into every LED of every synchronised device.
// The main window runs the worker only while some device is synchronised. The effect, the step
// state and the device list are guarded by one lock.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "device/LightTables.h"
#include "platform/Sync.h"

class CMorvantaUSBDevice;

// The light mode byte of each synchronised effect type, by device kind (panels/DeviceKind.h).
// SyncTypeOfMode: the effect type of a mode, -1 for a mode that has no synchronised form.
int SyncTypeOfMode(int deviceKind, std::uint8_t mode);
// SyncModeOfType: the mode of an effect type (0-4) for a kind; -1 for an unknown kind or type.
int SyncModeOfType(int deviceKind, int type);

class CLightSync {
 public:
  // Counted ticks between two steps, by speed level 0 to 4 (every effect type alike).
  static constexpr std::array<std::uint8_t, 5> kTicksPerStep = {8, 6, 4, 2, 1};
  // A blink toggles after this many milliseconds per tick of its speed level.
  static constexpr std::uint32_t kBlinkMsPerTick = 200;
  // The worker's wait when no device follows the synchronised lighting (until the main window,
  // told of the change, stops it).
  static constexpr DWORD kIdleWaitMs = 1000;

  // The effect; speed and brightness levels are clamped to 0-4 when read.
  void SetState(const LightSyncState& state);
  LightSyncState State() const;
  // The devices in the order they are painted (mice, mouse pads, headsets, keyboards).
  void SetDevices(std::vector<CMorvantaUSBDevice*> devices);
  // A page that is going away leaves the list.
  void Forget(const CMorvantaUSBDevice* device);

  // True when some listed device has an open command channel and follows the lighting.
  bool HasSyncedDevice() const;
  // One pass of the worker at time now: counts a tick when the clock has moved on by more than
  // 1 ms, and runs the effect's step when enough ticks are counted. True when a step ran.
  bool Tick(DWORD now);
  // One frame of the effect, written to the synchronised devices.
  void Step(DWORD now);

  // The worker: user is the CLightSync. Each start counts its ticks afresh; the effect's step
  // state carries on from the last run.
  static unsigned ThreadProc(platform::ThreadParam* param);

 private:
  struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0, brightness = 0;
  };
  // The tick count starts again at the next Tick.
  void RestartTicks();
  // Runs the current effect's step; an unknown effect type runs nothing (false).
  bool RunStep(DWORD now);
  Rgb StepBreath();
  Rgb StepSteady() const;
  Rgb StepBlink(DWORD now);
  Rgb StepColourCycle();
  void ApplySyncColour(const Rgb& colour) const;
  std::uint8_t Level() const;
  std::uint8_t Speed() const;

  mutable std::mutex m_lock;
  LightSyncState m_state;
  std::vector<CMorvantaUSBDevice*> m_devices;
  std::uint8_t m_breathStep = 0;
  std::uint8_t m_breathColour = 0;
  std::uint8_t m_cycleIndex = 0;
  bool m_blinkOn = false;
  DWORD m_blinkTick = 0;
  std::uint8_t m_blinkColour = 0;
  DWORD m_lastTick = 0;
  bool m_started = false;
  unsigned m_ticks = 0;
};
