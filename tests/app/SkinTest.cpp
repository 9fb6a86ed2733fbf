// The skin files, language files and shipped defaults: they parse, they hold every control the
// program finds by name, and every language key they or the program use has a text in every
// language.
#include <gtest/gtest.h>
#include <json/json.h>
#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/DeviceTables.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

// LOMAR_SOURCE_DIR has to be defined by the build as a string. kResources must stay above kSkin:
// objects at namespace scope in one source file are built in the order they stand, and kSkin is
// made from the first.
const fs::path kResources = fs::path(LOMAR_SOURCE_DIR) / "resources";
const fs::path kSkin = kResources / "skin";

// A path as the program writes it ("XML\DeviceXml\x.xml") under the skin folder.
fs::path SkinFile(const std::string& programPath) {
  // On POSIX a backslash is an ordinary character in a file name, so without the swap
  // "XML\CustomControlXML\LightControl.xml" would be a single name directly under the skin folder.
  std::string p = programPath;
  std::replace(p.begin(), p.end(), '\\', '/');
  return kSkin / p;
}

std::string Narrow(const wchar_t* text) { return platform::WideToUtf8(text); }

// The language files lie under the skin folder too and are gathered with the rest; KeysInUse has
// to leave them out itself. Directory iteration promises no order, so the sort makes failures come
// out in the same order on each run.
std::vector<fs::path> SkinXmlFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kSkin)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Holds copies, because the tinyxml2 nodes and their character pointers die with the document that
// NamedElements keeps as a local.
struct Element {
  std::string tag;
  std::map<std::string, std::string> attributes;
};

// Every element of the file under its name attribute (elements without a name are skipped).
std::map<std::string, Element> NamedElements(const fs::path& file) {
  // Elements that share a name leave one entry. The walk takes the last child first, so of two
  // such siblings the earlier one overwrites the later. The fonts of main.xml, all called "Noto
  // Sans", shrink to one entry this way.
  std::map<std::string, Element> named;
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
    // The ASSERT macros return without a value and do not compile in a function that returns a
    // map, so the failure is recorded by hand and the empty map goes back.
    ADD_FAILURE() << file << ": " << doc.ErrorStr();
    return named;
  }
  std::vector<const tinyxml2::XMLElement*> stack = {doc.RootElement()};
  while (!stack.empty()) {
    const tinyxml2::XMLElement* e = stack.back();
    stack.pop_back();
    for (const auto* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
      stack.push_back(c);
    }
    // The children are already on the stack here, so skipping a nameless container does not hide
    // the named controls inside it.
    const char* name = e->Attribute("name");
    if (name == nullptr) {
      continue;
    }
    Element el{e->Name(), {}};
    for (const auto* a = e->FirstAttribute(); a != nullptr; a = a->Next()) {
      el.attributes[a->Name()] = a->Value();
    }
    named[name] = el;
  }
  return named;
}

// Walks the tree with an explicit stack, children from last to first, so visit must not count on
// document order. The document is local: a visitor may copy strings out of an element but must not
// keep pointers to it. The ASSERT leaves only this helper; after a file that does not parse the
// calling test goes on, with visit not called.
template <typename Visit>
void ForEachElement(const fs::path& file, Visit visit) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile(file.c_str()), tinyxml2::XML_SUCCESS) << file << ": " << doc.ErrorStr();
  std::vector<const tinyxml2::XMLElement*> stack = {doc.RootElement()};
  while (!stack.empty()) {
    const tinyxml2::XMLElement* e = stack.back();
    stack.pop_back();
    for (const auto* c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement()) {
      stack.push_back(c);
    }
    visit(*e);
  }
}

