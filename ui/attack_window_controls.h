#pragma once

#include <QSize>

#include "ui/control.h"
#include "ui/twips.h"

// The attack window's controls, each declared once: the window builds itself from this table
// (ui/attack_window.cpp), and the web page's markup, layout and texts are written from it
// (tools/generate/web-design). One `inline constexpr` line a control.
namespace quillmor::AttackWindowControls {

inline constexpr QSize ClientArea = TwipsSize(3120, 2160);

using enum ControlKind;
using enum ControlFont;
using enum ControlColour;
using enum ControlFill;
using enum ControlStart;
using enum CaptionRole;

// clang-format off
// The frame covers the client area in the colours of a window's content and holds the rest,
// placed in it as in the window.
inline constexpr Control ClientFrame{"clientFrame", Frame, nullptr, TwipsRect(0, 0, 3135, 2175), -1, Dialog, Inherited, WindowContent, Shown, nullptr, -1, Plain, nullptr};
// name, kind, text, place, tab stop, font, colour, fill, start, named by, reading order, role, phone area
inline constexpr Control TotalAttackCaption{"totalAttackCaption", Caption, "Суммарная атака:", TwipsRect(1560, 1560, 1575, 255), -1, Dialog, Inherited, None, Shown, nullptr, 0, Plain, "total-caption"};
inline constexpr Control ShipCountCaption{"shipCountCaption", Caption, "Кол-во СНЗ:", TwipsRect(120, 1200, 1575, 255), -1, Dialog, Inherited, None, Shown, nullptr, 1, Plain, "ships-caption"};
inline constexpr Control WeaponsTechCaption{"weaponsTechCaption", Caption, "Оружейная техн.:", TwipsRect(120, 720, 1455, 255), -1, Dialog, Inherited, None, Shown, nullptr, 2, Plain, "weapons-caption"};
inline constexpr Control AdmiralLevelCaption{"admiralLevelCaption", Caption, "Ур. Адмирала:", TwipsRect(120, 120, 1215, 255), -1, Dialog, Inherited, None, Shown, nullptr, 3, Plain, "admiral-caption"};
inline constexpr Control TosCaption{"tosCaption", Caption, "Рассчет тосов", TwipsRect(1800, 1200, 1215, 255), -1, Dialog, Inherited, CaptionText, Shown, nullptr, 4, Plain, "tos-caption"};
inline constexpr Control SnzCaption{"snzCaption", Caption, "Рассчет СНЗ", TwipsRect(1800, 960, 1095, 255), -1, Dialog, Inherited, CaptionText, Shown, nullptr, 5, Plain, "snz-caption"};
inline constexpr Control ExperienceCaption{"experienceCaption", Caption, "Боевой опыт:", TwipsRect(1560, 120, 1215, 255), -1, Dialog, Inherited, CaptionText, Shown, nullptr, 6, Plain, "experience-caption"};
inline constexpr Control ComputeButton{"computeButton", Button, "Посчитать", TwipsRect(120, 1800, 1095, 255), 0, Dialog, Inherited, None, Shown, nullptr, -1, Plain, "compute"};
inline constexpr Control TotalAttackBox{"totalAttackBox", Box, "800000", TwipsRect(1560, 1800, 1455, 285), 1, Dialog, Inherited, None, Shown, "totalAttackCaption", -1, Plain, "total"};
inline constexpr Control ShipCountBox{"shipCountBox", Box, "1", TwipsRect(120, 1440, 495, 285), 2, Dialog, Inherited, None, Shown, "shipCountCaption", -1, Plain, "ships"};
inline constexpr Control WeaponsTechBox{"weaponsTechBox", Box, "1", TwipsRect(120, 960, 495, 285), 3, Dialog, Inherited, None, Shown, "weaponsTechCaption", -1, Plain, "weapons"};
inline constexpr Control AdmiralLevelBox{"admiralLevelBox", Box, "1", TwipsRect(120, 360, 495, 285), 4, Dialog, Inherited, None, Shown, "admiralLevelCaption", -1, Plain, "admiral"};
// The option buttons are just wide enough for their indicator; the captions beside them carry
// their texts.
inline constexpr Control SnzOption{"snzOption", Option, nullptr, TwipsRect(1560, 960, 255, 255), 5, Dialog, Inherited, CaptionText, Selected, "snzCaption", -1, Plain, "snz"};
inline constexpr Control TosOption{"tosOption", Option, nullptr, TwipsRect(1560, 1200, 255, 255), 6, Dialog, Inherited, CaptionText, Shown, "tosCaption", -1, Plain, "tos"};
inline constexpr Control ExperienceBox{"experienceBox", Box, "1", TwipsRect(1560, 360, 495, 285), 7, Dialog, Inherited, None, Shown, "experienceCaption", -1, Plain, "experience"};
// clang-format on

// Back to front, inside the frame: each control lies above those before it.
inline constexpr const Control* InFrame[] = {
    &TotalAttackCaption, &ShipCountCaption, &WeaponsTechCaption, &AdmiralLevelCaption,
    &TosCaption,         &SnzCaption,       &ExperienceCaption,  &ComputeButton,
    &TotalAttackBox,     &ShipCountBox,     &WeaponsTechBox,     &AdmiralLevelBox,
    &SnzOption,          &TosOption,        &ExperienceBox,
};

// The page's phone layout of the frame: three columns, the middle one the options'.
inline constexpr const char* PhoneGrid[] = {
    "admiral-caption experience-caption experience-caption",
    "admiral experience experience",
    "weapons-caption snz snz-caption",
    "weapons tos tos-caption",
    "ships-caption total-caption total-caption",
    "ships total total",
    "compute . .",
};

}  // namespace quillmor::AttackWindowControls
