#pragma once

// What quillmor-calc writes on stdout for scripts: each value under a key of its own, as a
// line KEY=VALUE (moon, planet, attack) or as a plan's tab-separated rows under a header of
// the keys (plan --tsv). The lines' form stands here alone, and the names of the keys that
// `attack` and the plan print; `moon` and `planet` print the main window's answers under the
// keys of the core's list of its texts (MainWindowTexts). Every command writes through these
// functions, and the tests build the lines they expect with them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmor::cli {

// The values that quillmor-calc prints.
enum class Key {
    Chance,       // the destruction chance, %
    Ships,        // the ship count: the moon's ЗС, or the fleet's ships in a plan
    Attack,       // the total attack
    Loss,         // the loss chance, %
    FleetAttack,  // in a plan, the total attack of the fewest ships that reach the row's
    FleetChance,  // and the chance that it gives
    FleetLoss,    // and its loss chance
};

// The key as printed: "chance", "ships", "fleet_attack", ...
std::string_view KeyName(Key key);

// One line KEY=VALUE for each value, in order: a key as KeyName gives it, or from the core's
// list.
std::string ValueLines(const std::vector<std::pair<std::string_view, std::string>>& values);

// The header of the keys, then each row, a line each with its cells separated by tabs.
std::string TsvLines(const std::vector<Key>& keys,
                     const std::vector<std::vector<std::string>>& rows);

}  // namespace quillmor::cli
