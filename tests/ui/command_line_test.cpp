// The program's entry started as from a command line full of the toolkit's own options, each of
// which would change the windows if it reached the toolkit: a mirrored layout, another style,
// a style sheet that paints every control magenta, another display platform. The program reads
// no command line, so none of them may take effect; the platform chosen through the
// environment (QT_QPA_PLATFORM, offscreen here) is the one used.
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>

#include "ui/shell.h"

namespace {

int failures = 0;

#ifdef Q_OS_WIN
// The Windows build's tests run on the Windows platform, whose style is the Vista style.
constexpr auto OwnPlatform = "windows";
constexpr auto OwnStyle = "windowsvista";
#else
// The tests run on the offscreen platform, whose style is Fusion.
constexpr auto OwnPlatform = "offscreen";
constexpr auto OwnStyle = "fusion";
#endif

void Expect(bool holds, const char* what) {
    std::printf("%s  %s\n", holds ? "ok  " : "FAIL", what);
    if (!holds) ++failures;
}

// Runs once the program's event loop has started, with its main window shown.
void CheckRunningProgram() {
    Expect(QCoreApplication::arguments() == QStringList{QStringLiteral("quillmor")},
           "the toolkit was handed the program's name alone");
    Expect(QGuiApplication::platformName() == QLatin1String(OwnPlatform),
           "the display platform is the environment's");
    Expect(QGuiApplication::layoutDirection() == Qt::LeftToRight,
           "the application is left to right (-reverse ignored)");
    Expect(qApp->styleSheet().isEmpty(), "no style sheet (-stylesheet ignored)");
    // A style sheet would put its own style in front of the platform's.
    Expect(QApplication::style()->name() == QLatin1String(OwnStyle),
           "the platform's own style (-style and -stylesheet ignored)");
    QWidget* mainWindow = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("mainWindow")) mainWindow = window;
    }
    Expect(mainWindow && mainWindow->isVisible(), "the main window is shown");
    if (mainWindow) {
        const QLabel* label = mainWindow->findChild<QLabel*>(QStringLiteral("diameterCaption"));
        Expect(label && label->palette().color(QPalette::WindowText) == QColor(255, 255, 255),
               "a caption keeps its colour");
    }
    QCoreApplication::exit(failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

}  // namespace

int main() {
    QTemporaryFile styleSheet;
    if (!styleSheet.open()) return EXIT_FAILURE;
    styleSheet.write("* { color: magenta; background: magenta; }");
    styleSheet.close();
    QByteArray styleSheetPath = styleSheet.fileName().toLocal8Bit();

    char program[] = "quillmor";
    char reverse[] = "-reverse";
    char style[] = "-style";
    char windows[] = "windows";
    char stylesheet[] = "-stylesheet";
    char platform[] = "-platform";
    char minimal[] = "minimal";
    char* argv[] = {program,  reverse, style,  windows, stylesheet, styleSheetPath.data(),
                    platform, minimal, nullptr};
    // Called as the application object is made, before the program builds its windows.
    qAddPreRoutine([] { QTimer::singleShot(0, CheckRunningProgram); });
    const int exitCode = quillmor::Shell::Main(8, argv);
    std::printf("%d check(s) failed\n", failures);
    return failures == 0 && exitCode == EXIT_SUCCESS ? EXIT_SUCCESS : EXIT_FAILURE;
}
