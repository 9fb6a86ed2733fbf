// Events and notifications: clicks, option groups, check boxes, hover, capture, focus, keys,
// context menus and the removal of a control from inside its own notification.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace DuiLib;
using uitest::RecordingNotifier;

// The program's own controls test these bits by value.
static_assert(UISTATE_HOT == 0x08 && UISTATE_PUSHED == 0x10 && UISTATE_CAPTURED == 0x40);

namespace {

// Three rows of 40 take the top 120 of the 200 pixels, and the plain Control fills the rest, which
// leaves ground without buttons below. The options o1 to o3 share a group, lone has none, and
// inner is disabled only through its row.
constexpr const wchar_t* kSkin =
    L"<Window size='300,200'><VerticalLayout name='root'>"
    L"<HorizontalLayout height='40'>"
    L"<Button name='ok' width='80' text='OK'/><Button name='off' width='80' enabled='false'/>"
    L"<Label name='label' width='60'/><Button name='menubtn' width='60' menu='true'/></HorizontalLayout>"
    L"<HorizontalLayout height='40'>"
    L"<Option name='o1' group='g' width='50' selected='true'/><Option name='o2' group='g' width='50'/>"
    L"<Option name='o3' group='g' width='50'/><CheckBox name='check' width='50'/>"
    L"<Option name='lone' width='50'/></HorizontalLayout>"
    L"<HorizontalLayout name='locked' height='40' enabled='false'><Button name='inner' width='80'/></HorizontalLayout>"
    L"<Control/></VerticalLayout></Window>";

class EventsTest : public ::testing::Test {
 protected:
  // The recorder is added after the load and its list emptied, so a test hears only what it causes
  // itself.
  void SetUp() override {
    ASSERT_NE(m_host.Load(kSkin), nullptr);
    m_host.Manager().AddNotifier(&m_notes);
    m_notes.heard.clear();
  }
  // The manager was given a pointer to the recorder. m_notes is declared after m_host and so is
  // destroyed before it, which is why it is taken off here.
  void TearDown() override { m_host.Manager().RemoveNotifier(&m_notes); }

  // The cast is unchecked, so the name must belong to an option. The check box is reached through
  // it as well.
  COptionUI* Option(const wchar_t* name) { return static_cast<COptionUI*>(m_host.Manager().FindControl(name)); }
  CUITestDriver& Drive() { return m_host.Driver(); }

  CHeadlessHost m_host;
  RecordingNotifier m_notes;
};

TEST_F(EventsTest, ClickRaisesOneClickFromTheButton) {
  ASSERT_TRUE(Drive().Click(L"ok"));
  // Comparing the whole list checks two things at once: that ok is the sender and that it spoke
  // exactly once.
  EXPECT_EQ(m_notes.Senders(L"click"), std::vector<std::wstring>{L"ok"});
  // Hover, press and release leave the button in its normal state again, hot while over it.
  auto* ok = static_cast<CButtonUI*>(m_host.Manager().FindControl(L"ok"));
  EXPECT_EQ(ok->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), 0u);
  EXPECT_NE(ok->GetButtonState() & UISTATE_HOT, 0u);
}

// The captured bit lasts from press to release, while the pushed bit also needs the pointer over
// the button. Together they go from 0x50 inside to 0x40 outside and 0 after the release.
TEST_F(EventsTest, PressedStateFollowsThePointerWhileCaptured) {
  auto* ok = static_cast<CButtonUI*>(m_host.Manager().FindControl(L"ok"));
  POINT inside;
  ASSERT_TRUE(Drive().CenterOf(L"ok", inside));
  // At y = 150 the pointer is below the three rows, which end at 120, but still inside the window.
  const POINT outside{inside.x, 150};
  Drive().MoveTo(inside);
  Drive().ButtonDown(inside);
  EXPECT_EQ(ok->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), static_cast<UINT>(UISTATE_PUSHED | UISTATE_CAPTURED));
  Drive().MoveTo(outside);
  EXPECT_EQ(ok->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), static_cast<UINT>(UISTATE_CAPTURED));
  EXPECT_EQ(m_host.Manager().GetCapture(), ok);
  // Released outside: the pressed look goes, no click.
  Drive().ButtonUp(outside);
  EXPECT_EQ(ok->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), 0u);
  EXPECT_TRUE(m_notes.Senders(L"click").empty());
  EXPECT_EQ(m_host.Manager().GetCapture(), nullptr);
}

TEST_F(EventsTest, DisabledControlsRaiseNothing) {
  const wchar_t* names[] = {L"off", L"inner"};
  for (const wchar_t* name : names) {
    // Click succeeds even on a disabled control, so its result says nothing about the control's
    // answer; the empty list of senders below does.
    ASSERT_TRUE(Drive().Click(name)) << uitest::Wide2Utf8(name);
  }
  EXPECT_TRUE(m_notes.Senders(L"click").empty());
}

TEST_F(EventsTest, HoverEntersAndLeaves) {
  auto* ok = static_cast<CButtonUI*>(m_host.Manager().FindControl(L"ok"));
  ASSERT_TRUE(Drive().Hover(L"ok"));
  EXPECT_EQ(m_host.Manager().GetHover(), ok);
  EXPECT_NE(ok->GetButtonState() & UISTATE_HOT, 0u);
  ASSERT_TRUE(Drive().Hover(L"label"));
  // The hot bit has to go as soon as another control is hovered, not only when the pointer leaves
  // the window.
  EXPECT_EQ(ok->GetButtonState() & UISTATE_HOT, 0u);
  Drive().LeaveWindow();
  EXPECT_EQ(m_host.Manager().GetHover(), nullptr);
}

