// Writes the web page's design from the real windows: builds MainWindow and AttackWindow as the
// program does, from their tables of controls (ui/main_window_controls.h,
// ui/attack_window_controls.h), and reads back every control's place, font, colours and text, the
// texts that the option handlers write, and the texts of the messages; the page's markup and its
// phone layout come from the tables themselves. The page draws the same windows from these
// files, so that each number and text of the design stands in one place.
//
// Writes, under WEB_DIR:
//   design/layout.css         each window's and control's geometry, font and colours, as CSS
//                             custom properties on the element whose id is the control's name
//                             (the attack window's controls: "attackWindow-" and the name), each
//                             font, colour and fill once for all the controls of a window that have
//                             it; the phone layout's grid (--phone-grid) on the element that holds
//                             it and each control's cell in it (--phone-area);
//   design/markup.json        each window's controls as the page's HTML, by the id of the
//                             element that holds them: the captions in their reading order, then
//                             the rest in their tab order;
//   design/texts.js           every text the windows and messages show, as an ES module, and
//                             the controls that the main window's "Рассчет" reads and answers
//                             in (the core's list of the main window's texts);
//   design/picture-crop.txt   the part of resources/background.jpg that the main window shows,
//                             as an ImageMagick geometry (WIDTHxHEIGHT+LEFT+TOP).
//
// Usage: quillmor-web-design [--check] WEB_DIR
//   --check   writes nothing; exits with status 1 when a file differs from what it would write.

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "core/destruction.h"
#include "core/runtime_error.h"
#include "core/shared_total_attack.h"
#include "ui/attack_window.h"
#include "ui/attack_window_controls.h"
#include "ui/control.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"
#include "ui/messages.h"

namespace {

using quillmor::AttackWindow;
using quillmor::Control;
using quillmor::ControlKind;
using quillmor::MainWindow;
namespace MainWindowControls = quillmor::MainWindowControls;
namespace AttackWindowControls = quillmor::AttackWindowControls;

// The design is drawn at 96 dots per inch: 72 points are 96 CSS pixels.
QString PointsToPixels(double points) {
    QString pixels = QString::number(points * 96.0 / 72.0, 'f', 2);
    while (pixels.endsWith(QLatin1Char('0'))) pixels.chop(1);
    if (pixels.endsWith(QLatin1Char('.'))) pixels.chop(1);
    return pixels + QStringLiteral("px");
}

QString Px(int pixels) { return QString::number(pixels) + QStringLiteral("px"); }

// The element id of a control: its name, with the attack window's name before it, since both
// windows have a shipCountBox and a shipCountCaption.
QString ElementId(const QWidget* window, const QWidget* control) {
    const QString name = control->objectName();
    return window->objectName() == QLatin1String("mainWindow") ? name
                                                               : window->objectName() + '-' + name;
}

// The window's table of controls.
std::vector<const Control*> TableOf(const QWidget* window) {
    if (qobject_cast<const MainWindow*>(window)) {
        return {std::begin(MainWindowControls::All), std::end(MainWindowControls::All)};
    }
    std::vector<const Control*> table{&AttackWindowControls::ClientFrame};
    table.insert(table.end(), std::begin(AttackWindowControls::InFrame),
                 std::end(AttackWindowControls::InFrame));
    return table;
}

// The line of the window's table that declares `control`.
const Control& Declared(const QWidget* window, const QWidget* control) {
    for (const Control* entry : TableOf(window)) {
        if (control->objectName() == QLatin1String(entry->name)) return *entry;
    }
    qFatal("%s is in no table of controls", qPrintable(control->objectName()));
}

// The window's controls that the page shows: every named one but the picture, which the page
// shows as the window's background.
QList<QWidget*> Controls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
            name != QLatin1String("picture")) {
            controls.append(control);
        }
    }
    return controls;
}

using Properties = QList<std::pair<QString, QString>>;

// One rule for the elements `ids`.
QString Rule(const QStringList& ids, const Properties& properties) {
    QString rule = QLatin1Char('#') + ids.join(QStringLiteral(",\n#")) + QStringLiteral(" {\n");
    for (const auto& [name, value] : properties) {
        rule += QStringLiteral("    --%1: %2;\n").arg(name, value);
    }
    return rule + QStringLiteral("}\n");
}

Properties Place(const QRect& place) {
    return {{QStringLiteral("left"), Px(place.left())},
            {QStringLiteral("top"), Px(place.top())},
            {QStringLiteral("width"), Px(place.width())},
            {QStringLiteral("height"), Px(place.height())}};
}

