/*
 * Reaches the sound cards through ALSA's simple mixer and offers this as a table of four
 * functions. A control name is split into an element, a direction and a volume or switch kind,
 * which then picks the ALSA call. Each control call opens the card's mixer, does its one job and
 * closes it again, so nothing is kept between calls. Cards are listed from /proc/asound instead,
 * without opening a mixer.
 */
#include "AlsaMixer.h"

#include <alsa/asoundlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace conflib {
namespace {

// "Mic Capture Volume" -> element "Mic", capture, volume.
struct ControlName {
  std::string element;
  bool capture = false;
  bool volume = false;
};

// Matches the end of the name, so the element itself may contain spaces. A null name, an unknown
// ending or an ending with no element before it gives false and leaves the output untouched.
bool ParseControl(const char* control, ControlName* out) {
  const std::string text = control == nullptr ? "" : control;
  const struct {
    const char* suffix;
    bool capture;
    bool volume;
  } kinds[] = {{" Capture Volume", true, true},
               {" Capture Switch", true, false},
               {" Playback Volume", false, true},
               {" Playback Switch", false, false}};
  for (const auto& k : kinds) {
    const size_t n = std::strlen(k.suffix);
    if (text.size() > n && text.compare(text.size() - n, n, k.suffix) == 0) {
      *out = {text.substr(0, text.size() - n), k.capture, k.volume};
      return true;
    }
  }
  return false;
}

// One open simple mixer of a card, closed when it goes out of scope.
class Mixer {
 public:
  // A failure at any step leaves the handle null. Element then finds nothing, so a card that
  // cannot be opened looks to callers like one without the control: 0 from HasControl,
  // CONFLIB_E_UNSET from the get and set.
  explicit Mixer(int card) {
    if (snd_mixer_open(&m_mixer, 0) < 0) {
      m_mixer = nullptr;
      return;
    }
    const std::string name = "hw:" + std::to_string(card);
    if (snd_mixer_attach(m_mixer, name.c_str()) < 0 || snd_mixer_selem_register(m_mixer, nullptr, nullptr) < 0 ||
        snd_mixer_load(m_mixer) < 0) {
      // The handle is already open here, so it is closed at once and cleared, which keeps the
      // destructor from closing it again.
      snd_mixer_close(m_mixer);
      m_mixer = nullptr;
    }
  }
  ~Mixer() {
    if (m_mixer != nullptr) snd_mixer_close(m_mixer);
  }
  // A copy would close the same handle a second time.
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The element belongs to the mixer, so it may be used only while this object lives.
  snd_mixer_elem_t* Element(const std::string& name) const {
    if (m_mixer == nullptr) return nullptr;
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, name.c_str());
    return snd_mixer_find_selem(m_mixer, id);
  }

 private:
  snd_mixer_t* m_mixer = nullptr;
};

bool Has(snd_mixer_elem_t* e, const ControlName& c) {
  if (e == nullptr) return false;
  if (c.capture) return c.volume ? snd_mixer_selem_has_capture_volume(e) : snd_mixer_selem_has_capture_switch(e);
  return c.volume ? snd_mixer_selem_has_playback_volume(e) : snd_mixer_selem_has_playback_switch(e);
}

std::string ReadLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

int ListCards(void*, ConfLibCard* cards, uint32_t capacity, uint32_t* count) {
  if (count == nullptr) return CONFLIB_E_ARGUMENT;
  *count = 0;
  int card = -1;
  // Starting from -1 yields the first card, and ALSA sets the number back to -1 after the last
  // one.
  while (snd_card_next(&card) == 0 && card >= 0) {
    const std::string base = "/proc/asound/card" + std::to_string(card);
    unsigned vendor = 0, product = 0;
    // Only USB audio cards carry "usbid"; the headset is one of them.
    if (std::sscanf(ReadLine(base + "/usbid").c_str(), "%x:%x", &vendor, &product) != 2) continue;
    // A full array ends the listing but still counts as success, so a count equal to the capacity
    // may mean that more cards exist.
    if (*count >= capacity) break;
    ConfLibCard& c = cards[(*count)++];
    c = {};
    c.number = card;
    std::snprintf(c.id, sizeof c.id, "%s", ReadLine(base + "/id").c_str());
    c.usbVendor = static_cast<uint16_t>(vendor);
    c.usbProduct = static_cast<uint16_t>(product);
    // Only PCM device 0 is looked at, the p entry for playback and the c entry for capture.
    c.hasPlayback = std::ifstream(base + "/pcm0p/info").good() ? 1 : 0;
    c.hasCapture = std::ifstream(base + "/pcm0c/info").good() ? 1 : 0;
  }
  return CONFLIB_OK;
}

