// The shipped property table against the material table, a handful of its values against the
// published tables, the size check a caller asks, and the reader's answer to a bad file.

#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "test_support.h"

#include <QtTest>

#include <QHash>
#include <QSet>

#include <cmath>

using namespace torvex;

namespace {
const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");
}


class TstMaterialProperties : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMaterialHasOneRecord();
    void everyRecordNamesAMaterial();
    void valuesConsistent();
    void publishedValues_data();
    void publishedValues();
    void applying_data();
    void applying();
    void applyingShipped_data();
    void applyingShipped();
    void badContent_data();
    void badContent();
    void readFromProgramDirectory();
    void yieldFromMaterialTable_data();
    void yieldFromMaterialTable();
    void gradeRangesDoNotOverlap();
    void enduranceStrengths_data();
    void enduranceStrengths();

private:
    QVector<MaterialRecord> m_materials;
    QVector<MaterialProperties> m_properties;
};

void TstMaterialProperties::initTestCase()
{
    const MaterialRead materials = readMaterialTable(kDataDir);
    QVERIFY2(!materials.error, materials.error ? qPrintable(materials.error->message()) : "");
    m_materials = materials.records;
    const MaterialPropertiesRead properties = readMaterialProperties(kDataDir);
    QVERIFY2(!properties.error, properties.error ? qPrintable(properties.error->message()) : "");
    m_properties = properties.records;
    QVERIFY(!m_properties.isEmpty());
}

void TstMaterialProperties::everyMaterialHasOneRecord()
{
    for (const MaterialRecord &m : std::as_const(m_materials)) {
        const auto n = std::count_if(m_properties.cbegin(), m_properties.cend(), [&](const MaterialProperties &p) { return p.name == m.name; });
        QVERIFY2(n == 1, qPrintable(QStringLiteral("%1 records for %2").arg(n).arg(m.name)));
    }
}

void TstMaterialProperties::everyRecordNamesAMaterial()
{
    QSet<QString> names;
    for (const MaterialRecord &m : std::as_const(m_materials))
        names.insert(m.name);
    for (const MaterialProperties &p : std::as_const(m_properties))
        QVERIFY2(names.contains(p.name), qPrintable(p.name + QStringLiteral(" is not in ") + materialFileName()));
}

void TstMaterialProperties::valuesConsistent()
{
    for (const MaterialProperties &p : std::as_const(m_properties)) {
        const QByteArray what = p.name.toUtf8();
        QVERIFY2(p.minDia > 0, what);
        QVERIFY2(p.minDia <= p.maxDia, what);
        // Bolting standards reach 8 in. at most (ASTM A193 B16).
        QVERIFY2(p.maxDia <= 8, what);
        QVERIFY2(p.proofKsi >= 0, what);
        QVERIFY2(p.tensileKsi > 0, what);
        QVERIFY2(p.proofKsi <= p.tensileKsi, what);
        const MaterialRecord *m = lastMaterialNamed(m_materials, p.name);
        if (m) {
            QVERIFY2(m->yieldStrength <= p.tensileKsi, what);
            // A proof load lies below the yield strength: it must not set the bolt.
            QVERIFY2(p.proofKsi <= m->yieldStrength, what);
        }
    }
}

