// The windows' look as the program sets it up at start: the fonts that it carries, the
// captions' colours under a dark desktop theme, the background picture, the icon and the
// text boxes' length. check-window.sh checks the same program on a real X display.
#include <algorithm>
#include <limits>
#include <memory>
#include <span>
#include <vector>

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
#include "ui/attack_window_controls.h"
#include "ui/control.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"
#include "ui/shell.h"

using namespace quillmor;
using namespace quillmor::test;

namespace {

// The faces of the design as the program carries them: the stand-ins for "MS Sans Serif",
// "Papyrus" and "Pristina", and the standard dialog font of the controls without a face of
// their own. Each control is checked for the face that its line in the table names.
struct Face {
    const char* family;  // the family that the program carries
    double points;
    bool bold;
};
Face FaceOf(ControlFont font) {
    switch (font) {
        case ControlFont::Dialog:
            return {"Liberation Sans", 8.0, false};
        case ControlFont::Large:
            return {"Liberation Sans", 12.0, true};
        case ControlFont::LargeRegular:
            return {"Liberation Sans", 13.5, false};
        case ControlFont::Title:
            return {"Oldania ADF Std", 15.75, true};
        case ControlFont::Credit:
            return {"Dancing Script", 14.25, false};
    }
    return {};
}

// The captions' colours; one without a colour of its own takes the window's default text
// colour, black whatever the theme.
QRgb ColourOf(ControlColour colour) {
    switch (colour) {
        case ControlColour::Inherited:
            return qRgb(0, 0, 0);
        case ControlColour::White:
            return qRgb(255, 255, 255);
        case ControlColour::Red:
            return qRgb(255, 0, 0);
        case ControlColour::LightBlue:
            return qRgb(128, 128, 255);
    }
    return {};
}

// What a control that fills its background paints there.
QColor FillOf(ControlFill fill) {
    switch (fill) {
        case ControlFill::None:
            break;
        case ControlFill::CaptionText:
            return QColor(255, 255, 255);
        case ControlFill::InactiveCaptionText:
            return QColor(212, 208, 200);
        case ControlFill::WindowContent:
            return QApplication::palette().color(QPalette::Base);
    }
    return {};
}

// The attack window's table: its frame, and the controls inside it.
std::vector<const Control*> AttackWindowTable() {
    std::vector<const Control*> table{&AttackWindowControls::ClientFrame};
    table.insert(table.end(), std::begin(AttackWindowControls::InFrame),
                 std::end(AttackWindowControls::InFrame));
    return table;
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
        for (const Control* control : MainWindowControls::All) {
            if (control->kind == ControlKind::Image) continue;
            const Face face = FaceOf(control->font);
            QTest::newRow(control->name)
                << control->name << QString::fromLatin1(face.family) << face.points << face.bold;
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
        for (const Control* control : MainWindowControls::All) {
            if (control->kind == ControlKind::Caption)
                QTest::newRow(control->name) << control->name << QColor(ColourOf(control->colour));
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
        const auto add = [](const char* window, std::span<const Control* const> table) {
            for (const Control* control : table) {
                if (control->fill == ControlFill::None) continue;
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window),
                                                                     QLatin1String(control->name))))
                    << window << control->name << FillOf(control->fill);
            }
        };
        add("mainWindow", MainWindowControls::All);
        add("attackWindow", AttackWindowTable());
    }

    // The rows above come from the windows' tables: a control that a window makes outside its
    // table, or that fills its background where its line says none, fails here by name.
    void everyControlHasALine() {
        QStringList missing;
        const auto check = [&missing](QWidget* window, std::span<const Control* const> table) {
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                const QString name = widget->objectName();
                if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
                const auto line = std::find_if(table.begin(), table.end(), [&](const Control* c) {
                    return name == QLatin1String(c->name);
                });
                if (line == table.end()) {
                    missing << window->objectName() + ' ' + name + QStringLiteral(": no line");
                } else if (widget->autoFillBackground() != ((*line)->fill != ControlFill::None)) {
                    missing << window->objectName() + ' ' + name + QStringLiteral(": fill");
                }
            }
        };
        check(mainWindow_.get(), MainWindowControls::All);
        check(&TheAttackWindow(sharedTotalAttack_), AttackWindowTable());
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
        const auto boxesIn = [](std::span<const Control* const> table) {
            return std::count_if(table.begin(), table.end(), [](const Control* control) {
                return control->kind == ControlKind::Box;
            });
        };
        QCOMPARE(boxes.size(), boxesIn(MainWindowControls::All) + boxesIn(AttackWindowTable()));
        for (QLineEdit* box : boxes) {
            QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
            box->setText(longText);
            QCOMPARE(box->text().size(), longText.size());
        }
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
