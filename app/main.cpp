#include "app/program_folder.h"
#include "app/windows_entry.h"
#include "base/file_name.h"
#include "cli/command_line.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A command word runs without windows: a QCoreApplication needs no display or X server.
int runCommand(int argc, char *argv[], const QString &programFolder, const QStringList &arguments, bool inputClosed)
{
    torvex::InProgramFolder whileQtStarts(programFolder);
    QCoreApplication app(argc, argv);
    whileQtStarts.leave();
    QCoreApplication::setApplicationName(QStringLiteral("torvex"));
    QFile in;
    if (!inputClosed)
        in.open(stdin, QIODevice::ReadOnly);
    // A long batch streams its rows here, unbuffered: it writes them in blocks of its own.
    QFile out;
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    const torvex::cli::CommandOutput done = torvex::cli::runCommandLine(programFolder, arguments, &in, &out);
    // A full disk or a closed pipe on standard output is a failed command, not a silent one:
    // a long output fails while it is written, a short one only when it is flushed, and
    // either way the output the status speaks of is lost, and so is any summary of it.
    errno = 0;
    bool outputLost = std::fwrite(done.out.constData(), 1, size_t(done.out.size()), stdout) != size_t(done.out.size());
    int why = errno;
    if (!outputLost) {
        errno = 0;
        outputLost = std::fflush(stdout) != 0 || std::ferror(stdout);
        why = errno;
    }
    if (outputLost) {
        // A reader that has read enough (head, a pager closed) is no fault to tell of: the
        // command ends quietly, with the status grep and cut end with there.
        if (why == EPIPE)
            return torvex::cli::kStatusClosedPipe;
        const QByteArray reason = why != 0 ? QByteArray(": ") + std::strerror(why) : QByteArray();
        std::fprintf(stderr, "torvex: standard output could not be written%s.\n", reason.constData());
        return torvex::cli::kStatusBadInput;
    }
    std::fwrite(done.err.constData(), 1, size_t(done.err.size()), stderr);
    return done.status;
}

// The windows, from their module in the program's own folder, named in full: the loader
// searches no path for it, the current folder least of all.
int runWindows(int &argc, char *argv[], const QString &programFolder)
{
    const QByteArray module = QFile::encodeName(programFolder + QStringLiteral("/" TORVEX_WINDOWS_MODULE));
    void *windows = ::dlopen(module.constData(), RTLD_NOW | RTLD_LOCAL);
    auto entry = windows ? reinterpret_cast<TorvexWindowsMain>(::dlsym(windows, TORVEX_WINDOWS_ENTRY)) : nullptr;
    if (!entry) {
        const char *why = ::dlerror();
        std::fprintf(stderr, "torvex: its windows cannot be loaded (%s), so it stops.\n", why ? why : "no entry");
        return torvex::cli::kStatusBadInput;
    }
    // The module stays loaded to the end: its windows' code runs until the program exits.
    return entry(argc, argv, QFile::encodeName(programFolder).constData());
}

} // namespace

int main(int argc, char *argv[])
{
    // Started with standard input closed (`<&-`), the next file opened would take its number
    // and be read as standard input: /dev/null holds the number, and a command reading "-"
    // is told that standard input is closed.
    const bool inputClosed = ::fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF;
    if (inputClosed && ::open("/dev/null", O_RDONLY) != STDIN_FILENO)
        return torvex::cli::kStatusBadInput;
    // The program reads its tables from its own directory, never the current one, and loads
    // no code from the current one, nor any but its windows' module from its own: both
    // settled before Qt looks for its first plugin.
    const torvex::ProgramFolder folder = torvex::findProgramFolder();
    if (folder.path.isEmpty()) {
        const QByteArray why = folder.error.toLocal8Bit();
        std::fprintf(stderr, "torvex: %s, so its tables cannot be read; it stops.\n", why.constData());
        return torvex::cli::kStatusBadInput;
    }
    torvex::restrictPluginSearch();
    // A file size limit or a closed pipe makes a write fail with its reason (EFBIG, EPIPE),
    // which the program tells the user, rather than end it at once, whatever the windows held.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    // File names are taken as the bytes given, UTF-8 or not.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << torvex::fileNameFromBytes(QByteArray(argv[i]));
    if (torvex::cli::wantsCommandLine(arguments))
        return runCommand(argc, argv, folder.path, arguments, inputClosed);

    // Without a display Qt would end the program with its own complaint and an abort.
    const QString noDisplay = torvex::cli::noDisplayMessage(arguments, [](const char *name) {
        return QString::fromLocal8Bit(qgetenv(name));
    });
    if (!noDisplay.isEmpty()) {
        std::fputs(noDisplay.toUtf8().constData(), stderr);
        return torvex::cli::kStatusBadInput;
    }

    return runWindows(argc, argv, folder.path);
}
