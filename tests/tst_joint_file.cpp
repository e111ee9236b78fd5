// The joint file: what is saved reads back as the same joint with the same results, a file
// that leaves keys out takes the defaults, and a save that cannot finish keeps the old file.

#include "analysis/analysis_tables.h"
#include "analysis/joint_file.h"
#include "analysis/strict_json.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <QDir>
#include <QFile>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kJoints = QStringLiteral(TORVEX_SOURCE_DIR "/tests/joints/");

const AnalysisTables &tables()
{
    static const AnalysisTablesRead read = readAnalysisTables(kDataDir);
    return read.tables;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

JointSpec capScrewJoint()
{
    JointSpec s;
    s.thread = QStringLiteral("1/2-20 UNF");
    s.bolt.material = QStringLiteral("SAE J429 Grade 8, 1/4 to 1 1/2 in.");
    s.bolt.kind = BoltKind::CapScrew;
    s.bolt.head = HeadType::Socket;
    s.bolt.length = 2;
    s.bolt.threadLength = 1.25;
    s.bolt.modulus = 29;
    s.bolt.expansion = 6.7;
    s.method = StiffnessMethod::Vdi2230;
    s.members.model = MemberModel::Vdi;
    s.members.holeDia = 0.53;
    s.members.bearingDia = 0.79;
    s.members.outerDia = 1.5;
    s.members.supportDia = 1.1;
    s.members.layers = {{0.125, QStringLiteral("Hardened steel washer, ASTM F436"), std::nullopt},
                        {0.75, QString(), 10.4}};
    s.members.tapped = LayerSpec{1.5, QStringLiteral("Ductile iron, ASTM A536 65-45-12"), std::nullopt};
    s.preload.source = PreloadSource::Torque;
    s.preload.torque = 900;
    s.preload.nutFactor = 0.15;
    s.preload.tolerance = 45;
    s.preload.method = QStringLiteral("torqueWrenchLubricated");
    s.service.axialMax = 3000;
    s.service.axialMin = 1000;
    s.service.loadIntroduction = 0.5;
    s.service.transverse = 400;
    s.service.interfaceFriction = 0.15;
    s.service.interfaces = 2;
    s.service.temperatureChange = -40;
    s.embedding.mode = EmbeddingMode::Vdi;
    s.embedding.roughness = Roughness::Below160;
    s.embedding.load = LoadDirection::Transverse;
    s.fatigue.endurance = 22;
    s.engagement.length = 0.8;
    s.engagement.internalTensile = 65;
    s.engagement.threadClass = 3;
    return s;
}

} // namespace

class TstJointFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void defaultsWhenLeftOut();
    void saveKeepsOldFileOnFailure();
    void oversizedFileRefused();
    void nutKeys();
    void totalLoadsSharedByTheBolts();
    void strictJson_data();
    void strictJson();
    void fileAndWindowShareTheBounds_data();
    void fileAndWindowShareTheBounds();
    void preloadScatterAndFrictionKeys_data();
    void preloadScatterAndFrictionKeys();
};

void TstJointFile::roundTrip_data()
{
    QTest::addColumn<QString>("file"); // a joint file of the examples, or empty for the cap screw
    QTest::newRow("every key set (cap screw, VDI, torque)") << QString();
    QTest::newRow("Shigley Example 8-3 (stiffnesses given)") << "shigley-8-3";
    QTest::newRow("Shigley Example 8-4") << "shigley-8-4";
    QTest::newRow("Shigley Example 8-5") << "shigley-8-5";
    QTest::newRow("Shigley Example 8-4, 36 kip on six bolts") << "shigley-8-4-total";
    QTest::newRow("VDI 2230 Example B1, a metric joint") << "vdi-b1";
    QTest::newRow("VDI 2230 Example B2, a metric through bolt") << "vdi-b2";
}

