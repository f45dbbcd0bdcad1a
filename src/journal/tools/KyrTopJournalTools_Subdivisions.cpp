// Replacement of subdivision items by items that tell the pieces apart.

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrProjectionPtCrv.h"
#include "KyrReadOnce.h"
#include "KyrSubdInternalError.h"
#include "KyrTolerance.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrTopJournalToolsCuttingInfo.h"
#include "KyrTopJournalToolsReports.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;
using KyrTopJournalToolsCells::TagOf;

// The switch "KyrTopJournalTools_NoPersistentTagNumbering" (read once; set when defined) turns
// the numbering by persistent tag off: pieces are then numbered along their chain at every level.
bool NoPersistentTagNumbering() {
  static KyrReadOnce<bool> noTagOnce;
  return noTagOnce.Get(
      [] { return KyrGetEnv("KyrTopJournalTools_NoPersistentTagNumbering") != nullptr; });
}

// The number a piece's information carries when pieces are numbered by tag: the persistent tag,
// folded below the largest 32-bit number.
int TagNumber(KyrCell* piece) {
  const KyrOrxObject* impl = piece ? piece->GetBoundImplementation() : nullptr;
  const auto tag =
      static_cast<long long>(static_cast<unsigned>(impl ? impl->GetPersistentTag() : 0));
  return tag > INT_MAX ? static_cast<int>(INT_MAX - tag) : static_cast<int>(tag);
}
}  // namespace

// Every piece of a subdivided edge or face gets a modification of its own, numbered along the
// chain of adjacent pieces (or by its tag, when asked at the newer levels); the pieces that
// touch no other are reported together in one modification without number.
void KyrTopJournalTools::ReplaceSubdivideByModifyPlusInfo(int dimension, unsigned char flag) {
  if (!journal_ || (dimension != 1 && dimension != 2)) return;
  const int general = KyrTopJournalToolsCells::GeneralLevel(RetrieveConfiguration());
  const bool byTag = flag && general >= KyrOrxVersionLevel_MultiTrim_Journal_UseSmarterInfo &&
                     !NoPersistentTagNumbering();
  Init_UpwardLinksForAllBodies(0);
  journal_->Tass();
  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  KyrListPtrKyrOrxJournal items;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    // An inactive item was dropped by an earlier correction: replacing it would bring it back.
    if (!item || !item->IsActive()) continue;
    const int type = item->GetType();
    if (type != KyrOrxJournal::Modification && type != KyrOrxJournal::Subdivision &&
        type != KyrOrxJournal::Absorption)
      continue;
    KyrIOrxObject* first = item->GetFirstObjs().Size() > 0 ? item->GetFirstObjs()[1] : nullptr;
    if (!first) {
      KyrOrxnull();
      continue;
    }
    KyrCell* cell = AsCell(first);
    if (cell && DimensionOf(cell) == dimension) items.Append(item);
  }
  if (items.Size() == 0) return;
  CellHashTableAssocList* forwardMade = nullptr;
  CellHashTableAssocList::FillFromJournalItems(items, &forwardMade, nullptr, false, false, true,
                                               false);
  std::unique_ptr<CellHashTableAssocList> forward(forwardMade);
  for (int i = 0; forward && i < forward->Size(); ++i) {
    KyrCell* parent = forward->GetItem(i);
    KyrListPtrKyrCell pieces;
    forward->GetAllAssocCells(parent, pieces, dimension);
    KyrListPtrKyrTopology topologies;
    for (KyrCell* piece : pieces) {
      if (!piece) {
        KyrOrxnull();
        continue;
      }
      topologies.Append(piece);
    }
    std::unique_ptr<CellHashTableAssocList> links(
        CellHashTableAssocList::CreateFromTopology(topologies, true, true, true, true, false));
    KyrAdaptiveHashTable met;
    KyrListPtrKyrCell connected;
    KyrListPtrKyrIOrxObject isolated;
    for (KyrCell* piece : pieces) {
      if (!piece || met.Locate(piece)) continue;
      KyrAdaptiveHashTable adjacent;
      links->GetAdjacentCellsOfSameDimension(piece, adjacent);
      if (adjacent.Size() == 0) {
        met.Insert(piece);
        isolated.Append(piece);
        continue;
      }
      met.Insert(piece);
      connected.Append(piece);
      for (int k = 0; k < adjacent.Size(); ++k) {
        auto* neighbour = static_cast<KyrCell*>(adjacent.Get(k));
        if (met.Locate(neighbour)) continue;
        met.Insert(neighbour);
        connected.Append(neighbour);
      }
    }
    KyrListPtrKyrIOrxObject from;
    from.Append(parent);
    for (int k = 1; k <= connected.Size(); ++k) {
      KyrListPtrKyrIOrxObject into;
      into.Append(connected[k]);
      auto* info = new KyrOrxJournalInfo(byTag ? TagNumber(connected[k]) : k);
      made.Report(KyrOrxJournal::Modification, from, into, info);
      info->Release();
    }
    if (isolated.Size() > 0) made.Report(KyrOrxJournal::Modification, from, isolated, nullptr);
  }
  for (KyrOrxJournal* item : items) item->SetActiveMode(0);
  if (made.IsMade()) {
    made.InsertInto(*journal_);
    journal_->Tass();
  }
}

