// The classification options of the project options file (see ClassificationOptions.h).
#include "classification/ClassificationOptions.h"

#include "common/settings/IniFile.h"

namespace vx
{

namespace
{
    // Carries the classification options between a plain struct and one section of an INI object,
    // one key per field. Loading and saving must use the same key text and the same kind of value
    // for a field, or a saved choice is not found again. No range is checked here: numbers pass
    // through as the INI gives them.
    const QString kSection = QStringLiteral("Verbarix");
}

// The defaults given here equal the struct's initializers, apart from "Batch samples". A default
// changed in one place has to be changed in the other too, or an option would start differently
// depending on whether the struct was loaded or just created.
ClassificationOptions LoadClassificationOptions(const IniFile& ini, const QString& batchDefault)
{
    ClassificationOptions o;
    o.classifier = ini.readInteger(kSection, QStringLiteral("Classifier"), 0);
    o.base = ini.readInteger(kSection, QStringLiteral("Classifier base"), 0);
    o.data = ini.readInteger(kSection, QStringLiteral("Classifier data"), 0);
    o.crossvalidation = ini.readInteger(kSection, QStringLiteral("Crossvalidation"), 0);
    o.weighting = ini.readInteger(kSection, QStringLiteral("Feature Weighting"), 0);
    // Kept as text, like "Nb features" below, so what was entered comes back unchanged and turning
    // it into a number is left to the user of the options.
    o.nbk = ini.readString(kSection, QStringLiteral("NBK"), QStringLiteral("30"));
    o.plotX = ini.readInteger(kSection, QStringLiteral("Plot X"), 0);
    o.plotY = ini.readInteger(kSection, QStringLiteral("Plot Y"), 0);
    o.classify = ini.readInteger(kSection, QStringLiteral("Classify"), 0);
    o.selectType = ini.readInteger(kSection, QStringLiteral("Select type"), 3);
    o.nbFeatures = ini.readString(kSection, QStringLiteral("Nb features"), QStringLiteral("100"));
    o.selectionMethod = ini.readInteger(kSection, QStringLiteral("Selection method"), 1);
    o.optimize = ini.readBool(kSection, QStringLiteral("Optimize"), true);
    // The caller supplies this default because the struct itself starts with an empty text here.
    o.batchSamples = ini.readString(kSection, QStringLiteral("Batch samples"), batchDefault);
    o.batchSelection = ini.readInteger(kSection, QStringLiteral("Batch selection"), 1);
    o.batchOptimize = ini.readBool(kSection, QStringLiteral("Batch Optimize"), true);
    o.splitFile = ini.readString(kSection, QStringLiteral("Split file"), QString());
    o.splitText = ini.readString(kSection, QStringLiteral("Split text"), QString());
    o.splitClass = ini.readString(kSection, QStringLiteral("Split class"), QString());
    return o;
}

// Values equal to their default are written as well, so a later change of a default does not alter
// options already saved. A new option needs a line here and one in LoadClassificationOptions; with
// only one of them it would not survive a save and a load.
void SaveClassificationOptions(IniFile& ini, const ClassificationOptions& o)
{
    ini.writeInteger(kSection, QStringLiteral("Classifier"), o.classifier);
    ini.writeInteger(kSection, QStringLiteral("Classifier base"), o.base);
    ini.writeInteger(kSection, QStringLiteral("Classifier data"), o.data);
    ini.writeInteger(kSection, QStringLiteral("Crossvalidation"), o.crossvalidation);
    ini.writeInteger(kSection, QStringLiteral("Feature Weighting"), o.weighting);
    ini.writeString(kSection, QStringLiteral("NBK"), o.nbk);
    ini.writeInteger(kSection, QStringLiteral("Plot X"), o.plotX);
    ini.writeInteger(kSection, QStringLiteral("Plot Y"), o.plotY);
    ini.writeInteger(kSection, QStringLiteral("Classify"), o.classify);
    ini.writeInteger(kSection, QStringLiteral("Select type"), o.selectType);
    ini.writeString(kSection, QStringLiteral("Nb features"), o.nbFeatures);
    ini.writeInteger(kSection, QStringLiteral("Selection method"), o.selectionMethod);
    ini.writeBool(kSection, QStringLiteral("Optimize"), o.optimize);
    ini.writeString(kSection, QStringLiteral("Batch samples"), o.batchSamples);
    ini.writeInteger(kSection, QStringLiteral("Batch selection"), o.batchSelection);
    ini.writeBool(kSection, QStringLiteral("Batch Optimize"), o.batchOptimize);
    ini.writeString(kSection, QStringLiteral("Split file"), o.splitFile);
    ini.writeString(kSection, QStringLiteral("Split text"), o.splitText);
    ini.writeString(kSection, QStringLiteral("Split class"), o.splitClass);
}

} // namespace vx