// The language file: key -> text.
std::map<std::string, std::string> LoadLanguage(const fs::path& file) {
  std::map<std::string, std::string> texts;
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
    ADD_FAILURE() << file << ": " << doc.ErrorStr();
    return texts;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  EXPECT_STREQ(root->Name(), "Language");
  for (const auto* t = root->FirstChildElement("Text"); t != nullptr; t = t->NextSiblingElement("Text")) {
    const char* id = t->Attribute("id");
    const char* value = t->Attribute("value");
    EXPECT_NE(id, nullptr);
    EXPECT_NE(value, nullptr);
    // EXPECT records a failure and carries on, so this check is still needed to keep null pointers
    // out of the string constructors below.
    if (id == nullptr || value == nullptr) {
      continue;
    }
    // emplace does not overwrite: when a key comes twice the first text stays, second is false and
    // the key is reported.
    EXPECT_TRUE(texts.emplace(id, value).second) << file << ": key " << id << " twice";
  }
  return texts;
}

Json::Value ReadJson(const fs::path& file) {
  std::ifstream in(file);
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::string errors;
  EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << file << ": " << errors;
  return value;
}

TEST(SkinTest, EverySkinFileParsesWithOneRoot) {
  const std::vector<fs::path> files = SkinXmlFiles();
  // The lower bound keeps the loop from passing just because the search found few files or none.
  ASSERT_GE(files.size(), 19u);
  for (const fs::path& file : files) {
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.LoadFile(file.c_str()), tinyxml2::XML_SUCCESS) << file << ": " << doc.ErrorStr();
    EXPECT_NE(doc.RootElement(), nullptr) << file;
  }
}

TEST(SkinTest, NoNameIsGivenTwiceInOneFile) {
  for (const fs::path& file : SkinXmlFiles()) {
    // Counts start afresh for each file: "closebtn" may stand in both main.xml and msgwnd.xml, but
    // not twice in either.
    std::map<std::string, int> counts;
    ForEachElement(file, [&](const tinyxml2::XMLElement& e) {
      const char* name = e.Attribute("name");
      // These three tags may repeat a name. The 13 fonts of main.xml all carry "Noto Sans" and
      // would otherwise count as 13 uses of one name.
      if (name != nullptr && std::string(e.Name()) != "Default" && std::string(e.Name()) != "Element" &&
          std::string(e.Name()) != "Font") {
        ++counts[name];
      }
    });
    for (const auto& [name, count] : counts) {
      EXPECT_EQ(count, 1) << file << ": " << name;
    }
  }
}

TEST(SkinTest, IndexNamesTheMainWindowAndTheMessageBox) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile((kSkin / "res.xml").c_str()), tinyxml2::XML_SUCCESS);
  std::map<std::string, std::string> index;
  ForEachElement(kSkin / "res.xml", [&](const tinyxml2::XMLElement& e) {
    if (std::string(e.Name()) == "Element") {
      index[e.Attribute("name")] = e.Attribute("path");
    }
  });
  // These must stop the test before the lookups below. operator[] on a missing key inserts an
  // empty path, and kSkin / "" is the skin folder itself, which exists, so the last two checks
  // would pass for a window that is not in the index.
  ASSERT_EQ(index.count("XML_MAIN"), 1u);
  ASSERT_EQ(index.count("XML_MSG"), 1u);
  EXPECT_TRUE(fs::exists(kSkin / index["XML_MAIN"]));
  EXPECT_TRUE(fs::exists(kSkin / index["XML_MSG"]));
}