int HasControl(void*, int card, const char* control) {
  ControlName c;
  if (!ParseControl(control, &c)) return 0;
  Mixer mixer(card);
  return Has(mixer.Element(c.element), c) ? 1 : 0;
}

int GetControl(void*, int card, const char* control, double* value) {
  ControlName c;
  if (value == nullptr || !ParseControl(control, &c)) return CONFLIB_E_ARGUMENT;
  Mixer mixer(card);
  snd_mixer_elem_t* e = mixer.Element(c.element);
  if (!Has(e, c)) return CONFLIB_E_UNSET;
  // Reads take the front left channel as the answer for the control, while SetControl writes all
  // channels.
  const auto ch = SND_MIXER_SCHN_FRONT_LEFT;
  if (!c.volume) {
    int on = 0;
    const int r = c.capture ? snd_mixer_selem_get_capture_switch(e, ch, &on) : snd_mixer_selem_get_playback_switch(e, ch, &on);
    if (r < 0) return CONFLIB_E_MIXER;
    *value = on ? 1.0 : 0.0;
    return CONFLIB_OK;
  }
  // The raw level is scaled by the card's own range: 30 in a range of 10 to 50 gives 0.5. An empty
  // range gives 0.0 rather than a division by zero.
  long lo = 0, hi = 0, v = 0;
  const int r1 = c.capture ? snd_mixer_selem_get_capture_volume_range(e, &lo, &hi)
                           : snd_mixer_selem_get_playback_volume_range(e, &lo, &hi);
  const int r2 = c.capture ? snd_mixer_selem_get_capture_volume(e, ch, &v) : snd_mixer_selem_get_playback_volume(e, ch, &v);
  if (r1 < 0 || r2 < 0) return CONFLIB_E_MIXER;
  *value = hi > lo ? static_cast<double>(v - lo) / static_cast<double>(hi - lo) : 0.0;
  return CONFLIB_OK;
}

int SetControl(void*, int card, const char* control, double value) {
  ControlName c;
  // A NaN would slip through the clamp below, since both its comparisons are false, and has no
  // defined rounding to a level.
  if (!ParseControl(control, &c) || !std::isfinite(value)) return CONFLIB_E_ARGUMENT;
  Mixer mixer(card);
  snd_mixer_elem_t* e = mixer.Element(c.element);
  if (!Has(e, c)) return CONFLIB_E_UNSET;
  if (!c.volume) {
    const int on = value != 0.0 ? 1 : 0;
    const int r = c.capture ? snd_mixer_selem_set_capture_switch_all(e, on) : snd_mixer_selem_set_playback_switch_all(e, on);
    return r < 0 ? CONFLIB_E_MIXER : CONFLIB_OK;
  }
  long lo = 0, hi = 0;
  const int r1 = c.capture ? snd_mixer_selem_get_capture_volume_range(e, &lo, &hi)
                           : snd_mixer_selem_get_playback_volume_range(e, &lo, &hi);
  if (r1 < 0) return CONFLIB_E_MIXER;
  const double scalar = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
  // Rounds to the nearest step, so a value may read back slightly changed: 0.5 in a range of 0 to
  // 37 is set as 19 and reads as about 0.514.
  const long v = lo + std::lround(scalar * static_cast<double>(hi - lo));
  const int r2 = c.capture ? snd_mixer_selem_set_capture_volume_all(e, v) : snd_mixer_selem_set_playback_volume_all(e, v);
  return r2 < 0 ? CONFLIB_E_MIXER : CONFLIB_OK;
}

}  // namespace

// The table is static, so its address stays valid after the call. Its context is null because the
// four functions ignore that argument.
const ConfLibMixerOps& AlsaMixerOps() {
  static const ConfLibMixerOps ops{nullptr, &ListCards, &HasControl, &GetControl, &SetControl};
  return ops;
}

}  // namespace conflib