namespace {
// The shells that use each face, by orientation: P for +1, N for -1 (one shell a face and a
// table; a later use replaces an earlier one).
struct ShellsOfFaces {
  std::unordered_map<KyrCell*, KyrDomain*> positive;
  std::unordered_map<KyrCell*, KyrDomain*> negative;

  // Records every face of every shell of `body`; an orientation other than +1 or -1 is an
  // impossible state of the model.
  void Fill(KyrBody* body) {
    if (!body) return;
    KyrListPtrKyrDomain shells;
    body->GetAllDomains(2, 3, shells);
    for (KyrDomain* shell : shells) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
      if (!domain) continue;
      for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
        short orientation = 0;
        KyrCell* face = domain->GetCell(i, &orientation);
        if (!face) continue;
        if (orientation == 1)
          positive[face] = shell;
        else if (orientation == -1)
          negative[face] = shell;
        else
          KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
  }
  static KyrDomain* Find(const std::unordered_map<KyrCell*, KyrDomain*>& table, KyrCell* face) {
    const auto found = table.find(face);
    return found == table.end() ? nullptr : found->second;
  }
  KyrDomain* Positive(KyrCell* face) const { return Find(positive, face); }
  KyrDomain* Negative(KyrCell* face) const { return Find(negative, face); }
};

// The surface of a face of this model and its orientation against it; null when the face has
// none or its orientation is not known (neither +1 nor -1).
KyrSurface* OrientedSurfaceOf(KyrIOrxObject* face, short& orientation) {
  orientation = 2;
  KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!impl) return nullptr;
  KyrSurface* surface = impl->GetSurface(&orientation);
  return orientation == 1 || orientation == -1 ? surface : nullptr;
}

int OtherSide(int side) { return side == 1 ? 2 : 1; }
}  // namespace

