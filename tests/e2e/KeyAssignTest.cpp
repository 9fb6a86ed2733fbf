// The whole program with a simulated keyboard: a key assignment edited on the key-assignment
// panel is staged in the page's key list and profile file, sent to the keyboard by the panel's
// save button and dropped again by its cancel button; the key table the keyboard receives holds
// the first 126 picture positions only; the key buttons' labels follow the language.
#include <gtest/gtest.h>

#include <json/json.h>

#include <algorithm>
#include <fstream>

#include "ProgramTestSupport.h"
#include "app/MainWnd.h"
#include "keyboard/KeyboardKeyLayout.h"
#include "keyboard/MorvantaKeyboardDevice.h"
#include "panels/DeviceKeyButtonUI.h"
#include "panels/KeyActionTables.h"
#include "panels/KeySetControlUI.h"
#include "platform/InputHook.h"
#include "platform/Text.h"
#include "sim/SimCatalog.h"
#include "sim/SimDevice.h"
#include "uikit/UICombo.h"
#include "uikit/UIResourceManager.h"

using namespace DuiLib;

namespace e2e {
namespace {

constexpr int kKeyOne = 22;  // the "1" key of the picture
constexpr int kLanguageCn = 0;
constexpr int kLanguageEn = 1;

class KeyAssignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { UsePrivateFolders(); }
  void SetUp() override {
    g_keyboardPagesConnect = true;
    platform::SetInputHookSource(platform::MakeWindowInputSource());
    ASSERT_EQ(m_f.Start(), kExitOk);
    ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().FirstPassSeen(); }));
    const auto devices = sim::PlugNamedDevices(m_f.sim, "keyboard");
    ASSERT_EQ(devices.size(), 1u);
    m_keyboard = devices[0];
    // The connect sequence ends by writing the configuration block back.
    ASSERT_TRUE(m_f.PumpUntil([&] {
      const auto packets = m_keyboard->Packets();
      return Page() != nullptr && m_f.Wnd().GetSelectedDevice() == Page() &&
             std::any_of(packets.begin(), packets.end(), [](const auto& p) { return p.bytes[3] == 0x06; });
    }));
    CControlUI* found = Manager().FindSubControlByName(Page(), L"KeySetControlItem");
    ASSERT_NE(found, nullptr);
    m_panel = static_cast<CKeySetControlUI*>(found->GetInterface(L"KeySetControl"));
    ASSERT_NE(m_panel, nullptr);
    Page()->SwitchFunctionTab(2);
    // The page works on a profile of the test's own, started from the keyboard's template; every
    // key starts at its default, since the profile file outlives a test.
    Page()->SetProfileId(L"2026_01_01_00_00_00_001");
    Page()->LoadDeviceProfile();
    std::vector<KeyAssignRecord> keys = Page()->GetKeyAssignments();
    ASSERT_EQ(keys.size(), 170u);
    for (KeyAssignRecord& r : keys) r.current = r.defaults;
    Page()->SetKeyAssignments(keys);
    Page()->SaveDeviceProfile();
    Page()->RefreshKeyLabels();
    ASSERT_FALSE(Page()->GetDeviceProfilePath().IsEmpty());
    ASSERT_NE(Page()->KeySlotOf(kKeyOne), CMorvantaKeyboardDevice::kNoSlot);
    m_keyboard->ClearLog();
  }
  void TearDown() override {
    if (m_f.Program().MainWnd() != nullptr && platform::IsWindow(m_f.Wnd().GetHWND())) m_f.CloseAndRun();
    g_keyboardPagesConnect = false;
  }

  CRecordingKeyboard* Page() { return m_f.Wnd().keyboard; }
  CPaintManagerUI& Manager() { return m_f.Wnd().GetPaintManager(); }
  CControlUI* Find(const wchar_t* name) { return Manager().FindSubControlByName(m_panel, name); }
  CComboUI* Combo(const wchar_t* name) { return static_cast<CComboUI*>(Find(name)->GetInterface(L"Combo")); }
  void Click(const wchar_t* name) { Manager().SendNotify(Find(name), L"click"); }
  CDeviceKeyButtonUI* Button(int position) {
    return static_cast<CDeviceKeyButtonUI*>(Page()->GetKeyButton(position)->GetInterface(L"DeviceKeyButton"));
  }

  // The key's triple in the keyboard's key table.
  KeyCodeTriple DeviceTriple(int position) {
    const auto table = m_keyboard->Region(sim::SimRegion::KeyCodes);
    const std::size_t k = Page()->KeySlotOf(position);
    return {table[3 * k], table[3 * k + 1], table[3 * k + 2]};
  }
  // Key tables written (command 0x09): the chunks at offset 0 that start them.
  int KeyTableWrites() {
    const auto packets = m_keyboard->Packets();
    return static_cast<int>(std::count_if(packets.begin(), packets.end(), [](const auto& p) {
      return p.bytes[3] == 0x09 && p.bytes[5] == 0 && p.bytes[6] == 0;
    }));
  }
  // The stored assignment of a position in the page's profile file.
  std::int64_t StoredAssignment(int position) {
    std::ifstream in(platform::WideToUtf8(Page()->GetDeviceProfilePath().GetData()));
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    if (!Json::parseFromStream(reader, in, &root, &errors)) return -1;
    return root["Device"][0]["KeyList"][position]["Assignment"].asInt64();
  }

  // The picture's positions from 126 on hold no key, {0x20, 0, 0}. A keyboard with a slot of that
  // triple maps them to it, as it maps the empty positions 18 to 20.
  void MapEmptyPositionsToASpareSlot() {
    const int slots = Page()->DeviceInfo().KeySlotCount();
    std::vector<bool> used(static_cast<std::size_t>(slots), false);
    for (int p = 0; p < kKeyboardKeyPositions; ++p) {
      const int k = Page()->KeySlotOf(p);
      if (k < slots) used[static_cast<std::size_t>(k)] = true;
    }
    const auto spare = std::find(used.begin(), used.end(), false);
    ASSERT_NE(spare, used.end()) << "the keyboard has a slot no picture key uses";
    const std::size_t k = static_cast<std::size_t>(spare - used.begin());
    m_keyboard->SetRegion(sim::SimRegion::KeyCodes, 3 * k, {0x20, 0x00, 0x00});
    ASSERT_TRUE(Page()->ReadDeviceInfo());
    ASSERT_EQ(Page()->KeySlotOf(20), k);
    ASSERT_EQ(Page()->KeySlotOf(150), k);
  }
  // The key's triple in the keyboard's second key layer.
  KeyCodeTriple SecondLayerTriple(int position) {
    const auto table = m_keyboard->Region(sim::SimRegion::SecondKeys);
    const std::size_t k = Page()->KeySlotOf(position);
    return {table[3 * k], table[3 * k + 1], table[3 * k + 2]};
  }
  // Packets of a command.
  int PacketsOf(std::uint8_t command) {
    const auto packets = m_keyboard->Packets();
    return static_cast<int>(
        std::count_if(packets.begin(), packets.end(), [&](const auto& p) { return p.bytes[3] == command; }));
  }

  // Picks the media function on the panel and its item row, as a user does; the combo's own
  // selection notice stages the edit.
  void ChooseMedia(int row) {
    for (int i = 0; i < Combo(L"keyset_function_combo")->GetCount(); ++i) {
      if (m_panel->GetFunctionCodeAt(i) == KEYSET_FN_MEDIA) Combo(L"keyset_function_combo")->SelectItem(i);
    }
    Combo(L"keyset_media_combo")->SelectItem(row);
  }

  CProgramFixture m_f;
  std::shared_ptr<sim::CSimDevice> m_keyboard;
  CKeySetControlUI* m_panel = nullptr;
};

