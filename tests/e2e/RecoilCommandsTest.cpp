// The recoil editor's controls of the main window against a simulated mouse: the controls raise
// their notifications, the window's routing reaches the mouse page's editor, and the gun files on
// disk are checked after each command.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/writer.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramTestSupport.h"
#include "ScriptedProgramTest.h"
#include "app/MainWndProfileCommands.h"
#include "mouse/MorvantaMouseDevice.h"
#include "panels/DeviceKind.h"
#include "panels/ShootControlUI.h"
#include "platform/FileDialog.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "uikit/UIOption.h"

using namespace e2e;
namespace fs = std::filesystem;

namespace {

// The mouse page as the tests see it: it counts the recoil uploads it is asked for.
class CRecoilMouse : public CMorvantaMouseDevice {
 public:
  using CMorvantaMouseDevice::CMorvantaMouseDevice;
  // Counts the request before handing it on, so a request is counted whatever the real upload
  // returns. The base class still does the upload, and its result is passed back unchanged.
  int UploadShootData() override {
    ++uploads;
    return CMorvantaMouseDevice::UploadShootData();
  }
  int uploads = 0;
};

// The window class the fixture below is built on. Overriding the control factory is how the
// counting mouse page gets into the program's own layout without changing that layout.
class CRecoilMainWnd : public CRecordingMainWnd {
 public:
  using CRecordingMainWnd::CRecordingMainWnd;
  DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override {
    // The null test has to come first because wcscasecmp must not be given a null string. The
    // class name is matched without regard to case; every other name goes to the base factory.
    if (pstrClass != nullptr && wcscasecmp(pstrClass, L"MorvantaMouseDevice") == 0) {
      // The pointer kept in mouse is for looking at the page; nothing here deletes it. Were the
      // class created twice, mouse would point at the later page.
      mouse = new CRecoilMouse(Bus());
      return mouse;
    }
    return CRecordingMainWnd::CreateControl(pstrClass);
  }
  // Stays null until the factory is asked for the mouse page, which is why SetUp waits for it.
  CRecoilMouse* mouse = nullptr;
};

// A recoil document of 30 bullets whose bullet b moves x = b + offset, y = 2b + offset.
Json::Value RecoilDocument(int offset) {
  Json::Value doc(Json::objectValue);
  // A reference into doc, so the array assigned and the events appended below land in the document
  // that is returned.
  Json::Value& events = doc["Events"];
  events = Json::Value(Json::arrayValue);
  for (int b = 0; b < CShootControlUI::kBulletCount; ++b) {
    // Six events make one bullet: a down and an up of type 1, then x (type 4) and y (type 5) at
    // indices 2 and 3, then a zero pair. With offset 20, bullet 5 has x = 25 and y = 30.
    const int amounts[6] = {1, 1, b + offset, 2 * b + offset, 0, 0};
    const int types[6] = {1, 1, 4, 5, 4, 5};
    for (int i = 0; i < 6; ++i) {
      Json::Value e(Json::objectValue);
      e["Type"] = types[i];
      e["Button"] = amounts[i];
      e["Action"] = i == 1 ? "up" : "down";
      // The delay sits on the y event alone and does not depend on the offset: bullet 4 has 24 in
      // every gun's document.
      e["Delay"] = i == 3 ? 20 + b : 0;
      events.append(e);
    }
  }
  return doc;
}

class RecoilCommandsTest : public CScriptedProgramTest<CRecoilMainWnd> {
 protected:
  // The order matters: the program runs first, then the mouse is plugged in and awaited, because
  // the data folder and the panel used afterwards are reached through its page.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartProgram([this](HWND, const CDuiString& text, bool, int) {
      boxes.push_back(platform::WideToUtf8(text.view()));
      return 1;
    }));
    m_devices = sim::PlugNamedDevices(m_f.sim, "mouse");
    // Waits for the page, its recoil panel and its selection together. The null test on the left
    // protects the calls to its right.
    ASSERT_TRUE(m_f.PumpUntil([&] {
      return Mouse() != nullptr && Mouse()->GetShootPanel() != nullptr && Wnd().GetSelectedDevice() == Mouse();
    }));
    m_folder = fs::path(platform::WideToUtf8(Mouse()->GetDeviceDataDir().view()));
    fs::create_directories(m_folder);
    // Gun g gets offset 10 * g, so a value tells which gun it came from: bullet 0 shows 20 for gun
    // 2 and 30 for gun 3.
    for (int gun = 0; gun < CShootControlUI::kGunCount; ++gun) WriteJsonFile(GunFile(gun), RecoilDocument(gun * 10));
    // Selected after the files are written, so each test starts at gun 0, bullet 0 with the known
    // documents in place.
    Panel().SelectGun(0);
    Panel().SelectBullet(0);
  }

  CRecoilMouse* Mouse() { return Wnd().mouse; }
  // Dereferences without a check, so it may be used only once SetUp's wait has succeeded.
  CShootControlUI& Panel() { return *Mouse()->GetShootPanel(); }
  // Searches below the mouse page only, so a control of the same name on another page is not
  // picked up.
  DuiLib::CControlUI* OnPage(const wchar_t* name) { return Wnd().GetPaintManager().FindSubControlByName(Mouse(), name); }
  std::string TextOf(const wchar_t* name) {
    DuiLib::CControlUI* c = OnPage(name);
    // A missing control gives a text no field is expected to hold, so the comparison fails
    // readably instead of dereferencing null.
    return c != nullptr ? platform::WideToUtf8(c->GetText().view()) : std::string("<none>");
  }
  // A control of the mouse page raises its notification; the window's routing takes it from there.
  void Notify(const wchar_t* name, const wchar_t* type) {
    DuiLib::CControlUI* control = OnPage(name);
    // A failed assertion here leaves Notify, not the test that called it; the test then goes on to
    // its own checks.
    ASSERT_NE(control, nullptr) << platform::WideToUtf8(name);
    Wnd().GetPaintManager().SendNotify(control, type);
    // Handles what the notification posted before returning, so callers can check the result
    // straight away.
    platform::PumpPendingMessages();
  }
  void Click(const wchar_t* name) { Notify(name, L"click"); }
  void SelectOption(const wchar_t* name) {
    auto* option = static_cast<DuiLib::COptionUI*>(OnPage(name)->GetInterface(L"Option"));
    ASSERT_NE(option, nullptr);
    // The option is switched itself, and its own change notification is what reaches the window,
    // unlike Notify, which sends one by hand.
    option->Selected(true);
    platform::PumpPendingMessages();
  }
  fs::path GunFile(int gun) { return m_folder / ("ShootData_" + std::to_string(gun) + ".Shoot"); }
};

}  // namespace

