// The maximal isotopological move calculator: construction and results, the run, the sorting of
// the mobile faces into outward, inward and neutral ones, the limits towards the inside and the
// outside of the shell, and the bodies of cells the helper works on.

#include "KyrTopMaxIsoMoveCalculator.h"

#include <cfloat>
#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtTopMaxIsoMoveCalculator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrLoop.h"
#include "KyrMathConstants.h"
#include "KyrMathVector.h"
#include "KyrMoveSimulatorHelper.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVertex.h"
#include "KyrVertexIterator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {
constexpr unsigned kInternal = 0x2000d;
constexpr double kExtrusionLength = 500.0;
// Degrees are turned into radians here; the one use is 90.0 * kDegreeToRadian, the pi / 2 given to
// the reflect line computation.
constexpr double kDegreeToRadian = KyrPI / 180.0;

// Checks of arguments and results in this code end here. It never returns, so the code after a
// failed check can use the pointer or value without testing it again.
[[noreturn]] void Internal() { KyrSubdBlockThrowInternalError(kInternal); }

int DomainCount(KyrBody* body) { return body ? body->GetNbDomains() : 0; }

// The angle between two vectors, 0 to pi.
double AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  // The two-argument arc tangent of sine and cosine parts needs no unit vectors and stays accurate
  // near 0 and pi, where an arc cosine loses digits. For (2, 0, 0) and (0, 3, 0) the cross product
  // has norm 6 and the dot product is 0, which gives pi / 2.
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

// The axis negated and made unit; a zero axis gives (1, 0, 0).
KyrMathDirection Opposite(const KyrMathDirection& axis) {
  KyrMathVector v = -axis.GetVector();
  if (v.Norm() == 0.0) return KyrMathDirection(1, 0, 0);
  return KyrMathDirection(v);
}

// The edges of `loop` in walking order, with their orientations in it.
KyrVqLoop* LoopImpl(KyrDomain* loop) {
  // A null domain gives a null loop, so callers can pass the result of a lookup straight in and
  // test once afterwards.
  return loop ? KyrOrxTopologyImpl::GetImplementVqLoop(loop) : nullptr;
}
}  // namespace

// The operator takes over `helper`, which its destructor deletes, and copies the face list, so the
// caller's list may go away. `body` is only pointed to and must outlive the operator. Until a run
// succeeds the limits are DBL_MAX and -DBL_MAX, meaning no limit either way. An empty face list is
// an error.
KyrTopMaxIsoMoveCalculator::KyrTopMaxIsoMoveCalculator(KyrMoveSimulatorHelper* helper,
                                                       KyrExtTopMaxIsoMoveCalculator* extension,
                                                       KyrGeoFactory* factory, KyrTopData* data,
                                                       const KyrListPtrKyrFace& faces,
                                                       KyrBody* body, const KyrMathDirection& axis)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_Off,
                     extension ? extension : new KyrExtTopMaxIsoMoveCalculator(),
                     KyrExtTopMaxIsoMoveCalculator::_OperatorId.CastToCharPtr()),
      helper_(helper),
      body_(body),
      axis_(axis),
      maxAlong_(DBL_MAX),
      maxAgainst_(-DBL_MAX) {
  if (faces.Size() == 0) Internal();
  mobileFaces_ = new KyrListPtrKyrFace(faces);
}

KyrTopMaxIsoMoveCalculator::~KyrTopMaxIsoMoveCalculator() {
  delete localData_;
  delete localJournal_;
  delete outwardFaces_;
  delete inwardFaces_;
  delete neutralFaces_;
  delete mobileFaces_;
  delete helper_;
}

// Both pointers are required and checked before either is written. The value against the axis is
// zero or negative when the distance found is positive or zero, since it is stored with its sign
// turned: a limit of 12 comes out as -12.
void KyrTopMaxIsoMoveCalculator::GetMaxComputedDisplacements(double* along, double* against) const {
  if (!along || !against) Internal();
  *along = maxAlong_;
  *against = maxAgainst_;
}

// Besides giving the factory, this checks that a helper is there. Methods that call it first can
// use `helper_` without a test of their own.
KyrGeoFactory* KyrTopMaxIsoMoveCalculator::Factory() const {
  KyrGeoFactory* factory = GetFactory();
  if (!factory || !helper_) Internal();
  return factory;
}

// The bodies made here share their cells with the input body: the body leaves the upward
// context first, so that no cell keeps a link to a body that is gone.
void KyrTopMaxIsoMoveCalculator::RemoveBody(KyrBody* body) {
  // Null is accepted because the clean-up loops below pass whole sets of bodies, some of which may
  // not have been made yet when an error struck.
  if (!body) return;
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) return;
  vq->Inactivate(0);
  Factory()->Remove(vq);
}

