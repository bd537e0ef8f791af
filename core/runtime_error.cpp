/*
 * Gives each ErrorKind its name and builds RuntimeError with that name as its what() text,
 * optionally carrying the text whose conversion failed.
 */
#include "core/runtime_error.h"

namespace quillmor {

std::string_view ErrorName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::TypeMismatch:
            return "TypeMismatch";
        case ErrorKind::Overflow:
            return "Overflow";
        case ErrorKind::DivisionByZero:
            return "DivisionByZero";
        case ErrorKind::InvalidArgument:
            return "InvalidArgument";
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer.
    return "UnknownError";
}

RuntimeError::RuntimeError(ErrorKind kind)
    : std::runtime_error(std::string(ErrorName(kind))), kind_(kind) {}

RuntimeError::RuntimeError(ErrorKind kind, std::string failedText)
    : std::runtime_error(std::string(ErrorName(kind))),
      kind_(kind),
      failedText_(std::move(failedText)) {}

}  // namespace quillmor
