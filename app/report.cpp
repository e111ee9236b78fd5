#include "app/report.h"

#include "base/number_format.h"

namespace torvex {

namespace {

// Items of a line follow one another with nothing between them; a number item brings
// its own blanks (or minus sign) through the print number format.
QString number(float value) { return formatPrintNumber(value); }

void appendClassLines(QStringList &lines, const CalculationState &state, const char *heading, LimitQuantity q)
{
    // 41 blanks put the colon of "Class n:" under the colon that ends the heading.
    static const QString indent(41, QLatin1Char(' '));
    lines << QString::fromLatin1(heading);
    for (int cls = 1; cls <= 3; ++cls)
        lines << indent + QStringLiteral("Class %1:").arg(cls) + number(state.thread.value(limitField(q, cls)));
}

} // namespace

QStringList reportLines(const CalculationState &state, const QString &torqueCaption, const QString &torqueBoxText)
{
    const ThreadRecord &t = state.thread;
    QStringList lines;
    lines << QStringLiteral("DIMENSIONAL DATA") << QString();
    lines << QStringLiteral("Selected Thread Series:") + t.designation;
    lines << QStringLiteral("Basic Major Diameter, D, in.:") + number(t.value(BasicMajorDia));
    lines << QStringLiteral("Threads per Inch:") + number(t.value(ThreadsPerInch));
    lines << QStringLiteral("Basic Pitch Diameter, E, in.:") + number(t.value(BasicPitchDia));
    lines << QStringLiteral("UNR Design Minor Diamter, External, Ks, in.:") + number(t.value(UnrMinorDiaExt));
    lines << QStringLiteral("Basic Minor Diameter, Internal, K, in.:") + number(t.value(BasicMinorDiaInt));
    lines << QStringLiteral("Lead Angle at Basic Pitch Diameter:") + number(t.value(LeadAngleDeg))
                 + QStringLiteral(" degrees ") + number(t.value(LeadAngleMin)) + QStringLiteral("Minutes");
    lines << QStringLiteral("Section at Minor Diameter, sq.in.:") + number(t.value(MinorSectionArea));
    lines << QStringLiteral("Tensile Stress Area, sq.in.:") + number(t.value(TensileStressArea));
    appendClassLines(lines, state, "Minimum Major Diameter for External Threads, in.:", LimitQuantity::MinMajorExt);
    appendClassLines(lines, state, "Minimum Pitch Diameter for External Threads, in.:", LimitQuantity::MinPitchExt);
    appendClassLines(lines, state, "Maximum Minor Diameter for Internal Threads, in.:", LimitQuantity::MaxMinorInt);
    appendClassLines(lines, state, "Maximum Pitch Diameter for Internal Threads, in.:", LimitQuantity::MaxPitchInt);
    lines << QString() << QStringLiteral("MATERIAL DATA") << QString();
    lines << QStringLiteral("Selected Material:") + state.materialName;
    lines << QStringLiteral("Selected Material Yield Strength, ksi:") + number(state.yieldStrength);
    lines << QString() << QStringLiteral("USER DATA") << QString();
    lines << QStringLiteral("Percentage of Yield Strength For Torque Calculation (as decimal):")
                 + number(state.yieldFraction);
    lines << QStringLiteral("Nut Factor:") + number(state.nutFactor);
    lines << QString();
    lines << torqueCaption + QLatin1Char(':') + torqueBoxText;
    return lines;
}

} // namespace torvex
