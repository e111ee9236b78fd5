// The main window as the user meets it: start-up state, the traffic light, the menu
// bar, the torque box writes of the two ways into the thread window and of the material
// window, and Exit.
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "ui/help_viewer.h"
#include "materials/material_window_names.h"
#include "reference/bolt_head_charts.h"
#include "test_support.h"
#include "threads/thread_window_names.h"

#include <QtTest>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace torvex;

namespace {

struct Fixture : test::ProgramFixture {
    MainWindow *window = main.get();
    template <typename T = QLabel>
    T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QString text(const QString &name) const { return find(name)->text(); }
    QString text(ValueBox box) const { return text(valueBoxName(box)); }
    bool shown(const QString &name) const { return !window->findChild<QWidget *>(name)->isHidden(); }
    QAction *action(const QString &name) const { return window->findChild<QAction *>(name); }
};

// A menu entry as the menu bar test lists it: object name, "=", text.
QString entry(const char *name, const char *text) { return QString::fromLatin1(name) + '=' + QString::fromLatin1(text); }
QString chartEntry(BoltHeadChart chart, const char *text) { return entry(boltHeadChartSpec(chart).menuName, text); }

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startUp();
    void opensWithItsClientAreaAt86x92();
    void layout_data();
    void layout();
    void selectionProgress_data();
    void selectionProgress();
    void wayBShowsYellowUntilTheNextUpdate();
    void wayBThenOkWithoutAChoiceRunsTheUpdate_data();
    void wayBThenOkWithoutAChoiceRunsTheUpdate();
    void menuBar_data();
    void menuBar();
    void openingASelectionWindowWritesZero_data();
    void openingASelectionWindowWritesZero();
    void valueBoxesCannotBeEdited();
    void exitClosesEveryWindow();
    void exitClosesOnlyTheProgramsWindows();
};

void MainWindowTest::startUp()
{
    Fixture f;
    QCOMPARE(f.window->objectName(), QString::fromLatin1(mainwin::kWindow));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("TORVEX"));
    QCOMPARE(f.state.nutFactor, 0.2f);
    QCOMPARE(f.state.yieldShare, 0.5f);
    QCOMPARE(f.text(ValueBox::NutFactor), QStringLiteral("0.2"));
    QCOMPARE(f.text(ValueBox::PercentYield), QStringLiteral("50"));
    QCOMPARE(f.text(ValueBox::Torque), QString());
    for (int b = int(ValueBox::ThreadForm); b <= int(ValueBox::MaterialCategory); ++b)
        QCOMPARE(f.text(ValueBox(b)), QString());
    QVERIFY(f.shown(mainwin::kRedLamp));
    QVERIFY(!f.shown(mainwin::kYellowLamp));
    QVERIFY(!f.shown(mainwin::kGreenLamp));
    QVERIFY(!f.shown(mainwin::kCalculate));
    QCOMPARE(f.text(mainwin::kTorqueCaption), QStringLiteral("Recommended Torque, ft-lbs."));
    QVERIFY(!f.window->windowIcon().isNull());
    QCOMPARE(f.window->findChild<QWidget *>(mainwin::kClientArea)->size(), QSize(457, 364));
}

// The program places its window before showing it: the client area, below the menu bar and
// inside the frame, lands at (86, 92) on the screen, the frame and title bar outside it.
void MainWindowTest::opensWithItsClientAreaAt86x92()
{
    CalculationState state;
    AppServices services;
    MainWindow window(state, services);
    window.placeAtStartPosition();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *client = window.findChild<QWidget *>(mainwin::kClientArea);
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(86, 92));
    QCOMPARE(client->size(), QSize(457, 364));
    QVERIFY(window.frameGeometry().contains(window.geometry()));
}

void MainWindowTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    using namespace mainwin;
    QTest::newRow("Text1") << valueBoxName(ValueBox::ThreadForm) << QRect(184, 24, 97, 22) << QString();
    QTest::newRow("thread caption") << QString(kThreadCaption) << QRect(96, 24, 81, 25) << "Thread Form";
    QTest::newRow("database caption") << QString(kThreadDatabaseCaption) << QRect(336, 24, 105, 49) << "Basic Screw Dimension Database";
    QTest::newRow("Text2") << valueBoxName(ValueBox::MajorDia) << QRect(184, 48, 97, 22) << QString();
    QTest::newRow("major diameter caption") << QString(kMajorDiaCaption) << QRect(48, 48, 129, 17) << "Basic Major Diameter, in.";
    QTest::newRow("Text3") << valueBoxName(ValueBox::PitchDia) << QRect(184, 72, 97, 22) << QString();
    QTest::newRow("pitch diameter caption") << QString(kPitchDiaCaption) << QRect(56, 72, 121, 17) << "Basic Pitch Diameter, in.";
    QTest::newRow("Text4") << valueBoxName(ValueBox::MinorDia) << QRect(184, 96, 97, 22) << QString();
    QTest::newRow("Text5") << valueBoxName(ValueBox::MinorSection) << QRect(184, 120, 97, 22) << QString();
    QTest::newRow("tensile area caption") << QString(kTensileAreaCaption) << QRect(32, 144, 145, 17) << "Tensile Stress Area, sq. in.";
    QTest::newRow("minor section caption") << QString(kMinorSectionCaption) << QRect(24, 120, 153, 17) << "Section at Minor Diamter, sq. in.";
    QTest::newRow("minor diameter caption") << QString(kMinorDiaCaption) << QRect(8, 96, 169, 17) << "Basic Minor Diameter (internal), in.";
    QTest::newRow("Text6") << valueBoxName(ValueBox::TensileArea) << QRect(184, 144, 97, 22) << QString();
    QTest::newRow("material box") << valueBoxName(ValueBox::Material) << QRect(104, 176, 177, 22) << QString();
    QTest::newRow("material caption") << QString(kMaterialCaption) << QRect(16, 176, 81, 17) << "Material";
    QTest::newRow("material database caption") << QString(kMaterialDatabaseCaption) << QRect(336, 176, 89, 33) << "Material Property Database";
    QTest::newRow("yield caption") << QString(kYieldCaption) << QRect(32, 200, 145, 17) << "Material Yield Strength, ksi";
    QTest::newRow("Text8") << valueBoxName(ValueBox::YieldStrength) << QRect(184, 200, 97, 22) << QString();
    QTest::newRow("nut factor box") << valueBoxName(ValueBox::NutFactor) << QRect(184, 232, 41, 22) << "0.2";
    QTest::newRow("nut factor caption") << QString(kNutFactorCaption) << QRect(96, 240, 81, 17) << "Nut Factor";
    QTest::newRow("percent caption") << QString(kPercentCaption) << QRect(80, 264, 97, 33) << "Percent of Yield for Torque Calculation";
    QTest::newRow("percent box") << valueBoxName(ValueBox::PercentYield) << QRect(184, 264, 41, 22) << "50";
    QTest::newRow("torque box") << valueBoxName(ValueBox::Torque) << QRect(184, 304, 97, 22) << QString();
    QTest::newRow("torque caption") << QString(kTorqueCaption) << QRect(32, 304, 145, 17) << "Recommended Torque, ft-lbs.";
    QTest::newRow("thread button") << QString(kThreadButton) << QRect(288, 24, 40, 40) << QString();
    QTest::newRow("material button") << QString(kMaterialButton) << QRect(288, 176, 40, 40) << QString();
    QTest::newRow("calculate") << QString(kCalculate) << QRect(72, 328, 89, 25) << "Calculate";
    QTest::newRow("red") << QString(kRedLamp) << QRect(16, 320, 32, 32) << QString();
    QTest::newRow("yellow") << QString(kYellowLamp) << QRect(16, 320, 32, 32) << QString();
    QTest::newRow("green") << QString(kGreenLamp) << QRect(16, 320, 32, 32) << QString();
}

void MainWindowTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    Fixture f;
    QWidget *w = f.window->findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), geometry);
    if (auto *label = qobject_cast<QLabel *>(w); label && label->pixmap().isNull())
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(w))
        QCOMPARE(button->text(), text);
}

