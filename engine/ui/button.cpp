/*
 * Turns pointer presses into clicks, and clicks into calls of operations that are named in text
 * and looked up in the engine's registry. A press only arms the button and the release decides
 * whether it clicks, while the focus navigator calls Click directly for keys. Switching a button
 * on or off makes that navigator collect its controls again. The slider functions at the end keep
 * a value within its range.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/app/engine.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/widget.h"

namespace engine {

void Button::OnEnable() {
    scene().System<PointerRouter>().focus().ButtonsChanged();
}

void Button::OnDisable() {
    focused_ = false;
    scene().System<PointerRouter>().focus().ButtonsChanged();
}

void Button::OnPointerDown(int, glm::vec2) {
    pressed_ = interactable;
}

void Button::OnPointerUp(int, glm::vec2 screen) {
    // A release off the button, or after it stopped being interactable, cancels the click.
    bool click = pressed_ && interactable && ScreenRect().Contains(screen);
    pressed_ = false;
    if (click) Click();
}

void Button::Click() {
    Engine& e = engine();
    // By index: an operation may add to this very list.
    for (size_t i = 0; i < onClick.size(); ++i) {
        const std::string op = onClick[i].operation;
        auto fail = [&](std::string_view why) {
            e.log.Error(fmt::format("button {}: action \"{}\": {}", node().Path(), op, why));
        };
        Node* target = onClick[i].target.get();
        if (!target) {
            fail("its target does not exist");
            continue;
        }
        auto dot = op.find('.');
        // The first dot splits the text, so "A.B.C" means operation "B.C" of type "A"; ".B" and
        // "A." are refused. A bad entry is logged and skipped, and the later ones still run.
        if (dot == std::string::npos || dot == 0 || dot + 1 == op.size()) {
            fail("expected \"Type.Operation\"");
            continue;
        }
        const TypeInfo* type = e.registry.Find(std::string_view(op).substr(0, dot));
        if (!type) {
            fail("no such type");
            continue;
        }
        const std::string_view name = std::string_view(op).substr(dot + 1);
        // An entry with an argument is looked up only among the operations taking a number, so at
        // most one of the two pointers is set.
        const auto* fn = onClick[i].argument ? nullptr : type->operation(name);
        const auto* numbered = onClick[i].argument ? type->numberOperation(name) : nullptr;
        if (!fn && !numbered) {
            fail(onClick[i].argument ? "the type has no such operation taking a number"
                                     : "the type has no such operation");
            continue;
        }
        Component* comp = nullptr;
        for (auto& c : target->components())
            if (type->isInstance(*c)) {
                comp = c.get();
                break;
            }
        if (!comp) {
            fail(fmt::format("{} has no {}", target->Path(), type->name));
            continue;
        }
        if (fn)
            (*fn)(*comp);
        else
            (*numbered)(*comp, *onClick[i].argument);
    }
}

void Slider::SetValue(float v) {
    // The bounds may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
    // The span keeps its sign, so reversed bounds work: from 10 to 0, a value of 2.5 gives -7.5 /
    // -10 = 0.75. Equal bounds would divide by zero and give 0 instead.
    float span = maxValue - minValue;
    return span == 0 ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

}  // namespace engine
