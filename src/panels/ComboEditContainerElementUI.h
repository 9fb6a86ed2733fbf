// CComboEditContainerElementUI: a list row whose content is built from the template
// "XML\CustomControlXML\ComboEditElementItem.xml" (two texts and a delay edit). It selects itself
// on a press (Ctrl toggles it instead), activates on a double click or Return and reports
// Return as "return", and marks itself changed when a selection changes or its delay edit
// reports Return.
#pragma once

#include "uikit/UIListContainerElement.h"
#include "uikit/UIManager.h"

namespace DuiLib {

class CEditUI;

class CComboEditContainerElementUI : public CListContainerElementUI, public INotifyUI {
 public:
  CComboEditContainerElementUI();
  ~CComboEditContainerElementUI() override;
  static CControlUI* CreateComboEditContainerElementUI();

  LPCTSTR GetClass() const override;
  void* GetInterface(LPCTSTR pstrName) override;
  UINT GetControlFlags() const override;
  void DoInit() override;
  void DoEvent(TEventUI& event) override;
  void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
  void PaintStatusImage(HDC hDC) override;
  void Notify(TNotifyUI& msg) override;

  CControlUI* Text1() const { return m_text1; }
  CControlUI* Text2() const { return m_text2; }
  CControlUI* DelayEdit() const { return m_delayEdit; }
  bool IsChanged() const { return m_changed; }

 private:
  void PassToOwner(TEventUI& event, bool toContainer);

  CDuiString m_value1;
  CDuiString m_value2;
  CDuiString m_value3;
  CControlUI* m_text1 = nullptr;
  CControlUI* m_text2 = nullptr;
  CControlUI* m_delayEdit = nullptr;
  bool m_changed = false;
};

}  // namespace DuiLib

using DuiLib::CComboEditContainerElementUI;
