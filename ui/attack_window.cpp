#include "ui/attack_window.h"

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

void ReleaseAttackWindow() { attackWindow.reset(); }

AttackWindow::AttackWindow(SharedTotalAttack& sharedTotalAttack)
    : sharedTotalAttack_(sharedTotalAttack) {
    setObjectName(QStringLiteral("attackWindow"));
    setWindowTitle(QStringLiteral("Атака СНЗ"));
    // A fixed dialog frame with only a close box, kept off the taskbar, and
    // no owner: the main window stays usable beside it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsSize(3120, 2160));
    // Laid out left to right as designed, whatever direction the application is given.
    setLayoutDirection(Qt::LeftToRight);
    Load();
}

void AttackWindow::Load() {
    ClientFrame = new QFrame(this);
    ClientFrame->setObjectName(QStringLiteral("clientFrame"));
    ClientFrame->setGeometry(TwipsRect(0, 0, 3135, 2175));
    ClientFrame->setFrameShape(QFrame::NoFrame);
    ClientFrame->setFocusPolicy(Qt::NoFocus);

    // Back to front: each control created later lies above the earlier ones.
    TotalAttackCaption =
        MakeLabel(ClientFrame, "totalAttackCaption", QStringLiteral("Суммарная атака:"),
                  TwipsRect(1560, 1560, 1575, 255));
    ShipCountCaption = MakeLabel(ClientFrame, "shipCountCaption", QStringLiteral("Кол-во СНЗ:"),
                                 TwipsRect(120, 1200, 1575, 255));
    WeaponsTechCaption =
        MakeLabel(ClientFrame, "weaponsTechCaption", QStringLiteral("Оружейная техн.:"),
                  TwipsRect(120, 720, 1455, 255));
    AdmiralLevelCaption =
        MakeLabel(ClientFrame, "admiralLevelCaption", QStringLiteral("Ур. Адмирала:"),
                  TwipsRect(120, 120, 1215, 255));
    TosCaption = MakeLabel(ClientFrame, "tosCaption", QStringLiteral("Рассчет тосов"),
                           TwipsRect(1800, 1200, 1215, 255));
    SnzCaption = MakeLabel(ClientFrame, "snzCaption", QStringLiteral("Рассчет СНЗ"),
                           TwipsRect(1800, 960, 1095, 255));
    ExperienceCaption = MakeLabel(ClientFrame, "experienceCaption", QStringLiteral("Боевой опыт:"),
                                  TwipsRect(1560, 120, 1215, 255));
    ComputeButton = MakeControl<QPushButton>(
        ClientFrame, "computeButton", QStringLiteral("Посчитать"), TwipsRect(120, 1800, 1095, 255));
    TotalAttackBox = MakeControl<QLineEdit>(ClientFrame, "totalAttackBox", QStringLiteral("800000"),
                                            TwipsRect(1560, 1800, 1455, 285));
    ShipCountBox = MakeControl<QLineEdit>(ClientFrame, "shipCountBox", QStringLiteral("1"),
                                          TwipsRect(120, 1440, 495, 285));
    WeaponsTechBox = MakeControl<QLineEdit>(ClientFrame, "weaponsTechBox", QStringLiteral("1"),
                                            TwipsRect(120, 960, 495, 285));
    AdmiralLevelBox = MakeControl<QLineEdit>(ClientFrame, "admiralLevelBox", QStringLiteral("1"),
                                             TwipsRect(120, 360, 495, 285));
    // The option buttons are just wide enough for their indicator; the
    // labels beside them carry their texts.
    SnzOption = MakeControl<QRadioButton>(ClientFrame, "snzOption", SnzCaption->text(),
                                          TwipsRect(1560, 960, 255, 255));
    TosOption = MakeControl<QRadioButton>(ClientFrame, "tosOption", TosCaption->text(),
                                          TwipsRect(1560, 1200, 255, 255));
    ExperienceBox = MakeControl<QLineEdit>(ClientFrame, "experienceBox", QStringLiteral("1"),
                                           TwipsRect(1560, 360, 495, 285));
    SnzOption->setChecked(true);
    OneTabStopAtSelectedOption(ClientFrame);

    // A screen reader names each box by the caption above it, in either mode.
    AdmiralLevelCaption->setBuddy(AdmiralLevelBox);
    WeaponsTechCaption->setBuddy(WeaponsTechBox);
    ShipCountCaption->setBuddy(ShipCountBox);
    ExperienceCaption->setBuddy(ExperienceBox);
    TotalAttackCaption->setBuddy(TotalAttackBox);
    SnzOption->setAccessibleName(SnzCaption->text());
    TosOption->setAccessibleName(TosCaption->text());

    setTabOrder(ComputeButton, TotalAttackBox);
    setTabOrder(TotalAttackBox, ShipCountBox);
    setTabOrder(ShipCountBox, WeaponsTechBox);
    setTabOrder(WeaponsTechBox, AdmiralLevelBox);
    setTabOrder(AdmiralLevelBox, SnzOption);
    setTabOrder(SnzOption, TosOption);
    setTabOrder(TosOption, ExperienceBox);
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

void AttackWindow::ApplyLook() {
    setFont(Look::DialogFont());
    // The frame covers the client area in the colours of a window's content.
    const QPalette standard = palette();
    Look::Fill(ClientFrame, standard.color(QPalette::Base));
    Look::SetTextColour(ClientFrame, standard.color(QPalette::Text));

    for (QLabel* label : {TosCaption, SnzCaption, ExperienceCaption})
        Look::Fill(label, Look::CaptionText);
    for (QLabel* label :
         {AdmiralLevelCaption, WeaponsTechCaption, ShipCountCaption, TotalAttackCaption})
        Look::Transparent(label);
    Look::Fill(SnzOption, Look::CaptionText);
    Look::Fill(TosOption, Look::CaptionText);
}

}  // namespace quillmor
