// IAudioLightPanel: the audio-light fields of a device page's lighting panel, as the page reads
// and writes them: the three words of the audio-reactive lighting record. A panel that has the
// fields answers GetInterface(kAudioLightPanelInterface) with its IAudioLightPanel part; a page
// whose panel does not answer keeps the record to itself.
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "uikit/UIString.h"

inline constexpr const wchar_t* kAudioLightPanelInterface = L"AudioLightPanel";

class IAudioLightPanel {
 public:
  virtual void SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c) = 0;
  virtual void GetAudioLightInfo(std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) = 0;

  // What the main window's audio-light handlers read of the panel. A panel without these
  // controls gives the neutral values below.
  // The record as the panel shows it; with takeButtonColour the audio colour button's colour
  // replaces the colour being edited. False when the panel cannot tell.
  virtual bool ReadAudioLightInfo(bool takeButtonColour, std::uint32_t& a, std::uint32_t& b, std::uint8_t& c) {
    (void)takeButtonColour;
    GetAudioLightInfo(a, b, c);
    return true;
  }
  // The audio palette's colour (ARGB).
  virtual DWORD GetAudioPaletteColor() { return 0xFF000000u; }
  // The text of the audio red (0), green (1) or blue (2) edit.
  virtual CDuiString GetAudioRgbText(int channel) {
    (void)channel;
    return CDuiString();
  }
  // The colour of the audio preset swatch n (ARGB).
  virtual DWORD GetAudioColorOptionColor(int n) {
    (void)n;
    return 0;
  }

 protected:
  ~IAudioLightPanel() = default;
};