TEST_F(KeyAssignTest, AStagedAssignmentIsKeptAndOnlyTheSaveSendsIt) {
  const KeyCodeTriple before = DeviceTriple(kKeyOne);
  EXPECT_EQ(before, KeyboardKeyLayout[kKeyOne]);
  // The key picked on the keyboard's picture.
  Manager().SendNotify(Page()->GetKeyButton(kKeyOne), L"click");
  EXPECT_EQ(Page()->GetSelectedKey(), kKeyOne);
  EXPECT_TRUE(Button(kKeyOne)->GetEditingFlag());
  EXPECT_FALSE(Find(L"key_butt_keysave")->IsEnabled()) << "nothing pending yet";

  ChooseMedia(1);  // play / pause
  const KeyAction play = MediaActionTable[1];
  // Staged: in the page's key list and its profile file, the edit buttons usable, nothing sent.
  EXPECT_TRUE(Page()->GetKeyAssignments()[kKeyOne].current.IsSameAssignment(play));
  EXPECT_EQ(StoredAssignment(kKeyOne), play.Packed());
  EXPECT_FALSE(m_f.Wnd().Forwarders().IsEditIdle());
  EXPECT_TRUE(Find(L"key_butt_keysave")->IsEnabled());
  EXPECT_TRUE(Find(L"key_butt_prosave")->IsEnabled());
  EXPECT_EQ(KeyTableWrites(), 0);
  EXPECT_EQ(DeviceTriple(kKeyOne), before);

  Click(L"key_butt_prosave");
  EXPECT_EQ(KeyTableWrites(), 1);
  EXPECT_EQ(DeviceTriple(kKeyOne), (KeyCodeTriple{play.type, play.param, play.code}));
  EXPECT_EQ(StoredAssignment(kKeyOne), play.Packed());
  EXPECT_TRUE(m_f.Wnd().Forwarders().IsEditIdle());
  EXPECT_FALSE(Find(L"key_butt_prosave")->IsEnabled());
  EXPECT_FALSE(Button(kKeyOne)->IsChangedMarkHidden()) << "the key differs from its default";
  EXPECT_TRUE(Button(kKeyOne + 1)->IsChangedMarkHidden());
}

