/*
 * Command-line tool that loads the title font and paints the background and two sizes of icon into
 * a folder as PNG files. It exits with 1 on wrong arguments, an unreadable font or any failed
 * write, and with 0 otherwise.
 */
#include "backgroundpainter.h"
#include "iconpainter.h"
#include "lettering.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

bool save(const QImage &image, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    // The folder is not created here, so a missing output folder fails at this point.
    QTextStream(stderr) << "artgen: cannot write " << path << '\n';
    return false;
}

}

int main(int argc, char *argv[])
{
    // QRawFont and the painting code need a gui application object to exist before they run.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Paints the launcher's background picture and icons."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("title-font"), QStringLiteral("Font file for the title lettering."));
    parser.addPositionalArgument(QStringLiteral("output-dir"), QStringLiteral("Folder that receives the PNG files."));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        parser.showHelp(1);

    const Lettering lettering(arguments.at(0));
    // The font is checked before any painting, so a bad font file writes no files at all.
    if (!lettering.isValid()) {
        QTextStream(stderr) << "artgen: cannot load the font " << arguments.at(0) << '\n';
        return 1;
    }
    const QDir output(arguments.at(1));
    const IconPainter icon;
    // The && chain stops at the first failed save, so files after a failure are never written.
    const bool written = save(BackgroundPainter(lettering).render(), output, QStringLiteral("background-v1.png"))
        && save(icon.render(1254), output, QStringLiteral("icon.png"))
        && save(icon.render(48), output, QStringLiteral("icon-48.png"));
    return written ? 0 : 1;
}
