// The keyboard page's screen upload: the saved frames of both slots (or the frame being edited)
// as one RGB565 image over the command transport, and the image as hexadecimal text.
#include <cstdio>
#include <string>

#include "keyboard/MorvantaKeyboardDevice.h"
#include "keyboard/ScreenFrameStore.h"
#include "keyboard/ScreenViewControlUI.h"
#include "platform/Text.h"
#include "uikit/UIContainer.h"

using namespace DuiLib;

namespace {

// Builds one image of consecutive blocks of ScreenFrame::kSlotBytes, one per frame, and sends it
// after a config block that tells how many frames there are and which slot plays. Both upload
// methods change the play slot and counts in m_configBlock first, because SendScreenImage sends
// that block ahead of the pixels, and put the old values back if sending fails. The full upload
// takes its frames from the store, the single one from the current thumbnail.
constexpr int kConfigPlaySlot = KeyboardConfigBlock::kScreenSlot;
constexpr int kConfigSlot1Count = KeyboardConfigBlock::kSlot1Frames;
constexpr int kConfigSlot2Count = KeyboardConfigBlock::kSlot2Frames;

}  // namespace

// Runs in a fixed order: begin the transfer, write the config block, prepare, write the data, end.
// Once BeginTransfer has succeeded, each way out must pass EndTransfer. Any failing step is
// reported as -1.
int CMorvantaKeyboardDevice::SendScreenImage(const std::vector<std::uint8_t>& image, bool longWait) {
  CHidTransport& t = m_commandTransport;
  if (!t.IsOpen()) return -1;  // nothing is sent on a closed channel
  if (t.BeginTransfer() != CMD_OK) return -1;
  // The block carries the slot to play and the frame counts; the on-board profile stays.
  if (WriteConfigBlock(0, m_configBlock[KeyboardConfigBlock::kProfile], 1, 0, 0) != CMD_OK) {
    t.EndTransfer();
    return -1;
  }
  // The division gives the number of frames, so the extra read time grows with the upload: an
  // image of 12 frames passes 12.
  if (longWait) t.SetExtraReadTimeout(static_cast<int>(image.size() / ScreenFrame::kSlotBytes));
  int result = t.PrepareScreenUpload();
  if (result == CMD_OK) result = t.WriteScreenData(image.data(), static_cast<int>(image.size()));
  t.EndTransfer();
  return result == CMD_OK ? 0 : -1;
}

int CMorvantaKeyboardDevice::UploadAllFrames() {
  if (FrameContainer() == nullptr) return 0;
  if (m_commandTransport.IsReceiverMode()) return -1;
  CScreenFrameStore& store = FrameStore();
  const std::vector<Json::Value> slot1 = store.SavedFrameDocuments(0);
  const std::vector<Json::Value> slot2 = store.SavedFrameDocuments(1);
  const std::size_t total = slot1.size() + slot2.size();
  // Nothing saved counts as success, and the keyboard is not contacted.
  if (total == 0) return 0;
  // The total must fit the keyboard's limit, and each count must fit the single byte it gets in
  // the config block; 256 frames in one slot would be stored as 0.
  if (static_cast<int>(total) > m_maxFrames || slot1.size() > 0xFF || slot2.size() > 0xFF) return -2;
  std::vector<std::uint8_t> image(total * ScreenFrame::kSlotBytes);
  std::size_t k = 0;
  for (const auto* docs : {&slot1, &slot2}) {
    // Slot 1's frames come first and slot 2's follow without a gap: with 3 and 2 frames, slot 2
    // begins at 3 * kSlotBytes.
    for (const Json::Value& doc : *docs) EncodeScreenSlot(doc, image.data() + (k++) * ScreenFrame::kSlotBytes);
  }
  const std::uint8_t saved[3] = {m_configBlock[kConfigPlaySlot], m_configBlock[kConfigSlot1Count],
                                 m_configBlock[kConfigSlot2Count]};
  // m_screenSlot counts from 0 and the block from 1, so the first slot is sent as 1.
  m_configBlock[kConfigPlaySlot] = static_cast<std::uint8_t>(m_screenSlot + 1);
  m_configBlock[kConfigSlot1Count] = static_cast<std::uint8_t>(slot1.size());
  m_configBlock[kConfigSlot2Count] = static_cast<std::uint8_t>(slot2.size());
  const int result = SendScreenImage(image, true);
  if (result != 0) {
    // The keyboard did not take the frames: the counts it plays stay as they were.
    m_configBlock[kConfigPlaySlot] = saved[0];
    m_configBlock[kConfigSlot1Count] = saved[1];
    m_configBlock[kConfigSlot2Count] = saved[2];
  }
  return result;
}

// Sends the thumbnail's frame as it stands, saved or not, as an image of one block with slot 1's
// count set to 1. Slot 2's count is not changed, so only two bytes need restoring after a failure.
int CMorvantaKeyboardDevice::UploadCurrentFrame() {
  if (FrameContainer() == nullptr) return 0;
  if (m_commandTransport.IsReceiverMode()) return -1;
  CScreenViewControlUI* thumb = FrameThumbnail(m_currentFrame);
  if (thumb == nullptr) return 0;
  std::vector<std::uint8_t> image(ScreenFrame::kSlotBytes);
  EncodeScreenSlot(thumb->Frame(), image.data());
  const std::uint8_t saved[2] = {m_configBlock[kConfigPlaySlot], m_configBlock[kConfigSlot1Count]};
  m_configBlock[kConfigPlaySlot] = static_cast<std::uint8_t>(m_screenSlot + 1);
  m_configBlock[kConfigSlot1Count] = 1;
  const int result = SendScreenImage(image, false);
  if (result != 0) {
    m_configBlock[kConfigPlaySlot] = saved[0];
    m_configBlock[kConfigSlot1Count] = saved[1];
  }
  return result;
}

void CMorvantaKeyboardDevice::DumpFramesHex() {
  CContainerUI* tab = FrameContainer();
  if (tab == nullptr) return;
  std::string text;
  for (int i = 0; i < tab->GetCount(); ++i) {
    if (CScreenViewControlUI* thumb = FrameThumbnail(i)) text += ScreenSlotHex(thumb->Frame());
  }
  const std::string path = platform::WideToUtf8((GetDeviceDataDir() + L"data.txt").GetData());
  // The text goes to a temporary file first, so a write that breaks off does not leave a
  // half-written data.txt.
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first in the condition, so the file is closed even after a short write. Its
  // result counts as well, because buffered data may fail to reach the disk only at that point.
  if (std::fclose(f) != 0 || !ok) {
    std::remove(temp.c_str());
    return;
  }
  std::rename(temp.c_str(), path.c_str());
}
