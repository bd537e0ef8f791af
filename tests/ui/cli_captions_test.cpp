// quillmor-calc names an argument, for a Russian user, by the caption of the box it fills: the
// captions in its catalogue must be those the windows show, in each mode.
#include <memory>

#include <QLabel>
#include <QtTest>

#include "cli/catalogue.h"
#include "core/module1.h"
#include "support.h"
#include "ui/form1.h"
#include "ui/form2.h"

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

class CliCaptionsTest : public QObject {
    Q_OBJECT

private:
    Module1 module1_;
    std::unique_ptr<Form1> form1_;

private slots:
    void init() {
        StartAfresh();
        module1_ = Module1{};
        form1_ = std::make_unique<Form1>(module1_);
        form1_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1_.get()));
    }
    void cleanup() { form1_.reset(); }
    void cleanupTestCase() { ReleaseAttackWindow(); }

    void moonAndPlanet() {
        VerifyCaptions(form1_.get(), cli::MoonArguments());
        Click(Child(form1_.get(), "Option2"));
        VerifyCaptions(form1_.get(), cli::PlanetArguments());
    }

    void attackWindowInBothModes() {
        Click(Child(form1_.get(), "Option2"));
        Click(Child(form1_.get(), "Command3"));
        QWidget* form2 = TopLevel("Form2");
        QVERIFY(form2);
        VerifyCaptions(form2, cli::AttackArguments(false));
        Click(Child(form2, "Option2"));
        VerifyCaptions(form2, cli::AttackArguments(true));
        Click(Child(form2, "Option1"));
        VerifyCaptions(form2, cli::AttackArguments(false));
    }
};

QTEST_MAIN(CliCaptionsTest)
#include "cli_captions_test.moc"
