// The classification window's "Apply" page: a typed or opened document, a list of document files, the
// cases of the open project or the records of another data file classified with the learned model, and
// the results stored back as variables of that data file.
#pragma once

#include <QCoreApplication>

#include "classification/Apply.h"
#include "classification/StoreResults.h"
#include "classification/ui/ClassificationPublish.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QVariant;
class QWidget;

namespace vx
{

class Session;
class VfpTable;
struct ClassificationControls;

// What the Apply page acts on in the classification window, handed in by it.
struct ApplyTargets {
    ClassificationControls& ui; // the page's controls are made into it; the learning method chosen
    Session& session; // the open project, whose cases are classified and given the results
    LearnedClassifierView learned; // the model that classifies, learned whole again after fold learning
    std::function<int(QDialog&)> runDialog;
    // The window's seams (unset, the open dialog and an engine clone): the open dialogs (caption, filter),
    // and the items the engine finds in a text with its token count.
    const std::function<QString(const QString& caption, const QString& filter)>& chooseOpenFile;
    const std::function<QString(const QString& text, double& tokens)>& analyzeText;
    QWidget& parent; // owns the page's dialogs and connections
};

class ClassificationApply
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationApply)

public:
    explicit ClassificationApply(ApplyTargets targets);
    ~ClassificationApply();

    // Makes the page and its controls (ClassifyWhat .. ExternalGrid) on the controls' notebook.
    void buildApplyPage();

    enum ClassifyKind { SingleDocument = 0, ListOfDocuments = 1, CurrentDataFile = 2, ExternalDataFile = 3 };
    void ClassifyBtnClick();
    void ClassifyWhatChange();
    void OpenBtnClick();
    void EditBtnClick();
    void CheckButtons();
    void DataExportBtnClick();
    void ClassificationGridSelectCell(int row);
    // The external table's grid: a row chosen moves the table and the result grid to its record.
    void ExternalGridSelectCell(int row);
    // Opens a ".dbf" table or a ".qpj" package as the external data file (the open dialog's second half):
    // the text fields are chosen, the result grid emptied. False when the file is missing or unreadable.
    bool OpenExternalDataFile(const QString& path);
    void setFileList(const QStringList& files);
    // The rows of the last Classify: the classified name or record, the prediction and its scores.
    struct ApplyRow {
        QString name;
        qint64 record = 0;
        bool classified = false;
        Prediction prediction;
    };
    const std::vector<ApplyRow>& applyResults() const { return applyRows_; }

    // The items the engine finds in a text ("item=frequency" lines) and its token count, through the
    // analyzeText seam or the engine clone given.
    QString classifyTextItems(const QString& text, double& tokens, quint32 clone);

private:
    void ClassifyTheText(int row, QString text, bool withPreprocessing, quint32 clone);
    void setResultHeaders(const Prediction& p, int classes);
    void closeExternalTable();
    void fillExternalGrid();
    void showExternalRecord();
    QString externalRecordText();
    void StoreResultsInProject(const QList<StoredVariable>& vars);
    void StoreResultsInExternalTable(const QList<StoredVariable>& vars);
    bool askStoreQuestion(const QList<StoredVariable>& vars, const std::function<bool(const QString&)>& exists);
    QHash<qint64, const Prediction*> storedPredictions() const;
    void writeStoredValues(const QList<StoredVariable>& vars, const Prediction& p,
        const std::function<void(const QString&, const QVariant&)>& set);
    void UpdateProjectPackage(const QString& package);

    ApplyTargets t_;
    QStringList files_;
    std::vector<ApplyRow> applyRows_;
    std::unique_ptr<VfpTable> externalTable_;
    QString externalFile_; // as chosen
    QString externalTablePath_; // the table opened (in the work folder for a package)
    QStringList textFields_;
    bool busy_ = false;
    bool classified_ = false; // the grid holds results of Classify
};

} // namespace vx
