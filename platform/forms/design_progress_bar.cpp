#include "design_progress_bar.h"

#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

namespace tabulox {

DesignProgressBar::DesignProgressBar(QWidget* parent) : QProgressBar(parent) {}

void DesignProgressBar::paintEvent(QPaintEvent* event) {
    if (maximum() > minimum()) {
        QProgressBar::paintEvent(event);
        return;
    }
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    // An empty range of one step: the style draws an empty bar instead of starting its animation.
    option.maximum = option.minimum + 1;
    option.progress = option.minimum;
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_ProgressBar, option);
}

}  // namespace tabulox
