// Loading and looking up thread tables: what the reader must accept, and every kind of
// bad file it must refuse whole, naming the file and the fault.
#include "test_support.h"
#include "threads/thread_table.h"

#include <QtTest>

using namespace torvex;

namespace {

// One record line with the given designation and values 2..22 = base, base+1, ...
QByteArray record(const QByteArray &designation, double base)
{
    QByteArray line = designation;
    for (int f = 2; f <= 22; ++f)
        line += ',' + QByteArray::number(base + (f - 2) * 0.001, 'f', 4);
    return line;
}

const QByteArray kQuarter = "\"1/4-20 UNC\",.25,20,.2175,.1905,.1959,4,11,.0269,.0318,.2367,.2108,.2074,.2248,.2408,.2127,.2074,.2224,.2419,.2147,.2067,.2182";

} // namespace

class ThreadTableTest : public QObject {
    Q_OBJECT
private slots:
    void seriesTable();
    void metricTablesLoadWhole();
    void metricMessagesNameMillimetres_data();
    void metricMessagesNameMillimetres();
    void loadsWellFormedLayouts_data();
    void loadsWellFormedLayouts();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void lookUpTakesTheLastMatch();
    void lookUpReadsTheFileAnew();
    void findsFilesWhateverTheirCase();
    void numbersAreSinglePrecision();
    void decodesWindowsText_data();
    void decodesWindowsText();
    void refusesImpossibleValues_data();
    void refusesImpossibleValues();
    void quotedValuesAreCut();
    void twoSpellingsOfOneNameAreBothRefused_data();
    void twoSpellingsOfOneNameAreBothRefused();
};

void ThreadTableTest::loadsWellFormedLayouts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("designations");

    const QByteArray a = record("\"A\"", 1), b = record("\"B\"", 2);
    QTest::newRow("one record per line") << ("2\n" + a + "\n" + b + "\n") << QStringList{"A", "B"};
    QTest::newRow("CRLF line ends") << ("2\r\n" + a + "\r\n" + b + "\r\n") << QStringList{"A", "B"};
    QTest::newRow("two records on one line") << ("2\n" + a + "," + b + "\n") << QStringList{"A", "B"};
    QByteArray split = a;
    split.replace(",1.0050,", ",1.0050\n");
    QTest::newRow("record split over two lines") << ("2\n" + split + "\n" + b) << QStringList{"A", "B"};
    QTest::newRow("count smaller than the records") << ("1\n" + a + "\n" + b + "\n") << QStringList{"A"};
    QTest::newRow("same designation twice") << ("2\n" + a + "\n" + record("\"A\"", 3) + "\n") << QStringList{"A", "A"};
    QTest::newRow("comma inside quotes") << ("1\n" + record("\"1/4-20, UNC\"", 1)) << QStringList{"1/4-20, UNC"};
    QTest::newRow("unquoted designation") << ("1\n" + record("#10-24 UNC", 1)) << QStringList{"#10-24 UNC"};
    QTest::newRow("blanks before values and after numbers")
        << QByteArray("  1 \n   \"A\",  1.5 ,2 ,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21  \n") << QStringList{"A"};
    QTest::newRow("byte-order mark") << ("\xEF\xBB\xBF" "1\n" + a) << QStringList{"A"};
    QTest::newRow("no final line end") << ("1\n" + a) << QStringList{"A"};
    QTest::newRow("blank lines between records") << ("2\n\n" + a + "\n\n" + b + "\n\n") << QStringList{"A", "B"};
}

void ThreadTableTest::loadsWellFormedLayouts()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, designations);
    test::FixtureDir dir;
    dir.write("DIMUNC.CSV", content);
    const ThreadLoad load = loadThreadTable(dir.path(), Series::Coarse);
    QVERIFY2(!load.error, qPrintable(load.error ? load.error->message() : QString()));
    QCOMPARE(load.table.designations(), designations);
    // Every record carries all 21 numbers, in field order.
    QCOMPARE(load.table.records.front().value(MaxPitchDiaInt3) > load.table.records.front().value(BasicMajorDia), true);
}

