#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace tabulox::test {

// Keeps an environment variable as it was when made, and puts it back when it goes, so that a test
// may set or unset it freely.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name)
        : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {}
    ~EnvironmentVariable() {
        if (wasSet_) {
            qputenv(name_, saved_);
        } else {
            qunsetenv(name_);
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name_;
    QByteArray saved_;
    bool wasSet_;
};

}  // namespace tabulox::test
