// The attack window driven through its widgets, opened as the user opens it
// from the main window: layout, modes, the calculation and its errors.
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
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

namespace {

// The frame covers the client area.
constexpr ControlRow kFrame = {"clientFrame", "QFrame", "", 0, 0, 3135, 2175, 0};

// The controls inside the frame in their stacking order, front first.
constexpr ControlRow kControls[] = {
    {"experienceBox", "QLineEdit", "1", 1560, 360, 495, 285, 14},
    {"tosOption", "QRadioButton", "Рассчет тосов", 1560, 1200, 255, 255, 11},
    {"snzOption", "QRadioButton", "Рассчет СНЗ", 1560, 960, 255, 255, 10},
    {"admiralLevelBox", "QLineEdit", "1", 120, 360, 495, 285, 5},
    {"weaponsTechBox", "QLineEdit", "1", 120, 960, 495, 285, 4},
    {"shipCountBox", "QLineEdit", "1", 120, 1440, 495, 285, 3},
    {"totalAttackBox", "QLineEdit", "800000", 1560, 1800, 1455, 285, 2},
    {"computeButton", "QPushButton", "Посчитать", 120, 1800, 1095, 255, 1},
    {"experienceCaption", "QLabel", "Боевой опыт:", 1560, 120, 1215, 255, 15},
    {"snzCaption", "QLabel", "Рассчет СНЗ", 1800, 960, 1095, 255, 13},
    {"tosCaption", "QLabel", "Рассчет тосов", 1800, 1200, 1215, 255, 12},
    {"admiralLevelCaption", "QLabel", "Ур. Адмирала:", 120, 120, 1215, 255, 9},
    {"weaponsTechCaption", "QLabel", "Оружейная техн.:", 120, 720, 1455, 255, 8},
    {"shipCountCaption", "QLabel", "Кол-во СНЗ:", 120, 1200, 1575, 255, 7},
    {"totalAttackCaption", "QLabel", "Суммарная атака:", 1560, 1560, 1575, 255, 6},
};

}  // namespace

// Each test gets a fresh main window and opens the attack window from it in init. mainWindow_,
// sharedTotalAttack_ and the helpers come from MainWindowFixture.
class AttackWindowTest : public QObject, MainWindowFixture {
    Q_OBJECT

private:
    // Looked up by object name among the top-level widgets in init and not owned here. Only the
    // pointer is cleared in cleanup.
    QWidget* attackWindow_ = nullptr;

    // Look up controls of the attack window by object name. They are valid only between init and
    // cleanup.
    QLineEdit* box(const char* name) const { return Child<QLineEdit>(attackWindow_, name); }
    QLabel* label(const char* name) const { return Child<QLabel>(attackWindow_, name); }
    QRadioButton* option(const char* name) const {
        return Child<QRadioButton>(attackWindow_, name);
    }

    // Tests that send keys call this first, and they fail if the window never becomes active.
    void activate() {
        attackWindow_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(attackWindow_));
    }

    // Selects the mode's option, then types admiralLevelBox, weaponsTechBox, shipCountBox and
    // experienceBox.
    void enter(bool tos, const QStringList& typed) {
        // snzOption starts checked (see startState), so only тосы mode needs a click.
        if (tos) Click(option("tosOption"));
        const char* names[] = {"admiralLevelBox", "weaponsTechBox", "shipCountBox",
                               "experienceBox"};
        // typed must hold four entries, in the order of names.
        for (int i = 0; i < 4; ++i) Type(box(names[i]), typed[i]);
    }

