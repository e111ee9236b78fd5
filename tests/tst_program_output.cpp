// What the built program does with what it writes, run as a script runs it: under a file size
// limit, into a device or FIFO of the test's own, into a pipe its reader closed, onto a full
// device, what it says when asked for its windows where there is no display, and which
// libraries a command and the windows load.
#include "base/file_name.h"
#include "cli/command_line.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QFileInfo>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace torvex;
using test::ProgramRun;

namespace {

const QString kProgram = QStringLiteral(TORVEX_PROGRAM);
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
const QStringList kChart{"chart", "--series", "UNC", "--material", kGrade5};
const QByteArray kOldContent = "the file as it was before\n";

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A batch whose rows come out far beyond what a pipe holds, one row failing.
QByteArray bigBatch()
{
    QByteArray rows = "thread,material\n";
    for (int i = 0; i < 4000; ++i)
        rows += "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n";
    return rows + "1/2-99 UNC,x\n";
}

// The signal's default action in the child, so that what the program does is its own doing.
void defaultSignals()
{
    std::signal(SIGXFSZ, SIG_DFL);
    std::signal(SIGPIPE, SIG_DFL);
}

bool makeNode(const QString &path, mode_t kind, int minor)
{
    return ::mknod(fileNameBytes(path).constData(), kind | 0666, kind == S_IFCHR ? makedev(1, minor) : 0) == 0;
}

// The libraries the dynamic loader starts in a run of `program` (LD_DEBUG=libs), by their
// paths, up to the first whose path ends in `until` (then the run is ended) or to the end.
QStringList librariesStarted(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                             const QString &until = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setReadChannel(QProcess::StandardError); // the loader's log, waited for below
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return {};
    p.write(input);
    p.closeWriteChannel();
    static const QRegularExpression started(QStringLiteral("calling init: (\\S+)"));
    QStringList found;
    QByteArray log;
    const auto take = [&] {
        log += p.readAllStandardError();
        found.clear();
        for (auto m = started.globalMatch(QString::fromLocal8Bit(log)); m.hasNext();)
            found << m.next().captured(1);
        return !until.isEmpty() && std::any_of(found.cbegin(), found.cend(), [&](const QString &f) {
            return f.endsWith(QLatin1Char('/') + until);
        });
    };
    while (!take() && p.state() == QProcess::Running)
        p.waitForReadyRead(30000);
    p.kill();
    p.waitForFinished(10000);
    take();
    return found;
}

// The libraries behind the windows, and the windows' own module.
QStringList windowLibraries(const QStringList &started)
{
    static const QRegularExpression window(
        QStringLiteral("/(libQt6(Gui|Widgets|PrintSupport|Charts|OpenGL)[^/]*|" TORVEX_WINDOWS_MODULE ")$"));
    return started.filter(window);
}

mode_t kindOf(const QString &path)
{
    struct stat st {};
    ::lstat(fileNameBytes(path).constData(), &st);
    return st.st_mode & S_IFMT;
}

} // namespace

class ProgramOutputTest : public QObject {
    Q_OBJECT
private slots:
    void fileSizeLimitIsTold_data();
    void fileSizeLimitIsTold();
    void windowsIgnoreTheSignalsToo();
    void outputIntoDevicesAndFifos_data();
    void outputIntoDevicesAndFifos();
    void closedPipeEndsQuietly();
    void failedWriteIsOneLineWithoutSummary();
    void namesAsTheBytesGiven_data();
    void namesAsTheBytesGiven();
    void noDisplay_data();
    void noDisplay();
    void noDisplayThroughTheProgram_data();
    void noDisplayThroughTheProgram();
    void commandsLoadNoWindowLibrary_data();
    void commandsLoadNoWindowLibrary();
    void windowsLoadTheirModuleFromTheProgramsFolder();
    void withoutItsModuleTheCommandsStillRun();
};

void ProgramOutputTest::fileSizeLimitIsTold_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("toOutputOption"); // --output old.csv, else standard output to it
    QTest::newRow("chart --output") << kChart << QByteArray() << true;
    QTest::newRow("chart to standard output") << kChart << QByteArray() << false;
    QTest::newRow("batch --output") << QStringList{"batch", "-"} << bigBatch() << true;
    QTest::newRow("batch to standard output") << QStringList{"batch", "-"} << bigBatch() << false;
}

