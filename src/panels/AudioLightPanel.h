// IAudioLightPanel: the audio-light fields of a device page's lighting panel, as the page reads
// and writes them: the three words of the audio-reactive lighting record. A panel that has the
// fields answers GetInterface(kAudioLightPanelInterface) with its IAudioLightPanel part; a page
// whose panel does not answer keeps the record to itself.
#pragma once

#include <cstdint>

inline constexpr const wchar_t* kAudioLightPanelInterface = L"AudioLightPanel";

class IAudioLightPanel {
 public:
  virtual void SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) = 0;
  virtual void GetAudioLightInfo(std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) = 0;

 protected:
  ~IAudioLightPanel() = default;
};
