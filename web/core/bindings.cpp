// The calculation core for the web page: a small C interface over the two windows' records and
// the total attack they share, which live as long as the page, as the desktop windows' records
// and the program's total attack live as long as the program.
//
// Texts cross as UTF-8 in heap buffers: the page allocates one with malloc, writes the text
// and hands it over with quillmor_set_text, which copies it into the record; it reads a text
// back from quillmor_text and quillmor_text_size. Nothing goes through the stack, so a text
// of any length fits.

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/destruction.h"
#include "core/module1.h"
#include "core/runtime_error.h"
#include "core/total_attack.h"

namespace {

using namespace quillmor;

Form1State form1;
Form2State form2;
Module1 module1;
NumberFormat format;

// The error that ended the last press, for the page to read.
struct Failure {
    std::string kind;  // "TypeMismatch", ... ; empty after a press without error
    std::string field;
    std::string failedText;
    bool hasFailedText = false;
} failure;

// Every text the page exchanges with the core, by slot number. quillmor_layout names the
// slots in the same order.
std::string* const Texts[] = {
    &form1.Text1,        &form1.Text2,
    &form1.Text3,        &form1.Text4,
    &form1.Label2,       &form2.Text5,
    &form2.Text6,        &form2.Text7,
    &form2.Text2,        &form2.Text8,
    &failure.kind,       &failure.field,
    &failure.failedText, &format.decimalSeparator,
};

// A record's numbers as 32-bit integers, a float as its bit pattern, in the order that
// quillmor_layout gives: flags, integers, floats.
std::array<std::int32_t, 7> numbers;

std::int32_t Bits(float value) {
    std::int32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Runs a calculation; a run-time error ends it, as in the desktop windows, and is kept for
// the page. Returns whether the calculation failed.
template <class Calculation>
int Press(Calculation calculation) {
    failure = Failure{};
    try {
        calculation();
        return 0;
    } catch (const RuntimeError& error) {
        failure.kind = ErrorName(error.kind());
        failure.field = error.field();
        failure.hasFailedText = error.failedText().has_value();
        if (failure.hasFailedText) failure.failedText = *error.failedText();
        return 1;
    }
}

}  // namespace

extern "C" {

// The text slots' names and each record's numbers by kind, as JSON, read once by the page.
EMSCRIPTEN_KEEPALIVE const char* quillmor_layout() {
    return R"({"texts":["form1.Text1","form1.Text2","form1.Text3","form1.Text4","form1.Label2",)"
           R"("form2.Text5","form2.Text6","form2.Text7","form2.Text2","form2.Text8",)"
           R"("error.kind","error.field","error.failedText","separator"],)"
           R"("form1":{"flags":["Option1","Option2"],)"
           R"("integers":["DestroyChance","ShipCount","LossChance"],)"
           R"("floats":["AttackValue","Diameter"]},)"
           R"("form2":{"flags":["Option1","Option2","Visible"],)"
           R"("integers":["AdmiralLevel","WeaponsTech","FleetCount","Experience"],"floats":[]}})";
}

EMSCRIPTEN_KEEPALIVE void quillmor_set_text(int slot, const char* utf8, std::size_t size) {
    Texts[slot]->assign(utf8, size);
}

EMSCRIPTEN_KEEPALIVE const char* quillmor_text(int slot) { return Texts[slot]->data(); }

EMSCRIPTEN_KEEPALIVE std::size_t quillmor_text_size(int slot) { return Texts[slot]->size(); }

// "Рассчет" with the main window's texts already set: returns 1 after a run-time error.
EMSCRIPTEN_KEEPALIVE int quillmor_form1_press(int option1, int option2) {
    form1.Option1 = option1 != 0;
    form1.Option2 = option2 != 0;
    return Press([] { CalculateDestruction(form1, module1, format); });
}

// The record's part of choosing planet mode.
EMSCRIPTEN_KEEPALIVE void quillmor_form1_select_planet() { form1.ShipCount = 0; }

// The attack window's "Посчитать" with its texts already set: returns 1 after a run-time error.
EMSCRIPTEN_KEEPALIVE int quillmor_form2_press(int option1, int option2, int visible) {
    form2.Option1 = option1 != 0;
    form2.Option2 = option2 != 0;
    form2.Visible = visible != 0;
    return Press([] { ComputeTotalAttack(form2, module1, format); });
}

// The attack window made anew from its design values.
EMSCRIPTEN_KEEPALIVE void quillmor_form2_reset() { form2 = Form2State{}; }

EMSCRIPTEN_KEEPALIVE int quillmor_error_has_failed_text() { return failure.hasFailedText; }

EMSCRIPTEN_KEEPALIVE const std::int32_t* quillmor_form1_numbers() {
    numbers = {form1.Option1,    form1.Option2,           form1.DestroyChance, form1.ShipCount,
               form1.LossChance, Bits(form1.AttackValue), Bits(form1.Diameter)};
    return numbers.data();
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* quillmor_form2_numbers() {
    numbers = {form2.Option1,     form2.Option2,    form2.Visible,   form2.AdmiralLevel,
               form2.WeaponsTech, form2.FleetCount, form2.Experience};
    return numbers.data();
}

EMSCRIPTEN_KEEPALIVE std::int32_t quillmor_total_attack() { return module1.TotalAttack; }

}  // extern "C"