void ThreadTableTest::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("fault");

    const QByteArray a = record("\"A\"", 1);
    QTest::newRow("empty file") << QByteArray() << 0 << QString("empty");
    QTest::newRow("only blanks") << QByteArray(" \n \r\n") << 0 << QString("empty");
    QTest::newRow("count 0") << ("0\n" + a) << 0 << QString("below 1");
    QTest::newRow("count -1") << ("-1\n" + a) << 0 << QString("below 1");
    QTest::newRow("count 32768") << ("32768\n" + a) << 0 << QString("not a whole number");
    QTest::newRow("count 99999999999") << ("99999999999\n" + a) << 0 << QString("not a whole number");
    QTest::newRow("count with a fraction") << ("1.5\n" + a) << 0 << QString("not a whole number");
    QTest::newRow("count is text") << ("many\n" + a) << 0 << QString("not a whole number");
    QTest::newRow("fewer records than the count") << ("3\n" + a + "\n" + a) << 3 << QString("ends before record 3");
    QByteArray cut = a.left(a.size() / 2);
    QTest::newRow("record cut in the middle") << ("1\n" + cut) << 1 << QString("ends in the middle");
    QByteArray word = a;
    word.replace("1.0030", "deep");
    QTest::newRow("text where a number belongs") << ("1\n" + word) << 1 << QString("\"deep\", is not a number");
    QByteArray trailing = a;
    trailing.replace("1.0030", "1.0030in");
    QTest::newRow("letters after a number") << ("1\n" + trailing) << 1 << QString("is not a number");
    QByteArray exponent = a;
    exponent.replace("1.0030", "1e3");
    QTest::newRow("number with an exponent") << ("1\n" + exponent) << 1 << QString("is not a number");
    QTest::newRow("number too large for single precision") << ("1\n\"A\"," + QByteArray(60, '9') + a.mid(a.indexOf(",1.0010"))) << 1
                                                           << QString("is not a number");
    QTest::newRow("unterminated quote") << ("1\n\"A" + a.mid(3) + "\n") << 1 << QString("double quote opened here is never closed");
    // A value is the text between its quotes; more text before the separator is no part of
    // any value, so the record is malformed rather than quietly cut.
    QTest::newRow("quote doubled inside a designation") << ("1\n\"A\"\"B\"" + a.mid(3) + "\n") << 1
                                                      << QString("the value \"\"A\"\"B\"\" has text after its closing quote");
    QTest::newRow("letters after the closing quote") << ("1\n\"AQ\"x" + a.mid(3) + "\n") << 1
                                                   << QString("the value \"\"AQ\"x\" has text after its closing quote");
    QByteArray quotedNumber = a;
    quotedNumber.replace("1.0030", "\"1.0030\"in");
    QTest::newRow("letters after a quoted number") << ("1\n" + quotedNumber) << 1 << QString("has text after its closing quote");
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\x13\x88garbage\x01", 13) << 0 << QString("not a text file in UTF-8 or Windows-1252");
    // One record a line, record 5 with a value too many: it shows only when record 6 reads
    // the extra value as its designation and its own designation as a number.
    QByteArray five = "6\n";
    for (int r = 1; r <= 6; ++r)
        five += record("\"R" + QByteArray::number(r) + "\"", r) + (r == 5 ? ",0.75\n" : "\n");
    QTest::newRow("a value too many in record 5") << five << 5 << QString("more than its 22 values: \"0.75\" follows its last value");
    // Records that share lines give no line to tell where one ends: the fault stays where it shows.
    QByteArray shared = "3\n" + record("\"R1\"", 1) + "," + record("\"R2\"", 2) + ",0.75," + record("\"R3\"", 3) + "\n";
    // Messages name what is wrong in the file's own terms, and never carry a control character.
    QTest::newRow("an opening quote never closed on its line")
        << ("2\n\"A" + a.mid(3) + "\n" + record("\"B\"", 2) + "\n") << 1 << QString("a double quote opened here is not closed on its line");
    {
        const QString text = QString::fromLatin1("\xfe" "1\n" + a + "\n"); // U+FEFF, the byte-order mark
        QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QTest::newRow("a UTF-16 file") << utf16 << 0 << QString("not a text file in UTF-8 or Windows-1252");
    }
    QTest::newRow("a NUL inside a designation") << ("1\n\"A" + QByteArray(1, '\0') + "B\"" + a.mid(3) + "\n") << 0
                                              << QString("not a text file in UTF-8 or Windows-1252");
    QTest::newRow("a value too many where records share lines") << shared << 3 << QString("is not a number");
}

