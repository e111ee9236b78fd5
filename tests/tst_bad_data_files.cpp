// Every kind of bad data file, for each of the four shipped tables, read through the window
// that reads it: the program must neither crash nor hang, tell the user once which file is
// wrong and how, stay usable, and let only whole valid records reach the calculation state and
// the main window. The material property table, which no window reads yet, goes through its
// reader: one fault naming the file, and no records. Line ends of CRLF and a UTF-8 byte-order mark must read as the file they wrap.
// The faulty files are made from the real tables in data/.
#include "app/main_window.h"
#include "base/number_format.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "materials/material_window.h"
#include "threads/thread_window_names.h"
#include "threads/series_buttons.h"
#include "materials/material_window_names.h"
#include "test_support.h"
#include "threads/thread_table.h"
#include "threads/thread_window.h"

#include <QtTest>

#include <string_view>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>

#include <sys/stat.h>

#include <algorithm>
#include <memory>

using namespace torvex;

namespace {

enum class Fault {
    Missing,
    Empty,
    Unreadable,
    Directory,
    Pipe,
    Garbage,
    Count0,
    CountMinus1,
    Count32768,
    CountHuge,
    CountAboveRecords,
    RecordCut,
    UnterminatedQuote,
    TextForNumber,
    TrailingLetters,
    Crlf,
    ByteOrderMark,
    File50MB,
    Line1MB,
    NegativeValue,
    NegativeArea,
    HugeValue,
    MarkupValue,
};

// A value the message box would once have taken for HTML and loaded: a device that never ends.
const QByteArray kMarkup = "<img src=/dev/zero>";

bool isThreadFile(const QString &file) { return file != materialFileName() && file != materialPropertiesFileName(); }
bool isPropertiesFile(const QString &file) { return file == materialPropertiesFileName(); }

QByteArray realTable(const QString &file)
{
    QFile f(QStringLiteral(TORVEX_SOURCE_DIR "/data/") + file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped table %s", qPrintable(file));
    return f.readAll();
}

// The shipped tables have the count alone on the first line and one record per line.
QList<QByteArray> recordLines(const QByteArray &table)
{
    QList<QByteArray> lines = table.split('\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray joinLines(const QList<QByteArray> &lines) { return lines.join('\n') + '\n'; }

// Offset just past the n-th comma of `line` (n >= 1).
qsizetype afterComma(const QByteArray &line, int n)
{
    qsizetype at = -1;
    for (int i = 0; i < n; ++i)
        at = line.indexOf(',', at + 1);
    return at + 1;
}

// Replaces value number `index` (1-based) of a thread record line; thread designations
// hold no commas.
QByteArray withThreadValue(const QByteArray &line, int index, const QByteArray &value)
{
    QList<QByteArray> values = line.split(',');
    values[index - 1] = value;
    return values.join(',');
}

// A material record line is "name","category",yield: the yield follows the last comma; a
// property record line ends in the endurance strength the same way.
QByteArray withYield(const QByteArray &line, const QByteArray &value) { return line.left(line.lastIndexOf(',') + 1) + value; }

// A file of the largest count whose records are padded to make it 50 MiB, its last
// record cut short, so the whole file is read before the fault shows. Each name carries its
// record's number, since the property table refuses a name twice.
QByteArray fiftyMegabytes(const QString &file, const QByteArray &firstRecord)
{
    constexpr int count = 32767;
    const qsizetype lineLength = 50 * 1024 * 1024 / count + 1;
    QByteArray padded = firstRecord;
    const qsizetype padding = padded.indexOf('"', 1);
    padded.insert(padding, QByteArray(lineLength - firstRecord.size() - 1, 'P'));
    QByteArray out = QByteArray::number(count) + '\n';
    out.reserve(count * lineLength + 16);
    for (int r = 1; r < count; ++r)
        out += QByteArray(padded).replace(padding, 5, QByteArray::number(r).rightJustified(5, '0')) + '\n';
    const qsizetype cut = isThreadFile(file) ? afterComma(padded, 11) : padded.lastIndexOf(',') + 1;
    return out + padded.left(cut);
}

QByteArray garbage()
{
    QByteArray out(4096, '\0');
    quint32 x = 2463534242u;
    for (char &c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xff);
    }
    out[0] = '\xff'; // no digit, sign or blank can start the count
    return out;
}

// Content of the faulty file, for faults that are a content.
QByteArray faultyContent(const QString &file, Fault fault)
{
    const QByteArray real = realTable(file);
    QList<QByteArray> lines = recordLines(real);
    const int count = lines.front().trimmed().toInt();
    const bool thread = isThreadFile(file);
    QByteArray &first = lines[1];
    QByteArray &last = lines.back();
    switch (fault) {
    case Fault::Empty:
        return QByteArray();
    case Fault::Garbage:
        return garbage();
    case Fault::Count0:
        lines.front() = "0";
        return joinLines(lines);
    case Fault::CountMinus1:
        lines.front() = "-1";
        return joinLines(lines);
    case Fault::Count32768:
        lines.front() = "32768";
        return joinLines(lines);
    case Fault::CountHuge:
        lines.front() = "99999999999";
        return joinLines(lines);
    case Fault::CountAboveRecords:
        lines.front() = QByteArray::number(count + 1);
        return joinLines(lines);
    case Fault::RecordCut:
        last = thread ? last.left(afterComma(last, 11)) : last.left(last.lastIndexOf(',') + 1);
        return lines.join('\n');
    case Fault::UnterminatedQuote:
        // The last quote of the last record goes: its value runs on to the end of the file.
        last.remove(last.lastIndexOf('"'), 1);
        return joinLines(lines);
    case Fault::TextForNumber:
        first = thread ? withThreadValue(first, 3, "deep") : withYield(first, "high");
        return joinLines(lines);
    case Fault::TrailingLetters:
        first = thread ? withThreadValue(first, 2, first.split(',')[1] + "in") : withYield(first, first.mid(first.lastIndexOf(',') + 1) + "ksi");
        return joinLines(lines);
    case Fault::Crlf:
        return QByteArray(real).replace("\n", "\r\n");
    case Fault::ByteOrderMark:
        return "\xEF\xBB\xBF" + real;
    case Fault::File50MB:
        return fiftyMegabytes(file, first);
    case Fault::Line1MB:
        first = thread ? withThreadValue(first, 4, QByteArray(1024 * 1024, 'x')) : withYield(first, QByteArray(1024 * 1024, 'x'));
        return joinLines(lines);
    case Fault::NegativeValue:
        // A diameter no thread has; a yield that gave a torque of -653 in-lbs.
        first = thread ? withThreadValue(first, 2, "-0.25") : withYield(first, "-92");
        return joinLines(lines);
    case Fault::NegativeArea:
        first = thread ? withThreadValue(first, 10, "-.1419") : withYield(first, "-.001");
        return joinLines(lines);
    case Fault::HugeValue:
        // Near the single-precision maximum: a torque of "Infinity" or of 38 digits.
        first = thread ? withThreadValue(first, 2, "3" + QByteArray(38, '0')) : withYield(first, "1" + QByteArray(38, '0'));
        return joinLines(lines);
    case Fault::MarkupValue:
        first = thread ? withThreadValue(first, 3, kMarkup) : withYield(first, kMarkup);
        return joinLines(lines);
    case Fault::Missing:
    case Fault::Unreadable:
    case Fault::Directory:
    case Fault::Pipe:
        break;
    }
    return real;
}

// A program directory with the four shipped tables, then one of them made faulty.
struct ProgramDir {
    test::FixtureDir dir;

    ProgramDir()
    {
        for (const QString &f : {QStringLiteral("DIMUNC.CSV"), QStringLiteral("DIMUNF.CSV"), QStringLiteral("DIMUNEF.CSV"),
                                 materialFileName(), materialPropertiesFileName()})
            dir.write(f, realTable(f));
    }
    QString path(const QString &file) const { return QDir(dir.path()).filePath(file); }

    void plant(const QString &file, Fault fault)
    {
        const QString p = path(file);
        QFile::remove(p);
        switch (fault) {
        case Fault::Missing:
            return;
        case Fault::Directory:
            QVERIFY(QDir(dir.path()).mkdir(file));
            return;
        case Fault::Pipe:
            // Opening a pipe for reading waits for a writer: a reader that tried would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0644), 0);
            return;
        case Fault::Unreadable: {
            dir.write(file, realTable(file));
            QVERIFY(QFile::setPermissions(p, QFileDevice::Permissions()));
            QFile probe(p);
            if (probe.open(QIODevice::ReadOnly)) {
                // Run with the right to read any file (as root): a link to a file that is gone
                // is the file that stands there by name and still cannot be opened.
                probe.close();
                qInfo("this process reads files without read permission: a dangling link stands in");
                QFile::remove(p);
                QVERIFY(QFile::link(path(QStringLiteral("gone-") + file), p));
            }
            return;
        }
        default:
            dir.write(file, faultyContent(file, fault));
        }
    }

    // Puts the shipped table back, whatever stood there.
    void repair(const QString &file)
    {
        const QString p = path(file);
        QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(dir.path()).rmdir(file);
        QFile::remove(p);
        dir.write(file, realTable(file));
    }
};

struct Program {
    ProgramDir data;
    test::ProgramFixture program{data.dir.path()};
    CalculationState &state = program.state;
    QStringList &warnings = program.warnings;
    std::unique_ptr<MainWindow> &main = program.main;

    QStringList boxes() const
    {
        QStringList out;
        for (int b = 1; b <= kValueBoxCount; ++b)
            out << main->valueBoxText(ValueBox(b));
        return out;
    }
};

bool operator==(const ThreadRecord &a, const ThreadRecord &b) { return a.designation == b.designation && a.numbers == b.numbers; }

bool sameState(const CalculationState &a, const CalculationState &b)
{
    return a.thread == b.thread && a.materialName == b.materialName && a.yieldStrength == b.yieldStrength &&
           a.nutFactor == b.nutFactor && a.yieldShare == b.yieldShare && a.threadMark == b.threadMark &&
           a.materialMark == b.materialMark && a.selectionProgress() == b.selectionProgress();
}

// The thread and the material window name their lists alike, so one helper serves both.
static_assert(std::string_view(threadwin::kList) == std::string_view(materialwin::kList));
QStringList entries(QWidget *window) { return test::entries(window->findChild<QListWidget *>(threadwin::kList)); }

void clickEntry(QWidget *window, int row) { test::clickItem(window->findChild<QListWidget *>(threadwin::kList)->item(row)); }

using test::press;

QStringList threadFields(QWidget *window)
{
    QStringList out;
    for (int n = 1; n <= kThreadFieldCount; ++n)
        out << window->findChild<QLineEdit *>(threadFieldName(ThreadField(n)))->text();
    return out;
}

// The record a look-up must yield for a designation: the last one of that name in the file.
ThreadRecord lastRecordNamed(const QString &file, const QString &designation)
{
    const ThreadLoad table = parseThreadTable(realTable(file), file);
    ThreadRecord found;
    for (const ThreadRecord &r : table.table.records)
        if (r.designation == designation)
            found = r;
    return found;
}

const char *seriesButton(const QString &file)
{
    for (const SeriesButton &b : kSeriesButtons)
        if (file == QLatin1String(seriesInfo(b.series).fileName))
            return b.objectName;
    return nullptr;
}

} // namespace

class BadDataFilesTest : public QObject {
    Q_OBJECT
private slots:
    void badFile_data();
    void badFile();

    void warningsArePlainText_data();
    void warningsArePlainText();
    void longDesignationGivesAShortMessage();

private:
    void threadFile(const QString &file, Fault fault, const QString &faultText, int record);
    void materialFile(Fault fault, const QString &faultText, int record);
    void propertiesFile(Fault fault, const QString &faultText, int record);
    void checkWarning(const QStringList &warnings, const QString &file, const QString &faultText, int record);
};

void BadDataFilesTest::badFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("faultText"); // empty: the file reads as the shipped table
    QTest::addColumn<int>("record");        // the record the message must name, 0 for none

    for (const QString &file : {QStringLiteral("DIMUNC.CSV"), QStringLiteral("DIMUNF.CSV"), QStringLiteral("DIMUNEF.CSV"),
                                materialFileName(), materialPropertiesFileName()}) {
        const bool thread = isThreadFile(file);
        const QString cutShort = thread                   ? QStringLiteral("ends in the middle of the record")
                                 : isPropertiesFile(file) ? QStringLiteral("ends before the endurance strength")
                                                          : QStringLiteral("ends before the yield strength");
        // The value a material or property record ends with.
        const QString lastNumber = isPropertiesFile(file) ? QStringLiteral("endurance strength") : QStringLiteral("yield strength");
        const QList<QByteArray> lines = recordLines(realTable(file));
        const int count = lines.front().trimmed().toInt();
        const QByteArray first = lines[1];
        const QString badNumber = thread ? QString::fromLatin1(first.split(',')[1]) + "in" : QString::fromLatin1(first.mid(first.lastIndexOf(',') + 1)) + "ksi";
        const struct {
            const char *name;
            Fault fault;
            QString text;
            int record;
        } rows[] = {
            {"missing", Fault::Missing, "the file is missing", 0},
            {"empty", Fault::Empty, "the file is empty", 0},
            {"unreadable", Fault::Unreadable, "the file cannot be read", 0},
            {"a folder in its place", Fault::Directory, "a folder stands where the file should be", 0},
            {"a pipe in its place", Fault::Pipe, "a pipe or device stands where the file should be", 0},
            {"binary garbage", Fault::Garbage, "is not a text file in UTF-8 or Windows-1252", 0},
            {"count 0", Fault::Count0, "the record count 0 is below 1", 0},
            {"count -1", Fault::CountMinus1, "the record count -1 is below 1", 0},
            {"count 32768", Fault::Count32768, "\"32768\" is not a whole number", 0},
            {"count 99999999999", Fault::CountHuge, "\"99999999999\" is not a whole number", 0},
            {"count larger than the records", Fault::CountAboveRecords,
             QStringLiteral("the file ends before record %1 of %1").arg(count + 1), count + 1},
            {"record cut in the middle", Fault::RecordCut, cutShort, count},
            {"unterminated quote", Fault::UnterminatedQuote, "a double quote opened here is never closed", count},
            {"text where a number belongs", Fault::TextForNumber, thread ? "\"deep\", is not a number" : "\"high\" is not a number", 1},
            {"number with trailing letters", Fault::TrailingLetters, QStringLiteral("\"%1\"").arg(badNumber), 1},
            {"CRLF line ends", Fault::Crlf, QString(), 0},
            {"UTF-8 byte-order mark", Fault::ByteOrderMark, QString(), 0},
            {"50 MB file", Fault::File50MB, cutShort, 32767},
            {"line of 1 MB", Fault::Line1MB, "\"xxxxxxxx", 1},
            {"negative value", Fault::NegativeValue,
             thread ? QStringLiteral("value 2 of 22, \"-0.25\", is not possible as a diameter")
                    : QStringLiteral("the %1 \"-92\" is not possible (0 to 1000 ksi)").arg(lastNumber), 1},
            {"negative area", Fault::NegativeArea,
             thread ? QStringLiteral("value 10 of 22, \"-.1419\", is not possible as an area")
                    : QStringLiteral("the %1 \"-.001\" is not possible").arg(lastNumber), 1},
            {"value near the float maximum", Fault::HugeValue,
             thread ? QStringLiteral("value 2 of 22, \"3%1\", is not possible as a diameter").arg(QString(38, '0'))
                    : QStringLiteral("the %1 \"1%2\" is not possible").arg(lastNumber, QString(38, '0')), 1},
            {"markup as a value", Fault::MarkupValue,
             thread ? QStringLiteral("value 3 of 22, \"<img src=/dev/zero>\", is not a number")
                    : QStringLiteral("the %1 \"<img src=/dev/zero>\" is not a number").arg(lastNumber), 1},
        };
        for (const auto &r : rows)
            QTest::addRow("%s: %s", qPrintable(file), r.name) << file << int(r.fault) << r.text << r.record;
    }
}

void BadDataFilesTest::badFile()
{
    QFETCH(QString, file);
    QFETCH(int, fault);
    QFETCH(QString, faultText);
    QFETCH(int, record);
    if (isThreadFile(file))
        threadFile(file, Fault(fault), faultText, record);
    else if (isPropertiesFile(file))
        propertiesFile(Fault(fault), faultText, record);
    else
        materialFile(Fault(fault), faultText, record);
}

void BadDataFilesTest::checkWarning(const QStringList &warnings, const QString &file, const QString &faultText, int record)
{
    QCOMPARE(warnings.size(), 1);
    const QString &w = warnings.front();
    QVERIFY2(w.startsWith(file), qPrintable(w));
    QVERIFY2(w.contains(faultText), qPrintable(w));
    if (record > 0)
        QVERIFY2(w.contains(QStringLiteral("record %1").arg(record)), qPrintable(w));
    // A message to read, even when the bad value is a megabyte long.
    QVERIFY2(w.size() < 300, qPrintable(w.left(300)));
}

void BadDataFilesTest::threadFile(const QString &file, Fault fault, const QString &faultText, int record)
{
    Program p;
    p.data.plant(file, fault);
    if (QTest::currentTestFailed())
        return;
    const QString other = file == QLatin1String("DIMUNC.CSV") ? QStringLiteral("DIMUNF.CSV") : QStringLiteral("DIMUNC.CSV");
    const char *otherButton = seriesButton(other);

    // A thread accepted earlier and another one clicked since: what the bad file must leave alone.
    {
        ThreadWindow earlier(*p.main, p.main->services(), p.main.get());
        earlier.show();
        press(&earlier, otherButton);
        clickEntry(&earlier, 0);
        press(&earlier, threadwin::kOk);
    }
    ThreadWindow window(*p.main, p.main->services(), p.main.get());
    window.show();
    press(&window, otherButton);
    clickEntry(&window, 1);
    const CalculationState stateBefore = p.state;
    const QStringList boxesBefore = p.boxes();
    const QStringList fieldsBefore = threadFields(&window);
    QVERIFY(p.warnings.isEmpty());

    press(&window, seriesButton(file));

    if (faultText.isEmpty()) {
        // Read as the shipped table it wraps.
        QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
        const QStringList expected = parseThreadTable(realTable(file), file).table.designations();
        QCOMPARE(entries(&window), expected);
        clickEntry(&window, expected.size() - 1);
        QVERIFY(p.state.thread == lastRecordNamed(file, expected.back()));
        press(&window, threadwin::kOk);
        QCOMPARE(p.main->valueBoxText(ValueBox::ThreadForm), expected.back());
        QCOMPARE(p.main->valueBoxText(ValueBox::TensileArea), formatNumber(p.state.thread.value(TensileStressArea)));
        QVERIFY(p.warnings.isEmpty());
        return;
    }

    checkWarning(p.warnings, file, faultText, record);
    QVERIFY(window.isVisible());
    QCOMPARE(entries(&window), QStringList());
    QVERIFY(sameState(p.state, stateBefore));
    QCOMPARE(p.boxes(), boxesBefore);
    QCOMPARE(threadFields(&window), fieldsBefore);

    // Still usable: another series lists, a click takes a whole record, OK hands it over.
    press(&window, otherButton);
    const QStringList designations = entries(&window);
    QCOMPARE(designations, parseThreadTable(realTable(other), other).table.designations());
    clickEntry(&window, designations.size() - 1);
    QVERIFY(p.state.thread == lastRecordNamed(other, designations.back()));
    press(&window, threadwin::kOk);
    QVERIFY(!window.isVisible());
    QCOMPARE(p.main->valueBoxText(ValueBox::ThreadForm), designations.back());
    QCOMPARE(p.state.threadMark, CalculationState::kChosen);
    QCOMPARE(p.warnings.size(), 1);
}

void BadDataFilesTest::materialFile(Fault fault, const QString &faultText, int record)
{
    const QString file = materialFileName();
    Program p;
    const QVector<MaterialRecord> shipped = parseMaterialTable(realTable(file), file).records;
    QVERIFY(shipped.size() > 1);
    // A material taken over earlier: what the bad file must leave alone.
    {
        MaterialWindow earlier(*p.main, p.main->services(), p.main.get());
        earlier.show();
        clickEntry(&earlier, 1);
        press(&earlier, materialwin::kOk);
    }
    QVERIFY(p.state.materialMark == CalculationState::kChosen);
    const CalculationState stateBefore = p.state;
    const QStringList boxesBefore = p.boxes();

    p.data.plant(file, fault);
    if (QTest::currentTestFailed())
        return;
    MaterialWindow window(*p.main, p.main->services(), p.main.get());
    window.show();
    QCoreApplication::processEvents();

    if (faultText.isEmpty()) {
        // Read as the shipped table it wraps.
        QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
        QStringList expected;
        for (const MaterialRecord &r : shipped)
            expected << r.name;
        QStringList shown = entries(&window);
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, expected);
        clickEntry(&window, 0);
        const QString name = entries(&window).front();
        const MaterialRecord *r = lastMaterialNamed(shipped, name);
        QVERIFY(r);
        QCOMPARE(p.state.materialName, name);
        QCOMPARE(p.state.yieldStrength, r->yieldStrength);
        press(&window, materialwin::kOk);
        QCOMPARE(p.main->valueBoxText(ValueBox::Material), name);
        QCOMPARE(p.main->valueBoxText(ValueBox::MaterialCategory), r->category);
        QVERIFY(p.warnings.isEmpty());
        return;
    }

