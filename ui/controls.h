#pragma once

#include <limits>
#include <type_traits>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>

#include "ui/twips.h"

namespace quillmor {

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
    // Enter presses the push button that has the focus, as Space does: the toolkit does that
    // for an auto-default button, which only a dialog's buttons are unless told. Outside a
    // dialog there is no default button, so Enter typed in a text box still presses none.
    if constexpr (std::is_base_of_v<QPushButton, Control>) {
        control->setAutoDefault(true);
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

// Makes the option buttons that share `parent` one tab stop, at the selected option: Tab and
// Shift+Tab reach the group there, and the arrow keys move within it. The toolkit on its own
// makes every option a stop until one has had the focus, and from then on whichever had it
// last, selected or not.
void OneTabStopAtSelectedOption(QWidget* parent);

}  // namespace quillmor