void TstJointFile::roundTrip()
{
    QFETCH(QString, file);
    JointSpec spec = capScrewJoint();
    if (!file.isEmpty()) {
        const JointFileRead read = readJointFile(kJoints + file + QStringLiteral(".torvexjoint"));
        QVERIFY2(read.spec, read.error ? qPrintable(read.error->message()) : "");
        spec = *read.spec;
    }
    test::FixtureDir dir;
    const QString path = dir.path() + QStringLiteral("/joint.torvexjoint");
    const std::optional<QString> fault = writeJointFile(path, spec);
    QVERIFY2(!fault, qPrintable(fault.value_or(QString())));
    QCOMPARE(contentOf(path), jointFileJson(spec));
    const JointFileRead back = readJointFile(path);
    QVERIFY2(back.spec, back.error ? qPrintable(back.error->message()) : "");
    // The same joint: it writes the same bytes and gives the same results to the last bit.
    QCOMPARE(jointFileJson(*back.spec), jointFileJson(spec));
    const AnalysisOutcome a = analyseSpec(spec, tables()), b = analyseSpec(*back.spec, tables());
    QVERIFY2(a.results, a.error ? qPrintable(a.error->message()) : "");
    QVERIFY(b.results);
    QCOMPARE(b.results->boltLoadMax, a.results->boltLoadMax);
    QCOMPARE(b.results->memberStiffness, a.results->memberStiffness);
    QCOMPARE(b.results->preloadMin, a.results->preloadMin);
    QCOMPARE(b.results->checks.size(), a.results->checks.size());
    QCOMPARE(b.results->allPass(), a.results->allPass());
    // The units are written where they are metric; an inch joint is written as before the key.
    QCOMPARE(back.spec->units, spec.units);
    const QJsonObject root = QJsonDocument::fromJson(contentOf(path)).object();
    QCOMPARE(root.value(QLatin1String("units")).toString(), spec.units == UnitSystem::Metric ? QStringLiteral("metric") : QString());
    QCOMPARE(root.contains(QLatin1String("units")), spec.units == UnitSystem::Metric);
    if (!file.isEmpty())
        return;
    // Each value the cap screw sets stands in the file under its key, as the format gives it,
    // so a value the writer and reader both dropped would show here.
    const QJsonObject o = QJsonDocument::fromJson(contentOf(path)).object();
    const auto at = [&o](const QString &keys) {
        QJsonValue v = o;
        for (const QString &k : keys.split(QLatin1Char('.')))
            v = v.toObject().value(k);
        return v;
    };
    const QList<std::pair<QString, QJsonValue>> written{
        {"thread", "1/2-20 UNF"}, {"bolt.kind", "cap screw"}, {"bolt.head", "socket"}, {"bolt.length", 2},
        {"bolt.threadLength", 1.25}, {"bolt.modulus", 29}, {"bolt.expansion", 6.7}, {"method", "vdi2230"},
        {"members.model", "vdi"}, {"members.holeDia", 0.53}, {"members.bearingDia", 0.79}, {"members.outerDia", 1.5},
        {"members.supportDia", 1.1},
        {"members.tapped.thickness", 1.5}, {"preload.torque", 900}, {"preload.nutFactor", 0.15},
        {"preload.tolerance", 45}, {"preload.method", "torqueWrenchLubricated"}, {"service.axialMax", 3000},
        {"service.axialMin", 1000}, {"service.loadIntroduction", 0.5}, {"service.transverse", 400},
        {"service.interfaceFriction", 0.15}, {"service.interfaces", 2}, {"service.temperatureChange", -40},
        {"embedding.roughness", "rz160"}, {"fatigue.endurance", 22}, {"engagement.length", 0.8},
        {"engagement.internalTensile", 65}, {"engagement.class", 3}};
    for (const auto &[key, value] : written)
        QVERIFY2(at(key) == value, qPrintable(key + QStringLiteral(": ") + QString::fromUtf8(QJsonDocument(QJsonArray{at(key)}).toJson(QJsonDocument::Compact))));
    QCOMPARE(at("members.layers").toArray().size(), 2);
}

