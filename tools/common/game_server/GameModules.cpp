// The one table of the local game server's modules: a feature's server side is its own file
// (its handlers and its section of the stored role) and one row here. The order is the order
// of installation and of the parts of a role's login.
#include "common/game_server/GameCore.h"

namespace tools {

std::unique_ptr<GameModule> MakeOnlineModule();
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeWorldLevelModule();
std::unique_ptr<GameModule> MakeWorldModule();
std::unique_ptr<GameModule> MakeGuideModule();
std::unique_ptr<GameModule> MakeBattleModule();
std::unique_ptr<GameModule> MakeZhenFaModule();
std::unique_ptr<GameModule> MakePasswordModule();
std::unique_ptr<GameModule> MakeNpcModule();
std::unique_ptr<GameModule> MakeItemsModule();
std::unique_ptr<GameModule> MakeVeinModule();
std::unique_ptr<GameModule> MakeAchieveModule();
std::unique_ptr<GameModule> MakeMaskModule();
std::unique_ptr<GameModule> MakeRecycleModule();
std::unique_ptr<GameModule> MakeForgeModule();
std::unique_ptr<GameModule> MakeJewelryForgeModule();
std::unique_ptr<GameModule> MakeQornModule();
std::unique_ptr<GameModule> MakeVoiceModule();
std::unique_ptr<GameModule> MakeJewelryModule();
std::unique_ptr<GameModule> MakePermitModule();
std::unique_ptr<GameModule> MakeTasksModule();
std::unique_ptr<GameModule> MakeInstancesModule();
std::unique_ptr<GameModule> MakeTaskBossModule();
std::unique_ptr<GameModule> MakePlotsModule();
std::unique_ptr<GameModule> MakeSkillsModule();
std::unique_ptr<GameModule> MakeBuddiesModule();
std::unique_ptr<GameModule> MakeMarketModule();
std::unique_ptr<GameModule> MakeShopModule();
std::unique_ptr<GameModule> MakeDealModule();
std::unique_ptr<GameModule> MakeTeamModule();
std::unique_ptr<GameModule> MakeFriendsModule();
std::unique_ptr<GameModule> MakeMailModule();
std::unique_ptr<GameModule> MakeChatModule();
std::unique_ptr<GameModule> MakeFactionModule();
std::unique_ptr<GameModule> MakeNoticesModule();
std::unique_ptr<GameModule> MakeCouplesModule();
std::unique_ptr<GameModule> MakeTournamentModule();
std::unique_ptr<GameModule> MakeArenaModule();
std::unique_ptr<GameModule> MakeHomeModule();
std::unique_ptr<GameModule> MakeHomeGameModule();
std::unique_ptr<GameModule> MakeHomeRobModule();
std::unique_ptr<GameModule> MakeMountsModule();
std::unique_ptr<GameModule> MakeAttackModule();
std::unique_ptr<GameModule> MakeGrabModule();
std::unique_ptr<GameModule> MakeDreamModule();
std::unique_ptr<GameModule> MakeGmModule();
std::unique_ptr<GameModule> MakeBossModule();
std::unique_ptr<GameModule> MakeActivityModule();
std::unique_ptr<GameModule> MakeTowerModule();
std::unique_ptr<GameModule> MakeSpringModule();
std::unique_ptr<GameModule> MakeRecallModule();
std::unique_ptr<GameModule> MakeQuizModule();
std::unique_ptr<GameModule> MakeWisdomModule();
std::unique_ptr<GameModule> MakeWishingWellModule();
std::unique_ptr<GameModule> MakeRankingsModule();
std::unique_ptr<GameModule> MakeTroughModule();
std::unique_ptr<GameModule> MakeContestModule();
std::unique_ptr<GameModule> MakeMelodyModule();
std::unique_ptr<GameModule> MakePoemModule();
std::unique_ptr<GameModule> MakeFactionFightModule();
std::unique_ptr<GameModule> MakeCannibalModule();
std::unique_ptr<GameModule> MakeWelfareModule();
std::unique_ptr<GameModule> MakeElectionModule();
std::unique_ptr<GameModule> MakeRechargeModule();
std::unique_ptr<GameModule> MakeRelationsModule();
std::unique_ptr<GameModule> MakeRechargeActivityModule();

const std::vector<GameModuleRow>& GameModules() {
  static const std::vector<GameModuleRow> rows = {
      {"online", &MakeOnlineModule},      // login, role creation, role login
      {"role", &MakeRoleModule},          // the role's values, its map and position
      {"world", &MakeWorldModule},        // a loaded map's spots and NPCs, teleports
      {"guide", &MakeGuideModule},        // the open functions, the forced guides
      {"battle", &MakeBattleModule},      // the battle spots' battles
      {"zhenfa", &MakeZhenFaModule},      // the role's formations
      {"password", &MakePasswordModule},  // the secondary passwords, in memory only
      {"npc", &MakeNpcModule},            // the NPCs' services, their battle dialogues' battles
      {"items", &MakeItemsModule},        // the bag, formulas, equipment and gems
      {"vein", &MakeVeinModule},          // the role's veins, paid for from the bag
      {"achieve", &MakeAchieveModule},    // the role's achievements and their rewards
      {"masks", &MakeMaskModule},         // the masks and medals
      {"recycle", &MakeRecycleModule},    // recycling and the role's records of it
      {"forge", &MakeForgeModule},        // the upgrade and forge maps, upgrades and forging
      {"jewelryforge", &MakeJewelryForgeModule},  // the jewelry forge on the forge map
      {"qorn", &MakeQornModule},                  // the binding to a Qorn account
      {"voice", &MakeVoiceModule},                // the voice log and voice reports
      {"worldlevel", &MakeWorldLevelModule},      // the world level and its end, at the login
      {"jewelry", &MakeJewelryModule},      // the jewelry: wearing, intensifying on the upgrade map
      {"permit", &MakePermitModule},        // permit rebinding, the personal information
      {"tasks", &MakeTasksModule},          // the tasks and task loops, their rewards
      {"instances", &MakeInstancesModule},  // the chapters' entries, offline training
      {"taskboss", &MakeTaskBossModule},    // the task bosses, their cool-downs and activities
      {"plots", &MakePlotsModule},          // the plots asked for after tasks, heard to the end
      {"skills", &MakeSkillsModule},        // combat and living skills, self-study, production
      {"buddies", &MakeBuddiesModule},      // the buddies, the tavern, the acupoint and the tower
      {"market", &MakeMarketModule},        // the commodity market, its map, silver for goods
      {"shop", &MakeShopModule},            // the NPC's and the diamond shops, paid from the purse
      {"deal", &MakeDealModule},            // the trading house: sample sales, put-aways, buying
      {"team", &MakeTeamModule},            // the teams, the bots that play in them, matching
      {"friends", &MakeFriendsModule},      // the friends, the sample roles' friendships, duels
      {"mail", &MakeMailModule},            // the mail box, the sample mails and their rewards
      {"chat", &MakeChatModule},            // the chat rooms and channels, private messages taken
      {"faction", &MakeFactionModule},      // the sample factions, founding, management
      {"notices", &MakeNoticesModule},      // notices, like rewards, the time, a broadcast
      {"couples", &MakeCouplesModule},      // the couples tournament: applying, bracket, bets
      {"tournament", &MakeTournamentModule},  // the all-server tournament: applying, bets, watching
      {"arena", &MakeArenaModule},          // the bloody arena and the ladder
      {"home", &MakeHomeModule},            // the home: rooms, decorations, events, production
      {"homegame", &MakeHomeGameModule},    // the escape game of a trapped thief, the jail
      {"homerob", &MakeHomeRobModule},      // robbing the rivals' homes through a battle
      {"mounts", &MakeMountsModule},        // the mounts, riding, feeding, mount equipment
      {"trough", &MakeTroughModule},        // the feeding trough: corral, free-loading, records
      {"attack", &MakeAttackModule},        // the siege battleground: matching, the match, its end
      {"grab", &MakeGrabModule},            // the spot grabbing: its map, spots, fights, rewards
      {"dream", &MakeDreamModule},          // the dream plays, cards, masters and points
      {"gm", &MakeGmModule},                // the game-master commands of the test account
      {"boss", &MakeBossModule},            // the world bosses, their rankings and cool-downs
      {"tower", &MakeTowerModule},          // the tower: floors, challenges, the weekly ranking
      {"activity", &MakeActivityModule},    // the calendar's day of the week at the login
      {"spring", &MakeSpringModule},        // the hot springs: pits, invitations, challenges
      {"recall", &MakeRecallModule},        // the recall stages: their maps, trees' battles
      {"quiz", &MakeQuizModule},            // the daily quiz, the NPCs' quizzes, the leaderboard
      {"wisdom", &MakeWisdomModule},        // book study: buying, studying on the clock, shortening
      {"wishingwell", &MakeWishingWellModule},  // the gold and silver wells: wishes, ponds, records
      {"rankings", &MakeRankingsModule},    // the leaderboards and the single ranking
      {"contest", &MakeContestModule},      // the team contest: its season, matching, a reward
      {"melody", &MakeMelodyModule},        // the melody game: its map, taps scored, the ranking
      {"poem", &MakePoemModule},            // the poem game: its map, riddles, picks, the ranking
      {"factionfight", &MakeFactionFightModule},  // a faction fight's round: bets, teams, result
      {"cannibal", &MakeCannibalModule},    // the cannibal contest: its maps, boxes, a fight
      {"welfare", &MakeWelfareModule},      // the sign-in, online time, spending and referral
      {"election", &MakeElectionModule},    // the server election: its ranking, votes, rewards
      {"recharge", &MakeRechargeModule},    // purchases: the web shop's credits, the two cards
      {"relations", &MakeRelationsModule},  // marriage, the wedding, the spouse, sworn brothers
      {"rechargeactivity", &MakeRechargeActivityModule},  // recharge activities, the growth fund
  };
  return rows;
}

}  // namespace tools
