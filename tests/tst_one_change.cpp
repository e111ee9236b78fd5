// One user action is one operation of the calculation and one changed(): every kind of
// action, through the real windows, counted by the signal and by the open torque chart,
// which rebuilds (reads its files, resets its table) once per change.
#include "app/main_window.h"
#include "chart/torque_chart_names.h"
#include "joint/joint_details_names.h"
#include "materials/material_window.h"
#include "materials/material_window_names.h"
#include "nutfactor/nut_factor_window_names.h"
#include "test_support.h"
#include "threads/thread_window.h"
#include "threads/thread_window_names.h"

#include <QtTest>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace torvex;

namespace {

const QString kShippedData = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");
const QString kB7 = QStringLiteral("ASTM A193 B7, to 2 1/2 in.");

enum class Action {
    ThreadButton,       // way A: the torque to 0, then the window opens
    ThreadCaption,      // way B: the yellow lamp alone too
    SeriesButton,       // lists designations, changes nothing of the calculation
    DesignationClick,
    DesignationKey,     // the first Down in the list
    ThreadOk,
    ThreadDoubleClick,  // its first click chooses, the double-click takes over: two actions
    ThreadCancel,
    ThreadEscape,
    MaterialClick,
    MaterialOk,
    MaterialDoubleClick,
    MaterialCancel,
    MaterialCloseBox,
    NutFactorDefault,
    NutFactorTable,     // a double-click on a value of the table
    NutFactorFriction,  // Use K in the friction dialog
    YieldFraction,      // any item of the percentage menus
    Calculate,
};

struct Program : test::ProgramFixture {
    Program() : test::ProgramFixture(kShippedData) {}

    void trigger(const char *name) { test::trigger(main.get(), name); }
    template <typename W = QWidget> W *mainPart(const char *name) const { return test::part<W>(main.get(), name); }

    // A thread and a material taken over, so Calculate shows; then the chart and the joint
    // details opened, the two windows that only follow the calculation.
    void setUp()
    {
        test::chooseThread(*this, threadwin::kCoarse, QStringLiteral("1/2-13 UNC"));
        test::chooseMaterial(*this, kGrade5);
        QVERIFY(main->isCalculateShown());
        trigger(mainwin::kTorqueChart);
        trigger(mainwin::kJointDetails);
        QCoreApplication::processEvents();
        chart = main->findChild<QWidget *>(QString::fromLatin1(chartwin::kWindow));
        QVERIFY(chart);
        QVERIFY(main->findChild<QWidget *>(QString::fromLatin1(jointwin::kWindow)));
    }
    static void clickEntry(QListWidget *list, const QString &text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(text));
        test::clickItem(found.front());
    }
    QAbstractItemModel *chartModel() const
    {
        return chart->findChild<QTableView *>(QString::fromLatin1(chartwin::kTable))->model();
    }

    QWidget *chart = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Action)

class OneChangeTest : public QObject {
    Q_OBJECT
private slots:
    void oneChangePerAction_data();
    void oneChangePerAction();
    void everyYieldFractionItemIsOneChange();
};

void OneChangeTest::oneChangePerAction_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("changes");
    QTest::newRow("thread button, way A") << Action::ThreadButton << 1;
    QTest::newRow("Thread Form caption, way B") << Action::ThreadCaption << 1;
    QTest::newRow("series button") << Action::SeriesButton << 0;
    QTest::newRow("designation clicked") << Action::DesignationClick << 1;
    QTest::newRow("designation by the first Down") << Action::DesignationKey << 1;
    QTest::newRow("thread OK") << Action::ThreadOk << 1;
    QTest::newRow("designation double-clicked: click and take-over") << Action::ThreadDoubleClick << 2;
    QTest::newRow("thread Cancel") << Action::ThreadCancel << 1;
    QTest::newRow("thread Escape") << Action::ThreadEscape << 1;
    QTest::newRow("material clicked") << Action::MaterialClick << 1;
    QTest::newRow("material OK") << Action::MaterialOk << 1;
    QTest::newRow("material double-clicked: click and take-over") << Action::MaterialDoubleClick << 2;
    QTest::newRow("material Cancel") << Action::MaterialCancel << 1;
    QTest::newRow("material close box") << Action::MaterialCloseBox << 1;
    QTest::newRow("nut factor .2 (default)") << Action::NutFactorDefault << 1;
    QTest::newRow("nut factor table, a value double-clicked") << Action::NutFactorTable << 1;
    QTest::newRow("nut factor from friction, Use K") << Action::NutFactorFriction << 1;
    QTest::newRow("50% of Yield (default)") << Action::YieldFraction << 1;
    QTest::newRow("Calculate") << Action::Calculate << 1;
}

