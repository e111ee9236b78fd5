// The README's "Code layout" holds: every #include of our own follows the table of folders
// (which folder may include which), the table itself runs one way, torvex_core includes no
// window code and no Qt module beyond Qt Core, one-copy windows are kept by the main window,
// the object names of a window are distinct, and every data file the build ships is
// described in data/README.md. Read from the source tree as it is, without a display.
#include <QtTest>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kSource = QStringLiteral(TORVEX_SOURCE_DIR);

QString textOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One row of the layout table: the folder, the folders it may include, and those it may
// include only from files outside torvex_core (its window's files).
struct LayoutRow {
    QString folder;
    QStringList allowed;
    QStringList windowOnly;
};

// The rows of the table under "## Code layout", top to bottom; "everything below" names
// every folder of the rows below, "nothing of ours" none. A row the parser cannot read is
// reported in `fault`.
QList<LayoutRow> layoutTable(const QString &readme, QString *fault)
{
    const qsizetype section = readme.indexOf(QStringLiteral("\n## Code layout\n"));
    if (section < 0) {
        *fault = QStringLiteral("README.md has no \"## Code layout\" section");
        return {};
    }
    const qsizetype end = readme.indexOf(QStringLiteral("\n## "), section + 1);
    const QStringList lines = readme.mid(section, end < 0 ? -1 : end - section).split(QLatin1Char('\n'));
    static const QRegularExpression rowPattern(QStringLiteral("^\\| `(\\w+)/` \\|.*\\| ([^|]+) \\|$"));
    static const QRegularExpression folderPattern(QStringLiteral("`(\\w+)/`( \\([^)]*\\))?"));
    QList<LayoutRow> rows;
    QList<bool> everythingBelow;
    for (const QString &line : lines) {
        if (!line.startsWith(QStringLiteral("| `")))
            continue;
        const QRegularExpressionMatch m = rowPattern.match(line);
        if (!m.hasMatch()) {
            *fault = QStringLiteral("unreadable row: ") + line.left(80);
            return {};
        }
        LayoutRow row{m.captured(1), {}, {}};
        const QString may = m.captured(2).trimmed();
        everythingBelow.append(may == QLatin1String("everything below"));
        if (!everythingBelow.last() && may != QLatin1String("nothing of ours")) {
            auto it = folderPattern.globalMatch(may);
            QString rest = may;
            while (it.hasNext()) {
                const QRegularExpressionMatch f = it.next();
                row.allowed.append(f.captured(1));
                if (!f.captured(2).isEmpty())
                    row.windowOnly.append(f.captured(1));
                rest.replace(f.captured(0), QString());
            }
            rest.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
            if (!rest.isEmpty() || row.allowed.isEmpty()) {
                *fault = QStringLiteral("unreadable \"may include\" of %1/: %2").arg(row.folder, may);
                return {};
            }
        }
        rows.append(row);
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (everythingBelow[i])
            for (qsizetype j = i + 1; j < rows.size(); ++j)
                rows[i].allowed.append(rows[j].folder);
    if (rows.isEmpty())
        *fault = QStringLiteral("the layout table has no rows");
    return rows;
}

QList<LayoutRow> readmeLayout()
{
    QString fault;
    const QList<LayoutRow> rows = layoutTable(textOf(kSource + QStringLiteral("/README.md")), &fault);
    if (!fault.isEmpty())
        qWarning("%s", qPrintable(fault));
    return rows;
}

// The lines `#include "..."` (our own, by their path from the source root) and
// `#include <...>` of a file, in order; `line` numbers from 1.
struct Include {
    QString target;
    bool own;
    int line;
};

QList<Include> includesOf(const QString &path)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    QList<Include> found;
    const QStringList lines = textOf(path).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = pattern.match(lines[i]);
        if (m.hasMatch())
            found.append({m.captured(2), m.captured(1) == QLatin1String("\""), i + 1});
    }
    return found;
}

