#include "app/main_window.h"

#include "app/help_viewer.h"
#include "app/pictures.h"
#include "app/print_command.h"
#include "app/torque.h"
#include "app/widgets.h"
#include "materials/material_window.h"
#include "nutfactor/nut_factor_window.h"
#include "reference/reference_windows.h"
#include "threads/thread_window.h"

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
    int box;
    QRect geometry;
    Qt::Alignment alignment;
};

struct CaptionSpec {
    const char *name;
    const char *text;
    QRect geometry;
    double pointSize;
    Qt::Alignment alignment;
};

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment kBoxLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kBoxCentre = Qt::AlignHCenter | Qt::AlignVCenter;

const BoxSpec kBoxes[] = {
    {1, {184, 24, 97, 22}, kBoxLeft},   {2, {184, 48, 97, 22}, kBoxLeft},    {3, {184, 72, 97, 22}, kBoxLeft},
    {4, {184, 96, 97, 22}, kBoxLeft},   {5, {184, 120, 97, 22}, kBoxLeft},   {6, {184, 144, 97, 22}, kBoxLeft},
    {7, {104, 176, 177, 22}, kBoxLeft}, {8, {184, 200, 97, 22}, kBoxLeft},   {9, {184, 380, 97, 22}, kBoxLeft},
    {10, {184, 304, 97, 22}, kBoxLeft}, {11, {184, 232, 41, 22}, kBoxCentre}, {12, {184, 264, 41, 22}, kBoxCentre},
};

