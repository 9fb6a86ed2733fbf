// The main window's language (the list, the stored choice, applying one), its font set, the DPI
// layout for the monitor, the tray menu's anchor at each taskbar edge and the popup-menu table.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "../device/TempDir.h"
#include "DialogTestSupport.h"
#include "app/AboutWnd.h"
#include "app/MainWndLanguage.h"
#include "app/MainWndOperations.h"
#include "platform/SettingsStore.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIRender.h"

using namespace DuiLib;
using namespace apptest;

namespace {

// Four languages: the two shipped ones and two more that reuse their files.
const char* kLanguageConfig = R"({
  "Language" : [
    { "Language_ID" : 2052, "Language_file" : "lan_cn.xml", "Language_name" : "cn" },
    { "Language_ID" : 1033, "Language_file" : "lan_en.xml", "Language_name" : "en" },
    { "Language_ID" : 1041, "Language_file" : "lan_cn.xml", "Language_name" : "cn2" },
    { "Language_ID" : 1042, "Language_file" : "lan_en.xml", "Language_name" : "en2" }
  ]
})";

// Each test works in its own temporary directory, which holds both the settings store and the
// language list. SetUp loads the Chinese skin and then writes the list, so a test starts with a
// list but no stored choice and has to put one there itself.
class LanguageTest : public ::testing::Test {
 protected:
  // The store and the language object are built from paths under m_dir, so m_dir has to stay the
  // first member. The list is written later, in SetUp, so the language object has to read it on
  // use and not while it is constructed.
  LanguageTest() : m_store(m_dir.Native("config")), m_language(m_store, m_dir.Native("DefaultData") + "/") {}
  void SetUp() override {
    ASSERT_TRUE(UseProgramSkin("lan_cn.xml"));
    std::filesystem::create_directories(m_dir.Native("DefaultData"));
    std::ofstream(m_dir.Native("DefaultData/Language.config")) << kLanguageConfig;
  }
  // The resource manager is one shared instance and keeps the language a test applied, so it is
  // released here or the next test would start in that language.
  void TearDown() override { CResourceManager::GetInstance()->Release(); }
  // A failed read gives 0, so 0 means that no number is stored. No entry of the test list has
  // identifier 0, which keeps the two cases apart.
  DWORD Stored() const {
    DWORD v = 0;
    return m_store.ReadDword(CMainWndLanguage::kSettingsKey, L"LANGUAGE", &v) == platform::CSettingsStore::kOk ? v : 0;
  }

  TempDir m_dir;
  platform::CSettingsStore m_store;
  CMainWndLanguage m_language;
};

// A font that is not there gives the text "(none)", so a comparison fails with a readable value
// instead of reading through a null pointer.
CDuiString FontFace(CPaintManagerUI& pm, int id) {
  const TFontInfo* f = pm.GetFontInfo(id);
  return f != nullptr ? f->sFontName : CDuiString(L"(none)");
}

}  // namespace

TEST_F(LanguageTest, TheStoredIdentifierSelectsItsIndexAndAnythingElseIndex0) {
  EXPECT_EQ(m_language.ReadLanguageIndex(), 0) << "nothing stored: 520 is searched and not found";
  struct Case {
    DWORD stored;
    int index;
  };
  // The result is the position in the list: 1033 is the second entry and gives 1, 1042 the fourth
  // and gives 3. 2052 gives 0 because it is the first entry, while 520 and 9999 give 0 because the
  // list lacks them.
  const Case cases[] = {{1033, 1}, {1042, 3}, {2052, 0}, {520, 0}, {9999, 0}};
  for (const auto& c : cases) {
    // The same language object is asked again after each write, so the index has to come from the
    // store on every call and not from a remembered value.
    ASSERT_EQ(m_store.WriteDword(CMainWndLanguage::kSettingsKey, L"LANGUAGE", c.stored), platform::CSettingsStore::kOk);
    EXPECT_EQ(m_language.ReadLanguageIndex(), c.index) << c.stored;
  }
}

TEST_F(LanguageTest, WithoutALanguageListIndex0IsReadAndNothingCanBeApplied) {
  // SetUp has already written the list, so it is removed again. Index 0 is then still the answer
  // when reading, but it names no entry that could be applied.
  std::filesystem::remove(m_dir.Native("DefaultData/Language.config"));
  EXPECT_EQ(m_language.ReadLanguageIndex(), 0);
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window size='100,100'><Label name='l'/></Window>"), nullptr);
  EXPECT_FALSE(m_language.ApplyLanguage(0, host.Manager(), {}));
  // -1 is the applied index as long as nothing has been applied, and a refused call must leave it
  // there.
  EXPECT_EQ(m_language.AppliedIndex(), -1);
  EXPECT_EQ(Stored(), 0u) << "no identifier 0 is stored for a language that does not exist";
}

