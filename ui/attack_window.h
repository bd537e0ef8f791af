#pragma once

#include <QWidget>

#include "core/shared_total_attack.h"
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
class AttackWindow : public QWidget {
    Q_OBJECT

public:
    // Created hidden, with the design-time texts. "Посчитать" stores the total attack in
    // `sharedTotalAttack`, which outlives the window.
    explicit AttackWindow(SharedTotalAttack& sharedTotalAttack);

    // The frame covering the client area, holding every other control.
    QFrame* ClientFrame;

    // Controls inside ClientFrame, front to back.
    QLineEdit* ExperienceBox;
    QRadioButton* TosOption;
    QRadioButton* SnzOption;
    QLineEdit* AdmiralLevelBox;
    QLineEdit* WeaponsTechBox;
    QLineEdit* ShipCountBox;
    QLineEdit* TotalAttackBox;
    QPushButton* ComputeButton;
    QLabel* ExperienceCaption;
    QLabel* SnzCaption;
    QLabel* TosCaption;
    QLabel* AdmiralLevelCaption;
    QLabel* WeaponsTechCaption;
    QLabel* ShipCountCaption;
    QLabel* TotalAttackCaption;

    // Click handlers.
    void ComputeClicked();  // "Посчитать"
    void SnzChosen();       // СНЗ mode
    void TosChosen();       // тосы mode

protected:
    // The close box unloads the window: its controls are discarded and built
    // afresh, so that the next showing presents the design-time texts.
    void closeEvent(QCloseEvent* event) override;

private:
    // The window's own font; the controls' come with them.
    void ApplyLook();

    // Builds the frame and its controls with their design-time values.
    void Load();

    // The boxes' texts are copied in before each calculation; the four
    // variables live here for as long as the window.
    AttackWindowState state_;
    SharedTotalAttack& sharedTotalAttack_;
};

// The application's single attack window, created hidden on first use with the application's
// `sharedTotalAttack` and kept until ReleaseAttackWindow(), which must come before that
// SharedTotalAttack goes.
AttackWindow& TheAttackWindow(SharedTotalAttack& sharedTotalAttack);

// The attack window if it has been made, null before its first use.
AttackWindow* ExistingAttackWindow();

// Destroys the attack window, so that the next use creates it afresh. The
// shell calls it before the application object goes away; tests call it to
// start from a program that has not opened the window yet.
void ReleaseAttackWindow();

}  // namespace quillmor
