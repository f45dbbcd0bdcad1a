#pragma once

/// The platform's error hook: a check of the library found a state it should never reach (a
/// length that disagrees with its level, a journal judged KO). The call is recorded (see
/// KyrOrxErrorHooks) and returns: the caller goes on with its own answer.
void kyrorxerror();

namespace KyrOrxErrorHooks {
/// Number of calls since the start or the last Reset().
long Count();
void Reset();
}  // namespace KyrOrxErrorHooks
