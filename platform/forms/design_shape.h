#pragma once

#include <QColor>
#include <QWidget>

namespace tabulox {

// A shape control: a filled rectangle, optionally rounded, with a thin border (`border` pixels).
class DesignShape final : public QWidget {
    Q_OBJECT

public:
    DesignShape(bool rounded, QColor fill, QWidget* parent, int border = 1);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool rounded_;
    QColor fill_;
    int border_;
};

}  // namespace tabulox
