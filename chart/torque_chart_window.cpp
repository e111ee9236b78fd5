#include "chart/torque_chart_window.h"

#include "base/calculation.h"
#include "chart/torque_chart_model.h"
#include "chart/torque_chart_names.h"
#include "materials/material_properties.h"
#include "ui/report_printer.h"
#include "ui/widgets.h"
#include "ui/window_fit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>
#include <functional>

namespace torvex {

namespace {

constexpr ChartBasis kBases[] = {ChartBasis::PercentOfYield, ChartBasis::SeventyFivePercentOfProof};

// The table copies the whole chart on Ctrl+C, not the one cell the view would copy.
class ChartTableView : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void()> copyAll;

protected:
    // However small the window is made, the chosen thread's row stays in sight.
    void resizeEvent(QResizeEvent *e) override
    {
        QTableView::resizeEvent(e);
        const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
        if (!rows.isEmpty())
            scrollTo(rows.front());
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->matches(QKeySequence::Copy) && copyAll) {
            copyAll();
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
    }
};

// Paints a cell as one line of plain text, which is all a chart cell is: the view's own
// delegate lays every cell out as rich text and takes twice as long for a table this size.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QVariant background = index.data(Qt::BackgroundRole);
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        else if (background.isValid())
            painter->fillRect(option.rect, background.value<QColor>());
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int margin = option.widget ? option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1 : 3;
        const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        painter->drawText(option.rect.adjusted(margin, 0, -margin, 0), int(alignment), index.data().toString());
    }

    // The room paint() needs: the text's advance and its margins, one line high. Measured so
    // rather than by the style's item layout, which lays the text out as rich text first.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int margin = option.widget ? option.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1 : 3;
        return QSize(option.fontMetrics.horizontalAdvance(index.data().toString()) + 2 * margin,
                     option.fontMetrics.height() + 2);
    }
};

QScatterSeries *pointSeries(QChart *chart, const char *name, QScatterSeries::MarkerShape shape, double size,
                            const QColor &fill, const QColor &border)
{
    auto *s = new QScatterSeries(chart);
    s->setObjectName(QString::fromLatin1(name));
    s->setMarkerShape(shape);
    s->setMarkerSize(size);
    s->setColor(fill);
    s->setBorderColor(border);
    chart->addSeries(s);
    return s;
}

QLogValueAxis *logAxis(QChart *chart, const QString &title, Qt::Alignment side, double base, int minorTicks)
{
    auto *axis = new QLogValueAxis(chart);
    axis->setBase(base);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setMinorTickCount(minorTicks);
    chart->addAxis(axis, side);
    // Log paper: the lines between the marked ones dotted, where Qt dashes them. The plot
    // is drawn antialiased for its marks, so a grid line costs a blend for each of its
    // pixels; the forty-odd lines between the decades, dashed, took a sixth of the window's
    // opening, and dotted they draw a third of their pixels.
    QPen between = axis->minorGridLinePen();
    between.setStyle(Qt::DotLine);
    between.setColor(QColor(0xd0, 0xd0, 0xd0));
    axis->setMinorGridLinePen(between);
    return axis;
}

// The widest of `texts` in `metrics`, rounded up so no text is cut. Measuring a text shapes
// it, which costs more than all else the window does at its opening for a hundred of them;
// texts of one kind differ in their digits and words, so the widest is among the longest
// few, and only those are measured.
int widestOf(QStringList texts, const QFontMetricsF &metrics)
{
    constexpr int kMeasured = 6;
    const auto longest = texts.begin() + std::min<qsizetype>(kMeasured, texts.size());
    std::partial_sort(texts.begin(), longest, texts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    double widest = 0;
    for (auto t = texts.begin(); t != longest; ++t)
        widest = std::max(widest, metrics.horizontalAdvance(*t));
    return int(std::ceil(widest));
}

// A log axis from the values, with room for the markers at both ends.
void spanValues(QLogValueAxis *axis, double low, double high, double room)
{
    // A hair wider still, so a mark at the very end of the room is drawn too.
    axis->setRange(low / room * (1 - 1e-9), high * room * (1 + 1e-9));
}

} // namespace

