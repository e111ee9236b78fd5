// The joint analysis as text and as a diagram, without a window: the joint diagram of
// Shigley's worked example and its refusals, the tab-separated copy and the printed lines
// with their header on every page; the form's preload scatter and thread friction fields.
#include "analysis/joint_analysis_view_model.h"
#include "analysis/joint_analysis_names.h"
#include "analysis/joint_analysis.h"
#include "analysis/joint_diagram_model.h"
#include "analysis/joint_form_model.h"
#include "joint/joint_details.h"

#include <QtTest>

#include <cmath>

using namespace torvex;

namespace {

// Shigley's Mechanical Engineering Design, 9th ed., Example 8-5: 5/8-11 UNC SAE 5 cap
// screws, kb 6.78 Mlbf/in, km 17.40 Mlbf/in, C 0.280, Fi 14.4 kip, P 5 kip per screw.
JointDiagramInputs shigley85()
{
    JointDiagramInputs in;
    in.boltStiffness = 6.78e6;
    in.memberStiffness = 17.40e6;
    in.preload = 14400;
    in.preloadMin = 12000;
    in.preloadMax = 16000;
    in.serviceLoad = 5000;
    in.loadFactor = 6.78 / (6.78 + 17.40);
    return in;
}

bool near(double actual, double expected, double relative)
{
    return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

AnalysisLine check(const QString &name, const QString &value, bool pass, const QString &limit = QStringLiteral("1"),
                   const QString &margin = QString())
{
    AnalysisLine l;
    l.name = name;
    l.value = value;
    l.limit = limit;
    l.margin = margin;
    l.pass = pass;
    return l;
}

AnalysisLine plain(const QString &name, const QString &value, const QString &unit, const QString &key = QString())
{
    AnalysisLine l;
    l.name = name;
    l.value = value;
    l.unit = unit;
    l.key = key;
    return l;
}

// The title row of a table of the page, as the copy writes it.
QString tabTitles(AnalysisTable table)
{
    QStringList out;
    for (AnalysisColumn c : analysisColumns(table))
        out << analysisColumnTitle(table, c);
    return out.join(QLatin1Char('\t'));
}

} // namespace

class JointAnalysisViewTest : public QObject {
    Q_OBJECT
private slots:
    void diagramOfShigleysExample();
    void diagramPastSeparation();
    void diagramWithLoadIntroduction();
    void diagramRefused_data();
    void diagramRefused();
    void axisEndsOnARoundNumber_data();
    void axisEndsOnARoundNumber();
    void tabTextKeepsCellsApart();
    void groupOfEachResult_data();
    void groupOfEachResult();
    void pageHasTheChecksFirstAndTheResultsGrouped();
    void summaryNamesWhatCountsMost();
    void printRepeatsTheHeaderOnEveryPage_data();
    void printRepeatsTheHeaderOnEveryPage();
    void formScatterAndFriction_data();
    void formScatterAndFriction();
    void formConvertedAndBack_data();
    void formConvertedAndBack();
    void formLayersConvertedAndTypedAnew();
    void holdBackInItsOrder_data();
    void holdBackInItsOrder();
    void holdBackForErrorMarksItsField_data();
    void holdBackForErrorMarksItsField();
    void holdBackForErrorNamesTheWindowsFields_data();
    void holdBackForErrorNamesTheWindowsFields();
    void gripCaptionSumsTheLayers();
};

void JointAnalysisViewTest::diagramOfShigleysExample()
{
    const JointDiagramInputs in = shigley85();
    const std::optional<JointDiagram> d = jointDiagram(in);
    QVERIFY(d);
    // The bolt and member lines meet at the preload, the bolt stretched Fi / kb.
    QCOMPARE(d->preloadPoint.y(), 14400.0);
    QVERIFY(near(d->preloadPoint.x(), 14400 / 6.78e6 * 1000, 1e-12));
    QCOMPARE(d->memberLine.first(), d->preloadPoint);
    QVERIFY(near(d->memberLine.last().x() - d->preloadPoint.x(), 14400 / 17.40e6 * 1000, 1e-12));
    QCOMPARE(d->memberLine.last().y(), 0.0);
    // Eqs. 8-24 and 8-25: the bolt takes C P on top of Fi, the members lose (1 - C) P.
    const double c = in.loadFactor;
    QCOMPARE(d->boltShare.size(), 2);
    QVERIFY(near(d->boltShare.last().y(), 14400 + c * 5000, 1e-12));
    QVERIFY(near(d->memberShare.first().y(), 14400 - (1 - c) * 5000, 1e-12));
    QCOMPARE(d->boltShare.first().y(), 14400.0);
    QCOMPARE(d->memberShare.last().y(), 14400.0);
    // The two shares stand at one elongation on the bolt line, and sum to P.
    QCOMPARE(d->boltShare.first().x(), d->memberShare.first().x());
    QVERIFY(near(d->boltShare.last().y() - d->memberShare.first().y(), 5000, 1e-12));
    // Example 8-5 prints the separation factor n0 = Fi / (P (1 - C)) = 4.00: the
    // separation point lies at four times the service load.
    QCOMPARE(QString::number(d->separation.y() / in.serviceLoad, 'f', 2), QStringLiteral("4.00"));
    QVERIFY(!d->separates);
    // The separation point lies on the bolt line, where the members' line reaches no load.
    QVERIFY(near(d->separation.x(), d->separation.y() / 6.78e6 * 1000, 1e-12));
    QVERIFY(near(d->separation.x(), d->memberLine.last().x(), 1e-12));
    QCOMPARE(d->bandMin, 12000.0);
    QCOMPARE(d->bandMax, 16000.0);
    QVERIFY(d->maxForce >= d->separation.y());
    QVERIFY(d->maxElongation >= d->memberLine.last().x());
}

void JointAnalysisViewTest::diagramPastSeparation()
{
    JointDiagramInputs in = shigley85();
    in.serviceLoad = 25000; // beyond P0 = 20 kip: the bolt carries it all
    const std::optional<JointDiagram> d = jointDiagram(in);
    QVERIFY(d);
    QVERIFY(d->separates);
    QCOMPARE(d->memberShare.first().y(), 0.0);
    QCOMPARE(d->boltShare.last().y(), 25000.0);
    QCOMPARE(d->boltLine.last(), QPointF(25000 / 6.78e6 * 1000, 25000));
    QCOMPARE(d->maxForce, 25000.0);
}

// With the load brought in within the parts (n = 0.5, Phi = n C) the members' share still
// ends on the members' line, which reaches no load at the separation point.
void JointAnalysisViewTest::diagramWithLoadIntroduction()
{
    JointDiagramInputs in = shigley85();
    in.loadFactor *= 0.5;
    const std::optional<JointDiagram> d = jointDiagram(in);
    QVERIFY(d);
    QCOMPARE(d->memberLine.last(), QPointF(d->separation.x(), 0));
    const QPointF a = d->memberLine.first(), b = d->memberLine.last();
    const QPointF low = d->memberShare.first();
    QVERIFY(near(low.y(), 14400 - (1 - in.loadFactor) * 5000, 1e-12));
    QVERIFY(near(a.y() + (low.x() - a.x()) / (b.x() - a.x()) * (b.y() - a.y()), low.y(), 1e-9));
}

void JointAnalysisViewTest::diagramRefused_data()
{
    QTest::addColumn<double>("kb");
    QTest::addColumn<double>("km");
    QTest::addColumn<double>("preload");
    QTest::addColumn<double>("phi");
    QTest::newRow("no bolt stiffness") << 0.0 << 17.4e6 << 14400.0 << 0.28;
    QTest::newRow("negative member stiffness") << 6.78e6 << -1.0 << 14400.0 << 0.28;
    QTest::newRow("negative preload") << 6.78e6 << 17.4e6 << -1.0 << 0.28;
    QTest::newRow("load factor of 1") << 6.78e6 << 17.4e6 << 14400.0 << 1.0;
    QTest::newRow("negative load factor") << 6.78e6 << 17.4e6 << 14400.0 << -0.1;
    QTest::newRow("not a number") << std::nan("") << 17.4e6 << 14400.0 << 0.28;
}

void JointAnalysisViewTest::diagramRefused()
{
    QFETCH(double, kb);
    QFETCH(double, km);
    QFETCH(double, preload);
    QFETCH(double, phi);
    JointDiagramInputs in = shigley85();
    in.boltStiffness = kb;
    in.memberStiffness = km;
    in.preload = preload;
    in.loadFactor = phi;
    QVERIFY(!jointDiagram(in));
}

void JointAnalysisViewTest::axisEndsOnARoundNumber_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("ticks");
    // Steps of 1, 2 or 5 times a power of ten, about five marks from 0.
    QTest::newRow("Example 8-5's force, 1.1 x 20 kip") << 22000.0 << 30000.0 << 4;
    QTest::newRow("a round top stays") << 20000.0 << 20000.0 << 5;
    QTest::newRow("just over it") << 20001.0 << 30000.0 << 4;
    QTest::newRow("elongation in 0.001 in.") << 3.4 << 4.0 << 5;
    QTest::newRow("small") << 0.012 << 0.015 << 4;
    QTest::newRow("nothing to hold") << 0.0 << 1.0 << 2;
    QTest::newRow("not a number") << std::nan("") << 1.0 << 2;
}

