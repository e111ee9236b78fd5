// The installed program: `cmake --install` of this build into a scratch prefix puts the
// program and its tables in one directory of their own, a link to it on the PATH, the
// desktop entry and the icons in their places; the program starts from the link and its
// own directory, the one it reads its tables from, holds them.
#include "app/pictures.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "threads/thread_table.h"

#include <QtTest>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

using namespace torvex;

namespace {

const QString kBuildDir = QStringLiteral(TORVEX_BINARY_DIR);
const QString kSourceData = QStringLiteral(TORVEX_SOURCE_DIR "/data");
const QStringList kDataFiles{"DIMUNC.CSV", "DIMUNF.CSV", "DIMUNEF.CSV", "matl2.CSV", "matlprop.CSV", "VELMAR1.hlp"};

// The cmake this build was configured with, so the install runs the same rules.
QString cmakeOfThisBuild()
{
    QFile cache(kBuildDir + QStringLiteral("/CMakeCache.txt"));
    if (cache.open(QIODevice::ReadOnly)) {
        while (!cache.atEnd()) {
            const QByteArray line = cache.readLine().trimmed();
            if (line.startsWith("CMAKE_COMMAND:"))
                return QString::fromLocal8Bit(line.mid(line.indexOf('=') + 1));
        }
    }
    return QStandardPaths::findExecutable(QStringLiteral("cmake"));
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programAndDataShareOneDirectory_data();
    void programAndDataShareOneDirectory();
    void linkOnThePathLeadsToTheProgram();
    void installedTablesRead();
    void programStartsFromTheLink();
    void desktopEntry();
    void desktopEntryValidates();
    void icons_data();
    void icons();

private:
    QString path(const QString &relative) const { return m_prefix.filePath(relative); }
    QTemporaryDir m_prefix;
};

void InstallTest::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const QString cmake = cmakeOfThisBuild();
    QVERIFY2(!cmake.isEmpty(), "no cmake to install with");
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(cmake, {"--install", kBuildDir, "--prefix", m_prefix.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
}

void InstallTest::programAndDataShareOneDirectory_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("torvex") << QStringLiteral("torvex");
    for (const QString &f : kDataFiles)
        QTest::newRow(qPrintable(f)) << f;
}

void InstallTest::programAndDataShareOneDirectory()
{
    QFETCH(QString, file);
    const QFileInfo info(path(QStringLiteral("lib/torvex/") + file));
    QVERIFY2(info.isFile(), qPrintable(info.filePath() + " is missing"));
    if (file == QLatin1String("torvex"))
        QVERIFY(info.isExecutable());
    else
        QCOMPARE(contentOf(info.filePath()), contentOf(kSourceData + QLatin1Char('/') + file));
}

void InstallTest::linkOnThePathLeadsToTheProgram()
{
    const QFileInfo link(path(QStringLiteral("bin/torvex")));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.canonicalFilePath(), QFileInfo(path(QStringLiteral("lib/torvex/torvex"))).canonicalFilePath());
    // Relative, so the tree may be moved or packaged under another prefix.
    char target[4096] = {};
    const ssize_t n = readlink(QFile::encodeName(link.filePath()).constData(), target, sizeof target - 1);
    QVERIFY(n > 0);
    QCOMPARE(QString::fromLocal8Bit(target, n), QStringLiteral("../lib/torvex/torvex"));
}

void InstallTest::installedTablesRead()
{
    // The program takes its own directory from the file it runs, with links resolved.
    const QString programDir = QFileInfo(path(QStringLiteral("bin/torvex"))).canonicalPath();
    QCOMPARE(programDir, QFileInfo(path(QStringLiteral("lib/torvex"))).canonicalFilePath());
    for (Series s : {Series::Coarse, Series::Fine, Series::ExtraFine}) {
        const ThreadLoad load = loadThreadTable(programDir, s);
        QVERIFY2(!load.error, qPrintable(load.error ? load.error->message() : QString()));
        QVERIFY(!load.table.records.isEmpty());
        const QString last = load.table.records.last().designation;
        QVERIFY(lookUpThread(programDir, s, last).record);
    }
    const MaterialRead materials = readMaterialTable(programDir);
    QVERIFY2(!materials.error, qPrintable(materials.error ? materials.error->message() : QString()));
    QVERIFY(!materials.records.isEmpty());
    const MaterialPropertiesRead properties = readMaterialProperties(programDir);
    QVERIFY2(!properties.error, qPrintable(properties.error ? properties.error->message() : QString()));
    QCOMPARE(properties.records.size(), materials.records.size());
}

void InstallTest::programStartsFromTheLink()
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // Started through the link, from a directory without tables, as a user would.
    program.setWorkingDirectory(QDir::tempPath());
    program.start(path(QStringLiteral("bin/torvex")), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // The running file is the program beside the tables, not the link.
    const QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(program.processId()));
    QCOMPARE(running, QFileInfo(path(QStringLiteral("lib/torvex/torvex"))).canonicalFilePath());
    // It keeps running with its window up until it is told to stop.
    QVERIFY(!program.waitForFinished(1500));
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
}

void InstallTest::desktopEntry()
{
    const QString file = path(QStringLiteral("share/applications/torvex.desktop"));
    QVERIFY(QFileInfo::exists(file));
    QSettings entry(file, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value("Type").toString(), QStringLiteral("Application"));
    QCOMPARE(entry.value("Name").toString(), QStringLiteral("TORVEX"));
    QCOMPARE(entry.value("Terminal").toString(), QStringLiteral("false"));
    // The command and the icon are the ones installed beside it.
    const QString exec = entry.value("Exec").toString().section(QLatin1Char(' '), 0, 0);
    QVERIFY(QFileInfo(path(QStringLiteral("bin/") + exec)).isExecutable());
    const QString icon = entry.value("Icon").toString();
    QVERIFY(QFileInfo::exists(path(QStringLiteral("share/icons/hicolor/48x48/apps/%1.png").arg(icon))));
}

void InstallTest::desktopEntryValidates()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is missing (package desktop-file-utils, which scripts/setup.sh installs)");
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(validator, {path(QStringLiteral("share/applications/torvex.desktop"))});
    QVERIFY(run.waitForFinished(10000));
    const QByteArray said = run.readAll();
    QVERIFY2(run.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
}

void InstallTest::icons_data()
{
    QTest::addColumn<int>("size");
    for (int s : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(s))) << s;
}

void InstallTest::icons()
{
    QFETCH(int, size);
    const QImage png(path(QStringLiteral("share/icons/hicolor/%1x%1/apps/torvex.png").arg(size)));
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), QSize(size, size));
    QVERIFY(png.hasAlphaChannel());
    // The very picture the window icon is drawn from, pixel for pixel.
    const QImage drawn = programIconPixmap(size).toImage();
    QCOMPARE(png.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
