// The device list "device_select_layout": showing, hiding and selecting the entries, browsing
// them, the entries' online reports and the selected device.
#include "app/MainWnd.h"

#include "device/MorvantaUSBDevice.h"
#include "panels/DeviceOptionUI.h"
#include "panels/MacroControlUI.h"
#include "platform/Trace.h"
#include "uikit/UITabLayout.h"

using namespace DuiLib;

namespace {

CTabLayoutUI* TabOf(CPaintManagerUI& pm, LPCTSTR name) {
  if (name == nullptr || *name == L'\0') return nullptr;
  CControlUI* control = pm.FindControl(name);
  return control != nullptr ? static_cast<CTabLayoutUI*>(control->GetInterface(L"TabLayout")) : nullptr;
}

}  // namespace

void CMainWnd::ShowDeviceOption(int position, bool show, bool select) {
  if (CDeviceOptionUI* entry = EntryAt(position)) {
    entry->SetVisible(show);
    if (select) {
      CTabLayoutUI* pages = TabOf(m_pm, entry->GetBoundTabName());
      const int pageIndex = entry->GetBoundTabIndex();
      if (pages == nullptr || pageIndex < 0) return;
      pages->SelectItem(pageIndex);
      CTabLayoutUI* power = TabOf(m_pm, entry->GetPowerSwitchName());
      if (power == nullptr) return;
      if (entry->GetPowerSwitchIndex() < 0) {
        power->SetVisible(false);
      } else {
        power->SetVisible(true);
        power->SelectItem(entry->GetPowerSwitchIndex());
      }
    }
    entry->SetSelected(select);
  }
  const int count = EntryCount();
  int shown = 0;
  int syncSelected = 0;
  for (int i = 0; i < count; ++i) {
    CDeviceOptionUI* e = EntryAt(i);
    if (e == nullptr || !e->IsShown()) continue;
    ++shown;
    if (e->IsSyncSelected()) ++syncSelected;
  }
  CControlUI* noDevice = m_pm.FindControl(L"No_device_Link");
  if (shown == 0) {
    if (noDevice != nullptr) noDevice->SetVisible(true);
    // Page 0 to the front of both layouts; the power layout keeps its visibility, which only a
    // selected entry decides.
    if (CTabLayoutUI* power = TabOf(m_pm, L"device_power_switch")) power->SelectItem(0);
    if (CTabLayoutUI* pages = TabOf(m_pm, L"device_switch")) pages->SelectItem(0);
  } else if (noDevice != nullptr) {
    noDevice->SetVisible(false);
  }
  SetMultiDeviceMode(shown > 1);
  if (syncSelected < 2) {
    for (int i = 0; i < count; ++i) {
      if (CDeviceOptionUI* e = EntryAt(i)) e->SetSyncSelected(false);
    }
  }
}

void CMainWnd::HideDeviceOption(int position) {
  CDeviceOptionUI* entry = EntryAt(position);
  if (entry == nullptr) return;
  // A recording into the editor of the device that goes away ends first, so that the hooks do
  // not stay installed with the device list locked.
  if (entry->IsSelected()) {
    CMacroControlUI* recording = m_forwarders.MacroCommands().SelectedMacroPanel();
    if (recording != nullptr && recording->IsRecording()) m_forwarders.StopMacroRecording();
  }
  int other = -1;
  if (entry->IsShown() && entry->IsSelected()) {
    m_forwarders.CloseSubWindows();
    // A pending key edit or macro recording of the device that goes ends with it: the keyboard
    // is given back and the window is idle again, with its device list usable.
    if (!m_forwarders.IsEditIdle()) {
      m_forwarders.SetKeyHook(false);
      m_forwarders.StopMacroRecording();
      m_forwarders.SetEditIdle(true, true);
    }
    const int count = EntryCount();
    for (int i = 0; i < count && other < 0; ++i) {
      CDeviceOptionUI* e = EntryAt(i);
      if (i != position && e != nullptr && e->IsShown()) other = i;
    }
  }
  ShowDeviceOption(position, false, false);
  if (other >= 0) ShowDeviceOption(other, true, true);
}

void CMainWnd::OnDeviceOptionSelected() {
  const int count = EntryCount();
  for (int i = 0; i < count; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    if (entry == nullptr || !entry->IsSelected()) continue;
    entry->WakePoll();
    m_selectedEntry = i;
    m_selectedKind = entry->GetKind();
    m_selectedSubKind = entry->GetSubKind();
    // The audio link takes its keyboard and mouse pages from these; only positions inside the
    // page lists are kept.
    const int keyboards = static_cast<int>(PagesOf(kDeviceKindKeyboard).size());
    const int mice = static_cast<int>(PagesOf(kDeviceKindMouse).size());
    const int keyboard = i - mice;
    const int mouse = i - keyboards;
    if (keyboard >= 0 && keyboard < keyboards) m_keyboardPosition = keyboard;
    if (mouse >= 0 && mouse < mice) m_mousePosition = mouse;
    CTabLayoutUI* power = TabOf(m_pm, entry->GetPowerSwitchName());
    if (power == nullptr) return;
    if (entry->GetPowerSwitchIndex() < 0) {
      power->SetVisible(false);
    } else {
      power->SetVisible(true);
      power->SelectItem(entry->GetPowerSwitchIndex());
    }
    return;
  }
}

void CMainWnd::SelectPrevDevice() {
  const int count = EntryCount();
  int lastVisible = -1;
  for (int i = 0; i < count; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    if (entry == nullptr) continue;
    if (entry->IsSelected()) {
      if (lastVisible >= 0) ShowDeviceOption(lastVisible, true, true);
      return;
    }
    if (entry->IsShown()) lastVisible = i;
  }
}

void CMainWnd::SelectNextDevice() {
  const int count = EntryCount();
  bool passed = false;
  for (int i = 0; i < count; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    if (entry == nullptr) continue;
    if (passed && entry->IsShown()) {
      ShowDeviceOption(i, true, true);
      return;
    }
    if (entry->IsSelected()) passed = true;
  }
}

bool CMainWnd::FindFirstConnectedOption(int& first, int& count) {
  first = -1;
  count = 0;
  const int entries = EntryCount();
  for (int i = 0; i < entries; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    if (entry == nullptr || !entry->IsShown()) continue;
    if (first < 0) first = i;
    ++count;
  }
  return count > 0;
}

CMorvantaUSBDevice* CMainWnd::GetSelectedDevice() {
  const int count = EntryCount();
  for (int i = 0; i < count; ++i) {
    CDeviceOptionUI* entry = EntryAt(i);
    if (entry != nullptr && entry->IsShown() && entry->IsSelected()) {
      return dynamic_cast<CMorvantaUSBDevice*>(entry->GetDevice());
    }
  }
  return nullptr;
}

void CMainWnd::OnDeviceOnline(WPARAM position, LPARAM state) {
  const int pos = static_cast<int>(position);
  if (state == 0) {
    HideDeviceOption(pos);
    Trace(L"2.4gcesvdfherhue 1");
    return;
  }
  if (state != 1) return;
  CDeviceOptionUI* entry = EntryAt(pos);
  if (entry == nullptr || entry->IsShown()) return;
  int first = 0, shown = 0;
  const bool any = FindFirstConnectedOption(first, shown);
  ShowDeviceOption(pos, true, !any);
}