// A face split along a wall of the output (an edge of the output shared by two pieces and a
// third face) gets its pieces told apart by the side of that third face they lie on: 1 or 2,
// from how the third face's origin is used by its shell. Every piece must get one side without
// contradiction; otherwise the subdivision stays as it is.
void KyrTopJournalTools::SplitSubdivideInModifyPlusInfo() {
  if (!journal_) return;
  Init_UpwardLinksForAllBodies(0);
  ShellsOfFaces sides;
  sides.Fill(outputBody_);
  for (KyrBody* body : inputBodies_) sides.Fill(body);
  journal_->Tass();

  std::unordered_map<KyrIOrxObject*, KyrIOrxObject*> origins;
  KyrListPtrKyrOrxJournal subdivisions;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || !item->IsActive()) continue;
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    switch (item->GetType()) {
      case KyrOrxJournal::Creation:
        if (olds.Size() == 1)
          for (KyrIOrxObject* created : news) origins[created] = olds[1];
        break;
      case KyrOrxJournal::Modification:
        if (olds.Size() != 1 || news.Size() != 1) KyrSubdBlockThrowInternalError(0x2000d);
        origins[news[1]] = olds[1];
        break;
      case KyrOrxJournal::Subdivision:
        subdivisions.Append(item);
        break;
      default:
        break;
    }
  }

  KyrTopJournalToolsNewJournal made(RetrieveConfiguration());
  for (KyrOrxJournal* element : subdivisions) {
    KyrOrxJournalItem* item = element->CastToReportItem();
    const KyrListPtrKyrIOrxObject& olds = item->GetFirstObjs();
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    if (olds.Size() != 1 || news.Size() < 2) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrTopJournalToolsCells::IsFace(olds[1])) continue;
    CellHashTableAssocList* outputLinks = GetTableForOutputBody();
    if (!outputLinks) {
      KyrOrxnull();
      continue;
    }
    std::unordered_map<KyrCell*, int> sideOf;
    std::unordered_map<KyrCell*, bool> isNew;
    for (KyrIOrxObject* piece : news)
      if (KyrCell* cell = AsCell(piece)) isNew[cell] = true;
    bool conflict = false;
    for (int k = 1; k < news.Size() && !conflict; ++k) {
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(news[k]);
      if (!face) continue;
      KyrListPtrKyrCell edges;
      face->GetAllCells(edges, 1);
      for (KyrCell* edge : edges) {
        KyrListPtrKyrCell uppers;
        outputLinks->GetAllAssocCells(edge, uppers);
        if (uppers.Size() != 3) continue;
        std::vector<KyrCell*> collected;
        KyrCell* third = nullptr;
        for (KyrCell* upper : uppers) {
          if (isNew.count(upper))
            collected.push_back(upper);
          else
            third = upper;
        }
        const auto origin = third ? origins.find(third) : origins.end();
        if (collected.size() != 2 || origin == origins.end()) continue;
        KyrCell* originCell = AsCell(origin->second);
        int side = originCell && sides.Negative(originCell) ? 2 : 1;
        short originOrientation = 2;
        short thirdOrientation = 2;
        KyrSurface* originSurface = OrientedSurfaceOf(origin->second, originOrientation);
        KyrSurface* thirdSurface = OrientedSurfaceOf(third, thirdOrientation);
        if (originSurface && originSurface == thirdSurface && originOrientation != thirdOrientation)
          side = OtherSide(side);
        for (KyrCell* piece : collected) {
          int given = 0;
          for (KyrDomain* shell : {sides.Positive(piece), sides.Negative(piece)}) {
            if (!shell) continue;
            if (shell == sides.Positive(third)) {
              given = side;
              break;
            }
            if (shell == sides.Negative(third)) {
              given = OtherSide(side);
              break;
            }
          }
          if (!given) continue;
          const auto held = sideOf.find(piece);
          if (held != sideOf.end() && held->second != given) conflict = true;
          sideOf[piece] = given;
        }
      }
    }
    if (conflict) continue;
    bool everyPieceHasSide = true;
    for (KyrIOrxObject* piece : news) everyPieceHasSide &= sideOf.count(AsCell(piece)) > 0;
    if (!everyPieceHasSide) continue;
    for (KyrIOrxObject* piece : news) {
      KyrListPtrKyrIOrxObject into;
      into.Append(piece);
      auto* info = new KyrOrxJournalInfo(sideOf[AsCell(piece)]);
      made.Report(KyrOrxJournal::Modification, olds, into, info);
      info->Release();
    }
    item->SetActiveMode(0);
  }
  if (made.IsMade()) {
    made.InsertInto(*journal_);
    journal_->Tass();
  }
}

namespace {
// What ReplaceSubdivideByCreateWithCuttings knows of the input bodies: the followed border cells
// (F), the shells holding each face and edge of F (S) and the rank of every cell of the bodies'
// upward links (the lowest index of an input body holding it).
struct CuttingContext {
  std::unordered_map<KyrCell*, bool> followed;
  std::unordered_map<KyrCell*, std::vector<KyrDomain*>> shellsOf;
  std::unordered_map<KyrCell*, int> rankOf;
  int nbInputs = 0;

