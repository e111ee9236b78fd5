// The command line against the windows over the shipped tables: `torvex torque` gives the
// torque box and caption the main window shows after Calculate and the very text Joint
// Details copies, for a table of threads, materials, nut factors and shares of yield; and
// `torvex chart` writes byte for byte what the Torque Chart's Export writes, for every series
// on both bases; a metric thread's torque box and caption are what `torque` gives, and with
// --units inch the text Joint Details copies.
#include "app/main_window.h"
#include "chart/torque_chart_names.h"
#include "chart/torque_chart_window.h"
#include "cli/command_line.h"
#include "joint/joint_details_names.h"
#include "nutfactor/nut_factor_window_names.h"
#include "nutfactor/nut_factors.h"
#include "test_support.h"
#include "threads/thread_window_names.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

using namespace torvex;

namespace {

const QString kShipped = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");

cli::CommandOutput run(const QStringList &arguments)
{
    return cli::runCommandLine(kShipped, arguments, nullptr);
}

// The row of the nut factor table with this lubrication.
int nutFactorRow(const char *lubrication)
{
    for (int r = 0; r < int(kNutFactorRows.size()); ++r)
        if (qstrcmp(kNutFactorRows[r].lubrication, lubrication) == 0)
            return r;
    return -1;
}

struct Program : test::ProgramFixture {
    Program() : test::ProgramFixture(kShipped) {}

    // The user's way to a nut factor row and a share of yield: the nut factor table's
    // double-click, the Options menu's item.
    void chooseOptions(int nutRow, int percent)
    {
        if (nutRow >= 0) {
            test::trigger(main.get(), mainwin::kNutFactorTable);
            QWidget *nuts = test::visibleTopLevel(nutwin::kWindow);
            QVERIFY(nuts);
            QTest::mouseDClick(nuts->findChild<QWidget *>(nutwin::valueCell(nutRow)), Qt::LeftButton);
        }
        if (percent != 50)
            test::trigger(main.get(), qPrintable(test::percentItemName(percent)));
    }
    // The options, the thread and material windows with OK, then Calculate.
    void choose(const char *seriesButton, const QString &thread, const QString &material, int nutRow, int percent)
    {
        chooseOptions(nutRow, percent);
        test::chooseThread(*this, seriesButton, thread);
        test::chooseMaterial(*this, material);
        test::press(main.get(), mainwin::kCalculate);
    }
    // The same through the windows (a lubrication's nut factor row, none for the start value),
    // and the command's arguments for that bolt as the user would type them: the table's own
    // text of the nut factor, the share under `percentOption`.
    QStringList chooseAsTyped(const QByteArray &seriesButton, const QString &thread, const QString &material,
                              const QString &lubrication, int percent, const char *percentOption)
    {
        const int row = lubrication.isEmpty() ? -1 : nutFactorRow(lubrication.toLatin1().constData());
        [&] { QVERIFY(lubrication.isEmpty() || row >= 0); }();
        choose(seriesButton.constData(), thread, material, row, percent);
        QStringList args{"torque", "--thread", thread, "--material", material, percentOption, QString::number(percent)};
        if (row >= 0)
            args << "--nut-factor" << QString::fromLatin1(kNutFactorRows[row].text);
        return args;
    }
    QString torqueBox() const { return main->valueBoxText(ValueBox::Torque); }
    QString torqueCaption() const { return test::part<QLabel>(main.get(), mainwin::kTorqueCaption)->text(); }
    QString jointDetailsCopy()
    {
        test::trigger(main.get(), mainwin::kJointDetails);
        QWidget *details = test::visibleTopLevel(jointwin::kWindow);
        if (!details)
            return QStringLiteral("(no Joint Details window)");
        QGuiApplication::clipboard()->clear();
        test::press(details, jointwin::kCopy);
        return QGuiApplication::clipboard()->text();
    }
    QWidget *openChart()
    {
        test::trigger(main.get(), mainwin::kTorqueChart);
        return test::visibleTopLevel(chartwin::kWindow);
    }
};

} // namespace

class CommandLineWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void torqueAsTheWindowsShowIt_data();
    void torqueAsTheWindowsShowIt();
    void chartAsTheChartExportsIt_data();
    void chartAsTheChartExportsIt();
    void chartWithoutProofStrengthAsTheWindowSaysIt();
    void metricTorqueAsTheMainWindowShowsIt_data();
    void metricTorqueAsTheMainWindowShowsIt();
};

void CommandLineWindowsTest::torqueAsTheWindowsShowIt_data()
{
    QTest::addColumn<QByteArray>("seriesButton");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("lubrication"); // empty: the start value, 0.2
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("box");         // worked by hand: T = K f D Sy As / 0.012 ft-lb
    QTest::newRow("the half-inch bolt") << QByteArray(threadwin::kCoarse) << "1/2-13 UNC" << kGrade5 << QString() << 50
                                        << "54"; // 54.395 ft-lb
    QTest::newRow("in-lb, below the size range") << QByteArray(threadwin::kCoarse) << "#4-40 UNC" << kGrade5 << QString()
                                                 << 50 << "6"; // 0.5186 ft-lb = 6.224 in-lb
    QTest::newRow("fine, moly, 40 %") << QByteArray(threadwin::kFine) << "3/8-24 UNF"
                                      << "SAE J429 Grade 8, 1/4 to 1 1/2 in." << "Moly Paste or Grease" << 40
                                      << "19"; // 18.55 ft-lb
    QTest::newRow("extra fine, Fel-Pro C-670, 60 %") << QByteArray(threadwin::kExtraFine) << "1-20 UNEF"
                                                     << "ASTM A193 B7, to 2 1/2 in." << "Fel-Pro C-670" << 60
                                                     << "355"; // 354.6 ft-lb
    QTest::newRow("above the size range, 70 %") << QByteArray(threadwin::kCoarse) << "1 1/2-6 UNC" << kGrade5
                                                << QString() << 70 << "2262"; // 2262.05 ft-lb
    QTest::newRow("no proof strength, stainless, 100 %") << QByteArray(threadwin::kFine) << "1/4-28 UNF"
                                                         << "ISO 3506-1 A2-70" << "As-Received, Stainless Steel" << 100
                                                         << "15"; // 14.86 ft-lb
    QTest::newRow("waxed zinc, 10 %") << QByteArray(threadwin::kCoarse) << "#1-64 UNC" << "ASTM A193 B7, to 2 1/2 in."
                                      << "Zinc Plate (waxed)" << 10 << "1"; // 0.04838 ft-lb = 0.5806 in-lb
}

void CommandLineWindowsTest::torqueAsTheWindowsShowIt()
{
    QFETCH(QByteArray, seriesButton);
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QString, lubrication);
    QFETCH(int, percent);
    QFETCH(QString, box);

    Program p;
    const QStringList args = p.chooseAsTyped(seriesButton, thread, material, lubrication, percent, "--yield-share");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(p.torqueBox(), box);
    const cli::CommandOutput json = run(args + QStringList{"--json"});
    // Where Joint Details has no clamp load, the command has no torque to give: status 1.
    const bool noTorque = p.jointDetailsCopy().contains(QStringLiteral("Clamp load F: not available"));
    QCOMPARE(json.status, noTorque ? cli::kStatusCheckFailed : cli::kStatusOk);
    const QJsonObject torque = QJsonDocument::fromJson(json.out)["recommendedTorque"].toObject();
    QCOMPARE(QString::number(torque["value"].toInteger()), p.torqueBox());
    const bool footPounds = p.torqueCaption() == QStringLiteral("Recommended Torque, ft-lbs.");
    QVERIFY(footPounds || p.torqueCaption() == QStringLiteral("Recommended Torque, in-lbs."));
    QCOMPARE(torque["unit"].toString(), footPounds ? QStringLiteral("ft-lb") : QStringLiteral("in-lb"));

    const cli::CommandOutput shown = run(args);
    QCOMPARE(shown.status, json.status);
    // Line by line, so a difference names its line.
    QCOMPARE(QString::fromUtf8(shown.out).split(QLatin1Char('\n')), p.jointDetailsCopy().split(QLatin1Char('\n')));
}

