// The shipped thread tables, read the way the program reads them, against values printed
// in public copies of ASME B1.1 (data/README.md names each copy).

#include "threads/thread_table.h"

#include <QtTest>

#include <cmath>

using namespace torvex;

Q_DECLARE_METATYPE(torvex::Series)
Q_DECLARE_METATYPE(torvex::ThreadField)

namespace {

const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");

// Half a unit of the last place printed: ".2175" -> 0.00005. A value in the file that
// differs from the printed one in that place fails.
double halfLastPlace(const QString &printed)
{
    const qsizetype dot = printed.indexOf(QLatin1Char('.'));
    const int places = dot < 0 ? 0 : int(printed.size() - dot - 1);
    return 0.5 * std::pow(10.0, -places);
}

std::optional<ThreadRecord> record(Series s, const QString &designation)
{
    const ThreadLookUp found = lookUpThread(kDataDir, s, designation);
    if (found.error)
        qWarning("%s", qPrintable(found.error->message()));
    return found.record;
}

} // namespace

class TstThreadData : public QObject {
    Q_OBJECT

private slots:
    void publishedValue_data();
    void publishedValue();
    void seriesList_data();
    void seriesList();
    void classOneOnlyWhereStandard_data();
    void classOneOnlyWhereStandard();
    void limitsOrderedByClass_data();
    void limitsOrderedByClass();
};