TEST_F(KeyAssignTest, ACancelledAssignmentIsDroppedAndNeverSent) {
  const KeyAssignRecord original = Page()->GetKeyAssignments()[kKeyOne];
  Page()->SelectKey(kKeyOne);
  ChooseMedia(7);  // mute
  ChooseMedia(6);  // volume up: a second edit of the same key
  ASSERT_TRUE(Page()->GetKeyAssignments()[kKeyOne].current.IsSameAssignment(MediaActionTable[6]));

  Click(L"key_butt_keycancel");
  // The key holds what it held when it was selected: in the list, the file and on the panel.
  EXPECT_TRUE(Page()->GetKeyAssignments()[kKeyOne].current.IsSameAssignment(original.current));
  EXPECT_EQ(StoredAssignment(kKeyOne), original.current.Packed());
  EXPECT_TRUE(m_panel->GetCurrentKeyAction().IsSameAssignment(original.current));
  EXPECT_TRUE(m_f.Wnd().Forwarders().IsEditIdle());
  EXPECT_EQ(KeyTableWrites(), 0);

  // A later save of another key sends the cancelled key as it was.
  Page()->SelectKey(kKeyOne + 1);
  ChooseMedia(2);
  Click(L"key_butt_prosave");
  ASSERT_EQ(KeyTableWrites(), 1);
  EXPECT_EQ(DeviceTriple(kKeyOne), KeyboardKeyLayout[kKeyOne]);
  EXPECT_EQ(DeviceTriple(kKeyOne + 1), (KeyCodeTriple{KEY_ACTION_MEDIA, MediaActionTable[2].param, MediaActionTable[2].code}));

  // Once sent, a cancel keeps what the keyboard has.
  Click(L"key_butt_keycancel");
  EXPECT_TRUE(Page()->GetKeyAssignments()[kKeyOne + 1].current.IsSameAssignment(MediaActionTable[2]));
}

