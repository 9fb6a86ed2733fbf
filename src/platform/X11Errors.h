// Protocol errors of the X connections the program opens (the screen's and the input hook's).
#pragma once

namespace platform {

// Replaces Xlib's default error handler, which ends the process on any protocol error, with one
// that traces the error and goes on. Windows of this program are destroyed while requests about
// them may still be on their way (a popup closed by a click while its raise or focus request is
// queued), and the server then answers BadWindow: that is not a reason to end the program.
// Safe to call more than once; only the first call installs.
void InstallX11ErrorHandler();

// Errors the handler has seen since the program started.
unsigned long X11ErrorCount();

}  // namespace platform
