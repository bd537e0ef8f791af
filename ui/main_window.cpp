#include "ui/main_window.h"

#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/runtime_error.h"
#include "ui/attack_window.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/main_window_controls.h"
#include "ui/messages.h"
#include "ui/plan_window.h"

namespace quillmor {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The box or caption of `window` that shows one of the record's texts.
QWidget* TextControl(const QWidget* window, const MainWindowText& text) {
    auto* control =
        window->findChild<QWidget*>(QString::fromLatin1(text.control), Qt::FindDirectChildrenOnly);
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QLabel*>(control))
        qFatal("The main window has no box or caption %s", text.control);
    return control;
}

QString TextOf(const QWidget* control) {
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
    return qobject_cast<const QLabel*>(control)->text();
}

void SetText(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(text);
    } else {
        qobject_cast<QLabel*>(control)->setText(text);
    }
}

// Ends the program at once: every window disappears and the event loop ends with exit code 0.
void EndProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::exit(0);
}

}  // namespace

MainWindow::MainWindow(SharedTotalAttack& sharedTotalAttack)
    : sharedTotalAttack_(sharedTotalAttack) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Brenholt Quillmor by Varnek"));
    // A fixed dialog frame with only a close box. A tool window keeps the
    // window off the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(MainWindowControls::ClientArea);
    // Laid out left to right as designed, whatever direction the application is given.
    setLayoutDirection(Qt::LeftToRight);

    MakeControls(this, MainWindowControls::All);
    namespace controls = MainWindowControls;
    Picture = Find<QLabel>(this, controls::Picture);
    DiameterCaption = Find<QLabel>(this, controls::DiameterCaption);
    ShipCountCaption = Find<QLabel>(this, controls::ShipCountCaption);
    DestructionChanceCaption = Find<QLabel>(this, controls::DestructionChanceCaption);
    TitleCaption = Find<QLabel>(this, controls::TitleCaption);
    LossChanceCaption = Find<QLabel>(this, controls::LossChanceCaption);
    PlanetCaption = Find<QLabel>(this, controls::PlanetCaption);
    MoonCaption = Find<QLabel>(this, controls::MoonCaption);
    CreditCaption = Find<QLabel>(this, controls::CreditCaption);
    DiameterBox = Find<QLineEdit>(this, controls::DiameterBox);
    ShipCountBox = Find<QLineEdit>(this, controls::ShipCountBox);
    DestructionChanceBox = Find<QLineEdit>(this, controls::DestructionChanceBox);
    CalculateButton = Find<QPushButton>(this, controls::CalculateButton);
    InfoButton = Find<QPushButton>(this, controls::InfoButton);
    LossChanceBox = Find<QLineEdit>(this, controls::LossChanceBox);
    ExitButton = Find<QPushButton>(this, controls::ExitButton);
    MoonOption = Find<QRadioButton>(this, controls::MoonOption);
    PlanetOption = Find<QRadioButton>(this, controls::PlanetOption);
    OpenAttackWindowButton = Find<QPushButton>(this, controls::OpenAttackWindowButton);
    PlanButton = Find<QPushButton>(this, controls::PlanButton);
    OneTabStopAtSelectedOption(this);
    DiameterBox->setFocus();
    // A text of the record with no control to show it stops the program at its first window.
    for (const MainWindowText& text : MainWindowTexts()) TextControl(this, text);

    ApplyLook();

    connect(CalculateButton, &QPushButton::clicked, this, &MainWindow::CalculateClicked);
    connect(InfoButton, &QPushButton::clicked, this, &MainWindow::InfoClicked);
    connect(OpenAttackWindowButton, &QPushButton::clicked, this,
            &MainWindow::OpenAttackWindowClicked);
    connect(ExitButton, &QPushButton::clicked, this, &MainWindow::ExitClicked);
    connect(PlanButton, &QPushButton::clicked, this, &MainWindow::PlanClicked);
    // An option's handler runs when it becomes selected, by mouse or keyboard.
    connect(MoonOption, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) MoonChosen();
    });
    connect(PlanetOption, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) PlanetChosen();
    });
}

MainWindow::~MainWindow() = default;

