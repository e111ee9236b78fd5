// The joint details window and the nut factor from friction dialog through the real main
// window over the shipped tables: live updates on every kind of change, the empty window
// before both choices, one copy, the worked example, the scatter, a bad property file,
// Copy and Print; the dialog's result, its take-over and its refusals.
#include "app/main_window.h"
#include "joint/joint_details_names.h"
#include "materials/material_window.h"
#include "app/main_window_names.h"
#include "threads/thread_window_names.h"
#include "nutfactor/nut_factor_window_names.h"
#include "test_support.h"
#include "threads/thread_window.h"
#include "ui/report_printer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace torvex;

namespace {

const QString kShipped = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QString kHalfInch = QStringLiteral("1/2-13 UNC");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");

QByteArray shippedFile(const QString &name)
{
    QFile f(kShipped + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using test::RecordingPrinter;

struct Program : test::ProgramFixture {
    // The shipped tables, or a fixture folder (`dir`) when `dataDir` is empty.
    explicit Program(const QString &dataDir = kShipped, ReportPrinter *printer = nullptr)
        : test::ProgramFixture(dataDir, printer)
    {
    }

    void trigger(const char *name) { test::trigger(main.get(), name); }
    static void press(QWidget *window, const char *name) { test::press(window, name); }
    static QListWidgetItem *entry(QWidget *window, const QString &text)
    {
        const auto found = window->findChild<QListWidget *>(QString::fromLatin1(threadwin::kList))->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    // A thread clicked in the thread window, taken over with OK or not.
    void clickThread(const QString &designation, bool ok)
    {
        ThreadWindow w(*main, main->services(), main.get());
        w.show();
        press(&w, threadwin::kCoarse);
        QListWidgetItem *item = entry(&w, designation);
        QVERIFY(item);
        test::clickItem(item);
        if (ok)
            press(&w, threadwin::kOk);
    }
    void clickMaterial(const QString &name, bool ok)
    {
        MaterialWindow w(*main, main->services(), main.get());
        w.show();
        QListWidgetItem *item = entry(&w, name);
        QVERIFY(item);
        test::clickItem(item);
        if (ok)
            press(&w, materialwin::kOk);
    }
    void chooseBoth()
    {
        clickThread(kHalfInch, true);
        clickMaterial(kGrade5, true);
    }
    void calculate() { press(main.get(), mainwin::kCalculate); }

    QWidget *details() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(jointwin::kWindow) && w->isVisible())
                return w;
        return nullptr;
    }
    QWidget *openDetails()
    {
        trigger(mainwin::kJointDetails);
        return details();
    }
    QString value(const QString &name) const
    {
        QLabel *l = details()->findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("(no label %1)").arg(name);
    }
    QString value(JointItem item) const { return value(jointwin::valueName(item)); }
    bool shows(const char *name) const { return !details()->findChild<QLabel *>(QString::fromLatin1(name))->isHidden(); }
    void setScatter(int method, double tolerance)
    {
        details()->findChild<QComboBox *>(QString::fromLatin1(jointwin::kMethod))->setCurrentIndex(method);
        details()->findChild<QDoubleSpinBox *>(QString::fromLatin1(jointwin::kTolerance))->setValue(tolerance);
    }
    QString box(ValueBox b) const { return main->valueBoxText(b); }
    // Fel-Pro C-670 (K 0.095) double-clicked in the nut factor table, opened if need be;
    // returns the table window, none if it did not open.
    QWidget *takeFelPro()
    {
        trigger(mainwin::kNutFactorTable);
        QWidget *table = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nutwin::kWindow) && w->isVisible())
                table = w;
        if (table)
            QTest::mouseDClick(table->findChild<QLabel *>(nutwin::valueCell(6)) /* Fel-Pro C-670 */, Qt::LeftButton);
        return table;
    }
};

// The values worked out from the choices; the inputs are shown before both are made.
const JointItem kWorkedOut[] = {JointItem::ClampLoadLbf, JointItem::ClampLoadKN,     JointItem::TorqueInLb,
                                JointItem::TorqueFtLb,   JointItem::TorqueNm,        JointItem::SizeRange,
                                JointItem::ProofPercent,   JointItem::TorqueAt75PercentProofInLb, JointItem::TorqueAt75PercentProofFtLb,
                                JointItem::PreloadMin,   JointItem::PreloadMax,      JointItem::PreloadMaxYieldPercent};

} // namespace

class JointDetailsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void menuItemsAtTheEnds();
    void oneCopy();
    void emptyUntilBothAreChosen_data();
    void emptyUntilBothAreChosen();
    void workedExample();
    void followsEveryChange_data();
    void followsEveryChange();
    void scatter_data();
    void scatter();
    void rowWithoutValueSaysWhy();
    void recordThatApplies_data();
    void recordThatApplies();
    void methodFollowsTheNutFactorUntilChosen();
    void toleranceUnitConverts();
    void badPropertyFile_data();
    void badPropertyFile();
    void copyPutsTheTextOnTheClipboard();
    void printPrintsTheSameLines();
    void frictionNutFactorTakenOver();
    void metricThreadInItsUnits();
    void toleranceKeptThroughAChangeOfSystem_data();
    void toleranceKeptThroughAChangeOfSystem();
    void frictionInputRefused_data();
    void frictionInputRefused();
};

