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
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/ISocial.h"
#include "hub/IStartup.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/ITraining.h"
#include "hub/IWelfare.h"
#include "hub/IWisdom.h"
#include "hub/IWorld.h"
#include "hub/IWorldLevel.h"
#include "hub/PropSources.h"

namespace hub {

// Every provider interface, once. A new provider adds its type here.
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
