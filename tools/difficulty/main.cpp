// Plays every collect level and the endless sky with the family of imperfect players and
// prints the difficulty table (markdown). Each level plays in a child process of its own, a
// few at a time, so the table comes out in play order whatever the order they finish in.
//   difficulty [--runs N] [--cap SECONDS] [--jobs J] [--assets DIR] [LEVEL...]
#include "tools/difficulty/family.h"
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Child {
    pid_t pid;
    int fd;
};

std::string Drain(int fd) {
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fd);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 12, jobs = 8;
    float cap = 150;
    std::string root = GD_ASSET_DIR;
    std::vector<std::string> levels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--runs" && more)
            runs = std::atoi(argv[++i]);
        else if (a == "--cap" && more)
            cap = static_cast<float>(std::atof(argv[++i]));
        else if (a == "--jobs" && more)
            jobs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--assets" && more)
            root = argv[++i];
        else if (a.rfind("--", 0) == 0) {
            std::cerr << "usage: difficulty [--runs N] [--cap SECONDS] [--jobs J] [--assets DIR] "
                         "[LEVEL...]\n";
            return 2;
        } else
            levels.push_back(a);
    }
    difficulty::UseAssets(root);
    if (levels.empty()) levels = difficulty::CollectLevels(root);
    std::map<size_t, std::string> lines;
    std::map<pid_t, std::pair<size_t, int>> running;
    size_t next = 0;
    bool failed = false;
    auto reap = [&] {
        int status = 0;
        pid_t pid = wait(&status);
        auto it = running.find(pid);
        if (it == running.end()) return;
        std::string line = Drain(it->second.second);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.empty()) {
            line = "| " + levels[it->second.first] + " | did not finish | | |\n";
            failed = true;
        }
        lines[it->second.first] = line;
        running.erase(it);
    };
    while (next < levels.size() || !running.empty()) {
        if (next < levels.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) return 1;
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                std::string line =
                    difficulty::TableLine(difficulty::PlayLevel(levels[next], runs, cap));
                if (write(fds[1], line.data(), line.size()) < 0) _exit(1);
                _exit(0);
            }
            close(fds[1]);
            running[pid] = {next++, fds[0]};
        } else {
            reap();
        }
    }
    std::cout << difficulty::TableHead();
    for (auto& [i, line] : lines)
        std::cout << line;
    return failed ? 1 : 0;
}