void ThreadTableTest::refusesBadFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, record);
    QFETCH(QString, fault);
    test::FixtureDir dir;
    dir.write("DIMUNF.CSV", content);
    const ThreadLoad load = loadThreadTable(dir.path(), Series::Fine);
    QVERIFY(load.error.has_value());
    QVERIFY(load.table.records.isEmpty()); // never half a table
    QCOMPARE(load.error->fileName, QStringLiteral("DIMUNF.CSV"));
    QCOMPARE(load.error->record, record);
    QVERIFY2(load.error->message().contains(fault), qPrintable(load.error->message()));
    QVERIFY(load.error->message().startsWith("DIMUNF.CSV"));
    for (const QChar c : load.error->message())
        QVERIFY2(c.category() != QChar::Other_Control, qPrintable(load.error->message()));

    const ThreadLookUp found = lookUpThread(dir.path(), Series::Fine, "A");
    QVERIFY(!found.record);
    QVERIFY(found.error.has_value());
}

void ThreadTableTest::lookUpTakesTheLastMatch()
{
    test::FixtureDir dir;
    dir.write("DIMUNEF.CSV", "3\n" + record("\"A\"", 1) + "\n" + record("\"B\"", 2) + "\n" + record("\"A\"", 3) + "\n" + record("\"A\"", 4) + "\n");
    const ThreadLookUp found = lookUpThread(dir.path(), Series::ExtraFine, "A");
    QVERIFY(found.record.has_value());
    // Record 4 lies beyond the count and is never read.
    QCOMPARE(found.record->value(BasicMajorDia), 3.0f);
    const ThreadLookUp missing = lookUpThread(dir.path(), Series::ExtraFine, "C");
    QVERIFY(!missing.record);
    QVERIFY(missing.error->message().contains("\"C\""));
}

void ThreadTableTest::lookUpReadsTheFileAnew()
{
    test::FixtureDir dir;
    dir.write("DIMUNC.CSV", "1\n" + record("\"A\"", 1));
    QCOMPARE(loadThreadTable(dir.path(), Series::Coarse).table.records.size(), 1);
    dir.write("DIMUNC.CSV", "1\n" + record("\"A\"", 7));
    QCOMPARE(lookUpThread(dir.path(), Series::Coarse, "A").record->value(BasicMajorDia), 7.0f);
}

void ThreadTableTest::findsFilesWhateverTheirCase()
{
    test::FixtureDir dir;
    dir.write("dimunf.csv", "1\n" + kQuarter);
    dir.write("DimUnEf.Csv", "1\n" + kQuarter);
    for (Series s : {Series::Fine, Series::ExtraFine}) {
        QVERIFY(!loadThreadTable(dir.path(), s).error);
        QVERIFY(lookUpThread(dir.path(), s, "1/4-20 UNC").record.has_value());
    }
    const ThreadLoad missing = loadThreadTable(dir.path(), Series::Coarse);
    QVERIFY(missing.error->message().contains("DIMUNC.CSV"));
    QVERIFY(missing.error->message().contains("missing"));

    // A folder where the file should be is a fault, not a crash.
    QVERIFY(QDir(dir.path()).mkdir("DIMUNC.CSV"));
    QVERIFY(loadThreadTable(dir.path(), Series::Coarse).error->message().contains("folder"));
}

