// The torque chart window through the real main window: its menu item and one copy, the
// series it starts at, live updates from the material window, the options and the nut
// factor table, the marked rows and the plot, export, copy, paged print and bad files.
#include "app/main_window.h"
#include "chart/torque_chart_model.h"
#include "chart/torque_chart_names.h"
#include "chart/torque_chart_window.h"
#include "nutfactor/nut_factor_window_names.h"
#include "nutfactor/nut_factors.h"
#include "ui/report_printer.h"
#include "materials/material_window_names.h"
#include "test_support.h"
#include "ui/window_fit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtTest>

#include <memory>

using namespace torvex;

namespace {

const QString kShippedData = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
const QString kB7 = QStringLiteral("ASTM A193 B7, to 2 1/2 in.");

using test::RecordingPrinter;

struct Program : test::ProgramFixture {
    explicit Program(const QString &dataDir = kShippedData, ReportPrinter *printer = nullptr)
        : test::ProgramFixture(dataDir, printer)
    {
    }

    TorqueChartWindow *open()
    {
        test::trigger(main.get(), mainwin::kTorqueChart);
        QCoreApplication::processEvents();
        return window();
    }
    TorqueChartWindow *window() const
    {
        const auto all = main->findChildren<TorqueChartWindow *>();
        return all.size() == 1 ? all.front() : nullptr;
    }
    template <typename W> W *part(const char *name) const { return test::part<W>(window(), name); }
    QTableView *table() const { return part<QTableView>(chartwin::kTable); }
    QString message() const { return part<QLabel>(chartwin::kMessage)->text(); }
    QComboBox *series() const { return part<QComboBox>(chartwin::kSeries); }
    QComboBox *basis() const { return part<QComboBox>(chartwin::kBasis); }
    void press(const char *name) const { test::press(window(), name); }

    // The table as the user sees it: the headers, then every row's texts.
    QVector<QStringList> shown() const
    {
        const QAbstractItemModel *m = table()->model();
        QVector<QStringList> out(1);
        for (int c = 0; c < m->columnCount(); ++c)
            if (!table()->isColumnHidden(c))
                out[0] << m->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < m->rowCount(); ++r) {
            out << QStringList();
            for (int c = 0; c < m->columnCount(); ++c)
                if (!table()->isColumnHidden(c))
                    out.back() << m->index(r, c).data().toString();
        }
        return out;
    }
    int rowOf(const QString &designation) const
    {
        const QVector<QStringList> t = shown();
        for (int r = 1; r < t.size(); ++r)
            if (t[r][0] == designation)
                return r - 1;
        return -1;
    }
    QString cell(const QString &designation, ChartColumn column) const
    {
        const int r = rowOf(designation);
        return r < 0 ? QString() : table()->model()->index(r, int(column)).data().toString();
    }
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &i : table()->selectionModel()->selectedRows())
            rows << i.row();
        return rows;
    }

    // The user's clicks in the other windows.
    void clickMaterial(const QString &name) { test::chooseMaterial(*this, name, false); }
    void chooseThread(Series s, const QString &designation)
    {
        const ThreadLookUp found = lookUpThread(main->services().dataDir, s, designation);
        QVERIFY2(found.record, qPrintable(designation));
        main->calculation().clickThread(*found.record);
    }
    void triggerMenu(const char *name) { test::trigger(main.get(), name); }
    void takeNutFactorRow(int row)
    {
        triggerMenu(mainwin::kNutFactorTable);
        QWidget *nuts = main->findChild<QWidget *>(QString::fromLatin1(nutwin::kWindow));
        QVERIFY(nuts);
        QTest::mouseDClick(nuts->findChild<QWidget *>(nutwin::valueCell(row)), Qt::LeftButton);
    }

    QScatterSeries *points(const char *name) const
    {
        return part<QChartView>(chartwin::kPlot)->chart()->findChild<QScatterSeries *>(QString::fromLatin1(name));
    }
};

QByteArray shippedFile(const QString &name)
{
    QFile f(kShippedData + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines a printed header takes: from the first line under the heading to its rule.
// The lines before the header: the heading and its notes, then a blank line.
int headerStart(const QStringList &document) { return int(document.indexOf(QString())) + 1; }

QStringList printedHeader(const QStringList &document)
{
    const int rule = int(std::find_if(document.begin(), document.end(),
                                      [](const QString &l) { return l.startsWith(QStringLiteral("-----")); })
                         - document.begin());
    return document.mid(headerStart(document), rule - headerStart(document) + 1);
}

} // namespace

class TorqueChartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QGuiApplication::clipboard()->clear(); }
    void menuOpensOneCopy();
    void seriesStartsAtTheChosenThread_data();
    void seriesStartsAtTheChosenThread();
    void followsTheCalculationLive();
    void metricUnitsChoice();
    void proofBasis();
    void headersAndMarkedRows();
    void plotHasOnePointPerRow();
    void exportReadBack();
    void copyPutsTabText();
    void printRepeatsTheHeader_data();
    void printRepeatsTheHeader();
    void badThreadFile_data();
    void badThreadFile();
    void badPropertyFile();
    void overProofMarked();
    void plotOnePointPerPixel();
    void threadTableReplaced();
    void plotLooksLikeTheWindow();
    void chosenRowStaysInView();
};

