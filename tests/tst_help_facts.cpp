// What the shipped help states, held against the program: the joint details and friction
// examples number for number (and no result number in them left unchecked), the scatter
// table against the tightening methods, the conversion factors, the main window's menu
// table against its menus, and each contents entry against the heading it leads to.
#include "analysis/analysis_tables.h"
#include "analysis/joint_file.h"
#include "app/main_window.h"
#include "base/bolt_load.h"
#include "base/number_format.h"
#include "base/torque.h"
#include "joint/joint_details.h"
#include "materials/material_table.h"
#include "threads/thread_table.h"
#include "test_support.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cmath>

using namespace torvex;

namespace {

QString shippedHelp()
{
    QFile f(QStringLiteral(TORVEX_SOURCE_DIR "/data/VELMAR1.hlp"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The topic that starts at <a name="`name`"> up to the next rule, blanks simplified.
QString topic(const QString &name)
{
    const QString help = shippedHelp();
    const int start = help.indexOf(QStringLiteral("name=\"%1\"").arg(name));
    const int end = help.indexOf(QStringLiteral("<hr"), start);
    return start < 0 || end < 0 ? QString() : help.mid(start, end - start).simplified();
}

// A text of the program as the help's source spells it.
QString asHtml(QString text)
{
    text.replace(QStringLiteral("·"), QStringLiteral("&middot;"));
    text.replace(QStringLiteral("±"), QStringLiteral("&plusmn;"));
    return text;
}

QString lowerFirst(const QString &text) { return text.left(1).toLower() + text.mid(1); }

// The help's example with a method of tightening.
JointDetails grade5Example(int method)
{
    JointInputs in = test::grade5HalfInch();
    in.method = method;
    return jointDetails(in);
}

QString shown(const JointDetails &d, JointItem item)
{
    for (const JointLine &line : jointDetailsLines(d))
        if (line.item == item)
            return line.value;
    return QStringLiteral("(no line)");
}

// The number of a value with its unit: "6,527 lbf" gives "6,527".
QString number(const QString &value) { return value.section(QLatin1Char(' '), 0, 0); }

// The joint details' D of 1 11/16-18 UNEF, read from the shipped table.
QString extraFineD()
{
    const ThreadLookUp t = lookUpThread(QStringLiteral(TORVEX_SOURCE_DIR "/data"), Series::ExtraFine,
                                        QStringLiteral("1 11/16-18 UNEF"));
    if (!t.record)
        return QStringLiteral("(not in the table)");
    JointInputs in = test::grade5HalfInch();
    in.basicMajorDia = decimalValue(t.record->value(BasicMajorDia));
    return number(shown(jointDetails(in), JointItem::MajorDia));
}

JointDetails bigBolt()
{
    JointInputs in = test::grade5HalfInch();
    in.designation = QStringLiteral("4-4 UNC");
    in.basicMajorDia = decimalValue(4.0f);
    in.tensileStressArea = decimalValue(11.08f);
    in.materialName = QStringLiteral("ASTM A193 B7, over 2 1/2 to 4 in.");
    in.yieldStrength = decimalValue(95.0f);
    in.yieldShare = 1;
    return jointDetails(in);
}

// The nut factor the friction dialog gives for 1/2-13 UNC at μt = μb = `mu`, Db 0.625 in.
QString frictionK(const QString &mu)
{
    CalculationState state;
    state.thread.value(BasicMajorDia) = 0.5f;
    state.thread.value(BasicPitchDia) = 0.45f;
    state.thread.value(ThreadsPerInch) = 13;
    state.threadMark = CalculationState::kChosen;
    const FrictionNutFactor k = frictionNutFactor(state, mu, mu, QStringLiteral("0.625"));
    return k.nutFactor ? nutFactorText(*k.nutFactor) : k.error;
}

// The help's phrases with the numbers the program gives, each checked in `checked`.
struct Claim {
    const char *name;
    QString phrase;
};

QVector<Claim> jointClaims()
{
    const JointDetails dry = grade5Example(kTorqueWrenchDryMethod);
    const JointDetails gauged = grade5Example(test::method("Strain-gauged"));
    const auto v = [&dry](JointItem item) { return asHtml(shown(dry, item)); };
    const double proofLoad = loadLbf(85, 0.1419);
    const double pi = 3.14159265358979323846;
    // The three terms of the long form for 1/2-13 at 0.15, as the help adds them up.
    const double pitchTerm = 1.0 / 13 / (2 * pi), threadTerm = 0.15 * 0.45 / std::sqrt(3.0), headTerm = 0.15 * 0.625 / 2;
    return {
        {"clamp load", QStringLiteral("= %1 (%2)").arg(v(JointItem::ClampLoadLbf), v(JointItem::ClampLoadKN))},
        {"torque in three units", QStringLiteral("%1 = %2 = %3.").arg(v(JointItem::TorqueInLb), v(JointItem::TorqueFtLb),
                                                                      v(JointItem::TorqueNm))},
        {"share of proof", QStringLiteral("F is %1 of the proof load of %2 lbf").arg(v(JointItem::ProofPercent),
                                                                                   formatResult(proofLoad, 4))},
        {"torque at 75 % of proof", QStringLiteral("the torque would be %1 = %2 = %3.")
                                        .arg(v(JointItem::TorqueAt75PercentProofInLb), v(JointItem::TorqueAt75PercentProofFtLb),
                                             v(JointItem::TorqueAt75PercentProofNm))},
        {"dry torque wrench band", QStringLiteral("With a %1, the preload lies between %2 and %3, up to %4 of the yield load")
                                       .arg(lowerFirst(asHtml(tighteningMethods()[kTorqueWrenchDryMethod].label)),
                                            number(v(JointItem::PreloadMin)), v(JointItem::PreloadMax),
                                            v(JointItem::PreloadMaxYieldPercent))},
        {"strain gauge band", QStringLiteral("keeps it between %1 and %2, whatever the torque tolerance")
                                  .arg(number(shown(gauged, JointItem::PreloadMin)), shown(gauged, JointItem::PreloadMax))},
        {"long-form terms", QStringLiteral("K = (%1 + %2 + %3) / 0.5 = %4.")
                                .arg(formatSignificant(pitchTerm, 4), formatSignificant(threadTerm, 4),
                                     formatSignificant(headTerm, 4), frictionK(QStringLiteral("0.15")))},
        {"long form at 0.15 about 0.2", QStringLiteral("both give about %1 for a 1/2-13 bolt (%2)")
                                            .arg(formatSignificant(frictionK(QStringLiteral("0.15")).toDouble(), 1),
                                                 frictionK(QStringLiteral("0.15")))},
        {"long form at 0.10 and 0.20", QStringLiteral("with &mu; = 0.10 the long form gives %1 and with &mu; = 0.20 %2")
                                           .arg(frictionK(QStringLiteral("0.10")), frictionK(QStringLiteral("0.20")))},
        // Machinery's Handbook: 1/2-13, E = 0.92 D, F = 11,707 lb, μ = 0.15: T = 1,158 lb-in.
        {"handbook example", QStringLiteral("finds %1 in-lb for a preload of 11,707 lbf, a K of about %2.")
                                 .arg(formatResult(torqueInLb(nutFactorFromFriction(0.5, 0.46, 13, 0.15, 0.15, 0.625), 0.5,
                                                              11707),
                                                   4),
                                      nutFactorText(nutFactorFromFriction(0.5, 0.46, 13, 0.15, 0.15, 0.625)))},
        {"a thread's D as the table holds it", QStringLiteral("(1 11/16-18 UNEF: D = %1 in.)").arg(extraFineD())},
        // 4-4 UNC (D 4, As 11.08) in ASTM A193 B7 over 2 1/2 in. (95 ksi) at 100 %, K 0.2.
        {"whole digits kept", QStringLiteral("at 100 %: %1, beside the main window's %2).")
                                  .arg(shown(bigBolt(), JointItem::TorqueFtLb),
                                       formatNumber(mainWindowTorque(0.2f, 1.0f, 4.0f, 95.0f, 11.08f).wholeNumber))},
        {"pounds-force in newtons", QStringLiteral("1 lbf = %1 N").arg(formatSignificant(kNewtonsPerPound, 15))},
        {"inch-pounds in newton-metres",
         QStringLiteral("1 in-lb = %1 N&middot;m").arg(formatSignificant(kNewtonMetresPerInchPound, 15))},
    };
}

// A shipped example joint worked out by the program, in the window's Shigley or Wileman model.
AnalysisResults exampleAnalysed(const char *name, MemberModel model = MemberModel::Frustum)
{
    static const AnalysisTablesRead tables = readAnalysisTables(QStringLiteral(TORVEX_SOURCE_DIR "/data"));
    JointFileRead read = readJointFile(QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/shigley-%1.torvexjoint")
                                           .arg(QLatin1String(name)));
    if (!read.spec)
        qFatal("%s", read.error ? qPrintable(read.error->message()) : name);
    read.spec->members.model = model;
    const AnalysisOutcome out = analyseSpec(*read.spec, tables.tables);
    if (!out.results)
        qFatal("%s", qPrintable(out.error->message()));
    return *out.results;
}

double strengthAmplitude(const AnalysisResults &r, const char *line)
{
    for (const FatigueCriterion &f : r.fatigue)
        if (f.key == QLatin1String(line))
            return f.strengthAmplitude;
    return -1;
}

// The figures of the analysis formulas topic's Shigley examples, worked out by the program
// and written to the help's digits (stiffnesses in Mlbf/in, stresses in ksi), Shigley's own
// where they differ in brackets beside them. Its VDI 2230
// Example B1 figures are the guideline's printed ones, which tst_joint_analysis's
// vdiExampleB1 holds the engine to.
QVector<Claim> analysisClaims()
{
    const auto f = [](double v, int decimals) { return QString::number(v, 'f', decimals); };
    const AnalysisResults e83 = exampleAnalysed("8-3");
    const AnalysisResults e84 = exampleAnalysed("8-4");
    const AnalysisResults wileman = exampleAnalysed("8-4", MemberModel::Wileman);
    const AnalysisResults e85 = exampleAnalysed("8-5");
    const double mega = 1e6, kilo = 1e3;
    return {
        {"8-3", QStringLiteral("8-3 (&sigma;b %1 ksi)").arg(f(e83.boltStressMax / kilo, 2))},
        {"8-4", QStringLiteral("8-4 (kb %1, km %2 and, by Wileman, %3 Mlbf/in; C %4; nL %5, np %6, n0 %7)")
                    .arg(f(e84.boltStiffness / mega, 2), f(e84.memberStiffness / mega, 2), f(wileman.memberStiffness / mega, 2),
                         f(e84.jointConstant, 3), f(e84.loadFactor, 2), f(e84.proofFactor, 2), f(e84.separationFactor, 2))},
        {"8-5", QStringLiteral("8-5 (frusta %1, %2 (Shigley 197.43, from D rounded), %3 (32.39) Mlbf/in; Goodman Sa %4, "
                                   "Gerber %5, proof line %6 (10.64) ksi)")
                    .arg(f(e85.layerStiffness.value(0) / mega, 2), f(e85.layerStiffness.value(1) / mega, 2),
                         f(e85.layerStiffness.value(2) / mega, 2), f(strengthAmplitude(e85, "goodman") / kilo, 2),
                         f(strengthAmplitude(e85, "gerber") / kilo, 2), f(strengthAmplitude(e85, "proof") / kilo, 2))},
    };
}

// The numbers of the joint and friction topics the help works out itself, as opposed to
// the inputs it starts from.
QStringList resultNumbers(const QString &text)
{
    QStringList out;
    static const QRegularExpression examples(QStringLiteral("<p>(Example:.*?|The short form T = .*?)</p>"));
    static const QRegularExpression numberPattern(QStringLiteral("\\d[\\d,]*(\\.\\d+)?"));
    for (auto p = examples.globalMatch(text); p.hasNext();)
        for (auto n = numberPattern.globalMatch(p.next().captured(1)); n.hasNext();)
            out << n.next().captured(0).remove(QRegularExpression(QStringLiteral(",$")));
    return out;
}

} // namespace

class HelpFactsTest : public QObject {
    Q_OBJECT
private slots:
    void jointNumbersAreTheProgramsOwn_data();
    void jointNumbersAreTheProgramsOwn();
    void noResultLeftUnchecked();
    void analysisFiguresAreTheProgramsOwn_data();
    void analysisFiguresAreTheProgramsOwn();
    void scatterTableIsTheMethodList();
    void menuTableListsEveryMenuItem();
    void contentsEntriesReadLikeTheirHeadings();
    void metricTopicIsTheProgramsOwn();
};

void HelpFactsTest::jointNumbersAreTheProgramsOwn_data()
{
    QTest::addColumn<QString>("phrase");
    for (const Claim &c : jointClaims())
        QTest::newRow(c.name) << c.phrase;
}

void HelpFactsTest::jointNumbersAreTheProgramsOwn()
{
    QFETCH(QString, phrase);
    const QString text = topic(QStringLiteral("joint"));
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(phrase), qPrintable(QStringLiteral("the help does not say: ") + phrase));
}

void HelpFactsTest::noResultLeftUnchecked()
{
    // Every number of the worked examples is an input they start from or a result checked
    // above: a new result written into the help without a check fails here.
    const QSet<QString> inputs{
        "1", "2", "12", "13", "30", "50", "75", "85", "92", "1000", "0.1419", "0.2", "0.5", "0.45", "0.625",
        "0.15", "0.10", "0.20", "0.92", "1.25", "11,707", "35", "25", "0.12",
        "429"}; // SAE J429, a name
    QString claimed;
    for (const Claim &c : jointClaims())
        claimed += c.phrase + QLatin1Char('\n');
    QStringList unchecked;
    const QStringList numbers = resultNumbers(topic(QStringLiteral("joint")));
    QVERIFY(numbers.size() > 30);
    static const QRegularExpression digitsAround(QStringLiteral("[\\d.,]"));
    for (const QString &n : numbers) {
        if (inputs.contains(n))
            continue;
        // The number stands in a checked phrase as a whole number, not inside a longer one.
        bool found = false;
        for (int at = claimed.indexOf(n); at >= 0 && !found; at = claimed.indexOf(n, at + 1)) {
            const bool before = at > 0 && claimed.at(at - 1).isDigit();
            const int end = at + n.size();
            const bool after = end < claimed.size() && claimed.at(end).isDigit();
            found = !before && !after;
        }
        if (!found)
            unchecked << n;
    }
    QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("not checked: ") + unchecked.join(QStringLiteral(", "))));
}

