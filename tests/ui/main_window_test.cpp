// The main window driven through its widgets: layout, modes, the
// information message and the reporting of calculation errors.
#include <memory>

#include <QAccessible>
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

namespace {

// The main window's controls in their stacking order, front first.
constexpr ControlRow kControls[] = {
    {"planButton", "QPushButton", "План атаки", 1320, 1710, 1215, 375, 18},
    {"openAttackWindowButton", "QPushButton", "Посчитать", 1320, 2520, 1215, 375, 17},
    {"planetOption", "QRadioButton", "Планетарное уничтожение", 4080, 1440, 255, 255, 13},
    {"moonOption", "QRadioButton", "Лунное уничтожение", 4080, 960, 255, 255, 12},
    {"exitButton", "QPushButton", "ВЫХОД", 4320, 4800, 1575, 495, 11},
    {"lossChanceBox", "QLineEdit", "0", 240, 4200, 615, 375, 10},
    {"infoButton", "QPushButton", "Инфо", 2760, 4800, 1575, 495, 8},
    {"calculateButton", "QPushButton", "Рассчет", 1200, 4800, 1575, 495, 6},
    {"destructionChanceBox", "QLineEdit", "0", 240, 3360, 615, 375, 5},
    {"shipCountBox", "QLineEdit", "0", 240, 2520, 615, 375, 1},
    {"diameterBox", "QLineEdit", "0", 240, 1680, 615, 375, 0},
    {"creditCaption", "QLabel", "By Varnek", 6120, 4920, 1215, 735, 16},
    {"moonCaption", "QLabel", "Лунное уничтожение", 4320, 960, 2415, 255, 15},
    {"planetCaption", "QLabel", "Планетарное уничтожение", 4320, 1440, 2415, 255, 14},
    {"lossChanceCaption", "QLabel", "Шанс потери ЗС(%):", 240, 3840, 2655, 495, 9},
    {"titleCaption", "QLabel", "Brenholt Moon and Planet Quillmor", 120, 120, 7215, 1095, 7},
    {"destructionChanceCaption", "QLabel", "Шанс уничтожения(%):", 240, 2880, 3135, 495, 4},
    {"shipCountCaption", "QLabel", "Количество ЗС:", 240, 2160, 3735, 375, 3},
    {"diameterCaption", "QLabel", "Диаметр Луны:", 120, 1200, 3015, 495, 2},
    {"picture", "QLabel", "", -2880, -5280, 15360, 11520, -1},
};

// Captions of diameterCaption, shipCountCaption and lossChanceCaption in moon mode, by index;
// index 2 differs from the loss caption the window starts with, which only a mode switch replaces.
const QString kMoonCaptions[] = {QStringLiteral("Диаметр Луны:"), QStringLiteral("Количество ЗС:"),
                                 QStringLiteral("Шанс гибели ЗС:")};
// The same three captions in planet mode, at the same indices as kMoonCaptions, so modeSwitch can
// pick either array by mode.
const QString kPlanetCaptions[] = {QStringLiteral("Диаметр Планеты:"),
                                   QStringLiteral("Суммарная атака СНЗ:"),
                                   QStringLiteral("Шанс гибели СНЗ:")};

}  // namespace

// MainWindowFixture supplies mainWindow_ and sharedTotalAttack_; init opens a fresh main window
// before each test and cleanup destroys it, so no test sees another's typing or mode.
class MainWindowTest : public QObject, MainWindowFixture {
    Q_OBJECT

private:
    // These helpers find a child of the current main window by object name through Child, cast to
    // the control's type.
    QLineEdit* box(const char* name) const { return Child<QLineEdit>(mainWindow_.get(), name); }
    QLabel* label(const char* name) const { return Child<QLabel>(mainWindow_.get(), name); }
    QRadioButton* option(const char* name) const {
        return Child<QRadioButton>(mainWindow_.get(), name);
    }
    QPushButton* button(const char* name) const {
        return Child<QPushButton>(mainWindow_.get(), name);
    }