void ThreadTableTest::numbersAreSinglePrecision()
{
    test::FixtureDir dir;
    dir.write("DIMUNC.CSV", "1\n" + kQuarter);
    const ThreadRecord r = loadThreadTable(dir.path(), Series::Coarse).table.records.front();
    QCOMPARE(r.designation, QStringLiteral("1/4-20 UNC"));
    QCOMPARE(r.value(BasicMajorDia), 0.25f);
    QCOMPARE(r.value(BasicPitchDia), 0.2175f); // ".2175" without a leading zero
    QCOMPARE(r.value(LeadAngleDeg), 4.0f);
    QCOMPARE(r.value(LeadAngleMin), 11.0f);
    QCOMPARE(r.value(TensileStressArea), 0.0318f);
    // Class limits are stored class by class; the picker finds them quantity by quantity.
    QCOMPARE(r.value(limitField(LimitQuantity::MinPitchExt, 2)), 0.2127f);
    QCOMPARE(r.value(limitField(LimitQuantity::MaxPitchInt, 2)), 0.2224f);
    QCOMPARE(r.value(limitField(LimitQuantity::MaxMinorInt, 3)), 0.2067f);
    QCOMPARE(r.value(limitField(LimitQuantity::MinMajorExt, 1)), 0.2367f);
}

void ThreadTableTest::decodesWindowsText_data()
{
    QTest::addColumn<QByteArray>("designation");
    QTest::addColumn<QString>("shown");
    // Tables saved on Windows: 0x80-0x9F are punctuation there, not control characters.
    QTest::newRow("en dash") << QByteArray("\"1/4\x96" "20 UNC\"") << QString::fromUtf8("1/4\u201320 UNC");
    QTest::newRow("curly quotes and ellipsis") << QByteArray("\"\x93" "A\x94\x85\"") << QString::fromUtf8("\u201CA\u201D\u2026");
    QTest::newRow("euro sign and trade mark") << QByteArray("\x80\x99") << QString::fromUtf8("\u20AC\u2122");
    QTest::newRow("Latin-1 letters as before") << QByteArray("\"Stahl f\xfcr \xd8 8\"") << QString::fromUtf8("Stahl f\u00fcr \u00d8 8");
    QTest::newRow("a code Windows leaves unassigned") << QByteArray("A\x81") << QString::fromUtf8("A\uFFFD");
    QTest::newRow("valid UTF-8 stays UTF-8") << QByteArray("\"1/4\xe2\x80\x93" "20\"") << QString::fromUtf8("1/4\u201320");
}

void ThreadTableTest::decodesWindowsText()
{
    QFETCH(QByteArray, designation);
    QFETCH(QString, shown);
    test::FixtureDir dir;
    dir.write("DIMUNC.CSV", "1\n" + designation + kQuarter.mid(kQuarter.indexOf(',')));
    const ThreadLoad load = loadThreadTable(dir.path(), Series::Coarse);
    QVERIFY2(!load.error, qPrintable(load.error ? load.error->message() : QString()));
    QCOMPARE(load.table.designations(), QStringList{shown});
    QVERIFY(lookUpThread(dir.path(), Series::Coarse, shown).record.has_value());
}