// Removes the bodies and deletes the list that held them, so the caller's pointer is dead
// afterwards. A null list, as left by an empty group of faces, is ignored.
void KyrTopMaxIsoMoveCalculator::RemoveBodies(KyrListPtrKyrBody* bodies) {
  if (!bodies) return;
  for (int i = 1; i <= bodies->Size(); ++i) RemoveBody((*bodies)[i]);
  delete bodies;
}

void KyrTopMaxIsoMoveCalculator::Dump(KyrOrxOutput& out) {
  // Null bodies and faces are printed with tag 0, so a dump can be made even when the input is
  // incomplete.
  KyrOrxObject* bodyImpl = body_ ? body_->GetImpl() : nullptr;
  out << "\n"
      << "InputBody : B_" << (bodyImpl ? bodyImpl->GetTag() : 0) << "\n";
  out << "Mobile faces : [";
  for (int i = 1; i <= mobileFaces_->Size(); ++i) {
    if (i > 1) out << "-";
    KyrFace* face = (*mobileFaces_)[i];
    KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
    out << " F_" << (impl ? impl->GetTag() : 0) << " ";
  }
  out << "]"
      << "\n";
  out << "Oriented direction of movement : [ " << axis_.GetX() << " ; " << axis_.GetY() << " ; "
      << axis_.GetZ() << " ]"
      << "\n";
  out << "\n";
}

void KyrTopMaxIsoMoveCalculator::DumpOutput(KyrOrxOutput& out) {
  Dump(out);
  out << "Max isotopological move in same     direction as axis : " << maxAlong_ << "\n";
  out << "Max isotopological move in opposite direction of axis : " << maxAgainst_ << "\n";
  out << "\n";
}

// The stream format belongs to the extension object. An extension of another type cannot be cast
// and raises the internal error.
void KyrTopMaxIsoMoveCalculator::WriteInput(KyrOrxStream& stream) {
  auto* extension = dynamic_cast<KyrExtTopMaxIsoMoveCalculator*>(RequireExtensible());
  if (!extension) Internal();
  extension->WriteInputExt(stream);
}

void KyrTopMaxIsoMoveCalculator::WriteTopOutput(KyrOrxStream& stream) {
  auto* extension = dynamic_cast<KyrExtTopMaxIsoMoveCalculator*>(RequireExtensible());
  if (!extension) Internal();
  extension->WriteTopOutputExt(stream);
}

KyrTopCheckJournal* KyrTopMaxIsoMoveCalculator::ReadTopOutput(KyrOrxStream& stream) {
  auto* extension = dynamic_cast<KyrExtTopMaxIsoMoveCalculator*>(RequireExtensible());
  if (!extension) Internal();
  // The order of the two reads matters, since both take from the same stream: the base operator's
  // part comes first, then the reference values of the extension.
  KyrTopCheckJournal* reference = KyrTopOperator::ReadTopOutput(stream);
  extension->ReadReferenceOutput(stream);
  return reference;
}

