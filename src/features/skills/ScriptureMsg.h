// scripture.msg (module 0x42): the martial scriptures. The client asks for its learned and
// unopened scriptures, its knowledge level, trials, suits and their passive skills, raises a
// volume, the knowledge level and a passive skill, equips a suit, draws scripture fragments and
// sells scripture items; the server answers each and pushes the scriptures' records, a volume's
// new level and the passive skill that became active.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4200000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace scripture::msg {

// One volume's state.
struct Corresponding {
  std::int32_t level = 0;
  static constexpr auto fields = engine::FieldList<&Corresponding::level>{};
};

// One learned scripture: volume id -> its state, and the scripture's level.
struct Learning {
  std::map<std::int32_t, Corresponding> corresponding;
  std::int32_t wuxuelevel = 0;
  static constexpr auto fields =
      engine::FieldList<&Learning::corresponding, &Learning::wuxuelevel>{};
};

// One suit: its id (cfg::WuXueSuitCfg suitid), state and level (`levle`, so spelled on the
// wire), its scriptures and its passive skill's state.
struct Suitinfo {
  std::int32_t suitcfgid = 0;
  std::string name;
  std::int32_t stage = 0;
  std::int32_t levle = 0;
  std::vector<std::int32_t> wuxuelist;
  std::int32_t skillcfgid = 0;
  std::int32_t skilllevel = 0;
  std::int32_t skillexp = 0;
  std::int32_t skillstage = 0;
  std::int32_t skillactivelevel = 0;
  static constexpr auto fields =
      engine::FieldList<&Suitinfo::suitcfgid, &Suitinfo::name, &Suitinfo::stage, &Suitinfo::levle,
                        &Suitinfo::wuxuelist, &Suitinfo::skillcfgid, &Suitinfo::skilllevel,
                        &Suitinfo::skillexp, &Suitinfo::skillstage, &Suitinfo::skillactivelevel>{};
};

struct CLearningWuxue : Net::MessageOf<CLearningWuxue, 0x4200000> {};

struct SLearningWuxue : Net::MessageOf<SLearningWuxue, 0x4200001> {
  std::vector<std::int32_t> learning;
  static constexpr auto fields = engine::FieldList<&SLearningWuxue::learning>{};
};

struct CUponenWuxue : Net::MessageOf<CUponenWuxue, 0x4200002> {};

struct SUnopenWuxue : Net::MessageOf<SUnopenWuxue, 0x4200003> {
  std::vector<std::int32_t> unopen;
  static constexpr auto fields = engine::FieldList<&SUnopenWuxue::unopen>{};
};

// wuxuejuaninsid: the volume id (the key of a Learning's map).
struct CUpgradeCorresponding : Net::MessageOf<CUpgradeCorresponding, 0x4200004> {
  std::int32_t wuxuejuaninsid = 0;
  static constexpr auto fields = engine::FieldList<&CUpgradeCorresponding::wuxuejuaninsid>{};
};

struct SUpgradeCorresponding : Net::MessageOf<SUpgradeCorresponding, 0x4200005> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Defeat = 1;
  static constexpr std::int32_t Canjuanislow = 2;  // too few fragments
  static constexpr std::int32_t MaxLevel = 3;
  std::int32_t result = 0;
  std::int32_t propid = 0;
  std::int32_t neednum = 0;
  std::int32_t mynum = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpgradeCorresponding::result, &SUpgradeCorresponding::propid,
                        &SUpgradeCorresponding::neednum, &SUpgradeCorresponding::mynum>{};
};

struct CCheckTrial : Net::MessageOf<CCheckTrial, 0x4200006> {};

// Scripture id -> trial level.
struct SCheckTrial : Net::MessageOf<SCheckTrial, 0x4200007> {
  std::map<std::int32_t, std::int32_t> cantrial;
  static constexpr auto fields = engine::FieldList<&SCheckTrial::cantrial>{};
};

struct CKnowledgeLevel : Net::MessageOf<CKnowledgeLevel, 0x4200008> {};

struct SKnowledgeLevel : Net::MessageOf<SKnowledgeLevel, 0x4200009> {
  std::int32_t curlevel = 0;
  std::int64_t curexp = 0;
  static constexpr auto fields =
      engine::FieldList<&SKnowledgeLevel::curlevel, &SKnowledgeLevel::curexp>{};
};

// Uses propcount knowledge books of item propid.
struct CPromoteKnowledgeExp : Net::MessageOf<CPromoteKnowledgeExp, 0x420000a> {
  std::int32_t propid = 0;
  std::int32_t propcount = 0;
  static constexpr auto fields =
      engine::FieldList<&CPromoteKnowledgeExp::propid, &CPromoteKnowledgeExp::propcount>{};
};

struct SPromoteKnowledgeExp : Net::MessageOf<SPromoteKnowledgeExp, 0x420000b> {
  std::int32_t curlevel = 0;
  std::int64_t addexp = 0;
  std::int32_t addlevel = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SPromoteKnowledgeExp::curlevel, &SPromoteKnowledgeExp::addexp,
                        &SPromoteKnowledgeExp::addlevel, &SPromoteKnowledgeExp::result>{};
};

struct CTrial : Net::MessageOf<CTrial, 0x420000c> {
  std::int32_t wuxueid = 0;
  static constexpr auto fields = engine::FieldList<&CTrial::wuxueid>{};
};

struct STrial : Net::MessageOf<STrial, 0x420000d> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&STrial::result>{};
};

struct CCheckSuit : Net::MessageOf<CCheckSuit, 0x420000e> {};

struct SCheckSuit : Net::MessageOf<SCheckSuit, 0x420000f> {
  std::vector<Suitinfo> suitlist;
  static constexpr auto fields = engine::FieldList<&SCheckSuit::suitlist>{};
};

