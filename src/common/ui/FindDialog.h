// The find box of the word lists: the text to find and three matching options. The main window
// connects findRequested to its find, which reads the box's Tag (the list to search) and options.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vx
{

class FindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    // The number of the list to search, set by the caller before showing the box.
    int Tag = 0;
    // The main window's "Case sensitive" option, set by the caller before showing the box.
    bool mainCaseSensitive = false;

    QLineEdit* FindText;
    QCheckBox* isStartOfString;
    QCheckBox* isWholeWord;
    QCheckBox* isCaseSensitive;
    QPushButton* findButton;
    QPushButton* cancelButton;

    // The text as the search uses it: upper case unless the search is case sensitive.
    QString searchText() const;

signals:
    void findRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vx
