// The replay loader of the boolean trim: the common section, then the trim's factory block with
// the six cell selections as lists of linked objects and the two integer selections.

#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrRawColl.h"
#include "KyrRecordFields.h"
#include "KyrTopBooleanTrimOrx.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqReplayLoaders.h"

namespace {

constexpr const char* kId = "KyrTopBooleanTrimOrx";
// Bytes of a long field: its kind byte and four bytes.
constexpr uint32_t kLongFieldBytes = 5;

// The eight selections a record gives, owned here until the operator takes them.
struct Selections {
  std::unique_ptr<KyrListPtrKyrCell> cells[6];
  std::unique_ptr<KyrRawCollint> remove = std::make_unique<KyrRawCollint>();
  std::unique_ptr<KyrRawCollint> keep = std::make_unique<KyrRawCollint>();
  Selections() {
    for (auto& list : cells) list = std::make_unique<KyrListPtrKyrCell>();
  }
};

// Reads the trim's own section inside the factory block of `factory`: answers the version read
// (-1 when the block holds none) and fills `s` when the version is one this loader reads.
short ReadSelections(KyrOrxStream& stream, KyrOrxStreamImpl& impl, KyrGeoFactory* factory,
                     Selections& s) {
  impl.OpenFactoryForRead(factory, 1);
  short version = -1;
  try {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    if (version >= 1 && version <= 2) {
      const char* labels[6] = {"CellsToRemove",           "CellsToKeep",
                               "CellsToRemoveByAdjacent", "CellsAdjacentForRemove",
                               "CellsToKeepByAdjacent",   "CellsAdjacentForKeep"};
      for (int l = 0; l < 6; ++l) {
        KyrListPtrKyrIOrxObject objects;
        impl.ReadListOfLinkedObjects(objects, labels[l], 0);
        for (int i = 1; i <= objects.Size(); ++i) {
          KyrCell* cell = dynamic_cast<KyrCell*>(objects[i]);
          // A link to an object that is not a cell is a damaged record, not a null designation.
          if (objects[i] && !cell) impl.FailInRecord(KyrOrxStreamError::kBadReference, labels[l]);
          s.cells[l]->Append(cell);
        }
      }
      int32_t removeCount = 0, keepCount = 0;
      stream.ReadLong(removeCount, "it_CellsForRemoveSelection");
      stream.ReadLong(keepCount, "it_CellsForKeepSelection");
      KyrCheckRecordCount(stream, removeCount, kLongFieldBytes, "it_CellsForRemoveSelection");
      KyrCheckRecordCount(stream, static_cast<int64_t>(removeCount) + keepCount, kLongFieldBytes,
                          "it_CellsForKeepSelection");
      KyrCheckRecordCount(stream, keepCount, kLongFieldBytes, "it_CellsForKeepSelection");
      for (int32_t i = 0; i < removeCount; ++i) {
        int32_t value = 0;
        stream.ReadLong(value, "");
        s.remove->Append(value);
      }
      for (int32_t i = 0; i < keepCount; ++i) {
        int32_t value = 0;
        stream.ReadLong(value, "");
        s.keep->Append(value);
      }
    }
  } catch (...) {
    try {
      impl.CloseFactoryForRead();
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
    throw;
  }
  impl.CloseFactoryForRead();
  return version;
}

}  // namespace

// Beyond the common protocol: the stream must have its implementation; body 2 is A[2] only when
// A holds two entries; versions 1 and 2 read alike. The operator owns the eight lists it is
// given. No freeze mode and no definition are applied. A record without factory is refused
// (the trim's construction needs one).
KyrOrxOperator* KyrLoadKyrTopBooleanTrimOrx(KyrOrxStream& stream) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) return KyrVqReplayLoaders::Refuse(kId, "no stream implementation");
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");
  KyrBody* first = common.copied.Size() >= 1 ? dynamic_cast<KyrBody*>(common.copied[1]) : nullptr;
  KyrBody* second = common.copied.Size() == 2 ? dynamic_cast<KyrBody*>(common.copied[2]) : nullptr;

  Selections s;
  const short version = ReadSelections(stream, *impl, common.factory, s);
  if (version < 1 || version > 2)
    return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..2");
  if (!common.data.GetSoftwareConfiguration())
    return KyrVqReplayLoaders::Refuse(kId, "no configuration");

  auto* op = new KyrTopBooleanTrimOrx(common.factory, common.data, first, second);
  op->SetCells(s.cells[0].release(), s.cells[1].release(), s.cells[2].release(),
               s.cells[3].release(), s.remove.release(), s.cells[4].release(), s.cells[5].release(),
               s.keep.release());
  op->TakeListsOwnership();
  common.journal.HandOver();
  return op;
}
