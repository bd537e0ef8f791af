// Draws the application icon: a light grey serif capital Q on a black square with a thin
// band of RGB(0,64,64) along the top and left edges. Writes
//   quillmor.ico   the program file's icon: 16 x 16 at 24 bits per pixel and 32 x 32 with its
//                  own 16-colour palette at 4 bits per pixel, in that order;
//   icons/N.png    the same design at N = 16, 32 (exactly the icon's two images), 48, 64, 128
//                  and 256 pixels for the windows and menus, and 192 and 512 for the web page's
//                  manifest;
//   windows/icon-30001.bin, icon-30002.bin, icon-group-1.bin
//                  the icon's two images and its group as the program file Quillmor.exe holds
//                  them, for resources/quillmor.rc.in.
//
// Usage: quillmor-make-icon RESOURCES_DIR [SERIF_FONT_FILE]

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QTextStream>

#include <array>
#include <functional>
#include <limits>
#include <utility>

namespace {

const QColor kBand(0, 64, 64);
const QColor kLetter(210, 210, 210);
const QString kGlyph = QStringLiteral("Q");
const QString kDefaultFont =
    QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
constexpr std::array kPngSizes{16, 32, 48, 64, 128, 256, 192, 512};
// The program file holds the icon images as resources 30001 and 30002, in icon group 1.
constexpr int kFirstImageResource = 30001;

// The band is one sixteenth of the icon's side: one pixel at 16, two at 32.
int bandWidth(int size) { return size / 16; }

QImage drawIcon(int size, const QString& family) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const int band = bandWidth(size);
    painter.fillRect(0, 0, size, band, kBand);
    painter.fillRect(0, 0, band, size, kBand);

    // The letter is centred in the square that the band leaves free, its ink (the tail of
    // the Q included) filling most of it. Full hinting keeps the stems sharp at 16 pixels.
    const QRectF free(band, band, size - band, size - band);
    QFont font(family);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    int pixelSize = size;
    QRectF ink;
    for (; pixelSize > 4; --pixelSize) {
        font.setPixelSize(pixelSize);
        ink = QFontMetricsF(font).tightBoundingRect(kGlyph);
        if (ink.width() <= free.width() * 0.86 && ink.height() <= free.height() * 0.86) {
            break;
        }
    }
    painter.setFont(font);
    painter.setPen(kLetter);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF baseline(qRound(free.center().x() - ink.center().x()),
                           qRound(free.center().y() - ink.center().y()));
    painter.drawText(baseline, kGlyph);
    painter.end();
    return image;
}

// The 16-colour image's palette: black, the band colour and fourteen even greys from dark
// to the letter's grey, so the letter's smoothed edges keep their shades.
QList<QRgb> iconPalette() {
    QList<QRgb> palette{qRgb(0, 0, 0), kBand.rgb()};
    for (int i = 1; i <= 14; ++i) {
        const int grey = i * kLetter.red() / 14;
        palette.append(qRgb(grey, grey, grey));
    }
    return palette;
}

int nearestIndex(QRgb colour, const QList<QRgb>& palette) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QImage toPalette(const QImage& image, const QList<QRgb>& palette) {
    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            indexed.setPixel(x, y, static_cast<uint>(nearestIndex(image.pixel(x, y), palette)));
        }
    }
    return indexed;
}

// Rows of a device-independent bitmap are padded to whole 32-bit words.
int strideOf(int width, int bitsPerPixel) { return ((width * bitsPerPixel + 31) / 32) * 4; }

// One icon image as a bitmap: header (with the height doubled, since the colour bitmap is
// followed by the transparency mask), palette, colour rows bottom up, then the mask rows,
// all zero because the icon is fully opaque.
QByteArray bitmapOf(const QImage& image) {
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int bits = indexed ? 4 : 24;
    const int width = image.width();
    const int height = image.height();
    const int colourStride = strideOf(width, bits);
    const int maskStride = strideOf(width, 1);
    const auto colours = static_cast<quint32>(indexed ? image.colorCount() : 0);

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(width) << qint32(height * 2) << quint16(1) << quint16(bits)
        << quint32(0) << quint32((colourStride + maskStride) * height) << qint32(0) << qint32(0)
        << colours << quint32(0);
    for (QRgb c : image.colorTable()) {
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < width; ++x) {
            if (indexed) {
                const auto index = static_cast<char>(image.pixelIndex(x, y));
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
            } else {
                const QRgb c = image.pixel(x, y);
                row[x * 3] = static_cast<char>(qBlue(c));
                row[x * 3 + 1] = static_cast<char>(qGreen(c));
                row[x * 3 + 2] = static_cast<char>(qRed(c));
            }
        }
        out.writeRawData(row.constData(), static_cast<int>(row.size()));
    }
    const QByteArray mask(maskStride * height, '\0');
    out.writeRawData(mask.constData(), static_cast<int>(mask.size()));
    return bytes;
}