TorqueChartWindow::TorqueChartWindow(const Calculation &calculation, const AppServices &services, QWidget *owner)
    : QWidget(owner), m_calc(calculation), m_services(services)
{
    styleWindow(this, Qt::Window);
    setObjectName(QString::fromLatin1(chartwin::kWindow));
    setWindowTitle(QStringLiteral("Torque Chart"));

    // Every series' designations, read once: the opening series is the chosen thread's, and
    // the designation column has room for the longest of any.
    QVector<QPair<Series, QStringList>> designations;
    for (const SeriesInfo &info : kSeriesTable)
        designations.push_back({info.series, loadThreadTable(m_services.dataDir, info.series).table.designations()});
    Series opening = kFirstSeries;
    const ThreadRecord &thread = m_calc.state().thread;
    if (thread.system == ThreadSystem::Unified)
        opening = seriesOfDesignation(thread.designation).value_or(kFirstSeries);
    else
        for (const auto &[series, names] : std::as_const(designations))
            if (seriesInfo(series).system == ThreadSystem::Metric && names.contains(thread.designation)) {
                opening = series;
                break;
            }
    QHBoxLayout *controls = buildControls(opening);
    m_message = new QLabel(this);
    m_message->setObjectName(QString::fromLatin1(chartwin::kMessage));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    buildTable();
    buildPlot();

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_table);
    split->addWidget(m_plot);
    split->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_message);
    layout->addWidget(split, 1);

    // Ctrl+C anywhere in the window copies the chart (the table's own key press does too).
    auto *copyKey = new QAction(this);
    copyKey->setShortcut(QKeySequence::Copy);
    copyKey->setShortcutContext(Qt::WindowShortcut);
    addAction(copyKey);

    connect(copyKey, &QAction::triggered, this, &TorqueChartWindow::onCopy);
    connect(&m_calc, &Calculation::changed, this, &TorqueChartWindow::rebuild);

    // As the view measures a cell: its text, the focus frame's margins and the grid line.
    const int padding = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 1;
    const QFontMetricsF metrics(m_table->font()); // in fractions, rounded up once
    for (const auto &[series, names] : std::as_const(designations))
        m_designationWidth = std::max(m_designationWidth, widestOf(names, metrics) + padding);

    rebuild();
    sizeColumns(metrics, padding);
    placeWindow(controls, layout, split);
}

// The series and basis choices and the export, copy and print buttons, in one row.
QHBoxLayout *TorqueChartWindow::buildControls(Series opening)
{
    m_series = new QComboBox(this);
    m_series->setObjectName(QString::fromLatin1(chartwin::kSeries));
    for (const SeriesInfo &info : kSeriesTable)
        m_series->addItem(chartSeriesName(info.series), int(info.series));
    m_series->setCurrentIndex(m_series->findData(int(opening)));

    m_basis = new QComboBox(this);
    m_basis->setObjectName(QString::fromLatin1(chartwin::kBasis));
    for (ChartBasis b : kBases)
        m_basis->addItem(chartBasisName(b), int(b));

    // A metric series' torques in N·m, or with ft-lb and in-lb beside them; shown for a
    // metric series only, as a Unified series' chart has all three.
    m_units = new QComboBox(this);
    m_units->setObjectName(QString::fromLatin1(chartwin::kUnits));
    m_units->addItem(QStringLiteral("mm, N, N·m"), false);
    m_units->addItem(QStringLiteral("and ft-lb, in-lb"), true);
    m_unitsCaption = new QLabel(QStringLiteral("&Units:"), this);
    m_unitsCaption->setBuddy(m_units);

    auto *seriesCaption = new QLabel(QStringLiteral("&Series:"), this);
    seriesCaption->setBuddy(m_series);
    auto *basisCaption = new QLabel(QStringLiteral("&Basis:"), this);
    basisCaption->setBuddy(m_basis);
    QPushButton *exportButton = namedButton(this, chartwin::kExport, QStringLiteral("&Export CSV..."));
    QPushButton *copyButton = namedButton(this, chartwin::kCopy, QStringLiteral("&Copy"));
    QPushButton *printButton = namedButton(this, chartwin::kPrint, QStringLiteral("&Print..."));


    auto *controls = new QHBoxLayout;
    controls->addWidget(seriesCaption);
    controls->addWidget(m_series);
    controls->addSpacing(16);
    controls->addWidget(basisCaption);
    controls->addWidget(m_basis);
    controls->addSpacing(16);
    controls->addWidget(m_unitsCaption);
    controls->addWidget(m_units);
    controls->addStretch(1);
    controls->addWidget(exportButton);
    controls->addWidget(copyButton);
    controls->addWidget(printButton);
    connect(m_series, &QComboBox::currentIndexChanged, this, &TorqueChartWindow::rebuild);
    connect(m_basis, &QComboBox::currentIndexChanged, this, &TorqueChartWindow::rebuild);
    connect(m_units, &QComboBox::currentIndexChanged, this, &TorqueChartWindow::rebuild);
    connect(exportButton, &QPushButton::clicked, this, &TorqueChartWindow::onExport);
    connect(copyButton, &QPushButton::clicked, this, &TorqueChartWindow::onCopy);
    connect(printButton, &QPushButton::clicked, this, &TorqueChartWindow::onPrint);
    return controls;
}

