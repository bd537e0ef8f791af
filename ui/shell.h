#pragma once

namespace quillmor {

// What surrounds the two windows: the program's start, its identity and its lifetime. It
// builds on the windows; they do not reach back into it.
namespace Shell {

// Names the application, gives it its icon and fonts, and makes the main window's
// close box the only way, besides "ВЫХОД", for the program to end. Run() calls it
// before it builds the main window.
void Configure();

// Shows the main window and runs until the program ends; returns the exit code.
int Run();

// The program's entry: starts the toolkit and Run()s the program. The program reads no
// command line, so the toolkit is handed the program's name alone: its own options
// (-reverse, -style, -stylesheet and the like) would change how the windows look and behave.
// The display platform can still be chosen through the environment (QT_QPA_PLATFORM).
int Main(int argc, char* argv[]);

}  // namespace Shell
}  // namespace quillmor
