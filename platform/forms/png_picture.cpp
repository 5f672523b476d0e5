#include "png_picture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <initializer_list>

namespace tabulox {

namespace {

// Qt's own styles, whose extension buttons take their pictures from Qt's resources.
class PngPictureStyle final : public QProxyStyle {
public:
    explicit PngPictureStyle(const QString& desktopStyle) : QProxyStyle(desktopStyle) {
        const QString name = baseStyle()->name();
        ownPictures_ = name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
                       name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (!ownPictures_) return QProxyStyle::standardIcon(icon, option, widget);
        const bool mirrored = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        const auto pictures = [](const char* name, std::initializer_list<int> sizes) {
            QIcon pictured;
            for (const int size : sizes)
                pictured.addPixmap(PngPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                                  .arg(QLatin1String(name))
                                                  .arg(size)));
            return pictured;
        };
        switch (icon) {
            case SP_ToolBarHorizontalExtensionButton:
                return pictures(mirrored ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32});
            case SP_ToolBarVerticalExtensionButton: return pictures("toolbar-ext-v", {5, 10, 20});
            default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    // Qt's own styles lay out a button's icon and text as one group in the middle, but in a
    // layout from right to left they align the text to the right without marking it absolute, so
    // the text is mirrored once more, to the left edge, away from its icon: the message boxes' OK
    // in Arabic, Persian and Hebrew. The two are drawn here as the group they should be, the icon
    // on the right, each by the desktop's style alone.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonLabel || !button || button->direction != Qt::RightToLeft || button->icon.isNull() ||
            button->text.isEmpty() || button->features.testFlag(QStyleOptionButton::HasMenu)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The spacing Qt's styles and QPushButton's size hint put between the two.
        constexpr int kIconSpacing = 4;
        const int iconWidth = button->icon.actualSize(button->iconSize).width();
        const int textWidth =
            button->fontMetrics.boundingRect(button->rect, Qt::TextShowMnemonic, button->text).width();
        const int groupWidth = std::min(button->rect.width(), iconWidth + kIconSpacing + textWidth);
        const int left = button->rect.left() + (button->rect.width() - groupWidth) / 2;

        QStyleOptionButton icon(*button);
        icon.text.clear();
        icon.rect = QRect(left + groupWidth - iconWidth, button->rect.top(), iconWidth, button->rect.height());
        QProxyStyle::drawControl(element, &icon, painter, widget);
        QStyleOptionButton text(*button);
        text.icon = QIcon();
        text.rect = QRect(left, button->rect.top(), groupWidth - iconWidth - kIconSpacing, button->rect.height());
        QProxyStyle::drawControl(element, &text, painter, widget);
    }

private:
    bool ownPictures_ = false;
};

}  // namespace

void UseStyleWithPngPictures() {
    if (dynamic_cast<PngPictureStyle*>(QApplication::style())) return;
    QApplication::setStyle(new PngPictureStyle(QApplication::style()->name()));
}

QString DesktopStyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* proxy = dynamic_cast<const PngPictureStyle*>(style)) style = proxy->baseStyle();
    return style->name();
}

QPixmap PngPicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace tabulox
