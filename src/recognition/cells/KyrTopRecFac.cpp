#include "KyrTopRecFac.h"

#include <cmath>
#include <cstdint>

#include "KyrBoneFillet.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathLine.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecDrf.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecUtilities.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrTopRecFac, kyrorxPoolTEMP, 16)

namespace {
constexpr long kAnalyzerYes = 0;

// Calls `visit` with each edge of `face` that `other` has too (of their outer loops only when
// `outerLoop`), in the order of the edges of `face`, while it answers true. Answers whether an
// edge is shared and every visit answered true; false, after a null report, without `other`.
template <class Visit>
bool ForEachSharedEdge(const KyrTopRecFac& face, KyrTopRecFac* other, bool outerLoop,
                       Visit visit) {
  if (!other) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrOf<KyrTopRecEdg> mine, theirs;
  face.GetEdges(mine, outerLoop ? 1 : 0);
  other->GetEdges(theirs, outerLoop ? 1 : 0);
  bool shared = false;
  for (KyrTopRecEdg* edge : mine) {
    if (theirs.Locate(edge) == 0) continue;
    if (!visit(edge)) return false;
    shared = true;
  }
  return shared;
}

unsigned TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

KyrMathVector Unit(KyrMathVector v) {
  if (v.Norm() == 0.0) return KyrMathVector(1.0, 0.0, 0.0);
  v.Normalize();
  return v;
}
}  // namespace

KyrTopRecFac::KyrTopRecFac(KyrFace* face, KyrTopRecContainer* container)
    : KyrTopRecObj(container, 3), faceTag_(TagOf(face)), face_(face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  surface_ = face->GetSurface(&surfaceOrientation_);
}

KyrTopRecFac::~KyrTopRecFac() {
  delete direction_;
  delete axisPoint_;
  delete innerPoint_;
  delete offsetPoint_;
  delete analyzer_;
  delete draft_;
}

// Topology ------------------------------------------------------------------------------------

// Walks the face's boundary: the iterator flags the first edge of each loop, which raises the
// loop counter; each edge object is made (and completed when new) and receives this face.
void KyrTopRecFac::Complete() {
  if (complete_ || loopsNumbered_ || edges_.Size() != 0 || !loopNumbers_.empty())
    RaiseInvalidInput();
  KyrVqCell* cell = face_ ? KyrOrxTopologyImpl::GetImplementVqCell(face_) : nullptr;
  if (!cell) RaiseBadTopology();
  KyrBoundaryIterator* iterator = cell->CreateBoundaryIterator();
  if (!iterator) RaiseBadTopology();
  KyrListPtrOf<KyrEdge> edges;
  std::vector<int> loops;
  int counter = 0;
  int newLoop = 0;
  while (KyrCell* next = iterator->Next(nullptr, nullptr, &newLoop)) {
    KyrEdge* edge = dynamic_cast<KyrEdge*>(next);
    if (!edge) continue;
    if (newLoop) ++counter;
    edges.Append(edge);
    loops.push_back(counter < 1 ? 1 : counter);
  }
  delete iterator;
  nbLoops_ = counter < 1 && edges.Size() > 0 ? 1 : counter;
  KyrSurface* surface = face_->GetSurface();
  const bool closed = surface && (surface->IsClosedU() || surface->IsClosedV());
  for (int i = 1; i <= edges.Size(); ++i) {
    bool created = false;
    KyrTopRecEdg* object = container_->GetOrCreateRecEdg(edges[i], &created);
    if (!object) continue;
    if (created) object->Complete();
    // An edge met again is refused unless it is the seam where this face's closed surface
    // meets itself: its second use, on an edge no other face bounds. The seam stays twice in
    // the list, one entry per use, so a skin counts it inner and a ring of the face is the
    // seam's two uses. A slit of an open surface stays refused.
    const int at = edges_.Locate(object);
    if (at > 0 && (!closed || edges_.Locate(object, at + 1) > 0 ||
                   object->GetNbFaces() != 1 || object->GetFace(1) != this))
      RaiseBadTopology();
    edges_.Append(object);
    loopNumbers_.push_back(loops[static_cast<size_t>(i - 1)]);
    object->AddFace(this);
  }
  complete_ = loopsNumbered_ = true;
}

