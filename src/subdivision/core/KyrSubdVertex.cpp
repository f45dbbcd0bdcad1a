#include "KyrSubdVertex.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "KyrCloneManager.h"
#include "KyrCrvEvalLocal.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDebug.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeLevels.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned kNotOffered = 0x20002;
constexpr const char* kNoIsoDimLevelName = "Orx_Versionning_AutoCheck_NoIsoDim";

}  // namespace

KyrSubdVertex::KyrSubdVertex() = default;

KyrSubdVertex::KyrSubdVertex(KyrPoint* point) { SetSupportPoint(point); }

KyrSubdVertex::~KyrSubdVertex() {
  // A vertex deleted at once, without its clean-up (the destruction and deletion of an occurrence
  // outside a session only takes it out of its class's list), still holds the reference its class
  // link took on the model vertex, and the reference and weak link it took on its support point:
  // it lets them go here, so that neither the point nor the link outlives the vertex.
  if (KyrVqVertex* held = class_) {
    class_ = nullptr;
    held->Release();
  }
  if (KyrPoint* point = supportPoint_) {
    supportPoint_ = nullptr;
    KyrOrxWeakTopologicalLinks::Remove(point, this);
    point->Release();
  }
}

uint32_t KyrSubdVertex::GetSubdType() const { return kVertexType; }

const char* KyrSubdVertex::IsA() const { return "KyrSubdVertex"; }

int KyrSubdVertex::GetDimension() const { return 0; }

KyrVqCell* KyrSubdVertex::GetClass() const { return class_; }

KyrVqCell* KyrSubdVertex::RetrieveClass() { return class_; }

// The weak lying-on registration follows the class: it is made with the class that holds the
// reference, so it leaves with the old class and comes back with the new one.
void KyrSubdVertex::SetClass(KyrVqVertex* vertex) {
  if (class_ == vertex) return;
  KyrVqEdgeDomain* lyingOn = RetrieveLyingOnEdgeDomain();
  if (class_) {
    if (lyingOn) lyingOn->UnlinkedByWeakLyingOn(class_, this);
    class_->Release();
  }
  class_ = vertex;
  if (class_) {
    class_->AddRef();
    if (lyingOn) lyingOn->LinkedByWeakLyingOn(class_, this);
  }
}

// A support point carries a weak topological link back to the occurrence that rests on it, and
// the occurrence holds a reference on the point.
void KyrSubdVertex::SetSupportPoint(KyrPoint* point) {
  if (supportPoint_ == point) return;
  if (KyrSubdIntersectionVertex* iv = CastToIntersectionVertex()) iv->ClearCachedGeometry();
  if (supportPoint_) {
    KyrOrxWeakTopologicalLinks::Remove(supportPoint_, this);
    supportPoint_->Release();
  }
  supportPoint_ = point;
  if (supportPoint_) {
    supportPoint_->AddRef();
    KyrOrxWeakTopologicalLinks::Add(supportPoint_, this);
  }
}

KyrPointOnEdgeCurve* KyrSubdVertex::GetPOEC() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrPoint* KyrSubdVertex::GetPoint() { return nullptr; }

KyrError* KyrSubdVertex::GetMathPoint(KyrMathPoint& point) {
  if (!supportPoint_) KyrSubdBlockThrowInternalError();
  point = supportPoint_->GetMathPoint();
  return nullptr;
}

KyrPointOnEdgeCurve* KyrSubdVertex::RetrievePOEC() {
  KyrPointOnEdgeCurve* poec = GetPOEC();
  if (!poec) KyrSubdBlockThrowInternalError();
  return poec;
}

KyrPoint* KyrSubdVertex::RetrievePoint() {
  KyrPoint* point = GetPoint();
  if (!point) KyrSubdBlockThrowInternalError();
  return point;
}

