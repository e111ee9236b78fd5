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

bool printCopies(ReportPrinter &printer, int copies, const QStringList &lines)
{
    for (int copy = 1; copy <= copies; ++copy)
        if (!printCopy(printer, lines))
            return false;
    return true;
}

void printWithDialog(ReportPrinter *printer, QWidget *parent, const std::function<QStringList(ReportPrinter &)> &layOut)
{
    if (!printer)
        return;
    const std::optional<int> copies = printer->askCopies(parent);
    if (!copies)
        return;
    printCopies(*printer, *copies, layOut(*printer));
}

} // namespace torvex
