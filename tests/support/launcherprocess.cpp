/*
 * These helpers find the launcher named by LAUNCHER_EXECUTABLE, start it in a folder with a chosen
 * environment, and wait for an exit status, killing a run that overstays.
 */
#include "launcherprocess.h"

#include <QFileInfo>

QString launcherExecutable()
{
    const QString program = qEnvironmentVariable("LAUNCHER_EXECUTABLE");
    // An unset variable, or one naming a program that is not executable, gives an empty string.
    return QFileInfo(program).isExecutable() ? program : QString();
}

void startIn(QProcess &process, const QString &folder, const QString &program, const QStringList &arguments,
             const QProcessEnvironment &environment)
{
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
}

int finish(QProcess &process, int timeoutMs)
{
    // A program that never started gives -1 without waiting.
    if (process.error() == QProcess::FailedToStart)
        return -1;
    // waitForFinished() fails on a process that has ended already.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    // A crash counts as -1 rather than returning an exit code.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int runIn(const QString &folder, const QString &program, const QStringList &arguments,
          const QProcessEnvironment &environment)
{
    QProcess process;
    startIn(process, folder, program, arguments, environment);
    return finish(process);
}

QStringList afterShellSetup(const QString &setup, const QString &value, const QString &program,
                            const QStringList &arguments)
{
    // With setup mkdir "$1", value out, program /bin/launcher and the argument --verify, bash sees
    // $0 as setup and $1 as out. Shift then leaves "$@" as /bin/launcher --verify, which exec runs
    // in place of the shell.
    return QStringList{QStringLiteral("-c"), setup + QStringLiteral(" && shift && exec \"$@\""),
                       QStringLiteral("setup"), value, program}
        + arguments;
}