// The chart's table, its rows chosen whole, none edited.
void TorqueChartWindow::buildTable()
{
    auto *table = new ChartTableView(this);
    table->copyAll = [this] { onCopy(); };
    m_table = table;
    m_table->setObjectName(QString::fromLatin1(chartwin::kTable));
    m_model = new TorqueChartModel(this);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new CellDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setMinimumHeight(120);
}

// The plot of torque against diameter on log axes, one series of points per kind of mark.
void TorqueChartWindow::buildPlot()
{
    auto *plot = new QChart();
    plot->legend()->setAlignment(Qt::AlignBottom);
    plot->setMargins(QMargins(4, 4, 4, 4));
    // Diameters double from size to size of the tables: marked at 1/16, 1/8, ... 4 in.
    m_diameterAxis = logAxis(plot, QStringLiteral("Basic Major Diameter (in.)"), Qt::AlignBottom, 2, 1);
    // Torques span five decades: marked at each, a line at every 2, 3, ... 9 of one.
    m_torqueAxis = logAxis(plot, QStringLiteral("Torque (ft-lb)"), Qt::AlignLeft, 10, 8);
    styleChart(plot, this);
    m_inRange = pointSeries(plot, chartwin::kPointsInRange, QScatterSeries::MarkerShapeCircle, 8,
                            QColor(40, 90, 170), QColor(20, 50, 110));
    m_otherRecord = pointSeries(plot, chartwin::kPointsOtherRecord, QScatterSeries::MarkerShapeRectangle, 8,
                                QColor(230, 170, 40), QColor(150, 100, 0));
    m_otherRecord->setName(QStringLiteral("Values of another record of the grade"));
    m_metric = pointSeries(plot, chartwin::kPointsMetric, QScatterSeries::MarkerShapeRectangle, 8,
                           QColor(120, 170, 120), QColor(40, 100, 40));
    m_metric->setName(QStringLiteral("Metric class, values as given"));
    m_overLimit = pointSeries(plot, chartwin::kPointsOverLimit, QScatterSeries::MarkerShapeTriangle, 11,
                              QColor(220, 30, 30), QColor(130, 0, 0));
    m_overLimit->setName(QStringLiteral("Over proof or yield"));
    m_chosen = pointSeries(plot, chartwin::kPointChosen, QScatterSeries::MarkerShapeCircle, 16, Qt::transparent,
                           QColor(200, 0, 0));
    QPen ring = m_chosen->pen();
    ring.setWidthF(2.5);
    m_chosen->setPen(ring);
    // The legend draws each mark as the plot does: the chosen thread's red ring, not a box.
    plot->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    for (QScatterSeries *s : {m_inRange, m_otherRecord, m_metric, m_overLimit, m_chosen}) {
        s->attachAxis(m_diameterAxis);
        s->attachAxis(m_torqueAxis);
    }
    m_plot = new QChartView(plot, this);
    m_plot->setObjectName(QString::fromLatin1(chartwin::kPlot));
    m_plot->setRenderHint(QPainter::Antialiasing);
    // Room for a label at each of the five or six decades of torque.
    m_plot->setMinimumHeight(260);
}

