// What the tests of the program's own controls share: a scratch skin folder with small PNG
// pictures, a builder callback that knows the controls' tags, a notifier that records what it
// hears, and the folder where pictures for a person to look at are saved.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "panels/AudioRecordUI.h"
#include "panels/ChartViewUI.h"
#include "panels/CircleProgressUI.h"
#include "panels/HandImgButtonUI.h"
#include "panels/HandImgSelectButtonUI.h"
#include "panels/RedioMacroButtonUI.h"
#include "panels/UpdateInfoListItemUI.h"
#include "panels/WndUI.h"
#include "platform/Text.h"
#include "support/ArgbPng.h"
#include "uikit/UIlib.h"

namespace controlstest {

// A fresh folder under the build tree, made the kit's resource folder for the test's life.
class ScratchSkin {
 public:
  explicit ScratchSkin(const std::string& name) {
    // Test cases run as processes of their own, several at once: one folder per process.
    m_dir = std::filesystem::path(LOMAR_BINARY_DIR) / "test-scratch" / "panels" / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    m_old = DuiLib::CPaintManagerUI::GetResourcePath();
    DuiLib::CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(m_dir.string() + "/").c_str());
  }
  ~ScratchSkin() {
    DuiLib::CPaintManagerUI::SetResourcePath(m_old);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  ScratchSkin(const ScratchSkin&) = delete;
  ScratchSkin& operator=(const ScratchSkin&) = delete;

  // A PNG of w x h whose pixels come from colourAt(x, y) (0xAARRGGBB).
  template <typename F>
  void WritePng(const std::string& file, int w, int h, F colourAt) const {
    testsupport::WriteArgbPng(m_dir / file, w, h, colourAt);
  }

 private:
  std::filesystem::path m_dir;
  CDuiString m_old;
};

// The program's own controls under the tags the skins give them.
class ControlTags : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
    const std::wstring t(tag);
    if (t == L"CircleProgress") return CCircleProgressUI::CreateCircleProgressUI();
    if (t == L"AudioRecord") return CAudioRecordUI::CreateAudioRecordUI();
    if (t == L"ChartView") return CChartViewUI::CreateChartViewUI();
    if (t == L"Wnd") return CWndUI::CreateWndUI();
    if (t == L"HandImgButton") return CHandImgButtonUI::CreateHandImgButtonUI();
    if (t == L"HandImgSelectButton") return CHandImgSelectButtonUI::CreateHandImgSelectButtonUI();
    if (t == L"RedioMacroButton") return CRedioMacroButtonUI::CreateRedioMacroButtonUI();
    if (t == L"UpdateInfoListItem") return CUpdateInfoListItemUI::CreateUpdateInfoListItem();
    return nullptr;
  }
};

struct Heard {
  std::wstring type;
  std::wstring sender;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

class RecordingNotifier : public DuiLib::INotifyUI {
 public:
  void Notify(DuiLib::TNotifyUI& msg) override {
    heard.push_back(Heard{msg.sType.str(), msg.pSender != nullptr ? msg.pSender->GetName().str() : L"", msg.wParam,
                          msg.lParam});
  }
  int Count(const std::wstring& type, const std::wstring& sender) const {
    int n = 0;
    for (const Heard& h : heard) n += (h.type == type && h.sender == sender) ? 1 : 0;
    return n;
  }
  std::vector<Heard> heard;
};

// Where pictures of the controls go for a person to look at.
inline std::wstring Artifact(const char* name) {
  return platform::Utf8ToWide((std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts" / name).string());
}

inline DWORD Rgb(DWORD argb) { return argb & 0x00FFFFFF; }

}  // namespace controlstest
