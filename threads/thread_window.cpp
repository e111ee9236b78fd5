#include "threads/thread_window.h"

#include "app/calculation_state.h"
#include "app/main_window_access.h"
#include "app/number_format.h"
#include "app/pictures.h"
#include "app/widgets.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex {

namespace {

constexpr QSize kClientSize(497, 339);
constexpr int kTableLeft = 8, kTableTop = 96, kColumn = 80, kUpperBand = 96, kLowerBand = 128;
constexpr int kLowerTop = kTableTop + kUpperBand;
constexpr int kRight = kTableLeft + 6 * kColumn;
constexpr int kBottom = kLowerTop + kLowerBand;
constexpr int kBlockRule = kLowerTop + 20;     // below "External Threads" / "Internal Threads"
constexpr int kClassRowTop = kLowerTop + 56;   // first of the three class rows
constexpr int kClassRowPitch = 22;

int columnX(int column) { return kTableLeft + (column - 1) * kColumn; }

// The ruled two-band table behind the value fields.
class RuledTable : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawRect(kTableLeft, kTableTop, kRight - kTableLeft, kBottom - kTableTop);
        p.drawLine(kTableLeft, kLowerTop, kRight, kLowerTop);
        for (int c = 2; c <= 6; ++c) {
            const int x = columnX(c);
            // Inside each heading the two columns share one cell.
            const int top = (c == 4 || c == 6) ? kBlockRule : kTableTop;
            p.drawLine(x, kTableTop, x, kLowerTop);
            p.drawLine(x, top == kTableTop ? kLowerTop : top, x, kBottom);
        }
        p.drawLine(columnX(3), kBlockRule, kRight, kBlockRule);
    }
};

QLineEdit *makeField(QWidget *parent, int number, const QRect &geometry)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(QStringLiteral("Text%1").arg(number));
    f->setGeometry(geometry);
    f->setFont(timesFont());
    return f;
}

QString withRaisedTwo(const char *caption)
{
    return QStringLiteral("%1<span style=\"font-family:'MS Serif'; font-size:6.75pt; vertical-align:super\">2</span>")
        .arg(QString::fromLatin1(caption).toHtmlEscaped());
}

} // namespace

QPixmap threadWindowIcon()
{
    QPixmap pm = screenPixmap(32, 32);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A pink coiled spring lying across the top.
    p.setPen(QPen(QColor(255, 0, 255), 1.6));
    QPainterPath coil;
    coil.moveTo(3, 9);
    for (int i = 0; i < 6; ++i) {
        const double x = 4 + i * 4.3;
        coil.cubicTo(x, 1, x + 3.5, 1, x + 3, 9);
        coil.cubicTo(x + 2.6, 14, x + 1, 14, x + 1.5, 9);
    }
    p.drawPath(coil);
    // The word DIM between two arrows.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(6, 18, 20, 12), Qt::AlignCenter, QStringLiteral("DIM"));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawLine(QPointF(0.5, 24), QPointF(5.5, 24));
    p.drawPolygon(QPolygonF{QPointF(0, 24), QPointF(3, 21.5), QPointF(3, 26.5)});
    p.drawLine(QPointF(26.5, 24), QPointF(31.5, 24));
    p.drawPolygon(QPolygonF{QPointF(32, 24), QPointF(29, 21.5), QPointF(29, 26.5)});
    return pm;
}

