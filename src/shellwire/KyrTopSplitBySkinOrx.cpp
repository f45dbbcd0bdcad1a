// The split of a body by a skin: its three constructors (a skin body, a plane, a limited
// surface), the one-face skin the operator makes from a plane or a surface, the options, the
// result queries, the dump, the declaration of its inputs and its destruction. The run is in
// KyrTopSplitBySkinOrx_Run.cpp.

#include "KyrTopSplitBySkinOrx.h"

#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExtTopSplitBySkin.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdSkin.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kOperatorName = "KyrTopSplitBySkinOrx";
constexpr const char* kOperatorId = "KyrTopSplitBySkin";
constexpr const char* kBanner = "===============================================================";
constexpr const char* kUnknownValue = "UNKNOWN VALUE!!!! Please update KyrTopSplitBySkinOrx::Dump";

// A null object, or one that is in no container, is left alone, so callers need not test first.
void RemoveFromFactory(KyrOrxObject* object) {
  KyrOrxContainer* container = object ? object->GetContainer() : nullptr;
  if (container) container->Remove(object);
}

// The number of lumps and of shells (without volume) among the domains of `body`.
void CountKinds(KyrVqBody* body, int& lumps, int& shells) {
  // Wires and vertices are counted but not handed back; callers notice them because the count they
  // want falls short of GetNbDomains.
  int wires = 0, vertices = 0;
  body->CountDomainsPerType(lumps, shells, wires, vertices);
}

// A null object leaves the label with nothing after it.
void WriteTag(KyrOrxOutput& out, const char* label, const KyrOrxObject* object) {
  out << label;
  if (object) out << object->GetPersistentTag();
  out << "\n";
}

}  // namespace

KyrTopSplitBySkin::KyrTopSplitBySkin(KyrGeoFactory* factory, const KyrTopData* data,
                                     KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, kOperatorId) {}

// Makes no check of its own, since KyrCreateSplitBySkin has already tested both bodies. The skin
// stays the caller's: the destructor removes `skin_` only for the other two kinds.
KyrTopSplitBySkinOrx::KyrTopSplitBySkinOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                           KyrVqBody* body, KyrVqBody* skin)
    : KyrTopSplitBySkin(factory, data, new KyrExtTopSplitBySkin) {
  skinKind_ = kBodySkin;
  body_ = body;
  skin_ = skin;
}

KyrTopSplitBySkinOrx::KyrTopSplitBySkinOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                           KyrVqBody* body, KyrPlane* plane)
    : KyrTopSplitBySkin(factory, data, new KyrExtTopSplitBySkin) {
  skinKind_ = kPlaneSkin;
  // Allowed for this kind without further condition, because SetSelectionMode also accepts this
  // mode whenever `plane_` is set.
  selectionMode_ = kPositionVsPlane;
  planarSkin_ = 1;
  body_ = body;
  plane_ = plane;
  if (!factory || !plane) KyrSubdBlockThrowInternalError();
  // Comes before the skin is made, so that a refused body leaves no extra body in the factory.
  CheckLumpsOnly();
  // Half the side, so the square is centred on the plane's parameter origin: a model size of 1000
  // gives h = 500 and limits from -500 to 500 in both directions.
  const double h = 0.5 * factory->GetModelSize();
  limits_ = KyrSurLimits(-h, -h, h, h);
  // When this throws, the destructor of the unfinished operator does not run, so CreateOneFaceBody
  // has to remove its own half-built body.
  skin_ = CreateOneFaceBody(factory, plane, limits_);
}

KyrTopSplitBySkinOrx::KyrTopSplitBySkinOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                           KyrVqBody* body, KyrSurface* surface,
                                           const KyrSurLimits* limits)
    : KyrTopSplitBySkin(factory, data, new KyrExtTopSplitBySkin) {
  skinKind_ = kSurfaceSkin;
  body_ = body;
  surface_ = surface;
  // The limits are copied, so the caller's object is not needed afterwards. A null surface is only
  // stepped over here and is refused just below.
  if (limits)
    limits_ = *limits;
  else if (surface)
    surface->GetLimits(limits_);
  if (!factory || !surface) KyrSubdBlockThrowInternalError();
  CheckLumpsOnly();
  skin_ = CreateOneFaceBody(factory, surface, limits_);
}

