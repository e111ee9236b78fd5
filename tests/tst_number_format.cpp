#include "base/number_format.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace torvex;

class NumberFormatTest : public QObject {
    Q_OBJECT
private slots:
    void general_data();
    void general();
    void print_data();
    void print();
    void significant_data();
    void significant();
    void result_data();
    void result();
    void grouping_data();
    void grouping();
    void inAMessage_data();
    void inAMessage();
    void digitsAreTheExactlyRounded_data();
    void digitsAreTheExactlyRounded();
    void wholeNumbersAsPrintfWritesThem_data();
    void wholeNumbersAsPrintfWritesThem();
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

void NumberFormatTest::significant_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    // Clamp load, torque and its units of 1/2-13 UNC, SAE J429 Grade 5, K 0.2, 50 % of yield.
    QTest::newRow("clamp load 6527.4") << 6527.4 << 4 << "6527";
    QTest::newRow("kN 29.035, half rounds up") << 29.035 << 4 << "29.04";
    QTest::newRow("ft-lb 54.395, trailing zero dropped") << 54.395 << 4 << "54.4";
    QTest::newRow("ft-lb 652.74 / 12") << 652.74 / 12 << 4 << "54.4";
    QTest::newRow("in-lb 652.74") << 652.74 << 4 << "652.7";
    QTest::newRow("N m 73.7497") << 652.74 * 0.112984829 << 4 << "73.75";
    QTest::newRow("double a hair below the half 1.0005") << 1.0005 << 4 << "1.001";
    QTest::newRow("double a hair below the half 0.2175") << 0.2175 << 3 << "0.218";
    QTest::newRow("double a hair below the half 2.675") << 2.675 << 3 << "2.68";
    QTest::newRow("just below the half") << 29.03499 << 4 << "29.03";
    QTest::newRow("negative half away from zero") << -29.035 << 4 << "-29.04";
    QTest::newRow("whole, no decimal point") << 1600.0 << 4 << "1600";
    QTest::newRow("large, no exponent") << 123456789.0 << 4 << "123500000";
    QTest::newRow("small with leading zero") << 0.00012345 << 4 << "0.0001235";
    QTest::newRow("fewer digits than asked") << 0.2 << 4 << "0.2";
    QTest::newRow("carry into a new digit") << 9999.6 << 4 << "10000";
    QTest::newRow("carry below 1") << 0.099996 << 4 << "0.1";
    QTest::newRow("zero") << 0.0 << 4 << "0";
    QTest::newRow("one digit") << 0.25 << 1 << "0.3";
    QTest::newRow("digits above 15 held at 15") << 0.1 << 20 << "0.1";
    QTest::newRow("digits below 1 held at 1") << 47.0 << 0 << "50";
    QTest::newRow("single-precision area") << double(0.1419f) << 4 << "0.1419";
    // The cells of the torque chart and the joint details.
    QTest::newRow("in-lb 904.62, fraction kept") << 904.62 << 4 << "904.6";
    QTest::newRow("clamp load 9046.25, whole") << 9046.25 << 4 << "9046";
    QTest::newRow("beyond the digits: zeros") << 123456.0 << 4 << "123500";
    QTest::newRow("small: leading zeros") << 0.00123456 << 4 << "0.001235";
    QTest::newRow("rounds up a decade") << 99.996 << 4 << "100";
    QTest::newRow("negative load") << -2027.25 << 4 << "-2027";
    QTest::newRow("one digit, 0.26") << 0.26 << 1 << "0.3";
}

void NumberFormatTest::significant()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(formatSignificant(value, digits), text);
}

void NumberFormatTest::result_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 4-4 UNC (As 10.9, D 4) in SAE J429 Grade 8 (130 ksi) at 100 %, K 0.2:
    // T = 0.2 · 4 · 1,417,000 = 1,133,600 in-lb = 94,466.67 ft-lb; never rounded to 94470.
    QTest::newRow("whole digits kept, 5") << 1133600.0 / 12 << "94,467";
    QTest::newRow("whole digits kept, 7") << 1133600.0 << "1,133,600";
    QTest::newRow("four digits grouped") << 6527.4 << "6,527";
    QTest::newRow("below 1000, four digits") << 652.74 << "652.7";
    QTest::newRow("half away from zero") << 29.035 << "29.04";
    QTest::newRow("carry into a new group") << 9999.6 << "10,000";
    QTest::newRow("carry into a new digit") << 99999.5 << "100,000";
    QTest::newRow("below 1") << 0.00012345 << "0.0001235";
    QTest::newRow("negative") << -12345.5 << "-12,346";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("beyond 15 digits, no exponent") << 1e17 << "100,000,000,000,000,000";
}

