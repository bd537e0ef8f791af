#include "ui/look.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include "ui/form1.h"
#include "ui/form2.h"

namespace quillmor::Look {
namespace {

// Fixed stand-ins for the classic desktop's caption text colours, which the
// toolkit has no palette roles for.
const QColor CaptionText(255, 255, 255);
const QColor InactiveCaptionText(212, 208, 200);

const QColor White(255, 255, 255);
const QColor Red(255, 0, 0);
const QColor LightBlue(128, 128, 255);

// Until the background picture arrives, a plain dark fill stands in for it.
const QColor PictureStandIn(16, 12, 32);

// The family the design names first, then installed families of the same
// kind with Cyrillic letters.
QFont Font(QStringList families, double points, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont SansSerif(double points, bool bold) {
    return Font({QStringLiteral("MS Sans Serif"), QStringLiteral("Nimbus Sans"),
                 QStringLiteral("DejaVu Sans")},
                points, bold);
}

// The standard dialog font, which every control without a font of its own uses.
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

void Apply(Form1& form) {
    form.setFont(DialogFont());
    Fill(form.Image1, PictureStandIn);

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
        Font({QStringLiteral("Papyrus"), QStringLiteral("URW Bookman")}, 15.75, true));
    SetColour(form.Label4, QPalette::WindowText, Red);
    form.Label8->setFont(Font({QStringLiteral("Pristina"), QStringLiteral("Z003")}, 14.25, false));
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