void TstMaterialProperties::publishedValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("minDia");
    QTest::addColumn<float>("maxDia");
    QTest::addColumn<float>("proof");
    QTest::addColumn<float>("tensile");

    // SAE J429 Table 1
    QTest::newRow("J429 Grade 5 to 1 in.") << "SAE J429 Grade 5, 1/4 to 1 in." << 0.25f << 1.f << 85.f << 120.f;
    QTest::newRow("J429 Grade 5 over 1 in.") << "SAE J429 Grade 5, over 1 to 1 1/2 in." << 1.0625f << 1.5f << 74.f << 105.f;
    QTest::newRow("J429 Grade 8") << "SAE J429 Grade 8, 1/4 to 1 1/2 in." << 0.25f << 1.5f << 120.f << 150.f;
    QTest::newRow("J429 Grade 2 to 3/4 in.") << "SAE J429 Grade 2, 1/4 to 3/4 in." << 0.25f << 0.75f << 55.f << 74.f;
    // ASTM A325 and A490 Table 3
    QTest::newRow("A325 to 1 in.") << "ASTM A325, 1/2 to 1 in." << 0.5f << 1.f << 85.f << 120.f;
    QTest::newRow("A490") << "ASTM A490, 1/2 to 1 1/2 in." << 0.5f << 1.5f << 120.f << 150.f;
    // ASTM F3125/F3125M-15 Table 3 (strengths) and Table 7 (sizes): the twist-off grades
    // F1852 and F2280 run from 1/2 to 1 1/4 in.
    QTest::newRow("F3125 F1852") << "ASTM F3125 Grade F1852, 1/2 to 1 1/4 in." << 0.5f << 1.25f << 85.f << 120.f;
    QTest::newRow("F3125 F2280") << "ASTM F3125 Grade F2280, 1/2 to 1 1/4 in." << 0.5f << 1.25f << 120.f << 150.f;
    // ASTM A574: 0.060 to 4 in.; above 0.500 in. 170 ksi tensile and 135 ksi proof, the values for every size
    QTest::newRow("A574") << "ASTM A574 socket head cap screws, all sizes" << 0.06f << 4.f << 135.f << 170.f;
    // ASTM A354 current edition: Grade BD 150 ksi for every size to 4 in.
    QTest::newRow("A354 BD") << "ASTM A354 Grade BD, 1/4 to 4 in." << 0.25f << 4.f << 120.f << 150.f;
    // ASTM A193 Table 2: no proof strength; B8 Class 2B 95 ksi (655 MPa) to 2 in.
    QTest::newRow("A193 B7 to 2 1/2 in.") << "ASTM A193 B7, to 2 1/2 in." << 0.06f << 2.5f << 0.f << 125.f;
    QTest::newRow("A193 B8 Class 2B to 2 in.") << "ASTM A193 B8 Class 2B, to 2 in." << 0.06f << 2.f << 0.f << 95.f;
    // ASTM F593: CW2 is 3/4 to 1 1/2 in., 85 ksi
    QTest::newRow("F593 316 CW2") << "ASTM F593 316 (Group 2) Condition CW2, 3/4 to 1 1/2 in." << 0.75f << 1.5f << 0.f << 85.f;
    // ASTM F468 Table 3: alloy 651 at 0.250 to 0.750 in., 70 ksi
    QTest::newRow("F468 651") << "Silicon bronze (ASTM F468 Alloy 651)" << 0.25f << 0.75f << 0.f << 70.f;
    // ISO 898-1 Table 3, d > 16 mm to M39: Sp 600 MPa, Rm 830 MPa, the metric table's mm and MPa
    // in inches and ksi
    const double mpa = 6.894757293168;
    QTest::newRow("ISO 8.8 over 16 mm") << "ISO 898-1 Property Class 8.8, over 16 mm" << float(16.01 / 25.4) << float(39 / 25.4)
                                        << float(600 / mpa) << float(830 / mpa);
    // ISO 3506-1: M1.6 to M39, Rm 700 MPa, no proof strength
    QTest::newRow("ISO 3506 A4-70") << "ISO 3506-1 A4-70" << float(1.6 / 25.4) << float(39 / 25.4) << 0.f << float(700 / mpa);
}

void TstMaterialProperties::publishedValues()
{
    QFETCH(QString, name);
    QFETCH(float, minDia);
    QFETCH(float, maxDia);
    QFETCH(float, proof);
    QFETCH(float, tensile);

    const auto it = std::find_if(m_properties.cbegin(), m_properties.cend(), [&](const MaterialProperties &p) { return p.name == name; });
    QVERIFY2(it != m_properties.cend(), qPrintable(name + QStringLiteral(" has no record")));
    QCOMPARE(it->minDia, minDia);
    QCOMPARE(it->maxDia, maxDia);
    QCOMPARE(it->proofKsi, proof);
    QCOMPARE(it->tensileKsi, tensile);
}

