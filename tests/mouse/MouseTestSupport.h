// A mouse page on the simulated mouse, wired or behind its receiver, with the folders of its
// profile and shipped defaults in a temporary folder of the test, and the DPI stage controls
// the page edits.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "device/DeviceFolders.h"
#include "device/JsonFileHelper.h"
#include "device/TempDir.h"
#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "mouse/MorvantaMouseDevice.h"
#include "sim/SimBus.h"
#include "sim/SimKinds.h"
#include "sim/SimReceiver.h"
#include "uikit/UIlib.h"

namespace mousetest {

inline constexpr const wchar_t* kProfileId = L"2026_01_02_03_04_05_006";

// The commands of the logged packets, in order.
inline std::vector<int> Commands(const sim::CSimDevice& d) {
  std::vector<int> out;
  for (const auto& p : d.Packets()) {
    if (p.bytes.size() > 3) out.push_back(p.bytes[3]);
  }
  return out;
}

// A light record: mode, brightness level, speed, direction, colourful, R, G, B.
inline LightInfoRecord Light(std::uint8_t mode, std::uint8_t speed = 0, std::uint8_t colourful = 0,
                             std::uint8_t r = 10, std::uint8_t g = 20, std::uint8_t b = 30, std::uint8_t level = 4) {
  LightInfoRecord info;
  info.bytes = {mode, level, speed, 1, colourful, r, g, b, 0, 0, 0, 0, 0, 0};
  return info;
}

class MouseFixture : public ::testing::Test {
 protected:
  MouseFixture() {
    m_hid.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus));
    m_mouse = std::make_shared<sim::CSimMouse>();
    std::filesystem::create_directories(m_temp.Native("program/DefaultData"));
    std::filesystem::copy_file(std::string(LOMAR_SOURCE_DIR) + "/resources/DefaultData/mouse.Json",
                               m_temp.Native("program/DefaultData/mouse.Json"));
    CDeviceFolders::SetProgramFolder(m_temp.Path("program") + L"/");
    CDeviceFolders::SetLocalAppDataRoot(m_temp.Path("appdata") + L"/");
    m_page = std::make_unique<CMorvantaMouseDevice>(&m_hid);
    m_page->SetKindName(L"mouse");
    m_page->SetProfileId(kProfileId);
    m_page->SetLightDocumentName(L"tavix_light");
    m_page->SetLightCount(15);
    m_page->SetLightFileIndex(1);
  }
  ~MouseFixture() override {
    m_page.reset();
    CDeviceFolders::SetProgramFolder(L"");
    CDeviceFolders::SetLocalAppDataRoot(L"");
  }

  // Plugs the mouse on its cable, or its receiver with the mouse paired, and opens the page's
  // command channel there.
  void Plug(bool receiver) {
    if (receiver) {
      m_receiver = sim::CSimReceiver::ForMouse(m_mouse);
      m_simBus.Plug(m_receiver);
    } else {
      m_simBus.Plug(m_mouse);
    }
    const sim::CSimDevice& d = receiver ? static_cast<const sim::CSimDevice&>(*m_receiver) : *m_mouse;
    std::vector<hid::HidInterfaceInfo> list;
    m_hid.Enumerate(list);
    std::wstring path;
    for (const auto& i : list) {
      if (i.vendorId == d.VendorId() && i.productId == d.ProductId() && i.usagePage == 0xFF1C && i.usage == 0x92) path = i.path;
    }
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(m_page->OpenCommandChannel(path.c_str(), receiver ? CommandLink::Receiver : CommandLink::Cable));
  }

  // The five rows of DPI controls inside the page.
  void AddDpiControls() {
    for (int n = 0; n < 5; ++n) {
      const std::wstring i = std::to_wstring(n);
      auto* row = new DuiLib::CHorizontalLayoutUI;
      row->SetName((L"DPI_layout_" + i).c_str());
      auto add = [&](DuiLib::CControlUI* c, const std::wstring& name) {
        c->SetName(name.c_str());
        row->Add(c);
      };
      add(new DuiLib::COptionUI, L"DPI_enable_check_" + i);
      add(new DuiLib::COptionUI, L"DPI_select_check_" + i);
      add(new DuiLib::CSliderUI, L"DPI_slider_" + i);
      add(new DuiLib::CEditUI, L"DPI_edit_" + i);
      add(new DuiLib::COptionUI, L"DPI_color_option_" + i);
      m_page->Add(row);
    }
  }

  template <class T>
  T* Find(const std::wstring& name) {
    return dynamic_cast<T*>(FindIn(m_page.get(), name));
  }

  // A user profile that is the shipped one with its entry changed by edit.
  template <class Edit>
  void WriteProfile(Edit edit) {
    CJsonFileHelper json;
    Json::Value doc = json.ReadJson(m_temp.Path("program/DefaultData/mouse.Json"));
    edit(doc["Device"][0]);
    std::filesystem::create_directories(m_temp.Native("appdata/LOMAR TZ40 PRO/mouse"));
    ASSERT_EQ(json.WriteJson(m_temp.Path("appdata/LOMAR TZ40 PRO/mouse/2026_01_02_03_04_05_006.Json"), doc), 0);
  }

  void WriteDefaultLightList(int count) {
    Json::Value doc;
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < count; ++i) {
        Json::Value e;
        e["LightName"] = "light_" + std::to_string(i);
        e["visible"] = true;
        e["value"] = 0x40 + i;  // the device code of list entry i
        doc["DefaultLightName"][k][i] = e;
      }
    }
    CJsonFileHelper json;
    ASSERT_EQ(json.WriteJson(m_temp.Path("program/DefaultData/default_light.json"), doc), 0);
  }

  static DuiLib::CControlUI* FindIn(DuiLib::CControlUI* root, const std::wstring& name) {
    auto* c = dynamic_cast<DuiLib::CContainerUI*>(root);
    if (c == nullptr) return nullptr;
    for (int i = 0; i < c->GetCount(); ++i) {
      DuiLib::CControlUI* child = c->GetItemAt(i);
      if (child->GetName() == name.c_str()) return child;
      if (DuiLib::CControlUI* f = FindIn(child, name)) return f;
    }
    return nullptr;
  }

  TempDir m_temp;
  sim::CSimBus m_simBus;
  hid::CHidBus m_hid;
  std::shared_ptr<sim::CSimMouse> m_mouse;
  std::shared_ptr<sim::CSimReceiver> m_receiver;
  std::unique_ptr<CMorvantaMouseDevice> m_page;
};

}  // namespace mousetest
