// The joint analysis window through the real main window over the shipped tables: the menu
// item and one copy, what is missing before a thread and a material are chosen, Shigley's
// Example 8-5 entered through the window, live updates on every kind of change, inputs
// refused with their reason, joint files saved, opened again and refused, a failed save,
// unsaved changes asked about, Copy and Print.
#include "analysis/analyse_command.h"
#include "analysis/joint_analysis_names.h"
#include "analysis/joint_file.h"
#include "analysis/joint_form_model.h"
#include "analysis_window/joint_layer_model.h"
#include "analysis_window/joint_results_model.h"
#include "app/main_window.h"
#include "app/qt_report_printer.h"
#include "base/bolt_load.h"
#include "base/number_format.h"
#include "chart/torque_chart_names.h"
#include "joint/joint_details.h"
#include "joint/torque_tension_test.h"
#include "test_support.h"
#include "ui/widgets.h"
#include "threads/thread_window_names.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QJsonObject>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtTest>

#include <cmath>
#include <tuple>
#include <vector>

#include <sys/fsuid.h>
#include <unistd.h>

using namespace torvex;
using namespace torvex::analysiswin;

namespace {

const QString kShipped = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
const QString kB7 = QStringLiteral("ASTM A193 B7, to 2 1/2 in.");

struct Program : test::ProgramFixture {
    explicit Program(ReportPrinter *printer = nullptr) : test::ProgramFixture(kShipped, printer) {}
    // Over a copy of the shipped tables in the fixture's own folder, which a test may replace.
    struct OwnTables {};
    explicit Program(OwnTables) : test::ProgramFixture(QString())
    {
        for (const QString &name : QDir(kShipped).entryList(QDir::Files))
            QFile::copy(kShipped + QLatin1Char('/') + name, dir.path() + QLatin1Char('/') + name);
    }

    QWidget *open()
    {
        test::trigger(main.get(), mainwin::kJointAnalysis);
        return test::visibleTopLevel(kWindow);
    }
    QWidget *window() const { return test::visibleTopLevel(kWindow); }
    QLineEdit *field(const char *name) const { return test::part<QLineEdit>(window(), name); }
    QComboBox *choice(const char *name) const { return test::part<QComboBox>(window(), name); }
    // Types `text` into a field as the user would, after emptying it.
    void type(const char *name, const QString &text)
    {
        QLineEdit *f = field(name);
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, text);
    }
    void choose(const char *name, const QString &text)
    {
        QComboBox *c = choice(name);
        const int at = c->findText(text);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("no choice %1 in %2").arg(text, QLatin1String(name))));
        c->setCurrentIndex(at);
    }
    // The joint saved through Save As... under `name` in the test's folder, as the file holds it.
    QByteArray savedAs(const QString &name)
    {
        savePath = dir.path() + QLatin1Char('/') + name;
        test::press(window(), kSaveAs);
        QFile saved(savePath);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }
    QAbstractItemModel *layers() const { return test::part<QTableView>(window(), kLayers)->model(); }
    void setLayer(int row, int column, const QString &text)
    {
        QAbstractItemModel *m = layers();
        QVERIFY(m->setData(m->index(row, column), text));
    }
    // The layers as the user enters them: as many rows as texts, each thickness, material, modulus.
    void enterLayers(const QVector<QStringList> &rows)
    {
        QTableView *view = test::part<QTableView>(window(), kLayers);
        while (layers()->rowCount() > 1) {
            view->setCurrentIndex(layers()->index(0, 0));
            test::press(window(), kRemoveLayer);
        }
        for (int r = 0; r < rows.size(); ++r) {
            if (r > 0) {
                view->setCurrentIndex(layers()->index(r - 1, 0));
                test::press(window(), kAddLayer);
            }
            setLayer(r, 1, rows[r][1]);
            setLayer(r, 0, rows[r][0]);
            if (rows[r][1] == QLatin1String("Other"))
                setLayer(r, 2, rows[r][2]);
        }
        QCOMPARE(layers()->rowCount(), int(rows.size()));
    }

    // The lines of one table of the page.
    const QVector<AnalysisLine> &lines(const char *table) const
    {
        auto *model = qobject_cast<JointResultsModel *>(test::part<QTableView>(window(), table)->model());
        static const QVector<AnalysisLine> none;
        return model ? model->lines() : none;
    }
    // Every line of the page, the checks first, the headings left out.
    QVector<AnalysisLine> results() const
    {
        QVector<AnalysisLine> out;
        for (const char *table : {kChecks, kResults})
            for (const AnalysisLine &l : lines(table))
                if (!l.heading)
                    out << l;
        return out;
    }
    // The shown value of the result named `name`, as a number; NaN when there is none.
    double result(const QString &name) const
    {
        for (const AnalysisLine &l : results())
            if (l.name == name)
                return number(l.value);
        return std::nan("");
    }
    const AnalysisLine *line(const QString &name) const
    {
        for (const char *table : {kChecks, kResults})
            for (const AnalysisLine &l : lines(table))
                if (l.name == name && !l.heading)
                    return &l;
        return nullptr;
    }
    // A shown number, its thousands grouped by commas ("14,410").
    static double number(QString text)
    {
        bool ok = false;
        const double v = text.remove(QLatin1Char(',')).toDouble(&ok);
        return ok ? v : std::nan("");
    }
    QString verdict() const { return test::part<QLabel>(window(), kVerdict)->text(); }
    // Every line of the checks and the results names the source of its formula, as its
    // tooltip shows it; only a group's heading has none.
    void everyLineNamesItsSource() const
    {
        for (const char *table : {kChecks, kResults}) {
            const QAbstractItemModel *model = test::part<QTableView>(window(), table)->model();
            QVERIFY(model->rowCount() > 0);
            for (int row = 0; row < model->rowCount(); ++row) {
                const AnalysisLine &l = lines(table)[row];
                const QString tip = model->index(row, 0).data(Qt::ToolTipRole).toString();
                if (l.heading) {
                    QVERIFY(tip.isEmpty());
                    continue;
                }
                QVERIFY2(!tip.isEmpty(), qPrintable(model->index(row, 0).data().toString()));
                QVERIFY(tip.contains(l.source.toHtmlEscaped()) || tip.contains(l.source));
            }
        }
    }

    // Shigley, Mechanical Engineering Design, 9th ed., Example 8-5 (Fig. 8-21): 5/8-11 UNC
    // SAE 5 cap screws, a 1/16 in. hardened steel washer and a 5/8 in. steel cover plate
    // (30 Mpsi) on a 5/8 in. cast-iron base (16 Mpsi), a load of 0 to 5 kip per screw, the
    // screws tightened to 75 % of proof. No embedding: the example has none. The base's
    // tensile strength only counts for the thread stripping, which the example leaves out.
    void enterShigley85()
    {
        test::chooseThread(*this, threadwin::kCoarse, QStringLiteral("5/8-11 UNC"));
        test::chooseMaterial(*this, kGrade5);
        QVERIFY(open());
        choose(kMethod, QStringLiteral("Shigley"));
        choose(kMemberModel, QStringLiteral("Frustum"));
        choose(kBoltKind, QStringLiteral("Cap screw in a tapped part"));
        choose(kHeadType, QStringLiteral("Hex"));
        type(kBoltLength, QStringLiteral("1.5"));
        enterLayers({{QStringLiteral("0.0625"), QStringLiteral("Other"), QStringLiteral("30")},
                     {QStringLiteral("0.625"), QStringLiteral("Other"), QStringLiteral("30")}});
        choose(kTappedMaterial, QStringLiteral("Other"));
        type(kTappedModulus, QStringLiteral("16"));
        type(kTappedThickness, QStringLiteral("0.625"));
        choose(kPreloadSource, QStringLiteral("75 % of proof"));
        type(kAxialLoadMax, QStringLiteral("5000"));
        type(kAxialLoadMin, QStringLiteral("0"));
        choose(kEmbedding, QStringLiteral("Percent of the preload"));
        type(kEmbeddingPercent, QStringLiteral("0"));
        type(kInternalTensile, QStringLiteral("30"));
    }
};

} // namespace

class JointAnalysisWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void opensFromTheOptionsMenuOnce();
    void saysWhatIsMissing_data();
    void saysWhatIsMissing();
    void shigleyExample85();
    void resultNamesTakeTheRoomLeft();
    void checksStandFirstAndWhole();
    void disabledFieldsLookDisabled();
    void whatCountsMostComesFirst();
    void loadsInTotalSharedByTheBolts();
    void defaultsStayGreyPlaceholders();
    void everyInputSaysWhatItIs_data();
    void everyInputSaysWhatItIs();
    void newWindowStartsOnJointDetailsMethod_data();
    void newWindowStartsOnJointDetailsMethod();
    void captionsSizedAsLabels_data();
    void captionsSizedAsLabels();
    void helpExampleIsTheProgramsOwn();
    void followsTheMainWindow_data();
    void followsTheMainWindow();
    void followsItsOwnInputs_data();
    void followsItsOwnInputs();
    void openedFileShowsWhatAnalysePrints_data();
    void openedFileShowsWhatAnalysePrints();
    void metricJointSavedReopenedAndAnalysed();
    void metricThreadTypedIn();
    void typedJointConvertedWhenTheThreadsSystemChanges();
    void newWindowStartsInTheThreadsUnits_data();
    void newWindowStartsInTheThreadsUnits();
    void engagementDefaultOfTheThreadsSystem_data();
    void engagementDefaultOfTheThreadsSystem();
    void metricShareOfYieldIsTheJointDetailsClampLoad_data();
    void metricShareOfYieldIsTheJointDetailsClampLoad();
    void shareOfYieldIsTheJointDetailsClampLoad_data();
    void shareOfYieldIsTheJointDetailsClampLoad();
    void tableReplacedWhileOpen_data();
    void tableReplacedWhileOpen();
    void clampedTableReplacedWhileOpen();
    void layersAddedRemovedAndMoved();
    void inputRefusedWithItsReason_data();
    void inputRefusedWithItsReason();
    void typedEditsKeepABoundedUndoHistory();
    void savedJointOpensAgainTheSame();
    void openTakesThreadMaterialAndNutFactor();
    void fileShareOfProofOffered();
    void memberModelsOfTheMethod();
    void badFileRefused_data();
    void badFileRefused();
    void refusedJointOpensOnlyWhenAskedFor_data();
    void refusedJointOpensOnlyWhenAskedFor();
    void pathWithANewlineIsOneLine();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void exitAsksAboutUnsavedChanges_data();
    void exitAsksAboutUnsavedChanges();
    void internalMaterialFillsItsStrength();
    void badClampedMaterialFile();
    void copyAndPrintReadBack();
    void notesAndChecksNotMadeCopiedAndPrinted();
    void printedToPdf();
    void scatterAndFrictionFields_data();
    void scatterAndFrictionFields();
    void tensionTestTakesTheBand_data();
    void tensionTestTakesTheBand();
    void tensionTestOfAMetricJointInItsUnits();
    void criteriaFileSavedAsTheFileLayerWritesIt_data();
    void criteriaFileSavedAsTheFileLayerWritesIt();
    void criteriaFieldsFollowTheSet();
};

void JointAnalysisWindowTest::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(kWindow))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void JointAnalysisWindowTest::opensFromTheOptionsMenuOnce()
{
    Program p;
    const QList<QAction *> options = test::part<QMenu>(p.main.get(), mainwin::kOptionsMenu)->actions();
    const int details = int(options.indexOf(test::part<QAction>(p.main.get(), mainwin::kJointDetails)));
    QVERIFY(details >= 0);
    QCOMPARE(options.value(details + 1)->objectName(), QString::fromLatin1(mainwin::kJointAnalysis));
    QCOMPARE(options.value(details + 1)->text(), QStringLiteral("Joint &Analysis..."));

    QWidget *first = p.open();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Joint Analysis"));
    QVERIFY(first->isWindow());
    QVERIFY(first->maximumSize().width() > first->width()); // resizable
    QWidget *second = p.open();
    QCOMPARE(second, first);
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        open += w->objectName() == QLatin1String(kWindow) && w->isVisible();
    QCOMPARE(open, 1);
    // Within the screen's available area, frame and all.
    const QRect area = first->screen()->availableGeometry();
    QVERIFY2(area.contains(first->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(first->x()).arg(first->y())
                                                              .arg(first->width()).arg(first->height())));
}

void JointAnalysisWindowTest::saysWhatIsMissing_data()
{
    QTest::addColumn<bool>("thread");
    QTest::addColumn<bool>("material");
    QTest::addColumn<QString>("expected");
    QTest::newRow("neither") << false << false << QStringLiteral("Choose a thread and a material.");
    QTest::newRow("no material") << true << false << QStringLiteral("Choose a material.");
    QTest::newRow("no thread") << false << true << QStringLiteral("Choose a thread.");
}

void JointAnalysisWindowTest::saysWhatIsMissing()
{
    QFETCH(bool, thread);
    QFETCH(bool, material);
    QFETCH(QString, expected);
    Program p;
    if (thread)
        test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    if (material)
        test::chooseMaterial(p, kGrade5);
    QVERIFY(p.open());
    p.type(kBoltLength, QStringLiteral("2"));
    QCOMPARE(p.verdict(), expected);
    QVERIFY(p.results().isEmpty());
    // No chart is shown, only why there is none.
    auto *none = test::part<QLabel>(p.window(), kNoDiagram);
    QVERIFY(none->isVisible());
    QCOMPARE(none->text(), QStringLiteral("No diagram until the joint can be worked out"));
    auto *diagram = p.window()->findChild<QChartView *>(QString::fromLatin1(kDiagram));
    QVERIFY(!diagram || !diagram->isVisible());
    // The new joint's one layer, in the singular.
    QCOMPARE(test::part<QLabel>(p.window(), kGrip)->text(), QStringLiteral("0.5 in. in 1 layer"));
}

