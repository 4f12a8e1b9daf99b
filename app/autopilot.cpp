/*
 * Keeps a single autopilot maker for the whole process and runs it on request. Registering again
 * replaces the earlier maker; a maker that returns null is treated like none at all.
 */
#include "app/autopilot.h"

#include "engine/app/engine.h"

namespace app {
namespace {

AutopilotMaker& Maker() {
    static AutopilotMaker maker;
    return maker;
}

}  // namespace

void RegisterAutopilot(AutopilotMaker maker) {
    Maker() = std::move(maker);
}

std::unique_ptr<Autopilot> MakeAutopilot(engine::Engine& engine) {
    if (Maker())
        if (auto pilot = Maker()(engine)) return pilot;
    engine.log.Info("--autopilot: no autopilot is available in this build; the run goes unsteered");
    return nullptr;
}

}  // namespace app
