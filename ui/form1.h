#pragma once

#include <QString>
#include <QWidget>

#include "core/destruction.h"
#include "core/module1.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillmor {

// The main window: the destruction calculation's inputs and outputs, the
// moon/planet mode options and the four push buttons.
class Form1 : public QWidget {
    Q_OBJECT

public:
    // `module1` holds the total attack that the attack window computes and "Рассчет" reads; it
    // outlives the window.
    explicit Form1(Module1& module1);

    // The information message, its lines separated by carriage returns.
    static QString InformationMessage();

    // Controls, front to back.
    QPushButton* Command3;
    QRadioButton* Option2;
    QRadioButton* Option1;
    QPushButton* Command4;
    QLineEdit* Text4;
    QPushButton* Command2;
    QPushButton* Command1;
    QLineEdit* Text3;
    QLineEdit* Text2;
    QLineEdit* Text1;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* Image1;

    // Click handlers.
    void Command1Click();  // "Рассчет"
    void Command2Click();  // "Инфо"
    void Command3Click();  // "Посчитать"
    void Command4Click();  // "ВЫХОД"
    void Option1Click();   // moon mode
    void Option2Click();   // planet mode

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Fonts, colours and the picture of the design.
    void ApplyLook();

    // The boxes' texts are copied in before each calculation; the five
    // variables live here for as long as the window.
    Form1State state_;
    Module1& module1_;
};

}  // namespace quillmor
