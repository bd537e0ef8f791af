// The main window's background picture: its size, and whether every caption of a live main
// window stays readable on the part of the picture behind it, in the caption's own box, colour
// and font.

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "core/shared_total_attack.h"
#include "ui/control.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"

namespace {

// Relative luminance of an sRGB colour (WCAG 2).
double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// WCAG's AA levels: 4.5:1 for ordinary text, 3:1 for large text (14 points bold or more).
constexpr double kOrdinaryText = 4.5;
constexpr double kLargeText = 3.0;

// Every caption of the main window's table keeps its whole box readable, but the title: its
// box reaches down over "Лунное уничтожение", where the picture is bright for that black
// caption, and its text fills only its first line.
constexpr const quillmor::Control& kTitle = quillmor::MainWindowControls::TitleCaption;

}  // namespace

class BackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(picture_.load(QStringLiteral(":/background.jpg")));
        picture_ = picture_.convertToFormat(QImage::Format_RGB32);
        quillmor::Look::LoadFonts();
        form_ = std::make_unique<quillmor::MainWindow>(sharedTotalAttack_);
    }
    void cleanupTestCase() { form_.reset(); }

    void fillsTheWindowAtNaturalSize() {
        QCOMPARE(picture_.size(), QSize(1024, 768));
        QCOMPARE(form_->Picture->size(), picture_.size());
        QVERIFY(form_->Picture->geometry().contains(form_->rect()));
    }

    void captionsStayReadable_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("wholeBox");  // else only the lines that its text takes
        QTest::addColumn<double>("minimum");
        for (const quillmor::Control* control : quillmor::MainWindowControls::All) {
            if (control->kind != quillmor::ControlKind::Caption) continue;
            const bool title = control == &kTitle;
            QTest::newRow(control->name)
                << control->name << !title << (title ? kLargeText : kOrdinaryText);
        }
    }

    // The rows above come from the window's table: a caption that the window makes outside it
    // would go unchecked, and fails here by name.
    void everyCaptionIsChecked() {
        QStringList unchecked;
        for (const QLabel* label : form_->findChildren<QLabel*>()) {
            const QString name = label->objectName();
            if (label == form_->Picture ||
                std::any_of(std::begin(quillmor::MainWindowControls::All),
                            std::end(quillmor::MainWindowControls::All),
                            [&name](const quillmor::Control* control) {
                                return control->kind == quillmor::ControlKind::Caption &&
                                       name == QLatin1String(control->name);
                            }))
                continue;
            unchecked << name;
        }
        QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join(QStringLiteral(", "))));
    }

    // The pixel behind a caption whose luminance is nearest to the text's is the one that its
    // letters are hardest to read on: the brightest behind light text, the darkest behind
    // black text.
    void captionsStayReadable() {
        QFETCH(QString, label);
        QFETCH(bool, wholeBox);
        QFETCH(double, minimum);

        const QLabel* caption = form_->findChild<QLabel*>(label);
        QVERIFY(caption);
        const QRect box = caption->geometry();
        // The text laid out in its box as the label does.
        const QRect text =
            QFontMetrics(caption->font())
                .boundingRect(box, int(caption->alignment()) | Qt::TextWordWrap, caption->text());
        const QRect shown = (wholeBox ? box : text.intersected(box))
                                .intersected(form_->rect())
                                .translated(-form_->Picture->pos());
        QVERIFY(!shown.isEmpty());
        const double letters = luminance(caption->palette().color(QPalette::WindowText).rgb());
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
    quillmor::SharedTotalAttack sharedTotalAttack_;
    std::unique_ptr<quillmor::MainWindow> form_;
};

QTEST_MAIN(BackgroundTest)
#include "tst_background.moc"
