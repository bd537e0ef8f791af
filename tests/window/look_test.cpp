// The windows' look as the program sets it up at start: the fonts that it carries, the
// captions' colours under a dark desktop theme, the background picture, the icon and the
// text boxes' length. check-window.sh checks the same program on a real X display.
#include <algorithm>
#include <limits>
#include <memory>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QtTest>

#include "core/shared_total_attack.h"
#include "tests/ui/support.h"
#include "ui/attack_window.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"
#include "ui/shell.h"

using namespace quillmor;
using namespace quillmor::test;

namespace {

// The main window's fonts: the carried stand-ins for "MS Sans Serif", "Papyrus" and "Pristina",
// and the standard dialog font for a few of the controls without a font of their own. Every
// control that has a font of its own must have a row (everyLookHasARow).
struct FontRow {
    const char* control;
    const char* family;  // the family that the program carries
    double points;
    bool bold;
};
constexpr FontRow kFonts[] = {
    {"diameterCaption", "Liberation Sans", 12.0, true},
    {"shipCountCaption", "Liberation Sans", 12.0, true},
    {"destructionChanceCaption", "Liberation Sans", 12.0, true},
    {"lossChanceCaption", "Liberation Sans", 12.0, true},
    {"calculateButton", "Liberation Sans", 12.0, true},
    {"exitButton", "Liberation Sans", 12.0, true},
    {"infoButton", "Liberation Sans", 13.5, false},
    {"titleCaption", "Oldania ADF Std", 15.75, true},
    {"creditCaption", "Dancing Script", 14.25, false},
    {"planetCaption", "Liberation Sans", 8.0, false},
    {"moonCaption", "Liberation Sans", 8.0, false},
    {"diameterBox", "Liberation Sans", 8.0, false},
    {"openAttackWindowButton", "Liberation Sans", 8.0, false},
    {"planButton", "Liberation Sans", 8.0, false},
    {"moonOption", "Liberation Sans", 8.0, false},
};

// The main window's captions' colours. Every caption must have a row (everyLookHasARow).
struct ColourRow {
    const char* caption;
    QRgb colour;
};
constexpr ColourRow kCaptionColours[] = {
    {"diameterCaption", qRgb(255, 255, 255)},
    {"shipCountCaption", qRgb(255, 255, 255)},
    {"destructionChanceCaption", qRgb(255, 0, 0)},
    {"titleCaption", qRgb(255, 0, 0)},
    {"lossChanceCaption", qRgb(255, 0, 0)},
    {"creditCaption", qRgb(128, 128, 255)},
    // No colour of their own: the window's default text colour, black whatever the theme.
    {"planetCaption", qRgb(0, 0, 0)},
    {"moonCaption", qRgb(0, 0, 0)},
};

// Controls painted in a colour of their own. Every control that fills its background must
// have a row (everyLookHasARow); the attack window's frame, in the colour of a window's
// content, has one of its own.
struct FillRow {
    const char* window;
    const char* control;
    QRgb colour;
};
constexpr QRgb kCaptionText = qRgb(255, 255, 255);
constexpr FillRow kFills[] = {
    {"mainWindow", "moonOption", qRgb(212, 208, 200)},
    {"mainWindow", "planetOption", kCaptionText},
    {"attackWindow", "tosCaption", kCaptionText},
    {"attackWindow", "snzCaption", kCaptionText},
    {"attackWindow", "experienceCaption", kCaptionText},
    {"attackWindow", "snzOption", kCaptionText},
    {"attackWindow", "tosOption", kCaptionText},
};

template <class Row, std::size_t N>
bool HasRow(const Row (&rows)[N], const QString& name, const char* Row::*field) {
    return std::any_of(std::begin(rows), std::end(rows),
                       [&](const Row& row) { return name == QLatin1String(row.*field); });
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

private:
    // The program's total attack, handed to the main window and the attack window.
    SharedTotalAttack sharedTotalAttack_;
    std::unique_ptr<MainWindow> mainWindow_;

private slots:
    void initTestCase() {
        Shell::Configure();
        // A dark desktop theme: light text on dark ground, which the window must not take on.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(32, 32, 32));
        dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
        dark.setColor(QPalette::Button, QColor(48, 48, 48));
        dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
        QApplication::setPalette(dark);
    }

    void init() {
        StartAfresh();
        mainWindow_ = std::make_unique<MainWindow>(sharedTotalAttack_);
    }
    void cleanup() { mainWindow_.reset(); }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    void identity() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.quillmor.Quillmor"));
        for (const QIcon& icon : {QApplication::windowIcon(), mainWindow_->windowIcon(),
                                  TheAttackWindow(sharedTotalAttack_).windowIcon()}) {
            const QList<QSize> sizes = icon.availableSizes();
            QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
                     qPrintable(QDebug::toString(sizes)));
        }
    }

    void fonts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        for (const FontRow& row : kFonts) {
            QTest::newRow(row.control)
                << row.control << QString::fromLatin1(row.family) << row.points << row.bold;
        }
    }

    void fonts() {
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);

        const QWidget* widget = Child(mainWindow_.get(), qPrintable(control));
        QVERIFY(widget);
        const QFont font = widget->font();
        QCOMPARE(QFontInfo(font).family(), family);
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
    }

    // The longest caption in the dialog font stays on one line in its box.
    void modeCaptionsFit() {
        for (const char* name : {"planetCaption", "moonCaption"}) {
            const QLabel* label = Child<QLabel>(mainWindow_.get(), name);
            const QRect used =
                QFontMetrics(label->font())
                    .boundingRect(label->rect(), int(label->alignment()) | Qt::TextWordWrap,
                                  label->text());
            QVERIFY2(label->rect().contains(used), qPrintable(QStringLiteral("%1 needs %2x%3")
                                                                  .arg(QLatin1String(name))
                                                                  .arg(used.width())
                                                                  .arg(used.height())));
        }
    }

    void captionColours_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        for (const ColourRow& row : kCaptionColours) {
            QTest::newRow(row.caption) << row.caption << QColor(row.colour);
        }
    }

    void captionColours() {
        QFETCH(QString, label);
        QFETCH(QColor, colour);

        const QLabel* caption = Child<QLabel>(mainWindow_.get(), qPrintable(label));
        QCOMPARE(caption->palette().color(QPalette::WindowText), colour);
        QVERIFY(!caption->autoFillBackground());
    }

    // Controls painted in a colour of their own, checked in what the window really draws: a
    // corner pixel of each, away from any text or indicator.
    void filledBackgrounds_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("colour");
        for (const FillRow& row : kFills) {
            QTest::newRow(qPrintable(
                QStringLiteral("%1 %2").arg(QLatin1String(row.window), QLatin1String(row.control))))
                << row.window << row.control << QColor(row.colour);
        }
        // The frame that covers the attack window, in the colour of a window's content.
        QTest::newRow("attackWindow clientFrame")
            << "attackWindow"
            << "clientFrame" << QApplication::palette().color(QPalette::Base);
    }

    // A control added with a font, colour or fill of its own and no row above would go
    // unchecked: each one fails here by name.
    void everyLookHasARow() {
        QStringList missing;
        for (QWidget* control : mainWindow_->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
            if (control->testAttribute(Qt::WA_SetFont) && !HasRow(kFonts, name, &FontRow::control))
                missing << name + QStringLiteral(": font");
            if (qobject_cast<QLabel*>(control) && control != mainWindow_->Picture &&
                !HasRow(kCaptionColours, name, &ColourRow::caption))
                missing << name + QStringLiteral(": colour");
        }
        for (QWidget* window : {static_cast<QWidget*>(mainWindow_.get()),
                                static_cast<QWidget*>(&TheAttackWindow(sharedTotalAttack_))}) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                const QString name = control->objectName();
                if (control->autoFillBackground() && name != QLatin1String("clientFrame") &&
                    !std::any_of(std::begin(kFills), std::end(kFills), [&](const FillRow& row) {
                        return window->objectName() == QLatin1String(row.window) &&
                               name == QLatin1String(row.control);
                    }))
                    missing << window->objectName() + ' ' + name + QStringLiteral(": fill");
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void filledBackgrounds() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QColor, colour);

        QWidget* form = window == QLatin1String("mainWindow")
                            ? static_cast<QWidget*>(mainWindow_.get())
                            : &TheAttackWindow(sharedTotalAttack_);
        const QWidget* widget = Child(form, qPrintable(control));
        QVERIFY(widget);
        const QImage shown = form->grab().toImage();
        // The frame reaches a pixel beyond the window's right edge: the last one shown.
        const int right = std::min(widget->x() + widget->width(), form->width()) - 1;
        const QPoint corner = widget->mapTo(form, QPoint(right - widget->x(), 0));
        QCOMPARE(QColor(shown.pixel(corner)), colour);
    }

    // The picture at its natural size, above and left of the client area, painted unscaled from
    // the part that the build decoded.
    void backgroundPicture() {
        const QLabel* image = Child<QLabel>(mainWindow_.get(), "picture");
        QCOMPARE(image->size(), QSize(1024, 768));
        QVERIFY(!image->hasScaledContents());
        const QImage picture =
            QImage(QStringLiteral(":/background.jpg")).convertToFormat(QImage::Format_RGB32);
        // Only the part under the client area is held, and placed where it lies in the picture.
        const QRect clientArea =
            mainWindow_->rect().translated(-MainWindowControls::Picture.place.topLeft());
        QCOMPARE(image->contentsRect().topLeft(), clientArea.topLeft());
        const QImage part = image->pixmap().toImage();
        QCOMPARE(part.convertToFormat(QImage::Format_RGB32), picture.copy(clientArea));
        // Painted from the pixels that the build decoded, where the program holds them: nothing
        // is decoded or copied at start-up.
        const QResource decoded(QStringLiteral(":/background-shown.rgb32"));
        QVERIFY(part.constBits() >= decoded.data() &&
                part.constBits() + part.sizeInBytes() <= decoded.data() + decoded.size());
        VerifyPictureShown(*mainWindow_);
    }

    void textBoxesTakeAnyLength() {
        const QString longText(100000, QLatin1Char('7'));
        const QList<QLineEdit*> boxes =
            mainWindow_->findChildren<QLineEdit*>() +
            TheAttackWindow(sharedTotalAttack_).findChildren<QLineEdit*>();
        QCOMPARE(boxes.size(), 4 + 5);
        for (QLineEdit* box : boxes) {
            QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
            box->setText(longText);
            QCOMPARE(box->text().size(), longText.size());
        }
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
