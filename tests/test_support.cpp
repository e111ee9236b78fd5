#include "test_support.h"

#include "app/main_window_names.h"
#include "materials/material_window.h"
#include "materials/material_window_names.h"
#include "threads/thread_window.h"
#include "threads/thread_window_names.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <utility>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace torvex::test {

FixtureDir::FixtureDir() = default;

QString FixtureDir::write(const QString &name, const QByteArray &content)
{
    const QString p = m_dir.filePath(name);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
    return p;
}

ProgramFixture::ProgramFixture(const QString &dataDir, ReportPrinter *printer, HelpViewer *help)
{
    AppServices services;
    services.dataDir = dataDir.isNull() ? dir.path() : dataDir;
    services.printer = printer;
    services.help = help;
    services.quit = [this] { ++quits; };
    services.warn = [this](QWidget *, const QString &m) { warnings << m; };
    services.ask = [this](QWidget *, const QString &q) {
        questions << q;
        return answer;
    };
    services.saveFileName = [this](QWidget *, const QString &proposed, const QString &) {
        saveProposals << proposed;
        return savePath;
    };
    services.openFileName = [this](QWidget *, const QString &) { return openPath; };
    services.unsavedChanges = [this](QWidget *, const QString &question) {
        unsavedQuestions << question;
        return unsavedAnswer;
    };
    main = std::make_unique<MainWindow>(state, services);
    main->show();
}

