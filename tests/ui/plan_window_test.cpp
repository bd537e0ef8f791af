// The plan window, opened by "План атаки" and driven as a player would: the core's rows in a
// table, a row chosen by mouse or keyboard filling the boxes that "Рассчет" and "Посчитать"
// read, refusals, and texts that the windows cannot read.
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "core/conversions.h"
#include "core/messages.h"
#include "core/plan.h"
#include "support.h"
#include "ui/attack_window.h"
#include "ui/look.h"
#include "ui/main_window.h"

using namespace quillmor;
using namespace quillmor::test;

namespace {

// A fleet as the player types it in the attack window: "СНЗ" or "тосы", admiral level,
// weapons technology, combat experience. Empty: the attack window is never opened.
using Fleet = QStringList;

// The Russian notation that the tests pin.
const NumberFormat kComma{","};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A title as the window shows it: on one line, wrapped by the window.
QString OneLine(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// What the table should show, row by row, cell by cell, from the core's own plan.
std::vector<QStringList> MoonCells(const std::vector<MoonPlanRow>& rows) {
    std::vector<QStringList> cells;
    for (const MoonPlanRow& row : rows) {
        cells.push_back(
            {QString::number(row.Chance), QString::number(row.Ships), QString::number(row.Loss)});
    }
    return cells;
}
std::vector<QStringList> PlanetCells(const std::vector<PlanetPlanRow>& rows) {
    std::vector<QStringList> cells;
    for (const PlanetPlanRow& row : rows) {
        QStringList line{QString::number(row.Chance), QString::number(row.Attack),
                         QString::number(row.Loss)};
        if (row.Fleet) {
            line << QString::number(row.Fleet->Ships) << QString::number(row.Fleet->TotalAttack)
                 << QString::number(row.Fleet->Chance) << QString::number(row.Fleet->Loss);
        } else {
            line << Text(PlanColumnWords().outOfReach) << ""
                 << ""
                 << "";
        }
        cells.push_back(line);
    }
    return cells;
}

// The fleet's record as the attack window would hand it over: the start texts when the window
// was never opened.
AttackWindowState FleetRecord(const Fleet& fleet) {
    AttackWindowState record;
    if (fleet.isEmpty()) return record;
    record.TosMode = fleet[0] == QStringLiteral("тосы");
    record.SnzMode = !record.TosMode;
    record.AdmiralLevelText = fleet[1].toStdString();
    record.WeaponsTechText = fleet[2].toStdString();
    record.ExperienceText = fleet[3].toStdString();
    return record;
}

QString AccessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

}  // namespace

class PlanWindowTest : public QObject, MainWindowFixture {
    Q_OBJECT

private:
    QLineEdit* box(const char* name) const { return Child<QLineEdit>(mainWindow_.get(), name); }
    QPushButton* button(const char* name) const {
        return Child<QPushButton>(mainWindow_.get(), name);
    }
    QRadioButton* option(const char* name) const {
        return Child<QRadioButton>(mainWindow_.get(), name);
    }
    QWidget* planWindow() const { return TopLevel("planWindow"); }
    QTableWidget* table() const { return Child<QTableWidget>(planWindow(), "planTable"); }
    QLineEdit* attackBox(const char* name) const {
        return Child<QLineEdit>(TopLevel("attackWindow"), name);
    }

    // The main window's mode and diameter, and the fleet typed in the attack window.
    void typeInputs(bool planet, const QString& diameter, const Fleet& fleet) {
        if (planet) Click(option("planetOption"));
        Type(box("diameterBox"), diameter);
        if (fleet.isEmpty()) return;
        Click(button("openAttackWindowButton"));
        QWidget* attackWindow = TopLevel("attackWindow");
        QVERIFY(QTest::qWaitForWindowExposed(attackWindow));
        const bool tos = fleet[0] == QStringLiteral("тосы");
        Click(Child(attackWindow, tos ? "tosOption" : "snzOption"));
        Type(attackBox("admiralLevelBox"), fleet[1]);
        Type(attackBox("weaponsTechBox"), fleet[2]);
        Type(attackBox("experienceBox"), fleet[3]);
    }

