#include "KyrVqReadCheck.h"

#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrLocation.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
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
// the outer loop runs the face's way, around a positive area: one read with its sense against the
// face gives the face a negative area.
void CheckFace(KyrVqFace& face) {
  const KyrVqLocatedDomains* domains = face.GetDomains();
  bool bounded = false;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (domain && domain->CastToLoop()) bounded = true;
  }
  KyrSurface* surface = face.GetSurface();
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
    const double area = loop->IsClosed() ? loop->CalcArea() : 0.0;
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
