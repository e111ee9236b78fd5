// The windows on a screen of twice the pixel density (QT_SCALE_FACTOR=2): the layout stays
// as designed, the pictures are drawn at the screen's resolution rather than scaled up,
// and the windows' Times New Roman resolves to its metric twin Liberation Serif.
#include "app/main_window.h"
#include "app/pictures.h"
#include "app/widgets.h"
#include "materials/material_window.h"
#include "nutfactor/nut_factor_window.h"
#include "reference/reference_windows.h"
#include "test_support.h"
#include "threads/thread_window.h"

#include <QtTest>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace torvex;

namespace {

const QString kDataDir = QStringLiteral(TORVEX_SOURCE_DIR "/data");

struct Fixture {
    CalculationState state;
    std::unique_ptr<MainWindow> main;
    Fixture()
    {
        AppServices services;
        services.dataDir = kDataDir;
        services.quit = [] {};
        services.warn = [](QWidget *, const QString &) {};
        main = std::make_unique<MainWindow>(state, services);
        main->show();
    }
};

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Captions whose text needs more room than their box gives at this resolution.
QStringList overfullLabels(QWidget *window)
{
    QStringList out;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (l->isHidden() || l->text().isEmpty())
            continue;
        // A wrapping caption must not need more lines than its box holds; margins a caption
        // sets itself only move its text within the box.
        const QMargins m = l->contentsMargins();
        const int needed = l->wordWrap() ? l->heightForWidth(l->width()) - m.top() - m.bottom() : l->sizeHint().height();
        const bool fits = l->wordWrap() ? needed <= l->height() : l->sizeHint().width() <= l->width();
        if (!fits)
            out << QStringLiteral("%1 \"%2\" in %3x%4 needs %5x%6")
                       .arg(l->objectName(), l->text().left(40))
                       .arg(l->width())
                       .arg(l->height())
                       .arg(l->wordWrap() ? l->width() : l->sizeHint().width())
                       .arg(needed);
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QList<QWidget *>)

class HighDpiTest : public QObject {
    Q_OBJECT
public:
    // Before the application exists: the scale factor is read when it starts.
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
            qputenv("QT_SCALE_FACTOR", "2");
    }

private slots:
    void initTestCase();
    void windowsKeepTheirSize_data();
    void windowsKeepTheirSize();
    void captionsFitTheirBoxes();
    void picturesAreDrawnAtTheScreenResolution_data();
    void picturesAreDrawnAtTheScreenResolution();
    void timesNewRomanIsLiberationSerif_data();
    void timesNewRomanIsLiberationSerif();

private:
    // Every window the program can show without a modal loop, opened over one main window.
    void openEveryWindow();
    Fixture *m_fixture = nullptr;
    std::unique_ptr<Fixture> m_owner;
    std::unique_ptr<ThreadWindow> m_thread;
    std::unique_ptr<MaterialWindow> m_material;
};

void HighDpiTest::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    openEveryWindow();
}

void HighDpiTest::openEveryWindow()
{
    m_owner = std::make_unique<Fixture>();
    m_fixture = m_owner.get();
    MainWindow *main = m_fixture->main.get();
    m_thread = std::make_unique<ThreadWindow>(m_fixture->state, *main, main->services(), main);
    m_thread->show();
    m_material = std::make_unique<MaterialWindow>(m_fixture->state, *main, main->services(), main);
    m_material->show();
    openNutFactorTable(m_fixture->state, *main, main);
    for (BoltHeadChart c : {BoltHeadChart::A193, BoltHeadChart::A320, BoltHeadChart::A325, BoltHeadChart::A354,
                            BoltHeadChart::A449, BoltHeadChart::A490, BoltHeadChart::SAE429})
        openBoltHeadChart(c, main);
    openProfileWindow(main);
    // The thread window with a thread shown, so its value fields hold real numbers.
    QTest::mouseClick(m_thread->findChild<QPushButton *>("Command3D1"), Qt::LeftButton);
    auto *list = m_thread->findChild<QListWidget *>("List1");
    QVERIFY(list->count() > 0);
    list->setCurrentRow(list->count() - 1);
}

void HighDpiTest::windowsKeepTheirSize_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("client"); // below the menu bar, in the window's pixels
    QTest::newRow("main window") << "Form1" << QSize(457, 364);
    QTest::newRow("thread window") << "Form2" << QSize(497, 339);
    QTest::newRow("material window") << "screw3" << QSize(222, 172);
}

void HighDpiTest::windowsKeepTheirSize()
{
    QFETCH(QString, window);
    QFETCH(QSize, client);
    QWidget *w = topLevel(window);
    QVERIFY(w);
    QCOMPARE(w->devicePixelRatio(), 2.0);
    QSize inside = w->size();
    if (auto *bar = w->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly))
        inside.rheight() -= bar->height();
    QCOMPARE(inside, client);
}

void HighDpiTest::captionsFitTheirBoxes()
{
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        ++windows;
        QCOMPARE(w->devicePixelRatio(), 2.0);
        const QStringList overfull = overfullLabels(w);
        QVERIFY2(overfull.isEmpty(), qPrintable(w->objectName() + ": " + overfull.join(QStringLiteral("; "))));
    }
    // Main, thread, material, nut factor, seven charts and the profile.
    QCOMPARE(windows, 12);
}

void HighDpiTest::picturesAreDrawnAtTheScreenResolution_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // in the window's pixels
    for (const char *lamp : {"Picture1", "Picture2", "Picture3"})
        QTest::newRow(lamp) << lamp << QSize(32, 32);
    for (const char *button : {"Command3D1", "Command3D3"})
        QTest::newRow(button) << button << QSize(32, 32);
}

void HighDpiTest::picturesAreDrawnAtTheScreenResolution()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QWidget *w = m_fixture->main->findChild<QWidget *>(name);
    QVERIFY(w);
    QPixmap shown;
    if (auto *label = qobject_cast<QLabel *>(w))
        shown = label->pixmap();
    else if (auto *button = qobject_cast<QPushButton *>(w))
        shown = button->icon().pixmap(button->iconSize(), w->devicePixelRatio());
    QVERIFY(!shown.isNull());
    // Twice the pixels in the same room: drawn for this screen, not a small bitmap enlarged.
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), size * 2);
    QCOMPARE(shown.deviceIndependentSize().toSize(), size);
}

void HighDpiTest::timesNewRomanIsLiberationSerif_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("8.25 point") << timesFont();
    QTest::newRow("9 point") << timesFont(9);
    QTest::newRow("bold") << timesFont(8.25, true);
    QTest::newRow("main window caption") << m_fixture->main->findChild<QLabel *>("Label4")->font();
    QTest::newRow("thread window field") << m_thread->findChild<QLineEdit *>("Text2")->font();
    QTest::newRow("material window caption") << m_material->findChild<QLabel *>("Label2")->font();
}

void HighDpiTest::timesNewRomanIsLiberationSerif()
{
    QFETCH(QFont, font);
    QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
    const QFontInfo info(font);
    QCOMPARE(info.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(info.pointSizeF(), font.pointSizeF());
    QCOMPARE(info.bold(), font.bold());
}

QTEST_MAIN(HighDpiTest)
#include "tst_high_dpi.moc"
