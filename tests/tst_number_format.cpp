#include "base/number_format.h"

#include <QtTest>

using namespace torvex;

class NumberFormatTest : public QObject {
    Q_OBJECT
private slots:
    void general_data();
    void general();
    void print_data();
    void print();
};

void NumberFormatTest::general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 36.0 << "36";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("leading zero below 1") << double(0.25f) << "0.25";
    QTest::newRow("single 0.2 shows as 0.2") << double(0.2f) << "0.2";
    QTest::newRow("single 0.1 times 100") << double(0.1f) * 100 << "10";
    QTest::newRow("single 0.7 times 100") << double(0.7f) * 100 << "70";
    QTest::newRow("table value") << double(0.2175f) << "0.2175";
    QTest::newRow("seven digits kept") << double(1.234567f) << "1.234567";
    QTest::newRow("eighth digit rounded") << 1.2345678 << "1.234568";
    QTest::newRow("rounds up to whole") << 9.99999996 << "10";
    QTest::newRow("tiny, no exponent") << 0.0000001 << "0.0000001";
    QTest::newRow("tiny with digits") << double(0.00012345f) << "0.00012345";
    QTest::newRow("large, no exponent") << 12345678.0 << "12345680";
    QTest::newRow("million") << 1000000.0 << "1000000";
    QTest::newRow("large with fraction") << 123456.78 << "123456.8";
    QTest::newRow("negative") << -4.5 << "-4.5";
    QTest::newRow("negative small") << -0.0318 << "-0.0318";
    QTest::newRow("area 11.08") << double(11.08f) << "11.08";
}

void NumberFormatTest::general()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatNumber(value), text);
}

void NumberFormatTest::print_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << 20.0 << " 20 ";
    QTest::newRow("zero") << 0.0 << " 0 ";
    QTest::newRow("fraction") << double(0.5f) << " 0.5 ";
    QTest::newRow("negative") << -3.25 << "-3.25 ";
}

void NumberFormatTest::print()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatPrintNumber(value), text);
}

QTEST_GUILESS_MAIN(NumberFormatTest)
#include "tst_number_format.moc"
