// cfg::Consts: the one record of game-wide tuning values (speech and sound timings, cue ids,
// mixer names, ids of special rows, limits, switches, service addresses), read by every
// subsystem as class-level values. Its file "cfg.Consts.oc" is the 374 values back to back in
// the order below, with no key and no rows; bytes after the last value are ignored.
//
// Before the first load numbers are 0, switches false and texts empty. A load reads every value
// before storing any, so a bad reload leaves the previous values whole; a first load that fails
// keeps the values read before the bad one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/Table.h"
#include "config/TableSchema.h"
#include "engine/Resets.h"

namespace cfg {

// Keeps tuning values as mutable class-level variables, so readers name a field directly and need
// no instance. Slots exposes the same storage a second way, as a list of name, kind and address
// that code can walk without naming fields. Position is the one link between a value in the file
// and its field, so the declarations, the Slots table and the data have to change together. Load
// has to run before a reader can rely on a value, since until then a reader sees the zero
// defaults. Reset is handed to engine::Resets as a config entry under the name "cfg::Consts".
struct Consts {
  // Load takes bytes and not a path, so the caller has to read this file and pass its content in.
  static constexpr const char* Path = "cfg.Consts.oc";
  // Sizes the array that Slots returns. Too many entries in that table fail to compile, but too
  // few compile quietly and leave the last slots with a null name and a null value pointer. Adding
  // one value therefore means raising this to 375 along with a new declaration, a new slot and a
  // new value in the file, at the same position in each.
  static constexpr int Count = 374;