void MainWindowTest::selectionProgress_data()
{
    QTest::addColumn<int>("threadMark");
    QTest::addColumn<int>("materialMark");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("yellow");
    QTest::addColumn<bool>("green");
    QTest::addColumn<bool>("calculate");
    QTest::newRow("nothing chosen") << 0 << 0 << true << false << false << false;
    QTest::newRow("thread only") << 5 << 0 << false << true << false << false;
    QTest::newRow("material only") << 0 << 5 << false << true << false << false;
    QTest::newRow("both") << 5 << 5 << false << false << true << true;
}

void MainWindowTest::selectionProgress()
{
    QFETCH(int, threadMark);
    QFETCH(int, materialMark);
    QFETCH(bool, red);
    QFETCH(bool, yellow);
    QFETCH(bool, green);
    QFETCH(bool, calculate);
    Fixture f;
    f.state.threadMark = qint16(threadMark);
    f.state.materialMark = qint16(materialMark);
    f.window->runSelectionProgressUpdate();
    QCOMPARE(int(f.state.selectionProgress()), threadMark + materialMark);
    QCOMPARE(f.shown(mainwin::kRedLamp), red);
    QCOMPARE(f.shown(mainwin::kYellowLamp), yellow);
    QCOMPARE(f.shown(mainwin::kGreenLamp), green);
    QCOMPARE(f.shown(mainwin::kCalculate), calculate);
    QCOMPARE(f.window->isCalculateShown(), calculate);
}

void MainWindowTest::wayBShowsYellowUntilTheNextUpdate()
{
    Fixture f;
    f.state.threadMark = f.state.materialMark = 5;
    f.window->runSelectionProgressUpdate();
    test::setValueBox(*f.window, ValueBox::Torque, QStringLiteral("54"));
    // Double-click "Thread Form", then cancel the thread window.
    test::whenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QTest::mouseDClick(f.find(mainwin::kThreadCaption), Qt::LeftButton);
    QCOMPARE(f.text(ValueBox::Torque), QStringLiteral("0"));
    QVERIFY(f.shown(mainwin::kYellowLamp));
    QVERIFY(!f.shown(mainwin::kGreenLamp));
    QVERIFY(!f.shown(mainwin::kRedLamp));
    QVERIFY(f.shown(mainwin::kCalculate));
    // The next update finds both chosen and brings green back.
    f.window->runSelectionProgressUpdate();
    QVERIFY(f.shown(mainwin::kGreenLamp));
    QVERIFY(!f.shown(mainwin::kYellowLamp));

    // With nothing chosen, an update after way B leaves yellow and adds red on top.
    Fixture g;
    test::whenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QTest::mouseDClick(g.find(mainwin::kThreadCaption), Qt::LeftButton);
    g.window->runSelectionProgressUpdate();
    QVERIFY(g.shown(mainwin::kRedLamp));
    QVERIFY(g.shown(mainwin::kYellowLamp));
    QVERIFY(!g.shown(mainwin::kCalculate));
}

// OK in the thread window with nothing chosen in this opening hands nothing over, but it
// runs the selection progress update as every OK does: after way B's yellow lamp, green comes
// back where both marks stand, and yellow stays beside red where none does.
void MainWindowTest::wayBThenOkWithoutAChoiceRunsTheUpdate_data()
{
    QTest::addColumn<qint16>("mark"); // of both the thread and the material
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("yellow");
    QTest::addColumn<bool>("green");
    QTest::newRow("both chosen") << qint16(5) << false << false << true;
    QTest::newRow("none chosen") << qint16(0) << true << true << false;
}

void MainWindowTest::wayBThenOkWithoutAChoiceRunsTheUpdate()
{
    QFETCH(qint16, mark);
    QFETCH(bool, red);
    QFETCH(bool, yellow);
    QFETCH(bool, green);
    Fixture f;
    f.state.threadMark = f.state.materialMark = mark;
    f.window->runSelectionProgressUpdate();
    const QString shownThread = f.text(ValueBox::ThreadForm);
    bool yellowWhileOpen = false;
    test::whenModalShows([&](QWidget *modal) {
        yellowWhileOpen = f.shown(mainwin::kYellowLamp);
        QTest::mouseClick(modal->findChild<QPushButton *>(threadwin::kOk), Qt::LeftButton);
    });
    QTest::mouseDClick(f.find(mainwin::kThreadCaption), Qt::LeftButton);
    QVERIFY(yellowWhileOpen);
    QCOMPARE(f.shown(mainwin::kRedLamp), red);
    QCOMPARE(f.shown(mainwin::kYellowLamp), yellow);
    QCOMPARE(f.shown(mainwin::kGreenLamp), green);
    QCOMPARE(f.shown(mainwin::kCalculate), green);
    QCOMPARE(f.text(ValueBox::ThreadForm), shownThread);
    QCOMPARE(f.state.threadMark, mark);
}