  int Rank(KyrCell* cell) const {
    const auto found = rankOf.find(cell);
    return found == rankOf.end() ? nbInputs + 1 : found->second;
  }
  // Whether `a` and `b` lie in one shell of S.
  bool ShareShell(KyrCell* a, KyrCell* b) const {
    const auto first = shellsOf.find(a);
    const auto second = shellsOf.find(b);
    if (first == shellsOf.end() || second == shellsOf.end()) return false;
    for (KyrDomain* shell : first->second)
      for (KyrDomain* other : second->second)
        if (shell == other) return true;
    return false;
  }
};

void AppendOnce(KyrListPtrKyrIOrxObject& list, KyrIOrxObject* object) {
  if (object && list.Locate(object) == 0) list.Append(object);
}

// The resolution of the factory holding `cell` (the platform's default without one).
double ResolutionOf(KyrCell* cell) {
  const KyrOrxObject* impl = cell ? cell->GetBoundImplementation() : nullptr;
  auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
  return factory ? factory->GetResolution() : KyrTolerance::kDefaultResolution;
}

// -1, 0 or 1 as `a` is below, within `resolution` of, or above `b`.
int CompareCoordinate(double a, double b, double resolution) {
  if (std::fabs(a - b) < resolution) return 0;
  return a < b ? -1 : 1;
}
int ComparePoints(const KyrMathPoint& a, const KyrMathPoint& b, double resolution) {
  int order = CompareCoordinate(a.GetX(), b.GetX(), resolution);
  if (!order) order = CompareCoordinate(a.GetY(), b.GetY(), resolution);
  if (!order) order = CompareCoordinate(a.GetZ(), b.GetZ(), resolution);
  return order;
}

// The positions of the vertices of a face piece, sorted by x, then y, then z.
std::vector<KyrMathPoint> SortedVertexPositions(KyrCell* face) {
  std::vector<KyrMathPoint> positions;
  KyrVqFace* impl = KyrOrxTopologyImpl::GetImplementVqFace(face);
  if (!impl) return positions;
  KyrListPtrKyrCell vertices;
  impl->GetAllCells(vertices, 0);
  for (KyrCell* vertex : vertices) {
    KyrVqVertex* v = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
    KyrPoint* point = v ? v->GetPoint() : nullptr;
    if (point) positions.push_back(point->GetMathPoint());
  }
  std::sort(positions.begin(), positions.end(), [](const KyrMathPoint& a, const KyrMathPoint& b) {
    if (a.GetX() != b.GetX()) return a.GetX() < b.GetX();
    if (a.GetY() != b.GetY()) return a.GetY() < b.GetY();
    return a.GetZ() < b.GetZ();
  });
  return positions;
}

// The geometric order of two face pieces: their sorted vertices pair by pair, then their boxes,
// low corner then high corner; a difference counts from the factory's resolution. Pieces that
// cannot be told apart are reported to the null report.
bool GeometricallyBefore(KyrCell* a, KyrCell* b) {
  const double resolution = ResolutionOf(a);
  const std::vector<KyrMathPoint> first = SortedVertexPositions(a);
  const std::vector<KyrMathPoint> second = SortedVertexPositions(b);
  for (size_t i = 0; i < first.size() && i < second.size(); ++i)
    if (const int order = ComparePoints(first[i], second[i], resolution)) return order < 0;
  KyrVqFace* faceA = KyrOrxTopologyImpl::GetImplementVqFace(a);
  KyrVqFace* faceB = KyrOrxTopologyImpl::GetImplementVqFace(b);
  const KyrMathBox* boxA = faceA ? faceA->Get3DBoundingBox() : nullptr;
  const KyrMathBox* boxB = faceB ? faceB->Get3DBoundingBox() : nullptr;
  if (boxA && boxB) {
    if (const int order = ComparePoints(boxA->GetLow(), boxB->GetLow(), resolution))
      return order < 0;
    if (const int order = ComparePoints(boxA->GetHigh(), boxB->GetHigh(), resolution))
      return order < 0;
  }
  KyrOrxnull();
  return false;
}

// The parameter of the point of `vertex` on the curve of `edge` (its orthogonal foot); a null
// report and 0 when there is none or the curve cannot be projected on (an error of the
// platform's geometric operators, released).
double ParameterOnEdge(KyrVqVertex* vertex, KyrVqEdge* edge, KyrSoftwareConfiguration* config) {
  KyrPoint* point = vertex ? vertex->GetPoint() : nullptr;
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  auto* factory = edge ? dynamic_cast<KyrGeoFactory*>(edge->GetContainer()) : nullptr;
  if (!point || !curve || !factory) {
    KyrOrxnull();
    return 0.0;
  }
  double parameter = 0.0;
  bool found = false;
  KyrProjectionPtCrv* projection = nullptr;
  try {
    projection =
        KyrCreateProjection(factory, config, point->GetMathPoint(), curve, nullptr, nullptr, 0);
    projection->Run();
    projection->Beginning();
    if (projection->Next()) {
      parameter = projection->GetParam().GetParam();
      found = true;
    }
  } catch (KyrError& error) {
    if (projection) projection->Remove();
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    projection = nullptr;
  }
  if (projection) projection->Remove();
  if (!found) KyrOrxnull();
  return parameter;
}

// Whether the edge's single use in a domain at the top of input body `rank` runs against it;
// an edge without exactly one such use is reported to the null report (and does not run
// against it).
bool EdgeRunsAgainstItsUse(KyrCell* edge, const KyrListPtrKyrBody& inputs, int rank) {
  if (rank < 1 || rank > inputs.Size()) {
    KyrOrxnull();
    return false;
  }
  KyrBody* body = inputs[rank];
  int uses = 0;
  short orientation = 1;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(d));
    if (!domain || domain->GetDimension() != 1) continue;
    for (int i = 1; i <= domain->GetNbCellUses(); ++i) {
      short used = 0;
      if (domain->GetCell(i, &used) != edge) continue;
      ++uses;
      orientation = used;
    }
  }
  if (uses != 1) {
    KyrOrxnull();
    return false;
  }
  return orientation < 0;
}

