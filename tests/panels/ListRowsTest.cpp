// The two list rows of the program's own: the combo-edit row built from its template (Return,
// Ctrl-click, ignored images, the changed mark) and the cloud-share row (activation without
// selection, context menus, the hover frame).
#include <gtest/gtest.h>

#include <string>

#include "ControlsTestSupport.h"
#include "panels/CloudShareListItemUI.h"
#include "panels/ComboEditContainerElementUI.h"
#include "uikit/UIWindowControls.h"
#include "uikit/UIWindowDefs.h"

using namespace DuiLib;
using controlstest::RecordingNotifier;

namespace {

// Lets the skin below name the two row classes as tags. Null for other tags means that this
// callback does not provide them.
class RowTags : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    const std::wstring t(tag);
    if (t == L"ComboEditContainerElement") return CComboEditContainerElementUI::CreateComboEditContainerElementUI();
    if (t == L"CloudShareListItem") return CCloudShareListItemUI::CreateCloudShareListItemUI();
    return nullptr;
  }
};

// The order of the rows gives the list indices the tests use: combo 0, combo_off 1, cloud 2,
// cloud_menu 3. The selected colour 00B4D8 and the hot colour 343945 differ, so that the hover
// test can tell frame from fill.
const wchar_t* const kSkin =
    L"<Window><VerticalLayout bkcolor='#FF1D2027'>"
    L"<List name='list' itemhotimage='frame' itemselectedbkcolor='#FF00B4D8' itemhotbkcolor='#FF343945'>"
    L"<ComboEditContainerElement name='combo' height='30' hotimage='x.png' bkcolor='#FF2A2E37'/>"
    L"<ComboEditContainerElement name='combo_off' height='30' enabled='false'/>"
    L"<CloudShareListItem name='cloud' height='30'/>"
    L"<CloudShareListItem name='cloud_menu' height='30' menu='true'/>"
    L"</List></VerticalLayout></Window>";

// Loads the skin into a headless window and records the notifications of its rows. The tests send
// events straight to a row through DoEvent, so no mouse position or focus takes part.
class ListRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterWindowControls();
    m_oldPath = CPaintManagerUI::GetResourcePath();
    // The combo-edit row reads its own template from the resource path, so the path must point at
    // the source tree's skin folder before the skin is loaded.
    CPaintManagerUI::SetResourcePath(platform::Utf8ToWide(std::string(LOMAR_SOURCE_DIR) + "/resources/skin/").c_str());
    ASSERT_NE(m_host.Load(kSkin, &m_tags, 400, 200), nullptr);
    // Added after loading, so the counts do not include anything sent while the rows were being
    // built.
    m_host.Manager().AddNotifier(&m_heard);
    m_combo = static_cast<CComboEditContainerElementUI*>(Find(L"combo"));
    m_cloud = static_cast<CCloudShareListItemUI*>(Find(L"cloud"));
    ASSERT_NE(m_combo, nullptr);
    ASSERT_NE(m_cloud, nullptr);
    // A first paint lays out the rows, so GetPos and GetPixel have real values in the tests.
    m_host.Driver().Paint();
  }
  void TearDown() override { CPaintManagerUI::SetResourcePath(m_oldPath); }
  CControlUI* Find(const wchar_t* name) { return m_host.Manager().FindControl(name); }
  CListUI* List() { return static_cast<CListUI*>(Find(L"list")); }
  static TEventUI Event(int type, WPARAM w = 0, LPARAM l = 0) {
    TEventUI e;
    e.Type = type;
    e.wParam = w;
    e.lParam = l;
    return e;
  }

  // DoEvent needs an event variable it can refer to, so one is built here for calls that set no
  // key or key state.
  static void Send(CControlUI* control, int type, WPARAM w = 0, LPARAM l = 0) {
    TEventUI e = Event(type, w, l);
    control->DoEvent(e);
  }

  CDuiString m_oldPath;
  RowTags m_tags;
  CHeadlessHost m_host;
  RecordingNotifier m_heard;
  CComboEditContainerElementUI* m_combo = nullptr;
  CCloudShareListItemUI* m_cloud = nullptr;
};

