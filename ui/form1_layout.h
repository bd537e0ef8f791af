#pragma once

#include <QRect>
#include <QSize>

#include "ui/twips.h"

// The main window's size, its picture's place, the boxes of the captions drawn straight onto
// the picture and those of its controls. The window is built from them, the picture generator
// (tools/background) keeps the picture dark or bright behind each caption, the picture's
// contrast test reads them back from a live window, and the check of the Windows program
// (tests/windows/check-windows.sh, through tests/window/layout.sh) clicks the controls where
// they are. Only the toolkit's core types, so that the generator needs no widgets; one
// `inline constexpr` line a box, as the checks' scripts read them.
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

inline constexpr QRect Text1 = TwipsRect(240, 1680, 615, 375);       // diameter
inline constexpr QRect Text2 = TwipsRect(240, 2520, 615, 375);       // ship count or attack
inline constexpr QRect Text3 = TwipsRect(240, 3360, 615, 375);       // destruction chance
inline constexpr QRect Text4 = TwipsRect(240, 4200, 615, 375);       // loss chance
inline constexpr QRect Command1 = TwipsRect(1200, 4800, 1575, 495);  // "Рассчет"
inline constexpr QRect Command2 = TwipsRect(2760, 4800, 1575, 495);  // "Инфо"
inline constexpr QRect Command3 = TwipsRect(1320, 2520, 1215, 375);  // "Посчитать"
inline constexpr QRect Command4 = TwipsRect(4320, 4800, 1575, 495);  // "ВЫХОД"
inline constexpr QRect Option1 = TwipsRect(4080, 960, 255, 255);     // moon mode
inline constexpr QRect Option2 = TwipsRect(4080, 1440, 255, 255);    // planet mode

}  // namespace quillmor::Form1Layout
