// CBasicProfiledata: a device's settings as they stand in one profile file. It binds to one
// element of the file's "Device" array (the entry), keeps it in memory, turns its members into
// the packed records the pages and panels exchange, and writes the entry back into the file.
//
// Files come from users and from older versions, so reading never throws and never trusts a
// size or index: wrong types read as zero, lists and indexes are bounded. A profile that cannot
// be parsed is kept aside before its entry is rebuilt from the default profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "device/DeviceRecords.h"
#include "device/JsonFileHelper.h"
#include "uikit/UIString.h"

// Sets count bytes to 0.
void ClearBytes(std::uint8_t* buffer, unsigned count);

class CBasicProfiledata {
 public:
  // The highest device index a profile file may hold.
  static constexpr int kMaxDeviceIndex = 15;

  CBasicProfiledata();
  virtual ~CBasicProfiledata();

  // Saving: 0 when the file was written, -1 when it could not be (it is then unchanged).
  virtual int SaveProfile();
  virtual int SaveDeviceEntry(Json::Value entry, const CDuiString& path);
  virtual int SaveSecondProfile(const CDuiString& path);
  virtual int WriteJsonFile(const Json::Value& value, const CDuiString& path);

  // An empty path leaves the stored one unchanged.
  void SetProfilePath(const CDuiString& path);
  CDuiString GetProfilePath() const { return m_profilePath; }
  void SetDefaultProfilePath(const CDuiString& path);
  CDuiString GetDefaultProfilePath() const { return m_defaultProfilePath; }
  // Clamped to 0..kMaxDeviceIndex.
  void SetDeviceIndex(int index);
  int GetDeviceIndex() const { return m_deviceIndex; }
  void SetLightEffectsPath(const CDuiString& path) { m_lightEffectsPath = path; }
  CDuiString GetLightEffectsPath() const { return m_lightEffectsPath; }

  // Loads the entry from the file; a file without it is given the default profile's entry and
  // written back. Returns a copy of the entry.
  Json::Value LoadProfile(const CDuiString& path);
  Json::Value LoadSecondProfile(const CDuiString& path);
  Json::Value LoadLightEffects(const CDuiString& path);

  const Json::Value& Entry() const { return m_entry; }
  const Json::Value& SecondEntry() const { return m_secondEntry; }

  LightInfoRecord GetLightInfo();
  void SetLightInfo(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint16_t w3);
  AudioLightRecord GetAudioLightInfo();
  void SetAudioLightInfo(std::uint32_t a, std::uint32_t b, std::uint8_t c);
  std::vector<LightListEntry> GetLightList();
  std::vector<LedEffectRecord> GetLedEffectList();
  std::vector<KeyAssignRecord> GetKeyList();
  void SetKeyList(const std::vector<KeyAssignRecord>& list);
  std::vector<KeyAssignRecord> GetSecondKeyList();
  void SetSecondKeyList(const std::vector<KeyAssignRecord>& list);

 protected:
  // Reads the profile document at path. A file that holds something but cannot be read as a
  // JSON object (unreadable, too large, not a regular file, not JSON) is renamed aside (its name
  // with ".broken-<time stamp>" appended) so that nothing of it is lost when it is rewritten;
  // the result is then null. *writable is false when such a file could not be moved aside:
  // the file must then not be written over.
  Json::Value ReadProfileDocument(const CDuiString& path, bool* writable = nullptr);
  Json::Value LoadEntryInto(const CDuiString& path, Json::Value& entry);
  // Gives a rebuilt document the profile id of its file name and the name the profile list has for it.
  void RestoreIdentity(Json::Value& doc, const CDuiString& path);
  static std::vector<KeyAssignRecord> ReadKeyList(const Json::Value& entry);
  static void WriteKeyList(Json::Value& entry, const std::vector<KeyAssignRecord>& list);

  CDuiString m_profilePath;
  CDuiString m_defaultProfilePath;
  LightInfoRecord m_lightInfo;
  AudioLightRecord m_audioLight;
  std::vector<LightListEntry> m_lightList;
  Json::Value m_entry;
  CJsonFileHelper m_json;
  Json::Value m_secondEntry;
  CDuiString m_lightEffectsPath;
  std::vector<LedEffectRecord> m_ledEffects;
  Json::Value m_lightEffects;
  std::vector<KeyAssignRecord> m_keyList;
  std::vector<KeyAssignRecord> m_secondKeyList;
  int m_deviceIndex = 0;
};
