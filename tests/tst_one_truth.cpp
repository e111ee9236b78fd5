// One truth on screen: whatever the user does in the thread and material windows (click and
// Cancel, the close box, Escape, OK with nothing chosen, typing into a field, the keyboard),
// the thread and material the main window shows, the values of the calculation, the printed
// report and the torque after Calculate belong together, and the joint details and the
// torque chart show that same torque. Driven through the main window's own buttons.
#include "analysis/joint_analysis_names.h"
#include "app/main_window.h"
#include "app/report.h"
#include "base/bolt_load.h"
#include "base/number_format.h"
#include "chart/torque_chart_names.h"
#include "chart/torque_chart_window.h"
#include "joint/joint_details_names.h"
#include "materials/material_table.h"
#include "materials/material_window_names.h"
#include "test_support.h"
#include "threads/thread_window_names.h"

#include <QtTest>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace torvex;

namespace {

const QString kShippedData = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
const QString kGrade8 = QStringLiteral("SAE J429 Grade 8, 1/4 to 1 1/2 in.");

// One visit to a selection window: "thread" or "material", the series button to press (thread
// only, empty for none), the entry to choose (empty: none; "<Down>": the first Down key in the
// list; "<Home>" likewise) and the way out: OK, Cancel, Close (the close box), Escape, or Type
// (type "0.75" into the major diameter field, then OK).
struct Visit {
    QString window;
    QString series;
    QString entry;
    QString way;
};
using Visits = QList<Visit>;

struct Program : test::ProgramFixture {
    Program() : test::ProgramFixture(kShippedData) {}

    template <typename W = QWidget> W *mainPart(const char *name) const
    {
        return main->findChild<W *>(QString::fromLatin1(name));
    }

    void visit(const Visit &v)
    {
        const bool thread = v.window == QLatin1String("thread");
        bool done = false;
        test::whenModalShows([&](QWidget *modal) {
            QListWidget *list = modal->findChild<QListWidget *>(thread ? threadwin::kList : materialwin::kList);
            if (!v.series.isEmpty())
                QTest::mouseClick(modal->findChild<QPushButton *>(v.series), Qt::LeftButton);
            const auto caption = [modal](const char *name) { return modal->findChild<QLabel *>(name)->text(); };
            if (v.entry.startsWith(QLatin1Char('<'))) {
                list->setFocus();
                QTest::keyClick(list, v.entry == QLatin1String("<Home>") ? Qt::Key_Home : Qt::Key_Down);
            } else if (!v.entry.isEmpty()) {
                const auto found = list->findItems(v.entry, Qt::MatchExactly);
                if (found.size() == 1)
                    test::clickItem(found.front());
            }
            if (thread) {
                // What the thread window shows of the thread, it shows in the thread's units.
                const QString pitch = modal->findChild<QLineEdit *>(threadFieldName(ThreadsPerInch))->text();
                shownCaptions = {caption("Label2"), caption("Label3"), caption("Label14")};
                shownPitchField = pitch;
            }
            const char *ok = thread ? threadwin::kOk : materialwin::kOk;
            const char *cancel = thread ? threadwin::kCancel : materialwin::kCancel;
            if (v.way == QLatin1String("Type")) {
                auto *major = modal->findChild<QLineEdit *>(threadFieldName(BasicMajorDia));
                major->setFocus();
                major->selectAll();
                QTest::keyClicks(major, QStringLiteral("0.75"));
            }
            if (v.way == QLatin1String("OK") || v.way == QLatin1String("Type"))
                QTest::mouseClick(modal->findChild<QPushButton *>(ok), Qt::LeftButton);
            else if (v.way == QLatin1String("Cancel"))
                QTest::mouseClick(modal->findChild<QPushButton *>(cancel), Qt::LeftButton);
            else if (v.way == QLatin1String("Close"))
                modal->close();
            else
                QTest::keyClick(modal, Qt::Key_Escape);
            done = !modal->isVisible();
        });
        QTest::mouseClick(mainPart(thread ? mainwin::kThreadButton : mainwin::kMaterialButton), Qt::LeftButton);
        QVERIFY2(done, qPrintable(v.window + " window still open after " + v.way));
    }

