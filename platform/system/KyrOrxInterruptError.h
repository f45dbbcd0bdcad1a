#pragma once

#include "KyrError.h"

/// The platform's interruption error: the operation in progress was asked to stop. Callers
/// recognise it by class (IsAKindOf("KyrOrxInterruptError")) and unwind their operation.
class KyrOrxInterruptError : public KyrError {
 public:
  KyrOrxInterruptError();
  KYR_DECLARE_ERROR_CLASS();
};

/// Makes the interruption error (message "OrxInterrupt" of the catalogue "KyrOrxSystem").
KyrOrxInterruptError KyrOrxInterruptCreation();