void JointAnalysisWindowTest::shigleyExample85()
{
    Program p;
    p.enterShigley85();
    QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    // Each value as printed, to the digits printed (Shigley rounds its intermediate values,
    // so the last printed digit may differ by one).
    struct Printed {
        const char *name;
        double value;
        double within;
    };
    const Printed printed[] = {
        {"Bolt stiffness kb", 6.78e6, 0.01e6}, // Mlbf/in as printed, lbf/in as shown
        {"Frustum 1 stiffness", 46.46e6, 0.02e6},
        {"Frustum 2 stiffness", 197.43e6, 0.2e6},
        {"Frustum 3 stiffness", 32.39e6, 0.02e6},
        {"Member stiffness km", 17.40e6, 0.02e6},
        {"Joint constant C", 0.280, 0.001},
        {"Preload at assembly, nominal", 14400, 50},
        {"Preload stress sigma_i", 63.72, 0.2},
        {"Alternating stress sigma_a", 3.10, 0.01},
        {"Mean stress sigma_m", 66.82, 0.2},
        {"Strength amplitude Sa, Goodman", 7.55, 0.02},
        {"Strength amplitude Sa, Gerber", 11.32, 0.02},
        {"Strength amplitude Sa, Proof strength (yield)", 10.64, 0.02},
    };
    for (const Printed &v : printed) {
        const double shown = p.result(QString::fromLatin1(v.name));
        QVERIFY2(std::fabs(shown - v.value) <= v.within,
                 qPrintable(QStringLiteral("%1: %2, printed %3").arg(QLatin1String(v.name)).arg(shown).arg(v.value)));
    }
    // The factors are the engine's checks: value, limit, margin and pass.
    const struct {
        const char *name;
        double value;
        double within;
    } factors[] = {{"Proof factor np", 1.22, 0.01},
                   // printed from C and Fi rounded to 0.280 and 14.4 kip: 3.44 where they give 3.43
                   {"Load factor nL", 3.44, 0.02},
                   {"Separation factor n0", 4.00, 0.01}};
    for (const auto &f : factors) {
        const AnalysisLine *l = p.line(QString::fromLatin1(f.name));
        QVERIFY2(l, f.name);
        QVERIFY2(std::fabs(Program::number(l->value) - f.value) <= f.within, qPrintable(l->name + QLatin1Char(' ') + l->value));
        QVERIFY(l->pass.has_value());
        QVERIFY(*l->pass);
        QVERIFY(l->limit.startsWith(QStringLiteral("at least")));
        QVERIFY(l->margin.startsWith(QLatin1Char('+')));
        QVERIFY(!l->source.isEmpty());
    }
    p.everyLineNamesItsSource();
    // The diagram: the separation point at n0 times the service load.
    auto *diagram = test::part<QChartView>(p.window(), kDiagram);
    QScatterSeries *separation = nullptr;
    for (QAbstractSeries *s : diagram->chart()->series())
        if (s->name() == QLatin1String("Separation"))
            separation = qobject_cast<QScatterSeries *>(s);
    QVERIFY(separation);
    QCOMPARE(separation->count(), 1);
    QVERIFY(std::fabs(separation->at(0).y() / 5000 - 4.00) < 0.01);
    QVERIFY(diagram->isVisible());
    // The force axis holds the separation load of 20 kip and 10 % more, to a round 30 kip.
    auto *force = qobject_cast<QValueAxis *>(diagram->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(force);
    QCOMPARE(force->max(), 30000.0);
    QCOMPARE(force->tickCount(), 4);
    // Drawn as the Torque Chart's plot is: in the window's type, on its grey.
    const QString family = p.window()->font().family();
    QCOMPARE(diagram->chart()->legend()->font().family(), family);
    for (QAbstractAxis *axis : diagram->chart()->axes()) {
        QCOMPARE(axis->labelsFont().family(), family);
        QCOMPARE(axis->titleFont().family(), family);
    }
    QCOMPARE(diagram->chart()->backgroundBrush().color(), p.window()->palette().color(QPalette::Window));
    // A joint that can no longer be worked out takes its diagram away, and brings it back.
    p.type(kBoltLength, QString());
    QVERIFY(!diagram->isVisible());
    QVERIFY(test::part<QLabel>(p.window(), kNoDiagram)->isVisible());
    QCOMPARE(separation->count(), 0);
    p.type(kBoltLength, QStringLiteral("1.5"));
    QVERIFY(diagram->isVisible());
    QCOMPARE(separation->count(), 1);
    QVERIFY(std::fabs(separation->at(0).y() / 5000 - 4.00) < 0.01);
}

// A wide window shows every name whole, the names taking the spare width; a narrow one cuts
// the longest names, never to fewer than 24 letters, and keeps the units in sight.
void JointAnalysisWindowTest::resultNamesTakeTheRoomLeft()
{
    Program p;
    p.enterShigley85();
    auto *results = test::part<QTableView>(p.window(), kResults);
    const int name = 0, pass = results->model()->columnCount() - 1; // the unit, the last column
    int widest = 0;
    for (int r = 0; r < results->model()->rowCount(); ++r)
        widest = std::max(widest, results->fontMetrics().horizontalAdvance(results->model()->index(r, name).data().toString()));
    const int least = 24 * p.window()->fontMetrics().averageCharWidth();
    QVERIFY2(widest > least, "the example has names longer than the least width");

    p.window()->resize(1900, 900);
    QCoreApplication::processEvents();
    QVERIFY2(results->columnWidth(name) > widest, qPrintable(QString::number(results->columnWidth(name))));
    QVERIFY(results->columnViewportPosition(pass) + results->columnWidth(pass) <= results->viewport()->width());
    // The spare width goes to the names: the columns fill the table to its edge.
    QCOMPARE(results->columnViewportPosition(pass) + results->columnWidth(pass), results->viewport()->width());

    // The results have but three columns, and a narrow window gives the inputs' width up
    // first: the window must be narrower than the 900 that cut the names when the checks
    // shared their table.
    p.window()->resize(640, 700);
    QCoreApplication::processEvents();
    QVERIFY2(results->columnWidth(name) < widest, qPrintable(QString::number(results->columnWidth(name))));
    QVERIFY(results->columnWidth(name) >= least);
    QVERIFY(results->columnViewportPosition(pass) < results->viewport()->width());

    // A value that gains digits with a change is shown whole: a service load of 5e17 lbf and
    // the bolt loads it gives, written out with their commas, are wider than any value
    // measured before.
    const int value = 1;
    const QString before = p.line(QStringLiteral("Bolt load, greatest Fb"))->value;
    p.type(kAxialLoadMax, QStringLiteral("500000000000000000"));
    const QString after = p.line(QStringLiteral("Bolt load, greatest Fb"))->value;
    QVERIFY2(after.size() > before.size() + 2, qPrintable(before + QLatin1String(" -> ") + after));
    for (int r = 0; r < results->model()->rowCount(); ++r) {
        const QString text = results->model()->index(r, value).data().toString();
        QVERIFY2(results->fontMetrics().horizontalAdvance(text) < results->columnWidth(value), qPrintable(text));
    }
}

// The checks stand in a table of their own above the results: every check, made or not,
// there and only there, with what it requires; at 853 x 533 no check's name, value or
// verdict is cut.
void JointAnalysisWindowTest::checksStandFirstAndWhole()
{
    Program p;
    p.enterShigley85();
    p.type(kTemperatureChange, QStringLiteral("100")); // a layer's bearing pressure not checked
    auto *checks = test::part<QTableView>(p.window(), kChecks);
    auto *results = test::part<QTableView>(p.window(), kResults);
    QVERIFY(checks->geometry().bottom() < results->geometry().top());
    QVERIFY(checks->mapTo(p.window(), QPoint()).y() < results->mapTo(p.window(), QPoint()).y());
    const QVector<AnalysisLine> &shown = p.lines(kChecks);
    QVERIFY(shown.size() >= 8);
    bool notMade = false;
    for (const AnalysisLine &l : shown) {
        QVERIFY2(l.isCheck(), qPrintable(l.name));
        notMade = notMade || l.notChecked;
        if (l.pass)
            QVERIFY2(l.limit.startsWith(QLatin1String("at least ")) || l.limit.startsWith(QLatin1String("at most ")),
                     qPrintable(l.limit));
    }
    QVERIFY(notMade);
    for (const AnalysisLine &l : p.lines(kResults))
        QVERIFY2(!l.isCheck(), qPrintable(l.name));
    // Each group's heading once, in their order.
    int last = -1;
    for (const AnalysisLine &l : p.lines(kResults))
        if (l.heading) {
            const int at = int(analysisGroups().indexOf(l.name));
            QVERIFY2(at > last, qPrintable(l.name));
            last = at;
        }
    QCOMPARE(checks->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Check"));
    QCOMPARE(checks->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Required"));

    p.window()->resize(853, 533);
    QCoreApplication::processEvents();
    const auto *model = qobject_cast<const JointResultsModel *>(checks->model());
    for (AnalysisColumn c : {AnalysisColumn::Name, AnalysisColumn::Value, AnalysisColumn::Pass}) {
        const int column = model->columnOf(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, column).data().toString();
            QVERIFY2(columnWidthFor(checks, text) <= checks->columnWidth(column), qPrintable(text));
        }
    }
}

// A field the choices leave out is drawn on the style's disabled background, not the white of
// a live one, as drawn on screen; a live field's problem mark is kept to the live field.
void JointAnalysisWindowTest::disabledFieldsLookDisabled()
{
    Program p;
    p.enterShigley85();
    p.choose(kBoltKind, QStringLiteral("Bolt and nut"));
    p.type(kBoltLength, QStringLiteral("x")); // a live field marked
    const QPalette style = QApplication::palette(p.field(kBoltLength));
    QVERIFY2(style.color(QPalette::Disabled, QPalette::Base) != style.color(QPalette::Active, QPalette::Base),
             "the style draws disabled fields as live ones");
    // A dot of the field's background, right of any text or placeholder.
    const auto background = [](QLineEdit *f) {
        const QImage drawn = f->grab().toImage();
        return drawn.pixelColor(drawn.width() - 6, drawn.height() / 2);
    };
    const QColor live = background(p.field(kHoleDia));
    QCOMPARE(live, style.color(QPalette::Active, QPalette::Base));
    QCOMPARE(background(p.field(kBoltLength)), JointLayerModel::problemColour());
    // Not from a torque: the torque, its tolerance and the given preload are out; a bolt and
    // nut: the tapped part's fields are.
    for (const char *name : {kPreloadTorque, kTorqueTolerance, kPreloadValue, kTappedThickness, kTappedModulus}) {
        QLineEdit *f = p.field(name);
        QVERIFY2(!f->isEnabled(), name);
        QCOMPARE(background(f), style.color(QPalette::Disabled, QPalette::Base));
    }
    // Live again, the field is white again.
    p.choose(kPreloadSource, QStringLiteral("Given"));
    QCOMPARE(background(p.field(kPreloadValue)), JointLayerModel::problemColour()); // needed
    p.type(kPreloadValue, QStringLiteral("10000"));
    QCOMPARE(background(p.field(kPreloadValue)), live);
}

// The inputs that change the answer most stand at the top of the form, before the joint's
// make-up: the preload, its method and the embedding; the line under the verdict names them
// with what they give, and the copy and the print carry that line under their title.
void JointAnalysisWindowTest::whatCountsMostComesFirst()
{
    Program p;
    p.enterShigley85();
    p.choose(kPreloadSource, QStringLiteral("From a torque"));
    p.type(kPreloadTorque, QStringLiteral("1800"));
    p.type(kEmbeddingPercent, QStringLiteral("5"));
    const auto top = [&p](const char *name) {
        QWidget *w = p.window()->findChild<QWidget *>(QString::fromLatin1(name));
        return w ? w->mapTo(p.window(), QPoint()).y() : -1;
    };
    for (const char *first : {kPreloadSource, kTighteningMethod, kEmbedding, kEmbeddingPercent})
        for (const char *after : {kMethod, kBoltLength, kLayers, kAxialLoadMax}) {
            QVERIFY(top(first) >= 0 && top(after) >= 0);
            QVERIFY2(top(first) < top(after), qPrintable(QStringLiteral("%1 below %2").arg(QLatin1String(first), QLatin1String(after))));
        }
    // Seen without a scroll at 853 x 533.
    p.window()->resize(853, 533);
    QCoreApplication::processEvents();
    auto *scroll = p.field(kEmbeddingPercent)->parentWidget();
    while (scroll && !qobject_cast<QScrollArea *>(scroll))
        scroll = scroll->parentWidget();
    QVERIFY(scroll);
    const QRect seen = static_cast<QScrollArea *>(scroll)->viewport()->rect();
    QVERIFY(seen.contains(p.field(kEmbeddingPercent)->mapTo(static_cast<QScrollArea *>(scroll)->viewport(), QPoint())));

    auto *summary = test::part<QLabel>(p.window(), kSummary);
    QVERIFY(summary->isVisible());
    const QString line = summary->text();
    const QStringList inOrder{QStringLiteral("Tightening torque T: 1,800 in-lb"), QStringLiteral("Tightening method: "),
                              QStringLiteral("Preload at assembly, least: "), QStringLiteral("Preload at assembly, greatest: "),
                              QStringLiteral("Embedding loss, percent of the preload: 5")};
    int last = -1;
    for (const QString &part : inOrder) {
        const int at = int(line.indexOf(part));
        QVERIFY2(at > last, qPrintable(part + QStringLiteral(" in ") + line));
        last = at;
    }
    QVERIFY(!line.contains(QLatin1String("Axial load")));
    // The preload it names is the one the results give.
    const AnalysisLine *least = p.line(QStringLiteral("Preload at assembly, least"));
    QVERIFY(least);
    QVERIFY2(line.contains(QStringLiteral("Preload at assembly, least: %1 lbf").arg(least->value)), qPrintable(line));
    QVERIFY(summary->mapTo(p.window(), QPoint()).y() > test::part<QLabel>(p.window(), kVerdict)->mapTo(p.window(), QPoint()).y());
    QVERIFY(summary->mapTo(p.window(), QPoint()).y() < test::part<QTableView>(p.window(), kChecks)->mapTo(p.window(), QPoint()).y());
    test::press(p.window(), kCopy);
    QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).value(1), line);
}

// The loads may be the joint's totals on a number of bolts: each bolt takes its equal share,
// the joint is the per-bolt one to the last digit, the fields say what they hold, and the
// file keeps the totals as given.
void JointAnalysisWindowTest::loadsInTotalSharedByTheBolts()
{
    Program p;
    p.enterShigley85();
    p.type(kTransverseLoad, QStringLiteral("250"));
    const QVector<AnalysisLine> perBolt = p.results();
    QVERIFY(!perBolt.isEmpty());
    QVERIFY(!p.field(kBoltCount)->isEnabled());
    // The caption of a field's row in its group's form.
    auto caption = [&p](const char *name) {
        QLineEdit *f = p.field(name);
        auto *form = qobject_cast<QFormLayout *>(f->parentWidget()->layout());
        for (int row = 0; form && row < form->rowCount(); ++row) {
            QLayoutItem *item = form->itemAt(row, QFormLayout::FieldRole);
            if (item && item->layout() && item->layout()->indexOf(f) >= 0)
                return qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget())->text();
        }
        return QString();
    };
    QCOMPARE(caption(kAxialLoadMax), QStringLiteral("Axial load per bolt, max.:"));
    p.choose(kLoadsGiven, QStringLiteral("In total on the bolts"));
    QVERIFY(p.field(kBoltCount)->isEnabled());
    QVERIFY2(p.verdict().startsWith(QStringLiteral("Not worked out: Number of bolts: needed")), qPrintable(p.verdict()));
    QCOMPARE(caption(kAxialLoadMax), QStringLiteral("Axial load in total, max.:"));
    QCOMPARE(caption(kTransverseLoad), QStringLiteral("Transverse load in total:"));
    QVERIFY(p.field(kAxialLoadMax)->toolTip().contains(QLatin1String("shared equally by its bolts")));
    // Shigley's 5 kip per screw, and 250 lbf across, as the cover's totals on six screws.
    p.type(kBoltCount, QStringLiteral("6"));
    p.type(kAxialLoadMax, QStringLiteral("30000"));
    p.type(kTransverseLoad, QStringLiteral("1500"));
    p.type(kAxialLoadMin, QString()); // its default, 0
    const QVector<AnalysisLine> shared = p.results();
    QCOMPARE(shared.size(), perBolt.size());
    for (int i = 0; i < shared.size(); ++i)
        QCOMPARE(shared[i].name + QLatin1Char(' ') + shared[i].value, perBolt[i].name + QLatin1Char(' ') + perBolt[i].value);
    QVERIFY2(test::part<QLabel>(p.window(), kNotes)->text().contains(
                 QStringLiteral("shared by 6 bolts: the greatest axial load 30,000 lbf in total, 5,000 lbf per bolt")),
             qPrintable(test::part<QLabel>(p.window(), kNotes)->text()));
    p.type(kBoltCount, QStringLiteral("2.5"));
    QVERIFY2(p.verdict().contains(QStringLiteral("Number of bolts: a whole number from 1 to 1000 is needed")), qPrintable(p.verdict()));
    p.type(kBoltCount, QStringLiteral("6"));

    const QByteArray saved = p.savedAs(QStringLiteral("cover.torvexjoint"));
    const QJsonObject service = QJsonDocument::fromJson(saved).object().value(QStringLiteral("service")).toObject();
    QCOMPARE(service.value(QStringLiteral("bolts")).toInt(), 6);
    QCOMPARE(service.value(QStringLiteral("axialTotal")).toDouble(), 30000.0);
    QCOMPARE(service.value(QStringLiteral("transverseTotal")).toDouble(), 1500.0);
    QVERIFY(!service.contains(QStringLiteral("axialMax")));
    // The least load left empty, its default 0, stays per bolt: no total of it, nor a note.
    QVERIFY(!service.contains(QStringLiteral("axialMinTotal")));
    QCOMPARE(service.value(QStringLiteral("axialMin")).toDouble(), 0.0);
    QVERIFY(!test::part<QLabel>(p.window(), kNotes)->text().contains(QLatin1String("least axial load")));
    // Opened again in a fresh window, the form shows the totals as given.
    p.window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(p.open());
    QCOMPARE(p.choice(kLoadsGiven)->currentText(), QStringLiteral("Per bolt"));
    p.openPath = p.savePath;
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.choice(kLoadsGiven)->currentText(), QStringLiteral("In total on the bolts"));
    QCOMPARE(p.field(kBoltCount)->text(), QStringLiteral("6"));
    QCOMPARE(p.field(kAxialLoadMax)->text(), QStringLiteral("30000"));
    QCOMPARE(p.results().size(), perBolt.size());
    for (int i = 0; i < perBolt.size(); ++i)
        QCOMPARE(p.results()[i].value, perBolt[i].value);
}

// Every default is shown as the grey placeholder of an empty field, never held as a text
// that reads as typed: in a new window and in one that opened a joint file of defaults.
void JointAnalysisWindowTest::defaultsStayGreyPlaceholders()
{
    Program p;
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("5/8-11 UNC"));
    test::chooseMaterial(p, kGrade5);
    QVERIFY(p.open());
    const auto check = [&p] {
        int placeholders = 0;
        for (QLineEdit *f : p.window()->findChildren<QLineEdit *>()) {
            if (f->placeholderText().isEmpty())
                continue;
            ++placeholders;
            QVERIFY2(f->text().isEmpty(), qPrintable(f->objectName() + QLatin1String(": ") + f->text()));
        }
        QVERIFY2(placeholders >= 18, qPrintable(QString::number(placeholders)));
        QCOMPARE(p.field(kEmbeddingPercent)->placeholderText(), QStringLiteral("5"));
        QCOMPARE(p.field(kConeAngle)->placeholderText(), QStringLiteral("30"));
        QCOMPARE(p.field(kInterfaceFriction)->placeholderText(), QStringLiteral("0.2"));
    };
    check();
    p.type(kBoltLength, QStringLiteral("2"));
    QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    const QVector<AnalysisLine> before = p.results();
    p.savePath = p.dir.path() + QStringLiteral("/defaults.torvexjoint");
    test::press(p.window(), kSaveAs);
    QVERIFY(QFile::exists(p.savePath));
    p.openPath = p.savePath;
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    check();
    QCOMPARE(p.results().size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(p.results()[i].value, before[i].value);
}

