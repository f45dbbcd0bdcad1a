#pragma once

#include "KyrOrxnull.h"

/// Asks the utilities companion a feature attribute owns (its extrusion or cylindrical
/// utilities) through `query`. A missing companion is an impossible null: it is reported at the
/// caller's source `file` and `line`, and the answer is `fallback`. The hole, pad-pocket and slot
/// attributes answer their measures through it.
template <class Utilities, class Result, class Query>
Result KyrAskUtilities(Utilities* utilities, Result fallback, const char* file, int line,
                       Query query) {
  if (!utilities) {
    KyrOrxnull(file, line);
    return fallback;
  }
  return query(*utilities);
}

/// The same for a query that answers through its arguments: nothing is done without companion.
template <class Utilities, class Query>
void KyrAskUtilities(Utilities* utilities, const char* file, int line, Query query) {
  if (!utilities) {
    KyrOrxnull(file, line);
    return;
  }
  query(*utilities);
}