void TorqueChartWindowTest::menuOpensOneCopy()
{
    Program p;
    QMenu *ref = p.main->findChild<QMenu *>(mainwin::kReferenceMenu);
    QVERIFY(ref);
    const QList<QAction *> items = ref->actions();
    auto at = [&items](const char *name) {
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->objectName() == QLatin1String(name))
                return i;
        return -1;
    };
    QVERIFY(at(mainwin::kProfile) >= 0);
    QCOMPARE(at(mainwin::kTorqueChart), at(mainwin::kProfile) + 1);
    QCOMPARE(items[at(mainwin::kTorqueChart)]->text(), QStringLiteral("Torque Chart..."));

    TorqueChartWindow *w = p.open();
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("TorqueChart"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Torque Chart"));
    QVERIFY(w->isWindow() && w->isVisible() && !w->isModal());
    QVERIFY(w->minimumSize() != w->maximumSize()); // resizable

    // A second opening brings the open copy forward rather than making another.
    QCOMPARE(p.open(), w);
    // It opens wide enough for every column: no horizontal scrolling, even for the largest
    // values (the strongest material, 100 % of yield, the largest nut factor). A screen too
    // narrow for that (the offscreen one is 800 pixels wide) gets a window as wide as the
    // screen leaves room for, and the table scrolls.
    const int room = w->screen()->availableGeometry().width() - kAssumedFrame.left() - kAssumedFrame.right();
    const bool wideEnough = w->width() < room;
    QVERIFY(wideEnough || w->width() == room);
    // A screen of 1920 pixels (the second run of this test) has room for every column.
    if (room >= 1600)
        QVERIFY(wideEnough);
    p.clickMaterial(QStringLiteral("ISO 898-1 Property Class 12.9"));
    p.triggerMenu(test::percentItem(100));
    p.takeNutFactorRow(1);
    for (const char *series : {"Coarse (UNC)", "Extra Fine (UNEF)"}) {
        p.series()->setCurrentIndex(p.series()->findText(series));
        QCoreApplication::processEvents();
        QCOMPARE(p.table()->horizontalScrollBar()->isVisible(), !wideEnough);
        if (wideEnough)
            QVERIFY(p.table()->viewport()->width() >= p.table()->horizontalHeader()->length());
        // Sized once at opening, every column still holds its widest text whole.
        const QAbstractItemView *view = p.table();
        for (int c = 0; c < kChartColumnCount; ++c)
            QVERIFY2(view->sizeHintForColumn(c) <= p.table()->columnWidth(c), qPrintable(QString::number(c)));
    }

    // Closed, it starts fresh the next time.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p.window());
    QVERIFY(p.open());
}

void TorqueChartWindowTest::seriesStartsAtTheChosenThread_data()
{
    QTest::addColumn<int>("series"); // 0: no thread chosen
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no thread") << 0 << "" << "Coarse (UNC)";
    QTest::newRow("coarse") << int(Series::Coarse) << "1/2-13 UNC" << "Coarse (UNC)";
    QTest::newRow("fine") << int(Series::Fine) << "1/2-20 UNF" << "Fine (UNF)";
    QTest::newRow("extra fine") << int(Series::ExtraFine) << "1/4-32 UNEF" << "Extra Fine (UNEF)";
    // A metric designation names no series: the table that lists it does.
    QTest::newRow("metric coarse") << int(Series::MetricCoarse) << "M10x1.5" << "Metric Coarse (M)";
    QTest::newRow("metric fine") << int(Series::MetricFine) << "M10x1.25" << "Metric Fine (MF)";
}

void TorqueChartWindowTest::seriesStartsAtTheChosenThread()
{
    QFETCH(int, series);
    QFETCH(QString, designation);
    QFETCH(QString, shown);
    Program p;
    p.clickMaterial(kGrade5);
    if (series)
        p.chooseThread(Series(series), designation);
    QVERIFY(p.open());
    QCOMPARE(p.series()->currentText(), shown);
    QCOMPARE(p.basis()->currentText(), QStringLiteral("Percent of yield"));
    const QList<int> expected = series ? QList<int>{p.rowOf(designation)} : QList<int>{};
    QCOMPARE(p.selectedRows(), expected);
    if (series)
        QVERIFY(expected.front() >= 0);

    // Another thread clicked while the chart is open: its row is the selected one.
    if (series == int(Series::Coarse)) {
        p.chooseThread(Series::Coarse, QStringLiteral("3/4-10 UNC"));
        QCOMPARE(p.selectedRows(), QList<int>{p.rowOf(QStringLiteral("3/4-10 UNC"))});
    }
}

