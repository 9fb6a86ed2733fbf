// The settings and updates window, the firmware and version list it shows, the supported-models
// record, the INI writer of "main.ini", the skin notices and the skin popup.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../device/TempDir.h"
#include "DialogTestSupport.h"
#include "app/FirmwareList.h"
#include "app/IniFile.h"
#include "app/PrivateMessages.h"
#include "app/ProgramControls.h"
#include "app/RegisteredMessages.h"
#include "app/SetWnd.h"
#include "app/SkinFrame.h"
#include "app/SkinObserver.h"
#include "panels/UpdateInfoListItemUI.h"
#include "platform/FileDialog.h"
#include "uikit/UICombo.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UITabLayout.h"
#include "uikit/UITestDriver.h"

using namespace DuiLib;
using namespace apptest;

namespace {

namespace fs = std::filesystem;

// Puts the pictures in the build folder rather than a temporary one, so they are still there after
// the run. Creating a folder that already exists is not an error.
fs::path Artifact(const std::string& name) {
  const fs::path dir = fs::path(LOMAR_BINARY_DIR) / "artifacts";
  fs::create_directories(dir);
  return dir / name;
}

// ---- the firmware and version list ----

FirmwareEntry EntryOfRow(int row) {
  // The row is used as an index unchecked, so it must exist in DeviceOptionTable. The wired and
  // the receiver version differ, which lets a test tell from the result which of the two was
  // taken.
  FirmwareEntry e;
  e.hasPage = true;
  e.shown = true;
  e.vid = DeviceOptionTable[static_cast<size_t>(row)].vid;
  e.pid = DeviceOptionTable[static_cast<size_t>(row)].pid;
  e.deviceType = DeviceOptionTable[static_cast<size_t>(row)].deviceType;
  e.role = DeviceOptionTable[static_cast<size_t>(row)].sub;
  e.open = true;
  e.wiredVersion = 0x0105;
  e.receiverVersion = 0x0207;
  return e;
}

TEST(FirmwareListTest, EachEntryGivesItsRowTheVersionOfTheMoment) {
  struct Case {
    const char* what;
    bool open;
    bool receiver;
    bool shown;
    int before;
    int version;
    int flag;  // -2: the table's flag
  };
  // A closed transport writes version 0, a wired one its wired version, and a shown receiver its
  // receiver version together with flag -1. A hidden receiver writes nothing, so the 9 from before
  // stays.
  const Case cases[] = {
      {"closed transport", false, false, true, 9, 0, -2},
      {"wired", true, false, true, 9, 0x0105, -2},
      {"receiver, shown", true, true, true, 9, 0x0207, -1},
      {"receiver, hidden keeps the row", true, true, false, 9, 9, -2},
  };
  for (const Case& c : cases) {
    std::vector<UpdateTargetRow> rows;
    // The first build, without entries, creates the four rows that the second one updates in
    // place.
    BuildFirmwareList(rows, {}, 0);
    // 9 is a version no entry supplies, so finding it afterwards proves the row was left alone,
    // while 0 proves it was written.
    rows[1].version = c.before;
    FirmwareEntry keyboard = EntryOfRow(1);
    keyboard.open = c.open;
    keyboard.receiver = c.receiver;
    keyboard.shown = c.shown;
    // Entries match rows by position, so the empty entry in front is needed to put the keyboard at
    // row 1. The last argument is the application's version and lands in row 3.
    BuildFirmwareList(rows, {FirmwareEntry{}, keyboard}, 105);
    ASSERT_EQ(rows.size(), 4u) << c.what;
    EXPECT_EQ(rows[1].version, c.version) << c.what;
    EXPECT_EQ(rows[1].flag, c.flag == -2 ? UpdateTargetTable[1].flag : c.flag) << c.what;
    EXPECT_EQ(rows[0].version, 0) << c.what << ": an entry without a page";
    EXPECT_EQ(rows[3].version, 105) << c.what << ": the application row";
    EXPECT_STREQ(rows[1].displayName, UpdateTargetTable[1].displayName) << c.what;
  }
}

TEST(FirmwareListTest, BuildingTwiceGivesTheSameFourRowsAndOnlyConnectedOnesAreListed) {
  std::vector<UpdateTargetRow> rows;
  // The middle entry has no page, so row 1 counts as not connected and drops out of the list: rows
  // 0 and 2 remain, plus the application row.
  const std::vector<FirmwareEntry> entries = {EntryOfRow(0), FirmwareEntry{}, EntryOfRow(2)};
  BuildFirmwareList(rows, entries, 105);
  // A copy, since the second build writes into the same vector; a reference would compare the rows
  // with themselves.
  const std::vector<UpdateTargetRow> first = rows;
  BuildFirmwareList(rows, entries, 105);
  ASSERT_EQ(rows.size(), 4u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].version, first[i].version) << i;
  const std::vector<UpdateTargetRow> listed = ConnectedRows(rows);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].kind, UpdateTargetTable[0].kind);
  EXPECT_EQ(listed[1].kind, UpdateTargetTable[2].kind);
  // The application row is listed although no device entry stands behind it.
  EXPECT_EQ(listed[2].version, 105);
}