void MainWindowTest::menuBar_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    using namespace mainwin;
    QTest::newRow("File") << QString(kFileMenu) << QStringList{entry(kPrint, "&Print Report..."), entry(kExit, "E&xit")};
    QTest::newRow("Reference") << QString(kReferenceMenu)
                               << QStringList{entry(kBoltHeadMenu, "Bolt Head Markings"), entry(kProfile, "Basic Profile Diagram"),
                                              entry(kTorqueChart, "Torque Chart...")};
    QTest::newRow("Bolt Head Markings") << QString(kBoltHeadMenu)
                                        << QStringList{chartEntry(BoltHeadChart::A193, "ASTM A 193"),
                                                       chartEntry(BoltHeadChart::A320, "ASTM A 320"),
                                                       chartEntry(BoltHeadChart::A325, "ASTM A 325"),
                                                       chartEntry(BoltHeadChart::A354, "ASTM A 354"),
                                                       chartEntry(BoltHeadChart::A449, "ASTM A 449"),
                                                       chartEntry(BoltHeadChart::A490, "ASTM A 490"),
                                                       chartEntry(BoltHeadChart::SAE429, "SAE J 429")};
    QTest::newRow("Options") << QString(kOptionsMenu)
                             << QStringList{entry(kNutFactorMenu, "Nut Factor"), entry(kPercentMenu, "Percentage of Yield for Torque"),
                                            entry(kJointDetails, "Joint &Details..."),
                                            entry(kJointAnalysis, "Joint &Analysis...")};
    QTest::newRow("Nut Factor") << QString(kNutFactorMenu)
                                << QStringList{entry(kNutFactorDefault, ".2 (default)"), entry(kNutFactorTable, "Access Nut Factor Table"),
                                               entry(kNutFactorFriction, "From Friction Coefficients...")};
    QTest::newRow("Percentage") << QString(kPercentMenu)
                                << QStringList{entry(kPercentDefault, "50% of Yield (default)"), entry(kPercentUserMenu, "User Defined")};
    QStringList userDefined;
    for (int percent = 10; percent <= 100; percent += 10)
        userDefined << test::percentItemName(percent) + '=' + QString::number(percent) + '%';
    QTest::newRow("User Defined") << QString(kPercentUserMenu) << userDefined;
    QTest::newRow("Help") << QString(kHelpMenu) << QStringList{entry(kHelpContents, "&Contents"), entry(kAbout, "&About TORVEX....")};
}

void MainWindowTest::menuBar()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    Fixture f;
    QMenu *m = f.window->findChild<QMenu *>(menu);
    QVERIFY(m);
    QStringList actual;
    for (QAction *a : m->actions()) {
        QVERIFY(!a->isCheckable());
        QVERIFY(a->isEnabled());
        actual << a->objectName() + "=" + a->text();
    }
    QCOMPARE(actual, items);
}

void MainWindowTest::openingASelectionWindowWritesZero_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("window");
    QTest::newRow("thread button") << QString(mainwin::kThreadButton) << false << QString(threadwin::kWindow);
    QTest::newRow("thread caption") << QString(mainwin::kThreadCaption) << true << QString(threadwin::kWindow);
    QTest::newRow("material button") << QString(mainwin::kMaterialButton) << false << QString(materialwin::kWindow);
    QTest::newRow("material caption") << QString(mainwin::kMaterialCaption) << true << QString(materialwin::kWindow);
}

