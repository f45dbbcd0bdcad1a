#include <vector>

#include "KyrCompareTopoContextImp.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"

// Two bodies are the same when their domains match one to one, whatever their order.
KyrCompareTopologyOutcome KyrVqBody::CompareWithTopology(KyrCompareTopoContextImp& context,
                                                         KyrVqTopology* other) {
  KyrVqBody* body = other ? other->CastToBody() : nullptr;
  if (!body) return Outcome_Error;
  std::vector<KyrVqTopology*> firsts, seconds;
  for (int i = 1; i <= GetNbDomains(); ++i) firsts.push_back(GetDomainImpl(i));
  for (int i = 1; i <= body->GetNbDomains(); ++i) seconds.push_back(body->GetDomainImpl(i));
  return context.CompareByMatching(firsts, seconds, kCompareUnexpected);
}