// Sorts the mobile faces, makes one body for each outward and inward face, lowers two distance
// limits over all of them and stores the limits as the results. Local data, journal and session
// are made anew for each run. On a KyrError the temporary bodies and the session are cleaned up,
// the error is passed on, and the earlier results stay as they were.
int KyrTopMaxIsoMoveCalculator::RunOperator() {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // The data object was made with the journal, so it is deleted before the journal it refers to.
  // Both are then replaced, and a second run starts with an empty journal.
  delete localData_;
  localData_ = nullptr;
  delete localJournal_;
  localJournal_ = new KyrOrxJournalList(configuration);
  localData_ = new KyrTopData(configuration, localJournal_);

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrListPtrKyrBody* outwardBodies = nullptr;
  KyrListPtrKyrBody* inwardBodies = nullptr;
  try {
    // The parameters are fetched through the session class, so the session must exist first. They
    // are set before any geometry is worked on, so that the computations below use this
    // configuration and write to the local journal.
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters) Internal();
    parameters->SetConfiguration(configuration);
    parameters->_Journal = localJournal_;

    CategorizeFacesListOutwardInward(mobileFaces_, axis_);
    KyrGeoFactory* factory = Factory();
    if (outwardFaces_) {
      outwardBodies = CreateOneBodyForEachFace(factory, localData_, *outwardFaces_);
      // The loops below pair face i with body i. Null cells are skipped when bodies are made,
      // which would shift the pairs, so the counts must agree. An empty group gives a null list
      // and counts as 0.
      if ((outwardBodies ? outwardBodies->Size() : 0) != outwardFaces_->Size()) Internal();
    }
    if (inwardFaces_) {
      inwardBodies = CreateOneBodyForEachFace(factory, localData_, *inwardFaces_);
      if ((inwardBodies ? inwardBodies->Size() : 0) != inwardFaces_->Size()) Internal();
    }

    // Both limits are kept as positive distances and only go down from DBL_MAX. The sign for the
    // direction against the axis is added at the end.
    double limitAlong = DBL_MAX;
    double limitAgainst = DBL_MAX;
    const KyrMathDirection opposite = Opposite(axis_);
    const KyrMathDirection positive = axis_;
    // Each group of faces works on both limits, with the roles swapped. Outward faces lower
    // `limitAlong` by their distance towards the inside and `limitAgainst` by the one towards the
    // outside; inward faces do the reverse. Neutral faces get no body and lower neither limit
    // here.
    if (outwardFaces_ && outwardFaces_->Size() > 0) {
      SolveMaxPossibleDistanceTowardsInsideShell(*outwardFaces_, *outwardBodies, positive,
                                                 limitAlong);
      for (int i = 1; i <= outwardFaces_->Size(); ++i)
        UpdateMaxPossibleDistanceTowardsOutsideShell((*outwardFaces_)[i], (*outwardBodies)[i],
                                                     opposite, limitAgainst, nullptr);
    }
    if (inwardFaces_ && inwardFaces_->Size() > 0) {
      SolveMaxPossibleDistanceTowardsInsideShell(*inwardFaces_, *inwardBodies, opposite,
                                                 limitAgainst);
      for (int i = 1; i <= inwardFaces_->Size(); ++i)
        UpdateMaxPossibleDistanceTowardsOutsideShell((*inwardFaces_)[i], (*inwardBodies)[i],
                                                     positive, limitAlong, nullptr);
    }
    // The results are stored only once every face has been handled. With limits of 30 along and 12
    // against, they become 30 and -12; a side that nothing limited stays at DBL_MAX or -DBL_MAX.
    maxAlong_ = limitAlong;
    maxAgainst_ = -limitAgainst;
  } catch (KyrError& error) {
    // The bodies go before the session is cleaned and deleted, in the same order as on the normal
    // path below.
    RemoveBodies(outwardBodies);
    RemoveBodies(inwardBodies);
    session->SubdCleaner(&error);
    delete session;
    error.SetSource("KyrTopMaxIsoMoveCalculator", __LINE__);
    throw;
  }
  RemoveBodies(outwardBodies);
  RemoveBodies(inwardBodies);
  session->SubdCleaner(nullptr);
  delete session;
  localJournal_->Tass();
  return 0;
}

// ---- Sorting of the mobile faces.

void KyrTopMaxIsoMoveCalculator::CategorizeFacesListOutwardInward(const KyrListPtrKyrFace* faces,
                                                                  const KyrMathDirection& axis) {
  if (!faces) Internal();
  // The lists of an earlier run are dropped first, so that faces do not pile up over repeated
  // runs. The lists hold pointers only; deleting them leaves the faces alone.
  delete outwardFaces_;
  delete inwardFaces_;
  delete neutralFaces_;
  outwardFaces_ = new KyrListPtrKyrFace();
  inwardFaces_ = new KyrListPtrKyrFace();
  neutralFaces_ = new KyrListPtrKyrFace();
  for (int i = 1; i <= faces->Size(); ++i)
    if (KyrFace* face = (*faces)[i]) CategorizeOneFaceOutwardInward(face, axis);
}

// The orientation starts at 0, so a face for which the shell lookup sets nothing is caught by the
// check. Callers can rely on getting exactly 1 or -1.
short KyrTopMaxIsoMoveCalculator::OrientationInShell(KyrFace* face) const {
  short orientation = 0;
  KyrTopTools::GetShell(body_, face, &orientation);
  if (orientation != 1 && orientation != -1) Internal();
  return orientation;
}

