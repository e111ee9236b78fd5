// The main window as the user meets it: start-up state, the traffic light, the menu
// bar, the torque box writes of the two ways into the thread window and of the material
// window, and Exit.
#include "app/main_window.h"
#include "test_support.h"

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
    T *find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QString text(const char *name) const { return find(name)->text(); }
    bool shown(const char *name) const { return !window->findChild<QWidget *>(QString::fromLatin1(name))->isHidden(); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QString::fromLatin1(name)); }
};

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
    void menuBar_data();
    void menuBar();
    void openingASelectionWindowWritesZero_data();
    void openingASelectionWindowWritesZero();
    void valueBoxesCannotBeEdited();
    void exitClosesEveryWindow();
};

void MainWindowTest::startUp()
{
    Fixture f;
    QCOMPARE(f.window->objectName(), QStringLiteral("Form1"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("TORVEX"));
    QCOMPARE(f.state.nutFactor, 0.2f);
    QCOMPARE(f.state.yieldFraction, 0.5f);
    QCOMPARE(f.text("Text11"), QStringLiteral("0.2"));
    QCOMPARE(f.text("Text12"), QStringLiteral("50"));
    QCOMPARE(f.text("Text10"), QString());
    for (const char *box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"})
        QCOMPARE(f.text(box), QString());
    QVERIFY(f.shown("Picture3"));
    QVERIFY(!f.shown("Picture2"));
    QVERIFY(!f.shown("Picture1"));
    QVERIFY(!f.shown("Command3D2"));
    QCOMPARE(f.text("Label12"), QStringLiteral("Recommended Torque, ft-lbs."));
    QVERIFY(!f.window->windowIcon().isNull());
    QCOMPARE(f.window->findChild<QWidget *>("ClientArea")->size(), QSize(457, 364));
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
    QWidget *client = window.findChild<QWidget *>(QStringLiteral("ClientArea"));
    QCOMPARE(client->mapToGlobal(QPoint(0, 0)), QPoint(86, 92));
    QCOMPARE(client->size(), QSize(457, 364));
    QVERIFY(window.frameGeometry().contains(window.geometry()));
}

void MainWindowTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("Text1") << "Text1" << QRect(184, 24, 97, 22) << QString();
    QTest::newRow("thread caption") << "Label1" << QRect(96, 24, 81, 25) << "Thread Form";
    QTest::newRow("database caption") << "Label14" << QRect(336, 24, 105, 49) << "Basic Screw Dimension Database";
    QTest::newRow("Text2") << "Text2" << QRect(184, 48, 97, 22) << QString();
    QTest::newRow("minor section caption") << "Label5" << QRect(24, 120, 153, 17) << "Section at Minor Diamter, sq. in.";
    QTest::newRow("minor diameter caption") << "Label4" << QRect(8, 96, 169, 17) << "Basic Minor Diameter (internal), in.";
    QTest::newRow("Text6") << "Text6" << QRect(184, 144, 97, 22) << QString();
    QTest::newRow("material box") << "Text7" << QRect(104, 176, 177, 22) << QString();
    QTest::newRow("material caption") << "Label7" << QRect(16, 176, 81, 17) << "Material";
    QTest::newRow("material database caption") << "Label15" << QRect(336, 176, 89, 33) << "Material Property Database";
    QTest::newRow("yield caption") << "Label8" << QRect(32, 200, 145, 17) << "Material Yield Strength, ksi";
    QTest::newRow("nut factor box") << "Text11" << QRect(184, 232, 41, 22) << "0.2";
    QTest::newRow("nut factor caption") << "Label11" << QRect(96, 240, 81, 17) << "Nut Factor";
    QTest::newRow("percent caption") << "Label13" << QRect(80, 264, 97, 33) << "Percent of Yield for Torque Calculation";
    QTest::newRow("percent box") << "Text12" << QRect(184, 264, 41, 22) << "50";
    QTest::newRow("torque box") << "Text10" << QRect(184, 304, 97, 22) << QString();
    QTest::newRow("torque caption") << "Label12" << QRect(32, 304, 145, 17) << "Recommended Torque, ft-lbs.";
    QTest::newRow("thread button") << "Command3D1" << QRect(288, 24, 40, 40) << QString();
    QTest::newRow("material button") << "Command3D3" << QRect(288, 176, 40, 40) << QString();
    QTest::newRow("calculate") << "Command3D2" << QRect(72, 328, 89, 25) << "Calculate";
    QTest::newRow("red") << "Picture3" << QRect(16, 320, 32, 32) << QString();
    QTest::newRow("yellow") << "Picture2" << QRect(16, 320, 32, 32) << QString();
    QTest::newRow("green") << "Picture1" << QRect(16, 320, 32, 32) << QString();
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
    QCOMPARE(int(f.state.selectionProgress), threadMark + materialMark);
    QCOMPARE(f.shown("Picture3"), red);
    QCOMPARE(f.shown("Picture2"), yellow);
    QCOMPARE(f.shown("Picture1"), green);
    QCOMPARE(f.shown("Command3D2"), calculate);
    QCOMPARE(f.window->isCalculateShown(), calculate);
}

void MainWindowTest::wayBShowsYellowUntilTheNextUpdate()
{
    Fixture f;
    f.state.threadMark = f.state.materialMark = 5;
    f.window->runSelectionProgressUpdate();
    f.window->setValueBox(ValueBox::Torque, QStringLiteral("54"));
    // Double-click "Thread Form", then cancel the thread window.
    test::whenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QTest::mouseDClick(f.find("Label1"), Qt::LeftButton);
    QCOMPARE(f.text("Text10"), QStringLiteral("0"));
    QVERIFY(f.shown("Picture2"));
    QVERIFY(!f.shown("Picture1"));
    QVERIFY(!f.shown("Picture3"));
    QVERIFY(f.shown("Command3D2"));
    // The next update finds both chosen and brings green back.
    f.window->runSelectionProgressUpdate();
    QVERIFY(f.shown("Picture1"));
    QVERIFY(!f.shown("Picture2"));

    // With nothing chosen, an update after way B leaves yellow and adds red on top.
    Fixture g;
    test::whenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QTest::mouseDClick(g.find("Label1"), Qt::LeftButton);
    g.window->runSelectionProgressUpdate();
    QVERIFY(g.shown("Picture3"));
    QVERIFY(g.shown("Picture2"));
    QVERIFY(!g.shown("Command3D2"));
}

void MainWindowTest::menuBar_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "mnuFile" << QStringList{"mnuFPrint=&Print Report...", "mnuFExit=E&xit"};
    QTest::newRow("Reference") << "mnuRef"
                               << QStringList{"mnuRefBH=Bolt Head Markings", "mnuRefPro=Basic Profile Diagram",
                                              "mnuRefChart=Torque Chart..."};
    QTest::newRow("Bolt Head Markings") << "mnuRefBH"
                                        << QStringList{"BHA193=ASTM A 193", "BHA320=ASTM A 320", "BHA325=ASTM A 325",
                                                       "BHA354=ASTM A 354", "BHA449=ASTM A 449", "BHA490=ASTM A 490",
                                                       "BHSAE429=SAE J 429"};
    QTest::newRow("Options") << "mnuOptions" << QStringList{"mnuONut=Nut Factor", "mnuOPerc=Percentage of Yield for Torque"};
    QTest::newRow("Nut Factor") << "mnuONut" << QStringList{"mnuONut1=.2 (default)", "mnuONut2=Access Nut Factor Table"};
    QTest::newRow("Percentage") << "mnuOPerc" << QStringList{"mnuOPerc1=50% of Yield (default)", "mnuOPerc2=User Defined"};
    QTest::newRow("User Defined") << "mnuOPerc2"
                                  << QStringList{"mnuOPerc10=10%", "mnuOPerc20=20%", "mnuOPerc30=30%", "mnuOPerc40=40%",
                                                 "mnuPerc50=50%", "mnuOPerc60=60%", "mnuOPerc70=70%", "mnuOPerc80=80%",
                                                 "mnuOPerc90=90%", "mnuOPerc100=100%"};
    QTest::newRow("Help") << "mnuHelp" << QStringList{"mnuHContent=&Contents", "mnuHAbout=&About TORVEX...."};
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
    QTest::newRow("thread button") << "Command3D1" << false << "Form2";
    QTest::newRow("thread caption") << "Label1" << true << "Form2";
    QTest::newRow("material button") << "Command3D3" << false << "screw3";
    QTest::newRow("material caption") << "Label7" << true << "screw3";
}

