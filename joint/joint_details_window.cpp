#include "joint/joint_details_window.h"

#include "base/calculation.h"
#include "joint/joint_details.h"
#include "joint/joint_details_names.h"
#include "materials/material_properties.h"
#include "ui/app_services.h"
#include "ui/report_printer.h"
#include "ui/widgets.h"
#include "ui/window_fit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace torvex {

namespace {

constexpr int kValueColumns = 3;
constexpr double kMaxToleranceInLb = 1e6;
// The decimals a tolerance is shown to: 0.1 in-lb, 0.01 N·m (0.09 in-lb), so a tolerance in
// either torque unit is shown as finely in the other; 0.01 % of T.
int toleranceDecimals(ToleranceUnit unit) { return unit == ToleranceUnit::InLb ? 1 : 2; }
constexpr int kValueWidth = 88;  // one unit of a quantity: "8222 lbf", "73.75 N·m"
constexpr int kWideWidth = 300;  // a text across all value columns, wrapped
const QColor kWarningColour(160, 0, 0); // dark red, readable on the grey

// The heading a group of values starts under.
QString sectionBefore(JointItem item)
{
    switch (item) {
    case JointItem::Thread: return QStringLiteral("Inputs");
    case JointItem::ClampLoadLbf: return QStringLiteral("Clamp load and torque");
    case JointItem::SizeRange: return QStringLiteral("Against the material's standard");
    case JointItem::Method: return QStringLiteral("Preload scatter by tightening method");
    default: return QString();
    }
}

// JointDetails: what the torque of the calculation does to the joint, redrawn on every
// change of the calculation. It only shows; the values come worked out and formatted.
class JointDetailsWindow : public QWidget {
public:
    JointDetailsWindow(const Calculation &calculation, const AppServices &services, QWidget *owner)
        : QWidget(owner), m_calc(calculation), m_services(services)
    {
        styleWindow(this, Qt::Window);
        setObjectName(QString::fromLatin1(jointwin::kWindow));
        setWindowTitle(QStringLiteral("Joint Details"));
        build();
        connect(&m_calc, &Calculation::changed, this, &JointDetailsWindow::refresh);
        refresh();
    }

private:
    QLabel *addLabel(const QString &name, int row, int column, int columnSpan, bool wide)
    {
        ClickLabel *l = makeLabel(this, {"", QString(), {}, Qt::AlignLeft | Qt::AlignVCenter, false, wide});
        l->setObjectName(name);
        m_grid->addWidget(l, row, column, 1, columnSpan);
        return l;
    }

    QLabel *addValue(JointItem item, int row, int column, int columnSpan)
    {
        const bool wide = columnSpan > 1;
        QLabel *l = addLabel(jointwin::valueName(item), row, column, columnSpan, wide);
        m_rows.back().boxes << l;
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setIndent(2);
        setLabelBackground(l, QApplication::palette().color(QPalette::Base));
        if (wide)
            l->setFixedWidth(kWideWidth);
        else
            l->setMinimumWidth(kValueWidth);
        // Empty boxes as high as filled ones; the size range sentence takes two lines.
        const int lines = item == JointItem::SizeRange ? 2 : 1;
        l->setMinimumHeight(lines * l->fontMetrics().lineSpacing() + 2 * l->frameWidth() + 2);
        return l;
    }

    // Consecutive lines of one caption, as rows.
    static QVector<QVector<JointLine>> rowsOf(const QVector<JointLine> &lines)
    {
        QVector<QVector<JointLine>> out;
        for (const JointLine &line : lines) {
            if (out.isEmpty() || out.back().first().caption != line.caption)
                out.push_back({});
            out.back() << line;
        }
        return out;
    }