TEST(FirmwareListTest, ModelReportIsTheExact1024ByteRecord) {
  const auto report = BuildModelListReport();
  ASSERT_EQ(report.size(), 1024u);
  // Reads four bytes, lowest first. The top byte is widened to unsigned before the shift, since a
  // value of 0x80 or more shifted by 24 would not fit in an int.
  const auto le32 = [&](size_t at) {
    return static_cast<std::uint32_t>(report[at] | (report[at + 1] << 8) | (report[at + 2] << 16) |
                                      (static_cast<std::uint32_t>(report[at + 3]) << 24));
  };
  // The record opens with five 32-bit words, 20 bytes in all; the word at 16 equals the number of
  // device entries that follow.
  EXPECT_EQ(le32(0), 2u);
  EXPECT_EQ(le32(4), 3u);
  EXPECT_EQ(le32(8), 0u);
  EXPECT_EQ(le32(12), 2u);
  EXPECT_EQ(le32(16), 4u);
  // Each entry takes 12 bytes, three words from offset 20 on: entry 0 at 20, 24 and 28, entry 1 at
  // 32, 36 and 40.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(le32(20 + 12 * i), static_cast<std::uint32_t>(DeviceOptionTable[i].vid)) << i;
    EXPECT_EQ(le32(24 + 12 * i), static_cast<std::uint32_t>(DeviceOptionTable[i].pid)) << i;
    EXPECT_EQ(le32(28 + 12 * i), static_cast<std::uint32_t>(DeviceOptionTable[i].deviceType)) << i;
  }
  // The four entries end at 20 + 48 = 68; the bytes from 68 to 1023 are padding and must be zero.
  for (size_t at = 20 + 12 * 4; at < report.size(); ++at) ASSERT_EQ(report[at], 0) << at;
}

TEST(FirmwareListTest, DesktopSettingsAreFixedCommandsForKnownDesktopsOnly) {
  // The desktop name may be a list separated by colons, and "GNOME" has to be found inside
  // "ubuntu:GNOME". Index 0 asks for the keyboard page and 1 for the mouse page.
  EXPECT_EQ(DesktopSettingsCommand(0, "ubuntu:GNOME").args, std::vector<std::string>{"keyboard"});
  EXPECT_EQ(DesktopSettingsCommand(1, "ubuntu:GNOME").args, std::vector<std::string>{"mouse"});
  EXPECT_EQ(DesktopSettingsCommand(1, "KDE").args, std::vector<std::string>{"kcm_mouse"});
  // An absolute path, so which program is started does not depend on PATH.
  EXPECT_EQ(DesktopSettingsCommand(0, "KDE").program.front(), '/');
  // An empty program means there is nothing to start: for an index without a page, for no desktop
  // name and for an unknown one. The name selects a command and does not become part of it.
  EXPECT_TRUE(DesktopSettingsCommand(2, "GNOME").program.empty());
  EXPECT_TRUE(DesktopSettingsCommand(0, "").program.empty());
  EXPECT_TRUE(DesktopSettingsCommand(0, "sway; rm -rf ~").program.empty());
}

// ---- "main.ini" ----

