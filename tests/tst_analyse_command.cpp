// The analyse command as a function: each worked example's joint file prints its published
// values (as text with units, and as JSON), the exit status follows the checks, every kind of
// bad joint file gets its one message and status 2, and the file is never written.

#include "analysis/analyse_command.h"
#include "analysis/joint_file.h"
#include "base/number_format.h"

#include <QtTest>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <cmath>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kJoints = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/");

QJsonObject jsonOf(const AnalyseOutput &out)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(out.out, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("not one JSON object: %s", qPrintable(e.errorString()));
    return doc.object();
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A good joint to break one key at a time.
const char kGood[] = R"({"torvex": "joint", "version": 1, "thread": "1/2-13 UNC",
 "bolt": {"material": "SAE J429 Grade 5, 1/4 to 1 in.", "length": 2},
 "members": {"layers": [{"thickness": 1, "material": "Steel, AISI 1018 cold drawn"}]},
 "service": {"axialMax": 2000}})";

} // namespace

class TstAnalyseCommand : public QObject {
    Q_OBJECT

private slots:
    void examplesAsJson_data();
    void examplesAsJson();
    void examplesAsText_data();
    void examplesAsText();
    void publishedExamplesAsMetricJoints_data();
    void publishedExamplesAsMetricJoints();
    void metricJointInItsUnits();
    void metricMessagesInTheFilesUnitsAndSources();
    void jsonHasEveryNamedKey();
    void unitsNameEveryKey_data();
    void unitsNameEveryKey();
    void statusFollowsChecks();
    void pastSeparationInTextAndJson();
    void verdictNamesTheGoverningCheck_data();
    void verdictNamesTheGoverningCheck();
    void badFiles_data();
    void badFiles();
    void badTable();
    void pathWithANewlineIsOneLine();
    void fileNeverWritten();
    void scatterAndFrictionPrinted_data();
    void scatterAndFrictionPrinted();
};

void TstAnalyseCommand::examplesAsJson_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("printed");
    QTest::addColumn<double>("tolerance");
    // Shigley 9th ed. Examples 8-4, 8-5 and 8-3 as printed (see tst_joint_analysis for the
    // rounding of the printed values).
    QTest::newRow("8-4 kb") << "shigley-8-4" << "boltStiffness" << 5.21e6 << 0.001;
    QTest::newRow("8-4 km") << "shigley-8-4" << "memberStiffness" << 8.95e6 << 0.001;
    QTest::newRow("8-4 C") << "shigley-8-4" << "jointConstant" << 0.368 << 0.002;
    QTest::newRow("8-4 Fi") << "shigley-8-4" << "preload" << 14.4e3 << 0.001;
    QTest::newRow("8-4 nL") << "shigley-8-4" << "loadFactor" << 2.18 << 0.003;
    QTest::newRow("8-4 np") << "shigley-8-4" << "proofFactor" << 1.16 << 0.005;
    QTest::newRow("8-4 n0") << "shigley-8-4" << "separationFactor" << 3.80 << 0.002;
    // Example 8-4 as the example gives its load: 36 kip on six bolts.
    QTest::newRow("8-4 total, nL") << "shigley-8-4-total" << "loadFactor" << 2.18 << 0.003;
    QTest::newRow("8-4 total, np") << "shigley-8-4-total" << "proofFactor" << 1.16 << 0.005;
    QTest::newRow("8-4 total, n0") << "shigley-8-4-total" << "separationFactor" << 3.80 << 0.002;
    QTest::newRow("8-5 km") << "shigley-8-5" << "memberStiffness" << 17.40e6 << 0.0005;
    QTest::newRow("8-5 kb") << "shigley-8-5" << "boltStiffness" << 6.78e6 << 0.0005;
    QTest::newRow("8-5 np") << "shigley-8-5" << "proofFactor" << 1.22 << 0.005;
    QTest::newRow("8-5 nL") << "shigley-8-5" << "loadFactor" << 3.44 << 0.005;
    QTest::newRow("8-5 n0") << "shigley-8-5" << "separationFactor" << 4.00 << 0.002;
    QTest::newRow("8-5 sigma_a") << "shigley-8-5" << "alternatingStress" << 3.10 << 0.002;
    QTest::newRow("8-5 sigma_m") << "shigley-8-5" << "meanStress" << 66.82 << 0.001;
    QTest::newRow("8-3 C") << "shigley-8-3" << "jointConstant" << 0.320 << 0.001;
    QTest::newRow("8-3 sigma_i") << "shigley-8-3" << "preloadStress" << 67.02 << 0.0005;
    QTest::newRow("8-3 sigma_b") << "shigley-8-3" << "boltStressMax" << 72.17 << 0.0005;
}

void TstAnalyseCommand::examplesAsJson()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(double, printed);
    QFETCH(double, tolerance);
    const AnalyseOutput out = runAnalyse(kDataDir, kJoints + file + QStringLiteral(".torvexjoint"), true);
    QVERIFY2(out.err.isEmpty(), out.err.constData());
    const QJsonObject o = jsonOf(out);
    QVERIFY2(o.value(key).isDouble(), qPrintable(key));
    const double v = o.value(key).toDouble();
    QVERIFY2(std::abs(v - printed) <= tolerance * printed, qPrintable(QStringLiteral("%1 = %2").arg(key).arg(v)));
}

void TstAnalyseCommand::examplesAsText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    // The printed values as the command shows them: 4 significant digits, every whole digit.
    QTest::newRow("8-4") << "shigley-8-4"
                         << QStringList{"  Bolt stiffness kb: 5,205,438 lbf/in", "  Member stiffness km: 8,952,182 lbf/in",
                                        "  Joint constant C: 0.3677", "  Preload in service, nominal Fi: 14,408 lbf",
                                        "  Separation factor n0: 3.798", "  Load factor nL: 2.177", "  Proof factor np: 1.156",
                                        "  Thread length: standard (Shigley Table 8-7)",
                                        "  Thread: 5/8-11 UNC", "  Embedding loss, percent of the preload: 0",
                                        "  Bearing diameter dw: 0.9375 in.", "  Hole diameter dh: 0.625 in."};
    QTest::newRow("8-4, 36 kip on six bolts")
        << "shigley-8-4-total"
        << QStringList{"  Axial load per bolt, highest Pmax: 6,000 lbf", "  Load factor nL: 2.177", "  Separation factor n0: 3.798",
                       "  The loads given are the joint's totals, shared by 6 bolts: the greatest axial load 36,000 lbf in "
                       "total, 6,000 lbf per bolt."};
    QTest::newRow("8-5") << "shigley-8-5"
                         << QStringList{"  Frustum 1 stiffness: 46,460,026 lbf/in", "  Frustum 2 stiffness: 197,579,993 lbf/in",
                                        "  Frustum 3 stiffness: 32,396,589 lbf/in", "  Member stiffness km: 17,405,662 lbf/in",
                                        "  Alternating stress sigma_a: 3.101 ksi", "  Strength amplitude Sa, Goodman: 7.549 ksi",
                                        "  Strength amplitude Sa, Gerber: 11.32 ksi",
                                        "  Strength amplitude Sa, Proof strength (yield): 10.63 ksi", "  Bolt kind: cap screw",
                                        "  FAIL  Length of engagement: 0.625 in. (at least 1.269 in.)",
                                        "  Endurance strength Se, rolled threads: 18.6 ksi"};
}