ProgramFixture::~ProgramFixture()
{
    main.reset();
    // Windows closed on the way are deleted later; let that happen while their owner's data still lives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

FileSizeLimit::FileSizeLimit(quint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldSoftLimit = limit.rlim_cur;
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // the failed write, not a killed test
    limit.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_oldSoftLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

std::optional<int> RecordingPrinter::askCopies(QWidget *)
{
    note();
    ++dialogs;
    m_gone = false;
    return copies;
}

QString RecordingPrinter::earlierPrinterGone()
{
    dialogsBeforeEarlierAsked = dialogs;
    return std::exchange(goneSinceLastPrint, QString());
}

bool RecordingPrinter::beginDocument()
{
    note();
    ++m_begun;
    m_current.clear();
    return !failsHere(Begin);
}

bool RecordingPrinter::printLine(const QString &text)
{
    note();
    m_current << text;
    return !failsHere(Line);
}

bool RecordingPrinter::printDrawing(const QString &heading, double aspect,
                                    const std::function<void(QPainter &, const QRectF &)> &paint)
{
    note();
    m_current << heading << QStringLiteral("[drawing %1]").arg(aspect, 0, 'f', 2);
    QImage page(300, int(std::ceil(300 / aspect)), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
    painter.end();
    drawings << page;
    return !failsHere(Line);
}

bool RecordingPrinter::endDocument()
{
    note();
    if (failsHere(End))
        return false;
    documents << m_current;
    return true;
}

void RecordingPrinter::note()
{
    if (m_failed)
        ++callsAfterFailure;
}

bool RecordingPrinter::failsHere(Step step)
{
    const bool fails = m_begun == failure.document && step == failure.step &&
                       (step != Line || m_current.size() == failure.line);
    m_failed = m_failed || fails;
    m_gone = m_gone || (fails && failure.printerGone);
    return fails;
}

namespace {
// The window an object belongs to: its first ancestor that is a window, a popup menu aside.
const QWidget *windowOf(const QObject *o)
{
    for (; o; o = o->parent()) {
        if (!o->isWidgetType())
            continue;
        const auto *w = static_cast<const QWidget *>(o);
        if (w->isWindow() && w->windowType() != Qt::Popup)
            return w;
    }
    return nullptr;
}
} // namespace

int namedInWindow(const QObject *parent, const QString &name)
{
    const QWidget *own = windowOf(parent);
    const QList<QObject *> named = parent->findChildren<QObject *>(name);
    int count = 0;
    for (QObject *o : named) {
        if (windowOf(o) != own)
            continue;
        if (auto *action = qobject_cast<QAction *>(o)) {
            const auto isItsMenu = [action](QObject *m) {
                auto *menu = qobject_cast<QMenu *>(m);
                return menu && menu->menuAction() == action;
            };
            if (std::any_of(named.cbegin(), named.cend(), isItsMenu))
                continue;
        }
        ++count;
    }
    return count;
}

QWidget *visibleTopLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

void press(const QWidget *window, const char *name)
{
    if (auto *button = part<QAbstractButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

void trigger(const QWidget *window, const char *name)
{
    if (auto *item = part<QAction>(window, name))
        item->trigger();
}

namespace {

QListWidgetItem *entry(const QWidget *window, const char *listName, const QString &text)
{
    const auto *list = part<QListWidget>(window, listName);
    const auto found = list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem *>();
    if (found.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("no entry \"%1\" in %2").arg(text, window->objectName())), __FILE__, __LINE__);
        return nullptr;
    }
    return found.first();
}

} // namespace

void chooseThread(ProgramFixture &program, const char *seriesButton, const QString &designation, bool ok)
{
    ThreadWindow w(*program.main, program.main->services(), program.main.get());
    w.show();
    press(&w, seriesButton);
    if (QListWidgetItem *item = entry(&w, threadwin::kList, designation)) {
        clickItem(item);
        if (ok)
            press(&w, threadwin::kOk);
    }
}

void chooseMaterial(ProgramFixture &program, const QString &name, bool ok)
{
    MaterialWindow w(*program.main, program.main->services(), program.main.get());
    w.show();
    if (QListWidgetItem *item = entry(&w, materialwin::kList, name)) {
        clickItem(item);
        if (ok)
            press(&w, materialwin::kOk);
    }
}

QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void clickItem(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void doubleClickItem(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    list->scrollToItem(item);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QString percentItemName(int percent)
{
    for (const mainwin::PercentItem &p : mainwin::kPercentItems)
        if (qRound(p.fraction * 100) == percent)
            return QString::fromLatin1(p.name);
    return QString();
}

JointInputs grade5HalfInch()
{
    JointInputs in;
    in.designation = QStringLiteral("1/2-13 UNC");
    in.basicMajorDia = decimalValue(0.5f);
    in.tensileStressArea = decimalValue(0.1419f);
    in.materialName = QStringLiteral("SAE J429 Grade 5");
    in.yieldStrength = decimalValue(92.0f);
    in.proofStrength = decimalValue(85.0f);
    in.nutFactor = decimalValue(0.2f);
    in.yieldShare = decimalValue(0.5f);
    in.method = kTorqueWrenchDryMethod;
    in.torqueTolerance = 0;
    return in;
}

const char *percentItem(int percent)
{
    for (const mainwin::PercentItem &p : mainwin::kPercentItems)
        if (qRound(p.fraction * 100) == percent)
            return p.name;
    return nullptr;
}

int method(const char *label)
{
    for (int i = 0; i < tighteningMethods().size(); ++i)
        if (tighteningMethods()[i].label.startsWith(QLatin1String(label)))
            return i;
    QTest::qFail(qPrintable(QStringLiteral("no tightening method \"%1\"").arg(QLatin1String(label))), __FILE__, __LINE__);
    return -1;
}

void whenModalShows(std::function<void(QWidget *modal)> action, int timeoutMs)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, clock, timeoutMs, poll]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            action(modal);
            *poll = nullptr; // break the self-reference
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

std::optional<QString> pdfText(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

FifoReader::FifoReader(const QString &path, bool start) : m_path(path)
{
    if (start)
        m_thread = std::thread([this, path] {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                m_read = f.readAll();
        });
}

FifoReader::~FifoReader() { finish(); }

QByteArray FifoReader::finish()
{
    // A writer that never came would leave the reader waiting in its open: a writer of our
    // own, opened and closed at once, lets it end (with nothing read, which the test sees).
    if (m_thread.joinable()) {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        m_thread.join();
    }
    return m_read;
}

ProgramRun runBuiltProgram(const QString &program, const QStringList &arguments, const QByteArray &standardInput,
                           const QString &standardOutputFile, const std::function<void()> &child)
{
    QProcess p;
    if (!standardOutputFile.isEmpty())
        p.setStandardOutputFile(standardOutputFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    if (child)
        p.setChildProcessModifier(child);
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return {};
    p.write(standardInput);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QByteArray table6Csv()
{
    QByteArray csv;
    for (int bolt = 1; bolt <= 10; ++bolt)
        csv += ",Bolt " + QByteArray::number(bolt);
    csv += '\n';
    for (int test = 0; test < 3; ++test) {
        csv += "Test " + QByteArray::number(test + 1);
        for (int bolt = 0; bolt < 10; ++bolt)
            csv += ',' + QByteArray::number(kTable6[test][bolt]);
        csv += '\n';
    }
    return csv;
}

} // namespace torvex::test
