// The headset page's audio settings against a stand-in for the audio chip library: the start,
// the read-back, the equaliser presets and custom equalisers, mutes, volumes and the voice changer.
#include <cmath>
#include <cstring>

#include "HeadsetPageFixture.h"

namespace headset_test {
namespace {

using HeadsetAudioTest = HeadsetPageFixture;

float AsFloat(std::int32_t raw) {
  float f = 0;
  std::memcpy(&f, &raw, sizeof f);
  return f;
}

TEST_F(HeadsetAudioTest, ReadBackRoundsLevelsAndFillsThePanels) {
  Open();
  ASSERT_EQ(Page().GetAudioState(), CMorvantaHS6533Device::AudioState::Ready);
  const HeadsetAudioSettings& s = Page().AudioSettings();
  // 0.57 and 0.29 times 100 fall just below 57 and 29 in floating point: rounded, not truncated.
  EXPECT_EQ(s.micInValue, 57);
  // Each level is checked in the settings and, for the microphone, on the panel too, because the
  // read-back has to fill both.
  EXPECT_EQ(s.micMonitorValue, 29);
  // The select flags are the reverse of a mute: 1 means unmuted and shows its option as selected,
  // 0 means muted. The mute test below stores 0 after muting.
  EXPECT_EQ(s.micInSelect, 1);
  EXPECT_EQ(s.micMonitorSelect, 0);
  EXPECT_EQ(s.magicEnable, 1);
  // The page numbers the voices from 1 and the chip from 0, so type 3 belongs to chip value 2. It
  // must agree with the option shown as selected below.
  EXPECT_EQ(s.magicType, 3);
  EXPECT_EQ(Voice().GetMicInValue(), 57);
  EXPECT_TRUE(Selected(L"6533_MicIn_option"));
  EXPECT_FALSE(Selected(L"6533_MicMoniter_option"));
  EXPECT_TRUE(Selected(L"magic_option_3"));
  EXPECT_TRUE(Voice().IsEnabled());
  EXPECT_FALSE(Find(L"hs6533_audio_state_text")->IsVisible());
}

TEST_F(HeadsetAudioTest, ReadBackSkipsTheVoiceChangerWithoutItsFeatureAndTheMonitorWithoutItsRange) {
  // The answers have to be changed before Open(), since opening the page is what reads the chip.
  m_fake.answers[L"GetSupportFeature"] = L"0,0,0,0,0,0,0";
  m_fake.answers.erase(L"GetAAMaxVol");
  m_fake.answers[L"MagicVoice_Selection"] = L"7";
  Open();
  const HeadsetAudioSettings& s = Page().AudioSettings();
  // A newly built profile object has defaults of its own, apart from the shipped profile file: its
  // microphone level is 0, where the shipped file has 80. The checks on s above are about the
  // file's values.
  const HeadsetAudioSettings defaults = CHs6533Profiledata().GetSystemSetStages();
  EXPECT_EQ(s.magicEnable, 0);                  // the shipped profile's value stays
  EXPECT_EQ(s.magicType, 0);                    // an answer outside 0-3 leaves it
  EXPECT_EQ(s.micMonitorValue, 50);             // the shipped profile's value
  EXPECT_EQ(defaults.micInValue, 0);
}

TEST_F(HeadsetAudioTest, DefaultsAreWrittenOnlyWhereTheirReadFails) {
  Open();
  // Answered properties are left alone.
  EXPECT_TRUE(m_fake.SetsOf(L"MuteControl").empty());
  EXPECT_TRUE(m_fake.SetsOf(L"VolumeScalarControl").empty());
  // The others get 0, the surround with its argument block.
  EXPECT_EQ(m_fake.SetsOf(L"Enable_EQ_GFX"), std::vector<std::int32_t>{0});
  EXPECT_EQ(m_fake.SetsOf(L"EQ_Slider10"), std::vector<std::int32_t>{0});
  EXPECT_EQ(m_fake.SetsOf(L"RFX_ROOMSIZE"), std::vector<std::int32_t>{0});
  // The expectations on the surround call sit inside the loop and would pass unnoticed if that
  // call never came, so the flag proves that it was made.
  bool surround = false;
  for (const FakeCall& c : m_fake.calls) {
    if (c.name == L"VirtualSurroundEffectControl") {
      EXPECT_EQ(c.args, (std::vector<std::int32_t>{4, -1, 0}));
      surround = true;
    }
    // Just the write has to come without arguments; the condition on c.set leaves reads of the
    // same property out of this check.
    if (c.name == L"Enable_ENC_LFX" && c.set) EXPECT_TRUE(c.args.empty());
    // The page's value buffers are 1024 bytes; the feature query has 1024 characters.
    EXPECT_EQ(c.valueBytes, c.name == L"GetSupportFeature" ? 1024u * sizeof(wchar_t) : 1024u) << platform::WideToUtf8(c.name);
  }
  EXPECT_TRUE(surround);
  // Asserted rather than expected, because the next line indexes the first element and an empty
  // list would make that undefined.
  ASSERT_EQ(m_fake.SetsOf(L"AAVolumeControl").size(), 1u);
  EXPECT_EQ(AsFloat(m_fake.SetsOf(L"AAVolumeControl")[0]), 0.0f);
}

// Each row breaks one condition of a usable library and names the state and text key that must
// result: no bound functions, a non-zero start result, or a library that starts but lists no
// devices.
TEST_F(HeadsetAudioTest, WithoutUsableLibraryTheControlsAreDisabledAndSayWhy) {
  const struct {
    const char* what;
    int initResult;
    bool bound;
    bool card;
    CMorvantaHS6533Device::AudioState state;
    const wchar_t* key;
  } cases[] = {
      {"no library", 0, false, true, CMorvantaHS6533Device::AudioState::NoLibrary, L"hs_audio_no_library"},
      {"init fails", 3, true, true, CMorvantaHS6533Device::AudioState::InitFailed, L"hs_audio_init_failed"},
      {"no card", 0, true, false, CMorvantaHS6533Device::AudioState::NoCard, L"hs_audio_no_card"},
  };
  for (const auto& c : cases) {
    m_fake = FakeConfLib();
    m_fake.initResult = c.initResult;
    // Without this the capture and playback lists stay empty, which is what the "no card" row
    // needs while its start result is still 0.
    if (c.card) {
      m_fake.capture = {Record(0, 2, 1)};
      m_fake.playback = {Record(0, 1, 1)};
    }
    m_binding.Bind({});
    m_notices.clear();
    m_factory.page = nullptr;
    Open(c.bound);
    EXPECT_EQ(Page().GetAudioState(), c.state) << c.what;
    EXPECT_FALSE(Voice().IsEnabled()) << c.what;
    EXPECT_FALSE(Magic().IsEnabled()) << c.what;
    EXPECT_TRUE(Find(L"hs6533_audio_state_text")->IsVisible()) << c.what;
    const DuiLib::CDuiString why = DuiLib::CResourceManager::GetInstance()->GetText(c.key);
    // A missing text would make the comparison below hold between two empty strings, so the text
    // is first shown to exist.
    EXPECT_FALSE(why.IsEmpty()) << c.what;
    EXPECT_EQ(std::wstring(Find(L"hs6533_audio_state_text")->GetText().GetData()), why.GetData()) << c.what;
    EXPECT_EQ(m_fake.SetCount(), 0) << c.what;
    // The controls' operations reach nothing and store nothing.
    const HeadsetAudioSettings before = Page().AudioSettings();
    Page().ToggleMicMute();
    EXPECT_EQ(Page().AudioSettings(), before) << c.what;
  }
}

// A start result other than 0 ends the initialisation at once: one notice is given, the device
// lists are not asked for, and no property is read or written.
TEST_F(HeadsetAudioTest, InitialisationStopsWhenTheLibraryDoesNotStart) {
  m_fake.initResult = 1;
  Open();
  ASSERT_EQ(m_notices.size(), 1u);
  EXPECT_EQ(m_notices[0], L"ConfLibInit called failed!");
  EXPECT_EQ(m_fake.lists, 0);
  EXPECT_TRUE(m_fake.calls.empty());
}

TEST_F(HeadsetAudioTest, EveryPresetWritesItsGainsAndIsStored) {
  Open();
  // Row n - 1 holds preset n, with bands 1 to 10 from left to right. Preset 5 is the flat one.
  const std::vector<std::vector<int>> gains = {
      {7, 11, 2, -3, -1, 4, 9, 12, 9, 5},  {7, 11, 6, -3, -11, -1, 6, 13, 6, 13}, {10, 4, 0, -3, -4, -3, -2, -1, 0, 0},
      {2, 1, -2, -3, -5, -7, 0, 4, 9, 8},  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        {7, 14, -13, -6, -1, 8, 13, 7, 2, 6},
      {14, 10, 4, 0, -4, -3, -1, 1, 2, 3}, {2, 1, -2, -3, -5, -1, 7, 11, 15, 13},  {8, 2, -4, -8, 1, 3, 8, 11, 14, 16},
      {-3, 4, 10, 0, -11, 3, 9, 13, 6, 0}, {18, 14, 8, 2, -3, -6, -1, 2, 5, 6},    {2, 1, -2, -4, -8, 4, 12, 16, 18, 15}};
  for (int n = 1; n <= 12; ++n) {
    const std::vector<int>& want = gains[static_cast<size_t>(n - 1)];
    EXPECT_EQ(CMorvantaHS6533Device::PresetGains(n), want) << n;
    // Cleared for each preset, so that the count of one write per band below covers this preset
    // alone and not those applied before it.
    m_fake.calls.clear();
    Page().ApplyEqPreset(n);
    std::vector<std::int32_t> written;
    for (int b = 1; b <= 10; ++b) {
      // Property names count the bands from 1 while the panel counts from 0, so EQ_Slider1 belongs
      // to GetEqBandValue(0).
      const auto sets = m_fake.SetsOf(L"EQ_Slider" + std::to_wstring(b));
      ASSERT_EQ(sets.size(), 1u) << n << " band " << b;
      written.push_back(sets[0]);
    }
    EXPECT_EQ(std::vector<int>(written.begin(), written.end()), want) << n;
    EXPECT_EQ(m_fake.SetsOf(L"Enable_EQ_GFX"), std::vector<std::int32_t>{1});
    EXPECT_EQ(Voice().GetEqBandValue(0), want[0]);
    const Json::Value saved = Saved();
    EXPECT_EQ(saved["SystemSetStages"]["EqType"].asInt(), n);
    // The saved gains are indexed by the preset number itself, not by n - 1 as in the table above.
    EXPECT_EQ(Bands(saved["EQHzValueInfo"][n]), want) << n;
  }
  // 0 and 13 lie just outside the presets with fixed gains. 13 stands for the custom type, whose
  // gains come from the user's list.
  EXPECT_TRUE(CMorvantaHS6533Device::PresetGains(0).empty());
  EXPECT_TRUE(CMorvantaHS6533Device::PresetGains(13).empty());
}

// The gains exist twice, in the code's table and in the shipped defaults file. This ties the two
// together: a gain changed in one place has to be changed in the other.
TEST_F(HeadsetAudioTest, TheShippedDefaultsHoldThePresetGains) {
  const Json::Value entry = CJsonFileHelper().ReadJson((kResources / "DefaultData" / "HD.Json").wstring().c_str())["Device"][0];
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(Bands(entry["EQHzValueInfo"][n]), CMorvantaHS6533Device::PresetGains(n)) << n;
}

TEST_F(HeadsetAudioTest, ABandMoveWritesOnePropertySwitchesToCustomAndSavesNothing) {
  Open();
  // A fixed preset comes first, so that the change to the custom type shows: option 4 loses its
  // selection and option 13 gains it.
  Page().ApplyEqPreset(4);
  const std::string before = SavedText();
  m_fake.calls.clear();
  // Index 6 is the seventh band, hence EQ_Slider7 below. The slider is moved first because
  // SetEqBand() takes just the index and reads the gain from the panel.
  Voice().SetEqBandValue(6, -9);
  Page().SetEqBand(6);
  // Exactly one write: moving a band neither sends the other nine again nor writes the equaliser's
  // switch.
  ASSERT_EQ(m_fake.SetCount(), 1);
  EXPECT_EQ(m_fake.calls.back().name, L"EQ_Slider7");
  EXPECT_EQ(m_fake.calls.back().raw, -9);
  EXPECT_EQ(SavedText(), before);
  EXPECT_TRUE(Selected(L"6533_eq_option_13"));
  EXPECT_FALSE(Selected(L"6533_eq_option_4"));
  EXPECT_TRUE(Find(L"custom_eq_option_layout")->IsEnabled());
  // The next stored operation carries the custom type.
  Voice().SetMicInValue(40);
  Page().SetMicVolume();
  // The band move changed the type in memory alone. Storing the microphone level saves the
  // settings as a whole, and 13 reaches the file with them.
  EXPECT_EQ(Saved()["SystemSetStages"]["EqType"].asInt(), 13);
  // A band outside the ten writes nothing.
  m_fake.calls.clear();
  // Valid indexes are 0 to 9, so 10 and -1 are the nearest values on either side.
  Page().SetEqBand(10);
  Page().SetEqBand(-1);
  EXPECT_EQ(m_fake.SetCount(), 0);
}

TEST_F(HeadsetAudioTest, CustomEqualisersAreNamedOnceAndAtMostTwenty) {
  Open();
  for (int i = 0; i < 20; ++i) {
    // Equaliser i gets the gain i - 10 in all bands, which makes each entry recognisable: index 7
    // must be found with -3 in the saved file.
    SetSliders(std::vector<int>(10, i - 10));
    Voice().SetCustomEqNameText((L"Eq " + std::to_wstring(i)).c_str());
    ASSERT_EQ(Page().SaveCustomEq(), 1) << i;
  }
  EXPECT_EQ(Voice().GetCustomEqCount(), 20);
  EXPECT_EQ(Voice().GetSelectedCustomEq(), 19);
  // A successful save empties the name field. A name left there would make the next save a
  // duplicate instead of an update of the selected equaliser.
  EXPECT_TRUE(Voice().GetCustomEqNameText().IsEmpty());
  const Json::Value saved = Saved();
  EXPECT_EQ(saved["CustomEQNameInfo"].size(), 20u);
  EXPECT_EQ(saved["SystemSetStages"]["CustomEqSeletIndex"].asInt(), 19);
  EXPECT_EQ(Bands(saved["CustomEQHzValueInfo"][7]), std::vector<int>(10, -3));

  Voice().SetCustomEqNameText(L"Eq 20");
  EXPECT_EQ(Page().SaveCustomEq(), -1);
  // SaveCustomEq() gives -1 both for a full list and for a missing name without a selection; this
  // flag tells the two apart.
  EXPECT_TRUE(Page().LastSaveRefusedFull());
  EXPECT_EQ(Voice().GetCustomEqCount(), 20);
  EXPECT_EQ(Saved()["CustomEQNameInfo"].size(), 20u);

}

TEST_F(HeadsetAudioTest, ADuplicateNameGivesZeroAndAnEmptyNameSavesTheSelectedOne) {
  Open();
  Voice().SetCustomEqNameText(L"");
  // With neither a name nor a selection there is nothing to save under, so the result is -1, but
  // not because the list is full.
  Voice().SelectCustomEq(-1);
  EXPECT_EQ(Page().SaveCustomEq(), -1);
  EXPECT_FALSE(Page().LastSaveRefusedFull());
  SetSliders({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Voice().SetCustomEqNameText(L"Night");
  ASSERT_EQ(Page().SaveCustomEq(), 1);
  // Names are compared without regard to case, so "NIGHT" counts as the existing "Night" and gives
  // 0.
  Voice().SetCustomEqNameText(L"NIGHT");
  EXPECT_EQ(Page().SaveCustomEq(), 0);
  EXPECT_EQ(Voice().GetCustomEqCount(), 1);
  // No name: the sliders become the selected equaliser's gains.
  Voice().SetCustomEqNameText(L"");
  SetSliders(std::vector<int>(10, 4));
  EXPECT_EQ(Page().SaveCustomEq(), 1);
  EXPECT_EQ(Bands(Saved()["CustomEQHzValueInfo"][0]), std::vector<int>(10, 4));
  EXPECT_EQ(Saved()["CustomEQNameInfo"].size(), 1u);
}

TEST_F(HeadsetAudioTest, ChoosingACustomEqualiserWritesAndStoresItsGains) {
  Open();
  for (int i = 0; i < 2; ++i) {
    SetSliders(std::vector<int>(10, 3 * i + 1));
    Voice().SetCustomEqNameText(i == 0 ? L"A" : L"B");
    ASSERT_EQ(Page().SaveCustomEq(), 1);
  }
  // The sliders are moved away from both stored sets, 1 and 4, so the values checked afterwards
  // can come from nowhere but the chosen equaliser.
  SetSliders(std::vector<int>(10, 0));
  Voice().SelectCustomEq(0);
  m_fake.calls.clear();
  Page().ApplyCustomEq();
  EXPECT_EQ(m_fake.SetsOf(L"EQ_Slider5"), std::vector<std::int32_t>{1});
  EXPECT_EQ(m_fake.SetsOf(L"Enable_EQ_GFX"), std::vector<std::int32_t>{1});
  EXPECT_EQ(Voice().GetEqBandValue(9), 1);
  EXPECT_EQ(Saved()["SystemSetStages"]["CustomEqSeletIndex"].asInt(), 0);
  // Preset 13 does the same for the selection.
  Voice().SelectCustomEq(1);
  Page().ApplyEqPreset(13);
  EXPECT_EQ(Page().EqBands(), std::vector<int>(10, 4));
}

TEST_F(HeadsetAudioTest, RestoringTheDefaultsKeepsTheCustomEqualisers) {
  Open();
  SetSliders(std::vector<int>(10, -6));
  Voice().SetCustomEqNameText(L"Mine");
  ASSERT_EQ(Page().SaveCustomEq(), 1);
  // A level other than the shipped 80 is stored first, so that the restore has something to undo.
  Voice().SetMicInValue(12);
  Page().SetMicVolume();
  Page().RestoreDefaultProfile();
  const Json::Value saved = Saved();
  EXPECT_EQ(saved["SystemSetStages"]["MicInValue"].asInt(), 80);  // the shipped value again
  ASSERT_EQ(saved["CustomEQNameInfo"].size(), 1u);
  EXPECT_EQ(saved["CustomEQNameInfo"][0]["Name"].asString(), "Mine");
  EXPECT_EQ(Bands(saved["CustomEQHzValueInfo"][0]), std::vector<int>(10, -6));
  EXPECT_EQ(Voice().GetCustomEqCount(), 1);
}

class HeadsetDeleteTest : public HeadsetPageFixture {
 protected:
  // Opens the page and saves C0, C1 and C2 with the gains 1, 6 and 11 in all bands, so a gain
  // tells which equaliser it came from. A failed assertion in here leaves this helper but not the
  // test that called it.
  void SaveThree() {
    Open();
    for (int i = 0; i < 3; ++i) {
      SetSliders(std::vector<int>(10, 5 * i + 1));
      Voice().SetCustomEqNameText((L"C" + std::to_wstring(i)).c_str());
      ASSERT_EQ(Page().SaveCustomEq(), 1);
    }
  }
};

// Names and gains are saved in two parallel arrays, matched by index. Deleting entry 0 must take
// it out of both, or C1 would be left with C0's gain 1 instead of its own 6.
TEST_F(HeadsetDeleteTest, DeletingTheFirstKeepsTheOthersGainsWithTheirNames) {
  SaveThree();
  Voice().SelectCustomEq(0);
  Page().DeleteCustomEq();
  const Json::Value saved = Saved();
  ASSERT_EQ(saved["CustomEQNameInfo"].size(), 2u);
  EXPECT_EQ(saved["CustomEQNameInfo"][0]["Name"].asString(), "C1");
  EXPECT_EQ(saved["CustomEQNameInfo"][1]["Name"].asString(), "C2");
  EXPECT_EQ(Bands(saved["CustomEQHzValueInfo"][0]), std::vector<int>(10, 6));
  EXPECT_EQ(Bands(saved["CustomEQHzValueInfo"][1]), std::vector<int>(10, 11));
  // The selection stays at index 0, which is now the equaliser that moved up.
  EXPECT_EQ(Voice().GetSelectedCustomEq(), 0);
  EXPECT_EQ(std::wstring(Voice().GetCustomEqNameAt(0).GetData()), L"C1");
}

TEST_F(HeadsetDeleteTest, DeletingAShownCustomEqualiserSetsTheChipToTheGainsShown) {
  SaveThree();
  Voice().SetEqBandValue(0, 1);
  Page().SetEqBand(0);  // the custom type is shown
  Voice().SelectCustomEq(0);
  // Cleared after the set-up, so the writes checked below are those of the deletion: C0 goes, C1
  // moves up, and its gain 6 is sent and shown.
  m_fake.calls.clear();
  Page().DeleteCustomEq();
  EXPECT_EQ(Voice().GetEqBandValue(3), 6);
  EXPECT_EQ(m_fake.SetsOf(L"EQ_Slider4"), std::vector<std::int32_t>{6});
  EXPECT_EQ(m_fake.SetsOf(L"Enable_EQ_GFX"), std::vector<std::int32_t>{1});
}

TEST_F(HeadsetDeleteTest, DeletingTheLastGivesPresetOneAndAnEmptyList) {
  SaveThree();
  for (int i = 0; i < 3; ++i) {
    // Index 0 each time, because the remaining entries move up after a deletion.
    Voice().SelectCustomEq(0);
    Page().DeleteCustomEq();
  }
  EXPECT_EQ(Voice().GetCustomEqCount(), 0);
  const Json::Value saved = Saved();
  // An emptied list may be saved as an empty array or left out altogether; reading an absent key
  // from a const Json::Value gives null.
  EXPECT_TRUE(saved["CustomEQNameInfo"].isNull() || saved["CustomEQNameInfo"].empty());
  EXPECT_EQ(saved["SystemSetStages"]["EqType"].asInt(), 1);
  EXPECT_TRUE(Selected(L"6533_eq_option_1"));
  EXPECT_FALSE(Find(L"custom_eq_option_layout")->IsEnabled());
  EXPECT_EQ(Page().EqBands(), CMorvantaHS6533Device::PresetGains(1));
  // 11 is the second gain of preset 1, so the chip was set to the preset and not just the panel.
  EXPECT_EQ(m_fake.lastSet[L"EQ_Slider2"], 11);
  // Nothing selected: nothing happens.
  m_fake.calls.clear();
  Page().DeleteCustomEq();
  EXPECT_TRUE(m_fake.calls.empty());
}

TEST_F(HeadsetAudioTest, AFailedMuteWriteLeavesFlagOptionAndProfile) {
  Open();
  const struct {
    void (CMorvantaHS6533Device::*toggle)();
    const wchar_t* property;
    const wchar_t* option;
  } cases[] = {{&CMorvantaHS6533Device::ToggleMicMute, L"MuteControl", L"6533_MicIn_option"},
               {&CMorvantaHS6533Device::ToggleMonitorMute, L"AAMuteControl", L"6533_MicMoniter_option"}};
  for (const auto& c : cases) {
    const int micMuted = Page().IsMicMuted();
    const int monitorMuted = Page().IsMonitorMuted();
    const bool shown = Selected(c.option);
    const std::string before = SavedText();
    // A set result other than 0 means that the library refused the write. The toggle must then
    // leave flag, option and file as they were.
    m_fake.setResults[c.property] = 4;
    (Page().*c.toggle)();
    EXPECT_EQ(Page().IsMicMuted(), micMuted);
    EXPECT_EQ(Page().IsMonitorMuted(), monitorMuted);
    EXPECT_EQ(Selected(c.option), shown);
    EXPECT_EQ(SavedText(), before);
    // The same toggle now has to work, which shows that the refusal was what held it back before.
    m_fake.setResults.erase(c.property);
    (Page().*c.toggle)();
    EXPECT_NE(Selected(c.option), shown);
  }
  const Json::Value saved = Saved();
  EXPECT_EQ(saved["SystemSetStages"]["MicInSelect"].asInt(), 0);       // muted now
  EXPECT_EQ(saved["SystemSetStages"]["MicMoniterSelect"].asInt(), 1);  // unmuted now
  // Refused writes are recorded too. Both attempts ask for 1, since the first left the flag
  // unchanged; had it flipped the flag, the second would have asked for 0.
  EXPECT_EQ(m_fake.SetsOf(L"MuteControl"), (std::vector<std::int32_t>{1, 1}));
}

TEST_F(HeadsetAudioTest, VolumesAreWrittenAsScalarsAndStoredOnlyWhenTakenUp) {
  Open();
  Voice().SetMicInValue(33);
  m_fake.setResults[L"VolumeScalarControl"] = 4;
  const std::string before = SavedText();
  Page().SetMicVolume();
  EXPECT_EQ(SavedText(), before);
  // After the refused write the settings keep 57, the level read from the chip, although the
  // slider already shows 33.
  EXPECT_EQ(Page().AudioSettings().micInValue, 57);
  m_fake.setResults.clear();
  Page().SetMicVolume();
  EXPECT_EQ(Saved()["SystemSetStages"]["MicInValue"].asInt(), 33);
  // Used up before the next page operation, which adds calls to the record and may move its
  // elements.
  const FakeCall& call = m_fake.calls.back();
  // The slider's 0 to 100 goes out as a fraction: 33 / 100 = 0.33, stored in the raw value as
  // float bits.
  EXPECT_FLOAT_EQ(AsFloat(call.raw), 0.33f);
  EXPECT_EQ(call.args[0], -1);
  Voice().SetMicMonitorValue(80);
  Page().SetMonitorVolume();
  EXPECT_EQ(m_fake.calls.back().name, L"AAVolumeScalarControl");
  EXPECT_EQ(m_fake.calls.back().args[0], 0);
  EXPECT_EQ(Saved()["SystemSetStages"]["MicMoniterValue"].asInt(), 80);
}

TEST_F(HeadsetAudioTest, AFailedVoiceWriteLeavesOptionAndProfile) {
  Open();
  const std::string before = SavedText();
  // The switch: the option goes back, nothing is stored.
  static_cast<DuiLib::COptionUI*>(Find(L"magic_enable_option")->GetInterface(L"Option"))->Selected(false, false);
  // The option was switched off on the panel just before, and ToggleMagicVoice() takes its new
  // state from there. With the write refused it has to switch the option on again.
  m_fake.setResults[L"Enable_MAGICVOICE"] = 4;
  Page().ToggleMagicVoice();
  EXPECT_TRUE(Magic().IsMagicEnabled());
  EXPECT_EQ(SavedText(), before);
  // The voice: the option shown stays the chip's.
  m_fake.setResults[L"MagicVoice_Selection"] = 4;
  Page().SelectMagicVoice(1);
  EXPECT_TRUE(Selected(L"magic_option_3"));
  EXPECT_EQ(Page().AudioSettings().magicType, 3);
  EXPECT_EQ(SavedText(), before);
  m_fake.setResults.clear();
  Page().SelectMagicVoice(2);
  // Voice 2 of the page is value 1 on the chip, while the profile stores the page's number 2.
  EXPECT_EQ(m_fake.lastSet[L"MagicVoice_Selection"], 1);
  EXPECT_EQ(Saved()["SystemSetStages"]["MagicType"].asInt(), 2);
  static_cast<DuiLib::COptionUI*>(Find(L"magic_enable_option")->GetInterface(L"Option"))->Selected(false, false);
  Page().ToggleMagicVoice();
  EXPECT_EQ(Saved()["SystemSetStages"]["MagicEnable"].asInt(), 0);
  // The voices can be chosen only while the voice changer is on.
  EXPECT_FALSE(Find(L"magic_option_layout")->IsEnabled());
  // Voices outside 1-4 do nothing.
  m_fake.calls.clear();
  Page().SelectMagicVoice(0);
  Page().SelectMagicVoice(5);
  EXPECT_TRUE(m_fake.calls.empty());
}

}  // namespace
}  // namespace headset_test
