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

// Each test gets a fresh main window from init(). The attack window is a top-level found by name:
// OpenMainWindow() in init() releases any left from the last test, and cleanupTestCase() releases
// the final one.
class ShellTest : public QObject, MainWindowFixture {
    Q_OBJECT

private:
    // box2 looks in the attack window, which TopLevel returns as null until one exists, so callers
    // open it first.
    QLineEdit* box1(const char* name) const { return Child<QLineEdit>(mainWindow_.get(), name); }
    QLineEdit* box2(const char* name) const {
        return Child<QLineEdit>(TopLevel("attackWindow"), name);
    }

    // Planet mode, then "Посчитать"; returns the attack window.
    QWidget* openAttackWindow() {
        Click(Child(mainWindow_.get(), "planetOption"));
        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        return TopLevel("attackWindow");
    }

    // This counts matches instead of finding one, so a second attack window made by a repeated
    // "Посчитать" would show up as 2.
    int attackWindowCount() const {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("attackWindow")) ++count;
        }
        return count;
    }

    // Types admiralLevelBox, weaponsTechBox, shipCountBox and experienceBox of the attack window.
    void enterFleet(const QStringList& typed) {
        const char* names[] = {"admiralLevelBox", "weaponsTechBox", "shipCountBox",
                               "experienceBox"};
        // `typed` must hold at least four texts, matched to the boxes in the order of `names`.
        for (int i = 0; i < 4; ++i) Type(box2(names[i]), typed[i]);
    }

    QStringList fleetTexts() const {
        // The order matches the expected lists below: four entry boxes, then totalAttackBox.
        return {box2("admiralLevelBox")->text(), box2("weaponsTechBox")->text(),
                box2("shipCountBox")->text(), box2("experienceBox")->text(),
                box2("totalAttackBox")->text()};
    }

private slots:
    void init() { QVERIFY(OpenMainWindow()); }
    // Destroying the main window here lets the next init() build a new one over a zeroed total.
    void cleanup() { mainWindow_.reset(); }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    void startState() {
        // A fresh fixture shows only the main window, has no attack window and holds a zero total.
        QCOMPARE(VisibleWindows(), QStringList{"mainWindow"});
        QCOMPARE(attackWindowCount(), 0);
        QCOMPARE(sharedTotalAttack_.TotalAttack, 0);
    }

    void planetCalculationThroughBothWindows() {
        QWidget* attackWindow = openAttackWindow();
        QVERIFY(attackWindow);
        QVERIFY(QTest::qWaitForWindowExposed(attackWindow));
        QCOMPARE(VisibleWindows(), (QStringList{"attackWindow", "mainWindow"}));

        enterFleet({"0", "0", "45", "0"});
        Click(Child(attackWindow, "computeButton"));
        // computeButton stores the window's total in the shared record, and the window hides, as
        // the next check shows.
        QCOMPARE(sharedTotalAttack_.TotalAttack, 36000000);
        QCOMPARE(VisibleWindows(), QStringList{"mainWindow"});

        Type(box1("diameterBox"), QStringLiteral("8500"));
        Type(box1("shipCountBox"), QStringLiteral("1"));
        Click(Child(mainWindow_.get(), "calculateButton"));
        // After the calculation, the main window's shipCountBox shows the shared total, not the
        // "1" typed into it.
        QCOMPARE(box1("shipCountBox")->text(), QStringLiteral("36000000"));
        QCOMPARE(box1("destructionChanceBox")->text(), QStringLiteral("50"));
        QCOMPARE(box1("lossChanceBox")->text(), QStringLiteral("50"));

        // "Посчитать" brings back the same window as it was left.
        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        // The same object comes back, so the window was hidden and shown again, not rebuilt. All
        // its texts, including the total, are as left.
        QCOMPARE(TopLevel("attackWindow"), attackWindow);
        QVERIFY(attackWindow->isVisible());
        QCOMPARE(fleetTexts(), (QStringList{"0", "0", "45", "0", "36000000"}));
    }

    void attackWindowOpensOnce() {
        QWidget* attackWindow = openAttackWindow();
        Type(box2("admiralLevelBox"), QStringLiteral("9"));
        Click(Child(attackWindow, "tosOption"));
        Type(box2("shipCountBox"), QStringLiteral("3"));
        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        QCOMPARE(attackWindowCount(), 1);
        QVERIFY(attackWindow->isVisible());
        // The 9 typed before choosing tosOption is gone, while the 3 typed after it stays. A
        // second "Посчитать" neither adds a window nor touches these texts.
        QCOMPARE(fleetTexts(), (QStringList{"0", "6", "3", "1", "800000"}));
        QVERIFY(Child<QRadioButton>(attackWindow, "tosOption")->isChecked());
    }

    void closeBoxDiscardsTextsButNotTotalAttack() {
        QWidget* attackWindow = openAttackWindow();
        Click(Child(attackWindow, "tosOption"));
        enterFleet({"1", "1", "1", "1"});
        Click(Child(attackWindow, "computeButton"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, 2242000);

        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        Type(box2("shipCountBox"), QStringLiteral("5"));
        // close() returns true when the window accepts the close. After it, only the main window
        // is on screen, and the shared total is untouched.
        QVERIFY(attackWindow->close());
        QCOMPARE(VisibleWindows(), QStringList{"mainWindow"});
        QCOMPARE(sharedTotalAttack_.TotalAttack, 2242000);

        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        QCOMPARE(attackWindowCount(), 1);
        // Reopening after the close box gives the same object. Its texts, caption, option and
        // focus match the expected start values, not the "5" typed before closing.
        QCOMPARE(TopLevel("attackWindow"), attackWindow);
        QVERIFY(attackWindow->isVisible());
        // Every control is on screen again, not only in the window's object tree.
        for (QWidget* control : attackWindow->findChildren<QWidget*>()) {
            // The object name in the failure message shows which control stayed hidden.
            QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
        }
        QCOMPARE(fleetTexts(), (QStringList{"1", "1", "1", "1", "800000"}));
        QCOMPARE(Child<QLabel>(attackWindow, "shipCountCaption")->text(),
                 QStringLiteral("Кол-во СНЗ:"));
        QVERIFY(Child<QRadioButton>(attackWindow, "snzOption")->isChecked());
        QCOMPARE(attackWindow->focusWidget(), Child(attackWindow, "computeButton"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, 2242000);

        // The reloaded window works as the first one did.
        Click(Child(attackWindow, "computeButton"));
        // Computing again with the reloaded texts and snzOption replaces 2242000 with 896800 in
        // the shared total, and hides the window as on first use.
        QCOMPARE(sharedTotalAttack_.TotalAttack, 896800);
        QVERIFY(attackWindow->isHidden());
    }

    void moonModeLeavesAttackWindowOpen() {
        QWidget* attackWindow = openAttackWindow();
        Click(Child(mainWindow_.get(), "moonOption"));
        // Moon mode hides the main window's "Посчитать" button but leaves an open attack window on
        // screen.
        QVERIFY(Child(mainWindow_.get(), "openAttackWindowButton")->isHidden());
        QVERIFY(attackWindow->isVisible());
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot as a test. The
// moc include supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