// Each input says what it is, its unit and where it comes from.
void JointAnalysisWindowTest::everyInputSaysWhatItIs_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("says");
    QTest::newRow("n") << kLoadIntroduction << "VDI 2230 Part 1 (2015), Section 5.2.2";
    QTest::newRow("qF") << kInterfaces << "qF";
    QTest::newRow("muT") << kInterfaceFriction << "muT";
    QTest::newRow("muT's source") << kInterfaceFriction << "Eq. R2/1";
    QTest::newRow("embedding") << kEmbeddingPercent << "NASA-STD-5020B Table 1";
    QTest::newRow("axial load") << kAxialLoadMax << "(lbf)";
    QTest::newRow("per bolt") << kTransverseLoad << "per bolt";
    QTest::newRow("cone angle") << kConeAngle << "(deg)";
    QTest::newRow("a choice") << kMemberModel << "Eq. 8-19";
    QTest::newRow("thread class") << kThreadClass << "ASME B1.1";
}

void JointAnalysisWindowTest::everyInputSaysWhatItIs()
{
    QFETCH(QString, field);
    QFETCH(QString, says);
    Program p;
    p.enterShigley85();
    QWidget *w = p.window()->findChild<QWidget *>(field);
    QVERIFY(w);
    QVERIFY2(w->toolTip().contains(says.toHtmlEscaped()), qPrintable(w->toolTip()));
    // And every other input says something of its own.
    QSet<QString> tips;
    int inputs = 0;
    for (QWidget *input : p.window()->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(input) && !qobject_cast<QComboBox *>(input))
            continue;
        if (input->objectName().isEmpty() || input->objectName().startsWith(QLatin1String("qt_")))
            continue; // a combo box's own editor, a table's cell editor
        ++inputs;
        QVERIFY2(!input->toolTip().isEmpty(), qPrintable(input->objectName()));
        QVERIFY2(input->toolTip().contains(fieldLabel(input->objectName()).caption.toHtmlEscaped()), qPrintable(input->objectName()));
        const QString unit = fieldLabel(input->objectName()).unit;
        if (!unit.isEmpty())
            QVERIFY2(input->toolTip().contains(unit), qPrintable(input->objectName()));
        tips << input->toolTip();
    }
    QVERIFY(inputs >= 30);
    QCOMPARE(int(tips.size()), inputs);
}

// A new window offers the tightening method Joint Details starts on for the main window's
// nut factor: the dry torque wrench from K 0.18, the lubricated one below it.
void JointAnalysisWindowTest::newWindowStartsOnJointDetailsMethod_data()
{
    QTest::addColumn<QString>("nutFactor");
    QTest::addColumn<int>("method");
    QTest::newRow("K 0.2, dry") << "0.2" << kTorqueWrenchDryMethod;
    QTest::newRow("K 0.15, lubricated") << "0.15" << kTorqueWrenchLubricatedMethod;
}

void JointAnalysisWindowTest::newWindowStartsOnJointDetailsMethod()
{
    QFETCH(QString, nutFactor);
    QFETCH(int, method);
    Program p;
    p.main->calculation().takeNutFactor(nutFactor, nutFactor.toFloat());
    QVERIFY(p.open());
    QCOMPARE(test::part<QComboBox>(p.window(), kTighteningMethod)->currentIndex(), method);
}

// The window's captions and units measure their text once, and come to the size a QLabel
// of the same text, font, alignment, margins and buddy has, before and after a change.
void JointAnalysisWindowTest::captionsSizedAsLabels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<bool>("buddy");
    const QFont times = timesFont(), large = timesFont(12, true);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter), right = int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("caption") << "Bolt length:" << times << left << QMargins() << true;
    QTest::newRow("unit") << "in." << times << left << QMargins() << false;
    QTest::newRow("empty") << "" << times << left << QMargins() << false;
    QTest::newRow("large, right") << "Tapped part's thickness:" << large << right << QMargins() << false;
    QTest::newRow("centred, margins") << "0.6875 in. in 2 layers" << times << int(Qt::AlignCenter) << QMargins(2, 1, 3, 4) << false;
    QTest::newRow("shortcut with a buddy") << "&Series:" << times << left << QMargins() << true;
    QTest::newRow("ampersand, no buddy") << "Nuts & bolts:" << times << left << QMargins() << false;
}

void JointAnalysisWindowTest::captionsSizedAsLabels()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(QMargins, margins);
    QFETCH(bool, buddy);
    QWidget window;
    QLineEdit field(&window);
    QLabel label(text, &window);
    label.setTextFormat(Qt::PlainText);
    OneLineLabel caption(text, &window);
    for (QLabel *l : {&label, static_cast<QLabel *>(&caption)}) {
        l->setFont(font);
        l->setAlignment(Qt::Alignment(alignment));
        l->setContentsMargins(margins);
        if (buddy)
            l->setBuddy(&field);
    }
    QCOMPARE(caption.sizeHint(), label.sizeHint());
    QCOMPARE(caption.minimumSizeHint(), label.minimumSizeHint());
    // A new text and a new font are measured anew.
    for (QLabel *l : {&label, static_cast<QLabel *>(&caption)})
        l->setText(text + QStringLiteral(" and a few words more"));
    QCOMPARE(caption.sizeHint(), label.sizeHint());
    for (QLabel *l : {&label, static_cast<QLabel *>(&caption)})
        l->setFont(timesFont(18));
    QCOMPARE(caption.sizeHint(), label.sizeHint());
    QCOMPARE(caption.minimumSizeHint(), label.minimumSizeHint());
}

void JointAnalysisWindowTest::helpExampleIsTheProgramsOwn()
{
    QFile help(QStringLiteral(TORVEX_SOURCE_DIR "/data/VELMAR1.hlp"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(help.readAll());
    const int start = int(text.indexOf(QStringLiteral("<a name=\"analysis\">")));
    QVERIFY(start > 0);
    const QString topic = text.mid(start, text.indexOf(QStringLiteral("<hr>"), start) - start);
    const int example = int(topic.indexOf(QStringLiteral("Worked example: Shigley, Example 8-5")));
    QVERIFY(example > 0);
    const QString steps = topic.mid(example);

    Program p;
    p.enterShigley85();
    // Every number of the help's steps as the window shows it.
    const struct {
        const char *line;
        const char *shown;
    } numbers[] = {
        {"Bolt stiffness kb", "6,780,000"},
        {"Frustum 1 stiffness", "46,460,026"},
        {"Frustum 2 stiffness", "197,579,993"},
        {"Frustum 3 stiffness", "32,396,589"},
        {"Member stiffness km", "17,405,662"},
        {"Joint constant C", "0.2803"},
        {"Proof load Fp", "19,210"},
        {"Preload at assembly, nominal", "14,408"},
        {"Proof factor np", "1.215"},
        {"Load factor nL", "3.426"},
        {"Separation factor n0", "4.004"},
        {"Preload stress sigma_i", "63.75"},
        {"Alternating stress sigma_a", "3.101"},
        {"Mean stress sigma_m", "66.85"},
        {"Strength amplitude Sa, Goodman", "7.549"},
        {"Strength amplitude Sa, Gerber", "11.32"},
        {"Strength amplitude Sa, Proof strength (yield)", "10.63"},
        {"Fatigue factor, Goodman", "2.434"},
        {"Length of engagement needed", "1.269"},
    };
    for (const auto &n : numbers) {
        const AnalysisLine *l = p.line(QString::fromLatin1(n.line));
        QVERIFY2(l, n.line);
        QCOMPARE(l->value, QString::fromLatin1(n.shown));
        QVERIFY2(steps.contains(QString::fromLatin1(n.shown)), n.shown);
    }
    const QString verdict = p.verdict();
    QVERIFY2(verdict.startsWith(QStringLiteral("Length of engagement fails")), qPrintable(verdict));
    QVERIFY(steps.contains(QStringLiteral("\"Length of engagement fails\"")));
}

void JointAnalysisWindowTest::followsTheMainWindow_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("thread") << QStringLiteral("thread");
    QTest::newRow("material") << QStringLiteral("material");
    QTest::newRow("share of yield") << QStringLiteral("yield");
    QTest::newRow("nut factor") << QStringLiteral("nut factor");
}

void JointAnalysisWindowTest::followsTheMainWindow()
{
    QFETCH(QString, change);
    Program p;
    p.enterShigley85();
    // The share of yield counts for the preload of that source, the nut factor for a torque.
    if (change == QLatin1String("yield"))
        p.choose(kPreloadSource, QStringLiteral("From the main window's share of yield"));
    if (change == QLatin1String("nut factor")) {
        p.choose(kPreloadSource, QStringLiteral("From a torque"));
        p.type(kPreloadTorque, QStringLiteral("1500"));
    }
    const QString quantity = change == QLatin1String("material") ? QStringLiteral("Proof load Fp")
                             : change == QLatin1String("thread") ? QStringLiteral("Bolt stiffness kb")
                                                                 : QStringLiteral("Preload at assembly, nominal");
    const double before = p.result(quantity);
    QVERIFY2(!std::isnan(before), qPrintable(p.verdict()));
    if (change == QLatin1String("thread"))
        test::chooseThread(p, threadwin::kFine, QStringLiteral("5/8-18 UNF"));
    else if (change == QLatin1String("material"))
        test::chooseMaterial(p, kB7);
    else if (change == QLatin1String("yield"))
        test::trigger(p.main.get(), qPrintable(test::percentItemName(70)));
    else
        p.main->calculation().takeNutFactor(QStringLiteral("0.15"), 0.15f); // as the nut factor table hands one over
    const double after = p.result(quantity);
    QVERIFY2(!std::isnan(after), qPrintable(p.verdict()));
    QVERIFY2(after != before, qPrintable(QStringLiteral("%1 stayed %2").arg(quantity).arg(before)));
}

void JointAnalysisWindowTest::followsItsOwnInputs_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("andThen"); // a field and its text the change asks for too, or none
    QTest::newRow("bolt length") << QString(kBoltLength) << QStringLiteral("2.5") << QStringLiteral("Bolt stiffness kb") << QStringList();
    QTest::newRow("thread length") << QString(kThreadLength) << QStringLiteral("0.75") << QStringLiteral("Bolt stiffness kb") << QStringList();
    QTest::newRow("bearing diameter") << QString(kBearingDia) << QStringLiteral("1.1") << QStringLiteral("Member stiffness km") << QStringList();
    QTest::newRow("cone angle") << QString(kConeAngle) << QStringLiteral("25") << QStringLiteral("Member stiffness km") << QStringList();
    QTest::newRow("service load") << QString(kAxialLoadMax) << QStringLiteral("6000") << QStringLiteral("Alternating stress sigma_a") << QStringList();
    QTest::newRow("embedding") << QString(kEmbeddingPercent) << QStringLiteral("10") << QStringLiteral("Preload in service, nominal Fi") << QStringList();
    QTest::newRow("transverse load") << QString(kTransverseLoad) << QStringLiteral("800") << QStringLiteral("Clamp load needed against slip FKerf") << QStringList();
    QTest::newRow("method") << QString(kMethod) << QStringLiteral("VDI 2230") << QStringLiteral("Bolt stiffness kb")
                            << QStringList{QString(kOuterDia), QStringLiteral("3")};
    QTest::newRow("preload source") << QString(kPreloadSource) << QStringLiteral("90 % of proof") << QStringLiteral("Preload at assembly, nominal") << QStringList();
}

void JointAnalysisWindowTest::followsItsOwnInputs()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, quantity);
    QFETCH(QStringList, andThen);
    Program p;
    p.enterShigley85();
    const double before = p.result(quantity);
    QVERIFY2(!std::isnan(before), qPrintable(p.verdict()));
    const QByteArray name = field.toLatin1();
    if (p.window()->findChild<QComboBox *>(field))
        p.choose(name.constData(), text);
    else
        p.type(name.constData(), text);
    // The VDI cone needs the parts' width, which the frustum did not.
    if (!andThen.isEmpty())
        p.type(andThen[0].toLatin1().constData(), andThen[1]);
    const double after = p.result(quantity);
    QVERIFY2(!std::isnan(after), qPrintable(p.verdict()));
    QVERIFY2(after != before, qPrintable(QStringLiteral("%1 stayed %2").arg(quantity).arg(before)));
    QVERIFY(p.window()->windowTitle().endsWith(QLatin1Char('*')));
}

void JointAnalysisWindowTest::openedFileShowsWhatAnalysePrints_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("refusedFor"); // empty: the window opens it
    QTest::newRow("Shigley Example 8-4") << QStringLiteral("shigley-8-4") << QString();
    QTest::newRow("Shigley Example 8-5") << QStringLiteral("shigley-8-5") << QString();
    // A preload from a torque with no method named: the method the nut factor gives (0.15,
    // lubricated), as the command line takes it.
    QTest::newRow("torque, method from the nut factor") << QStringLiteral("torque-lubricated") << QString();
    // The VDI method's own criteria: FMzul checked, each check with its required factor and margin.
    QTest::newRow("VDI 2230 criteria") << QStringLiteral("vdi-fmzul") << QString();
    // Criteria other than the method's, their factors and NASA's shear inputs each have a field.
    QTest::newRow("NASA-STD-5020B criteria") << QStringLiteral("nasa-5020b") << QString();
    // A proof share with its method's +-35 % and muG given; a torque at K 0.30, muG from K.
    QTest::newRow("proof share with a method and muG") << QStringLiteral("given-preload-scatter") << QString();
    QTest::newRow("torque at K 0.30, muG from K") << QStringLiteral("torque-k30") << QString();
    // Example 8-3 gives both stiffnesses, which the window has no field for.
    QTest::newRow("Shigley Example 8-3") << QStringLiteral("shigley-8-3") << QStringLiteral("bolt.stiffness, members.stiffness");
    // A metric joint: its M16x2 goes into the main window, the window shows it in mm, N, MPa.
    QTest::newRow("VDI 2230 Example B2, a metric joint") << QStringLiteral("vdi-b2") << QString();
}

void JointAnalysisWindowTest::openedFileShowsWhatAnalysePrints()
{
    // The same joint file in the window and on the command line: the same value beside the
    // same name on every line, and the same verdict.
    QFETCH(QString, file);
    QFETCH(QString, refusedFor);
    Program p;
    QVERIFY(p.open());
    p.openPath = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/") + file + QStringLiteral(".torvexjoint");
    test::press(p.window(), kOpen);
    if (!refusedFor.isEmpty()) {
        QCOMPARE(p.warnings.size(), 1);
        QVERIFY2(p.warnings.first().contains(refusedFor), qPrintable(p.warnings.first()));
        QCOMPARE(p.state.threadMark, qint16(0)); // nothing taken into the main window
        return;
    }
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    const AnalyseOutput printed = runAnalyse(kShipped, p.openPath, false);
    const QStringList lines = QString::fromUtf8(printed.out).split(QLatin1Char('\n'));
    QVERIFY(!p.results().isEmpty());
    for (const AnalysisLine &l : p.results()) {
        const QString value = l.value + (l.unit.isEmpty() ? QString() : QLatin1Char(' ') + l.unit);
        bool found = false;
        for (const QString &line : lines)
            found = found || line.endsWith(l.name + QStringLiteral(": ") + value)
                    || line.contains(l.name + QStringLiteral(": ") + value + QStringLiteral(" ("));
        QVERIFY2(found, qPrintable(l.name + QStringLiteral(": ") + value));
    }
    QCOMPARE(p.verdict(), lines.value(lines.size() - 2));
}

