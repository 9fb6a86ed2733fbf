// Skin builder: the program's own tags through the callback and the factory, defaults, styles,
// fonts, includes, the resource index, and skins with faults in them.
#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

// A control of the program's own kind: its own class name and one attribute of its own.
class CMarkButtonUI : public CButtonUI {
 public:
  LPCTSTR GetClass() const override { return L"MarkButton"; }
  void SetAttribute(LPCTSTR name, LPCTSTR value) override {
    // This attribute is stored as text and goes no further; all other names are handed to
    // CButtonUI, so text and height still work on this tag.
    if (wcscasecmp(name, L"markimage") == 0) {
      mark = value;
      return;
    }
    CButtonUI::SetAttribute(name, value);
  }
  std::wstring mark;
};

class CPanelUI : public CVerticalLayoutUI {
 public:
  LPCTSTR GetClass() const override { return L"Panel"; }
  // Replaces the inherited DoInit without calling it, so counting is all it does.
  void DoInit() override { ++inits; }
  int inits = 0;
};

class Callback : public IDialogBuilderCallback {
 public:
  // Notes each tag before deciding, so a test can also see which tags never arrived. Null means
  // the tag is not one of its own.
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    asked.push_back(pstrClass);
    if (wcscasecmp(pstrClass, L"MarkButton") == 0) return new CMarkButtonUI;
    if (wcscasecmp(pstrClass, L"Panel") == 0) return new CPanelUI;
    return nullptr;
  }
  std::vector<std::wstring> asked;
};

CControlUI* CreateFactoryPanel() { return new CPanelUI; }

// A control that counts the ones alive, to see that none is lost.
class CCountedUI : public CVerticalLayoutUI {
 public:
  // Every object counts, nested ones too, so the figure returns to 0 only when each has been
  // deleted.
  CCountedUI() { ++alive; }
  ~CCountedUI() override { --alive; }
  static int alive;
};
int CCountedUI::alive = 0;

class CountedCallback : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    return wcscasecmp(pstrClass, L"Counted") == 0 ? new CCountedUI : nullptr;
  }
};

TEST(BuilderTest, ProgramTagsComeFromTheCallbackInAnyLetterCase) {
  CHeadlessHost host;
  Callback callback;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout name='root'>"
                      L"<markbutton name='k1' markimage='mark.png' text='A' height='20'/>"
                      L"<Panel name='p'><MarkButton name='k2' height='20'/></Panel>"
                      L"<Button name='plain' height='20'/></VerticalLayout></Window>",
                      &callback, 100, 100),
            nullptr);
  // A dynamic_cast, because the class is what is being tested: a control of another class gives
  // null and stops the test here.
  auto* k1 = dynamic_cast<CMarkButtonUI*>(host.Manager().FindControl(L"k1"));
  ASSERT_NE(k1, nullptr);
  EXPECT_EQ(k1->mark, L"mark.png");
  EXPECT_EQ(k1->GetText(), CDuiString(L"A"));
  EXPECT_NE(dynamic_cast<CMarkButtonUI*>(host.Manager().FindControl(L"k2")), nullptr);
  auto* panel = dynamic_cast<CPanelUI*>(host.Manager().FindControl(L"p"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->inits, 1);
  // The kit's own tags are never asked of the callback.
  for (const std::wstring& tag : callback.asked) {
    EXPECT_NE(tag, L"Button");
    EXPECT_NE(tag, L"VerticalLayout");
  }
}

// One registration answers two tags: the full CFactoryPanelUI, and FactoryPanel, which is the same
// name without the leading C and the trailing UI.
TEST(BuilderTest, FactoryMakesRegisteredClassesByTagOrClassName) {
  CControlFactory::GetInstance()->RegistControl(L"CFactoryPanelUI", CreateFactoryPanel);
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout><FactoryPanel name='a'/><CFactoryPanelUI name='b'/></VerticalLayout></Window>",
                      nullptr, 50, 50),
            nullptr);
  EXPECT_NE(dynamic_cast<CPanelUI*>(host.Manager().FindControl(L"a")), nullptr);
  EXPECT_NE(dynamic_cast<CPanelUI*>(host.Manager().FindControl(L"b")), nullptr);
  EXPECT_EQ(CControlFactory::GetInstance()->CreateControl(L"NoSuchThing"), nullptr);
}