void CommandLineWindowsTest::metricTorqueAsTheMainWindowShowsIt_data()
{
    QTest::addColumn<QByteArray>("seriesButton");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("lubrication"); // empty: the start value, 0.2
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("box");         // worked by hand: T = K d f Sy As, Sy the class's MPa as stored
    QTest::addColumn<QString>("words");       // what Joint Details says after it, if anything
    const QString to16 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    // 0.2 x 0.010 m x 0.5 x 640 MPa x 57.99 mm^2 = 37.11 N·m.
    QTest::newRow("M10x1.5, 8.8") << QByteArray(threadwin::kMetricCoarse) << "M10x1.5" << to16 << QString() << 50 << "37" << QString();
    // 0.2 x 0.003 m x 0.5 x 640 x 5.03 mm^2 = 0.9658 N·m: two decimals below 10 N·m.
    QTest::newRow("M3x0.5, below 10 N·m") << QByteArray(threadwin::kMetricCoarse) << "M3x0.5" << to16 << QString() << 50
                                          << "0.97" << QString();
    // 0.13 x 0.020 m x 0.7 x 940 MPa x 271.50 mm^2 = 464.5 N·m.
    QTest::newRow("M20x1.5, 10.9, moly, 70 %") << QByteArray(threadwin::kMetricFine) << "M20x1.5" << "ISO 898-1 Property Class 10.9"
                                                << "Moly Paste or Grease" << 70 << "464" << QString();
    // Beyond "to 16 mm", where the values of "over 16 mm" hold: the main window's own yield,
    // 0.2 x 0.020 m x 0.5 x 640 MPa x 244.79 mm^2 = 313.3 N·m.
    QTest::newRow("M20x2.5, 8.8 to 16 mm, another record's values") << QByteArray(threadwin::kMetricCoarse) << "M20x2.5" << to16
                                                                    << QString() << 50 << "313"
                                                                    << " at the chosen material's 640 MPa";
}

// The main window's torque box and caption for a metric thread are what `torque` and a batch
// row give, number and unit.
void CommandLineWindowsTest::metricTorqueAsTheMainWindowShowsIt()
{
    QFETCH(QByteArray, seriesButton);
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QString, lubrication);
    QFETCH(int, percent);
    QFETCH(QString, box);
    QFETCH(QString, words);

    Program p;
    const QStringList args = p.chooseAsTyped(seriesButton, thread, material, lubrication, percent, "--yield-percent");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(p.torqueBox(), box);
    QCOMPARE(p.torqueCaption(), QStringLiteral("Recommended Torque, N·m"));
    const cli::CommandOutput json = run(args + QStringList{"--json"});
    QCOMPARE(json.status, cli::kStatusOk);
    const QJsonObject torque = QJsonDocument::fromJson(json.out)["recommendedTorque"].toObject();
    QCOMPARE(torque["text"].toString(), p.torqueBox() + QStringLiteral(" N·m") + words);
    QCOMPARE(torque["unit"].toString(), QStringLiteral("N·m"));
    QVERIFY(QString::fromUtf8(run(args).out).contains(QStringLiteral("Recommended torque shown: %1 N·m%2\n").arg(p.torqueBox(), words)));
    // With the inch units beside, the very text Joint Details copies, line by line.
    QCOMPARE(QString::fromUtf8(run(args + QStringList{"--units", "inch"}).out).split(QLatin1Char('\n')),
             p.jointDetailsCopy().split(QLatin1Char('\n')));
}

