// The run of the body checker: the filling of the engine with the body, the choice of what to
// check, and the intersection, interiority and connection checks.

#include <exception>
#include <memory>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrDiffMathBoxForFaces.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIPGMHybClashBodyChecker.h"
#include "KyrMathBox.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxnull.h"
#include "KyrPAD.h"
#include "KyrPoint.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVq_NOrx.h"

namespace {

constexpr const char* kName = "KyrCheckerBodyImpl";
constexpr uint32_t kVoBFacePairs = 0x1u;
constexpr uint32_t kVoBDownToFaces = 0x8u;
constexpr uint32_t kVertexCollected = 0x10u;

KyrVqCell* Impl(KyrCell* cell) {
  return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
}

KyrCell* Itf(KyrVqCell* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// The check level of the candidate pairs: 2 (down to faces) when "AutocheckUntilFaces" is set,
// read once per process.
int LevelFromEnvironment() {
  static KyrReadOnce<int> level;
  return level.Get([] { return KyrGetEnv("AutocheckUntilFaces") ? 2 : 1; });
}

KyrMathBox BoxOf(KyrCell* cell) {
  KyrMathBox box;
  if (KyrVqCell* vq = Impl(cell)) vq->GetBoundingBox(box);
  return box;
}

}  // namespace

bool KyrCheckerBodyImpl::GoesOn(KyrSubdBoolean answer) const {
  return answer == KyrSubdBooleanTrue || GetExhaustiveCheck();
}

KyrCellHashTable* KyrCheckerBodyImpl::BlockTableOf(KyrCell* cell) const {
  if (!cellsTable_ || !cell) return nullptr;
  return static_cast<KyrCellHashTable*>(cellsTable_->LocateAssoc(cell));
}

// ---- The run ----------------------------------------------------------------------------

int KyrCheckerBodyImpl::Run() {
  KyrVqBody* body = GetVqBodyToCheck();
  if (!body) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("CheckerBody", "", 0))
    dump->Save(body->GetInterface(), nullptr, "", 1);

  auto vertices = std::make_unique<KyrSubdArrayOccurenceP>(2);
  KyrTopOperator* op = GetTopOperator();
  if (!op) KyrSubdBlockThrowInternalError(0x2000d);
  multiVolume_ = new KyrSubdMultiVolume();
  KyrGeoFactory* factory = op->GetFactory();
  if (!multiVolume_ || !factory || !KyrSubdOccurence::IsLive(multiVolume_))
    KyrSubdBlockThrowInternalError(0x2000d);

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* result = GetResultBody();
  // Without a collector of its own session, the run installs one: the engine objects that the
  // checks and the clean-ups hand over are then freed once, when the run ends.
  KyrSubdGarbageCollector* ownCollector = nullptr;
  if (parameters && !parameters->_GarbageCollector) {
    ownCollector = new KyrSubdGarbageCollector();
    parameters->_GarbageCollector = ownCollector;
  }
  auto dropCollector = [&] {
    if (!ownCollector) return;
    if (parameters->_GarbageCollector == ownCollector) parameters->_GarbageCollector = nullptr;
    ownCollector->Flush();
    delete ownCollector;
    ownCollector = nullptr;
  };
  std::unique_ptr<KyrSubdArrayOccurenceP> occurrences;
  std::exception_ptr kept;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->SetConfiguration(op->GetSoftwareConfiguration());
    parameters->_OperationType = KyrSubdOperationCheckAutoIntersection;
    parameters->_Journal = op->GetJournal();
    occurrences = std::make_unique<KyrSubdArrayOccurenceP>(4);
    parameters->_CurrentOccurences = occurrences.get();
    SetFactory(factory);
    ::SetFactory(factory);
    if (!result || !result->IsBody()) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->_ContainerBody = result;