    void pressPlan() {
        Click(button("planButton"));
        QVERIFY(planWindow());
        QVERIFY(QTest::qWaitForWindowExposed(planWindow()));
    }

    QStringList tableRow(int row) const {
        QStringList cells;
        for (int column = 0; column < table()->columnCount(); ++column) {
            const QTableWidgetItem* cell = table()->item(row, column);
            cells << (cell ? cell->text() : QString());
        }
        return cells;
    }
    QStringList headings() const {
        QStringList words;
        for (int column = 0; column < table()->columnCount(); ++column)
            words << table()->horizontalHeaderItem(column)->text();
        return words;
    }

    // The table's row for `chance`, -1 when it lists none.
    int rowOf(int chance) const {
        for (int row = 0; row < table()->rowCount(); ++row) {
            if (table()->item(row, 0)->text() == QString::number(chance)) return row;
        }
        return -1;
    }

    // Chooses the table's row as the player does: "double-click", "Enter" on the selected row,
    // "Взять" clicked, or Tab from the table to "Взять" and Space or Return.
    void choose(int row, const QString& how) {
        planWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(planWindow()));
        table()->setFocus();
        table()->scrollToItem(table()->item(row, 0));
        const QRect place = table()->visualItemRect(table()->item(row, 1));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(table()->currentRow(), row);
        auto* take = Child<QPushButton>(planWindow(), "takeButton");
        if (how == QLatin1String("double-click")) {
            QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, place.center());
        } else if (how == QLatin1String("Enter")) {
            QTest::keyClick(table(), Qt::Key_Enter);
        } else if (how == QLatin1String("Взять")) {
            Click(take);
        } else {
            QTest::keyClick(table(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), take);
            QTest::keyClick(take,
                            how.endsWith(QLatin1String("Space")) ? Qt::Key_Space : Qt::Key_Return);
        }
    }

    QStringList mainBoxes() const {
        return {box("diameterBox")->text(), box("shipCountBox")->text(),
                box("destructionChanceBox")->text(), box("lossChanceBox")->text()};
    }

