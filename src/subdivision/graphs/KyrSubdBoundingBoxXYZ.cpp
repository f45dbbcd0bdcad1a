/*
 * Keeps a copied mathematical box and sets up its pooled allocation.
 */
#include "KyrSubdBoundingBoxXYZ.h"

KYR_DEFINE_POOL(KyrSubdBoundingBoxXYZ, kyrorxPoolTOPO, 100)

KyrSubdBoundingBoxXYZ::KyrSubdBoundingBoxXYZ(const KyrMathBox& box) : box_(box) {}

KyrSubdBoundingBoxXYZ::~KyrSubdBoundingBoxXYZ() = default;
