// The lighting panel's audio-light controls: each reads the selected device's audio-light record
// (with or without the panel's colour button), changes one part of it, stores it in the page,
// saves the profile and applies the lighting.
#include <cwctype>
#include <functional>

#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "device/DeviceRecords.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/AudioLightPanel.h"

using namespace DuiLib;

namespace {

// Record bytes: 0 audio mode, 1-3 background, 4-6 foreground, 7 seven-colour flag, 8 colour type.
constexpr int kBackground = 1;
constexpr int kForeground = 4;
constexpr int kSevenColour = 7;
constexpr int kColourType = 8;

CControlUI* AudioPanelProc(CControlUI* control, void*) {
  return control != nullptr && control->GetInterface(kAudioLightPanelInterface) != nullptr ? control : nullptr;
}

IAudioLightPanel* AudioPanelOf(CMorvantaUSBDevice& device) {
  CControlUI* found = device.FindControl(&AudioPanelProc, nullptr, UIFIND_ALL);
  return found != nullptr ? static_cast<IAudioLightPanel*>(found->GetInterface(kAudioLightPanelInterface)) : nullptr;
}

AudioLightRecord ReadRecord(CMorvantaUSBDevice& device, bool withButton) {
  if (withButton) {
    if (IAudioLightPanel* panel = AudioPanelOf(device)) {
      std::uint32_t a = 0, b = 0;
      std::uint8_t c = 0;
      if (panel->ReadAudioLightInfo(true, a, b, c)) return AudioLightRecord::FromWords(a, b, c);
    }
  }
  return device.GetAudioLightSettings();
}

void SetColour(AudioLightRecord& rec, int first, DWORD argb) {
  rec.bytes[static_cast<size_t>(first)] = static_cast<std::uint8_t>((argb >> 16) & 0xFF);
  rec.bytes[static_cast<size_t>(first + 1)] = static_cast<std::uint8_t>((argb >> 8) & 0xFF);
  rec.bytes[static_cast<size_t>(first + 2)] = static_cast<std::uint8_t>(argb & 0xFF);
}

// A colour for the side the panel edits: the foreground (which ends the seven colours) when the
// colour-type flag is set, else the background.
void SetEditedColour(AudioLightRecord& rec, DWORD argb) {
  if (rec.bytes[kColourType] != 0) {
    SetColour(rec, kForeground, argb);
    rec.bytes[kSevenColour] = 0;
  } else {
    SetColour(rec, kBackground, argb);
  }
}

// The number of an audio colour edit: its leading digits, above 255 held at 255; an empty edit,
// or one without digits (a minus sign among them), gives 0.
int ChannelValue(const CDuiString& text) {
  long value = 0;
  for (wchar_t ch : text.str()) {
    if (!std::iswdigit(ch)) break;
    value = value * 10 + (ch - L'0');
    if (value > 255) return 255;
  }
  return static_cast<int>(value);
}

void ChangeAudioLight(CMorvantaUSBDevice* device, bool withButton, const std::function<void(AudioLightRecord&)>& change) {
  if (device == nullptr) return;
  AudioLightRecord rec = ReadRecord(*device, withButton);
  change(rec);
  device->SetAudioLightSettings(rec.A(), rec.B(), rec.C());
  device->SaveDeviceProfile();
  device->ApplyProfileLighting();
}

}  // namespace

void CMainWndForwarders::RefreshAudioLight() {
  ChangeAudioLight(m_wnd.GetSelectedDevice(), true, [](AudioLightRecord&) {});
}

void CMainWndForwarders::StoreAudioLightChecks() {
  ChangeAudioLight(m_wnd.GetSelectedDevice(), false, [](AudioLightRecord&) {});
}

void CMainWndForwarders::ApplyAudioPaletteColour() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  IAudioLightPanel* panel = AudioPanelOf(*device);
  const DWORD colour = panel != nullptr ? panel->GetAudioPaletteColor() : 0xFF000000u;
  ChangeAudioLight(device, true, [colour](AudioLightRecord& rec) {
    const AudioLightRecord before = rec;
    if (rec.bytes[kColourType] != 0) {
      SetColour(rec, kForeground, colour);
      // Only a foreground that really changes ends the seven colours.
      if (rec.bytes[kForeground] != before.bytes[kForeground] || rec.bytes[kForeground + 1] != before.bytes[kForeground + 1] ||
          rec.bytes[kForeground + 2] != before.bytes[kForeground + 2]) {
        rec.bytes[kSevenColour] = 0;
      }
    } else {
      SetColour(rec, kBackground, colour);
    }
  });
}

void CMainWndForwarders::ApplyAudioRgbEdit(int channel) {
  if (channel < 0 || channel > 2) return;
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  IAudioLightPanel* panel = AudioPanelOf(*device);
  const int value = ChannelValue(panel != nullptr ? panel->GetAudioRgbText(channel) : CDuiString());
  ChangeAudioLight(device, false, [channel, value](AudioLightRecord& rec) {
    if (rec.bytes[kColourType] != 0) {
      rec.bytes[static_cast<size_t>(kForeground + channel)] = static_cast<std::uint8_t>(value);
      rec.bytes[kSevenColour] = 0;
    } else {
      rec.bytes[static_cast<size_t>(kBackground + channel)] = static_cast<std::uint8_t>(value);
    }
  });
}

void CMainWndForwarders::ApplyAudioPresetColour(int swatch) {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  if (device == nullptr) return;
  IAudioLightPanel* panel = AudioPanelOf(*device);
  const DWORD colour = panel != nullptr ? panel->GetAudioColorOptionColor(swatch) : 0;
  ChangeAudioLight(device, true, [colour](AudioLightRecord& rec) { SetEditedColour(rec, colour); });
}

void CMainWndForwarders::ClearAudioBackground() {
  ChangeAudioLight(m_wnd.GetSelectedDevice(), true,
                            [](AudioLightRecord& rec) { SetColour(rec, kBackground, 0); });
}