void MainWindowTest::openingASelectionWindowWritesZero()
{
    QFETCH(QString, opener);
    QFETCH(bool, doubleClick);
    QFETCH(QString, window);
    Fixture f;
    f.window->setValueBox(ValueBox::Torque, QStringLiteral("54"));
    f.find("Label12")->setText(QStringLiteral("Recommended Torque, in-lbs."));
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
    QCOMPARE(f.text("Text10"), QStringLiteral("0"));
    QCOMPARE(f.text("Label12"), QStringLiteral("Recommended Torque, in-lbs.")); // the caption keeps its unit
}

void MainWindowTest::valueBoxesCannotBeEdited()
{
    Fixture f;
    for (int i = 1; i <= 12; ++i) {
        QLabel *box = f.window->findChild<QLabel *>(QStringLiteral("Text%1").arg(i));
        QVERIFY(box);
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        QCOMPARE(box->textInteractionFlags() & Qt::TextEditable, Qt::TextInteractionFlags());
        QCOMPARE(box->frameShape(), QFrame::Box);
    }
    // Text9 and its caption lie below the client area and are never seen.
    QVERIFY(f.find("Text9")->isHidden());
    QVERIFY(f.find("Label9")->isHidden());
}

void MainWindowTest::exitClosesEveryWindow()
{
    Fixture f;
    auto *other = new QWidget(f.window, Qt::Window);
    other->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> watch(other);
    other->show();
    f.action("mnuFExit")->trigger();
    QCOMPARE(f.quits, 1);
    QVERIFY(!f.window->isVisible());
    QTRY_VERIFY(watch.isNull());
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