// The first folder of an include of our own ("base" of "base/torque.h"); empty for a file
// named without a folder.
QString folderOf(const QString &target)
{
    const qsizetype slash = target.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : target.left(slash);
}

// The .h and .cpp files of a folder of the source tree, as paths from the source root.
QStringList sourcesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(kSource + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(kSource).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// The sources the build compiles into a library, as paths from the source root (CMake
// writes each library's list beside the tests when it configures).
QStringList librarySources(const QString &library)
{
    QStringList files;
    const QString list = textOf(QStringLiteral(TORVEX_BINARY_DIR "/tests/") + library + QStringLiteral("_sources.txt"));
    const QString generated = QDir(QStringLiteral(TORVEX_BINARY_DIR)).absolutePath() + QLatin1Char('/');
    for (const QString &line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (QDir(kSource).absoluteFilePath(line.trimmed()).startsWith(generated))
            continue; // moc's output, not a file of ours
        const QString relative = QDir(kSource).relativeFilePath(QDir(kSource).absoluteFilePath(line.trimmed()));
        if (!relative.startsWith(QStringLiteral("..")) && QFileInfo::exists(kSource + QLatin1Char('/') + relative))
            files.append(relative);
    }
    return files;
}

// Every file of ours that goes into torvex_core: its sources and every header of ours they
// include, directly or through others.
QSet<QString> coreFiles()
{
    const QStringList sources = librarySources(QStringLiteral("torvex_core"));
    QSet<QString> seen(sources.cbegin(), sources.cend());
    QStringList todo = sources;
    while (!todo.isEmpty()) {
        const QString file = todo.takeLast();
        for (const Include &inc : includesOf(kSource + QLatin1Char('/') + file)) {
            if (inc.own && !seen.contains(inc.target) && QFileInfo::exists(kSource + QLatin1Char('/') + inc.target)) {
                seen.insert(inc.target);
                todo.append(inc.target);
            }
        }
    }
    return seen;
}

// Where Qt keeps the headers of one of its modules ("QtCore").
QString qtModuleHeaders(const QString &module)
{
    return QLibraryInfo::path(QLibraryInfo::HeadersPath) + QLatin1Char('/') + module;
}

// Why a Qt header named in an include of torvex_core is out of bounds, or empty when it is
// Qt Core's (or not Qt's at all, like <optional>).
QString beyondQtCore(const QString &target)
{
    static const QStringList windowModules{QStringLiteral("QtGui"), QStringLiteral("QtWidgets"),
                                           QStringLiteral("QtPrintSupport"), QStringLiteral("QtCharts")};
    const QString module = folderOf(target);
    if (windowModules.contains(module))
        return module;
    if (!module.isEmpty() || !target.startsWith(QLatin1Char('Q')))
        return QString();
    // A class header without its module: Qt Core's, or one the core cannot have.
    if (QFileInfo::exists(qtModuleHeaders(QStringLiteral("QtCore")) + QLatin1Char('/') + target))
        return QString();
    for (const QString &m : windowModules)
        if (QFileInfo::exists(qtModuleHeaders(m) + QLatin1Char('/') + target))
            return m;
    return QStringLiteral("no Qt Core header");
}

} // namespace

class CodeLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void tableReadsAsWritten_data();
    void tableReadsAsWritten();
    void tableRunsOneWay();
    void everyFolderOfTheLibrariesIsInTheTable();
    void includesFollowTheTable_data();
    void includesFollowTheTable();
    void coreIsWidgetFree();
    void widgetFreeFoldersAreCore_data();
    void widgetFreeFoldersAreCore();
    void coreFileNamesSayNoWidget();
    void oneCopyWindowsAreKeptByTheMainWindow();
    void objectNamesAreDistinctPerWindow_data();
    void objectNamesAreDistinctPerWindow();
    void dataFilesAreDescribed_data();
    void dataFilesAreDescribed();
};

