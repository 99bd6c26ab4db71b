#ifndef OUTPUTNAMES_H
#define OUTPUTNAMES_H

#include <QString>
#include <QStringList>

// The switches of the modes that write files, and the folder that the review
// writes into by default.
extern const QString Verify;
extern const QString MotionExport;
extern const QString Snapshot;
extern const QString Review;
extern const QString ReviewFolder;

// Where a mode started in the folder writes: the review into its folder below
// it, the other modes into the folder itself.
QString outputFolder(const QString &mode, const QString &folder);

// The name that the snapshot with this number takes.
QString snapshotName(int number);

// motion-00.png … motion-29.png, the files of a motion export.
QStringList motionFrameNames();

#endif
