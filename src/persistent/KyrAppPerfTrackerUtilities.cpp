/*
 * Turns agents and operators into step names and passes them to the performance tracker's start
 * and end calls. Each start resolves a name from the object and falls back to a fixed one when
 * there is none. The matching end passes 1 for success and 0 for failure, so starts and ends must
 * be paired by the caller.
 */
#include "KyrAppPerfTrackerUtilities.h"

#include "KyrAPTracker.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrOrxAttrId.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTopOperator.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// A macro rather than a function, so that the file and line reported are those of the failed
// check.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {
void Start(const char* name, const char* fallback) {
  // An empty name counts as missing, like a null one.
  KyrPGMAPTStart(name && *name ? name : fallback);
}
}  // namespace

void KyrAppPerfTrackerUtilities::StartAgent(KyrDeclarativeManifoldAgent* agent) {
  if (!agent) KYR_INVALID_DATA();
  const KyrOrxAttributeDef* definition = agent->GetOrxAttrId().GetDefinition();
  Start(definition ? definition->name.c_str() : nullptr, "DeclarativeAgent");
}

void KyrAppPerfTrackerUtilities::EndAgent(long status) { KyrPGMAPTEnd(status == 0 ? 1 : 0); }

void KyrAppPerfTrackerUtilities::StartPersistentOperator(KyrPersistentExtTopOperator* op) {
  if (!op) KYR_INVALID_DATA();
  KyrOrxOperator* named = op->GetOperator();
  Start(named ? named->GetOperatorId() : nullptr, "PersistentOperator");
}

void KyrAppPerfTrackerUtilities::StartPersistentOperatorConstr(KyrPersistentExtTopOperator* op) {
  if (!op) KYR_INVALID_DATA();
  // The same flag guards EndPersistentOperatorDestr, so it must not change between the two calls
  // or a step is left unpaired.
  if (KyrAPTracker::_OrxReplay) StartPersistentOperator(op);
}

void KyrAppPerfTrackerUtilities::EndPersistentOperator(unsigned char ok) { KyrPGMAPTEnd(ok); }

void KyrAppPerfTrackerUtilities::EndPersistentOperator(long status) {
  KyrPGMAPTEnd(status == 0 ? 1 : 0);
}

void KyrAppPerfTrackerUtilities::EndPersistentOperatorDestr(unsigned char ok) {
  if (KyrAPTracker::_OrxReplay) KyrPGMAPTEnd(ok);
}

void KyrAppPerfTrackerUtilities::StartTopOperator(KyrTopOperator* op) {
  if (!op) KYR_INVALID_DATA();
  KyrExtTopOperator* extension = op->GetTopExtensible(true);
  if (!extension) KYR_INVALID_DATA();
  KyrOrxOperator* named = extension->GetTopOperator();
  Start(named ? named->GetOperatorId() : nullptr, "TopOperator");
}

void KyrAppPerfTrackerUtilities::ForceNeutralLevel() {
  // The limit of 10 ends the loop even if the level does not move. Inside it the level is never -1
  // at the test, so >= -1 there means 0 or more.
  for (int i = 0; i < 10 && KyrPGMAPTGetLevel() != -1; ++i) {
    if (KyrPGMAPTGetLevel() >= -1)
      KyrPGMAPTEnd(0);
    else
      KyrPGMAPTStart("ForceStart");
  }
}
