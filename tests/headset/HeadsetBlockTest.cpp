// The headset's on-board block against the simulated headset: the read with its mode-code and
// speed mapping and its checks of device bytes, the write, and the binding of the key buttons.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "headset/MorvantaHS6533Device.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "panels/DeviceKeyButtonUI.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"
#include "uikit/UIContainer.h"

namespace {

class HeadsetBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() / ("lomar-hsblock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder / "DefaultData");
    // The device codes of the page's light modes: index 0 is code 1, index 1 code 2, index 2 code 8.
    std::ofstream(m_folder / "DefaultData" / "default_light.json")
        << R"({"DefaultLightName":[[{"LightName":"a","visible":1,"value":1},{"LightName":"b","visible":1,"value":2},)"
           R"({"LightName":"c","visible":0,"value":8}]]})";
    setenv("LOMAR_PROGRAM_DIR", m_folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
    m_bus.AddBackend(std::make_shared<hid::CHidBackendSim>(m_sim));
    m_headset = std::make_shared<sim::CSimHeadset>();
    m_sim.Plug(m_headset);
    m_page = std::make_unique<CMorvantaHS6533Device>(&m_bus);
    m_page->LoadNameLists();
  }
  void TearDown() override {
    m_page.reset();
    unsetenv("LOMAR_PROGRAM_DIR");
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  void OpenChannel() {
    std::vector<hid::HidInterfaceInfo> list;
    m_bus.Enumerate(list);
    std::wstring path;
    for (const auto& i : list) {
      if (i.vendorId == 0x0C76 && i.productId == 0x1630) path = i.path;
    }
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(m_page->OpenCommandChannel(path.c_str(), CommandLink::Only));
  }
  void SetDeviceBlock(int profile, std::vector<std::uint8_t> bytes) {
    m_headset->SetRegion(sim::SimRegion::Config, 0, {static_cast<std::uint8_t>(profile)});
    bytes.resize(21, 0);
    m_headset->SetRegion(sim::SimRegion::Config, static_cast<size_t>(profile) * 50, bytes);
    if (profile != 0) m_headset->SetRegion(sim::SimRegion::Config, 0, {static_cast<std::uint8_t>(profile)});
  }
  std::vector<std::vector<std::uint8_t>> WrittenBlocks() const {
    std::vector<std::vector<std::uint8_t>> blocks;
    for (const auto& p : m_headset->Packets()) {
      if (p.bytes.size() >= 8 + 21 && p.bytes[3] == 0x06) blocks.emplace_back(p.bytes.begin() + 8, p.bytes.begin() + 8 + 21);
    }
    return blocks;
  }

  std::filesystem::path m_folder;
  sim::CSimBus m_sim;
  hid::CHidBus m_bus;
  std::shared_ptr<sim::CSimHeadset> m_headset;
  std::unique_ptr<CMorvantaHS6533Device> m_page;
};

TEST_F(HeadsetBlockTest, TheBlockReadMapsModeCodesAndSpeedAndChecksLevels) {
  OpenChannel();
  const struct {
    std::vector<std::uint8_t> device;  // profile byte first, as stored on the device
    std::uint8_t mode, brightness, speed;
  } cases[] = {
      {{2, 8, 3, 0, 1, 1, 10, 20, 30, 0xAB}, 2, 3, 4},  // code 8 is index 2; device speed 0 is the fastest
      {{2, 9, 2, 4}, 9, 2, 0},                         // a code the table lacks stays
      {{2, 1, 7, 9}, 0, 2, 0},                         // levels beyond 4 keep the page's
  };
  for (const auto& c : cases) {
    SetDeviceBlock(2, c.device);
    EXPECT_EQ(m_page->ReadConfigBlock(), 2);
    const auto& block = m_page->ConfigBlock();
    EXPECT_EQ(block[0], 2);
    EXPECT_EQ(block[1], c.mode);
    EXPECT_EQ(block[2], c.brightness);
    EXPECT_EQ(block[3], c.speed);
  }
  EXPECT_EQ(m_page->PreviousConfigBlock()[1], 9);
  EXPECT_FALSE(m_page->CommandTransport().IsLightSynced());
}

TEST_F(HeadsetBlockTest, TheBlockReadGivesTheLightThreadItsModeAndSpeed) {
  OpenChannel();
  LightInfoRecord info;
  info.bytes = {0, 4, 0, 1, 0, 40, 50, 60, 0, 0, 0, 0, 0, 0};
  m_page->StoreLightInfo(info);
  // Code 8 is mode index 2 (breathing); device speed 2 is speed index 2, a step every 4 passes.
  SetDeviceBlock(0, {0, 8, 4, 2});
  m_page->ReadConfigBlock();
  for (int i = 1; i < 4; ++i) EXPECT_EQ(m_page->LightPass(), HeadsetLightPass::kIdle) << i;
  EXPECT_EQ(m_page->LightPass(), HeadsetLightPass::kStep);
  // Device speed 0 is the fastest: every pass steps.
  SetDeviceBlock(0, {0, 8, 4, 0});
  m_page->ReadConfigBlock();
  EXPECT_EQ(m_page->LightPass(), HeadsetLightPass::kStep);
  // An unknown code stays as it is: 9 and above play the light sequence.
  SetDeviceBlock(0, {0, 9, 4, 0});
  m_page->ReadConfigBlock();
  EXPECT_EQ(m_page->LightPass(), HeadsetLightPass::kSequence);
}

TEST_F(HeadsetBlockTest, AClosedChannelKeepsTheBlockAndItsProfile) {
  EXPECT_EQ(m_page->ReadConfigBlock(), 0);
  EXPECT_EQ(m_page->ConfigBlock(), (std::array<std::uint8_t, 21>{}));
  m_page->ReadPowerStatus();  // nothing to read, nothing happens
}

TEST_F(HeadsetBlockTest, TheBlockWriteSendsDeviceCodesAndTheSameBytesTwice) {
  OpenChannel();
  SetDeviceBlock(0, {0, 2, 4, 1, 0, 1, 0xFF, 0x80, 0x01, 5, 6, 7});
  m_page->ReadConfigBlock();
  m_headset->ClearLog();
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 0, 0, 0), 1);
  EXPECT_EQ(m_page->WriteConfigBlock(0, 0, 0, 0, 0), 1);
  const auto blocks = WrittenBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0], blocks[1]);
  EXPECT_EQ(blocks[0][1], 2);  // index 1 goes out as code 2
  EXPECT_EQ(blocks[0][3], 1);  // speed 3 in memory is 1 on the device
  EXPECT_EQ(blocks[0][9], 5);  // the rest of the block travels unchanged
  EXPECT_EQ(m_page->ConfigBlock()[1], 1);  // the kept block is not changed
  // A mode index the table has no code for goes out as it stands.
  SetDeviceBlock(0, {0, 77});
  m_page->ReadConfigBlock();
  m_headset->ClearLog();
  m_page->WriteConfigBlock(0, 0, 0, 0, 0);
  ASSERT_EQ(WrittenBlocks().size(), 1u);
  EXPECT_EQ(WrittenBlocks()[0][1], 77);
}

