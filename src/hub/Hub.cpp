#include "hub/Hub.h"

#include "hub/IAccountSafety.h"
#include "hub/IActivities.h"
#include "hub/IBag.h"
#include "hub/IBattle.h"
#include "hub/IBuddies.h"
#include "hub/IChallenges.h"
#include "hub/IChapters.h"
#include "hub/IConnection.h"
#include "hub/IDialogues.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IHome.h"
#include "hub/IMinigames.h"
#include "hub/IMounts.h"
#include "hub/INavigation.h"
#include "hub/IPlatform.h"
#include "hub/IPlot.h"
#include "hub/IPvp.h"
#include "hub/IRankings.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ISocial.h"
#include "hub/IStartup.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/ITournament.h"
#include "hub/ITrade.h"
#include "hub/ITraining.h"
#include "hub/IWelfare.h"
#include "hub/IWisdom.h"
#include "hub/IWorld.h"
#include "hub/IWorldLevel.h"
#include "hub/PropSources.h"

namespace hub {

// Each interface's destructor is its one out-of-line member, so its vtable and its default
// answers are compiled here once instead of in every source that asks the hub.
IAccountSafety::~IAccountSafety() = default;
IActivities::~IActivities() = default;
IBag::~IBag() = default;
IBattle::~IBattle() = default;
IBuddies::~IBuddies() = default;
IChallenges::~IChallenges() = default;
IChapters::~IChapters() = default;
IConnection::~IConnection() = default;
IDialogues::~IDialogues() = default;
IFaction::~IFaction() = default;
IGuide::~IGuide() = default;
IHome::~IHome() = default;
IMinigames::~IMinigames() = default;
IMounts::~IMounts() = default;
INavigation::~INavigation() = default;
IPlatform::~IPlatform() = default;
IPlot::~IPlot() = default;
IPvp::~IPvp() = default;
IRankings::~IRankings() = default;
IRelations::~IRelations() = default;
IRole::~IRole() = default;
ISkills::~ISkills() = default;
ISocial::~ISocial() = default;
IStartup::~IStartup() = default;
ITasks::~ITasks() = default;
ITeam::~ITeam() = default;
ITournament::~ITournament() = default;
ITrade::~ITrade() = default;
ITraining::~ITraining() = default;
IWelfare::~IWelfare() = default;
IWisdom::~IWisdom() = default;
IWorld::~IWorld() = default;
IWorldLevel::~IWorldLevel() = default;

// The accessors: out of line, so that a source asking a provider does not compile the slot,
// its defaults and its reset entry again for every interface it asks.
IAccountSafety& AccountSafety() {
  return Hub::Get<IAccountSafety>();
}
IActivities& Activities() {
  return Hub::Get<IActivities>();
}
IBag& Bag() {
  return Hub::Get<IBag>();
}
IBattle& Battle() {
  return Hub::Get<IBattle>();
}
IBuddies& Buddies() {
  return Hub::Get<IBuddies>();
}
IChallenges& Challenges() {
  return Hub::Get<IChallenges>();
}
IChapters& Chapters() {
  return Hub::Get<IChapters>();
}
IConnection& Connection() {
  return Hub::Get<IConnection>();
}
IDialogues& Dialogues() {
  return Hub::Get<IDialogues>();
}
IFaction& Faction() {
  return Hub::Get<IFaction>();
}
IGuide& Guide() {
  return Hub::Get<IGuide>();
}
IHome& Home() {
  return Hub::Get<IHome>();
}
IMinigames& Minigames() {
  return Hub::Get<IMinigames>();
}
IMounts& Mounts() {
  return Hub::Get<IMounts>();
}
INavigation& Navigation() {
  return Hub::Get<INavigation>();
}
IPlatform& Platform() {
  return Hub::Get<IPlatform>();
}
IPlot& Plot() {
  return Hub::Get<IPlot>();
}
IPvp& Pvp() {
  return Hub::Get<IPvp>();
}
IRankings& Rankings() {
  return Hub::Get<IRankings>();
}
IRelations& Relations() {
  return Hub::Get<IRelations>();
}
IRole& Role() {
  return Hub::Get<IRole>();
}
ISkills& Skills() {
  return Hub::Get<ISkills>();
}
ISocial& Social() {
  return Hub::Get<ISocial>();
}
IStartup& Startup() {
  return Hub::Get<IStartup>();
}
ITasks& Tasks() {
  return Hub::Get<ITasks>();
}
ITeam& Team() {
  return Hub::Get<ITeam>();
}
ITournament& Tournament() {
  return Hub::Get<ITournament>();
}
ITrade& Trade() {
  return Hub::Get<ITrade>();
}
ITraining& Training() {
  return Hub::Get<ITraining>();
}
IWelfare& Welfare() {
  return Hub::Get<IWelfare>();
}
IWisdom& Wisdom() {
  return Hub::Get<IWisdom>();
}
IWorld& World() {
  return Hub::Get<IWorld>();
}
IWorldLevel& WorldLevel() {
  return Hub::Get<IWorldLevel>();
}

// Here rather than in the header: every source that reaches an interface links this one.
const engine::Resets::Entry kHubResetEntry{"hub::Hub", engine::Resets::kApp, &Hub::Reset};

// Every provider interface, once. A new provider adds its type here and its destructor above.
template <class... P>
struct AllProviders {
  static std::vector<Hub::Entry> Entries() { return {Hub::EntryOf<P>()...}; }
};
using Providers =
    AllProviders<IRole, IWorld, INavigation, IBattle, IGuide, IPlot, ITasks, ITeam, ISocial, IBag,
                 IBuddies, ISkills, IMounts, IWorldLevel, IAccountSafety, IPlatform, IStartup,
                 IWelfare, IPvp, IConnection, ITrade, IDialogues, IFaction, IChallenges,
                 IActivities, IChapters, ITraining, IWisdom, IHome, IMinigames>;

std::vector<Hub::Entry> Hub::Entries() {
  return Providers::Entries();
}

}  // namespace hub
