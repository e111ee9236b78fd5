#include "app/windows_entry.h"

#include "app/help_window.h"
#include "app/main_window.h"
#include "app/program_folder.h"
#include "app/qt_report_printer.h"
#include "base/calculation_state.h"

#include <QApplication>
#include <QFile>

#include <type_traits>

// The one symbol the module shows the program; everything else in it stays its own.
extern "C" __attribute__((visibility("default"))) int torvex_windows_main(int &argc, char **argv, const char *programFolder)
{
    const QString folder = QFile::decodeName(programFolder);
    torvex::InProgramFolder whileQtStarts(folder);
    QApplication app(argc, argv);
    whileQtStarts.leave();
    QApplication::setApplicationName(QStringLiteral("TORVEX"));
    torvex::AppServices services;
    services.dataDir = folder;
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

// The module's entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(&torvex_windows_main), TorvexWindowsMain>);
