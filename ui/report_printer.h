#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace torvex {

// Where the print command sends its report: the real printer behind the platform's print
// dialog, or a recording one in tests. Every step can fail; the command then stops.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // Lets the user choose the printer and the number of copies; nothing on cancel or failure.
    virtual std::optional<int> askCopies(QWidget *parent) = 0;
    // One document, that is one print job, per copy.
    virtual bool beginDocument() = 0;
    virtual bool printLine(const QString &text) = 0;
    virtual bool endDocument() = 0;
};

// Prints `lines` once per copy, one document each. The first failure ends it: the remaining
// copies are not printed, and the answer is false.
bool printCopies(ReportPrinter &printer, int copies, const QStringList &lines);

} // namespace torvex