void TstJointFile::defaultsWhenLeftOut()
{
    const JointFileRead read = parseJointFile(R"({"torvex": "joint", "version": 1, "thread": "1/2-13 UNC",
        "bolt": {"material": "SAE J429 Grade 5, 1/4 to 1 in.", "length": 2},
        "members": {"layers": [{"thickness": 1, "modulus": 30}]}})");
    QVERIFY2(read.spec, read.error ? qPrintable(read.error->message()) : "");
    const JointSpec &s = *read.spec;
    QCOMPARE(s.bolt.kind, BoltKind::Bolt);
    QCOMPARE(s.bolt.head, HeadType::Hex);
    QCOMPARE(s.method, StiffnessMethod::Shigley);
    QCOMPARE(s.members.model, MemberModel::Frustum);
    QCOMPARE(s.members.coneAngle, 30.0);
    QCOMPARE(s.preload.source, PreloadSource::ProofShare);
    QCOMPARE(s.preload.proofShare, 0.75);
    QCOMPARE(s.embedding.mode, EmbeddingMode::Percent);
    QCOMPARE(s.embedding.percent, 5.0);
    QCOMPARE(s.engagement.threadClass, 2);
    const ResolvedJoint r = resolveJoint(s, tables());
    QVERIFY(r.inputs);
    QCOMPARE(r.inputs->bearingDia, 0.75);  // 1.5 d
    QCOMPARE(r.inputs->holeDia, 0.5);      // d
    QCOMPARE(r.inputs->boltModulus, 30e6); // steel
    QCOMPARE(r.inputs->engagementLength, 0.4375); // a hex nut, 7/8 d
    QCOMPARE(r.inputs->internalTensile, 120000.0); // a nut of the bolt's grade
    QCOMPARE(r.inputs->minPitchExt, 0.4435); // the 2A minimum of 1/2-13 UNC (ASME B1.1 Table 2)
    QVERIFY(r.inputs->endurance);
    QCOMPARE(*r.inputs->endurance, 18600.0); // SAE 5, 1/4 to 1 in.
    QVERIFY(r.inputs->notes.isEmpty());
    // A thread of the grade's next range takes that record's values (SAE J429 Grade 5 over 1 in.:
    // Sp 74, Sut 105, Sy 81, Se 16.3 ksi), as the joint details do, and the note says so.
    JointSpec big = s;
    big.thread = QStringLiteral("1 1/4-7 UNC");
    big.bolt.length = 4;
    big.members.layers = {{2, QString(), 30.0}};
    const ResolvedJoint bigIn = resolveJoint(big, tables());
    QVERIFY(bigIn.inputs);
    QCOMPARE(bigIn.inputs->proofStrength, 74000.0);
    QCOMPARE(bigIn.inputs->tensileStrength, 105000.0);
    QCOMPARE(bigIn.inputs->yieldStrength, 81000.0);
    QCOMPARE(*bigIn.inputs->endurance, 16300.0);
    QCOMPARE(bigIn.inputs->notes,
             QStringList{QStringLiteral("The values of SAE J429 Grade 5, over 1 to 1 1/2 in. hold for this 1 1/4 in. thread.")});
    // Beyond every record of the grade it is analysed with the material's own values, and said so.
    big.thread = QStringLiteral("2-4.5 UNC");
    big.members.bearingDia = 3;
    const AnalysisOutcome bigOut = analyseSpec(big, tables());
    QVERIFY2(bigOut.results, bigOut.error ? qPrintable(bigOut.error->message()) : "");
    QCOMPARE(bigOut.results->inputs.proofStrength, 85000.0);
    QCOMPARE(bigOut.results->notes.value(0),
             QStringLiteral("The values of SAE J429 Grade 5, 1/4 to 1 in. hold from 1/4 to 1 in.; this thread is 2 in.: "
                            "they may not apply."));
    // Embedding of 5 % of the preload: 0.75 Fp = 0.75 * 85 ksi * 0.1419 sq. in.
    const AnalysisOutcome out = analyseJoint(*r.inputs);
    QVERIFY(out.results);
    QVERIFY(qAbs(out.results->embeddingLoss - 0.05 * 0.75 * 85000 * 0.1419) < 1e-6);
    // A torque without a method: a dry torque wrench at K 0.2, a lubricated one at 0.15.
    JointSpec t = s;
    t.preload.source = PreloadSource::Torque;
    t.preload.torque = 500;
    t.preload.nutFactor = 0.2;
    QCOMPARE(resolveJoint(t, tables()).inputs->tighteningMethod, kTorqueWrenchDryMethod);
    t.preload.nutFactor = 0.15;
    QCOMPARE(resolveJoint(t, tables()).inputs->tighteningMethod, kTorqueWrenchLubricatedMethod);
}

