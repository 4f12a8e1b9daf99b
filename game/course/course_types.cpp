/*
 * Tells the engine's type registry about the course components: the name of each type, its named
 * fields, and what must be present for it to work. The needs stated here back up code that uses
 * those objects without checking, such as Checkpoint, which writes through its player reference
 * directly. Field names are plain strings beside member pointers, so the compiler does not notice
 * when the two drift apart.
 */
#include "engine/core/type_registry.h"
#include "engine/fx/mesh_renderer.h"
#include "game/common/tags.h"
#include "game/course/checkpoint.h"
#include "game/course/distance_meter.h"
#include "game/course/edge_wall.h"
#include "game/course/end_flag.h"
#include "game/course/ground.h"
#include "game/course/moving_texture.h"
#include "game/course/obstacles.h"
#include "game/course/tutorial_levels.h"
#include "game/game_types.h"
#include "game/race/game_manager.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"
#include "game/sound/sound_manager.h"

namespace game {

void RegisterCourseTypes(engine::TypeRegistry& r) {
    r.Register<Obstacles>("Obstacles")
        .field("player", &Obstacles::player)
        .field("obstaclesType", &Obstacles::obstaclesType)
        .needsInScene<PlayerScript>()
        .needsInScene<SoundManager>();
    // laneValues pairs with correspondingPlatform by index, but equal lengths are not demanded
    // here: PickPlatform falls back to an even draw when they differ.
    r.Register<Checkpoint>("Checkpoint")
        .field("player", &Checkpoint::player)
        .field("correspondingPlatform", &Checkpoint::correspondingPlatform)
        .field("laneValues", &Checkpoint::laneValues)
        .needsInScene<PlayerScript>();
    r.Register<Ground>("Ground")
        .field("player", &Ground::player)
        .field("enemy", &Ground::enemy)
        .needsInScene<PlayerScript>();
    r.Register<EdgeWall>("EdgeWall")
        .field("player", &EdgeWall::player)
        .needsInScene<PlayerScript>();
    // The unusual spelling in distanceBeweenPlayerAtStart is the member's own; renaming the member
    // would not change the string. playerParent carries a demand on its children, because the
    // runners' DistanceMeter components hold the distance and place.
    r.Register<EndFlag>("EndFlag")
        .field("progressSlider", &EndFlag::progressSlider)
        .field("distanceBetweenPlayer", &EndFlag::distanceBetweenPlayer)
        .field("distanceBeweenPlayerAtStart", &EndFlag::distanceBeweenPlayerAtStart)
        .field("player", &EndFlag::player)
        .field("distanceFromtheEnd", &EndFlag::distanceFromtheEnd)
        .field("playerParent", &EndFlag::playerParent,
               engine::RequiredChildrenWith<DistanceMeter>())
        .field("startPos", &EndFlag::startPos)
        .needsInScene<PlayerScript>()
        .needsInScene<GameManager>();
    // The condition mirrors DistanceMeter::Start, which draws an index and reads the list with
    // at(), and that throws when the list is empty. The player's meter, or a rival's without a
    // name label, passes with no names because Start returns before the draw.
    r.Register<DistanceMeter>("DistanceMeter")
        .field("playerName", &DistanceMeter::playerName)
        .field("playerPos", &DistanceMeter::playerPos)
        .field("playerNames", &DistanceMeter::playerNames)
        .field("distance", &DistanceMeter::distance)
        .field("positionInRace", &DistanceMeter::positionInRace)
        .needs([](const DistanceMeter& m,
                  const engine::SceneContents&) -> std::optional<engine::Missing> {
            // A rival's name label is filled from the list at scene start.
            if (m.tag() == kEnemyTag && m.playerName && m.playerNames.empty())
                return engine::Missing{"/playerNames",
                                       "\"playerNames\" is empty, but a rival draws its name "
                                       "from it"};
            return std::nullopt;
        });
    // Only the two references are marked required; tutorialNo may be left out.
    r.Register<TutorialLevels>("TutorialLevels")
        .field("tutorialNo", &TutorialLevels::tutorialNo)
        .field("textAnimator", &TutorialLevels::textAnimator, engine::kRequired)
        .field("text", &TutorialLevels::text, engine::kRequired);
    // The renderer is needed on the component's own node, not just somewhere in the scene as with
    // the needs above.
    r.Register<MovingTexture>("MovingTexture")
        .field("moveDirection", &MovingTexture::moveDirection)
        .field("rendererer", &MovingTexture::rendererer)
        .needsOnNode<engine::MeshRenderer>();
}

}  // namespace game
