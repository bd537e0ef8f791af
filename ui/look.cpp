#include "ui/look.h"

#include <array>
#include <mutex>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QtEndian>
#include <QtGlobal>

#include "ui/form1.h"
#include "ui/form2.h"

// The picture, icons and fonts are compiled into a static library, from which the linker takes
// only what the program refers to. Referring to their registration keeps them in the program.
static void RegisterResources() {
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(shown_picture);
}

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

// The part of the background picture that the main window shows, as the build decoded it from
// the JPEG (resources/shown_picture.cpp): where it lies in the picture, and its pixels.
struct PicturePart {
    QPoint origin;
    QImage pixels;
};

// The pixels stay where the program holds them, uncompressed and 32-bit aligned: nothing is
// decoded or copied at start-up.
PicturePart ShownPicture() {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the pixels are little-endian words");
    const QResource resource(QStringLiteral(":/background-shown.rgb32"));
    std::array<quint32, 4> header{};  // left, top, width, height
    constexpr qint64 headerSize = sizeof header;
    if (resource.size() >= headerSize) {
        qFromLittleEndian<quint32>(resource.data(), header.size(), header.data());
    }
    const auto [left, top, width, height] = header;
    if (width == 0 || resource.size() != headerSize + qint64{width} * height * 4) {
        qWarning("Cannot load the picture %s", qPrintable(resource.fileName()));
        return {};
    }
    const uchar* pixels = resource.data() + headerSize;
    Q_ASSERT(reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0);
    return {QPoint(int(left), int(top)),
            QImage(pixels, int(width), int(height), QImage::Format_RGB32)};
}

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
            // Each font is read where the program holds it, stored uncompressed (see
            // resources.qrc): registered by its path, it would be copied once for the font
            // database and once more for the first text drawn in it.
            const QResource font(QStringLiteral(":/fonts/") + QLatin1String(file));
            const QByteArray data =
                QByteArray::fromRawData(reinterpret_cast<const char*>(font.data()), font.size());
            if (QFontDatabase::addApplicationFontFromData(data) < 0) {
                qWarning("Cannot load the font %s", qPrintable(font.fileName()));
            }
        }
    });
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 32}) {
        // Read by the toolkit's own PNG reader: a reader that may guess the format first loads
        // every image format plugin to ask whether it knows the file.
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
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
    // shows only the part under its client area: the label paints that part in place,
    // unscaled, on every repaint.
    const PicturePart shown = ShownPicture();
    form.Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.Image1->setContentsMargins(shown.origin.x(), shown.origin.y(), 0, 0);
    form.Image1->setPixmap(QPixmap::fromImage(shown.pixels));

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
