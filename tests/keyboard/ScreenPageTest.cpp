// The keyboard page's screen against the simulated keyboard: frames loaded into thumbnails, the
// frame budget, deleting, the upload image and its packets, the dump, editing, and pictures and
// animations in and out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/videoio.hpp>

#include "GifWriter.h"
#include "device/DeviceFolders.h"
#include "device/JsonFileHelper.h"
#include "TempDir.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenFrameStore.h"
#include "keyboard/ScreenMediaModule.h"
#include "keyboard/ScreenViewControlUI.h"
#include "keyboard/ScreenWnd.h"
#include "platform/Text.h"
#include "platform/Window.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"
#include "uikit/UIContainer.h"
#include "uikit/UIManager.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UIWindowHeadless.h"
#include "uikit/WindowImplBase.h"

using namespace DuiLib;

namespace {

// The main window's stand-in: it records the editor's stroke messages.
class COwnerWnd : public WindowImplBase {
 public:
  std::vector<UINT> strokes;
  // Notes the begin and end of strokes and marks nothing as handled, so every message still takes
  // its normal way through the window.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled) override {
    if (uMsg == ScreenWnd::kEditBegin || uMsg == ScreenWnd::kEditEnd) strokes.push_back(uMsg);
    bHandled = FALSE;
    return 0;
  }

 protected:
  CDuiString GetSkinFile() override { return CDuiString(L"<Window size='1200,800'><VerticalLayout/></Window>"); }
  LPCTSTR GetWindowClassName() const override { return L"OwnerWnd"; }
};

// Makes frames that differ by seed and by pixel, so a swapped frame or a shifted pixel is noticed.
// The casts wrap at 256: for seed 2, pixel 161 has red 161 * 3 + 2 = 485, stored as 229, green 1 +
// 40 = 41 and blue 80. Lit and unlit pixels alternate.
ScreenFrame Patterned(int seed) {
  ScreenFrame f;
  for (int i = 0; i < ScreenFrame::kPixels; ++i) {
    f.pixels[i] = ScreenPixel{static_cast<std::uint8_t>(i * 3 + seed), static_cast<std::uint8_t>(i / 160 + seed * 20),
                              static_cast<std::uint8_t>(seed * 40), (i + seed) % 2};
  }
  return f;
}

