// The key button's marks, light painting and double click, and the selection panel's drag.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ControlsTestSupport.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/SelectPanelUI.h"
#include "uikit/UIHeadlessHost.h"
#include "uikit/UIlib.h"

namespace {

using controlstest::RecordingNotifier;
using controlstest::ScratchSkin;
using DuiLib::TEventUI;

class KeyTags : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(LPCTSTR tag) override {
    const std::wstring t(tag);
    if (t == L"SelectPanel") return CSelectPanelUI::CreateSelectPanelUI();
    if (t == L"DeviceKeyButton") return CDeviceKeyButtonUI::CreateDeviceKeyButton();
    return nullptr;
  }
};

// A 200 x 100 panel with three key buttons in a row (each 40 x 40, 20 apart, from 10,10), a
// plain button, and a key button nested one level deeper.
const wchar_t* kPanelXml =
    L"<Window size=\"220,120\"><VerticalLayout>"
    L"<SelectPanel name=\"device_key_light\" width=\"200\" height=\"100\">"
    L"<DeviceKeyButton name=\"key_0\" float=\"true\" pos=\"10,10,50,50\" />"
    L"<DeviceKeyButton name=\"key_1\" float=\"true\" pos=\"70,10,110,50\" />"
    L"<DeviceKeyButton name=\"key_2\" float=\"true\" pos=\"130,10,170,50\" />"
    L"<Button name=\"plain\" float=\"true\" pos=\"10,60,50,90\" />"
    L"<HorizontalLayout float=\"true\" pos=\"70,60,190,95\"><DeviceKeyButton name=\"deep\" width=\"30\" /></HorizontalLayout>"
    L"</SelectPanel></VerticalLayout></Window>";

class SelectPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_host.Load(kPanelXml, &m_tags), nullptr);
    m_host.Manager().AddNotifier(&m_heard);
    m_host.Driver().Paint();  // lays the children out
    m_panel = static_cast<CSelectPanelUI*>(m_host.Manager().FindControl(L"device_key_light"));
    ASSERT_NE(m_panel, nullptr);
    for (int i = 0; i < 3; ++i) m_keys[i] = Key((L"key_" + std::to_wstring(i)).c_str());
    m_deep = Key(L"deep");
    ASSERT_NE(m_deep, nullptr);
  }
  CDeviceKeyButtonUI* Key(const wchar_t* name) {
    return static_cast<CDeviceKeyButtonUI*>(m_host.Manager().FindControl(name));
  }
  POINT Origin() const { return POINT{m_panel->GetPos().left, m_panel->GetPos().top}; }
  void Event(int type, int x, int y) {
    TEventUI e;
    e.Type = type;
    e.pSender = m_panel;
    e.ptMouse = POINT{Origin().x + x, Origin().y + y};
    m_panel->DoEvent(e);
  }
  void Drag(int x0, int y0, int x1, int y1) {
    Event(DuiLib::UIEVENT_BUTTONDOWN, x0, y0);
    Event(DuiLib::UIEVENT_MOUSEMOVE, (x0 + x1) / 2, (y0 + y1) / 2);
    Event(DuiLib::UIEVENT_MOUSEMOVE, x1, y1);
    Event(DuiLib::UIEVENT_BUTTONUP, x1, y1);
  }
  std::string Selection() const {
    std::string s;
    for (const CDeviceKeyButtonUI* k : m_keys) s += k->IsSelected() ? '1' : '0';
    return s;
  }
  int Ends() const { return m_heard.Count(L"click_select_end", L"device_key_light"); }

  DuiLib::CHeadlessHost m_host;
  KeyTags m_tags;
  RecordingNotifier m_heard;
  CSelectPanelUI* m_panel = nullptr;
  CDeviceKeyButtonUI* m_keys[3]{};
  CDeviceKeyButtonUI* m_deep = nullptr;
};

TEST_F(SelectPanelTest, ADragSelectsTheKeysItMeetsAndReplacesTheLastSelection) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    const char* selected;
  };
  const Case cases[] = {
      {"over the first two", 0, 0, 80, 60, "110"},
      {"backwards over the last two", 199, 99, 100, 20, "011"},
      {"inside one key", 75, 15, 80, 20, "010"},
      {"touching the first key's right edge only", 50, 0, 60, 99, "000"},
      {"over all three", 5, 5, 195, 55, "111"},
      {"a horizontal line clears them all", 0, 30, 199, 30, "000"},
  };
  int ends = 0;
  for (const Case& c : cases) {
    for (CDeviceKeyButtonUI* k : m_keys) k->SetSelected(c.selected[0] == '0');  // the opposite of the result
    Drag(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(Selection(), c.selected) << c.what;
    EXPECT_EQ(Ends(), ++ends) << c.what;
    EXPECT_FALSE(m_panel->IsSelecting());
  }
  EXPECT_FALSE(m_deep->IsSelected());  // not a direct child of the panel
}