void CommandLineWindowsTest::chartAsTheChartExportsIt_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("lubrication");
    QTest::addColumn<int>("percent");
    for (const QString &series : {QStringLiteral("UNC"), QStringLiteral("UNF"), QStringLiteral("UNEF")})
        for (const QString &basis : {QStringLiteral("yield"), QStringLiteral("proof")}) {
            QTest::newRow(qPrintable(series + " " + basis)) << series << basis << kGrade5 << QString() << 50;
            QTest::newRow(qPrintable(series + " " + basis + ", Grade 8, moly, 60 %"))
                << series << basis << "SAE J429 Grade 8, 1/4 to 1 1/2 in." << "Moly Paste or Grease" << 60;
        }
    QTest::newRow("UNC yield, no proof strength") << "UNC" << "yield" << "ISO 3506-1 A2-70" << QString() << 50;
    // --units naming the series' own system changes nothing.
    QTest::newRow("UNC yield, --units inch") << "UNC+inch" << "yield" << kGrade5 << QString() << 50;
    QTest::newRow("M yield, --units metric") << "M+metric" << "yield" << "ISO 898-1 Property Class 8.8, to 16 mm" << QString() << 50;
    // The metric series in mm, N and N·m: a class whose grade splits at 16 mm, one that does
    // not, and an inch grade on metric sizes.
    for (const QString &series : {QStringLiteral("M"), QStringLiteral("MF")})
        for (const QString &basis : {QStringLiteral("yield"), QStringLiteral("proof")}) {
            QTest::newRow(qPrintable(series + " " + basis + ", 8.8 to 16 mm"))
                << series << basis << "ISO 898-1 Property Class 8.8, to 16 mm" << QString() << 50;
            QTest::newRow(qPrintable(series + " " + basis + ", 10.9, moly, 60 %"))
                << series << basis << "ISO 898-1 Property Class 10.9" << "Moly Paste or Grease" << 60;
            QTest::newRow(qPrintable(series + " " + basis + ", Grade 5")) << series << basis << kGrade5 << QString() << 50;
            QTest::newRow(qPrintable(series + " " + basis + ", 8.8 to 16 mm, inch torques"))
                << series + "+inch" << basis << "ISO 898-1 Property Class 8.8, to 16 mm" << QString() << 50;
        }
}

