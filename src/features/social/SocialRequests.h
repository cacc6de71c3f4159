#pragma once
// The social managers' request helpers: the managers' one set (login/CheckedRequests.h) under
// the social namespace.

#include "login/CheckedRequests.h"

namespace social::requests {

using ::requests::Refuse;
using ::requests::SendAlone;
using ::requests::SendAwaiting;

}  // namespace social::requests
