// CMagicControlUI: the voice-changer panel of the headset page. A passive view: the headset page
// fills and reads it, its controls' events go to the main window. Its own changes raise no event.
#pragma once

#include "uikit/UIHorizontalLayout.h"

namespace DuiLib {
class COptionUI;
}

class CMagicControlUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static constexpr int kMagicTypeCount = 4;

  static DuiLib::CControlUI* CreateMagicControlUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  void SetDeviceType(int kind) { m_deviceKind = kind; }
  int GetDeviceType() const { return m_deviceKind; }
  void EnableMagicOptions(bool enable);
  // Selects or clears "magic_enable_option" and enables the voice options with it.
  void SetMagicEnabled(bool enable);
  bool IsMagicEnabled();
  // 1-4 selects that voice; any other value selects none and stores 0.
  void SelectMagicType(int type);
  int GetMagicType() const { return m_magicType; }
  // Enables or disables the panel's controls.
  void SetAudioAvailable(bool available) { SetEnabled(available); }

 private:
  DuiLib::CControlUI* Find(const wchar_t* name);
  DuiLib::CControlUI* OptionLayout();
  DuiLib::COptionUI* EnableOption();
  DuiLib::COptionUI* TypeOption(int type);

  int m_deviceKind = 0;
  int m_magicType = 0;
  DuiLib::CControlUI* m_optionLayout = nullptr;
  DuiLib::COptionUI* m_enableOption = nullptr;
  DuiLib::COptionUI* m_typeOptions[kMagicTypeCount] = {};
};