// (ulimit -f 1; torvex ...): the kernel's SIGXFSZ would end the program at the first write
// past the limit with nothing said; the program ignores it, sees the write fail, and tells.
void ProgramOutputTest::fileSizeLimitIsTold()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, toOutputOption);
    test::FixtureDir dir;
    const QString old = dir.write("old.csv", kOldContent);
    const auto limited = [] {
        defaultSignals();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    const ProgramRun p = toOutputOption ? test::runBuiltProgram(kProgram, arguments + QStringList{"--output", old}, input, {}, limited)
                                        : test::runBuiltProgram(kProgram, arguments, input, old, limited);
    QCOMPARE(p.status, cli::kStatusBadInput);
    QCOMPARE(p.err.count('\n'), 1);
    QVERIFY2(p.err.contains("File too large"), p.err.constData());
    QVERIFY(p.out.isEmpty());
    if (toOutputOption) {
        QVERIFY2(p.err.contains("old.csv"), p.err.constData());
        QCOMPARE(contentOf(old), kOldContent);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.csv"});
    }
}

// The windows' saves (a joint, the chart's export, a PDF) go through the same writer: the
// program ignores both signals before any window opens.
void ProgramOutputTest::windowsIgnoreTheSignalsToo()
{
    QProcess p;
    p.setChildProcessModifier(defaultSignals);
    p.start(kProgram, {"-platform", "offscreen"});
    QVERIFY(p.waitForStarted(10000));
    quint64 ignored = 0;
    const quint64 wanted = (quint64(1) << (SIGXFSZ - 1)) | (quint64(1) << (SIGPIPE - 1));
    for (int i = 0; i < 100 && (ignored & wanted) != wanted; ++i) {
        QTest::qWait(50);
        QFile status(QStringLiteral("/proc/%1/status").arg(p.processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("SigIgn:"))
                ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    QCOMPARE(p.state(), QProcess::Running); // the windows, not a message about a display
    p.kill();
    p.waitForFinished();
    QCOMPARE(ignored & wanted, wanted);
}

void ProgramOutputTest::outputIntoDevicesAndFifos_data()
{
    QTest::addColumn<mode_t>("kind");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QByteArray>("fault"); // empty: written
    QTest::newRow("a full device of our own") << mode_t(S_IFCHR) << 7 << QByteArray("No space left on device");
    QTest::newRow("a null device of our own") << mode_t(S_IFCHR) << 3 << QByteArray();
    QTest::newRow("a FIFO a reader waits on") << mode_t(S_IFIFO) << 0 << QByteArray();
}

void ProgramOutputTest::outputIntoDevicesAndFifos()
{
    QFETCH(mode_t, kind);
    QFETCH(int, minor);
    QFETCH(QByteArray, fault);
    test::FixtureDir dir;
    const QString path = dir.path() + "/target";
    if (!makeNode(path, kind, minor))
        QSKIP("device nodes can be made only as root");
    test::FifoReader reader(path, kind == S_IFIFO);
    const ProgramRun p = test::runBuiltProgram(kProgram, kChart + QStringList{"--output", path});
    const QByteArray read = reader.finish();
    QCOMPARE(p.status, fault.isEmpty() ? cli::kStatusOk : cli::kStatusBadInput);
    QCOMPARE(kindOf(path), kind);
    if (!fault.isEmpty()) {
        QCOMPARE(p.err.count('\n'), 1);
        QVERIFY2(p.err.contains(fault), p.err.constData());
    }
    if (kind == S_IFIFO)
        QCOMPARE(read, test::runBuiltProgram(kProgram, kChart).out);
}

// torvex batch big.csv | head -c 10: the reader has what it wants; the program ends at the
// closed pipe with status 141 and says nothing, as grep and cut do.
void ProgramOutputTest::closedPipeEndsQuietly()
{
    test::FixtureDir dir;
    const QString batch = dir.write("big.csv", bigBatch());
    QProcess shell;
    shell.setChildProcessModifier(defaultSignals);
    shell.start("bash", {"-c", R"("$1" batch "$2" 2>"$3" | head -c 10 >/dev/null; echo "${PIPESTATUS[0]}")", "_", kProgram, batch,
                         dir.path() + "/err"});
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.readAllStandardOutput(), QByteArray::number(cli::kStatusClosedPipe) + '\n');
    QCOMPARE(contentOf(dir.path() + "/err"), QByteArray());
}

// Standard output on a full device: one line says so, and no summary of rows that were never
// written ("1 of 4001 bolts could not be worked out") follows it.
void ProgramOutputTest::failedWriteIsOneLineWithoutSummary()
{
    test::FixtureDir dir;
    const QString full = dir.path() + "/full";
    if (!makeNode(full, S_IFCHR, 7))
        QSKIP("device nodes can be made only as root");
    const ProgramRun p = test::runBuiltProgram(kProgram, {"batch", "-"}, bigBatch(), full);
    QCOMPARE(p.status, cli::kStatusBadInput);
    // The batch streams its rows, so it is the command that finds the write failing.
    QCOMPARE(p.err, QByteArray("torvex batch: standard output could not be written: No space left on device.\n"));
}

void ProgramOutputTest::namesAsTheBytesGiven_data()
{
    // The name as printf writes it: \377 is the byte 0xFF, no part of any UTF-8 text.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("command"); // how the program meets the name
    QTest::newRow("chart --output, Latin-1 byte") << QByteArray("out\\377.csv") << "output";
    QTest::newRow("chart --output, cut UTF-8") << QByteArray("out\\342\\202.csv") << "output";
    QTest::newRow("batch, Latin-1 byte") << QByteArray("bolts\\377.csv") << "batch";
    QTest::newRow("analyse, Latin-1 byte") << QByteArray("joint\\377.torvexjoint") << "analyse";
}

// The file named is the file written or read, byte for byte, whatever its name's encoding:
// U+FFFD in its place would name another file ("out\xef\xbf\xbd.csv").
void ProgramOutputTest::namesAsTheBytesGiven()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, command);
    test::FixtureDir dir;
    const QString batch = dir.write("plain.csv", "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n");
    const QString joint = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/shigley-8-4.torvexjoint");
    const char *script = R"(cd "$2" || exit 9; name=$(printf "$3")