TEST_F(HeadsetBlockTest, KeyAndLightButtonIndexesAreBoundedByThePagesCounts) {
  auto* panel = new DuiLib::CContainerUI;
  panel->SetName(L"hs6533_device_key_light");
  for (const wchar_t* name : {L"key_0", L"key_2", L"key_999999", L"light_1", L"light_2", L"light_-3"}) {
    auto* button = static_cast<CDeviceKeyButtonUI*>(CDeviceKeyButtonUI::CreateDeviceKeyButton());
    button->SetName(name);
    panel->Add(button);
  }
  m_page->Add(panel);
  m_page->SetKeyCount(2);
  m_page->SetLightCount(2);
  m_page->BuildPanel();
  EXPECT_NE(m_page->GetKeyButton(0), nullptr);
  EXPECT_EQ(m_page->GetKeyButton(1), nullptr);
  ASSERT_NE(m_page->GetLightButton(1), nullptr);
  EXPECT_EQ(m_page->GetLightButton(0), nullptr);
  const auto* lit = static_cast<CDeviceKeyButtonUI*>(m_page->GetLightButton(1)->GetInterface(L"DeviceKeyButton"));
  EXPECT_EQ(lit->GetKeyLevel(), 255);
  EXPECT_EQ(lit->GetKeyColour(), 0xFFFFFFu);
}

}  // namespace
