#pragma once

class QWidget;

namespace torvex {

struct CalculationState;
class MainWindowAccess;
class ReportPrinter;

// The print command: checks the selections are complete (else "Print Message"), asks the
// printer for the number of copies and prints the report once per copy, one document each.
// Any failure, a cancel included, ends it silently.
void printReport(MainWindowAccess &main, const CalculationState &state, ReportPrinter *printer, QWidget *parent);

} // namespace torvex
