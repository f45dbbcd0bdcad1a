// The relimitation of the wires of a body by the volumes of a trimming body: the wires are cut
// by the shells of the trimming body, copied into a work body and disconnected at their cuts,
// and the pieces on the side asked for, or on the boundary, are rebuilt into new wires.

#include <cmath>
#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRelimitRun.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayWireLimitsP.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutOnFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSubdWireLimits.h"
#include "KyrSubdWireRelimit.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {

[[noreturn]] void Abort(int line) {
  throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdRelimitSkin", line);
}

// A cut vertex was matched with the trimming body by the intersection: it has twin data.
bool IsCut(KyrSubdBoundingVertex* v) { return v && v->GetTwinData() != nullptr; }

KyrMathPoint PointOf(KyrSubdBoundingVertex* v) {
  KyrPointOnEdgeCurve* point = v ? v->GetPOEC() : nullptr;
  if (!point) KyrSubdBlockThrowInternalError(0x2000d);
  return point->GetMathPoint();
}

KyrVqEdge* ModelEdgeOf(KyrSubdBoundingEdge* edge) {
  KyrVqCell* cell = edge->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError(0x2000d);
  return model;
}

KyrVqVertex* ModelVertexOf(KyrSubdBoundingVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

// The orientation of the model edge of `edge` in a wire rebuilt along the piece.
short OrientationOf(KyrSubdBoundingEdge* edge, KyrVqEdge* model) {
  const int a = edge->GetOriVsEdgeDomain();
  const int b = edge->GetOriVsClass();
  if (a == 2 || b == 2) KyrSubdBlockThrowInternalError(0x2000d);
  short o = static_cast<short>(a * b);
  if (model->GetGeometryOrientation() != 1) o = static_cast<short>(-o);
  if (o != 1 && o != -1) KyrSubdBlockThrowInternalError(0x2000d);
  return o;
}

// The bounding edges of the piece of `record`, from the edge of its start vertex on.
std::vector<KyrSubdBoundingEdge*> PieceEdges(KyrSubdWireLimits* record) {
  KyrSubdBoundingVertex* start = record->GetStart();
  KyrSubdBoundingVertex* end = record->GetEnd();
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError(0x2000d);
  auto* edge = dynamic_cast<KyrSubdBoundingEdge*>(start->GetEdge());
  std::vector<KyrSubdBoundingEdge*> edges;
  while (edge) {
    edges.push_back(edge);
    KyrSubdBoundingVertex* s = nullptr;
    KyrSubdBoundingVertex* t = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(s, t);
    if (t == end) return edges;
    edge = edge->GetNextInEdgeDomainBis();
    if (edge && edge == edges.front()) break;
  }
  KyrSubdBlockThrowInternalError(0x2000d);
}

// The journal through which the error body finds the origin of `last`. The work body shares
// the cells of an unfrozen input wire, so the disconnection at the cuts replaces such an input
// edge in place and takes it out of its factory; the journal still traces the pieces back to it,
// but a removed edge cannot go into a new body. When that removed edge is the one origin the
// journal gives, no journal is handed and the error is located on the piece's own edge.
KyrOrxJournalList* OriginJournal(KyrSubdBoundingEdge* last, KyrOrxJournalList* journal) {
  KyrVqCell* cell = last->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!journal || !model || model->IsFrozen()) return journal;
  KyrListPtrKyrIOrxObject firsts;
  journal->FindFirsts(model->GetInterface(), firsts, 2);
  KyrCell* origin = nullptr;
  int others = 0;
  for (int f = 1; f <= firsts.Size(); ++f) {
    auto* first = dynamic_cast<KyrEdge*>(firsts[f]);
    if (!first || first == model->GetInterface()) continue;
    ++others;
    origin = first;
  }
  KyrOrxObject* impl = others == 1 ? origin->GetImpl() : nullptr;
  if (impl && (impl->IsBeingRemoved() || !impl->GetContainer())) return nullptr;
  return journal;
}