// A plane has one normal, so a single angle decides its group. Other surfaces are cut along their
// reflect line, and the sides that remain decide: one side puts the whole face in one group, while
// a real split files the pieces separately. The face's orientation in the shell swaps the groups
// in both cases.
void KyrTopMaxIsoMoveCalculator::CategorizeOneFaceOutwardInward(KyrFace* face,
                                                                const KyrMathDirection& axis) {
  if (!face || !outwardFaces_ || !inwardFaces_ || !neutralFaces_) Internal();
  // Domains and cells are numbered from 1, so the checks for fewer than one must come before
  // asking for number 1.
  KyrSurface* surface = face->GetSurface();
  if (surface && surface->IsATypeOf(KyrGeometricTypes::kPlane)) {
    // Through the normal at the start vertex of the first edge of the first loop.
    KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
    if (!vqFace || vqFace->GetNbDomains() < 1) Internal();
    KyrVqLoop* loop = LoopImpl(vqFace->GetDomain(1));
    if (!loop || loop->GetNbCellUses() < 1) Internal();
    auto* edge = dynamic_cast<KyrEdge*>(loop->GetCell(1));
    KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    if (!vqEdge) Internal();
    KyrCrvParam start, end;
    KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(face, 2, nullptr, &start, &end);
    if (!pcurve) Internal();
    KyrMathVector normal;
    face->EvalNormal(pcurve->EvalParam(start), normal, 0);
    const short orientation = OrientationInShell(face);
    const double angle = AngleBetween(normal, axis.GetVector());
    // Only an angle exactly equal to pi / 2 is neutral; there is no tolerance. Otherwise an angle
    // under pi / 2 with orientation 1, or over it with orientation -1, means outward. At 60
    // degrees with orientation -1 the two tests differ, and the face goes to the inward list.
    if (angle == KyrPI / 2.0) {
      neutralFaces_->Append(face);
    } else if ((angle < KyrPI / 2.0) == (orientation == 1)) {
      outwardFaces_->Append(face);
    } else {
      inwardFaces_->Append(face);
    }
    return;
  }

  // Through the reflect line.
  KyrBody* sideA = nullptr;
  KyrBody* sideB = nullptr;
  SplitFace_ByReflectLine(face, axis, &sideA, &sideB);
  // The domain counts tell what the cut left. One domain on one side and none on the other means
  // the face lies wholly on that side. One on each needs the test below, and a side with several
  // domains is taken as a real split.
  const int nA = DomainCount(sideA);
  const int nB = DomainCount(sideB);
  bool onlyA = false, onlyB = false, split = false;
  if (nA == 1 && nB == 0) {
    onlyA = true;
  } else if (nA == 0 && nB == 1) {
    onlyB = true;
  } else if (nA == 0 && nB == 0) {
    return;
  } else if (nA == 1 && nB == 1) {
    KyrGeoFactory* factory = Factory();
    KyrBody* extrudedA = nullptr;
    KyrBody* extrudedB = nullptr;
    KyrBody* derivedA = nullptr;
    KyrBody* derivedB = nullptr;
    KyrBody* testA = nullptr;
    KyrBody* testB = nullptr;
    try {
      // Each side is swept over the extrusion length, A against the axis and B along it, and the
      // other side is intersected with that sweep. Derived bodies are used for the intersections
      // in place of the sides themselves, which are still needed afterwards.
      extrudedA =
          helper_->ExtrudeBody(factory, localData_, sideA, Opposite(axis), 0.0, kExtrusionLength);
      extrudedB = helper_->ExtrudeBody(factory, localData_, sideB, axis, 0.0, kExtrusionLength);
      derivedA = helper_->DeriveBody(factory, localData_, sideA);
      testA = helper_->IntersectWithMode(factory, localData_, derivedA, extrudedB, 2);
      derivedB = helper_->DeriveBody(factory, localData_, sideB);
      testB = helper_->IntersectWithMode(factory, localData_, derivedB, extrudedA, 2);
    } catch (KyrError&) {
      // On an error the two sides go as well, since nobody else will receive them. On the normal
      // path just below they are kept, because the sorting still needs them.
      for (KyrBody* b : {extrudedA, extrudedB, derivedA, derivedB, testA, testB, sideA, sideB})
        RemoveBody(b);
      throw;
    }
    // Only whether an intersection body came back matters. A alone hit files the face as side A, B
    // alone as side B, both hit makes it a split, and neither is an error.
    const bool hitA = testA != nullptr;
    const bool hitB = testB != nullptr;
    for (KyrBody* b : {extrudedA, extrudedB, derivedA, derivedB, testA, testB}) RemoveBody(b);
    if (hitA && !hitB) {
      onlyA = true;
    } else if (!hitA && hitB) {
      onlyB = true;
    } else if (!hitA && !hitB) {
      Internal();
    } else {
      split = true;
    }
  } else {
    split = true;
  }

  const short orientation = OrientationInShell(face);
  if (onlyA && onlyB) Internal();
  if (onlyA || onlyB) {
    // Side A with orientation 1 is outward, and so is side B with orientation -1; the other two
    // pairs are inward. The original face is filed here, so the side bodies are no longer needed.
    const bool outward = onlyA == (orientation == 1);
    (outward ? outwardFaces_ : inwardFaces_)->Append(face);
    RemoveBody(sideA);
    RemoveBody(sideB);
    return;
  }
  if (!split || !sideA || !sideB) Internal();
  // The pieces take the face's place.
  KyrListPtrKyrCell piecesA, piecesB;
  // The lists now point to faces held by the two side bodies, so those bodies are not removed
  // here. Removing them would leave the lists with pointers to faces that are gone.
  sideA->GetAllCells(piecesA, 2);
  sideB->GetAllCells(piecesB, 2);
  KyrListPtrKyrFace* forA = orientation == 1 ? outwardFaces_ : inwardFaces_;
  KyrListPtrKyrFace* forB = orientation == 1 ? inwardFaces_ : outwardFaces_;
  for (int i = 1; i <= piecesA.Size(); ++i)
    if (auto* piece = dynamic_cast<KyrFace*>(piecesA[i])) forA->Append(piece);
  for (int i = 1; i <= piecesB.Size(); ++i)
    if (auto* piece = dynamic_cast<KyrFace*>(piecesB[i])) forB->Append(piece);
}

