#include "materials/material_window.h"

#include "base/calculation.h"
#include "base/number_format.h"
#include "materials/material_table.h"
#include "ui/main_window_access.h"
#include "ui/widgets.h"

#include <QCollator>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace torvex {

MaterialWindow::MaterialWindow(MainWindowAccess &main, const AppServices &services, QWidget *parent)
    : QDialog(parent), m_main(main), m_services(services)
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
    connect(m_list, &ChoiceList::entryChosen, this, &MaterialWindow::onEntryChosen);
    connect(m_list, &ChoiceList::entryTaken, this, &MaterialWindow::onTakeOver);

    makeLabel(this, {materialwin::kYieldCaption, QStringLiteral("Selected Yield, ksi"), {40, 104, 97, 17}, Qt::AlignRight | Qt::AlignTop});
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
    // The list keeps its names sorted; equal names stay separate entries.
    QStringList names;
    for (const MaterialRecord &r : table.records)
        names << r.name;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    m_list->addItems(names);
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
    std::optional<std::pair<QString, float>> found;
    if (QListWidgetItem *item = m_list->currentItem())
        if (const MaterialRecord *r = lastMaterialNamed(table.records, item->text()))
            found = std::make_pair(r->name, r->yieldStrength);
    Calculation &calc = m_main.calculation();
    calc.clickMaterial(found);
    m_yield->setText(formatNumber(calc.state().yieldStrength));
}

void MaterialWindow::onTakeOver()
{
    const MaterialRead table = readMaterialTable(m_services.dataDir);
    if (table.error) {
        // A failed read leaves everything as it was; the window stays open.
        m_services.warnUser(this, table.error->message());
        return;
    }
    const MaterialRecord *chosen = nullptr;
    if (QListWidgetItem *item = m_list->currentItem(); item && item->isSelected())
        chosen = lastMaterialNamed(table.records, item->text());
    if (!chosen)
        chosen = &table.records.front();
    m_main.takeMaterial(chosen->name, chosen->category, chosen->yieldStrength);
    accept();
}

} // namespace torvex
