#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QListWidgetItem;
class QWidget;

namespace torvex::test {

// A temporary program directory holding fixture files written by the test itself.
class FixtureDir {
public:
    FixtureDir();
    QString path() const { return m_dir.path(); }
    // Writes `content` as the file `name`; returns its full path.
    QString write(const QString &name, const QByteArray &content);

private:
    QTemporaryDir m_dir;
};

// Clicks (or double-clicks) a list entry with the mouse, as the user would.
void clickItem(QListWidgetItem *item);
void doubleClickItem(QListWidgetItem *item);

// Runs `action` on the next modal dialog once it is showing (polling from a timer),
// so tests can drive windows that run their own event loop with exec().
void whenModalShows(std::function<void(QWidget *modal)> action, int timeoutMs = 5000);

} // namespace torvex::test