// A metric series in mm, N and N·m; its Units choice, shown for it alone, adds the torques in
// ft-lb and in-lb, as wide as a Unified series shows them though the window opened without.
void TorqueChartWindowTest::metricUnitsChoice()
{
    Program p;
    p.clickMaterial(QStringLiteral("ISO 898-1 Property Class 10.9"));
    p.chooseThread(Series::MetricCoarse, QStringLiteral("M10x1.5"));
    QVERIFY(p.open());
    auto *units = p.part<QComboBox>(chartwin::kUnits);
    QVERIFY(units->isVisible());
    QCOMPARE(p.shown().front(), (QStringList{"Designation", "Basic Major Diameter (mm)", "Pitch (mm)",
                                             "Tensile Stress Area (mm²)", "Clamp Load (N)", "Torque (N·m)",
                                             "Recommended Torque", "Size Range", "Check"}));
    units->setCurrentIndex(1);
    QCOMPARE(p.shown().front().mid(5, 3), (QStringList{"Torque (ft-lb)", "Torque (in-lb)", "Torque (N·m)"}));
    QHeaderView *header = p.table()->horizontalHeader();
    for (ChartColumn c : {ChartColumn::TorqueFtLb, ChartColumn::TorqueInLb})
        QVERIFY2(p.table()->columnWidth(int(c)) >= header->sectionSizeHint(int(c)),
                 qPrintable(QString::number(p.table()->columnWidth(int(c)))));
    // The Recommended Torque is the main window's, in N·m: M10x1.5, 10.9 (940 MPa), K 0.2, 50 %:
    // 0.2 x 0.010 x 0.5 x 940 x 57.99 = 54.51 N·m, whole from 10 up.
    QCOMPARE(p.cell(QStringLiteral("M10x1.5"), ChartColumn::Recommended), QStringLiteral("55 N·m"));
    p.series()->setCurrentIndex(p.series()->findData(int(Series::Coarse)));
    QVERIFY(!units->isVisible());
    QCOMPARE(p.shown().front().mid(1, 4), (QStringList{"Basic Major Diameter (in.)", "Threads per Inch",
                                                       "Tensile Stress Area (sq. in.)", "Clamp Load (lbf)"}));
}

void TorqueChartWindowTest::followsTheCalculationLive()
{
    Program p;
    QVERIFY(p.open());
    QCOMPARE(p.table()->model()->rowCount(), 0);
    QVERIFY2(p.message().contains(QStringLiteral("No material")), qPrintable(p.message()));

    // B7 at 50 % of 105 ksi: 1/2-13 UNC, As 0.1419 sq in, F = 52.5 x 0.1419 x 1000 = 7450 lbf,
    // T = 0.2 x 0.5 x 7450 = 745 in-lb.
    p.clickMaterial(kB7);
    QCOMPARE(p.table()->model()->rowCount(), loadThreadTable(kShippedData, Series::Coarse).table.records.size());
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::ClampLoad), QStringLiteral("7450"));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::TorqueInLb), QStringLiteral("745"));
    QVERIFY2(p.message().contains(kB7), qPrintable(p.message()));

    // Options > 60 %: F = 63 x 0.1419 x 1000 = 8940 lbf.
    p.triggerMenu(test::percentItem(60));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::ClampLoad), QStringLiteral("8940"));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::TorqueInLb), QStringLiteral("894"));

    // A nut factor taken from the table (0.3): 0.3 x 0.5 x 8940 = 1341 in-lb; the main
    // window's number, 0.3 x 0.6 x 0.5 x 105 x 0.1419 / 0.012 = 111.7 ft-lb, follows too.
    p.takeNutFactorRow(1);
    QCOMPARE(kNutFactorRows[1].value, 0.3f);
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::TorqueInLb), QStringLiteral("1341"));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::Recommended), QStringLiteral("112 ft-lbs."));
    QVERIFY2(p.message().contains(QStringLiteral("K = 0.3")), qPrintable(p.message()));

    // Another material clicked: the chart changes with it.
    p.clickMaterial(kGrade5);
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::ClampLoad), QStringLiteral("7833")); // 55.2 x 0.1419 x 1000 = 7832.9
}