    // Key steps go to the active window, so tests that press keys call this first and wait until
    // the window is really active.
    void activate() {
        mainWindow_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_.get()));
    }

    // Types the texts into diameterBox to destructionChanceBox and presses "Рассчет".
    void calculate(const QString& diameterText, const QString& shipCountText,
                   const QString& destructionChanceText) {
        // Only the first three boxes are typed; lossChanceBox keeps whatever it held, which errors
        // uses to see whether a failing calculation touched it.
        Type(box("diameterBox"), diameterText);
        Type(box("shipCountBox"), shipCountText);
        Type(box("destructionChanceBox"), destructionChanceText);
        Click(button("calculateButton"));
    }

private slots:
    void init() { QVERIFY(OpenMainWindow()); }
    void cleanup() { mainWindow_.reset(); }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    // Equal minimum and maximum sizes keep the window at a fixed 486 by 361; as a Tool window it
    // has a close button and neither a minimise nor a maximise button.
    void window() {
        QCOMPARE(mainWindow_->windowTitle(), QStringLiteral("Brenholt Quillmor by Varnek"));
        QCOMPARE(mainWindow_->size(), QSize(486, 361));
        QCOMPARE(mainWindow_->minimumSize(), mainWindow_->maximumSize());
        const Qt::WindowFlags flags = mainWindow_->windowFlags();
        QCOMPARE(mainWindow_->windowType(), Qt::Tool);  // no taskbar button
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    // Each row carries its index into kControls and the name of the row before it, the control
    // directly in front in the stacking order; row 0, planButton, gets "", row 1,
    // openAttackWindowButton, gets "planButton".
    void layout_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("inFront");  // the control listed just before
        const char* inFront = "";
        for (int i = 0; i < int(std::size(kControls)); ++i) {
            QTest::newRow(kControls[i].name) << i << QString::fromLatin1(inFront);
            inFront = kControls[i].name;
        }
    }
    void layout() {
        QFETCH(int, row);
        QFETCH(QString, inFront);
        // Each control is checked against its table row with mainWindow as its parent and the
        // control named in inFront as the one stacked just before it.
        VerifyControl(mainWindow_.get(), kControls[row], QStringLiteral("mainWindow"), inFront);
    }

    void tabOrder_data() {
        QTest::addColumn<bool>("planet");
        QTest::newRow("moon mode") << false;
        QTest::newRow("planet mode") << true;
    }
    // Both modes are checked because planet mode shows openAttackWindowButton, which moon mode
    // hides.
    void tabOrder() {
        QFETCH(bool, planet);
        if (planet) Click(option("planetOption"));
        VerifyTabOrder(mainWindow_.get(), kControls);
    }

    // Tab and Shift+Tab reach the option group only at its selected option.
    void optionGroupIsOneTabStop_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("focus");  // where the focus ends
        QTest::addColumn<bool>("planet");
        // Traced from these rows, Tab runs from ВЫХОД into the group at moonOption and on to План
        // атаки, and Tab from План атаки wraps round to diameterBox; Shift+Tab from План атаки
        // comes back to moonOption.
        QTest::newRow("Shift+Tab from План атаки")
            << QStringList{"focus:planButton", "key:Backtab"} << "moonOption" << false;
        QTest::newRow("Tab from ВЫХОД")
            << QStringList{"focus:exitButton", "key:Tab"} << "moonOption" << false;
        QTest::newRow("Space there keeps moon mode")
            << QStringList{"focus:planButton", "key:Backtab", "key:Space"} << "moonOption" << false;
        QTest::newRow("Tab from ВЫХОД after Shift+Tab from План атаки")
            << QStringList{"focus:planButton", "key:Backtab", "focus:exitButton", "key:Tab"}
            << "moonOption" << false;
        QTest::newRow("Tab leaves the group from the selected option")
            << QStringList{"focus:exitButton", "key:Tab", "key:Tab"} << "planButton" << false;
        QTest::newRow("Tab from План атаки comes round to diameterBox")
            << QStringList{"focus:planButton", "key:Tab"} << "diameterBox" << false;
        // Once planet is selected, by click or by Down from moonOption, the group is entered at
        // planetOption from either side, and a click on it leaves the focus there, so Shift+Tab
        // goes straight on to ВЫХОД.
        QTest::newRow("planet, Tab from ВЫХОД")
            << QStringList{"click:planetOption", "focus:exitButton", "key:Tab"} << "planetOption"
            << true;
        QTest::newRow("planet, Shift+Tab from Посчитать")
            << QStringList{"click:planetOption", "focus:openAttackWindowButton", "key:Backtab"}
            << "planetOption" << true;
        QTest::newRow("planet, Shift+Tab leaves the group")
            << QStringList{"click:planetOption", "key:Backtab"} << "exitButton" << true;
        QTest::newRow("planet by keyboard, Tab from ВЫХОД")
            << QStringList{"focus:moonOption", "key:Down", "focus:exitButton", "key:Tab"}
            << "planetOption" << true;
        QTest::newRow("planet, then moon, Tab from ВЫХОД")
            << QStringList{"click:planetOption", "click:moonOption", "focus:exitButton", "key:Tab"}
            << "moonOption" << false;
        // Releasing the mouse away from planetOption does not select it, so the group is still
        // entered at moonOption.
        QTest::newRow("mouse released off the other option, Tab from ВЫХОД")
            << QStringList{"drag-off:planetOption", "focus:exitButton", "key:Tab"} << "moonOption"
            << false;
    }
    // The mode is also checked through openAttackWindowButton, which is shown only in planet mode.
    void optionGroupIsOneTabStop() {
        QFETCH(QStringList, steps);
        QFETCH(QString, focus);
        QFETCH(bool, planet);
        activate();
        RunSteps(mainWindow_.get(), steps);
        QCOMPARE(FocusName(), focus);
        QCOMPARE(option("planetOption")->isChecked(), planet);
        QCOMPARE(button("openAttackWindowButton")->isVisible(), planet);
    }

    // Enter and Space press the push button that has the focus; Enter in a
    // text box and Escape press nothing. ("ВЫХОД", which ends the program, is
    // pressed in the lifecycle tests.)
    void keysOnButtons_data() {
        // effect names what the key steps should cause: "calculated", "information", "attack
        // window", "plan window", or "" for nothing at all.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("effect");
        for (const char* key : {"Return", "Enter", "Space"}) {
            const QString press = QStringLiteral("key:") + QLatin1String(key);
            QTest::addRow("%s on Рассчет", key)
                << QStringList{"focus:calculateButton", press} << "calculated";
            QTest::addRow("%s on Инфо", key)
                << QStringList{"focus:infoButton", press} << "information";
            QTest::addRow("%s on Посчитать", key)
                << QStringList{"click:planetOption", "focus:openAttackWindowButton", press}
                << "attack window";
            QTest::addRow("%s on План атаки", key)
                << QStringList{"focus:planButton", press} << "plan window";
        }
        // Escape on a focused push button presses nothing, and Return, Enter and Escape in
        // shipCountBox press nothing either, since no button is the default one, as startState
        // checks.
        QTest::newRow("Escape on Рассчет")
            << QStringList{"focus:calculateButton", "key:Escape"} << "";
        QTest::newRow("Escape on План атаки")
            << QStringList{"focus:planButton", "key:Escape"} << "";
        QTest::newRow("Escape on Посчитать")
            << QStringList{"click:planetOption", "focus:openAttackWindowButton", "key:Escape"}
            << "";
        for (const char* key : {"Return", "Enter", "Escape"}) {
            QTest::addRow("%s in a text box", key)
                << QStringList{"focus:shipCountBox", QStringLiteral("key:") + QLatin1String(key)}
                << "";
        }
    }
    void keysOnButtons() {
        QFETCH(QStringList, steps);
        QFETCH(QString, effect);
        activate();
        // With 8500 and 151 typed, a calculation turns destructionChanceBox from 0 to 96, as the
        // "moon, chance" calculation row shows, so a press of Рассчет can be told apart from no
        // press.
        Type(box("diameterBox"), QStringLiteral("8500"));
        Type(box("shipCountBox"), QStringLiteral("151"));
        MessageReader reader;
        RunSteps(mainWindow_.get(), steps);
        QCOMPARE(box("destructionChanceBox")->text(),
                 effect == QLatin1String("calculated") ? "96" : "0");
        QCOMPARE(reader.message().shown, effect == QLatin1String("information"));
        const QWidget* attackWindow = TopLevel("attackWindow");
        QCOMPARE(attackWindow && attackWindow->isVisible(),
                 effect == QLatin1String("attack window"));
        // The plan window opens and types nothing into the boxes.
        const QWidget* planWindow = TopLevel("planWindow");
        QCOMPARE(planWindow && planWindow->isVisible(), effect == QLatin1String("plan window"));
        // The count typed before the steps must survive every row, which also shows the plan
        // window writes nothing into the boxes.
        QCOMPARE(box("shipCountBox")->text(), QStringLiteral("151"));
        // No key on any of these buttons hides or closes the main window.
        QVERIFY(mainWindow_->isVisible());
    }

    // The window starts in moon mode with every box at 0 and the focus in diameterBox; no button
    // is the default, which is why Enter in a text box presses nothing.
    void startState() {
        QVERIFY(option("moonOption")->isChecked());
        QVERIFY(!option("planetOption")->isChecked());
        QVERIFY(button("openAttackWindowButton")->isHidden());
        for (const char* name :
             {"diameterBox", "shipCountBox", "destructionChanceBox", "lossChanceBox"}) {
            QCOMPARE(box(name)->text(), QStringLiteral("0"));
        }
        QCOMPARE(label("diameterCaption")->text(), QStringLiteral("Диаметр Луны:"));
        QCOMPARE(label("shipCountCaption")->text(), QStringLiteral("Количество ЗС:"));
        QCOMPARE(label("lossChanceCaption")->text(), QStringLiteral("Шанс потери ЗС(%):"));
        QCOMPARE(mainWindow_->focusWidget(), box("diameterBox"));
        for (const char* name : {"calculateButton", "infoButton", "openAttackWindowButton",
                                 "exitButton", "planButton"}) {
            QVERIFY(!button(name)->isDefault());
        }
    }

    // Steps as RunSteps takes them, from the focus on moonOption.
    void modeSwitch_data() {
        // The expected loss caption is a column of its own because the start text stays when no
        // real switch happens, as when moonOption is clicked while moon is already selected.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("planet");
        QTest::addColumn<QString>("lossChanceCaption");
        const QString atStart = QStringLiteral("Шанс потери ЗС(%):");
        QTest::newRow("planet") << QStringList{"click:planetOption"} << true << kPlanetCaptions[2];
        QTest::newRow("planet, then moon")
            << QStringList{"click:planetOption", "click:moonOption"} << false << kMoonCaptions[2];
        QTest::newRow("planet by keyboard")
            << QStringList{"key:Down"} << true << kPlanetCaptions[2];
        QTest::newRow("planet, then moon by keyboard")
            << QStringList{"key:Down", "key:Up"} << false << kMoonCaptions[2];
        QTest::newRow("moon while moon is selected")
            << QStringList{"click:moonOption"} << false << atStart;
        // Clicking the labels beside the options selects neither option, so the mode and the start
        // caption stay.
        QTest::newRow("the label beside an option")
            << QStringList{"click:planetCaption", "click:moonCaption"} << false << atStart;
    }
    void modeSwitch() {
        QFETCH(QStringList, steps);
        QFETCH(bool, planet);
        QFETCH(QString, lossChanceCaption);
        activate();
        // The focus starts on moonOption so that the Down and Up steps move the selection within
        // the option group.
        option("moonOption")->setFocus();
        RunSteps(mainWindow_.get(), steps);
        QCOMPARE(option("planetOption")->isChecked(), planet);
        QCOMPARE(option("moonOption")->isChecked(), !planet);
        QCOMPARE(button("openAttackWindowButton")->isVisible(), planet);
        // План атаки stays visible whichever mode is chosen, unlike Посчитать.
        QVERIFY(button("planButton")->isVisible());  // in either mode
        const QString* captions = planet ? kPlanetCaptions : kMoonCaptions;
        QCOMPARE(label("diameterCaption")->text(), captions[0]);
        QCOMPARE(label("shipCountCaption")->text(), captions[1]);
        QCOMPARE(label("lossChanceCaption")->text(), lossChanceCaption);
    }

    // Whatever the boxes hold, numbers, "abc" or nothing, stays through three mode switches; the
    // ЗС count that planetOptionResetsShipCount shows being reset is therefore not the box text.
    void modeSwitchKeepsBoxes() {
        const char* names[] = {"diameterBox", "shipCountBox", "destructionChanceBox",
                               "lossChanceBox"};
        const QStringList typed{"8500", "151", "abc", ""};
        for (int i = 0; i < 4; ++i) Type(box(names[i]), typed[i]);
        for (const char* mode : {"planetOption", "moonOption", "planetOption"}) {
            Click(option(mode));
            for (int i = 0; i < 4; ++i) QCOMPARE(box(names[i])->text(), typed[i]);
        }
    }

    // Each box's accessible name is the caption beside it, colon included, and follows the caption
    // when the mode changes; destructionChanceBox keeps its name in planet mode.
    void accessibleNamesFollowCaptions() {
        const auto name = [](QWidget* control) {
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        };
        QCOMPARE(name(box("diameterBox")), QStringLiteral("Диаметр Луны:"));
        QCOMPARE(name(box("shipCountBox")), QStringLiteral("Количество ЗС:"));
        QCOMPARE(name(box("destructionChanceBox")), QStringLiteral("Шанс уничтожения(%):"));
        QCOMPARE(name(box("lossChanceBox")), QStringLiteral("Шанс потери ЗС(%):"));
        Click(option("planetOption"));
        QCOMPARE(name(box("diameterBox")), kPlanetCaptions[0]);
        QCOMPARE(name(box("shipCountBox")), kPlanetCaptions[1]);
        QCOMPARE(name(box("lossChanceBox")), kPlanetCaptions[2]);
        QCOMPARE(name(option("planetOption")), QStringLiteral("Планетарное уничтожение"));
    }

    void calculation_data() {
        QTest::addColumn<bool>("planet");
        QTest::addColumn<QStringList>("typed");     // diameterBox to destructionChanceBox
        QTest::addColumn<QStringList>("expected");  // shipCountBox to lossChanceBox
        // Moon with a count and chance 0 fills in the chance, 96, and the loss, 104, and rewrites
        // "0151" as "151"; with a count of 0 and a chance of 50 it fills in the required count,
        // 41, and a loss of 54; empty boxes come back as 0.
        QTest::newRow("moon, chance")
            << false << QStringList{"8500", "0151", "0"} << QStringList{"151", "96", "104"};
        QTest::newRow("moon, required count")
            << false << QStringList{"8500", "0", "50"} << QStringList{"41", "50", "54"};
        QTest::newRow("moon, empty boxes become 0")
            << false << QStringList{"8500", "", ""} << QStringList{"0", "0", "0"};
        // A planet with a total attack of 36125000 in shipCountBox gets a chance of 50 and a loss
        // of 50, and the attack stays in the box.
        QTest::newRow("planet") << true << QStringList{"8500", "36125000", "0"}
                                << QStringList{"36125000", "50", "50"};
    }
    void calculation() {
        QFETCH(bool, planet);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, expected);
        if (planet) Click(option("planetOption"));
        calculate(typed[0], typed[1], typed[2]);
        // The calculation rewrites the other three boxes but leaves diameterBox exactly as typed.
        QCOMPARE(box("diameterBox")->text(), typed[0]);
        QCOMPARE((QStringList{box("shipCountBox")->text(), box("destructionChanceBox")->text(),
                              box("lossChanceBox")->text()}),
                 expected);
    }

    // The planet calculation's loss chance starts from the ЗС count, which
    // the planet option resets each time it is selected.
    void planetOptionResetsShipCount() {
        // Two rounds show the reset happens every time planet is selected, not only the first.
        for (int round = 0; round < 2; ++round) {
            // A moon calculation first gives a loss of 104 from the count of 151, so the planet
            // round below would show a non-zero loss if that count survived.
            calculate(QStringLiteral("8500"), QStringLiteral("151"), QStringLiteral("0"));
            QCOMPARE(box("lossChanceBox")->text(), QStringLiteral("104"));
            Click(option("planetOption"));
            // A chance of 0 leaves the loss chance computed from the count.
            calculate(QStringLiteral("8500"), QStringLiteral("100"), QStringLiteral("0"));
            QCOMPARE(box("destructionChanceBox")->text(), QStringLiteral("0"));
            QCOMPARE(box("lossChanceBox")->text(), QStringLiteral("0"));
            Click(option("moonOption"));
        }
    }

    // The boxes take the user's decimal separator: a diameter of 8500.5 with
    // one ЗС loses 8.5005, 9 in all, where 8500 would give 8 (a tie, to even).
    void decimalSeparator_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("diameter");
        // An empty loss column selects the error branch: the separator of the other locale is not
        // accepted.
        QTest::addColumn<QString>("loss");  // "" for an error on diameterBox
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("Russian, comma") << russian << "8500,5"
                                        << "9";
        QTest::newRow("English, point") << english << "8500.5"
                                        << "9";
        QTest::newRow("Russian, point") << russian << "8500.5"
                                        << "";
        QTest::newRow("English, comma") << english << "8500,5"
                                        << "";
    }
    void decimalSeparator() {
        QFETCH(QLocale, locale);
        QFETCH(QString, diameter);
        QFETCH(QString, loss);
        // The default locale is set before the boxes are read, so the calculation parses with the
        // row's separator.
        QLocale::setDefault(locale);
        MessageReader reader;
        calculate(diameter, QStringLiteral("1"), QStringLiteral("0"));
        if (loss.isEmpty()) {
            VerifyErrorMessage(reader.message(), QStringLiteral("Несоответствие типа"),
                               QStringLiteral("Поле «Диаметр Луны»: «%1».").arg(diameter));
            // On the type error the loss box keeps the 0 the window started with.
            QCOMPARE(box("lossChanceBox")->text(), QStringLiteral("0"));
        } else {
            QVERIFY(!reader.message().shown);
            // The destruction chance with one ЗС is 8 for 8500.5 as well, so only the loss tells
            // the decimal part was read.
            QCOMPARE(box("destructionChanceBox")->text(), QStringLiteral("8"));
            QCOMPARE(box("lossChanceBox")->text(), loss);
        }
    }

    // -reverse and the like turn the application right to left; the window keeps
    // its designed layout and draws the picture where it was designed.
    void keepsLeftToRight() {
        // The direction is set before a new window is built, so the window under test is made
        // while the application is right to left, not the one init opened earlier.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        mainWindow_ = std::make_unique<MainWindow>(sharedTotalAttack_);
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow_.get()));
        QCOMPARE(mainWindow_->layoutDirection(), Qt::LeftToRight);
        for (const ControlRow& row : kControls) {
            const QWidget* control = Child(mainWindow_.get(), row.name);
            QCOMPARE(control->layoutDirection(), Qt::LeftToRight);
            // Each control's geometry must still equal the pixels its table row gives, unmirrored.
            QCOMPARE(control->geometry(), Pixels(row));
        }
        VerifyPictureShown(*mainWindow_);
    }

    void informationMessage() {
        // The text breaks lines with carriage returns and writes the backslashes between paired
        // words as escaped backslashes in the literal.
        const QString expected = QString::fromUtf8(
            "Данный симулятор рассчитывает шанс уничтожения планеты или луны, а также сколько надо "
            "ЗС для уничтожения луны.\r\r"
            "Для рассчета шанса уничтожения планеты\\луны укажите диаметр планеты\\луны, "
            "количество "
            "ЗС\\суммарную атаку СНЗ и нажмите РАССЧЕТ.\r"
            "Например, диаметр:8500, количество ЗС:151. Симулятор выведет шанс уничтожения и шанс "
            "потери уничтожителей.\r\r"
            "Для рассчета количества ЗС, укажите диаметр луны и требуемый шанс уничтожения. В поле "
            "КОЛИЧЕСТВО ЗС должно стоять 0. \r\r"
            "Также, если необходимо, можно подсчитать суммарную атаку СНЗ. Для этого для "
            "планетарного уничтожения нажмите кнопку ПОСЧИТАТЬ, в открывшемся окне введите данные. "
            "При рассчете шанса получившаяся суммарная атака автоматически вставится в нужное "
            "поле.\r\r"
            "ВНИМАНИЕ! Все числа должны быть целыми!\r\r"
            "По всем вопросам, ошибкам, предложениям обращайтесь к Varnek =)");
        QCOMPARE(MainWindow::InformationMessage(), expected);

        Type(box("diameterBox"), QStringLiteral("8500"));
        MessageReader reader;
        Click(button("infoButton"));
        const Message& message = reader.message();
        QVERIFY(message.shown);
        // The box is titled Quillmor, shows the information icon, blocks the whole application and
        // offers Ok alone.
        QCOMPARE(message.title, QStringLiteral("Quillmor"));
        QCOMPARE(message.icon, QMessageBox::Information);
        QCOMPARE(message.modality, Qt::ApplicationModal);
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Every carriage return starts a line on screen.
        QCOMPARE(message.shownText,
                 QString(expected).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        // Split at blank lines the text gives six paragraphs, and the second one, about the chance
        // calculation, runs over exactly two lines.
        const QStringList paragraphs = message.shownText.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 6);
        QCOMPARE(paragraphs[1].count(QLatin1Char('\n')), 1);
        // Showing the information changes no box: the typed diameter stays and no calculation
        // fills in the chance.
        QCOMPARE(box("diameterBox")->text(), QStringLiteral("8500"));
        QCOMPARE(box("destructionChanceBox")->text(), QStringLiteral("0"));
    }

    // Each failure stops the calculation at its step; the boxes show what it
    // wrote before, and the message names the error and the box that failed.
    void errors_data() {
        // moonFirst runs a moon calculation of 8500 and 151 first; totalAttack is put in the
        // shared total attack before the mode is chosen; field names the box expected to get the
        // focus; naming is the text the message must give for it.
        QTest::addColumn<bool>("moonFirst");  // a moon calculation 8500/151 before
        QTest::addColumn<int>("totalAttack");
        QTest::addColumn<bool>("planet");
        QTest::addColumn<QStringList>("typed");  // diameterBox to lossChanceBox
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("field");      // the failing box, "" when none
        QTest::addColumn<QString>("naming");     // how the message names it
        QTest::addColumn<QStringList>("after");  // shipCountBox to lossChanceBox

        QTest::newRow("moon, empty diameter")
            << false << 0 << false << QStringList{"", "", "", "7"} << "Несоответствие типа"
            << "diameterBox"
            << "Поле «Диаметр Луны»: пусто." << QStringList{"0", "0", "7"};
        QTest::newRow("moon, mistyped chance")
            << false << 0 << false << QStringList{"8500", "0", "5o", "7"} << "Несоответствие типа"
            << "destructionChanceBox"
            << "Поле «Шанс уничтожения(%)»: «5o»." << QStringList{"0", "5o", "7"};
        // 40000 is past 32767, the largest signed 16-bit value, so the count overflows and the
        // message names shipCountBox.
        QTest::newRow("moon, count beyond 16 bits")
            << false << 0 << false << QStringList{"8500", "40000", "0", "7"} << "Переполнение"
            << "shipCountBox"
            << "Поле «Количество ЗС»: «40000»." << QStringList{"40000", "0", "7"};
        // Some failures name no box, like this negative diameter and the division by zero below;
        // the focus check is then skipped.
        QTest::newRow("moon, negative diameter")
            << false << 0 << false << QStringList{"-1", "4", "0", "7"} << "Недопустимый аргумент"
            << ""
            << "" << QStringList{"4", "0", "7"};
        QTest::newRow("moon, required count for diameter 10000")
            << false << 0 << false << QStringList{"10000", "0", "50", "7"} << "Деление на ноль"
            << ""
            << "" << QStringList{"0", "50", "7"};
        QTest::newRow("moon, required count for a moon above 10000")
            << false << 0 << false << QStringList{"12100", "0", "96", "7"}
            << "Недопустимый аргумент"
            << "diameterBox"
            << "Поле «Диаметр Луны»: «12100»." << QStringList{"0", "96", "7"};
        QTest::newRow("moon, required count beyond 16 bits")
            << false << 0 << false << QStringList{"9900", "0", "96", "7"} << "Переполнение"
            << ""
            << "" << QStringList{"0", "96", "7"};
        // After the moon calculation the chance box shows 96 although 0 was typed, and the loss
        // becomes 0, so the planet calculation writes these before the empty diameter stops it.
        QTest::newRow("planet, empty diameter after a moon calculation")
            << true << 0 << true << QStringList{"", "1000", "0", "7"} << "Несоответствие типа"
            << "diameterBox"
            << "Поле «Диаметр Планеты»: пусто." << QStringList{"1000", "96", "0"};
        // A non-zero shared total attack replaces the typed 1000 in shipCountBox, and the chance
        // and loss become 0 before the diameter fails.
        QTest::newRow("planet, empty diameter with a total attack")
            << false << 5000 << true << QStringList{"", "1000", "3", "7"} << "Несоответствие типа"
            << "diameterBox"
            << "Поле «Диаметр Планеты»: пусто." << QStringList{"5000", "0", "0"};
        QTest::newRow("planet, mistyped attack")
            << false << 0 << true << QStringList{"8500", "12x", "0", "7"} << "Несоответствие типа"
            << "shipCountBox"
            << "Поле «Суммарная атака СНЗ»: «12x»." << QStringList{"12x", "0", "0"};
        // A planet diameter of 0 ends in a division by zero that names no box.
        QTest::newRow("planet, diameter 0")
            << false << 0 << true << QStringList{"0", "100", "0", "7"} << "Деление на ноль"
            << ""
            << "" << QStringList{"100", "0", "0"};
    }
    void errors() {
        QFETCH(bool, moonFirst);
        QFETCH(int, totalAttack);
        QFETCH(bool, planet);
        QFETCH(QStringList, typed);
        QFETCH(QString, error);
        QFETCH(QString, field);
        QFETCH(QString, naming);
        QFETCH(QStringList, after);

        if (moonFirst)
            calculate(QStringLiteral("8500"), QStringLiteral("151"), QStringLiteral("0"));
        // The total attack is set after any moon calculation and before planet mode is chosen, so
        // the planet calculation finds it.
        sharedTotalAttack_.TotalAttack = totalAttack;
        if (planet) Click(option("planetOption"));
        Type(box("lossChanceBox"), typed[3]);
        MessageReader reader;
        calculate(typed[0], typed[1], typed[2]);

        // The message must give the row's error and the naming of the failing box, or no naming
        // when the row gives none.
        VerifyErrorMessage(reader.message(), error, naming);

        // A failing calculation keeps the main window open, and diameterBox keeps its text even
        // when it is the box that failed.
        QVERIFY(mainWindow_->isVisible());
        QCOMPARE(box("diameterBox")->text(), typed[0]);
        QCOMPARE((QStringList{box("shipCountBox")->text(), box("destructionChanceBox")->text(),
                              box("lossChanceBox")->text()}),
                 after);
        // The focus moves to the failing box only when the error names one.
        if (!field.isEmpty())
            QCOMPARE(mainWindow_->focusWidget(), box(field.toLatin1().constData()));
        // No failing calculation may change the shared total attack.
        QCOMPARE(sharedTotalAttack_.TotalAttack, totalAttack);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
