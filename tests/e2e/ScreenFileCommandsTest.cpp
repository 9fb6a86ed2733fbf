// The screen's file commands in the whole program: the picture and animation buttons open the file
// chooser with their filters, import into the simulated keyboard's current slot and export the
// frame and the slot; a refused file shows its notice and leaves the frames as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../keyboard/GifWriter.h"
#include "../support/Later.h"
#include "ProgramTestSupport.h"
#include "app/DeviceKindTable.h"
#include "app/MsgWnd.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenMediaModule.h"
#include "keyboard/ScreenViewControlUI.h"
#include "platform/FileDialog.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "uikit/UIResourceManager.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// Each channel follows a different rule, so swapped channels, mirrored rows or shifted columns
// change the colour. At (159, 95) the result is 477 % 256 = 221, 475 % 256 = 219 and 254.
ScreenRgb PatternAt(int x, int y) {
  return {static_cast<std::uint8_t>(x * 3 % 256), static_cast<std::uint8_t>(y * 5 % 256), static_cast<std::uint8_t>((x + y) % 256)};
}

// A 24-bit BMP of the screen's size with the pattern above (rows bottom-up, 480 bytes each).
void WritePatternBmp(const fs::path& path) {
  // BMP rows are padded to a multiple of four bytes; 160 * 3 = 480 already is one, so no padding
  // is written. The whole file is 54 + 480 * 96 = 46134 bytes.
  const int w = 160, h = 96, row = w * 3, size = 54 + row * h;
  std::vector<std::uint8_t> out(54, 0);
  // Writes the value low byte first, as BMP requires: 46134 becomes 36 B4 00 00 in hexadecimal.
  auto put32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, size);
  // The pixels start after the 14-byte file header and the 40-byte info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  // A positive height means that the bottom row comes first, which is why the loop below runs y
  // downwards.
  put32(22, h);
  // One plane and 24 bits per pixel. Both are 16-bit fields whose high bytes keep the zero from
  // the buffer's initial fill.
  out[26] = 1;
  out[28] = 24;
  put32(34, row * h);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const ScreenRgb c = PatternAt(x, y);
      // BMP stores blue first, the reverse of the order in ScreenRgb.
      out.insert(out.end(), {c.b, c.g, c.r});
    }
  }
  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // import opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

class ScreenFileCommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    // Installed before the program starts, so no command can reach a real file dialog.
    platform::SetFileChooser(&m_chooser);
    // Set before the keyboard is plugged in, so it already holds when the page is created. Without
    // the read-out the wait for the frame budget below could not rely on the keyboard's own limit.
    g_keyboardPagesConnect = true;  // the page reads the keyboard out, its frame limit with it
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_NE(m_f.Program().MainWnd(), nullptr);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    ASSERT_TRUE(m_f.PumpUntil([&] { return Keyboard() != nullptr && m_f.Wnd().GetSelectedDevice() == Keyboard(); }));
    Notify(L"screen_Op_tab", DuiLib::DUI_MSGTYPE_SELECTCHANGED);
    ASSERT_NE(Keyboard()->GetScreenWindow(), nullptr);
    // The editor window exists before its frames do, so the first frame is awaited separately; the
    // tests read it without a null check.
    ASSERT_TRUE(m_f.PumpUntil([&] { return Keyboard()->FrameThumbnail(0) != nullptr; }));
    // The animation tests import three frames, and the refusal test builds a file one frame over
    // this budget, so the limit must have arrived first.
    ASSERT_TRUE(m_f.PumpUntil([&] { return Keyboard()->GetFrameBudget() > 3; })) << Keyboard()->GetFrameBudget();
    // The process id keeps test processes running side by side apart; a folder left under the same
    // name is emptied first.
    m_dir = fs::temp_directory_path() / ("screen-files-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    // SetUp may have failed before there was a window, and a test may have closed it, so both are
    // checked.
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
    // Only after the program has closed, and before the fixture's chooser is destroyed, so the
    // global pointer does not outlive its object.
    platform::SetFileChooser(nullptr);
    g_keyboardPagesConnect = false;
    fs::remove_all(m_dir);
  }
  CMorvantaKeyboardDevice* Keyboard() {
    // Gives null while no keyboard page exists, so the waits in SetUp can call it repeatedly.
    const auto& pages = m_f.Wnd().PagesOf(kDeviceKindKeyboard);
    return pages.empty() ? nullptr : dynamic_cast<CMorvantaKeyboardDevice*>(pages[0]);
  }
  void Notify(const wchar_t* name, const wchar_t* type) {
    DuiLib::CControlUI* control = m_f.Wnd().GetPaintManager().FindControl(name);
    ASSERT_NE(control, nullptr) << platform::WideToUtf8(name);
    DuiLib::TNotifyUI msg;
    msg.sType = type;
    msg.pSender = control;
    // Hands the notification straight to the window's handler, so the command has been entered by
    // the time this returns.
    m_f.Wnd().Notify(msg);
  }
  // Clicks a button after choosing path in its file dialog.
  void ClickWithFile(const wchar_t* button, const fs::path& path) {
    m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(path.string()));
    Notify(button, DuiLib::DUI_MSGTYPE_CLICK);
    // The queued answer must have been taken, which shows that the button really opened the
    // dialog; a leftover would also answer the next command.
    EXPECT_EQ(m_chooser.Pending(), 0u);
  }
  // Clicks a button whose file is refused: the notice box is read and closed; returns its text.
  DuiLib::CDuiString ClickExpectingNotice(const wchar_t* button, const fs::path& path) {
    DuiLib::CDuiString shown;
    bool closed = false;
    int attempts = 0;
    testsupport::CLater later;
    // Looks for the box and queues itself again while there is none, up to 1000 tries. It captures
    // the locals by reference, so it must have finished before this function returns; the wait on
    // closed below is there for that.
    std::function<void()> closeBox = [&] {
      auto* box = dynamic_cast<CMsgWnd*>(DuiLib::CWindowWnd::FromHandle(::FindWindow(L"MsgWnd", nullptr)));
      if (box == nullptr) {
        if (++attempts < 1000) later.Post(closeBox);
        return;
      }
      // The text is read before closing, as the box's controls cannot be relied on afterwards.
      shown = box->GetPaintManager().FindControl(L"MessageText")->GetText();
      box->Close(0);
      closed = true;
    };
    // Queued before the click, so that it can still run and close the box if the click does not
    // return while the box is open.
    later.Post(closeBox);
    ClickWithFile(button, path);
    EXPECT_TRUE(m_f.PumpUntil([&] { return closed; })) << "a notice is shown";
    return shown;
  }
  // Returns a copy, so a snapshot taken before a command stays as it was when the frame changes.
  // Frame i must exist.
  std::vector<ScreenPixel> FramePixels(int i) { return Keyboard()->FrameThumbnail(i)->Frame().pixels; }
  // Requests are numbered from 0 in the order the dialogs were opened. An index out of range
  // throws and fails the test instead of reading past the end.
  std::wstring Pattern(int request) { return m_chooser.Requests().at(static_cast<std::size_t>(request)).filters.at(0).pattern; }

  CProgramFixture m_f;
  platform::CScriptedFileChooser m_chooser;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
  fs::path m_dir;
};

// Sizes are compared first so that the loop can index both lists. The lit flag counts as well as
// the colour: a black lit pixel differs from a black unlit one.
bool SamePixels(const std::vector<ScreenPixel>& a, const std::vector<ScreenPixel>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].lit != b[i].lit) return false;
  }
  return true;
}

