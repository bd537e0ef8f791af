#pragma once

#include <QString>

#include "core/conversions.h"

class QWidget;

namespace quillmor {

class Form2;
class RuntimeError;

// What surrounds the two windows: the application's identity, the single
// attack window, the messages and the end of the program.
namespace Shell {

// The application's title, also the caption of every message box.
inline constexpr char Title[] = "Quillmor";

// Names the application, gives it its icon and fonts, and makes the main window's
// close box the only way, besides "ВЫХОД", for the program to end. Run() calls it
// before it builds the main window.
void Configure();

// Shows the main window and runs until the program ends; returns the exit code.
int Run();

// The application's single attack window, created hidden on first use and
// kept until the program ends.
Form2& AttackWindow();

// Destroys the attack window, so that the next use creates it afresh. Run()
// calls it before the application object goes away; tests call it to start
// from a program that has not opened the window yet.
void ReleaseAttackWindow();

// The user's number notation, for the calculations' text conversions.
NumberFormat LocaleNumberFormat();

// Shows `message` in an application-modal box with the information icon and
// waits until the user closes it. A carriage return starts a new line.
void ShowInformation(QWidget* window, const QString& message);

// Tells the user which run-time error stopped a calculation in `window` and,
// when a box's text failed to convert, which box and what text; then puts
// the focus on that box.
void ReportError(QWidget* window, const RuntimeError& error);

// Ends the program at once: every window disappears and the event loop ends
// with exit code 0.
void End();

}  // namespace Shell
}  // namespace quillmor
