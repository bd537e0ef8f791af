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
#include "core/module1.h"
#include "core/runtime_error.h"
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

    quillmor::Module1 module1{data.ConsumeIntegral<std::int32_t>()};

    quillmor::Form1State main;
    main.Option1 = data.ConsumeBool();
    main.Option2 = !main.Option1;
    main.DestroyChance = data.ConsumeIntegral<std::int32_t>();
    main.Diameter = data.ConsumeFloatingPoint<float>();
    main.ShipCount = main.Option2 ? 0 : data.ConsumeIntegral<std::int16_t>();
    main.Text1 = Field(data);
    main.Text2 = Field(data);
    main.Text3 = Field(data);
    try {
        quillmor::CalculateDestruction(main, module1, format);
    } catch (const RuntimeError& error) {
        ExpectReportable(error,
                         {{"Text1", &main.Text1}, {"Text2", &main.Text2}, {"Text3", &main.Text3}},
                         main.Option1 ? "Text1" : "");
    }

    quillmor::Form2State attack;
    attack.Option1 = data.ConsumeBool();
    attack.Option2 = data.ConsumeBool();
    attack.Text5 = Field(data);
    attack.Text6 = Field(data);
    attack.Text7 = Field(data);
    attack.Text2 = Field(data);
    const std::int32_t before = module1.TotalAttack;
    try {
        quillmor::ComputeTotalAttack(attack, module1, format);
        if (attack.Visible || attack.Text8 != std::to_string(module1.TotalAttack)) {
            std::abort();
        }
    } catch (const RuntimeError& error) {
        ExpectReportable(error, {{"Text5", &attack.Text5},
                                 {"Text6", &attack.Text6},
                                 {"Text7", &attack.Text7},
                                 {"Text2", &attack.Text2}});
        // Only both options together may store a result before failing.
        if (!(attack.Option1 && attack.Option2) && module1.TotalAttack != before) {
            std::abort();
        }
    }
    return 0;
}
