// MinigameTables
//
// The rhythm game, the poem riddle game, the daily and NPC quizzes, elections, wisdom books and the
// wishing wells.
//
// Each table is a plain row struct read field by field in declaration order; the key is the
// first field. Lookups beyond the key are static functions of the table they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "config/Records.h"
#include "config/Table.h"
#include "config/TableList.h"
#include "engine/Fields.h"

namespace cfg {

// One word of a riddle.
struct PoemWord {
  std::string word;
  std::string pinyin;
  static constexpr auto fields = engine::FieldList<&PoemWord::word, &PoemWord::pinyin>{};
};

// One extra-reward step.
struct ExtraReward {
  int32_t number = 0;
  static constexpr auto fields = engine::FieldList<&ExtraReward::number>{};
};

// One answer.
struct Answer {
  std::string content;
  std::string contentPinYin;
  static constexpr auto fields = engine::FieldList<&Answer::content, &Answer::contentPinYin>{};
};

// One skill level cap.
struct SkillList {
  int32_t skillId = 0;
  int32_t skillLevel = 0;
  static constexpr auto fields = engine::FieldList<&SkillList::skillId, &SkillList::skillLevel>{};
};

// One row per melody of the rhythm game.
struct MelodyCfg : Table<MelodyCfg> {
  int32_t id = 0;
  int32_t duration = 0;
  std::vector<int32_t> listMelodySection;
  static constexpr const char* Path = "cfg.MelodyCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MelodyCfg::id, &MelodyCfg::duration, &MelodyCfg::listMelodySection>{};
};

// One row per section of a melody.
struct MelodySectionCfg : Table<MelodySectionCfg> {
  int32_t id = 0;
  std::vector<int32_t> listMelodyKeyAction;
  static constexpr const char* Path = "cfg.MelodySectionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MelodySectionCfg::id, &MelodySectionCfg::listMelodyKeyAction>{};
};

// One row per key action (a note) of a melody.
struct MelodyKeyActionCfg : Table<MelodyKeyActionCfg> {
  int32_t id = 0;
  int32_t time = 0;
  int32_t action = 0;
  int32_t keyAudioCfgId = 0;
  float volume = 0;
  static constexpr const char* Path = "cfg.MelodyKeyActionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&MelodyKeyActionCfg::id, &MelodyKeyActionCfg::time,
                        &MelodyKeyActionCfg::action, &MelodyKeyActionCfg::keyAudioCfgId,
                        &MelodyKeyActionCfg::volume>{};
};

// The rhythm game's constants.
struct MelodyConstantCfg : Table<MelodyConstantCfg> {
  int32_t id = 0;
  int32_t mapCfgId = 0;
  int32_t rankPerPageNum = 0;
  int32_t offsetTimeLeft = 0;
  int32_t offsetTimeRight = 0;
  int32_t hintAheadOfTime = 0;
  int32_t hintAudioCfgId = 0;
  int32_t countAudioCfgId = 0;
  int32_t rightAudioCfgId = 0;
  int32_t wrongAudioCfgId = 0;
  int32_t leftHintAudioCfgId = 0;
  int32_t rightHintAudioCfgId = 0;
  int32_t resultAudioCfgId = 0;

  // Whether a tap at performance time `tapMs` is correct for a note at `noteMs`:
  // note - hintAheadOfTime + offsetTimeLeft <= tap <= note - hintAheadOfTime + offsetTimeRight.
  static bool InTapWindow(const MelodyConstantCfg& row, int64_t noteMs, int64_t tapMs);

  static constexpr const char* Path = "cfg.MelodyConstantCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &MelodyConstantCfg::id, &MelodyConstantCfg::mapCfgId, &MelodyConstantCfg::rankPerPageNum,
      &MelodyConstantCfg::offsetTimeLeft, &MelodyConstantCfg::offsetTimeRight,
      &MelodyConstantCfg::hintAheadOfTime, &MelodyConstantCfg::hintAudioCfgId,
      &MelodyConstantCfg::countAudioCfgId, &MelodyConstantCfg::rightAudioCfgId,
      &MelodyConstantCfg::wrongAudioCfgId, &MelodyConstantCfg::leftHintAudioCfgId,
      &MelodyConstantCfg::rightHintAudioCfgId, &MelodyConstantCfg::resultAudioCfgId>{};
};

// One row per riddle of the poem game.
struct PoemCfg : Table<PoemCfg> {
  int32_t id = 0;
  std::vector<PoemWord> listRightWord;
  static constexpr const char* Path = "cfg.PoemCfg.oc";
  static constexpr auto fields = engine::FieldList<&PoemCfg::id, &PoemCfg::listRightWord>{};
};

// The poem game's constants.
struct PoemConstantCfg : Table<PoemConstantCfg> {
  int32_t id = 0;
  int32_t mapCfgId = 0;
  int32_t rankPerPageNum = 0;
  int32_t pickTimeInterval = 0;
  int32_t countAudioCfgId = 0;
  int32_t rightAudioCfgId = 0;
  int32_t wrongAudioCfgId = 0;
  int32_t resultAudioCfgId = 0;
  int32_t riddleNum = 0;
  int32_t row = 0;
  int32_t col = 0;

