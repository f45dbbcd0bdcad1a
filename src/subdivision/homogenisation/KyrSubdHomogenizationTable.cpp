// The homogenisation table of one edge: ordered filling, insertion of limits, replacement and
// removal of intervals, coverage queries and the dumps.

#include "KyrSubdHomogenizationTable.h"

#include <cmath>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kOrientation = 0x20006;

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

void CheckLive(const KyrSubdOccurence* occurrence) {
  if (!Live(occurrence)) KyrSubdBlockThrowInternalError();
}

// Whether `limit` lies on a vertex; any answer but TRUE or FALSE raises `code`.
bool OnVertex(KyrSubdIntersectionVertex* limit, unsigned code = 0x2000d) {
  const KyrSubdBoolean answer = limit->GetIsoDimContainer();
  if (answer == KyrSubdBooleanTrue) return true;
  if (answer == KyrSubdBooleanFalse) return false;
  KyrSubdBlockThrowInternalError(code);
}

KyrSubdBoundingVertex* ContainerVertex(KyrSubdIntersectionVertex* limit) {
  KyrSubdOccurence* container = limit->GetContainer();
  KyrSubdBoundingVertex* vertex = container ? container->CastToBoundingVertex() : nullptr;
  if (!Live(vertex)) KyrSubdBlockThrowInternalError();
  return vertex;
}

// Whether `limit` (live) lies on a vertex of the model vertex of `w`.
bool OnModelVertexOf(KyrSubdIntersectionVertex* limit, KyrSubdBoundingVertex* w) {
  CheckLive(limit);
  if (limit->GetIsoDimContainer() != KyrSubdBooleanTrue) return false;
  KyrSubdOccurence* container = limit->GetContainer();
  KyrSubdBoundingVertex* x = container ? container->CastToBoundingVertex() : nullptr;
  return x && (x == w || (x->GetClass() && x->GetClass() == w->GetClass()));
}

// The level the session's configuration gives for `name` (0 outside a session or without one).
int SessionLevel(const char* name) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) return 0;
  return parameters->_SoftwareConfiguration->GetOrxLevel(name);
}

int OperationKind() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? static_cast<int>(parameters->_OperationType) : KyrSubdOperationUnset;
}

