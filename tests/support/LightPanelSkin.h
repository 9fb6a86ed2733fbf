// The lighting panel built from its template of the shipped skin, as the tests of the panel and
// of the window's lighting commands use it.
#pragma once

#include <string>

#include "panels/LightControlUI.h"
#include "platform/Text.h"
#include "support/SkinFiles.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

namespace testsupport {

class CLightPanelTags : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
    if (std::wstring(tag) == L"CLightControlUI") return CLightControlUI::CreateLightControlUI();
    return nullptr;
  }
};

// Makes the shipped skin the kit's resource folder and builds the lighting panel's template on
// host at 560 x 240; the panel, or null when it could not be built.
inline CLightControlUI* LoadLightPanel(DuiLib::CHeadlessHost& host, CLightPanelTags& tags) {
  DuiLib::RegisterWindowControls();
  DuiLib::CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(SkinFolder().string() + "/").c_str());
  DuiLib::CControlUI* root = host.Load(L"XML/CustomControlXML/LightControl.xml", &tags, 560, 240);
  if (root == nullptr) return nullptr;
  return static_cast<CLightControlUI*>(root->GetInterface(L"LightControl"));
}

}  // namespace testsupport