void TstAnalyseCommand::examplesAsText()
{
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    const AnalyseOutput out = runAnalyse(kDataDir, kJoints + file + QStringLiteral(".torvexjoint"), false);
    QVERIFY2(out.err.isEmpty(), out.err.constData());
    const QString text = QString::fromUtf8(out.out);
    for (const QString &line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    QVERIFY(text.contains(QLatin1String("\nChecks\n")));
}

void TstAnalyseCommand::publishedExamplesAsMetricJoints_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("printed");
    QTest::addColumn<double>("tolerance"); // absolute
    QTest::addColumn<QString>("unit");
    // VDI 2230 Part 1 (2015) Example B1 as a metric joint file: the M12x1.75 record of the
    // metric coarse table, class 10.9 from the material tables, the VDI bolt and cone models.
    // To the printed digits, half a unit of the last one.
    const QString b1 = QStringLiteral("vdi-b1");
    QTest::newRow("B1 deltaS") << b1 << "boltCompliance" << 2.95e-6 << 0.005e-6 << "mm/N";
    QTest::newRow("B1 deltaM") << b1 << "complianceTappedExtra" << 0.171e-6 << 0.0005e-6 << "mm/N";
    QTest::newRow("B1 tan phiD") << b1 << "coneTan" << 0.566 << 0.0005 << "1";
    QTest::newRow("B1 DA,Gr") << b1 << "coneLimitDia" << 44.9 << 0.05 << "mm";
    QTest::newRow("B1 deltaP") << b1 << "memberCompliance" << 0.363e-6 << 0.0005e-6 << "mm/N";
    QTest::newRow("B1 PhiK") << b1 << "jointConstant" << 0.161 << 0.0005 << "1";
    QTest::newRow("B1 Phi") << b1 << "loadFactorShare" << 0.056 << 0.0005 << "1";
    QTest::newRow("B1 sigma_red") << b1 << "equivalentStressService" << 819.0 << 0.5 << "N/mm^2";
    QTest::newRow("B1 sigma_a") << b1 << "alternatingStress" << 8.3 << 0.05 << "N/mm^2";
    QTest::newRow("B1 sigma_ASV") << b1 << "enduranceVdi" << 48.9 << 0.05 << "N/mm^2";
    QTest::newRow("B1 pMmax") << b1 << "bearingPressureAssembly" << 720.0 << 0.5 << "N/mm^2";
    // The example carries its rounded compliances and Phi 0.056 on (as the engine's test of
    // the same example says): FZ within 1 N more, FMmin and FSmax 12.45 N (0.0005 of Phi on
    // 24.9 kN), FMmax alpha_A 1.8 times both.
    QTest::newRow("B1 FZ") << b1 << "embeddingLoss" << 2415.0 << 0.5 + 1 << "N";
    QTest::newRow("B1 FMmin") << b1 << "preloadRequiredMin" << 26921.0 << 0.5 + 1 + 12.45 << "N";
    QTest::newRow("B1 FMmax") << b1 << "preloadRequiredMax" << 48458.0 << 0.5 + 1.8 * (1 + 12.45) << "N";
    QTest::newRow("B1 FSmax") << b1 << "boltLoadMax" << 66194.0 << 0.5 + 12.45 << "N";
    // Example B2, as acmeanvil/Cruncha quotes its inputs: an M16x80 10.9 hex head bolt and nut
    // through two cast-iron flanges (E 110 GPa) clamped 60 mm (taken as two halves of 30 mm:
    // the cone works on the clamp length, and the one interface counts in Table 5's 11 um for
    // Rz < 10 um under shear), dW 22.5, dh 17, DA 99 mm, a transverse 8.4 kN at muT 0.15 and
    // alpha_A 1.6. The standard thread length of Shigley's metric rule, 2d + 6 = 38 mm, leaves
    // the example's 42 mm shank. The example gives no nut height: its engagement is taken as
    // d, 16 mm, which none of these results depends on.
    const QString b2 = QStringLiteral("vdi-b2");
    // The example rounds each compliance before adding them (2.249); unrounded they add up to
    // 2.24839, a unit of the last printed digit less.
    QTest::newRow("B2 deltaS") << b2 << "boltCompliance" << 2.249e-6 << 0.0015e-6 << "mm/N";
    QTest::newRow("B2 tan phi") << b2 << "coneTan" << 0.598 << 0.0005 << "1";
    QTest::newRow("B2 DA,Gr") << b2 << "coneLimitDia" << 58.4 << 0.05 << "mm";
    QTest::newRow("B2 deltaP") << b2 << "memberCompliance" << 0.781e-6 << 0.0005e-6 << "mm/N";
    QTest::newRow("B2 fZ") << b2 << "embeddingAmount" << 0.011 << 0.0005e-3 << "mm";
    QTest::newRow("B2 FKQerf = FQ / (qF muT)") << b2 << "clampRequired" << 56000.0 << 0.5 << "N";
    // FZ = 11 um / (2.249 + 0.781) 1e-6 mm/N = 3630.4 from the rounded compliances; FMmax =
    // alpha_A (FKQerf + FZ) carries that 1 N on 1.6 times.
    QTest::newRow("B2 FZ") << b2 << "embeddingLoss" << 3630.0 << 0.5 + 1 << "N";
    QTest::newRow("B2 FMmax") << b2 << "preloadRequiredMax" << 95408.0 << 0.5 + 1.6 * (1 + 0.5) << "N";
    // Shigley's Mechanical Engineering Design, 8th ed., Chapter 8, Problem 8-22, as its
    // instructor's solutions manual works it (p. 213): an M12x1.75 ISO 8.8 bolt, 60 mm, and nut
    // (H 10.8 mm) through 20 mm of steel (207 GPa) on 25 mm of cast iron (100 GPa), dw = 1.5 d
    // = 18 mm, the frustum model, Fi 37.9 kN and P 10.6 kN a bolt. kb 466.8 MN/m comes from Ad
    // rounded to 113 mm^2 (113.1 unrounded gives 467.0): within the 0.2 MN/m that rounding
    // moves it. The manual's n = 4.73 takes Sp 600 MPa, its Table 8-11 row for 8.8 M16-M36,
    // for this M12; ISO 898-1 gives 8.8 to 16 mm 580 MPa, which the program holds, so nL is
    // checked as (Sp At - Fi) / (C P) with 580 MPa, At 84.27 mm^2 and the manual's C.
    const QString s822 = QStringLiteral("shigley-8-22-metric");
    QTest::newRow("8-22 kb") << s822 << "boltStiffness" << 466.8e3 << 0.05e3 + 0.2e3 << "N/mm";
    QTest::newRow("8-22 km") << s822 << "memberStiffness" << 1379e3 << 0.5e3 << "N/mm";
    QTest::newRow("8-22 C") << s822 << "jointConstant" << 0.253 << 0.0005 << "1";
    QTest::newRow("8-22 nL at ISO 898-1's 580 MPa") << s822 << "loadFactor" << (580 * 84.27 - 37900) / (0.253 * 10600)
                                                  << 0.01 << "1";
}

