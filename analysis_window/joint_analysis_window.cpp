#include "analysis_window/joint_analysis_window.h"

#include "analysis/analysis_tables.h"
#include "analysis/analysis_values.h"
#include "analysis/joint_analysis_names.h"
#include "analysis/joint_analysis_view_model.h"
#include "analysis/joint_diagram_model.h"
#include "analysis/joint_file.h"
#include "analysis/joint_form_model.h"
#include "analysis_window/joint_layer_model.h"
#include "analysis_window/joint_results_model.h"
#include "analysis_window/tension_test_window.h"
#include "base/bolt_load.h"
#include "base/calculation.h"
#include "base/number_format.h"
#include "base/table_reader.h"
#include "joint/joint_details.h"
#include "materials/material_table.h"
#include "ui/app_services.h"
#include "ui/main_window_access.h"
#include "ui/report_printer.h"
#include "ui/single_window.h"
#include "ui/unsaved_work.h"
#include "ui/widgets.h"
#include "ui/window_fit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <utility>
#include <vector>

namespace torvex {

namespace {

const QString kFileFilter = QStringLiteral("Joint files (*.torvexjoint)");

// The material column of the layer table is chosen from a list, not typed.
class MaterialDelegate : public QStyledItemDelegate {
public:
    MaterialDelegate(JointLayerModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (LayerColumn(index.column()) != LayerColumn::Material)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        combo->addItems(m_model->materialChoices());
        // A choice is taken at once, not when the editor loses focus.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            auto *self = const_cast<MaterialDelegate *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(std::max(0, combo->findText(index.data(Qt::EditRole).toString())));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            model->setData(index, combo->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    JointLayerModel *m_model;
};

QLineSeries *lineSeries(QChart *chart, const QString &name, const QColor &colour, qreal width,
                        Qt::PenStyle style = Qt::SolidLine)
{
    auto *s = new QLineSeries(chart);
    s->setName(name);
    s->setPen(QPen(colour, width, style));
    chart->addSeries(s);
    return s;
}

// A combo box's choices, each text with the value it stands for as the item's data, so the
// order of a list never decides which value is chosen.
using Choices = QVector<std::pair<QString, int>>;

// The preload choices, each with its FormPreload; a joint file's own share of proof is added
// while the window holds one.
Choices preloadChoices()
{
    return {{QStringLiteral("From the main window's share of yield"), int(FormPreload::ShareOfYield)},
            {QStringLiteral("75 % of proof"), int(FormPreload::ProofShare75)},
            {QStringLiteral("90 % of proof"), int(FormPreload::ProofShare90)},
            {QStringLiteral("From a torque"), int(FormPreload::FromTorque)},
            {QStringLiteral("Given"), int(FormPreload::Given)}};
}

// The choices of a list whose value is the place of its text: the embedding's.
Choices numbered(const QStringList &texts)
{
    Choices choices;
    for (int i = 0; i < texts.size(); ++i)
        choices.push_back({texts[i], i});
    return choices;
}

// The value the chosen item stands for; 0 while none is chosen.
int chosen(const QComboBox *combo) { return combo->currentData().toInt(); }
// Chooses the item that stands for `value`.
void choose(QComboBox *combo, int value) { combo->setCurrentIndex(combo->findData(value)); }

} // namespace

// JointAnalysis: the whole joint on one page. The inputs are kept as typed; every change is
// worked out once by the analysis and shown in the results, the verdict and the diagram.
class JointAnalysisWindow : public QWidget {
public:
    JointAnalysisWindow(MainWindowAccess &main, const AppServices &services, QWidget *owner)
        : QWidget(owner), m_main(main), m_services(services)
    {
        styleWindow(this, Qt::Window);
        setObjectName(QString::fromLatin1(analysiswin::kWindow));
        // Nothing is worked out while the fields are made; setForm does it once at the end.
        m_loading = true;
        build();
        // The tables read once for the choices and the first analysis.
        const AnalysisTablesRead tables = readAnalysisTables(m_services.dataDir);
        offerMaterials(tables.error ? readClampedMaterials(m_services.dataDir).records : tables.tables.clamped);
        // The starting values are inch ones (no stored source gives a metric plate): a metric
        // thread's window starts from them converted, as a change of system would show them.
        const UnitSystem units = formUnits(m_main.calculation().state());
        setForm(FormConverter().convert(startingForm(), UnitSystem::Inch, units), units, &tables);
        for (LayerColumn c : {LayerColumn::Thickness, LayerColumn::Modulus})
            m_layers->resizeColumnToContents(int(c));
        markSaved();
        showTitle();
        connect(&m_main.calculation(), &Calculation::changed, this, &JointAnalysisWindow::inputChanged);
        fitIntoScreen();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((watched == m_results.view || watched == m_checks.view)
            && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
            if (event->type() == QEvent::KeyPress)
                copyText();
            event->accept();
            return true;
        }
        if (watched == m_results.view->viewport() && event->type() == QEvent::Resize)
            fitNameColumn();
        return QWidget::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (mayDiscard())
            event->accept();
        else
            event->ignore();
    }

private:
    // A field for a number, its caption and unit from the form's labels; `placeholder` says
    // what an empty field means.
    QLineEdit *addField(QFormLayout *form, const char *name, const QString &placeholder = QString())
    {
        const FieldLabel label = fieldLabel(QString::fromLatin1(name));
        QWidget *box = form->parentWidget();
        auto *field = new QLineEdit(box);
        field->setObjectName(QString::fromLatin1(name));
        field->setPlaceholderText(placeholder);
        field->setMaximumWidth(96);
        connect(field, &QLineEdit::textChanged, this, &JointAnalysisWindow::inputChanged);
        boundUndoHistory(field);
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(field);
        auto *unit = new OneLineLabel(label.unit, box);
        unit->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("in-lb.")));
        row->addWidget(unit);
        row->addStretch(1);
        auto *caption = new OneLineLabel(label.caption + QLatin1Char(':'), box);
        form->addRow(caption, row);
        m_captions.insert(QString::fromLatin1(name), caption);
        m_unitLabels.insert(QString::fromLatin1(name), unit);
        m_fields.insert(QString::fromLatin1(name), field);
        return field;
    }

    QComboBox *addChoice(QFormLayout *form, const char *name, const Choices &choices)
    {
        auto *combo = new QComboBox(form->parentWidget());
        combo->setObjectName(QString::fromLatin1(name));
        for (const auto &[text, value] : choices)
            combo->addItem(text, value);
        connect(combo, &QComboBox::currentIndexChanged, this, &JointAnalysisWindow::inputChanged);
        m_choices << combo;
        form->addRow(new OneLineLabel(fieldLabel(QString::fromLatin1(name)).caption + QLatin1Char(':'), form->parentWidget()), combo);
        return combo;
    }

    // alpha_A and muG, and the torque-tension test that can give the band.
    void addScatterFields(QFormLayout *preload)
    {
        using namespace analysiswin;
        QLineEdit *factor = addField(preload, kTighteningFactor);
        connect(factor, &QLineEdit::textEdited, this, [this] { m_factorFromMethod = false; });
        addField(preload, kThreadFriction);
        addField(preload, kHeadFriction, QStringLiteral("muG's"));
        addField(preload, kPreloadVariation, QStringLiteral("method's"));
        addField(preload, kNutFactorMin, QStringLiteral("K"));
        addField(preload, kNutFactorMax, QStringLiteral("K"));
        QPushButton *test = namedButton(preload->parentWidget(), kTensionTest, QStringLiteral("Torque-Tension &Test..."));
        test->setToolTip(QStringLiteral("NASA-STD-5020B Appendix A.2 statistics of measured preloads; takes Γ 90/95 as the band"));
        preload->addRow(QString(), test);
        connect(test, &QPushButton::clicked, this, &JointAnalysisWindow::openTensionTest);
        // A method chosen for a given or proof-share preload gives it its alpha_A.
        connect(m_tighteningMethod, &QComboBox::activated, this, [this](int method) {
            if (FormPreload(chosen(m_preloadSource)) != FormPreload::FromTorque) {
                m_factorFromMethod = true;
                setText(analysiswin::kTighteningFactor, tighteningFactorText(method));
            }
        });
    }

