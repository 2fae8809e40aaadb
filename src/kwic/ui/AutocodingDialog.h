// "Autocoding using Content Categories": codes every paragraph or sentence in which the engine finds a
// category of the current dictionary with that category's code of the codebook.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace vx
{

class Session;

class AutocodingDialog : public QDialog
{
    Q_OBJECT
public:
    // Codes the session's open project with the categories of its last run.
    explicit AutocodingDialog(Session& session, QWidget* parent = nullptr);

    QComboBox* RetrieveWhat = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // OK: the whole run with its question and its summary.
    void BitBtn1Click();

private:
    Session& session_;
};

} // namespace vx
