#include "drill_sounds.h"

#include "drill_run.h"
#include "sound_log.h"

namespace tabulox {

DrillSounds::DrillSounds(std::string applicationFolder, std::unique_ptr<sound::AudioOutput> output)
    : applicationFolder_(std::move(applicationFolder)),
      output_(std::move(output)),
      music_(*output_, applicationFolder_),
      waveOut_(*output_) {}

DrillSounds::~DrillSounds() = default;

void DrillSounds::Preload() { output_->Preload(music_.LocateFile(DrillRun::kMusicFile)); }

namespace {

void Note(const char* call, sound::MusicError error) {
    if (error != sound::MusicError::None) qCDebug(lcSound) << "music" << call << "->" << sound::Describe(error);
}

}  // namespace

void DrillSounds::PlayMusic(const std::string& fileName) {
    // Play goes out whatever Open did: on a device already open it lets the tune go on, after a
    // failed open it fails too, in silence.
    Note("open", music_.Open(fileName));
    Note("play", music_.Play());
}

void DrillSounds::StopMusic() { Note("close", music_.Close()); }

void DrillSounds::PlayCheer() {
    const std::string path = CheerPath();
    if (!waveOut_.PlaySound(path.c_str(), kCheerFlags)) qCDebug(lcSound) << "no cheer from" << path.c_str();
}

}  // namespace tabulox
