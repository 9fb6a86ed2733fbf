// The main window's side of the audio-reactive lighting: the recorder link's start and stop, the
// recorder's frames and colour records, the colour-channel sliders, the audio-light group dialog,
// the colour picker and the closing of the sub-windows.
#include <cstdio>

#include "app/ColorSelectWnd.h"
#include "app/DeviceKindTable.h"
#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "app/MsgWnd.h"
#include "app/MusicWnd.h"
#include "app/PrivateMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "device/ScreenPage.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "uikit/UISlider.h"

using namespace DuiLib;

namespace {

// The page of a kind at a position, or null when the position names none.
CMorvantaUSBDevice* PageAt(const std::vector<CMorvantaUSBDevice*>& pages, int position) {
  if (position < 0 || static_cast<size_t>(position) >= pages.size()) return nullptr;
  return pages[static_cast<size_t>(position)];
}

}  // namespace

static_assert(UWM_LIGHT_USE_CHANGED == CMorvantaUSBDevice::kLightUseMessage, "the pages post the window's message");

void CMainWndForwarders::StartAudioRecorder() {
  const HWND main = m_wnd.GetHWND();
  m_recorder.SetMainWindow(main);
  m_recorder.SetProgramPath(platform::NativePath(
      platform::JoinPath({platform::ProgramFolder(), CAudioRecorderLink::kProgramFile})));
  // The report's box is modal: it is opened from a timer of its own, not inside the watchdog's.
  m_recorder.SetMissingReport([main] { ::SetTimer(main, TIMER_RECORDER_MISSING, 10); });
  m_recorder.SetFramesWanted([this] { return AnyPageNeedsAudioFrames(); });
  // The watchdog is a timer of the window: slot kRecorderSlot keeps no thread.
  m_recorder.StartWatchdog();
  m_recorder.Launch();
  m_audioStyle = ReadAudioStyleSet(m_wnd.m_audioDevice);
  m_recorder.SendAudioStyle(m_audioStyle);
}

void CMainWndForwarders::StopAudioRecorder() { m_recorder.Stop(); }

void CMainWndForwarders::ReportRecorderMissing() {
  // The watchdog starts nothing while the box is open.
  m_recorder.SetReportOpen(true);
  ShowMessageBox(m_wnd.GetHWND(), L"", L"Record open failed!", m_wnd.m_dpi, false, 0);
  m_recorder.SetReportOpen(false);
}

void CMainWndForwarders::OnRecorderTimer(UINT_PTR id) { m_recorder.OnTimer(id); }

bool CMainWndForwarders::AnyPageNeedsAudioFrames() const {
  for (const DeviceKindRow& kind : DeviceKindTable) {
    for (const CMorvantaUSBDevice* page : m_wnd.PagesOf(kind.kind)) {
      if (page != nullptr && page->NeedsAudioFrames()) return true;
    }
  }
  return false;
}

void CMainWndForwarders::OnLightUseChanged() {
  // Acknowledged first: a change while the decision is made posts the notice again.
  for (const DeviceKindRow& kind : DeviceKindTable) {
    for (CMorvantaUSBDevice* page : m_wnd.PagesOf(kind.kind)) {
      if (page != nullptr) page->AcknowledgeLightUse();
    }
  }
  m_recorder.ReconsiderCapture();
}

void CMainWndForwarders::OnAudioSpectrum() {
  // A frame nobody uses tells the recorder to stop again; the frame itself goes on as usual.
  m_recorder.OnFrame();
  const CAudioSpectrum::Result due = m_spectrum.AddFrame(m_wnd.m_messages.AudioFrame());
  if (due.keyboardDue) {
    if (CMorvantaUSBDevice* page = PageAt(m_wnd.PagesOf(kDeviceKindKeyboard), m_wnd.m_keyboardPosition)) {
      const CAudioSpectrum::Frame buffer = m_spectrum.KeyboardBuffer();
      page->OnAudioLevels(buffer.data(), CAudioSpectrum::kFrameSamples);
    }
  }
  if (due.mouseDue) {
    if (CMorvantaUSBDevice* page = PageAt(m_wnd.PagesOf(kDeviceKindMouse), m_wnd.m_mousePosition)) {
      const CAudioSpectrum::Frame buffer = m_spectrum.MouseBuffer();
      page->OnAudioLevels(buffer.data(), CAudioSpectrum::kFrameSamples);
    }
  }
}

void CMainWndForwarders::ForwardAudioColours() {
  CMorvantaUSBDevice* page = PageAt(m_wnd.PagesOf(kDeviceKindKeyboard), m_wnd.m_keyboardPosition);
  if (page == nullptr) return;
  const auto& colours = m_wnd.m_messages.AudioColours();
  page->OnAudioColours(colours.data(), static_cast<int>(colours.size()));
}