TEST(IniFileTest, SettingAKeyKeepsTheRestOfTheFile) {
  TempDir dir;
  const std::string path = dir.Native("main.ini");
  // The temporary stream is closed at the end of this statement, so the whole text is in the file
  // before WriteString reads it.
  std::ofstream(path) << "; kept\n[OTHER]\nA=1\n[skinimage]\nflags=1\nX=y\n";
  ASSERT_TRUE(inifile::WriteString(path, "SKINIMAGE", "FLAGS", "0"));
  ASSERT_TRUE(inifile::WriteString(path, "SKINIMAGE", "IMAGE", "common/background.png"));
  ASSERT_TRUE(inifile::WriteString(path, "NEW", "K", "v"));
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Names are matched without regard to case: "FLAGS" finds "flags=1" under "[skinimage]" and
  // replaces that line where it stands, in the caller's spelling. A new key goes to the end of its
  // section and a new section to the end of the file; the comment and the other section stay as
  // they were.
  EXPECT_EQ(text, "; kept\n[OTHER]\nA=1\n[skinimage]\nFLAGS=0\nX=y\nIMAGE=common/background.png\n[NEW]\nK=v\n");
  EXPECT_EQ(inifile::ReadString(path, "OTHER", "a"), "1");
  // A line break in a value would start a line of its own in the file, and a "=" in a key or a "]"
  // in a section name would be read back as a different name, so such input is refused with false.
  for (const char* bad : {"a\nb", "a\rb"}) EXPECT_FALSE(inifile::WriteString(path, "S", "K", bad));
  EXPECT_FALSE(inifile::WriteString(path, "S", "K=1", "v"));
  EXPECT_FALSE(inifile::WriteString(path, "S]", "K", "v"));
  // No temporary file with this process's number in its name may be left beside the target.
  EXPECT_FALSE(fs::exists(path + ".tmp-" + std::to_string(::getpid())));
}

// ---- skin notices ----