void JointDetailsWindowTest::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(jointwin::kWindow))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void JointDetailsWindowTest::menuItemsAtTheEnds()
{
    Program p;
    const auto last = [&](const char *menu) {
        return p.main->findChild<QMenu *>(QString::fromLatin1(menu))->actions().last();
    };
    // The joint details stand last but for the joint analysis below them.
    const QList<QAction *> options = p.main->findChild<QMenu *>(QString::fromLatin1(mainwin::kOptionsMenu))->actions();
    QVERIFY(options.size() >= 2);
    QCOMPARE(options[options.size() - 2]->objectName(), QStringLiteral("mnuODetails"));
    QCOMPARE(options[options.size() - 2]->text(), QStringLiteral("Joint &Details..."));
    QCOMPARE(last(mainwin::kOptionsMenu)->objectName(), QStringLiteral("mnuOAnalysis"));
    QCOMPARE(last(mainwin::kNutFactorMenu)->objectName(), QStringLiteral("mnuONut3"));
    QCOMPARE(last(mainwin::kNutFactorMenu)->text(), QStringLiteral("From Friction Coefficients..."));
}

void JointDetailsWindowTest::oneCopy()
{
    Program p;
    QWidget *first = p.openDetails();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Joint Details"));
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!first->isModal());
    QPointer<QWidget> guard(first);
    QCOMPARE(p.openDetails(), first);
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        open += w->objectName() == QLatin1String(jointwin::kWindow);
    QCOMPARE(open, 1);
    // The main window stays usable while it is open.
    p.trigger(test::percentItem(60));
    QCOMPARE(p.box(ValueBox::PercentYield), QStringLiteral("60"));
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(p.openDetails());
}

void JointDetailsWindowTest::emptyUntilBothAreChosen_data()
{
    QTest::addColumn<bool>("thread");
    QTest::addColumn<bool>("material");
    QTest::addColumn<QString>("missing");
    QTest::newRow("nothing chosen") << false << false << "Choose a thread and a material.";
    QTest::newRow("thread only") << true << false << "Choose a material.";
    QTest::newRow("material only") << false << true << "Choose a thread.";
}

void JointDetailsWindowTest::emptyUntilBothAreChosen()
{
    QFETCH(bool, thread);
    QFETCH(bool, material);
    QFETCH(QString, missing);
    Program p;
    QVERIFY(p.openDetails());
    if (thread)
        p.clickThread(kHalfInch, true);
    if (material)
        p.clickMaterial(kGrade5, true);
    QCOMPARE(p.value(jointwin::kMissing), missing);
    QVERIFY(p.shows(jointwin::kMissing));
    for (JointItem item : kWorkedOut)
        QVERIFY2(p.value(item).isEmpty(), qPrintable(jointwin::valueName(item) + ": " + p.value(item)));
    QVERIFY(!p.shows(jointwin::kWarning));
    // The inputs of the choice made, and the options in force, are shown.
    QCOMPARE(p.value(JointItem::Thread), thread ? kHalfInch : QString());
    QCOMPARE(p.value(JointItem::MajorDia), thread ? QStringLiteral("0.5 in.") : QString());
    QCOMPARE(p.value(JointItem::Material), material ? kGrade5 : QString());
    QCOMPARE(p.value(JointItem::YieldStrength), material ? QStringLiteral("92 ksi") : QString());
    QCOMPARE(p.value(JointItem::NutFactor), QStringLiteral("0.2"));
    QCOMPARE(p.value(JointItem::YieldFraction), QStringLiteral("50 %"));
    // A thread clicked but not taken over is not chosen yet.
    if (!thread) {
        p.clickThread(kHalfInch, false);
        QCOMPARE(p.value(JointItem::Thread), QString());
        QVERIFY(p.value(JointItem::ClampLoadLbf).isEmpty());
    }
}

void JointDetailsWindowTest::workedExample()
{
    // 1/2-13 UNC, SAE J429 Grade 5 (92 ksi, proof 85 ksi), K 0.2, 50 %:
    // F = 0.5 · 92 · 0.1419 · 1000 = 6527.4 lbf, T = 0.2 · 0.5 · F = 652.74 in-lb.
    Program p;
    p.chooseBoth();
    QVERIFY(p.openDetails());
    QVERIFY(!p.shows(jointwin::kMissing));
    QVERIFY(!p.shows(jointwin::kFileProblem));
    const QList<QPair<JointItem, QString>> expected{
        {JointItem::Thread, "1/2-13 UNC"},
        {JointItem::MajorDia, "0.5 in."},
        {JointItem::StressArea, "0.1419 sq. in."},
        {JointItem::Material, kGrade5},
        {JointItem::YieldStrength, "92 ksi"},
        {JointItem::ClampLoadLbf, "6,527 lbf"},
        {JointItem::ClampLoadKN, "29.04 kN"},
        {JointItem::TorqueInLb, "652.7 in-lb"},
        {JointItem::TorqueFtLb, "54.4 ft-lb"},
        {JointItem::TorqueNm, "73.75 N·m"},
        {JointItem::ShownTorque, "not calculated yet"},
        {JointItem::SizeRange, "The material's values hold from 1/4 to 1 in.; this thread is 1/2 in.: inside"},
        // Proof load 85 · 0.1419 · 1000 = 12061.5 lbf; at 75 %: 0.1 · 9046.1 in-lb.
        {JointItem::ProofPercent, "54.12 %"},
        {JointItem::TorqueAt75PercentProofInLb, "904.6 in-lb"},
        {JointItem::TorqueAt75PercentProofFtLb, "75.38 ft-lb"},
        {JointItem::TorqueAt75PercentProofNm, "102.2 N·m"},
    };
    for (const auto &[item, text] : expected)
        QCOMPARE(p.value(item), text);
    p.calculate();
    QCOMPARE(p.box(ValueBox::Torque), QStringLiteral("54"));
    QCOMPARE(p.value(JointItem::ShownTorque), QStringLiteral("54 ft-lbs."));
    QVERIFY(p.warnings.isEmpty());
}

