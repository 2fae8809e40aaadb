// Builds the controls of the co-occurrence window: the pager with its pages, the information line, the
// options page and the dendrogram page with its tool bar, picture, side panels and menu.
#include "cooccurrence/ui/CooccurrenceControls.h"

#include "clustering/SimilarityIndex.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "cooccurrence/ui/ImageZoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Fills a co-occurrence window with its child widgets, starting values, tooltips, translated
    // captions and object names, and keeps a pointer to nearly all of them in the window's own
    // members. The builders pass data to one another only through those members: the pager makes
    // the pages, the later builders look up a page's layout and add to it, and the menu hangs on
    // the picture made just before it. BuildCooccurrenceControls at the end therefore runs them in
    // a fixed order. No signals are connected here, and Qt's parent-child ownership frees the
    // widgets along with the window.
    QToolButton* dendrogramToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
    {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    }

    // Makes an empty page without a parent, since addTab gives it one later. The vertical layout
    // without margins matters: the builders of the options and dendrogram pages fetch it through
    // layout() and add to it, so a page without a layout would make them call through a null
    // pointer.
    QWidget* pagerPage(const char* name)
    {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        return w;
    }

    // Creates the seven pages before anything is put on them. The addTab calls fix the tab
    // positions, Options at 0, Dendrogram at 1 and so on to Statistics at 6, so inserting a page
    // in the middle shifts the index of those after it.
    void buildPager(CooccurrenceWindow& w, QVBoxLayout* layout)
    {
        w.DendroNotebook = new QTabWidget(&w);
        w.DendroNotebook->setObjectName(QStringLiteral("DendroNotebook"));
        w.AdvOfficePage1 = pagerPage("AdvOfficePage1");
        w.PageDendrogram = pagerPage("PageDendrogram");
        w.PageTopic = pagerPage("PageTopic");
        w.Page2D = pagerPage("Page2D");
        w.LinkPage = pagerPage("LinkPage");
        w.ProximityPage = pagerPage("ProximityPage");
        w.PageStat = pagerPage("PageStat");
        // The blank at the end of some captions is part of the source text under which the
        // translation is looked up. Trimming it here alone would lose the translated caption.
        w.DendroNotebook->addTab(w.AdvOfficePage1, QCoreApplication::translate("CooccurrenceControls", "Options "));
        w.DendroNotebook->addTab(w.PageDendrogram, QCoreApplication::translate("CooccurrenceControls", "Dendrogram "));
        w.DendroNotebook->addTab(w.PageTopic, QCoreApplication::translate("CooccurrenceControls", "Topic Modeling"));
        w.DendroNotebook->addTab(w.Page2D, QCoreApplication::translate("CooccurrenceControls", "Mapping"));
        w.DendroNotebook->addTab(w.LinkPage, QCoreApplication::translate("CooccurrenceControls", "Link Analysis"));
        w.DendroNotebook->addTab(
            w.ProximityPage, QCoreApplication::translate("CooccurrenceControls", "Proximity Plot "));
        w.DendroNotebook->addTab(w.PageStat, QCoreApplication::translate("CooccurrenceControls", "Statistics "));
        // Stretch 1 gives the pager all spare height; the information line added below it has
        // stretch 0 and keeps its own.
        layout->addWidget(w.DendroNotebook, 1);
    }

    // The line below the pages of a free window: a message, the gauge and Stop.
    void buildInfoPanel(CooccurrenceWindow& w, QVBoxLayout* layout)
    {
        // The panel, the gauge and the Stop button are each hidden on their own. Showing the panel
        // therefore brings up the message alone, and the other two stay away until they are shown
        // explicitly.
        w.InfoPanel = new QWidget(&w);
        w.InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
        auto* info = new QHBoxLayout(w.InfoPanel);
        info->setContentsMargins(4, 1, 4, 1);
        w.InfoText = new QLabel(w.InfoPanel);
        w.Gauge1 = new QProgressBar(w.InfoPanel);
        w.Gauge1->setObjectName(QStringLiteral("Gauge1"));
        // The gauge counts in whole percent.
        w.Gauge1->setRange(0, 100);
        w.Gauge1->setMaximumWidth(160);
        w.Gauge1->hide();
        w.StopButton = new QPushButton(QCoreApplication::translate("CooccurrenceControls", "Stop"), w.InfoPanel);
        w.StopButton->setObjectName(QStringLiteral("StopButton"));
        w.StopButton->setToolTip(QCoreApplication::translate("CooccurrenceControls", "Stop processing"));
        w.StopButton->hide();
        // The message takes the spare width, which keeps the gauge and Stop at the right edge.
        info->addWidget(w.InfoText, 1);
        info->addWidget(w.Gauge1);
        info->addWidget(w.StopButton);
        layout->addWidget(w.InfoPanel);
        w.InfoPanel->hide();
    }

    // What is clustered, and for keywords the kind of co-occurrence and the similarity index.
    void buildClusteringBox(CooccurrenceWindow& w, QWidget* page)
    {
        // Builds the form from top to bottom, so the order of the addRow calls is the order on
        // screen. Some controls get no row at all: they are hidden children that still hold a
        // value or can be reached by name.
        w.ChooseIndex = new QGroupBox(QCoreApplication::translate("CooccurrenceControls", "Clustering"), page);
        w.ChooseIndex->setObjectName(QStringLiteral("ChooseIndex"));
        auto* form = new QFormLayout(w.ChooseIndex);
        // The two radio buttons exclude each other because they share the parent ChooseIndex, with
        // no button group involved. Moving one of them to another parent would let both be checked
        // at once.
        w.ClusterWord = new QRadioButton(
            QCoreApplication::translate("CooccurrenceControls", "Keywords/Categories"), w.ChooseIndex);
        w.ClusterWord->setObjectName(QStringLiteral("ClusterWord"));
        w.ClusterWord->setChecked(true);
        w.ClusterRecords
            = new QRadioButton(QCoreApplication::translate("CooccurrenceControls", "Cases/Documents"), w.ChooseIndex);
        w.ClusterRecords->setObjectName(QStringLiteral("ClusterRecords"));
        form->addRow(w.ClusterWord);
        form->addRow(w.ClusterRecords);

        // The rows that concern keywords sit in a panel of their own, so one call can show or hide
        // them together. It starts visible and RecordClusterPanel starts hidden, which agrees with
        // ClusterWord being checked above.
        w.WordClusterPanel = new QWidget(w.ChooseIndex);
        w.WordClusterPanel->setObjectName(QStringLiteral("WordClusterPanel"));
        auto* words = new QFormLayout(w.WordClusterPanel);
        words->setContentsMargins(0, 0, 0, 0);
        w.ClusterOrderL = new QLabel(QCoreApplication::translate("CooccurrenceControls", "Type:"), w.WordClusterPanel);
        w.ClusterOrder = new QComboBox(w.WordClusterPanel);
        w.ClusterOrder->setObjectName(QStringLiteral("ClusterOrder"));
        // Position 0 is first order and position 1 is second order; code that reads currentIndex
        // depends on this sequence.
        w.ClusterOrder->addItems(
            { QCoreApplication::translate("CooccurrenceControls", "Word co-occurrence - First order"),
                QCoreApplication::translate("CooccurrenceControls", "Co-occurrence profile - Second order") });
        words->addRow(w.ClusterOrderL, w.ClusterOrder);
        w.OccIndicator = new QComboBox(w.WordClusterPanel);
        w.OccIndicator->setObjectName(QStringLiteral("OccIndicator"));
        w.OccIndicator->addItems({ QCoreApplication::translate("CooccurrenceControls", "Same case"),
            QCoreApplication::translate("CooccurrenceControls", "Same document"),
            QCoreApplication::translate("CooccurrenceControls", "Same paragraph"),
            QCoreApplication::translate("CooccurrenceControls", "Same sentence"),
            QCoreApplication::translate("CooccurrenceControls", "Window of n words") });
        // Adding items to an empty combo box selects the first one. Setting -1 clears that, so no
        // unit is chosen yet, and a later choice of position 0 still counts as a change and emits
        // the signal. Code that reads the index before then has to expect -1.
        w.OccIndicator->setCurrentIndex(-1);
        words->addRow(QCoreApplication::translate("CooccurrenceControls", "Occurrence:"), w.OccIndicator);
        w.WindowWordL
            = new QLabel(QCoreApplication::translate("CooccurrenceControls", "Number of words:"), w.WordClusterPanel);
        w.WindowWord = new QSpinBox(w.WordClusterPanel);
        w.WindowWord->setObjectName(QStringLiteral("WindowWord"));
        // The window of words runs from 2 to 999 and starts at 5; setValue clamps to the range in
        // force, so the range is set first.
        w.WindowWord->setRange(2, 999);
        w.WindowWord->setValue(5);
        w.WindowLimit = new QComboBox(w.WordClusterPanel);
        w.WindowLimit->setObjectName(QStringLiteral("WindowLimit"));
        w.WindowLimit->addItems({ QCoreApplication::translate("CooccurrenceControls", "same document"),
            QCoreApplication::translate("CooccurrenceControls", "same paragraph"),
            QCoreApplication::translate("CooccurrenceControls", "same sentence") });
        // This layout has no parent of its own; addRow below hands it to the form. The spin box
        // and the combo box share one row this way, behind a single label.
        auto* window = new QHBoxLayout;
        window->addWidget(w.WindowWord);
        window->addWidget(w.WindowLimit);
        words->addRow(w.WindowWordL, window);
        w.Coefficient = new QComboBox(w.WordClusterPanel);
        w.Coefficient->setObjectName(QStringLiteral("Coefficient"));
        // The entries come from the clustering code's caption list, so a position in this box is a
        // position in that list. Sorting or filtering the box would break that match.
        w.Coefficient->addItems(TranslatedSimilarityIndexCaptions());
        words->addRow(QCoreApplication::translate("CooccurrenceControls", "Index:"), w.Coefficient);
        w.isProbabilistic
            = new QCheckBox(QCoreApplication::translate("CooccurrenceControls", "Probabilistic"), w.WordClusterPanel);
        w.isProbabilistic->setObjectName(QStringLiteral("isProbabilistic"));
        // Without a row in the form this box has no place on screen; the panel owns it and it
        // starts unchecked.
        w.isProbabilistic->hide();
        w.OldJaccardVersion = new QComboBox(w.WordClusterPanel);
        w.OldJaccardVersion->setObjectName(QStringLiteral("OldJaccardVersion"));
        w.OldJaccardVersion->addItems({ QCoreApplication::translate("CooccurrenceControls", "Standard"),
            QCoreApplication::translate("CooccurrenceControls", "Probabilistic"),
            QCoreApplication::translate("CooccurrenceControls", "Probabilistic (2)") });
        // Positions count from 0, so 1 preselects "Probabilistic", the second of the three
        // entries. The box is hidden and has no row, so its value changes only from code.
        w.OldJaccardVersion->setCurrentIndex(1);
        w.OldJaccardVersion->hide();
        form->addRow(w.WordClusterPanel);
        w.RecordClusterPanel = new QWidget(w.ChooseIndex);
        w.RecordClusterPanel->setObjectName(QStringLiteral("RecordClusterPanel"));
        // A hidden widget takes no room in the form, so this row stays closed until the panel is
        // shown.
        w.RecordClusterPanel->hide();
        form->addRow(w.RecordClusterPanel);
        w.Reduce = new QCheckBox(
            QCoreApplication::translate("CooccurrenceControls", "Remove single word clusters"), w.ChooseIndex);
        w.Reduce->setObjectName(QStringLiteral("Reduce"));
        w.Reduce->setChecked(true);
        form->addRow(w.Reduce);
        // Pairs each control with its hint. The pointers are copied when the table is built, so it
        // has to stand after the creation of the last control it lists, Reduce. QT_TRANSLATE_NOOP
        // only marks the text for extraction and leaves it untranslated.
        const std::pair<QWidget*, const char*> hints[] = {
            { w.ClusterWord,
                QT_TRANSLATE_NOOP("CooccurrenceWindow", "Group the words or categories that occur together") },
            { w.ClusterRecords,
                QT_TRANSLATE_NOOP("CooccurrenceWindow", "Group the cases that hold the same words or categories") },
            { w.ClusterOrder,
                QT_TRANSLATE_NOOP("CooccurrenceWindow",
                    "Items are close when they occur together, or when they occur with the same other items") },
            { w.OccIndicator,
                QT_TRANSLATE_NOOP(
                    "CooccurrenceWindow", "The text unit in which two items count as occurring together") },
            { w.WindowWord, QT_TRANSLATE_NOOP("CooccurrenceWindow", "How many words apart two items may stand") },
            { w.WindowLimit, QT_TRANSLATE_NOOP("CooccurrenceWindow", "The unit the window of words may not cross") },
            { w.Coefficient,
                QT_TRANSLATE_NOOP("CooccurrenceWindow", "The measure of how similar two items are, from 0 to 1") },
            { w.Reduce, QT_TRANSLATE_NOOP("CooccurrenceWindow", "Leave out the clusters of a single item") },
        };
        // The translation happens here, at run time. The context must be the one given in the
        // table, "CooccurrenceWindow", and not the "CooccurrenceControls" used for the captions;
        // with another context the lookup fails and the hint stays in the source language.
        for (const auto& [control, hint] : hints)
            control->setToolTip(QCoreApplication::translate("CooccurrenceWindow", hint));
        // Holds a number from 40 to 250, at first 70, without being shown or having a row in the
        // form.
        w.WidthDendrogram = new QSpinBox(w.ChooseIndex);
        w.WidthDendrogram->setObjectName(QStringLiteral("WidthDendrogram"));
        w.WidthDendrogram->setRange(40, 250);
        w.WidthDendrogram->setValue(70);
        w.WidthDendrogram->hide();
        // Also a hidden child without a row: it exists so that its member and its object name are
        // valid.
        w.AnchorBtn = new QPushButton(
            QCoreApplication::translate("CooccurrenceControls", "Anchored clustering"), w.ChooseIndex);
        w.AnchorBtn->setObjectName(QStringLiteral("AnchorBtn"));
        w.AnchorBtn->hide();
    }

    void buildScalingBox(CooccurrenceWindow& w, QWidget* page)
    {
        // The object name differs from the member name here, as it does for displayLabel,
        // dendrogramBar and clusterSlider. A lookup by name, such as findChild, needs "GroupBox1",
        // so renaming the member is harmless but changing the string is not.
        w.scalingBox = new QGroupBox(
            QCoreApplication::translate("CooccurrenceControls", "Multidimensional scaling options"), page);
        w.scalingBox->setObjectName(QStringLiteral("GroupBox1"));
        auto* mds = new QFormLayout(w.scalingBox);
        w.Animation
            = new QCheckBox(QCoreApplication::translate("CooccurrenceControls", "Real time animation"), w.scalingBox);
        w.Animation->setObjectName(QStringLiteral("Animation"));
        mds->addRow(w.Animation);
        w.ToleranceValue = new QSpinBox(w.scalingBox);
        w.ToleranceValue->setObjectName(QStringLiteral("ToleranceValue"));
        // Whole steps from 2 to 9, starting at 6. The line edit beside it is read-only and empty
        // at this point: the user moves the spin box, and the text has to be written by code.
        w.ToleranceValue->setRange(2, 9);
        w.ToleranceValue->setValue(6);
        w.ToleranceV = new QLineEdit(w.scalingBox);
        w.ToleranceV->setObjectName(QStringLiteral("ToleranceV"));
        w.ToleranceV->setReadOnly(true);
        auto* tolerance = new QHBoxLayout;
        tolerance->addWidget(w.ToleranceValue);
        tolerance->addWidget(w.ToleranceV);
        mds->addRow(QCoreApplication::translate("CooccurrenceControls", "Tolerance:"), tolerance);
        // The choice of the starting configuration is exclusive because both buttons have
        // scalingBox as parent; the nested layout below only arranges them. The pair is
        // independent of the two radio buttons in the clustering box, which have another parent.
        w.Classic
            = new QRadioButton(QCoreApplication::translate("CooccurrenceControls", "Classical scaling"), w.scalingBox);
        w.Classic->setObjectName(QStringLiteral("Classic"));
        w.RandomLocation = new QRadioButton(
            QCoreApplication::translate("CooccurrenceControls", "Randomized location"), w.scalingBox);
        w.RandomLocation->setObjectName(QStringLiteral("RandomLocation"));
        w.RandomLocation->setChecked(true);
        auto* start = new QVBoxLayout;
        start->addWidget(w.Classic);
        start->addWidget(w.RandomLocation);
        mds->addRow(QCoreApplication::translate("CooccurrenceControls", "Initial configuration:"), start);
        w.RandomSeed = new QLineEdit(w.scalingBox);
        w.RandomSeed->setObjectName(QStringLiteral("RandomSeed"));
        // Limits typing to whole numbers in the int range, a minus sign included. The line edit is
        // the validator's parent because setValidator does not take ownership. An empty field is
        // still possible, as is any text set from code, so a reader has to check the conversion.
        w.RandomSeed->setValidator(new QIntValidator(w.RandomSeed));
        mds->addRow(QCoreApplication::translate("CooccurrenceControls", "Seed:"), w.RandomSeed);
        w.SeedHistory = new QListWidget(w.scalingBox);
        w.SeedHistory->setObjectName(QStringLiteral("SeedHistory"));
        // The list keeps itself sorted, so a row number does not tell when a seed was added.
        // Entries added as text also compare as text, which puts 10 before 9.
        w.SeedHistory->setSortingEnabled(true);
        w.SeedHistory->setMaximumHeight(80);
        mds->addRow(QCoreApplication::translate("CooccurrenceControls", "History:"), w.SeedHistory);
        w.MaxIterations = new QSpinBox(w.scalingBox);
        w.MaxIterations->setObjectName(QStringLiteral("MaxIterations"));
        // The range has to come before the value. A new spin box ends at 99, so setValue(500)
        // placed first would be cut to 99 and stay there after the range is widened.
        w.MaxIterations->setRange(0, 10000);
        w.MaxIterations->setSingleStep(50);
        w.MaxIterations->setValue(500);
        mds->addRow(QCoreApplication::translate("CooccurrenceControls", "Maximum Iterations:"), w.MaxIterations);
        // This box and the two after it are hidden, unchecked and in no row of the form. They
        // serve as switches that only code can set.
        w.BoostOption = new QCheckBox(
            QCoreApplication::translate("CooccurrenceControls", "Boost cluster grouping"), w.scalingBox);
        w.BoostOption->setObjectName(QStringLiteral("BoostOption"));
        w.BoostOption->hide();
        w.OptRSQ = new QCheckBox(QCoreApplication::translate("CooccurrenceControls", "RSQ optimization"), w.scalingBox);
        w.OptRSQ->setObjectName(QStringLiteral("OptRSQ"));
        w.OptRSQ->hide();
        w.NewAlgorithm
            = new QCheckBox(QCoreApplication::translate("CooccurrenceControls", "Isotonic regression"), w.scalingBox);
        w.NewAlgorithm->setObjectName(QStringLiteral("NewAlgorithm"));
        w.NewAlgorithm->hide();
    }

    // Lays the two option boxes side by side on an inner widget, because the tab page itself
    // already has a vertical layout and a widget can hold only one.
    void buildOptionsPage(CooccurrenceWindow& w)
    {
        auto* page = new QWidget(w.AdvOfficePage1);
        auto* columns = new QHBoxLayout(page);
        w.AdvOfficePage1->layout()->addWidget(page);
        // Each box is added to the columns right after its builder, since the member is set only
        // by that call.
        buildClusteringBox(w, page);
        columns->addWidget(w.ChooseIndex);
        buildScalingBox(w, page);
        columns->addWidget(w.scalingBox);
        // The stretch takes the leftover width, so the boxes stay at the left instead of spreading
        // over a wide window.
        columns->addStretch(1);
    }

    // The dendrogram page's tool bar: the display, zoom, search, bars, palette, silhouette, the number of
    // clusters, and the output commands.
    void buildDendrogramBar(CooccurrenceWindow& w)
    {
        // The controls are created first and put into the bar by the two loops at the end.
        // Position on screen follows those loops, not the order of creation.
        w.dendrogramBar = new QWidget(w.PageDendrogram);
        w.dendrogramBar->setObjectName(QStringLiteral("Panel1"));
        auto* bar = new QHBoxLayout(w.dendrogramBar);
        bar->setContentsMargins(4, 2, 4, 2);
        w.displayLabel = new QLabel(QCoreApplication::translate("CooccurrenceControls", "Display:"), w.dendrogramBar);
        w.displayLabel->setObjectName(QStringLiteral("Label1"));
        w.Leaves = new QComboBox(w.dendrogramBar);
        w.Leaves->setObjectName(QStringLiteral("Leaves"));
        // Position 0 shows the agglomeration order and position 1 the similarity index.
        w.Leaves->addItems({ QCoreApplication::translate("CooccurrenceControls", "Agglomeration Order"),
            QCoreApplication::translate("CooccurrenceControls", "Similarity Index") });
        // By default a combo box fixes its width at the first showing; this policy lets it follow
        // later changes of its entries.
        w.Leaves->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        w.FontSize = new QSpinBox(w.dendrogramBar);
        w.FontSize->setObjectName(QStringLiteral("FontSize"));
        w.FontSize->setRange(4, 30);
        w.FontSize->setValue(9);
        // Unlike the hidden controls of the options page this one is in the bar's layout: it takes
        // no width while hidden and would appear between Leaves and the zoom buttons when shown.
        w.FontSize->hide();
        w.DZoomIn = dendrogramToolButton(w.dendrogramBar, "DZoomIn", QStringLiteral("+"),
            QCoreApplication::translate("CooccurrenceControls", "Zoom In"));
        w.DZoomOut = dendrogramToolButton(w.dendrogramBar, "DZoomOut", QStringLiteral("-"),
            QCoreApplication::translate("CooccurrenceControls", "Zoom Reset"));
        w.SearchDendro = dendrogramToolButton(w.dendrogramBar, "SearchDendro",
            QCoreApplication::translate("CooccurrenceControls", "Search"),
            QCoreApplication::translate("CooccurrenceControls", "Seach text for keywords"));
        // Starts disabled, so it cannot be clicked until code enables it.
        w.SearchDendro->setEnabled(false);
        w.DendroBar = dendrogramToolButton(w.dendrogramBar, "DendroBar",
            QCoreApplication::translate("CooccurrenceControls", "Bars"),
            QCoreApplication::translate("CooccurrenceControls", "Display dendrogram of keywords"));
        // The order of these two calls matters: setChecked does nothing on a button that is not
        // checkable yet, and the bars would start switched off.
        w.DendroBar->setCheckable(true);
        w.DendroBar->setChecked(true);
        w.ElGraphicButton4 = dendrogramToolButton(w.dendrogramBar, "ElGraphicButton4",
            QCoreApplication::translate("CooccurrenceControls", "Palette"),
            QCoreApplication::translate("CooccurrenceControls", "Change cluster palette"));
        w.SilhouetteBtn = dendrogramToolButton(w.dendrogramBar, "SilhouetteBtn",
            QCoreApplication::translate("CooccurrenceControls", "Silhouette"),
            QCoreApplication::translate("CooccurrenceControls", "Display Silhouette Graph"));
        auto* clustersLabel
            = new QLabel(QCoreApplication::translate("CooccurrenceControls", "No. clusters:"), w.dendrogramBar);
        // The spin box starts at 3 clusters within 1 to 100, while the slider below keeps its own
        // scale of 0 to 200 and starts at 0. Nothing ties them together here, so moving one leaves
        // the other where it is until the window connects them.
        w.NbCluster3 = new QSpinBox(w.dendrogramBar);
        w.NbCluster3->setObjectName(QStringLiteral("NbCluster3"));
        w.NbCluster3->setRange(1, 100);
        w.NbCluster3->setValue(3);
        w.clusterSlider = new QSlider(Qt::Horizontal, w.dendrogramBar);
        w.clusterSlider->setObjectName(QStringLiteral("TrackBar1"));
        w.clusterSlider->setRange(0, 200);
        w.clusterSlider->setMinimumWidth(120);
        // Shares its caption with SaveCaseClusterBtn, but this one saves a dictionary and the
        // other a cluster number in a variable. They stand next to each other in the bar and only
        // this one starts visible, in step with keywords being the initial thing to cluster.
        w.SaveClusterBtn = dendrogramToolButton(w.dendrogramBar, "SaveClusterBtn",
            QCoreApplication::translate("CooccurrenceControls", "Save clusters"),
            QCoreApplication::translate("CooccurrenceControls", "Save cluster as dictionary"));
        w.PrintDendo = dendrogramToolButton(w.dendrogramBar, "PrintDendo",
            QCoreApplication::translate("CooccurrenceControls", "Print"),
            QCoreApplication::translate("CooccurrenceControls", "Print"));
        w.SaveDendro = dendrogramToolButton(w.dendrogramBar, "SaveDendro",
            QCoreApplication::translate("CooccurrenceControls", "Save"),
            QCoreApplication::translate("CooccurrenceControls", "Save"));
        w.Keep1 = dendrogramToolButton(w.dendrogramBar, "Keep1",
            QCoreApplication::translate("CooccurrenceControls", "Keep"),
            QCoreApplication::translate("CooccurrenceControls", "Append to report"));
        // Hidden but part of the layout, so showing it later needs no other change.
        w.Keep1->hide();
        w.CrosstabBtn = dendrogramToolButton(w.dendrogramBar, "CrosstabBtn",
            QCoreApplication::translate("CooccurrenceControls", "Crosstab"),
            QCoreApplication::translate("CooccurrenceControls", "Perform crosstab on cluster solution"));
        w.SaveCaseClusterBtn = dendrogramToolButton(w.dendrogramBar, "SaveCaseClusterBtn",
            QCoreApplication::translate("CooccurrenceControls", "Save clusters"),
            QCoreApplication::translate("CooccurrenceControls", "Save cluster number in a variable"));
        w.SaveCaseClusterBtn->hide();
        // The element type is spelled out because the list mixes several widget classes, from
        // which a loop over plain braces could not deduce one type. clustersLabel has no member in
        // the window; the bar owns it.
        for (QWidget* control : std::initializer_list<QWidget*> { w.displayLabel, w.Leaves, w.FontSize, w.DZoomIn,
                 w.DZoomOut, w.SearchDendro, w.DendroBar, w.ElGraphicButton4, w.SilhouetteBtn, clustersLabel,
                 w.NbCluster3, w.clusterSlider })
            bar->addWidget(control);
        // Parts the display controls on the left from the output commands on the right.
        bar->addStretch(1);
        for (QWidget* control : std::initializer_list<QWidget*> {
                 w.SaveClusterBtn, w.SaveCaseClusterBtn, w.CrosstabBtn, w.PrintDendo, w.SaveDendro, w.Keep1 })
            bar->addWidget(control);
        // The fixed vertical policy holds the bar at its preferred height, which leaves the rest
        // of the page to the splitter. The bar has to enter the page's layout before the splitter
        // in order to stand above it.
        w.dendrogramBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        w.PageDendrogram->layout()->addWidget(w.dendrogramBar);
    }

    // The picture beside the three side panels of the cluster charts and the small diagram.
    void buildDendrogramView(CooccurrenceWindow& w)
    {
        w.DendroSplitter = new QSplitter(Qt::Horizontal, w.PageDendrogram);
        w.DendroSplitter->setObjectName(QStringLiteral("DendroSplitter"));
        w.WTree = new ImageZoom(w.DendroSplitter);
        w.WTree->setObjectName(QStringLiteral("WTree"));
        w.WTree->setScrollBarsOn(true);
        w.RightPanel = new QWidget(w.DendroSplitter);
        w.RightPanel->setObjectName(QStringLiteral("RightPanel"));
        auto* right = new QVBoxLayout(w.RightPanel);
        right->setContentsMargins(0, 0, 0, 0);
        w.TopRightPanel = new QWidget(w.RightPanel);
        w.TopRightPanel->setObjectName(QStringLiteral("TopRightPanel"));
        w.MiddleRightPanel = new QWidget(w.RightPanel);
        w.MiddleRightPanel->setObjectName(QStringLiteral("MiddleRightPanel"));
        w.BottomRightPanel = new QWidget(w.RightPanel);
        w.BottomRightPanel->setObjectName(QStringLiteral("BottomRightPanel"));
        // Each panel receives an empty layout, which the panel owns and which is reached later
        // through its layout(). Equal stretch shares the column's height evenly among the visible
        // panels; a hidden one gives its share to the others.
        for (QWidget* panel : { w.TopRightPanel, w.MiddleRightPanel, w.BottomRightPanel }) {
            new QVBoxLayout(panel);
            right->addWidget(panel, 1);
        }
        // A splitter moves a widget it already holds to the end when it is added again, so these
        // two calls settle the order: picture at index 0, side panels at index 1. The stretch
        // factor below counts on that index.
        w.DendroSplitter->addWidget(w.WTree);
        w.DendroSplitter->addWidget(w.RightPanel);
        // Extra width goes to the picture when the window grows; the side panels have factor 0 and
        // hold their width.
        w.DendroSplitter->setStretchFactor(0, 1);
        // The picture takes the page's height below the tool bar.
        if (auto* page = qobject_cast<QBoxLayout*>(w.PageDendrogram->layout()))
            page->addWidget(w.DendroSplitter, 1);
        else
            w.PageDendrogram->layout()->addWidget(w.DendroSplitter);
    }

    // The picture is the menu's parent, so buildDendrogramView must have run. The menu owns the
    // actions it returns, and the members merely point at them. When the menu opens and what its
    // entries do is not settled here.
    void buildDendrogramMenu(CooccurrenceWindow& w)
    {
        w.PopupDendro = new QMenu(w.WTree);
        w.PopupDendro->setObjectName(QStringLiteral("PopupDendro"));
        w.Copyasbitmap3
            = w.PopupDendro->addAction(QCoreApplication::translate("CooccurrenceControls", "Copy Image to Clipboard"));
        w.SaveImage1
            = w.PopupDendro->addAction(QCoreApplication::translate("CooccurrenceControls", "Save Image to Disk..."));
        w.PrintImage1 = w.PopupDendro->addAction(QCoreApplication::translate("CooccurrenceControls", "Print Image..."));
        w.KeywordRetrieval1
            = w.PopupDendro->addAction(QCoreApplication::translate("CooccurrenceControls", "Keyword Retrieval..."));
        w.SaveClusterCategory1 = w.PopupDendro->addAction(
            QCoreApplication::translate("CooccurrenceControls", "Save Cluster  into a Category..."));
        w.PopupDendro->addSeparator();
        w.HideMenus1 = w.PopupDendro->addAction(QCoreApplication::translate("CooccurrenceControls", "Hide menus"));
        // Makes the entry a switch that starts unchecked.
        w.HideMenus1->setCheckable(true);
    }

} // namespace

// Call this once for a window: Qt refuses a second layout on a widget that already has one. The
// pager must come first because the option and dendrogram builders use its pages, the tool bar
// before the view because both join the same vertical layout, and the view before the menu. The
// starting values are set before anyone can connect to these controls, so setting them triggers
// none of the window's handlers.
void BuildCooccurrenceControls(CooccurrenceWindow& w)
{
    auto* layout = new QVBoxLayout(&w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildPager(w, layout);
    buildInfoPanel(w, layout);
    buildOptionsPage(w);
    buildDendrogramBar(w);
    buildDendrogramView(w);
    buildDendrogramMenu(w);
}

} // namespace vx
