#include "app/AudioFileStore.h"

#include <sys/stat.h>

#include <cstdio>

#include "device/TextUtils.h"
#include "platform/Trace.h"

namespace {

// The member read without adding it to the document.
Json::Value DeviceMember(const Json::Value& document) {
  if (!document.isObject()) {
    return Json::Value();
  }
  return document.get("Device", Json::Value());
}

// A user's file that holds bytes but no readable document is renamed aside before the default
// replaces it, so that what the user had can still be recovered by hand.
void KeepUnreadableAside(CJsonFileHelper& json, const CDuiString& userFile, const Json::Value& userDocument) {
  if (!userDocument.isNull()) return;
  const std::string native = WideToUtf8(userFile);
  struct stat st{};
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
  const std::string aside = native + ".broken-" + json.MakeTimeStamp();
  if (std::rename(native.c_str(), aside.c_str()) != 0) {
    Trace(L"AudioFile.json: the unreadable user file could not be kept aside\n");
  }
}

}  // namespace

Json::Value LoadAudioDevice(CJsonFileHelper& json, const CDuiString& userFile, const CDuiString& defaultFile) {
  const Json::Value userDocument = json.ReadJson(userFile);
  Json::Value device = DeviceMember(userDocument);
  if (!device.isNull()) {
    return device;
  }
  const Json::Value defaults = json.ReadJson(defaultFile);
  device = DeviceMember(defaults);
  if (device.isNull()) {
    Trace(L"AudioFile.json: no \"Device\" in the user's or the default file; nothing written\n");
    return device;
  }
  KeepUnreadableAside(json, userFile, userDocument);
  if (json.WriteJson(userFile, defaults) != 0) {
    Trace(L"AudioFile.json: the user's copy could not be written\n");
  }
  return device;
}