// A metric joint in the window: its fields, layers and results in mm, N, GPa and MPa, saved
// with its units, and the saved file, analysed by the command line and opened again, gives the
// window's numbers.
void JointAnalysisWindowTest::metricJointSavedReopenedAndAnalysed()
{
    Program p;
    QVERIFY(p.open());
    p.openPath = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/vdi-b2.torvexjoint");
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.state.thread.designation, QStringLiteral("M16x2"));
    for (const auto &[name, unit] : {std::pair{kBoltLength, "(mm)"}, {kBoltModulus, "(GPa)"}, {kTransverseLoad, "(N)"},
                                     {kPreloadTorque, "(N·m)"}, {kInternalTensile, "(MPa)"}, {kTemperatureChange, "(deg C)"}})
        QVERIFY2(p.field(name)->toolTip().contains(QString::fromUtf8(unit)), qPrintable(p.field(name)->toolTip()));
    QCOMPARE(p.layers()->headerData(int(LayerColumn::Thickness), Qt::Horizontal).toString(), QStringLiteral("Thickness (mm)"));
    QCOMPARE(p.layers()->headerData(int(LayerColumn::Modulus), Qt::Horizontal).toString(), QStringLiteral("Modulus (GPa)"));
    // A layer of the clamped-material table shows its modulus in GPa: Shigley 9th ed. Table 8-8's
    // steel, 30 Mpsi, 207 GPa.
    p.setLayer(1, int(LayerColumn::Material), QStringLiteral("Steel (Shigley Table 8-8)"));
    QCOMPARE(p.layers()->index(1, int(LayerColumn::Modulus)).data().toString(), QStringLiteral("206.8"));
    QVERIFY2(p.result(QStringLiteral("Limit diameter of the cone DA,Gr")) > 0, qPrintable(p.verdict()));
    // The defaults in grey in the fields' units, and a table's tensile strength written in MPa:
    // steel's 30 Mpsi is 206.8 GPa; ASTM A36's 58 ksi is 399.9 MPa.
    QCOMPARE(p.field(kBoltModulus)->placeholderText(), QStringLiteral("206.8"));
    // A metric head's bearing face is its standard's where the field is empty.
    QCOMPARE(p.field(kBearingDia)->placeholderText(), QStringLiteral("ISO 4014"));
    p.choose(kHeadType, QStringLiteral("Socket"));
    QCOMPARE(p.field(kBearingDia)->placeholderText(), QStringLiteral("ISO 4762"));
    p.choose(kHeadType, QStringLiteral("Hex"));
    QComboBox *internal = p.choice(kInternalMaterial);
    const int a36 = internal->findText(QStringLiteral("Steel, structural, ASTM A36"));
    QVERIFY(a36 > 0);
    internal->setCurrentIndex(a36);
    emit internal->activated(a36);
    QCOMPARE(p.field(kInternalTensile)->text(), QStringLiteral("399.9"));
    // The metric record's classes by ISO 965-1's names: class 2 is 6g/6H.
    QCOMPARE(p.choice(kThreadClass)->currentText(), QStringLiteral("6g/6H"));
    // The diagram's axes name the units its numbers are in: um and N (the same x 1000 of mm).
    auto *diagram = test::part<QChartView>(p.window(), kDiagram);
    QCOMPARE(diagram->chart()->axes(Qt::Horizontal).value(0)->titleText(), QStringLiteral("Elongation (um)"));
    QCOMPARE(diagram->chart()->axes(Qt::Vertical).value(0)->titleText(), QStringLiteral("Force (N)"));
    const AnalysisLine *grip = p.line(QStringLiteral("Grip l"));
    QVERIFY(grip);
    QCOMPARE(grip->unit, QStringLiteral("mm"));
    QCOMPARE(grip->value, QStringLiteral("60"));

    const QByteArray saved = p.savedAs(QStringLiteral("metric.torvexjoint"));
    const QJsonObject o = QJsonDocument::fromJson(saved).object();
    QCOMPARE(o.value(QLatin1String("units")).toString(), QStringLiteral("metric"));
    QCOMPARE(o.value(QLatin1String("thread")).toString(), QStringLiteral("M16x2"));
    const AnalyseOutput printed = runAnalyse(kShipped, p.savePath, false);
    QVERIFY2(printed.err.isEmpty(), printed.err.constData());
    const QStringList lines = QString::fromUtf8(printed.out).split(QLatin1Char('\n'));
    const QVector<AnalysisLine> shown = p.results();
    QVERIFY(!shown.isEmpty());
    for (const AnalysisLine &l : shown) {
        const QString value = l.name + QStringLiteral(": ") + l.value + (l.unit.isEmpty() ? QString() : QLatin1Char(' ') + l.unit);
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString &line) { return line.endsWith(value) || line.contains(value + QStringLiteral(" (")); }),
                 qPrintable(value));
    }
    QCOMPARE(p.verdict(), lines.value(lines.size() - 2));

    // Opened again in a fresh window (the first one closed, being the one a test finds by its
    // name): the same numbers on every line.
    QPointer<QWidget> first = p.window();
    first->close();
    QTRY_VERIFY(!first);
    Program again;
    QVERIFY(again.open());
    again.openPath = p.savePath;
    test::press(again.window(), kOpen);
    QVERIFY2(again.warnings.isEmpty(), qPrintable(again.warnings.join('\n')));
    const auto texts = [](const QVector<AnalysisLine> &lines) {
        QStringList out;
        for (const AnalysisLine &l : lines)
            out << l.name + QStringLiteral(": ") + l.value + QLatin1Char(' ') + l.unit;
        out.sort(); // the checks table may stand sorted otherwise
        return out;
    };
    QCOMPARE(texts(again.results()), texts(shown));
}

// A metric thread chosen in the main window, the joint typed in millimetres: the main window's
// share of yield is F = f Sy As in N, the bearing face left empty is ISO 4014's for the hex
// head (M10: 14.63 mm) until one is typed, and a change to an inch thread takes the fields' units back to inches.
void JointAnalysisWindowTest::metricThreadTypedIn()
{
    Program p;
    test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    test::chooseMaterial(p, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p.open());
    p.choose(kMethod, QStringLiteral("VDI 2230"));
    p.type(kBoltLength, QStringLiteral("40"));
    p.type(kHoleDia, QStringLiteral("11"));
    p.type(kOuterDia, QStringLiteral("40"));
    p.enterLayers({{QStringLiteral("25"), QStringLiteral("Steel (Shigley Table 8-8)"), QString()}});
    p.type(kEngagementLength, QStringLiteral("8"));
    // The bearing ring pi/4 (dw^2 - dh^2) on dw 14.63 mm, then on the 15 mm typed.
    const auto ring = [](double dw) { return std::acos(-1.0) / 4 * (dw * dw - 11 * 11); };
    QVERIFY2(std::abs(p.result(QStringLiteral("Bearing area Ap")) - ring(14.63)) < 0.01, qPrintable(p.verdict()));
    p.type(kBearingDia, QStringLiteral("15"));
    QVERIFY2(std::abs(p.result(QStringLiteral("Bearing area Ap")) - ring(15)) < 0.01, qPrintable(p.verdict()));
    // 50 % of class 8.8's Rp0.2 640 MPa, as stored, on As 57.99 mm^2: 0.5 x 640 x 57.99 = 18,557 N.
    const AnalysisLine *nominal = p.line(QStringLiteral("Preload at assembly, nominal"));
    QVERIFY2(nominal, qPrintable(p.verdict()));
    QCOMPARE(nominal->value, QStringLiteral("18,557"));
    QCOMPARE(nominal->unit, QStringLiteral("N"));
    QVERIFY(p.field(kBoltLength)->toolTip().contains(QStringLiteral("(mm)")));
    // M20x2.5 (As 244.79 mm^2) takes class 8.8's over-16-mm record, as Joint Details does:
    // 0.5 x 660 x 244.79 = 80,781 N (not 78,333 N from the chosen record's 640 MPa).
    test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M20x2.5"));
    p.type(kHoleDia, QStringLiteral("22"));
    p.type(kBearingDia, QStringLiteral("30"));
    p.type(kEngagementLength, QStringLiteral("16"));
    nominal = p.line(QStringLiteral("Preload at assembly, nominal"));
    QVERIFY2(nominal, qPrintable(p.verdict()));
    QCOMPARE(nominal->value, QStringLiteral("80,781"));

    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    QVERIFY(p.field(kBoltLength)->toolTip().contains(QStringLiteral("(in.)")));
    QCOMPARE(p.layers()->headerData(int(LayerColumn::Modulus), Qt::Horizontal).toString(), QStringLiteral("Modulus (Mpsi)"));
    QCOMPARE(p.layers()->index(0, int(LayerColumn::Modulus)).data().toString(), QStringLiteral("30"));
}

// A joint typed on a metric thread, then a Unified one chosen (3/8-16 UNC, which the 11 mm
// hole fits): every number with a unit is converted once (40 mm is 1.574803 in., 110 GPa
// 15.95415 Mpsi, 30 N·m 265.5224 in-lb, 5000 N 1124.045 lbf, a change of 50 deg C one of
// 90 deg F, 800 MPa 116.0302 ksi), K and mu stay, and the analysis takes the converted joint;
// back on a metric thread the texts are those typed, a number typed in inches meanwhile
// converted from its own value. A joint file opened keeps its own numbers, whatever the thread
// before; a change after it converts from them.
void JointAnalysisWindowTest::typedJointConvertedWhenTheThreadsSystemChanges()
{
    Program p;
    test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    test::chooseMaterial(p, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p.open());
    const std::vector<std::tuple<const char *, QString, QString>> fields{
        {kBoltLength, "40", "1.574803"},     {kBearingDia, "15", "0.5905512"},  {kHoleDia, "11", "0.4330709"},
        {kEngagementLength, "8", "0.3149606"}, {kPreloadTorque, "30", "265.5224"}, {kTorqueTolerance, "2", "17.70149"},
        {kPreloadNutFactor, "0.15", "0.15"}, {kAxialLoadMax, "5000", "1124.045"}, {kTemperatureChange, "50", "90"},
        {kInternalTensile, "800", "116.0302"}, {kInterfaceFriction, "0.25", "0.25"},
    };
    p.choose(kPreloadSource, QStringLiteral("From a torque"));
    for (const auto &[name, metric, inch] : fields)
        p.type(name, metric);
    p.enterLayers({{QStringLiteral("25"), QStringLiteral("Steel (Shigley Table 8-8)"), QString()},
                   {QStringLiteral("10"), QStringLiteral("Other"), QStringLiteral("110")}});
    const auto layerTexts = [&p] {
        QStringList out;
        for (int r = 0; r < p.layers()->rowCount(); ++r)
            for (int c = 0; c < kLayerColumnCount; ++c)
                out << p.layers()->index(r, c).data().toString();
        return out;
    };
    const QStringList metricLayers = layerTexts();
    QCOMPARE(metricLayers, (QStringList{"25", "Steel (Shigley Table 8-8)", "206.8", "10", "Other", "110"}));

    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("3/8-16 UNC"));
    for (const auto &[name, metric, inch] : fields)
        QCOMPARE(p.field(name)->text(), inch);
    QCOMPARE(layerTexts(), (QStringList{"0.984252", "Steel (Shigley Table 8-8)", "30", "0.3937008", "Other", "15.95415"}));
    // The grip of the converted layers, 35 mm: 1.378 in.
    const AnalysisLine *grip = p.line(QStringLiteral("Grip l"));
    QVERIFY2(grip, qPrintable(p.verdict()));
    QCOMPARE(grip->value + QLatin1Char(' ') + grip->unit, QStringLiteral("1.378 in."));
    // Another thread of the same system converts nothing.
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("5/8-11 UNC"));
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("1.574803"));
    p.type(kBoltLength, QStringLiteral("1.75"));

    test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("44.45"));
    for (const auto &[name, metric, inch] : fields)
        if (name != kBoltLength)
            QCOMPARE(p.field(name)->text(), metric);
    QCOMPARE(layerTexts(), metricLayers);

    // An inch file opened over the metric joint: its numbers as it gives them.
    p.openPath = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/shigley-8-5.torvexjoint");
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("1.5"));
    QCOMPARE(p.layers()->index(1, int(LayerColumn::Thickness)).data().toString(), QStringLiteral("0.625"));
    QCOMPARE(p.field(kAxialLoadMax)->text(), QStringLiteral("5000"));
    test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M16x2"));
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("38.1"));
    QCOMPARE(p.field(kTappedThickness)->text(), QStringLiteral("15.875"));
    QCOMPARE(p.field(kTappedModulus)->text(), QStringLiteral("110.3161"));
    // A metric file opened over the inch joint: its millimetres stay.
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    p.openPath = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/vdi-b2.torvexjoint");
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("80"));
    QCOMPARE(p.field(kTransverseLoad)->text(), QStringLiteral("8400"));
}

void JointAnalysisWindowTest::newWindowStartsInTheThreadsUnits_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QStringList>("layer");
    QTest::addColumn<QString>("grip");
    QTest::newRow("inch thread") << false << QStringList{"0.5", "Steel (Shigley Table 8-8)", "30"}
                                 << QStringLiteral("0.5 in. in 1 layer");
    // The inch plate converted, 0.5 in. = 12.7 mm, not 0.5 read as mm.
    QTest::newRow("metric thread") << true << QStringList{"12.7", "Steel (Shigley Table 8-8)", "206.8"}
                                   << QStringLiteral("12.7 mm in 1 layer");
}

// Every value a new window fills in is in the thread's units: its one layer, and no other
// field typed for the user (the rest are grey defaults).
void JointAnalysisWindowTest::newWindowStartsInTheThreadsUnits()
{
    QFETCH(bool, metric);
    QFETCH(QStringList, layer);
    QFETCH(QString, grip);
    Program p;
    if (metric)
        test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    else
        test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    QVERIFY(p.open());
    QCOMPARE(p.layers()->rowCount(), 1);
    QStringList shown;
    for (int c = 0; c < kLayerColumnCount; ++c)
        shown << p.layers()->index(0, c).data().toString();
    QCOMPARE(shown, layer);
    // The grip is the thickness the analysis takes, in the thread's units.
    QCOMPARE(test::part<QLabel>(p.window(), kGrip)->text(), grip);
    for (const auto &[name, member] : formTextFields())
        QVERIFY2(p.field(name)->text().isEmpty(), name);
}

void JointAnalysisWindowTest::engagementDefaultOfTheThreadsSystem_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("verdict"); // what the window holds back for, with the field empty
    const QString bolt = QStringLiteral("Bolt and nut"), capScrew = QStringLiteral("Cap screw in a tapped part");
    QTest::newRow("inch bolt and nut") << false << bolt << "nut or part" << QString();
    QTest::newRow("inch cap screw") << false << capScrew << "nut or part" << QString();
    QTest::newRow("metric bolt and nut") << true << bolt << "needed" << "Engagement length: is needed: a metric through bolt's engagement is its nut's height: give Engagement length.";
    QTest::newRow("metric cap screw") << true << capScrew << "part" << QString();
}

// The engagement's grey default is the one the analysis takes: the nut's height or the tapped
// part's thread, but for a metric bolt and nut, whose nut height no table holds, none.
void JointAnalysisWindowTest::engagementDefaultOfTheThreadsSystem()
{
    QFETCH(bool, metric);
    QFETCH(QString, kind);
    QFETCH(QString, placeholder);
    QFETCH(QString, verdict);
    Program p;
    if (metric)
        test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    else
        test::chooseThread(p, threadwin::kCoarse, QStringLiteral("3/8-16 UNC"));
    test::chooseMaterial(p, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p.open());
    p.choose(kBoltKind, kind);
    p.type(kBoltLength, metric ? QStringLiteral("40") : QStringLiteral("1.5"));
    p.type(kBearingDia, metric ? QStringLiteral("15") : QString());
    p.type(kTappedThickness, metric ? QStringLiteral("20") : QStringLiteral("0.75"));
    QCOMPARE(p.field(kEngagementLength)->placeholderText(), placeholder);
    if (verdict.isEmpty())
        QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    else
        QVERIFY2(p.verdict().contains(verdict), qPrintable(p.verdict()));
}

// The window's share-of-yield preload as shown, in `unit`, and Joint Details' clamp load in lbf
// times `perPound` beside the same thread and material; an empty preload: none holds.
static void expectShareOfYield(Program &p, const QString &preload, const QString &unit, double perPound)
{
    const AnalysisLine *nominal = p.line(QStringLiteral("Preload at assembly, nominal"));
    const JointDetails details = jointDetails(jointInputs(p.state, readMaterialProperties(kShipped)));
    if (preload.isEmpty()) {
        QVERIFY(!nominal);
        QVERIFY(!details.clampLoadLbf);
        QVERIFY2(p.verdict().contains(QStringLiteral("Not worked out")), qPrintable(p.verdict()));
        return;
    }
    QVERIFY2(nominal, qPrintable(p.verdict()));
    QCOMPARE(nominal->value, preload);
    QCOMPARE(nominal->unit, unit);
    QVERIFY(details.clampLoadLbf);
    QCOMPARE(qRound(*details.clampLoadLbf * perPound), qRound(Program::number(preload)));
}

