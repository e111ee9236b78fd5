// The nut factor table window: its sixteen rows, the highlight, the double-click that
// takes a nut factor into the main window, and the one-copy rule.

#include "ui/app_services.h"
#include "base/calculation_state.h"
#include "app/main_window.h"
#include "app/main_window_names.h"
#include "nutfactor/nut_factor_window.h"
#include "nutfactor/nut_factor_window_names.h"
#include "nutfactor/nut_factors.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace torvex;

namespace {

QColor normalColour() { return QApplication::palette().color(QPalette::Base); }
const QColor kHighlight(192, 192, 192);

QWidgetList openTables()
{
    QWidgetList found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nutwin::kWindow) && w->isVisible())
            found << w;
    return found;
}

// The colour the user sees inside a cell, clear of its border and its centred text.
QColor cellColour(QLabel *cell) { return cell->grab().toImage().pixelColor(2, 2); }

constexpr int kRows = int(kNutFactorRows.size());

} // namespace

class NutFactorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowShowsCaptionAndText_data();
    void rowShowsCaptionAndText();
    void doubleClickTakesTheRow_data() { rowShowsCaptionAndText_data(); }
    void doubleClickTakesTheRow();
    void doubleClickLeavesMarksAndLampsAlone();
    void windowFrameAndSize();
    void bordersFormOneGrid();
    void opensWithoutHighlight();
    void highlightFollowsClicks_data();
    void highlightFollowsClicks();
    void otherCellsDoNothing_data();
    void otherCellsDoNothing();
    void atMostOneWindow();
    void reopeningAfterSelectionStartsClean();
    void seventeenthRowFollows();

private:
    QWidget *open();
    QLabel *cell(const QString &name) const;
    // The cells of a row, counted from 1 at the top.
    QLabel *nameOf(int row) const { return cell(nutwin::nameCell(row - 1)); }
    QLabel *valueOf(int row) const { return cell(nutwin::valueCell(row - 1)); }

    std::unique_ptr<test::ProgramFixture> m_program;
    MainWindow *m_main = nullptr;
    QPointer<QWidget> m_table;
};

void NutFactorWindowTest::init()
{
    m_program = std::make_unique<test::ProgramFixture>();
    m_main = m_program->main.get();
}

void NutFactorWindowTest::cleanup()
{
    for (QWidget *w : openTables())
        w->close();
    m_program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *NutFactorWindowTest::open()
{
    m_main->findChild<QAction *>(mainwin::kNutFactorTable)->trigger();
    const QWidgetList tables = openTables();
    m_table = tables.size() == 1 ? tables.first() : nullptr;
    return m_table;
}

QLabel *NutFactorWindowTest::cell(const QString &name) const
{
    return m_table ? m_table->findChild<QLabel *>(name) : nullptr;
}

void NutFactorWindowTest::rowShowsCaptionAndText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("1") << 1 << "As-Received, Alloy or Mild Steel" << "0.2" << 0.2f;
    QTest::newRow("2") << 2 << "As-Received, Stainless Steel" << "0.3" << 0.3f;
    QTest::newRow("3") << 3 << "Cadmium Plate (Dry)" << "0.2" << 0.2f;
    QTest::newRow("4") << 4 << "Copper Based Anti-Seize" << "0.132" << 0.132f;
    QTest::newRow("5") << 5 << "Cadmium Plate (waxed)" << "0.187" << 0.187f;
    QTest::newRow("6") << 6 << "Fel-Pro C54" << "0.132" << 0.132f;
    QTest::newRow("7") << 7 << "Fel-Pro C-670" << "0.095" << 0.095f;
    QTest::newRow("8") << 8 << "Fel-Pro N 5000 (paste)" << "0.15" << 0.15f;
    QTest::newRow("9") << 9 << "Machine Oil" << "0.21" << 0.21f;
    QTest::newRow("10") << 10 << "Moly Paste or Grease" << "0.13" << 0.13f;
    QTest::newRow("11") << 11 << "Never-Seeze (Paste)" << "0.17" << 0.17f;
    QTest::newRow("12") << 12 << "Neolube" << "0.18" << 0.18f;
    QTest::newRow("13") << 13 << "Phos-Oil" << "0.19" << 0.19f;
    QTest::newRow("14") << 14 << "Solid Film PTFE" << "0.12" << 0.12f;
    QTest::newRow("15") << 15 << "Zinc Plate (waxed)" << "0.288" << 0.288f;
    QTest::newRow("16") << 16 << "Zinc Plate (dry)" << "0.295" << 0.295f;
}

