#include "base/calculation.h"

namespace torvex {

Calculation::Calculation(CalculationState &state, QObject *parent) : QObject(parent), m_state(state) {}

void Calculation::clickThread(const ThreadRecord &record)
{
    m_state.thread = record;
    emit changed();
}

void Calculation::acceptThread()
{
    if (m_state.thread.value(BasicMajorDia) > 0)
        m_state.threadMark = CalculationState::kChosen;
    emit changed();
}

void Calculation::clickMaterial(const std::optional<std::pair<QString, float>> &found)
{
    if (found) {
        m_state.materialName = found->first;
        m_state.yieldStrength = found->second;
    }
    if (m_state.yieldStrength > 0)
        m_state.materialMark = CalculationState::kChosen;
    emit changed();
}

void Calculation::takeMaterialYield(float yieldStrength)
{
    m_state.yieldStrength = yieldStrength;
    if (m_state.yieldStrength > 0)
        m_state.materialMark = CalculationState::kChosen;
    emit changed();
}

void Calculation::setNutFactor(float nutFactor)
{
    m_state.nutFactor = nutFactor;
    emit changed();
}

void Calculation::setYieldFraction(float yieldFraction)
{
    m_state.yieldFraction = yieldFraction;
    emit changed();
}

qint16 Calculation::updateSelectionProgress()
{
    m_state.selectionProgress = static_cast<qint16>(m_state.materialMark + m_state.threadMark);
    emit changed();
    return m_state.selectionProgress;
}

void Calculation::setShownTorque(const std::optional<TorqueDisplay> &torque)
{
    m_shownTorque = torque;
    emit changed();
}

} // namespace torvex
