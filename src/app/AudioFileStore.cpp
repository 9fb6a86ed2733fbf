#include "app/AudioFileStore.h"

#include "platform/Trace.h"

namespace {

// The member read without adding it to the document.
Json::Value DeviceMember(const Json::Value& document) {
  if (!document.isObject()) {
    return Json::Value();
  }
  return document.get("Device", Json::Value());
}

}  // namespace

Json::Value LoadAudioDevice(CJsonFileHelper& json, const CDuiString& userFile, const CDuiString& defaultFile) {
  Json::Value device = DeviceMember(json.ReadJson(userFile));
  if (!device.isNull()) {
    return device;
  }
  const Json::Value defaults = json.ReadJson(defaultFile);
  device = DeviceMember(defaults);
  if (device.isNull()) {
    Trace(L"AudioFile.json: no \"Device\" in the user's or the default file; nothing written\n");
    return device;
  }
  if (json.WriteJson(userFile, defaults) != 0) {
    Trace(L"AudioFile.json: the user's copy could not be written\n");
  }
  return device;
}
