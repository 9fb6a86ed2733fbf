// CPulseCapture: reads what the computer plays from the sound server's monitor source of the
// default output ("@DEFAULT_MONITOR@"), 16-bit mono at kSampleRate, through libpulse's simple API.
// PipeWire serves the same API through its PulseAudio service.
#pragma once

#include <cstdint>
#include <span>

struct pa_simple;

namespace recorder {

class CPulseCapture {
 public:
  CPulseCapture() = default;
  ~CPulseCapture();
  CPulseCapture(const CPulseCapture&) = delete;
  CPulseCapture& operator=(const CPulseCapture&) = delete;

  // False when no sound server or no monitor source is there.
  bool Open();
  bool IsOpen() const { return m_stream != nullptr; }
  // Fills out whole; false (and the stream closed) when the server went away.
  bool Read(std::span<std::int16_t> out);
  void Close();

 private:
  pa_simple* m_stream = nullptr;
};

}  // namespace recorder
