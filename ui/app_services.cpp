#include "ui/app_services.h"

#include <QFileDialog>
#include <QMessageBox>

namespace torvex {

void AppServices::warnUser(QWidget *parent, const QString &message) const
{
    if (warn)
        warn(parent, message);
    else {
        // Built here rather than by QMessageBox::warning, which guesses whether a text is
        // rich text: a message quotes file content, and "<img src=...>" in a value must be
        // shown as the letters it is, never loaded.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("TORVEX"), QString(), QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.setText(message);
        box.exec();
    }
}

QString AppServices::askSaveFileName(QWidget *parent, const QString &proposed, const QString &filter) const
{
    if (saveFileName)
        return saveFileName(parent, proposed, filter);
    return QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
}

} // namespace torvex