void OneChangeTest::oneChangePerAction()
{
    QFETCH(Action, action);
    QFETCH(int, changes);
    Program p;
    p.setUp();
    QSignalSpy changed(&p.main->calculation(), &Calculation::changed);
    QSignalSpy rebuilt(p.chartModel(), &QAbstractItemModel::modelReset);

    // The windows the action happens in, opened (and prepared) before the count starts.
    std::unique_ptr<ThreadWindow> threads;
    std::unique_ptr<MaterialWindow> materials;
    QListWidget *list = nullptr;
    switch (action) {
    case Action::SeriesButton:
    case Action::DesignationClick:
    case Action::DesignationKey:
    case Action::ThreadOk:
    case Action::ThreadDoubleClick:
    case Action::ThreadCancel:
    case Action::ThreadEscape:
        threads = std::make_unique<ThreadWindow>(*p.main, p.main->services(), p.main.get());
        threads->show();
        list = threads->findChild<QListWidget *>(threadwin::kList);
        if (action != Action::SeriesButton)
            QTest::mouseClick(threads->findChild<QPushButton *>(threadwin::kFine), Qt::LeftButton);
        if (action == Action::ThreadOk || action == Action::ThreadCancel || action == Action::ThreadEscape)
            test::clickItem(list->item(3));
        break;
    case Action::MaterialClick:
    case Action::MaterialOk:
    case Action::MaterialDoubleClick:
    case Action::MaterialCancel:
    case Action::MaterialCloseBox:
        materials = std::make_unique<MaterialWindow>(*p.main, p.main->services(), p.main.get());
        materials->show();
        list = materials->findChild<QListWidget *>(materialwin::kList);
        if (action == Action::MaterialOk || action == Action::MaterialCancel || action == Action::MaterialCloseBox)
            Program::clickEntry(list, kB7);
        break;
    case Action::NutFactorTable:
        p.trigger(mainwin::kNutFactorTable);
        break;
    default:
        break;
    }
    changed.clear();
    rebuilt.clear();

    int changesWhenShown = -1; // for the actions that open a modal window: counted once it shows
    int rebuildsWhenShown = -1;
    const auto countThenClose = [&](QWidget *modal) {
        changesWhenShown = int(changed.count());
        rebuildsWhenShown = int(rebuilt.count());
        static_cast<QDialog *>(modal)->reject();
    };
    switch (action) {
    case Action::ThreadButton:
        test::whenModalShows(countThenClose);
        QTest::mouseClick(p.mainPart(mainwin::kThreadButton), Qt::LeftButton);
        break;
    case Action::ThreadCaption:
        test::whenModalShows(countThenClose);
        QTest::mouseDClick(p.mainPart(mainwin::kThreadCaption), Qt::LeftButton);
        break;
    case Action::SeriesButton:
        QTest::mouseClick(threads->findChild<QPushButton *>(threadwin::kExtraFine), Qt::LeftButton);
        QVERIFY(list->count() > 0);
        break;
    case Action::DesignationClick:
        test::clickItem(list->item(2));
        break;
    case Action::DesignationKey:
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(p.state.thread.designation, list->item(0)->text());
        break;
    case Action::ThreadOk:
        QTest::mouseClick(threads->findChild<QPushButton *>(threadwin::kOk), Qt::LeftButton);
        break;
    case Action::ThreadDoubleClick:
        test::doubleClickItem(list->item(2));
        QVERIFY(!threads->isVisible());
        break;
    case Action::ThreadCancel:
        QTest::mouseClick(threads->findChild<QPushButton *>(threadwin::kCancel), Qt::LeftButton);
        break;
    case Action::ThreadEscape:
        QTest::keyClick(threads.get(), Qt::Key_Escape);
        QVERIFY(!threads->isVisible());
        break;
    case Action::MaterialClick:
        Program::clickEntry(list, kB7);
        break;
    case Action::MaterialOk:
        QTest::mouseClick(materials->findChild<QPushButton *>(materialwin::kOk), Qt::LeftButton);
        break;
    case Action::MaterialDoubleClick:
        test::doubleClickItem(list->findItems(kB7, Qt::MatchExactly).front());
        QVERIFY(!materials->isVisible());
        break;
    case Action::MaterialCancel:
        QTest::mouseClick(materials->findChild<QPushButton *>(materialwin::kCancel), Qt::LeftButton);
        break;
    case Action::MaterialCloseBox:
        materials->close();
        break;
    case Action::NutFactorDefault:
        p.trigger(mainwin::kNutFactorDefault);
        break;
    case Action::NutFactorTable: {
        QWidget *table = p.main->findChild<QWidget *>(QString::fromLatin1(nutwin::kWindow));
        QVERIFY(table);
        QTest::mouseDClick(table->findChild<QWidget *>(nutwin::valueCell(3)), Qt::LeftButton);
        break;
    }
    case Action::NutFactorFriction:
        test::whenModalShows([](QWidget *modal) {
            QTest::mouseClick(modal->findChild<QPushButton *>(QString::fromLatin1(frictionwin::kUseK)), Qt::LeftButton);
        });
        p.trigger(mainwin::kNutFactorFriction);
        QVERIFY(p.state.nutFactor != kDefaultNutFactor);
        break;
    case Action::YieldFraction:
        p.trigger(mainwin::kPercentDefault);
        break;
    case Action::Calculate:
        QTest::mouseClick(p.mainPart(mainwin::kCalculate), Qt::LeftButton);
        QCOMPARE(p.main->valueBoxText(ValueBox::Torque), QStringLiteral("54"));
        break;
    }
    if (action == Action::ThreadButton || action == Action::ThreadCaption) {
        QVERIFY2(changesWhenShown >= 0, "the thread window did not open");
        QCOMPARE(changesWhenShown, changes);
        QCOMPARE(rebuildsWhenShown, changes);
        return; // closing the window was an action of its own
    }
    QCOMPARE(int(changed.count()), changes);
    // The chart follows each change once: one rebuild, its files read once.
    QCOMPARE(int(rebuilt.count()), changes);
}

void OneChangeTest::everyYieldFractionItemIsOneChange()
{
    Program p;
    p.setUp();
    QSignalSpy changed(&p.main->calculation(), &Calculation::changed);
    QSignalSpy rebuilt(p.chartModel(), &QAbstractItemModel::modelReset);
    for (const mainwin::PercentItem &item : mainwin::kPercentItems) {
        changed.clear();
        rebuilt.clear();
        p.trigger(item.name);
        QCOMPARE(p.state.yieldShare, item.fraction);
        QCOMPARE(int(changed.count()), 1);
        QCOMPARE(int(rebuilt.count()), 1);
    }
}

QTEST_MAIN(OneChangeTest)
#include "tst_one_change.moc"