    QTRY_VERIFY(!p.warnings.isEmpty()); // told once the window is on screen
    QCoreApplication::processEvents();
    checkWarning(p.warnings, file, faultText, record);
    QVERIFY(window.isVisible());
    QCOMPARE(entries(&window), QStringList());
    QVERIFY(sameState(p.state, stateBefore));
    QCOMPARE(p.boxes(), boxesBefore);

    // Still usable: with the file put right, OK takes the file's first record over, whole.
    p.data.repair(file);
    press(&window, materialwin::kOk);
    QVERIFY(!window.isVisible());
    QCOMPARE(p.main->valueBoxText(ValueBox::Material), shipped.front().name);
    QCOMPARE(p.main->valueBoxText(ValueBox::YieldStrength), formatNumber(shipped.front().yieldStrength));
    QCOMPARE(p.main->valueBoxText(ValueBox::MaterialCategory), shipped.front().category);
    QCOMPARE(p.state.yieldStrength, shipped.front().yieldStrength);
    QCOMPARE(p.state.materialName, shipped.front().name); // name, yield and category of one record
    QCOMPARE(p.warnings.size(), 1);
}

void BadDataFilesTest::propertiesFile(Fault fault, const QString &faultText, int record)
{
    const QString file = materialPropertiesFileName();
    ProgramDir data;
    data.plant(file, fault);
    if (QTest::currentTestFailed())
        return;
    const MaterialPropertiesRead read = readMaterialProperties(data.dir.path());

    if (faultText.isEmpty()) {
        // Read as the shipped table it wraps.
        QVERIFY2(!read.error, qPrintable(read.error ? read.error->message() : QString()));
        const QVector<MaterialProperties> shipped = parseMaterialProperties(realTable(file), file).records;
        QCOMPARE(read.records.size(), shipped.size());
        for (int i = 0; i < shipped.size(); ++i) {
            QCOMPARE(read.records[i].name, shipped[i].name);
            QCOMPARE(read.records[i].tensileKsi, shipped[i].tensileKsi);
        }
        return;
    }

    QVERIFY(read.error);
    checkWarning({read.error->message()}, file, faultText, record);
    QVERIFY(read.records.isEmpty());
}

