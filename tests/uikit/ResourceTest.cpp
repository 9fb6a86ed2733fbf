// Language texts: keys shown in the current language, re-translated on reload, the query
// interface for keys a file lacks.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace DuiLib;

namespace {

// Two small language files are written to a scratch folder before each test, and the tests check
// which text the shared resource manager returns for a key. A key is looked up in the loaded file
// first, then offered to the query interface, and shown as it stands when neither knows it. The
// manager is a singleton that outlives each test, so teardown takes away both the query and the
// loaded texts.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One entry holds its text in a value attribute and the other as element content, so both
    // forms are read.
    m_skin.Write("lan_cn.xml",
                 "<Language><Text id='title_text' value='\xE8\xAE\xBE\xE7\xBD\xAE'/><Text id='ok_text'>\xE7\xA1\xAE\xE5\xAE\x9A</Text></Language>");
    m_skin.Write("lan_en.xml", "<Language><Text id='title_text' value='Settings'/><Text id='ok_text' value='OK'/></Language>");
  }
  void TearDown() override {
    // The query lives on a test's stack, so the manager must not keep its pointer after the test.
    CResourceManager::GetInstance()->SetTextQueryInterface(nullptr);
    CResourceManager::GetInstance()->LoadLanguage(L"<Language/>");
  }
  uitest::ScratchSkin m_skin{"language"};
};

TEST_F(LanguageTest, KeysShowTheirTextAndFollowTheLanguage) {
  CResourceManager* res = CResourceManager::GetInstance();
  ASSERT_TRUE(res->LoadLanguage(L"lan_cn.xml"));
  CHeadlessHost host;
  // Both labels carry the same key, but only the first is marked as resource text; the second must
  // show the key itself.
  ASSERT_NE(host.Load(L"<Window><VerticalLayout><Label name='title' text='title_text' resourcetext='true' height='20'/>"
                      L"<Label name='raw' text='title_text' height='20'/></VerticalLayout></Window>",
                      nullptr, 200, 60),
            nullptr);
  CControlUI* title = host.Manager().FindControl(L"title");
  EXPECT_EQ(title->GetText(), CDuiString(L"\u8bbe\u7f6e"));
  EXPECT_EQ(host.Manager().FindControl(L"raw")->GetText(), CDuiString(L"title_text"));
  EXPECT_EQ(res->GetText(L"ok_text"), CDuiString(L"\u786e\u5b9a"));

  res->SetLanguage(L"en");
  ASSERT_TRUE(res->LoadLanguage(L"lan_en.xml"));
  // The new file must be loaded before this call, which updates the control already built.
  res->ReloadText();
  EXPECT_EQ(res->GetLanguage(), CDuiString(L"en"));
  EXPECT_EQ(title->GetText(), CDuiString(L"Settings"));
  // The reload asks every window to paint its texts again.
  EXPECT_FALSE(host.Driver().Paint().empty());
}

TEST_F(LanguageTest, TheResourceTextFlagCanBeSetByCode) {
  ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
  CLabelUI label;
  label.SetText(L"ok_text");
  EXPECT_EQ(label.GetText(), CDuiString(L"ok_text"));
  label.SetResourceText(true);
  EXPECT_TRUE(label.IsResourceText());
  EXPECT_EQ(label.GetText(), CDuiString(L"OK"));
}

class Query : public IQueryControlText {
 public:
  LPCTSTR QueryControlText(LPCTSTR id, LPCTSTR) override {
    // Holds only the latest key asked for.
    asked = id;
    return wcscmp(id, L"dynamic") == 0 ? L"from query" : nullptr;
  }
  std::wstring asked;
};

TEST_F(LanguageTest, MissingKeysAskTheQueryThenShowTheKey) {
  CResourceManager* res = CResourceManager::GetInstance();
  ASSERT_TRUE(res->LoadLanguage(L"lan_en.xml"));
  Query query;
  res->SetTextQueryInterface(&query);
  const struct {
    const wchar_t* key;
    const wchar_t* text;
  } cases[] = {{L"ok_text", L"OK"}, {L"dynamic", L"from query"}, {L"message_text_99", L"message_text_99"}};
  for (const auto& c : cases) EXPECT_EQ(res->GetText(c.key), CDuiString(c.text)) << uitest::Wide2Utf8(c.key);
  // The key is the last case, so finding it here shows the query was asked before the key was
  // shown.
  EXPECT_EQ(query.asked, L"message_text_99");
}

TEST_F(LanguageTest, AnUnreadableLanguageFileLeavesNoTexts) {
  CResourceManager* res = CResourceManager::GetInstance();
  ASSERT_TRUE(res->LoadLanguage(L"lan_en.xml"));
  // The failed load also drops the English texts loaded just before, so the key comes back instead
  // of OK.
  EXPECT_FALSE(res->LoadLanguage(L"lan_xx.xml"));
  EXPECT_EQ(res->GetText(L"ok_text"), CDuiString(L"ok_text"));
}

}  // namespace
