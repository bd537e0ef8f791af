#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "core/plan.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace quillmor {

class MainWindow;

// The plan of an attack: for the diameter typed in the main window, in its mode, and for a
// planet the attack window's fleet, the fewest ships (or least attack) that show each chance.
// Choosing a row types its numbers where "Рассчет" (and for a fleet "Посчитать") reads them;
// it presses nothing.
class PlanWindow : public QWidget {
    Q_OBJECT

public:
    // Created hidden. `mainWindow` and `sharedTotalAttack` outlive it.
    PlanWindow(MainWindow& mainWindow, SharedTotalAttack& sharedTotalAttack);

    // Makes the plan for what is typed now and shows it. A text that the windows cannot read
    // gets their error box instead, on the window that holds it, and this window goes.
    void ShowPlanOfTypedTexts();

    // Controls, top to bottom.
    QLabel* TitleCaption;  // what the table lists, or why there is nothing to list
    QTableWidget* PlanTable;
    QLabel* NoteCaption;  // what choosing the last row filled in, or why it filled nothing
    QPushButton* TakeButton;

    // The player's acts.
    void TakeClicked();       // "Взять": the selected row
    void RowChosen(int row);  // a row double-clicked, or Enter on it

private:
    // What the plan was made for: the texts as typed when it was made.
    struct Inputs {
        bool planet = false;
        QString diameterText;
        AttackWindowState fleet;  // planet only
    };

    Inputs TypedInputs() const;
    // Fills the table with the rows; the headings and the title line from the core's words.
    void ShowMoonRows(const std::vector<MoonPlanRow>& rows);
    void ShowPlanetRows(const std::vector<PlanetPlanRow>& rows);
    void ShowRefusal(PlanRefusal refusal);
    // Shows the filled table, as wide as its columns, with its first row current.
    void ShowTable();
    void SetTitle(const QString& title);

    void TakeMoonRow(const MoonPlanRow& row);
    void TakePlanetRow(const PlanetPlanRow& row);
    // Selects the plan's mode in the main window, as the player's click would.
    void SelectMode(bool planet);

    MainWindow& mainWindow_;
    SharedTotalAttack& sharedTotalAttack_;
    Inputs inputs_;
    std::vector<MoonPlanRow> moonRows_;
    std::vector<PlanetPlanRow> planetRows_;
};

}  // namespace quillmor
