#include "app/main_window.h"

#include "analysis_window/joint_analysis_window.h"
#include "app/print_command.h"
#include "base/number_format.h"
#include "chart/torque_chart_window.h"
#include "joint/friction_dialog.h"
#include "joint/joint_details_window.h"
#include "materials/material_window.h"
#include "nutfactor/nut_factor_window.h"
#include "reference/bolt_head_charts.h"
#include "reference/reference_windows.h"
#include "threads/thread_window.h"
#include "ui/help_viewer.h"
#include "ui/pictures.h"
#include "ui/single_window.h"
#include "ui/unsaved_work.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex {

namespace {

constexpr QSize kClientSize(457, 364);
constexpr QPoint kClientPosition(86, 92);

// The ruled frame of the main window: a rectangle cut into four bands.
class FramedArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(0, 16, 456, 344);
        for (int y : {168, 224, 296})
            p.drawLine(0, y, 456, y);
    }
};

struct BoxSpec {
    ValueBox box;
    QRect geometry;
    Qt::Alignment alignment;
};

struct CaptionSpec {
    const char *name;
    const char *text;
    QRect geometry;
    double pointSize;
    Qt::Alignment alignment;
    const char *metricText = nullptr; // beside an ISO metric thread, where the units differ
};

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment kBoxLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kBoxCentre = Qt::AlignHCenter | Qt::AlignVCenter;

using B = ValueBox;
const BoxSpec kBoxes[] = {
    {B::ThreadForm, {184, 24, 97, 22}, kBoxLeft},      {B::MajorDia, {184, 48, 97, 22}, kBoxLeft},
    {B::PitchDia, {184, 72, 97, 22}, kBoxLeft},        {B::MinorDia, {184, 96, 97, 22}, kBoxLeft},
    {B::MinorSection, {184, 120, 97, 22}, kBoxLeft},   {B::TensileArea, {184, 144, 97, 22}, kBoxLeft},
    {B::Material, {104, 176, 177, 22}, kBoxLeft},      {B::YieldStrength, {184, 200, 97, 22}, kBoxLeft},
    {B::MaterialCategory, {184, 380, 97, 22}, kBoxLeft}, {B::Torque, {184, 304, 97, 22}, kBoxLeft},
    {B::NutFactor, {184, 232, 41, 22}, kBoxCentre},    {B::PercentYield, {184, 264, 41, 22}, kBoxCentre},
};

const CaptionSpec kCaptions[] = {
    {mainwin::kThreadCaption, "Thread Form", {96, 24, 81, 25}, 8.25, kRight},
    {mainwin::kThreadDatabaseCaption, "Basic Screw Dimension Database", {336, 24, 105, 49}, 9, kLeft},
    {mainwin::kMajorDiaCaption, "Basic Major Diameter, in.", {48, 48, 129, 17}, 8.25, kRight, "Basic Major Diameter, mm"},
    {mainwin::kPitchDiaCaption, "Basic Pitch Diameter, in.", {56, 72, 121, 17}, 8.25, kRight, "Basic Pitch Diameter, mm"},
    {mainwin::kMinorDiaCaption, "Basic Minor Diameter (internal), in.", {8, 96, 169, 17}, 8.25, kRight,
     "Basic Minor Diameter (internal), mm"},
    {mainwin::kMinorSectionCaption, "Section at Minor Diamter, sq. in.", {24, 120, 153, 17}, 8.25, kRight,
     "Section at Minor Diameter, mm²"},
    {mainwin::kTensileAreaCaption, "Tensile Stress Area, sq. in.", {32, 144, 145, 17}, 8.25, kRight, "Tensile Stress Area, mm²"},
    {mainwin::kMaterialCaption, "Material", {16, 176, 81, 17}, 8.25, kRight},
    {mainwin::kMaterialDatabaseCaption, "Material Property Database", {336, 176, 89, 33}, 8.25, kLeft},
    {mainwin::kYieldCaption, "Material Yield Strength, ksi", {32, 200, 145, 17}, 8.25, kRight, "Material Yield Strength, MPa"},
    {mainwin::kCategoryCaption, "Material Category", {32, 380, 145, 17}, 8.25, kRight},
    {mainwin::kNutFactorCaption, "Nut Factor", {96, 240, 81, 17}, 8.25, kRight},
    {mainwin::kPercentCaption, "Percent of Yield for Torque Calculation", {80, 264, 97, 33}, 8.25, kRight},
    {mainwin::kTorqueCaption, "Recommended Torque, ft-lbs.", {32, 304, 145, 17}, 8.25, kRight},
};