// The ambiguous position of the piece ending with `last`, located on the body of its origin.
[[noreturn]] void Ambiguous(KyrSubdBoundingEdge* last, KyrTopologicalOperator* op, int line) {
  KyrBody* input = nullptr;
  KyrBody* location =
      last->BuildBodyForErrorFromOrigin(OriginJournal(last, op->GetJournal()), op->GetFactory(),
                                        op->GetSoftwareConfiguration(), input);
  KyrTopOpInError error("TopOpInRelimitByVolumeAmbiguousWirePositionning_ERR_6269",
                        "KyrTopologicalOperators");
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInRelimitByVolumeAmbiguousWirePositionning_ERR_6269",
                                        "KyrTopologicalOperators");
  if (location) diagnosis->AddLocation(location, input);
  error.AddDiagnosis(diagnosis);  // the error takes the maker's reference
  error.SetSource("KyrSubdRelimitSkin", line);
  throw error;
}

}  // namespace

void KyrTopologicalOperator::GenerateSubWiresVsVolumes(KyrVqBody* trimming, KyrVqBody* work,
                                                       int mode, KyrBody* result) {
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  if (!trimming || !work || !vqResult) KyrSubdBlockThrowInternalError(0x2000d);
  KyrGeoFactory* factory = GetFactory();
  const double tolerance = (factory ? factory->GetResolution() : 0.0) * std::sqrt(2.0);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  const bool mixed =
      configuration && configuration->GetOrxLevel("Orx_Versionning_Relimit_MixedSolution") >=
                           KyrOrxVersionLevel_Relimit_MixedSolution;
  KyrOrxJournalList* journal = GetJournal();
  std::vector<KyrSubdVolume*> volumes;
  {
    KyrVqBodyIterator it(trimming);
    while (KyrVqVolume* volume = it.NextVolume()) {
      KyrSubdVolume* engine = volume->GetSubdVolume();
      if (!engine) KyrSubdBlockThrowInternalError(0x2000d);
      volumes.push_back(engine);
    }
  }
  KyrSubdArrayWireLimitsP records(5);
  auto dropRecords = [&](int line) {
    for (int r = 0; r < records.GetCount(); ++r) {
      if (!records[r]) Abort(line);
      delete records[r];
    }
    records.RemoveAllFrom(0);
  };
  try {
    KyrVqBodyIterator it(work);
    while (KyrVqWire* wire = it.NextWire()) {
      if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
      KyrSubdBoundingEdge* first = wire->GetFirstEdge();
      if (!first) KyrSubdBlockThrowInternalError(0x2000d);
      std::vector<KyrSubdBoundingEdge*> edges;
      for (KyrSubdBoundingEdge* e = first; e;) {
        edges.push_back(e);
        e = e->GetNextInEdgeDomainBis();
        if (e == first) break;
      }
      const int n = static_cast<int>(edges.size());
      const bool closed = wire->IsClosed() != 0;
      auto limits = [&](int i, KyrSubdBoundingVertex*& s, KyrSubdBoundingVertex*& t) {
        edges[i]->RetrieveLimitsVsEdgeDomain(s, t);
      };
      // A closed wire is walked from its first cut vertex, if it has one.
      int start = 0;
      bool anyCut = !closed;
      if (closed) {
        for (int i = 0; i < n && !anyCut; ++i) {
          KyrSubdBoundingVertex *s = nullptr, *t = nullptr;
          limits(i, s, t);
          if (IsCut(s)) {
            start = i;
            anyCut = true;
          }
        }
      }
      int handled = 0;
      int i = start;
      while (handled < n) {
        KyrSubdBoundingVertex* pieceStart = nullptr;
        KyrSubdBoundingVertex* unused = nullptr;
        limits(i, pieceStart, unused);
        bool hasTest = false;
        KyrMathPoint test;
        KyrSubdBoundingEdge* last = nullptr;
        KyrSubdBoundingVertex *s = nullptr, *t = nullptr;
        for (;;) {
          last = edges[i];
          limits(i, s, t);
          ++handled;
          if (!hasTest) {
            if (!IsCut(s)) {
              test = PointOf(s);
              hasTest = true;
            } else if (!IsCut(t)) {
              test = PointOf(t);
              hasTest = true;
            }
          }
          const bool ends = IsCut(t) || !t->GetAdjacentVertex() ||
                            (closed && !anyCut && t->GetAdjacentVertex() == pieceStart) ||
                            handled >= n;
          if (ends) break;
          i = (i + 1) % n;
        }
        KyrSubdPosition position = KyrSubdPositionUnset;
        if (last->GetConfusedEdge()) {
          position = KyrSubdPositionBoundary;
        } else {
          bool nearBoundary = false;
          bool onFace = false;
          // A piece that starts on a face of the trimming body, its test point there too, lies
          // on that face when its end vertex does; otherwise it may end on the boundary.
          KyrSubdFace* face = mixed && IsCut(pieceStart) ? KyrSubdFaceOfCut(pieceStart) : nullptr;
          if (face && hasTest &&
              std::sqrt(test.SquareDistanceTo(PointOf(pieceStart))) < tolerance) {
            onFace = KyrSubdVertexLiesIn(t, face);
            nearBoundary = !onFace;
            if (onFace) position = KyrSubdPositionBoundary;
          }
          if (!hasTest) {
            KyrSubdEdge* edge = pieceStart ? pieceStart->GetEdge() : nullptr;
            if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
            edge->EvaluateGeometricalMiddle(0.5, test);
          }
          for (std::size_t v = 0; position != KyrSubdPositionBoundary && v < volumes.size(); ++v) {
            KyrSubdVolume* volume = volumes[v];
            const KyrSubdPosition found = volume->CalculatePosition(test);
            position = found;
            if (found == KyrSubdPositionIn) break;
            if (found == KyrSubdPositionBoundary && nearBoundary) break;
            if (found != KyrSubdPositionOut) Ambiguous(last, this, 1078);
          }
          const bool settled = position == KyrSubdPositionIn || position == KyrSubdPositionOut ||
                               (position == KyrSubdPositionBoundary && (nearBoundary || onFace));
          if (!settled) Ambiguous(last, this, 1125);
        }
        records.Add(new KyrSubdWireLimits(pieceStart, t, position));
        i = (i + 1) % n;
      }

      // Rebuilding: consecutive kept pieces make one new wire. The last piece of a closed wire
      // ends where its first starts, so the two are consecutive too: when both are kept and
      // another piece is not, the rebuilding starts after the last piece that is not kept, and
      // the kept run through the walk's start makes one wire instead of two meeting there.
      const int count = records.GetCount();
      auto kept = [&](int r) {
        if (!records[r]) Abort(1150);
        const int where = records[r]->GetPosition();
        return where == KyrSubdPositionBoundary || where == mode;
      };
      int from = 0;
      if (closed && count > 1 && kept(0) && kept(count - 1)) {
        for (int r = count - 2; r > 0 && from == 0; --r)
          if (!kept(r)) from = r + 1;
      }
      KyrVqWire* current = nullptr;
      for (int k = 0; k < count; ++k) {
        const int r = (from + k) % count;
        const bool keep = kept(r);
        KyrSubdWireLimits* record = records[r];
        const std::vector<KyrSubdBoundingEdge*> piece = PieceEdges(record);
        if (keep) {
          if (!current) {
            current = vqResult->CreateWireInContainer();
            if (!current) KyrSubdBlockThrowInternalError(0x2000d);
            vqResult->AddDomain(static_cast<KyrDomain*>(current->GetInterface()), 3);
          }
          for (KyrSubdBoundingEdge* edge : piece) {
            KyrVqEdge* model = ModelEdgeOf(edge);
            current->InsertEdge(static_cast<KyrEdge*>(model->GetInterface()), 0,
                                OrientationOf(edge, model), 1);
          }
          continue;
        }
        current = nullptr;
        if (!journal) continue;
        KyrListPtrKyrIOrxObject removed;
        for (KyrSubdBoundingEdge* edge : piece) removed.Append(ModelEdgeOf(edge)->GetInterface());
        for (KyrSubdBoundingVertex* end : {record->GetStart(), record->GetEnd()}) {
          KyrVqVertex* model = ModelVertexOf(end);
          if (model && !IsCut(end)) removed.Append(model->GetInterface());
        }
        journal->ReportDeletion(removed);
      }
      dropRecords(1271);
    }
  } catch (KyrError& error) {
    for (int r = 0; r < records.GetCount(); ++r) delete records[r];
    records.RemoveAllFrom(0);
    if (!KyrTopObjInternalError::IsNotYetBuilt(error) && !dynamic_cast<KyrTopOpInError*>(&error))
      error.SetSource("KyrSubdRelimitSkin", 1279);
    throw;
  }
}