case $4 in
  output) "$1" chart --series UNC --material "SAE J429 Grade 5, 1/4 to 1 in." --output "$name" || exit 8
          cmp -s "$name" <("$1" chart --series UNC --material "SAE J429 Grade 5, 1/4 to 1 in.") || exit 7 ;;
  batch) cp plain.csv "$name"; "$1" batch "$name" > out || exit 6; cmp -s out <("$1" batch plain.csv) || exit 5 ;;
  analyse) cp "$5" "$name"; "$1" analyse "$name" --json > out || exit 4; cmp -s out <("$1" analyse "$5" --json) || exit 3 ;;
esac
rm -f -- "$name")";
    QProcess shell;
    shell.start("bash", {"-c", script, "_", kProgram, dir.path(), QString::fromLatin1(name), command, joint});
    QVERIFY(shell.waitForFinished(30000));
    QVERIFY2(shell.exitCode() == 0, qPrintable(QString::number(shell.exitCode()) + ": " + shell.readAllStandardError()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System), (QStringList{"out", "plain.csv"}).mid(command == "output"));
}

void ProgramOutputTest::noDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<bool>("missing");
    QTest::newRow("nothing at all") << QStringList{} << QStringList{} << true;
    QTest::newRow("an X display") << QStringList{} << QStringList{"DISPLAY=:0"} << false;
    QTest::newRow("a Wayland display") << QStringList{} << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false;
    QTest::newRow("X named, no X display") << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=w"} << true;
    QTest::newRow("X named with -display") << QStringList{"-platform", "xcb", "-display", ":1"} << QStringList{} << false;
    QTest::newRow("Wayland named, no Wayland display") << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"}
                                                       << true;
    QTest::newRow("a list, the second there") << QStringList{} << QStringList{"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"}
                                              << false;
    QTest::newRow("offscreen needs none") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << false;
    QTest::newRow("offscreen with options") << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen:configfile=x.json"}
                                            << false;
    QTest::newRow("-platform offscreen beats the variable")
        << QStringList{"-platform", "offscreen"} << QStringList{"QT_QPA_PLATFORM=xcb"} << false;
    QTest::newRow("-platform xcb beats the variable") << QStringList{"-platform", "xcb"}
                                                      << QStringList{"QT_QPA_PLATFORM=offscreen"} << true;
}