TEST_F(LanguageTest, NoStoredValueAppliesIndex0AndKeepsTheChoiceInANewSettingsKey) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MAIN"), nullptr);
  // This is the order at program start: read the index, then apply it. Index 0 comes from the
  // fallback here, but the applied index is still -1, so applying 0 is a real change and stores
  // 2052, the identifier of the first entry.
  ASSERT_TRUE(m_language.ApplyLanguage(m_language.ReadLanguageIndex(), host.Manager(), {}));
  EXPECT_EQ(m_language.AppliedIndex(), 0);
  EXPECT_EQ(Stored(), 2052u) << "the missing key was made";
  EXPECT_EQ(CResourceManager::GetInstance()->GetLanguage(), CDuiString(L"cn"));
  ASSERT_TRUE(m_language.ApplyLanguage(1, host.Manager(), {}));
  EXPECT_EQ(Stored(), 1033u);
  // The next start finds the choice.
  CMainWndLanguage next(m_store, m_dir.Native("DefaultData") + "/");
  // The new object shares nothing with the old one but the store and the directory, so index 1 can
  // only come from the stored 1033.
  EXPECT_EQ(next.ReadLanguageIndex(), 1);
}

TEST_F(LanguageTest, AnIndexTheListLacksIsRefusedAndTheStoredOneKept) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MAIN"), nullptr);
  ASSERT_TRUE(m_language.ApplyLanguage(1, host.Manager(), {}));
  // The list has the indices 0 to 3, so 4 is the first one past its end. -1 is also what
  // AppliedIndex reports before the first language, and it must not pass for a language either.
  for (int bad : {4, 7, -1, -2}) {
    EXPECT_FALSE(m_language.ApplyLanguage(bad, host.Manager(), {})) << bad;
    EXPECT_EQ(m_language.AppliedIndex(), 1) << bad;
    EXPECT_EQ(Stored(), 1033u) << bad;
    EXPECT_EQ(CResourceManager::GetInstance()->GetLanguage(), CDuiString(L"en")) << bad;
  }
}

TEST_F(LanguageTest, ApplyingTheAppliedIndexChangesNothingNotEvenTheStore) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MAIN"), nullptr);
  ASSERT_TRUE(m_language.ApplyLanguage(1, host.Manager(), {}));
  // The stored value is deleted behind the object's back to make a second write visible: if
  // applying index 1 again wrote anything, Stored would give 1033 and not 0. The repeated call
  // still returns true, so an index that is already applied counts as success.
  ASSERT_EQ(m_store.DeleteValue(CMainWndLanguage::kSettingsKey, L"LANGUAGE"), platform::CSettingsStore::kOk);
  EXPECT_TRUE(m_language.ApplyLanguage(1, host.Manager(), {}));
  EXPECT_EQ(Stored(), 0u);
}

TEST_F(LanguageTest, ChangingLanguageRetranslatesTheWindowAndTheOpenDialogs) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MAIN"), nullptr);
  COwnerWnd owner;
  ASSERT_NE(owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
  CAboutWnd about;
  ASSERT_NE(about.Create(owner.GetHWND(), L"  ", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 800, 572), nullptr);
  // The null entries stand on both sides of the real window, so the walk over the dialogs has to
  // skip a null handle and go on, not stop at the first one.
  const HWND dialogs[] = {nullptr, about.GetHWND(), nullptr};
  struct Step {
    int index;
    const wchar_t* noDevice;
    const wchar_t* aboutTitle;
  };
  // The window starts with the Chinese texts, so each step changes the file in use: index 1 takes
  // lan_en.xml, index 0 goes back to lan_cn.xml, and index 3 takes lan_en.xml again. That is why
  // steps 1 and 3 expect the same words.
  const Step steps[] = {{1, L"No device found", L"About"},
                        {0, L"未检测到设备", L"关于"},
                        {3, L"No device found", L"About"}};
  for (const auto& s : steps) {
    ASSERT_TRUE(m_language.ApplyLanguage(s.index, host.Manager(), dialogs));
    Pump();
    EXPECT_EQ(host.Manager().FindControl(L"no_device_text")->GetText(), CDuiString(s.noDevice)) << s.index;
    EXPECT_EQ(about.GetPaintManager().FindControl(L"about_title")->GetText(), CDuiString(s.aboutTitle)) << s.index;
  }
  // The dialog is destroyed before the window that owns it, and both while their objects still
  // exist. The pump then handles what their destruction leaves in the queue.
  about.DestroyWindow();
  owner.DestroyWindow();
  Pump();
}

