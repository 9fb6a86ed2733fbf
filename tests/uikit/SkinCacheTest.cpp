// The skin cache: a file several builders load is parsed once, a file changed on disk is read
// again, a file that cannot be read is never kept, and builders share it safely.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "UiTestSupport.h"
#include "uikit/UISkinCache.h"
#include "uikit/UISkinPrefetch.h"

using namespace DuiLib;

namespace {

// Templates are written to a scratch folder, loaded through builders or straight from the cache,
// and the cache's parse count and size show whether a load was a hit. The cache is one shared
// instance, so each test starts with it empty and keeping files. Parse counts are compared as
// differences from a value read earlier in the same test, not as totals.
class SkinCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { CSkinCache::GetInstance().SetKeeping(true); CSkinCache::GetInstance().Clear(); }
  // Keeping is turned on again here too, so a test that stops early with it off does not affect
  // later ones.
  void TearDown() override { CSkinCache::GetInstance().Clear(); CSkinCache::GetInstance().SetKeeping(true); }

  static std::uint64_t Parses() { return CSkinCache::GetInstance().ParseCount(); }

  // The text of the label built from the template, or "" when nothing was built.
  static std::wstring BuildLabel(LPCTSTR file) {
    // A new builder for each call means that a saved parse can only come from the shared cache,
    // not from a document the builder holds. The template's root must be a container, because the
    // result of GetInterface is used without a check.
    CDialogBuilder builder;
    CControlUI* built = builder.Create(file);
    if (built == nullptr) return L"";
    CControlUI* label = static_cast<CContainerUI*>(built->GetInterface(L"Container"))->GetItemAt(0);
    // The text is copied before the delete, since the label goes away with its parent.
    std::wstring text = label != nullptr ? std::wstring(label->GetText().GetData()) : L"";
    delete built;
    return text;
  }
};

TEST_F(SkinCacheTest, ATemplateSeveralBuildersLoadIsParsedOnce) {
  uitest::ScratchSkin skin("skin-cache-hit");
  skin.Write("Panel.xml", "<VerticalLayout><Label text='first'/></VerticalLayout>");
  const std::uint64_t before = Parses();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BuildLabel(L"Panel.xml"), L"first");
  // Three builders, one parse: the first load fills the cache and the other two find the entry.
  EXPECT_EQ(Parses() - before, 1u);
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 1u);

  // Includes of the same file are hits too: one parse for the window, one for the row.
  skin.Write("row.xml", "<Label text='row'/>");
  const std::uint64_t beforeWindow = Parses();
  skin.Write("win.xml", "<Window><VerticalLayout><Include source='row.xml' count='4'/></VerticalLayout></Window>");
  CDialogBuilder builder;
  CControlUI* built = builder.Create(L"win.xml");
  ASSERT_NE(built, nullptr);
  // Create returns the layout inside the Window element, so its count is that of the four included
  // rows.
  EXPECT_EQ(static_cast<CContainerUI*>(built->GetInterface(L"Container"))->GetCount(), 4);
  delete built;
  EXPECT_EQ(Parses() - beforeWindow, 2u);
}