TEST_F(KeyAssignTest, OnlyTheFirst126PositionsReachTheKeyboard) {
  const int slots = Page()->DeviceInfo().KeySlotCount();
  ASSERT_NO_FATAL_FAILURE(MapEmptyPositionsToASpareSlot());

  const KeyAction mute = MediaActionTable[7];
  const KeyAction play = MediaActionTable[1];
  std::vector<KeyAssignRecord> keys = Page()->GetKeyAssignments();
  for (int p = 0; p < kKeyboardKeyPositions; ++p) {
    keys[static_cast<std::size_t>(p)].current = p < CMorvantaKeyboardDevice::kUploadedKeyPositions ? mute : play;
  }
  Page()->SetKeyAssignments(keys);
  m_keyboard->ClearLog();
  Click(L"key_butt_prosave");
  ASSERT_EQ(KeyTableWrites(), 1);
  const KeyCodeTriple muted{KEY_ACTION_MEDIA, mute.param, mute.code};
  EXPECT_EQ(DeviceTriple(20), muted) << "a position from 126 on was sent into the slot";
  const auto table = m_keyboard->Region(sim::SimRegion::KeyCodes);
  for (int slot = 0; slot < slots; ++slot) {
    const KeyCodeTriple sent{table[3u * slot], table[3u * slot + 1], table[3u * slot + 2]};
    EXPECT_NE(sent, (KeyCodeTriple{KEY_ACTION_MEDIA, play.param, play.code})) << "slot " << slot;
  }
  for (int p = 0; p < CMorvantaKeyboardDevice::kUploadedKeyPositions; ++p) {
    if (Page()->KeySlotOf(p) != CMorvantaKeyboardDevice::kNoSlot) EXPECT_EQ(DeviceTriple(p), muted) << p;
  }

  // A profile's list may be shorter than the picture: what it lacks keeps the keyboard's default.
  keys.resize(40);
  Page()->SetKeyAssignments(keys);
  Page()->RefreshKeyLabels();
  Page()->SelectKey(100);
  Click(L"key_butt_keycancel");
  Click(L"key_butt_prosave");
  ASSERT_EQ(KeyTableWrites(), 2);
  EXPECT_EQ(DeviceTriple(kKeyOne), muted);
  EXPECT_EQ(DeviceTriple(kKeyOne + 40), KeyboardKeyLayout[kKeyOne + 40]) << "past the list's end: the keyboard's own";
}

TEST_F(KeyAssignTest, KeyLabelsNameTheAssignmentInEitherLanguage) {
  struct Case {
    const char* what;
    KeyAction action;
    const wchar_t* text;  // a language key, or the literal text
    bool literal = false;
  };
  const Case cases[] = {
      {"a plain key", {0, 0x20, 0x00, 0x04, 0}, L"keyboard_key_A"},
      {"a key without modifier or code", {0, 0x20, 0x00, 0x00, 0}, L"com_key_nothing"},
      {"a combination of the combo list", {0, 0x20, 0x10, 0x12, 0}, L"custem_open"},
      {"a mouse button", {0, 0x10, 0x02, 0x00, 0}, L"mouse_key_right"},
      {"a swing to the right", {0, 0x11, 0x00, 0x83, 0}, L"mouse_key_right_Swing"},
      {"a wheel up", {0, 0x12, 0x00, 0x03, 0}, L"mouse_key_up_Swing"},
      {"DPI down", {0, 0x13, 0x02, 0x00, 0}, L"mouse_key_DPI_sub"},
      {"fire", {0, 0x14, 0x10, 0x03, 0}, L"mouse_key_fire_key"},
      {"an office action", {0, 0x22, 0x00, 0x04, 0}, L"custem_copy"},
      {"a media key", {0, 0x30, 0xCD, 0x00, 0}, L"media_play"},
      {"a browser key", {0, 0x30, 0x26, 0x02, 0}, L"wed_stop"},
      {"a power function", {0, 0x40, 0x02, 0x00, 0}, L"system_sleep"},
      {"the smart key", {0, 0xA0, 0x02, 0x00, 0}, L"mouse_key_smart_key"},
      {"the FN key", {0, 0xA0, 0x01, 0x00, 0}, L"keyboard_key_FN"},
      {"an M key", {0, 0xD0, 0xA2, 0x01, 0}, L"keyboard_key_M1"},
      {"an unknown type", {0, 0x72, 0x01, 0x00, 0}, L"关闭", true},
  };
  for (const int language : {kLanguageCn, kLanguageEn}) {
    m_f.Wnd().Forwarders().OnLanguageChanged(language);
    CResourceManager& texts = *CResourceManager::GetInstance();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (language == kLanguageCn ? " (cn)" : " (en)"));
      std::vector<KeyAssignRecord> keys = Page()->GetKeyAssignments();
      keys[kKeyOne].current = c.action;
      Page()->SetKeyAssignments(keys);
      Page()->RefreshKeyLabels();
      const CDuiString expected = c.literal ? CDuiString(c.text) : texts.GetText(c.text);
      EXPECT_FALSE(expected.IsEmpty());
      EXPECT_EQ(Button(kKeyOne)->GetToolTip(), texts.GetText(L"Key_Set") + expected);
      EXPECT_EQ(Button(kKeyOne)->GetToolTipTitle(), texts.GetText(L"keyboard_key_1"));
      EXPECT_FALSE(Button(kKeyOne)->IsChangedMarkHidden());
    }
    // A key left at its own function carries no mark.
    EXPECT_EQ(Button(kKeyOne + 1)->GetToolTip(), texts.GetText(L"Key_Set") + texts.GetText(L"keyboard_key_2"));
    EXPECT_TRUE(Button(kKeyOne + 1)->IsChangedMarkHidden());
  }
  // The language change itself renews the labels.
  m_f.Wnd().Forwarders().OnLanguageChanged(kLanguageCn);
  EXPECT_EQ(Button(kKeyOne)->GetToolTip(), CResourceManager::GetInstance()->GetText(L"Key_Set") + CDuiString(L"关闭"));
  const CDuiString cn = Button(kKeyOne + 1)->GetToolTip();
  m_f.Wnd().Forwarders().OnLanguageChanged(kLanguageEn);
  EXPECT_NE(Button(kKeyOne + 1)->GetToolTip(), cn);
  EXPECT_EQ(Button(kKeyOne + 1)->GetToolTip(), CDuiString(L"Assigned: 2"));
}

