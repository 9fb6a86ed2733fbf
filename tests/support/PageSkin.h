// What the tests of a device page's real skin share: the shipped skin loaded as the main window
// loads it, the page's tags as the main window creates them, a headless window with the main
// window's look holding the page, and the folder where its pictures go for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "panels/DeviceKeyButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "platform/Text.h"
#include "support/SkinFiles.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIlib.h"

namespace hid {
class CHidBus;
}

namespace pageskin {

using testsupport::SkinFolder;

// A picture's path under the build tree's artifacts folder (made when missing).
inline std::wstring Artifact(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  return platform::Utf8ToWide((dir / name).string());
}

// The shipped skin made the kit's resources with the English texts, the window controls
// registered and then the page's own panels (class name, creator).
using PanelFactory = std::pair<const wchar_t*, DuiLib::CreateClass>;
inline void LoadShippedSkin(const std::vector<PanelFactory>& panels) {
  DuiLib::CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(SkinFolder().string() + "/").c_str());
  ASSERT_TRUE(DuiLib::CResourceManager::GetInstance()->LoadResource(L"res.xml", nullptr));
  ASSERT_TRUE(DuiLib::CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
  DuiLib::RegisterWindowControls();
  auto* factory = DuiLib::CControlFactory::GetInstance();
  for (const auto& [name, create] : panels) factory->RegistControl(name, create);
}

inline void ReleaseShippedSkin() { DuiLib::CResourceManager::GetInstance()->Release(); }

// The tags of a page skin, as the main window creates them: the picture panel, the key buttons,
// the page itself (from makePage) and the panel templates (tag, template file). With
// nestedTags the templates are built with these tags too.
template <typename Page>
class CPageTags : public DuiLib::IDialogBuilderCallback {
 public:
  using Template = std::pair<const wchar_t*, const wchar_t*>;
  CPageTags(DuiLib::CPaintManagerUI* pm, const wchar_t* pageTag, std::function<Page*()> makePage,
            std::vector<Template> templates, bool nestedTags = false)
      : m_pm(pm), m_pageTag(pageTag), m_makePage(std::move(makePage)), m_templates(std::move(templates)),
        m_nestedTags(nestedTags) {}
  // A page made on the test's bus.
  CPageTags(DuiLib::CPaintManagerUI* pm, hid::CHidBus* bus, const wchar_t* pageTag, std::vector<Template> templates)
      : CPageTags(pm, pageTag, [bus] { return new Page(bus); }, std::move(templates)) {}
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
    const std::wstring t(tag);
    if (t == L"SelectPanel") return new CSelectPanelUI;
    if (t == L"DeviceKeyButton") return new CDeviceKeyButtonUI;
    if (t == m_pageTag) return page = m_makePage();
    for (const auto& [name, file] : m_templates) {
      if (t != name) continue;
      DuiLib::CDialogBuilder builder;
      return builder.Create(file, nullptr, m_nestedTags ? this : nullptr, m_pm, nullptr);
    }
    return nullptr;
  }
  Page* page = nullptr;

 private:
  DuiLib::CPaintManagerUI* m_pm;
  std::wstring m_pageTag;
  std::function<Page*()> m_makePage;
  std::vector<Template> m_templates;
  bool m_nestedTags;
};

// The main window's fonts and control defaults, so that a page is drawn as in the window.
inline std::string MainWindowLook() {
  std::ifstream in(SkinFolder() / "main.xml");
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  std::string look;
  const std::regex element(R"(<(Font|Default) [^>]*/>)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator(); ++it) {
    look += it->str();
  }
  return look;
}

// A window of the main window's page size and look, with an empty layout named "holder" for a
// page; the window's root, or null when it could not be built.
inline DuiLib::CControlUI* LoadPageWindow(DuiLib::CHeadlessHost& host) {
  const std::string xml = "<Window size=\"800,468\">" + MainWindowLook() +
                          "<VerticalLayout name=\"holder\" bkcolor=\"0xFF15171C\" /></Window>";
  return host.Load(platform::Utf8ToWide(xml).c_str());
}

inline DuiLib::CContainerUI* Holder(DuiLib::CHeadlessHost& host) {
  return static_cast<DuiLib::CContainerUI*>(host.Manager().FindControl(L"holder"));
}

}  // namespace pageskin