void JointDetailsWindowTest::followsEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // 3/4-10 UNC: As 0.334, F = 0.5 · 92 · 0.334 · 1000 = 15364 lbf.
    QTest::newRow("thread click") << "thread" << jointwin::valueName(JointItem::ClampLoadLbf) << "6,527 lbf" << "15,364 lbf";
    // Grade 8: 130 ksi, F = 0.5 · 130 · 0.1419 · 1000 = 9223.5 lbf.
    QTest::newRow("material click") << "material" << jointwin::valueName(JointItem::ClampLoadLbf) << "6,527 lbf" << "9,224 lbf";
    // 60 %: F = 7832.88 lbf.
    QTest::newRow("Options item") << QString(test::percentItem(60)) << jointwin::valueName(JointItem::ClampLoadLbf) << "6,527 lbf" << "7,833 lbf";
    // Fel-Pro C-670, K 0.095: T = 0.095 · 0.5 · 6527.4 = 310.05 in-lb.
    QTest::newRow("nut factor table") << "table" << jointwin::valueName(JointItem::TorqueInLb) << "652.7 in-lb" << "310.1 in-lb";
    QTest::newRow("Calculate") << "calculate" << jointwin::valueName(JointItem::ShownTorque) << "not calculated yet" << "54 ft-lbs.";
    QTest::newRow("torque set back to 0") << QString(mainwin::kNutFactorDefault) << jointwin::valueName(JointItem::ShownTorque) << "54 ft-lbs." << "not calculated yet";
}

void JointDetailsWindowTest::followsEveryChange()
{
    QFETCH(QString, change);
    QFETCH(QString, label);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Program p;
    p.chooseBoth();
    if (change == QLatin1String(mainwin::kNutFactorDefault))
        p.calculate();
    QVERIFY(p.openDetails());
    QCOMPARE(p.value(label), before);
    if (change == QLatin1String("thread")) {
        p.clickThread(QStringLiteral("3/4-10 UNC"), false); // the click alone, no OK
        QCOMPARE(p.value(JointItem::Thread), QStringLiteral("3/4-10 UNC"));
    } else if (change == QLatin1String("material")) {
        p.clickMaterial(QStringLiteral("SAE J429 Grade 8, 1/4 to 1 1/2 in."), false);
    } else if (change == QLatin1String("table")) {
        QVERIFY(p.takeFelPro());
        QCOMPARE(p.value(JointItem::NutFactor), QStringLiteral("0.095"));
    } else if (change == QLatin1String("calculate")) {
        p.calculate();
    } else {
        p.trigger(change.toLatin1().constData());
    }
    // At once: no event loop, no button.
    QCOMPARE(p.value(label), after);
}

void JointDetailsWindowTest::scatter_data()
{
    QTest::addColumn<QString>("fraction"); // the Options item
    QTest::addColumn<int>("method");       // -1: the one the window opens with
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("percent");     // the tolerance in % of T, not in in-lb
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QStringList>("warnings");
    // T = 652.74 in-lb at 50 %, K · D = 0.1; yield load 13054.8 lbf, proof load 12061.5 lbf.
    // K 0.2 is dry: the window opens with a torque wrench not lubricated, ±35 %:
    // 652.74 · 0.65 / 0.1 and 652.74 · 1.35 / 0.1.
    QTest::newRow("as opened: dry torque wrench") << QString(mainwin::kPercentDefault) << -1 << 0.0 << false << "4,243 lbf" << "8,812 lbf"
                                                  << "67.5 %" << QStringList();
    // By feel ±35 %, ±5 in-lb: 647.74 · 0.65 / 0.1 and 657.74 · 1.35 / 0.1.
    QTest::newRow("by feel, 5 in-lb") << QString(mainwin::kPercentDefault) << 0 << 5.0 << false << "4,210 lbf" << "8,879 lbf" << "68.02 %"
                                      << QStringList();
    // Lubricated ±25 %, ±10 % of T = 65.274 in-lb: 587.466 · 0.75 / 0.1 and 718.014 · 1.25 / 0.1.
    QTest::newRow("lubricated torque wrench, 10 %") << QString(mainwin::kPercentDefault) << 2 << 10.0 << true << "4,406 lbf" << "8,975 lbf"
                                                    << "68.75 %" << QStringList();
    // A strain-gauged bolt sets the preload itself: ±1 % of F, the wrench's 1000 in-lb aside.
    QTest::newRow("strain gauge, 1000 in-lb not used") << QString(mainwin::kPercentDefault) << test::method("Strain-gauged") << 1000.0 << false << "6,462 lbf"
                                                       << "6,593 lbf" << "50.5 %" << QStringList();
    // 80 % by feel: the highest preload is 108 % of the yield load.
    QTest::newRow("80 %, by feel") << QString(test::percentItem(80)) << 0 << 0.0 << false << "6,788 lbf" << "14,099 lbf" << "108 %"
                                   << QStringList{"The highest preload reaches the yield load: the bolt may yield.",
                                                  "The highest preload exceeds the proof load."};
    // 70 % as opened (F 9138.36 lbf): NASA-STD-5020B's ±35 % for a dry joint gives 94.5 % of the yield load,
    // above the proof load (92.4 % of it); ±25 % would have stayed below it.
    QTest::newRow("70 %, as opened: above proof only") << QString(test::percentItem(70)) << -1 << 0.0 << false << "5,940 lbf"
                                                       << "12,337 lbf" << "94.5 %"
                                                       << QStringList{"The highest preload exceeds the proof load."};
    QTest::newRow("70 %, lubricated: below proof") << QString(test::percentItem(70)) << 2 << 0.0 << false << "6,854 lbf"
                                                   << "11,423 lbf" << "87.5 %" << QStringList();
}

