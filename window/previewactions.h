#ifndef PREVIEWACTIONS_H
#define PREVIEWACTIONS_H

#include <QString>

class QWidget;

// The preview reaches no game and no tool: these buttons only explain themselves.
QString startGameTipText();
QString autoTrainTipText();
QString autoPkTipText();

// Shows text 12 px above the button's top-left corner, wherever the window is now.
void showPreviewTip(QWidget *window, QWidget *button, const QString &text);

// A modal dialog that explains where the game window size is chosen.
void openConfigDialog(QWidget *window);

#endif
