// Shared set-up of the dialog and main-window tests: the program folder's skin and language
// files, the headless screen, and a helper that runs code inside a modal loop.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/Window.h"
#include "support/Later.h"
#include "uikit/UIControl.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UIWindowHeadless.h"
#include "uikit/WindowImplBase.h"

namespace apptest {

inline std::filesystem::path SkinFolder() { return std::filesystem::path(LOMAR_PROGRAM_DIR_BUILD) / "skin"; }

// Points the kit at the program's skin folder and loads its index and a language.
inline bool UseProgramSkin(const char* languageFile = "lan_en.xml") {
  DuiLib::CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(SkinFolder().string() + "/").c_str());
  auto* rm = DuiLib::CResourceManager::GetInstance();
  return rm->LoadResource(L"res.xml", nullptr) && rm->LoadLanguage(platform::Utf8ToWide(languageFile).c_str());
}

inline DuiLib::CHeadlessScreen& Screen() { return DuiLib::GetHeadlessScreen(); }
inline void Pump() { platform::PumpPendingMessages(); }

inline POINT CenterOf(DuiLib::WindowImplBase& wnd, const wchar_t* name) {
  DuiLib::CControlUI* c = wnd.GetPaintManager().FindControl(name);
  if (c == nullptr || !c->IsVisible()) return POINT{-1, -1};
  const RECT& r = c->GetPos();
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline bool ClickControl(DuiLib::WindowImplBase& wnd, const wchar_t* name) {
  const POINT pt = CenterOf(wnd, name);
  if (pt.x < 0) return false;
  Screen().Click(wnd.GetHWND(), pt.x, pt.y);
  return true;
}

using testsupport::CLater;

// A plain skinned window to own dialogs in tests.
class COwnerWnd : public DuiLib::WindowImplBase {
 protected:
  DuiLib::CDuiString GetSkinFile() override {
    return DuiLib::CDuiString(L"<Window size='800,572'><VerticalLayout name='owner_root'/></Window>");
  }
  LPCTSTR GetWindowClassName() const override { return L"OwnerWnd"; }
};

}  // namespace apptest
