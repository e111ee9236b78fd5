// libFuzzer target: arbitrary bytes as the content of the help file, through the help
// window's check and, where it accepts them, the browser's parser, layout and painting on
// the offscreen platform. Any sanitizer report, hang or broken property aborts the run
// with the input saved as a crash artefact.
#include "fuzz/help_checks.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList problems;
    torvex::fuzz::checkHelp(content, problems);
    if (!problems.isEmpty()) {
        for (const QString &p : problems)
            std::fprintf(stderr, "help property broken: %s\n", qPrintable(p));
        std::abort();
    }
    return 0;
}
