#pragma once

#include <span>

#include <QString>
#include <QWidget>

#include "ui/control.h"

namespace quillmor {

// Makes the controls of a window's table in `parent`, back to front, each with its name, text,
// place, font, colours and start: a caption left-aligned from the top and wrapping at word
// boundaries, a box that takes text of any length, an option that its caption names. Then each
// caption names its box to a screen reader, and Tab goes through the controls in the order of
// their tab stops.
void MakeControls(QWidget* parent, std::span<const Control* const> controls);

// The widget that MakeControls made in `parent` for `control`.
template <class Widget>
Widget* Find(const QWidget* parent, const Control& control) {
    auto* widget =
        parent->findChild<Widget*>(QString::fromLatin1(control.name), Qt::FindDirectChildrenOnly);
    Q_ASSERT(widget);
    return widget;
}

// Makes the option buttons that share `parent` one tab stop, at the selected option: Tab and
// Shift+Tab reach the group there, and the arrow keys move within it. The toolkit on its own
// makes every option a stop until one has had the focus, and from then on whichever had it
// last, selected or not.
void OneTabStopAtSelectedOption(QWidget* parent);

}  // namespace quillmor
