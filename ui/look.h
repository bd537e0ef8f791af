#pragma once

#include <QColor>

#include "ui/control.h"

class QFont;
class QIcon;
class QLabel;
class QWidget;

namespace quillmor {

// The windows' fonts, colours, background picture and icon, kept apart from their layout
// and behaviour so that the look can change on its own.
namespace Look {

// Registers the fonts that the program carries, so that the windows look the same whatever
// fonts the system has. Once per process; later calls do nothing.
void LoadFonts();

// The standard dialog font, which every control without a font of its own uses.
QFont DialogFont();

// The windows' icon: the 16 x 16 and 32 x 32 images of the application icon. The larger
// renderings are for menus and software centres, not for a title bar.
QIcon ApplicationIcon();

// Fixed stand-ins for the classic desktop's colours that the toolkit has no palette roles for,
// or whose role a dark desktop theme would turn light.
inline const QColor CaptionText(255, 255, 255);
inline const QColor InactiveCaptionText(212, 208, 200);
inline const QColor ButtonText(0, 0, 0);

inline const QColor White(255, 255, 255);
inline const QColor Red(255, 0, 0);
inline const QColor LightBlue(128, 128, 255);

// The carried stand-in for "MS Sans Serif" at this size.
QFont SansSerif(double points, bool bold);
// The carried stand-in for "Papyrus" at 15.75 points, bold: the main window's title.
QFont TitleFont();
// The carried stand-in for "Pristina" at 14.25 points: the credit.
QFont CreditFont();

// The colour of the widget's text.
void SetTextColour(QWidget* widget, const QColor& colour);
// Paints the widget's whole area in `colour`.
void Fill(QWidget* widget, const QColor& colour);
// Draws only the label's text, so that whatever lies behind shows around it.
void Transparent(QLabel* label);

// Gives `widget` the font, text colour and fill that its window's table declares for `control`.
void Apply(QWidget* widget, const Control& control);

// Shows in `image`, a label that lies at the picture's natural size above and left of the
// main window's client area, the part of the background picture under the client area.
void ShowPicture(QLabel* image);

}  // namespace Look
}  // namespace quillmor
