#pragma once

#include <string>

namespace relva::sys {

// The folder of the running executable, with a trailing slash.
std::string ProgramFolder();

// The folder that stands for the Windows folder: $WINDIR, else $XDG_CONFIG_HOME/windows,
// else ~/.config/windows; created on first use. Trailing slash.
std::string WindowsFolder();

// <Windows folder>/system/, created on first use.
std::string SystemFolder();

// $TMPDIR, else /tmp, with a trailing slash.
std::string TempFolder();

// Adds a trailing slash when the path has none (the empty path stays empty).
std::string WithSlash(const std::string& path);

// Creates the folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

}  // namespace relva::sys
