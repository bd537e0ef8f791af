#include "ui/form2.h"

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
std::unique_ptr<Form2> attackWindow;

}  // namespace

Form2& AttackWindow(Module1& module1) {
    if (!attackWindow) attackWindow = std::make_unique<Form2>(module1);
    return *attackWindow;
}

void ReleaseAttackWindow() { attackWindow.reset(); }

Form2::Form2(Module1& module1) : module1_(module1) {
    setObjectName(QStringLiteral("Form2"));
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

void Form2::Load() {
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(0, 0, 3135, 2175));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setFocusPolicy(Qt::NoFocus);

    // Back to front: each control created later lies above the earlier ones.
    Label12 = MakeLabel(Frame1, "Label12", QStringLiteral("Суммарная атака:"),
                        TwipsRect(1560, 1560, 1575, 255));
    Label11 = MakeLabel(Frame1, "Label11", QStringLiteral("Кол-во СНЗ:"),
                        TwipsRect(120, 1200, 1575, 255));
    Label10 = MakeLabel(Frame1, "Label10", QStringLiteral("Оружейная техн.:"),
                        TwipsRect(120, 720, 1455, 255));
    Label9 = MakeLabel(Frame1, "Label9", QStringLiteral("Ур. Адмирала:"),
                       TwipsRect(120, 120, 1215, 255));
    Label1 = MakeLabel(Frame1, "Label1", QStringLiteral("Рассчет тосов"),
                       TwipsRect(1800, 1200, 1215, 255));
    Label2 =
        MakeLabel(Frame1, "Label2", QStringLiteral("Рассчет СНЗ"), TwipsRect(1800, 960, 1095, 255));
    Label3 = MakeLabel(Frame1, "Label3", QStringLiteral("Боевой опыт:"),
                       TwipsRect(1560, 120, 1215, 255));
    Command3 = MakeControl<QPushButton>(Frame1, "Command3", QStringLiteral("Посчитать"),
                                        TwipsRect(120, 1800, 1095, 255));
    Text8 = MakeControl<QLineEdit>(Frame1, "Text8", QStringLiteral("800000"),
                                   TwipsRect(1560, 1800, 1455, 285));
    Text7 = MakeControl<QLineEdit>(Frame1, "Text7", QStringLiteral("1"),
                                   TwipsRect(120, 1440, 495, 285));
    Text6 =
        MakeControl<QLineEdit>(Frame1, "Text6", QStringLiteral("1"), TwipsRect(120, 960, 495, 285));
    Text5 =
        MakeControl<QLineEdit>(Frame1, "Text5", QStringLiteral("1"), TwipsRect(120, 360, 495, 285));
    // The option buttons are just wide enough for their indicator; the
    // labels beside them carry their texts.
    Option1 = MakeControl<QRadioButton>(Frame1, "Option1", QStringLiteral("Option1"),
                                        TwipsRect(1560, 960, 255, 255));
    Option2 = MakeControl<QRadioButton>(Frame1, "Option2", QStringLiteral("Option2"),
                                        TwipsRect(1560, 1200, 255, 255));
    Text2 = MakeControl<QLineEdit>(Frame1, "Text2", QStringLiteral("1"),
                                   TwipsRect(1560, 360, 495, 285));
    Option1->setChecked(true);
    OneTabStopAtSelectedOption(Frame1);

    // A screen reader names each box by the caption above it, in either mode.
    Label9->setBuddy(Text5);
    Label10->setBuddy(Text6);
    Label11->setBuddy(Text7);
    Label3->setBuddy(Text2);
    Label12->setBuddy(Text8);
    Option1->setAccessibleName(Label2->text());
    Option2->setAccessibleName(Label1->text());

    setTabOrder(Command3, Text8);
    setTabOrder(Text8, Text7);
    setTabOrder(Text7, Text6);
    setTabOrder(Text6, Text5);
    setTabOrder(Text5, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Text2);
    // Reloaded after the close box, the window is still on screen: a child made in a shown
    // window stays hidden until it is shown itself.
    Frame1->show();
    Command3->setFocus();

    ApplyLook();

    connect(Command3, &QPushButton::clicked, this, &Form2::Command3Click);
    // An option's handler runs when it becomes selected, by mouse or keyboard.
    connect(Option1, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) Option1Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected) Option2Click();
    });
}

void Form2::Command3Click() {
    state_.Text5 = Text5->text().toStdString();
    state_.Text6 = Text6->text().toStdString();
    state_.Text7 = Text7->text().toStdString();
    state_.Text2 = Text2->text().toStdString();
    state_.Text8 = Text8->text().toStdString();
    state_.Option1 = Option1->isChecked();
    state_.Option2 = Option2->isChecked();
    state_.Visible = isVisible();

    std::optional<RuntimeError> failure;
    try {
        ComputeTotalAttack(state_, module1_, Messages::LocaleNumberFormat());
    } catch (const RuntimeError& error) {
        failure = error;
    }
    Text8->setText(QString::fromStdString(state_.Text8));
    // A completed calculation hides the window; it keeps its texts and mode
    // for the next showing.
    setVisible(state_.Visible);
    if (failure) Messages::ReportError(this, *failure);
}

void Form2::Option1Click() {
    Label11->setText(QStringLiteral("Кол-во СНЗ:"));
    Text5->setText(QStringLiteral("0"));
    Text6->setText(QStringLiteral("0"));
}

void Form2::Option2Click() {
    if (Option2->isChecked()) {
        Label11->setText(QStringLiteral("кол-во мамок:"));
        Text5->setText(QStringLiteral("0"));
        Text6->setText(QStringLiteral("6"));
    }
}

void Form2::closeEvent(QCloseEvent* event) {
    event->accept();
    // Nothing is running inside the frame while the window system delivers
    // the close, so it can go at once.
    delete Frame1;
    Load();
}

void Form2::ApplyLook() {
    setFont(Look::DialogFont());
    // The frame covers the client area in the colours of a window's content.
    const QPalette standard = palette();
    Look::Fill(Frame1, standard.color(QPalette::Base));
    Look::SetTextColour(Frame1, standard.color(QPalette::Text));

    for (QLabel* label : {Label1, Label2, Label3}) Look::Fill(label, Look::CaptionText);
    for (QLabel* label : {Label9, Label10, Label11, Label12}) Look::Transparent(label);
    Look::Fill(Option1, Look::CaptionText);
    Look::Fill(Option2, Look::CaptionText);
}

}  // namespace quillmor
