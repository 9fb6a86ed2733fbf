// The control factory after the program registered its own controls: every registered name makes
// a control of its class, and names that are neither a class nor a tag make nothing.
#include <gtest/gtest.h>

#include <memory>

#include "app/ProgramControls.h"
#include "panels/AudioRecordUI.h"
#include "panels/ChartViewUI.h"
#include "panels/CircleProgressUI.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/HandImgButtonUI.h"
#include "panels/HandImgSelectButtonUI.h"
#include "panels/MpDevicePowerUI.h"
#include "panels/RedioMacroButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "panels/ShootControlUI.h"
#include "panels/UpdateInfoListItemUI.h"
#include "panels/WndUI.h"
#include "platform/Text.h"
#include "uikit/UIControlFactory.h"

namespace {

using DuiLib::CControlFactory;
using DuiLib::CControlUI;

// Each instantiation is a plain function with the same signature, so its address fits the function
// pointer in the case table although the classes differ. The cast also accepts classes derived
// from T, which is why the class name is compared separately.
template <typename T>
bool Is(CControlUI* c) {
  return dynamic_cast<T*>(c) != nullptr;
}

TEST(ProgramControlsTest, TheFactoryMakesEachControlUnderItsClassName) {
  // Every test here registers for itself and so passes when run alone; in a shared process this
  // means registering again must do no harm.
  RegisterProgramControls();
  struct Case {
    const wchar_t* name;
    bool (*is)(CControlUI*);
    // The text GetClass() gives cannot be worked out from the registered name: "CWndUI" reports
    // "Wnd", but "CChartViewUI" reports "ControlUI" and "CUpdateInfoListItemUI" keeps its ending.
    const wchar_t* cls;
  };
  const Case cases[] = {
      {L"CCircleProgressUI", &Is<CCircleProgressUI>, L"CircleProgress"},
      {L"CChartViewUI", &Is<CChartViewUI>, L"ControlUI"},
      {L"CWndUI", &Is<CWndUI>, L"Wnd"},
      {L"CSelectPanelUI", &Is<CSelectPanelUI>, L"SelectPanel"},
      {L"CDeviceKeyButtonUI", &Is<CDeviceKeyButtonUI>, L"DeviceKeyButton"},
      {L"CUpdateInfoListItemUI", &Is<CUpdateInfoListItemUI>, L"UpdateInfoListItemUI"},
      {L"CMpDevicePowerUI", &Is<CMpDevicePowerUI>, L"MpDevicePower"},
      {L"CHandImgButtonUI", &Is<CHandImgButtonUI>, L"HandImgButton"},
      {L"CHandImgSelectButtonUI", &Is<CHandImgSelectButtonUI>, L"HandImgSelectButton"},
      {L"CRedioMacroButtonUI", &Is<CRedioMacroButtonUI>, L"RedioMacroButton"},
      {L"CAudioRecordUI", &Is<CAudioRecordUI>, L"AudioRecord"},
      {L"CShootControlUI", &Is<CShootControlUI>, L"ShootControl"},
  };
  for (const Case& c : cases) {
    // CreateControl returns a raw pointer that the caller owns; the unique_ptr deletes the control
    // at the end of the round.
    std::unique_ptr<CControlUI> control(CControlFactory::GetInstance()->CreateControl(c.name));
    ASSERT_NE(control, nullptr) << platform::WideToUtf8(c.name);
    EXPECT_TRUE(c.is(control.get())) << platform::WideToUtf8(c.name);
    EXPECT_STREQ(control->GetClass(), c.cls) << platform::WideToUtf8(c.name);
    // Each call makes a control of its own.
    std::unique_ptr<CControlUI> again(CControlFactory::GetInstance()->CreateControl(c.name));
    // The first control is still alive here, so differing addresses really mean two objects; had
    // it been deleted, its address could have been used again.
    EXPECT_NE(again.get(), control.get());
  }
}

TEST(ProgramControlsTest, EveryRegisteredNameMakesAControl) {
  RegisterProgramControls();
  // Walks the program's own list, so a name in it that makes no control is caught even if the
  // table in the test above does not mention it.
  for (const wchar_t* name : kProgramControlClasses) {
    std::unique_ptr<CControlUI> control(CControlFactory::GetInstance()->CreateControl(name));
    EXPECT_NE(control, nullptr) << platform::WideToUtf8(name);
  }
}

TEST(ProgramControlsTest, UnknownNamesMakeNothing) {
  RegisterProgramControls();
  // Besides the empty and the plainly unknown names these are near misses, which a lookup by
  // prefix would let through: "CCircleProgressUIX" is a registered name with one letter more,
  // "CWnd" is "CWndUI" without its last two.
  for (const wchar_t* name : {L"", L"NoSuchControl", L"CNoSuchControlUI", L"CCircleProgressUIX", L"CCircleProgres",
                              L"CHandImgSelectButton", L"UpdateInfoListItemUIX", L"CWnd"}) {
    std::unique_ptr<CControlUI> control(CControlFactory::GetInstance()->CreateControl(name));
    EXPECT_EQ(control, nullptr) << platform::WideToUtf8(name);
  }
}

}  // namespace