QAction *addItem(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu *addMenu(QWidget *parent, const char *name, const QString &text)
{
    auto *m = new QMenu(text, parent);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

QPushButton *pictureButton(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setIcon(QIcon(pointingHand(32)));
    b->setIconSize(QSize(32, 32));
    return b;
}

} // namespace

MainWindow::MainWindow(CalculationState &state, AppServices services, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_calc(state), m_services(std::move(services))
{
    setObjectName(QString::fromLatin1(mainwin::kWindow));
    setWindowTitle(QStringLiteral("TORVEX"));
    setWindowIcon(programIcon());
    styleWindow(this, Qt::Window);

    buildMenus();
    buildClientArea();
    connect(&m_calc, &Calculation::changed, this, &MainWindow::showCalculation);
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setFont(QApplication::font(bar));

    QMenu *file = addMenu(bar, mainwin::kFileMenu, QStringLiteral("&File"));
    QAction *print = addItem(file, mainwin::kPrint, QStringLiteral("&Print Report..."));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &MainWindow::onPrintReport);
    connect(addItem(file, mainwin::kExit, QStringLiteral("E&xit")), &QAction::triggered, this, &MainWindow::onExit);
    bar->addMenu(file);

    QMenu *ref = addMenu(bar, mainwin::kReferenceMenu, QStringLiteral("Reference"));
    QMenu *heads = addMenu(ref, mainwin::kBoltHeadMenu, QStringLiteral("Bolt Head Markings"));
    for (const BoltHeadChartSpec &spec : boltHeadChartSpecs()) {
        const BoltHeadChart chart = spec.chart;
        connect(addItem(heads, spec.menuName, QString::fromLatin1(spec.menuText)), &QAction::triggered, this,
                [this, chart] { onBoltHeadChart(chart); });
    }
    ref->addMenu(heads);
    connect(addItem(ref, mainwin::kProfile, QStringLiteral("Basic Profile Diagram")), &QAction::triggered, this,
            &MainWindow::onProfileDiagram);
    connect(addItem(ref, mainwin::kTorqueChart, QStringLiteral("Torque Chart...")), &QAction::triggered, this,
            &MainWindow::onTorqueChart);
    bar->addMenu(ref);

    QMenu *options = addMenu(bar, mainwin::kOptionsMenu, QStringLiteral("&Options"));
    QMenu *nut = addMenu(options, mainwin::kNutFactorMenu, QStringLiteral("Nut Factor"));
    // ".2 (default)": the default as the menu has always written it, without its leading zero.
    const QString nutDefault = formatNumber(kDefaultNutFactor).mid(formatNumber(kDefaultNutFactor).indexOf(QLatin1Char('.')));
    connect(addItem(nut, mainwin::kNutFactorDefault, nutDefault + QStringLiteral(" (default)")), &QAction::triggered, this,
            &MainWindow::onNutFactorDefault);
    connect(addItem(nut, mainwin::kNutFactorTable, QStringLiteral("Access Nut Factor Table")), &QAction::triggered,
            this, &MainWindow::onNutFactorTable);
    connect(addItem(nut, mainwin::kNutFactorFriction, QStringLiteral("From Friction Coefficients...")),
            &QAction::triggered, this, &MainWindow::onNutFactorFriction);
    options->addMenu(nut);
    QMenu *perc = addMenu(options, mainwin::kPercentMenu, QStringLiteral("Percentage of Yield for Torque"));
    const QString percentDefault = formatNumber(double(kDefaultYieldShare) * 100) + QStringLiteral("% of Yield (default)");
    connect(addItem(perc, mainwin::kPercentDefault, percentDefault), &QAction::triggered,
            this, [this] { onYieldShare(kDefaultYieldShare); });
    QMenu *user = addMenu(perc, mainwin::kPercentUserMenu, QStringLiteral("User Defined"));
    for (const mainwin::PercentItem &f : mainwin::kPercentItems) {
        const float fraction = f.fraction;
        connect(addItem(user, f.name, QString::fromLatin1(f.text)), &QAction::triggered, this,
                [this, fraction] { onYieldShare(fraction); });
    }
    perc->addMenu(user);
    options->addMenu(perc);
    connect(addItem(options, mainwin::kJointDetails, QStringLiteral("Joint &Details...")), &QAction::triggered, this,
            &MainWindow::onJointDetails);
    connect(addItem(options, mainwin::kJointAnalysis, QStringLiteral("Joint &Analysis...")), &QAction::triggered, this,
            &MainWindow::onJointAnalysis);
    bar->addMenu(options);

    for (const char *name : mainwin::kSpacers) {
        QAction *space = bar->addAction(QStringLiteral("   "));
        space->setObjectName(QString::fromLatin1(name));
    }

    QMenu *help = addMenu(bar, mainwin::kHelpMenu, QStringLiteral("&Help"));
    connect(addItem(help, mainwin::kHelpContents, QStringLiteral("&Contents")), &QAction::triggered, this,
            &MainWindow::onHelpContents);
    connect(addItem(help, mainwin::kAbout, QStringLiteral("&About TORVEX....")), &QAction::triggered, this,
            &MainWindow::onAbout);
    bar->addMenu(help);
}

void MainWindow::buildClientArea()
{
    auto *holder = new QWidget(this);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_client = new FramedArea(holder);
    m_client->setObjectName(QString::fromLatin1(mainwin::kClientArea));
    m_client->setFixedSize(kClientSize);
    layout->addWidget(m_client);
    setCentralWidget(holder);
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (const CaptionSpec &c : kCaptions) {
        ClickLabel *l = makeLabel(m_client, {c.name, QString::fromLatin1(c.text), c.geometry, c.alignment});
        if (c.pointSize != 8.25)
            l->setFont(timesFont(c.pointSize));
        if (c.geometry.y() > kClientSize.height())
            l->hide();
        if (qstrcmp(c.name, mainwin::kThreadCaption) == 0)
            connect(l, &ClickLabel::doubleClicked, this, &MainWindow::onThreadCaptionDoubleClicked);
        if (qstrcmp(c.name, mainwin::kMaterialCaption) == 0)
            connect(l, &ClickLabel::doubleClicked, this, &MainWindow::onMaterialOpen);
        if (qstrcmp(c.name, mainwin::kTorqueCaption) == 0)
            m_torqueCaption = l;
        if (c.metricText)
            m_unitCaptions.add(l, QString::fromLatin1(c.text), QString::fromUtf8(c.metricText));
    }
    for (const BoxSpec &b : kBoxes) {
        const QByteArray name = valueBoxName(b.box).toLatin1();
        ClickLabel *l = makeLabel(m_client, {name.constData(), QString(), b.geometry, b.alignment, true, false});
        l->setIndent(2);
        setLabelBackground(l, QApplication::palette().color(QPalette::Base));
        if (b.geometry.y() > kClientSize.height())
            l->hide();
        m_boxes[static_cast<size_t>(b.box) - 1] = l;
    }

    QPushButton *threadButton = pictureButton(m_client, mainwin::kThreadButton, {288, 24, 40, 40});
    connect(threadButton, &QPushButton::clicked, this, &MainWindow::onThreadButtonClicked);
    QPushButton *materialButton = pictureButton(m_client, mainwin::kMaterialButton, {288, 176, 40, 40});
    connect(materialButton, &QPushButton::clicked, this, &MainWindow::onMaterialOpen);

    const struct {
        QLabel **slot;
        const char *name;
        Lamp lamp;
    } lights[] = {{&m_green, mainwin::kGreenLamp, Lamp::Green},
                  {&m_yellow, mainwin::kYellowLamp, Lamp::Yellow},
                  {&m_red, mainwin::kRedLamp, Lamp::Red}};
    for (const auto &light : lights) {
        auto *pic = new QLabel(m_client);
        pic->setObjectName(QString::fromLatin1(light.name));
        pic->setGeometry(16, 320, 32, 32);
        pic->setPixmap(trafficLight(light.lamp));
        *light.slot = pic;
    }

    m_calculate = new QPushButton(QStringLiteral("Calculate"), m_client);
    m_calculate->setObjectName(QString::fromLatin1(mainwin::kCalculate));
    m_calculate->setGeometry(72, 328, 89, 25);
    connect(m_calculate, &QPushButton::clicked, this, &MainWindow::onCalculateClicked);
}

void MainWindow::startUp() { m_calc.startUp(); }

void MainWindow::placeAtStartPosition()
{
    // A top-level geometry is the inside of the frame, so the frame and title bar end up
    // outside it wherever the window manager draws them; only the menu bar lies between
    // that inside and the client area.
    adjustSize();
    const QPoint clientOffset = m_client->mapTo(this, QPoint(0, 0));
    setGeometry(QRect(kClientPosition - clientOffset, size()));
}

QString MainWindow::valueBoxText(ValueBox box) const { return m_boxes[static_cast<size_t>(box) - 1]->text(); }

QString MainWindow::torqueCaption() const { return m_torqueCaption->text(); }

void MainWindow::showCalculation()
{
    for (int b = 1; b <= kValueBoxCount; ++b) {
        QLabel *label = m_boxes[static_cast<size_t>(b) - 1];
        const QString &text = m_calc.boxText(ValueBox(b));
        if (label->text() != text)
            setValueText(label, text);
    }
    m_torqueCaption->setText(torvex::torqueCaption(m_calc.torqueCaptionUnit()));
    m_unitCaptions.show(m_calc.shownThreadSystem());
    const Lamps &lamps = m_calc.lamps();
    m_red->setVisible(lamps.red);
    m_yellow->setVisible(lamps.yellow);
    m_green->setVisible(lamps.green);
    m_calculate->setVisible(m_calc.isCalculateShown());
    // Red and yellow can both be shown (way B, the thread window opened from the "Thread
    // Form" caption, then an update that finds nothing chosen):
    // the red lamp is the truer message, so it lies on top.
    m_red->raise();
}

bool MainWindow::isCalculateShown() const { return !m_calculate->isHidden(); }

void MainWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void MainWindow::endProgram()
{
    if (m_ending)
        return;
    m_ending = true;
    // The program's own windows are the main window's children (a selection window in
    // its exec() among them) and the help viewer's; other top-level widgets of the process
    // are none of its business. A window holding unsaved work (a joint analysis) is asked
    // first, before anything else closes: if the user keeps the work, the program goes on.
    const QList<QWidget *> windows = findChildren<QWidget *>();
    for (QWidget *w : windows)
        if (w->isWindow() && w->isVisible() && holdsUnsavedWork(w) && !w->close()) {
            m_ending = false;
            return;
        }
    for (QWidget *w : windows)
        if (w->isWindow() && w->isVisible())
            w->close();
    if (m_services.help)
        m_services.help->closeAll();
    close();
    if (m_services.quit)
        m_services.quit();
    else
        QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window through its frame ends the program like Exit, and is
    // refused like Exit when unsaved work is kept.
    if (!m_ending)
        endProgram();
    if (m_ending)
        event->accept();
    else
        event->ignore();
}

void MainWindow::onThreadButtonClicked() { openThreadWindow(ThreadOpening::WayA); }

void MainWindow::onThreadCaptionDoubleClicked() { openThreadWindow(ThreadOpening::WayB); }

void MainWindow::openThreadWindow(ThreadOpening way)
{
    m_calc.beginThreadChoice(way);
    ThreadWindow window(*this, m_services, this);
    window.exec();
}

void MainWindow::onMaterialOpen()
{
    // The window's every way out (OK, Cancel, the close box, Escape) sets the torque to 0.
    MaterialWindow window(*this, m_services, this);
    window.exec();
}

void MainWindow::onCalculateClicked() { m_calc.calculate(); }

void MainWindow::onExit() { endProgram(); }

void MainWindow::onNutFactorDefault() { m_calc.resetNutFactor(); }

void MainWindow::onNutFactorTable() { showSingle(m_nutFactorWindow, [this] { return newNutFactorWindow(*this, this); }); }

void MainWindow::onNutFactorFriction() { openFrictionNutFactor(*this, this); }

void MainWindow::onJointDetails()
{
    showSingle(m_jointDetails, [this] { return newJointDetailsWindow(m_calc, m_services, this); });
}

void MainWindow::onJointAnalysis()
{
    showSingle(m_jointAnalysis, [this] { return newJointAnalysisWindow(*this, m_services, this); });
}

void MainWindow::onYieldShare(float fraction) { m_calc.setYieldShare(fraction); }

void MainWindow::onBoltHeadChart(BoltHeadChart chart)
{
    showSingle(m_boltHeadCharts[chart], [this, chart] { return newBoltHeadChartWindow(chart, this); });
}

void MainWindow::onProfileDiagram() { showSingle(m_profileWindow, [this] { return newProfileWindow(this); }); }

void MainWindow::onTorqueChart()
{
    showSingle(m_torqueChart, [this] { return new TorqueChartWindow(m_calc, m_services, this); });
}

void MainWindow::onHelpContents()
{
    if (m_services.help)
        m_services.help->showContents(QStringLiteral("VELMAR1.hlp"));
}

void MainWindow::onAbout() { showAboutWindow(this); }

void MainWindow::onPrintReport() { printReport(*this, m_state, m_services, this); }

} // namespace torvex