private slots:
    // Clicks planetOption before opening the attack window, as the user does from the main window.
    void init() {
        QVERIFY(OpenMainWindow());
        Click(Child(mainWindow_.get(), "planetOption"));
        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        attackWindow_ = TopLevel("attackWindow");
        QVERIFY(attackWindow_);
        QVERIFY(QTest::qWaitForWindowExposed(attackWindow_));
    }
    // The attack window itself is released only in cleanupTestCase, which calls
    // ReleaseAttackWindow.
    void cleanup() {
        mainWindow_.reset();
        attackWindow_ = nullptr;
    }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    void window() {
        QCOMPARE(attackWindow_->windowTitle(), QStringLiteral("Атака СНЗ"));
        QCOMPARE(attackWindow_->size(), QSize(208, 144));
        // Equal minimum and maximum sizes fix the window at 208 by 144.
        QCOMPARE(attackWindow_->minimumSize(), attackWindow_->maximumSize());
        QVERIFY(!attackWindow_->parentWidget());          // no owner
        QCOMPARE(attackWindow_->windowType(), Qt::Tool);  // no taskbar button
        const Qt::WindowFlags flags = attackWindow_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void layout_data() {
        QTest::addColumn<int>("row");          // -1: the frame
        QTest::addColumn<QString>("inFront");  // the control listed just before
        // The frame's row has no control before it. The first control's inFront is also empty, and
        // each later one names the control listed just before it.
        QTest::newRow(kFrame.name) << -1 << "";
        const char* inFront = "";
        for (int i = 0; i < int(std::size(kControls)); ++i) {
            QTest::newRow(kControls[i].name) << i << QString::fromLatin1(inFront);
            inFront = kControls[i].name;
        }
    }
    void layout() {
        QFETCH(int, row);
        QFETCH(QString, inFront);
        // The frame's parent is the window itself, and every control's parent is clientFrame.
        if (row < 0) {
            VerifyControl(attackWindow_, kFrame, QStringLiteral("attackWindow"), inFront);
        } else {
            VerifyControl(attackWindow_, kControls[row], QStringLiteral("clientFrame"), inFront);
        }
    }

    void tabOrder_data() {
        QTest::addColumn<bool>("tos");
        QTest::newRow("СНЗ mode") << false;
        QTest::newRow("тосы mode") << true;
    }
    void tabOrder() {
        QFETCH(bool, tos);
        if (tos) Click(option("tosOption"));
        // The same kControls order is expected in both modes.
        VerifyTabOrder(attackWindow_, kControls);
    }

    // Tab and Shift+Tab reach the option group only at its selected option, also in the
    // window that the close box has reloaded.
    void optionGroupIsOneTabStop_data() {
        QTest::addColumn<bool>("reloaded");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("focus");  // where the focus ends
        QTest::addColumn<bool>("tos");
        // Every row runs twice: on the window as first shown, and after a close and reopen.
        for (const bool reloaded : {false, true}) {
            const char* window = reloaded ? "reloaded" : "first shown";
            QTest::addRow("%s: Shift+Tab from experienceBox", window)
                << reloaded << QStringList{"focus:experienceBox", "key:Backtab"} << "snzOption"
                << false;
            QTest::addRow("%s: Tab from admiralLevelBox", window)
                << reloaded << QStringList{"focus:admiralLevelBox", "key:Tab"} << "snzOption"
                << false;
            QTest::addRow("%s: Space there keeps СНЗ mode", window)
                << reloaded << QStringList{"focus:experienceBox", "key:Backtab", "key:Space"}
                << "snzOption" << false;
            QTest::addRow("%s: Tab from admiralLevelBox after Shift+Tab from experienceBox", window)
                << reloaded
                << QStringList{"focus:experienceBox", "key:Backtab", "focus:admiralLevelBox",
                               "key:Tab"}
                << "snzOption" << false;
            // The first Tab lands on the selected snzOption. The second skips tosOption and
            // reaches experienceBox.
            QTest::addRow("%s: Tab leaves the group from the selected option", window)
                << reloaded << QStringList{"focus:admiralLevelBox", "key:Tab", "key:Tab"}
                << "experienceBox" << false;
            QTest::addRow("%s: тосы, Shift+Tab from experienceBox", window)
                << reloaded << QStringList{"click:tosOption", "focus:experienceBox", "key:Backtab"}
                << "tosOption" << true;
            // Down on snzOption selects tosOption by keyboard, which then becomes the group's
            // single tab stop.
            QTest::addRow("%s: тосы by keyboard, Tab from admiralLevelBox", window)
                << reloaded
                << QStringList{"focus:snzOption", "key:Down", "focus:admiralLevelBox", "key:Tab"}
                << "tosOption" << true;
            // A press on tosOption released elsewhere leaves snzOption checked and the tab stop.
            QTest::addRow("%s: mouse released off the other option, Tab from admiralLevelBox",
                          window)
                << reloaded << QStringList{"drag-off:tosOption", "focus:admiralLevelBox", "key:Tab"}
                << "snzOption" << false;
        }
    }
    void optionGroupIsOneTabStop() {
        QFETCH(bool, reloaded);
        QFETCH(QStringList, steps);
        QFETCH(QString, focus);
        QFETCH(bool, tos);
        // Leaves the window in тосы mode with the focus in the group, closes it and reopens it.
        // The attackWindow_ pointer is not looked up again, so the same widget must reappear. Rows
        // that expect СНЗ mode then show that the reload resets the mode.
        if (reloaded) {
            activate();
            RunSteps(attackWindow_, {"focus:experienceBox", "key:Backtab", "click:tosOption"});
            QVERIFY(attackWindow_->close());
            Click(Child(mainWindow_.get(), "openAttackWindowButton"));
            QVERIFY(QTest::qWaitForWindowExposed(attackWindow_));
        }
        activate();
        RunSteps(attackWindow_, steps);
        QCOMPARE(FocusName(), focus);
        QCOMPARE(option("tosOption")->isChecked(), tos);
    }

    // Enter and Space press "Посчитать" when it has the focus; Enter in a text box and Escape
    // press nothing.
    void keysOnButton_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("calculated");
        for (const char* key : {"Return", "Enter", "Space"}) {
            QTest::addRow("%s on Посчитать", key)
                << QStringList{"focus:computeButton", QStringLiteral("key:") + QLatin1String(key)}
                << true;
        }
        QTest::newRow("Escape on Посчитать")
            << QStringList{"focus:computeButton", "key:Escape"} << false;
        for (const char* key : {"Return", "Enter", "Escape"}) {
            QTest::addRow("%s in a text box", key)
                << QStringList{"focus:shipCountBox", QStringLiteral("key:") + QLatin1String(key)}
                << false;
        }
    }
    // A press calculates with every box at its start value of 1 in СНЗ mode, giving 896800 as in
    // calculation's first row, and hides the window. Otherwise TotalAttack stays 0 and the window
    // stays visible.
    void keysOnButton() {
        QFETCH(QStringList, steps);
        QFETCH(bool, calculated);
        activate();
        RunSteps(attackWindow_, steps);
        QCOMPARE(sharedTotalAttack_.TotalAttack, calculated ? 896800 : 0);
        QCOMPARE(box("totalAttackBox")->text(), calculated ? "896800" : "800000");
        QCOMPARE(attackWindow_->isVisible(), !calculated);
    }

    // -reverse and the like turn the application right to left; the window keeps its
    // designed layout, also when its close box has reloaded it.
    void keepsLeftToRight() {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // Released and opened afresh, so the window is built under the right-to-left setting. It
        // is then checked again after a close-box reload.
        ReleaseAttackWindow();
        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        attackWindow_ = TopLevel("attackWindow");
        QVERIFY(attackWindow_);
        for (const bool reload : {false, true}) {
            if (reload) {
                QVERIFY(attackWindow_->close());
                Click(Child(mainWindow_.get(), "openAttackWindowButton"));
            }
            QCOMPARE(attackWindow_->layoutDirection(), Qt::LeftToRight);
            for (const ControlRow& row : kControls) {
                const QWidget* control = Child(attackWindow_, row.name);
                QCOMPARE(control->layoutDirection(), Qt::LeftToRight);
                // Each control keeps the geometry from its kControls row, unmirrored.
                QCOMPARE(control->geometry(), Pixels(row));
            }
        }
    }

    void startState() {
        for (const char* name :
             {"admiralLevelBox", "weaponsTechBox", "shipCountBox", "experienceBox"}) {
            QCOMPARE(box(name)->text(), QStringLiteral("1"));
        }
        QCOMPARE(box("totalAttackBox")->text(), QStringLiteral("800000"));
        QCOMPARE(label("shipCountCaption")->text(), QStringLiteral("Кол-во СНЗ:"));
        QVERIFY(option("snzOption")->isChecked());
        QVERIFY(!option("tosOption")->isChecked());
        // On opening, the focus rests on computeButton, not on the first box.
        QCOMPARE(attackWindow_->focusWidget(), Child(attackWindow_, "computeButton"));
        QVERIFY(mainWindow_->isVisible());
    }

    // Steps as RunSteps takes them, from the focus on snzOption.
    void modeSwitch_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("tos");
        QTest::addColumn<QString>("shipCountCaption");
        QTest::addColumn<QString>("admiralLevelText");
        QTest::addColumn<QString>("weaponsTechText");
        const QString snz = QStringLiteral("Кол-во СНЗ:");
        const QString tos = QStringLiteral("кол-во мамок:");
        // Switching to тосы sets admiralLevelBox to 0 and weaponsTechBox to 6, and switching back
        // to СНЗ sets both to 0. Clicking the already checked option, or either caption, leaves
        // the typed 3 and 4.
        QTest::newRow("тосы") << QStringList{"click:tosOption"} << true << tos << "0"
                              << "6";
        QTest::newRow("тосы, then СНЗ")
            << QStringList{"click:tosOption", "click:snzOption"} << false << snz << "0"
            << "0";
        QTest::newRow("тосы by keyboard") << QStringList{"key:Down"} << true << tos << "0"
                                          << "6";
        QTest::newRow("тосы, then СНЗ by keyboard")
            << QStringList{"key:Down", "key:Up"} << false << snz << "0"
            << "0";
        QTest::newRow("СНЗ while СНЗ is selected")
            << QStringList{"click:snzOption"} << false << snz << "3"
            << "4";
        QTest::newRow("the labels beside the options")
            << QStringList{"click:tosCaption", "click:snzCaption"} << false << snz << "3"
            << "4";
    }
    // Whatever the switch, shipCountBox, experienceBox and totalAttackBox keep what was typed, and
    // TotalAttack stays 0, so a mode change computes nothing.
    void modeSwitch() {
        QFETCH(QStringList, steps);
        QFETCH(bool, tos);
        QFETCH(QString, shipCountCaption);
        QFETCH(QString, admiralLevelText);
        QFETCH(QString, weaponsTechText);
        // Typed in СНЗ mode: 3, 4, 5 and 7 in the order enter uses.
        enter(false, {"3", "4", "5", "7"});
        Type(box("totalAttackBox"), QStringLiteral("123"));
        activate();
        // Starting on snzOption lets the key:Down and key:Up rows move the selection within the
        // group.
        option("snzOption")->setFocus();
        RunSteps(attackWindow_, steps);
        QCOMPARE(option("tosOption")->isChecked(), tos);
        QCOMPARE(option("snzOption")->isChecked(), !tos);
        QCOMPARE(label("shipCountCaption")->text(), shipCountCaption);
        QCOMPARE(box("admiralLevelBox")->text(), admiralLevelText);
        QCOMPARE(box("weaponsTechBox")->text(), weaponsTechText);
        QCOMPARE(box("shipCountBox")->text(), QStringLiteral("5"));
        QCOMPARE(box("experienceBox")->text(), QStringLiteral("7"));
        QCOMPARE(box("totalAttackBox")->text(), QStringLiteral("123"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, 0);
    }

    void accessibleNamesFollowCaptions() {
        const auto name = [](QWidget* control) {
            // Each box's accessible name must equal its caption's text, colon included.
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        };
        QCOMPARE(name(box("admiralLevelBox")), QStringLiteral("Ур. Адмирала:"));
        QCOMPARE(name(box("weaponsTechBox")), QStringLiteral("Оружейная техн.:"));
        QCOMPARE(name(box("shipCountBox")), QStringLiteral("Кол-во СНЗ:"));
        QCOMPARE(name(box("experienceBox")), QStringLiteral("Боевой опыт:"));
        QCOMPARE(name(box("totalAttackBox")), QStringLiteral("Суммарная атака:"));
        Click(option("tosOption"));
        // shipCountBox's name follows its caption when тосы mode renames it.
        QCOMPARE(name(box("shipCountBox")), QStringLiteral("кол-во мамок:"));
        QCOMPARE(name(option("tosOption")), QStringLiteral("Рассчет тосов"));
    }

    void calculation_data() {
        QTest::addColumn<bool>("tos");
        QTest::addColumn<QStringList>(
            "typed");  // admiralLevelBox, weaponsTechBox, shipCountBox, experienceBox
        QTest::addColumn<int>("total");
        QTest::newRow("СНЗ, all 1") << false << QStringList{"1", "1", "1", "1"} << 896800;
        QTest::newRow("тосы, all 1") << true << QStringList{"1", "1", "1", "1"} << 2242000;
        // Starts from the 0 and 6 that switching to тосы leaves in the first two boxes.
        QTest::newRow("тосы, as the mode switch left it")
            << true << QStringList{"0", "6", "1", "1"} << 3202000;
        QTest::newRow("СНЗ, a fleet") << false << QStringList{"10", "12", "50", "500"} << 116000000;
        // A ship count of -1 gives the negative of the all-1 result, 896800.
        QTest::newRow("СНЗ, negative count")
            << false << QStringList{"1", "1", "-1", "1"} << -896800;
    }
    void calculation() {
        QFETCH(bool, tos);
        QFETCH(QStringList, typed);
        QFETCH(int, total);
        enter(tos, typed);
        Click(Child(attackWindow_, "computeButton"));
        QCOMPARE(sharedTotalAttack_.TotalAttack, total);
        QCOMPARE(box("totalAttackBox")->text(), QString::number(total));
        // A successful calculation hides the attack window and leaves the main window shown.
        QVERIFY(attackWindow_->isHidden());
        QVERIFY(mainWindow_->isVisible());
        // Hidden, not unloaded: the mode and the texts stay.
        QCOMPARE(option("tosOption")->isChecked(), tos);
        QCOMPARE((QStringList{box("admiralLevelBox")->text(), box("weaponsTechBox")->text(),
                              box("shipCountBox")->text(), box("experienceBox")->text()}),
                 typed);
    }

    // A failure leaves TotalAttack, totalAttackBox and the window as they were and
    // names the error and the box.
    void errors_data() {
        QTest::addColumn<bool>("tos");
        QTest::addColumn<QStringList>(
            "typed");  // admiralLevelBox, weaponsTechBox, shipCountBox, experienceBox
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("field");   // the failing box, "" when none
        QTest::addColumn<QString>("naming");  // how the message names it
        QTest::newRow("empty ship count")
            << false << QStringList{"1", "1", "", "1"} << "Несоответствие типа"
            << "shipCountBox"
            << "Поле «Кол-во СНЗ»: пусто.";
        QTest::newRow("empty ship count, тосы")
            << true << QStringList{"1", "1", "", "1"} << "Несоответствие типа"
            << "shipCountBox"
            << "Поле «кол-во мамок»: пусто.";
        QTest::newRow("admiral level beyond 16 bits")
            << false << QStringList{"40000", "1", "1", "1"} << "Переполнение"
            << "admiralLevelBox"
            << "Поле «Ур. Адмирала»: «40000».";
        QTest::newRow("mistyped experience")
            << false << QStringList{"1", "1", "1", "x"} << "Несоответствие типа"
            << "experienceBox"
            << "Поле «Боевой опыт»: «x».";
        // Overflow in an intermediate product names no box, so the focus is not checked for this
        // row or the next.
        QTest::newRow("weapons product beyond 32 bits")
            << false << QStringList{"0", "2685", "1", "0"} << "Переполнение"
            << ""
            << "";
        QTest::newRow("total beyond 32 bits")
            << false << QStringList{"0", "100", "245", "0"} << "Переполнение"
            << ""
            << "";
    }
    void errors() {
        QFETCH(bool, tos);
        QFETCH(QStringList, typed);
        QFETCH(QString, error);
        QFETCH(QString, field);
        QFETCH(QString, naming);
        // Preset to 777 so that an unchanged value is told apart from the 0 it would otherwise
        // hold.
        sharedTotalAttack_.TotalAttack = 777;
        enter(tos, typed);
        // The reader is set up before the click that raises the message; its text is checked after
        // the click.
        MessageReader reader;
        Click(Child(attackWindow_, "computeButton"));

        VerifyErrorMessage(reader.message(), error, naming);

        QVERIFY(attackWindow_->isVisible());
        QVERIFY(mainWindow_->isVisible());
        QCOMPARE(sharedTotalAttack_.TotalAttack, 777);
        QCOMPARE(box("totalAttackBox")->text(), QStringLiteral("800000"));
        // The focus is checked only when a box is named; it must then rest on the failing box.
        if (!field.isEmpty())
            QCOMPARE(attackWindow_->focusWidget(), box(field.toLatin1().constData()));
    }
};

// Creates the application object that the widget tests need, then runs every slot.
QTEST_MAIN(AttackWindowTest)
#include "attack_window_test.moc"