void TorqueChartWindowTest::proofBasis()
{
    Program p;
    p.clickMaterial(kGrade5);
    QVERIFY(p.open());
    p.basis()->setCurrentIndex(p.basis()->findText(QStringLiteral("75% of proof")));
    // Grade 5, 75 % of 85 ksi, K 0.2: 1/2-13 UNC 9046 lbf, 75.4 ft-lb, as "Common Bolt
    // Tightening Torques" (Emerson Bettis 500 manual E2K-405-0218, appendix A.7) publishes it.
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::ClampLoad), QStringLiteral("9046"));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::TorqueFtLb), QStringLiteral("75.38"));
    // No main window torque of a share of yield beside it: the column is gone, and back on
    // the yield basis with the width it had.
    const int recommended = int(ChartColumn::Recommended);
    QVERIFY(p.table()->isColumnHidden(recommended));
    QVERIFY(!p.shown().front().contains("Recommended Torque"));
    p.basis()->setCurrentIndex(p.basis()->findText(QStringLiteral("Percent of yield")));
    QVERIFY(!p.table()->isColumnHidden(recommended));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::Recommended), QStringLiteral("54 ft-lbs."));
    QVERIFY(p.table()->columnWidth(recommended) >= p.table()->horizontalHeader()->sectionSizeHint(recommended));
    p.basis()->setCurrentIndex(p.basis()->findText(QStringLiteral("75% of proof")));

    // B7's standard gives no proof strength: the table is empty and says why, and so does
    // the empty plot, in place of a legend of no points.
    p.clickMaterial(kB7);
    QCOMPARE(p.table()->model()->rowCount(), 0);
    QVERIFY2(p.message().contains(QStringLiteral("no proof strength")), qPrintable(p.message()));
    QVERIFY(p.warnings.isEmpty());
    QChart *plot = p.part<QChartView>(chartwin::kPlot)->chart();
    QCOMPARE(plot->title(), p.message().toHtmlEscaped());
    QVERIFY(!plot->legend()->isVisible());
    p.clickMaterial(kGrade5);
    QCOMPARE(plot->title(), QString());
    QVERIFY(plot->legend()->isVisible());
}

void TorqueChartWindowTest::headersAndMarkedRows()
{
    Program p;
    p.clickMaterial(kGrade5); // 1/4 to 1 in.
    QVERIFY(p.open());
    QCOMPARE(p.shown().front(),
             QStringList({"Designation", "Basic Major Diameter (in.)", "Threads per Inch", "Tensile Stress Area (sq. in.)",
                          "Clamp Load (lbf)", "Torque (ft-lb)", "Torque (in-lb)", QString::fromUtf8("Torque (N\xc2\xb7m)"),
                          "Recommended Torque", "Size Range", "Check"}));

    const QAbstractItemModel *m = p.table()->model();
    struct Case { const char *designation; QString range; std::optional<QColor> colour; };
    for (const Case &c : {Case{"#10-24 UNC", "outside the standard", TorqueChartModel::outsideColour()},
                          Case{"1/4-20 UNC", "in range", std::nullopt},
                          Case{"1-8 UNC", "in range", std::nullopt},
                          Case{"1 1/8-7 UNC", "values for over 1 to 1 1/2 in.", TorqueChartModel::otherRecordColour()}}) {
        const int r = p.rowOf(c.designation);
        QVERIFY2(r >= 0, c.designation);
        QCOMPARE(p.cell(c.designation, ChartColumn::SizeRange), c.range);
        // Every cell of a marked row stands on its colour, the others on none.
        for (int col = 0; col < m->columnCount(); ++col) {
            const QVariant background = m->index(r, col).data(Qt::BackgroundRole);
            QCOMPARE(background.isValid(), c.colour.has_value());
            if (c.colour)
                QCOMPARE(background.value<QColor>(), *c.colour);
        }
    }
}

