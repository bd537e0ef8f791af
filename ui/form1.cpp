#include "ui/form1.h"

#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/runtime_error.h"
#include "ui/controls.h"
#include "ui/form1_layout.h"
#include "ui/form2.h"
#include "ui/look.h"
#include "ui/messages.h"

namespace quillmor {
namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// Ends the program at once: every window disappears and the event loop ends with exit code 0.
void EndProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::exit(0);
}

}  // namespace

Form1::Form1(Module1& module1) : module1_(module1) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brenholt Quillmor by Varnek"));
    // A fixed dialog frame with only a close box. A tool window keeps the
    // window off the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Form1Layout::ClientArea);
    // Laid out left to right as designed, whatever direction the application is given.
    setLayoutDirection(Qt::LeftToRight);

    // Back to front: each control created later lies above the earlier ones.
    Image1 = MakeControl<QLabel>(this, "Image1", QString(), Form1Layout::Image1);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Диаметр Луны:"), Form1Layout::Label1);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Количество ЗС:"), Form1Layout::Label2);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Шанс уничтожения(%):"), Form1Layout::Label3);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Brenholt Moon and Planet Quillmor"),
                       Form1Layout::Label4);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("Шанс потери ЗС(%):"), Form1Layout::Label5);
    Label6 =
        MakeLabel(this, "Label6", QStringLiteral("Планетарное уничтожение"), Form1Layout::Label6);
    Label7 = MakeLabel(this, "Label7", QStringLiteral("Лунное уничтожение"), Form1Layout::Label7);
    Label8 = MakeLabel(this, "Label8", QStringLiteral("By Varnek"), Form1Layout::Label8);
    Text1 = MakeControl<QLineEdit>(this, "Text1", QStringLiteral("0"), Form1Layout::Text1);
    Text2 = MakeControl<QLineEdit>(this, "Text2", QStringLiteral("0"), Form1Layout::Text2);
    Text3 = MakeControl<QLineEdit>(this, "Text3", QStringLiteral("0"), Form1Layout::Text3);
    Command1 = MakeControl<QPushButton>(this, "Command1", QStringLiteral("Рассчет"),
                                        Form1Layout::Command1);
    Command2 =
        MakeControl<QPushButton>(this, "Command2", QStringLiteral("Инфо"), Form1Layout::Command2);
    Text4 = MakeControl<QLineEdit>(this, "Text4", QStringLiteral("0"), Form1Layout::Text4);
    Command4 =
        MakeControl<QPushButton>(this, "Command4", QStringLiteral("ВЫХОД"), Form1Layout::Command4);
    // The option buttons are just wide enough for their indicator; the
    // labels beside them carry their texts.
    Option1 =
        MakeControl<QRadioButton>(this, "Option1", QStringLiteral("Option1"), Form1Layout::Option1);
    Option2 =
        MakeControl<QRadioButton>(this, "Option2", QStringLiteral("Option2"), Form1Layout::Option2);
    Command3 = MakeControl<QPushButton>(this, "Command3", QStringLiteral("Посчитать"),
                                        Form1Layout::Command3);
    Option1->setChecked(true);
    OneTabStopAtSelectedOption(this);
    Command3->hide();

    // A screen reader names each box by the caption above it, in either mode.
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);
    Label5->setBuddy(Text4);
    Option1->setAccessibleName(Label7->text());
    Option2->setAccessibleName(Label6->text());

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Text4);
    setTabOrder(Text4, Command4);
    setTabOrder(Command4, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Command3);
    Text1->setFocus();

    ApplyLook();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4Click);
    // An option's handler runs when it becomes selected, by mouse or keyboard.
    connect(Option1, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) Option1Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) Option2Click();
    });
}

QString Form1::InformationMessage() {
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

void Form1::Command1Click() {
    state_.Text1 = Text1->text().toStdString();
    state_.Text2 = Text2->text().toStdString();
    state_.Text3 = Text3->text().toStdString();
    state_.Text4 = Text4->text().toStdString();
    state_.Option1 = Option1->isChecked();
    state_.Option2 = Option2->isChecked();
    state_.Label2 = Label2->text().toStdString();

    std::optional<RuntimeError> failure;
    try {
        CalculateDestruction(state_, module1_, Messages::LocaleNumberFormat());
    } catch (const RuntimeError& error) {
        failure = error;
    }
    // What the calculation wrote before a failure is shown all the same.
    Text2->setText(ToQString(state_.Text2));
    Text3->setText(ToQString(state_.Text3));
    Text4->setText(ToQString(state_.Text4));
    Label2->setText(ToQString(state_.Label2));
    if (failure) Messages::ReportError(this, *failure);
}

void Form1::Command2Click() { Messages::ShowInformation(this, InformationMessage()); }

void Form1::Command3Click() {
    Form2& attackWindow = AttackWindow(module1_);
    attackWindow.show();
    attackWindow.raise();
    attackWindow.activateWindow();
}

void Form1::Command4Click() { EndProgram(); }

void Form1::Option1Click() {
    Command3->hide();
    if (Option1->isChecked()) {
        Label1->setText(QStringLiteral("Диаметр Луны:"));
        Label2->setText(QStringLiteral("Количество ЗС:"));
        Label5->setText(QStringLiteral("Шанс гибели ЗС:"));
    }
}

void Form1::Option2Click() {
    state_.ShipCount = 0;
    Command3->show();
    if (Option2->isChecked()) {
        Label1->setText(QStringLiteral("Диаметр Планеты:"));
        Label2->setText(QStringLiteral("Суммарная атака СНЗ:"));
        Label5->setText(QStringLiteral("Шанс гибели СНЗ:"));
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, the attack window included,
    // rather than leave it running with no window in sight.
    event->accept();
    EndProgram();
}

void Form1::ApplyLook() {
    setFont(Look::DialogFont());
    // The captions without a colour of their own ("Лунное уничтожение", "Планетарное
    // уничтожение") are black, as on the classic desktop, and the picture is bright behind
    // them: a dark theme must not turn them light.
    Look::SetTextColour(this, Look::ButtonText);
    Look::ShowPicture(Image1);

    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8}) {
        Look::Transparent(label);
    }
    for (QLabel* label : {Label1, Label2, Label3, Label5}) {
        label->setFont(Look::SansSerif(12, true));
    }
    Look::SetTextColour(Label1, Look::White);
    Look::SetTextColour(Label2, Look::White);
    Look::SetTextColour(Label3, Look::Red);
    Look::SetTextColour(Label5, Look::Red);

    Label4->setFont(Look::TitleFont());
    Look::SetTextColour(Label4, Look::Red);
    Label8->setFont(Look::CreditFont());
    Look::SetTextColour(Label8, Look::LightBlue);

    Command1->setFont(Look::SansSerif(12, true));
    Command4->setFont(Look::SansSerif(12, true));
    Command2->setFont(Look::SansSerif(13.5, false));

    Look::Fill(Option1, Look::InactiveCaptionText);
    Look::Fill(Option2, Look::CaptionText);
}

}  // namespace quillmor
