// A stand-in for a program the launcher starts. It proves it ran by writing the path it was
// started by, then each of its arguments, one a line, into the file named by
// TABULOX_LAUNCH_MARKER; the file appears whole, by a rename.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const char* marker = std::getenv("TABULOX_LAUNCH_MARKER");
    if (marker == nullptr || argc < 1) return 1;
    const std::string partial = std::string(marker) + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
        if (!out) return 1;
    }
    return std::rename(partial.c_str(), marker) == 0 ? 0 : 1;
}
