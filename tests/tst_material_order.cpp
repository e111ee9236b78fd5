// The order of the material list: numbers by their value, letters without regard to case,
// equal names kept apart; and the shown form of a name that keeps mixed numbers whole.

#include "materials/material_table.h"

#include <QtTest>

#include <QLocale>
#include <QRegularExpression>

using namespace torvex;

namespace {

QVector<MaterialRecord> records(const QStringList &names)
{
    QVector<MaterialRecord> out;
    for (int i = 0; i < names.size(); ++i)
        out.push_back({names[i], QStringLiteral("category %1").arg(i), float(i + 1)});
    return out;
}

} // namespace

class TstMaterialOrder : public QObject {
    Q_OBJECT

private slots:
    void pairs_data();
    void pairs();
    void sameWhateverTheSystemLanguage();
    void equalNamesStaySeparate();
    void shippedGradesInNumberOrder_data();
    void shippedGradesInNumberOrder();
    void mixedNumbersKeptWhole_data();
    void mixedNumbersKeptWhole();
};

void TstMaterialOrder::pairs_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("B7 before B16") << "ASTM A193 B7, to 2 1/2 in." << "ASTM A193 B16, to 2 1/2 in.";
    QTest::newRow("B7M before B16") << "ASTM A193 B7M, to 4 in." << "ASTM A193 B16, to 2 1/2 in.";
    QTest::newRow("B8 before B8M") << "ASTM A193 B8 Class 2, to 3/4 in." << "ASTM A193 B8M Class 1, all sizes";
    QTest::newRow("L7 before L43") << "ASTM A320 L7, to 2 1/2 in." << "ASTM A320 L43, to 4 in.";
    QTest::newRow("L7M before L43") << "ASTM A320 L7M, to 2 1/2 in." << "ASTM A320 L43, to 4 in.";
    QTest::newRow("class 4.6 before 10.9") << "ISO 898-1 Property Class 4.6" << "ISO 898-1 Property Class 10.9";
    QTest::newRow("class 5.6 before 5.8") << "ISO 898-1 Property Class 5.6" << "ISO 898-1 Property Class 5.8";
    QTest::newRow("class 9.8 before 10.9") << "ISO 898-1 Property Class 9.8, to 16 mm" << "ISO 898-1 Property Class 10.9";
    QTest::newRow("class 10.9 before 12.9") << "ISO 898-1 Property Class 10.9" << "ISO 898-1 Property Class 12.9";
    QTest::newRow("ISO 898 before ISO 3506") << "ISO 898-1 Property Class 12.9" << "ISO 3506-1 A2-50";
    QTest::newRow("A2-70 before A2-80") << "ISO 3506-1 A2-70" << "ISO 3506-1 A2-80";
    QTest::newRow("F1852 before F2280") << "ASTM F3125 Grade F1852" << "ASTM F3125 Grade F2280";
    QTest::newRow("A325 before A490") << "ASTM A325, 1/2 to 1 in." << "ASTM A490, 1/2 to 1 1/2 in.";
    QTest::newRow("Grade 5 before 5.2") << "SAE J429 Grade 5, over 1 to 1 1/2 in." << "SAE J429 Grade 5.2, 1/4 to 1 in.";
    QTest::newRow("Grade 8.2 before 10") << "SAE J429 Grade 8.2" << "SAE J429 Grade 10";
    QTest::newRow("small letters among capitals") << "ASTM A193 B7" << "astm a320 L7";
    QTest::newRow("capitals among small letters") << "brass, soft" << "Monel K-500";
    QTest::newRow("a digit before a letter") << "A286 (ASTM A453)" << "ASTM A193 B7";
}

void TstMaterialOrder::pairs()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(materialNameBefore(first, second));
    QVERIFY(!materialNameBefore(second, first));
    QCOMPARE(sortedMaterialNames(records({second, first})), (QStringList{first, second}));
}

