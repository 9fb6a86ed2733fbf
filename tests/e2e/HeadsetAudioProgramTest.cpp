// The whole program with a simulated headset and the audio chip library loaded from the program
// folder, its mixer access pointed at a test double: the headset's microphone volume and mute
// travel from the page's controls through the main window, the page and the library to the
// card's mixer controls.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "../headset/MixerDouble.h"
#include "ProgramTestSupport.h"
#include "app/MsgWnd.h"
#include "headset/MorvantaHS6533Device.h"
#include "panels/DeviceKind.h"
#include "panels/Voice6533ControlUI.h"
#include "sim/SimCatalog.h"
#include "support/Later.h"
#include "uikit/UIOption.h"
#include "uikit/UIHeadlessBackend.h"
#include "uikit/UISlider.h"
#include "uikit/UITestDriver.h"

using namespace e2e;
using namespace DuiLib;

namespace {

// Runs the program against a simulated headset and checks both ends of each action: what the page
// shows and what the mixer double or the simulated device received. The fixture installs the
// double in the audio library before the program starts, so the page's first reading of the card
// already comes from it. Tests then plug the headset, act through UI notifications or clicks, and
// compare page settings with mixer controls or logged reports. Much of the work happens on the
// message loop, so tests pump until a condition holds before they assert.
constexpr int kCard = 2;

class HeadsetAudioProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }

  void SetUp() override {
    const std::string library = std::string(LOMAR_PROGRAM_DIR_BUILD) + "/SDK/libosConfLib.so";
    // The same library the program loads: dlopen hands both the one copy.
    m_library = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
    m_setMixer = reinterpret_cast<int (*)(const ConfLibMixerOps*)>(dlsym(m_library, "ConfLibSetMixer"));
    ASSERT_NE(m_setMixer, nullptr);
    m_mixer.AddHeadset(kCard);
    // The mixer holds a fraction and the page a percentage: 0.8 here is the 80 that PlugHeadset
    // waits for.
    m_mixer.controls[{kCard, "Mic Capture Volume"}] = 0.8;
    m_ops = m_mixer.Ops();
    // The library gets the address of m_ops, a fixture member, so the table stays valid until
    // TearDown withdraws it.
    ASSERT_EQ(m_setMixer(&m_ops), 0);
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
  }
  // Runs even when an ASSERT in SetUp ended it early, hence the null checks. The order matters:
  // the window closes while the double is still installed, then the library lets go of it, and the
  // handle is released last, since m_setMixer points into the library.
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
    if (m_setMixer != nullptr) m_setMixer(nullptr);
    if (m_library != nullptr) dlclose(m_library);
  }

  // Null when no headset page exists or the first one is of another class. Callers look it up
  // afresh because the page comes and goes with the device.
  CMorvantaHS6533Device* Headset() {
    const auto& pages = m_f.Wnd().PagesOf(kDeviceKindHeadset);
    return pages.empty() ? nullptr : dynamic_cast<CMorvantaHS6533Device*>(pages[0]);
  }
  CControlUI* Find(const wchar_t* name) { return m_f.Wnd().GetPaintManager().FindControl(name); }
  void PlugHeadset() {
    m_devices = sim::PlugNamedDevices(m_f.sim, "headset");
    // The conditions run from left to right, so the page is known to exist before its channel,
    // selection and panel are looked at.
    ASSERT_TRUE(m_f.PumpUntil([&] {
      return Headset() != nullptr && Headset()->IsCommandOpen() && m_f.Wnd().GetSelectedDevice() == Headset() &&
             Headset()->VoicePanel() != nullptr && Headset()->VoicePanel()->GetMicInValue() == 80;
    })) << "the page is opened and shows the card's level";
  }
  // Sets the value and then sends the change notice itself, so the page's handler runs as it would
  // after a drag. The slider must already exist, so plug the headset first.
  void MoveMicSlider(int value) {
    auto* slider = static_cast<CSliderUI*>(Find(L"6533_MicIn_slider")->GetInterface(L"Slider"));
    slider->SetValue(value);
    m_f.Wnd().GetPaintManager().SendNotify(slider, DUI_MSGTYPE_VALUECHANGED);
  }

  CProgramFixture m_f;
  headset_test::CMixerDouble m_mixer;
  ConfLibMixerOps m_ops{};
  void* m_library = nullptr;
  int (*m_setMixer)(const ConfLibMixerOps*) = nullptr;
  std::vector<std::shared_ptr<sim::CSimDevice>> m_devices;
};