void TorqueChartWindow::sizeColumns(const QFontMetricsF &metrics, int padding)
{
    // The columns are sized once, each for its header and the chart's texts under it; the
    // designation column has room for the longest one of any series, and the columns of
    // words for every word they can hold. So the window's width fits whatever the chart
    // comes to show. A column the chart now hides (Recommended on the proof basis, a metric
    // series' inch torques) is sized shown, for when it shows.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_table->setColumnHidden(c, false);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        QStringList texts;
        texts.reserve(m_model->rowCount());
        for (int r = 0; r < m_model->rowCount(); ++r)
            texts << m_model->index(r, c).data().toString();
        m_table->setColumnWidth(c, std::max(m_table->horizontalHeader()->sectionSizeHint(c), widestOf(texts, metrics) + padding));
    }
    const int designation = int(ChartColumn::Designation);
    m_table->setColumnWidth(designation, std::max(m_table->columnWidth(designation), m_designationWidth));
    // The words of the Size Range and Check columns are few: room for the longest of any
    // material, the names of the records of every grade included.
    // A record's words depend on the record alone (its name after its grade's).
    QStringList words{chartSizeRangeText(ApplyingRecord{RecordFit::OutsideStandard, {}, {}}),
                      chartSizeRangeText(ApplyingRecord{}),
                      chartSizeRangeText(ApplyingRecord{RecordFit::MetricStandard, {}, {}})};
    for (const MaterialProperties &p : m_properties)
        words << chartSizeRangeText(ApplyingRecord{RecordFit::OtherOfGrade, p, p});
    const int rangeWidth = std::max(m_table->columnWidth(int(ChartColumn::SizeRange)), widestOf(words, metrics) + padding);
    m_table->setColumnWidth(int(ChartColumn::SizeRange), rangeWidth);
    const int check = int(ChartColumn::Check);
    const QStringList checks{QStringLiteral("within proof"), QStringLiteral("within yield"),
                             QStringLiteral("over proof"), QStringLiteral("over yield")};
    m_table->setColumnWidth(check, std::max(m_table->columnWidth(check), widestOf(checks, metrics) + padding));
    // Hidden on the proof basis, the Recommended column keeps its width for the yield basis.
    const int recommended = int(ChartColumn::Recommended);
    m_table->setColumnWidth(recommended, std::max(m_table->columnWidth(recommended),
                                                  m_table->horizontalHeader()->sectionSizeHint(recommended)));
    // A wide window gives its room to the last column rather than to blank space.
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_table->setColumnHidden(c, !m_model->isShown(c));
}

void TorqueChartWindow::placeWindow(const QHBoxLayout *controls, const QVBoxLayout *layout, QSplitter *split)
{
    // Wide enough for every column, the rows of the table above a plot of useful height.
    const int tableWidth = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth()
                           + m_table->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout->contentsMargins();
    const int width = std::max(tableWidth, controls->sizeHint().width()) + margins.left() + margins.right();
    int height = 760;
    if (const QScreen *s = screen())
        height = std::min(height, s->availableGeometry().height() - 60);
    placeInScreen(this, QSize(width, std::max(height, 480)));
    split->setSizes({height * 55 / 100, height * 45 / 100});
}

TorqueChartWindow::~TorqueChartWindow() = default;

const TorqueChart &TorqueChartWindow::chart() const { return m_model->chart(); }

ChartInputs TorqueChartWindow::inputs(const MaterialPropertiesRead &properties, QString &propertyNote) const
{
    const CalculationState &state = m_calc.state();
    ChartInputs in;
    in.series = Series(m_series->currentData().toInt());
    in.basis = ChartBasis(m_basis->currentData().toInt());
    in.inchColumns = m_units->currentData().toBool();
    in.materialName = state.materialName;
    in.yieldStrength = state.yieldStrength;
    in.yieldMpa = state.yieldMpa;
    in.nutFactor = state.nutFactor;
    in.yieldShare = state.yieldShare;

    // The thread the calculation holds, as the chosen row is found: by its designation.
    if (!state.thread.designation.isEmpty())
        in.chosenThread = state.thread;

    // A bad property file leaves the size ranges and proof unknown.
    if (properties.error) {
        propertyNote = properties.error->message();
        return in;
    }
    in.records = MaterialSizeRecords(properties.records, state.materialName);
    return in;
}

