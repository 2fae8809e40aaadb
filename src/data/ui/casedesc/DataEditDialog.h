// The "Data Editing" form: the document editor edits one value of one case in it, as a single line,
// a choice among value labels, or a rich text.
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>
#include <QSize>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;

namespace vx
{

class DataEditDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit DataEditDialog(const ProjectContext& project, QWidget* parent = nullptr);

    // Which editor shows: the single-line edit, the value-label list, or the rich-text panel.
    enum class Mode { SingleLine, LabelList, RichText };
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    QLabel* NameLabel;
    QLineEdit* ValueEdit;
    QComboBox* EditList;
    QWidget* dbMemoPanel;
    QTextEdit* dbMemo;
    QToolBar* dbToolbar;
    QToolBar* dbToolBar2;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    // Remembered sizes of the two modes, kept for the whole run.
    static QSize richTextSize;
    static QSize singleLineSize;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public slots:
    void reject() override;

private:
    bool richMode() const;
    void applyRememberedSize();
    Mode m_mode = Mode::SingleLine;
    bool m_applyingSize = false;
};

} // namespace vx