void TstMaterialProperties::applying_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("dia");
    QTest::addColumn<int>("fit");
    QTest::addColumn<QString>("applies"); // the record whose values hold; empty: none
    QTest::addColumn<QString>("text");

    const auto own = int(RecordFit::Own), other = int(RecordFit::OtherOfGrade), outside = int(RecordFit::OutsideStandard),
               metric = int(RecordFit::MetricStandard), unknown = int(RecordFit::Unknown);
    const QString metricText = QStringLiteral("the standard covers metric threads; its values are used as given");
    QTest::newRow("own record, inside") << "G5 small" << 0.5f << own << "G5 small" << "in range";
    QTest::newRow("own record, smallest size") << "G5 small" << 0.25f << own << "G5 small" << "in range";
    QTest::newRow("own record, largest size") << "G5 small" << 1.f << own << "G5 small" << "in range";
    QTest::newRow("above, the grade's next record") << "G5 small" << 1.125f << other << "G5 large" << "values of G5 large";
    QTest::newRow("below, the grade's record before") << "G5 large" << 0.5f << other << "G5 small" << "values of G5 small";
    QTest::newRow("below the grade") << "G5 small" << 0.19f << outside << "" << "outside the standard";
    QTest::newRow("above the grade") << "G5 large" << 1.75f << outside << "" << "outside the standard";
    QTest::newRow("between two ranges of the grade") << "CW1" << 0.6875f << outside << "" << "outside the standard";
    QTest::newRow("the gap seen from the other side") << "CW2" << 0.6875f << outside << "" << "outside the standard";
    QTest::newRow("other grade not taken") << "B7" << 3.f << outside << "" << "outside the standard";
    QTest::newRow("metric class, own record") << "ISO 8.8 small" << 0.5f << metric << "ISO 8.8 small" << metricText;
    QTest::newRow("metric class, the grade's next record")
        << "ISO 8.8 small" << 0.75f << metric << "ISO 8.8 large" << metricText + " (ISO 8.8 large)";
    QTest::newRow("metric class, beyond M39") << "A2-70" << 1.75f << outside << "" << "outside the standard";
    QTest::newRow("no record") << "Brass" << 0.5f << unknown << "" << "unknown";
    QTest::newRow("names match letter for letter") << "g5 small" << 0.5f << unknown << "" << "unknown";
}

void TstMaterialProperties::applying()
{
    QFETCH(QString, name);
    QFETCH(float, dia);
    QFETCH(int, fit);
    QFETCH(QString, applies);
    QFETCH(QString, text);

    const QVector<MaterialProperties> records{
        {"G5 small", "SAE J429 Grade 5", 0.25f, 1.f, 85.f, 120.f, 18.6f, 92.f},
        {"B7", "ASTM A193 B7", 0.06f, 2.5f, 0.f, 125.f, 0.f, 105.f},
        {"G5 large", "SAE J429 Grade 5", 1.0625f, 1.5f, 74.f, 105.f, 16.3f, 81.f},
        {"CW1", "ASTM F593 304 (Group 1) Condition CW", 0.25f, 0.625f, 0.f, 100.f},
        {"CW2", "ASTM F593 304 (Group 1) Condition CW", 0.75f, 1.5f, 0.f, 85.f},
        {"ISO 8.8 small", "ISO 898-1 Property Class 8.8", 0.063f, 0.6299f, 84.1f, 116.f},
        {"ISO 8.8 large", "ISO 898-1 Property Class 8.8", 0.63f, 1.535f, 87.f, 120.4f},
        {"A2-70", "ISO 3506-1 A2-70", 0.063f, 1.535f, 0.f, 101.5f},
    };
    const ApplyingRecord a = applyingRecord(records, name, dia);
    QCOMPARE(int(a.fit), fit);
    QCOMPARE(a.record ? a.record->name : QString(), applies);
    QCOMPARE(a.text(), text);
    QCOMPARE(a.own.has_value(), fit != int(RecordFit::Unknown));
    if (a.own)
        QCOMPARE(a.own->name, name);
    QCOMPARE(a.ownValues(), !applies.isEmpty() && applies == name);
    // Asked for every size at once, the records found once give the same answers.
    const MaterialSizeRecords once(records, name);
    QCOMPARE(int(once.at(dia).fit), fit);
    QCOMPARE(once.at(dia).text(), text);
}

// The grades of the shipped table whose values change with size, at the sizes the fault was
// seen at: Grade 5 1 1/8 in. and Grade 2 1 in. take the record over 1 in. and over 3/4 in.
void TstMaterialProperties::applyingShipped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("dia");
    QTest::addColumn<QString>("applies");
    QTest::addColumn<float>("proof");
    QTest::addColumn<float>("yield");

    QTest::newRow("Grade 5, 1 1/8 in.") << "SAE J429 Grade 5, 1/4 to 1 in." << 1.125f << "SAE J429 Grade 5, over 1 to 1 1/2 in." << 74.f << 81.f;
    QTest::newRow("Grade 2, 1 in.") << "SAE J429 Grade 2, 1/4 to 3/4 in." << 1.f << "SAE J429 Grade 2, over 3/4 to 1 1/2 in." << 33.f << 36.f;
    QTest::newRow("A449, 2 in.") << "ASTM A449 Type 1, 1/4 to 1 in." << 2.f << "ASTM A449 Type 1, over 1 1/2 to 3 in." << 55.f << 58.f;
    QTest::newRow("A193 B7, 3 in.") << "ASTM A193 B7, to 2 1/2 in." << 3.f << "ASTM A193 B7, over 2 1/2 to 4 in." << 0.f << 95.f;
    QTest::newRow("F593 CW2, 1/2 in.") << "ASTM F593 316 (Group 2) Condition CW2, 3/4 to 1 1/2 in." << 0.5f
                                       << "ASTM F593 316 (Group 2) Condition CW1, 1/4 to 5/8 in." << 0.f << 65.f;
}

