// A small writer of INI files ("[SECTION]" lines, "KEY=value" lines). Setting a key keeps every
// other line of the file as it was; the file is written whole to a temporary file beside it and
// renamed over the old one, so a failure never leaves half a file.
#pragma once

#include <string>

namespace inifile {

// Sets key in section (both matched without regard to ASCII case, as the desktop's INI readers
// do), adding the section or the key at its end when missing. Text is UTF-8. A key, section or
// value holding a line break, or a key with '=' or a section with ']', is refused. True when the
// file was written.
bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value);

// The value of key in section, empty when missing (for tests and for callers that read back).
std::string ReadString(const std::string& path, const std::string& section, const std::string& key);

}  // namespace inifile
