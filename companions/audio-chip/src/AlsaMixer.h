// The library's default mixer access: the sound cards and their simple-mixer controls through ALSA.
#pragma once

#include "osConfLib.h"

namespace conflib {

const ConfLibMixerOps& AlsaMixerOps();

}  // namespace conflib
