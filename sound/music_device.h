#pragma once

#include "sequencer.h"

#include <memory>
#include <string>

namespace tabulox::sound {

// Where the music device stands. Open is the moment between Open and Play.
enum class DeviceState { Closed, Open, Playing, Finished };

const char* Describe(DeviceState state);

// The music device: one tune at a time on the sequencer, opened, played once and closed. It keeps
// the only state the music has: Closed (no tune), Open, Playing, and Finished (open, positioned at
// the tune's end). Play starts a tune only from Open; on a playing tune it lets it go on, and on a
// finished one it plays from the end, which is silence. Close stops the tune and frees the
// sequencer. A call that fails changes nothing.
class MusicDevice {
public:
    MusicDevice(Sequencer& sequencer, std::string applicationFolder);
    MusicDevice(const MusicDevice&) = delete;
    MusicDevice& operator=(const MusicDevice&) = delete;
    // Closes the tune if one is still open.
    ~MusicDevice();

    // Opens the tune in the file named (see LocateFile) on the sequencer, ready to play from its
    // beginning. The name is taken as it is given, spaces, quotes and all.
    MusicError Open(const std::string& fileName);
    MusicError Play();
    MusicError Close();

    DeviceState State() const;

    // Where Open looks for a file. A name with a folder in it is taken as it is. A bare name is
    // looked for in the current folder first, then in the application folder, so a tune beside
    // the program plays wherever it is started from, while one in the current folder takes
    // precedence. The result is an absolute path; when the file is in neither place, it is the
    // path in the current folder.
    std::string LocateFile(const std::string& name) const;

private:
    Sequencer& sequencer_;
    std::string applicationFolder_;
    std::unique_ptr<SequencerTune> tune_;
    bool started_ = false;
};

}  // namespace tabulox::sound
