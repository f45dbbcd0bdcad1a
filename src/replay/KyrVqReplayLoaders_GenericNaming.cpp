// The loaders of the generic-naming questions: the common record gives the factory and the one
// input object, the context body; the extension of the loader's code is made on it and reads
// its question; the service manager is then made on the extension. The loaders are registered
// with the replay under the services' identifiers.

#include <memory>

#include "KyrBody.h"
#include "KyrExtOrxReplay.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrTopGenericServiceManager.h"
#include "KyrTopOperator.h"
#include "KyrVqReplayLoaders.h"
#include "KyrVqReplayServices.h"

namespace {

// Releases the extension unless it was handed to the operator made on it.
struct ExtensionGuard {
  KyrExtTopGenericServiceManager* extension = nullptr;
  ~ExtensionGuard() {
    if (extension) extension->Release();
  }
};

KyrOrxOperator* LoadQuestion(KyrOrxStream& stream, int code, const char* identifier) {
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(stream);
  if (!replay) return KyrVqReplayLoaders::Refuse(identifier, "no replay");
  KyrVqReplayLoaders::CommonSection common(stream);
  KyrListPtrKyrIOrxObject inputs = common.copied;
  for (KyrIOrxObject* object : common.notCopied) inputs.Append(object);
  if (!common.factory || inputs.Size() != 1 || !inputs[1])
    return KyrVqReplayLoaders::Refuse(identifier, "not one context body");
  KyrBody* body = inputs[1]->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)
                      ? dynamic_cast<KyrBody*>(inputs[1])
                      : nullptr;
  if (!body) return KyrVqReplayLoaders::Refuse(identifier, "a context that is not a body");

  ExtensionGuard guard;
  guard.extension =
      KyrExtTopGenericServiceManager::CreateForLoading(code, common.factory, &common.data, body);
  if (!guard.extension) return KyrVqReplayLoaders::Refuse(identifier, "no extension made");
  guard.extension->ReadQuestion(stream);

  KyrTopGenericServiceManager* op = KyrTopGenericServiceManager::Create(guard.extension);
  if (!op) return KyrVqReplayLoaders::Refuse(identifier, "no operator made");
  guard.extension = nullptr;
  op->SetFreezeMode(common.mode);
  op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  common.journal.HandOver();
  return op;
}

}  // namespace

KyrOrxOperator* KyrLoadGenService_GrpCells(KyrOrxStream& stream) {
  return LoadQuestion(stream, 1, "GenService_GrpCells");
}
KyrOrxOperator* KyrLoadGenService_ExpCellsForRep(KyrOrxStream& stream) {
  return LoadQuestion(stream, 2, "GenService_ExpCellsForRep");
}
KyrOrxOperator* KyrLoadGenService_IsCandForRep(KyrOrxStream& stream) {
  return LoadQuestion(stream, 3, "GenService_IsCandForRep");
}
KyrOrxOperator* KyrLoadGenService_CellNeighbours(KyrOrxStream& stream) {
  return LoadQuestion(stream, 4, "GenService_CellNeighbours");
}
KyrOrxOperator* KyrLoadGenService_SelectEdgesFromFaces(KyrOrxStream& stream) {
  return LoadQuestion(stream, 5, "GenService_SelectEdgesFromFaces");
}
KyrOrxOperator* KyrLoadGenService_VertexBoundedCells(KyrOrxStream& stream) {
  return LoadQuestion(stream, 6, "GenService_VertexBoundedCells");
}
KyrOrxOperator* KyrLoadGenService_CommonEdges(KyrOrxStream& stream) {
  return LoadQuestion(stream, 7, "GenService_CommonEdges");
}

namespace {
// The loaders are registered under the services' operator identifiers when the library is
// loaded, so that the replay finds them by the identifier a record names.
const bool kRegistered = [] {
  const struct {
    const char* identifier;
    KyrOrxReplayLoader loader;
  } rows[] = {
      {"GenService_GrpCells", &KyrLoadGenService_GrpCells},
      {"GenService_ExpCellsForRep", &KyrLoadGenService_ExpCellsForRep},
      {"GenService_IsCandForRep", &KyrLoadGenService_IsCandForRep},
      {"GenService_CellNeighbours", &KyrLoadGenService_CellNeighbours},
      {"GenService_SelectEdgesFromFaces", &KyrLoadGenService_SelectEdgesFromFaces},
      {"GenService_VertexBoundedCells", &KyrLoadGenService_VertexBoundedCells},
      {"GenService_CommonEdges", &KyrLoadGenService_CommonEdges},
  };
  for (const auto& row : rows)
    KyrOrxReplayLoaders::Register(KyrVqReplayServices::kLibrary, row.identifier, row.loader);
  return true;
}();
}  // namespace
