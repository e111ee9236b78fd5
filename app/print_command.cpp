#include "app/print_command.h"

#include "base/calculation_state.h"
#include "ui/main_window_access.h"
#include "app/report.h"
#include "ui/report_printer.h"
#include "reference/reference_windows.h"

namespace torvex {

void printReport(MainWindowAccess &main, const CalculationState &state, ReportPrinter *printer, QWidget *parent)
{
    if (!printer)
        return;
    if (!main.isCalculateShown()) {
        showPrintMessage(parent);
        if (!main.isCalculateShown())
            return;
    }
    const std::optional<int> copies = printer->askCopies(parent);
    if (!copies)
        return;
    // The report is read once the dialog has closed, so it shows the state as printed.
    const QStringList lines = reportLines(state, main.torqueCaption(), main.torqueBoxText());
    for (int copy = 1; copy <= *copies; ++copy)
        if (!printCopy(*printer, lines))
            return; // silently: the remaining copies are not printed
}

} // namespace torvex
