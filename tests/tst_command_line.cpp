// The command line: help and version, every kind of bad input (one line on standard error,
// status 2), the torque of one bolt in text and JSON, the thread and material lists and
// their spellings taken back, the chart and its --output, batches of bolts (columns by
// header or by place, rows that fail beside rows that work, files that cannot be a batch),
// and the built program itself run with no display at all, the joint analysis included; metric
// threads in every form typed, in their own units and beside the other system's.
#include "analysis/analyse_command.h"
#include "base/csv.h"
#include "base/number_format.h"
#include "base/torque.h"
#include "chart/torque_chart.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "materials/material_table.h"
#include "test_support.h"
#include "threads/thread_table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace torvex;
using cli::CommandOutput;

namespace {

const QString kShipped = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kProgram = QStringLiteral(TORVEX_PROGRAM);
const QString kHalfInch = QStringLiteral("1/2-13 UNC");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");

CommandOutput run(const QStringList &arguments, const QByteArray &standardInput = QByteArray(),
                  const QString &dataDir = kShipped)
{
    QBuffer in;
    in.setData(standardInput);
    in.open(QIODevice::ReadOnly);
    return cli::runCommandLine(dataDir, arguments, &in);
}

QString text(const QByteArray &utf8) { return QString::fromUtf8(utf8); }

QByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The built program run as a script would run it: no display, no platform named.
using test::ProgramRun;
ProgramRun runProgram(const QStringList &arguments, const QByteArray &standardInput = QByteArray(),
                      const QString &standardOutputFile = QString())
{
    return test::runBuiltProgram(kProgram, arguments, standardInput, standardOutputFile);
}

QJsonObject torqueJson(const QStringList &extra)
{
    const CommandOutput o = run(QStringList{"torque", "--thread", kHalfInch, "--material", kGrade5, "--json"} + extra);
    return QJsonDocument::fromJson(o.out).object();
}

// One line of CSV as its fields, quotes taken away and doubled quotes made one.
QStringList csvFields(const QString &line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"') && quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
            fields.last() += line[++i];
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields << QString();
        else
            fields.last() += c;
    }
    return fields;
}

// The lines of a CSV made of simple fields (no quotes inside), CRLF line ends.
QStringList csvLines(const QByteArray &csv) { return text(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void commandLineOrWindows_data();
    void commandLineOrWindows();
    void help_data();
    void help();
    void version();
    void readmeExamplesHold();
    void badInput_data();
    void badInput();
    void torqueOfTheHalfInchBolt();
    void yieldPercentSpellings_data();
    void yieldPercentSpellings();
    void batchYieldColumnNames_data();
    void batchYieldColumnNames();
    void torqueOptions_data();
    void torqueOptions();
    void torqueWithoutPropertyFile();
    void torqueJsonHasOneLayout();
    void exponentNotation_data();
    void exponentNotation();
    void formats_data();
    void formats();
    void formatRefused_data();
    void formatRefused();
    void quietLeavesTheSummaryOut_data();
    void quietLeavesTheSummaryOut();
    void batchSummary_data();
    void batchSummary();
    void inputLimitIsSaid();
    void threadsAsTheTablesList_data();
    void threadsAsTheTablesList();
    void everyListedNameIsTakenBack();
    void chartToFileIsTheChartOnOutput();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
    void batchColumnsByHeader();
    void batchColumnsByPlace();
    void batchRowIsTheChartsRow_data();
    void batchRowIsTheChartsRow();
    void batchRowErrors_data();
    void batchRowErrors();
    void batchFileFaults_data();
    void batchFileFaults();
    void batchFromStandardInputAndToFile();
    void batchOddInput_data();
    void batchOddInput();
    void batchHeaderNames_data();
    void batchHeaderNames();
    void batchOutputReadAgain_data();
    void batchOutputReadAgain();
    void batchCellsPassThrough_data();
    void batchCellsPassThrough();
    void csvWriterRule_data();
    void csvWriterRule();
    void batchDelimiters_data();
    void batchDelimiters();
    void batchDigits_data();
    void batchDigits();
    void batchJsonLines();
    void batchStreamsToStandardOutput();
    void batchRowsAreEachBoltsOwn();
    void batchRowsAreTheTorqueCommands_data();
    void batchRowsAreTheTorqueCommands();
    void batchInPieces_data();
    void batchInPieces();
    void batchUnderMemoryLimit();
    void pipesAndFifos_data();
    void pipesAndFifos();
    void programWithoutDisplay_data();
    void programWithoutDisplay();
    void analyseThroughTheProgram_data();
    void analyseThroughTheProgram();
    void fullStandardOutput_data();
    void fullStandardOutput();
    void metricDesignations_data();
    void metricDesignations();
    void metricBoltWorkedByHand();
    void metricSizeRanges_data();
    void metricSizeRanges();
    void unitsBesideTheThreads_data();
    void unitsBesideTheThreads();
    void threadListOfBothSystems();
    void mixedBatch();
    void batchColumnsFollowTheFirstBolt_data();
    void batchColumnsFollowTheFirstBolt();
    void classBesideAnInchThread();
};

void CommandLineTest::commandLineOrWindows_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("no arguments: the windows") << QStringList{} << false;
    QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen"} << false;
    QTest::newRow("Qt's --style=") << QStringList{"--style=fusion"} << false;
    QTest::newRow("session restore") << QStringList{"-session", "1234"} << false;
    QTest::newRow("torque") << QStringList{"torque"} << true;
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("--version") << QStringList{"--version"} << true;
    QTest::newRow("unknown word") << QStringList{"torq"} << true;
    QTest::newRow("unknown option") << QStringList{"--torque"} << true;
    QTest::newRow("a file name") << QStringList{"bolts.csv"} << true;
}

void CommandLineTest::commandLineOrWindows()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, commandLine);
    QCOMPARE(cli::wantsCommandLine(arguments), commandLine);
}

void CommandLineTest::help_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: torvex [COMMAND [OPTIONS]]" << cli::commandNames();
    QTest::newRow("-h") << QStringList{"-h"} << "Usage: torvex [COMMAND [OPTIONS]]" << cli::commandNames();
    for (const QString &c : cli::commandNames()) {
        QTest::newRow(qPrintable(c + " --help")) << QStringList{c, "--help"} << "Usage: torvex " + c
                                                 << cli::commandOptions(c);
        QTest::newRow(qPrintable(c + " -h")) << QStringList{c, "-h"} << "Usage: torvex " + c << cli::commandOptions(c);
    }
}

void CommandLineTest::help()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    QFETCH(QStringList, mentions);
    const CommandOutput o = run(arguments);
    QCOMPARE(o.status, cli::kStatusOk);
    QVERIFY(o.err.isEmpty());
    const QString shown = text(o.out);
    QVERIFY2(shown.startsWith(usage), qPrintable(shown));
    QVERIFY(!mentions.isEmpty());
    for (const QString &m : mentions)
        QVERIFY2(shown.contains(m), qPrintable(m + " is not in\n" + shown));
    // The running file's name (this test's) never stands in a help text.
    QVERIFY(!shown.contains(QStringLiteral("tst_")));
}

void CommandLineTest::version()
{
    for (const QString &option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const CommandOutput o = run({option});
        QCOMPARE(o.status, 0);
        QCOMPARE(text(o.out), QStringLiteral("torvex " TORVEX_VERSION "\n"));
        QVERIFY(o.err.isEmpty());
    }
}

void CommandLineTest::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // what the one line must name
    const QStringList bolt{"torque", "--thread", kHalfInch, "--material", kGrade5};
    const QStringList chart{"chart", "--series", "UNC", "--material", kGrade5};
    QTest::newRow("unknown command") << QStringList{"torq"} << "\"torq\"";
    QTest::newRow("unknown option first") << QStringList{"--frob"} << "\"--frob\"";
    QTest::newRow("text after --help") << QStringList{"--help", "x"} << "\"x\"";
    QTest::newRow("unknown option") << QStringList{"torque", "--frob"} << "\"--frob\"";
    QTest::newRow("unknown short option") << QStringList{"chart", "-q"} << "\"-q\"";
    QTest::newRow("option without its value") << QStringList{"torque", "--thread"} << "--thread";
    QTest::newRow("extra argument") << bolt + QStringList{"extra"} << "\"extra\"";
    QTest::newRow("no --thread") << QStringList{"torque", "--material", kGrade5} << "--thread";
    QTest::newRow("no --material") << QStringList{"torque", "--thread", kHalfInch} << "--material";
    QTest::newRow("unknown thread") << QStringList{"torque", "--thread", "1/2-14 UNC", "--material", kGrade5}
                                    << "\"1/2-14 UNC\"";
    QTest::newRow("thread without series") << QStringList{"torque", "--thread", "1/2-13", "--material", kGrade5}
                                           << "\"1/2-13\"";
    QTest::newRow("unknown material") << QStringList{"torque", "--thread", kHalfInch, "--material", "Grade 5"}
                                      << "\"Grade 5\"";
    QTest::newRow("nut factor a word") << bolt + QStringList{"--nut-factor", "dry"} << "\"dry\"";
    QTest::newRow("nut factor with a comma") << bolt + QStringList{"--nut-factor", "0,2"} << "\"0,2\"";
    QTest::newRow("nut factor 0") << bolt + QStringList{"--nut-factor", "0"} << "--nut-factor \"0\"";
    QTest::newRow("nut factor above 1") << bolt + QStringList{"--nut-factor", "1.5"} << "\"1.5\"";
    QTest::newRow("nut factor empty") << bolt + QStringList{"--nut-factor", ""} << "--nut-factor";
    QTest::newRow("yield share 0") << bolt + QStringList{"--yield-share", "0"} << "--yield-share \"0\"";
    QTest::newRow("yield share above 100") << bolt + QStringList{"--yield-share", "101"} << "\"101\"";
    QTest::newRow("yield share negative") << bolt + QStringList{"--yield-share", "-50"} << "\"-50\"";
    QTest::newRow("yield share with %") << bolt + QStringList{"--yield-share", "50%"} << "\"50%\"";
    QTest::newRow("chart without series") << QStringList{"chart", "--material", kGrade5} << "--series";
    QTest::newRow("chart unknown series") << QStringList{"chart", "--series", "UNS", "--material", kGrade5} << "\"UNS\"";
    QTest::newRow("chart of a Unified series in metric units")
        << QStringList{"chart", "--series", "UNC", "--material", kGrade5, "--units", "metric"} << "--units metric is for a metric series";
    QTest::newRow("chart in unknown units")
        << QStringList{"chart", "--series", "M", "--material", kGrade5, "--units", "si"} << "--units \"si\"";
    QTest::newRow("chart without material") << QStringList{"chart", "--series", "UNC"} << "--material";
    QTest::newRow("chart unknown basis") << chart + QStringList{"--basis", "tensile"} << "\"tensile\"";
    QTest::newRow("chart proof without proof strength")
        << QStringList{"chart", "--series", "UNC", "--material", "ISO 3506-1 A2-70", "--basis", "proof"}
        << "ISO 3506-1 A2-70 has no proof strength";
    QTest::newRow("chart of proof with a share of yield") << chart + QStringList{"--basis", "proof", "--yield-share", "60"}
                                                         << "--yield-share";
    QTest::newRow("nut factor, a bare exponent") << bolt + QStringList{"--nut-factor", "1e"} << "\"1e\"";
    QTest::newRow("nut factor, text after the exponent") << bolt + QStringList{"--nut-factor", "1e-1x"} << "\"1e-1x\"";
    QTest::newRow("nut factor in hexadecimal") << bolt + QStringList{"--nut-factor", "0x1p-3"} << "\"0x1p-3\"";
    QTest::newRow("nut factor beyond a float") << bolt + QStringList{"--nut-factor", "1e99"} << "\"1e99\"";
    QTest::newRow("yield share in exponent, above 100") << bolt + QStringList{"--yield-share", "1.5e2"} << "\"1.5e2\"";
    QTest::newRow("batch of a missing file, a newline in its name") << QStringList{"batch", "/no/such\nbolts.csv"} << "bolts.csv";
    QTest::newRow("analyse of a missing file, a newline in its name") << QStringList{"analyse", "/no/such\njoint.torvexjoint"}
                                                                     << "torvex analyse: ";
    QTest::newRow("threads unknown series") << QStringList{"threads", "--series", "coarse"} << "\"coarse\"";
    QTest::newRow("materials with an argument") << QStringList{"materials", "SAE"} << "\"SAE\"";
    QTest::newRow("batch without a file") << QStringList{"batch"} << "file";
    QTest::newRow("batch of a missing file") << QStringList{"batch", "/no/such/bolts.csv"} << "/no/such/bolts.csv";
    QTest::newRow("batch of a folder") << QStringList{"batch", QDir::tempPath()} << "folder";
    QTest::newRow("batch of two files") << QStringList{"batch", "a.csv", "b.csv"} << "\"b.csv\"";
    QTest::newRow("analyse without a file") << QStringList{"analyse"} << "torvexjoint";
    QTest::newRow("analyse of two files") << QStringList{"analyse", "a.torvexjoint", "b.torvexjoint"} << "\"b.torvexjoint\"";
}

void CommandLineTest::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const CommandOutput o = run(arguments);
    QCOMPARE(o.status, cli::kStatusBadInput);
    QVERIFY(o.out.isEmpty());
    const QString said = text(o.err);
    QVERIFY2(said.endsWith(QLatin1Char('\n')) && said.count(QLatin1Char('\n')) == 1, qPrintable(said));
    QVERIFY2(said.startsWith(QStringLiteral("torvex")), qPrintable(said));
    QVERIFY2(said.contains(named), qPrintable(said));
}

void CommandLineTest::torqueOfTheHalfInchBolt()
{
    // By hand: F = 0.5 * 92 ksi * 0.1419 sq. in. = 6527.4 lbf; T = 0.2 * 0.5 in. * F = 652.74 in-lb
    // = 54.395 ft-lb = 73.750 N·m; the main window rounds 54.395 ft-lb to "54"; the proof
    // strength of Grade 5, 85 ksi, makes F 54.12 % of the proof load. The JSON carries the
    // digits Joint Details shows (6,527 lbf, 54.4 ft-lb), no more.
    const QJsonObject o = torqueJson({});
    QCOMPARE(o["thread"].toString(), kHalfInch);
    QCOMPARE(o["material"].toString(), kGrade5);
    QCOMPARE(o["recommendedTorque"]["value"].toDouble(), 54.0);
    QCOMPARE(o["recommendedTorque"]["unit"].toString(), QStringLiteral("ft-lb"));
    QCOMPARE(o["recommendedTorque"]["text"].toString(), QStringLiteral("54 ft-lbs."));
    QCOMPARE(o["clampLoad"]["lbf"].toDouble(), 6527.0);
    QCOMPARE(o["clampLoad"]["kN"].toDouble(), 29.04);
    QCOMPARE(o["torque"]["inLb"].toDouble(), 652.7);
    QCOMPARE(o["torque"]["ftLb"].toDouble(), 54.4);
    QCOMPARE(o["torque"]["nm"].toDouble(), 73.75);
    QCOMPARE(o["sizeRange"]["check"].toString(), QStringLiteral("inside"));
    QVERIFY(o["sizeRange"]["text"].toString().endsWith(QStringLiteral("this thread is 1/2 in.: inside")));
    QCOMPARE(o["proofStrength"].toDouble(), 85.0);
    QCOMPARE(o["proofShare"].toDouble(), 54.12);
    QVERIFY(o["warnings"].toArray().isEmpty());

    // The text is Joint Details' own lines, the torque as the main window shows it among them.
    const CommandOutput t = run({"torque", "--thread", kHalfInch, "--material", kGrade5});
    QCOMPARE(t.status, 0);
    QVERIFY(t.err.isEmpty());
    const QStringList lines = text(t.out).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Recommended torque shown: 54 ft-lbs.")));
    QVERIFY(lines.contains(QStringLiteral("Clamp load F: 6,527 lbf")));
    QVERIFY(lines.contains(QStringLiteral("Torque T = K · D · F: 652.7 in-lb")));
    QVERIFY(lines.contains(QStringLiteral("Torque T = K · D · F: 54.4 ft-lb")));
    QVERIFY(lines.contains(QStringLiteral("Torque T = K · D · F: 73.75 N·m")));
    QVERIFY(lines.contains(QStringLiteral("Clamp load as share of proof load: 54.12 %")));
}

