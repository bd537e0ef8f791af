// quillmor-calc names an argument, for a Russian user, by the caption of the box it fills: the
// captions in its catalogue must be those the windows show, in each mode.
#include <memory>

#include <QLabel>
#include <QtTest>

#include "cli/catalogue.h"
#include "core/shared_total_attack.h"
#include "support.h"
#include "ui/attack_window.h"
#include "ui/main_window.h"

using namespace quillmor;
using namespace quillmor::test;

namespace {

// The caption of the label that names `box` in `window`, without its closing colon, as the
// error message gives it.
QString CaptionOf(const QWidget* window, const QString& box) {
    const QLineEdit* edit = Child<QLineEdit>(window, box.toLatin1().constData());
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (edit && label->buddy() == edit) {
            QString caption = label->text().trimmed();
            if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
            return caption;
        }
    }
    return QString();
}

void VerifyCaptions(const QWidget* window, const cli::Arguments& arguments) {
    for (const cli::Argument& argument : arguments) {
        const QString box = QString::fromUtf8(argument.box.data(), argument.box.size());
        QCOMPARE(QString::fromUtf8(argument.caption.data(), argument.caption.size()),
                 CaptionOf(window, box));
    }
}

}  // namespace

class CliCaptionsTest : public QObject, MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(OpenMainWindow()); }
    void cleanup() { mainWindow_.reset(); }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    void moonAndPlanet() {
        VerifyCaptions(mainWindow_.get(), cli::MoonArguments());
        Click(Child(mainWindow_.get(), "planetOption"));
        VerifyCaptions(mainWindow_.get(), cli::PlanetArguments());
    }

    void attackWindowInBothModes() {
        Click(Child(mainWindow_.get(), "planetOption"));
        Click(Child(mainWindow_.get(), "openAttackWindowButton"));
        QWidget* attackWindow = TopLevel("attackWindow");
        QVERIFY(attackWindow);
        VerifyCaptions(attackWindow, cli::AttackArguments(false));
        Click(Child(attackWindow, "tosOption"));
        VerifyCaptions(attackWindow, cli::AttackArguments(true));
        Click(Child(attackWindow, "snzOption"));
        VerifyCaptions(attackWindow, cli::AttackArguments(false));
    }
};

QTEST_MAIN(CliCaptionsTest)
#include "cli_captions_test.moc"
