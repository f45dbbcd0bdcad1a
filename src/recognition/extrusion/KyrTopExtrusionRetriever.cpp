/*
 * Offers the retrieval as an operator whose members pass their arguments to an extension, and
 * rebuilds such an operator from a replay stream. Creation makes the extension first and then
 * wraps it in the operator. Without a usable extension the setters do nothing and the count is 0.
 * The stream loader is registered while static objects are initialised, and it goes through the
 * same creation function and setters as any other caller.
 */
#include "KyrTopExtrusionRetriever.h"

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrMathDirection.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTopData.h"
#include "KyrTopExtrusionRetrieverImp.h"
#include "KyrTopRecogReplayRecord.h"

KyrTopExtrusionRetriever::KyrTopExtrusionRetriever(KyrGeoFactory* factory, KyrTopData* data,
                                                   KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_Off, extension, GetDefaultOperatorId()) {}

KyrTopExtrusionRetriever::~KyrTopExtrusionRetriever() = default;

const KyrOrxVirtualMetaClass* KyrTopExtrusionRetriever::StaticMetaClass() {
  // Made on the first call and kept for the life of the process, so the order of static
  // initialisation does not matter here.
  static const KyrOrxVirtualMetaClass* meta =
      new KyrOrxVirtualMetaClass("KyrTopExtrusionRetriever", KyrTopOperator::StaticMetaClass());
  return meta;
}
const KyrOrxVirtualMetaClass* KyrTopExtrusionRetriever::GetMetaClass() const {
  return StaticMetaClass();
}
const char* KyrTopExtrusionRetriever::GetOperatorId() const { return GetDefaultOperatorId(); }
const char* KyrTopExtrusionRetriever::GetDefaultOperatorId() {
  return KyrTopExtrusionRetrieverImp::_OperatorId.CastToCharPtr();
}

KyrExtOrxReplay* KyrTopExtrusionRetriever::IsRecordable(short& first, short& second) {
  first = second = 1;
  return new KyrExtOrxReplay();
}

KyrTopExtrusionRetrieverImp* KyrTopExtrusionRetriever::GetImp() const {
  // An extension of another class gives null here, just like a missing one.
  auto* imp = dynamic_cast<KyrTopExtrusionRetrieverImp*>(GetTopExtensible(true));
  if (!imp) KyrOrxnull(__FILE__, __LINE__);
  return imp;
}

void KyrTopExtrusionRetriever::SetShell(KyrShell* shell) {
  if (KyrTopExtrusionRetrieverImp* imp = GetImp()) imp->SetShell(shell);
}
void KyrTopExtrusionRetriever::SetExtrusionDirection(const KyrMathDirection& direction) {
  if (KyrTopExtrusionRetrieverImp* imp = GetImp()) imp->SetExtrusionDirection(direction);
}
int KyrTopExtrusionRetriever::GetNbExtrusions() {
  KyrTopExtrusionRetrieverImp* imp = GetImp();
  return imp ? imp->GetNbExtrusions() : 0;
}
void KyrTopExtrusionRetriever::GetExtrusion(int index, KyrGMLiveExtrusionPrimitive*& primitive) {
  // Cleared first, so the caller reads null when there is no extension to ask.
  primitive = nullptr;
  if (KyrTopExtrusionRetrieverImp* imp = GetImp()) imp->GetExtrusion(index, primitive);
}

KyrTopExtrusionRetriever* KyrCreateTopExtrusionRetriever(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrBody* body) {
  auto* imp = new KyrTopExtrusionRetrieverImp(factory, data, body);
  return new KyrTopExtrusionRetriever(factory, data, imp);
}

namespace {
// The constant exists only so that its initialiser runs the registration.
const bool kLoaderRegistered = [] {
  // The identifier as text: the operator identifier object of another file may not be made yet
  // while the library's static initialisers run.
  KyrOrxReplayLoaders::Register(
      "KyrTopologicalObjects", "TopExtrusionRetriever",
      [](KyrOrxStream& stream) -> KyrOrxOperator* { return KyrLoadTopExtrusionRetriever(stream); });
  return true;
}();
}  // namespace

KyrTopExtrusionRetriever* KyrLoadTopExtrusionRetriever(KyrOrxStream& stream) {
  KyrRecogReplayStart start(stream);
  if (!KyrOpenRecogReplayRecord(stream, start, 1)) return nullptr;
  // The shell and then the three numbers are read in the order in which the extension's WriteInput
  // writes them; the two must change together.
  KyrShell* shell = KyrReadRecogReplayShell(stream, *start.factory);
  double v[3] = {0.0, 0.0, 0.0};
  for (double& value : v) stream.ReadDouble(value, "");
  const KyrMathVector vector(v[0], v[1], v[2]);
  // A retriever recorded without a direction has written 0, 0, 0. Such a vector points nowhere, so
  // the X axis (1, 0, 0) is used in its place.
  const KyrMathDirection direction =
      vector.Norm() == 0.0 ? KyrMathDirection(1.0, 0.0, 0.0) : KyrMathDirection(vector);
  // Failures up to here pass the mark because the header is still open; once it is closed below,
  // they pass null.
  if (start.inputs.Size() != 1) return KyrFailRecogReplay(stream, &start.mark);
  KyrBody* body = dynamic_cast<KyrBody*>(start.inputs[1]);
  stream.CloseReadStreamHeader(start.mark);
  if (!body) return KyrFailRecogReplay(stream, nullptr);
  KyrTopExtrusionRetriever* op = KyrCreateTopExtrusionRetriever(start.factory, &start.data, body);
  KyrTopExtrusionRetrieverImp* imp = op ? op->GetImp() : nullptr;
  if (!imp) {
    delete op;  // an operator without implementation is not handed to the caller
    return KyrFailRecogReplay(stream, nullptr);
  }
  // The run refuses data that carries a journal unless a result is to be made, so this is set
  // before the operator is handed out.
  imp->SetCreRes();
  // SetShell treats null as an invalid option, which would make the run throw; a record without a
  // shell must therefore skip the call.
  if (shell) imp->SetShell(shell);
  imp->SetExtrusionDirection(direction);
  // Handed over only once the operator is complete; on the earlier returns the journal stays with
  // start.
  start.journal.HandOver();
  return op;
}
