// The help viewer: the pages of the user's manual in a text browser of the program's own, with Back,
// Forward, Contents and a search over the manual's index. The program shows its help here rather than in
// a web browser: it works on machines without one, keeps the page's section ("#options") that desktop
// launchers drop from file addresses, and stays inside the program's look.
#pragma once

#include "mainwindow/program/HelpSearch.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace vx
{

class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    // The manual's folder: where index.html and search-index.js lie.
    explicit HelpViewer(const QString& manualFolder, QWidget* parent = nullptr);

    // Shows a page of the manual ("crosstab.html#options").
    void showPage(const QString& page);
    // The page shown, relative to the manual's folder, with its section ("crosstab.html#options").
    QString currentPage() const;
    // Lists the pages that hold every word of the query and shows the best one.
    void search(const QString& query);

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* searchEdit() const { return searchEdit_; }
    QListWidget* results() const { return results_; }

private:
    void followLink(const QUrl& url);

    QString folder_;
    QList<HelpIndexEntry> index_;
    QString indexError_;
    QTextBrowser* browser_;
    QLineEdit* searchEdit_;
    QListWidget* results_;
    QToolButton* back_;
    QToolButton* forward_;
};

} // namespace vx
