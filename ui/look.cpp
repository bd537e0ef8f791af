#include "ui/look.h"

#include <mutex>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <QStringList>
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

// The family that the design names first, then the one that the program carries in its place
// (see resources/FONTS.md).
QFont Font(const QStringList& families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont SansSerif(double points, bool bold) {
    return Font({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}, points, bold);
}

// The standard dialog font, which every control without a font of its own uses: the classic
// 8-point sans serif. "Планетарное уничтожение", the longest text in it, takes 137 of its
// label's 161 pixels.
QFont DialogFont() { return SansSerif(8, false); }

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Paints the widget's whole area in `colour`.
void Fill(QWidget* widget, const QColor& colour) {
    SetColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

// Draws only the label's text, so that whatever lies behind shows around it.
void Transparent(QLabel* label) { label->setAutoFillBackground(false); }

}  // namespace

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
    for (const int size : {16, 32, 48, 64, 128, 256}) {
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

    // Decoded once; the label paints this pixmap at its natural size on every repaint.
    form.Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.Image1->setPixmap(QPixmap(QStringLiteral(":/background.jpg")));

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

    form.Label4->setFont(
        Font({QStringLiteral("Papyrus"), QStringLiteral("Oldania ADF Std")}, 15.75, true));
    SetColour(form.Label4, QPalette::WindowText, Red);
    form.Label8->setFont(
        Font({QStringLiteral("Pristina"), QStringLiteral("Dancing Script")}, 14.25, false));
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