void CommandLineTest::yieldPercentSpellings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<double>("percent"); // of yield, as torque --json gives it; 0: refused
    QTest::addColumn<QString>("refusal");
    const QStringList chart{"chart", "--series", "UNC", "--material", kGrade5};
    QTest::newRow("--yield-percent") << QStringList{"--yield-percent", "60"} << 60.0 << QString();
    QTest::newRow("--yield-share, the old spelling, in per cent") << QStringList{"--yield-share", "60"} << 60.0 << QString();
    QTest::newRow("--yield-percent 0.6 is 0.6 %, as its name says") << QStringList{"--yield-percent", "0.6"} << 0.6 << QString();
    QTest::newRow("--yield-share 0.6: a fraction in per cent's place")
        << QStringList{"--yield-share", "0.6"} << 0.0
        << "torvex torque: --yield-share \"0.6\" is read in per cent: 0.6 % of yield. Did you mean 60 %? Give "
           "--yield-percent 60.\n";
    QTest::newRow("--yield-share 1") << QStringList{"--yield-share", "1"} << 0.0
                                     << "torvex torque: --yield-share \"1\" is read in per cent: 1 % of yield. Did you mean "
                                        "100 %? Give --yield-percent 100.\n";
    QTest::newRow("both spellings") << QStringList{"--yield-percent", "60", "--yield-share", "60"} << 0.0
                                    << "torvex torque: --yield-percent and --yield-share are one option: give one of them.\n";
    QTest::newRow("--yield-percent empty") << QStringList{"--yield-percent", ""} << 0.0
                                           << "torvex torque: --yield-percent is empty.\n";
    QTest::newRow("--yield-percent above 100") << QStringList{"--yield-percent", "101"} << 0.0
                                               << "torvex torque: --yield-percent \"101\" must lie above 0 and at most 100 "
                                                  "(per cent of yield).\n";
    QTest::newRow("chart --yield-share 0.5") << chart + QStringList{"--yield-share", "0.5"} << 0.0
                                             << "torvex chart: --yield-share \"0.5\" is read in per cent: 0.5 % of yield. "
                                                "Did you mean 50 %? Give --yield-percent 50.\n";
}

void CommandLineTest::yieldPercentSpellings()
{
    QFETCH(QStringList, arguments);
    QFETCH(double, percent);
    QFETCH(QString, refusal);
    if (percent == 0) {
        const CommandOutput o = arguments.first() == QLatin1String("chart")
                                    ? run(arguments)
                                    : run(QStringList{"torque", "--thread", kHalfInch, "--material", kGrade5} + arguments);
        QCOMPARE(o.status, cli::kStatusBadInput);
        QVERIFY(o.out.isEmpty());
        QCOMPARE(text(o.err), refusal);
        return;
    }
    const QJsonObject o = torqueJson(arguments);
    // F = f Sy As = f 92 ksi 0.1419 sq. in.
    // The JSON carries the four digits the windows show.
    QVERIFY2(qAbs(o["clampLoad"]["lbf"].toDouble() - percent / 100 * 92 * 0.1419 * 1000) <= 5e-4 * percent / 100 * 92 * 0.1419 * 1000,
             qPrintable(QString::number(o["clampLoad"]["lbf"].toDouble())));
    // A percentage says so in its key; the old "Share" keys beside them hold the same per cent.
    QVERIFY(qAbs(o["yieldPercent"].toDouble() - percent) < 1e-4);
    QCOMPARE(o["yieldShare"].toDouble(), o["yieldPercent"].toDouble());
    // F over Sp As, Sp 85 ksi, to the four digits shown.
    QVERIFY(qAbs(o["proofPercent"].toDouble() - percent * 92 / 85) <= 5e-4 * percent * 92 / 85);
    QCOMPARE(o["proofShare"].toDouble(), o["proofPercent"].toDouble());
    QVERIFY(o["preloadMaxYieldPercent"].toDouble() > percent);
    QCOMPARE(o["preloadMaxYieldShare"].toDouble(), o["preloadMaxYieldPercent"].toDouble());
}

void CommandLineTest::batchYieldColumnNames_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("clampLoad"); // of the bolt's row; empty: refused
    QTest::addColumn<QString>("error");
    const QByteArray bolt = "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",0.2,";
    // 0.6 f 92 ksi 0.1419 sq. in. = 7833 lbf at 60 %, 78.33 lbf at 0.6 %.
    QTest::newRow("yield percent 60") << "thread,material,nut factor,yield percent\n" + bolt + "60" << "7833" << QString();
    QTest::newRow("yield percent 0.6, as named") << "thread,material,nut factor,Yield-Percent\n" + bolt + "0.6" << "78.33"
                                                 << QString();
    QTest::newRow("yield share 60, the old name") << "thread,material,nut factor,yield share\n" + bolt + "60" << "7833"
                                                  << QString();
    QTest::newRow("yield share 0.6") << "thread,material,nut factor,yield share\n" + bolt + "0.6" << QString()
                                     << "Yield share \"0.6\" is read in per cent: 0.6 % of yield. Did you mean 60 %? Write 60.";
    QTest::newRow("no header, 0.6") << bolt + "0.6" << QString()
                                    << "Yield share \"0.6\" is read in per cent: 0.6 % of yield. Did you mean 60 %? Write 60.";
    QTest::newRow("both names") << "thread,material,yield percent,yield share\n" + bolt + "60" << QString()
                                << "the header names the yield share column twice.";
}

void CommandLineTest::batchYieldColumnNames()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, clampLoad);
    QFETCH(QString, error);
    const CommandOutput o = run({"batch", "-"}, csv + "\n");
    if (error.endsWith(QLatin1String("twice."))) {
        QCOMPARE(o.status, cli::kStatusBadInput);
        QVERIFY2(text(o.err).contains(error), qPrintable(text(o.err)));
        return;
    }
    const QStringList lines = csvLines(o.out);
    const QString row = lines.last();
    if (clampLoad.isEmpty()) {
        QCOMPARE(o.status, cli::kStatusCheckFailed);
        QVERIFY2(row.endsWith(QLatin1Char('"') + QString(error).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"')),
                 qPrintable(row));
        return;
    }
    QCOMPARE(o.status, 0);
    QVERIFY2(row.contains(QLatin1Char(',') + clampLoad + QLatin1Char(',')), qPrintable(row));
}

void CommandLineTest::torqueOptions_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<double>("box");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("sizeRange");
    QTest::addColumn<QString>("record"); // whose values hold; empty: none does (no torque: status 1)
    // By hand, T = K f D Sy As / 0.012 ft-lb, in-lb (times 12) below 1 ft-lb.
    // 0.13 * 0.4 * 0.375 * 130 * 0.0878 / 0.012 = 18.55 ft-lb
    QTest::newRow("fine, K and share given") << "3/8-24 UNF" << "SAE J429 Grade 8, 1/4 to 1 1/2 in."
                                             << QStringList{"--nut-factor", "0.13", "--yield-share", "40"} << 19.0
                                             << "ft-lb" << "inside" << "SAE J429 Grade 8, 1/4 to 1 1/2 in.";
    // 0.1 * 0.112 * 92 * 0.00604 / 0.012 = 0.5186 ft-lb = 6.224 in-lb; below the 1/4 in. of the range
    // The main window still shows its torque; no record of the grade holds for #4.
    QTest::newRow("in-lb, below the range") << "#4-40 UNC" << kGrade5 << QStringList{} << 6.0 << "in-lb" << "below"
                                            << QString();
    // 0.2 * 0.7 * 1.5 * 92 * 1.405 / 0.012 = 2262.05 ft-lb; above the 1 in. of the range
    QTest::newRow("above the range") << "1 1/2-6 UNC" << kGrade5 << QStringList{"--yield-share", "70"} << 2262.0
                                     << "ft-lb" << "above" << "SAE J429 Grade 5, over 1 to 1 1/2 in.";
    // 0.095 * 0.6 * 1 * 105 * 0.711 / 0.012 = 354.6 ft-lb
    QTest::newRow("extra fine") << "1-20 UNEF" << "ASTM A193 B7, to 2 1/2 in."
                                << QStringList{"--nut-factor", ".095", "--yield-share", "60"} << 355.0 << "ft-lb"
                                << "inside" << "ASTM A193 B7, to 2 1/2 in.";
}

void CommandLineTest::torqueOptions()
{
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QStringList, options);
    QFETCH(double, box);
    QFETCH(QString, unit);
    QFETCH(QString, sizeRange);
    QFETCH(QString, record);
    const CommandOutput o = run(QStringList{"torque", "--thread", thread, "--material", material, "--json"} + options);
    QCOMPARE(o.status, record.isEmpty() ? cli::kStatusCheckFailed : cli::kStatusOk);
    QCOMPARE(o.err.isEmpty(), !record.isEmpty());
    const QJsonObject j = QJsonDocument::fromJson(o.out).object();
    QCOMPARE(j["recommendedTorque"]["value"].toDouble(), box);
    QCOMPARE(j["recommendedTorque"]["unit"].toString(), unit);
    QCOMPARE(j["sizeRange"]["check"].toString(), sizeRange);
    QCOMPARE(j["sizeRange"]["record"].toString(), record);
    QCOMPARE(j["yieldStrength"].isNull(), record.isEmpty());
    QVERIFY(j["materialYieldStrength"].toDouble() > 0);
    // The main window's torque says what it is worked from, and holds only beside the
    // chosen record's own values.
    const QJsonObject shown = j["recommendedTorque"].toObject();
    QCOMPARE(shown["holdsForThisSize"].toBool(), record == material);
    QCOMPARE(shown["yieldStrength"].toDouble(), j["materialYieldStrength"].toDouble());
    QCOMPARE(shown["text"].toString().contains(QStringLiteral("at the chosen material's")), record != material);
    QCOMPARE(shown["text"].toString().contains(QStringLiteral("does not hold for this size")), record.isEmpty());
}

void CommandLineTest::torqueWithoutPropertyFile()
{
    // As Joint Details: the torque stands, the size range and proof lines say they are unknown.
    test::FixtureDir dir;
    for (const QString &f : {QStringLiteral("DIMUNC.CSV"), QStringLiteral("matl2.CSV")})
        dir.write(f, fileContent(kShipped + QLatin1Char('/') + f));
    const CommandOutput o = run({"torque", "--thread", kHalfInch, "--material", kGrade5}, {}, dir.path());
    QCOMPARE(o.status, 0);
    const QStringList lines = text(o.out).split(QLatin1Char('\n'));
    QVERIFY(lines.contains(QStringLiteral("Recommended torque shown: 54 ft-lbs.")));
    QVERIFY(lines.contains(QStringLiteral("Size range: unknown")));
    QVERIFY2(lines.first().contains(QStringLiteral("matlprop.CSV")), qPrintable(lines.first()));

    // A metric bolt likewise, and the JSON says why beside its unknown range. A property class
    // is a record of matlm.CSV, not of matl2.CSV: without that table it is no material at all.
    dir.write(QStringLiteral("DIMMC.CSV"), fileContent(kShipped + QStringLiteral("/DIMMC.CSV")));
    const QStringList m10{"torque", "--thread", "M10", "--material", "ISO 898-1 Property Class 8.8, to 16 mm"};
    const CommandOutput noClass = run(m10, {}, dir.path());
    QCOMPARE(noClass.status, cli::kStatusBadInput);
    QVERIFY2(text(noClass.err).contains(QStringLiteral("Unknown material")), noClass.err.constData());
    dir.write(QStringLiteral("matlm.CSV"), fileContent(kShipped + QStringLiteral("/matlm.CSV")));
    const CommandOutput metric = run(m10, {}, dir.path());
    QCOMPARE(metric.status, 0);
    const QStringList metricLines = text(metric.out).split(QLatin1Char('\n'));
    QVERIFY2(metricLines.first().contains(QStringLiteral("matlprop.CSV")), qPrintable(metricLines.first()));
    QVERIFY(metricLines.contains(QStringLiteral("Recommended torque shown: 37 N·m")));
    QVERIFY(metricLines.contains(QStringLiteral("Size range: unknown")));
    QVERIFY(metricLines.contains(QStringLiteral("Clamp load as share of proof load: unknown")));
    const QJsonObject j = QJsonDocument::fromJson(run(m10 + QStringList{"--json"}, {}, dir.path()).out).object();
    QCOMPARE(j["sizeRange"]["check"].toString(), QStringLiteral("unknown"));
    QVERIFY(j["propertiesProblem"].toString().contains(QStringLiteral("matlprop.CSV")));
    // A metric thread needs only its own table: without DIMMF.CSV a fine pitch names it.
    const CommandOutput metricFine = run({"torque", "--thread", "M10x1.25", "--material", kGrade5}, {}, dir.path());
    QCOMPARE(metricFine.status, cli::kStatusBadInput);
    QVERIFY2(text(metricFine.err).contains(QStringLiteral("DIMMF.CSV")), metricFine.err.constData());
    // and a bad coarse table spoils no fine pitch.
    dir.write(QStringLiteral("DIMMF.CSV"), fileContent(kShipped + QStringLiteral("/DIMMF.CSV")));
    dir.write(QStringLiteral("DIMMC.CSV"), "1\r\n\"M10x1.5\",ten\r\n");
    QCOMPARE(run({"torque", "--thread", "M10x1.25", "--material", kGrade5}, {}, dir.path()).status, 0);
    const CommandOutput coarse = run({"torque", "--thread", "M10", "--material", kGrade5}, {}, dir.path());
    QCOMPARE(coarse.status, cli::kStatusBadInput);
    QVERIFY2(text(coarse.err).contains(QStringLiteral("DIMMC.CSV")), coarse.err.constData());

    // Without the thread table there is no torque: the file is named, status 2.
    const CommandOutput fine = run({"torque", "--thread", "1/2-20 UNF", "--material", kGrade5}, {}, dir.path());
    QCOMPARE(fine.status, cli::kStatusBadInput);
    QVERIFY2(text(fine.err).contains(QStringLiteral("DIMUNF.CSV")), fine.err.constData());
}

namespace {

// Every key of a JSON object, nested ones as "outer.inner", and its numbers by the same names.
void keysOf(const QJsonObject &o, const QString &prefix, QStringList &keys, QMap<QString, double> &numbers)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = prefix + it.key();
        keys << key;
        if (it->isObject())
            keysOf(it->toObject(), key + '.', keys, numbers);
        else if (it->isDouble())
            numbers.insert(key, it->toDouble());
    }
}

// The number of the text output's line "CAPTION: NUMBER UNIT", commas taken out; NaN if none.
double lineNumber(const QStringList &lines, const QString &caption, const QString &unit)
{
    for (const QString &l : lines)
        if (l.startsWith(caption + ": ") && l.endsWith(' ' + unit))
            return l.mid(caption.size() + 2).chopped(unit.size() + 1).remove(',').toDouble();
    return qQNaN();
}

} // namespace

