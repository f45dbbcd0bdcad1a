#pragma once

/// What happens to an operator's result body when it is read: nothing, completion and freeze,
/// or freeze without completion.
enum KyrBodyFreezeMode : int {
  KyrBodyFreezeMode_Off = 0,
  KyrBodyFreezeMode_On = 1,
  KyrBodyFreezeMode_NoCompletion = 2,
};
