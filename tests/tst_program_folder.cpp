// The program's folder is found from the executable itself: through a link as /proc/self/exe
// is one, for a plain folder, one whose name is UTF-8 beyond ASCII and one whose name is not
// UTF-8 at all (whose tables must load as any other's), and the faults of a missing link and
// a folder gone. Then the built program itself, started from such a folder with the current
// folder holding a plugins folder: it reads its tables, and Qt's plugin search never looks
// in the current folder.
#include "app/program_folder.h"
#include "test_support.h"
#include "threads/thread_table.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <filesystem>
#include <unistd.h>

using namespace torvex;

namespace {

namespace fs = std::filesystem;

const QByteArray kTable = "1\n\"1/2-13 UNC\",0.5,13,0.45,0.4056,0.4167,3,12,0.1257,0.1419,"
                          "0.4876,0.4435,0.434,0.4565,0.4876,0.4455,0.434,0.454,0.4902,0.4471,0.434,0.4535\n";

// A folder of `fixture` named by raw bytes, which Qt may not be able to hold as text.
fs::path byteFolder(const test::FixtureDir &fixture, const QByteArray &name)
{
    const fs::path p = fs::path(QFile::encodeName(fixture.path()).toStdString()) / name.toStdString();
    fs::create_directories(p);
    return p;
}

void writeBytes(const fs::path &file, const QByteArray &content)
{
    FILE *f = std::fopen(file.c_str(), "wb");
    QVERIFY(f);
    QCOMPARE(std::fwrite(content.constData(), 1, size_t(content.size()), f), size_t(content.size()));
    QCOMPARE(std::fclose(f), 0);
}

} // namespace

class ProgramFolderTest : public QObject {
    Q_OBJECT
private slots:
    void foundFromTheLink_data();
    void foundFromTheLink();
    void notFound_data();
    void notFound();
    void programStartedFromAnUndecodableFolder();
};

void ProgramFolderTest::foundFromTheLink_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("plain name") << QByteArray("torvex");
    QTest::newRow("UTF-8 name") << QByteArray("M\xc3\xbcller's tools");
    QTest::newRow("not UTF-8 (Latin-1 bytes)") << QByteArray("M\xfcller\xff");
}

void ProgramFolderTest::foundFromTheLink()
{
    QFETCH(QByteArray, folder);
    test::FixtureDir fixture;
    const fs::path dir = byteFolder(fixture, folder);
    writeBytes(dir / "torvex", "not run\n");
    writeBytes(dir / "DIMUNC.CSV", kTable);
    const fs::path link = fs::path(QFile::encodeName(fixture.path()).toStdString()) / "exe";
    fs::create_symlink(dir / "torvex", link);

    const ProgramFolder found = findProgramFolder(QByteArray::fromStdString(link.string()));
    QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
    QVERIFY(QDir(found.path).isAbsolute());
    // The folder itself, whatever the text naming it: the same directory on disk.
    QVERIFY(fs::equivalent(fs::path(QFile::encodeName(found.path).toStdString()), dir));
    const ThreadLoad load = loadThreadTable(found.path, Series::Coarse);
    QVERIFY2(!load.error, qPrintable(load.error ? load.error->message() : QString()));
    QCOMPARE(load.table.designations(), QStringList{"1/2-13 UNC"});
}

void ProgramFolderTest::notFound_data()
{
    QTest::addColumn<bool>("linkExists");
    QTest::newRow("no link") << false;
    QTest::newRow("the folder is gone") << true;
}

void ProgramFolderTest::notFound()
{
    QFETCH(bool, linkExists);
    test::FixtureDir fixture;
    const fs::path link = fs::path(QFile::encodeName(fixture.path()).toStdString()) / "exe";
    if (linkExists)
        fs::create_symlink(fs::path(QFile::encodeName(fixture.path()).toStdString()) / "gone" / "torvex", link);
    const ProgramFolder found = findProgramFolder(QByteArray::fromStdString(link.string()));
    QVERIFY(found.path.isEmpty());
    QVERIFY(!found.error.isEmpty());
}

void ProgramFolderTest::programStartedFromAnUndecodableFolder()
{
    test::FixtureDir fixture;
    const fs::path dir = byteFolder(fixture, QByteArray("bin\xff"));
    const fs::path build = QFile::encodeName(QStringLiteral(TORVEX_BINARY_DIR)).toStdString();
    fs::copy_file(build / "torvex", dir / "torvex");
    fs::permissions(dir / "torvex", fs::perms::owner_all);
    // The windows' module, which the program loads from its own folder, named through it.
    fs::create_directories((dir / TORVEX_WINDOWS_MODULE).parent_path());
    fs::copy_file(build / TORVEX_WINDOWS_MODULE, dir / TORVEX_WINDOWS_MODULE);
    for (const QString &name : QStringLiteral(TORVEX_DATA_FILES).split(QLatin1Char(',')))
        fs::copy_file(build / name.toStdString(), dir / name.toStdString());
    // Started through a link of a name Qt can hold; the kernel still reports the folder's own.
    const QString launcher = fixture.path() + QStringLiteral("/run-torvex");
    fs::create_symlink(dir / "torvex", QFile::encodeName(launcher).toStdString());
    // The current folder holds folders where Qt looks for plugins.
    const QString here = fixture.path() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(here + QStringLiteral("/platforms")));
    QVERIFY(QDir().mkpath(here + QStringLiteral("/imageformats")));

    QProcess threads;
    threads.setWorkingDirectory(here);
    threads.start(launcher, {QStringLiteral("threads"), QStringLiteral("--series"), QStringLiteral("UNC")});
    QVERIFY(threads.waitForFinished(60000));
    QVERIFY2(threads.exitCode() == 0, threads.readAllStandardError().constData());
    const QStringList listed = QString::fromUtf8(threads.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const ThreadLoad shipped = loadThreadTable(QStringLiteral(TORVEX_SOURCE_DIR "/data"), Series::Coarse);
    QCOMPARE(listed, shipped.table.designations());

    // The windows: Qt reports every folder it searches for plugins; none is the current one.
    QProcess windows;
    windows.setWorkingDirectory(here);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    windows.setProcessEnvironment(env);
    windows.setProcessChannelMode(QProcess::MergedChannels);
    windows.start(launcher, {});
    QVERIFY(windows.waitForStarted(60000));
    QByteArray log;
    // Up to the search for image formats, which the main window's pictures start.
    while (!log.contains("/imageformats\"") && windows.state() == QProcess::Running && windows.waitForReadyRead(60000))
        log += windows.readAll();
    windows.kill();
    windows.waitForFinished(60000);
    log += windows.readAll();
    QVERIFY2(log.contains("/imageformats\""), log.right(2000).constData());
    QVERIFY2(!log.contains(QFile::encodeName(here)), log.constData());
    QVERIFY2(!log.contains("checking directory path \"platforms\""), log.constData());
}

QTEST_MAIN(ProgramFolderTest)
#include "tst_program_folder.moc"
