// What the joint analysis says beside its numbers: a check it could not make is listed as
// not checked with its reason and counted in the verdict; every note stands in the text and
// the JSON; a clamped layer's expansion is read from the joint file, and a layer given by its
// modulus alone under a temperature change is named in a note; an input the analysis cannot
// default names what the user must give, not a key and a number the user never wrote.

#include "analysis/analysis_tables.h"
#include "analysis/analysis_values.h"
#include "analysis/joint_analysis.h"
#include "analysis/joint_analysis_view_model.h"
#include "analysis/joint_file.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
const QString kGreyIron = QStringLiteral("Grey cast iron (Shigley Table 8-8)");
const QString kSteel = QStringLiteral("Steel (Shigley Table 8-8)");
const QString kAluminium = QStringLiteral("Aluminium alloy 6061-T6");

const AnalysisTables &tables()
{
    static const AnalysisTablesRead read = readAnalysisTables(kDataDir);
    return read.tables;
}

// Shigley 9th ed. Examples 8-4 (5/8-11 UNC Grade 5 through 1.5 in. of grey cast iron, 6 kip)
// and 8-5 (the cap screw through a washer and a cover given by their modulus into cast iron,
// 0 to 5 kip), as the shipped example joint files give them.
JointSpec exampleJoint(const char *name)
{
    const JointFileRead read = readJointFile(QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/shigley-%1.torvexjoint")
                                                 .arg(QLatin1String(name)));
    if (!read.spec)
        qFatal("%s", read.error ? qPrintable(read.error->message()) : name);
    return *read.spec;
}
JointSpec example84() { return exampleJoint("8-4"); }
JointSpec example85() { return exampleJoint("8-5"); }

AnalysisOutcome outcome(const JointSpec &s) { return analyseSpec(s, tables()); }

AnalysisResults analysed(const JointSpec &s)
{
    const AnalysisOutcome out = outcome(s);
    if (out.error)
        qFatal("%s", qPrintable(out.error->message()));
    return *out.results;
}

QStringList notCheckedKeys(const AnalysisResults &r)
{
    QStringList keys;
    for (const CheckNotMade &c : r.notChecked)
        keys << c.key;
    return keys;
}

QString notesOf(const AnalysisResults &r) { return r.notes.join(QLatin1Char('\n')); }

} // namespace

Q_DECLARE_METATYPE(JointSpec)

class TstAnalysisReport : public QObject {
    Q_OBJECT

private slots:
    void notCheckedIsCounted_data();
    void notCheckedIsCounted();
    void everyNoteInTextAndJson();
    void layerExpansion_data();
    void layerExpansion();
    void layerExpansionInTheFile_data();
    void layerExpansionInTheFile();
    void errorNamesWhatToGive_data();
    void errorNamesWhatToGive();
    void strippingTooltipIsTheEngines();
};