void TstJointFile::saveKeepsOldFileOnFailure()
{
    // A save that cannot finish (here a file size limit, as a full disk) leaves the old joint.
    test::FixtureDir dir;
    const QByteArray old = jointFileJson(capScrewJoint());
    const QString path = dir.write(QStringLiteral("joint.torvexjoint"), old);
    JointSpec changed = capScrewJoint();
    changed.service.axialMax = 9999;
    std::optional<QString> fault;
    {
        test::FileSizeLimit full(100);
        QVERIFY(full.set());
        fault = writeJointFile(path, changed);
    }
    QVERIFY(fault);
    QCOMPARE(contentOf(path), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("joint.torvexjoint")});
    // A folder where the file would go is no place for it either.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("in the way.torvexjoint")));
    QVERIFY(writeJointFile(dir.path() + QStringLiteral("/in the way.torvexjoint"), changed));
}

void TstJointFile::oversizedFileRefused()
{
    test::FixtureDir dir;
    const QString path = dir.write(QStringLiteral("big.torvexjoint"), QByteArray(2 << 20, ' '));
    const JointFileRead read = readJointFile(path);
    QVERIFY(!read.spec);
    QVERIFY(read.error);
    QCOMPARE(read.error->key, QStringLiteral("file"));
    QVERIFY2(read.error->what.contains(QLatin1String("MiB")) || read.error->what.contains(QLatin1String("large")),
             qPrintable(read.error->what));
}

void TstJointFile::nutKeys()
{
    // A through bolt's nut: "hex" by default and then not written (files written before keep
    // their bytes), "heavy hex" or a height written and read back; another word refused.
    const JointFileRead example = readJointFile(kJoints + QStringLiteral("shigley-8-4.torvexjoint"));
    QVERIFY(example.spec);
    JointSpec spec = *example.spec;
    QCOMPARE(spec.bolt.nut, NutKind::Hex);
    QVERIFY(!jointFileJson(spec).contains("\"nut"));
    spec.bolt.nut = NutKind::HeavyHex;
    spec.bolt.nutHeight = 0.6;
    const QByteArray json = jointFileJson(spec);
    QVERIFY(json.contains("\"nut\": \"heavy hex\""));
    const JointFileRead back = parseJointFile(json);
    QVERIFY2(back.spec, back.error ? qPrintable(back.error->message()) : "");
    QCOMPARE(back.spec->bolt.nut, NutKind::HeavyHex);
    QCOMPARE(back.spec->bolt.nutHeight, std::optional<double>(0.6));
    QByteArray square = json;
    square.replace("\"heavy hex\"", "\"square\"");
    const JointFileRead refused = parseJointFile(square);
    QVERIFY(!refused.spec);
    QVERIFY2(refused.error->message().startsWith(QLatin1String("bolt.nut: \"square\"")), qPrintable(refused.error->message()));
    // ISO 4032's nut is read back by its word; an inch thread refuses it as a metric nut.
    QByteArray iso = json;
    iso.replace("\"heavy hex\"", "\"iso 4032\"");
    const JointFileRead isoBack = parseJointFile(iso);
    QVERIFY2(isoBack.spec, isoBack.error ? qPrintable(isoBack.error->message()) : "");
    QCOMPARE(isoBack.spec->bolt.nut, NutKind::Iso4032);
    QVERIFY(jointFileJson(*isoBack.spec).contains("\"nut\": \"iso 4032\""));
    const AnalysisOutcome inchIso = analyseSpec(*isoBack.spec, tables());
    QVERIFY(inchIso.error);
    QCOMPARE(inchIso.error->message(),
             QStringLiteral("bolt.nut: \"iso 4032\": is a metric nut: a Unified inch thread takes \"hex\" or \"heavy hex\""));
    // A cap screw has no nut: its nut and nut height are refused, not read and left unused.
    QByteArray capScrew = json;
    capScrew.replace("\"kind\": \"bolt\"", "\"kind\": \"cap screw\"");
    QVERIFY(capScrew != json);
    const JointFileRead noNut = parseJointFile(capScrew);
    QVERIFY(!noNut.spec);
    QVERIFY2(noNut.error->message().startsWith(QLatin1String("bolt.nut: \"heavy hex\": belongs to a through bolt")),
             qPrintable(noNut.error->message()));
}

