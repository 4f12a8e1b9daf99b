#pragma once
// Names a part of the run while it lives (Engine::runPart), and gives the
// name before it back when it goes: a part that ends early, or a sequence
// destroyed where it waits, never leaves its name behind. The name must
// outlive the part (a literal).
#include <string_view>
#include <utility>

#include "engine/app/engine.h"

namespace engine {

class RunPart {
  public:
    RunPart(Engine& engine, std::string_view name)
        : engine_(engine), before_(std::exchange(engine.runPart, name)) {}
    ~RunPart() { engine_.runPart = before_; }
    RunPart(const RunPart&) = delete;
    RunPart& operator=(const RunPart&) = delete;

  private:
    Engine& engine_;
    std::string_view before_;
};

}  // namespace engine