void JointAnalysisViewTest::axisEndsOnARoundNumber()
{
    QFETCH(double, top);
    QFETCH(double, max);
    QFETCH(int, ticks);
    const AxisScale scale = niceAxis(top);
    QVERIFY2(near(scale.max, max, 1e-9 * max), qPrintable(QString::number(scale.max)));
    QCOMPARE(scale.ticks, ticks);
    if (top > 0)
        QVERIFY(scale.max >= top);
}

void JointAnalysisViewTest::tabTextKeepsCellsApart()
{
    AnalysisLine odd = plain(QStringLiteral("Name\twith a tab"), QStringLiteral("1"), QStringLiteral("in.\nx"),
                             QStringLiteral("grip"));
    AnalysisLine proof = check(QStringLiteral("Proof factor np"), QStringLiteral("1.22"), true);
    proof.source = QStringLiteral("Shigley\tEq. 8-28");
    const QString text = analysisTabText(QStringLiteral("Joint Analysis"),
                                         {{QStringLiteral("Thread"), QStringLiteral("5/8-11 UNC"), QString()}},
                                         analysisPage({odd, proof}), QStringLiteral("All checks pass"), {});
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Joint Analysis"));
    QVERIFY(lines.contains(QStringLiteral("Thread\t5/8-11 UNC\t")));
    // The checks first, with what each requires and the source of its formula, then the
    // results under the headings of their groups.
    const int checks = int(lines.indexOf(QStringLiteral("Check\tValue\tUnit\tRequired\tMargin\tPass\tSource")));
    const int results = int(lines.indexOf(QStringLiteral("Quantity\tValue\tUnit")));
    QVERIFY(checks > 0);
    QVERIFY(results > checks);
    QCOMPARE(lines.value(checks + 1), QStringLiteral("Proof factor np\t1.22\t\t1\t\tpass\tShigley Eq. 8-28"));
    QCOMPARE(lines.value(results + 1), QStringLiteral("Geometry"));
    QCOMPARE(lines.value(results + 2), QStringLiteral("Name with a tab\t1\tin. x"));
    QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("All checks pass"));
    // Every row has one cell per column of its table.
    QCOMPARE(lines[checks + 1].count(QLatin1Char('\t')), int(analysisColumns(AnalysisTable::Checks).size()) - 1);
    QCOMPARE(lines[results + 2].count(QLatin1Char('\t')), int(analysisColumns(AnalysisTable::Results).size()) - 1);
    QCOMPARE(lines[checks], tabTitles(AnalysisTable::Checks));
}