void TorqueChartWindowTest::plotHasOnePointPerRow()
{
    Program p;
    p.clickMaterial(kGrade5);
    p.chooseThread(Series::Coarse, QStringLiteral("1/2-13 UNC"));
    QVERIFY(p.open());
    QScatterSeries *inRange = p.points(chartwin::kPointsInRange);
    QScatterSeries *other = p.points(chartwin::kPointsOtherRecord);
    QScatterSeries *metric = p.points(chartwin::kPointsMetric);
    QScatterSeries *over = p.points(chartwin::kPointsOverLimit);
    QScatterSeries *chosen = p.points(chartwin::kPointChosen);
    QVERIFY(inRange && other && metric && over && chosen);

    // Grade 5 to 1 in. at 50 %: its own sizes, the sizes of its record over 1 in., and none
    // below 1/4 in. or over 1 1/2 in., where no record of the grade holds.
    const QVector<ChartRow> &rows = p.window()->chart().rows;
    int own = 0, fromOther = 0, none = 0;
    for (const ChartRow &r : rows) {
        const QPointF point(r.basicMajorDia, r.torqueFtLb);
        QScatterSeries *expected = !r.hasTorque ? nullptr : r.applying.fit == RecordFit::OtherOfGrade ? other : inRange;
        for (QScatterSeries *s : {inRange, other, metric, over})
            QCOMPARE(s->points().contains(point), s == expected);
        own += expected == inRange;
        fromOther += expected == other;
        none += !expected;
    }
    QCOMPARE(own, 10);      // 1/4 to 1 in.
    QCOMPARE(fromOther, 4); // 1 1/8 to 1 1/2 in.
    QCOMPARE(none, 19);     // #1 to #12, 1 3/4 to 4 in.
    QCOMPARE(inRange->count(), own);
    QCOMPARE(other->count(), fromOther);
    QCOMPARE(inRange->name(), "In the size range");
    QCOMPARE(chosen->points(), QList<QPointF>{QPointF(0.5, rows[p.rowOf("1/2-13 UNC")].torqueFtLb)});

    // Both axes logarithmic, titled with their units, spanning every point.
    const QList<QAbstractAxis *> axes = inRange->attachedAxes();
    QCOMPARE(axes.size(), 2);
    QStringList titles;
    for (QAbstractAxis *a : axes) {
        auto *log = qobject_cast<QLogValueAxis *>(a);
        QVERIFY(log);
        titles << log->titleText();
        for (const ChartRow &r : rows) {
            if (!r.hasTorque)
                continue;
            const double v = a->orientation() == Qt::Horizontal ? r.basicMajorDia : r.torqueFtLb;
            QVERIFY(log->min() < v && v < log->max());
        }
    }
    titles.sort();
    QCOMPARE(titles, QStringList({"Basic Major Diameter (in.)", "Torque (ft-lb)"}));

    // A new series: as many points as its rows, and no chosen thread in it.
    p.series()->setCurrentIndex(p.series()->findText(QStringLiteral("Extra Fine (UNEF)")));
    int withTorque = 0;
    for (const ChartRow &r : p.window()->chart().rows)
        withTorque += r.hasTorque;
    QCOMPARE(inRange->count() + other->count(), withTorque);
    QCOMPARE(p.table()->model()->rowCount(), loadThreadTable(kShippedData, Series::ExtraFine).table.records.size());
    QCOMPARE(chosen->count(), 0);
    QVERIFY(p.selectedRows().isEmpty());
}

void TorqueChartWindowTest::exportReadBack()
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    Program p;
    p.clickMaterial(kGrade5);
    QVERIFY(p.open());
    p.series()->setCurrentIndex(p.series()->findText(QStringLiteral("Fine (UNF)")));

    // A cancel in the dialog writes nothing.
    p.press(chartwin::kExport);
    QCOMPARE(p.saveProposals, QStringList{"torque-chart-unf.csv"});

    test::FixtureDir out;
    p.savePath = out.path() + "/chart.csv";
    QVERIFY(!QFile::exists(p.savePath));
    p.press(chartwin::kExport);
    QVERIFY(p.warnings.isEmpty());

    const char *script = "import csv, json, sys\n"
                         "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                         "    print(json.dumps(list(csv.reader(f, strict=True))))\n";
    QProcess run;
    run.start(python, {"-c", script, p.savePath});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    const QJsonArray rows = QJsonDocument::fromJson(run.readAllStandardOutput()).array();
    QVector<QStringList> read;
    for (const QJsonValue &row : rows) {
        read << QStringList();
        for (const QJsonValue &v : row.toArray())
            read.back() << v.toString();
    }
    // The table's cells, but Recommended as a number with its unit beside it.
    QCOMPARE(read, p.window()->chart().exportCells());
    QCOMPARE(read.front().mid(int(ChartColumn::Recommended), 2), QStringList({"Recommended Torque", "Recommended Torque Unit"}));
    QCOMPARE(read.size(), p.shown().size());
    for (int r = 0; r < read.size(); ++r) {
        QStringList joined = read[r];
        if (r == 0)
            joined[int(ChartColumn::Recommended)] = p.shown()[0][int(ChartColumn::Recommended)];
        else if (!joined[int(ChartColumn::Recommended) + 1].isEmpty())
            joined[int(ChartColumn::Recommended)] += ' ' + joined[int(ChartColumn::Recommended) + 1];
        joined.removeAt(int(ChartColumn::Recommended) + 1);
        QCOMPARE(joined, p.shown()[r]);
    }
    QVERIFY(read.size() > 20);

    // A folder that does not exist: the user is told, nothing else happens.
    p.savePath = out.path() + "/no such folder/chart.csv";
    p.press(chartwin::kExport);
    QCOMPARE(p.warnings.size(), 1);
    QVERIFY2(p.warnings.front().contains("chart.csv"), qPrintable(p.warnings.front()));
}