void MainWindowTest::openingASelectionWindowWritesZero()
{
    QFETCH(QString, opener);
    QFETCH(bool, doubleClick);
    QFETCH(QString, window);
    Fixture f;
    // The second worked example of the torque calculation: 3 in-lbs.
    f.state.thread.value(BasicMajorDia) = 0.1f;
    f.state.thread.value(TensileStressArea) = 0.006f;
    f.state.yieldStrength = 50;
    f.state.threadMark = f.state.materialMark = CalculationState::kChosen;
    f.window->runSelectionProgressUpdate();
    QTest::mouseClick(f.find<QPushButton>(mainwin::kCalculate), Qt::LeftButton);
    QCOMPARE(f.text(ValueBox::Torque), QStringLiteral("3"));
    QCOMPARE(f.text(mainwin::kTorqueCaption), QStringLiteral("Recommended Torque, in-lbs."));
    QString opened;
    test::whenModalShows([&opened](QWidget *modal) {
        opened = modal->objectName();
        static_cast<QDialog *>(modal)->reject();
    });
    QWidget *w = f.window->findChild<QWidget *>(opener);
    if (doubleClick)
        QTest::mouseDClick(w, Qt::LeftButton);
    else
        QTest::mouseClick(w, Qt::LeftButton);
    QCOMPARE(opened, window);
    QCOMPARE(f.text(ValueBox::Torque), QStringLiteral("0"));
    QCOMPARE(f.text(mainwin::kTorqueCaption), QStringLiteral("Recommended Torque, in-lbs.")); // the caption keeps its unit
}

void MainWindowTest::valueBoxesCannotBeEdited()
{
    Fixture f;
    for (int i = 1; i <= kValueBoxCount; ++i) {
        QLabel *box = f.window->findChild<QLabel *>(valueBoxName(ValueBox(i)));
        QVERIFY(box);
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        QCOMPARE(box->textInteractionFlags() & Qt::TextEditable, Qt::TextInteractionFlags());
        QCOMPARE(box->frameShape(), QFrame::Box);
    }
    // Text9 and its caption lie below the client area and are never seen.
    QVERIFY(f.find(valueBoxName(ValueBox::MaterialCategory))->isHidden());
    QVERIFY(f.find(mainwin::kCategoryCaption)->isHidden());
}

void MainWindowTest::exitClosesEveryWindow()
{
    Fixture f;
    auto *other = new QWidget(f.window, Qt::Window);
    other->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> watch(other);
    other->show();
    f.action(mainwin::kExit)->trigger();
    QCOMPARE(f.quits, 1);
    QVERIFY(!f.window->isVisible());
    QTRY_VERIFY(watch.isNull());
}

// Exit closes the program's windows, every kind of them and the help viewer's, and leaves
// any other window of the process alone.
void MainWindowTest::exitClosesOnlyTheProgramsWindows()
{
    struct Viewer : HelpViewer {
        bool closed = false;
        void showContents(const QString &) override {}
        void closeAll() override { closed = true; }
    } viewer;
    test::ProgramFixture p(QString(), nullptr, &viewer);
    using namespace mainwin;
    const char *openers[] = {kNutFactorTable, kJointDetails, kTorqueChart, kProfile,
                             boltHeadChartSpec(BoltHeadChart::A193).menuName, boltHeadChartSpec(BoltHeadChart::SAE429).menuName};
    QList<QPointer<QWidget>> own;
    for (const char *name : openers) {
        const QList<QWidget *> before = p.main->findChildren<QWidget *>();
        p.main->findChild<QAction *>(QString::fromLatin1(name))->trigger();
        QWidget *opened = nullptr;
        for (QWidget *w : p.main->findChildren<QWidget *>())
            if (w->isWindow() && w->isVisible() && !before.contains(w))
                opened = w;
        QVERIFY2(opened, name);
        own << opened;
    }
    // Opened again, each comes to the front instead of a second copy.
    const int windows = int(p.main->findChildren<QWidget *>().size());
    for (const char *name : openers)
        p.main->findChild<QAction *>(QString::fromLatin1(name))->trigger();
    QCOMPARE(int(p.main->findChildren<QWidget *>().size()), windows);

    QWidget stranger;
    stranger.show();
    p.main->findChild<QAction *>(QString::fromLatin1(kExit))->trigger();
    QCOMPARE(p.quits, 1);
    QVERIFY(viewer.closed);
    for (const QPointer<QWidget> &w : own)
        QTRY_VERIFY(w.isNull());
    QVERIFY(stranger.isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
