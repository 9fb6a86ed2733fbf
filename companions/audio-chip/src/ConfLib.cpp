// The audio chip configuration library. It lists the USB sound cards as playback and capture
// endpoints, the headset's chip first, and answers the named properties of each endpoint.
// Volumes and mutes go to the card's ALSA mixer controls where the card has them. The chip's own
// effects (equaliser, surround, noise cancelling, reverb, voice changer, echo) have no known wire
// form on Linux, so their values are kept here, per endpoint, for as long as the library is loaded.
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "AlsaMixer.h"
#include "osConfLib.h"

// C linkage and default visibility let a program find these functions by their plain names, even
// where the rest of the library is built hidden.
#define CONFLIB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The headset's audio chip as USB shows it.
constexpr uint16_t kChipVendor = 0x0C76;
constexpr uint16_t kChipProduct = 0x1630;
// The capacity handed to the mixer's listCards; CreateDeviceList leaves out cards beyond it.
constexpr uint32_t kMaxCards = 32;
// Capture feature word 0: the voice changer can be read back.
constexpr int32_t kFeatureMagicVoice = 0x20000;

// Int and Float values arrive as four raw bytes when set and go back as text when read. A Query
// can only be read, and its answer is worked out on the spot.
enum class Form { Int, Float, Query };

// One row of the property table, which drives the checks and the routing in Control. A row that
// names a mixer control still falls back to the kept value on a card without that control.
struct Property {
  const wchar_t* name;
  uint32_t kind;             // the endpoint kind that has it
  Form form;
  const char* mixerControl;  // null: kept by the library
  bool inverted;             // a mute kept as the mixer's "Switch" (on = not muted)
  int32_t minimum;
  int32_t maximum;
};

// Marks an open bound: InRange compares nothing against it, and -kAny still fits in an int32_t.
constexpr int32_t kAny = INT32_MAX;

// Kind 0 means that both endpoint kinds have the property. The bounds of Query rows are not looked
// at, because Control answers a Query before it checks any range.
const Property kProperties[] = {
    {L"MuteControl", CONFLIB_KIND_CAPTURE, Form::Int, "Mic Capture Switch", true, 0, 1},
    {L"VolumeScalarControl", CONFLIB_KIND_CAPTURE, Form::Float, "Mic Capture Volume", false, 0, 1},
    {L"VolumeControl", CONFLIB_KIND_CAPTURE, Form::Float, nullptr, false, -kAny, kAny},
    {L"AAMuteControl", CONFLIB_KIND_CAPTURE, Form::Int, "Mic Playback Switch", true, 0, 1},
    {L"AAVolumeScalarControl", CONFLIB_KIND_CAPTURE, Form::Float, "Mic Playback Volume", false, 0, 1},
    {L"AAVolumeControl", CONFLIB_KIND_CAPTURE, Form::Float, nullptr, false, -kAny, kAny},
    {L"Enable_ENC_LFX", CONFLIB_KIND_CAPTURE, Form::Int, nullptr, false, 0, 1},
    {L"Enable_MAGICVOICE", CONFLIB_KIND_CAPTURE, Form::Int, nullptr, false, 0, 1},
    {L"Enable_MICECHO", CONFLIB_KIND_CAPTURE, Form::Int, nullptr, false, 0, 1},
    {L"MagicVoice_Selection", CONFLIB_KIND_CAPTURE, Form::Int, nullptr, false, 0, 3},
    {L"GetAAMaxVol", CONFLIB_KIND_CAPTURE, Form::Query, "Mic Playback Volume", false, 0, 0},
    {L"Enable_EQ_GFX", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, 0, 1},
    {L"EQ_Slider1", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider2", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider3", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider4", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider5", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider6", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider7", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider8", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider9", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"EQ_Slider10", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"VirtualSurroundEffectControl", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, 0, 1},
    {L"Enable_RFX_GFX", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, 0, 1},
    {L"RFX_ENVIRONMENT", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"RFX_ROOMSIZE", CONFLIB_KIND_PLAYBACK, Form::Int, nullptr, false, -kAny, kAny},
    {L"GetSupportFeature", 0, Form::Query, nullptr, false, 0, 0},
};