void CMainWndForwarders::OnRecorderColourChanged(TNotifyUI& msg) {
  auto* slider = msg.pSender != nullptr ? static_cast<CSliderUI*>(msg.pSender->GetInterface(L"Slider")) : nullptr;
  if (slider == nullptr) return;
  const CDuiString name = msg.pSender->GetName();
  struct Channel {
    const wchar_t* slider;
    const wchar_t* label;
    const wchar_t* format;
  };
  static const Channel kChannels[] = {
      {L"R_light_slider", L"R_light_label", L"R %d"},
      {L"G_light_slider", L"G_light_label", L"G %d"},
      {L"B_light_slider", L"B_light_label", L"B %d"},
  };
  for (int i = 0; i < 3; ++i) {
    const Channel& c = kChannels[i];
    if (name.CompareNoCase(c.slider) != 0) continue;
    const int value = slider->GetValue();
    // Posted: a slow recorder never holds the window up while the slider moves.
    m_recorder.PostColourChannel(i, value);
    if (CControlUI* label = m_wnd.m_pm.FindControl(c.label)) {
      wchar_t text[32];
      std::swprintf(text, 32, c.format, value);
      label->SetText(text);
    }
    return;
  }
}

void CMainWndForwarders::SaveAudioFile() {
  if (m_wnd.m_audioFilePath.IsEmpty()) return;
  Json::Value document = m_wnd.m_jsonHelper.ReadJson(m_wnd.m_audioFilePath);
  if (!document.isObject()) document = Json::Value(Json::objectValue);
  document["Device"] = m_wnd.m_audioDevice;
  m_wnd.m_jsonHelper.WriteJson(m_wnd.m_audioFilePath, document);
}

void CMainWndForwarders::ShowMusicWindow() {
  if (m_wnd.m_musicWnd != nullptr) return;  // open at most once
  MusicWnd dialog;
  if (dialog.Create(m_wnd.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 369, 276) == nullptr) return;
  dialog.SetDpi(m_wnd.m_dpi);
  dialog.SetStyles(ReadAudioStyleSet(m_wnd.m_audioDevice));
  m_wnd.m_musicWnd = dialog.GetHWND();
  dialog.CenterWindow();
  const UINT result = dialog.ShowModal();
  m_wnd.m_musicWnd = nullptr;
  if (result != 1) return;
  m_audioStyle = dialog.GetStyles();
  m_recorder.SendAudioStyle(m_audioStyle);
  WriteAudioStyleSet(m_wnd.m_audioDevice, m_audioStyle);
  SaveAudioFile();
}

bool CMainWndForwarders::RunColourPicker(DWORD start, DWORD& chosen) {
  if (m_wnd.m_colourWnd != nullptr) return false;  // one picker at a time
  CColorSelectWnd picker;
  if (picker.Create(m_wnd.GetHWND(), L"PalletDialog", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572) ==
      nullptr) {
    return false;
  }
  picker.SetDpi(m_wnd.m_dpi);
  m_wnd.m_colourWnd = picker.GetHWND();
  picker.SetColor(start);
  picker.ShowSevenColour(false);
  picker.CenterWindow();
  const UINT result = picker.ShowModal();
  m_wnd.m_colourWnd = nullptr;
  if (result != 1) return false;
  chosen = picker.GetColor();
  return true;
}

void CMainWndForwarders::PickPenColour() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  IScreenPage* screen = device != nullptr ? device->ScreenPage() : nullptr;
  if (screen == nullptr) return;
  DWORD chosen = 0;
  if (RunColourPicker(screen->GetPenColour(), chosen)) screen->SetPenColour(chosen);
}

void CMainWndForwarders::PickBackgroundColour() {
  CMorvantaUSBDevice* device = m_wnd.GetSelectedDevice();
  IScreenPage* screen = device != nullptr ? device->ScreenPage() : nullptr;
  if (screen == nullptr) return;
  DWORD chosen = 0;
  if (RunColourPicker(screen->GetBackgroundColour(), chosen)) screen->ApplyBackgroundColour(chosen);
}

void CMainWndForwarders::CloseSubWindows() {
  const HWND windows[] = {m_wnd.m_settingsWnd, m_wnd.m_aboutWnd, m_wnd.m_colourWnd, m_wnd.m_musicWnd};
  for (HWND hwnd : windows) {
    if (hwnd != nullptr) ::SendMessage(hwnd, WM_CLOSE, 0, 0);
  }
}
