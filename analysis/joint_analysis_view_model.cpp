#include "analysis/joint_analysis_view_model.h"

#include <QRegularExpression>

#include <algorithm>

namespace torvex {

QString analysisColumnTitle(AnalysisColumn column)
{
    switch (column) {
    case AnalysisColumn::Name: return QStringLiteral("Quantity");
    case AnalysisColumn::Value: return QStringLiteral("Value");
    case AnalysisColumn::Unit: return QStringLiteral("Unit");
    case AnalysisColumn::Limit: return QStringLiteral("Required");
    case AnalysisColumn::Margin: return QStringLiteral("Margin");
    case AnalysisColumn::Pass: return QStringLiteral("Pass");
    case AnalysisColumn::Source: return QStringLiteral("Source");
    }
    return QString();
}

QVector<AnalysisColumn> analysisColumns(AnalysisTable table)
{
    using C = AnalysisColumn;
    if (table == AnalysisTable::Checks)
        return {C::Name, C::Value, C::Unit, C::Limit, C::Margin, C::Pass, C::Source};
    return {C::Name, C::Value, C::Unit};
}

QString analysisColumnTitle(AnalysisTable table, AnalysisColumn column)
{
    if (table == AnalysisTable::Checks && column == AnalysisColumn::Name)
        return QStringLiteral("Check");
    return analysisColumnTitle(column);
}

QString passText(bool pass) { return pass ? QStringLiteral("pass") : QStringLiteral("FAIL"); }

QString AnalysisLine::cell(AnalysisColumn column) const
{
    switch (column) {
    case AnalysisColumn::Name: return name;
    case AnalysisColumn::Value: return value;
    case AnalysisColumn::Unit: return unit;
    case AnalysisColumn::Limit: return limit;
    case AnalysisColumn::Margin: return margin;
    case AnalysisColumn::Pass: return pass ? passText(*pass) : notChecked ? QStringLiteral("not checked") : QString();
    case AnalysisColumn::Source: return source;
    }
    return QString();
}

namespace {

QStringList cells(const AnalysisLine &line, const QVector<AnalysisColumn> &columns)
{
    QStringList out;
    if (line.heading)
        return {line.name};
    for (AnalysisColumn c : columns)
        out << line.cell(c);
    return out;
}

QStringList titles(AnalysisTable table, const QVector<AnalysisColumn> &columns)
{
    QStringList out;
    for (AnalysisColumn c : columns)
        out << analysisColumnTitle(table, c);
    return out;
}

// A tab or a line end inside a text would move the cells after it.
QString tabField(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool leftAligned(AnalysisColumn c)
{
    return c == AnalysisColumn::Name || c == AnalysisColumn::Unit || c == AnalysisColumn::Pass
           || c == AnalysisColumn::Source;
}

// The columns of a table on paper: all but the sources.
QVector<AnalysisColumn> printedColumns(AnalysisTable table)
{
    QVector<AnalysisColumn> columns = analysisColumns(table);
    columns.removeAll(AnalysisColumn::Source);
    return columns;
}

// Appends a table: its header and rule, then its rows; on pages of `linesPerPage` lines
// the header starts every page that holds a row.
void appendTable(QStringList &out, AnalysisTable table, const QVector<AnalysisLine> &lines, int linesPerPage)
{
    const QVector<AnalysisColumn> columns = printedColumns(table);
    const QStringList heads = titles(table, columns);
    QVector<int> widths(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        widths[c] = int(heads[c].size());
        for (const AnalysisLine &line : lines)
            if (!line.heading)
                widths[c] = std::max(widths[c], int(line.cell(columns[c]).size()));
    }
    const auto row = [&](const QStringList &texts) {
        if (texts.size() == 1 && columns.size() > 1)
            return texts.first(); // a heading, over the whole width
        QString s;
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0)
                s += QStringLiteral("  ");
            s += leftAligned(columns[c]) ? texts[c].leftJustified(widths[c]) : texts[c].rightJustified(widths[c]);
        }
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    QStringList rule;
    for (int w : widths)
        rule << QString(w, QLatin1Char('-'));
    const QStringList header{row(heads), row(rule)};
    // The table starts on a new page when the header and a first row do not fit on this one.
    if (linesPerPage > header.size() + 1 && out.size() % linesPerPage + header.size() + 1 > linesPerPage)
        while (out.size() % linesPerPage != 0)
            out << QString();
    out += header;
    for (const AnalysisLine &line : lines) {
        // A page that would start with a row starts with the header; a page too small for
        // the header and a row has it on the first page only.
        if (linesPerPage > 0 && out.size() % linesPerPage == 0 && linesPerPage > header.size() + 1)
            out += header;
        out << row(cells(line, columns));
    }
}

} // namespace

QStringList analysisGroups()
{
    return {QStringLiteral("Geometry"), QStringLiteral("Stiffness"), QStringLiteral("Preload"),
            QStringLiteral("Loads"),    QStringLiteral("Stresses"),  QStringLiteral("Fatigue"),
            QStringLiteral("Bearing"),  QStringLiteral("Thread")};
}

QString analysisGroupOf(const QString &key)
{
    // By the key's beginning where a family of keys shares one ("layerStiffness[2]",
    // "fatigueFactor.goodman", "bearingPressureHead").
    struct Group {
        int group;
        const char *key;
        bool prefix;
    };
    static constexpr Group kGroups[] = {
        {0, "majorArea", false}, {0, "grip", false}, {0, "threadLength", false}, {0, "shankLength", false},
        {0, "threadInGrip", false},
        {1, "compliance", true}, {1, "boltCompliance", false}, {1, "boltStiffness", false}, {1, "cone", true},
        {1, "layerStiffness", true}, {1, "memberCompliance", false}, {1, "memberStiffness", false},
        {1, "jointConstant", false}, {1, "loadFactorShare", false},
        // The first entry that matches counts: "preloadStress" is a stress, not a preload.
        {4, "preloadStress", false},
        {2, "proofLoad", false}, {2, "preload", true}, {2, "embedding", true}, {2, "thermalChange", false},
        {3, "boltLoad", true}, {3, "memberLoad", true}, {3, "separation", true}, {3, "clampRequired", false},
        {3, "slip", true}, {3, "proofFactor", false}, {3, "loadFactor", false},
        // NASA-STD-5020B's own preloads, then its allowables and the loads at each failure.
        {2, "nasa.nutFactor", true}, {2, "nasa.initial", true}, {2, "nasa.relaxation", false}, {2, "nasa.preload", true},
        {3, "nasa.", true},
        {4, "boltStress", true}, {4, "threadTorque", false}, {4, "torsionStress", false}, {4, "assemblyStress", false},
        {4, "equivalentStress", true}, {4, "yieldFactor", true},
        {5, "alternatingStress", false}, {5, "meanStress", false}, {5, "endurance", true}, {5, "fatigue", true},
        {6, "bearing", true},
        {7, "threadShear", true}, {7, "strengthRatio", false}, {7, "engagement", true}, {7, "boltBreakLoad", false},
        {7, "stripLoad", true}, {7, "firstFailure", false},
    };
    for (const Group &g : kGroups) {
        const QLatin1String k(g.key);
        if (g.prefix ? key.startsWith(k) : key == k)
            return analysisGroups().value(g.group);
    }
    return QString();
}

AnalysisPage analysisPage(const QVector<AnalysisLine> &lines)
{
    AnalysisPage page;
    const QStringList groups = analysisGroups();
    QVector<QVector<AnalysisLine>> grouped(groups.size());
    int last = 0; // a key of no known group stays with the value before it
    for (const AnalysisLine &l : lines) {
        if (l.isCheck()) {
            page.checks << l;
            continue;
        }
        const int g = int(groups.indexOf(analysisGroupOf(l.key)));
        if (g >= 0)
            last = g;
        grouped[last] << l;
    }
    for (int g = 0; g < groups.size(); ++g) {
        if (grouped[g].isEmpty())
            continue;
        AnalysisLine heading;
        heading.name = groups[g];
        heading.heading = true;
        page.results << heading;
        page.results += grouped[g];
    }
    return page;
}

QString analysisTabText(const QString &title, const QVector<InputLine> &inputs, const AnalysisPage &page,
                        const QString &verdict, const QStringList &notes)
{
    QStringList out{tabField(title)};
    if (!page.summary.isEmpty())
        out << tabField(page.summary);
    out << QString() << QStringLiteral("Input\tValue\tUnit");
    for (const InputLine &in : inputs)
        out << tabField(in.name) + QLatin1Char('\t') + tabField(in.value) + QLatin1Char('\t') + tabField(in.unit);
    for (AnalysisTable table : {AnalysisTable::Checks, AnalysisTable::Results}) {
        const QVector<AnalysisColumn> columns = analysisColumns(table);
        out << QString() << titles(table, columns).join(QLatin1Char('\t'));
        for (const AnalysisLine &line : table == AnalysisTable::Checks ? page.checks : page.results) {
            QStringList fields;
            for (const QString &c : cells(line, columns))
                fields << tabField(c);
            out << fields.join(QLatin1Char('\t'));
        }
    }
    out << QString() << tabField(verdict);
    for (const QString &n : notes)
        out << tabField(n);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QStringList analysisPrintLines(const QString &title, const QVector<InputLine> &inputs, const AnalysisPage &page,
                               const QString &verdict, const QStringList &notes, int linesPerPage)
{
    QStringList out{title};
    if (!page.summary.isEmpty())
        out << page.summary;
    out << QString() << QStringLiteral("Inputs");
    int nameWidth = 0;
    for (const InputLine &in : inputs)
        nameWidth = std::max(nameWidth, int(in.name.size()));
    for (const InputLine &in : inputs) {
        QString line = QStringLiteral("  %1  %2 %3").arg(in.name.leftJustified(nameWidth), in.value, in.unit);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out << line;
    }
    out << QString();
    appendTable(out, AnalysisTable::Checks, page.checks, linesPerPage);
    out << QString();
    appendTable(out, AnalysisTable::Results, page.results, linesPerPage);
    out << QString() << verdict;
    out += notes;
    return out;
}

} // namespace torvex

#include "analysis/analysis_values.h"
#include "analysis/joint_analysis.h"
#include "base/number_format.h"

#include <QSet>

namespace torvex {

namespace {

constexpr int kShownDigits = 4; // as the analyse command and a hand calculation carry them

// Where each value's formula comes from, by the value's key; a key ending in "[" or "."
// stands for every key it begins (the frusta, the fatigue lines).
QString sourceOf(const QString &key, const AnalysisInputs &in)
{
    const QString shigley = QStringLiteral("Shigley, Mechanical Engineering Design, 9th ed., ");
    const QString vdi = QStringLiteral("VDI 2230 Part 1 (2015), ");
    const bool vdiBolt = in.method == StiffnessMethod::Vdi2230;
    const bool vdiTapped = vdiBolt && in.kind == BoltKind::CapScrew && !in.boltStiffnessGiven; // Phi_K takes deltaPZu
    struct Source {
        const char *key;
        QString text;
    };
    const Source sources[] = {
        {"majorArea", QStringLiteral("Ad = pi d^2 / 4")},
        {"grip", shigley + QStringLiteral("Table 8-7: the layers; a cap screw's h + t2/2, or h + d/2 when t2 >= d")},
        {"threadLength", shigley + QStringLiteral("Table 8-7: LT = 2d + 1/4 in. up to 6 in., 2d + 1/2 in. above, or as given")},
        {"shankLength", shigley + QStringLiteral("Table 8-7: ld = L - LT")},
        {"threadInGrip", shigley + QStringLiteral("Table 8-7: lt = l - ld")},
        {"complianceHead", vdi + QStringLiteral("Eqs. 20, 21: 0.5 d hex head, 0.4 d socket head")},
        {"complianceShank", vdi + QStringLiteral("Eq. 22: l / (E A)")},
        {"complianceFreeThread", vdi + QStringLiteral("Eq. 23: l / (E Ad3)")},
        {"complianceEngaged", vdi + QStringLiteral("Eqs. 25, 26: 0.5 d of the engaged thread")},
        {"complianceNut", vdi + QStringLiteral("Eqs. 27 to 30: 0.4 d nut, 0.33 d tapped thread")},
        {"boltCompliance", vdiBolt ? vdi + QStringLiteral("Eq. 19: the sum of the compliances") : QStringLiteral("1 / kb")},
        {"boltStiffness", vdiBolt ? vdi + QStringLiteral("kb = 1 / deltaS")
                                  : shigley + QStringLiteral("Eq. 8-17: kb = Ad At E / (Ad lt + At ld)")},
        {"layerStiffness[", shigley + QStringLiteral("Eq. 8-19: a frustum of the cone angle; the frusta meet at mid-grip")},
        {"coneTan", vdi + QStringLiteral("Eq. 43 (two bearing faces), Eq. 42 (one, a tapped part)")},
        {"coneLimitDia", vdi + QStringLiteral("Eq. 39: DA,Gr = dw + w lK tan phi")},
        {"coneBearingDia", vdi + QStringLiteral("Example B1: dW,m = (dw + DSt) / 2, parts between the head and a shoulder")},
        {"complianceTappedExtra", vdi + QStringLiteral("Eq. 81: deltaPZu = deltaM of the tapped thread")},
        {"memberCompliance", QStringLiteral("1 / km")},
        {"memberStiffness", in.model == MemberModel::Frustum   ? shigley + QStringLiteral("Eq. 8-18: 1/km = sum of 1/ki")
                            : in.model == MemberModel::Wileman ? shigley + QStringLiteral("Eq. 8-23, Table 8-8: Wileman's fit")
                                                               : vdi + QStringLiteral("Eqs. 40, 41: the cone and sleeve")},
        {"jointConstant", vdiTapped ? vdi + QStringLiteral("Eq. 80: Phi_K = (deltaP + deltaPZu) / (deltaS + deltaP)")
                                                      : shigley + QStringLiteral("Section 8-7: C = kb / (kb + km)")},
        {"loadFactorShare", vdi + QStringLiteral("Eq. 5.2/8: Phi_n = n Phi_K")},
        {"proofLoad", shigley + QStringLiteral("Eq. 8-31: Fp = At Sp")},
        {"preloadNominal", QStringLiteral("As chosen: given, a share of Fp (Shigley Eq. 8-31), or T / (K d)")},
        {"preloadAssemblyMin", QStringLiteral("The tightening method's scatter, as the joint details work it out")},
        {"preloadAssemblyMax", QStringLiteral("The tightening method's scatter, as the joint details work it out")},
        {"embeddingAmount", vdi + QStringLiteral("Table 5: by roughness and load direction")},
        {"embeddingLoss", in.embeddingMode == EmbeddingMode::Vdi ? vdi + QStringLiteral("Eq. 5.4/1: FZ = fZ / (deltaS + deltaP)")
                                                                 : QStringLiteral("A share of the preload, NASA-STD-5020B Table 1")},
        {"thermalChange", vdi + QStringLiteral("Section 5.4.2.3: the expansion of bolt and parts")},
        {"preloadMin", QStringLiteral("Least assembly preload less embedding, with a fall of temperature; never below 0")},
        {"preload", QStringLiteral("Nominal assembly preload less embedding, with the temperature change; never below 0")},
        {"preloadMax", QStringLiteral("Greatest assembly preload, with a rise of temperature")},
        {"boltLoadMax", shigley + QStringLiteral("Eq. 8-24 up to separation: Fb = max(Fi + n C Pmax, Pmax), Fi the greatest preload in service")},
        {"boltLoadMin", shigley + QStringLiteral("Eq. 8-24 up to separation: max(Fi + n C Pmin, Pmin), Fi the greatest preload in service")},
        {"boltLoadMaxLeast", shigley + QStringLiteral("Eq. 8-24 up to separation: max(Fi + n C Pmax, Pmax), Fi the least preload in service")},
        {"boltLoadMaxNominal", shigley + QStringLiteral("Eq. 8-24 up to separation: max(Fi + n C Pmax, Pmax), Fi the nominal preload in service")},
        {"boltLoadMinNominal", shigley + QStringLiteral("Eq. 8-24 up to separation: max(Fi + n C Pmin, Pmin), Fi the nominal preload in service")},
        {"memberLoadMax", shigley + QStringLiteral("Eq. 8-25: Fm = max(0, Fi - (1 - n C) Pmax), Fi the least preload in service")},
        {"boltStressMax", shigley + QStringLiteral("Example 8-3: sigma_b = Fb / At, Fb at the greatest preload")},
        {"separationFactor", shigley + QStringLiteral("Eq. 8-30: n0 = Fi / (Pmax (1 - n C)), Fi the least preload in service")},
        {"clampRequired", vdi + QStringLiteral("Eq. R2/1: FKQerf = FQ / (qF muT)")},
        {"slipFactor", vdi + QStringLiteral("Eq. R2/1: the clamp load left against FKQerf")},
        {"preloadRequiredMin", vdi + QStringLiteral("Eq. R7/1")},
        {"preloadRequiredMax", vdi + QStringLiteral("Eq. R7/2: alpha_A FMmin")},
        {"preloadAllowable", vdi + QStringLiteral("Eq. R7/3: 90 % of Rp0.2 with the thread torsion")},
        {"proofFactor", shigley + QStringLiteral("Eq. 8-28: np = Fp / Fb, Fb = max(Fi + n C Pmax, Pmax), Fi the greatest preload in service")},
        {"loadFactor", shigley + QStringLiteral("Eq. 8-29 on the bent load curve: nL = min((Fp - Fi) / (n C Pmax), Fp / Pmax), Fi the greatest preload in service")},
        {"threadTorque", vdi + QStringLiteral("Eq. R8/4: MG = FM d2/2 (P/(pi d2) + 1.155 muG)")},
        {"torsionStress", vdi + QStringLiteral("Eq. R8/3: tau = MG / WP")},
        {"assemblyStress", vdi + QStringLiteral("Eq. R8/2: sigma = FM,max / A0")},
        {"equivalentStressAssembly", vdi + QStringLiteral("Eq. R8/1: sigma_red = sqrt(sigma^2 + 3 tau^2)")},
        {"yieldFactorAssembly", vdi + QStringLiteral("R8: Rp0.2 / sigma_red at assembly")},
        {"equivalentStressService", vdi + QStringLiteral("Eq. R8/2: sigma_red,B with k_tau = 0.5, at Fb / At, Fb at the greatest preload")},
        {"yieldFactorService", vdi + QStringLiteral("Eq. R8/3: SF = Rp0.2 / sigma_red,B, Fb at the greatest preload")},
        {"preloadStress", shigley + QStringLiteral("Eq. 8-37: sigma_i = Fi / At, Fi the nominal preload in service")},
        {"alternatingStress", shigley + QStringLiteral("Eq. 8-35 on the bent load curve: sigma_a = (Fb(Pmax) - Fb(Pmin)) / (2 At), the bolt loads at the nominal preload")},
        {"meanStress", shigley + QStringLiteral("Eq. 8-36 on the bent load curve: sigma_m = (Fb(Pmax) + Fb(Pmin)) / (2 At), the bolt loads at the nominal preload")},
        {"endurance", shigley + QStringLiteral("Table 8-17: rolled threads")},
        {"fatigueFactor.", shigley + QStringLiteral("Section 8-11, Eqs. 8-38 to 8-49: along the load line from sigma_i")},
        {"fatigueStrength.", shigley + QStringLiteral("Section 8-11, Fig. 8-22: where the load line meets the failure line")},
        {"enduranceVdi", vdi + QStringLiteral("Eq. R9/2: sigma_ASV = 0.85 (150/d + 45) N/mm^2")},
        {"bearingArea", vdi + QStringLiteral("Eq. 5.5/7: Ap = pi/4 (dw^2 - dh^2), dw no wider than the parts' outer diameter DA")},
        {"bearingPressureAssembly", vdi + QStringLiteral("Eq. R10/1: FM,max / Ap, FM,max the greatest preload at assembly")},
        {"bearingPressureHead", vdi + QStringLiteral("Eq. R10/2: the greater of FM,max / Ap and Fb / Ap, Fb at the greatest preload")},
        {"bearingPressureNut", vdi + QStringLiteral("Eq. R10/2: the greater of FM,max / Ap and Fb / Ap, Fb at the greatest preload")},
        {"bearingAllowableHead", QStringLiteral("The allowable bearing pressure of the layer under the head, from clamped.CSV")},
        {"bearingAllowableNut", QStringLiteral("The allowable bearing pressure of the layer under the nut, from clamped.CSV")},
        {"threadShearAreaExternal", QStringLiteral("ASME B1.1 Appendix B: pi n Le Kn,max [1/(2n) + 0.57735 (Es,min - Kn,max)]")},
        {"threadShearAreaInternal", QStringLiteral("ASME B1.1 Appendix B: pi n Le Ds,min [1/(2n) + 0.57735 (Ds,min - En,max)]")},
        {"strengthRatio", QStringLiteral("ASME B1.1 Appendix B: J = ASs Sut,s / (ASn Sut,n)")},
        {"engagementNeeded", QStringLiteral("ASME B1.1 Appendix B: the engagement that develops the bolt's strength")},
        {"boltBreakLoad", QStringLiteral("At Sut")},
        {"stripLoadExternal", QStringLiteral("0.5 Sut ASs, shear strength 0.5 of the tensile (ASME B1.1 Appendix B)")},
        {"stripLoadInternal", QStringLiteral("0.5 Sut,n ASn, shear strength 0.5 of the tensile (ASME B1.1 Appendix B)")},
        {"firstFailure", QStringLiteral("The least of the breaking and stripping loads")},
    };
    for (const Source &src : sources) {
        const QLatin1String k(src.key);
        if (k.endsWith('[') || k.endsWith('.') ? key.startsWith(k) : key == k)
            return src.text;
    }
    return QString();
}

} // namespace

QVector<AnalysisLine> analysisLines(const AnalysisResults &r)
{
    // A value that is also checked stands once, as its check, with the limit beside it.
    QSet<QString> checked;
    for (const AnalysisCheck &c : r.checks)
        checked << c.key;
    QVector<AnalysisLine> out;
    for (const AnalysisValue &v : analysisResultValues(r)) {
        QString asCheck = v.key;
        asCheck.replace(QStringLiteral("fatigueFactor."), QStringLiteral("fatigue."));
        if (checked.contains(asCheck))
            continue;
        AnalysisLine l;
        l.name = v.caption;
        l.value = v.value ? formatResult(*v.value, kShownDigits) : (v.text.isEmpty() ? QStringLiteral("not applicable") : v.text);
        l.unit = v.value ? v.unit : QString();
        l.source = sourceOf(v.key, r.inputs);
        l.key = v.key;
        out << l;
    }
    for (const AnalysisCheck &c : r.checks) {
        AnalysisLine l;
        l.name = c.name;
        l.value = c.marginCheck ? analysisMarginText(c.value) : formatResult(c.value, kShownDigits);
        l.unit = c.unit;
        QString limit = formatResult(c.limit, kShownDigits);
        // A limit that is not the factor itself says the factor it holds: "at most 5.594 (SD 1.2)".
        if (!c.requiredName.isEmpty() && (c.marginCheck || !c.unit.isEmpty()))
            limit += QStringLiteral(" (%1 %2)").arg(c.requiredName, formatResult(c.required, kShownDigits));
        l.limit = c.sense == AnalysisCheck::Sense::AtLeast ? QStringLiteral("at least %1").arg(limit)
                                                           : QStringLiteral("at most %1").arg(limit);
        // The margin of safety, as the analyse command gives it: + inside the limit, - beyond it.
        if (c.margin)
            l.margin = analysisMarginText(*c.margin);
        l.pass = c.pass;
        l.key = c.key;
        // The formula the value is worked out with, where the results list one, names the
        // preload it takes; else the check's own source. Then the factor required and its source.
        const QString formula = sourceOf(c.key, r.inputs);
        l.source = formula.isEmpty() ? c.source : formula;
        const QString required = analysisRequiredText(c);
        if (!required.isEmpty())
            l.source += QStringLiteral("; ") + required;
        out << l;
    }
    // A check not made is marked on its value's line, or stands on a line of its own with its
    // reason for the value, as the analyse command lists it.
    for (const CheckNotMade &c : r.notChecked) {
        auto l = std::find_if(out.begin(), out.end(), [&c](const AnalysisLine &v) { return v.name == c.name && !v.pass; });
        if (l == out.end()) {
            out << AnalysisLine{c.name, c.reason, QString(), QString(), QString(), std::nullopt, true, QString(), c.key};
            l = out.end() - 1;
        }
        l->notChecked = true;
        l->source = (l->source.isEmpty() ? QString() : l->source + QStringLiteral("; ")) + QStringLiteral("not checked: ") + c.reason;
    }
    return out;
}

QString analysisSummary(const AnalysisResults &r)
{
    const auto text = [](const AnalysisValue &v) {
        if (v.value)
            return v.caption + QStringLiteral(": ") + formatResult(*v.value, kShownDigits)
                   + (v.unit.isEmpty() ? QString() : QLatin1Char(' ') + v.unit);
        return v.caption + QStringLiteral(": ") + v.text;
    };
    QStringList preload, assembly, embedding, criteria;
    for (const AnalysisValue &v : analysisInputValues(r)) {
        if (!v.value && v.text.isEmpty())
            continue;
        if (v.key.startsWith(QLatin1String("preload.")))
            preload << text(v);
        else if (v.key.startsWith(QLatin1String("embedding.")))
            embedding << text(v);
        else if (v.key == QLatin1String("criteria")
                 || (v.key.startsWith(QLatin1String("factors.")) && r.inputs.factors.contains(v.key.mid(8))))
            criteria << text(v); // the design criteria, and a factor where the joint gives its own
    }
    for (const AnalysisValue &v : analysisResultValues(r))
        if (v.value && (v.key == QLatin1String("preloadAssemblyMin") || v.key == QLatin1String("preloadAssemblyMax")))
            assembly << text(v);
    return (preload + assembly + embedding + criteria).join(QStringLiteral("; "));
}

QVector<InputLine> inputLines(const AnalysisResults &r)
{
    QVector<InputLine> out;
    for (const AnalysisValue &v : analysisInputValues(r))
        out << InputLine{v.caption, v.value ? formatResult(*v.value, 6) : v.text, v.value ? v.unit : QString()};
    return out;
}

QString holdBackBeforeAnalysis(const QString &missing, const std::optional<QString> &tablesError,
                               const QString &changed, const FormProblems &problems)
{
    if (!missing.isEmpty())
        return missing;
    if (tablesError)
        return *tablesError;
    if (!changed.isEmpty())
        return changed;
    if (!problems.isEmpty())
        return QStringLiteral("Not worked out: %1.").arg(problems.first());
    return QString();
}

namespace {

// The analysis says what to give by the joint file's keys ("give bolt.nutHeight or
// engagement.length"); the window names the fields it has by their captions and leaves out a
// key it has no field for, so it never asks for an input it does not offer.
QString inTheWindowsWords(const QString &what, Criteria criteria)
{
    static const QRegularExpression give(
        QStringLiteral("give ([a-z]+\\.[A-Za-z0-9_.\\[\\]]+(?: or [a-z]+\\.[A-Za-z0-9_.\\[\\]]+)*)"));
    QString out = what;
    QList<QRegularExpressionMatch> found;
    for (auto it = give.globalMatch(what); it.hasNext();)
        found.prepend(it.next());
    for (const QRegularExpressionMatch &m : found) {
        QStringList captions;
        for (const QString &key : m.captured(1).split(QStringLiteral(" or ")))
            if (const FieldOfKey at = fieldOfKey(key, criteria); !at.field.isEmpty())
                captions << fieldLabel(at.field).caption;
        if (!captions.isEmpty())
            out.replace(m.capturedStart(1), m.capturedLength(1), captions.join(QStringLiteral(" or ")));
    }
    return out;
}

} // namespace

QString holdBackForError(const AnalysisError &error, FormProblems &problems, Criteria criteria)
{
    const FieldOfKey at = fieldOfKey(error.key, criteria);
    const QString what = inTheWindowsWords(error.what, criteria);
    if (at.layer >= 0) {
        problems.layers[at.layer].insert(at.column, what);
        return QStringLiteral("Not worked out: Layer %1: %2.").arg(at.layer + 1).arg(what);
    }
    if (!at.field.isEmpty()) {
        problems.fields.insert(at.field, what);
        return QStringLiteral("Not worked out: %1: %2.").arg(fieldLabel(at.field).caption, what);
    }
    return QStringLiteral("Not worked out: %1.").arg(AnalysisError{error.key, error.value, what}.message());
}

QString gripCaption(const QVector<LayerSpec> &layers, int layersShown, UnitSystem units)
{
    double grip = 0;
    for (const LayerSpec &l : layers)
        grip += l.thickness;
    return QStringLiteral("%1 %4 in %2 %3")
        .arg(formatSignificant(grip, 4))
        .arg(layersShown)
        .arg(layersShown == 1 ? QStringLiteral("layer") : QStringLiteral("layers"))
        .arg(units == UnitSystem::Metric ? QStringLiteral("mm") : QStringLiteral("in."));
}

} // namespace torvex