    QString box(ValueBox b) const { return main->valueBoxText(b); }
    QString caption(const char *name) const { return mainPart<QLabel>(name)->text(); }
    QStringList shownCaptions;  // the thread window's at its last visit: major, pitch, a limit's
    QString shownPitchField;
    float boxNumber(ValueBox b) const { return box(b).toFloat(); }
};

} // namespace

class OneTruthTest : public QObject {
    Q_OBJECT
private slots:
    void theScreenAndTheCalculationAgree_data();
    void theScreenAndTheCalculationAgree();
    void aMetricThreadInItsOwnUnits_data();
    void aMetricThreadInItsOwnUnits();
};

void OneTruthTest::theScreenAndTheCalculationAgree_data()
{
    QTest::addColumn<Visits>("visits");
    QTest::addColumn<QString>("thread");   // shown in the main window at the end
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("torque");   // the box and its unit after Calculate

    const Visit halfInch{"thread", threadwin::kCoarse, "1/2-13 UNC", "OK"};
    const Visit grade5{"material", "", kGrade5, "OK"};
    // Hand arithmetic, K 0.2 and 50 % throughout:
    // 1/2-13 UNC, Grade 5: 0.1 x 0.5 x 92 x 0.1419 / 0.012 = 54.395 ft-lb.
    QTest::newRow("both taken over") << Visits{halfInch, grade5} << "1/2-13 UNC" << kGrade5 << "54 ft-lbs.";
    // The clicked thread was 1-8 UNC: 0.1 x 1 x 92 x 0.606 / 0.012 = 464.6, the 465 that stood
    // beside 1/2-13 UNC before Cancel put the thread back.
    for (const char *way : {"Cancel", "Close", "Escape"})
        QTest::newRow(qPrintable(QStringLiteral("thread clicked, then %1").arg(way)))
            << Visits{halfInch, grade5, {"thread", threadwin::kCoarse, "1-8 UNC", way}} << "1/2-13 UNC" << kGrade5
            << "54 ft-lbs.";
    // The clicked material was Grade 8: 0.1 x 0.5 x 130 x 0.1419 / 0.012 = 76.86, the 77.
    for (const char *way : {"Cancel", "Close", "Escape"})
        QTest::newRow(qPrintable(QStringLiteral("material clicked, then %1").arg(way)))
            << Visits{halfInch, grade5, {"material", "", kGrade8, way}} << "1/2-13 UNC" << kGrade5 << "54 ft-lbs.";
    // Nothing selected: the file's first record, SAE J429 Grade 1 at 36 ksi, its name with it
    // (not the first entry of the sorted list, nor the material chosen before).
    // 0.1 x 0.5 x 36 x 0.1419 / 0.012 = 21.285 ft-lb.
    QTest::newRow("material OK with nothing selected")
        << Visits{halfInch, {"material", "", "", "OK"}} << "1/2-13 UNC" << "SAE J429 Grade 1, 1/4 to 1 1/2 in."
        << "21 ft-lbs.";
    QTest::newRow("material OK with nothing selected, after Grade 5")
        << Visits{halfInch, grade5, {"material", "", "", "OK"}} << "1/2-13 UNC" << "SAE J429 Grade 1, 1/4 to 1 1/2 in."
        << "21 ft-lbs.";
    // OK with nothing shown hands nothing over, whether a series was listed or not.
    QTest::newRow("thread OK with nothing shown")
        << Visits{halfInch, grade5, {"thread", "", "", "OK"}} << "1/2-13 UNC" << kGrade5 << "54 ft-lbs.";
    QTest::newRow("thread OK with a series listed, nothing shown")
        << Visits{halfInch, grade5, {"thread", threadwin::kFine, "", "OK"}} << "1/2-13 UNC" << kGrade5 << "54 ft-lbs.";
    // Typing into a field reaches nothing: the table's 0.5, not 0.75, in box and torque.
    QTest::newRow("typed into the major diameter")
        << Visits{grade5, {"thread", threadwin::kCoarse, "1/2-13 UNC", "Type"}} << "1/2-13 UNC" << kGrade5 << "54 ft-lbs.";
    // The first Down chooses the first entry: #1-64 UNC (D 0.073, As 0.00263) with Grade 5:
    // 0.1 x 0.073 x 92 x 0.00263 / 0.012 = 0.1472 ft-lb = 1.766 in-lb.
    QTest::newRow("first Down in the thread list")
        << Visits{{"thread", threadwin::kCoarse, "<Down>", "OK"}, grade5} << "#1-64 UNC" << kGrade5 << "2 in-lbs.";
    QTest::newRow("Home in the thread list")
        << Visits{{"thread", threadwin::kCoarse, "<Home>", "OK"}, grade5} << "#1-64 UNC" << kGrade5 << "2 in-lbs.";
    // ... and in the sorted material list A286 Class A, 85 ksi: 0.1 x 0.5 x 85 x 0.1419 / 0.012 = 50.26.
    QTest::newRow("first Down in the material list")
        << Visits{halfInch, {"material", "", "<Down>", "OK"}} << "1/2-13 UNC" << "A286 (ASTM A453 Grade 660 Class A)"
        << "50 ft-lbs.";
}