void TstAnalysisReport::notCheckedIsCounted_data()
{
    QTest::addColumn<JointSpec>("joint");
    QTest::addColumn<QStringList>("notChecked"); // keys, in the order of the steps
    QTest::addColumn<QString>("verdict");

    // Grey cast iron has no allowable bearing pressure in clamped.CSV: under head and nut.
    QTest::newRow("8-4, grey iron under head and nut")
        << example84() << QStringList{"bearingPressureHead", "bearingPressureNut"}
        << QStringLiteral("All checks made pass; 2 not checked");
    JointSpec steel = example84();
    steel.members.layers[0].material = kSteel;
    QTest::newRow("8-4 in steel: every check made") << steel << QStringList() << QStringLiteral("All checks pass");
    // Steel under the head, grey iron under the nut: only the nut's face is not checked.
    JointSpec mixed = example84();
    mixed.members.layers = {{0.75, kSteel, std::nullopt, std::nullopt}, {0.75, kGreyIron, std::nullopt, std::nullopt}};
    QTest::newRow("steel over grey iron") << mixed << QStringList{"bearingPressureNut"}
                                          << QStringLiteral("All checks made pass; 1 not checked");
    // A cap screw has no nut; a failing check is the verdict whatever is not checked.
    JointSpec capScrew = example85();
    // Deep enough a part and long enough a thread for 1.3 in. of engagement.
    capScrew.members.tapped->thickness = 1.5;
    capScrew.bolt.length = 2.25;
    capScrew.bolt.threadLength = 2.0;
    capScrew.engagement.length = 1.3;
    QTest::newRow("cap screw: the head only") << capScrew << QStringList{"bearingPressureHead"}
                                              << QStringLiteral("All checks made pass; 1 not checked");
    QTest::newRow("a failing check comes first") << example85() << QStringList{"bearingPressureHead"}
                                                 << QStringLiteral("Length of engagement fails: 0.625 in. is 51 % below the limit 1.269 in.");
    // Stiffnesses given, no layers: no face to check.
    JointSpec given = example84();
    given.members.layers.clear();
    given.members.stiffness = 8.95e6;
    given.bolt.stiffness = 5.21e6;
    QTest::newRow("member stiffness given")
        << given << QStringList{"threadIntoGrip", "bearingPressureHead", "bearingPressureNut"}
        << QStringLiteral("All checks made pass; 3 not checked");
    // No published endurance: no fatigue factor; a stainless bolt: no sigma_ASV.
    JointSpec noEndurance = steel;
    noEndurance.bolt.material = QStringLiteral("ASTM A574 socket head cap screws, all sizes");
    QTest::newRow("no endurance strength") << noEndurance << QStringList{"fatigue"}
                                           << QStringLiteral("All checks made pass; 1 not checked");
    JointSpec stainless = steel;
    stainless.bolt.material = QStringLiteral("ASTM A193 B8 Class 1, all sizes");
    stainless.service.axialMax = 1000;
    stainless.preload.proofShare = 0.5;
    QTest::newRow("stainless: no sigma_ASV") << stainless << QStringList{"fatigue", "fatigue.vdi"}
                                             << QStringLiteral("All checks made pass; 2 not checked");
    // Without an alternating load there is no fatigue to check, so nothing is missing.
    JointSpec steady = stainless;
    steady.service.axialMin = steady.service.axialMax;
    QTest::newRow("steady load: no fatigue to check") << steady << QStringList() << QStringLiteral("All checks pass");
}

void TstAnalysisReport::notCheckedIsCounted()
{
    QFETCH(JointSpec, joint);
    QFETCH(QStringList, notChecked);
    QFETCH(QString, verdict);
    const AnalysisResults r = analysed(joint);
    QCOMPARE(notCheckedKeys(r), notChecked);
    QCOMPARE(analysisVerdict(r), verdict);
    // A check not made is not a check made: none of them is among the checks.
    for (const QString &key : notChecked)
        QVERIFY2(!r.check(key), qPrintable(key));
    // Each carries its reason, and a note says it as well.
    for (const CheckNotMade &c : r.notChecked) {
        QVERIFY(!c.reason.isEmpty());
        QVERIFY2(notesOf(r).contains(QLatin1String("not checked")) || notesOf(r).contains(QLatin1String("not worked out")),
                 qPrintable(notesOf(r)));
    }
}