void TstMaterialProperties::applyingShipped()
{
    QFETCH(QString, name);
    QFETCH(float, dia);
    QFETCH(QString, applies);
    QFETCH(float, proof);
    QFETCH(float, yield);

    const ApplyingRecord a = applyingRecord(m_properties, name, dia);
    QCOMPARE(int(a.fit), int(RecordFit::OtherOfGrade));
    QVERIFY(a.record);
    QCOMPARE(a.record->name, applies);
    QCOMPARE(a.record->proofKsi, proof);
    QCOMPARE(a.record->yieldKsi, yield);
}

void TstMaterialProperties::badContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("fault");

    const QByteArray first = "\"Grade 5\",\"G5\",0.25,1,85,120,18.6\n";
    QTest::newRow("text for a number") << QByteArray("2\n" + first + "\"Grade 8\",\"G8\",0.25,1.5,120,high,0\n") << 2
                                       << "the tensile strength \"high\" is not a number";
    QTest::newRow("letters after a diameter") << QByteArray("1\n\"Grade 5\",\"G5\",0.25in,1,85,120,0\n") << 1
                                              << "the smallest diameter \"0.25in\" is not a number";
    QTest::newRow("short record") << QByteArray("2\n" + first + "\"Grade 8\",\"G8\",0.25,1.5,120,150\n") << 2
                                  << "the file ends before the endurance strength of record 2 of 2";
    QTest::newRow("name only") << QByteArray("2\n" + first + "\"Grade 8\"\n") << 2
                               << "the file ends before the grade of record 2 of 2";
    QTest::newRow("name and grade only") << QByteArray("2\n" + first + "\"Grade 8\",\"G8\"\n") << 2
                                         << "the file ends before the smallest diameter of record 2 of 2";
    QTest::newRow("empty grade") << QByteArray("2\n" + first + "\"Grade 8\",\" \",0.25,1.5,120,150,0\n") << 2
                                 << "the grade is empty";
    QTest::newRow("fewer records than counted") << QByteArray("3\n" + first + "\"Grade 8\",\"G8\",0.25,1.5,120,150,0\n") << 3
                                                << "the file ends before record 3 of 3 is complete";
    QTest::newRow("count not a number") << QByteArray("many\n" + first) << 0 << "\"many\" is not a whole number";
    QTest::newRow("count 0") << QByteArray("0\n" + first) << 0 << "the record count 0 is below 1";
    QTest::newRow("quote never closed") << QByteArray("2\n" + first + "\"Grade 8,G8,0.25,1.5,120,150,0\n") << 2
                                        << "a double quote opened here is never closed";
    // Values possible each alone, impossible together.
    QTest::newRow("smallest diameter above largest") << QByteArray("2\n" + first + "\"Grade 8\",\"G8\",1.5,0.25,120,150,0\n") << 2
                                                     << "the smallest diameter 1.5 in. is above the largest diameter 0.25 in.";
    QTest::newRow("proof above tensile") << QByteArray("2\n" + first + "\"Grade 8\",\"G8\",0.25,1.5,150,120,0\n") << 2
                                         << "the proof strength 150 ksi is above the tensile strength 120 ksi";
    QTest::newRow("endurance above tensile") << QByteArray("1\n\"Grade 5\",\"G5\",0.25,1,85,120,121\n") << 1
                                             << "the endurance strength 121 ksi is above the tensile strength 120 ksi";
    QTest::newRow("one name twice") << QByteArray("3\n" + first + "\"Grade 8\",\"G8\",0.25,1.5,120,150,0\n" + first) << 3
                                    << "the name \"Grade 5\" stands in record 1 already";
    QTest::newRow("count below the records") << QByteArray("1\n" + first + "\"Grade 8\",\"G8\",0.25,1.5,120,150,0\n") << 2
                                             << "more values follow the 1 records the count gives";
    // One record a line, the first with a value too many: it shows only when the second reads
    // the extra value as its name, and is named where it is.
    QTest::newRow("a value too many in record 1")
        << QByteArray("2\n\"Grade 5\",\"G5\",0.25,1,85,120,18.6,99\n\"Grade 8\",\"G8\",0.25,1.5,120,150,0\n") << 1
        << "more than its 7 values: \"99\" follows its last value";
    QTest::newRow("a stray value after the last record") << QByteArray("1\n" + first + ",\n") << 2
                                                         << "more values follow the 1 records the count gives";
}

