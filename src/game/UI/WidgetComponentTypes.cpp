/*
 * Teaches the template system how to build the basic interface widgets from JSON. Each kind is
 * registered under its name with a parse step, which reads, defaults and checks the fields, and a
 * create step, which adds the component to an object and copies the parsed values into it. Between
 * the two steps the values travel in a small struct or a plain bool. Range and name errors are
 * reported through Fail while parsing, so the create steps apply their values unchecked.
 */
#include "game/UI/WidgetComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/DataError.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/templates/JsonFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/Common/TemplateFields.h"
#include "game/UI/Common/BackButton.h"
#include "game/UI/Common/DefaultButton.h"
#include "game/UI/Common/LandscapeLayout.h"

#include <optional>
#include <string>

namespace Tarvik::UI
{
namespace
{

namespace TemplateFields = Tarvik::Common::TemplateFields;

using Engine::JsonReader;
using Engine::SceneObject;
using Engine::TemplateParseContext;
using Engine::Vec2;
using Engine::UI::Alignment;
using TemplateFields::Fail;
using TemplateFields::ReadName;

// The parsed form of kinds without settings; registration needs a type for the parse result even
// when there is nothing to carry.
struct NoFields
{
};

// Reads an optional number that must lie in 0..1, both ends included. The range test is negated as
// a whole so that NaN, for which each comparison is false, is refused as well. The fallback passes
// through the same test.
float Unit(JsonReader& reader, std::string_view field, float fallback)
{
    const float value = reader.FloatOr(field, fallback);
    if (!(value >= 0 && value <= 1))
    {
        Fail(reader, field, "a number 0..1", std::to_string(value));
    }
    return value;
}

// The two-number form of Unit: both parts must lie in 0..1, so [0.5, 1.2] is refused as a whole.
Vec2 UnitPair(JsonReader& reader, std::string_view field, Vec2 fallback)
{
    const Vec2 value = Engine::ReadVec2Or(reader, field, fallback);
    if (!(value.x >= 0 && value.x <= 1 && value.y >= 0 && value.y <= 1))
    {
        Fail(reader, field, "two numbers 0..1",
             "[" + std::to_string(value.x) + ", " + std::to_string(value.y) + "]");
    }
    return value;
}

// Shared by the text and the layout groups, so both accept the same nine names. The caller picks
// the fallback: texts use MiddleCenter, layout groups UpperLeft.
Alignment ReadAlignment(JsonReader& reader, std::string_view field, Alignment fallback)
{
    return ReadName<Alignment>(reader, field,
                               {{"UpperLeft", Alignment::UpperLeft},
                                {"UpperCenter", Alignment::UpperCenter},
                                {"UpperRight", Alignment::UpperRight},
                                {"MiddleLeft", Alignment::MiddleLeft},
                                {"MiddleCenter", Alignment::MiddleCenter},
                                {"MiddleRight", Alignment::MiddleRight},
                                {"LowerLeft", Alignment::LowerLeft},
                                {"LowerCenter", Alignment::LowerCenter},
                                {"LowerRight", Alignment::LowerRight}},
                               fallback);
}

// The parsed placement of a rectangle. "stretch" has no member here, because ParseRect has already
// turned it into values for the anchors and the size.
struct RectFields
{
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// "stretch" only changes the defaults, so a field that is written out still wins. With stretch on
// and anchorMin [0, 0.5], the anchors become (0, 0.5) and (1, 1).
RectFields ParseRect(JsonReader& fields, TemplateParseContext&)
{
    const bool stretch = fields.BoolOr("stretch", false);
    RectFields parsed;
    parsed.anchorMin = UnitPair(fields, "anchorMin", stretch ? Vec2(0, 0) : Vec2(0.5f, 0.5f));
    parsed.anchorMax = UnitPair(fields, "anchorMax", stretch ? Vec2(1, 1) : Vec2(0.5f, 0.5f));
    // Unlike the anchors, the pivot is not held to 0..1, so it is read without UnitPair.
    parsed.pivot = Engine::ReadVec2Or(fields, "pivot", Vec2(0.5f, 0.5f));
    parsed.anchoredPosition = Engine::ReadVec2Or(fields, "anchoredPosition", Vec2(0, 0));
    // The default size follows the default anchors: (0, 0) for a stretched rectangle, (100, 100)
    // for one anchored at the centre point.
    parsed.sizeDelta = Engine::ReadVec2Or(fields, "sizeDelta", stretch ? Vec2(0, 0) : Vec2(100, 100));
    return parsed;
}

// Both anchors are handed over in one call, followed by the pivot, position and size that belong
// to them.
void CreateRect(SceneObject& object, const RectFields& parsed, Engine::InstantiateContext&)
{
    auto& rect = object.AddComponent<Engine::UI::RectTransform>();
    rect.SetAnchors(parsed.anchorMin, parsed.anchorMax);
    rect.SetPivot(parsed.pivot);
    rect.SetAnchoredPosition(parsed.anchoredPosition);
    rect.SetSizeDelta(parsed.sizeDelta);
}

// The parsed canvas settings. The reference resolution is used twice by CreateCanvas: as the
// design size and as the first screen size.
struct CanvasFields
{
    Vec2 referenceResolution;
    float matchWidthOrHeight;
    int sortingOrder;
    float dragThreshold;
};

// Every field is optional; a canvas without settings gets the engine's default resolution and drag
// threshold, a match of 0.5 and sorting order 0.
CanvasFields ParseCanvas(JsonReader& fields, TemplateParseContext&)
{
    CanvasFields parsed;
    parsed.referenceResolution = Engine::ReadVec2Or(
        fields, "referenceResolution",
        Vec2(Engine::UI::Canvas::DEFAULT_REFERENCE_WIDTH, Engine::UI::Canvas::DEFAULT_REFERENCE_HEIGHT));
    // Both sides must be above 0, so [1920, 0] is refused; the negated test also catches NaN.
    if (!(parsed.referenceResolution.x > 0 && parsed.referenceResolution.y > 0))
    {
        Fail(fields, "referenceResolution", "two numbers above 0", "a size that is not");
    }
    parsed.matchWidthOrHeight = Unit(fields, "matchWidthOrHeight", 0.5f);
    parsed.sortingOrder = fields.IntOr("sortingOrder", 0);
    parsed.dragThreshold =
        TemplateFields::ReadNotNegative(fields, "dragThreshold", Engine::UI::Canvas::DEFAULT_DRAG_THRESHOLD);
    return parsed;
}

// Applies the design settings first and then gives the canvas a provisional screen size, so that
// it has a usable size from the moment it is created.
void CreateCanvas(SceneObject& object, const CanvasFields& parsed, Engine::InstantiateContext&)
{
    auto& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.SetReferenceResolution(parsed.referenceResolution);
    canvas.SetMatchWidthOrHeight(parsed.matchWidthOrHeight);
    canvas.SetSortingOrder(parsed.sortingOrder);
    canvas.SetDragThreshold(parsed.dragThreshold);
    // Until the display is known the screen is the design size.
    canvas.SetScreenSize(parsed.referenceResolution.x, parsed.referenceResolution.y);
}

// The parsed picture settings. The fill members are filled in for a Simple image too, so
// CreateImage can copy them without looking at the type.
struct ImageFields
{
    Engine::Color color;
    std::string sprite;
    bool raycastTarget;
    Engine::UI::ImageType imageType;
    Engine::UI::FillMethod fillMethod;
    Engine::UI::FillOrigin fillOrigin;
    bool fillClockwise;
    float fillAmount;
    bool preserveAspect;
};

// The fill fields are read and checked whatever the image type is, so a Simple image with an
// unknown fillOrigin is refused too.
ImageFields ParseImage(JsonReader& fields, TemplateParseContext&)
{
    using namespace Engine::UI;
    ImageFields parsed;
    parsed.color = Engine::ReadColorOr(fields, "color", Engine::Color::White());
    parsed.sprite = fields.StringOr("sprite", "");
    parsed.raycastTarget = fields.BoolOr("raycastTarget", true);
    parsed.imageType = ReadName<ImageType>(fields, "imageType",
                                           {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}},
                                           ImageType::Simple);
    // A template that sets only "Filled" and an amount of 0.25 gets a radial fill, clockwise from
    // the bottom. A straight progress bar therefore has to name its fillMethod, and its fillOrigin
    // if that is not Bottom.
    parsed.fillMethod = ReadName<FillMethod>(fields, "fillMethod",
                                             {{"Horizontal", FillMethod::Horizontal},
                                              {"Vertical", FillMethod::Vertical},
                                              {"Radial360", FillMethod::Radial360}},
                                             FillMethod::Radial360);
    parsed.fillOrigin = ReadName<FillOrigin>(fields, "fillOrigin",
                                             {{"Bottom", FillOrigin::Bottom},
                                              {"Right", FillOrigin::Right},
                                              {"Top", FillOrigin::Top},
                                              {"Left", FillOrigin::Left}},
                                             FillOrigin::Bottom);
    parsed.fillClockwise = fields.BoolOr("fillClockwise", true);
    // Defaults to a full image; code such as CarEventView::Progress can change the amount later
    // through SetFillAmount.
    parsed.fillAmount = Unit(fields, "fillAmount", 1);
    parsed.preserveAspect = fields.BoolOr("preserveAspect", false);
    return parsed;
}

// Copies each parsed value, so the component's own defaults do not show through; the defaults that
// count for a template are those in ParseImage.
void CreateImage(SceneObject& object, const ImageFields& parsed, Engine::InstantiateContext&)
{
    auto& image = object.AddComponent<Engine::UI::Image>();
    image.SetColor(parsed.color);
    image.SetSprite(parsed.sprite);
    image.SetRaycastTarget(parsed.raycastTarget);
    image.SetType(parsed.imageType);
    image.SetFillMethod(parsed.fillMethod);
    image.SetFillOrigin(parsed.fillOrigin);
    image.SetFillClockwise(parsed.fillClockwise);
    image.SetFillAmount(parsed.fillAmount);
    image.SetPreserveAspect(parsed.preserveAspect);
}

// The parsed label settings. The text here is only the starting content, since views such as
// CarEventView replace it at run time.
struct TextFields
{
    std::string text;
    float fontSize;
    Engine::Color color;
    Alignment alignment;
    bool bold;
    bool wrap;
    bool shrinkToFit;
    bool raycastTarget;
};

// Every field may be absent, which gives an empty, white, centred text that wraps and does not
// shrink. raycastTarget defaults to true, as it does for images, so a purely decorative label has
// to switch it off itself.
TextFields ParseText(JsonReader& fields, TemplateParseContext&)
{
    TextFields parsed;
    parsed.text = fields.StringOr("text", "");
    parsed.fontSize = fields.FloatOr("fontSize", Engine::UI::Text::DEFAULT_FONT_SIZE);
    // Refuses 0, negative sizes and NaN; the negated test is what catches the last.
    if (!(parsed.fontSize > 0))
    {
        Fail(fields, "fontSize", "a number above 0", std::to_string(parsed.fontSize));
    }
    parsed.color = Engine::ReadColorOr(fields, "color", Engine::Color::White());
    parsed.alignment = ReadAlignment(fields, "alignment", Alignment::MiddleCenter);
    parsed.bold = fields.BoolOr("bold", false);
    parsed.wrap = fields.BoolOr("wrap", true);
    parsed.shrinkToFit = fields.BoolOr("shrinkToFit", false);
    parsed.raycastTarget = fields.BoolOr("raycastTarget", true);
    return parsed;
}

// A new text setting has to be added in three places: the struct, ParseText and here. A value that
// is parsed but not copied here would have no effect.
void CreateText(SceneObject& object, const TextFields& parsed, Engine::InstantiateContext&)
{
    auto& text = object.AddComponent<Engine::UI::Text>();
    text.SetContent(parsed.text);
    text.SetFontSize(parsed.fontSize);
    text.SetColor(parsed.color);
    text.SetAlignment(parsed.alignment);
    text.SetBold(parsed.bold);
    text.SetWrap(parsed.wrap);
    text.SetShrinkToFit(parsed.shrinkToFit);
    text.SetRaycastTarget(parsed.raycastTarget);
}

// Filled by position in the CanvasGroup registration below. The two flags have the same type, so
// swapping them here would still compile and would silently exchange their meaning.
struct GroupFields
{
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

// Shared by the vertical and the horizontal group, which take the same settings. The control and
// expand flags are kept apart for width and height.
struct LayoutFields
{
    Engine::UI::Padding padding;
    float spacing;
    Alignment childAlignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
};

// Parses the settings of both layout groups, so a change here affects both kinds. The JSON names
// are longer than the members: "childControlWidth" fills controlWidth and "childForceExpandWidth"
// fills expandWidth.
LayoutFields ParseLayout(JsonReader& fields, TemplateParseContext&)
{
    LayoutFields parsed;
    if (fields.Has("padding"))
    {
        const std::vector<float> padding = fields.FloatArray("padding");
        // The count is checked before the indexing below, which does no bounds check of its own.
        // The order is left, right, top, bottom, so [10, 10, 5, 5] leaves 10 at the sides and 5
        // above and below.
        if (padding.size() != 4)
        {
            Fail(fields, "padding", "[left, right, top, bottom]",
                 std::to_string(padding.size()) + " numbers");
        }
        parsed.padding = {padding[0], padding[1], padding[2], padding[3]};
    }
    parsed.spacing = fields.FloatOr("spacing", 0);
    parsed.childAlignment = ReadAlignment(fields, "childAlignment", Alignment::UpperLeft);
    // By default the children's size is not controlled but their space is expanded, so a template
    // has to ask for control and opt out of expansion.
    parsed.controlWidth = fields.BoolOr("childControlWidth", false);
    parsed.controlHeight = fields.BoolOr("childControlHeight", false);
    parsed.expandWidth = fields.BoolOr("childForceExpandWidth", true);
    parsed.expandHeight = fields.BoolOr("childForceExpandHeight", true);
    return parsed;
}

// One body for both group components; Group has to offer these setters under the same names. The
// registrations below choose the component through the template argument.
template <typename Group>
void CreateLayout(SceneObject& object, const LayoutFields& parsed, Engine::InstantiateContext&)
{
    auto& group = object.AddComponent<Group>();
    group.SetPadding(parsed.padding);
    group.SetSpacing(parsed.spacing);
    group.SetChildAlignment(parsed.childAlignment);
    group.SetChildControlWidth(parsed.controlWidth);
    group.SetChildControlHeight(parsed.controlHeight);
    group.SetChildForceExpandWidth(parsed.expandWidth);
    group.SetChildForceExpandHeight(parsed.expandHeight);
}

} // namespace

// Registers the kinds one by one; the string is the name a template uses as its "type". The
// lambdas capture nothing from this function, so what the create step needs has to pass through
// the parsed value.
void RegisterWidgetComponentTypes()
{
    using Engine::ComponentTypes;
    ComponentTypes::Register<RectFields>("RectTransform", ParseRect, CreateRect);
    ComponentTypes::Register<CanvasFields>("Canvas", ParseCanvas, CreateCanvas);
    ComponentTypes::Register<ImageFields>("Image", ParseImage, CreateImage);
    ComponentTypes::Register<TextFields>("Text", ParseText, CreateText);
    // A single flag needs no struct, so the parsed form is a plain bool. The toggle below uses
    // bool as well; the kind's name keeps the two apart. A button starts out interactable unless
    // the template says otherwise.
    ComponentTypes::Register<bool>(
        "Button",
        [](JsonReader& fields, TemplateParseContext&) { return fields.BoolOr("interactable", true); },
        [](SceneObject& object, const bool& interactable, Engine::InstantiateContext&)
        { object.AddComponent<Engine::UI::Button>().SetInteractable(interactable); });
    // The check mark is a component of another object, which does not exist yet while the toggle is
    // made; the view that owns the toggle hands it over.
    ComponentTypes::Register<bool>(
        "Toggle", [](JsonReader& fields, TemplateParseContext&) { return fields.BoolOr("isOn", false); },
        [](SceneObject& object, const bool& isOn, Engine::InstantiateContext&)
        { object.AddComponent<Engine::UI::Toggle>().SetIsOn(isOn, false); });
    // A group without settings is fully opaque, interactable and blocks raycasts.
    ComponentTypes::Register<GroupFields>(
        "CanvasGroup",
        [](JsonReader& fields, TemplateParseContext&)
        {
            // The values follow the member order of GroupFields. Alpha goes through Unit, so a
            // value outside 0..1 is refused while parsing.
            return GroupFields{Unit(fields, "alpha", 1), fields.BoolOr("interactable", true),
                               fields.BoolOr("blocksRaycasts", true)};
        },
        [](SceneObject& object, const GroupFields& parsed, Engine::InstantiateContext&)
        {
            auto& group = object.AddComponent<Engine::UI::CanvasGroup>();
            group.SetAlpha(parsed.alpha);
            group.SetInteractable(parsed.interactable);
            group.SetBlocksRaycasts(parsed.blocksRaycasts);
        });
    // Both groups share ParseLayout and differ only in the component that CreateLayout adds.
    ComponentTypes::Register<LayoutFields>("VerticalLayoutGroup", ParseLayout,
                                           CreateLayout<Engine::UI::VerticalLayoutGroup>);
    ComponentTypes::Register<LayoutFields>("HorizontalLayoutGroup", ParseLayout,
                                           CreateLayout<Engine::UI::HorizontalLayoutGroup>);
    // This kind and the two after it have no settings, so their parse steps leave the reader
    // untouched and their create steps only add the component.
    ComponentTypes::Register<NoFields>(
        "PointerRouter", [](JsonReader&, TemplateParseContext&) { return NoFields{}; },
        [](SceneObject& object, const NoFields&, Engine::InstantiateContext&)
        { object.AddComponent<Engine::UI::PointerRouter>(); });
    ComponentTypes::Register<NoFields>(
        "DefaultButton", [](JsonReader&, TemplateParseContext&) { return NoFields{}; },
        [](SceneObject& object, const NoFields&, Engine::InstantiateContext&)
        { object.AddComponent<Common::DefaultButton>(); });
    ComponentTypes::Register<NoFields>(
        "BackButton", [](JsonReader&, TemplateParseContext&) { return NoFields{}; },
        [](SceneObject& object, const NoFields&, Engine::InstantiateContext&)
        { object.AddComponent<Common::BackButton>(); });
    // The runtime type LandscapeRect doubles as the parsed form and goes to the component's
    // constructor as it is, so no separate fields struct is needed.
    ComponentTypes::Register<Common::LandscapeRect>(
        "LandscapeLayout",
        [](JsonReader& fields, TemplateParseContext&)
        {
            // Keeps an absent field apart from one that is given as [0, 0]: the first stays empty,
            // the second holds a value. The lambda refers to the reader by reference and is used
            // only within this parse step.
            const auto vec2 = [&fields](const char* name) -> std::optional<Engine::Vec2>
            {
                if (!fields.Has(name))
                {
                    return std::nullopt;
                }
                return Engine::ReadVec2(fields, name);
            };
            std::optional<float> scale;
            if (fields.Has("scale"))
            {
                scale = fields.Float("scale");
                // A scale of 1 is accepted, while 0, 1.2 and NaN are refused. The test runs only
                // when the field is present, so an absent scale stays empty and is not replaced by
                // 1.
                if (!(*scale > 0.0f && *scale <= 1.0f))
                {
                    Fail(fields, "scale", "a number above 0, at most 1", Engine::FloatText(*scale));
                }
            }
            // Filled by position, and the five vectors share one type, so their order here must
            // match the members of LandscapeRect; a swapped pair would still compile.
            return Common::LandscapeRect{vec2("anchorMin"),        vec2("anchorMax"), vec2("pivot"),
                                         vec2("anchoredPosition"), vec2("sizeDelta"), scale};
        },
        [](SceneObject& object, const Common::LandscapeRect& parsed, Engine::InstantiateContext&)
        { object.AddComponent<Common::LandscapeLayout>(parsed); });
    // The animator has a longer parser of its own and is registered here, so that one call covers
    // it together with the widgets above.
    RegisterAnimatorComponentType();
}

} // namespace Tarvik::UI
