#pragma once

#include <memory>
#include <span>

#include <QLineEdit>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "core/shared_total_attack.h"
#include "ui/main_window.h"

namespace quillmor::test {

// Puts the process where a freshly started program is: Russian number
// notation, left-to-right layout, no attack window yet. The total attack is
// each test's own: a fresh SharedTotalAttack that it hands to the main window it builds.
void StartAfresh();

// What each test of a window starts from: the program as freshly started, and a main window of
// its own over a total attack of its own. The test class resets `mainWindow_` in its cleanup().
class MainWindowFixture {
protected:
    // Builds the main window and shows it; false when it never appeared on screen.
    [[nodiscard]] bool OpenMainWindow();

    // The program's total attack, handed to the main window and the attack window.
    SharedTotalAttack sharedTotalAttack_;
    std::unique_ptr<MainWindow> mainWindow_;
};

// A control of `window` by its name.
template <class Control = QWidget>
Control* Child(const QWidget* window, const char* name) {
    return window->findChild<Control*>(QString::fromLatin1(name));
}

// The application's top-level window of that name, or null.
QWidget* TopLevel(const char* name);

// The names of the windows that are on screen.
QStringList VisibleWindows();

// A left click in the middle of the control.
void Click(QWidget* control);

// Replaces the box's text as the user does: select all, then type.
void Type(QLineEdit* box, const QString& text);

// One row of a window's control table: name, kind, text at creation, place in
// twips, place in the tab order.
struct ControlRow {
    const char* name;
    const char* kind;
    const char* text;
    int left, top, width, height;
    int tab;  // -1: takes no place in the tab order
};

// The row's place in device-independent pixels (15 twips each).
QRect Pixels(const ControlRow& row);

// Checks the control named `row.name` in `window` against its row: its parent
// (by objectName), kind, text and geometry, and that it lies behind the
// control named `inFront` (empty for the frontmost).
void VerifyControl(const QWidget* window, const ControlRow& row, const QString& parent,
                   const QString& inFront);

// Walks the window's focus chain both ways from its first tab stop, Tab once
// round and Shift+Tab once round, and compares it with the rows' tab order less
// what takes no focus: labels, frames, hidden controls and the options that
// are not selected (an option group is one stop, at its selected option).
void VerifyTabOrder(QWidget* window, std::span<const ControlRow> rows);

// Runs what the user does in `window`, step by step:
//   "click:<control>"     a left click in its middle;
//   "focus:<control>"     the focus put there;
//   "drag-off:<control>"  the mouse pressed on it and released away from it;
//   "key:<key>"           a key typed in the focused control: Up, Down, Tab,
//                         Backtab (Shift+Tab), Space, Return, Enter or Escape.
void RunSteps(QWidget* window, const QStringList& steps);

// The name of the control that has the focus.
QString FocusName();

// Checks that `mainWindow`, the main window, shows its picture where it was designed: at points
// away from every control, what the window paints is the picture's pixel at the picture's offset.
void VerifyPictureShown(QWidget& mainWindow);

// A message box as the user saw it.
struct Message {
    bool shown = false;
    QString title;
    QString text;       // the text the box was given
    QString shownText;  // the text its label shows
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    QMessageBox::StandardButtons buttons;
};

// Checks an error box: shown, titled "Quillmor", a warning, application-modal,
// naming `error` first and then `naming` (the box and its text), or no box at
// all when `naming` is empty.
void VerifyErrorMessage(const Message& message, const QString& error, const QString& naming);

// Waits for the next message box to appear, reads it and presses its OK
// button. Works while a handler waits inside the box's own event loop.
class MessageReader {
public:
    MessageReader();
    const Message& message() const { return message_; }

private:
    QTimer poll_;
    Message message_;
};

}  // namespace quillmor::test
