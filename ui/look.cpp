#include "ui/look.h"

#include <mutex>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QtGlobal>

#include "ui/form1.h"
#include "ui/form2.h"

// The picture, icons and fonts are compiled into a static library, from which the linker takes
// only what the program refers to. Referring to their registration keeps them in the program.
static void RegisterResources() { Q_INIT_RESOURCE(resources); }

namespace quillmor::Look {
namespace {

// Fixed stand-ins for the classic desktop's colours that the toolkit has no palette roles for,
// or whose role a dark desktop theme would turn light.
const QColor CaptionText(255, 255, 255);
const QColor InactiveCaptionText(212, 208, 200);
const QColor ButtonText(0, 0, 0);

const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor LightBlue(128, 128, 255);

// One of the families that the program carries (see resources/FONTS.md). The designed faces
// are named nowhere: they are not installed on the systems Quillmor runs on, and asking for a
// missing family first costs a fallback search at start-up.
QFont Font(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Stands in for "MS Sans Serif".
QFont SansSerif(double points, bool bold) {
    return Font(QStringLiteral("Liberation Sans"), points, bold);
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Paints the widget's whole area in `colour`, in the palette role that it fills its
// background from (Button for option buttons, Window for labels and frames).
void Fill(QWidget* widget, const QColor& colour) {
    SetColour(widget, widget->backgroundRole(), colour);
    widget->setAutoFillBackground(true);
}

// Draws only the label's text, so that whatever lies behind shows around it.
void Transparent(QLabel* label) { label->setAutoFillBackground(false); }

}  // namespace

// The classic 8-point sans serif. "Планетарное уничтожение", the longest text in it, takes
// 137 of its label's 161 pixels.
QFont DialogFont() { return SansSerif(8, false); }

void LoadFonts() {
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        RegisterResources();
        for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                 "OldaniaADFStd-Bold.otf", "DancingScript-Regular.otf"}) {
            const QString path = QStringLiteral(":/fonts/") + QLatin1String(file);
            if (QFontDatabase::addApplicationFont(path) < 0) {
                qWarning("Cannot load the font %s", qPrintable(path));
            }
        }
    });
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 32}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

void Apply(Form1& form) {
    form.setFont(DialogFont());
    // The captions without a colour of their own ("Лунное уничтожение", "Планетарное
    // уничтожение") are black, as on the classic desktop, and the picture is bright behind
    // them: a dark theme must not turn them light.
    SetColour(&form, QPalette::WindowText, ButtonText);

    // The picture lies at its natural size above and left of the client area, and the window
    // shows only the part under its client area: only that part is decoded, once, and the
    // label paints it in place, unscaled, on every repaint.
    const QRect shown = form.rect().translated(-form.Image1->pos());
    QImageReader reader(QStringLiteral(":/background.jpg"));
    reader.setClipRect(shown);
    form.Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.Image1->setContentsMargins(shown.left(), shown.top(), 0, 0);
    form.Image1->setPixmap(QPixmap::fromImage(reader.read()));

    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5,
                          form.Label6, form.Label7, form.Label8}) {
        Transparent(label);
    }
    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label5}) {
        label->setFont(SansSerif(12, true));
    }
    SetColour(form.Label1, QPalette::WindowText, White);
    SetColour(form.Label2, QPalette::WindowText, White);
    SetColour(form.Label3, QPalette::WindowText, Red);
    SetColour(form.Label5, QPalette::WindowText, Red);

    form.Label4->setFont(Font(QStringLiteral("Oldania ADF Std"), 15.75, true));  // for "Papyrus"
    SetColour(form.Label4, QPalette::WindowText, Red);
    form.Label8->setFont(Font(QStringLiteral("Dancing Script"), 14.25, false));  // for "Pristina"
    SetColour(form.Label8, QPalette::WindowText, LightBlue);

    form.Command1->setFont(SansSerif(12, true));
    form.Command4->setFont(SansSerif(12, true));
    form.Command2->setFont(SansSerif(13.5, false));

    Fill(form.Option1, InactiveCaptionText);
    Fill(form.Option2, CaptionText);
}

void Apply(Form2& form) {
    form.setFont(DialogFont());
    // The frame covers the client area in the colours of a window's content.
    const QPalette standard = form.palette();
    Fill(form.Frame1, standard.color(QPalette::Base));
    SetColour(form.Frame1, QPalette::WindowText, standard.color(QPalette::Text));

    for (QLabel* label : {form.Label1, form.Label2, form.Label3}) Fill(label, CaptionText);
    for (QLabel* label : {form.Label9, form.Label10, form.Label11, form.Label12}) {
        Transparent(label);
    }
    Fill(form.Option1, CaptionText);
    Fill(form.Option2, CaptionText);
}

}  // namespace quillmor::Look
