// CMorvantaMousePadDevice: the mouse pad's page. It renders the pad's light modes on the PC
// (PadLightEffects.cpp): a light thread steps the mode of the pad's light state, plays the light
// sequence and renders the per-LED custom effects after every pass.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "device/LightSequencePlayer.h"
#include "device/MorvantaUSBDevice.h"
#include "device/PerLedEffects.h"
#include "mouse/MorvantaMouseDevice.h"

class CMorvantaMousePadDevice : public CMorvantaUSBDevice {
 public:
  explicit CMorvantaMousePadDevice(hid::CHidBus* bus = nullptr);
  ~CMorvantaMousePadDevice() override;

  static DuiLib::CControlUI* CreateMorvantaMousePadDevice();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // --- Light effects -----------------------------------------------------------------------------
  // The light mode and speed (0..4) the pad's light thread renders, as its configuration gives them.
  void SetPadLightState(std::uint8_t mode, std::uint8_t speed);
  void StartLightThread();
  void StopLightThread();
  bool IsLightThreadRunning() const { return m_lightThread.Running(); }
  // One pass of the light thread: the pass count grows by one; the mode's step runs when the
  // count reaches the mode's threshold; the per-LED effects are rendered after it.
  MouseLightPass LightPass();
  int WaveStep();
  int MirrorTrailStep();
  int TrailStep();
  void RenderPerLedEffects();
  void PlayLightSequence();
  void SetLightSequence(const std::vector<LedEffectRecord>& entries);
  void SetLedRecords(const std::vector<LightInfoRecord>& records);
  std::uint32_t SequenceIndex();

 private:
  RgbColour LedRgb(int led) const;
  void RotateFirstEight(bool forward);

  std::mutex m_padLightLock;
  std::uint8_t m_padMode = 0;
  std::uint8_t m_padSpeed = 0;
  platform::WorkerSlot m_lightThread;
  std::recursive_mutex m_effectLock;
  std::uint32_t m_passCount = 0;
  std::uint8_t m_trailCalls = 0;
  CLightSequencePlayer m_sequencePlayer;
  CPerLedEffects m_perLed;
};