void JointAnalysisViewTest::groupOfEachResult_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("group");
    QTest::newRow("grip") << "grip" << "Geometry";
    QTest::newRow("a frustum") << "layerStiffness[2]" << "Stiffness";
    QTest::newRow("VDI compliance") << "complianceTappedExtra" << "Stiffness";
    QTest::newRow("joint constant") << "jointConstant" << "Stiffness";
    QTest::newRow("greatest preload") << "preloadMax" << "Preload";
    QTest::newRow("embedding") << "embeddingLoss" << "Preload";
    QTest::newRow("preload stress, a stress") << "preloadStress" << "Stresses";
    QTest::newRow("bolt load") << "boltLoadMaxLeast" << "Loads";
    QTest::newRow("slip") << "slipFactor" << "Loads";
    QTest::newRow("yield at assembly") << "yieldFactorAssembly" << "Stresses";
    QTest::newRow("a failure line") << "fatigueStrength.goodman" << "Fatigue";
    QTest::newRow("VDI endurance") << "enduranceVdi" << "Fatigue";
    QTest::newRow("bearing") << "bearingAllowableNut" << "Bearing";
    QTest::newRow("stripping") << "stripLoadInternal" << "Thread";
    QTest::newRow("engagement") << "engagementNeeded" << "Thread";
    QTest::newRow("NASA's least preload") << "nasa.preloadMin" << "Preload";
    QTest::newRow("NASA's relaxation") << "nasa.relaxation" << "Preload";
    QTest::newRow("NASA's load at separation") << "nasa.separationLoad" << "Loads";
    QTest::newRow("NASA's allowable tension") << "nasa.tensileUltimate" << "Loads";
    QTest::newRow("unknown") << "somethingNew" << "";
}

void JointAnalysisViewTest::groupOfEachResult()
{
    QFETCH(QString, key);
    QFETCH(QString, group);
    QCOMPARE(analysisGroupOf(key), group);
}

