/*
 * Disables high-DPI scaling before the application exists, loads the bundled font, then builds,
 * settles and runs the launcher.
 */
#include "app/launcher.h"

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/data/Res/UI_GRELMOSVATH_NET/TAHOMABD.TTF"));

    Launcher launcher;
    launcher.showAndSettle();
    return launcher.run();
}