void TorqueChartWindowTest::copyPutsTabText()
{
    Program p;
    p.clickMaterial(kB7);
    QVERIFY(p.open());
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto pastedCells = [clipboard] {
        QVector<QStringList> cells;
        for (const QString &line : clipboard->text().split('\n', Qt::SkipEmptyParts))
            cells << line.split('\t');
        return cells;
    };

    p.press(chartwin::kCopy);
    const QVector<QStringList> exported = p.window()->chart().exportCells();
    QCOMPARE(pastedCells(), exported);

    // Ctrl+C in the table copies the whole chart too, not one cell.
    clipboard->clear();
    p.table()->setFocus();
    p.table()->setCurrentIndex(p.table()->model()->index(3, 2));
    QTest::keySequence(p.table(), QKeySequence::Copy);
    QCOMPARE(pastedCells(), exported);
    // And from anywhere else in the window.
    clipboard->clear();
    p.series()->setFocus();
    QTest::keySequence(p.series(), QKeySequence::Copy);
    QCOMPARE(pastedCells(), exported);
}

void TorqueChartWindowTest::printRepeatsTheHeader_data()
{
    QTest::addColumn<int>("pageLines");
    QTest::newRow("one long page") << 0;
    QTest::newRow("12 lines a page") << 12;
    QTest::newRow("20 lines a page") << 20;
}

void TorqueChartWindowTest::printRepeatsTheHeader()
{
    QFETCH(int, pageLines);
    RecordingPrinter printer;
    printer.copies = 2;
    printer.pageLines = pageLines;
    Program p(kShippedData, &printer);
    p.clickMaterial(kGrade5);
    p.triggerMenu(test::percentItem(40));
    QVERIFY(p.open());
    p.press(chartwin::kPrint);

    QCOMPARE(printer.documents.size(), 2); // one document per copy
    QCOMPARE(printer.documents[0], printer.documents[1]);
    const QStringList doc = printer.documents[0];
    QCOMPARE(doc.front(), QStringLiteral("Torque Chart: %1, K = 0.2, 40% of yield (0.4 x 92 ksi = 36.8 ksi), Coarse (UNC)").arg(kGrade5));
    const QStringList header = printedHeader(doc);
    QVERIFY(header.size() >= 2);

    // Every page after the first starts with the header; every row is printed once, in order.
    QStringList rows;
    // Grade 5 to 1 in. charts its sizes over 1 in. from its record over 1 in., and says so.
    QCOMPARE(doc.mid(1, headerStart(doc) - 2), p.window()->chart().notes().split('\n'));
    QVERIFY(doc[1].contains("SAE J429 Grade 5, over 1 to 1 1/2 in."));
    for (int at = headerStart(doc) + header.size(); at < doc.size(); ++at) {
        if (pageLines > 0 && at % pageLines == 0) {
            QCOMPARE(doc.mid(at, header.size()), header);
            at += header.size() - 1;
            continue;
        }
        rows << doc[at];
    }
    if (pageLines > 0)
        QVERIFY(doc.size() > 2 * pageLines); // three pages at least, two with the header again
    const QVector<ChartRow> &chartRows = p.window()->chart().rows;
    QCOMPARE(rows.size(), chartRows.size());
    // Fixed-pitch columns: each value ends (or starts, for text) where its header does.
    const QString lastHeaderLine = header[header.size() - 2];
    QVERIFY2(lastHeaderLine.startsWith(QStringLiteral("Designation")), qPrintable(lastHeaderLine));
    const int recommendedAt = lastHeaderLine.indexOf(QStringLiteral("Torque"), lastHeaderLine.indexOf("(N"));
    for (int i = 0; i < rows.size(); ++i) {
        QVERIFY2(rows[i].startsWith(chartRows[i].designation + QLatin1Char(' ')), qPrintable(rows[i]));
        if (chartRows[i].recommended)
            QCOMPARE(rows[i].indexOf(chartRows[i].recommendedText()), recommendedAt);
    }
}

void TorqueChartWindowTest::badThreadFile_data()
{
    QTest::addColumn<QByteArray>("coarse"); // empty: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("ends early") << QByteArray("3\n\"1/4-20 UNC\",0.25,20,0.2,0.2,0.2,3,7,0.03,0.0318,0,0,0,0,0,0,0,0,0,0,0,0\n");
}