// An unknown tag takes its subtree with it, so neither Gadget nor the Button inside is built.
// Label is known but takes no children here: it is built and its child is dropped.
TEST(BuilderTest, UnknownTagsAndAttributesAreSkipped) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout name='root'>"
                      L"<Gadget name='g'><Button name='inside'/></Gadget>"
                      L"<Button name='b' height='20' colour='red' width='30'/>"
                      L"<Label name='l'><Button name='child_of_label'/></Label>"
                      L"</VerticalLayout></Window>",
                      nullptr, 100, 100),
            nullptr);
  EXPECT_EQ(host.Manager().FindControl(L"g"), nullptr);
  EXPECT_EQ(host.Manager().FindControl(L"inside"), nullptr);
  EXPECT_EQ(host.Manager().FindControl(L"child_of_label"), nullptr);
  CControlUI* b = host.Manager().FindControl(L"b");
  ASSERT_NE(b, nullptr);
  // In the skin the width stands after the unknown colour, so 30 shows that reading went on past
  // it.
  EXPECT_EQ(b->GetFixedWidth(), 30);
  EXPECT_NE(host.Manager().FindControl(L"l"), nullptr);
}

TEST(BuilderTest, BrokenSkinsGiveNoTree) {
  const wchar_t* skins[] = {L"<Window><VerticalLayout>", L"", L"no_such_file.xml", L"<Window size='1,1'/>"};
  for (const wchar_t* skin : skins) {
    // A new builder and manager for each skin, so that nothing left by one can change the result
    // of the next.
    CDialogBuilder builder;
    CPaintManagerUI pm;
    EXPECT_EQ(builder.Create(skin, nullptr, nullptr, &pm), nullptr) << uitest::Wide2Utf8(skin);
  }
}

// Three sources of values meet here: Default serves Buttons in general, a Style serves the
// elements that name it, and the element's own attributes beat the default. b1 shows the default
// alone, b2 all three together.
TEST(BuilderTest, WindowFontsDefaultsAndStyles) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window size='640,480' caption='0,0,0,48' mininfo='320,240'>"
                      L"<Font id='3' name='DejaVu Sans' size='18' bold='true'/>"
                      L"<Font name='DejaVu Serif' size='13' default='true'/>"
                      L"<Default name='Button' value='height=&quot;24&quot; textcolor=&quot;#FF112233&quot;'/>"
                      L"<Style name='wide' value='width=&quot;77&quot; font=&quot;3&quot;'/>"
                      L"<VerticalLayout><Button name='b1'/><Button name='b2' height='30' style='wide'/></VerticalLayout>"
                      L"</Window>"),
            nullptr);
  CPaintManagerUI& pm = host.Manager();
  EXPECT_EQ(pm.GetClientSize().cx, 640);
  EXPECT_EQ(pm.GetClientSize().cy, 480);
  EXPECT_EQ(pm.GetCaptionRect().bottom, 48);
  EXPECT_EQ(pm.GetMinInfo().cx, 320);
  const TFontInfo* font = pm.GetFontInfo(3);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->sFontName, CDuiString(L"DejaVu Sans"));
  EXPECT_EQ(font->iSize, 18);
  EXPECT_TRUE(font->bBold);
  // An unknown id falls back to the default font.
  ASSERT_NE(pm.GetFontInfo(9), nullptr);
  EXPECT_EQ(pm.GetFontInfo(9)->sFontName, CDuiString(L"DejaVu Serif"));
  auto* b1 = static_cast<CButtonUI*>(pm.FindControl(L"b1"));
  auto* b2 = static_cast<CButtonUI*>(pm.FindControl(L"b2"));
  EXPECT_EQ(b1->GetFixedHeight(), 24);
  EXPECT_EQ(b1->GetTextColor(), 0xFF112233u);
  EXPECT_EQ(b2->GetFixedHeight(), 30);  // its own attribute wins over the default
  // Width and font can only have come from the style, as neither the element nor the default gives
  // them.
  EXPECT_EQ(b2->GetFixedWidth(), 77);
  EXPECT_EQ(b2->GetFont(), 3);
}

