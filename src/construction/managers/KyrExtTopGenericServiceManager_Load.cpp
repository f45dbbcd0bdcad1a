// The question record of the generic-naming services: the header around the service record, and
// the extensions a loader makes by code.

#include "KyrExtTopCellNeighboursManager.h"
#include "KyrExtTopCommonEdgesManager.h"
#include "KyrExtTopExpCellsForRepManager.h"
#include "KyrExtTopGenericServiceManager.h"
#include "KyrExtTopGrpCellsManager.h"
#include "KyrExtTopIsCandForRepManager.h"
#include "KyrExtTopSelectEdgesFromFacesManager.h"
#include "KyrExtTopVertexBoundedCellsManager.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"

namespace {
// Version of the outer header alone. A service such as cell grouping writes its own version inside
// it, so the two can change separately.
constexpr int kQuestionHeaderVersion = 1;
}  // namespace

// Nests the service's record inside a versioned header, after the base operator's input.
// ReadQuestion starts at that header, so whatever the base wrote has to be consumed before it is
// called.
void KyrExtTopGenericServiceManager::WriteInput(KyrOrxStream& stream) {
  KyrExtTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(kQuestionHeaderVersion);
  WriteServiceInput(stream);
  stream.CloseWriteStreamHeader();
}

void KyrExtTopGenericServiceManager::ReadQuestion(KyrOrxStream& stream) {
  const KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(kQuestionHeaderVersion);
  KyrReadInRecordHeader(stream, mark, [&] { ReadServiceInput(stream); });
}

// Builds an extension that has no question yet: the constructors used here get no input cells
// (case 4 is handed empty lists), and ReadServiceInput supplies them afterwards. The loader and
// this switch must agree on the numbers. An unlisted code, such as 0 or 8, makes a null report and
// returns null, which the caller has to handle.
KyrExtTopGenericServiceManager* KyrExtTopGenericServiceManager::CreateForLoading(
    int code, KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body) {
  switch (code) {
    case 1:
      return new KyrExtTopGrpCellsManager(factory, data, "GenService_GrpCells", body);
    case 2:
      return new KyrExtTopExpCellsForRepManager(factory, data, "GenService_ExpCellsForRep", body);
    case 3:
      return new KyrExtTopIsCandForRepManager(factory, data, "GenService_IsCandForRep", body);
    case 4:
      return new KyrExtTopCellNeighboursManager(factory, data, "GenService_CellNeighbours", body,
                                                KyrListPtrKyrCell(), KyrRawCollint(), 0);
    case 5:
      return new KyrExtTopSelectEdgesFromFacesManager(factory, data,
                                                      "GenService_SelectEdgesFromFaces", body);
    case 6:
      return new KyrExtTopVertexBoundedCellsManager(factory, data, body);
    case 7:
      return new KyrExtTopCommonEdgesManager(factory, data, body);
    default:
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
  }
}