    void build()
    {
        m_grid = new QGridLayout(scrollingContent(this));
        m_grid->setSizeConstraint(QLayout::SetFixedSize);
        m_grid->setHorizontalSpacing(6);
        m_grid->setVerticalSpacing(3);
        int row = 0;
        m_fileProblem = addLabel(QString::fromLatin1(jointwin::kFileProblem), row++, 0, 1 + kValueColumns, true);
        m_fileProblem->setFixedWidth(kWideWidth + 150);

        // Consecutive values of one caption share a row, one unit to a column. A metric
        // thread's rows are the same, a row holding as many boxes as its units: the boxes
        // stand by place and take the names of the values they show.
        const QVector<QVector<JointLine>> rows = rowsOf(jointDetailsLines(jointDetails(JointInputs())));
        JointInputs metric;
        metric.system = ThreadSystem::Metric;
        const QVector<QVector<JointLine>> metricRows = rowsOf(jointDetailsLines(jointDetails(metric)));
        for (int r = 0; r < rows.size(); ++r) {
            QVector<JointLine> line = rows[r];
            const qsizetype units = std::max(line.size(), metricRows.value(r).size());
            while (line.size() < units)
                line << metricRows[r][line.size()];
            const QVector<JointLine> lines = line;
            const int i = 0, end = int(lines.size());
            m_rows.push_back({});
            if (const QString section = sectionBefore(lines[i].item); !section.isEmpty()) {
                QLabel *heading = addLabel(QString(), row++, 0, 1 + kValueColumns, false);
                heading->setText(section);
                heading->setFont(timesFont(8.25, true));
                heading->setContentsMargins(0, 6, 0, 0);
                // What is still to be chosen stands beside the first heading, so the window
                // keeps its size when it goes.
                if (!m_missing) {
                    m_missing = addLabel(QString::fromLatin1(jointwin::kMissing), row - 1, 1, kValueColumns, false);
                    m_missing->setFont(timesFont(8.25, true));
                    m_missing->setContentsMargins(0, 6, 0, 0);
                }
            }
            m_rows.back().caption = addLabel(QString(), row, 0, 1, false);
            m_rows.back().caption->setText(lines[i].caption + QLatin1Char(':'));
            if (lines[i].item == JointItem::Method)
                m_grid->addWidget(makeMethodChoice(), row, 1, 1, kValueColumns);
            else if (lines[i].item == JointItem::TorqueTolerance)
                addToleranceFields(row);
            else if (end - i == 1)
                addValue(lines[i].item, row, 1, kValueColumns);
            else
                addUnitRow(lines.mid(i, end - i), row);
            ++row;
        }
        m_warning = addLabel(QString::fromLatin1(jointwin::kWarning), row++, 0, 1 + kValueColumns, true);
        m_warning->setFixedWidth(kWideWidth + 150);
        m_warning->setFont(timesFont(8.25, true));
        // A warning stands out in colour as well as in weight.
        QPalette warningColours = m_warning->palette();
        warningColours.setColor(QPalette::WindowText, kWarningColour);
        m_warning->setPalette(warningColours);

        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addStretch();
        auto *copy = new QPushButton(QStringLiteral("&Copy"), this);
        copy->setObjectName(QString::fromLatin1(jointwin::kCopy));
        copy->setToolTip(QStringLiteral("Copies the details as plain text (Ctrl+C)"));
        connect(copy, &QPushButton::clicked, this, &JointDetailsWindow::copyText);
        auto *print = new QPushButton(QStringLiteral("&Print..."), this);
        print->setObjectName(QString::fromLatin1(jointwin::kPrint));
        connect(print, &QPushButton::clicked, this, &JointDetailsWindow::printText);
        buttons->addWidget(copy);
        buttons->addWidget(print);
        m_grid->addLayout(buttons, row, 0, 1, 1 + kValueColumns);
        m_grid->setRowMinimumHeight(row, copy->sizeHint().height() + 8);
        connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &JointDetailsWindow::copyText);
    }

    QWidget *makeMethodChoice()
    {
        m_method = new QComboBox(this);
        m_method->setObjectName(QString::fromLatin1(jointwin::kMethod));
        for (const TighteningMethod &m : tighteningMethods()) {
            m_method->addItem(m.label);
            m_method->setItemData(m_method->count() - 1, m.source, Qt::ToolTipRole);
        }
        m_method->setCurrentIndex(defaultMethod(decimalValue(m_calc.state().nutFactor)));
        // A method chosen is kept; until then the window follows the nut factor's default.
        connect(m_method, &QComboBox::currentIndexChanged, this, [this] {
            m_methodChosen = true;
            refresh();
        });
        return m_method;
    }

