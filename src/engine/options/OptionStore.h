// The values of the option controls by control name, the one store the main window, the settings
// dialog, the result windows and the settings files share. The names of the text-processing options
// read and write the fields of the options object the store is given.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace vx
{

class TextProcessingOptions;

// The values of the option controls by control name ("MinStat", "ForceInclude", "PctDecimals"...):
// a check box or pressed button as a Boolean, a combo box as its item index, a spin edit as an
// integer, an edit as a text. The text-processing options are not held here: their names read and
// write the fields of the options object given, which every analysis reads.
class OptionStore
{
public:
    // The controls take their start values; the options keep theirs.
    explicit OptionStore(TextProcessingOptions& options);
    OptionStore(const OptionStore&) = delete;
    OptionStore& operator=(const OptionStore&) = delete;

    bool contains(const QString& name) const;
    QVariant value(const QString& name) const;
    // True for a name that stands for a field of the text-processing options.
    static bool isBound(const QString& name);
    bool boolValue(const QString& name) const { return value(name).toBool(); }
    int intValue(const QString& name) const { return value(name).toInt(); }
    QString stringValue(const QString& name) const { return value(name).toString(); }
    void setValue(const QString& name, const QVariant& value);
    // The start values of the controls (those of the window layout), and the text-processing options
    // back to their defaults (their notifications and lists kept).
    void reset();
    // Called after each change with the control's name.
    std::function<void(const QString&)> changed;
    // Further listeners (the controls of other windows bound with bindOptionControl); each is called
    // after each change with the name. subscribe answers the id that unsubscribe takes.
    int subscribe(std::function<void(const QString&)> listener);
    void unsubscribe(int id);

private:
    void resetControls();

    TextProcessingOptions& options_;
    QHash<QString, QVariant> values_;
    QList<std::pair<int, std::function<void(const QString&)>>> listeners_;
    int nextListener_ = 1;
};

} // namespace vx
