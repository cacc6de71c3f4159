#include "features/role/RealNameProvider.h"

#include <memory>

#include "features/role/RealNameMgr.h"

namespace role {

int RealNameProvider::CanRealName() {
  return RealNameMgr::Instance().CanRealName;
}

void InstallRealName() {
  hub::Hub::Install<hub::IAccountSafety>(std::make_shared<RealNameProvider>(), "realname");
}

}  // namespace role
