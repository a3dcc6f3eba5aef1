#pragma once
// What the scripted player saw, for its report: every room entered (index, kind, game seconds, monsters killed,
// whether its clear was paid, the hero's health and the coins it brought), the result of every run and the hero's
// shot damage in it, the progression --keep-pace gave the save, the frames and the wall time of each frame's game
// work (the scene's frame without drawing), and a hash of the final state (the account's records, the run record,
// the hero and the room) that is the same for the same seed, data and options.

#include "tools/autoplay/PaceProgression.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

struct RoomEntry {
    int run = 0;  // which run of the process, from 0
    int index = 0;
    std::string kind;  // the stage row's room type; "Intro" for room 0, "Tutorial" for the tutorial's rooms
    int startFrame = 0;
    int frames = 0;  // game frames spent in it
    int killed = 0;
    bool cleared = false;
    int health = 0;  // the hero's health when it was left (or at the end)
    int coins = 0;   // coins the run gained in it
};

struct RunEntry {
    int chapter = 1;
    bool tutorial = false;
    std::string result;  // "win", "lose", "left" (through the pause screen) or "timeout"
    int rooms = 0;
    int heroDamage = 0;  // the hero's shot damage as the run spawned it (0 until it stands)
};

class RunRecorder {
public:
    // Per frame, after the game's frame: what the run shows now.
    void Observe(int frame);
    // The player is leaving the run through the pause screen: its end is "left", not a loss.
    bool leaving = false;
    // The progression the save was given with --keep-pace, for the report.
    std::optional<KeptPace> keptPace;
    // The wall time of one frame's game work, milliseconds (kept apart as well while a run plays).
    void AddFrameTime(double milliseconds) {
        frameTimes_.push_back(milliseconds);
        if (inRun_) runFrameTimes_.push_back(milliseconds);
    }
    // The current run ends: its result ("timeout" when a cap stopped it; the recorder sees wins and losses itself).
    void EndRun(const std::string& result);

    [[nodiscard]] const std::vector<RoomEntry>& Rooms() const { return rooms_; }
    [[nodiscard]] const std::vector<RunEntry>& Runs() const { return runs_; }
    [[nodiscard]] bool InRun() const { return inRun_; }
    [[nodiscard]] int RoomsEntered() const { return static_cast<int>(rooms_.size()); }

    // The report: one JSON object on one line. `frames` counts every game frame of the process; `battlePage`: the
    // home screen showed the battle page at the end.
    [[nodiscard]] std::string Report(int chapter, std::uint32_t seed, int frames, float frameSeconds,
                                     bool battlePage) const;
    // The hash of the final state, 16 hexadecimal digits.
    [[nodiscard]] static std::string StateHash();

private:
    void CloseRoom(int frame);

    std::vector<RoomEntry> rooms_;
    std::vector<RunEntry> runs_;
    std::vector<double> frameTimes_;
    std::vector<double> runFrameTimes_;
    bool inRun_ = false;
    bool sawWin_ = false;
    int roomIndex_ = -1;
    int roomCoinsAtStart_ = 0;
    // the room's monsters seen alive (by instance id) and those that died
    std::vector<std::uint64_t> seen_;
    int lastFrame_ = 0;
};

}  // namespace autoplay