// Over every material and a spread of threads of each series (sizes inside and outside the
// records, with and without proof strength): one set of keys, every key with its unit, and
// every number the one the text shows, as printed.
void CommandLineTest::torqueJsonHasOneLayout()
{
    const QStringList materials = text(run({"materials"}).out).split('\n', Qt::SkipEmptyParts);
    const QStringList threads = text(run({"threads"}).out).split('\n', Qt::SkipEmptyParts);
    QStringList firstKeys;
    int pairs = 0, withoutTorque = 0, metrics = 0;
    for (int m = 0; m < materials.size(); ++m)
        for (int t = m % 7; t < threads.size(); t += 23) {
            const QStringList args{"torque", "--thread", threads[t], "--material", materials[m]};
            const CommandOutput j = run(args + QStringList{"--json"});
            const QString pair = threads[t] + " / " + materials[m];
            QVERIFY2(j.status == 0 || j.status == 1, qPrintable(pair + ": " + text(j.err)));
            const QJsonObject o = QJsonDocument::fromJson(j.out).object();
            QStringList keys, unitKeys;
            QMap<QString, double> numbers, unitNumbers;
            QJsonObject values = o;
            values.remove("units");
            keysOf(values, QString(), keys, numbers);
            keysOf(o["units"].toObject(), QString(), unitKeys, unitNumbers);
            QCOMPARE(unitKeys, keys);
            if (firstKeys.isEmpty())
                firstKeys = keys;
            QCOMPARE(keys, firstKeys);
            QCOMPARE(o["schema"].toInt(), 2);
            // Printed as the window shows them: no float noise past 7 significant digits.
            for (auto it = numbers.begin(); it != numbers.end(); ++it) {
                const QByteArray shortest = QByteArray::number(*it, 'g', QLocale::FloatingPointShortest);
                QByteArray digits = shortest.left(shortest.indexOf('e')).replace("-", "").replace(".", "");
                while (digits.startsWith('0'))
                    digits.remove(0, 1);
                while (digits.endsWith('0'))
                    digits.chop(1);
                QVERIFY2(digits.size() <= 7, qPrintable(pair + ": " + it.key() + " " + shortest));
            }
            // The same numbers as the text's lines.
            const QStringList lines = text(run(args).out).split('\n');
            // The command line has no main window to point to.
            QVERIFY2(!lines.join('\n').contains("main window") && !text(j.out).contains("main window"), qPrintable(pair));
            // Each number under the unit `units` gives it: a metric thread's in its own units.
            const auto unitOf = [&o](const QString &key) {
                QJsonValue u = o["units"];
                for (const QString &part : key.split('.'))
                    u = u.toObject().value(part);
                return u.toString();
            };
            const auto same = [&](const QString &key, const QString &caption) {
                // The text writes mm² as Joint Details does, the JSON's unit names it in ASCII.
                const QString unit = unitOf(key) == QLatin1String("mm^2") ? QStringLiteral("mm²") : unitOf(key);
                const double shown = lineNumber(lines, caption, unit);
                return qIsNaN(shown) ? !numbers.contains(key) : numbers.value(key, qQNaN()) == shown;
            };
            const bool metric = unitOf("basicMajorDia") == "mm";
            QCOMPARE(unitOf("tensileStressArea"), metric ? QStringLiteral("mm^2") : QStringLiteral("sq. in."));
            QCOMPARE(unitOf("preload.max"), metric ? QStringLiteral("N") : QStringLiteral("lbf"));
            QVERIFY2(same("clampLoad.lbf", "Clamp load F"), qPrintable(pair));
            QVERIFY2(same("clampLoad.kN", "Clamp load F"), qPrintable(pair));
            QVERIFY2(same("clampLoad.N", "Clamp load F"), qPrintable(pair));
            QVERIFY2(same("torque.ftLb", metric ? "Torque T = K · d · F" : "Torque T = K · D · F"), qPrintable(pair));
            QVERIFY2(same("torque.nm", metric ? "Torque T = K · d · F" : "Torque T = K · D · F"), qPrintable(pair));
            QVERIFY2(same("chartTorque.nm", "Torque at 75 % of proof load"), qPrintable(pair));
            QVERIFY2(same("preload.max", "Preload max"), qPrintable(pair));
            QVERIFY2(same("proofShare", "Clamp load as share of proof load"), qPrintable(pair));
            QVERIFY2(same("tensileStressArea", "Tensile stress area As"), qPrintable(pair));
            metrics += metric;
            withoutTorque += o["torque"]["inLb"].isNull();
            ++pairs;
        }
    QVERIFY(pairs >= 300);
    QVERIFY(withoutTorque > 0); // sizes outside the records were among them
    QVERIFY(metrics > 50);      // and metric threads
}

namespace {

// The rows of RFC 4180 CSV (quoted fields with commas, doubled quotes; CRLF rows) or of
// tab-separated lines.
QVector<QStringList> cellsOf(const QByteArray &bytes, bool csv)
{
    QVector<QStringList> rows;
    const QString all = text(bytes);
    if (!csv) {
        for (const QString &line : all.split('\n', Qt::SkipEmptyParts))
            rows << line.split('\t');
        return rows;
    }
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < all.size(); ++i) {
        const QChar c = all[i];
        if (quoted && c == '"' && i + 1 < all.size() && all[i + 1] == '"')
            field += c, ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            row << field, field.clear();
        else if (!quoted && c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
            row << field, field.clear(), rows << row, row.clear(), ++i;
        else
            field += c;
    }
    return rows;
}

} // namespace

void CommandLineTest::exponentNotation_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("exponent");
    QTest::addColumn<QString>("plain");
    QTest::newRow("1e-1") << "--nut-factor" << "1e-1" << "0.1";
    QTest::newRow("2.5E-1") << "--nut-factor" << "2.5E-1" << "0.25";
    QTest::newRow("+1.5e-01") << "--nut-factor" << "+1.5e-01" << "0.15";
    QTest::newRow(".15e0") << "--nut-factor" << ".15e0" << "0.15";
    QTest::newRow("7.5e1 per cent") << "--yield-share" << "7.5e1" << "75";
    QTest::newRow("1E2 per cent") << "--yield-share" << "1E2" << "100";
}

// A number in exponent notation is the number: the whole output is the plain decimal's.
void CommandLineTest::exponentNotation()
{
    QFETCH(QString, option);
    QFETCH(QString, exponent);
    QFETCH(QString, plain);
    const QStringList bolt{"torque", "--thread", kHalfInch, "--material", kGrade5, "--json"};
    const CommandOutput e = run(bolt + QStringList{option, exponent});
    const CommandOutput p = run(bolt + QStringList{option, plain});
    QVERIFY2(e.status == 0, e.err.constData());
    QCOMPARE(e.out, p.out);
}

void CommandLineTest::formats_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("listKey"); // where the JSON keeps its records; empty: one object
    QTest::newRow("torque") << QStringList{"torque", "--thread", kHalfInch, "--material", kGrade5} << QString();
    QTest::newRow("torque, no torque for the size") << QStringList{"torque", "--thread", "#4-40 UNC", "--material", kGrade5}
                                                    << QString();
    QTest::newRow("threads") << QStringList{"threads", "--series", "UNF"} << "threads";
    QTest::newRow("all threads") << QStringList{"threads"} << "threads";
    QTest::newRow("materials") << QStringList{"materials"} << "materials";
    QTest::newRow("chart") << QStringList{"chart", "--series", "UNC", "--material", kGrade5} << "rows";
    QTest::newRow("chart of proof, no Recommended")
        << QStringList{"chart", "--series", "UNEF", "--material", kGrade5, "--basis", "proof"} << "rows";
    QTest::newRow("metric chart")
        << QStringList{"chart", "--series", "MF", "--material", "ISO 898-1 Property Class 10.9"} << "rows";
}

// Each layout says the same: the CSV and the tab-separated lines hold the same cells, one row a
// record beside a header row; the JSON the same records, every key with its unit; the text is
// what the command printed before it had a --format.
void CommandLineTest::formats()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, listKey);
    const bool chart = arguments.front() == "chart";
    const CommandOutput plain = run(arguments);
    const CommandOutput csv = run(arguments + QStringList{"--format", "csv"});
    const CommandOutput tsv = run(arguments + QStringList{"--format", "TSV"});
    const CommandOutput json = run(arguments + QStringList{"--format", "json"});
    const CommandOutput textOut = run(arguments + QStringList{"--format", "text"});
    for (const CommandOutput *o : {&csv, &tsv, &json, &textOut})
        QCOMPARE(o->status, plain.status);
    QCOMPARE(chart ? csv.out : textOut.out, plain.out);
    const QVector<QStringList> csvCells = cellsOf(chart ? csv.out.mid(3) : csv.out, true); // the chart's byte-order mark
    QCOMPARE(cellsOf(tsv.out, false), csvCells);
    QVERIFY(csvCells.size() >= 2);
    for (const QStringList &row : csvCells)
        QCOMPARE(row.size(), csvCells.front().size());
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    QVERIFY(o["schema"].isDouble());
    if (listKey.isEmpty()) {
        QCOMPARE(csvCells.size(), 2);
        // The flat header names each key of the JSON with its unit.
        for (int c = 0; c < csvCells[0].size(); ++c) {
            const QString header = csvCells[0][c];
            const QStringList path = header.section(" (", 0, 0).split('.');
            QJsonValue v = o, u = o["units"];
            for (const QString &k : path)
                v = v[k], u = u[k];
            QVERIFY2(!v.isUndefined(), qPrintable(header));
            QCOMPARE(header.contains(" ("), u.isString() && u.toString() != "1");
            if (v.isDouble())
                QCOMPARE(csvCells[1][c].toDouble(), v.toDouble());
            else if (v.isString())
                QCOMPARE(csvCells[1][c], v.toString());
        }
        return;
    }
    const QJsonArray records = o[listKey].toArray();
    QCOMPARE(records.size(), csvCells.size() - 1);
    // The units stand by the same path as the values, under the list's key.
    const QJsonObject units = o["units"][listKey].toObject();
    QVERIFY(o["units"].toObject().contains(QStringLiteral("schema")));
    for (const QJsonValue &r : records)
        QCOMPARE(r.toObject().keys(), units.keys());
    // The first column is the name, in the text's order.
    const QString nameKey = listKey == "materials" ? "name" : "designation";
    const QStringList lines = text(plain.out).split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < records.size(); ++i) {
        QCOMPARE(records[i][nameKey].toString(), csvCells[i + 1][0]);
        if (!chart)
            QCOMPARE(csvCells[i + 1][0], lines[i]);
    }
    if (chart) {
        // The printed lines of the window's Print, its copy for a spreadsheet.
        QVERIFY(text(textOut.out).startsWith("Torque Chart: "));
        QCOMPARE(records.size(), chart ? csvCells.size() - 1 : 0);
        // A metric series' in N, its pitch in mm where a Unified one has threads per inch.
        const bool metric = arguments.at(arguments.indexOf("--series") + 1).startsWith('M');
        QCOMPARE(units["clampLoad"].toString(), metric ? QStringLiteral("N") : QStringLiteral("lbf"));
        QCOMPARE(units["torqueNm"].toString(), QStringLiteral("N·m"));
        QCOMPARE(units[metric ? "pitch" : "threadsPerInch"].toString(), metric ? QStringLiteral("mm") : QStringLiteral("1/in."));
        QVERIFY(!units.contains(metric ? "threadsPerInch" : "pitch"));
        QCOMPARE(records.first()["designation"].toString(), csvCells[1][0]);
    }
}

void CommandLineTest::formatRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown layout") << QStringList{"materials", "--format", "xml"} << "\"xml\"";
    QTest::newRow("empty layout") << QStringList{"threads", "--format", ""} << "\"\"";
    QTest::newRow("--json beside --format csv")
        << QStringList{"torque", "--thread", kHalfInch, "--material", kGrade5, "--json", "--format", "csv"} << "--json";
    QTest::newRow("chart in an unknown layout") << QStringList{"chart", "--series", "UNC", "--material", kGrade5, "--format", "pdf"}
                                                << "\"pdf\"";
}

void CommandLineTest::formatRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const CommandOutput o = run(arguments);
    QCOMPARE(o.status, cli::kStatusBadInput);
    QVERIFY(o.out.isEmpty());
    QVERIFY2(text(o.err).contains(named) && o.err.count('\n') == 1, o.err.constData());
}

void CommandLineTest::quietLeavesTheSummaryOut_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("torque without a torque") << QStringList{"torque", "--thread", "#4-40 UNC", "--material", kGrade5}
                                             << QByteArray();
    QTest::newRow("batch with a failed row") << QStringList{"batch", "-"} << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n1/2-99 UNC,x\n");
}

void CommandLineTest::quietLeavesTheSummaryOut()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    const CommandOutput told = run(arguments, input);
    const CommandOutput quiet = run(arguments + QStringList{"--quiet"}, input);
    QCOMPARE(told.status, cli::kStatusCheckFailed);
    QCOMPARE(told.err.count('\n'), 1);
    QCOMPARE(quiet.status, told.status);
    QCOMPARE(quiet.out, told.out);
    QCOMPARE(quiet.err, QByteArray());
}

void CommandLineTest::batchSummary_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("said"); // empty: no summary
    const QByteArray good = "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n", bad = "1/2-99 UNC,x\n";
    QTest::newRow("one bolt, failed") << bad << "torvex batch: The bolt could not be worked out; its Error column says why.\n";
    QTest::newRow("one of two") << good + bad << "torvex batch: 1 of 2 bolts could not be worked out; their Error column says why.\n";
    QTest::newRow("two of two") << bad + bad << "torvex batch: 2 of 2 bolts could not be worked out; their Error column says why.\n";
    QTest::newRow("none failed") << good << QString();
}

void CommandLineTest::batchSummary()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, said);
    const CommandOutput o = run({"batch", "-"}, input);
    QCOMPARE(text(o.err), said);
    QCOMPARE(o.status, said.isEmpty() ? cli::kStatusOk : cli::kStatusCheckFailed);
}

// The bound on what a batch reads is in the help, and the refusal names the same bound.
void CommandLineTest::inputLimitIsSaid()
{
    QVERIFY(text(run({"--help"}).out).contains("64 MiB"));
    QVERIFY(text(run({"batch", "--help"}).out).contains("64 MiB"));
    const CommandOutput o = run({"batch", "-"}, QByteArray(64 * 1024 * 1024 + 1, 'x'));
    QCOMPARE(o.status, cli::kStatusBadInput);
    QVERIFY2(text(o.err).contains("64 MiB"), o.err.constData());
}

void CommandLineTest::threadsAsTheTablesList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("series");
    QTest::newRow("all") << QStringList{"threads"} << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("UNC") << QStringList{"threads", "--series", "UNC"} << QList<int>{1};
    QTest::newRow("unf") << QStringList{"threads", "--series", "unf"} << QList<int>{2};
    QTest::newRow("UNEF") << QStringList{"threads", "--series", "UNEF"} << QList<int>{3};
    QTest::newRow("M") << QStringList{"threads", "--series", "M"} << QList<int>{4};
    QTest::newRow("mf") << QStringList{"threads", "--series", "mf"} << QList<int>{5};
}

