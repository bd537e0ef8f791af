#include "core/total_attack.h"

#include "core/arithmetic.h"
#include "core/runtime_error.h"

namespace quillmor {
namespace {

constexpr double WeaponsDivisor = 10.0;
constexpr double ExperienceDivisor = 1000.0;
constexpr std::int16_t AdmiralFactor = 2;
constexpr double AdmiralDivisor = 100.0;

}  // namespace

std::int32_t TotalAttackFormula(std::int32_t base, std::int16_t admiralLevel,
                                std::int16_t weaponsTech, std::int16_t fleetCount,
                                std::int16_t experience) {
    // The weapons product is limited before it is divided: a level just past
    // the limit fails even when the total would fit.
    const std::int32_t weapons = MultiplyInt32(weaponsTech, base);
    const std::int16_t admiral = MultiplyInt16(admiralLevel, AdmiralFactor);

    const FloatValue b = base;
    const FloatValue t1 = FloatValue(weapons) / WeaponsDivisor;
    const FloatValue t2 = FloatValue(experience) / ExperienceDivisor * b;
    const FloatValue t3 = FloatValue(admiral) / AdmiralDivisor * b;
    const FloatValue perShip = t1 + t2 + t3 + b;
    return RoundToInt32(CheckFloat(perShip * FloatValue(fleetCount)));
}

void ComputeTotalAttack(AttackWindowState& s, SharedTotalAttack& sharedTotalAttack,
                        const NumberFormat& format) {
    // Each level is stored as soon as it is read, before the next box.
    s.AdmiralLevel =
        ReadField("admiralLevelBox", [&] { return TextToInt16(s.AdmiralLevelText, format); });
    s.WeaponsTech =
        ReadField("weaponsTechBox", [&] { return TextToInt16(s.WeaponsTechText, format); });
    s.FleetCount = ReadField("shipCountBox", [&] { return TextToInt16(s.ShipCountText, format); });
    s.Experience =
        ReadField("experienceBox", [&] { return TextToInt16(s.ExperienceText, format); });

    // Two independent tests: with both options set the тосы result wins.
    if (s.SnzMode) {
        sharedTotalAttack.TotalAttack =
            TotalAttackFormula(SnzBase, s.AdmiralLevel, s.WeaponsTech, s.FleetCount, s.Experience);
    }
    if (s.TosMode) {
        sharedTotalAttack.TotalAttack =
            TotalAttackFormula(TosBase, s.AdmiralLevel, s.WeaponsTech, s.FleetCount, s.Experience);
    }
    s.TotalAttackText = Int32ToText(sharedTotalAttack.TotalAttack);
    s.Visible = false;
}

}  // namespace quillmor