void JointAnalysisViewTest::pageHasTheChecksFirstAndTheResultsGrouped()
{
    AnalysisLine notMade = plain(QStringLiteral("Bearing pressure under the head"), QStringLiteral("40"),
                                 QStringLiteral("ksi"), QStringLiteral("bearingPressureHead"));
    notMade.notChecked = true;
    const QVector<AnalysisLine> lines{
        plain(QStringLiteral("Grip l"), QStringLiteral("1.25"), QStringLiteral("in."), QStringLiteral("grip")),
        plain(QStringLiteral("Bolt stiffness kb"), QStringLiteral("5e6"), QStringLiteral("lbf/in"), QStringLiteral("boltStiffness")),
        plain(QStringLiteral("Preload stress"), QStringLiteral("80"), QStringLiteral("ksi"), QStringLiteral("preloadStress")),
        // a key no group knows stays with the value before it
        plain(QStringLiteral("A new stress"), QStringLiteral("3"), QStringLiteral("ksi"), QStringLiteral("somethingNew")),
        plain(QStringLiteral("Preload, greatest"), QStringLiteral("16,000"), QStringLiteral("lbf"), QStringLiteral("preloadMax")),
        check(QStringLiteral("Proof factor np"), QStringLiteral("1.1"), true),
        notMade,
        check(QStringLiteral("Separation factor n0"), QStringLiteral("0.9"), false),
    };
    const AnalysisPage page = analysisPage(lines);
    QStringList checks;
    for (const AnalysisLine &l : page.checks)
        checks << l.name;
    QCOMPARE(checks, (QStringList{QStringLiteral("Proof factor np"), QStringLiteral("Bearing pressure under the head"),
                                  QStringLiteral("Separation factor n0")}));
    QStringList results;
    for (const AnalysisLine &l : page.results)
        results << (l.heading ? QStringLiteral("# ") : QString()) + l.name;
    // In the groups' order, not the lines': the preload before the stresses; no heading over
    // a group without a line.
    QCOMPARE(results, (QStringList{QStringLiteral("# Geometry"), QStringLiteral("Grip l"), QStringLiteral("# Stiffness"),
                                   QStringLiteral("Bolt stiffness kb"), QStringLiteral("# Preload"),
                                   QStringLiteral("Preload, greatest"), QStringLiteral("# Stresses"),
                                   QStringLiteral("Preload stress"), QStringLiteral("A new stress")}));
    for (const AnalysisLine &l : page.results)
        QVERIFY(l.heading ? l.value.isEmpty() && !l.isCheck() : !l.isCheck());
}

// The line under the verdict: the preload as given with its scatter, the band it gives at
// assembly, the embedding, then the design criteria, each with its unit; nothing of the
// service loads.
void JointAnalysisViewTest::summaryNamesWhatCountsMost()
{
    AnalysisResults r;
    r.inputs.preloadSource = PreloadSource::Value;
    r.inputs.preloadValue = 12000;
    r.inputs.tighteningFactor = 1.6;
    r.inputs.embeddingMode = EmbeddingMode::Vdi;
    r.inputs.roughness = Roughness::Below40;
    r.inputs.loadDirection = LoadDirection::Transverse;
    r.inputs.axialMax = 5000;
    r.preloadAssemblyMin = 9230.8;
    r.preloadAssemblyMax = 14769.2;
    const QString line = analysisSummary(r);
    const QStringList inOrder{QStringLiteral("Preload, given: 12,000 lbf"), QStringLiteral("Tightening factor alpha_A: 1.6"),
                              QStringLiteral("Preload at assembly, least: 9,231 lbf"),
                              QStringLiteral("Preload at assembly, greatest: 14,769 lbf"),
                              QStringLiteral("Surface roughness class: rz40"), QStringLiteral("Load direction: transverse")};
    int last = -1;
    for (const QString &part : inOrder) {
        const int at = int(line.indexOf(part));
        QVERIFY2(at > last, qPrintable(part + QStringLiteral(" in ") + line));
        last = at;
    }
    QVERIFY2(!line.contains(QLatin1String("Axial")) && !line.contains(QLatin1String("5,000")), qPrintable(line));
    // A share of proof names the share, not a force.
    r.inputs.preloadSource = PreloadSource::ProofShare;
    r.inputs.embeddingMode = EmbeddingMode::Percent;
    r.inputs.embeddingPercent = 5;
    const QString share = analysisSummary(r);
    QVERIFY2(share.startsWith(QStringLiteral("Preload, share of the proof load: 0.75; ")), qPrintable(share));
    QVERIFY2(share.contains(QStringLiteral("; Embedding loss, percent of the preload: 5; ")), qPrintable(share));
    // The design criteria last, with the factors the joint gives.
    QVERIFY2(share.endsWith(QStringLiteral("; Design criteria: shigley")), qPrintable(share));
    r.inputs.criteria = Criteria::Vdi2230;
    r.inputs.factors.insert(QStringLiteral("fatigue"), 1.5);
    const QString vdi = analysisSummary(r);
    QVERIFY2(vdi.contains(QStringLiteral("Design criteria: vdi2230")), qPrintable(vdi));
    QVERIFY2(vdi.indexOf(QLatin1String("Design criteria")) > vdi.indexOf(QLatin1String("Embedding loss")), qPrintable(vdi));
    // The factor given, not the defaults beside it.
    QVERIFY2(vdi.endsWith(QStringLiteral("Design criteria: vdi2230; Fatigue factor required SD: 1.5")), qPrintable(vdi));
    QVERIFY(!share.contains(QLatin1String("Preload, given")));
}

