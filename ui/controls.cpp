#include "ui/controls.h"

#include <QApplication>
#include <QRadioButton>

namespace quillmor {

void OneTabStopAtSelectedOption(QWidget* parent) {
    const auto pin = [parent] {
        for (QRadioButton* option :
             parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    };
    pin();
    for (QRadioButton* option : parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        QObject::connect(option, &QRadioButton::toggled, parent, pin);
    }
    // An option that takes the focus makes itself the stop; this puts it back on the selected
    // one as soon as the focus has arrived.
    QObject::connect(qApp, &QApplication::focusChanged, parent, pin);
}

}  // namespace quillmor
