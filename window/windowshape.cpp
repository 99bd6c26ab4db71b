#include "window/windowshape.h"

#include <QBitmap>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>

// Headless platforms have no window to shape, and warn when asked to.
static bool platformShapesWindows()
{
    return QGuiApplicationPrivate::platformIntegration()->hasCapability(QPlatformIntegration::WindowMasks);
}

void shapeWindowToBackground(QWidget *background)
{
    if (!platformShapesWindows())
        return;
    // The background composites its effects onto the picture with source-atop,
    // so any rendering of it carries the picture's own alpha. Only fully
    // transparent pixels match the mask colour: the picture's faint edge stays,
    // which an alpha mask with its threshold at half opacity would cut away.
    const QRegion picture(background->grab().createMaskFromColor(Qt::transparent));
    QWidget *window = background->window();
    window->setMask(picture.translated(background->mapTo(window, QPoint(0, 0))));
}