void TorqueChartWindowTest::badThreadFile()
{
    QFETCH(QByteArray, coarse);
    Program p(QString{});
    for (const char *name : {"matl2.CSV", "matlprop.CSV", "DIMUNEF.CSV"})
        p.dir.write(name, shippedFile(name));
    if (!coarse.isEmpty())
        p.dir.write("DIMUNC.CSV", coarse);
    p.clickMaterial(kB7);

    QVERIFY(p.open());
    QCOMPARE(p.warnings.size(), 1);
    QVERIFY2(p.warnings.front().contains("DIMUNC.CSV"), qPrintable(p.warnings.front()));
    QCOMPARE(p.table()->model()->rowCount(), 0);
    QCOMPARE(p.message(), p.warnings.front());

    // Live updates meet the same fault: no more messages.
    p.triggerMenu(test::percentItem(60));
    p.clickMaterial(kGrade5);
    QCOMPARE(p.warnings.size(), 1);

    // Still usable: a good series fills the table, and its export and copy work.
    p.series()->setCurrentIndex(p.series()->findText(QStringLiteral("Extra Fine (UNEF)")));
    QCOMPARE(p.table()->model()->rowCount(), 25);
    p.press(chartwin::kCopy);
    QCOMPARE(QGuiApplication::clipboard()->text().count('\n'), 26);
    // A missing fine table is another fault: told once.
    p.series()->setCurrentIndex(p.series()->findText(QStringLiteral("Fine (UNF)")));
    QCOMPARE(p.warnings.size(), 2);
    QVERIFY2(p.warnings.back().contains("DIMUNF.CSV"), qPrintable(p.warnings.back()));
    // Back at coarse the fault is told again, since another file was met in between.
    p.series()->setCurrentIndex(p.series()->findText(QStringLiteral("Coarse (UNC)")));
    QCOMPARE(p.warnings.size(), 3);
    QCOMPARE(p.table()->model()->rowCount(), 0);
}

void TorqueChartWindowTest::badPropertyFile()
{
    Program p(QString{});
    for (const char *name : {"matl2.CSV", "DIMUNC.CSV"})
        p.dir.write(name, shippedFile(name));
    p.dir.write("matlprop.CSV", "2\n\"SAE J429 Grade 5, 1/4 to 1 in.\",0.25,1,85,120\n");
    p.clickMaterial(kGrade5);
    QVERIFY(p.open());
    p.triggerMenu(test::percentItem(60));

    // The chart stands, its size ranges unknown; the fault is in the window, not a message box.
    QVERIFY(p.warnings.isEmpty());
    QCOMPARE(p.table()->model()->rowCount(), 33);
    for (const QStringList &row : p.shown().mid(1))
        QCOMPARE(row[int(ChartColumn::SizeRange)], QStringLiteral("unknown"));
    QVERIFY2(p.message().contains("matlprop.CSV"), qPrintable(p.message()));
    QCOMPARE(p.points(chartwin::kPointsInRange)->count(), 33);
    QCOMPARE(p.points(chartwin::kPointsInRange)->name(), "Size range unknown");
}

// ISO 898-1 10.9 at 90 % of yield: every row over proof, marked in the table and the plot.
void TorqueChartWindowTest::overProofMarked()
{
    Program p;
    p.clickMaterial(QStringLiteral("ISO 898-1 Property Class 10.9"));
    p.triggerMenu(test::percentItemName(90).toLatin1().constData());
    QVERIFY(p.open());
    const QAbstractItemModel *m = p.table()->model();
    int over = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString check = m->index(r, int(ChartColumn::Check)).data().toString();
        const QString range = m->index(r, int(ChartColumn::SizeRange)).data().toString();
        QVERIFY2(range != "in range", qPrintable(range)); // a metric class on a Unified thread
        if (range == "outside the standard") {
            QCOMPARE(check, QString());
            continue;
        }
        QCOMPARE(check, QStringLiteral("over proof"));
        QCOMPARE(m->index(r, 0).data(Qt::BackgroundRole).value<QColor>(), TorqueChartModel::overLimitColour());
        ++over;
    }
    QVERIFY(over > 20);
    QCOMPARE(p.points(chartwin::kPointsOverLimit)->count(), over);
    QCOMPARE(p.points(chartwin::kPointsInRange)->count(), 0);
    QCOMPARE(p.points(chartwin::kPointsMetric)->count(), 0);
    QVERIFY2(p.message().contains("the standard covers metric threads; its values are used as given"), qPrintable(p.message()));
}

