#pragma once

#include "analysis/joint_file.h"
#include "base/calculation_state.h"
#include "materials/material_properties.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <optional>
#include <utility>
#include <vector>

namespace torvex {

// One clamped layer as the user typed it: its texts are kept as typed, so a value that
// cannot be used stays on screen, marked, until it is mended.
struct LayerEntry {
    QString thickness; // in. (mm in a metric joint)
    QString material;  // a name of the clamped-material table, or kOtherMaterial
    QString modulus;   // Mpsi (GPa); typed only for kOtherMaterial, else the table's value

    bool operator==(const LayerEntry &o) const
    {
        return thickness == o.thickness && material == o.material && modulus == o.modulus;
    }
    bool operator!=(const LayerEntry &o) const { return !(*this == o); }
};

// The choice of a material not in the clamped-material table, its modulus typed.
inline const QString kOtherMaterial = QStringLiteral("Other");

// The choices of the window, in the order offered.
enum class FormMethod { Shigley, Vdi2230 };
enum class FormMemberModel { Frustum, Wileman, VdiCone };
enum class FormBoltKind { BoltAndNut, CapScrew };
enum class FormHead { Hex, Socket };
// The preload sources offered; a joint file's share of proof other than 75 % or 90 % is
// offered as one more choice, OtherProofShare, while the window holds it.
enum class FormPreload { ShareOfYield, ProofShare75, ProofShare90, FromTorque, Given, OtherProofShare };

// Everything the joint analysis window holds, as the user typed and chose it. Texts are
// kept as typed; an empty text means the default its field shows in grey, so a default is
// never held as a text that reads as typed.
struct JointForm {
    FormMethod method = FormMethod::Shigley;
    FormMemberModel memberModel = FormMemberModel::Frustum;
    QString coneAngle;
    FormBoltKind boltKind = FormBoltKind::BoltAndNut;
    FormHead head = FormHead::Hex;
    QString boltLength, threadLength, bearingDia, holeDia, outerDia;
    QVector<LayerEntry> layers;
    QString tappedMaterial, tappedModulus, tappedThickness;
    FormPreload preload = FormPreload::ShareOfYield;
    QString preloadTorque, preloadNutFactor;
    int tighteningMethod = 1; // index into tighteningMethods()
    QString torqueTolerance;
    QString preloadValue;
    // alpha_A of a given or proof-share preload (empty: 1, no scatter) and muG (empty: from a
    // torque's nut factor, else kDefaultThreadFriction).
    QString tighteningFactor, threadFriction;
    QString preloadVariation; // Gamma of a torque from a torque-tension test; empty: the method's scatter
    QString nutFactorMin, nutFactorMax; // a torque's range of K (criteria nasa5020b); empty: K alone
    QString headFriction;               // muK of a torque; empty: muG's own
    // alpha_A was written by choosing tighteningMethod (or from a joint file's method) and not
    // typed over since: the joint keeps the method, its band exact.
    bool tighteningFactorFromMethod = false;
    double otherProofShare = 0; // for OtherProofShare: 0.8 = 80 %
    bool totalLoads = false; // the loads below are the joint's totals, shared by `bolts`
    QString bolts;
    QString axialMax, axialMin;
    QString loadIntroduction;
    QString transverse;
    bool transverseAlternates = false;
    QString interfaceFriction;
    QString interfaces;
    QString temperatureChange;
    int embedding = 0; // index into the embedding choices; the last is a percent
    QString embeddingPercent;
    QString boltModulus, endurance;
    QString engagementLength, internalTensile;
    int threadClass = 2; // 2: 2A/2B limits, 3: 3A/3B
    // The design criteria (none: the method's own) and each factor's text by its field
    // (factorField); only the factors of the criteria chosen count. NASA-STD-5020B's shear
    // strength (ksi) and plane.
    std::optional<Criteria> criteria;
    QMap<QString, QString> factors;
    QString shearStrength;
    std::optional<ShearPlane> shearPlane;