  // A new declaration starts wherever the kind changes in the file, which is why related fields
  // are often split up. This run is values 1 to 14, the text after it is value 15 and
  // MAX_EQUIPMENT_STAR is value 16. Swapping two fields of the same kind in the slot order would
  // still read without a type mismatch and just exchange their meanings. "static inline" lets the
  // header define the storage itself, with one copy shared by the whole program.
  static inline int32_t SYNTHESIS_PAUSE_TIME = 0, SYNTHESIS_COMMA_TIME = 0,
                        SYNTHESIS_PERIOD_TIME = 0, SYNTHESIS_SYLLABLE_TIME = 0,
                        SYNTHESIS_INTERVAL_TIME_VERY_SHORT = 0, SYNTHESIS_INTERVAL_TIME_SHORT = 0,
                        SYNTHESIS_INTERVAL_TIME_MEDIUM = 0, SYNTHESIS_INTERVAL_TIME_LONG = 0,
                        SYNTHESIS_INTERVAL_TIME_VERY_LONG = 0, SYNTHESIS_DELAY_TIME_VERY_SHORT = 0,
                        SYNTHESIS_DELAY_TIME_SHORT = 0, SYNTHESIS_DELAY_TIME_MEDIUM = 0,
                        SYNTHESIS_DELAY_TIME_LONG = 0, SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
  // Despite its name this is loaded like the other texts, so compare against the field and do not
  // assume it stays empty after a load.
  static inline std::string EMPTY_SCENE_NAME;
  static inline int32_t MAX_EQUIPMENT_STAR = 0;
  // Values 17 to 27. MIXER_PATH sits between the numbered groups and the front and back groups, so
  // the run can't be treated as a plain list of group names.
  static inline std::string MIXER_GROUP_MUSIC_1, MIXER_GROUP_MUSIC_2, MIXER_GROUP_MUSIC_3,
      MIXER_GROUP_MUSIC_4, MIXER_GROUP_AMBIENCE_1, MIXER_GROUP_AMBIENCE_2, MIXER_GROUP_AMBIENCE_3,
      MIXER_GROUP_AMBIENCE_4, MIXER_PATH, MIXER_GROUP_FRONT, MIXER_GROUP_BACK;
  static inline int32_t DELAY_STOP_TIME = 0;
  // Five separate variables and not an array: code that picks a snapshot by level has to map the
  // level to a field itself.
  static inline std::string SNAPSHOT_NAME_NONE, SNAPSHOT_NAME_LEVEL1, SNAPSHOT_NAME_LEVEL2,
      SNAPSHOT_NAME_LEVEL3, SNAPSHOT_NAME_LEVEL4;
  static inline int32_t SNAPSHOT_TRANSITION_TIME = 0;
  static inline std::string MODEL_PATH_ROLE, MODEL_PATH_OTHER_ROLE, MODEL_PATH_NPC,
      MODEL_PATH_BUDDY, MODEL_PATH_FIGHTER;
  static inline int32_t MAX_VIGOUR = 0;
  static inline std::string MIXER_PARAM_NAME_MINOR_VOLUME, MIXER_PARAM_NAME_MUSIC_VOLUME,
      MIXER_PARAM_NAME_MAJOR_VOLUME, MIXER_PARAM_NAME_SOLE_VOLUME;
  // These four share a declaration only because they are adjacent integers in the file, at 45 to
  // 48. They have nothing else in common, so don't move one to a better-looking group without
  // moving its value in the file and its slot too.
  static inline int32_t MIN_NAVIGATION_DISTANCE = 0, NAVIGATION_INTERVAL_TIME = 0,
                        ACUPOINT_ADD_TIMES_ITEM_ID = 0, TAVERN_BEDS = 0;
  // The DROP_AUDIO_EFFECT fields are texts, while the AUDIO_CFG_ID fields are integers, so the two
  // families can't be passed to the same lookup. More of this family follow much later, at values
  // 306, 349 to 352 and 355 to 357.
  static inline std::string MIST_PASSWORD, DROP_AUDIO_EFFECT_EQUIP, DROP_AUDIO_EFFECT_GEM,
      DROP_AUDIO_EFFECT_COPPER, DROP_AUDIO_EFFECT_EXP, DROP_AUDIO_EFFECT_GOLD,
      DROP_AUDIO_EFFECT_SILVER, DROP_AUDIO_EFFECT_GLORY, DROP_AUDIO_EFFECT_BUDDY_EXP,
      DROP_AUDIO_EFFECT_VIGOUR, DROP_AUDIO_EFFECT_MERIT;
  static inline float BATTLE_FLEE_SPEED = 0;
  // Values 61 to 80. The last two are ranking limits and not cue ids. RANK_COUNT_PER_PAGE is 0
  // until a load, so an integer division by it before then is undefined behaviour; the other page
  // sizes below need the same care.
  static inline int32_t AUDIO_CFG_ID_SWIPE_LEFT = 0, AUDIO_CFG_ID_SWIPE_RIGHT = 0,
                        AUDIO_CFG_ID_SWIPE_UP = 0, AUDIO_CFG_ID_SWIPE_DOWN = 0,
                        AUDIO_CFG_ID_TAP = 0, AUDIO_CFG_ID_DOUBLE_TAP = 0,
                        AUDIO_CFG_ID_UI_ERROR = 0, AUDIO_CFG_ID_TURN_PAGE_LEFT = 0,
                        AUDIO_CFG_ID_TURN_PAGE_RIGHT = 0, AUDIO_CFG_ID_UI_OPEN = 0,
                        AUDIO_CFG_ID_UI_CLOSE = 0, AUDIO_CFG_ID_LEVEL_UP = 0,
                        AUDIO_CFG_ID_TOUCH_SELECT = 0, AUDIO_CFG_ID_COLLIDE_FRONT = 0,
                        AUDIO_CFG_ID_COLLIDE_BACK = 0, AUDIO_CFG_ID_COLLIDE_LATERAL = 0,
                        AUDIO_DOWNLOAD_NEWCLIENT = 0, AUDIO_DOWNLOAD_NEWCLIENT_END = 0,
                        RANK_COUNT_PER_PAGE = 0, MAX_PRECISE_RANK_NUM = 0;
  // Speeds are floats and start at 0, so movement computed from them before a load covers no
  // distance.
  static inline float ROLE_RUN_SPEED = 0, NPC_PATROL_SPEED = 0;
  // The longest run, 84 integers at values 83 to 166. Some intervals carry IN_SECONDS in their
  // name and others, such as CHAT_INTERVAL_TIME, carry no unit, so check a field's users before
  // mixing them in arithmetic. The minimum and maximum pairs, such as RECORD_MIN_TIME and
  // RECORD_MAX_TIME, are independent values, and nothing in their declarations keeps them in
  // order. MERIT_COPPER_RATIO is an integer, so dividing another integer by it drops the fraction.
  static inline int32_t CHAT_WORLD_LEVEL_LIMIT = 0, CHAT_WORLD_INTERVAL_TIME_IN_SECONDS = 0,
                        CHAT_MAX_LENGTH = 0, CHAT_PRIVATE_LEVEL_LIMIT = 0,
                        CHAT_OTHER_INTERVAL_TIME_IN_SECONDS = 0, CHAT_MAX_PRESERVE_PRIVATE_NUM = 0,
                        CHAT_MAX_PRESERVE_LATEST_PRIVATE_ROLE_NUM = 0, CHAT_MAX_DISPLAY_NUM = 0,
                        CHAT_TEAM_LEVEL_LIMIT = 0, CHAT_TEAM_INTERVAL_TIME_IN_SECONDS = 0,
                        CHAT_FACTION_LEVEL_LIMIT = 0, CHAT_FACTION_INTERVAL_TIME_IN_SECONDS = 0,
                        RECOMMEND_FRIEND_NUM = 0, MAX_FRIEND_NUM = 0, LADDER_MAX_NUM = 0,
                        LADDER_PER_PAGE = 0, LADDER_MAX_DISPLAY = 0, LADDER_TIMES_PER_DAY = 0,
                        LADDER_MAIL_KEEP_DAYS = 0, AUDIO_CHAT_ID_SEED = 0, AUDIO_CHAT_ID_START = 0,
                        AUDIO_CHAT_ID_CANCEL = 0, AUDIO_CHAT_ID_READ_OVER = 0,
                        CHAT_INTERVAL_TIME = 0, TEAM_MAX_MEMBER = 0, TEAM_MATCH_LEVEL_EXTENT = 0,
                        AUDIO_MAIL_OPEN = 0, FACTION_CREATE_LEVEL = 0, FACTION_JOIN_LEVEL = 0,
                        FACTION_CREATE_GOLD = 0, FACTION_NAME_MIN_LENGTH = 0,
                        FACTION_NAME_MAX_LENGTH = 0, FACTION_PER_PAGE = 0,
                        FACTION_PER_PAGE_MEMBERS = 0, FACTION_SORT_PERIOD = 0,
                        FACTION_APPLICATION_DAYS = 0, FACTION_APPLICATION_NUM = 0,
                        FACTION_NOTICE_MAX_LENGTH = 0, FACTION_MAIL_KEEP_DAYS = 0,
                        FACTION_IMPEACH_DAYS = 0, FACTION_LOG_DAYS = 0, FACTION_LOG_NUM = 0,
                        FACTION_ENTER_NPC_ID = 0, FACTION_NPC_IN_STATION = 0,
                        MARKET_OPEN_LEVEL_LIMIT = 0, RECORD_MISTAKE_TOUCH_TIME = 0,
                        RECORD_MIN_TIME = 0, RECORD_MAX_TIME = 0, MAIL_TITLE_MAX_LENGTH = 0,
                        MAIL_CONTENT_MAX_LENGTH = 0, MAX_BUDDY_STAR = 0, MAX_FIGHT_BUDDY_NUM = 0,
                        AUDIO_MARKET_JIA_OR_JIAN = 0, MARKET_ONCE_FOR_CONTINUOUS_TIME = 0,
                        MARKET_DEAL_MAX_TIME = 0, TRAIN_CONSTANT_CFG_ID = 0, RECALL_DAILY_TIMES = 0,
                        MINIGAME_MELODY_KEEP_TIME = 0, MINIGAME_MELODY_KEEP_SCORE = 0,
                        MINIGAME_MELODY_PRESS_SCORE = 0, MINIGAME_RANK_PAGESIZE = 0,
                        CHAPTER_DAILY_TIMES = 0, CONTEST_CFG_ID = 0, AUDIO_CONTEST_XUNHUAN = 0,
                        MERIT_COPPER_RATIO = 0, TTS_SPEAKER_MALE = 0, TTS_SPEAKER_FEMALE = 0,
                        NPC_GREETING_INTERVAL_TIME = 0, TOUCH_MIN_TIME = 0, AUDIO_CFG_ID_BAR01 = 0,
                        AUDIO_CFG_ID_BAR02 = 0, AUDIO_CFG_ID_BAR03 = 0, AUDIO_CFG_ID_BAR04 = 0,
                        AUDIO_CFG_ID_BAR05 = 0, AUDIO_CFG_ID_BAR06 = 0, AUDIO_CFG_ID_BAR07 = 0,
                        AUDIO_CFG_ID_BAR08 = 0, AUDIO_CFG_ID_BAR09 = 0, AUDIO_CFG_ID_BAR10 = 0,
                        COMBAT_CFG_ID = 0, PLAY_LIST_CFG_ID_LEFT_HEART_BEAT = 0,
                        PLAY_LIST_CFG_ID_RIGHT_HEART_BEAT = 0, AUDIO_CFG_ID_LEFT_PANT = 0,
                        AUDIO_CFG_ID_RIGHT_PANT = 0;
  // Unlike MERIT_COPPER_RATIO these ratios are floats and can hold fractions; reading them into an
  // integer would cut a value such as 0.3 to 0.
  static inline float PANT_HP_RATIO = 0, HEAT_BEAT_MAX_SPEED_RATIO = 0;
  // Values 169 to 195 mix ids for different tables with two intervals, HINT_INTERVAL_TIME and
  // OPERATION_TIPS_INTERVAL. All are plain int32_t, so the compiler won't notice a battle id
  // passed where a map id is wanted.
  static inline int32_t TASK_CFG_ID_JOIN_MENPAI = 0, AUDIO_CFG_ID_OPENING_CG = 0,
                        AUDIO_CFG_ID_LOGO = 0, MELODY_CONSTANT_CFG_ID = 0, POEM_CONSTANT_CFG_ID = 0,
                        BATTLE_CFG_ID_GUIDE = 0, TRICK_CFG_ID_GUIDE_1 = 0, TRICK_CFG_ID_GUIDE_2 = 0,
                        AUDIO_CFG_ID_HINT = 0, BATTLE_CFG_ID_MAFOO = 0, BATTLE_CFG_ID_ROBOT = 0,
                        BATTLE_CFG_ID_VILLAGE_HEAD = 0, BATTLE_CFG_ID_ACES = 0,
                        CHAPTER_CFG_ID_SET_UP_MENPAI = 0, CHAPTER_CFG_ID_WOLF_CAVE = 0,
                        CHAPTER_CFG_ID_KING_HOUSE = 0, HINT_INTERVAL_TIME = 0,
                        AUDIO_CFG_ID_OPEN_FUNCTION = 0, BATTLE_CONSTANT_CFG_ID = 0,
                        OPERATION_TIPS_INTERVAL = 0, MAP_CFG_ID_EQUIP_UPGRADE = 0,
                        MAP_CFG_ID_FORGE = 0, MAP_CFG_ID_TAVERN = 0, MAP_CFG_ID_ACUPOINT = 0,
                        MAP_CFG_ID_MARKET = 0, TASK_LOOP_CFG_ID_FACTION = 0,
                        TASK_LOOP_CFG_ID_TREASURE_MAP = 0;
  // These three audio fields are texts and not integer cue ids, although AUDIO is part of their
  // names.
  static inline std::string UPGRADE_EQUIPMENT_AUDIO_SUCCEED, UPGRADE_EQUIPMENT_AUDIO_FAIL,
      UPGRADE_EQUIPMENT_AUDIO_SHORT, MESSAGE_HEAD_SYSTEM, MESSAGE_HEAD_BANGZHU,
      MESSAGE_HEAD_ZHANGLAO;
  // GRAB_CFG_ID_BAMBOO_GROVE is value 207, but its TWO to SIX companions come at 308, 321, 323,
  // 328 and 339. Gathering them here would shift the values in between.
  static inline int32_t AUDIO_ONE_BANQUET = 0, AUDIO_TWO_BANQUET = 0, AUDIO_THREE_BANQUET = 0,
                        AUDIO_BUDDY_ACUPOINT_HUA_DONG = 0, AUDIO_BUDDY_ACUPOINT_LEVEL_UP = 0,
                        GRAB_CFG_ID_BAMBOO_GROVE = 0, AUDIO_CFG_ID_SLOGAN = 0;
  static inline std::string UITEXTURE_PATH_MIST;
  static inline int32_t AUDIO_CFG_ID_AUTO_BATTLE = 0, AUDIO_CFG_ID_MANUAL_BATTLE = 0;
  // One field per menu level, so a level number has to be mapped to a field by hand. A scale used
  // before a load is 0 and shrinks whatever it multiplies to nothing.
  static inline float MENU_LEVEL_1_SCALE = 0, MENU_LEVEL_2_SCALE = 0, MENU_LEVEL_3_SCALE = 0,
                      MENU_LEVEL_4_SCALE = 0, MENU_LEVEL_5_SCALE = 0, MENU_LEVEL_6_SCALE = 0;
  static inline int32_t HIT_DURATION = 0;
  static inline float AUDIO_UNLOAD_RADIUS = 0;
  static inline int32_t AUDIO_CFG_ID_ACCEPT_TASK = 0, AUDIO_CFG_ID_SUBMIT_TASK = 0,
                        AUDIO_CFG_ID_CORRECT_LOOP = 0, AUDIO_CFG_ID_POEM_RIDDLE_CORRECT = 0;
  static inline float MIN_BACK_DISTANCE = 0;
  static inline int32_t AUDIO_CFG_ID_GO_ON = 0;
  static inline float COLLISION_ANGLE_THRESHHOLD = 0, BATTLE_RESULT_AUTO_CLOSE_TIME = 0;
  static inline int32_t EQUIPMENT_MAX_IN_BAG = 0;
  // FB_FADE_TIME and BUDDY_UPDATE_TIME are floats, while many other times here are integers.
  // Storing them in an int32_t loses the fraction.
  static inline float FB_FADE_VOLUME_RANGE = 0, FB_CENTER_RADIUS = 0, FB_FADE_TIME = 0,
                      BUDDY_UPDATE_TIME = 0;
  static inline int32_t OPENING_PLOT_CFG_ID = 0;
  static inline float MIN_DB_THRESHHOLD = 0;
  // Values 235 to 270. The name endings don't settle what a field holds: FRIEND_PK_BATTLEID lacks
  // the usual CFG_ID form, and EQUIPMENT_TYPE_NUM at the end is a number among cue ids.
  static inline int32_t DEFAULT_GAIN_RANK = 0, BATTLE_GAIN_TIME_ALL = 0, BATTLE_GAIN_TIME_SHOUT = 0,
                        BATTLE_CFG_ID_GAIN = 0, AUDIO_CFG_ID_GAIN_START = 0,
                        AUDIO_CFG_ID_GAIN_END = 0, GAIN_EXTRA_TIME = 0, GAIN_GUIDE_MAX_TIMES = 0,
                        GAIN_GUIDE_EXTRA_TIME = 0, BLOODY_CFG_ID = 0, AUDIO_CFG_ID_MATCHING = 0,
                        AUDIO_CFG_ID_SHAKE = 0, AUDIO_CFG_ID_FRIEND_MATCH_SUCCEED = 0,
                        AUDIO_CFG_ID_BLOODY_MATCH_SUCCEED = 0, I_WANT_PANEL_SHOP_EXP = 0,
                        I_WANT_PANEL_MARKET_TREASURE = 0, I_WANT_PANEL_SHOP_SILVER = 0,
                        I_WANT_PANEL_SHOP_COPPER = 0, I_WANT_PANEL_SHOP_CAISHI = 0,
                        I_WANT_PANEL_MARKET_GEM_KEY = 0, FACTION_DRINK_TIME_LENGTH = 0,
                        FRIEND_PK_WAITING_TIME_LENGTH = 0, FRIEND_SHAKE_WAITING_TIME_LENGTH = 0,
                        FRIEND_PK_BATTLEID = 0, AUDIO_CFG_ID_ACHIEVE_FINISHED = 0,
                        MARKET_CFG_ID_GUIDE = 0, BUDDY_GUIDE_TIMES = 0, LADDER_GUIDE_AI_ID = 0,
                        AUDIO_CHANGE_EQUIPMENT = 0, AUDIO_LIVING_SKILL_UP_LEVEL = 0,
                        AUDIO_BUDDY_UP_STAR = 0, AUDIO_CHANGE_GEM = 0,
                        AUDIO_CFG_ID_COMMON_GUIDE = 0, AUDIO_CFG_ID_LOGIN_MUSIC = 0,
                        AUDIO_CFG_ID_CONNECTING = 0, EQUIPMENT_TYPE_NUM = 0;
  static inline float TOUCH_LIST_VALID_RATIO = 0;
  // Values 272 to 305. Four cue fields here begin with AUDIO_CEF_ID, so a search for AUDIO_CFG_ID
  // misses them.
  static inline int32_t PRIVILEGE_CARD_CFG_ID = 0, BUY_FUND_NEED_MONTHCARD_LEVEL_ID = 0,
                        TEAM_INVITE_TIME = 0, GUIDE_CFG_ID_FORCE_NAV = 0,
                        FACTION_CHAT_ROOM_NUMBER_IN_STATION = 0, SPOT_CFG_ID_GESTURE_GUIDE_1 = 0,
                        SPOT_CFG_ID_GESTURE_GUIDE_2 = 0, SPOT_CFG_ID_MUTE_TELEPORT_1 = 0,
                        SPOT_CFG_ID_MUTE_TELEPORT_2 = 0, AUDIO_CFG_ID_ENTER_NPC = 0,
                        AUDIO_CFG_ID_PRESENTATION_ONE = 0, AUDIO_CFG_ID_PRESENTATION_TWO = 0,
                        AUDIO_CFG_ID_PRESENTATION_THREE = 0, AUDIO_CFG_ID_PRESENTATION_FOUR = 0,
                        AUDIO_CFG_ID_PRESENTATION_FIVE = 0, AUDIO_CFG_ID_PRESENTATION_SIX = 0,
                        AUDIO_CFG_ID_BACK_KEY = 0, FACTION_ACTIVITY_PER_FACTION_LOOP_TASK = 0,
                        AUDIO_CFG_ID_SPEND = 0, AUDIO_CFG_ID_TASK_LOOP = 0,
                        LOGIC_TREE_CFG_ID_MENPAI_LOOP = 0, LOGIC_TREE_CFG_ID_FACTION_LOOP = 0,
                        AUDIO_CFG_ID_LEADER_OFFLINE = 0, AUDIO_CFG_ID_LEADER_ONLINE = 0,
                        AUDIO_CEF_ID_MEMBER_OFFLINE_ONE = 0, AUDIO_CEF_ID_MEMBER_ONLINE_ONE = 0,
                        AUDIO_CEF_ID_MEMBER_OFFLINE_TWO = 0, AUDIO_CEF_ID_MEMBER_ONLINE_TWO = 0,
                        SINGLERANK_NAME_CFG_ID = 0, ONE_RMB_RECHARGE_ID = 0, RECOMMEND_CFG_ID = 0,
                        PERMANENT_RECHARGE_CFG_ID = 0, LOGIC_TREE_CFG_ID_CHUANWANG_LOOP = 0,
                        DROP_CFG_ID_BIND_OTHER_LOGIN = 0;
  static inline std::string DROP_AUDIO_EFFECT_LEAF;
  static inline int32_t GRAB_REWARD_TIMES = 0, GRAB_CFG_ID_BAMBOO_GROVE_TWO = 0,
                        TRAN_SEX_ITEM_CFG_ID = 0, SHOP_OR_MARKET_RECORD_MAX_NUM = 0,
                        MAP_CFG_ID_GRAB_ONE = 0, MAP_CFG_ID_GRAB_TWO = 0,
                        ROLE_RENAME_ITEM_CFG_ID = 0, FACTION_RENAME_ITEM_CFG_ID = 0;
  // Switches start false, so code that tests one before the first load takes the "off" branch,
  // whatever the file says.
  static inline bool IS_IOS_REVIEW = false;
  static inline int32_t TOWER_CONST_CHALLENGECETIMES = 0, TOWER_REWARD_PER_PAGE = 0,
                        TOWER_DURATION_CHANGETIMES = 0, CHAPTER_CFG_ID_ShanMo_UP_LvZhou = 0,
                        CHAPTER_CFG_ID_JingZhong_UP_HuanJing = 0,
                        GRAB_CFG_ID_BAMBOO_GROVE_THREE = 0, MAP_CFG_ID_GRAB_THREE = 0,
                        GRAB_CFG_ID_BAMBOO_GROVE_FOUR = 0, MAP_CFG_ID_GRAB_FOUR = 0,
                        CHAPTER_CFG_ID_FuQi_UP_FuBen = 0, CONTEST_RANKNAME_FROM = 0,
                        XUEZHAN_RANKNAME_FROM = 0, GRAB_CFG_ID_BAMBOO_GROVE_FIVE = 0,
                        MAP_CFG_ID_GRAB_FIVE = 0, BUDDY_WISH_COST_TIMES = 0,
                        BUDDY_WISH_FREE_TIMES = 0, BUDDY_WISH_NEED_ITEMCFGID = 0,
                        BUDDY_WISH_AUDIO = 0, BUDDY_WISH_MAXLEVEL = 0, BUDDY_WISH_DRAW_AUDIO = 0,
                        BUDDY_TOWER_REFRESH_GOLD = 0, BUDDY_TOWER_SETBUDDYHP_ITEM = 0,
                        BUDDY_TOWER_SETBUDDYHP_ITEM_NUM = 0, GRAB_CFG_ID_BAMBOO_GROVE_SIX = 0,
                        MAP_CFG_ID_GRAB_SIX = 0, ZHENFA_LEVELUP_SOUND = 0;
  // Two switches between integer runs, at values 342 and 343. They are a different kind from their
  // neighbours, so their slots have to say so or the values after them could be read from the
  // wrong place.
  static inline bool IS_GM_SKIPTREE = false, IS_OPEN_WISHINGWELL = false;
  static inline int32_t WISDOM_ONEEXP_SECONDS = 0, WISDOM_ONEITEM_REDUCETIME = 0,
                        JEWELRY_MAX_INTENSITY_LEVEL = 0;
  static inline bool JEWELRY_IS_OPEN_INTENSITY = false;
  static inline int32_t JEWELRY_FINISH_TASK = 0;
  static inline std::string DROP_AUDIO_EFFECT_BULLY, DROP_AUDIO_EFFECT_BROTHERHOOD,
      DROP_AUDIO_EFFECT_KIND, DROP_AUDIO_EFFECT_MEDAL;
  static inline bool IS_OPEN_PASSWORD = false;
  static inline int32_t NEWTOWER_COSTITEM = 0;
  static inline std::string DROP_AUDIO_EFFECT_DREAMPOINT, DROP_AUDIO_EFFECT_DREAMCOIN,
      DROP_AUDIO_EFFECT_DREAMEXP;
  static inline int32_t MOUNT_AWAIT_TIME = 0, TTS_SHOW_INFO_NUM = 0;
  static inline bool IS_TTS_SHOW_INFO = false;
  static inline int32_t MOUNT_WASH_AUDIO_EFFECT = 0, MOUNT_TROUGH_DRIVE_AUDIO_EFFECT = 0,
                        MOUNT_TROUGH_HIT_AUDIO_EFFECT = 0;
  static inline bool IS_TTS_SHOW_PROTECTION = false;
  static inline int32_t RADING_SUCCESS_AUDIO = 0;
  // One text, whatever number of servers it names; splitting it is left to its reader.
  static inline std::string OPEN_DEAL_SERVER_LIST;
  static inline bool IS_SHOW_GIFT_CODE = false, IS_SHOW_LOGOUT = false;
  static inline std::string PERMIT_LOGIN_URL, PERMIT_VERITY_URL;
  static inline bool IS_SHOW_PERMITCHANGE = false, IS_SHOW_GOOGLEPAY = false,
                     IS_SHOW_XSOLLAPAY = false;
  // Value 374, the last of the record and equal to Count. Since bytes after it are ignored, a file
  // with one value more than the code knows gives no sign of the mismatch here.
  static inline std::string XSOLLAPAY_URL;