// Shigley, 9th ed., Example 8-4 gives its load as 36 kip on six bolts: the file may say
// so, each bolt takes 6 kip, the joint is the per-bolt file's to the last bit, and the file
// is written back as given, the total with its bolts.
void TstJointFile::totalLoadsSharedByTheBolts()
{
    const JointFileRead total = readJointFile(kJoints + QStringLiteral("shigley-8-4-total.torvexjoint"));
    const JointFileRead perBolt = readJointFile(kJoints + QStringLiteral("shigley-8-4.torvexjoint"));
    QVERIFY2(total.spec, total.error ? qPrintable(total.error->message()) : "");
    QVERIFY(perBolt.spec);
    QCOMPARE(total.spec->service.bolts, 6);
    QCOMPARE(total.spec->service.axialTotal, std::optional<double>(36000));
    QCOMPARE(total.spec->service.axialMax, 6000.0);
    const AnalysisOutcome a = analyseSpec(*total.spec, tables()), b = analyseSpec(*perBolt.spec, tables());
    QVERIFY(a.results && b.results);
    QCOMPARE(a.results->inputs.axialMax, 6000.0);
    QCOMPARE(a.results->boltLoadMax, b.results->boltLoadMax);
    QCOMPARE(a.results->loadFactor, b.results->loadFactor);
    QCOMPARE(a.results->separationFactor, b.results->separationFactor);
    const QJsonObject service = QJsonDocument::fromJson(jointFileJson(*total.spec)).object().value(QStringLiteral("service")).toObject();
    QCOMPARE(service.value(QStringLiteral("axialTotal")).toDouble(), 36000.0);
    QCOMPARE(service.value(QStringLiteral("bolts")).toInt(), 6);
    QVERIFY(!service.contains(QStringLiteral("axialMax")));
    QCOMPARE(service.value(QStringLiteral("axialMin")).toDouble(), 0.0); // given per bolt, as before
    // A per-bolt file stays one: no bolts key.
    const QJsonObject plain = QJsonDocument::fromJson(jointFileJson(*perBolt.spec)).object().value(QStringLiteral("service")).toObject();
    QVERIFY(!plain.contains(QStringLiteral("bolts")));
    QCOMPARE(plain.value(QStringLiteral("axialMax")).toDouble(), 6000.0);
    // Seven bolts share it as seven: 36000 / 7 lbf each, not a rounded share.
    JointSpec seven = *total.spec;
    seven.service.bolts = 7;
    seven.service.shareTotals();
    QCOMPARE(seven.service.axialMax, 36000.0 / 7);
}

void TstJointFile::strictJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key"); // of the fault; empty: none
    QTest::addColumn<QString>("value");
    QTest::newRow("a key twice at the top") << QByteArray(R"({"a": 1, "b": 2, "a": 3})") << "a" << QString();
    QTest::newRow("twice in an object in a list") << QByteArray(R"({"m": {"l": [{"t": 1}, {"t": 1, "x": [], "t": 2}]}})")
                                                  << "m.l[2].t" << QString();
    QTest::newRow("twice, spelled with escapes") << QByteArray(R"({"\u00e9\n": 1, "é\n": 2})") << QString::fromUtf8("é\n") << QString();
    QTest::newRow("one key in two objects") << QByteArray(R"({"a": {"k": 1}, "b": {"k": 1}, "k": [{"k": 0}]})") << QString() << QString();
    QTest::newRow("keys and quotes inside strings") << QByteArray(R"({"a": "\"a\": 1, {\"b\\\"", "b": "}", "c": "[\"a\"]"})")
                                                    << QString() << QString();
    QTest::newRow("a key that differs by letter case") << QByteArray(R"({"a": 1, "A": 2})") << QString() << QString();
    QTest::newRow("a point last") << QByteArray(R"({"a": [1, 2.]})") << "a[2]" << "2.";
    QTest::newRow("a point first") << QByteArray(R"({"a": {"b": -.5}})") << "a.b" << "-.5";
    QTest::newRow("a point before the exponent") << QByteArray(R"({"a": 1.e5})") << "a" << "1.e5";
    QTest::newRow("numbers JSON allows") << QByteArray(R"({"a": [0, -0, 0.5, -1.25e-3, 1E+2, 10, true, false, null]})")
                                         << QString() << QString();
    QTest::newRow("a byte-order mark and blanks") << QByteArray("\xEF\xBB\xBF \r\n{ \"a\" :1 ,\"a\":2 }") << "a" << QString();
}

