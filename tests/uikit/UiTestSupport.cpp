#include "UiTestSupport.h"

#include <unistd.h>

#include <fstream>

#include "platform/Text.h"

namespace uitest {

ScratchSkin::ScratchSkin(const std::string& name) {
  // CTest runs each case as its own process, several at once: every process gets its own folder.
  m_dir = std::filesystem::path(LOMAR_BINARY_DIR) / "test-scratch" / "uikit" / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(m_dir);
  std::filesystem::create_directories(m_dir);
  m_oldResourcePath = DuiLib::CPaintManagerUI::GetResourcePath();
  DuiLib::CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(m_dir.string()).c_str());
}

ScratchSkin::~ScratchSkin() {
  DuiLib::CPaintManagerUI::SetResourcePath(m_oldResourcePath);
  std::error_code ec;
  std::filesystem::remove_all(m_dir, ec);
}

void ScratchSkin::Write(const std::string& file, const std::string& text) const {
  const std::filesystem::path path = m_dir / file;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::wstring> RecordingNotifier::Senders(const std::wstring& type) const {
  std::vector<std::wstring> out;
  for (const Heard& h : heard) {
    if (h.type == type) out.push_back(h.sender);
  }
  return out;
}

std::string Wide2Utf8(const std::wstring& text) { return platform::WideToUtf8(text); }

}  // namespace uitest
