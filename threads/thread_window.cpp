#include "threads/thread_window.h"

#include "base/calculation.h"
#include "base/number_format.h"
#include "threads/series_buttons.h"
#include "ui/main_window_access.h"
#include "ui/pictures.h"
#include "ui/widgets.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex {

namespace {

// The table lies below the series buttons: the three Unified ones left room above it for no
// more, so the two metric ones took two more button rows (44 pixels) of window.
constexpr int kMetricRows = 44;
constexpr QSize kClientSize(497, 339 + kMetricRows);
constexpr int kTableLeft = 8, kTableTop = 96 + kMetricRows, kColumn = 80, kUpperBand = 96, kLowerBand = 128;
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

QLineEdit *makeField(QWidget *parent, ThreadField field, const QRect &geometry)
{
    auto *f = new QLineEdit(parent);
    f->setObjectName(threadFieldName(field));
    f->setGeometry(geometry);
    f->setFont(timesFont());
    // The values come from the table only: a typed one would reach the main window's boxes
    // while the calculation keeps the table's. Still selectable and copyable.
    f->setReadOnly(true);
    showWholeTextWhenCut(f);
    return f;
}

bool hasClassOneLimits(const ThreadRecord &r)
{
    for (int q = 0; q < 4; ++q)
        if (r.value(limitField(static_cast<LimitQuantity>(q), 1)) != 0)
            return true;
    return false;
}

QString withRaisedTwo(const char *caption)
{
    return QStringLiteral("%1<span style=\"font-family:'MS Serif'; font-size:6.75pt; vertical-align:super\">2</span>")
        .arg(richTextEscaped(QString::fromLatin1(caption)));
}

// Texts stacked one to a class row: each line as tall as a row.
QString oneToARow(const QString &text)
{
    return QStringLiteral("<div style=\"line-height:%1px\">%2</div>").arg(kClassRowPitch).arg(text);
}

} // namespace

ThreadWindow::ThreadWindow(MainWindowAccess &main, const AppServices &services, QWidget *parent)
    : QDialog(parent), m_main(main), m_services(services), m_threadAtOpening(main.calculation().state().thread)
{
    setObjectName(QString::fromLatin1(threadwin::kWindow));
    setWindowTitle(QStringLiteral("Basic Screw Dimension Database"));
    setWindowIcon(threadWindowIcon());
    styleWindow(this, Qt::Dialog);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *bar = new QMenuBar(this);
    auto *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QString::fromLatin1(threadwin::kFileMenu));
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QString::fromLatin1(threadwin::kExit));
    connect(exit, &QAction::triggered, this, &ThreadWindow::onExit);
    layout->setMenuBar(bar);
    auto *client = new RuledTable(this);
    client->setFixedSize(kClientSize);
    layout->addWidget(client);

    QFont sans(QStringLiteral("MS Sans Serif"));
    sans.setStyleHint(QFont::SansSerif);
    sans.setPointSizeF(8.25);
    ClickLabel *caption = makeLabel(client, {threadwin::kDesignationCaption, QStringLiteral("Thread Designation"), {8, 8, 161, 17}, Qt::AlignCenter});
    caption->setFont(sans);
    m_fields[0] = makeField(client, Designation, {8, 32, 161, 22});

    for (const SeriesButton &b : kSeriesButtons) {
        auto *button = new QPushButton(QString::fromLatin1(seriesInfo(b.series).buttonText), client);
        button->setObjectName(QString::fromLatin1(b.objectName));
        button->setGeometry(176, b.top, b.width, 25);
        button->setFont(timesFont(9));
        button->setAutoDefault(false);
        const Series s = b.series;
        connect(button, &QPushButton::clicked, this, [this, s] { onSeriesPressed(s); });
    }

    m_list = new ChoiceList(client);
    m_list->setObjectName(QString::fromLatin1(threadwin::kList));
    m_list->setGeometry(240, 8, 169, 72);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(false);
    connect(m_list, &ChoiceList::entryChosen, this, &ThreadWindow::onDesignationChosen);
    connect(m_list, &ChoiceList::entryTaken, this, &ThreadWindow::onTakeOver);

    auto *cancel = new QPushButton(QStringLiteral("Cancel"), client);
    cancel->setObjectName(QString::fromLatin1(threadwin::kCancel));
    cancel->setGeometry(424, 8, 57, 33);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ThreadWindow::reject);
    auto *ok = new QPushButton(QStringLiteral("OK"), client);
    ok->setObjectName(QString::fromLatin1(threadwin::kOk));
    ok->setGeometry(424, 41, 57, 33);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &ThreadWindow::onTakeOver);

    buildTable(client);

    // Tab order: designation field, series buttons, list, Cancel, OK, then the table.
    setTabOrder(field(Designation), client->findChild<QPushButton *>(QString::fromLatin1(threadwin::kCoarse)));
}

