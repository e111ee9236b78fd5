// The installed program: `cmake --install` of this build into a scratch prefix puts the
// program, its windows' module and its tables in one directory of their own, a link to it on the PATH, the
// desktop entry and the icons in their places; the program starts from the link and its
// own directory, the one it reads its tables from, holds them. The copyright file carries
// the licence, and the changelog and the manual page are in place, compressed.
#include "cli/command_line.h"
#include "materials/material_properties.h"
#include "ui/pictures.h"
#include "materials/material_table.h"
#include "threads/thread_table.h"

#include <QtTest>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include <unistd.h>

using namespace torvex;

namespace {

const QString kBuildDir = QStringLiteral(TORVEX_BINARY_DIR);
const QString kSourceData = QStringLiteral(TORVEX_SOURCE_DIR "/data");
// The data files as the build names them, once, for copying, installing and packaging.
const QStringList kDataFiles = QStringLiteral(TORVEX_DATA_FILES).split(QLatin1Char(','));

// The cmake this build was configured with, so the install runs the same rules.
QString cmakeOfThisBuild()
{
    QFile cache(kBuildDir + QStringLiteral("/CMakeCache.txt"));
    if (cache.open(QIODevice::ReadOnly)) {
        while (!cache.atEnd()) {
            const QByteArray line = cache.readLine().trimmed();
            if (line.startsWith("CMAKE_COMMAND:"))
                return QString::fromLocal8Bit(line.mid(line.indexOf('=') + 1));
        }
    }
    return QStandardPaths::findExecutable(QStringLiteral("cmake"));
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The content of a gzip file, or nothing if gzip cannot read it.
std::optional<QByteArray> gunzipped(const QString &path)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), path});
    if (!gzip.waitForFinished(10000) || gzip.exitStatus() != QProcess::NormalExit || gzip.exitCode() != 0)
        return std::nullopt;
    return gzip.readAllStandardOutput();
}

// A gzip header that names no file and no time, so the same sources give the same package.
bool headerWithoutNameOrTime(const QByteArray &gz)
{
    const bool gzip = gz.size() > 10 && quint8(gz[0]) == 0x1f && quint8(gz[1]) == 0x8b;
    const bool named = gzip && (quint8(gz[3]) & 0x08);
    return gzip && !named && gz.mid(4, 4) == QByteArray(4, '\0');
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programAndDataShareOneDirectory_data();
    void programAndDataShareOneDirectory();
    void linkOnThePathLeadsToTheProgram();
    void installedTablesRead();
    void programStartsFromTheLink();
    void desktopEntry();
    void desktopEntryValidates();
    void icons_data();
    void icons();
    void copyrightCarriesTheLicence();
    void compressedDocuments_data();
    void compressedDocuments();
    void manualPage();
    void manualPageFormatsWithoutWarnings();
    void manualSynopsisHolds();
    void bashCompletion_data();
    void bashCompletion();
    void zshCompletion_data();
    void zshCompletion();
    void zshCompletionListsTheTables();
    void zshCompletionOffersTheValues_data();
    void zshCompletionOffersTheValues();

private:
    QString path(const QString &relative) const { return m_prefix.filePath(relative); }
    QTemporaryDir m_prefix;
};

void InstallTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const QString cmake = cmakeOfThisBuild();
    QVERIFY2(!cmake.isEmpty(), "no cmake to install with");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(cmake, {"--install", kBuildDir, "--prefix", m_prefix.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
}

void InstallTest::programAndDataShareOneDirectory_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("torvex") << QStringLiteral("torvex");
    QTest::newRow("windows' module") << QStringLiteral(TORVEX_WINDOWS_MODULE);
    for (const QString &f : kDataFiles)
        QTest::newRow(qPrintable(f)) << f;
}

void InstallTest::programAndDataShareOneDirectory()
{
    QFETCH(QString, file);
    const QFileInfo info(path(QStringLiteral("lib/torvex/") + file));
    QVERIFY2(info.isFile(), qPrintable(info.filePath() + " is missing"));
    if (file == QLatin1String("torvex"))
        QVERIFY(info.isExecutable());
    else if (file == QLatin1String(TORVEX_WINDOWS_MODULE)) {
        // The module as built, which the program loads from beside itself: read, not run.
        QCOMPARE(contentOf(info.filePath()), contentOf(kBuildDir + QLatin1Char('/') + file));
        QVERIFY(!info.isExecutable());
    } else
        QCOMPARE(contentOf(info.filePath()), contentOf(kSourceData + QLatin1Char('/') + file));
}

