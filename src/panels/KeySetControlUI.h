// CKeySetControlUI: the key-assignment panel of the keyboard and mouse pages. It shows one key's
// assignment as a function chosen in "keyset_function_combo" with that function's page of
// controls, and turns the controls back into a KeyAction. It keeps the selected key's current
// and default action. A passive view: the pages and the main window call it; it calls no device.
// Selections it makes itself take no focus and raise no notification.
#pragma once

#include <array>
#include <vector>

#include "panels/KeyAction.h"
#include "uikit/UIHorizontalLayout.h"
#include "uikit/UIString.h"

namespace DuiLib {
class CComboUI;
class CEditUI;
class CTabLayoutUI;
class COptionUI;
class CLabelUI;
}  // namespace DuiLib

class CKeySetControlUI : public DuiLib::CHorizontalLayoutUI {
 public:
  static constexpr int kModifierOptionCount = 5;

  CKeySetControlUI() = default;
  ~CKeySetControlUI() override;
  static DuiLib::CControlUI* CreateKeySetControlUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;

  // Set-up by the page.
  void BindKeySetControls();
  void SetDeviceType(int kind);
  int GetDeviceType() const { return m_deviceKind; }
  void SetOwnerWindow(HWND owner) { m_owner = owner; }
  HWND GetOwnerWindow() const { return m_owner; }
  void SetMacroNames(const std::vector<DuiLib::CDuiString>& names);
  void AddMacroName(const DuiLib::CDuiString& name);
  void RemoveMacroName(int index);
  void RenameMacroName(int index, const DuiLib::CDuiString& name);

  // The key under edit.
  void ShowKeyAction(const KeyAssignRecord& record);
  void ShowDefaultKeyAction();
  void ShowCurrentKeyAction();
  void SetCurrentKeyAction(const KeyAction& action) { m_current = action; }
  const KeyAction& GetCurrentKeyAction() const { return m_current; }
  const KeyAction& GetDefaultKeyAction() const { return m_default; }
  void DisplayKeyAction(const KeyAction& action);
  KeyAssignRecord BuildKeyAction();
  void ResetKeySetPanel();

  // Pieces the main window's key handlers use.
  void ShowKeySetLayout(bool show);
  void EnableEditButtons(bool enable);
  int GetFunctionIndex() const;
  void SelectFunctionItem(int index);
  int GetFunctionCodeAt(int index) const;
  void SelectFunctionPage(int code);
  void SelectModifierOption(int index);
  int GetSelectedModifierOption() const;
  void SetKeyboardKeyText(LPCTSTR textId);
  int GetMacroOverIndex() const;
  void ShowMacroCycleLayout(bool show);

 private:
  DuiLib::CControlUI* Find(LPCTSTR name) const;
  DuiLib::COptionUI* ModifierOption(int index) const;
  static void SelectComboItem(DuiLib::CComboUI* combo, int index);
  static int ComboSelection(const DuiLib::CComboUI* combo);
  static void SetEditNumber(DuiLib::CEditUI* edit, int value);
  static int ReadEditNumber(const DuiLib::CEditUI* edit, int maximum);
  int MacroCount() const;
  int FindFunctionItem(int code) const;

  void ShowKeyboardAction(const KeyAction& action);
  void ShowMacroAction(const KeyAction& action);
  bool BuildFromTableRow(const DuiLib::CComboUI* combo, const KeyAction* rows, int rowCount, KeyAction& out) const;
  void BuildSwing(KeyAction& out) const;
  void BuildWheel(KeyAction& out) const;
  void BuildKeyboard(KeyAction& out) const;
  void BuildMacro(KeyAction& out) const;

  DuiLib::CControlUI* m_keysetLayout = nullptr;
  DuiLib::CComboUI* m_functionCombo = nullptr;
  DuiLib::CControlUI* m_defaultButton = nullptr;
  DuiLib::CControlUI* m_saveButton = nullptr;
  DuiLib::CControlUI* m_cancelButton = nullptr;
  DuiLib::CControlUI* m_proSaveButton = nullptr;
  DuiLib::CTabLayoutUI* m_functionTabs = nullptr;
  DuiLib::CComboUI* m_mouseKeyCombo = nullptr;
  DuiLib::CComboUI* m_swingCombo = nullptr;
  DuiLib::CEditUI* m_swingNumEdit = nullptr;
  DuiLib::CEditUI* m_swingDelayEdit = nullptr;
  DuiLib::CEditUI* m_swingSpeedEdit = nullptr;
  DuiLib::CComboUI* m_wheelCombo = nullptr;
  DuiLib::CEditUI* m_wheelNumEdit = nullptr;
  DuiLib::CEditUI* m_wheelDelayEdit = nullptr;
  DuiLib::CEditUI* m_wheelSpeedEdit = nullptr;
  DuiLib::CComboUI* m_dpiCombo = nullptr;
  DuiLib::CEditUI* m_fireIntervalEdit = nullptr;
  DuiLib::CEditUI* m_fireNumEdit = nullptr;
  DuiLib::CEditUI* m_keyTextEdit = nullptr;
  DuiLib::CComboUI* m_mediaCombo = nullptr;
  DuiLib::CComboUI* m_systemCombo = nullptr;
  DuiLib::CComboUI* m_macroCombo = nullptr;
  DuiLib::CComboUI* m_macroOverCombo = nullptr;
  DuiLib::CControlUI* m_macroCycleLayout = nullptr;
  DuiLib::CEditUI* m_macroCycleEdit = nullptr;
  DuiLib::CComboUI* m_gunKeyCombo = nullptr;
  DuiLib::CComboUI* m_comboKeyCombo = nullptr;

  KeyAction m_current;
  KeyAction m_default;
  HWND m_owner = nullptr;
  int m_deviceKind = 0;
};
