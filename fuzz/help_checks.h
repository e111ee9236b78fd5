#pragma once
// Properties of the help file's check whatever bytes the file holds. The help fuzz target
// runs them on generated content; the corpus test runs them on every file in
// tests/fuzz_corpus. Header only, like the table properties.

#include "app/help_content.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace torvex::fuzz {

namespace detail {

// A document that notes every resource its content asks for and hands out nothing.
class ResourceTrap : public QTextDocument {
public:
    QStringList asked;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        asked << QStringLiteral("%1 %2").arg(type).arg(name.toString().left(80));
        if (type == QTextDocument::ImageResource)
            return QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        return QString(QLatin1Char(' '));
    }
};

} // namespace detail

// A file the check refuses gets a short reason in words; a file it accepts is within the
// size bound and, read, laid out and drawn as the help browser does, asks for no resource
// at all: nothing outside the file is ever loaded. (A file whose layout the bounds let run
// away shows as a hang of the fuzz target.) Needs a QGuiApplication.
inline void checkHelp(const QByteArray &content, QStringList &problems)
{
    const auto problem = checkHelpContent(content);
    if (problem) {
        if (problem->isEmpty() || problem->size() > 200)
            problems << QStringLiteral("help check: the reason is empty or too long (%1 characters)").arg(problem->size());
        return;
    }
    if (content.size() > HelpBounds::maxBytes)
        problems << QStringLiteral("help check: accepted a file over the size bound");
    detail::ResourceTrap doc;
    doc.setHtml(decodeHelpText(content));
    doc.setTextWidth(600);
    QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&canvas);
        doc.drawContents(&p, QRectF(0, 0, 200, 200));
    }
    if (!doc.asked.isEmpty())
        problems << QStringLiteral("help check: accepted a file that asks for %1").arg(doc.asked.front());
}

} // namespace torvex::fuzz