    void enableScatterFields(const JointForm &f)
    {
        using namespace analysiswin;
        const bool torque = f.preload == FormPreload::FromTorque;
        field(kTighteningFactor)->setEnabled(!torque);
        field(kTighteningFactor)->setPlaceholderText(torque ? QStringLiteral("method's") : QStringLiteral("1"));
        field(kThreadFriction)->setPlaceholderText(torque ? QStringLiteral("from K") : formatNumber(kDefaultThreadFriction));
        field(kPreloadVariation)->setEnabled(torque);
        field(kHeadFriction)->setEnabled(torque);
        // A range of K is taken by NASA-STD-5020B's preloads alone.
        const bool nasa = criteriaOf(f.criteria, f.method == FormMethod::Vdi2230 ? StiffnessMethod::Vdi2230 : StiffnessMethod::Shigley)
                          == Criteria::Nasa5020b;
        // A range a file gave under other criteria stays live, so it can be cleared.
        for (const char *name : {kNutFactorMin, kNutFactorMax})
            field(name)->setEnabled(torque && (nasa || !text(name).isEmpty()));
    }

    // An empty muG field of a torque shows, in grey, the muG its nut factor gives.
    void showFrictionFromK()
    {
        if (m_analysis && m_analysis->inputs.threadFrictionFromNutFactor)
            field(analysiswin::kThreadFriction)
                ->setPlaceholderText(QStringLiteral("%1 from K").arg(formatSignificant(m_analysis->inputs.threadFriction, 3)));
    }

    TensionTestHooks tensionTestHooks()
    {
        TensionTestHooks h;
        h.torque = parseFieldNumber(text(analysiswin::kPreloadTorque)).value_or(0);
        const CalculationState &state = m_main.calculation().state();
        // The test's torque is in in-lb: a metric joint's N·m is converted.
        if (m_units == UnitSystem::Metric)
            h.torque /= kNewtonMetresPerInchPound;
        // The test's diameter is in inches: a metric thread's millimetres would make Knom
        // 25.4 times too small, so the field is left for the user.
        if (state.threadMark == CalculationState::kChosen && state.thread.system == ThreadSystem::Unified)
            h.diameter = decimalValue(state.thread.value(BasicMajorDia));
        h.methodScatter = [this] { return tighteningMethods().value(chosen(m_tighteningMethod)).scatter; };
        h.methodLabel = [this] { return tighteningMethods().value(chosen(m_tighteningMethod)).label; };
        // A torque takes Gamma for its method's scatter; a given or proof-share preload the
        // alpha_A of +-Gamma.
        h.take = [this](double gamma) {
            if (FormPreload(chosen(m_preloadSource)) == FormPreload::FromTorque) {
                setText(analysiswin::kPreloadVariation, formatNumber(gamma));
                return;
            }
            m_factorFromMethod = false;
            setText(analysiswin::kTighteningFactor, formatNumber(tighteningFactorOfScatter(gamma)));
        };
        return h;
    }

    void openTensionTest()
    {
        showSingle(m_tensionTest, [this] { return newTensionTestWindow(m_services, tensionTestHooks(), this); });
    }

    static QFormLayout *group(QVBoxLayout *column, QWidget *parent, const QString &title)
    {
        auto *box = new QGroupBox(title, parent);
        auto *form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        form->setVerticalSpacing(3);
        form->setContentsMargins(6, 4, 6, 4);
        column->addWidget(box);
        return form;
    }