struct CEquipSuit : Net::MessageOf<CEquipSuit, 0x4200010> {
  std::int32_t suitcfgid = 0;
  static constexpr auto fields = engine::FieldList<&CEquipSuit::suitcfgid>{};
};

struct SEquipSuit : Net::MessageOf<SEquipSuit, 0x4200011> {
  static constexpr std::int32_t Success = 0;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEquipSuit::result>{};
};

struct CCheckWuxue : Net::MessageOf<CCheckWuxue, 0x4200012> {
  std::int32_t wuxueid = 0;
  static constexpr auto fields = engine::FieldList<&CCheckWuxue::wuxueid>{};
};

struct SCheckWuxue : Net::MessageOf<SCheckWuxue, 0x4200013> {
  Learning wuxueinfo;
  static constexpr auto fields = engine::FieldList<&SCheckWuxue::wuxueinfo>{};
};

// simpoolid: the draw pool (cfg::DrawCardCfg simpool); proptype: how the draw is paid (0
// silver, 1 gold, 2 the draw item); count: 1 or 10 draws.
struct CCanJuanChouQu : Net::MessageOf<CCanJuanChouQu, 0x4200014> {
  std::int32_t simpoolid = 0;
  std::int32_t proptype = 0;
  std::int32_t count = 0;
  static constexpr auto fields =
      engine::FieldList<&CCanJuanChouQu::simpoolid, &CCanJuanChouQu::proptype,
                        &CCanJuanChouQu::count>{};
};

// rewardlist: the cfg::DrawCardCfg ids drawn.
struct SCanJuanChouQu : Net::MessageOf<SCanJuanChouQu, 0x4200015> {
  static constexpr std::int32_t SilverOneMax = 1;   // the silver single draws are used up
  static constexpr std::int32_t SilverTenMax = 10;  // the silver ten-draws are used up
  std::vector<std::int32_t> rewardlist;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SCanJuanChouQu::rewardlist, &SCanJuanChouQu::result>{};
};

struct SCorrespondingLevelChanged : Net::MessageOf<SCorrespondingLevelChanged, 0x4200016> {
  std::int32_t wuxuejuanid = 0;
  std::int32_t level = 0;
  static constexpr auto fields = engine::FieldList<&SCorrespondingLevelChanged::wuxuejuanid,
                                                   &SCorrespondingLevelChanged::level>{};
};

// Scripture id -> its record.
struct SWuxues : Net::MessageOf<SWuxues, 0x4200017> {
  std::map<std::int32_t, Learning> wuxueinfo;
  static constexpr auto fields = engine::FieldList<&SWuxues::wuxueinfo>{};
};

struct CCheckPassivitySkill : Net::MessageOf<CCheckPassivitySkill, 0x4200018> {
  std::int32_t suitcfgid = 0;
  static constexpr auto fields = engine::FieldList<&CCheckPassivitySkill::suitcfgid>{};
};

struct SCheckPassivitySkill : Net::MessageOf<SCheckPassivitySkill, 0x4200019> {
  std::int32_t scriptureskillcfgid = 0;
  std::int32_t skillstage = 0;
  std::int32_t skillexp = 0;
  std::int32_t skilllevel = 0;
  std::int32_t curskillmaxlevel = 0;
  static constexpr auto fields =
      engine::FieldList<&SCheckPassivitySkill::scriptureskillcfgid,
                        &SCheckPassivitySkill::skillstage, &SCheckPassivitySkill::skillexp,
                        &SCheckPassivitySkill::skilllevel,
                        &SCheckPassivitySkill::curskillmaxlevel>{};
};

// propid: the item spent (cfg::ScriptureConstant skillpropid).
struct CUpPassivityLevel : Net::MessageOf<CUpPassivityLevel, 0x420001a> {
  std::int32_t suitcfgid = 0;
  std::int32_t propid = 0;
  static constexpr auto fields =
      engine::FieldList<&CUpPassivityLevel::suitcfgid, &CUpPassivityLevel::propid>{};
};

struct SUpPassivityLevel : Net::MessageOf<SUpPassivityLevel, 0x420001b> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t MaxSuitLevel = 1;
  static constexpr std::int32_t MaxLevel = 2;
  std::int32_t result = 0;
  std::int32_t curlevel = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpPassivityLevel::result, &SUpPassivityLevel::curlevel>{};
};

// The passive skill of the equipped suit; stage 1: active.
struct SActiveSkill : Net::MessageOf<SActiveSkill, 0x420001c> {
  static constexpr std::int32_t Active = 1;
  std::int32_t scriptureskillcfgid = 0;
  std::int32_t skillstage = 0;
  std::int32_t skilllevel = 0;
  static constexpr auto fields =
      engine::FieldList<&SActiveSkill::scriptureskillcfgid, &SActiveSkill::skillstage,
                        &SActiveSkill::skilllevel>{};
};

// Sells msellnum of item itemid for sellprice in all.
struct CSellWuxue : Net::MessageOf<CSellWuxue, 0x420001d> {
  std::int32_t itemid = 0;
  std::int32_t msellnum = 0;
  std::int32_t sellprice = 0;
  static constexpr auto fields =
      engine::FieldList<&CSellWuxue::itemid, &CSellWuxue::msellnum, &CSellWuxue::sellprice>{};
};

struct SSellWuxue : Net::MessageOf<SSellWuxue, 0x420001e> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t Defeat = 1;
  std::int32_t result = 0;
  std::int32_t gainitemid = 0;
  std::int32_t sellprice = 0;
  static constexpr auto fields =
      engine::FieldList<&SSellWuxue::result, &SSellWuxue::gainitemid, &SSellWuxue::sellprice>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace scripture::msg
