#ifndef EXITSTATUS_H
#define EXITSTATUS_H

// The exit statuses of the command-line modes and of the review: the only
// report they give.
enum ExitStatus {
    Success = 0,
    SnapshotNotSaved = 1,
    CheckFailed = 2,
    FrameNotSaved = 3,
    ReportNotWritten = 4,
};

#endif