void InstallTest::linkOnThePathLeadsToTheProgram()
{
    const QFileInfo link(path(QStringLiteral("bin/torvex")));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.canonicalFilePath(), QFileInfo(path(QStringLiteral("lib/torvex/torvex"))).canonicalFilePath());
    // Relative, so the tree may be moved or packaged under another prefix.
    char target[4096] = {};
    const ssize_t n = readlink(QFile::encodeName(link.filePath()).constData(), target, sizeof target - 1);
    QVERIFY(n > 0);
    QCOMPARE(QString::fromLocal8Bit(target, n), QStringLiteral("../lib/torvex/torvex"));
}

void InstallTest::installedTablesRead()
{
    // The program takes its own directory from the file it runs, with links resolved.
    const QString programDir = QFileInfo(path(QStringLiteral("bin/torvex"))).canonicalPath();
    QCOMPARE(programDir, QFileInfo(path(QStringLiteral("lib/torvex"))).canonicalFilePath());
    for (Series s : {Series::Coarse, Series::Fine, Series::ExtraFine}) {
        const ThreadLoad load = loadThreadTable(programDir, s);
        QVERIFY2(!load.error, qPrintable(load.error ? load.error->message() : QString()));
        QVERIFY(!load.table.records.isEmpty());
        const QString last = load.table.records.last().designation;
        QVERIFY(lookUpThread(programDir, s, last).record);
    }
    const MaterialRead materials = readMaterialTable(programDir);
    QVERIFY2(!materials.error, qPrintable(materials.error ? materials.error->message() : QString()));
    QVERIFY(!materials.records.isEmpty());
    const MaterialPropertiesRead properties = readMaterialProperties(programDir);
    QVERIFY2(!properties.error, qPrintable(properties.error ? properties.error->message() : QString()));
    QCOMPARE(properties.records.size(), materials.records.size());
}

void InstallTest::programStartsFromTheLink()
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // Started through the link, from a directory without tables, as a user would.
    program.setWorkingDirectory(QDir::tempPath());
    program.start(path(QStringLiteral("bin/torvex")), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // The running file is the program beside the tables, not the link.
    const QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(program.processId()));
    QCOMPARE(running, QFileInfo(path(QStringLiteral("lib/torvex/torvex"))).canonicalFilePath());
    // It keeps running with its window up until it is told to stop.
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

void InstallTest::desktopEntry()
{
    const QString file = path(QStringLiteral("share/applications/torvex.desktop"));
    QVERIFY(QFileInfo::exists(file));
    QSettings entry(file, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value("Type").toString(), QStringLiteral("Application"));
    QCOMPARE(entry.value("Name").toString(), QStringLiteral("TORVEX"));
    QCOMPARE(entry.value("Terminal").toString(), QStringLiteral("false"));
    // The command and the icon are the ones installed beside it.
    const QString exec = entry.value("Exec").toString().section(QLatin1Char(' '), 0, 0);
    QVERIFY(QFileInfo(path(QStringLiteral("bin/") + exec)).isExecutable());
    const QString icon = entry.value("Icon").toString();
    QVERIFY(QFileInfo::exists(path(QStringLiteral("share/icons/hicolor/48x48/apps/%1.png").arg(icon))));
}

void InstallTest::desktopEntryValidates()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing (package desktop-file-utils, which scripts/setup.sh installs)");
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(validator, {path(QStringLiteral("share/applications/torvex.desktop"))});
    QVERIFY(run.waitForFinished(10000));
    const QByteArray said = run.readAll();
    QVERIFY2(run.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
}

void InstallTest::icons_data()
{
    QTest::addColumn<int>("size");
    for (int s : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(s))) << s;
}

void InstallTest::icons()
{
    QFETCH(int, size);
    const QImage png(path(QStringLiteral("share/icons/hicolor/%1x%1/apps/torvex.png").arg(size)));
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), QSize(size, size));
    QVERIFY(png.hasAlphaChannel());
    // The very picture the window icon is drawn from, pixel for pixel.
    const QImage drawn = programIconPixmap(size).toImage();
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
}