// Joins a real page to a simulated keyboard and two temporary folders. A test usually writes slot
// files, loads them, opens the channel, acts on the page, and then checks the page, the files or
// what the keyboard received.
class ScreenPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(std::string(LOMAR_PROGRAM_DIR_BUILD) + "/skin/").c_str());
    // Both roots are set before the page is made, so its files land in the temporary folders and
    // not in the user's own data.
    CDeviceFolders::SetLocalAppDataRoot(appData.Folder());
    CDeviceFolders::SetProgramFolder(program.Folder());
    // The folder for defaults exists but stays empty, so a slot without files has nothing to copy
    // from.
    std::filesystem::create_directories(program.Native("DefaultData"));
    bus.AddBackend(std::make_shared<hid::CHidBackendSim>(simBus));
    simBus.Plug(keyboard);
    page = std::make_unique<CMorvantaKeyboardDevice>(&bus);
    page->SetKindName(L"keyboard");
    page->SetDeviceKind(1, 0);
    auto* tab = new CContainerUI;
    tab->SetName(L"screen_view_tab");
    page->Add(tab);
    // The page reads the interval from this control and writes the corrected value back to it.
    interval = new CControlUI;
    interval->SetName(L"frame_interval_time_edit");
    page->Add(interval);
    // The owner has to exist first, because the screen window is created with its handle.
    ASSERT_NE(owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 1200, 800), nullptr);
    page->CreateScreenWindow(owner.GetHWND(), 96);
    ASSERT_NE(page->GetScreenWindow(), nullptr);
    // Pauses are noted down and not waited for, which keeps the uploads quick and lets a test
    // check which pauses were asked for.
    page->CommandTransport().SetSleepFunction([this](DWORD ms) { sleeps.push_back(ms); });
  }
  void TearDown() override {
    page->DestroyScreenWindow();
    // The page goes while the bus, the owner and the list of pauses still exist; the sleep
    // function installed in SetUp refers to that list.
    page.reset();
    owner.DestroyWindow();
    platform::PumpPendingMessages();
  }

  // The name is appended directly, so the folder text must already end with a separator.
  std::string UserFile(const std::string& name) const {
    return platform::WideToUtf8(page->GetDeviceDataDir().GetData()) + name;
  }
  // Writes the frames and the list that names them, using the store's own naming, since the store
  // refuses other names. Call it before Load, or the page won't have these frames.
  void WriteSlot(int slot, const std::vector<ScreenFrame>& frames) {
    std::vector<std::string> names;
    Json::Value list(Json::objectValue);
    list["Frame"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
      const std::string name = CScreenFrameStore::FrameName(slot, i);
      json.WriteJson(platform::Utf8ToWide(UserFile(name + ".json")).c_str(), frames[i].ToJson());
      Json::Value e(Json::objectValue);
      e["FrameName"] = name;
      list["Frame"].append(e);
    }
    json.WriteJson(platform::Utf8ToWide(UserFile(slot == 0 ? "ScreenFrame1.json" : "ScreenFrame2.json")).c_str(), list);
  }
  // The load runs apart from the page: the first call starts it, the second waits for its end, and
  // only the third puts the frames into the page. The order can't be changed.
  void Load() {
    page->ReloadScreenFrames();
    page->WaitForFrameLoad();
    ASSERT_TRUE(page->ApplyLoadedFrames());
  }
  // Opens the first simulated interface with the matching usage page and usage, and returns false
  // if there is none. The link is only told to the page, so receiver behaviour can be tested with
  // the same simulated keyboard.
  bool OpenCable(CommandLink link = CommandLink::Cable) {
    std::vector<hid::HidInterfaceInfo> list;
    bus.Enumerate(list);
    for (const auto& i : list) {
      if (i.usagePage == 0xFF1C && i.usage == 0x92) return page->OpenCommandChannel(i.path.c_str(), link);
    }
    return false;
  }
  // The command is in byte 3. The length check comes first, so the callers may also read the
  // offset in bytes 5 to 7.
  std::vector<sim::SimLoggedPacket> PacketsOf(std::uint8_t command) const {
    std::vector<sim::SimLoggedPacket> out;
    for (const auto& p : keyboard->Packets()) {
      if (p.bytes.size() > 8 && p.bytes[3] == command) out.push_back(p);
    }
    return out;
  }
  std::vector<std::string> ListedNames(int slot) { return page->FrameStore().ReadList(slot).names; }

  TempDir appData;
  TempDir program;
  CJsonFileHelper json;
  sim::CSimBus simBus;
  hid::CHidBus bus;
  // The bus and the test share this keyboard, so its log and memory can be read after an upload.
  std::shared_ptr<sim::CSimKeyboard> keyboard = std::make_shared<sim::CSimKeyboard>();
  std::unique_ptr<CMorvantaKeyboardDevice> page;
  CControlUI* interval = nullptr;
  COwnerWnd owner;
  std::vector<DWORD> sleeps;
};

