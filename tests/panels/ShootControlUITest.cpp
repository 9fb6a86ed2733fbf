// The recoil editor on a file store in memory: gun and bullet selection, the six events a bullet
// saves, what loads back, and imports and resets that never empty the user's file from a bad source.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "panels/ShootControlUI.h"
#include "uikit/UIlib.h"

using namespace DuiLib;

namespace {

class CMemoryStore : public IMacroFileStore {
 public:
  Json::Value ReadJson(const CDuiString& path) override {
    auto it = files.find(path.GetData());
    return it == files.end() ? Json::Value() : it->second;
  }
  int WriteJson(const CDuiString& path, const Json::Value& value) override {
    if (failWrites) return -1;
    files[path.GetData()] = value;
    return 0;
  }
  std::string MakeTimeStamp() override { return "2026_01_01_00_00_00_000"; }
  std::map<std::wstring, Json::Value> files;
  bool failWrites = false;
};

Json::Value BulletFile(int x, const char* xAction, int y, const char* yAction, int delay) {
  Json::Value doc;
  doc["Kept"] = "yes";
  for (int b = 0; b < 30; ++b) {
    Json::Value h;
    h["Type"] = 4;
    h["Button"] = x + b;
    h["Action"] = xAction;
    h["Delay"] = 5;
    Json::Value v;
    v["Type"] = 5;
    v["Button"] = y + b;
    v["Action"] = yAction;
    v["Delay"] = delay;
    doc["Events"][6 * b] = Json::Value(Json::objectValue);
    doc["Events"][6 * b + 1] = Json::Value(Json::objectValue);
    doc["Events"][6 * b + 2] = h;
    doc["Events"][6 * b + 3] = v;
    doc["Events"][6 * b + 4] = Json::Value(Json::objectValue);
    doc["Events"][6 * b + 5] = Json::Value(Json::objectValue);
  }
  return doc;
}

class ShootControlUITest : public ::testing::Test {
 protected:
  ShootControlUITest() {
    auto add = [this](CControlUI* c, const std::wstring& name) {
      c->SetName(name.c_str());
      m_panel.Add(c);
      return c;
    };
    for (int g = 0; g < 4; ++g) add(new COptionUI, L"shoot_gun_op_" + std::to_wstring(g));
    auto* pages = new CTabLayoutUI;
    for (int g = 0; g < 4; ++g) pages->Add(new CControlUI);
    add(pages, L"shoot_image_display_switch");
    for (int b = 0; b < 30; ++b) add(new COptionUI, L"bullet_op_" + std::to_wstring(b));
    add(new CLabelUI, L"bullet_select_index");
    add(new COptionUI, L"bullet_x_check");
    add(new COptionUI, L"bullet_y_check");
    add(new CEditUI, L"bullet_x_eidt");
    add(new CEditUI, L"bullet_y_eidt");
    add(new CEditUI, L"bullet_delay_eidt");
    m_panel.SetFileStore(&m_store);
    m_panel.SetUserFolder(L"user/");
    m_panel.SetDefaultFolder(L"default/");
    for (int g = 0; g < 4; ++g) m_store.files[L"default/ShootData_" + std::to_wstring(g) + L".Shoot"] = BulletFile(10 * g, "down", 50, "up", 20);
  }
  template <class T>
  T* Child(const wchar_t* name) {
    for (int i = 0; i < m_panel.GetCount(); ++i) {
      if (m_panel.GetItemAt(i)->GetName() == name) return dynamic_cast<T*>(m_panel.GetItemAt(i));
    }
    return nullptr;
  }
  std::wstring Text(const wchar_t* name) { return Child<CControlUI>(name)->GetText().GetData(); }
  Json::Value& UserFile(int gun) { return m_store.files[L"user/ShootData_" + std::to_wstring(gun) + L".Shoot"]; }
  void SetUp() override {
    m_panel.BindControls();
    m_panel.SelectGun(0);
    m_panel.SelectBullet(0);
  }