TEST_F(ListRowsTest, TheComboRowIsBuiltFromItsTemplate) {
  ASSERT_NE(m_combo->Text1(), nullptr);
  ASSERT_NE(m_combo->Text2(), nullptr);
  ASSERT_NE(m_combo->DelayEdit(), nullptr);
  // The template is added as a single child, and the two texts and the delay edit lie inside it.
  EXPECT_EQ(m_combo->GetCount(), 1);
  EXPECT_STREQ(m_combo->GetClass(), L"ComboEditContainerElement");
  EXPECT_EQ(m_combo->GetInterface(L"ComboEditContainerElement"), m_combo);
  EXPECT_EQ(m_combo->GetBkColor(), 0xFF2A2E37u);  // "bkcolor" applies, "hotimage" is ignored
}

TEST_F(ListRowsTest, AComboRowWithoutItsTemplateHasNoChildren) {
  // Points at a folder that does not exist, so the row cannot find its template. TearDown restores
  // the path.
  CPaintManagerUI::SetResourcePath(L"/nonexistent/");
  CComboEditContainerElementUI row;
  row.SetManager(&m_host.Manager(), nullptr, false);
  // A child put in beforehand must be gone after DoInit: the row ends up empty and does not keep a
  // half-built state.
  row.Add(new CControlUI);
  row.DoInit();
  EXPECT_EQ(row.GetCount(), 0);
  EXPECT_EQ(row.DelayEdit(), nullptr);
}

// One key press must give exactly one "return" and one activation. The same event sent to the
// disabled row must give no "return".
TEST_F(ListRowsTest, ReturnActivatesAnEnabledComboRowAndIsReportedOnce) {
  TEventUI key = Event(UIEVENT_KEYDOWN);
  key.chKey = VK_RETURN;
  m_combo->DoEvent(key);
  EXPECT_EQ(m_heard.Count(L"return", L"combo"), 1);
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_ITEMACTIVATE, L"combo"), 1);
  auto* off = static_cast<CComboEditContainerElementUI*>(Find(L"combo_off"));
  off->DoEvent(key);
  EXPECT_EQ(m_heard.Count(L"return", L"combo_off"), 0);
}

TEST_F(ListRowsTest, CtrlClickTogglesTheComboRowAndAPlainClickSelectsIt) {
  TEventUI press = Event(UIEVENT_BUTTONDOWN);
  m_combo->DoEvent(press);
  EXPECT_TRUE(m_combo->IsSelected());
  EXPECT_EQ(List()->GetCurSel(), 0);
  // The same event object is used for the next two presses, so both carry the Ctrl key: the first
  // removes the selection made by the plain click, the second brings it back.
  press.wKeyState = MK_CONTROL;
  m_combo->DoEvent(press);
  EXPECT_FALSE(m_combo->IsSelected());
  m_combo->DoEvent(press);
  EXPECT_TRUE(m_combo->IsSelected());
  // The click is reported on release. Three presses have gone before it, yet the count must be 1.
  Send(m_combo, UIEVENT_BUTTONUP);
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_ITEMCLICK, L"combo"), 1);
  auto* off = static_cast<CComboEditContainerElementUI*>(Find(L"combo_off"));
  Send(off, UIEVENT_BUTTONDOWN);
  EXPECT_FALSE(off->IsSelected());
}

// The changed mark depends on the sender and not just on the message: Return from the first text
// is ignored, Return from the delay edit sets the mark.
TEST_F(ListRowsTest, ASelectionChangeMarksTheComboRowChanged) {
  EXPECT_FALSE(m_combo->IsChanged());
  TNotifyUI other;
  other.sType = L"return";
  other.pSender = m_combo->Text1();
  m_combo->Notify(other);
  EXPECT_FALSE(m_combo->IsChanged());  // Return from another control than the delay edit
  other.pSender = m_combo->DelayEdit();
  m_combo->Notify(other);
  EXPECT_TRUE(m_combo->IsChanged());
}