void TstThreadData::publishedValue_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<QString>("designation");
    QTest::addColumn<ThreadField>("field");
    QTest::addColumn<QString>("printed");

    const auto row = [](const char *tag, Series s, const char *d, ThreadField f, const char *v) {
        QTest::newRow(tag) << s << QString::fromLatin1(d) << f << QString::fromLatin1(v);
    };
    const Series C = Series::Coarse, F = Series::Fine, X = Series::ExtraFine;

    // Basic dimensions and areas
    row("1/4-20 E", C, "1/4-20 UNC", BasicPitchDia, ".2175");
    row("1/4-20 Ks", C, "1/4-20 UNC", UnrMinorDiaExt, ".1905");
    row("1/4-20 K", C, "1/4-20 UNC", BasicMinorDiaInt, ".1959");
    row("1/4-20 lead deg", C, "1/4-20 UNC", LeadAngleDeg, "4");
    row("1/4-20 lead min", C, "1/4-20 UNC", LeadAngleMin, "11");
    row("1/4-20 section", C, "1/4-20 UNC", MinorSectionArea, ".0269");
    row("1/4-20 stress area", C, "1/4-20 UNC", TensileStressArea, ".0318");
    row("1/2-13 stress area", C, "1/2-13 UNC", TensileStressArea, ".1419");
    row("#6-32 stress area", C, "#6-32 UNC", TensileStressArea, ".00909");
    row("1-8 section", C, "1-8 UNC", MinorSectionArea, ".551");
    row("1 3/4-5 Ks", C, "1 3/4-5 UNC", UnrMinorDiaExt, "1.5119");
    row("2-4.5 Ks", C, "2-4.5 UNC", UnrMinorDiaExt, "1.7353");
    row("1 3/4-5 K", C, "1 3/4-5 UNC", BasicMinorDiaInt, "1.5335");
    row("1 3/4-5 section", C, "1 3/4-5 UNC", MinorSectionArea, "1.74");
    row("4-4 stress area", C, "4-4 UNC", TensileStressArea, "11.08");
    row("#0-80 section", F, "#0-80 UNF", MinorSectionArea, ".00151");
    row("#0-80 stress area", F, "#0-80 UNF", TensileStressArea, ".00180");
    row("#8-36 stress area", F, "#8-36 UNF", TensileStressArea, ".01474");
    row("1/4-28 E", F, "1/4-28 UNF", BasicPitchDia, ".2268");
    row("1/4-28 Ks", F, "1/4-28 UNF", UnrMinorDiaExt, ".2074");
    row("1/4-28 K", F, "1/4-28 UNF", BasicMinorDiaInt, ".2113");
    row("5/16-24 stress area", F, "5/16-24 UNF", TensileStressArea, ".0580");
    row("1 1/2-12 section", F, "1 1/2-12 UNF", MinorSectionArea, "1.521");
    row("1 1/2-12 stress area", F, "1 1/2-12 UNF", TensileStressArea, "1.581");

    // Class 1
    row("1/2-13 1A min major", C, "1/2-13 UNC", MinMajorDiaExt1, ".4822");
    row("5/8-11 1A min major", C, "5/8-11 UNC", MinMajorDiaExt1, ".6052");
    row("5/8-11 1A min pitch", C, "5/8-11 UNC", MinPitchDiaExt1, ".5561");
    row("5/8-11 1B max minor", C, "5/8-11 UNC", MaxMinorDiaInt1, ".546");
    row("5/8-18 1A min major", F, "5/8-18 UNF", MinMajorDiaExt1, ".6105");
    row("5/8-18 1A min pitch", F, "5/8-18 UNF", MinPitchDiaExt1, ".5805");
    row("5/8-18 1B max minor", F, "5/8-18 UNF", MaxMinorDiaInt1, ".578");

    // Class 2
    row("#1-64 2A min major", C, "#1-64 UNC", MinMajorDiaExt2, ".0686");
    row("#1-64 2A min pitch", C, "#1-64 UNC", MinPitchDiaExt2, ".0603");
    row("#1-64 2B max minor", C, "#1-64 UNC", MaxMinorDiaInt2, ".0623");
    row("#1-64 2B max pitch", C, "#1-64 UNC", MaxPitchDiaInt2, ".0655");
    row("1/4-20 2A min pitch", C, "1/4-20 UNC", MinPitchDiaExt2, ".2127");
    row("1/4-20 2B max pitch", C, "1/4-20 UNC", MaxPitchDiaInt2, ".2224");
    row("5/8-11 2A min major", C, "5/8-11 UNC", MinMajorDiaExt2, ".6113");
    row("1-8 2B max minor", C, "1-8 UNC", MaxMinorDiaInt2, ".890");
    row("1-8 2B max pitch", C, "1-8 UNC", MaxPitchDiaInt2, ".9276");
    row("3 3/4-4 2B max minor", C, "3 3/4-4 UNC", MaxMinorDiaInt2, "3.517");
    row("3 3/4-4 2B max pitch", C, "3 3/4-4 UNC", MaxPitchDiaInt2, "3.6021");
    row("#0-80 2A min major", F, "#0-80 UNF", MinMajorDiaExt2, ".0563");
    row("#0-80 2A min pitch", F, "#0-80 UNF", MinPitchDiaExt2, ".0496");
    row("#0-80 2B max minor", F, "#0-80 UNF", MaxMinorDiaInt2, ".0514");
    row("#0-80 2B max pitch", F, "#0-80 UNF", MaxPitchDiaInt2, ".0542");
    row("#10-32 2A min major", F, "#10-32 UNF", MinMajorDiaExt2, ".1831");
    row("#10-32 2B max minor", F, "#10-32 UNF", MaxMinorDiaInt2, ".164");
    row("5/8-18 2A min pitch", F, "5/8-18 UNF", MinPitchDiaExt2, ".5828");
    row("#12-32 2A min major", X, "#12-32 UNEF", MinMajorDiaExt2, ".2091");
    row("#12-32 2B max minor", X, "#12-32 UNEF", MaxMinorDiaInt2, ".190");
    row("5/8-24 2A min major", X, "5/8-24 UNEF", MinMajorDiaExt2, ".6166");
    row("5/8-24 2A min pitch", X, "5/8-24 UNEF", MinPitchDiaExt2, ".5927");
    row("5/8-24 2B max minor", X, "5/8-24 UNEF", MaxMinorDiaInt2, ".590");
    row("15/16-20 2A min major", X, "15/16-20 UNEF", MinMajorDiaExt2, ".9280");
    row("15/16-20 2A min pitch", X, "15/16-20 UNEF", MinPitchDiaExt2, ".8991");
    row("15/16-20 2B max minor", X, "15/16-20 UNEF", MaxMinorDiaInt2, ".895");
    row("15/16-20 2B max pitch", X, "15/16-20 UNEF", MaxPitchDiaInt2, ".9109");
    // Extra-fine class 2A and 3A pitch diameters: the tolerance steps (#12 as #10, 5/16 as
    // 1/4, 9/16 as 1/2, 7/8 as 3/4, 1 1/16 and 1 1/8 as 1, 1 3/16 to 1 3/8 as 1 1/4, 1 7/16
    // as 1 1/2) and sizes toleranced as themselves on either side of them.
    row("#12-32 2A min pitch", X, "#12-32 UNEF", MinPitchDiaExt2, ".1917");
    row("1/4-32 2A min pitch", X, "1/4-32 UNEF", MinPitchDiaExt2, ".2255");
    row("5/16-32 2A min pitch", X, "5/16-32 UNEF", MinPitchDiaExt2, ".2880");
    row("3/8-32 2A min pitch", X, "3/8-32 UNEF", MinPitchDiaExt2, ".3503");
    row("9/16-24 2A min pitch", X, "9/16-24 UNEF", MinPitchDiaExt2, ".5303");
    row("7/8-20 2A min pitch", X, "7/8-20 UNEF", MinPitchDiaExt2, ".8368");
    row("1 1/16-18 2A min pitch", X, "1 1/16-18 UNEF", MinPitchDiaExt2, "1.0203");
    row("1 1/8-18 2A min pitch", X, "1 1/8-18 UNEF", MinPitchDiaExt2, "1.0828");
    row("1 3/16-18 2A min pitch", X, "1 3/16-18 UNEF", MinPitchDiaExt2, "1.1450");
    row("1 1/4-18 2A min pitch", X, "1 1/4-18 UNEF", MinPitchDiaExt2, "1.2075");
    row("1 7/16-18 2A min pitch", X, "1 7/16-18 UNEF", MinPitchDiaExt2, "1.3949");
    row("1 1/2-18 2A min pitch", X, "1 1/2-18 UNEF", MinPitchDiaExt2, "1.4574");

    // Class 3
    row("#1-64 3A min pitch", C, "#1-64 UNC", MinPitchDiaExt3, ".0614");
    row("#1-64 3B max pitch", C, "#1-64 UNC", MaxPitchDiaInt3, ".0648");
    row("#6-32 3B max pitch", C, "#6-32 UNC", MaxPitchDiaInt3, ".1204");
    row("1/4-20 3B max minor", C, "1/4-20 UNC", MaxMinorDiaInt3, ".2067");
    row("5/8-11 3A min major", C, "5/8-11 UNC", MinMajorDiaExt3, ".6129");
    row("5/8-11 3B max minor", C, "5/8-11 UNC", MaxMinorDiaInt3, ".5391");
    row("#0-80 3A min pitch", F, "#0-80 UNF", MinPitchDiaExt3, ".0506");
    row("#0-80 3B max pitch", F, "#0-80 UNF", MaxPitchDiaInt3, ".0536");
    row("5/8-18 3A min major", F, "5/8-18 UNF", MinMajorDiaExt3, ".6163");
    row("5/8-18 3A min pitch", F, "5/8-18 UNF", MinPitchDiaExt3, ".5854");
    row("5/8-18 3B max minor", F, "5/8-18 UNF", MaxMinorDiaInt3, ".5730");
    row("5/8-24 3A min major", X, "5/8-24 UNEF", MinMajorDiaExt3, ".6178");
    row("5/8-24 3A min pitch", X, "5/8-24 UNEF", MinPitchDiaExt3, ".5949");
    row("5/8-24 3B max minor", X, "5/8-24 UNEF", MaxMinorDiaInt3, ".5869");
    row("15/16-20 3A min major", X, "15/16-20 UNEF", MinMajorDiaExt3, ".9294");
    row("15/16-20 3A min pitch", X, "15/16-20 UNEF", MinPitchDiaExt3, ".9016");
    row("15/16-20 3B max minor", X, "15/16-20 UNEF", MaxMinorDiaInt3, ".8912");
    row("#12-32 3A min pitch", X, "#12-32 UNEF", MinPitchDiaExt3, ".1933");
    row("5/16-32 3A min pitch", X, "5/16-32 UNEF", MinPitchDiaExt3, ".2898");
    row("9/16-24 3A min pitch", X, "9/16-24 UNEF", MinPitchDiaExt3, ".5325");
    row("7/8-20 3A min pitch", X, "7/8-20 UNEF", MinPitchDiaExt3, ".8392");
    row("1 3/16-18 3A min pitch", X, "1 3/16-18 UNEF", MinPitchDiaExt3, "1.1478");
    row("1 5/16-18 3A min pitch", X, "1 5/16-18 UNEF", MinPitchDiaExt3, "1.2728");
    row("1 3/8-18 3A min pitch", X, "1 3/8-18 UNEF", MinPitchDiaExt3, "1.3353");
    row("1 1/2-18 3A min pitch", X, "1 1/2-18 UNEF", MinPitchDiaExt3, "1.4602");
}