void InstallTest::copyrightCarriesTheLicence()
{
    const QStringList copyright = QString::fromUtf8(contentOf(path(QStringLiteral("share/doc/torvex/copyright")))).split(QLatin1Char('\n'));
    QVERIFY2(copyright.size() > 5, "share/doc/torvex/copyright is missing or empty");
    QCOMPARE(copyright.first(), QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    QVERIFY(copyright.contains(QStringLiteral("Files: *")));

    const QString license = QString::fromUtf8(contentOf(QStringLiteral(TORVEX_SOURCE_DIR "/LICENSE")));
    const QRegularExpressionMatch holder = QRegularExpression(QStringLiteral("^Copyright \\(c\\) (.+)$"),
                                                              QRegularExpression::MultilineOption).match(license);
    QVERIFY2(holder.hasMatch(), "LICENSE names no copyright holder");
    QVERIFY(copyright.contains(QStringLiteral("Copyright: ") + holder.captured(1)));

    // The licence paragraph, its one-blank indent and " ." blank lines undone, is LICENSE's terms.
    const qsizetype at = copyright.indexOf(QStringLiteral("License: Expat"));
    QVERIFY(at > 0);
    QStringList terms;
    for (qsizetype i = at + 1; i < copyright.size() && copyright[i].startsWith(QLatin1Char(' ')); ++i)
        terms << (copyright[i] == QLatin1String(" .") ? QString() : copyright[i].mid(1));
    const qsizetype start = license.indexOf(QStringLiteral("Permission is hereby granted"));
    QVERIFY(start > 0);
    QCOMPARE(terms.join(QLatin1Char('\n')), license.mid(start).trimmed());
}

void InstallTest::compressedDocuments_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("source");
    QTest::newRow("changelog") << QStringLiteral("share/doc/torvex/changelog.gz")
                               << QStringLiteral(TORVEX_SOURCE_DIR "/packaging/changelog");
    QTest::newRow("manual page") << QStringLiteral("share/man/man1/torvex.1.gz")
                                 << QStringLiteral(TORVEX_SOURCE_DIR "/packaging/torvex.1.in");
}

void InstallTest::compressedDocuments()
{
    QFETCH(QString, installed);
    QFETCH(QString, source);
    const QByteArray gz = contentOf(path(installed));
    QVERIFY2(headerWithoutNameOrTime(gz), qPrintable(installed + " is missing, not gzip, or names a file or a time"));
    const std::optional<QByteArray> text = gunzipped(path(installed));
    QVERIFY2(text, qPrintable("gzip could not read " + installed));
    // The source with the version filled in.
    QCOMPARE(*text, contentOf(source).replace("@PROJECT_VERSION@", TORVEX_VERSION));
}

void InstallTest::manualPage()
{
    const std::optional<QByteArray> page = gunzipped(path(QStringLiteral("share/man/man1/torvex.1.gz")));
    QVERIFY(page);
    const QStringList lines = QString::fromUtf8(*page).split(QLatin1Char('\n'));
    // Section 1 of this very version, and a NAME line whatis and apropos can index.
    QVERIFY2(lines.first().startsWith(QStringLiteral(".TH TORVEX 1 ")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("\"TORVEX " TORVEX_VERSION "\"")), qPrintable(lines.first()));
    const qsizetype name = lines.indexOf(QStringLiteral(".SH NAME"));
    QVERIFY(name > 0 && name + 1 < lines.size());
    QVERIFY2(lines[name + 1].startsWith(QStringLiteral("torvex \\- ")), qPrintable(lines[name + 1]));
    // Every table the program reads from its own directory is named under FILES.
    const QString text = QString::fromUtf8(*page);
    for (const QString &f : kDataFiles)
        QVERIFY2(text.contains(f), qPrintable(f + " is not named"));
    // The bound on what a batch reads, as the help gives it.
    QVERIFY(text.contains(QStringLiteral("64 MiB")));
    // Every command has its entry under COMMANDS, and every option of it is named (hyphens
    // escaped as groff wants them).
    const qsizetype commands = text.indexOf(QStringLiteral(".SH COMMANDS"));
    QVERIFY(commands > 0);
    for (const QString &c : cli::commandNames()) {
        QVERIFY2(text.indexOf(QStringLiteral(".TP\n.B ") + QString(c).replace(QLatin1Char('-'), QStringLiteral("\\-"))
                                  + QLatin1Char('\n'),
                              commands) > 0,
                 qPrintable(c));
        for (const QString &o : cli::commandOptions(c))
            QVERIFY2(text.contains(QString(o).replace(QLatin1Char('-'), QStringLiteral("\\-"))), qPrintable(c + " " + o));
    }
}

