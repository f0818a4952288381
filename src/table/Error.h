#pragma once
// The one error type of the program: it carries the text the user is shown,
// which names what failed (the file, the field, the setting).

#include <QString>
#include <stdexcept>

class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};
