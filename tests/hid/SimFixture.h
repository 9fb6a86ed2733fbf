// A simulated bus seen through the HID layer, and helpers to open a device's command and sync
// interfaces on a transport the way the program does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hid/HidBackendSim.h"
#include "hid/HidBus.h"
#include "device/HidTransport.h"
#include "sim/SimBus.h"
#include "sim/SimDevice.h"

namespace hidtest {

class CSimFixture : public ::testing::Test {
 protected:
  CSimFixture() { m_hid.AddBackend(std::make_shared<hid::CHidBackendSim>(m_simBus)); }

  // The path of the interface of the device with the given ids and top-level usage.
  std::wstring FindPath(std::uint16_t vid, std::uint16_t pid, std::uint16_t usagePage, std::uint16_t usage) {
    std::vector<hid::HidInterfaceInfo> list;
    m_hid.Enumerate(list);
    for (const auto& i : list) {
      if (i.vendorId == vid && i.productId == pid && i.usagePage == usagePage && i.usage == usage) return i.path;
    }
    return std::wstring();
  }

  std::wstring CommandPath(const sim::CSimDevice& d, std::uint16_t page = 0xFF1C, std::uint16_t usage = 0x92) {
    return FindPath(d.VendorId(), d.ProductId(), page, usage);
  }

  // Opens the command interface of a device on the transport, wired (1) or receiver (2) link.
  bool OpenCommand(CHidTransport& t, const sim::CSimDevice& d, int linkMode,
                   std::uint16_t page = 0xFF1C, std::uint16_t usage = 0x92) {
    const std::wstring path = CommandPath(d, page, usage);
    if (path.empty()) return false;
    t.Close();  // a reopened transport starts from closed channels
    return t.Open(path.c_str(), linkMode == 2 ? CommandLink::Receiver : CommandLink::Cable);
  }

  // The chunk lengths of the logged packets of one command.
  static std::vector<int> ChunkLengths(const sim::CSimDevice& d, std::uint8_t command) {
    std::vector<int> out;
    for (const auto& p : d.Packets()) {
      if (p.bytes.size() > 4 && p.bytes[3] == command) out.push_back(p.bytes[4]);
    }
    return out;
  }

  static std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
    return v;
  }

  sim::CSimBus m_simBus;
  hid::CHidBus m_hid;
};

}  // namespace hidtest