void ThreadTableTest::refusesImpossibleValues_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("fault"); // empty: the value is possible and the table loads
    const QString diameter = "is not possible as a diameter (0 to 100 in.)";
    QTest::newRow("negative diameter") << int(BasicMajorDia) << QByteArray("-.5") << QString("value 2 of 22, \"-.5\", " + diameter);
    QTest::newRow("diameter near the float maximum") << int(BasicMajorDia) << QByteArray("3" + QByteArray(38, '0'))
                                                     << QString("value 2 of 22, \"3" + QString(38, '0') + "\", " + diameter);
    QTest::newRow("diameter just over the bound") << int(BasicMajorDia) << QByteArray("100.01") << diameter;
    QTest::newRow("negative class limit") << int(MaxPitchDiaInt3) << QByteArray("-0.2") << diameter;
    QTest::newRow("negative area") << int(TensileStressArea) << QByteArray("-.0318") << QString("is not possible as an area (0 to 8000 sq. in.)");
    QTest::newRow("area over the bound") << int(MinorSectionArea) << QByteArray("8001") << QString("as an area");
    QTest::newRow("thread count over the bound") << int(ThreadsPerInch) << QByteArray("1001") << QString("as a thread count");
    QTest::newRow("lead angle of 90 degrees") << int(LeadAngleDeg) << QByteArray("90") << QString("as a lead angle");
    QTest::newRow("60 minutes") << int(LeadAngleMin) << QByteArray("60") << QString("the minutes of a lead angle");
    // Held in single precision this is 60, and the message says what the program read.
    QTest::newRow("minutes that round to 60") << int(LeadAngleMin) << QByteArray("59.999999999")
                                              << QString("\"59.999999999\" (read as 60), is not possible as the minutes of a lead angle");
    // Zero stays: the tables write it for a class a size does not have.
    QTest::newRow("zero class 1 limit") << int(MinMajorDiaExt1) << QByteArray("0") << QString();
    QTest::newRow("negative zero") << int(MinPitchDiaExt1) << QByteArray("-0") << QString();
    QTest::newRow("the largest diameter") << int(BasicMajorDia) << QByteArray("100") << QString();
    QTest::newRow("the largest thread count") << int(ThreadsPerInch) << QByteArray("1000") << QString();
    QTest::newRow("the largest area") << int(TensileStressArea) << QByteArray("8000") << QString();
    QTest::newRow("89 degrees 59 minutes") << int(LeadAngleDeg) << QByteArray("89.99") << QString();
    QTest::newRow("59 minutes") << int(LeadAngleMin) << QByteArray("59.9") << QString();
}

void ThreadTableTest::refusesImpossibleValues()
{
    QFETCH(int, field);
    QFETCH(QByteArray, value);
    QFETCH(QString, fault);
    QList<QByteArray> values = kQuarter.split(',');
    values[field - 1] = value;
    test::FixtureDir dir;
    dir.write("DIMUNC.CSV", "2\n" + record("\"A\"", 1) + "\n" + values.join(',') + "\n");
    const ThreadLoad load = loadThreadTable(dir.path(), Series::Coarse);
    const ThreadLookUp found = lookUpThread(dir.path(), Series::Coarse, "1/4-20 UNC");
    if (fault.isEmpty()) {
        QVERIFY2(!load.error, qPrintable(load.error->message()));
        QVERIFY(found.record.has_value());
        return;
    }
    // A bad record, like any other: the one message, and nothing taken from the file.
    QVERIFY(load.error.has_value());
    QVERIFY(load.table.records.isEmpty());
    QCOMPARE(load.error->record, 2);
    QVERIFY2(load.error->message().startsWith("DIMUNC.CSV, record 2: "), qPrintable(load.error->message()));
    QVERIFY2(load.error->message().contains(fault), qPrintable(load.error->message()));
    QVERIFY(!found.record);
    QCOMPARE(found.error->message(), load.error->message());
}

