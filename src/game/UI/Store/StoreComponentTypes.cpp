/*
 * Turns the JSON of the store's templates into components, in two steps for each kind: a parse
 * function reads the JSON into a plain spec, then a create function builds the component on a
 * scene object from that spec. References to objects stay path strings in the spec, since they can
 * only be resolved inside a concrete instance, which At does during creation. The two steps are
 * tied by key names: a key looked up on creation has to be among those read on parsing.
 */
#include "game/UI/Store/StoreComponentTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/ComponentTypes.h"
#include "engine/templates/JsonFields.h"
#include "game/Common/TemplateFields.h"
#include "game/UI/Store/ShopSkinCell.h"
#include "game/UI/Store/ShopTrailCell.h"
#include "game/UI/Store/StorePremiumSkinsView.h"
#include "game/UI/Store/StoreSkinsView.h"
#include "game/UI/Store/StoreTrailsView.h"
#include "game/UI/Store/StoreView.h"

#include <map>
#include <string>

namespace Tarvik::UI
{
namespace
{

namespace TemplateFields = Tarvik::Common::TemplateFields;

using Engine::InstantiateContext;
using Engine::JsonReader;
using Engine::SceneObject;
using Engine::TemplateParseContext;

/// Object fields by name; each a path inside the instance, "" for none.
using Paths = std::map<std::string, std::string, std::less<>>;

// Stores an entry for each name even when the JSON lacks it, with "" as the path, so a later At
// finds the key and gets an empty path rather than a missing entry.
void ReadPaths(JsonReader& reader, Paths& paths, std::initializer_list<std::string> names)
{
    for (const std::string& name : names)
    {
        paths[name] = reader.StringOr(name, "");
    }
}

// Uses at(), which throws std::out_of_range for a name that ReadPaths never stored. A new object
// field therefore needs its name in the parse list as well as in the create function.
SceneObject* At(InstantiateContext& context, const Paths& paths, const std::string& name)
{
    return TemplateFields::Link(context, paths.at(name));
}

// Keys common to the three cell kinds. MakeCell looks up each of them, so dropping one here makes
// the creation of every cell throw.
const std::initializer_list<std::string> CELL_PATHS = {"highlighting", "button", "lockedImage", "picture",
                                                       "nameLabel"};

// The values go in by position, so their order has to match the members of CellFields. All five
// expressions have the same type, so the compiler may not notice a swap.
CellFields MakeCell(InstantiateContext& context, const Paths& paths)
{
    return CellFields{At(context, paths, "highlighting"), At(context, paths, "button"),
                      At(context, paths, "lockedImage"), At(context, paths, "picture"),
                      At(context, paths, "nameLabel")};
}

// Parsed form shared by the three cell kinds; the kinds differ only in the extra keys held in
// paths.
struct CellSpec
{
    Paths paths;
    // Used when the JSON gives no layer; the two skin cells pass it on in ShopCellFields.
    int uiLayer = 5;
};

// The extra names are the keys a single cell kind adds to the common ones, such as "skinHolder"
// for both skin cells.
CellSpec ParseCell(JsonReader& reader, std::initializer_list<std::string> extra)
{
    CellSpec spec;
    ReadPaths(reader, spec.paths, CELL_PATHS);
    ReadPaths(reader, spec.paths, extra);
    spec.uiLayer = reader.IntOr("uiLayer", spec.uiLayer);
    return spec;
}

// Parsed form shared by the three tabs. The two links inside values stay unset here; their paths
// wait in paths until MakeSection resolves them.
struct SectionSpec
{
    Paths paths;
    StoreSectionFields values;
    std::string legendaryCell;
    std::string cell;
};

// Fields absent from the JSON keep the defaults of StoreSectionFields, because each current value
// is passed as its own fallback: without "columns" the count stays 3.
SectionSpec ParseSection(JsonReader& reader, TemplateParseContext& context, bool legendary)
{
    SectionSpec spec;
    ReadPaths(reader, spec.paths, {"shopSectionRoot", "dotsRoot"});
    spec.values.shopPage = TemplateFields::ReadTemplate(reader, "shopPage", context);
    spec.values.shopPageDot = TemplateFields::ReadTemplate(reader, "shopPageDot", context);
    spec.values.columns = reader.IntOr("columns", spec.values.columns);
    // Columns divide the cell number when a page is laid out, so 0 or -2 is reported here together
    // with the value found, while 1 passes.
    if (spec.values.columns < 1)
    {
        TemplateFields::Fail(reader, "columns", "a count above 0", std::to_string(spec.values.columns));
    }
    spec.values.cellSpacing = Engine::ReadVec2Or(reader, "cellSpacing", spec.values.cellSpacing);
    spec.values.topMargin = reader.FloatOr("topMargin", spec.values.topMargin);
    // The key is read only for tabs with two groups of cells; otherwise legendaryCell stays empty.
    if (legendary)
    {
        spec.legendaryCell = TemplateFields::ReadTemplate(reader, "legendaryCell", context);
    }
    spec.cell = TemplateFields::ReadTemplate(reader, "cell", context);
    return spec;
}

// Fills the links in a copy, so the const spec keeps no object of one instance and can serve
// another.
StoreSectionFields MakeSection(InstantiateContext& context, const SectionSpec& spec)
{
    StoreSectionFields fields = spec.values;
    fields.shopSectionRoot = At(context, spec.paths, "shopSectionRoot");
    fields.dotsRoot = At(context, spec.paths, "dotsRoot");
    return fields;
}

// Parsed form of the store: values holds the numbers and colours, paths the keys of all links,
// including the four of each sector.
struct StoreSpec
{
    Paths paths;
    StoreViewFields values;
};

// Key prefixes of the sector buttons, in the index order that SectorOf uses; reordering one
// without the other would give a sector another one's settings.
const char* const SECTORS[] = {"skinsSector", "premiumSkinsSector", "trailsSector"};

// Index 0 is skins, 1 premium skins, and any other value gives trails, so callers keep to 0 to 2.
StoreViewFields::Sector& SectorOf(StoreViewFields& fields, int i)
{
    return i == 0 ? fields.skinsSector : (i == 1 ? fields.premiumSkinsSector : fields.trailsSector);
}

StoreSpec ParseStore(JsonReader& reader, TemplateParseContext&)
{
    StoreSpec spec;
    ReadPaths(reader, spec.paths,
              {"generalElements", "closeStoreButton", "skinsView", "premiumSkinsView", "trailsView",
               "buyButtonsRoot", "buyShopProduct", "buyPriceLabel", "showAdButton", "adPrizeLabel"});
    // Keys are built from prefix and suffix: for i = 1 the paths include "premiumSkinsSectorRoot"
    // and the colours start with "premiumSkinsSectorActiveColor".
    for (int i = 0; i < 3; ++i)
    {
        const std::string prefix = SECTORS[i];
        ReadPaths(reader, spec.paths,
                  {prefix + "Root", prefix + "Button", prefix + "Background", prefix + "Icon"});
        StoreViewFields::Sector& sector = SectorOf(spec.values, i);
        sector.activeColor = Engine::ReadColorOr(reader, prefix + "ActiveColor", sector.activeColor);
        sector.disabledColor = Engine::ReadColorOr(reader, prefix + "DisabledColor", sector.disabledColor);
    }
    spec.values.backgroundBasicY = reader.FloatOr("backgroundBasicY", spec.values.backgroundBasicY);
    spec.values.backgroundActivatedY =
        reader.FloatOr("backgroundActivatedY", spec.values.backgroundActivatedY);
    spec.values.iconBasicY = reader.FloatOr("iconBasicY", spec.values.iconBasicY);
    spec.values.iconActivatedY = reader.FloatOr("iconActivatedY", spec.values.iconActivatedY);
    return spec;
}

// Works on a copy of the parsed values, resolves each link against this instance, then moves the
// finished fields into the component.
void CreateStore(SceneObject& object, const StoreSpec& spec, InstantiateContext& context)
{
    StoreViewFields fields = spec.values;
    const Paths& p = spec.paths;
    fields.generalElements = At(context, p, "generalElements");
    fields.closeStoreButton = At(context, p, "closeStoreButton");
    fields.skinsView = At(context, p, "skinsView");
    fields.premiumSkinsView = At(context, p, "premiumSkinsView");
    fields.trailsView = At(context, p, "trailsView");
    fields.buyButtonsRoot = At(context, p, "buyButtonsRoot");
    fields.buyShopProduct = At(context, p, "buyShopProduct");
    fields.buyPriceLabel = At(context, p, "buyPriceLabel");
    fields.showAdButton = At(context, p, "showAdButton");
    fields.adPrizeLabel = At(context, p, "adPrizeLabel");
    // Has to build the same four path keys per sector as ParseStore, or At throws.
    for (int i = 0; i < 3; ++i)
    {
        const std::string prefix = SECTORS[i];
        StoreViewFields::Sector& sector = SectorOf(fields, i);
        sector.root = At(context, p, prefix + "Root");
        sector.button = At(context, p, prefix + "Button");
        sector.background = At(context, p, prefix + "Background");
        sector.icon = At(context, p, prefix + "Icon");
    }
    object.AddComponent<StoreView>(std::move(fields));
}

} // namespace

void RegisterStoreComponentTypes()
{
    using Engine::ComponentTypes;
    // The two extra cost keys feed ShopSkinCellFields; the holder and the layer go into
    // ShopCellFields, which the premium cell takes too.
    ComponentTypes::Register<CellSpec>(
        "ShopSkinCell",
        [](JsonReader& r, TemplateParseContext&) {
            return ParseCell(r, {"skinHolder", "costRoot", "costLabel"});
        },
        [](SceneObject& object, const CellSpec& spec, InstantiateContext& context)
        {
            object.AddComponent<ShopSkinCell>(
                MakeCell(context, spec.paths),
                ShopCellFields{At(context, spec.paths, "skinHolder"), spec.uiLayer},
                ShopSkinCellFields{At(context, spec.paths, "costRoot"),
                                   At(context, spec.paths, "costLabel")});
        });
    // Has no cost keys, because the component takes no price fields.
    ComponentTypes::Register<CellSpec>(
        "ShopPremiumSkinCell",
        [](JsonReader& r, TemplateParseContext&) { return ParseCell(r, {"skinHolder"}); },
        [](SceneObject& object, const CellSpec& spec, InstantiateContext& context)
        {
            object.AddComponent<ShopPremiumSkinCell>(
                MakeCell(context, spec.paths),
                ShopCellFields{At(context, spec.paths, "skinHolder"), spec.uiLayer});
        });
    ComponentTypes::Register<CellSpec>(
        "ShopTrailCell",
        [](JsonReader& r, TemplateParseContext&) {
            return ParseCell(r, {"priceRoot", "costLabel"});
        },
        [](SceneObject& object, const CellSpec& spec, InstantiateContext& context)
        {
            object.AddComponent<ShopTrailCell>(MakeCell(context, spec.paths),
                                               ShopTrailCellFields{At(context, spec.paths, "priceRoot"),
                                                                   At(context, spec.paths, "costLabel")});
        });
    // Passing true makes the parser read "legendaryCell", which this tab needs for its first group
    // of cells.
    ComponentTypes::Register<SectionSpec>(
        "StoreSkinsView", [](JsonReader& r, TemplateParseContext& c) { return ParseSection(r, c, true); },
        [](SceneObject& object, const SectionSpec& spec, InstantiateContext& context)
        {
            object.AddComponent<StoreSkinsView>(MakeSection(context, spec),
                                                StoreSkinsFields{spec.legendaryCell, spec.cell});
        });
    ComponentTypes::Register<SectionSpec>(
        "StoreTrailsView", [](JsonReader& r, TemplateParseContext& c) { return ParseSection(r, c, true); },
        [](SceneObject& object, const SectionSpec& spec, InstantiateContext& context)
        {
            object.AddComponent<StoreTrailsView>(MakeSection(context, spec),
                                                 StoreTrailsFields{spec.legendaryCell, spec.cell});
        });
    // Passing false leaves "legendaryCell" unread: the tab has a single cell template.
    ComponentTypes::Register<SectionSpec>(
        "StorePremiumSkinsView",
        [](JsonReader& r, TemplateParseContext& c) { return ParseSection(r, c, false); },
        [](SceneObject& object, const SectionSpec& spec, InstantiateContext& context)
        {
            object.AddComponent<StorePremiumSkinsView>(MakeSection(context, spec),
                                                       StorePremiumSkinsFields{spec.cell});
        });
    ComponentTypes::Register<StoreSpec>("StoreView", ParseStore, CreateStore);
}

} // namespace Tarvik::UI