TEST_F(ScreenFileCommandsTest, APictureIsImportedIntoTheFrameAndExportedBack) {
  const fs::path bmp = m_dir / "pattern.bmp";
  WritePatternBmp(bmp);
  ClickWithFile(L"import_pictrue_btn", bmp);
  ASSERT_EQ(m_chooser.Requests().size(), 1u);
  EXPECT_EQ(m_chooser.Requests()[0].mode, platform::FileDialogMode::Open);
  EXPECT_EQ(Pattern(0), L"*.jpg;*.bmp;*.png");
  const std::vector<ScreenPixel> imported = FramePixels(0);
  // The four corners show up a flipped or cropped picture, and the inner point a shifted one: (77,
  // 41) is pixel 41 * 160 + 77 = 6637 with colour 231, 205, 118.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {159, 0}, {0, 95}, {159, 95}, {77, 41}}) {
    const ScreenPixel& p = imported[static_cast<std::size_t>(y * 160 + x)];
    const ScreenRgb c = PatternAt(x, y);
    EXPECT_EQ(p.r, c.r) << x << "," << y;
    EXPECT_EQ(p.g, c.g) << x << "," << y;
    EXPECT_EQ(p.b, c.b) << x << "," << y;
    // Holds for black too: the pattern at (0, 0) is 0, 0, 0, and an imported pixel there must
    // still be lit.
    EXPECT_EQ(p.lit, 1);
  }

  // Saved losslessly and read back into a new frame, the picture is the same.
  const fs::path png = m_dir / "frame.png";
  ClickWithFile(L"save_pictrue_btn", png);
  EXPECT_EQ(m_chooser.Requests().back().mode, platform::FileDialogMode::Save);
  EXPECT_EQ(Pattern(1), L"*.jpg;*.bmp;*.png");
  ASSERT_TRUE(fs::exists(png));
  Notify(L"add_frame_btn", DuiLib::DUI_MSGTYPE_CLICK);
  ASSERT_EQ(Keyboard()->GetFrameCount(), 2);
  // The new frame has to differ first, or the equality after the import would prove nothing.
  EXPECT_FALSE(SamePixels(FramePixels(1), imported));
  // The import goes into the current frame, so the new one is selected to leave frame 0 as it is.
  m_f.Wnd().Forwarders().SelectFrame(1);
  ClickWithFile(L"import_pictrue_btn", png);
  EXPECT_TRUE(SamePixels(FramePixels(1), imported));

  // A name without an extension gets the filter's first one.
  ClickWithFile(L"save_pictrue_btn", m_dir / "noext");
  EXPECT_TRUE(fs::exists(m_dir / "noext.jpg"));
  EXPECT_FALSE(fs::exists(m_dir / "noext"));
}

TEST_F(ScreenFileCommandsTest, AnAnimationBecomesTheSlotsFramesAndIsExportedAsVideo) {
  const fs::path gif = m_dir / "three.gif";
  ASSERT_TRUE(screentest::WriteSolidGif(gif.string(), 160, 96, 3));
  ASSERT_GE(Keyboard()->GetFrameBudget(), 3);
  ClickWithFile(L"import_gif_btn", gif);
  EXPECT_EQ(Pattern(0), L"*.gif;*.avi");
  ASSERT_EQ(Keyboard()->GetFrameCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const ScreenRgb c = screentest::SolidGifColour(i);
    // The pixel at x = 40, y = 80. Each frame is a single colour, so one sample identifies it, and
    // the frame order with it.
    const ScreenPixel p = FramePixels(i)[80 * 160 + 40];
    EXPECT_EQ(p.r, c.r) << i;
    EXPECT_EQ(p.g, c.g) << i;
    EXPECT_EQ(p.b, c.b) << i;
  }

  // The slot as a video, with the filter's extension; read back, it gives the same three frames.
  ClickWithFile(L"save_gif_btn", m_dir / "slot");
  EXPECT_EQ(Pattern(1), L"*.avi");
  const fs::path avi = m_dir / "slot.avi";
  ASSERT_TRUE(fs::exists(avi));
  EXPECT_GT(fs::file_size(avi), 0u);
  // Leaves a single frame, so the three counted after the next import must have come from the
  // video.
  Notify(L"delete_all_frame_btn", DuiLib::DUI_MSGTYPE_CLICK);
  ASSERT_EQ(Keyboard()->GetFrameCount(), 1);
  ClickWithFile(L"import_gif_btn", avi);
  ASSERT_EQ(Keyboard()->GetFrameCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const ScreenRgb c = screentest::SolidGifColour(i);
    const ScreenPixel p = FramePixels(i)[80 * 160 + 40];
    EXPECT_NEAR(p.r, c.r, 12) << i;  // the video is lossy
    EXPECT_NEAR(p.g, c.g, 12) << i;
    EXPECT_NEAR(p.b, c.b, 12) << i;
  }
}

