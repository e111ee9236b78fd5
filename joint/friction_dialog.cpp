#include "joint/friction_dialog.h"

#include "base/calculation.h"
#include "joint/joint_details.h"
#include "joint/joint_details_names.h"
#include "ui/main_window_access.h"
#include "ui/widgets.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvex {

namespace {

constexpr int kMessageWidth = 260;
constexpr int kFieldWidth = 60; // the inputs and the result alike

// FrictionK: three fields, the nut factor they give as the user types, and Use K.
class FrictionDialog : public QDialog {
public:
    FrictionDialog(MainWindowAccess &main, QWidget *parent) : QDialog(parent), m_main(main)
    {
        styleWindow(this, Qt::Dialog);
        setObjectName(QString::fromLatin1(frictionwin::kWindow));
        setWindowTitle(QStringLiteral("Nut Factor from Friction"));

        auto *layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto *form = new QFormLayout;
        const CalculationState &state = m_main.calculation().state();
        m_muThread = addField(form, frictionwin::kMuThread, QStringLiteral("Thread friction coefficient μt:"),
                              QStringLiteral("0.15"));
        m_muHead = addField(form, frictionwin::kMuHead, QStringLiteral("Under-head friction coefficient μb:"),
                            QStringLiteral("0.15"));
        // In the thread's own unit, as its diameters are.
        const bool metric = state.thread.system == ThreadSystem::Metric && state.threadMark == CalculationState::kChosen;
        m_bearing = addField(form, frictionwin::kBearingDia,
                             metric ? QStringLiteral("Mean bearing diameter Db, mm:") : QStringLiteral("Mean bearing diameter Db, in.:"),
                             defaultBearingText(state));
        m_bearing->setToolTip(QStringLiteral("Of the head or nut face; 1.25 D for a hex 1.5 D across flats"));
        m_value = new QLabel(this);
        m_value->setObjectName(QString::fromLatin1(frictionwin::kValue));
        m_value->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_value->setIndent(2);
        m_value->setFixedWidth(kFieldWidth);
        setLabelBackground(m_value, palette().color(QPalette::Base));
        form->addRow(QStringLiteral("Nut factor K:"), m_value);
        layout->addLayout(form);

        m_message = new QLabel(this);
        m_message->setObjectName(QString::fromLatin1(frictionwin::kMessage));
        m_message->setWordWrap(true);
        m_message->setFixedWidth(kMessageWidth);
        m_message->setTextFormat(Qt::PlainText);
        layout->addWidget(m_message);

        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        m_useK = new QPushButton(QStringLiteral("&Use K"), this);
        m_useK->setObjectName(QString::fromLatin1(frictionwin::kUseK));
        m_useK->setDefault(true);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QString::fromLatin1(frictionwin::kCancel));
        buttons->addWidget(m_useK);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        connect(m_useK, &QPushButton::clicked, this, &FrictionDialog::onUseK);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        onInputChanged();
    }

private:
    QLineEdit *addField(QFormLayout *form, const char *name, const QString &caption, const QString &text)
    {
        auto *field = new QLineEdit(text, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setFixedWidth(kFieldWidth);
        connect(field, &QLineEdit::textChanged, this, &FrictionDialog::onInputChanged);
        form->addRow(caption, field);
        return field;
    }

    FrictionNutFactor result() const
    {
        return frictionNutFactor(m_main.calculation().state(), m_muThread->text(), m_muHead->text(), m_bearing->text());
    }

    void onInputChanged()
    {
        const FrictionNutFactor r = result();
        m_value->setText(r.nutFactor ? nutFactorText(*r.nutFactor) : QString());
        m_message->setText(r.error);
        m_useK->setEnabled(r.nutFactor.has_value());
    }

    void onUseK()
    {
        const FrictionNutFactor r = result();
        if (!r.nutFactor)
            return;
        // Rounded as written, so box and calculation hold the same three decimals.
        const QString text = nutFactorText(*r.nutFactor);
        m_main.calculation().takeNutFactor(text, text.toFloat());
        accept();
    }

    MainWindowAccess &m_main;
    QLineEdit *m_muThread = nullptr;
    QLineEdit *m_muHead = nullptr;
    QLineEdit *m_bearing = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_useK = nullptr;
};

} // namespace

void openFrictionNutFactor(MainWindowAccess &main, QWidget *parent)
{
    FrictionDialog dialog(main, parent);
    dialog.exec();
}

} // namespace torvex