void NumberFormatTest::result()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatResult(value, 4), text);
}

void NumberFormatTest::grouping_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("three digits") << "999" << "999";
    QTest::newRow("four digits") << "1000" << "1,000";
    QTest::newRow("six digits and a fraction") << "123456.789" << "123,456.789";
    QTest::newRow("seven digits") << "1234567" << "1,234,567";
    QTest::newRow("negative") << "-1234" << "-1,234";
    QTest::newRow("negative three digits") << "-123" << "-123";
    QTest::newRow("fraction digits never grouped") << "0.0001235" << "0.0001235";
    QTest::newRow("not a number") << "NaN" << "NaN";
    QTest::newRow("empty") << "" << "";
}

void NumberFormatTest::grouping()
{
    QFETCH(QString, plain);
    QFETCH(QString, grouped);
    QCOMPARE(groupThousands(plain), grouped);
}

// A number a message quotes stays short at any size: the exponent form outside 1e-6 to 1e15,
// where the general format would write hundreds of zeros.
void NumberFormatTest::inAMessage_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("as the general format") << 0.0625 << "0.0625";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("the least plain") << 1e-6 << "0.000001";
    QTest::newRow("below it") << 1e-7 << "1e-07";
    QTest::newRow("1e-300") << 1e-300 << "1e-300";
    QTest::newRow("the least double") << 5e-324 << "4.940656e-324";
    QTest::newRow("negative and tiny") << -2.5e-200 << "-2.5e-200";
    QTest::newRow("below 1e15") << 999999999999999.0 << "1000000000000000";
    QTest::newRow("1e300") << 1e300 << "1e+300";
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << formatNumber(std::numeric_limits<double>::infinity());
}

void NumberFormatTest::inAMessage()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatMessageNumber(value), text);
}

// Values whose 15 (or 7) significant digits end in an exact half, and the doubles on either
// side of it, where a quick rounding of a scaled value could go the wrong way; and values
// spread over every magnitude the results reach. The C library's printf gives the exactly
// rounded digits (a half exactly held by the double to the even digit); two decimals of 15
// digits or fewer never read as one double.
void NumberFormatTest::digitsAreTheExactlyRounded_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("halfAfter"); // the digits before the generated half
    QTest::newRow("15 digits") << 15 << 1 << 15;
    QTest::newRow("7 digits") << 7 << 2 << 7;
    // A half after the 4th digit as written, which the doubles beside it share at 15 digits:
    // at 4 digits (the results' own) all three round up, whichever side of it each lies.
    QTest::newRow("15 digits, halves after the 4th") << 15 << 3 << 4;
}

