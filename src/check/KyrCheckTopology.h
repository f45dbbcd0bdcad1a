#pragma once

#include <iosfwd>

#include "KyrListTypes.h"

class KyrIOrxObject;
class KyrOrxContainer;

// The topology self-check of a model object: the check-up's explicit mode (KyrVq_CHECKUP, with
// the model's checks, KyrVqExplicitCheckUp.cpp) on the object and every object it is made of,
// gathered by the model's walk. Each anomaly found is one record of the check-up report.
//
// The checks answer the number of anomalies found (0 for a sound object), or -1, after a null
// report, for a null object or one that is no model object; an error of the platform's family
// raised by a check is flushed and answers -1. The report is named `name` ("TopologyCheck" when
// null); `container` is the factory of the object (its own container when null). The cell forms
// append to `cells` the cells that the anomalies name, each once, in the order found.

/// Checks `object`; `count` receives the result above, and each anomaly is written to `out` on a
/// line of its own (its name, then its values). Answers `out`.
std::ostream& KyrCheckTopology(KyrIOrxObject* object, int& count, std::ostream& out);

int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrOrxContainer* container);
int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name, KyrOrxContainer* container);
int KyrTopologyObjectCheck(KyrIOrxObject* object, KyrListPtrKyrCell& cells,
                           KyrOrxContainer* container);
int KyrTopologyObjectCheck(KyrIOrxObject* object, const char* name, KyrListPtrKyrCell& cells,
                           KyrOrxContainer* container);
