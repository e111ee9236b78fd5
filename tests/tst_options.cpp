// The Options menu: the nut factor and yield fraction choices, what each writes into the
// state and the main window, and that the next Calculate works with the new value.

#include "ui/app_services.h"
#include "base/calculation_state.h"
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "nutfactor/nut_factor_window_names.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace torvex;

namespace {

const QString kFtLbs = QStringLiteral("Recommended Torque, ft-lbs.");
const QString kInLbs = QStringLiteral("Recommended Torque, in-lbs.");

QWidget *openTable()
{
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nutwin::kWindow) && w->isVisible()) {
            if (found)
                return nullptr; // two copies: no single table to drive
            found = w;
        }
    return found;
}

void setThread(CalculationState &s, float majorDia, float tensileArea, float yieldStrength)
{
    s.thread.value(BasicMajorDia) = majorDia;
    s.thread.value(TensileStressArea) = tensileArea;
    s.yieldStrength = yieldStrength;
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithDefaults();
    void choiceResetsTorqueAndFeedsNextCalculate_data();
    void choiceResetsTorqueAndFeedsNextCalculate();
    void accessTableOnlyOpensIt();
    void menuOffersTheChoicesInOrder();

private:
    QAction *action(const QString &name) const { return m_main->findChild<QAction *>(name); }
    QString box(ValueBox b) const { return m_main->valueBoxText(b); }
    void calculate() { QTest::mouseClick(m_main->findChild<QPushButton *>(mainwin::kCalculate), Qt::LeftButton); }
    QString caption() const { return m_main->findChild<QLabel *>(mainwin::kTorqueCaption)->text(); }

    std::unique_ptr<test::ProgramFixture> m_program;
    MainWindow *m_main = nullptr;
};

void OptionsTest::init()
{
    m_program = std::make_unique<test::ProgramFixture>();
    m_main = m_program->main.get();
}