// The font, the text colour and the fill of a control, each to be written once for all the
// controls of a window that share it.
QList<Properties> Looks(const QWidget* control) {
    const QFont font = control->font();
    return {
        {{QStringLiteral("font-family"), QStringLiteral("\"%1\"").arg(font.family())},
         {QStringLiteral("font-size"), PointsToPixels(font.pointSizeF())},
         {QStringLiteral("font-weight"), QString::number(font.bold() ? 700 : 400)}},
        {{QStringLiteral("colour"), control->palette().color(control->foregroundRole()).name()}},
        // Only a control that paints its own background has a fill; the others show what lies
        // behind them. Said for every control, so that none takes its window's fill.
        {{QStringLiteral("fill"), control->autoFillBackground()
                                      ? control->palette().color(control->backgroundRole()).name()
                                      : QStringLiteral("transparent")}},
    };
}

// The rows of a phone grid, as the value of grid-template-areas.
QString GridAreas(std::span<const char* const> rows) {
    QStringList quoted;
    for (const char* row : rows) quoted.append(QLatin1Char('"') + QLatin1String(row) + '"');
    return quoted.join(QStringLiteral("\n        "));
}

// The window's client area and the place of each control, then each font, colour and fill
// once, for all the controls that have it, in the order the controls first use them. The phone
// layout's grid goes with the control that holds it (`grid`'s), each control's cell with its
// place.
QString Layout(QWidget* window, const QString& grid, std::span<const char* const> gridRows) {
    Properties size{{QStringLiteral("width"), Px(window->width())},
                    {QStringLiteral("height"), Px(window->height())}};
    if (grid == window->objectName())
        size.append({QStringLiteral("phone-grid"), GridAreas(gridRows)});
    QString css = Rule({window->objectName()}, size);
    QList<std::pair<Properties, QStringList>> looks;
    for (QWidget* control : Controls(window)) {
        const QString id = ElementId(window, control);
        Properties place = Place(QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
        if (const char* area = Declared(window, control).phoneArea) {
            place.append({QStringLiteral("phone-area"), QLatin1String(area)});
        }
        if (grid == id) place.append({QStringLiteral("phone-grid"), GridAreas(gridRows)});
        css += Rule({id}, place);
        for (const Properties& look : Looks(control)) {
            const auto shared =
                std::find_if(looks.begin(), looks.end(),
                             [&look](const auto& entry) { return entry.first == look; });
            if (shared == looks.end()) {
                looks.append({look, {id}});
            } else {
                shared->second.append(id);
            }
        }
    }
    for (const auto& [look, ids] : looks) css += Rule(ids, look);
    return css;
}

// The texts of the window's captions and, unless only those are asked for, its boxes and
// buttons, by element id.
QJsonObject Texts(QWidget* window, bool buttons = true) {
    QJsonObject texts;
    for (QWidget* control : Controls(window)) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            texts.insert(ElementId(window, control), label->text());
        } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
            texts.insert(ElementId(window, control), box->text());
        } else if (auto* button = qobject_cast<QPushButton*>(control); button && buttons) {
            texts.insert(ElementId(window, control), button->text());
        }
    }
    return texts;
}

// What an option's handler writes: every caption and box is first given a text that no handler
// writes, then the option is selected; the texts that changed are the handler's.
QJsonObject HandlerTexts(QWidget* window, QRadioButton* option) {
    const QString untouched(QChar(1));
    for (QLabel* label : window->findChildren<QLabel*>()) label->setText(untouched);
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) box->setText(untouched);
    option->click();
    QJsonObject written;
    const QJsonObject after = Texts(window, false);
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        if (it.value().toString() != untouched) written.insert(it.key(), it.value());
    }
    return written;
}

// The controls whose texts "Рассчет" reads, and those it answers in, from the core's list.
QJsonObject CalculateTexts() {
    QJsonArray reads;
    QJsonArray answers;
    for (const quillmor::MainWindowText& text : quillmor::MainWindowTexts()) {
        reads.append(QString::fromLatin1(text.control));
        if (text.answer) answers.append(QString::fromLatin1(text.control));
    }
    return {{QStringLiteral("reads"), reads}, {QStringLiteral("answers"), answers}};
}

