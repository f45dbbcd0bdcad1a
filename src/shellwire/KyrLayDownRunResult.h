#pragma once

class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSubdParameters;
class KyrTopData;
class KyrVqBody;

/// The result body and journal that the lay-down of wires on a shell and the simplification of
/// a laid-down wire give the session parameters of their run.
namespace KyrLayDownRunResult {

/// Without `result`, a new body of `factory` named `name` becomes `result` and `bodyToRemove`
/// (a body without model is the engine's internal error). The journal of `data` then becomes
/// `journal`, which must not be set yet (the engine's internal error), and `parameters` take
/// `result` as container body, that journal and the configuration of `data`.
void Prepare(KyrGeoFactory* factory, const char* name, const KyrTopData& data,
             KyrSubdParameters* parameters, KyrVqBody*& result, KyrVqBody*& bodyToRemove,
             KyrOrxJournalList*& journal);

}  // namespace KyrLayDownRunResult
