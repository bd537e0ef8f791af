#pragma once

class QFont;
class QIcon;

namespace quillmor {

class Form1;
class Form2;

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

void Apply(Form1& form);
void Apply(Form2& form);

}  // namespace Look
}  // namespace quillmor
