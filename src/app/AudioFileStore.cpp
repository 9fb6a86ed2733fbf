#include "app/AudioFileStore.h"

#include "device/TextUtils.h"
#include "platform/Trace.h"

namespace {

// The file holds a few styles; anything larger is not one the program wrote.
constexpr long kMaxAudioFileBytes = 1L << 20;

// Only a document whose "Device" member is an object is used.
bool HasUsableDevice(const Json::Value& document) {
  if (!document.isObject()) return false;
  const Json::Value* device = document.find("Device", "Device" + 6);
  return device != nullptr && device->isObject();
}

}  // namespace

Json::Value LoadAudioDevice(CJsonFileHelper& json, const CDuiString& userFile, const CDuiString& defaultFile) {
  const Json::Value userDocument = json.ReadJson(userFile, kMaxAudioFileBytes);
  if (HasUsableDevice(userDocument)) return userDocument["Device"];
  const Json::Value defaults = json.ReadJson(defaultFile, kMaxAudioFileBytes);
  if (!HasUsableDevice(defaults)) {
    Trace(L"AudioFile.json: no usable \"Device\" in the user's or the default file; nothing written\n");
    return Json::Value();
  }
  // What the user had is kept beside the new file, so that it can still be recovered by hand.
  if (CJsonFileHelper::HoldsSomething(userFile) && json.KeepAside(userFile).IsEmpty()) {
    Trace(L"AudioFile.json: the user's file is left as it is; the default styles are used\n");
    return defaults["Device"];
  }
  if (json.WriteJson(userFile, defaults) != 0) {
    Trace(L"AudioFile.json: the user's copy could not be written\n");
  }
  return defaults["Device"];
}