TEST(SkinTest, MainWindowHoldsEveryControlTheProgramFindsByName) {
  const auto named = NamedElements(kSkin / "main.xml");
  struct Case {
    const char* name;
    const char* tag;  // nullptr: any tag
  };
  const Case cases[] = {
      {"root", "VerticalLayout"},
      {"closebtn", "Button"},
      {"maxbtn", "Button"},
      {"restorebtn", "Button"},
      {"minbtn", "Button"},
      {"skinbtn", "Button"},
      {"gamemodebtn", "Button"},
      {"cloudbtn", "Button"},
      {"smarteyesbtn", "Button"},
      {"setbtn", "Button"},
      {"device_select_layout", "HorizontalLayout"},
      {"device_select_prev", "Button"},
      {"device_select_next", "Button"},
      {"device_switch", "TabLayout"},
      {"device_power_switch", "TabLayout"},
      {"No_device_Link", nullptr},
      {"nodevice_ok_btn", "Button"},
      {"control_light_status", "Label"},
      {"setting_progress", nullptr},
      {"str_test", "Label"},
      {"text_test", "Label"},
  };
  for (const Case& c : cases) {
    auto it = named.find(c.name);
    // A missing control ends the test here, before it->second would be read through the end
    // iterator.
    ASSERT_NE(it, named.end()) << c.name;
    if (c.tag != nullptr) {
      EXPECT_EQ(it->second.tag, c.tag) << c.name;
    }
  }
  // The hidden helpers stay hidden; "setbtn" carries the update badge that a message clears.
  EXPECT_EQ(named.at("str_test").attributes.at("visible"), "false");
  // at() throws when the attribute is missing, which GoogleTest reports as a failure, so
  // visible="false" has to be written out in the skin.
  EXPECT_EQ(named.at("restorebtn").attributes.at("visible"), "false");
  EXPECT_EQ(named.at("setbtn").attributes.count("foreimage"), 1u);
}

TEST(SkinTest, MainWindowSizeAndFontTable) {
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile((kSkin / "main.xml").c_str()), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* window = doc.RootElement();
  ASSERT_STREQ(window->Name(), "Window");
  EXPECT_STREQ(window->Attribute("size"), "800,572");
  std::map<int, const tinyxml2::XMLElement*> fonts;
  for (const auto* f = window->FirstChildElement("Font"); f != nullptr; f = f->NextSiblingElement("Font")) {
    // A font without an id goes under -1, which no row of the table expects, so the size
    // comparison catches it: 13 listed fonts and one stray make 14.
    fonts[f->IntAttribute("id", -1)] = f;
  }
  struct Case {
    int id, size;
    bool bold, underline;
  };
  const Case cases[] = {{0, 15, false, false}, {1, 14, false, true}, {2, 18, false, false},
                        {3, 30, false, false}, {4, 16, false, false}, {5, 20, false, false},
                        {6, 22, false, false}, {7, 14, false, false}, {8, 12, false, false},
                        {9, 11, false, false}, {10, 10, false, false}, {11, 28, false, false},
                        {50, 18, true, false}};
  EXPECT_EQ(fonts.size(), std::size(cases));
  for (const Case& c : cases) {
    ASSERT_EQ(fonts.count(c.id), 1u) << c.id;
    const tinyxml2::XMLElement* f = fonts[c.id];
    EXPECT_EQ(f->IntAttribute("size"), c.size) << c.id;
    // An attribute that is left out reads as false, so only id 50 has to say bold and only id 1
    // underline.
    EXPECT_EQ(f->BoolAttribute("bold", false), c.bold) << c.id;
    EXPECT_EQ(f->BoolAttribute("underline", false), c.underline) << c.id;
    EXPECT_STREQ(f->Attribute("name"), "Noto Sans") << c.id;
  }
  // The default font is 14 px normal.
  EXPECT_TRUE(fonts[7]->BoolAttribute("default", false));
}

