#include "app/ProgramControls.h"

#include "device/MorvantaUSBDevice.h"
#include "headset/MorvantaHS6533Device.h"
#include "mouse/MorvantaMousePadDevice.h"
#include "panels/AudioRecordUI.h"
#include "panels/ChartViewUI.h"
#include "panels/CircleProgressUI.h"
#include "panels/CloudShareListItemUI.h"
#include "panels/ComboEditContainerElementUI.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/DeviceOptionUI.h"
#include "panels/DeviceProfileUI.h"
#include "panels/HandImgButtonUI.h"
#include "panels/HandImgSelectButtonUI.h"
#include "panels/KeySetControlUI.h"
#include "panels/LightControlUI.h"
#include "panels/MacroControlUI.h"
#include "panels/MagicControlUI.h"
#include "panels/MpDevicePowerUI.h"
#include "panels/RedioMacroButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "panels/ShootControlUI.h"
#include "panels/UpdateInfoListItemUI.h"
#include "panels/Voice6533ControlUI.h"
#include "panels/WndUI.h"
#include "uikit/UIControlFactory.h"

namespace {

struct ControlClass {
  const wchar_t* name;
  DuiLib::CreateClass create;
};

const ControlClass kClasses[] = {
    {L"CCircleProgressUI", &CCircleProgressUI::CreateCircleProgressUI},
    {L"CChartViewUI", &CChartViewUI::CreateChartViewUI},
    {L"CWndUI", &CWndUI::CreateWndUI},
    {L"CSelectPanelUI", &CSelectPanelUI::CreateSelectPanelUI},
    {L"CDeviceKeyButtonUI", &CDeviceKeyButtonUI::CreateDeviceKeyButton},
    {L"CCloudShareListItemUI", &CCloudShareListItemUI::CreateCloudShareListItemUI},
    {L"CUpdateInfoListItemUI", &CUpdateInfoListItemUI::CreateUpdateInfoListItem},
    {L"CDeviceOptionUI", &CDeviceOptionUI::CreateDeviceOption},
    {L"CMpDevicePowerUI", &CMpDevicePowerUI::CreateMpDevicePower},
    {L"CComboEditContainerElementUI", &CComboEditContainerElementUI::CreateComboEditContainerElementUI},
    {L"CHandImgButtonUI", &CHandImgButtonUI::CreateHandImgButtonUI},
    {L"CHandImgSelectButtonUI", &CHandImgSelectButtonUI::CreateHandImgSelectButtonUI},
    {L"CRedioMacroButtonUI", &CRedioMacroButtonUI::CreateRedioMacroButtonUI},
    {L"CAudioRecordUI", &CAudioRecordUI::CreateAudioRecordUI},
    {L"CLightControlUI", &CLightControlUI::CreateLightControlUI},
    {L"CMacroControlUI", &CMacroControlUI::CreateMacroControlUI},
    {L"CKeySetControlUI", &CKeySetControlUI::CreateKeySetControlUI},
    {L"CDeviceProfileUI", &CDeviceProfileUI::CreateDeviceProfileUI},
    {L"CShootControlUI", &CShootControlUI::CreateShootControlUI},
    {L"CMagicControlUI", &CMagicControlUI::CreateMagicControlUI},
    {L"CVoice6533ControlUI", &CVoice6533ControlUI::CreateVoice6533ControlUI},
    {L"CMorvantaUSBDevice", &CMorvantaUSBDevice::CreateMorvantaUSBDevice},
    {L"CMorvantaMousePadDevice", &CMorvantaMousePadDevice::CreateMorvantaMousePadDevice},
    {L"CMorvantaHS6533Device", &CMorvantaHS6533Device::CreateMorvantaHS6533Device},
};

static_assert(std::size(kClasses) == kProgramControlCount);

}  // namespace

const std::array<const wchar_t*, kProgramControlCount> kProgramControlClasses = [] {
  std::array<const wchar_t*, kProgramControlCount> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kClasses[i].name;
  return names;
}();

void RegisterProgramControls() {
  for (const ControlClass& c : kClasses) DuiLib::CControlFactory::GetInstance()->RegistControl(c.name, c.create);
}
