// The binding's choice of endpoints and its reading of the feature answer, against a library
// stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeConfLib.h"

using headset_test::FakeConfLib;
using headset_test::Record;

namespace {

class ConfLibBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_binding.Bind(m_fake.Api());
    m_binding.SetNoticeFunction([this](const wchar_t* text) { m_notices.push_back(text); });
  }
  FakeConfLib m_fake;
  CConfLib m_binding;
  std::vector<std::wstring> m_notices;
};

TEST_F(ConfLibBindingTest, PlaybackKindsArePreferredInOrderAndOnlyFlaggedOnesCount) {
  const struct {
    std::vector<ConfLibDeviceRecord> devices;
    std::uint32_t wantD0;  // 0 with kind 0: none chosen
    std::uint32_t wantKind;
  } cases[] = {
      {{Record(1, 4, 1), Record(2, 7, 1), Record(3, 12, 1), Record(4, 1, 1)}, 4, 1},
      {{Record(1, 4, 1), Record(2, 7, 1), Record(3, 12, 1), Record(4, 1, 0)}, 3, 12},
      {{Record(1, 4, 1), Record(2, 7, 1)}, 2, 7},
      {{Record(1, 4, 1), Record(2, 4, 1)}, 1, 4},
      {{Record(1, 1, 0), Record(2, 12, 0), Record(3, 7, 2), Record(4, 4, 0), Record(5, 3, 1)}, 0, 0},
  };
  for (const auto& c : cases) {
    m_fake.playback = c.devices;
    m_binding.FindAudioDevices();
    EXPECT_EQ(m_binding.Playback().record.kind, c.wantKind);
    EXPECT_EQ(m_binding.Playback().record.d0, c.wantD0);
    if (c.wantKind == 0) {
      const ConfLibDevice& p = m_binding.Playback();
      EXPECT_EQ(p.record.flag, 0u);
      EXPECT_EQ(p.f0, 0);
    }
  }
}

TEST_F(ConfLibBindingTest, TheFirstCaptureDeviceOfKindTwoIsTakenWhateverItsFlag) {
  m_fake.capture = {Record(1, 3, 1), Record(2, 2, 0), Record(3, 2, 1)};
  m_binding.FindAudioDevices();
  EXPECT_EQ(m_binding.Capture().record.d0, 2u);
}

TEST_F(ConfLibBindingTest, FeatureWordsComeFromPiecesZeroFourAndSix) {
  m_fake.capture = {Record(1, 2, 1)};
  m_fake.answers[L"GetSupportFeature"] = L"131072,,1,2,3,4,5,6,";
  m_binding.FindAudioDevices();
  EXPECT_EQ(m_binding.Capture().f0, 131072);
  EXPECT_EQ(m_binding.Capture().f4, 4);
  EXPECT_EQ(m_binding.Capture().f6, 6);
  EXPECT_TRUE(m_notices.empty());
  // An endpoint that was not found is not asked.
  int featureQueries = 0;
  for (const auto& c : m_fake.calls) featureQueries += c.name == L"GetSupportFeature";
  EXPECT_EQ(featureQueries, 1);
}

TEST_F(ConfLibBindingTest, AFeatureAnswerOfSixPiecesGivesTheNoticeAndChangesNothing) {
  m_fake.capture = {Record(1, 2, 1)};
  m_fake.answers[L"GetSupportFeature"] = L"131072,1,2,3,4,5";
  m_binding.FindAudioDevices();
  ASSERT_EQ(m_notices.size(), 1u);
  EXPECT_EQ(m_notices[0], L"UpdateAPOAvailable failed!");
  EXPECT_EQ(m_binding.Capture().f0, 0);
}

TEST_F(ConfLibBindingTest, AnAnswerWithoutTerminatorIsCutAtTheBuffersEnd) {
  m_fake.capture = {Record(1, 2, 1)};
  m_binding.FindAudioDevices();
  m_fake.answers[L"MuteControl"] = L"1";
  m_fake.unterminated = true;
  std::vector<std::uint8_t> buffer(16 * sizeof(wchar_t), 0);
  std::wstring answer;
  ASSERT_EQ(m_binding.GetProperty(m_binding.Capture(), L"MuteControl", buffer.data(), buffer.size(), nullptr, 0, &answer), 0);
  EXPECT_EQ(answer, std::wstring(15, L'1'));
  EXPECT_EQ(m_fake.calls.back().valueBytes, buffer.size());
}

TEST_F(ConfLibBindingTest, UnboundOrUnusableBuffersMakeNoCall) {
  std::vector<std::uint8_t> buffer(64, 0);
  std::uint8_t args[2] = {};
  EXPECT_EQ(m_binding.SetProperty(m_binding.Capture(), L"MuteControl", buffer.data(), 1, nullptr, 0), -1);
  EXPECT_EQ(m_binding.SetProperty(m_binding.Capture(), L"MuteControl", buffer.data(), 64, args, sizeof args), -1);
  EXPECT_TRUE(m_fake.calls.empty());
  m_binding.Bind({});
  EXPECT_EQ(m_binding.SetProperty(m_binding.Capture(), L"MuteControl", buffer.data(), 64, nullptr, 0), -1);
}

}  // namespace