void CommandLineTest::threadsAsTheTablesList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, series);
    QStringList expected;
    for (int s : series) {
        const ThreadLoad load = loadThreadTable(kShipped, Series(s));
        QVERIFY(!load.error);
        expected += load.table.designations();
    }
    const CommandOutput o = run(arguments);
    QCOMPARE(o.status, 0);
    QCOMPARE(text(o.out), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void CommandLineTest::everyListedNameIsTakenBack()
{
    // What the lists print is exactly what the other commands take, so a script can feed one
    // to the other; the materials come in the material window's order.
    const CommandOutput materials = run({"materials"});
    QCOMPARE(materials.status, 0);
    const QStringList names = text(materials.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(names, sortedMaterialNames(readMaterialTable(kShipped).records));
    QVERIFY(names.contains(kGrade5));
    for (const QString &name : names) {
        const CommandOutput o = run({"torque", "--thread", kHalfInch, "--material", name});
        QVERIFY2(o.status == 0, qPrintable(name + ": " + text(o.err)));
    }
    const CommandOutput threads = run({"threads"});
    const QStringList designations = text(threads.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(designations.size(), 33 + 24 + 25 + 33 + 26);
    // Each is taken; a size outside the grade's records has no torque, status 1 saying why.
    for (const QString &d : designations) {
        const CommandOutput o = run({"torque", "--thread", d, "--material", kGrade5});
        QVERIFY2(o.status == 0 || (o.status == cli::kStatusCheckFailed && text(o.err).contains("outside the standard")),
                 qPrintable(d + ": " + text(o.err)));
    }
}

void CommandLineTest::chartToFileIsTheChartOnOutput()
{
    test::FixtureDir dir;
    const QString path = dir.path() + QStringLiteral("/chart.csv");
    const QStringList args{"chart", "--series", "UNF", "--material", kGrade5, "--basis", "proof", "--nut-factor", "0.15"};
    const CommandOutput printed = run(args);
    QCOMPARE(printed.status, 0);
    QVERIFY(printed.out.size() > 1000);
    const CommandOutput written = run(args + QStringList{"--output", path});
    QCOMPARE(written.status, 0);
    QVERIFY(written.out.isEmpty());
    QVERIFY(written.err.isEmpty());
    QCOMPARE(fileContent(path), printed.out);
    // "-" is standard output.
    QCOMPARE(run(args + QStringList{"--output", "-"}).out, printed.out);
}

void CommandLineTest::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("chart") << QStringList{"chart", "--series", "UNC", "--material", kGrade5} << QByteArray();
    QTest::newRow("batch") << QStringList{"batch", "-"} << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n");
}

void CommandLineTest::outputThatCannotBeWritten()
{
    // A folder that does not exist, and a file that stands where the folder should: the one
    // line names the path, nothing goes to standard output instead, no file is left.
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    test::FixtureDir dir;
    const QString blocker = dir.write(QStringLiteral("plain file"), "x");
    for (const QString &path : {dir.path() + QStringLiteral("/no such folder/out.csv"), blocker + QStringLiteral("/out.csv")}) {
        const CommandOutput o = run(arguments + QStringList{"--output", path}, input);
        QCOMPARE(o.status, cli::kStatusBadInput);
        QVERIFY(o.out.isEmpty());
        QVERIFY2(text(o.err).contains(path) && text(o.err).count(QLatin1Char('\n')) == 1, o.err.constData());
        QVERIFY(!QFile::exists(path));
    }
}

void CommandLineTest::batchColumnsByHeader()
{
    // Columns in the user's order, a column of their own carried through, blanks taking the
    // defaults, a quoted material name with commas in it, a blank line that is no bolt.
    test::FixtureDir dir;
    const QString in = dir.write("bolts.csv", "Part,Material,Thread,Nut Factor,yield_share\r\n"
                                              "flange,\"SAE J429 Grade 5, 1/4 to 1 in.\",1/2-13 UNC,,\r\n"
                                              "\r\n"
                                              "cover,\"SAE J429 Grade 5, 1/4 to 1 in.\",#4-40 UNC,0.2,50\r\n"
                                              "lid,\"SAE J429 Grade 5, 1/4 to 1 in.\",1/2-14 UNC,,\r\n");
    const CommandOutput o = run({"batch", in});
    // One row failed: the others are all there, and the status says a row could not be done.
    QCOMPARE(o.status, cli::kStatusCheckFailed);
    QVERIFY2(text(o.err).contains(QStringLiteral("2 of 3")), o.err.constData());
    const QString grade5 = QStringLiteral("\"SAE J429 Grade 5, 1/4 to 1 in.\"");
    const QStringList expected{
        "Part,Material,Thread,Nut Factor,yield_share," + cli::batchResultHeaders().join(QLatin1Char(',')),
        // The hand values of the half-inch bolt (see torqueOfTheHalfInchBolt), at the windows' 4 digits.
        "flange," + grade5 + ",1/2-13 UNC,,,0.2,50,6527,54.4,652.7,73.75,54,ft-lbs.,in range,",
        // #4 lies below every record of SAE J429 Grade 5: no values hold, no torque.
        "cover," + grade5 + ",#4-40 UNC,0.2,50,0.2,50,,,,,,,,\"The material's values hold from 1/4 to 1 in.; this thread is "
                            "0.112 in.: outside the standard, no record of SAE J429 Grade 5 covers it; no torque is given.\"",
        "lid," + grade5 + ",1/2-14 UNC,,,0.2,50,,,,,,,,\"Unknown thread \"\"1/2-14 UNC\"\"; torvex threads lists them.\"",
    };
    QCOMPARE(csvLines(o.out), expected);
    QVERIFY(o.out.endsWith("\r\n"));
    QVERIFY(!o.out.startsWith("\xEF")); // no mark in, none out
    QCOMPARE(cli::batchResultHeaders(),
             (QStringList{"Nut Factor Used", "Yield Share Used (%)", "Clamp Load (lbf)", "Torque (ft-lb)", "Torque (in-lb)", "Torque (N\u00b7m)",
                          "Recommended Torque", "Recommended Torque Unit", "Size Range", "Error"}));
}

void CommandLineTest::batchRowIsTheChartsRow_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("series");
    QTest::newRow("own record") << kHalfInch << kGrade5 << QStringLiteral("UNC");
    // Grade 5 over 1 in. holds 81 ksi, not the chosen record's 92: the main window's torque
    // (from 92) does not belong beside that row.
    QTest::newRow("another record of the grade") << QStringLiteral("1 1/8-7 UNC") << kGrade5 << QStringLiteral("UNC");
    QTest::newRow("another record, fine thread") << QStringLiteral("7/8-14 UNF")
                                                 << QStringLiteral("SAE J429 Grade 2, 1/4 to 3/4 in.") << QStringLiteral("UNF");
}

void CommandLineTest::batchRowIsTheChartsRow()
{
    // A bolt of a batch gives what the chart gives for its thread: clamp load, torque,
    // Recommended Torque (or none) and size range.
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QString, series);
    const CommandOutput batch = run({"batch", "-"}, (thread + QStringLiteral(",\"") + material + QStringLiteral("\"\n")).toUtf8());
    QCOMPARE(batch.status, cli::kStatusOk);
    const CommandOutput chart = run({"chart", "--series", series, "--material", material});
    QCOMPARE(chart.status, cli::kStatusOk);
    QStringList chartRow;
    for (const QString &line : csvLines(chart.out))
        if (line.startsWith(thread + QLatin1Char(',')))
            chartRow = line.split(QLatin1Char(','));
    QCOMPARE(chartRow.size(), 12);
    // The batch row ends in its eight result columns, the error last and empty.
    QStringList batchRow = csvLines(batch.out).value(0).split(QLatin1Char(','));
    QVERIFY(batchRow.size() > 8);
    QCOMPARE(batchRow.last(), QString());
    // The batch carries the digits the windows show, the chart 4 significant ones: at the
    // chart's digits they are the chart's.
    for (int c = batchRow.size() - 8; c < batchRow.size() - 4; ++c)
        batchRow[c] = formatSignificant(batchRow[c].toDouble(), kTorqueDigits);
    QCOMPARE(batchRow.mid(batchRow.size() - 8, 7), chartRow.mid(4, 7));
}

void CommandLineTest::batchColumnsByPlace()
{
    // No header: thread, material, nut factor, yield share; LF line ends, a UTF-8 byte-order
    // mark, rows shorter than four columns, and nothing written but the rows.
    const QByteArray in = "\xEF\xBB\xBF" "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n"
                          "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",0.2,60\n";
    const CommandOutput o = run({"batch", "-"}, in);
    QCOMPARE(o.status, 0);
    QVERIFY(o.err.isEmpty());
    // The mark comes back as it came in, so a spreadsheet reads the result as UTF-8 too.
    QVERIFY(o.out.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = csvLines(o.out.mid(3));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",,,0.2,50,6527,54.4,652.7,73.75,54,ft-lbs.,in range,"));
    // 60 %: F = 7832.88 lbf, T = 783.288 in-lb = 65.274 ft-lb, shown as 65 ft-lbs.
    QCOMPARE(lines[1], QStringLiteral("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",0.2,60,0.2,60,7833,65.27,783.3,88.5,65,ft-lbs.,in range,"));
}

void CommandLineTest::batchRowErrors_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown material") << QByteArray("1/2-13 UNC,Grade 5") << "Unknown material \"Grade 5\"";
    QTest::newRow("no material") << QByteArray("1/2-13 UNC,") << "No material is given.";
    QTest::newRow("no thread") << QByteArray(",\"SAE J429 Grade 5, 1/4 to 1 in.\"") << "No thread is given.";
    QTest::newRow("thread without series") << QByteArray("1/2-13,\"SAE J429 Grade 5, 1/4 to 1 in.\"") << "\"1/2-13\" names no series";
    QTest::newRow("nut factor a word") << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",oiled") << "Nut factor \"oiled\" is not a number.";
    QTest::newRow("nut factor too large") << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",2") << "Nut factor \"2\" must lie above 0 and at most 1.";
    QTest::newRow("share too large") << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",0.2,150") << "Yield share \"150\"";
    // Its results would stand under other headers than their own.
    QTest::newRow("a row longer than the first") << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",0.2,50,extra")
                                                 << "The row has 5 cells where the first row has 4";
}

void CommandLineTest::batchRowErrors()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, error);
    // The bad row between two good ones: it gets its reason, the others their values.
    const QByteArray good = "5/8-11 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n";
    const CommandOutput o = run({"batch", "-"}, good + row + "\n" + good);
    QCOMPARE(o.status, cli::kStatusCheckFailed);
    const QStringList lines = csvLines(o.out);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], lines[2]);
    QVERIFY2(lines[0].endsWith(QStringLiteral(",in range,")), qPrintable(lines[0]));
    // The reason as a CSV field: a quote in it doubled.
    QVERIFY2(lines[1].contains(QString(error).replace(QLatin1Char('"'), QStringLiteral("\"\""))), qPrintable(lines[1]));
    QVERIFY2(lines[0].contains(QStringLiteral(",ft-lbs.,")) && !lines[1].contains(QStringLiteral("ft-lbs.")),
             qPrintable(lines[1]));
}

void CommandLineTest::batchFileFaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("named");
    QTest::newRow("quote never closed") << QByteArray("thread,material\n1/2-13 UNC,\"SAE J429\n") << "row 2";
    QTest::newRow("header without material") << QByteArray("thread,grade\n1/2-13 UNC,5\n") << "no material column";
    QTest::newRow("thread column twice") << QByteArray("thread,material,Thread\n") << "thread column twice";
    // Binary input, text with a NUL or a control character, and bytes no text holds: the file
    // is refused as the tables refuse it (once these were bolts that failed, with status 1).
    QTest::newRow("bytes that are no text") << QByteArray("\x00\xff\xfe,\x01\x02\n\x80\x81\n", 10) << "row 1 holds a NUL byte";
    QTest::newRow("a NUL in a later row") << QByteArray("1/2-13 UNC,x\n1/2-13 UNC,x") + '\0' + "y\n" << "row 2 holds a NUL byte";
    QTest::newRow("UTF-16") << QByteArray("\xff\xfet\0h\0r\0e\0a\0d\0", 14) << "NUL";
    QTest::newRow("a control character") << QByteArray("thread,material\n1/2-13 UNC,\x1b[31m\n") << "row 2 holds the control character 0x1b";
    QTest::newRow("a byte Windows-1252 leaves undefined") << QByteArray("thread,material\n1/2-13 UNC,caf\xe9\x81\n") << "neither UTF-8 nor Windows-1252";
    // A row of a million columns is refused at its 1025th, before it is held whole.
    QTest::newRow("a row of a million columns") << QByteArray(1000000, ',') + "\n1/2-13 UNC,x\n" << "row 1 has more than 1024 columns";
    QTest::newRow("a header without a thread column") << QByteArray("part,material,nut factor\nflange,x,0.2\n") << "no thread column";
    QTest::newRow("a header naming a nut factor it does not know") << QByteArray("thread,material,nut factor k value\n")
                                                                   << "\"nut factor k value\"";
    QTest::newRow("a header naming a share of proof") << QByteArray("thread,material,proof %\n") << "\"proof %\"";
    QTest::newRow("a header naming yield alone") << QByteArray("thread,material,Yield\n") << "\"Yield\"";
    // Names the batch does not read but that name what it reads: passed by, the rows were
    // worked at the defaults without a word.
    QTest::newRow("a yield ratio") << QByteArray("thread,material,yield ratio\n") << "\"yield ratio\"";
    QTest::newRow("a yield frac") << QByteArray("thread,material,yield frac\n") << "\"yield frac\"";
    QTest::newRow("a K with a number") << QByteArray("thread,material,K2\n") << "\"K2\"";
    // A per cent whose unit says it is a fraction is read as neither.
    QTest::newRow("a per cent that is a fraction") << QByteArray("thread,material,yield % (fraction)\n")
                                                   << "\"yield % (fraction)\"";

    QTest::newRow("a header naming a share twice") << QByteArray("thread,material,yield %,Yield Share\n") << "yield share column twice";
    QTest::newRow("a semicolon header without a material") << QByteArray("Thread;Grade;K\n1/2-13 UNC;5;0,2\n") << "no material column";
}

void CommandLineTest::batchFileFaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    const CommandOutput o = run({"batch", "-"}, content);
    QCOMPARE(o.status, cli::kStatusBadInput);
    QVERIFY(o.out.isEmpty());
    QVERIFY2(text(o.err).contains(named) && text(o.err).contains(QStringLiteral("standard input")), o.err.constData());
    QCOMPARE(text(o.err).count(QLatin1Char('\n')), 1);
}

void CommandLineTest::batchFromStandardInputAndToFile()
{
    // A file edited on Windows: Windows-1252 text in a column of the user's, kept as its letters.
    const QByteArray in = "thread,material,note\r\n1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",caf\xE9\r\n";
    test::FixtureDir dir;
    const QString path = dir.path() + QStringLiteral("/out.csv");
    const CommandOutput o = run({"batch", "-", "--output", path}, in);
    QCOMPARE(o.status, 0);
    QVERIFY(o.out.isEmpty());
    const QStringList lines = csvLines(fileContent(path));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[1].startsWith(QStringLiteral("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",caf\u00e9,0.2,50,6527,")),
             qPrintable(lines[1]));
}

void CommandLineTest::batchOddInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("bolts");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QByteArray>("firstRowStart"); // empty: no rows out
    QTest::addColumn<QByteArray>("lastRowStart");  // empty: not checked
    const QByteArray grade5 = "\"SAE J429 Grade 5, 1/4 to 1 in.\"";
    QTest::newRow("empty") << QByteArray() << 0 << 0 << QByteArray() << QByteArray();
    QTest::newRow("blank lines only") << QByteArray("\r\n\n , \n") << 0 << 0 << QByteArray() << QByteArray();
    // A lone byte-order mark was written for a file of blank rows: text without a line.
    QTest::newRow("a mark and a blank row") << QByteArray("\xef\xbb\xbf,,") << 0 << 0 << QByteArray() << QByteArray();
    QTest::newRow("header only") << QByteArray("thread,material\n") << 0 << 0 << QByteArray("thread,material,Nut Factor Used,Yield Share Used (%),Clamp Load") << QByteArray();
    QTest::newRow("CR line ends") << "thread,material\r1/2-13 UNC," + grade5 + "\r" << 1 << 0 << QByteArray("thread,material,") << QByteArray();
    QTest::newRow("no line end at the end") << "1/2-13 UNC," + grade5 << 1 << 0 << QByteArray("1/2-13 UNC,") << QByteArray();
    // The cells come out as they came in; the values are read without their blanks.
    // A quote opens a quoted field only where it begins the field, as Python's csv reads it:
    // behind a blank it is a letter, and the material's comma parts two cells.
    QTest::newRow("blanks around the values") << "  1/2-13 UNC ," + grade5 + " , 0.2 , 50 \n" << 1 << 0
                                              << QByteArray("  1/2-13 UNC ,\"SAE J429 Grade 5, 1/4 to 1 in.\" , 0.2 , 50 ,0.2,50,6527,") << QByteArray();
    QTest::newRow("a quote behind a blank") << "1/2-13 UNC, " + grade5 + "\n" << 1 << 1
                                            << QByteArray("1/2-13 UNC, \"SAE J429 Grade 5, 1/4 to 1 in.\",,,") << QByteArray();
    QTest::newRow("a line end inside quotes") << QByteArray("\"1/2-13\nUNC\",x\n") << 1 << 1 << QByteArray("\"1/2-13\nUNC\"") << QByteArray();
    // The last row without its line end, after the reader has moved the rows it read out of
    // its buffer (once its cell was taken from where the row had stood).
    QTest::newRow("the last row unended, the rows before it let go") << QByteArray("1/2-13 UNC,x\n1/2-13 UNC,y\r\nzz") << 3 << 3
                                                                    << QByteArray("1/2-13 UNC,x,") << QByteArray("zz,,,");
    // A first row of nothing but names that look like columns names no column: no header,
    // a bolt (as a batch's own error text, "Nut factor ... is not a number", read again is).
    QTest::newRow("a first row of look-alike names") << QByteArray("Nut Factor K value,share\n") << 1 << 1
                                                     << QByteArray("Nut Factor K value,share,,,0.2,50,,,,,,,,\"Thread") << QByteArray();
    QTest::newRow("blank rows, the last one a tab") << QByteArray(" \n \r\n\t") << 0 << 0 << QByteArray() << QByteArray();
    QTest::newRow("a field of 100,000 letters") << QByteArray(100000, 'x') + ",y\n" << 1 << 1 << QByteArray("xxxx") << QByteArray();
}