void OneTruthTest::theScreenAndTheCalculationAgree()
{
    QFETCH(Visits, visits);
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QString, torque);
    Program p;
    p.mainPart<QAction>(mainwin::kJointDetails)->trigger();
    p.mainPart<QAction>(mainwin::kTorqueChart)->trigger();
    for (const Visit &v : visits)
        p.visit(v);

    // The thread shown is the calculation's, value for value.
    const ThreadRecord &t = p.state.thread;
    QCOMPARE(p.box(ValueBox::ThreadForm), thread);
    QCOMPARE(t.designation, thread);
    QCOMPARE(p.box(ValueBox::MajorDia), formatNumber(t.value(BasicMajorDia)));
    QCOMPARE(p.box(ValueBox::PitchDia), formatNumber(t.value(BasicPitchDia)));
    QCOMPARE(p.box(ValueBox::MinorDia), formatNumber(t.value(BasicMinorDiaInt)));
    QCOMPARE(p.box(ValueBox::MinorSection), formatNumber(t.value(MinorSectionArea)));
    QCOMPARE(p.box(ValueBox::TensileArea), formatNumber(t.value(TensileStressArea)));
    const ThreadLookUp found = lookUpThread(kShippedData, *seriesOfDesignation(thread), thread);
    QVERIFY(found.record);
    QCOMPARE(t.numbers, found.record->numbers);

    // The material shown is the calculation's, and name, yield and category are one record's.
    QCOMPARE(p.box(ValueBox::Material), material);
    QCOMPARE(p.state.materialName, material);
    const MaterialRead table = readMaterialTable(kShippedData);
    const MaterialRecord *record = lastMaterialNamed(table.records, material);
    QVERIFY(record);
    QCOMPARE(p.state.yieldStrength, record->yieldStrength);
    QCOMPARE(p.box(ValueBox::YieldStrength), formatNumber(record->yieldStrength));
    QCOMPARE(p.box(ValueBox::MaterialCategory), record->category);
    const QStringList report = reportLines(p.state, p.main->torqueCaption(), p.main->torqueBoxText());
    QVERIFY(report.contains(QStringLiteral("Selected Material:") + material));
    QVERIFY(report.contains(QStringLiteral("Selected Thread Series:") + thread));

    // The torque after Calculate: the expected one, the one the shown values give, and the one
    // the joint details and the chart show as the main window's.
    QVERIFY(p.main->isCalculateShown());
    QTest::mouseClick(p.mainPart(mainwin::kCalculate), Qt::LeftButton);
    const QString shown = p.box(ValueBox::Torque) + QLatin1Char(' ') + p.main->torqueCaption().section(QLatin1Char(' '), -1);
    QCOMPARE(shown, torque);
    const TorqueDisplay fromScreen =
        mainWindowTorque(p.boxNumber(ValueBox::NutFactor), p.boxNumber(ValueBox::PercentYield) / 100,
                         p.boxNumber(ValueBox::MajorDia), p.boxNumber(ValueBox::YieldStrength), p.boxNumber(ValueBox::TensileArea));
    QCOMPARE(fromScreen.text(), torque);
    auto *joint = p.main->findChild<QWidget *>(QString::fromLatin1(jointwin::kWindow));
    QVERIFY(joint);
    // Where the chosen record does not hold for the size, the line says so after the number.
    QCOMPARE(joint->findChild<QLabel *>(jointwin::valueName(JointItem::ShownTorque))->text().section(
                 QStringLiteral(" at the chosen material's "), 0, 0),
             torque);
    auto *chart = p.main->findChild<TorqueChartWindow *>(QString::fromLatin1(chartwin::kWindow));
    QVERIFY(chart);
    if (chart->chart().inputs.series == *seriesOfDesignation(thread)) {
        bool listed = false;
        for (const ChartRow &row : chart->chart().rows)
            if (row.designation == thread) {
                // The main window's number stands in a row worked from the chosen record;
                // a size outside it (or outside the standard) shows none rather than a
                // number of other values.
                QCOMPARE(row.recommendedText(), row.ownRecord() && row.hasTorque ? torque : QString());
                listed = true;
            }
        QVERIFY(listed);
    }
}