int KyrTopRecFac::GetNbLoops() const {
  if (!complete_ || nbLoops_ <= 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  return nbLoops_;
}

void KyrTopRecFac::GetEdges(KyrListPtrOf<KyrTopRecEdg>& edges, int loop) const {
  edges.RemoveAll();
  if (!complete_ || !loopsNumbered_ || nbLoops_ < 1 || loop < 0 || loop > nbLoops_)
    RaiseInvalidInput();
  for (int i = 1; i <= edges_.Size(); ++i)
    if (loop == 0 || nbLoops_ == 1 || loopNumbers_[static_cast<size_t>(i - 1)] == loop)
      edges.Append(edges_[i]);
}

void KyrTopRecFac::GetNeighbourFaces(KyrListPtrOf<KyrTopRecFac>& faces, int loop,
                                     KyrListPtrOf<KyrTopRecEdg>* edges) const {
  faces.RemoveAll();
  if (edges) edges->RemoveAll();
  KyrListPtrOf<KyrTopRecEdg> loopEdges;
  GetEdges(loopEdges, loop);
  for (KyrTopRecEdg* edge : loopEdges) {
    KyrTopRecFac* other = edge->GetOtherFace(const_cast<KyrTopRecFac*>(this));
    if (!other || faces.Locate(other) > 0) continue;
    faces.Append(other);
    if (edges) edges->Append(edge);
  }
}

int KyrTopRecFac::GetLoopIndexOfEdge(KyrTopRecEdg* edge) const {
  const int at = edges_.Locate(edge);
  if (at == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (at > static_cast<int>(loopNumbers_.size())) RaiseBadTopology();
  return loopNumbers_[static_cast<size_t>(at - 1)];
}

void KyrTopRecFac::CheckFreeBorder() {
  if (!complete_) RaiseInvalidInput();
  for (KyrTopRecEdg* edge : edges_)
    if (edge && edge->IsFreeBorder()) {
      touchesFreeBorder_ = true;
      return;
    }
}

bool KyrTopRecFac::SharesOnlySharpEdges(KyrTopRecFac* other, bool outerLoop,
                                        KyrListPtrOf<KyrTopRecEdg>* edges) const {
  return ForEachSharedEdge(*this, other, outerLoop, [&](KyrTopRecEdg* edge) {
    if (edge->IsSmooth()) {
      if (edges) edges->RemoveAll();
      return false;
    }
    if (edges && edges->Locate(edge) == 0) edges->Append(edge);
    return true;
  });
}

bool KyrTopRecFac::SharesOnlySmoothEdges(KyrTopRecFac* other, bool outerLoop) const {
  return ForEachSharedEdge(*this, other, outerLoop,
                           [](KyrTopRecEdg* edge) { return edge->IsSmooth(); });
}

// Surface kind ----------------------------------------------------------------------------------

KyrFaceAnalyzer* KyrTopRecFac::Analyzer() {
  if (!analyzer_) {
    analyzer_ = KyrCreateFaceAnalyzer(GetConfiguration(), face_, 1, nullptr);
    if (!analyzer_) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_AnalyzerContext && HasRecognizerContext()) {
      analyzer_->SetLinearTol(GetRecognizerLinearTol());
      analyzer_->SetAngularTol(GetRecognizerAngularTol());
    }
  }
  return analyzer_;
}

void KyrTopRecFac::RecognizeSurface() {
  KyrFaceAnalyzer* analyzer = Analyzer();
  if (!analyzer) return;
  if (analyzer->IsPlanar() == kAnalyzerYes)
    surfaceKind_ = 1;
  else if (analyzer->IsCylindrical() == kAnalyzerYes)
    surfaceKind_ = 2;
  else if (analyzer->IsTabulatedCylinder() == kAnalyzerYes)
    surfaceKind_ = 3;
  else if (analyzer->IsConical() == kAnalyzerYes)
    surfaceKind_ = 4;
  else if (analyzer->IsSpherical() == kAnalyzerYes)
    surfaceKind_ = 5;
  else if (analyzer->IsToric() == kAnalyzerYes)
    surfaceKind_ = 6;
  if (surfaceKind_ != 0) return;
  surfaceKind_ = 8;
  if (!GetContext() || !GetContext()->IsDraftTypeAtLeast3()) return;
  int status = 0;
  double radius = -1.0;
  GetFilletStatus(status, radius);
  if (status >= 1 && status <= 4) return;
  if (IsFillet()) return;
  if (draft_) RaiseInvalidInput();
  draft_ = new KyrTopRecDrf(this);
  if (draft_->IsDraft()) surfaceKind_ = 7;
}

int KyrTopRecFac::GetSurfaceKind() {
  if (surfaceKind_ == 0) RecognizeSurface();
  return surfaceKind_;
}

// Geometry ------------------------------------------------------------------------------------

void KyrTopRecFac::GetPlaneNormal(KyrMathVector& normal) {
  if (surfaceKind_ != 1) RaiseInvalidInput();
  if (!direction_) {
    KyrMathPoint origin;
    KyrMathVector computed(1.0, 0.0, 0.0);
    KyrFaceAnalyzer* analyzer = Analyzer();
    if (!analyzer || analyzer->IsPlanar(origin, computed, nullptr, nullptr) != kAnalyzerYes)
      RaiseBadTopology();
    direction_ = new KyrMathVector(Unit(computed));
  }
  normal = *direction_;
}

void KyrTopRecFac::GetDirection(KyrMathVector& direction) {
  if (surfaceKind_ != 2 && surfaceKind_ != 3 && surfaceKind_ != 4) RaiseInvalidInput();
  if (!direction_) {
    KyrFaceAnalyzer* analyzer = Analyzer();
    if (!analyzer) RaiseBadTopology();
    KyrMathVector axis(0.0, 0.0, 0.0);
    KyrMathPoint point;
    long answer = 1;
    if (surfaceKind_ == 2) {
      double radius = 0.0;
      answer = analyzer->IsCylindrical(point, axis, radius, nullptr, nullptr, nullptr, nullptr);
      radius_ = radius;
    } else if (surfaceKind_ == 3) {
      answer = analyzer->IsTabulatedCylinder(axis);
    } else {
      double half = 0.0;
      answer = analyzer->IsConical(point, axis, half, nullptr, nullptr, nullptr, nullptr);
      coneAngle_ = half;
    }
    if (answer != kAnalyzerYes) RaiseBadTopology();
    direction_ = new KyrMathVector(Unit(axis));
    if (surfaceKind_ != 3 && !axisPoint_) axisPoint_ = new KyrMathPoint(point);
  }
  direction = *direction_;
}

void KyrTopRecFac::GetAxisPoint(KyrMathPoint& point) {
  if (surfaceKind_ != 2 && surfaceKind_ != 4) RaiseInvalidInput();
  if (!axisPoint_) {
    KyrMathVector direction;
    GetDirection(direction);
  }
  if (!axisPoint_) RaiseBadTopology();
  point = *axisPoint_;
}

double KyrTopRecFac::GetRadius() {
  if (surfaceKind_ == 2) {
    if (radius_ <= 0.0) {
      KyrMathVector direction;
      GetDirection(direction);
    }
    return radius_;
  }
  if (surfaceKind_ == 5) {
    if (radius_ <= 0.0) {
      KyrMathPoint centre;
      double radius = 0.0;
      KyrFaceAnalyzer* analyzer = Analyzer();
      if (!analyzer ||
          analyzer->IsSpherical(centre, radius, nullptr, nullptr, nullptr) != kAnalyzerYes)
        RaiseBadTopology();
      radius_ = radius;
    }
    return radius_;
  }
  NoteError();
  ThrowInvalidInput();
}

void KyrTopRecFac::GetConeAngle(double& angle) {
  if (surfaceKind_ != 4) RaiseInvalidInput();
  if (std::fabs(coneAngle_) >= 10.0 * 3.14159265358979323846) {
    KyrMathVector direction;
    delete direction_;
    direction_ = nullptr;
    GetDirection(direction);
  }
  angle = coneAngle_;
}

double KyrTopRecFac::GetMinorRadius() {
  if (surfaceKind_ != 6) RaiseInvalidInput();
  if (minorRadius_ <= 0.0) {
    KyrMathPoint centre;
    KyrMathVector axis;
    double major = 0.0, minor = 0.0;
    KyrFaceAnalyzer* analyzer = Analyzer();
    if (!analyzer ||
        analyzer->IsToric(centre, axis, major, minor, nullptr, nullptr) != kAnalyzerYes)
      RaiseBadTopology();
    minorRadius_ = minor;
  }
  return minorRadius_;
}

void KyrTopRecFac::GetDraftAngle(double& angle) {
  if (surfaceKind_ != 7 || !draft_) RaiseInvalidInput();
  KyrMathVector direction;
  draft_->GetDraftData(angle, direction);
  coneAngle_ = angle;
}

void KyrTopRecFac::GetDraftDirection(KyrMathVector& direction) {
  if (surfaceKind_ != 7 || !draft_) RaiseInvalidInput();
  if (!direction_) {
    double angle = 0.0;
    KyrMathVector computed;
    draft_->GetDraftData(angle, computed);
    direction_ = new KyrMathVector(Unit(computed));
  }
  direction = *direction_;
}

double KyrTopRecFac::GetArea() {
  if (area_ <= 0.0) {
    double area = 0.0;
    if (KyrExplicitCheckOperatorTopOpBridge::ComputeFaceArea(GetConfiguration(), face_, area) != 0)
      RaiseBadTopology();
    area_ = area;
  }
  return area_;
}

KyrSurface* KyrTopRecFac::GetSurface(short* orientation) const {
  if (orientation) *orientation = surfaceOrientation_;
  return surface_;
}

const KyrSurLimits* KyrTopRecFac::GetSurLimits() const {
  if (!face_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return face_->Get2DBoundingBox();
}

void KyrTopRecFac::GetInnerPoint(KyrMathPoint& point) {
  if (!innerPoint_) {
    if (!face_ || !surface_) RaiseBadTopology();
    KyrSurParam param;
    face_->EstimateCenterParam(param);
    innerPoint_ = new KyrMathPoint(surface_->EvalPoint(param));
  }
  point = *innerPoint_;
}

void KyrTopRecFac::GetOffsetPoint(KyrMathPoint& point) {
  if (!offsetPoint_) {
    KyrMathPoint inner;
    GetInnerPoint(inner);
    short orientation = 2;
    if (!KyrTopTools::GetShell(GetBody(), face_, &orientation) ||
        (orientation != 1 && orientation != -1))
      RaiseBadTopology();
    KyrSurParam param;
    face_->EstimateCenterParam(param);
    KyrMathVector normal;
    if (!face_->EvalNormal(param, normal, 0)) RaiseBadTopology();
    const KyrMathVector n = Unit(normal * static_cast<double>(orientation));
    offsetPoint_ = new KyrMathPoint(inner + n * 0.01);
  }
  point = *offsetPoint_;
}

bool KyrTopRecFac::IsNormalTowardsAxis() {
  if (surfaceKind_ != 2 && surfaceKind_ != 4) RaiseInvalidInput();
  if (towardsAxis_ < 0) {
    KyrMathPoint p, q, origin;
    GetInnerPoint(p);
    GetOffsetPoint(q);
    GetAxisPoint(origin);
    KyrMathVector direction;
    GetDirection(direction);
    const KyrMathLine axis(origin, KyrMathDirection(direction));
    const KyrMathPoint h = axis.EvalPoint(axis.Project(p));
    towardsAxis_ = (p - h).Norm() > (q - h).Norm() ? 1 : 0;
  }
  return towardsAxis_ == 1;
}

// Feature tests -------------------------------------------------------------------------------

bool KyrTopRecFac::IsFillet(double* radius) {
  if (filletVerdict_ < 0) {
    KyrFaceAnalyzer* analyzer = Analyzer();
    double r = -99.0;
    filletVerdict_ = analyzer && analyzer->IsAFillet(r) == kAnalyzerYes ? 1 : 0;
    filletRadius_ = r;
  }
  if (radius) *radius = filletRadius_;
  return filletVerdict_ == 1;
}

bool KyrTopRecFac::IsChamfer(int& type, double& first, double& second) {
  KyrFaceAnalyzer* analyzer = Analyzer();
  return analyzer && analyzer->IsAChamfer(type, first, second) == kAnalyzerYes;
}

// The face's declared feature in the live body: 0 none, 1 a declarative view other than a bone
// fillet, 2 a constant bone fillet (with its radius), 3 a variable one, 4 a fillet of type 2.
bool KyrTopRecFac::GetFilletStatus(int& status, double& radius) {
  if (filletStatus_ < 0) {
    filletStatus_ = 0;
    filletStatusRadius_ = -1.0;
    KyrLiveBody* liveBody = container_ ? container_->GetLiveBody() : nullptr;
    KyrDeclarativeManifold* manifold =
        liveBody && face_ ? KyrGMTessformUtilities::GetDeclManifold(face_, liveBody) : nullptr;
    // A face without declared feature has no fillet status.
    KyrBoneFillet* bone = manifold ? manifold->GetAsBoneFillet() : nullptr;
    KyrJointFillet* joint = manifold ? manifold->GetAsJointFillet() : nullptr;
    if (joint) {
      filletStatus_ = 1;
    } else if (bone) {
      const int type = static_cast<int>(bone->GetFilletType());
      if (type == 2) {
        filletStatus_ = 4;
      } else if (type == 1) {
        double minimum = 0.0, maximum = 0.0, shape = 0.0;
        KyrFilletRadiusType radiusType{};
        KyrFilletSectionType sectionType{};
        if (KyrGMLiveFilletUtilities::GetRadius(*bone, minimum, maximum, radiusType, sectionType,
                                                shape)) {
          filletStatus_ = 3;
        } else {
          filletStatus_ = 2;
          filletStatusRadius_ = (minimum + maximum) / 2.0;
        }
      } else {
        RaiseBadTopology();
      }
    }
  }
  status = filletStatus_;
  radius = filletStatusRadius_;
  return filletStatus_ != 0;
}

bool KyrTopRecFac::AreCoaxial(KyrTopRecFac* other) {
  KyrFaceAnalyzer* mine = Analyzer();
  KyrFaceAnalyzer* theirs = other ? other->Analyzer() : nullptr;
  if (!other || !mine || !theirs) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (mine->IsConcentric(theirs) == kAnalyzerYes) return true;
  const int a = GetSurfaceKind(), b = other->GetSurfaceKind();
  if (!((a == 2 && b == 4) || (a == 4 && b == 2))) return false;
  KyrMathVector d1, d2;
  GetDirection(d1);
  other->GetDirection(d2);
  if (!KyrTopRecUtilities::AreParallel(d1, d2, GetAngularTol())) return false;
  KyrMathPoint p1, p2;
  GetAxisPoint(p1);
  other->GetAxisPoint(p2);
  const KyrMathLine l1(p1, KyrMathDirection(d1)), l2(p2, KyrMathDirection(d2));
  return l1.DistanceTo(p2) < GetResolution() && l2.DistanceTo(p1) < GetResolution();
}

bool KyrTopRecFac::AreConfused(KyrTopRecFac* other) {
  KyrFaceAnalyzer* mine = Analyzer();
  KyrFaceAnalyzer* theirs = other ? other->Analyzer() : nullptr;
  if (!other || !mine || !theirs) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int a = GetSurfaceKind(), b = other->GetSurfaceKind();
  if (a == 1 && b == 1) return mine->IsConfused(theirs) == kAnalyzerYes;
  if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Confusion2 && a == 4 && b == 4)
    return AreCoaxial(other) && mine->IsConfused(theirs) == kAnalyzerYes;
  if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_ConfusedNotch && a == 1 && b == 2)
    return false;
  if (a != 2) {
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Confusion1) return false;
    RaiseInvalidInput();
  }
  return b == 2 && AreCoaxial(other) && mine->HasEqualRadius(theirs) == kAnalyzerYes;
}

// Dumps ---------------------------------------------------------------------------------------

void KyrTopRecFac::DumpTag() const {
  if (dumpFlag_) KyrOrxOutput::GetOut() << "\n Face[" << static_cast<int>(faceTag_) << "]";
}

void KyrTopRecFac::Dump() {
  dumpFlag_ = GetDumpLevel();
  if (!dumpFlag_) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << "\n---------------------- Dump KyrTopRecFac ----------------------"
      << "\n  tag objet   : " << static_cast<int>(GetTag())
      << "\n  tag KyrFace : " << static_cast<int>(faceTag_);
  if (dumpFlag_ >= 2 && surface_)
    out << "\n  _Surf       : " << static_cast<unsigned long long>(
                                       reinterpret_cast<std::uintptr_t>(surface_));
}