TEST_F(ScreenPageTest, UploadOfThreeAndTwoFramesDecodesBackToTheFrames) {
  const std::vector<ScreenFrame> slot1{Patterned(1), Patterned(2), Patterned(3)};
  std::vector<ScreenFrame> slot2{Patterned(4), Patterned(5)};
  // A known colour in the first pixel of the second slot gives fixed bytes to look for at the end
  // of the test.
  slot2[0].pixels[0] = ScreenPixel{255, 128, 64, 1};
  WriteSlot(0, slot1);
  WriteSlot(1, slot2);
  Load();
  page->OnScreenConnect(20);
  ASSERT_TRUE(OpenCable());
  // Opening the channel may have sent packets too; the counts below are meant for the upload
  // alone.
  keyboard->ClearLog();
  ASSERT_EQ(page->UploadAllFrames(), 0);

  EXPECT_EQ(page->ScreenConfigBytes()[33], 1);
  // Byte 34 carries the frame count of the first slot and byte 46 that of the second.
  EXPECT_EQ(page->ScreenConfigBytes()[34], 3);
  EXPECT_EQ(page->ScreenConfigBytes()[46], 2);
  // The keyboard's own block, written before the frames, carries them too.
  const auto config = keyboard->Region(sim::SimRegion::Config);
  EXPECT_EQ(config[33], 1);
  EXPECT_EQ(config[34], 3);
  EXPECT_EQ(config[46], 2);
  EXPECT_EQ(PacketsOf(0x23).size(), 1u);
  const auto data = PacketsOf(0x21);
  // Five slots of 32768 bytes are 163840 bytes. At 56 bytes a packet that is 2925 full packets and
  // 40 bytes more, so 2926.
  ASSERT_EQ(data.size(), 2926u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& b = data[i].bytes;
    // The offset is sent low byte first in three bytes, and it steps by the payload size: 0, 56,
    // 112.
    EXPECT_EQ(b[5] | (b[6] << 8) | (b[7] << 16), static_cast<int>(i * 56));
  }
  EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 500u), 1);

  // What the keyboard received, slot by slot, against the frames in RGB565.
  const std::vector<std::uint8_t> screen = keyboard->Region(sim::SimRegion::Screen);
  std::vector<ScreenFrame> all = slot1;
  // The keyboard holds the frames of both slots in one row, the second slot right behind the
  // first, so its first frame has index 3.
  all.insert(all.end(), slot2.begin(), slot2.end());
  for (std::size_t k = 0; k < all.size(); ++k) {
    const std::uint8_t* slot = screen.data() + k * ScreenFrame::kSlotBytes;
    for (int i = 0; i < ScreenFrame::kPixels; ++i) {
      const ScreenPixel& p = all[k].pixels[i];
      // The high byte comes first. Shifting and masking then gives back 5 bits of red, 6 of green
      // and 5 of blue, which is why the original colours are divided by 8, 4 and 8 before
      // comparing.
      const int value = (slot[2 * i] << 8) | slot[2 * i + 1];
      ASSERT_EQ((value >> 11) & 0x1F, p.r / 8) << "frame " << k << " pixel " << i;
      ASSERT_EQ((value >> 5) & 0x3F, p.g / 4);
      ASSERT_EQ(value & 0x1F, p.b / 8);
    }
    // The bytes after the last pixel are filling and must arrive as 0xFF too.
    for (int i = ScreenFrame::kPixelBytes; i < ScreenFrame::kSlotBytes; ++i) ASSERT_EQ(slot[i], 0xFF);
  }
  EXPECT_EQ(screen[3 * ScreenFrame::kSlotBytes], 0xFC);
  EXPECT_EQ(screen[3 * ScreenFrame::kSlotBytes + 1], 0x08);
}

TEST_F(ScreenPageTest, UploadIsRefusedOnTheReceiverAClosedChannelAndBeyondTheLimit) {
  WriteSlot(0, {Patterned(1), Patterned(2), Patterned(3)});
  WriteSlot(1, {Patterned(4), Patterned(5)});
  Load();
  page->OnScreenConnect(20);
  // Closed channel: an error, nothing sent, no counts written.
  EXPECT_EQ(page->UploadAllFrames(), -1);
  // The count is still 0, so the page doesn't note an upload that never began.
  EXPECT_EQ(page->ScreenConfigBytes()[34], 0);
  // Beyond the keyboard's limit.
  page->OnScreenConnect(4);
  ASSERT_TRUE(OpenCable());
  keyboard->ClearLog();
  // Three and two frames are 5, over the limit of 4. This has its own result, -2, and is decided
  // before any packet goes out.
  EXPECT_EQ(page->UploadAllFrames(), -2);
  EXPECT_EQ(keyboard->PacketCount(), 0u);
  // A transfer that fails half way reports it and keeps the old counts.
  page->OnScreenConnect(20);
  keyboard->InjectFault(sim::SimFault{sim::SimFaultKind::StatusFF, 10, 1});
  EXPECT_EQ(page->UploadAllFrames(), -1);
  // The page's own counts change only after a whole upload, so a failed transfer leaves both at 0.
  EXPECT_EQ(page->ScreenConfigBytes()[34], 0);
  EXPECT_EQ(page->ScreenConfigBytes()[46], 0);
  // Receiver mode: -1 and nothing sent.
  page->CloseCommandChannels();
  // The earlier channel was closed first, so the page now knows only the receiver link. Both kinds
  // of upload must refuse it.
  ASSERT_TRUE(OpenCable(CommandLink::Receiver));
  keyboard->ClearLog();
  EXPECT_EQ(page->UploadAllFrames(), -1);
  EXPECT_EQ(page->UploadCurrentFrame(), -1);
  EXPECT_EQ(keyboard->PacketCount(), 0u);
}

