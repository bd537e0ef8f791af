// The whole program in its real event loop, started as main starts it: what
// ends it and what must not.
#include <functional>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support.h"
#include "ui/shell.h"

using namespace quillmor;
using namespace quillmor::test;

using Script = std::function<void()>;
Q_DECLARE_METATYPE(Script)

namespace {

// The exit code with which a test ends a program that is still running.
constexpr int kStillRunning = 42;

QWidget* FindMainWindow() { return TopLevel("Form1"); }
QWidget* FindAttackWindow() { return TopLevel("Form2"); }

void OpenAttackWindow() {
    Click(Child(FindMainWindow(), "Option2"));
    Click(Child(FindMainWindow(), "Command3"));
}

}  // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { StartAfresh(); }

    void identity() {
        Shell::Configure();
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quillmor"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    }

    void programEnd_data() {
        QTest::addColumn<Script>("script");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("windowsLeft");  // visible when the loop ended

        QTest::newRow("ВЫХОД") << Script([] { Click(Child(FindMainWindow(), "Command4")); }) << 0
                               << QStringList{};
        for (const char* key : {"Return", "Enter", "Space"}) {
            const QStringList steps{"focus:Command4", QStringLiteral("key:") + QLatin1String(key)};
            QTest::addRow("%s on ВЫХОД", key) << Script([steps] {
                FindMainWindow()->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(FindMainWindow()));
                RunSteps(FindMainWindow(), steps);
            }) << 0 << QStringList{};
        }
        QTest::newRow("Escape on ВЫХОД") << Script([] {
            FindMainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FindMainWindow()));
            RunSteps(FindMainWindow(), {"focus:Command4", "key:Escape"});
        }) << kStillRunning << QStringList{"Form1"};
        QTest::newRow("ВЫХОД with the attack window open") << Script([] {
            OpenAttackWindow();
            Click(Child(FindMainWindow(), "Command4"));
        }) << 0 << QStringList{};
        QTest::newRow("main window's close box")
            << Script([] { FindMainWindow()->close(); }) << 0 << QStringList{};
        QTest::newRow("main window's close box with the attack window open") << Script([] {
            OpenAttackWindow();
            FindMainWindow()->close();
        }) << 0 << QStringList{};
        QTest::newRow("main window's close box with the attack window hidden") << Script([] {
            OpenAttackWindow();
            Click(Child(FindAttackWindow(), "Command3"));
            FindMainWindow()->close();
        }) << 0 << QStringList{};

        QTest::newRow("attack window's close box") << Script([] {
            OpenAttackWindow();
            FindAttackWindow()->close();
        }) << kStillRunning << QStringList{"Form1"};
        QTest::newRow("attack window hidden by its calculation") << Script([] {
            OpenAttackWindow();
            Click(Child(FindAttackWindow(), "Command3"));
        }) << kStillRunning << QStringList{"Form1"};
        QTest::newRow("information message closed") << Script([] {
            MessageReader reader;
            Click(Child(FindMainWindow(), "Command2"));
            QVERIFY(reader.message().shown);
        }) << kStillRunning << QStringList{"Form1"};
        QTest::newRow("error message of the main window closed") << Script([] {
            Type(Child<QLineEdit>(FindMainWindow(), "Text1"), QString());
            MessageReader reader;
            Click(Child(FindMainWindow(), "Command1"));
            QVERIFY(reader.message().shown);
        }) << kStillRunning << QStringList{"Form1"};
        QTest::newRow("error message of the attack window closed") << Script([] {
            OpenAttackWindow();
            Type(Child<QLineEdit>(FindAttackWindow(), "Text7"), QString());
            MessageReader reader;
            Click(Child(FindAttackWindow(), "Command3"));
            QVERIFY(reader.message().shown);
        }) << kStillRunning << QStringList{"Form1", "Form2"};
    }
    void programEnd() {
        QFETCH(Script, script);
        QFETCH(int, exitCode);
        QFETCH(QStringList, windowsLeft);

        // Timers and connections die with this object, so nothing of this
        // run reaches the next one.
        QObject run;
        QStringList visibleAtEnd;
        connect(qApp, &QCoreApplication::aboutToQuit, &run,
                [&visibleAtEnd] { visibleAtEnd = VisibleWindows(); });
        QTimer::singleShot(0, &run, [&run, &script] {
            script();
            QTimer::singleShot(200, &run, [] { QCoreApplication::exit(kStillRunning); });
        });
        QCOMPARE(Shell::Run(), exitCode);
        QCOMPARE(visibleAtEnd, windowsLeft);
    }
};

QTEST_MAIN(LifecycleTest)
#include "lifecycle_test.moc"