// Compares the lumps with all domains: 2 lumps and 1 wire give 2 against 3, and the body is
// refused with the internal error.
void KyrTopSplitBySkinOrx::CheckLumpsOnly() const {
  if (!body_) KyrSubdBlockThrowInternalError();
  int lumps = 0, shells = 0;
  CountKinds(body_, lumps, shells);
  if (lumps != body_->GetNbDomains()) KyrSubdBlockThrowInternalError();
}

// Builds the skin from the bottom up: parameter lines and their edge curves, corner points,
// vertices, edges, then the face with its loop, the shell and the body's domain. A plane is passed
// as its base class, so both constructors share this path.
KyrVqBody* KyrTopSplitBySkinOrx::CreateOneFaceBody(KyrGeoFactory* factory, KyrSurface* surface,
                                                   const KyrSurLimits& limits) {
  if (!factory || !surface || limits.IsEmpty()) KyrSubdBlockThrowInternalError();
  KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* body = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
  if (!body) KyrSubdBlockThrowInternalError();
  try {
    double lowU = 0, lowV = 0, highU = 0, highV = 0;
    limits.GetExtremities(lowU, lowV, highU, highV);
    // The corners go round the rectangle, each differing from the next in one parameter only, so
    // that consecutive corners make the four sides.
    const KyrSurParam corners[4] = {KyrSurParam(lowU, lowV), KyrSurParam(highU, lowV),
                                    KyrSurParam(highU, highV), KyrSurParam(lowU, highV)};
    // The four sides a->b, b->c, c->d, d->a: a parameter line, its edge curve (the edge's
    // simplified curve) and the points of that curve at its two ends.
    KyrPLine* lines[4] = {};
    KyrEdgeCurve* curves[4] = {};
    KyrPointOnEdgeCurve* starts[4] = {};
    KyrPointOnEdgeCurve* ends[4] = {};
    for (int i = 0; i < 4; ++i) {
      // Side i goes from corner i to corner i + 1; the modulo closes the outline, side 3 running
      // from corner 3 back to corner 0.
      lines[i] = factory->CreatePLine(surface, corners[i], corners[(i + 1) % 4]);
      curves[i] = lines[i] ? factory->CreateEdgeCurve(lines[i]) : nullptr;
      if (!curves[i]) KyrSubdBlockThrowInternalError();
      starts[i] = factory->CreatePointOnEdgeCurve(lines[i], KyrCrvParam(0), curves[i]);
      ends[i] = factory->CreatePointOnEdgeCurve(lines[i], KyrCrvParam(1), curves[i]);
      if (!starts[i] || !ends[i]) KyrSubdBlockThrowInternalError();
    }
    // Corner k gathers the end of the side before it and the start of the side from it.
    KyrVqVertex* vertices[4] = {};
    for (int k = 0; k < 4; ++k) {
      KyrMacroPoint* corner = factory->CreateMacroPoint();
      if (!corner) KyrSubdBlockThrowInternalError();
      // (k + 3) % 4 is the side before corner k: side 3 for corner 0, side 0 for corner 1. Joining
      // both points in one macro point is what makes neighbouring sides share a vertex.
      if (!corner->AddPoint(ends[(k + 3) % 4]) || !corner->AddPoint(starts[k]))
        KyrSubdBlockThrowInternalError();
      vertices[k] = body->CreateVertexInContainer();
      if (!vertices[k]) KyrSubdBlockThrowInternalError();
      vertices[k]->SetPoint(corner, 1);
    }
    KyrVqEdge* edges[4] = {};
    for (int i = 0; i < 4; ++i) {
      edges[i] = body->CreateEdgeInContainer();
      if (!edges[i]) KyrSubdBlockThrowInternalError();
      edges[i]->SetCurve(curves[i], 1);
      // Uses the same numbering as the sides, so the points in `starts[i]` and `ends[i]` are those
      // gathered in the edge's two vertices; edge 3 ends on vertex 0.
      edges[i]->SetStartVertex(vertices[i], 1);
      edges[i]->SetEndVertex(vertices[(i + 1) % 4], 1);
      edges[i]->SetVerticesPointsOnEdgeCurve(starts[i], ends[i]);
    }
    KyrVqFace* face = body->CreateFaceInContainer();
    KyrLoop* loop = body->CreateLoop(1);
    if (!face || !loop) KyrSubdBlockThrowInternalError();
    face->SetSurface(surface, 1);
    // The loop joins the face before the edges do, since each edge is then added to that loop,
    // together with its own parameter line on the surface.
    face->AddDomain(loop, 1);
    for (int i = 0; i < 4; ++i)
      face->AddBoundingCell(static_cast<KyrCell*>(edges[i]->GetInterface()), 1, loop, lines[i]);
    KyrVqLoop* vqLoop = KyrOrxTopologyImpl::GetImplementVqLoop(loop);
    if (!vqLoop) KyrSubdBlockThrowInternalError();
    // Called only once the loop holds its four edges.
    vqLoop->Done();
    KyrVqShell* shell = body->CreateShellInContainer(3);
    if (!shell) KyrSubdBlockThrowInternalError();
    shell->AddCellImpl(face, 1);
    body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    // Last step, when the shell is already a domain of the body.
    body->Completed(1, kOperatorName, nullptr);
  } catch (...) {
    // The body is not yet in `skin_` at this point, so nobody else could remove it; the error then
    // goes on to the caller.
    RemoveFromFactory(body);
    throw;
  }
  return body;
}