    // The boxes of a quantity in several units, and the label that stands for all of them
    // when the quantity has no value and says why.
    void addUnitRow(const QVector<JointLine> &row, int gridRow)
    {
        for (int k = 0; k < row.size(); ++k)
            addValue(row[k].item, gridRow, 1 + k, 1);
        const QString remark = jointwin::remarkName(row.first().item);
        if (remark.isEmpty())
            return;
        QLabel *l = addLabel(remark, gridRow, 1, kValueColumns, false);
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setIndent(2);
        setLabelBackground(l, QApplication::palette().color(QPalette::Base));
        l->hide();
        m_rows.back().remark = l;
    }

    void addToleranceFields(int row)
    {
        m_tolerance = new QDoubleSpinBox(this);
        m_tolerance->setObjectName(QString::fromLatin1(jointwin::kTolerance));
        // The program's '.' whatever the system's locale: typed "2.5" is 2.5, never 25.
        m_tolerance->setLocale(numberLocale());
        m_tolerance->setDecimals(toleranceDecimals(ToleranceUnit::InLb));
        m_tolerance->setRange(0, kMaxToleranceInLb);
        m_tolerance->setToolTip(QStringLiteral("How far the wrench may miss its setting, either way"));
        connect(m_tolerance, &QDoubleSpinBox::valueChanged, this, [this](double typed) {
            m_held = {typed, toleranceUnit()};
            refresh();
        });
        m_grid->addWidget(m_tolerance, row, 1);

        m_toleranceUnit = new QComboBox(this);
        m_toleranceUnit->setObjectName(QString::fromLatin1(jointwin::kToleranceUnit));
        m_toleranceUnit->addItem(QStringLiteral("in-lb"), int(ToleranceUnit::InLb));
        m_toleranceUnit->addItem(QStringLiteral("% of T"), int(ToleranceUnit::Percent));
        connect(m_toleranceUnit, &QComboBox::currentIndexChanged, this, &JointDetailsWindow::changeToleranceUnit);
        m_grid->addWidget(m_toleranceUnit, row, 2);
    }

    ToleranceUnit toleranceUnit() const { return ToleranceUnit(m_toleranceUnit->currentData().toInt()); }
    // The torque unit of the choice's first entry: in-lb for a Unified thread, N·m for a metric one.
    ToleranceUnit torqueUnit() const { return ToleranceUnit(m_toleranceUnit->itemData(0).toInt()); }

    // The choice's torque unit follows the thread's system; a tolerance given in it is
    // converted, so the wrench's setting stays what it was: from the value as typed, not the
    // one shown, so 45 in-lb shown as 5.08 N·m is 45 in-lb again on an inch thread.
    void followThreadUnits(ThreadSystem system)
    {
        const ToleranceUnit unit = system == ThreadSystem::Metric ? ToleranceUnit::NewtonMetres : ToleranceUnit::InLb;
        if (torqueUnit() == unit)
            return;
        const bool inTorque = toleranceUnit() != ToleranceUnit::Percent;
        const QSignalBlocker quietUnit(m_toleranceUnit);
        m_toleranceUnit->setItemText(0, unit == ToleranceUnit::NewtonMetres ? QStringLiteral("N·m") : QStringLiteral("in-lb"));
        m_toleranceUnit->setItemData(0, int(unit));
        if (inTorque) {
            const QSignalBlocker quiet(m_tolerance);
            const double v = m_held.value;
            m_tolerance->setDecimals(toleranceDecimals(unit));
            m_tolerance->setValue(m_held.unit == unit                       ? v
                                  : unit == ToleranceUnit::NewtonMetres ? v * kNewtonMetresPerInchPound
                                                                        : v / kNewtonMetresPerInchPound);
        }
    }