void TstThreadData::publishedValue()
{
    QFETCH(Series, series);
    QFETCH(QString, designation);
    QFETCH(ThreadField, field);
    QFETCH(QString, printed);

    const auto r = record(series, designation);
    QVERIFY2(r, qPrintable(designation + QStringLiteral(" is not in the table")));
    const double inFile = r->value(field);
    const double published = printed.toDouble();
    QVERIFY2(std::fabs(inFile - published) < halfLastPlace(printed),
             qPrintable(QStringLiteral("%1 field %2: file %3, printed %4")
                            .arg(designation).arg(int(field)).arg(inFile, 0, 'f', 5).arg(printed)));
}

// The standard series of ASME B1.1, every size in order.
void TstThreadData::seriesList_data()
{
    QTest::addColumn<Series>("series");
    QTest::addColumn<QStringList>("expected");

    QStringList unc = {"#1-64", "#2-56", "#3-48", "#4-40", "#5-40", "#6-32", "#8-32", "#10-24", "#12-24",
                       "1/4-20", "5/16-18", "3/8-16", "7/16-14", "1/2-13", "9/16-12", "5/8-11", "3/4-10",
                       "7/8-9", "1-8", "1 1/8-7", "1 1/4-7", "1 3/8-6", "1 1/2-6", "1 3/4-5", "2-4.5",
                       "2 1/4-4.5", "2 1/2-4", "2 3/4-4", "3-4", "3 1/4-4", "3 1/2-4", "3 3/4-4", "4-4"};
    QStringList unf = {"#0-80", "#1-72", "#2-64", "#3-56", "#4-48", "#5-44", "#6-40", "#8-36",
                       "#10-32", "#12-28", "1/4-28", "5/16-24", "3/8-24", "7/16-20", "1/2-20", "9/16-18",
                       "5/8-18", "3/4-16", "7/8-14", "1-12", "1 1/8-12", "1 1/4-12", "1 3/8-12", "1 1/2-12"};
    QStringList unef = {"#12-32", "1/4-32", "5/16-32", "3/8-32", "7/16-28", "1/2-28", "9/16-24",
                        "5/8-24", "11/16-24", "3/4-20", "13/16-20", "7/8-20", "15/16-20", "1-20",
                        "1 1/16-18", "1 1/8-18", "1 3/16-18", "1 1/4-18", "1 5/16-18", "1 3/8-18",
                        "1 7/16-18", "1 1/2-18", "1 9/16-18", "1 5/8-18", "1 11/16-18"};
    for (QString &d : unc)
        d += QStringLiteral(" UNC");
    for (QString &d : unf)
        d += QStringLiteral(" UNF");
    for (QString &d : unef)
        d += QStringLiteral(" UNEF");
    QTest::newRow("coarse") << Series::Coarse << unc;
    QTest::newRow("fine") << Series::Fine << unf;
    QTest::newRow("extra fine") << Series::ExtraFine << unef;
}

