// The audio chip library as the program loads it, with its mixer access pointed at a double:
// the device list, properties that reach the mixer and those it keeps, and its answers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "MixerDouble.h"
#include "headset/ConfLib.h"

using headset_test::CMixerDouble;

namespace {

class ConfLibLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path lib(LOMAR_CONFLIB_PATH);
    // The binding loads "SDK/libosConfLib.so" under the program folder: the build's folder.
    m_programFolder = lib.parent_path().parent_path().wstring() + L"/";
    ASSERT_EQ(m_binding.LoadConfLib(m_programFolder), 1);
    auto setMixer = reinterpret_cast<int (*)(const ConfLibMixerOps*)>(dlsym(RTLD_DEFAULT, "ConfLibSetMixer"));
    if (setMixer == nullptr) {
      void* handle = dlopen(LOMAR_CONFLIB_PATH, RTLD_NOW | RTLD_NOLOAD);
      ASSERT_NE(handle, nullptr);
      setMixer = reinterpret_cast<int (*)(const ConfLibMixerOps*)>(dlsym(handle, "ConfLibSetMixer"));
      dlclose(handle);
    }
    ASSERT_NE(setMixer, nullptr);
    m_setMixer = setMixer;
    m_ops = m_mixer.Ops();
  }
  void TearDown() override {
    Api().ConfLibUnInit();
    m_setMixer(nullptr);
  }
  const ConfLibApi& Api() { return m_binding.Api(); }
  void Start() {
    ASSERT_EQ(m_setMixer(&m_ops), 0);
    ASSERT_EQ(Api().ConfLibInit(), 0);
    ASSERT_EQ(Api().CreateDeviceList(), 0);
    m_binding.FindAudioDevices();
  }
  std::wstring Get(ConfLibDevice& d, const wchar_t* name, int* result = nullptr) {
    std::vector<std::uint8_t> buffer(1024, 0xAA);
    std::wstring answer;
    const int r = m_binding.GetProperty(d, name, buffer.data(), buffer.size(), nullptr, 0, &answer);
    if (result != nullptr) *result = r;
    return r == 0 ? answer : L"<" + std::to_wstring(r) + L">";
  }
  int SetInt(ConfLibDevice& d, const wchar_t* name, std::int32_t v) {
    std::vector<std::uint8_t> buffer(1024, 0);
    std::memcpy(buffer.data(), &v, sizeof v);
    return m_binding.SetProperty(d, name, buffer.data(), buffer.size(), nullptr, 0);
  }
  int SetFloat(ConfLibDevice& d, const wchar_t* name, float v, std::int32_t channel) {
    std::vector<std::uint8_t> buffer(1024, 0), args(12, 0);
    std::memcpy(buffer.data(), &v, sizeof v);
    std::memcpy(args.data(), &channel, sizeof channel);
    return m_binding.SetProperty(d, name, buffer.data(), buffer.size(), args.data(), args.size());
  }

  CConfLib m_binding;
  std::wstring m_programFolder;
  CMixerDouble m_mixer;
  ConfLibMixerOps m_ops{};
  int (*m_setMixer)(const ConfLibMixerOps*) = nullptr;
};

TEST_F(ConfLibLibraryTest, LoadsFromTheProgramFoldersSdkOnlyAndBindsEveryEntryPoint) {
  const ConfLibApi& api = Api();
  EXPECT_TRUE(api.Complete());
  EXPECT_NE(api.RegisterCallbackFunction, nullptr);
  EXPECT_NE(api.CloseTestSound, nullptr);
  CConfLib other;
  EXPECT_EQ(other.LoadConfLib(L"/nonexistent-folder/"), 0);
  EXPECT_FALSE(other.IsBound());
}

TEST_F(ConfLibLibraryTest, TheChipsCardComesFirstAndIsFlagged) {
  m_mixer.AddCard(0, "Webcam", 0x046D, 0x0825, false, true);
  m_mixer.AddCard(1, "Speakers", 0x1234, 0x0001, true, false);
  m_mixer.AddHeadset(3);
  Start();
  std::uint32_t count = 0;
  ASSERT_EQ(Api().GetDeviceCount(CONFLIB_FLOW_PLAYBACK, &count), 0);
  EXPECT_EQ(count, 2u);
  ASSERT_EQ(Api().GetDeviceCount(CONFLIB_FLOW_CAPTURE, &count), 0);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(m_binding.Playback().record.kind, 1u);
  EXPECT_EQ(m_binding.Playback().record.flag, 1u);
  EXPECT_EQ(m_binding.Playback().record.d2, 3u);
  EXPECT_EQ(m_binding.Capture().record.kind, 2u);
  EXPECT_EQ(m_binding.Capture().record.d2, 3u);
  EXPECT_EQ(m_binding.Capture().f0 & CConfLib::kFeatureMagicVoice, CConfLib::kFeatureMagicVoice);
  EXPECT_EQ(m_binding.Playback().f0, 0);
  ConfLibDeviceRecord r{};
  EXPECT_NE(Api().GetDeviceById(CONFLIB_FLOW_PLAYBACK, 2, &r), 0);
  EXPECT_NE(Api().GetDeviceById(7, 0, &r), 0);
}

TEST_F(ConfLibLibraryTest, WithoutTheChipNoPlaybackEndpointIsChosen) {
  m_mixer.AddCard(1, "Speakers", 0x1234, 0x0001, true, true);
  Start();
  EXPECT_EQ(m_binding.Playback().record.kind, 0u);
  EXPECT_EQ(m_binding.Capture().record.kind, 2u);  // any capture device is taken
}

