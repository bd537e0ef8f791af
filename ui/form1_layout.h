#pragma once

#include <QRect>
#include <QSize>

#include "ui/twips.h"

// The main window's size, its picture's place and the boxes of the captions drawn straight onto
// the picture. The window is built from them, the picture generator (tools/background) keeps
// the picture dark or bright behind each caption, and the picture's contrast test reads them
// back from a live window. Only the toolkit's core types, so that the generator needs no
// widgets.
namespace quillmor::Form1Layout {

inline constexpr QSize ClientArea = TwipsSize(7290, 5415);

// The picture at its natural size, its corner 192 pixels left of and 352 above the client
// area's; the window shows the part of it from pixel (192, 352) on.
inline constexpr QRect Image1 = TwipsRect(-2880, -5280, 15360, 11520);

inline constexpr QRect Label1 = TwipsRect(120, 1200, 3015, 495);   // diameter
inline constexpr QRect Label2 = TwipsRect(240, 2160, 3735, 375);   // ship count or attack
inline constexpr QRect Label3 = TwipsRect(240, 2880, 3135, 495);   // destruction chance
inline constexpr QRect Label4 = TwipsRect(120, 120, 7215, 1095);   // title
inline constexpr QRect Label5 = TwipsRect(240, 3840, 2655, 495);   // loss chance
inline constexpr QRect Label6 = TwipsRect(4320, 1440, 2415, 255);  // planet mode
inline constexpr QRect Label7 = TwipsRect(4320, 960, 2415, 255);   // moon mode
inline constexpr QRect Label8 = TwipsRect(6120, 4920, 1215, 735);  // author credit

}  // namespace quillmor::Form1Layout
