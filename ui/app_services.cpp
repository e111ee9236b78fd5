#include "ui/app_services.h"

#include <QFileDialog>
#include <QMessageBox>

namespace torvex {

void AppServices::warnUser(QWidget *parent, const QString &message) const
{
    if (warn)
        warn(parent, message);
    else
        QMessageBox::warning(parent, QStringLiteral("TORVEX"), message);
}

QString AppServices::askSaveFileName(QWidget *parent, const QString &proposed, const QString &filter) const
{
    if (saveFileName)
        return saveFileName(parent, proposed, filter);
    return QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
}

} // namespace torvex