void JointDetailsWindowTest::scatter()
{
    QFETCH(QString, fraction);
    QFETCH(int, method);
    QFETCH(double, tolerance);
    QFETCH(bool, percent);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, share);
    QFETCH(QStringList, warnings);
    Program p;
    p.chooseBoth();
    QVERIFY(p.openDetails());
    auto *methods = p.details()->findChild<QComboBox *>(QString::fromLatin1(jointwin::kMethod));
    auto *field = p.details()->findChild<QDoubleSpinBox *>(QString::fromLatin1(jointwin::kTolerance));
    auto *unit = p.details()->findChild<QComboBox *>(QString::fromLatin1(jointwin::kToleranceUnit));
    // The window opens with the usual case for K 0.2: a dry torque wrench, no tolerance.
    QCOMPARE(methods->currentIndex(), kTorqueWrenchDryMethod);
    QCOMPARE(field->value(), 0.0);
    QCOMPARE(unit->currentText(), QStringLiteral("in-lb"));
    p.trigger(fraction.toLatin1().constData());
    if (method >= 0)
        methods->setCurrentIndex(method);
    if (percent)
        unit->setCurrentIndex(1);
    field->setValue(tolerance);
    QCOMPARE(p.value(JointItem::PreloadMin), min);
    QCOMPARE(p.value(JointItem::PreloadMax), max);
    QCOMPARE(p.value(JointItem::PreloadMaxYieldPercent), share);
    QCOMPARE(p.value(jointwin::kWarning), warnings.join(QLatin1Char('\n')));
    QCOMPARE(p.shows(jointwin::kWarning), !warnings.isEmpty());
    // The tolerance can be set only where the method uses it, and the window says which.
    const bool byTorque = tighteningMethods()[methods->currentIndex()].control == PreloadControl::Torque;
    QCOMPARE(field->isEnabled(), byTorque);
    QCOMPARE(unit->isEnabled(), byTorque);
    QCOMPARE(p.value(JointItem::PreloadBasis).startsWith(byTorque ? "torque-controlled" : "tension-controlled"), true);
    // A warning stands out in colour, not in weight alone.
    QLabel *warning = p.details()->findChild<QLabel *>(QString::fromLatin1(jointwin::kWarning));
    QVERIFY(warning->font().bold());
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(160, 0, 0));
}

void JointDetailsWindowTest::recordThatApplies_data()
{
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("sizeRange");
    QTest::addColumn<QString>("yield");
    QTest::addColumn<QString>("clampLoad");
    QTest::addColumn<QString>("chartFtLb");
    QTest::addColumn<QString>("shown");
    // SAE J429 Grade 5 to 1 in. chosen (92 ksi); Calculate gives the main window's torque
    // from it: 0.2 · 0.5 · 1.125 · 92 · 0.763 / 0.012 = 658 ft-lbs.
    // The record over 1 in. holds for 1 1/8-7: Sy 81 ksi, proof 74 ksi:
    // F = 0.5 · 81 · 0.763 · 1000 = 30,902 lbf; 0.75 · 74 · 0.763 · 1000 · 0.225 / 12 = 794 ft-lb.
    QTest::newRow("another record of the grade") << "1 1/8-7 UNC"
        << "The material's values hold from 1/4 to 1 in.; this thread is 1 1/8 in.: outside; the values of "
           "SAE J429 Grade 5, over 1 to 1 1/2 in. are used"
        << "81 ksi" << "30,902 lbf" << "794 ft-lb" << "658 ft-lbs. at the chosen material's 92 ksi";
    // No record of Grade 5 reaches 1 3/4 in.: nothing is worked out, and the box says why.
    QTest::newRow("outside the standard") << "1 3/4-5 UNC"
        << "The material's values hold from 1/4 to 1 in.; this thread is 1 3/4 in.: outside the standard, no record of "
           "SAE J429 Grade 5 covers it; no torque is given"
        << "none for this size: outside the standard" << "" << ""
        << "2549 ft-lbs. at the chosen material's 92 ksi, which does not hold for this size";
    QTest::newRow("its own record") << "3/4-10 UNC"
        << "The material's values hold from 1/4 to 1 in.; this thread is 3/4 in.: inside"
        << "92 ksi" << "15,364 lbf" << "" << "";
}

