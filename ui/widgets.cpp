#include "ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace torvex {

QFont timesFont(double pointSize, bool bold)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

void styleWindow(QWidget *window, Qt::WindowType kind, const std::optional<QColor> &background)
{
    window->setWindowFlags(kind | kFrameHints);
    if (background) {
        // Top-level windows paint their background themselves; only the colour changes.
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, *background);
        window->setPalette(pal);
    }
    window->setFont(timesFont());
}

void ClickLabel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(e);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(e);
}

void ChoiceList::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QListWidget::selectionChanged(selected, deselected);
    // Only a real selection counts: focus alone makes an entry current without choosing it.
    if (!selected.isEmpty())
        emit entryChosen();
}

void ChoiceList::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex hit = indexAt(e->position().toPoint());
    const bool wasSelected = hit.isValid() && selectionModel()->isSelected(hit);
    QListWidget::mousePressEvent(e);
    // A click on the entry that is already selected changes nothing in the view, but the
    // user has chosen it again.
    if (e->button() == Qt::LeftButton && wasSelected && selectionModel()->isSelected(hit))
        emit entryChosen();
}

void ChoiceList::mouseDoubleClickEvent(QMouseEvent *e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
        emit entryTaken();
}

void ChoiceList::keyPressEvent(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentItem() && currentItem()->isSelected()) {
        emit entryTaken();
        return;
    }
    QListWidget::keyPressEvent(e);
}

ClickLabel *makeLabel(QWidget *parent, const LabelSpec &spec)
{
    auto *l = new ClickLabel(spec.text, parent);
    l->setObjectName(QString::fromLatin1(spec.name));
    l->setGeometry(spec.geometry);
    l->setAlignment(spec.alignment);
    l->setWordWrap(spec.wrap);
    l->setFont(timesFont());
    l->setTextFormat(Qt::PlainText);
    l->setFocusPolicy(Qt::NoFocus);
    if (spec.border) {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setLineWidth(1);
    }
    return l;
}

void setLabelBackground(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
}

} // namespace torvex
