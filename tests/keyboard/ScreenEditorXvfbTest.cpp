// The screen editor on a real display (Xvfb through SDL) with a picture imported into its frame,
// and a screenshot of it for a person to look at (artifacts/screen-editor.png in the build tree).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "../support/SdlScreenLoop.h"
#include "../support/XvfbServer.h"
#include "TempDir.h"
#include "device/DeviceFolders.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenWnd.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "uikit/SdlScreen.h"
#include "uikit/UIContainer.h"
#include "uikit/UIManager.h"
#include "uikit/WindowImplBase.h"

using namespace DuiLib;

namespace {

class CDarkOwnerWnd : public WindowImplBase {
 protected:
  CDuiString GetSkinFile() override {
    return CDuiString(L"<Window size='1000,640'><VerticalLayout bkcolor='0xFF15171C'/></Window>");
  }
  LPCTSTR GetWindowClassName() const override { return L"OwnerWnd"; }
};

// A test card: colour bars, a white circle and the name, the way a user's picture would look.
cv::Mat TestCard() {
  cv::Mat card(192, 320, CV_8UC3, cv::Scalar(40, 30, 20));
  const cv::Scalar bars[] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
  for (int i = 0; i < 6; ++i) cv::rectangle(card, cv::Rect(i * 53, 0, 53, 48), bars[i], cv::FILLED);
  cv::circle(card, cv::Point(160, 116), 54, cv::Scalar(255, 255, 255), 6);
  cv::putText(card, "TZ40", cv::Point(110, 134), cv::FONT_HERSHEY_SIMPLEX, 1.6, cv::Scalar(216, 180, 0), 4);
  return card;
}

TEST(ScreenEditorXvfb, AnImportedPictureIsShownInTheEditorOnARealDisplay) {
  testsupport::UseSoftwareSdl();
  testsupport::CXvfbServer xvfb(1280, 800);
  ASSERT_TRUE(xvfb.Ok());
  CSdlScreen screen;
  ASSERT_TRUE(screen.Install());
  {
    TempDir data;
    CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(std::string(LOMAR_PROGRAM_DIR_BUILD) + "/skin/").c_str());
    CDeviceFolders::SetLocalAppDataRoot(data.Folder());
    CDeviceFolders::SetProgramFolder(data.Folder());
    CMorvantaKeyboardDevice page;
    page.SetKindName(L"keyboard");
    auto* tab = new CContainerUI;
    tab->SetName(L"screen_view_tab");
    page.Add(tab);
    CDarkOwnerWnd owner;
    ASSERT_NE(owner.Create(nullptr, L"LOMAR TZ40 PRO", UI_WNDSTYLE_DIALOG, 0, 140, 80, 1000, 640), nullptr);
    page.CreateScreenWindow(owner.GetHWND(), 96);
    ASSERT_NE(page.GetScreenWindow(), nullptr);
    page.ReloadScreenFrames();
    page.WaitForFrameLoad();
    ASSERT_TRUE(page.ApplyLoadedFrames());
    const std::string picture = data.Native("card.png");
    ASSERT_TRUE(cv::imwrite(picture, TestCard()));
    ASSERT_EQ(page.ImportImage(platform::Utf8ToWide(picture).c_str()), 0);
    ScreenWnd& editor = *page.GetScreenEditor();
    EXPECT_EQ(editor.CellSize(), 4);
    ASSERT_TRUE(testsupport::RunLoopUntilPainted(screen, editor.GetPaintManager()));

    const std::string shot = testsupport::FreshArtifact("screen-editor.png");
    ASSERT_EQ(testsupport::RunToolInLoop(screen, {"import", "-display", xvfb.Display(), "-window", "root", shot}), 0);
    ASSERT_TRUE(std::filesystem::exists(shot));
    // The editor sits inside its owner, and the red bar's first cell shows where the picture has it.
    const RECT placed = editor.GetWindowRect();
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
    const cv::Mat taken = cv::imread(shot, cv::IMREAD_COLOR);
    ASSERT_FALSE(taken.empty());
    const POINT origin = editor.ClientToScreen(POINT{0, 0});
    const cv::Vec3b red = taken.at<cv::Vec3b>(origin.y + 14, origin.x + 14);
    EXPECT_GT(red[2], 200);
    EXPECT_LT(red[1], 60);
    page.DestroyScreenWindow();
    owner.DestroyWindow();
    platform::PumpPendingMessages();
  }
  screen.Uninstall();
}

}  // namespace