    void build()
    {
        using namespace analysiswin;
        // Every widget is made inside the window it stays in: one made elsewhere and moved in
        // takes the window's font afresh, and a combo box then lays its list out again.
        auto *scroll = new QScrollArea(this);
        auto *inputs = new QWidget(scroll->viewport());
        auto *column = new QVBoxLayout(inputs);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(4);

        // The inputs that change the answer most come first, so they are seen without a
        // scroll: the preload and its scatter, the embedding (and the criteria the checks are
        // held to, once the analysis takes them). The joint's make-up follows.
        buildPreload(column, inputs);
        buildCriteria(column, inputs);
        buildMethodAndBolt(column, inputs);
        buildParts(column, inputs);
        buildService(column, inputs);
        buildEngagement(column, inputs);
        column->addStretch(1);

        scroll->setWidget(inputs);
        scroll->setWidgetResizable(true);
        // Its whole width where the screen has room; on a small screen the inputs scroll
        // sideways too, so the window still fits.
        m_inputsWidth = inputs->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 4;
        scroll->setMinimumWidth(std::min(m_inputsWidth, 200));

        auto *fileButtons = new QHBoxLayout;
        QWidget *right = buildResults(fileButtons);

        // The file and print buttons above both sides, so neither needs their width.
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addLayout(fileButtons);
        m_sides = new QSplitter(Qt::Horizontal, this);
        m_sides->addWidget(scroll);
        m_sides->addWidget(right);
        m_sides->setChildrenCollapsible(false);
        m_sides->setStretchFactor(1, 1);
        layout->addWidget(m_sides, 1);
        for (QTableView *v : {m_checks.view, m_results.view}) {
            v->setMinimumWidth(200);
            v->setMinimumHeight(80);
        }

        auto *copyKey = new QAction(this);
        copyKey->setShortcut(QKeySequence::Copy);
        copyKey->setShortcutContext(Qt::WindowShortcut);
        addAction(copyKey);
        connect(copyKey, &QAction::triggered, this, &JointAnalysisWindow::copyText);
        connect(m_method, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_loading)
                offerMemberModels(FormMemberModel::Frustum);
        });
        offerMemberModels(FormMemberModel::Frustum);
    }

    // The results side: the files and the print (into `fileButtons`, above both sides), the
    // verdict, the tables and the diagram.
    QWidget *buildResults(QHBoxLayout *fileButtons)
    {
        using namespace analysiswin;
        auto *right = new QWidget(this);
        auto *rightColumn = new QVBoxLayout(right);
        rightColumn->setContentsMargins(0, 0, 0, 0);
        QPushButton *open = namedButton(right, kOpen, QStringLiteral("&Open..."));
        QPushButton *save = namedButton(right, kSave, QStringLiteral("&Save"));
        QPushButton *saveAs = namedButton(right, kSaveAs, QStringLiteral("Save &As..."));
        QPushButton *copy = namedButton(right, kCopy, QStringLiteral("&Copy"));
        copy->setToolTip(QStringLiteral("Copies the inputs and results as tab-separated text (Ctrl+C)"));
        QPushButton *print = namedButton(right, kPrint, QStringLiteral("&Print..."));
        for (QPushButton *b : {open, save, saveAs})
            fileButtons->addWidget(b);
        fileButtons->addStretch(1);
        fileButtons->addWidget(copy);
        fileButtons->addWidget(print);
        m_verdict = new QLabel(right);
        m_verdict->setObjectName(QString::fromLatin1(kVerdict));
        m_verdict->setWordWrap(true);
        m_verdict->setTextFormat(Qt::PlainText);
        m_verdict->setFont(timesFont(10, true));
        rightColumn->addWidget(m_verdict);
        m_summary = new QLabel(right);
        m_summary->setObjectName(QString::fromLatin1(kSummary));
        m_summary->setWordWrap(true);
        m_summary->setTextFormat(Qt::PlainText);
        rightColumn->addWidget(m_summary);
        m_notes = new QLabel(right);
        m_notes->setObjectName(QString::fromLatin1(kNotes));
        m_notes->setWordWrap(true);
        m_notes->setTextFormat(Qt::PlainText);
        rightColumn->addWidget(m_notes);
        m_checks = pageTable(right, kChecks, AnalysisTable::Checks);
        m_results = pageTable(right, kResults, AnalysisTable::Results);
        // The results' names take the room the other columns leave; the checks' names are
        // never cut, and their sources take what is left over.
        m_results.view->horizontalHeader()->setStretchLastSection(false);
        m_results.view->viewport()->installEventFilter(this); // its width shared out anew
        m_split = new QSplitter(Qt::Vertical, right);
        m_split->addWidget(m_checks.view);
        m_split->addWidget(m_results.view);
        // The chart is made with the first diagram: until the joint can be worked out there
        // is nothing to draw, and a chart costs more to make and lay out than the rest of the
        // window.
        m_diagramArea = new QStackedWidget(right);
        m_diagramArea->setMinimumHeight(160);
        m_noDiagram = new QLabel(QStringLiteral("No diagram until the joint can be worked out"), m_diagramArea);
        m_noDiagram->setObjectName(QString::fromLatin1(kNoDiagram));
        m_noDiagram->setAlignment(Qt::AlignCenter);
        m_noDiagram->setTextFormat(Qt::PlainText);
        m_diagramArea->addWidget(m_noDiagram);
        m_split->addWidget(m_diagramArea);
        m_split->setChildrenCollapsible(false);
        rightColumn->addWidget(m_split, 1);
        connect(open, &QPushButton::clicked, this, &JointAnalysisWindow::openFile);
        connect(save, &QPushButton::clicked, this, [this] { this->save(); });
        connect(saveAs, &QPushButton::clicked, this, [this] { this->saveAs(); });
        connect(copy, &QPushButton::clicked, this, &JointAnalysisWindow::copyText);
        connect(print, &QPushButton::clicked, this, &JointAnalysisWindow::printAnalysis);
        return right;
    }

    // The preload, its source, its scatter and the embedding.
    void buildPreload(QVBoxLayout *column, QWidget *inputs)
    {
        using namespace analysiswin;
        const JointSpec defaults; // an empty field shows the joint file's default in grey
        const auto shown = [](double value) { return formatNumber(value); };
        QFormLayout *preload = group(column, inputs, QStringLiteral("Preload"));
        m_preloadSource = addChoice(preload, kPreloadSource, preloadChoices());
        addField(preload, kPreloadTorque);
        addField(preload, kPreloadNutFactor, QStringLiteral("main window's"));
        m_tighteningMethod = addChoice(preload, kTighteningMethod, {});
        for (const TighteningMethod &m : tighteningMethods()) {
            m_tighteningMethod->addItem(m.label, m_tighteningMethod->count());
            m_tighteningMethod->setItemData(m_tighteningMethod->count() - 1, m.source, Qt::ToolTipRole);
        }
        addField(preload, kTorqueTolerance, shown(defaults.preload.tolerance));
        addField(preload, kPreloadValue);
        addScatterFields(preload);
        m_embedding = addChoice(preload, kEmbedding, numbered(embeddingChoices()));
        addField(preload, kEmbeddingPercent, shown(defaults.embedding.percent));
    }

    // The design criteria: the set, a field for each factor key (the set's own shown), and
    // NASA-STD-5020B's shear strength and plane.
    void buildCriteria(QVBoxLayout *column, QWidget *inputs)
    {
        using namespace analysiswin;
        m_criteriaForm = group(column, inputs, QStringLiteral("Design criteria"));
        m_criteria = addChoice(m_criteriaForm, kCriteria,
                               {{QStringLiteral("The method's own"), -1}, {QStringLiteral("VDI 2230"), int(Criteria::Vdi2230)},
                                {QStringLiteral("Shigley"), int(Criteria::Shigley)},
                                {QStringLiteral("NASA-STD-5020B"), int(Criteria::Nasa5020b)}});
        for (const DesignFactor &d : designFactors())
            addField(m_criteriaForm, factorField(d.criteria, QLatin1String(d.key)).toLatin1().constData());
        addField(m_criteriaForm, kShearStrength, QStringLiteral("not checked"));
        m_shearPlane = addChoice(m_criteriaForm, kShearPlane,
                                 {{QStringLiteral("Not given"), -1}, {QStringLiteral("Threads"), int(ShearPlane::Threads)},
                                  {QStringLiteral("Shank"), int(ShearPlane::Shank)}});
    }

    // Only the factors of the criteria chosen are shown, each with its caption, symbol and
    // default; the shear inputs count under NASA-STD-5020B alone.
    void enableCriteriaFields(const JointForm &f)
    {
        using namespace analysiswin;
        const Criteria set =
            criteriaOf(f.criteria, f.method == FormMethod::Vdi2230 ? StiffnessMethod::Vdi2230 : StiffnessMethod::Shigley);
        for (const DesignFactor &d : designFactors()) {
            const QString key = QLatin1String(d.key), name = factorField(d.criteria, key);
            m_criteriaForm->setRowVisible(m_captions.value(name), d.criteria == set);
            // NASA-STD-5020B's Gamma comes from Table 3 or a test where it is not typed.
            const std::optional<double> byDefault = factorDefault(d.criteria, key, f.transverseAlternates);
            m_fields.value(name)->setPlaceholderText(byDefault ? formatNumber(*byDefault)
                                                     : key == QLatin1String("preloadUncertainty") ? QStringLiteral("Table 3 or test")
                                                                                                : QStringLiteral("needed"));
        }
        const bool nasa = set == Criteria::Nasa5020b;
        field(kShearStrength)->setEnabled(nasa);
        m_shearPlane->setEnabled(nasa);
    }

    // The service loads, per bolt or in total.
    void buildService(QVBoxLayout *column, QWidget *inputs)
    {
        using namespace analysiswin;
        const JointSpec defaults; // an empty field shows the joint file's default in grey
        const auto shown = [](double value) { return formatNumber(value); };
        QFormLayout *service = group(column, inputs, QStringLiteral("Service"));
        m_loadsGiven = addChoice(service, kLoadsGiven, {{QStringLiteral("Per bolt"), int(false)}, {QStringLiteral("In total on the bolts"), int(true)}});
        addField(service, kBoltCount);
        addField(service, kAxialLoadMax, shown(defaults.service.axialMax));
        addField(service, kAxialLoadMin, shown(defaults.service.axialMin));
        addField(service, kLoadIntroduction, shown(defaults.service.loadIntroduction));
        addField(service, kTransverseLoad, shown(defaults.service.transverse));
        m_transverseKind = addChoice(service, kTransverseKind, {{QStringLiteral("Static"), 0}, {QStringLiteral("Alternating"), 1}});
        addField(service, kInterfaceFriction, shown(defaults.service.interfaceFriction));
        addField(service, kInterfaces, shown(defaults.service.interfaces));
        addField(service, kTemperatureChange, shown(defaults.service.temperatureChange));
        addField(service, kEndurance, QStringLiteral("material's"));
    }

    // The thread engagement: its class, its length and the internal thread's strength.
    void buildEngagement(QVBoxLayout *column, QWidget *inputs)
    {
        using namespace analysiswin;
        QFormLayout *engagement = group(column, inputs, QStringLiteral("Thread engagement"));
        m_threadClass = addChoice(engagement, kThreadClass, {{QStringLiteral("2A/2B"), 2}, {QStringLiteral("3A/3B"), 3}});
        addField(engagement, kEngagementLength); // its default in grey follows the bolt (enableFields)
        // A material chosen here only fills in the tensile strength: the joint keeps the number.
        m_internalMaterial = new QComboBox(engagement->parentWidget());
        m_internalMaterial->setObjectName(QString::fromLatin1(kInternalMaterial));
        engagement->addRow(new OneLineLabel(fieldLabel(QString::fromLatin1(kInternalMaterial)).caption + QLatin1Char(':'), engagement->parentWidget()),
                           m_internalMaterial);
        connect(m_internalMaterial, &QComboBox::activated, this, [this](int index) {
            const QVariant tensile = m_internalMaterial->itemData(index);
            // The table's ksi, in MPa beside a metric joint's field.
            if (tensile.isValid())
                field(analysiswin::kInternalTensile)
                    ->setText(m_units == UnitSystem::Metric
                                  ? QString::number(tensile.toDouble() * kMegapascalsPerKsi, 'g', 4)
                                  : formatNumber(tensile.toDouble()));
        });
        addField(engagement, kInternalTensile, QStringLiteral("nut's or part's"));
    }

    // The method and the bolt's make-up.
    void buildMethodAndBolt(QVBoxLayout *column, QWidget *inputs)
    {
        using namespace analysiswin;
        const JointSpec defaults;
        const auto shown = [](double value) { return formatNumber(value); };
        QFormLayout *method = group(column, inputs, QStringLiteral("Method"));
        m_method = addChoice(method, kMethod, {{QStringLiteral("Shigley"), int(FormMethod::Shigley)}, {QStringLiteral("VDI 2230"), int(FormMethod::Vdi2230)}});
        m_memberModel = addChoice(method, kMemberModel, {});
        addField(method, kConeAngle, shown(defaults.members.coneAngle));

        QFormLayout *bolt = group(column, inputs, QStringLiteral("Bolt"));
        m_boltKind = addChoice(bolt, kBoltKind, {{QStringLiteral("Bolt and nut"), int(FormBoltKind::BoltAndNut)},
                                              {QStringLiteral("Cap screw in a tapped part"), int(FormBoltKind::CapScrew)}});
        m_headType = addChoice(bolt, kHeadType, {{QStringLiteral("Hex"), int(FormHead::Hex)}, {QStringLiteral("Socket"), int(FormHead::Socket)}});
        addField(bolt, kBoltLength);
        addField(bolt, kThreadLength, QStringLiteral("standard"));
        addField(bolt, kBoltModulus, shown(kSteelModulusMpsi));
        addField(bolt, kBearingDia, QStringLiteral("1.5 d"));
        addField(bolt, kHoleDia, QStringLiteral("d"));
        addField(bolt, kOuterDia); // needed by the VDI cone, as the bolt length is

    }

    // The clamped parts: the layers' table and its buttons, and a cap screw's tapped part.
    void buildParts(QVBoxLayout *column, QWidget *inputs)
    {
        using namespace analysiswin;
        auto *partsBox = new QGroupBox(QStringLiteral("Clamped parts, from the head down"), inputs);
        auto *parts = new QVBoxLayout(partsBox);
        parts->setContentsMargins(6, 4, 6, 4);
        m_layerModel = new JointLayerModel(this);
        m_layers = new QTableView(partsBox);
        m_layers->setObjectName(QString::fromLatin1(kLayers));
        m_layers->setModel(m_layerModel);
        m_layers->setItemDelegate(new MaterialDelegate(m_layerModel, m_layers));
        m_layers->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_layers->setSelectionMode(QAbstractItemView::SingleSelection);
        m_layers->setEditTriggers(QAbstractItemView::AllEditTriggers);
        // The number columns as wide as their headers, measured once (a header that measures
        // itself at every change of the stack costs more than the analysis); the material
        // column takes the rest.
        m_layers->horizontalHeader()->setSectionResizeMode(int(LayerColumn::Material), QHeaderView::Stretch);
        m_layers->verticalHeader()->setDefaultSectionSize(m_layers->fontMetrics().height() + 8);
        m_layers->setMinimumHeight(5 * (m_layers->fontMetrics().height() + 8));
        m_layers->setMinimumWidth(330);
        parts->addWidget(m_layers);
        auto *layerButtons = new QHBoxLayout;
        QPushButton *add = namedButton(partsBox, kAddLayer, QStringLiteral("&Add"));
        QPushButton *remove = namedButton(partsBox, kRemoveLayer, QStringLiteral("&Remove"));
        QPushButton *up = namedButton(partsBox, kLayerUp, QStringLiteral("&Up"));
        QPushButton *down = namedButton(partsBox, kLayerDown, QStringLiteral("Do&wn"));
        for (QPushButton *b : {add, remove, up, down})
            layerButtons->addWidget(b);
        layerButtons->addStretch(1);
        parts->addLayout(layerButtons);
        auto *tapped = new QFormLayout;
        parts->addLayout(tapped); // first, so its fields are made in the box
        tapped->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        tapped->setVerticalSpacing(3);
        m_grip = new QLabel(partsBox);
        m_grip->setObjectName(QString::fromLatin1(kGrip));
        // The layers' sum: for a cap screw the grip l of the results counts part of the tapped
        // part too, so this is not called the grip.
        tapped->addRow(new OneLineLabel(QStringLiteral("Clamped thickness:"), partsBox), m_grip);
        m_tappedMaterial = addChoice(tapped, kTappedMaterial, {});
        addField(tapped, kTappedModulus);
        addField(tapped, kTappedThickness);
        column->addWidget(partsBox);
        connect(add, &QPushButton::clicked, this, [this] { selectLayer(m_layerModel->addLayer(currentLayer())); });
        connect(remove, &QPushButton::clicked, this, [this] {
            const int row = currentLayer();
            if (m_layerModel->removeLayer(row))
                selectLayer(std::min(row, m_layerModel->rowCount() - 1));
        });
        connect(up, &QPushButton::clicked, this, [this] {
            const int row = currentLayer();
            if (m_layerModel->moveLayer(row, true))
                selectLayer(row - 1);
        });
        connect(down, &QPushButton::clicked, this, [this] {
            const int row = currentLayer();
            if (m_layerModel->moveLayer(row, false))
                selectLayer(row + 1);
        });
        connect(m_layerModel, &JointLayerModel::layersChanged, this, &JointAnalysisWindow::inputChanged);

    }

    void makeDiagram()
    {
        auto *chart = new QChart();
        chart->legend()->setAlignment(Qt::AlignBottom);
        chart->setMargins(QMargins(4, 4, 4, 4));
        m_elongationAxis = new QValueAxis(chart);
        m_elongationAxis->setTitleText(diagramAxisTitles(m_units).first);
        m_elongationAxis->setLabelFormat(QStringLiteral("%g"));
        m_forceAxis = new QValueAxis(chart);
        m_forceAxis->setTitleText(diagramAxisTitles(m_units).second);
        m_forceAxis->setLabelFormat(QStringLiteral("%g"));
        chart->addAxis(m_elongationAxis, Qt::AlignBottom);
        chart->addAxis(m_forceAxis, Qt::AlignLeft);
        styleChart(chart, this);
        // The scatter band first, so the lines are drawn over it.
        m_bandLow = new QLineSeries(chart);
        m_bandHigh = new QLineSeries(chart);
        auto *band = new QAreaSeries(m_bandHigh, m_bandLow);
        band->setName(QStringLiteral("Preload band"));
        band->setColor(QColor(120, 160, 220, 70));
        band->setBorderColor(QColor(120, 160, 220));
        chart->addSeries(band);
        m_boltLine = lineSeries(chart, QStringLiteral("Bolt"), QColor(20, 50, 140), 2);
        m_memberLine = lineSeries(chart, QStringLiteral("Members"), QColor(30, 120, 40), 2, Qt::DashLine);
        m_boltShare = lineSeries(chart, QStringLiteral("Bolt's share"), QColor(200, 40, 40), 4);
        m_memberShare = lineSeries(chart, QStringLiteral("Members' share"), QColor(230, 150, 30), 4);
        m_boltLoadBand = lineSeries(chart, QStringLiteral("Bolt load, least to greatest preload"), QColor(120, 30, 160), 7);
        m_separation = new QScatterSeries(chart);
        m_separation->setName(QStringLiteral("Separation"));
        m_separation->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        m_separation->setMarkerSize(9);
        m_separation->setColor(Qt::black);
        chart->addSeries(m_separation);
        for (QAbstractSeries *series : chart->series()) {
            series->attachAxis(m_elongationAxis);
            series->attachAxis(m_forceAxis);
        }
        m_diagram = new QChartView(chart, m_diagramArea);
        m_diagram->setObjectName(QString::fromLatin1(analysiswin::kDiagram));
        m_diagram->setRenderHint(QPainter::Antialiasing);
        m_diagramArea->addWidget(m_diagram);
    }

    // A table of the page: its view, its model and the widths its columns were fitted to.
    struct PageTable {
        QTableView *view = nullptr;
        JointResultsModel *model = nullptr;
        QVector<int> widths;  // each column's width for its texts, once there are lines
        QVector<int> lengths; // the most letters of a text in each column when measured
    };

    PageTable pageTable(QWidget *parent, const char *name, AnalysisTable table)
    {
        PageTable t;
        t.view = new QTableView(parent);
        t.view->setObjectName(QString::fromLatin1(name));
        t.model = new JointResultsModel(table, this);
        t.view->setModel(t.model);
        QFont bold = t.view->font();
        bold.setBold(true);
        t.model->setHeadingFont(bold);
        t.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t.view->setSelectionBehavior(QAbstractItemView::SelectRows);
        t.view->setWordWrap(false);
        t.view->verticalHeader()->setVisible(false);
        t.view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t.view->verticalHeader()->setDefaultSectionSize(t.view->fontMetrics().height() + 6);
        t.view->horizontalHeader()->setStretchLastSection(true);
        // Until there are lines, each column as wide as its header, so none is out of sight.
        fitColumnsToTexts(t.view);
        t.widths = t.lengths = QVector<int>(t.model->columnCount(), 0);
        // Ctrl+C in a table copies the whole analysis, not the one cell the view would.
        t.view->installEventFilter(this);
        return t;
    }

    // Shows `lines` in a table. The columns are measured when lines first come and again
    // when a text no longer fits (a stiffness gaining digits, a longer name of another
    // method), so no number is cut. Only texts as long as the longest measured can be wider
    // than it; measuring every text at each change would cost a third of the change.
    void showLines(PageTable &t, const QVector<AnalysisLine> &lines)
    {
        const bool first = t.model->rowCount() == 0;
        t.model->setLines(lines);
        const int columns = t.model->columnCount();
        QVector<int> longest(columns, 0);
        bool grown = first;
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < columns; ++c) {
                const QString text = lines[r].heading ? QString() : lines[r].cell(t.model->column(c));
                longest[c] = std::max(longest[c], int(text.size()));
                grown = grown || (text.size() >= t.lengths[c] && columnWidthFor(t.view, text) > t.widths[c]);
            }
        if (!grown)
            return;
        fitColumnsToTexts(t.view);
        for (int c = 0; c < columns; ++c) {
            t.widths[c] = t.view->columnWidth(c);
            t.lengths[c] = longest[c];
        }
        if (&t == &m_results)
            fitNameColumn();
        // The first checks shown may want more of a narrow window than their headers did.
        if (&t == &m_checks && !m_sidesFitted && !lines.isEmpty()) {
            m_sidesFitted = true;
            fitSides();
        }
    }

    // The results' names take the room the other columns leave them; a long name is cut
    // at 24 letters rather than pushing the values out of sight.
    void fitNameColumn()
    {
        const int name = m_results.model->columnOf(AnalysisColumn::Name);
        if (m_results.widths[name] == 0)
            return;
        int others = 0;
        for (int c = 0; c < m_results.widths.size(); ++c)
            if (c != name)
                others += m_results.widths[c];
        const int least = std::min(m_results.widths[name], 24 * fontMetrics().averageCharWidth());
        m_results.view->setColumnWidth(name, std::max(m_results.view->viewport()->width() - others, least));
    }

    void showDiagram(const std::optional<JointDiagram> &d)
    {
        if (!d) {
            // No line stays behind from a joint that no longer holds.
            if (m_diagram) {
                for (QLineSeries *s : {m_boltLine, m_memberLine, m_boltShare, m_memberShare, m_boltLoadBand, m_bandLow, m_bandHigh})
                    s->clear();
                m_separation->clear();
            }
            m_diagramArea->setCurrentWidget(m_noDiagram);
            return;
        }
        if (!m_diagram)
            makeDiagram();
        m_boltLine->replace(d->boltLine);
        m_memberLine->replace(d->memberLine);
        m_boltShare->replace(d->boltShare);
        m_memberShare->replace(d->memberShare);
        m_boltLoadBand->replace(d->boltLoadBand);
        const double right = d->maxElongation * 1.05;
        m_bandLow->replace({QPointF(0, d->bandMin), QPointF(right, d->bandMin)});
        m_bandHigh->replace({QPointF(0, d->bandMax), QPointF(right, d->bandMax)});
        m_separation->replace({d->separation});
        setScale(m_elongationAxis, niceAxis(right));
        setScale(m_forceAxis, niceAxis(d->maxForce * 1.1));
        m_diagramArea->setCurrentWidget(m_diagram);
    }

    // Each change of an axis lays the shown chart out again, its labels measured as rich
    // text: only what differs is set.
    static void setScale(QValueAxis *axis, const AxisScale &scale)
    {
        if (axis->tickCount() != scale.ticks)
            axis->setTickCount(scale.ticks);
        if (axis->min() != 0 || axis->max() != scale.max)
            axis->setRange(0, scale.max);
    }

    // The member models each method allows: Shigley's frustum or Wileman's fit, or VDI's cone.
    void offerMemberModels(FormMemberModel chosen)
    {
        const bool wasLoading = m_loading;
        m_loading = true;
        m_memberModel->clear();
        if (FormMethod(torvex::chosen(m_method)) == FormMethod::Vdi2230) {
            m_memberModel->addItem(QStringLiteral("VDI cone"), int(FormMemberModel::VdiCone));
        } else {
            m_memberModel->addItem(QStringLiteral("Frustum"), int(FormMemberModel::Frustum));
            m_memberModel->addItem(QStringLiteral("Wileman"), int(FormMemberModel::Wileman));
            choose(m_memberModel, int(chosen == FormMemberModel::Wileman ? FormMemberModel::Wileman : FormMemberModel::Frustum));
        }
        m_loading = wasLoading;
    }

    // The table's moduli in the joint's units: Mpsi, or GPa (1 Mpsi = 6.894757 GPa) shown to
    // four digits, as the layer's modulus is typed in the form.
    static QVector<LayerMaterial> layerMaterials(const QVector<ClampedMaterial> &records, UnitSystem units)
    {
        QVector<LayerMaterial> materials;
        for (const ClampedMaterial &m : records) {
            const double mpsi = decimalValue(m.modulusMpsi);
            materials << LayerMaterial{m.name, units == UnitSystem::Metric
                                                   ? QString::number(mpsi * kMegapascalsPerKsi, 'g', 4).toDouble()
                                                   : mpsi};
        }
        return materials;
    }

    // What the main window has yet to choose, as Joint Details says it; Joint Details works in
    // inches only, so a metric thread's joint needs its material alone.
    static QString missingChoice(const CalculationState &state)
    {
        if (formUnits(state) == UnitSystem::Inch)
            return jointDetails(jointInputs(state, MaterialPropertiesRead())).missing;
        return state.materialMark == CalculationState::kChosen ? QString() : QStringLiteral("Choose a material.");
    }

    // The fields' units and the layer table's headers follow the thread's system.
    void showUnits(UnitSystem units)
    {
        if (units == m_units)
            return;
        m_units = units;
        for (auto it = m_unitLabels.cbegin(); it != m_unitLabels.cend(); ++it)
            it.value()->setText(fieldLabel(it.key(), false, units).unit);
        m_layerModel->setUnits(units);
        // The defaults in the fields' units: steel's 30 Mpsi is 206.8 GPa (the bearing face's
        // follows the head, see enableFields).
        const bool metric = units == UnitSystem::Metric;
        field(analysiswin::kBoltModulus)
            ->setPlaceholderText(metric ? QString::number(kSteelModulusMpsi * kMegapascalsPerKsi, 'g', 4) : formatNumber(kSteelModulusMpsi));
        // The classes' names of the thread's system: 2A/2B, or ISO 965-1's 6g/6H.
        for (int i = 0; i < m_threadClass->count(); ++i) {
            const int c = m_threadClass->itemData(i).toInt();
            m_threadClass->setItemText(i, units == UnitSystem::Inch ? QStringLiteral("%1A/%1B").arg(c)
                                                                    : threadClassName(ThreadSystem::Metric, c, true)
                                                                          + QLatin1Char('/')
                                                                          + threadClassName(ThreadSystem::Metric, c, false));
        }
        // The diagram is made when first drawn, and then takes its titles from m_units.
        if (m_elongationAxis) {
            const auto [elongation, force] = diagramAxisTitles(units);
            m_elongationAxis->setTitleText(elongation);
            m_forceAxis->setTitleText(force);
        }
    }

    // The thread's system changed under the typed joint: its numbers are converted once into
    // the new units, the fields and layers showing them, before the labels follow.
    void followUnits(UnitSystem units)
    {
        if (units == m_units)
            return;
        const JointForm shown = form();
        const JointForm converted = m_converter.convert(shown, m_units, units);
        const bool wasLoading = m_loading;
        m_loading = true;
        for (const auto &[name, member] : formTextFields())
            if (converted.*member != shown.*member)
                setText(name, converted.*member);
        if (converted.layers != shown.layers) {
            const int row = currentLayer();
            m_layerModel->setLayers(converted.layers);
            selectLayer(row);
        }
        m_loading = wasLoading;
        showUnits(units);
    }

    // The clamped-material table's names for the layers, the tapped part and the internal
    // thread, as the window opens.
    void offerMaterials(const QVector<ClampedMaterial> &records)
    {
        m_layerModel->setMaterials(layerMaterials(records, m_units));
        const bool loading = m_loading;
        m_loading = true;
        m_tappedMaterial->clear();
        m_tappedMaterial->addItems(m_layerModel->materialChoices());
        m_internalMaterial->clear();
        m_internalMaterial->addItem(QStringLiteral("As typed below"));
        for (const ClampedMaterial &m : records)
            if (m.tensileKsi > 0)
                m_internalMaterial->addItem(m.name, decimalValue(m.tensileKsi));
        m_loading = loading;
    }

    // A new window: one plate of the table's first material under a bolt and nut, in inches;
    // the length is left to the user.
    JointForm startingForm() const
    {
        JointForm f;
        const QStringList choices = m_layerModel->materialChoices();
        f.layers << LayerEntry{QStringLiteral("0.5"), choices.first(), QString()};
        f.tappedMaterial = choices.first();
        // The method Joint Details starts on for the main window's nut factor.
        f.tighteningMethod = defaultMethod(m_main.calculation().state().nutFactor);
        return f;
    }

    QLineEdit *field(const char *name) const { return m_fields.value(QString::fromLatin1(name)); }
    QString text(const char *name) const { return field(name)->text(); }
    void setText(const char *name, const QString &t) { field(name)->setText(t); }

    int currentLayer() const { return m_layers->currentIndex().isValid() ? m_layers->currentIndex().row() : -1; }
    void selectLayer(int row)
    {
        if (row >= 0)
            m_layers->setCurrentIndex(m_layerModel->index(row, 0));
    }

    void inputChanged()
    {
        if (m_loading)
            return;
        // The form recompute read is the one the title compares: read once per change.
        showTitle(recompute());
    }

    // What the window holds, as typed and chosen.
    JointForm form() const
    {
        JointForm f;
        for (const auto &[name, member] : formTextFields())
            f.*member = text(name);
        f.method = FormMethod(chosen(m_method));
        f.memberModel = f.method == FormMethod::Vdi2230 ? FormMemberModel::VdiCone : FormMemberModel(chosen(m_memberModel));
        f.boltKind = FormBoltKind(chosen(m_boltKind));
        f.head = FormHead(chosen(m_headType));
        f.layers = m_layerModel->layers();
        f.tappedMaterial = m_tappedMaterial->currentText();
        f.preload = FormPreload(chosen(m_preloadSource));
        f.otherProofShare = f.preload == FormPreload::OtherProofShare ? m_otherProofShare : 0;
        f.tighteningMethod = chosen(m_tighteningMethod);
        f.tighteningFactorFromMethod = m_factorFromMethod;
        f.embedding = chosen(m_embedding);
        f.totalLoads = chosen(m_loadsGiven) == int(true);
        f.threadClass = chosen(m_threadClass) == 3 ? 3 : 2;
        f.transverseAlternates = chosen(m_transverseKind) == 1;
        if (const int c = chosen(m_criteria); c >= 0)
            f.criteria = Criteria(c);
        if (const int plane = chosen(m_shearPlane); plane >= 0)
            f.shearPlane = ShearPlane(plane);
        // Only the factors typed: an empty field is the set's default.
        for (const DesignFactor &d : designFactors())
            if (const QString name = factorField(d.criteria, QLatin1String(d.key)), t = m_fields.value(name)->text(); !t.isEmpty())
                f.factors.insert(name, t);
        return f;
    }

    // Shows `f`, whose numbers are in `units`, in the fields, then works it out once (from
    // `tables` where the action that brought `f` has just read them). Its numbers are taken as
    // typed: a later change of the thread's system converts from them.
    void setForm(const JointForm &f, UnitSystem units, const AnalysisTablesRead *tables = nullptr)
    {
        m_loading = true;
        m_converter.forget();
        showUnits(units);
        for (const auto &[name, member] : formTextFields())
            setText(name, f.*member);
        choose(m_method, int(f.method));
        offerMemberModels(f.memberModel);
        choose(m_boltKind, int(f.boltKind));
        choose(m_headType, int(f.head));
        m_layerModel->setLayers(f.layers);
        m_tappedMaterial->setCurrentIndex(std::max(0, m_tappedMaterial->findText(f.tappedMaterial)));
        // A joint file's own share of proof is offered while the window holds it.
        for (int i; (i = m_preloadSource->findData(int(FormPreload::OtherProofShare))) >= 0;)
            m_preloadSource->removeItem(i);
        m_otherProofShare = f.otherProofShare;
        if (f.preload == FormPreload::OtherProofShare)
            m_preloadSource->addItem(QStringLiteral("%1 % of proof").arg(formatNumber(f.otherProofShare * 100)),
                                     int(FormPreload::OtherProofShare));
        choose(m_preloadSource, int(f.preload));
        choose(m_tighteningMethod, f.tighteningMethod);
        m_factorFromMethod = f.tighteningFactorFromMethod;
        choose(m_embedding, f.embedding);
        choose(m_loadsGiven, int(f.totalLoads));
        choose(m_threadClass, f.threadClass == 3 ? 3 : 2);
        choose(m_transverseKind, f.transverseAlternates ? 1 : 0);
        choose(m_criteria, f.criteria ? int(*f.criteria) : -1);
        choose(m_shearPlane, f.shearPlane ? int(*f.shearPlane) : -1);
        for (const DesignFactor &d : designFactors()) {
            const QString name = factorField(d.criteria, QLatin1String(d.key));
            m_fields.value(name)->setText(f.factors.value(name));
        }
        m_internalMaterial->setCurrentIndex(0);
        m_loading = false;
        showTitle(recompute(tables));
    }

    // The fields that count for the choices made; the others are greyed.
    void enableFields(const JointForm &f)
    {
        using namespace analysiswin;
        const bool torque = f.preload == FormPreload::FromTorque;
        for (const char *name : {kPreloadTorque, kPreloadNutFactor, kTorqueTolerance})
            field(name)->setEnabled(torque);
        field(kPreloadValue)->setEnabled(f.preload == FormPreload::Given);
        enableScatterFields(f);
        enableCriteriaFields(f);
        const bool capScrew = f.boltKind == FormBoltKind::CapScrew;
        m_tappedMaterial->setEnabled(capScrew);
        field(kTappedThickness)->setEnabled(capScrew);
        field(kTappedModulus)->setEnabled(capScrew && f.tappedMaterial == kOtherMaterial);
        // The bearing face's default: Shigley's 1.5 d for a Unified head, the standard's dw min
        // for a metric one (ISO 4762 socket, ISO 4014 hex; other sizes are asked for).
        field(kBearingDia)
            ->setPlaceholderText(m_units == UnitSystem::Inch     ? QStringLiteral("1.5 d")
                                 : f.head == FormHead::Socket ? QStringLiteral("ISO 4762")
                                                              : QStringLiteral("ISO 4014"));
        // The engagement's default: the nut's or the tapped part's; the window offers no ISO 4032
        // nut (ASME B18.2.2's nuts are the Unified threads'), so a metric bolt and nut needs it
        // given.
        field(kEngagementLength)
            ->setPlaceholderText(m_units == UnitSystem::Inch ? QStringLiteral("nut or part")
                                 : capScrew                  ? QStringLiteral("part")
                                                             : QStringLiteral("needed"));
        field(kEmbeddingPercent)->setEnabled(f.embedding == 0);
        field(kConeAngle)->setEnabled(f.memberModel == FormMemberModel::Frustum);
        field(kOuterDia)->setEnabled(f.memberModel == FormMemberModel::VdiCone);
        // The loads' captions say whether they are a bolt's or the joint's.
        field(kBoltCount)->setEnabled(f.totalLoads);
        for (const char *name : {kAxialLoadMax, kAxialLoadMin, kTransverseLoad})
            m_captions.value(QString::fromLatin1(name))->setText(fieldLabel(QString::fromLatin1(name), f.totalLoads).caption + QLatin1Char(':'));
    }

    // Marks the inputs that cannot be used, the reason in each one's tooltip.
    void markProblems(const FormProblems &problems)
    {
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
            QLineEdit *f = it.value();
            const QString reason = problems.fields.value(it.key());
            markInputBase(f, reason.isEmpty() ? std::nullopt : std::optional<QColor>(JointLayerModel::problemColour()));
            f->setToolTip(plainToolTip(fieldToolTip(it.key(), reason, problems.totals, m_units)));
        }
        // The named choices and the layer table, not a cell's editor.
        QList<QWidget *> choices{m_layers, m_internalMaterial};
        for (QComboBox *c : std::as_const(m_choices))
            choices << c;
        for (QWidget *w : choices) {
            const QString reason = problems.fields.value(w->objectName());
            w->setToolTip(plainToolTip(fieldToolTip(w->objectName(), reason, false, m_units)));
        }
        QVector<QVector<QString>> cells(m_layerModel->rowCount(), QVector<QString>(kLayerColumnCount));
        for (auto row = problems.layers.cbegin(); row != problems.layers.cend(); ++row)
            for (auto c = row.value().cbegin(); c != row.value().cend(); ++c)
                if (row.key() >= 0 && row.key() < cells.size() && c.key() >= 0 && c.key() < kLayerColumnCount)
                    cells[row.key()][c.key()] = c.value();
        m_layerModel->setProblems(cells);
    }

    // One recomputation: the form and the calculation through the analysis, into the results
    // table, the verdict and the diagram. The tables are read afresh for each change, unless
    // the change itself has just read them. Gives the form it read, for the title.
    JointForm recompute(const AnalysisTablesRead *alreadyRead = nullptr)
    {
        const CalculationState &state = m_main.calculation().state();
        followUnits(formUnits(state));
        const JointForm f = form();
        enableFields(f);
        m_analysis.reset();
        m_inputLines.clear();

        std::optional<AnalysisTablesRead> fresh;
        if (!alreadyRead)
            fresh = readAnalysisTables(m_services.dataDir);
        const AnalysisTablesRead &tables = alreadyRead ? *alreadyRead : *fresh;
        // The layers show the moduli the analysis takes, should the file have changed.
        if (!tables.error)
            m_layerModel->refreshMaterials(layerMaterials(tables.tables.clamped, m_units));
        const FormSpec fs = specFromForm(f, state, MaterialPropertiesRead{tables.tables.properties, std::nullopt});
        FormProblems problems = fs.problems;
        const QString missing = missingChoice(state);
        // The tables are asked about the main window's choice only once both are there.
        const QString changed = missing.isEmpty() && !tables.error ? choiceChangedInTables(state, tables.tables) : QString();
        QString holdsBack = holdBackBeforeAnalysis(
            missing, tables.error ? std::optional<QString>(tables.error->message()) : std::nullopt, changed, problems);
        if (holdsBack.isEmpty()) {
            const AnalysisOutcome outcome = analyseSpec(fs.spec, tables.tables);
            if (outcome.error)
                holdsBack = holdBackForError(*outcome.error, problems, criteriaOf(fs.spec.criteria, fs.spec.method));
            else if (outcome.results)
                m_analysis = outcome.results;
        }
        markProblems(problems);
        showFrictionFromK();
        m_grip->setText(gripCaption(fs.spec.members.layers, f.layers.size(), m_units));

        if (m_analysis) {
            m_page = analysisPage(analysisLines(*m_analysis));
            m_page.summary = analysisSummary(*m_analysis);
            showLines(m_checks, m_page.checks);
            showLines(m_results, m_page.results);
            m_inputLines = inputLines(*m_analysis);
            m_verdictText = analysisVerdict(*m_analysis);
            m_notesText = m_analysis->notes;
            m_notes->setText(m_notesText.join(QLatin1Char('\n')));
            showDiagram(jointDiagram(jointDiagramInputs(*m_analysis)));
        } else {
            m_page = AnalysisPage();
            m_checks.model->setLines({});
            m_results.model->setLines({});
            m_verdictText = holdsBack;
            m_notesText.clear();
            m_notes->clear();
            showDiagram(std::nullopt);
        }
        m_verdict->setText(m_verdictText);
        m_summary->setText(m_page.summary);
        m_summary->setVisible(!m_page.summary.isEmpty());
        m_notes->setVisible(!m_notes->text().isEmpty());
        QPalette pal = m_verdict->palette();
        const bool pass = m_analysis && m_analysis->allPass();
        pal.setColor(QPalette::WindowText,
                     JointResultsModel::verdictColour(pass, m_analysis && m_analysis->notChecked.isEmpty()));
        m_verdict->setPalette(pal);
        return f;
    }

    // The title names the file, with "*" while the window holds what is not saved in it:
    // `f`, the form as the window holds it now.
    void showTitle() { showTitle(form()); }
    void showTitle(const JointForm &f)
    {
        QString title = QStringLiteral("Joint Analysis");
        if (!m_path.isEmpty())
            title += QStringLiteral(" - ") + QFileInfo(m_path).fileName();
        const bool modified = isModified(f);
        if (modified)
            title += QLatin1Char('*');
        setWindowTitle(title);
        setHoldsUnsavedWork(this, modified);
    }
    // What of the main window's the joint holds: the thread, the material, and the nut factor
    // or share of yield where the preload takes it from there.
    struct MainWindowPart {
        QString thread, material;
        float taken = 0;
        bool operator==(const MainWindowPart &o) const
        {
            return thread == o.thread && material == o.material && taken == o.taken;
        }
    };
    MainWindowPart mainWindowPart(const JointForm &f) const
    {
        const CalculationState &state = m_main.calculation().state();
        float taken = 0;
        if (f.preload == FormPreload::FromTorque && f.preloadNutFactor.trimmed().isEmpty())
            taken = state.nutFactor;
        else if (f.preload == FormPreload::ShareOfYield)
            taken = state.yieldShare;
        return {state.thread.designation, state.materialName, taken};
    }
    void markSaved()
    {
        m_saved = form();
        m_savedMainPart = mainWindowPart(m_saved);
    }
    // A change in the main window changes the joint as much as one in this window does.
    bool isModified() const { return isModified(form()); }
    bool isModified(const JointForm &f) const { return f != m_saved || !(mainWindowPart(f) == m_savedMainPart); }

    // Unsaved changes are asked about before they are lost; false when the user keeps them.
    bool mayDiscard()
    {
        if (!isModified())
            return true;
        const QString name = m_path.isEmpty() ? QStringLiteral("the new joint") : QFileInfo(m_path).fileName();
        switch (m_services.askUnsavedChanges(this, QStringLiteral("Save the changes to %1?").arg(name))) {
        case AppServices::Unsaved::Save: return save();
        case AppServices::Unsaved::Discard: return true;
        case AppServices::Unsaved::Cancel: return false;
        }
        return false;
    }

    void openFile()
    {
        if (!mayDiscard())
            return;
        const QString path = m_services.askOpenFileName(this, kFileFilter);
        if (path.isEmpty())
            return;
        const auto refuse = [&](const QString &why) {
            m_services.warnUser(this, QStringLiteral("%1 was not opened: %2").arg(escapedText(QDir::toNativeSeparators(path)), why));
        };
        const JointFileRead read = readJointFile(path);
        if (!read.spec) {
            refuse(read.error ? read.error->message() : QStringLiteral("it could not be read"));
            return;
        }
        // Every name is looked up before anything changes: a thread or material the tables
        // do not hold leaves the main window and this window as they were.
        const AnalysisTablesRead tables = readAnalysisTables(m_services.dataDir);
        if (tables.error) {
            refuse(tables.error->message());
            return;
        }
        // A value the window has no field for would be dropped without a word and another
        // joint worked out under the file's name.
        if (const QStringList beyond = keysWithoutAField(*read.spec); !beyond.isEmpty()) {
            refuse(QStringLiteral("it gives %1, which this window has no field for; torvex analyse works the "
                                  "file out as it is")
                       .arg(beyond.join(QStringLiteral(", "))));
            return;
        }
        const ResolvedJoint resolved = resolveJoint(*read.spec, tables.tables);
        if (resolved.error) {
            refuse(resolved.error->message());
            return;
        }
        // A joint the analysis refuses (a bolt shorter than its grip) opens to be mended, its
        // fault marked at its field, but only once the user agrees: its thread, material and
        // nut factor would otherwise go into the main window unasked for a joint that cannot
        // be worked out.
        if (const AnalysisOutcome outcome = analyseJoint(*resolved.inputs); outcome.error) {
            const QString question =
                QStringLiteral("%1 cannot be worked out as it stands (torvex analyse refuses it too): %2\n\n"
                               "Open it to mend it? Its thread and material become the main window's.")
                    .arg(escapedText(QDir::toNativeSeparators(path)), outcome.error->message());
            if (!m_services.askUser(this, question))
                return;
        }
        // Resolved, the joint's thread and material are in the tables.
        const ThreadRecord *thread = tables.tables.thread(read.spec->thread);
        const MaterialRecord *material = lastMaterialNamed(tables.tables.materials, read.spec->bolt.material);

        // The main window takes the joint's thread, material and nut factor as its own
        // windows hand them over; this window works the joint out once, at the end.
        m_loading = true;
        Calculation &calc = m_main.calculation();
        calc.clickThread(*thread);
        calc.takeThread();
        calc.clickMaterial(std::make_pair(material->name, material->yield()));
        calc.takeMaterial(material->name, material->category, material->yield());
        JointForm f = formFromSpec(*read.spec);
        if (read.spec->preload.source == PreloadSource::Torque) {
            const QString k = nutFactorText(read.spec->preload.nutFactor);
            calc.takeNutFactor(k, k.toFloat());
            f.preloadNutFactor.clear(); // the main window's, now the file's
        }
        m_loading = false;
        m_path = path;
        setForm(f, read.spec->units, &tables);
        markSaved();
        showTitle();
    }

    // Saves to the window's file, or asks for one; true once the joint is in the file.
    bool save()
    {
        if (m_path.isEmpty())
            return saveAs();
        return saveTo(m_path);
    }

    bool saveAs()
    {
        const QString proposed = m_path.isEmpty() ? QStringLiteral("joint.torvexjoint") : QFileInfo(m_path).fileName();
        QString path = m_services.askSaveFileName(this, proposed, kFileFilter);
        if (path.isEmpty())
            return false;
        if (QFileInfo(path).suffix().isEmpty())
            path += QLatin1Char('.') + jointFileSuffix();
        return saveTo(path);
    }

    bool saveTo(const QString &path)
    {
        const auto refuse = [&](const QString &why) {
            m_services.warnUser(this, QStringLiteral("The joint could not be saved as %1: %2")
                                          .arg(escapedText(QDir::toNativeSeparators(path)), why));
            return false;
        };
        const CalculationState &state = m_main.calculation().state();
        const QString missing = missingChoice(state);
        if (!missing.isEmpty())
            return refuse(missing);
        const FormSpec fs = specFromForm(form(), state, readMaterialProperties(m_services.dataDir));
        if (!fs.problems.isEmpty())
            return refuse(fs.problems.first());
        if (const std::optional<QString> failed = writeJointFile(path, fs.spec))
            return refuse(*failed);
        m_path = path;
        markSaved();
        showTitle();
        return true;
    }

    QString title() const
    {
        const CalculationState &state = m_main.calculation().state();
        QString t = QStringLiteral("Joint Analysis");
        if (!m_path.isEmpty())
            t += QStringLiteral(": ") + QFileInfo(m_path).fileName();
        if (m_analysis)
            t += QStringLiteral(" (%1, %2)").arg(state.thread.designation, state.materialName);
        return t;
    }

    void copyText()
    {
        QGuiApplication::clipboard()->setText(
            analysisTabText(title(), m_inputLines, m_page, m_verdictText, m_notesText));
    }

    void printAnalysis()
    {
        // The diagram follows the lines on a page of its own, laid out afresh at a size of
        // its own, so its legend and labels have room whatever the window's size.
        const QSizeF printed(900, 560);
        PrintDrawing diagram{title() + QStringLiteral(": joint diagram"), printed.width() / printed.height(),
                             [this, printed](QPainter &painter, const QRectF &target) {
                                 QChart *chart = m_diagram->chart();
                                 const QRectF shown = chart->geometry();
                                 chart->setGeometry(QRectF(QPointF(0, 0), printed));
                                 if (chart->layout())
                                     chart->layout()->activate();
                                 // On paper the page's white, not the window's grey card.
                                 chart->setBackgroundVisible(false);
                                 chart->scene()->render(&painter, target, QRectF(QPointF(0, 0), printed));
                                 chart->setBackgroundVisible(true);
                                 chart->setGeometry(shown);
                             }};
        printWithDialog(
            m_services, this,
            [this](ReportPrinter &printer) {
                return analysisPrintLines(title(), m_inputLines, m_page, m_verdictText, m_notesText,
                                          printer.linesPerPage());
            },
            m_diagram && m_diagramArea->currentWidget() == m_diagram ? &diagram : nullptr);
    }

    // Wide enough for the inputs, the results and a diagram of useful size; the window
    // system places it, within the screen's available area.
    void fitIntoScreen()
    {
        const QSize wanted(1180, 820);
        placeInScreen(this, wanted);
        m_split->setSizes({height() * 40 / 100, height() * 30 / 100, height() * 30 / 100});
        fitSides();
    }

    // The inputs beside the results, as wide as they need where the screen has room. On a
    // narrow screen the checks are seen whole to their verdicts before the inputs are: the
    // inputs scroll sideways rather than the checks.
    void fitSides()
    {
        int checks = 2 * m_checks.view->frameWidth() + m_checks.view->verticalScrollBar()->sizeHint().width() + 16;
        for (int c = 0; c < m_checks.model->columnCount(); ++c)
            if (m_checks.model->column(c) != AnalysisColumn::Source)
                checks += m_checks.view->columnWidth(c);
        const int most = std::min(m_inputsWidth, width() / 2);
        const int inputs = std::clamp(width() - checks, std::min(most, 260), most);
        m_sides->setSizes({inputs, width() - inputs});
    }

    MainWindowAccess &m_main;
    AppServices m_services;
    bool m_loading = false;
    QString m_path;    // the joint file the window was opened from or saved to; empty: none yet
    JointForm m_saved; // what that file holds (a new window: what it started with)
    MainWindowPart m_savedMainPart;
    double m_otherProofShare = 0;
    std::optional<AnalysisResults> m_analysis;
    QVector<InputLine> m_inputLines;
    QString m_verdictText;
    QStringList m_notesText; // the verdict's notes, shown under it, copied and printed with it
    QMap<QString, QLineEdit *> m_fields;
    QComboBox *m_method = nullptr;
    QComboBox *m_memberModel = nullptr;
    QComboBox *m_boltKind = nullptr;
    QComboBox *m_headType = nullptr;
    JointLayerModel *m_layerModel = nullptr;
    QTableView *m_layers = nullptr;
    QLabel *m_grip = nullptr;
    QComboBox *m_tappedMaterial = nullptr;
    QComboBox *m_preloadSource = nullptr;
    QComboBox *m_tighteningMethod = nullptr;
    QComboBox *m_embedding = nullptr;
    QComboBox *m_loadsGiven = nullptr;
    QComboBox *m_transverseKind = nullptr;
    QComboBox *m_criteria = nullptr;
    QComboBox *m_shearPlane = nullptr;
    QFormLayout *m_criteriaForm = nullptr;
    QLabel *m_summary = nullptr;
    QMap<QString, OneLineLabel *> m_captions; // each field's caption, by the field's name
    QMap<QString, OneLineLabel *> m_unitLabels; // each field's unit, by the field's name
    UnitSystem m_units = UnitSystem::Inch;      // the units the fields' labels show: the thread's
    FormConverter m_converter;                  // the numbers as typed, for a change of units
    QComboBox *m_threadClass = nullptr;
    QComboBox *m_internalMaterial = nullptr;
    QLabel *m_verdict = nullptr;
    QLabel *m_notes = nullptr;
    QList<QComboBox *> m_choices; // those addChoice made
    PageTable m_checks;  // every check, made or not
    PageTable m_results; // the other values, under their groups' headings
    AnalysisPage m_page; // what the two show
    QSplitter *m_split = nullptr; // the results above the diagram
    QSplitter *m_sides = nullptr; // the inputs beside the results
    int m_inputsWidth = 0;        // what the inputs need to be seen whole
    bool m_sidesFitted = false;   // the sides shared out for the first checks shown
    QStackedWidget *m_diagramArea = nullptr; // the chart, or why there is none
    QLabel *m_noDiagram = nullptr;
    QChartView *m_diagram = nullptr;        // made with the first diagram
    QPointer<QWidget> m_tensionTest;        // the torque-tension test, while open
    bool m_factorFromMethod = false;        // alpha_A as the method wrote it (JointForm::tighteningFactorFromMethod)
    QValueAxis *m_elongationAxis = nullptr;
    QValueAxis *m_forceAxis = nullptr;
    QLineSeries *m_boltLine = nullptr;
    QLineSeries *m_memberLine = nullptr;
    QLineSeries *m_boltShare = nullptr;
    QLineSeries *m_memberShare = nullptr;
    QLineSeries *m_boltLoadBand = nullptr;
    QLineSeries *m_bandLow = nullptr;
    QLineSeries *m_bandHigh = nullptr;
    QScatterSeries *m_separation = nullptr;
};

QWidget *newJointAnalysisWindow(MainWindowAccess &main, const AppServices &services, QWidget *owner)
{
    return new JointAnalysisWindow(main, services, owner);
}

} // namespace torvex
