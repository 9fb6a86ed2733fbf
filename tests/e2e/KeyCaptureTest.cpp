// The key capture of the whole program with a simulated keyboard: the hook installed while the
// key-assignment edit has the focus, keys injected through it filling the edit, and the hold on
// the keyboard ending when the window is hidden.
#include <gtest/gtest.h>

#include "../app/DialogTestSupport.h"
#include "ProgramTestSupport.h"
#include "app/MsgWnd.h"
#include "app/MainWnd.h"
#include "app/PrivateMessages.h"
#include "device/MorvantaUSBDevice.h"
#include "panels/KeyActionTables.h"
#include "panels/KeySetControlUI.h"
#include "platform/InputHook.h"
#include "sim/SimCatalog.h"
#include "uikit/UICombo.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UITabLayout.h"

using namespace e2e;
using namespace DuiLib;

namespace {

// A source that cannot hold the keyboard, as when another program has grabbed it.
class CRefusingSource : public platform::IInputHookSource {
 public:
  bool Start(bool keyboard, bool) override { return !keyboard; }
  void Stop() override {}
  bool HoldsKeyboard() const override { return false; }
  const char* Name() const override { return "refusing"; }
};

class KeyCaptureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    platform::SetInputHookSource(platform::MakeWindowInputSource());
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_NE(m_f.Program().MainWnd(), nullptr);
    ASSERT_TRUE(m_f.PumpUntil([&] { return Wnd().FirstPassSeen(); }));
    m_devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    ASSERT_TRUE(m_f.PumpUntil([&] { return Page() != nullptr && Wnd().GetSelectedDevice() == Page(); }));
    CControlUI* found = Manager().FindSubControlByName(Page(), L"KeySetControlItem");
    ASSERT_NE(found, nullptr);
    m_panel = static_cast<CKeySetControlUI*>(found->GetInterface(L"KeySetControl"));
    ASSERT_NE(m_panel, nullptr);
    m_panel->BindKeySetControls();
    m_panel->SetDeviceType(1);
    m_panel->ShowKeyAction({KeyAction{3, KEY_ACTION_KEYBOARD, 0, 0x06, 0}, KeyAction{3, KEY_ACTION_KEYBOARD, 0, 0x06, 0}});
    for (int i = 0; i < Combo(L"keyset_function_combo")->GetCount(); ++i) {
      if (m_panel->GetFunctionCodeAt(i) == KEYSET_FN_KEYBOARD) m_panel->SelectFunctionItem(i);
    }
    m_panel->SelectFunctionPage(KEYSET_FN_KEYBOARD);
    // The key tab of the page, as its tab button shows it.
    Page()->SwitchFunctionTab(2);
    ASSERT_TRUE(m_panel->IsVisible()) << "the key tab shows the key-assignment panel";
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(Wnd().GetHWND())) m_f.CloseAndRun();
    EXPECT_FALSE(platform::IsKeyboardHeld()) << "the program's end releases the keyboard";
  }

  CRecordingMainWnd& Wnd() { return m_f.Wnd(); }
  CPaintManagerUI& Manager() { return Wnd().GetPaintManager(); }
  CMorvantaUSBDevice* Page() { return Wnd().PagesOf(kDeviceKindKeyboard).empty() ? nullptr : Wnd().PagesOf(kDeviceKindKeyboard)[0]; }
  CControlUI* Find(const wchar_t* name) { return Manager().FindSubControlByName(m_panel, name); }
  CComboUI* Combo(const wchar_t* name) { return static_cast<CComboUI*>(Find(name)->GetInterface(L"Combo")); }
  std::wstring KeyText() { return Find(L"keyset_keyboard_text_edit")->GetText().GetData(); }
  void FocusKeyEdit() {
    Manager().SetFocus(Find(L"keyset_keyboard_text_edit"));
    ASSERT_TRUE(m_f.PumpUntil([] { return platform::IsKeyboardHeld(); })) << "focus on the edit installs the hook";
  }

  CProgramFixture m_f;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
  CKeySetControlUI* m_panel = nullptr;
};

