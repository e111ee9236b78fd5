#include "ui/report_printer.h"

namespace torvex {

namespace {

bool printOneCopy(ReportPrinter &printer, const QStringList &lines)
{
    if (!printer.beginDocument())
        return false;
    for (const QString &line : lines)
        if (!printer.printLine(line))
            return false;
    return printer.endDocument();
}

} // namespace

bool printCopies(ReportPrinter &printer, int copies, const QStringList &lines)
{
    for (int copy = 1; copy <= copies; ++copy)
        if (!printOneCopy(printer, lines))
            return false;
    return true;
}

} // namespace torvex
