/*
 * Gives the abstract datumiser its pool, its construction over the topological operator and its
 * run-time class identity.
 */
#include "KyrBodyDatumiser.h"

#include "KyrObjectModel.h"

KYR_DEFINE_POOL(KyrBodyDatumiser, kyrorxPoolTEMP, 10)

KyrBodyDatumiser::KyrBodyDatumiser(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(kOperatorId, data), factory_(factory) {}

KyrBodyDatumiser::~KyrBodyDatumiser() = default;

const KyrOrxVirtualMetaClass* KyrBodyDatumiser::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)  // kept until the process ends
    meta = new KyrOrxVirtualMetaClass("KyrBodyDatumiser", KyrTopOperator::StaticMetaClass());
  // Later calls return this same pointer, so the meta-class is built once and shared by all
  // datumisers.
  return meta;
}

const KyrOrxVirtualMetaClass* KyrBodyDatumiser::GetMetaClass() const { return StaticMetaClass(); }