void ThreadTableTest::quotedValuesAreCut()
{
    // A value quoted in a message shows no more than its first 80 characters.
    test::FixtureDir dir;
    const QByteArray huge(10 * 1024, 'D');
    dir.write("DIMUNC.CSV", "1\n\"" + huge + "\"" + kQuarter.mid(kQuarter.indexOf(',')));
    const ThreadLoad load = loadThreadTable(dir.path(), Series::Coarse);
    QVERIFY(!load.error);
    const ThreadLookUp gone = lookUpThread(dir.path(), Series::Coarse, QString(10 * 1024, 'E'));
    QVERIFY(gone.error.has_value());
    QCOMPARE(gone.error->message(), "DIMUNC.CSV: the designation \"" + QString(80, 'E') + "...\" is no longer in the file");
    // The cut never splits a character in two.
    const QString astral = QString(79, 'x') + QString::fromUtf8("\U0001F529\U0001F529");
    QCOMPARE(quotedValue(astral), "\"" + QString(79, 'x') + "...\"");
    QCOMPARE(quotedValue(QString(80, 'y')), "\"" + QString(80, 'y') + "\"");
    // Control characters, line separators and bidirectional overrides stand as escapes,
    // which count toward the 80 and are never cut in two.
    QCOMPARE(quotedValue(QString::fromUtf8("a\nb\tc\r\x1b[31m\x7f\u2028\u202e\u0085")),
             QStringLiteral("\"a\\nb\\tc\\r\\x1B[31m\\x7F\\u2028\\u202E\\x85\""));
    QCOMPARE(quotedValue(QString(79, 'z') + QStringLiteral("\n")), "\"" + QString(79, 'z') + "...\"");
    QCOMPARE(quotedValue(QString(78, 'z') + QStringLiteral("\t")), "\"" + QString(78, 'z') + "\\t\"");
    QCOMPARE(escapedText(QStringLiteral("/tmp/a\nb")), QStringLiteral("/tmp/a\\nb"));
    // A value of Windows text, cut where the bytes are, still decodes as Windows text.
    QByteArray dashes = "1\n";
    dashes += "\"A\",";
    dashes += QByteArray(5000, '\x96');
    dashes += kQuarter.mid(kQuarter.indexOf(',', kQuarter.indexOf(',') + 1));
    dir.write("DIMUNC.CSV", dashes);
    const QString message = loadThreadTable(dir.path(), Series::Coarse).error->message();
    QVERIFY2(message.contains("\"" + QString(80, QChar(0x2013)) + "...\""), qPrintable(message));
}

void ThreadTableTest::twoSpellingsOfOneNameAreBothRefused_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("folder"); // a folder beside the files, or none
    QTest::addColumn<int>("series");
    QTest::newRow("DIMUNF.CSV and dimunf.csv") << QStringList{"DIMUNF.CSV", "dimunf.csv"} << QString() << int(Series::Fine);
    QTest::newRow("three spellings") << QStringList{"DIMUNEF.CSV", "dimunef.csv", "DimUnEf.csv"} << QString() << int(Series::ExtraFine);
    QTest::newRow("a folder dimunc.csv beside DIMUNC.CSV") << QStringList{"DIMUNC.CSV"} << QString("dimunc.csv") << int(Series::Coarse);
}

void ThreadTableTest::twoSpellingsOfOneNameAreBothRefused()
{
    QFETCH(QStringList, files);
    QFETCH(QString, folder);
    QFETCH(int, series);
    test::FixtureDir dir;
    double base = 1;
    for (const QString &f : files)
        dir.write(f, "1\n" + record("\"A\"", base++)); // each spelling with other values
    if (!folder.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(folder));
    QStringList names = files;
    if (!folder.isEmpty())
        names << folder;
    names.sort();
    // Load and look-up ask in different spellings and must agree: both refuse, naming all.
    const Series s = Series(series);
    const ThreadLoad load = loadThreadTable(dir.path(), s);
    const ThreadLookUp found = lookUpThread(dir.path(), s, "A");
    QVERIFY(load.error.has_value());
    QVERIFY(load.table.records.isEmpty());
    QVERIFY(!found.record);
    QCOMPARE(found.error->message(), load.error->message());
    const QString m = load.error->message();
    QVERIFY2(m.startsWith(seriesFileName(s) + ": "), qPrintable(m));
    QStringList quoted;
    for (const QString &n : names)
        quoted << "\"" + n + "\"";
    QVERIFY2(m.contains(quoted.join(" and ") + " stand side by side"), qPrintable(m));
    QVERIFY2(m.contains("differ only in letter case"), qPrintable(m));
    QVERIFY(chooseFile(dir.path(), seriesFileName(s)).path.isEmpty());

    // With one spelling gone, both read the one that is left, whatever its spelling.
    for (const QString &n : names.mid(1))
        QVERIFY(QFile::remove(QDir(dir.path()).filePath(n)) || QDir(dir.path()).rmdir(n));
    if (QFileInfo(QDir(dir.path()).filePath(names.front())).isFile()) {
        const ThreadLoad one = loadThreadTable(dir.path(), s);
        QVERIFY2(!one.error, qPrintable(one.error->message()));
        QCOMPARE(lookUpThread(dir.path(), s, "A").record->value(BasicMajorDia), one.table.records.front().value(BasicMajorDia));
    }
}