void JointAnalysisViewTest::printRepeatsTheHeaderOnEveryPage_data()
{
    QTest::addColumn<int>("linesPerPage");
    QTest::newRow("no page end") << 0;
    QTest::newRow("12 lines") << 12;
    QTest::newRow("17 lines") << 17;
    QTest::newRow("page too small for the header") << 3;
    QTest::newRow("first header at the foot of a page") << 7;
}

void JointAnalysisViewTest::printRepeatsTheHeaderOnEveryPage()
{
    QFETCH(int, linesPerPage);
    QVector<AnalysisLine> lines;
    for (int i = 0; i < 30; ++i)
        lines << check(QStringLiteral("Check %1").arg(i), QString::number(i), i != 7);
    const QVector<InputLine> inputs{{QStringLiteral("Thread"), QStringLiteral("5/8-11 UNC"), QString()},
                                    {QStringLiteral("Grip"), QStringLiteral("1.25"), QStringLiteral("in.")}};
    const QStringList out = analysisPrintLines(QStringLiteral("Joint Analysis"), inputs, analysisPage(lines),
                                               QStringLiteral("One check fails: Check 7"), {}, linesPerPage);
    QCOMPARE(out.first(), QStringLiteral("Joint Analysis"));
    QVERIFY(out.contains(QStringLiteral("  Grip    1.25 in.")));
    QCOMPARE(out.last(), QStringLiteral("One check fails: Check 7"));
    // The first line that starts with `text`, or -1.
    const auto find = [&out](const QString &text) {
        for (int i = 0; i < out.size(); ++i)
            if (out[i].startsWith(text))
                return i;
        return -1;
    };
    const int headAt = find(analysisColumnTitle(AnalysisTable::Checks, AnalysisColumn::Name));
    QVERIFY(headAt > 0);
    const QString head = out[headAt];
    // Every row is printed once, in order, with its verdict.
    int last = -1;
    for (int i = 0; i < 30; ++i) {
        const int at = find(QStringLiteral("Check %1 ").arg(i));
        QVERIFY2(at > last, qPrintable(QStringLiteral("row %1").arg(i)));
        QVERIFY(out[at].endsWith(i == 7 ? QStringLiteral("FAIL") : QStringLiteral("pass")));
        last = at;
    }
    const int heads = int(out.count(head));
    if (linesPerPage == 0 || linesPerPage <= 3) {
        QCOMPARE(heads, 1);
        return;
    }
    // The header is never split from its rule nor left without a row below it.
    for (int i = 0; i < out.size(); ++i)
        if (out[i] == head && linesPerPage > 0)
            QVERIFY2((i + 2) % linesPerPage != 0 && (i + 1) % linesPerPage != 0, qPrintable(QString::number(i)));
    // Each page after the first that holds a row starts with the header and its rule.
    for (int page = linesPerPage; page < out.size(); page += linesPerPage) {
        if (!out[page].startsWith(QStringLiteral("Check ")) && out[page] != head)
            continue; // the page starts past the table
        QCOMPARE(out[page], head);
        QVERIFY(page + 1 < out.size());
        QVERIFY(out[page + 1].startsWith(QStringLiteral("--------")));
    }
    QVERIFY(heads > 1);
}

