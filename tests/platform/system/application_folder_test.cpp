// The application folder is the folder of the executable's real file: a program started through a
// link in another folder still finds its files. Its modules and data lie at fixed paths relative
// to it, so the build folder, where the build writes them, and a prefix moved as a whole both work.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <cstdio>

namespace {

namespace fs = std::filesystem;

struct Folders {
    std::string application, modules, data;
};

Folders FoldersOf(const fs::path& program) {
    std::string output;
    if (FILE* pipe = popen(("'" + program.string() + "'").c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    std::istringstream lines(output);
    Folders folders;
    std::getline(lines, folders.application);
    std::getline(lines, folders.modules);
    std::getline(lines, folders.data);
    return folders;
}

fs::path Probe() { return fs::canonical(TABULOX_FOLDER_PROBE); }

std::string Beside(const fs::path& folder, const char* relative) {
    return (folder / relative).lexically_normal().string();
}

class ScratchFolder {
public:
    ScratchFolder() : path_(fs::temp_directory_path() / ("tabulox-folder-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

TEST(ApplicationFolder, IsTheFolderOfTheRealExecutable) {
    const fs::path probe = Probe();
    const Folders folders = FoldersOf(probe);
    EXPECT_EQ(folders.application, probe.parent_path().string());
    EXPECT_EQ(folders.modules, Beside(probe.parent_path(), TABULOX_MODULES_FROM_PROGRAM));
    EXPECT_EQ(folders.data, Beside(probe.parent_path(), TABULOX_DATA_FROM_PROGRAM));
}

TEST(ApplicationFolder, FollowsALinkToTheRealExecutable) {
    const fs::path probe = Probe();
    const ScratchFolder elsewhere;
    const fs::path link = elsewhere.Path() / "tabulox";
    fs::create_symlink(probe, link);
    const Folders folders = FoldersOf(link);
    EXPECT_EQ(folders.application, probe.parent_path().string());
    EXPECT_EQ(folders.modules, Beside(probe.parent_path(), TABULOX_MODULES_FROM_PROGRAM));
}

// A prefix copied elsewhere: the folders move with the program, nothing points back.
TEST(ApplicationFolder, ModulesAndDataMoveWithTheProgram) {
    const ScratchFolder prefix;
    const fs::path bin = prefix.Path() / "bin";
    fs::create_directories(bin);
    fs::copy_file(Probe(), bin / "tabulox");
    const Folders folders = FoldersOf(bin / "tabulox");
    EXPECT_EQ(folders.modules, Beside(bin, TABULOX_MODULES_FROM_PROGRAM));
    EXPECT_EQ(folders.data, Beside(bin, TABULOX_DATA_FROM_PROGRAM));
    EXPECT_EQ(folders.modules.rfind(prefix.Path().string(), 0), 0u) << folders.modules;
    EXPECT_EQ(folders.data.rfind(prefix.Path().string(), 0), 0u) << folders.data;
}

// The build writes the modules and the data where the program in the build folder looks for them.
TEST(ApplicationFolder, TheBuildFolderIsLaidOutAsTheProgramLooks) {
    const fs::path program = TABULOX_APP_DIR "/tabulox";
    ASSERT_TRUE(fs::exists(program));
    const std::vector<std::pair<const char*, const char*>> files = {
        {TABULOX_MODULES_FROM_PROGRAM, "tabulox-audio.so"},
        {TABULOX_MODULES_FROM_PROGRAM, "tabulox-synth.so"},
        {TABULOX_MODULES_FROM_PROGRAM, "tabulox-print.so"},
        {TABULOX_DATA_FROM_PROGRAM, "mult.mid"},
        {TABULOX_DATA_FROM_PROGRAM, "mult.sf2"},
        {TABULOX_DATA_FROM_PROGRAM, "yea.wav"},
    };
    for (const auto& [folder, file] : files)
        EXPECT_TRUE(fs::exists(fs::path(Beside(program.parent_path(), folder)) / file)) << folder << '/' << file;
}

}  // namespace
