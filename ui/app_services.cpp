#include "ui/app_services.h"

#include <QMessageBox>

namespace torvex {

void AppServices::warnUser(QWidget *parent, const QString &message) const
{
    if (warn)
        warn(parent, message);
    else
        QMessageBox::warning(parent, QStringLiteral("TORVEX"), message);
}

} // namespace torvex
