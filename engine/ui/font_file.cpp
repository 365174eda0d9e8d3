#include "engine/ui/font_file.h"
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {
struct Mapped {
    const void* bytes = nullptr;
    size_t size = 0;
};

// Null bytes when the file cannot be mapped: it is then opened by name, as stdio reads it.
Mapped mapFile(const std::string& file) {
    Mapped m;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return m;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) m = {p, static_cast<size_t>(st.st_size)};
    }
    ::close(fd);
    return m;
}
} // namespace

TTF_Font* openFont(const std::string& file, int pixelSize) {
    // Kept for the run, as the faces over them may be.
    static auto& mapped = *new std::map<std::string, Mapped>;
    static std::mutex guard;
    Mapped m;
    {
        std::lock_guard lock(guard);
        auto it = mapped.find(file);
        if (it == mapped.end()) it = mapped.emplace(file, mapFile(file)).first;
        m = it->second;
    }
    if (!m.bytes) return TTF_OpenFont(file.c_str(), pixelSize);
    SDL_RWops* rw = SDL_RWFromConstMem(m.bytes, static_cast<int>(m.size));
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

} // namespace eng
