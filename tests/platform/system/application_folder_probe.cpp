// Prints the application folder as the program sees it, for the test that starts it by a link.
#include "application_folder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << tabulox::ApplicationFolder() << '\n';
    return 0;
}
