#pragma once

// Steps shared by the relimitations of the local cell editing (of a skin, of wires and of
// isolated vertices by a trimming body): each runs in a subdivision session of its own and
// builds its result in a new body.

class KyrBody;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrSoftwareConfiguration;
class KyrSubdGarbageCollector;
class KyrSubdParameters;
class KyrVqBody;

namespace KyrRelimitRun {

/// Takes `body` (may be null) out of the container that holds it, when one does.
void RemoveFromItsFactory(KyrBody* body);

/// Saves the trimming body and the body it relimits under the debug switch `name`, when that
/// switch is on.
void SaveOperands(const char* name, KyrBody* trimming, KyrBody* relimited);

/// Readies the parameters of the session just opened for a relimitation: a garbage collector of
/// the run's own when the session has none (handed back in `ownCollector`, left null
/// otherwise), `container` as the container body, `journal` with journal mode 1 and
/// `configuration`. Answers the parameters; a session without them is the engine's internal
/// error 0x2000d.
KyrSubdParameters* PrepareSession(KyrVqBody* container, KyrOrxJournalList* journal,
                                  KyrSoftwareConfiguration* configuration,
                                  KyrSubdGarbageCollector*& ownCollector);

/// Flushes and deletes the run's own garbage collector; nothing for null.
void DropCollector(KyrSubdGarbageCollector* ownCollector);

/// The answer of a run that went through: an empty `result` (its implementation `vqResult` has
/// no domain) leaves its factory and the answer is null; otherwise `result`, frozen as complete
/// by `op`.
KyrBody* KeepUnlessEmpty(KyrBody* result, KyrVqBody* vqResult, KyrOrxOperator* op);

}  // namespace KyrRelimitRun