  CMemoryStore m_store;
  CShootControlUI m_panel;
};

TEST_F(ShootControlUITest, MissingUserFilesAreSeededFromTheShippedOnes) {
  for (int g = 0; g < 4; ++g) EXPECT_EQ(UserFile(g)["Events"].size(), 180u) << "gun " << g;
  EXPECT_EQ(Text(L"bullet_x_eidt"), L"0");
  EXPECT_EQ(Text(L"bullet_y_eidt"), L"50");
  EXPECT_EQ(Text(L"bullet_delay_eidt"), L"20");
  EXPECT_TRUE(Child<COptionUI>(L"bullet_x_check")->IsSelected());
  EXPECT_EQ(Text(L"bullet_x_check"), L"mouse_move_to_left_text");
  EXPECT_FALSE(Child<COptionUI>(L"bullet_y_check")->IsSelected());
  EXPECT_EQ(Text(L"bullet_y_check"), L"mouse_move_to_down_text");
}

TEST_F(ShootControlUITest, BulletSelectionClampsAtBothEndsAndShowsItsNumber) {
  struct Case {
    int select;
    int bullet;
    const wchar_t* shown;
  };
  const Case cases[] = {{-1, 0, L"1"}, {30, 29, L"30"}, {12, 12, L"13"}, {1000, 29, L"30"}};
  for (const Case& c : cases) {
    m_panel.SelectBullet(c.select);
    EXPECT_EQ(m_panel.GetCurrentBullet(), c.bullet);
    EXPECT_EQ(Text(L"bullet_select_index"), c.shown);
    EXPECT_TRUE(Child<COptionUI>((L"bullet_op_" + std::to_wstring(c.bullet)).c_str())->IsSelected());
  }
  m_panel.SelectBullet(0);
  m_panel.SelectPreviousBullet();
  EXPECT_EQ(m_panel.GetCurrentBullet(), 0);
  m_panel.SelectBullet(29);
  m_panel.SelectNextBullet();
  EXPECT_EQ(m_panel.GetCurrentBullet(), 29);
}

TEST_F(ShootControlUITest, AnotherGunKeepsTheBulletIndexAndShowsThatGunsBullet) {
  m_panel.SelectBullet(4);
  m_panel.SelectGun(2);
  m_panel.LoadCurrentBullet();
  EXPECT_EQ(m_panel.GetCurrentBullet(), 4);
  EXPECT_EQ(Text(L"bullet_x_eidt"), L"24");
  EXPECT_EQ(Child<CTabLayoutUI>(L"shoot_image_display_switch")->GetCurSel(), 2);
  m_panel.SelectGun(9);
  EXPECT_EQ(m_panel.GetCurrentGun(), 3);
  m_panel.SelectGun(-3);
  EXPECT_EQ(m_panel.GetCurrentGun(), 0);
}

TEST_F(ShootControlUITest, ASaveWritesTheBulletsSixEventsClampedAndKeepsTheRest) {
  m_panel.SelectBullet(3);
  Child<CControlUI>(L"bullet_x_eidt")->SetText(L"300 px");
  Child<CControlUI>(L"bullet_y_eidt")->SetText(L"-7");
  Child<CControlUI>(L"bullet_delay_eidt")->SetText(L"70000");
  Child<COptionUI>(L"bullet_x_check")->Selected(false, false);
  Child<COptionUI>(L"bullet_y_check")->Selected(true, false);
  m_panel.SaveCurrentBullet();
  const Json::Value& e = UserFile(0)["Events"];
  const int types[6] = {1, 1, 4, 5, 4, 5};
  const int buttons[6] = {1, 1, 255, 0, 0, 0};
  const char* actions[6] = {"down", "up", "up", "down", "up", "down"};
  const int delays[6] = {10, 0, 5, 65535, 0, 0};
  for (int i = 0; i < 6; ++i) {
    const Json::Value& ev = e[18 + i];
    EXPECT_EQ(ev["Type"].asInt(), types[i]) << i;
    EXPECT_EQ(ev["Button"].asInt(), buttons[i]) << i;
    EXPECT_EQ(ev["Action"].asString(), actions[i]) << i;
    EXPECT_EQ(ev["Delay"].asInt(), delays[i]) << i;
  }
  EXPECT_EQ(UserFile(0)["Kept"].asString(), "yes");
  EXPECT_EQ(e[6 * 4 + 2]["Button"].asInt(), 4);  // the next bullet is untouched
  m_panel.SelectBullet(3);
  EXPECT_EQ(Text(L"bullet_x_eidt"), L"255");
  EXPECT_EQ(Text(L"bullet_y_check"), L"mouse_move_to_up_text");
}

TEST_F(ShootControlUITest, SavingIntoAMissingFileCreatesItWithNullsBeforeTheBullet) {
  m_store.files.erase(L"user/ShootData_1.Shoot");
  m_panel.SelectGun(1);
  m_panel.SelectBullet(2);
  EXPECT_EQ(Text(L"bullet_x_eidt"), L"0");
  EXPECT_FALSE(Child<COptionUI>(L"bullet_x_check")->IsSelected());
  m_panel.SaveCurrentBullet();
  const Json::Value& e = UserFile(1)["Events"];
  ASSERT_EQ(e.size(), 18u);
  EXPECT_TRUE(e[0].isNull());
  EXPECT_EQ(e[12]["Type"].asInt(), 1);
}

TEST_F(ShootControlUITest, AnUpperCaseDownLoadsAsAMoveToTheLeft) {
  UserFile(0)["Events"][2]["Action"] = "DOWN";
  m_panel.SelectBullet(0);
  EXPECT_TRUE(Child<COptionUI>(L"bullet_x_check")->IsSelected());
}

TEST_F(ShootControlUITest, ImportsAndResetsTakeOnlyRecoilFilesAndExportCopiesTheUsersFile) {
  const Json::Value before = UserFile(0);
  m_store.files[L"other.shoot"] = Json::Value("not a recoil file");
  EXPECT_FALSE(m_panel.ImportShootData(L"other.shoot"));
  EXPECT_FALSE(m_panel.ImportShootData(L"missing.shoot"));
  EXPECT_FALSE(m_panel.ImportShootData(L""));
  EXPECT_EQ(UserFile(0), before);

  m_store.files[L"good.shoot"] = BulletFile(100, "up", 3, "down", 40);
  EXPECT_TRUE(m_panel.ImportShootData(L"good.shoot"));
  EXPECT_EQ(Text(L"bullet_x_eidt"), L"100");
  EXPECT_TRUE(m_panel.ExportShootData(L"out.shoot"));
  EXPECT_EQ(m_store.files[L"out.shoot"], UserFile(0));

  m_store.files.erase(L"default/ShootData_0.Shoot");
  EXPECT_FALSE(m_panel.ResetShootData(0));
  EXPECT_EQ(UserFile(0)["Events"][2]["Button"].asInt(), 100);
  m_store.files[L"default/ShootData_0.Shoot"] = BulletFile(7, "down", 1, "up", 2);
  m_panel.ResetCurrentGun();
  EXPECT_EQ(Text(L"bullet_x_eidt"), L"7");
}

}  // namespace
