#include "KyrVqReadCheck.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"

void KyrVqRefuseRecord(const KyrOrxObject& object, const char* className,
                       const std::string& fault) {
  const std::string text =
      "damaged " + std::string(className) + " " + std::to_string(object.GetTag()) + ": " + fault;
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kInvalidUpwardModelling, text.c_str(),
                                   className));
}

bool KyrVqIsStoredLocation(short location) {
  return (location >= KyrLocationInner && location <= KyrLocationIn2DSpace) ||
         location == KyrLocationUnknown;
}

namespace {

double ResolutionOf(const KyrOrxObject& object) {
  const KyrGeoFactory* factory = dynamic_cast<const KyrGeoFactory*>(object.GetContainer());
  return factory ? factory->GetTolerance().GetResolution() : KyrTolerance::kDefaultResolution;
}

// A face bounded by loops has its support surface. On a plane, where the area of a loop is exact,
// the outer loop runs the face's way, around a positive area as the face sees it: its area on
// the plane times the face's orientation on the plane (a face turned over on its plane turns its
// loops with it). One read with its sense against the face gives the face a negative area.
void CheckFace(KyrVqFace& face) {
  const KyrVqLocatedDomains* domains = face.GetDomains();
  bool bounded = false;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (domain && domain->CastToLoop()) bounded = true;
  }
  short onSurface = 1;
  KyrSurface* surface = face.GetSurface(&onSurface);
  if (!surface) {
    if (bounded) KyrVqRefuseRecord(face, "face", "loops but no support surface");
    return;
  }
  if (!bounded || !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return;
  const double resolution = ResolutionOf(face);
  const double tolerance = resolution * resolution;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop->GetLocation() != KyrLocationOuter) continue;
    const double area = (loop->IsClosed() ? loop->CalcArea() : 0.0) * (onSurface == -1 ? -1 : 1);
    if (area < -tolerance) {
      KyrVqRefuseRecord(*loop, "loop",
                        "the outer loop of face " + std::to_string(face.GetTag()) +
                            " runs against the face (area " + std::to_string(area) + ")");
    }
  }
}

// An end of an edge with a vertex has its point on the edge's curve there, and every point of the
// edge lies on the edge's own curve.
void CheckEdge(KyrVqEdge& edge) {
  KyrEdgeCurve* curve = edge.GetCurve();
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge.GetVerticesImpl(&start, &end);
  const struct {
    KyrVqVertex* vertex;
    KyrPointOnEdgeCurve* point;
    const char* name;
  } ends[] = {{start, edge.GetStartPointOnEdgeCurve(), "start"},
              {end, edge.GetEndPointOnEdgeCurve(), "end"}};
  for (const auto& e : ends) {
    if (e.vertex && !e.point) {
      KyrVqRefuseRecord(edge, "edge",
                        std::string("no point on its edge curve at its ") + e.name + " vertex");
    }
    if (e.point && curve && e.point->GetEdgeCurve() != curve) {
      KyrVqRefuseRecord(
          edge, "edge",
          std::string("its ") + e.name + " point lies on another edge curve than the edge's");
    }
  }
}

// The closed flag a shell record stores is a cache of the shell's closedness. A shell stored
// closed may answer so without its faces being walked (a completed shell of a volume), so only a
// shell stored open whose faces close it is a stored flag that lies.
void CheckShell(KyrVqShell& shell) {
  const uint16_t stored = shell.GetClosedCache();
  if (stored != 0) return;
  shell.SetClosedCache(KyrVqShell::kClosedUnknown);
  bool closed = false;
  try {
    closed = shell.IsClosed();
  } catch (...) {
    shell.SetClosedCache(stored);
    throw;
  }
  shell.SetClosedCache(stored);
  if (closed) KyrVqRefuseRecord(shell, "shell", "stored as open while its faces make it closed");
}

