// CDialogBuilder: builds a control tree from skin XML (a file of the skin folder, a key of the
// resource index, or XML text starting with '<').
//
// The root <Window> element's attributes (size, caption, sizebox, roundcorner, mininfo,
// maxinfo, defaultfontcolor, disabledfontcolor) go to the paint manager, as do its <Font>,
// <Default> and <Style> children; <Include source="file" count="n"/> builds another skin file in
// place. Every other element is a control: the kit's own tags first (Control, Container,
// VerticalLayout, HorizontalLayout, TabLayout, Label, Text, Button, Option, CheckBox), then the
// callback's CreateControl, then the control factory. A control gets the <Default> attributes of
// its tag, then its own attributes, then its children. Unknown tags and attributes are traced
// and skipped.
#pragma once

#include <memory>
#include <string>

#include "uikit/UIControl.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace DuiLib {

class CPaintManagerUI;
class CContainerUI;

class IDialogBuilderCallback {
 public:
  virtual ~IDialogBuilderCallback() = default;
  // A new control for a tag the kit does not know, or nullptr.
  virtual CControlUI* CreateControl(LPCTSTR pstrClass) = 0;
};

class CDialogBuilder {
 public:
  CDialogBuilder();
  ~CDialogBuilder();
  CDialogBuilder(const CDialogBuilder&) = delete;
  CDialogBuilder& operator=(const CDialogBuilder&) = delete;

  // Loads the skin and builds it. Returns the first top-level control, which is added to pParent
  // when one is given; nullptr when the skin cannot be read or holds no control. Without a
  // parent a skin has one top-level control: any further one is refused (with a trace naming the
  // file) and freed.
  CControlUI* Create(LPCTSTR xml, LPCTSTR type = nullptr, IDialogBuilderCallback* pCallback = nullptr,
                     CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
  // Builds again from the skin the last Create loaded.
  CControlUI* Create(IDialogBuilderCallback* pCallback = nullptr, CPaintManagerUI* pManager = nullptr,
                     CControlUI* pParent = nullptr);
  // What went wrong in the last load, or an empty string.
  CDuiString GetLastErrorMessage() const;

 private:
  bool Load(LPCTSTR xml);
  void ApplyWindow(const tinyxml2::XMLElement* window, CPaintManagerUI* pManager);
  // Font, Default, Style and Image elements; true when the element was one of them.
  bool ApplySetting(const tinyxml2::XMLElement* e, CPaintManagerUI* pManager);
  bool Fail(const std::wstring& why);
  static CContainerUI* ContainerOf(CControlUI* pParent);
  // Builds the children of parent.
  CControlUI* Parse(const tinyxml2::XMLElement* parent, CControlUI* pParent, CPaintManagerUI* pManager);
  // Builds one element into pParent (container is pParent's container interface, or nullptr);
  // pReturn gets the first top-level control built.
  void ParseElement(const tinyxml2::XMLElement* e, CControlUI* pParent, CContainerUI* container, CPaintManagerUI* pManager,
                    CControlUI*& pReturn);
  CControlUI* CreateByTag(LPCTSTR tag);
  void Include(const tinyxml2::XMLElement* e, CControlUI* pParent, CPaintManagerUI* pManager, CControlUI*& pReturn);

  // The loaded skin, shared read-only with the skin cache.
  std::shared_ptr<const tinyxml2::XMLDocument> m_xml;
  IDialogBuilderCallback* m_pCallback = nullptr;
  // Refuses a second top-level control built without a parent; true when control was refused.
  bool RefuseExtraTopLevel(CControlUI* control, CControlUI* pParent, CControlUI* pReturn) const;

  CDuiString m_sError;
  CDuiString m_sSource;  // the file (or "(skin text)") the last load read
  int m_nIncludeDepth = 0;
};

}  // namespace DuiLib
