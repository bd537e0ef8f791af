#include "ui/attack_window.h"

#include <array>
#include <memory>
#include <optional>

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "core/runtime_error.h"
#include "ui/attack_window_controls.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace quillmor {
namespace {

// The one attack window of the process. Once made it stays until it is released; its close box
// only unloads its contents (see closeEvent).
std::unique_ptr<AttackWindow> attackWindow;

}  // namespace

AttackWindow& TheAttackWindow(SharedTotalAttack& sharedTotalAttack) {
    if (!attackWindow) attackWindow = std::make_unique<AttackWindow>(sharedTotalAttack);
    return *attackWindow;
}

AttackWindow* ExistingAttackWindow() { return attackWindow.get(); }

void ReleaseAttackWindow() { attackWindow.reset(); }

AttackWindow::AttackWindow(SharedTotalAttack& sharedTotalAttack)
    : sharedTotalAttack_(sharedTotalAttack) {
    setObjectName(QStringLiteral("attackWindow"));
    setWindowTitle(QStringLiteral("Атака СНЗ"));
    // A fixed dialog frame with only a close box, kept off the taskbar, and
    // no owner: the main window stays usable beside it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(AttackWindowControls::ClientArea);
    // Laid out left to right as designed, whatever direction the application is given.
    setLayoutDirection(Qt::LeftToRight);
    Load();
}

void AttackWindow::Load() {
    namespace controls = AttackWindowControls;
    MakeControls(this, std::array{&controls::ClientFrame});
    ClientFrame = Find<QFrame>(this, controls::ClientFrame);
    MakeControls(ClientFrame, controls::InFrame);
    TotalAttackCaption = Find<QLabel>(ClientFrame, controls::TotalAttackCaption);
    ShipCountCaption = Find<QLabel>(ClientFrame, controls::ShipCountCaption);
    WeaponsTechCaption = Find<QLabel>(ClientFrame, controls::WeaponsTechCaption);
    AdmiralLevelCaption = Find<QLabel>(ClientFrame, controls::AdmiralLevelCaption);
    TosCaption = Find<QLabel>(ClientFrame, controls::TosCaption);
    SnzCaption = Find<QLabel>(ClientFrame, controls::SnzCaption);
    ExperienceCaption = Find<QLabel>(ClientFrame, controls::ExperienceCaption);
    ComputeButton = Find<QPushButton>(ClientFrame, controls::ComputeButton);
    TotalAttackBox = Find<QLineEdit>(ClientFrame, controls::TotalAttackBox);
    ShipCountBox = Find<QLineEdit>(ClientFrame, controls::ShipCountBox);
    WeaponsTechBox = Find<QLineEdit>(ClientFrame, controls::WeaponsTechBox);
    AdmiralLevelBox = Find<QLineEdit>(ClientFrame, controls::AdmiralLevelBox);
    SnzOption = Find<QRadioButton>(ClientFrame, controls::SnzOption);
    TosOption = Find<QRadioButton>(ClientFrame, controls::TosOption);
    ExperienceBox = Find<QLineEdit>(ClientFrame, controls::ExperienceBox);
    OneTabStopAtSelectedOption(ClientFrame);
    // Reloaded after the close box, the window is still on screen: a child made in a shown
    // window stays hidden until it is shown itself.
    ClientFrame->show();
    ComputeButton->setFocus();

    ApplyLook();

    connect(ComputeButton, &QPushButton::clicked, this, &AttackWindow::ComputeClicked);
    // An option's handler runs when it becomes selected, by mouse or keyboard.
    connect(SnzOption, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) SnzChosen();
    });
    connect(TosOption, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) TosChosen();
    });
}

void AttackWindow::ComputeClicked() {
    state_.AdmiralLevelText = AdmiralLevelBox->text().toStdString();
    state_.WeaponsTechText = WeaponsTechBox->text().toStdString();
    state_.ShipCountText = ShipCountBox->text().toStdString();
    state_.ExperienceText = ExperienceBox->text().toStdString();
    state_.TotalAttackText = TotalAttackBox->text().toStdString();
    state_.SnzMode = SnzOption->isChecked();
    state_.TosMode = TosOption->isChecked();
    state_.Visible = isVisible();

    std::optional<RuntimeError> failure;
    try {
        ComputeTotalAttack(state_, sharedTotalAttack_, Messages::LocaleNumberFormat());
    } catch (const RuntimeError& error) {
        failure = error;
    }
    TotalAttackBox->setText(QString::fromStdString(state_.TotalAttackText));
    // A completed calculation hides the window; it keeps its texts and mode
    // for the next showing.
    setVisible(state_.Visible);
    if (failure) Messages::ReportError(this, *failure);
}

void AttackWindow::SnzChosen() {
    ShipCountCaption->setText(QStringLiteral("Кол-во СНЗ:"));
    AdmiralLevelBox->setText(QStringLiteral("0"));
    WeaponsTechBox->setText(QStringLiteral("0"));
}

void AttackWindow::TosChosen() {
    if (TosOption->isChecked()) {
        ShipCountCaption->setText(QStringLiteral("кол-во мамок:"));
        AdmiralLevelBox->setText(QStringLiteral("0"));
        WeaponsTechBox->setText(QStringLiteral("6"));
    }
}

void AttackWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Nothing is running inside the frame while the window system delivers
    // the close, so it can go at once.
    delete ClientFrame;
    Load();
}

void AttackWindow::ApplyLook() { setFont(Look::DialogFont()); }

}  // namespace quillmor
