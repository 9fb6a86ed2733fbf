// A stand-in for the audio chip library: its device lists and its property answers and results
// are set by the test, and every call is recorded.
#pragma once

#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "headset/ConfLib.h"

namespace headset_test {

struct FakeCall {
  std::wstring name;
  int set = 0;
  std::int32_t raw = 0;          // the value of a set
  std::vector<std::int32_t> args;  // the argument block's first three words, when given
  std::uint32_t valueBytes = 0;
};

struct FakeConfLib {
  int initResult = 0;
  std::vector<ConfLibDeviceRecord> playback;
  std::vector<ConfLibDeviceRecord> capture;
  // Answers of gets by property; a missing one fails with 2.
  std::map<std::wstring, std::wstring> answers;
  // Results of sets by property (0 when absent). A successful set of a stored answer updates it.
  std::map<std::wstring, int> setResults;
  // An answer written to fill the whole buffer without a terminator.
  bool unterminated = false;
  std::vector<FakeCall> calls;
  int inits = 0;
  int lists = 0;

  static FakeConfLib*& Current() {
    static FakeConfLib* current = nullptr;
    return current;
  }

  ConfLibApi Api() {
    Current() = this;
    ConfLibApi api;
    api.ConfLibInit = [] { ++Current()->inits; return Current()->initResult; };
    api.ConfLibUnInit = [] { return 0; };
    api.CreateDeviceList = [] { ++Current()->lists; return 0; };
    api.GetDeviceCount = [](std::uint32_t flow, std::uint32_t* count) {
      *count = static_cast<std::uint32_t>(flow == 0 ? Current()->playback.size() : Current()->capture.size());
      return 0;
    };
    api.GetDeviceById = [](std::uint32_t flow, std::uint32_t index, ConfLibDeviceRecord* r) {
      const auto& list = flow == 0 ? Current()->playback : Current()->capture;
      if (index >= list.size()) return 1;
      *r = list[index];
      return 0;
    };
    api.PropertyControl = [](ConfLibDeviceRecord, const wchar_t* name, void** value, std::uint32_t bytes, void** args,
                             std::uint32_t argBytes, int set) {
      FakeConfLib& f = *Current();
      FakeCall call{name, set, 0, {}, bytes};
      if (args != nullptr && argBytes >= 12) {
        const auto* a = static_cast<const std::int32_t*>(*args);
        call.args = {a[0], a[1], a[2]};
      }
      if (set) {
        std::memcpy(&call.raw, *value, sizeof call.raw);
        f.calls.push_back(call);
        const auto r = f.setResults.find(name);
        const int result = r == f.setResults.end() ? 0 : r->second;
        if (result == 0) f.lastSet[name] = call.raw;
        return result;
      }
      f.calls.push_back(call);
      const auto it = f.answers.find(name);
      if (it == f.answers.end()) return 2;
      auto* out = static_cast<wchar_t*>(*value);
      const size_t chars = bytes / sizeof(wchar_t);
      if (f.unterminated) {
        for (size_t i = 0; i < chars; ++i) out[i] = it->second[i % it->second.size()];
        return 0;
      }
      std::wcsncpy(out, it->second.c_str(), chars - 1);
      out[chars - 1] = L'\0';
      return 0;
    };
    return api;
  }

  // Sets of the property, in order.
  std::vector<std::int32_t> SetsOf(const std::wstring& name) const {
    std::vector<std::int32_t> v;
    for (const FakeCall& c : calls) {
      if (c.set && c.name == name) v.push_back(c.raw);
    }
    return v;
  }
  int SetCount() const {
    int n = 0;
    for (const FakeCall& c : calls) n += c.set;
    return n;
  }

  std::map<std::wstring, std::int32_t> lastSet;
};

inline ConfLibDeviceRecord Record(std::uint32_t d0, std::uint32_t kind, std::uint32_t flag) { return {d0, kind, 0, flag}; }

}  // namespace headset_test
