#ifndef WINDOWSHAPE_H
#define WINDOWSHAPE_H

class QWidget;

// Gives the background's window the outline of the picture that the
// background draws: the window keeps only the pixels where the picture is not
// fully transparent, for what the user sees and for where presses land. On X11
// without a compositing manager a translucent window shows its transparent
// pixels black, and with one they still take every press.
//
// The shape lies where the background lies, so a window made larger than the
// background (maximised, for instance) gains no invisible area. Where the
// platform cannot shape windows (Qt's headless ones), the window keeps none.
void shapeWindowToBackground(QWidget *background);

#endif
