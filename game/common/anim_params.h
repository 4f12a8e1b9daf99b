#pragma once
// Animation parameters shared by every runner's model (player and rivals),
// the menu's models and windows, and the playback speeds the race uses.
#include <string_view>

namespace game::anim {

// Booleans.
inline constexpr std::string_view kGrounded = "Grounded";
inline constexpr std::string_view kLeftWall = "LeftWall";
inline constexpr std::string_view kRightWall = "RightWall";
inline constexpr std::string_view kFrontWall = "FrontWall";
inline constexpr std::string_view kCanRun = "CanRun";
inline constexpr std::string_view kNotMainMenu = "NotMainMenu";
// Triggers.
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kSlide = "Slide";
inline constexpr std::string_view kJumpOverObstacles = "JumpOverObstacles";
inline constexpr std::string_view kVault = "Vault";
// The menu's models: which idle they play, and the hop of a fresh copy.
inline constexpr std::string_view kAnimationID = "AnimationID";
inline constexpr std::string_view kSelected = "Selected";
// Interface windows: opened and closed, and the menu's two sliding windows.
inline constexpr std::string_view kWindowIn = "In";
inline constexpr std::string_view kWindowOut = "Out";
inline constexpr std::string_view kMoveIn = "MoveIn";
inline constexpr std::string_view kMoveOut = "MoveOut";
// The race camera's end move.
inline constexpr std::string_view kEndGame = "End Game";

// A freshly spawned or reset model plays at this speed; boosts raise it.
inline constexpr float kModelPlaybackSpeed = 1.2f;

}  // namespace game::anim
