/*
 * Teaches the template system to build sliders, round bars and pickup hints from JSON. Each kind
 * has a plain field struct, a parse function that fills it from the reader, and a create function
 * that adds the component to an object from those fields. Parsing touches no scene object; links
 * stay as path strings until creation, when the context of the instance being built can resolve
 * them. The registration function at the end ties each kind's name to its pair.
 */
#include "game/UI/PickUpWidgetComponentTypes.h"

#include "engine/anim/Gradient.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/ui/Slider.h"
#include "game/Common/TemplateFields.h"
#include "game/UI/HintsView.h"
#include "game/UI/RadialProgressBar.h"
#include "game/UI/WidgetComponentTypes.h"

#include <stdexcept>
#include <string>

namespace Tarvik::UI
{

namespace
{

namespace TemplateFields = Tarvik::Common::TemplateFields;

using Engine::JsonReader;
using Engine::SceneObject;
using Engine::TemplateParseContext;
using TemplateFields::Fail;

struct SliderFields
{
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 1.0f;
    bool wholeNumbers = false;
    bool interactable = false;
    Engine::UI::SliderDirection direction = Engine::UI::SliderDirection::LeftToRight;
};

struct BarFields
{
    std::string slider;
    std::string sliderImage;
    Engine::Gradient sliderColors;
};

struct HintFields
{
    HintsViewFields settings;
    std::string hintText;
    std::string icon;
};

SliderFields ParseSlider(JsonReader& fields, TemplateParseContext&)
{
    SliderFields parsed;
    parsed.minValue = fields.FloatOr("minValue", 0.0f);
    parsed.maxValue = fields.FloatOr("maxValue", 1.0f);
    // Written as a negated comparison so that a NaN bound is refused too. The defaults count as
    // well: a template giving only "minValue": 2 fails, because 2 is above the default maximum of
    // 1.
    if (!(parsed.minValue <= parsed.maxValue))
    {
        Fail(fields, "maxValue", "a number of minValue or more", std::to_string(parsed.maxValue));
    }
    // A slider without a value starts full: with a maximum of 5 and no "value", it starts at 5.
    parsed.value = fields.FloatOr("value", parsed.maxValue);
    parsed.wholeNumbers = fields.BoolOr("wholeNumbers", false);
    parsed.interactable = fields.BoolOr("interactable", false);
    parsed.direction = TemplateFields::ReadName<Engine::UI::SliderDirection>(
        fields, "direction",
        {{"LeftToRight", Engine::UI::SliderDirection::LeftToRight},
         {"RightToLeft", Engine::UI::SliderDirection::RightToLeft},
         {"BottomToTop", Engine::UI::SliderDirection::BottomToTop},
         {"TopToBottom", Engine::UI::SliderDirection::TopToBottom}},
        Engine::UI::SliderDirection::LeftToRight);
    return parsed;
}

// The range and the whole-number mode are set before the value, so the value is applied to a
// slider already in its final form. It is set without notifying, since building the widget is not
// a change that listeners should react to.
void CreateSlider(SceneObject& object, const SliderFields& parsed, Engine::InstantiateContext&)
{
    auto& slider = object.AddComponent<Engine::UI::Slider>();
    slider.SetRange(parsed.minValue, parsed.maxValue);
    slider.SetWholeNumbers(parsed.wholeNumbers);
    slider.SetDirection(parsed.direction);
    slider.SetValueWithoutNotify(parsed.value);
    slider.SetInteractable(parsed.interactable);
}

BarFields ParseBar(JsonReader& fields, TemplateParseContext&)
{
    BarFields parsed;
    parsed.slider = fields.StringOr("slider", "");
    parsed.sliderImage = fields.StringOr("sliderImage", "");
    if (fields.Has("sliderColors"))
    {
        try
        {
            // The gradient reader's own error does not name the field, so it is caught and
            // reported again through Fail against "sliderColors", with the original reason kept in
            // the text. When the field is absent, the gradient stays as default-constructed.
            parsed.sliderColors = Engine::GradientFromJson(fields.Raw("sliderColors"), fields.Source());
        }
        catch (const std::invalid_argument& e)
        {
            Fail(fields, "sliderColors", "a gradient", std::string("an invalid one (") + e.what() + ")");
        }
    }
    return parsed;
}

// The slider path has to give an object, as its result is used by reference, while the image link
// may come back null. The bar looks up the Slider and Image components only when it is used, so
// the order in which the components are created does not matter.
void CreateBar(SceneObject& object, const BarFields& parsed, Engine::InstantiateContext& context)
{
    object.AddComponent<RadialProgressBar>(
        Engine::Ref<SceneObject>(&context.Object(parsed.slider)),
        Engine::Ref<SceneObject>(TemplateFields::Link(context, parsed.sliderImage)), parsed.sliderColors);
}

HintFields ParseHint(JsonReader& fields, TemplateParseContext&)
{
    HintFields parsed;
    parsed.hintText = fields.StringOr("hintText", "");
    parsed.icon = fields.StringOr("icon", "");
    parsed.settings.pickUpMovementDistance = fields.FloatOr("pickUpMovementDistance", 0.0f);
    // Only the time is held to zero or more; the distance is read as a plain number and may be
    // negative.
    parsed.settings.pickUpMovementTime = TemplateFields::ReadNotNegative(fields, "pickUpMovementTime", 0.0f);
    parsed.settings.transparentAnimationCurve =
        TemplateFields::ReadCurve(fields, "transparentAnimationCurve");
    return parsed;
}

void CreateHint(SceneObject& object, const HintFields& parsed, Engine::InstantiateContext& context)
{
    object.AddComponent<HintsView>(parsed.settings,
                                   Engine::Ref<SceneObject>(TemplateFields::Link(context, parsed.hintText)),
                                   Engine::Ref<SceneObject>(TemplateFields::Link(context, parsed.icon)));
}

} // namespace

void RegisterPickUpWidgetComponentTypes()
{
    // The bars are drawn with the toolkit's images, which car templates then need as well.
    RegisterWidgetComponentTypes();
    // The struct named in each call is what the parse function returns and the create function
    // takes, so the three must change together. The quoted name is what templates write as "type";
    // renaming it breaks the templates that use it.
    Engine::ComponentTypes::Register<SliderFields>("Slider", ParseSlider, CreateSlider);
    Engine::ComponentTypes::Register<BarFields>("RadialProgressBar", ParseBar, CreateBar);
    Engine::ComponentTypes::Register<HintFields>("HintsView", ParseHint, CreateHint);
}

} // namespace Tarvik::UI
