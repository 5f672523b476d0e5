#include "first_use.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QString>

#ifdef TABULOX_HAVE_QPA_HEADERS
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>
#endif

#include <cstring>

namespace tabulox {

bool PrepareKeyboardInput() {
#ifdef TABULOX_HAVE_QPA_HEADERS
    // Qt's public interface has no call that reaches the input method; its platform interface has.
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformInputContext* context = integration ? integration->inputContext() : nullptr;
    if (!context || std::strcmp(context->metaObject()->className(), "QComposeInputContext") != 0) return false;
    if (!context->inputMethodAccepted()) return false;
    // A press of the left Shift key (keysym 0xffe1) makes the compose input method read its table;
    // the table ignores modifier keys, so its state stays as it was, and the event goes no further.
    constexpr quint32 kShiftLeftKeysym = 0xffe1;
    const QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 0, kShiftLeftKeysym, 0);
    context->filterEvent(&shift);
    return true;
#else
    return false;
#endif
}

void PrepareGlyphs(const QFont& font, const QString& text) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(0, 0, text);
}

}  // namespace tabulox
