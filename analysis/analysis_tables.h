#pragma once

#include "analysis/clamped_materials.h"
#include "analysis/joint_analysis.h"
#include "analysis/joint_file.h"
#include "base/calculation_state.h"
#include "materials/material_properties.h"
#include "materials/material_table.h"
#include "threads/thread_table.h"

#include <QString>

#include <array>
#include <iterator>
#include <optional>

namespace torvex {

// A bolt's modulus where the joint gives none, Mpsi: carbon and alloy steel's.
inline constexpr double kSteelModulusMpsi = 30;

// The tables the analysis looks names up in, read once from the data folder.
struct AnalysisTables {
    std::array<ThreadTable, std::size(kSeriesTable)> threads; // by Series, in the series table's order
    QVector<MaterialRecord> materials;
    QVector<MaterialProperties> properties;
    QVector<ClampedMaterial> clamped;

    // The record of a designation: the last of its table, the first table holding it (the
    // series' letters keep a designation to one table).
    const ThreadRecord *thread(const QString &designation) const;
};
struct AnalysisTablesRead {
    AnalysisTables tables;
    std::optional<TableError> error; // the first table that could not be read
};
AnalysisTablesRead readAnalysisTables(const QString &dataDir);

// The inputs of a joint: names looked up, file units turned into the engine's system of the
// joint's units (Mpsi and ksi into psi; GPa into N/mm^2, N·m into N·mm, the tables' ksi into
// MPa), defaults filled in. A name the tables do not hold is refused, as is a thread of the
// other system than the file's units.
struct ResolvedJoint {
    std::optional<AnalysisInputs> inputs;
    std::optional<AnalysisError> error;
};
ResolvedJoint resolveJoint(const JointSpec &spec, const AnalysisTables &tables);

// Why the tables, read again, no longer hold the thread or the material the calculation took
// with the values it took (a table replaced since): the analysis would show the file's values
// beside the main window's. Empty when they do, or when the tables hold neither name.
QString choiceChangedInTables(const CalculationState &state, const AnalysisTables &tables);

// resolveJoint then analyseJoint.
AnalysisOutcome analyseSpec(const JointSpec &spec, const AnalysisTables &tables);

} // namespace torvex
