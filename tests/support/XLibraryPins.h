// SDL loads the X11 and D-Bus client libraries at run time and unloads them when video stops.
// Those libraries keep a few process-wide allocations for ever, which the leak checker reports;
// once unloaded it cannot even name them. Pinning the libraries keeps them named, so that the
// suppressions of this test program (XLibraryPins.cpp) recognise them.
#pragma once

namespace testsupport {

void PinXLibraries();

}  // namespace testsupport
