// A 2.4 GHz receiver: a USB device of its own that relays command packets to the device
// paired with it and relays that device's sync reports back. While the device cannot be
// reached, every command is answered with 0xAA in byte 3, and the link probe (command 0xAA)
// is answered with 0x00 in byte 8 instead of 0xFF.
#pragma once

#include <memory>

#include "sim/SimDevice.h"

namespace sim {

class CSimReceiver : public CSimDevice {
 public:
  CSimReceiver(std::string name, std::uint16_t vid, std::uint16_t pid, std::vector<std::uint8_t> bootDescriptor,
               std::shared_ptr<CSimDevice> device);
  ~CSimReceiver() override;

  // The keyboard receiver 320F:5088 and the mouse receiver 320F:221D with a device paired.
  static std::shared_ptr<CSimReceiver> ForKeyboard(std::shared_ptr<CSimDevice> keyboard);
  static std::shared_ptr<CSimReceiver> ForMouse(std::shared_ptr<CSimDevice> mouse);

  int OnOutputReport(int interfaceNumber, const std::uint8_t* data, std::size_t size) override;
  void SetLinked(bool linked);
  bool Linked() const;
  const std::shared_ptr<CSimDevice>& Device() const { return m_device; }

 protected:
  // The receiver keeps no memory of its own: it acknowledges, and answers the link probe.
  void Execute(const Packet& request, Packet& reply) override;

 private:
  std::shared_ptr<CSimDevice> m_device;
  bool m_linked = true;
};

}  // namespace sim
