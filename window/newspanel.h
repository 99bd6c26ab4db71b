#ifndef NEWSPANEL_H
#define NEWSPANEL_H

#include <QByteArray>
#include <QString>

class QWebView;
class QWidget;

// Makes the news view see-through over the background and imposes the user
// style sheet of the chosen colour set (dark text unless lightText).
void styleNewsView(QWebView *view, bool lightText);

QByteArray newsUserStyleSheet(bool lightText);

// The built-in news page; both "%1" stand for the page colour.
QString newsHtml();

// The news is an offline demo: a link click shows a tip instead of navigating.
void showOfflineNewsTip(QWidget *window, QWebView *view);

#endif