// What a parent that cut a face piece out says of the piece: its rank, and the side, flag and
// number of the cutting information.
struct SideRecord {
  KyrCell* cell = nullptr;
  int rank = 0;
  int side = 2;
  int flag = 0;
  int number = 0;
};

// One item of a group of new creations and what orders it.
struct PieceRecord {
  KyrOrxJournalItem* item = nullptr;
  KyrCell* piece = nullptr;
  KyrCell* subdivided = nullptr;
  int rank = 0;
  double parameter = 0.0;
  std::vector<SideRecord> sides;
};

// The side records of a face piece: one per cell among the item's parents other than the
// subdivided cell, sorted by rank, then by persistent tag.
std::vector<SideRecord> SideRecordsOf(const PieceRecord& record, const CuttingContext& context,
                                      KyrOrxHashTableWithAssoc* cuttings) {
  std::vector<SideRecord> sides;
  const KyrListPtrKyrIOrxObject& parents = record.item->GetFirstObjs();
  if (parents.Size() < 2) return sides;
  const auto* info =
      cuttings
          ? static_cast<const KyrTopJournalToolsCuttingInfo*>(cuttings->LocateAssoc(record.piece))
          : nullptr;
  for (KyrIOrxObject* parent : parents) {
    KyrCell* cell = AsCell(parent);
    if (!cell || cell == record.subdivided) continue;
    SideRecord side;
    side.cell = cell;
    side.rank = context.Rank(cell);
    const auto shells = context.shellsOf.find(cell);
    if (info && shells != context.shellsOf.end() && !shells->second.empty()) {
      side.flag = info->flag;
      side.number = info->number >= 1 ? info->number : 0;
      int32_t number = 0;
      if (shells->second.size() == 1 && info->shells &&
          info->shells->LocateItem(shells->second.front(), &number) >= 0 && number != 0)
        side.side = number;
    }
    sides.push_back(side);
  }
  std::sort(sides.begin(), sides.end(), [](const SideRecord& a, const SideRecord& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return TagOf(a.cell) < TagOf(b.cell);
  });
  for (size_t k = 1; k < sides.size(); ++k)
    if (sides[k].rank == sides[k - 1].rank && TagOf(sides[k].cell) == TagOf(sides[k - 1].cell))
      KyrOrxnull();
  return sides;
}