QString MainWindow::InformationMessage() {
    const QString cr(QChar(13));
    return QStringLiteral(
               "Данный симулятор рассчитывает шанс уничтожения планеты или луны, а также сколько "
               "надо ЗС для уничтожения луны.") +
           cr + cr +
           QStringLiteral(
               "Для рассчета шанса уничтожения планеты\\луны укажите диаметр планеты\\луны, "
               "количество ЗС\\суммарную атаку СНЗ и нажмите РАССЧЕТ.") +
           cr +
           QStringLiteral(
               "Например, диаметр:8500, количество ЗС:151. Симулятор выведет шанс уничтожения и "
               "шанс потери уничтожителей.") +
           cr + cr +
           QStringLiteral(
               "Для рассчета количества ЗС, укажите диаметр луны и требуемый шанс уничтожения. В "
               "поле КОЛИЧЕСТВО ЗС должно стоять 0. ") +
           cr + cr +
           QStringLiteral(
               "Также, если необходимо, можно подсчитать суммарную атаку СНЗ. Для этого для "
               "планетарного уничтожения нажмите кнопку ПОСЧИТАТЬ, в открывшемся окне введите "
               "данные. При рассчете шанса получившаяся суммарная атака автоматически вставится в "
               "нужное поле.") +
           cr + cr + QStringLiteral("ВНИМАНИЕ! Все числа должны быть целыми!") + cr + cr +
           QStringLiteral("По всем вопросам, ошибкам, предложениям обращайтесь к Varnek =)");
}

void MainWindow::CalculateClicked() {
    for (const MainWindowText& text : MainWindowTexts())
        state_.*text.text = TextOf(TextControl(this, text)).toStdString();
    state_.MoonMode = MoonOption->isChecked();
    state_.PlanetMode = PlanetOption->isChecked();

    std::optional<RuntimeError> failure;
    try {
        CalculateDestruction(state_, sharedTotalAttack_, Messages::LocaleNumberFormat());
    } catch (const RuntimeError& error) {
        failure = error;
    }
    // What the calculation wrote before a failure is shown all the same.
    for (const MainWindowText& text : MainWindowTexts()) {
        if (text.answer) SetText(TextControl(this, text), ToQString(state_.*text.text));
    }
    if (failure) Messages::ReportError(this, *failure);
}

void MainWindow::InfoClicked() { Messages::ShowInformation(this, InformationMessage()); }

void MainWindow::OpenAttackWindowClicked() {
    AttackWindow& attackWindow = TheAttackWindow(sharedTotalAttack_);
    attackWindow.show();
    attackWindow.raise();
    attackWindow.activateWindow();
}

void MainWindow::ExitClicked() { EndProgram(); }

void MainWindow::PlanClicked() {
    if (!planWindow_) planWindow_ = std::make_unique<PlanWindow>(*this, sharedTotalAttack_);
    planWindow_->ShowPlanOfTypedTexts();
}

void MainWindow::MoonChosen() {
    OpenAttackWindowButton->hide();
    if (MoonOption->isChecked()) {
        DiameterCaption->setText(QStringLiteral("Диаметр Луны:"));
        ShipCountCaption->setText(QStringLiteral("Количество ЗС:"));
        LossChanceCaption->setText(QStringLiteral("Шанс гибели ЗС:"));
    }
}

void MainWindow::PlanetChosen() {
    state_.ShipCount = 0;
    OpenAttackWindowButton->show();
    if (PlanetOption->isChecked()) {
        DiameterCaption->setText(QStringLiteral("Диаметр Планеты:"));
        ShipCountCaption->setText(QStringLiteral("Суммарная атака СНЗ:"));
        LossChanceCaption->setText(QStringLiteral("Шанс гибели СНЗ:"));
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, the attack window included,
    // rather than leave it running with no window in sight.
    event->accept();
    EndProgram();
}

void MainWindow::ApplyLook() {
    setFont(Look::DialogFont());
    // The captions without a colour of their own ("Лунное уничтожение", "Планетарное
    // уничтожение") are black, as on the classic desktop, and the picture is bright behind
    // them: a dark theme must not turn them light.
    Look::SetTextColour(this, Look::ButtonText);
    Look::ShowPicture(Picture);
}

}  // namespace quillmor
