#include "window_page.h"

#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace tabulox {

namespace {

// Hides the text cursors of the text boxes while the page is drawn: a blinking caret is no part
// of a printed report. A box without interaction draws none; a cursor of width 0 would still
// come out as a hairline on paper.
class HiddenTextCursors {
public:
    explicit HiddenTextCursors(QWidget& clientArea) {
        for (QPlainTextEdit* box : clientArea.findChildren<QPlainTextEdit*>()) {
            flags_.emplace_back(box, box->textInteractionFlags());
            box->setTextInteractionFlags(Qt::NoTextInteraction);
        }
    }
    ~HiddenTextCursors() {
        for (const auto& [box, flags] : flags_) box->setTextInteractionFlags(flags);
    }
    HiddenTextCursors(const HiddenTextCursors&) = delete;
    HiddenTextCursors& operator=(const HiddenTextCursors&) = delete;

private:
    std::vector<std::pair<QPlainTextEdit*, Qt::TextInteractionFlags>> flags_;
};

// Paper is white and ink is dark, whatever colours the desktop's theme gives the window on screen:
// a dark theme's light text in dark boxes would come out as dark blocks on the page. The colours
// the window sets for itself stay, as they were chosen for the page or for a background the
// design fixes.
class PaperColours {
public:
    explicit PaperColours(QWidget& clientArea)
        : clientArea_(clientArea),
          hadOwnPalette_(clientArea.testAttribute(Qt::WA_SetPalette)),
          saved_(clientArea.palette()) {
        struct Paper {
            QPalette::ColorRole Role;
            QColor Colour;
        };
        const Paper paperColours[] = {
            {QPalette::Window, Qt::white},     {QPalette::Base, Qt::white},    {QPalette::AlternateBase, Qt::white},
            {QPalette::Button, Qt::white},     {QPalette::Light, Qt::white},   {QPalette::Midlight, Qt::white},
            {QPalette::Mid, Qt::gray},         {QPalette::Dark, Qt::darkGray}, {QPalette::Shadow, Qt::black},
            {QPalette::WindowText, Qt::black}, {QPalette::Text, Qt::black},    {QPalette::ButtonText, Qt::black},
        };
        QPalette paper = saved_;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (const Paper& colour : paperColours)
                if (!hadOwnPalette_ || !saved_.isBrushSet(group, colour.Role))
                    paper.setColor(group, colour.Role, colour.Colour);
        clientArea.setPalette(paper);
    }
    ~PaperColours() { clientArea_.setPalette(hadOwnPalette_ ? saved_ : QPalette()); }
    PaperColours(const PaperColours&) = delete;
    PaperColours& operator=(const PaperColours&) = delete;

private:
    QWidget& clientArea_;
    bool hadOwnPalette_;
    QPalette saved_;
};

}  // namespace

void PaintClientArea(QWidget& clientArea, QPainter& painter, const QRectF& page) {
    // QWidget::render into a printer goes through a screen-resolution pixmap. Recorded into a
    // picture first, the widgets' paint commands reach the printer as they are: vector text.
    QPicture picture;
    // Polished as a window is before it is first shown: a window never shown yet is laid out for
    // the page as it would be on screen.
    clientArea.ensurePolished();
    {
        const HiddenTextCursors noCursors(clientArea);
        const PaperColours paper(clientArea);
        QPainter recorder(&picture);
        clientArea.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    const QSizeF size = clientArea.size();
    if (size.isEmpty() || page.isEmpty()) return;
    const qreal scale = std::min({1.0, page.width() / size.width(), page.height() / size.height()});

    painter.save();
    // The page is laid out as the window is: a window mirrored for a language written right to
    // left, which renders itself mirrored, stands at the page's top right.
    const qreal left = clientArea.isRightToLeft() ? page.right() - size.width() * scale : page.left();
    painter.translate(left, page.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(), size));
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

}  // namespace tabulox