void CommandLineTest::batchOddInput()
{
    // Whatever the bytes, every bolt row gives one row out, and nothing stops the batch.
    QFETCH(QByteArray, input);
    QFETCH(int, bolts);
    QFETCH(int, failed);
    QFETCH(QByteArray, firstRowStart);
    QFETCH(QByteArray, lastRowStart);
    const cli::BatchResult r = cli::runBatch(cli::readBoltTables(kShipped), input, QStringLiteral("odd.csv"));
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.bolts, bolts);
    QCOMPARE(r.failed, failed);
    if (!firstRowStart.isEmpty())
        QVERIFY2(r.csv.startsWith(firstRowStart), r.csv.left(200).constData());
    if (!lastRowStart.isEmpty())
        QVERIFY2(r.csv.mid(r.csv.lastIndexOf("\r\n", r.csv.size() - 3) + 2).startsWith(lastRowStart), r.csv.right(200).constData());
    QVERIFY(r.csv.isEmpty() || r.csv.endsWith("\r\n"));
    // A row grows by its values and an error that quotes at most 80 characters of a value,
    // however long the value is.
    QVERIFY2(r.csv.size() <= input.size() + 400 * (r.bolts + 1), qPrintable(QString::number(r.csv.size())));
}

void CommandLineTest::batchHeaderNames_data()
{
    // The header, and the nut factor and share given in a row under it: what the batch uses.
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QString>("used");   // the nut factor and share used, in per cent
    QTest::addColumn<QString>("torque"); // ft-lb
    // K 0.15 and 75 % on the half-inch Grade 5 bolt: T = 0.15 x 0.5 x 0.75 x 92 ksi x 0.1419 / 12 = 61.19 ft-lb.
    QTest::newRow("units in brackets") << QByteArray("Thread,Material,Nut Factor (K),Yield Share (%)") << QByteArray("0.15,75")
                                       << "0.15,75" << "61.19";
    QTest::newRow("K and yield %") << QByteArray("thread,material,K,yield %") << QByteArray("0.15,75") << "0.15,75" << "61.19";
    QTest::newRow("case, blanks and punctuation") << QByteArray(" THREAD ,Material:,nut-factor,Percent of Yield")
                                                  << QByteArray("0.15,75") << "0.15,75" << "61.19";
    QTest::newRow("a fraction of yield") << QByteArray("thread,material,nut factor,yield fraction")
                                                     << QByteArray("0.15,0.75") << "0.15,75" << "61.19";
    QTest::newRow("share of yield, torque coefficient") << QByteArray("designation,material,torque coefficient,share of yield")
                                                        << QByteArray("0.15,75") << "0.15,75" << "61.19";
    // The column's old name held per cent, and still does: a fraction typed there is refused.
    QTest::newRow("yield share, the old name, in per cent") << QByteArray("thread,material,nut factor,yield share")
                                                            << QByteArray("0.15,75") << "0.15,75" << "61.19";
    QTest::newRow("columns left empty take the defaults") << QByteArray("thread,material,K,yield %") << QByteArray(",")
                                                          << "0.2,50" << "54.4";
    QTest::newRow("columns not there take the defaults") << QByteArray("thread,material,note") << QByteArray("x")
                                                         << "0.2,50" << "54.4";
    // A batch's own output read again: its added columns pass through, their names refuse nothing.
    QTest::newRow("a batch's own columns") << QByteArray("thread,material,Nut Factor Used,Yield Share Used (%)")
                                           << QByteArray("0.3,90") << "0.2,50" << "54.4";
}

void CommandLineTest::batchHeaderNames()
{
    // Once a header the batch did not know gave the defaults' torque with status 0.
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, values);
    QFETCH(QString, used);
    QFETCH(QString, torque);
    const CommandOutput o = run({"batch", "-"}, header + "\n1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"," + values + "\n");
    QVERIFY2(o.status == 0, o.err.constData());
    const QStringList lines = csvLines(o.out);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].endsWith(cli::batchResultHeaders().join(QLatin1Char(','))));
    const QStringList cells = lines[1].split(QLatin1Char(','));
    const int added = cli::batchResultHeaders().size();
    QCOMPARE(cells.mid(cells.size() - added, 2).join(QLatin1Char(',')), used);
    QCOMPARE(cells[cells.size() - added + 3], torque);
}

void CommandLineTest::batchOutputReadAgain_data()
{
    // A first row that is a bolt: its error text quotes its thread, and a bracket the thread
    // opened is never closed there (found by fuzz_batch: the text read as a header "thread").
    QTest::addColumn<QByteArray>("in");
    QTest::newRow("a square bracket") << QByteArray("[b,x\n");
    QTest::newRow("a round bracket") << QByteArray("(b,x\n");
    QTest::newRow("a bracket, then a bolt that works out") << QByteArray("[1/2-13 UNC,x\n1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n");
    // The fuzzer's own: a formula-like cell behind its apostrophe and a Windows-1252 letter.
    QTest::newRow("a minus and a bracket") << QByteArray("-(\xff");
}

void CommandLineTest::batchOutputReadAgain()
{
    QFETCH(QByteArray, in);
    const CommandOutput first = run({"batch", "-"}, in);
    QCOMPARE(first.status, cli::kStatusCheckFailed);
    const CommandOutput again = run({"batch", "-"}, first.out);
    QVERIFY2(again.status == cli::kStatusCheckFailed, again.err.constData());
    // As many bolts, each failed as before.
    QCOMPARE(again.err, first.err);
    QCOMPARE(csvLines(again.out).size(), csvLines(first.out).size());
}

void CommandLineTest::batchCellsPassThrough_data()
{
    QTest::addColumn<QByteArray>("cell"); // as written in the file, and as it comes out
    QTest::addColumn<QByteArray>("out");
    // Python's csv reads these as a"b"c, x"yz and   "q": written as they came, each reads the same again.
    QTest::newRow("quotes inside") << QByteArray("a\"b\"c") << QByteArray("a\"b\"c");
    QTest::newRow("text after the closing quote") << QByteArray("\"x\"\"y\"z") << QByteArray("\"x\"\"y\"z");
    QTest::newRow("blanks before a quote") << QByteArray("  \"q\"") << QByteArray("  \"q\"");
    QTest::newRow("a quoted comma") << QByteArray("\"a, b\"") << QByteArray("\"a, b\"");
    QTest::newRow("a quoted line end") << QByteArray("\"a\r\nb\"") << QByteArray("\"a\r\nb\"");
    QTest::newRow("blanks") << QByteArray("  x  ") << QByteArray("  x  ");
    // Formula-like cells behind an apostrophe, inside their quotes where they have them.
    QTest::newRow("plus") << QByteArray("+cmd|' /C calc'!A0") << QByteArray("'+cmd|' /C calc'!A0");
    QTest::newRow("equals") << QByteArray("=cmd|calc!A1") << QByteArray("'=cmd|calc!A1");
    QTest::newRow("at, quoted") << QByteArray("\"@SUM(A1:A2)\"") << QByteArray("\"'@SUM(A1:A2)\"");
    QTest::newRow("tab") << QByteArray("\"\t=1+2\"") << QByteArray("\"'\t=1+2\"");
    QTest::newRow("carriage return") << QByteArray("\"\r=1+2\"") << QByteArray("\"'\r=1+2\"");
    QTest::newRow("minus") << QByteArray("-2+3") << QByteArray("'-2+3");
    QTest::newRow("a negative number") << QByteArray("-5") << QByteArray("-5");
    QTest::newRow("a number with its sign and exponent") << QByteArray("+1.5e-3") << QByteArray("+1.5e-3");
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9") << QByteArray("caf\xc3\xa9");
}

void CommandLineTest::batchCellsPassThrough()
{
    QFETCH(QByteArray, cell);
    QFETCH(QByteArray, out);
    const QByteArray grade5 = "\"SAE J429 Grade 5, 1/4 to 1 in.\"";
    const CommandOutput o = run({"batch", "-"}, "note,thread,material\r\n" + cell + ",1/2-13 UNC," + grade5 + "\r\n");
    QVERIFY2(o.status == 0, o.err.constData());
    QVERIFY2(o.out.contains("\r\n" + out + ",1/2-13 UNC," + grade5 + ",0.2,50,6527,"), o.out.constData());
}

void CommandLineTest::csvWriterRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "1/2-13 UNC" << "1/2-13 UNC";
    QTest::newRow("a comma") << "a, b" << "\"a, b\"";
    QTest::newRow("a quote") << "a\"b" << "\"a\"\"b\"";
    QTest::newRow("a formula") << "=1+2" << "'=1+2";
    QTest::newRow("a formula with a comma") << "=SUM(1,2)" << "\"'=SUM(1,2)\"";
    QTest::newRow("a number") << "-12.5" << "-12.5";
    QTest::newRow("a NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("a\ufffdb");
}

void CommandLineTest::csvWriterRule()
{
    // The one rule of every CSV the program writes, the chart's export included.
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
}

void CommandLineTest::batchDelimiters_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("row"); // the bolt's row out, to its torque in ft-lb
    // A spreadsheet in most of Europe saves semicolons and decimal commas.
    QTest::newRow("a semicolon header") << QStringList{} << QByteArray("Thread;Material;K;Yield %\r\n1/2-13 UNC;SAE J429 Grade 5, 1/4 to 1 in.;0,15;75\r\n")
                                        << QByteArray("1/2-13 UNC;SAE J429 Grade 5, 1/4 to 1 in.;0,15;75;0.15;75;9791;61.19;");
    QTest::newRow("--delimiter semicolon, no header") << QStringList{"--delimiter", ";"}
                                                      << QByteArray("1/2-13 UNC;SAE J429 Grade 5, 1/4 to 1 in.;0,15;75\n")
                                                      << QByteArray("1/2-13 UNC;SAE J429 Grade 5, 1/4 to 1 in.;0,15;75;0.15;75;9791;61.19;");
    QTest::newRow("a tab header") << QStringList{} << QByteArray("thread\tmaterial\n1/2-13 UNC\tSAE J429 Grade 5, 1/4 to 1 in.\n")
                                  << QByteArray("1/2-13 UNC\tSAE J429 Grade 5, 1/4 to 1 in.\t0.2\t50\t6527\t54.4\t");
    QTest::newRow("--delimiter pipe") << QStringList{"--delimiter", "pipe"} << QByteArray("thread|material\n1/2-13 UNC|SAE J429 Grade 5, 1/4 to 1 in.\n")
                                      << QByteArray("1/2-13 UNC|SAE J429 Grade 5, 1/4 to 1 in.|0.2|50|6527|54.4|");
    // In a comma file a decimal comma parts two cells, never a number.
    QTest::newRow("a comma header") << QStringList{} << QByteArray("thread,material,K\n1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",0.15\n")
                                    << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",0.15,0.15,50,6527,40.8,");
}

void CommandLineTest::batchDelimiters()
{
    // Once a semicolon file was one column and every row failed on "2;50".
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, row);
    const CommandOutput o = run(QStringList{"batch", "-"} + options, input);
    QVERIFY2(o.status == 0, o.err.constData());
    QVERIFY2(o.out.contains(row), o.out.constData());
}

void CommandLineTest::batchDigits_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("shown"); // in the row, or in the message
    // Clamp load of 5/8-11 UNC B7 at K 0.15: 0.5 x 105 ksi x 0.226 in.^2 = 11,865 lbf, as the windows show it.
    QTest::newRow("as the windows") << QStringList{} << 0 << QByteArray(",0.15,50,11865,92.7,1112,125.7,93,");
    QTest::newRow("--digits 7") << QStringList{"--digits", "7"} << 0 << QByteArray(",0.15,50,11865,92.69531,1112.344,125.678,93,");
    QTest::newRow("--digits 3, fewer than the windows") << QStringList{"--digits", "3"} << 2 << QByteArray("--digits \"3\"");
    QTest::newRow("--digits 16") << QStringList{"--digits", "16"} << 2 << QByteArray("from 4 to 15");
    QTest::newRow("--digits a word") << QStringList{"--digits", "many"} << 2 << QByteArray("\"many\"");
}

void CommandLineTest::batchDigits()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QByteArray, shown);
    const CommandOutput o = run(QStringList{"batch", "-"} + options, "5/8-11 UNC,\"ASTM A193 B7, to 2 1/2 in.\",0.15\n");
    QCOMPARE(o.status, status);
    QVERIFY2((status == 0 ? o.out : o.err).contains(shown), (o.out + o.err).constData());
}

void CommandLineTest::batchJsonLines()
{
    const QByteArray in = "part,thread,material\nflange,1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n"
                          "lid,1/2-14 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n";
    const CommandOutput o = run({"batch", "-", "--format", "json"}, in);
    QCOMPARE(o.status, cli::kStatusCheckFailed);
    const QList<QByteArray> lines = o.out.split('\n');
    QCOMPARE(lines.size(), 3); // two objects, each on its line, and the last line end
    QVERIFY(lines[2].isEmpty());
    QJsonParseError e;
    const QJsonObject good = QJsonDocument::fromJson(lines[0], &e).object();
    QCOMPARE(e.error, QJsonParseError::NoError);
    QCOMPARE(good.value("row").toInt(), 2);
    QCOMPARE(good.value("cells").toArray().first().toString(), QStringLiteral("flange"));
    QCOMPARE(good.value("nutFactor").toDouble(), 0.2);
    QCOMPARE(good.value("yieldSharePercent").toDouble(), 50.0);
    QCOMPARE(good.value("clampLoad").toObject().value("lbf").toDouble(), 6527.0);
    QCOMPARE(good.value("torque").toObject().value("ftLb").toDouble(), 54.4);
    QCOMPARE(good.value("recommendedTorque").toObject().value("unit").toString(), QStringLiteral("ft-lbs."));
    QVERIFY(good.value("error").isNull());
    const QJsonObject bad = QJsonDocument::fromJson(lines[1]).object();
    QVERIFY(bad.value("torque").toObject().value("ftLb").isNull());
    QVERIFY(bad.value("recommendedTorque").isNull());
    QVERIFY(bad.value("error").toString().startsWith(QStringLiteral("Unknown thread")));
    const CommandOutput wrong = run({"batch", "-", "--format", "xml"}, in);
    QCOMPARE(wrong.status, cli::kStatusBadInput);
    QVERIFY(wrong.err.contains("\"xml\""));
}

void CommandLineTest::batchStreamsToStandardOutput()
{
    // Given standard output, the batch writes its rows there as it goes and holds none of them.
    QByteArray many = "thread,material\n";
    for (int i = 0; i < 3000; ++i)
        many += "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n";
    QBuffer in, out;
    in.setData(many);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    const CommandOutput o = cli::runCommandLine(kShipped, {"batch", "-"}, &in, &out);
    QCOMPARE(o.status, 0);
    QVERIFY(o.out.isEmpty());
    QCOMPARE(out.data(), run({"batch", "-"}, many).out);
    QCOMPARE(out.data().count('\n'), 3001);
    // A file refused in its first rows writes nothing there either.
    QBuffer in2, out2;
    in2.setData(QByteArray("thread,material\n1/2-13 UNC,x\n1/2-13 UNC,\x01\n"));
    in2.open(QIODevice::ReadOnly);
    out2.open(QIODevice::WriteOnly);
    QCOMPARE(cli::runCommandLine(kShipped, {"batch", "-"}, &in2, &out2).status, cli::kStatusBadInput);
    QVERIFY(out2.data().isEmpty());
}