// Without the picture and video module the four commands tell the user so, and nothing changes.
TEST_F(ScreenFileCommandsTest, WithoutTheMediaModuleEachCommandSaysSoAndChangesNothing) {
  auto* resources = DuiLib::CResourceManager::GetInstance();
  const std::vector<ScreenPixel> before = FramePixels(0);
  const int frames = Keyboard()->GetFrameCount();
  // Built on a path inside the emptied test folder where nothing exists, so the module cannot be
  // loaded.
  CScreenMediaModule absent((m_dir / "no-module").string());
  Keyboard()->SetScreenMediaModule(&absent);
  const fs::path picture = m_dir / "solid.gif";
  // A valid one-frame animation within the budget, so the missing module is the only reason for
  // the refusal.
  ASSERT_TRUE(screentest::WriteSolidGif(picture.string(), 160, 96, 1));
  const DuiLib::CDuiString missing = resources->GetText(L"screen_media_missing_text");
  // Two empty texts would compare equal, so the notice must have words before the comparisons
  // below mean anything.
  ASSERT_FALSE(missing.IsEmpty());
  EXPECT_EQ(ClickExpectingNotice(L"import_pictrue_btn", picture), missing);
  EXPECT_EQ(ClickExpectingNotice(L"import_gif_btn", picture), missing);
  EXPECT_EQ(ClickExpectingNotice(L"save_pictrue_btn", m_dir / "out.png"), missing);
  EXPECT_EQ(ClickExpectingNotice(L"save_gif_btn", m_dir / "out.avi"), missing);
  EXPECT_FALSE(fs::exists(m_dir / "out.png"));
  EXPECT_FALSE(fs::exists(m_dir / "out.avi"));
  EXPECT_EQ(Keyboard()->GetFrameCount(), frames);
  EXPECT_TRUE(SamePixels(FramePixels(0), before));
  // Takes the module out again while it still exists: it is a local of this test, and the page
  // closes only later, in TearDown.
  Keyboard()->SetScreenMediaModule(nullptr);
}

TEST_F(ScreenFileCommandsTest, RefusedFilesShowTheirNoticeAndChangeNothing) {
  auto* resources = DuiLib::CResourceManager::GetInstance();
  const std::vector<ScreenPixel> before = FramePixels(0);
  const int frames = Keyboard()->GetFrameCount();

  const fs::path notPicture = m_dir / "notes.png";
  std::ofstream(notPicture) << "not a picture";
  EXPECT_EQ(ClickExpectingNotice(L"import_pictrue_btn", notPicture), resources->GetText(L"import_erro_text"));

  const fs::path tooLong = m_dir / "long.gif";
  // One frame more than the keyboard takes. The file is otherwise valid, so the notice about the
  // length is expected, not the general import error.
  ASSERT_TRUE(screentest::WriteSolidGif(tooLong.string(), 160, 96, Keyboard()->GetFrameBudget() + 1));
  EXPECT_EQ(ClickExpectingNotice(L"import_gif_btn", tooLong), resources->GetText(L"message_erro_over_text"));

  EXPECT_EQ(ClickExpectingNotice(L"import_gif_btn", notPicture), resources->GetText(L"import_erro_text"));

  // A picture export into a folder that does not exist is reported.
  EXPECT_EQ(ClickExpectingNotice(L"save_pictrue_btn", m_dir / "missing" / "x.png"),
            resources->GetText(L"screen_export_erro_text"));

  // Checked once after all the refusals, so a change made by one of them would show here.
  EXPECT_EQ(Keyboard()->GetFrameCount(), frames);
  EXPECT_TRUE(SamePixels(FramePixels(0), before));

  // A cancelled dialog does nothing.
  m_chooser.Push(platform::FileDialogResult::Cancelled);
  Notify(L"import_pictrue_btn", DuiLib::DUI_MSGTYPE_CLICK);
  EXPECT_TRUE(SamePixels(FramePixels(0), before));
}

}  // namespace
