/*
 * Turns values into the text that scripts read: KeyName gives each Key its printed name,
 * ValueLines writes one KEY=VALUE line per pair in order, and TsvLines writes a header of key
 * names followed by tab-separated rows.
 */
#include "cli/output.h"

namespace quillmor::cli {

std::string_view KeyName(Key key) {
    switch (key) {
        case Key::Chance:
            return "chance";
        case Key::Ships:
            return "ships";
        case Key::Attack:
            return "attack";
        case Key::Loss:
            return "loss";
        case Key::FleetAttack:
            return "fleet_attack";
        case Key::FleetChance:
            return "fleet_chance";
        case Key::FleetLoss:
            return "fleet_loss";
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

std::string ValueLines(const std::vector<std::pair<std::string_view, std::string>>& values) {
    std::string lines;
    for (const auto& [key, value] : values) {
        lines += key;
        lines += '=';
        lines += value;
        lines += '\n';
    }
    return lines;
}

std::string TsvLines(const std::vector<Key>& keys,
                     const std::vector<std::vector<std::string>>& rows) {
    std::string lines;
    // One loop serves both the Key header, converted through KeyName, and the text rows, passed
    // through unchanged; an empty row still ends with a newline.
    const auto writeRow = [&lines](const auto& cells, auto text) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) lines += '\t';
            lines += text(cells[i]);
        }
        lines += '\n';
    };
    writeRow(keys, KeyName);
    for (const auto& row : rows) writeRow(row, [](const std::string& cell) { return cell; });
    return lines;
}

}  // namespace quillmor::cli
