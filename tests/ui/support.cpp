/*
 * Helpers shared by the UI tests. They reset process-wide state and build the main window over a
 * fresh total attack. They find windows and controls by object name and drive them with QTest's
 * simulated mouse and key events. The checkers compare a window with its control-table rows
 * (parent, kind, geometry from twips, text, stacking and tab order), its painted background with
 * the picture resource, and a captured message box with the expected error. MessageReader polls on
 * a timer, so a test can read and dismiss a box while the code under test waits inside it.
 */
#include "support.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ui/attack_window.h"
#include "ui/main_window_controls.h"

namespace quillmor::test {

void StartAfresh() {
    // This sets the default QLocale, so any number conversion that uses the default locale follows
    // Russian notation in every test, whatever the machine's locale is.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // Dropping a leftover attack window here means TopLevel("attackWindow") can only find one that
    // the current test opened.
    ReleaseAttackWindow();
}

bool MainWindowFixture::OpenMainWindow() {
    StartAfresh();
    // Reset before the window is built over it, so a new main window never starts from an earlier
    // test's total.
    sharedTotalAttack_ = SharedTotalAttack{};
    // The window is built over the fixture's own total attack, the member reset just above.
    mainWindow_ = std::make_unique<MainWindow>(sharedTotalAttack_);
    mainWindow_->show();
    return QTest::qWaitForWindowExposed(mainWindow_.get());
}

QWidget* TopLevel(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // With several windows of one name, the first in topLevelWidgets() order wins.
        if (window->objectName() == QLatin1String(name)) return window;
    }
    return nullptr;
}

QStringList VisibleWindows() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) names << window->objectName();
    }
    // Sorting makes the result independent of the order topLevelWidgets() returns, so tests can
    // compare it with a literal such as {"attackWindow", "mainWindow"}.
    names.sort();
    return names;
}

// With no position given, QTest clicks at the widget's centre.
void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void Type(QLineEdit* box, const QString& text) {
    // Ctrl+A selects the whole text first, so what follows replaces it rather than appending. An
    // empty text needs Delete, because typing nothing would leave the old text selected but still
    // there.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Delete);
    } else {
        QTest::keyClicks(box, text);
    }
}

QRect Pixels(const ControlRow& row) {
    // Integer division truncates. For example, a left of 1000 twips becomes 66 pixels, not 66.67.
    return QRect(row.left / 15, row.top / 15, row.width / 15, row.height / 15);
}

void VerifyControl(const QWidget* window, const ControlRow& row, const QString& parent,
                   const QString& inFront) {
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(row.name));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    QVERIFY(control->inherits(row.kind));
    QCOMPARE(control->geometry(), Pixels(row));
    // A widget with no "text" property reads as an empty string, so its row must hold an empty
    // text.
    QCOMPARE(control->property("text").toString(), QString::fromUtf8(row.text));
    if (!inFront.isEmpty()) {
        // Qt paints later children over earlier ones. If `inFront` is missing, indexOf gives -1
        // and the check fails.
        const QObjectList& stack = control->parentWidget()->children();  // back to front
        QVERIFY(stack.indexOf(window->findChild<QWidget*>(inFront)) > stack.indexOf(control));
    }
}

namespace {

// Focuses `first` and presses `key` `presses` times; the names of the controls
// that held the focus on the way, `first` included.
QStringList Walk(QWidget* first, Qt::Key key, qsizetype presses) {
    // The list holds presses + 1 names: `first`, then the focus after each of the first `presses`
    // presses. The final key press is sent, but where it lands is not recorded.
    first->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i <= presses; ++i) {
        visited << FocusName();
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    return visited;
}

Qt::Key KeyNamed(const QString& name) {
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("Up"), Qt::Key_Up},       {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Tab"), Qt::Key_Tab},     {QStringLiteral("Backtab"), Qt::Key_Backtab},
        {QStringLiteral("Space"), Qt::Key_Space}, {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("Enter"), Qt::Key_Enter}, {QStringLiteral("Escape"), Qt::Key_Escape},
    };
    // Unknown names give Qt::Key_unknown, which RunSteps rejects with the step's text.
    return keys.value(name, Qt::Key_unknown);
}

}  // namespace

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    // This is empty when no widget holds the focus.
    return focus ? focus->objectName() : QString();
}