TEST_F(ScreenPageTest, CurrentFrameUploadSendsTheEditedThumbnail) {
  WriteSlot(0, {Patterned(1), Patterned(2)});
  Load();
  page->OnScreenConnect(20);
  page->SelectFrame(1);
  // The change is made only in the thumbnail's frame. If the upload read the file, the white pixel
  // would be missing below.
  page->FrameThumbnail(1)->Frame().pixels[5] = ScreenPixel{255, 255, 255, 1};  // not saved
  ASSERT_TRUE(OpenCable());
  keyboard->ClearLog();
  ASSERT_EQ(page->UploadCurrentFrame(), 0);
  // One slot of 32768 bytes needs 585 full packets of 56 bytes and one with the remaining 8.
  EXPECT_EQ(PacketsOf(0x21).size(), 586u);
  EXPECT_EQ(page->ScreenConfigBytes()[34], 1);
  const auto screen = keyboard->Region(sim::SimRegion::Screen);
  // Pixel 5 is at bytes 10 and 11 of the very first slot: a single frame is sent to the start of
  // the screen memory, although it is number 1 on the page.
  EXPECT_EQ(screen[10], 0xFF);
  EXPECT_EQ(screen[11], 0xFF);
}

TEST_F(ScreenPageTest, DumpHolds65536CharactersPerFrame) {
  WriteSlot(0, {Patterned(1), Patterned(2)});
  Load();
  page->DumpFramesHex();
  std::ifstream in(UserFile("data.txt"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Both frames are written one after the other with nothing between them, so the second begins at
  // character 65536.
  ASSERT_EQ(text.size(), 2u * 65536u);
  // These are the characters for the 2048 bytes of filling at the end of the first frame.
  EXPECT_EQ(text.substr(65536 - 4096, 4096), std::string(4096, 'f'));
  EXPECT_EQ(text.substr(0, 4), ScreenSlotHex(Patterned(1)).substr(0, 4));
}

TEST_F(ScreenPageTest, BudgetIsSharedAcrossTheTwoSlots) {
  WriteSlot(1, {Patterned(1), Patterned(2), Patterned(3), Patterned(4)});
  WriteSlot(0, {Patterned(5)});
  page->OnScreenConnect(10);
  Load();
  // Of 10 frames in all, the other slot already uses 4, which leaves 6 for the slot being edited.
  EXPECT_EQ(page->GetFrameBudget(), 6);
  // One frame is loaded, so eight more would make 9. Adding must stop at 6 without harm to the
  // frames already there.
  for (int i = 0; i < 8; ++i) page->AddFrame();
  EXPECT_EQ(page->GetFrameCount(), 6);
  EXPECT_NE(page->FrameThumbnail(5), nullptr);
  EXPECT_EQ(page->FrameThumbnail(5)->GetName(), L"frame_option_5");
}

TEST_F(ScreenPageTest, DeletingKeepsNamesInStepAndRefusesTheLastFrame) {
  WriteSlot(0, {Patterned(1), Patterned(2), Patterned(3)});
  page->OnScreenConnect(20);
  Load();
  page->SelectFrame(1);
  ASSERT_EQ(page->DeleteFrame(), 0);
  EXPECT_EQ(page->GetFrameCount(), 2);
  // The selection moves to the frame before the deleted one.
  EXPECT_EQ(page->GetCurrentFrame(), 0);
  // Thumbnails are renamed by position at once, while the files keep their old names until
  // everything is saved. The thumbnail with number 1 therefore belongs to the file ending in 2.
  EXPECT_EQ(page->FrameThumbnail(1)->GetName(), L"frame_option_1");
  EXPECT_EQ(ListedNames(0), (std::vector<std::string>{"e_ScreenCustom1_0", "e_ScreenCustom1_2"}));
  // The edit of the frame now at position 1 reaches the file the list names for it.
  page->SelectFrame(1);
  page->GetScreenEditor()->Grid()[0] = ScreenPixel{9, 8, 7, 1};
  page->SaveCurrentFrame();
  // Loaded from disk again, so this checks the saved file and not the page's copy.
  EXPECT_EQ(page->FrameStore().LoadSlot(0)[1].pixels[0].r, 9);
  page->SaveAllFrames();
  page->FrameStore().WaitForSaves();
  EXPECT_EQ(ListedNames(0), (std::vector<std::string>{"e_ScreenCustom1_0", "e_ScreenCustom1_1"}));
  EXPECT_FALSE(std::filesystem::exists(UserFile("e_ScreenCustom1_2.json")));
  page->DeleteAllFrames();
  EXPECT_EQ(page->GetFrameCount(), 1);
  // One frame must always remain, so deleting the last one is refused and its file stays.
  EXPECT_EQ(page->DeleteFrame(), -1);
  EXPECT_TRUE(std::filesystem::exists(UserFile("e_ScreenCustom1_0.json")));
}

TEST_F(ScreenPageTest, AStaleLoadIsDropped) {
  WriteSlot(0, {Patterned(1), Patterned(2), Patterned(3)});
  WriteSlot(1, {Patterned(4)});
  Load();
  EXPECT_EQ(page->GetFrameCount(), 3);
  page->LoadScreenFrames(0, 1);  // a load that a newer one replaced
  EXPECT_FALSE(page->ApplyLoadedFrames());
  // The thumbnails from the earlier load must stay as they are when the result of another load is
  // refused.
  EXPECT_EQ(page->GetFrameCount(), 3);
}

TEST_F(ScreenPageTest, UndoRestoresTheFrameBeforeOneStroke) {
  WriteSlot(0, {Patterned(1)});
  Load();
  page->SelectFrame(0);
  ScreenWnd& editor = *page->GetScreenEditor();
  // This is a copy on purpose; a reference would change together with the grid and the comparison
  // would prove nothing.
  const std::vector<ScreenPixel> before = editor.Grid();
  editor.PenColour() = {1, 2, 3};
  editor.StrokeDown(0, 0);
  // The move is given in window pixels, so the cell size turns it into three cells.
  editor.StrokeMove(3 * editor.CellSize(), 0);
  editor.StrokeUp();
  // Called by hand, since the owner window in this fixture only notes the end of a stroke.
  page->CopyEditorToFrame();
  EXPECT_EQ(page->FrameThumbnail(0)->Frame().pixels[3].r, 1);
  page->UndoFrameEdit();
  EXPECT_EQ(editor.Grid()[3].r, before[3].r);
  // Undo must restore both the editor and the thumbnail, or they would show different frames.
  EXPECT_EQ(page->FrameThumbnail(0)->Frame().pixels[3].r, before[3].r);
  // A mark is set after the first undo. If the second one restored anything, the 42 would be gone.
  editor.Grid()[7].r = 42;
  page->UndoFrameEdit();  // a second undo changes nothing
  EXPECT_EQ(editor.Grid()[7].r, 42);
}

TEST_F(ScreenPageTest, MouseStrokesInTheEditorPaintCellsAndEndWhenThePointerLeaves) {
  WriteSlot(0, {ScreenFrame::Blank()});
  Load();
  page->SelectFrame(0);
  ScreenWnd& editor = *page->GetScreenEditor();
  const HWND hwnd = editor.GetHWND();
  ASSERT_EQ(editor.CellSize(), 4);
  editor.PenColour() = {200, 10, 10};
  CHeadlessScreen& screen = GetHeadlessScreen();
  // With cells of 4 pixels, 4 * 10 + 1 lies just inside column 10 and 4 * 20 + 1 just inside row
  // 20, so the point is clear of the cell borders.
  screen.MouseDown(hwnd, 4 * 10 + 1, 4 * 20 + 1);
  screen.MouseMove(hwnd, 4 * 12 + 1, 4 * 20 + 1, true);
  screen.MouseUp(hwnd, 4 * 12 + 1, 4 * 20 + 1);
  // The messages to the owner have to be delivered before its list is compared.
  platform::PumpPendingMessages();
  EXPECT_EQ(editor.Grid()[20 * 160 + 10].lit, 1);
  EXPECT_EQ(editor.Grid()[20 * 160 + 12].r, 200);
  EXPECT_EQ(editor.Grid()[20 * 160 + 11].lit, 0) << "cells between two moves are not filled in";
  EXPECT_EQ(owner.strokes, (std::vector<UINT>{ScreenWnd::kEditBegin, ScreenWnd::kEditEnd}));

  // Leaving with the button down ends the stroke; coming back does not resume it.
  owner.strokes.clear();
  screen.MouseDown(hwnd, 4 * 30 + 1, 4 * 30 + 1);
  screen.MouseLeave(hwnd);
  // The button is still reported as down here, so only the stroke's own state can keep cell 31
  // from being painted.
  screen.MouseMove(hwnd, 4 * 31 + 1, 4 * 30 + 1, true);
  platform::PumpPendingMessages();
  EXPECT_EQ(owner.strokes, (std::vector<UINT>{ScreenWnd::kEditBegin, ScreenWnd::kEditEnd}));
  EXPECT_EQ(editor.Grid()[30 * 160 + 30].lit, 1);
  EXPECT_EQ(editor.Grid()[30 * 160 + 31].lit, 0);
}

TEST_F(ScreenPageTest, FrameIntervalIsClamped) {
  struct Case {
    const wchar_t* text;
    int expected;
  } cases[] = {{L"30", 60}, {L"", 100}, {L"abc", 60}, {L"250", 250}, {L"99999999", 65535}};
  for (const Case& c : cases) {
    interval->SetText(c.text);
    // Reading and setting are joined, so the limits apply to whatever the text gives: 30 and abc
    // both end at 60, an empty text gives 100, and 99999999 is cut to 65535.
    page->SetFrameInterval(page->ReadFrameIntervalEdit());
    EXPECT_EQ(page->GetFrameInterval(), c.expected);
    // The corrected number is written back into the box, so the user sees the value in force.
    EXPECT_EQ(interval->GetText(), CDuiString(std::to_wstring(c.expected).c_str())) << platform::WideToUtf8(c.text);
  }
}

TEST_F(ScreenPageTest, APictureTwiceTheScreenKeepsEverySecondPixel) {
  Load();
  cv::Mat big(192, 320, CV_8UC3);
  for (int y = 0; y < 192; ++y) {
    // Neighbouring pixels have different colours, so an import that blended them, and did not pick
    // one, would miss the exact values checked below.
    for (int x = 0; x < 320; ++x) big.at<cv::Vec3b>(y, x) = cv::Vec3b(x % 256, y, (x + y) % 256);
  }
  const std::string path = appData.Native("图片 big.png");  // reaches the decoder as UTF-8
  ASSERT_TRUE(cv::imwrite(path, big));
  ASSERT_EQ(page->ImportImage(platform::Utf8ToWide(path).c_str()), 0);
  const auto& grid = page->GetScreenEditor()->Grid();
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 160; ++x) {
      // Screen pixel (x, y) must equal picture pixel (2x, 2y). OpenCV keeps blue first, so index 2
      // is compared with red.
      const cv::Vec3b c = big.at<cv::Vec3b>(2 * y, 2 * x);
      const ScreenPixel& p = grid[y * 160 + x];
      ASSERT_EQ(p.r, c[2]);
      ASSERT_EQ(p.g, c[1]);
      ASSERT_EQ(p.b, c[0]);
      ASSERT_EQ(p.lit, 1);
    }
  }
  // Pixel 161 is column 1, row 1 and comes from picture position (2, 2). The import is already in
  // the file, without a separate save.
  EXPECT_EQ(page->FrameStore().LoadSlot(0)[0].pixels[161].r, big.at<cv::Vec3b>(2, 2)[2]);
  EXPECT_EQ(page->ImportImage(platform::Utf8ToWide(appData.Native("missing.png")).c_str()), -1);
}

