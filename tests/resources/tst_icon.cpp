// The application icon: the program file's icon (quillmor.ico), read byte by byte, and the
// PNG images of the same design that the windows use.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <optional>
#include <utility>

#include "bytes.h"

namespace {

// The band colour. Palettes, PNG pixels and decoded bitmap pixels must match it exactly;
// checkDesign and the palette check both compare against it.
const QColor kBand(0, 64, 64);

// True when red, green and blue are equal. Black and every shade of grey pass, so both the field
// and the letter count as grey.
bool isGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }

// One image of an icon file, decoded from its directory entry and bitmap.
struct IconImage {
    // The entry fields come from the image's 16-byte directory entry. The fields from headerSize
    // to coloursUsed come from the bitmap header that the entry points to. icoImages compares both
    // sets.
    quint8 entryWidth = 0;
    quint8 entryHeight = 0;
    quint8 entryColours = 0;
    quint16 entryPlanes = 0;
    quint16 entryBits = 0;
    quint32 headerSize = 0;
    qint32 width = 0;
    qint32 height = 0;  // as stored: twice the image's height
    quint16 planes = 0;
    quint16 bits = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
    QList<QRgb> palette;
    // The colour rows only, decoded top row first into RGB32. The mask is not applied to them; it
    // is only summed up in maskOpaque.
    QImage pixels;
    // True only when every byte of the mask is zero, so that no pixel would be drawn transparent.
    bool maskOpaque = false;
};