// The directory of icon images that both the icon file and the program file's icon group
// begin with: a header, then per image its size, colours and byte count, followed by
// `place` (the offset of the image in the icon file, the resource number in the group).
using Place = std::function<void(QDataStream&, qsizetype image)>;
QByteArray directoryOf(const QList<QImage>& images, const QList<QByteArray>& bitmaps,
                       const Place& place) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        const bool indexed = image.format() == QImage::Format_Indexed8;
        out << quint8(image.width()) << quint8(image.height())
            << quint8(indexed ? image.colorCount() : 0) << quint8(0) << quint16(1)
            << quint16(indexed ? 4 : 24) << quint32(bitmaps[i].size());
        place(out, i);
    }
    return bytes;
}

// The icon file: the directory, each entry with its image's offset, then the images.
QByteArray icoOf(const QList<QImage>& images, const QList<QByteArray>& bitmaps) {
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    QByteArray bytes = directoryOf(images, bitmaps, [&](QDataStream& out, qsizetype i) {
        out << offset;
        offset += static_cast<quint32>(bitmaps[i].size());
    });
    for (const QByteArray& bitmap : bitmaps) bytes += bitmap;
    return bytes;
}

// The program file's icon group: the directory, each entry with the resource number under
// which the program file holds that image.
QByteArray groupOf(const QList<QImage>& images, const QList<QByteArray>& bitmaps) {
    return directoryOf(images, bitmaps, [](QDataStream& out, qsizetype i) {
        out << quint16(kFirstImageResource + i);
    });
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: quillmor-make-icon RESOURCES_DIR [SERIF_FONT_FILE]\n";
        return 2;
    }
    const QDir resources(args.at(1));
    const QString fontFile = args.size() == 3 ? args.at(2) : kDefaultFont;
    const int fontId = QFontDatabase::addApplicationFont(fontFile);
    if (fontId < 0) {
        err << "cannot load the font " << fontFile << '\n';
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(fontId).constFirst();

    if (!resources.mkpath(QStringLiteral("icons"))) {
        err << "cannot create " << resources.filePath(QStringLiteral("icons")) << '\n';
        return 1;
    }
    const QImage small = drawIcon(16, family);
    const QImage large = toPalette(drawIcon(32, family), iconPalette());
    for (int size : kPngSizes) {
        const QImage image = size == 16 ? small : size == 32 ? large : drawIcon(size, family);
        const QString path = resources.filePath(QStringLiteral("icons/%1.png").arg(size));
        if (!image.save(path, "PNG")) {
            err << "cannot write " << path << '\n';
            return 1;
        }
    }
    const QList<QImage> images{small, large};
    const QList<QByteArray> bitmaps{bitmapOf(small), bitmapOf(large)};
    QList<std::pair<QString, QByteArray>> files{
        {QStringLiteral("quillmor.ico"), icoOf(images, bitmaps)},
        {QStringLiteral("windows/icon-group-1.bin"), groupOf(images, bitmaps)}};
    for (qsizetype i = 0; i < bitmaps.size(); ++i) {
        files.append(
            {QStringLiteral("windows/icon-%1.bin").arg(kFirstImageResource + i), bitmaps[i]});
    }
    if (!resources.mkpath(QStringLiteral("windows"))) {
        err << "cannot create " << resources.filePath(QStringLiteral("windows")) << '\n';
        return 1;
    }
    for (const auto& [name, bytes] : files) {
        if (!writeFile(resources.filePath(name), bytes)) {
            err << "cannot write " << resources.filePath(name) << '\n';
            return 1;
        }
    }
    return 0;
}
