// Any texts typed into the fields, any mode, any leftovers from earlier
// presses: a calculation either completes or stops with one of the four
// run-time errors, and never crashes or trips a sanitizer.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/destruction.h"
#include "core/module1.h"
#include "core/total_attack.h"

namespace {

using quillmor::ErrorKind;
using quillmor::RuntimeError;

void ExpectKnownError(const RuntimeError& error) {
    switch (error.kind()) {
        case ErrorKind::TypeMismatch:
        case ErrorKind::Overflow:
        case ErrorKind::DivisionByZero:
        case ErrorKind::InvalidArgument:
            return;
    }
    std::abort();
}

template <class F>
void Press(F&& press) {
    try {
        press();
    } catch (const RuntimeError& error) {
        ExpectKnownError(error);
    }
}

std::string Field(FuzzedDataProvider& data) { return data.ConsumeRandomLengthString(48); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const quillmor::NumberFormat format{data.ConsumeBool() ? "." : ","};

    // The conversions alone, with their documented results.
    const std::string text = Field(data);
    Press([&] { quillmor::TextToInt16(text, format); });
    Press([&] { quillmor::TextToInt32(text, format); });
    Press([&] {
        const float value = quillmor::TextToSingle(text, format);
        if (!(value == value) || value - value != 0.0f) std::abort();  // always finite
    });

    quillmor::Module1::TotalAttack = data.ConsumeIntegral<std::int32_t>();

    quillmor::Form1State main;
    main.Option1 = data.ConsumeBool();
    main.Option2 = !main.Option1;
    main.DestroyChance = data.ConsumeIntegral<std::int32_t>();
    main.Diameter = data.ConsumeFloatingPoint<float>();
    main.ShipCount = main.Option2 ? 0 : data.ConsumeIntegral<std::int16_t>();
    main.Text1 = Field(data);
    main.Text2 = Field(data);
    main.Text3 = Field(data);
    Press([&] { quillmor::CalculateDestruction(main, format); });

    quillmor::Form2State attack;
    attack.Option1 = data.ConsumeBool();
    attack.Option2 = data.ConsumeBool();
    attack.Text5 = Field(data);
    attack.Text6 = Field(data);
    attack.Text7 = Field(data);
    attack.Text2 = Field(data);
    const std::int32_t before = quillmor::Module1::TotalAttack;
    try {
        quillmor::ComputeTotalAttack(attack, format);
        if (attack.Visible || attack.Text8 != std::to_string(quillmor::Module1::TotalAttack)) {
            std::abort();
        }
    } catch (const RuntimeError& error) {
        ExpectKnownError(error);
        // Only both options together may store a result before failing.
        if (!(attack.Option1 && attack.Option2) && quillmor::Module1::TotalAttack != before) {
            std::abort();
        }
    }
    return 0;
}
