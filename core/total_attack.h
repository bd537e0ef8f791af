#pragma once

#include <cstdint>
#include <string>

#include "core/conversions.h"
#include "core/shared_total_attack.h"

namespace quillmor {

// Attack of one ship with every level at 0, per kind of ship.
inline constexpr std::int32_t SnzBase = 800000;
inline constexpr std::int32_t TosBase = 2000000;

// The attack window as the total attack calculation sees it.
struct AttackWindowState {
    std::string AdmiralLevelText = "1";      // admiral level
    std::string WeaponsTechText = "1";       // weapons technology level
    std::string ShipCountText = "1";         // number of ships
    std::string ExperienceText = "1";        // combat experience
    std::string TotalAttackText = "800000";  // total attack (output)
    bool SnzMode = true;                     // СНЗ mode
    bool TosMode = false;                    // тосы mode
    bool Visible = true;                     // cleared when a calculation completes

    std::int16_t AdmiralLevel = 0;
    std::int16_t WeaponsTech = 0;
    std::int16_t FleetCount = 0;
    std::int16_t Experience = 0;

    friend bool operator==(const AttackWindowState&, const AttackWindowState&) = default;
};

// The total attack of FleetCount ships of base attack `base`: the weapons
// product in 32 bits, the doubled admiral level in 16 bits, the rest in
// double precision, rounded half to even. Raises Overflow where a step
// leaves its width.
std::int32_t TotalAttackFormula(std::int32_t base, std::int16_t admiralLevel,
                                std::int16_t weaponsTech, std::int16_t fleetCount,
                                std::int16_t experience);

// "Посчитать" of the attack window: reads the four boxes, stores the result
// of the selected mode in sharedTotalAttack.TotalAttack, shows it in TotalAttackText and hides
// the window. On a RuntimeError the record keeps what was read before the
// failing step, and TotalAttackText and Visible are unchanged. So is TotalAttack, except
// with both modes selected and the тосы formula failing: it then keeps the
// СНЗ total, stored just before.
void ComputeTotalAttack(AttackWindowState& state, SharedTotalAttack& sharedTotalAttack,
                        const NumberFormat& format);

}  // namespace quillmor