void JointAnalysisWindowTest::metricShareOfYieldIsTheJointDetailsClampLoad_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("preload"); // empty: none holds
    // 50 % of yield, F = f Sy As in N with the Sy of the record that holds for the size, as
    // Joint Details gives it, from the stored MPa. 0.5 · 640 MPa · 57.99 mm^2 = 18,557 N.
    QTest::newRow("its own record") << QStringLiteral("M10x1.5") << QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm")
                                    << QStringLiteral("18,557");
    // Over 16 mm class 8.8 holds 660 MPa: 0.5 · 660 · 244.79 = 80,781 N, not 78,333 N from the
    // chosen record's 640 MPa.
    QTest::newRow("another record of the class") << QStringLiteral("M20x2.5")
                                                 << QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm")
                                                 << QStringLiteral("80,781");
    // Class 10.9's record ends at 39 mm: no yield strength holds for M42, no preload from it.
    QTest::newRow("outside the standard") << QStringLiteral("M42x4.5") << QStringLiteral("ISO 898-1 Property Class 10.9")
                                          << QString();
}

// The metric twin of shareOfYieldIsTheJointDetailsClampLoad: the window's preload is the
// clamp load Joint Details shows beside the same thread and material.
void JointAnalysisWindowTest::metricShareOfYieldIsTheJointDetailsClampLoad()
{
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QString, preload);
    Program p;
    test::chooseThread(p, threadwin::kMetricCoarse, thread);
    test::chooseMaterial(p, material);
    QVERIFY(p.open());
    p.choose(kMethod, QStringLiteral("VDI 2230"));
    p.type(kBoltLength, QStringLiteral("200"));
    p.type(kBearingDia, QStringLiteral("70"));
    p.type(kHoleDia, QStringLiteral("45"));
    p.type(kOuterDia, QStringLiteral("140"));
    p.enterLayers({{QStringLiteral("60"), QStringLiteral("Steel (Shigley Table 8-8)"), QString()}});
    p.type(kEngagementLength, QStringLiteral("40"));
    p.choose(kPreloadSource, QStringLiteral("From the main window's share of yield"));
    expectShareOfYield(p, preload, QStringLiteral("N"), kNewtonsPerPound);
}

void JointAnalysisWindowTest::shareOfYieldIsTheJointDetailsClampLoad_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("preload"); // empty: none holds
    // SAE J429 Grade 5 to 1 in. chosen, 50 % of yield: F = f Sy As with the Sy of the record
    // that holds for the size, as Joint Details gives it.
    // 0.5 · 92 · 0.226 · 1000 = 10,396 lbf.
    QTest::newRow("its own record") << QStringLiteral("5/8-11 UNC") << QStringLiteral("10,396");
    // Over 1 in. Grade 5 holds 81 ksi: 0.5 · 81 · 0.763 · 1000 = 30,902 lbf (not 35,098 from 92).
    QTest::newRow("another record of the grade") << QStringLiteral("1 1/8-7 UNC") << QStringLiteral("30,902");
    // No record of Grade 5 reaches 1 3/4 in.: no yield strength, no preload from it.
    QTest::newRow("outside the standard") << QStringLiteral("1 3/4-5 UNC") << QString();
}

void JointAnalysisWindowTest::shareOfYieldIsTheJointDetailsClampLoad()
{
    QFETCH(QString, thread);
    QFETCH(QString, preload);
    Program p;
    p.enterShigley85();
    p.choose(kPreloadSource, QStringLiteral("From the main window's share of yield"));
    test::chooseThread(p, threadwin::kCoarse, thread);
    expectShareOfYield(p, preload, QStringLiteral("lbf"), 1);
}

void JointAnalysisWindowTest::tableReplacedWhileOpen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("quantity"); // a result of the replaced value, not of the service load
    // 5/8-11 UNC with another tensile stress area; Grade 5 with another yield strength.
    QTest::newRow("thread table") << QStringLiteral("DIMUNC.CSV") << QByteArray("\"5/8-11 UNC\",0.6250,11,0.5660,0.5168,0.5266,2,56,0.202,0.226,")
                                  << QByteArray("\"5/8-11 UNC\",0.6250,11,0.5660,0.5168,0.5266,2,56,0.202,0.300,")
                                  << QStringLiteral("Proof load Fp");
    QTest::newRow("material table") << QStringLiteral("matl2.CSV") << QByteArray("\"SAE J429 Grade 5, 1/4 to 1 in.\",\"SAE J429\",92")
                                    << QByteArray("\"SAE J429 Grade 5, 1/4 to 1 in.\",\"SAE J429\",99")
                                    << QStringLiteral("Yield factor at assembly (torsion)");
}

void JointAnalysisWindowTest::tableReplacedWhileOpen()
{
    // A table replaced on disk while the window is open: the main window still holds the
    // values it took, so the analysis must not show the new file's values beside them.
    QFETCH(QString, file);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, quantity);
    Program p{Program::OwnTables{}};
    p.enterShigley85();
    const double first = p.result(quantity);
    QVERIFY2(!std::isnan(first), qPrintable(p.verdict()));

    const QString path = p.dir.path() + QLatin1Char('/') + file;
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    QVERIFY(bytes.contains(before));
    bytes.replace(before, after);
    QVERIFY(QFile::remove(path));
    p.dir.write(file, bytes);
    p.type(kAxialLoadMax, QStringLiteral("5500")); // any change works the joint out again

    // Either the analysis works from the values the main window shows, or it says why not.
    if (!p.results().isEmpty())
        QCOMPARE(p.result(quantity), first);
    else
        QVERIFY2(p.verdict().contains(QStringLiteral("changed")), qPrintable(p.verdict()));
    // Chosen again, the new values are the main window's, and the analysis works from them.
    if (file == QLatin1String("DIMUNC.CSV"))
        test::chooseThread(p, threadwin::kCoarse, QStringLiteral("5/8-11 UNC"));
    else
        test::chooseMaterial(p, kGrade5);
    QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    QVERIFY(p.result(quantity) != first);
}

// The clamped-material table replaced while the window is open: the layer shows the modulus
// the analysis now takes from the file, not the one read as the window opened.
void JointAnalysisWindowTest::clampedTableReplacedWhileOpen()
{
    Program p{Program::OwnTables{}};
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("5/8-11 UNC"));
    test::chooseMaterial(p, kGrade5);
    QVERIFY(p.open());
    p.type(kBoltLength, QStringLiteral("2"));
    const int modulus = int(LayerColumn::Modulus);
    QCOMPARE(p.layers()->index(0, int(LayerColumn::Material)).data().toString(), QStringLiteral("Steel (Shigley Table 8-8)"));
    QCOMPARE(p.layers()->index(0, modulus).data().toString(), QStringLiteral("30"));
    const double km = p.result(QStringLiteral("Member stiffness km"));
    QVERIFY2(!std::isnan(km), qPrintable(p.verdict()));

    const QString path = p.dir.path() + QStringLiteral("/clamped.CSV");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const QByteArray before = "\"Steel (Shigley Table 8-8)\",\"steel\",30,";
    QVERIFY(bytes.contains(before));
    bytes.replace(before, "\"Steel (Shigley Table 8-8)\",\"steel\",15,");
    QVERIFY(QFile::remove(path));
    p.dir.write(QStringLiteral("clamped.CSV"), bytes);
    p.type(kAxialLoadMax, QStringLiteral("5500")); // any change works the joint out again

    QCOMPARE(p.layers()->index(0, modulus).data().toString(), QStringLiteral("15"));
    // One material of half the modulus: half the member stiffness (Eq. 8-20 is linear in E).
    QVERIFY2(std::fabs(p.result(QStringLiteral("Member stiffness km")) / km - 0.5) < 1e-6, qPrintable(p.verdict()));
}

void JointAnalysisWindowTest::layersAddedRemovedAndMoved()
{
    Program p;
    p.enterShigley85();
    const double km = p.result(QStringLiteral("Member stiffness km"));
    QTableView *view = test::part<QTableView>(p.window(), kLayers);
    // A third layer of the second's kind: a thicker grip, a softer stack.
    view->setCurrentIndex(p.layers()->index(1, 0));
    test::press(p.window(), kAddLayer);
    QCOMPARE(p.layers()->rowCount(), 3);
    QCOMPARE(p.layers()->index(2, 0).data().toString(), QStringLiteral("0.625"));
    QCOMPARE(view->currentIndex().row(), 2);
    const double km3 = p.result(QStringLiteral("Member stiffness km"));
    QVERIFY(km3 < km);
    QVERIFY(test::part<QLabel>(p.window(), kGrip)->text().startsWith(QStringLiteral("1.313 in. in 3 layers")));
    // The washer moved from the top to the bottom and back.
    p.setLayer(2, 0, QStringLiteral("0.25"));
    view->setCurrentIndex(p.layers()->index(0, 0));
    test::press(p.window(), kLayerDown);
    QCOMPARE(p.layers()->index(1, 0).data().toString(), QStringLiteral("0.0625"));
    QCOMPARE(view->currentIndex().row(), 1);
    test::press(p.window(), kLayerUp);
    QCOMPARE(p.layers()->index(0, 0).data().toString(), QStringLiteral("0.0625"));
    // Up at the top changes nothing.
    test::press(p.window(), kLayerUp);
    QCOMPARE(p.layers()->index(0, 0).data().toString(), QStringLiteral("0.0625"));
    // Removed again: the example's stiffness comes back.
    view->setCurrentIndex(p.layers()->index(2, 0));
    test::press(p.window(), kRemoveLayer);
    QCOMPARE(p.layers()->rowCount(), 2);
    QCOMPARE(p.result(QStringLiteral("Member stiffness km")), km);
}

void JointAnalysisWindowTest::inputRefusedWithItsReason_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bolt length empty") << QString(kBoltLength) << QString() << QStringLiteral("needed");
    QTest::newRow("bolt length a word") << QString(kBoltLength) << QStringLiteral("long") << QStringLiteral("not a number");
    QTest::newRow("negative bolt length") << QString(kBoltLength) << QStringLiteral("-1") << QString();
    QTest::newRow("bearing under the hole") << QString(kBearingDia) << QStringLiteral("0.5") << QString();
    QTest::newRow("friction a word") << QString(kInterfaceFriction) << QStringLiteral("dry") << QStringLiteral("not a number");
    QTest::newRow("interfaces not whole") << QString(kInterfaces) << QStringLiteral("1.5") << QStringLiteral("a whole number is needed");
    QTest::newRow("negative tapped thickness") << QString(kTappedThickness) << QStringLiteral("-0.5") << QString();
    QTest::newRow("negative layer thickness") << QStringLiteral("layer") << QStringLiteral("-0.25") << QString();
    QTest::newRow("layer thickness empty") << QStringLiteral("layer") << QString() << QStringLiteral("needed");
    QTest::newRow("Wileman's fit on two moduli") << QString(kMemberModel) << QStringLiteral("Wileman") << QString();
    // The joint file's bounds, word for word: the window and torvex analyse refuse alike.
    QTest::newRow("a layer thinner than the bounds") << QStringLiteral("layer") << QStringLiteral("0.0000001")
                                                     << QStringLiteral("must lie from 0.000001 to 10000");
    QTest::newRow("a bolt longer than the bounds") << QString(kBoltLength) << QStringLiteral("20000")
                                                   << QStringLiteral("must lie from 0.000001 to 10000");
    QTest::newRow("a tiny interface friction") << QString(kInterfaceFriction) << QStringLiteral("0.00000001")
                                               << QStringLiteral("must lie from 0.000001 to 2");
    QTest::newRow("a cone angle under 1 deg") << QString(kConeAngle) << QStringLiteral("0.5") << QStringLiteral("must lie from 1 to 89");
}

void JointAnalysisWindowTest::inputRefusedWithItsReason()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    Program p;
    p.enterShigley85();
    QVERIFY(!p.results().isEmpty());
    const bool layer = field == QLatin1String("layer");
    const QByteArray name = field.toLatin1();
    QComboBox *combo = layer ? nullptr : p.window()->findChild<QComboBox *>(field);
    QString before;
    if (layer) {
        before = p.layers()->index(1, 0).data().toString();
        p.setLayer(1, 0, text);
    } else if (combo) {
        before = combo->currentText();
        p.choose(name.constData(), text);
    } else {
        before = p.field(name.constData())->text();
        p.type(name.constData(), text);
    }
    // Nothing is worked out from it, and the verdict names the input that holds it back.
    QVERIFY(p.results().isEmpty());
    QVERIFY2(p.verdict().startsWith(QStringLiteral("Not worked out: ")), qPrintable(p.verdict()));
    if (!reason.isEmpty())
        QVERIFY2(p.verdict().contains(reason), qPrintable(p.verdict()));
    QString tip;
    if (layer) {
        QVERIFY2(p.verdict().contains(QStringLiteral("Layer 2")), qPrintable(p.verdict()));
        tip = p.layers()->index(1, 0).data(Qt::ToolTipRole).toString();
        QCOMPARE(p.layers()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), JointLayerModel::problemColour());
    } else if (combo) {
        tip = combo->toolTip();
    } else {
        tip = p.field(name.constData())->toolTip();
        QCOMPARE(p.field(name.constData())->palette().color(QPalette::Base), JointLayerModel::problemColour());
    }
    QVERIFY2(!tip.isEmpty(), "no reason at the field");
    if (!reason.isEmpty())
        QVERIFY2(tip.contains(reason), qPrintable(tip));
    // Mended, the mark goes and the results come back.
    if (layer)
        p.setLayer(1, 0, before);
    else if (combo)
        p.choose(name.constData(), before);
    else
        p.type(name.constData(), before);
    QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    if (layer)
        QVERIFY(p.layers()->index(1, 0).data(Qt::ToolTipRole).toString().isEmpty());
    else // the reason gone, what the input is stays
        QCOMPARE(combo ? combo->toolTip() : p.field(name.constData())->toolTip(), plainToolTip(fieldToolTip(field)));
}

// A line edit keeps every typed edit for undo, without end: the window's fields let it go
// when their editing ends and after a bounded run of edits, so typing grows no memory.
void JointAnalysisWindowTest::typedEditsKeepABoundedUndoHistory()
{
    Program p;
    p.enterShigley85();
    QLineEdit *f = p.field(kAxialLoadMax);
    f->setFocus();
    QTest::keyClick(f, Qt::Key_End);
    QTest::keyClick(f, Qt::Key_Backspace);
    QVERIFY(f->isUndoAvailable());
    QTest::keyClick(f, Qt::Key_Return); // editing ends
    QVERIFY(!f->isUndoAvailable());
    QCOMPARE(f->text(), QStringLiteral("500"));
    QCOMPARE(f->cursorPosition(), 3);
    // In one go: the history holds the last edits, never more than kUndoEdits of them.
    for (int edit = 1; edit < kUndoEdits; ++edit)
        QTest::keyClick(f, edit % 2 ? Qt::Key_0 : Qt::Key_Backspace);
    QVERIFY(f->isUndoAvailable());
    QTest::keyClick(f, Qt::Key_Backspace);
    QVERIFY(!f->isUndoAvailable());
    QCOMPARE(f->text(), QStringLiteral("500"));
    QTest::keyClick(f, Qt::Key_0);
    QCOMPARE(f->text(), QStringLiteral("5000"));
    QVERIFY(f->isUndoAvailable());
    QVERIFY(!p.results().isEmpty());
}

void JointAnalysisWindowTest::savedJointOpensAgainTheSame()
{
    Program p;
    p.enterShigley85();
    p.type(kTransverseLoad, QStringLiteral("500"));
    p.choose(kPreloadSource, QStringLiteral("From a torque"));
    p.type(kPreloadTorque, QStringLiteral("1800"));
    p.type(kTorqueTolerance, QStringLiteral("50"));
    const QVector<AnalysisLine> before = p.results();
    QVERIFY2(!before.isEmpty(), qPrintable(p.verdict()));
    p.savePath = p.dir.path() + QStringLiteral("/cover");
    test::press(p.window(), kSaveAs);
    const QString saved = p.savePath + QStringLiteral(".torvexjoint");
    QVERIFY(QFile::exists(saved));
    QCOMPARE(p.saveProposals, QStringList{QStringLiteral("joint.torvexjoint")});
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Joint Analysis - cover.torvexjoint"));
    QVERIFY(p.warnings.isEmpty());
    QVERIFY(readJointFile(saved).spec);
    // The command line prints the window's numbers for the saved file.
    const AnalyseOutput cli = runAnalyse(kShipped, saved, false);
    QCOMPARE(cli.status, 1); // the engagement check fails, as the window says
    const QString printed = QString::fromUtf8(cli.out);
    for (const AnalysisLine &l : before)
        QVERIFY2(printed.contains(l.name + QStringLiteral(": ") + l.value), qPrintable(l.name + QStringLiteral(": ") + l.value));

    // A fresh window over another thread and material opens it and shows the same.
    p.window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    test::chooseMaterial(p, kB7);
    QVERIFY(p.open());
    p.openPath = saved;
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Joint Analysis - cover.torvexjoint"));
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("1.5"));
    QCOMPARE(p.field(kTransverseLoad)->text(), QStringLiteral("500"));
    QCOMPARE(p.choice(kBoltKind)->currentText(), QStringLiteral("Cap screw in a tapped part"));
    QCOMPARE(p.layers()->rowCount(), 2);
    const QVector<AnalysisLine> after = p.results();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].name, before[i].name);
        QCOMPARE(after[i].value, before[i].value);
        QCOMPARE(after[i].pass, before[i].pass);
    }
    // Saved again without a change: the same bytes.
    const QByteArray first = [&] {
        QFile f(saved);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    test::press(p.window(), kSave);
    QFile again(saved);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), first);
}