TEST_F(LanguageTest, FontsAreRebuiltOnlyToOrFromIndices0And2And15) {
  struct Case {
    int from;
    int to;
    bool rebuilds;
  };
  // A change rebuilds the fonts when either side is 0, 2 or 15, or when nothing was applied before
  // (-1). So 4 to 15 and 15 to 4 rebuild, while 5 to 14 and 14 to 16 pass by the special indices
  // and do not.
  const Case cases[] = {{-1, 1, true}, {-1, 3, true}, {1, 3, false}, {3, 1, false}, {1, 2, true},
                        {2, 1, true},  {0, 1, true},  {1, 0, true},  {4, 15, true}, {15, 4, true},
                        {5, 14, false}, {14, 16, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CMainWndLanguage::NeedsFontRebuild(c.from, c.to), c.rebuilds) << c.from << " -> " << c.to;
  }
  // And on a window: a marker font survives 1 -> 3 and is replaced by 3 -> 2.
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window size='100,100'><Label name='l'/></Window>"), nullptr);
  CPaintManagerUI& pm = host.Manager();
  // The first language goes from -1 to 1, which rebuilds, so font 0 has the program's own face
  // before the marker replaces it.
  ASSERT_TRUE(m_language.ApplyLanguage(1, pm, {}));
  EXPECT_EQ(FontFace(pm, 0), CDuiString(CMainWndLanguage::kFontFace));
  pm.AddFont(0, L"Marker", 9, false, false, false, true);
  ASSERT_TRUE(m_language.ApplyLanguage(3, pm, {}));
  EXPECT_EQ(FontFace(pm, 0), CDuiString(L"Marker"));
  ASSERT_TRUE(m_language.ApplyLanguage(2, pm, {}));
  EXPECT_EQ(FontFace(pm, 0), CDuiString(CMainWndLanguage::kFontFace));
}

TEST_F(LanguageTest, TheFontSetHasItsSizesAndStylesInOneFace) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window size='100,100'><Label name='l'/></Window>"), nullptr);
  CPaintManagerUI& pm = host.Manager();
  // The set is loaded directly under an invented face name, so the check below proves that each
  // listed font takes the face it is given and not a fixed one.
  CMainWndLanguage::LoadFontSet(pm, L"Face");
  struct Row {
    int id;
    int size;
    bool bold;
    bool underline;
  };
  // The identifiers run from 0 to 11 and then jump to 50. Fonts 1 and 7 are both size 14 and
  // differ by the underline, and 50 is the bold form of size 18, so the styles have to be compared
  // as well as the sizes.
  const Row rows[] = {{0, 15, false, false}, {1, 14, false, true}, {2, 18, false, false}, {3, 30, false, false},
                      {4, 16, false, false}, {5, 20, false, false}, {6, 22, false, false}, {7, 14, false, false},
                      {8, 12, false, false}, {9, 11, false, false}, {10, 10, false, false}, {11, 28, false, false},
                      {50, 18, true, false}};
  for (const auto& r : rows) {
    const TFontInfo* f = pm.GetFontInfo(r.id);
    ASSERT_NE(f, nullptr) << r.id;
    EXPECT_EQ(f->sFontName, CDuiString(L"Face")) << r.id;
    EXPECT_EQ(f->iSize, r.size) << r.id;
    EXPECT_EQ(f->bBold, r.bold) << r.id;
    EXPECT_EQ(f->bUnderline, r.underline) << r.id;
  }
  ASSERT_NE(pm.GetDefaultFontInfo(), nullptr);
  EXPECT_EQ(pm.GetDefaultFontInfo()->iSize, 14);
}

TEST(DpiLayout, TheMonitorSizeChooses144Above1500By960And96Otherwise) {
  struct Case {
    int w, h, dpi;
  };
  // Both sides must be strictly larger than the limit. 1501 by 961 gives 144, but 1501 by 960
  // fails on the height and 1500 by 1200 on the width, however tall it is. A monitor of size 0 by
  // 0 falls back to 96.
  const Case cases[] = {{1500, 960, 96},   {1920, 1080, 144}, {1501, 961, 144}, {1501, 960, 96},
                        {1500, 1200, 96},  {2560, 1440, 144}, {1366, 768, 96},  {0, 0, 96}};
  for (const auto& c : cases) EXPECT_EQ(mainwnd::ChooseLayoutDpi(c.w, c.h), c.dpi) << c.w << "x" << c.h;
}