void HelpFactsTest::analysisFiguresAreTheProgramsOwn_data()
{
    QTest::addColumn<QString>("phrase");
    for (const Claim &c : analysisClaims())
        QTest::newRow(c.name) << c.phrase;
}

void HelpFactsTest::analysisFiguresAreTheProgramsOwn()
{
    QFETCH(QString, phrase);
    const QString text = topic(QStringLiteral("analysisformulas"));
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(phrase), qPrintable(QStringLiteral("the help does not say: ") + phrase));
}

void HelpFactsTest::scatterTableIsTheMethodList()
{
    const QString text = topic(QStringLiteral("joint"));
    const int start = text.indexOf(QStringLiteral("<tr><th>Method</th>"));
    QVERIFY(start >= 0);
    static const QRegularExpression row(
        QStringLiteral("<tr><td>([^<]*)</td><td>&plusmn;([^<]*)</td><td>(torque|tension)</td><td>([^<]*)</td></tr>"));
    const auto &methods = tighteningMethods();
    int i = 0;
    for (auto it = row.globalMatch(text, start); it.hasNext(); ++i) {
        const auto m = it.next();
        QVERIFY2(i < methods.size(), qPrintable(m.captured(1)));
        const TighteningMethod &method = methods[i];
        // The label is the name and its scatter: "Torque wrench, lubricated (±25 %)".
        QVERIFY2(method.label.startsWith(m.captured(1) + QStringLiteral(" (±")), qPrintable(method.label));
        QCOMPARE(m.captured(2).section(QLatin1Char(' '), -2, -2) + QStringLiteral(" %"),
                 QStringLiteral("%1 %").arg(qRound(method.scatter * 100)));
        QCOMPARE(m.captured(3) == QLatin1String("torque"), method.control == PreloadControl::Torque);
        QVERIFY2(method.source.startsWith(m.captured(4).section(QLatin1Char(';'), 0, 0)), qPrintable(method.source));
    }
    QCOMPARE(i, methods.size());
}

