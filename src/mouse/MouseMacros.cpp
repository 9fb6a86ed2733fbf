// The mouse page's macro editor: bound to the device folder's macro library, the same library
// the key-assignment panel names and the macro download reads.
#include "mouse/MorvantaMouseDevice.h"
#include "panels/MacroControlUI.h"

void CMorvantaMouseDevice::BindMacroPanel() {
  DuiLib::CControlUI* found = Control(L"MacroControlItem");
  m_macroPanel = found != nullptr ? static_cast<CMacroControlUI*>(found->GetInterface(L"MacroControl")) : nullptr;
  if (m_macroPanel == nullptr) return;
  m_macroPanel->SetFileStore(&m_fileStore);
  m_macroPanel->SetMacroFolder(GetDeviceDataDir());
  m_macroPanel->LoadMacroList();
}

CMacroControlUI* CMorvantaMouseDevice::GetMacroPanel() { return m_macroPanel; }
