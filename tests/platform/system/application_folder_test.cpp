// The application folder is the folder of the executable's real file: a program started through a
// link in another folder still finds the files that lie beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <cstdio>

namespace {

std::string OutputOf(const std::filesystem::path& program) {
    std::string output;
    if (FILE* pipe = popen(("'" + program.string() + "'").c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

TEST(ApplicationFolder, IsTheFolderOfTheRealExecutable) {
    const std::filesystem::path probe = std::filesystem::canonical(TABULOX_FOLDER_PROBE);
    EXPECT_EQ(OutputOf(probe), probe.parent_path().string());
}

TEST(ApplicationFolder, FollowsALinkToTheRealExecutable) {
    const std::filesystem::path probe = std::filesystem::canonical(TABULOX_FOLDER_PROBE);
    const std::filesystem::path elsewhere =
        std::filesystem::temp_directory_path() / ("tabulox-folder-" + std::to_string(getpid()));
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path link = elsewhere / "tabulox";
    std::filesystem::create_symlink(probe, link);
    const std::string folder = OutputOf(link);
    std::filesystem::remove_all(elsewhere);
    EXPECT_EQ(folder, probe.parent_path().string());
    EXPECT_NE(folder, elsewhere.string());
}

}  // namespace
