#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace torvex {

// What the help window accepts before it lays a file out. Text layout time grows with the
// nesting of tables (it doubles with each level), with the length of a run of text it cannot
// break, and with the nesting of elements; a file beyond these bounds is not a help file
// and is refused whole, so no file can hang the window.
struct HelpBounds {
    static constexpr qint64 maxBytes = 512 * 1024;      // the help is some 30 KB
    static constexpr int maxDepth = 32;         // elements open at once
    static constexpr int maxTableDepth = 2;     // tables inside tables
    static constexpr int maxUnbrokenRun = 500;  // characters without a blank or line end
};

// Why `html` is not shown as help, in plain words ("it uses the element <img> on line 3,
// ..."), or nothing when it is within the bounds above and uses only what the help uses:
// the elements and attributes of an HTML page of text, headings, lists, tables and links,
// and a style sheet without outside resources (no url(), no @import). Pictures, frames,
// objects, scripts and linked style sheets are refused: the help window loads nothing but
// its own file. Widget-free and linear in the size of `html`.
std::optional<QString> checkHelpContent(const QByteArray &html);

// The text the help browser is given for the file's bytes: UTF-8 (a byte-order mark
// dropped), whatever charset the file declares, so the browser reads the very characters
// the check above has read.
QString decodeHelpText(const QByteArray &html);

} // namespace torvex
