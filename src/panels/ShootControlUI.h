// CShootControlUI: the recoil editor of the mouse page. It edits the recoil data of four guns,
// 30 bullets each; a bullet is a horizontal and a vertical move with their directions and a
// delay. Each gun's data is one file "ShootData_<gun>.Shoot" in the mouse's data folder: a JSON
// document whose "Events" hold six macro events per bullet, so that the mouse page can pack the
// file like a macro for the device. The panel is a view: it never talks to the device, and it
// keeps no bullet in memory; every load and save reads the file again.
#pragma once

#include <array>

#include <json/value.h>

#include "panels/MacroFileStore.h"
#include "uikit/UIHorizontalLayout.h"

namespace DuiLib {
class COptionUI;
}

class CShootControlUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static constexpr int kGunCount = 4;
  static constexpr int kBulletCount = 30;
  static constexpr int kEventsPerBullet = 6;
  // The largest move a device event holds (one byte) and the longest delay (16 bits).
  static constexpr int kMaxAmount = 255;
  static constexpr int kMaxDelay = 0xFFFF;

  CShootControlUI();
  ~CShootControlUI() override;

  static DuiLib::CControlUI* CreateShootControlUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // Where the panel reads and writes its files; without a store it shows zeros and saves nothing.
  void SetFileStore(IMacroFileStore* store) { m_store = store; }
  void SetUserFolder(const CDuiString& folder) { m_userFolder = folder; }
  void SetDefaultFolder(const CDuiString& folder) { m_defaultFolder = folder; }
  // Finds the children; a user file that is missing or unreadable is replaced by its shipped copy.
  void BindControls();
  void SelectGun(int gun);
  void SelectBullet(int bullet);
  void SelectPreviousBullet();
  void SelectNextBullet();
  void LoadCurrentBullet();
  void LoadBullet(int gun, int bullet);
  void SaveCurrentBullet();
  void SaveBullet(int gun, int bullet);
  // Replace the current gun's user file with the file at path, or with the shipped copy. A source
  // that cannot be read or is not a recoil file ({"Events": [...]}) changes nothing: false.
  bool ImportShootData(const CDuiString& path);
  bool ExportShootData(const CDuiString& path);
  void ResetCurrentGun();
  bool ResetShootData(int gun);
  void UpdateXDirectionText();
  void UpdateYDirectionText();

  int GetCurrentGun() const { return m_currentGun; }
  int GetCurrentBullet() const { return m_currentBullet; }
  CDuiString UserFile(int gun) const;
  CDuiString DefaultFile(int gun) const;

 private:
  enum Child {
    kGunOption, kImport, kExport, kSave, kReset, kImageSwitch, kBulletLayout, kBulletIndex, kPrev, kNext,
    kBulletOption, kXCheck, kYCheck, kXEdit, kYEdit, kDelayEdit, kChildCount
  };
  DuiLib::CControlUI* FindChild(const wchar_t* name);
  DuiLib::COptionUI* Option(const wchar_t* name);
  DuiLib::COptionUI* IndexedOption(const wchar_t* prefix, int index);
  // Replaces the gun's user file by the recoil document at source; false when source holds none.
  bool ReplaceUserFile(int gun, const CDuiString& source);
  Json::Value ReadFile(const CDuiString& path);

  std::array<DuiLib::CControlUI*, kChildCount> m_children{};
  int m_currentGun = 0;
  int m_currentBullet = -1;
  int m_gunCount = kGunCount;
  int m_bulletCount = kBulletCount;
  CDuiString m_userFolder;
  CDuiString m_defaultFolder;
  IMacroFileStore* m_store = nullptr;
};
