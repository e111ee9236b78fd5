// The material window and the main window over the metric material table: a class's stored
// MPa beside a metric thread, its ksi beside an inch one, the caption naming the unit; a bad
// metric table named when the window opens, nothing taken from it.
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "materials/material_window.h"
#include "materials/material_window_names.h"
#include "test_support.h"
#include "threads/thread_window_names.h"
#include <QtTest>
#include <QFile>
#include <QLabel>
#include <QListWidget>

using namespace torvex;
using namespace torvex::test;

namespace {

const QString k88 = QStringLiteral("ISO 898-1 Property Class 8.8, to 16 mm");
const QString kGrade5 = QStringLiteral("SAE J429 Grade 5, 1/4 to 1 in.");

// The shipped tables the windows read, copied into the fixture's folder.
void copyShipped(ProgramFixture &p, const QStringList &except = {})
{
    for (const char *name : {"DIMUNC.CSV", "DIMMC.CSV", "matl2.CSV", "matlprop.CSV", "matlm.CSV"}) {
        if (except.contains(QLatin1String(name)))
            continue;
        QFile f(QStringLiteral(TORVEX_SOURCE_DIR "/data/") + QLatin1String(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        p.dir.write(QLatin1String(name), f.readAll());
    }
}

QString labelText(const QWidget *w, const char *name) { return part<QLabel>(w, name)->text(); }

} // namespace

class TstMetricMaterialWindow : public QObject {
    Q_OBJECT
private slots:
    void yieldInTheUnitBesideTheThread_data();
    void yieldInTheUnitBesideTheThread();
    void badMetricTableRefusesTheList();
};

void TstMetricMaterialWindow::yieldInTheUnitBesideTheThread_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("mainCaption");
    QTest::newRow("8.8 beside M10x1.5") << threadwin::kMetricCoarse << "M10x1.5" << k88 << "Selected Yield, MPa" << "640"
                                        << "Material Yield Strength, MPa";
    QTest::newRow("8.8 beside 1/2-13 UNC") << threadwin::kCoarse << "1/2-13 UNC" << k88 << "Selected Yield, ksi" << "92.82"
                                           << "Material Yield Strength, ksi";
    QTest::newRow("Grade 5 beside M10x1.5") << threadwin::kMetricCoarse << "M10x1.5" << kGrade5 << "Selected Yield, MPa"
                                            << "634.3" << "Material Yield Strength, MPa";
    QTest::newRow("Grade 5 beside 1/2-13 UNC, as always") << threadwin::kCoarse << "1/2-13 UNC" << kGrade5
                                                          << "Selected Yield, ksi" << "92" << "Material Yield Strength, ksi";
}

void TstMetricMaterialWindow::yieldInTheUnitBesideTheThread()
{
    QFETCH(QString, series);
    QFETCH(QString, thread);
    QFETCH(QString, material);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QString, mainCaption);
    ProgramFixture p;
    copyShipped(p);
    chooseThread(p, series.toLatin1().constData(), thread);
    QCOMPARE(p.main->valueBoxText(ValueBox::ThreadForm), thread);
    {
        MaterialWindow w(*p.main, p.main->services(), p.main.get());
        w.show();
        QCOMPARE(labelText(&w, materialwin::kYieldCaption), caption);
        const QListWidget *list = part<QListWidget>(&w, materialwin::kList);
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == material)
                item = list->item(i);
        QVERIFY(item);
        clickItem(item);
        QCOMPARE(labelText(&w, materialwin::kYield), shown);
        press(&w, materialwin::kOk);
    }
    QVERIFY(p.warnings.isEmpty());
    QCOMPARE(p.main->valueBoxText(ValueBox::YieldStrength), shown);
    QCOMPARE(labelText(p.main.get(), mainwin::kYieldCaption), mainCaption);
}

void TstMetricMaterialWindow::badMetricTableRefusesTheList()
{
    ProgramFixture p;
    copyShipped(p, {QStringLiteral("matlm.CSV")});
    p.dir.write(QStringLiteral("matlm.CSV"), "1\n\"Class 8.8\",\"ISO 898-1\",\"8.8\",1.6,16,640,810,800,0,0,0\n");
    chooseThread(p, threadwin::kMetricCoarse, QStringLiteral("M10x1.5"));
    const CalculationState before = p.state;
    {
        MaterialWindow w(*p.main, p.main->services(), p.main.get());
        w.show();
        QTest::qWait(20);
        QCOMPARE(part<QListWidget>(&w, materialwin::kList)->count(), 0);
        press(&w, materialwin::kOk);
    }
    QVERIFY(!p.warnings.isEmpty());
    for (const QString &warning : p.warnings) {
        QVERIFY2(warning.contains(QStringLiteral("matlm.CSV")), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("the proof strength 810 MPa is above the tensile strength 800 MPa")),
                 qPrintable(warning));
    }
    QCOMPARE(p.state.materialName, before.materialName);
    QCOMPARE(p.state.materialMark, before.materialMark);
    QVERIFY(p.main->valueBoxText(ValueBox::Material).isEmpty());
}

QTEST_MAIN(TstMetricMaterialWindow)
#include "tst_metric_material_window.moc"
