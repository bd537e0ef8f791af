// The two windows together: the single attack window, its life between
// showings and the total attack passing to the planet calculation.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/shared_total_attack.h"
#include "support.h"
#include "ui/attack_window.h"
#include "ui/main_window.h"

using namespace quillmor;
using namespace quillmor::test;

class ShellTest : public QObject {
    Q_OBJECT

private:
    // The program's total attack, handed to the main window and the attack window.
    SharedTotalAttack sharedTotalAttack_;
    std::unique_ptr<MainWindow> mainWindow_;

    QLineEdit* box1(const char* name) const { return Child<QLineEdit>(mainWindow_.get(), name); }
    QLineEdit* box2(const char* name) const { return Child<QLineEdit>(TopLevel("Form2"), name); }

    // Planet mode, then "Посчитать"; returns the attack window.
    QWidget* openAttackWindow() {
        Click(Child(mainWindow_.get(), "Option2"));
        Click(Child(mainWindow_.get(), "Command3"));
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
        sharedTotalAttack_ = SharedTotalAttack{};
        mainWindow_ = std::make_unique<MainWindow>(sharedTotalAttack_);
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
    }
    void cleanup() { mainWindow_.reset(); }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    void startState() {
        QCOMPARE(VisibleWindows(), QStringList{"Form1"});
        QCOMPARE(attackWindowCount(), 0);
        QCOMPARE(sharedTotalAttack_.TotalAttack, 0);
    }

    void planetCalculationThroughBothWindows() {
        QWidget* attackWindow = openAttackWindow();
        QVERIFY(attackWindow);
        QVERIFY(QTest::qWaitForWindowExposed(attackWindow));
        QCOMPARE(VisibleWindows(), (QStringList{"Form1", "Form2"}));

        enterFleet({"0", "0", "45", "0"});
        Click(Child(attackWindow, "Command3"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, 36000000);
        QCOMPARE(VisibleWindows(), QStringList{"Form1"});

        Type(box1("Text1"), QStringLiteral("8500"));
        Type(box1("Text2"), QStringLiteral("1"));
        Click(Child(mainWindow_.get(), "Command1"));
        QCOMPARE(box1("Text2")->text(), QStringLiteral("36000000"));
        QCOMPARE(box1("Text3")->text(), QStringLiteral("50"));
        QCOMPARE(box1("Text4")->text(), QStringLiteral("50"));

        // "Посчитать" brings back the same window as it was left.
        Click(Child(mainWindow_.get(), "Command3"));
        QCOMPARE(TopLevel("Form2"), attackWindow);
        QVERIFY(attackWindow->isVisible());
        QCOMPARE(fleetTexts(), (QStringList{"0", "0", "45", "0", "36000000"}));
    }

    void attackWindowOpensOnce() {
        QWidget* attackWindow = openAttackWindow();
        Type(box2("Text5"), QStringLiteral("9"));
        Click(Child(attackWindow, "Option2"));
        Type(box2("Text7"), QStringLiteral("3"));
        Click(Child(mainWindow_.get(), "Command3"));
        QCOMPARE(attackWindowCount(), 1);
        QVERIFY(attackWindow->isVisible());
        QCOMPARE(fleetTexts(), (QStringList{"0", "6", "3", "1", "800000"}));
        QVERIFY(Child<QRadioButton>(attackWindow, "Option2")->isChecked());
    }

    void closeBoxDiscardsTextsButNotTotalAttack() {
        QWidget* attackWindow = openAttackWindow();
        Click(Child(attackWindow, "Option2"));
        enterFleet({"1", "1", "1", "1"});
        Click(Child(attackWindow, "Command3"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, 2242000);

        Click(Child(mainWindow_.get(), "Command3"));
        Type(box2("Text7"), QStringLiteral("5"));
        QVERIFY(attackWindow->close());
        QCOMPARE(VisibleWindows(), QStringList{"Form1"});
        QCOMPARE(sharedTotalAttack_.TotalAttack, 2242000);

        Click(Child(mainWindow_.get(), "Command3"));
        QCOMPARE(attackWindowCount(), 1);
        QCOMPARE(TopLevel("Form2"), attackWindow);
        QVERIFY(attackWindow->isVisible());
        // Every control is on screen again, not only in the window's object tree.
        for (QWidget* control : attackWindow->findChildren<QWidget*>()) {
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        }
        QCOMPARE(fleetTexts(), (QStringList{"1", "1", "1", "1", "800000"}));
        QCOMPARE(Child<QLabel>(attackWindow, "Label11")->text(), QStringLiteral("Кол-во СНЗ:"));
        QVERIFY(Child<QRadioButton>(attackWindow, "Option1")->isChecked());
        QCOMPARE(attackWindow->focusWidget(), Child(attackWindow, "Command3"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, 2242000);

        // The reloaded window works as the first one did.
        Click(Child(attackWindow, "Command3"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, 896800);
        QVERIFY(attackWindow->isHidden());
    }

    void moonModeLeavesAttackWindowOpen() {
        QWidget* attackWindow = openAttackWindow();
        Click(Child(mainWindow_.get(), "Option1"));
        QVERIFY(Child(mainWindow_.get(), "Command3")->isHidden());
        QVERIFY(attackWindow->isVisible());
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
