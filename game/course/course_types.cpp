#include "engine/core/type_registry.h"
#include "game/course/checkpoint.h"
#include "game/course/distance_meter.h"
#include "game/course/edge_wall.h"
#include "game/course/end_flag.h"
#include "game/course/ground.h"
#include "game/course/moving_texture.h"
#include "game/course/obstacles.h"
#include "game/course/tutorial_levels.h"
#include "game/game_types.h"
#include "game/rivals/enemy.h"
#include "game/runner/player_script.h"

namespace game {

void RegisterCourseTypes(engine::TypeRegistry& r) {
    r.Register<Obstacles>("Obstacles")
        .field("player", &Obstacles::player)
        .field("obstaclesType", &Obstacles::obstaclesType);
    r.Register<Checkpoint>("Checkpoint")
        .field("player", &Checkpoint::player)
        .field("correspondingPlatform", &Checkpoint::correspondingPlatform);
    r.Register<Ground>("Ground").field("player", &Ground::player).field("enemy", &Ground::enemy);
    r.Register<EdgeWall>("EdgeWall").field("player", &EdgeWall::player);
    r.Register<EndFlag>("EndFlag")
        .field("progressSlider", &EndFlag::progressSlider)
        .field("distanceBetweenPlayer", &EndFlag::distanceBetweenPlayer)
        .field("distanceBeweenPlayerAtStart", &EndFlag::distanceBeweenPlayerAtStart)
        .field("player", &EndFlag::player)
        .field("distanceFromtheEnd", &EndFlag::distanceFromtheEnd)
        .field("playerParent", &EndFlag::playerParent)
        .field("startPos", &EndFlag::startPos);
    r.Register<DistanceMeter>("DistanceMeter")
        .field("playerName", &DistanceMeter::playerName)
        .field("playerPos", &DistanceMeter::playerPos)
        .field("playerNames", &DistanceMeter::playerNames)
        .field("distance", &DistanceMeter::distance)
        .field("positionInRace", &DistanceMeter::positionInRace);
    r.Register<TutorialLevels>("TutorialLevels")
        .field("tutorialNo", &TutorialLevels::tutorialNo)
        .field("textAnimator", &TutorialLevels::textAnimator)
        .field("text", &TutorialLevels::text);
    r.Register<MovingTexture>("MovingTexture")
        .field("moveDirection", &MovingTexture::moveDirection)
        .field("rendererer", &MovingTexture::rendererer);
}

}  // namespace game