TEST(SkinTest, SubSkinsHoldTheirNamedControls) {
  struct Case {
    const char* file;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {"msgwnd.xml", {"MessageTitle", "MessageText", "confirm_btn", "cancel_btn", "closebtn"}},
      {"XML/CustomControlXML/DeviceOption.xml",
       {"device_select", "synchro_device_select", "device_select_name"}},
      {"XML/CustomControlXML/MpDevicePower.xml", {"device_power_Layout"}},
      {"XML/CustomControlXML/DeviceProfile.xml",
       {"DeviceProfileItem", "device_profile_combo", "profile_menu_layout", "deng_Op_tab",
        "key_Op_tab", "macro_Op_tab", "system_Op_tab", "cursor_Op_tab", "6533_voice_Op_tab",
        "magic_Op_tab", "Virtual7.1_Op_tab", "screen_Op_tab"}},
      {"XML/CustomControlXML/LightControl.xml", {"LightControlItem"}},
      {"XML/CustomControlXML/KeySetControl.xml", {"KeySetControlItem"}},
      {"XML/CustomControlXML/MacroControl.xml", {"MacroControlItem"}},
      {"XML/CustomControlXML/ShootControl.xml", {"ShootControlItem"}},
      {"XML/CustomControlXML/MagicControl.xml", {"MagicControlItem"}},
      {"XML/CustomControlXML/Voice6533Control.xml", {"Voice6533ControlItem"}},
      {"XML/DeviceXml/keyboarddevice.xml", {"device_key_light"}},
      {"XML/DeviceXml/mousedevice.xml", {"mouse_device_key_light"}},
      {"menu.xml", {"exit", "about_menu", "setwnd_menu"}},
      {"XML/Menus/macro_action_menu.xml",
       {"redio_previous_record_time", "redio_later_ignore_time", "left_click", "back_up",
        "macro_action_edit"}},
  };
  for (const Case& c : cases) {
    const auto named = NamedElements(kSkin / c.file);
    // If the file itself does not load, NamedElements returns an empty map and each of these names
    // is reported besides the parse error.
    for (const char* name : c.names) {
      EXPECT_EQ(named.count(name), 1u) << c.file << ": " << name;
    }
  }
  const auto option = NamedElements(kSkin / "XML/CustomControlXML/DeviceOption.xml");
  EXPECT_EQ(option.at("device_select").tag, "Option");
  EXPECT_EQ(option.at("device_select").attributes.at("group"), "tab_header_device");
}

// The first control of a skin file (inside its Window wrapper).
std::string FirstControlTag(const fs::path& file) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
    return "";
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  // Steps inside Window once and takes whatever element comes first there. A Font or Default
  // placed ahead of the control would be returned in its place, so in these files the control has
  // to lead.
  if (std::string(root->Name()) == "Window") {
    root = root->FirstChildElement();
  }
  return root != nullptr ? root->Name() : "";
}

TEST(SkinTest, TableFilesExistAndBuildTheirClasses) {
  // One tag for each row of DevicePageTable, in the same order, since the loop uses one row number
  // for this list and both tables. A row added to the tables needs its tag here.
  const char* pageTags[] = {"MorvantaMouseDevice", "MorvantaKeyboardDevice",
                            "MorvantaMousePadDevice", "MorvantaHS6533Device"};
  for (int row = 0; row < kDevicePageTableCount; ++row) {
    const fs::path page = SkinFile(Narrow(DevicePageTable[row].pageXml));
    ASSERT_TRUE(fs::exists(page)) << page;
    EXPECT_EQ(FirstControlTag(page), pageTags[row]) << page;
    const fs::path option = SkinFile(Narrow(DeviceOptionTable[row].optionXml));
    ASSERT_TRUE(fs::exists(option)) << option;
    EXPECT_EQ(FirstControlTag(option), "CDeviceOptionUI");
  }
  struct Template {
    const char* file;
    const char* rootClass;
  };
  const Template templates[] = {
      {"XML\\CustomControlXML\\DeviceProfile.xml", "CDeviceProfileUI"},
      {"XML\\CustomControlXML\\LightControl.xml", "CLightControlUI"},
      {"XML\\CustomControlXML\\Voice6533Control.xml", "CVoice6533ControlUI"},
      {"XML\\CustomControlXML\\MagicControl.xml", "CMagicControlUI"},
      {"XML\\CustomControlXML\\KeySetControl.xml", "CKeySetControlUI"},
      {"XML\\CustomControlXML\\MacroControl.xml", "CMacroControlUI"},
      {"XML\\CustomControlXML\\ShootControl.xml", "CShootControlUI"},
      {"XML\\CustomControlXML\\VirtualSet.xml", "VerticalLayout"},
      {"XML\\CustomControlXML\\MpDevicePower.xml", "CMpDevicePowerUI"},
  };
  for (const Template& t : templates) {
    EXPECT_EQ(FirstControlTag(SkinFile(t.file)), t.rootClass) << t.file;
  }
}

