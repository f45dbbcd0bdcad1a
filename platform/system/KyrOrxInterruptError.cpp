/*
 * Defines the interruption error and a factory that returns it by value, leaving the throw to the
 * caller.
 */
#include "KyrOrxInterruptError.h"

KyrOrxInterruptError::KyrOrxInterruptError() : KyrError("OrxInterrupt", "KyrOrxSystem") {}

KYR_DEFINE_ERROR_CLASS(KyrOrxInterruptError, KyrError)

KyrOrxInterruptError KyrOrxInterruptCreation() { return KyrOrxInterruptError(); }
