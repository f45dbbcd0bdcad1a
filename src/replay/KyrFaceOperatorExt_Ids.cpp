/*
 * Both getters answer the address of one static string, never null.
 */
#include "KyrFaceOperatorExt.h"

const KyrString* KyrFaceOperatorExt::GetOperatorId() const { return &_OperatorId; }

const KyrString* KyrFaceOperatorExt::GetDefaultOperatorId() { return &_OperatorId; }