TEST_F(ScreenPageTest, AnAnimationBeyondTheBudgetIsRefusedAndOneThatFitsFillsTheSlot) {
  const std::string gif = appData.Native("twelve.gif");
  ASSERT_TRUE(screentest::WriteSolidGif(gif, 160, 96, 12));
  WriteSlot(0, {Patterned(1)});
  WriteSlot(1, {Patterned(2)});
  page->OnScreenConnect(11);  // slot 1 may hold 10
  Load();
  // Eleven frames in all minus one in the other slot leave 10, too few for 12. The animation is
  // refused whole and not cut to fit, and the old frame stays.
  EXPECT_EQ(page->ImportVideo(platform::Utf8ToWide(gif).c_str()), -1);
  EXPECT_EQ(page->GetFrameCount(), 1);
  EXPECT_EQ(ListedNames(0).size(), 1u);

  page->OnScreenConnect(13);  // now 12
  ASSERT_EQ(page->ImportVideo(platform::Utf8ToWide(gif).c_str()), 0);
  EXPECT_EQ(page->GetFrameCount(), 12);
  // After the import the last of the twelve frames is the current one.
  EXPECT_EQ(page->GetCurrentFrame(), 11);
  // The frames are saved by workers, so the list and the files are read only after they finish.
  page->FrameStore().WaitForSaves();
  const auto names = ListedNames(0);
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[11], "e_ScreenCustom1_11");
  const auto frames = page->FrameStore().LoadSlot(0);
  ASSERT_EQ(frames.size(), 12u);
  const ScreenRgb expected = screentest::SolidGifColour(11);
  // A difference of 2 is allowed because decoding the animation can shift colours slightly.
  EXPECT_NEAR(frames[11].pixels[500].r, expected.r, 2);
  EXPECT_NEAR(frames[11].pixels[500].g, expected.g, 2);
  EXPECT_EQ(frames[11].pixels[500].lit, 1);

  // A file that can't be read gives -2, which keeps it apart from the -1 for an animation that is
  // too long.
  EXPECT_EQ(page->ImportVideo(platform::Utf8ToWide(appData.Native("nothing.gif")).c_str()), -2);
}

