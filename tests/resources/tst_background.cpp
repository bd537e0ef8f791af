// The main window's background picture: its size, and whether every caption of the window
// stays readable on the part of the picture behind it.

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The window shows the picture from this pixel on; its client area is 486 x 361 pixels.
constexpr QPoint kPictureOffset{192, 352};
const QRect kClientArea(0, 0, 486, 361);

// Relative luminance of an sRGB colour (WCAG 2).
double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Twips to pixels at 96 dots per inch.
QRect fromTwips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

// WCAG's AA levels: 4.5:1 for ordinary text, 3:1 for large text (14 points bold or more).
constexpr double kOrdinaryText = 4.5;
constexpr double kLargeText = 3.0;

}  // namespace

class BackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(picture_.load(QStringLiteral(":/background.jpg")));
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
        QVERIFY(QFontDatabase::addApplicationFont(
                    QStringLiteral(":/fonts/OldaniaADFStd-Bold.otf")) >= 0);
    }

    void fillsTheWindowAtNaturalSize() {
        QCOMPARE(picture_.size(), QSize(1024, 768));
        QVERIFY(picture_.rect().contains(kClientArea.translated(kPictureOffset)));
    }

    void captionsStayReadable_data() {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<double>("minimum");

        const QColor white(255, 255, 255);
        const QColor red(255, 0, 0);
        const QColor lightBlue(128, 128, 255);
        const QColor black(0, 0, 0);
        QTest::newRow("Label1") << fromTwips(120, 1200, 3015, 495) << white << kOrdinaryText;
        QTest::newRow("Label2") << fromTwips(240, 2160, 3735, 375) << white << kOrdinaryText;
        QTest::newRow("Label3") << fromTwips(240, 2880, 3135, 495) << red << kOrdinaryText;
        QTest::newRow("Label5") << fromTwips(240, 3840, 2655, 495) << red << kOrdinaryText;
        QTest::newRow("Label8") << fromTwips(6120, 4920, 1215, 735) << lightBlue << kOrdinaryText;
        // The mode captions have the window's default text colour, black.
        QTest::newRow("Label6") << fromTwips(4320, 1440, 2415, 255) << black << kOrdinaryText;
        QTest::newRow("Label7") << fromTwips(4320, 960, 2415, 255) << black << kOrdinaryText;

        // The title's box reaches down over "Лунное уничтожение", where the picture is bright
        // for that black caption, but the title's text fills only its first line. The area to
        // check is the one that the text takes when it is laid out in the box as the label
        // does: left and top aligned, wrapped at words, in the title's font.
        QFont title;
        title.setFamilies({QStringLiteral("Papyrus"), QStringLiteral("Oldania ADF Std")});
        title.setPointSizeF(15.75);
        title.setBold(true);
        const QRect titleBox = fromTwips(120, 120, 7215, 1095);
        const QRect titleText = QFontMetrics(title).boundingRect(
            titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
            QStringLiteral("Brenholt Moon and Planet Quillmor"));
        QTest::newRow("Label4") << titleText.intersected(titleBox) << red << kLargeText;
    }

    // The pixel behind a caption whose luminance is nearest to the text's is the one that its
    // letters are hardest to read on: the brightest behind light text, the darkest behind
    // black text.
    void captionsStayReadable() {
        QFETCH(QRect, box);
        QFETCH(QColor, text);
        QFETCH(double, minimum);

        const QRect shown = box.intersected(kClientArea).translated(kPictureOffset);
        QVERIFY(!shown.isEmpty());
        const double letters = luminance(text.rgb());
        double worst = contrast(letters, luminance(picture_.pixel(shown.topLeft())));
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                worst = std::min(worst, contrast(letters, luminance(picture_.pixel(x, y))));
            }
        }
        QVERIFY2(worst >= minimum,
                 qPrintable(QStringLiteral("contrast %1:1 below %2:1").arg(worst).arg(minimum)));
    }

private:
    QImage picture_;
};

QTEST_MAIN(BackgroundTest)
#include "tst_background.moc"