// Rebuilds the face as a body of its own from its surface and the curves of its first loop, then
// cuts it by the reflect line at 90 degrees to `axis`. The caller owns the two sides returned.
// Both outputs are set to null first, so they are defined if an error follows.
void KyrTopMaxIsoMoveCalculator::SplitFace_ByReflectLine(KyrFace* face,
                                                         const KyrMathDirection& axis,
                                                         KyrBody** sideA, KyrBody** sideB) {
  if (sideA) *sideA = nullptr;
  if (sideB) *sideB = nullptr;
  if (!face || !sideA || !sideB) Internal();
  KyrGeoFactory* factory = Factory();
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrVqLoop* loop =
      vqFace && vqFace->GetNbDomains() >= 1 ? LoopImpl(vqFace->GetDomain(1)) : nullptr;
  const int count = loop ? loop->GetNbCellUses() : 0;
  if (count < 2) Internal();
  std::vector<KyrPCurve*> curves;
  std::vector<KyrCrvLimits> limits;
  std::vector<short> orientations;
  for (int k = 0; k < count; ++k) {
    // The walk starts at the second edge and ends with the first. With four edges, k = 0, 1, 2, 3
    // gives 2, 3, 4, 1.
    const int index = k + 2 <= count ? k + 2 : k + 2 - count;
    short orientation = 0;
    auto* edge = dynamic_cast<KyrEdge*>(loop->GetCell(index, &orientation));
    KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
    if (!vqEdge) Internal();
    if (orientation != 1 && orientation != -1) Internal();
    KyrCrvParam start, end;
    KyrPCurve* pcurve = vqEdge->GetGeometryOnFace(face, 2, nullptr, &start, &end);
    if (!pcurve) Internal();
    // The three arrays are filled together, one entry per edge, because the helper reads them in
    // parallel with the single length `count`.
    curves.push_back(pcurve);
    limits.emplace_back(start, end);
    orientations.push_back(orientation);
  }
  KyrBody* faceBody = helper_->CreateFaceBody(factory, localData_, face->GetSurface(), count,
                                              curves.data(), limits.data(), orientations.data());
  if (DomainCount(faceBody) < 1) Internal();
  KyrBody* reflectLines = nullptr;
  try {
    reflectLines =
        helper_->ComputeReflectLines(factory, localData_, faceBody, axis, 90.0 * kDegreeToRadian);
  } catch (KyrError& error) {
    // An error for something not yet built is passed on. Any other is cleared and reported with
    // the face's tag.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    KyrOrxObject* impl = face->GetImpl();
    const std::string stars(82, '*');
    KyrOrxOutput::GetOut() << "\n"
                           << stars.c_str() << "\n"
                           << "*  ReflectLine on face " << (impl ? impl->GetTag() : 0)
                           << " cannot be computed"
                           << "\n"
                           << "*  Suspecting invariant face. Ignoring face and moving on"
                           << "\n"
                           << stars.c_str() << "\n\n";
  }
  KyrBody* intersection = nullptr;
  try {
    intersection = helper_->IntersectHybrid(factory, localData_, faceBody, reflectLines);
    *sideA = helper_->SplitBodyBySide(factory, localData_, faceBody, 1, reflectLines, intersection);
    *sideB =
        helper_->SplitBodyBySide(factory, localData_, faceBody, -1, reflectLines, intersection);
  } catch (KyrError&) {
    for (KyrBody* b : {faceBody, reflectLines, intersection, *sideA, *sideB}) RemoveBody(b);
    *sideA = *sideB = nullptr;
    throw;
  }
  // The sides are results of their own and stay; only the inputs of the cut are removed. At least
  // one side must have a domain.
  for (KyrBody* b : {faceBody, reflectLines, intersection}) RemoveBody(b);
  if (DomainCount(*sideA) < 1 && DomainCount(*sideB) < 1) Internal();
}