// The table parser on small tables of its own, right and wrong, so that a reading the
// checks below rely on cannot quietly become an empty rule.
void CodeLayoutTest::tableReadsAsWritten_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("read"); // folder:allowed,...[*window only] per row, ';' between
    QTest::addColumn<QString>("fault");
    const QString head = QStringLiteral("x\n## Code layout\n\n| folder | what | may include |\n|---|---|---|\n");
    QTest::newRow("everything below and nothing")
        << head + QStringLiteral("| `app/` | start-up | everything below |\n| `ui/` | windows | `base/` |\n"
                                 "| `base/` | core | nothing of ours |\n\n## Next\n| `late/` | x | `app/` |\n")
        << QStringLiteral("app:ui,base;ui:base;base:") << QString();
    QTest::newRow("window only")
        << head + QStringLiteral("| `analysis/` | the engine, and `JointAnalysis` (its form) | `joint/`, `ui/` (its window's files only), `base/` |\n")
        << QStringLiteral("analysis:joint,ui*,base") << QString();
    QTest::newRow("a word instead of folders")
        << head + QStringLiteral("| `chart/` | the chart | the threads |\n") << QString()
        << QStringLiteral("unreadable \"may include\" of chart/: the threads");
    QTest::newRow("no section") << QStringLiteral("## Layout\n| `app/` | x | `base/` |\n") << QString()
                                << QStringLiteral("README.md has no \"## Code layout\" section");
}

void CodeLayoutTest::tableReadsAsWritten()
{
    QFETCH(QString, rows);
    QFETCH(QString, read);
    QFETCH(QString, fault);
    QString found;
    QStringList got;
    for (const LayoutRow &row : layoutTable(rows, &found)) {
        QStringList allowed;
        for (const QString &a : row.allowed)
            allowed.append(row.windowOnly.contains(a) ? a + QLatin1Char('*') : a);
        got.append(row.folder + QLatin1Char(':') + allowed.join(QLatin1Char(',')));
    }
    QCOMPARE(found, fault);
    if (fault.isEmpty())
        QCOMPARE(got.join(QLatin1Char(';')), read);
}

// Top to bottom: a row names only folders of rows below it, so no folder can include one
// that includes it back.
void CodeLayoutTest::tableRunsOneWay()
{
    const QList<LayoutRow> rows = readmeLayout();
    QVERIFY(rows.size() >= 2);
    QStringList below;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        for (const QString &a : rows[i].allowed)
            QVERIFY2(below.contains(a), qPrintable(QStringLiteral("%1/ may include %2/, which is not a row below it")
                                                       .arg(rows[i].folder, a)));
        QVERIFY2(!below.contains(rows[i].folder), qPrintable(rows[i].folder + QStringLiteral("/ has two rows")));
        below.append(rows[i].folder);
    }
}

// A folder the table does not name would escape every rule below.
void CodeLayoutTest::everyFolderOfTheLibrariesIsInTheTable()
{
    QSet<QString> inTable;
    for (const LayoutRow &row : readmeLayout())
        inTable.insert(row.folder);
    const QStringList sources = librarySources(QStringLiteral("torvex_core")) + librarySources(QStringLiteral("torvex_ui"));
    QVERIFY2(sources.size() > 20, "the build's lists of library sources are missing");
    for (const QString &file : sources)
        QVERIFY2(inTable.contains(folderOf(file)), qPrintable(file + QStringLiteral(" lies in a folder the table does not name")));
}

void CodeLayoutTest::includesFollowTheTable_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("allowed");
    QTest::addColumn<QStringList>("windowOnly");
    for (const LayoutRow &row : readmeLayout())
        QTest::newRow(qPrintable(row.folder)) << row.folder << row.allowed << row.windowOnly;
}

