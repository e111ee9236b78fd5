#include "ui/report_printer.h"

namespace torvex {

bool printCopy(ReportPrinter &printer, const QStringList &lines)
{
    if (!printer.beginDocument())
        return false;
    for (const QString &line : lines)
        if (!printer.printLine(line))
            return false;
    return printer.endDocument();
}

} // namespace torvex
