#include "core/destruction.h"

#include "core/arithmetic.h"
#include "core/runtime_error.h"

namespace quillmor {
namespace {

constexpr std::int32_t HighestChance = 96;  // a destruction chance above it is shown as 96
constexpr double MoonBase = 100.0;
constexpr float PlanetMultiplier = 100.0f;  // a single-precision constant, widened exactly
constexpr std::int32_t PlanetLossBase = 100;
constexpr double LossDivisor = 1000.0;

// Caps the destruction chance and shows it.
void ShowDestroyChance(MainWindowState& s) {
    if (s.DestroyChance > HighestChance) s.DestroyChance = HighestChance;
    s.DestructionChanceText = Int32ToText(s.DestroyChance);
}

void CalculateMoon(MainWindowState& s, const NumberFormat& format) {
    s.Diameter = ReadField("diameterBox", [&] { return TextToSingle(s.DiameterText, format); });
    s.ShipCountCaption = "Количество ЗС:";
    s.DestroyChance = ReadField("destructionChanceBox",
                                [&] { return TextToInt32(s.DestructionChanceText, format); });
    s.ShipCount = ReadField("shipCountBox", [&] { return TextToInt16(s.ShipCountText, format); });

    if (s.ShipCount < 1) {
        // The ЗС count needed for the typed chance. The square is rounded
        // unchecked: a count too large for 16 bits fails in the rounding.
        const FloatValue base = FloatValue(MoonBase) - SquareRoot(s.Diameter);
        // A moon above 10000 gives every fleet a chance of 0 or below: no count reaches any
        // other chance, and the square of the negative quotient would pose as one.
        if (base.value < 0.0 && s.DestroyChance != 0) {
            RuntimeError refusal(ErrorKind::InvalidArgument, s.DiameterText);
            refusal.setField("diameterBox");
            throw refusal;
        }
        const FloatValue q = FloatValue(s.DestroyChance) / base;
        s.ShipCount = RoundToInt16(Power(CheckFloat(q), 2.0).value);
    } else {
        // Order matters for which error a bad input raises: the diameter's
        // root is taken before the count's.
        const double rootDiameter = SquareRoot(s.Diameter);
        const double rootCount = SquareRoot(s.ShipCount);
        s.DestroyChance =
            RoundToInt32(CheckFloat((FloatValue(MoonBase) - rootDiameter) * rootCount));
    }
    s.ShipCountText = Int16ToText(s.ShipCount);
}

void CalculatePlanet(MainWindowState& s, const NumberFormat& format) {
    s.Diameter = ReadField("diameterBox", [&] { return TextToSingle(s.DiameterText, format); });
    s.AttackValue =
        ReadField("shipCountBox", [&] { return TextToSingle(s.ShipCountText, format); });
    const double t = CheckFloat(FloatValue(s.AttackValue) * PlanetMultiplier);
    s.DestroyChance = RoundToInt32(CheckFloat(t / Power(s.Diameter, 2.0)));
}

// The diameter box is only read: writing its own text back would move the user's caret.
constexpr MainWindowText Texts[] = {
    {"diameterBox", &MainWindowState::DiameterText, false, nullptr, nullptr},
    {"shipCountBox", &MainWindowState::ShipCountText, true, "ships", "attack"},
    {"destructionChanceBox", &MainWindowState::DestructionChanceText, true, "chance", "chance"},
    {"lossChanceBox", &MainWindowState::LossChanceText, true, "loss", "loss"},
    {"shipCountCaption", &MainWindowState::ShipCountCaption, true, nullptr, nullptr},
};

}  // namespace

std::span<const MainWindowText> MainWindowTexts() { return Texts; }

void CalculateDestruction(MainWindowState& s, const SharedTotalAttack& sharedTotalAttack,
                          const NumberFormat& format) {
    if (s.ShipCountText.empty()) s.ShipCountText = "0";
    if (s.DestructionChanceText.empty()) s.DestructionChanceText = "0";

    if (s.MoonMode) CalculateMoon(s, format);
    ShowDestroyChance(s);

    // The loss of the ЗС ships. In planet mode the count is 0 (the planet
    // option resets it), so this writes 0 there with whatever diameter an
    // earlier press left.
    const FloatValue loss = FloatValue(SquareRoot(s.ShipCount)) * s.Diameter / LossDivisor;
    s.LossChance = RoundToInt32(CheckFloat(loss));
    s.LossChanceText = Int32ToText(s.LossChance);

    // A total attack computed in the attack window replaces what was typed.
    if (sharedTotalAttack.TotalAttack > 0 && s.PlanetMode)
        s.ShipCountText = Int32ToText(sharedTotalAttack.TotalAttack);

    if (s.PlanetMode) CalculatePlanet(s, format);
    ShowDestroyChance(s);

    if (s.DestroyChance > 0 && s.PlanetMode) {
        s.LossChance = SubtractInt32(PlanetLossBase, s.DestroyChance);
        s.LossChanceText = Int32ToText(s.LossChance);
    }
}

}  // namespace quillmor