TEST(DpiLayout, TheWindowIsScaledAndCentredAndAHiddenWindowStaysHidden) {
  struct Case {
    RECT monitor;
    bool visible;
    int dpi;
  };
  const Case cases[] = {{{0, 0, 1920, 1080}, true, 144}, {{0, 0, 1366, 768}, true, 96}, {{0, 0, 2560, 1440}, false, 144}};
  for (const auto& c : cases) {
    // The monitor is set before the window is made and laid out, because the layout picks its DPI
    // from the monitor's size.
    Screen().SetMonitor(c.monitor, c.monitor, 96);
    COwnerWnd wnd;
    ASSERT_NE(wnd.Create(nullptr, L"main", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
    wnd.ShowWindow(c.visible, false);
    EXPECT_EQ(mainwnd::ApplyDpiLayout(wnd), c.dpi);
    EXPECT_EQ(wnd.GetPaintManager().GetDPI(), c.dpi);
    EXPECT_EQ(wnd.IsWindowVisible(), c.visible);
    const SIZE client = wnd.GetPaintManager().GetClientSize();
    // The window was made 800 by 572, so these sizes have to come from the layout. The base is
    // 1000 by 640: at 144 that is 1000 * 144 / 96 = 1500 by 960, the very size a monitor has to
    // exceed for 144 to be chosen.
    EXPECT_EQ(client.cx, 1000 * c.dpi / 96);
    EXPECT_EQ(client.cy, 640 * c.dpi / 96);
    wnd.DestroyWindow();
    Pump();
    // The layout changed the DPI, so it is set back to 96 for all windows or the next case would
    // start from a scaled state.
    CPaintManagerUI::SetAllDPI(96);
  }
  // The screen object outlives the test, so a 1920 by 1080 monitor is put back, with a work area
  // 40 pixels shorter at the bottom.
  Screen().SetMonitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96);
}

TEST(TrayMenu, TheMenuOpensAwayFromTheTaskbarAtEachEdge) {
  struct Case {
    const char* where;
    RECT taskbar;
    POINT expected;
    int alignment;
  };
  const POINT cursor{1800, 1050};
  // The anchor moves just off the taskbar on the axis that crosses it, and the other coordinate
  // stays the cursor's. At the right edge x becomes 1860 - 1 = 1859, at the top y becomes 40 + 1 =
  // 41, and at the bottom y is 1020, 20 above the bar. An empty rectangle leaves the cursor's
  // position.
  const Case cases[] = {
      {"bottom", {0, 1040, 1920, 1080}, {1800, 1020}, mainwnd::kMenuAlignRightBottom},
      {"right", {1860, 0, 1920, 1080}, {1859, 1050}, mainwnd::kMenuAlignRightBottom},
      {"top", {0, 0, 1920, 40}, {1800, 41}, mainwnd::kMenuAlignRightTop},
      {"left", {0, 0, 60, 1080}, {61, 1050}, mainwnd::kMenuAlignLeftBottom},
      {"none", {0, 0, 0, 0}, {1800, 1050}, mainwnd::kMenuAlignLeftTop},
  };
  for (const auto& c : cases) {
    // The point goes in as the cursor and comes out as the anchor, so each case needs a fresh
    // copy.
    POINT pt = cursor;
    int alignment = mainwnd::kMenuAlignLeftTop;
    mainwnd::GetTrayMenuAnchor(c.taskbar, pt, alignment);
    EXPECT_EQ(pt.x, c.expected.x) << c.where;
    EXPECT_EQ(pt.y, c.expected.y) << c.where;
    EXPECT_EQ(alignment, c.alignment) << c.where;
  }
}

namespace {

// Records the operations a menu item can reach, as text with their arguments, so one comparison
// checks which were called, in which order and with what. The other operations keep their base
// versions and leave no trace in the list.
class CMenuOps : public CMainWndOperations {
 public:
  std::vector<std::string> calls;
  void StartMacroRecording(int delay, int hook) override {
    calls.push_back("record " + std::to_string(delay) + " " + std::to_string(hook));
  }
  void RecordWithPanelDelay(int hook) override { calls.push_back("panel delay " + std::to_string(hook)); }
  void InsertMacroMouseButton(int b, bool down, bool up) override {
    calls.push_back("mouse " + std::to_string(b) + (down ? " down" : "") + (up ? " up" : ""));
  }
  void SaveCurrentMacro() override { calls.push_back("save"); }
  void ShowAboutWindow() override { calls.push_back("about"); }
  void ShowSettingsWindow(int page) override { calls.push_back("settings " + std::to_string(page)); }
};

}  // namespace

TEST(PopupMenus, EachItemReachesItsOperation) {
  struct Case {
    const wchar_t* item;
    std::vector<std::string> calls;
  };
  // The hook argument is 8 for the "previous" items, 16 for the "later" ones and 32 for
  // macro_action_edit. Each mouse item inserts its button and then saves the macro. MIDDLE_UP is
  // matched in spite of its capitals, while "Exit" is not handled by this table.
  const Case cases[] = {
      {L"redio_previous_record_time", {"panel delay 8"}},
      {L"redio_previous_constant_time", {"record 2 8"}},
      {L"redio_later_ignore_time", {"record 3 16"}},
      {L"redio_later_record_time", {"panel delay 16"}},
      {L"left_down", {"mouse 0 down", "save"}},
      {L"MIDDLE_UP", {"mouse 1 up", "save"}},
      {L"right_click", {"mouse 2 down up", "save"}},
      {L"forward_click", {"mouse 3 down up", "save"}},
      {L"back_down", {"mouse 4 down", "save"}},
      {L"about_menu", {"about"}},
      {L"setwnd_menu", {"settings 1"}},
      {L"macro_action_edit", {"record 3 32"}},
      {L"Exit", {}},
      {L"nothing", {}},
  };
  for (const auto& c : cases) {
    CMenuOps ops;
    // The return value tells whether the name was recognised, so it has to be false for exactly
    // the items that call nothing.
    EXPECT_EQ(mainwnd::OnMenuCommand(ops, CDuiString(c.item)), !c.calls.empty());
    EXPECT_EQ(ops.calls, c.calls) << std::string(c.item, c.item + wcslen(c.item));
  }
}

namespace {

// Gives the inode number, or 0 when the file cannot be read. A file replaced by a newly made one
// shows up as another number.
ino_t FileIdentity(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// A start with a stored choice reads the settings and writes nothing: the file is the same file.
TEST_F(LanguageTest, AStartWithAStoredChoiceWritesNothing) {
  ASSERT_EQ(m_store.WriteDword(CMainWndLanguage::kSettingsKey, L"LANGUAGE", 1033), platform::CSettingsStore::kOk);
  const ino_t before = FileIdentity(m_store.FilePath());
  // Without this check a missing file would give 0 both before and after, and the comparison below
  // would pass without proving anything.
  ASSERT_NE(before, 0u);
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MAIN"), nullptr);
  ASSERT_TRUE(m_language.ApplyLanguage(m_language.ReadLanguageIndex(), host.Manager(), {}));
  EXPECT_EQ(m_language.AppliedIndex(), 1);
  EXPECT_EQ(FileIdentity(m_store.FilePath()), before);
  ASSERT_TRUE(m_language.ApplyLanguage(3, host.Manager(), {}));
  EXPECT_EQ(Stored(), 1042u) << "a change is still written";
}

// "LANGUAGE" stored as a string of digits is the same choice, and is left as it was stored.
TEST_F(LanguageTest, AnIdentifierStoredAsAStringIsTakenAndKept) {
  struct Case {
    const wchar_t* stored;
    int index;
  };
  // Digits are taken as the identifier, so "1042" gives index 3. Text that is no number gives
  // index 0, and so does 99999999999999, which is larger than a 32-bit value can hold.
  const Case cases[] = {{L"1042", 3}, {L"1033", 1}, {L"english", 0}, {L"", 0}, {L"99999999999999", 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(m_store.WriteString(CMainWndLanguage::kSettingsKey, L"LANGUAGE", c.stored), platform::CSettingsStore::kOk);
    CMainWndLanguage language(m_store, m_dir.Native("DefaultData") + "/");
    EXPECT_EQ(language.ReadLanguageIndex(), c.index) << platform::WideToUtf8(c.stored);
  }
  // The loop left an unusable string behind, so a valid one is stored again before the start is
  // played through.
  ASSERT_EQ(m_store.WriteString(CMainWndLanguage::kSettingsKey, L"LANGUAGE", L"1042"), platform::CSettingsStore::kOk);
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"XML_MAIN"), nullptr);
  ASSERT_TRUE(m_language.ApplyLanguage(m_language.ReadLanguageIndex(), host.Manager(), {}));
  EXPECT_EQ(m_language.AppliedIndex(), 3);
  std::wstring text;
  EXPECT_EQ(m_store.ReadString(CMainWndLanguage::kSettingsKey, L"LANGUAGE", &text), platform::CSettingsStore::kOk);
  // Index 3 already matches the stored identifier, so applying it must not write: the value is
  // still there as a string and not turned into a number.
  EXPECT_EQ(text, L"1042");
}