void ThreadWindow::buildTable(QWidget *client)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    const auto unitCaption = [this](QLabel *label, const QString &inch, const QString &metric) {
        m_unitCaptions.add(label, inch, metric);
    };
    // ISO 965-1's letters: d, d2, d3 of the external thread, D1 of the internal one.
    const struct {
        const char *name;
        const char *text;
        const char *metric;
        ThreadField field;
    } upper[] = {{"Label2", "Basic Major Diameter, D, in.", "Basic Major Diameter, d, mm", BasicMajorDia},
                 {"Label3", "Threads per inch", "Pitch, mm", ThreadsPerInch},
                 {"Label4", "Basic Pitch Diameter, E, in.", "Basic Pitch Diameter, d2, mm", BasicPitchDia},
                 {"Label5", "UNR Design Minor Diameter for External Threads, Ks, in.",
                  "Minor Diameter of External Threads, d3, mm", UnrMinorDiaExt},
                 {"Label6", "Basic Minor Diameter for Internal Threads, K, in.",
                  "Basic Minor Diameter of Internal Threads, D1, mm", BasicMinorDiaInt}};
    for (int c = 0; c < 5; ++c) {
        const int x = columnX(c + 1);
        ClickLabel *l = makeLabel(client, {upper[c].name, QString::fromLatin1(upper[c].text), {x + 2, kTableTop + 4, kColumn - 4, 60}, centre});
        unitCaption(l, l->text(), QString::fromLatin1(upper[c].metric));
        m_fields[static_cast<size_t>(upper[c].field) - 1] = makeField(client, upper[c].field, {x + 8, kTableTop + 66, kColumn - 16, 22});
    }
    const int lx = columnX(6);
    // The metric tables give the lead angle at the pitch diameter, atan(P / (pi d2)).
    ClickLabel *lead = makeLabel(client, {"Label7", QStringLiteral("Lead Angle at Minor Diameter "), {lx + 2, kTableTop + 4, kColumn - 4, 40}, centre});
    unitCaption(lead, lead->text(), QStringLiteral("Lead Angle at Pitch Diameter"));
    makeLabel(client, {"Label8", QStringLiteral("deg"), {lx + 6, kTableTop + 48, 32, 17}, centre});
    makeLabel(client, {"Label9", QStringLiteral("min"), {lx + 42, kTableTop + 48, 32, 17}, centre});
    m_fields[LeadAngleDeg - 1] = makeField(client, LeadAngleDeg, {lx + 6, kTableTop + 66, 32, 22});
    m_fields[LeadAngleMin - 1] = makeField(client, LeadAngleMin, {lx + 42, kTableTop + 66, 32, 22});

    const struct {
        const char *name;
        const char *text;
        const char *metric;
        ThreadField field;
    } areas[] = {{"Label10", "Section at Minor Diameter, in", "Section at Minor Diameter, mm", MinorSectionArea},
                 {"Label11", "Tensile Stress Area, in", "Tensile Stress Area, mm", TensileStressArea}};
    for (int c = 0; c < 2; ++c) {
        const int x = columnX(c + 1);
        ClickLabel *l = makeLabel(client, {areas[c].name, QString(), {x + 2, kLowerTop + 4, kColumn - 4, 44}, centre});
        l->setTextFormat(Qt::RichText);
        l->setText(withRaisedTwo(areas[c].text));
        unitCaption(l, l->text(), withRaisedTwo(areas[c].metric));
        m_fields[static_cast<size_t>(areas[c].field) - 1] = makeField(client, areas[c].field, {x + 8, kLowerTop + 52, kColumn - 16, 22});
    }

    makeLabel(client, {"Label12", QStringLiteral("External Threads"), {columnX(3) + 1, kLowerTop + 2, 2 * kColumn - 2, 17}, centre});
    makeLabel(client, {"Label13", QStringLiteral("Internal Threads"), {columnX(5) + 1, kLowerTop + 2, 2 * kColumn - 2, 17}, centre});
    const char *quantities[] = {"Min Major Diam", "Min Pitch Diam", "Max Minor Diam", "Max Pitch Diam"};
    for (int q = 0; q < 4; ++q) {
        const QByteArray name = "Label" + QByteArray::number(14 + q);
        const QString quantity = QString::fromLatin1(quantities[q]);
        ClickLabel *l = makeLabel(client, {name.constData(), quantity + QStringLiteral(", in."), {columnX(3 + q) + 12, kBlockRule + 2, kColumn - 16, 32}, centre});
        unitCaption(l, l->text(), quantity + QStringLiteral(", mm"));
        for (int cls = 1; cls <= 3; ++cls) {
            const ThreadField field = limitField(static_cast<LimitQuantity>(q), cls);
            m_fields[static_cast<size_t>(field) - 1] =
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
    ClickLabel *classes = makeLabel(client, {threadwin::kClassNumbers, QStringLiteral("1  2  3"),
                                             {columnX(3) + 2, kClassRowTop - raise, 9, 3 * kClassRowPitch},
                                             Qt::AlignLeft | Qt::AlignTop});
    classes->setFont(classFont);
    classes->setTextFormat(Qt::RichText);
    classes->setText(oneToARow(QStringLiteral("1  2  3")));
    m_classNumbers = classes;

    // A metric thread's rows are named by their classes, the external ones at the left of the
    // external block, the internal ones at the left of the internal block, in the room the
    // numbers take (in a smaller type, as the names are two letters wide).
    const QFont namesFont = timesFont(7);
    const char *const names[] = {threadwin::kExternalClasses, threadwin::kInternalClasses};
    for (int side = 0; side < 2; ++side) {
        QString text;
        for (int cls = 1; cls <= 3; ++cls)
            text += (cls > 1 ? QStringLiteral(" ") : QString()) + threadClassName(ThreadSystem::Metric, cls, side == 0);
        ClickLabel *l = makeLabel(client, {names[side], QString(), {columnX(3 + 2 * side) + 1, kClassRowTop - raise, 11, 3 * kClassRowPitch},
                                           Qt::AlignLeft | Qt::AlignTop});
        l->setFont(namesFont);
        l->setTextFormat(Qt::RichText);
        l->setText(oneToARow(text));
        l->hide();
        m_metricClasses[static_cast<size_t>(side)] = l;
    }
}

void ThreadWindow::showUnitsOf(ThreadSystem system)
{
    const bool metric = system == ThreadSystem::Metric;
    m_unitCaptions.show(system);
    m_classNumbers->setVisible(!metric);
    for (QLabel *l : m_metricClasses)
        l->setVisible(metric);
}

void ThreadWindow::noteClassesNotGiven(const ThreadRecord &r)
{
    for (int f = MinMajorDiaExt1; f <= MaxPitchDiaInt3; ++f)
        setFieldNote(field(static_cast<ThreadField>(f)), QString()); // the thread shown before's
    if (r.system == ThreadSystem::Unified) {
        // Numbered sizes and the extra-fine series have no class 1 limits: the table holds 0
        // there, and the fields' tooltip says why, so the 0 is not read as a limit.
        const QString classOneNote = hasClassOneLimits(r) ? QString() : QStringLiteral("No class 1A/1B in ASME B1.1 for this size");
        for (int q = 0; q < 4; ++q)
            setFieldNote(field(limitField(static_cast<LimitQuantity>(q), 1)), classOneNote);
        return;
    }
    // A metric class's external or internal pair holds 0 where ISO 965-1's tables give no
    // tolerance for the pitch: not a limit, "not given".
    for (int cls = 1; cls <= 3; ++cls)
        for (int side = 0; side < 2; ++side) {
            const LimitQuantity pair[2][2] = {{LimitQuantity::MinMajorExt, LimitQuantity::MinPitchExt},
                                              {LimitQuantity::MaxMinorInt, LimitQuantity::MaxPitchInt}};
            const bool given = r.value(limitField(pair[side][0], cls)) != 0 || r.value(limitField(pair[side][1], cls)) != 0;
            const QString note = given ? QString()
                                       : QStringLiteral("Not given: ISO 965-1's tables hold no tolerance of class %1 for this pitch")
                                             .arg(threadClassName(ThreadSystem::Metric, cls, side == 0));
            for (LimitQuantity q : pair[side])
                setFieldNote(field(limitField(q, cls)), note);
        }
}

void ThreadWindow::onSeriesPressed(Series s)
{
    m_list->clear();
    ThreadLoad load = loadThreadTable(m_services.dataDir, s);
    m_table = std::move(load.table);
    m_list->addItems(m_table.designations());
    markCutEntries(m_list);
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
    m_main.calculation().clickThread(*found.record);
    m_shown = true;
    field(Designation)->setText(found.record->designation);
    for (int f = BasicMajorDia; f <= MaxPitchDiaInt3; ++f)
        field(static_cast<ThreadField>(f))->setText(formatNumber(found.record->value(static_cast<ThreadField>(f))));
    showUnitsOf(found.record->system);
    noteClassesNotGiven(*found.record);
}

void ThreadWindow::onTakeOver()
{
    // With nothing shown there is nothing to hand over: the main window's boxes and the
    // thread mark stay as they were, but OK still runs the selection progress update.
    if (!m_shown) {
        m_main.calculation().updateSelectionProgress();
        m_main.bringToFront();
        accept();
        return;
    }
    m_main.calculation().takeThread();
    accept();
}

void ThreadWindow::reject()
{
    m_main.calculation().cancelThreadChoice(m_threadAtOpening);
    m_main.bringToFront();
    QDialog::reject();
}

void ThreadWindow::onExit() { m_main.endProgram(); }

} // namespace torvex