// ---- Limits towards the inside and the outside of the shell.

void KyrTopMaxIsoMoveCalculator::SolveMaxPossibleDistanceTowardsInsideShell(
    const KyrListPtrKyrFace& faces, const KyrListPtrKyrBody& bodies,
    const KyrMathDirection& direction, double& limit, KyrFace** limitingFace) {
  // Faces and bodies are matched by index, so lists of different lengths are refused.
  if (faces.Size() != bodies.Size()) Internal();
  for (int i = 1; i <= faces.Size(); ++i)
    UpdateMaxPossibleDistanceTowardsInsideShell(faces[i], bodies[i], direction, limit,
                                                limitingFace);
}

// The distance is taken from the face's body to the edges that share no vertex with the face. When
// the face touches every edge there is nothing to measure to, and the extremum distance of the
// input body is used instead.
void KyrTopMaxIsoMoveCalculator::UpdateMaxPossibleDistanceTowardsInsideShell(
    KyrFace* face, KyrBody* faceBody, const KyrMathDirection& direction, double& limit,
    KyrFace** limitingFace) {
  if (!face || !faceBody) Internal();
  KyrGeoFactory* factory = Factory();
  KyrBody* others = GetBodyOtherEdges(face);
  double d = 0.0;
  try {
    if (DomainCount(others) >= 1)
      d = helper_->GetDistanceAlongAxis(factory, localData_, faceBody, others, axis_);
    else
      d = GetBodyExtremumMaxDistance(faceBody, direction);
  } catch (KyrError&) {
    RemoveBody(others);
    throw;
  }
  RemoveBody(others);
  // The limit is a running minimum over all faces. The test is strict, so on a tie the face found
  // first stays the limiting one: distances 7, 5, 5 end at 5 with the second face.
  if (d < limit) {
    limit = d;
    if (limitingFace) *limitingFace = face;
  }
}

void KyrTopMaxIsoMoveCalculator::SolveMaxPossibleDistanceTowardsOutsideShell(
    const KyrListPtrKyrFace& faces, const KyrListPtrKyrBody& bodies,
    const KyrMathDirection& direction, double& limit, KyrFace** limitingFace) {
  if (faces.Size() != bodies.Size()) Internal();
  for (int i = 1; i <= faces.Size(); ++i)
    UpdateMaxPossibleDistanceTowardsOutsideShell(faces[i], bodies[i], direction, limit,
                                                 limitingFace);
}

// Takes the least of three distances: to the neighbours, to where the swept face meets the other
// faces, and to where it meets them as solids. The last two are skipped when no face is free of
// the face's vertices.
void KyrTopMaxIsoMoveCalculator::UpdateMaxPossibleDistanceTowardsOutsideShell(
    KyrFace* face, KyrBody* faceBody, const KyrMathDirection& direction, double& limit,
    KyrFace** limitingFace) {
  if (!face || !faceBody) Internal();
  KyrGeoFactory* factory = Factory();
  double d = DBL_MAX;
  // This is computed before any body is made, so an error in it leaves nothing to remove.
  d = std::min(d, GetNeighbourDistance(face, direction));
  KyrBody* others = GetBodyDupl(face);
  KyrBody* extruded = nullptr;
  try {
    if (DomainCount(others) >= 1) {
      extruded =
          helper_->ExtrudeBody(factory, localData_, faceBody, direction, 0.0, kExtrusionLength);
      if (DomainCount(extruded) < 1) Internal();
      d = std::min(d, GetMaxPossibleDistance_ForHybIntersect(faceBody, extruded, others));
      d = std::min(d, GetMaxPossibleDistance_ForDynSolidBoolean(faceBody, extruded, others));
    }
  } catch (KyrError&) {
    RemoveBody(extruded);
    RemoveBody(others);
    throw;
  }
  RemoveBody(extruded);
  RemoveBody(others);
  if (d < limit) {
    limit = d;
    if (limitingFace) *limitingFace = face;
  }
}

// `b1` is the face's body, from which the distance is measured; `b2` is its sweep and `b3` the
// other faces. The intersection body is handed over to the distance method, which removes it.
double KyrTopMaxIsoMoveCalculator::GetMaxPossibleDistance_ForHybIntersect(KyrBody* b1, KyrBody* b2,
                                                                          KyrBody* b3) {
  if (!b1 || !b2 || !b3) Internal();
  return DistanceAlongAxisToMeet(b1, helper_->IntersectHybrid(Factory(), localData_, b2, b3));
}

