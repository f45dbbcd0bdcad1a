// The verification of the contacts that an operation recorded between cells of its input
// bodies: each contact's input cells are traced to their images in the body to check, and the
// contact points are looked for on those images.

#include <initializer_list>
#include <memory>
#include <vector>

#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtCrv.h"
#include "KyrInclusionPtSur.h"
#include "KyrOrxCellTracker.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVoBResult.h"
#include "KyrRawColl.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopVoBOperatorOrx.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVoBContactCheck.h"
#include "KyrVqCell.h"

namespace {

// The positions a projected contact point may have on a candidate face (the codes of
// KyrTopologicalOperator::CalculatePosition: -1 inside, 0 on an edge, 2 on the boundary).
enum Accepted { kInOrOn, kInOrBoundary };

bool Accepts(short position, Accepted accepted) {
  if (accepted == kInOrOn) return position == -1 || position == 0 || position == 2;
  return position == -1 || position == 2;
}

KyrFace* AsFace(KyrCell* cell) { return dynamic_cast<KyrFace*>(cell); }

void BoundingCellsOf(KyrCell* cell, std::vector<KyrCell*>& out) {
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!impl) return;
  std::unique_ptr<KyrBoundaryIterator> it(impl->CreateBoundaryIterator());
  if (!it) return;
  for (KyrCell* c = it->Next(nullptr, nullptr, nullptr); c; c = it->Next(nullptr, nullptr, nullptr))
    out.push_back(c);
}

// Whether `lower` lies on the boundary of `higher` (a cell of higher dimension): an edge of a
// face, a vertex of an edge or of a face's edges. Cells of one dimension never bound each other.
bool Bounds(KyrCell* higher, KyrCell* lower) {
  if (AsFace(higher)) {
    if (AsFace(lower)) return false;
    std::vector<KyrCell*> edges;
    BoundingCellsOf(higher, edges);
    for (KyrCell* edge : edges) {
      if (edge == lower) return true;
      if (dynamic_cast<KyrVertex*>(lower) && Bounds(edge, lower)) return true;
    }
    return false;
  }
  if (dynamic_cast<KyrEdge*>(higher) && dynamic_cast<KyrVertex*>(lower)) {
    std::vector<KyrCell*> ends;
    BoundingCellsOf(higher, ends);
    for (KyrCell* end : ends)
      if (end == lower) return true;
  }
  return false;
}