void NutFactorWindowTest::rowShowsCaptionAndText()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QVERIFY(open());

    QLabel *name = nameOf(row);
    QLabel *value = valueOf(row);
    QVERIFY(name && value);
    QCOMPARE(name->text(), caption);
    QCOMPARE(value->text(), text);
    // Screen order: row r lies on the r-th line of the grid, both cells side by side.
    QCOMPARE(name->geometry(), QRect(16, 56 + 16 * (row - 1), 162, 17));
    QCOMPARE(value->geometry(), QRect(176, 56 + 16 * (row - 1), 81, 17));
    QVERIFY(name->alignment() & Qt::AlignLeft);
    QVERIFY(value->alignment() & Qt::AlignHCenter);
}

void NutFactorWindowTest::doubleClickTakesTheRow()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(float, value);
    // A torque on screen and a nut factor other than every row's, so each write shows.
    m_program->state.nutFactor = 0.5f;
    test::setValueBox(*m_main, ValueBox::NutFactor, QStringLiteral("0.5"));
    test::setValueBox(*m_main, ValueBox::Torque, QStringLiteral("123"));
    QVERIFY(open());

    QTest::mouseDClick(valueOf(row), Qt::LeftButton);

    QCOMPARE(m_main->valueBoxText(ValueBox::NutFactor), text);
    QCOMPARE(m_program->state.nutFactor, value);
    QCOMPARE(m_main->valueBoxText(ValueBox::Torque), QStringLiteral("0"));
    QVERIFY(openTables().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_table.isNull()); // closed means destroyed
    QVERIFY(m_main->isVisible());
}

void NutFactorWindowTest::doubleClickLeavesMarksAndLampsAlone()
{
    m_program->state.threadMark = CalculationState::kChosen;
    m_program->state.materialMark = CalculationState::kChosen;
    m_main->runSelectionProgressUpdate();
    const QString caption = m_main->torqueCaption();
    QVERIFY(open());

    QTest::mouseDClick(valueOf(4), Qt::LeftButton);

    QCOMPARE(m_program->state.threadMark, CalculationState::kChosen);
    QCOMPARE(m_program->state.materialMark, CalculationState::kChosen);
    QCOMPARE(m_program->state.selectionProgress(), qint16(10));
    QVERIFY(m_main->isCalculateShown());
    QCOMPARE(m_main->torqueCaption(), caption);
    QCOMPARE(m_program->state.yieldShare, 0.5f);
}

void NutFactorWindowTest::windowFrameAndSize()
{
    QWidget *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Nut Factors"));
    QCOMPARE(w->size(), QSize(297, 324));
    QVERIFY(w->isWindow());
    QCOMPARE(w->parentWidget(), m_main);
    QVERIFY(!w->isModal());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->palette().color(QPalette::Window), QColor(192, 192, 192));
    // The sixteen rows' window names its header Label18 and its instruction Label35.
    QCOMPARE(nutwin::valueHeader(), QStringLiteral("Label18"));
    QCOMPARE(nutwin::instruction(), QStringLiteral("Label35"));
    QCOMPARE(cell(nutwin::instruction())->text(), QStringLiteral("Double Click on Selection"));
    QCOMPARE(cell(nutwin::kNameHeader)->text(), QStringLiteral("Lubrication"));
    QCOMPARE(cell(nutwin::valueHeader())->text(), QStringLiteral("Nut Factor (K)"));
    QVERIFY(w->findChild<QWidget *>(nutwin::kConnector));
    const QFont f = valueOf(7)->font();
    QCOMPARE(f.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(f.pointSizeF(), 8.25);
    QVERIFY(!f.bold());
}

