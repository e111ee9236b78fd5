// The help browser laying out the worst file of each kind the help's check still accepts,
// on the offscreen platform, from its text set to the browser painted: each bound of the
// check is there to keep this under half a second.
#include "app/help_content.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTextBrowser>

using namespace torvex;

namespace {

QByteArray repeated(const QByteArray &piece, int times) { return piece.repeated(times); }

// The style sheet at its bounds: 100 rules, each with the longest lengths.
QByteArray fullStyleSheet()
{
    QByteArray css = "<style>";
    for (int i = 0; i < HelpBounds::maxStyleRules; ++i)
        css += "td.c" + QByteArray::number(i) + ", p.c" + QByteArray::number(i) + " { padding: 200px; margin: 150pt; }\n";
    return css + "</style>";
}

const QByteArray kTable = "<table cellpadding=\"20\" cellspacing=\"20\" border=\"20\" width=\"2000\">";

struct HelpKind {
    const char *label;
    QByteArray html;
};

QVector<HelpKind> kinds()
{
    QFile shipped(QStringLiteral(TORVEX_DATA_DIR "/VELMAR1.hlp"));
    QByteArray help = shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
    const QByteArray spanning = "<tr><td class=\"c1\" rowspan=\"4\" colspan=\"4\" style=\"padding: 200px\">a b</td><td>c</td></tr>";
    const QByteArray inner = kTable + "<tr><td style=\"padding: 200px\">a</td><td>b</td></tr></table>";
    const QByteArray paragraph = "<p class=\"c2\" style=\"padding: 200px; text-indent: 12.5em; line-height: 1000%\">"
                                 "some words of help text in a paragraph</p>\n";
    QByteArray words = "<p>";
    for (int i = 0; words.size() < 500 * 1024; ++i)
        words += QByteArray(HelpBounds::maxUnbrokenRun, char('a' + i % 26)) + ' ';
    return {
        {"the shipped help", help},
        {"5 tables of 300 cells spanning 4, padded", fullStyleSheet() + repeated(kTable + repeated(spanning, 150) + "</table>", 5)},
        {"500 tables holding a table, padded", fullStyleSheet() + repeated(kTable + "<tr><td style=\"padding: 200px\">" + inner + "</td></tr></table>", 500)},
        {"500 KB of padded paragraphs", fullStyleSheet() + repeated(paragraph, 500 * 1024 / paragraph.size() - 100)},
        {"500 KB of 500-letter words", words.left(500 * 1024 - 8) + "</p>"},
    };
}

void layOutHelp(benchmark::State &state)
{
    const HelpKind kind = kinds().at(int(state.range(0)));
    if (kind.html.isEmpty()) {
        state.SkipWithError("the help file could not be read");
        return;
    }
    if (const std::optional<QString> problem = checkHelpContent(kind.html)) {
        state.SkipWithError(qPrintable(QStringLiteral("refused: ") + *problem));
        return;
    }
    const QString text = decodeHelpText(kind.html);
    for (auto _ : state) {
        QTextBrowser browser;
        browser.resize(640, 520);
        browser.setHtml(text);
        benchmark::DoNotOptimize(browser.document()->size());
        bench::paintWhole(&browser);
    }
    state.SetLabel(qPrintable(QStringLiteral("%1, %2 KB").arg(QLatin1String(kind.label)).arg(kind.html.size() / 1024)));
}

} // namespace

BENCHMARK(layOutHelp)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv);
}