// The image file named by an image attribute: a bare path or "file='...' ...".
std::string ImageFile(const std::string& value) {
  // The group takes everything up to the next quote: "file='common/a.png' source='0,0,8,8'" gives
  // common/a.png, while a bare "common/a.png" does not match and comes back unchanged.
  static const std::regex quoted("file='([^']*)'");
  std::smatch m;
  if (std::regex_search(value, m, quoted)) {
    return m[1];
  }
  return value;
}

TEST(SkinTest, EveryImageASkinNamesExists) {
  // An attribute missing from this set is passed over silently, so a further image attribute used
  // in the skin has to be added here for its files to be checked.
  const std::set<std::string> imageAttributes = {"normalimage", "hotimage", "pushedimage",
                                                 "selectedimage", "bkimage", "foreimage",
                                                 "disabledimage"};
  int checked = 0;
  for (const fs::path& file : SkinXmlFiles()) {
    ForEachElement(file, [&](const tinyxml2::XMLElement& e) {
      for (const auto* a = e.FirstAttribute(); a != nullptr; a = a->Next()) {
        if (imageAttributes.count(a->Name()) == 0 || std::string(a->Value()).empty()) {
          continue;
        }
        ++checked;
        EXPECT_TRUE(fs::exists(kSkin / ImageFile(a->Value()))) << file << ": " << a->Value();
      }
    });
  }
  EXPECT_GE(checked, 15);
  // The device list entries pick their icons by kind at run time.
  for (const char* prefix : {"kb", "ms", "hard_mp", "soft_mp", "hd", "hub", "unknow"}) {
    // Seven prefixes with four states make 28 files, the first being
    // common/device_ico/kb_device_normal.png.
    for (const char* state : {"normal", "selected", "synchro_normal", "synchro_selected"}) {
      const std::string name = std::string("common/device_ico/") + prefix + "_device_" + state + ".png";
      EXPECT_TRUE(fs::exists(kSkin / name)) << name;
    }
  }
}

// Keys the program itself hands to the language resources (device names, update states,
// messages, move directions).
const char* const kProgramKeys[] = {
    "kb_device_name_text", "ms_device_name_text", "hard_mp_device_name_text",
    "soft_mp_device_name_text", "hd_device_name_text", "hub_device_name_text",
    "unknow_device_name_text", "LessUpdateText", "NeedUpdateText", "DownloadWaitText",
    "DownloadIngText", "DownloadOkText", "UpdateIngText", "UpdateOkText", "UpdateFailText",
    "mouse_move_to_left_text", "mouse_move_to_right_text", "mouse_move_to_up_text",
    "mouse_move_to_down_text", "message_text_2", "message_text_4", "message_text_5",
    "message_text_6", "message_text_7", "message_text_16", "message_text_22", "message_text_25",
    "message_text_26", "message_text_27", "message_text_28", "message_text_29",
    "upload_erro_over_text", "import_erro_text"};

std::set<std::string> KeysInUse() {
  std::set<std::string> keys(std::begin(kProgramKeys), std::end(kProgramKeys));
  for (const fs::path& file : SkinXmlFiles()) {
    // rfind from position 0 tests for a prefix. The language files define the keys, so they must
    // not count as users of them.
    if (file.filename().string().rfind("lan_", 0) == 0) {
      continue;
    }
    ForEachElement(file, [&](const tinyxml2::XMLElement& e) {
      // Text and tooltip count as keys only on an element marked resourcetext. The return leaves
      // the visitor for this one element, not the walk.
      if (!e.BoolAttribute("resourcetext", false)) {
        return;
      }
      for (const char* attr : {"text", "tooltip"}) {
        const char* key = e.Attribute(attr);
        if (key != nullptr && *key != '\0') {
          keys.insert(key);
        }
      }
    });
  }
  const Json::Value config = ReadJson(kResources / "DefaultData" / "Language.config");
  for (const Json::Value& language : config["Language"]) {
    keys.insert(language["Language_text"].asString());
  }
  return keys;
}

int CountPlaceholders(const std::string& text) {
  int count = 0;
  // Steps over the character after the percent sign: "%d of %d" has signs at 0 and 6 and gives 2,
  // while "%%" gives 1. A sign at the very end is still counted; the next search then starts past
  // the end and gets npos.
  for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 2)) {
    ++count;
  }
  return count;
}

