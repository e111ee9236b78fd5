// The shipped material table, read through the program's own reader.

#include "materials/material_table.h"

#include <QtTest>

#include <QSet>

using namespace torvex;

namespace {
const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");
}

class TstMaterialData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRecordComplete();
    void namesUnique();
    void specifiedYield_data();
    void specifiedYield();
    void noMaterialWithoutSpecifiedYield();
    void a354GradeBdOneStrengthToFourInches();

private:
    QVector<MaterialRecord> m_records;
};

void TstMaterialData::initTestCase()
{
    const MaterialRead read = readMaterialTable(kDataDir);
    QVERIFY2(!read.error, read.error ? qPrintable(read.error->message()) : "");
    m_records = read.records;
    QVERIFY(m_records.size() >= 40);
}

void TstMaterialData::everyRecordComplete()
{
    for (const MaterialRecord &m : std::as_const(m_records)) {
        QVERIFY2(!m.name.trimmed().isEmpty(), "a record without a name");
        QVERIFY2(!m.category.trimmed().isEmpty(), qPrintable(m.name));
        QVERIFY2(m.yieldStrength > 0, qPrintable(m.name));
        // Bolt materials lie between soft bronze and the strongest alloy screws.
        QVERIFY2(m.yieldStrength < 250, qPrintable(m.name));
    }
}

// The list window finds a material by its name; two records of one name would hide one.
void TstMaterialData::namesUnique()
{
    QSet<QString> seen;
    for (const MaterialRecord &m : std::as_const(m_records)) {
        QVERIFY2(!seen.contains(m.name), qPrintable(m.name));
        seen.insert(m.name);
    }
}

void TstMaterialData::specifiedYield_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<float>("ksi");

    QTest::newRow("J429 Grade 5 to 1 in.") << "SAE J429 Grade 5, 1/4 to 1 in." << "SAE J429" << 92.f;
    QTest::newRow("J429 Grade 5 over 1 in.") << "SAE J429 Grade 5, over 1 to 1 1/2 in." << "SAE J429" << 81.f;
    QTest::newRow("J429 Grade 8") << "SAE J429 Grade 8, 1/4 to 1 1/2 in." << "SAE J429" << 130.f;
    QTest::newRow("A193 B7 to 2 1/2 in.") << "ASTM A193 B7, to 2 1/2 in." << "ASTM A193" << 105.f;
    QTest::newRow("A193 B8 Class 1") << "ASTM A193 B8 Class 1, all sizes" << "ASTM A193" << 30.f;
    QTest::newRow("A490") << "ASTM A490, 1/2 to 1 1/2 in." << "ASTM A490" << 130.f;
    QTest::newRow("A354 BD to 4 in.") << "ASTM A354 Grade BD, 1/4 to 4 in." << "ASTM A354" << 130.f;
    QTest::newRow("A354 BC over 2 1/2 in.") << "ASTM A354 Grade BC, over 2 1/2 to 4 in." << "ASTM A354" << 99.f;
    QTest::newRow("F593 316 CW1") << "ASTM F593 316 (Group 2) Condition CW1, 1/4 to 5/8 in." << "ASTM F593" << 65.f;
    QTest::newRow("F593 304 CW2") << "ASTM F593 304 (Group 1) Condition CW2, 3/4 to 1 1/2 in." << "ASTM F593" << 45.f;
    QTest::newRow("F593 304 AF") << "ASTM F593 304 (Group 1) Condition AF, 1/4 to 1 1/2 in." << "ASTM F593" << 20.f;
    QTest::newRow("A193 B8 Class 2B to 2 in.") << "ASTM A193 B8 Class 2B, to 2 in." << "ASTM A193" << 75.f;
    QTest::newRow("A320 B8M Class 2 over 1 in.") << "ASTM A320 B8M Class 2, over 1 to 1 1/4 in." << "ASTM A320" << 65.f;
    QTest::newRow("A453 660 Class D") << "A286 (ASTM A453 Grade 660 Class D)" << "ASTM A453" << 105.f;
    QTest::newRow("F468 642") << "Aluminum silicon bronze (ASTM F468 Alloy 642)" << "ASTM F468" << 35.f;
    // 640 MPa / 6.894757293168 = 92.82 ksi, from the metric table's MPa
    QTest::newRow("ISO 8.8 to 16 mm") << "ISO 898-1 Property Class 8.8, to 16 mm" << "ISO 898-1" << float(640 / 6.894757293168);
    // 450 MPa = 65.27 ksi
    QTest::newRow("ISO 3506 A2-70") << "ISO 3506-1 A2-70" << "ISO 3506-1" << float(450 / 6.894757293168);
}

void TstMaterialData::specifiedYield()
{
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(float, ksi);

    const MaterialRecord *m = lastMaterialNamed(m_records, name);
    QVERIFY2(m, qPrintable(name + QStringLiteral(" is not in the table")));
    QCOMPARE(m->category, category);
    QCOMPARE(m->yieldStrength, ksi);
}

// ASTM A307 sets a tensile strength but no yield strength; a 0 in the table would give a
// torque of 0, so it is left out.
void TstMaterialData::noMaterialWithoutSpecifiedYield()
{
    for (const MaterialRecord &m : std::as_const(m_records))
        QVERIFY2(!m.name.contains(QLatin1String("A307")), qPrintable(m.name));
}

// The current A354 edition gives Grade BD 130 ksi for every size to 4 in.; the 115 ksi of
// older editions for sizes over 2 1/2 in. must not come back beside it.
void TstMaterialData::a354GradeBdOneStrengthToFourInches()
{
    int bd = 0;
    for (const MaterialRecord &m : std::as_const(m_records)) {
        if (!m.name.contains(QLatin1String("A354 Grade BD")))
            continue;
        ++bd;
        QVERIFY2(m.yieldStrength == 130.f, qPrintable(m.name));
    }
    QCOMPARE(bd, 1);
}

QTEST_GUILESS_MAIN(TstMaterialData)
#include "tst_material_data.moc"
