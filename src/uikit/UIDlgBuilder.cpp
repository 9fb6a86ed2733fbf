/*
 * Builds a tree of controls from skin XML. Load fills m_xml from text or through the skin cache,
 * and Create walks it: Parse goes over an element's children, and ParseElement makes each one a
 * setting, an included skin or a control, calling Parse again for a control's own children.
 * pReturn travels by reference and keeps the first control built at its level. Settings take
 * effect in document order, so a Default has to stand before the controls meant to get it.
 */
#include "uikit/UIDlgBuilder.h"

#include <tinyxml2.h>

#include <cwchar>
#include <string>

#include "platform/Text.h"
#include "platform/Trace.h"
#include "uikit/UIButton.h"
#include "uikit/UICheckBox.h"
#include "uikit/UIContainer.h"
#include "uikit/UIControlFactory.h"
#include "uikit/UIHorizontalLayout.h"
#include "uikit/UILabel.h"
#include "uikit/UIManager.h"
#include "uikit/UIOption.h"
#include "uikit/UIResourceManager.h"
#include "uikit/UISkinCache.h"
#include "uikit/UITabLayout.h"
#include "uikit/UIText.h"
#include "uikit/UIVerticalLayout.h"

namespace DuiLib {

namespace {

// Includes nest at most this deep, so a file that includes itself ends.
constexpr int kMaxIncludeDepth = 16;

bool Is(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// A missing attribute comes out the same as an empty one.
std::wstring Wide(const char* utf8) { return utf8 != nullptr ? platform::Utf8ToWide(utf8) : std::wstring(); }

// tinyxml2 looks names up with exact case, unlike Is, so Name="x" is not found as "name".
std::wstring Attr(const tinyxml2::XMLElement* e, const char* name) { return Wide(e->Attribute(name)); }

// Only "true", in any case, counts; "1" or "yes" reads as false.
bool BoolAttr(const tinyxml2::XMLElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v != nullptr && Is(v, "true");
}

}  // namespace

CDialogBuilder::CDialogBuilder() = default;
CDialogBuilder::~CDialogBuilder() = default;

CDuiString CDialogBuilder::GetLastErrorMessage() const { return m_sError; }

// The old document is dropped first, so after a failed load the Create that reuses m_xml returns
// nullptr.
bool CDialogBuilder::Load(LPCTSTR xml) {
  m_sError.Empty();
  m_xml.reset();
  if (xml == nullptr || *xml == L'\0') {
    m_sError = L"no skin given";
    return false;
  }
  // The very first character decides: XML text with a space before '<' is taken for a path.
  if (xml[0] == L'<') {
    m_sSource = L"(skin text)";
    auto doc = std::make_shared<tinyxml2::XMLDocument>();
    const std::string text = platform::WideToUtf8(xml);
    const tinyxml2::XMLError result = doc->Parse(text.c_str(), text.size());
    // Text can parse without error and still have no element, for instance when it holds just a
    // comment.
    if (result != tinyxml2::XML_SUCCESS || doc->RootElement() == nullptr) return Fail(Wide(doc->ErrorStr()));
    m_xml = std::move(doc);
    return true;
  }
  CDuiString path = CResourceManager::GetInstance()->ResolvePath(xml);
  // Slashes are unified before the test for an absolute path; a relative one is put under the
  // resource path, with no slash added between them.
  path.Replace(L"\\", L"/");
  if (path.GetAt(0) != L'/') path = CPaintManagerUI::GetResourcePath() + path;
  m_sSource = path;
  // Files come through the cache: a template that several pages build is parsed once.
  std::string error;
  m_xml = CSkinCache::GetInstance().Get(platform::WideToUtf8(path.str()), error);
  if (m_xml == nullptr) return Fail(Wide(error.c_str()));
  return true;
}

// Needs m_sSource set beforehand, as the message starts with it. Returns false so that Load can
// end with its result.
bool CDialogBuilder::Fail(const std::wstring& why) {
  m_sError = m_sSource + L": " + CDuiString(why);
  Trace(L"uikit: cannot read skin %ls\n", m_sError.GetData());
  return false;
}

CControlUI* CDialogBuilder::Create(LPCTSTR xml, LPCTSTR, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                   CControlUI* pParent) {
  if (!Load(xml)) return nullptr;
  return Create(pCallback, pManager, pParent);
}

// Leaves m_xml loaded, so each further call builds a new tree without parsing again. The callback
// is replaced on each call, also by nullptr.
CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager, CControlUI* pParent) {
  if (m_xml == nullptr || m_xml->RootElement() == nullptr) return nullptr;
  // Holds the document while building, whatever a nested build does to the cache.
  const std::shared_ptr<const tinyxml2::XMLDocument> doc = m_xml;
  m_pCallback = pCallback;
  const tinyxml2::XMLElement* root = doc->RootElement();
  // Window makes no control itself: its children go straight into pParent. An included skin with a
  // Window root comes this way too and sets the same manager's window attributes.
  if (Is(root->Name(), "Window")) {
    if (pManager != nullptr) ApplyWindow(root, pManager);
    return Parse(root, pParent, pManager);
  }
  // A skin without <Window> is a control (a panel template): build the root element itself.
  CControlUI* pReturn = nullptr;
  ParseElement(root, pParent, ContainerOf(pParent), pManager, pReturn);
  return pReturn;
}

void CDialogBuilder::ApplyWindow(const tinyxml2::XMLElement* window, CPaintManagerUI* pManager) {
  for (const tinyxml2::XMLAttribute* a = window->FirstAttribute(); a != nullptr; a = a->Next()) {
    const std::wstring value = Wide(a->Value());
    const char* name = a->Name();
    if (Is(name, "size")) {
      const SIZE sz = ParseSize(value.c_str());
      pManager->SetInitSize(sz.cx, sz.cy);
    } else if (Is(name, "caption")) {
      pManager->SetCaptionRect(ParseRect(value.c_str()));
    } else if (Is(name, "sizebox")) {
      pManager->SetSizeBox(ParseRect(value.c_str()));
    } else if (Is(name, "roundcorner")) {
      const SIZE sz = ParseSize(value.c_str());
      pManager->SetRoundCorner(sz.cx, sz.cy);
    } else if (Is(name, "mininfo")) {
      const SIZE sz = ParseSize(value.c_str());
      pManager->SetMinInfo(sz.cx, sz.cy);
    } else if (Is(name, "maxinfo")) {
      const SIZE sz = ParseSize(value.c_str());
      pManager->SetMaxInfo(sz.cx, sz.cy);
    } else if (Is(name, "defaultfontcolor")) {
      pManager->SetDefaultFontColor(ParseColor(value.c_str()));
    } else if (Is(name, "disabledfontcolor")) {
      pManager->SetDefaultDisabledColor(ParseColor(value.c_str()));
    } else {
      Trace(L"uikit: Window ignores attribute %ls\n", Wide(name).c_str());
    }
  }
}

// Returns true for a setting even without a manager to receive it; otherwise the element would go
// on to be looked up as a control tag.
bool CDialogBuilder::ApplySetting(const tinyxml2::XMLElement* e, CPaintManagerUI* pManager) {
  const char* tag = e->Name();
  if (Is(tag, "Image")) return true;
  if (Is(tag, "Font")) {
    if (pManager == nullptr) return true;
    const std::wstring face = Attr(e, "name");
    const int size = e->IntAttribute("size", 12);
    const bool bold = BoolAttr(e, "bold");
    const bool underline = BoolAttr(e, "underline");
    const bool italic = BoolAttr(e, "italic");
    const bool shared = BoolAttr(e, "shared");
    // The id and the default flag are independent: a font can be registered, made the default,
    // both or neither. An id that is not a number becomes -1.
    if (e->Attribute("id") != nullptr) pManager->AddFont(e->IntAttribute("id", -1), face.c_str(), size, bold, underline, italic, shared);
    if (BoolAttr(e, "default")) pManager->SetDefaultFont(face.c_str(), size, bold, underline, italic, shared);
    return true;
  }
  if (Is(tag, "Default")) {
    if (pManager != nullptr) pManager->AddDefaultAttributeList(Attr(e, "name").c_str(), Attr(e, "value").c_str(), BoolAttr(e, "shared"));
    return true;
  }
  if (Is(tag, "Style")) {
    if (pManager != nullptr) pManager->AddStyle(Attr(e, "name").c_str(), Attr(e, "value").c_str(), BoolAttr(e, "shared"));
    return true;
  }
  return false;
}

// The kit's tags are tested first, so a callback cannot replace them. The caller owns the new
// control; nullptr from the factory means an unknown tag.
CControlUI* CDialogBuilder::CreateByTag(LPCTSTR tag) {
  if (EqualsNoCase(tag, L"Control")) return new CControlUI;
  if (EqualsNoCase(tag, L"Container")) return new CContainerUI;
  if (EqualsNoCase(tag, L"VerticalLayout")) return new CVerticalLayoutUI;
  if (EqualsNoCase(tag, L"HorizontalLayout")) return new CHorizontalLayoutUI;
  if (EqualsNoCase(tag, L"TabLayout")) return new CTabLayoutUI;
  if (EqualsNoCase(tag, L"Label")) return new CLabelUI;
  if (EqualsNoCase(tag, L"Text")) return new CTextUI;
  if (EqualsNoCase(tag, L"Button")) return new CButtonUI;
  if (EqualsNoCase(tag, L"Option")) return new COptionUI;
  if (EqualsNoCase(tag, L"CheckBox")) return new CCheckBoxUI;
  if (m_pCallback != nullptr) {
    if (CControlUI* control = m_pCallback->CreateControl(tag)) return control;
  }
  return CControlFactory::GetInstance()->CreateControl(tag);
}

void CDialogBuilder::Include(const tinyxml2::XMLElement* e, CControlUI* pParent, CPaintManagerUI* pManager,
                             CControlUI*& pReturn) {
  const std::wstring source = Attr(e, "source");
  if (source.empty()) {
    Trace(L"uikit: Include without source\n");
    return;
  }
  // The outermost builder has depth 0 and each include adds one, so the builder at depth 16
  // refuses its own includes.
  if (m_nIncludeDepth >= kMaxIncludeDepth) {
    Trace(L"uikit: Include of %ls nested too deep\n", source.c_str());
    return;
  }
  // A missing, zero or negative count still builds one copy.
  const int count = std::max(1, e->IntAttribute("count", 1));
  for (int i = 0; i < count; ++i) {
    // A separate builder keeps this one's document and source name intact while its elements are
    // still being walked.
    CDialogBuilder builder;
    builder.m_nIncludeDepth = m_nIncludeDepth + 1;
    CControlUI* control = builder.Create(source.c_str(), nullptr, m_pCallback, pManager, pParent);
    // A copy that fails does not stop the remaining ones. A refused control is already deleted and
    // must not be touched.
    if (control == nullptr || RefuseExtraTopLevel(control, pParent, pReturn)) continue;
    if (pReturn == nullptr) pReturn = control;
  }
}

// With a parent any number of controls may follow one another. Without one, only the first can be
// handed back, so a later one would have no owner and is deleted here.
bool CDialogBuilder::RefuseExtraTopLevel(CControlUI* control, CControlUI* pParent, CControlUI* pReturn) const {
  if (pParent != nullptr || pReturn == nullptr) return false;
  Trace(L"uikit: %ls holds more than one top-level control; <%ls> refused\n", m_sSource.GetData(), control->GetClass());
  delete control;
  return true;
}

// Returns nullptr both for no parent and for a parent that holds no children; ParseElement tells
// the two apart by looking at pParent.
CContainerUI* CDialogBuilder::ContainerOf(CControlUI* pParent) {
  return pParent != nullptr ? static_cast<CContainerUI*>(pParent->GetInterface(L"Container")) : nullptr;
}

// The result matters at the top level only; for nested children it is ignored, because Add has
// already tied them to their parent.
CControlUI* CDialogBuilder::Parse(const tinyxml2::XMLElement* parent, CControlUI* pParent, CPaintManagerUI* pManager) {
  CControlUI* pReturn = nullptr;
  CContainerUI* container = ContainerOf(pParent);
  for (const tinyxml2::XMLElement* e = parent->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    ParseElement(e, pParent, container, pManager, pReturn);
  }
  return pReturn;
}

// The new control belongs to this method until a container accepts it or pReturn carries it out,
// so the exits before that delete it.
void CDialogBuilder::ParseElement(const tinyxml2::XMLElement* e, CControlUI* pParent, CContainerUI* container,
                                  CPaintManagerUI* pManager, CControlUI*& pReturn) {
  // Runs at every depth, so a Font or Style nested in a layout reaches the manager as well.
  if (ApplySetting(e, pManager)) return;
  const std::wstring tag = Wide(e->Name());
  if (Is(e->Name(), "Include")) {
    Include(e, pParent, pManager, pReturn);
    return;
  }
  if (Is(e->Name(), "Window")) {
    Trace(L"uikit: nested Window skipped\n");
    return;
  }
  CControlUI* control = CreateByTag(tag.c_str());
  if (control == nullptr) {
    Trace(L"uikit: unknown control tag <%ls> skipped\n", tag.c_str());
    return;
  }
  // Leaving before Parse drops the element's whole subtree with it.
  if (pParent != nullptr && container == nullptr) {
    Trace(L"uikit: <%ls> inside a control that holds no children skipped\n", tag.c_str());
    delete control;
    return;
  }
  // The manager first, so that styles and scaled sizes are known to the attributes.
  if (pManager != nullptr) {
    control->SetManager(pManager, nullptr, false);
    const CDuiString defaults = pManager->GetDefaultAttributeList(tag.c_str());
    if (!defaults.IsEmpty()) control->ApplyAttributeList(defaults);
  }
  // The element's own attributes come after the defaults of its tag, so for the same name the own
  // value is set last.
  for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a != nullptr; a = a->Next()) {
    control->SetAttribute(Wide(a->Name()).c_str(), Wide(a->Value()).c_str());
  }
  // Checked before the children are built, so no subtree is made for a control about to be
  // deleted.
  if (RefuseExtraTopLevel(control, pParent, pReturn)) return;
  // Children are built and added before the control itself enters its container.
  if (e->FirstChildElement() != nullptr) Parse(e, control, pManager);
  if (container != nullptr && !container->Add(control)) {
    delete control;
    return;
  }
  if (pReturn == nullptr) pReturn = control;
}

}  // namespace DuiLib
