#pragma once

/// The mathematics scale stack: the scale of the model a computation works in, pushed by the
/// operator that starts the computation and popped by it on every road out. One stack serves
/// the process; it is not guarded for threads. `owner` names who pushed (may be null).
void KyrMathStackScale(double scale, const void* owner);
/// Pops the scale `owner` pushed last. Popping an empty stack, or a scale pushed by another
/// owner, is a null report (KyrOrxnull) and pops nothing.
void KyrMathUnstackScale(const void* owner);
/// The scale on top of the stack, 1 when it is empty.
double KyrMathCurrentScale();
/// The number of scales on the stack.
int KyrMathScaleDepth();
