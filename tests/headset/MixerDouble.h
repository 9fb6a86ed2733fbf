// A sound-card mixer for the audio chip library's tests: a list of cards and their controls as
// numbers, with failures on demand and a log of every set.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "osConfLib.h"

namespace headset_test {

// Tests fill the public lists directly or through the Add methods, hand Ops to the library, then
// read controls and sets to see what it did.
class CMixerDouble {
 public:
  void AddCard(int number, const char* id, uint16_t vendor, uint16_t product, bool playback, bool capture) {
    ConfLibCard c{};
    c.number = number;
    // snprintf cuts an id that is too long and still ends it with a zero.
    std::snprintf(c.id, sizeof c.id, "%s", id);
    c.usbVendor = vendor;
    c.usbProduct = product;
    c.hasPlayback = playback ? 1 : 0;
    c.hasCapture = capture ? 1 : 0;
    cards.push_back(c);
  }
  // The headset's chip card with all four microphone controls.
  void AddHeadset(int number) {
    AddCard(number, "Headset", 0x0C76, 0x1630, true, true);
    for (const char* c : {"Mic Capture Volume", "Mic Capture Switch", "Mic Playback Volume", "Mic Playback Switch"}) {
      controls[{number, c}] = 0.0;
    }
    controls[{number, "Mic Capture Switch"}] = 1.0;
  }

  ConfLibMixerOps Ops() {
    ConfLibMixerOps ops{};
    // The lambdas capture nothing so that they convert to plain function pointers, and they reach
    // the object through this context. The double must therefore stay at the same address while
    // the table is in use.
    ops.context = this;
    ops.listCards = [](void* ctx, ConfLibCard* out, uint32_t capacity, uint32_t* count) {
      auto* self = static_cast<CMixerDouble*>(ctx);
      *count = 0;
      for (const ConfLibCard& c : self->cards) {
        // Cards beyond the capacity are left out and not counted: three cards with room for two
        // give a count of 2.
        if (*count < capacity) out[(*count)++] = c;
      }
      return 0;
    };
    ops.hasControl = [](void* ctx, int card, const char* control) {
      auto* self = static_cast<CMixerDouble*>(ctx);
      return self->controls.count({card, control}) != 0 ? 1 : 0;
    };
    ops.getControl = [](void* ctx, int card, const char* control, double* value) {
      auto* self = static_cast<CMixerDouble*>(ctx);
      auto it = self->controls.find({card, control});
      // An unknown control and one told to fail give the same error and leave the output
      // untouched. Failures go by control name alone, so they apply on every card.
      if (it == self->controls.end() || self->failing.count(control) != 0) return static_cast<int>(CONFLIB_E_MIXER);
      *value = it->second;
      return 0;
    };
    ops.setControl = [](void* ctx, int card, const char* control, double value) {
      auto* self = static_cast<CMixerDouble*>(ctx);
      auto it = self->controls.find({card, control});
      if (it == self->controls.end() || self->failing.count(control) != 0) return static_cast<int>(CONFLIB_E_MIXER);
      it->second = value;
      // Only successful sets are logged, in order and without the card number.
      self->sets.emplace_back(control, value);
      return 0;
    };
    return ops;
  }

  // Ignores the failing list, and throws std::out_of_range for a pair that was never added.
  double Control(int card, const char* name) const { return controls.at({card, name}); }

  std::vector<ConfLibCard> cards;
  std::map<std::pair<int, std::string>, double> controls;
  std::set<std::string> failing;
  std::vector<std::pair<std::string, double>> sets;
};

}  // namespace headset_test
