#include "ui/shell.h"

#include <algorithm>

#include <QApplication>

#include "core/shared_total_attack.h"
#include "ui/attack_window.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/messages.h"

namespace quillmor::Shell {

void Configure() {
    QApplication::setApplicationName(QString::fromUtf8(Messages::Title));
    QApplication::setApplicationVersion(QStringLiteral(QUILLMOR_VERSION));
    // The id of the installed desktop entry, by which a desktop finds the program's name and
    // icon for its windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillmor.Quillmor"));
    Look::LoadFonts();
    // Controls are then laid out in the dialog font from the moment they are made, not first in
    // the toolkit's own default and again when a window sets its font.
    QApplication::setFont(Look::DialogFont());
    QApplication::setWindowIcon(Look::ApplicationIcon());
    // Both windows are tool windows, which the toolkit does not count when it
    // looks for the last window closed; a message box would then count as the
    // last one. The main window's close box ends the program instead.
    QApplication::setQuitOnLastWindowClosed(false);
}

int Run() {
    Configure();
    // The total attack that both windows share, for as long as they live.
    SharedTotalAttack sharedTotalAttack;
    int exitCode = 0;
    {
        MainWindow mainWindow(sharedTotalAttack);
        mainWindow.show();
        exitCode = QApplication::exec();
    }
    ReleaseAttackWindow();
    return exitCode;
}

int Main(int argc, char* argv[]) {
    // The program's name alone, if there is one. The toolkit keeps a reference to the count for
    // as long as it runs.
    int toolkitArgc = std::min(argc, 1);
    QApplication application(toolkitArgc, argv);
    return Run();
}

}  // namespace quillmor::Shell