void TorqueChartWindow::rebuild()
{
    // Read afresh like every table.
    const MaterialPropertiesRead properties = readMaterialProperties(m_services.dataDir);
    m_properties = properties.records;
    QString propertyNote;
    const ChartInputs in = inputs(properties, propertyNote);
    m_model->setChart(buildTorqueChart(in, m_services.dataDir));
    const TorqueChart &c = chart();

    QString text = c.rows.isEmpty() ? c.message : c.heading();
    if (!c.notes().isEmpty())
        text += QLatin1Char('\n') + c.notes();
    if (!propertyNote.isEmpty())
        text += QStringLiteral("\nSize ranges and proof strengths are unknown: ") + propertyNote;
    m_message->setText(text);

    for (int col = 0; col < kChartColumnCount; ++col)
        m_table->setColumnHidden(col, !m_model->isShown(col));
    const bool metric = seriesInfo(in.series).system == ThreadSystem::Metric;
    m_units->setVisible(metric);
    m_unitsCaption->setVisible(metric);

    const int chosen = chosenRow();
    showChosenRow(chosen);
    updatePlot(chosen);
    warnOfThreadFault();
}

void TorqueChartWindow::warnOfThreadFault()
{
    // One message per fault: the live updates that meet the same bad file again say nothing
    // more (the label still shows it); a new fault, or the same one after a good read, does.
    const TorqueChart &c = chart();
    if (!c.error) {
        m_warnedFault.clear();
        return;
    }
    if (c.message == m_warnedFault)
        return;
    m_warnedFault = c.message;
    m_services.warnUser(this, c.message);
}

int TorqueChartWindow::chosenRow() const
{
    const QString designation = m_calc.state().thread.designation;
    const QVector<ChartRow> &rows = chart().rows;
    for (int i = 0; i < rows.size(); ++i)
        if (!designation.isEmpty() && rows[i].designation == designation)
            return i;
    return -1;
}

void TorqueChartWindow::showChosenRow(int row)
{
    if (row < 0) {
        m_table->clearSelection();
        return;
    }
    m_table->selectRow(row);
    m_table->scrollTo(m_model->index(row, 0));
}

