/*
 * Enters the message types of faction.msg in the registry with one call, requests and server
 * messages alike.
 */
#include "features/faction/FactionMsg.h"

#include "net/MessageRegistry.h"

namespace faction::msg {

void Register(Net::MessageRegistry& registry) {
  // Each type brings its own id from its MessageOf base, so the order here assigns nothing; it
  // follows the ids from 0x1800000 to 0x1800033 to make a gap easy to spot. Types that are never
  // sent or have no handler, such as CFactionInvite and SSetFactionNotice, are listed too. A new
  // message must be added here as well as declared.
  registry.AddAll<SMyFactionRoleInfo, SMyFactionInfo, CFactionApplications, SFactionApplications,
                  CFactionMembers, SFactionMembers, CCreateFaction, SCreateFaction, CFactionList,
                  SFactionList, CSearchFaction, SSearchFaction, CJoinFaction, SJoinFaction,
                  CAgreeFactionApplication, SAgreeFactionApplication, CDisagreeFactionApplication,
                  SDisagreeFactionApplication, SAddFactionMember, SDeleteFactionApplication,
                  SAddFactionApplication, SFactionJobChange, SDeleteFactionMember, CFactionInvite,
                  SFactionInvite, SFactionInviteToMe, CAgreeFactionInvite, SAgreeFactionInvite,
                  CKickOffFaction, SKickOffFaction, SFactionIsKicked, CQuitFaction, SQuitFaction,
                  CSetFactionJob, SSetFactionJob, CSetFactionNotice, SSetFactionNotice,
                  SFactionNotice, CSendFactionMail, SSendFactionMail, CFactionImpeach,
                  SFactionImpeach, SFactionImpeachTimeChange, CFactionLog, SFactionLog,
                  CFactionEvent, SFactionEvent, SFactionMemberLogInOff, SFactionMeritChange,
                  CMyFactionInfo, CChangeFactionName, SChangeFactionName>();
}

}  // namespace faction::msg
