// Which page of the user's manual explains each window: F1 and the help menu look the pages up here, and
// the manual's tests check that every window of the program is listed and that its page exists.
#pragma once

#include <QList>
#include <QString>

namespace vx
{

struct HelpTopic {
    const char* key; // a window's class name (without namespace) or a main-window page's object name
    const char* page; // "crosstab.html" or "crosstab.html#options", relative to the manual's folder
};

// Every window class of the program with its page.
const QList<HelpTopic>& windowHelpTopics();
// The main window's pages and tabs by their object names ("PageCrosstab", "PageOptions"...).
const QList<HelpTopic>& mainPageHelpTopics();

// The page of a window class ("vx::CrosstabWindow" or "CrosstabWindow"); empty when not listed.
QString helpPageOfClass(const QString& className);
// The page of a main-window page or tab by its object name; empty when not listed.
QString helpPageOfMainPage(const QString& objectName);

// The manual's first page, its table of contents.
inline constexpr const char* kHelpContentsPage = "index.html";
// The page of the program's own changes in this version.
inline constexpr const char* kHelpWhatsNewPage = "whatsnew.html";

} // namespace vx
