#pragma once

#include <memory>

#include <QString>
#include <QWidget>

#include "core/destruction.h"
#include "core/shared_total_attack.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillmor {

class PlanWindow;

// The main window: the destruction calculation's inputs and outputs, the
// moon/planet mode options and the four push buttons.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // `sharedTotalAttack` holds the total attack that the attack window computes and "Рассчет"
    // reads; it outlives the window.
    explicit MainWindow(SharedTotalAttack& sharedTotalAttack);
    ~MainWindow() override;

    // The information message, its lines separated by carriage returns.
    static QString InformationMessage();

    // Controls, front to back.
    QPushButton* PlanButton;
    QPushButton* OpenAttackWindowButton;
    QRadioButton* PlanetOption;
    QRadioButton* MoonOption;
    QPushButton* ExitButton;
    QLineEdit* LossChanceBox;
    QPushButton* InfoButton;
    QPushButton* CalculateButton;
    QLineEdit* DestructionChanceBox;
    QLineEdit* ShipCountBox;
    QLineEdit* DiameterBox;
    QLabel* CreditCaption;
    QLabel* MoonCaption;
    QLabel* PlanetCaption;
    QLabel* LossChanceCaption;
    QLabel* TitleCaption;
    QLabel* DestructionChanceCaption;
    QLabel* ShipCountCaption;
    QLabel* DiameterCaption;
    QLabel* Picture;

    // Click handlers.
    void CalculateClicked();         // "Рассчет"
    void InfoClicked();              // "Инфо"
    void OpenAttackWindowClicked();  // "Посчитать"
    void ExitClicked();              // "ВЫХОД"
    void PlanClicked();              // "План атаки"
    void MoonChosen();               // moon mode
    void PlanetChosen();             // planet mode

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's own font and text colour, and its picture; the controls' come with them.
    void ApplyLook();

    // The boxes' texts are copied in before each calculation; the five
    // variables live here for as long as the window.
    MainWindowState state_;
    SharedTotalAttack& sharedTotalAttack_;
    // Made on the first "План атаки".
    std::unique_ptr<PlanWindow> planWindow_;
};

}  // namespace quillmor
