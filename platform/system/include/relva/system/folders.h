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

// The user's own folder for files of a run that hold personal data (copies kept for inspection):
// $XDG_STATE_HOME/relva, else ~/.local/state/relva; created on first use, mode 0700. Trailing slash.
std::string UserStateFolder();

// $TMPDIR, else /tmp, with a trailing slash.
std::string TempFolder();

// App.Path and App.EXEName of the module (program or shared library) that holds `address`, the
// address of a function or object of the caller's: its folder with a trailing slash, and its
// name without folder, "lib" and ".so" ("Kelt_Screens" for libKelt_Screens.so). Empty when unknown.
std::string ModuleFolder(const void* address);
std::string ModuleName(const void* address);

// Adds a trailing slash when the path has none (the empty path stays empty).
std::string WithSlash(const std::string& path);

// Creates the folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

}  // namespace relva::sys