// The property of that name. The comparison stops at the first difference, so a caller's name is
// never read past its terminator or past the longest known name.
const Property* FindProperty(const wchar_t* name) {
  for (const Property& p : kProperties) {
    // The + 1 brings the terminator into the comparison, so that only whole names match. For
    // L"EQ_Slider10" the row EQ_Slider1 compares 11 characters and fails on the last, the
    // terminator against '0'.
    if (std::wcsncmp(p.name, name, std::wcslen(p.name) + 1) == 0) return &p;
  }
  return nullptr;
}

// Everything the library remembers between calls. The exported functions that use it take lock on
// entry, and the helpers expect it held. The lock is not recursive and stays held during mixer
// calls, so neither a helper nor a mixer operation may call an exported function that takes it.
struct State {
  std::mutex lock;
  bool initialised = false;
  bool listed = false;
  ConfLibMixerOps mixer = conflib::AlsaMixerOps();
  std::vector<ConfLibCard> playback;
  std::vector<ConfLibCard> capture;
  // Kept values by endpoint ("<card id>/<kind>") and property.
  std::map<std::string, std::map<std::wstring, uint32_t>> kept;
};

// Built on the first call and not at load time, so AlsaMixerOps is not asked before the library is
// used.
State& Lib() {
  static State state;
  return state;
}

bool IsChip(const ConfLibCard& c) { return c.usbVendor == kChipVendor && c.usbProduct == kChipProduct; }

// Flows and kinds are separate sets of constants: callers list by flow, while a device record
// carries a kind. byKind says which set the number belongs to; a number outside it gives null.
std::vector<ConfLibCard>* List(State& s, uint32_t flowOrKind, bool byKind) {
  const bool playback = byKind ? flowOrKind == CONFLIB_KIND_PLAYBACK : flowOrKind == CONFLIB_FLOW_PLAYBACK;
  const bool capture = byKind ? flowOrKind == CONFLIB_KIND_CAPTURE : flowOrKind == CONFLIB_FLOW_CAPTURE;
  if (playback) return &s.playback;
  if (capture) return &s.capture;
  return nullptr;
}

// The card behind a device record, or null when the record is not one of the list's.
const ConfLibCard* CardOf(State& s, const ConfLibDeviceRecord& d) {
  std::vector<ConfLibCard>* list = List(s, d.kind, true);
  if (list == nullptr || d.d0 >= list->size()) return nullptr;
  const ConfLibCard& c = (*list)[d.d0];
  // A record can outlive the list it came from. If it says position 0 and card 2, and a rebuilt
  // list has card 1 at position 0, the numbers differ and the record is refused.
  if (static_cast<uint32_t>(c.number) != d.d2) return nullptr;
  return &c;
}

// The size comes in bytes and is rounded down to whole characters: with four-byte wchar_t, 10
// bytes hold 2 characters, one digit and the terminator. real picks the argument type, which must
// agree with the format (a double for %f, an int for %d).
int WriteText(void* buffer, uint32_t bytes, const wchar_t* format, double v, bool real) {
  const size_t chars = bytes / sizeof(wchar_t);
  if (chars == 0) return CONFLIB_E_SPACE;
  auto* out = static_cast<wchar_t*>(buffer);
  const int n = real ? std::swprintf(out, chars, format, v) : std::swprintf(out, chars, format, static_cast<int>(v));
  // Unlike snprintf, swprintf returns a negative number when the text does not fit. The buffer is
  // then emptied so that the caller does not take a cut-off number for the answer.
  if (n < 0 || static_cast<size_t>(n) >= chars) {
    out[0] = L'\0';
    return CONFLIB_E_SPACE;
  }
  return CONFLIB_OK;
}

// Values are answered as text: a Float of 0.5 becomes "0.500000", an Int of 1 becomes "1".
int Answer(void* buffer, uint32_t bytes, const Property& p, double v) {
  return p.form == Form::Float ? WriteText(buffer, bytes, L"%.6f", v, true) : WriteText(buffer, bytes, L"%d", v, false);
}

