// libFuzzer target: arbitrary bytes as a batch file, read and worked out row by row over the
// shipped tables as `torvex batch` does. Beside the sanitizers' reports, the run aborts (the
// input saved as a crash artefact) when a property of the batch breaks:
//  - a file taken as a batch gives no more failed rows than bolts, and an output of UTF-8
//    text without a NUL, every line ended;
//  - that output, read as a batch again with the delimiter it was written with, is taken as
//    one too, with as many bolts (its added columns pass through, its cells as written);
//    only a row the result columns took past kMaxBatchColumns may be refused, by that bound.
#include "cli/batch.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void broken(const char *what, const QByteArray &output)
{
    std::fprintf(stderr, "batch property broken: %s\n%s\n", what, output.left(2000).constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const torvex::cli::BoltTables tables = torvex::cli::readBoltTables(QStringLiteral(TORVEX_DATA_DIR));
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const torvex::cli::BatchResult r = torvex::cli::runBatch(tables, input, QStringLiteral("fuzz.csv"));
    if (!r.error.isEmpty()) {
        if (!r.csv.isEmpty())
            broken("a refused file still gave output", r.csv);
        if (r.error.contains(QLatin1Char('\n')))
            broken("a message of two lines", r.error.toUtf8());
        return 0;
    }
    if (r.failed > r.bolts || r.bolts < 0)
        broken("more failed rows than bolts", r.csv);
    if (r.csv.contains('\0'))
        broken("a NUL in the output", r.csv);
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(r.csv);
    if (utf8.hasError())
        broken("output that is not UTF-8", r.csv);
    if (!r.csv.isEmpty() && !r.csv.endsWith("\r\n") && !r.csv.endsWith("\n"))
        broken("a line without its end", r.csv);
    // Read with the delimiter it was written with: a first line that could be split more
    // than one way is found again only by the delimiter the user names.
    torvex::cli::BatchOptions same;
    same.delimiter = r.delimiter;
    const torvex::cli::BatchResult again = torvex::cli::runBatch(tables, r.csv, QStringLiteral("again.csv"), same);
    // A row within the bound plus the up to ten result columns can pass it: the batch says so.
    const QString overBound = QStringLiteral("has more than %1 columns").arg(torvex::cli::kMaxBatchColumns);
    if (!again.error.isEmpty() && again.error.contains(overBound) && r.csv.count(r.delimiter) > torvex::cli::kMaxBatchColumns - 10)
        return 0;
    if (!again.error.isEmpty())
        broken(qPrintable(QStringLiteral("the output refused as a batch: ") + again.error), r.csv);
    if (again.bolts != r.bolts)
        broken("the output read again has another number of bolts", r.csv);
    return 0;
}
