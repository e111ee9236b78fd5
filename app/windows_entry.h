#pragma once

// The windows live in a module of their own in the program's folder (built from
// app/windows_main.cpp), so a command-line run loads Qt Core alone and none of the widget,
// chart or print libraries behind the windows. The program loads the module only when it
// starts its windows, by its full name in the program's own folder, and calls this one
// plain C function in it.

// The C name of the entry, as the program looks it up in the module.
#define TORVEX_WINDOWS_ENTRY "torvex_windows_main"

extern "C" {
// Starts the windows and runs them to the end: `argc` and `argv` as main() has them (Qt
// takes its own window options from them), `programFolder` the folder of the tables as
// QFile::encodeName gives it. Returns the program's exit status.
using TorvexWindowsMain = int (*)(int &argc, char **argv, const char *programFolder);
}