void JointAnalysisViewTest::formScatterAndFriction_data()
{
    // The window's alpha_A and muG texts, its preload and method: the joint they describe
    // (alpha_A and the method key, muG; -1 for none), or the field they make a problem of.
    QTest::addColumn<int>("preload"); // FormPreload
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<bool>("fromMethod"); // alpha_A written by choosing the method, not typed
    QTest::addColumn<QString>("muG");
    QTest::addColumn<double>("tighteningFactor");
    QTest::addColumn<QString>("methodKey");
    QTest::addColumn<double>("threadFriction");
    QTest::addColumn<QString>("problem");
    const int given = int(FormPreload::Given), proof = int(FormPreload::ProofShare75), torque = int(FormPreload::FromTorque);
    const int dry = kTorqueWrenchDryMethod, lubricated = kTorqueWrenchLubricatedMethod;
    QTest::newRow("empty: no scatter, muG left to the analysis") << proof << dry << "" << false << "" << 1.0 << "" << -1.0 << "";
    QTest::newRow("alpha_A typed") << given << dry << "1.6" << false << "0.12" << 1.6 << "" << 0.12 << "";
    QTest::newRow("the method's own alpha_A keeps the method")
        << proof << lubricated << tighteningFactorText(lubricated) << true << "" << 1.0 << "torqueWrenchLubricated" << -1.0 << "";
    // The same figures typed: a number, which the field shows and the joint takes.
    QTest::newRow("the method's alpha_A typed is a number")
        << proof << lubricated << tighteningFactorText(lubricated) << false << "" << tighteningFactorText(lubricated).toDouble()
        << "" << -1.0 << "";
    QTest::newRow("another method's alpha_A is a number")
        << proof << lubricated << tighteningFactorText(dry) << true << "" << tighteningFactorText(dry).toDouble() << "" << -1.0 << "";
    QTest::newRow("a torque takes no alpha_A") << torque << lubricated << "1.6" << false << "0.2" << 1.0 << "torqueWrenchLubricated" << 0.2 << "";
    QTest::newRow("alpha_A a word") << given << dry << "wide" << false << "" << 1.0 << "" << -1.0 << analysiswin::kTighteningFactor;
    QTest::newRow("muG a word") << torque << dry << "" << false << "0,15" << 1.0 << "torqueWrenchDry" << -1.0 << analysiswin::kThreadFriction;
}

void JointAnalysisViewTest::formScatterAndFriction()
{
    QFETCH(int, preload);
    QFETCH(int, method);
    QFETCH(QString, alpha);
    QFETCH(bool, fromMethod);
    QFETCH(QString, muG);
    QFETCH(double, tighteningFactor);
    QFETCH(QString, methodKey);
    QFETCH(double, threadFriction);
    QFETCH(QString, problem);
    JointForm form;
    form.preload = FormPreload(preload);
    form.tighteningMethod = method;
    form.tighteningFactor = alpha;
    form.tighteningFactorFromMethod = fromMethod;
    form.threadFriction = muG;
    form.preloadVariation = QStringLiteral("0.498"); // a torque's, from a test; the others have none
    form.preloadValue = QStringLiteral("9000");
    form.preloadTorque = QStringLiteral("900");
    const FormSpec fs = specFromForm(form, CalculationState(), MaterialPropertiesRead());
    QCOMPARE(fs.problems.fields.contains(problem), !problem.isEmpty());
    if (!problem.isEmpty())
        return;
    QVERIFY2(!fs.problems.fields.contains(QString::fromLatin1(analysiswin::kTighteningFactor)), "alpha_A");
    QCOMPARE(fs.spec.preload.tighteningFactor, tighteningFactor);
    QCOMPARE(fs.spec.preload.method, methodKey);
    const bool torque = form.preload == FormPreload::FromTorque;
    QCOMPARE(fs.spec.preload.variation, torque ? std::optional<double>(0.498) : std::nullopt);
    QCOMPARE(fs.spec.preload.threadFriction.has_value(), threadFriction >= 0);
    if (threadFriction >= 0)
        QCOMPARE(*fs.spec.preload.threadFriction, threadFriction);
    // The joint shown again gives the same joint: the method stays a method, a number a number.
    const JointForm again = formFromSpec(fs.spec);
    if (form.preload != FormPreload::FromTorque && tighteningFactor == 1 && methodKey.isEmpty())
        QVERIFY(again.tighteningFactor.isEmpty());
    QCOMPARE(again.threadFriction, muG);
    QCOMPARE(again.preloadVariation, torque ? QStringLiteral("0.498") : QString());
    const JointSpec back = specFromForm(again, CalculationState(), MaterialPropertiesRead()).spec;
    QCOMPARE(back.preload.method, fs.spec.preload.method);
    QCOMPARE(back.preload.tighteningFactor, fs.spec.preload.tighteningFactor);
}

