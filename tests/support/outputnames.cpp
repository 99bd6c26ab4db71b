/*
 * Holds the mode switches and the names of the files the modes write, so tests can compute where
 * output appears.
 */
#include "outputnames.h"

const QString Verify = QStringLiteral("--verify");
const QString MotionExport = QStringLiteral("--motion-export");
const QString Snapshot = QStringLiteral("--snapshot");
const QString Review = QStringLiteral("--tamsil-review");
const QString ReviewFolder = QStringLiteral("tamsil-review");

QString outputFolder(const QString &mode, const QString &folder)
{
    // Given the folder /t, --tamsil-review gives /t/tamsil-review and every other mode gives /t.
    return mode == Review ? folder + QLatin1Char('/') + ReviewFolder : folder;
}

QString snapshotName(int number)
{
    // Number 3 gives VESKAR_OSMEN_ULVANE_demo_ver_3.png.
    return QStringLiteral("VESKAR_OSMEN_ULVANE_demo_ver_%1.png").arg(number);
}

QStringList motionFrameNames()
{
    QStringList names;
    // Index 5 gives motion-05.png, with padding to two digits.
    for (int index = 0; index < 30; ++index)
        names << QStringLiteral("motion-%1.png").arg(index, 2, 10, QLatin1Char('0'));
    return names;
}
