// The audio recorder program. One instance runs at a time (its named mutex); it serves the
// configuration program and ends when told to or when that program is gone.
#include <cstdio>

#include "AudioRecorderWnd.h"
#include "platform/NamedMutex.h"
#include "platform/Window.h"

int main() {
  platform::CNamedMutex mutex;
  const int created = mutex.Create(L"LOMAR TZ40 PROAudioRecord");
  if (created == platform::CNamedMutex::kAlreadyExists) return 0;
  if (created != platform::CNamedMutex::kCreated) {
    std::fprintf(stderr, "lomar-audio-recorder: no runtime folder for the recorder's lock\n");
    return 1;
  }
  recorder::CAudioRecorderWnd window;
  window.SetOwnerMutex(L"LOMAR TZ40 PRO");
  if (!window.Create()) {
    std::fprintf(stderr, "lomar-audio-recorder: the recorder's window could not be made\n");
    return 1;
  }
  return platform::RunMessageLoop();
}