TEST_F(RecoilCommandsTest, GunAndBulletControlsReachTheEditor) {
  SelectOption(L"shoot_gun_op_2");
  EXPECT_EQ(Panel().GetCurrentGun(), 2);
  EXPECT_EQ(TextOf(L"bullet_x_eidt"), "20") << "gun 2's bullet 0 is shown";
  SelectOption(L"bullet_op_5");
  EXPECT_EQ(Panel().GetCurrentBullet(), 5);
  EXPECT_EQ(TextOf(L"bullet_y_eidt"), "30");
  // One step from bullet 5 leads to 6, whose x in gun 2 is 6 + 20 = 26.
  Click(L"bullet_selected_next");
  EXPECT_EQ(Panel().GetCurrentBullet(), 6);
  EXPECT_EQ(TextOf(L"bullet_x_eidt"), "26");
  Click(L"bullet_selected_prev");
  Click(L"bullet_selected_prev");
  // Two steps back from bullet 6 give 4, and its delay is 20 + 4 = 24.
  EXPECT_EQ(Panel().GetCurrentBullet(), 4);
  EXPECT_EQ(TextOf(L"bullet_delay_eidt"), "24");
}

TEST_F(RecoilCommandsTest, LeavingABulletEditWritesTheBulletIntoTheGunsFile) {
  SelectOption(L"bullet_op_3");
  OnPage(L"bullet_x_eidt")->SetText(L"77");
  OnPage(L"bullet_delay_eidt")->SetText(L"150");
  // Only the x field reports losing the focus, though the delay was changed too. Finding both in
  // the file shows that the whole bullet is written, not just the field that was left.
  Notify(L"bullet_x_eidt", L"killfocus");
  const Json::Value doc = ReadJsonFile(GunFile(0));
  // Bullet 3 starts at event 18, so its x is event 20 and its delay is on event 21.
  EXPECT_EQ(doc["Events"][3 * 6 + 2]["Button"].asInt(), 77);
  EXPECT_EQ(doc["Events"][3 * 6 + 3]["Delay"].asInt(), 150);
  EXPECT_EQ(doc["Events"].size(), 180u) << "the list keeps its 30 bullets";
  EXPECT_EQ(ReadJsonFile(GunFile(1)), RecoilDocument(10)) << "other guns are untouched";
}