void VerifyTabOrder(QWidget* window, std::span<const ControlRow> rows) {
    std::vector<ControlRow> order(rows.begin(), rows.end());
    // std::sort is not stable, so rows that share a tab value may come in either order.
    std::sort(order.begin(), order.end(),
              [](const ControlRow& a, const ControlRow& b) { return a.tab < b.tab; });
    QStringList stops;
    for (const ControlRow& row : order) {
        const QWidget* control = Child(window, row.name);
        const auto* option = qobject_cast<const QRadioButton*>(control);
        if (row.kind == std::string_view("QLabel") || row.kind == std::string_view("QFrame") ||
            control->isHidden() || (option && !option->isChecked())) {
            continue;
        }
        stops << control->objectName();
    }
    QVERIFY(!stops.isEmpty());
    // Focus set by setFocus and moved by keys shows in QApplication::focusWidget() only for the
    // active window, so activation is awaited first.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* first = Child(window, qPrintable(stops.first()));
    // Once round the order and back to the start, forwards and backwards.
    QCOMPARE(Walk(first, Qt::Key_Tab, stops.size()), QStringList(stops) << stops.first());
    QStringList backwards(stops.rbegin(), stops.rend());
    backwards.prepend(stops.first());
    QCOMPARE(Walk(first, Qt::Key_Backtab, stops.size()), backwards);
}

void RunSteps(QWidget* window, const QStringList& steps) {
    for (const QString& step : steps) {
        // Splitting happens at the first colon: "key:Tab" gives kind "key" and target "Tab". The
        // target keeps any later colons.
        const QString kind = step.section(QLatin1Char(':'), 0, 0);
        const QString target = step.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("key")) {
            const Qt::Key key = KeyNamed(target);
            QVERIFY2(key != Qt::Key_unknown, qPrintable(step));
            // Key steps go to whatever holds the focus, so a key step that comes before any focus
            // exists fails here.
            QVERIFY2(QApplication::focusWidget(), qPrintable(step));
            QTest::keyClick(QApplication::focusWidget(), key);
            continue;
        }
        // findChild searches all descendants, not only direct children.
        QWidget* control = window->findChild<QWidget*>(target);
        QVERIFY2(control, qPrintable(step));
        if (kind == QLatin1String("click")) {
            Click(control);
        } else if (kind == QLatin1String("focus")) {
            control->setFocus(Qt::OtherFocusReason);
        } else if (kind == QLatin1String("drag-off")) {
            QTest::mousePress(control, Qt::LeftButton);
            // Releasing at (-20, -20), outside the control, lets the press end without the release
            // landing on the control.
            QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-20, -20));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

void VerifyPictureShown(QWidget& mainWindow) {
    const QImage picture =
        QImage(QStringLiteral(":/background.jpg")).convertToFormat(QImage::Format_RGB32);
    // Equal sizes keep the picture-to-window offset mapping valid at every sampled point.
    QCOMPARE(picture.size(), MainWindowControls::Picture.place.size());
    // Both images are converted to RGB32, so a difference in pixel format alone cannot cause a
    // mismatch.
    const QImage shown = mainWindow.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Dark sky at the top, the bright cloud between the mode captions, the planet's disc, the
    // cloud's veil on the right and at the bottom.
    for (const QPoint point :
         {QPoint(150, 50), QPoint(400, 88), QPoint(386, 213), QPoint(470, 150), QPoint(240, 290)}) {
        // Each window point is shifted by the picture's top-left to get the matching pixel in the
        // picture.
        QCOMPARE(QColor(shown.pixel(point)),
                 QColor(picture.pixel(point - MainWindowControls::Picture.place.topLeft())));
    }
}

void VerifyErrorMessage(const Message& message, const QString& error, const QString& naming) {
    QVERIFY(message.shown);
    QCOMPARE(message.title, QStringLiteral("Quillmor"));
    QCOMPARE(message.icon, QMessageBox::Warning);
    QCOMPARE(message.modality, Qt::ApplicationModal);
    // The text must start with `error` directly followed by a full stop. The failure message
    // prints the whole text.
    QVERIFY2(message.text.startsWith(error + QLatin1Char('.')), qPrintable(message.text));
    if (naming.isEmpty()) {
        // With no field to name, the text must not contain the word "Поле" anywhere.
        QVERIFY2(!message.text.contains(QStringLiteral("Поле")), qPrintable(message.text));
    } else {
        QVERIFY2(message.text.contains(naming), qPrintable(message.text));
    }
}

MessageReader::MessageReader() {
    // The timer fires from whatever event loop is spinning, including a modal box's own exec().
    // That is how the box can be read and answered while it blocks.
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible()) continue;
            // The timer stops before anything else, so one reader captures exactly one box.
            poll_.stop();
            message_.shown = true;
            message_.title = box->windowTitle();
            message_.text = box->text();
            // "qt_msgbox_label" is the object name QMessageBox gives its text label. If it is
            // missing, shownText stays empty.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                message_.shownText = label->text();
            }
            message_.icon = box->icon();
            message_.modality = box->windowModality();
            message_.buttons = box->standardButtons();
            // A box without an OK button is rejected instead, so the waiting code still returns.
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                Click(ok);
            } else {
                box->reject();
            }
            return;
        }
    });
    // Polling starts at construction, so the reader must exist before the action that shows the
    // box.
    poll_.start();
}

}  // namespace quillmor::test
