// The run of the multi-trim of wires: the wires cut at each other and at the cutting bodies,
// the points where a wire meets a cutting body made into bodies, and the partition of every
// wire (a touched wire first replaced by its disconnected copy).

#include <exception>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrDomain.h"
#include "KyrSubdOccurence.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxCatalogNames.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrTopData.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopWireMultiTrimOrx.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"
#include "KyrTopWireMultiTrimBodies.h"

namespace {

constexpr const char* kSource = "KyrTopWireMultiTrimOrx";
constexpr int kWarningModeReport = 701;

using KyrWireMultiTrimBodies::NewBody;
using KyrWireMultiTrimBodies::PublicOf;

}  // namespace

// The run works in stages that must keep their order: wires are cut pairwise, then against the
// cutting bodies, then all are prepared, and only then does PartitionWire divide each one. It
// returns 0 on success. A KyrError is held back until cleaning is done and then thrown again, so
// callers see failure as an exception and not as a return code.
int KyrTopWireMultiTrimOrx::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  if (!_PointBodies) _PointBodies = new KyrListPtrKyrBody();

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* collector = nullptr;
  // Holding the exception here lets the collector be flushed and deleted after the handler, before
  // the error leaves the method.
  std::exception_ptr caught;
  try {
    if (!parameters) KyrSubdBlockThrowInternalError();
    // A collector already present in the parameters is left in use. The local pointer is set only
    // when this run made one, so later tests on it decide whether there is something to detach,
    // flush and delete.
    if (!parameters->_GarbageCollector) {
      collector = new KyrSubdGarbageCollector();
      parameters->_GarbageCollector = collector;
    }
    KyrSubdPerfoMeasureStart("KyrTopWireMultiTrimOrx::Run");
    KyrSubdPerfoCumulMeasureStart(1);

    // With no input body the cuts still need a body to live in. The new one is also kept in
    // _CreatedBody, which tells it apart from a body given by the caller.
    if (!_InputBody) {
      _CreatedBody = NewBody(factory);
      _InputBody = _CreatedBody;
    }
    const int warningMode = GetWarningMode();
    KyrTopData data;
    GetTopData(data);
    KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
    const int keepLyingOnLevel =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_WireMultiTrim_KeepLyingOn") : 0;
    if (_Journal) KyrSubdBlockThrowInternalError();  // the operator ran already
    _Journal = data.GetJournal();

    parameters->SetConfiguration(configuration);
    parameters->_ContainerBody = _InputBody;  // where the engine makes the cells of the cuts
    parameters->_ReportFlag = 1;
    if (warningMode == kWarningModeReport) parameters->_TangentialWarning = KyrSubdBooleanTrue;

    for (int i = 0; i < _WireBodies.GetCount(); ++i) {
      KyrVqBody* body = _WireBodies[i];
      if (!body) KyrSubdBlockThrowInternalError();
      body->EnsureInverseCache(body, kSource, 0);
    }

    // The wires two by two, then each wire against the cutting bodies.
    KyrSubdArrayOccurenceP created;
    const int nbWires = _Wires.GetCount();
    // Starting j at i + 1 cuts each pair once and never a wire with itself: three wires give 0-1,
    // 0-2 and 1-2. The occurrences all gather in one array, which the cutting-body step goes on
    // filling.
    for (int i = 0; i < nbWires; ++i)
      for (int j = i + 1; j < nbWires; ++j) _Wires[i]->IntersectTopology(_Wires[j], &created, nullptr);
    for (int i = 0; i < nbWires; ++i) IntersectAgainstCuttingBodies(i, created);

    for (int i = 0; i < nbWires; ++i) {
      _Wires[i]->Dishermetise();
      _Wires[i]->HomogenizeCuttings(KyrSubdBooleanFalse);
    }
    // Null entries and domains that are not shells, such as points in volume, are passed over
    // here.
    for (int j = 0; j < _CuttingDomains.GetCount(); ++j)
      if (KyrVqShell* shell = _CuttingDomains[j] ? _CuttingDomains[j]->CastToShell() : nullptr)
        shell->Dishermetise();

    KyrSubdArrayVqCellP* tangentCells =
        warningMode == kWarningModeReport ? new KyrSubdArrayVqCellP() : nullptr;
    // PartitionWire stores by index, so each wire needs its slot beforehand. A wire not reached
    // because of an exception keeps a null partition.
    _Partitions.assign(nbWires, nullptr);
    _KeptPieces.assign(nbWires, nullptr);
    // This inner block only frees the tangent cells, then passes the exception on to the outer
    // handler, which does the session cleaning.
    try {
      for (int i = 0; i < nbWires; ++i) PartitionWire(i, keepLyingOnLevel, tangentCells);
      if (tangentCells) EmitTangentCellsWarning(*tangentCells);
    } catch (...) {
      delete tangentCells;
      throw;
    }
    delete tangentCells;

    KyrSubdPerfoCumulMeasureStop(1);
    KyrSubdPerfoMeasureStop();
    // The parameters must let go of the collector made here, because it is deleted further down
    // while they may still be consulted during the session cleaning.
    if (collector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
    // The handler cleans and deletes any session that is not null, so the pointer is cleared once
    // the session is gone.
    session = nullptr;
  } catch (KyrError& error) {
    if (session) {
      session->SubdCleaner(&error);
      delete session;
      session = nullptr;
    }
    caught = std::current_exception();
    for (int i = 0; i < _WireBodies.GetCount(); ++i) {
      if (!_WireBodies[i]) KyrSubdBlockThrowInternalError();
      KyrSubdBooleanCleaner(_WireBodies[i], nullptr, 0, this, nullptr, 1);
    }
  }
  if (collector) {
    collector->Flush();
    delete collector;
  }
  if (caught) std::rethrow_exception(caught);
  return 0;
}

