#pragma once

#include <QWidget>

#include "core/module1.h"
#include "core/total_attack.h"

class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillmor {

// The attack window: a fleet's levels and ship count, the kind of ship and
// the total attack that the planet calculation takes over.
class Form2 : public QWidget {
    Q_OBJECT

public:
    // Created hidden, with the design-time texts. "Посчитать" stores the total attack in
    // `module1`, which outlives the window.
    explicit Form2(Module1& module1);

    // The frame covering the client area, holding every other control.
    QFrame* Frame1;

    // Controls inside Frame1, front to back.
    QLineEdit* Text2;
    QRadioButton* Option2;
    QRadioButton* Option1;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QPushButton* Command3;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;

    // Click handlers.
    void Command3Click();  // "Посчитать"
    void Option1Click();   // СНЗ mode
    void Option2Click();   // тосы mode

protected:
    // The close box unloads the window: its controls are discarded and built
    // afresh, so that the next showing presents the design-time texts.
    void closeEvent(QCloseEvent* event) override;

private:
    // Fonts and colours of the design.
    void ApplyLook();

    // Builds the frame and its controls with their design-time values.
    void Load();

    // The boxes' texts are copied in before each calculation; the four
    // variables live here for as long as the window.
    Form2State state_;
    Module1& module1_;
};

// The application's single attack window, created hidden on first use with the application's
// `module1` and kept until ReleaseAttackWindow(), which must come before that Module1 goes.
Form2& AttackWindow(Module1& module1);

// Destroys the attack window, so that the next use creates it afresh. The
// shell calls it before the application object goes away; tests call it to
// start from a program that has not opened the window yet.
void ReleaseAttackWindow();

}  // namespace quillmor
