#pragma once

#include <limits>
#include <type_traits>

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QString>

namespace quillmor {

// The windows are laid out in twips (1/1440 inch); at 96 dots per inch one
// device-independent pixel is 15 twips.
constexpr int Twips(int twips) { return twips / 15; }

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// A control with its design-time name, text and place in the window.
template <class Control>
Control* MakeControl(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* control = new Control(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    // A text box takes text of any length, not just the toolkit's default 32767 characters.
    if constexpr (std::is_base_of_v<QLineEdit, Control>) {
        control->setMaxLength(std::numeric_limits<int>::max());
    }
    return control;
}

// A caption: left-aligned from the top, wrapping at word boundaries.
inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = MakeControl<QLabel>(parent, name, text, geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

}  // namespace quillmor
