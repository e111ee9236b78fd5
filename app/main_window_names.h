#pragma once

#include <QString>

namespace torvex {

// The main window's value boxes Text1 to Text12, by what they show.
enum class ValueBox {
    ThreadForm = 1,
    MajorDia,
    PitchDia,
    MinorDia,
    MinorSection,
    TensileArea,
    Material,
    YieldStrength,
    MaterialCategory,
    Torque,
    NutFactor,
    PercentYield,
};
constexpr int kValueBoxCount = static_cast<int>(ValueBox::PercentYield);

// The object name of a value box: "Text1" to "Text12".
inline QString valueBoxName(ValueBox box) { return QStringLiteral("Text%1").arg(static_cast<int>(box)); }

// Object names of the main window that users' tools and the tests find it by.
namespace mainwin {
inline constexpr char kWindow[] = "Form1";
inline constexpr char kClientArea[] = "ClientArea";
inline constexpr char kThreadCaption[] = "Label1";    // "Thread Form": double-click opens the thread window, way B
inline constexpr char kMaterialCaption[] = "Label7";  // "Material": double-click opens the material window
inline constexpr char kTorqueCaption[] = "Label12";
inline constexpr char kThreadButton[] = "Command3D1";
inline constexpr char kMaterialButton[] = "Command3D3";
inline constexpr char kCalculate[] = "Command3D2";
inline constexpr char kGreenLamp[] = "Picture1";
inline constexpr char kYellowLamp[] = "Picture2";
inline constexpr char kRedLamp[] = "Picture3";
// Menus and items
inline constexpr char kFileMenu[] = "mnuFile";
inline constexpr char kPrint[] = "mnuFPrint";
inline constexpr char kExit[] = "mnuFExit";
inline constexpr char kReferenceMenu[] = "mnuRef";
inline constexpr char kBoltHeadMenu[] = "mnuRefBH";
inline constexpr char kProfile[] = "mnuRefPro";
inline constexpr char kTorqueChart[] = "mnuRefChart";
inline constexpr char kOptionsMenu[] = "mnuOptions";
inline constexpr char kNutFactorMenu[] = "mnuONut";
inline constexpr char kNutFactorDefault[] = "mnuONut1";
inline constexpr char kNutFactorTable[] = "mnuONut2";
inline constexpr char kPercentMenu[] = "mnuOPerc";
inline constexpr char kPercentDefault[] = "mnuOPerc1";
inline constexpr char kPercentUserMenu[] = "mnuOPerc2";
inline constexpr char kHelpMenu[] = "mnuHelp";
inline constexpr char kHelpContents[] = "mnuHContent";
inline constexpr char kAbout[] = "mnuHAbout";
} // namespace mainwin

} // namespace torvex
