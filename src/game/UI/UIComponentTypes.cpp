/*
 * Registers UI component kinds by name, giving the engine a parse function and a create function
 * for each. Parsing turns JSON fields into a plain record in which scene objects are still path
 * strings; creation resolves those paths through the InstantiateContext and adds the component to
 * the object. The two halves meet only in the record, so a field name must be spelled alike in
 * both. Kinds that need nothing but paths share the RegisterPathsKind and RegisterPopupKind
 * helpers, while the others have records of their own.
 */
#include "game/UI/UIComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/templates/JsonFields.h"
#include "game/Common/TemplateFields.h"
#include "game/Core/Joystick.h"
#include "game/UI/BoosterRewardedPopup.h"
#include "game/UI/CarEventInfoPopup.h"
#include "game/UI/CarEventSuccessPopup.h"
#include "game/UI/Common/BounceButtonClickAnimation.h"
#include "game/UI/Common/ButtonClickAnimation.h"
#include "game/UI/Common/PopupTemplateFields.h"
#include "game/UI/Common/RacerPlateView.h"
#include "game/UI/Common/ScreenController.h"
#include "game/UI/FinalScreen.h"
#include "game/UI/GDPRPopup.h"
#include "game/UI/GameScreen.h"
#include "game/UI/LevelsView.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/MenuScreen.h"
#include "game/UI/NoInternetConnectionPopup.h"
#include "game/UI/RacersTable.h"
#include "game/UI/RateUsPanel.h"
#include "game/UI/SettingsPopup.h"
#include "game/UI/Store/StoreComponentTypes.h"
#include "game/UI/TotalCoins.h"
#include "game/UI/TutorialScreen.h"
#include "game/UI/Views/CarEventView.h"
#include "game/UI/Views/ProductPresenterView.h"
#include "game/UI/WidgetComponentTypes.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace Tarvik::UI
{
namespace
{

namespace TemplateFields = Tarvik::Common::TemplateFields;

using Engine::InstantiateContext;
using Engine::JsonReader;
using Engine::SceneObject;
using Engine::TemplateParseContext;
using TemplateFields::Link;

/// Object fields by name; each a path inside the instance, "" for none.
using Paths = std::map<std::string, std::string, std::less<>>;

// Stores an entry for every listed name, with "" when the template leaves the field out. At
// depends on this: with only "canvas" given, the names "canvas" and "uiCamera" still produce two
// entries, the second one empty.
Paths ReadPaths(JsonReader& fields, std::initializer_list<const char*> names)
{
    Paths paths;
    for (const char* name : names)
    {
        paths[name] = fields.StringOr(name, "");
    }
    return paths;
}

// The name must be one that the parse step put in the map. std::map::at throws std::out_of_range
// for an unknown name, so a misspelled name shows up as an exception and not as a link that is
// quietly empty. A field the template left out is present as "" and goes on to Link.
SceneObject* At(InstantiateContext& context, const Paths& paths, const char* name)
{
    return Link(context, paths.at(name));
}

struct ScreenControllerFields
{
    std::vector<std::string> screens;
    std::vector<std::string> popupPrefabs;
    Paths paths;
};

ScreenControllerFields ParseScreenController(JsonReader& fields, TemplateParseContext& context)
{
    ScreenControllerFields parsed;
    // The list is optional: without it the record holds no screens, and the loop in
    // CreateScreenController adds nothing.
    parsed.screens = fields.Has("screens") ? fields.StringArray("screens") : std::vector<std::string>{};
    parsed.popupPrefabs = TemplateFields::ReadTemplates(fields, "popupPrefabs", context);
    parsed.paths = ReadPaths(fields, {"canvas", "uiCamera"});
    return parsed;
}

void CreateScreenController(SceneObject& object, const ScreenControllerFields& parsed,
                            InstantiateContext& context)
{
    Common::ScreenControllerLinks links;
    for (const std::string& path : parsed.screens)
    {
        // Object returns a reference, so a listed screen has to name a real object; there is no
        // "none" here as there is for the paths that go through At. The order of the template's
        // list is kept.
        links.screens.emplace_back(&context.Object(path));
    }
    links.popupPrefabs = parsed.popupPrefabs;
    links.canvas = At(context, parsed.paths, "canvas");
    links.uiCamera = At(context, parsed.paths, "uiCamera");
    object.AddComponent<Common::ScreenController>(std::move(links));
}

// The parser in RegisterScreens fills this record by position, so the order of the members is part
// of its contract. The two strings and the two heights are neighbours of equal type, and swapping
// either pair would still compile.
struct GameScreenFields
{
    Paths paths;
    std::string playerNamePrefab;
    std::string carsLeftFormat;
    float racersPanelBaseHeight;
    float racersPanelRowHeight;
};

// The record is the component's own settings type, since a joystick has no object paths to resolve
// at creation. Each number is read with the freshly built record's value as its fallback, which
// keeps those defaults in JoystickFields alone.
Core::JoystickFields ParseJoystick(JsonReader& fields, TemplateParseContext&)
{
    Core::JoystickFields settings;
    // Without a curve the response is the straight line from (0, 0) to (1, 1), so an input of 0.5
    // gives 0.5.
    settings.curve = fields.Has("curve") ? TemplateFields::ReadCurve(fields, "curve")
                                         : Engine::AnimationCurve::Linear(0, 0, 1, 1);
    settings.referenceDPI = fields.IntOr("referenceDPI", settings.referenceDPI);
    // The check runs on the final value, whether it came from the template or from the default.
    // Both 0 and negative numbers are reported, which makes 1 the smallest accepted density.
    if (settings.referenceDPI <= 0)
    {
        TemplateFields::Fail(fields, "referenceDPI", "a density above 0",
                             std::to_string(settings.referenceDPI));
    }
    settings.referenceMaxHorizontalDeviation =
        fields.IntOr("referenceMaxHorizontalDeviation", settings.referenceMaxHorizontalDeviation);
    // Same rule as for the density: the smallest accepted distance is 1.
    if (settings.referenceMaxHorizontalDeviation <= 0)
    {
        TemplateFields::Fail(fields, "referenceMaxHorizontalDeviation", "a distance above 0",
                             std::to_string(settings.referenceMaxHorizontalDeviation));
    }
    settings.debug = fields.BoolOr("debug", false);
    return settings;
}

// Filled by position in RegisterWidgets. platePrefab comes from ReadTemplate, while platesLayout
// is an object path that is resolved only at creation; both are strings, so the compiler would not
// notice them being swapped.
struct ParsedRacersTableFields
{
    std::string platePrefab;
    std::string platesLayout;
    std::int32_t spareRows;
};

// Splits the component's fields by when they are known: values already holds the colours, curve
// and period after parsing, but its object links stay unset until CreateRacerPlate fills them from
// paths.
struct ParsedRacerPlateFields
{
    Paths paths;
    Common::RacerPlateFields values;
};

ParsedRacerPlateFields ParseRacerPlate(JsonReader& fields, TemplateParseContext&)
{
    ParsedRacerPlateFields parsed;
    parsed.paths = ReadPaths(fields, {"placeText", "nickText", "coinsText", "backgroundImage"});
    // Passing the current value as the fallback leaves the default colour in RacerPlateFields, so
    // a template without this field keeps whatever that struct declares.
    parsed.values.playerBackgroundColor =
        Engine::ReadColorOr(fields, "playerBackgroundColor", parsed.values.playerBackgroundColor);
    parsed.values.playerTextColor =
        Engine::ReadColorOr(fields, "playerTextColor", parsed.values.playerTextColor);
    // Read without a Has check or a substitute curve, unlike the joystick's curve; the period
    // below does have a fallback.
    parsed.values.bounceCurve = TemplateFields::ReadCurve(fields, "bounceCurve");
    parsed.values.bouncePeriod =
        TemplateFields::ReadNotNegative(fields, "bouncePeriod", parsed.values.bouncePeriod);
    return parsed;
}

void CreateRacerPlate(SceneObject& object, const ParsedRacerPlateFields& parsed, InstantiateContext& context)
{
    // Works on a copy because the parsed record is const and must not pick up the objects of one
    // particular instance.
    Common::RacerPlateFields settings = parsed.values;
    settings.placeText = At(context, parsed.paths, "placeText");
    settings.nickText = At(context, parsed.paths, "nickText");
    settings.coinsText = At(context, parsed.paths, "coinsText");
    settings.backgroundImage = At(context, parsed.paths, "backgroundImage");
    object.AddComponent<Common::RacerPlateView>(std::move(settings));
}

struct ParsedTotalCoinsFields
{
    Paths paths;
    std::int32_t addingCoinsValue;
};

// Register takes a record type as its template argument, so a kind without fields needs an empty
// one. LoadingScreen uses it.
struct NoFields
{
};

/// A kind whose fields are all object paths, built by make(object, context, paths).
template <typename Make>
void RegisterPathsKind(const std::string& name, std::initializer_list<const char*> fields, Make make)
{
    // The names are copied because the array behind an initializer_list ends with the caller's
    // full expression, while the parse lambda lives on in the registry. Only the pointers are
    // copied, so callers must pass string literals or other text that stays alive.
    const std::vector<const char*> names(fields);
    Engine::ComponentTypes::Register<Paths>(
        name,
        [names](JsonReader& reader, TemplateParseContext&)
        {
            Paths paths;
            // Does the work of ReadPaths again, since that function takes an initializer_list and
            // one cannot be built from a vector at run time. The result is the same: one entry per
            // name, with "" for a missing field.
            for (const char* field : names)
            {
                paths[field] = reader.StringOr(field, "");
            }
            return paths;
        },
        [make](SceneObject& object, const Paths& paths, InstantiateContext& context)
        { make(object, context, paths); });
}

// The level images are a list of any length and so sit beside the map of named paths. The colours
// are plain values that pass through to the component unchanged.
struct MenuScreenFields
{
    Paths paths;
    std::vector<std::string> levelsImages;
    LevelMarkerColors colors;
};

MenuScreenFields ParseMenuScreen(JsonReader& fields, TemplateParseContext&)
{
    MenuScreenFields parsed;
    // Each name here needs the same spelling in CreateMenuScreen, where At looks it up. A new link
    // therefore takes a change in both places: listing it only here leaves it unused, and using it
    // only there makes At throw.
    parsed.paths =
        ReadPaths(fields, {"tapToPlayHintLabel", "playButton", "totalCoins", "storeButton", "storeView",
                           "settingButton", "levelsView", "levelsPanel", "currentLevelImage",
                           "nextLevelImage", "currentLevelText", "carEventView", "boostersParent"});
    parsed.levelsImages =
        fields.Has("levelsImages") ? fields.StringArray("levelsImages") : std::vector<std::string>{};
    // A reference, so the colours read below land in the record that is returned. Each one falls
    // back to the default that LevelMarkerColors declares.
    LevelMarkerColors& colors = parsed.colors;
    colors.reachedLevelColor = Engine::ReadColorOr(fields, "reachedLevelColor", colors.reachedLevelColor);
    colors.nonReachedLevelColor =
        Engine::ReadColorOr(fields, "nonReachedLevelColor", colors.nonReachedLevelColor);
    colors.nextLevelColor = Engine::ReadColorOr(fields, "nextLevelColor", colors.nextLevelColor);
    return parsed;
}

void CreateMenuScreen(SceneObject& object, const MenuScreenFields& parsed, InstantiateContext& context)
{
    MenuScreenLinks links;
    links.tapToPlayHintLabel = At(context, parsed.paths, "tapToPlayHintLabel");
    links.playButton = At(context, parsed.paths, "playButton");
    links.totalCoins = At(context, parsed.paths, "totalCoins");
    links.storeButton = At(context, parsed.paths, "storeButton");
    links.storeView = At(context, parsed.paths, "storeView");
    links.settingButton = At(context, parsed.paths, "settingButton");
    links.levelsView = At(context, parsed.paths, "levelsView");
    links.levelsPanel = At(context, parsed.paths, "levelsPanel");
    links.currentLevelImage = At(context, parsed.paths, "currentLevelImage");
    links.nextLevelImage = At(context, parsed.paths, "nextLevelImage");
    links.currentLevelText = At(context, parsed.paths, "currentLevelText");
    links.carEventView = At(context, parsed.paths, "carEventView");
    links.carEventView = At(context, parsed.paths, "carEventView");
    links.boostersParent = At(context, parsed.paths, "boostersParent");
    // Each path adds exactly one entry, so an image's index in the links equals its index in the
    // template's list. Link is used here and not Object, which treats these paths like the named
    // ones.
    for (const std::string& path : parsed.levelsImages)
    {
        links.levelsImages.emplace_back(Link(context, path));
    }
    object.AddComponent<MenuScreen>(std::move(links), parsed.colors);
}

void RegisterScreens()
{
    // The brace lists in these create functions fill the link structs by position. At returns a
    // plain SceneObject pointer for every field, so the compiler cannot tell one link from
    // another; the order must follow the member declarations. For this screen that means
    // closeAreaButton first and nextStepButton last.
    RegisterPathsKind(
        "TutorialScreen",
        {"closeAreaButton", "description", "actionText", "moveAnimation", "jumpAnimation", "nextStepButton"},
        [](SceneObject& object, InstantiateContext& context, const Paths& paths)
        {
            object.AddComponent<TutorialScreen>(TutorialScreenLinks{
                At(context, paths, "closeAreaButton"), At(context, paths, "description"),
                At(context, paths, "actionText"), At(context, paths, "moveAnimation"),
                At(context, paths, "jumpAnimation"), At(context, paths, "nextStepButton")});
        });
    Engine::ComponentTypes::Register<MenuScreenFields>("MenuScreen", ParseMenuScreen, CreateMenuScreen);
    RegisterPathsKind("LevelsView", {"nextLevelButton", "previewLevelButton"},
                      [](SceneObject& object, InstantiateContext& context, const Paths& paths)
                      {
                          object.AddComponent<LevelsView>(
                              LevelsViewLinks{At(context, paths, "nextLevelButton"),
                                              At(context, paths, "previewLevelButton")});
                      });
    // "skipAdButton" and "skipAd", like "continueButton" and "continueButtonGO", are separate
    // fields, so a template may point the two names of a pair at different objects. Setting one
    // does not fill in the other.
    RegisterPathsKind("FinalScreen",
                      {"totalCoins", "skipAdButton", "skipAd", "showAdButton", "adOffer", "continueButton",
                       "continueButtonGO", "congratsText", "racersTable", "winDecoration", "lossDecoration"},
                      [](SceneObject& object, InstantiateContext& context, const Paths& paths)
                      {
                          object.AddComponent<FinalScreen>(FinalScreenLinks{
                              At(context, paths, "totalCoins"), At(context, paths, "skipAdButton"),
                              At(context, paths, "skipAd"), At(context, paths, "showAdButton"),
                              At(context, paths, "adOffer"), At(context, paths, "continueButton"),
                              At(context, paths, "continueButtonGO"), At(context, paths, "congratsText"),
                              At(context, paths, "racersTable"), At(context, paths, "winDecoration"),
                              At(context, paths, "lossDecoration")});
                      });
    Engine::ComponentTypes::Register<NoFields>(
        "LoadingScreen", [](JsonReader&, TemplateParseContext&) { return NoFields{}; },
        [](SceneObject& object, const NoFields&, InstantiateContext&)
        { object.AddComponent<LoadingScreen>(); });
    Engine::ComponentTypes::Register<GameScreenFields>(
        "GameScreen",
        [](JsonReader& fields, TemplateParseContext& context)
        {
            // Braced initializers are evaluated from left to right, so the fields are read in the
            // order in which GameScreenFields declares them. The checks below then see fallback
            // values as well as those from the template.
            GameScreenFields parsed{
                ReadPaths(fields, {"namesContainerTransform", "joystick", "racersPanel", "carsLeftText"}),
                TemplateFields::ReadTemplate(fields, "playerNamePrefab", context),
                fields.StringOr("carsLeftFormat", "{0}"), fields.FloatOr("racersPanelBaseHeight", 0.0f),
                fields.FloatOr("racersPanelRowHeight", 0.0f)};
            // The default "{0}" passes, and so does "Left: {0}". A text such as "Left:" or "{1}"
            // is reported, because the count would have no place to go.
            if (parsed.carsLeftFormat.find("{0}") == std::string::npos)
            {
                TemplateFields::Fail(fields, "carsLeftFormat", "a text holding {0} for the count",
                                     parsed.carsLeftFormat);
            }
            // Written as a negated >= so that NaN is caught too: every comparison with NaN is
            // false, so a plain "< 0" test would let it through. A height of exactly 0, which is
            // also the default, is accepted.
            if (!(parsed.racersPanelBaseHeight >= 0) || !(parsed.racersPanelRowHeight >= 0))
            {
                TemplateFields::Fail(fields, "racersPanelRowHeight", "heights of 0 or more in canvas units",
                                     std::to_string(parsed.racersPanelRowHeight));
            }
            return parsed;
        },
        [](SceneObject& object, const GameScreenFields& parsed, InstantiateContext& context)
        {
            // The name prefab is handed on as the string that ReadTemplate returned; only the
            // container and the joystick are resolved to objects here.
            GameScreenLinks links{At(context, parsed.paths, "namesContainerTransform"),
                                  At(context, parsed.paths, "joystick"), parsed.playerNamePrefab};
            // The racers panel has a link struct of its own, which the component receives as a
            // second argument. Assigning by member name keeps the two heights from being mixed up.
            RacersPanelLinks panel;
            panel.racersPanel = At(context, parsed.paths, "racersPanel");
            panel.carsLeftText = At(context, parsed.paths, "carsLeftText");
            panel.carsLeftFormat = parsed.carsLeftFormat;
            panel.racersPanelBaseHeight = parsed.racersPanelBaseHeight;
            panel.racersPanelRowHeight = parsed.racersPanelRowHeight;
            object.AddComponent<GameScreen>(std::move(links), std::move(panel));
        });
}

/// A popup kind: the popup's own close paths plus object paths of its own.
struct PopupFields
{
    Common::PopupLinkPaths popup;
    Paths paths;
};

// Works like RegisterPathsKind, with the links common to popups added. The base paths are read
// apart from the listed names and turned into PopupLinks at creation, so make receives them ready
// to use. They arrive by value, which lets each make function move them into the component.
template <typename Make>
void RegisterPopupKind(const std::string& name, std::initializer_list<const char*> fields, Make make)
{
    const std::vector<const char*> names(fields);
    Engine::ComponentTypes::Register<PopupFields>(
        name,
        [names](JsonReader& reader, TemplateParseContext&)
        {
            // The empty braces start the record with no paths of its own; the loop then adds one
            // entry per listed name, which is what At needs later.
            PopupFields parsed{Common::ReadPopupLinkPaths(reader), {}};
            for (const char* field : names)
            {
                parsed.paths[field] = reader.StringOr(field, "");
            }
            return parsed;
        },
        [make](SceneObject& object, const PopupFields& parsed, InstantiateContext& context)
        { make(object, Common::MakePopupLinks(parsed.popup, context), context, parsed.paths); });
}

/// The rating panel's fields: its objects, one path per star, and its pictures and colours.
struct RateUsPanelFields
{
    Common::PopupLinkPaths popup;
    Paths paths;
    std::vector<std::string> starsButtons;
    RateUsPanelLooks looks;
};

// Has its own parser because the list of stars, the picture names and the colours do not fit the
// paths-only record of RegisterPopupKind.
RateUsPanelFields ParseRateUsPanel(JsonReader& fields, TemplateParseContext&)
{
    RateUsPanelFields parsed{Common::ReadPopupLinkPaths(fields),
                             ReadPaths(fields, {"rateButton", "selectStarsTextObject", "rateButtonBaseText"}),
                             fields.StringArray("starsButtons"),
                             {}};
    // The panel needs at least one star, so an empty list is reported while parsing and does not
    // wait until a panel is created. One path is enough to pass.
    if (parsed.starsButtons.empty())
    {
        TemplateFields::Fail(fields, "starsButtons", "at least one star button", "none");
    }
    RateUsPanelLooks& looks = parsed.looks;
    // Pictures and colours fall back to the values that RateUsPanelLooks declares, so a template
    // lists only what it changes.
    looks.baseStar = fields.StringOr("baseStar", looks.baseStar);
    looks.goldStar = fields.StringOr("goldStar", looks.goldStar);
    looks.rateButtonBaseColor = Engine::ReadColorOr(fields, "rateButtonBaseColor", looks.rateButtonBaseColor);
    looks.rateButtonDisabledColor =
        Engine::ReadColorOr(fields, "rateButtonDisabledColor", looks.rateButtonDisabledColor);
    looks.rateButtonBaseTexColor =
        Engine::ReadColorOr(fields, "rateButtonBaseTexColor", looks.rateButtonBaseTexColor);
    looks.rateButtonDisabledTextColor =
        Engine::ReadColorOr(fields, "rateButtonDisabledTextColor", looks.rateButtonDisabledTextColor);
    return parsed;
}

void CreateRateUsPanel(SceneObject& object, const RateUsPanelFields& parsed, InstantiateContext& context)
{
    RateUsPanelLinks links;
    links.rateButton = At(context, parsed.paths, "rateButton");
    links.selectStarsTextObject = At(context, parsed.paths, "selectStarsTextObject");
    links.rateButtonBaseText = At(context, parsed.paths, "rateButtonBaseText");
    // Stars keep the order of the template's list. Since Object returns a reference, each path
    // must name an existing object; a star cannot be left empty the way a named link can.
    for (const std::string& path : parsed.starsButtons)
    {
        links.starsButtons.emplace_back(&context.Object(path));
    }
    object.AddComponent<RateUsPanel>(Common::MakePopupLinks(parsed.popup, context), std::move(links),
                                     parsed.looks);
}

// In the calls below, a name appears once in the list that is parsed and once in an At call.
// Changing one without the other makes the lookup throw when the popup is created, not when it is
// registered.
void RegisterPopups()
{
    Engine::ComponentTypes::Register<RateUsPanelFields>("RateUsPanel", ParseRateUsPanel, CreateRateUsPanel);
    RegisterPopupKind(
        "SettingsPopup", {"soundToggle", "soundToggleCheck", "termsAndPrivacyButton"},
        [](SceneObject& object, Common::PopupLinks popup, InstantiateContext& context, const Paths& paths)
        {
            object.AddComponent<SettingsPopup>(
                std::move(popup),
                SettingsPopupLinks{At(context, paths, "soundToggle"), At(context, paths, "soundToggleCheck"),
                                   At(context, paths, "termsAndPrivacyButton")});
        });
    RegisterPopupKind(
        "CarEventInfoPopup", {"descriptionText", "okCloseButton", "productPresenterView"},
        [](SceneObject& object, Common::PopupLinks popup, InstantiateContext& context, const Paths& paths)
        {
            object.AddComponent<CarEventInfoPopup>(
                std::move(popup), CarEventInfoPopupLinks{At(context, paths, "descriptionText"),
                                                         At(context, paths, "okCloseButton"),
                                                         At(context, paths, "productPresenterView")});
        });
    RegisterPopupKind(
        "NoInternetConnectionPopup", {"reconnectionButton", "loadingIcon", "noInternetIcon"},
        [](SceneObject& object, Common::PopupLinks popup, InstantiateContext& context, const Paths& paths)
        {
            object.AddComponent<NoInternetConnectionPopup>(
                std::move(popup), NoInternetConnectionPopupLinks{At(context, paths, "reconnectionButton"),
                                                                 At(context, paths, "loadingIcon"),
                                                                 At(context, paths, "noInternetIcon")});
        });
    RegisterPopupKind(
        "CarEventSuccessPopup", {"getItButton", "productPresenterView"},
        [](SceneObject& object, Common::PopupLinks popup, InstantiateContext& context, const Paths& paths)
        {
            object.AddComponent<CarEventSuccessPopup>(
                std::move(popup), CarEventSuccessPopupLinks{At(context, paths, "getItButton"),
                                                            At(context, paths, "productPresenterView")});
        });
    RegisterPopupKind(
        "BoosterRewardedPopup", {"getRewardedButton", "adVideoIcon", "header", "description", "boosterImage"},
        [](SceneObject& object, Common::PopupLinks popup, InstantiateContext& context, const Paths& paths)
        {
            // The five paths are parsed as one flat list but are split here between two link
            // structs: the button and the video icon go to RewardedPopupLinks, the header,
            // description and image to BoosterRewardedPopupLinks.
            object.AddComponent<BoosterRewardedPopup>(
                std::move(popup),
                RewardedPopupLinks{At(context, paths, "getRewardedButton"),
                                   At(context, paths, "adVideoIcon")},
                BoosterRewardedPopupLinks{At(context, paths, "header"), At(context, paths, "description"),
                                          At(context, paths, "boosterImage")});
        });
    RegisterPopupKind(
        "GDPRPopup", {"termsButton", "privacyButton", "acceptButton"},
        [](SceneObject& object, Common::PopupLinks popup, InstantiateContext& context, const Paths& paths)
        {
            object.AddComponent<GDPRPopup>(std::move(popup),
                                           GDPRPopupLinks{At(context, paths, "termsButton"),
                                                          At(context, paths, "privacyButton"),
                                                          At(context, paths, "acceptButton")});
        });
}

struct CarEventViewFields
{
    Paths paths;
    std::string textGetIt;
};

// Holds the presenter's object paths and a layer number, which falls back to 5 and is passed on
// without a range check.
struct ProductPresenterFields
{
    Paths paths;
    int productLayerForCamera;
};

// Serves both click animation kinds. The button is a single path and so is kept as a plain string
// instead of a Paths map; the create functions hand it straight to Link.
struct ClickAnimationFields
{
    Engine::AnimationCurve animationCurve;
    std::string button;
    Common::BounceSettings bounce;
};

// The flag tells the two kinds apart. With bouncing false, the bounce fields are not read and the
// bounce member keeps its defaults, which the plain kind never uses. The fallback curve goes from
// 1 at time 0 to 0.9 at time 0.08.
ClickAnimationFields ParseClickAnimation(JsonReader& fields, bool bouncing)
{
    ClickAnimationFields parsed;
    // A short squeeze to 90 % when a template gives no curve of its own.
    parsed.animationCurve = fields.Has("animationCurve")
                                ? TemplateFields::ReadCurve(fields, "animationCurve")
                                : Engine::AnimationCurve::EaseInOut(0, 1, 0.08f, 0.9f);
    parsed.button = fields.StringOr("button", "");
    if (bouncing)
    {
        // Only the bouncing kind gets here, and it has no substitute for a missing curve, unlike
        // animationCurve above. The period and the reversal flag do have fallbacks.
        parsed.bounce.bounceCurve = TemplateFields::ReadCurve(fields, "bounceCurve");
        parsed.bounce.bouncePeriod =
            TemplateFields::ReadNotNegative(fields, "bouncePeriod", parsed.bounce.bouncePeriod);
        parsed.bounce.reverseStates = fields.BoolOr("reverseStates", false);
    }
    return parsed;
}

void RegisterViews()
{
    Engine::ComponentTypes::Register<CarEventViewFields>(
        "CarEventView",
        [](JsonReader& fields, TemplateParseContext&)
        {
            // The button's caption is text from the template, not a path, so it is stored beside
            // the paths and copied to the links unchanged. "GET IT!" is used when the field is
            // absent.
            return CarEventViewFields{
                ReadPaths(fields, {"root", "fillingViewImage", "filledAmountText", "rewardCarPresenter",
                                   "getRewardedCarButton", "getRewardedCarButtonBounce"}),
                fields.StringOr("textGetIt", "GET IT!")};
        },
        [](SceneObject& object, const CarEventViewFields& parsed, InstantiateContext& context)
        {
            Views::CarEventViewLinks links;
            links.root = At(context, parsed.paths, "root");
            links.fillingViewImage = At(context, parsed.paths, "fillingViewImage");
            links.filledAmountText = At(context, parsed.paths, "filledAmountText");
            links.rewardCarPresenter = At(context, parsed.paths, "rewardCarPresenter");
            links.getRewardedCarButton = At(context, parsed.paths, "getRewardedCarButton");
            links.getRewardedCarButtonBounce = At(context, parsed.paths, "getRewardedCarButtonBounce");
            links.textGetIt = parsed.textGetIt;
            object.AddComponent<Views::CarEventView>(std::move(links));
        });
    Engine::ComponentTypes::Register<ProductPresenterFields>(
        "ProductPresenterView",
        [](JsonReader& fields, TemplateParseContext&)
        {
            return ProductPresenterFields{
                ReadPaths(fields, {"productRootTransform", "productImage", "productNameText"}),
                fields.IntOr("productLayerForCamera", 5)};
        },
        [](SceneObject& object, const ProductPresenterFields& parsed, InstantiateContext& context)
        {
            object.AddComponent<Views::ProductPresenterView>(Views::ProductPresenterLinks{
                At(context, parsed.paths, "productRootTransform"), At(context, parsed.paths, "productImage"),
                At(context, parsed.paths, "productNameText"), parsed.productLayerForCamera});
        });
    // This kind and the next share a record type and a parser; the lambdas exist to fix the
    // bouncing argument, because Register expects a parser that takes a TemplateParseContext
    // there.
    Engine::ComponentTypes::Register<ClickAnimationFields>(
        "ButtonClickAnimation",
        [](JsonReader& fields, TemplateParseContext&) { return ParseClickAnimation(fields, false); },
        [](SceneObject& object, const ClickAnimationFields& parsed, InstantiateContext& context) {
            object.AddComponent<Common::ButtonClickAnimation>(parsed.animationCurve,
                                                              Link(context, parsed.button));
        });
    Engine::ComponentTypes::Register<ClickAnimationFields>(
        "BounceButtonClickAnimation",
        [](JsonReader& fields, TemplateParseContext&) { return ParseClickAnimation(fields, true); },
        [](SceneObject& object, const ClickAnimationFields& parsed, InstantiateContext& context)
        {
            // Differs from the plain kind in passing the bounce settings on as a third argument.
            object.AddComponent<Common::BounceButtonClickAnimation>(
                parsed.animationCurve, Link(context, parsed.button), parsed.bounce);
        });
}

void RegisterWidgets()
{
    Engine::ComponentTypes::Register<ScreenControllerFields>("ScreenController", ParseScreenController,
                                                             CreateScreenController);
    Engine::ComponentTypes::Register<Core::JoystickFields>(
        "Joystick", ParseJoystick,
        [](SceneObject& object, const Core::JoystickFields& settings, InstantiateContext&)
        { object.AddComponent<Core::Joystick>(settings); });
    Engine::ComponentTypes::Register<ParsedRacersTableFields>(
        "RacersTable",
        [](JsonReader& fields, TemplateParseContext& context)
        {
            // platesLayout is read with String, which is given no fallback, and is resolved below
            // with Object, so a table needs a layout object. Spare rows are optional and default
            // to 0.
            return ParsedRacersTableFields{TemplateFields::ReadTemplate(fields, "platePrefab", context),
                                           fields.String("platesLayout"),
                                           TemplateFields::ReadCount(fields, "spareRows", 0)};
        },
        [](SceneObject& object, const ParsedRacersTableFields& parsed, InstantiateContext& context)
        {
            // Bound by reference so that the next call works on the component that was just added
            // to the object.
            auto& table = object.AddComponent<RacersTable>(RacersTableFields{
                parsed.platePrefab, &context.Object(parsed.platesLayout), parsed.spareRows});
            // Has to follow AddComponent, since it is a method of the finished table, which by
            // then holds its plate template, its layout and the number of rows.
            table.BuildSpareRows();
        });
    Engine::ComponentTypes::Register<ParsedRacerPlateFields>("RacerPlateView", ParseRacerPlate,
                                                             CreateRacerPlate);
    Engine::ComponentTypes::Register<ParsedTotalCoinsFields>(
        "TotalCoins",
        [](JsonReader& fields, TemplateParseContext&)
        {
            // This 2000 repeats the default in TotalCoinsFields. The create step always passes the
            // parsed number, so for widgets made from templates the value here is the one that
            // counts; change both together.
            return ParsedTotalCoinsFields{ReadPaths(fields, {"amount", "addCoinsButton"}),
                                          fields.IntOr("addingCoinsValue", 2000)};
        },
        [](SceneObject& object, const ParsedTotalCoinsFields& parsed, InstantiateContext& context)
        {
            object.AddComponent<TotalCoins>(TotalCoinsFields{At(context, parsed.paths, "amount"),
                                                             At(context, parsed.paths, "addCoinsButton"),
                                                             parsed.addingCoinsValue});
        });
}

} // namespace

// The one way into this code from outside, as the functions above sit in an unnamed namespace. It
// has to run before a template using these kinds is parsed, because their parsers become known
// only through these calls. The general widget kinds and the store kinds come from registration
// functions declared in their own headers.
void RegisterUIComponentTypes()
{
    RegisterWidgetComponentTypes();
    RegisterWidgets();
    RegisterScreens();
    RegisterStoreComponentTypes();
    RegisterPopups();
    RegisterViews();
}

} // namespace Tarvik::UI
