// What the page skin tests share: the shipped skin folder, the artifacts folder of the build
// tree, the main window's fonts and defaults, and a builder callback that creates a page of the
// kind under test with the panel templates its skin names.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "hid/HidBus.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "platform/Text.h"
#include "uikit/UIlib.h"

namespace pageskin {

inline const std::filesystem::path& SkinFolder() {
  static const std::filesystem::path kSkin = std::filesystem::path(LOMAR_SOURCE_DIR) / "resources" / "skin";
  return kSkin;
}

// A file of build-tree/artifacts, the folder made when missing.
inline std::wstring Artifact(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  return platform::Utf8ToWide((dir / name).string());
}

// The <Font> and <Default> elements of the main window's skin, for a host window of a page.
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

// Creates the page (tag pageTag) on the test's bus, the key buttons and select panels, and the
// panels of the given templates.
template <class Page>
class CPageTags : public DuiLib::IDialogBuilderCallback {
 public:
  using Templates = std::vector<std::pair<std::wstring, std::wstring>>;
  CPageTags(DuiLib::CPaintManagerUI* pm, hid::CHidBus* bus, std::wstring pageTag, Templates templates)
      : m_pm(pm), m_bus(bus), m_pageTag(std::move(pageTag)), m_templates(std::move(templates)) {}
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
    const std::wstring t(tag);
    if (t == L"SelectPanel") return new CSelectPanelUI;
    if (t == L"DeviceKeyButton") return new CDeviceKeyButtonUI;
    if (t == m_pageTag) return page = new Page(m_bus);
    for (const auto& [name, file] : m_templates) {
      if (t != name) continue;
      DuiLib::CDialogBuilder builder;
      return builder.Create(file.c_str(), nullptr, nullptr, m_pm, nullptr);
    }
    return nullptr;
  }
  Page* page = nullptr;

 private:
  DuiLib::CPaintManagerUI* m_pm;
  hid::CHidBus* m_bus;
  std::wstring m_pageTag;
  Templates m_templates;
};

}  // namespace pageskin
