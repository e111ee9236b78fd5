#pragma once

#include "analysis/joint_form_model.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include <optional>

namespace torvex {

// A clamped material offered in the layer table: its name and modulus, in the joint's units
// (Mpsi, or GPa for a metric joint).
struct LayerMaterial {
    QString name;
    double modulus = 0;
    bool operator==(const LayerMaterial &o) const { return name == o.name && modulus == o.modulus; }
};

enum class LayerColumn { Thickness, Material, Modulus };
inline constexpr int kLayerColumnCount = 3;

// The stack of clamped layers from the head down, for a table view that edits it: the
// thickness is typed, the material chosen (its modulus then comes from the table), and for
// "Other" the modulus is typed too. A cell that holds an input the analysis cannot use is
// shown on a colour of its own with the reason as its tooltip.
class JointLayerModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JointLayerModel(QObject *parent = nullptr);

    static QColor problemColour();

    // The units of the thickness and modulus columns (their headers say them): the joint's.
    void setUnits(UnitSystem units);

    // The materials offered; layers naming one no longer offered keep their name.
    void setMaterials(const QVector<LayerMaterial> &materials);
    // The table's values as read again, where they differ from those shown: the cells are
    // told, not reset, so an edit in progress goes on.
    void refreshMaterials(const QVector<LayerMaterial> &materials);
    const QVector<LayerMaterial> &materials() const { return m_materials; }
    std::optional<double> tableModulus(const QString &material) const;
    // The choices of the material column: the table's names, then "Other".
    QStringList materialChoices() const;

    void setLayers(const QVector<LayerEntry> &layers);
    const QVector<LayerEntry> &layers() const { return m_layers; }

    // A copy of the layer at `row` (or a new "Other" layer when there is none) below it; the
    // row of the new layer.
    int addLayer(int row);
    bool removeLayer(int row);
    // Swaps the layer with its neighbour above (up) or below; false at the end of the stack.
    bool moveLayer(int row, bool up);

    // The reason a cell cannot be used, shown at it; an empty text clears it.
    void setProblems(const QVector<QVector<QString>> &problems); // [row][column]
    QString problem(int row, LayerColumn column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The stack changed: a layer added, removed, moved or edited (once per change).
    void layersChanged();

private:
    QString shownModulus(const LayerEntry &layer) const;

    QVector<LayerMaterial> m_materials;
    QVector<LayerEntry> m_layers;
    QVector<QVector<QString>> m_problems;
    UnitSystem m_units = UnitSystem::Inch;
};

} // namespace torvex
