#pragma once

#include "app/main_window.h"
#include "base/torque.h"
#include "joint/joint_details.h"
#include "ui/report_printer.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace torvex::test {

// The torque box's captions in the two inch units, as the tests compare them.
inline QString torqueCaptionFtLbs() { return torqueCaption(TorqueUnit::FootPounds); } // "Recommended Torque, ft-lbs."
inline QString torqueCaptionInLbs() { return torqueCaption(TorqueUnit::InchPounds); } // "Recommended Torque, in-lbs."
// A box of the calculation written directly, outside any user action, announced as every
// change is: for a scene a test sets up, which no operation of the product offers.
struct CalculationAccess {
    static void writeBox(Calculation &calculation, ValueBox box, const QString &text)
    {
        calculation.box(box) = text;
        emit calculation.changed();
    }
};
// A main window's box written directly, outside any user action, for a scene a test sets up.
inline void setValueBox(MainWindow &window, ValueBox box, const QString &text)
{
    CalculationAccess::writeBox(window.calculation(), box, text);
}

// A temporary program directory holding fixture files written by the test itself.
class FixtureDir {
public:
    FixtureDir();
    QString path() const { return m_dir.path(); }
    // Writes `content` as the file `name`; returns its full path.
    QString write(const QString &name, const QByteArray &content);

private:
    QTemporaryDir m_dir;
};

// The program as the tests run it: the calculation state and the main window, shown, over a
// data folder (a fixture folder of its own unless another is named), with quits counted and
// warnings and questions recorded instead of shown in a message box, and the save dialog answered with
// `savePath` (empty: a cancel) instead of shown.
struct ProgramFixture {
    explicit ProgramFixture(const QString &dataDir = QString(), ReportPrinter *printer = nullptr,
                            HelpViewer *help = nullptr);
    ~ProgramFixture();

    CalculationState state;
    FixtureDir dir;
    QStringList warnings;
    QStringList questions; // the yes-or-no questions asked, each answered with `answer`
    bool answer = false;
    int quits = 0;
    QString savePath;
    QStringList saveProposals; // the file names the save dialog was opened with
    QString openPath;          // the open dialog's answer (empty: a cancel)
    // The answer to the question about unsaved changes, and the questions asked.
    AppServices::Unsaved unsavedAnswer = AppServices::Unsaved::Discard;
    QStringList unsavedQuestions;
    std::unique_ptr<MainWindow> main;
};

// Stands in for the print dialog and the printer: answers the dialog with `copies` (none is
// a cancel), keeps every ended document, reports `pageLines` lines a page, and fails once
// where `failure` says.
class RecordingPrinter : public ReportPrinter {
public:
    enum Step { Begin, Line, End };
    struct Failure {
        int document = 0; // 1 for the first copy; 0 never fails
        Step step = Begin;
        int line = 0;     // for Line: the line that fails, from 1
        bool printerGone = false; // the failure is the printer's going: gonePrinter() names it
    };

    std::optional<int> copies = 1;
    int pageLines = 0;
    Failure failure;

    int dialogs = 0;
    QVector<QStringList> documents; // each ended document
    QVector<QImage> drawings;       // each drawing as the page shows it, on white, 300 dots wide
    int callsAfterFailure = 0;      // calls the printer still got after a step failed
    QString name = QStringLiteral("Recording printer");
    // Answered once by earlierPrinterGone(): the printer of an earlier print, gone since.
    QString goneSinceLastPrint;
    int dialogsBeforeEarlierAsked = -1; // the dialogs opened when earlierPrinterGone() was asked

    std::optional<int> askCopies(QWidget *parent) override;
    bool beginDocument() override;
    bool printLine(const QString &text) override;
    bool endDocument() override;
    int linesPerPage() override { return pageLines; }
    QString gonePrinter() const override { return m_gone ? name : QString(); }
    QString earlierPrinterGone() override;
    // A drawing is recorded as its heading, then "[drawing]" and the aspect it was given.
    bool printDrawing(const QString &heading, double aspect,
                      const std::function<void(QPainter &, const QRectF &)> &paint) override;

private:
    void note();
    bool failsHere(Step step);

    QStringList m_current;
    int m_begun = 0;
    bool m_failed = false;
    bool m_gone = false;
};

// How many objects of the window `parent` belongs to carry `name`: its menus and their
// popups count, windows of their own parented to it (a dialog) do not, and a menu and its
// own menu action, which share the menu's name, count once.
int namedInWindow(const QObject *parent, const QString &name);

