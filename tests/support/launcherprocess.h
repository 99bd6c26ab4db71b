#ifndef LAUNCHERPROCESS_H
#define LAUNCHERPROCESS_H

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The built launcher that CTest names in LAUNCHER_EXECUTABLE, or nothing when
// that names no program.
QString launcherExecutable();

// Starts the program in the folder; its standard output is dropped, its
// errors go to the test's own.
void startIn(QProcess &process, const QString &folder, const QString &program, const QStringList &arguments,
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The exit status, or -1 when the process did not end normally in time; one
// that runs on is killed.
int finish(QProcess &process, int timeoutMs = 60000);

// Starts the program in the folder and waits for its exit status, as finish().
int runIn(const QString &folder, const QString &program, const QStringList &arguments,
          const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Arguments for bash that run `setup`, which reads `value` as $1, and then the program.
QStringList afterShellSetup(const QString &setup, const QString &value, const QString &program,
                            const QStringList &arguments);

#endif
