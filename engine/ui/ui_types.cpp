/*
 * Binds the interface's component types and their settings to the names scene files use for them.
 * Each type is registered with the registry passed in, and the returned builder is chained to add
 * fields. Widget types first pass that builder through WidgetFields, which adds the shared layout
 * fields and hands it back for the type's own. The strings are the scene-file form, so renaming
 * one breaks scenes that use it, while a C++ member can be renamed freely.
 */
#include "engine/app/engine_types.h"
#include "engine/core/type_registry.h"
#include "engine/ui/place_in_view.h"
#include "engine/ui/ui_codecs.h"
#include "engine/ui/widget.h"
#include "engine/ui/widget_fields.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& r) {
    // A Component but not a Widget: it has no anchors or pivot, so WidgetFields cannot apply.
    r.Register<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("sortOrder", &Canvas::sortOrder)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("matchShorterSide", &Canvas::matchShorterSide)
        .field("followNode", &Canvas::followNode)
        .field("followMargin", &Canvas::followMargin);
    WidgetFields(r.Register<Widget>("Widget"));
    // The constructor turns raycastTarget off, but the shared field still lets a scene turn it on.
    WidgetFields(r.Register<SafeArea>("SafeArea"))
        .field("margin", &SafeArea::margin)
        .field("longScreenInset", &SafeArea::longScreenInset);
    WidgetFields(r.Register<Image>("Image"))
        .field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("cornerRadius", &Image::cornerRadius);
    WidgetFields(r.Register<Text>("Text"))
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
    WidgetFields(r.Register<Slider>("Slider"))
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("backgroundColor", &Slider::backgroundColor)
        .field("fillColor", &Slider::fillColor);
    // The op makes Click nameable in an action as "Button.Click"; onClick's elements are read by
    // the ButtonAction codec from ui_codecs.h.
    WidgetFields(r.Register<Button>("Button"))
        .field("onClick", &Button::onClick)
        .field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("submitOnEnter", &Button::submitOnEnter)
        .field("pressOnBack", &Button::pressOnBack)
        .op("Click", &Button::Click);
    // Finger, origin and input stay unregistered, being state of a touch in progress.
    WidgetFields(r.Register<FloatingJoystick>("FloatingJoystick"))
        .field("radius", &FloatingJoystick::radius)
        .field("handleRange", &FloatingJoystick::handleRange)
        .field("deadZone", &FloatingJoystick::deadZone)
        .field("snapX", &FloatingJoystick::snapX);
    r.Register<PlaceInView>("PlaceInView")
        .field("widget", &PlaceInView::widget)
        .field("depth", &PlaceInView::depth)
        .field("widgetPoint", &PlaceInView::widgetPoint)
        .field("modelPoint", &PlaceInView::modelPoint)
        .field("fitWidth", &PlaceInView::fitWidth)
        .field("fitHeight", &PlaceInView::fitHeight);
}

}  // namespace engine