void JointAnalysisWindowTest::openTakesThreadMaterialAndNutFactor()
{
    Program p;
    p.enterShigley85();
    p.choose(kPreloadSource, QStringLiteral("From a torque"));
    p.type(kPreloadTorque, QStringLiteral("1500"));
    p.type(kPreloadNutFactor, QStringLiteral("0.15"));
    p.savePath = p.dir.path() + QStringLiteral("/k.torvexjoint");
    test::press(p.window(), kSaveAs);
    QVERIFY(p.warnings.isEmpty());

    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    test::chooseMaterial(p, kB7);
    p.openPath = p.savePath;
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    // The main window shows the joint's thread, material and nut factor as its own windows
    // would have handed them over.
    QCOMPARE(p.main->valueBoxText(ValueBox::ThreadForm), QStringLiteral("5/8-11 UNC"));
    QCOMPARE(p.main->valueBoxText(ValueBox::Material), kGrade5);
    QCOMPARE(p.main->valueBoxText(ValueBox::NutFactor), QStringLiteral("0.150")); // as the friction dialog writes it
    QCOMPARE(p.state.threadMark, CalculationState::kChosen);
    QCOMPARE(p.state.materialMark, CalculationState::kChosen);
    QVERIFY(p.main->isCalculateShown());
    QCOMPARE(p.main->valueBoxText(ValueBox::Torque), QStringLiteral("0"));
    QVERIFY(!p.results().isEmpty());
}

void JointAnalysisWindowTest::fileShareOfProofOffered()
{
    Program p;
    p.enterShigley85();
    QByteArray bytes = p.savedAs(QStringLiteral("share.torvexjoint"));
    QVERIFY(bytes.contains("\"proofShare\": 0.75"));
    bytes.replace("\"proofShare\": 0.75", "\"proofShare\": 0.8");
    p.openPath = p.dir.write(QStringLiteral("share80.torvexjoint"), bytes);
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    // The file's own share is offered as one more choice while the window holds it.
    QCOMPARE(p.choice(kPreloadSource)->currentText(), QStringLiteral("80 % of proof"));
    QVERIFY(std::fabs(p.result(QStringLiteral("Preload at assembly, nominal")) - 0.8 * 19210) < 1);
    QVERIFY(!p.window()->windowTitle().endsWith(QLatin1Char('*')));
    // It stays on offer while the window holds that joint: chosen again, nothing is unsaved.
    p.choose(kPreloadSource, QStringLiteral("90 % of proof"));
    QCOMPARE(p.choice(kPreloadSource)->count(), 6);
    p.choose(kPreloadSource, QStringLiteral("80 % of proof"));
    QVERIFY(!p.window()->windowTitle().endsWith(QLatin1Char('*')));
    test::press(p.window(), kSave);
    QVERIFY(readJointFile(p.openPath).spec);
    QCOMPARE(readJointFile(p.openPath).spec->preload.proofShare, 0.8);
}

void JointAnalysisWindowTest::memberModelsOfTheMethod()
{
    Program p;
    p.enterShigley85();
    const auto models = [&p] {
        QStringList out;
        for (int i = 0; i < p.choice(kMemberModel)->count(); ++i)
            out << p.choice(kMemberModel)->itemText(i);
        return out;
    };
    QCOMPARE(models(), (QStringList{QStringLiteral("Frustum"), QStringLiteral("Wileman")}));
    QVERIFY(p.field(kConeAngle)->isEnabled());
    QVERIFY(!p.field(kOuterDia)->isEnabled());
    p.choose(kMethod, QStringLiteral("VDI 2230"));
    QCOMPARE(models(), QStringList{QStringLiteral("VDI cone")});
    QVERIFY(p.field(kOuterDia)->isEnabled());
    QVERIFY(!p.field(kConeAngle)->isEnabled());
    // The cone's angle comes from the parts' width: without one nothing is worked out, and
    // the field says why.
    QVERIFY(p.results().isEmpty());
    QVERIFY2(p.verdict().contains(QLatin1String("is needed by the VDI cone")), qPrintable(p.verdict()));
    QVERIFY(p.field(kOuterDia)->toolTip().contains(QLatin1String("is needed by the VDI cone")));
    p.type(kOuterDia, QStringLiteral("3"));
    QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    QVERIFY(p.line(QStringLiteral("Compliance of the head")));
    p.everyLineNamesItsSource();
    p.choose(kMethod, QStringLiteral("Shigley"));
    QCOMPARE(models(), (QStringList{QStringLiteral("Frustum"), QStringLiteral("Wileman")}));
    QVERIFY(!p.line(QStringLiteral("Compliance of the head")));
}

void JointAnalysisWindowTest::badFileRefused_data()
{
    QTest::addColumn<QByteArray>("edit"); // "key=value" replaced in the saved file
    QTest::addColumn<QString>("named");
    QTest::newRow("newer version") << QByteArray("\"version\": 1=\"version\": 2") << QStringLiteral("version");
    QTest::newRow("unknown key") << QByteArray("\"method\"=\"colour\": \"red\", \"method\"") << QStringLiteral("colour");
    QTest::newRow("thread not in the tables") << QByteArray("5/8-11 UNC=5/8-12 UNX") << QStringLiteral("5/8-12 UNX");
    QTest::newRow("material not in the tables") << QByteArray("SAE J429 Grade 5, 1/4 to 1 in.=Unobtainium")
                                                << QStringLiteral("Unobtainium");
    QTest::newRow("not JSON") << QByteArray("{=<") << QString();
    // Values the window has no field for: opened, they would be dropped and another joint
    // shown under the file's name.
    QTest::newRow("bolt stiffness given") << QByteArray("\"length\": 1.5=\"length\": 1.5, \"stiffness\": 6500000")
                                          << QStringLiteral("bolt.stiffness");
    QTest::newRow("bolt expansion given") << QByteArray("\"length\": 1.5=\"length\": 1.5, \"expansion\": 9.6")
                                          << QStringLiteral("bolt.expansion");
    QTest::newRow("layer expansion given")
        << QByteArray("\"thickness\": 0.0625=\"thickness\": 0.0625, \"expansion\": 6.5")
        << QStringLiteral("members.layers[1].expansion");
    QTest::newRow("heavy hex nut given") << QByteArray("\"length\": 1.5=\"length\": 1.5, \"nut\": \"heavy hex\"")
                                         << QStringLiteral("bolt.nut");
    QTest::newRow("nut height given") << QByteArray("\"length\": 1.5=\"length\": 1.5, \"nutHeight\": 0.5")
                                      << QStringLiteral("bolt.nutHeight");
    QTest::newRow("member stiffness given")
        << QByteArray("\"model\": \"frustum\"=\"model\": \"frustum\", \"stiffness\": 13800000")
        << QStringLiteral("members.stiffness");
    QTest::newRow("tapped part's shoulder given")
        << QByteArray("\"model\": \"frustum\"=\"model\": \"vdi\", \"supportDia\": 1")
        << QStringLiteral("members.supportDia");
    // A pair of models the window does not offer: it would open as another pair.
    QTest::newRow("VDI's bolt with the frustum")
        << QByteArray("\"method\": \"shigley\"=\"method\": \"vdi2230\"")
        << QStringLiteral("members.model \"frustum\" with method \"vdi2230\"");
    // What torvex analyse refuses before any check of the joint, the window refuses alike,
    // in one line whatever the key holds.
    QTest::newRow("a layer 1e-300 in. thick") << QByteArray("\"thickness\": 0.0625=\"thickness\": 1e-300")
                                             << QStringLiteral("members.layers[1].thickness: \"1e-300\": must lie from 0.000001 to 10000");
    QTest::newRow("a thickness twice") << QByteArray("\"thickness\": 0.0625=\"thickness\": -1, \"thickness\": 0.0625")
                                       << QStringLiteral("members.layers[1].thickness: stands twice in one object");
    QTest::newRow("a key with a newline and an escape code")
        << QByteArray("\"method\"=\"col\\nour\\u001b[2J\": 1, \"method\"")
        << QStringLiteral("\"col\\nour\\x1B[2J\": \"1\": is no key of a joint file here");
}

void JointAnalysisWindowTest::badFileRefused()
{
    QFETCH(QByteArray, edit);
    QFETCH(QString, named);
    Program p;
    p.enterShigley85();
    QByteArray bytes = p.savedAs(QStringLiteral("good.torvexjoint"));
    QVERIFY(!bytes.isEmpty());
    const QList<QByteArray> parts = edit.split('=');
    QVERIFY(bytes.contains(parts[0]));
    bytes.replace(bytes.indexOf(parts[0]), parts[0].size(), parts[1]);
    const QString bad = p.dir.write(QStringLiteral("bad.torvexjoint"), bytes);

    // Another joint in the window, and a thread and material in the main window other than
    // the file's, kept through the refusal.
    p.type(kBoltLength, QStringLiteral("1.75"));
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    test::chooseMaterial(p, kB7);
    const QString title = p.window()->windowTitle();
    const QVector<AnalysisLine> before = p.results();
    const QString thread = p.main->valueBoxText(ValueBox::ThreadForm);
    p.openPath = bad;
    test::press(p.window(), kOpen);
    QCOMPARE(p.warnings.size(), 1);
    QVERIFY2(p.warnings.first().contains(QStringLiteral("bad.torvexjoint")), qPrintable(p.warnings.first()));
    if (!named.isEmpty())
        QVERIFY2(p.warnings.first().contains(named), qPrintable(p.warnings.first()));
    for (const QChar c : p.warnings.first())
        QVERIFY2(c.category() != QChar::Other_Control, qPrintable(p.warnings.first()));
    QCOMPARE(p.window()->windowTitle(), title);
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("1.75"));
    QCOMPARE(p.results().size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(p.results()[i].value, before[i].value);
    QCOMPARE(p.main->valueBoxText(ValueBox::ThreadForm), thread);
    QCOMPARE(thread, QStringLiteral("1/2-13 UNC"));
    QCOMPARE(p.main->valueBoxText(ValueBox::Material), kB7);
}

// A file that reads but that the analysis refuses (a cap screw too short for its layers)
// opens to be mended only when the user says so: asked first, No leaves the main window's
// thread and this window as they were; Yes opens it, the fault marked at its field.
void JointAnalysisWindowTest::refusedJointOpensOnlyWhenAskedFor_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void JointAnalysisWindowTest::refusedJointOpensOnlyWhenAskedFor()
{
    QFETCH(bool, answer);
    Program p;
    p.enterShigley85();
    QByteArray bytes = p.savedAs(QStringLiteral("good.torvexjoint"));
    QVERIFY(bytes.contains("\"length\": 1.5"));
    const QString bad = p.dir.write(QStringLiteral("short.torvexjoint"), bytes.replace("\"length\": 1.5", "\"length\": 0.5"));
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    test::chooseMaterial(p, kB7);
    const QString title = p.window()->windowTitle();
    p.answer = answer;
    p.openPath = bad;
    test::press(p.window(), kOpen);
    QCOMPARE(p.questions.size(), 1);
    QVERIFY2(p.questions.first().contains(QStringLiteral("short.torvexjoint cannot be worked out")), qPrintable(p.questions.first()));
    QVERIFY2(p.questions.first().contains(QStringLiteral("bolt.length: \"0.5\": does not reach past the clamped layers")),
             qPrintable(p.questions.first()));
    QVERIFY(p.warnings.isEmpty());
    if (!answer) {
        QCOMPARE(p.main->valueBoxText(ValueBox::ThreadForm), QStringLiteral("1/2-13 UNC"));
        QCOMPARE(p.main->valueBoxText(ValueBox::Material), kB7);
        QCOMPARE(p.window()->windowTitle(), title);
        QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("1.5"));
        return;
    }
    QCOMPARE(p.main->valueBoxText(ValueBox::ThreadForm), QStringLiteral("5/8-11 UNC"));
    QCOMPARE(p.field(kBoltLength)->text(), QStringLiteral("0.5"));
    QVERIFY(p.results().isEmpty());
    QVERIFY2(p.verdict().startsWith(QStringLiteral("Not worked out: Bolt length: does not reach past")), qPrintable(p.verdict()));
    QCOMPARE(p.field(kBoltLength)->palette().color(QPalette::Base), JointLayerModel::problemColour());
}

// The path is the user's text: a newline in a file's name shows as an escape in the message.
void JointAnalysisWindowTest::pathWithANewlineIsOneLine()
{
    Program p;
    QVERIFY(p.open());
    p.openPath = p.dir.write(QStringLiteral("bad\nname.torvexjoint"), "[1]");
    test::press(p.window(), kOpen);
    QCOMPARE(p.warnings.size(), 1);
    QVERIFY2(p.warnings.first().contains(QStringLiteral("bad\\nname.torvexjoint was not opened: file: must hold one JSON object")),
             qPrintable(p.warnings.first()));
    QVERIFY(!p.warnings.first().contains(QLatin1Char('\n')));
}

void JointAnalysisWindowTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a read-only folder
    QTest::newRow("read-only folder") << false;
    QTest::newRow("full disk") << true;
}