// The way each use of `domain` runs along its edge (+1 from the edge's start vertex to its end,
// -1 back), as the reader reckons it: the edge's curve orientation times the use's orientation
// against its edge and in its domain. False when a use has no edge or no such way.
bool UsesAlongEdges(KyrVqEdgeDomain& domain, std::vector<std::pair<KyrVqEdge*, int>>& uses) {
  auto along = [](KyrVqEdge* edge, KyrSubdBoolean oriVsEdge, KyrSubdBoolean oriVsDomain) {
    short curveOrientation = 1;
    edge->GetCurve(&curveOrientation);
    int way = curveOrientation == -1 ? -1 : 1;
    if (oriVsEdge == KyrSubdBooleanFalse) way = -way;
    if (oriVsDomain == KyrSubdBooleanFalse) way = -way;
    return way;
  };
  if (domain.IsCompactFirstEdge()) {
    const unsigned count = KyrVqEdgeDomain::GetCompactCount(domain.GetCompactBlock());
    for (unsigned i = 0; i < count; ++i) {
      KyrEdge* edgeItf = nullptr;
      KyrPCurve* pcurve = nullptr;
      KyrSubdBoolean oriVsEdge = KyrSubdBooleanTrue;
      KyrSubdBoolean oriVsDomain = KyrSubdBooleanTrue;
      short side = 1;
      domain.CompactDirectAccess(i, edgeItf, pcurve, oriVsEdge, oriVsDomain, side, 1);
      KyrVqEdge* edge = edgeItf ? KyrOrxTopologyImpl::GetImplementVqEdge(edgeItf) : nullptr;
      if (!edge) return false;
      uses.emplace_back(edge, along(edge, oriVsEdge, oriVsDomain));
    }
    return true;
  }
  KyrSubdBoundingEdge* first = domain.GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* current = first;
  while (current) {
    KyrVqEdge* edge = current->GetVqEdge();
    const KyrSubdBoolean oriVsEdge = current->GetOriVsClass();
    const KyrSubdBoolean oriVsDomain = current->GetOriVsEdgeDomain();
    if (!edge || (oriVsEdge != KyrSubdBooleanTrue && oriVsEdge != KyrSubdBooleanFalse) ||
        (oriVsDomain != KyrSubdBooleanTrue && oriVsDomain != KyrSubdBooleanFalse))
      return false;
    uses.emplace_back(edge, along(edge, oriVsEdge, oriVsDomain));
    current = domain.GetNextEdgeInDomain(current);
    if (current == first) break;
  }
  return true;
}

// The faces of a closed shell are oriented alike: seen from the side the shell turns each face
// to (its orientation in the shell and on its surface, the sense of each loop in its face), the
// faces that meet at an edge run it as many times one way as the other. A face whose orientation
// in the shell was turned runs each of its edges the way its neighbours do. Loops on both sides
// of their edges (full loops) are not counted, as the closedness does not count them.
void CheckShellOrientations(KyrVqShell& shell) {
  std::unordered_map<KyrVqEdge*, std::pair<int, int>> runs;  // uses met, sum of their ways
  std::vector<KyrVqEdge*> order;
  for (int i = 1; i <= shell.GetNbFaces(); ++i) {
    short inShell = 0;
    KyrVqCell* cell = shell.GetCellImpl(i, &inShell);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    if (!face || (inShell != 1 && inShell != -1)) return;
    short onSurface = 1;
    face->GetSurface(&onSurface);
    if (onSurface != 1 && onSurface != -1) return;
    const KyrVqLocatedDomains* domains = face->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqDomain* domain = (*domains)[d];
      KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
      if (!loop || loop->GetLocation() == KyrLocationFull) continue;
      std::vector<std::pair<KyrVqEdge*, int>> uses;
      if (!UsesAlongEdges(*loop, uses)) return;
      const int sense = inShell * onSurface * (loop->IsReversedInFace() ? -1 : 1);
      for (const auto& [edge, way] : uses) {
        auto [at, added] = runs.try_emplace(edge, 0, 0);
        if (added) order.push_back(edge);
        ++at->second.first;
        at->second.second += sense * way;
      }
    }
  }
  // Only a shell whose faces close it (every edge met an even number of times) is judged.
  for (KyrVqEdge* edge : order)
    if (runs[edge].first % 2 != 0) return;
  for (KyrVqEdge* edge : order) {
    if (runs[edge].second == 0) continue;
    KyrVqRefuseRecord(shell, "shell",
                      "its faces are not oriented alike: edge " + std::to_string(edge->GetTag()) +
                          " is run the same way by two of them");
  }
}

// A closed shell on planes encloses its volume exactly (a third of the flux of the position out
// through its faces, each face's outward side the one its orientations in the shell and on its
// plane give): the outer shell of a volume encloses a positive volume and an inner one, around a
// cavity, a negative one. A shell whose faces were all turned encloses the opposite volume.
void CheckShellVolume(KyrVqShell& shell) {
  const short location = shell.GetLocation();
  if (location != KyrLocationOuter && location != KyrLocationInner) return;
  if (!shell.IsClosed()) return;
  double volume = 0;
  double area = 0;
  for (int i = 1; i <= shell.GetNbFaces(); ++i) {
    short inShell = 0;
    KyrVqCell* cell = shell.GetCellImpl(i, &inShell);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    short onSurface = 0;
    KyrSurface* surface = face ? face->GetSurface(&onSurface) : nullptr;
    auto* plane = dynamic_cast<KyrPlane*>(surface);
    if (!plane || plane->GetNormal().Norm() == 0) return;
    const KyrMathPoint& o = plane->GetOrigin();
    const KyrMathVector& n = plane->GetNormal();
    const double distance =
        (o.GetX() * n.GetX() + o.GetY() * n.GetY() + o.GetZ() * n.GetZ()) / n.Norm();
    const double faceArea = face->CalcArea();
    volume += onSurface * inShell * distance * faceArea / 3;
    area += faceArea < 0 ? -faceArea : faceArea;
  }
  const double tolerance = ResolutionOf(shell) * area;
  const bool outer = location == KyrLocationOuter;
  if ((outer && volume < -tolerance) || (!outer && volume > tolerance)) {
    KyrVqRefuseRecord(shell, "shell",
                      std::string(outer ? "outer" : "inner") + " shell enclosing a volume of " +
                          std::to_string(volume) + ", turned inside out");
  }
}

