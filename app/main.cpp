#include "base/calculation_state.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/qt_report_printer.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TORVEX"));
    // The program reads its tables from its own directory, never the current one.
    torvex::AppServices services;
    services.dataDir = QCoreApplication::applicationDirPath();
    torvex::HelpWindowViewer viewer;
    services.help = &viewer;
    torvex::QtReportPrinter printer;
    services.printer = &printer;

    torvex::CalculationState state;
    torvex::MainWindow window(state, services);
    window.placeAtStartPosition();
    window.show();
    return app.exec();
}