void ProgramOutputTest::noDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, missing);
    const QString message = cli::noDisplayMessage(arguments, [&](const char *name) {
        for (const QString &e : environment)
            if (e.section('=', 0, 0) == QLatin1String(name))
                return e.section('=', 1);
        return QString();
    });
    QCOMPARE(!message.isEmpty(), missing);
    if (missing) {
        QVERIFY(message.startsWith("torvex: No display was found"));
        QCOMPARE(message.count('\n'), 1);
        QVERIFY(message.endsWith('\n'));
    }
}

void ProgramOutputTest::noDisplayThroughTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"};
}

// Qt itself would abort ("could not connect to display", status 134).
void ProgramOutputTest::noDisplayThroughTheProgram()
{
    QFETCH(QStringList, arguments);
    const ProgramRun p = test::runBuiltProgram(kProgram, arguments);
    QCOMPARE(p.status, cli::kStatusBadInput);
    QCOMPARE(p.err, cli::noDisplayMessage(arguments, [](const char *) { return QString(); }).toUtf8());
    QVERIFY(p.out.isEmpty());
}

void ProgramOutputTest::commandsLoadNoWindowLibrary_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("threads") << QStringList{"threads"} << QByteArray();
    QTest::newRow("torque") << QStringList{"torque", "--thread", "1/2-13 UNC", "--material", kGrade5} << QByteArray();
    QTest::newRow("chart") << kChart << QByteArray();
    QTest::newRow("batch") << QStringList{"batch", "-"} << bigBatch();
}

// A command is the program's Qt Core and what that needs: the widget, chart and print
// libraries cost start-up time a command never uses, so they come with the windows alone.
void ProgramOutputTest::commandsLoadNoWindowLibrary()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    const QStringList started = librariesStarted(kProgram, arguments, input);
    QVERIFY2(started.filter(QRegularExpression(QStringLiteral("/libQt6Core\\.so"))).size() == 1, qPrintable(started.join(' ')));
    QCOMPARE(windowLibraries(started), QStringList());
}

void ProgramOutputTest::windowsLoadTheirModuleFromTheProgramsFolder()
{
    const QStringList started = librariesStarted(kProgram, {}, {}, QStringLiteral(TORVEX_WINDOWS_MODULE));
    const QStringList window = windowLibraries(started);
    // The module by its full name beside the program, after the libraries it needs.
    QVERIFY2(!window.isEmpty(), qPrintable(started.join(' ')));
    QCOMPARE(QFileInfo(window.last()).canonicalFilePath(),
             QFileInfo(QFileInfo(kProgram).absolutePath() + QStringLiteral("/" TORVEX_WINDOWS_MODULE)).canonicalFilePath());
    for (const char *library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libQt6Charts"})
        QVERIFY2(!window.filter(QLatin1String(library)).isEmpty(), library);
}

// A program whose windows' module is missing still runs its commands, and says in one line
// why its windows do not open.
void ProgramOutputTest::withoutItsModuleTheCommandsStillRun()
{
    test::FixtureDir dir;
    const QString program = dir.path() + QStringLiteral("/torvex");
    QVERIFY(QFile::copy(kProgram, program));
    const QString built = QFileInfo(kProgram).absolutePath();
    for (const QString &name : QStringLiteral(TORVEX_DATA_FILES).split(QLatin1Char(',')))
        QVERIFY(QFile::copy(built + QLatin1Char('/') + name, dir.path() + QLatin1Char('/') + name));

    const ProgramRun threads = test::runBuiltProgram(program, {"threads", "--series", "UNC"});
    QCOMPARE(threads.status, cli::kStatusOk);
    QCOMPARE(threads.out, test::runBuiltProgram(kProgram, {"threads", "--series", "UNC"}).out);

    const ProgramRun windows = test::runBuiltProgram(program, {"-platform", "offscreen"});
    QCOMPARE(windows.status, cli::kStatusBadInput);
    QVERIFY(windows.out.isEmpty());
    QVERIFY2(windows.err.startsWith("torvex: its windows cannot be loaded (" + QFile::encodeName(dir.path())), windows.err);
    QVERIFY2(windows.err.endsWith("), so it stops.\n") && windows.err.count('\n') == 1, windows.err);
}

QTEST_MAIN(ProgramOutputTest)
#include "tst_program_output.moc"
