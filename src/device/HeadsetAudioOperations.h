// IHeadsetAudioOperations: the audio operations a headset page offers the main window. A page
// that has them answers GetInterface(kHeadsetAudioInterface) with this part, so the main window
// reaches them without knowing the page's class.
#pragma once

inline constexpr const wchar_t* kHeadsetAudioInterface = L"HeadsetAudio";

class IHeadsetAudioOperations {
 public:
  virtual void ToggleMagicVoice() = 0;
  virtual void SelectMagicVoice(int n) = 0;
  virtual void ToggleMicMute() = 0;
  virtual void SetMicVolume() = 0;
  virtual void ToggleMonitorMute() = 0;
  virtual void SetMonitorVolume() = 0;
  virtual void SetEqBand(int band) = 0;
  virtual void ApplyEqPreset(int n) = 0;
  virtual void ApplyCustomEq() = 0;
  // 1 saved, 0 the name exists, -1 refused (no name and no selection, or the list is full).
  virtual int SaveCustomEq() = 0;
  virtual void DeleteCustomEq() = 0;
  // The last SaveCustomEq refused a new name because the list is full.
  virtual bool LastSaveRefusedFull() const = 0;

 protected:
  ~IHeadsetAudioOperations() = default;
};