void CommandLineTest::batchRowsAreEachBoltsOwn()
{
    // The batch works a thread and material out once and each row's nut factor and share on
    // it: every row must still be what that bolt alone gives, through the windows' own
    // operations (boltTorque), over pairs that repeat with other nut factors and shares.
    const cli::BoltTables tables = cli::readBoltTables(kShipped);
    QStringList threads;
    for (const ThreadLoad &load : tables.threads)
        threads += load.table.designations();
    const QStringList materials = sortedMaterialNames(tables.materials.records);
    QVERIFY(!threads.isEmpty() && !materials.isEmpty());
    QRandomGenerator random(32);
    QByteArray in = "thread,material,K,yield %\n";
    struct Bolt {
        QString thread, material;
        float k, f;
    };
    QVector<Bolt> bolts;
    for (int i = 0; i < 900; ++i) {
        // Few pairs, many nut factors and shares on each.
        const Bolt b{threads[random.bounded(12) * 7 % threads.size()], materials[random.bounded(10) * 9 % materials.size()],
                     float(random.bounded(100, 400)) / 1000, float(random.bounded(100, 950)) / 10};
        bolts << b;
        in += QStringLiteral("%1,\"%2\",%3,%4\n").arg(b.thread, b.material, formatNumber(b.k), formatNumber(b.f)).toUtf8();
    }
    const cli::BatchResult r = cli::runBatch(tables, in, QStringLiteral("random.csv"));
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    const QList<QByteArray> lines = r.csv.split('\n');
    QCOMPARE(lines.size(), bolts.size() + 2);
    int worked = 0;
    for (int i = 0; i < bolts.size(); ++i) {
        const Bolt &b = bolts[i];
        const cli::NumberArgument k = cli::nutFactorArgument(formatNumber(b.k), QString());
        const cli::NumberArgument f = cli::yieldPercentArgument(formatNumber(b.f), QString());
        const cli::BoltTorque alone = cli::boltTorque(tables, b.thread, b.material, k.value, f.value);
        const JointDetails &d = alone.details;
        QString expected;
        if (alone.error.isEmpty() && d.inputs.applying.fit != RecordFit::OutsideStandard && d.torque) {
            const bool holds = cli::shownTorqueHolds(d);
            expected = QStringList{formatNumber(k.value), formatNumber(double(f.value) * 100),
                                   formatPlainResult(*d.clampLoadLbf, 4), formatPlainResult(d.torque->ftLb, 4),
                                   formatPlainResult(d.torque->inLb, 4), formatPlainResult(d.torque->nm, 4),
                                   holds ? formatNumber(alone.shown.wholeNumber) : QString(),
                                   holds ? torqueUnitText(alone.shown.unit) : QString(),
                                   csvField(d.inputs.propertiesProblem.isEmpty() ? chartSizeRangeText(d.inputs.applying)
                                                                                 : QStringLiteral("unknown")),
                                   QString()}
                           .join(QLatin1Char(','));
            ++worked;
        }
        const QString line = QString::fromUtf8(lines[i + 1]).chopped(1); // the CR
        if (expected.isEmpty())
            QVERIFY2(!line.endsWith(QLatin1Char(',')), qPrintable(line)); // an error at its end
        else
            QVERIFY2(line.endsWith(QLatin1Char(',') + expected), qPrintable(line + QStringLiteral("\n") + expected));
    }
    QVERIFY2(worked > 300, qPrintable(QString::number(worked)));
}

void CommandLineTest::batchRowsAreTheTorqueCommands_data()
{
    QTest::addColumn<QString>("units"); // the batch's columns, and the units torque adds beside a thread
    QTest::newRow("inch columns") << QStringLiteral("inch");
    QTest::newRow("metric columns") << QStringLiteral("metric");
}

// Many random bolts of every series in one batch, a few of them unknown or outside their
// standard, give row for row the texts `torque` gives each bolt alone (its CSV) in the same
// units, or its one-line fault: the batch's caches, its own number writer, its conversion into
// the other system's columns and its error cells stand for nothing else.
void CommandLineTest::batchRowsAreTheTorqueCommands()
{
    QFETCH(QString, units);
    const bool metric = units == QLatin1String("metric");
    const cli::BoltTables tables = cli::readBoltTables(kShipped);
    QStringList threads{QStringLiteral("1/2-99 UNC")};
    for (const ThreadLoad &load : tables.threads)
        threads += load.table.designations();
    QStringList materials = sortedMaterialNames(tables.materials.records);
    materials << QStringLiteral("No such steel");
    QRandomGenerator random(37);
    struct Bolt {
        QString thread, material, k, f;
    };
    QVector<Bolt> bolts;
    QByteArray in = "thread,material,nut factor,yield %\n";
    for (int i = 0; i < 400; ++i) {
        const Bolt b{threads[random.bounded(threads.size())], materials[random.bounded(materials.size())],
                     QString::number(random.bounded(100, 301) / 1000.0, 'f', 3), QString::number(random.bounded(200, 901) / 10.0, 'f', 1)};
        bolts << b;
        in += QStringLiteral("%1,%2,%3,%4\n").arg(b.thread, csvField(b.material), b.k, b.f).toUtf8();
    }
    const CommandOutput batch = run({"batch", "-", "--units", units}, in);
    const QStringList lines = csvLines(batch.out);
    QCOMPARE(lines.size(), bolts.size() + 1);
    const QStringList header = csvFields(lines[0]);
    const QStringList results = cli::batchResultHeaders(metric);
    QCOMPARE(header.mid(4, results.size()), results);
    int worked = 0, failed = 0;
    for (int i = 0; i < bolts.size(); ++i) {
        const Bolt &b = bolts[i];
        const QStringList row = csvFields(lines[i + 1]);
        QCOMPARE(row.size(), header.size());
        const auto cell = [&](const char *name) {
            const qsizetype at = header.indexOf(QString::fromUtf8(name));
            return at < 0 ? QStringLiteral("(no column %1)").arg(QString::fromUtf8(name)) : row[at];
        };
        const CommandOutput alone = run({"torque", "--thread", b.thread, "--material", b.material, "--nut-factor", b.k,
                                         "--yield-percent", b.f, "--units", units, "--format", "csv"});
        const QString context = QStringLiteral("row %1: %2").arg(i + 1).arg(lines[i + 1]);
        QCOMPARE(cell("Nut Factor Used"), b.k.contains(QLatin1Char('.')) ? formatNumber(b.k.toDouble()) : b.k);
        if (alone.status != cli::kStatusOk) {
            ++failed;
            QVERIFY2(alone.err.startsWith("torvex torque: ") && alone.err.endsWith('\n'), alone.err.constData());
            QCOMPARE(cell("Error"), text(alone.err).mid(15).chopped(1));
            for (const char *name : {"Clamp Load (lbf)", "Clamp Load (N)", "Torque (ft-lb)", "Torque (in-lb)", "Torque (N·m)",
                                     "Recommended Torque"})
                QVERIFY2(cell(name).isEmpty() || cell(name).startsWith(QLatin1String("(no column")), qPrintable(context));
            continue;
        }
        ++worked;
        const QStringList torqueLines = csvLines(alone.out);
        QCOMPARE(torqueLines.size(), 2);
        const QStringList names = csvFields(torqueLines[0]), values = csvFields(torqueLines[1]);
        const auto of = [&](const QString &prefix) {
            for (int c = 0; c < names.size(); ++c)
                if (names[c].startsWith(prefix))
                    return values[c];
            return QStringLiteral("(no column %1)").arg(prefix);
        };
        QCOMPARE(cell("Error"), QString());
        if (metric) {
            QCOMPARE(cell("Clamp Load (N)"), of(QStringLiteral("clampLoad.N ")));
        } else {
            QCOMPARE(cell("Clamp Load (lbf)"), of(QStringLiteral("clampLoad.lbf ")));
            QCOMPARE(cell("Torque (ft-lb)"), of(QStringLiteral("torque.ftLb ")));
            QCOMPARE(cell("Torque (in-lb)"), of(QStringLiteral("torque.inLb ")));
        }
        QCOMPARE(cell("Torque (N·m)"), of(QStringLiteral("torque.nm ")));
        QCOMPARE(cell("Size Range"), of(QStringLiteral("sizeRange.values")));
        if (of(QStringLiteral("recommendedTorque.holdsForThisSize")) == QLatin1String("true"))
            QCOMPARE(cell("Recommended Torque") + QLatin1Char(' ') + cell("Recommended Torque Unit"),
                     of(QStringLiteral("recommendedTorque.text")));
        else
            QVERIFY2(cell("Recommended Torque").isEmpty() && cell("Recommended Torque Unit").isEmpty(), qPrintable(context));
    }
    // Both kinds of row are there to be compared.
    QVERIFY2(worked > 200 && failed > 20, qPrintable(QStringLiteral("%1 worked, %2 failed").arg(worked).arg(failed)));
}

void CommandLineTest::batchInPieces_data()
{
    // A long file comes in pieces (a pipe's reads): a piece's end must never cut a row, and
    // every row keeps its number, wherever the pieces end.
    QTest::addColumn<QByteArray>("row"); // repeated 4000 times
    QTest::addColumn<QByteArray>("end"); // after the rows
    const QByteArray grade5 = "\"SAE J429 Grade 5, 1/4 to 1 in.\"";
    QTest::newRow("CR LF") << "1/2-13 UNC," + grade5 + ",0.15,60\r\n" << QByteArray();
    QTest::newRow("CR alone") << "1/2-13 UNC," + grade5 + ",0.15,60\r" << QByteArray();
    QTest::newRow("LF, the last row unended") << "5/8-11 UNC," + grade5 + "\n" << QByteArray("3/8-16 UNC,x");
    QTest::newRow("line ends inside quotes") << "1/2-13 UNC," + grade5 + ",,,\"a\nnote\r\nof\rlines\"\n" << QByteArray();
    QTest::newRow("a quote never closed at the end") << "1/2-13 UNC," + grade5 + "\n" << QByteArray("1/2-13 UNC,\"x\n\n");
}

void CommandLineTest::batchInPieces()
{
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, end);
    QByteArray in;
    for (int i = 0; i < 4000; ++i)
        in += row;
    in += end;
    const cli::BoltTables tables = cli::readBoltTables(kShipped);
    // The input in pieces of `size` bytes, the output gathered.
    const auto inPieces = [&tables](const QByteArray &input, qsizetype size) {
        qsizetype at = 0;
        const cli::BatchSource source = [&] {
            const QByteArray piece = input.mid(at, size);
            at += piece.size();
            return piece;
        };
        QByteArray csv;
        const cli::BatchSink sink = [&csv](QByteArrayView bytes) {
            csv += bytes;
            return true;
        };
        cli::BatchResult r = cli::streamBatch(tables, source, sink, QStringLiteral("long.csv"));
        r.csv = r.error.isEmpty() ? csv : QByteArray();
        return r;
    };
    const cli::BatchResult one = cli::runBatch(tables, in, QStringLiteral("long.csv"));
    for (qsizetype size : {1, 7, 4096, 65536}) {
        const cli::BatchResult pieces = inPieces(in, size);
        QCOMPARE(pieces.error, one.error);
        QCOMPARE(pieces.csv, one.csv);
        if (one.error.isEmpty()) {
            QCOMPARE(pieces.bolts, one.bolts);
            QCOMPARE(pieces.failed, one.failed);
        }
    }
    if (end.contains("\"x"))
        QCOMPARE(one.error, QStringLiteral("long.csv: a double quote opened in row 4001 is never closed."));
    else
        QCOMPARE(one.bolts, 4000 + (end.isEmpty() ? 0 : 1));
    // A fault deep in the file names its row, counted over every piece before it.
    QByteArray bad = in;
    bad.insert(bad.indexOf(row, row.size() * 3210), '\x01');
    QCOMPARE(inPieces(bad, 4096).error, QStringLiteral("long.csv: row 3211 holds the control character 0x01, which no text file holds."));
}

void CommandLineTest::batchUnderMemoryLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
    // Under a limit on memory, as a script may set one, the batch does its rows rather than
    // failing (or aborting).
    test::FixtureDir dir;
    QByteArray big = "thread,material\n";
    for (int i = 0; i < 40000; ++i)
        big += "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n";
    dir.write("big.csv", big);
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEX"), kProgram);
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("ulimit -v 250000 && \"$TORVEX\" batch big.csv | wc -l")});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.readAllStandardError(), QByteArray());
    QCOMPARE(shell.readAllStandardOutput().trimmed(), QByteArray("40001"));
}

void CommandLineTest::pipesAndFifos_data()
{
    // Run by bash as a user types it, in a folder holding bolts.csv and joint.torvexjoint.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // what standard output holds
    QTest::addColumn<QByteArray>("err"); // what standard error holds
    QTest::newRow("batch of a process substitution") << "\"$TORVEX\" batch <(cat bolts.csv)" << 0 << QByteArray("54.4") << QByteArray();
    QTest::newRow("batch of a FIFO") << "mkfifo f && { cat bolts.csv > f & } && \"$TORVEX\" batch f" << 0 << QByteArray("54.4") << QByteArray();
    QTest::newRow("batch of standard input") << "\"$TORVEX\" batch - < bolts.csv" << 0 << QByteArray("54.4") << QByteArray();
    QTest::newRow("batch, standard input closed") << "\"$TORVEX\" batch - <&-" << 2 << QByteArray()
                                                  << QByteArray("torvex batch: standard input: it is closed");
    QTest::newRow("analyse of standard input") << "\"$TORVEX\" analyse - < joint.torvexjoint" << 0
                                               << QByteArray("Joint analysis of standard input") << QByteArray();
    QTest::newRow("analyse of a process substitution") << "\"$TORVEX\" analyse <(cat joint.torvexjoint)" << 0
                                                       << QByteArray("Joint analysis of /dev/fd/") << QByteArray();
    QTest::newRow("analyse, standard input closed") << "\"$TORVEX\" analyse - <&-" << 2 << QByteArray()
                                                    << QByteArray("standard input: file: it is closed");
    QTest::newRow("batch of a folder") << "\"$TORVEX\" batch ." << 2 << QByteArray() << QByteArray("a folder stands where the file should be");
}

void CommandLineTest::pipesAndFifos()
{
    // Once a pipe or FIFO was refused as a device, analyse could not read "-", and a batch of
    // a closed standard input ended with status 0 and nothing written.
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    test::FixtureDir dir;
    dir.write("bolts.csv", "thread,material\n1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n");
    QFile joint(QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/shigley-8-4.torvexjoint"));
    QVERIFY(joint.open(QIODevice::ReadOnly));
    dir.write("joint.torvexjoint", joint.readAll());
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVEX"), kProgram);
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
    QVERIFY(shell.waitForFinished(30000));
    const QByteArray stdOut = shell.readAllStandardOutput(), stdErr = shell.readAllStandardError();
    QCOMPARE(shell.exitCode(), status);
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.contains(out), stdOut.constData());
    QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.contains(err) && stdErr.count('\n') == 1, stdErr.constData());
}

void CommandLineTest::programWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::newRow("torque") << QStringList{"torque", "--thread", kHalfInch, "--material", kGrade5} << QByteArray() << 0;
    QTest::newRow("torque --json") << QStringList{"torque", "--thread", kHalfInch, "--material", kGrade5, "--json"}
                                   << QByteArray() << 0;
    QTest::newRow("chart") << QStringList{"chart", "--series", "UNEF", "--material", kGrade5} << QByteArray() << 0;
    QTest::newRow("batch from standard input")
        << QStringList{"batch", "-"} << QByteArray("1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n1/2-99 UNC,x\n") << 1;
    // Far more than a pipe holds at once, so the program must read on to the end.
    QByteArray many = "thread,material\n";
    for (int i = 0; i < 4000; ++i)
        many += (i % 2 ? "1/2-13 UNC" : "3/8-24 UNF") + QByteArray(",\"SAE J429 Grade 5, 1/4 to 1 in.\"\n");
    QTest::newRow("batch of 4000 bolts from standard input") << QStringList{"batch", "-"} << many << 0;
    QTest::newRow("materials") << QStringList{"materials"} << QByteArray() << 0;
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray() << 0;
    QTest::newRow("unknown command") << QStringList{"torq"} << QByteArray() << 2;
}

void CommandLineTest::programWithoutDisplay()
{
    // No display and no platform: a window or a QApplication would end the program with Qt's
    // own complaint instead of the command's output.
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    const ProgramRun p = runProgram(arguments, input);
    QCOMPARE(p.status, status);
    // The same bytes as the command run here, over the tables beside the program.
    const CommandOutput here = run(arguments, input, QStringLiteral(TORVEX_BINARY_DIR));
    QCOMPARE(p.out, here.out);
    QCOMPARE(p.err, here.err);
    QVERIFY(!p.out.isEmpty() || !p.err.isEmpty());
}

