// Helpers shared by the kit's tests: a scratch skin folder with small PNG fixtures, and a
// notifier that records what it hears.
#pragma once


#include <filesystem>
#include <string>
#include <vector>

#include "support/ArgbPng.h"
#include "uikit/UIlib.h"

namespace uitest {

// A fresh folder under the build tree, made the kit's resource folder for the test's life.
class ScratchSkin {
 public:
  explicit ScratchSkin(const std::string& name);
  ~ScratchSkin();
  const std::filesystem::path& Dir() const { return m_dir; }
  void Write(const std::string& file, const std::string& text) const;
  // A PNG of w x h whose pixels come from colourAt(x, y) (0xAARRGGBB).
  template <typename F>
  void WritePng(const std::string& file, int w, int h, F colourAt) const {
    testsupport::WriteArgbPng(m_dir / file, w, h, colourAt);
  }

 private:
  std::filesystem::path m_dir;
  DuiLib::CDuiString m_oldResourcePath;
};

struct Heard {
  std::wstring type;
  std::wstring sender;
  WPARAM wParam = 0;
};

class RecordingNotifier : public DuiLib::INotifyUI {
 public:
  void Notify(DuiLib::TNotifyUI& msg) override {
    heard.push_back(Heard{msg.sType.str(), msg.pSender != nullptr ? msg.pSender->GetName().str() : L"", msg.wParam});
  }
  // The notifications of one type, as "sender" names in order.
  std::vector<std::wstring> Senders(const std::wstring& type) const;
  std::vector<Heard> heard;
};

std::string Wide2Utf8(const std::wstring& text);

}  // namespace uitest
