#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/conversions.h"
#include "core/total_attack.h"

namespace quillmor {

// The plan of an attack: for each whole destruction chance from 1 to 96 that some count
// reaches, the fewest ships (or the least total attack) for which "Рассчет" shows at least that
// chance. Every number in it is one that the windows show for the same texts: the plan only
// runs their calculations (CalculateDestruction, ComputeTotalAttack) and searches over them.

// The highest count that the ЗС count box and the attack window's ship count box take.
inline constexpr std::int16_t MostShips = 32767;
// The highest total attack that the attack window computes (the largest 32-bit number): the
// plan looks for whole attacks from 1 to it.
inline constexpr std::int32_t MostAttack = 2147483647;

// A moon's row: the fewest ЗС that show at least `Chance`, and the loss chance shown with them.
struct MoonPlanRow {
    std::int32_t Chance = 0;
    std::int16_t Ships = 0;
    std::int32_t Loss = 0;
    friend bool operator==(const MoonPlanRow&, const MoonPlanRow&) = default;
};

// The fleet that reaches a planet row's attack: the fewest ships, their total attack as
// "Посчитать" computes it, and the chances that "Рассчет" shows for that total.
struct FleetPlanCell {
    std::int16_t Ships = 0;
    std::int32_t TotalAttack = 0;
    std::int32_t Chance = 0;
    std::int32_t Loss = 0;
    friend bool operator==(const FleetPlanCell&, const FleetPlanCell&) = default;
};

// A planet's row: the least total attack that shows at least `Chance`, the loss chance shown
// with it, and the fleet that reaches it (none when no ship count does before its total
// overflows, or when the plan has no fleet).
struct PlanetPlanRow {
    std::int32_t Chance = 0;
    std::int32_t Attack = 0;
    std::int32_t Loss = 0;
    std::optional<FleetPlanCell> Fleet;
    friend bool operator==(const PlanetPlanRow&, const PlanetPlanRow&) = default;
};

// Why a plan has no rows for inputs that the windows read without an error.
enum class PlanRefusal {
    MoonOutOfReach,      // no ЗС count shows a chance above 0 (a moon from about 9999.45 up)
    PlanetDiameterZero,  // every "Рассчет" divides by zero
    PlanetTooSmall,      // even a total attack of 1 overflows "Рассчет"
    PlanetOutOfReach,    // no total attack shows a chance above 0
    FleetOverflow,       // "Посчитать" overflows for one ship: the levels are too high
    FleetWithoutAttack,  // one ship's total attack is 0 or less
};

// The refusal's name as scripts see it: "MoonOutOfReach", ...
std::string_view PlanRefusalName(PlanRefusal refusal);

class PlanError : public std::runtime_error {
public:
    explicit PlanError(PlanRefusal refusal);
    PlanRefusal refusal() const { return refusal_; }

private:
    PlanRefusal refusal_;
};

// The moon plan for the diameter box's text. A text that "Рассчет" cannot read, or a diameter
// that it fails on for every count (a negative one), raises the RuntimeError that the window
// shows; a moon that no count can destroy raises PlanError.
std::vector<MoonPlanRow> PlanMoon(std::string_view diameterText, const NumberFormat& format);

// The planet plan for the diameter box's text and, when `fleet` is given, the attack window's
// record of that fleet (its levels, experience and kind; the plan fills its ship count box).
// Texts that the windows cannot read raise their RuntimeError; a planet or fleet that no count
// can serve raises PlanError.
std::vector<PlanetPlanRow> PlanPlanet(std::string_view diameterText, const AttackWindowState* fleet,
                                      const NumberFormat& format);

}  // namespace quillmor
