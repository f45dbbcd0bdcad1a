#pragma once

/// Runs the union, the intersection and both differences of the boxes [0,2]^3 and [1,3]^3 and
/// prints one line per operation: "union vertices V edges E faces F volumes N lumps L checks
/// pass" (intersection, A-B, B-A likewise), "checks fail" when the check-up around the result
/// and both operands finds a fault or a shell of the result is open, or "NAME fails: ..." when
/// the operation raised an error or gave no body. Answers 0 only when all four pass.
int RunBoolean();