    // The same tolerance in the other unit, where the torque is known to convert it.
    void changeToleranceUnit()
    {
        const bool percent = toleranceUnit() == ToleranceUnit::Percent;
        const double before = m_tolerance->value();
        std::optional<double> converted;
        const double t = !m_details.torque                                   ? 0
                         : torqueUnit() == ToleranceUnit::NewtonMetres ? m_details.torque->nm
                                                                       : m_details.torque->inLb;
        if (t > 0)
            converted = percent ? before / t * 100 : before / 100 * t;
        {
            const QSignalBlocker quiet(m_tolerance);
            m_tolerance->setDecimals(toleranceDecimals(toleranceUnit()));
            m_tolerance->setRange(0, percent ? 100 : kMaxToleranceInLb);
            m_tolerance->setValue(converted.value_or(before));
        }
        m_held = {m_tolerance->value(), toleranceUnit()};
        refresh();
    }

    void refresh()
    {
        // The property file is read afresh each time; its fault shows here, never in a box.
        JointInputs in = jointInputs(m_calc.state(), readMaterialProperties(m_services.dataDir));
        followThreadUnits(in.system);
        if (!m_methodChosen) {
            const QSignalBlocker quiet(m_method);
            m_method->setCurrentIndex(defaultMethod(in.nutFactor));
        }
        in.method = m_method->currentIndex();
        in.torqueTolerance = m_tolerance->value();
        in.toleranceUnit = toleranceUnit();
        const bool byTorque = tighteningMethods().value(in.method).control == PreloadControl::Torque;
        m_tolerance->setEnabled(byTorque);
        m_toleranceUnit->setEnabled(byTorque);
        in.shownTorque = m_calc.shownTorque();
        m_details = jointDetails(in);
        const QVector<QVector<JointLine>> rows = rowsOf(jointDetailsLines(m_details));
        for (int r = 0; r < rows.size() && r < m_rows.size(); ++r) {
            const QVector<JointLine> &lines = rows[r];
            const ShownRow &shown = m_rows[r];
            shown.caption->setText(lines.first().caption + QLatin1Char(':'));
            const bool says = shown.remark && lines.first().remark;
            for (int k = 0; k < shown.boxes.size(); ++k) {
                QLabel *box = shown.boxes[k];
                box->setVisible(k < lines.size() && !says);
                if (k >= lines.size()) {
                    // A box the other system's row needs: no name nor value of this one.
                    box->setObjectName(QString());
                    setValueText(box, QString());
                    continue;
                }
                box->setObjectName(jointwin::valueName(lines[k].item));
                setValueText(box, lines[k].value);
            }
            if (shown.remark) {
                setValueText(shown.remark, says ? lines.first().value : QString());
                shown.remark->setVisible(says);
            }
        }
        m_missing->setText(m_details.missing);
        m_missing->setVisible(!m_details.missing.isEmpty());
        m_fileProblem->setText(in.propertiesProblem);
        m_fileProblem->setVisible(!in.propertiesProblem.isEmpty());
        const QStringList warnings = jointWarnings(m_details);
        m_warning->setText(warnings.join(QLatin1Char('\n')));
        m_warning->setVisible(!warnings.isEmpty());
    }

    void copyText() { QGuiApplication::clipboard()->setText(jointDetailsText(m_details)); }

    void printText()
    {
        printWithDialog(m_services, this, [this](ReportPrinter &) {
            return jointDetailsText(m_details).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        });
    }

    const Calculation &m_calc;
    AppServices m_services;
    JointDetails m_details;
    QGridLayout *m_grid = nullptr;
    // The rows by place: a caption, the boxes of its units, the remark for all of them.
    struct ShownRow {
        QLabel *caption = nullptr;
        QVector<QLabel *> boxes;
        QLabel *remark = nullptr;
    };
    QVector<ShownRow> m_rows;
    bool m_methodChosen = false;
    QComboBox *m_toleranceUnit = nullptr;
    QLabel *m_missing = nullptr;
    QLabel *m_fileProblem = nullptr;
    QLabel *m_warning = nullptr;
    QComboBox *m_method = nullptr;
    QDoubleSpinBox *m_tolerance = nullptr;
    // The tolerance as typed (or last converted between in-lb or N·m and % of T), in its unit.
    struct HeldTolerance {
        double value = 0;
        ToleranceUnit unit = ToleranceUnit::InLb;
    } m_held;
};

} // namespace

QWidget *newJointDetailsWindow(const Calculation &calculation, const AppServices &services, QWidget *owner)
{
    return new JointDetailsWindow(calculation, services, owner);
}

} // namespace torvex