// GetSupportFeature is picked out by name and any other Query row falls through to the GetAAMaxVol
// answer, so a new Query property needs its own branch here.
int Query(State& s, const Property& p, const ConfLibCard& card, uint32_t kind, void* buffer, uint32_t bytes) {
  if (std::wcscmp(p.name, L"GetSupportFeature") == 0) {
    const int32_t f0 = kind == CONFLIB_KIND_CAPTURE ? kFeatureMagicVoice : 0;
    wchar_t text[64];
    // For capture, 0x20000 prints as 131072, so the text is "131072,0,0,0,0,0,0": 18 characters
    // and the terminator, 76 bytes with four-byte wchar_t. A smaller buffer is refused without
    // being written to.
    std::swprintf(text, 64, L"%d,0,0,0,0,0,0", f0);
    const size_t need = (std::wcslen(text) + 1) * sizeof(wchar_t);
    if (bytes < need) return CONFLIB_E_SPACE;
    std::memcpy(buffer, text, need);
    return CONFLIB_OK;
  }
  // GetAAMaxVol: the card has a monitor path; its top is 0 dB.
  if (s.mixer.hasControl(s.mixer.context, card.number, p.mixerControl) != 1) return CONFLIB_E_UNSET;
  return WriteText(buffer, bytes, L"%d", 0, false);
}

// Reads the same four bytes as a float or as a signed integer, as the row's form says. Both ends
// belong to the range: 0 and 1 pass for a 0 to 1 row, 1.5 does not.
bool InRange(const Property& p, uint32_t raw) {
  if (p.form == Form::Float) {
    float f = 0;
    std::memcpy(&f, &raw, sizeof f);
    // NaN and infinity are refused first, since a row with open bounds would otherwise accept
    // them.
    if (!std::isfinite(f)) return false;
    // For a Float an open maximum lifts the minimum too; the open Float rows of the table are open
    // at both ends.
    return p.maximum == kAny || (f >= static_cast<float>(p.minimum) && f <= static_cast<float>(p.maximum));
  }
  const auto v = static_cast<int32_t>(raw);
  return (p.minimum == -kAny || v >= p.minimum) && (p.maximum == kAny || v <= p.maximum);
}

// The inverse of the raw form: the bits 0xFFFFFFFF of an Int row give -1. A double holds each
// int32_t and each float exactly, so nothing is lost on the way.
double AsNumber(const Property& p, uint32_t raw) {
  if (p.form == Form::Float) {
    float f = 0;
    std::memcpy(&f, &raw, sizeof f);
    return f;
  }
  return static_cast<int32_t>(raw);
}

