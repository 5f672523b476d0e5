#include "drill_sounds.h"

#include "drill_run.h"
#include "sound_log.h"

namespace tabulox {

DrillSounds::DrillSounds(std::string applicationFolder, std::unique_ptr<sound::AudioOutput> output)
    : applicationFolder_(std::move(applicationFolder)),
      output_(std::move(output)),
      mci_(*output_, applicationFolder_),
      waveOut_(*output_) {}

DrillSounds::~DrillSounds() = default;

void DrillSounds::Preload() { output_->Preload(mci_.LocateFile(DrillRun::kMusicFile)); }

void DrillSounds::PlayMusic(const std::string& fileName) {
    // The second command goes out whatever the first one did: on a device already open it lets
    // the tune go on, on a failed open it fails too, in silence.
    Send("open " + fileName + " type sequencer alias " + kMusicAlias);
    Send(std::string("play ") + kMusicAlias);
}

void DrillSounds::StopMusic() { Send(std::string("close ") + kMusicAlias); }

void DrillSounds::PlayCheer() {
    const std::string path = CheerPath();
    if (!waveOut_.PlaySound(path.c_str(), kCheerFlags)) qCDebug(lcSound) << "no cheer from" << path.c_str();
}

void DrillSounds::Send(const std::string& command) {
    const sound::MciError error = mci_.SendString(command, nullptr, 0, 0);
    if (error != sound::MciError::None) qCDebug(lcSound) << command.c_str() << "->" << sound::Describe(error);
}

}  // namespace tabulox