  // The word cell under a tap at screen position (x, y), y counted from the bottom, on a grid of
  // row x col cells numbered row by row from the top left; none outside the grid or for an
  // empty grid.
  static std::optional<int32_t> CellAt(const PoemConstantCfg& row, float x, float y,
                                       float screenWidth, float screenHeight);
  // Whether a pick `sinceLastMs` after the last one is taken (not before pickTimeInterval).
  static bool PickAllowed(const PoemConstantCfg& row, int64_t sinceLastMs);

  static constexpr const char* Path = "cfg.PoemConstantCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&PoemConstantCfg::id, &PoemConstantCfg::mapCfgId,
                        &PoemConstantCfg::rankPerPageNum, &PoemConstantCfg::pickTimeInterval,
                        &PoemConstantCfg::countAudioCfgId, &PoemConstantCfg::rightAudioCfgId,
                        &PoemConstantCfg::wrongAudioCfgId, &PoemConstantCfg::resultAudioCfgId,
                        &PoemConstantCfg::riddleNum, &PoemConstantCfg::row,
                        &PoemConstantCfg::col>{};
};

// The daily quiz's settings.
struct AnswerEverydayCfg : Table<AnswerEverydayCfg> {
  int32_t id = 0;
  int32_t questionNumber = 0;
  std::vector<ExtraReward> extraRewardList;
  int32_t succeedAudio = 0;
  int32_t failAudio = 0;
  int32_t finishAudio = 0;

  // The quiz sounds' row: the first row in file order (nullptr, logged, when empty).
  static const AnswerEverydayCfg* First();

  static constexpr const char* Path = "cfg.AnswerEverydayCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AnswerEverydayCfg::id, &AnswerEverydayCfg::questionNumber,
                        &AnswerEverydayCfg::extraRewardList, &AnswerEverydayCfg::succeedAudio,
                        &AnswerEverydayCfg::failAudio, &AnswerEverydayCfg::finishAudio>{};
};

struct AnswerActivityCfg : Table<AnswerActivityCfg> {
  int32_t activity_id = 0;
  std::string activity_name;
  std::string activity_name_pinyin;
  int32_t trigger_npc = 0;
  int32_t question_library_id = 0;
  int32_t question_number = 0;
  static constexpr const char* Path = "cfg.AnswerActivityCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AnswerActivityCfg::activity_id, &AnswerActivityCfg::activity_name,
                        &AnswerActivityCfg::activity_name_pinyin, &AnswerActivityCfg::trigger_npc,
                        &AnswerActivityCfg::question_library_id,
                        &AnswerActivityCfg::question_number>{};
};

// One row per question of the quiz activities.
struct AnswerActivityLibraryCfg : Table<AnswerActivityLibraryCfg> {
  int32_t id = 0;
  int32_t question_library_id = 0;
  std::string question;
  std::string question_pinyin;
  std::vector<Answer> answer_list;
  static constexpr const char* Path = "cfg.AnswerActivityLibraryCfg.oc";
  static constexpr auto fields = engine::FieldList<
      &AnswerActivityLibraryCfg::id, &AnswerActivityLibraryCfg::question_library_id,
      &AnswerActivityLibraryCfg::question, &AnswerActivityLibraryCfg::question_pinyin,
      &AnswerActivityLibraryCfg::answer_list>{};
};

// One row per election.
struct ElectionCfg : Table<ElectionCfg> {
  int32_t id = 0;
  std::string name;
  std::string pinyin;
  std::string desc;
  std::string descPinyin;
  std::string candidates;
  std::vector<int32_t> listVote;
  std::string slogonUrl;
  std::vector<RankReward> listRankReward;
  static constexpr const char* Path = "cfg.ElectionCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&ElectionCfg::id, &ElectionCfg::name, &ElectionCfg::pinyin,
                        &ElectionCfg::desc, &ElectionCfg::descPinyin, &ElectionCfg::candidates,
                        &ElectionCfg::listVote, &ElectionCfg::slogonUrl,
                        &ElectionCfg::listRankReward>{};
};

// One row per vote option.
struct VoteCfg : Table<VoteCfg> {
  int32_t id = 0;
  int32_t itemCfgId = 0;
  int32_t voteNum = 0;
  int32_t dropMainCfgId = 0;
  static constexpr const char* Path = "cfg.VoteCfg.oc";
  static constexpr auto fields = engine::FieldList<&VoteCfg::id, &VoteCfg::itemCfgId,
                                                   &VoteCfg::voteNum, &VoteCfg::dropMainCfgId>{};
};

// One row per wisdom book.
struct BookCfg : Table<BookCfg> {
  int32_t id = 0;
  std::string name;
  std::string namepinyin;
  int32_t category = 0;
  std::string desc;
  std::string descpinyin;
  int32_t itemid = 0;
  int32_t itemnum = 0;
  static constexpr const char* Path = "cfg.BookCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BookCfg::id, &BookCfg::name, &BookCfg::namepinyin, &BookCfg::category,
                        &BookCfg::desc, &BookCfg::descpinyin, &BookCfg::itemid,
                        &BookCfg::itemnum>{};
};

// One row per book category.
struct BookKindCfg : Table<BookKindCfg> {
  int32_t id = 0;
  std::string desc;
  std::string descpinyin;
  static constexpr const char* Path = "cfg.BookKindCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BookKindCfg::id, &BookKindCfg::desc, &BookKindCfg::descpinyin>{};
};

// One row per level of a book.
struct BookLevelCfg : Table<BookLevelCfg> {
  int32_t id = 0;
  int32_t bookid = 0;
  int32_t booklevel = 0;
  std::string title;
  std::string titlepingyin;
  int32_t needtime = 0;
  int32_t effecttype = 0;
  std::vector<SkillList> listSkill;
  std::string effectdesc;
  std::string effectdescpinyin;

