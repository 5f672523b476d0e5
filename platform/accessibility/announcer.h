#pragma once

#include <QLabel>

namespace tabulox {

// A line that a screen reader speaks each time something is announced through it, while the
// keyboard focus and the typing stay where they are. It is a notification to assistive technology
// and draws nothing on the screen, so it may sit anywhere, as small as one pixel.
class Announcer final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Announcer)

public:
    explicit Announcer(QWidget* parent);
    ~Announcer() override;

    // Speaks `text`, also when it is the same as the last one.
    void Announce(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tabulox