void JointAnalysisWindowTest::failedSaveKeepsTheOldFile()
{
    QFETCH(bool, fullDisk);
    Program p;
    p.enterShigley85();
    const QString folder = p.dir.path() + QStringLiteral("/locked");
    QVERIFY(QDir().mkpath(folder));
    p.savePath = folder + QStringLiteral("/joint.torvexjoint");
    test::press(p.window(), kSaveAs);
    QVERIFY(p.warnings.isEmpty());
    QFile f(p.savePath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();

    p.type(kBoltLength, QStringLiteral("1.75"));
    std::optional<test::FileSizeLimit> limit;
    if (fullDisk) {
        limit.emplace(old.size() / 2);
        QVERIFY(limit->set());
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Root writes into read-only folders: the save is made with the files' rights of another
    // user (this thread's file-system user), which root's override does not cover.
    const bool asRoot = !fullDisk && geteuid() == 0;
    if (asRoot)
        setfsuid(65534);
    if (!fullDisk) {
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            if (asRoot)
                setfsuid(0);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes into read-only folders: the full disk stands in for it");
        }
    }
    test::press(p.window(), kSave);
    if (asRoot)
        setfsuid(0);
    limit.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(p.warnings.size(), 1);
    QVERIFY2(p.warnings.first().startsWith(QStringLiteral("The joint could not be saved as ")), qPrintable(p.warnings.first()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    // No half-written file is left beside it, and the window still holds what is unsaved.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("joint.torvexjoint")});
    QVERIFY(p.window()->windowTitle().endsWith(QLatin1Char('*')));
}

void JointAnalysisWindowTest::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("save") << int(AppServices::Unsaved::Save) << true << true;
    QTest::newRow("discard") << int(AppServices::Unsaved::Discard) << true << false;
    QTest::newRow("cancel") << int(AppServices::Unsaved::Cancel) << false << false;
}

void JointAnalysisWindowTest::unsavedChangesAreAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    Program p;
    p.enterShigley85();
    p.savePath = p.dir.path() + QStringLiteral("/asked.torvexjoint");
    test::press(p.window(), kSaveAs);
    QVERIFY(!p.window()->windowTitle().endsWith(QLatin1Char('*')));
    // Unchanged: closes without a question.
    p.window()->close();
    QVERIFY(p.unsavedQuestions.isEmpty());
    QVERIFY(p.open());
    p.openPath = p.savePath;
    test::press(p.window(), kOpen);
    p.type(kBoltLength, QStringLiteral("1.75"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Joint Analysis - asked.torvexjoint*"));
    // Typed back as it was: nothing is unsaved.
    p.type(kBoltLength, QStringLiteral("1.5"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Joint Analysis - asked.torvexjoint"));
    // A thread chosen in the main window changes the joint too, and back is as saved.
    test::chooseThread(p, threadwin::kFine, QStringLiteral("5/8-18 UNF"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Joint Analysis - asked.torvexjoint*"));
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("5/8-11 UNC"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Joint Analysis - asked.torvexjoint"));
    p.type(kBoltLength, QStringLiteral("1.75"));
    p.unsavedAnswer = AppServices::Unsaved(answer);
    QWidget *w = p.window();
    w->close();
    QCOMPARE(p.unsavedQuestions, QStringList{QStringLiteral("Save the changes to asked.torvexjoint?")});
    QCOMPARE(w->isVisible(), !closes);
    const std::optional<JointSpec> spec = readJointFile(p.savePath).spec;
    QVERIFY(spec);
    QCOMPARE(spec->bolt.length, saved ? 1.75 : 1.5);
    if (!closes) {
        p.unsavedAnswer = AppServices::Unsaved::Discard;
        w->close();
    }
}

void JointAnalysisWindowTest::exitAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("discard") << int(AppServices::Unsaved::Discard) << true;
    QTest::newRow("cancel") << int(AppServices::Unsaved::Cancel) << false;
}

// File > Exit and the main window's close box ask before unsaved work is lost; a Cancel
// keeps the program, the analysis and every other window as they were.
void JointAnalysisWindowTest::exitAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    for (const bool byCloseBox : {false, true}) {
        Program p;
        p.enterShigley85();
        QVERIFY(p.window()->windowTitle().endsWith(QLatin1Char('*')));
        test::trigger(p.main.get(), mainwin::kTorqueChart);
        QWidget *chart = test::visibleTopLevel(chartwin::kWindow);
        QVERIFY(chart);
        p.unsavedAnswer = AppServices::Unsaved(answer);
        if (byCloseBox)
            p.main->close();
        else
            test::trigger(p.main.get(), mainwin::kExit);
        QCOMPARE(p.unsavedQuestions, QStringList{QStringLiteral("Save the changes to the new joint?")});
        QCOMPARE(p.quits, ends ? 1 : 0);
        QCOMPARE(p.main->isVisible(), !ends);
        QCOMPARE(p.window() != nullptr && p.window()->isVisible(), !ends);
        QCOMPARE(chart->isVisible(), !ends);
        p.unsavedAnswer = AppServices::Unsaved::Discard;
    }
}

void JointAnalysisWindowTest::internalMaterialFillsItsStrength()
{
    Program p;
    p.enterShigley85();
    const double needed = p.result(QStringLiteral("Length of engagement needed"));
    // A material chosen writes its tensile strength from clamped.CSV; the joint keeps the number.
    QComboBox *internal = p.choice(kInternalMaterial);
    const int at = internal->findText(QStringLiteral("Steel, AISI 1045 cold drawn"));
    QVERIFY(at > 0);
    internal->setCurrentIndex(at);
    emit internal->activated(at);
    QCOMPARE(p.field(kInternalTensile)->text(), QStringLiteral("91"));
    // A stronger tapped part needs less engagement.
    QVERIFY(p.result(QStringLiteral("Length of engagement needed")) < needed);
    // Materials without a published tensile strength are not offered.
    QCOMPARE(internal->findText(QStringLiteral("Hardened steel washer, ASTM F436")), -1);
}

void JointAnalysisWindowTest::badClampedMaterialFile()
{
    // The shipped tables in a folder of the test's own, the clamped-material table broken.
    test::ProgramFixture p;
    for (const QString &name : QStringLiteral(TORVEX_DATA_FILES).split(QLatin1Char(','))) {
        QFile shipped(kShipped + QLatin1Char('/') + name);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        p.dir.write(name, shipped.readAll());
    }
    p.dir.write(QStringLiteral("clamped.CSV"), "2\n\"Steel\",\"steel\",thirty,6.5,100,60\n");
    test::chooseThread(p, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
    test::chooseMaterial(p, kGrade5);
    test::trigger(p.main.get(), mainwin::kJointAnalysis);
    QWidget *w = test::visibleTopLevel(kWindow);
    QVERIFY(w);
    // Only "Other" is offered, and the verdict names the file and its fault.
    auto *layers = test::part<QTableView>(w, kLayers);
    QCOMPARE(layers->model()->index(0, 1).data().toString(), QStringLiteral("Other"));
    auto *tapped = test::part<QComboBox>(w, kTappedMaterial);
    QCOMPARE(tapped->count(), 1);
    layers->model()->setData(layers->model()->index(0, 2), QStringLiteral("30"));
    test::part<QLineEdit>(w, kBoltLength)->setText(QStringLiteral("2"));
    const QString verdict = test::part<QLabel>(w, kVerdict)->text();
    QVERIFY2(verdict.contains(QStringLiteral("clamped.CSV")), qPrintable(verdict));
    QVERIFY2(verdict.contains(QStringLiteral("thirty")), qPrintable(verdict));
    QCOMPARE(test::part<QTableView>(w, kResults)->model()->rowCount(), 0);
    w->close();
}

void JointAnalysisWindowTest::copyAndPrintReadBack()
{
    test::RecordingPrinter printer;
    printer.copies = 2;
    printer.pageLines = 30;
    Program p(&printer);
    p.enterShigley85();
    test::press(p.window(), kCopy);
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QVERIFY(copied.first().startsWith(QStringLiteral("Joint Analysis")));
    QVERIFY(copied.contains(QStringLiteral("Thread\t5/8-11 UNC\t")));
    // The checks first, each with what it requires and its source, then the results under
    // their groups' headings, as the window shows them.
    const int checksAt = int(copied.indexOf(QStringLiteral("Check\tValue\tUnit\tRequired\tMargin\tPass\tSource")));
    const int resultsAt = int(copied.indexOf(QStringLiteral("Quantity\tValue\tUnit")));
    QVERIFY(checksAt > 0);
    QVERIFY(resultsAt > checksAt);
    const AnalysisLine *np = p.line(QStringLiteral("Proof factor np"));
    QVERIFY(np && np->pass);
    QCOMPARE(copied.indexOf(QStringLiteral("Proof factor np\t%1\t\t%2\t%3\tpass\t%4").arg(np->value, np->limit, np->margin, np->source)),
             checksAt + 1 + int(std::find_if(p.lines(kChecks).begin(), p.lines(kChecks).end(),
                                             [](const AnalysisLine &l) { return l.name == QLatin1String("Proof factor np"); })
                                - p.lines(kChecks).begin()));
    const AnalysisLine *kb = p.line(QStringLiteral("Bolt stiffness kb"));
    QVERIFY(kb);
    const int kbAt = int(copied.indexOf(QStringLiteral("Bolt stiffness kb\t%1\tlbf/in").arg(kb->value)));
    QVERIFY(kbAt > copied.indexOf(QStringLiteral("Stiffness")));
    QVERIFY(copied.indexOf(QStringLiteral("Stiffness")) > copied.indexOf(QStringLiteral("Geometry")));
    QVERIFY(copied.indexOf(QStringLiteral("Geometry")) > resultsAt);
    QVERIFY(copied.contains(p.verdict()));
    // Ctrl+C anywhere in the window copies the same.
    QGuiApplication::clipboard()->clear();
    for (const char *table : {kChecks, kResults}) {
        QGuiApplication::clipboard()->clear();
        QTableView *results = test::part<QTableView>(p.window(), table);
        results->setCurrentIndex(results->model()->index(3, 1));
        QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')), copied);
    }

    test::press(p.window(), kPrint);
    QCOMPARE(printer.dialogs, 1);
    QCOMPARE(printer.documents.size(), 2);
    QCOMPARE(printer.documents[0], printer.documents[1]);
    const QStringList &doc = printer.documents[0];
    QVERIFY(doc.first().startsWith(QStringLiteral("Joint Analysis")));
    // The diagram comes last, on a page of its own under its heading.
    QVERIFY2(doc.last().startsWith(QStringLiteral("[drawing ")), qPrintable(doc.last()));
    QVERIFY(doc[doc.size() - 2].endsWith(QStringLiteral(": joint diagram")));
    // On paper the diagram has no grey card behind it: its lines and labels on the page's
    // white (a text's edge may blend to the window's grey here and there, a card is a third
    // of the page).
    QCOMPARE(printer.drawings.size(), 2);
    const QImage &drawn = printer.drawings[0];
    const QColor grey = p.window()->palette().color(QPalette::Window);
    int greyDots = 0, inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor dot = drawn.pixelColor(x, y);
            greyDots += dot == grey;
            inked += dot != QColor(Qt::white);
        }
    QVERIFY2(greyDots < drawn.width() * drawn.height() / 100, qPrintable(QString::number(greyDots)));
    QVERIFY(inked > 0);
    QVERIFY(doc.contains(p.verdict()));
    // Every line printed once, in the window's order: the checks, then the results.
    int last = -1;
    for (const AnalysisLine &l : p.results()) {
        int at = -1;
        for (int i = last + 1; i < doc.size() && at < 0; ++i)
            if (doc[i].startsWith(l.name) && doc[i].contains(l.value))
                at = i;
        QVERIFY2(at > last, qPrintable(l.name));
        last = at;
    }
    // The header of the table a page is in starts every page of the two tables.
    const auto firstStarting = [&doc](const QString &text) {
        for (int i = 0; i < doc.size(); ++i)
            if (doc[i].startsWith(text))
                return i;
        return -1;
    };
    const int checksHead = firstStarting(QStringLiteral("Check ")), resultsHead = firstStarting(QStringLiteral("Quantity"));
    QVERIFY(checksHead > 0);
    QVERIFY(resultsHead > checksHead);
    const int tableEnd = int(doc.indexOf(p.verdict())) - 1; // a blank line between
    int pagesOfTable = 0;
    for (int page = 30; page < tableEnd; page += 30)
        if (page > checksHead && !doc[page].isEmpty()) {
            QVERIFY2(doc[page] == doc[page >= resultsHead ? resultsHead : checksHead], qPrintable(doc[page]));
            ++pagesOfTable;
        }
    QVERIFY(pagesOfTable >= 1);
}

void JointAnalysisWindowTest::notesAndChecksNotMadeCopiedAndPrinted()
{
    // Example 8-5 with engagement enough, heated by 100 deg F: every check made passes, the
    // bearing pressure under the head (a layer given by its modulus) is not checked, and each
    // layer given by its modulus takes the bolt's expansion. The verdict says so, and the
    // verdict, its notes and the row of the check not made stand in the window, the copy and
    // the print alike.
    test::RecordingPrinter printer;
    Program p(&printer);
    p.enterShigley85();
    // A deeper tapped part and a longer screw, threaded 2 in., so that 1.3 in. of engagement
    // fits within the part and the screw's thread below the layers.
    p.type(kTappedThickness, QStringLiteral("1.5"));
    p.type(kBoltLength, QStringLiteral("2.25"));
    p.type(kThreadLength, QStringLiteral("2"));
    p.type(kEngagementLength, QStringLiteral("1.3"));
    p.type(kTemperatureChange, QStringLiteral("100"));
    QCOMPARE(p.verdict(), QStringLiteral("All checks made pass; 1 not checked"));
    // Not the green of a joint whose every check was made and passes.
    QCOMPARE(test::part<QLabel>(p.window(), kVerdict)->palette().color(QPalette::WindowText),
             JointResultsModel::verdictColour(true, false));
    QVERIFY(JointResultsModel::verdictColour(true, false) != JointResultsModel::verdictColour(true, true));
    const QString noteText = test::part<QLabel>(p.window(), kNotes)->text();
    const QStringList notes = noteText.split(QLatin1Char('\n'));
    QVERIFY2(notes.contains(QStringLiteral("No allowable bearing pressure is known for the layer under the head: not checked.")),
             qPrintable(noteText));
    for (int layer : {1, 2})
        QVERIFY2(noteText.contains(QStringLiteral("Layer %1 is given by its modulus alone: it takes the bolt's expansion").arg(layer)),
                 qPrintable(noteText));
    const AnalysisLine *thermal = p.line(QStringLiteral("Preload change with temperature"));
    QVERIFY(thermal);
    QCOMPARE(thermal->value, QStringLiteral("0"));
    const AnalysisLine *bearing = p.line(QStringLiteral("Bearing pressure under the head"));
    QVERIFY(bearing);
    QVERIFY(!bearing->value.isEmpty());
    QCOMPARE(bearing->cell(AnalysisColumn::Pass), QStringLiteral("not checked"));
    // Among the checks, not the results.
    const auto *model = qobject_cast<const JointResultsModel *>(test::part<QTableView>(p.window(), kChecks)->model());
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == bearing->name) {
            const QModelIndex pass = model->index(row, model->columnOf(AnalysisColumn::Pass));
            QCOMPARE(pass.data(Qt::BackgroundRole).value<QBrush>().color(), JointResultsModel::notCheckedColour());
            QVERIFY(pass.data(Qt::ToolTipRole).toString().contains(QLatin1String("no allowable bearing pressure")));
            ++rows;
        }
    QCOMPARE(rows, 1);

    test::press(p.window(), kCopy);
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QVERIFY(copied.contains(QStringLiteral("Bearing pressure under the head\t%1\tksi\t\t\tnot checked\t%2")
                                .arg(bearing->value, bearing->source)));
    const int copiedVerdict = int(copied.indexOf(p.verdict()));
    QVERIFY(copiedVerdict > 0);
    QCOMPARE(copied.mid(copiedVerdict + 1, notes.size()), notes);

    test::press(p.window(), kPrint);
    QCOMPARE(printer.documents.size(), 1);
    const QStringList &doc = printer.documents[0];
    bool printedRow = false;
    for (const QString &line : doc)
        printedRow = printedRow || (line.startsWith(bearing->name) && line.contains(bearing->value) && line.endsWith(QLatin1String("not checked")));
    QVERIFY(printedRow);
    const int printedVerdict = int(doc.indexOf(p.verdict()));
    QVERIFY(printedVerdict > 0);
    QCOMPARE(doc.mid(printedVerdict + 1, notes.size()), notes);
}

void JointAnalysisWindowTest::printedToPdf()
{
    const QString pdf = QDir::temp().filePath(QStringLiteral("torvex-analysis-%1.pdf").arg(QCoreApplication::applicationPid()));
    auto printer = QtReportPrinter::toPdfFiles(pdf, 1, QPageSize(QPageSize::Letter));
    Program p(printer.get());
    p.enterShigley85();
    test::press(p.window(), kPrint);
    const std::optional<QString> text = test::pdfText(pdf);
    QFile::remove(pdf);
    if (!text)
        QSKIP("pdftotext is not installed");
    QVERIFY(text->contains(QStringLiteral("Joint Analysis")));
    QVERIFY(text->contains(QStringLiteral("Bolt stiffness kb")));
    QVERIFY(text->contains(QStringLiteral("Separation factor n0")));
    // The diagram's page: its heading and the axes' titles, drawn as text.
    const QStringList pages = text->split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 2);
    const QString last = pages.last();
    QVERIFY2(last.contains(QStringLiteral("joint diagram")), qPrintable(last));
    QVERIFY2(last.contains(QStringLiteral("Elongation (0.001 in.)")), qPrintable(last));
    QVERIFY(last.contains(QStringLiteral("Force (lbf)")));
}

void JointAnalysisWindowTest::scatterAndFrictionFields_data()
{
    // A joint file: what the two fields show, whether alpha_A is live, and the preload
    // keys a save writes back (a key=value each, "-key" for one it must not write).
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<QString>("muG");
    QTest::addColumn<bool>("alphaLive");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("proof share, dry wrench's +-35 %, muG given")
        << "given-preload-scatter" << formatNumber(1.35 / 0.65) << "0.12" << true
        << QStringList{"method=torqueWrenchDry", "threadFriction=0.12", "-tighteningFactor"};
    QTest::newRow("old file: no scatter, muG 0.15") << "shigley-8-4" << QString() << QString() << true
                                                   << QStringList{"tighteningFactor=1", "-method", "-threadFriction"};
    QTest::newRow("torque, muG from K") << "torque-k30" << QString() << QString() << false
                                        << QStringList{"nutFactor=0.3", "-threadFriction", "-tighteningFactor"};
}

void JointAnalysisWindowTest::scatterAndFrictionFields()
{
    QFETCH(QString, file);
    QFETCH(QString, alpha);
    QFETCH(QString, muG);
    QFETCH(bool, alphaLive);
    QFETCH(QStringList, saved);
    Program p;
    QVERIFY(p.open());
    p.openPath = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/") + file + QStringLiteral(".torvexjoint");
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.field(kTighteningFactor)->text(), alpha);
    QCOMPARE(p.field(kThreadFriction)->text(), muG);
    QCOMPARE(p.field(kTighteningFactor)->isEnabled(), alphaLive);
    // A torque's muG from K shows in grey: K 0.30 on 5/8-11 UNC gives 0.241 (the issue's).
    QCOMPARE(p.field(kThreadFriction)->placeholderText(), alphaLive ? QStringLiteral("0.15") : QStringLiteral("0.241 from K"));
    const QJsonObject preload = QJsonDocument::fromJson(p.savedAs(QStringLiteral("again.torvexjoint"))).object().value("preload").toObject();
    for (const QString &key : saved) {
        if (key.startsWith(QLatin1Char('-'))) {
            QVERIFY2(!preload.contains(key.mid(1)), qPrintable(key));
            continue;
        }
        const QStringList kv = key.split(QLatin1Char('='));
        const QJsonValue v = preload.value(kv[0]);
        QVERIFY2(v.isString() ? v.toString() == kv[1] : formatNumber(v.toDouble()) == kv[1], qPrintable(key));
    }
    if (!alphaLive)
        return;
    // alpha_A typed: the band 2F / (1 + alpha_A) to alpha_A times that, F = 0.75 Fp = 0.75 x 85 ksi x 0.226.
    p.type(kTighteningFactor, QStringLiteral("1.6"));
    const double f = 0.75 * 85000 * 0.226;
    QCOMPARE(p.line(QStringLiteral("Preload at assembly, greatest"))->value, formatResult(1.6 * 2 * f / 2.6, 4));
    QCOMPARE(p.line(QStringLiteral("Preload at assembly, least"))->value, formatResult(2 * f / 2.6, 4));
    // A method chosen writes its alpha_A, and the band is its +-u to the last digit shown.
    QComboBox *method = p.choice(kTighteningMethod);
    QVERIFY(method->isEnabled());
    method->setCurrentIndex(kTorqueWrenchDryMethod);
    QTest::keyClick(method, Qt::Key_Down);
    QCOMPARE(method->currentIndex(), kTorqueWrenchLubricatedMethod);
    QCOMPARE(p.field(kTighteningFactor)->text(), formatNumber(1.25 / 0.75));
    QCOMPARE(p.line(QStringLiteral("Preload at assembly, greatest"))->value, formatResult(1.25 * f, 4));
    QCOMPARE(p.line(QStringLiteral("Preload at assembly, least"))->value, formatResult(0.75 * f, 4));
    QVERIFY(p.savedAs(QStringLiteral("lubricated.torvexjoint")).contains("\"method\": \"torqueWrenchLubricated\""));
    // The same figures typed over it are a number of the user's.
    p.type(kTighteningFactor, formatNumber(1.25 / 0.75));
    const QJsonObject typed =
        QJsonDocument::fromJson(p.savedAs(QStringLiteral("typed.torvexjoint"))).object().value("preload").toObject();
    QCOMPARE(typed.value("tighteningFactor").toDouble(), 1.666667);
    QVERIFY(!typed.contains("method"));
    // Below 1 it is no tightening factor: marked at its field, nothing worked out.
    p.type(kTighteningFactor, QStringLiteral("0.9"));
    QVERIFY2(p.field(kTighteningFactor)->toolTip().contains(QStringLiteral("must lie from 1 to 10")),
             qPrintable(p.field(kTighteningFactor)->toolTip()));
    QVERIFY(!p.line(QStringLiteral("Preload at assembly, greatest")));
}

void JointAnalysisWindowTest::tensionTestTakesTheBand_data()
{
    // The preloads of the test file, the window's preload source, which button, and the
    // +-Gamma the joint takes: worked here from the preloads as Eqs. 31, 35 and 36 give it;
    // "method" for the dry torque wrench's 0.35; none (-1) when nothing is taken.
    QTest::addColumn<QByteArray>("preloads");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("gamma");
    const auto gamma9095 = [](const QVector<double> &x, double s) {
        double mean = 0, sq = 0;
        for (double v : x)
            mean += v / x.size();
        for (double v : x)
            sq += (v - mean) * (v - mean);
        return s * std::sqrt(sq / (x.size() - 1)) / mean;
    };
    QVector<double> table6;
    for (const auto &row : test::kTable6)
        for (int v : row)
            table6 << v;
    const QByteArray tight("4000\n4050\n3950\n4020\n3980\n");
    QTest::newRow("Table 6, Gamma 90/95") << test::table6Csv() << "75 % of proof" << tensiontestwin::kTake9095 << gamma9095(table6, 2.145);
    QTest::newRow("Table 6, the greater: its own") << test::table6Csv() << "75 % of proof" << tensiontestwin::kTakeGreater
                                                   << gamma9095(table6, 2.145);
    QTest::newRow("tight sample, Gamma 90/95") << tight << "Given" << tensiontestwin::kTake9095 << gamma9095({4000, 4050, 3950, 4020, 3980}, 4.291);
    QTest::newRow("tight sample, the greater: the method's") << tight << "Given" << tensiontestwin::kTakeGreater << 0.35;
    QTest::newRow("a torque takes Gamma for its method's") << test::table6Csv() << "From a torque" << tensiontestwin::kTake9095
                                                           << gamma9095(table6, 2.145);
    QTest::newRow("a torque, the greater: the method's") << tight << "From a torque" << tensiontestwin::kTakeGreater << 0.35;
}

void JointAnalysisWindowTest::tensionTestTakesTheBand()
{
    namespace tt = tensiontestwin;
    QFETCH(QByteArray, preloads);
    QFETCH(QString, source);
    QFETCH(QString, button);
    QFETCH(double, gamma);
    Program p;
    p.enterShigley85();
    QComboBox *sources = p.choice(kPreloadSource);
    for (int i = 0; i < sources->count(); ++i)
        if (sources->itemText(i).startsWith(source))
            sources->setCurrentIndex(i);
    if (source == QLatin1String("Given"))
        p.type(kPreloadValue, QStringLiteral("10000"));
    if (source.startsWith(QLatin1String("From")))
        p.type(kPreloadTorque, QStringLiteral("1200"));
    p.choose(kTighteningMethod, QStringLiteral("Torque wrench, not lubricated (±35 %)"));
    const QString before = p.field(kTighteningFactor)->text();

    test::press(p.window(), kTensionTest);
    QWidget *w = test::visibleTopLevel(tt::kWindow);
    QVERIFY(w);
    test::press(p.window(), kTensionTest); // one copy: raised, not made again
    QCOMPARE(test::visibleTopLevel(tt::kWindow), w);
    // The thread's diameter offered; the file chosen through the open dialog.
    QCOMPARE(test::part<QLineEdit>(w, tt::kDiameter)->text(), QStringLiteral("0.625"));
    test::part<QLineEdit>(w, tt::kDiameter)->setText(QStringLiteral("0.375"));
    test::part<QLineEdit>(w, tt::kTorque)->setText(QStringLiteral("450"));
    p.openPath = p.dir.write(QStringLiteral("preloads.csv"), preloads);
    test::press(w, tt::kBrowse);
    QCOMPARE(test::part<QLineEdit>(w, tt::kFile)->text(), p.openPath);
    const TensionTestStatistics stats = tensionTestOfFile(p.openPath, {450, 0.375});
    QVERIFY2(stats.error.isEmpty(), qPrintable(stats.error));
    QCOMPARE(test::part<QPlainTextEdit>(w, tt::kStatistics)->toPlainText(), tensionTestText(stats));
    if (preloads == test::table6Csv()) // the standard's own figure
        QVERIFY(test::part<QPlainTextEdit>(w, tt::kStatistics)->toPlainText().contains(QStringLiteral("Gamma 90/95 = s sigma pi / Ppi-nom (Eq. 36): 0.498")));

    QVERIFY(test::part<QPushButton>(w, button.toLatin1().constData())->isEnabled());
    test::press(w, button.toLatin1().constData());
    // A torque takes Gamma for its method's scatter (NASA-STD-5020B Eqs. 25, 26a), a given or
    // proof-share preload alpha_A = (1 + Gamma) / (1 - Gamma); the other field is left alone.
    const bool torque = source.startsWith(QLatin1String("From"));
    QCOMPARE(p.field(kPreloadVariation)->text(), torque ? formatNumber(gamma) : QString());
    QCOMPARE(p.field(kTighteningFactor)->text(), torque ? before : formatNumber((1 + gamma) / (1 - gamma)));
    // The band the joint takes is +-Gamma around its preload, to the shown digits.
    const double nominal = p.result(QStringLiteral("Preload at assembly, nominal"));
    QVERIFY(std::abs(p.result(QStringLiteral("Preload at assembly, greatest")) - nominal * (1 + gamma)) <= 0.5e-3 * nominal);
    QVERIFY(std::abs(p.result(QStringLiteral("Preload at assembly, least")) - nominal * (1 - gamma)) <= 0.5e-3 * nominal);
}

// The torque-tension test works in in-lb and in.: a metric joint's torque in N·m is offered
// converted (112.98483 N·m is 1,000 in-lb), its diameter in mm left for the user.
void JointAnalysisWindowTest::tensionTestOfAMetricJointInItsUnits()
{
    namespace tt = tensiontestwin;
    Program p;
    test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    test::chooseMaterial(p, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p.open());
    QComboBox *sources = p.choice(kPreloadSource);
    for (int i = 0; i < sources->count(); ++i)
        if (sources->itemText(i).startsWith(QLatin1String("From a torque")))
            sources->setCurrentIndex(i);
    p.type(kPreloadTorque, QStringLiteral("112.98483"));
    test::press(p.window(), kTensionTest);
    QWidget *w = test::visibleTopLevel(tt::kWindow);
    QVERIFY(w);
    QCOMPARE(test::part<QLineEdit>(w, tt::kTorque)->text(), QStringLiteral("1000"));
    QCOMPARE(test::part<QLineEdit>(w, tt::kDiameter)->text(), QString());
}

void JointAnalysisWindowTest::criteriaFileSavedAsTheFileLayerWritesIt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("criteria"); // the choice the window shows
    QTest::newRow("NASA-STD-5020B, shear strength and plane") << QStringLiteral("nasa-5020b") << QStringLiteral("NASA-STD-5020B");
    QTest::newRow("VDI 2230, the method's own") << QStringLiteral("vdi-fmzul") << QStringLiteral("The method's own");
    // Its own criteria named, which the file keeps.
    QTest::newRow("VDI 2230 named") << QStringLiteral("vdi-fmzul:vdi2230") << QStringLiteral("VDI 2230");
    // The NASA joint with a range of K, the head's friction and an alternating transverse load.
    QTest::newRow("K range, muK, alternating") << QString() << QStringLiteral("NASA-STD-5020B");
}

// A joint file with criteria, factors and NASA's inputs opens in the window (no refusal),
// shows them, and is saved as the file layer writes that joint, byte for byte, again after
// being opened from its own save.
void JointAnalysisWindowTest::criteriaFileSavedAsTheFileLayerWritesIt()
{
    QFETCH(QString, file);
    QFETCH(QString, criteria);
    Program p;
    QVERIFY(p.open());
    const QString named = file.section(QLatin1Char(':'), 1);
    file = file.section(QLatin1Char(':'), 0, 0);
    p.openPath = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/") + (file.isEmpty() ? QStringLiteral("nasa-5020b") : file)
                 + QStringLiteral(".torvexjoint");
    JointSpec spec = *readJointFile(p.openPath).spec;
    if (!named.isEmpty())
        spec.criteria = Criteria::Vdi2230;
    if (file.isEmpty() || !named.isEmpty()) {
        if (file.isEmpty()) {
            spec.preload.nutFactorMin = 0.17;
            spec.preload.nutFactorMax = 0.24;
            spec.preload.headFriction = 0.12;
            spec.service.transverseAlternates = true;
        }
        p.openPath = p.dir.path() + QStringLiteral("/range.torvexjoint");
        QFile out(p.openPath);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(jointFileJson(spec));
    }
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.choice(kCriteria)->currentText(), criteria);
    for (auto it = spec.factors.cbegin(); it != spec.factors.cend(); ++it)
        QCOMPARE(p.field(factorField(criteriaOf(spec.criteria, spec.method), it.key()).toLatin1().constData())->text(),
                 formatNumber(it.value()));
    if (spec.bolt.shearStrength) {
        QCOMPARE(p.field(kShearStrength)->text(), formatNumber(*spec.bolt.shearStrength));
        QCOMPARE(p.choice(kShearPlane)->currentText(), QStringLiteral("Threads"));
    }
    if (file.isEmpty()) {
        QCOMPARE(p.field(kNutFactorMin)->text(), QStringLiteral("0.17"));
        QCOMPARE(p.field(kHeadFriction)->text(), QStringLiteral("0.12"));
        QCOMPARE(p.choice(kTransverseKind)->currentText(), QStringLiteral("Alternating"));
    }
    QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    const QByteArray written = jointFileJson(spec);
    QCOMPARE(p.savedAs(QStringLiteral("again.torvexjoint")), written);
    p.openPath = p.savePath;
    test::press(p.window(), kOpen);
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QCOMPARE(p.savedAs(QStringLiteral("twice.torvexjoint")), written);
}

// The criteria chosen show their own factors, each with its symbol and default in grey (none:
// "needed", which the verdict then names at its field); NASA's shear inputs and the range of K
// are live under NASA-STD-5020B only, and an alternating transverse load shows VDI's SG 1.8.
void JointAnalysisWindowTest::criteriaFieldsFollowTheSet()
{
    Program p;
    p.enterShigley85();
    QVERIFY2(!p.results().isEmpty(), qPrintable(p.verdict()));
    // Each set's factor has a field of its own: one key is another factor in another set.
    const auto field = [&p](Criteria set, const char *key) {
        return p.field(factorField(set, QLatin1String(key)).toLatin1().constData());
    };
    const auto shown = [&field](Criteria set, const char *key) { return !field(set, key)->isHidden(); };
    // Example 8-5 is Shigley's: its load factor 2, no VDI nu, no NASA FSu.
    QCOMPARE(p.choice(kCriteria)->currentText(), QStringLiteral("The method's own"));
    QVERIFY(shown(Criteria::Shigley, "load") && !shown(Criteria::Vdi2230, "utilisation") && !shown(Criteria::Nasa5020b, "ultimate"));
    QCOMPARE(field(Criteria::Shigley, "load")->placeholderText(), QStringLiteral("2"));
    QVERIFY(!p.field(kShearStrength)->isEnabled());

    p.choose(kCriteria, QStringLiteral("VDI 2230"));
    QVERIFY(shown(Criteria::Vdi2230, "utilisation") && shown(Criteria::Vdi2230, "slip") && !shown(Criteria::Shigley, "slip"));
    QCOMPARE(field(Criteria::Vdi2230, "slip")->placeholderText(), QStringLiteral("1.2"));
    p.choose(kTransverseKind, QStringLiteral("Alternating"));
    QCOMPARE(field(Criteria::Vdi2230, "slip")->placeholderText(), QStringLiteral("1.8"));
    p.type(kTransverseLoad, QStringLiteral("500"));
    const AnalysisLine *slip = p.line(QStringLiteral("Slip factor"));
    QVERIFY2(slip, qPrintable(p.verdict()));
    QVERIFY2(slip->limit.contains(QLatin1String("1.8")), qPrintable(slip->limit));
    // A factor out of its range is marked at its own field.
    QLineEdit *fatigue = field(Criteria::Vdi2230, "fatigue");
    fatigue->setText(QStringLiteral("0.9"));
    QVERIFY2(fatigue->toolTip().contains(QLatin1String("must lie from 1 to 10")), qPrintable(fatigue->toolTip()));
    QVERIFY(p.results().isEmpty());
    fatigue->clear();
    // NASA's slip factor typed does not become VDI's SG: each set keeps its own.
    field(Criteria::Nasa5020b, "slip")->setText(QStringLiteral("1"));
    QVERIFY2(p.line(QStringLiteral("Slip factor"))->limit.contains(QLatin1String("1.8")), qPrintable(p.verdict()));

    p.choose(kCriteria, QStringLiteral("NASA-STD-5020B"));
    QVERIFY(shown(Criteria::Nasa5020b, "ultimate") && shown(Criteria::Nasa5020b, "fitting") && !shown(Criteria::Vdi2230, "slip"));
    QCOMPARE(field(Criteria::Nasa5020b, "ultimate")->placeholderText(), QStringLiteral("needed"));
    QCOMPARE(field(Criteria::Nasa5020b, "fitting")->placeholderText(), QStringLiteral("1.15"));
    QVERIFY2(p.verdict().contains(QLatin1String("is needed by criteria \"nasa5020b\"")), qPrintable(p.verdict()));
    QVERIFY(!field(Criteria::Nasa5020b, "separation")->toolTip().contains(QLatin1String("is needed")));
    QVERIFY(p.field(kShearStrength)->isEnabled());
    QVERIFY(!p.field(kNutFactorMin)->isEnabled()); // Example 8-5's preload is a share of proof
    p.choose(kPreloadSource, QStringLiteral("From a torque"));
    QVERIFY(p.field(kNutFactorMin)->isEnabled() && p.field(kHeadFriction)->isEnabled());
}

QTEST_MAIN(JointAnalysisWindowTest)
#include "tst_joint_analysis_window.moc"
