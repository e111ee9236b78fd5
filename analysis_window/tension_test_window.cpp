#include "analysis_window/tension_test_window.h"

#include "analysis/joint_analysis_names.h"
#include "base/number_format.h"
#include "joint/joint_details.h"
#include "joint/torque_tension_test.h"
#include "ui/app_services.h"
#include "ui/widgets.h"
#include "ui/window_guard.h"
#include "ui/window_fit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvex {

namespace {

class TensionTestWindow : public QWidget {
public:
    TensionTestWindow(const AppServices &services, TensionTestHooks hooks, QWidget *parent)
        : QWidget(parent, Qt::Window), m_services(services), m_hooks(std::move(hooks))
    {
        using namespace tensiontestwin;
        styleWindow(this, Qt::Window);
        setObjectName(QString::fromLatin1(kWindow));
        setWindowTitle(QStringLiteral("Torque-Tension Test"));
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        auto *fileRow = new QHBoxLayout;
        m_file = lineEdit(kFile, QString());
        m_file->setMinimumWidth(260);
        fileRow->addWidget(m_file, 1);
        QPushButton *browse = namedButton(this, kBrowse, QStringLiteral("&Browse..."));
        fileRow->addWidget(browse);
        form->addRow(QStringLiteral("Preloads (CSV, lbf):"), fileRow);
        m_torque = lineEdit(kTorque, m_hooks.torque > 0 ? formatNumber(m_hooks.torque) : QString());
        form->addRow(QStringLiteral("Effective torque T, in-lb:"), m_torque);
        m_diameter = lineEdit(kDiameter, m_hooks.diameter > 0 ? formatNumber(m_hooks.diameter) : QString());
        form->addRow(QStringLiteral("Nominal bolt diameter D, in.:"), m_diameter);
        layout->addLayout(form);

        m_statistics = new QPlainTextEdit(this);
        m_statistics->setObjectName(QString::fromLatin1(kStatistics));
        m_statistics->setReadOnly(true);
        m_statistics->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Room for a few lines on a small screen; the window opens tall enough for all of them.
        m_statistics->setMinimumHeight(m_statistics->fontMetrics().lineSpacing() * 6);
        layout->addWidget(m_statistics, 1);
        m_method = new QLabel(this);
        m_method->setObjectName(QString::fromLatin1(kMethod));
        m_method->setTextFormat(Qt::PlainText);
        m_method->setWordWrap(true);
        layout->addWidget(m_method);

        auto *buttons = new QHBoxLayout;
        m_take9095 = namedButton(this, kTake9095, QStringLiteral("Take Γ 90/95"));
        m_take9095->setToolTip(QStringLiteral("The preload band ±Γ 90/95 (NASA-STD-5020B Eq. 36)"));
        m_takeGreater = namedButton(this, kTakeGreater, QStringLiteral("Take the greater of Γ 90/95 and the method's"));
        m_takeGreater->setToolTip(QStringLiteral("The preload band ±max(Γ 90/95, u of the tightening method) "
                                                 "(NASA-STD-5020B Table 3, torque control)"));
        QPushButton *close = namedButton(this, kClose, QStringLiteral("Close"));
        buttons->addWidget(m_take9095);
        buttons->addWidget(m_takeGreater);
        buttons->addStretch(1);
        buttons->addWidget(close);
        layout->addLayout(buttons);

        connect(browse, &QPushButton::clicked, this, [this] {
            // The Joint Analysis window, whose child this is, is held too while the dialog runs.
            const WindowGuard owner(parentWidget());
            const QString path = m_services.askOpenFileName(this, QStringLiteral("CSV files (*.csv);;All files (*)"));
            if (owner.windowClosed())
                return;
            if (!path.isEmpty())
                m_file->setText(path);
        });
        connect(m_take9095, &QPushButton::clicked, this, [this] { take(false); });
        connect(m_takeGreater, &QPushButton::clicked, this, [this] { take(true); });
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        for (QLineEdit *f : {m_file, m_torque, m_diameter})
            connect(f, &QLineEdit::textChanged, this, &TensionTestWindow::workOut);
        workOut();
        const int lines = m_statistics->fontMetrics().lineSpacing();
        placeInScreen(this, sizeHint() + QSize(0, std::max(0, 20 * lines - m_statistics->sizeHint().height())));
    }

private:
    QLineEdit *lineEdit(const char *name, const QString &text)
    {
        auto *f = new QLineEdit(text, this);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    }

    // The statistics of the file as typed; the buttons only where there are some.
    void workOut()
    {
        m_stats.reset();
        QString why;
        const std::optional<double> torque = parseFieldNumber(m_torque->text());
        const std::optional<double> diameter = parseFieldNumber(m_diameter->text());
        if (m_file->text().trimmed().isEmpty())
            why = QStringLiteral("Choose a file of the preloads measured, one a line or a table of tests by bolts.");
        else if (!torque)
            why = QStringLiteral("The effective torque T is not a number.");
        else if (!diameter)
            why = QStringLiteral("The bolt diameter D is not a number.");
        else {
            TensionTestStatistics s = tensionTestOfFile(m_file->text().trimmed(), {*torque, *diameter});
            if (s.error.isEmpty())
                m_stats = s;
            else
                why = s.error;
        }
        m_statistics->setPlainText(m_stats ? tensionTestText(*m_stats) : why);
        showMethod();
    }

    void showMethod()
    {
        m_method->setText(QStringLiteral("The tightening method: %1.").arg(m_hooks.methodLabel()));
        const bool can = m_stats && m_stats->variation9095 < 1;
        m_take9095->setEnabled(can);
        m_takeGreater->setEnabled(can);
        if (m_stats && !can)
            m_method->setText(m_method->text() + QStringLiteral(" Γ 90/95 of 1 or more leaves no least preload: no band is taken."));
    }

    void take(bool greater)
    {
        showMethod();
        if (!m_stats || !m_take9095->isEnabled())
            return;
        const double gamma = greater ? std::max(m_stats->variation9095, m_hooks.methodScatter()) : m_stats->variation9095;
        m_hooks.take(gamma);
    }

    const AppServices &m_services;
    TensionTestHooks m_hooks;
    QLineEdit *m_file = nullptr;
    QLineEdit *m_torque = nullptr;
    QLineEdit *m_diameter = nullptr;
    QPlainTextEdit *m_statistics = nullptr;
    QLabel *m_method = nullptr;
    QPushButton *m_take9095 = nullptr;
    QPushButton *m_takeGreater = nullptr;
    std::optional<TensionTestStatistics> m_stats;
};

} // namespace

QWidget *newTensionTestWindow(const AppServices &services, TensionTestHooks hooks, QWidget *parent)
{
    return new TensionTestWindow(services, std::move(hooks), parent);
}

} // namespace torvex
