/*
 * Funnels messages of all levels through one locked writer, which counts errors, feeds the
 * optional sink and then prints unless silenced.
 */
#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Lines may come from worker threads (network, services): one line at a time.
std::mutex lineMutex;
Debug::Sink sink;
std::atomic<int> silenceDepth{0};
std::atomic<int> errorCount{0};
}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    // Counted before the silence check, so silenced errors still add up.
    if (level == LogLevel::Error) ++errorCount;
    const std::lock_guard lock(lineMutex);
    // Runs with lineMutex held; a sink that logged would lock the same non-recursive mutex again.
    if (sink) sink(level, message);
    if (silenceDepth > 0) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Debug::SetSink(Sink newSink) {
    const std::lock_guard lock(lineMutex);
    sink = std::move(newSink);
}
int Debug::ErrorCount() { return errorCount; }

// A depth rather than a flag, so nested silences end only with the last one.
Debug::ScopedSilence::ScopedSilence() { ++silenceDepth; }
Debug::ScopedSilence::~ScopedSilence() { --silenceDepth; }

}  // namespace engine
