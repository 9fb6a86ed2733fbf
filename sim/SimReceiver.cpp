#include "sim/SimReceiver.h"

#include <cstring>

#include "sim/SimDescriptors.h"

namespace sim {

CSimReceiver::CSimReceiver(std::string name, std::uint16_t vid, std::uint16_t pid,
                           std::vector<std::uint8_t> bootDescriptor, std::shared_ptr<CSimDevice> device)
    : CSimDevice(std::move(name), vid, pid, 2,
                 {SimInterface{0, std::move(bootDescriptor), false}, SimInterface{1, VendorInterfaceDescriptor(), true}}),
      m_device(std::move(device)) {
  if (m_device) {
    // The paired device's sync reports come out of the receiver's own sync interface.
    CSimReceiver* self = this;
    m_device->SetRadioSink([self](int, const std::vector<std::uint8_t>& report) {
      if (self->Linked()) self->Emit(self->SyncInterface(), report);
    });
  }
}

CSimReceiver::~CSimReceiver() {
  if (m_device) m_device->SetRadioSink(nullptr);
}

std::shared_ptr<CSimReceiver> CSimReceiver::ForKeyboard(std::shared_ptr<CSimDevice> keyboard) {
  return std::make_shared<CSimReceiver>("keyboard-receiver", 0x320F, 0x5088, BootKeyboardDescriptor(),
                                        std::move(keyboard));
}

std::shared_ptr<CSimReceiver> CSimReceiver::ForMouse(std::shared_ptr<CSimDevice> mouse) {
  return std::make_shared<CSimReceiver>("mouse-receiver", 0x320F, 0x221D, BootMouseDescriptor(), std::move(mouse));
}

void CSimReceiver::SetLinked(bool linked) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_linked = linked;
}

bool CSimReceiver::Linked() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_linked && m_device != nullptr;
}

void CSimReceiver::Execute(const Packet& request, Packet& reply) {
  if (request[3] == kUnreachable) reply[kPacketData] = 0xFF;
}

int CSimReceiver::OnOutputReport(int interfaceNumber, const std::uint8_t* data, std::size_t size) {
  if (interfaceNumber != CommandInterface() || size == 0 || data[0] != kCommandReportId) {
    return CSimDevice::OnOutputReport(interfaceNumber, data, size);
  }
  // The receiver's own faults and log come first.
  bool gone = false;
  auto own = Process(data, size, gone);
  if (gone) return kGone;
  if (LastPacketFaulted()) {
    for (const auto& r : own) Emit(interfaceNumber, r);
    return kAccepted;
  }

  const std::uint8_t command = size > 3 ? data[3] : 0;
  std::vector<std::vector<std::uint8_t>> replies;
  if (!Linked()) {
    Packet reply{};
    reply[0] = kCommandReportId;
    reply[3] = kUnreachable;
    SealPacket(reply);
    replies.emplace_back(reply.begin(), reply.end());
  } else if (command == kUnreachable) {
    replies = std::move(own);  // the receiver answers the probe itself: linked
  } else {
    bool deviceGone = false;
    replies = m_device->Process(data, size, deviceGone);
    if (deviceGone) {
      SetLinked(false);  // the device left the receiver's range
      Packet reply{};
      reply[0] = kCommandReportId;
      reply[3] = kUnreachable;
      SealPacket(reply);
      replies.assign(1, std::vector<std::uint8_t>(reply.begin(), reply.end()));
    }
  }
  for (const auto& r : replies) Emit(interfaceNumber, r);
  return kAccepted;
}

}  // namespace sim