void TstAnalysisReport::everyNoteInTextAndJson()
{
    // A stainless bolt in grey iron under a temperature change, one layer by its modulus: notes
    // from the look-up of the inputs and from the analysis, and four checks not made (fatigue
    // factors, sigma_ASV, the bearing faces under the head, by its modulus, and on grey iron).
    JointSpec s = example84();
    s.bolt.material = QStringLiteral("ASTM A193 B8 Class 1, all sizes");
    s.members.layers = {{0.75, QString(), 30.0, std::nullopt}, {0.75, kGreyIron, std::nullopt, std::nullopt}};
    s.service.axialMax = 1000;
    s.service.temperatureChange = 50;
    s.preload.proofShare = 0.5;
    const AnalysisResults r = analysed(s);
    QVERIFY2(r.notes.size() >= 5, qPrintable(notesOf(r)));
    QCOMPARE(notCheckedKeys(r), (QStringList{"fatigue", "fatigue.vdi", "bearingPressureHead", "bearingPressureNut"}));

    const QString text = analysisText(r);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &n : r.notes)
        QVERIFY2(lines.contains(QStringLiteral("  ") + n), qPrintable(n));
    for (const CheckNotMade &c : r.notChecked)
        QVERIFY2(lines.contains(QStringLiteral("  not checked  %1: %2").arg(c.name, c.reason)), qPrintable(c.name));
    QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("All checks made pass; 4 not checked"));
    // The window's table marks each on its value's line, or gives it a line of its own with the
    // reason for its value: either way a line of the text ends as the table's line reads.
    const QVector<AnalysisLine> table = analysisLines(r);
    for (const CheckNotMade &c : r.notChecked) {
        const auto l = std::find_if(table.cbegin(), table.cend(), [&c](const AnalysisLine &x) { return x.name == c.name; });
        QVERIFY2(l != table.cend(), qPrintable(c.name));
        QCOMPARE(l->cell(AnalysisColumn::Pass), QStringLiteral("not checked"));
        QVERIFY(!l->pass);
        QVERIFY2(l->source.contains(c.reason), qPrintable(l->source));
        const QString shown = c.name + QStringLiteral(": ") + l->value + (l->unit.isEmpty() ? QString() : QLatin1Char(' ') + l->unit);
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&shown](const QString &t) { return t.endsWith(shown); }), qPrintable(shown));
    }

    const QJsonObject o = analysisJson(r);
    QStringList jsonNotes;
    for (const QJsonValue &v : o.value(QLatin1String("notes")).toArray())
        jsonNotes << v.toString();
    QCOMPARE(jsonNotes, r.notes);
    const QJsonArray notChecked = o.value(QLatin1String("notChecked")).toArray();
    QCOMPARE(notChecked.size(), r.notChecked.size());
    for (int i = 0; i < notChecked.size(); ++i) {
        const QJsonObject c = notChecked[i].toObject();
        QCOMPARE(c.value(QLatin1String("key")).toString(), r.notChecked[i].key);
        QCOMPARE(c.value(QLatin1String("name")).toString(), r.notChecked[i].name);
        QCOMPARE(c.value(QLatin1String("reason")).toString(), r.notChecked[i].reason);
    }
    QCOMPARE(o.value(QLatin1String("verdict")).toString(), QStringLiteral("All checks made pass; 4 not checked"));
    // Every check made passes: the status is a pass, the verdict says what was not made, and
    // a script that must know every check was made reads allChecked.
    QCOMPARE(o.value(QLatin1String("pass")).toBool(), true);
    QCOMPARE(o.value(QLatin1String("allChecked")).toBool(true), false);
    JointSpec steel = example84();
    steel.members.layers[0].material = kSteel;
    QCOMPARE(analysisJson(analysed(steel)).value(QLatin1String("allChecked")).toBool(false), true);
}

void TstAnalysisReport::layerExpansion_data()
{
    QTest::addColumn<std::optional<double>>("expansion"); // of the layer given by its modulus
    QTest::addColumn<double>("temperatureChange");
    QTest::addColumn<bool>("noted");
    QTest::newRow("expansion given, heated") << std::optional<double>(13.1) << 300.0 << false;
    QTest::newRow("expansion given, cooled") << std::optional<double>(13.1) << -100.0 << false;
    QTest::newRow("none, heated: the bolt's, said") << std::optional<double>() << 300.0 << true;
    QTest::newRow("none, no temperature change: nothing to say") << std::optional<double>() << 0.0 << false;
}

void TstAnalysisReport::layerExpansion()
{
    // 1/2-13 UNC Grade 5 through 2.5 in. of aluminium, once named from clamped.CSV (E 10 Mpsi,
    // 13.1 micro-in./in./deg F) and once by its modulus, with or without its expansion.
    QFETCH(std::optional<double>, expansion);
    QFETCH(double, temperatureChange);
    QFETCH(bool, noted);
    JointSpec named;
    named.thread = QStringLiteral("1/2-13 UNC");
    named.bolt.material = kGrade5;
    named.bolt.length = 3;
    named.members.layers = {{2.5, kAluminium, std::nullopt, std::nullopt}};
    named.service.temperatureChange = temperatureChange;
    JointSpec byModulus = named;
    byModulus.members.layers = {{2.5, QString(), 10.0, expansion}};

    const AnalysisResults r = analysed(byModulus);
    const AnalysisResults table = analysed(named);
    if (expansion) {
        // The given expansion is the table's: the same change of preload to the digit.
        QVERIFY(r.thermalChange != 0);
        QCOMPARE(r.thermalChange, table.thermalChange);
        QVERIFY(temperatureChange > 0 ? r.thermalChange > 0 : r.thermalChange < 0); // aluminium grows more than steel
    } else {
        QCOMPARE(r.thermalChange, 0.0);
    }
    const QString note = QStringLiteral("Layer 1 is given by its modulus alone: it takes the bolt's expansion, 6.5 "
                                        "micro-in./in./deg F, and adds no preload change with temperature (choose its "
                                        "material, or give members.layers[1].expansion in the joint file).");
    QCOMPARE(r.notes.contains(note), noted);
    // The expansion used is an input as used, in the text and the JSON.
    QVERIFY(analysisText(r).contains(QStringLiteral("  Layer 1 expansion coefficient: %1 micro-in./in./deg F")
                                         .arg(expansion ? QStringLiteral("13.1") : QStringLiteral("6.5"))));
    QCOMPARE(analysisJson(r).value(QLatin1String("inputs")).toObject().value(QLatin1String("members.layers[1].expansion")).toDouble(),
             expansion.value_or(6.5));
}