ThreadWindow::ThreadWindow(CalculationState &state, MainWindowAccess &main, const AppServices &services, QWidget *parent)
    : QDialog(parent), m_state(state), m_main(main), m_services(services)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Basic Screw Dimension Database"));
    setWindowIcon(QIcon(threadWindowIcon()));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, windowGrey());
    setPalette(pal);
    setFont(timesFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *bar = new QMenuBar(this);
    auto *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileExit"));
    connect(exit, &QAction::triggered, this, &ThreadWindow::onExit);
    layout->setMenuBar(bar);
    auto *client = new RuledTable(this);
    client->setFixedSize(kClientSize);
    layout->addWidget(client);

    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setStyleHint(QFont::SansSerif);
    sans.setPointSizeF(8.25);
    ClickLabel *caption = makeLabel(client, {"Label1", QStringLiteral("Thread Designation"), {8, 8, 161, 17}, Qt::AlignCenter});
    caption->setFont(sans);
    m_fields[1] = makeField(client, 1, {8, 32, 161, 22});

    const struct {
        const char *name;
        const char *text;
        Series series;
        int y;
    } seriesButtons[] = {{"Command3D1", "Coarse", Series::Coarse, 8},
                         {"Command3D2", "Fine", Series::Fine, 32},
                         {"Command3D3", "Extra Fine", Series::ExtraFine, 56}};
    for (const auto &b : seriesButtons) {
        auto *button = new QPushButton(QString::fromLatin1(b.text), client);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setGeometry(176, b.y, 57, 25);
        button->setFont(timesFont(9));
        button->setAutoDefault(false);
        const Series s = b.series;
        connect(button, &QPushButton::clicked, this, [this, s] { onSeriesPressed(s); });
    }

    m_list = new ChoiceList(client);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(240, 8, 169, 72);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(false);
    connect(m_list, &ChoiceList::entryChosen, this, &ThreadWindow::onDesignationChosen);
    connect(m_list, &ChoiceList::entryTaken, this, &ThreadWindow::onTakeOver);

    auto *cancel = new QPushButton(QStringLiteral("Cancel"), client);
    cancel->setObjectName(QStringLiteral("RetButton"));
    cancel->setGeometry(424, 8, 57, 33);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ThreadWindow::reject);
    auto *ok = new QPushButton(QStringLiteral("OK"), client);
    ok->setObjectName(QStringLiteral("Command3D4"));
    ok->setGeometry(424, 41, 57, 33);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &ThreadWindow::onTakeOver);

    buildTable(client);

    // Tab order: designation field, series buttons, list, Cancel, OK, then the table.
    setTabOrder(m_fields[1], client->findChild<QPushButton *>(QStringLiteral("Command3D1")));
}

