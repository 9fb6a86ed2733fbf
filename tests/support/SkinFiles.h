// The shipped skin in the source tree as the tests of its panels read it, and a notifier that
// only counts what it hears.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Text.h"
#include "uikit/UIlib.h"

namespace testsupport {

inline std::filesystem::path SkinFolder() { return std::filesystem::path(LOMAR_SOURCE_DIR) / "resources" / "skin"; }

// A file of the shipped skin (relative to its folder) as text; empty when it cannot be read.
inline std::wstring ReadSkinFile(const std::string& relative) {
  std::ifstream in(SkinFolder() / relative, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return platform::Utf8ToWide(text.str());
}

class CNotifyCounter : public DuiLib::INotifyUI {
 public:
  void Notify(DuiLib::TNotifyUI&) override { ++count; }
  int count = 0;
};

}  // namespace testsupport
