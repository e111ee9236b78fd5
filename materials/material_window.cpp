#include "materials/material_window.h"

#include "app/calculation_state.h"
#include "app/main_window_access.h"
#include "app/number_format.h"
#include "app/widgets.h"
#include "materials/material_table.h"

#include <QCollator>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace torvex {

MaterialWindow::MaterialWindow(CalculationState &state, MainWindowAccess &main, const AppServices &services, QWidget *parent)
    : QDialog(parent), m_state(state), m_main(main), m_services(services)
{
    setObjectName(QStringLiteral("screw3"));
    setWindowTitle(QStringLiteral("Material Database"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(222, 172);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, windowGrey());
    setPalette(pal);
    setFont(timesFont());

    m_list = new ChoiceList(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(0, 16, 222, 80);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &ChoiceList::entryChosen, this, &MaterialWindow::onEntryChosen);
    connect(m_list, &ChoiceList::entryTaken, this, &MaterialWindow::onTakeOver);

    makeLabel(this, {"Label2", QStringLiteral("Selected Yield, ksi"), {40, 104, 97, 17}, Qt::AlignRight | Qt::AlignTop});
    m_yield = makeLabel(this, {"Label1", QString(), {144, 104, 33, 17}, Qt::AlignCenter, true, false});
    setLabelBackground(m_yield, windowGrey());

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(72, 144, 49, 25);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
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
    if (QListWidgetItem *item = m_list->currentItem()) {
        if (const MaterialRecord *r = lastMaterialNamed(table.records, item->text())) {
            m_state.yieldStrength = r->yieldStrength;
            m_state.materialName = r->name;
        }
    }
    if (m_state.yieldStrength > 0)
        m_state.materialMark = CalculationState::kChosen;
    m_yield->setText(formatNumber(m_state.yieldStrength));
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
    m_main.setValueBox(box::Material, chosen->name);
    m_main.setValueBoxNumber(box::YieldStrength, chosen->yieldStrength);
    m_state.yieldStrength = chosen->yieldStrength;
    m_main.setValueBox(box::MaterialCategory, chosen->category);
    if (m_state.yieldStrength > 0)
        m_state.materialMark = CalculationState::kChosen;
    m_main.runSelectionProgressUpdate();
    accept();
}

} // namespace torvex
