// The document conversion wizard's window: the documents to convert, the data file to write, Convert.
#pragma once

#include "import/DocumentListImport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vx
{

class ConversionWizardWindow : public QDialog
{
    Q_OBJECT
public:
    ConversionWizardWindow(QString settingsFile, DocumentFileReader read, QWidget* parent = nullptr);

    QListWidget* Documents = nullptr;
    QLineEdit* DataFile = nullptr;
    QCheckBox* WithLocation = nullptr;
    QCheckBox* WithDate = nullptr;
    QPushButton* ConvertBtn = nullptr;
    QPushButton* StopBtn = nullptr;

    void addDocuments(const QStringList& files);
    // Converts the listed documents into the data file and names it in the settings file; the window
    // closes with OK on success.
    void ConvertBtnClick();

private:
    void refreshButtons();
    QString settingsFile_;
    DocumentFileReader read_;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    bool stop_ = false;
};

} // namespace vx
