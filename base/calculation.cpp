#include "base/calculation.h"

#include "base/number_format.h"

namespace torvex {

namespace {

constexpr qint16 kChosen = CalculationState::kChosen;

} // namespace

Calculation::Calculation(CalculationState &state, QObject *parent) : QObject(parent), m_state(state) {}

void Calculation::startUp()
{
    m_lamps = {};
    m_calculateShown = false;
    m_state.nutFactor = kDefaultNutFactor;
    m_state.yieldShare = kDefaultYieldShare;
    box(ValueBox::NutFactor) = formatNumber(m_state.nutFactor);
    box(ValueBox::PercentYield) = formatNumber(double(m_state.yieldShare) * 100);
    runSelectionProgressUpdate();
    emit changed();
}

void Calculation::runSelectionProgressUpdate()
{
    const qint16 progress = m_state.selectionProgress();
    const bool noneChosen = progress < kChosen;
    const bool oneChosen = progress >= kChosen;
    const bool bothChosen = progress >= 2 * kChosen;
    m_lamps.red = noneChosen;
    m_lamps.green = bothChosen;
    // Yellow is never put out here but by green: a yellow lit by way B (the thread window
    // opened from the "Thread Form" caption) stays beside red.
    if (oneChosen)
        m_lamps.yellow = true;
    if (m_lamps.green)
        m_lamps.yellow = false;
    // Once shown, Calculate stays: the marks never go back.
    if (bothChosen)
        m_calculateShown = true;
}

void Calculation::zeroTorque()
{
    box(ValueBox::Torque) = formatNumber(0);
    m_shownTorque.reset();
}

void Calculation::beginThreadChoice(ThreadOpening way)
{
    if (way == ThreadOpening::WayB) {
        m_lamps.green = false;
        m_lamps.yellow = true;
        m_lamps.red = false;
    }
    zeroTorque();
    emit changed();
}

void Calculation::clickThread(const ThreadRecord &record)
{
    m_state.thread = record;
    emit changed();
}

void Calculation::takeThread()
{
    const ThreadRecord &t = m_state.thread;
    box(ValueBox::ThreadForm) = t.designation;
    box(ValueBox::MajorDia) = formatNumber(t.value(BasicMajorDia));
    box(ValueBox::PitchDia) = formatNumber(t.value(BasicPitchDia));
    box(ValueBox::MinorDia) = formatNumber(t.value(BasicMinorDiaInt));
    box(ValueBox::MinorSection) = formatNumber(t.value(MinorSectionArea));
    box(ValueBox::TensileArea) = formatNumber(t.value(TensileStressArea));
    if (t.system != m_shownSystem)
        m_captionUnit = t.system == ThreadSystem::Metric ? TorqueUnit::NewtonMetres : TorqueUnit::FootPounds;
    // The yield box names its unit by the thread beside it: taken in another system's unit, the
    // one stored value is shown in this one's.
    if (t.system != m_shownSystem && !box(ValueBox::YieldStrength).isEmpty())
        box(ValueBox::YieldStrength) = strengthNumberText(m_state.yield(), strengthUnitBeside(t.system));
    m_shownSystem = t.system;
    if (t.value(BasicMajorDia) > 0)
        m_state.threadMark = kChosen;
    runSelectionProgressUpdate();
    emit changed();
}

void Calculation::cancelThreadChoice(const ThreadRecord &atOpening)
{
    m_state.thread = atOpening;
    emit changed();
}

MaterialChoice Calculation::materialChoice() const
{
    return {m_state.materialName, m_state.yieldStrength, m_state.materialMark, m_state.yieldMpa};
}

void Calculation::clickMaterial(const std::optional<std::pair<QString, float>> &found)
{
    if (found)
        clickMaterial(std::make_pair(found->first, Strength{found->second, StrengthUnit::Ksi}));
    else
        clickMaterial(std::optional<std::pair<QString, Strength>>());
}

void Calculation::clickMaterial(const std::optional<std::pair<QString, Strength>> &found)
{
    if (found) {
        m_state.materialName = found->first;
        m_state.setYield(found->second);
    }
    if (m_state.yieldStrength > 0)
        m_state.materialMark = kChosen;
    emit changed();
}

void Calculation::takeMaterial(const QString &name, const QString &category, float yieldStrength)
{
    takeMaterial(name, category, Strength{yieldStrength, StrengthUnit::Ksi});
}

void Calculation::takeMaterial(const QString &name, const QString &category, const Strength &yield)
{
    m_state.materialName = name;
    m_state.setYield(yield);
    box(ValueBox::Material) = name;
    box(ValueBox::YieldStrength) = strengthNumberText(yield, strengthUnitBeside(m_shownSystem));
    box(ValueBox::MaterialCategory) = category;
    if (m_state.yieldStrength > 0)
        m_state.materialMark = kChosen;
    runSelectionProgressUpdate();
    zeroTorque();
    emit changed();
}

void Calculation::cancelMaterialChoice(const MaterialChoice &atOpening)
{
    m_state.materialName = atOpening.name;
    m_state.yieldStrength = atOpening.yieldStrength;
    m_state.yieldMpa = atOpening.yieldMpa;
    m_state.materialMark = atOpening.mark;
    zeroTorque();
    emit changed();
}

void Calculation::takeNutFactor(const QString &text, float value)
{
    m_state.nutFactor = value;
    box(ValueBox::NutFactor) = text;
    zeroTorque();
    emit changed();
}

void Calculation::resetNutFactor() { takeNutFactor(formatNumber(kDefaultNutFactor), kDefaultNutFactor); }

void Calculation::setYieldShare(float yieldShare)
{
    m_state.yieldShare = yieldShare;
    box(ValueBox::PercentYield) = formatNumber(double(yieldShare) * 100);
    zeroTorque();
    emit changed();
}

void Calculation::calculate()
{
    const TorqueDisplay t = mainWindowTorque(m_state);
    m_captionUnit = t.unit;
    box(ValueBox::Torque) = formatNumber(t.wholeNumber);
    m_shownTorque = t;
    emit changed();
}

void Calculation::updateSelectionProgress()
{
    runSelectionProgressUpdate();
    emit changed();
}

} // namespace torvex
