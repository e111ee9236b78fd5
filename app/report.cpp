#include "app/report.h"

#include "base/number_format.h"

namespace torvex {

namespace {

// Items of a line follow one another with nothing between them; a number item brings
// its own blanks (or minus sign) through the print number format.
QString number(float value) { return formatPrintNumber(value); }
// A strength as the report prints a number, blanks around it, in `unit` (strengthNumberText).
QString strengthPrint(const Strength &s, StrengthUnit unit) { return QLatin1Char(' ') + strengthNumberText(s, unit) + QLatin1Char(' '); }

void appendClassLines(QStringList &lines, const CalculationState &state, const QString &heading, LimitQuantity q)
{
    // Blanks put the colon of "Class n:" under the colon that ends the heading (41 of them
    // under an inch heading).
    const bool external = q == LimitQuantity::MinMajorExt || q == LimitQuantity::MinPitchExt;
    lines << heading;
    for (int cls = 1; cls <= 3; ++cls) {
        const QString name = QStringLiteral("Class %1:").arg(threadClassName(state.thread.system, cls, external));
        lines << QString(heading.size() - name.size(), QLatin1Char(' ')) + name + number(state.thread.value(limitField(q, cls)));
    }
}

// The captions of the thread's lines, in its own units.
struct ThreadCaptions {
    const char *majorDia, *threadsPerInch, *pitchDia, *externalMinor, *internalMinor, *section, *tensileArea;
    const char *unit; // of the class limits' headings
};

const ThreadCaptions kUnifiedCaptions = {
    "Basic Major Diameter, D, in.:",
    "Threads per Inch:",
    "Basic Pitch Diameter, E, in.:",
    "UNR Design Minor Diamter, External, Ks, in.:",
    "Basic Minor Diameter, Internal, K, in.:",
    "Section at Minor Diameter, sq.in.:",
    "Tensile Stress Area, sq.in.:",
    "in.",
};
const ThreadCaptions kMetricCaptions = {
    "Basic Major Diameter, d, mm:",
    "Pitch, mm:",
    "Basic Pitch Diameter, d2, mm:",
    "Minor Diameter, External, d3, mm:",
    "Basic Minor Diameter, Internal, D1, mm:",
    "Section at Minor Diameter, mm²:",
    "Tensile Stress Area, mm²:",
    "mm",
};

} // namespace

QStringList reportLines(const CalculationState &state, const QString &torqueCaption, const QString &torqueBoxText)
{
    const ThreadRecord &t = state.thread;
    const ThreadCaptions &c = t.system == ThreadSystem::Metric ? kMetricCaptions : kUnifiedCaptions;
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    const auto heading = [&c](const char *quantity) {
        return QString::fromLatin1(quantity) + QStringLiteral(", ") + QString::fromLatin1(c.unit) + QLatin1Char(':');
    };
    QStringList lines;
    lines << QStringLiteral("DIMENSIONAL DATA") << QString();
    lines << QStringLiteral("Selected Thread Series:") + t.designation;
    lines << text(c.majorDia) + number(t.value(BasicMajorDia));
    lines << text(c.threadsPerInch) + number(t.value(ThreadsPerInch));
    lines << text(c.pitchDia) + number(t.value(BasicPitchDia));
    lines << text(c.externalMinor) + number(t.value(UnrMinorDiaExt));
    lines << text(c.internalMinor) + number(t.value(BasicMinorDiaInt));
    lines << QStringLiteral("Lead Angle at Basic Pitch Diameter:") + number(t.value(LeadAngleDeg))
                 + QStringLiteral(" degrees ") + number(t.value(LeadAngleMin)) + QStringLiteral("Minutes");
    lines << text(c.section) + number(t.value(MinorSectionArea));
    lines << text(c.tensileArea) + number(t.value(TensileStressArea));
    appendClassLines(lines, state, heading("Minimum Major Diameter for External Threads"), LimitQuantity::MinMajorExt);
    appendClassLines(lines, state, heading("Minimum Pitch Diameter for External Threads"), LimitQuantity::MinPitchExt);
    appendClassLines(lines, state, heading("Maximum Minor Diameter for Internal Threads"), LimitQuantity::MaxMinorInt);
    appendClassLines(lines, state, heading("Maximum Pitch Diameter for Internal Threads"), LimitQuantity::MaxPitchInt);
    lines << QString() << QStringLiteral("MATERIAL DATA") << QString();
    lines << QStringLiteral("Selected Material:") + state.materialName;
    // In the unit beside the thread, as the main window's yield box: a Unified thread's ksi as
    // always, a metric thread's MPa.
    if (t.system == ThreadSystem::Metric)
        lines << QStringLiteral("Selected Material Yield Strength, MPa:") + strengthPrint(state.yield(), StrengthUnit::MPa);
    else
        lines << QStringLiteral("Selected Material Yield Strength, ksi:")
                     + (state.yieldMpa ? strengthPrint(state.yield(), StrengthUnit::Ksi) : number(state.yieldStrength));
    lines << QString() << QStringLiteral("USER DATA") << QString();
    lines << QStringLiteral("Percentage of Yield Strength For Torque Calculation (as decimal):")
                 + number(state.yieldShare);
    lines << QStringLiteral("Nut Factor:") + number(state.nutFactor);
    lines << QString();
    lines << torqueCaption + QLatin1Char(':') + torqueBoxText;
    return lines;
}

} // namespace torvex