// From the AutoCheck_NoIsoDim level on, a vertex without intersection vertices is no boundary
// of anything; below it, it is its own boundary.
void KyrSubdVertex::GetBoundaries(KyrSubdArrayOccurenceP& result, int dimension,
                                  KyrSubdBoolean recursive, KyrSubdArrayBoolean* flags) {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel(kNoIsoDimLevelName)
                                  : KyrOrxVersionLevel_AutoCheck_NoIsoDim - 1;
  if (recursive != KyrSubdBooleanTrue) return;
  const int count = GetIsoDimContentsCount();
  if (count > 0) {
    if (dimension > 0) return;
    KyrSubdArrayOccurenceP& contents = *GetIsoDimContents();
    for (int i = 0; i < count; ++i) {
      result.Add(contents[i]);
      if (flags) flags->Add(KyrSubdBooleanTrue);
    }
    return;
  }
  if (dimension <= 0 && level < KyrOrxVersionLevel_AutoCheck_NoIsoDim) {
    result.Add(this);
    if (flags) flags->Add(KyrSubdBooleanTrue);
  }
}

// Outside a subdivision session the support point is only dropped; inside one the model vertex
// is also asked to forget the point when nothing uses it any more.
void KyrSubdVertex::Isolate() {
  if (KyrPoint* point = supportPoint_) {
    // The point outlives the drop until the model vertex has been asked about it.
    point->AddRef();
    SetSupportPoint(nullptr);
    try {
      if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue && class_)
        class_->RemovePointIfUnused(point);
    } catch (...) {
      point->Release();
      throw;
    }
    point->Release();
  }
  KyrSubdOccurence::Isolate();
}

void KyrSubdVertex::PreDeleteClean() {
  SetClass(nullptr);
  SetSupportPoint(nullptr);
  KyrSubdOccurence::PreDeleteClean();
}

void KyrSubdVertex::PrintForDebug() {
  KyrSubdOccurence::PrintForDebug();
  KyrPoint* point = class_ ? class_->GetPoint() : nullptr;
  if (!point) return;
  const KyrMathPoint p = point->GetMathPoint();
  KyrOrxOutput::GetOut() << "Vertex coordinates: (" << p.GetX() << ", " << p.GetY() << ", "
                         << p.GetZ() << ")" << KyrOrxEndl;
}

void KyrSubdVertex::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdOccurence::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "  _Point                :  ";
  if (supportPoint_) {
    const KyrMathPoint p = supportPoint_->GetMathPoint();
    char address[32];
    std::snprintf(address, sizeof address, "0x%" PRIxPTR,
                  reinterpret_cast<uintptr_t>(supportPoint_));
    out << supportPoint_->IsA() << " [" << supportPoint_->GetTag() << "] (" << address << ") "
        << "(" << p.GetX() << "," << p.GetY() << "," << p.GetZ() << ")";
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;
  if (class_) {
    out << KyrOrxEndl << "  Dump VqVertex[" << class_->GetTag() << "]" << KyrOrxEndl;
    // A platform error of the model vertex's dump only writes a line; an owed member goes on.
    try {
      class_->SubdDump(0);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      out << "  **** Dump VqVertex KO ****" << KyrOrxEndl;
      error.Flush();
    }
  }
  out << KyrOrxEndl;
}

// ---- Occurrence operations of a vertex ----------------------------------------------------

KyrVqShell* KyrSubdVertex::RetrieveShell() {
  if (KyrSubdOccurence* support = GetSupportOccurence()) return support->RetrieveShell();
  if (IsVIF() == KyrSubdBooleanTrue)
    if (KyrSubdBoundingFace* face = RetrieveFace()) return face->RetrieveShell();
  return nullptr;
}

void KyrSubdVertex::RetrieveShells(KyrVqShell*& first, KyrVqShell*& second) {
  first = nullptr;
  second = nullptr;
  if (KyrSubdOccurence* support = GetSupportOccurence()) support->RetrieveShells(first, second);
}

KyrSubdStatus KyrSubdVertex::Separate(KyrSubdOccurence*& treated, KyrSubdArrayOccurenceP& pieces) {
  if (!treated) KyrSubdBlockThrowInternalError();
  return treated->IsSeparatedByVertex(this, pieces);
}

KyrSubdPosition KyrSubdVertex::Position(KyrSubdOccurence* other, KyrSubdPosition& position) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  position = other->IsPositionnedByVertex(this);
  return position;
}

void KyrSubdVertex::IntersectGeometry(KyrSubdOccurence* other, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  other->IsIntersectedByVertex(this, results);
}

