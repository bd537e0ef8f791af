#pragma once

#include <QString>

#include "core/conversions.h"
#include "core/runtime_error.h"

class QWidget;

namespace quillmor {

// What the windows tell the user, and the user's number notation: the information box,
// the error box and the decimal separator of the calculations' text conversions.
namespace Messages {

// The application's title, also the caption of every message box.
inline constexpr char Title[] = "Quillmor";

// The user's number notation, for the calculations' text conversions.
NumberFormat LocaleNumberFormat();

// Shows `message` in an application-modal box with the information icon and
// waits until the user closes it. A carriage return starts a new line.
void ShowInformation(QWidget* window, const QString& message);

// The error message's two lines as the toolkit's texts, in the words of core/messages.h: which
// run-time error stopped a calculation; and for an error that names a box, the box by `caption`
// (its label's text without the closing colon) and its text.
QString ErrorHeadline(ErrorKind kind);
QString FieldLine(const QString& caption, const QString& failedText);

// Tells the user which run-time error stopped a calculation in `window` and,
// when the error names a box (its text failed to convert, or the calculation
// cannot take its number), which box and what text; then puts the focus on
// that box.
void ReportError(QWidget* window, const RuntimeError& error);

}  // namespace Messages
}  // namespace quillmor