bool Encloses(const KyrMathBox& outer, const KyrMathBox& inner, double tolerance) {
  if (inner.IsEmpty()) return true;
  if (outer.IsEmpty()) return false;
  const KyrMathPoint& lo = outer.GetLow();
  const KyrMathPoint& hi = outer.GetHigh();
  const KyrMathPoint& innerLo = inner.GetLow();
  const KyrMathPoint& innerHi = inner.GetHigh();
  return lo.GetX() <= innerLo.GetX() + tolerance && lo.GetY() <= innerLo.GetY() + tolerance &&
         lo.GetZ() <= innerLo.GetZ() + tolerance && hi.GetX() >= innerHi.GetX() - tolerance &&
         hi.GetY() >= innerHi.GetY() - tolerance && hi.GetZ() >= innerHi.GetZ() - tolerance;
}

// The 3D box of a body is a cache: a stored box that does not enclose the body's domains (one
// whose emptiness flag was lost reads as a box of zeros) is replaced by the box of its domains.
void CheckBodyBox(KyrVqBody& body) {
  const KyrMathBox stored = body.GetBox3D();
  if (stored.IsEmpty()) return;
  KyrMathBox computed;
  computed.SetToEmpty();
  if (const KyrVqLocatedDomains* domains = body.GetDomains()) domains->GetBoundingBox(computed);
  if (!Encloses(stored, computed, ResolutionOf(body))) body.SetBox3D(computed);
}

// The loops read as compact blocks stay so (the operators that take read bodies rely on it): the
// walks of the checks expand them, and they are compacted again once the checks are done.
class CompactFormsKept {
 public:
  explicit CompactFormsKept(const std::vector<KyrOrxObject*>& made) {
    for (KyrOrxObject* object : made) {
      KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
      KyrVqLoop* loop = topology ? topology->CastToLoop() : nullptr;
      if (loop && loop->IsCompactFirstEdge())
        loops_.push_back({loop, loop->DefinitionWasCompacted()});
    }
  }
  ~CompactFormsKept() {
    for (const Kept& kept : loops_) {
      if (kept.loop->IsCompactFirstEdge()) continue;
      try {
        kept.loop->CompactDefinition();
        kept.loop->SetDefinitionWasCompacted(kept.compacted);
      } catch (const KyrError&) {
        KyrTopObjInternalError::RethrowIfNotYetBuilt();
      }
    }
  }
  CompactFormsKept(const CompactFormsKept&) = delete;
  CompactFormsKept& operator=(const CompactFormsKept&) = delete;

 private:
  struct Kept {
    KyrVqLoop* loop;
    short compacted;
  };
  std::vector<Kept> loops_;
};

}  // namespace

void KyrVqCheckAfterRead(const std::vector<KyrOrxObject*>& made, KyrOrxStream&) {
  const CompactFormsKept compactForms(made);
  // Cells first, then what they make: the faces' loops and the edges' points are the model the
  // shells and bodies stand on.
  for (KyrOrxObject* object : made) {
    KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
    if (!topology) continue;
    if (KyrVqEdge* edge = topology->CastToEdge()) CheckEdge(*edge);
  }
  for (KyrOrxObject* object : made) {
    KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
    if (!topology) continue;
    if (KyrVqFace* face = topology->CastToFace()) CheckFace(*face);
  }
  for (KyrOrxObject* object : made) {
    KyrVqTopology* topology = object ? object->CastToKyrVqTopology() : nullptr;
    if (!topology) continue;
    if (KyrVqShell* shell = topology->CastToShell()) {
      CheckShell(*shell);
      CheckShellOrientations(*shell);
      CheckShellVolume(*shell);
    } else if (KyrVqBody* body = topology->CastToBody()) {
      CheckBodyBox(*body);
    }
  }
}

namespace {
void InstallReadCheck() { KyrOrxStreamImpl::SetReadCheck(&KyrVqCheckAfterRead); }
const bool gReadCheckRegistered = [] {
  KyrOrxStreamBinder::RegisterBinding(&InstallReadCheck);
  return true;
}();
}  // namespace
