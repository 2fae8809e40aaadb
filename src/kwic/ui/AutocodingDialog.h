// "Autocoding using Content Categories": codes every paragraph or sentence in which the engine finds a
// category of the current dictionary with that category's code of the codebook.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace vx
{

class Session;
struct MainState;

class AutocodingDialog : public QDialog
{
    Q_OBJECT
public:
    // Codes the session's open project with the categories of its last run; the dictionary is the main
    // window's model in use.
    AutocodingDialog(Session& session, const MainState& main, QWidget* parent = nullptr);

    QComboBox* RetrieveWhat = nullptr;
    QPushButton* OkButton = nullptr;

    // OK: the whole run with its question and its summary.
    void acceptChoices();

private:
    Session& session_;
    const MainState& main_;
};

} // namespace vx