TEST(BuilderTest, IncludesAndTheResourceIndex) {
  uitest::ScratchSkin skin("builder-include");
  skin.Write("parts/row.xml", "<HorizontalLayout height='20'><Button name='inc_btn'/></HorizontalLayout>");
  // This file includes itself, so the builder has to stop at some depth; without a limit the load
  // would not end.
  skin.Write("self.xml", "<VerticalLayout><Include source='self.xml'/></VerticalLayout>");
  // The include names its file with a backslash although it was written with a slash, so the
  // separator has to be converted on the way.
  skin.Write("main.xml",
             "<Window size='100,100'><VerticalLayout name='root'><Include source='parts\\row.xml' count='2'/>"
             "<Include source='self.xml'/></VerticalLayout></Window>");
  // The index accepts a name with either path or value, on either Item or Element, inside groups
  // called Xml and FILE. The last Item gives no path at all.
  skin.Write("res.xml",
             "<Res><Xml><Item name='XML_MAIN' path='main.xml'/></Xml><FILE><Element name='XML_MSG' value='msg.xml'/></FILE>"
             "<Item name='broken'/></Res>");
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadResource(L"res.xml"));
  EXPECT_EQ(CResourceManager::GetInstance()->GetXmlPath(L"XML_MAIN"), CDuiString(L"main.xml"));
  EXPECT_EQ(CResourceManager::GetInstance()->GetXmlPath(L"XML_MSG"), CDuiString(L"msg.xml"));
  EXPECT_EQ(CResourceManager::GetInstance()->GetXmlPath(L"broken"), CDuiString(L""));
  CHeadlessHost host;
  // XML_MAIN is a key, not a file name: the load has to reach main.xml through the index read
  // above.
  CControlUI* root = host.Load(L"XML_MAIN");
  ASSERT_NE(root, nullptr);
  auto* container = static_cast<CContainerUI*>(root->GetInterface(L"Container"));
  // Two rows from the counted include, then the self-including file, cut off at its depth.
  ASSERT_EQ(container->GetCount(), 3);
  EXPECT_NE(host.Manager().FindControl(L"inc_btn"), nullptr);
  // The index is reached through one shared instance, so it is emptied before other tests look
  // names up in it.
  CResourceManager::GetInstance()->ResetResourceMap();
}

// Without a parent only the first top-level control is built; the others, written out or
// included, are freed, never left behind.
TEST(BuilderTest, ExtraTopLevelControlsAreRefusedAndFreed) {
  uitest::ScratchSkin skin("builder-top-level");
  // A parent with one child makes two objects per include, so a child left behind shows up in the
  // count as well.
  skin.Write("one.xml", "<Counted name='inc'><Counted/></Counted>");
  struct Case {
    const char* what;
    const wchar_t* xml;
    int children;  // of the control built
  };
  // The expected number is what the first control brings along: 1 with a nested Counted, 0 for the
  // bare one. With count='3' the skin describes 6 objects, yet 2 may be alive afterwards.
  const Case cases[] = {
      {"two controls in a window", L"<Window><Counted name='a'><Counted/></Counted><Counted name='b'/></Window>", 1},
      {"two includes", L"<Window><Include source='one.xml'/><Include source='one.xml'/></Window>", 1},
      {"counted include", L"<Window><Include source='one.xml' count='3'/></Window>", 1},
      {"control then include", L"<Window><Counted name='a'/><Include source='one.xml'/></Window>", 0},
  };
  CountedCallback callback;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checked before each case, so that an object left over is charged to the case that left it.
    ASSERT_EQ(CCountedUI::alive, 0);
    CDialogBuilder builder;
    CControlUI* built = builder.Create(c.xml, nullptr, &callback);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(static_cast<CContainerUI*>(built->GetInterface(L"Container"))->GetCount(), c.children);
    // The sum holds because no child here has children of its own. Two includes give 1 + 1 = 2,
    // where two full copies would give 4.
    EXPECT_EQ(CCountedUI::alive, 1 + c.children) << "only the control built is alive";
    delete built;
    EXPECT_EQ(CCountedUI::alive, 0);
  }
}

