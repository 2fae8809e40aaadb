// The one error type of the table engine: a number callers can test and a message for the user.
#pragma once

#include <QString>

#include <exception>

namespace vx
{

// Error numbers. The two that callers test keep the numbers older project code and users know:
// 7008 for a table another program holds open, 3109 for an expression the engine cannot use.
enum TableErrorCode : int {
    kTableInUse = 7008,
    kBadExpression = 3109,
    kTableFileError = 7001, // a file cannot be created, opened, read or written
    kTableDamaged = 7002, // the file is not a table of ours or its contents are inconsistent
    kBadFieldDefinition = 7003, // a field-definition text or a restructure list is wrong
    kNoSuchField = 7004,
    kNotEditing = 7005, // a value was set outside edit or append
    kNoCurrentRecord = 7006,
    kBadValue = 7007, // a value does not fit its field
    kStopped = 7009, // a rewrite was stopped by its caller; the old table is untouched
    kReadOnly = 7010,
};

class TableError : public std::exception
{
public:
    TableError(int code, QString message)
        : m_code(code)
        , m_message(std::move(message))
    {
        m_what = m_message.toUtf8();
    }
    int code() const { return m_code; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace vx