// Each line of the SYNOPSIS names a command and options it takes (once it showed
// "torvex [command] --version", which every command refused), and every command has its line.
void InstallTest::manualSynopsisHolds()
{
    const std::optional<QByteArray> page = gunzipped(path(QStringLiteral("share/man/man1/torvex.1.gz")));
    QVERIFY(page);
    const QString text = QString::fromUtf8(*page);
    const qsizetype from = text.indexOf(QStringLiteral(".SH SYNOPSIS\n")), to = text.indexOf(QStringLiteral("\n.SH "), from + 1);
    QVERIFY(from >= 0 && to > from);
    QStringList seen;
    for (QString line : text.mid(from + 13, to - from - 13).split(QStringLiteral(".br\n"))) {
        // The words as the reader sees them: macros gone, escaped hyphens plain.
        line.replace(QRegularExpression(QStringLiteral("(^|\n)\\.[A-Z]+ ?")), QStringLiteral(" "));
        line.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QLatin1Char('"'), QLatin1Char(' '));
        const QStringList words = line.split(QRegularExpression(QStringLiteral("[\\s\\[\\]|]+")), Qt::SkipEmptyParts);
        QVERIFY2(!words.isEmpty() && words.front() == QLatin1String("torvex"), qPrintable(line));
        const QString command = words.size() > 1 && cli::commandNames().contains(words[1]) ? words[1] : QString();
        seen << command;
        const bool anyCommand = words.size() > 1 && words[1] == QLatin1String("command");
        for (const QString &w : words.mid(1)) {
            if (!w.startsWith(QLatin1Char('-')))
                continue;
            const bool taken = command.isEmpty() ? (w == QLatin1String("--help") || (!anyCommand && w == QLatin1String("--version")))
                                                 : cli::commandOptions(command).contains(w);
            QVERIFY2(taken, qPrintable(QStringLiteral("%1 does not take %2").arg(command.isEmpty() ? QStringLiteral("torvex") : command, w)));
        }
    }
    for (const QString &c : cli::commandNames())
        QVERIFY2(seen.contains(c), qPrintable(c + " has no line in the SYNOPSIS"));
}

