#include "core/plan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/destruction.h"
#include "core/runtime_error.h"
#include "core/shared_total_attack.h"

namespace quillmor {
namespace {

constexpr std::int32_t HighestChance = 96;  // "Рассчет" shows no chance above it

// What "Рассчет" shows for one press on a fresh main window.
struct Shown {
    std::int32_t Chance = 0;
    std::int32_t Loss = 0;
};

Shown PressMoon(std::string_view diameterText, std::int16_t ships, const NumberFormat& format) {
    MainWindowState window;
    window.DiameterText = diameterText;
    window.ShipCountText = Int16ToText(ships);
    CalculateDestruction(window, SharedTotalAttack{}, format);
    return {window.DestroyChance, window.LossChance};
}

// A planet press with `attackText` typed; a total attack above 0 in `sharedTotalAttack` replaces
// it, as in the window.
Shown PressPlanet(std::string_view diameterText, std::string attackText,
                  const SharedTotalAttack& sharedTotalAttack, const NumberFormat& format) {
    MainWindowState window;
    window.MoonMode = false;
    window.PlanetMode = true;
    window.DiameterText = diameterText;
    window.ShipCountText = std::move(attackText);
    CalculateDestruction(window, sharedTotalAttack, format);
    return {window.DestroyChance, window.LossChance};
}

// "Посчитать" with `ships` typed into the ship count box of `fleet`; the total it stores.
SharedTotalAttack PressTotalAttack(AttackWindowState fleet, std::int16_t ships,
                                   const NumberFormat& format) {
    fleet.ShipCountText = Int16ToText(ships);
    SharedTotalAttack sharedTotalAttack;
    ComputeTotalAttack(fleet, sharedTotalAttack, format);
    return sharedTotalAttack;
}

// Whether a press fails, rethrowing the failure of a text that the windows cannot read: that
// one fails whatever the plan tries, and the windows name its box.
template <class Press>
bool Fails(Press&& press) {
    try {
        press();
        return false;
    } catch (const RuntimeError& error) {
        if (!error.field().empty()) throw;
        return true;
    }
}

// A first guess from the formula, as a count in [low, high]; the search checks it.
std::int64_t Guess(double estimate, std::int64_t low, std::int64_t high) {
    if (!(estimate > static_cast<double>(low))) return low;
    if (!(estimate < static_cast<double>(high))) return high;
    return static_cast<std::int64_t>(std::ceil(estimate));
}

// The fewest x in [low, high] for which `reaches` holds, high + 1 when none; `reaches` is false
// up to some x and true from there on. It starts at `guess` and gallops away from it, so that
// a good guess costs a few presses and a bad one no more than twice a plain binary search.
template <class Reaches>
std::int64_t Fewest(std::int64_t low, std::int64_t high, std::int64_t guess, Reaches&& reaches) {
    std::int64_t below = low - 1;  // known not to reach
    std::int64_t from = high + 1;  // known to reach
    if (low > high) return from;
    guess = std::clamp(guess, low, high);
    if (reaches(guess)) {
        from = guess;
        for (std::int64_t step = 1; from - step > below; step *= 2) {
            if (!reaches(from - step)) {
                below = from - step;
                break;
            }
            from -= step;
        }
    } else {
        below = guess;
        for (std::int64_t step = 1; below + step < from; step *= 2) {
            if (reaches(below + step)) {
                from = below + step;
                break;
            }
            below += step;
        }
    }
    while (from - below > 1) {
        const std::int64_t middle = below + (from - below) / 2;
        if (reaches(middle)) {
            from = middle;
        } else {
            below = middle;
        }
    }
    return from;
}

}  // namespace

std::string_view PlanRefusalName(PlanRefusal refusal) {
    switch (refusal) {
        case PlanRefusal::MoonOutOfReach:
            return "MoonOutOfReach";
        case PlanRefusal::PlanetDiameterZero:
            return "PlanetDiameterZero";
        case PlanRefusal::PlanetTooSmall:
            return "PlanetTooSmall";
        case PlanRefusal::PlanetOutOfReach:
            return "PlanetOutOfReach";
        case PlanRefusal::FleetOverflow:
            return "FleetOverflow";
        case PlanRefusal::FleetWithoutAttack:
            return "FleetWithoutAttack";
    }
    return "PlanRefused";
}

PlanError::PlanError(PlanRefusal refusal)
    : std::runtime_error(std::string(PlanRefusalName(refusal))), refusal_(refusal) {}

std::vector<MoonPlanRow> PlanMoon(std::string_view diameterText, const NumberFormat& format) {
    // One ЗС first: a text that the window cannot read fails here, and so does a diameter that
    // fails at every count (a negative one fails at its square root).
    try {
        PressMoon(diameterText, 1, format);
    } catch (const RuntimeError& error) {
        if (!error.field().empty()) throw;
        const float diameter = TextToSingle(diameterText, format);
        if (diameter < 0.0f) throw;
    }
    const double diameter = TextToSingle(diameterText, format);
    const double root = 100.0 - std::sqrt(std::max(diameter, 0.0));

    std::vector<MoonPlanRow> rows;
    std::int64_t fewest = 1;
    for (std::int32_t chance = 1; chance <= HighestChance; ++chance) {
        const auto reaches = [&](std::int64_t ships) {
            Shown shown;
            if (Fails([&] { shown = PressMoon(diameterText, std::int16_t(ships), format); }))
                return false;
            return shown.Chance >= chance;
        };
        const double estimate = std::pow((chance - 0.5) / root, 2.0);
        fewest = Fewest(fewest, MostShips, Guess(estimate, fewest, MostShips), reaches);
        if (fewest > MostShips) break;  // a higher chance is out of reach too
        const auto ships = static_cast<std::int16_t>(fewest);
        rows.push_back({chance, ships, PressMoon(diameterText, ships, format).Loss});
    }
    if (rows.empty()) throw PlanError(PlanRefusal::MoonOutOfReach);
    return rows;
}

std::vector<PlanetPlanRow> PlanPlanet(std::string_view diameterText, const AttackWindowState* fleet,
                                      const NumberFormat& format) {
    const SharedTotalAttack none;
    const auto planetFails = [&](std::int64_t attack) {
        return Fails(
            [&] { PressPlanet(diameterText, Int32ToText(std::int32_t(attack)), none, format); });
    };
    // A total attack of 1 first, for the window's own error on a text it cannot read.
    const bool fewestFails = planetFails(1);
    const double diameter = TextToSingle(diameterText, format);
    if (fewestFails) {
        throw PlanError(diameter == 0.0 ? PlanRefusal::PlanetDiameterZero
                                        : PlanRefusal::PlanetTooSmall);
    }
    // The chance grows with the attack until "Рассчет" overflows: only attacks below the first
    // that fails can be listed.
    const std::int64_t firstFailing = Fewest(1, MostAttack, MostAttack, planetFails);
    const double square = diameter * diameter;

    std::vector<PlanetPlanRow> rows;
    std::int64_t fewest = 1;
    for (std::int32_t chance = 1; chance <= HighestChance; ++chance) {
        const auto reaches = [&](std::int64_t attack) {
            return PressPlanet(diameterText, Int32ToText(std::int32_t(attack)), none, format)
                       .Chance >= chance;
        };
        const double estimate = (chance - 0.5) * square / 100.0;
        fewest =
            Fewest(fewest, firstFailing - 1, Guess(estimate, fewest, firstFailing - 1), reaches);
        if (fewest >= firstFailing) break;  // a higher chance is out of reach too
        const auto attack = static_cast<std::int32_t>(fewest);
        rows.push_back({chance, attack,
                        PressPlanet(diameterText, Int32ToText(attack), none, format).Loss,
                        std::nullopt});
    }
    if (rows.empty()) throw PlanError(PlanRefusal::PlanetOutOfReach);
    if (!fleet) return rows;

    // One ship first, for the window's own error on a level it cannot read.
    SharedTotalAttack oneShip;
    if (Fails([&] { oneShip = PressTotalAttack(*fleet, 1, format); })) {
        throw PlanError(PlanRefusal::FleetOverflow);
    }
    if (oneShip.TotalAttack <= 0) throw PlanError(PlanRefusal::FleetWithoutAttack);
    // The total grows with the ship count until "Посчитать", or "Рассчет" on its total,
    // overflows.
    const auto fleetFails = [&](std::int64_t ships) {
        return Fails([&] {
            const SharedTotalAttack total = PressTotalAttack(*fleet, std::int16_t(ships), format);
            PressPlanet(diameterText, "0", total, format);
        });
    };
    const std::int64_t firstFailingShips = Fewest(1, MostShips, MostShips, fleetFails);

    std::int64_t fewestShips = 1;
    for (PlanetPlanRow& row : rows) {
        const auto reaches = [&](std::int64_t ships) {
            return PressTotalAttack(*fleet, std::int16_t(ships), format).TotalAttack >= row.Attack;
        };
        const double estimate = static_cast<double>(row.Attack) / oneShip.TotalAttack;
        fewestShips = Fewest(fewestShips, firstFailingShips - 1,
                             Guess(estimate, fewestShips, firstFailingShips - 1), reaches);
        if (fewestShips >= firstFailingShips) break;  // the rows below are out of reach too
        const auto ships = static_cast<std::int16_t>(fewestShips);
        const SharedTotalAttack total = PressTotalAttack(*fleet, ships, format);
        const Shown shown = PressPlanet(diameterText, "0", total, format);
        row.Fleet = FleetPlanCell{ships, total.TotalAttack, shown.Chance, shown.Loss};
    }
    return rows;
}

}  // namespace quillmor