// Rows that would cover each other in the plot are drawn once: 300 rows of three threads.
void TorqueChartWindowTest::plotOnePointPerPixel()
{
    Program p(QString{});
    for (const char *name : {"matl2.CSV", "matlprop.CSV", "DIMUNF.CSV", "DIMUNEF.CSV"})
        p.dir.write(name, shippedFile(name));
    QByteArray coarse = "300\n";
    const char *threads[] = {",0.25,20,0.2,0.2,0.2,3,7,0.03,0.0318", ",0.5,13,0.4,0.4,0.4,3,7,0.12,0.1419",
                             ",0.75,10,0.6,0.6,0.6,3,7,0.3,0.334"};
    for (int i = 0; i < 300; ++i)
        coarse += "\"" + QByteArray::number(i) + "-x UNC\"" + threads[i % 3] + ",0,0,0,0,0,0,0,0,0,0,0,0\n";
    p.dir.write("DIMUNC.CSV", coarse);
    p.clickMaterial(kGrade5);
    QVERIFY(p.open());
    QCOMPARE(p.table()->model()->rowCount(), 300);
    QScatterSeries *points = p.points(chartwin::kPointsInRange);
    QCOMPARE(points->count(), 3);
    for (const ChartRow &r : p.window()->chart().rows)
        QVERIFY2(points->points().contains(QPointF(r.basicMajorDia, r.torqueFtLb)), qPrintable(r.designation));
}

// The thread file replaced while the windows are open: the chart says its row is the file's
// and shows no main window torque beside it.
void TorqueChartWindowTest::threadTableReplaced()
{
    Program p(QString{});
    for (const char *name : {"matl2.CSV", "matlprop.CSV", "DIMUNC.CSV", "DIMUNF.CSV", "DIMUNEF.CSV"})
        p.dir.write(name, shippedFile(name));
    p.clickMaterial(kGrade5);
    p.chooseThread(Series::Coarse, QStringLiteral("1/2-13 UNC"));
    QVERIFY(p.open());
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::Recommended), QStringLiteral("54 ft-lbs."));
    QVERIFY(!p.message().contains("now gives other values"));

    p.dir.write("DIMUNC.CSV", QByteArray(shippedFile("DIMUNC.CSV")).replace(",0.1419,", ",0.2838,"));
    p.triggerMenu(test::percentItem(60)); // any change rebuilds the chart from the files
    QVERIFY2(p.message().contains("The thread table now gives other values for 1/2-13 UNC"), qPrintable(p.message()));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::TensileStressArea), QStringLiteral("0.2838"));
    QCOMPARE(p.cell("1/2-13 UNC", ChartColumn::Recommended), QString());
}

// The plot in the window's type and on its grey; the legend draws each mark as the plot
// does (the chosen thread's ring); a designation from the file is never read as markup.
void TorqueChartWindowTest::plotLooksLikeTheWindow()
{
    Program p(QString{});
    for (const char *name : {"matl2.CSV", "matlprop.CSV", "DIMUNF.CSV", "DIMUNEF.CSV"})
        p.dir.write(name, shippedFile(name));
    p.dir.write("DIMUNC.CSV", "1\n\"<b>1/2</b>-13 UNC\",0.5,13,0.4,0.4,0.4,3,7,0.12,0.1419,0,0,0,0,0,0,0,0,0,0,0,0\n");
    p.clickMaterial(kGrade5);
    p.chooseThread(Series::Coarse, QStringLiteral("<b>1/2</b>-13 UNC"));
    QVERIFY(p.open());
    QChart *plot = p.part<QChartView>(chartwin::kPlot)->chart();
    const QString family = p.window()->font().family();
    QCOMPARE(plot->legend()->font().family(), family);
    QCOMPARE(plot->titleFont().family(), family);
    for (QAbstractAxis *axis : plot->axes()) {
        QCOMPARE(axis->labelsFont().family(), family);
        QCOMPARE(axis->titleFont().family(), family);
    }
    QCOMPARE(plot->backgroundBrush().color(), p.window()->palette().color(QPalette::Window));
    QCOMPARE(plot->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
    QScatterSeries *chosen = p.points(chartwin::kPointChosen);
    QCOMPARE(chosen->count(), 1);
    QCOMPARE(chosen->name(), QStringLiteral("Chosen: &lt;b&gt;1/2&lt;/b&gt;-13 UNC"));
}

void TorqueChartWindowTest::chosenRowStaysInView()
{
    Program p;
    p.clickMaterial(kGrade5);
    p.chooseThread(Series::Coarse, QStringLiteral("3 1/2-4 UNC")); // near the end of the table
    TorqueChartWindow *w = p.open();
    QVERIFY(w);
    for (const QSize &size : {QSize(480, 300), QSize(900, 360), QSize(420, 480)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        const int row = p.rowOf("3 1/2-4 UNC");
        const QRect cell = p.table()->visualRect(p.table()->model()->index(row, 0));
        QVERIFY2(p.table()->viewport()->rect().intersects(cell), qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }
    // On a wide window the last column takes the room that is left: no blank beside the table.
    w->resize(2000, 600);
    QCoreApplication::processEvents();
    QCOMPARE(p.table()->horizontalHeader()->length(), p.table()->viewport()->width());
}

QTEST_MAIN(TorqueChartWindowTest)
#include "tst_torque_chart_window.moc"