TEST_F(SkinCacheTest, AFileChangedOnDiskIsReadAgain) {
  uitest::ScratchSkin skin("skin-cache-changed");
  const std::filesystem::path file = skin.Dir() / "Panel.xml";
  skin.Write("Panel.xml", "<VerticalLayout><Label text='aaaa'/></VerticalLayout>");
  ASSERT_EQ(BuildLabel(L"Panel.xml"), L"aaaa");
  // A fixed base for the times set below, so the test does not depend on how finely the file
  // system records time.
  const auto firstTime = std::filesystem::last_write_time(file);

  struct Case {
    const char* what;
    const char* text;
    const wchar_t* label;
    bool sameTime;  // written back with the old modification time
  };
  // The order matters, as each case is compared with the file the previous one left. The second
  // text has ten letters like "longer one", so only the time differs; the third gets the old time
  // back, so only the size differs.
  const Case cases[] = {
      {"longer text", "<VerticalLayout><Label text='longer one'/></VerticalLayout>", L"longer one", false},
      {"same size, new time", "<VerticalLayout><Label text='bbbbbbbbbb'/></VerticalLayout>", L"bbbbbbbbbb", false},
      {"same time, new size", "<VerticalLayout><Label text='c'/></VerticalLayout>", L"c", true},
  };
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++step;
    // Must be read before the write, which changes it.
    const auto lastTime = std::filesystem::last_write_time(file);
    skin.Write("Panel.xml", c.text);
    // The first case is set 10 seconds after the base time and the second 20; the third keeps the
    // time of the second.
    std::filesystem::last_write_time(file, c.sameTime ? lastTime : firstTime + std::chrono::seconds(10 * step));
    const std::uint64_t before = Parses();
    EXPECT_EQ(BuildLabel(L"Panel.xml"), c.label);
    EXPECT_EQ(Parses() - before, 1u);
    EXPECT_EQ(BuildLabel(L"Panel.xml"), c.label) << "the new text is kept";
    // Still one: the first build after the change parsed the file and the second was a hit.
    EXPECT_EQ(Parses() - before, 1u);
  }
  // A changed file replaces its entry, so the same path never takes up two.
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 1u);
}

TEST_F(SkinCacheTest, FilesThatCannotBeReadAreNeverKept) {
  uitest::ScratchSkin skin("skin-cache-broken");
  skin.Write("Panel.xml", "<VerticalLayout><Label text='ok'/></VerticalLayout>");
  ASSERT_EQ(BuildLabel(L"Panel.xml"), L"ok");

  // The layout's closing tag is left out, so the XML does not parse.
  skin.Write("Panel.xml", "<VerticalLayout><Label text='broken'/>");
  CDialogBuilder builder;
  EXPECT_EQ(builder.Create(L"Panel.xml"), nullptr);
  EXPECT_FALSE(builder.GetLastErrorMessage().IsEmpty());
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 0u) << "neither the old text nor the broken one is kept";

  skin.Write("Panel.xml", "<VerticalLayout><Label text='mended'/></VerticalLayout>");
  EXPECT_EQ(BuildLabel(L"Panel.xml"), L"mended");

  std::filesystem::remove(skin.Dir() / "Panel.xml");
  CDialogBuilder gone;
  EXPECT_EQ(gone.Create(L"Panel.xml"), nullptr);
  // Find gives a position, so zero or more means that the message names the file.
  EXPECT_TRUE(gone.GetLastErrorMessage().Find(L"Panel.xml") >= 0);
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 0u);
}

TEST_F(SkinCacheTest, ABuilderKeepsItsDocumentThroughClearAndBuildsAgain) {
  uitest::ScratchSkin skin("skin-cache-clear");
  skin.Write("Panel.xml", "<VerticalLayout><Label text='kept'/></VerticalLayout>");
  CDialogBuilder builder;
  CControlUI* first = builder.Create(L"Panel.xml");
  ASSERT_NE(first, nullptr);
  delete first;
  // Clear drops only the cache's own hold on the document; the builder still has its share.
  CSkinCache::GetInstance().Clear();
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 0u);
  // Without a file name, the builder builds again from the document it already holds.
  CControlUI* again = builder.Create();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(static_cast<CContainerUI*>(again->GetInterface(L"Container"))->GetItemAt(0)->GetText(), CDuiString(L"kept"));
  delete again;
}

TEST_F(SkinCacheTest, ThreadsLoadingTheSameFileShareOneParse) {
  uitest::ScratchSkin skin("skin-cache-threads");
  skin.Write("Panel.xml", "<VerticalLayout><Label text='shared'/></VerticalLayout>");
  const std::string path = (skin.Dir() / "Panel.xml").string();
  const std::uint64_t before = Parses();
  // Sized before the threads start, so the references they hold stay valid. Each thread writes
  // only its own slot, which needs no lock.
  std::vector<std::shared_ptr<const tinyxml2::XMLDocument>> docs(4);
  std::vector<std::thread> threads;
  for (auto& doc : docs) {
    threads.emplace_back([&doc, &path] {
      std::string error;
      doc = CSkinCache::GetInstance().Get(path, error);
    });
  }
  // The slots may be read only after every thread has been joined.
  for (std::thread& t : threads) t.join();
  for (const auto& doc : docs) {
    ASSERT_NE(doc, nullptr);
    // Compares pointers, not contents: all four threads must have received the same document
    // object.
    EXPECT_EQ(doc, docs[0]);
    EXPECT_STREQ(doc->RootElement()->FirstChildElement("Label")->Attribute("text"), "shared");
  }
  EXPECT_EQ(Parses() - before, 1u);
}

}  // namespace

