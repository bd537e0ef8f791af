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
// Registers the script type with Qt's meta-type system, so it can be a column of programEnd's data
// table and come back out through QFETCH.
Q_DECLARE_METATYPE(Script)

namespace {

// The exit code with which a test ends a program that is still running.
constexpr int kStillRunning = 42;

// Looked up afresh on every call, so a script finds the windows of the program run in progress.
QWidget* FindMainWindow() { return TopLevel("mainWindow"); }
QWidget* FindAttackWindow() { return TopLevel("attackWindow"); }

// Planet mode comes first because openAttackWindowButton is hidden in moon mode, as the main
// window's tests check.
void OpenAttackWindow() {
    Click(Child(FindMainWindow(), "planetOption"));
    Click(Child(FindMainWindow(), "openAttackWindowButton"));
}

}  // namespace

// Each row of programEnd runs the whole program through Shell::Run and judges how it ended by the
// exit code and by the windows still visible.
class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every data row as well, so each run of the program starts from what
    // StartAfresh sets up.
    void init() { StartAfresh(); }

    void identity() {
        // Only Configure is called, not Run, so the name and version checked come from it without
        // any event loop.
        Shell::Configure();
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Quillmor"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    }

    void programEnd_data() {
        QTest::addColumn<Script>("script");
        // 0 means the program ended itself; kStillRunning means nothing in the script ended it and
        // the test's own timer did after 200 ms.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("windowsLeft");  // visible when the loop ended

        QTest::newRow("ВЫХОД") << Script([] { Click(Child(FindMainWindow(), "exitButton")); }) << 0
                               << QStringList{};
        // Return, Enter and Space on a focused ВЫХОД each end the program as a click does; Escape,
        // in the row after the loop, leaves it running.
        for (const char* key : {"Return", "Enter", "Space"}) {
            const QStringList steps{"focus:exitButton",
                                    QStringLiteral("key:") + QLatin1String(key)};
            QTest::addRow("%s on ВЫХОД", key) << Script([steps] {
                // The window is activated and awaited first, so the key presses that RunSteps
                // sends reach it.
                FindMainWindow()->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(FindMainWindow()));
                RunSteps(FindMainWindow(), steps);
            }) << 0 << QStringList{};
        }
        QTest::newRow("Escape on ВЫХОД") << Script([] {
            FindMainWindow()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FindMainWindow()));
            RunSteps(FindMainWindow(), {"focus:exitButton", "key:Escape"});
        }) << kStillRunning << QStringList{"mainWindow"};
        // An open attack window keeps the program alive neither when ВЫХОД is pressed nor, in the
        // rows below, when the main window is closed.
        QTest::newRow("ВЫХОД with the attack window open") << Script([] {
            OpenAttackWindow();
            Click(Child(FindMainWindow(), "exitButton"));
        }) << 0 << QStringList{};
        QTest::newRow("main window's close box")
            << Script([] { FindMainWindow()->close(); }) << 0 << QStringList{};
        QTest::newRow("main window's close box with the attack window open") << Script([] {
            OpenAttackWindow();
            FindMainWindow()->close();
        }) << 0 << QStringList{};
        QTest::newRow("main window's close box with the attack window hidden") << Script([] {
            OpenAttackWindow();
            // computeButton hides the attack window, as the row "attack window hidden by its
            // calculation" shows, so the main window is closed here while the attack window exists
            // but is hidden.
            Click(Child(FindAttackWindow(), "computeButton"));
            FindMainWindow()->close();
        }) << 0 << QStringList{};

        QTest::newRow("attack window's close box") << Script([] {
            OpenAttackWindow();
            FindAttackWindow()->close();
        }) << kStillRunning << QStringList{"mainWindow"};
        QTest::newRow("attack window hidden by its calculation") << Script([] {
            OpenAttackWindow();
            Click(Child(FindAttackWindow(), "computeButton"));
        }) << kStillRunning << QStringList{"mainWindow"};
        // A message, once closed, does not end the program: this row and the two error rows below
        // all expect the loop to run on until the fallback timer.
        QTest::newRow("information message closed") << Script([] {
            MessageReader reader;
            Click(Child(FindMainWindow(), "infoButton"));
            QVERIFY(reader.message().shown);
        }) << kStillRunning << QStringList{"mainWindow"};
        QTest::newRow("error message of the main window closed") << Script([] {
            // An empty diameter makes the calculation fail with an error message, as the main
            // window's errors test shows for its "moon, empty diameter" row.
            Type(Child<QLineEdit>(FindMainWindow(), "diameterBox"), QString());
            MessageReader reader;
            Click(Child(FindMainWindow(), "calculateButton"));
            QVERIFY(reader.message().shown);
        }) << kStillRunning << QStringList{"mainWindow"};
        QTest::newRow("error message of the attack window closed") << Script([] {
            OpenAttackWindow();
            Type(Child<QLineEdit>(FindAttackWindow(), "shipCountBox"), QString());
            MessageReader reader;
            Click(Child(FindAttackWindow(), "computeButton"));
            QVERIFY(reader.message().shown);
        }) << kStillRunning << QStringList{"attackWindow", "mainWindow"};
    }
    void programEnd() {
        QFETCH(Script, script);
        QFETCH(int, exitCode);
        QFETCH(QStringList, windowsLeft);

        // Timers and connections die with this object, so nothing of this
        // run reaches the next one.
        QObject run;
        QStringList visibleAtEnd;
        // aboutToQuit is emitted before the event loop returns, so the visible windows are listed
        // as the loop left them, before the program tears them down.
        connect(qApp, &QCoreApplication::aboutToQuit, &run,
                [&visibleAtEnd] { visibleAtEnd = VisibleWindows(); });
        // A zero-delay timer fires only once Shell::Run has entered its event loop, so the script
        // acts on the running program; the 200 ms fallback exits with kStillRunning only if the
        // script did not end the loop first.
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