void TstAnalyseCommand::publishedExamplesAsMetricJoints()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(double, printed);
    QFETCH(double, tolerance);
    QFETCH(QString, unit);
    const AnalyseOutput out = runAnalyse(kDataDir, kJoints + file + QStringLiteral(".torvexjoint"), true);
    QVERIFY2(out.err.isEmpty(), out.err.constData());
    const QJsonObject o = jsonOf(out);
    QVERIFY2(o.value(key).isDouble(), qPrintable(key));
    const double v = o.value(key).toDouble();
    QVERIFY2(std::abs(v - printed) <= tolerance, qPrintable(QStringLiteral("%1 = %2, printed %3").arg(key).arg(v, 0, 'g', 8).arg(printed)));
    QCOMPARE(o.value(QLatin1String("units")).toObject().value(key).toString(), unit);
}

// A metric joint prints every number in the units its file gives them, the tables' values in
// them (class 10.9's stored 940 MPa, the thread's record in mm).
void TstAnalyseCommand::metricJointInItsUnits()
{
    const AnalyseOutput out = runAnalyse(kDataDir, kJoints + QStringLiteral("vdi-b1.torvexjoint"), false);
    QVERIFY2(out.err.isEmpty(), out.err.constData());
    QCOMPARE(out.status, 0);
    const QString text = QString::fromUtf8(out.out);
    // ISO 898-1's 940 MPa; Shigley 9th ed. Table 8-17's 162 MPa for class 10.9, M5 to M36.
    for (const char *line : {"  Thread: M12x1.75", "  Pitch p: 1.75 mm", "  Tensile stress area At: 84.27 mm^2",
                             "  Yield strength Sy: 940 N/mm^2", "  Bolt modulus E: 205 GPa",
                             "  Bolt expansion coefficient: 11.5 um/m/K", "  Layer 1 modulus: 205 GPa",
                             "  Preload, given: 50,400 N", "  Endurance strength Se, rolled threads: 162 N/mm^2",
                             "  Bolt length L: 60 mm", "  Temperature change: 0 K",
                             "  Thread torque MG at the greatest preload: 58.7 N·m"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(QString::fromUtf8(line) + QStringLiteral("\n---\n") + text));
    QVERIFY(!text.contains(QLatin1String(" in.")));
    QVERIFY(!text.contains(QLatin1String("lbf")));
    QVERIFY(!text.contains(QLatin1String("ksi")));
    QVERIFY(!text.contains(QLatin1String("Mpsi")));
}

// A metric joint's messages in its units and from its sources: ASME B18.2.2's nuts are the
// Unified threads', so a metric bolt and hex nut (VDI 2230 Example B2, its engagement given, no
// nut height) is told no nut height is stored for that nut, and a height given is named as
// given; Wileman's refusal gives the layers' moduli in GPa, as the file does.
void TstAnalyseCommand::metricMessagesInTheFilesUnitsAndSources()
{
    QFile file(kJoints + QStringLiteral("vdi-b2.torvexjoint"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject b2 = QJsonDocument::fromJson(file.readAll()).object();
    QTemporaryDir dir;
    const auto analysed = [&](const QJsonObject &joint, bool json) {
        return runAnalyse(kDataDir, write(dir, QStringLiteral("b2.torvexjoint"), QJsonDocument(joint).toJson()), json);
    };
    const auto source = [](const AnalyseOutput &out, const QString &key) {
        for (const QJsonValue &c : jsonOf(out).value(QLatin1String("checks")).toArray())
            if (c.toObject().value(QLatin1String("key")).toString() == key)
                return c.toObject().value(QLatin1String("source")).toString();
        return QStringLiteral("(no check %1)").arg(key);
    };

    const AnalyseOutput text = analysed(b2, false), json = analysed(b2, true);
    QVERIFY2(QString::fromUtf8(text.out).contains(QStringLiteral(
                 "  No nut height is stored for this metric nut: the bolt's end past the nut of M16x2 is not checked (give "
                 "bolt.nutHeight, or bolt.nut \"iso 4032\").\n")),
             text.out.constData());
    QCOMPARE(source(json, QStringLiteral("engagedThread")), QStringLiteral("The bolt past the layers, L - h: no nut height is given"));
    for (const AnalyseOutput *out : {&text, &json})
        QVERIFY2(!out->out.contains("ASME B18.2.2"), out->out.constData());

    QJsonObject nut = b2, bolt = b2.value(QLatin1String("bolt")).toObject();
    bolt.insert(QStringLiteral("nutHeight"), 16);
    nut.insert(QStringLiteral("bolt"), bolt);
    const AnalyseOutput given = analysed(nut, true);
    QCOMPARE(source(given, QStringLiteral("boltEndPastNut")),
             QStringLiteral("Two pitches past the nut; nut height H as given (bolt.nutHeight)"));
    QCOMPARE(source(given, QStringLiteral("engagedThread")),
             QStringLiteral("Nut height H as given (bolt.nutHeight), and the bolt past the layers: min(H, L - h)"));
    QVERIFY2(!given.out.contains("ASME B18.2.2"), given.out.constData());

    QJsonObject wileman = b2, members = b2.value(QLatin1String("members")).toObject();
    members.insert(QStringLiteral("model"), QStringLiteral("wileman"));
    QJsonArray layers = members.value(QLatin1String("layers")).toArray();
    QJsonObject second = layers[1].toObject();
    second.insert(QStringLiteral("modulus"), 205);
    layers[1] = second;
    members.insert(QStringLiteral("layers"), layers);
    wileman.insert(QStringLiteral("members"), members);
    const AnalyseOutput refused = analysed(wileman, false);
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains("members.model: \"wileman\": needs members of one modulus; the layers have 110 and 205 GPa"),
             refused.err.constData());
}

void TstAnalyseCommand::unitsNameEveryKey_data()
{
    QTest::addColumn<QString>("file");
    for (const char *f : {"shigley-8-3", "shigley-8-4", "shigley-8-5", "torque-lubricated", "vdi-b1", "vdi-b2"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

// "units" has an entry for every key, nested ones by the same path (the inputs too): a unit
// beside every number, null beside every word.
void TstAnalyseCommand::unitsNameEveryKey()
{
    QFETCH(QString, file);
    const QJsonObject o = jsonOf(runAnalyse(kDataDir, kJoints + file + QStringLiteral(".torvexjoint"), true));
    const QJsonObject units = o.value(QLatin1String("units")).toObject();
    QCOMPARE(o.value(QLatin1String("schema")).toInt(), 2);
    const std::function<void(const QJsonObject &, const QJsonObject &, const QString &)> walk =
        [&](const QJsonObject &values, const QJsonObject &unitsHere, const QString &path) {
            QStringList keys = values.keys();
            if (path.isEmpty())
                keys.removeOne(QStringLiteral("units"));
            QCOMPARE(unitsHere.keys(), keys);
            for (const QString &k : keys) {
                const QJsonValue v = values.value(k), u = unitsHere.value(k);
                if (v.isObject() && !u.isNull()) {
                    QVERIFY2(u.isObject(), qPrintable(path + k));
                    walk(v.toObject(), u.toObject(), path + k + '.');
                } else if (k == QLatin1String("schema")) {
                    QVERIFY(u.isNull()); // a layout's number, no quantity
                } else if (v.isDouble() || (v.isArray() && !v.toArray().isEmpty() && v.toArray().first().isDouble())) {
                    QVERIFY2(u.isString() && !u.toString().isEmpty(), qPrintable(path + k));
                } else if (v.isString() || v.isBool()) {
                    QVERIFY2(u.isNull(), qPrintable(path + k));
                }
            }
        };
    walk(o, units, QString());
    const QJsonObject inputUnits = units.value(QLatin1String("inputs")).toObject();
    if (o.value(QLatin1String("inputs"))[QLatin1String("bolt.length")].isDouble())
        QCOMPARE(inputUnits.value(QLatin1String("bolt.length")).toString(),
                 file.startsWith(QLatin1String("vdi-b")) ? QStringLiteral("mm") : QStringLiteral("in."));
    QVERIFY(inputUnits.value(QLatin1String("bolt.material")).isNull());
    QCOMPARE(units.value(QLatin1String("jointConstant")).toString(), QStringLiteral("1"));
}

void TstAnalyseCommand::jsonHasEveryNamedKey()
{
    const AnalyseOutput out = runAnalyse(kDataDir, kJoints + QStringLiteral("shigley-8-5.torvexjoint"), true);
    const QJsonObject o = jsonOf(out);
    for (const char *key : {"boltStiffness", "memberStiffness", "jointConstant", "preload", "preloadMin", "preloadMax",
                            "boltLoadMax", "proofFactor", "loadFactor", "separationFactor", "yieldFactorAssembly",
                            "alternatingStress", "meanStress", "bearingPressureHead", "threadShearAreaExternal",
                            "threadShearAreaInternal", "engagementNeeded"})
        QVERIFY2(o.value(QLatin1String(key)).isDouble(), key);
    // Not applicable here: a cap screw has no nut, there is no transverse load.
    QVERIFY(o.value(QLatin1String("bearingPressureNut")).isNull());
    QVERIFY(o.value(QLatin1String("slipFactor")).isNull());
    const QJsonArray frusta = o.value(QLatin1String("layerStiffness")).toArray();
    QCOMPARE(frusta.size(), 3);
    QVERIFY(std::abs(frusta.at(0).toDouble() - 46.46e6) < 0.0005 * 46.46e6);
    const QJsonObject fatigue = o.value(QLatin1String("fatigueFactor")).toObject();
    QCOMPARE(fatigue.keys(), (QStringList{"asmeElliptic", "gerber", "goodman", "proof"}));
    QVERIFY(std::abs(fatigue.value(QLatin1String("goodman")).toObject().value(QLatin1String("strengthAmplitude")).toDouble() - 7.55) < 0.01);
    const QJsonArray checks = o.value(QLatin1String("checks")).toArray();
    QVERIFY(checks.size() >= 8);
    for (const QJsonValue &c : checks) {
        const QJsonObject check = c.toObject();
        QVERIFY(check.value(QLatin1String("name")).isString());
        QVERIFY(check.value(QLatin1String("value")).isDouble());
        QVERIFY(check.value(QLatin1String("limit")).isDouble());
        QVERIFY(check.value(QLatin1String("pass")).isBool());
    }
    QCOMPARE(o.value(QLatin1String("units")).toObject().value(QLatin1String("meanStress")).toString(), QStringLiteral("ksi"));
    // Every input as used, defaults filled in: the standard bearing and hole diameters.
    const QJsonObject inputs = o.value(QLatin1String("inputs")).toObject();
    QCOMPARE(inputs.value(QLatin1String("members.bearingDia")).toDouble(), 0.9375);
    QCOMPARE(inputs.value(QLatin1String("members.holeDia")).toDouble(), 0.625);
    QCOMPARE(inputs.value(QLatin1String("engagement.length")).toDouble(), 0.625);
}

void TstAnalyseCommand::statusFollowsChecks()
{
    // Example 8-4 passes every check it makes; the bearing pressure under head and nut is not
    // checked (no allowable pressure of grey cast iron is known) and the verdict says so. 8-5
    // fails only its 0.625 in. of cast-iron thread.
    const AnalyseOutput pass = runAnalyse(kDataDir, kJoints + QStringLiteral("shigley-8-4.torvexjoint"), false);
    QCOMPARE(pass.status, 0);
    QVERIFY2(pass.out.endsWith("All checks made pass; 2 not checked\n"), pass.out.right(200).constData());
    const AnalyseOutput fail = runAnalyse(kDataDir, kJoints + QStringLiteral("shigley-8-5.torvexjoint"), true);
    QCOMPARE(fail.status, 1);
    const QJsonObject o = jsonOf(fail);
    QCOMPARE(o.value(QLatin1String("pass")).toBool(), false);
    QVERIFY(o.value(QLatin1String("verdict")).toString().startsWith(QLatin1String("Length of engagement fails")));

    // Example 8-4 on a 1 3/4 in. bolt of the 1/4 to 1 in. Grade 5 record, which no Grade 5 record
    // covers: the checks pass on values the standard does not give, and the verdict says so.
    QTemporaryDir dir;
    QFile example(kJoints + QStringLiteral("shigley-8-4.torvexjoint"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QByteArray big = example.readAll()
                               .replace("\"5/8-11 UNC\"", "\"1 3/4-5 UNC\"")
                               .replace("\"length\": 2.25", "\"length\": 3.5")
                               .replace("\"axialMax\": 6000", "\"axialMax\": 20000");
    const AnalyseOutput outside = runAnalyse(kDataDir, write(dir, QStringLiteral("big.torvexjoint"), big), false);
    QCOMPARE(outside.status, 0);
    // Heavy hex nuts aside, ASME B18.2.2's hex nuts stop at 1 1/2 in.: the bolt's end past its
    // nut is not checked either.
    QVERIFY2(outside.out.endsWith("All checks made pass, on material values that do not hold for this size (see the notes); "
                                  "3 not checked\n"),
             outside.out.right(200).constData());
    QVERIFY(outside.out.contains("this thread is 1 3/4 in.: they may not apply."));
}

void TstAnalyseCommand::pastSeparationInTextAndJson()
{
    // Example 8-4 at 30 kip, past separation: the text and the JSON give the clamp left as 0,
    // the bolt load as the whole 30,000 lbf and np = Fp / 30,000.
    QFile example(kJoints + QStringLiteral("shigley-8-4.torvexjoint"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("j.torvexjoint"), example.readAll().replace("\"axialMax\": 6000", "\"axialMax\": 30000"));
    const QJsonObject o = jsonOf(runAnalyse(kDataDir, path, true));
    QCOMPARE(o.value(QLatin1String("memberLoadMax")).toDouble(), 0.0);
    QCOMPARE(o.value(QLatin1String("boltLoadMax")).toDouble(), 30000.0);
    QCOMPARE(o.value(QLatin1String("proofFactor")).toDouble(), o.value(QLatin1String("proofLoad")).toDouble() / 30000);
    const QString text = QString::fromUtf8(runAnalyse(kDataDir, path, false).out);
    QVERIFY(text.contains(QLatin1String("  Clamp load left at Pmax: 0 lbf\n")));
    QVERIFY(text.contains(QLatin1String("  Bolt load, greatest Fb: 30,000 lbf\n")));
    QVERIFY(text.contains(QLatin1String("FAIL  Proof factor np: 0.6403 (at least 1)")));
}

void TstAnalyseCommand::verdictNamesTheGoverningCheck_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("verdict");
    // Example 8-4 with 3,035 lbf across one interface at muT 0.2: FKerf 15,175 lbf plus
    // (1 - C) P = 3,794 lbf needs 18,969 lbf at assembly, where 0.75 Fp = 14,408 lbf is given.
    QTest::newRow("least preload") << "shigley-8-4" << QByteArray("\"axialMax\": 6000") << QByteArray("\"axialMax\": 6000, \"transverse\": 3035")
                                   << "Least preload at assembly FMmin fails: 14,408 lbf is 24 % below the limit 18,969 lbf";
    // A heavy hex nut, 39/64 in. high, leaves 0.1406 in. of the bolt past it, under 2/11 in.
    QTest::newRow("bolt end past the nut") << "shigley-8-4" << QByteArray("\"head\": \"hex\"")
                                           << QByteArray("\"head\": \"hex\", \"nut\": \"heavy hex\"")
                                           << "Bolt end past the nut, L - h - H fails: 0.1406 in. is 23 % below the limit 0.1818 in.";
    // A limit of 0 takes no share.
    QTest::newRow("shank past the grip") << "shigley-8-4" << QByteArray("\"length\": 2.25")
                                         << QByteArray("\"length\": 2.25, \"threadLength\": 0.5")
                                         << "Thread reaching into the clamped layers, h - (L - LT) fails: -0.25 in. is below the limit 0 in.";
    QTest::newRow("length of engagement") << "shigley-8-5" << QByteArray() << QByteArray()
                                          << "Length of engagement fails: 0.625 in. is 51 % below the limit 1.269 in.";
}

void TstAnalyseCommand::verdictNamesTheGoverningCheck()
{
    // The failing verdict names the first failing check with its value and limit in their
    // unit, and by how much it misses; the text and the JSON say the same.
    QFETCH(QString, file);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, verdict);
    QFile example(kJoints + file + QStringLiteral(".torvexjoint"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QByteArray joint = example.readAll();
    if (!from.isEmpty()) {
        QVERIFY(joint.contains(from));
        joint.replace(from, to);
    }
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("j.torvexjoint"), joint);
    const AnalyseOutput text = runAnalyse(kDataDir, path, false);
    QCOMPARE(text.status, 1);
    QVERIFY2(text.out.endsWith((verdict + QLatin1Char('\n')).toUtf8()), text.out.right(200).constData());
    const AnalyseOutput json = runAnalyse(kDataDir, path, true);
    QCOMPARE(json.status, 1);
    QCOMPARE(jsonOf(json).value(QLatin1String("verdict")).toString(), verdict);
}

void TstAnalyseCommand::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QByteArray good(kGood);
    const auto with = [&good](const char *from, const char *to) {
        QByteArray b = good;
        if (!b.contains(from))
            qFatal("no %s", from);
        return b.replace(from, to);
    };
    QTest::newRow("not JSON") << QByteArray("{\"torvex\": ") << "file: is no JSON: unterminated object at character 11";
    QTest::newRow("a list") << QByteArray("[1, 2]") << "file: must hold one JSON object";
    QTest::newRow("not a joint") << with("\"joint\"", "\"chart\"") << "torvex: \"chart\": must be \"joint\"";
    QTest::newRow("no version") << with("\"version\": 1,", "") << "version: is missing";
    QTest::newRow("newer version") << with("\"version\": 1", "\"version\": 2")
                                   << "version: \"2\": is newer than this program reads (1): the file comes from a later TORVEX";
    QTest::newRow("unknown key") << with("\"thread\"", "\"colour\": \"red\", \"thread\"") << "colour: \"red\": is no key of a joint file here";
    QTest::newRow("unknown nested key") << with("\"length\": 2", "\"length\": 2, \"finish\": \"zinc\"")
                                        << "bolt.finish: \"zinc\": is no key of a joint file here";
    QTest::newRow("wrong type") << with("\"length\": 2", "\"length\": \"2\"") << "bolt.length: \"2\": must be a number";
    QTest::newRow("negative thickness") << with("\"thickness\": 1", "\"thickness\": -1")
                                        << "members.layers[1].thickness: \"-1\": must lie from 0.000001 to 10000";
    QTest::newRow("material and modulus") << with("\"thickness\": 1,", "\"thickness\": 1, \"modulus\": 30,")
                                          << "members.layers[1].material: stands beside a modulus: give one of them";
    // Each of the file's types refused in its own words, the key and what it held named.
    QTest::newRow("a number for a text") << with("\"SAE J429 Grade 5, 1/4 to 1 in.\"", "5")
                                         << "bolt.material: \"5\": must be a text";
    QTest::newRow("a text for a list") << with("[{\"thickness\": 1, \"material\": \"Steel, AISI 1018 cold drawn\"}]", "\"one\"")
                                       << "members.layers: \"one\": must be a list";
    QTest::newRow("a list for an object") << with("{\"axialMax\": 2000}", "[2000]") << "service: \"[...]\": must be an object";
    QTest::newRow("true for a number") << with("\"length\": 2", "\"length\": true") << "bolt.length: \"true\": must be a number";
    QTest::newRow("unknown kind") << with("\"length\": 2", "\"length\": 2, \"kind\": \"stud\"")
                                  << "bolt.kind: \"stud\": must be one of \"bolt\", \"cap screw\"";
    QTest::newRow("thread not in the tables") << with("1/2-13 UNC", "1/2-12 UNC") << "thread: \"1/2-12 UNC\": is in none of the thread tables";
    // An inch joint's numbers beside a metric thread's millimetres: told which units to give.
    QTest::newRow("metric thread") << with("1/2-13 UNC", "M10x1.5")
                                   << "thread: \"M10x1.5\": is an ISO metric thread: its joint is given in mm, N and MPa, "
                                      "with \"units\": \"metric\" in the joint file";
    QTest::newRow("inch thread in a metric joint")
        << with("\"thread\": \"1/2-13 UNC\"", "\"units\": \"metric\", \"thread\": \"1/2-13 UNC\"")
        << "thread: \"1/2-13 UNC\": is a Unified inch thread: its joint is given in inches, lbf and ksi, without "
           "\"units\": \"metric\"";
    QTest::newRow("metric size without its pitch") << with("1/2-13 UNC", "M12")
                                                   << "thread: \"M12\": is in none of the thread tables: a metric thread "
                                                      "is named with its pitch, as M12x1.75";
    QTest::newRow("unknown units") << with("\"thread\": \"1/2-13 UNC\"", "\"units\": \"SI\", \"thread\": \"1/2-13 UNC\"")
                                   << "units: \"SI\": must be one of \"inch\", \"metric\"";
    QTest::newRow("material not in the table") << with("SAE J429 Grade 5, 1/4 to 1 in.", "SAE J429 Grade 9")
                                               << "bolt.material: \"SAE J429 Grade 9\": is no material of matl2.CSV";
    QTest::newRow("layer material not in the table") << with("Steel, AISI 1018 cold drawn", "Unobtainium")
                                                     << "members.layers[1].material: \"Unobtainium\": is no material of clamped.CSV";
    QTest::newRow("two preloads") << with("\"service\"", "\"preload\": {\"value\": 5000, \"proofShare\": 0.5}, \"service\"")
                                  << "preload.value: give exactly one of preload.value, preload.proofShare, preload.torque";
    QTest::newRow("torque keys on a value") << with("\"service\"", "\"preload\": {\"value\": 5000, \"nutFactor\": 0.2}, \"service\"")
                                            << "preload.nutFactor: \"0.2\": belongs to a preload from a torque";
    QTest::newRow("method beside a tightening factor")
        << with("\"service\"", "\"preload\": {\"value\": 5000, \"method\": \"ultrasonic\", \"tighteningFactor\": 1.2}, \"service\"")
        << "preload.tighteningFactor: \"1.2\": stands beside preload.method, which gives the scatter: give one of them";
    QTest::newRow("nut factor too small for any thread friction")
        << with("\"service\"", "\"preload\": {\"torque\": 500, \"nutFactor\": 0.01}, \"service\"")
        << "preload.nutFactor: \"0.01\": is below what the thread's lead alone gives: no thread friction follows from it; "
           "give preload.threadFriction";
    QTest::newRow("a test's variation on a value")
        << with("\"service\"", "\"preload\": {\"value\": 5000, \"variation\": 0.3}, \"service\"")
        << "preload.variation: \"0.3\": belongs to a preload from a torque";
    QTest::newRow("a variation of 1")
        << with("\"service\"", "\"preload\": {\"torque\": 500, \"variation\": 1}, \"service\"")
        << "preload.variation: \"1\": must be 0 or lie from 0.000001 to 0.99";
    QTest::newRow("unknown method") << with("\"service\"", "\"preload\": {\"torque\": 500, \"method\": \"hammer\"}, \"service\"")
                                    << "preload.method: \"hammer\": must be one of \"feel\", \"torqueWrenchDry\", "
                                       "\"torqueWrenchLubricated\", \"turnOfNut\", \"hydraulicTensioner\", "
                                       "\"loadIndicatingWasher\", \"ultrasonic\", \"boltElongation\", \"strainGauge\"";
    QTest::newRow("lowest load above highest") << with("\"axialMax\": 2000", "\"axialMax\": 2000, \"axialMin\": 3000")
                                               << "service.axialMin: \"3000\": is above service.axialMax 2000";
    // A load per bolt or a total on the bolts, never both; a total says how many bolts share it.
    QTest::newRow("total and per bolt") << with("\"axialMax\": 2000", "\"axialMax\": 2000, \"bolts\": 6, \"axialTotal\": 12000")
                                        << "service.axialTotal: \"12000\": and service.axialMax are both given: give the "
                                           "load per bolt or the total on the bolts, not both";
    QTest::newRow("transverse total and per bolt")
        << with("\"axialMax\": 2000", "\"axialMax\": 2000, \"bolts\": 2, \"transverse\": 10, \"transverseTotal\": 20")
        << "service.transverseTotal: \"20\": and service.transverse are both given: give the load per bolt or the total "
           "on the bolts, not both";
    QTest::newRow("total without bolts") << with("\"axialMax\": 2000", "\"axialTotal\": 12000")
                                         << "service.axialTotal: \"12000\": needs service.bolts, the number of bolts that share it";
    QTest::newRow("no bolts") << with("\"axialMax\": 2000", "\"bolts\": 0, \"axialTotal\": 12000")
                              << "service.bolts: \"0\": must be a whole number from 1 to 1000";
    QTest::newRow("half a bolt") << with("\"axialMax\": 2000", "\"bolts\": 1.5, \"axialTotal\": 12000")
                                 << "service.bolts: \"1.5\": must be a whole number from 1 to 1000";
    QTest::newRow("least total above greatest")
        << with("\"axialMax\": 2000", "\"bolts\": 4, \"axialTotal\": 8000, \"axialMinTotal\": 10000")
        << "service.axialMinTotal: \"10000\": gives 2500 lbf per bolt, above the greatest, 2000 lbf per bolt";
    // A metric file's loads are in N, and its message says so.
    QTest::newRow("least total above greatest, metric")
        << with("\"axialMax\": 2000", "\"bolts\": 4, \"axialTotal\": 8000, \"axialMinTotal\": 10000")
               .replace("\"thread\"", "\"units\": \"metric\", \"thread\"")
        << "service.axialMinTotal: \"10000\": gives 2500 N per bolt, above the greatest, 2000 N per bolt";
    QTest::newRow("negative total") << with("\"axialMax\": 2000", "\"bolts\": 4, \"axialTotal\": -8000")
                                    << "service.axialTotal: \"-8000\": must be 0 or lie from 0.000001 to 1000000000000000000";
    QTest::newRow("class 4") << with("\"service\"", "\"engagement\": {\"class\": 4}, \"service\"")
                             << "engagement.class: \"4\": must be a whole number from 2 to 3";
    // A joint that reads but that the analysis refuses: the window opens it to mend it, and
    // the message says so.
    QTest::newRow("bolt shorter than the grip") << with("\"length\": 2", "\"length\": 0.5")
                                                << "bolt.length: \"0.5\": is shorter than the grip 1 (the Joint Analysis window opens the file to mend it)";
    QTest::newRow("bearing under the hole") << with("\"layers\"", "\"holeDia\": 0.6, \"bearingDia\": 0.55, \"layers\"")
                                            << "members.bearingDia: \"0.55\": must exceed the hole diameter 0.6 (the Joint Analysis window opens the file to mend it)";
    QTest::newRow("tapped part of a bolt") << with("\"layers\"", "\"tapped\": {\"thickness\": 1, \"modulus\": 30}, \"layers\"")
                                           << "members.tapped: only a cap screw has a tapped part (the Joint Analysis window opens the file to mend it)";

    // Numbers that would make infinities or print with hundreds of zeros: refused at their
    // bounds, the value written short.
    QTest::newRow("a layer 1e-300 in. thick") << with("\"thickness\": 1", "\"thickness\": 1e-300")
                                             << "members.layers[1].thickness: \"1e-300\": must lie from 0.000001 to 10000";
    QTest::newRow("a bolt of the least double") << with("\"length\": 2", "\"length\": 5e-324")
                                                << "bolt.length: \"4.940656e-324\": must lie from 0.000001 to 10000";
    QTest::newRow("a bolt modulus of 1e300") << with("\"length\": 2", "\"length\": 2, \"modulus\": 1e300")
                                             << "bolt.modulus: \"1e+300\": must lie from 0.000001 to 1000";
    QTest::newRow("a layer 10 miles thick") << with("\"thickness\": 1", "\"thickness\": 633600")
                                            << "members.layers[1].thickness: \"633600\": must lie from 0.000001 to 10000";
    QTest::newRow("an interface friction of 1e-300") << with("\"axialMax\": 2000", "\"axialMax\": 2000, \"transverse\": 500, \"interfaceFriction\": 1e-300")
                                                     << "service.interfaceFriction: \"1e-300\": must lie from 0.000001 to 2";
    QTest::newRow("a service load of 1e-300") << with("\"axialMax\": 2000", "\"axialMax\": 1e-300")
                                              << "service.axialMax: \"1e-300\": must be 0 or lie from 0.000001 to 1000000000000000000";
    QTest::newRow("a temperature change of -1e-300") << with("\"axialMax\": 2000", "\"axialMax\": 2000, \"temperatureChange\": -1e-300")
                                                     << "service.temperatureChange: \"-1e-300\": must be 0 or lie from 0.000001 to 1000 either way";
    QTest::newRow("a cone angle of 1e-300") << with("\"layers\"", "\"coneAngle\": 1e-300, \"layers\"")
                                            << "members.coneAngle: \"1e-300\": must lie from 1 to 89";
    QTest::newRow("a torque of 1e-300") << with("\"service\"", "\"preload\": {\"torque\": 1e-300}, \"service\"")
                                        << "preload.torque: \"1e-300\": must lie from 0.000001 to 1000000000000000000";
    QTest::newRow("a bolt stiffness of 1e-300") << with("\"length\": 2", "\"length\": 2, \"stiffness\": 1e-300")
                                                << "bolt.stiffness: \"1e-300\": must lie from 0.001 to 1000000000000";

    // A key twice in one object is refused, whichever value comes first, and however the key
    // is spelled; so are numbers JSON does not allow.
    QTest::newRow("a thickness twice, the bad one first") << with("\"thickness\": 1", "\"thickness\": -1, \"thickness\": 1.5")
                                                          << "members.layers[1].thickness: stands twice in one object";
    QTest::newRow("torvex twice") << with("\"torvex\": \"joint\"", "\"torvex\": \"banana\", \"torvex\": \"joint\"")
                                  << "torvex: stands twice in one object";
    QTest::newRow("a key twice, once escaped") << with("\"thread\"", "\"thr\\u0065ad\": \"1/4-20 UNC\", \"thread\"")
                                               << "thread: stands twice in one object";
    QTest::newRow("a number ending in a point") << with("\"length\": 2", "\"length\": 2.")
                                                << "bolt.length: \"2.\": is no number JSON allows (digits on both sides of a "
                                                   "decimal point, no leading zero)";
    QTest::newRow("a number starting with a point") << with("\"thickness\": 1", "\"thickness\": .5")
                                                    << "members.layers[1].thickness: \".5\": is no number JSON allows (digits on "
                                                       "both sides of a decimal point, no leading zero)";

    // Keys from the file are quoted, escaped and cut: every message is one line.
    QTest::newRow("a key with a newline and escape codes") << with("\"thread\"", "\"col\\nour\\u001b[31m\": 1, \"thread\"")
                                                           << "\"col\\nour\\x1B[31m\": \"1\": is no key of a joint file here";
    QTest::newRow("a key of 900 KB") << with("\"thread\"", ("\"" + QByteArray(900 * 1024, 'k') + "\": 1, \"thread\"").constData())
                                     << "\"" + QString(80, 'k') + "...\": \"1\": is no key of a joint file here";
    QTest::newRow("a nested key with a line separator") << with("\"length\": 2", "\"length\": 2, \"fin\\u2028ish\": \"zinc\"")
                                                        << "\"bolt.fin\\u2028ish\": \"zinc\": is no key of a joint file here";
    QTest::newRow("a material name with control characters") << with("Steel, AISI 1018 cold drawn", "Steel\\r\\u0007")
                                                            << "members.layers[1].material: \"Steel\\r\\x07\": is no material of clamped.CSV";
}

void TstAnalyseCommand::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("bad.torvexjoint"), content);
    for (bool json : {false, true}) {
        const AnalyseOutput out = runAnalyse(kDataDir, path, json);
        QCOMPARE(out.status, 2);
        QVERIFY(out.out.isEmpty());
        QCOMPARE(QString::fromUtf8(out.err), path + QStringLiteral(": ") + message + QLatin1Char('\n'));
    }
}

void TstAnalyseCommand::badTable()
{
    // A bad clamped-material table stops the command with the table's own message.
    QTemporaryDir data;
    for (const QString &name : QDir(kDataDir).entryList(QDir::Files))
        QVERIFY(QFile::copy(kDataDir + QLatin1Char('/') + name, data.filePath(name)));
    QFile::remove(data.filePath(QStringLiteral("clamped.CSV")));
    write(data, QStringLiteral("clamped.CSV"), "1\n\"Steel\",\"steel\",0,6.5,70,60\n");
    QTemporaryDir dir;
    const AnalyseOutput out = runAnalyse(data.path(), write(dir, QStringLiteral("j.torvexjoint"), kGood), false);
    QCOMPARE(out.status, 2);
    QVERIFY2(out.err.startsWith("clamped.CSV"), out.err.constData());
    QVERIFY(out.err.contains("modulus"));
    // And a missing joint file is named as such.
    const AnalyseOutput missing = runAnalyse(kDataDir, dir.filePath(QStringLiteral("none.torvexjoint")), false);
    QCOMPARE(missing.status, 2);
    QCOMPARE(QString::fromUtf8(missing.err), dir.filePath(QStringLiteral("none.torvexjoint")) + QStringLiteral(": file: the file cannot be read (No such file or directory)\n"));
}

void TstAnalyseCommand::pathWithANewlineIsOneLine()
{
    // The path is the user's text: its newline is shown as an escape, in a refusal and in the
    // heading of a result alike.
    QTemporaryDir dir;
    const QString bad = write(dir, QStringLiteral("bad\njoint.torvexjoint"), "[1]");
    const AnalyseOutput refused = runAnalyse(kDataDir, bad, false);
    QCOMPARE(refused.status, 2);
    QCOMPARE(QString::fromUtf8(refused.err), dir.path() + QStringLiteral("/bad\\njoint.torvexjoint: file: must hold one JSON object\n"));
    const AnalyseOutput done = runAnalyse(kDataDir, write(dir, QStringLiteral("good\n.torvexjoint"), kGood), false);
    QCOMPARE(done.status, 0);
    QVERIFY2(done.out.startsWith("Joint analysis of " + dir.path().toUtf8() + "/good\\n.torvexjoint\n"), done.out.left(200).constData());
}

void TstAnalyseCommand::fileNeverWritten()
{
    QTemporaryDir dir;
    const QString path = write(dir, QStringLiteral("j.torvexjoint"), kGood);
    const QDateTime before = QFileInfo(path).lastModified();
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner)); // read-only: a write would fail loudly
    const AnalyseOutput out = runAnalyse(kDataDir, path, false);
    QCOMPARE(out.status, 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray(kGood));
    QCOMPARE(QFileInfo(path).lastModified(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("j.torvexjoint")});
}

void TstAnalyseCommand::scatterAndFrictionPrinted_data()
{
    // A joint file of tests/joints, and lines its text must hold (the issue's 0.906 to its digits); the JSON's inputs must hold
    // each key with the value given (a word, or a number to 4 digits).
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("inputs");
    const double f = 0.75 * 85000 * 0.226; // 0.75 Fp of 5/8-11 UNC SAE 5
    QTest::newRow("proof share, the dry wrench's +-35 %")
        << "given-preload-scatter"
        << QStringList{"  Tightening method: Torque wrench, not lubricated (±35 %)",
                       "  Tightening factor alpha_A = (1 + u) / (1 - u): " + formatResult(1.35 / 0.65, 4),
                       "  Thread friction muG: 0.12",
                       "  Preload at assembly, least: " + formatResult(0.65 * f, 4) + " lbf",
                       "  Preload at assembly, greatest: " + formatResult(1.35 * f, 4) + " lbf"}
        << QStringList{"preload.method=Torque wrench, not lubricated (±35 %)", "preload.tighteningFactor=" + formatResult(1.35 / 0.65, 4),
                       "preload.threadFriction=0.12"};
    // K 0.30 on 5/8-11 UNC: muG = (0.3 x 0.625 - 1/(11 x 2 pi)) / (0.566 / sqrt(3) + 1.25 x 0.625 / 2).
    const double mu = (0.3 * 0.625 - 1 / (22 * 3.14159265358979)) / (0.566 / std::sqrt(3.0) + 1.25 * 0.625 / 2);
    QTest::newRow("torque at K 0.30, muG from K")
        << "torque-k30"
        << QStringList{"  Thread friction muG, from K (long-form relation): " + formatResult(mu, 4),
                       "  FAIL  Yield factor at assembly (torsion): 0.906*"}
        << QStringList{"preload.threadFriction=" + formatResult(mu, 4)};
}

void TstAnalyseCommand::scatterAndFrictionPrinted()
{
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, inputs);
    const QString path = kJoints + file + QStringLiteral(".torvexjoint");
    const QStringList text = QString::fromUtf8(runAnalyse(kDataDir, path, false).out).split(QLatin1Char('\n'));
    // A line ending in '*' is a beginning: the issue gives that figure to three digits.
    for (const QString &l : lines)
        QVERIFY2(l.endsWith(QLatin1Char('*')) ? std::any_of(text.cbegin(), text.cend(), [&](const QString &t) { return t.startsWith(l.chopped(1)); })
                                              : text.contains(l),
                 qPrintable(l));
    const QJsonObject in = jsonOf(runAnalyse(kDataDir, path, true)).value(QLatin1String("inputs")).toObject();
    for (const QString &kv : inputs) {
        const QString key = kv.section(QLatin1Char('='), 0, 0), want = kv.section(QLatin1Char('='), 1);
        const QJsonValue v = in.value(key);
        QVERIFY2(v.isString() ? v.toString() == want : formatResult(v.toDouble(), 4) == want, qPrintable(kv));
    }
}

QTEST_GUILESS_MAIN(TstAnalyseCommand)
#include "tst_analyse_command.moc"
