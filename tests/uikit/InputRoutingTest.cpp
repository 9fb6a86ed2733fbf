// Input routing: which control each window message reaches as which event, the wheel going up
// to the parent, message filters ahead of everything.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

// Sends window messages to a headless host and checks the list of events one recording control
// gets from them. The factory builds that control and its box from the skin and keeps pointers to
// both, so each test can clear the record, send input and compare. The control has the top half of
// a 100 by 100 window, which makes (50,25) a point on it and (50,75) a point beside it. Pointer,
// capture and focus stay as the last message left them, so the order of messages within a test
// matters.
struct Seen {
  int type;
  wchar_t key;
  WPARAM wParam;
};

class CProbeUI : public CControlUI {
 public:
  // In DuiLib a control must carry this flag to be sent UIEVENT_SETCURSOR, which the "set cursor"
  // step expects.
  UINT GetControlFlags() const override { return UIFLAG_SETCURSOR; }
  void DoEvent(TEventUI& event) override {
    // Recording comes first, so a wheel event is noted here even though it is then handed on.
    seen.push_back(Seen{event.Type, event.chKey, event.wParam});
    if (event.Type == UIEVENT_SCROLLWHEEL) {
      CControlUI::DoEvent(event);  // not ours: the parent's
    }
  }
  std::vector<Seen> seen;
};

class CProbeBoxUI : public CVerticalLayoutUI {
 public:
  void DoEvent(TEventUI& event) override {
    if (event.Type == UIEVENT_SCROLLWHEEL) wheel.push_back(event.wParam);
    CVerticalLayoutUI::DoEvent(event);
  }
  std::vector<WPARAM> wheel;
};

// The pointers are for looking only: the built controls belong to the window's tree and nothing
// here deletes them. A second Probe in one skin would replace the first pointer.
class Factory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR tag) override {
    if (wcscmp(tag, L"Probe") == 0) return probe = new CProbeUI;
    if (wcscmp(tag, L"ProbeBox") == 0) return box = new CProbeBoxUI;
    return nullptr;
  }
  CProbeUI* probe = nullptr;
  CProbeBoxUI* box = nullptr;
};

class InputRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The trailing plain Control takes the lower 50 pixels, so a point outside the probe still
    // lies on a control. A failure here is fatal and keeps the test body from running with a null
    // probe.
    ASSERT_NE(m_host.Load(L"<Window><ProbeBox name='box'><Probe name='probe' height='50'/><Control/></ProbeBox></Window>",
                          &m_factory, 100, 100),
              nullptr);
    ASSERT_NE(m_factory.probe, nullptr);
  }
  std::vector<int> Types() const {
    std::vector<int> types;
    for (const Seen& s : m_factory.probe->seen) types.push_back(s.type);
    return types;
  }
  CHeadlessHost m_host;
  Factory m_factory;
};

TEST_F(InputRoutingTest, MessagesBecomeEventsOfTheControlUnderThePointerOrInFocus) {
  CUITestDriver& d = m_host.Driver();
  const POINT in{50, 25};
  const POINT out{50, 75};
  const struct {
    const char* title;
    UINT msg;
    WPARAM wParam;
    POINT pt;
    // The full list in order: an extra event fails the step just as a missing one does.
    std::vector<int> events;
  } steps[] = {
      {"enter", WM_MOUSEMOVE, 0, in, {UIEVENT_MOUSEENTER, UIEVENT_MOUSEMOVE}},
      {"set cursor", WM_SETCURSOR, 0, in, {UIEVENT_SETCURSOR}},
      {"press", WM_LBUTTONDOWN, MK_LBUTTON, in, {UIEVENT_SETFOCUS, UIEVENT_BUTTONDOWN}},
      {"drag outside, still captured", WM_MOUSEMOVE, MK_LBUTTON, out, {UIEVENT_MOUSELEAVE, UIEVENT_MOUSEMOVE}},
      {"release outside", WM_LBUTTONUP, 0, out, {UIEVENT_BUTTONUP}},
      {"key to the focus", WM_KEYDOWN, 0x41, out, {UIEVENT_KEYDOWN}},
      {"char to the focus", WM_CHAR, L'x', out, {UIEVENT_CHAR}},
      {"key up", WM_KEYUP, 0x41, out, {UIEVENT_KEYUP}},
      {"double click", WM_LBUTTONDBLCLK, MK_LBUTTON, in, {UIEVENT_MOUSEENTER, UIEVENT_DBLCLICK}},
      {"release", WM_LBUTTONUP, 0, in, {UIEVENT_BUTTONUP}},
      {"right button", WM_RBUTTONUP, 0, in, {UIEVENT_RBUTTONUP, UIEVENT_CONTEXTMENU}},
      {"move elsewhere", WM_MOUSEMOVE, 0, out, {UIEVENT_MOUSELEAVE}},
  };
  for (const auto& s : steps) {
    // Clears the record but not the input state. The double click therefore starts with a
    // MOUSEENTER, because the earlier drag had left the control.
    m_factory.probe->seen.clear();
    d.Send(s.msg, s.wParam, MAKELPARAM(s.pt.x, s.pt.y));
    EXPECT_EQ(Types(), s.events) << s.title;
  }
}

TEST_F(InputRoutingTest, TypedTextArrivesAsCharactersInOrder) {
  m_host.Driver().Click(L"probe");
  m_factory.probe->seen.clear();
  m_host.Driver().Type(L"a\u00e9\u4e2d");
  std::wstring typed;
  for (const Seen& s : m_factory.probe->seen) {
    // Focus, key and mouse events are passed over, so just the characters and their order count.
    if (s.type == UIEVENT_CHAR) typed.push_back(s.key);
  }
  EXPECT_EQ(typed, L"a\u00e9\u4e2d");
}

TEST_F(InputRoutingTest, WheelGoesToTheParentWhenTheControlPassesIt) {
  ASSERT_TRUE(m_host.Driver().Wheel(L"probe", -120));
  ASSERT_TRUE(m_host.Driver().Wheel(L"probe", 120));
  // One notch down (-120) and one up (120) reach the box as scroll codes, in the order they were
  // sent.
  EXPECT_EQ(m_factory.box->wheel, (std::vector<WPARAM>{SB_LINEDOWN, SB_LINEUP}));
}

class Eater : public IMessageFilterUI {
 public:
  LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override {
    bHandled = uMsg == WM_LBUTTONDOWN;
    // 7 differs from the 0 that the caller's result starts with, which shows that the filter's
    // answer was passed back.
    return bHandled ? 7 : 0;
  }
};

TEST_F(InputRoutingTest, AMessageFilterCanTakeAMessageBeforeTheControls) {
  // The manager holds a pointer to this local and outlives it, so the filter has to be removed
  // before the test ends.
  Eater eater;
  ASSERT_TRUE(m_host.Manager().AddMessageFilter(&eater));
  LRESULT result = 0;
  EXPECT_TRUE(m_host.Manager().MessageHandler(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 25), result));
  EXPECT_EQ(result, 7);
  for (const Seen& s : m_factory.probe->seen) EXPECT_NE(s.type, UIEVENT_BUTTONDOWN);
  ASSERT_TRUE(m_host.Manager().RemoveMessageFilter(&eater));
  m_host.Manager().MessageHandler(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 25), result);
  // A press gives SETFOCUS before BUTTONDOWN, so the last event is the one to look at.
  EXPECT_EQ(m_factory.probe->seen.back().type, UIEVENT_BUTTONDOWN);
}

}  // namespace