namespace {

TEST_F(SkinCacheTest, FilesReadAheadOnAWorkerAreHitsAfterTheJoin) {
  uitest::ScratchSkin skin("skin-cache-prefetch");
  skin.Write("Panel.xml", "<VerticalLayout><Label text='ahead'/></VerticalLayout>");
  skin.Write("parts/Row.xml", "<VerticalLayout><Label text='row'/></VerticalLayout>");
  const std::uint64_t before = Parses();
  {
    // The third path does not exist, to show that one unreadable file does not stop the others
    // from being kept.
    CSkinPrefetch prefetch({(skin.Dir() / "Panel.xml").string(), (skin.Dir() / "parts" / "Row.xml").string(),
                            (skin.Dir() / "missing.xml").string()});
    prefetch.Join();
    EXPECT_EQ(CSkinCache::GetInstance().Size(), 2u) << "the missing file is skipped, not kept";
    prefetch.Join();  // a second join returns at once
  }
  // Three, although only two files are kept: the attempt on the missing file is counted as well.
  EXPECT_EQ(Parses() - before, 3u);
  EXPECT_EQ(BuildLabel(L"Panel.xml"), L"ahead");
  EXPECT_EQ(BuildLabel(L"parts\\Row.xml"), L"row") << "the builder's path finds the prefetched entry";
  // Unchanged, so both builds used the entries the worker had read.
  EXPECT_EQ(Parses() - before, 3u);

  // A file changed after the read-ahead is still read again.
  skin.Write("Panel.xml", "<VerticalLayout><Label text='changed later'/></VerticalLayout>");
  // The new text differs in length, so the change is noticed even if the modification time looks
  // the same.
  EXPECT_EQ(BuildLabel(L"Panel.xml"), L"changed later");
}

TEST_F(SkinCacheTest, APrefetchLeftUnjoinedEndsWithItsOwner) {
  uitest::ScratchSkin skin("skin-cache-prefetch-owner");
  skin.Write("Panel.xml", "<VerticalLayout><Label text='x'/></VerticalLayout>");
  { CSkinPrefetch prefetch({(skin.Dir() / "Panel.xml").string()}); }
  // Nothing joined the worker before the block ended, so finding the entry here depends on the
  // destructor having waited.
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 1u) << "the destructor waited for the read";
}

}  // namespace

namespace {

TEST_F(SkinCacheTest, WithoutKeepingEveryLoadReadsItsFile) {
  uitest::ScratchSkin skin("skin-cache-not-kept");
  skin.Write("Panel.xml", "<VerticalLayout><Label text='one'/></VerticalLayout>");
  ASSERT_EQ(BuildLabel(L"Panel.xml"), L"one");
  ASSERT_EQ(CSkinCache::GetInstance().Size(), 1u);
  // Switched off while an entry is held, so the next check covers the dropping of existing entries
  // as well as the refusal of new ones.
  CSkinCache::GetInstance().SetKeeping(false);
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 0u) << "turning keeping off drops what was kept";
  const std::uint64_t before = Parses();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(BuildLabel(L"Panel.xml"), L"one");
  // Two loads, two parses: with keeping off, the second load finds nothing from the first.
  EXPECT_EQ(Parses() - before, 2u);
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 0u);
  CSkinCache::GetInstance().SetKeeping(true);
  EXPECT_EQ(BuildLabel(L"Panel.xml"), L"one");
  // Turning keeping on does not bring the old entry back; the load just above read the file and
  // kept it.
  EXPECT_EQ(CSkinCache::GetInstance().Size(), 1u);
}

}  // namespace