TEST_F(HeadsetAudioProgramTest, VolumeAndMuteReachTheCardsMixerControls) {
  PlugHeadset();
  ASSERT_EQ(Headset()->GetAudioState(), CMorvantaHS6533Device::AudioState::Ready);
  // The card's level is read back into the page and shown.
  EXPECT_EQ(Headset()->AudioSettings().micInValue, 80);
  EXPECT_EQ(Headset()->VoicePanel()->GetMicInValue(), 80);

  MoveMicSlider(35);
  // 35 percent becomes 0.35; the tolerance absorbs floating-point rounding.
  EXPECT_NEAR(m_mixer.Control(kCard, "Mic Capture Volume"), 0.35, 1e-6);
  EXPECT_EQ(Headset()->AudioSettings().micInValue, 35);

  auto* mute = static_cast<COptionUI*>(Find(L"6533_MicIn_option")->GetInterface(L"Option"));
  ASSERT_TRUE(mute->IsSelected());  // selected: not muted
  // The option's sense is inverted: deselecting it writes 0.0 to the capture switch and makes
  // IsMicMuted 1.
  mute->Selected(false, true);
  EXPECT_EQ(m_mixer.Control(kCard, "Mic Capture Switch"), 0.0);
  EXPECT_EQ(Headset()->IsMicMuted(), 1);
  mute->Selected(true, true);
  EXPECT_EQ(m_mixer.Control(kCard, "Mic Capture Switch"), 1.0);

  auto* monitor = static_cast<COptionUI*>(Find(L"6533_MicMoniter_option")->GetInterface(L"Option"));
  // Flips whatever state the monitor option starts in; the expectation is worked out from the
  // state after the flip.
  monitor->Selected(!monitor->IsSelected(), true);
  EXPECT_EQ(m_mixer.Control(kCard, "Mic Playback Switch"), monitor->IsSelected() ? 1.0 : 0.0);
}

TEST_F(HeadsetAudioProgramTest, AHeadsetControlDoesNothingWhileAnotherDeviceIsSelected) {
  PlugHeadset();
  const auto keyboard = sim::PlugNamedDevices(m_f.sim, "keyboard");
  ASSERT_TRUE(m_f.PumpUntil([&] {
    return m_f.Wnd().PagesOf(kDeviceKindKeyboard).size() == 1 && m_f.Wnd().PagesOf(kDeviceKindKeyboard)[0]->IsCommandOpen();
  }));
  auto* backend = dynamic_cast<CHeadlessBackend*>(m_f.Wnd().GetBackend());
  ASSERT_NE(backend, nullptr);
  CUITestDriver driver(m_f.Wnd().GetPaintManager(), *backend);
  driver.Paint();
  // The keyboard's entry is the list's second.
  auto* list = static_cast<CContainerUI*>(Find(L"device_select_layout"));
  ASSERT_NE(list, nullptr);
  // Searches inside the second entry's subtree, so the keyboard's option is found and not one of
  // the same name in another entry.
  CControlUI* option = m_f.Wnd().GetPaintManager().FindSubControlByName(list->GetItemAt(1), L"device_select");
  ASSERT_NE(option, nullptr);
  const RECT rc = option->GetPos();
  driver.ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().GetSelectedDevice() == m_f.Wnd().PagesOf(kDeviceKindKeyboard)[0]; }));
  ASSERT_NE(m_f.Wnd().GetSelectedDevice(), nullptr);
  ASSERT_NE(m_f.Wnd().GetSelectedDevice(), Headset());
  // Counted only now, so mixer writes made while plugging in and selecting don't matter; a single
  // write caused by the slider would raise it.
  const size_t sets = m_mixer.sets.size();
  MoveMicSlider(10);
  EXPECT_EQ(m_mixer.sets.size(), sets);
  EXPECT_EQ(Headset()->AudioSettings().micInValue, 80);
}

// Clicks the save button with the name typed and answers the text of the box it opens ("" when none).
CDuiString SaveAndReadNotice(CProgramFixture& f, CVoice6533ControlUI& voice, const wchar_t* name) {
  CDuiString shown;
  testsupport::CLater later;
  int attempts = 0;
  // Looks for the box and posts itself again while there is none. The 50th miss stops the chain,
  // which also ends the pump below with the text still empty. It captures locals by reference, so
  // the function must not return while a run is pending.
  std::function<void()> closeBox = [&] {
    auto* box = dynamic_cast<CMsgWnd*>(CWindowWnd::FromHandle(::FindWindow(L"MsgWnd", nullptr)));
    if (box == nullptr) {
      if (++attempts < 50) later.Post(closeBox);
      return;
    }
    shown = box->GetPaintManager().FindControl(L"MessageText")->GetText();
    box->Close(0);
  };
  // Queued before the click, so that the closer is already waiting if the notice does not return
  // until its box is closed.
  later.Post(closeBox);
  voice.SetCustomEqNameText(name);
  f.Wnd().GetPaintManager().SendNotify(f.Wnd().GetPaintManager().FindControl(L"hs_EQ_btn_save"), DUI_MSGTYPE_CLICK);
  f.PumpUntil([&] { return attempts >= 50 || !shown.IsEmpty(); });
  return shown;
}