void NumberFormatTest::digitsAreTheExactlyRounded()
{
    QFETCH(int, digits);
    QFETCH(int, seed);
    QFETCH(int, halfAfter);
    QRandomGenerator random(seed);
    QList<double> values;
    for (int i = 0; i < 10000; ++i) {
        // A half of the last digit kept, at a random magnitude from 1e-9 to 1e16.
        QString mantissa = QString::number(random.bounded(1, 10));
        for (int d = 1; d < halfAfter; ++d)
            mantissa += QChar(u'0' + random.bounded(10));
        const int exponent = random.bounded(-9, 17);
        const double half = QStringLiteral("%1.%2e%3").arg(mantissa.left(1), mantissa.mid(1) + QLatin1Char('5')).arg(exponent).toDouble();
        values << half << std::nextafter(half, 0.0) << std::nextafter(half, 1e300);
        values << std::ldexp(random.generateDouble() + 0.5, random.bounded(-30, 54));
    }
    // printf's digits and exponent, whatever the locale's decimal point.
    const auto printfDigits = [digits](double v) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        const QString t = QString::fromLatin1(buf);
        const qsizetype e = t.indexOf(QLatin1Char('e'));
        QString mantissa;
        for (QChar c : t.left(e))
            if (c.isDigit())
                mantissa += c;
        return QStringLiteral("%1.%2e%3").arg(mantissa.left(1), mantissa.mid(1), t.mid(e + 1));
    };
    int checked = 0;
    for (double v : values) {
        const double exact = printfDigits(v).toDouble();
        const QString shown = digits == 7 ? formatNumber(v) : formatSignificant(v, digits);
        if (shown.toDouble() != exact)
            QFAIL(qPrintable(QStringLiteral("%1 gives %2, not the digits of %3").arg(QString::number(v, 'g', 17), shown, printfDigits(v))));
        QCOMPARE(formatSignificant(-v, digits), QLatin1Char('-') + formatSignificant(v, digits));
        if (digits == 15) {
            // Fewer digits: printf's 15, rounded half away from zero at the last one kept.
            const QString fifteen = printfDigits(v);
            const QString mantissa = fifteen.left(1) + fifteen.mid(2, 14);
            const int exponent = fifteen.mid(fifteen.indexOf(QLatin1Char('e')) + 1).toInt();
            for (int kept = 1; kept < 15; ++kept) {
                QString rounded = mantissa.left(kept);
                int at = kept - 1;
                if (mantissa[kept] >= QLatin1Char('5')) {
                    while (at >= 0 && rounded[at] == QLatin1Char('9'))
                        rounded[at--] = QLatin1Char('0');
                    if (at < 0)
                        rounded.prepend(QLatin1Char('1'));
                    else
                        rounded[at] = QChar(rounded[at].unicode() + 1);
                }
                const int e = exponent + (at < 0 ? 1 : 0);
                const double expected = QStringLiteral("%1.%2e%3").arg(rounded.left(1), rounded.mid(1)).arg(e).toDouble();
                if (formatSignificant(v, kept).toDouble() != expected)
                    QFAIL(qPrintable(QStringLiteral("%1 at %2 digits gives %3, not %4").arg(fifteen).arg(kept).arg(formatSignificant(v, kept)).arg(expected, 0, 'g', 17)));
            }
        }
        ++checked;
    }
    QCOMPARE(checked, values.size());
}

QTEST_GUILESS_MAIN(NumberFormatTest)
// Whole numbers, which the general format writes from the integer below 10^7 and from its
// seven rounded digits from there up: each as printf's seven digits give it, both signs, at
// every magnitude from 1 to 10^9 and at the edges of the quick way (9,999,999 and 10^7, where
// the seventh digit is still exact, and 10,000,005, which rounds).
void NumberFormatTest::wholeNumbersAsPrintfWritesThem_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("maxDigits");
    QTest::newRow("to 7 digits") << 5 << 7;
    QTest::newRow("to 9 digits") << 6 << 9;
}

void NumberFormatTest::wholeNumbersAsPrintfWritesThem()
{
    QFETCH(int, seed);
    QFETCH(int, maxDigits);
    QRandomGenerator random(seed);
    QList<double> values{1, 9, 10, 99, 100, 1234567, 9999999, 1e7, 10000005, 12345678, 99999995};
    for (int i = 0; i < 20000; ++i) {
        const int digits = random.bounded(1, maxDigits + 1);
        values << double(random.bounded(quint64(std::pow(10.0, digits - 1)), quint64(std::pow(10.0, digits))));
    }
    for (double v : values) {
        for (double signedValue : {v, -v}) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "%.6e", signedValue);
            const double expected = QString::fromLatin1(buf).toDouble();
            const QString shown = formatNumber(signedValue);
            if (shown.toDouble() != expected || shown.contains(QLatin1Char('.')) || shown.contains(QLatin1Char('e')))
                QFAIL(qPrintable(QStringLiteral("%1 gives %2, not %3").arg(QString::number(signedValue, 'f', 0), shown, QString::fromLatin1(buf))));
            if (std::fabs(signedValue) < 1e7)
                QCOMPARE(shown, QString::number(qint64(signedValue)));
        }
    }
}

#include "tst_number_format.moc"