double KyrTopMaxIsoMoveCalculator::GetMaxPossibleDistance_ForDynSolidBoolean(KyrBody* b1,
                                                                             KyrBody* b2,
                                                                             KyrBody* b3) {
  if (!b1 || !b2 || !b3) Internal();
  return DistanceAlongAxisToMeet(b1, helper_->IntersectSolids(Factory(), localData_, b2, b3));
}

// Takes over `meet` and removes it whether or not the distance can be computed. No body means no
// meeting, and DBL_MAX then has no effect in the caller's minimum.
double KyrTopMaxIsoMoveCalculator::DistanceAlongAxisToMeet(KyrBody* body, KyrBody* meet) {
  if (!meet) return DBL_MAX;
  double d = DBL_MAX;
  try {
    d = helper_->GetDistanceAlongAxis(Factory(), localData_, body, meet, axis_);
  } catch (KyrError&) {
    RemoveBody(meet);
    throw;
  }
  RemoveBody(meet);
  return d;
}

double KyrTopMaxIsoMoveCalculator::GetBodyExtremumMaxDistance(KyrBody* part,
                                                              const KyrMathDirection& direction) {
  return helper_->GetExtremumDistance(Factory(), localData_, body_, part, direction, nullptr,
                                      nullptr);
}

// Unites the bodies one after another: for A, B and C it makes AB, then ABC, and removes AB. With
// a single body the result is that very body and not a new one, so the caller must not remove it
// as an extra. Null entries are skipped, and an empty list gives null.
KyrBody* KyrTopMaxIsoMoveCalculator::UnionizeBodies(const KyrListPtrKyrBody* bodies) {
  if (!bodies) Internal();
  KyrGeoFactory* factory = Factory();
  KyrBody* united = nullptr;
  bool made = false;  // whether `united` is a body of this member (the first one is not)
  try {
    for (int i = 1; i <= bodies->Size(); ++i) {
      KyrBody* body = (*bodies)[i];
      if (!body) continue;
      if (!united) {
        united = body;
        continue;
      }
      KyrBody* next = helper_->UniteBodies(factory, localData_, united, body);
      // The previous union is removed only after the next one exists, and never when it is the
      // caller's first body.
      if (made) RemoveBody(united);
      united = next;
      made = true;
    }
  } catch (KyrError&) {
    if (made) RemoveBody(united);
    throw;
  }
  return united;
}

// ---- Cells around a face.

void KyrTopMaxIsoMoveCalculator::GetAllNonFullVerticesBoundingAFace(KyrFace* face,
                                                                    KyrListPtrKyrCell& vertices) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) Internal();
  for (int d = 1; d <= vqFace->GetNbDomains(); ++d) {
    KyrVqLoop* loop = LoopImpl(vqFace->GetDomain(d));
    if (!loop) continue;
    for (int i = 1; i <= loop->GetNbCellUses(); ++i) {
      auto* edge = dynamic_cast<KyrEdge*>(loop->GetCell(i));
      if (!edge) continue;
      KyrVertex* ends[2] = {nullptr, nullptr};
      edge->GetVertices(&ends[0], &ends[1]);
      for (KyrVertex* vertex : ends)
        if (vertex && vertices.Locate(vertex) == 0) vertices.Append(vertex);
    }
  }
}

void KyrTopMaxIsoMoveCalculator::GetListOtherEdges(KyrFace* face, KyrListPtrKyrCell& edges) {
  KyrListPtrKyrCell vertices;
  GetAllNonFullVerticesBoundingAFace(face, vertices);
  KyrListPtrKyrCell all;
  body_->GetAllCells(all, 1);
  for (int i = 1; i <= all.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(all[i]);
    if (!edge) continue;
    KyrVertex* start = nullptr;
    KyrVertex* end = nullptr;
    edge->GetVertices(&start, &end);
    // One shared vertex is enough to drop an edge, so edges that merely touch the face at a corner
    // are left out along with its own.
    if (vertices.Locate(start) == 0 && vertices.Locate(end) == 0) edges.Append(edge);
  }
}

KyrBody* KyrTopMaxIsoMoveCalculator::GetBodyOtherEdges(KyrFace* face) {
  KyrListPtrKyrCell edges;
  GetListOtherEdges(face, edges);
  if (edges.Size() == 0) return nullptr;
  return CreateOneBodyForAllCells(Factory(), localData_, edges);
}

