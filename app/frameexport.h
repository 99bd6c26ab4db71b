#ifndef FRAMEEXPORT_H
#define FRAMEEXPORT_H

class QWidget;
class VeskarUlvaneMotion;

// Freezes the background animation at offsetMs and lets it repaint once, so
// that the next rendering of the window shows that instant, without hover.
void freezeBackground(VeskarUlvaneMotion &background, int offsetMs);

// --motion-export: motion-00.png to motion-29.png, the background frozen at
// 0 to 2900 ms. Returns 0, or 3 at the first frame that cannot be saved.
int runMotionExport(QWidget &window, VeskarUlvaneMotion &background);

// --snapshot: the window at 1200 ms under the first free numbered name.
// Returns 0 when saved, else 1.
int runSnapshot(QWidget &window, VeskarUlvaneMotion &background);

#endif