private slots:
    void init() { QVERIFY(OpenMainWindow()); }
    void cleanup() {
        mainWindow_.reset();
        ReleaseAttackWindow();
    }

    // The table holds the core's plan for what is typed, under the core's headings, and the
    // line above says what it lists; opening it types nothing anywhere.
    void showsTheCoresRows_data() {
        QTest::addColumn<bool>("planet");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<Fleet>("fleet");
        QTest::newRow("moon 8500") << false << "8500" << Fleet{};
        QTest::newRow("moon with a decimal comma") << false << "9999,44" << Fleet{};
        QTest::newRow("small moon, one ЗС for every chance") << false << "10" << Fleet{};
        QTest::newRow("planet, the attack window never opened") << true << "8500" << Fleet{};
        QTest::newRow("planet, тосы") << true << "8500" << Fleet{"тосы", "10", "12", "500"};
        QTest::newRow("planet, СНЗ near the totals' limit")
            << true << "650000" << Fleet{"СНЗ", "1", "1", "1"};
        QTest::newRow("planet, СНЗ of 800 out of reach")
            << true << "8500" << Fleet{"СНЗ", "0", "-9", "-99"};
    }
    void showsTheCoresRows() {
        QFETCH(bool, planet);
        QFETCH(QString, diameter);
        QFETCH(Fleet, fleet);
        typeInputs(planet, diameter, fleet);
        const QStringList boxesBefore = mainBoxes();
        pressPlan();

        const PlanWords& words = PlanColumnWords();
        const AttackWindowState record = FleetRecord(fleet);
        std::vector<QStringList> expected;
        QStringList expectedHeadings;
        QString title;
        if (planet) {
            expected = PlanetCells(PlanPlanet(diameter.toStdString(), &record, kComma));
            expectedHeadings = {Text(words.chance),      Text(words.attack),
                                Text(words.loss),        Text(PlanFleetShipsWord(record.TosMode)),
                                Text(words.fleetAttack), Text(words.fleetChance),
                                Text(words.fleetLoss)};
            const PlanFleetTexts described{record.TosMode, record.AdmiralLevelText,
                                           record.WeaponsTechText, record.ExperienceText};
            title = Text(PlanTitle(true, diameter.toStdString(), &described));
        } else {
            expected = MoonCells(PlanMoon(diameter.toStdString(), kComma));
            expectedHeadings = {Text(words.chance), Text(words.ships), Text(words.loss)};
            title = Text(PlanTitle(false, diameter.toStdString(), nullptr));
        }
        QVERIFY(!expected.empty());
        QCOMPARE(headings(), expectedHeadings);
        QCOMPARE(table()->rowCount(), int(expected.size()));
        for (int row = 0; row < int(expected.size()); ++row)
            QCOMPARE(tableRow(row), expected[std::size_t(row)]);
        QCOMPARE(Child<QLabel>(planWindow(), "titleCaption")->text(), OneLine(title));
        QVERIFY(title.contains(diameter));

        QVERIFY(table()->isVisible());
        QCOMPARE(AccessibleName(table()), QString(title).replace(QLatin1Char('\n'), ' '));
        auto* take = Child<QPushButton>(planWindow(), "takeButton");
        QVERIFY(take->isEnabled());
        QCOMPARE(AccessibleName(take), QStringLiteral("Взять выбранную строку"));
        QCOMPARE(planWindow()->font(), Look::DialogFont());
        QCOMPARE(planWindow()->windowTitle(), QStringLiteral("План атаки"));

        QCOMPARE(mainBoxes(), boxesBefore);
        QCOMPARE(option("planetOption")->isChecked(), planet);
        QCOMPARE(TopLevel("attackWindow") != nullptr, !fleet.isEmpty());
    }

    // A row chosen types its numbers where the calculations read them and presses nothing;
    // "Рассчет" (after "Посчитать" for a fleet) then shows at least the row's chance.
    void choosingARow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("planet");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<Fleet>("fleet");
        QTest::addColumn<int>("chance");
        // The main window's mode and the attack window's kind of ship switched after the plan.
        QTest::addColumn<bool>("otherModeMeanwhile");
        for (const char* how :
             {"double-click", "Enter", "Взять", "Tab to Взять, Space", "Tab to Взять, Return"}) {
            QTest::addRow("moon 8500, 50 %%, %s", how)
                << how << false << "8500" << Fleet{} << 50 << false;
            QTest::addRow("planet 8500, тосы, 50 %%, %s", how)
                << how << true << "8500" << Fleet{"тосы", "10", "12", "500"} << 50 << false;
        }
        QTest::newRow("moon 8500 at the cap, 150 ЗС")
            << "double-click" << false << "8500" << Fleet{} << 96 << false;
        QTest::newRow("moon, decimal comma")
            << "Enter" << false << "9990,5" << Fleet{} << 3 << false;
        QTest::newRow("moon, planet chosen meanwhile")
            << "Взять" << false << "8500" << Fleet{} << 80 << true;
        QTest::newRow("planet, the attack window never opened")
            << "double-click" << true << "8500" << Fleet{} << 10 << false;
        QTest::newRow("planet, СНЗ at the cap")
            << "Enter" << true << "8500" << Fleet{"СНЗ", "10", "12", "500"} << 96 << false;
        QTest::newRow("planet, moon and тосы chosen meanwhile")
            << "Взять" << true << "8500" << Fleet{"СНЗ", "3", "4", "5"} << 30 << true;
        QTest::newRow("planet, moon and СНЗ chosen meanwhile")
            << "Enter" << true << "8500" << Fleet{"тосы", "3", "4", "5"} << 70 << true;
    }
    void choosingARow() {
        QFETCH(QString, how);
        QFETCH(bool, planet);
        QFETCH(QString, diameter);
        QFETCH(Fleet, fleet);
        QFETCH(int, chance);
        QFETCH(bool, otherModeMeanwhile);
        typeInputs(planet, diameter, fleet);
        // Texts that "Рассчет" would fail on or ask the other way round with, unless replaced.
        Type(box("shipCountBox"), QStringLiteral("0"));
        Type(box("destructionChanceBox"), QStringLiteral("7"));
        pressPlan();
        const int row = rowOf(chance);
        QVERIFY(row >= 0);
        const QStringList cells = tableRow(row);
        if (otherModeMeanwhile) {
            Click(option(planet ? "moonOption" : "planetOption"));
            Type(box("diameterBox"), QStringLiteral("1234"));
            // The other kind of ship too, which puts its own levels into the boxes.
            if (QWidget* attackWindow = TopLevel("attackWindow")) {
                const bool tos = Child<QRadioButton>(attackWindow, "tosOption")->isChecked();
                Click(Child(attackWindow, tos ? "snzOption" : "tosOption"));
                Type(attackBox("experienceBox"), QStringLiteral("7"));
            }
        }

        choose(row, how);

        QCOMPARE(option("planetOption")->isChecked(), planet);
        QCOMPARE(box("diameterBox")->text(), diameter);
        QCOMPARE(box("lossChanceBox")->text(), QStringLiteral("0"));  // nothing pressed
        if (planet) {
            QWidget* attackWindow = TopLevel("attackWindow");
            QVERIFY(attackWindow && attackWindow->isVisible());
            const AttackWindowState record = FleetRecord(fleet);
            QCOMPARE(Child<QRadioButton>(attackWindow, "tosOption")->isChecked(), record.TosMode);
            QCOMPARE(attackBox("admiralLevelBox")->text(), Text(record.AdmiralLevelText));
            QCOMPARE(attackBox("weaponsTechBox")->text(), Text(record.WeaponsTechText));
            QCOMPARE(attackBox("experienceBox")->text(), Text(record.ExperienceText));
            QCOMPARE(attackBox("shipCountBox")->text(), cells[3]);
            QCOMPARE(attackBox("totalAttackBox")->text(), QStringLiteral("800000"));
            QCOMPARE(sharedTotalAttack_.TotalAttack, 0);

            Click(Child(attackWindow, "computeButton"));
            QCOMPARE(attackBox("totalAttackBox")->text(), cells[4]);
        } else {
            QCOMPARE(box("shipCountBox")->text(), cells[1]);
            QCOMPARE(box("destructionChanceBox")->text(), cells[0]);
            QVERIFY(!TopLevel("attackWindow"));
        }

        MessageReader reader;
        Click(button("calculateButton"));
        QVERIFY(!reader.message().shown);
        QVERIFY2(box("destructionChanceBox")->text().toInt() >= chance,
                 qPrintable(box("destructionChanceBox")->text()));
        // The chance and loss that the row promised.
        if (planet) {
            QCOMPARE(box("destructionChanceBox")->text(), cells[5]);
            QCOMPARE(box("lossChanceBox")->text(), cells[6]);
        } else {
            QCOMPARE(box("lossChanceBox")->text(), cells[2]);
        }
    }

    // A row that the fleet cannot reach puts its attack into the main window only where
    // "Рассчет" will use it: not while a total attack from the attack window stands.
    void rowOutOfTheFleetsReach_data() {
        QTest::addColumn<int>("totalAttack");  // computed in the attack window before
        QTest::newRow("no total attack: the attack is typed") << 0;
        QTest::newRow("a total attack stands: nothing is typed") << 5000;
    }
    void rowOutOfTheFleetsReach() {
        QFETCH(int, totalAttack);
        // 800 a ship: the higher chances need more than 32767 of them.
        typeInputs(true, QStringLiteral("8500"), Fleet{"СНЗ", "0", "-9", "-99"});
        sharedTotalAttack_.TotalAttack = totalAttack;
        pressPlan();
        const int row = table()->rowCount() - 1;
        const QStringList cells = tableRow(row);
        QCOMPARE(cells[3], Text(PlanColumnWords().outOfReach));
        const QStringList attackBoxesBefore{attackBox("shipCountBox")->text(),
                                            attackBox("admiralLevelBox")->text()};
        Type(box("diameterBox"), QStringLiteral("9000"));
        const QStringList boxesBefore = mainBoxes();

        choose(row, QStringLiteral("double-click"));

        const QString note = Child<QLabel>(planWindow(), "noteCaption")->text();
        QCOMPARE(
            (QStringList{attackBox("shipCountBox")->text(), attackBox("admiralLevelBox")->text()}),
            attackBoxesBefore);
        if (totalAttack > 0) {
            QCOMPARE(mainBoxes(), boxesBefore);
            QVERIFY2(note.contains(QString::number(totalAttack)), qPrintable(note));
            return;
        }
        QCOMPARE(box("diameterBox")->text(), QStringLiteral("8500"));
        QCOMPARE(box("shipCountBox")->text(), cells[1]);
        QVERIFY2(note.contains(cells[1]), qPrintable(note));
        Click(button("calculateButton"));
        QCOMPARE(box("destructionChanceBox")->text(), cells[0]);
        QCOMPARE(box("lossChanceBox")->text(), cells[2]);
    }

    // Inputs that no count can serve: the window says why in the core's words, with no table
    // and nothing to take.
    void refusals_data() {
        QTest::addColumn<bool>("planet");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<Fleet>("fleet");
        QTest::addColumn<int>("refusal");  // PlanRefusal
        QTest::newRow("moon 10000")
            << false << "10000" << Fleet{} << int(PlanRefusal::MoonOutOfReach);
        QTest::newRow("planet 0") << true << "0" << Fleet{} << int(PlanRefusal::PlanetDiameterZero);
        QTest::newRow("admiral level that overflows")
            << true << "8500" << Fleet{"СНЗ", "20000", "1", "1"} << int(PlanRefusal::FleetOverflow);
        QTest::newRow("fleet without attack") << true << "8500" << Fleet{"СНЗ", "0", "0", "-1000"}
                                              << int(PlanRefusal::FleetWithoutAttack);
    }
    void refusals() {
        QFETCH(bool, planet);
        QFETCH(QString, diameter);
        QFETCH(Fleet, fleet);
        QFETCH(int, refusal);
        typeInputs(planet, diameter, fleet);
        const QStringList boxesBefore = mainBoxes();
        MessageReader reader;
        pressPlan();
        QCOMPARE(Child<QLabel>(planWindow(), "titleCaption")->text(),
                 Text(PlanRefusalText(PlanRefusal(refusal))));
        QVERIFY(!table()->isVisible());
        QCOMPARE(table()->rowCount(), 0);
        auto* take = Child<QPushButton>(planWindow(), "takeButton");
        QVERIFY(!take->isEnabled());
        Click(take);
        QCOMPARE(mainBoxes(), boxesBefore);
        QVERIFY(!reader.message().shown);

        // The next plan that has rows shows them again.
        Type(box("diameterBox"), QStringLiteral("8500"));
        if (!fleet.isEmpty()) {
            Type(attackBox("admiralLevelBox"), QStringLiteral("1"));
            Type(attackBox("experienceBox"), QStringLiteral("1"));
        }
        pressPlan();
        QVERIFY(table()->isVisible());
        QVERIFY(table()->rowCount() > 0);
        QVERIFY(take->isEnabled());
    }

    // A text that the windows cannot read gets their own error box, on the window that holds
    // it, with the focus on its box; a plan open before goes.
    void unreadableTexts_data() {
        QTest::addColumn<bool>("planet");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<Fleet>("fleet");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("naming");
        QTest::addColumn<QString>("window");  // where the focus goes
        QTest::addColumn<QString>("focus");   // "" for no box named
        QTest::newRow("moon, letters") << false << "abc" << Fleet{} << "Несоответствие типа"
                                       << "Поле «Диаметр Луны»: «abc»."
                                       << "mainWindow"
                                       << "diameterBox";
        QTest::newRow("moon, a point in the Russian notation")
            << false << "8500.5" << Fleet{} << "Несоответствие типа"
            << "Поле «Диаметр Луны»: «8500.5»."
            << "mainWindow"
            << "diameterBox";
        QTest::newRow("moon, negative") << false << "-8500" << Fleet{} << "Недопустимый аргумент"
                                        << ""
                                        << "mainWindow"
                                        << "";
        QTest::newRow("planet, empty") << true << "" << Fleet{} << "Несоответствие типа"
                                       << "Поле «Диаметр Планеты»: пусто."
                                       << "mainWindow"
                                       << "diameterBox";
        QTest::newRow("planet, admiral level")
            << true << "8500" << Fleet{"СНЗ", "x", "1", "1"} << "Несоответствие типа"
            << "Поле «Ур. Адмирала»: «x»."
            << "attackWindow"
            << "admiralLevelBox";
        QTest::newRow("planet, experience beyond 16 bits")
            << true << "8500" << Fleet{"тосы", "1", "6", "40000"} << "Переполнение"
            << "Поле «Боевой опыт»: «40000»."
            << "attackWindow"
            << "experienceBox";
    }
    void unreadableTexts() {
        QFETCH(bool, planet);
        QFETCH(QString, diameter);
        QFETCH(Fleet, fleet);
        QFETCH(QString, error);
        QFETCH(QString, naming);
        QFETCH(QString, window);
        QFETCH(QString, focus);
        // A plan of readable texts first, open when the unreadable one is asked for.
        Type(box("diameterBox"), QStringLiteral("8500"));
        pressPlan();
        mainWindow_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_.get()));
        typeInputs(planet, diameter, fleet);
        const QStringList boxesBefore = mainBoxes();

        MessageReader reader;
        Click(button("planButton"));
        QTRY_VERIFY(reader.message().shown);
        VerifyErrorMessage(reader.message(), error, naming);
        QVERIFY(!planWindow()->isVisible());
        QCOMPARE(mainBoxes(), boxesBefore);
        if (!focus.isEmpty()) {
            QWidget* holder = TopLevel(window.toLatin1().constData());
            QVERIFY(holder->isVisible());
            QCOMPARE(holder->focusWidget(), Child(holder, focus.toLatin1().constData()));
        }
    }

    // Each press makes the plan for what is typed then, in the same window.
    void reopensWithTheCurrentInputs() {
        Type(box("diameterBox"), QStringLiteral("8500"));
        pressPlan();
        QWidget* first = planWindow();
        first->close();
        QVERIFY(!first->isVisible());
        Type(box("diameterBox"), QStringLiteral("9000"));
        pressPlan();
        QCOMPARE(planWindow(), first);
        QVERIFY(first->isVisible());
        QCOMPARE(Child<QLabel>(first, "titleCaption")->text(),
                 OneLine(Text(PlanTitle(false, "9000", nullptr))));
        const std::vector<QStringList> expected = MoonCells(PlanMoon("9000", kComma));
        QCOMPARE(table()->rowCount(), int(expected.size()));
        QCOMPARE(tableRow(table()->rowCount() - 1), expected.back());

        // From planet mode, with the same window.
        Click(option("planetOption"));
        pressPlan();
        QCOMPARE(planWindow(), first);
        QCOMPARE(table()->columnCount(), 7);
        const AttackWindowState startFleet;
        QCOMPARE(tableRow(0), PlanetCells(PlanPlanet("9000", &startFleet, kComma)).front());
    }
};

QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