void CommandLineTest::analyseThroughTheProgram_data()
{
    // Shigley, Mechanical Engineering Design, 9th ed., Example 8-4: a 5/8-11 UNC SAE 5 bolt
    // 2.25 in. long through 1.50 in. of grey cast iron, Fi = 0.75 Fp, 6 kip per bolt; C 0.368,
    // n0 3.80 as printed. The file as a user writes it, defaults left out.
    const QByteArray example84 = R"json({"torvex": "joint", "version": 1, "thread": "5/8-11 UNC",
        "bolt": {"material": "SAE J429 Grade 5, 1/4 to 1 in.", "kind": "bolt", "head": "hex", "length": 2.25},
        "method": "shigley",
        "members": {"model": "frustum", "layers": [{"thickness": 1.5, "material": "Grey cast iron (Shigley Table 8-8)"}]},
        "preload": {"proofShare": 0.75}, "service": {"axialMax": 6000}, "embedding": {"percent": 0}})json";
    QTest::addColumn<QByteArray>("file"); // empty: no file at all
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("readable");
    QTest::newRow("Example 8-4") << example84 << false << true;
    QTest::newRow("Example 8-4, --json") << example84 << true << true;
    QTest::newRow("an unknown key") << QByteArray(example84).replace("\"method\"", "\"methd\"") << false << false;
    QTest::newRow("not JSON") << QByteArray("thread = 1/2-13 UNC\n") << true << false;
    QTest::newRow("no such file") << QByteArray() << false << false;
}

void CommandLineTest::analyseThroughTheProgram()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, json);
    QFETCH(bool, readable);
    test::FixtureDir dir;
    const QString path = file.isEmpty() ? dir.path() + QStringLiteral("/none.torvexjoint")
                                        : dir.write(QStringLiteral("joint.torvexjoint"), file);
    QStringList args{"analyse", path};
    if (json)
        args << "--json";
    const ProgramRun p = runProgram(args);
    // The program hands the analysis on as the engine gives it, over the tables beside it.
    const AnalyseOutput engine = runAnalyse(QStringLiteral(TORVEX_BINARY_DIR), path, json);
    QCOMPARE(p.status, engine.status);
    QCOMPARE(p.out, engine.out);
    // Its one line after the command's name, as every command's.
    QCOMPARE(p.err, readable ? engine.err : "torvex analyse: " + engine.err);
    if (!readable) {
        QCOMPARE(p.status, cli::kStatusBadInput);
        QVERIFY(p.out.isEmpty());
        QVERIFY2(p.err.count('\n') == 1, p.err.constData());
        return;
    }
    QVERIFY2(p.status == cli::kStatusOk || p.status == cli::kStatusCheckFailed, p.err.constData());
    if (!json) {
        QVERIFY(!p.out.isEmpty());
        return;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.out).object();
    QVERIFY(qAbs(o["jointConstant"].toDouble() - 0.368) < 0.0015);
    QVERIFY(qAbs(o["separationFactor"].toDouble() - 3.80) < 0.01);
    // The status is the checks' verdict.
    bool allPass = true;
    for (const QJsonValue &c : o["checks"].toArray())
        allPass = allPass && c["pass"].toBool();
    QCOMPARE(p.status, allPass ? cli::kStatusOk : cli::kStatusCheckFailed);
}

// Every console example of the README, run through the built program as the README shows it:
// a `cat FILE` makes the file from the lines shown under it, `echo $?` shows the status of
// the command before, every other command's output (standard error too) is the lines shown.
void CommandLineTest::readmeExamplesHold()
{
    QFile readme(QStringLiteral(TORVEX_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    test::FixtureDir dir;
    // `torvex` on the PATH is the built program, which finds its tables beside itself.
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/bin")));
    QVERIFY(QFile::link(kProgram, dir.path() + QStringLiteral("/bin/torvex")));
    struct Step {
        QString command;
        QStringList shown;
    };
    QVector<Step> steps;
    bool inConsole = false;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("```")))
            inConsole = !inConsole && line == QLatin1String("```console");
        else if (inConsole && line.startsWith(QLatin1String("$ ")))
            steps.append({line.mid(2), {}});
        else if (inConsole && !steps.isEmpty())
            steps.last().shown << line;
    }
    // A blank line parts two examples of one block.
    for (Step &step : steps)
        while (!step.shown.isEmpty() && step.shown.last().isEmpty())
            step.shown.removeLast();
    QVERIFY(steps.size() >= 8);
    int lastStatus = -1, ran = 0;
    for (const Step &step : steps) {
        if (step.command.startsWith(QLatin1String("cat "))) {
            const QString name = step.command.mid(4).section(QLatin1Char(' '), 0, 0);
            dir.write(name, (step.shown.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            continue;
        }
        if (step.command == QLatin1String("echo $?")) {
            QCOMPARE(step.shown, QStringList{QString::number(lastStatus)});
            continue;
        }
        QProcess shell;
        shell.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), dir.path() + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
        shell.setProcessEnvironment(env);
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), step.command});
        QVERIFY(shell.waitForFinished(30000));
        lastStatus = shell.exitCode();
        // CSV lines end in CR LF, which a console shows as the line's end.
        QStringList out = QString::fromUtf8(shell.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        if (out.last().isEmpty())
            out.removeLast();
        QCOMPARE(out, step.shown);
        ++ran;
    }
    QVERIFY(ran >= 6);
}


void CommandLineTest::fullStandardOutput_data()
{
    // Short outputs fail only when the buffer is flushed at the end, long ones already while
    // they are written: both are a failed command, whatever the command's own verdict.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("torque, short") << QStringList{"torque", "--thread", kHalfInch, "--material", kGrade5} << QByteArray();
    QTest::newRow("materials, long") << QStringList{"materials"} << QByteArray();
    QTest::newRow("analyse, long") << QStringList{"analyse", QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/shigley-8-4.torvexjoint")}
                                   << QByteArray();
    QByteArray many = "thread,material\n";
    for (int i = 0; i < 200; ++i)
        many += "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\n";
    QTest::newRow("batch, long") << QStringList{"batch", "-"} << many;
    QTest::newRow("batch with a failed row, long") << QStringList{"batch", "-"} << many + "1/2-99 UNC,x\n";
}

void CommandLineTest::fullStandardOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    // A full device of the test's own where it may make one (as root), else the system's.
    test::FixtureDir dir;
    QString full = dir.path() + QStringLiteral("/full");
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        full = QStringLiteral("/dev/full");
    if (!QFileInfo(full).exists())
        QSKIP("this system has no /dev/full");
    // The same command to a pipe works: the fault is the full device alone.
    QVERIFY(runProgram(arguments, input).status != cli::kStatusBadInput);
    const ProgramRun p = runProgram(arguments, input, full);
    QCOMPARE(p.status, cli::kStatusBadInput);
    QVERIFY2(p.err.endsWith('\n') && text(p.err).contains(QStringLiteral("standard output")), p.err.constData());
    // One line: no summary of rows that were never written follows it.
    QCOMPARE(p.err.count('\n'), 1);
}

// ---- metric threads

void CommandLineTest::metricDesignations_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("thread"); // the record taken; empty where it is refused
    QTest::addColumn<QString>("named");  // what the refusal names
    QTest::newRow("as ISO 965 writes it") << "M10x1.5" << "M10x1.5" << QString();
    QTest::newRow("blanks about the x") << "M10 x 1.5" << "M10x1.5" << QString();
    QTest::newRow("multiplication sign") << "M10\u00d71.5" << "M10x1.5" << QString();
    QTest::newRow("capital X, small m") << "m10X1.5" << "M10x1.5" << QString();
    QTest::newRow("the size alone: coarse pitch") << "M10" << "M10x1.5" << QString();
    QTest::newRow("a fraction of a mm alone") << "M1.6" << "M1.6x0.35" << QString();
    QTest::newRow("M1 is not M1.2's size") << "M1" << "M1x0.25" << QString();
    QTest::newRow("a fine pitch") << "M10x1.25" << "M10x1.25" << QString();
    QTest::newRow("a fine pitch, blanks") << " M20 x 1.5 " << "M20x1.5" << QString();
    QTest::newRow("a pitch neither series has") << "M10x1.4" << QString() << "\"M10x1.4\"";
    QTest::newRow("a size no table has") << "M11" << QString() << "\"M11\"";
    QTest::newRow("a decimal comma") << "M10x1,5" << QString() << "\"M10x1,5\"";
    QTest::newRow("the x without a pitch") << "M10x" << QString() << "\"M10x\"";
    QTest::newRow("the x, a blank after M") << "M 10x1.5" << QString() << "\"M 10x1.5\"";
}

// Each form a user types takes the table's own record (so its designation is printed), and
// what is no metric thread is refused with status 2 naming it.
void CommandLineTest::metricDesignations()
{
    QFETCH(QString, typed);
    QFETCH(QString, thread);
    QFETCH(QString, named);
    const CommandOutput o = run({"torque", "--thread", typed, "--material", "ISO 898-1 Property Class 8.8, to 16 mm", "--json"});
    if (thread.isEmpty()) {
        QCOMPARE(o.status, cli::kStatusBadInput);
        QVERIFY2(text(o.err).contains(named), o.err.constData());
        return;
    }
    // Taken either way: a size outside the material's records (M1, below the class's 1.6 mm)
    // has no torque, status 1, its values printed.
    QVERIFY2(o.status == (thread == "M1x0.25" ? cli::kStatusCheckFailed : 0), o.err.constData());
    QCOMPARE(QJsonDocument::fromJson(o.out).object()["thread"].toString(), thread);
}

void CommandLineTest::metricBoltWorkedByHand()
{
    // M10x1.5, As 57.99 mm^2 (ISO 898-1's 58.0), class 8.8 to 16 mm, K 0.2.
    // At 50 % of yield: Sy = 640 MPa as stored; F = 0.5 x 640 x 57.99 = 18,556.8 N = 18.56 kN;
    // T = 0.2 x 0.010 m x 18,556.8 N = 37.11 N·m, shown whole: 37 N·m.
    // At 75 % of proof: F = 0.75 x 580 x 57.99 = 25,226 N, T = 0.2 x 0.010 x 25,226 = 50.45 N·m.
    const QString material = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    const CommandOutput j = run({"torque", "--thread", "M10x1.5", "--material", material, "--nut-factor", "0.2", "--json"});
    QVERIFY2(j.status == 0, j.err.constData());
    const QJsonObject o = QJsonDocument::fromJson(j.out).object();
    const QJsonObject units = o["units"].toObject();
    QCOMPARE(o["basicMajorDia"].toDouble(), 10.0);
    QCOMPARE(units["basicMajorDia"].toString(), QStringLiteral("mm"));
    QCOMPARE(o["tensileStressArea"].toDouble(), 57.99);
    QCOMPARE(units["tensileStressArea"].toString(), QStringLiteral("mm^2"));
    QCOMPARE(o["yieldStrength"].toDouble(), 640.0);
    QCOMPARE(units["yieldStrength"].toString(), QStringLiteral("MPa"));
    QCOMPARE(o["clampLoad"]["N"].toDouble(), 18557.0);
    QCOMPARE(units["clampLoad"]["N"].toString(), QStringLiteral("N"));
    QCOMPARE(o["clampLoad"]["kN"].toDouble(), 18.56);
    QCOMPARE(o["torque"]["nm"].toDouble(), 37.11);
    QCOMPARE(units["torque"]["nm"].toString(), QStringLiteral("N·m"));
    QCOMPARE(o["recommendedTorque"]["text"].toString(), QStringLiteral("37 N·m"));
    QCOMPARE(o["recommendedTorque"]["unit"].toString(), QStringLiteral("N·m"));
    // No inch unit unless asked for: the members are there, null.
    QVERIFY(o["clampLoad"].toObject().contains("lbf") && o["clampLoad"]["lbf"].isNull());
    QVERIFY(o["torque"]["inLb"].isNull() && o["torque"]["ftLb"].isNull());
    QCOMPARE(o["chartTorque"]["nm"].toDouble(), 50.45);
    QCOMPARE(units["chartTorque"]["nm"].toString(), QStringLiteral("N·m"));
    QCOMPARE(o["sizeRange"]["check"].toString(), QStringLiteral("inside"));
    QCOMPARE(o["sizeRange"]["values"].toString(), QStringLiteral("in range"));
    QCOMPARE(units["sizeRange"]["maxDia"].toString(), QStringLiteral("mm"));
    QCOMPARE(o["sizeRange"]["maxDia"].toDouble(), 16.0);
    // The preload band of a dry torque wrench, ±35 % of F: 0.65 and 1.35 x 18,556.8 = 12,062 N
    // to 25,052 N.
    QCOMPARE(o["preload"]["min"].toDouble(), 12062.0);
    QCOMPARE(o["preload"]["max"].toDouble(), 25052.0);
    QCOMPARE(units["preload"]["max"].toString(), QStringLiteral("N"));

    // The text says the same in the same units, no inch unit in it.
    const QStringList lines = text(run({"torque", "--thread", "M10", "--material", material}).out).split('\n');
    for (const QString &line : {QStringLiteral("Basic major diameter d: 10 mm"), QStringLiteral("Tensile stress area As: 57.99 mm²"),
                                QStringLiteral("Yield strength Sy: 640 MPa"), QStringLiteral("Clamp load F: 18,557 N"),
                                QStringLiteral("Clamp load F: 18.56 kN"), QStringLiteral("Torque T = K · d · F: 37.11 N·m"),
                                QStringLiteral("Torque at 75 % of proof load: 50.45 N·m"),
                                QStringLiteral("Recommended torque shown: 37 N·m"), QStringLiteral("Preload max: 25,052 N")})
        QVERIFY2(lines.contains(line), qPrintable(line));
    for (const QString &unit : {QStringLiteral(" in."), QStringLiteral("lbf"), QStringLiteral("ksi"), QStringLiteral("ft-lb"), QStringLiteral("in-lb")})
        QVERIFY2(!lines.join('\n').contains(unit), qPrintable(unit));
    // The main window's own number: the torque box of the windows worked the same way.
    QCOMPARE(metricMainWindowTorque(0.2f, 0.5f, 10.0f, Strength{640, StrengthUnit::MPa}, 57.99f).text(), QStringLiteral("37 N·m"));
    // As CSV the metric bolt has the inch bolt's columns in their order, each header its own unit.
    const auto headers = [&](const QString &thread) {
        QStringList h = cellsOf(run({"torque", "--thread", thread, "--material", material, "--format", "csv"}).out, true).front();
        for (QString &c : h)
            c = c.section(" (", 0, 0);
        return h;
    };
    QCOMPARE(headers("M10"), headers(kHalfInch));
    QVERIFY(cellsOf(run({"torque", "--thread", "M10", "--material", material, "--format", "csv"}).out, true)
                .front()
                .contains("preload.max (N)"));
}

void CommandLineTest::metricSizeRanges_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("values"); // whose values hold, in the chart's words
    QTest::addColumn<double>("yield");   // MPa, the strength worked from; 0: none holds
    const QString to16 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"),
                  over16 = QStringLiteral("ISO 898-1 Property Class 8.8, over 16 mm");
    // ISO 898-1 parts class 8.8 at 16 mm: d <= 16 mm 640 MPa, d > 16 mm 660 MPa, as the table
    // stores them. Both ends of each range belong to it.
    QTest::newRow("M1.6, the smallest size of 8.8") << "M1.6" << to16 << "in range" << 640.0;
    QTest::newRow("M16, the end of to 16 mm") << "M16" << to16 << "in range" << 640.0;
    QTest::newRow("M16 under over 16 mm") << "M16" << over16 << "values for to 16 mm" << 640.0;
    QTest::newRow("M18 under to 16 mm") << "M18x2.5" << to16 << "values for over 16 mm" << 660.0;
    QTest::newRow("M36 under over 16 mm") << "M36" << over16 << "in range" << 660.0;
    QTest::newRow("M42, beyond the class") << "M42" << over16 << "outside the standard" << 0.0;
    // ISO 898-1 covers M1.6 to M39: M39 is the last size of 8.8 over 16 mm and of 10.9 (940 MPa).
    QTest::newRow("M39, the end of over 16 mm") << "M39" << over16 << "in range" << 660.0;
    QTest::newRow("M39, the end of 10.9") << "M39" << QStringLiteral("ISO 898-1 Property Class 10.9") << "in range" << 940.0;
    QTest::newRow("M1.4, below the class") << "M1.4" << to16 << "outside the standard" << 0.0;
    // An inch grade on a metric thread by its inches, its ksi in MPa to four significant digits:
    // 92 ksi x 6.894757 = 634.3 MPa; M30 (1.181 in.) takes "over 1 to 1 1/2 in."'s 81 ksi, 558.5 MPa.
    QTest::newRow("M10, Grade 5") << "M10" << kGrade5 << "inch grade, values as given" << 634.3;
    QTest::newRow("M30, Grade 5's other record") << "M30" << kGrade5 << "inch grade, values as given" << 558.5;
}