    if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, kName, 1);
    multiVolume_->FillWithBody(body);
    multiVolume_->ActivateVerticesInFace(vertices.get());

    CreateSubdVertices();
    PrepareCellsToCheck();
    if (GetNbOfCorrespondence() > 0) {
      if (!differenceBox_) differenceBox_ = std::make_unique<KyrMathBox>();
      for (int i = 1; i <= differenceCells_.Size(); ++i)
        differenceBox_->AddInside(BoxOf(differenceCells_[i]));
    }

    KyrSubdBoolean intersections = CheckIntersections();
    KyrSubdBoolean interiorities = KyrSubdBooleanTrue;
    if (intersections == KyrSubdBooleanTrue || GetExhaustiveCheck())
      interiorities = CheckInteriorities();
    KyrSubdBoolean connections = KyrSubdBooleanTrue;
    if ((intersections == KyrSubdBooleanTrue && interiorities == KyrSubdBooleanTrue) ||
        GetExhaustiveCheck())
      connections = CheckConnections();
    const bool valid = intersections == KyrSubdBooleanTrue && interiorities == KyrSubdBooleanTrue &&
                       connections == KyrSubdBooleanTrue;
    SetLogicalResult(valid ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);

    KyrSubdVertexInFace::DestroyArray(vertices.get());
    if (result->GetUpwardLinksBody() != result) result->EnsureInverseCache(result, kName, 1);
    result->KeepUpwardLinksInsideBoundaries();
    if (op->GetFreezeMode() == KyrBodyFreezeMode_On) result->CompletedFreeze(op);
    ReleaseSubdVertices();
    if (KyrOrxJournalList* journal = op->GetJournal()) journal->Tass();
    parameters->ResetInterTopoShells();
    parameters->_CurrentOccurences = nullptr;
    occurrences.reset();
    dropCollector();
    session->SubdCleaner(nullptr);
    delete session;
    session = nullptr;
  } catch (KyrError& error) {
    // The engine data that the failed check left on the bodies is cleaned while the session and
    // its collector still hold it, then the session closes with the error.
    if (parameters) parameters->_CurrentOccurences = nullptr;
    KyrSubdVertexInFace::DestroyArray(vertices.get());
    body->SubdCleaner(KyrSubdBooleanTrue, "Compatible(VqBody::Error)");
    ReleaseSubdVertices();
    if (result && result->GetInterface()) {
      KyrSubdBooleanCleaner(result, nullptr, 1, op, nullptr, 1);
      KyrTopOperator::CleanNewerUnused(result->GetInterface());
    }
    dropCollector();
    session->SubdCleaner(&error);
    delete session;
    session = nullptr;
    KyrOrxOutput::GetOut() << error.GetText().c_str() << "\n";
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  } catch (...) {
    if (session) {
      if (parameters) parameters->_CurrentOccurences = nullptr;
      dropCollector();
      session->SubdCleaner(nullptr);
      delete session;
    }
    DropMultiVolume();
    throw;
  }
  DropMultiVolume();
  vertices.reset();
  if (kept) std::rethrow_exception(kept);
  return 0;
}

// ---- Subdivision vertices ---------------------------------------------------------------

void KyrCheckerBodyImpl::CreateSubdVertices() {
  if (!createdVertices_) createdVertices_ = new KyrSubdArrayOccurenceP(2);
  if (!multiVolume_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSubdArrayVqVertexP& vertices = multiVolume_->GetVertices();
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrVqVertex* vertex = vertices[i];
    KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
    if (!vertex || vertex->HasStateBits(kVertexCollected) || !point)
      KyrSubdBlockThrowInternalError(0x2000d);
    if (differenceBox_ && !differenceBox_->IsContaining(point->GetMathPoint(), resolution_))
      continue;
    auto* subd = new KyrSubdVertex(point);
    vertex->LinkOccurence(subd);
    createdVertices_->Add(subd);
  }
}