void TstAnalysisReport::layerExpansionInTheFile_data()
{
    QTest::addColumn<QByteArray>("layers");
    QTest::addColumn<QString>("error"); // empty: read
    QTest::newRow("beside a modulus") << QByteArray(R"([{"thickness": 1, "modulus": 10, "expansion": 13.1}])") << QString();
    QTest::newRow("beside a material, which it overrides")
        << QByteArray(R"([{"thickness": 1, "material": "Aluminium alloy 6061-T6", "expansion": 12}])") << QString();
    QTest::newRow("zero") << QByteArray(R"([{"thickness": 1, "modulus": 10, "expansion": 0}])") << QString();
    QTest::newRow("negative") << QByteArray(R"([{"thickness": 1, "modulus": 10, "expansion": -1}])")
                              << QStringLiteral("members.layers[1].expansion: \"-1\": must be 0 or lie from 0.000001 to 100");
    QTest::newRow("a word") << QByteArray(R"([{"thickness": 1, "modulus": 10}, {"thickness": 1, "modulus": 10, "expansion": "13"}])")
                            << QStringLiteral("members.layers[2].expansion: \"13\": must be a number");
}

void TstAnalysisReport::layerExpansionInTheFile()
{
    QFETCH(QByteArray, layers);
    QFETCH(QString, error);
    const QByteArray json = R"({"torvex": "joint", "version": 1, "thread": "1/2-13 UNC",
        "bolt": {"material": "SAE J429 Grade 5, 1/4 to 1 in.", "length": 3},
        "members": {"layers": )" + layers + R"(}, "service": {"temperatureChange": 100}})";
    const JointFileRead read = parseJointFile(json);
    if (!error.isEmpty()) {
        QVERIFY(!read.spec);
        QCOMPARE(read.error->message(), error);
        return;
    }
    QVERIFY2(read.spec, qPrintable(read.error->message()));
    // Written and read again, the same expansion; analysed, it is the one used.
    const JointFileRead again = parseJointFile(jointFileJson(*read.spec));
    QVERIFY(again.spec);
    const std::optional<double> given = read.spec->members.layers.last().expansion;
    QVERIFY(given);
    QCOMPARE(again.spec->members.layers.last().expansion, given);
    QCOMPARE(analysed(*again.spec).inputs.layers.last().expansion, *given * 1e-6);
}