// Bytes per bitmap row, rounded up to a multiple of four. For example, 16 pixels at 24 bits give
// (384 + 31) / 32 * 4 = 48, 32 pixels at 4 bits give 16, and a 16- or 32-pixel mask row at 1 bit
// gives 4.
int stride(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Reads image `index` of the icon file; nothing if any part lies outside the file.
std::optional<IconImage> readIconImage(const Bytes& file, int index) {
    // The directory entries follow the 6-byte file header at 16 bytes each, so entry 1 starts at
    // byte 22.
    const qsizetype entry = 6 + 16 * qsizetype(index);
    IconImage image;
    const auto w = file.at<quint8>(entry);
    const auto h = file.at<quint8>(entry + 1);
    const auto colours = file.at<quint8>(entry + 2);
    const auto planes = file.at<quint16>(entry + 4);
    const auto bits = file.at<quint16>(entry + 6);
    const auto bytes = file.at<quint32>(entry + 8);
    const auto offset = file.at<quint32>(entry + 12);
    // Fails when any entry field lies past the end of the file, or when the image's range, offset
    // plus bytes, runs past it. The sum is taken in qsizetype rather than in quint32.
    if (!w || !h || !colours || !planes || !bits || !bytes || !offset ||
        qsizetype(*offset) + qsizetype(*bytes) > file.size()) {
        return std::nullopt;
    }
    image.entryWidth = *w;
    image.entryHeight = *h;
    image.entryColours = *colours;
    image.entryPlanes = *planes;
    image.entryBits = *bits;

    // The bitmap header starts at the entry's offset. The reads at 4, 8, 12, 14, 16 and 32 lie
    // within the 40 bytes that the test expects as headerSize.
    const qsizetype header = *offset;
    const auto headerSize = file.at<quint32>(header);
    const auto width = file.at<qint32>(header + 4);
    const auto height = file.at<qint32>(header + 8);
    const auto bmpPlanes = file.at<quint16>(header + 12);
    const auto bmpBits = file.at<quint16>(header + 14);
    const auto compression = file.at<quint32>(header + 16);
    const auto used = file.at<quint32>(header + 32);
    // The limits bound the pixel loops below. The height may reach twice the width's limit because
    // the stored height covers the colour rows and the mask rows together.
    if (!headerSize || !width || !height || !bmpPlanes || !bmpBits || !compression || !used ||
        *width <= 0 || *height <= 0 || *width > 256 || *height > 512) {
        return std::nullopt;
    }
    image.headerSize = *headerSize;
    image.width = *width;
    image.height = *height;
    image.planes = *bmpPlanes;
    image.bits = *bmpBits;
    image.compression = *compression;
    image.coloursUsed = *used;

    // The palette follows the header by its own stated size, not by a fixed 40, so a larger header
    // is stepped over.
    qsizetype cursor = header + *headerSize;
    // Only depths of 8 bits or fewer have a palette. With coloursUsed at 0 it holds 1 << bits
    // entries, which is 16 for 4 bits. A 24-bit image gets none, matching its colour count of 0.
    const int paletteSize =
        image.bits <= 8 ? (image.coloursUsed ? int(image.coloursUsed) : 1 << image.bits) : 0;
    // Each palette entry is four bytes in blue, green, red order; the fourth byte is not read.
    for (int i = 0; i < paletteSize; ++i, cursor += 4) {
        const auto b = file.at<quint8>(cursor);
        const auto g = file.at<quint8>(cursor + 1);
        const auto r = file.at<quint8>(cursor + 2);
        if (!b || !g || !r) {
            return std::nullopt;
        }
        image.palette.append(qRgb(*r, *g, *b));
    }

    const int side = image.width;
    // Half the stored height. A stored 64 for a 32-pixel image gives 32 colour rows, and the mask
    // covers the other half.
    const int rows = image.height / 2;
    const int colourStride = stride(side, image.bits);
    image.pixels = QImage(side, rows, QImage::Format_RGB32);
    for (int row = 0; row < rows; ++row) {
        // Rows are stored bottom-up, so output row 0 reads the last stored row. With 32 rows of 16
        // bytes, row 0 starts at cursor + 496.
        const qsizetype line = cursor + qsizetype(rows - 1 - row) * colourStride;
        for (int x = 0; x < side; ++x) {
            QRgb colour = 0;
            if (image.bits == 24) {
                const auto b = file.at<quint8>(line + 3 * x);
                const auto g = file.at<quint8>(line + 3 * x + 1);
                const auto r = file.at<quint8>(line + 3 * x + 2);
                if (!b || !g || !r) {
                    return std::nullopt;
                }
                colour = qRgb(*r, *g, *b);
            } else if (image.bits == 4) {
                const auto pair = file.at<quint8>(line + x / 2);
                if (!pair) {
                    return std::nullopt;
                }
                // Two pixels share a byte: even x takes the high nibble and odd x the low one.
                const int index = x % 2 == 0 ? *pair >> 4 : *pair & 0x0F;
                // With coloursUsed smaller than 16, a nibble can name an entry the palette lacks.
                // The read then fails instead of indexing past the list.
                if (index >= image.palette.size()) {
                    return std::nullopt;
                }
                colour = image.palette[index];
            } else {
                return std::nullopt;
            }
            image.pixels.setPixel(x, row, colour);
        }
    }

    // The mask follows the colour rows; a set bit would make its pixel transparent.
    const qsizetype mask = cursor + qsizetype(rows) * colourStride;
    const qsizetype maskBytes = qsizetype(rows) * stride(side, 1);
    // The mask must end inside the entry's own byte range, not merely inside the file. For 32x32
    // at 4 bits: 40 + 64 + 512 + 128 = 744 bytes.
    if (mask + maskBytes > qsizetype(*offset) + qsizetype(*bytes)) {
        return std::nullopt;
    }
    image.maskOpaque = true;
    for (qsizetype i = 0; i < maskBytes; ++i) {
        image.maskOpaque = image.maskOpaque && file.at<quint8>(mask + i) == quint8(0);
    }
    return image;
}

// The design, whatever the size: band along the whole top row and left column, a black
// field, and a light grey letter on it.
void checkDesign(const QImage& image) {
    // Uses the width for both axes, so the image must be square. Every pixel of row 0 and of
    // column 0 must be the band.
    for (int i = 0; i < image.width(); ++i) {
        QCOMPARE(QColor(image.pixel(i, 0)), kBand);
        QCOMPARE(QColor(image.pixel(0, i)), kBand);
    }
    const int last = image.width() - 1;
    // The bottom-right corner belongs to the black field.
    QCOMPARE(QColor(image.pixel(last, last)), QColor(Qt::black));
    int lightest = 0;
    // Every pixel outside the band row and column is either band or grey. For grey, red equals
    // every channel, so lightest is the brightest grey found.
    for (int y = 1; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (QColor(c) != kBand) {
                QVERIFY2(isGrey(c), qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                lightest = std::max(lightest, qRed(c));
            }
        }
    }
    // At least one grey of 160 or more must exist; a field with no letter fails here.
    QVERIFY2(lightest >= 160, "no light grey letter");
}

}  // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    // Reads the whole icon file once. Every test reads from ico_, and a failed open stops the run
    // before any test dereferences it.
    void initTestCase() {
        QFile file(QStringLiteral(QUILLMOR_ICON_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        ico_.emplace(file.readAll());
    }

    void directoryHoldsTwoIcons() {
        // The file header: a reserved 0, type 1 and a count of exactly two images.
        QCOMPARE(ico_->at<quint16>(0), quint16(0));
        QCOMPARE(ico_->at<quint16>(2), quint16(1));
        QCOMPARE(ico_->at<quint16>(4), quint16(2));
    }

    void icoImages_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("colours");
        QTest::addColumn<QString>("png");

        // A colour count of 0 for the 24-bit image stands for both the directory byte and the
        // empty palette.
        QTest::newRow("16x16, 24 bits") << 0 << 16 << 24 << 0 << QStringLiteral(":/icons/16.png");
        QTest::newRow("32x32, 16 colours")
            << 1 << 32 << 4 << 16 << QStringLiteral(":/icons/32.png");
    }

    void icoImages() {
        QFETCH(int, index);
        QFETCH(int, side);
        QFETCH(int, bits);
        QFETCH(int, colours);
        QFETCH(QString, png);

        const std::optional<IconImage> image = readIconImage(*ico_, index);
        QVERIFY2(image, "image lies outside the file");
        QCOMPARE(int(image->entryWidth), side);
        QCOMPARE(int(image->entryHeight), side);
        QCOMPARE(int(image->entryColours), colours);
        QCOMPARE(int(image->entryPlanes), 1);
        QCOMPARE(int(image->entryBits), bits);
        QCOMPARE(image->headerSize, quint32(40));
        QCOMPARE(image->width, side);
        // The stored height is twice the side, because the colour rows and the mask rows are
        // counted together.
        QCOMPARE(image->height, 2 * side);
        QCOMPARE(int(image->planes), 1);
        QCOMPARE(int(image->bits), bits);
        QCOMPARE(image->compression, quint32(0));
        QCOMPARE(image->palette.size(), colours);
        QVERIFY(image->maskOpaque);

        if (colours > 0) {
            QVERIFY(image->palette.contains(kBand.rgb()));
            QVERIFY(image->palette.contains(qRgb(0, 0, 0)));
            for (QRgb c : image->palette) {
                QVERIFY2(c == kBand.rgb() || isGrey(c), qPrintable(QColor(c).name()));
            }
        }
        checkDesign(image->pixels);

        // The windows show the same pictures as the program file.
        QImage shown(png);
        QVERIFY(!shown.isNull());
        // image->pixels is already RGB32, so only the PNG is converted. The PNG's own format does
        // not affect the pixel-for-pixel comparison.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), image->pixels);
    }

    void largerImages_data() {
        QTest::addColumn<int>("side");
        for (int side : {48, 64, 128, 256}) {
            QTest::addRow("%d", side) << side;
        }
    }

    void largerImages() {
        QFETCH(int, side);
        // Installed for menus and software centres; the program itself carries only 16 and 32.
        const QImage image = QImage(QStringLiteral(QUILLMOR_ICONS_DIR "/%1.png").arg(side))
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(side, side));
        checkDesign(image);
    }

private:
    // Empty until initTestCase fills it from the file's bytes.
    std::optional<Bytes> ico_;
};

QTEST_MAIN(IconTest)
#include "tst_icon.moc"
