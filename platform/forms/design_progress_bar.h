#pragma once

#include <QProgressBar>

namespace tabulox {

// A progress bar. With a maximum no greater than its minimum it is empty and still: Qt's own bar
// shows that range as a busy animation that never ends, and the drill's progress maximum can be 0.
class DesignProgressBar final : public QProgressBar {
    Q_OBJECT

public:
    explicit DesignProgressBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tabulox