KyrTopSplitBySkinOrx::~KyrTopSplitBySkinOrx() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    // A destructor cannot raise the engine's error: the missing factory is reported and what
    // the factory would have taken back stays where it is.
    KyrOrxnull(kOperatorName, __LINE__);
  } else if (skinKind_ != kBodySkin) {
    // A skin made from a plane or a surface belongs to the operator; a skin body was given by the
    // caller and stays.
    RemoveFromFactory(skin_);
  }
  body_ = nullptr;
  skin_ = nullptr;
  surface_ = nullptr;
  plane_ = nullptr;
  volumesToSelect_.RemoveAll();
  // The cut body and the result can be the same object. The comparison leaves that case to the
  // result's branch below, so the body is not removed twice or taken from the caller.
  if (factory && cutBody_ && cutBody_ != result_) {
    try {
      ReleaseVolumeData(cutBody_, -1);
    } catch (KyrError& error) {
      // The error is dropped because an exception leaving a destructor ends the process; the body
      // is then removed whether or not the release succeeded.
      error.Flush();
    }
    RemoveFromFactory(cutBody_);
  }
  cutBody_ = nullptr;
  // A result handed out by either GetResult belongs to the caller and is not touched.
  if (factory && result_ && !resultTaken_) {
    // A result left by a failed build may still carry the cut's engine data.
    try {
      ReleaseVolumeData(result_, -1);
    } catch (KyrError& error) {
      error.Flush();
    }
    RemoveFromFactory(result_);
  }
  result_ = nullptr;
  delete resultJournal_;
  resultJournal_ = nullptr;
  delete cutJournal_;
  cutJournal_ = nullptr;
  ReleaseSkins();
  overVolumes_.Reset();
  underVolumes_.Reset();
  contactCheck_ = nullptr;
  // Only forgotten, not removed from the factory, even when nobody asked for it.
  complementary_ = nullptr;
}

// Only the position mode has a condition; other values are stored unchecked. With a skin body, for
// example, mode 2 is refused after SetPlanarSkin(0) and accepted after SetPlanarSkin(1).
void KyrTopSplitBySkinOrx::SetSelectionMode(int mode) {
  if (mode == kPositionVsPlane && !plane_ && !surface_ && planarSkin_ == -1)
    KyrSubdBlockThrowInternalError();
  selectionMode_ = mode;
}

