#pragma once
#include <string>

namespace eng {

// Keeps a folder to one copy of the program: an advisory lock on FOLDER/lock, let go when the
// object goes or the process ends, however it ends, so a crash never leaves it stuck. Two
// copies writing the same saves would each overwrite the other's progress.
class FolderLock {
  public:
    enum class State {
        Held,       // this copy has the folder
        Busy,       // another copy has it
        Unavailable // no lock can be made there (a read-only home): nothing is written there
                    // either, so the run goes on without one
    };
    // An empty folder is Unavailable.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace eng