void TstJointFile::strictJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QJsonParseError e;
    QJsonDocument::fromJson(json, &e);
    QCOMPARE(e.error, QJsonParseError::NoError); // all of it passes QJsonDocument
    const std::optional<StrictJsonFault> fault = strictJsonFault(json);
    QCOMPARE(fault.has_value(), !key.isEmpty());
    if (fault) {
        QCOMPARE(fault->key, key);
        QCOMPARE(fault->value, value);
    }
}

// One check of the numbers for the file and the window: a joint the window describes (the
// spec its form gives) is refused by the analysis with the very message the file gets.
void TstJointFile::fileAndWindowShareTheBounds_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("a layer 1e-300 in. thick") << "thickness" << "members.layers[1].thickness: \"1e-300\": must lie from 0.000001 to 10000";
    QTest::newRow("a tapped part 1e5 in. thick") << "tapped" << "members.tapped.thickness: \"100000\": must lie from 0.000001 to 10000";
    QTest::newRow("a modulus of 5e-324") << "modulus" << "members.layers[2].modulus: \"4.940656e-324\": must lie from 0.000001 to 1000";
    QTest::newRow("a transverse load of 1e-300") << "transverse" << "service.transverse: \"1e-300\": must be 0 or lie from 0.000001 to 1000000000000000000";
    QTest::newRow("a temperature change of 2000") << "temperature" << "service.temperatureChange: \"-2000\": must be 0 or lie from 0.000001 to 1000 either way";
    QTest::newRow("an endurance of 1e300") << "endurance" << "fatigue.endurance: \"1e+300\": must lie from 0.000001 to 1000";
    QTest::newRow("a nut factor of 1e-7") << "nut factor" << "preload.nutFactor: \"1e-07\": must lie from 0.000001 to 1";
}

void TstJointFile::fileAndWindowShareTheBounds()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    JointSpec s = capScrewJoint();
    QVERIFY(analyseSpec(s, tables()).results); // good before the change
    if (change == QLatin1String("thickness"))
        s.members.layers[0].thickness = 1e-300;
    else if (change == QLatin1String("tapped"))
        s.members.tapped->thickness = 1e5;
    else if (change == QLatin1String("modulus"))
        s.members.layers[1].modulus = 5e-324;
    else if (change == QLatin1String("transverse"))
        s.service.transverse = 1e-300;
    else if (change == QLatin1String("temperature"))
        s.service.temperatureChange = -2000;
    else if (change == QLatin1String("endurance"))
        s.fatigue.endurance = 1e300;
    else if (change == QLatin1String("nut factor"))
        s.preload.nutFactor = 1e-7;
    const AnalysisOutcome window = analyseSpec(s, tables());
    QVERIFY(!window.results);
    QCOMPARE(window.error->message(), message);
    const JointFileRead file = parseJointFile(jointFileJson(s));
    QVERIFY(!file.spec);
    QCOMPARE(file.error->message(), message);
}