// Reads or sets one property of one endpoint. PropertyControl has already made sure that value is
// not null and bytes is not zero. The record is checked first, then the kind, then the form; after
// that the value goes to the mixer or to the kept map, not to both.
int Control(State& s, const ConfLibDeviceRecord& d, const Property& p, void* value, uint32_t bytes, bool set) {
  const ConfLibCard* card = CardOf(s, d);
  if (card == nullptr) return CONFLIB_E_ARGUMENT;
  if (p.kind != 0 && p.kind != d.kind) return CONFLIB_E_UNSET;
  if (p.form == Form::Query) return set ? CONFLIB_E_ARGUMENT : Query(s, p, *card, d.kind, value, bytes);
  // Asked on each call, because the answer depends on the card and on the mixer set at the moment.
  const bool onMixer =
      p.mixerControl != nullptr && s.mixer.hasControl(s.mixer.context, card->number, p.mixerControl) == 1;
  // The key uses the card's id and not its place in the list, so a value is found again after the
  // list is rebuilt. The kind keeps a card's playback and capture values apart. The first use of
  // an endpoint creates its empty map, even for a read.
  auto& kept = s.kept[std::string(card->id) + "/" + std::to_string(d.kind)];
  if (set) {
    if (bytes < sizeof(uint32_t)) return CONFLIB_E_ARGUMENT;
    uint32_t raw = 0;
    // Copied because the caller's buffer need not be aligned; bytes after the first four are
    // ignored.
    std::memcpy(&raw, value, sizeof raw);
    if (!InRange(p, raw)) return CONFLIB_E_ARGUMENT;
    double v = AsNumber(p, raw);
    if (onMixer) {
      // Mute 1 becomes switch 0, and mute 0 becomes switch 1.
      if (p.inverted) v = v != 0 ? 0.0 : 1.0;
      const int r = s.mixer.setControl(s.mixer.context, card->number, p.mixerControl, v);
      if (r != CONFLIB_OK) return CONFLIB_E_MIXER;
      return CONFLIB_OK;
    }
    // The raw bits are stored, so one map serves both Int and Float; AsNumber decodes them by the
    // row's form when they are read.
    kept[p.name] = raw;
    return CONFLIB_OK;
  }
  if (onMixer) {
    double v = 0;
    if (s.mixer.getControl(s.mixer.context, card->number, p.mixerControl, &v) != CONFLIB_OK) return CONFLIB_E_MIXER;
    // Turns the switch back into a mute: a switch that is off (0) is answered as "1".
    if (p.inverted) v = v != 0 ? 0.0 : 1.0;
    return Answer(value, bytes, p, v);
  }
  const auto it = kept.find(p.name);
  // A property that was not set before has no default; the caller is told that it is unset.
  if (it == kept.end()) return CONFLIB_E_UNSET;
  return Answer(value, bytes, p, AsNumber(p, it->second));
}

}  // namespace

// Only opens the way for CreateDeviceList, which must follow before endpoints can be counted or
// used. Calls are not counted, so one ConfLibUnInit ends any number of them.
CONFLIB_EXPORT int ConfLibInit(void) {
  State& s = Lib();
  std::lock_guard<std::mutex> hold(s.lock);
  s.initialised = true;
  return CONFLIB_OK;
}

// The kept effect values and the chosen mixer stay, so a later ConfLibInit and CreateDeviceList
// find them again. Until then the device functions answer CONFLIB_E_STATE.
CONFLIB_EXPORT int ConfLibUnInit(void) {
  State& s = Lib();
  std::lock_guard<std::mutex> hold(s.lock);
  s.initialised = false;
  s.listed = false;
  s.playback.clear();
  s.capture.clear();
  return CONFLIB_OK;
}

// Takes a new picture of the cards and builds both lists from it. Records given out earlier may
// then be refused, as positions can shift. When the mixer fails, both lists are left empty.
CONFLIB_EXPORT int CreateDeviceList(void) {
  State& s = Lib();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.initialised) return CONFLIB_E_STATE;
  std::vector<ConfLibCard> cards(kMaxCards);
  uint32_t count = 0;
  s.playback.clear();
  s.capture.clear();
  if (s.mixer.listCards(s.mixer.context, cards.data(), kMaxCards, &count) != CONFLIB_OK) return CONFLIB_E_MIXER;
  // Without this limit a count above the capacity would make resize add blank cards.
  cards.resize(count < kMaxCards ? count : kMaxCards);
  // The chip's cards first, so that the first capture endpoint is the headset's microphone.
  for (int chipPass = 1; chipPass >= 0; --chipPass) {
    for (ConfLibCard c : cards) {
      // Control builds a string from the id, so it must end within its array; the loop works on a
      // copy in order to change it.
      c.id[sizeof c.id - 1] = '\0';
      // The first pass takes the chip's cards, the second the others, each in the mixer's order:
      // A, chip, B is listed as chip, A, B. A card with both directions goes into both lists.
      if (IsChip(c) != (chipPass == 1)) continue;
      if (c.hasPlayback) s.playback.push_back(c);
      if (c.hasCapture) s.capture.push_back(c);
    }
  }
  s.listed = true;
  return CONFLIB_OK;
}

