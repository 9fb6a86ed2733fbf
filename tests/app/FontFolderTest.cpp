// The program folder's fonts: the four files the program loads are there under their names, and
// the faces the skins ask for resolve to them through fontconfig, even with no system font.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kFontDir = fs::path(LOMAR_PROGRAM_DIR_BUILD) / "Font";
const char* const kFontFiles[] = {"Simplified_Chinese.ttf", "Dravonel-Regular.otf",
                                  "NotoSansThai-Regular.ttf", "NotoSansCJKtc-Regular.otf"};

std::set<std::string> Families(const fs::path& file) {
  std::set<std::string> families;
  int count = 0;
  for (int face = 0; face == 0 || face < count; ++face) {
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), face,
                                         nullptr, &count);
    if (pattern == nullptr) {
      break;
    }
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
      families.insert(reinterpret_cast<const char*>(family));
    }
    FcPatternDestroy(pattern);
  }
  return families;
}

// A fontconfig set-up that knows only the program's fonts.
class FontFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_config = FcConfigCreate();
    ASSERT_NE(m_config, nullptr);
    for (const char* name : kFontFiles) {
      const fs::path file = kFontDir / name;
      ASSERT_TRUE(fs::exists(file)) << file;
      ASSERT_TRUE(FcConfigAppFontAddFile(m_config, reinterpret_cast<const FcChar8*>(file.c_str())))
          << file;
    }
  }
  void TearDown() override {
    if (m_config != nullptr) {
      FcConfigDestroy(m_config);
    }
  }

  // The file fontconfig picks for a family name.
  std::string MatchFile(const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) {
      FcPatternDestroy(match);
    }
    return file;
  }

  FcConfig* m_config = nullptr;
};

TEST_F(FontFolderTest, EachFileCarriesTheFamilyItStandsFor) {
  struct Case {
    const char* file;
    const char* family;
  };
  const Case cases[] = {
      {"Simplified_Chinese.ttf", "Noto Sans CJK SC"},
      {"Dravonel-Regular.otf", "Noto Sans"},
      {"NotoSansThai-Regular.ttf", "Noto Sans Thai"},
      {"NotoSansCJKtc-Regular.otf", "Noto Sans CJK TC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Families(kFontDir / c.file).count(c.family), 1u) << c.file;
  }
}

TEST_F(FontFolderTest, SkinFacesResolveToTheProgramsFiles) {
  struct Case {
    const char* family;
    const char* file;
  };
  const Case cases[] = {
      {"Noto Sans", "Dravonel-Regular.otf"},
      {"Noto Sans Thai", "NotoSansThai-Regular.ttf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs::path(MatchFile(c.family)).filename(), c.file) << c.family;
  }
  // Both CJK names are one collection: the second name links to the first.
  const std::string cjk = fs::path(MatchFile("Noto Sans CJK SC")).filename();
  EXPECT_TRUE(cjk == "Simplified_Chinese.ttf" || cjk == "NotoSansCJKtc-Regular.otf") << cjk;
}

TEST_F(FontFolderTest, EveryFaceASkinNamesIsOneOfTheProgramsFonts) {
  std::set<std::string> faces;
  const fs::path skin = fs::path(LOMAR_PROGRAM_DIR_BUILD) / "skin";
  for (const auto& entry : fs::recursive_directory_iterator(skin)) {
    if (entry.path().extension() != ".xml") {
      continue;
    }
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(entry.path().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    const tinyxml2::XMLElement* root = doc.RootElement();
    for (const auto* f = root->FirstChildElement("Font"); f != nullptr; f = f->NextSiblingElement("Font")) {
      faces.insert(f->Attribute("name"));
    }
  }
  ASSERT_FALSE(faces.empty());
  for (const std::string& face : faces) {
    const fs::path file = MatchFile(face.c_str());
    EXPECT_EQ(file.parent_path(), kFontDir) << face;
    EXPECT_EQ(Families(file).count(face), 1u) << face << " is not the family of " << file;
  }
}

TEST_F(FontFolderTest, TheRebuiltFontSetsFaceIsAnAliasOfTheProgramsFonts) {
  const fs::path conf = kFontDir / "fonts.conf";
  ASSERT_TRUE(fs::exists(conf));
  ASSERT_TRUE(FcConfigParseAndLoad(m_config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue));
  EXPECT_EQ(fs::path(MatchFile("Verdana Unicode MS")).filename(), "Dravonel-Regular.otf");
}

}  // namespace
