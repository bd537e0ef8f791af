#pragma once

#include <QRect>

// What a window's control is, as the window's table of controls declares it
// (ui/main_window_controls.h, ui/attack_window_controls.h). The Qt windows build themselves
// from the tables, and the web page's markup and phone layout are written from them. Only the
// toolkit's core types, so that the build's tools that read the tables need no widgets.
namespace quillmor {

enum class ControlKind {
    Image,    // the main window's background picture
    Frame,    // a frame that holds the window's other controls
    Caption,  // a text, which names a box or an option or stands alone
    Box,      // a text box
    Button,   // a push button
    Option,   // an option button, one of the window's two modes
};

// The faces of the design; ui/look.cpp says which font stands for each.
enum class ControlFont {
    Dialog,        // the window's own, the standard dialog font
    Large,         // the 12-point bold sans serif of the bright captions and two buttons
    LargeRegular,  // the 13.5-point sans serif of "Инфо"
    Title,         // the main window's title
    Credit,        // the author's credit
};

// The colour of a control's text; Inherited: the window's own.
enum class ControlColour { Inherited, White, Red, LightBlue };

// What a control paints behind its text; None: it shows what lies behind it.
enum class ControlFill { None, CaptionText, InactiveCaptionText, WindowContent };

// How a control is at the start.
enum class ControlStart { Shown, Hidden, Selected };

// How the page marks a caption up, beside what it names.
enum class CaptionRole { Plain, Heading, Paragraph };

struct Control {
    const char* name;  // the object name, and the page's element id
    ControlKind kind;
    const char* text;  // UTF-8: a caption's or button's text, a box's design value
    QRect place;       // in the client area, or in the frame that holds it
    int tabStop;       // its place in the window's tab order; -1: not reached by Tab
    ControlFont font;
    ControlColour colour;
    ControlFill fill;
    ControlStart start;
    // A box's or option's caption, which names it to a screen reader; nullptr for none.
    const char* namedBy;
    // A caption's place in the order a screen reader reads the page's captions; its role there.
    int readingOrder;
    CaptionRole role;
    // Its cell in the page's phone layout (the window's PhoneGrid); nullptr: not in the grid.
    const char* phoneArea;
};

}  // namespace quillmor