// The wire index counts from 0, while the recorded wire and body numbers count from 1. If wire 0
// meets domain 2 in one point, 3 goes into the numbers and the pair of lists is stored under wire
// 1. Entries at the same position in both lists belong together.
void KyrTopWireMultiTrimOrx::IntersectAgainstCuttingBodies(int wire, KyrSubdArrayOccurenceP& created) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqWire* vq = _Wires[wire];
  KyrRawCollint numbers;
  KyrListPtrKyrBody points;
  for (int j = 0; j < _CuttingDomains.GetCount(); ++j) {
    KyrVqTopology* domain = _CuttingDomains[j];
    const int before = created.GetCount();
    // A shell is intersected with the wire as argument, while for a point the wire is intersected
    // with the vertex of its first cell use. Other domains are skipped.
    if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) {
      shell->IntersectTopology(vq, &created, nullptr);
    } else if (auto* point = domain ? dynamic_cast<KyrVqVertexInVolume*>(domain) : nullptr) {
      KyrVqCell* cell = point->GetNbCellUses() > 0 ? point->GetCellImpl(1) : nullptr;
      KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
      if (vertex) vq->IntersectTopology(vertex, &created, nullptr);
    } else {
      continue;
    }
    // The growth of the shared array tells how many results this domain gave. From 4 to 5, the new
    // one is created[4]; with no growth, or a growth of two, no point body is made, though the
    // occurrences stay in the array.
    if (created.GetCount() != before + 1) continue;
    // One point: it becomes a body of its own, recorded against the cutting body.
    KyrSubdOccurence* occurrence = created[before];
    KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
    KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
    if (!vertex) continue;
    KyrVqBody* body = NewBody(factory);
    KyrDomain* holder = body->CreateDomain(0, 3, 3);
    KyrVqDomain* vqHolder = KyrOrxTopologyImpl::GetImplementVqDomain(holder);
    if (!vqHolder) KyrSubdBlockThrowInternalError();
    vqHolder->AddCell(dynamic_cast<KyrCell*>(vertex->GetInterface()), 1);
    body->AddDomain(holder, 3);
    numbers.Append(j + 1);
    points.Append(PublicOf(body));
    // This member list gathers the point bodies of all wires, whereas the local lists cover just
    // the current wire.
    _PointBodies->Append(PublicOf(body));
  }
  if (numbers.Size() > 0) AddCuttingPoints(wire + 1, &numbers, &points);
}

