/*
 * Creates the sharpness journal information builder through a factory function that hands back the
 * implementation class as its abstract base, whose constructor passes only the factory and the
 * data on to the operator.
 */
#include "KyrTopSharpnessJournalInfoBuilder.h"

#include "KyrBody.h"
#include "KyrOrxnull.h"
#include "KyrTopSharpnessJournalInfoBuilderOrx.h"

KyrTopSharpnessJournalInfoBuilder::KyrTopSharpnessJournalInfoBuilder(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* /*body*/,
    KyrJournalInfoInitMode /*mode*/, int /*start*/, int /*increment*/, double /*value*/)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, nullptr, nullptr) {}

KyrTopSharpnessJournalInfoBuilder::~KyrTopSharpnessJournalInfoBuilder() = default;

KyrTopSharpnessJournalInfoBuilder* KyrCreateSharpnessJournalInfoBuilder(
    KyrTopData* data, KyrBody* body, KyrTopSharpnessJournalInfoBuilder::KyrJournalInfoInitMode mode,
    int start, int increment, double value) {
  // Tested before body->GetFactory() is called below, which needs a body.
  if (!data || !body) {
    KyrOrxnull("KyrCreateSharpnessJournalInfoBuilder", __LINE__);
    return nullptr;
  }
  // The new builder belongs to the caller.
  return new KyrTopSharpnessJournalInfoBuilderOrx(body->GetFactory(), data, body, mode, start,
                                                  increment, value);
}
