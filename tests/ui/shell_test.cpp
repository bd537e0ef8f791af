// The two windows together: the single attack window, its life between
// showings and the total attack passing to the planet calculation.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/module1.h"
#include "support.h"
#include "ui/form1.h"
#include "ui/form2.h"

using namespace quillmor;
using namespace quillmor::test;

class ShellTest : public QObject {
    Q_OBJECT

private:
    // The program's total attack, handed to the main window and the attack window.
    Module1 module1_;
    std::unique_ptr<Form1> form1_;

    QLineEdit* box1(const char* name) const { return Child<QLineEdit>(form1_.get(), name); }
    QLineEdit* box2(const char* name) const { return Child<QLineEdit>(TopLevel("Form2"), name); }

    // Planet mode, then "Посчитать"; returns the attack window.
    QWidget* openAttackWindow() {
        Click(Child(form1_.get(), "Option2"));
        Click(Child(form1_.get(), "Command3"));
        return TopLevel("Form2");
    }

    int attackWindowCount() const {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("Form2")) ++count;
        }
        return count;
    }

    // Types Text5, Text6, Text7 and Text2 of the attack window.
    void enterFleet(const QStringList& typed) {
        const char* names[] = {"Text5", "Text6", "Text7", "Text2"};
        for (int i = 0; i < 4; ++i) Type(box2(names[i]), typed[i]);
    }

    QStringList fleetTexts() const {
        return {box2("Text5")->text(), box2("Text6")->text(), box2("Text7")->text(),
                box2("Text2")->text(), box2("Text8")->text()};
    }

private slots:
    void init() {
        StartAfresh();
        module1_ = Module1{};
        form1_ = std::make_unique<Form1>(module1_);
        form1_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1_.get()));
    }
    void cleanup() { form1_.reset(); }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    void startState() {
        QCOMPARE(VisibleWindows(), QStringList{"Form1"});
        QCOMPARE(attackWindowCount(), 0);
        QCOMPARE(module1_.TotalAttack, 0);
    }

    void planetCalculationThroughBothWindows() {
        QWidget* form2 = openAttackWindow();
        QVERIFY(form2);
        QVERIFY(QTest::qWaitForWindowExposed(form2));
        QCOMPARE(VisibleWindows(), (QStringList{"Form1", "Form2"}));

        enterFleet({"0", "0", "45", "0"});
        Click(Child(form2, "Command3"));
        QCOMPARE(module1_.TotalAttack, 36000000);
        QCOMPARE(VisibleWindows(), QStringList{"Form1"});

        Type(box1("Text1"), QStringLiteral("8500"));
        Type(box1("Text2"), QStringLiteral("1"));
        Click(Child(form1_.get(), "Command1"));
        QCOMPARE(box1("Text2")->text(), QStringLiteral("36000000"));
        QCOMPARE(box1("Text3")->text(), QStringLiteral("50"));
        QCOMPARE(box1("Text4")->text(), QStringLiteral("50"));

        // "Посчитать" brings back the same window as it was left.
        Click(Child(form1_.get(), "Command3"));
        QCOMPARE(TopLevel("Form2"), form2);
        QVERIFY(form2->isVisible());
        QCOMPARE(fleetTexts(), (QStringList{"0", "0", "45", "0", "36000000"}));
    }

    void attackWindowOpensOnce() {
        QWidget* form2 = openAttackWindow();
        Type(box2("Text5"), QStringLiteral("9"));
        Click(Child(form2, "Option2"));
        Type(box2("Text7"), QStringLiteral("3"));
        Click(Child(form1_.get(), "Command3"));
        QCOMPARE(attackWindowCount(), 1);
        QVERIFY(form2->isVisible());
        QCOMPARE(fleetTexts(), (QStringList{"0", "6", "3", "1", "800000"}));
        QVERIFY(Child<QRadioButton>(form2, "Option2")->isChecked());
    }

    void closeBoxDiscardsTextsButNotTotalAttack() {
        QWidget* form2 = openAttackWindow();
        Click(Child(form2, "Option2"));
        enterFleet({"1", "1", "1", "1"});
        Click(Child(form2, "Command3"));
        QCOMPARE(module1_.TotalAttack, 2242000);

        Click(Child(form1_.get(), "Command3"));
        Type(box2("Text7"), QStringLiteral("5"));
        QVERIFY(form2->close());
        QCOMPARE(VisibleWindows(), QStringList{"Form1"});
        QCOMPARE(module1_.TotalAttack, 2242000);

        Click(Child(form1_.get(), "Command3"));
        QCOMPARE(attackWindowCount(), 1);
        QCOMPARE(TopLevel("Form2"), form2);
        QVERIFY(form2->isVisible());
        // Every control is on screen again, not only in the window's object tree.
        for (QWidget* control : form2->findChildren<QWidget*>()) {
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        }
        QCOMPARE(fleetTexts(), (QStringList{"1", "1", "1", "1", "800000"}));
        QCOMPARE(Child<QLabel>(form2, "Label11")->text(), QStringLiteral("Кол-во СНЗ:"));
        QVERIFY(Child<QRadioButton>(form2, "Option1")->isChecked());
        QCOMPARE(form2->focusWidget(), Child(form2, "Command3"));
        QCOMPARE(module1_.TotalAttack, 2242000);

        // The reloaded window works as the first one did.
        Click(Child(form2, "Command3"));
        QCOMPARE(module1_.TotalAttack, 896800);
        QVERIFY(form2->isHidden());
    }

    void moonModeLeavesAttackWindowOpen() {
        QWidget* form2 = openAttackWindow();
        Click(Child(form1_.get(), "Option1"));
        QVERIFY(Child(form1_.get(), "Command3")->isHidden());
        QVERIFY(form2->isVisible());
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