KyrBody* KyrTopologicalOperator::RelimitWires(KyrBody* trimming, KyrBody* wires, int mode) {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !trimming || !wires) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* vqTrimming = KyrOrxTopologyImpl::GetImplementVqBody(trimming);
  KyrVqBody* vqWires = KyrOrxTopologyImpl::GetImplementVqBody(wires);
  if (!vqTrimming || !vqWires) KyrSubdBlockThrowInternalError(0x2000d);
  KyrRelimitRun::SaveOperands("RelimitWires", trimming, wires);
  for (int i = 1; i <= vqWires->GetNbDomains(); ++i)
    if (!dynamic_cast<KyrVqWire*>(vqWires->GetDomainImpl(i))) KyrSubdBlockThrowInternalError();
  KyrBody* result = factory->CreateBody(1, "", "KyrSubdRelimitSkin", 650);
  KyrBody* work = factory->CreateBody(1, "", "KyrSubdRelimitSkin", 653);
  KyrVqBody* vqResult = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  KyrVqBody* vqWork = work ? KyrOrxTopologyImpl::GetImplementVqBody(work) : nullptr;
  if (!vqResult || !vqWork) {
    KyrRelimitRun::RemoveFromItsFactory(result);
    KyrRelimitRun::RemoveFromItsFactory(work);
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrOrxJournalList* journal = GetJournal();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    KyrSubdParameters* parameters =
        KyrRelimitRun::PrepareSession(vqWork, journal, GetSoftwareConfiguration(), ownCollector);
    parameters->_AllCellsExpected = 1;
    // The report of the cut shells couples the intersection vertices that the wires made on
    // the bounding edges (a wire along an edge of the trimming body, or through one of its
    // vertices): the coupling asks the session for a criterion.
    if (!parameters->_CouplingCriterion)
      parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
    vqWork->IsActiveBodyForDisjointBodies(vqTrimming, vqWires);
    // The wires are cut by the shells of the trimming body in one step, as the relimitation by
    // a volume does.
    KyrTopData data;
    GetTopData(data);
    KyrSubdRelimitWiresByShells(&data, trimming, wires);
    KyrSubdDuplicateWiresForRelimit(factory, &data, vqWires, vqWork);
    {
      KyrVqBodyIterator it(vqWork);
      while (KyrVqWire* wire = it.NextWire()) wire->Disconnect();
    }
    GenerateSubWiresVsVolumes(vqTrimming, vqWork, mode, result);
    if (vqWork->GetUpwardLinksBody() != vqWork)
      vqWork->EnsureInverseCache(vqWork, "RelimitWires", 0);
    {
      KyrVqBodyIterator it(vqWork);
      while (KyrVqWire* wire = it.NextWire()) {
        wire->CleanDisconnectInfo();
        wire->SetTouched(false);
      }
    }
    KyrSubdBooleanCleaner(vqTrimming, vqWires, 1, this, nullptr, 1);
    KyrRelimitRun::RemoveFromItsFactory(work);
    work = nullptr;
    if (journal) {
      KyrVqBodyIterator it(vqResult);
      while (KyrVqWire* wire = it.NextWire()) {
        for (KyrVqVertex* end : {wire->GetStartVertex(), wire->GetEndVertex()}) {
          if (!end || end->IsInside(wires, nullptr, 0)) continue;
          KyrListPtrKyrIOrxObject none;
          journal->ReportCreation(none, end->GetInterface());
        }
      }
    }
    if (ownCollector) parameters->_GarbageCollector = nullptr;
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    try {
      KyrSubdBooleanCleaner(vqTrimming, vqWires, 1, this, nullptr, 1);
    } catch (KyrError& cleaning) {
      if (KyrTopObjInternalError::IsNotYetBuilt(cleaning)) throw;
      cleaning.Flush();
    }
    KyrRelimitRun::DropCollector(ownCollector);
    KyrRelimitRun::RemoveFromItsFactory(work);
    KyrRelimitRun::RemoveFromItsFactory(result);
    if (!KyrTopObjInternalError::IsNotYetBuilt(error) && !dynamic_cast<KyrTopOpInError*>(&error))
      error.SetSource("KyrSubdRelimitSkin", 834);
    throw;
  }
  KyrRelimitRun::DropCollector(ownCollector);
  return KyrRelimitRun::KeepUnlessEmpty(result, vqResult, this);
}
