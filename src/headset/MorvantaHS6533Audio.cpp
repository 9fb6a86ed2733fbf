// The headset page's audio settings: the library start, the chip's defaults and read-back, and
// the operations of the voice, equaliser and voice-changer controls.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "headset/MorvantaHS6533Device.h"
#include "panels/MagicControlUI.h"
#include "panels/Voice6533ControlUI.h"
#include "platform/Folders.h"
#include "platform/Trace.h"

using namespace DuiLib;

namespace {

// The equaliser type that stands for the user's own equalisers; types 1 to 12 are the presets of
// the table below.
constexpr int kCustom = CHs6533Profiledata::kCustomEqType;
constexpr std::int32_t kCaptureChannel = -1;
constexpr std::int32_t kMonitorChannel = 0;

// Band gains of the twelve presets, bands 1 to 10.
constexpr int kPresetGains[12][10] = {
    {7, 11, 2, -3, -1, 4, 9, 12, 9, 5},      {7, 11, 6, -3, -11, -1, 6, 13, 6, 13},
    {10, 4, 0, -3, -4, -3, -2, -1, 0, 0},    {2, 1, -2, -3, -5, -7, 0, 4, 9, 8},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          {7, 14, -13, -6, -1, 8, 13, 7, 2, 6},
    {14, 10, 4, 0, -4, -3, -1, 1, 2, 3},     {2, 1, -2, -3, -5, -1, 7, 11, 15, 13},
    {8, 2, -4, -8, 1, 3, 8, 11, 14, 16},     {-3, 4, 10, 0, -11, 3, 9, 13, 6, 0},
    {18, 14, 8, 2, -3, -6, -1, 2, 5, 6},     {2, 1, -2, -4, -8, 4, 12, 16, 18, 15},
};

// Bands count from 0 in this code and from 1 in the property names: band 0 is "EQ_Slider1", band 9
// is "EQ_Slider10".
std::wstring BandProperty(int band) { return L"EQ_Slider" + std::to_wstring(band + 1); }

// A volume scalar as a 0-100 level, rounded to the nearest step.
std::int32_t Level(double scalar) {
  // 0.456 gives 46, and a scalar outside 0 to 1, such as 1.2, ends at the nearer limit, here 100.
  // GetNumber has already refused NaN and infinity, so the cast to an integer gets a value in
  // range.
  const double level = std::round(scalar * 100.0);
  return static_cast<std::int32_t>(std::clamp(level, 0.0, 100.0));
}

bool SameNameIgnoringCase(const CDuiString& a, const CDuiString& b) { return a.CompareNoCase(b.GetData()) == 0; }

}  // namespace

// Presets count from 1, so preset 1 is row 0 of the table. Any other number gives an empty list,
// which ShowBands and WriteEqToChip take as no bands to set.
std::vector<int> CMorvantaHS6533Device::PresetGains(int preset) {
  if (preset < 1 || preset > 12) return {};
  return std::vector<int>(std::begin(kPresetGains[preset - 1]), std::end(kPresetGains[preset - 1]));
}

// ---------------------------------------------------------------------------------------------
// Property calls

int CMorvantaHS6533Device::SetInt(ConfLibDevice& endpoint, const wchar_t* name, std::int32_t value,
                                  const std::int32_t* args, int argCount) {
  // The buffers exist only after BuildPanel, so a call before it fails with -1 like a call without
  // ready audio. SetInt and GetNumber share these two buffers, so the contents last only until the
  // next property call.
  if (!AudioReady() || m_valueBuffers.size() < 2) return -1;
  std::vector<std::uint8_t>& buffer = m_valueBuffers[0];
  std::vector<std::uint8_t>& arguments = m_valueBuffers[1];
  // The value goes out as four raw bytes at the front of the buffer; clearing it first keeps the
  // text of an earlier answer from following them.
  std::fill(buffer.begin(), buffer.end(), 0);
  std::memcpy(buffer.data(), &value, sizeof value);
  if (args == nullptr) return m_conf->SetProperty(endpoint, name, buffer.data(), buffer.size(), nullptr, 0);
  std::fill(arguments.begin(), arguments.end(), 0);
  // argCount words are copied without a look at the buffer's size, so they must fit it; the
  // callers here pass at most three.
  std::memcpy(arguments.data(), args, sizeof(std::int32_t) * static_cast<size_t>(argCount));
  return m_conf->SetProperty(endpoint, name, buffer.data(), buffer.size(), arguments.data(), arguments.size());
}

