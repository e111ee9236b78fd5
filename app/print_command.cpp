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
    printCopies(*printer, *copies, lines); // a failure ends it silently
}

} // namespace torvex