class CRecordingReceiver : public SkinReceiver {
 public:
  // The log is held by reference and must outlive the receiver. Several receivers can share one
  // log, which is what makes the order between them visible.
  explicit CRecordingReceiver(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  int OnBroadcast(SkinChangedParam param) override {
    // The call is logged and its parameter stored before onCall runs, so a callback that detaches
    // this receiver still leaves the call on record.
    m_log.push_back(m_name + (param.bColor ? ":colour" : ":image"));
    last = param;
    // onCall is empty unless a test sets it, and calling an empty std::function throws.
    if (onCall) onCall();
    return 1;
  }
  SkinChangedParam last;
  std::function<void()> onCall;

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

TEST(SkinObserverTest, ReceiversAreCalledInTheOrderTheyCameAndADetachedOneNoMore) {
  SkinObserver observer;
  std::vector<std::string> log;
  CRecordingReceiver a(log, "a");
  CRecordingReceiver b(log, "b");
  CRecordingReceiver c(log, "c");
  observer.AttachReceiver(&a);
  // A null receiver is ignored: the broadcast below reaches three receivers and no fourth.
  observer.AttachReceiver(nullptr);
  observer.AttachReceiver(&b);
  observer.AttachReceiver(&c);
  // Attaching from the receiver's side gives it a further key, 2, because AttachReceiver already
  // gave it one. The observer still calls it once per broadcast, as the log below shows.
  EXPECT_EQ(a.AttachObserver(&observer), 2) << "a's second observer key";
  SkinChangedParam colour;
  colour.bColor = true;
  colour.bkcolor = 0xFF102030;
  EXPECT_EQ(observer.Broadcast(colour), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:colour", "b:colour", "c:colour"}));
  EXPECT_EQ(b.last.bkcolor, 0xFF102030u);
  // b leaves while it is being called; c, detached by b, is not called either.
  log.clear();
  // This changes the list of receivers while Broadcast is going through it. Walking a copy taken
  // beforehand would not be enough, because c would still be called from that copy.
  b.onCall = [&] {
    observer.DetachReceiver(&b);
    observer.DetachReceiver(&c);
  };
  observer.Broadcast(SkinChangedParam{});
  EXPECT_EQ(log, (std::vector<std::string>{"a:image", "b:image"}));
  log.clear();
  // Leaving from the receiver's side must clear both attachments of a. With b and c already
  // detached, the observer ends with no receivers.
  a.DetachFromObservers();
  observer.Broadcast(SkinChangedParam{});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(observer.ReceiverCount(), 0u);
}

// ---- the skin popup ----

class SkinFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseProgramSkin());
    ASSERT_NE(m_owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
    // The recording receiver takes the main window's place, so what the popup broadcasts can be
    // read from it.
    AttachSkinReceiver(&m_receiver);
    // The scripted chooser answers instead of a real file dialog, which would wait for a person.
    platform::SetFileChooser(&m_chooser);
    Pump();
  }
  // The chooser and the receiver are members of the fixture, so both are withdrawn before they are
  // destroyed. An open popup is closed ahead of its owner window, and the shared resources are
  // released after both are gone.
  void TearDown() override {
    platform::SetFileChooser(nullptr);
    DetachSkinReceiver(&m_receiver);
    if (CSkinFrame* open = CSkinFrame::Current()) open->Close(0);
    Pump();
    m_owner.DestroyWindow();
    Pump();
    CResourceManager::GetInstance()->Release();
  }
  // The caller gets a plain pointer and does not delete it; the popup is ended by closing it.
  // Pump() lets the messages from its creation run before the test goes on.
  CSkinFrame* Open() {
    auto* frame = new CSkinFrame(m_owner.GetHWND(), nullptr, m_dir.Native("main.ini"));
    Pump();
    return frame;
  }
  // Gives null when the list is missing or has no item n, so a test can assert on it. The named
  // control must be a container, because the cast does not check it, and n counts from 0.
  CControlUI* Nth(CSkinFrame* frame, const wchar_t* list, int n) {
    auto* c = static_cast<CContainerUI*>(frame->GetPaintManager().FindControl(list));
    return c != nullptr && n < c->GetCount() ? c->GetItemAt(n) : nullptr;
  }

  TempDir m_dir;
  COwnerWnd m_owner;
  std::vector<std::string> m_log;
  // Declared after m_log because it binds a reference to it, and members are built in the order of
  // their declaration.
  CRecordingReceiver m_receiver{m_log, "main"};
  platform::CScriptedFileChooser m_chooser;
};

TEST_F(SkinFrameTest, EachChoiceIsBroadcastAndOnlyPicturesAndTheResetAreNoted) {
  CSkinFrame* frame = Open();
  const std::string ini = m_dir.Native("main.ini");

  CControlUI* colour = Nth(frame, L"skin_color_list", 2);
  ASSERT_NE(colour, nullptr);
  frame->OnSkinClick(colour);
  EXPECT_TRUE(m_receiver.last.bColor);
  EXPECT_EQ(m_receiver.last.bkcolor, 0xFF10262Bu);
  // Up to here a colour is the sole choice made, so the INI file must not even exist.
  EXPECT_FALSE(fs::exists(ini)) << "a colour is not noted";

  CControlUI* picture = Nth(frame, L"skin_image_list", 1);
  ASSERT_NE(picture, nullptr);
  frame->OnSkinClick(picture);
  EXPECT_FALSE(m_receiver.last.bColor);
  EXPECT_EQ(m_receiver.last.bgimage, CDuiString(L"common/skin/bg_teal.png"));
  // FLAGS is "1" along with a picture from the list; the reset below writes "0" along with the
  // default picture, so both keys change together.
  EXPECT_EQ(inifile::ReadString(ini, "SKINIMAGE", "FLAGS"), "1");
  EXPECT_EQ(inifile::ReadString(ini, "SKINIMAGE", "IMAGE"), "common/skin/bg_teal.png");

  frame->OnSkinClick(frame->GetPaintManager().FindControl(L"skin_reset"));
  EXPECT_EQ(m_receiver.last.bgimage, CDuiString(L"common/background.png"));
  EXPECT_EQ(inifile::ReadString(ini, "SKINIMAGE", "FLAGS"), "0");
  EXPECT_EQ(inifile::ReadString(ini, "SKINIMAGE", "IMAGE"), "common/background.png");

  // A custom picture: cancelled changes nothing, chosen is broadcast once and not noted.
  m_log.clear();
  // The answers are used up in order, one per click: the first click is cancelled, the second gets
  // the path.
  m_chooser.Push(platform::FileDialogResult::Cancelled);
  m_chooser.Push(platform::FileDialogResult::Chosen, L"/home/u/wall.png");
  frame->OnSkinClick(frame->GetPaintManager().FindControl(L"skin_Custom"));
  EXPECT_TRUE(m_log.empty());
  frame->OnSkinClick(frame->GetPaintManager().FindControl(L"skin_Custom"));
  EXPECT_EQ(m_log, std::vector<std::string>{"main:image"});
  EXPECT_EQ(m_receiver.last.bgimage, CDuiString(L"/home/u/wall.png"));
  // The INI still names the picture written by the reset, not the custom one.
  EXPECT_EQ(inifile::ReadString(ini, "SKINIMAGE", "IMAGE"), "common/background.png");

  auto* tab = static_cast<CTabLayoutUI*>(frame->GetPaintManager().FindControl(L"skin_tab"));
  frame->OnSkinClick(frame->GetPaintManager().FindControl(L"skin_color"));
  // Tab 1 holds the colours and tab 0 the pictures.
  EXPECT_EQ(tab->GetCurSel(), 1);
  frame->OnSkinClick(frame->GetPaintManager().FindControl(L"skin_image"));
  EXPECT_EQ(tab->GetCurSel(), 0);
}

TEST_F(SkinFrameTest, OnePopupAtATimeAndItGoesWhenItLosesTheFocus) {
  CSkinFrame* first = Open();
  // The handle is taken now because opening the second popup closes the first, after which its
  // pointer should not be used.
  const HWND firstWnd = first->GetHWND();
  CSkinFrame* second = Open();
  EXPECT_FALSE(platform::IsWindow(firstWnd)) << "the first popup is gone";
  EXPECT_EQ(CSkinFrame::Current(), second);
  // A click on another window takes the focus away.
  Screen().Click(m_owner.GetHWND(), 400, 300);
  Pump();
  // Current() has to go back to null with the popup, since TearDown closes whatever it returns.
  EXPECT_EQ(CSkinFrame::Current(), nullptr);
}

TEST_F(SkinFrameTest, IsDrawnInTheStylesColoursAndSavedForAPersonToLookAt) {
  CSkinFrame* frame = Open();
  CHeadlessBackend* backend = Screen().Backend(frame->GetHWND());
  ASSERT_NE(backend, nullptr);
  CUITestDriver driver(frame->GetPaintManager(), *backend);
  ASSERT_TRUE(driver.SavePng(platform::Utf8ToWide(Artifact("app-skin-popup.png").string()).c_str()));
  // The mask removes the alpha byte, leaving the colour as 0xRRGGBB.
  EXPECT_EQ(driver.GetPixel(4, 100) & 0x00FFFFFF, 0x1D2027u) << "the popup background";
  const RECT& reset = frame->GetPaintManager().FindControl(L"skin_reset")->GetPos();
  EXPECT_EQ(driver.GetPixel(reset.left + 4, (reset.top + reset.bottom) / 2) & 0x00FFFFFF, 0x00B4D8u);
  frame->OnSkinClick(frame->GetPaintManager().FindControl(L"skin_color"));
  // Switching the tab changes what is visible, so the popup is painted again before the picture is
  // saved and the swatch is read.
  driver.Paint();
  ASSERT_TRUE(driver.SavePng(platform::Utf8ToWide(Artifact("app-skin-popup-colours.png").string()).c_str()));
  // The pixel is taken from the middle of the fourth swatch, away from its edges.
  const RECT& swatch = Nth(frame, L"skin_color_list", 3)->GetPos();
  EXPECT_EQ(driver.GetPixel((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2) & 0x00FFFFFF, 0x261A1Fu);
}

// ---- the settings window ----

class COwnerRecorder : public COwnerWnd {
 public:
  // Records just the two notices the settings window sends its owner; leaving bHandled FALSE lets
  // the usual handling of every message go on.
  LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override {
    if (uMsg == UWM_LANGUAGE_CHANGED || uMsg == UWM_UPDATE_ALL_CURRENT) received.push_back({uMsg, wParam, lParam});
    bHandled = FALSE;
    return 0;
  }
  struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Message> received;
};

// Copies the table's row and changes the copy, so the table stays as it is for other tests. The
// index is not checked.
UpdateTargetRow Target(int row, int version) {
  UpdateTargetRow r = UpdateTargetTable[static_cast<size_t>(row)];
  r.version = version;
  return r;
}

class SetWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's controls are registered before the window that lists them is built. The shared
    // messages are needed because the tests send WM_UPDATE_PROGRESS_MSG, a variable that gets its
    // number by registration.
    RegisterProgramControls();
    RegisterSharedMessages();
    ASSERT_TRUE(UseProgramSkin());
    ASSERT_NE(m_owner.Create(nullptr, L"owner", UI_WNDSTYLE_DIALOG, 0, 0, 0, 800, 572), nullptr);
    Open(m_set);
  }
  void TearDown() override {
    // Rows in states 3 to 6 count as an update on its way, so all go back to 0 before the window
    // is taken down. A test may already have closed it, hence the check of the handle.
    for (int i = 0; i < m_set.GetRowCount(); ++i) m_set.Row(i)->SetState(0);
    if (m_set.GetHWND() != nullptr) m_set.DestroyWindow();
    m_owner.DestroyWindow();
    Pump();
    CResourceManager::GetInstance()->Release();
  }
  // Folders, rows and owner are all set before Create, so that the date, the list and the language
  // are there once the window is open. A failed ASSERT leaves this function but not the test that
  // called it.
  void Open(CSetWnd& set) {
    set.SetFolders(CDuiString(platform::Utf8ToWide(std::string(LOMAR_PROGRAM_DIR_BUILD) + "/DefaultData/").c_str()),
                   m_dir.Folder());
    // The window numbers its rows from 0, so table rows 1, 2 and 3 become Row(0), Row(1) and
    // Row(2), the last being the application.
    set.SetUpdateRows({Target(1, 0x105), Target(2, 0x203), Target(3, 105)});
    // The 1 is the language index; the language box starts with that entry selected.
    set.SetOwner(m_owner.GetHWND(), 1);
    ASSERT_NE(set.Create(m_owner.GetHWND(), L"SetWnd", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, 630, 500), nullptr);
    Pump();
  }
  CControlUI* Find(const wchar_t* name) { return m_set.GetPaintManager().FindControl(name); }
  // A null handle means the window accepted WM_CLOSE; a running update makes it stay open and
  // gives false.
  bool Closes() {
    m_set.SendMessage(WM_CLOSE, 0, 0);
    Pump();
    return m_set.GetHWND() == nullptr;
  }

