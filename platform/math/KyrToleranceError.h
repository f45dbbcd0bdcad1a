#pragma once

class KyrTolerance;

/// Raises the pending errors of `tolerance` before its values are read: when its error count is
/// positive (a setting was refused), makes one null report (KyrOrxnull) naming this function and
/// answers the count; answers 0 and reports nothing otherwise. The values are read all the same
/// afterwards: each refused setting kept the former, valid value.
int KyrToleranceError(const KyrTolerance& tolerance);
