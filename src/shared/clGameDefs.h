/*
 * Gathers the game's fixed numbers and names so that code in different folders shares one spelling
 * of each. Apart from the small row type at the end, everything is a compile-time constant, so a
 * change reaches only the sources that are compiled again. Many values have a counterpart outside
 * the code, such as a tag, a template name or a table position, and the compiler cannot check that
 * the two agree. Change such a value together with its counterpart.
 */
#pragma once
// The game's constants: identity, screen, element kinds, tags, layers, resource paths,
// music, sound and particle names.
#include <cstdint>
#include <string>

class clGameDefs {
public:
    // Identity and display.
    static constexpr std::int32_t cAPP_ID = 77;
    // This is text, not a number: compared as strings, "1.10.0" would sort before "1.9.0".
    static constexpr const char* cVERSION = "1.0.0";
    static constexpr const char* cAPP_NAME = "Tollimere";
    // Addresses are settings; these are the compiled-in defaults (keys under "links.").
    static constexpr const char* cMORVANE_TWITTER_PAGE = "https://twitter.com/morvanegames";
    // The itms-apps scheme opens the App Store app on iOS instead of a web page.
    static constexpr const char* cRATE_APP_URL_IOS = "itms-apps://itunes.apple.com/app/id0000000000";
    // The market scheme is the Android counterpart; the text after "id=" has to equal the
    // application's package name.
    static constexpr const char* cRATE_APP_URL_ADR = "market://details?id=com.morvane.tollimere";
    static constexpr std::int32_t cSCREEN_VIRTUAL_WIDTH = 768;
    static constexpr std::int32_t cSCREEN_VIRTUAL_HEIGHT = 1024;
    // Slightly below 768 / 1024, which is exactly 0.75, so an exact comparison between the two
    // fails.
    static constexpr float cASPECT_RATIO = 0.7496617f;
    // At 60 frames per second a frame has about 16.7 ms.
    static constexpr std::int32_t cTARGET_FRAME_RATE = 60;
    static constexpr float cGAME_SPEED_DEFAULT = 1.0f;
    static constexpr float cGAME_SPEED_SLOW = 0.3f;
    static constexpr std::int32_t cNUMBER_PRODUCTS = 56;

    // Element kinds; the level file, the asset cache and the playfield folders use these numbers.
    static constexpr std::int32_t cGAME_ELEMENT_NULL = -1;
    // Kinds 0 to 7 run without a gap and can index a table of eight. The null kind is -1, so test
    // for it before using a kind as an index.
    static constexpr std::int32_t cGAME_ELEMENT_PLAYER = 0;
    static constexpr std::int32_t cGAME_ELEMENT_PLATFORM = 1;
    static constexpr std::int32_t cGAME_ELEMENT_ITEM = 2;
    static constexpr std::int32_t cGAME_ELEMENT_BARRIER = 3;
    static constexpr std::int32_t cGAME_ELEMENT_HAZARD = 4;
    static constexpr std::int32_t cGAME_ELEMENT_ENEMY = 5;
    static constexpr std::int32_t cGAME_ELEMENT_PROP = 6;
    static constexpr std::int32_t cGAME_ELEMENT_SPECIAL = 7;
    // This kind and the next stand apart from 0 to 7, so a table or loop sized for the lower kinds
    // does not cover them.
    static constexpr std::int32_t cGAME_ELEMENT_PROJECTILE = 100;
    static constexpr std::int32_t cGAME_ELEMENT_PARTICLE = 101;

    // Object tags.
    static constexpr const char* cTAG_PLAYER = "Player";
    // Tags are matched as text: case and spelling must agree with the tag on the object, and a
    // mismatch gives no compile error.
    static constexpr const char* cTAG_PLATFORM = "Platform";
    static constexpr const char* cTAG_ITEM = "Item";
    static constexpr const char* cTAG_SPECIAL = "Special";
    static constexpr const char* cTAG_BARRIER = "Barrier";
    static constexpr const char* cTAG_HAZARD = "Hazard";
    static constexpr const char* cTAG_ENEMY = "Enemy";
    static constexpr const char* cTAG_PROP = "Prop";
    static constexpr const char* cTAG_PROJECTILE = "Projectile";
    // The value is "MainCamera", unlike the other tags, which repeat the constant's own word.
    static constexpr const char* cTAG_CAMERA = "MainCamera";

    // Physics layer names.
    static constexpr const char* cLAYERMASK_GROUND = "Ground";
    static constexpr const char* cLAYERMASK_SOLID = "Solid";
    // "Player" and "Enemy" serve both as tags and as layer names. They are separate constants, so
    // changing one leaves the other as it was.
    static constexpr const char* cLAYERMASK_PLAYER = "Player";
    static constexpr const char* cLAYERMASK_ENEMY = "Enemy";
    static constexpr const char* cLAYERMASK_TRIGGER = "Trigger";

