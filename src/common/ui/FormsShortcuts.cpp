// The forms' calls over the program's own settings and folders; computing code takes a Settings or
// the ProgramState instead.
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/files/ReadLimits.h"
#include "common/settings/Settings.h"
#include "common/ui/ChartFonts.h"

namespace vx
{

namespace
{
    // Gives forms short calls that need no Settings argument. Most of them build a Settings from
    // programState() and projectState(), pass their arguments on unchanged and return the result
    // as it comes; the two proof file calls need the program state alone. No Settings object is
    // kept between calls, so there is none here to refresh when the states change.
    Settings formsProgramSettings()
    {
        return Settings(programState(), projectState());
    }
} // namespace

QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue, bool useMaker)
{
    return formsProgramSettings().readString(section, key, defaultValue, useMaker);
}

int ReadIniInteger(const QString& section, const QString& key, int defaultValue, bool useMaker)
{
    return formsProgramSettings().readInteger(section, key, defaultValue, useMaker);
}

bool ReadIniBool(const QString& section, const QString& key, bool defaultValue, bool useMaker)
{
    return formsProgramSettings().readBool(section, key, defaultValue, useMaker);
}

// Nothing is returned by the three WriteIni calls, so a caller cannot tell from them whether the
// value was stored.
void WriteIniString(const QString& section, const QString& key, const QString& value, bool useMaker)
{
    formsProgramSettings().writeString(section, key, value, useMaker);
}

void WriteIniBool(const QString& section, const QString& key, bool value, bool useMaker)
{
    formsProgramSettings().writeBool(section, key, value, useMaker);
}

void WriteIniInteger(const QString& section, const QString& key, int value, bool useMaker)
{
    formsProgramSettings().writeInteger(section, key, value, useMaker);
}

QString ReadProjectOption(const QString& section, const QString& key)
{
    return formsProgramSettings().readProjectOption(section, key);
}

// The result and the error pointer belong to the Settings call; nothing is checked or filled in
// here.
bool WriteProjectOption(const QString& section, const QString& key, const QString& value, QString* error)
{
    return formsProgramSettings().writeProjectOption(section, key, value, error);
}

// There is no error argument here, so the returned bool is all that a caller learns.
bool WriteProjectWindowOption(const QString& section, const QString& key, const QString& value)
{
    return formsProgramSettings().writeProjectWindowOption(section, key, value);
}

ReadLimits ReadLimitsFromSettings()
{
    // The argument selects the overload that does the reading. Without it this function would call
    // itself without end; the same holds for the chart font, form state and proof file calls
    // below.
    return ReadLimitsFromSettings(formsProgramSettings());
}

bool ReadChartFont(const QString& section, const QString& key, TeeFont& font)
{
    return ReadChartFont(formsProgramSettings(), section, key, font);
}

void WriteChartFont(const QString& section, const QString& key, const TeeFont& font)
{
    Settings settings = formsProgramSettings();
    WriteChartFont(settings, section, key, font);
}

void SaveFormState(QWidget* form)
{
    SaveFormState(form, formsProgramSettings());
}

void RestoreFormState(QWidget* form)
{
    RestoreFormState(form, formsProgramSettings());
}

QString FindProofFile(const QString& name, const QString& newExtension)
{
    // The lookup depends on the program state only, so no Settings is built for it.
    return FindProofFile(programState(), name, newExtension);
}

QString ListProofFiles(const QString& mask, bool withoutExtension)
{
    return ListProofFiles(programState(), mask, withoutExtension);
}

} // namespace vx