void InstallTest::manualPageFormatsWithoutWarnings()
{
    const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
    if (groff.isEmpty())
        QSKIP("groff is not installed");
    const std::optional<QByteArray> page = gunzipped(path(QStringLiteral("share/man/man1/torvex.1.gz")));
    QVERIFY(page);
    QProcess run;
    run.start(groff, {"-man", "-Tutf8", "-ww", "-z"});
    QVERIFY(run.waitForStarted(10000));
    run.write(*page);
    run.closeWriteChannel();
    QVERIFY(run.waitForFinished(10000));
    const QByteArray said = run.readAllStandardError();
    QVERIFY2(run.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
}

void InstallTest::bashCompletion_data()
{
    QTest::addColumn<QStringList>("words"); // after the program, the last one being completed
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("commands") << QStringList{""} << cli::commandNames() + QStringList{"--help", "--version"};
    QTest::newRow("commands from t") << QStringList{"t"} << cli::commandNames().filter(QRegularExpression("^t"));
    for (const QString &c : cli::commandNames())
        QTest::newRow(qPrintable(c + " options")) << QStringList{c, "-"} << cli::commandOptions(c).filter(QRegularExpression("^--"));
    QStringList halfInch;
    for (Series s : {Series::Coarse, Series::Fine, Series::ExtraFine})
        halfInch += loadThreadTable(kSourceData, s).table.designations().filter(QRegularExpression("^1/2-"));
    QVERIFY(halfInch.size() == 3);
    QTest::newRow("threads") << QStringList{"torque", "--thread", "1/2-"} << halfInch;
    QStringList number4;
    for (Series s : {Series::Coarse, Series::Fine, Series::ExtraFine})
        number4 += loadThreadTable(kSourceData, s).table.designations().filter(QRegularExpression("^#4-"));
    QVERIFY(number4.size() >= 2);
    QTest::newRow("threads starting with #") << QStringList{"torque", "--thread", "#4"} << number4;
    QStringList grade5;
    for (const QString &name : sortedMaterialNames(readMaterialTable(kSourceData).records))
        if (name.startsWith(QStringLiteral("SAE J429 Grade 5")))
            grade5 << name;
    QVERIFY(grade5.size() >= 2);
    QTest::newRow("materials, quote open") << QStringList{"chart", "--series", "UNC", "--material", "\"SAE J429 Grade 5"} << grade5;
    QTest::newRow("materials, blank escaped") << QStringList{"torque", "--material", "SAE\\ J429\\ Grade\\ 5"} << grade5;
    QTest::newRow("chart series") << QStringList{"chart", "--series", ""} << QStringList{"UNC", "UNF", "UNEF", "M", "MF"};
    QTest::newRow("threads series") << QStringList{"threads", "--series", "UNE"} << QStringList{"UNEF"};
    QTest::newRow("threads, metric series") << QStringList{"threads", "--series", "M"} << QStringList{"M", "MF"};
    QTest::newRow("metric threads") << QStringList{"torque", "--thread", "M10"} << QStringList{"M10x1.5", "M10x1.25", "M10x1"};
    QTest::newRow("units") << QStringList{"batch", "--units", ""} << QStringList{"inch", "metric"};
    QTest::newRow("chart's units") << QStringList{"chart", "--units", "i"} << QStringList{"inch"};
    QTest::newRow("basis") << QStringList{"chart", "--basis", "p"} << QStringList{"proof"};
    QTest::newRow("no names for a number") << QStringList{"torque", "--nut-factor", ""} << QStringList{};
}

void InstallTest::bashCompletion()
{
    // The completion the package installs, loaded as bash-completion loads it, asked as
    // bash asks it when Tab is pressed after the words.
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    const QString file = path(QStringLiteral("share/bash-completion/completions/torvex"));
    QVERIFY2(QFileInfo(file).isFile(), "the bash completion is not installed");
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    QVERIFY(!bash.isEmpty());
    // Each reply is what Tab writes into the line: outside a quote the shell must read it
    // back as exactly one word, the name itself; inside an opened quote it is the name as is.
    const bool quoted = words.last().startsWith(QLatin1Char('"'));
    const char *script = "source \"$1\" || exit 9; quoted=$2; shift 2\n"
                         "complete -p torvex | grep -q -- '-F _torvex' || exit 8\n"
                         "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1))\n"
                         "_torvex || exit 7\n"
                         "for r in \"${COMPREPLY[@]}\"; do\n"
                         "  if [ \"$quoted\" = 1 ]; then printf '%s\\n' \"$r\"; continue; fi\n"
                         "  eval \"set -- $r\"; [ $# -eq 1 ] || exit 6; printf '%s\\n' \"$1\"\n"
                         "done\n";
    QProcess run;
    run.start(bash, QStringList{"--norc", "--noprofile", "-c", script, "bash", file, quoted ? "1" : "0", path(QStringLiteral("bin/torvex"))} + words);
    QVERIFY(run.waitForFinished(30000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    QStringList said = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    said.sort();
    offered.sort();
    QCOMPARE(said, offered);
}

namespace {

// Runs the installed zsh completion as zsh's completion system would call it, with its
// builtins replaced by ones that print what they are given: compadd the words it would offer,
// _describe the names of its list, _arguments each of its option entries, one a line. `words`
// and CURRENT are set to the line typed so far; then `then`, if any, is evaluated.
struct ZshRun {
    bool ran = false;
    QStringList lines;
    QByteArray err;
};
ZshRun runZshCompletion(const QString &file, const QStringList &words, const QString &then = QString())
{
    const QString zsh = QStandardPaths::findExecutable(QStringLiteral("zsh"));
    if (zsh.isEmpty())
        return {};
    const char *script = "compadd() { if [[ $1 == -a ]]; then print -rl -- \"${(@P)2}\"; return; fi;"
                         " [[ $1 == -- ]] && shift; print -rl -- \"$@\"; }\n"
                         "_describe() { local -a list; list=(\"${(@P)4}\"); print -rl -- \"${list[@]%%:*}\"; }\n"
                         "_arguments() { while [[ $1 != : ]]; do shift; done; shift; print -rl -- \"$@\"; }\n"
                         "_files() { :; }\n"
                         "file=$1; then=$2; shift 2; words=(\"$@\"); CURRENT=$#\n"
                         "source \"$file\" || exit 9\n"
                         "[[ -z $then ]] || eval \"$then\"\n";
    QProcess run;
    run.start(zsh, QStringList{"-f", "-c", script, "zsh", file, then} + words);
    if (!run.waitForFinished(30000))
        return {};
    return {run.exitCode() == 0, QString::fromUtf8(run.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
            run.readAllStandardError()};
}

} // namespace

void InstallTest::zshCompletion_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("commands") << QStringList{""} << cli::commandNames() + QStringList{"--help", "--version"};
    for (const QString &c : cli::commandNames())
        QTest::newRow(qPrintable(c + " options")) << QStringList{c, "-"} << cli::commandOptions(c);
}

// The package installs it where Debian's zsh looks (its vendor completions), and it names every
// command and every option of each, as the program's own list has them.
void InstallTest::zshCompletion()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    const QString file = path(QStringLiteral("share/zsh/vendor-completions/_torvex"));
    QVERIFY2(QFileInfo(file).isFile(), "the zsh completion is not installed");
    QVERIFY(contentOf(file).startsWith("#compdef torvex\n"));
    const ZshRun run = runZshCompletion(file, QStringList{path(QStringLiteral("bin/torvex"))} + words);
    if (!run.ran && QStandardPaths::findExecutable(QStringLiteral("zsh")).isEmpty())
        QSKIP("zsh is not installed");
    QVERIFY2(run.ran, run.err.constData());
    QStringList said;
    // An option entry begins with its exclusion list, if any, then the option: "(- *)--help[...]".
    static const QRegularExpression option(QStringLiteral("^(?:\\([^)]*\\))?(--?[a-z][a-z-]*)"));
    for (const QString &line : run.lines) {
        const QRegularExpressionMatch m = option.match(line);
        said << (words.size() == 1 ? line : m.hasMatch() ? m.captured(1) : QString());
    }
    said.removeAll(QString());
    said.sort();
    offered.sort();
    QCOMPARE(said, offered);
}

void InstallTest::zshCompletionOffersTheValues_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("values"); // as the completion offers them
    QTest::newRow("threads of both systems") << "threads" << "--series" << "(UNC UNF UNEF M MF)";
    QTest::newRow("the chart of both systems") << "chart" << "--series" << "(UNC UNF UNEF M MF)";
    QTest::newRow("torque's units") << "torque" << "--units" << "(inch metric)";
    QTest::newRow("batch's units") << "batch" << "--units" << "(inch metric)";
    QTest::newRow("chart's units") << "chart" << "--units" << "(inch metric)";
}

// The values an option takes, in the option entry zsh's _arguments is handed.
void InstallTest::zshCompletionOffersTheValues()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(QString, values);
    const QString file = path(QStringLiteral("share/zsh/vendor-completions/_torvex"));
    const ZshRun run = runZshCompletion(file, {path(QStringLiteral("bin/torvex")), command, "-"});
    if (!run.ran && QStandardPaths::findExecutable(QStringLiteral("zsh")).isEmpty())
        QSKIP("zsh is not installed");
    QVERIFY2(run.ran, run.err.constData());
    const QStringList entries = run.lines.filter(QRegularExpression("^" + QRegularExpression::escape(option) + "\\["));
    QCOMPARE(entries.size(), 1);
    QVERIFY2(entries.front().endsWith(":" + values), qPrintable(entries.front()));
}

