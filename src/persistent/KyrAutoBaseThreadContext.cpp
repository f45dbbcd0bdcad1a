/*
 * Holds the context's pool definition and its out-of-line virtual destructor.
 */
#include "KyrAutoBaseThreadContext.h"

KYR_DEFINE_POOL(KyrAutoBaseThreadContext, kyrorxPoolTEMP, 16)

KyrAutoBaseThreadContext::~KyrAutoBaseThreadContext() = default;
