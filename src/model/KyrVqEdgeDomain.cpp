/*
 * Fixes dimension 1 for edge domains and leaves the high dimension to derived classes.
 */
#include "KyrVqEdgeDomain.h"

KYR_VQ_DEFINE_META(KyrVqEdgeDomain, KyrVqDomain)

KyrVqEdgeDomain::KyrVqEdgeDomain(KyrOrxContainer* container, short highDimension, KyrVqBody* body)
    : KyrVqDomain(container, 1, highDimension, body) {}

KyrVqEdgeDomain::~KyrVqEdgeDomain() = default;