void TstJointFile::preloadScatterAndFrictionKeys_data()
{
    // The preload object as given; the keys written back (in that order: absent ones empty);
    // alpha_A and muG as the analysis takes them (muG 0 for "from K"), and whether it is from K.
    QTest::addColumn<QByteArray>("preload");
    QTest::addColumn<QString>("method");
    QTest::addColumn<double>("tighteningFactor");
    QTest::addColumn<double>("threadFriction");
    QTest::addColumn<bool>("fromNutFactor");
    QTest::newRow("old file: no scatter, muG 0.15") << QByteArray(R"({"proofShare": 0.75})") << QString() << 1.0 << 0.15 << false;
    QTest::newRow("proof share, a dry torque wrench's +-35 %")
        << QByteArray(R"({"proofShare": 0.75, "method": "torqueWrenchDry"})") << "torqueWrenchDry" << 1.35 / 0.65 << 0.15 << false;
    QTest::newRow("given value, ultrasonic +-10 %, muG given")
        << QByteArray(R"({"value": 9000, "method": "ultrasonic", "threadFriction": 0.12})") << "ultrasonic" << 1.1 / 0.9 << 0.12
        << false;
    QTest::newRow("given value, alpha_A given") << QByteArray(R"({"value": 9000, "tighteningFactor": 1.6})") << QString() << 1.6
                                                << 0.15 << false;
    QTest::newRow("torque, muG from K") << QByteArray(R"({"torque": 600, "nutFactor": 0.3})") << QString() << 1.0 << 0.0 << true;
    QTest::newRow("torque, muG given") << QByteArray(R"({"torque": 600, "nutFactor": 0.3, "threadFriction": 0.2})") << QString()
                                       << 1.0 << 0.2 << false;
}

void TstJointFile::preloadScatterAndFrictionKeys()
{
    QFETCH(QByteArray, preload);
    QFETCH(QString, method);
    QFETCH(double, tighteningFactor);
    QFETCH(double, threadFriction);
    QFETCH(bool, fromNutFactor);
    const QByteArray json = R"({"torvex": "joint", "version": 1, "thread": "1/2-13 UNC",
        "bolt": {"material": "SAE J429 Grade 5, 1/4 to 1 in.", "length": 2},
        "members": {"layers": [{"thickness": 1, "modulus": 30}]}, "preload": )" + preload + "}";
    const JointFileRead read = parseJointFile(json);
    QVERIFY2(read.spec, read.error ? qPrintable(read.error->message()) : "");
    const ResolvedJoint r = resolveJoint(*read.spec, tables());
    QVERIFY2(r.inputs, r.error ? qPrintable(r.error->message()) : "");
    const bool torque = read.spec->preload.source == PreloadSource::Torque;
    if (!torque)
        QCOMPARE(r.inputs->tighteningFactor, tighteningFactor);
    QCOMPARE(r.inputs->tighteningFactorFromMethod, !method.isEmpty());
    QCOMPARE(r.inputs->threadFrictionFromNutFactor, fromNutFactor);
    if (fromNutFactor) // 1/2-13 UNC: (0.3 x 0.5 - 1/(13 x 2 pi)) / (0.45 / sqrt(3) + 1.25 x 0.5 / 2)
        QVERIFY(qAbs(r.inputs->threadFriction - (0.15 - 1 / (26 * 3.14159265358979)) / (0.45 / std::sqrt(3.0) + 0.3125)) < 1e-9);
    else
        QCOMPARE(r.inputs->threadFriction, threadFriction);

    // Written back: the method in place of alpha_A, muG only where it was given, so a torque's
    // muG follows its nut factor again when the file is read.
    const QJsonObject written = QJsonDocument::fromJson(jointFileJson(*read.spec)).object().value("preload").toObject();
    QCOMPARE(written.value("method").toString(), method);
    QCOMPARE(written.contains("tighteningFactor"), !torque && method.isEmpty());
    QCOMPARE(written.contains("threadFriction"), read.spec->preload.threadFriction.has_value());
    const JointFileRead back = parseJointFile(jointFileJson(*read.spec));
    QVERIFY(back.spec);
    QCOMPARE(jointFileJson(*back.spec), jointFileJson(*read.spec));
}

QTEST_GUILESS_MAIN(TstJointFile)
#include "tst_joint_file.moc"