// The cells overlap so that each rule between them is one pixel, not two side by side.
void NutFactorWindowTest::bordersFormOneGrid()
{
    QWidget *w = open();
    QVERIFY(w);
    const QImage image = w->grab().toImage();
    const QColor rule = w->palette().color(QPalette::WindowText);
    const QColor inside = normalColour();
    // Column rule, beside the short caption "Machine Oil" of row 9 (top 184).
    const int y = 184 + 8;
    QCOMPARE(image.pixelColor(175, y), inside);
    QCOMPARE(image.pixelColor(176, y), rule);
    QCOMPARE(image.pixelColor(177, y), inside);
    // Row rule between rows 1 and 2 (y 72), in the value column clear of the text.
    QCOMPARE(image.pixelColor(250, 71), inside);
    QCOMPARE(image.pixelColor(250, 72), rule);
    QCOMPARE(image.pixelColor(250, 73), inside);
    // Rule under the headers.
    QCOMPARE(image.pixelColor(250, 55), inside);
    QCOMPARE(image.pixelColor(250, 56), rule);
    QCOMPARE(image.pixelColor(250, 57), inside);
    // The connector runs from the instruction's bottom border down to the header's top.
    for (int ly = 24; ly <= 40; ++ly)
        QCOMPARE(image.pixelColor(216, ly), rule);
}

void NutFactorWindowTest::opensWithoutHighlight()
{
    QVERIFY(open());
    for (int r = 1; r <= kRows; ++r)
        QCOMPARE(cellColour(valueOf(r)), normalColour());
}

void NutFactorWindowTest::highlightFollowsClicks_data()
{
    QTest::addColumn<QList<int>>("clicks"); // the rows whose value cell is clicked, in order
    QTest::newRow("one") << QList<int>{7};
    QTest::newRow("first then last") << QList<int>{1, kRows};
    QTest::newRow("back again") << QList<int>{2, 12, 2};
    QTest::newRow("same cell twice") << QList<int>{9, 9};
    QTest::newRow("equal values, other row") << QList<int>{4, 6};
}

void NutFactorWindowTest::highlightFollowsClicks()
{
    QFETCH(QList<int>, clicks);
    QVERIFY(open());
    for (int clicked : clicks) {
        QTest::mouseClick(valueOf(clicked), Qt::LeftButton);
        for (int r = 1; r <= kRows; ++r)
            QCOMPARE(cellColour(valueOf(r)), r == clicked ? kHighlight : normalColour());
        for (int r = 1; r <= kRows; ++r)
            QCOMPARE(cellColour(nameOf(r)), normalColour());
    }
    // A click chooses nothing yet.
    QCOMPARE(m_main->valueBoxText(ValueBox::NutFactor), QStringLiteral("0.2"));
    QVERIFY(m_table && m_table->isVisible());
}

void NutFactorWindowTest::otherCellsDoNothing_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("instruction") << nutwin::instruction();
    QTest::newRow("left header") << QString(nutwin::kNameHeader);
    QTest::newRow("right header") << nutwin::valueHeader();
    QTest::newRow("name of row 1") << nutwin::nameCell(0);
    QTest::newRow("name of row 7") << nutwin::nameCell(6);
    QTest::newRow("name of row 16") << nutwin::nameCell(15);
}

void NutFactorWindowTest::otherCellsDoNothing()
{
    QFETCH(QString, label);
    test::setValueBox(*m_main, ValueBox::Torque, QStringLiteral("123"));
    QVERIFY(open());

    QTest::mouseClick(cell(label), Qt::LeftButton);
    QTest::mouseDClick(cell(label), Qt::LeftButton);

    QVERIFY(m_table && m_table->isVisible());
    for (int r = 1; r <= kRows; ++r)
        QCOMPARE(cellColour(valueOf(r)), normalColour());
    QCOMPARE(m_main->valueBoxText(ValueBox::NutFactor), QStringLiteral("0.2"));
    QCOMPARE(m_main->valueBoxText(ValueBox::Torque), QStringLiteral("123"));
    QCOMPARE(m_program->state.nutFactor, 0.2f);
}