// The test is strict: classes exactly one resolution apart do not meet.
void KyrSubdVertex::IsIntersectedByVertex(KyrSubdVertex* vertex, KyrSubdArrayOccurenceP& results) {
  if (!IsLive(vertex) || !class_) KyrSubdBlockThrowInternalError();
  const double distance = class_->MinDistanceTo(vertex->class_);
  if (!(GetFactoryResolution() > distance)) return;
  KyrSubdIntersectionVertex* first = CreateTwinIntersectionVertices(
      vertex->supportPoint_, supportPoint_, nullptr, nullptr, 9, 9, 5, 5, 5, 5, 1);
  KyrSubdVertex* second = first ? first->GetTwin() : nullptr;
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  first->SetContainerAndDimension(vertex, vertex->GetDimension());
  vertex->LinkIsoDimContent(first, 1);
  second->SetContainerAndDimension(this, GetDimension());
  LinkIsoDimContent(second, 1);
  results.Add(first);
}

void KyrSubdVertex::IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP&) {
  const KyrSubdPosition position = IsPositionnedByEdge(edge);
  if (position == 1 || position == 3) KyrSubdBlockThrowInternalError();
}

// The vertex put on `edge`: a vertex already on the edge's own edge curve gives an
// intersection vertex on its point there; any other one is deposited at the point of the edge
// nearest it, within the lay-down tolerance when the deposit flag is not set and else, or when
// that finds nothing, within the resolution. A multi-confused vertex makes every vertex of the
// results multi-confused.
void KyrSubdVertex::IsProjectedXYZOnParametricEdge(KyrSubdEdge* edge, KyrSubdBoolean deposit,
                                                   KyrSubdBoolean duplicateClass,
                                                   KyrSubdArrayOccurenceP& results) {
  static KyrSubdEdgeSwitch duplicateInProjection("DuplicateVertexClassInProjectionContext");
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  auto* vertex = static_cast<KyrVqVertex*>(GetClass());
  if (KyrPointOnEdgeCurve* onCurve = GetPOEC()) {
    KyrVqEdge* model = edge->GetVqEdge();
    KyrEdgeCurve* own = model ? model->GetCurve() : nullptr;
    KyrSubdIntersectionVertex* made = nullptr;
    if (!own || onCurve->GetEdgeCurve() != own) {
      KyrMathPoint point;
      if (KyrError* error = GetMathPoint(point))
        KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
      made = edge->ForceDeposit(point, vertex, deposit, KyrSubdBooleanFalse);
      // The vertex is reported onto this edge because it lies on it within the resolution;
      // the finer lay-down tolerance only chooses the closer deposit.
      if (!made && deposit == KyrSubdBooleanFalse)
        made = edge->ForceDeposit(point, vertex, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
    } else {
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if (!IsLive(start) || !IsLive(end) || !start->GetPOEC() || !end->GetPOEC())
        KyrSubdBlockThrowInternalError();
      made = KyrSubdIntersectionVertex::Create(onCurve, edge->ReturnPCurve(), 9);
      if (made) made->SetCuttingKindOnEdge(0, 1, start->GetPOEC(), end->GetPOEC());
    }
    if (!IsLive(made)) KyrSubdBlockThrowInternalError();
    results.Add(made);
    if (duplicateClass == KyrSubdBooleanTrue &&
        KyrSubdEdgeSessionLevel("Orx_Versionning_DuplicateVertexClassInProjectionContext") >=
            duplicateInProjection.Threshold())
      made->CreateVqVertex();
  } else {
    KyrPoint* point = GetPoint();
    if (!point || !vertex) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* made =
        edge->ForceDeposit(point->GetMathPoint(), vertex, deposit, KyrSubdBooleanTrue);
    if (!made && deposit == KyrSubdBooleanFalse)
      made =
          edge->ForceDeposit(point->GetMathPoint(), vertex, KyrSubdBooleanTrue, KyrSubdBooleanTrue);
    if (!IsLive(made)) KyrSubdBlockThrowInternalError();
    results.Add(made);
  }
  if (IsMultiConfused() != KyrSubdBooleanTrue) return;
  for (int i = 0; i < results.GetCount(); ++i) {
    KyrSubdOccurence* result = results[i];
    KyrSubdVertex* made = result ? result->CastToIntersectionVertex() : nullptr;
    if (!made) KyrSubdBlockThrowInternalError();
    made->SetMultiConfused(KyrSubdBooleanTrue);
  }
}

// Only a curve drawn on a surface (a p-curve) answers a surface.
KyrSurface* KyrSubdVertex::RetrieveSurface() {
  auto* curve = dynamic_cast<KyrPCurve*>(GetCurve());
  KyrSurface* surface = curve ? curve->GetSurface() : nullptr;
  if (!surface) KyrSubdBlockThrowInternalError();
  return surface;
}

void KyrSubdVertex::Visu(int red, int green, int blue) {
  const bool wasOn = KyrOrxDebug::EventsOnImplicit();
  KyrOrxDebug::SetEventsOnImplicit(true);
  try {
    VisuVertex(red, green, blue);
  } catch (...) {
    KyrOrxDebug::SetEventsOnImplicit(wasOn);
    throw;
  }
  KyrOrxDebug::SetEventsOnImplicit(wasOn);
}

void KyrSubdVertex::CopyData(KyrSubdOccurence* source, KyrCloneManager& manager,
                             KyrOrxHashTableWithAssoc&) {
  if (!source) return;
  if (source->IsBV() != KyrSubdBooleanTrue && source->IsIV() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  auto* vertex = static_cast<KyrSubdVertex*>(source);
  if (KyrPoint* point = vertex->GetSupportPoint())
    if (auto* image = dynamic_cast<KyrPoint*>(manager.ReadImage(point))) SetSupportPoint(image);
  if (KyrVqVertex* cell = vertex->GetVqVertex()) {
    auto* image = dynamic_cast<KyrVqVertex*>(manager.ReadImage(cell));
    if (!image) KyrSubdBlockThrowInternalError();
    image->LinkOccurence(this);
  }
}

// The class loses this vertex; inside a session a class left without occurrence also leaves
// its container.
KyrSubdBoolean KyrSubdVertex::IsolateCleaner() {
  KyrPoint* point = supportPoint_;
  if (point) point->AddRef();
  SetSupportPoint(nullptr);
  KyrVqVertex* cell = class_;
  if (cell) {
    // This vertex's reference may be the class's last one: the class stays alive until it has
    // left its container.
    cell->AddRef();
    struct Hold {
      KyrVqVertex* cell;
      ~Hold() { cell->Release(); }
    } hold{cell};
    if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
      if (point) cell->RemovePointIfUnused(point);
      if (cell->RemoveOccurence(this, 0) == 2) {
        // The platform's container removal has one mode for frozen and unfrozen classes.
        if (KyrOrxContainer* container = cell->GetContainer()) container->Remove(cell);
      }
    } else if (GetClassItf()) {
      cell->RemoveOccurence(this, 0);
    }
  }
  if (point) point->Release();
  return KyrSubdBooleanTrue;
}

// ---- Vertex operations ---------------------------------------------------------------------

KyrVqWire* KyrSubdVertex::RetrieveEdgeDomainLink(int) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

KyrVqLoop* KyrSubdVertex::ReturnLoop() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrCurve* KyrSubdVertex::GetCurve() { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrCurve* KyrSubdVertex::RetrieveSupportCurve() { KyrSubdBlockThrowInternalError(); }

void KyrSubdVertex::GetParamOnCurve(KyrCrvParam&) { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrSubdOccurence* KyrSubdVertex::GetSupportOccurence() {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

KyrSubdIntersectionVertex* KyrSubdVertex::GetTwinInter() {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

KyrSubdBoolean KyrSubdVertex::IsMultiConfused() { KyrSubdBlockThrowInternalError(kNotOffered); }

void KyrSubdVertex::SetMultiConfused(KyrSubdBoolean) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

void KyrSubdVertex::DumpPoint(KyrMathPoint&, const char*) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

void KyrSubdVertex::VisuVertex(int, int, int) { KyrSubdBlockThrowInternalError(kNotOffered); }

KyrSubdBoolean KyrSubdVertex::AppendIfOnEdgeOfClass(KyrVqEdge*, KyrSubdArrayBoundingVertexP*,
                                                    KyrSubdArrayIntersectionVertexP*) {
  KyrSubdBlockThrowInternalError(kNotOffered);
}

KyrMathBox* KyrSubdVertex::ComputeBox() {
  KyrMathPoint point;
  if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  double margin = GetFactoryResolution();
  if (class_) margin = std::max(margin, class_->ComputeGap());
  const KyrMathPoint low(point.GetX() - margin, point.GetY() - margin, point.GetZ() - margin);
  const KyrMathPoint high(point.GetX() + margin, point.GetY() + margin, point.GetZ() + margin);
  return new KyrMathBox(low, high);
}

KyrSubdVertex* KyrSubdVertex::GetTwin() { KyrSubdBlockThrowInternalError(kNotOffered); }

void KyrSubdVertex::SetTwin(KyrSubdVertex*) { KyrSubdBlockThrowInternalError(kNotOffered); }

// ---- Non-virtual operations ---------------------------------------------------------------

KyrError* KyrSubdVertex::ComputeMathPoint(KyrMathPoint& point) {
  if (!GetPOEC()) {
    KyrPoint* own = GetPoint();
    if (!own) KyrSubdBlockThrowInternalError();
    point = own->GetMathPoint();
    return nullptr;
  }
  KyrCurve* curve = GetCurve();
  if (!curve) KyrSubdBlockThrowInternalError();
  KyrCrvParam param;
  GetParamOnCurve(param);
  KyrCrvEvalLocal local;
  local.Eval(*curve, param, KyrCrvEvalCommand::EvalPoint);
  point = local.GetPoint();
  return nullptr;
}

void KyrSubdVertex::LinkTwin(KyrSubdVertex* other) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* mine = class_;
  KyrVqVertex* theirs = other->class_;
  if (mine && theirs) {
    if (mine != theirs) KyrSubdBlockThrowInternalError();
  } else if (mine) {
    mine->LinkOccurence(other);
  } else if (theirs) {
    theirs->LinkOccurence(this);
  }
  SetTwin(other);
  other->SetTwin(this);
}

// Each vertex takes its own point, p-curve (a datum that is no p-curve gives none), crossing,
// location and sign; both take the shared origin; each is the other's InterLink.
KyrSubdIntersectionVertex* KyrSubdVertex::CreateTwinIntersectionVertices(
    KyrPoint* pointA, KyrPoint* pointB, KyrGeometry* dataA, KyrGeometry* dataB, int cuttingKindA,
    int cuttingKindB, int codeA1, int codeB1, int codeA2, int codeB2, int sharedCode) {
  if (!pointA || !pointB) KyrSubdBlockThrowInternalError();
  auto* first = new KyrSubdIntersectionVertex;
  if (!first) KyrSubdBlockThrowInternalError();
  auto* second = new KyrSubdIntersectionVertex;
  if (!second) {
    KyrSubdOccurence* dead = first;
    AddInGlobalGarbageCollectorOrDelete(dead);
    KyrSubdBlockThrowInternalError();
  }
  const auto origin = static_cast<KyrSubdBoolean>(sharedCode);
  first->SetCuttingData(pointA, dynamic_cast<KyrPCurve*>(dataA), codeA2, cuttingKindA, origin);
  second->SetCuttingData(pointB, dynamic_cast<KyrPCurve*>(dataB), codeB2, cuttingKindB, origin);
  first->SetSign(codeA1);
  second->SetSign(codeB1);
  first->SetInterLink(second);
  second->SetInterLink(first);
  // One model vertex stands for the pair, on a point set gathering both points. A pair that
  // cannot have one goes to the garbage before the error passes: nothing holds it yet.
  try {
    CreateClassOfTwoVertices(first, second);
  } catch (KyrError&) {
    first->SetInterLink(nullptr);
    second->SetInterLink(nullptr);
    for (KyrSubdOccurence* dead :
         {static_cast<KyrSubdOccurence*>(first), static_cast<KyrSubdOccurence*>(second)})
      AddInGlobalGarbageCollectorOrDelete(dead);
    throw;
  }
  return first;
}

KyrVqVertex* KyrSubdVertex::CreateClassOfTwoVertices(KyrSubdVertex* first, KyrSubdVertex* second) {
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_ContainerBody) KyrSubdBlockThrowInternalError();
  if (first->class_ || second->class_) KyrSubdBlockThrowInternalError();
  if (!first->supportPoint_ || !second->supportPoint_) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue
                               ? GetFactory()
                               : dynamic_cast<KyrGeoFactory*>(first->supportPoint_->GetContainer());
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = parameters->_ContainerBody->CreateVertexInContainer();
  KyrMacroPoint* points = factory->CreateMacroPoint();
  if (!model || !points) KyrSubdBlockThrowInternalError();
  points->AddPoint(first->supportPoint_);
  if (second->supportPoint_ != first->supportPoint_) points->AddPoint(second->supportPoint_);
  model->SetPoint(points, 0);
  model->LinkOccurence(first);
  model->LinkOccurence(second);
  return model;
}

KyrVqVertex* KyrSubdVertex::GetClassOfIsoDimContents(int& state) {
  state = 0;
  const int count = GetIsoDimContentsCount();
  if (count == 0) return nullptr;
  KyrSubdArrayOccurenceP& contents = *GetIsoDimContents();
  KyrVqCell* common = nullptr;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* content = contents[i];
    if (!content) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = content->GetClass();
    if (i == 0) {
      common = cell;
    } else if (cell != common) {
      state = -1;
      return nullptr;
    }
  }
  if (!common) return nullptr;
  state = 1;
  return dynamic_cast<KyrVqVertex*>(common);
}

void KyrSubdThrowAnsweredError(KyrError* error, const char* file, int line) {
  if (!error) KyrSubdBlockThrowInternalError();
  if (auto* internal = dynamic_cast<KyrSubdInternalError*>(error)) {
    KyrSubdInternalError copy(*internal);
    delete error;
    KyrThrow(copy, file, line);
  }
  KyrError copy(*error);
  delete error;
  KyrThrow(copy, file, line);
}

namespace {

// The corner-2 limit of an intersection vertex (live) and the bounding edge it lies along: the
// limit's container, or the edge of that container when it is a bounding vertex.
KyrSubdBoundingEdge* CornerTwoEdge(KyrSubdVertex* vertex, KyrSubdConfusionLimitVertex*& limit) {
  KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
  if (!iv) KyrSubdBlockThrowInternalError();
  limit = iv->GetConfusionLimit2();
  if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = limit->RetrieveLimitContainer();
  if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  if (KyrSubdBoundingVertex* bounding = container->CastToBoundingVertex()) {
    KyrSubdEdge* edge = bounding->GetEdge();
    container = edge;
    if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError();
  }
  KyrSubdBoundingEdge* edge = container->CastToBoundingEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge;
}

double ParameterOf(KyrSubdConfusionLimitVertex* limit) {
  KyrPointOnEdgeCurve* point = limit->GetPOEC();
  if (!point) KyrSubdBlockThrowInternalError();
  return point->GetParam().GetParam();
}

}  // namespace

int KyrSubdCompareVerticesOnEdgeDomain(const void* first, const void* second) {
  KyrSubdVertex* a = *static_cast<KyrSubdVertex* const*>(first);
  KyrSubdVertex* b = *static_cast<KyrSubdVertex* const*>(second);
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
    KyrSubdBlockThrowInternalError();
  KyrSubdConfusionLimitVertex* limitA = nullptr;
  KyrSubdConfusionLimitVertex* limitB = nullptr;
  KyrSubdBoundingEdge* edgeA = CornerTwoEdge(a, limitA);
  KyrSubdBoundingEdge* edgeB = CornerTwoEdge(b, limitB);
  KyrVqEdgeDomain* domain = edgeB->RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError();
  const int positionA = domain->GetPosition(edgeA);
  const int positionB = domain->GetPosition(edgeB);
  if (positionA > positionB) return 1;
  if (positionA < positionB) return -1;
  // On one edge: the order of the parameters, read along the edge's sense in its domain.
  const double ta = ParameterOf(limitA);
  const double tb = ParameterOf(limitB);
  const int along = tb < ta ? 1 : (tb > ta ? -1 : 0);
  const KyrSubdBoolean orientation = edgeA->GetOriVsEdgeDomain();
  if (orientation == KyrSubdBooleanTrue) return along;
  if (orientation == KyrSubdBooleanFalse) return -along;
  return -1;
}
