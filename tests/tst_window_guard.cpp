// A window closed while one of its dialogs runs is deleted only after the dialog has ended:
// the guard on its own (nested guards too), then the torque chart closed from inside its
// save dialog (the program's hook and the real file dialog) and from inside the print dialog,
// and the joint analysis closed from inside the open dialog of its torque-tension test window.
// Each time the window must outlive its dialog, do nothing more once the dialog is over, and
// be deleted when control is back in the loop it was closed from.
#include "analysis/joint_analysis_names.h"
#include "analysis_window/joint_analysis_window.h"
#include "chart/torque_chart_names.h"
#include "chart/torque_chart_window.h"
#include "test_support.h"
#include "ui/window_guard.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace torvex;

namespace {

const QString kShippedData = QStringLiteral(TORVEX_SOURCE_DIR "/data");

// What a nested event loop does with a closed window: deletes it if nothing holds it back.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The print dialog, during which the user closes the window it was opened over.
class ClosingPrinter : public test::RecordingPrinter {
public:
    bool windowLivedThrough = false;
    std::optional<int> askCopies(QWidget *parent) override
    {
        QPointer<QWidget> window = parent->window();
        window->close();
        runDeferredDeletes();
        windowLivedThrough = !window.isNull();
        return test::RecordingPrinter::askCopies(parent);
    }
};

enum class Dialog { SaveHook, RealFileDialog, Print };

} // namespace

Q_DECLARE_METATYPE(Dialog)

class WindowGuardTest : public QObject {
    Q_OBJECT
private slots:
    void holdsTheDeletion_data();
    void holdsTheDeletion();
    void chartClosedDuringItsDialog_data();
    void chartClosedDuringItsDialog();
    void analysisClosedDuringItsTensionTestDialog();
};

void WindowGuardTest::holdsTheDeletion_data()
{
    QTest::addColumn<int>("guards");
    QTest::newRow("one guard") << 1;
    QTest::newRow("two, nested") << 2;
}

void WindowGuardTest::holdsTheDeletion()
{
    QFETCH(int, guards);
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    auto *child = new QWidget(window); // a guard made from a window's widget guards the window
    {
        WindowGuard outer(window);
        std::optional<WindowGuard> inner;
        if (guards == 2)
            inner.emplace(child);
        QVERIFY(!outer.windowClosed());
        window->close();
        runDeferredDeletes();
        QVERIFY(window);
        QVERIFY(outer.windowClosed());
        inner.reset();
        runDeferredDeletes();
        QVERIFY(window); // the outer guard holds it still
    }
    runDeferredDeletes();
    QVERIFY(window.isNull());
}

void WindowGuardTest::chartClosedDuringItsDialog_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::newRow("save dialog (the program's hook)") << Dialog::SaveHook;
    QTest::newRow("save dialog (Qt's file dialog)") << Dialog::RealFileDialog;
    QTest::newRow("print dialog") << Dialog::Print;
}

void WindowGuardTest::chartClosedDuringItsDialog()
{
    QFETCH(Dialog, dialog);
    ClosingPrinter printer;
    test::ProgramFixture p(kShippedData, &printer);
    test::FixtureDir out;
    const QString path = out.path() + QStringLiteral("/chart.csv");

    AppServices services = p.main->services();
    bool livedThrough = false;
    QPointer<QWidget> window;
    if (dialog == Dialog::SaveHook) {
        services.saveFileName = [&](QWidget *, const QString &, const QString &) {
            window->close();
            runDeferredDeletes();
            livedThrough = !window.isNull();
            return path; // chosen, but the window is gone: nothing is written
        };
    } else if (dialog == Dialog::RealFileDialog) {
        services.saveFileName = nullptr;
        test::whenModalShows([&](QWidget *modal) {
            QVERIFY(qobject_cast<QFileDialog *>(modal));
            window->close();
            runDeferredDeletes();
            livedThrough = !window.isNull();
            static_cast<QFileDialog *>(modal)->reject();
        });
    }
    // A chart with rows: one without them is refused before any dialog.
    p.main->calculation().clickMaterial(std::pair(QStringLiteral("ASTM A193 B7, to 2 1/2 in."), 105.0f));
    window = new TorqueChartWindow(p.main->calculation(), services, p.main.get());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(!static_cast<TorqueChartWindow *>(window.data())->chart().rows.isEmpty());
    test::press(window, dialog == Dialog::Print ? chartwin::kPrint : chartwin::kExport);

    QVERIFY(dialog == Dialog::Print ? printer.windowLivedThrough : livedThrough);
    QVERIFY(printer.documents.isEmpty());
    QVERIFY(!QFile::exists(path));
    QVERIFY(p.warnings.isEmpty());
    runDeferredDeletes();
    QVERIFY(window.isNull());
}

void WindowGuardTest::analysisClosedDuringItsTensionTestDialog()
{
    // The torque-tension test window is a child of the Joint Analysis window: closing that one
    // while the test's open dialog runs must leave both until the dialog is over.
    test::ProgramFixture p(kShippedData);
    AppServices services = p.main->services();
    QPointer<QWidget> analysis;
    QPointer<QWidget> test;
    bool livedThrough = false;
    services.openFileName = [&](QWidget *, const QString &) {
        analysis->close();
        runDeferredDeletes();
        livedThrough = !analysis.isNull() && !test.isNull();
        return QStringLiteral("/chosen/after/the/close.csv");
    };
    analysis = newJointAnalysisWindow(*p.main, services, p.main.get());
    analysis->setAttribute(Qt::WA_DeleteOnClose);
    analysis->show();
    test::press(analysis, analysiswin::kTensionTest);
    test = test::visibleTopLevel(tensiontestwin::kWindow);
    QVERIFY(test);
    test::press(test, tensiontestwin::kBrowse);
    QVERIFY(livedThrough);
    QVERIFY(test);
    QVERIFY(test->findChild<QLineEdit *>(QString::fromLatin1(tensiontestwin::kFile))->text().isEmpty());
    runDeferredDeletes();
    QVERIFY(analysis.isNull());
    QVERIFY(test.isNull());
}

QTEST_MAIN(WindowGuardTest)
#include "tst_window_guard.moc"