TEST_F(KeyAssignTest, TheDefaultButtonSendsTheKeysDefaultAtOnce) {
  Page()->SelectKey(kKeyOne);
  ChooseMedia(1);
  Click(L"key_butt_prosave");
  ASSERT_EQ(KeyTableWrites(), 1);
  ASSERT_NE(DeviceTriple(kKeyOne), KeyboardKeyLayout[kKeyOne]);

  Click(L"key_butt_keydefalut");
  EXPECT_EQ(KeyTableWrites(), 2) << "a keyboard key's default is sent at once";
  EXPECT_EQ(DeviceTriple(kKeyOne), KeyboardKeyLayout[kKeyOne]);
  EXPECT_EQ(StoredAssignment(kKeyOne), Page()->GetKeyAssignments()[kKeyOne].defaults.Packed());
  EXPECT_TRUE(Button(kKeyOne)->IsChangedMarkHidden());
  // The edit buttons are usable again afterwards.
  EXPECT_FALSE(m_f.Wnd().Forwarders().IsEditIdle());
  EXPECT_TRUE(Find(L"key_butt_keysave")->IsEnabled());
}

TEST_F(KeyAssignTest, TheKeyboardGoingAwayEndsAPendingEdit) {
  Page()->SelectKey(kKeyOne);
  ChooseMedia(1);
  m_f.Wnd().Forwarders().SetKeyHook(true);
  ASSERT_TRUE(platform::IsKeyboardHeld());
  ASSERT_FALSE(m_f.Wnd().Forwarders().IsEditIdle());
  m_f.sim.Unplug(m_keyboard);
  ASSERT_TRUE(m_f.PumpUntil([&] { return m_f.Wnd().GetSelectedDevice() == nullptr; }));
  EXPECT_TRUE(m_f.Wnd().Forwarders().IsEditIdle());
  EXPECT_FALSE(platform::IsKeyboardHeld());
  EXPECT_TRUE(Manager().FindControl(L"device_select_layout")->IsEnabled());
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

TEST_F(KeyAssignTest, ASecondLayerAssignmentIsStagedThereAndTheSaveSendsBothLayers) {
  const KeyAction play = MediaActionTable[1];
  const KeyAction mute = MediaActionTable[7];
  // A first-layer edit and a second-layer edit of another key, staged before one save.
  Page()->SelectKey(kKeyOne);
  ChooseMedia(7);
  Page()->SelectSecondKey(kKeyOne + 1);
  EXPECT_EQ(Page()->GetSelectedSecondKey(), kKeyOne + 1);
  EXPECT_TRUE(Button(kKeyOne + 1)->GetEditingFlag());
  EXPECT_FALSE(Button(kKeyOne)->GetEditingFlag());
  EXPECT_TRUE(Button(kKeyOne)->IsChangedMarkHidden()) << "marks follow the second layer, where the key is at its default";
  ChooseMedia(1);
  // Staged in the second-layer list only; the first layer and its profile entry keep their own.
  ASSERT_EQ(Page()->GetSecondLayerKeys().size(), 170u);
  EXPECT_TRUE(Page()->GetSecondLayerKeys()[kKeyOne + 1].current.IsSameAssignment(play));
  EXPECT_TRUE(Page()->GetSecondLayerKeys()[kKeyOne].current.IsSameAssignment(Page()->GetSecondLayerKeys()[kKeyOne].defaults));
  EXPECT_TRUE(Page()->GetKeyAssignments()[kKeyOne].current.IsSameAssignment(mute));
  EXPECT_TRUE(Page()->GetKeyAssignments()[kKeyOne + 1].current.IsSameAssignment(
      Page()->GetKeyAssignments()[kKeyOne + 1].defaults));
  EXPECT_EQ(StoredAssignment(kKeyOne + 1), Page()->GetKeyAssignments()[kKeyOne + 1].defaults.Packed());
  EXPECT_EQ(PacketsOf(0x27), 0);
  EXPECT_EQ(PacketsOf(0x09), 0);

  Click(L"key_butt_prosave");
  EXPECT_EQ(KeyTableWrites(), 1);
  EXPECT_GT(PacketsOf(0x27), 0);
  EXPECT_EQ(SecondLayerTriple(kKeyOne + 1), (KeyCodeTriple{play.type, play.param, play.code}));
  EXPECT_EQ(SecondLayerTriple(kKeyOne), KeyboardKeyLayout[kKeyOne]) << "a default key keeps the keyboard's triple";
  EXPECT_EQ(DeviceTriple(kKeyOne), (KeyCodeTriple{mute.type, mute.param, mute.code}));
  EXPECT_EQ(DeviceTriple(kKeyOne + 1), KeyboardKeyLayout[kKeyOne + 1]);
  EXPECT_TRUE(m_f.Wnd().Forwarders().IsEditIdle());
}

TEST_F(KeyAssignTest, ACancelledSecondLayerEditIsNotSentAndPickingAFirstLayerKeyLeavesTheLayer) {
  const KeyAction play = MediaActionTable[1];
  Page()->SelectSecondKey(kKeyOne);
  ChooseMedia(1);
  Click(L"key_butt_keycancel");
  const KeyAssignRecord& r = Page()->GetSecondLayerKeys()[kKeyOne];
  EXPECT_TRUE(r.current.IsSameAssignment(r.defaults));
  // A first-layer key picked afterwards takes the next edit into the first layer.
  Page()->SelectKey(kKeyOne + 1);
  ChooseMedia(2);
  EXPECT_TRUE(Page()->GetKeyAssignments()[kKeyOne + 1].current.IsSameAssignment(MediaActionTable[2]));
  EXPECT_TRUE(Page()->GetSecondLayerKeys()[kKeyOne + 1].current.IsSameAssignment(
      Page()->GetSecondLayerKeys()[kKeyOne + 1].defaults));
  Click(L"key_butt_prosave");
  EXPECT_NE(SecondLayerTriple(kKeyOne), (KeyCodeTriple{play.type, play.param, play.code}));
  EXPECT_EQ(SecondLayerTriple(kKeyOne), KeyboardKeyLayout[kKeyOne]);
}

TEST_F(KeyAssignTest, TheSecondLayerNeverSendsPositionsFrom126On) {
  ASSERT_NO_FATAL_FAILURE(MapEmptyPositionsToASpareSlot());
  const KeyAction play = MediaActionTable[1];
  // The selected second key is sent even at its default: here a position past 126 holds an edit
  // and is the one selected.
  Page()->SelectSecondKey(150);
  ChooseMedia(1);
  ASSERT_TRUE(Page()->GetSecondLayerKeys()[150].current.IsSameAssignment(play));
  m_keyboard->ClearLog();
  Click(L"key_butt_prosave");
  ASSERT_GT(PacketsOf(0x27), 0);
  EXPECT_EQ(SecondLayerTriple(20), (KeyCodeTriple{0x20, 0x00, 0x00}));
  const auto table = m_keyboard->Region(sim::SimRegion::SecondKeys);
  const int slots = Page()->DeviceInfo().KeySlotCount();
  for (int slot = 0; slot < slots; ++slot) {
    const KeyCodeTriple sent{table[3u * slot], table[3u * slot + 1], table[3u * slot + 2]};
    EXPECT_NE(sent, (KeyCodeTriple{play.type, play.param, play.code})) << "slot " << slot;
  }
}

}  // namespace
}  // namespace e2e