// A metric thread, chosen through the thread window's metric buttons, in mm from the thread
// window through the main window's boxes and the report, its torque after Calculate in N·m
// in the box, the report and the joint details' "shown" line; the joint details show its mm,
// mm², N and N·m, worked as the metric arithmetic of base/bolt_load works them, beside the
// main window's torque; the joint analysis still holds back; and a Unified thread chosen after
// it has its inch captions and torque back.
void OneTruthTest::aMetricThreadInItsOwnUnits_data()
{
    QTest::addColumn<Visits>("visits");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("torque");
    QTest::addColumn<bool>("metric");
    const QString c88 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    const QString c109 = QStringLiteral("ISO 898-1 Property Class 10.9");
    // By hand, K 0.2 and 50 %, Sy the class's MPa as stored:
    // M10x1.5, 8.8: 0.2 x 0.010 x 0.5 x 640 x 57.99 = 37.11 N·m.
    QTest::newRow("M10x1.5, class 8.8")
        << Visits{{"thread", threadwin::kMetricCoarse, "M10x1.5", "OK"}, {"material", "", c88, "OK"}} << "M10x1.5"
        << "37 N·m" << true;
    // M8x1, 10.9: 0.2 x 0.008 x 0.5 x 940 x 39.17 = 29.46 N·m.
    QTest::newRow("M8x1, class 10.9")
        << Visits{{"material", "", c109, "OK"}, {"thread", threadwin::kMetricFine, "M8x1", "OK"}} << "M8x1" << "29 N·m"
        << true;
    // M3x0.5, 8.8: 0.2 x 0.003 x 0.5 x 640 x 5.031 = 0.9660 N·m, to two decimals below 10.
    QTest::newRow("M3x0.5, two decimals")
        << Visits{{"thread", threadwin::kMetricCoarse, "M3x0.5", "OK"}, {"material", "", c88, "OK"}} << "M3x0.5"
        << "0.97 N·m" << true;
    // Back to a Unified thread: 1/2-13 UNC, Grade 5: 54.395 ft-lb, inch captions.
    QTest::newRow("then a Unified thread")
        << Visits{{"thread", threadwin::kMetricCoarse, "M10x1.5", "OK"}, {"material", "", kGrade5, "OK"},
                  {"thread", threadwin::kCoarse, "1/2-13 UNC", "OK"}}
        << "1/2-13 UNC" << "54 ft-lbs." << false;
    // A metric thread clicked, then Cancel: the Unified one stays, with its captions.
    QTest::newRow("metric thread clicked, then Cancel")
        << Visits{{"thread", threadwin::kCoarse, "1/2-13 UNC", "OK"}, {"material", "", kGrade5, "OK"},
                  {"thread", threadwin::kMetricCoarse, "M10x1.5", "Cancel"}}
        << "1/2-13 UNC" << "54 ft-lbs." << false;
}