// Makes a body of the faces of the input body that touch none of the face's vertices. Faces met
// around those vertices are gathered first and then left out. Null when no face remains, which the
// caller reads as nothing to run into.
KyrBody* KyrTopMaxIsoMoveCalculator::GetBodyDupl(KyrFace* face) {
  KyrListPtrKyrCell vertices;
  GetAllNonFullVerticesBoundingAFace(face, vertices);
  KyrListPtrKyrCell adjacent;
  const KyrTopData data = localData_ ? *localData_ : KyrTopData(GetSoftwareConfiguration());
  for (int i = 1; i <= vertices.Size(); ++i) {
    KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertices[i]);
    if (!vq) continue;
    // The iterator is owned here and is freed at the end of each turn. The same face can turn up
    // around several vertices, so it is looked up before being added.
    std::unique_ptr<KyrVertexIterator> iterator(vq->CreateRadialIterator(body_, data));
    if (!iterator) continue;
    while (KyrCell* cell = iterator->Next())
      if (dynamic_cast<KyrFace*>(cell) && adjacent.Locate(cell) == 0) adjacent.Append(cell);
  }
  KyrListPtrKyrCell faces;
  KyrListPtrKyrCell all;
  body_->GetAllCells(all, 2);
  for (int i = 1; i <= all.Size(); ++i)
    if (all[i] && adjacent.Locate(all[i]) == 0) faces.Append(all[i]);
  if (faces.Size() == 0) return nullptr;
  return CreateOneBodyForAllCells(Factory(), localData_, faces);
}

// ---- Bodies of cells.

KyrBody* KyrTopMaxIsoMoveCalculator::CreateOneBodyForAllCells(KyrGeoFactory* factory,
                                                              KyrTopData* data,
                                                              const KyrListPtrKyrCell& cells) {
  if (!factory || !data) Internal();
  if (cells.Size() == 0) return nullptr;
  KyrBody* body = factory->CreateBody(1, "KyrTopMaxIsoMoveCalculator");
  if (!body) Internal();
  KyrListPtrKyrCell kept;
  KyrRawCollint orientations;
  // Null cells are dropped together with their orientation, so that both lists stay the same
  // length. Every cell is entered with orientation 1, whatever its orientation in the input body.
  for (int i = 1; i <= cells.Size(); ++i) {
    if (!cells[i]) continue;
    kept.Append(cells[i]);
    orientations.Append(1);
  }
  KyrTopToolsCreateDomains* tool =
      KyrCreateTopCreateDomains(body, kept, orientations, nullptr, *data);
  try {
    if (!tool) Internal();
    tool->Run();
  } catch (KyrError&) {
    // The tool works on the body, so it is released before the half-built body is removed.
    if (tool) tool->Release();
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body)) factory->Remove(vq);
    throw;
  }
  tool->Release();
  return body;
}

KyrBody* KyrTopMaxIsoMoveCalculator::CreateOneBodyForAllFaces(KyrGeoFactory* factory,
                                                              KyrTopData* data,
                                                              const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell cells;
  for (int i = 1; i <= faces.Size(); ++i) cells.Append(faces[i]);
  return CreateOneBodyForAllCells(factory, data, cells);
}

// The bodies come in the order of the cells, but null cells get none, so indices match only when
// no cell is null. The caller owns the list and its bodies. An empty input gives null and not an
// empty list.
KyrListPtrKyrBody* KyrTopMaxIsoMoveCalculator::CreateOneBodyForEachCell(
    KyrGeoFactory* factory, KyrTopData* data, const KyrListPtrKyrCell& cells) {
  if (!factory || !data) Internal();
  if (cells.Size() == 0) return nullptr;
  auto* bodies = new KyrListPtrKyrBody();
  try {
    for (int i = 1; i <= cells.Size(); ++i) {
      if (!cells[i]) continue;
      KyrListPtrKyrCell one;
      one.Append(cells[i]);
      bodies->Append(CreateOneBodyForAllCells(factory, data, one));
    }
  } catch (KyrError&) {
    // Bodies finished before the error would have no owner, so they are removed along with the
    // list.
    for (int i = 1; i <= bodies->Size(); ++i)
      if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody((*bodies)[i])) factory->Remove(vq);
    delete bodies;
    throw;
  }
  return bodies;
}

KyrListPtrKyrBody* KyrTopMaxIsoMoveCalculator::CreateOneBodyForEachEdge(
    KyrGeoFactory* factory, KyrTopData* data, const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCell cells;
  for (int i = 1; i <= edges.Size(); ++i) cells.Append(edges[i]);
  return CreateOneBodyForEachCell(factory, data, cells);
}

// Copies the faces into a cell list of the same order, nulls included, and leaves the skipping of
// nulls to the cell version. RunOperator compares the sizes afterwards for that reason.
KyrListPtrKyrBody* KyrTopMaxIsoMoveCalculator::CreateOneBodyForEachFace(
    KyrGeoFactory* factory, KyrTopData* data, const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCell cells;
  for (int i = 1; i <= faces.Size(); ++i) cells.Append(faces[i]);
  return CreateOneBodyForEachCell(factory, data, cells);
}
