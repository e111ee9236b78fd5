#include "app/help_window.h"

#include "ui/pictures.h"
#include "ui/single_window.h"
#include "ui/widgets.h"
#include "base/table_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace torvex {

namespace {

// A help file is a few hundred kilobytes at most; anything far larger is not one, and
// laying it out would only hang the window.
constexpr qint64 kMaxHelpBytes = 16 * 1024 * 1024;

QUrl contentsUrl(const QUrl &file)
{
    QUrl u = file;
    u.setFragment(helpContentsAnchor());
    return u;
}

QString quoted(const QString &name) { return QStringLiteral("\"%1\"").arg(name); }

} // namespace

QStringList defaultHelpDirs()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QDir::cleanPath(programDir + QStringLiteral("/../share/torvex"))};
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("TORVEX Help"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | kFrameHints);
    resize(640, 520);
    move(140, 60);

    m_contents = new QPushButton(QStringLiteral("&Contents"), this);
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_back = new QPushButton(QStringLiteral("<< &Back"), this);
    m_back->setObjectName(QStringLiteral("helpBack"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward = new QPushButton(QStringLiteral("&Forward >>"), this);
    m_forward->setObjectName(QStringLiteral("helpForward"));
    m_forward->setShortcut(QKeySequence::Forward);
    for (QPushButton *b : {m_contents, m_back, m_forward}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed here, not by the browser: only topics of this file are shown,
    // and nothing is ever handed to another program.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    QFont text = m_browser->font();
    text.setPointSizeF(10.5);
    m_browser->document()->setDefaultFont(text);

    m_problemLabel = new QLabel(this);
    m_problemLabel->setObjectName(QStringLiteral("helpProblem"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_problemLabel->setTextFormat(Qt::PlainText);
    m_problemLabel->setMargin(16);
    m_problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problemLabel->setAutoFillBackground(true);
    m_problemLabel->setBackgroundRole(QPalette::Base);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_browser);
    m_pages->addWidget(m_problemLabel);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("helpNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(buttons);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_note);

    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_contents->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this, &HelpWindow::goToContents);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, m_note, &QLabel::hide);
}

void HelpWindow::showFile(const QString &path, const QString &shownName)
{
    // The same guarded read as the tables: a folder, a pipe, an oversized or unreadable
    // file is refused before anything blocks or loads.
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxHelpBytes) {
        showProblem(QStringLiteral("The help file %1 (%2) is too large to be a help file.")
                        .arg(quoted(shownName), QDir::toNativeSeparators(info.absoluteFilePath())));
        return;
    }
    const FileContent read = readTableFile(info.absolutePath(), info.fileName());
    if (read.error) {
        showProblem(QStringLiteral("The help file %1 (%2) cannot be opened: %3.")
                        .arg(quoted(shownName), QDir::toNativeSeparators(info.absoluteFilePath()), read.error->what));
        return;
    }
    const QByteArray &content = read.bytes;
    if (content.trimmed().isEmpty()) {
        showProblem(QStringLiteral("The help file %1 (%2) is empty.")
                        .arg(quoted(shownName), QDir::toNativeSeparators(info.absoluteFilePath())));
        return;
    }

    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    m_problem.clear();
    m_problemLabel->clear();
    m_pages->setCurrentWidget(m_browser);
    m_note->hide();
    m_contents->setEnabled(true);
    if (m_file != url) {
        m_file = url;
        m_browser->clearHistory();
        m_browser->setSource(contentsUrl(url), QTextDocument::HtmlResource);
    } else {
        // The same file again: read it afresh (it may have been edited), keep the way back.
        m_browser->reload();
        goToContents();
    }
    m_back->setEnabled(m_browser->isBackwardAvailable());
    m_forward->setEnabled(m_browser->isForwardAvailable());
}

void HelpWindow::showProblem(const QString &message)
{
    m_problem = message;
    m_problemLabel->setText(message);
    m_pages->setCurrentWidget(m_problemLabel);
    m_note->hide();
    // Nothing to go back to while there is no help to show; the next file starts afresh.
    m_file.clear();
    m_browser->clearHistory();
    m_browser->clear();
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    m_contents->setEnabled(false);
}

void HelpWindow::goToContents()
{
    if (m_file.isValid())
        m_browser->setSource(contentsUrl(m_file), QTextDocument::HtmlResource);
}

void HelpWindow::followLink(const QUrl &link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (m_file.isValid() && target.adjusted(QUrl::RemoveFragment) == m_file) {
        m_browser->setSource(target, QTextDocument::HtmlResource);
        return;
    }
    // Everything else (web pages, mail, other files) stays unopened; say so rather than
    // leaving the click without an answer.
    m_note->setText(QStringLiteral("This link leads outside the help and is not opened: %1")
                        .arg(link.toDisplayString()));
    m_note->show();
}

HelpWindowViewer::HelpWindowViewer(QStringList searchDirs) : m_dirs(std::move(searchDirs)) {}

HelpWindowViewer::~HelpWindowViewer() { delete m_window; }

QString HelpWindowViewer::findHelpFile(const QString &helpFileName) const
{
    for (const QString &dir : m_dirs) {
        const QString path = findFileNoCase(dir, helpFileName);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

void HelpWindowViewer::showContents(const QString &helpFileName)
{
    HelpWindow *w = showSingle(m_window, [] { return new HelpWindow; });
    const QString path = findHelpFile(helpFileName);
    if (path.isEmpty()) {
        QStringList places;
        for (const QString &dir : m_dirs)
            places << QDir::toNativeSeparators(dir);
        w->showProblem(QStringLiteral("The help file %1 was not found. TORVEX looks for it in:\n%2")
                           .arg(quoted(helpFileName), places.join(QLatin1Char('\n'))));
        return;
    }
    w->showFile(path, helpFileName);
}

} // namespace torvex
