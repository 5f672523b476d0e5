/*
 * Runs one tune through open, play and close on a borrowed sequencer, and turns file names into
 * paths. Open locates the file, checks it and keeps the tune the sequencer hands back; Play, Close
 * and State then work from that pointer and one started flag. Holding the pointer is what makes
 * the device open, so dropping it closes the tune.
 */
#include "music_device.h"

#include <filesystem>
#include <system_error>

namespace tabulox::sound {

namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload doesn't throw: a path that can't be examined counts as no file.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

const char* Describe(MusicError error) {
    switch (error) {
        case MusicError::None: return "done";
        case MusicError::AlreadyOpen: return "a tune is already open";
        case MusicError::NotOpen: return "no tune open";
        case MusicError::FileNotFound: return "file not found";
        case MusicError::CannotLoadFile: return "cannot load file";
        case MusicError::DeviceBusy: return "sequencer busy";
        case MusicError::NoSequencer: return "no sequencer";
    }
    return "unknown error";
}

const char* Describe(DeviceState state) {
    switch (state) {
        case DeviceState::Closed: return "Closed";
        case DeviceState::Open: return "Open";
        case DeviceState::Playing: return "Playing";
        case DeviceState::Finished: return "Finished";
    }
    return "?";
}

// The sequencer is held by reference and must outlive this device.
MusicDevice::MusicDevice(Sequencer& sequencer, std::string applicationFolder)
    : sequencer_(sequencer), applicationFolder_(std::move(applicationFolder)) {}

MusicDevice::~MusicDevice() = default;

MusicError MusicDevice::Open(const std::string& fileName) {
    if (tune_) return MusicError::AlreadyOpen;
    const std::string path = LocateFile(fileName);
    if (!IsFile(path)) return MusicError::FileNotFound;
    Sequencer::OpenResult opened = sequencer_.Open(path);
    // No tune without a reason becomes CannotLoadFile, so None always means a tune is held.
    if (!opened.Tune) return opened.Error == MusicError::None ? MusicError::CannotLoadFile : opened.Error;
    tune_ = std::move(opened.Tune);
    // Close leaves the flag set, so a second tune would never start without this reset.
    started_ = false;
    return MusicError::None;
}

MusicError MusicDevice::Play() {
    if (!tune_) return MusicError::NotOpen;
    // Playing goes on, and a finished tune plays from its end: neither is heard to change.
    if (!started_) {
        tune_->Start();
        started_ = true;
    }
    return MusicError::None;
}

MusicError MusicDevice::Close() {
    if (!tune_) return MusicError::NotOpen;
    tune_.reset();
    return MusicError::None;
}

DeviceState MusicDevice::State() const {
    if (!tune_) return DeviceState::Closed;
    if (!started_) return DeviceState::Open;
    // The end is asked of the tune at each call, not stored.
    return tune_->Ended() ? DeviceState::Finished : DeviceState::Playing;
}

std::string MusicDevice::LocateFile(const std::string& name) const {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path given(name);
    // "a.mid" is bare; "music/a.mid" is not, as its filename() is just "a.mid".
    const bool bare = !name.empty() && given.has_filename() && given == given.filename() && name != "." && name != "..";
    if (bare && !IsFile(given) && !applicationFolder_.empty()) {
        const fs::path beside = fs::path(applicationFolder_) / given;
        if (IsFile(beside)) return fs::absolute(beside, error).string();
    }
    const fs::path absolute = fs::absolute(given, error);
    return error ? name : absolute.string();
}

}  // namespace tabulox::sound
