// The main window's side of the headset's audio controls: each reaches the selected headset's
// audio operations, and does nothing when the selected device is not a headset.
#include "app/MainWnd.h"
#include "app/MainWndForwarders.h"
#include "app/MsgWnd.h"
#include "device/HeadsetAudioOperations.h"
#include "device/MorvantaUSBDevice.h"
#include "headset/ConfLib.h"
#include "panels/DeviceKind.h"

namespace {

IHeadsetAudioOperations* SelectedHeadset(CMainWnd& wnd) {
  CMorvantaUSBDevice* device = wnd.GetSelectedDevice();
  if (device == nullptr || device->GetDeviceKind() != kDeviceKindHeadset) return nullptr;
  return static_cast<IHeadsetAudioOperations*>(device->GetInterface(kHeadsetAudioInterface));
}

}  // namespace

void CMainWndForwarders::OnMagicVoiceToggled() {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->ToggleMagicVoice();
}

void CMainWndForwarders::OnMagicVoiceSelected(int voice) {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->SelectMagicVoice(voice);
}

void CMainWndForwarders::OnMicMuteToggled() {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->ToggleMicMute();
}

void CMainWndForwarders::OnMicVolumeChanged() {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->SetMicVolume();
}

void CMainWndForwarders::OnMonitorMuteToggled() {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->ToggleMonitorMute();
}

void CMainWndForwarders::OnMonitorVolumeChanged() {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->SetMonitorVolume();
}

void CMainWndForwarders::OnEqBandChanged(int band) {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->SetEqBand(band);
}

void CMainWndForwarders::OnEqPresetSelected(int preset) {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->ApplyEqPreset(preset);
}

void CMainWndForwarders::OnCustomEqSelected() {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->ApplyCustomEq();
}

void CMainWndForwarders::SaveCustomEqPreset() {
  auto* headset = SelectedHeadset(m_wnd);
  if (headset == nullptr) return;
  const int result = headset->SaveCustomEq();
  if (result == 0) {
    ShowMessageBox(nullptr, nullptr, L"message_text_5", m_wnd.m_pm.GetDPI(), true, 0);
  } else if (result == -1 && headset->LastSaveRefusedFull()) {
    ShowMessageBox(nullptr, nullptr, L"hs_eq_too_many_text", m_wnd.m_pm.GetDPI(), true, 0);
  }
}

void CMainWndForwarders::DeleteCustomEqPreset() {
  if (auto* headset = SelectedHeadset(m_wnd)) headset->DeleteCustomEq();
}

void CMainWnd::InstallAudioLibraryNotices() {
  // The audio library's two failure notices, as plain boxes with a confirm button.
  // The binding outlives the window: the notice keeps no pointer to it.
  const int dpi = m_pm.GetDPI();
  CConfLib::Instance().SetNoticeFunction([dpi](const wchar_t* text) { ShowMessageBox(nullptr, nullptr, text, dpi, false, 0); });
}
