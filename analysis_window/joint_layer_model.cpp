#include "analysis_window/joint_layer_model.h"

#include "base/number_format.h"
#include "ui/widgets.h"

#include <QColor>

namespace torvex {

JointLayerModel::JointLayerModel(QObject *parent) : QAbstractTableModel(parent) {}

QColor JointLayerModel::problemColour() { return QColor(255, 190, 190); }

void JointLayerModel::setMaterials(const QVector<LayerMaterial> &materials)
{
    beginResetModel();
    m_materials = materials;
    endResetModel();
}

void JointLayerModel::refreshMaterials(const QVector<LayerMaterial> &materials)
{
    if (materials == m_materials)
        return;
    m_materials = materials;
    if (!m_layers.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_layers.size()) - 1, kLayerColumnCount - 1));
}

void JointLayerModel::setUnits(UnitSystem units)
{
    if (units == m_units)
        return;
    m_units = units;
    emit headerDataChanged(Qt::Horizontal, 0, kLayerColumnCount - 1);
}

std::optional<double> JointLayerModel::tableModulus(const QString &material) const
{
    for (const LayerMaterial &m : m_materials)
        if (m.name == material)
            return m.modulus;
    return std::nullopt;
}

QStringList JointLayerModel::materialChoices() const
{
    QStringList names;
    for (const LayerMaterial &m : m_materials)
        names << m.name;
    names << kOtherMaterial;
    return names;
}

void JointLayerModel::setLayers(const QVector<LayerEntry> &layers)
{
    beginResetModel();
    m_layers = layers;
    m_problems.clear();
    endResetModel();
    emit layersChanged();
}

int JointLayerModel::addLayer(int row)
{
    LayerEntry entry{QString(), kOtherMaterial, QString()};
    if (row >= 0 && row < m_layers.size())
        entry = m_layers[row];
    const int at = row >= 0 && row < m_layers.size() ? row + 1 : int(m_layers.size());
    beginInsertRows(QModelIndex(), at, at);
    m_layers.insert(at, entry);
    if (at <= m_problems.size())
        m_problems.insert(at, QVector<QString>());
    endInsertRows();
    emit layersChanged();
    return at;
}

bool JointLayerModel::removeLayer(int row)
{
    if (row < 0 || row >= m_layers.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_layers.remove(row);
    if (row < m_problems.size())
        m_problems.remove(row);
    endRemoveRows();
    emit layersChanged();
    return true;
}

bool JointLayerModel::moveLayer(int row, bool up)
{
    const int other = up ? row - 1 : row + 1;
    if (row < 0 || row >= m_layers.size() || other < 0 || other >= m_layers.size())
        return false;
    // Qt's move names the row a moved row goes before: one down is before the row after next.
    const int first = std::min(row, other);
    beginMoveRows(QModelIndex(), first + 1, first + 1, QModelIndex(), first);
    std::swap(m_layers[row], m_layers[other]);
    if (std::max(row, other) < m_problems.size())
        std::swap(m_problems[row], m_problems[other]);
    endMoveRows();
    emit layersChanged();
    return true;
}

void JointLayerModel::setProblems(const QVector<QVector<QString>> &problems)
{
    if (problems == m_problems)
        return;
    m_problems = problems;
    if (!m_layers.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_layers.size()) - 1, kLayerColumnCount - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
}

QString JointLayerModel::problem(int row, LayerColumn column) const
{
    if (row < 0 || row >= m_problems.size() || int(column) >= m_problems[row].size())
        return QString();
    return m_problems[row][int(column)];
}

QString JointLayerModel::shownModulus(const LayerEntry &layer) const
{
    if (const std::optional<double> e = tableModulus(layer.material))
        return formatNumber(*e);
    return layer.modulus;
}

int JointLayerModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_layers.size()); }

int JointLayerModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kLayerColumnCount; }

QVariant JointLayerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_layers.size() || index.column() >= kLayerColumnCount)
        return QVariant();
    const LayerEntry &layer = m_layers[index.row()];
    const LayerColumn column = LayerColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (column) {
        case LayerColumn::Thickness: return layer.thickness;
        case LayerColumn::Material: return layer.material;
        case LayerColumn::Modulus: return shownModulus(layer);
        }
        break;
    case Qt::TextAlignmentRole:
        if (column == LayerColumn::Material)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        if (!problem(index.row(), column).isEmpty())
            return problemColour();
        break;
    case Qt::ToolTipRole:
        if (const QString p = problem(index.row(), column); !p.isEmpty())
            return plainToolTip(p);
        if (column == LayerColumn::Modulus && tableModulus(layer.material))
            return plainToolTip(tr("The modulus of %1 from the clamped-material table; choose \"Other\" to type one")
                                    .arg(layer.material));
        break;
    default:
        break;
    }
    return QVariant();
}

bool JointLayerModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_layers.size())
        return false;
    LayerEntry &layer = m_layers[index.row()];
    const QString text = value.toString();
    switch (LayerColumn(index.column())) {
    case LayerColumn::Thickness:
        if (layer.thickness == text)
            return true;
        layer.thickness = text;
        break;
    case LayerColumn::Material:
        if (layer.material == text)
            return true;
        // Leaving a table material for "Other" starts from its modulus, ready to be changed.
        if (text == kOtherMaterial)
            layer.modulus = shownModulus(layer);
        layer.material = text;
        break;
    case LayerColumn::Modulus:
        if (tableModulus(layer.material))
            return false; // the table's, not typed
        if (layer.modulus == text)
            return true;
        layer.modulus = text;
        break;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kLayerColumnCount - 1));
    emit layersChanged();
    return true;
}

Qt::ItemFlags JointLayerModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_layers.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (LayerColumn(index.column()) != LayerColumn::Modulus || !tableModulus(m_layers[index.row()].material))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant JointLayerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (LayerColumn(section)) {
    case LayerColumn::Thickness: return m_units == UnitSystem::Metric ? tr("Thickness (mm)") : tr("Thickness (in.)");
    case LayerColumn::Material: return tr("Material");
    case LayerColumn::Modulus: return m_units == UnitSystem::Metric ? tr("Modulus (GPa)") : tr("Modulus (Mpsi)");
    }
    return QVariant();
}

} // namespace torvex