void JointAnalysisViewTest::formConvertedAndBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("inch");
    QTest::addColumn<QString>("metric"); // as shown after the change to a metric thread
    using namespace analysiswin;
    const auto row = [](const char *field, const char *inch, const char *metric) {
        QTest::addRow("%s %s", field, inch) << QString::fromLatin1(field) << QString::fromLatin1(inch)
                                              << QString::fromLatin1(metric);
    };
    row(kBoltLength, "1.5", "38.1");
    row(kBearingDia, "0.875", "22.225");
    // Seven digits, 253.9997 mm, give 9.999988 in. back: the typed text is what comes back.
    row(kBoltLength, "9.99999", "253.9997");
    row(kBoltModulus, "30", "206.8427");
    row(kTappedModulus, "16", "110.3161");
    row(kPreloadTorque, "1000", "112.9848");
    row(kTorqueTolerance, "50", "5.649241");
    row(kPreloadValue, "5000", "22241.11");
    row(kAxialLoadMax, "6000", "26689.33");
    row(kTemperatureChange, "-90", "-50");
    row(kShearStrength, "100", "689.4757");
    row(kEndurance, "18.6", "128.2425");
    row(kInternalTensile, "30", "206.8427");
    // Without a unit: as typed.
    row(kConeAngle, "30", "30");
    row(kPreloadNutFactor, "0.2", "0.2");
    row(kThreadFriction, "0.12", "0.12");
    row(kTighteningFactor, "1.6", "1.6");
    row(kBoltCount, "6", "6");
    row(kInterfaces, "2", "2");
    row(kEmbeddingPercent, "5", "5");
    row(kLoadIntroduction, "0.5", "0.5");
    // No number, or none typed: left for the field to mark, or to its default.
    row(kBoltLength, "1.5x", "1.5x");
    row(kBoltLength, "", "");
}

// Each field converted from inch to metric once, and back to the very text typed.
void JointAnalysisViewTest::formConvertedAndBack()
{
    QFETCH(QString, field);
    QFETCH(QString, inch);
    QFETCH(QString, metric);
    QString JointForm::*member = nullptr;
    for (const auto &[name, m] : formTextFields())
        if (field == QLatin1String(name))
            member = m;
    QVERIFY(member);
    JointForm typed;
    typed.*member = inch;
    FormConverter converter;
    const JointForm shown = converter.convert(typed, UnitSystem::Inch, UnitSystem::Metric);
    QCOMPARE(shown.*member, metric);
    QCOMPARE(converter.convert(shown, UnitSystem::Metric, UnitSystem::Inch).*member, inch);
    QCOMPARE(converter.convert(typed, UnitSystem::Inch, UnitSystem::Inch).*member, inch);
}

// The layers' thicknesses and typed moduli go with the form; a text changed after a change
// is typed in the units shown, and a form forgotten (a file opened) converts from its texts.
void JointAnalysisViewTest::formLayersConvertedAndTypedAnew()
{
    JointForm typed;
    typed.boltLength = QStringLiteral("9.99999");
    typed.layers = {LayerEntry{QStringLiteral("0.5"), QStringLiteral("Steel (Shigley Table 8-8)"), QString()},
                    LayerEntry{QStringLiteral("0.625"), kOtherMaterial, QStringLiteral("16")}};
    FormConverter converter;
    JointForm shown = converter.convert(typed, UnitSystem::Inch, UnitSystem::Metric);
    QCOMPARE(shown.layers[0], (LayerEntry{QStringLiteral("12.7"), QStringLiteral("Steel (Shigley Table 8-8)"), QString()}));
    QCOMPARE(shown.layers[1], (LayerEntry{QStringLiteral("15.875"), kOtherMaterial, QStringLiteral("110.3161")}));
    // 13 mm typed over 12.7: 0.511811 in., and 13 again on the way back; the rest as first typed.
    shown.layers[0].thickness = QStringLiteral("13");
    JointForm back = converter.convert(shown, UnitSystem::Metric, UnitSystem::Inch);
    QCOMPARE(back.layers[0].thickness, QStringLiteral("0.511811"));
    QCOMPARE(back.layers[1], typed.layers[1]);
    QCOMPARE(back.boltLength, typed.boltLength);
    QCOMPARE(converter.convert(back, UnitSystem::Inch, UnitSystem::Metric).layers[0].thickness, QStringLiteral("13"));

    FormConverter opened;
    shown = opened.convert(typed, UnitSystem::Inch, UnitSystem::Metric);
    opened.forget();
    QCOMPARE(opened.convert(shown, UnitSystem::Metric, UnitSystem::Inch).boltLength, QStringLiteral("9.999988"));
}

void JointAnalysisViewTest::holdBackInItsOrder_data()
{
    // What holds the page back, the first reason found: the main window's missing input, the
    // tables' error, a choice the tables no longer hold, then the form's first problem.
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("tablesFail");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("formProblem");
    QTest::addColumn<QString>("expected");
    const QString miss = QStringLiteral("Choose a thread."), table = QStringLiteral("matl2.CSV: line 3: bad");
    const QString changed = QStringLiteral("The chosen material is no longer in the table.");
    QTest::newRow("nothing: worked out") << "" << false << "" << false << "";
    QTest::newRow("missing before everything") << miss << true << changed << true << miss;
    QTest::newRow("tables before a changed choice") << "" << true << changed << true << table;
    QTest::newRow("changed choice before the form") << "" << false << changed << true << changed;
    QTest::newRow("the form's first problem") << "" << false << "" << true << "Not worked out: Bolt length: needed.";
}

