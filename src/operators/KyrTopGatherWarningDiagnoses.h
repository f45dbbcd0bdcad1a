#pragma once

#include "KyrListTypes.h"

class KyrTopOpInError;

/// Turns the warnings an operator collected into the one warning error callers see.
///
/// `warnings` is walked in order: each non-null diagnosis joins the error's list; when one is
/// empty (it locates nothing), every later diagnosis of `warnings` with the same numeric error
/// identifier is released and dropped. `warnings` is emptied: the references of the kept
/// diagnoses pass to the error. Answers a new KyrTopOpInError "TopOpInWarning_ERR_5011" of
/// "KyrTopologicalOperators" owned by the caller, or null when no diagnosis is kept (an empty
/// list or nulls only). Throws KyrOrxNoMoreMemory when the error cannot be allocated.
KyrTopOpInError* KyrTopGatherWarningDiagnoses(KyrListPtrKyrOrxDiagnosis& warnings);