void TstMaterialOrder::sameWhateverTheSystemLanguage()
{
    // A bare system runs in the C locale, whose collation knows no numbers; a German or
    // Swedish one orders letters its own way. The list must not follow either.
    const QStringList shuffled{"ISO 898-1 Property Class 10.9", "ASTM A320 L43", "ISO 898-1 Property Class 4.6",
                               "astm a193 B16", "ASTM A193 B7", "ASTM A320 L7"};
    const QStringList expected{"ASTM A193 B7", "astm a193 B16", "ASTM A320 L7", "ASTM A320 L43",
                               "ISO 898-1 Property Class 4.6", "ISO 898-1 Property Class 10.9"};
    const QLocale before;
    for (const QLocale &system : {QLocale(QLocale::C), QLocale(QLocale::German), QLocale(QLocale::Swedish)}) {
        QLocale::setDefault(system);
        QCOMPARE(sortedMaterialNames(records(shuffled)), expected);
    }
    QLocale::setDefault(before);
}

void TstMaterialOrder::equalNamesStaySeparate()
{
    // Names equal but for case, or equal outright, are separate entries in file order.
    const QStringList file{"Steel, alloy", "brass", "STEEL, ALLOY", "Brass", "brass"};
    QCOMPARE(sortedMaterialNames(records(file)), (QStringList{"brass", "Brass", "brass", "Steel, alloy", "STEEL, ALLOY"}));
    QVERIFY(!materialNameBefore("Brass", "brass"));
    QVERIFY(!materialNameBefore("brass", "Brass"));
}

void TstMaterialOrder::shippedGradesInNumberOrder_data()
{
    // Within each family of the shipped table, the number that tells the grades apart.
    QTest::addColumn<QString>("pattern");
    QTest::newRow("ASTM A193 B grades") << R"(^ASTM A193 B(\d+))";
    QTest::newRow("ASTM A320 L grades") << R"(^ASTM A320 L(\d+))";
    QTest::newRow("ISO 898-1 property classes") << R"(^ISO 898-1 Property Class (\d+\.\d+))";
    QTest::newRow("SAE J429 grades") << R"(^SAE J429 Grade (\d+(?:\.\d+)?))";
}

void TstMaterialOrder::shippedGradesInNumberOrder()
{
    QFETCH(QString, pattern);
    const MaterialRead read = readMaterialTable(QStringLiteral(TORVEX_SOURCE_DIR "/data"));
    QVERIFY2(!read.error, read.error ? qPrintable(read.error->message()) : "");
    const QRegularExpression grade(pattern);
    QStringList family;
    double last = -1;
    QString previous;
    for (const QString &name : sortedMaterialNames(read.records)) {
        const QRegularExpressionMatch m = grade.match(name);
        if (!m.hasMatch())
            continue;
        const double number = m.captured(1).toDouble();
        QVERIFY2(number >= last, qPrintable(QStringLiteral("%1 after %2").arg(name, previous)));
        last = number;
        previous = name;
        family << name;
    }
    QVERIFY2(family.size() >= 3, qPrintable(family.join(" | ")));
}

void TstMaterialOrder::mixedNumbersKeptWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString nb(QChar(0x00A0));
    QTest::newRow("both ends of a range") << "ASTM A193 B8M Class 2, over 1 1/4 to 1 1/2 in."
                                          << "ASTM A193 B8M Class 2, over 1" + nb + "1/4 to 1" + nb + "1/2 in.";
    QTest::newRow("two digits whole") << "over 2 1/2 to 12 3/8 in." << "over 2" + nb + "1/2 to 12" + nb + "3/8 in.";
    QTest::newRow("a fraction alone") << "SAE J429 Grade 2, 1/4 to 3/4 in." << "SAE J429 Grade 2, 1/4 to 3/4 in.";
    QTest::newRow("a whole number before a word") << "ASTM A325, 1/2 to 1 in." << "ASTM A325, 1/2 to 1 in.";
    QTest::newRow("a number after a comma") << "Class 2, 1/4 in." << "Class 2, 1/4 in.";
    QTest::newRow("no fraction after the blank") << "ISO 898-1 Property Class 8.8, to 16 mm"
                                                << "ISO 898-1 Property Class 8.8, to 16 mm";
    QTest::newRow("a grade number then a size") << "Grade 660 Class D" << "Grade 660 Class D";
}

void TstMaterialOrder::mixedNumbersKeptWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(keepMixedNumbersTogether(name), shown);
}

QTEST_GUILESS_MAIN(TstMaterialOrder)
#include "tst_material_order.moc"
