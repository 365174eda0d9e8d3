// Writes every generated sprite and clip under the asset root given on the command line.
// An optional second argument keeps only the paths containing it (handy while tuning a look).
#include "tools/assetgen/jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen <asset-root> [path-filter]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::filesystem::path root = argv[1];
    assetgen::Jobs jobs;
    for (auto& job : assetgen::allJobs())
        if (argc < 3 || job.path.find(argv[2]) != std::string::npos) jobs.push_back(job);

    // Folders are made up front so the workers never race to create the same one.
    std::set<std::filesystem::path> dirs;
    for (auto& job : jobs)
        dirs.insert((root / job.path).parent_path());
    for (auto& d : dirs)
        std::filesystem::create_directories(d);

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            if (!jobs[i].make(root / jobs[i].path)) {
                std::fprintf(stderr, "assetgen: could not write %s\n", jobs[i].path.c_str());
                ++failures;
            }
        }
    };
    unsigned n = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu files in %.2f s\n", jobs.size(), secs);
    return failures ? 1 : 0;
}