// The thread designations and material names come from the program itself: the action of
// --thread and --material, as zsh would evaluate it, offers exactly its lists.
void InstallTest::zshCompletionListsTheTables()
{
    const QString file = path(QStringLiteral("share/zsh/vendor-completions/_torvex"));
    const QString program = path(QStringLiteral("bin/torvex"));
    for (const QString &list : {QStringLiteral("threads"), QStringLiteral("materials")}) {
        const ZshRun entries = runZshCompletion(file, {program, "torque", "--"});
        if (!entries.ran && QStandardPaths::findExecutable(QStringLiteral("zsh")).isEmpty())
            QSKIP("zsh is not installed");
        const QString wanted = list == QLatin1String("threads") ? QStringLiteral("--thread[") : QStringLiteral("--material[");
        QString action;
        for (const QString &entry : entries.lines)
            if (entry.startsWith(wanted))
                action = entry.section(QLatin1Char(':'), 2);
        QVERIFY2(!action.isEmpty(), qPrintable(entries.lines.join('\n')));
        const ZshRun offered = runZshCompletion(file, {program, "torque", "--"}, action);
        QVERIFY2(offered.ran, offered.err.constData());
        QProcess torvex;
        torvex.start(program, {list});
        QVERIFY(torvex.waitForFinished(30000));
        const QStringList names = QString::fromUtf8(torvex.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(names.size() > 20);
        // What the action printed after the entries the completion printed first.
        QCOMPARE(offered.lines.mid(entries.lines.size()), names);
    }
}

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
