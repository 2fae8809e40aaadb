// Whether the current case holds a value for each of a list of variables, for code that asks it of
// every case in turn (the analysis run): the variables' fields and missing values are looked up once,
// not by name at each case.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

class DataModule;

class RequiredValues
{
public:
    // The variables as the data module and its variable list know them when it is made; a name the
    // data module does not know is read by name at each case (and so fails as it would there).
    RequiredValues(DataModule& dm, const QStringList& variables);

    // The values of the variables in the current case, as the data module gives them (untrimmed), in
    // the order of the variables. Raises what the data module raises.
    QStringList values() const;
    // CaseHasAllValues for these variables: true when every variable has a value in the current case
    // that is not one of its missing values (the caller decides whether such cases are included). When
    // values is given and the answer is true, it receives values() (read on the way).
    bool caseHasAll(QStringList* values = nullptr) const;

private:
    struct Variable {
        QString name;
        int field = -1;
        // Small integer, integer, word and float fields: their system missing codes count as missing.
        bool numeric = false;
        // The variable's missing values, trimmed, and each as a number when it reads as one.
        QStringList codes;
        std::vector<double> codeNumbers;
        std::vector<char> codeIsNumber;
    };
    QString valueOf(const Variable& v) const;
    DataModule& m_dm;
    std::vector<Variable> m_variables;
};

} // namespace vx
