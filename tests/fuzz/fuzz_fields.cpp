// Any texts typed into the fields, any mode, any leftovers from earlier
// presses: a calculation either completes or stops with a run-time error that
// the window can report (a failed conversion names its box and the text that
// failed, so does a refused diameter, any other error names neither), and
// never crashes or trips a sanitizer.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "core/destruction.h"
#include "core/runtime_error.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

namespace {

using quillmor::ErrorKind;
using quillmor::RuntimeError;

bool IsConversionError(ErrorKind kind) {
    return kind == ErrorKind::TypeMismatch || kind == ErrorKind::Overflow;
}

// A conversion of `text` alone: it fails only as a conversion does, naming the text and no box.
template <class F>
void Convert(const std::string& text, F&& convert) {
    try {
        convert();
    } catch (const RuntimeError& error) {
        if (!IsConversionError(error.kind()) || error.failedText() != text ||
            !error.field().empty() || error.what() != quillmor::ErrorName(error.kind())) {
            std::abort();
        }
    }
}

// A calculation's error as the window reports it: a failed conversion names one of the boxes
// the calculation reads (`boxes`, their texts as the calculation left them) and that box's
// text, a refused diameter (InvalidArgument) names `diameterBox` and its text; an arithmetic
// error names no box and no text.
void ExpectReportable(const RuntimeError& error,
                      const std::map<std::string, const std::string*>& boxes,
                      const std::string& diameterBox = "") {
    if (error.what() != quillmor::ErrorName(error.kind())) std::abort();
    if (error.field().empty()) {
        if (error.failedText()) std::abort();
        return;
    }
    const bool refusedDiameter =
        error.kind() == ErrorKind::InvalidArgument && error.field() == diameterBox;
    const auto box = boxes.find(error.field());
    if (box == boxes.end() || !(IsConversionError(error.kind()) || refusedDiameter) ||
        error.failedText() != *box->second) {
        std::abort();
    }
}

std::string Field(FuzzedDataProvider& data) { return data.ConsumeRandomLengthString(48); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const quillmor::NumberFormat format{data.ConsumeBool() ? "." : ","};

    // The conversions alone, with their documented results.
    const std::string text = Field(data);
    Convert(text, [&] { quillmor::TextToInt16(text, format); });
    Convert(text, [&] { quillmor::TextToInt32(text, format); });
    Convert(text, [&] {
        const float value = quillmor::TextToSingle(text, format);
        if (!(value == value) || value - value != 0.0f) std::abort();  // always finite
    });

    quillmor::SharedTotalAttack sharedTotalAttack{data.ConsumeIntegral<std::int32_t>()};

    quillmor::MainWindowState main;
    main.MoonMode = data.ConsumeBool();
    main.PlanetMode = !main.MoonMode;
    main.DestroyChance = data.ConsumeIntegral<std::int32_t>();
    main.Diameter = data.ConsumeFloatingPoint<float>();
    main.ShipCount = main.PlanetMode ? 0 : data.ConsumeIntegral<std::int16_t>();
    main.DiameterText = Field(data);
    main.ShipCountText = Field(data);
    main.DestructionChanceText = Field(data);
    try {
        quillmor::CalculateDestruction(main, sharedTotalAttack, format);
    } catch (const RuntimeError& error) {
        ExpectReportable(error,
                         {{"diameterBox", &main.DiameterText},
                          {"shipCountBox", &main.ShipCountText},
                          {"destructionChanceBox", &main.DestructionChanceText}},
                         main.MoonMode ? "diameterBox" : "");
    }

    quillmor::AttackWindowState attack;
    attack.SnzMode = data.ConsumeBool();
    attack.TosMode = data.ConsumeBool();
    attack.AdmiralLevelText = Field(data);
    attack.WeaponsTechText = Field(data);
    attack.ShipCountText = Field(data);
    attack.ExperienceText = Field(data);
    const std::int32_t before = sharedTotalAttack.TotalAttack;
    try {
        quillmor::ComputeTotalAttack(attack, sharedTotalAttack, format);
        if (attack.Visible ||
            attack.TotalAttackText != std::to_string(sharedTotalAttack.TotalAttack)) {
            std::abort();
        }
    } catch (const RuntimeError& error) {
        ExpectReportable(error, {{"admiralLevelBox", &attack.AdmiralLevelText},
                                 {"weaponsTechBox", &attack.WeaponsTechText},
                                 {"shipCountBox", &attack.ShipCountText},
                                 {"experienceBox", &attack.ExperienceText}});
        // Only both options together may store a result before failing.
        if (!(attack.SnzMode && attack.TosMode) && sharedTotalAttack.TotalAttack != before) {
            std::abort();
        }
    }
    return 0;
}