QJsonObject Messages() {
    using namespace quillmor;
    QJsonObject errors;
    for (const ErrorKind kind : {ErrorKind::TypeMismatch, ErrorKind::Overflow,
                                 ErrorKind::DivisionByZero, ErrorKind::InvalidArgument}) {
        errors.insert(QString::fromUtf8(ErrorName(kind)), Messages::ErrorHeadline(kind));
    }
    return {
        {QStringLiteral("title"), QString::fromUtf8(Messages::Title)},
        {QStringLiteral("information"), MainWindow::InformationMessage()},
        {QStringLiteral("errors"), errors},
        // The second line with its two parts marked, for the page to fill in.
        {QStringLiteral("field"),
         Messages::FieldLine(QStringLiteral("{caption}"), QStringLiteral("{text}"))},
        {QStringLiteral("emptyField"), Messages::FieldLine(QStringLiteral("{caption}"), QString())},
    };
}

}  // namespace

// The page's markup of the window's controls, from its table: the picture, the captions in
// the order a screen reader reads them, then the rest in their tab order. `prefix` comes before
// each control's name in its element id; `options` names the window's option group.
QString Markup(const std::vector<const Control*>& table, const QString& prefix,
               const QString& options, QSize pictureSize) {
    const auto id = [&prefix](const char* name) { return prefix + QLatin1String(name); };
    std::vector<const Control*> captions, stops;
    QStringList lines;
    for (const Control* control : table) {
        if (control->kind == ControlKind::Image) {
            // Its picture is given by the site's assembly, after the page's script.
            lines.append(QStringLiteral("<img id=\"%1\" alt=\"\" width=\"%2\" height=\"%3\">")
                             .arg(id(control->name))
                             .arg(pictureSize.width())
                             .arg(pictureSize.height()));
        } else if (control->kind == ControlKind::Caption) {
            captions.push_back(control);
        } else if (control->tabStop >= 0) {
            stops.push_back(control);
        }
    }
    std::sort(captions.begin(), captions.end(),
              [](const Control* a, const Control* b) { return a->readingOrder < b->readingOrder; });
    std::sort(stops.begin(), stops.end(),
              [](const Control* a, const Control* b) { return a->tabStop < b->tabStop; });
    for (const Control* caption : captions) {
        // A caption that names a box is its label; the options name theirs themselves.
        const auto box = std::find_if(table.begin(), table.end(), [caption](const Control* c) {
            return c->kind == ControlKind::Box && c->namedBy &&
                   QLatin1String(c->namedBy) == QLatin1String(caption->name);
        });
        QString tag = QStringLiteral("span");
        QString attributes;
        if (caption->role == quillmor::CaptionRole::Heading) {
            tag = QStringLiteral("h1");
        } else if (caption->role == quillmor::CaptionRole::Paragraph) {
            tag = QStringLiteral("p");
        } else if (box != table.end()) {
            tag = QStringLiteral("label");
            attributes = QStringLiteral(" for=\"%1\"").arg(id((*box)->name));
        }
        lines.append(QStringLiteral("<%1 id=\"%2\" class=\"caption\"%3></%1>")
                         .arg(tag, id(caption->name), attributes));
    }
    for (const Control* control : stops) {
        const bool hidden = control->start == quillmor::ControlStart::Hidden;
        switch (control->kind) {
            case ControlKind::Box:
                lines.append(QStringLiteral("<input id=\"%1\" class=\"box\" type=\"text\" "
                                            "inputmode=\"decimal\" autocomplete=\"off\" "
                                            "spellcheck=\"false\" autocapitalize=\"off\">")
                                 .arg(id(control->name)));
                break;
            case ControlKind::Button:
                lines.append(
                    QStringLiteral("<button id=\"%1\" class=\"button\" type=\"button\"%2>"
                                   "</button>")
                        .arg(id(control->name), hidden ? QStringLiteral(" hidden") : QString()));
                break;
            case ControlKind::Option:
                lines.append(
                    QStringLiteral("<input id=\"%1\" class=\"option\" type=\"radio\" "
                                   "autocomplete=\"off\" name=\"%2\" aria-labelledby=\"%3\"%4>")
                        .arg(id(control->name), options, id(control->namedBy),
                             control->start == quillmor::ControlStart::Selected
                                 ? QStringLiteral(" checked")
                                 : QString()));
                break;
            default:
                qFatal("%s: a tab stop of no kind the page knows", control->name);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

int main(int argc, char* argv[]) {
    // The windows are built, never shown: no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = QApplication::arguments();
    const bool check = args.removeAll(QStringLiteral("--check")) > 0;
    if (args.size() != 2) {
        err << "usage: quillmor-web-design [--check] WEB_DIR\n";
        return 2;
    }
    const QDir web(args.at(1));

    quillmor::SharedTotalAttack sharedTotalAttack;
    MainWindow mainWindow(sharedTotalAttack);
    AttackWindow attackWindow(sharedTotalAttack);

    // The picture's part under the client area: the main window's background on the page.
    namespace layout = quillmor::MainWindowControls;
    const QRect shown = layout::Picture.place & QRect(QPoint(0, 0), layout::ClientArea);
    const QRect crop = shown.translated(-layout::Picture.place.topLeft());
    const QString css =
        QStringLiteral("/* Written by quillmor-web-design from the Qt windows. */\n") +
        Layout(&mainWindow, mainWindow.objectName(), MainWindowControls::PhoneGrid) +
        Rule({QString::fromLatin1(MainWindowControls::Picture.name)}, Place(shown)) +
        Layout(&attackWindow, ElementId(&attackWindow, attackWindow.ClientFrame),
               AttackWindowControls::PhoneGrid);

    QJsonObject design{
        {QStringLiteral("mainWindow"),
         QJsonObject{{QStringLiteral("title"), mainWindow.windowTitle()},
                     {QStringLiteral("texts"), Texts(&mainWindow)}}},
        {QStringLiteral("attackWindow"),
         QJsonObject{{QStringLiteral("title"), attackWindow.windowTitle()},
                     {QStringLiteral("texts"), Texts(&attackWindow)}}},
        {QStringLiteral("messages"), Messages()},
        {QStringLiteral("presses"),
         QJsonObject{
             {QString::fromLatin1(MainWindowControls::CalculateButton.name), CalculateTexts()}}},
    };
    // The option handlers, each from the other mode, as a user reaches them.
    for (auto [window, first, second] :
         {std::tuple<QWidget*, QRadioButton*, QRadioButton*>{&mainWindow, mainWindow.PlanetOption,
                                                             mainWindow.MoonOption},
          {&attackWindow, attackWindow.TosOption, attackWindow.SnzOption}}) {
        QJsonObject entry = design.value(window->objectName()).toObject();
        entry.insert(first->objectName(), HandlerTexts(window, first));
        entry.insert(second->objectName(), HandlerTexts(window, second));
        design.insert(window->objectName(), entry);
    }
    const QString texts =
        QStringLiteral("// Written by quillmor-web-design from the Qt windows.\nexport default ") +
        QString::fromUtf8(QJsonDocument(design).toJson(QJsonDocument::Indented)).trimmed() +
        QStringLiteral(";\n");
    // Each window's controls as the page marks them up, by the element that holds them.
    const QJsonObject markup{
        {mainWindow.objectName(),
         Markup(TableOf(&mainWindow), QString(), mainWindow.objectName() + QStringLiteral("-mode"),
                mainWindow.size())},
        {ElementId(&attackWindow, attackWindow.ClientFrame),
         Markup(
             {std::begin(AttackWindowControls::InFrame), std::end(AttackWindowControls::InFrame)},
             attackWindow.objectName() + QLatin1Char('-'),
             attackWindow.objectName() + QStringLiteral("-mode"), attackWindow.size())},
    };
    const QString markupJson =
        QString::fromUtf8(QJsonDocument(markup).toJson(QJsonDocument::Indented));
    const QString cropGeometry = QStringLiteral("%1x%2+%3+%4\n")
                                     .arg(crop.width())
                                     .arg(crop.height())
                                     .arg(crop.left())
                                     .arg(crop.top());

    int status = 0;
    for (const auto& [name, content] :
         {std::pair{QStringLiteral("design/layout.css"), css},
          std::pair{QStringLiteral("design/texts.js"), texts},
          std::pair{QStringLiteral("design/markup.json"), markupJson},
          std::pair{QStringLiteral("design/picture-crop.txt"), cropGeometry}}) {
        const QString path = web.filePath(name);
        const QByteArray bytes = content.toUtf8();
        QFile file(path);
        if (check) {
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != bytes) {
                err << path << " differs from the windows: rewrite it (the target "
                    << "quillmor-web-design-files) and commit it\n";
                status = 1;
            }
        } else if (!web.mkpath(QStringLiteral("design")) || !file.open(QIODevice::WriteOnly) ||
                   file.write(bytes) != bytes.size()) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    return status;
}