// A skin file may begin with a layout and no Window around it. What is built from it stays apart
// from the window until Add puts it under root.
TEST(BuilderTest, TemplatesBuildWithoutAWindowElementAndJoinALiveTree) {
  uitest::ScratchSkin skin("builder-template");
  skin.Write("XML/CustomControlXML/Panel.xml", "<VerticalLayout name='tpl'><Label name='tpl_label' text='x'/></VerticalLayout>");
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window><VerticalLayout name='root'/></Window>", nullptr, 100, 100), nullptr);
  CDialogBuilder builder;
  CControlUI* tpl = builder.Create(L"XML\\CustomControlXML\\Panel.xml", nullptr, nullptr, &host.Manager());
  ASSERT_NE(tpl, nullptr);
  auto* root = static_cast<CContainerUI*>(host.Manager().FindControl(L"root"));
  ASSERT_TRUE(root->Add(tpl));
  EXPECT_EQ(host.Manager().FindSubControlByName(tpl, L"tpl_label")->GetText(), CDuiString(L"x"));
  EXPECT_EQ(host.Manager().FindSubControlByName(root, L"missing"), nullptr);
}

}  // namespace

namespace {

// Returning null tells the search to go on, so it visits the whole tree and each control lands in
// the vector passed through data.
CControlUI* CollectAll(CControlUI* c, void* data) {
  static_cast<std::vector<CControlUI*>*>(data)->push_back(c);
  return nullptr;
}

// The values are out of range, of the wrong kind or at odds with each other. The exact layout is
// left open; what must hold is that no rectangle is inside out.
TEST(BuilderTest, OddAttributeValuesNeverBreakTheLayout) {
  CHeadlessHost host;
  ASSERT_NE(host.Load(L"<Window size='x,y'><VerticalLayout name='root' inset='-5,a,,9' childpadding='-300'>"
                      L"<Button name='a' width='-5' height='abc' bkcolor='zz' font='999' pos='1,2'/>"
                      L"<TabLayout name='t' selectedid='99' height='40'><Label name='l' text=''/></TabLayout>"
                      L"<Label name='m' minwidth='500' maxwidth='10' minheight='-1' align='nowhere' textpadding='900,900,900,900' text='x'/>"
                      L"<Control name='f' float='true' pos='50,50,10,10'/><Option name='o' group='' selected='yes'/>"
                      L"</VerticalLayout></Window>",
                      nullptr, 120, 80),
            nullptr);
  std::vector<CControlUI*> all;
  host.Manager().GetRoot()->FindControl(CollectAll, &all, UIFIND_ALL);
  // Keeps the loop below from passing on an empty list. The skin holds seven controls, root
  // included.
  EXPECT_GE(all.size(), 6u);
  for (CControlUI* c : all) {
    const RECT& rc = c->GetPos();
    // Equal edges are allowed, as an empty rectangle is a fair answer to such input. Taken as
    // written, f would have left 50 and right 10.
    EXPECT_LE(rc.left, rc.right) << uitest::Wide2Utf8(c->GetName().str());
    EXPECT_LE(rc.top, rc.bottom) << uitest::Wide2Utf8(c->GetName().str());
  }
  // Index 99 lies past the single page, so no page is shown, not even the first.
  EXPECT_EQ(static_cast<CTabLayoutUI*>(host.Manager().FindControl(L"t"))->GetItemAt(0)->IsVisible(), false);
  // The word yes does not count as true.
  EXPECT_FALSE(static_cast<COptionUI*>(host.Manager().FindControl(L"o"))->IsSelected());
  // Painting and clicking all of it is harmless.
  host.Manager().Invalidate();
  EXPECT_FALSE(host.Driver().Paint().empty());
  for (const wchar_t* name : {L"a", L"m", L"f", L"o"}) host.Driver().Click(name);
}

}  // namespace
