#include "outputnames.h"

QString snapshotName(int number)
{
    return QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_%1.png").arg(number);
}

QStringList motionFrameNames()
{
    QStringList names;
    for (int index = 0; index < 30; ++index)
        names << QStringLiteral("motion-%1.png").arg(index, 2, 10, QLatin1Char('0'));
    return names;
}
