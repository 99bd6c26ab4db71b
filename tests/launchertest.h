#ifndef LAUNCHERTEST_H
#define LAUNCHERTEST_H

#include <QApplication>
#include <QFontDatabase>
#include <QtTest>

// A test main that prepares the application the way the launcher's own main
// does: no high-DPI scaling, and the bold Tahoma from the resources.
#define LAUNCHER_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);                              \
        QApplication app(argc, argv);                                                              \
        QFontDatabase::addApplicationFont(                                                         \
            QStringLiteral(":/data/Res/UI_GRELMOSVATH_NET/TAHOMABD.TTF"));                         \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

#endif
