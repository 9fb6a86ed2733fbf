// The folders the program lives in, and path joining. Paths the program builds are written with
// backslashes in places; JoinPath and NativePath turn them into '/'.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The user's local application-data folder: $XDG_DATA_HOME, else ~/.local/share.
std::wstring LocalAppDataFolder();
// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::wstring ConfigFolder();
// The folder that holds the resources, ending in '/': $LOMAR_PROGRAM_DIR when set; else a
// "resources" folder beside the executable or one level up (the build tree); else
// <prefix>/share/lomar-tz40-pro when installed; else the executable's folder.
std::wstring ProgramFolder();
// The executable's own folder, ending in '/'.
std::wstring ExecutableFolder();

// The per-user runtime folder: $XDG_RUNTIME_DIR, else /tmp/lomar-<uid> made private to the user.
// Empty when neither is usable (missing, or not owned by the user, or open to others).
std::string RuntimeFolder();
// RuntimeFolder()/<product>, made on first use (mode 0700). Empty when it cannot be used.
std::string ProductRuntimeFolder();

// The program's own cache folder, $XDG_CACHE_HOME (else ~/.cache)/<product>, made on first use
// (mode 0700 for new folders). Empty when it cannot be made or is not the user's alone.
std::string ProductCacheFolder();

// Joins pieces with single '/' separators; backslashes become '/'.
std::wstring JoinPath(std::initializer_list<std::wstring_view> pieces);
// The UTF-8 form of a path for the system, backslashes turned into '/'.
std::string NativePath(std::wstring_view path);
// Makes the folder and its parents (mode 0700 for new ones). True if it exists afterwards.
bool CreateFolders(const std::string& path);

}  // namespace platform
