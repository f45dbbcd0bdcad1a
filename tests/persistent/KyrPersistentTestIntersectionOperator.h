// A test operator whose run is the intersection of its two declared inputs, reported in its
// journal, for the tests that run an operator on persistent bodies.

#pragma once

#include "KyrBody.h"
#include "KyrBodyFreezeMode.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopologicalOperator.h"

// Carries the intersection's data and work, while IntersectionOperator is the operator that tests
// run. The operator's constructor hands a new extension to the base class and then fills it
// through Ext(), so the declaration of inputs and the run read the same two bodies. RunOperator
// goes back to the operator for its configuration and journal, and leaves the result there.
class IntersectionExt : public KyrExtTopOperator {
 public:
  KyrGeoFactory* factory = nullptr;
  KyrBody* first = nullptr;
  KyrBody* second = nullptr;
  int RunOperator() override;
};

class IntersectionOperator : public KyrTopOperator {
 public:
  IntersectionOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* a, KyrBody* b)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new IntersectionExt(),
                       "IntersectionOperator") {
    Ext()->factory = factory;
    Ext()->first = a;
    Ext()->second = b;
  }
  IntersectionExt* Ext() const { return static_cast<IntersectionExt*>(GetTopExtensible(false)); }
  void RequireDefinitionOfInputAndOutputObjects() override {
    AddInputBody(Ext()->first, static_cast<KyrTopCheckJournalType>(33));
    AddInputBody(Ext()->second, static_cast<KyrTopCheckJournalType>(33));
    KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  }
  using KyrTopOperator::SetResult;
};

inline int IntersectionExt::RunOperator() {
  auto* op = static_cast<IntersectionOperator*>(GetTopOperator());
  // Built on the operator's own journal, so that the nested intersection reports its events there;
  // with another journal the operator's would miss them.
  KyrTopData data(op->GetSoftwareConfiguration(), op->GetJournal());
  KyrTopologicalOperator intersection(factory, &data, nullptr, nullptr);
  op->SetResult(intersection.Inter(first, second, nullptr));
  return 0;
}
