#include "uikit/UIWindowControls.h"

#include "uikit/UIColorPalette.h"
#include "uikit/UICombo.h"
#include "uikit/UIControlFactory.h"
#include "uikit/UIEdit.h"
#include "uikit/UIList.h"
#include "uikit/UIListContainerElement.h"
#include "uikit/UIListLabelElement.h"
#include "uikit/UIMenuElement.h"
#include "uikit/UIMenuList.h"
#include "uikit/UIProgress.h"
#include "uikit/UIRichEdit.h"
#include "uikit/UIScrollBar.h"
#include "uikit/UISlider.h"

namespace DuiLib {
namespace {

template <typename T>
CControlUI* Make() {
  return new T;
}

}  // namespace

void RegisterWindowControls() {
  static const bool registered = [] {
    CControlFactory* factory = CControlFactory::GetInstance();
    factory->RegistControl(L"CEditUI", &Make<CEditUI>);
    factory->RegistControl(L"CRichEditUI", &Make<CRichEditUI>);
    factory->RegistControl(L"CListUI", &Make<CListUI>);
    factory->RegistControl(L"CListLabelElementUI", &Make<CListLabelElementUI>);
    factory->RegistControl(L"CListContainerElementUI", &Make<CListContainerElementUI>);
    factory->RegistControl(L"CComboUI", &Make<CComboUI>);
    factory->RegistControl(L"CSliderUI", &Make<CSliderUI>);
    factory->RegistControl(L"CProgressUI", &Make<CProgressUI>);
    factory->RegistControl(L"CScrollBarUI", &Make<CScrollBarUI>);
    factory->RegistControl(L"CMenuUI", &Make<CMenuUI>);
    factory->RegistControl(L"CMenuElementUI", &Make<CMenuElementUI>);
    factory->RegistControl(L"CColorPaletteUI", &Make<CColorPaletteUI>);
    return true;
  }();
  (void)registered;
}

}  // namespace DuiLib