void NutFactorWindowTest::atMostOneWindow()
{
    QWidget *first = open();
    QVERIFY(first);
    QTest::mouseClick(valueOf(10), Qt::LeftButton);

    QWidget *second = open();
    QCOMPARE(second, first);
    QCOMPARE(openTables().size(), 1);
    // It is the open one shown again, highlight and all, not a fresh copy.
    QCOMPARE(cellColour(valueOf(10)), kHighlight);
}

void NutFactorWindowTest::reopeningAfterSelectionStartsClean()
{
    QVERIFY(open());
    QTest::mouseDClick(valueOf(13), Qt::LeftButton);
    QVERIFY(openTables().isEmpty());

    // Reopened at once, before the closed window has been destroyed, and after.
    QVERIFY(open());
    for (int r = 1; r <= kRows; ++r)
        QCOMPARE(cellColour(valueOf(r)), normalColour());
    QTest::mouseClick(valueOf(1), Qt::LeftButton);
    m_table->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(open());
    QCOMPARE(openTables().size(), 1);
    for (int r = 1; r <= kRows; ++r)
        QCOMPARE(cellColour(valueOf(r)), normalColour());
    QCOMPARE(m_main->valueBoxText(ValueBox::NutFactor), QStringLiteral("0.19"));
}

// The README's recipe for a nut factor row, tried: a table of seventeen rows makes a window
// one row pitch (16 pixels) taller, with every cell after the name column renumbered by
// one more (header Label19, nut factors Label20 to Label36, the instruction Label37) and
// no name taken twice, and the new row works like the others.
void NutFactorWindowTest::seventeenthRowFollows()
{
    std::vector<NutFactorRow> rows(kNutFactorRows.begin(), kNutFactorRows.end());
    rows.push_back({"Test Lubricant", "0.25", 0.25f});
    std::unique_ptr<QWidget> w(newNutFactorWindow(*m_main, m_main, rows));
    w->show();
    QCOMPARE(w->size(), QSize(297, 340));

    const auto label = [&](const QString &name) { return w->findChild<QLabel *>(name); };
    QCOMPARE(nutwin::valueHeader(17), QStringLiteral("Label19"));
    QCOMPARE(nutwin::valueCell(0, 17), QStringLiteral("Label20"));
    QCOMPARE(nutwin::valueCell(16, 17), QStringLiteral("Label36"));
    QCOMPARE(nutwin::instruction(17), QStringLiteral("Label37"));
    QVERIFY(label(QStringLiteral("Label19")) && label(QStringLiteral("Label37")));
    QCOMPARE(label(QStringLiteral("Label19"))->text(), QStringLiteral("Nut Factor (K)"));
    QCOMPARE(label(QStringLiteral("Label37"))->text(), QStringLiteral("Double Click on Selection"));
    QCOMPARE(label(QStringLiteral("Label18"))->text(), QStringLiteral("Test Lubricant"));
    QLabel *last = label(QStringLiteral("Label36"));
    QVERIFY(last);
    QCOMPARE(last->text(), QStringLiteral("0.25"));
    // Row 17 one pitch below row 16, as far from the window's bottom as row 16 is in the table.
    QCOMPARE(last->geometry(), QRect(176, 56 + 16 * 16, 81, 17));
    QCOMPARE(w->height() - last->geometry().bottom(), 324 - (56 + 16 * 15 + 16));
    QSet<QString> names;
    for (QLabel *l : w->findChildren<QLabel *>()) {
        QVERIFY2(!names.contains(l->objectName()), qPrintable(l->objectName()));
        names << l->objectName();
    }
    QCOMPARE(names.size(), 2 * 17 + 3);

    QTest::mouseDClick(last, Qt::LeftButton);
    QCOMPARE(m_main->valueBoxText(ValueBox::NutFactor), QStringLiteral("0.25"));
    QCOMPARE(m_program->state.nutFactor, 0.25f);
}

QTEST_MAIN(NutFactorWindowTest)
#include "tst_nut_factor_window.moc"
