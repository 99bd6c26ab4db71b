/*
 * Runs the xdotool program with a 15-second limit and turns its output into an optional string.
 * The pointer helpers prefix a mousemove so that moving and pressing happen in one xdotool call.
 * waitForMappedWindow and windowGeometry turn search and getwindowgeometry output into a window id
 * and a rectangle.
 */
#include "xdotool.h"

#include <QHash>
#include <QProcess>

namespace {

const int xdotoolTimeoutMs = 15000;

QString pointerCommand(const QString &command, QPoint at)
{
    // The point (10, 20) with "click 1" gives "mousemove 10 20 click 1", which xdotool runs as one
    // chained command.
    return QStringLiteral("mousemove %1 %2 ").arg(at.x()).arg(at.y()) + command;
}

bool succeeds(const QString &commandLine)
{
    return xdotool(words(commandLine)).has_value();
}

} // namespace

QStringList words(const QString &line)
{
    return line.split(QLatin1Char(' '));
}

std::optional<QString> xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // A run that overstays is killed and reaped, and the call reports failure.
    if (!process.waitForFinished(xdotoolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    // A nonzero exit, such as a search that finds nothing, counts as failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool pressAt(QPoint at) { return succeeds(pointerCommand(QStringLiteral("mousedown 1"), at)); }
bool clickAt(QPoint at) { return succeeds(pointerCommand(QStringLiteral("click 1"), at)); }
bool moveTo(QPoint at) { return succeeds(QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y())); }
bool releaseButton() { return succeeds(QStringLiteral("mouseup 1")); }

QString waitForMappedWindow(const QString &name)
{
    // --sync makes search wait until a match exists. When several ids are printed, only the first
    // line is kept, and a failure gives an empty string.
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), name})
        .value_or(QString())
        .section(QLatin1Char('\n'), 0, 0);
}

QRect windowGeometry(const QString &id)
{
    const QString shell =
        xdotool(words(QStringLiteral("getwindowgeometry --shell ") + id)).value_or(QString());
    QHash<QString, int> values;
    // Output such as X=100, Y=50, WIDTH=960 and HEIGHT=640 on separate lines gives QRect(100, 50,
    // 960, 640). Keys that are not printed count as 0.
    for (const QString &line : shell.split(QLatin1Char('\n'))) {
        const int equals = line.indexOf(QLatin1Char('='));
        values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}