void HelpFactsTest::menuTableListsEveryMenuItem()
{
    test::ProgramFixture p;
    const QString text = topic(QStringLiteral("mainwindow"));
    QVERIFY(!text.isEmpty());
    QStringList missing;
    int items = 0;
    for (QAction *top : p.main->menuBar()->actions()) {
        if (!top->menu())
            continue;
        const QString menu = top->text().remove(QLatin1Char('&'));
        for (QAction *item : top->menu()->actions()) {
            if (item->isSeparator())
                continue;
            ++items;
            const QString name = item->text().remove(QLatin1Char('&'));
            const QString row = QStringLiteral("<tr><td>%1</td><td>%2").arg(menu, name.toHtmlEscaped());
            // The item's cell may go on with its shortcut: "Print Report... (Ctrl+P)".
            if (!text.contains(row + QStringLiteral("</td>")) && !text.contains(row + QStringLiteral(" (")))
                missing << menu + QStringLiteral(" > ") + name;
        }
    }
    QVERIFY(items >= 10);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the menu table: ") + missing.join(QStringLiteral(", "))));
}

void HelpFactsTest::contentsEntriesReadLikeTheirHeadings()
{
    const QString help = shippedHelp();
    const QString contents = help.left(help.indexOf(QStringLiteral("<hr")));
    static const QRegularExpression entry(QStringLiteral("<li><a href=\"#([^\"]+)\">([^<]*)</a></li>"));
    int entries = 0;
    for (auto it = entry.globalMatch(contents); it.hasNext(); ++entries) {
        const auto m = it.next();
        const QRegularExpression heading(QStringLiteral("<h([23])><a name=\"%1\">([^<]*)</a></h\\1>")
                                             .arg(QRegularExpression::escape(m.captured(1))));
        const auto h = heading.match(help);
        QVERIFY2(h.hasMatch(), qPrintable(m.captured(1) + QStringLiteral(" has no heading")));
        QCOMPARE(m.captured(2), h.captured(2));
    }
    QVERIFY(entries >= 20);
}