TEST_F(SelectPanelTest, APressWithoutMoveChangesNothingAndRaisesNothing) {
  m_keys[1]->SetSelected(true);
  Event(DuiLib::UIEVENT_BUTTONDOWN, 20, 20);
  Event(DuiLib::UIEVENT_BUTTONUP, 20, 20);
  EXPECT_EQ(Selection(), "010");
  EXPECT_EQ(Ends(), 0);
  // A move without the button down is no drag either.
  Event(DuiLib::UIEVENT_MOUSEMOVE, 150, 40);
  Event(DuiLib::UIEVENT_BUTTONUP, 150, 40);
  EXPECT_EQ(Ends(), 0);
}

TEST_F(SelectPanelTest, ADisabledPanelStartsNoDrag) {
  m_panel->SetEnabled(false);
  Drag(0, 0, 199, 99);
  EXPECT_EQ(Selection(), "000");
  EXPECT_EQ(Ends(), 0);
}

TEST_F(SelectPanelTest, ADoubleClickInsideAnEnabledKeyRaisesDbclick) {
  CDeviceKeyButtonUI* key = m_keys[0];
  TEventUI e;
  e.Type = DuiLib::UIEVENT_DBLCLICK;
  e.pSender = key;
  e.ptMouse = POINT{key->GetPos().left + 5, key->GetPos().top + 5};
  key->DoEvent(e);
  EXPECT_EQ(m_heard.Count(L"dbclick", L"key_0"), 1);
  EXPECT_EQ(key->GetButtonState() & (DuiLib::UISTATE_PUSHED | DuiLib::UISTATE_CAPTURED),
            static_cast<UINT>(DuiLib::UISTATE_PUSHED | DuiLib::UISTATE_CAPTURED));
  e.ptMouse = POINT{key->GetPos().right + 5, key->GetPos().top + 5};  // outside
  key->DoEvent(e);
  key->SetEnabled(false);
  e.ptMouse = POINT{key->GetPos().left + 5, key->GetPos().top + 5};
  key->DoEvent(e);
  EXPECT_EQ(m_heard.Count(L"dbclick", L"key_0"), 1);
}

TEST(DeviceKeyButtonTest, StartsUnlitWithItsMarksHiddenAndTakesItsImages) {
  CDeviceKeyButtonUI key;
  EXPECT_TRUE(key.IsChangedMarkHidden());
  EXPECT_TRUE(key.IsUnsetMarkHidden());
  EXPECT_FALSE(key.GetEditingFlag());
  EXPECT_FALSE(key.IsKeyPainted());
  EXPECT_EQ(key.GetKeyColour(), 255u);
  EXPECT_EQ(key.GetKeyLevel(), 200);
  key.SetAttribute(L"LightImage", L"file='light.png'");
  key.SetAttribute(L"keysetimage", L"file='changed.png'");
  key.SetAttribute(L"KEYUNSETIMAGE", L"file='unset.png'");
  key.SetAttribute(L"gmnametextcolor", L"#FF00FF00");
  key.SetAttribute(L"text", L"Esc");
  EXPECT_EQ(key.GetLightImage(), CDuiString(L"file='light.png'"));
  EXPECT_EQ(key.GetChangedMarkImage(), CDuiString(L"file='changed.png'"));
  EXPECT_EQ(key.GetUnsetMarkImage(), CDuiString(L"file='unset.png'"));
  EXPECT_EQ(key.GetText(), CDuiString(L"Esc"));
}

TEST(DeviceKeyButtonTest, KeyColourWordBecomesTheKitsRgb) {
  // Red in the low byte, blue in the next, green above.
  EXPECT_EQ(CDeviceKeyButtonUI::KeyColourToRgb(0x00112233u), 0x331122u);
  EXPECT_EQ(CDeviceKeyButtonUI::KeyColourToRgb(0x000000FFu), 0xFF0000u);
  EXPECT_EQ(CDeviceKeyButtonUI::KeyColourToRgb(0x0000FF00u), 0x0000FFu);
  EXPECT_EQ(CDeviceKeyButtonUI::KeyColourToRgb(0x00FF0000u), 0x00FF00u);
}

