/*
 * Records the default output's monitor through one blocking libpulse stream. The stream pointer is
 * the whole state: null means closed, and a failed read returns to it, so the owner can simply
 * open again.
 */
#include "PulseCapture.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include "AudioSpectrumFrame.h"

namespace recorder {

CPulseCapture::~CPulseCapture() { Close(); }

bool CPulseCapture::Open() {
  Close();
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_S16LE;
  spec.rate = kSampleRate;
  spec.channels = 1;
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<std::uint32_t>(-1);
  // Asks for pieces of one window, 2048 bytes, to keep the delay near one frame; -1 leaves a field
  // to the server.
  attr.fragsize = static_cast<std::uint32_t>(kWindowSamples * sizeof(std::int16_t));
  attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
  int error = 0;
  m_stream = pa_simple_new(nullptr, "lomar-audio-recorder", PA_STREAM_RECORD, "@DEFAULT_MONITOR@",
                           "what the computer plays", &spec, nullptr, &attr, &error);
  return m_stream != nullptr;
}

bool CPulseCapture::Read(std::span<std::int16_t> out) {
  if (m_stream == nullptr) return false;
  int error = 0;
  if (pa_simple_read(m_stream, out.data(), out.size_bytes(), &error) < 0) {
    Close();
    return false;
  }
  return true;
}

// Can be repeated: the pointer is cleared after the stream is freed.
void CPulseCapture::Close() {
  if (m_stream == nullptr) return;
  pa_simple_free(m_stream);
  m_stream = nullptr;
}

}  // namespace recorder
