#ifndef OUTPUTNAMES_H
#define OUTPUTNAMES_H

#include <QString>
#include <QStringList>

// The name that the snapshot with this number takes.
QString snapshotName(int number);

// motion-00.png … motion-29.png, the files of a motion export.
QStringList motionFrameNames();

#endif
