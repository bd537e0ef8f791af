/*
 * Builds the Russian texts that the program shows: error headlines, the line naming a failed box,
 * a plan's column headings and title, and the sentence giving why a plan was refused. Each
 * function returns either a literal view or a freshly built string. The column headings alone are
 * built once and then shared.
 */
#include "core/messages.h"

namespace quillmor {

std::string_view ErrorHeadline(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::TypeMismatch:
            return "Несоответствие типа.";
        case ErrorKind::Overflow:
            return "Переполнение.";
        case ErrorKind::DivisionByZero:
            return "Деление на ноль.";
        case ErrorKind::InvalidArgument:
            return "Недопустимый аргумент.";
    }
    // Reached only for a value outside the four named kinds, such as one cast from an integer; the
    // headline is then a plain "Ошибка.".
    return "Ошибка.";
}

std::string FieldLine(std::string_view caption, std::string_view failedText) {
    std::string line = "Поле «";
    line += caption;
    line += "»: ";
    // An empty text gets "пусто." instead of a pair of empty quotes, so a line never ends in
    // "«».".
    if (failedText.empty()) {
        line += "пусто.";
    } else {
        line += "«";
        line += failedText;
        line += "».";
    }
    return line;
}

const PlanWords& PlanColumnWords() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for every caller.
    static const PlanWords words{"Шанс, %",         "ЗС",          "Атака",
                                 "Потери, %",       "Атака флота", "Шанс флота, %",
                                 "Потери флота, %", "не достичь"};
    return words;
}

std::string_view PlanFleetShipsWord(bool tos) { return tos ? "Тосы" : "СНЗ"; }

std::string PlanTitle(bool planet, std::string_view diameter, const PlanFleetTexts* fleet) {
    std::string title = planet ? "Планета диаметром " : "Луна диаметром ";
    title += diameter;
    title += planet ? ": наименьшая суммарная атака, при которой показан шанс уничтожения"
                    : ": наименьшее количество ЗС, при котором показан шанс уничтожения";
    if (fleet) {
        title += "\nи наименьший флот, набирающий её: ";
        // Lowercase here, unlike PlanFleetShipsWord's column heading, because the word falls
        // mid-sentence.
        title += fleet->tos ? "тосы" : "СНЗ";
        title += ", адмирал ";
        title += fleet->admiral;
        title += ", оружейная техн. ";
        title += fleet->weapons;
        title += ", боевой опыт ";
        title += fleet->experience;
    }
    return title;
}

std::string_view PlanRefusalText(PlanRefusal refusal) {
    switch (refusal) {
        case PlanRefusal::MoonOutOfReach:
            // The 32767 here and the 2147483647 below are the values of MostShips and MostAttack;
            // changing either limit needs these sentences changed too.
            return "Луну такого диаметра не уничтожить: ни одно количество ЗС от 1 до 32767 "
                   "не даёт шанса больше 0 %.";
        case PlanRefusal::PlanetDiameterZero:
            return "Планету диаметром 0 не рассчитать: шанс делится на квадрат диаметра.";
        case PlanRefusal::PlanetTooSmall:
            return "Планета слишком мала: уже при суммарной атаке 1 расчёт шанса даёт "
                   "переполнение.";
        case PlanRefusal::PlanetOutOfReach:
            return "Планету такого диаметра не уничтожить: ни одна суммарная атака от 1 до "
                   "2147483647 не даёт шанса больше 0 %.";
        case PlanRefusal::FleetOverflow:
            return "Уровни флота слишком велики: суммарная атака уже одного корабля даёт "
                   "переполнение.";
        case PlanRefusal::FleetWithoutAttack:
            return "Атака одного корабля флота не больше 0: ни одно количество кораблей не даёт "
                   "шанса.";
    }
    // Reached only for a value outside the six named refusals, the same fallback as
    // ErrorHeadline's.
    return "Ошибка.";
}

}  // namespace quillmor