// The count is set to zero before the other checks, so a caller that ignores the result sees no
// devices.
CONFLIB_EXPORT int GetDeviceCount(uint32_t flow, uint32_t* count) {
  State& s = Lib();
  std::lock_guard<std::mutex> hold(s.lock);
  if (count == nullptr) return CONFLIB_E_ARGUMENT;
  *count = 0;
  if (!s.listed) return CONFLIB_E_STATE;
  std::vector<ConfLibCard>* list = List(s, flow, false);
  if (list == nullptr) return CONFLIB_E_ARGUMENT;
  *count = static_cast<uint32_t>(list->size());
  return CONFLIB_OK;
}

// Fills the record that PropertyControl takes back. CardOf relies on the position in d0 and the
// card number in d2, so callers must pass them on unchanged.
CONFLIB_EXPORT int GetDeviceById(uint32_t flow, uint32_t index, ConfLibDeviceRecord* record) {
  State& s = Lib();
  std::lock_guard<std::mutex> hold(s.lock);
  if (record == nullptr) return CONFLIB_E_ARGUMENT;
  *record = {};
  if (!s.listed) return CONFLIB_E_STATE;
  std::vector<ConfLibCard>* list = List(s, flow, false);
  if (list == nullptr || index >= list->size()) return CONFLIB_E_ARGUMENT;
  const ConfLibCard& c = (*list)[index];
  record->d0 = index;
  // List has already refused other flows, so whatever is not playback is capture here.
  record->kind = flow == CONFLIB_FLOW_PLAYBACK ? CONFLIB_KIND_PLAYBACK : CONFLIB_KIND_CAPTURE;
  record->d2 = static_cast<uint32_t>(c.number);
  record->flag = IsChip(c) ? 1 : 0;
  return CONFLIB_OK;
}

// One buffer, reached through value, serves both directions: a set reads four raw bytes from it, a
// read writes wide text into it. CONFLIB_E_UNSET covers an unknown name, a property of the other
// endpoint kind and a value that was not set yet.
CONFLIB_EXPORT int PropertyControl(ConfLibDeviceRecord device, const wchar_t* property, void** value,
                                   uint32_t valueBytes, void** arguments, uint32_t argumentBytes, int set) {
  State& s = Lib();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.listed) return CONFLIB_E_STATE;
  if (property == nullptr || value == nullptr || *value == nullptr || valueBytes == 0) return CONFLIB_E_ARGUMENT;
  if (arguments != nullptr && *arguments != nullptr && argumentBytes < sizeof(int32_t)) return CONFLIB_E_ARGUMENT;
  const Property* p = FindProperty(property);
  if (p == nullptr) return CONFLIB_E_UNSET;
  return Control(s, device, *p, *value, valueBytes, set != 0);
}

CONFLIB_EXPORT int RegisterCallbackFunction(void (*)(void*, uint32_t), void*) { return CONFLIB_E_UNSUPPORTED; }
CONFLIB_EXPORT int ShowAsioPanel(void) { return CONFLIB_E_UNSUPPORTED; }
CONFLIB_EXPORT int PlayTestSound(ConfLibDeviceRecord) { return CONFLIB_E_UNSUPPORTED; }
CONFLIB_EXPORT int StopTestSound(ConfLibDeviceRecord) { return CONFLIB_E_UNSUPPORTED; }
CONFLIB_EXPORT int CloseTestSound(ConfLibDeviceRecord) { return CONFLIB_E_UNSUPPORTED; }

// Replaces the mixer access, or brings ALSA back for null. A table must be complete, because its
// functions are called without a check. The table is copied, but what its context points to must
// last as long as it is in use. The lists stay as they are until the next CreateDeviceList.
CONFLIB_EXPORT int ConfLibSetMixer(const ConfLibMixerOps* ops) {
  State& s = Lib();
  std::lock_guard<std::mutex> hold(s.lock);
  if (ops != nullptr && (ops->listCards == nullptr || ops->hasControl == nullptr || ops->getControl == nullptr ||
                         ops->setControl == nullptr)) {
    return CONFLIB_E_ARGUMENT;
  }
  s.mixer = ops != nullptr ? *ops : conflib::AlsaMixerOps();
  return CONFLIB_OK;
}