TEST_F(ScreenPageTest, FiveFramesAt200MsExportAsAFiveFpsXvidVideo) {
  WriteSlot(0, {Patterned(1), Patterned(2), Patterned(3), Patterned(4), Patterned(5)});
  Load();
  // The interval becomes the frame rate: 1000 / 200 = 5 frames a second. It is taken from the box
  // as it stands at export time.
  interval->SetText(L"200");
  const std::string path = appData.Native("out");  // no extension: the filter's ".avi"
  ASSERT_EQ(page->ExportVideo(platform::Utf8ToWide(path).c_str()), 0);
  cv::VideoCapture capture(path + ".avi", cv::CAP_FFMPEG);
  ASSERT_TRUE(capture.isOpened());
  EXPECT_NEAR(capture.get(cv::CAP_PROP_FPS), 5.0, 0.01);
  EXPECT_EQ(capture.get(cv::CAP_PROP_FOURCC), cv::VideoWriter::fourcc('X', 'V', 'I', 'D'));
  int frames = 0;
  cv::Mat frame;
  // Frames are counted by decoding to the end, so the number doesn't depend on what the file's
  // header claims.
  while (capture.read(frame)) {
    EXPECT_EQ(frame.cols, 160);
    EXPECT_EQ(frame.rows, 96);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(page->ExportVideo(L"/nonexistent-folder/x.avi"), -1);
  EXPECT_EQ(page->ExportImage(platform::Utf8ToWide(appData.Native("frame")).c_str()), 0);
  // As with the video, a name without an extension gets one added.
  EXPECT_TRUE(std::filesystem::exists(appData.Native("frame.png")));
  EXPECT_EQ(page->ExportImage(L"/nonexistent-folder/x.png"), -1);
}

TEST_F(ScreenPageTest, WithoutTheMediaModuleImportsAndExportsSayItIsMissingAndChangeNothing) {
  WriteSlot(0, {Patterned(1)});
  Load();
  const std::string picture = appData.Native("small.png");
  ASSERT_TRUE(cv::imwrite(picture, cv::Mat(96, 160, CV_8UC3, cv::Scalar(10, 20, 30))));
  // A copy, because the grid itself must be compared with its earlier state after the refused
  // imports.
  const std::vector<ScreenPixel> before = page->GetScreenEditor()->Grid();
  CScreenMediaModule absent(appData.Native("no-module-here"));
  page->SetScreenMediaModule(&absent);
  // All four calls must give this same value, which lets a caller tell a missing module from a bad
  // file.
  const int missing = IScreenPage::kScreenMediaMissing;
  EXPECT_EQ(page->ImportImage(platform::Utf8ToWide(picture).c_str()), missing);
  EXPECT_EQ(page->ImportVideo(platform::Utf8ToWide(picture).c_str()), missing);
  EXPECT_EQ(page->ExportImage(platform::Utf8ToWide(appData.Native("out.png")).c_str()), missing);
  EXPECT_EQ(page->ExportVideo(platform::Utf8ToWide(appData.Native("out.avi")).c_str()), missing);
  EXPECT_FALSE(std::filesystem::exists(appData.Native("out.png")));
  EXPECT_FALSE(std::filesystem::exists(appData.Native("out.avi")));
  const std::vector<ScreenPixel>& after = page->GetScreenEditor()->Grid();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i].r, before[i].r) << i;
  EXPECT_EQ(page->GetFrameCount(), 1);

  // With the program's module back, the same import works.
  page->SetScreenMediaModule(nullptr);
  EXPECT_EQ(page->ImportImage(platform::Utf8ToWide(picture).c_str()), 0);
  // The picture was filled with blue 10, green 20 and red 30, so red reads 30.
  EXPECT_EQ(page->GetScreenEditor()->Grid()[0].r, 30);
}

