#pragma once
// The scene fields every widget shares, first in each widget type's field
// list; the game's own widgets register them too.
#include "engine/core/type_registry.h"
#include "engine/ui/ui_codecs.h"
#include "engine/ui/widget.h"

namespace engine {

template <class T>
TypeBuilder<T> WidgetFields(TypeBuilder<T> b) {
    return b.field("anchorMin", &Widget::anchorMin)
        .field("anchorMax", &Widget::anchorMax)
        .field("pivot", &Widget::pivot)
        .field("size", &Widget::size)
        .field("raycastTarget", &Widget::raycastTarget)
        .field("turnInPortrait", &Widget::turnInPortrait);
}

}  // namespace engine