// The one table of the series holds what the build ships and the tables contain: its files
// are the thread tables data/CMakeLists.txt names, in the same order, and every designation
// of a Unified file ends in the series' letters.
void ThreadTableTest::seriesTable()
{
    QStringList files;
    for (const SeriesInfo &info : kSeriesTable)
        files << QString::fromLatin1(info.fileName);
    QCOMPARE(files, QString::fromLatin1(TORVEX_THREAD_TABLES).split(QLatin1Char(',')));
    QCOMPARE(int(std::size(kSeriesTable)), files.size());
    for (const SeriesInfo &info : kSeriesTable) {
        QCOMPARE(&seriesInfo(info.series), &info);
        const ThreadLoad load = loadThreadTable(QStringLiteral(TORVEX_SOURCE_DIR "/data"), info.series);
        QVERIFY2(!load.error, qPrintable(info.fileName));
        QVERIFY(!load.table.records.isEmpty());
        // A Unified designation ends in its series' letters; a metric one is ISO 965's "M10x1.5".
        for (const QString &d : load.table.designations())
            QVERIFY2(info.system == ThreadSystem::Metric ? d.startsWith(QLatin1Char('M')) && d.contains(QLatin1Char('x'))
                                                         : d.endsWith(QLatin1Char(' ') + QLatin1String(info.letters)),
                     qPrintable(d));
    }
    QCOMPARE(kFirstSeries, Series::Coarse);
}

// The ISO metric tables are series of their own: shipped, loaded whole through the reader every
// table goes through, millimetres and all (no value comes near a bound), and every record
// carries its system, so that the windows name its units; the Unified records carry theirs.
void ThreadTableTest::metricTablesLoadWhole()
{
    const QStringList shipped = QString::fromLatin1(TORVEX_DATA_FILES).split(QLatin1Char(','));
    int metricSeries = 0;
    for (const SeriesInfo &info : kSeriesTable) {
        QVERIFY2(shipped.contains(QString::fromLatin1(info.fileName)), info.fileName);
        const ThreadLoad load = loadThreadTable(QStringLiteral(TORVEX_SOURCE_DIR "/data"), info.series);
        QVERIFY2(!load.error, qPrintable(load.error ? load.error->message() : info.fileName));
        for (const ThreadRecord &r : load.table.records)
            QVERIFY2(r.system == info.system, qPrintable(r.designation));
        const ThreadLookUp found = lookUpThread(QStringLiteral(TORVEX_SOURCE_DIR "/data"), info.series,
                                                load.table.records.constLast().designation);
        QVERIFY(found.record && found.record->system == info.system);
        if (info.system == ThreadSystem::Metric)
            ++metricSeries;
    }
    QCOMPARE(metricSeries, 2);
    QCOMPARE(QString::fromLatin1(seriesInfo(Series::MetricCoarse).fileName), QStringLiteral("DIMMC.CSV"));
    QCOMPARE(QString::fromLatin1(seriesInfo(Series::MetricFine).fileName), QStringLiteral("DIMMF.CSV"));
    QCOMPARE(lookUpThread(QStringLiteral(TORVEX_SOURCE_DIR "/data"), Series::MetricCoarse, "M10x1.5").record->value(TensileStressArea),
             57.99f);
    // The Unified series stand first, in the order of the thread window's buttons and the chart's list.
    std::vector<Series> unified;
    for (const SeriesInfo &info : kSeriesTable)
        if (info.system == ThreadSystem::Unified)
            unified.push_back(info.series);
    QCOMPARE(unified, (std::vector<Series>{Series::Coarse, Series::Fine, Series::ExtraFine}));

    // Found whatever its letter case, refused whole and named as asked for, like any table.
    test::FixtureDir dir;
    dir.write("dimmc.csv", "2\n" + record("\"M10x1.5\"", 1) + "\n" + record("\"M12x1.75\"", -1) + "\n");
    const ThreadLoad bad = loadThreadFile(dir.path(), QStringLiteral("DIMMC.CSV"));
    QVERIFY(bad.error.has_value());
    QVERIFY(bad.table.records.isEmpty());
    QCOMPARE(bad.error->record, 2);
    QVERIFY2(bad.error->message().startsWith("DIMMC.CSV, record 2: "), qPrintable(bad.error->message()));
}

