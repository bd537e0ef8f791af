/*
 * Turns calculation failures and the information text into message boxes, and converts the core's
 * message wording and the locale's decimal point into the toolkit's strings. ReportError builds
 * the headline from the error's kind. When the error names a line edit of the window, it adds a
 * line with that box's caption and its failed text, then moves the focus to that box.
 * ShowInformation and ReportError both wait in the same application-modal box until the user
 * closes it.
 */
#include "ui/messages.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

#include "core/messages.h"

namespace quillmor::Messages {
namespace {

// The caption of the label that names `box`, without its closing colon.
QString Caption(const QWidget* window, const QLineEdit* box) {
    // The first label whose buddy is the box gives the caption; without one, the box's object name
    // is used.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == box) {
            QString caption = label->text().trimmed();
            // Trimming first, so "Диаметр Луны: " gives "Диаметр Луны".
            if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
            return caption;
        }
    }
    return box->objectName();
}

void ShowMessage(QWidget* window, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromUtf8(Title), text, QMessageBox::Ok, window);
    // Until the user closes the box, no other window of the application takes input.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

QString ErrorHeadline(ErrorKind kind) {
    const std::string_view headline = quillmor::ErrorHeadline(kind);
    return QString::fromUtf8(headline.data(), qsizetype(headline.size()));
}

QString FieldLine(const QString& caption, const QString& failedText) {
    return QString::fromStdString(
        quillmor::FieldLine(caption.toStdString(), failedText.toStdString()));
}

NumberFormat LocaleNumberFormat() { return NumberFormat{QLocale().decimalPoint().toStdString()}; }

void ShowInformation(QWidget* window, const QString& message) {
    // The toolkit starts a line at a line feed, not at a lone carriage return.
    QString shown = message;
    shown.replace(QChar(13), QChar(10));
    ShowMessage(window, QMessageBox::Information, shown);
}

void ReportError(QWidget* window, const RuntimeError& error) {
    QString text = Messages::ErrorHeadline(error.kind());
    // An empty field name, or one that matches no line edit, gives the headline alone.
    QLineEdit* box = error.field().empty()
                         ? nullptr
                         : window->findChild<QLineEdit*>(QString::fromStdString(error.field()));
    if (box) {
        // An error with no failed text shows an empty one.
        const QString failed = QString::fromStdString(error.failedText().value_or(std::string()));
        text += QLatin1Char('\n') + FieldLine(Caption(window, box), failed);
    }
    ShowMessage(window, QMessageBox::Warning, text);
    // Runs only after the box has closed, so the window is active again when the box's text is
    // selected for retyping.
    if (box) {
        window->activateWindow();
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

}  // namespace quillmor::Messages
