#pragma once

#include <QString>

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

} // namespace torvex