// An untouched wire is partitioned as it stands. A touched one is duplicated, and the copy takes
// its place in _Wires, so that the wire at index i is the one its partition was computed from.
void KyrTopWireMultiTrimOrx::PartitionWire(int i, int keepLyingOnLevel,
                                           KyrSubdArrayVqCellP* tangentCells) {
  KyrVqWire* wire = _Wires[i];
  if (!wire) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Below this level the touched state is not recomputed, and IsTouched answers from the state the
  // wire already has.
  if (keepLyingOnLevel >= KyrOrxVersionLevel_WireMultiTrim_KeepLyingOn)
    wire->CalculateTouched(configuration, KyrSubdBooleanFalse);
  auto* partition = new KyrSubdArrayArrayEdgePP();
  // Storing the array before it is filled keeps it reachable through the member if
  // ComputePartition throws.
  _Partitions[i] = partition;
  if (!wire->IsTouched()) {
    wire->ComputePartition(partition, tangentCells);
    return;
  }
  KyrTopData data;
  GetTopData(data);
  auto* duplicator = new KyrVqSmartBodyDuplicator(GetFactory(), nullptr, _InputBody, data);
  KyrVqTopology* duplicate = nullptr;
  try {
    duplicate = wire->SmartDuplicate(_InputBody, duplicator);
  } catch (...) {
    // The duplicator is released on both ways out; this branch covers a failed duplication.
    duplicator->Release();
    throw;
  }
  duplicator->Release();
  KyrVqWire* copy = duplicate ? duplicate->CastToWire() : nullptr;
  if (!copy) KyrSubdBlockThrowInternalError();
  // The copy is disconnected before it is partitioned, so the partition describes the disconnected
  // wire.
  copy->Disconnect();
  copy->ComputePartition(partition, tangentCells);
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_MultiTrimWV_Vertices") : 0;
  if (level >= KyrOrxVersionLevel_MultiTrimWV_Vertices && GetNbCuttingPoints(i + 1) > 0) {
    KyrRawCollint numbers;
    KyrListPtrKyrBody points;
    // The points are read into local lists before the old wire's record is removed. The copy is
    // then put in place before they are added again, so number i + 1 already stands for the copy.
    GetCuttingPoints(i + 1, &numbers, &points);
    if (!_CuttingPoints) KyrOrxnull(kSource, __LINE__);
    RemoveCuttingPointsOf(wire);
    _Wires[i] = copy;
    AddCuttingPoints(i + 1, &numbers, &points);
    return;
  }
  _Wires[i] = copy;
}

// The warning carries clones of the tangent cells, gathered in a new body that serves as its
// location. With no cells, no warning is issued.
void KyrTopWireMultiTrimOrx::EmitTangentCellsWarning(KyrSubdArrayVqCellP& cells) {
  if (cells.GetCount() == 0) return;
  KyrGeoFactory* factory = GetFactory();
  KyrVqBody* body = NewBody(factory);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrCloneManager manager(factory, 100, parameters ? parameters->_SoftwareConfiguration : nullptr);
  // Every cell is added before the single run of the manager, and images can be read only
  // afterwards.
  for (int k = 0; k < cells.GetCount(); ++k) manager.Add(cells[k]->GetInterface());
  manager.Run();
  KyrListPtrKyrCell images;
  // A cell whose image is missing or is not a KyrCell is left out, so there may be fewer images
  // than cells.
  for (int k = 0; k < cells.GetCount(); ++k)
    if (auto* image = dynamic_cast<KyrCell*>(manager.ReadImage(cells[k]->GetInterface())))
      images.Append(image);
  KyrRawCollint orientations;
  orientations.Append(1);
  KyrTopData data;
  GetTopData(data);
  KyrListPtrKyrDomain domains;
  // If no tool is obtained, the warning is still issued and located on the body.
  if (KyrTopToolsCreateDomains* tool =
          KyrCreateTopCreateDomains(PublicOf(body), images, orientations, &domains, data)) {
    tool->Run();
    tool->Release();
  }
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInHybOpWarningTangentDesignCells_ERR_6611",
                                        kKyrTopologicalOperatorsCatalog);
  diagnosis->AddLocation(PublicOf(body));
  AppendWarning(diagnosis);
}
