/*
 * Provides the news view's page, its transparent style and a tooltip shown when a link is used.
 * newsHtml supplies the page; styleNewsView and newsUserStyleSheet force its colours and
 * transparency over it.
 */
#include "window/newspanel.h"

#include <QPalette>
#include <QToolTip>
#include <QUrl>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

QByteArray newsUserStyleSheet(bool lightText)
{
    const QByteArray text = lightText ? "#fff0d5" : "#402319";
    const QByteArray border = lightText ? "#706055" : "#b79876";
    // Every rule carries !important, so these colours override the page's own styles, including
    // the inline sheet from newsHtml.
    return "html,body{background:transparent!important;color:" + text
        + "!important;font:14px Georgia!important;} a{background:transparent!important;color:" + text
        + "!important;border-color:" + border
        + "!important;} a:hover{background:rgba(166,105,62,.18)!important;} small,.date{color:" + text
        + "!important;} li{border-color:" + border + "!important;}";
}

void styleNewsView(QWebView *view, bool lightText)
{
    QPalette palette = view->page()->palette();
    // The page's Base brush is set to transparent so the window's picture shows through behind the
    // text.
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::transparent, Qt::SolidPattern));
    view->page()->setPalette(palette);
    // Turning off WA_OpaquePaintEvent tells Qt the view does not cover its whole area, so the
    // widgets behind it are painted first.
    view->setAttribute(Qt::WA_OpaquePaintEvent, false);

    // QtWebKit reads a user style sheet from a data URL only when the URL names
    // its character set; without one it drops the sheet silently.
    const QByteArray url = "data:text/css;charset=utf-8;base64," + newsUserStyleSheet(lightText).toBase64();
    // Tolerant mode accepts the encoded URL as it is.
    view->settings()->setUserStyleSheetUrl(QUrl::fromEncoded(url, QUrl::TolerantMode));
}

QString newsHtml()
{
    // The caller fills both %1 placeholders with one colour through a single arg() call. The links
    // use the demo: scheme, which leads to no real page.
    return QStringLiteral(
        u"<html><head><meta charset='utf-8'><style>"
        u"body{margin:0;background:transparent;color:%1;font:14px Georgia;}"
        u"a{display:block;padding:7px 2px;color:%1;text-decoration:none;border-bottom:1px solid rgba(150,125,65,.25);}"
        u"a:hover{background:rgba(192,160,80,.15);}"
        u"small{float:right;font-size:11px;}"
        u"</style></head><body>"
        u"<a href='demo:news1'><small>18/11</small>\u25c6 Khai m\u1edf m\u00e1y ch\u1ee7 Veskar</a>"
        u"<a href='demo:news2'><small>18/11</small>\u25c6 S\u1ef1 ki\u1ec7n Grelm Tranh B\u00e1</a>"
        u"<a href='demo:news3'><small>17/11</small>\u25c6 C\u1eadp nh\u1eadt phi\u00ean b\u1ea3n m\u1edbi</a>"
        u"</body></html>");
}

void showOfflineNewsTip(QWidget *window, QWebView *view)
{
    const QString text = QStringLiteral(u"Tin t\u1ee9c minh h\u1ecda offline");
    // The tip is anchored 12 px above the view's top-left corner, mapped to global coordinates at
    // the moment of the call.
    QToolTip::showText(view->mapToGlobal(QPoint(0, -12)), text, window);
}