  // The level row of a book: the first row in file order of (book, level), or nullptr.
  static const BookLevelCfg* Find(int32_t bookid, int32_t booklevel);

  static constexpr const char* Path = "cfg.BookLevelCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&BookLevelCfg::id, &BookLevelCfg::bookid, &BookLevelCfg::booklevel,
                        &BookLevelCfg::title, &BookLevelCfg::titlepingyin, &BookLevelCfg::needtime,
                        &BookLevelCfg::effecttype, &BookLevelCfg::listSkill,
                        &BookLevelCfg::effectdesc, &BookLevelCfg::effectdescpinyin>{};
};

// One row per wisdom level.
struct WisdomCfg : Table<WisdomCfg> {
  int32_t id = 0;
  int32_t level = 0;
  std::string levelname;
  std::string levelnamepinyin;
  static constexpr const char* Path = "cfg.WisdomCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&WisdomCfg::id, &WisdomCfg::level, &WisdomCfg::levelname,
                        &WisdomCfg::levelnamepinyin>{};
};

// One row per wishing well, used by position: the first row in file order is the silver well, the
// second the gold well; the file holds at least two rows.
struct WishingWellConstant : Table<WishingWellConstant> {
  int32_t id = 0;
  int32_t pondtype = 0;
  int32_t onecost = 0;
  std::string pondname;
  std::string pondpinyin;
  std::string decname;
  std::string decpinyin;
  int32_t itemid = 0;

  // Whether `draws` draws of the well can be asked for while holding `held`: draws * onecost
  // (64-bit) is at most what is held.
  static bool CanDraw(const WishingWellConstant& well, int32_t draws, int64_t held);

  static constexpr const char* Path = "cfg.WishingWellConstant.oc";
  static constexpr auto fields =
      engine::FieldList<&WishingWellConstant::id, &WishingWellConstant::pondtype,
                        &WishingWellConstant::onecost, &WishingWellConstant::pondname,
                        &WishingWellConstant::pondpinyin, &WishingWellConstant::decname,
                        &WishingWellConstant::decpinyin, &WishingWellConstant::itemid>{};
};

// No client code reads them.
struct PersonWishingWellCfg : Table<PersonWishingWellCfg> {
  int32_t id = 0;
  int32_t pondtype = 0;
  static constexpr const char* Path = "cfg.PersonWishingWellCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&PersonWishingWellCfg::id, &PersonWishingWellCfg::pondtype>{};
};

// No client code reads them.
struct AllWishingWellCfg : Table<AllWishingWellCfg> {
  int32_t id = 0;
  int32_t pondtype = 0;
  static constexpr const char* Path = "cfg.AllWishingWellCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&AllWishingWellCfg::id, &AllWishingWellCfg::pondtype>{};
};

// No client code reads them.
struct WishingWellItemCfg : Table<WishingWellItemCfg> {
  int32_t id = 0;
  int32_t pondtype = 0;
  int32_t itemid = 0;
  static constexpr const char* Path = "cfg.WishingWellItemCfg.oc";
  static constexpr auto fields =
      engine::FieldList<&WishingWellItemCfg::id, &WishingWellItemCfg::pondtype,
                        &WishingWellItemCfg::itemid>{};
};

// The instances of this group's tables are compiled once, in its source (config/TableList.h).
CFG_GROUP_TABLES(Minigame, CFG_EXTERN_TABLE)

}  // namespace cfg
