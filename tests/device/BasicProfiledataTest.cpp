/*
 * Writes small JSON files into temporary folders, runs CBasicProfiledata over them and checks both
 * what its getters return and what stands on disk afterwards. The usual path is to set the paths,
 * load, change a record through a setter, save, and read the file back through CJsonFileHelper or
 * a second object. LoadProfile may itself write: a missing or unusable profile is rebuilt from the
 * default, and a file that cannot be used is first kept aside under a ".broken-" name. Later tests
 * put pipes, links and locked folders in the way through POSIX calls, and some cases are skipped
 * for the superuser.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TempDir.h"
#include "device/BasicProfiledata.h"
#include "device/JsonFileHelper.h"

namespace {

// In hex the three assignments are 0x100100, 0x100400 and 0x131000, the form the key test
// compares. There is no AudioLightInfo here, and the audio test relies on that.
const char kDefault[] = R"({"Device":[{"LightInfo":{"SelectItem":2,"Light":4,"Speed":1,"Fx":1,"MultiColor":1,
  "Red":10,"Green":20,"Blue":30,"ZZCCLedMode":5,"CustomGroup":1,"OldLedmode":2},
  "KeyList":[{"Assignment":1048832,"DefaultAssignment":1048832},{"Assignment":1049600,"DefaultAssignment":1049600},
             {"Assignment":1249280,"DefaultAssignment":1249280}]}]})";

// Gives each test its own folder with a default profile. The profile path is set but its file is
// not written, so each test decides what the load meets. File parses the disk copy anew, so it
// shows what was saved and not what m_data holds.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir.Write("default.Json", kDefault);
    m_data.SetDefaultProfilePath(m_dir.Path("default.Json"));
    m_data.SetProfilePath(m_dir.Path("2024_01_05_09_05_07_004.Json"));
  }
  Json::Value File(const std::string& name) { return CJsonFileHelper().ReadJson(m_dir.Path(name)); }
  Json::Value DefaultEntry() { return CJsonFileHelper::ParseText(kDefault)["Device"][0]; }

  TempDir m_dir;
  CBasicProfiledata m_data;
  const std::string m_name = "2024_01_05_09_05_07_004.Json";
};

TEST_F(ProfileTest, MissingEntryIsRebuiltFromTheDefaultAndSaved) {
  m_dir.Write(m_name, R"({"profilename":"Game 1","profileUUID":"2024_01_05_09_05_07_004","Device":[]})");
  // The load alone restores and saves the entry; SaveProfile is not called. The name and id
  // already in the file stay.
  const Json::Value entry = m_data.LoadProfile(m_data.GetProfilePath());
  EXPECT_EQ(entry, DefaultEntry());
  const Json::Value file = File(m_name);
  EXPECT_EQ(file["Device"][0], DefaultEntry());
  EXPECT_EQ(file["profilename"].asString(), "Game 1");
  EXPECT_EQ(file["profileUUID"].asString(), "2024_01_05_09_05_07_004");
}

TEST_F(ProfileTest, MissingFileIsCreatedWithItsIdAndListedName) {
  // The second list entry carries the id that matches the profile's file name without its
  // extension, so taking the first name would not pass.
  m_dir.Write("ProfileList.ini", R"({"profilelist":[{"profilename":"Other","profileUUID":"x"},
    {"profilename":"配置 2","profileUUID":"2024_01_05_09_05_07_004"}],"profileselect":1})");
  m_data.LoadProfile(m_data.GetProfilePath());
  const Json::Value file = File(m_name);
  EXPECT_EQ(file["Device"][0], DefaultEntry());
  EXPECT_EQ(file["profileUUID"].asString(), "2024_01_05_09_05_07_004");
  EXPECT_EQ(file["profilename"].asString(), "配置 2");
}

TEST_F(ProfileTest, UnparsableProfileIsKeptAsideBeforeItIsReplaced) {
  const std::string broken = R"({"profilename":"Mine","Device":[{"LightInfo":)";
  m_dir.Write(m_name, broken);
  m_data.LoadProfile(m_data.GetProfilePath());
  EXPECT_EQ(File(m_name)["Device"][0], DefaultEntry());
  std::string aside;
  for (const auto& e : std::filesystem::directory_iterator(m_dir.Root())) {
    const std::string n = e.path().filename().string();
    if (n.rfind(m_name + ".broken-", 0) == 0) aside = n;
  }
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(m_dir.Read(aside), broken);
}

TEST_F(ProfileTest, WrongShapesAreTreatedAsMissing) {
  // A root that is an array or a number, and a Device that is an object, count as having no entry
  // and are rebuilt. The last shape does have an element at index 0, so it is not missing and
  // comes back as it is.
  const char* shapes[] = {"[1,2]", "7", R"({"profilename":"Keep","Device":{"a":1}})", R"({"Device":[5]})"};
  for (const char* shape : shapes) {
    m_dir.Write(m_name, shape);
    // A fresh object for each shape, so an entry loaded for the previous one cannot answer for
    // this one.
    CBasicProfiledata data;
    data.SetDefaultProfilePath(m_dir.Path("default.Json"));
    data.SetProfilePath(m_dir.Path(m_name));
    const Json::Value entry = data.LoadProfile(data.GetProfilePath());
    if (std::string(shape) == R"({"Device":[5]})") {
      // An entry that is there but not an object reads as zeros and never throws.
      EXPECT_EQ(entry, Json::Value(5));
      EXPECT_EQ(data.GetLightInfo(), LightInfoRecord());
      EXPECT_TRUE(data.GetKeyList().empty());
      continue;
    }
    EXPECT_EQ(entry, DefaultEntry()) << shape;
    EXPECT_EQ(File(m_name)["Device"][0], DefaultEntry()) << shape;
  }
  EXPECT_EQ(File(m_name).isObject(), true);
}

TEST_F(ProfileTest, LoadingTheDefaultItselfWritesNothing) {
  const std::string before = m_dir.Read("default.Json");
  // Given the default's own path, the load only reads: the default keeps its bytes and the profile
  // named in SetUp is not created.
  m_data.LoadProfile(m_dir.Path("default.Json"));
  EXPECT_EQ(m_data.GetLightInfo().Mode(), 2);
  EXPECT_EQ(m_dir.Read("default.Json"), before);
  EXPECT_FALSE(m_dir.Exists(m_name));
}

TEST_F(ProfileTest, SaveReplacesOnlyItsOwnEntry) {
  m_dir.Write(m_name, R"({"profilename":"Two","profileUUID":"id","Device":[{"a":1},{"b":2}]})");
  CBasicProfiledata second;
  second.SetDefaultProfilePath(m_dir.Path("default.Json"));
  second.SetProfilePath(m_dir.Path(m_name));
  second.SetDeviceIndex(1);
  second.LoadProfile(second.GetProfilePath());
  // The word is laid out from its low byte: 0x04030201 gives SelectItem 1, Light 2, Speed 3 and Fx
  // 4. Members outside the record, such as b, survive the save, as do entry 0, the name and the
  // id.
  second.SetLightInfo(0x04030201, 0, 0, 0);
  ASSERT_EQ(second.SaveProfile(), 0);
  const Json::Value file = File(m_name);
  EXPECT_EQ(file["Device"][0], CJsonFileHelper::ParseText(R"({"a":1})"));
  EXPECT_EQ(file["Device"][1]["b"].asInt(), 2);
  EXPECT_EQ(file["Device"][1]["LightInfo"]["SelectItem"].asInt(), 1);
  EXPECT_EQ(file["Device"][1]["LightInfo"]["Fx"].asInt(), 4);
  EXPECT_EQ(file["profilename"].asString(), "Two");
  EXPECT_EQ(file["profileUUID"].asString(), "id");
}

TEST_F(ProfileTest, LightInfoRoundTripAndValueCuts) {
  m_dir.Write(m_name, R"({"Device":[{"LightInfo":{"SelectItem":3,"Light":260,"Speed":"fast","Fx":1.9,
    "MultiColor":5,"Red":300,"Green":-1,"Blue":[1],"ZZCCLedMode":true,"CustomGroup":4294967297,"OldLedmode":1e300}}]})");
  m_data.LoadProfile(m_data.GetProfilePath());
  const LightInfoRecord r = m_data.GetLightInfo();
  // Integers keep their low eight bits: 260 gives 4, 300 gives 44, -1 gives 255 and 4294967297
  // gives 1. 1.9 is cut to 1, true is 1, and MultiColor 5 becomes 1. The string, the array and
  // 1e300 give 0.
  const std::array<std::uint8_t, 14> expected = {3, 4, 0, 1, 1, 44, 255, 0, 0, 0, 0, 1, 1, 0};
  EXPECT_EQ(r.bytes, expected);

  // Bytes 8 to 10 are kept in memory but not stored.
  m_data.SetLightInfo(0x01020304, 0x05060701, 0x0A0B0C0D, 0x0E0F);
  EXPECT_EQ(m_data.GetLightInfo().Word(0), 0x01020304u);
  ASSERT_EQ(m_data.SaveProfile(), 0);
  CBasicProfiledata reload;
  reload.LoadProfile(m_dir.Path(m_name));
  const LightInfoRecord back = reload.GetLightInfo();
  EXPECT_EQ(back.Word(0), 0x01020304u);
  EXPECT_EQ(back.Word(1), 0x05060701u);
  // The third word runs from byte 8, 0x0D, up to byte 11, 0x0A. Of these only byte 11,
  // ZZCCLedMode, is stored, so a reload leaves 0x0A000000.
  EXPECT_EQ(back.Word(2), 0x0A000000u);
  EXPECT_EQ(back.Word3(), 0x0E0F);
  EXPECT_EQ(File(m_name)["Device"][0]["LightInfo"]["MultiColor"].asInt(), 1);
}

TEST_F(ProfileTest, AbsentLightInfoReadsZeroAndSavesAsNull) {
  m_dir.Write(m_name, R"({"Device":[{"Other":1}]})");
  m_data.LoadProfile(m_data.GetProfilePath());
  EXPECT_EQ(m_data.GetLightInfo(), LightInfoRecord());
  ASSERT_EQ(m_data.SaveProfile(), 0);
  const Json::Value entry = File(m_name)["Device"][0];
  // No light values were set before the save, so the member is written as null and not as an
  // object full of zeros.
  EXPECT_TRUE(entry.isMember("LightInfo"));
  EXPECT_TRUE(entry["LightInfo"].isNull());
}

TEST_F(ProfileTest, AudioLightRoundTrip) {
  m_data.LoadProfile(m_data.GetProfilePath());
  EXPECT_EQ(m_data.GetAudioLightInfo(), AudioLightRecord());
  // The low byte comes first: 0x04030201 puts 1 in AudioMode and 4 in BkColorB, 0x00070605 puts 7
  // in FgColorB, and the third argument goes to ColorTypeFlags.
  m_data.SetAudioLightInfo(0x04030201, 0x00070605, 1);
  ASSERT_EQ(m_data.SaveProfile(), 0);
  const Json::Value a = File(m_name)["Device"][0]["AudioLightInfo"];
  EXPECT_EQ(a["AudioMode"].asInt(), 1);
  EXPECT_EQ(a["BkColorB"].asInt(), 4);
  EXPECT_EQ(a["FgColorB"].asInt(), 7);
  EXPECT_EQ(a["ColorTypeFlags"].asInt(), 1);
  CBasicProfiledata reload;
  reload.LoadProfile(m_dir.Path(m_name));
  EXPECT_EQ(reload.GetAudioLightInfo(), AudioLightRecord::FromWords(0x04030201, 0x00070605, 1));
}

TEST_F(ProfileTest, KeyListShorterWriteKeepsTheRest) {
  m_data.LoadProfile(m_data.GetProfilePath());
  std::vector<KeyAssignRecord> keys = m_data.GetKeyList();
  ASSERT_EQ(keys.size(), 3u);
  // The first field is the key's place in the list; the next three are the bytes of the packed
  // value from high to low, so 1049600 = 0x100400 gives 10, 04, 00.
  EXPECT_EQ(keys[1].current, (KeyAction{1, 0x10, 0x04, 0x00, 0}));
  EXPECT_EQ(keys[2].defaults, (KeyAction{2, 0x13, 0x10, 0x00, 0}));
  // One record is written over three stored ones. Only the leading element changes: key 0 becomes
  // 0x200204 with its default still 0x100100, and key 1 keeps 0x100400.
  keys.resize(1);
  keys[0].current = KeyAction{0, 0x20, 0x02, 0x04, 0};
  m_data.SetKeyList(keys);
  ASSERT_EQ(m_data.SaveProfile(), 0);
  const std::vector<KeyAssignRecord> back = m_data.GetKeyList();
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].current.Packed(), 0x200204u);
  EXPECT_EQ(back[0].defaults.Packed(), 0x100100u);
  EXPECT_EQ(File(m_name)["Device"][0]["KeyList"][0]["DefaultAssignment"].asInt(), 0x100100);
  EXPECT_EQ(back[1].current.Packed(), 0x100400u);
}

TEST_F(ProfileTest, SecondEntryIsSeparate) {
  m_dir.Write("other.Json", R"({"Device":[{"KeyList":[{"Assignment":5,"DefaultAssignment":5}]}]})");
  m_data.LoadProfile(m_data.GetProfilePath());
  // The second profile has its own slot beside the first. code is the low byte of the packed
  // value, so the assignment 5 becomes 9 in other.Json while the main list keeps its three keys.
  m_data.LoadSecondProfile(m_dir.Path("other.Json"));
  std::vector<KeyAssignRecord> keys = m_data.GetSecondKeyList();
  ASSERT_EQ(keys.size(), 1u);
  keys[0].current.code = 9;
  m_data.SetSecondKeyList(keys);
  ASSERT_EQ(m_data.SaveSecondProfile(m_dir.Path("other.Json")), 0);
  EXPECT_EQ(File("other.Json")["Device"][0]["KeyList"][0]["Assignment"].asInt(), 9);
  EXPECT_EQ(m_data.GetKeyList().size(), 3u);
}

TEST_F(ProfileTest, LightListFlagsPresentElements) {
  m_dir.Write(m_name, R"({"Device":[{"LightList":[{"LEDREGMode":3,"LEDBrightness":2,"LEDSpeed":1,
    "LEDDirection":7,"LEDMultiColor":0,"red":1,"green":2,"blue":259},null]}]})");
  m_data.LoadProfile(m_data.GetProfilePath());
  const std::vector<LightListEntry> list = m_data.GetLightList();
  ASSERT_EQ(list.size(), 2u);
  // Byte 10 is 1 for an element that is present, while the null element stays all zeros. Direction
  // 7 is cut to 1, and blue 259 keeps its low byte, 3.
  const std::array<std::uint8_t, 14> first = {3, 2, 1, 1, 0, 1, 2, 3, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(list[0].bytes, first);
  EXPECT_EQ(list[1], LightListEntry());
}

TEST_F(ProfileTest, SaveFailureIsReported) {
  m_data.LoadProfile(m_data.GetProfilePath());
  // The load has already succeeded, so only the path can make the save fail: its folder does not
  // exist and SaveProfile does not create it.
  m_data.SetProfilePath(m_dir.Path("missing-folder/p.Json"));
  EXPECT_EQ(m_data.SaveProfile(), -1);
}

TEST_F(ProfileTest, DeviceIndexIsBounded) {
  m_data.SetDeviceIndex(-3);
  EXPECT_EQ(m_data.GetDeviceIndex(), 0);
  m_data.SetDeviceIndex(1 << 30);
  EXPECT_EQ(m_data.GetDeviceIndex(), CBasicProfiledata::kMaxDeviceIndex);
}

// The mode in the light record is the index into LightInfo[0] of the config, and the Guid found
// there names a .light file in the config's folder. Only e1 has such a file. The base SetUp must
// run first, as it writes the default that LoadProfile rebuilds from.
class LedEffectTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    m_dir.Write("tavix_light.config", R"({"LightInfo":[[{"Guid":"e0"},{"Guid":"e1"},{"Guid":"../escape"},{"Guid":"/etc/x"}]]})");
    m_dir.Write("e1.light", R"({"LEDEffectList":[{"LEDREGMode":1,"LEDBrightness":4,"LEDSpeed":2,"LEDDirection":1,
      "LEDMultiColor":0,"red":256,"green":2,"blue":3,"Time":500,"Cyle":3},{"Time":"x"}]})");
    m_data.SetLightEffectsPath(m_dir.Path("tavix_light.config"));
    m_data.LoadProfile(m_data.GetProfilePath());
    m_data.LoadLightEffects(m_data.GetLightEffectsPath());
  }
  std::vector<LedEffectRecord> ForMode(std::uint8_t mode) {
    // The mode is the low byte of the first word; GetLedEffectList takes it from the record set
    // here.
    m_data.SetLightInfo(mode, 0, 0, 0);
    return m_data.GetLedEffectList();
  }
};

TEST_F(LedEffectTest, ReadsTheEffectFileNamedForTheMode) {
  const std::vector<LedEffectRecord> list = ForMode(1);
  ASSERT_EQ(list.size(), 2u);
  // Red 256 keeps its low byte, 0. The second element has only a string for Time and becomes a
  // record of zeros, yet it still takes its place in the list.
  const std::array<std::uint8_t, 14> head = {1, 4, 2, 1, 0, 0, 2, 3, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(list[0].head, head);
  EXPECT_EQ(list[0].time, 500);
  EXPECT_EQ(list[0].cycles, 3);
  EXPECT_EQ(list[1], LedEffectRecord());
}

TEST_F(LedEffectTest, MissingFilesModesAndUnsafeNamesGiveNothing) {
  // Mode 0 has a Guid without a file, 2 and 3 have Guids that point out of the config's folder, 4
  // is just past the four entries and 200 far past them. Loading a config that does not exist then
  // drops the table held before, so mode 1 gives nothing either.
  const std::uint8_t modes[] = {0, 2, 3, 4, 200};
  for (std::uint8_t mode : modes) EXPECT_TRUE(ForMode(mode).empty()) << int(mode);
  m_data.LoadLightEffects(m_dir.Path("none.config"));
  EXPECT_TRUE(ForMode(1).empty());
}

TEST_F(LedEffectTest, WithoutAFolderNoEffectFileIsOpened) {
  // Shows first that mode 1 works. The table is not loaded again after the path changes, so the
  // empty list means the folder is taken from the path at the time of the call.
  ASSERT_EQ(ForMode(1).size(), 2u);
  m_data.SetLightEffectsPath(L"tavix_light.config");  // a bare name would mean the current folder
  EXPECT_TRUE(ForMode(1).empty());
}

TEST(ClearBytes, ZeroesExactlyCount) {
  std::uint8_t b[4] = {1, 2, 3, 4};
  ClearBytes(b, 3);
  // The bytes promote to non-negative ints, so a sum of 0 means each is 0.
  EXPECT_EQ(b[0] + b[1] + b[2], 0);
  EXPECT_EQ(b[3], 4);
  ClearBytes(nullptr, 3);
}

}  // namespace

namespace {

TEST(ProfileSave, SavingOverAnUnparsableFileKeepsItAsideAndTheId) {
  TempDir dir;
  dir.Write("2024_02_02_10_00_00_000.Json", "{ broken");
  CBasicProfiledata data;
  data.SetProfilePath(dir.Path("2024_02_02_10_00_00_000.Json"));
  data.SetLightInfo(1, 0, 0, 0);
  // No load came first, so SaveProfile itself has to set the broken file aside and take the id
  // from the file name.
  ASSERT_EQ(data.SaveProfile(), 0);
  const Json::Value file = CJsonFileHelper().ReadJson(dir.Path("2024_02_02_10_00_00_000.Json"));
  EXPECT_EQ(file["profileUUID"].asString(), "2024_02_02_10_00_00_000");
  EXPECT_EQ(file["Device"][0]["LightInfo"]["SelectItem"].asInt(), 1);
  EXPECT_EQ(dir.CountFiles(), 2);  // the profile and the broken copy kept aside
}

TEST(ProfileSave, SavingIntoAMissingFileCreatesIt) {
  TempDir dir;
  CBasicProfiledata data;
  data.SetProfilePath(dir.Path("new.Json"));
  data.SetLightInfo(2, 0, 0, 0);
  ASSERT_EQ(data.SaveProfile(), 0);
  const Json::Value file = CJsonFileHelper().ReadJson(dir.Path("new.Json"));
  EXPECT_EQ(file["Device"][0]["LightInfo"]["SelectItem"].asInt(), 2);
  EXPECT_EQ(dir.CountFiles(), 1);
}

}  // namespace

namespace {

struct BadProfileCase {
  const char* what;
  // Makes the bad file at path; false when this kind cannot be made here.
  std::function<bool(const std::string& path)> make;
  bool holdsBytes;  // the copy kept aside must then hold the same bytes
};

std::string NamedAside(const TempDir& dir, const std::string& name) {
  for (const auto& e : std::filesystem::directory_iterator(dir.Root())) {
    const std::string n = e.path().filename().string();
    if (n.rfind(name + ".broken-", 0) == 0) return n;
  }
  return std::string();
}

// A profile that is there but cannot be used is kept aside, whatever the reason, and the profile
// is rebuilt from the default as a plain file of the user's default mode.
TEST_F(ProfileTest, UnusableExistingProfilesAreKeptAsideBeforeTheyAreRebuilt) {
  const auto write = [](const std::string& bytes) {
    // The returned lambda runs after write has returned, so it must hold its own copy of the
    // bytes.
    return [bytes](const std::string& path) {
      std::ofstream(path, std::ios::binary) << bytes;
      return true;
    };
  };
  const std::vector<BadProfileCase> cases = {
      {"not readable",
       [](const std::string& path) {
         std::ofstream(path) << R"({"profilename":"Mine","Device":[]})";
         ::chmod(path.c_str(), 0);
         return ::geteuid() != 0;  // the superuser reads it all the same
       },
       true},
      {"starts with a zero byte", write(std::string("\0{\"Device\":[]}", 15)), true},
      {"nested too deep", write("{\"Device\":[" + std::string(5000, '[') + std::string(5001, ']') + "}"), true},
      {"over the size limit",
       [](const std::string& path) {
         std::ofstream(path) << "{}";
         // Sets the length one byte over the limit without writing that much data.
         std::filesystem::resize_file(path, CJsonFileHelper::kMaxFileBytes + 1);
         return true;
       },
       false},
      {"a pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }, false},
      {"a link to an endless device", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
       false},
  };
  // With mask 022 a file created as 0666 ends up as 0644, the mode checked below. Setting the mask
  // here keeps the result independent of the caller's shell.
  const mode_t oldMask = ::umask(022);
  for (const BadProfileCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("default.Json", kDefault);
    const std::string path = dir.Native(m_name);
    if (!c.make(path)) continue;
    std::string before;
    // Taken before the load, for the comparison with the kept copy. Cases with holdsBytes false
    // are not read: a pipe without a writer would block, and /dev/zero has no end.
    if (c.holdsBytes) {
      ::chmod(path.c_str(), 0600);
      before = dir.Read(m_name);
      ::chmod(path.c_str(), 0);
    }
    CBasicProfiledata data;
    data.SetDefaultProfilePath(dir.Path("default.Json"));
    data.SetProfilePath(dir.Path(m_name));
    EXPECT_EQ(data.LoadProfile(data.GetProfilePath()), DefaultEntry());
    struct stat st{};
    // lstat does not follow links, so a link left in place would fail the regular-file check: the
    // rebuild has to replace the link, not write through it.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(CJsonFileHelper().ReadJson(dir.Path(m_name))["Device"][0], DefaultEntry());
    const std::string aside = NamedAside(dir, m_name);
    ASSERT_FALSE(aside.empty());
    if (c.holdsBytes) {
      ::chmod(dir.Native(aside).c_str(), 0600);
      EXPECT_EQ(dir.Read(aside), before);
    }
    EXPECT_EQ(dir.CountFiles(), 3);  // the default, the rebuilt profile and the copy kept aside
  }
  ::umask(oldMask);
}

// A file that can be neither read nor moved aside is never written over.
TEST_F(ProfileTest, AProfileThatCannotBeKeptAsideIsLeftAsItIs) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
  TempDir dir;
  dir.Write("default.Json", kDefault);
  std::filesystem::create_directory(dir.Root() / "locked");
  const std::string name = "locked/" + m_name;
  // The leading zero byte makes the profile unusable. Mode 0500 on the folder then prevents
  // renaming or creating files in it, but leaves the file's own mode alone, so its unchanged bytes
  // also show that nothing was written in place.
  dir.Write(name, std::string("\0mine", 5));
  ::chmod((dir.Root() / "locked").c_str(), 0500);
  CBasicProfiledata data;
  data.SetDefaultProfilePath(dir.Path("default.Json"));
  data.SetProfilePath(dir.Path(name));
  // The caller still gets the default entry, although it could not be stored.
  EXPECT_EQ(data.LoadProfile(data.GetProfilePath()), DefaultEntry());
  EXPECT_EQ(data.SaveProfile(), -1);
  EXPECT_EQ(dir.Read(name), std::string("\0mine", 5));
  ::chmod((dir.Root() / "locked").c_str(), 0700);
}

}  // namespace

namespace {

// The profile list is only read for a rebuilt profile's name: whatever stands in its place, the
// profile is rebuilt with its id and the list stays exactly as it was.
TEST_F(ProfileTest, ABadProfileListLeavesTheRebuildAndItself) {
  const std::string deep = "{\"profilelist\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> cases = {
      {"nested too deep", [&deep](const std::string& path) { std::ofstream(path) << deep; }},
      {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
      {"a link to an endless device", [](const std::string& path) { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }},
      {"a root array", [](const std::string& path) { std::ofstream(path) << R"([{"profileUUID":"x"}])"; }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    TempDir dir;
    dir.Write("default.Json", kDefault);
    make(dir.Native("ProfileList.ini"));
    struct stat before{};
    ASSERT_EQ(::lstat(dir.Native("ProfileList.ini").c_str(), &before), 0);
    // Only a regular file is read: a pipe would block and the device behind the link never ends.
    // For those, the inode comparison has to be enough.
    const std::string listBytes = S_ISREG(before.st_mode) ? dir.Read("ProfileList.ini") : std::string();
    CBasicProfiledata data;
    data.SetDefaultProfilePath(dir.Path("default.Json"));
    data.SetProfilePath(dir.Path(m_name));
    EXPECT_EQ(data.LoadProfile(data.GetProfilePath()), DefaultEntry());
    const Json::Value file = CJsonFileHelper().ReadJson(dir.Path(m_name));
    EXPECT_EQ(file["profileUUID"].asString(), "2024_01_05_09_05_07_004");
    // With no usable list there is no name to give, and the member is left out instead of being
    // written empty.
    EXPECT_FALSE(file.isMember("profilename"));
    struct stat after{};
    ASSERT_EQ(::lstat(dir.Native("ProfileList.ini").c_str(), &after), 0);
    // A list replaced through a new file would show another inode; comparing the bytes below
    // covers a write in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (S_ISREG(before.st_mode)) EXPECT_EQ(dir.Read("ProfileList.ini"), listBytes);
  }
}

}  // namespace
