/*
 * Looks up the run at each call, so the points follow the current room.
 */
#include "enemies/monsters/RoomPoints.h"

#include "run/LevelManager.h"
#include "run/RoomData.h"

engine::Vector3 RoomPoints::SummoningPoint() {
    const LevelManager* run = LevelManager::Existing();
    if (!run || !run->roomData) return engine::Vector3(0.0f);
    // A room height of 11 puts the point at z = 2.
    return {0, 0, static_cast<float>(run->roomData->height) / 5.5f};
}

engine::Vector3 RoomPoints::Corner(int top, int bottom) {
    const LevelManager* run = LevelManager::Existing();
    return run ? run->ConnerPosition(top, bottom) : engine::Vector3(0.0f);
}
