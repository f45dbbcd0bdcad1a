#include "KyrDeclarativeAgentCreatorUtil.h"

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrHoleManifoldCreator.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrPGMDRepBehavior.h"

namespace {
constexpr long kFailure = 0x80004005L;

bool IsPlain(int application) {
  return application == 0 || application == 1 || application == 2 || application == 8 ||
         application == 9;
}
bool WithChamfer(int application) {
  return application == 3 || application == 4 || application == 5;
}
bool WithHole(int application) { return application == 6 || application == 10; }

// The recognition agents come from the exported creation functions of the recognizers; one that
// its function does not make is left out, so that the caller's list holds no empty entry.
void AppendMade(KyrListPtrKyrDeclarativeManifoldAgent& agents, KyrDeclarativeManifoldAgent* agent) {
  if (agent != nullptr) agents.Append(agent);
}
void AppendCanonicAdvancedRecognizer(KyrListPtrKyrDeclarativeManifoldAgent& agents) {
  AppendMade(agents, KyrCreateCanonicAdvancedRecognizer());
}
void AppendFilletAdvancedRecognizer(KyrListPtrKyrDeclarativeManifoldAgent& agents) {
  AppendMade(agents, KyrCreateFilletAdvancedRecognizer());
}
void AppendChamferAdvancedRecognizer(KyrListPtrKyrDeclarativeManifoldAgent& agents) {
  AppendMade(agents, KyrCreateChamferAdvancedRecognizer());
}
void AppendHoleManifoldCreator(KyrListPtrKyrDeclarativeManifoldAgent& agents) {
  AppendMade(agents, KyrCreateHoleManifoldCreator());
}
}  // namespace

long KyrDeclarativeAgentCreatorUtil::GenerateAgents(KyrSoftwareConfiguration* configuration,
                                                    KyrPGMDRepBehavior* behavior,
                                                    KyrListPtrKyrDeclarativeManifoldAgent* agents) {
  if (behavior == nullptr) return kFailure;
  return GenerateAgents(configuration, behavior->GetDeclarativeContext(),
                        behavior->GetDeclarativeApplication(),
                        behavior->GetDeclarativeOriginModeler(), agents);
}

long KyrDeclarativeAgentCreatorUtil::GenerateAgents(KyrSoftwareConfiguration* configuration,
                                                    KyrDeclarativeContext* context,
                                                    int application, int,
                                                    KyrListPtrKyrDeclarativeManifoldAgent* agents) {
  if (application == -1 || agents == nullptr || configuration == nullptr || context == nullptr)
    return kFailure;
  if (application != 14 && application != 16) AppendCanonicAdvancedRecognizer(*agents);
  if (application == 12) return kFailure;
  AppendFilletAdvancedRecognizer(*agents);
  if (IsPlain(application)) return 0;
  if (WithChamfer(application)) {
    AppendChamferAdvancedRecognizer(*agents);
    return 0;
  }
  if (WithHole(application)) {
    AppendChamferAdvancedRecognizer(*agents);
    AppendHoleManifoldCreator(*agents);
    return 0;
  }
  return kFailure;
}

long KyrDeclarativeAgentCreatorUtil::GenerateAgentRecognitionType(int application,
                                                                  KyrRawCollint* types) {
  return GenerateBaseAgents(nullptr, application, nullptr, types);
}

long KyrDeclarativeAgentCreatorUtil::GenerateBaseAgents(
    KyrSoftwareConfiguration* configuration, int application,
    KyrListPtrKyrDeclarativeManifoldAgent* agents, KyrRawCollint* types) {
  if (application == -1) return kFailure;
  if ((agents != nullptr && configuration == nullptr) || (agents == nullptr && types == nullptr))
    return kFailure;
  long status = 0;
  if (agents != nullptr) {
    if (application != 14 && application != 16) AppendCanonicAdvancedRecognizer(*agents);
    if (application != 12) AppendFilletAdvancedRecognizer(*agents);
    if (WithChamfer(application)) {
      AppendChamferAdvancedRecognizer(*agents);
    } else if (WithHole(application)) {
      AppendChamferAdvancedRecognizer(*agents);
      AppendHoleManifoldCreator(*agents);
    } else if (!IsPlain(application)) {
      status = kFailure;
    }
  }
  if (types != nullptr) {
    if (application != 12) types->Append(0);
    if (application == 14 || application == 16) return kFailure;
    types->Append(3);
    if (IsPlain(application)) return status;
    if (WithChamfer(application)) {
      types->Append(1);
    } else if (application == 6) {
      types->Append(1);
      types->Append(4);
    } else if (application == 10) {
      types->Append(1);
      types->Append(4);
      types->Append(8);
    } else {
      return kFailure;
    }
  }
  return status;
}