TEST_F(ListRowsTest, ComboRowTimersAndMenusAreReported) {
  Send(m_combo, UIEVENT_TIMER, 7, 9);
  ASSERT_EQ(m_heard.Count(DUI_MSGTYPE_TIMER, L"combo"), 1);
  // The timer's wParam is passed on unchanged, so a listener can tell which timer fired.
  EXPECT_EQ(m_heard.heard.back().wParam, 7u);
  Send(m_combo, UIEVENT_CONTEXTMENU);
  // A context menu is not reported until the row is told that it uses one.
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_MENU, L"combo"), 0);
  m_combo->SetContextMenuUsed(true);
  Send(m_combo, UIEVENT_CONTEXTMENU, 1, 2);
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_MENU, L"combo"), 1);
}

// Activation and selection are independent here: the row reports that it was activated, while its
// selected state stays false. Once disabled, Activate returns false and the count stays at 1.
TEST_F(ListRowsTest, TheCloudRowActivatesWithoutSelecting) {
  EXPECT_STREQ(m_cloud->GetClass(), L"CloudShareListItemUI");
  EXPECT_TRUE(m_cloud->Activate());
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_ITEMACTIVATE, L"cloud"), 1);
  EXPECT_FALSE(m_cloud->IsSelected());
  m_cloud->SetEnabled(false);
  EXPECT_FALSE(m_cloud->Activate());
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_ITEMACTIVATE, L"cloud"), 1);
}

TEST_F(ListRowsTest, TheCloudRowsMenuOnlyWhenItUsesOne) {
  const int selected = List()->GetCurSel();
  Send(m_cloud, UIEVENT_CONTEXTMENU);
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_MENU, L"cloud"), 0);
  // An ignored menu event must not move the selection either.
  EXPECT_EQ(List()->GetCurSel(), selected);
  auto* withMenu = static_cast<CCloudShareListItemUI*>(Find(L"cloud_menu"));
  Send(withMenu, UIEVENT_CONTEXTMENU, 3, 4);
  EXPECT_EQ(m_heard.Count(DUI_MSGTYPE_MENU, L"cloud_menu"), 1);
}

// Compares two pixels in the middle line of the row: the leftmost one, where a frame would be, and
// the centre, which shows the fill. The lambdas read the picture as last painted, so a Paint must
// come before each new reading.
TEST_F(ListRowsTest, TheCloudRowShowsItsHoverFrameOnlyWhenUnselected) {
  const RECT rc = m_cloud->GetPos();
  const auto edge = [&] { return controlstest::Rgb(m_host.Driver().GetPixel(rc.left, (rc.top + rc.bottom) / 2)); };
  const auto centre = [&] { return controlstest::Rgb(m_host.Driver().GetPixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2)); };
  const DWORD plain = edge();
  Send(m_cloud, UIEVENT_MOUSEENTER);
  EXPECT_TRUE(m_cloud->IsHot());
  m_host.Driver().Paint();
  // The frame takes the list's selected colour, while the fill inside has the hot colour.
  EXPECT_EQ(edge(), controlstest::Rgb(0xFF00B4D8));
  EXPECT_NE(centre(), edge());  // a frame round the hot fill
  // Index 2 is the cloud row, which is still hot. Selected, it is filled with the colour the frame
  // had, so edge and centre become equal.
  List()->SelectItem(2);
  m_host.Driver().Paint();
  EXPECT_EQ(centre(), edge());  // selected: the fill only, no frame
  // The selection is cleared before the mouse leaves. Otherwise the selected fill would remain and
  // the edge could not return to its plain colour.
  List()->SelectItem(-1);
  Send(m_cloud, UIEVENT_MOUSELEAVE);
  EXPECT_FALSE(m_cloud->IsHot());
  m_host.Driver().Paint();
  EXPECT_EQ(edge(), plain);
}

}  // namespace
