/*
 * Both overloads hand their argument back untouched, transferring no ownership.
 */
#include "KyrTopOpErrorConverter.h"

KyrTopOpInError* KyrTopOpErrorConverter(KyrTopOpInError* error) { return error; }

std::exception_ptr KyrTopOpErrorConverter(std::exception_ptr error) { return error; }
