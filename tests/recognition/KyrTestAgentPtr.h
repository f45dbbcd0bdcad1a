#pragma once

// An agent held by a recognition test, released when the pointer goes.

#include <memory>

#include "KyrDeclarativeManifoldAgent.h"

struct KyrTestAgentReleaser {
  void operator()(KyrDeclarativeManifoldAgent* agent) const {
    if (agent) agent->Release();
  }
};
using KyrTestAgentPtr = std::unique_ptr<KyrDeclarativeManifoldAgent, KyrTestAgentReleaser>;