// The child of `parent` of type T named `name` (a constant of a *_names.h header); a test
// failure, and null, when there is none, or when another object of the window carries the
// same name (a test would then find whichever comes first).
template <typename T>
T *part(const QObject *parent, const char *name)
{
    const QString wanted = QString::fromLatin1(name);
    const QString where = parent ? parent->objectName() : QStringLiteral("(none)");
    T *found = parent ? parent->findChild<T *>(wanted) : nullptr;
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no %1 \"%2\" in %3")
                                    .arg(QString::fromLatin1(T::staticMetaObject.className()), wanted, where)),
                     __FILE__, __LINE__);
    else if (const int named = namedInWindow(parent, wanted); named > 1)
        QTest::qFail(qPrintable(QStringLiteral("%1 objects named \"%2\" in %3").arg(named).arg(wanted, where)), __FILE__,
                     __LINE__);
    return found;
}

// The visible top-level window named `name`; null when none is open.
QWidget *visibleTopLevel(const char *name);

// Clicks the button `name` of `window` with the mouse, as the user would.
void press(const QWidget *window, const char *name);
// Triggers the menu item `name` of `window`, as a click on it would.
void trigger(const QWidget *window, const char *name);

// A thread chosen in the thread window as the user chooses it: the series button, a click on
// the designation and, with `ok`, OK.
void chooseThread(ProgramFixture &program, const char *seriesButton, const QString &designation, bool ok = true);
// A material clicked in the material window and, with `ok`, taken over with OK.
void chooseMaterial(ProgramFixture &program, const QString &name, bool ok = true);

// Runs pdftotext -layout on `pdf` and returns its text, or nothing if it cannot.
std::optional<QString> pdfText(const QString &pdf);

// The texts of a list's entries, top to bottom.
QStringList entries(const QListWidget *list);

// Clicks (or double-clicks) a list entry with the mouse, as the user would.
void clickItem(QListWidgetItem *item);
void doubleClickItem(QListWidgetItem *item);

// The object name of the Options > Percentage of Yield for Torque > User Defined item that
// sets `percent` per cent; empty when there is none.
QString percentItemName(int percent);
// The same name as the *_names.h constant it is; null when there is none.
const char *percentItem(int percent);

// While it lives, this process may write no file beyond `bytes`: the kernel then fails the
// write (EFBIG) as it fails one on a full disk (ENOSPC), after the same buffered writes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(quint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool set() const { return m_set; }

private:
    quint64 m_oldSoftLimit = 0;
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// The built program run as a script would run it: no display and no platform named, standard
// input fed and closed, standard output to a pipe or to `standardOutputFile`; `child` runs in
// the child before the program starts (a resource limit, a signal's disposition).
struct ProgramRun {
    int status = -1; // -1: it did not start, hung or was killed by a signal
    QByteArray out, err;
};
ProgramRun runBuiltProgram(const QString &program, const QStringList &arguments,
                           const QByteArray &standardInput = QByteArray(),
                           const QString &standardOutputFile = QString(), const std::function<void()> &child = {});

// Reads the FIFO `path` to its end on a thread of its own, so that a writer's open, which
// waits for a reader, can go on; `finish` waits for the end and gives what was read. A reader
// never started (no FIFO) gives nothing.
class FifoReader {
public:
    explicit FifoReader(const QString &path, bool start = true);
    ~FifoReader();
    QByteArray finish();

private:
    QString m_path;
    std::thread m_thread;
    QByteArray m_read;
};

// The joint details' inputs of the worked example the tests and the help share: 1/2-13 UNC
// of SAE J429 Grade 5 (yield 92 ksi, proof 85 ksi), K 0.2, 50 % of yield, the thread and
// material values as the tables hold them in single precision; a dry torque wrench, no
// tolerance.
JointInputs grade5HalfInch();
// The index of the tightening method whose label starts with `label` ("Strain-gauged");
// a test failure, and -1, when there is none.
int method(const char *label);

// NASA-STD-5020B (2021) Table 6, "Sample Data from 30 Torque-Tension Tests (Actual Test
// Data)": 10 bolts, each tested 3 times, at an effective torque of 450 in-lb, D 0.375 in.
inline constexpr int kTable6[3][10] = {
    {7760, 4010, 3587, 4635, 4920, 3797, 4462, 4940, 6220, 4780},
    {7229, 4310, 3900, 4322, 4475, 3812, 4132, 4219, 6100, 4685},
    {6080, 4291, 3054, 4804, 3910, 3303, 4090, 4550, 6062, 5180},
};
inline constexpr double kTable6Torque = 450;
inline constexpr double kTable6Diameter = 0.375;
// Table 6 as the standard lays it out: a row naming the bolts, one row a test.
QByteArray table6Csv();

// Runs `action` on the next modal dialog once it is showing (polling from a timer),
// so tests can drive windows that run their own event loop with exec().
void whenModalShows(std::function<void(QWidget *modal)> action, int timeoutMs = 5000);

} // namespace torvex::test
