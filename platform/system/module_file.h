#pragma once

#include <QString>
#include <QtGlobal>

namespace tabulox {

// A library of the program's own that lies beside it (the audio and the printing module), loaded
// at its first use so that the libraries it brings cost nothing before they are needed. Once
// loaded it stays for the rest of the run: the libraries it pulls in keep handlers and state for
// the process.
class ModuleFile {
public:
    explicit ModuleFile(QString path);

    const QString& Path() const { return path_; }

    // The address of `symbol` in the module, which is loaded at the first call. Null when the file
    // is missing, cut short, no library, or lacks the symbol; asked again, it looks again.
    QFunctionPointer Entry(const char* symbol) const;

private:
    QString path_;
};

}  // namespace tabulox