// The order that the side records of two face pieces give: -1 when `a` comes first, 1 when `b`
// does, 0 when they do not decide. The records are cut into runs of equal rank; in a run, pairs
// on no known side are passed, a pair with one unknown side ends the run, the others add up;
// the larger side sum, then flag sum, then number sum comes first.
int CompareBySides(const PieceRecord& a, const PieceRecord& b) {
  if (a.sides.empty() || b.sides.empty()) return 0;
  if (a.sides.size() != b.sides.size()) {
    KyrOrxnull();
    return 0;
  }
  for (size_t k = 0; k < a.sides.size(); ++k)
    if (a.sides[k].rank != b.sides[k].rank) {
      KyrOrxnull();
      return 0;
    }
  size_t start = 0;
  while (start < a.sides.size()) {
    size_t end = start;
    while (end < a.sides.size() && a.sides[end].rank == a.sides[start].rank) ++end;
    long sums[2][3] = {{0, 0, 0}, {0, 0, 0}};
    bool decided = true;
    for (size_t k = start; k < end; ++k) {
      const SideRecord& x = a.sides[k];
      const SideRecord& y = b.sides[k];
      if (x.side == 2 && y.side == 2) continue;
      if (x.side == 2 || y.side == 2) {
        decided = false;
        break;
      }
      for (const SideRecord* r : {&x, &y})
        if (r->flag < 0 || r->number < 0) KyrOrxnull();
      const SideRecord* pair[2] = {&x, &y};
      for (int i = 0; i < 2; ++i) {
        sums[i][0] += pair[i]->side;
        sums[i][1] += pair[i]->flag;
        sums[i][2] += pair[i]->number;
      }
    }
    if (decided)
      for (int field = 0; field < 3; ++field)
        if (sums[0][field] != sums[1][field]) return sums[0][field] > sums[1][field] ? -1 : 1;
    start = end;
  }
  return 0;
}
}  // namespace