void JointDetailsWindowTest::recordThatApplies()
{
    QFETCH(QString, thread);
    QFETCH(QString, sizeRange);
    QFETCH(QString, yield);
    QFETCH(QString, clampLoad);
    QFETCH(QString, chartFtLb);
    QFETCH(QString, shown);
    Program p;
    p.clickThread(thread, true);
    p.clickMaterial(kGrade5, true);
    p.calculate();
    QVERIFY(p.openDetails());
    QCOMPARE(p.value(JointItem::Material), kGrade5);
    QCOMPARE(p.value(JointItem::SizeRange), sizeRange);
    QCOMPARE(p.value(JointItem::YieldStrength), yield);
    QCOMPARE(p.value(JointItem::ClampLoadLbf), clampLoad);
    if (!chartFtLb.isEmpty())
        QCOMPARE(p.value(JointItem::TorqueAt75PercentProofFtLb), chartFtLb);
    // Outside the standard the proof values say the same, not that the file lacks them.
    if (clampLoad.isEmpty()) {
        QCOMPARE(p.value(JointItem::ProofPercent), yield);
        QCOMPARE(p.value(jointwin::remarkName(JointItem::TorqueAt75PercentProofInLb)), yield);
    }
    // The main window's torque, said to come from its own record where another one's values
    // stand beside it.
    const QString torque = p.box(ValueBox::Torque) + QStringLiteral(" ft-lbs.");
    QCOMPARE(p.value(JointItem::ShownTorque), shown.isEmpty() ? torque : shown);
}

void JointDetailsWindowTest::rowWithoutValueSaysWhy()
{
    // ASTM A193 gives no proof strength: the share and the chart torque say so, the chart
    // torque once across its three unit boxes.
    Program p;
    p.clickThread(kHalfInch, true);
    p.clickMaterial(QStringLiteral("ASTM A193 B7, to 2 1/2 in."), true);
    QVERIFY(p.openDetails());
    const QString remark = jointwin::remarkName(JointItem::TorqueAt75PercentProofInLb);
    const JointItem units[] = {JointItem::TorqueAt75PercentProofInLb, JointItem::TorqueAt75PercentProofFtLb, JointItem::TorqueAt75PercentProofNm};
    const auto label = [&p](const QString &name) { return p.details()->findChild<QLabel *>(name); };
    QCOMPARE(p.value(JointItem::ProofPercent), QStringLiteral("no proof strength on file"));
    QVERIFY(label(remark));
    QCOMPARE(label(remark)->text(), QStringLiteral("no proof strength on file"));
    QVERIFY(!label(remark)->isHidden());
    for (JointItem item : units)
        QVERIFY2(label(jointwin::valueName(item))->isHidden(), qPrintable(jointwin::valueName(item)));
    // A material with a proof strength: the boxes and their values are back.
    p.clickMaterial(kGrade5, false);
    QVERIFY(label(remark)->isHidden());
    for (JointItem item : units)
        QVERIFY(!label(jointwin::valueName(item))->isHidden());
    QCOMPARE(p.value(JointItem::TorqueAt75PercentProofNm), QStringLiteral("102.2 N·m"));
}

void JointDetailsWindowTest::methodFollowsTheNutFactorUntilChosen()
{
    Program p;
    p.chooseBoth();
    QVERIFY(p.openDetails());
    auto *methods = p.details()->findChild<QComboBox *>(QString::fromLatin1(jointwin::kMethod));
    QCOMPARE(methods->currentIndex(), kTorqueWrenchDryMethod);
    // Fel-Pro C-670, K 0.095: lubricated, ±25 %.
    QWidget *table = p.takeFelPro();
    QVERIFY(table);
    QCOMPARE(p.value(JointItem::NutFactor), QStringLiteral("0.095"));
    QCOMPARE(methods->currentIndex(), kTorqueWrenchLubricatedMethod);
    QCOMPARE(p.value(JointItem::PreloadMax), QStringLiteral("8,159 lbf")); // 652.74 · 1.25 / 0.1, the K cancels
    p.trigger(mainwin::kNutFactorDefault); // back to 0.2: dry again
    QCOMPARE(methods->currentIndex(), kTorqueWrenchDryMethod);
    // A method chosen stays through every change.
    const int washer = test::method("Load-indicating");
    methods->setCurrentIndex(washer);
    QVERIFY(p.takeFelPro());
    QCOMPARE(p.value(JointItem::NutFactor), QStringLiteral("0.095"));
    QCOMPARE(methods->currentIndex(), washer);
}

void JointDetailsWindowTest::toleranceUnitConverts()
{
    Program p;
    p.chooseBoth();
    QVERIFY(p.openDetails());
    auto *field = p.details()->findChild<QDoubleSpinBox *>(QString::fromLatin1(jointwin::kTolerance));
    auto *unit = p.details()->findChild<QComboBox *>(QString::fromLatin1(jointwin::kToleranceUnit));
    QCOMPARE(unit->count(), 2);
    unit->setCurrentIndex(1);
    QCOMPARE(unit->currentText(), QStringLiteral("% of T"));
    field->setValue(10);
    // 10 % of 652.74 in-lb: 718.014 · 1.35 / 0.1.
    QCOMPARE(p.value(JointItem::PreloadMax), QStringLiteral("9,693 lbf"));
    const auto copied = [&p] {
        p.press(p.details(), jointwin::kCopy);
        return QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    };
    QVERIFY(copied().contains(QStringLiteral("Torque tolerance ±ΔT: 10 % (65.27 in-lb)")));
    // The same tolerance in in-lb, to the field's one decimal: 65.3, so 718.04 · 1.35 / 0.1.
    unit->setCurrentIndex(0);
    QCOMPARE(field->value(), 65.3);
    QCOMPARE(p.value(JointItem::PreloadMax), QStringLiteral("9,694 lbf"));
    QVERIFY(copied().contains(QStringLiteral("Torque tolerance ±ΔT: 65.3 in-lb")));
    // And back: 65.3 / 652.74 = 10.004 %, to two decimals.
    unit->setCurrentIndex(1);
    QCOMPARE(field->value(), 10.0);
    // A percentage above 100 would make the lowest preload negative: the field stops there.
    field->setValue(250);
    QCOMPARE(field->value(), 100.0);
}

