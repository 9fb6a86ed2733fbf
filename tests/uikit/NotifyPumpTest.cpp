// Notify maps: rows by type and control name, the chain to the base map, virtual windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

// Builds small pumps with message maps and checks which handler a notification reaches, read from
// the calls each pump records. A map's own rows are tried first, then those of its base map, and a
// pump registered as a virtual window gets a notification bearing its name before the window's own
// rows. The last test uses a loaded skin to show where a real control gets that name.
class CBasePump : public CNotifyPump {
  DUI_DECLARE_MESSAGE_MAP()
 public:
  virtual void OnClick(TNotifyUI&) { calls.push_back("base click"); }
  void OnTimerNote(TNotifyUI&) { calls.push_back("base timer"); }
  std::vector<std::string> calls;
};

// The click row names a virtual member, so on a derived object it runs the override, not the
// function written here.
DUI_BEGIN_MESSAGE_MAP(CBasePump, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_TIMER, OnTimerNote)
DUI_END_MESSAGE_MAP()

class CDerivedPump : public CBasePump {
  DUI_DECLARE_MESSAGE_MAP()
 public:
  void OnClick(TNotifyUI&) override { calls.push_back("derived click"); }
  void OnOkClick(TNotifyUI&) { calls.push_back("ok click"); }
  void OnSelect(TNotifyUI&) { calls.push_back("select"); }
};

// There is no general click row here. A click from any sender but "ok" goes on to the base map and
// comes back to this class through the virtual OnClick.
DUI_BEGIN_MESSAGE_MAP(CDerivedPump, CBasePump)
DUI_ON_CLICK_CTRNAME(L"ok", OnOkClick)
DUI_ON_MSGTYPE(DUI_MSGTYPE_SELECTCHANGED, OnSelect)
DUI_END_MESSAGE_MAP()

class CPagePump : public CNotifyPump {
  DUI_DECLARE_MESSAGE_MAP()
 public:
  void OnPageClick(TNotifyUI&) { ++clicks; }
  int clicks = 0;
};

DUI_BEGIN_MESSAGE_MAP(CPagePump, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnPageClick)
DUI_END_MESSAGE_MAP()

// A control that is also a pump, with the pump as its second base: the page classes are built
// that way.
class CControlPump : public CHorizontalLayoutUI, public CNotifyPump {
  DUI_DECLARE_MESSAGE_MAP()
 public:
  // Touches a member of the derived class, so it works just when the call arrives with a correctly
  // adjusted object pointer.
  void OnClickHere(TNotifyUI& msg) { senders.push_back(msg.pSender); }
  std::vector<CControlUI*> senders;
};

DUI_BEGIN_MESSAGE_MAP(CControlPump, CNotifyPump)
DUI_ON_MSGTYPE(DUI_MSGTYPE_CLICK, OnClickHere)
DUI_END_MESSAGE_MAP()

TEST(NotifyPumpTest, HandlersRunOnTheirObjectWhenThePumpIsNotTheFirstBase) {
  CControlPump page;
  CButtonUI button;
  TNotifyUI msg;
  msg.sType = DUI_MSGTYPE_CLICK;
  msg.pSender = &button;
  // Going through the base pointer matters: the pump part lies at an offset within the object, and
  // the dispatch has to get from it back to the whole page.
  CNotifyPump* pump = &page;
  pump->NotifyPump(msg);
  ASSERT_EQ(page.senders.size(), 1u);
  EXPECT_EQ(page.senders[0], &button);
}

struct PumpCase {
  const wchar_t* type;
  const wchar_t* sender;
  std::vector<std::string> calls;
  // What LoopDispatch returns: whether some row in the chain matched.
  bool handled;
};

TEST(NotifyPumpTest, RowsMatchByTypeAndNameThroughTheBaseChain) {
  const PumpCase cases[] = {
      {L"click", L"ok", {"ok click"}, true},
      // An empty-name row of the base map runs through the virtual override.
      {L"click", L"other", {"derived click"}, true},
      {L"selectchanged", L"x", {"select"}, true},
      {L"timer", L"x", {"base timer"}, true},
      {L"textchanged", L"x", {}, false},
      // Types compare exactly.
      {L"Click", L"ok", {}, false},
  };
  for (const PumpCase& c : cases) {
    // A new pump for each case, so the recorded calls belong to that one message.
    CDerivedPump pump;
    CControlUI sender;
    sender.SetName(c.sender);
    TNotifyUI msg;
    msg.sType = c.type;
    msg.pSender = &sender;
    EXPECT_EQ(pump.LoopDispatch(msg), c.handled) << uitest::Wide2Utf8(c.type);
    EXPECT_EQ(pump.calls, c.calls) << uitest::Wide2Utf8(c.type);
  }
}

TEST(NotifyPumpTest, VirtualWindowsTakeTheirControlsNotifications) {
  CDerivedPump window;
  CPagePump page;
  ASSERT_TRUE(window.AddVirtualWnd(L"mainpage", &page));
  // A name can be registered once; the second attempt is refused.
  EXPECT_FALSE(window.AddVirtualWnd(L"mainpage", &page));
  CControlUI sender;
  sender.SetName(L"ok");
  TNotifyUI msg;
  msg.sType = L"click";
  msg.pSender = &sender;
  msg.sVirtualWnd = L"mainpage";
  window.NotifyPump(msg);
  EXPECT_EQ(page.clicks, 1);
  // The sender is "ok", for which the window has a row of its own. An empty list shows that the
  // page's handler ended the matter.
  EXPECT_TRUE(window.calls.empty());
  // A virtual window without a row for the type leaves it to the window itself.
  msg.sType = L"selectchanged";
  window.NotifyPump(msg);
  EXPECT_EQ(window.calls, std::vector<std::string>{"select"});
  ASSERT_TRUE(window.RemoveVirtualWnd(L"mainpage"));
  msg.sType = L"click";
  window.NotifyPump(msg);
  EXPECT_EQ(page.clicks, 1);
  EXPECT_EQ(window.calls.back(), "ok click");
}

TEST(NotifyPumpTest, ControlsNameTheirVirtualWindowThroughTheirParents) {
  CHeadlessHost host;
  // The button has no virtualwnd attribute itself; the name is set on the layout around it.
  ASSERT_NE(host.Load(L"<Window><VerticalLayout virtualwnd='mainpage'><Button name='b' height='20'/></VerticalLayout></Window>",
                      nullptr, 100, 100),
            nullptr);
  struct Capture : INotifyUI {
    // Each notification overwrites the last, so the name seen afterwards is that of the latest one
    // the click caused.
    void Notify(TNotifyUI& msg) override { virtualWnd = msg.sVirtualWnd.str(); }
    std::wstring virtualWnd;
  } capture;
  host.Manager().AddNotifier(&capture);
  ASSERT_TRUE(host.Driver().Click(L"b"));
  EXPECT_EQ(capture.virtualWnd, L"mainpage");
  // The notifier lives on the stack, so it is taken out before it goes.
  host.Manager().RemoveNotifier(&capture);
}

}  // namespace