// The property takes the float's bit pattern, not a converted number, so the four bytes are copied
// into an integer and sent by SetInt: 0.5f travels as 0x3F000000. A plain cast would send 0 for
// every volume below full. The channel goes along as the only argument word.
int CMorvantaHS6533Device::SetFloat(ConfLibDevice& endpoint, const wchar_t* name, float value, std::int32_t channel) {
  std::int32_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  return SetInt(endpoint, name, raw, &channel, 1);
}

// A set sends raw bytes, but a get is answered with text, which is parsed here. The result is 0
// with *value filled in, the library's own error, or -1 for an unusable answer; on a failure
// *value keeps what it had, so callers test the result before they read it.
int CMorvantaHS6533Device::GetNumber(ConfLibDevice& endpoint, const wchar_t* name, double* value,
                                     const std::int32_t* args, int argCount) {
  if (!AudioReady() || m_valueBuffers.size() < 2) return -1;
  std::vector<std::uint8_t>& buffer = m_valueBuffers[0];
  std::vector<std::uint8_t>& arguments = m_valueBuffers[1];
  std::uint8_t* argPointer = nullptr;
  if (args != nullptr) {
    std::fill(arguments.begin(), arguments.end(), 0);
    std::memcpy(arguments.data(), args, sizeof(std::int32_t) * static_cast<size_t>(argCount));
    argPointer = arguments.data();
  }
  std::wstring answer;
  const int result =
      m_conf->GetProperty(endpoint, name, buffer.data(), buffer.size(), argPointer, argPointer ? arguments.size() : 0, &answer);
  if (result != 0) return result;
  wchar_t* end = nullptr;
  const double v = std::wcstod(answer.c_str(), &end);
  // The whole answer must be one finite number: "0.37" passes, while an empty text, "0.37x" or
  // "inf" is refused.
  if (answer.empty() || end == answer.c_str() || *end != L'\0' || !std::isfinite(v)) return -1;
  *value = v;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Start and read-back

void CMorvantaHS6533Device::InitAudio() {
  // The flag is set before anything can fail, so the start is tried once per page and a later call
  // neither repeats it nor resets the chip again.
  if (m_audioStarted) return;
  m_audioStarted = true;
  // A binding that is already complete, such as a table given to Bind, is used as it is and no
  // library is loaded.
  if (!m_conf->IsBound() && m_conf->LoadConfLib(platform::ProgramFolder()) == 0) {
    m_audioState = AudioState::NoLibrary;
    ShowAudioState();
    return;
  }
  const ConfLibApi& api = m_conf->Api();
  if (api.ConfLibInit() != 0) {
    // Nothing of a library that did not start is used.
    m_conf->Notice(L"ConfLibInit called failed!");
    m_audioState = AudioState::InitFailed;
    ShowAudioState();
    return;
  }
  api.CreateDeviceList();
  std::uint32_t count = 0;
  // A failed count is treated as zero devices, which leads to the NoCard state below.
  if (api.GetDeviceCount(CONFLIB_FLOW_PLAYBACK, &count) != 0) count = 0;
  if (count != 0) m_conf->FindAudioDevices();
  // One usable endpoint is enough to go on: the state is NoCard only when both records still have
  // kind 0 after the search.
  if (count == 0 || (m_conf->Capture().record.kind == 0 && m_conf->Playback().record.kind == 0)) {
    m_audioState = AudioState::NoCard;
    ShowAudioState();
    return;
  }
  // Ready has to be set before the next two calls, because GetNumber and SetInt give up while
  // AudioReady() is false. The panels are told last, after the values have been read.
  m_audioState = AudioState::Ready;
  ResetChipDefaults();
  ReadBackAudio();
  ShowAudioState();
}

// Each property is read first and set to zero only when it gives no usable number, so a value the
// chip already holds survives the start. The value read into v is not used, and a set that fails
// is passed over so that the remaining properties still get their turn.
void CMorvantaHS6533Device::ResetChipDefaults() {
  ConfLibDevice& playback = m_conf->Playback();
  ConfLibDevice& capture = m_conf->Capture();
  double v = 0;
  const std::int32_t surround[3] = {4, -1, 0};
  if (GetNumber(playback, L"VirtualSurroundEffectControl", &v, surround, 3) != 0) {
    SetInt(playback, L"VirtualSurroundEffectControl", 0, surround, 3);
  }
  const std::int32_t zeroed[3] = {0, 0, 0};
  if (GetNumber(capture, L"Enable_ENC_LFX", &v, zeroed, 3) != 0) SetInt(capture, L"Enable_ENC_LFX", 0);
  const std::int32_t captureChannel = kCaptureChannel;
  // The capture volumes are asked for with channel -1 and the AA volumes with channel 0; each set
  // below names the same channel as the get before it.
  const std::int32_t monitorChannel = kMonitorChannel;
  if (GetNumber(capture, L"VolumeControl", &v, &captureChannel, 1) != 0) SetFloat(capture, L"VolumeControl", 0.0f, kCaptureChannel);
  if (GetNumber(playback, L"Enable_EQ_GFX", &v) != 0) SetInt(playback, L"Enable_EQ_GFX", 0);
  for (int b = 0; b < kBandCount; ++b) {
    const std::wstring name = BandProperty(b);
    if (GetNumber(playback, name.c_str(), &v) != 0) SetInt(playback, name.c_str(), 0);
  }
  for (const wchar_t* name : {L"Enable_RFX_GFX", L"RFX_ENVIRONMENT", L"RFX_ROOMSIZE"}) {
    if (GetNumber(playback, name, &v) != 0) SetInt(playback, name, 0);
  }
  if (GetNumber(capture, L"MuteControl", &v) != 0) SetInt(capture, L"MuteControl", 0);
  if (GetNumber(capture, L"VolumeScalarControl", &v, &captureChannel, 1) != 0) {
    SetFloat(capture, L"VolumeScalarControl", 0.0f, kCaptureChannel);
  }
  if (GetNumber(capture, L"AAVolumeControl", &v, &monitorChannel, 1) != 0) SetFloat(capture, L"AAVolumeControl", 0.0f, kMonitorChannel);
  if (GetNumber(capture, L"AAMuteControl", &v) != 0) SetInt(capture, L"AAMuteControl", 0);
  if (GetNumber(capture, L"AAVolumeScalarControl", &v, &monitorChannel, 1) != 0) {
    SetFloat(capture, L"AAVolumeScalarControl", 0.0f, kMonitorChannel);
  }
  for (const wchar_t* name : {L"Enable_MAGICVOICE", L"MagicVoice_Selection"}) {
    if (GetNumber(capture, name, &v) != 0) SetInt(capture, name, 0);
  }
}

// Runs at the audio start and again after a profile is loaded, so what the chip reports replaces
// the profile's values in m_audio. A property that can't be read leaves the profile's value in
// place. Nothing is saved here.
void CMorvantaHS6533Device::ReadBackAudio() {
  if (!AudioReady()) return;
  ConfLibDevice& capture = m_conf->Capture();
  const std::int32_t captureChannel = kCaptureChannel;
  const std::int32_t monitorChannel = kMonitorChannel;
  double v = 0;
  if (GetNumber(capture, L"MuteControl", &v) == 0) {
    // The chip stores "muted" while the profile stores "selected", so the two are opposites: a
    // muted microphone gives m_micMuted 1 and micInSelect 0. ToggleMute keeps the same relation.
    m_micMuted = v != 0 ? 1 : 0;
    m_audio.micInSelect = m_micMuted ? 0 : 1;
  }
  if (GetNumber(capture, L"VolumeScalarControl", &v, &captureChannel, 1) == 0) m_audio.micInValue = Level(v);
  // This read only tests whether the monitor can be used: its number is overwritten by the next
  // read, and when it fails both monitor settings stay as they were.
  if (GetNumber(capture, L"GetAAMaxVol", &v) == 0) {
    if (GetNumber(capture, L"AAMuteControl", &v) == 0) {
      m_monitorMuted = v != 0 ? 1 : 0;
      m_audio.micMonitorSelect = m_monitorMuted ? 0 : 1;
    }
    if (GetNumber(capture, L"AAVolumeScalarControl", &v, &monitorChannel, 1) == 0) m_audio.micMonitorValue = Level(v);
  }
  // Without the feature bit the property is not even asked for, and magicEnable keeps the
  // profile's value.
  if ((capture.f0 & CConfLib::kFeatureMagicVoice) != 0 && GetNumber(capture, L"Enable_MAGICVOICE", &v) == 0) {
    m_audio.magicEnable = v != 0 ? 1 : 0;
  }
  // The chip counts voices from 0 and the page from 1, so an answer of 2 becomes type 3. An answer
  // such as 4 or 1.5 is ignored, which keeps magicType within 1 to 4.
  if (GetNumber(capture, L"MagicVoice_Selection", &v) == 0 && v >= 0 && v <= 3 && v == std::floor(v)) {
    m_audio.magicType = static_cast<std::int32_t>(v) + 1;
  }
}

void CMorvantaHS6533Device::ShowAudioState() {
  // Both panels get the same availability, but only the voice panel also gets the string for the
  // reason, picked by the lambda that is called on the spot. Either panel may be missing.
  const bool ready = AudioReady();
  if (m_voicePanel != nullptr) m_voicePanel->SetAudioAvailable(ready, [this]() -> const wchar_t* {
    switch (m_audioState) {
      case AudioState::NoLibrary: return L"hs_audio_no_library";
      case AudioState::InitFailed: return L"hs_audio_init_failed";
      case AudioState::NoCard: return L"hs_audio_no_card";
      default: return L"hs_audio_state_ok";
    }
  }());
  if (m_magicPanel != nullptr) m_magicPanel->SetAudioAvailable(ready);
}

// ---------------------------------------------------------------------------------------------
// Storing

void CMorvantaHS6533Device::StoreAndSave() {
  // m_audio is the working copy. It has to go into the profile before the save, or the file would
  // be written with the settings from before the change.
  m_profile.SetSystemSetStages(m_audio);
  SaveDeviceProfile();
}

// Turns the equaliser on and then sends band after band. A list shorter than the band count sets
// only the bands it has. The results are not looked at, so callers can't tell from this call
// whether the chip took the gains.
void CMorvantaHS6533Device::WriteEqToChip(const std::vector<int>& gains) {
  ConfLibDevice& playback = m_conf->Playback();
  SetInt(playback, L"Enable_EQ_GFX", 1);
  for (int b = 0; b < kBandCount && b < static_cast<int>(gains.size()); ++b) {
    SetInt(playback, BandProperty(b).c_str(), gains[static_cast<size_t>(b)]);
  }
}

void CMorvantaHS6533Device::ShowBands(const std::vector<int>& gains) {
  if (m_voicePanel == nullptr) return;
  for (int b = 0; b < kBandCount && b < static_cast<int>(gains.size()); ++b) {
    m_voicePanel->SetEqBandValue(b, gains[static_cast<size_t>(b)]);
  }
}

std::vector<int> CMorvantaHS6533Device::SliderBands() {
  std::vector<int> gains(kBandCount, 0);
  // Without a panel there are no sliders to read, so the gains last applied stand in for them.
  if (m_voicePanel == nullptr) return m_eqBands;
  for (int b = 0; b < kBandCount; ++b) {
    const int v = m_voicePanel->GetEqBandValue(b);
    gains[static_cast<size_t>(b)] = v;
  }
  return gains;
}

// ---------------------------------------------------------------------------------------------
// Microphone and monitor

bool CMorvantaHS6533Device::ToggleMute(int& flag, const wchar_t* property, std::int32_t& select, bool monitor) {
  // The flag is flipped and shown before the chip is asked. From 0 it becomes 1, the option is
  // deselected, and once the chip accepts, select becomes 0 and is saved. On a refusal the flag
  // and option go back, and the profile is not touched.
  const int before = flag;
  flag = flag ? 0 : 1;
  auto showOption = [&](bool selected) {
    if (m_voicePanel == nullptr) return;
    if (monitor) {
      m_voicePanel->SetMicMonitorSelected(selected);
    } else {
      m_voicePanel->SetMicInSelected(selected);
    }
  };
  showOption(flag == 0);
  if (SetInt(m_conf->Capture(), property, flag) != 0) {
    // The chip did not take it: the flag and the option show what the chip still has.
    flag = before;
    showOption(flag == 0);
    return false;
  }
  select = flag ? 0 : 1;
  StoreAndSave();
  return true;
}

void CMorvantaHS6533Device::ToggleMicMute() { ToggleMute(m_micMuted, L"MuteControl", m_audio.micInSelect, false); }

void CMorvantaHS6533Device::ToggleMonitorMute() {
  ToggleMute(m_monitorMuted, L"AAMuteControl", m_audio.micMonitorSelect, true);
}

void CMorvantaHS6533Device::SetMicVolume() {
  if (m_voicePanel == nullptr) return;
  const int v = m_voicePanel->GetMicInValue();
  // A negative slider value changes nothing, and one above 100 counts as 100. Level 50 is sent as
  // 0.5, the reverse of Level(). The profile is changed only after the chip has accepted the
  // volume.
  if (v < 0) return;
  const int level = std::min(v, 100);
  if (SetFloat(m_conf->Capture(), L"VolumeScalarControl", static_cast<float>(level) / 100.0f, kCaptureChannel) != 0) return;
  m_audio.micInValue = level;
  StoreAndSave();
}

void CMorvantaHS6533Device::SetMonitorVolume() {
  if (m_voicePanel == nullptr) return;
  const int v = m_voicePanel->GetMicMonitorValue();
  if (v < 0) return;
  const int level = std::min(v, 100);
  // Works as SetMicVolume does, with the monitor's property and channel 0.
  if (SetFloat(m_conf->Capture(), L"AAVolumeScalarControl", static_cast<float>(level) / 100.0f, kMonitorChannel) != 0) {
    return;
  }
  m_audio.micMonitorValue = level;
  StoreAndSave();
}

// ---------------------------------------------------------------------------------------------
// Equaliser

void CMorvantaHS6533Device::ApplyEqPreset(int n) {
  // Type 13 or whatever value kCustom has is not a row of the table, so it is handled before the
  // range check that would drop it.
  if (n == kCustom) {
    ApplyCustomEq();
    return;
  }
  if (n < 1 || n > 12) return;
  const std::vector<int> gains = PresetGains(n);
  m_audio.eqType = n;
  ShowBands(gains);
  WriteEqToChip(gains);
  // The panel, the chip, m_eqBands and the profile all get the same gains. The profile stores the
  // choice whatever the chip answered, since WriteEqToChip reports nothing.
  m_eqBands = gains;
  m_profile.SetEqValues(n, gains);
  StoreAndSave();
}

void CMorvantaHS6533Device::SetEqBand(int band) {
  if (m_voicePanel == nullptr || band < 0 || band >= kBandCount) return;
  // Moving a band while a preset is active turns the page to custom mode: the preset type is
  // replaced, no stored equaliser is selected, and the custom layout opens. Further moves skip
  // this step.
  if (m_audio.eqType != kCustom) {
    m_audio.eqType = kCustom;
    m_voicePanel->SelectEqPreset(kCustom);
    m_voicePanel->SelectCustomEq(-1);
    m_voicePanel->EnableCustomEqLayout(true);
  }
  const int value = m_voicePanel->GetEqBandValue(band);
  // Only this one band goes to the chip and to m_eqBands, and nothing is saved, so dragging a
  // slider writes no file. SaveCustomEq stores the result later.
  m_eqBands[static_cast<size_t>(band)] = value;
  SetInt(m_conf->Playback(), BandProperty(band).c_str(), value);
}

void CMorvantaHS6533Device::ApplyCustomEq() {
  if (m_voicePanel == nullptr) return;
  const int index = m_voicePanel->GetSelectedCustomEq();
  // No selection, or one beyond the names, leaves the chip and the profile as they are.
  if (index < 0 || index >= static_cast<int>(m_customEqNames.size())) return;
  std::vector<int> gains = m_profile.GetCustomEqValues(index);
  // A stored list of another length is cut or filled with zeros, so every band gets a value and
  // none keeps the gain of the equaliser before.
  gains.resize(kBandCount, 0);
  m_eqBands = gains;
  ShowBands(gains);
  WriteEqToChip(gains);
  m_audio.customEqSelectIndex = index;
  StoreAndSave();
}

// Returns 1 when the gains were stored, 0 when the name is taken and -1 when nothing could be
// saved; m_lastSaveFull tells a full list apart from the other -1 cases.
int CMorvantaHS6533Device::SaveCustomEq() {
  m_lastSaveFull = false;
  if (m_voicePanel == nullptr) return -1;
  const CDuiString name = m_voicePanel->GetCustomEqNameText();
  // With no name typed, the selected equaliser is overwritten with the slider positions and keeps
  // its name.
  if (name.IsEmpty()) {
    const int index = m_voicePanel->GetSelectedCustomEq();
    if (index < 0 || index >= static_cast<int>(m_customEqNames.size())) return -1;
    m_eqBands = SliderBands();
    m_profile.SetCustomEqValues(index, m_eqBands);
    m_audio.customEqSelectIndex = index;
    StoreAndSave();
    return 1;
  }
  // The full list is checked before the names, so with no room left even a name that exists gives
  // -1 and not 0.
  if (m_customEqNames.size() >= static_cast<size_t>(kMaxCustomEq)) {
    m_lastSaveFull = true;
    return -1;
  }
  for (const CDuiString& existing : m_customEqNames) {
    if (SameNameIgnoringCase(existing, name)) return 0;
  }
  // The name is added at the end of the panel's list and of m_customEqNames alike, because one
  // index serves for the panel, the names and the gains in the profile.
  m_voicePanel->AddCustomEqName(name);
  m_customEqNames.push_back(name);
  const int index = static_cast<int>(m_customEqNames.size()) - 1;
  m_eqBands = SliderBands();
  m_profile.SetCustomEqValues(index, m_eqBands);
  m_voicePanel->SelectCustomEq(index);
  m_audio.customEqSelectIndex = index;
  m_profile.SetCustomEqNames(m_customEqNames);
  StoreAndSave();
  return 1;
}

void CMorvantaHS6533Device::DeleteCustomEq() {
  if (m_voicePanel == nullptr) return;
  const int index = m_voicePanel->GetSelectedCustomEq();
  if (index < 0 || index >= static_cast<int>(m_customEqNames.size())) return;
  // Taken now because the last branch changes eqType.
  const bool customShown = m_audio.eqType == kCustom;
  // The count from before the removal is the loop's limit. With four equalisers and index 1, the
  // gains of 2 go to 1, then those of 3 to 2; going upwards, each list is read before it is
  // overwritten.
  const int count = static_cast<int>(m_customEqNames.size());
  // The gains of the following equalisers move down one place with their names.
  for (int i = index; i + 1 < count; ++i) m_profile.SetCustomEqValues(i, m_profile.GetCustomEqValues(i + 1));
  m_voicePanel->RemoveCustomEqAt(index);
  m_customEqNames.erase(m_customEqNames.begin() + index);
  m_profile.SetCustomEqNames(m_customEqNames);
  if (!m_customEqNames.empty()) {
    m_voicePanel->SelectCustomEq(0);
    m_audio.customEqSelectIndex = 0;
    // While a preset is in use, only the selection moves to the first entry; the sliders and the
    // chip keep the preset's gains.
    if (customShown) {
      // The first custom equaliser is now shown, and the chip is given what is shown.
      m_eqBands = m_profile.GetCustomEqValues(0);
      m_eqBands.resize(kBandCount, 0);
      ShowBands(m_eqBands);
      WriteEqToChip(m_eqBands);
    }
  } else {
    // With no custom equaliser left the page falls back to preset 1, with the gains the profile
    // holds for it, and the custom layout is closed.
    m_audio.eqType = 1;
    m_audio.customEqSelectIndex = 0;
    m_voicePanel->SelectEqPreset(1);
    m_voicePanel->SelectCustomEq(-1);
    m_eqBands = m_profile.GetEqValues(1);
    m_eqBands.resize(kBandCount, 0);
    ShowBands(m_eqBands);
    m_voicePanel->EnableCustomEqLayout(false);
    WriteEqToChip(m_eqBands);
  }
  StoreAndSave();
}

// ---------------------------------------------------------------------------------------------
// Voice changer

void CMorvantaHS6533Device::ToggleMagicVoice() {
  if (m_magicPanel == nullptr) return;
  // The panel's option already shows the user's choice, so it is read here and not flipped. The
  // profile follows only if the chip accepts.
  const bool on = m_magicPanel->IsMagicEnabled();
  ConfLibDevice& capture = m_conf->Capture();
  if (SetInt(capture, L"Enable_MAGICVOICE", on ? 1 : 0) != 0) {
    // The chip kept its state: so do the option and the profile.
    m_magicPanel->SetMagicEnabled(m_audio.magicEnable != 0);
    return;
  }
  m_magicPanel->EnableMagicOptions(on);
  // Turning the voice changer on also switches the chip's microphone echo off; turning it off does
  // not bring the echo back.
  if (on) SetInt(capture, L"Enable_MICECHO", 0);
  m_audio.magicEnable = on ? 1 : 0;
  StoreAndSave();
}

void CMorvantaHS6533Device::SelectMagicVoice(int n) {
  if (m_magicPanel == nullptr || n < 1 || n > CMagicControlUI::kMagicTypeCount) return;
  // Types count from 1 on the page and from 0 on the chip, so type 3 is sent as 2. On a refusal
  // the panel goes back to the type in m_audio, which is still the old one.
  if (SetInt(m_conf->Capture(), L"MagicVoice_Selection", n - 1) != 0) {
    m_magicPanel->SelectMagicType(m_audio.magicType);
    return;
  }
  m_audio.magicType = n;
  m_magicPanel->SelectMagicType(n);
  StoreAndSave();
}