void JointAnalysisViewTest::holdBackInItsOrder()
{
    QFETCH(QString, missing);
    QFETCH(bool, tablesFail);
    QFETCH(QString, changed);
    QFETCH(bool, formProblem);
    QFETCH(QString, expected);
    FormProblems problems;
    if (formProblem)
        problems.fields.insert(QString::fromLatin1(analysiswin::kBoltLength), QStringLiteral("needed"));
    const std::optional<QString> tables =
        tablesFail ? std::optional<QString>(QStringLiteral("matl2.CSV: line 3: bad")) : std::nullopt;
    QCOMPARE(holdBackBeforeAnalysis(missing, tables, changed, problems), expected);
}

void JointAnalysisViewTest::holdBackForErrorMarksItsField_data()
{
    // The analysis's refusal at its field, at a layer's cell (the keys count layers from 1),
    // or, for a key the form has no field for, as the analysis words it.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a field") << "bolt.length" << QString::fromLatin1(analysiswin::kBoltLength) << -1 << -1
                             << "Not worked out: Bolt length: must be above 0.";
    QTest::newRow("a layer's thickness") << "members.layers[2].thickness" << "" << 1 << 0 /* thickness */
                                         << "Not worked out: Layer 2: must be above 0.";
    QTest::newRow("no field") << "nowhere.else" << "" << -1 << -1 << "Not worked out: nowhere.else: \"-0.5\": must be above 0.";
}

void JointAnalysisViewTest::holdBackForErrorMarksItsField()
{
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(int, layer);
    QFETCH(int, column);
    QFETCH(QString, expected);
    AnalysisError error{key, QStringLiteral("-0.5"), QStringLiteral("must be above 0")};
    FormProblems problems;
    QCOMPARE(holdBackForError(error, problems), expected);
    QCOMPARE(problems.fields.size(), field.isEmpty() ? 0 : 1);
    if (!field.isEmpty())
        QCOMPARE(problems.fields.value(field), error.what);
    QCOMPARE(problems.layers.size(), layer >= 0 ? 1 : 0);
    if (layer >= 0)
        QCOMPARE(problems.layers.value(layer).value(column), error.what);
}

void JointAnalysisViewTest::holdBackForErrorNamesTheWindowsFields_data()
{
    // What the analysis asks to be given, by the joint file's keys, and what the window says.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected"); // the refusal at the engagement's field
    // The window has no nut-height field: it asks for the field it has.
    QTest::newRow("a metric bolt and nut")
        << "is needed: a metric through bolt's engagement is its nut's height: give bolt.nutHeight or engagement.length"
        << "is needed: a metric through bolt's engagement is its nut's height: give Engagement length";
    QTest::newRow("two fields the window has")
        << "is needed: a cap screw's engagement is worked out from bolt.length, which is not given: give "
           "engagement.length or bolt.length"
        << "is needed: a cap screw's engagement is worked out from bolt.length, which is not given: give "
           "Engagement length or Bolt length";
    // No field at all for what it asks: the key stays, the only name there is for it.
    QTest::newRow("no field for it") << "is too short: give bolt.nutHeight" << "is too short: give bolt.nutHeight";
}

void JointAnalysisViewTest::holdBackForErrorNamesTheWindowsFields()
{
    QFETCH(QString, what);
    QFETCH(QString, expected);
    const AnalysisError error{QStringLiteral("engagement.length"), QString(), what};
    FormProblems problems;
    QCOMPARE(holdBackForError(error, problems), QStringLiteral("Not worked out: Engagement length: %1.").arg(expected));
    QCOMPARE(problems.fields.value(QString::fromLatin1(analysiswin::kEngagementLength)), expected);
}

void JointAnalysisViewTest::gripCaptionSumsTheLayers()
{
    LayerSpec a, b;
    a.thickness = 0.5;
    b.thickness = 0.625;
    QCOMPARE(gripCaption({a, b}, 2), QStringLiteral("1.125 in. in 2 layers"));
    QCOMPARE(gripCaption({a}, 1), QStringLiteral("0.5 in. in 1 layer"));
    // A layer the form cannot read yet is counted as shown, its thickness not.
    QCOMPARE(gripCaption({}, 1), QStringLiteral("0 in. in 1 layer"));
}

QTEST_GUILESS_MAIN(JointAnalysisViewTest)
#include "tst_joint_analysis_view.moc"
