// The macro editor on a real display (Xvfb through SDL) after a macro was recorded into it from
// the hooks' events, and a screenshot of it for a person to look at (artifacts/macro-recorded.png
// in the build tree).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <opencv2/imgcodecs.hpp>

#include "../support/SdlScreenLoop.h"
#include "../support/XvfbServer.h"
#include "TempDir.h"
#include "device/JsonMacroFileStore.h"
#include "panels/MacroControlUI.h"
#include "platform/HookRecords.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "uikit/SdlScreen.h"
#include "uikit/UIList.h"
#include "uikit/UIManager.h"
#include "uikit/UIResourceManager.h"
#include "uikit/WindowImplBase.h"

using namespace DuiLib;

namespace {

// Reads the file whole and in binary, so the bytes stay as they are. A file that can't be opened
// gives an empty string, which the search for the window tag then catches.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The skin is passed as XML text, not as a file name, because the test changes it before the
// window is built.
class CMacroEditorWnd : public WindowImplBase {
 public:
  explicit CMacroEditorWnd(std::wstring skin) : m_skin(std::move(skin)) {}

 protected:
  CDuiString GetSkinFile() override { return CDuiString(m_skin.c_str()); }
  LPCTSTR GetWindowClassName() const override { return L"MacroEditorWnd"; }
  // A null result leaves any other tag to the dialog builder.
  CControlUI* CreateControl(LPCTSTR tag) override {
    return std::wstring(tag) == L"CMacroControlUI" ? CMacroControlUI::CreateMacroControlUI() : nullptr;
  }

 private:
  std::wstring m_skin;
};

TEST(MacroEditorXvfb, ARecordedMacroIsShownInTheEditorOnARealDisplay) {
  testsupport::UseSoftwareSdl();
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  CSdlScreen screen;
  ASSERT_TRUE(screen.Install());
  {
    // This block ends the lives of the window, the store and the folder before the screen is
    // uninstalled.
    TempDir data;
    const std::string skinDir = std::string(LOMAR_PROGRAM_DIR_BUILD) + "/skin/";
    CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(skinDir).c_str());
    CResourceManager::GetInstance()->LoadLanguage(platform::Utf8ToWide(skinDir + "lan_en.xml").c_str());
    std::string skin = ReadText(skinDir + "XML/CustomControlXML/MacroControl.xml");
    const std::size_t window = skin.find("<Window>");
    ASSERT_NE(window, std::string::npos);
    // The 8 is the length of the bare tag, which is swapped for one with the size that Create
    // uses. The check above matters because replacing at npos would throw.
    skin.replace(window, 8, "<Window size=\"820,520\" bktrans=\"false\">");
    CMacroEditorWnd wnd(platform::Utf8ToWide(skin));
    ASSERT_NE(wnd.Create(nullptr, L"Macro editor", UI_WNDSTYLE_DIALOG, 0, 100, 80, 820, 520), nullptr);
    wnd.ShowWindow(true, true);
    auto* panel = static_cast<CMacroControlUI*>(wnd.GetPaintManager().FindControl(L"MacroControlItem"));
    ASSERT_NE(panel, nullptr);
    CJsonMacroFileStore store;
    panel->SetFileStore(&store);
    panel->SetMacroFolder(data.Folder());
    panel->LoadMacroList();
    ASSERT_FALSE(panel->AddMacro().IsEmpty());

    // Ctrl+C, a right click and a middle press recorded with the constant pause of 50 ms.
    panel->StartRecording(ConstantTime);
    // The hook record lives on the stack and is valid only during the call, so the panel has to
    // take what it needs at once. The numbers 0x100 and 0x101 are the Windows key-down and key-up
    // messages.
    auto key = [&](DWORD scan, bool down) {
      KBDLLHOOKSTRUCT r{};
      r.scanCode = scan;
      panel->OnRecordKey(down ? 0x100 : 0x101, reinterpret_cast<LPARAM>(&r));
    };
    auto mouse = [&](WPARAM message) {
      MSLLHOOKSTRUCT r{};
      r.pt = POINT{5, 5};
      panel->OnRecordMouse(message, reinterpret_cast<LPARAM>(&r));
    };
    key(29, true);
    key(46, true);
    key(46, false);
    key(29, false);
    mouse(516);
    mouse(517);
    mouse(519);
    // Four key events, two for the right button and one middle press without its release make 7
    // rows. The constant pause therefore adds no rows of its own.
    ASSERT_EQ(panel->ActionList()->GetCount(), 7);
    EXPECT_TRUE(panel->IsRecording());
    // The screenshot comes from the display, not from the panel, so a painted frame has to be
    // there first.
    ASSERT_TRUE(testsupport::RunLoopUntilPainted(screen, wnd.GetPaintManager()));

    const std::string shot = testsupport::FreshArtifact("macro-recorded.png");
    ASSERT_EQ(testsupport::RunToolInLoop(screen, {"import", "-display", xvfb.Display(), "-window", "root", shot}), 0);
    const cv::Mat taken = cv::imread(shot, cv::IMREAD_COLOR);
    ASSERT_FALSE(taken.empty());
    // The stop button shows in red while the recording runs.
    CControlUI* stop = wnd.GetPaintManager().FindControl(L"macro_btn_stopredio");
    ASSERT_NE(stop, nullptr);
    ASSERT_TRUE(stop->IsVisible());
    const RECT pos = stop->GetPos();
    // The point lies in the middle of the button's width and 3 pixels below its top edge. It is
    // converted to screen coordinates because the picture shows the whole root window.
    const POINT at = wnd.ClientToScreen(POINT{(pos.left + pos.right) / 2, pos.top + 3});
    const cv::Vec3b pixel = taken.at<cv::Vec3b>(at.y, at.x);
    // OpenCV keeps pixels as blue, green, red, so index 2 is red and index 1 is green.
    EXPECT_GT(pixel[2], 180) << "red of the stop button";
    EXPECT_LT(pixel[1], 120);
    panel->StopRecording();
    wnd.DestroyWindow();
    // Messages left over from closing the window are handled while the screen is still installed.
    platform::PumpPendingMessages();
  }
  screen.Uninstall();
}

}  // namespace
