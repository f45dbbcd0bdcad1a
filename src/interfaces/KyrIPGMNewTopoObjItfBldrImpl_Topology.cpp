// Mappings asked of the topology implementation.
#include "KyrError.h"
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrTopObjInputError.h"

namespace {
// The source the input errors of the bodies mappings name.
const char* const kSourceFile = "KyrIPGMNewTopoObjItfBldrImpl";

// The topology implementation of the process: the one found before, else a look-up.
KyrOrxTopo* TopologyImplementation() {
  // The look-up runs only while the _alreadyInitialised flag is false. Once it is set, _KyrVq is
  // handed back as it stands, so callers still have to test the result for null.
  return KyrOrxTopo::_alreadyInitialised ? KyrOrxTopo::_KyrVq : KyrOrxTopo::FindOrxImplement();
}
}  // namespace

KyrBodiesMapping* KyrIPGMNewTopoObjItfBldrImpl::CreateBodiesMapping(KyrTopData* data,
                                                                    const KyrBody* first,
                                                                    const KyrBody* second,
                                                                    int mode) {
  // One null body is enough to throw. The test comes before the implementation is asked for, so a
  // null body is reported as an input error even where no implementation can be found.
  // KyrCreateBodiesMapping throws the same 0x20001; the last argument, 673 here and 656 there,
  // tells the two apart.
  if (!first || !second) ::KyrThrow(KyrTopObjInputError(0x20001), kSourceFile, 673);
  // The pointer is only tested, as the mapping calls name their class and need no object.
  if (!TopologyImplementation()) return nullptr;
  // Null data is accepted here and selects the model's call that takes no data.
  return data ? KyrOrxTopoVqMODEL::KyrCreateBodiesMapping(data, first, second, mode)
              : KyrOrxTopoVqMODEL::CreateBodiesMapping(first, second, mode);
}

KyrBodiesMapping* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodiesMapping(KyrTopData* data,
                                                                       const KyrBody* first,
                                                                       const KyrBody* second,
                                                                       int mode) {
  if (!first || !second) ::KyrThrow(KyrTopObjInputError(0x20001), kSourceFile, 656);
  if (!TopologyImplementation()) return nullptr;
  // Unlike CreateBodiesMapping, this hands data on untested, so a null reaches the model's
  // data-taking call.
  return KyrOrxTopoVqMODEL::KyrCreateBodiesMapping(data, first, second, mode);
}

KyrJournalsMapping* KyrIPGMNewTopoObjItfBldrImpl::CreateJournalsMapping(
    const KyrBody* first, const char* journalName, const KyrBody* second,
    const KyrOrxJournal* journal, int mode) {
  // The bodies are not tested here, so a null one goes on to the model.
  if (!TopologyImplementation()) return nullptr;
  return KyrOrxTopoVqMODEL::CreateJournalsMapping(first, journalName, second, journal, mode);
}

KyrJournalsMapping* KyrIPGMNewTopoObjItfBldrImpl::CreateJournalsMapping(
    const KyrBody* first, const KyrOrxJournal* firstJournal, const KyrBody* second,
    const KyrOrxJournal* secondJournal, KyrOrxOutput& out) {
  // On this early return out has not been touched.
  if (!TopologyImplementation()) return nullptr;
  return KyrOrxTopoVqMODEL::CreateJournalsMapping(first, firstJournal, second, secondJournal, out);
}

KyrJournalsMapping* KyrIPGMNewTopoObjItfBldrImpl::CreateJournalsMappingMulti(
    const KyrListPtrKyrBody* firsts, const char* journalName, const KyrListPtrKyrBody* seconds,
    const KyrListPtrKyrOrxJournal* journals, const KyrMultiBodiesMapping* mapping, int mode) {
  if (!TopologyImplementation()) return nullptr;
  return KyrOrxTopoVqMODEL::CreateJournalsMappingMulti(firsts, journalName, seconds, journals,
                                                       mapping, mode);
}

// Differs from the overload above only in the second parameter, so a bare nullptr there is
// ambiguous and must be cast.
KyrJournalsMapping* KyrIPGMNewTopoObjItfBldrImpl::CreateJournalsMappingMulti(
    const KyrListPtrKyrBody* firsts, const KyrListValKyrString* journalNames,
    const KyrListPtrKyrBody* seconds, const KyrListPtrKyrOrxJournal* journals,
    const KyrMultiBodiesMapping* mapping, int mode) {
  if (!TopologyImplementation()) return nullptr;
  return KyrOrxTopoVqMODEL::CreateJournalsMappingMulti(firsts, journalNames, seconds, journals,
                                                       mapping, mode);
}