// One fault, naming the file, the record and what is wrong, and nothing half-read.
void TstMaterialProperties::badContent()
{
    QFETCH(QByteArray, content);
    QFETCH(int, record);
    QFETCH(QString, fault);

    const MaterialPropertiesRead read = parseMaterialProperties(content, materialPropertiesFileName());
    QVERIFY(read.error);
    QCOMPARE(read.error->fileName, materialPropertiesFileName());
    QCOMPARE(read.error->record, record);
    QVERIFY2(read.error->what.contains(fault), qPrintable(read.error->what));
    QVERIFY(read.records.isEmpty());
}

void TstMaterialProperties::readFromProgramDirectory()
{
    test::FixtureDir dir;
    const MaterialPropertiesRead missing = readMaterialProperties(dir.path());
    QVERIFY(missing.error);
    QCOMPARE(missing.error->fileName, materialPropertiesFileName());
    QVERIFY2(missing.error->what.contains(QLatin1String("missing")), qPrintable(missing.error->what));
    QVERIFY(missing.records.isEmpty());

    // Found without regard to letter case, as the other tables are.
    dir.write(QStringLiteral("MATLPROP.csv"), "1\n\"Grade 5\",\"G5\",0.25,1,85,120,18.6\n");
    const MaterialPropertiesRead read = readMaterialProperties(dir.path());
    QVERIFY2(!read.error, read.error ? qPrintable(read.error->message()) : "");
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.records.front().name, QStringLiteral("Grade 5"));
    QCOMPARE(read.records.front().maxDia, 1.f);
    QCOMPARE(read.records.front().tensileKsi, 120.f);
    QCOMPARE(read.records.front().grade, QStringLiteral("G5"));
    QCOMPARE(read.records.front().enduranceKsi, 18.6f);
    QCOMPARE(read.records.front().yieldKsi, 0.f); // no material table beside it: unknown, no fault
}

void TstMaterialProperties::yieldFromMaterialTable_data()
{
    QTest::addColumn<QByteArray>("materials");
    QTest::addColumn<QString>("fault"); // empty: read well
    QTest::addColumn<float>("yield");   // of the record, when read well

    QTest::newRow("joined") << QByteArray("1\n\"Grade 5\",\"SAE J429\",92\n") << QString() << 92.f;
    QTest::newRow("material not in the material table") << QByteArray("1\n\"Grade 8\",\"SAE J429\",130\n") << QString() << 0.f;
    QTest::newRow("yield equal to tensile") << QByteArray("1\n\"Grade 5\",\"SAE J429\",120\n") << QString() << 120.f;
    QTest::newRow("yield above tensile") << QByteArray("1\n\"Grade 5\",\"SAE J429\",120.5\n")
                                         << "the yield strength 120.5 ksi that matl2.CSV gives is above the tensile strength 120 ksi" << 0.f;
    // Its own reader tells of a bad material table; the properties still read.
    QTest::newRow("bad material table") << QByteArray("1\n\"Grade 5\",\"SAE J429\",high\n") << QString() << 0.f;
}

void TstMaterialProperties::yieldFromMaterialTable()
{
    QFETCH(QByteArray, materials);
    QFETCH(QString, fault);
    QFETCH(float, yield);

    test::FixtureDir dir;
    dir.write(materialFileName(), materials);
    dir.write(materialPropertiesFileName(), "1\n\"Grade 5\",\"G5\",0.25,1,85,120,18.6\n");
    const MaterialPropertiesRead read = readMaterialProperties(dir.path());
    if (!fault.isEmpty()) {
        QVERIFY(read.error);
        QCOMPARE(read.error->fileName, materialPropertiesFileName());
        QCOMPARE(read.error->record, 1);
        QCOMPARE(read.error->what, fault);
        QVERIFY(read.records.isEmpty());
        return;
    }
    QVERIFY2(!read.error, read.error ? qPrintable(read.error->message()) : "");
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.records.front().yieldKsi, yield);
}

