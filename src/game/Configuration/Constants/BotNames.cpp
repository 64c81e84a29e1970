/*
 * Defines the table of bot nicknames as one constant array of string views. The views point at
 * string literals, which live as long as the program, so a view copied out of the table stays
 * valid and nothing has to be freed. The array is built from constants before any dynamic
 * initialisation runs, so other static objects may read it while they are being set up.
 */
#include "game/Configuration/Constants/BotNames.h"

namespace Tarvik::Configuration::Constants
{

// The length is written both here and in the header, and the two must change together. 22 full
// rows of seven plus a last row of four make 158. An extra name fails to compile, but a missing
// one does not: with 157 names, Values[157] would be an empty view. The compiler does not notice
// repeated names either, so check a new one against the list.
const std::array<std::string_view, 158> BotNames::Values{
    "PixelPirate", "turboTofu",  "NoodleRider", "zigZag77",    "Wobbly-",     "CrumbKing",   "drftQueen",
    "Skiddy9",     "BoltBunny",  "HexHopper",   "mudSlinger",  "Quokka42",    "LazyLynx",    "tinyTitan-",
    "RustyFang",   "Glitchy",    "BumperBee",   "SirSkids",    "Vroomer",     "DizzyDuck",   "FuzzKnuckle",
    "Zoomster",    "plasmaPug",  "NitroNacho",  "Grizzly88",   "Slidey-",     "CptCrash",    "MossyRock",
    "QuirkyQuail", "bananaPeel", "RocketRoo",   "FrostyPaws",  "Sp4rky",      "OddSock",     "gravelGnome",
    "WaffleWolf",  "ScrapHeap",  "Kettle-",     "ToastyToad",  "NeonNewt",    "byteBandit",  "MrWiggles",
    "Pebble99",    "GummyShark", "Howler-",     "cobaltCub",   "TumbleWeed",  "Rooster7",    "SneakyBeak",
    "PotholePro",  "Xyloz",      "burntRubber", "Kippo-",      "MangoMayhem", "FluxFerret",  "DuneBuggy",
    "Wasabi3",     "SkyPickle",  "TurnipTurbo", "lumpyLlama",  "GustyGoose",  "Crankster",   "OwlEyes",
    "Brakeless",   "Zippity",    "Marmoset-",   "HoverHog",    "jellyBolt",   "Spanner5",    "Potato404",
    "Prickly-",    "DriftWood",  "MintyMoth",   "Bonkus",      "TaffyTiger",  "wheelie21",   "SquidRally",
    "Hubcap",      "GoGoGecko",  "Thrashy",     "PeppyPuffin", "MeteorMutt",  "CrispyCrab",  "Lugnut",
    "SpudRacer",   "Fenderbend", "kooky-",      "Narwhal8",    "BlazeBadger", "Tadpole",     "ScooterX",
    "GrumpyGoat",  "DashHound",  "Yeti2000",    "PopcornPaw",  "Sprocket7",   "FizzyFrog",   "Mothball",
    "ZapZebra",    "Caramel-",   "TurboTurtle", "SlushyFox",   "Ocelot55",    "RollyPolly",  "PistonPanda",
    "Hiccupz",     "Scorchy",    "MuffinRush",  "Quasar9",     "Tornado-",    "CloudHopper", "BeetleBonk",
    "Gadgetto",    "SkunkSpin",  "Fishstick",   "SalsaSpin",   "Walrus3",     "Jumpy-",      "OctoDrift",
    "Pumpkin77",   "DuckyDash",  "Stomper",     "PipSqueak",   "Voltage",     "LollyLoop",   "Cheddar",
    "Rascal-",     "BumbleBolt", "Snoozer",     "FerretFuss",  "Wombat11",    "Crinkle",     "TurboKoala",
    "Scrambly",    "Boing-",     "ThunderHen",  "Zesty",       "Dumpling",    "MagmaMoose",  "Bouncer",
    "Kazoo8",      "SpinCycle",  "Yodel",       "PuddleJump",  "Rampy",       "GoosePimple", "Whirly",
    "Sizzle",      "BraveBison", "Nugget-",     "Tinkerly",    "OrbitOtter",  "Pretzel",     "ZoomyZed",
    "Waspy-",      "SprinkleX",  "Gumdrop",     "FinalLap"};

} // namespace Tarvik::Configuration::Constants