void KyrCheckerBodyImpl::ReleaseSubdVertices() {
  if (createdVertices_) {
    for (int i = 0; i < createdVertices_->GetCount(); ++i) {
      KyrSubdOccurence* subd = (*createdVertices_)[i];
      KyrVqCell* vertex = subd ? subd->GetClass() : nullptr;
      if (!subd || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
      vertex->RemoveOccurence(subd, 0);
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(subd);
    }
    delete createdVertices_;
    createdVertices_ = nullptr;
  }
  KyrVqBody* result = GetResultBody();
  if (result && result->GetNbDomains() == 0)
    KyrTopOperator::CleanNewerUnused(result->GetInterface());
}

// ---- Cells to check ---------------------------------------------------------------------

void KyrCheckerBodyImpl::PrepareCellsToCheck() {
  KyrTopOperator* op = GetTopOperator();
  KyrSoftwareConfiguration* configuration = op ? op->GetSoftwareConfiguration() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  // A platform error of the analysis of the correspondences goes on once the whole preparation
  // is made.
  std::exception_ptr kept;
  if (dynamic_) {
    if (newCells_.size() != oldCells_.size()) KyrSubdBlockThrowInternalError(0x2000d);
    KyrListPtrKyrCell work;
    KyrListPtrKyrDomain domains;
    KyrListPtrKyrCell disappeared;
    try {
      for (size_t i = 0; i < newCells_.size(); ++i) {
        KyrListPtrKyrCell* newCells = newCells_[i].get();
        KyrListPtrKyrCell* oldCells = oldCells_[i].get();
        if (!newCells || !oldCells || !volumesToCheck_ || !facesToCheck_) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        int smallest = 3;
        bool newFace = false;
        const bool appeared = newCells->Size() == 1 && oldCells->Size() == 0;
        const bool oneToOne = newCells->Size() == 1 && oldCells->Size() == 1;
        for (int k = 1; k <= newCells->Size(); ++k) {
          KyrCell* cell = (*newCells)[k];
          KyrVqCell* vq = Impl(cell);
          if (!vq) {
            KyrOrxnull(__FILE__, __LINE__);
            continue;
          }
          const int dimension = vq->GetDimension();
          if (dimension < smallest) smallest = dimension;
          if (dimension >= 1 && dimension <= 3) work.Append(cell);
          if (dimension == 3) volumesToCheck_->Insert(cell);
          if (dimension == 2) {
            newFace = true;
            facesToCheck_->Insert(cell);
            if (appeared) {
              appearedFaces_->Insert(cell);
              if (level >= KyrOrxVersionLevel_AutoCheck_FilterIntersectionOnInputBody) {
                if (!facesToFilter_)
                  facesToFilter_ = std::make_unique<KyrOrxHashTableWithAssoc>(10);
                facesToFilter_->Insert(cell, cell);
              }
            }
          }
        }
        if (!(newFace && oneToOne)) {
          differenceCells_.Append(*newCells);
          differenceCells_.Append(*oldCells);
        }
        const int toGo = smallest - 1 > 0 ? smallest - 1 : 0;
        KyrPAD analysis(*oldCells, *newCells);
        analysis.SetDimensionToGo(toGo);
        analysis.Run();
        int cellType = 0;
        int domainType = 0;
        if (toGo == 2) {
          cellType = 7;
          domainType = 8;
        } else if (toGo == 1) {
          cellType = 4;
          domainType = 5;
        } else if (toGo == 0) {
          cellType = 1;
        }
        if (toGo == 1 && oneToOne) {
          KyrCell* oldCell = (*oldCells)[1];
          KyrCell* newCell = (*newCells)[1];
          KyrDiffMathBoxForFaces difference(op ? op->GetFactory() : nullptr,
                                            dynamic_cast<KyrFace*>(oldCell),
                                            dynamic_cast<KyrFace*>(newCell), &analysis);
          difference.Run();
          const KyrMathBox box = difference.GetResultMathBox();
          if (!differenceBox_) differenceBox_ = std::make_unique<KyrMathBox>();
          differenceBox_->AddInside(box);
          if (level >= KyrOrxVersionLevel_AutoCheck_DiffMathBoxFilter) {
            if (!faceDifferenceBoxes_) {
              faceDifferenceBoxes_ = std::make_unique<KyrOrxHashTableWithAssoc>(
                  2 * static_cast<int>(newCells_.size()));
            }
            if (!faceDifferenceBoxes_->Locate(newCell))
              faceDifferenceBoxes_->Insert(newCell, new KyrMathBox(box));
          }
          if (level >= KyrOrxVersionLevel_AutoCheck_FilterIntersectionOnInputBody) {
            if (!facesToFilter_) facesToFilter_ = std::make_unique<KyrOrxHashTableWithAssoc>(10);
            facesToFilter_->Insert(newCell, oldCell);  // a face already there keeps its own
          }
        }
        if (cellType) {
          for (int k = 0; k < analysis.GetNbElements(1, cellType); ++k) {
            auto* element = dynamic_cast<KyrCell*>(analysis.GetIthElement(k, 1, cellType, 0));
            KyrVqCell* vq = Impl(element);
            if (!vq) continue;
            if (vq->GetDimension() == 1 || vq->GetDimension() == 2) work.Append(element);
            if (vq->GetDimension() == 2) facesToCheck_->Insert(element);
          }
          for (int k = 0; k < analysis.GetNbElements(-1, cellType); ++k) {
            if (auto* gone = dynamic_cast<KyrCell*>(analysis.GetIthElement(k, -1, cellType, 0)))
              disappeared.Append(gone);
          }
        }
        if (domainType) {
          for (int k = 0; k < analysis.GetNbElements(1, domainType); ++k) {
            if (auto* domain =
                    dynamic_cast<KyrDomain*>(analysis.GetIthElement(k, 1, domainType, 0)))
              domains.Append(domain);
          }
        }
      }
    } catch (KyrError&) {
      kept = std::current_exception();
    }
    if (!cellsTable_) {
      const int n = work.Size();
      cellsTable_ = std::make_unique<KyrOrxHashTableWithAssoc>(n + n / 2);
    }
    for (int k = 1; k <= work.Size(); ++k) {
      KyrVqCell* vq = Impl(work[k]);
      KyrVqVolume* volume = vq ? vq->CastToVolume() : nullptr;
      if (!volume) {
        cellsTable_->Insert(work[k], nullptr);
        continue;
      }
      std::unique_ptr<KyrBoundaryIterator> iterator(volume->CreateBoundaryIterator());
      while (KyrCell* below = iterator ? iterator->Next(nullptr, nullptr, nullptr) : nullptr)
        cellsTable_->Insert(below, nullptr);
    }
    if (!domainsToCheck_) {
      const int n = domains.Size();
      domainsToCheck_ = std::make_unique<KyrOrxHashTableWithAssoc>(n + n / 2);
    }
    for (int k = 1; k <= domains.Size(); ++k) domainsToCheck_->Insert(domains[k], nullptr);
  } else if (local_) {
    if (!cellsTable_) {
      const int n = cellsToCheck_.Size();
      cellsTable_ = std::make_unique<KyrOrxHashTableWithAssoc>(n + n / 2);
    }
    for (int k = 1; k <= cellsToCheck_.Size(); ++k) {
      KyrCell* cell = cellsToCheck_[k];
      KyrVqCell* vq = Impl(cell);
      if (!vq) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (vq->GetDimension() == 2) facesToCheck_->Insert(cell);
      if (vq->GetDimension() == 3) volumesToCheck_->Insert(cell);
      cellsTable_->Insert(cell, nullptr);
    }
  } else if (!dynamic_ && !local_) {
    KyrBody* body = GetBodyToCheck();
    if (body) {
      volumesToCheck_.reset(body->GetAllCells(3));
      facesToCheck_.reset(body->GetAllCells(2));
    }
  }
  for (size_t b = 0; b < blocks_.size(); ++b) {
    KyrListPtrKyrCell* block = blocks_[b].get();
    if (!block) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const int n = block->Size();
    auto table = std::make_unique<KyrCellHashTable>(n + n / 2);
    for (int k = 1; k <= n; ++k) table->Insert((*block)[k]);
    if (cellsTable_) {
      for (int k = 1; k <= n; ++k) {
        if (!cellsTable_->ReplaceAssoc((*block)[k], table.get()))
          cellsTable_->Insert((*block)[k], table.get());
      }
    }
    blockTables_.push_back(std::move(table));
  }
  if (kept) {
    try {
      std::rethrow_exception(kept);
    } catch (KyrError& error) {
      error.SetSource(__FILE__, __LINE__);
      throw;
    }
  }
}

// ---- Intersections ----------------------------------------------------------------------

KyrSubdBoolean KyrCheckerBodyImpl::CheckIntersections() {
  KyrTopOperator* op = GetTopOperator();
  KyrGeoFactory* factory = op ? op->GetFactory() : nullptr;
  if (!factory) KyrSubdBlockThrowInternalError(0x2000d);
  auto first = std::make_unique<KyrSubdArrayOccurenceP>(50);
  auto second = std::make_unique<KyrSubdArrayOccurenceP>(50);
  auto sortFirst = std::make_unique<KyrSubdArrayOccurenceP>(50);
  auto sortSecond = std::make_unique<KyrSubdArrayOccurenceP>(50);
  const uint32_t word = vobControl_ ? vobControl_->GetWord() : 0u;
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  try {
    KyrSubdBoolean clash = KyrSubdBooleanFalse;
    if (vobControl_ && (word & kVoBFacePairs))
      clash = GetVoBFacePairs(GetBodyToCheck(), first.get(), second.get());
    if (!multiVolume_) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrSubdBooleanFalse;
    }
    int level = LevelFromEnvironment();
    if (word & kVoBDownToFaces) level = 2;
    if (clash != KyrSubdBooleanTrue) {
      multiVolume_->SortIntersectionsToCheckGlobal(cellsTable_.get(), level, first.get(),
                                                   second.get(), differenceBox_.get());
    } else {
      multiVolume_->SortIntersectionsToCheckGlobal(cellsTable_.get(), level, sortFirst.get(),
                                                   sortSecond.get(), differenceBox_.get());
      for (int i = 0; i < sortFirst->GetCount(); ++i) {
        KyrSubdOccurence* a = (*sortFirst)[i];
        KyrSubdOccurence* b = i < sortSecond->GetCount() ? (*sortSecond)[i] : nullptr;
        if (!a || !b) KyrSubdBlockThrowInternalError(0x2000d);
        KyrVqCell* ca = a->GetClass();
        KyrVqCell* cb = b->GetClass();
        if (!ca || !cb) {
          KyrOrxnull(__FILE__, __LINE__);
          return KyrSubdBooleanFalse;
        }
        if (ca->CastToEdge() && cb->CastToEdge()) {
          first->Add(a);
          second->Add(b);
        }
      }
    }

    KyrSubdCheckParameters parameters(factory, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
    auto vertices = std::make_unique<KyrSubdArrayOccurenceP>(5);
    KyrSoftwareConfiguration* configuration = op->GetSoftwareConfiguration();
    const int boxLevel =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_AutoCheck_DiffMathBoxFilter")
                      : 0;
    for (int i = 0; i < first->GetCount(); ++i) {
      if (answer != KyrSubdBooleanTrue && !GetExhaustiveCheck()) break;
      KyrSubdOccurence* a = (*first)[i];
      KyrSubdOccurence* b = i < second->GetCount() ? (*second)[i] : nullptr;
      if (!a) KyrSubdBlockThrowInternalError(0x2000d);
      KyrCell* ca = a ? Itf(a->GetClass()) : nullptr;
      KyrCell* cb = b ? Itf(b->GetClass()) : nullptr;
      if (!ca || !cb) {
        KyrOrxnull(__FILE__, __LINE__);
        return KyrSubdBooleanFalse;
      }
      if (boxLevel >= KyrOrxVersionLevel_AutoCheck_DiffMathBoxFilter && !FilterPairByBoxes(ca, cb))
        continue;
      if (vobControl_ && vobModifiedEdges_ && Impl(ca)->CastToEdge() && Impl(cb)->CastToEdge()) {
        bool anyEdge = false;
        for (int e = 0; e < vobModifiedEdges_->Size() && !anyEdge; ++e) {
          KyrVqCell* edge = Impl(vobModifiedEdges_->Get(e));
          anyEdge = edge && edge->CastToEdge();
        }
        if (anyEdge && !vobModifiedEdges_->Locate(ca) && !vobModifiedEdges_->Locate(cb)) continue;
      }
      KyrCellHashTable* block = BlockTableOf(ca);
      if (block && block->Locate(cb)) continue;
      const KyrSubdBoolean valid =
          a->CheckGeometricIntersectionNoBox(&parameters, b, vertices.get(), nullptr, vobControl_,
                                             facesToFilter_.get(), KyrSubdBooleanFalse, nullptr, 1);
      if (valid != KyrSubdBooleanTrue) {
        answer = KyrSubdBooleanFalse;
        if (keepInvalidCells_) {
          invalidIntersections_.Append(ca);
          invalidIntersections_.Append(cb);
        }
      }
    }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return answer;
}

unsigned char KyrCheckerBodyImpl::FilterPairByBoxes(KyrCell* a, KyrCell* b) {
  if (!a || !b) return 1;
  const KyrMathBox boxA = BoxOf(a);
  const KyrMathBox boxB = BoxOf(b);
  if (appearedFaces_ && (appearedFaces_->Locate(a) || appearedFaces_->Locate(b)))
    return boxA.Intersects(boxB, resolution_) ? 1 : 0;
  if (!faceDifferenceBoxes_) return 1;
  auto* differenceA = static_cast<KyrMathBox*>(faceDifferenceBoxes_->LocateAssoc(a));
  auto* differenceB = static_cast<KyrMathBox*>(faceDifferenceBoxes_->LocateAssoc(b));
  if (!differenceA && !differenceB) return 1;
  if (!differenceA) return differenceB->Intersects(boxA, resolution_) ? 1 : 0;
  if (differenceA->Intersects(boxB, resolution_)) return 1;
  return differenceB && differenceB->Intersects(boxA, resolution_) ? 1 : 0;
}

KyrSubdBoolean KyrCheckerBodyImpl::GetVoBFacePairs(KyrBody* body, KyrSubdArrayOccurenceP* first,
                                                   KyrSubdArrayOccurenceP* second) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrSubdBooleanFalse;
  }
  for (int i = 1; i <= vq->GetNbDomains(); ++i) {
    KyrVqDomain* domain = vq->GetDomainImpl(i);
    if (domain &&
        (domain->CastToWire() || domain->CastToVertexInFace() || domain->CastToVertexInVolume()))
      return KyrSubdBooleanFalse;
  }
  KyrListPtrKyrCell gathered(cellsToCheck_);
  for (const auto& cells : newCells_) gathered.Append(*cells);
  bool anyFace = false;
  for (int i = 1; i <= gathered.Size() && !anyFace; ++i) {
    KyrVqCell* cell = Impl(gathered[i]);
    anyFace = cell && cell->CastToFace();
  }
  if (!anyFace) return KyrSubdBooleanFalse;

  // The clash check answers TRUE once it ran, with the pairs it found (none when no face
  // clashes); a check that could not be made or run leaves the pairs to the engine's sort.
  KyrTopOperator* op = GetTopOperator();
  KyrIPGMHybClashBodyChecker* checker = nullptr;
  KyrIPGMHybClashFacePairIterator* pairs = nullptr;
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  try {
    checker = KyrPGMCreateHybClashBodyChecker(body, op ? op->GetSoftwareConfiguration() : nullptr);
    unsigned char found = 0;
    if (checker) {
      checker->SetInputCells(gathered, 1);
      if (checker->Run(1, found) >= 0) answer = KyrSubdBooleanTrue;
    }
    if (answer == KyrSubdBooleanTrue && found) {
      if (!first || !second) {
        KyrOrxnull(__FILE__, __LINE__);
        answer = KyrSubdBooleanFalse;
      } else {
        pairs = checker->CreateFacePairIterator();
      }
      if (pairs) pairs->Start();
      for (; pairs && !pairs->IsEnd(); pairs->Next()) {
        KyrVqCell* a = Impl(pairs->GetFirstFace());
        KyrVqCell* b = Impl(pairs->GetSecondFace());
        KyrVqFace* faceA = a ? a->CastToFace() : nullptr;
        KyrVqFace* faceB = b ? b->CastToFace() : nullptr;
        KyrSubdFaceSurface* subdA = faceA ? faceA->GetSubdFace() : nullptr;
        KyrSubdFaceSurface* subdB = faceB ? faceB->GetSubdFace() : nullptr;
        if (!subdA || !subdB) {
          KyrOrxnull(__FILE__, __LINE__);
          answer = KyrSubdBooleanFalse;
          break;
        }
        first->Add(subdA);
        second->Add(subdB);
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (pairs) pairs->Release();
      if (checker) checker->Release();
      throw;
    }
    error.Flush();
    answer = KyrSubdBooleanFalse;
  }
  if (pairs) pairs->Release();
  if (checker) checker->Release();
  return answer;
}

// ---- Interiorities ----------------------------------------------------------------------

KyrSubdBoolean KyrCheckerBodyImpl::CheckInteriorities() {
  if (!volumesToCheck_ || !facesToCheck_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrSubdBooleanFalse;
  }
  KyrListPtr pairs;
  KyrListPtr* issues = keepInvalidCells_ ? &pairs : nullptr;
  const int exhaustive = GetExhaustiveCheck();
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  auto keepIssues = [&] {
    for (int i = 1; i <= pairs.Size(); ++i) {
      auto* domain = static_cast<KyrVqDomain*>(pairs[i]);
      interiorityIssues_.Append(domain ? static_cast<KyrDomain*>(domain->GetInterface()) : nullptr);
    }
    pairs.RemoveAll();
  };
  for (int i = 0; i < volumesToCheck_->Size(); ++i) {
    if (answer != KyrSubdBooleanTrue && !exhaustive) break;
    KyrCell* volume = volumesToCheck_->Get(i);
    KyrVqVolume* vq = volume ? KyrOrxTopologyImpl::GetImplementVqVolume(volume) : nullptr;
    KyrSubdVolume* subd = vq ? vq->GetSubdVolume() : nullptr;
    if (!subd) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrSubdBooleanFalse;
    }
    std::unique_ptr<KyrOrxHashTable> shells;
    if (domainsToCheck_) {
      shells = std::make_unique<KyrOrxHashTable>(domainsToCheck_->Size());
      for (int k = 0; k < domainsToCheck_->Size(); ++k) shells->Insert(domainsToCheck_->GetKey(k));
    }
    if (subd->CheckShellsInclusion(shells.get(), keepInvalidCells_ ? &interiorityIssues_ : nullptr,
                                   exhaustive) != KyrSubdBooleanTrue)
      answer = KyrSubdBooleanFalse;
  }
  for (int i = 0; i < facesToCheck_->Size(); ++i) {
    if (answer != KyrSubdBooleanTrue && !GetExhaustiveCheck()) return answer;
    KyrCell* face = facesToCheck_->Get(i);
    if (BlockTableOf(face)) continue;
    KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    KyrSubdFace* subd = vq ? vq->GetSubdFace() : nullptr;
    if (!subd) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrSubdBooleanFalse;
    }
    if (KyrSubdFace::AutocheckDomainsInteriority(subd, domainsToCheck_.get(), issues, exhaustive,
                                                 differenceBox_.get()) != 1)
      answer = KyrSubdBooleanFalse;
    keepIssues();
  }
  return answer;
}