    // Resource paths and object names.
    static constexpr const char* cPREFAB_PLAYFIELD_PATH = "Playfield";
    // Equal to the path above, yet kept apart: one locates the resource, the other names the
    // object.
    static constexpr const char* cPREFAB_PLAYFIELD_NAME = "Playfield";
    static constexpr const char* cPREFAB_MENU_MAIN = "Menus/MenuMain";
    static constexpr const char* cPREFAB_MENU_PAUSED = "Menus/MenuPaused";
    // Ends in a slash so that a name can follow directly: "Managers/" and "SoundManager" give
    // "Managers/SoundManager". Both are const char*, so one must be made a std::string before +
    // will join them.
    static constexpr const char* cPREFAB_MANAGER_PATH = "Managers/";
    static constexpr const char* cPREFAB_GAME_PATH = "Game/";
    static constexpr const char* cPREFAB_GAME_PLAYERS_PATH = "Game/Players/";
    static constexpr const char* cPREFAB_SHOP_PLAYERS_PATH = "Game/Shop/";
    // Go by the value here: the folder is "Menus/SubMenus/".
    static constexpr const char* cPREFAB_THEMES_TOWER_PATH = "Menus/SubMenus/";
    static constexpr const char* cPREFAB_MANAGER_PROFILE_NAME = "ProfileManager";
    static constexpr const char* cPREFAB_MANAGER_ASSET_NAME = "AssetManager";
    static constexpr const char* cPREFAB_MANAGER_SCENE_NAME = "SceneManager";
    static constexpr const char* cPREFAB_MANAGER_GAME_NAME = "GameManager";
    static constexpr const char* cPREFAB_MANAGER_LEVEL_NAME = "LevelManager";
    static constexpr const char* cPREFAB_MANAGER_SOUND_NAME = "SoundManager";
    static constexpr const char* cPREFAB_MANAGER_AD_NAME = "AdManager";
    static constexpr const char* cPREFAB_MANAGER_NEWS_NAME = "NewsManager";
    static constexpr const char* cPREFAB_ENGINE_NAME = "Engine";
    static constexpr const char* cPREFAB_WATER_NAME = "Water";
    static constexpr const char* cPREFAB_PLAYER_NAME = "Player";
    static constexpr const char* cPREFAB_DISPENSER_NAME = "Dispenser";
    static constexpr const char* cPREFAB_INTERFACE_NAME = "Interface";

    // Music and sound indices into the sound manager's tables.
    static constexpr std::int32_t cMUSIC_DEFAULT = 0;
    // Music and sounds are counted separately, each from 0. Both are plain std::int32_t, so the
    // compiler does not notice an index used with the wrong table.
    static constexpr std::int32_t cMUSIC_GAME = 1;
    // Sounds run from 0 to 16 without a gap. A new one belongs at 17; inserting it earlier would
    // shift the later table entries away from their constants.
    static constexpr std::int32_t cSOUND_CLICK_TAP = 0;
    static constexpr std::int32_t cSOUND_JUMP_MOTION = 1;
    static constexpr std::int32_t cSOUND_HIT = 2;
    static constexpr std::int32_t cSOUND_MONEY = 3;
    static constexpr std::int32_t cSOUND_PISTOL = 4;
    static constexpr std::int32_t cSOUND_MONEY_SPLASH = 5;
    static constexpr std::int32_t cSOUND_POINT = 6;
    static constexpr std::int32_t cSOUND_PASSING = 7;
    static constexpr std::int32_t cSOUND_BOUNCE = 8;
    static constexpr std::int32_t cSOUND_MISSION_COMPLETED = 9;
    static constexpr std::int32_t cSOUND_UNLOCK_PLAYER = 10;
    static constexpr std::int32_t cSOUND_HAND_TOUCH = 11;
    static constexpr std::int32_t cSOUND_WIN = 12;
    static constexpr std::int32_t cSOUND_RUBY_EXPLODE = 13;
    static constexpr std::int32_t cSOUND_CATCH_TURBO = 14;
    static constexpr std::int32_t cSOUND_JUMP_TURBO = 15;
    static constexpr std::int32_t cSOUND_NEW_JUMP = 16;

    // Particle templates are cPREFAB_PARTICLE_PATH + name; the empty name fires nothing.
    static constexpr const char* cPREFAB_PARTICLE_PATH = "Particles/PAR_";
    static constexpr const char* cPARTICLE_NULL = "";
    // With the prefix this becomes "Particles/PAR_CollectGem".
    static constexpr const char* cPARTICLE_COLLECT_GEM = "CollectGem";
    static constexpr const char* cPARTICLE_SPAWN_GEM = "SpawnGem";
    static constexpr const char* cPARTICLE_EXPLODE_GEM = "ExplodeGem";
    static constexpr const char* cPARTICLE_PLAYER_HIT = "PlayerHit";
    static constexpr const char* cPARTICLE_ENEMY_HIT = "EnemyHit";
    static constexpr const char* cPARTICLE_PROJECTILE_HIT = "ProjectileHit";
    static constexpr const char* cPARTICLE_MENU_REWARD_COLLECT = "MenuRewardCollect";
    static constexpr const char* cPARTICLE_COLLECT_COIN = "CollectCoin";
    static constexpr const char* cPARTICLE_PLAYER_WIN = "PlayerWin";
    static constexpr const char* cPARTICLE_FEVER = "Fever";
    static constexpr const char* cPARTICLE_CONFETTI = "ConfettiCelebration";
    // The template name cannot be worked out from the constant's name, so build the path from the
    // value.
    static constexpr const char* cPARTICLE_HOLE = "GroundHoleHit";
    static constexpr const char* cPARTICLE_HAZARD_SPLASH = "HazardSplash";
    static constexpr const char* cPARTICLE_DIVE_SPLASH = "DiveSplash";

    // One row of an element definition table: the id within its kind and the template name.
    struct stAssetDef {
        // An id alone does not identify a template: id 3 of one kind and id 3 of another are
        // different rows.
        std::int32_t pID;
        std::string pName;
        // The name is taken by value and moved in, so the row owns its text and a temporary string
        // is not copied.
        stAssetDef(std::int32_t aID, std::string aName) : pID(aID), pName(std::move(aName)) {}
    };
};
