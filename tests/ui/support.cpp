#include "support.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "core/module1.h"
#include "ui/shell.h"

namespace quillmor::test {

void StartAfresh() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Shell::ReleaseAttackWindow();
    Module1::TotalAttack = 0;
}

QWidget* TopLevel(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name)) return window;
    }
    return nullptr;
}

QStringList VisibleWindows() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) names << window->objectName();
    }
    names.sort();
    return names;
}

void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void Type(QLineEdit* box, const QString& text) {
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, text);
    }
}

QRect Pixels(const ControlRow& row) {
    return QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
}

void VerifyControl(const QWidget* window, const ControlRow& row, const QString& parent,
                   const QString& inFront) {
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(row.name));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QVERIFY(control->inherits(row.kind));
    QCOMPARE(control->geometry(), Pixels(row));
    QCOMPARE(control->property("text").toString(), QString::fromUtf8(row.text));
    if (!inFront.isEmpty()) {
        const QObjectList& stack = control->parentWidget()->children();  // back to front
        QVERIFY(stack.indexOf(window->findChild<QWidget*>(inFront)) > stack.indexOf(control));
    }
}

QStringList WalkTabOrder(QWidget* first, qsizetype presses) {
    first->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i <= presses; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return visited;
}

MessageReader::MessageReader() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible()) continue;
            poll_.stop();
            message_.shown = true;
            message_.title = box->windowTitle();
            message_.text = box->text();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                message_.shownText = label->text();
            }
            message_.icon = box->icon();
            message_.modality = box->windowModality();
            message_.buttons = box->standardButtons();
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                Click(ok);
            } else {
                box->reject();
            }
            return;
        }
    });
    poll_.start();
}

}  // namespace quillmor::test
