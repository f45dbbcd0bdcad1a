/*
 * Builds an operator-run transaction by handing its fixed kind to the base transaction.
 */
#include "KyrOrxOperatorRunTransaction.h"

KyrOrxOperatorRunTransaction::KyrOrxOperatorRunTransaction(KyrGeoFactory* factory)
    : KyrOrxTransaction(kKind, nullptr), runFactory_(factory) {}

KyrOrxOperatorRunTransaction::~KyrOrxOperatorRunTransaction() = default;
