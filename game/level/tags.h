#pragma once

namespace game {

// The tags scene objects carry, compared exactly. Level data, level objects and the word
// puzzles all use these strings.
struct Tags {
    static constexpr const char* Player = "Player";               // the player (one per level)
    static constexpr const char* PlayerOverlap = "PlayerOverlap"; // the area that draws food in
    static constexpr const char* Food = "Food";                   // white food
    static constexpr const char* Blood = "Blood";                 // a blue life pickup
    static constexpr const char* Barrier = "Barrier";
    static constexpr const char* Boundary = "Boundary";             // the level boundary
    static constexpr const char* BoundaryParent = "BoundaryParent"; // the switching boundary's
    static constexpr const char* BlackHole = "BlackHole";           // a black hole's contact area
    static constexpr const char* timeSpeedUp = "timeSpeedUp";
    static constexpr const char* timeSpeedDown = "timeSpeedDown";
    static constexpr const char* CamLeftBox = "CamLeftBox"; // the camera's left follow box
    static constexpr const char* CamRigBox = "CamRigBox";   // the camera's right follow box
    static constexpr const char* JumpField = "JumpField";   // sends the advanced camera sideways
    static constexpr const char* SortText = "SortText";     // a word card of the sorting puzzle
    static constexpr const char* ColText = "ColText";       // a slot of the word puzzles
};

} // namespace game
