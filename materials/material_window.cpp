#include "materials/material_window.h"

#include "base/calculation.h"
#include "base/number_format.h"
#include "materials/material_table.h"
#include "ui/main_window_access.h"
#include "ui/widgets.h"

#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

namespace torvex {

namespace {

// Paints the names with their mixed numbers kept on one line; the entries keep the names.
class MaterialNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return keepMixedNumbersTogether(QStyledItemDelegate::displayText(value, locale));
    }
};

} // namespace

MaterialWindow::MaterialWindow(MainWindowAccess &main, const AppServices &services, QWidget *parent)
    : QDialog(parent), m_main(main), m_services(services), m_materialAtOpening(main.calculation().materialChoice())
{
    setObjectName(QString::fromLatin1(materialwin::kWindow));
    setWindowTitle(QStringLiteral("Material Database"));
    styleWindow(this, Qt::Dialog);
    setModal(true);
    setFixedSize(222, 172);

    m_list = new ChoiceList(this);
    m_list->setObjectName(QString::fromLatin1(materialwin::kList));
    m_list->setGeometry(0, 16, 222, 80);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long names wrap rather than scroll: the end of a name is often the size range that
    // decides the strength, and a horizontal scroll bar would cover the last row.
    m_list->setWordWrap(true);
    m_list->setUniformItemSizes(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setItemDelegate(new MaterialNameDelegate(m_list));
    // Shaded every other entry, so the second line of a wrapped name is not read as a name.
    m_list->setAlternatingRowColors(true);
    connect(m_list, &ChoiceList::entryChosen, this, &MaterialWindow::onEntryChosen);
    connect(m_list, &ChoiceList::entryTaken, this, &MaterialWindow::onTakeOver);

    // The yield in the unit beside the main window's thread: MPa beside a metric one.
    const bool metric = m_main.calculation().shownThreadSystem() == ThreadSystem::Metric;
    makeLabel(this, {materialwin::kYieldCaption, metric ? QStringLiteral("Selected Yield, MPa") : QStringLiteral("Selected Yield, ksi"),
                     {40, 104, 97, 17}, Qt::AlignRight | Qt::AlignTop});
    m_yield = makeLabel(this, {materialwin::kYield, QString(), {144, 104, 33, 17}, Qt::AlignCenter, true, false});
    setLabelBackground(m_yield, windowGrey());

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::fromLatin1(materialwin::kOk));
    ok->setGeometry(72, 144, 49, 25);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::fromLatin1(materialwin::kCancel));
    cancel->setGeometry(120, 144, 49, 25);
    for (QPushButton *b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(ok, &QPushButton::clicked, this, &MaterialWindow::onTakeOver);
    connect(cancel, &QPushButton::clicked, this, &MaterialWindow::reject);

    setTabOrder(m_list, ok);
    setTabOrder(ok, cancel);
    fillList();
}

void MaterialWindow::fillList()
{
    m_list->clear();
    const MaterialRead table = readMaterialTable(m_services.dataDir);
    if (table.error) {
        m_openingProblem = table.error->message();
        return;
    }
    m_list->addItems(sortedMaterialNames(table.records));
    markCutEntries(m_list);
}

void MaterialWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_openingProblem.isEmpty()) {
        const QString message = m_openingProblem;
        m_openingProblem.clear();
        QTimer::singleShot(0, this, [this, message] { m_services.warnUser(this, message); });
    }
}

void MaterialWindow::onEntryChosen()
{
    const MaterialRead table = readMaterialTable(m_services.dataDir);
    if (table.error) {
        m_services.warnUser(this, table.error->message());
        return;
    }
    std::optional<std::pair<QString, Strength>> found;
    if (QListWidgetItem *item = m_list->currentItem())
        if (const MaterialRecord *r = lastMaterialNamed(table.records, item->text()))
            found = std::make_pair(r->name, r->yield());
    Calculation &calc = m_main.calculation();
    calc.clickMaterial(found);
    setValueText(m_yield, strengthNumberText(calc.state().yield(), strengthUnitBeside(calc.shownThreadSystem())));
}

void MaterialWindow::onTakeOver()
{
    const MaterialRead table = readMaterialTable(m_services.dataDir);
    if (table.error) {
        // A failed read leaves everything as it was; the window stays open.
        m_services.warnUser(this, table.error->message());
        return;
    }
    const MaterialRecord *chosen = &table.records.front(); // nothing selected: the file's first record
    if (QListWidgetItem *item = m_list->currentItem(); item && item->isSelected()) {
        chosen = lastMaterialNamed(table.records, item->text());
        if (!chosen) {
            // The file was replaced since the list was filled: taking another record instead
            // would hand over a material the user never chose.
            m_services.warnUser(this, TableError{materialFileName(), 0,
                                                 QStringLiteral("the material %1 is no longer in the file").arg(quotedValue(item->text()))}
                                          .message());
            return;
        }
    }
    m_main.calculation().takeMaterial(chosen->name, chosen->category, chosen->yield());
    accept();
}

void MaterialWindow::reject()
{
    m_main.calculation().cancelMaterialChoice(m_materialAtOpening);
    QDialog::reject();
}

} // namespace torvex