void TstAnalysisReport::errorNamesWhatToGive_data()
{
    QTest::addColumn<JointSpec>("joint");
    QTest::addColumn<QString>("message");
    // Example 8-5 with the bolt stiffness given and no length: the engagement's default has
    // nothing to start from.
    JointSpec noLength = example85();
    noLength.bolt.stiffness = 6.78e6;
    noLength.bolt.length = 0;
    QTest::newRow("cap screw, stiffness given, no length")
        << noLength
        << QStringLiteral("engagement.length: is needed: a cap screw's engagement is worked out from bolt.length, which "
                          "is not given: give engagement.length or bolt.length");
    JointSpec shortScrew = noLength;
    shortScrew.bolt.length = 0.5;
    QTest::newRow("cap screw, stiffness given, too short")
        << shortScrew
        << QStringLiteral("bolt.length: \"0.5\": does not reach past the clamped layers, 0.6875");
    // Member stiffness given and no tapped part: neither the reach nor the strength is known.
    JointSpec noTapped = example85();
    noTapped.members.stiffness = 24.5e6;
    noTapped.members.tapped.reset();
    noTapped.engagement.internalTensile.reset();
    QTest::newRow("cap screw, member stiffness given, no tapped part")
        << noTapped
        << QStringLiteral("engagement.length: is needed: a cap screw's engagement is worked out from members.tapped, which "
                          "is not given: give engagement.length or members.tapped");
    JointSpec noStrength = noTapped;
    noStrength.engagement.length = 0.625;
    QTest::newRow("cap screw, no tapped part, engagement given")
        << noStrength
        << QStringLiteral("engagement.internalTensile: is needed: a cap screw's internal thread takes the strength of the "
                          "members.tapped material, which is not given: give engagement.internalTensile or members.tapped");
    // Where the user wrote the key at fault, it is named with the value written.
    JointSpec tooShort = example85();
    tooShort.bolt.length = 0.5;
    QTest::newRow("no stiffness: the bolt length itself")
        << tooShort << QStringLiteral("bolt.length: \"0.5\": does not reach past the clamped layers, 0.6875");
    // A member stiffness given and no layers leave the bolt no grip to be worked out over.
    JointSpec noGrip = example84();
    noGrip.members.layers.clear();
    noGrip.members.stiffness = 8.95e6;
    QTest::newRow("member stiffness given, no layers")
        << noGrip
        << QStringLiteral("members.layers: are needed for the bolt's stiffness over the grip: give the clamped layers or "
                          "bolt.stiffness");
    // A hole as wide as the bearing face the default gives (1.5 d = 0.9375 in.).
    JointSpec wideHole = example84();
    wideHole.members.holeDia = 1.0;
    QTest::newRow("hole wider than the default bearing face")
        << wideHole
        << QStringLiteral("members.bearingDia: is needed: the default 1.5 d, 0.9375, does not exceed members.holeDia 1; "
                          "give members.bearingDia");
    // A tapped part of a clamped.CSV material without a tensile strength.
    JointSpec aluminiumBase = example85();
    aluminiumBase.members.tapped = LayerSpec{0.625, QStringLiteral("Aluminium (Shigley Table 8-8)"), std::nullopt, std::nullopt};
    aluminiumBase.engagement.internalTensile.reset();
    QTest::newRow("tapped material without a tensile strength")
        << aluminiumBase
        << QStringLiteral("engagement.internalTensile: is needed: clamped.CSV gives no tensile strength of \"Aluminium "
                          "(Shigley Table 8-8)\", the tapped part's material");
    JointSpec noTappedAtAll = example85();
    noTappedAtAll.members.tapped.reset();
    QTest::newRow("no stiffness: the tapped part itself")
        << noTappedAtAll << QStringLiteral("members.tapped: a cap screw needs its tapped part");
}

void TstAnalysisReport::errorNamesWhatToGive()
{
    QFETCH(JointSpec, joint);
    QFETCH(QString, message);
    const AnalysisOutcome out = outcome(joint);
    QVERIFY(!out.results);
    QVERIFY(out.error);
    QCOMPARE(out.error->message(), message);
    // Given what it names, the joint is worked out.
    if (message.contains(QLatin1String(": is needed: "))) {
        joint.engagement.length = joint.engagement.length.value_or(0.625);
        joint.engagement.internalTensile = joint.engagement.internalTensile.value_or(30);
        if (joint.members.holeDia)
            joint.members.bearingDia = 1.5;
        const AnalysisOutcome given = outcome(joint);
        QVERIFY2(given.results, given.error ? qPrintable(given.error->message()) : "");
    }
}

void TstAnalysisReport::strippingTooltipIsTheEngines()
{
    // The shear strength the tooltip of each stripping load names, times the tensile strength
    // and the shear area of the lines beside it, gives the load the line shows.
    const AnalysisResults r = analysed(example85());
    const QVector<AnalysisLine> lines = analysisLines(r);
    const auto line = [&lines](const QString &name) {
        for (const AnalysisLine &l : lines)
            if (l.name == name)
                return l;
        return AnalysisLine();
    };
    const struct {
        const char *name;
        double tensile, area, load;
    } loads[] = {
        {"Stripping load, external thread", r.inputs.tensileStrength, r.threadShearAreaExternal, r.stripLoadExternal},
        {"Stripping load, internal thread", r.inputs.internalTensile, r.threadShearAreaInternal, r.stripLoadInternal},
    };
    for (const auto &l : loads) {
        const QString tip = line(QLatin1String(l.name)).source;
        bool number = false;
        const double factor = tip.section(QLatin1Char(' '), 0, 0).toDouble(&number);
        QVERIFY2(number, qPrintable(tip));
        QVERIFY2(std::abs(factor * l.tensile * l.area - l.load) <= 1e-9 * l.load, qPrintable(tip));
    }
}

QTEST_APPLESS_MAIN(TstAnalysisReport)
#include "tst_analysis_report.moc"