void JointDetailsWindowTest::badPropertyFile_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << QByteArray() << "missing";
    QTest::newRow("not a number") << QByteArray("1\n\"SAE J429 Grade 5, 1/4 to 1 in.\",0.25,one,85,120\n")
                                  << "\"one\" is not a number";
    QTest::newRow("cut short") << QByteArray("2\n\"SAE J429 Grade 5, 1/4 to 1 in.\",0.25,1,85,120\n") << "ends";
}

void JointDetailsWindowTest::badPropertyFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    Program p(QString{});
    p.dir.write(QStringLiteral("DIMUNC.CSV"), shippedFile(QStringLiteral("DIMUNC.CSV")));
    p.dir.write(QStringLiteral("matl2.CSV"), shippedFile(QStringLiteral("matl2.CSV")));
    if (!content.isNull())
        p.dir.write(QStringLiteral("matlprop.CSV"), content);
    QVERIFY(p.openDetails());
    p.chooseBoth();
    p.trigger(mainwin::kPercentDefault); // a few more updates: still no message box
    QVERIFY2(p.warnings.isEmpty(), qPrintable(p.warnings.join('\n')));
    QVERIFY(p.shows(jointwin::kFileProblem));
    const QString problem = p.value(jointwin::kFileProblem);
    QVERIFY2(problem.contains(QStringLiteral("matlprop.CSV")) && problem.contains(says), qPrintable(problem));
    QCOMPARE(p.value(JointItem::SizeRange), QStringLiteral("unknown"));
    QCOMPARE(p.value(JointItem::ProofPercent), QStringLiteral("unknown"));
    QCOMPARE(p.value(JointItem::TorqueAt75PercentProofInLb), QStringLiteral("unknown"));
    // What needs no property file is worked out as ever.
    QCOMPARE(p.value(JointItem::ClampLoadLbf), QStringLiteral("6,527 lbf"));
    QCOMPARE(p.value(JointItem::PreloadMax), QStringLiteral("8,812 lbf"));
    // The file is read afresh: mended, the next change shows its values.
    p.dir.write(QStringLiteral("matlprop.CSV"), shippedFile(QStringLiteral("matlprop.CSV")));
    p.trigger(mainwin::kPercentDefault);
    QVERIFY(!p.shows(jointwin::kFileProblem));
    QCOMPARE(p.value(JointItem::ProofPercent), QStringLiteral("54.12 %"));
}

void JointDetailsWindowTest::copyPutsTheTextOnTheClipboard()
{
    Program p;
    p.chooseBoth();
    p.calculate();
    QWidget *w = p.openDetails();
    QVERIFY(w);
    p.setScatter(0, 5);
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const bool shortcut : {false, true}) {
        clipboard->setText(QStringLiteral("stale"));
        if (shortcut) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            w->findChild<QPushButton *>(QString::fromLatin1(jointwin::kCopy))->setFocus();
            QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
        } else {
            p.press(w, jointwin::kCopy);
        }
        const QStringList lines = clipboard->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.size() > 20, qPrintable(clipboard->text()));
        QCOMPARE(lines.first(), QStringLiteral("Thread: 1/2-13 UNC"));
        // Every value the window shows is on the clipboard as shown, after its caption.
        for (QLabel *l : w->findChildren<QLabel *>()) {
            const QString name = l->objectName();
            if (name.isEmpty() || name == QLatin1String(jointwin::kMissing) || l->text().isEmpty())
                continue;
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString &line) { return line.endsWith(QStringLiteral(": ") + l->text()); }),
                     qPrintable(name + ": " + l->text()));
        }
        QVERIFY(lines.contains(QStringLiteral("Torque T = K · D · F: 73.75 N·m")));
        QVERIFY(lines.contains(QStringLiteral("Recommended torque shown: 54 ft-lbs.")));
        QVERIFY(lines.contains(QStringLiteral("Tightening method: By feel (±35 %)")));
        QVERIFY(lines.contains(QStringLiteral("Torque tolerance ±ΔT: 5 in-lb")));
        QVERIFY(lines.contains(QStringLiteral("Preload range: torque-controlled: (T ± ΔT)(1 ± u) / (K · D)")));
    }
}

void JointDetailsWindowTest::printPrintsTheSameLines()
{
    RecordingPrinter printer;
    Program p(kShipped, &printer);
    p.chooseBoth();
    QWidget *w = p.openDetails();
    QVERIFY(w);
    p.press(w, jointwin::kCopy);
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    printer.copies = std::nullopt; // cancelled
    p.press(w, jointwin::kPrint);
    QCOMPARE(printer.dialogs, 1);
    QVERIFY(printer.documents.isEmpty());

    printer.copies = 2;
    p.press(w, jointwin::kPrint);
    QCOMPARE(printer.dialogs, 2);
    QCOMPARE(printer.documents, (QVector<QStringList>{copied, copied}));
    QVERIFY(copied.contains(QStringLiteral("Clamp load F: 6,527 lbf")));
}

