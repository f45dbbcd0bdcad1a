// The rules of the model's check-up, walked from the objects asked.

#include "KyrVqCheckRules.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"
#include "KyrVq_CHECKUP.h"

namespace {

// The share of the resolution by which a vertex placed at the resolution from its face's
// surface may stand beyond it through the rounding of its placement.
constexpr double kPlacementRounding = 1e-3;

}  // namespace

class KyrVqCheckRules::Walk {
 public:
  Walk(KyrGeoFactory* factory, const char* text, KyrVq_CHECKUP* report)
      : factory_(factory), text_(text), report_(report) {}

  int Faults() const { return faults_; }

  void Object(KyrIOrxObject* object) {
    KyrOrxObject* impl = object->GetBoundImplementation();
    if (!impl) {
      Fault(nullptr, "has no implementation");
      return;
    }
    Implementation(impl);
  }

  void Implementation(KyrOrxObject* impl) {
    if (!InFactory(impl, impl, "")) return;
    auto* topology = dynamic_cast<KyrVqTopology*>(impl);
    if (!topology) return;
    if (auto* body = dynamic_cast<KyrVqBody*>(topology)) Domains(body);
    if (auto* domain = dynamic_cast<KyrVqDomain*>(topology)) Uses(domain);
    KyrListPtrKyrCell cells;
    topology->GetAllCells(cells, -1);
    if (auto* cell = dynamic_cast<KyrVqCell*>(topology)) {
      KyrCell* itf = static_cast<KyrCell*>(cell->GetInterface());
      if (itf && cells.Locate(itf) == 0) cells.Append(itf);
    }
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
      if (cell && checked_.insert(cell).second) Cell(cell);
    }
  }

 private:
  void Fault(const KyrOrxObject* object, const char* what, const KyrOrxObject* other = nullptr) {
    ++faults_;
    if (report_) report_->AddRepressiveError();
    KyrOrxOutput& err = KyrOrxOutput::GetErr();
    err << "<** " << text_ << " : ";
    if (object) {
      err << object->IsA() << " " << object->GetTag();
    } else {
      err << "(unbound object)";
    }
    err << " : " << what;
    if (other) err << " " << other->IsA() << " " << other->GetTag();
    err << "\n";
  }

  // Whether `object` (found from `owner`) is alive in the checked factory; a fault otherwise.
  // `role` prefixes the fault text when the object is not the owner itself.
  bool InFactory(const KyrOrxObject* owner, const KyrOrxObject* object, const char* role) {
    const bool self = owner == object;
    if (object->IsBeingRemoved() || !object->GetContainer()) {
      if (self) {
        Fault(owner, "is removed from its factory");
      } else {
        Fault(owner, role, object);
      }
      return false;
    }
    if (object->GetFactory() != factory_) {
      if (self) {
        Fault(owner, "belongs to another factory");
      } else {
        Fault(owner, "names an object of another factory:", object);
      }
      return false;
    }
    return true;
  }

  void Domains(KyrVqBody* body) {
    const KyrVqBody* context = body->GetUpwardLinksBody();
    const int count = body->GetNbDomains();
    for (int i = 1; i <= count; ++i) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(body->GetDomain(i));
      if (!domain) {
        Fault(body, "holds a domain without implementation");
        continue;
      }
      if (!InFactory(body, domain, "holds the removed domain")) continue;
      if (context && domain->GetUpwardLinksBody() != context)
        Fault(body, "holds a domain that is not active in it:", domain);
    }
  }

  // A domain walked for itself names only cells alive in the factory (a body's domains have
  // their cells checked from the cells above them).
  void Uses(KyrVqDomain* domain) {
    const int count = domain->GetNbCellUses();
    for (int i = 1; i <= count; ++i) {
      KyrVqCell* cell = domain->GetCellImpl(i);
      if (cell) InFactory(domain, cell, "holds the removed cell");
    }
  }

  // Each edge of a loop must share a vertex with the edge that follows it: a loop whose edges
  // do not chain bounds no area, whatever its edges' points say.
  void Chains(KyrVqFace* face) {
    const KyrVqLocatedDomains* domains = face->GetDomains();
    for (int k = 0; domains && k < domains->Size(); ++k) {
      auto* loop = dynamic_cast<KyrVqLoop*>((*domains)[k]);
      if (!loop) continue;
      const int count = loop->GetNbCellUses();
      if (count < 2) continue;
      std::vector<KyrVqEdge*> edges;
      for (int i = 1; i <= count; ++i) {
        auto* edge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(i));
        if (!edge) return;
        edges.push_back(edge);
      }
      for (int i = 0; i < count; ++i) {
        KyrVqEdge* edge = edges[i];
        KyrVqEdge* next = edges[(i + 1) % count];
        KyrVqVertex* ends[2] = {nullptr, nullptr};
        KyrVqVertex* nextEnds[2] = {nullptr, nullptr};
        edge->GetVerticesImpl(&ends[0], &ends[1]);
        next->GetVerticesImpl(&nextEnds[0], &nextEnds[1]);
        bool shared = false;
        for (KyrVqVertex* v : ends)
          for (KyrVqVertex* w : nextEnds) shared = shared || (v && v == w);
        if (!shared) Fault(loop, "holds an edge that shares no vertex with the next one:", edge);
      }
    }
  }

  // The edges of the face's loops with the number of their uses there (a loop lying fully
  // inside the face uses each of its edges on both sides), and the vertices of those edges and
  // of the face's vertices in face.
  struct FaceParts {
    std::map<KyrVqEdge*, int> uses;
    std::set<KyrVqVertex*> vertices;
  };
  static FaceParts PartsOf(KyrVqFace* face) {
    FaceParts parts;
    const KyrVqLocatedDomains* domains = face->GetDomains();
    for (int k = 0; domains && k < domains->Size(); ++k) {
      KyrVqDomain* domain = (*domains)[k];
      if (auto* inFace = dynamic_cast<KyrVqVertexInFace*>(domain)) {
        if (KyrVqVertex* vertex = inFace->GetVertex()) parts.vertices.insert(vertex);
        continue;
      }
      auto* loop = dynamic_cast<KyrVqLoop*>(domain);
      if (!loop) continue;
      short location = KyrLocationNeutral;
      domains->Locate(loop, location);
      const int sides = location == KyrLocationFull ? 2 : 1;
      const int count = loop->GetNbCellUses();
      for (int i = 1; i <= count; ++i) {
        auto* edge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(i));
        if (!edge) continue;
        parts.uses[edge] += sides;
        KyrVqVertex* ends[2] = {nullptr, nullptr};
        edge->GetVerticesImpl(&ends[0], &ends[1]);
        for (KyrVqVertex* end : ends)
          if (end) parts.vertices.insert(end);
      }
    }
    return parts;
  }

  // The point of `surface` nearest to `point`, when the surface can tell it.
  static bool Nearest(KyrSurface* surface, const KyrMathPoint& point, KyrSurParam& param,
                      KyrMathPoint& nearest) {
    if (!surface->InvertPoint(point, param)) return false;
    nearest = surface->EvalPoint(param);
    return true;
  }

  // The point of `edge` half way between its ends along its edge curve, else the middle of the
  // chord between its end vertices; false when neither can be read.
  static bool MiddleOf(KyrVqEdge* edge, KyrMathPoint& middle) {
    KyrEdgeCurve* curve = edge->GetCurve();
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    if (curve && curve->GetNumberOfCurves() > 0 && startPoint && endPoint) {
      KyrCrvParam start, end;
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      middle = curve->EvalPoint(KyrCrvParam(0.5 * (start.GetParam() + end.GetParam())));
      return true;
    }
    KyrVqVertex* ends[2] = {nullptr, nullptr};
    edge->GetVerticesImpl(&ends[0], &ends[1]);
    KyrPoint* a = ends[0] ? ends[0]->GetPoint() : nullptr;
    KyrPoint* b = ends[1] ? ends[1]->GetPoint() : nullptr;
    if (!a || !b) return false;
    const KyrMathPoint pa = a->GetMathPoint(), pb = b->GetMathPoint();
    middle = KyrMathPoint((pa.GetX() + pb.GetX()) / 2, (pa.GetY() + pb.GetY()) / 2,
                          (pa.GetZ() + pb.GetZ()) / 2);
    return true;
  }

  // Whether `edge` runs along the seam of `surface` (where a surface closed on itself meets
  // itself): the foot on the surface of the edge's middle point lies within the resolution of
  // the seam, the surface's point at a limit of the closed parameter. The middle point is the
  // edge curve's point half way between the parameters of the edge's ends: the middle of the
  // chord between the ends leaves a seam that is not straight (a circle of a ring) for an arc
  // longer than a few tenths of a turn, its foot landing on the ring's inner side. An edge
  // without curve or points is read at the middle of that chord. An end the engine placed
  // within the resolution of the seam (on an edge of the other operand that the seam touches)
  // leaves the foot that close to it, not on it.
  static bool OnSeam(KyrSurface* surface, KyrVqEdge* edge, double resolution) {
    if (!surface->IsClosedU() && !surface->IsClosedV()) return false;
    KyrMathPoint middle;
    if (!MiddleOf(edge, middle)) return true;
    KyrSurParam param;
    KyrMathPoint nearest;
    if (!Nearest(surface, middle, param, nearest)) return true;
    KyrSurLimits limits;
    surface->GetLimits(limits);
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    limits.GetExtremities(lowU, lowV, highU, highV);
    const auto near = [&](const KyrSurParam& onSeam) {
      return surface->EvalPoint(onSeam).DistanceTo(nearest) <= resolution;
    };
    return (surface->IsClosedU() &&
            (near(KyrSurParam(lowU, param.GetV())) || near(KyrSurParam(highU, param.GetV())))) ||
           (surface->IsClosedV() &&
            (near(KyrSurParam(param.GetU(), lowV)) || near(KyrSurParam(param.GetU(), highV))));
  }

  // What a face's geometry and its boundary must agree on:
  // - an edge that the face uses on both of its sides and that bounds no other face parts
  //   nothing: it is a dangling edge left inside the face (a seam, where a closed surface meets
  //   itself, is the one edge a face rightly uses twice); an edge that other faces use too is
  //   where the face touches them, and stays;
  // - each vertex of the face lies on the face's surface within the factory's resolution.
  void Geometry(KyrVqFace* face, KyrVqBody* context) {
    KyrSurface* surface = face->GetSurface();
    if (!surface) return;
    const FaceParts parts = PartsOf(face);
    KyrBody* body = context ? static_cast<KyrBody*>(context->GetInterface()) : nullptr;
    KyrCell* self = static_cast<KyrCell*>(face->GetInterface());
    for (const auto& [edge, uses] : parts.uses) {
      if (uses < 2 || !body) continue;
      KyrListPtrKyrCell faces;
      edge->SensitiveGetBoundedCellsOnSide(2, body, faces);
      bool others = false;
      for (int i = 1; i <= faces.Size() && !others; ++i) others = faces[i] != self;
      if (others) continue;
      if (OnSeam(surface, edge, factory_->GetResolution())) continue;
      Fault(face, "holds an edge that bounds nothing in it:", edge);
    }
    const double resolution = factory_->GetResolution();
    for (KyrVqVertex* vertex : parts.vertices) {
      KyrPoint* point = vertex->GetPoint();
      if (!point) continue;
      const KyrMathPoint at = point->GetMathPoint();
      KyrSurParam param;
      KyrMathPoint nearest;
      if (!Nearest(surface, at, param, nearest)) continue;
      const double off = nearest.DistanceTo(at);
      // A vertex the engine placed at the resolution from the surface (two operands whose
      // faces are that far apart read as one) lies within it up to the rounding of its
      // placement, a few parts in ten thousand of the resolution: that is on the surface.
      if (off <= resolution * (1.0 + kPlacementRounding)) continue;
      char what[96];
      std::snprintf(what, sizeof what, "has a vertex %.3g off its surface (resolution %.3g):", off,
                    resolution);
      Fault(face, what, vertex);
    }
  }

  // The p-curve on which each use of an edge in the face's loops rests is one of the edge's
  // edge curve: otherwise the face and the edge disagree on where the edge lies, and what reads
  // the edge through its curve (a merge of the face, a later boolean) meets another line than
  // the face's boundary. A use without a p-curve is not looked at.
  void Curves(KyrVqFace* face) {
    KyrFace* itf = dynamic_cast<KyrFace*>(static_cast<KyrCell*>(face->GetInterface()));
    const KyrVqLocatedDomains* domains = face->GetDomains();
    if (!itf || !domains) return;
    std::set<std::pair<KyrVqEdge*, short>> seen;
    for (int k = 0; k < domains->Size(); ++k) {
      auto* loop = dynamic_cast<KyrVqLoop*>((*domains)[k]);
      if (!loop) continue;
      const int count = loop->GetNbCellUses();
      for (int i = 1; i <= count; ++i) {
        short side = 0;
        auto* edge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(i, &side));
        if (!edge || !seen.insert({edge, side}).second) continue;
        KyrEdgeCurve* curve = edge->GetCurve();
        KyrPCurve* pcurve = curve ? edge->GetGeometryOnFace(itf, side) : nullptr;
        if (pcurve && !curve->HasCurve(pcurve))
          Fault(face, "uses an edge on a p-curve that is not among its edge curve's:", edge);
      }
    }
  }

  // The points of an edge's ends on its edge curve run the way of the edge's orientation on
  // it: the end's parameter above the start's for orientation 1, below it for -1. An edge whose
  // points run the other way (or stand at one parameter) is read the wrong way round by all
  // that walks it along its curve. An edge without a curve, without both points or without an
  // orientation is not looked at.
  void Sense(KyrVqEdge* edge) {
    const short orientation = edge->GetGeometryOrientation();
    if (!edge->GetCurve() || (orientation != 1 && orientation != -1)) return;
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    if (!startPoint || !endPoint) return;
    KyrCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    if ((end.GetParam() - start.GetParam()) * orientation <= 0)
      Fault(edge, "has the points of its ends on its edge curve reversed against its sense");
  }

  // A volume bounds a volume of more than the cube of the resolution: the enclosed volumes of
  // its shells (an outer shell counts positive, a cavity negative) add up beyond it. A shell
  // turned inside out, or two faces of one place bounding nothing between them, read as a
  // solid everywhere else. The measure is exact on planar faces (the face's area times its
  // plane's distance from the origin, a third of it, with the face's orientations); a volume
  // with an open shell, a face on another surface or no shell is not looked at.
  void Enclosed(KyrVqVolume* volume) {
    const KyrVqLocatedDomains* domains = volume->GetDomains();
    if (!domains || domains->Size() == 0) return;
    double enclosed = 0;
    for (int k = 0; k < domains->Size(); ++k) {
      KyrVqShell* shell = (*domains)[k] ? (*domains)[k]->CastToShell() : nullptr;
      if (!shell || !shell->IsClosed()) return;
      for (int i = 1; i <= shell->GetNbFaces(); ++i) {
        short inShell = 0;
        auto* face = dynamic_cast<KyrVqFace*>(shell->GetCellImpl(i, &inShell));
        short onSurface = 0;
        auto* plane = face ? dynamic_cast<KyrPlane*>(face->GetSurface(&onSurface)) : nullptr;
        if (!plane || (inShell != 1 && inShell != -1) || (onSurface != 1 && onSurface != -1))
          return;
        const KyrMathPoint& o = plane->GetOrigin();
        const KyrMathVector& n = plane->GetNormal();
        const double norm = n.Norm();
        if (!(norm > 0)) return;
        const double distance =
            (o.GetX() * n.GetX() + o.GetY() * n.GetY() + o.GetZ() * n.GetZ()) / norm;
        enclosed += inShell * onSurface * distance * face->CalcArea() / 3;
      }
    }
    const double resolution = factory_->GetResolution();
    if (enclosed > resolution * resolution * resolution) return;
    char what[96];
    std::snprintf(what, sizeof what,
                  "bounds a volume of %.3g, not above the cube of the resolution", enclosed);
    Fault(volume, what);
  }

  // Whether `vertex` lies inside `face` as a vertex in face: a vertex-in-face domain above the
  // vertex has the face above it. Such a vertex bounds the face with no edge between them.
  static bool HeldInFace(KyrVqCell* vertex, KyrVqCell* face) {
    if (vertex->GetDimension() != 0 || face->GetDimension() != 2) return false;
    for (int i = 0; i < vertex->GetNumberOfUpwardLinks(0); ++i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      vertex->GetUpwardLink(i, upper, link);
      KyrVqVertexInFace* domain = upper ? upper->CastToVertexInFace() : nullptr;
      if (!domain) continue;
      for (int k = 0; k < domain->GetNumberOfUpwardLinks(0); ++k) {
        KyrVqTopology* owner = nullptr;
        domain->GetUpwardLink(k, owner, link);
        if (owner == face) return true;
      }
    }
    return false;
  }

  // A vertex active in a body is an end of each edge above it there: an edge that no longer
  // ends at the vertex left a stale link behind, which the body's upward searches would follow.
  void Vertex(KyrVqVertex* vertex) {
    if (!vertex->GetUpwardLinksBody()) return;
    for (int i = 0; i < vertex->GetNumberOfUpwardLinks(0); ++i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      vertex->GetUpwardLink(i, upper, link);
      KyrVqEdge* edge = upper ? upper->CastToEdge() : nullptr;
      if (!edge) continue;
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      edge->GetVerticesImpl(&ends[0], &ends[1]);
      if (ends[0] != vertex && ends[1] != vertex)
        Fault(vertex, "lies under an edge that does not end at it:", edge);
    }
  }

  void Cell(KyrVqCell* cell) {
    try {
      if (cell->GetDimension() == 0) {
        if (auto* vertex = dynamic_cast<KyrVqVertex*>(cell)) Vertex(vertex);
        return;
      }
      KyrVqBody* context = cell->GetUpwardLinksBody();
      if (cell->GetDimension() == 2) {
        if (auto* face = dynamic_cast<KyrVqFace*>(cell)) {
          Chains(face);
          Geometry(face, context);
          Curves(face);
        }
      }
      if (cell->GetDimension() == 1) {
        if (auto* edge = dynamic_cast<KyrVqEdge*>(cell)) Sense(edge);
      }
      if (cell->GetDimension() == 3) {
        if (auto* volume = dynamic_cast<KyrVqVolume*>(cell)) Enclosed(volume);
      }
      KyrCell* self = static_cast<KyrCell*>(cell->GetInterface());
      std::unique_ptr<KyrBoundaryIterator> boundary(cell->CreateBoundaryIterator());
      if (!boundary) return;
      std::set<KyrVqCell*> seen;
      while (KyrCell* next = boundary->Next(nullptr, nullptr, nullptr)) {
        KyrVqCell* bounding = KyrOrxTopologyImpl::GetImplementVqCell(next);
        if (!bounding) {
          Fault(cell, "is bounded by a cell without implementation");
          continue;
        }
        if (!seen.insert(bounding).second) continue;
        if (!InFactory(cell, bounding, "names the removed cell")) continue;
        if (!context) continue;
        if (!bounding->HasUpwardLinksInContextOfBody(context)) {
          Fault(cell, "is bounded by a cell without upward links in its body:", bounding);
          continue;
        }
        KyrListPtrKyrCell above;
        bounding->SensitiveGetBoundedCellsOnSide(2, static_cast<KyrBody*>(context->GetInterface()),
                                                 above);
        if (above.Locate(self) == 0 && !HeldInFace(bounding, cell))
          Fault(cell, "is bounded by a cell that does not bound it back:", bounding);
      }
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      const std::string what = "raised an error while checked: " + error.GetText();
      Fault(cell, what.c_str());
      error.Flush();
    }
  }

  KyrGeoFactory* factory_;
  const char* text_;
  KyrVq_CHECKUP* report_;
  int faults_ = 0;
  std::set<KyrVqCell*> checked_;
};

KyrVqCheckRules::KyrVqCheckRules(KyrGeoFactory* factory, const char* text, KyrVq_CHECKUP* report)
    : walk_(std::make_unique<Walk>(factory, text, report)) {}

KyrVqCheckRules::~KyrVqCheckRules() = default;

void KyrVqCheckRules::Object(KyrIOrxObject* object) {
  if (object) walk_->Object(object);
}

void KyrVqCheckRules::Implementation(KyrOrxObject* object) {
  if (object) walk_->Implementation(object);
}

int KyrVqCheckRules::Faults() const { return walk_->Faults(); }

int KyrVqCheckRules::CheckUp(KyrOrxObject& self, KyrVq_CHECKUP& report) {
  KyrVqCheckRules rules(self.GetFactory(), report.GetName() ? report.GetName() : "CheckUp",
                        &report);
  rules.Implementation(&self);
  return rules.Faults();
}
