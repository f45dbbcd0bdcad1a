/*
 * Constructs the operator by passing its identifier and data to KyrTopOperator and keeping the
 * factory pointer.
 */
#include "KyrBodyDatumiser.h"

KYR_DEFINE_POOL(KyrBodyDatumiser, kyrorxPoolTEMP, 10)

KyrBodyDatumiser::KyrBodyDatumiser(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(kOperatorId, data), factory_(factory) {}

KyrBodyDatumiser::~KyrBodyDatumiser() = default;