// Where a metric size lies against its class's records, ends included, and the strength that
// then holds.
void CommandLineTest::metricSizeRanges()
{
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QString, values);
    QFETCH(double, yield);
    const CommandOutput j = run({"torque", "--thread", thread, "--material", material, "--json"});
    QCOMPARE(j.status, yield > 0 ? 0 : cli::kStatusCheckFailed);
    const QJsonObject o = QJsonDocument::fromJson(j.out).object();
    QCOMPARE(o["sizeRange"]["values"].toString(), values);
    QCOMPARE(o["yieldStrength"].toDouble(), yield);
    QCOMPARE(o["torque"]["nm"].isNull(), yield == 0);
    // The sentence names the ends the JSON gives, in mm.
    const QJsonObject range = o["sizeRange"].toObject();
    QVERIFY2(range["text"].toString().contains(QStringLiteral("hold from %1 to %2 mm")
                                                   .arg(formatNumber(range["minDia"].toDouble()), formatNumber(range["maxDia"].toDouble()))),
             qPrintable(range["text"].toString()));
    // An inch grade's sentence says its values are used as given, a class's never.
    QCOMPARE(range["text"].toString().contains(QStringLiteral("; the standard covers inch threads; its values are used as given")),
             values.startsWith(QStringLiteral("inch grade")));
}

void CommandLineTest::unitsBesideTheThreads_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("present"); // lines the text must have
    QTest::addColumn<QStringList>("absent");  // units no line may end in
    const QStringList metric{"torque", "--thread", "M10x1.5", "--material", "ISO 898-1 Property Class 8.8, to 16 mm"};
    const QStringList inch{"torque", "--thread", kHalfInch, "--material", kGrade5};
    // 0.5 x 640 MPa x 57.99 mm^2 = 18,556.8 N / 4.4482216 = 4,172 lbf; 37.114 N·m / 0.112984829
    // = 328.5 in-lb = 27.37 ft-lb.
    QTest::newRow("metric, inch beside") << metric + QStringList{"--units", "inch"}
                                         << QStringList{"Clamp load F: 18,557 N", "Clamp load F: 4,172 lbf",
                                                        "Torque T = K · d · F: 328.5 in-lb", "Torque T = K · d · F: 27.37 ft-lb",
                                                        "Torque T = K · d · F: 37.11 N·m"}
                                         << QStringList{};
    QTest::newRow("metric, its own units named") << metric + QStringList{"--units", "METRIC"}
                                                 << QStringList{"Clamp load F: 18,557 N"} << QStringList{" lbf", " in-lb", " ft-lb"};
    // 6,527 lbf x 4.4482216 = 29,035 N, after the kN line.
    QTest::newRow("inch, metric beside") << inch + QStringList{"--units", "metric"}
                                         << QStringList{"Clamp load F: 6,527 lbf", "Clamp load F: 29.04 kN", "Clamp load F: 29,035 N"}
                                         << QStringList{};
    QTest::newRow("inch, its own units named") << inch + QStringList{"--units", "inch"} << QStringList{"Clamp load F: 6,527 lbf"}
                                               << QStringList{" N"};
}

void CommandLineTest::unitsBesideTheThreads()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const CommandOutput o = run(arguments);
    QVERIFY2(o.status == 0, o.err.constData());
    const QStringList lines = text(o.out).split('\n');
    for (const QString &line : present)
        QVERIFY2(lines.contains(line), qPrintable(line + "\n" + text(o.out)));
    for (const QString &line : lines)
        for (const QString &unit : absent)
            QVERIFY2(!line.endsWith(unit), qPrintable(line));
    // Its own units named change nothing; the JSON gives the same numbers as the text.
    if (absent.size() > 0) {
        QStringList plain = arguments;
        plain.resize(plain.size() - 2);
        QCOMPARE(run(plain).out, o.out);
    }
    const QJsonObject j = QJsonDocument::fromJson(run(arguments + QStringList{"--json"}).out).object();
    for (const QString &line : present) {
        const QString unit = line.section(' ', -1);
        const QString key = unit == "lbf" ? "clampLoad.lbf" : unit == "kN" ? "clampLoad.kN" : unit == "N" ? "clampLoad.N"
                            : unit == "in-lb" ? "torque.inLb" : unit == "ft-lb" ? "torque.ftLb" : "torque.nm";
        const double number = line.section(": ", 1).section(' ', 0, 0).remove(',').toDouble();
        QCOMPARE(j[key.section('.', 0, 0)][key.section('.', 1)].toDouble(), number);
        QCOMPARE(j["units"][key.section('.', 0, 0)][key.section('.', 1)].toString(), unit);
    }
    QCOMPARE(run(arguments.mid(0, 5) + QStringList{"--units", "imperial"}).status, cli::kStatusBadInput);
}

// A list of both systems gives each in its own columns: the inch ones in inches, the metric
// ones in mm, a row leaving the other system's empty; a list of one system has its own alone.
void CommandLineTest::threadListOfBothSystems()
{
    const QVector<QStringList> all = cellsOf(run({"threads", "--format", "csv"}).out, true);
    QCOMPARE(all.front(), (QStringList{"Designation", "Series", "Basic Major Diameter (in.)", "Threads per Inch",
                                       "Tensile Stress Area (sq. in.)", "Basic Major Diameter (mm)", "Pitch (mm)",
                                       "Tensile Stress Area (mm^2)"}));
    const auto row = [&all](const QString &designation) {
        for (const QStringList &r : all)
            if (r.front() == designation)
                return r;
        return QStringList();
    };
    QCOMPARE(row("1/2-13 UNC"), (QStringList{"1/2-13 UNC", "UNC", "0.5", "13", "0.1419", "", "", ""}));
    QCOMPARE(row("M10x1.5"), (QStringList{"M10x1.5", "M", "", "", "", "10", "1.5", "57.99"}));
    QCOMPARE(row("M10x1.25"), (QStringList{"M10x1.25", "MF", "", "", "", "10", "1.25", "61.2"}));
    QCOMPARE(cellsOf(run({"threads", "--series", "UNC", "--format", "csv"}).out, true).front().size(), 5);
    const QJsonObject j = QJsonDocument::fromJson(run({"threads", "--series", "M", "--format", "json"}).out).object();
    QCOMPARE(j["units"]["threads"]["pitchMm"].toString(), QStringLiteral("mm"));
    QCOMPARE(j["units"]["threads"]["tensileStressAreaMm2"].toString(), QStringLiteral("mm^2"));
    QVERIFY(!j["units"]["threads"].toObject().contains("threadsPerInch"));
    QCOMPARE(j["threads"].toArray().size(), 33);
    const CommandOutput bad = run({"threads", "--series", "MC"});
    QCOMPARE(bad.status, cli::kStatusBadInput);
    QVERIFY2(text(bad.err).contains("UNC, UNF, UNEF, M and MF"), bad.err.constData());
}

// A file of inch and metric rows: by default every row in the inch columns (a metric row's
// load and torque converted from N and N·m), with --units metric every row in N and N·m; the
// recommended torque is each thread's own, beside its unit.
void CommandLineTest::mixedBatch()
{
    const QByteArray file = "part,thread,material,K\r\n"
                            "flange,1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\",\r\n"
                            "cover,M10 x 1.5,\"ISO 898-1 Property Class 8.8, to 16 mm\",0.2\r\n"
                            "lid,M10x1.4,\"ISO 898-1 Property Class 8.8, to 16 mm\",\r\n";
    const CommandOutput inch = run({"batch", "-"}, file);
    QCOMPARE(inch.status, cli::kStatusCheckFailed);
    const QVector<QStringList> rows = cellsOf(inch.out, true);
    QCOMPARE(rows[0].mid(4), cli::batchResultHeaders());
    QCOMPARE(rows[1].mid(4, 8), (QStringList{"0.2", "50", "6527", "54.4", "652.7", "73.75", "54", "ft-lbs."}));
    // 0.5 x 640 x 57.99 = 18,556.8 N = 4,172 lbf; 37.11 N·m = 328.5 in-lb = 27.37 ft-lb; the main
    // window's 37 N·m.
    QCOMPARE(rows[2].mid(4, 9), (QStringList{"0.2", "50", "4172", "27.37", "328.5", "37.11", "37", "N·m", "in range"}));
    QVERIFY(rows[3].last().contains("\"M10x1.4\""));

    const CommandOutput metric = run({"batch", "-", "--units", "metric"}, file);
    const QVector<QStringList> m = cellsOf(metric.out, true);
    QCOMPARE(m[0].mid(4), (QStringList{"Nut Factor Used", "Yield Share Used (%)", "Clamp Load (N)", "Torque (N·m)",
                                       "Recommended Torque", "Recommended Torque Unit", "Size Range", "Error"}));
    QCOMPARE(m[1].mid(4, 6), (QStringList{"0.2", "50", "29035", "73.75", "54", "ft-lbs."}));
    QCOMPARE(m[2].mid(4, 7), (QStringList{"0.2", "50", "18557", "37.11", "37", "N·m", "in range"}));
    QCOMPARE(m[3].size(), m[0].size());
    // Read again, the metric batch's own columns are no nut factor or share of the user's: the
    // rows are taken as they were, and worked out to the same numbers.
    const CommandOutput again = run({"batch", "-", "--units", "metric"}, metric.out);
    const QVector<QStringList> a = cellsOf(again.out, true);
    QCOMPARE(a.size(), m.size());
    QCOMPARE(a[0].mid(0, m[0].size()), m[0]);
    QCOMPARE(a[2].mid(m[0].size()), m[2].mid(4));
    // One JSON object a row, each key naming its unit.
    const QList<QByteArray> objects = run({"batch", "-", "--units", "metric", "--format", "json"}, file).out.split('\n');
    const QJsonObject cover = QJsonDocument::fromJson(objects[1]).object();
    QCOMPARE(cover["clampLoad"]["N"].toDouble(), 18557.0);
    QCOMPARE(cover["torque"]["nm"].toDouble(), 37.11);
    QVERIFY(!cover["torque"].toObject().contains("ftLb"));
    QCOMPARE(cover["recommendedTorque"]["unit"].toString(), QStringLiteral("N·m"));
    QCOMPARE(run({"batch", "-", "--units", "si"}, file).status, cli::kStatusBadInput);
}

void CommandLineTest::batchColumnsFollowTheFirstBolt_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("metric"); // the metric columns, N and N·m
    const QByteArray header = "thread,material\r\n";
    const QByteArray m10 = "M10x1.5,\"ISO 898-1 Property Class 8.8, to 16 mm\"\r\n";
    const QByteArray halfInch = "1/2-13 UNC,\"SAE J429 Grade 5, 1/4 to 1 in.\"\r\n";
    QTest::newRow("metric first") << header + m10 + halfInch << QStringList{} << true;
    QTest::newRow("inch first") << header + halfInch + m10 << QStringList{} << false;
    QTest::newRow("metric first, --units inch") << header + m10 + halfInch << QStringList{"--units", "inch"} << false;
    QTest::newRow("inch first, --units metric") << header + halfInch + m10 << QStringList{"--units", "metric"} << true;
    QTest::newRow("blank lines before the metric bolt") << header + "\r\n,\r\n" + m10 + halfInch << QStringList{} << true;
    QTest::newRow("no header, metric first") << m10 + halfInch << QStringList{} << true;
    // Written as a metric thread, though no table holds it: the thread's system is its writing's.
    QTest::newRow("an unknown metric thread first") << header + "M10x1.4,x\r\n" + halfInch << QStringList{} << true;
    QTest::newRow("a header alone") << header << QStringList{} << false;
    QTest::newRow("a header alone, --units metric") << header << QStringList{"--units", "metric"} << true;
}

// By default a batch's columns follow the first bolt's thread; a mixed file's other rows are
// converted into them, and --units names the columns whatever the rows.
void CommandLineTest::batchColumnsFollowTheFirstBolt()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, options);
    QFETCH(bool, metric);
    const CommandOutput o = run(QStringList{"batch", "-"} + options, csv);
    QVERIFY2(o.status != cli::kStatusBadInput, o.err.constData());
    const QVector<QStringList> rows = cellsOf(o.out, true);
    QVERIFY(!rows.isEmpty());
    const bool named = csv.startsWith("thread,");
    const QStringList added = cli::batchResultHeaders(metric);
    if (named)
        QCOMPARE(rows.front().mid(2), added);
    // Every row under them, an inch one's load in N (6,527 lbf = 29,035 N), a metric one's in
    // lbf (18,557 N = 4,172 lbf).
    // Without a header a row keeps its four columns: thread, material, K, yield %.
    const int own = named ? 2 : 4;
    for (const QStringList &row : rows.mid(named ? 1 : 0)) {
        QCOMPARE(row.size(), own + added.size());
        const QString load = row[own + 2];
        if (row[0] == QLatin1String("1/2-13 UNC"))
            QCOMPARE(load, metric ? QStringLiteral("29035") : QStringLiteral("6527"));
        if (row[0] == QLatin1String("M10x1.5"))
            QCOMPARE(load, metric ? QStringLiteral("18557") : QStringLiteral("4172"));
    }
    // The JSON keys name the same units.
    const QList<QByteArray> objects = run(QStringList{"batch", "-", "--format", "json"} + options, csv).out.split('\n');
    if (objects.size() > 1) {
        const QJsonObject first = QJsonDocument::fromJson(objects.front()).object();
        QCOMPARE(first["clampLoad"].toObject().contains("N"), metric);
        QCOMPARE(first["torque"].toObject().contains("ftLb"), !metric);
    }
}

// An ISO class beside an inch thread gives its strengths in ksi to four significant digits from
// the stored MPa, in the text and the JSON alike, and so does the material list: 640 MPa is
// 92.82 ksi, 580 MPa 84.12 ksi, 940 MPa (10.9) 136.3 ksi; its range 1.6 to 16 mm is 0.06299 to
// 0.6299 in. F = 0.5 x 92.824 x 0.1419 x 1000 = 6,586 lbf.
void CommandLineTest::classBesideAnInchThread()
{
    const QStringList torque{"torque", "--thread", kHalfInch, "--material", "ISO 898-1 Property Class 8.8, to 16 mm"};
    const QStringList lines = text(run(torque).out).split('\n');
    for (const QString &line : {QStringLiteral("Yield strength Sy: 92.82 ksi"), QStringLiteral("Clamp load F: 6,586 lbf")})
        QVERIFY2(lines.contains(line), qPrintable(line + "\n" + lines.join('\n')));
    const QJsonObject o = QJsonDocument::fromJson(run(torque + QStringList{"--json"}).out).object();
    QCOMPARE(o["yieldStrength"].toDouble(), 92.82);
    QCOMPARE(o["materialYieldStrength"].toDouble(), 92.82);
    QCOMPARE(o["recommendedTorque"]["yieldStrength"].toDouble(), 92.82);
    QCOMPARE(o["proofStrength"].toDouble(), 84.12);
    QCOMPARE(o["sizeRange"]["minDia"].toDouble(), 0.06299);
    QCOMPARE(o["sizeRange"]["maxDia"].toDouble(), 0.6299);
    const QJsonArray materials = QJsonDocument::fromJson(run({"materials", "--format", "json"}).out).object()["materials"].toArray();
    QHash<QString, double> yield;
    for (const QJsonValue &m : materials)
        yield.insert(m["name"].toString(), m["yieldStrength"].toDouble());
    QCOMPARE(yield.value("ISO 898-1 Property Class 8.8, to 16 mm"), 92.82);
    QCOMPARE(yield.value("ISO 898-1 Property Class 10.9"), 136.3);
    QCOMPARE(yield.value(kGrade5), 92.0);
}

QTEST_MAIN(CommandLineTest)
#include "tst_command_line.moc"
