#include "ui/controls.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/look.h"

namespace quillmor {
namespace {

QString TextOf(const Control& control) { return QString::fromUtf8(control.text); }

// The caption that names `control`, made before it.
QLabel* CaptionOf(const QWidget* parent, const Control& control) {
    auto* caption = parent->findChild<QLabel*>(QString::fromLatin1(control.namedBy),
                                               Qt::FindDirectChildrenOnly);
    Q_ASSERT(caption);
    return caption;
}

QWidget* MakeWidget(QWidget* parent, const Control& control) {
    switch (control.kind) {
        case ControlKind::Image:
            return new QLabel(parent);
        case ControlKind::Frame: {
            auto* frame = new QFrame(parent);
            frame->setFrameShape(QFrame::NoFrame);
            frame->setFocusPolicy(Qt::NoFocus);
            return frame;
        }
        case ControlKind::Caption: {
            auto* caption = new QLabel(TextOf(control), parent);
            caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            caption->setWordWrap(true);
            return caption;
        }
        case ControlKind::Box: {
            auto* box = new QLineEdit(TextOf(control), parent);
            // Any length, not just the toolkit's default 32767 characters.
            box->setMaxLength(std::numeric_limits<int>::max());
            return box;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(TextOf(control), parent);
            // Enter presses the push button that has the focus, as Space does: the toolkit does
            // that for an auto-default button, which only a dialog's buttons are unless told.
            // Outside a dialog there is no default button, so Enter typed in a text box still
            // presses none.
            button->setAutoDefault(true);
            return button;
        }
        case ControlKind::Option: {
            // Its text is its caption's, which the indicator-wide button clips off; the caption
            // beside it shows it.
            return new QRadioButton(CaptionOf(parent, control)->text(), parent);
        }
    }
    return nullptr;
}

}  // namespace

void MakeControls(QWidget* parent, std::span<const Control* const> controls) {
    for (const Control* control : controls) {
        QWidget* widget = MakeWidget(parent, *control);
        widget->setObjectName(QString::fromLatin1(control->name));
        widget->setGeometry(control->place);
        Look::Apply(widget, *control);
        if (control->start == ControlStart::Hidden) widget->hide();
        if (control->start == ControlStart::Selected) {
            static_cast<QRadioButton*>(widget)->setChecked(true);
        }
    }

    // A screen reader names each box and option by its caption, in either mode.
    std::vector<const Control*> stops;
    for (const Control* control : controls) {
        if (control->tabStop >= 0) stops.push_back(control);
        if (!control->namedBy) continue;
        QLabel* caption = CaptionOf(parent, *control);
        QWidget* named = Find<QWidget>(parent, *control);
        if (control->kind == ControlKind::Option) {
            named->setAccessibleName(caption->text());
        } else {
            caption->setBuddy(named);
        }
    }
    std::sort(stops.begin(), stops.end(),
              [](const Control* a, const Control* b) { return a->tabStop < b->tabStop; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(Find<QWidget>(parent, *stops[i - 1]),
                             Find<QWidget>(parent, *stops[i]));
    }
}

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