// ---- Connections ------------------------------------------------------------------------

KyrSubdBoolean KyrCheckerBodyImpl::CheckConnections() {
  auto all = std::make_unique<KyrSubdArrayOccurenceP>(10);
  auto listed = std::make_unique<KyrSubdArrayOccurenceP>(10);
  if (!facesToCheck_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrSubdBooleanFalse;
  }
  KyrSubdBoolean answer = KyrSubdBooleanTrue;
  try {
    for (int i = 0; i < facesToCheck_->Size(); ++i) {
      if (answer != KyrSubdBooleanTrue && !GetExhaustiveCheck()) break;
      KyrCell* face = facesToCheck_->Get(i);
      if (BlockTableOf(face)) continue;
      KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
      KyrSubdFace* subd = vq ? vq->GetSubdFace() : nullptr;
      if (!subd) {
        KyrOrxnull(__FILE__, __LINE__);
        return KyrSubdBooleanFalse;
      }
      subd->GetBoundaries(*all, -1, KyrSubdBooleanFalse);
      KyrSubdArrayOccurenceP* used = all.get();
      if (cellsTable_) {
        for (int k = 0; k < all->GetCount(); ++k) {
          KyrSubdOccurence* boundary = (*all)[k];
          if (!boundary) KyrSubdBlockThrowInternalError(0x2000d);
          if (cellsTable_->Locate(Itf(boundary->GetClass()))) listed->Add(boundary);
        }
        used = listed.get();
      }
      if (subd->AutocheckDisconnection(used) != 1) answer = KyrSubdBooleanFalse;
      all->Reset();
      listed->Reset();
    }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  return answer;
}