// Captions carry the number of the box they stand beside; the torque caption is Label12,
// so the percent caption takes the next free number.
const CaptionSpec kCaptions[] = {
    {"Label1", "Thread Form", {96, 24, 81, 25}, 8.25, kRight},
    {"Label14", "Basic Screw Dimension Database", {336, 24, 105, 49}, 9, kLeft},
    {"Label2", "Basic Major Diameter, in.", {48, 48, 129, 17}, 8.25, kRight},
    {"Label3", "Basic Pitch Diameter, in.", {56, 72, 121, 17}, 8.25, kRight},
    {"Label4", "Basic Minor Diameter (internal), in.", {8, 96, 169, 17}, 8.25, kRight},
    {"Label5", "Section at Minor Diamter, sq. in.", {24, 120, 153, 17}, 8.25, kRight},
    {"Label6", "Tensile Stress Area, sq. in.", {32, 144, 145, 17}, 8.25, kRight},
    {"Label7", "Material", {16, 176, 81, 17}, 8.25, kRight},
    {"Label15", "Material Property Database", {336, 176, 89, 33}, 8.25, kLeft},
    {"Label8", "Material Yield Strength, ksi", {32, 200, 145, 17}, 8.25, kRight},
    {"Label9", "Material Category", {32, 380, 145, 17}, 8.25, kRight},
    {"Label11", "Nut Factor", {96, 240, 81, 17}, 8.25, kRight},
    {"Label13", "Percent of Yield for Torque Calculation", {80, 264, 97, 33}, 8.25, kRight},
    {"Label12", "Recommended Torque, ft-lbs.", {32, 304, 145, 17}, 8.25, kRight},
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
    : QMainWindow(parent), m_state(state), m_services(std::move(services))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("TORVEX"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, windowGrey());
    setPalette(pal);
    setFont(timesFont());

    buildMenus();
    buildClientArea();
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setFont(QApplication::font(bar));

    QMenu *file = addMenu(bar, "mnuFile", QStringLiteral("&File"));
    QAction *print = addItem(file, "mnuFPrint", QStringLiteral("&Print Report..."));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &MainWindow::onPrintReport);
    connect(addItem(file, "mnuFExit", QStringLiteral("E&xit")), &QAction::triggered, this, &MainWindow::onExit);
    bar->addMenu(file);

    QMenu *ref = addMenu(bar, "mnuRef", QStringLiteral("Reference"));
    QMenu *heads = addMenu(ref, "mnuRefBH", QStringLiteral("Bolt Head Markings"));
    const struct {
        const char *name;
        const char *text;
        BoltHeadChart chart;
    } charts[] = {{"BHA193", "ASTM A 193", BoltHeadChart::A193}, {"BHA320", "ASTM A 320", BoltHeadChart::A320},
                  {"BHA325", "ASTM A 325", BoltHeadChart::A325}, {"BHA354", "ASTM A 354", BoltHeadChart::A354},
                  {"BHA449", "ASTM A 449", BoltHeadChart::A449}, {"BHA490", "ASTM A 490", BoltHeadChart::A490},
                  {"BHSAE429", "SAE J 429", BoltHeadChart::SAE429}};
    for (const auto &c : charts) {
        const BoltHeadChart chart = c.chart;
        connect(addItem(heads, c.name, QString::fromLatin1(c.text)), &QAction::triggered, this,
                [this, chart] { onBoltHeadChart(chart); });
    }
    ref->addMenu(heads);
    connect(addItem(ref, "mnuRefPro", QStringLiteral("Basic Profile Diagram")), &QAction::triggered, this,
            &MainWindow::onProfileDiagram);
    bar->addMenu(ref);

    QMenu *options = addMenu(bar, "mnuOptions", QStringLiteral("&Options"));
    QMenu *nut = addMenu(options, "mnuONut", QStringLiteral("Nut Factor"));
    connect(addItem(nut, "mnuONut1", QStringLiteral(".2 (default)")), &QAction::triggered, this,
            &MainWindow::onNutFactorDefault);
    connect(addItem(nut, "mnuONut2", QStringLiteral("Access Nut Factor Table")), &QAction::triggered, this,
            &MainWindow::onNutFactorTable);
    options->addMenu(nut);
    QMenu *perc = addMenu(options, "mnuOPerc", QStringLiteral("Percentage of Yield for Torque"));
    connect(addItem(perc, "mnuOPerc1", QStringLiteral("50% of Yield (default)")), &QAction::triggered, this,
            [this] { onYieldFraction(0.5f); });
    QMenu *user = addMenu(perc, "mnuOPerc2", QStringLiteral("User Defined"));
    const struct {
        const char *name;
        const char *text;
        float fraction;
    } fractions[] = {{"mnuOPerc10", "10%", 0.1f}, {"mnuOPerc20", "20%", 0.2f}, {"mnuOPerc30", "30%", 0.3f},
                     {"mnuOPerc40", "40%", 0.4f}, {"mnuPerc50", "50%", 0.5f},  {"mnuOPerc60", "60%", 0.6f},
                     {"mnuOPerc70", "70%", 0.7f}, {"mnuOPerc80", "80%", 0.8f}, {"mnuOPerc90", "90%", 0.9f},
                     {"mnuOPerc100", "100%", 1.0f}};
    for (const auto &f : fractions) {
        const float fraction = f.fraction;
        connect(addItem(user, f.name, QString::fromLatin1(f.text)), &QAction::triggered, this,
                [this, fraction] { onYieldFraction(fraction); });
    }
    perc->addMenu(user);
    options->addMenu(perc);
    bar->addMenu(options);

    // Three captionless entries that only keep "Help" apart from the others.
    for (const char *name : {"mnuSpace1", "mnuSpace2", "mnuSpace3"}) {
        QAction *space = bar->addAction(QStringLiteral("   "));
        space->setObjectName(QString::fromLatin1(name));
    }

    QMenu *help = addMenu(bar, "mnuHelp", QStringLiteral("&Help"));
    connect(addItem(help, "mnuHContent", QStringLiteral("&Contents")), &QAction::triggered, this,
            &MainWindow::onHelpContents);
    connect(addItem(help, "mnuHAbout", QStringLiteral("&About TORVEX....")), &QAction::triggered, this,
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
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setFixedSize(kClientSize);
    layout->addWidget(m_client);
    setCentralWidget(holder);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    this->layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (const CaptionSpec &c : kCaptions) {
        ClickLabel *l = makeLabel(m_client, {c.name, QString::fromLatin1(c.text), c.geometry, c.alignment});
        if (c.pointSize != 8.25)
            l->setFont(timesFont(c.pointSize));
        if (c.geometry.y() > kClientSize.height())
            l->hide();
        if (qstrcmp(c.name, "Label1") == 0)
            connect(l, &ClickLabel::doubleClicked, this, &MainWindow::onThreadCaptionDoubleClicked);
        if (qstrcmp(c.name, "Label7") == 0)
            connect(l, &ClickLabel::doubleClicked, this, &MainWindow::onMaterialOpen);
        if (qstrcmp(c.name, "Label12") == 0)
            m_torqueCaption = l;
    }
    for (const BoxSpec &b : kBoxes) {
        const QByteArray name = "Text" + QByteArray::number(b.box);
        ClickLabel *l = makeLabel(m_client, {name.constData(), QString(), b.geometry, b.alignment, true, false});
        l->setIndent(2);
        setLabelBackground(l, QApplication::palette().color(QPalette::Base));
        if (b.geometry.y() > kClientSize.height())
            l->hide();
        m_boxes[static_cast<size_t>(b.box)] = l;
    }

    QPushButton *threadButton = pictureButton(m_client, "Command3D1", {288, 24, 40, 40});
    connect(threadButton, &QPushButton::clicked, this, &MainWindow::onThreadButtonClicked);
    QPushButton *materialButton = pictureButton(m_client, "Command3D3", {288, 176, 40, 40});
    connect(materialButton, &QPushButton::clicked, this, &MainWindow::onMaterialOpen);

    const struct {
        QLabel **slot;
        const char *name;
        Lamp lamp;
    } lights[] = {{&m_green, "Picture1", Lamp::Green}, {&m_yellow, "Picture2", Lamp::Yellow}, {&m_red, "Picture3", Lamp::Red}};
    for (const auto &light : lights) {
        auto *pic = new QLabel(m_client);
        pic->setObjectName(QString::fromLatin1(light.name));
        pic->setGeometry(16, 320, 32, 32);
        pic->setPixmap(trafficLight(light.lamp));
        *light.slot = pic;
    }

    m_calculate = new QPushButton(QStringLiteral("Calculate"), m_client);
    m_calculate->setObjectName(QStringLiteral("Command3D2"));
    m_calculate->setGeometry(72, 328, 89, 25);
    connect(m_calculate, &QPushButton::clicked, this, &MainWindow::onCalculateClicked);
}