// Every include of ours in every file of a folder names the folder itself or one its row
// allows; one allowed for the window only stands in no file of torvex_core.
void CodeLayoutTest::includesFollowTheTable()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, allowed);
    QFETCH(QStringList, windowOnly);
    const QSet<QString> core = coreFiles();
    QVERIFY(!core.isEmpty());
    const QStringList files = sourcesIn(folder);
    QVERIFY2(!files.isEmpty(), qPrintable(folder + QStringLiteral("/ holds no source file")));
    for (const QString &file : files) {
        for (const Include &inc : includesOf(kSource + QLatin1Char('/') + file)) {
            if (!inc.own)
                continue;
            const QString where = QStringLiteral("%1:%2 includes \"%3\"").arg(file).arg(inc.line).arg(inc.target);
            const QString target = folderOf(inc.target);
            QVERIFY2(!target.isEmpty() && QFileInfo::exists(kSource + QLatin1Char('/') + inc.target),
                     qPrintable(where + QStringLiteral(", not a file by its path from the source root")));
            if (target == folder)
                continue;
            QVERIFY2(allowed.contains(target), qPrintable(where + QStringLiteral(", which its row does not allow")));
            QVERIFY2(!windowOnly.contains(target) || !core.contains(file),
                     qPrintable(where + QStringLiteral(", allowed only in its window's files, but it is part of torvex_core")));
        }
    }
}

// No file of torvex_core, nor a header of ours it includes, includes window code (ui/) or
// a header of Qt Gui, Widgets, Print Support or Charts; the build rule torvex_core_alone
// links the whole library against Qt Core alone.
void CodeLayoutTest::coreIsWidgetFree()
{
    QVERIFY2(QFileInfo::exists(qtModuleHeaders(QStringLiteral("QtCore")) + QStringLiteral("/QString")),
             qPrintable(QStringLiteral("no Qt Core headers in ") + qtModuleHeaders(QStringLiteral("QtCore"))));
    const QSet<QString> core = coreFiles();
    QVERIFY(core.contains(QStringLiteral("base/calculation.h")));
    for (const QString &file : core) {
        for (const Include &inc : includesOf(kSource + QLatin1Char('/') + file)) {
            const QString where = QStringLiteral("%1:%2 includes %3").arg(file).arg(inc.line).arg(inc.target);
            if (inc.own)
                QVERIFY2(folderOf(inc.target) != QLatin1String("ui"), qPrintable(where + QStringLiteral(" (window code)")));
            else if (const QString module = beyondQtCore(inc.target); !module.isEmpty())
                QFAIL(qPrintable(where + QStringLiteral(" (") + module + QLatin1Char(')')));
        }
    }
}

void CodeLayoutTest::widgetFreeFoldersAreCore_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("library");
    // "everything in base/", "the command line (widget-free)"; and what every window shares.
    QTest::newRow("base") << QStringLiteral("base") << QStringLiteral("torvex_core");
    QTest::newRow("cli") << QStringLiteral("cli") << QStringLiteral("torvex_core");
    // The joint analysis and its window's models are widget-free; its window's folder is not.
    QTest::newRow("analysis") << QStringLiteral("analysis") << QStringLiteral("torvex_core");
    QTest::newRow("analysis_window") << QStringLiteral("analysis_window") << QStringLiteral("torvex_ui");
    QTest::newRow("ui") << QStringLiteral("ui") << QStringLiteral("torvex_ui");
}

void CodeLayoutTest::widgetFreeFoldersAreCore()
{
    QFETCH(QString, folder);
    QFETCH(QString, library);
    const QStringList built = librarySources(library);
    int cpps = 0;
    for (const QString &file : sourcesIn(folder)) {
        if (!file.endsWith(QStringLiteral(".cpp")))
            continue;
        ++cpps;
        QVERIFY2(built.contains(file), qPrintable(file + QStringLiteral(" is not built into ") + library));
    }
    QVERIFY(cpps > 0);
}

// A newcomer looks for a window by its name: no file of torvex_core is named as a widget
// would be (a window, a dialog, a view or a diagram); its widget-free models say "_model".
void CodeLayoutTest::coreFileNamesSayNoWidget()
{
    static const QRegularExpression widgetName(QStringLiteral("_(window|dialog|view|diagram)(_names)?\\.(h|cpp)$"));
    const QSet<QString> core = coreFiles();
    QVERIFY(core.contains(QStringLiteral("analysis/joint_form_model.h")));
    for (const QString &file : core)
        QVERIFY2(!widgetName.match(file).hasMatch(), qPrintable(file + QStringLiteral(" is widget-free, but named as a widget")));
}

