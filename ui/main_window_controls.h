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
namespace quillmor::MainWindowLayout {

inline constexpr QSize ClientArea = TwipsSize(7290, 5415);

// The picture at its natural size, its corner 192 pixels left of and 352 above the client
// area's; the window shows the part of it from pixel (192, 352) on.
inline constexpr QRect Picture = TwipsRect(-2880, -5280, 15360, 11520);

inline constexpr QRect DiameterCaption = TwipsRect(120, 1200, 3015, 495);
// The ship count caption and box stand for the total attack in planet mode.
inline constexpr QRect ShipCountCaption = TwipsRect(240, 2160, 3735, 375);
inline constexpr QRect DestructionChanceCaption = TwipsRect(240, 2880, 3135, 495);
inline constexpr QRect TitleCaption = TwipsRect(120, 120, 7215, 1095);
inline constexpr QRect LossChanceCaption = TwipsRect(240, 3840, 2655, 495);
inline constexpr QRect PlanetCaption = TwipsRect(4320, 1440, 2415, 255);
inline constexpr QRect MoonCaption = TwipsRect(4320, 960, 2415, 255);
inline constexpr QRect CreditCaption = TwipsRect(6120, 4920, 1215, 735);

inline constexpr QRect DiameterBox = TwipsRect(240, 1680, 615, 375);
inline constexpr QRect ShipCountBox = TwipsRect(240, 2520, 615, 375);
inline constexpr QRect DestructionChanceBox = TwipsRect(240, 3360, 615, 375);
inline constexpr QRect LossChanceBox = TwipsRect(240, 4200, 615, 375);
inline constexpr QRect CalculateButton = TwipsRect(1200, 4800, 1575, 495);
inline constexpr QRect InfoButton = TwipsRect(2760, 4800, 1575, 495);
inline constexpr QRect OpenAttackWindowButton = TwipsRect(1320, 2520, 1215, 375);
inline constexpr QRect ExitButton = TwipsRect(4320, 4800, 1575, 495);
inline constexpr QRect MoonOption = TwipsRect(4080, 960, 255, 255);
inline constexpr QRect PlanetOption = TwipsRect(4080, 1440, 255, 255);

}  // namespace quillmor::MainWindowLayout