KyrSubdBoolean OwnConfusionTest(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  return a->AreConfused(b, 1) == KyrSubdBooleanTrue ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdHomogenizationTable::ConfusionTest gConfusionTest = &OwnConfusionTest;

// The members of the report ring of `limit` that lie on the container of a member met before
// them (the limit first) leave the ring and are collected.
void DropDuplicatedReports(KyrSubdIntersectionVertex* limit) {
  KyrSubdArrayOccurenceP containers;
  containers.Add(limit->GetContainer());
  KyrSubdIntersectionVertex* member = limit->GetReport();
  while (member && member != limit) {
    CheckLive(member);
    KyrSubdIntersectionVertex* next = member->GetReport();
    KyrSubdOccurence* container = member->GetContainer();
    if (containers.Find(container) >= 0) {
      member->LeaveReportRing();
      member->Isolate();
      KyrSubdOccurence* dead = member;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    } else {
      containers.Add(container);
    }
    member = next;
  }
}

// Whether the points of `a` and `b` lie within the factory resolution of each other; a point
// that cannot be computed raises its error.
bool WithinResolution(KyrSubdIntersectionVertex* a, KyrSubdIntersectionVertex* b) {
  KyrMathPoint pa, pb;
  if (KyrError* error = a->GetMathPoint(pa)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  if (KyrError* error = b->GetMathPoint(pb)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double dx = pa.GetX() - pb.GetX(), dy = pa.GetY() - pb.GetY(), dz = pa.GetZ() - pb.GetZ();
  const double r = GetFactoryResolution();
  return dx * dx + dy * dy + dz * dz <= r * r;
}

}  // namespace

// ---- Intervals --------------------------------------------------------------------------------

KyrSubdHomogenizationInterval::KyrSubdHomogenizationInterval(KyrSubdIntersectionVertex* inf,
                                                             KyrSubdIntersectionVertex* sup)
    : InfLimit(inf), SupLimit(sup) {}

KyrSubdHomogenizationInterval::~KyrSubdHomogenizationInterval() {
  InfLimit = nullptr;
  SupLimit = nullptr;
  Confusion = nullptr;
}

KyrSubdHomogenizationInterval* KyrSubdHomogenizationInterval::CreateForEdge(
    KyrSubdConfusedEdge* edge) {
  auto* interval = new KyrSubdHomogenizationInterval(nullptr, nullptr);
  try {
    if (!Live(edge)) KyrSubdBlockThrowInternalError();
    interval->InfLimit = edge->GetExtremityLimit(1);
    interval->SupLimit = edge->GetExtremityLimit(-1);
    if (!interval->InfLimit || !interval->SupLimit) KyrSubdBlockThrowInternalError();
  } catch (...) {
    delete interval;
    throw;
  }
  interval->Confusion = edge;
  return interval;
}

void KyrSubdHomogenizationInterval::UpdateToHomogenize(KyrSubdEdge* edge) {
  ToHomogenize = KyrSubdBooleanTrue;
  if (!InfLimit || !SupLimit) return;
  KyrSubdIntersectionVertex* inf = InfLimit->FindReportOnEdge(edge);
  KyrSubdIntersectionVertex* sup = SupLimit->FindReportOnEdge(edge);
  if (inf && sup && inf->HasConfusionLimit() == KyrSubdBooleanTrue &&
      sup->HasConfusionLimit() == KyrSubdBooleanTrue) {
    ToHomogenize = KyrSubdBooleanFalse;
  }
}

void KyrSubdHomogenizationInterval::HomogenizeCuttings(KyrSubdEdge* edge, KyrSubdEdge* otherEdge,
                                                       KyrSubdHomogenizationTable* table,
                                                       KyrSubdHomogenizationTable* otherTable,
                                                       KyrSubdArrayIntersectionVertexP* vertices) {
  for (KyrSubdIntersectionVertex* limit : {InfLimit, SupLimit}) {
    if (!limit) continue;
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanFalse;
    KyrSubdIntersectionVertex::HomogenizeCuttings(limit, nullptr, edge, otherEdge, table,
                                                  otherTable, vertices, found, confusion, status,
                                                  1);
    if (confusion) KyrSubdBlockThrowInternalError();
  }
}

int KyrSubdHomogenizationInterval::IsOnWire() {
  if (!Confusion) return 0;
  KyrVqEdge* model = Confusion->GetClass() ? Confusion->GetClass()->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model->RetrieveAWire() ? 1 : 0;
}

void KyrSubdHomogenizationInterval::Dump(KyrSubdEdge* edge) {
  if (!Live(edge)) KyrSubdBlockThrowInternalError();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << static_cast<const void*>(this) << "\n";
  if (InfLimit) InfLimit->DumpCutting("         InfLimit  : ");
  if (SupLimit) SupLimit->DumpCutting("         SupLimit  : ");
  out << "         Confusion : " << static_cast<const void*>(Confusion);
  if (!Confusion) {
    out << "\n";
    return;
  }
  KyrVqCell* model = Confusion->GetClass();
  out << ", Tag : " << (model ? model->GetTag() : 0)
      << ", MultiConfused : " << static_cast<int>(Confusion->GetMultiConfused());
  if (InfLimit && SupLimit) {
    KyrCurve* curve = edge->RetrieveCurve();
    KyrCrvParam from, to;
    InfLimit->GetParameterOnEdge(edge, from, 0);
    SupLimit->GetParameterOnEdge(edge, to, 0);
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrMassProperties1D properties(parameters ? parameters->_SoftwareConfiguration : nullptr,
                                   curve);
    out << ", L = " << properties.GetLengthFromParams(from, to);
  }
  out << "\n\n";
  KyrVqCell* edgeModel = edge->GetClass();
  const int tag = edgeModel ? edgeModel->GetTag() : 0;
  if (Confusion->GetExtremityLimit(1) != InfLimit) {
    out << "Homogeneisation sur bord [" << tag << "] KO , Intervalle "
        << static_cast<const void*>(this) << " verole : InfLimit != StartLimit\n";
    KyrSubdBlockThrowInternalError();
  }
  if (Confusion->GetExtremityLimit(-1) != SupLimit) {
    out << "Homogeneisation sur bord [" << tag << "] KO , Intervalle "
        << static_cast<const void*>(this) << " verole : SupLimit != EndLimit\n";
    KyrSubdBlockThrowInternalError();
  }
}

// ---- Table: life ------------------------------------------------------------------------------

KyrSubdHomogenizationTable::KyrSubdHomogenizationTable(KyrSubdEdge* edge) : ReferenceEdge(edge) {}

KyrSubdHomogenizationTable::KyrSubdHomogenizationTable(KyrSubdEdge* edge, int direction)
    : ReferenceEdge(edge), Direction(direction) {}

KyrSubdHomogenizationTable::~KyrSubdHomogenizationTable() {
  // A destructor may not raise: a null slot has nothing to delete and is passed over.
  for (int i = 0; i < Intervals.GetCount(); ++i) delete Intervals[i];
  Intervals.Reset();
  Singleton = nullptr;
  ReferenceEdge = nullptr;
}

void KyrSubdHomogenizationTable::SetConfusionTest(ConfusionTest test) {
  gConfusionTest = test ? test : &OwnConfusionTest;
}

KyrSubdBoolean KyrSubdHomogenizationTable::AreConfused(KyrSubdIntersectionVertex* a,
                                                       KyrSubdIntersectionVertex* b) {
  return gConfusionTest(a, b);
}

// ---- Table: helpers ---------------------------------------------------------------------------

KyrSubdHomogenizationInterval* KyrSubdHomogenizationTable::At(int index) const {
  KyrSubdHomogenizationInterval* interval = Intervals[index];
  if (!interval) KyrSubdBlockThrowInternalError();
  return interval;
}

KyrSubdIntersectionVertex* KyrSubdHomogenizationTable::KeyLimit(
    const KyrSubdHomogenizationInterval* interval) const {
  return Direction == -1 ? interval->SupLimit : interval->InfLimit;
}

KyrSubdIntersectionVertex* KyrSubdHomogenizationTable::EndLimit(
    const KyrSubdHomogenizationInterval* interval) const {
  return Direction == -1 ? interval->InfLimit : interval->SupLimit;
}

int KyrSubdHomogenizationTable::OrientationOnReference(KyrSubdBoundingVertex* vertex) const {
  if (!vertex) return 2;
  if (vertex->GetEdge() == ReferenceEdge) return vertex->GetOriVsEdge();
  KyrSubdBoundingVertex* adjacent = vertex->GetAdjacentVertex();
  if (adjacent && adjacent->GetEdge() == ReferenceEdge) return adjacent->GetOriVsEdge();
  return 2;
}

double KyrSubdHomogenizationTable::ParameterOf(KyrSubdIntersectionVertex* limit, int role) {
  CheckLive(limit);
  CheckLive(ReferenceEdge);
  KyrCrvParam param;
  if (!OnVertex(limit)) {
    limit->GetParameterOnEdge(ReferenceEdge, param, 0);
    return param.GetParam();
  }
  int orientation = OrientationOnReference(ContainerVertex(limit));
  // An edge closed on one vertex has both ends there: a lower limit stands at its start and an
  // upper limit at its end, whichever occurrence of the vertex holds it (else the whole turn
  // would hold no parameter between its limits).
  if (role != 0) {
    KyrSubdBoundingVertex* start = ReferenceEdge->GetStart();
    KyrSubdBoundingVertex* end = ReferenceEdge->GetEnd();
    if (Live(start) && Live(end) && start != end && start->GetClass() &&
        start->GetClass() == end->GetClass())
      orientation = role;
  }
  KyrSubdBoundingVertex* end = orientation == 1    ? ReferenceEdge->GetStart()
                               : orientation == -1 ? ReferenceEdge->GetEnd()
                                                   : nullptr;
  if (!Live(end)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = end->GetPOEC();
  if (!point || !point->GetParam(ReferenceEdge->RetrieveCurve(), param)) {
    KyrSubdBlockThrowInternalError();
  }
  return param.GetParam();
}

// ---- Table: filling ---------------------------------------------------------------------------

void KyrSubdHomogenizationTable::Fill(KyrSubdHomogenizationInterval* interval) {
  if (!interval) KyrSubdBlockThrowInternalError();
  // A lone limit that the interval carries is no longer alone: the table holds either a
  // Singleton or intervals. (Taking out a whole turn, whose two limits are one vertex, leaves
  // that vertex as the Singleton of the emptied table, and the pieces that replace the turn
  // end at it.)
  if (Singleton && Intervals.GetCount() == 0) {
    CheckLive(Singleton);
    KyrVqVertex* model = Singleton->GetVqVertex();
    for (KyrSubdIntersectionVertex* limit : {interval->InfLimit, interval->SupLimit}) {
      CheckLive(limit);
      if (limit == Singleton || (model && limit->GetVqVertex() == model)) {
        Singleton = nullptr;
        break;
      }
    }
  }
  const int level = SessionLevel("Orx_Versionning_Intersection_4Aretes");
  KyrSubdIntersectionVertex* key = KeyLimit(interval);
  CheckLive(key);
  if (OnVertex(key)) {
    KyrSubdBoundingVertex* w = ContainerVertex(key);
    int orientation = OrientationOnReference(w);
    // On a reference edge closed on the key's model vertex the key stands at both ends: the
    // interval leaves it, so it stands at the start in the table's direction whichever end its
    // vertex is (appended after the turn, it would open gaps over the whole turn).
    CheckLive(ReferenceEdge);
    KyrSubdBoundingVertex* start = ReferenceEdge->GetStart();
    KyrSubdBoundingVertex* end = ReferenceEdge->GetEnd();
    const bool closedOnKey = Live(start) && Live(end) && start != end && start->GetClass() &&
                             start->GetClass() == end->GetClass() &&
                             w->GetClass() == start->GetClass();
    if (closedOnKey) orientation = Direction;
    if (orientation == Direction) {
      // First, but after the intervals of no length at the start vertex when this one leaves it.
      // On a closed edge an interval that comes back to the vertex ends the turn: it is of no
      // length only when it leaves the vertex too.
      auto atStart = [&](KyrSubdHomogenizationInterval* at) {
        KyrSubdIntersectionVertex* end = EndLimit(at);
        CheckLive(end);
        if (end->GetClass() && end->GetClass() == KeyLimit(at)->GetClass()) return true;
        if (closedOnKey) return false;
        return OnVertex(end) && OrientationOnReference(ContainerVertex(end)) == Direction;
      };
      int index = 0;
      if (!atStart(interval))
        while (index < Intervals.GetCount() && atStart(At(index))) ++index;
      Intervals.InsertByIndex(index, interval);
      return;
    }
    const int kind = OperationKind();
    if (kind == KyrSubdOperationProjection || kind == KyrSubdOperationSmartProjection ||
        level >= KyrOrxVersionLevel_RemoveUnusefulMissing) {
      Intervals.Add(interval);
      return;
    }
    KyrSubdBlockThrowInternalError();
  }
  KyrVqCell* cell = key->GetClass();
  const double p = ParameterOf(key);
  CheckLive(ReferenceEdge);
  KyrCurve* curve = ReferenceEdge->RetrieveCurve();
  const double epsilon =
      (curve ? curve->GetTolerance() : KyrTolerance::Default()).GetEpsgForRelativeTest();
  const double s = Direction == -1 ? -1.0 : 1.0;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* other = At(i);
    KyrSubdIntersectionVertex* otherKey = KeyLimit(other);
    KyrSubdIntersectionVertex* otherEnd = EndLimit(other);
    CheckLive(otherKey);
    CheckLive(otherEnd);
    if (otherKey == key) {
      Intervals.InsertByIndex(i, interval);
      return;
    }
    if (key == otherEnd) continue;
    if (otherKey->GetClass() == cell) {
      // An interval of no length at the point comes before one that leaves the point.
      KyrSubdIntersectionVertex* end = EndLimit(interval);
      CheckLive(end);
      if (otherEnd->GetClass() == cell && end->GetClass() != cell) continue;
      Intervals.InsertByIndex(i, interval);
      return;
    }
    // A key on the vertex that closes a closed edge is read where the other interval leaves
    // it, at the start in the table's direction: read at the far end, an interval that leaves
    // the vertex would come after the stretch that comes back to it.
    const double q = ParameterOf(otherKey, Direction == -1 ? -1 : 1);
    if (epsilon * (std::fabs(p) + 1.0) > (p - q) * s) {
      Intervals.InsertByIndex(i, interval);
      return;
    }
  }
  Intervals.Add(interval);
}

KyrSubdHomogenizationInterval* KyrSubdHomogenizationTable::AddInterval(
    KyrSubdIntersectionVertex* inf, KyrSubdIntersectionVertex* sup, int index) {
  auto* interval = new KyrSubdHomogenizationInterval(inf, sup);
  interval->ToHomogenize = KyrSubdBooleanFalse;
  Intervals.InsertByIndex(index, interval);
  return interval;
}

// ---- Table: limits ----------------------------------------------------------------------------

void KyrSubdHomogenizationTable::InsertLimitKO(KyrSubdIntersectionVertex* vertex, unsigned code) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "======   KyrSubdHomogenizationTable::InsertLimit KO   ===========" << "\n";
  Dump();
  vertex->DumpCutting("          Limit            : ");
  KyrSubdBlockThrowInternalError(code);
}

void KyrSubdHomogenizationTable::InsertLimit(KyrSubdIntersectionVertex* vertex, int mode,
                                             KyrSubdIntersectionVertex*& found,
                                             KyrSubdHomogenizationInterval*& confusion,
                                             KyrSubdBoolean& status) {
  found = nullptr;
  confusion = nullptr;
  status = KyrSubdBooleanFalse;
  CheckLive(vertex);
  if (Intervals.GetCount() == 0) {
    if (!Singleton) {
      Singleton = vertex;
      return;
    }
    if (Singleton == vertex) return;
    if (AreConfused(Singleton, vertex) == KyrSubdBooleanTrue) {
      found = Singleton;
      return;
    }
    status = KyrSubdBooleanTrue;
    if (mode == 1) {
      const double p = ParameterOf(vertex);
      if (ParameterOf(Singleton) < p) {
        AddInterval(Singleton, vertex, 0);
      } else {
        AddInterval(vertex, Singleton, 0);
      }
      Singleton = nullptr;
    }
    return;
  }
  if (Singleton) KyrSubdBlockThrowInternalError();

  const KyrSubdBoolean onVertex = vertex->GetIsoDimContainer();
  if (onVertex == KyrSubdBooleanTrue) {
    KyrSubdOccurence* container = vertex->GetContainer();
    KyrSubdBoundingVertex* w = container ? container->CastToBoundingVertex() : nullptr;
    CheckLive(ReferenceEdge);
    KyrSubdBoundingVertex* start = ReferenceEdge->GetStart();
    KyrSubdBoundingVertex* end = ReferenceEdge->GetEnd();
    const bool atStart = w && (w == start || (start && w == start->GetAdjacentVertex()));
    const bool atEnd = w && (w == end || (end && w == end->GetAdjacentVertex()));
    // The reference edge closed on one model vertex, which W stands for.
    const bool closedOnW = (atStart || atEnd) && Live(start) && Live(end) && start->GetClass() &&
                           start->GetClass() == end->GetClass() &&
                           w->GetClass() == start->GetClass();
    int side = 0;
    KyrSubdBoundingVertex* at = w;
    if (closedOnW) {
      // A closed reference edge: W stands at both of its ends. The limit goes to the end
      // where the table already reaches W, and is read there on the vertex the table's limit
      // stands on: read at the start, a limit at the end of the last interval would open a gap
      // back over the whole turn before the first interval, which the twin's table does not
      // have.
      // A table that runs the whole turn reaches W at both ends: the limit goes to the end
      // whose limit stands on W's own vertex (the limit itself, met again from the twin).
      KyrSubdIntersectionVertex* first = At(0)->InfLimit;
      KyrSubdIntersectionVertex* last = At(Intervals.GetCount() - 1)->SupLimit;
      const auto standsOnW = [&](KyrSubdIntersectionVertex* limit) {
        if (limit == vertex) return true;
        if (limit->GetIsoDimContainer() != KyrSubdBooleanTrue) return false;
        KyrSubdBoundingVertex* x = ContainerVertex(limit);
        return x == w || x->GetAdjacentVertex() == w;
      };
      const bool firstOnW = OnModelVertexOf(first, w);
      const bool lastOnW = OnModelVertexOf(last, w);
      if (lastOnW && (!firstOnW || (standsOnW(last) && !standsOnW(first)))) {
        side = -1;
        at = ContainerVertex(last);
      } else {
        side = 1;
        // W met at the other end of the closed edge than the table's first limit, which
        // stands on W's model vertex as well: the limit is read on the first limit's vertex.
        KyrSubdIntersectionVertex* next = At(0)->SupLimit;
        const bool emptyFirst = next && next->GetClass() == first->GetClass();
        if (firstOnW && !standsOnW(first) && !emptyFirst) at = ContainerVertex(first);
      }
    } else if (atStart) {
      side = 1;
    } else if (atEnd) {
      side = -1;
    } else {
      InsertLimitKO(vertex, kOrientation);
    }
    if (InsertLimitAtExtremity(side, vertex, at, mode, found, status) == -1) {
      InsertLimitKO(vertex, kOrientation);
    }
    return;
  }
  if (onVertex != KyrSubdBooleanFalse) InsertLimitKO(vertex, kOrientation);

  KyrSubdIntersectionVertex* a = At(0)->InfLimit;
  KyrSubdIntersectionVertex* b = At(Intervals.GetCount() - 1)->SupLimit;
  CheckLive(a);
  CheckLive(b);
  if (vertex == a || vertex == b) return;
  if (AreConfused(vertex, a) == KyrSubdBooleanTrue) {
    found = a;
    return;
  }
  if (AreConfused(vertex, b) == KyrSubdBooleanTrue) {
    found = b;
    return;
  }
  const double p = ParameterOf(vertex);
  if (p < ParameterOf(a, 1)) {
    status = KyrSubdBooleanTrue;
    if (mode == 1) AddInterval(vertex, a, 0);
    return;
  }
  if (p > ParameterOf(b, -1)) {
    status = KyrSubdBooleanTrue;
    if (mode == 1) AddInterval(b, vertex, Intervals.GetCount());
    return;
  }
  KyrSubdBoolean created = KyrSubdBooleanFalse;
  const int index = LocateParameter(0, Intervals.GetCount(), p, created);
  if (index < 0) InsertLimitKO(vertex, 0x2000d);
  KyrSubdHomogenizationInterval* interval = At(index);
  KyrSubdIntersectionVertex* inf = interval->InfLimit;
  KyrSubdIntersectionVertex* sup = interval->SupLimit;
  const auto dropCreatedProbe = [&] {
    if (mode == -1 && created == KyrSubdBooleanTrue) RemoveInterval(interval);
  };
  if (vertex == inf || vertex == sup) {
    dropCreatedProbe();
    return;
  }
  if (AreConfused(vertex, inf) == KyrSubdBooleanTrue) {
    found = inf;
    dropCreatedProbe();
    return;
  }
  if (AreConfused(vertex, sup) == KyrSubdBooleanTrue) {
    found = sup;
    dropCreatedProbe();
    return;
  }
  const double pa = ParameterOf(inf, 1);
  const double pb = ParameterOf(sup, -1);
  const bool inside = OperationKind() == KyrSubdOperationHealing ? (pa <= p && p <= pb)
                                                                 : (pa < p && p < pb);
  if (!inside) InsertLimitKO(vertex, 0x2000d);
  if (interval->Confusion) {
    confusion = interval;
    return;
  }
  if (mode == 1) {
    KyrVqVertex* model = vertex->GetVqVertex();
    KyrVqVertex* infModel = inf->GetVqVertex();
    if (infModel && infModel == sup->GetVqVertex() && model != infModel) {
      KyrSubdMergeVertexCells(infModel, model);
    }
    AddInterval(inf, vertex, index);
    AddInterval(vertex, sup, index + 1);
    RemoveInterval(interval);
    status = KyrSubdBooleanTrue;
    return;
  }
  if (mode == -1 && created == KyrSubdBooleanTrue) RemoveInterval(interval);
  status = KyrSubdBooleanTrue;
}

int KyrSubdHomogenizationTable::LocateParameter(int first, int count, double parameter,
                                                KyrSubdBoolean& created) {
  if (count == 1) return first;
  if (count < 1) KyrSubdBlockThrowInternalError();
  const int half = count / 2;
  const int middle = first + half;
  KyrSubdIntersectionVertex* lowEnd = At(middle - 1)->SupLimit;
  KyrSubdIntersectionVertex* highStart = At(middle)->InfLimit;
  const double p0 = ParameterOf(At(first)->InfLimit, 1);
  const double p1 = ParameterOf(lowEnd, -1);
  const double p2 = ParameterOf(highStart, 1);
  const double p3 = ParameterOf(At(first + count - 1)->SupLimit, -1);
  if (lowEnd != highStart && p1 <= parameter && parameter <= p2) {
    AddInterval(lowEnd, highStart, middle);
    created = KyrSubdBooleanTrue;
    return middle;
  }
  if (p0 <= parameter && parameter <= p1) return LocateParameter(first, half, parameter, created);
  if (p2 <= parameter && parameter <= p3) {
    return LocateParameter(middle, count - half, parameter, created);
  }
  KyrSubdBlockThrowInternalError();
}

int KyrSubdHomogenizationTable::InsertLimitAtExtremity(int side, KyrSubdIntersectionVertex* vertex,
                                                       KyrSubdBoundingVertex* container, int mode,
                                                       KyrSubdIntersectionVertex*& found,
                                                       KyrSubdBoolean& status) {
  found = nullptr;
  status = KyrSubdBooleanFalse;
  if (Intervals.GetCount() == 0) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionVertex* e = nullptr;
  KyrSubdIntersectionVertex* o = nullptr;
  if (side == 1) {
    e = At(0)->InfLimit;
    o = At(0)->SupLimit;
  } else if (side == -1) {
    e = At(Intervals.GetCount() - 1)->SupLimit;
    o = At(Intervals.GetCount() - 1)->InfLimit;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  CheckLive(e);
  const auto addGap = [&] {
    if (mode != 1) return;
    if (side == 1) {
      AddInterval(vertex, e, 0);
    } else {
      AddInterval(e, vertex, Intervals.GetCount());
    }
  };
  const KyrSubdBoolean onVertex = e->GetIsoDimContainer();
  if (onVertex == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* x = ContainerVertex(e);
    if (vertex == e) return 1;
    const bool degenerate = o && e->GetClass() == o->GetClass();
    if (degenerate && vertex == o) return 1;
    if (container == x || container == x->GetAdjacentVertex()) {
      found = e;
      return 1;
    }
    if (degenerate) {
      status = KyrSubdBooleanTrue;
      addGap();
      return 1;
    }
    // A broken orientation: the caller prints its KO trace and raises 0x20006.
    return -1;
  }
  if (onVertex == KyrSubdBooleanFalse) {
    status = KyrSubdBooleanTrue;
    addGap();
    return 1;
  }
  return -1;
}

void KyrSubdHomogenizationTable::RemoveInterval(KyrSubdHomogenizationInterval* interval) {
  if (!interval) KyrSubdBlockThrowInternalError();
  Intervals.Remove(interval);
  if (interval->InfLimit && interval->InfLimit == interval->SupLimit) {
    KyrSubdIntersectionVertex* found = nullptr;
    KyrSubdHomogenizationInterval* confusion = nullptr;
    KyrSubdBoolean status = KyrSubdBooleanFalse;
    InsertLimit(interval->InfLimit, 1, found, confusion, status);
    if (confusion) {
      delete interval;
      KyrSubdBlockThrowInternalError();
    }
  }
  delete interval;
}

void KyrSubdHomogenizationTable::ReplaceLimit(KyrSubdIntersectionVertex* oldLimit,
                                              KyrSubdIntersectionVertex* newLimit) {
  CheckLive(oldLimit);
  CheckLive(newLimit);
  if (Singleton) {
    if (Intervals.GetCount() > 0) KyrSubdBlockThrowInternalError();
    if (Singleton == oldLimit) Singleton = newLimit;
    return;
  }
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    if (interval->InfLimit == oldLimit) interval->InfLimit = newLimit;
    if (interval->SupLimit == oldLimit) interval->SupLimit = newLimit;
  }
}

void KyrSubdHomogenizationTable::ExtractLimits(KyrSubdArrayIntersectionVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError();
  if (Singleton) {
    vertices->Add(Singleton);
    Singleton = nullptr;
    return;
  }
  KyrSubdIntersectionVertex* last = nullptr;
  while (Intervals.GetCount() > 0) {
    KyrSubdHomogenizationInterval* interval = At(0);
    if (interval->Confusion) KyrSubdBlockThrowInternalError();
    if (!last || interval->InfLimit != last) vertices->Add(interval->InfLimit);
    vertices->Add(interval->SupLimit);
    last = interval->SupLimit;
    // Taken out directly: a degenerate interval must not give its vertex back to the table.
    Intervals.RemoveByIndex(0);
    delete interval;
  }
}

// ---- Table: queries ---------------------------------------------------------------------------

KyrSubdBoolean KyrSubdHomogenizationTable::HasLimit(KyrSubdIntersectionVertex* vertex) const {
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    const KyrSubdHomogenizationInterval* interval = At(i);
    if (interval->InfLimit == vertex || interval->SupLimit == vertex) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

KyrSubdHomogenizationInterval* KyrSubdHomogenizationTable::FindIntervalByInf(
    KyrSubdIntersectionVertex* vertex) const {
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    if (At(i)->InfLimit == vertex) return At(i);
  }
  return nullptr;
}

KyrSubdHomogenizationInterval* KyrSubdHomogenizationTable::FindIntervalBySup(
    KyrSubdIntersectionVertex* vertex) const {
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    if (At(i)->SupLimit == vertex) return At(i);
  }
  return nullptr;
}

