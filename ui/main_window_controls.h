#pragma once

#include <QSize>

#include "ui/control.h"
#include "ui/twips.h"

// The main window's controls, each declared once: the window builds itself from this table
// (ui/main_window.cpp), the web page's markup, layout and texts are written from it
// (tools/generate/web-design), the picture generator (tools/generate/background) keeps the picture dark or bright
// behind each caption, the picture's contrast test reads the captions back from a live window,
// and the check of the Windows program (tests/windows/check-windows.sh, through
// tests/window/layout.sh) clicks the controls where they are. Only the toolkit's core types, so
// that the generator needs no widgets; one `inline constexpr` line a control, as the checks'
// scripts read them.
namespace quillmor::MainWindowControls {

inline constexpr QSize ClientArea = TwipsSize(7290, 5415);

using enum ControlKind;
using enum ControlFont;
using enum ControlColour;
using enum ControlFill;
using enum ControlStart;
using enum CaptionRole;

// clang-format off
// The picture at its natural size, its corner 192 pixels left of and 352 above the client area's;
// the window shows the part of it from pixel (192, 352) on, and the page as its background.
inline constexpr Control Picture{"picture", Image, "", TwipsRect(-2880, -5280, 15360, 11520), -1, Dialog, Inherited, None, Shown, nullptr, -1, Plain, nullptr};
// name, kind, text, place, tab stop, font, colour, fill, start, named by, reading order, role, phone area
inline constexpr Control DiameterCaption{"diameterCaption", Caption, "Диаметр Луны:", TwipsRect(120, 1200, 3015, 495), -1, Large, White, None, Shown, nullptr, 3, Plain, "diameter-caption"};
// The ship count caption and box stand for the total attack in planet mode.
inline constexpr Control ShipCountCaption{"shipCountCaption", Caption, "Количество ЗС:", TwipsRect(240, 2160, 3735, 375), -1, Large, White, None, Shown, nullptr, 4, Plain, "ships-caption"};
inline constexpr Control DestructionChanceCaption{"destructionChanceCaption", Caption, "Шанс уничтожения(%):", TwipsRect(240, 2880, 3135, 495), -1, Large, Red, None, Shown, nullptr, 5, Plain, "chance-caption"};
inline constexpr Control TitleCaption{"titleCaption", Caption, "Brenholt Moon and Planet Quillmor", TwipsRect(120, 120, 7215, 1095), -1, Title, Red, None, Shown, nullptr, 0, Heading, "title"};
inline constexpr Control LossChanceCaption{"lossChanceCaption", Caption, "Шанс потери ЗС(%):", TwipsRect(240, 3840, 2655, 495), -1, Large, Red, None, Shown, nullptr, 6, Plain, "loss-caption"};
inline constexpr Control PlanetCaption{"planetCaption", Caption, "Планетарное уничтожение", TwipsRect(4320, 1440, 2415, 255), -1, Dialog, Inherited, None, Shown, nullptr, 2, Plain, "planet"};
inline constexpr Control MoonCaption{"moonCaption", Caption, "Лунное уничтожение", TwipsRect(4320, 960, 2415, 255), -1, Dialog, Inherited, None, Shown, nullptr, 1, Plain, "moon"};
inline constexpr Control CreditCaption{"creditCaption", Caption, "By Varnek", TwipsRect(6120, 4920, 1215, 735), -1, Credit, LightBlue, None, Shown, nullptr, 7, Paragraph, "credit"};
inline constexpr Control DiameterBox{"diameterBox", Box, "0", TwipsRect(240, 1680, 615, 375), 0, Dialog, Inherited, None, Shown, "diameterCaption", -1, Plain, "diameter"};
inline constexpr Control ShipCountBox{"shipCountBox", Box, "0", TwipsRect(240, 2520, 615, 375), 1, Dialog, Inherited, None, Shown, "shipCountCaption", -1, Plain, "ships"};
inline constexpr Control DestructionChanceBox{"destructionChanceBox", Box, "0", TwipsRect(240, 3360, 615, 375), 2, Dialog, Inherited, None, Shown, "destructionChanceCaption", -1, Plain, "chance"};
inline constexpr Control CalculateButton{"calculateButton", Button, "Рассчет", TwipsRect(1200, 4800, 1575, 495), 3, Large, Inherited, None, Shown, nullptr, -1, Plain, "calculate"};
inline constexpr Control InfoButton{"infoButton", Button, "Инфо", TwipsRect(2760, 4800, 1575, 495), 4, LargeRegular, Inherited, None, Shown, nullptr, -1, Plain, "info"};
inline constexpr Control LossChanceBox{"lossChanceBox", Box, "0", TwipsRect(240, 4200, 615, 375), 5, Dialog, Inherited, None, Shown, "lossChanceCaption", -1, Plain, "loss"};
inline constexpr Control ExitButton{"exitButton", Button, "ВЫХОД", TwipsRect(4320, 4800, 1575, 495), 6, Large, Inherited, None, Shown, nullptr, -1, Plain, "exit"};
// The option buttons are just wide enough for their indicator; the captions beside them carry
// their texts.
inline constexpr Control MoonOption{"moonOption", Option, nullptr, TwipsRect(4080, 960, 255, 255), 7, Dialog, Inherited, InactiveCaptionText, Selected, "moonCaption", -1, Plain, "moon"};
inline constexpr Control PlanetOption{"planetOption", Option, nullptr, TwipsRect(4080, 1440, 255, 255), 8, Dialog, Inherited, CaptionText, Shown, "planetCaption", -1, Plain, "planet"};
inline constexpr Control OpenAttackWindowButton{"openAttackWindowButton", Button, "Посчитать", TwipsRect(1320, 2520, 1215, 375), 9, Dialog, Inherited, None, Hidden, nullptr, -1, Plain, "open-attack"};
inline constexpr Control PlanButton{"planButton", Button, "План атаки", TwipsRect(1320, 1710, 1215, 375), 10, Dialog, Inherited, None, Shown, nullptr, -1, Plain, "plan"};
// clang-format on

// Back to front: each control lies above those before it.
inline constexpr const Control* All[] = {
    &Picture,         &DiameterCaption,   &ShipCountCaption,       &DestructionChanceCaption,
    &TitleCaption,    &LossChanceCaption, &PlanetCaption,          &MoonCaption,
    &CreditCaption,   &DiameterBox,       &ShipCountBox,           &DestructionChanceBox,
    &CalculateButton, &InfoButton,        &LossChanceBox,          &ExitButton,
    &MoonOption,      &PlanetOption,      &OpenAttackWindowButton, &PlanButton,
};

// The page's phone layout: the controls in one column, six cells wide, each in the cells its
// phone area names.
inline constexpr const char* PhoneGrid[] = {
    "title title title title title title",
    "moon moon moon moon moon moon",
    "planet planet planet planet planet planet",
    "diameter-caption diameter-caption diameter-caption diameter-caption diameter-caption "
    "diameter-caption",
    "diameter diameter diameter plan plan plan",
    "ships-caption ships-caption ships-caption ships-caption ships-caption ships-caption",
    "ships ships ships open-attack open-attack open-attack",
    "chance-caption chance-caption chance-caption chance-caption chance-caption chance-caption",
    "chance chance chance chance chance chance",
    "loss-caption loss-caption loss-caption loss-caption loss-caption loss-caption",
    "loss loss loss loss loss loss",
    "calculate calculate info info exit exit",
    "credit credit credit credit credit credit",
};

}  // namespace quillmor::MainWindowControls
