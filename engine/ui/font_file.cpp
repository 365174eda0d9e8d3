#include "engine/ui/font_file.h"
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {
// A font file held open for the run.
struct Held {
    int fd = -1;
    Sint64 size = 0;
};

// One face's place in its file.
struct Reader {
    const Held* file = nullptr;
    Sint64 at = 0;
};

Reader& readerOf(SDL_RWops* rw) {
    return *static_cast<Reader*>(rw->hidden.unknown.data1);
}

Sint64 sizeOf(SDL_RWops* rw) {
    return readerOf(rw).file->size;
}

Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Reader& r = readerOf(rw);
    Sint64 from = whence == RW_SEEK_CUR ? r.at : whence == RW_SEEK_END ? r.file->size : 0;
    if (from + offset < 0) return SDL_SetError("seek before the start of a font");
    return r.at = from + offset;
}

// One pread a read: no shared position to seek, and nothing buffered on the way.
size_t readFrom(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Reader& r = readerOf(rw);
    size_t want = size * count, got = 0;
    while (got < want) {
        ssize_t n = ::pread(r.file->fd, static_cast<char*>(out) + got, want - got,
                            static_cast<off_t>(r.at + static_cast<Sint64>(got)));
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    r.at += static_cast<Sint64>(got);
    return size ? got / size : 0;
}

size_t writeTo(SDL_RWops*, const void*, size_t, size_t) {
    return 0;
}

int closeRw(SDL_RWops* rw) {
    delete &readerOf(rw); // the file stays open for the next face
    SDL_FreeRW(rw);
    return 0;
}

Held open(const std::string& file) {
    Held h;
    h.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (h.fd >= 0 && ::fstat(h.fd, &st) == 0) h.size = st.st_size;
    return h;
}
} // namespace

TTF_Font* openFont(const std::string& file, int pixelSize) {
    // Kept for the run, as the faces reading them may be.
    static auto& held = *new std::map<std::string, Held>;
    static std::mutex guard;
    Held* h = nullptr;
    {
        std::lock_guard lock(guard);
        auto it = held.find(file);
        if (it == held.end() || it->second.fd < 0)
            it = held.insert_or_assign(file, open(file)).first;
        h = &it->second;
    }
    if (h->fd < 0) return TTF_OpenFont(file.c_str(), pixelSize); // says why
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sizeOf;
    rw->seek = seek;
    rw->read = readFrom;
    rw->write = writeTo;
    rw->close = closeRw;
    rw->hidden.unknown.data1 = new Reader{h, 0};
    return TTF_OpenFontRW(rw, 1, pixelSize);
}

} // namespace eng