TEST_F(HeadsetAudioProgramTest, ADuplicateOrATwentyFirstCustomEqualiserNameShowsItsNotice) {
  PlugHeadset();
  CVoice6533ControlUI& voice = *Headset()->VoicePanel();
  EXPECT_TRUE(SaveAndReadNotice(m_f, voice, L"Night").IsEmpty());
  ASSERT_EQ(voice.GetCustomEqCount(), 1);
  // Differs from the saved name only in case, yet counts as a duplicate.
  EXPECT_EQ(SaveAndReadNotice(m_f, voice, L"night"), CResourceManager::GetInstance()->GetText(L"message_text_5"));
  EXPECT_EQ(voice.GetCustomEqCount(), 1);
  // Nineteen more names join "Night" to make 20. Saving directly on the page skips the wait for a
  // box that would not come.
  for (int i = 1; i < 20; ++i) {
    voice.SetCustomEqNameText((L"Eq " + std::to_wstring(i)).c_str());
    ASSERT_EQ(Headset()->SaveCustomEq(), 1);
  }
  EXPECT_EQ(SaveAndReadNotice(m_f, voice, L"One more"), CResourceManager::GetInstance()->GetText(L"hs_eq_too_many_text"));
  EXPECT_EQ(voice.GetCustomEqCount(), 20);
}

TEST_F(HeadsetAudioProgramTest, TheLightThreadsColoursReachTheHeadsetWhileLightControlIsOn) {
  PlugHeadset();
  ASSERT_TRUE(Headset()->IsLightThreadRunning()) << "the connect starts the light thread";
  auto& headset = *m_devices[0];
  auto pumpFor = [&](int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    m_f.PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
  };
  m_f.Wnd().Forwarders().SetLightControl(0);
  // Lets reports already under way arrive before the log is cleared; the second wait is the one
  // that must stay silent.
  pumpFor(100);
  headset.ClearLog();
  pumpFor(100);
  EXPECT_TRUE(headset.OtherReports().empty()) << "no reports while light control is off";

  m_f.Wnd().Forwarders().SetLightControl(1);
  // The entry's poll timer sends what the thread rendered: the profile's colour cycle.
  ASSERT_TRUE(m_f.PumpUntil([&] {
    const auto reports = headset.OtherReports();
    // Twelve reports make one full set; a non-zero byte among 4 to 9 in the first set shows that
    // it is lit.
    if (reports.size() < 12) return false;
    for (size_t i = 0; i < 12; ++i) {
      for (size_t b = 4; b < 10; ++b) {
        if (reports[i].bytes[b] != 0) return true;
      }
    }
    return false;
  })) << "lit reports arrive";
  const auto reports = headset.OtherReports();
  // Steps through complete sets of twelve; an unfinished set at the end is left out.
  for (size_t r = 0; r + 12 <= reports.size(); r += 12) {
    for (size_t i = 0; i < 12; ++i) {
      ASSERT_EQ(reports[r + i].bytes.size(), 17u);
      EXPECT_EQ(reports[r + i].bytes[0], 0xFF);
      // Even reports count up from 0xAA and odd ones from 0xAD, rising by one every four reports:
      // i = 0, 1, 4, 5 give 0xAA, 0xAD, 0xAB, 0xAE, and i = 11 gives 0xAF.
      EXPECT_EQ(reports[r + i].bytes[2], (i % 2 == 0 ? 0xAA : 0xAD) + i / 4) << r + i;
    }
  }
  m_f.Wnd().Forwarders().SetLightControl(0);

  // The headset leaves: its channel closes and nothing more is sent to it.
  m_f.sim.Unplug(m_devices[0]);
  // Either outcome will do: the page is gone, or it remains with its channel closed.
  ASSERT_TRUE(m_f.PumpUntil([&] { return Headset() == nullptr || !Headset()->IsCommandOpen(); }));
}

}  // namespace
