// The audio-light groups of "AudioFile.json" and the colour the recorder is told about.
#include <gtest/gtest.h>

#include "app/AudioStyleSet.h"

namespace {

// Builds a device whose values reveal their group and channel: group 2 has the colours 21, 22, 23.
// The file's keys are numbered two ways, names from 1 and colours from 0, so that same group is
// stored under "nStyleName3" and "nStyleR2".
Json::Value DeviceWith(int index) {
  Json::Value device(Json::objectValue);
  Json::Value& info = device["AudioLightInfo"];
  info["nAudioStyle"] = index;
  const char* names[] = {"一", "two", "三组", "four"};
  for (int g = 0; g < 4; ++g) {
    info["nStyleName" + std::to_string(g + 1)] = names[g];
    info["nStyleR" + std::to_string(g)] = 10 * g + 1;
    info["nStyleG" + std::to_string(g)] = 10 * g + 2;
    info["nStyleB" + std::to_string(g)] = 10 * g + 3;
  }
  return device;
}

}  // namespace

TEST(AudioStyleSetTest, TheStoredIndexNamesTheGroupWhoseKeysCountFromZeroAndNamesFromOne) {
  const AudioStyleSet set = ReadAudioStyleSet(DeviceWith(2));
  EXPECT_EQ(set.styleIndex, 2);
  EXPECT_EQ(set.styleNames[2], CDuiString(L"三组"));
  EXPECT_EQ(set.styleColours[2], (AudioStyleColour{21, 22, 23}));
  const std::array<std::int32_t, 3> sent = StyleColourForRecorder(set);
  EXPECT_EQ(sent, (std::array<std::int32_t, 3>{21, 22, 23}));
}

TEST(AudioStyleSetTest, AGreenOfZeroIsSentAsOneAndRedAndBlueZeroStayZero) {
  AudioStyleSet set;
  set.styleIndex = 1;
  set.styleColours[1] = {0, 0, 0};
  // Only green is raised from 0 to 1, and only in what is sent; black therefore goes out as {0, 1,
  // 0}.
  EXPECT_EQ(StyleColourForRecorder(set), (std::array<std::int32_t, 3>{0, 1, 0}));
  set.styleColours[1] = {9, 0, 4};
  EXPECT_EQ(StyleColourForRecorder(set), (std::array<std::int32_t, 3>{9, 1, 4}));
}

TEST(AudioStyleSetTest, AnIndexOutsideTheFourGroupsReadsTheFirstGroup) {
  // 4 is the first index past the last group and -1 lies below the first. For each of them the
  // colour sent is that of group 0, {1, 2, 3}.
  for (int index : {4, 7, 255, -1}) {
    const AudioStyleSet set = ReadAudioStyleSet(DeviceWith(index));
    EXPECT_EQ(CurrentStyleGroup(set), 0) << index;
    EXPECT_EQ(StyleColourForRecorder(set), (std::array<std::int32_t, 3>{1, 2, 3})) << index;
  }
}

TEST(AudioStyleSetTest, MissingPiecesReadAsZerosAndEmptyNames) {
  // A null value, an empty object, and an object with a single colour key and no index; reading
  // has to cope with each of them without a separate check by the caller.
  const Json::Value cases[] = {Json::Value(), Json::Value(Json::objectValue), [] {
                                 Json::Value d(Json::objectValue);
                                 d["AudioLightInfo"]["nStyleG1"] = 0x1FF;  // only the low byte counts
                                 return d;
                               }()};
  for (const Json::Value& device : cases) {
    const AudioStyleSet set = ReadAudioStyleSet(device);
    EXPECT_EQ(set.styleIndex, 0);
    for (const CDuiString& name : set.styleNames) EXPECT_TRUE(name.IsEmpty());
  }
  // 0x1FF is cut to its low byte, 0xFF; clamping would give the same here, but the value must in
  // any case fit the one-byte range of a colour.
  EXPECT_EQ(ReadAudioStyleSet(cases[2]).styleColours[1].g, 0xFF);
}

TEST(AudioStyleSetTest, WritingReplacesTheGroupsAndKeepsTheOtherMembers) {
  Json::Value device = DeviceWith(0);
  device["Other"] = "kept";
  // The set is read first and then changed in one group, so that writing it back carries the other
  // three groups along unchanged.
  AudioStyleSet set = ReadAudioStyleSet(device);
  set.styleIndex = 3;
  set.styleNames[3] = L"第四组";
  set.styleColours[3] = {9, 8, 7};
  WriteAudioStyleSet(device, set);
  EXPECT_EQ(device["Other"].asString(), "kept");
  EXPECT_EQ(device["AudioLightInfo"]["nAudioStyle"].asInt(), 3);
  EXPECT_EQ(device["AudioLightInfo"]["nStyleName4"].asString(), "第四组");
  EXPECT_EQ(device["AudioLightInfo"]["nStyleB3"].asInt(), 7);
  // One index plus four groups of a name and three colours: 1 + 4 * 4 = 17. A key written under a
  // wrong number would add a member and change the count.
  EXPECT_EQ(device["AudioLightInfo"].size(), 17u);
  // Reading back what was written checks that both directions number their keys alike, for the
  // changed group 3 and for the untouched group 1.
  const AudioStyleSet back = ReadAudioStyleSet(device);
  EXPECT_EQ(back.styleNames[1], CDuiString(L"two"));
  EXPECT_EQ(back.styleColours[3], (AudioStyleColour{9, 8, 7}));
}