void JointDetailsWindowTest::frictionNutFactorTakenOver()
{
    // 1/2-13 UNC: P = 1/13, E = 0.45, D = 0.5, Db = 1.25 D = 0.625, μt = μb = 0.15:
    // K = (0.012243 + 0.038971 + 0.046875) / 0.5 = 0.19618. With μt = 0.10: 0.17020.
    Program p;
    p.chooseBoth();
    p.calculate();
    QVERIFY(p.openDetails());
    QCOMPARE(p.box(ValueBox::Torque), QStringLiteral("54"));
    QStringList seen;
    test::whenModalShows([&](QWidget *modal) {
        seen << modal->objectName() << modal->windowTitle();
        const auto field = [modal](const char *name) { return modal->findChild<QLineEdit *>(QString::fromLatin1(name)); };
        const auto result = [modal] { return modal->findChild<QLabel *>(QString::fromLatin1(frictionwin::kValue))->text(); };
        seen << field(frictionwin::kMuThread)->text() << field(frictionwin::kMuHead)->text()
             << field(frictionwin::kBearingDia)->text() << result();
        // The result box is as wide as the inputs above it.
        QLabel *value = modal->findChild<QLabel *>(QString::fromLatin1(frictionwin::kValue));
        for (const char *name : {frictionwin::kMuThread, frictionwin::kMuHead, frictionwin::kBearingDia})
            if (value->width() != field(name)->width())
                seen << QStringLiteral("%1 is %2 wide, the result %3").arg(name).arg(field(name)->width()).arg(value->width());
        // The result follows the typing.
        field(frictionwin::kMuThread)->clear();
        QTest::keyClicks(field(frictionwin::kMuThread), QStringLiteral("0.10"));
        seen << result();
        QTest::mouseClick(modal->findChild<QPushButton *>(QString::fromLatin1(frictionwin::kUseK)), Qt::LeftButton);
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->reject();
    });
    p.trigger(mainwin::kNutFactorFriction);
    QCOMPARE(seen, (QStringList{"FrictionK", "Nut Factor from Friction", "0.15", "0.15", "0.625", "0.196", "0.170"}));
    // As a nut factor table double-click: the text as offered, its value, the torque to 0.
    QCOMPARE(p.box(ValueBox::NutFactor), QStringLiteral("0.170"));
    QCOMPARE(p.state.nutFactor, 0.17f);
    QCOMPARE(p.box(ValueBox::Torque), QStringLiteral("0"));
    QVERIFY(!QApplication::activeModalWidget());
    // The details follow: T = 0.17 · 0.5 · 6527.4 = 554.83 in-lb.
    QCOMPARE(p.value(JointItem::NutFactor), QStringLiteral("0.17"));
    QCOMPARE(p.value(JointItem::TorqueInLb), QStringLiteral("554.8 in-lb"));
    QCOMPARE(p.value(JointItem::ShownTorque), QStringLiteral("not calculated yet"));
}

// A metric thread: the boxes take the names of its units (N, kN, lbf for the clamp load), the
// tolerance is in N·m, and the friction dialog asks for the bearing diameter in mm. M10x1.5,
// class 8.8 (640 MPa), K 0.2, 50 %: F = 0.5 x 640 x 57.99 = 18,556.8 N, T = 37.114 N·m; ±10 N·m
// and ±35 %: (37.114 + 10) x 1.35 / (0.2 x 0.010) = 31,802 N. A Unified thread after it takes the
// tolerance over in in-lb, 10 / 0.112984829 = 88.5, and its clamp load in lbf: 1/2-13 UNC,
// 0.5 x 92.824 ksi (640 MPa) x 0.1419 sq. in. = 6,586 lbf.
void JointDetailsWindowTest::metricThreadInItsUnits()
{
    Program p;
    test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    test::chooseMaterial(p, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p.openDetails());
    auto *field = p.details()->findChild<QDoubleSpinBox *>(QString::fromLatin1(jointwin::kTolerance));
    auto *unit = p.details()->findChild<QComboBox *>(QString::fromLatin1(jointwin::kToleranceUnit));
    QCOMPARE(unit->itemText(0), QStringLiteral("N·m"));
    field->setValue(10);
    QCOMPARE(p.value(JointItem::ClampLoadN), QStringLiteral("18,557 N"));
    QCOMPARE(p.value(JointItem::ClampLoadLbf), QStringLiteral("4,172 lbf"));
    QCOMPARE(p.value(JointItem::PreloadMax), QStringLiteral("31,802 N"));
    p.press(p.details(), jointwin::kCopy);
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QVERIFY(copied.contains(QStringLiteral("Torque tolerance ±ΔT: 10 N·m")));
    QVERIFY(copied.contains(QStringLiteral("Clamp load F: 18,557 N")));

    QStringList seen;
    test::whenModalShows([&](QWidget *modal) {
        for (QLabel *l : modal->findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("Mean bearing")))
                seen << l->text();
        seen << modal->findChild<QLineEdit *>(QString::fromLatin1(frictionwin::kBearingDia))->text();
        static_cast<QDialog *>(modal)->reject();
    });
    p.trigger(mainwin::kNutFactorFriction);
    QCOMPARE(seen, (QStringList{"Mean bearing diameter Db, mm:", "12.5"}));

    p.clickThread(kHalfInch, true);
    QCOMPARE(unit->itemText(0), QStringLiteral("in-lb"));
    QCOMPARE(field->value(), 88.5);
    QCOMPARE(p.value(JointItem::ClampLoadLbf), QStringLiteral("6,586 lbf"));
    QVERIFY(!p.details()->findChild<QLabel *>(jointwin::valueName(JointItem::ClampLoadN)));
}