// A one-copy window's QPointer is a slot of the main window, not a variable of a file: the
// main window's Exit then closes what it holds, and a second main window (a test's) starts
// with none open. A declaration at the start of a line is one at file scope; a static one
// inside a function is as much one of the file.
void CodeLayoutTest::oneCopyWindowsAreKeptByTheMainWindow()
{
    static const QRegularExpression fileScope(QStringLiteral("^(?:(?:static\\s+|inline\\s+)*|\\s*static\\s+)QPointer\\s*<"));
    int files = 0;
    for (const LayoutRow &row : readmeLayout()) {
        for (const QString &file : sourcesIn(row.folder)) {
            ++files;
            const QStringList lines = textOf(kSource + QLatin1Char('/') + file).split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i)
                QVERIFY2(!fileScope.match(lines[i]).hasMatch(),
                         qPrintable(QStringLiteral("%1:%2 keeps a window in a file-scope QPointer").arg(file).arg(i + 1)));
        }
    }
    QVERIFY(files > 50);
}

void CodeLayoutTest::objectNamesAreDistinctPerWindow_data()
{
    QTest::addColumn<QString>("header");
    QDirIterator it(kSource, {QStringLiteral("*_names.h")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList headers;
    while (it.hasNext()) {
        const QString path = QDir(kSource).relativeFilePath(it.next());
        if (!path.startsWith(QStringLiteral("build")) && folderOf(path) != QLatin1String("tests"))
            headers.append(path);
    }
    headers.sort();
    for (const QString &h : headers)
        QTest::newRow(qPrintable(h)) << h;
}

// Within one window's names (one namespace of a *_names.h header), no two constants or
// entries spell the same object name: a test that finds one would find the other's object.
void CodeLayoutTest::objectNamesAreDistinctPerWindow()
{
    QFETCH(QString, header);
    static const QRegularExpression namespacePattern(QStringLiteral("namespace\\s+([\\w:]+)\\s*\\{"));
    static const QRegularExpression namePattern(QStringLiteral("\"([A-Za-z_]\\w*)\""));
    const QString text = textOf(kSource + QLatin1Char('/') + header);
    QVERIFY(!text.isEmpty());
    QMap<QString, QMap<QString, int>> names; // namespace -> object name -> line
    QString space;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString code = lines[i].left(lines[i].indexOf(QStringLiteral("//"))); // comments quote texts
        if (const QRegularExpressionMatch n = namespacePattern.match(code); n.hasMatch())
            space = n.captured(1);
        if (space.isEmpty())
            continue;
        auto it = namePattern.globalMatch(code);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            QVERIFY2(!names[space].contains(name), qPrintable(QStringLiteral("%1: lines %2 and %3 both name \"%4\" in %5")
                                                               .arg(header).arg(names[space][name]).arg(i + 1).arg(name, space)));
            names[space][name] = i + 1;
        }
    }
    QVERIFY2(!names.isEmpty(), qPrintable(header + QStringLiteral(" spells no object name")));
}

void CodeLayoutTest::dataFilesAreDescribed_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &f : QStringLiteral(TORVEX_DATA_FILES).split(QLatin1Char(',')))
        QTest::newRow(qPrintable(f)) << f;
}

// Every data file the build copies and ships has its description in data/README.md (the
// manual page's FILES are checked by the installation test).
void CodeLayoutTest::dataFilesAreDescribed()
{
    QFETCH(QString, file);
    const QString readme = textOf(kSource + QStringLiteral("/data/README.md"));
    QVERIFY(!readme.isEmpty());
    QVERIFY2(readme.contains(file), qPrintable(file + QStringLiteral(" is not named in data/README.md")));
}

QTEST_GUILESS_MAIN(CodeLayoutTest)
#include "tst_code_layout.moc"