namespace {

// What the warning box showed: its text and the format it read the text in.
struct ShownBox {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    int count = 0;
};

// Watches for the program's own warning box and closes it, noting what it showed.
void noteWarningBoxes(const std::shared_ptr<ShownBox> &shown, const std::shared_ptr<bool> &watching)
{
    if (!*watching)
        return;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
            shown->text = box->text();
            shown->format = box->textFormat();
            ++shown->count;
            box->accept();
        }
    QTimer::singleShot(10, [shown, watching] { noteWarningBoxes(shown, watching); });
}

} // namespace

void BadDataFilesTest::warningsArePlainText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("says");
    // A value, and a designation quoted in "no longer in the file": both come from a file.
    QTest::newRow("yield strength") << materialFileName() << QStringLiteral("the yield strength \"<img src=/dev/zero>\" is not a number");
    QTest::newRow("designation") << QStringLiteral("DIMUNC.CSV") << QStringLiteral("the designation \"<img src=/dev/zero>\" is no longer in the file");
}

// Through the real warning box: markup in a message is shown as its letters, never loaded.
void BadDataFilesTest::warningsArePlainText()
{
    QFETCH(QString, file);
    QFETCH(QString, says);
    ProgramDir data;
    CalculationState state;
    AppServices services;
    services.dataDir = data.dir.path();
    services.quit = [] {};
    MainWindow main(state, services);
    main.show();
    auto shown = std::make_shared<ShownBox>();
    auto watching = std::make_shared<bool>(true);
    noteWarningBoxes(shown, watching);
    const auto stop = qScopeGuard([watching] { *watching = false; });

    if (file == materialFileName()) {
        data.plant(file, Fault::MarkupValue);
        MaterialWindow window(main, main.services(), &main);
        window.show();
        QTRY_COMPARE(shown->count, 1);
    } else {
        QList<QByteArray> lines = recordLines(realTable(file));
        lines[1] = withThreadValue(lines[1], 1, kMarkup);
        data.dir.write(file, joinLines(lines));
        ThreadWindow window(main, main.services(), &main);
        window.show();
        press(&window, seriesButton(file));
        QCOMPARE(entries(&window).front(), QString::fromLatin1(kMarkup));
        data.repair(file);
        clickEntry(&window, 0);
        QTRY_COMPARE(shown->count, 1);
    }
    QCOMPARE(shown->format, Qt::PlainText);
    QVERIFY2(shown->text.startsWith(file) && shown->text.contains(says), qPrintable(shown->text));
}

void BadDataFilesTest::longDesignationGivesAShortMessage()
{
    // A designation of 10 KB lists, and once gone from the file it is quoted cut short.
    Program p;
    const QString file = QStringLiteral("DIMUNF.CSV");
    QList<QByteArray> lines = recordLines(realTable(file));
    const QByteArray designation(10 * 1024, 'L');
    lines[1] = withThreadValue(lines[1], 1, '"' + designation + '"');
    p.data.dir.write(file, joinLines(lines));
    ThreadWindow window(*p.main, p.main->services(), p.main.get());
    window.show();
    press(&window, seriesButton(file));
    QVERIFY(p.warnings.isEmpty());
    QCOMPARE(entries(&window).front().size(), designation.size());
    p.data.repair(file);
    clickEntry(&window, 0);
    checkWarning(p.warnings, file, QStringLiteral("the designation \"%1...\" is no longer in the file").arg(QString(80, 'L')), 0);
}

QTEST_MAIN(BadDataFilesTest)
#include "tst_bad_data_files.moc"