// Stores "not planar" as -1, the value SetSelectionMode tests for.
void KyrTopSplitBySkinOrx::SetPlanarSkin(int planar) {
  if (planar == 1)
    planarSkin_ = 1;
  else if (planar == 0)
    planarSkin_ = -1;
  else
    KyrSubdBlockThrowInternalError();
}

KyrBody* KyrTopSplitBySkinOrx::GetResult(KyrOrxJournalList*& journal) {
  resultTaken_ = true;
  // A duplicate is inserted because the destructor deletes `resultJournal_`. A null `journal` is
  // not replaced by a new list, and each call with a list inserts another copy.
  if (result_ && journal && resultJournal_) journal->InsertJournal(resultJournal_->Duplicate());
  return result_ ? static_cast<KyrBody*>(result_->GetInterface()) : nullptr;
}

KyrBody* KyrTopSplitBySkinOrx::GetResult() {
  // The flag limits this to the first call; otherwise each further call would insert the same
  // items into the operator's journal again.
  if (!journalHandedOver_) {
    KyrOrxJournalList* own = KyrTopOperator::GetJournal();
    if (own && resultJournal_) own->InsertJournal(resultJournal_->Duplicate());
    journalHandedOver_ = true;
  }
  resultTaken_ = true;
  return result_ ? static_cast<KyrBody*>(result_->GetInterface()) : nullptr;
}

void KyrTopSplitBySkinOrx::GetUncutVolumes(KyrListPtrKyrCell& volumes) {
  // The list counts from 1, and cells already in `volumes` are kept.
  for (int i = 1; i <= uncutVolumes_.Size(); ++i) volumes.Append(uncutVolumes_[i]);
}

void KyrTopSplitBySkinOrx::Dump(KyrOrxOutput& out) {
  out << kBanner << "\n"
      << " KyrTopSplitBySkinOrx "
      << "\n"
      << kBanner << "\n";
  switch (selectionSide_) {
    case kOverSkin:
      out << "  SelectionSide: OverSkin\n";
      break;
    case kUnderSkin:
      out << "  SelectionSide: UnderSkin\n";
      break;
    case kBothSides:
      out << "  SelectionSide: BothSides\n";
      break;
    default:
      // Reached by any side other than 0, 1 and 3, so also by the initial value 2 when no side was
      // set before the dump.
      out << "  SelectionSide: " << kUnknownValue << "\n";
      break;
  }
  switch (selectionMode_) {
    case kKeep:
      out << "  SelectionMode: Keep\n";
      break;
    case kRemove:
      out << "  SelectionMode: Remove\n";
      break;
    case kPositionVsPlane:
      out << "  SelectionMode: PositionVsPlane\n";
      break;
    default:
      out << "  SelectionMode: " << kUnknownValue << "\n";
      break;
  }
  WriteTag(out, "  Solid Body    ", body_);
  WriteTag(out, "  Surfacic Body ", skin_);
  WriteTag(out, "  Surface       ", surface_);
  WriteTag(out, "  Plane         ", plane_);
  out << (createComplementary_ ? "  CreateComplementaryBody   =   TRUE\n"
                               : "  CreateComplementaryBody   =   FALSE\n");
  out << kBanner << "\n";
}

