// The profile list and lighting panel steps that every kind's BuildPanel takes alike (each kind
// finds the controls its skin names in its own way and hands them here), and the texts of
// language keys the pages show.
#include "device/JsonAccess.h"
#include "device/MorvantaUSBDevice.h"
#include "device/PageControls.h"
#include "device/TextUtils.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/LightControlUI.h"
#include "panels/LightModePanel.h"
#include "panels/ProfilePanel.h"
#include "uikit/UIContainer.h"
#include "uikit/UIManager.h"

using pagecontrols::IndexWithPrefix;
using pagecontrols::InterfaceOf;

// The panel gets its kind and data paths before it loads its list, and the profile id is read
// last, so the device takes the id the panel holds after loading. A control without the panel
// interface leaves the profile id as it was.
void CMorvantaUSBDevice::BindProfilePanel(DuiLib::CControlUI* profileControl, int kind) {
  m_profilePanel = InterfaceOf<CDeviceProfileUI>(profileControl, L"DeviceProfile");
  auto* profiles = InterfaceOf<IProfilePanel>(profileControl, kProfilePanelInterface);
  if (profiles == nullptr) return;
  profiles->SetDeviceType(kind);
  profiles->SetProfilePaths(GetDeviceDataDir(), GetDefaultDataFile());
  profiles->LoadProfileList();
  profiles->SelectOperationTab(1);
  SetProfileId(profiles->GetCurrentProfileId());
}

void CMorvantaUSBDevice::BindLightPanel(DuiLib::CControlUI* lightControl, int kind, int highestBrightness,
                                        int highestSpeed) {
  m_lightPanel = InterfaceOf<CLightControlUI>(lightControl, L"LightControl");
  auto* lights = InterfaceOf<ILightModePanel>(lightControl, kLightModePanelInterface);
  if (lights == nullptr) return;
  lights->SetDeviceType(kind);
  // Runs before InitLightModes because the name and visibility lists are handed over as they stand
  // at that moment.
  LoadNameLists();
  lights->InitLightModes(m_defaultLightNames, m_defaultLightVisible, highestBrightness, highestSpeed);
}

void CMorvantaUSBDevice::BindKeyLightButtons(DuiLib::CControlUI* buttons) {
  constexpr std::uint32_t kWhite = 0xFFFFFF;
  auto* panel = InterfaceOf<DuiLib::CContainerUI>(buttons, L"Container");
  if (panel == nullptr) return;
  // Looks at direct children only, so a button nested in a further container is not found. When
  // two buttons carry the same index, the later one takes the slot.
  for (int i = 0; i < panel->GetCount(); ++i) {
    DuiLib::CControlUI* button = panel->GetItemAt(i);
    auto* key = InterfaceOf<CDeviceKeyButtonUI>(button, L"DeviceKeyButton");
    if (key == nullptr) continue;
    // Both indexes are bounded by the page's counts: a skin name never reaches past them.
    const int keyIndex = IndexWithPrefix(button->GetName(), L"key_", m_keyButtons.size());
    if (keyIndex >= 0) m_keyButtons[static_cast<size_t>(keyIndex)] = button;
    // A button can give its LED in its name or its user data: one named "key_5" with user data
    // "light_12" fills key slot 5 and LED slot 12.
    for (const CDuiString& text : {button->GetName(), button->GetUserData()}) {
      const int led = IndexWithPrefix(text, L"light_", m_lightButtons.size());
      if (led < 0) continue;
      m_lightButtons[static_cast<size_t>(led)] = button;
      key->SetKeyColour(kWhite, 255, true);
    }
  }
}

// Keeps one text per list element, in order, so index k here matches element k of the list up to
// the length cap. Anything but an array gives an empty list.
std::vector<CDuiString> CMorvantaUSBDevice::NamesOf(const Json::Value& list, const char* key) {
  std::vector<CDuiString> names;
  if (!list.isArray()) return names;
  for (Json::ArrayIndex k = 0; k < list.size() && k < jsonaccess::kMaxListLength; ++k) {
    names.push_back(Utf8ToDuiString(jsonaccess::ToText(jsonaccess::Get(list[k], key))));
  }
  return names;
}

// Uses the page's "text_test" label as the translator, overwriting its text on every lookup.
// Without a manager or that label the id itself comes back.
CDuiString CMorvantaUSBDevice::TranslateText(const wchar_t* id) {
  if (id == nullptr) return CDuiString();
  DuiLib::CControlUI* label = m_pManager != nullptr ? m_pManager->FindControl(L"text_test") : nullptr;
  if (label == nullptr) return CDuiString(id);
  label->SetResourceText(true);
  label->SetText(id);
  return label->GetText();
}