void TorqueChartWindow::updatePlot(int chosen)
{
    const QVector<ChartRow> &rows = chart().rows;
    // A metric series is plotted in its own units: mm and N·m.
    const bool metricSeries = seriesInfo(chart().inputs.series).system == ThreadSystem::Metric;
    m_diameterAxis->setTitleText(metricSeries ? QStringLiteral("Basic Major Diameter (mm)")
                                        : QStringLiteral("Basic Major Diameter (in.)"));
    m_torqueAxis->setTitleText(metricSeries ? QStringLiteral("Torque (N·m)") : QStringLiteral("Torque (ft-lb)"));
    const auto torqueOf = [metricSeries](const ChartRow &r) { return metricSeries ? r.torqueNm : r.torqueFtLb; };
    double dLow = 0, dHigh = 0, tLow = 0, tHigh = 0;
    bool any = false;
    for (const ChartRow &r : rows) {
        if (!r.hasTorque || !(r.basicMajorDia > 0) || !(torqueOf(r) > 0))
            continue; // outside the standard: no torque to plot (and a log axis takes no 0)
        dLow = !any ? r.basicMajorDia : std::min(dLow, double(r.basicMajorDia));
        dHigh = std::max(dHigh, double(r.basicMajorDia));
        tLow = !any ? torqueOf(r) : std::min(tLow, torqueOf(r));
        tHigh = std::max(tHigh, torqueOf(r));
        any = true;
    }

    // One point per pixel of the plot and series: points that would cover each other add
    // nothing to the picture, and a table of thousands of rows would otherwise give the plot
    // thousands of markers to lay out and paint on every rebuild.
    const QSizeF area = m_plot->chart()->plotArea().size();
    const double columns = area.width() > 1 ? area.width() : 1000, lines = area.height() > 1 ? area.height() : 1000;
    const double dSpan = any && dHigh > dLow ? std::log(dHigh / dLow) : 1, tSpan = any && tHigh > tLow ? std::log(tHigh / tLow) : 1;
    const auto pixel = [&](const QPointF &p) {
        const auto x = quint64(std::lround(std::log(p.x() / dLow) / dSpan * columns));
        const auto y = quint64(std::lround(std::log(p.y() / tLow) / tSpan * lines));
        return (x << 32) | y;
    };
    struct Points {
        QList<QPointF> points;
        QSet<quint64> pixels;
        void add(const QPointF &p, quint64 at)
        {
            if (!pixels.contains(at)) {
                pixels.insert(at);
                points << p;
            }
        }
    } inRange, otherRecord, metric, overLimit;
    QList<QPointF> marked;
    for (int i = 0; i < rows.size(); ++i) {
        const ChartRow &r = rows[i];
        if (!r.hasTorque || !(r.basicMajorDia > 0) || !(torqueOf(r) > 0))
            continue;
        const QPointF p(r.basicMajorDia, torqueOf(r));
        const quint64 at = pixel(p);
        if (r.overLimit)
            overLimit.add(p, at);
        else if (r.applying.fit == RecordFit::OtherOfGrade)
            otherRecord.add(p, at);
        else if (r.applying.fit == RecordFit::MetricStandard)
            metric.add(p, at);
        else
            inRange.add(p, at);
        if (i == chosen)
            marked << p;
    }
    m_inRange->replace(inRange.points);
    m_otherRecord->replace(otherRecord.points);
    m_metric->replace(metric.points);
    m_overLimit->replace(overLimit.points);
    m_chosen->replace(marked);
    const bool known = chart().inputs.records.known();
    m_inRange->setName(known ? QStringLiteral("In the size range") : QStringLiteral("Size range unknown"));
    // The legend reads its names as rich text: the designation comes from a file.
    m_chosen->setName(!marked.isEmpty() ? QStringLiteral("Chosen: %1").arg(richTextEscaped(rows[chosen].designation)) : QString());
    m_chosen->setVisible(!marked.isEmpty());
    m_inRange->setVisible(!inRange.points.isEmpty());
    m_otherRecord->setVisible(!otherRecord.points.isEmpty());
    m_metric->setVisible(!metric.points.isEmpty());
    m_overLimit->setVisible(!overLimit.points.isEmpty());
    showReason(rows.isEmpty() ? chart().message : QString());
    // A log axis takes positive values only: an empty chart keeps the sizes of the tables.
    if (!any) {
        // The sizes of the tables: 0.06 to 4 in., M1 to M68.
        spanValues(m_diameterAxis, metricSeries ? 1 : 0.06, metricSeries ? 68 : 4, 1.15);
        spanValues(m_torqueAxis, 0.01, 10000, 1.5);
        return;
    }
    spanValues(m_diameterAxis, dLow, dHigh, 1.15);
    spanValues(m_torqueAxis, tLow, tHigh, 1.5);
}

void TorqueChartWindow::showReason(const QString &reason)
{
    QChart *plot = m_plot->chart();
    plot->legend()->setVisible(reason.isEmpty());
    // The title is rich text too, and the reason may quote a material's name.
    plot->setTitle(richTextEscaped(reason));
}

void TorqueChartWindow::onExport()
{
    // As the command line refuses it: a chart without rows is no file to write.
    if (chart().rows.isEmpty()) {
        m_services.warnUser(this, QStringLiteral("The chart cannot be exported: %1").arg(chart().message));
        return;
    }
    const QString proposed = QStringLiteral("torque-chart-%1.csv")
                                 .arg(QString::fromLatin1(seriesInfo(chart().inputs.series).letters).toLower());
    const QString path = m_services.askSaveFileName(this, proposed, QStringLiteral("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> failed = saveChartCsv(chart(), path))
        m_services.warnUser(this, QStringLiteral("The chart could not be saved as %1: %2")
                                      .arg(QDir::toNativeSeparators(path), *failed));
}

void TorqueChartWindow::onCopy() { QGuiApplication::clipboard()->setText(chartTabText(chart())); }

void TorqueChartWindow::onPrint()
{
    // Laid out for the pages of the printer just chosen, the header on each of them.
    printWithDialog(m_services, this,
                    [this](ReportPrinter &printer) { return chartPrintLines(chart(), printer.linesPerPage()); });
}

} // namespace torvex