void KyrTopSplitBySkinOrx::RequireDefinitionOfInputAndOutputObjects() {
  if (body_) AddInputBody(static_cast<KyrBody*>(body_->GetInterface()), KyrTopCheckJournalType(33));
  // For a surface or a plane the declared input is the geometry the caller gave, not `skin_`,
  // which is then a body the operator made itself.
  switch (skinKind_) {
    case kBodySkin:
      if (skin_)
        AddInputBody(static_cast<KyrBody*>(skin_->GetInterface()), KyrTopCheckJournalType(32));
      break;
    case kSurfaceSkin:
      if (surface_) AddInputObject(surface_->GetInterface(), KyrTopCheckJournalType(32));
      break;
    case kPlaneSkin:
      if (plane_) AddInputObject(plane_->GetInterface(), KyrTopCheckJournalType(32));
      break;
  }
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

// Takes apart one skin: its shell is cleaned and detached first, then the occurrence is isolated
// and goes to the global collector or is deleted. The caller must not use the pointer afterwards.
void KyrTopSplitBySkinOrx::ReleaseSkin(KyrSubdOccurence*& occurrence) {
  auto* skin = dynamic_cast<KyrSubdSkin*>(occurrence);
  if (!skin) KyrSubdBlockThrowInternalError();
  if (KyrVqShell* shell = skin->GetShell()) {
    shell->SubdCleaner(KyrSubdBooleanTrue, nullptr);
    skin->RemoveShell(shell);
    // A frozen shell stays in its container; only one that is not frozen is isolated and removed.
    if (!shell->IsFrozen()) {
      shell->Isolate();
      RemoveFromFactory(shell);
    }
  }
  occurrence->Isolate();
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

void KyrTopSplitBySkinOrx::ReleaseSkins() {
  for (int i = 0; i < skins_.GetCount(); ++i) {
    KyrSubdOccurence* skin = skins_[i];
    // The slot is emptied before the release, so the array holds no pointer to a released skin,
    // even when the release fails halfway.
    skins_[i] = nullptr;
    if (!skin) continue;
    // Each skin has its own try, so one failure does not keep the others from being released; the
    // destructor also relies on KyrError not getting out of here.
    try {
      ReleaseSkin(skin);
    } catch (KyrError& error) {
      error.Flush();
    }
  }
  skins_.Reset();
}

const KyrOrxVirtualMetaClass* KyrTopSplitBySkin::GetMetaClass() const { return StaticMetaClass(); }

// The creation functions.

KyrTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                        KyrBody* skin) {
  KyrVqBody* bodyVq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqBody* skinVq = skin ? KyrOrxTopologyImpl::GetImplementVqBody(skin) : nullptr;
  if (!bodyVq || !skinVq) KyrSubdBlockThrowInternalError();
  int lumps = 0, shells = 0;
  CountKinds(bodyVq, lumps, shells);
  // The second test is for a body without domains, where 0 equals 0 and the first one alone would
  // let it through.
  if (lumps != bodyVq->GetNbDomains() || lumps == 0) {
    KyrTopOpInError error(7, "TopOpInInvalidDimension", "KyrTopologicalOperators");
    error.AddParameter("3");
    error.SetSource(__FILE__, __LINE__);
    throw error;
  }
  CountKinds(skinVq, lumps, shells);
  // The same pair of tests for the skin: a skin of 2 shells and 1 wire counts 2 against 3 domains
  // and is refused.
  if (shells != skinVq->GetNbDomains() || shells == 0) {
    KyrTopOpInError error(7, "TopOpInInvalidDimension", "KyrTopologicalOperators");
    error.AddParameter("2");
    error.SetSource(__FILE__, __LINE__);
    throw error;
  }
  return new KyrTopSplitBySkinOrx(factory, data, bodyVq, skinVq);
}

KyrTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                        KyrPlane* plane) {
  // A null body is passed on as it is: the constructor's CheckLumpsOnly refuses it, and a body
  // with other domains than lumps, with the internal error, not with the dimension error of the
  // skin body variant.
  KyrVqBody* bodyVq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return new KyrTopSplitBySkinOrx(factory, data, bodyVq, plane);
}

KyrTopSplitBySkin* KyrCreateSplitBySkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                        KyrSurface* surface, const KyrSurLimits* limits) {
  KyrVqBody* bodyVq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  // Null `limits` are passed on too; the constructor then asks the surface for its own.
  return new KyrTopSplitBySkinOrx(factory, data, bodyVq, surface, limits);
}
