/*
 * Notes each call in journal and list before the hook runs.
 */
#include "fake_sound.h"

#include "journal.h"

namespace tabulox::test {

void FakeSound::Record(std::string call) {
    journal_.Note(call);
    calls_.push_back(call);
    if (onCall_) onCall_(call);
}

}  // namespace tabulox::test
