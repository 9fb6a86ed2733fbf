// The program's private fonts: each file added once through its folder, which fontconfig caches,
// a second name for a file (a link) adding no second copy of its faces, and missing or broken
// files reported without stopping the rest.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/PrivateFont.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSystemFonts = "/usr/share/fonts/truetype/noto";

class PrivateFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    m_root = fs::temp_directory_path() / ("lomar-fonts-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(m_root / "program" / "Font");
    fs::create_directories(m_root / "cache");
    if (const char* old = getenv("LOMAR_PROGRAM_DIR")) m_oldProgramDir = old;
    setenv("LOMAR_PROGRAM_DIR", (m_root / "program").c_str(), 1);
    // A fontconfig of the test's own, whose folder caches live in the test's folder.
    m_config = FcConfigCreate();
    const std::string conf = "<?xml version=\"1.0\"?><fontconfig><cachedir>" + (m_root / "cache").string() +
                             "</cachedir></fontconfig>";
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(m_config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue));
    m_previous = FcConfigReference(nullptr);
    ASSERT_TRUE(FcConfigSetCurrent(m_config));
  }
  void TearDown() override {
    CPrivateFont::ReleaseAll();
    FcConfigSetCurrent(m_previous);
    FcConfigDestroy(m_previous);
    FcConfigDestroy(m_config);
    if (m_oldProgramDir.empty()) {
      unsetenv("LOMAR_PROGRAM_DIR");
    } else {
      setenv("LOMAR_PROGRAM_DIR", m_oldProgramDir.c_str(), 1);
    }
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  fs::path Font(const char* name) const { return m_root / "program" / "Font" / name; }
  void CopyFont(const char* system, const char* name) const {
    fs::copy_file(kSystemFonts / system, Font(name));
  }

  static bool Load(const wchar_t* relative) {
    CPrivateFont font;
    font.InitPath();
    return font.LoadFromFile(relative);
  }

  // How many application faces come from this file, under any of its names.
  static int FacesOf(const fs::path& file) {
    FcFontSet* set = FcConfigGetFonts(nullptr, FcSetApplication);
    int n = 0;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
      std::error_code ec;
      n += fs::equivalent(reinterpret_cast<const char*>(path), file, ec) ? 1 : 0;
    }
    return n;
  }

  fs::path m_root;
  std::string m_oldProgramDir;
  FcConfig* m_config = nullptr;
  FcConfig* m_previous = nullptr;
};

TEST_F(PrivateFontTest, EveryNameLoadsAndALinkedSecondNameAddsNoSecondCopyOfTheFaces) {
  CopyFont("NotoSans-Regular.ttf", "Latin.otf");
  CopyFont("NotoSansThai-Regular.ttf", "Thai.ttf");
  fs::create_symlink("Latin.otf", Font("Second.otf"));
  EXPECT_TRUE(Load(L"Font\\Latin.otf"));
  EXPECT_TRUE(Load(L"Font\\Thai.ttf"));
  EXPECT_TRUE(Load(L"Font\\Second.otf")) << "the second name stands for the same faces";
  EXPECT_EQ(FacesOf(Font("Latin.otf")), 1);
  EXPECT_EQ(FacesOf(Font("Thai.ttf")), 1);
}

TEST_F(PrivateFontTest, TheFolderIsCachedSoALaterStartReadsTheCache) {
  CopyFont("NotoSans-Regular.ttf", "Latin.otf");
  const std::string folder = (m_root / "program" / "Font").string();
  EXPECT_FALSE(FcDirCacheValid(reinterpret_cast<const FcChar8*>(folder.c_str())));
  ASSERT_TRUE(Load(L"Font\\Latin.otf"));
  EXPECT_TRUE(FcDirCacheValid(reinterpret_cast<const FcChar8*>(folder.c_str())))
      << "fontconfig wrote the folder's cache";
  // Released and loaded again, as a second start does: the faces come back from the cache.
  CPrivateFont::ReleaseAll();
  EXPECT_EQ(FacesOf(Font("Latin.otf")), 0);
  ASSERT_TRUE(Load(L"Font\\Latin.otf"));
  EXPECT_EQ(FacesOf(Font("Latin.otf")), 1);
}

TEST_F(PrivateFontTest, MissingOrBrokenFilesAreNotLoadedAndTheOthersStill) {
  CopyFont("NotoSans-Regular.ttf", "Latin.otf");
  std::ofstream(Font("Broken.ttf")) << "not a font";
  fs::create_directories(Font("Folder.ttf"));
  EXPECT_FALSE(Load(L"Font\\Broken.ttf"));
  EXPECT_FALSE(Load(L"Font\\Missing.ttf"));
  EXPECT_FALSE(Load(L"Font\\Folder.ttf"));
  EXPECT_FALSE(Load(nullptr));
  EXPECT_TRUE(Load(L"Font\\Latin.otf"));
}

}  // namespace