TEST_F(ConfLibLibraryTest, VolumeAndMuteReachTheMixerControls) {
  m_mixer.AddHeadset(2);
  Start();
  ConfLibDevice& mic = m_binding.Capture();
  EXPECT_EQ(SetFloat(mic, L"VolumeScalarControl", 0.42f, -1), 0);
  EXPECT_NEAR(m_mixer.Control(2, "Mic Capture Volume"), 0.42, 1e-6);
  EXPECT_EQ(SetInt(mic, L"MuteControl", 1), 0);
  EXPECT_EQ(m_mixer.Control(2, "Mic Capture Switch"), 0.0);  // muted: the capture switch is off
  EXPECT_EQ(Get(mic, L"MuteControl"), L"1");
  EXPECT_EQ(SetFloat(mic, L"AAVolumeScalarControl", 0.5f, 0), 0);
  EXPECT_EQ(m_mixer.Control(2, "Mic Playback Volume"), 0.5);
  EXPECT_EQ(SetInt(mic, L"AAMuteControl", 0), 0);
  EXPECT_EQ(m_mixer.Control(2, "Mic Playback Switch"), 1.0);
  m_mixer.controls[{2, "Mic Capture Volume"}] = 0.25;
  EXPECT_EQ(Get(mic, L"VolumeScalarControl"), L"0.250000");
  EXPECT_EQ(Get(mic, L"GetAAMaxVol"), L"0");
}

TEST_F(ConfLibLibraryTest, MixerFailuresAndBadValuesAreRefused) {
  m_mixer.AddHeadset(4);
  Start();
  ConfLibDevice& mic = m_binding.Capture();
  m_mixer.failing.insert("Mic Capture Switch");
  EXPECT_EQ(SetInt(mic, L"MuteControl", 1), CONFLIB_E_MIXER);
  int result = 0;
  Get(mic, L"MuteControl", &result);
  EXPECT_EQ(result, CONFLIB_E_MIXER);
  const struct {
    const wchar_t* name;
    std::int32_t raw;
  } bad[] = {{L"MuteControl", 2}, {L"MagicVoice_Selection", 4}, {L"Enable_MAGICVOICE", -1}};
  for (const auto& b : bad) EXPECT_EQ(SetInt(mic, b.name, b.raw), CONFLIB_E_ARGUMENT);
  EXPECT_EQ(SetFloat(mic, L"VolumeScalarControl", 1.5f, -1), CONFLIB_E_ARGUMENT);
  EXPECT_EQ(SetFloat(mic, L"VolumeScalarControl", std::nanf(""), -1), CONFLIB_E_ARGUMENT);
  EXPECT_EQ(m_mixer.sets.size(), 0u);
}

TEST_F(ConfLibLibraryTest, EffectsAreKeptPerEndpointAndUnsetOnesAnswerNothing) {
  m_mixer.AddHeadset(5);
  Start();
  ConfLibDevice& out = m_binding.Playback();
  ConfLibDevice& mic = m_binding.Capture();
  int result = 0;
  Get(out, L"EQ_Slider3", &result);
  EXPECT_EQ(result, CONFLIB_E_UNSET);
  EXPECT_EQ(SetInt(out, L"EQ_Slider3", -7), 0);
  EXPECT_EQ(Get(out, L"EQ_Slider3"), L"-7");
  EXPECT_EQ(SetInt(mic, L"MagicVoice_Selection", 2), 0);
  EXPECT_EQ(Get(mic, L"MagicVoice_Selection"), L"2");
  // A property of the other endpoint kind is not there.
  EXPECT_EQ(SetInt(mic, L"EQ_Slider3", 1), CONFLIB_E_UNSET);
  EXPECT_EQ(SetInt(out, L"NoSuchProperty", 1), CONFLIB_E_UNSET);
  EXPECT_TRUE(m_mixer.sets.empty());
  // A record the list never gave is refused.
  ConfLibDevice forged = mic;
  forged.record.d2 = 99;
  EXPECT_EQ(SetInt(forged, L"MagicVoice_Selection", 1), CONFLIB_E_ARGUMENT);
}

TEST_F(ConfLibLibraryTest, AnswersAreTerminatedAndRefusedWhenTheBufferIsTooSmall) {
  m_mixer.AddHeadset(6);
  Start();
  ConfLibDevice& mic = m_binding.Capture();
  wchar_t small[4];
  std::wmemset(small, L'x', 4);
  void* value = small;
  // "131072,0,0,0,0,0,0" cannot fit in four characters.
  EXPECT_EQ(Api().PropertyControl(mic.record, L"GetSupportFeature", &value, sizeof small, nullptr, 0, 0), CONFLIB_E_SPACE);
  EXPECT_EQ(Api().PropertyControl(mic.record, L"MuteControl", &value, 0, nullptr, 0, 0), CONFLIB_E_ARGUMENT);
  void* none = nullptr;
  EXPECT_EQ(Api().PropertyControl(mic.record, L"MuteControl", &none, 64, nullptr, 0, 0), CONFLIB_E_ARGUMENT);
  EXPECT_EQ(Api().PropertyControl(mic.record, L"MuteControl", &value, sizeof small, nullptr, 0, 0), 0);
  EXPECT_EQ(std::wstring(small), L"0");
}

TEST_F(ConfLibLibraryTest, NothingAnswersBeforeTheListIsMade) {
  ASSERT_EQ(m_setMixer(&m_ops), 0);
  Api().ConfLibUnInit();
  EXPECT_NE(Api().CreateDeviceList(), 0);  // not initialised
  std::uint32_t count = 9;
  EXPECT_EQ(Api().GetDeviceCount(CONFLIB_FLOW_PLAYBACK, &count), CONFLIB_E_STATE);
  EXPECT_EQ(count, 0u);
}

}  // namespace
