#pragma once

#include <QLine>
#include <QWidget>

namespace tabulox {

// A line control, mirrored in a window laid out right to left. Drawn in mask-pen mode when asked:
// each pixel becomes the line colour AND the colour beneath, as a rule drawn over pictures should
// (OR where the theme's line colour is lighter than its windows, so that the rule shows on a dark
// theme too).
class DesignLine final : public QWidget {
    Q_OBJECT

public:
    DesignLine(QLine pixels, int width, bool maskPen, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine line_;
    int width_;
    bool maskPen_;
};

}  // namespace tabulox