void CommandLineWindowsTest::chartAsTheChartExportsIt()
{
    QFETCH(QString, series);
    QFETCH(QString, basis);
    QFETCH(QString, material);
    QFETCH(QString, lubrication);
    QFETCH(int, percent);
    // "M+inch": the series with --units inch, which gives a metric one its torques in ft-lb
    // and in-lb too, as the window's Units choice "and ft-lb, in-lb"; "+metric" likewise.
    const QString unitsNamed = series.section(QLatin1Char('+'), 1);
    series = series.section(QLatin1Char('+'), 0, 0);
    const bool inchTorques = series.startsWith(QLatin1Char('M')) && unitsNamed == QLatin1String("inch");

    Program p;
    const int row = lubrication.isEmpty() ? -1 : nutFactorRow(lubrication.toLatin1().constData());
    p.chooseOptions(row, percent);
    test::chooseMaterial(p, material);
    QWidget *chart = p.openChart();
    QVERIFY(chart);
    QComboBox *seriesBox = chart->findChild<QComboBox *>(QString::fromLatin1(chartwin::kSeries));
    QComboBox *basisBox = chart->findChild<QComboBox *>(QString::fromLatin1(chartwin::kBasis));
    const int seriesIndex = seriesBox->findText(QStringLiteral("(%1)").arg(series), Qt::MatchEndsWith);
    const int basisIndex = basisBox->findText(basis == QLatin1String("yield") ? QStringLiteral("Percent of yield")
                                                                             : QStringLiteral("75% of proof"));
    QVERIFY(seriesIndex >= 0 && basisIndex >= 0);
    seriesBox->setCurrentIndex(seriesIndex);
    basisBox->setCurrentIndex(basisIndex);
    QComboBox *unitsBox = chart->findChild<QComboBox *>(QString::fromLatin1(chartwin::kUnits));
    QCOMPARE(unitsBox->isVisible(), series.startsWith(QLatin1Char('M')));
    unitsBox->setCurrentIndex(inchTorques ? 1 : 0);

    test::FixtureDir out;
    p.savePath = out.path() + QStringLiteral("/export.csv");
    test::press(chart, chartwin::kExport);
    QVERIFY(p.warnings.isEmpty());
    QFile exported(p.savePath);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray windowBytes = exported.readAll();
    QVERIFY(windowBytes.size() > 500);

    // The share of yield is the window's box, which the chart of proof does not use.
    QStringList args{"chart", "--series", series, "--material", material, "--basis", basis};
    if (basis == QLatin1String("yield"))
        args << "--yield-share" << QString::number(percent);
    if (row >= 0)
        args << "--nut-factor" << QString::fromLatin1(kNutFactorRows[row].text);
    if (!unitsNamed.isEmpty())
        args << "--units" << unitsNamed;
    const cli::CommandOutput printed = run(args);
    QCOMPARE(printed.status, 0);
    QVERIFY(printed.err.isEmpty());
    QCOMPARE(printed.out, windowBytes);
    // A metric series' columns say its units.
    const bool metric = series.startsWith(QLatin1Char('M'));
    QCOMPARE(windowBytes.contains("Basic Major Diameter (mm),Pitch (mm),Tensile Stress Area (mm\xc2\xb2),Clamp Load (N)"), metric);
    QCOMPARE(windowBytes.contains("Torque (ft-lb),Torque (in-lb),Torque (N\xc2\xb7m)"), !metric || inchTorques);
}

void CommandLineWindowsTest::chartWithoutProofStrengthAsTheWindowSaysIt()
{
    // The window has no rows to show and says why; the command says the same and writes nothing.
    Program p;
    test::chooseMaterial(p, QStringLiteral("ISO 3506-1 A2-70"));
    QWidget *chart = p.openChart();
    QVERIFY(chart);
    QComboBox *basisBox = chart->findChild<QComboBox *>(QString::fromLatin1(chartwin::kBasis));
    basisBox->setCurrentIndex(basisBox->findText(QStringLiteral("75% of proof")));
    const QString said = chart->findChild<QLabel *>(QString::fromLatin1(chartwin::kMessage))->text();
    QVERIFY(said.contains(QStringLiteral("no proof strength")));

    // The same reason, each naming its own way out: the window its control, the command its option.
    const cli::CommandOutput o = run({"chart", "--series", "UNC", "--material", "ISO 3506-1 A2-70", "--basis", "proof"});
    QCOMPARE(o.status, cli::kStatusBadInput);
    QVERIFY(o.out.isEmpty());
    const QString reason = QStringLiteral("ISO 3506-1 A2-70 has no proof strength: ");
    QCOMPARE(said, reason + QStringLiteral("choose \"Percent of yield\" to chart it."));
    QCOMPARE(QString::fromUtf8(o.err), QStringLiteral("torvex chart: ") + reason + QStringLiteral("--basis yield charts it.\n"));

    // One rule for both: the window's Export refuses too, where it once wrote a header alone.
    test::FixtureDir out;
    p.savePath = out.path() + QStringLiteral("/export.csv");
    test::press(chart, chartwin::kExport);
    QCOMPARE(p.warnings.size(), 1);
    QVERIFY2(p.warnings.front().contains(reason), qPrintable(p.warnings.front()));
    QVERIFY(!QFile::exists(p.savePath));
}

QTEST_MAIN(CommandLineWindowsTest)
#include "tst_command_line_windows.moc"