  // One value of the record: its name, kind and storage, in file order.
  struct Slot {
    // A borrowed pointer that the slot does not free, so the text has to outlive the table, as a
    // string literal does.
    const char* name;
    // Has to match the real type behind value. The pointer has lost its type, so the compiler
    // can't catch a text slot marked as a number, and writing through the wrong type would corrupt
    // memory.
    FieldKind kind;
    // Points at one of the static fields above, so it stays valid while the program runs and the
    // slot owns nothing.
    void* value;
  };
  // Returned by const reference, so the slots can't be replaced, yet the storage they point to can
  // still be written through value. An index here is the file position less one: EMPTY_SCENE_NAME,
  // the 15th value, belongs at index 14.
  static const std::array<Slot, Count>& Slots();

  // Returns nothing, so a caller gets no status from the result. The fields are plain variables
  // without locks or atomics, so a reload must not overlap with reads on another thread. Code that
  // copied a value earlier keeps the old one, and a c_str() pointer taken from a text field may
  // dangle once that text is replaced.
  static void Load(const Bytes& bytes);
  // True once a load has stored values.
  static bool Loaded();
  // Back to the values before the first load (for tests).
  static void Reset();
  // The record's schema, for the content tools.
  static std::shared_ptr<const Schema> GetSchema();
};
// The values live in this header: the entry is here too, so it exists wherever they are used.
inline const engine::Resets::Entry kConstsResetEntry{"cfg::Consts", engine::Resets::kConfig,
                                                     &Consts::Reset};

}  // namespace cfg
