#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quillmor {

// The four run-time errors a calculation can stop with.
enum class ErrorKind { TypeMismatch, Overflow, DivisionByZero, InvalidArgument };

// The error's name as users and scripts see it: "TypeMismatch", "Overflow", ...
std::string_view ErrorName(ErrorKind kind);

// A run-time error that ends the running calculation at the failing step.
// A failed text conversion also carries the text that failed and, once the
// calculation has said which control it read, that control's name ("diameterBox"). So does a
// number that converted but that the calculation cannot take (a moon's diameter too large
// for any count of ЗС to reach the typed chance).
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(ErrorKind kind);
    RuntimeError(ErrorKind kind, std::string failedText);

    ErrorKind kind() const { return kind_; }
    const std::optional<std::string>& failedText() const { return failedText_; }
    // Hands the failed text over and leaves none, for a caller that keeps it: a text can be a
    // paste of millions of characters, not to be copied again.
    std::optional<std::string> takeFailedText() { return std::exchange(failedText_, {}); }
    const std::string& field() const { return field_; }
    void setField(std::string field) { field_ = std::move(field); }

private:
    ErrorKind kind_;
    std::optional<std::string> failedText_;
    std::string field_;
};

// Runs a conversion of the text held by the control `field`; a failure names
// that control, so that the window can point the user at it.
template <class Convert>
auto ReadField(std::string_view field, Convert&& convert) -> decltype(convert()) {
    try {
        return convert();
    } catch (RuntimeError& error) {
        error.setField(std::string(field));
        throw;
    }
}

}  // namespace quillmor