void JointDetailsWindowTest::toleranceKeptThroughAChangeOfSystem_data()
{
    QTest::addColumn<bool>("metricFirst");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("other"); // as the other system's thread shows it
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("copiedBack");
    // 45 / 8.850746 in-lb per N·m = 5.084 N·m, to the N·m field's 0.01.
    QTest::newRow("45 in-lb") << false << 45.0 << 5.08 << QString::fromUtf8("5.08 N·m") << QStringLiteral("45 in-lb");
    // 10 N·m: 88.507 in-lb, to the in-lb field's 0.1.
    QTest::newRow("10 N·m") << true << 10.0 << 88.5 << QStringLiteral("88.5 in-lb") << QString::fromUtf8("10 N·m");
    QTest::newRow("2.55 N·m") << true << 2.55 << 22.6 << QStringLiteral("22.6 in-lb") << QString::fromUtf8("2.55 N·m");
}

// A torque tolerance typed on one system's thread, shown in the other's torque unit on a thread
// of it (the preload band worked from what is shown), and on a thread of the first again the
// very value typed: converted from it, not from the value shown.
void JointDetailsWindowTest::toleranceKeptThroughAChangeOfSystem()
{
    QFETCH(bool, metricFirst);
    QFETCH(double, typed);
    QFETCH(double, other);
    QFETCH(QString, copied);
    QFETCH(QString, copiedBack);
    Program p;
    const auto chooseSystem = [&p](bool metric) {
        if (metric)
            test::chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
        else
            test::chooseThread(p, threadwin::kCoarse, kHalfInch);
    };
    chooseSystem(metricFirst);
    test::chooseMaterial(p, QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm"));
    QVERIFY(p.openDetails());
    auto *field = p.details()->findChild<QDoubleSpinBox *>(QString::fromLatin1(jointwin::kTolerance));
    field->setValue(typed);
    const auto copiedTolerance = [&p] {
        p.press(p.details(), jointwin::kCopy);
        for (const QString &line : QGuiApplication::clipboard()->text().split(QLatin1Char('\n')))
            if (line.startsWith(QString::fromUtf8("Torque tolerance ±ΔT: ")))
                return line.mid(line.indexOf(QLatin1String(": ")) + 2);
        return QString();
    };
    chooseSystem(!metricFirst);
    QCOMPARE(field->value(), other);
    QCOMPARE(copiedTolerance(), copied);
    chooseSystem(metricFirst);
    QCOMPARE(field->value(), typed);
    QCOMPARE(copiedTolerance(), copiedBack);
    chooseSystem(!metricFirst);
    QCOMPARE(field->value(), other);
}

void JointDetailsWindowTest::frictionInputRefused_data()
{
    QTest::addColumn<bool>("thread");
    QTest::addColumn<QString>("field"); // empty: none typed
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no thread") << false << "" << ""
                               << "Choose a thread first: the nut factor needs its diameters and pitch.";
    QTest::newRow("not a number") << true << QString(frictionwin::kMuThread) << "0.1x" << "The thread friction coefficient is not a number.";
    QTest::newRow("empty") << true << QString(frictionwin::kMuHead) << "" << "The under-head friction coefficient is not a number.";
    QTest::newRow("coefficient above 1") << true << QString(frictionwin::kMuHead) << "1.2"
                                         << "The under-head friction coefficient must lie from 0 to 1.";
    QTest::newRow("bearing equal to D") << true << QString(frictionwin::kBearingDia) << "0.5"
                                        << "The bearing diameter must be greater than the thread's major diameter, 1/2 in.";
}

void JointDetailsWindowTest::frictionInputRefused()
{
    QFETCH(bool, thread);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Program p;
    if (thread)
        p.clickThread(kHalfInch, true);
    p.clickMaterial(kGrade5, true);
    if (thread)
        p.calculate();
    const QString torqueBefore = p.box(ValueBox::Torque);
    // What the dialog showed; checked once it is closed, so a failure cannot leave it open.
    QStringList seen;
    bool enabled = true;
    test::whenModalShows([&](QWidget *modal) {
        if (!field.isEmpty()) {
            auto *edit = modal->findChild<QLineEdit *>(field);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        auto *useK = modal->findChild<QPushButton *>(QString::fromLatin1(frictionwin::kUseK));
        seen << modal->findChild<QLabel *>(QString::fromLatin1(frictionwin::kMessage))->text()
             << modal->findChild<QLabel *>(QString::fromLatin1(frictionwin::kValue))->text();
        enabled = useK->isEnabled();
        QTest::mouseClick(useK, Qt::LeftButton);
        QTest::keyClick(modal, Qt::Key_Return);
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->reject();
    });
    p.trigger(mainwin::kNutFactorFriction);
    QCOMPARE(seen, (QStringList{message, QString()}));
    QVERIFY(!enabled);
    QCOMPARE(p.box(ValueBox::NutFactor), QStringLiteral("0.2"));
    QCOMPARE(p.state.nutFactor, 0.2f);
    QCOMPARE(p.box(ValueBox::Torque), torqueBefore);
}

QTEST_MAIN(JointDetailsWindowTest)
#include "tst_joint_details_window.moc"
