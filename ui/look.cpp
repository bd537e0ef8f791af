#include "ui/look.h"

#include <array>
#include <mutex>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QResource>
#include <QtEndian>
#include <QtGlobal>

// The picture, icons and fonts are compiled into a static library, from which the linker takes
// only what the program refers to. Referring to their registration keeps them in the program.
static void RegisterResources() {
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(shown_picture);
}

namespace quillmor::Look {
namespace {

// One of the families that the program carries (see resources/FONTS.md). The designed faces
// are named nowhere: they are not installed on the systems Quillmor runs on, and asking for a
// missing family first costs a fallback search at start-up.
QFont Font(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The part of the background picture that the main window shows, as the build decoded it from
// the JPEG (resources/shown_picture/shown_picture.cpp): where it lies in the picture, and its
// pixels.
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

QFont SansSerif(double points, bool bold) {
    return Font(QStringLiteral("Liberation Sans"), points, bold);
}

QFont TitleFont() { return Font(QStringLiteral("Oldania ADF Std"), 15.75, true); }

QFont CreditFont() { return Font(QStringLiteral("Dancing Script"), 14.25, false); }

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// In the palette role that the widget fills its background from (Button for option buttons,
// Window for labels and frames).
void Fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void Transparent(QLabel* label) { label->setAutoFillBackground(false); }

void Apply(QWidget* widget, const Control& control) {
    switch (control.font) {
        case ControlFont::Dialog:
            break;
        case ControlFont::Large:
            widget->setFont(SansSerif(12, true));
            break;
        case ControlFont::LargeRegular:
            widget->setFont(SansSerif(13.5, false));
            break;
        case ControlFont::Title:
            widget->setFont(TitleFont());
            break;
        case ControlFont::Credit:
            widget->setFont(CreditFont());
            break;
    }
    switch (control.colour) {
        case ControlColour::Inherited:
            break;
        case ControlColour::White:
            SetTextColour(widget, White);
            break;
        case ControlColour::Red:
            SetTextColour(widget, Red);
            break;
        case ControlColour::LightBlue:
            SetTextColour(widget, LightBlue);
            break;
    }
    switch (control.fill) {
        case ControlFill::None:
            if (auto* label = qobject_cast<QLabel*>(widget);
                label && control.kind == ControlKind::Caption) {
                Transparent(label);
            }
            break;
        case ControlFill::CaptionText:
            Fill(widget, CaptionText);
            break;
        case ControlFill::InactiveCaptionText:
            Fill(widget, InactiveCaptionText);
            break;
        case ControlFill::WindowContent: {
            const QPalette standard = widget->parentWidget()->palette();
            Fill(widget, standard.color(QPalette::Base));
            SetTextColour(widget, standard.color(QPalette::Text));
            break;
        }
    }
}

// The window shows only the part of the picture under its client area: the label paints that
// part in place, unscaled, on every repaint.
void ShowPicture(QLabel* image) {
    const PicturePart shown = ShownPicture();
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setContentsMargins(shown.origin.x(), shown.origin.y(), 0, 0);
    image->setPixmap(QPixmap::fromImage(shown.pixels));
}

}  // namespace quillmor::Look