// The metric topic's example is what the main window shows for it, its classes the window's
// and the report's, and its series buttons the series table's.
void HelpFactsTest::metricTopicIsTheProgramsOwn()
{
    const QString metric = topic(QStringLiteral("metric"));
    QVERIFY(!metric.isEmpty());
    CalculationState state;
    state.thread = *lookUpThread(QStringLiteral(TORVEX_SOURCE_DIR "/data"), Series::MetricCoarse, QStringLiteral("M10x1.5")).record;
    const MaterialRead materials = readMaterialTable(QStringLiteral(TORVEX_SOURCE_DIR "/data"));
    state.setYield(lastMaterialNamed(materials.records, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"))->yield());
    state.nutFactor = kDefaultNutFactor;
    state.yieldShare = kDefaultYieldShare;
    const TorqueDisplay shown = mainWindowTorque(state);
    QVERIFY2(metric.contains(QStringLiteral("shown as <b>%1 %2</b>").arg(formatNumber(shown.wholeNumber), asHtml(torqueUnitText(shown.unit)))),
             qPrintable(metric));
    QVERIFY(metric.contains(asHtml(torqueCaption(TorqueUnit::NewtonMetres))));
    const double atProof = torqueNewtonMetres(kDefaultNutFactor, 10,
                                              clampLoadNewtons(kSupplierChartProofShare, 580, decimalValue(state.thread.value(TensileStressArea))));
    QVERIFY(metric.contains(QStringLiteral("T = %1 N&middot;m").arg(QString::number(std::round(atProof * 100) / 100, 'f', 2))));
    for (int cls = 1; cls <= 3; ++cls)
        QVERIFY2(metric.contains(QStringLiteral("<td>%1</td><td>%2</td></tr>")
                                     .arg(threadClassName(ThreadSystem::Metric, cls, true), threadClassName(ThreadSystem::Metric, cls, false))),
                 qPrintable(QString::number(cls)));
    for (const SeriesInfo &info : kSeriesTable)
        if (info.system == ThreadSystem::Metric)
            QVERIFY(metric.contains(QStringLiteral("<b>%1</b>").arg(QLatin1String(info.buttonText))));
    // Joint Details' figures at 75 % of proof, from the class's proof strength as stored.
    state.materialName = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
    state.threadMark = state.materialMark = CalculationState::kChosen;
    const JointDetails details = jointDetails(jointInputs(state, readMaterialProperties(QStringLiteral(TORVEX_SOURCE_DIR "/data"))));
    QVERIFY(details.torqueAt75PercentProof && details.inputs.proofStrength && details.inputs.applying.record);
    const double proofN = kSupplierChartProofShare * *details.inputs.proofStrength * 1000 * kNewtonsPerPound
                          * (details.inputs.tensileStressArea);
    const QString proof = strengthText(details.inputs.applying.record->proof(), StrengthUnit::MPa);
    const QString said = QStringLiteral("proof strength Sp %1, as supplier charts tighten: F = 0.75 &times; %2 &times; %3 = %4 N "
                                        "and T = %5 N&middot;m")
                             .arg(proof, proof.section(QLatin1Char(' '), 0, 0), formatNumber(details.inputs.threadStressArea),
                                  formatResult(proofN, 4), formatResult(details.torqueAt75PercentProof->nm, 4));
    QVERIFY2(metric.simplified().contains(said), qPrintable(said));
}

QTEST_MAIN(HelpFactsTest)
#include "tst_help_facts.moc"