TEST_F(KeyCaptureTest, KeysCapturedByTheHookFillTheKeyAssignmentEdit) {
  FocusKeyEdit();
  struct Step {
    const char* what;
    unsigned evdev;
    int option;
    const wchar_t* text;
    KeyAction current;
  };
  // The program starts in Chinese; the letters and F keys read the same in both languages.
  const Step steps[] = {
      {"right Alt selects the Alt option and clears the key", 100, 3, L"", {0, 0x20, 0x40, 0x00, 0}},
      {"A with Alt chosen", 30, 3, L"A", {0, 0x20, 0x04, 0x04, 0}},
      {"right Ctrl selects the Ctrl option", 97, 1, L"", {0, 0x20, 0x10, 0x00, 0}},
      {"F5 with Ctrl chosen", 63, 1, L"F5", {0, 0x20, 0x01, 0x3E, 0}},
      {"right Shift selects the Shift option", 54, 2, L"", {0, 0x20, 0x20, 0x00, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_TRUE(platform::InjectKeyEvent(s.evdev, true)) << "no other window sees the key";
    EXPECT_EQ(m_panel->GetSelectedModifierOption(), s.option);
    EXPECT_EQ(KeyText(), s.text);
    EXPECT_EQ(m_panel->GetCurrentKeyAction(), s.current);
    platform::InjectKeyEvent(s.evdev, false);
  }
  // With no option chosen a key comes alone; keypad Enter is told from Enter by its extended flag.
  m_panel->SelectModifierOption(-1);
  platform::InjectKeyEvent(96, true);
  EXPECT_EQ(m_panel->GetSelectedModifierOption(), 0);
  EXPECT_EQ(m_panel->GetCurrentKeyAction(), (KeyAction{0, 0x20, 0x00, 0x58, 0}));
  EXPECT_EQ(KeyText(), CResourceManager::GetInstance()->GetText(L"keyboard_key_Num Enter").str());
  EXPECT_FALSE(KeyText().empty());
  // A key the tables do not know changes nothing.
  platform::InjectKeyEvent(240, true);
  EXPECT_EQ(m_panel->GetCurrentKeyAction(), (KeyAction{0, 0x20, 0x00, 0x58, 0}));
  // The focus leaving the edit removes the hook.
  Manager().SetFocus(nullptr);
  ASSERT_TRUE(m_f.PumpUntil([] { return !platform::IsKeyboardHeld(); }));
  EXPECT_FALSE(platform::InjectKeyEvent(30, true));
  EXPECT_EQ(m_panel->GetCurrentKeyAction(), (KeyAction{0, 0x20, 0x00, 0x58, 0}));
}

TEST_F(KeyCaptureTest, HidingTheWindowWhileTheKeyboardIsHeldReleasesIt) {
  FocusKeyEdit();
  Wnd().ShowWindow(false, false);
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_FALSE(platform::InjectKeyEvent(30, true));
  EXPECT_TRUE(KeyText().empty());
}

TEST_F(KeyCaptureTest, TheKeyHookMessageInstallsAndRemovesTheHook) {
  ::SendMessage(Wnd().GetHWND(), UWM_SET_KEY_HOOK, 1, 0);
  EXPECT_TRUE(platform::IsKeyboardHeld());
  ::SendMessage(Wnd().GetHWND(), UWM_SET_KEY_HOOK, 0, 0);
  EXPECT_FALSE(platform::IsKeyboardHeld());
}

TEST_F(KeyCaptureTest, AKeyboardHeldByAnotherProgramIsReportedAndNothingIsHeld) {
  platform::SetInputHookSource(std::make_unique<CRefusingSource>());
  CDuiString shown;
  bool heldWhileShown = true;
  bool closed = false;
  apptest::CLater later;
  int attempts = 0;
  std::function<void()> closeBox = [&] {
    auto* box = dynamic_cast<CMsgWnd*>(CWindowWnd::FromHandle(::FindWindow(L"MsgWnd", nullptr)));
    if (box == nullptr) {
      if (++attempts < 1000) later.Post(closeBox);
      return;
    }
    shown = box->GetPaintManager().FindControl(L"MessageText")->GetText();
    heldWhileShown = platform::IsKeyboardHeld();
    box->Close(0);
    closed = true;
  };
  later.Post(closeBox);
  Manager().SetFocus(Find(L"keyset_keyboard_text_edit"));
  ASSERT_TRUE(m_f.PumpUntil([&] { return closed; })) << "the failure is shown";
  EXPECT_EQ(shown, CResourceManager::GetInstance()->GetText(L"keyset_hook_failed_text"));
  EXPECT_FALSE(shown.IsEmpty());
  EXPECT_FALSE(heldWhileShown);
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_FALSE(CDeviceHook::IsKeyboardHookInstalled());
  EXPECT_NE(Manager().GetFocus(), Find(L"keyset_keyboard_text_edit")) << "the edit gave up the focus: no second try";
  EXPECT_FALSE(platform::InjectKeyEvent(30, true));
  platform::SetInputHookSource(platform::MakeWindowInputSource());
}

}  // namespace
