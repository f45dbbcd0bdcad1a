/*
 * Passes container, dimension and context to the base, adding no state.
 */
#include "KyrVqCell.h"

KYR_VQ_DEFINE_META(KyrVqCell, KyrVqTopObject)

KyrVqCell::KyrVqCell(KyrOrxContainer* container, short dimension, KyrVqBody* body)
    : KyrVqTopObject(container, dimension, body) {}

KyrVqCell::~KyrVqCell() = default;