void OptionsTest::cleanup()
{
    m_program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OptionsTest::startsWithDefaults()
{
    QCOMPARE(m_program->state.nutFactor, 0.2f);
    QCOMPARE(m_program->state.yieldShare, 0.5f);
    QCOMPARE(box(ValueBox::NutFactor), QStringLiteral("0.2"));
    QCOMPARE(box(ValueBox::PercentYield), QStringLiteral("50"));
}

void OptionsTest::choiceResetsTorqueAndFeedsNextCalculate_data()
{
    // choice: an Options item by name, or "row N" for a double-click on row N of the
    // nut factor table. Every case starts either at the start-up defaults (K 0.2, 50 %)
    // or at K 0.132 ("0.132", from the table) and 40 %.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("fromDefaults");
    QTest::addColumn<float>("nutFactor");
    QTest::addColumn<float>("yieldShare");
    QTest::addColumn<QString>("nutFactorBox");
    QTest::addColumn<QString>("percentBox");
    // The next Calculate on D 1 in., As 0.6 sq. in., Sy 100 ksi: 5000 ft-lb times K times f.
    QTest::addColumn<QString>("nextTorque");

    using mainwin::kNutFactorDefault;
    using mainwin::kPercentDefault;
    using test::percentItemName;
    QTest::newRow(".2 (default)") << QString(kNutFactorDefault) << false << 0.2f << 0.4f << "0.2" << "40" << "400";
    QTest::newRow(".2 (default), unchanged") << QString(kNutFactorDefault) << true << 0.2f << 0.5f << "0.2" << "50" << "500";
    QTest::newRow("50% of Yield (default)") << QString(kPercentDefault) << false << 0.132f << 0.5f << "0.132" << "50" << "330";
    QTest::newRow("50% of Yield (default), unchanged")
        << QString(kPercentDefault) << true << 0.2f << 0.5f << "0.2" << "50" << "500";
    QTest::newRow("10%") << percentItemName(10) << false << 0.132f << 0.1f << "0.132" << "10" << "66";
    QTest::newRow("20%") << percentItemName(20) << false << 0.132f << 0.2f << "0.132" << "20" << "132";
    QTest::newRow("30%") << percentItemName(30) << false << 0.132f << 0.3f << "0.132" << "30" << "198";
    QTest::newRow("40%, unchanged") << percentItemName(40) << false << 0.132f << 0.4f << "0.132" << "40" << "264";
    QTest::newRow("40% from defaults") << percentItemName(40) << true << 0.2f << 0.4f << "0.2" << "40" << "400";
    QTest::newRow("User Defined 50%") << percentItemName(50) << false << 0.132f << 0.5f << "0.132" << "50" << "330";
    QTest::newRow("60%") << percentItemName(60) << false << 0.132f << 0.6f << "0.132" << "60" << "396";
    QTest::newRow("70%") << percentItemName(70) << false << 0.132f << 0.7f << "0.132" << "70" << "462";
    QTest::newRow("80%") << percentItemName(80) << false << 0.132f << 0.8f << "0.132" << "80" << "528";
    QTest::newRow("90%") << percentItemName(90) << false << 0.132f << 0.9f << "0.132" << "90" << "594";
    QTest::newRow("100%") << percentItemName(100) << false << 0.132f << 1.0f << "0.132" << "100" << "660";
    QTest::newRow("table row 1") << "row 1" << false << 0.2f << 0.4f << "0.2" << "40" << "400";
    QTest::newRow("table row 3, unchanged") << "row 3" << true << 0.2f << 0.5f << "0.2" << "50" << "500";
    QTest::newRow("table row 6, unchanged") << "row 6" << false << 0.132f << 0.4f << "0.132" << "40" << "264";
    QTest::newRow("table row 7") << "row 7" << false << 0.095f << 0.4f << "0.095" << "40" << "190";
    QTest::newRow("table row 16") << "row 16" << false << 0.295f << 0.4f << "0.295" << "40" << "590";
}

void OptionsTest::choiceResetsTorqueAndFeedsNextCalculate()
{
    QFETCH(QString, choice);
    QFETCH(bool, fromDefaults);
    QFETCH(float, nutFactor);
    QFETCH(float, yieldShare);
    QFETCH(QString, nutFactorBox);
    QFETCH(QString, percentBox);
    QFETCH(QString, nextTorque);

    if (!fromDefaults) {
        m_program->state.nutFactor = 0.132f;
        test::setValueBox(*m_main, ValueBox::NutFactor, QStringLiteral("0.132"));
        m_program->state.yieldShare = 0.4f;
        test::setValueBox(*m_main, ValueBox::PercentYield, QStringLiteral("40"));
    }
    m_program->state.threadMark = CalculationState::kChosen;
    m_program->state.materialMark = CalculationState::kChosen;
    m_main->runSelectionProgressUpdate();
    QVERIFY(m_main->isCalculateShown());

    // A first result below one foot-pound, so the caption carries the less usual unit
    // that the choice must leave standing.
    setThread(m_program->state, 0.1f, 0.006f, 50);
    calculate();
    QCOMPARE(caption(), kInLbs);
    QCOMPARE_NE(box(ValueBox::Torque), QStringLiteral("0"));
    setThread(m_program->state, 1.0f, 0.6f, 100);

    if (choice.startsWith(QLatin1String("row "))) {
        QAction *access = action(mainwin::kNutFactorTable);
        QVERIFY(access);
        access->trigger();
        QWidget *table = openTable();
        QVERIFY(table);
        const int row = choice.mid(4).toInt();
        auto *cell = table->findChild<QLabel *>(nutwin::valueCell(row - 1)); // rows counted from 1 here
        QVERIFY(cell);
        QTest::mouseDClick(cell, Qt::LeftButton);
        QVERIFY(!openTable());
    } else {
        QAction *item = action(choice);
        QVERIFY(item);
        item->trigger();
    }

    QCOMPARE(m_program->state.nutFactor, nutFactor);
    QCOMPARE(m_program->state.yieldShare, yieldShare);
    QCOMPARE(box(ValueBox::NutFactor), nutFactorBox);
    QCOMPARE(box(ValueBox::PercentYield), percentBox);
    QCOMPARE(box(ValueBox::Torque), QStringLiteral("0"));
    QCOMPARE(caption(), kInLbs);
    QVERIFY(m_main->isCalculateShown());

    calculate();
    QCOMPARE(box(ValueBox::Torque), nextTorque);
    QCOMPARE(caption(), kFtLbs);
}

void OptionsTest::accessTableOnlyOpensIt()
{
    m_program->state.threadMark = CalculationState::kChosen;
    m_program->state.materialMark = CalculationState::kChosen;
    m_main->runSelectionProgressUpdate();
    setThread(m_program->state, 1.0f, 0.6f, 100);
    calculate();
    QCOMPARE(box(ValueBox::Torque), QStringLiteral("500"));

    action(mainwin::kNutFactorTable)->trigger();
    QWidget *table = openTable();
    QVERIFY(table);
    QVERIFY(!table->isModal());
    action(mainwin::kNutFactorTable)->trigger();
    QCOMPARE(openTable(), table);

    QCOMPARE(box(ValueBox::Torque), QStringLiteral("500"));
    QCOMPARE(box(ValueBox::NutFactor), QStringLiteral("0.2"));
    QCOMPARE(m_program->state.nutFactor, 0.2f);

    // The main window stays usable while the table is open.
    action(test::percentItemName(60))->trigger();
    QCOMPARE(box(ValueBox::PercentYield), QStringLiteral("60"));
    QCOMPARE(openTable(), table);
}

void OptionsTest::menuOffersTheChoicesInOrder()
{
    const auto entries = [this](const char *menuName) {
        QStringList out;
        auto *menu = m_main->findChild<QMenu *>(QString::fromLatin1(menuName));
        if (!menu)
            return out;
        for (QAction *a : menu->actions()) {
            out << a->objectName() + QLatin1Char('=') + a->text();
            // The boxes show what is in force; no item is checked or greyed.
            if (a->isCheckable() || !a->isEnabled())
                out << QStringLiteral("(checkable or disabled)");
        }
        return out;
    };
    const auto entry = [](const QString &name, const QString &text) { return name + QLatin1Char('=') + text; };
    using namespace mainwin;
    QCOMPARE(entries(kOptionsMenu),
             (QStringList{entry(kNutFactorMenu, "Nut Factor"), entry(kPercentMenu, "Percentage of Yield for Torque"),
                          entry(kJointDetails, "Joint &Details..."),
                                            entry(kJointAnalysis, "Joint &Analysis...")}));
    QCOMPARE(entries(kNutFactorMenu),
             (QStringList{entry(kNutFactorDefault, ".2 (default)"), entry(kNutFactorTable, "Access Nut Factor Table"),
                          entry(kNutFactorFriction, "From Friction Coefficients...")}));
    QCOMPARE(entries(kPercentMenu),
             (QStringList{entry(kPercentDefault, "50% of Yield (default)"), entry(kPercentUserMenu, "User Defined")}));
    QStringList userDefined;
    for (int percent = 10; percent <= 100; percent += 10)
        userDefined << entry(test::percentItemName(percent), QString::number(percent) + '%');
    QCOMPARE(entries(kPercentUserMenu), userDefined);
}

QTEST_MAIN(OptionsTest)
#include "tst_options.moc"