void OneTruthTest::aMetricThreadInItsOwnUnits()
{
    QFETCH(Visits, visits);
    QFETCH(QString, thread);
    QFETCH(QString, torque);
    QFETCH(bool, metric);
    Program p;
    p.mainPart<QAction>(mainwin::kJointDetails)->trigger();
    p.mainPart<QAction>(mainwin::kJointAnalysis)->trigger();
    for (const Visit &v : visits)
        p.visit(v);
    // Opened on the thread chosen, the chart lists its series.
    p.mainPart<QAction>(mainwin::kTorqueChart)->trigger();

    const QString mm = metric ? QStringLiteral("mm") : QStringLiteral("in.");
    if (metric) {
        QCOMPARE(p.shownCaptions, (QStringList{"Basic Major Diameter, d, mm", "Pitch, mm", "Min Major Diam, mm"}));
        QCOMPARE(p.shownPitchField, formatNumber(p.state.thread.value(ThreadsPerInch)));
    }
    QCOMPARE(p.box(ValueBox::ThreadForm), thread);
    QCOMPARE(p.state.thread.system, metric ? ThreadSystem::Metric : ThreadSystem::Unified);
    QCOMPARE(p.caption(mainwin::kMajorDiaCaption), "Basic Major Diameter, " + mm);
    QCOMPARE(p.caption(mainwin::kMinorDiaCaption), "Basic Minor Diameter (internal), " + mm);
    QCOMPARE(p.caption(mainwin::kTensileAreaCaption),
             metric ? QStringLiteral("Tensile Stress Area, mm²") : QStringLiteral("Tensile Stress Area, sq. in."));
    QCOMPARE(p.box(ValueBox::MajorDia), formatNumber(p.state.thread.value(BasicMajorDia)));
    // Before Calculate the torque caption already names the thread's unit.
    QCOMPARE(p.main->torqueCaption().endsWith(QStringLiteral("N·m")), metric);

    QTest::mouseClick(p.mainPart(mainwin::kCalculate), Qt::LeftButton);
    const QString shown = p.box(ValueBox::Torque) + QLatin1Char(' ') + p.main->torqueCaption().section(QLatin1Char(' '), -1);
    QCOMPARE(shown, torque);
    const QStringList report = reportLines(p.state, p.main->torqueCaption(), p.main->torqueBoxText());
    QCOMPARE(report.size(), kReportLineCount);
    QCOMPARE(report.constLast(), p.main->torqueCaption() + QLatin1Char(':') + p.box(ValueBox::Torque));
    QCOMPARE(report.at(3), (metric ? QStringLiteral("Basic Major Diameter, d, mm:") : QStringLiteral("Basic Major Diameter, D, in.:"))
                               + formatPrintNumber(p.state.thread.value(BasicMajorDia)));
    QCOMPARE(report.at(4).startsWith(metric ? QStringLiteral("Pitch, mm:") : QStringLiteral("Threads per Inch:")), true);

    auto *joint = p.main->findChild<QWidget *>(QString::fromLatin1(jointwin::kWindow));
    QVERIFY(joint);
    QCOMPARE(joint->findChild<QLabel *>(QString::fromLatin1(jointwin::kMissing))->text(), QString());
    const auto jointValue = [joint](JointItem item) {
        const QList<QLabel *> boxes = joint->findChildren<QLabel *>(jointwin::valueName(item));
        return boxes.size() == 1 && boxes.front()->isVisibleTo(joint) ? boxes.front()->text() : QStringLiteral("(not one box)");
    };
    const ThreadRecord &t = p.state.thread;
    QCOMPARE(jointValue(JointItem::MajorDia), formatNumber(t.value(BasicMajorDia)) + QLatin1Char(' ') + mm);
    QCOMPARE(jointValue(JointItem::ShownTorque), torque);
    // The joint analysis works a metric joint in its own units: it does not hold back with a
    // not-covered reason, and its fields name millimetres.
    auto *analysis = p.main->findChild<QWidget *>(QString::fromLatin1(analysiswin::kWindow));
    QVERIFY(analysis);
    const QString verdict = analysis->findChild<QLabel *>(QString::fromLatin1(analysiswin::kVerdict))->text();
    QVERIFY2(!verdict.startsWith(QStringLiteral("Metric threads are not yet covered here")), qPrintable(verdict));
    QCOMPARE(analysis->findChild<QLineEdit *>(QString::fromLatin1(analysiswin::kBoltLength))->toolTip().contains(
                 metric ? QStringLiteral("(mm)") : QStringLiteral("(in.)")),
             true);
    if (metric) {
        // F = f Sy As in N from MPa and mm², T = K d F in N·m from d in mm: the metric
        // arithmetic, not the inch one the details convert to, gives the same digits.
        const double mpa = decimalValue(p.state.yieldStrength) * kMegapascalsPerKsi;
        const double f = clampLoadNewtons(decimalValue(p.state.yieldShare), mpa, decimalValue(t.value(TensileStressArea)));
        const double nm = torqueNewtonMetres(decimalValue(p.state.nutFactor), decimalValue(t.value(BasicMajorDia)), f);
        QCOMPARE(jointValue(JointItem::StressArea), formatNumber(t.value(TensileStressArea)) + QStringLiteral(" mm²"));
        QCOMPARE(jointValue(JointItem::ClampLoadN), formatResult(f, 4) + QStringLiteral(" N"));
        QCOMPARE(jointValue(JointItem::ClampLoadKN), formatResult(f / 1000, 4) + QStringLiteral(" kN"));
        QCOMPARE(jointValue(JointItem::ClampLoadLbf), formatResult(f / kNewtonsPerPound, 4) + QStringLiteral(" lbf"));
        QCOMPARE(jointValue(JointItem::TorqueNm), formatResult(nm, 4) + QStringLiteral(" N·m"));
        // The main window's whole N·m is that torque rounded as it rounds.
        QCOMPARE(displayTorqueNewtonMetres(nm).text(), torque);
        QCOMPARE(jointValue(JointItem::TorqueInLb), formatResult(nm / kNewtonMetresPerInchPound, 4) + QStringLiteral(" in-lb"));
        // The chart's row of the thread: the same clamp load and torques in its units, and the
        // main window's torque as its Recommended Torque.
        auto *chart = p.main->findChild<TorqueChartWindow *>(QString::fromLatin1(chartwin::kWindow));
        QVERIFY(chart);
        QCOMPARE(seriesInfo(chart->chart().inputs.series).system, ThreadSystem::Metric);
        const QVector<ChartRow> &rows = chart->chart().rows;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ChartRow &r) { return r.designation == thread; });
        QVERIFY(row != rows.end());
        QCOMPARE(row->recommendedText(), torque);
        QCOMPARE(row->cell(ChartColumn::ClampLoad), formatSignificant(f, 4));
        QCOMPARE(row->cell(ChartColumn::TorqueNm), formatSignificant(nm, 4));
        QCOMPARE(row->cell(ChartColumn::BasicMajorDia), formatNumber(t.value(BasicMajorDia)));
        QCOMPARE(chart->chart().headers().at(int(ChartColumn::ClampLoad)), QStringLiteral("Clamp Load (N)"));
        // Nor a reason of the yield's at the preload, which the verdict says otherwise; and the
        // torque-tension test, in inches, takes no diameter in millimetres.
        QCOMPARE(analysis->findChild<QWidget *>(QString::fromLatin1(analysiswin::kPreloadSource))->toolTip().contains(
                     QStringLiteral("no yield strength")),
                 false);
        test::press(analysis, analysiswin::kTensionTest);
        QWidget *tension = test::visibleTopLevel(tensiontestwin::kWindow);
        QVERIFY(tension);
        QCOMPARE(tension->findChild<QLineEdit *>(QString::fromLatin1(tensiontestwin::kDiameter))->text(), QString());
        tension->close();
    }
}

QTEST_MAIN(OneTruthTest)
#include "tst_one_truth.moc"