TEST_F(RecoilCommandsTest, UploadReachesTheMouse) {
  Click(L"shootdate_save_btn");
  EXPECT_EQ(Mouse()->uploads, 1);
}

TEST_F(RecoilCommandsTest, ImportReplacesTheCurrentGunOnlyWithRecoilData) {
  SelectOption(L"shoot_gun_op_1");
  const fs::path good = Outside("good.shoot");
  // Offset 100 differs from gun 1's own 10, so a match afterwards can only come from the import.
  WriteJsonFile(good, RecoilDocument(100));
  // The answer is queued before the click because the chooser is asked while the click is being
  // handled.
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(good.string()));
  Click(L"shootdate_import_btn");
  // Stops the test when no dialog was opened, since the next lines index the first request.
  ASSERT_EQ(m_chooser.Requests().size(), 1u);
  EXPECT_EQ(m_chooser.Requests()[0].mode, platform::FileDialogMode::Open);
  EXPECT_EQ(m_chooser.Requests()[0].filters[0].display, L"Shoot Files(*.shoot)");
  EXPECT_EQ(m_chooser.Requests()[0].filters[0].pattern, L"*.shoot;");
  EXPECT_EQ(ReadJsonFile(GunFile(1)), RecoilDocument(100));
  EXPECT_EQ(TextOf(L"bullet_x_eidt"), "100") << "the bullet is reloaded";

  // A file that is not recoil data leaves the user's file as it was.
  const fs::path bad = Outside("bad.shoot");
  // Well-formed JSON whose Events is a number, so it is the structure that must be refused; the
  // next file does not parse at all. The temporary stream closes at the end of the statement, so
  // the content is on disk before the click.
  std::ofstream(bad, std::ios::binary | std::ios::trunc) << "{\"Events\": 5}";
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(bad.string()));
  Click(L"shootdate_import_btn");
  EXPECT_EQ(ReadJsonFile(GunFile(1)), RecoilDocument(100));
  std::ofstream(bad, std::ios::binary | std::ios::trunc) << "not json";
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(bad.string()));
  Click(L"shootdate_import_btn");
  EXPECT_EQ(ReadJsonFile(GunFile(1)), RecoilDocument(100));

  // A cancelled chooser changes nothing.
  m_chooser.Push(platform::FileDialogResult::Cancelled);
  Click(L"shootdate_import_btn");
  EXPECT_EQ(ReadJsonFile(GunFile(1)), RecoilDocument(100));
}

TEST_F(RecoilCommandsTest, ExportCopiesTheCurrentGunsFile) {
  SelectOption(L"shoot_gun_op_3");
  const fs::path out = Outside("exported.shoot");
  // Removes a leftover of an earlier run, so the file read below must come from this export.
  fs::remove(out);
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(out.string()));
  Click(L"shootdate_export_btn");
  ASSERT_EQ(m_chooser.Requests().size(), 1u);
  EXPECT_EQ(m_chooser.Requests()[0].mode, platform::FileDialogMode::Save);
  EXPECT_EQ(m_chooser.Requests()[0].filters[0].pattern, L"*.shoot;");
  EXPECT_EQ(ReadJsonFile(out), RecoilDocument(30));
}

namespace {

// The shipped defaults as the program folder holds them (copied there from the source tree).
Json::Value Shipped(int gun) {
  const std::string name = "ShootData_" + std::to_string(gun) + ".Shoot";
  const Json::Value installed = ReadJsonFile(fs::path(LOMAR_PROGRAM_DIR_BUILD) / "DefaultData" / name);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(installed, ReadJsonFile(fs::path(LOMAR_SOURCE_DIR) / "resources" / "DefaultData" / name)) << name;
  return installed;
}

}  // namespace