int TagOf(KyrVertex* vertex) {
  KyrOrxObject* impl = vertex ? vertex->GetImpl() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The vertex where the two image edges meet, found by tag (the second edge's start against the
// first's start, its end against the first's start, its start against the first's end, its end
// against the first's end); the second edge's vertex, null when none.
KyrCell* CommonVertex(KyrCell* first, KyrCell* second) {
  auto* e1 = dynamic_cast<KyrEdge*>(first);
  auto* e2 = dynamic_cast<KyrEdge*>(second);
  if (!e1 || !e2) return nullptr;
  KyrVertex *s1 = nullptr, *n1 = nullptr, *s2 = nullptr, *n2 = nullptr;
  e1->GetVertices(&s1, &n1);
  e2->GetVertices(&s2, &n2);
  if (!s1 || !n1 || !s2 || !n2) return nullptr;
  if (TagOf(s2) == TagOf(s1)) return s2;
  if (TagOf(n2) == TagOf(s1)) return n2;
  if (TagOf(s2) == TagOf(n1)) return s2;
  if (TagOf(n2) == TagOf(n1)) return n2;
  return nullptr;
}

// The search of the images that hold the recorded contact points.
struct Candidates {
  KyrGeoFactory* factory;
  KyrSoftwareConfiguration* configuration;
  KyrTopologicalOperator& toolbox;
  double tolerance;

  // Moves the parameter `param`, a point of `source`'s surface, onto the surface of `face`
  // (its first inclusion solution within the face's limits); unchanged without solution.
  void Project(KyrFace* source, KyrFace* face, KyrSurParam& param) {
    KyrSurface* from = source->GetSurface();
    KyrSurface* onto = face->GetSurface();
    if (!from || !onto) return;
    KyrInclusionPtSur* inclusion =
        KyrCreateInclusion(factory, configuration, from->EvalPoint(param), onto, tolerance, 1, 0);
    if (!inclusion) return;
    if (const KyrSurLimits* limits = face->Get2DBoundingBox()) inclusion->SetLimits(*limits);
    inclusion->Run();
    if (inclusion->GetNumberOfPoints() > 0) {
      inclusion->Beginning();
      if (inclusion->Next()) param = inclusion->GetSurParam();
    }
    inclusion->Remove();
  }

  short Position(KyrFace* face, const KyrSurParam& param) {
    double tol = tolerance;
    return toolbox.CalculatePosition(face, param, &tol);
  }

  // The first image face on which every selected point, projected from `source`, has an
  // accepted position.
  KyrCell* FirstFace(const KyrListPtrKyrCell& images, KyrFace* source,
                     KyrListPtrKyrSurParam& params, std::initializer_list<int> selected,
                     Accepted accepted) {
    for (KyrCell* image : images) {
      KyrFace* face = AsFace(image);
      if (!face) continue;
      bool all = true;
      for (int i : selected) {
        Project(source, face, *params[i]);
        all = all && Accepts(Position(face, *params[i]), accepted);
      }
      if (all) return face;
    }
    return nullptr;
  }

  // Both points of the face `source` lie on `edge`'s curve between its end parameters.
  bool OnEdge(KyrEdge* edge, KyrFace* source, KyrListPtrKyrSurParam& params) {
    KyrEdgeCurve* curve = edge->GetCurve();
    KyrSurface* surface = source->GetSurface();
    if (!curve || !surface) return false;
    KyrCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    for (int i : {1, 2}) {
      KyrInclusionPtCrv* inclusion = KyrCreateInclusion(
          factory, configuration, surface->EvalPoint(*params[i]), curve, tolerance, 0);
      if (!inclusion) return false;
      inclusion->SetLimits(KyrCrvLimits(start, end));
      inclusion->Run();
      const bool on = inclusion->GetNumberOfPoints() > 0;
      inclusion->Remove();
      if (!on) return false;
    }
    return true;
  }

  // The first image face on which the first point is inside, on an edge or on the boundary and
  // the second inside or on the boundary, or on an edge when the first is not.
  KyrCell* FirstFaceOfEdgeContact(const KyrListPtrKyrCell& images, KyrFace* source,
                                  KyrListPtrKyrSurParam& params) {
    for (KyrCell* image : images) {
      KyrFace* face = AsFace(image);
      if (!face) continue;
      Project(source, face, *params[1]);
      Project(source, face, *params[2]);
      const short p1 = Position(face, *params[1]);
      const short p2 = Position(face, *params[2]);
      if (!Accepts(p1, kInOrOn)) continue;
      if (p2 == -1 || p2 == 2 || (p2 == 0 && p1 != 0)) return face;
    }
    return nullptr;
  }
};

}  // namespace

bool KyrTopVoBOperatorOrx::CheckContacts(KyrListPtrKyrOrxVoBResult** results) {
  if (!contactCheck_) return false;
  KyrListPtrListPOfKyrCell* contacts = contactCheck_->GetVoBContactCells();
  KyrRawCollint types;
  contactCheck_->GetContactTypes(types);
  if (!contacts || contacts->Size() == 0 || contacts->Size() != types.Size()) return false;
  auto* vertices = new KyrCellHashTable(10);
  bool confirmed = false;
  try {
    // The list of contacts does not change during the walk: the clean-up of a contact edits
    // that contact's own cell list only.
    for (int i = 1; i <= contacts->Size(); ++i)
      confirmed = CheckContactSet((*contacts)[i], types[i], &vertices, results) || confirmed;
  } catch (...) {
    delete vertices;
    throw;
  }
  delete vertices;
  return confirmed;
}

bool KyrTopVoBOperatorOrx::CheckContactSet(KyrListPtrKyrCell* cells, int type,
                                           KyrCellHashTable** vertices,
                                           KyrListPtrKyrOrxVoBResult** results) {
  if (!contactCheck_ || !GetFactory() || !cells) return false;
  CleanVoBContactCellSet(cells);
  if (cells->Size() != 2 || !(*cells)[1] || !(*cells)[2]) return false;
  KyrCell* c1 = (*cells)[1];
  KyrCell* c2 = (*cells)[2];
  KyrListPtrKyrCell images1, images2;
  if (journal_) {
    std::unique_ptr<KyrOrxCellTracker> tracker(
        KyrOrxCellTrackerImp::KyrCreateCellTracker(GetTopData().GetSoftwareConfiguration()));
    if (tracker) {
      tracker->AddOutputBody(GetBodyToCheck(), journal_);
      tracker->SetMultiDimensionTrack(1);
      for (KyrBody* input : GetInputBodies()) {
        if (images1.Size() == 0) tracker->GetImage(c1, input, GetBodyToCheck(), images1);
        if (images2.Size() == 0) tracker->GetImage(c2, input, GetBodyToCheck(), images2);
      }
    }
  }
  KyrListPtrKyrSurParam* params = contactCheck_->GetContactCellParams(c1);
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  KyrTopData copy(GetTopData());
  KyrTopologicalOperator toolbox(GetFactory(), &copy, nullptr, nullptr);
  Candidates candidates{GetFactory(), configuration, toolbox, GetFactory()->GetResolution()};
  const int count = params ? params->Size() : 0;
  KyrCell* a = nullptr;
  KyrCell* b = nullptr;
  switch (type) {
    case VoBContactType_FaceFace:
      if (AsFace(c1) && AsFace(c2) && count == 4) {
        a = candidates.FirstFace(images1, AsFace(c1), *params, {1, 2}, kInOrOn);
        b = candidates.FirstFace(images2, AsFace(c2), *params, {3, 4}, kInOrOn);
      }
      break;
    case VoBContactType_EdgeFace:
      if (dynamic_cast<KyrEdge*>(c1) && AsFace(c2) && count == 2 && images1.Size() == 1) {
        auto* edge = dynamic_cast<KyrEdge*>(images1[1]);
        if (edge && candidates.OnEdge(edge, AsFace(c2), *params)) {
          a = edge;
          b = candidates.FirstFaceOfEdgeContact(images2, AsFace(c2), *params);
        }
      }
      break;
    case VoBContactType_FaceFacePoint:
      if (AsFace(c1) && AsFace(c2) && count == 2) {
        a = candidates.FirstFace(images1, AsFace(c1), *params, {1}, kInOrOn);
        b = candidates.FirstFace(images2, AsFace(c2), *params, {2}, kInOrOn);
      }
      break;
    case VoBContactType_EdgeFaceVertex:
      if (dynamic_cast<KyrEdge*>(c1) && AsFace(c2) && count == 1 && images1.Size() == 2) {
        KyrCell* vertex = CommonVertex(images1[1], images1[2]);
        if (vertex && *vertices && !(*vertices)->Locate(vertex)) {
          a = vertex;
          (*vertices)->Insert(vertex);
        }
        b = candidates.FirstFace(images2, AsFace(c2), *params, {1}, kInOrBoundary);
      }
      break;
    case VoBContactType_VertexFace:
      if (dynamic_cast<KyrVertex*>(c1) && AsFace(c2) && count == 1 && images1.Size() == 1 &&
          dynamic_cast<KyrVertex*>(images1[1]) &&
          !(*vertices && (*vertices)->Locate(images1[1]))) {
        a = images1[1];
        if (*vertices) (*vertices)->Insert(a);
        // The first image face that holds the vertex strictly inside (not on its boundary).
        for (KyrCell* image : images2) {
          KyrFace* face = AsFace(image);
          if (face && IsVertexInsideFace(GetFactory(), &copy, dynamic_cast<KyrVertex*>(a), face,
                                         candidates.tolerance, 0)) {
            b = image;
            break;
          }
        }
      }
      break;
    default:
      break;
  }
  if (!a || !b || Bounds(a, b) || Bounds(b, a)) return false;
  auto* result = new KyrOrxVoBResult;
  result->options.intersectionBetweenCells = 1;
  result->failureCells.Append(a);
  result->failureCells.Append(b);
  if (!*results) *results = new KyrListPtrKyrOrxVoBResult;
  (*results)->Append(result);
  return true;
}
