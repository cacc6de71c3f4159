/*
 * Holds one record of 374 named constants as static members and fills them from a single file. The
 * table kSlots ties each name to a kind and to the address of its member, and its order is the
 * order of the values in the file; loading, resetting and the schema all walk this one table. Load
 * first reads everything into a staging list and then stores it in one go, so a failing reload
 * leaves the old values in place. A flag remembers whether anything was stored yet, since the
 * first load treats a failure differently.
 */
#include "config/Consts.h"

#include <utility>
#include <variant>
#include <vector>

#include "config/Table.h"
#include "config/TableSchema.h"
#include "engine/Marshal.h"
#include "engine/Resets.h"

namespace cfg {

// The definitions stand in the order of kSlots, and a new statement starts wherever the kind
// changes. The loader follows kSlots alone: moving a definition here changes nothing, while moving
// a slot changes which bytes a constant receives. These fourteen are slots 0 to 13, counted from
// zero as in kSlots[i]. The zeros are what a reader gets until a load has stored something.
int32_t Consts::SYNTHESIS_PAUSE_TIME = 0, Consts::SYNTHESIS_COMMA_TIME = 0,
    Consts::SYNTHESIS_PERIOD_TIME = 0, Consts::SYNTHESIS_SYLLABLE_TIME = 0,
    Consts::SYNTHESIS_INTERVAL_TIME_VERY_SHORT = 0, Consts::SYNTHESIS_INTERVAL_TIME_SHORT = 0,
    Consts::SYNTHESIS_INTERVAL_TIME_MEDIUM = 0, Consts::SYNTHESIS_INTERVAL_TIME_LONG = 0,
    Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG = 0, Consts::SYNTHESIS_DELAY_TIME_VERY_SHORT = 0,
    Consts::SYNTHESIS_DELAY_TIME_SHORT = 0, Consts::SYNTHESIS_DELAY_TIME_MEDIUM = 0,
    Consts::SYNTHESIS_DELAY_TIME_LONG = 0, Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
// Slot 14, the first string. A string has no fixed length, so from slot 15 on the byte position of
// a value depends on the strings before it; a constant can be reached only by reading the record
// from its start.
std::string Consts::EMPTY_SCENE_NAME;
// A lone int32 between strings. If its slot were dropped while the file still held the value, the
// next read, a string, would begin on these bytes and everything after it would be misread.
int32_t Consts::MAX_EQUIPMENT_STAR = 0;
// Slots 16 to 26. The strings need no initializer because they construct empty; empty is also what
// Reset returns them to, so an unloaded name and a name that is empty in the file look the same to
// a reader.
std::string Consts::MIXER_GROUP_MUSIC_1, Consts::MIXER_GROUP_MUSIC_2, Consts::MIXER_GROUP_MUSIC_3,
    Consts::MIXER_GROUP_MUSIC_4, Consts::MIXER_GROUP_AMBIENCE_1, Consts::MIXER_GROUP_AMBIENCE_2,
    Consts::MIXER_GROUP_AMBIENCE_3, Consts::MIXER_GROUP_AMBIENCE_4, Consts::MIXER_PATH,
    Consts::MIXER_GROUP_FRONT, Consts::MIXER_GROUP_BACK;
int32_t Consts::DELAY_STOP_TIME = 0;
// Slots 28 to 32. The levels are separate members and not an array, so code that chooses a
// snapshot by number has to map the number to a member itself.
std::string Consts::SNAPSHOT_NAME_NONE, Consts::SNAPSHOT_NAME_LEVEL1, Consts::SNAPSHOT_NAME_LEVEL2,
    Consts::SNAPSHOT_NAME_LEVEL3, Consts::SNAPSHOT_NAME_LEVEL4;
int32_t Consts::SNAPSHOT_TRANSITION_TIME = 0;
std::string Consts::MODEL_PATH_ROLE, Consts::MODEL_PATH_OTHER_ROLE, Consts::MODEL_PATH_NPC,
    Consts::MODEL_PATH_BUDDY, Consts::MODEL_PATH_FIGHTER;
int32_t Consts::MAX_VIGOUR = 0;
std::string Consts::MIXER_PARAM_NAME_MINOR_VOLUME, Consts::MIXER_PARAM_NAME_MUSIC_VOLUME,
    Consts::MIXER_PARAM_NAME_MAJOR_VOLUME, Consts::MIXER_PARAM_NAME_SOLE_VOLUME;
// Slots 44 to 47. Values share a statement because they are neighbours of one kind in the record,
// not because they belong together: by their names, a distance, an interval, an item id and a
// count of beds stand side by side here.
int32_t Consts::MIN_NAVIGATION_DISTANCE = 0, Consts::NAVIGATION_INTERVAL_TIME = 0,
    Consts::ACUPOINT_ADD_TIMES_ITEM_ID = 0, Consts::TAVERN_BEDS = 0;
// Slots 48 to 58. The DROP_AUDIO_EFFECT names do not all stand here: ten are in this statement,
// one is slot 305, four are slots 348 to 351 and three are slots 354 to 356. A change meant for
// all eighteen has to visit each of these places.
std::string Consts::MIST_PASSWORD, Consts::DROP_AUDIO_EFFECT_EQUIP, Consts::DROP_AUDIO_EFFECT_GEM,
    Consts::DROP_AUDIO_EFFECT_COPPER, Consts::DROP_AUDIO_EFFECT_EXP, Consts::DROP_AUDIO_EFFECT_GOLD,
    Consts::DROP_AUDIO_EFFECT_SILVER, Consts::DROP_AUDIO_EFFECT_GLORY,
    Consts::DROP_AUDIO_EFFECT_BUDDY_EXP, Consts::DROP_AUDIO_EFFECT_VIGOUR,
    Consts::DROP_AUDIO_EFFECT_MERIT;
// Slot 59, the first of the 21 floats. The kind in its slot must be Float32 to match this type,
// because Store writes through an untyped pointer and picks the type from the kind alone.
float Consts::BATTLE_FLEE_SPEED = 0;
int32_t Consts::AUDIO_CFG_ID_SWIPE_LEFT = 0, Consts::AUDIO_CFG_ID_SWIPE_RIGHT = 0,
    Consts::AUDIO_CFG_ID_SWIPE_UP = 0, Consts::AUDIO_CFG_ID_SWIPE_DOWN = 0,
    Consts::AUDIO_CFG_ID_TAP = 0, Consts::AUDIO_CFG_ID_DOUBLE_TAP = 0,
    Consts::AUDIO_CFG_ID_UI_ERROR = 0, Consts::AUDIO_CFG_ID_TURN_PAGE_LEFT = 0,
    Consts::AUDIO_CFG_ID_TURN_PAGE_RIGHT = 0, Consts::AUDIO_CFG_ID_UI_OPEN = 0,
    Consts::AUDIO_CFG_ID_UI_CLOSE = 0, Consts::AUDIO_CFG_ID_LEVEL_UP = 0,
    Consts::AUDIO_CFG_ID_TOUCH_SELECT = 0, Consts::AUDIO_CFG_ID_COLLIDE_FRONT = 0,
    Consts::AUDIO_CFG_ID_COLLIDE_BACK = 0, Consts::AUDIO_CFG_ID_COLLIDE_LATERAL = 0,
    Consts::AUDIO_DOWNLOAD_NEWCLIENT = 0, Consts::AUDIO_DOWNLOAD_NEWCLIENT_END = 0,
    Consts::RANK_COUNT_PER_PAGE = 0, Consts::MAX_PRECISE_RANK_NUM = 0;
float Consts::ROLE_RUN_SPEED = 0, Consts::NPC_PATROL_SPEED = 0;
// The longest run of one kind: 84 int32, slots 82 to 165. Two slots swapped inside such a run go
// unnoticed by every check in the code: the kind counts stay the same, each read succeeds, and the
// two constants simply trade their values. Compare the order with the file's when editing here.
int32_t Consts::CHAT_WORLD_LEVEL_LIMIT = 0, Consts::CHAT_WORLD_INTERVAL_TIME_IN_SECONDS = 0,
    Consts::CHAT_MAX_LENGTH = 0, Consts::CHAT_PRIVATE_LEVEL_LIMIT = 0,
    Consts::CHAT_OTHER_INTERVAL_TIME_IN_SECONDS = 0, Consts::CHAT_MAX_PRESERVE_PRIVATE_NUM = 0,
    Consts::CHAT_MAX_PRESERVE_LATEST_PRIVATE_ROLE_NUM = 0, Consts::CHAT_MAX_DISPLAY_NUM = 0,
    Consts::CHAT_TEAM_LEVEL_LIMIT = 0, Consts::CHAT_TEAM_INTERVAL_TIME_IN_SECONDS = 0,
    Consts::CHAT_FACTION_LEVEL_LIMIT = 0, Consts::CHAT_FACTION_INTERVAL_TIME_IN_SECONDS = 0,
    Consts::RECOMMEND_FRIEND_NUM = 0, Consts::MAX_FRIEND_NUM = 0, Consts::LADDER_MAX_NUM = 0,
    Consts::LADDER_PER_PAGE = 0, Consts::LADDER_MAX_DISPLAY = 0, Consts::LADDER_TIMES_PER_DAY = 0,
    Consts::LADDER_MAIL_KEEP_DAYS = 0, Consts::AUDIO_CHAT_ID_SEED = 0,
    Consts::AUDIO_CHAT_ID_START = 0, Consts::AUDIO_CHAT_ID_CANCEL = 0,
    Consts::AUDIO_CHAT_ID_READ_OVER = 0, Consts::CHAT_INTERVAL_TIME = 0,
    Consts::TEAM_MAX_MEMBER = 0, Consts::TEAM_MATCH_LEVEL_EXTENT = 0, Consts::AUDIO_MAIL_OPEN = 0,
    Consts::FACTION_CREATE_LEVEL = 0, Consts::FACTION_JOIN_LEVEL = 0,
    Consts::FACTION_CREATE_GOLD = 0, Consts::FACTION_NAME_MIN_LENGTH = 0,
    Consts::FACTION_NAME_MAX_LENGTH = 0, Consts::FACTION_PER_PAGE = 0,
    Consts::FACTION_PER_PAGE_MEMBERS = 0, Consts::FACTION_SORT_PERIOD = 0,
    Consts::FACTION_APPLICATION_DAYS = 0, Consts::FACTION_APPLICATION_NUM = 0,
    Consts::FACTION_NOTICE_MAX_LENGTH = 0, Consts::FACTION_MAIL_KEEP_DAYS = 0,
    Consts::FACTION_IMPEACH_DAYS = 0, Consts::FACTION_LOG_DAYS = 0, Consts::FACTION_LOG_NUM = 0,
    Consts::FACTION_ENTER_NPC_ID = 0, Consts::FACTION_NPC_IN_STATION = 0,
    Consts::MARKET_OPEN_LEVEL_LIMIT = 0, Consts::RECORD_MISTAKE_TOUCH_TIME = 0,
    Consts::RECORD_MIN_TIME = 0, Consts::RECORD_MAX_TIME = 0, Consts::MAIL_TITLE_MAX_LENGTH = 0,
    Consts::MAIL_CONTENT_MAX_LENGTH = 0, Consts::MAX_BUDDY_STAR = 0,
    Consts::MAX_FIGHT_BUDDY_NUM = 0, Consts::AUDIO_MARKET_JIA_OR_JIAN = 0,
    Consts::MARKET_ONCE_FOR_CONTINUOUS_TIME = 0, Consts::MARKET_DEAL_MAX_TIME = 0,
    Consts::TRAIN_CONSTANT_CFG_ID = 0, Consts::RECALL_DAILY_TIMES = 0,
    Consts::MINIGAME_MELODY_KEEP_TIME = 0, Consts::MINIGAME_MELODY_KEEP_SCORE = 0,
    Consts::MINIGAME_MELODY_PRESS_SCORE = 0, Consts::MINIGAME_RANK_PAGESIZE = 0,
    Consts::CHAPTER_DAILY_TIMES = 0, Consts::CONTEST_CFG_ID = 0, Consts::AUDIO_CONTEST_XUNHUAN = 0,
    Consts::MERIT_COPPER_RATIO = 0, Consts::TTS_SPEAKER_MALE = 0, Consts::TTS_SPEAKER_FEMALE = 0,
    Consts::NPC_GREETING_INTERVAL_TIME = 0, Consts::TOUCH_MIN_TIME = 0,
    Consts::AUDIO_CFG_ID_BAR01 = 0, Consts::AUDIO_CFG_ID_BAR02 = 0, Consts::AUDIO_CFG_ID_BAR03 = 0,
    Consts::AUDIO_CFG_ID_BAR04 = 0, Consts::AUDIO_CFG_ID_BAR05 = 0, Consts::AUDIO_CFG_ID_BAR06 = 0,
    Consts::AUDIO_CFG_ID_BAR07 = 0, Consts::AUDIO_CFG_ID_BAR08 = 0, Consts::AUDIO_CFG_ID_BAR09 = 0,
    Consts::AUDIO_CFG_ID_BAR10 = 0, Consts::COMBAT_CFG_ID = 0,
    Consts::PLAY_LIST_CFG_ID_LEFT_HEART_BEAT = 0, Consts::PLAY_LIST_CFG_ID_RIGHT_HEART_BEAT = 0,
    Consts::AUDIO_CFG_ID_LEFT_PANT = 0, Consts::AUDIO_CFG_ID_RIGHT_PANT = 0;
// Slots 166 and 167. HEAT_BEAT is spelled this way in the slot's name as well, and GetSchema
// publishes that name; correcting only the member would leave the two spellings apart. Loading
// does not depend on names, only on order and kind.
float Consts::PANT_HP_RATIO = 0, Consts::HEAT_BEAT_MAX_SPEED_RATIO = 0;
// Slots 168 to 194, mostly ids by their names. Load stores an id as it comes and does not look
// into another table, so whether a row with that id exists is for the code that uses it to find
// out.
int32_t Consts::TASK_CFG_ID_JOIN_MENPAI = 0, Consts::AUDIO_CFG_ID_OPENING_CG = 0,
    Consts::AUDIO_CFG_ID_LOGO = 0, Consts::MELODY_CONSTANT_CFG_ID = 0,
    Consts::POEM_CONSTANT_CFG_ID = 0, Consts::BATTLE_CFG_ID_GUIDE = 0,
    Consts::TRICK_CFG_ID_GUIDE_1 = 0, Consts::TRICK_CFG_ID_GUIDE_2 = 0,
    Consts::AUDIO_CFG_ID_HINT = 0, Consts::BATTLE_CFG_ID_MAFOO = 0, Consts::BATTLE_CFG_ID_ROBOT = 0,
    Consts::BATTLE_CFG_ID_VILLAGE_HEAD = 0, Consts::BATTLE_CFG_ID_ACES = 0,
    Consts::CHAPTER_CFG_ID_SET_UP_MENPAI = 0, Consts::CHAPTER_CFG_ID_WOLF_CAVE = 0,
    Consts::CHAPTER_CFG_ID_KING_HOUSE = 0, Consts::HINT_INTERVAL_TIME = 0,
    Consts::AUDIO_CFG_ID_OPEN_FUNCTION = 0, Consts::BATTLE_CONSTANT_CFG_ID = 0,
    Consts::OPERATION_TIPS_INTERVAL = 0, Consts::MAP_CFG_ID_EQUIP_UPGRADE = 0,
    Consts::MAP_CFG_ID_FORGE = 0, Consts::MAP_CFG_ID_TAVERN = 0, Consts::MAP_CFG_ID_ACUPOINT = 0,
    Consts::MAP_CFG_ID_MARKET = 0, Consts::TASK_LOOP_CFG_ID_FACTION = 0,
    Consts::TASK_LOOP_CFG_ID_TREASURE_MAP = 0;
// Slots 195 to 200. A stored load assigns new content to these strings and Reset clears them, so a
// c_str() pointer or a string view taken from one must not be kept across either; read the member
// again instead.
std::string Consts::UPGRADE_EQUIPMENT_AUDIO_SUCCEED, Consts::UPGRADE_EQUIPMENT_AUDIO_FAIL,
    Consts::UPGRADE_EQUIPMENT_AUDIO_SHORT, Consts::MESSAGE_HEAD_SYSTEM,
    Consts::MESSAGE_HEAD_BANGZHU, Consts::MESSAGE_HEAD_ZHANGLAO;
// Slots 201 to 207. GRAB_CFG_ID_BAMBOO_GROVE, slot 206, is the first of six such constants; the
// ones ending in TWO to SIX are slots 307, 320, 322, 327 and 338. They cannot be walked as a range
// of slots.
int32_t Consts::AUDIO_ONE_BANQUET = 0, Consts::AUDIO_TWO_BANQUET = 0,
    Consts::AUDIO_THREE_BANQUET = 0, Consts::AUDIO_BUDDY_ACUPOINT_HUA_DONG = 0,
    Consts::AUDIO_BUDDY_ACUPOINT_LEVEL_UP = 0, Consts::GRAB_CFG_ID_BAMBOO_GROVE = 0,
    Consts::AUDIO_CFG_ID_SLOGAN = 0;
std::string Consts::UITEXTURE_PATH_MIST;
int32_t Consts::AUDIO_CFG_ID_AUTO_BATTLE = 0, Consts::AUDIO_CFG_ID_MANUAL_BATTLE = 0;
// Slots 211 to 216, one float for each of six levels. They read 0 until a load has stored them, so
// a scale taken too early is zero and not one.
float Consts::MENU_LEVEL_1_SCALE = 0, Consts::MENU_LEVEL_2_SCALE = 0,
    Consts::MENU_LEVEL_3_SCALE = 0, Consts::MENU_LEVEL_4_SCALE = 0, Consts::MENU_LEVEL_5_SCALE = 0,
    Consts::MENU_LEVEL_6_SCALE = 0;
int32_t Consts::HIT_DURATION = 0;
float Consts::AUDIO_UNLOAD_RADIUS = 0;
int32_t Consts::AUDIO_CFG_ID_ACCEPT_TASK = 0, Consts::AUDIO_CFG_ID_SUBMIT_TASK = 0,
    Consts::AUDIO_CFG_ID_CORRECT_LOOP = 0, Consts::AUDIO_CFG_ID_POEM_RIDDLE_CORRECT = 0;
float Consts::MIN_BACK_DISTANCE = 0;
int32_t Consts::AUDIO_CFG_ID_GO_ON = 0;
// Slots 225 and 226. THRESHHOLD has a double h here and in MIN_DB_THRESHHOLD further down, in the
// members and in the slot names alike; a search for the usual spelling finds neither.
float Consts::COLLISION_ANGLE_THRESHHOLD = 0, Consts::BATTLE_RESULT_AUTO_CLOSE_TIME = 0;
int32_t Consts::EQUIPMENT_MAX_IN_BAG = 0;
// Slots 228 to 231. The float zeros here are written as an int 0, which converts exactly; the
// decimals come only from the file.
float Consts::FB_FADE_VOLUME_RANGE = 0, Consts::FB_CENTER_RADIUS = 0, Consts::FB_FADE_TIME = 0,
    Consts::BUDDY_UPDATE_TIME = 0;
int32_t Consts::OPENING_PLOT_CFG_ID = 0;
float Consts::MIN_DB_THRESHHOLD = 0;
// Slots 234 to 269, 36 int32 in one run. Limits and times are stored as they were read, without a
// range check and without comparing related values with each other.
int32_t Consts::DEFAULT_GAIN_RANK = 0, Consts::BATTLE_GAIN_TIME_ALL = 0,
    Consts::BATTLE_GAIN_TIME_SHOUT = 0, Consts::BATTLE_CFG_ID_GAIN = 0,
    Consts::AUDIO_CFG_ID_GAIN_START = 0, Consts::AUDIO_CFG_ID_GAIN_END = 0,
    Consts::GAIN_EXTRA_TIME = 0, Consts::GAIN_GUIDE_MAX_TIMES = 0,
    Consts::GAIN_GUIDE_EXTRA_TIME = 0, Consts::BLOODY_CFG_ID = 0, Consts::AUDIO_CFG_ID_MATCHING = 0,
    Consts::AUDIO_CFG_ID_SHAKE = 0, Consts::AUDIO_CFG_ID_FRIEND_MATCH_SUCCEED = 0,
    Consts::AUDIO_CFG_ID_BLOODY_MATCH_SUCCEED = 0, Consts::I_WANT_PANEL_SHOP_EXP = 0,
    Consts::I_WANT_PANEL_MARKET_TREASURE = 0, Consts::I_WANT_PANEL_SHOP_SILVER = 0,
    Consts::I_WANT_PANEL_SHOP_COPPER = 0, Consts::I_WANT_PANEL_SHOP_CAISHI = 0,
    Consts::I_WANT_PANEL_MARKET_GEM_KEY = 0, Consts::FACTION_DRINK_TIME_LENGTH = 0,
    Consts::FRIEND_PK_WAITING_TIME_LENGTH = 0, Consts::FRIEND_SHAKE_WAITING_TIME_LENGTH = 0,
    Consts::FRIEND_PK_BATTLEID = 0, Consts::AUDIO_CFG_ID_ACHIEVE_FINISHED = 0,
    Consts::MARKET_CFG_ID_GUIDE = 0, Consts::BUDDY_GUIDE_TIMES = 0, Consts::LADDER_GUIDE_AI_ID = 0,
    Consts::AUDIO_CHANGE_EQUIPMENT = 0, Consts::AUDIO_LIVING_SKILL_UP_LEVEL = 0,
    Consts::AUDIO_BUDDY_UP_STAR = 0, Consts::AUDIO_CHANGE_GEM = 0,
    Consts::AUDIO_CFG_ID_COMMON_GUIDE = 0, Consts::AUDIO_CFG_ID_LOGIN_MUSIC = 0,
    Consts::AUDIO_CFG_ID_CONNECTING = 0, Consts::EQUIPMENT_TYPE_NUM = 0;
// Slot 270. One float is enough to split the int32 values around it into two statements, and for
// the reader it is one change of kind between two long runs.
float Consts::TOUCH_LIST_VALID_RATIO = 0;
// Slots 271 to 304. Four names here, those for members going offline and online, begin with
// AUDIO_CEF_ID where their neighbours have AUDIO_CFG_ID; a search by the common prefix misses
// them.
int32_t Consts::PRIVILEGE_CARD_CFG_ID = 0, Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID = 0,
    Consts::TEAM_INVITE_TIME = 0, Consts::GUIDE_CFG_ID_FORCE_NAV = 0,
    Consts::FACTION_CHAT_ROOM_NUMBER_IN_STATION = 0, Consts::SPOT_CFG_ID_GESTURE_GUIDE_1 = 0,
    Consts::SPOT_CFG_ID_GESTURE_GUIDE_2 = 0, Consts::SPOT_CFG_ID_MUTE_TELEPORT_1 = 0,
    Consts::SPOT_CFG_ID_MUTE_TELEPORT_2 = 0, Consts::AUDIO_CFG_ID_ENTER_NPC = 0,
    Consts::AUDIO_CFG_ID_PRESENTATION_ONE = 0, Consts::AUDIO_CFG_ID_PRESENTATION_TWO = 0,
    Consts::AUDIO_CFG_ID_PRESENTATION_THREE = 0, Consts::AUDIO_CFG_ID_PRESENTATION_FOUR = 0,
    Consts::AUDIO_CFG_ID_PRESENTATION_FIVE = 0, Consts::AUDIO_CFG_ID_PRESENTATION_SIX = 0,
    Consts::AUDIO_CFG_ID_BACK_KEY = 0, Consts::FACTION_ACTIVITY_PER_FACTION_LOOP_TASK = 0,
    Consts::AUDIO_CFG_ID_SPEND = 0, Consts::AUDIO_CFG_ID_TASK_LOOP = 0,
    Consts::LOGIC_TREE_CFG_ID_MENPAI_LOOP = 0, Consts::LOGIC_TREE_CFG_ID_FACTION_LOOP = 0,
    Consts::AUDIO_CFG_ID_LEADER_OFFLINE = 0, Consts::AUDIO_CFG_ID_LEADER_ONLINE = 0,
    Consts::AUDIO_CEF_ID_MEMBER_OFFLINE_ONE = 0, Consts::AUDIO_CEF_ID_MEMBER_ONLINE_ONE = 0,
    Consts::AUDIO_CEF_ID_MEMBER_OFFLINE_TWO = 0, Consts::AUDIO_CEF_ID_MEMBER_ONLINE_TWO = 0,
    Consts::SINGLERANK_NAME_CFG_ID = 0, Consts::ONE_RMB_RECHARGE_ID = 0,
    Consts::RECOMMEND_CFG_ID = 0, Consts::PERMANENT_RECHARGE_CFG_ID = 0,
    Consts::LOGIC_TREE_CFG_ID_CHUANWANG_LOOP = 0, Consts::DROP_CFG_ID_BIND_OTHER_LOGIN = 0;
std::string Consts::DROP_AUDIO_EFFECT_LEAF;
// Slots 306 to 313. The map constants for grab ONE and TWO are neighbours, slots 310 and 311,
// while the ground constant ending in TWO is slot 307 and its first companion stands far above.
int32_t Consts::GRAB_REWARD_TIMES = 0, Consts::GRAB_CFG_ID_BAMBOO_GROVE_TWO = 0,
    Consts::TRAN_SEX_ITEM_CFG_ID = 0, Consts::SHOP_OR_MARKET_RECORD_MAX_NUM = 0,
    Consts::MAP_CFG_ID_GRAB_ONE = 0, Consts::MAP_CFG_ID_GRAB_TWO = 0,
    Consts::ROLE_RENAME_ITEM_CFG_ID = 0, Consts::FACTION_RENAME_ITEM_CFG_ID = 0;
// Slot 314, the first of the 12 bools. False is both the state before loading and a legal value in
// the file, so a reader that must tell the two apart has to ask Loaded() too.
bool Consts::IS_IOS_REVIEW = false;
// Slots 315 to 340. For THREE to SIX the ground constant comes directly before its map constant:
// FOUR is slots 322 and 323. Nothing here compares such a pair with GrabCfg, whose GroundOfMap
// finds the ground of a map from the table's own rows.
int32_t Consts::TOWER_CONST_CHALLENGECETIMES = 0, Consts::TOWER_REWARD_PER_PAGE = 0,
    Consts::TOWER_DURATION_CHANGETIMES = 0, Consts::CHAPTER_CFG_ID_ShanMo_UP_LvZhou = 0,
    Consts::CHAPTER_CFG_ID_JingZhong_UP_HuanJing = 0, Consts::GRAB_CFG_ID_BAMBOO_GROVE_THREE = 0,
    Consts::MAP_CFG_ID_GRAB_THREE = 0, Consts::GRAB_CFG_ID_BAMBOO_GROVE_FOUR = 0,
    Consts::MAP_CFG_ID_GRAB_FOUR = 0, Consts::CHAPTER_CFG_ID_FuQi_UP_FuBen = 0,
    Consts::CONTEST_RANKNAME_FROM = 0, Consts::XUEZHAN_RANKNAME_FROM = 0,
    Consts::GRAB_CFG_ID_BAMBOO_GROVE_FIVE = 0, Consts::MAP_CFG_ID_GRAB_FIVE = 0,
    Consts::BUDDY_WISH_COST_TIMES = 0, Consts::BUDDY_WISH_FREE_TIMES = 0,
    Consts::BUDDY_WISH_NEED_ITEMCFGID = 0, Consts::BUDDY_WISH_AUDIO = 0,
    Consts::BUDDY_WISH_MAXLEVEL = 0, Consts::BUDDY_WISH_DRAW_AUDIO = 0,
    Consts::BUDDY_TOWER_REFRESH_GOLD = 0, Consts::BUDDY_TOWER_SETBUDDYHP_ITEM = 0,
    Consts::BUDDY_TOWER_SETBUDDYHP_ITEM_NUM = 0, Consts::GRAB_CFG_ID_BAMBOO_GROVE_SIX = 0,
    Consts::MAP_CFG_ID_GRAB_SIX = 0, Consts::ZHENFA_LEVELUP_SOUND = 0;
// Slots 341 and 342. A switch in this record reads as off until its value has been stored, and
// again after a Reset.
bool Consts::IS_GM_SKIPTREE = false, Consts::IS_OPEN_WISHINGWELL = false;
int32_t Consts::WISDOM_ONEEXP_SECONDS = 0, Consts::WISDOM_ONEITEM_REDUCETIME = 0,
    Consts::JEWELRY_MAX_INTENSITY_LEVEL = 0;
bool Consts::JEWELRY_IS_OPEN_INTENSITY = false;
int32_t Consts::JEWELRY_FINISH_TASK = 0;
// Slots 348 to 351, a later part of the DROP_AUDIO_EFFECT family; three more names follow as slots
// 354 to 356, after a bool and an int32.
std::string Consts::DROP_AUDIO_EFFECT_BULLY, Consts::DROP_AUDIO_EFFECT_BROTHERHOOD,
    Consts::DROP_AUDIO_EFFECT_KIND, Consts::DROP_AUDIO_EFFECT_MEDAL;
bool Consts::IS_OPEN_PASSWORD = false;
int32_t Consts::NEWTOWER_COSTITEM = 0;
std::string Consts::DROP_AUDIO_EFFECT_DREAMPOINT, Consts::DROP_AUDIO_EFFECT_DREAMCOIN,
    Consts::DROP_AUDIO_EFFECT_DREAMEXP;
// Slots 357 and 358. The number TTS_SHOW_INFO_NUM and the switch IS_TTS_SHOW_INFO are separate
// values that follow each other in the record; nothing here ties one to the other.
int32_t Consts::MOUNT_AWAIT_TIME = 0, Consts::TTS_SHOW_INFO_NUM = 0;
bool Consts::IS_TTS_SHOW_INFO = false;
int32_t Consts::MOUNT_WASH_AUDIO_EFFECT = 0, Consts::MOUNT_TROUGH_DRIVE_AUDIO_EFFECT = 0,
    Consts::MOUNT_TROUGH_HIT_AUDIO_EFFECT = 0;
bool Consts::IS_TTS_SHOW_PROTECTION = false;
int32_t Consts::RADING_SUCCESS_AUDIO = 0;
// Slot 365, one plain string. If it holds several entries, they are not split here; the code that
// uses it gets the text as it stood in the file.
std::string Consts::OPEN_DEAL_SERVER_LIST;
bool Consts::IS_SHOW_GIFT_CODE = false, Consts::IS_SHOW_LOGOUT = false;
// Slots 368 and 369. So near the end of the record, these stay empty after nearly any first load
// that broke off, so an empty text does not prove that the file left them empty.
std::string Consts::PERMIT_LOGIN_URL, Consts::PERMIT_VERITY_URL;
bool Consts::IS_SHOW_PERMITCHANGE = false, Consts::IS_SHOW_GOOGLEPAY = false,
    Consts::IS_SHOW_XSOLLAPAY = false;
// Slot 373, the last value. Load stops reading after it and does not look at bytes that may
// follow, so a record that has grown only at its end still loads. A new constant placed at the end
// likewise leaves the position of every older one unchanged.
std::string Consts::XSOLLAPAY_URL;

// Defined with the values, so it is linked wherever one of them is used.
const engine::Resets::Entry kConstsResetEntry{"cfg::Consts", engine::Resets::kConfig,
                                              &Consts::Reset};

namespace {

using Value = std::variant<int32_t, float, bool, std::string>;

// Whether any values were stored since the start or the last Reset. Commit sets it and Reset
// clears it; Load reads it to decide what becomes of a record that breaks off. A first load that
// failed half way sets it as well.
bool gLoaded = false;

// The single description of the record: name, kind and address of each value, in file order. The
// address is untyped, so the compiler cannot check that a slot's kind fits its member; a wrong
// kind would write through a pointer of the wrong type. A new constant therefore needs its
// declaration, its definition, a slot at the place where the file has the value, and new numbers
// for Count and the assertion below. Being constexpr, the table can be counted while compiling.
constexpr std::array<Consts::Slot, Consts::Count> kSlots{
    {Consts::Slot{"SYNTHESIS_PAUSE_TIME", FieldKind::Int32, &Consts::SYNTHESIS_PAUSE_TIME},
     Consts::Slot{"SYNTHESIS_COMMA_TIME", FieldKind::Int32, &Consts::SYNTHESIS_COMMA_TIME},
     Consts::Slot{"SYNTHESIS_PERIOD_TIME", FieldKind::Int32, &Consts::SYNTHESIS_PERIOD_TIME},
     Consts::Slot{"SYNTHESIS_SYLLABLE_TIME", FieldKind::Int32, &Consts::SYNTHESIS_SYLLABLE_TIME},
     Consts::Slot{"SYNTHESIS_INTERVAL_TIME_VERY_SHORT", FieldKind::Int32,
                  &Consts::SYNTHESIS_INTERVAL_TIME_VERY_SHORT},
     Consts::Slot{"SYNTHESIS_INTERVAL_TIME_SHORT", FieldKind::Int32,
                  &Consts::SYNTHESIS_INTERVAL_TIME_SHORT},
     Consts::Slot{"SYNTHESIS_INTERVAL_TIME_MEDIUM", FieldKind::Int32,
                  &Consts::SYNTHESIS_INTERVAL_TIME_MEDIUM},
     Consts::Slot{"SYNTHESIS_INTERVAL_TIME_LONG", FieldKind::Int32,
                  &Consts::SYNTHESIS_INTERVAL_TIME_LONG},
     Consts::Slot{"SYNTHESIS_INTERVAL_TIME_VERY_LONG", FieldKind::Int32,
                  &Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG},
     Consts::Slot{"SYNTHESIS_DELAY_TIME_VERY_SHORT", FieldKind::Int32,
                  &Consts::SYNTHESIS_DELAY_TIME_VERY_SHORT},
     Consts::Slot{"SYNTHESIS_DELAY_TIME_SHORT", FieldKind::Int32,
                  &Consts::SYNTHESIS_DELAY_TIME_SHORT},
     Consts::Slot{"SYNTHESIS_DELAY_TIME_MEDIUM", FieldKind::Int32,
                  &Consts::SYNTHESIS_DELAY_TIME_MEDIUM},
     Consts::Slot{"SYNTHESIS_DELAY_TIME_LONG", FieldKind::Int32,
                  &Consts::SYNTHESIS_DELAY_TIME_LONG},
     Consts::Slot{"SYNTHESIS_DELAY_TIME_VERY_LONG", FieldKind::Int32,
                  &Consts::SYNTHESIS_DELAY_TIME_VERY_LONG},
     Consts::Slot{"EMPTY_SCENE_NAME", FieldKind::String, &Consts::EMPTY_SCENE_NAME},
     Consts::Slot{"MAX_EQUIPMENT_STAR", FieldKind::Int32, &Consts::MAX_EQUIPMENT_STAR},
     Consts::Slot{"MIXER_GROUP_MUSIC_1", FieldKind::String, &Consts::MIXER_GROUP_MUSIC_1},
     Consts::Slot{"MIXER_GROUP_MUSIC_2", FieldKind::String, &Consts::MIXER_GROUP_MUSIC_2},
     Consts::Slot{"MIXER_GROUP_MUSIC_3", FieldKind::String, &Consts::MIXER_GROUP_MUSIC_3},
     Consts::Slot{"MIXER_GROUP_MUSIC_4", FieldKind::String, &Consts::MIXER_GROUP_MUSIC_4},
     Consts::Slot{"MIXER_GROUP_AMBIENCE_1", FieldKind::String, &Consts::MIXER_GROUP_AMBIENCE_1},
     Consts::Slot{"MIXER_GROUP_AMBIENCE_2", FieldKind::String, &Consts::MIXER_GROUP_AMBIENCE_2},
     Consts::Slot{"MIXER_GROUP_AMBIENCE_3", FieldKind::String, &Consts::MIXER_GROUP_AMBIENCE_3},
     Consts::Slot{"MIXER_GROUP_AMBIENCE_4", FieldKind::String, &Consts::MIXER_GROUP_AMBIENCE_4},
     Consts::Slot{"MIXER_PATH", FieldKind::String, &Consts::MIXER_PATH},
     Consts::Slot{"MIXER_GROUP_FRONT", FieldKind::String, &Consts::MIXER_GROUP_FRONT},
     Consts::Slot{"MIXER_GROUP_BACK", FieldKind::String, &Consts::MIXER_GROUP_BACK},
     Consts::Slot{"DELAY_STOP_TIME", FieldKind::Int32, &Consts::DELAY_STOP_TIME},
     Consts::Slot{"SNAPSHOT_NAME_NONE", FieldKind::String, &Consts::SNAPSHOT_NAME_NONE},
     Consts::Slot{"SNAPSHOT_NAME_LEVEL1", FieldKind::String, &Consts::SNAPSHOT_NAME_LEVEL1},
     Consts::Slot{"SNAPSHOT_NAME_LEVEL2", FieldKind::String, &Consts::SNAPSHOT_NAME_LEVEL2},
     Consts::Slot{"SNAPSHOT_NAME_LEVEL3", FieldKind::String, &Consts::SNAPSHOT_NAME_LEVEL3},
     Consts::Slot{"SNAPSHOT_NAME_LEVEL4", FieldKind::String, &Consts::SNAPSHOT_NAME_LEVEL4},
     Consts::Slot{"SNAPSHOT_TRANSITION_TIME", FieldKind::Int32, &Consts::SNAPSHOT_TRANSITION_TIME},
     Consts::Slot{"MODEL_PATH_ROLE", FieldKind::String, &Consts::MODEL_PATH_ROLE},
     Consts::Slot{"MODEL_PATH_OTHER_ROLE", FieldKind::String, &Consts::MODEL_PATH_OTHER_ROLE},
     Consts::Slot{"MODEL_PATH_NPC", FieldKind::String, &Consts::MODEL_PATH_NPC},
     Consts::Slot{"MODEL_PATH_BUDDY", FieldKind::String, &Consts::MODEL_PATH_BUDDY},
     Consts::Slot{"MODEL_PATH_FIGHTER", FieldKind::String, &Consts::MODEL_PATH_FIGHTER},
     Consts::Slot{"MAX_VIGOUR", FieldKind::Int32, &Consts::MAX_VIGOUR},
     Consts::Slot{"MIXER_PARAM_NAME_MINOR_VOLUME", FieldKind::String,
                  &Consts::MIXER_PARAM_NAME_MINOR_VOLUME},
     Consts::Slot{"MIXER_PARAM_NAME_MUSIC_VOLUME", FieldKind::String,
                  &Consts::MIXER_PARAM_NAME_MUSIC_VOLUME},
     Consts::Slot{"MIXER_PARAM_NAME_MAJOR_VOLUME", FieldKind::String,
                  &Consts::MIXER_PARAM_NAME_MAJOR_VOLUME},
     Consts::Slot{"MIXER_PARAM_NAME_SOLE_VOLUME", FieldKind::String,
                  &Consts::MIXER_PARAM_NAME_SOLE_VOLUME},
     Consts::Slot{"MIN_NAVIGATION_DISTANCE", FieldKind::Int32, &Consts::MIN_NAVIGATION_DISTANCE},
     Consts::Slot{"NAVIGATION_INTERVAL_TIME", FieldKind::Int32, &Consts::NAVIGATION_INTERVAL_TIME},
     Consts::Slot{"ACUPOINT_ADD_TIMES_ITEM_ID", FieldKind::Int32,
                  &Consts::ACUPOINT_ADD_TIMES_ITEM_ID},
     Consts::Slot{"TAVERN_BEDS", FieldKind::Int32, &Consts::TAVERN_BEDS},
     Consts::Slot{"MIST_PASSWORD", FieldKind::String, &Consts::MIST_PASSWORD},
     Consts::Slot{"DROP_AUDIO_EFFECT_EQUIP", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_EQUIP},
     Consts::Slot{"DROP_AUDIO_EFFECT_GEM", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_GEM},
     Consts::Slot{"DROP_AUDIO_EFFECT_COPPER", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_COPPER},
     Consts::Slot{"DROP_AUDIO_EFFECT_EXP", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_EXP},
     Consts::Slot{"DROP_AUDIO_EFFECT_GOLD", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_GOLD},
     Consts::Slot{"DROP_AUDIO_EFFECT_SILVER", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_SILVER},
     Consts::Slot{"DROP_AUDIO_EFFECT_GLORY", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_GLORY},
     Consts::Slot{"DROP_AUDIO_EFFECT_BUDDY_EXP", FieldKind::String,
                  &Consts::DROP_AUDIO_EFFECT_BUDDY_EXP},
     Consts::Slot{"DROP_AUDIO_EFFECT_VIGOUR", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_VIGOUR},
     Consts::Slot{"DROP_AUDIO_EFFECT_MERIT", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_MERIT},
     Consts::Slot{"BATTLE_FLEE_SPEED", FieldKind::Float32, &Consts::BATTLE_FLEE_SPEED},
     Consts::Slot{"AUDIO_CFG_ID_SWIPE_LEFT", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SWIPE_LEFT},
     Consts::Slot{"AUDIO_CFG_ID_SWIPE_RIGHT", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SWIPE_RIGHT},
     Consts::Slot{"AUDIO_CFG_ID_SWIPE_UP", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SWIPE_UP},
     Consts::Slot{"AUDIO_CFG_ID_SWIPE_DOWN", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SWIPE_DOWN},
     Consts::Slot{"AUDIO_CFG_ID_TAP", FieldKind::Int32, &Consts::AUDIO_CFG_ID_TAP},
     Consts::Slot{"AUDIO_CFG_ID_DOUBLE_TAP", FieldKind::Int32, &Consts::AUDIO_CFG_ID_DOUBLE_TAP},
     Consts::Slot{"AUDIO_CFG_ID_UI_ERROR", FieldKind::Int32, &Consts::AUDIO_CFG_ID_UI_ERROR},
     Consts::Slot{"AUDIO_CFG_ID_TURN_PAGE_LEFT", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_TURN_PAGE_LEFT},
     Consts::Slot{"AUDIO_CFG_ID_TURN_PAGE_RIGHT", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_TURN_PAGE_RIGHT},
     Consts::Slot{"AUDIO_CFG_ID_UI_OPEN", FieldKind::Int32, &Consts::AUDIO_CFG_ID_UI_OPEN},
     Consts::Slot{"AUDIO_CFG_ID_UI_CLOSE", FieldKind::Int32, &Consts::AUDIO_CFG_ID_UI_CLOSE},
     Consts::Slot{"AUDIO_CFG_ID_LEVEL_UP", FieldKind::Int32, &Consts::AUDIO_CFG_ID_LEVEL_UP},
     Consts::Slot{"AUDIO_CFG_ID_TOUCH_SELECT", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_TOUCH_SELECT},
     Consts::Slot{"AUDIO_CFG_ID_COLLIDE_FRONT", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_COLLIDE_FRONT},
     Consts::Slot{"AUDIO_CFG_ID_COLLIDE_BACK", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_COLLIDE_BACK},
     Consts::Slot{"AUDIO_CFG_ID_COLLIDE_LATERAL", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_COLLIDE_LATERAL},
     Consts::Slot{"AUDIO_DOWNLOAD_NEWCLIENT", FieldKind::Int32, &Consts::AUDIO_DOWNLOAD_NEWCLIENT},
     Consts::Slot{"AUDIO_DOWNLOAD_NEWCLIENT_END", FieldKind::Int32,
                  &Consts::AUDIO_DOWNLOAD_NEWCLIENT_END},
     Consts::Slot{"RANK_COUNT_PER_PAGE", FieldKind::Int32, &Consts::RANK_COUNT_PER_PAGE},
     Consts::Slot{"MAX_PRECISE_RANK_NUM", FieldKind::Int32, &Consts::MAX_PRECISE_RANK_NUM},
     Consts::Slot{"ROLE_RUN_SPEED", FieldKind::Float32, &Consts::ROLE_RUN_SPEED},
     Consts::Slot{"NPC_PATROL_SPEED", FieldKind::Float32, &Consts::NPC_PATROL_SPEED},
     Consts::Slot{"CHAT_WORLD_LEVEL_LIMIT", FieldKind::Int32, &Consts::CHAT_WORLD_LEVEL_LIMIT},
     Consts::Slot{"CHAT_WORLD_INTERVAL_TIME_IN_SECONDS", FieldKind::Int32,
                  &Consts::CHAT_WORLD_INTERVAL_TIME_IN_SECONDS},
     Consts::Slot{"CHAT_MAX_LENGTH", FieldKind::Int32, &Consts::CHAT_MAX_LENGTH},
     Consts::Slot{"CHAT_PRIVATE_LEVEL_LIMIT", FieldKind::Int32, &Consts::CHAT_PRIVATE_LEVEL_LIMIT},
     Consts::Slot{"CHAT_OTHER_INTERVAL_TIME_IN_SECONDS", FieldKind::Int32,
                  &Consts::CHAT_OTHER_INTERVAL_TIME_IN_SECONDS},
     Consts::Slot{"CHAT_MAX_PRESERVE_PRIVATE_NUM", FieldKind::Int32,
                  &Consts::CHAT_MAX_PRESERVE_PRIVATE_NUM},
     Consts::Slot{"CHAT_MAX_PRESERVE_LATEST_PRIVATE_ROLE_NUM", FieldKind::Int32,
                  &Consts::CHAT_MAX_PRESERVE_LATEST_PRIVATE_ROLE_NUM},
     Consts::Slot{"CHAT_MAX_DISPLAY_NUM", FieldKind::Int32, &Consts::CHAT_MAX_DISPLAY_NUM},
     Consts::Slot{"CHAT_TEAM_LEVEL_LIMIT", FieldKind::Int32, &Consts::CHAT_TEAM_LEVEL_LIMIT},
     Consts::Slot{"CHAT_TEAM_INTERVAL_TIME_IN_SECONDS", FieldKind::Int32,
                  &Consts::CHAT_TEAM_INTERVAL_TIME_IN_SECONDS},
     Consts::Slot{"CHAT_FACTION_LEVEL_LIMIT", FieldKind::Int32, &Consts::CHAT_FACTION_LEVEL_LIMIT},
     Consts::Slot{"CHAT_FACTION_INTERVAL_TIME_IN_SECONDS", FieldKind::Int32,
                  &Consts::CHAT_FACTION_INTERVAL_TIME_IN_SECONDS},
     Consts::Slot{"RECOMMEND_FRIEND_NUM", FieldKind::Int32, &Consts::RECOMMEND_FRIEND_NUM},
     Consts::Slot{"MAX_FRIEND_NUM", FieldKind::Int32, &Consts::MAX_FRIEND_NUM},
     Consts::Slot{"LADDER_MAX_NUM", FieldKind::Int32, &Consts::LADDER_MAX_NUM},
     Consts::Slot{"LADDER_PER_PAGE", FieldKind::Int32, &Consts::LADDER_PER_PAGE},
     Consts::Slot{"LADDER_MAX_DISPLAY", FieldKind::Int32, &Consts::LADDER_MAX_DISPLAY},
     Consts::Slot{"LADDER_TIMES_PER_DAY", FieldKind::Int32, &Consts::LADDER_TIMES_PER_DAY},
     Consts::Slot{"LADDER_MAIL_KEEP_DAYS", FieldKind::Int32, &Consts::LADDER_MAIL_KEEP_DAYS},
     Consts::Slot{"AUDIO_CHAT_ID_SEED", FieldKind::Int32, &Consts::AUDIO_CHAT_ID_SEED},
     Consts::Slot{"AUDIO_CHAT_ID_START", FieldKind::Int32, &Consts::AUDIO_CHAT_ID_START},
     Consts::Slot{"AUDIO_CHAT_ID_CANCEL", FieldKind::Int32, &Consts::AUDIO_CHAT_ID_CANCEL},
     Consts::Slot{"AUDIO_CHAT_ID_READ_OVER", FieldKind::Int32, &Consts::AUDIO_CHAT_ID_READ_OVER},
     Consts::Slot{"CHAT_INTERVAL_TIME", FieldKind::Int32, &Consts::CHAT_INTERVAL_TIME},
     Consts::Slot{"TEAM_MAX_MEMBER", FieldKind::Int32, &Consts::TEAM_MAX_MEMBER},
     Consts::Slot{"TEAM_MATCH_LEVEL_EXTENT", FieldKind::Int32, &Consts::TEAM_MATCH_LEVEL_EXTENT},
     Consts::Slot{"AUDIO_MAIL_OPEN", FieldKind::Int32, &Consts::AUDIO_MAIL_OPEN},
     Consts::Slot{"FACTION_CREATE_LEVEL", FieldKind::Int32, &Consts::FACTION_CREATE_LEVEL},
     Consts::Slot{"FACTION_JOIN_LEVEL", FieldKind::Int32, &Consts::FACTION_JOIN_LEVEL},
     Consts::Slot{"FACTION_CREATE_GOLD", FieldKind::Int32, &Consts::FACTION_CREATE_GOLD},
     Consts::Slot{"FACTION_NAME_MIN_LENGTH", FieldKind::Int32, &Consts::FACTION_NAME_MIN_LENGTH},
     Consts::Slot{"FACTION_NAME_MAX_LENGTH", FieldKind::Int32, &Consts::FACTION_NAME_MAX_LENGTH},
     Consts::Slot{"FACTION_PER_PAGE", FieldKind::Int32, &Consts::FACTION_PER_PAGE},
     Consts::Slot{"FACTION_PER_PAGE_MEMBERS", FieldKind::Int32, &Consts::FACTION_PER_PAGE_MEMBERS},
     Consts::Slot{"FACTION_SORT_PERIOD", FieldKind::Int32, &Consts::FACTION_SORT_PERIOD},
     Consts::Slot{"FACTION_APPLICATION_DAYS", FieldKind::Int32, &Consts::FACTION_APPLICATION_DAYS},
     Consts::Slot{"FACTION_APPLICATION_NUM", FieldKind::Int32, &Consts::FACTION_APPLICATION_NUM},
     Consts::Slot{"FACTION_NOTICE_MAX_LENGTH", FieldKind::Int32,
                  &Consts::FACTION_NOTICE_MAX_LENGTH},
     Consts::Slot{"FACTION_MAIL_KEEP_DAYS", FieldKind::Int32, &Consts::FACTION_MAIL_KEEP_DAYS},
     Consts::Slot{"FACTION_IMPEACH_DAYS", FieldKind::Int32, &Consts::FACTION_IMPEACH_DAYS},
     Consts::Slot{"FACTION_LOG_DAYS", FieldKind::Int32, &Consts::FACTION_LOG_DAYS},
     Consts::Slot{"FACTION_LOG_NUM", FieldKind::Int32, &Consts::FACTION_LOG_NUM},
     Consts::Slot{"FACTION_ENTER_NPC_ID", FieldKind::Int32, &Consts::FACTION_ENTER_NPC_ID},
     Consts::Slot{"FACTION_NPC_IN_STATION", FieldKind::Int32, &Consts::FACTION_NPC_IN_STATION},
     Consts::Slot{"MARKET_OPEN_LEVEL_LIMIT", FieldKind::Int32, &Consts::MARKET_OPEN_LEVEL_LIMIT},
     Consts::Slot{"RECORD_MISTAKE_TOUCH_TIME", FieldKind::Int32,
                  &Consts::RECORD_MISTAKE_TOUCH_TIME},
     Consts::Slot{"RECORD_MIN_TIME", FieldKind::Int32, &Consts::RECORD_MIN_TIME},
     Consts::Slot{"RECORD_MAX_TIME", FieldKind::Int32, &Consts::RECORD_MAX_TIME},
     Consts::Slot{"MAIL_TITLE_MAX_LENGTH", FieldKind::Int32, &Consts::MAIL_TITLE_MAX_LENGTH},
     Consts::Slot{"MAIL_CONTENT_MAX_LENGTH", FieldKind::Int32, &Consts::MAIL_CONTENT_MAX_LENGTH},
     Consts::Slot{"MAX_BUDDY_STAR", FieldKind::Int32, &Consts::MAX_BUDDY_STAR},
     Consts::Slot{"MAX_FIGHT_BUDDY_NUM", FieldKind::Int32, &Consts::MAX_FIGHT_BUDDY_NUM},
     Consts::Slot{"AUDIO_MARKET_JIA_OR_JIAN", FieldKind::Int32, &Consts::AUDIO_MARKET_JIA_OR_JIAN},
     Consts::Slot{"MARKET_ONCE_FOR_CONTINUOUS_TIME", FieldKind::Int32,
                  &Consts::MARKET_ONCE_FOR_CONTINUOUS_TIME},
     Consts::Slot{"MARKET_DEAL_MAX_TIME", FieldKind::Int32, &Consts::MARKET_DEAL_MAX_TIME},
     Consts::Slot{"TRAIN_CONSTANT_CFG_ID", FieldKind::Int32, &Consts::TRAIN_CONSTANT_CFG_ID},
     Consts::Slot{"RECALL_DAILY_TIMES", FieldKind::Int32, &Consts::RECALL_DAILY_TIMES},
     Consts::Slot{"MINIGAME_MELODY_KEEP_TIME", FieldKind::Int32,
                  &Consts::MINIGAME_MELODY_KEEP_TIME},
     Consts::Slot{"MINIGAME_MELODY_KEEP_SCORE", FieldKind::Int32,
                  &Consts::MINIGAME_MELODY_KEEP_SCORE},
     Consts::Slot{"MINIGAME_MELODY_PRESS_SCORE", FieldKind::Int32,
                  &Consts::MINIGAME_MELODY_PRESS_SCORE},
     Consts::Slot{"MINIGAME_RANK_PAGESIZE", FieldKind::Int32, &Consts::MINIGAME_RANK_PAGESIZE},
     Consts::Slot{"CHAPTER_DAILY_TIMES", FieldKind::Int32, &Consts::CHAPTER_DAILY_TIMES},
     Consts::Slot{"CONTEST_CFG_ID", FieldKind::Int32, &Consts::CONTEST_CFG_ID},
     Consts::Slot{"AUDIO_CONTEST_XUNHUAN", FieldKind::Int32, &Consts::AUDIO_CONTEST_XUNHUAN},
     Consts::Slot{"MERIT_COPPER_RATIO", FieldKind::Int32, &Consts::MERIT_COPPER_RATIO},
     Consts::Slot{"TTS_SPEAKER_MALE", FieldKind::Int32, &Consts::TTS_SPEAKER_MALE},
     Consts::Slot{"TTS_SPEAKER_FEMALE", FieldKind::Int32, &Consts::TTS_SPEAKER_FEMALE},
     Consts::Slot{"NPC_GREETING_INTERVAL_TIME", FieldKind::Int32,
                  &Consts::NPC_GREETING_INTERVAL_TIME},
     Consts::Slot{"TOUCH_MIN_TIME", FieldKind::Int32, &Consts::TOUCH_MIN_TIME},
     Consts::Slot{"AUDIO_CFG_ID_BAR01", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR01},
     Consts::Slot{"AUDIO_CFG_ID_BAR02", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR02},
     Consts::Slot{"AUDIO_CFG_ID_BAR03", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR03},
     Consts::Slot{"AUDIO_CFG_ID_BAR04", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR04},
     Consts::Slot{"AUDIO_CFG_ID_BAR05", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR05},
     Consts::Slot{"AUDIO_CFG_ID_BAR06", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR06},
     Consts::Slot{"AUDIO_CFG_ID_BAR07", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR07},
     Consts::Slot{"AUDIO_CFG_ID_BAR08", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR08},
     Consts::Slot{"AUDIO_CFG_ID_BAR09", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR09},
     Consts::Slot{"AUDIO_CFG_ID_BAR10", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BAR10},
     Consts::Slot{"COMBAT_CFG_ID", FieldKind::Int32, &Consts::COMBAT_CFG_ID},
     Consts::Slot{"PLAY_LIST_CFG_ID_LEFT_HEART_BEAT", FieldKind::Int32,
                  &Consts::PLAY_LIST_CFG_ID_LEFT_HEART_BEAT},
     Consts::Slot{"PLAY_LIST_CFG_ID_RIGHT_HEART_BEAT", FieldKind::Int32,
                  &Consts::PLAY_LIST_CFG_ID_RIGHT_HEART_BEAT},
     Consts::Slot{"AUDIO_CFG_ID_LEFT_PANT", FieldKind::Int32, &Consts::AUDIO_CFG_ID_LEFT_PANT},
     Consts::Slot{"AUDIO_CFG_ID_RIGHT_PANT", FieldKind::Int32, &Consts::AUDIO_CFG_ID_RIGHT_PANT},
     Consts::Slot{"PANT_HP_RATIO", FieldKind::Float32, &Consts::PANT_HP_RATIO},
     Consts::Slot{"HEAT_BEAT_MAX_SPEED_RATIO", FieldKind::Float32,
                  &Consts::HEAT_BEAT_MAX_SPEED_RATIO},
     Consts::Slot{"TASK_CFG_ID_JOIN_MENPAI", FieldKind::Int32, &Consts::TASK_CFG_ID_JOIN_MENPAI},
     Consts::Slot{"AUDIO_CFG_ID_OPENING_CG", FieldKind::Int32, &Consts::AUDIO_CFG_ID_OPENING_CG},
     Consts::Slot{"AUDIO_CFG_ID_LOGO", FieldKind::Int32, &Consts::AUDIO_CFG_ID_LOGO},
     Consts::Slot{"MELODY_CONSTANT_CFG_ID", FieldKind::Int32, &Consts::MELODY_CONSTANT_CFG_ID},
     Consts::Slot{"POEM_CONSTANT_CFG_ID", FieldKind::Int32, &Consts::POEM_CONSTANT_CFG_ID},
     Consts::Slot{"BATTLE_CFG_ID_GUIDE", FieldKind::Int32, &Consts::BATTLE_CFG_ID_GUIDE},
     Consts::Slot{"TRICK_CFG_ID_GUIDE_1", FieldKind::Int32, &Consts::TRICK_CFG_ID_GUIDE_1},
     Consts::Slot{"TRICK_CFG_ID_GUIDE_2", FieldKind::Int32, &Consts::TRICK_CFG_ID_GUIDE_2},
     Consts::Slot{"AUDIO_CFG_ID_HINT", FieldKind::Int32, &Consts::AUDIO_CFG_ID_HINT},
     Consts::Slot{"BATTLE_CFG_ID_MAFOO", FieldKind::Int32, &Consts::BATTLE_CFG_ID_MAFOO},
     Consts::Slot{"BATTLE_CFG_ID_ROBOT", FieldKind::Int32, &Consts::BATTLE_CFG_ID_ROBOT},
     Consts::Slot{"BATTLE_CFG_ID_VILLAGE_HEAD", FieldKind::Int32,
                  &Consts::BATTLE_CFG_ID_VILLAGE_HEAD},
     Consts::Slot{"BATTLE_CFG_ID_ACES", FieldKind::Int32, &Consts::BATTLE_CFG_ID_ACES},
     Consts::Slot{"CHAPTER_CFG_ID_SET_UP_MENPAI", FieldKind::Int32,
                  &Consts::CHAPTER_CFG_ID_SET_UP_MENPAI},
     Consts::Slot{"CHAPTER_CFG_ID_WOLF_CAVE", FieldKind::Int32, &Consts::CHAPTER_CFG_ID_WOLF_CAVE},
     Consts::Slot{"CHAPTER_CFG_ID_KING_HOUSE", FieldKind::Int32,
                  &Consts::CHAPTER_CFG_ID_KING_HOUSE},
     Consts::Slot{"HINT_INTERVAL_TIME", FieldKind::Int32, &Consts::HINT_INTERVAL_TIME},
     Consts::Slot{"AUDIO_CFG_ID_OPEN_FUNCTION", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_OPEN_FUNCTION},
     Consts::Slot{"BATTLE_CONSTANT_CFG_ID", FieldKind::Int32, &Consts::BATTLE_CONSTANT_CFG_ID},
     Consts::Slot{"OPERATION_TIPS_INTERVAL", FieldKind::Int32, &Consts::OPERATION_TIPS_INTERVAL},
     Consts::Slot{"MAP_CFG_ID_EQUIP_UPGRADE", FieldKind::Int32, &Consts::MAP_CFG_ID_EQUIP_UPGRADE},
     Consts::Slot{"MAP_CFG_ID_FORGE", FieldKind::Int32, &Consts::MAP_CFG_ID_FORGE},
     Consts::Slot{"MAP_CFG_ID_TAVERN", FieldKind::Int32, &Consts::MAP_CFG_ID_TAVERN},
     Consts::Slot{"MAP_CFG_ID_ACUPOINT", FieldKind::Int32, &Consts::MAP_CFG_ID_ACUPOINT},
     Consts::Slot{"MAP_CFG_ID_MARKET", FieldKind::Int32, &Consts::MAP_CFG_ID_MARKET},
     Consts::Slot{"TASK_LOOP_CFG_ID_FACTION", FieldKind::Int32, &Consts::TASK_LOOP_CFG_ID_FACTION},
     Consts::Slot{"TASK_LOOP_CFG_ID_TREASURE_MAP", FieldKind::Int32,
                  &Consts::TASK_LOOP_CFG_ID_TREASURE_MAP},
     Consts::Slot{"UPGRADE_EQUIPMENT_AUDIO_SUCCEED", FieldKind::String,
                  &Consts::UPGRADE_EQUIPMENT_AUDIO_SUCCEED},
     Consts::Slot{"UPGRADE_EQUIPMENT_AUDIO_FAIL", FieldKind::String,
                  &Consts::UPGRADE_EQUIPMENT_AUDIO_FAIL},
     Consts::Slot{"UPGRADE_EQUIPMENT_AUDIO_SHORT", FieldKind::String,
                  &Consts::UPGRADE_EQUIPMENT_AUDIO_SHORT},
     Consts::Slot{"MESSAGE_HEAD_SYSTEM", FieldKind::String, &Consts::MESSAGE_HEAD_SYSTEM},
     Consts::Slot{"MESSAGE_HEAD_BANGZHU", FieldKind::String, &Consts::MESSAGE_HEAD_BANGZHU},
     Consts::Slot{"MESSAGE_HEAD_ZHANGLAO", FieldKind::String, &Consts::MESSAGE_HEAD_ZHANGLAO},
     Consts::Slot{"AUDIO_ONE_BANQUET", FieldKind::Int32, &Consts::AUDIO_ONE_BANQUET},
     Consts::Slot{"AUDIO_TWO_BANQUET", FieldKind::Int32, &Consts::AUDIO_TWO_BANQUET},
     Consts::Slot{"AUDIO_THREE_BANQUET", FieldKind::Int32, &Consts::AUDIO_THREE_BANQUET},
     Consts::Slot{"AUDIO_BUDDY_ACUPOINT_HUA_DONG", FieldKind::Int32,
                  &Consts::AUDIO_BUDDY_ACUPOINT_HUA_DONG},
     Consts::Slot{"AUDIO_BUDDY_ACUPOINT_LEVEL_UP", FieldKind::Int32,
                  &Consts::AUDIO_BUDDY_ACUPOINT_LEVEL_UP},
     Consts::Slot{"GRAB_CFG_ID_BAMBOO_GROVE", FieldKind::Int32, &Consts::GRAB_CFG_ID_BAMBOO_GROVE},
     Consts::Slot{"AUDIO_CFG_ID_SLOGAN", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SLOGAN},
     Consts::Slot{"UITEXTURE_PATH_MIST", FieldKind::String, &Consts::UITEXTURE_PATH_MIST},
     Consts::Slot{"AUDIO_CFG_ID_AUTO_BATTLE", FieldKind::Int32, &Consts::AUDIO_CFG_ID_AUTO_BATTLE},
     Consts::Slot{"AUDIO_CFG_ID_MANUAL_BATTLE", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_MANUAL_BATTLE},
     Consts::Slot{"MENU_LEVEL_1_SCALE", FieldKind::Float32, &Consts::MENU_LEVEL_1_SCALE},
     Consts::Slot{"MENU_LEVEL_2_SCALE", FieldKind::Float32, &Consts::MENU_LEVEL_2_SCALE},
     Consts::Slot{"MENU_LEVEL_3_SCALE", FieldKind::Float32, &Consts::MENU_LEVEL_3_SCALE},
     Consts::Slot{"MENU_LEVEL_4_SCALE", FieldKind::Float32, &Consts::MENU_LEVEL_4_SCALE},
     Consts::Slot{"MENU_LEVEL_5_SCALE", FieldKind::Float32, &Consts::MENU_LEVEL_5_SCALE},
     Consts::Slot{"MENU_LEVEL_6_SCALE", FieldKind::Float32, &Consts::MENU_LEVEL_6_SCALE},
     Consts::Slot{"HIT_DURATION", FieldKind::Int32, &Consts::HIT_DURATION},
     Consts::Slot{"AUDIO_UNLOAD_RADIUS", FieldKind::Float32, &Consts::AUDIO_UNLOAD_RADIUS},
     Consts::Slot{"AUDIO_CFG_ID_ACCEPT_TASK", FieldKind::Int32, &Consts::AUDIO_CFG_ID_ACCEPT_TASK},
     Consts::Slot{"AUDIO_CFG_ID_SUBMIT_TASK", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SUBMIT_TASK},
     Consts::Slot{"AUDIO_CFG_ID_CORRECT_LOOP", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_CORRECT_LOOP},
     Consts::Slot{"AUDIO_CFG_ID_POEM_RIDDLE_CORRECT", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_POEM_RIDDLE_CORRECT},
     Consts::Slot{"MIN_BACK_DISTANCE", FieldKind::Float32, &Consts::MIN_BACK_DISTANCE},
     Consts::Slot{"AUDIO_CFG_ID_GO_ON", FieldKind::Int32, &Consts::AUDIO_CFG_ID_GO_ON},
     Consts::Slot{"COLLISION_ANGLE_THRESHHOLD", FieldKind::Float32,
                  &Consts::COLLISION_ANGLE_THRESHHOLD},
     Consts::Slot{"BATTLE_RESULT_AUTO_CLOSE_TIME", FieldKind::Float32,
                  &Consts::BATTLE_RESULT_AUTO_CLOSE_TIME},
     Consts::Slot{"EQUIPMENT_MAX_IN_BAG", FieldKind::Int32, &Consts::EQUIPMENT_MAX_IN_BAG},
     Consts::Slot{"FB_FADE_VOLUME_RANGE", FieldKind::Float32, &Consts::FB_FADE_VOLUME_RANGE},
     Consts::Slot{"FB_CENTER_RADIUS", FieldKind::Float32, &Consts::FB_CENTER_RADIUS},
     Consts::Slot{"FB_FADE_TIME", FieldKind::Float32, &Consts::FB_FADE_TIME},
     Consts::Slot{"BUDDY_UPDATE_TIME", FieldKind::Float32, &Consts::BUDDY_UPDATE_TIME},
     Consts::Slot{"OPENING_PLOT_CFG_ID", FieldKind::Int32, &Consts::OPENING_PLOT_CFG_ID},
     Consts::Slot{"MIN_DB_THRESHHOLD", FieldKind::Float32, &Consts::MIN_DB_THRESHHOLD},
     Consts::Slot{"DEFAULT_GAIN_RANK", FieldKind::Int32, &Consts::DEFAULT_GAIN_RANK},
     Consts::Slot{"BATTLE_GAIN_TIME_ALL", FieldKind::Int32, &Consts::BATTLE_GAIN_TIME_ALL},
     Consts::Slot{"BATTLE_GAIN_TIME_SHOUT", FieldKind::Int32, &Consts::BATTLE_GAIN_TIME_SHOUT},
     Consts::Slot{"BATTLE_CFG_ID_GAIN", FieldKind::Int32, &Consts::BATTLE_CFG_ID_GAIN},
     Consts::Slot{"AUDIO_CFG_ID_GAIN_START", FieldKind::Int32, &Consts::AUDIO_CFG_ID_GAIN_START},
     Consts::Slot{"AUDIO_CFG_ID_GAIN_END", FieldKind::Int32, &Consts::AUDIO_CFG_ID_GAIN_END},
     Consts::Slot{"GAIN_EXTRA_TIME", FieldKind::Int32, &Consts::GAIN_EXTRA_TIME},
     Consts::Slot{"GAIN_GUIDE_MAX_TIMES", FieldKind::Int32, &Consts::GAIN_GUIDE_MAX_TIMES},
     Consts::Slot{"GAIN_GUIDE_EXTRA_TIME", FieldKind::Int32, &Consts::GAIN_GUIDE_EXTRA_TIME},
     Consts::Slot{"BLOODY_CFG_ID", FieldKind::Int32, &Consts::BLOODY_CFG_ID},
     Consts::Slot{"AUDIO_CFG_ID_MATCHING", FieldKind::Int32, &Consts::AUDIO_CFG_ID_MATCHING},
     Consts::Slot{"AUDIO_CFG_ID_SHAKE", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SHAKE},
     Consts::Slot{"AUDIO_CFG_ID_FRIEND_MATCH_SUCCEED", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_FRIEND_MATCH_SUCCEED},
     Consts::Slot{"AUDIO_CFG_ID_BLOODY_MATCH_SUCCEED", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_BLOODY_MATCH_SUCCEED},
     Consts::Slot{"I_WANT_PANEL_SHOP_EXP", FieldKind::Int32, &Consts::I_WANT_PANEL_SHOP_EXP},
     Consts::Slot{"I_WANT_PANEL_MARKET_TREASURE", FieldKind::Int32,
                  &Consts::I_WANT_PANEL_MARKET_TREASURE},
     Consts::Slot{"I_WANT_PANEL_SHOP_SILVER", FieldKind::Int32, &Consts::I_WANT_PANEL_SHOP_SILVER},
     Consts::Slot{"I_WANT_PANEL_SHOP_COPPER", FieldKind::Int32, &Consts::I_WANT_PANEL_SHOP_COPPER},
     Consts::Slot{"I_WANT_PANEL_SHOP_CAISHI", FieldKind::Int32, &Consts::I_WANT_PANEL_SHOP_CAISHI},
     Consts::Slot{"I_WANT_PANEL_MARKET_GEM_KEY", FieldKind::Int32,
                  &Consts::I_WANT_PANEL_MARKET_GEM_KEY},
     Consts::Slot{"FACTION_DRINK_TIME_LENGTH", FieldKind::Int32,
                  &Consts::FACTION_DRINK_TIME_LENGTH},
     Consts::Slot{"FRIEND_PK_WAITING_TIME_LENGTH", FieldKind::Int32,
                  &Consts::FRIEND_PK_WAITING_TIME_LENGTH},
     Consts::Slot{"FRIEND_SHAKE_WAITING_TIME_LENGTH", FieldKind::Int32,
                  &Consts::FRIEND_SHAKE_WAITING_TIME_LENGTH},
     Consts::Slot{"FRIEND_PK_BATTLEID", FieldKind::Int32, &Consts::FRIEND_PK_BATTLEID},
     Consts::Slot{"AUDIO_CFG_ID_ACHIEVE_FINISHED", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_ACHIEVE_FINISHED},
     Consts::Slot{"MARKET_CFG_ID_GUIDE", FieldKind::Int32, &Consts::MARKET_CFG_ID_GUIDE},
     Consts::Slot{"BUDDY_GUIDE_TIMES", FieldKind::Int32, &Consts::BUDDY_GUIDE_TIMES},
     Consts::Slot{"LADDER_GUIDE_AI_ID", FieldKind::Int32, &Consts::LADDER_GUIDE_AI_ID},
     Consts::Slot{"AUDIO_CHANGE_EQUIPMENT", FieldKind::Int32, &Consts::AUDIO_CHANGE_EQUIPMENT},
     Consts::Slot{"AUDIO_LIVING_SKILL_UP_LEVEL", FieldKind::Int32,
                  &Consts::AUDIO_LIVING_SKILL_UP_LEVEL},
     Consts::Slot{"AUDIO_BUDDY_UP_STAR", FieldKind::Int32, &Consts::AUDIO_BUDDY_UP_STAR},
     Consts::Slot{"AUDIO_CHANGE_GEM", FieldKind::Int32, &Consts::AUDIO_CHANGE_GEM},
     Consts::Slot{"AUDIO_CFG_ID_COMMON_GUIDE", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_COMMON_GUIDE},
     Consts::Slot{"AUDIO_CFG_ID_LOGIN_MUSIC", FieldKind::Int32, &Consts::AUDIO_CFG_ID_LOGIN_MUSIC},
     Consts::Slot{"AUDIO_CFG_ID_CONNECTING", FieldKind::Int32, &Consts::AUDIO_CFG_ID_CONNECTING},
     Consts::Slot{"EQUIPMENT_TYPE_NUM", FieldKind::Int32, &Consts::EQUIPMENT_TYPE_NUM},
     Consts::Slot{"TOUCH_LIST_VALID_RATIO", FieldKind::Float32, &Consts::TOUCH_LIST_VALID_RATIO},
     Consts::Slot{"PRIVILEGE_CARD_CFG_ID", FieldKind::Int32, &Consts::PRIVILEGE_CARD_CFG_ID},
     Consts::Slot{"BUY_FUND_NEED_MONTHCARD_LEVEL_ID", FieldKind::Int32,
                  &Consts::BUY_FUND_NEED_MONTHCARD_LEVEL_ID},
     Consts::Slot{"TEAM_INVITE_TIME", FieldKind::Int32, &Consts::TEAM_INVITE_TIME},
     Consts::Slot{"GUIDE_CFG_ID_FORCE_NAV", FieldKind::Int32, &Consts::GUIDE_CFG_ID_FORCE_NAV},
     Consts::Slot{"FACTION_CHAT_ROOM_NUMBER_IN_STATION", FieldKind::Int32,
                  &Consts::FACTION_CHAT_ROOM_NUMBER_IN_STATION},
     Consts::Slot{"SPOT_CFG_ID_GESTURE_GUIDE_1", FieldKind::Int32,
                  &Consts::SPOT_CFG_ID_GESTURE_GUIDE_1},
     Consts::Slot{"SPOT_CFG_ID_GESTURE_GUIDE_2", FieldKind::Int32,
                  &Consts::SPOT_CFG_ID_GESTURE_GUIDE_2},
     Consts::Slot{"SPOT_CFG_ID_MUTE_TELEPORT_1", FieldKind::Int32,
                  &Consts::SPOT_CFG_ID_MUTE_TELEPORT_1},
     Consts::Slot{"SPOT_CFG_ID_MUTE_TELEPORT_2", FieldKind::Int32,
                  &Consts::SPOT_CFG_ID_MUTE_TELEPORT_2},
     Consts::Slot{"AUDIO_CFG_ID_ENTER_NPC", FieldKind::Int32, &Consts::AUDIO_CFG_ID_ENTER_NPC},
     Consts::Slot{"AUDIO_CFG_ID_PRESENTATION_ONE", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_PRESENTATION_ONE},
     Consts::Slot{"AUDIO_CFG_ID_PRESENTATION_TWO", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_PRESENTATION_TWO},
     Consts::Slot{"AUDIO_CFG_ID_PRESENTATION_THREE", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_PRESENTATION_THREE},
     Consts::Slot{"AUDIO_CFG_ID_PRESENTATION_FOUR", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_PRESENTATION_FOUR},
     Consts::Slot{"AUDIO_CFG_ID_PRESENTATION_FIVE", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_PRESENTATION_FIVE},
     Consts::Slot{"AUDIO_CFG_ID_PRESENTATION_SIX", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_PRESENTATION_SIX},
     Consts::Slot{"AUDIO_CFG_ID_BACK_KEY", FieldKind::Int32, &Consts::AUDIO_CFG_ID_BACK_KEY},
     Consts::Slot{"FACTION_ACTIVITY_PER_FACTION_LOOP_TASK", FieldKind::Int32,
                  &Consts::FACTION_ACTIVITY_PER_FACTION_LOOP_TASK},
     Consts::Slot{"AUDIO_CFG_ID_SPEND", FieldKind::Int32, &Consts::AUDIO_CFG_ID_SPEND},
     Consts::Slot{"AUDIO_CFG_ID_TASK_LOOP", FieldKind::Int32, &Consts::AUDIO_CFG_ID_TASK_LOOP},
     Consts::Slot{"LOGIC_TREE_CFG_ID_MENPAI_LOOP", FieldKind::Int32,
                  &Consts::LOGIC_TREE_CFG_ID_MENPAI_LOOP},
     Consts::Slot{"LOGIC_TREE_CFG_ID_FACTION_LOOP", FieldKind::Int32,
                  &Consts::LOGIC_TREE_CFG_ID_FACTION_LOOP},
     Consts::Slot{"AUDIO_CFG_ID_LEADER_OFFLINE", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_LEADER_OFFLINE},
     Consts::Slot{"AUDIO_CFG_ID_LEADER_ONLINE", FieldKind::Int32,
                  &Consts::AUDIO_CFG_ID_LEADER_ONLINE},
     Consts::Slot{"AUDIO_CEF_ID_MEMBER_OFFLINE_ONE", FieldKind::Int32,
                  &Consts::AUDIO_CEF_ID_MEMBER_OFFLINE_ONE},
     Consts::Slot{"AUDIO_CEF_ID_MEMBER_ONLINE_ONE", FieldKind::Int32,
                  &Consts::AUDIO_CEF_ID_MEMBER_ONLINE_ONE},
     Consts::Slot{"AUDIO_CEF_ID_MEMBER_OFFLINE_TWO", FieldKind::Int32,
                  &Consts::AUDIO_CEF_ID_MEMBER_OFFLINE_TWO},
     Consts::Slot{"AUDIO_CEF_ID_MEMBER_ONLINE_TWO", FieldKind::Int32,
                  &Consts::AUDIO_CEF_ID_MEMBER_ONLINE_TWO},
     Consts::Slot{"SINGLERANK_NAME_CFG_ID", FieldKind::Int32, &Consts::SINGLERANK_NAME_CFG_ID},
     Consts::Slot{"ONE_RMB_RECHARGE_ID", FieldKind::Int32, &Consts::ONE_RMB_RECHARGE_ID},
     Consts::Slot{"RECOMMEND_CFG_ID", FieldKind::Int32, &Consts::RECOMMEND_CFG_ID},
     Consts::Slot{"PERMANENT_RECHARGE_CFG_ID", FieldKind::Int32,
                  &Consts::PERMANENT_RECHARGE_CFG_ID},
     Consts::Slot{"LOGIC_TREE_CFG_ID_CHUANWANG_LOOP", FieldKind::Int32,
                  &Consts::LOGIC_TREE_CFG_ID_CHUANWANG_LOOP},
     Consts::Slot{"DROP_CFG_ID_BIND_OTHER_LOGIN", FieldKind::Int32,
                  &Consts::DROP_CFG_ID_BIND_OTHER_LOGIN},
     Consts::Slot{"DROP_AUDIO_EFFECT_LEAF", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_LEAF},
     Consts::Slot{"GRAB_REWARD_TIMES", FieldKind::Int32, &Consts::GRAB_REWARD_TIMES},
     Consts::Slot{"GRAB_CFG_ID_BAMBOO_GROVE_TWO", FieldKind::Int32,
                  &Consts::GRAB_CFG_ID_BAMBOO_GROVE_TWO},
     Consts::Slot{"TRAN_SEX_ITEM_CFG_ID", FieldKind::Int32, &Consts::TRAN_SEX_ITEM_CFG_ID},
     Consts::Slot{"SHOP_OR_MARKET_RECORD_MAX_NUM", FieldKind::Int32,
                  &Consts::SHOP_OR_MARKET_RECORD_MAX_NUM},
     Consts::Slot{"MAP_CFG_ID_GRAB_ONE", FieldKind::Int32, &Consts::MAP_CFG_ID_GRAB_ONE},
     Consts::Slot{"MAP_CFG_ID_GRAB_TWO", FieldKind::Int32, &Consts::MAP_CFG_ID_GRAB_TWO},
     Consts::Slot{"ROLE_RENAME_ITEM_CFG_ID", FieldKind::Int32, &Consts::ROLE_RENAME_ITEM_CFG_ID},
     Consts::Slot{"FACTION_RENAME_ITEM_CFG_ID", FieldKind::Int32,
                  &Consts::FACTION_RENAME_ITEM_CFG_ID},
     Consts::Slot{"IS_IOS_REVIEW", FieldKind::Bool, &Consts::IS_IOS_REVIEW},
     Consts::Slot{"TOWER_CONST_CHALLENGECETIMES", FieldKind::Int32,
                  &Consts::TOWER_CONST_CHALLENGECETIMES},
     Consts::Slot{"TOWER_REWARD_PER_PAGE", FieldKind::Int32, &Consts::TOWER_REWARD_PER_PAGE},
     Consts::Slot{"TOWER_DURATION_CHANGETIMES", FieldKind::Int32,
                  &Consts::TOWER_DURATION_CHANGETIMES},
     Consts::Slot{"CHAPTER_CFG_ID_ShanMo_UP_LvZhou", FieldKind::Int32,
                  &Consts::CHAPTER_CFG_ID_ShanMo_UP_LvZhou},
     Consts::Slot{"CHAPTER_CFG_ID_JingZhong_UP_HuanJing", FieldKind::Int32,
                  &Consts::CHAPTER_CFG_ID_JingZhong_UP_HuanJing},
     Consts::Slot{"GRAB_CFG_ID_BAMBOO_GROVE_THREE", FieldKind::Int32,
                  &Consts::GRAB_CFG_ID_BAMBOO_GROVE_THREE},
     Consts::Slot{"MAP_CFG_ID_GRAB_THREE", FieldKind::Int32, &Consts::MAP_CFG_ID_GRAB_THREE},
     Consts::Slot{"GRAB_CFG_ID_BAMBOO_GROVE_FOUR", FieldKind::Int32,
                  &Consts::GRAB_CFG_ID_BAMBOO_GROVE_FOUR},
     Consts::Slot{"MAP_CFG_ID_GRAB_FOUR", FieldKind::Int32, &Consts::MAP_CFG_ID_GRAB_FOUR},
     Consts::Slot{"CHAPTER_CFG_ID_FuQi_UP_FuBen", FieldKind::Int32,
                  &Consts::CHAPTER_CFG_ID_FuQi_UP_FuBen},
     Consts::Slot{"CONTEST_RANKNAME_FROM", FieldKind::Int32, &Consts::CONTEST_RANKNAME_FROM},
     Consts::Slot{"XUEZHAN_RANKNAME_FROM", FieldKind::Int32, &Consts::XUEZHAN_RANKNAME_FROM},
     Consts::Slot{"GRAB_CFG_ID_BAMBOO_GROVE_FIVE", FieldKind::Int32,
                  &Consts::GRAB_CFG_ID_BAMBOO_GROVE_FIVE},
     Consts::Slot{"MAP_CFG_ID_GRAB_FIVE", FieldKind::Int32, &Consts::MAP_CFG_ID_GRAB_FIVE},
     Consts::Slot{"BUDDY_WISH_COST_TIMES", FieldKind::Int32, &Consts::BUDDY_WISH_COST_TIMES},
     Consts::Slot{"BUDDY_WISH_FREE_TIMES", FieldKind::Int32, &Consts::BUDDY_WISH_FREE_TIMES},
     Consts::Slot{"BUDDY_WISH_NEED_ITEMCFGID", FieldKind::Int32,
                  &Consts::BUDDY_WISH_NEED_ITEMCFGID},
     Consts::Slot{"BUDDY_WISH_AUDIO", FieldKind::Int32, &Consts::BUDDY_WISH_AUDIO},
     Consts::Slot{"BUDDY_WISH_MAXLEVEL", FieldKind::Int32, &Consts::BUDDY_WISH_MAXLEVEL},
     Consts::Slot{"BUDDY_WISH_DRAW_AUDIO", FieldKind::Int32, &Consts::BUDDY_WISH_DRAW_AUDIO},
     Consts::Slot{"BUDDY_TOWER_REFRESH_GOLD", FieldKind::Int32, &Consts::BUDDY_TOWER_REFRESH_GOLD},
     Consts::Slot{"BUDDY_TOWER_SETBUDDYHP_ITEM", FieldKind::Int32,
                  &Consts::BUDDY_TOWER_SETBUDDYHP_ITEM},
     Consts::Slot{"BUDDY_TOWER_SETBUDDYHP_ITEM_NUM", FieldKind::Int32,
                  &Consts::BUDDY_TOWER_SETBUDDYHP_ITEM_NUM},
     Consts::Slot{"GRAB_CFG_ID_BAMBOO_GROVE_SIX", FieldKind::Int32,
                  &Consts::GRAB_CFG_ID_BAMBOO_GROVE_SIX},
     Consts::Slot{"MAP_CFG_ID_GRAB_SIX", FieldKind::Int32, &Consts::MAP_CFG_ID_GRAB_SIX},
     Consts::Slot{"ZHENFA_LEVELUP_SOUND", FieldKind::Int32, &Consts::ZHENFA_LEVELUP_SOUND},
     Consts::Slot{"IS_GM_SKIPTREE", FieldKind::Bool, &Consts::IS_GM_SKIPTREE},
     Consts::Slot{"IS_OPEN_WISHINGWELL", FieldKind::Bool, &Consts::IS_OPEN_WISHINGWELL},
     Consts::Slot{"WISDOM_ONEEXP_SECONDS", FieldKind::Int32, &Consts::WISDOM_ONEEXP_SECONDS},
     Consts::Slot{"WISDOM_ONEITEM_REDUCETIME", FieldKind::Int32,
                  &Consts::WISDOM_ONEITEM_REDUCETIME},
     Consts::Slot{"JEWELRY_MAX_INTENSITY_LEVEL", FieldKind::Int32,
                  &Consts::JEWELRY_MAX_INTENSITY_LEVEL},
     Consts::Slot{"JEWELRY_IS_OPEN_INTENSITY", FieldKind::Bool, &Consts::JEWELRY_IS_OPEN_INTENSITY},
     Consts::Slot{"JEWELRY_FINISH_TASK", FieldKind::Int32, &Consts::JEWELRY_FINISH_TASK},
     Consts::Slot{"DROP_AUDIO_EFFECT_BULLY", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_BULLY},
     Consts::Slot{"DROP_AUDIO_EFFECT_BROTHERHOOD", FieldKind::String,
                  &Consts::DROP_AUDIO_EFFECT_BROTHERHOOD},
     Consts::Slot{"DROP_AUDIO_EFFECT_KIND", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_KIND},
     Consts::Slot{"DROP_AUDIO_EFFECT_MEDAL", FieldKind::String, &Consts::DROP_AUDIO_EFFECT_MEDAL},
     Consts::Slot{"IS_OPEN_PASSWORD", FieldKind::Bool, &Consts::IS_OPEN_PASSWORD},
     Consts::Slot{"NEWTOWER_COSTITEM", FieldKind::Int32, &Consts::NEWTOWER_COSTITEM},
     Consts::Slot{"DROP_AUDIO_EFFECT_DREAMPOINT", FieldKind::String,
                  &Consts::DROP_AUDIO_EFFECT_DREAMPOINT},
     Consts::Slot{"DROP_AUDIO_EFFECT_DREAMCOIN", FieldKind::String,
                  &Consts::DROP_AUDIO_EFFECT_DREAMCOIN},
     Consts::Slot{"DROP_AUDIO_EFFECT_DREAMEXP", FieldKind::String,
                  &Consts::DROP_AUDIO_EFFECT_DREAMEXP},
     Consts::Slot{"MOUNT_AWAIT_TIME", FieldKind::Int32, &Consts::MOUNT_AWAIT_TIME},
     Consts::Slot{"TTS_SHOW_INFO_NUM", FieldKind::Int32, &Consts::TTS_SHOW_INFO_NUM},
     Consts::Slot{"IS_TTS_SHOW_INFO", FieldKind::Bool, &Consts::IS_TTS_SHOW_INFO},
     Consts::Slot{"MOUNT_WASH_AUDIO_EFFECT", FieldKind::Int32, &Consts::MOUNT_WASH_AUDIO_EFFECT},
     Consts::Slot{"MOUNT_TROUGH_DRIVE_AUDIO_EFFECT", FieldKind::Int32,
                  &Consts::MOUNT_TROUGH_DRIVE_AUDIO_EFFECT},
     Consts::Slot{"MOUNT_TROUGH_HIT_AUDIO_EFFECT", FieldKind::Int32,
                  &Consts::MOUNT_TROUGH_HIT_AUDIO_EFFECT},
     Consts::Slot{"IS_TTS_SHOW_PROTECTION", FieldKind::Bool, &Consts::IS_TTS_SHOW_PROTECTION},
     Consts::Slot{"RADING_SUCCESS_AUDIO", FieldKind::Int32, &Consts::RADING_SUCCESS_AUDIO},
     Consts::Slot{"OPEN_DEAL_SERVER_LIST", FieldKind::String, &Consts::OPEN_DEAL_SERVER_LIST},
     Consts::Slot{"IS_SHOW_GIFT_CODE", FieldKind::Bool, &Consts::IS_SHOW_GIFT_CODE},
     Consts::Slot{"IS_SHOW_LOGOUT", FieldKind::Bool, &Consts::IS_SHOW_LOGOUT},
     Consts::Slot{"PERMIT_LOGIN_URL", FieldKind::String, &Consts::PERMIT_LOGIN_URL},
     Consts::Slot{"PERMIT_VERITY_URL", FieldKind::String, &Consts::PERMIT_VERITY_URL},
     Consts::Slot{"IS_SHOW_PERMITCHANGE", FieldKind::Bool, &Consts::IS_SHOW_PERMITCHANGE},
     Consts::Slot{"IS_SHOW_GOOGLEPAY", FieldKind::Bool, &Consts::IS_SHOW_GOOGLEPAY},
     Consts::Slot{"IS_SHOW_XSOLLAPAY", FieldKind::Bool, &Consts::IS_SHOW_XSOLLAPAY},
     Consts::Slot{"XSOLLAPAY_URL", FieldKind::String, &Consts::XSOLLAPAY_URL}}};

// Runs at compile time for the assertion below, which is why it is a plain loop over the constexpr
// table.
constexpr int CountOf(FieldKind kind) {
  int n = 0;
  for (const auto& slot : kSlots) n += slot.kind == kind ? 1 : 0;
  return n;
}
// The four counts add up to 374. Adding an int32 slot raises the first to 286; giving an existing
// slot another kind shifts two of them at once, say 284 and 57 for an int32 turned into a string.
// The build then stops until the numbers here are changed on purpose. The order of the slots and
// the match between a name and its address are not covered.
static_assert(CountOf(FieldKind::Int32) == 285 && CountOf(FieldKind::String) == 56 &&
                  CountOf(FieldKind::Float32) == 21 && CountOf(FieldKind::Bool) == 12,
              "the constants record holds 285 int32, 56 string, 21 float32 and 12 bool values");

// Reads one value of type T from the stream's current position and wraps it for staging. The call
// moves the position on, so the order of the calls decides which constant gets which bytes.
template <class T>
Value Read(Share::Octets& in) {
  // The braces zero the scalar types, so the value is never indeterminate, whatever the read does
  // before it fails.
  T value{};
  Share::read_value(in, value);
  // Names the variant's alternative outright. Store later asks for exactly this type with
  // std::get, so the choice must not be left to a conversion between int32, float and bool.
  return Value(std::in_place_type<T>, std::move(value));
}

// Turns the kind, known only at run time, into the type that Read needs as a template argument.
// Its cases have to match those of Store: a value staged under one type and fetched under another
// would make std::get throw.
Value ReadSlot(Share::Octets& in, FieldKind kind) {
  switch (kind) {
    case FieldKind::Int32:
      return Read<int32_t>(in);
    case FieldKind::Float32:
      return Read<float>(in);
    case FieldKind::Bool:
      return Read<bool>(in);
    // Strings. The slots listed use four kinds only, so the default stands for the one without a
    // case of its own; a fifth kind added to kSlots would be read as a string here until it gets
    // its own case in ReadSlot, Store and Reset.
    default:
      return Read<std::string>(in);
  }
}

// Writes one staged value into its static member. Two things must agree with the slot's kind: the
// alternative held by the variant, which std::get checks, and the real type of the member behind
// the pointer, which nothing checks.
void Store(const Consts::Slot& slot, Value&& value) {
  switch (slot.kind) {
    case FieldKind::Int32:
      *static_cast<int32_t*>(slot.value) = std::get<int32_t>(value);
      break;
    case FieldKind::Float32:
      *static_cast<float*>(slot.value) = std::get<float>(value);
      break;
    case FieldKind::Bool:
      *static_cast<bool*>(slot.value) = std::get<bool>(value);
      break;
    // The string is moved and not copied, which leaves the staged entry without defined content;
    // the staging list is not read again after this.
    default:
      *static_cast<std::string*>(slot.value) = std::move(std::get<std::string>(value));
      break;
  }
}

// Stores the staged values in slot order and marks the record as loaded. All reading is over by
// now and what remains is assigning numbers and moving strings, so this step does not stop half
// way and leave a mix of old and new values.
void Commit(std::vector<Value>& staged) {
  // The bound is the length of the staging list, not of kSlots: after a broken first load the list
  // is shorter. With 20 values staged, slots 0 to 19 are written and slots 20 to 373 stay as they
  // were.
  for (std::size_t i = 0; i < staged.size(); ++i) Store(kSlots[i], std::move(staged[i]));
  // Set even when the list is short or empty, so a second failing load no longer counts as a first
  // one and stores nothing.
  gLoaded = true;
}

}  // namespace

// Gives read access to the whole table by reference. A slot carries the address of the live
// member, so a value read through it is the current one and changes with the next load.
const std::array<Consts::Slot, Consts::Count>& Consts::Slots() {
  return kSlots;
}

// Replaces all constants with those of the given file, or throws. A reload is all or nothing: if a
// new file breaks at slot 20, its 20 staged values are dropped and the 374 older ones stay. On a
// first load the same break keeps slots 0 to 19 and leaves the rest at zero, false or empty. The
// exception leaves the function in both cases, so a caller learns of the failure even when some
// values were taken.
void Consts::Load(const Bytes& bytes) {
  // The stream below takes its size as an int; a larger size would not survive the cast. The check
  // comes before anything is staged, so a file refused here changes no constant and not even the
  // loaded flag.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw TableError("file too large");
  // The stream gets its own copy of the bytes, since `bytes` is const and belongs to the caller;
  // reading moves only the stream's position.
  Share::Octets in{Bytes(bytes), static_cast<int>(bytes.size())};
  // Values wait here until the whole record has been read. Writing straight into the members would
  // leave a mixture of two files behind when a reload fails in the middle.
  std::vector<Value> staged;
  // Room for every slot at once, so the list does not grow and move its strings about while
  // reading.
  staged.reserve(kSlots.size());
  try {
    // One value for each slot, in order, so staged[i] belongs to kSlots[i]; Commit relies on this
    // pairing. A failed read adds nothing, which makes the list exactly the part that was read
    // before the failure.
    for (const auto& slot : kSlots) staged.push_back(ReadSlot(in, slot.kind));
  } catch (...) {
    // Nothing older to protect on a first load: keep what was read before the bad value.
    if (!gLoaded) Commit(staged);
    // Rethrown after the partial store too. A loader wrapped by CfgManager is then recorded as
    // Failed, so the file can be reported as failed while some of its constants are already in
    // use.
    throw;
  }
  // Reached only when every slot was read; this is the one path on which an older set of values is
  // replaced.
  Commit(staged);
}

// Says that values were stored, not that the record was complete: it is also true after a first
// load that broke off. A reload that fails leaves it true, as the older values are still there.
bool Consts::Loaded() {
  return gLoaded;
}

// Puts every constant back to its value from before the first load by walking the same table as
// the loader, so a constant added to kSlots is covered without a change here. It also runs through
// the reset entry registered next to the definitions.
void Consts::Reset() {
  for (const auto& slot : kSlots) {
    switch (slot.kind) {
      // The same cast by kind as in Store; the three scalar kinds get the value their definition
      // starts with.
      case FieldKind::Int32:
        *static_cast<int32_t*>(slot.value) = 0;
        break;
      case FieldKind::Float32:
        *static_cast<float*>(slot.value) = 0;
        break;
      case FieldKind::Bool:
        *static_cast<bool*>(slot.value) = false;
        break;
      // Strings again, as in ReadSlot and Store. The string object itself stays alive and is only
      // emptied, so a reference to the member remains valid and then shows an empty text.
      default:
        static_cast<std::string*>(slot.value)->clear();
        break;
    }
  }
  // Cleared together with the values, so the next load counts as a first one again and may keep
  // the readable part of a broken file.
  gLoaded = false;
}

// Describes the record as a schema with one field per slot. It is built from kSlots and not from
// loaded data, so it can be called before any load and comes out the same at any time. Each call
// builds a new object, and the caller receives it as const.
std::shared_ptr<const Schema> Consts::GetSchema() {
  auto schema = std::make_shared<Schema>();
  schema->kind = FieldKind::Record;
  schema->typeName = "Consts";
  for (const auto& slot : kSlots) {
    // Fields are added in slot order, so the schema's order is also the order of the values in the
    // file. The name is the slot's text, with its spelling as it stands.
    schema->fields.push_back(SchemaField{slot.name, detail::ScalarSchema(slot.kind)});
    // The record's wire size is the sum over its fields, taken from the field just added. The
    // first fourteen fields, all int32, contribute fourteen times the size that the int32 schema
    // states. For a string the field type's own figure is added, whatever the length of the text
    // now loaded.
    schema->wireSize += schema->fields.back().type->wireSize;
  }
  return schema;
}

}  // namespace cfg
