/*
 * Turns the manifest's records into files on disk, sharing the work among threads. PlanJobs sorts
 * the records into jobs before a worker starts, and Generate's workers then take jobs from one
 * shared counter until none is left. MakeOne looks up the record's maker, lets it write into one
 * tree and copies the result when both trees hold the file. Errors travel back as text, empty for
 * success; one failure turns the final answer false but stops no other job.
 */
#include "Generator.h"

#include "ClickMaps.h"
#include "Films.h"
#include "Fonts.h"
#include "Screens.h"
#include "Sounds.h"
#include "Speech.h"
#include "Texts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace datagen {

namespace fs = std::filesystem;

namespace {

// skip: for makers whose output depends on what they made before, a way to
// make a file without writing it; their files are made in manifest order.
struct KindMaker {
    std::string_view kind;
    Maker make;
    std::string (*skip)(const FileRecord&, const Context&);
};

// PlanJobs reads the skip column: null lets a kind's files become separate jobs that run in any
// order, while speech has a skip and so goes to one worker as a single job.
constexpr std::array<KindMaker, 10> kMakers{{
    {"image", MakeBackdrop, nullptr},
    {"bitmap", MakeBackdrop, nullptr},
    {"map", MakeClickMap, nullptr},
    {"effect", MakeEffect, nullptr},
    {"music", MakeMusic, nullptr},
    {"speech", MakeSpeech, SkipSpeech},
    {"film", MakeFilm, nullptr},
    {"font", MakeFont, nullptr},
    {"text", MakeText, nullptr},
    {"other", MakeOtherFile, nullptr},
}};

const KindMaker* Find(std::string_view kind) {
    for (const KindMaker& maker : kMakers) {
        if (maker.kind == kind) {
            return &maker;
        }
    }
    return nullptr;
}

// Files one worker makes in order; write false: made only for the ones after it.
struct Job {
    std::vector<std::pair<const FileRecord*, bool>> files;
};

std::vector<Job> PlanJobs(const Manifest& manifest, const std::string& only) {
    std::vector<Job> jobs;
    std::map<std::string, Job> ordered;
    std::map<std::string, int> waiting;
    for (const FileRecord& file : manifest.Files()) {
        // An empty only is found at position 0 of any path, so it selects every record.
        const bool selected = file.path.find(only) != std::string::npos;
        const KindMaker* maker = Find(file.kind);
        // Records another tool writes (trie.dat) carry by=TOOL and are left to it.
        if (file.attributes.Has("by")) {
            continue;
        }
        if (maker == nullptr) {
            waiting[file.kind] += selected ? 1 : 0;
        } else if (maker->skip != nullptr) {
            // Unselected records are queued too: if only matches the second of three, the job
            // holds false, true, false, and the first is skipped through before the second is
            // made.
            ordered[file.kind].files.push_back({&file, selected});
        } else if (selected) {
            jobs.push_back({{{&file, true}}});
        }
    }
    for (auto& [kind, job] : ordered) {
        if (std::any_of(job.files.begin(), job.files.end(),
                        [](const auto& entry) { return entry.second; })) {
            // The longest job first, so it runs beside all the others.
            jobs.insert(jobs.begin(), std::move(job));
        }
    }
    for (const auto& [kind, count] : waiting) {
        if (count > 0) {
            std::printf("tykelet-datagen: %d %s file(s) not generated: no writer for them yet\n",
                        count, kind.c_str());
        }
    }
    return jobs;
}

} // namespace

bool InCdTree(const FileRecord& file) {
    return file.attributes.Text("tree", "cd") == "cd";
}

bool InInstallTree(const FileRecord& file) {
    if (file.attributes.Has("tree")) {
        // An explicit tree names one tree, so a file lands in both just when it has no tree and
        // its kind is neither film nor speech.
        return file.attributes.Text("tree") == "install";
    }
    return file.kind != "film" && file.kind != "speech";
}

bool IsGenerated(const FileRecord& file) {
    return file.attributes.Has("by") || Find(file.kind) != nullptr;
}

std::string WriteFile(const fs::path& target, std::span<const uint8_t> bytes) {
    std::error_code failure;
    fs::create_directories(target.parent_path(), failure);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write that fails late still shows in the stream's state
    // below. A folder that could not be created shows there too, as a failed open.
    out.close();
    return out ? std::string() : "cannot write " + target.string();
}

namespace {

// Makes a file in its tree; a file of both trees is copied into the install tree.
std::string MakeOne(const FileRecord& file, const Context& context, const fs::path& cd,
                    const fs::path& install) {
    const fs::path target = (InCdTree(file) ? cd : install) / file.path;
    // PlanJobs queues only kinds that Find knows, so the result is not null here.
    std::string error = Find(file.kind)->make(file, context, target);
    if (error.empty() && InCdTree(file) && InInstallTree(file)) {
        std::error_code failure;
        fs::create_directories((install / file.path).parent_path(), failure);
        fs::copy_file(target, install / file.path, fs::copy_options::overwrite_existing, failure);
        if (failure) {
            error = "cannot copy to " + (install / file.path).string();
        }
    }
    return error;
}

} // namespace

bool Generate(const Manifest& manifest, const Options& options) {
    const fs::path cd = options.output / "cd";
    const fs::path install = options.output / "install";
    if (options.only.empty()) {
        std::error_code ignored;
        fs::remove_all(cd, ignored);
        fs::remove_all(install, ignored);
    }
    const std::vector<Job> jobs = PlanJobs(manifest, options.only);
    const Context context{manifest, options.sources};
    std::atomic<size_t> next = 0;
    std::atomic<bool> ok = true;
    std::mutex report;
    const auto work = [&] {
        // next++ hands each index to one worker; the job inside then runs from first to last on
        // that thread, which keeps ordered files in order.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            for (const auto& [record, write] : jobs[i].files) {
                const std::string error = write ? MakeOne(*record, context, cd, install)
                                                : Find(record->kind)->skip(*record, context);
                if (!error.empty()) {
                    ok = false;
                    const std::lock_guard lock(report);
                    std::fprintf(stderr, "tykelet-datagen: %s: %s\n", record->path.c_str(),
                                 error.c_str());
                }
            }
        }
    };
    // hardware_concurrency may answer 0 when the number is unknown; max then leaves one worker.
    const unsigned count =
        options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> threads;
    // Starts at 1 because the calling thread is a worker as well: a count of 4 adds three threads.
    for (unsigned t = 1; t < count; ++t) {
        threads.emplace_back(work);
    }
    work();
    // Destroying a jthread joins it, so ok is read after the last worker has finished.
    threads.clear();
    return ok;
}

} // namespace datagen
