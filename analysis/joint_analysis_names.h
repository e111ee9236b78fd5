#pragma once

namespace torvex::analysiswin {
// Object names of the joint analysis window.
inline constexpr char kWindow[] = "JointAnalysis";
inline constexpr char kNotes[] = "AnalysisNotes";     // what the analysis could not check, and why
// The method and the bolt
inline constexpr char kMethod[] = "AnalysisMethod";     // QComboBox: "Shigley", "VDI 2230"
inline constexpr char kMemberModel[] = "MemberModel";   // QComboBox: the models the method allows
inline constexpr char kConeAngle[] = "ConeAngle";       // QLineEdit, deg
inline constexpr char kBoltKind[] = "BoltKind";         // QComboBox
inline constexpr char kHeadType[] = "HeadType";         // QComboBox
inline constexpr char kBoltLength[] = "BoltLength";     // QLineEdit, in.
inline constexpr char kThreadLength[] = "ThreadLength"; // QLineEdit, in.; empty: the standard rule
inline constexpr char kBearingDia[] = "BearingDia";     // QLineEdit, in.; empty: 1.5 d
inline constexpr char kHoleDia[] = "HoleDia";           // QLineEdit, in.
inline constexpr char kOuterDia[] = "OuterDia";         // QLineEdit, in.
inline constexpr char kBoltModulus[] = "BoltModulus";   // QLineEdit, Mpsi; empty: steel
// The clamped parts
inline constexpr char kLayers[] = "GripLayers";         // QTableView
inline constexpr char kAddLayer[] = "AddLayer";
inline constexpr char kRemoveLayer[] = "RemoveLayer";
inline constexpr char kLayerUp[] = "LayerUp";
inline constexpr char kLayerDown[] = "LayerDown";
inline constexpr char kGrip[] = "AnalysisGrip";         // QLabel: the clamped thickness, the layers' sum
inline constexpr char kTappedMaterial[] = "TappedMaterial";   // QComboBox
inline constexpr char kTappedModulus[] = "TappedModulus";     // QLineEdit, Mpsi, for "Other"
inline constexpr char kTappedThickness[] = "TappedThickness"; // QLineEdit, in.
// The preload
inline constexpr char kPreloadSource[] = "PreloadSource";       // QComboBox
inline constexpr char kPreloadTorque[] = "PreloadTorque";       // QLineEdit, in-lb
inline constexpr char kPreloadNutFactor[] = "PreloadNutFactor"; // QLineEdit; empty: the main window's
inline constexpr char kTighteningMethod[] = "PreloadMethod";    // QComboBox, as in the joint details
inline constexpr char kTorqueTolerance[] = "PreloadTolerance";  // QLineEdit, in-lb
inline constexpr char kPreloadValue[] = "PreloadValue";         // QLineEdit, lbf
inline constexpr char kTighteningFactor[] = "PreloadTighteningFactor"; // QLineEdit, alpha_A of a given or proof-share preload
inline constexpr char kThreadFriction[] = "PreloadThreadFriction";     // QLineEdit, muG; empty: from K, or 0.15
inline constexpr char kPreloadVariation[] = "PreloadVariation";        // QLineEdit, Gamma of a torque from a test; empty: the method's
inline constexpr char kTensionTest[] = "PreloadTensionTest";           // QPushButton: opens the torque-tension test
inline constexpr char kNutFactorMin[] = "PreloadNutFactorMin";         // QLineEdit, a torque's least K (criteria nasa5020b)
inline constexpr char kNutFactorMax[] = "PreloadNutFactorMax";         // QLineEdit, a torque's greatest K
inline constexpr char kHeadFriction[] = "PreloadHeadFriction";         // QLineEdit, muK; empty: muG's own
// The design criteria
inline constexpr char kCriteria[] = "AnalysisCriteria";        // QComboBox: the method's own, or a set named
inline constexpr char kFactorPrefix[] = "CriteriaFactor";      // QLineEdit per factor key: "CriteriaFactorSlip" (factorField)
inline constexpr char kShearStrength[] = "ShearStrength";      // QLineEdit, ksi: Fsu (criteria nasa5020b)
inline constexpr char kShearPlane[] = "ShearPlane";            // QComboBox: not given, threads, shank
// The service loads and the thread engagement
inline constexpr char kLoadsGiven[] = "LoadsGiven";               // QComboBox: "Per bolt", "In total on the bolts"
inline constexpr char kBoltCount[] = "BoltCount";                 // QLineEdit: the bolts sharing the totals
inline constexpr char kAxialLoadMax[] = "AxialLoadMax";           // QLineEdit, lbf, per bolt or in total
inline constexpr char kAxialLoadMin[] = "AxialLoadMin";           // QLineEdit, lbf
inline constexpr char kLoadIntroduction[] = "LoadIntroduction";   // QLineEdit, n
inline constexpr char kTransverseLoad[] = "TransverseLoad";       // QLineEdit, lbf
inline constexpr char kTransverseKind[] = "TransverseLoadKind";   // QComboBox: "Static", "Alternating"
inline constexpr char kInterfaceFriction[] = "InterfaceFriction"; // QLineEdit
inline constexpr char kInterfaces[] = "Interfaces";               // QLineEdit
inline constexpr char kTemperatureChange[] = "TemperatureChange"; // QLineEdit, deg F
inline constexpr char kEmbedding[] = "Embedding";                 // QComboBox: roughness classes or a percent
inline constexpr char kEmbeddingPercent[] = "EmbeddingPercent";   // QLineEdit, %
inline constexpr char kEngagementLength[] = "EngagementLength";   // QLineEdit, in.
inline constexpr char kInternalMaterial[] = "InternalMaterial";   // QComboBox
inline constexpr char kInternalTensile[] = "InternalTensile";     // QLineEdit, ksi; empty: the nut's or part's
inline constexpr char kThreadClass[] = "ThreadClass";             // QComboBox: "2A/2B", "3A/3B"
inline constexpr char kEndurance[] = "Endurance";                 // QLineEdit, ksi; empty: the material's
// Results
inline constexpr char kChecks[] = "AnalysisChecks";   // QTableView: every check, above the results
inline constexpr char kResults[] = "AnalysisResults"; // QTableView
inline constexpr char kVerdict[] = "AnalysisVerdict"; // QLabel
inline constexpr char kSummary[] = "AnalysisSummary"; // QLabel: the inputs that count most, under the verdict
inline constexpr char kDiagram[] = "JointDiagram";    // QChartView, made with the first diagram
inline constexpr char kNoDiagram[] = "JointDiagramNone"; // QLabel: why there is none yet
// Files, copy and print
inline constexpr char kOpen[] = "AnalysisOpen";
inline constexpr char kSave[] = "AnalysisSave";
inline constexpr char kSaveAs[] = "AnalysisSaveAs";
inline constexpr char kCopy[] = "AnalysisCopy";
inline constexpr char kPrint[] = "AnalysisPrint";
} // namespace torvex::analysiswin

namespace torvex::tensiontestwin {
// Object names of the torque-tension test window of the Joint Analysis window.
inline constexpr char kWindow[] = "TensionTest";
inline constexpr char kFile[] = "TensionTestFile";         // QLineEdit: the file of preloads
inline constexpr char kBrowse[] = "TensionTestBrowse";     // QPushButton: chooses it
inline constexpr char kTorque[] = "TensionTestTorque";     // QLineEdit, in-lb
inline constexpr char kDiameter[] = "TensionTestDiameter"; // QLineEdit, in.
inline constexpr char kStatistics[] = "TensionTestStatistics"; // QPlainTextEdit: the statistics, or why none
inline constexpr char kMethod[] = "TensionTestMethod";     // QLabel: the tightening method's +-u
inline constexpr char kTake9095[] = "TensionTestTake9095"; // QPushButton: Gamma 90/95 as the preload's band
inline constexpr char kTakeGreater[] = "TensionTestTakeGreater"; // QPushButton: the greater of it and the method's
inline constexpr char kClose[] = "TensionTestClose";
} // namespace torvex::tensiontestwin
