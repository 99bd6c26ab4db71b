/*
 * Tooltip texts and a small modal dialog for buttons that only describe themselves. Tips are
 * placed relative to the button's current screen position.
 */
#include "window/previewactions.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

QString startGameTipText() { return QStringLiteral(u"Preview \u00b7 S\u1eb5n s\u00e0ng v\u00e0o game"); }
QString autoTrainTipText() { return QStringLiteral(u"Preview \u00b7 Auto Train"); }
QString autoPkTipText() { return QStringLiteral(u"Preview \u00b7 Auto PK"); }

void showPreviewTip(QWidget *window, QWidget *button, const QString &text)
{
    QToolTip::showText(button->mapToGlobal(QPoint(0, -12)), text, window);
}

void openConfigDialog(QWidget *window)
{
    // All widgets here are locals. They are destroyed in reverse order of declaration, children
    // before the dialog, so each one is deleted exactly once.
    QDialog dialog(window);
    dialog.setWindowTitle(QStringLiteral(u"C\u1ea5u H\u00ecnh \u00b7 Preview"));
    QVBoxLayout layout(&dialog);
    QLabel label(QStringLiteral(u"Ch\u1ecdn c\u1eeda s\u1ed5 game b\u1eb1ng hai n\u00fat radio tr\u00ean giao di\u1ec7n."));
    layout.addWidget(&label);
    QPushButton button(QStringLiteral(u"\u0110\u1ed3ng \u00fd"));
    layout.addWidget(&button);
    // Clicking the button accepts the dialog, which ends exec().
    QObject::connect(&button, &QAbstractButton::clicked, &dialog, &QDialog::accept);
    // exec() blocks until the dialog is accepted or closed.
    dialog.exec();
}
