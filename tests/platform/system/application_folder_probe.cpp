// Prints the application folder, the module folder and the data folder as the program sees them,
// one a line, for the test that starts it by a link and from a prefix of its own.
#include "application_folder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << tabulox::ApplicationFolder() << '\n'
                        << tabulox::ModuleFolder() << '\n'
                        << tabulox::DataFolder() << '\n';
    return 0;
}
