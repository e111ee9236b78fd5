#pragma once

#include "joint/joint_details.h"

#include <QString>

namespace torvex::jointwin {
// Object names of the joint details window.
inline constexpr char kWindow[] = "JointDetails";
inline constexpr char kMissing[] = "JointMissing";          // what is still to be chosen
inline constexpr char kFileProblem[] = "JointFileProblem";  // the property file's fault
inline constexpr char kMethod[] = "TighteningMethod";       // QComboBox
inline constexpr char kTolerance[] = "TorqueTolerance";     // QDoubleSpinBox, in its unit
inline constexpr char kToleranceUnit[] = "ToleranceUnit";   // QComboBox: in-lb or % of T
inline constexpr char kWarning[] = "YieldWarning";
inline constexpr char kCopy[] = "JointCopy";
inline constexpr char kPrint[] = "JointPrint";

// The value label of an item; the method and the tolerance are inputs and have none.
inline QString valueName(JointItem item)
{
    switch (item) {
    case JointItem::Thread: return QStringLiteral("JointThread");
    case JointItem::MajorDia: return QStringLiteral("JointMajorDia");
    case JointItem::StressArea: return QStringLiteral("JointStressArea");
    case JointItem::Material: return QStringLiteral("JointMaterial");
    case JointItem::YieldStrength: return QStringLiteral("JointYieldStrength");
    case JointItem::NutFactor: return QStringLiteral("JointNutFactor");
    case JointItem::YieldFraction: return QStringLiteral("JointYieldFraction");
    case JointItem::ClampLoadN: return QStringLiteral("ClampLoadN");
    case JointItem::ClampLoadLbf: return QStringLiteral("ClampLoadLbf");
    case JointItem::ClampLoadKN: return QStringLiteral("ClampLoadKN");
    case JointItem::TorqueInLb: return QStringLiteral("TorqueInLb");
    case JointItem::TorqueFtLb: return QStringLiteral("TorqueFtLb");
    case JointItem::TorqueNm: return QStringLiteral("TorqueNm");
    case JointItem::ShownTorque: return QStringLiteral("ShownTorque");
    case JointItem::SizeRange: return QStringLiteral("SizeRange");
    case JointItem::ProofPercent: return QStringLiteral("ProofShare");
    case JointItem::TorqueAt75PercentProofInLb: return QStringLiteral("ChartTorqueInLb");
    case JointItem::TorqueAt75PercentProofFtLb: return QStringLiteral("ChartTorqueFtLb");
    case JointItem::TorqueAt75PercentProofNm: return QStringLiteral("ChartTorqueNm");
    case JointItem::PreloadBasis: return QStringLiteral("PreloadBasis");
    case JointItem::PreloadMin: return QStringLiteral("PreloadMin");
    case JointItem::PreloadMax: return QStringLiteral("PreloadMax");
    case JointItem::PreloadMaxYieldPercent: return QStringLiteral("YieldShare");
    case JointItem::Method:
    case JointItem::TorqueTolerance: break;
    }
    return QString();
}
// The label that stands for all the unit boxes of a row whose quantity has no value and
// says why; empty for a row of one box, which says it itself.
inline QString remarkName(JointItem firstOfRow)
{
    return firstOfRow == JointItem::TorqueAt75PercentProofInLb || firstOfRow == JointItem::TorqueAt75PercentProofNm
               ? QStringLiteral("ChartTorqueRemark")
               : QString();
}
} // namespace torvex::jointwin

namespace torvex::frictionwin {
// Object names of the nut factor from friction dialog.
inline constexpr char kWindow[] = "FrictionK";
inline constexpr char kMuThread[] = "MuThread";
inline constexpr char kMuHead[] = "MuHead";
inline constexpr char kBearingDia[] = "BearingDia";
inline constexpr char kValue[] = "FrictionKValue";
inline constexpr char kMessage[] = "FrictionMessage";
inline constexpr char kUseK[] = "UseK";
inline constexpr char kCancel[] = "FrictionCancel";
} // namespace torvex::frictionwin
