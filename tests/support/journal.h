#pragma once

#include <string>
#include <vector>

namespace tabulox::test {

// One story shared by the fakes: what the engine asked of the outside world, in the order asked.
// Entries are short lines such as "StopMusic" or "Message Time is up | TabuloxLite".
class Journal {
public:
    void Note(std::string entry) { entries_.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

}  // namespace tabulox::test
