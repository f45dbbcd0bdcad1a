/*
 * Passes high dimension 0 to the topology base, so IsDomain() answers false here.
 */
#include "KyrVqTopObject.h"

KYR_VQ_DEFINE_META(KyrVqTopObject, KyrVqTopology)

KyrVqTopObject::KyrVqTopObject(KyrOrxContainer* container, short dimension, KyrVqBody* body)
    : KyrVqTopology(container, dimension, 0, body) {}

KyrVqTopObject::~KyrVqTopObject() = default;