void ThreadWindow::buildTable(QWidget *client)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const struct {
        const char *name;
        const char *text;
        int field;
    } upper[] = {{"Label2", "Basic Major Diameter, D, in.", 2},
                 {"Label3", "Threads per inch", 3},
                 {"Label4", "Basic Pitch Diameter, E, in.", 4},
                 {"Label5", "UNR Design Minor Diameter for External Threads, Ks, in.", 5},
                 {"Label6", "Basic Minor Diameter for Internal Threads, K, in.", 6}};
    for (int c = 0; c < 5; ++c) {
        const int x = columnX(c + 1);
        makeLabel(client, {upper[c].name, QString::fromLatin1(upper[c].text), {x + 2, kTableTop + 4, kColumn - 4, 60}, centre});
        m_fields[static_cast<size_t>(upper[c].field)] = makeField(client, upper[c].field, {x + 8, kTableTop + 66, kColumn - 16, 22});
    }
    const int lx = columnX(6);
    makeLabel(client, {"Label7", QStringLiteral("Lead Angle at Minor Diameter "), {lx + 2, kTableTop + 4, kColumn - 4, 40}, centre});
    makeLabel(client, {"Label8", QStringLiteral("deg"), {lx + 6, kTableTop + 48, 32, 17}, centre});
    makeLabel(client, {"Label9", QStringLiteral("min"), {lx + 42, kTableTop + 48, 32, 17}, centre});
    m_fields[7] = makeField(client, 7, {lx + 6, kTableTop + 66, 32, 22});
    m_fields[8] = makeField(client, 8, {lx + 42, kTableTop + 66, 32, 22});

    const struct {
        const char *name;
        const char *text;
        int field;
    } areas[] = {{"Label10", "Section at Minor Diameter, in", 9}, {"Label11", "Tensile Stress Area, in", 10}};
    for (int c = 0; c < 2; ++c) {
        const int x = columnX(c + 1);
        ClickLabel *l = makeLabel(client, {areas[c].name, QString(), {x + 2, kLowerTop + 4, kColumn - 4, 44}, centre});
        l->setTextFormat(Qt::RichText);
        l->setText(withRaisedTwo(areas[c].text));
        m_fields[static_cast<size_t>(areas[c].field)] = makeField(client, areas[c].field, {x + 8, kLowerTop + 52, kColumn - 16, 22});
    }

    makeLabel(client, {"Label12", QStringLiteral("External Threads"), {columnX(3) + 1, kLowerTop + 2, 2 * kColumn - 2, 17}, centre});
    makeLabel(client, {"Label13", QStringLiteral("Internal Threads"), {columnX(5) + 1, kLowerTop + 2, 2 * kColumn - 2, 17}, centre});
    const char *quantities[] = {"Min Major Diam, in.", "Min Pitch Diam, in.", "Max Minor Diam, in.", "Max Pitch Diam, in."};
    for (int q = 0; q < 4; ++q) {
        const QByteArray name = "Label" + QByteArray::number(14 + q);
        makeLabel(client, {name.constData(), QString::fromLatin1(quantities[q]), {columnX(3 + q) + 12, kBlockRule + 2, kColumn - 16, 32}, centre});
        for (int cls = 1; cls <= 3; ++cls) {
            const int field = limitField(static_cast<LimitQuantity>(q), cls);
            m_fields[static_cast<size_t>(field)] =
                makeField(client, field, {columnX(3 + q) + 12, kClassRowTop + (cls - 1) * kClassRowPitch, kColumn - 16, 22});
        }
    }
    // One narrow label whose caption wraps to one class number per row. Its lines are as
    // tall as the rows, and a line taller than its font carries the text at its foot, so
    // the label is raised until each number's middle meets the middle of its row.
    const QFont classFont = timesFont(9);
    const QFontMetricsF fm(classFont);
    const double numberMiddle = kClassRowPitch - fm.height() + fm.ascent() - fm.capHeight() / 2;
    const int raise = qRound(numberMiddle - kClassRowPitch / 2.0);
    ClickLabel *classes = makeLabel(client, {"Label18", QStringLiteral("1  2  3"),
                                             {columnX(3) + 2, kClassRowTop - raise, 9, 3 * kClassRowPitch},
                                             Qt::AlignLeft | Qt::AlignTop});
    classes->setFont(classFont);
    classes->setTextFormat(Qt::RichText);
    classes->setText(QStringLiteral("<div style=\"line-height:%1px\">1  2  3</div>").arg(kClassRowPitch));
}

void ThreadWindow::onSeriesPressed(Series s)
{
    m_list->clear();
    ThreadLoad load = loadThreadTable(m_services.dataDir, s);
    m_table = std::move(load.table);
    m_list->addItems(m_table.designations());
    m_series = s;
    if (load.error)
        m_services.warnUser(this, load.error->message());
}

void ThreadWindow::onDesignationChosen()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item || !m_series)
        return;
    const ThreadLookUp found = lookUpThread(m_services.dataDir, *m_series, item->text());
    if (!found.record) {
        // A file that went bad or lost the designation leaves the fields and state as they were.
        if (found.error)
            m_services.warnUser(this, found.error->message());
        return;
    }
    m_state.thread = *found.record;
    m_fields[1]->setText(found.record->designation);
    for (int f = BasicMajorDia; f <= MaxPitchDiaInt3; ++f)
        m_fields[static_cast<size_t>(f)]->setText(formatNumber(found.record->value(static_cast<ThreadField>(f))));
}

void ThreadWindow::onTakeOver()
{
    const struct {
        int field;
        int box;
    } handOver[] = {{1, box::ThreadForm},       {2, box::MajorDia},          {4, box::PitchDia},
                    {6, box::MinorDia},         {9, box::MinorSection},      {10, box::TensileArea}};
    for (const auto &h : handOver)
        m_main.setValueBox(h.box, m_fields[static_cast<size_t>(h.field)]->text());
    if (m_state.thread.value(BasicMajorDia) > 0)
        m_state.threadMark = CalculationState::kChosen;
    m_main.runSelectionProgressUpdate();
    accept();
}

void ThreadWindow::reject()
{
    m_main.bringToFront();
    QDialog::reject();
}

void ThreadWindow::onExit() { m_main.endProgram(); }

} // namespace torvex