    bool operator==(const JointForm &o) const;
    bool operator!=(const JointForm &o) const { return !(*this == o); }
};

// The embedding choices: a percent of the preload, then VDI 2230 Table 5 by roughness and
// load direction.
QStringList embeddingChoices();

// The object name of the field that holds a factor of a criteria set: a field of each set's
// own, since one key means another factor in another set: "CriteriaFactorVdi2230Slip".
QString factorField(Criteria criteria, const QString &key);

// The caption and unit of a field of the form, by its object name: "Bolt length", "in.",
// and what the input is, with its default and the source it is taken from.
struct FieldLabel {
    QString caption;
    QString unit;
    QString help;
};
// With `totals` the loads' fields are the joint's totals, not a bolt's share.
FieldLabel fieldLabel(const QString &field, bool totals = false);
// The same in the units of a joint: a metric joint's fields in mm, N, N·m, GPa, MPa and deg C.
FieldLabel fieldLabel(const QString &field, bool totals, UnitSystem units);
// The units the form's numbers are in: the chosen thread's system (inch until one is chosen).
UnitSystem formUnits(const CalculationState &state);
// A field's tooltip: its caption and unit, what it is, and why it cannot be used where
// `problem` says so.
QString fieldToolTip(const QString &field, const QString &problem = QString(), bool totals = false,
                     UnitSystem units = UnitSystem::Inch);

// Why inputs of a form cannot be used: by the object name of the field that holds each, and
// for the layers by row and column (LayerColumn order: thickness, material, modulus).
struct FormProblems {
    QMap<QString, QString> fields;
    QMap<int, QMap<int, QString>> layers;
    bool totals = false; // the loads' fields hold the joint's totals, so named
    bool isEmpty() const { return fields.isEmpty() && layers.isEmpty(); }
    // The first problem as one line, the field by its caption: "Bolt length: needed".
    QString first() const;
};

struct FormSpec {
    JointSpec spec;         // complete only when `problems` is empty
    FormProblems problems;
};

// The joint the window describes: the form's inputs, the thread and material the main window
// has chosen, and its nut factor and share of yield where the form leaves them to it. A text
// that is not a number, or an empty one that has no default, is a problem of its field.
FormSpec specFromForm(const JointForm &form, const CalculationState &state, const MaterialPropertiesRead &properties);
// The form that shows a joint file's joint (its thread and material go to the main window).
JointForm formFromSpec(const JointSpec &spec);
// The keys of a joint file that the window has no field for, where the file gives them a
// value other than their default ("bolt.stiffness", "preload.tighteningFactor", ...): the
// window would work out another joint than the file's, so it opens no such file.
QStringList keysWithoutAField(const JointSpec &spec);

// The form's text fields by the object name of the field that shows each, in the window's order.
using FormTextField = std::pair<const char *, QString JointForm::*>;
const std::vector<FormTextField> &formTextFields();

// Converts the form's numbers that carry a unit (lengths, forces, torques, moduli, stresses, the
// temperature change, the layers' thicknesses and moduli) when the thread's system changes;
// K, mu, shares, factors and counts stay. Each is remembered as typed, in the units it was typed
// in: a change shows it converted from that value, to the program's seven significant digits
// (the value the analysis then takes, saves and prints), and a change back shows the very text
// typed, so inch to metric and back gives the digits typed. A text changed since it was shown
// is a value typed in the units then shown; one that is no number stays as typed.
class FormConverter {
public:
    JointForm convert(const JointForm &shown, UnitSystem from, UnitSystem to);
    // A form opened from a file: its values are typed in the file's units, nothing before counts.
    void forget() { m_typed.clear(); }

private:
    struct Typed {
        QString text;     // as typed
        UnitSystem units; // in which
        QString shown;    // the text last shown for it
    };
    QString converted(const QString &key, const QString &inchUnit, const QString &text, UnitSystem from, UnitSystem to);
    QMap<QString, Typed> m_typed; // by field name; a layer's cells by "members.layers[1].thickness"
};

// The alpha_A a tightening method's scatter +-u gives, (1 + u) / (1 - u), as its field shows it.
QString tighteningFactorText(int method);

// The field (and for a layer the row and column) an analysis error's key names; the field
// is empty when the key is none of the form's.
struct FieldOfKey {
    QString field;
    int layer = -1;
    int column = -1;
};
// A factor's key ("factors.slip") names the field of `criteria`'s factor.
FieldOfKey fieldOfKey(const QString &key, Criteria criteria = Criteria::Vdi2230);

} // namespace torvex
