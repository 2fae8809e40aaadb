// The report window: a small rich-text word processor in which the retrieval windows compose a
// printable report from the top down; the user edits, prints, saves it or keeps it as a page of the
// project's report store.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QTextEdit;
class QTextDocumentFragment;
class QPushButton;
class QMenuBar;
class QToolBar;

class QPrinter;

namespace vx
{

class DataModule;
class ReportRuler;
class Settings;

class ReportWindow : public QDialog
{
    Q_OBJECT
public:
    // The report is kept as a page of the data module's report store; the settings give the largest
    // document the window opens.
    ReportWindow(DataModule& data, const Settings& settings, QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Composing operations.
    // Empties the editor: Arial 9 points by default, page margins of 720 twips.
    void ClearText();
    // A new justified paragraph with a left indent in twips.
    void AddText(const QString& text, int indent);
    // A new right-aligned paragraph.
    void AddRightText(const QString& text);
    // Text at the end of the last paragraph: kind 1 in the reference colour, 3 bold.
    void AppendText(const QString& text, int kind);
    // A piece of rich text as new paragraphs with a left indent in twips.
    void AddFragment(const QTextDocumentFragment& fragment, int indent);

    QTextEdit* RtfMemo = nullptr;
    QPushButton* Keep1 = nullptr;
    QPushButton* CloseButton = nullptr;
    QMenuBar* MainMenu = nullptr;
    // The editor's commands (files, clipboard, search), and under them the paragraph and character formats.
    QToolBar* ToolBar = nullptr;
    QToolBar* FormatBar = nullptr;
    // Above the editor: the indents and tab stops of the paragraph at the cursor, dragged to set them.
    ReportRuler* Ruler = nullptr;

    // The colour of the reference lines (the editor's colour number 3).
    static QColor referenceColour();
    // Page margins in millimetres that the window prints with.
    double marginMillimetres() const { return marginMm_; }

    // Stores the report as a page titled "Keyword retrieval".
    void KeepClick();
    // Writes the report: ".rtf" as rich text, ".htm"/".html" as HTML, anything else as plain text.
    bool saveTo(const QString& fileName, QString* error = nullptr);
    // Reads a report saved so (by its extension); a file over the setting "Largest edited document" is
    // refused unread, the report shown stays.
    bool openFrom(const QString& fileName, QString* error = nullptr);

    // File names asked of the user (tests answer them); empty: cancelled.
    std::function<QString(bool save)> askFileName;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void print();
    void find(bool replace);
    void buildFormatTools();
    DataModule& data_;
    const Settings& settings_;
    QString fileName_;
    double marginMm_ = 12.7;
    bool started_ = false;
    // The page that Page setup chose and Print prints on.
    std::unique_ptr<QPrinter> printer_;
};

// The file Save as writes: the name as typed when its extension is one of the report's formats (rtf, htm,
// html, txt, which decide the format), else the name with the chosen type's extension added (0 rich text,
// 1 HTML, 2 text). An empty name stays empty (Cancel).
QString ReportFileName(const QString& typed, int chosenType);

} // namespace vx
