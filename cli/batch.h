#pragma once

#include "cli/bolt_torque.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace torvex::cli {

// A batch of bolts: CSV in (RFC 4180 as Python's csv module reads it: a double quote opens a
// quoted field only where it begins the field; UTF-8 or Windows-1252, a byte-order mark
// allowed), one row per bolt with its thread, material and optional nut factor and share of
// yield; the same rows out, each with the nut factor and share used and the torque values
// the windows show, and an error column. A row that cannot be worked out gets its reason in
// that column and never stops the others.
//
// Columns are found by a first row that names one of them (batchColumnOf: letter case,
// blanks, punctuation and a unit in brackets aside; the usual aliases); then that row comes
// out too, with the new headers, and other columns pass through, each cell as written (the
// one CSV rule of base/csv.h aside: a formula-like cell stands behind an apostrophe). A
// header without a thread or material column, a column named twice, or a name that looks
// like a nut factor or share but is none of the known ones, refuses the file. Without such a
// row the columns are thread, material, nut factor, yield % (per cent) in that order, and no
// header is written.
//
// The rows are read and written one at a time: memory stays flat however many rows there
// are, and a row may have at most kMaxBatchColumns columns. A NUL byte, a control character
// or bytes that are no text refuse the file, as the tables do.
inline constexpr int kMaxBatchColumns = 1024;

struct BatchOptions {
    // The field delimiter: ',' ';' '\t' or '|'; 0 takes ',' unless the header row is
    // delimited by semicolons (or tabs). In a file not delimited by commas a number may
    // carry a decimal comma ("0,15").
    char delimiter = 0;
    int digits = 4;     // significant digits of the results, at least their whole-number digits
    bool json = false;  // one JSON object a row in place of CSV
    // The columns of every row, whatever its thread: the inch ones (lbf, ft-lb, in-lb and N·m,
    // as they always were) or the metric ones (N and N·m); none: those of the first bolt's
    // thread (the header is held until that row is read). A metric row in the inch columns has
    // its load and torque converted, an inch row in the metric ones likewise; the recommended
    // torque stays the main window's, in the unit its own column names.
    std::optional<ThreadSystem> units;
};

// Pieces of the input in order; an empty piece ends it.
using BatchSource = std::function<QByteArray()>;
// Takes the next bytes of the output; false when they cannot be written, which stops the batch.
using BatchSink = std::function<bool(QByteArrayView)>;

struct BatchResult {
    QByteArray csv;  // runBatch(): the rows out, CRLF line ends, UTF-8 (with a byte-order mark if the input had one)
    int bolts = 0;   // rows read (blank lines are no bolts)
    int failed = 0;  // rows with an error
    QString error;   // the file as a whole cannot be read as a batch; the rows before it may be
                     // written (past the first 64 KiB), and the counts above then mean nothing
    bool stopped = false; // the sink refused the output
    char delimiter = ','; // the delimiter the rows were read and written with
};
// The batch of `source`, written to `sink` in blocks (the first block holds the first 64 KiB,
// so a file refused in its first rows writes nothing).
BatchResult streamBatch(const BoltTables &tables, const BatchSource &source, const BatchSink &sink,
                        const QString &inputName, const BatchOptions &options = {});
// The batch of a whole input, its output in `csv`.
BatchResult runBatch(const BoltTables &tables, const QByteArray &input, const QString &inputName,
                     const BatchOptions &options = {});

// The headers of the columns a batch adds, in order: the inch columns, or the metric ones.
QStringList batchResultHeaders(bool metric = false);

// What a header names: one of the columns read, one the batch writes itself (a batch run
// on a batch's output), none (a column of the user's), or a name that looks like a nut
// factor or share and is none (the file is refused).
// YieldShare is the column's old name, "yield share", which held per cent and still does (a
// value of 1 or less, a fraction typed there, is refused with the per cent meant);
// YieldFraction a fraction from above 0 to 1; YieldPercent a name that says per cent.
enum class BatchColumn { Thread, Material, NutFactor, YieldShare, YieldFraction, YieldPercent, Written, Own, LooksLikeOne };
BatchColumn batchColumnOf(const QString &header);

} // namespace torvex::cli