// A subdivided cell of a copied input becomes one creation per piece, whose parents are the
// cell and the cells of the other operands that cut the piece out (the parents of the edges
// created along its boundary); the creations of one cell that share their parents are then
// numbered in a reproducible order: along the edge, or by the geometry of the face pieces.
void KyrTopJournalTools::ReplaceSubdivideByCreateWithCuttings(KyrOrxHashTableWithAssoc* cuttings) {
  if (!journal_) return;
  KyrSoftwareConfiguration* configuration = RetrieveConfiguration();
  if (!configuration) KyrOrxnull();
  journal_->Tass();
  Init_UpwardLinksForAllBodies(0);
  const CellHashTableAssocList* output = GetTableForOutputBody();
  if (!output) {
    KyrOrxnull();
    return;
  }

  CuttingContext context;
  context.nbInputs = inputBodies_.Size();
  for (int b = 1; b <= context.nbInputs; ++b) {
    int kind = 0;
    const CellHashTableAssocList* links = GetTableForInputBody(b, kind);
    for (int i = 0; links && i < links->Size(); ++i) {
      KyrCell* cell = links->GetItem(i);
      context.rankOf.emplace(cell, b);
      const int dimension = DimensionOf(cell);
      if (dimension == 2 || ((dimension == 0 || dimension == 1) && links->GetNbAssoc(cell) < 2))
        context.followed[cell] = true;
    }
    KyrListPtrKyrDomain shells;
    inputBodies_[b]->GetAllDomains(2, 3, shells);
    for (KyrDomain* shell : shells) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(shell);
      if (!domain) continue;
      for (short dimension : {short(1), short(2)}) {
        KyrListPtrKyrCell cells;
        domain->GetAllCells(cells, dimension);
        for (KyrCell* cell : cells)
          if (context.followed.count(cell)) context.shellsOf[cell].push_back(shell);
      }
    }
  }
  KyrCellHashTable* copiedMade = nullptr;
  RetrieveCellsToFollow(0, &copiedMade, nullptr, nullptr, 0, 0);
  std::unique_ptr<KyrCellHashTable> copied(copiedMade);

  ReportLastCellsOutside(*output, configuration);

  // E: the followed parents of every edge created in the journal.
  std::unordered_map<KyrCell*, std::vector<KyrCell*>> cutters;
  std::vector<KyrOrxJournalItem*> toReplace;
  for (KyrOrxJournal* child = journal_->Next(); child; child = journal_->Next(child)) {
    KyrOrxJournalItem* item = child->CastToReportItem();
    if (!item || !item->IsActive()) continue;
    if (item->GetType() == KyrOrxJournal::Creation) {
      if (item->GetLastObjs().Size() != 1) {
        KyrOrxnull();
        continue;
      }
      KyrCell* edge = AsCell(item->GetLastObjs()[1]);
      if (!edge || DimensionOf(edge) != 1) continue;
      for (KyrIOrxObject* parent : item->GetFirstObjs()) {
        KyrCell* cell = AsCell(parent);
        if (cell && context.followed.count(cell)) cutters[edge].push_back(cell);
      }
    } else if (item->GetType() == KyrOrxJournal::Subdivision) {
      if (item->GetFirstObjs().Size() != 1) {
        KyrOrxnull();
        continue;
      }
      KyrCell* cell = AsCell(item->GetFirstObjs()[1]);
      if (cell && copied && copied->Locate(cell)) toReplace.push_back(item);
    }
  }
  auto addCutters = [&](KyrCell* edge, KyrCell* subdivided, KyrListPtrKyrIOrxObject& parents) {
    const auto found = cutters.find(edge);
    if (found == cutters.end()) return;
    for (KyrCell* parent : found->second)
      if (!context.ShareShell(parent, subdivided)) AppendOnce(parents, parent);
  };

  auto made = std::make_unique<KyrOrxJournalList>(configuration);
  std::unordered_map<KyrCell*, KyrCell*> subdividedOf;
  for (KyrOrxJournalItem* item : toReplace) {
    const KyrListPtrKyrIOrxObject& news = item->GetLastObjs();
    if (news.Size() < 2) KyrSubdBlockThrowInternalError(0x2000d);
    KyrCell* old = AsCell(item->GetFirstObjs()[1]);
    const int dimension = DimensionOf(old);
    for (KyrIOrxObject* object : news) {
      KyrCell* piece = AsCell(object);
      if (!piece) {
        KyrOrxnull();
        continue;
      }
      KyrListPtrKyrIOrxObject parents;
      parents.Append(old);
      if (dimension == 1) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(piece);
        if (!edge) {
          KyrOrxnull();
          continue;
        }
        KyrVqVertex* ends[2] = {nullptr, nullptr};
        edge->GetVerticesImpl(&ends[0], &ends[1]);
        for (KyrVqVertex* end : ends) {
          KyrCell* vertex = end ? static_cast<KyrCell*>(end->GetInterface()) : nullptr;
          KyrListPtrKyrCell around;
          if (vertex) output->GetAllAssocCells(vertex, around, 1);
          for (KyrCell* other : around)
            if (other != piece) addCutters(other, old, parents);
        }
      } else if (dimension == 2) {
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(piece);
        KyrListPtrKyrCell edges;
        if (face) face->GetAllCells(edges, 1);
        for (KyrCell* edge : edges) addCutters(edge, old, parents);
      }
      KyrListPtrKyrIOrxObject into;
      into.Append(piece);
      made->Report(KyrOrxJournal::Creation, parents, into);
      subdividedOf[piece] = old;
    }
    item->SetActiveMode(0);
  }

  // Groups: an item opens one with the later items of the same parents, type and information;
  // a group lists the joined items in journal order, then the opening one.
  std::vector<KyrOrxJournalItem*> items;
  made->CollectItems(items, false);
  std::vector<bool> grouped(items.size(), false);
  std::vector<std::vector<PieceRecord>> groups;
  for (size_t i = 0; i < items.size(); ++i) {
    if (grouped[i]) continue;
    const KyrListPtrKyrIOrxObject& firsts = items[i]->GetFirstObjs();
    std::vector<size_t> members;
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (grouped[j] || items[j]->GetType() != items[i]->GetType()) continue;
      const KyrListPtrKyrIOrxObject& others = items[j]->GetFirstObjs();
      if (others.Size() != firsts.Size()) continue;
      bool same = true;
      for (KyrIOrxObject* first : firsts) same &= others.Locate(first) != 0;
      const KyrOrxJournalInfo* a = items[i]->GetAssociatedInfo();
      const KyrOrxJournalInfo* b = items[j]->GetAssociatedInfo();
      if (same && (a == nullptr) == (b == nullptr) && (!a || a->GetNumber() == b->GetNumber()))
        members.push_back(j);
    }
    if (members.empty()) continue;
    members.push_back(i);
    std::vector<PieceRecord> group;
    for (size_t m : members) {
      grouped[m] = true;
      PieceRecord record;
      record.item = items[m];
      record.piece = AsCell(items[m]->GetLastObjs()[1]);
      const auto subdivided = subdividedOf.find(record.piece);
      record.subdivided = subdivided == subdividedOf.end() ? nullptr : subdivided->second;
      if (!record.subdivided) KyrOrxnull();
      record.rank = context.Rank(record.subdivided);
      group.push_back(record);
    }
    groups.push_back(std::move(group));
  }

  auto groupRank = [&](const std::vector<PieceRecord>& group) {
    const PieceRecord& first = group.front();
    return DimensionOf(first.subdivided) == 1 ? first.rank : context.nbInputs + 1;
  };
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const std::vector<PieceRecord>& a, const std::vector<PieceRecord>& b) {
                     return groupRank(a) < groupRank(b);
                   });
  int previousRank = 0;
  for (std::vector<PieceRecord>& group : groups) {
    const int rank = groupRank(group);
    if (rank < 0) KyrOrxnull();
    if (rank != previousRank && rank >= 1 && rank <= context.nbInputs) {
      if (KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(inputBodies_[rank]))
        body->EnsureInverseCache(body, "KyrTopJournalTools", 0);
    }
    previousRank = rank;
    KyrCell* subdivided = group.front().subdivided;
    if (DimensionOf(subdivided) == 1) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(subdivided);
      const short sense = edge ? edge->GetGeometryOrientation() : 0;
      if (sense != 1 && sense != -1) KyrOrxnull();
      const bool reversed = EdgeRunsAgainstItsUse(subdivided, inputBodies_, rank);
      for (PieceRecord& record : group) {
        KyrVqEdge* piece = KyrOrxTopologyImpl::GetImplementVqEdge(record.piece);
        KyrVqVertex* ends[2] = {nullptr, nullptr};
        if (piece) piece->GetVerticesImpl(&ends[0], &ends[1]);
        record.parameter = std::min(ParameterOnEdge(ends[0], edge, configuration),
                                    ParameterOnEdge(ends[1], edge, configuration)) *
                           (sense == -1 ? -1.0 : 1.0);
      }
      std::stable_sort(group.begin(), group.end(), [&](const PieceRecord& a, const PieceRecord& b) {
        if (a.rank != b.rank) return reversed ? a.rank > b.rank : a.rank < b.rank;
        return reversed ? a.parameter > b.parameter : a.parameter < b.parameter;
      });
      for (size_t k = 1; k < group.size(); ++k)
        if (group[k].rank == group[k - 1].rank && group[k].parameter == group[k - 1].parameter)
          KyrOrxnull();
    } else {
      const bool bySides = cuttings && cuttings->Size() > 0;
      if (bySides)
        for (PieceRecord& record : group) record.sides = SideRecordsOf(record, context, cuttings);
      std::stable_sort(group.begin(), group.end(), [&](const PieceRecord& a, const PieceRecord& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (bySides)
          if (const int order = CompareBySides(a, b)) return order < 0;
        return GeometricallyBefore(a.piece, b.piece);
      });
    }
  }
  for (const std::vector<PieceRecord>& group : groups) {
    int number = 0;
    for (const PieceRecord& record : group) {
      auto* info = new KyrOrxJournalInfo(++number);
      record.item->SetAssociatedInfo(info);
      info->Release();
    }
  }
  if (!items.empty()) {
    journal_->InsertJournal(made.release());
    journal_->Tass();
  }
}