void TstThreadData::seriesList()
{
    QFETCH(Series, series);
    QFETCH(QStringList, expected);

    const ThreadLoad load = loadThreadTable(kDataDir, series);
    QVERIFY2(!load.error, load.error ? qPrintable(load.error->message()) : "");
    QCOMPARE(load.table.designations(), expected);
}

void TstThreadData::classOneOnlyWhereStandard_data()
{
    QTest::addColumn<Series>("series");
    QTest::newRow("coarse") << Series::Coarse;
    QTest::newRow("fine") << Series::Fine;
    QTest::newRow("extra fine") << Series::ExtraFine;
}

// Classes 1A and 1B exist for UNC and UNF from 1/4 in. up; elsewhere the four fields hold 0.
void TstThreadData::classOneOnlyWhereStandard()
{
    QFETCH(Series, series);
    const ThreadLoad load = loadThreadTable(kDataDir, series);
    QVERIFY(!load.error);
    QVERIFY(!load.table.records.isEmpty());
    for (const ThreadRecord &r : load.table.records) {
        const bool standard = series != Series::ExtraFine && r.value(BasicMajorDia) >= 0.25f;
        for (int q = 0; q < 4; ++q) {
            const float v = r.value(limitField(static_cast<LimitQuantity>(q), 1));
            if (standard)
                QVERIFY2(v > 0, qPrintable(r.designation));
            else
                QVERIFY2(v == 0, qPrintable(r.designation));
        }
    }
}