TEST_F(RecoilCommandsTest, ResetReplacesTheCurrentGunWithTheShippedDefault) {
  const Json::Value shipped = Shipped(2);
  ASSERT_TRUE(shipped.isObject()) << "the program folder ships gun 2's file";
  SelectOption(L"shoot_gun_op_2");
  SelectOption(L"bullet_op_1");
  // Bullet 1 of gun 2 shows 1 + 20 = 21 first, so the 0 seen after the reset proves that the field
  // was refreshed.
  ASSERT_EQ(TextOf(L"bullet_x_eidt"), "21");
  Click(L"shootdate_reset_btn");
  EXPECT_EQ(ReadJsonFile(GunFile(2)), shipped);
  EXPECT_EQ(TextOf(L"bullet_x_eidt"), "0") << "the bullet is reloaded";
  EXPECT_EQ(TextOf(L"bullet_delay_eidt"), "100");
  EXPECT_EQ(ReadJsonFile(GunFile(1)), RecoilDocument(10)) << "other guns are untouched";
}

TEST_F(RecoilCommandsTest, TheShippedDefaultsHoldThirtyNeutralBulletsPerGunAndUpload) {
  for (int gun = 0; gun < CShootControlUI::kGunCount; ++gun) {
    const Json::Value doc = Shipped(gun);
    const Json::Value& events = doc["Events"];
    ASSERT_TRUE(events.isArray()) << gun;
    ASSERT_EQ(events.size(), 180u) << gun;
    for (Json::ArrayIndex b = 0; b < 30; ++b) {
      const int types[6] = {1, 1, 4, 5, 4, 5};
      for (Json::ArrayIndex i = 0; i < 6; ++i) {
        const Json::Value& e = events[6 * b + i];
        EXPECT_EQ(e["Type"].asInt(), types[i]) << gun << " " << b << " " << i;
        // The first two events are left out because they carry the button, not a movement; in
        // RecoilDocument they hold 1.
        if (i >= 2) EXPECT_EQ(e["Button"].asInt(), 0) << "no compensation: gun " << gun << " bullet " << b;
      }
    }
  }
  // A new data folder: binding the editor fills it from the shipped copies.
  for (int gun = 0; gun < CShootControlUI::kGunCount; ++gun) fs::remove(GunFile(gun));
  // Must follow the removal above: the missing files are what make binding copy the shipped ones.
  Panel().BindControls();
  for (int gun = 0; gun < CShootControlUI::kGunCount; ++gun) EXPECT_EQ(ReadJsonFile(GunFile(gun)), Shipped(gun)) << gun;
  // The four shipped guns fit the mouse and reach it: 40 header bytes and 720 events of 4 bytes.
  EXPECT_EQ(Mouse()->UploadShootData(), 0);
  const std::vector<std::uint8_t> image = m_devices[0]->Region(sim::SimRegion::Shoot);
  // Guards the four bytes indexed below.
  ASSERT_GE(image.size(), 4u);
  EXPECT_EQ(image[0] | image[1] << 8, 0x55AA);
  // Both fields are read low byte first. Four guns of 180 events give 720, so the length is 40 +
  // 2880 = 2920, stored as 0x68, 0x0B.
  EXPECT_EQ(image[2] | image[3] << 8, 40 + 4 * 720);
}

TEST_F(RecoilCommandsTest, RecoilControlsDoNothingWhenTheMouseIsNotSelected) {
  // The mouse is pulled: its entry is no longer shown, so no device is selected.
  m_f.sim.Unplug(m_devices[0]);
  ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().GetSelectedDevice() == nullptr; }));
  const fs::path good = Outside("other.shoot");
  WriteJsonFile(good, RecoilDocument(200));
  // A usable answer waits in the chooser, so an import that wrongly went ahead would open a dialog
  // and change gun 0's file.
  m_chooser.Push(platform::FileDialogResult::Chosen, platform::Utf8ToWide(good.string()));
  // The commands are called directly on the window's forwarders, so it is their own handling of a
  // missing selection that is tested, not the state of the buttons.
  Wnd().Forwarders().PickAndImportShootData();
  Wnd().Forwarders().PickAndExportShootData();
  Wnd().Forwarders().UploadRecoilData();
  Wnd().Forwarders().StepBullet(true);
  EXPECT_TRUE(m_chooser.Requests().empty()) << "no file dialog";
  EXPECT_EQ(Mouse()->uploads, 0);
  EXPECT_EQ(Panel().GetCurrentBullet(), 0);
  EXPECT_EQ(ReadJsonFile(GunFile(0)), RecoilDocument(0));
}
