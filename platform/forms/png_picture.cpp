#include "png_picture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>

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
