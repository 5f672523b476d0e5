#pragma once

#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace tabulox {

// A status bar as assistive technology sees it; on the screen it draws nothing and takes no clicks.
// A screen reader speaks an announcer inside it without naming a role, and leaves the progress of a
// bar gathered into it unspoken until the learner asks (Orca's defaults).
class AccessibleStatusBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessibleStatusBar)

public:
    explicit AccessibleStatusBar(QWidget* parent);
    ~AccessibleStatusBar() override;

    // Assistive technology finds `bar` inside this status bar, while on the screen the bar stays
    // where it is; this status bar lies over it, as large. The bar shares this one's parent.
    void Gather(QProgressBar* bar);
    const QList<QPointer<QProgressBar>>& Gathered() const { return gathered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FollowGathered();

    QList<QPointer<QProgressBar>> gathered_;
};

}  // namespace tabulox