  TempDir m_dir;
  COwnerRecorder m_owner;
  CSetWnd m_set;
};

TEST_F(SetWndTest, ListsTheRowsItWasGivenAndWritesTheFirstUpdateDateOnce) {
  ASSERT_EQ(m_set.GetRowCount(), 3);
  EXPECT_EQ(m_set.Row(0)->GetState(), 0);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Month and day are written without a leading zero, as in "2024-3-7". tm_year counts from 1900
  // and tm_mon from 0, so 124 and 2 stand for March 2024.
  const std::string today = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                            std::to_string(local.tm_mday);
  EXPECT_EQ(m_set.GetLastUpdateDate(), CDuiString(platform::Utf8ToWide(today).c_str()));
  // With a date already stored, a second window on the same folder must show it instead of
  // today's.
  std::ofstream(m_dir.Native("updatetime.config")) << "{\"updatelasttime\":{\"value\":\"2024-3-7\"}}";
  CSetWnd again;
  Open(again);
  EXPECT_EQ(again.GetLastUpdateDate(), CDuiString(L"2024-3-7"));
  again.DestroyWindow();
}

TEST_F(SetWndTest, PickingALanguageTellsTheOwner) {
  auto* combo = static_cast<CComboUI*>(Find(L"Language_combox_info"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 2);
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_EQ(combo->GetItemAt(0)->GetText(), CDuiString(L"简体中文"));
  combo->SelectItem(0);
  Pump();
  // One pick must give exactly one notice, carrying the new index in wParam.
  ASSERT_EQ(m_owner.received.size(), 1u);
  EXPECT_EQ(m_owner.received[0].msg, static_cast<UINT>(UWM_LANGUAGE_CHANGED));
  EXPECT_EQ(m_owner.received[0].wParam, 0u);
  EXPECT_EQ(m_set.GetLanguageIndex(), 0);
}

TEST_F(SetWndTest, EachStatusShowsItsTextAndIndicator) {
  struct Case {
    int state;
    bool ring;
    const wchar_t* text;
  };
  // State 0 shows the ring, the others the image in its place. The text of state 4 is joined from
  // a translated part and the stored date.
  const Case cases[] = {
      {0, true, L"Looking for updates"},
      {1, false, L"Updates are available"},
      {2, false, L"Everything is up to date"},
      {3, false, L"Updating"},
      {4, false, L"Up to date, last update: 2024-3-7"},
  };
  // Written before the window opens, so that the joined text has a fixed date rather than today's.
  std::ofstream(m_dir.Native("updatetime.config")) << "{\"updatelasttime\":{\"value\":\"2024-3-7\"}}";
  CSetWnd set;
  Open(set);
  for (const Case& c : cases) {
    set.ShowUpdateStatus(c.state);
    EXPECT_EQ(set.GetUpdateStatus(), c.state);
    EXPECT_EQ(set.GetPaintManager().FindControl(L"update_status_ring")->IsVisible(), c.ring) << c.state;
    EXPECT_EQ(set.GetPaintManager().FindControl(L"update_status_image")->IsVisible(), !c.ring) << c.state;
    EXPECT_EQ(set.GetPaintManager().FindControl(L"Update_Status_text")->GetText(), CDuiString(c.text)) << c.state;
  }
  // The last status set in the loop was 4, which is the one reported to the owner as everything
  // being current.
  ASSERT_FALSE(m_owner.received.empty());
  EXPECT_EQ(m_owner.received.back().msg, static_cast<UINT>(UWM_UPDATE_ALL_CURRENT));
  // A language change rebuilds the joined text in the new language.
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml"));
  set.SendMessage(UWM_LANGUAGE_CHANGED, 0, 0);
  EXPECT_EQ(set.GetPaintManager().FindControl(L"Update_Status_text")->GetText(), CDuiString(L"已是最新版本，上次更新：2024-3-7"));
  // An unknown status is ignored, so 4 from the loop stays in force.
  set.ShowUpdateStatus(9);
  EXPECT_EQ(set.GetUpdateStatus(), 4);
  set.DestroyWindow();
}

TEST_F(SetWndTest, TickingRowsShowsTheUpdateButtonAndStartingMovesTickedRowsOn) {
  CControlUI* start = Find(L"update_fw_and_ap");
  // Rows 0 and 1 get different states and row 2 stays at 0. Only row 0 is ticked later on, so only
  // it may move.
  m_set.Row(0)->SetState(1);
  m_set.Row(1)->SetState(2);
  m_set.Row(0)->SetChecked(true);
  Pump();
  EXPECT_TRUE(start->IsVisible());
  EXPECT_TRUE(start->IsEnabled());
  m_set.Row(0)->SetChecked(false);
  Pump();
  // The button follows the ticks: with the last one removed it disappears again.
  EXPECT_FALSE(start->IsVisible());
  m_set.Row(0)->SetChecked(true);
  Pump();
  m_set.StartSelectedUpdates();
  // Starting moves the ticked row from 1 to 3, the first of the states that keep the window from
  // closing.
  EXPECT_EQ(m_set.Row(0)->GetState(), 3);
  EXPECT_EQ(m_set.Row(1)->GetState(), 2);
  EXPECT_EQ(m_set.Row(2)->GetState(), 0) << "a row with nothing on offer is left alone";
}

TEST_F(SetWndTest, TheWindowClosesUnlessAnUpdateIsOnItsWay) {
  for (int state = 0; state <= 8; ++state) {
    // A fresh window for each state, because an accepted WM_CLOSE destroys it.
    CSetWnd set;
    Open(set);
    set.Row(1)->SetState(state);
    set.SendMessage(WM_CLOSE, 0, 0);
    Pump();
    // 3 to 6 inclusive mean the update is on its way. Waiting or offered rows (0 to 2), a finished
    // one (7) and a failed one (8) let the window close.
    const bool running = state >= 3 && state <= 6;
    EXPECT_EQ(set.GetHWND() != nullptr, running) << "state " << state;
    if (set.GetHWND() != nullptr) {
      // This window has just refused WM_CLOSE, so its row is put back to 0 and the window
      // destroyed directly before the object goes out of scope.
      set.Row(1)->SetState(0);
      set.DestroyWindow();
    }
  }
}

TEST_F(SetWndTest, ProgressMessagesMoveTheRowOnAndCloseTheWindowOnlyWhenAllIsCurrent) {
  struct Step {
    WPARAM wParam;
    LPARAM lParam;
    int state0;     // the row being updated
    int progress0;
    int status;     // the window's status afterwards
    bool open;      // the window still open afterwards
  };
  // The window's status and a row's state are separate numberings. Both happen to be 3 here, but a
  // finished row has state 7 while the window then has status 4.
  m_set.ShowUpdateStatus(3);
  m_set.Row(0)->SetState(3);
  m_set.Row(0)->SetNewRevision(L"V262");
  // wParam is the code and lParam the percent for code 4: 250 becomes 100 and -7 becomes 0. Code 1
  // finishes the row, and since the other two rows are at 0, nothing is left to wait for.
  const Step steps[] = {
      {4, 40, 3, 40, 3, true},
      {4, 250, 3, 100, 3, true},   // another program's percent is kept within 0 to 100
      {4, -7, 3, 0, 3, true},
      {9, 0, 3, 0, 3, true},       // unknown codes change nothing
      {1, 0, 7, 0, 4, false},      // finished and nothing else pending: all current, closed
  };
  for (const Step& s : steps) {
    m_set.SendMessage(WM_UPDATE_PROGRESS_MSG, s.wParam, s.lParam);
    Pump();
    const bool open = m_set.GetHWND() != nullptr;
    EXPECT_EQ(open, s.open) << s.wParam << "/" << s.lParam;
    // The rows are controls of the window, so they are read only while it is still open.
    if (!open) break;
    EXPECT_EQ(m_set.Row(0)->GetState(), s.state0) << s.wParam << "/" << s.lParam;
    EXPECT_EQ(m_set.Row(0)->GetProgress(), s.progress0) << s.wParam << "/" << s.lParam;
    EXPECT_EQ(m_set.GetUpdateStatus(), s.status) << s.wParam << "/" << s.lParam;
  }
}

TEST_F(SetWndTest, AFailureMarksTheRowAndLetsTheWindowClose) {
  m_set.Row(0)->SetState(4);
  m_set.Row(1)->SetState(1);
  // Code 3 reports a failure. It names no row, so it goes to the one on its way, row 0 in state 4,
  // and not to row 1, which is merely on offer.
  m_set.SendMessage(WM_UPDATE_PROGRESS_MSG, 3, 0);
  Pump();
  ASSERT_NE(m_set.GetHWND(), nullptr) << "a failure does not close the window";
  EXPECT_EQ(m_set.Row(0)->GetState(), 8);
  // After the failure no row is in states 3 to 6, so a late percent has nowhere to go and must not
  // revive the failed row.
  m_set.SendMessage(WM_UPDATE_PROGRESS_MSG, 4, 50);
  EXPECT_EQ(m_set.Row(0)->GetProgress(), 0) << "no row is on its way any more";
  EXPECT_TRUE(Closes());
}

TEST_F(SetWndTest, FinishingOneRowWhileAnotherIsTickedWaitsForIt) {
  m_set.Row(0)->SetState(1);
  m_set.Row(1)->SetState(1);
  m_set.Row(2)->SetState(2);
  m_set.Row(0)->SetChecked(true);
  m_set.Row(1)->SetChecked(true);
  m_set.StartSelectedUpdates();
  // The finish code names no row either: the first one is credited to row 0 and the second to row
  // 1. Row 0 also loses its tick, so it is not started again.
  m_set.OnUpdateProgress(1, 0);
  EXPECT_EQ(m_set.Row(0)->GetState(), 7);
  EXPECT_FALSE(m_set.Row(0)->IsChecked());
  EXPECT_EQ(m_set.Row(1)->GetState(), 3);
  m_set.OnUpdateProgress(1, 0);
  EXPECT_EQ(m_set.Row(1)->GetState(), 7);
  // Row 2 was never ticked and is still on offer, so the window goes back to status 1 instead of
  // closing as current, and that row's check box can be used.
  EXPECT_EQ(m_set.GetUpdateStatus(), 1) << "the application row is left on offer";
  EXPECT_TRUE(m_set.GetPaintManager().FindSubControlByName(m_set.Row(2), L"check_name_select")->IsEnabled());
}

TEST_F(SetWndTest, DpiOutsideTheStepsFallsBackTo96) {
  m_set.SetDpi(144);
  EXPECT_EQ(m_set.GetDpi(), 144);
  // 130 is not one of the steps. The result is 96, neither the 144 set before nor the nearest
  // step.
  m_set.SetDpi(130);
  EXPECT_EQ(m_set.GetDpi(), 96);
}

TEST_F(SetWndTest, IsDrawnInTheStylesColoursAndSavedForAPersonToLookAt) {
  // Row 0 is on offer with a new revision and row 1 is at 60 percent, so one picture shows both
  // looks of a row.
  m_set.Row(0)->SetState(1);
  m_set.Row(0)->SetNewRevision(L"V262");
  m_set.Row(1)->SetState(4);
  m_set.Row(1)->SetProgress(60);
  m_set.ShowUpdateStatus(1);
  Pump();
  CHeadlessBackend* backend = Screen().Backend(m_set.GetHWND());
  ASSERT_NE(backend, nullptr);
  CUITestDriver driver(m_set.GetPaintManager(), *backend);
  driver.Paint();
  ASSERT_TRUE(driver.SavePng(platform::Utf8ToWide(Artifact("app-settings-en.png").string()).c_str()));
  EXPECT_EQ(driver.GetPixel(300, 20) & 0x00FFFFFF, 0x1D2027u) << "the title line";
  EXPECT_EQ(driver.GetPixel(5, 490) & 0x00FFFFFF, 0x15171Cu) << "the window background";
  const RECT& list = Find(L"device_update_list_info")->GetPos();
  // The list must be taller than 120 pixels, room for its three rows at 40 each; a list left empty
  // or collapsed would fail here.
  EXPECT_GT(list.bottom - list.top, 3 * 40);
}

}  // namespace