// A bad value of a metric table is named in the table's own units; the same record in a
// Unified table in inches.
void ThreadTableTest::metricMessagesNameMillimetres_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("fault");
    const int mc = int(Series::MetricCoarse), mf = int(Series::MetricFine), unc = int(Series::Coarse);
    QTest::newRow("metric diameter") << mc << int(BasicMajorDia) << QByteArray("100.5")
                                     << QString("value 2 of 22, \"100.5\", is not possible as a diameter (0 to 100 mm)");
    QTest::newRow("metric class limit") << mf << int(MaxPitchDiaInt2) << QByteArray("-9.206")
                                        << QString("value 18 of 22, \"-9.206\", is not possible as a diameter (0 to 100 mm)");
    QTest::newRow("metric pitch") << mc << int(ThreadsPerInch) << QByteArray("1500")
                                  << QString("value 3 of 22, \"1500\", is not possible as a pitch (0 to 1000 mm)");
    QTest::newRow("metric area") << mf << int(TensileStressArea) << QByteArray("-57.99")
                                 << QString("value 10 of 22, \"-57.99\", is not possible as an area (0 to 8000 mm^2)");
    QTest::newRow("Unified area") << unc << int(TensileStressArea) << QByteArray("-57.99")
                                  << QString("value 10 of 22, \"-57.99\", is not possible as an area (0 to 8000 sq. in.)");
    QTest::newRow("Unified thread count") << unc << int(ThreadsPerInch) << QByteArray("1500")
                                          << QString("value 3 of 22, \"1500\", is not possible as a thread count (0 to 1000 per inch)");
}

void ThreadTableTest::metricMessagesNameMillimetres()
{
    QFETCH(int, series);
    QFETCH(int, field);
    QFETCH(QByteArray, value);
    QFETCH(QString, fault);
    const Series s = Series(series);
    QList<QByteArray> values = record("\"M10x1.5\"", 1).split(',');
    values[field - 1] = value;
    test::FixtureDir dir;
    dir.write(seriesInfo(s).fileName, "1\n" + values.join(',') + "\n");
    const ThreadLoad load = loadThreadTable(dir.path(), s);
    QVERIFY(load.error.has_value());
    QCOMPARE(load.error->message(), QString::fromLatin1(seriesInfo(s).fileName) + ", record 1: " + fault);
    QCOMPARE(lookUpThread(dir.path(), s, "M10x1.5").error->message(), load.error->message());
}

QTEST_GUILESS_MAIN(ThreadTableTest)
#include "tst_thread_table.moc"
