#ifndef VERIFICATION_H
#define VERIFICATION_H

class Launcher;

// --verify: checks the live window, writes verification.json into the
// current folder and returns 0 when every check passed, else 2.
int runVerification(Launcher &launcher);

#endif
