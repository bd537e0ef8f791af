#include "ui/shell.h"

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

#include "core/runtime_error.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/look.h"

namespace quillmor::Shell {
namespace {

// The one attack window of the process. Once made it stays until the program
// ends; its close box only unloads its contents (see Form2).
std::unique_ptr<Form2> attackWindow;

QString ErrorText(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::TypeMismatch:
            return QStringLiteral("Несоответствие типа");
        case ErrorKind::Overflow:
            return QStringLiteral("Переполнение");
        case ErrorKind::DivisionByZero:
            return QStringLiteral("Деление на ноль");
        case ErrorKind::InvalidArgument:
            return QStringLiteral("Недопустимый аргумент");
    }
    return QStringLiteral("Ошибка");
}

// The caption of the label that names `box`, without its closing colon.
QString Caption(const QWidget* window, const QLineEdit* box) {
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == box) {
            QString caption = label->text().trimmed();
            if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
            return caption;
        }
    }
    return box->objectName();
}

void ShowMessage(QWidget* window, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromUtf8(Title), text, QMessageBox::Ok, window);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void Configure() {
    QApplication::setApplicationName(QString::fromUtf8(Title));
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
    int exitCode = 0;
    {
        Form1 form1;
        form1.show();
        exitCode = QApplication::exec();
    }
    ReleaseAttackWindow();
    return exitCode;
}

Form2& AttackWindow() {
    if (!attackWindow) attackWindow = std::make_unique<Form2>();
    return *attackWindow;
}

void ReleaseAttackWindow() { attackWindow.reset(); }

NumberFormat LocaleNumberFormat() { return NumberFormat{QLocale().decimalPoint().toStdString()}; }

void ShowInformation(QWidget* window, const QString& message) {
    // The toolkit starts a line at a line feed, not at a lone carriage return.
    QString shown = message;
    shown.replace(QChar(13), QChar(10));
    ShowMessage(window, QMessageBox::Information, shown);
}

void ReportError(QWidget* window, const RuntimeError& error) {
    QString text = ErrorText(error.kind()) + QLatin1Char('.');
    QLineEdit* box = error.field().empty()
                         ? nullptr
                         : window->findChild<QLineEdit*>(QString::fromStdString(error.field()));
    if (box) {
        const QString failed = QString::fromStdString(error.failedText().value_or(std::string()));
        text += QStringLiteral("\nПоле «%1»: ").arg(Caption(window, box)) +
                (failed.isEmpty() ? QStringLiteral("пусто.") : QStringLiteral("«%1».").arg(failed));
    }
    ShowMessage(window, QMessageBox::Warning, text);
    if (box) {
        window->activateWindow();
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void End() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QCoreApplication::exit(0);
}

}  // namespace quillmor::Shell