bool KyrSubdHomogenizationTable::IsInside(KyrSubdIntersectionVertex* vertex) {
  CheckLive(vertex);
  const double p = ParameterOf(vertex);
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    if (!interval->InfLimit || !interval->SupLimit) continue;
    if (ParameterOf(interval->InfLimit) <= p && p <= ParameterOf(interval->SupLimit)) return true;
  }
  return false;
}

KyrSubdBoolean KyrSubdHomogenizationTable::IsEmpty() const {
  return Intervals.GetCount() == 0 && !Singleton ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrSubdBoolean KyrSubdHomogenizationTable::IsEdgeCovered() {
  CheckLive(ReferenceEdge);
  KyrSubdBoundingVertex* start = ReferenceEdge->GetStart();
  KyrSubdBoundingVertex* end = ReferenceEdge->GetEnd();
  CheckLive(start);
  CheckLive(end);
  KyrVqCell* s = start->GetClass();
  KyrVqCell* e = end->GetClass();
  if (!s || !e) KyrSubdBlockThrowInternalError();
  const auto onVertexOf = [](KyrSubdIntersectionVertex* limit, KyrVqCell* cell) {
    CheckLive(limit);
    return OnVertex(limit) && ContainerVertex(limit)->GetClass() == cell;
  };
  const int count = Intervals.GetCount();
  if (count == 0) return KyrSubdBooleanFalse;
  KyrSubdHomogenizationInterval* first = At(0);
  if (count == 1) {
    return onVertexOf(first->InfLimit, s) && onVertexOf(first->SupLimit, e) ? KyrSubdBooleanTrue
                                                                           : KyrSubdBooleanFalse;
  }
  if (!onVertexOf(first->InfLimit, s)) return KyrSubdBooleanFalse;
  if (onVertexOf(first->SupLimit, e)) return KyrSubdBooleanTrue;
  KyrSubdIntersectionVertex* furthest = first->SupLimit;
  for (int i = 1; i < count; ++i) {
    KyrSubdHomogenizationInterval* previous = At(i - 1);
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrSubdIntersectionVertex* a = interval->InfLimit;
    KyrSubdIntersectionVertex* b = interval->SupLimit;
    CheckLive(a);
    CheckLive(b);
    const bool meets = a == previous->InfLimit || a == previous->SupLimit ||
                       AreConfused(a, previous->InfLimit) == KyrSubdBooleanTrue ||
                       AreConfused(a, previous->SupLimit) == KyrSubdBooleanTrue;
    if (!meets && ParameterOf(a) > ParameterOf(previous->SupLimit)) return KyrSubdBooleanFalse;
    if (b != furthest && AreConfused(b, furthest) != KyrSubdBooleanTrue &&
        ParameterOf(b) > ParameterOf(furthest)) {
      furthest = b;
    }
    if (onVertexOf(furthest, e)) return KyrSubdBooleanTrue;
  }
  return onVertexOf(furthest, e) ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

// Side 1 reads the first interval's lower limit, side -1 the last interval's upper limit; any
// other side is a caller's broken orientation, never an answer of "no limit".
KyrSubdIntersectionVertex* KyrSubdHomogenizationTable::GetExtremityLimitOnVertex(int side) {
  if (side != 1 && side != -1) KyrSubdBlockThrowInternalError();
  if (Intervals.GetCount() == 0) return nullptr;
  KyrSubdIntersectionVertex* limit =
      side == 1 ? At(0)->InfLimit : At(Intervals.GetCount() - 1)->SupLimit;
  if (!limit) return nullptr;
  CheckLive(limit);
  return OnVertex(limit) ? limit : nullptr;
}

// ---- Table: upkeep ----------------------------------------------------------------------------

void KyrSubdHomogenizationTable::FillGaps() {
  if (Intervals.GetCount() < 2) return;
  const bool joinDistinct = SessionLevel("Orx_Versionning_Projection_JoinCE") <
                            KyrOrxVersionLevel_IntersectWS_FillDegenerate;
  for (int i = 0; i + 1 < Intervals.GetCount(); ++i) {
    KyrSubdIntersectionVertex* s = At(i)->SupLimit;
    KyrSubdIntersectionVertex* n = At(i + 1)->InfLimit;
    if (!s || !n) continue;
    const bool differ = s->GetClass() != n->GetClass();
    if (differ || (s != n && joinDistinct)) {
      AddInterval(s, n, i + 1);
      ++i;  // the gap is not walked
    }
  }
}

void KyrSubdHomogenizationTable::MoveLimitsOntoVertex(KyrSubdIntersectionVertex* vertex,
                                                      int direction) {
  CheckLive(vertex);
  if (!OnVertex(vertex)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* w = ContainerVertex(vertex);
  if (direction != 1 && direction != -1) return;
  const int count = Intervals.GetCount();
  bool met = false;
  for (int k = 0; k < count; ++k) {
    const int i = direction == 1 ? k : count - 1 - k;
    KyrSubdHomogenizationInterval* interval = At(i);
    KyrSubdIntersectionVertex* limit = direction == 1 ? interval->SupLimit : interval->InfLimit;
    if (!limit) continue;
    if (!met) {
      met = limit == vertex;
      continue;
    }
    CheckLive(limit);
    KyrSubdOccurence* container = limit->GetContainer();
    if (container && container->GetClass() == w->GetClass()) continue;
    if (OnVertex(limit)) KyrSubdBlockThrowInternalError();
    if (container) container->UnlinkLowerDimContent(limit, 0);
    w->LinkIsoDimContent(limit, 0);
    KyrVqVertex* model = limit->GetVqVertex();
    KyrVqVertex* target = vertex->GetVqVertex();
    if (model && target && model != target) KyrSubdMergeVertexCells(target, model);
  }
}

void KyrSubdHomogenizationTable::CleanLimitReports() {
  KyrSubdIntersectionVertex* last = nullptr;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    for (KyrSubdIntersectionVertex* limit : {interval->InfLimit, interval->SupLimit}) {
      if (limit == last && limit == interval->InfLimit) continue;
      CheckLive(limit);
      DropDuplicatedReports(limit);
    }
    last = interval->SupLimit;
  }
}

// ---- Table: homogenisation of the limits ------------------------------------------------------

// The chain of limits in table order: each interval's key limit then its end limit. Two
// successive distinct limits that stand for one place (the table's confusion test, and with
// `strict` also within the factory resolution in space) are made one model vertex, the earlier
// absorbing the later. The intervals and their limits stay: removing a zone that shrank to a
// point is the degenerate-edge step's work, and the limits belong to their confused edges.
void KyrSubdHomogenizationTable::MergeCoincidentLimits(bool strict) {
  KyrSubdIntersectionVertex* previous = nullptr;
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    KyrSubdHomogenizationInterval* interval = At(i);
    for (KyrSubdIntersectionVertex* limit : {KeyLimit(interval), EndLimit(interval)}) {
      CheckLive(limit);
      if (previous && previous != limit && AreConfused(previous, limit) == KyrSubdBooleanTrue &&
          (!strict || WithinResolution(previous, limit))) {
        KyrVqVertex* kept = previous->GetVqVertex();
        KyrVqVertex* absorbed = limit->GetVqVertex();
        if (!kept || !absorbed) KyrSubdBlockThrowInternalError();
        KyrSubdMergeVertexCells(kept, absorbed);
      }
      previous = limit;
    }
  }
}

void KyrSubdHomogenizationTable::Homogenize() { MergeCoincidentLimits(false); }

void KyrSubdHomogenizationTable::HomogenizeForProjection() { MergeCoincidentLimits(true); }

// ---- Table: dump ------------------------------------------------------------------------------

void KyrSubdHomogenizationTable::Dump() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrVqCell* model = ReferenceEdge ? ReferenceEdge->GetClass() : nullptr;
  out << " HomogenizationTable : " << static_cast<const void*>(this) << ", ReferenceEdge["
      << (model ? model->GetTag() : 0) << "] (" << static_cast<const void*>(ReferenceEdge)
      << ")" << "\n";
  if (Intervals.GetCount() == 0) {
    if (Singleton) {
      Singleton->DumpCutting("         Singleton : ");
      out << "\n";
    }
    return;
  }
  for (int i = 0; i < Intervals.GetCount(); ++i) {
    out << "      Interval[" << i + 1 << "] : ";
    At(i)->Dump(ReferenceEdge);
  }
}
