// The two dialogs of saving clusters: "Export Clusters to Dictionaries" asks for the smallest cluster worth
// exporting, "Save Clusters" for the case variable that receives each case's cluster.
#pragma once

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vx
{

struct ClusterCountStatus {
    int qualifying = 0;
    QString text; // "2 clusters out of 3"
    bool okEnabled = false;
};
// Of clusters 1..k (itemClusters[i] the cluster of item i, index 0 unused), how many hold at least
// minItems items.
ClusterCountStatus SaveClusterStatus(const std::vector<int>& itemClusters, int k, int minItems);

class SaveClusterDialog : public QDialog
{
    Q_OBJECT
public:
    SaveClusterDialog(const std::vector<int>& itemClusters, int clusterCount, QWidget* parent = nullptr);
    void updateStatus();

    QLabel* minItemsLabel = nullptr;
    QSpinBox* MinItems = nullptr;
    QLabel* itemsLabel = nullptr;
    QLabel* statusLine = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    std::vector<int> itemClusters_;
    int clusterCount_ = 0;
};

class SaveCaseClusterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SaveCaseClusterDialog(QWidget* parent = nullptr);
    // OK: the name must make a variable name; otherwise "Invalid var name" and the dialog stays.
    void accept() override;

    QLabel* varNameLabel = nullptr;
    QLineEdit* VarName = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vx