void TstThreadData::limitsOrderedByClass_data() { classOneOnlyWhereStandard_data(); }

// Every record must be geometrically sound: the basic diameters nest, and the tighter the
// class the closer its limits lie to the basic size.
void TstThreadData::limitsOrderedByClass()
{
    QFETCH(Series, series);
    const ThreadLoad load = loadThreadTable(kDataDir, series);
    QVERIFY(!load.error);
    for (const ThreadRecord &r : load.table.records) {
        const char *d = qPrintable(r.designation);
        const float D = r.value(BasicMajorDia), E = r.value(BasicPitchDia), K = r.value(BasicMinorDiaInt);
        QVERIFY2(r.value(UnrMinorDiaExt) < K && K < E && E < D, d);
        QVERIFY2(r.value(MinorSectionArea) < r.value(TensileStressArea), d);
        QVERIFY2(r.value(LeadAngleMin) >= 0 && r.value(LeadAngleMin) < 60, d);
        const int first = r.value(MinMajorDiaExt1) > 0 ? 1 : 2;
        for (int c = first; c < 3; ++c) {
            QVERIFY2(r.value(limitField(LimitQuantity::MinMajorExt, c)) < r.value(limitField(LimitQuantity::MinMajorExt, c + 1)), d);
            QVERIFY2(r.value(limitField(LimitQuantity::MinPitchExt, c)) < r.value(limitField(LimitQuantity::MinPitchExt, c + 1)), d);
            QVERIFY2(r.value(limitField(LimitQuantity::MaxPitchInt, c)) > r.value(limitField(LimitQuantity::MaxPitchInt, c + 1)), d);
        }
        QVERIFY2(r.value(MinPitchDiaExt3) < E && E < r.value(MaxPitchDiaInt3), d);
        QVERIFY2(K < r.value(MaxMinorDiaInt3) && r.value(MaxMinorDiaInt3) < E, d);
        QVERIFY2(r.value(MinMajorDiaExt3) < D, d);
    }
}

QTEST_GUILESS_MAIN(TstThreadData)
#include "tst_thread_data.moc"
