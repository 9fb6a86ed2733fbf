/*
 * Checks how frame lists and frame files stay in step on disk, how a frame is encoded for the
 * keyboard, and how the editor and the thumbnail change pixels. The store tests lay out JSON files
 * in a user folder and a defaults folder, call the store, and then look at both the frames it
 * returns and the files it leaves. Saving all frames runs in workers, so a test waits for them or
 * loads the slot before it judges the result. The other tests work on frames in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "device/JsonFileHelper.h"
#include "TempDir.h"
#include "keyboard/ScreenFrame.h"
#include "keyboard/ScreenFrameStore.h"
#include "keyboard/ScreenWnd.h"

namespace {

// The two folders are separate, so a test can tell a file copied into the user's folder from one
// that was only read from the defaults.
class ScreenStoreTest : public ::testing::Test {
 protected:
  TempDir user;
  TempDir defaults;
  CJsonFileHelper json;

  // Writes only the list, not the frames it names, so a test can list names that have no file.
  // Slots count from 0 while the file names count from 1: slot 1 is ScreenFrame2.json.
  void WriteList(const TempDir& dir, int slot, const std::vector<std::string>& names) {
    Json::Value doc(Json::objectValue);
    doc["Frame"] = Json::Value(Json::arrayValue);
    for (const auto& n : names) {
      Json::Value e(Json::objectValue);
      e["FrameName"] = n;
      doc["Frame"].append(e);
    }
    json.WriteJson(dir.Path(slot == 0 ? "ScreenFrame1.json" : "ScreenFrame2.json"), doc);
  }
  // Every pixel gets the same red value, which then tells the frames apart after they were moved
  // or renamed.
  static ScreenFrame Coloured(std::uint8_t r) {
    ScreenFrame f;
    for (auto& p : f.pixels) p = ScreenPixel{r, 0, 0, 1};
    return f;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(user.Native(name)); }
  std::vector<std::string> Listed(CScreenFrameStore& store, int slot) { return store.ReadList(slot).names; }
};

TEST_F(ScreenStoreTest, FirstLoadCopiesDefaultListAndFrames) {
  WriteList(defaults, 0, {"e_ScreenCustom1_0", "e_ScreenCustom1_1"});
  json.WriteJson(defaults.Path("e_ScreenCustom1_0.json"), Coloured(10).ToJson());
  json.WriteJson(defaults.Path("e_ScreenCustom1_1.json"), Coloured(20).ToJson());
  CScreenFrameStore store(user.Folder(), defaults.Folder());
  // The user's folder is still empty here, so both the list and the frames have to come from the
  // defaults.
  const auto frames = store.LoadSlot(0);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1].pixels[5].r, 20);
  EXPECT_TRUE(Exists("ScreenFrame1.json"));
  EXPECT_TRUE(Exists("e_ScreenCustom1_1.json"));
}

TEST_F(ScreenStoreTest, ListWithoutFramesLoadsOneBlankFrameAndCountsOne) {
  // The list file exists but has no frame array, which is a different case from a missing file.
  json.WriteJson(user.Path("ScreenFrame2.json"), Json::Value(Json::objectValue));
  CScreenFrameStore store(user.Folder(), defaults.Folder());
  const auto frames = store.LoadSlot(1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].pen.r, 255);
  EXPECT_EQ(frames[0].background.r, 0);
  EXPECT_EQ(store.BudgetCount(1), 1);
  WriteList(user, 1, {"e_ScreenCustom2_0", "e_ScreenCustom2_1", "e_ScreenCustom2_2", "e_ScreenCustom2_3"});
  // The same store object sees the new list, so the count comes from the file each time. None of
  // the four frame files exists; the names alone are counted.
  EXPECT_EQ(store.BudgetCount(1), 4);  // with a maximum of 10, slot 1 may hold 6
}

TEST_F(ScreenStoreTest, NamesOutsideTheProgramsFormAreRefused) {
  // Names become file names, so each must match the form for its own slot. Refused here are two
  // paths, a name that belongs to the other slot, and a name with a letter after its number; one
  // of five remains.
  WriteList(user, 0, {"../x", "e_ScreenCustom2_0", "e_ScreenCustom1_0", "/etc/passwd", "e_ScreenCustom1_1a"});
  CScreenFrameStore store(user.Folder(), defaults.Folder());
  EXPECT_EQ(Listed(store, 0), std::vector<std::string>{"e_ScreenCustom1_0"});
}

TEST_F(ScreenStoreTest, DeleteThenSaveWritesTheListedFileAndSaveAllRenumbers) {
  WriteList(user, 0, {"e_ScreenCustom1_0", "e_ScreenCustom1_1", "e_ScreenCustom1_2"});
  for (int i = 0; i < 3; ++i) json.WriteJson(user.Path("e_ScreenCustom1_" + std::to_string(i) + ".json"), Coloured(i).ToJson());
  CScreenFrameStore store(user.Folder(), defaults.Folder());
  // Deleting removes the entry and its file but renames nothing. From here on position and number
  // differ: position 1 is the file ending in 2.
  ASSERT_TRUE(store.DeleteFrame(0, 1));
  EXPECT_EQ(Listed(store, 0), (std::vector<std::string>{"e_ScreenCustom1_0", "e_ScreenCustom1_2"}));
  EXPECT_FALSE(Exists("e_ScreenCustom1_1.json"));
  // The frame now at position 1 is saved into the file its list entry names.
  EXPECT_EQ(store.SaveFrame(0, 1, Coloured(99)), "e_ScreenCustom1_2");
  // A frame past the list's end gets an unused name.
  EXPECT_EQ(store.SaveFrame(0, 2, Coloured(77)), "e_ScreenCustom1_3");
  auto frames = store.LoadSlot(0);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1].pixels[0].r, 99);
  // Saving everything numbers the files by position again, so the three frames move to the endings
  // 0, 1 and 2, and the file ending in 3 must go.
  store.SaveAllFrames(0, frames);
  // The workers must be done before the folder is checked.
  store.WaitForSaves();
  EXPECT_EQ(Listed(store, 0), (std::vector<std::string>{"e_ScreenCustom1_0", "e_ScreenCustom1_1", "e_ScreenCustom1_2"}));
  EXPECT_FALSE(Exists("e_ScreenCustom1_3.json"));
  // This frame was stored under the ending 3 and must have kept its content under the new name.
  EXPECT_EQ(store.LoadSlot(0)[2].pixels[0].r, 77);
}

TEST_F(ScreenStoreTest, DeleteAllWritesTheBlankFrameItLists) {
  WriteList(user, 0, {"e_ScreenCustom1_0", "e_ScreenCustom1_1"});
  json.WriteJson(user.Path("e_ScreenCustom1_0.json"), Coloured(5).ToJson());
  json.WriteJson(user.Path("e_ScreenCustom1_1.json"), Coloured(6).ToJson());
  CScreenFrameStore store(user.Folder(), defaults.Folder());
  // The file that stays listed held red 5 before. Reading 0 below shows that the blank frame was
  // really written and the old content is not left behind.
  store.DeleteAllFrames(0);
  EXPECT_EQ(Listed(store, 0), std::vector<std::string>{"e_ScreenCustom1_0"});
  EXPECT_FALSE(Exists("e_ScreenCustom1_1.json"));
  const auto frames = store.LoadSlot(0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].pixels[0].lit, 0);
  EXPECT_EQ(frames[0].pixels[0].r, 0);
}

TEST_F(ScreenStoreTest, SaveWorkerRanges) {
  using R = std::vector<std::pair<int, int>>;
  // Ranges are inclusive, and there are at most five. With 7 frames the first four ranges take 7 /
  // 5 = 1 frame each and the last takes 4 to 6; with 12 they take 2 each and the last takes 8 to
  // 11. Fewer than five frames get one range each.
  EXPECT_EQ(CScreenFrameStore::SaveRanges(7), (R{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 6}}));
  EXPECT_EQ(CScreenFrameStore::SaveRanges(3), (R{{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_EQ(CScreenFrameStore::SaveRanges(12), (R{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 11}}));
}

TEST_F(ScreenStoreTest, SevenFramesAreSavedWhole) {
  CScreenFrameStore store(user.Folder(), defaults.Folder());
  std::vector<ScreenFrame> frames;
  // The values start at 1, so no frame can be mistaken for a blank one.
  for (int i = 0; i < 7; ++i) frames.push_back(Coloured(static_cast<std::uint8_t>(i + 1)));
  store.SaveAllFrames(1, frames);
  const auto loaded = store.LoadSlot(1);  // joins the workers first
  ASSERT_EQ(loaded.size(), 7u);
  // The last pixel is compared because a file cut short would show there first.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(loaded[i].pixels[ScreenFrame::kPixels - 1].r, i + 1);
}

TEST_F(ScreenStoreTest, PixelArrayOfWrongLengthIsRefused) {
  Json::Value doc = Coloured(3).ToJson();
  // A frame needs ScreenFrame::kPixels entries. A shorter array must be refused as a whole, with
  // the target frame left as it was.
  doc["Pixel"].resize(100);
  ScreenFrame f;
  EXPECT_FALSE(f.FromJson(doc));
  EXPECT_EQ(f.pixels[0].r, 0);
}

TEST(ScreenEncodingTest, Rgb565AndSlotLayout) {
  // Red 255 / 8 = 31, green 128 / 4 = 32 and blue 64 / 8 = 8 are packed as 31 << 11 | 32 << 5 | 8,
  // which is 0xFC08.
  EXPECT_EQ(ScreenRgb565(255, 128, 64), 0xFC08);
  EXPECT_EQ(ScreenRgb565(255, 255, 255), 0xFFFF);
  ScreenFrame f;
  f.pixels[161] = ScreenPixel{255, 128, 64, 0};  // unlit pixels are sent in their colour
  std::vector<std::uint8_t> slot(ScreenFrame::kSlotBytes, 0);
  EncodeScreenSlot(f, slot.data());
  // Pixel 161 starts at byte 2 * 161 = 322, and its high byte comes first.
  EXPECT_EQ(slot[322], 0xFC);
  EXPECT_EQ(slot[323], 0x08);
  // The buffer started as zeros, so the encoder itself must have filled the rest of the slot after
  // the pixels.
  for (int i = ScreenFrame::kPixelBytes; i < ScreenFrame::kSlotBytes; ++i) ASSERT_EQ(slot[i], 0xFF);
  const std::string hex = ScreenSlotHex(f);
  EXPECT_EQ(hex.size(), 65536u);
  // Each byte takes two characters, so pixel 161 starts at 4 * 161 = 644, and the 2048 bytes of
  // filling are the last 4096 characters.
  EXPECT_EQ(hex.substr(644, 4), "fc08");
  EXPECT_EQ(hex.substr(65536 - 4096), std::string(4096, 'f'));
}

TEST(ScreenEditorTest, PenSizesAtTheEdgeAndEraserSkipsUnlitCells) {
  ScreenWnd wnd;
  wnd.SetPenSize(3);
  wnd.PenColour() = {1, 2, 3};
  // This is the last column and row. A pen of size 3 would cover nine cells, but only the one
  // inside the grid may be lit.
  wnd.ApplyTool(159, 95);
  int lit = 0;
  for (const auto& p : wnd.Grid()) lit += p.lit;
  EXPECT_EQ(lit, 1);
  wnd.ApplyTool(158, 0);
  EXPECT_EQ(wnd.Grid()[158].lit, 1);
  // Two rows down and one column right of the point: the pen spreads right and down from the cell
  // it is given.
  EXPECT_EQ(wnd.Grid()[2 * 160 + 159].lit, 1);
  // This cell has a colour but is not lit, so the eraser must pass over it, while a lit cell loses
  // its light and takes the background colour.
  wnd.Grid()[5] = ScreenPixel{9, 9, 9, 0};
  wnd.BackgroundColour() = {7, 7, 7};
  wnd.SetTool(ScreenWnd::kEraser);
  wnd.SetPenSize(1);
  wnd.ApplyTool(5, 0);
  EXPECT_EQ(wnd.Grid()[5].r, 9);  // unlit: untouched
  wnd.ApplyTool(158, 0);
  EXPECT_EQ(wnd.Grid()[158].lit, 0);
  EXPECT_EQ(wnd.Grid()[158].r, 7);
}

TEST(ScreenEditorTest, CellSizeIsAtLeastOneAndStrokesOutsideAreIgnored) {
  ScreenWnd wnd;
  // The window was never created, so the cell size is at its minimum of 1. Pointer positions
  // therefore equal cell numbers in this test, and the point (3, 4) is cell 4 * 160 + 3.
  EXPECT_EQ(wnd.CellSize(), 1);
  wnd.StrokeDown(-5, 40000);
  wnd.StrokeMove(100000, 3);
  wnd.StrokeUp();
  for (const auto& p : wnd.Grid()) ASSERT_EQ(p.lit, 0);
  wnd.StrokeDown(3, 4);
  wnd.StrokeUp();
  EXPECT_EQ(wnd.Grid()[4 * 160 + 3].lit, 1);
  // One stroke: snapshot 0 is the grid before it, snapshot 1 after.
  ASSERT_EQ(wnd.Snapshots().size(), 2u);
  EXPECT_EQ(wnd.Snapshots()[0].grid[4 * 160 + 3].lit, 0);
  EXPECT_EQ(wnd.Snapshots()[1].grid[4 * 160 + 3].lit, 1);
}

}  // namespace

#include "keyboard/ScreenViewControlUI.h"
#include "uikit/UIDlgBuilder.h"
#include "uikit/UIHeadlessHost.h"

namespace {

// Builds the thumbnail when the XML asks for it and remembers the last one made, so the test can
// reach it after loading.
class CThumbnailFactory : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override {
    if (CDuiString(pstrClass) != L"ScreenViewControl") return nullptr;
    thumb = new DuiLib::CScreenViewControlUI;
    return thumb;
  }
  DuiLib::CScreenViewControlUI* thumb = nullptr;
};

TEST(ScreenThumbnailTest, DotsAreSpacedToFitInsideTheBorder) {
  DuiLib::CHeadlessHost host;
  CThumbnailFactory factory;
  ASSERT_NE(host.Load(L"<Window size='200,120'><HorizontalLayout bkcolor='0xFF15171C'>"
                      L"<ScreenViewControl name='frame_option_0' width='160' height='96' /></HorizontalLayout></Window>",
                      &factory),
            nullptr);
  ASSERT_NE(factory.thumb, nullptr);
  EXPECT_STREQ(factory.thumb->GetClass(), L"ScreenViewControl");
  factory.thumb->SetForeColor(0xFF0000);
  // The row is in the high 16 bits and the column in the low 16 bits. The column 0x1A0 below is
  // 416, past the last column 159.
  factory.thumb->SetPixelState(true, (95 << 16) | 159);  // the last pixel
  factory.thumb->SetPixelState(true, (0 << 16) | 0);
  factory.thumb->SetPixelState(true, (96 << 16) | 5);    // outside: nothing
  factory.thumb->SetPixelState(true, (3 << 16) | 0x1A0);  // x outside: nothing
  int lit = 0;
  for (const auto& p : factory.thumb->Frame().pixels) lit += p.lit;
  EXPECT_EQ(lit, 2);
  auto& d = host.Driver();
  d.Paint();
  // At (x + 1) * 160 / 162 the last pixel lands at 158, inside the 1-pixel border.
  const double scale = 160.0 / 162.0;
  // With x = 159 and y = 95 the dot is at 160 * 160 / 162 = 158 and 96 * 160 / 162 = 94, both cut
  // to whole numbers.
  EXPECT_EQ(d.GetPixel(static_cast<int>(160 * scale), static_cast<int>(96 * scale)), 0xFFFF0000u);
  EXPECT_EQ(d.GetPixel(159, 95), 0xFF000000u) << "the black border, not selected";
  factory.thumb->Selected(true, false);
  // The selection shows only after another paint.
  d.Paint();
  EXPECT_EQ(d.GetPixel(159, 50), 0xFFFFFFFFu) << "the white border of the selected frame";
}

}  // namespace