// Selecting o2 also clears o1, since both belong to group g, but the option that lost its
// selection raises nothing.
TEST_F(EventsTest, OptionGroupNotifiesTheNewlySelectedOnly) {
  EXPECT_TRUE(Option(L"o1")->IsSelected());
  ASSERT_TRUE(Drive().Click(L"o2"));
  EXPECT_EQ(m_notes.Senders(L"selectchanged"), std::vector<std::wstring>{L"o2"});
  EXPECT_EQ(m_notes.Senders(L"click"), std::vector<std::wstring>{L"o2"});
  const struct {
    const wchar_t* name;
    bool selected;
  } after[] = {{L"o1", false}, {L"o2", true}, {L"o3", false}};
  for (const auto& a : after) EXPECT_EQ(Option(a.name)->IsSelected(), a.selected) << uitest::Wide2Utf8(a.name);
  // Clicking the selected member again changes nothing.
  m_notes.heard.clear();
  ASSERT_TRUE(Drive().Click(L"o2"));
  EXPECT_TRUE(m_notes.Senders(L"selectchanged").empty());
  EXPECT_TRUE(Option(L"o2")->IsSelected());
}

// An option without a group acts like a check box: a second click switches it off again. Each
// change is notified, so two clicks give the same name twice.
TEST_F(EventsTest, CheckBoxAndLoneOptionNotifyBothWays) {
  const wchar_t* names[] = {L"check", L"lone"};
  for (const wchar_t* name : names) {
    m_notes.heard.clear();
    ASSERT_TRUE(Drive().Click(name));
    EXPECT_TRUE(Option(name)->IsSelected());
    ASSERT_TRUE(Drive().Click(name));
    EXPECT_FALSE(Option(name)->IsSelected());
    EXPECT_EQ(m_notes.Senders(L"selectchanged"), (std::vector<std::wstring>{name, name}));
  }
}

// The second argument decides only about the notification. The group rule holds either way, so
// selecting o3 silently still clears o1.
TEST_F(EventsTest, SelectionByCodeWithoutNotifyIsSilent) {
  Option(L"o3")->Selected(true, false);
  static_cast<CCheckBoxUI*>(m_host.Manager().FindControl(L"check"))->SetCheck(true, false);
  EXPECT_TRUE(m_notes.heard.empty());
  EXPECT_TRUE(Option(L"o3")->IsSelected());
  EXPECT_FALSE(Option(L"o1")->IsSelected());
  // With notify the new member speaks, the old one stays silent.
  Option(L"o1")->Selected(true);
  EXPECT_EQ(m_notes.Senders(L"selectchanged"), std::vector<std::wstring>{L"o1"});
  EXPECT_FALSE(Option(L"o3")->IsSelected());
}

TEST_F(EventsTest, FocusMovesWithClicksAndKeysGoToTheFocusedControl) {
  ASSERT_TRUE(Drive().Click(L"ok"));
  EXPECT_EQ(m_host.Manager().GetFocus(), m_host.Manager().FindControl(L"ok"));
  EXPECT_EQ(m_notes.Senders(L"setfocus"), std::vector<std::wstring>{L"ok"});
  m_notes.heard.clear();
  // Return and Space activate the focused button.
  Drive().PressKey(0x0D);
  Drive().PressKey(0x20);
  EXPECT_EQ(m_notes.Senders(L"click"), (std::vector<std::wstring>{L"ok", L"ok"}));
  // The click on the label takes the focus from ok, and killfocus comes from the control that lost
  // it.
  ASSERT_TRUE(Drive().Click(L"label"));
  EXPECT_EQ(m_notes.Senders(L"killfocus"), std::vector<std::wstring>{L"ok"});
}

// Both controls get the same right click; menubtn alone has menu='true' in the skin, so it alone
// may answer.
TEST_F(EventsTest, RightClickOnAMenuControlRaisesMenu) {
  ASSERT_TRUE(Drive().RightClick(L"menubtn"));
  ASSERT_TRUE(Drive().RightClick(L"ok"));
  EXPECT_EQ(m_notes.Senders(L"menu"), std::vector<std::wstring>{L"menubtn"});
}

// A notifier that deletes the control whose click it is handling.
class RemovingNotifier : public INotifyUI {
 public:
  explicit RemovingNotifier(CPaintManagerUI& pm) : m_pm(pm) {}
  // Remove is the last use of the sender: the control may be gone afterwards, so nothing may read
  // msg.pSender after it.
  void Notify(TNotifyUI& msg) override {
    if (msg.sType != L"click") return;
    auto* parent = static_cast<CContainerUI*>(msg.pSender->GetParent()->GetInterface(L"Container"));
    removed = parent->Remove(msg.pSender);
  }
  bool removed = false;

 private:
  CPaintManagerUI& m_pm;
};

TEST_F(EventsTest, AControlRemovedByItsOwnClickIsDeletedSafely) {
  RemovingNotifier remover(m_host.Manager());
  m_host.Manager().AddNotifier(&remover);
  ASSERT_TRUE(Drive().Click(L"ok"));
  // Taken off before the next click, which would otherwise remove o3 too, and before the local
  // object goes out of scope.
  m_host.Manager().RemoveNotifier(&remover);
  EXPECT_TRUE(remover.removed);
  EXPECT_EQ(m_host.Manager().FindControl(L"ok"), nullptr);
  // The click had made ok both the hovered and the focused control. The manager must drop both
  // pointers, or the next event would reach a deleted control.
  EXPECT_EQ(m_host.Manager().GetHover(), nullptr);
  EXPECT_EQ(m_host.Manager().GetFocus(), nullptr);
  // The window goes on working.
  ASSERT_TRUE(Drive().Click(L"o3"));
  EXPECT_TRUE(Option(L"o3")->IsSelected());
}

}  // namespace
