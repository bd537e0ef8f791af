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
    return "Ошибка.";
}

std::string FieldLine(std::string_view caption, std::string_view failedText) {
    std::string line = "Поле «";
    line += caption;
    line += "»: ";
    if (failedText.empty()) {
        line += "пусто.";
    } else {
        line += "«";
        line += failedText;
        line += "».";
    }
    return line;
}

}  // namespace quillmor