TEST(ScreenMediaModuleTest, AMissingOrForeignFileIsRefusedWithAReasonAndTheRealOneLoads) {
  TempDir folder;
  CScreenMediaModule absent(folder.Native(""));
  EXPECT_FALSE(absent.Load());
  EXPECT_NE(absent.Error().find(CScreenMediaModule::kFileName), std::string::npos) << absent.Error();
  // The function pointers stay null after a failed load, so a caller has to check the result of
  // Load before using them.
  EXPECT_EQ(absent.readPicture, nullptr);

  {
    // The inner block closes the stream, so the bytes are on disk before the module tries to load
    // the file.
    std::ofstream junk(folder.Native(CScreenMediaModule::kFileName), std::ios::binary);
    junk << "not a shared object";
  }
  CScreenMediaModule broken(folder.Native(""));
  EXPECT_FALSE(broken.Load());
  EXPECT_FALSE(broken.Error().empty());
  EXPECT_EQ(broken.writeVideo, nullptr);

  CScreenMediaModule& program = CScreenMediaModule::Program();
  ASSERT_TRUE(program.Load()) << program.Error();
  EXPECT_TRUE(program.Load());  // once loaded, stays loaded
  // Room for 4 by 2 pixels at three bytes each, 24 bytes, as the size arguments below promise.
  std::vector<std::uint8_t> rgb(4 * 2 * 3, 0);
  // A loaded module still answers -1 for a picture that doesn't exist.
  EXPECT_EQ(program.readPicture(folder.Native("none.png").c_str(), 4, 2, rgb.data()), -1);
}

}  // namespace
