// The keyboard screen in the whole program: the screen tab opens one editor, which the main window
// keeps among its child windows and places over itself; the other tabs close it; the editor's
// pixel message reaches the current frame only inside the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramTestSupport.h"
#include "app/DeviceKindTable.h"
#include "device/ScreenPage.h"
#include "keyboard/ScreenViewControlUI.h"
#include "keyboard/ScreenWnd.h"
#include "sim/SimCatalog.h"
#include "uikit/UIContainer.h"
#include "uikit/UITestDriver.h"
#include "uikit/UIWindowHeadless.h"
#include "platform/Text.h"

#include <filesystem>

using namespace e2e;

namespace {

class ScreenEditorProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_NE(m_f.Program().MainWnd(), nullptr);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    ASSERT_TRUE(m_f.PumpUntil([&] { return Keyboard() != nullptr && m_f.Wnd().GetSelectedDevice() == Keyboard(); }));
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
  }
  CMorvantaKeyboardDevice* Keyboard() {
    const auto& pages = m_f.Wnd().PagesOf(kDeviceKindKeyboard);
    return pages.empty() ? nullptr : dynamic_cast<CMorvantaKeyboardDevice*>(pages[0]);
  }
  // Selects an operation tab as a click on it does.
  void SelectTab(const wchar_t* name) {
    DuiLib::CControlUI* tab = m_f.Wnd().GetPaintManager().FindControl(name);
    ASSERT_NE(tab, nullptr);
    DuiLib::TNotifyUI msg;
    msg.sType = DuiLib::DUI_MSGTYPE_SELECTCHANGED;
    msg.pSender = tab;
    m_f.Wnd().Notify(msg);
  }

  CProgramFixture m_f;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
};

TEST_F(ScreenEditorProgramTest, TheScreenTabOpensOneEditorAndAnotherTabClosesIt) {
  SelectTab(L"screen_Op_tab");
  SelectTab(L"screen_Op_tab");
  const HWND editor = Keyboard()->GetScreenWindow();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(m_f.Wnd().ChildWindows(), std::vector<HWND>{editor});
  // The frames of slot 1 come from the defaults, loaded on the worker.
  ASSERT_TRUE(m_f.PumpUntil([&] { return Keyboard()->FrameThumbnail(0) != nullptr; }));
  EXPECT_EQ(Keyboard()->GetFrameCount(), 1);
  EXPECT_EQ(Keyboard()->FrameThumbnail(0)->GetName(), L"frame_option_0");
  // Placed inside the main window.
  const RECT placed = Keyboard()->GetScreenEditor()->GetWindowRect();
  EXPECT_GE(placed.left, 0);
  EXPECT_GE(placed.top, 0);

  // Pictures of the screen panel and of the editor over it, for a person to look at.
  const std::filesystem::path dir = std::filesystem::path(LOMAR_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(dir);
  Keyboard()->SwitchFunctionTab(9);  // the page's screen panel, as the operation tab shows it
  DuiLib::CUITestDriver mainDriver(m_f.Wnd().GetPaintManager(), *DuiLib::GetHeadlessScreen().Backend(m_f.Wnd().GetHWND()));
  mainDriver.Paint();
  EXPECT_TRUE(mainDriver.SavePng(platform::Utf8ToWide((dir / "screen-panel.png").string()).c_str()));
  DuiLib::CUITestDriver editorDriver(Keyboard()->GetScreenEditor()->GetPaintManager(), *DuiLib::GetHeadlessScreen().Backend(editor));
  editorDriver.Paint();
  EXPECT_TRUE(editorDriver.SavePng(platform::Utf8ToWide((dir / "screen-editor-headless.png").string()).c_str()));

  // The pixel message: inside the screen it lights the pixel, outside it changes nothing.
  auto& frame = Keyboard()->FrameThumbnail(0)->Frame();
  const auto before = frame.pixels;
  m_f.Wnd().Forwarders().SetScreenPixel(1, (5 << 16) | 200);
  m_f.Wnd().Forwarders().SetScreenPixel(1, (120 << 16) | 3);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), frame.pixels.begin(), [](const ScreenPixel& a, const ScreenPixel& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.lit == b.lit;
  }));
  m_f.Wnd().Forwarders().SetScreenPixel(1, (5 << 16) | 7);
  EXPECT_EQ(frame.pixels[5 * 160 + 7].lit, 1);

  SelectTab(L"key_Op_tab");
  EXPECT_EQ(Keyboard()->GetScreenWindow(), nullptr);
  EXPECT_TRUE(m_f.Wnd().ChildWindows().empty());
  EXPECT_EQ(Keyboard()->FrameThumbnail(0), nullptr);
}

}  // namespace