// Within a grade each diameter has one record at most, so the record that applies to a size
// is never a matter of file order; the shipped yields come with the records.
void TstMaterialProperties::gradeRangesDoNotOverlap()
{
    QHash<QString, QVector<MaterialProperties>> grades;
    for (const MaterialProperties &p : std::as_const(m_properties)) {
        QVERIFY2(!p.grade.isEmpty(), qPrintable(p.name));
        QVERIFY2(p.yieldKsi > 0, qPrintable(p.name));
        grades[p.grade] << p;
    }
    int shared = 0;
    for (auto g = grades.cbegin(); g != grades.cend(); ++g) {
        const QVector<MaterialProperties> &records = g.value();
        shared += records.size() > 1;
        for (int i = 0; i < records.size(); ++i)
            for (int j = i + 1; j < records.size(); ++j)
                QVERIFY2(records[i].maxDia < records[j].minDia || records[j].maxDia < records[i].minDia,
                         qPrintable(records[i].name + QStringLiteral(" overlaps ") + records[j].name));
    }
    // The grades whose values change with size: SAE J429 Grades 2 and 5, A193 B7, B7M, B16,
    // B8/B8M Class 2 and 2B, A320 B8/B8M Class 2, A325, A354 BC, A449, ISO 898-1 8.8, F593 CW.
    QCOMPARE(shared, 17);
    QCOMPARE(grades.value(QStringLiteral("SAE J429 Grade 5")).size(), 2);
    QCOMPARE(grades.value(QStringLiteral("ASTM A449 Type 1")).size(), 3);
}

void TstMaterialProperties::enduranceStrengths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("enduranceKsi");

    // Shigley's Mechanical Engineering Design, 9th ed., Table 8-17: fully corrected endurance
    // strengths for bolts and screws with rolled threads. The metric rows in MPa, / 6.894757.
    QTest::newRow("SAE 5, 1/4 to 1 in.") << "SAE J429 Grade 5, 1/4 to 1 in." << 18.6;
    QTest::newRow("SAE 5, 1 1/8 to 1 1/2 in.") << "SAE J429 Grade 5, over 1 to 1 1/2 in." << 16.3;
    QTest::newRow("SAE 7") << "SAE J429 Grade 7, 1/4 to 1 1/2 in." << 20.6;
    QTest::newRow("SAE 8") << "SAE J429 Grade 8, 1/4 to 1 1/2 in." << 23.2;
    QTest::newRow("ISO 8.8, M16 to M36: 129 MPa") << "ISO 898-1 Property Class 8.8, over 16 mm" << 129 / 6.894757;
    // The table's M16 to M36 takes in M16, the last size of ISO 898-1's "to 16 mm" (the
    // record's endurance holds for that size alone: its source's range, in matlm.CSV).
    QTest::newRow("ISO 8.8 to 16 mm, M16: 129 MPa") << "ISO 898-1 Property Class 8.8, to 16 mm" << 129 / 6.894757;
    QTest::newRow("ISO 9.8, M1.6 to M16: 140 MPa") << "ISO 898-1 Property Class 9.8, to 16 mm" << 140 / 6.894757;
    QTest::newRow("ISO 10.9, M5 to M36: 162 MPa") << "ISO 898-1 Property Class 10.9" << 162 / 6.894757;
    QTest::newRow("ISO 12.9, M1.6 to M36: 190 MPa") << "ISO 898-1 Property Class 12.9" << 190 / 6.894757;
    // The table has no row for these: none is made up.
    QTest::newRow("SAE 1") << "SAE J429 Grade 1, 1/4 to 1 1/2 in." << 0.0;
    QTest::newRow("ISO A2-70") << "ISO 3506-1 A2-70" << 0.0;
    QTest::newRow("A193 B7") << "ASTM A193 B7, to 2 1/2 in." << 0.0;
}

void TstMaterialProperties::enduranceStrengths()
{
    QFETCH(QString, name);
    QFETCH(double, enduranceKsi);

    const auto it = std::find_if(m_properties.cbegin(), m_properties.cend(), [&](const MaterialProperties &p) { return p.name == name; });
    QVERIFY2(it != m_properties.cend(), qPrintable(name + QStringLiteral(" has no record")));
    // Written to 0.1 ksi, as the other converted strengths.
    QVERIFY2(std::abs(it->enduranceKsi - enduranceKsi) <= 0.05, qPrintable(QString::number(it->enduranceKsi)));
    QCOMPARE(it->enduranceKsi == 0, enduranceKsi == 0);
}

QTEST_GUILESS_MAIN(TstMaterialProperties)
#include "tst_material_properties.moc"