TEST(SkinTest, EveryKeyInUseHasATextInEveryLanguage) {
  const Json::Value config = ReadJson(kResources / "DefaultData" / "Language.config");
  ASSERT_GE(config["Language"].size(), 2u);
  const std::set<std::string> keys = KeysInUse();
  // kProgramKeys holds 33 keys, so at least 28 more must have come from the skin files and the
  // language list.
  ASSERT_GT(keys.size(), 60u);
  std::map<std::string, std::string> reference;
  for (const Json::Value& language : config["Language"]) {
    const fs::path file = kSkin / language["Language_file"].asString();
    ASSERT_TRUE(fs::exists(file)) << file;
    const auto texts = LoadLanguage(file);
    for (const std::string& key : keys) {
      auto it = texts.find(key);
      ASSERT_NE(it, texts.end()) << file.filename() << " lacks " << key;
      EXPECT_FALSE(it->second.empty()) << file.filename() << ": " << key;
    }
    // The first listed language becomes the reference; the later ones are held against it.
    if (reference.empty()) {
      reference = texts;
      continue;
    }
    // Both languages offer the same keys, with the same number placeholders.
    EXPECT_EQ(texts.size(), reference.size()) << file.filename();
    // Equal sizes, together with each reference key being present, mean the same set of keys, as a
    // map has no repeats.
    for (const auto& [key, text] : reference) {
      ASSERT_EQ(texts.count(key), 1u) << file.filename() << " lacks " << key;
      EXPECT_EQ(CountPlaceholders(texts.at(key)), CountPlaceholders(text)) << key;
    }
  }
  EXPECT_EQ(CountPlaceholders(reference.at("message_text_16")), 1);
  // Holds only while the Chinese file comes first in Language.config, since reference is the first
  // one loaded.
  EXPECT_NE(reference.at("kb_device_name_text").find("键盘"), std::string::npos);
}

TEST(SkinTest, LanguageListStartsWithChineseAndHasDistinctIds) {
  const Json::Value config = ReadJson(kResources / "DefaultData" / "Language.config");
  const Json::Value& list = config["Language"];
  ASSERT_TRUE(list.isArray());
  EXPECT_EQ(list[0]["Language_file"].asString(), "lan_cn.xml");
  std::set<int> ids;
  for (const Json::Value& language : list) {
    EXPECT_TRUE(language["Language_ID"].isInt());
    EXPECT_TRUE(language["Language_name"].isString());
    EXPECT_TRUE(ids.insert(language["Language_ID"].asInt()).second);
  }
  // Positions matter: entry 0 is the Chinese file and entry 1 must be named "en", so further
  // languages belong after these two.
  EXPECT_EQ(list[1]["Language_name"].asString(), "en");
}

TEST(SkinTest, AudioFileHoldsTheFourStyleGroups) {
  const Json::Value doc = ReadJson(kResources / "DefaultData" / "AudioFile.json");
  const Json::Value& info = doc["Device"]["AudioLightInfo"];
  ASSERT_TRUE(info.isObject());
  EXPECT_TRUE(info["nAudioStyle"].isInt());
  for (int i = 0; i < 4; ++i) {
    // Names are numbered from 1 but colour levels from 0: the pass with i = 0 checks nStyleName1
    // together with nStyleR0, nStyleG0 and nStyleB0.
    EXPECT_TRUE(info["nStyleName" + std::to_string(i + 1)].isString()) << i;
    for (const char* channel : {"nStyleR", "nStyleG", "nStyleB"}) {
      const Json::Value& level = info[channel + std::to_string(i)];
      ASSERT_TRUE(level.isInt()) << channel << i;
      EXPECT_GE(level.asInt(), 0);
      EXPECT_LE(level.asInt(), 9);
    }
  }
  // One nAudioStyle, four names and 4 x 3 = 12 levels make 17, so a stray extra member fails here.
  EXPECT_EQ(info.size(), 17u);
}

}  // namespace