void MainWindow::startUp()
{
    m_green->hide();
    m_yellow->hide();
    m_red->hide();
    m_calculate->hide();
    m_state.nutFactor = 0.2f;
    m_state.yieldFraction = 0.5f;
    setValueBoxNumber(box::NutFactor, m_state.nutFactor);
    setValueBoxNumber(box::PercentYield, double(m_state.yieldFraction) * 100);
    runSelectionProgressUpdate();
}

void MainWindow::placeAtStartPosition()
{
    // A top-level geometry is the inside of the frame, so the frame and title bar end up
    // outside it wherever the window manager draws them; only the menu bar lies between
    // that inside and the client area.
    adjustSize();
    const QPoint clientOffset = m_client->mapTo(this, QPoint(0, 0));
    setGeometry(QRect(kClientPosition - clientOffset, size()));
}

void MainWindow::setValueBox(int box, const QString &text)
{
    if (box >= 1 && box <= 12)
        m_boxes[static_cast<size_t>(box)]->setText(text);
}

QString MainWindow::valueBoxText(int box) const
{
    return box >= 1 && box <= 12 ? m_boxes[static_cast<size_t>(box)]->text() : QString();
}

QString MainWindow::torqueCaption() const { return m_torqueCaption->text(); }

void MainWindow::runSelectionProgressUpdate()
{
    m_state.selectionProgress = static_cast<qint16>(m_state.materialMark + m_state.threadMark);
    const qint16 progress = m_state.selectionProgress;
    m_red->setVisible(progress < 1);
    m_green->setVisible(progress > 7);
    if (progress > 4)
        m_yellow->show();
    if (!m_green->isHidden())
        m_yellow->hide();
    if (progress > 7)
        m_calculate->show();
    // Red and yellow can both be shown (way B, then an update that finds nothing chosen):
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
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    close();
    if (m_services.quit)
        m_services.quit();
    else
        QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Closing the main window through its frame ends the program like Exit.
    event->accept();
    if (!m_ending)
        endProgram();
}

void MainWindow::onThreadButtonClicked()
{
    setValueBoxNumber(box::Torque, 0);
    openThreadWindow();
}

void MainWindow::onThreadCaptionDoubleClicked()
{
    m_green->hide();
    m_yellow->show();
    m_red->hide();
    setValueBoxNumber(box::Torque, 0);
    openThreadWindow();
}

void MainWindow::openThreadWindow()
{
    ThreadWindow window(m_state, *this, m_services, this);
    window.exec();
}

void MainWindow::onMaterialOpen()
{
    {
        MaterialWindow window(m_state, *this, m_services, this);
        window.exec();
    }
    setValueBoxNumber(box::Torque, 0);
}

void MainWindow::onCalculateClicked()
{
    const TorqueDisplay t = calculateTorque(m_state);
    m_torqueCaption->setText(t.caption);
    setValueBoxNumber(box::Torque, t.wholeNumber);
}

void MainWindow::onExit() { endProgram(); }

void MainWindow::onNutFactorDefault()
{
    m_state.nutFactor = 0.2f;
    setValueBoxNumber(box::NutFactor, m_state.nutFactor);
    setValueBoxNumber(box::Torque, 0);
}

void MainWindow::onNutFactorTable() { openNutFactorTable(m_state, *this, this); }

void MainWindow::onYieldFraction(float fraction)
{
    m_state.yieldFraction = fraction;
    setValueBoxNumber(box::PercentYield, double(m_state.yieldFraction) * 100);
    setValueBoxNumber(box::Torque, 0);
}

void MainWindow::onBoltHeadChart(BoltHeadChart chart) { openBoltHeadChart(chart, this); }

void MainWindow::onProfileDiagram() { openProfileWindow(this); }

void MainWindow::onHelpContents()
{
    if (m_services.help)
        m_services.help->showContents(QStringLiteral("VELMAR1.hlp"));
}

void MainWindow::onAbout() { showAboutWindow(this); }

void MainWindow::onPrintReport() { printReport(*this, m_state, m_services.printer, this); }

} // namespace torvex