// Painting: the light in the LED's colour when lit, the marks over it when shown.
TEST(DeviceKeyButtonTest, PaintsTheLightAndTheMarksInOrder) {
  ScratchSkin skin("keybutton");
  skin.WritePng("light.png", 40, 40, [](int, int) { return 0xFFFFFFFFu; });
  skin.WritePng("mark.png", 40, 40, [](int x, int) { return x < 10 ? 0xFF0000FFu : 0x00000000u; });
  skin.WritePng("changed.png", 40, 40, [](int x, int) { return x < 5 ? 0xFFFF00FFu : 0x00000000u; });
  DuiLib::CHeadlessHost host;
  KeyTags tags;
  ASSERT_NE(host.Load(L"<Window size=\"60,60\" bkcolor=\"0xFF000000\"><VerticalLayout bkcolor=\"0xFF000000\">"
                      L"<DeviceKeyButton name=\"k\" float=\"true\" pos=\"10,10,50,50\" lightimage=\"file='light.png'\" "
                      L"keyunsetimage=\"file='mark.png'\" keysetimage=\"file='changed.png'\" />"
                      L"</VerticalLayout></Window>",
                      &tags),
            nullptr);
  auto* key = static_cast<CDeviceKeyButtonUI*>(host.Manager().FindControl(L"k"));
  ASSERT_NE(key, nullptr);
  auto rgb = [&](int x, int y) { return host.Driver().GetPixel(x, y) & 0x00FFFFFF; };
  EXPECT_EQ(rgb(30, 30), 0x000000u);  // not lit
  key->SetKeyColour(0x0000FF00u | 0x10u, 255, true);  // red 0x10, blue 0xFF, green 0
  key->Invalidate();
  EXPECT_EQ(rgb(30, 30), 0x1000FFu);
  key->SetUnsetMarkHidden(false);
  EXPECT_EQ(rgb(15, 30), 0x0000FFu);
  EXPECT_EQ(rgb(30, 30), 0x1000FFu);
  key->SetChangedMarkHidden(false);
  EXPECT_EQ(rgb(12, 30), 0xFF00FFu);  // the changed mark on top
  EXPECT_EQ(rgb(17, 30), 0x0000FFu);
  key->SetKeyColour(0x000000FFu, 0, true);  // level 0: the light is not seen
  key->SetUnsetMarkHidden(true);
  key->SetChangedMarkHidden(true);
  EXPECT_EQ(rgb(30, 30), 0x000000u);
}

TEST(DeviceKeyButtonTest, MarksRepaintOnlyWhenTheyChange) {
  DuiLib::CHeadlessHost host;
  KeyTags tags;
  ASSERT_NE(host.Load(L"<Window size=\"60,60\"><VerticalLayout><DeviceKeyButton name=\"k\" /></VerticalLayout></Window>", &tags),
            nullptr);
  auto* key = static_cast<CDeviceKeyButtonUI*>(host.Manager().FindControl(L"k"));
  host.Driver().Paint();
  using Setter = void (CDeviceKeyButtonUI::*)(bool);
  const std::pair<Setter, bool> cases[] = {{&CDeviceKeyButtonUI::SetChangedMarkHidden, true},
                                           {&CDeviceKeyButtonUI::SetUnsetMarkHidden, true},
                                           {&CDeviceKeyButtonUI::SetEditingFlag, false}};
  for (const auto& [set, initial] : cases) {
    (key->*set)(initial);  // the value it has
    EXPECT_TRUE(host.Driver().Paint().empty());
    (key->*set)(!initial);
    EXPECT_FALSE(host.Driver().Paint().empty());
  }
  key->SetSelected(true);  // no repaint
  EXPECT_TRUE(host.Driver().Paint().empty());
  EXPECT_TRUE(key->IsSelected());
}

TEST(DeviceKeyButtonTest, OnlyALightThatShowsDifferentlyAsksToBeRepainted) {
  DuiLib::CHeadlessHost host;
  KeyTags tags;
  ASSERT_NE(host.Load(L"<Window size=\"60,60\"><VerticalLayout><DeviceKeyButton name=\"k\" lightimage=\"light.png\" />"
                      L"</VerticalLayout></Window>",
                      &tags),
            nullptr);
  auto* key = static_cast<CDeviceKeyButtonUI*>(host.Manager().FindControl(L"k"));
  struct Case {
    const char* what;
    std::uint32_t colour;
    int level;
    bool painted;
    bool repaints;
  };
  // Each case starts from a key lit 0x123456 at level 200.
  const Case cases[] = {
      {"the same colour", 0x123456, 200, true, false},
      {"another colour", 0x654321, 200, true, true},
      {"another level", 0x123456, 100, true, true},
      {"switched off", 0x123456, 200, false, true},
      {"switched off with another colour", 0, 0, false, true},
  };
  for (const Case& c : cases) {
    key->SetKeyColour(0x123456, 200, true);
    key->RepaintIfLightChanged();
    host.Driver().Paint();
    ASSERT_FALSE(key->IsLightStale()) << c.what;
    key->SetKeyColour(c.colour, c.level, c.painted);
    EXPECT_EQ(key->IsLightStale(), c.repaints) << c.what;
    EXPECT_TRUE(host.Driver().Paint().empty()) << c.what << ": setting the colour alone paints nothing";
    key->RepaintIfLightChanged();
    EXPECT_EQ(!host.Driver().Paint().empty(), c.repaints) << c.what;
    EXPECT_FALSE(key->IsLightStale()) << c.what << ": painted";
  }
  // An unlit key's colour is not drawn: changing it while unlit shows nothing new.
  key->SetKeyColour(0x111111, 50, false);
  key->RepaintIfLightChanged();
  host.Driver().Paint();
  key->SetKeyColour(0x222222, 80, false);
  EXPECT_FALSE(key->IsLightStale());
}

}  // namespace
