// The model of the two windows (tests/random/window_model.h), over the same core, for the web
// page's random test: the page is compared after every action with what this model says, so
// that one model judges both the Qt windows and the page.
//
// JavaScript sees one class, Program(separator): apply(action), applies(action), state(),
// attackWindowShown() and tabStops(window), the window's tab stops as Tab goes through them.
// An action is { kind: "Type" | "Click" | "Press" | "CloseBox", window, control, text, key:
// "Tab" | "Backtab" | "Space" | "Enter" | "Escape" | "Up" | ... }, as model::Action; state()
// gives the snapshot as a plain object, "mainWindow.shipCountBox.text" ->
// "151".
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <stdexcept>
#include <string>

#include "window_model.h"

namespace {

using emscripten::val;
using quillmor::model::Action;
using quillmor::model::Key;

// In the order of model::Key.
constexpr std::array<const char*, 10> kKeys{"Tab", "Backtab", "Space", "Enter", "Return",
                                            "Up",  "Down",    "Left",  "Right", "Escape"};
constexpr std::array<const char*, 4> kKinds{"Type", "Click", "Press", "CloseBox"};

template <std::size_t N>
int IndexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return int(i);
    }
    throw std::invalid_argument("unknown name: " + name);
}

Action FromJs(const val& action) {
    Action result;
    result.kind = Action::Kind(IndexOf(kKinds, action["kind"].as<std::string>()));
    result.window = action["window"].as<std::string>();
    if (!action["control"].isUndefined()) result.control = action["control"].as<std::string>();
    if (!action["text"].isUndefined()) result.text = action["text"].as<std::string>();
    if (!action["key"].isUndefined())
        result.key = Key(IndexOf(kKeys, action["key"].as<std::string>()));
    return result;
}

// A program started afresh, with a total attack of its own at 0.
class Program {
public:
    explicit Program(const std::string& separator) : program_(quillmor::NumberFormat{separator}) {}

    bool applies(const val& action) const { return program_.Applies(FromJs(action)); }
    void apply(const val& action) { program_.Apply(FromJs(action)); }
    bool attackWindowShown() const { return program_.AttackWindowShown(); }
    std::string describe(const val& action) const {
        return quillmor::model::Describe(FromJs(action));
    }

    val tabStops(const std::string& window) const {
        val stops = val::array();
        for (const std::string& stop : program_.TabStops(window)) stops.call<void>("push", stop);
        return stops;
    }

    val state() const {
        val snapshot = val::object();
        for (const auto& [property, value] : program_.State()) snapshot.set(property, value);
        return snapshot;
    }

private:
    quillmor::model::Program program_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(quillmor_window_model) {
    emscripten::class_<Program>("Program")
        .constructor<std::string>()
        .function("applies", &Program::applies)
        .function("apply", &Program::apply)
        .function("attackWindowShown", &Program::attackWindowShown)
        .function("describe", &Program::describe)
        .function("tabStops", &Program::tabStops)
        .function("state", &Program::state);
}
