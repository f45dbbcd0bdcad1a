// The projection of a wire's edges onto the faces of a shell: the box filters of the wire and of
// each edge, the list of candidate faces, and the projection of one edge onto a face list (one
// edge-on-face projection per face, run here or handed to the caller to run later). Errors of the
// edge-on-face projections are returned, not thrown: the first one is kept, later ones dropped.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayProjectEdgeOnFaceP.h"
#include "KyrSubdArrayReal.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSurface.h"
#include "KyrTopOpEnvironment.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShellFaceDistance.h"
#include "KyrVqWire.h"
#include "KyrWithinResolution.h"

namespace {

// Every caller passes its own __LINE__, so the error's source names the loop that met the null
// entry and not this helper.
[[noreturn]] void ThrowUnsetEntry(int line) {
  KyrSubdInternalError error(0x2000d);
  error.SetSource(__FILE__, line);
  throw error;
}

// The 3D box of an engine box on a support (a box on a surface computes its 3D box once and keeps
// it); null when there is none.
const KyrMathBox* MathBoxOf(KyrSubdBoundingBox* box) {
  // A box on a surface has to go through ComputeBoxXYZ to get its 3D box, while another box hands
  // over the one it has. Either way may give null, so callers test the pointer before they use it.
  if (!box) return nullptr;
  KyrSubdBoundingBoxUV* boxUV = box->CastToBoxUV();
  KyrSubdBoundingBoxXYZ* xyz = boxUV ? boxUV->ComputeBoxXYZ() : box->GetBoxXYZ();
  return xyz ? &xyz->GetBox() : nullptr;
}

// The pointer leads to the box that the support keeps, not to a copy. A caller that wants to
// enlarge it copies it first, as ProjectWireInternal does.
const KyrMathBox* BoxOnSupport(KyrSubdOccurence* occurrence) {
  return occurrence ? MathBoxOf(occurrence->CalculateBoxOnSupport()) : nullptr;
}

const KyrMathBox* BoxOnSupport(KyrVqDomain* domain) {
  return domain ? MathBoxOf(domain->CalculateBoxOnSupport()) : nullptr;
}

// The length tolerance of the geometry factory that holds the model face of `face`, 0 without
// one.
double FaceFactoryTolerance(KyrSubdBoundingFace* face) {
  // A missing face, model cell or factory all end in 0, which makes Compare test the smallest
  // distances without slack.
  KyrVqCell* cell = face ? face->GetClass() : nullptr;
  auto* factory = cell ? dynamic_cast<KyrGeoFactory*>(cell->GetContainer()) : nullptr;
  return factory ? factory->GetResolution() : 0.0;
}

// Drops a returned error object.
void Drop(KyrError*& error) {
  // The pointer is taken by reference and reset, so a second call on the same variable does
  // nothing.
  if (!error) return;
  error->Flush();
  delete error;
  error = nullptr;
}

// Keeps `error` as the first error of a scan, or drops it when one is kept already.
void KeepFirst(KyrError*& first, KyrError* error) {
  // Takes over `error` in both cases: it is either moved into `first` or destroyed here. The
  // caller must not touch its own pointer afterwards.
  if (!error) return;
  if (!first) {
    first = error;
    return;
  }
  Drop(error);
}

}  // namespace

// ---- Distance records of the candidate faces ---------------------------------------------------

void KyrVqShellFaceDistance::Compute(KyrSubdBoundingFace* face, const KyrMathBox& edgeBox) {
  // Bounds the distance between the face and the edge by their boxes alone. A face whose box is
  // missing or empty keeps 0 for both distances, so it ranks among the nearest instead of being
  // rejected here.
  face_ = face;
  faceBox_ = face ? BoxOnSupport(face) : nullptr;
  minDistance_ = 0.0;
  maxDistance_ = 0.0;
  if (!faceBox_ || faceBox_->IsEmpty() || edgeBox.IsEmpty()) return;
  double minSum = 0.0;
  double maxSum = 0.0;
  const KyrMathPoint& fLow = faceBox_->GetLow();
  const KyrMathPoint& fHigh = faceBox_->GetHigh();
  const KyrMathPoint& eLow = edgeBox.GetLow();
  const KyrMathPoint& eHigh = edgeBox.GetHigh();
  // A negative a3 entry means that the face box lies wholly below the edge box on that axis, a
  // negative b3 entry that it lies wholly above. With the edge on [0, 1] and the face on [3, 5], a
  // is 5 and b is -2: the gap is 2 and the farthest pair of points is 5 apart.
  const double a3[3] = {fHigh.GetX() - eLow.GetX(), fHigh.GetY() - eLow.GetY(),
                        fHigh.GetZ() - eLow.GetZ()};
  const double b3[3] = {eHigh.GetX() - fLow.GetX(), eHigh.GetY() - fLow.GetY(),
                        eHigh.GetZ() - fLow.GetZ()};
  for (int axis = 0; axis < 3; ++axis) {
    const double a = a3[axis];
    const double b = b3[axis];
    // The larger magnitude spans the two farthest ends on this axis. The smallest distance grows
    // only where the boxes are apart, so gaps of 3, 4 and an overlap give 5.
    const double far = std::fabs(a) > std::fabs(b) ? a : b;
    maxSum += far * far;
    if (a < 0)
      minSum += a * a;
    else if (b < 0)
      minSum += b * b;
  }
  minDistance_ = std::sqrt(minSum);
  maxDistance_ = std::sqrt(maxSum);
}

// Decides by smallest distance, and by largest distance when the smallest ones are too close. With
// a tolerance of 0.001, 2.0 against 2.0005 settles nothing, so the largest distances decide. The
// answer is never 0: two equal records answer -1 whichever one asks.
int KyrVqShellFaceDistance::Compare(const KyrVqShellFaceDistance& other) const {
  const double tolerance = face_ ? FaceFactoryTolerance(face_) : 0.0;
  if (minDistance_ - tolerance > other.minDistance_) return 1;
  if (minDistance_ + tolerance <= other.minDistance_) return -1;
  return maxDistance_ > other.maxDistance_ ? 1 : -1;
}

void KyrVqShell::SortFacesByDistanceToEdge(KyrSubdBoundingEdge* edge,
                                           const KyrSubdArrayBoundingFaceP* faces,
                                           std::vector<KyrVqShellFaceDistance>& records) {
  // Adds one record per face to `records`, then sorts the whole vector, including what it held
  // before. The edge must have a box, whereas a face without one is accepted at distance 0.
  if (!edge || !faces) KyrSubdBlockThrowInternalError();
  const KyrMathBox* edgeBox = BoxOnSupport(edge);
  if (!edgeBox) KyrSubdBlockThrowInternalError();
  records.reserve(records.size() + static_cast<std::size_t>(faces->GetCount()));
  for (int i = 0; i < faces->GetCount(); ++i) {
    KyrSubdBoundingFace* face = (*faces)[i];
    if (!face) ThrowUnsetEntry(__LINE__);
    KyrVqShellFaceDistance record;
    record.Compute(face, *edgeBox);
    records.push_back(record);
  }
  // The comparison holds two records within the factory tolerance as ordered by their largest
  // distance; a stable sort keeps records it cannot tell apart in the order of the faces.
  std::stable_sort(records.begin(), records.end(),
                   [](const KyrVqShellFaceDistance& r, const KyrVqShellFaceDistance& s) {
                     // One record goes before another only when both directions agree. Compare
                     // answers -1 even for a record against itself, so the first test alone would
                     // put equal records before each other, which std::stable_sort does not allow
                     // in its comparison.
                     return r.Compare(s) < 0 && s.Compare(r) > 0;
                   });
}

// ---- Candidate faces ----------------------------------------------------------------------------

int KyrVqShell::PrepareFaceListForProjection(const KyrSubdArrayBoundingFaceP* given,
                                             KyrSubdArrayBoundingFaceP*& prepared,
                                             KyrListPtrKyrGeometry& surfaces,
                                             const KyrMathBox* box, double maxDistance) {
  // The work runs in a session of its own, which is cleaned and then deleted on the normal path
  // and on a KyrError. `prepared` and the references in `surfaces` are left to the caller even
  // when this throws, and ProjectWireInternal frees both in its cleanUp.
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  int count = 0;
  try {
    KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
    const int level =
        configuration
            ? configuration->GetOrxLevel("Orx_Versionning_Projection_CoveredFacesMultiShell")
            : 0;
    // From this level on, given faces that belong to another shell are left out. Below it the
    // given list is taken as it stands.
    const bool onlyOwn = given && level >= KyrOrxVersionLevel_Projection_CoveredFacesMultiShell;
    auto belongs = [this](KyrSubdBoundingFace* face) {
      // Membership is decided on the model cell, not on the bounding face. GetFaceImpl counts from
      // 1, unlike the faces_ array, and a face without a model cell belongs to no shell.
      KyrVqCell* cell = face->GetClass();
      for (int i = 1; cell && i <= GetNbFaces(); ++i)
        if (static_cast<KyrVqCell*>(GetFaceImpl(i)) == cell) return true;
      return false;
    };
    if (!given) {
      // The count is taken before the box filter, so it sizes the array for all faces of the
      // shell. Code that walks the result should use the count of `prepared` itself.
      count = GetNbFaces();
    } else if (!onlyOwn) {
      count = given->GetCount();
    } else {
      for (int i = 0; i < given->GetCount(); ++i) {
        KyrSubdBoundingFace* face = (*given)[i];
        if (!face) ThrowUnsetEntry(__LINE__);
        if (belongs(face)) ++count;
      }
    }
    prepared = new KyrSubdArrayBoundingFaceP(count);
    if (!given) {
      // ProjectWireInternal passes a zone whenever maxDistance is not negative, so `box` is set on
      // this branch when the call comes from there.
      if (maxDistance >= 0)
        GetCopyOfFacesInBox(*prepared, box);
      else
        GetCopyOfFaces(*prepared);
    } else if (!onlyOwn) {
      // Entries are copied unchecked here, and a null one is caught later, when ProjectEdgeToFaces
      // builds its records.
      for (int i = 0; i < given->GetCount(); ++i) prepared->Add((*given)[i]);
    } else if (count > 0) {
      // `belongs` dereferences its face without a test. That holds because the counting loop above
      // has already thrown on a null entry.
      for (int i = 0; i < given->GetCount(); ++i)
        if (belongs((*given)[i])) prepared->Add((*given)[i]);
    }
    // One hold per run of equal support surfaces.
    KyrSurface* last = nullptr;
    // Only neighbours are compared, so surfaces S, S, T, S take three references: S, T and S. The
    // caller releases once per list entry, which keeps the counts balanced.
    for (int i = 0; i < prepared->GetCount(); ++i) {
      KyrSubdBoundingFace* face = (*prepared)[i];
      KyrSurface* surface = face ? face->GetSupportSurface() : nullptr;
      if (!surface || surface == last) continue;
      surface->AddRef();
      surfaces.Append(surface);
      last = surface;
    }
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    throw;
  }
  session->SubdCleaner(nullptr);
  delete session;
  return count;
}

// ---- Projection of one edge ----------------------------------------------------------------------

KyrError* KyrVqShell::ProjectEdgeToFaces(unsigned char orderedScan, KyrSubdBoundingEdge* edge,
                                         const KyrSubdArrayBoundingFaceP* faces,
                                         KyrTopOpEnvironment* environment,
                                         const KyrMathDirection* direction, double maxDistance,
                                         KyrSubdArrayOccurenceP* occurrences, double& gap,
                                         const KyrMathBox* edgeBox, double& stopDistance,
                                         double minDistance, KyrPairCacheHolder* cache,
                                         KyrSubdArrayProjectEdgeOnFaceP* deferred,
                                         KyrSubdArrayBoundingEdgeP* stoppedEdges,
                                         KyrSubdArrayReal* stopDistances) {
  // Turns the faces into records, sorted by distance when `orderedScan` is 1 and in list order
  // otherwise, then filters and projects them one by one. A returned error belongs to the caller,
  // and the occurrences found so far stay in the list beside it.
  if (!edge || !faces || !occurrences) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("Vb yu v kqgn !") : 0;
  const int op = static_cast<int>(parameters->_OperationType);
  KyrOrxJournalList* journal = parameters->_Journal;
  const int journalFlag = parameters->_EdgeReportingMode;
  KyrGeoFactory* factory = GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;
  double diagonal = -1.0;
  double threshold = maxDistance;
  uint8_t found = 0;
  // Infinity tells the caller that the scan was not cut short by distance, since only the early
  // exit below stores a finite value.
  stopDistance = KyrMathInfinite;
  // Splits the sorted scan in two. When this is true, the tasks track what is covered through
  // GetResult and CreateSolutions; when it is false, this method tracks it itself through
  // `remaining`.
  const bool ordered =
      level >= KyrOrxVersionLevel_SmartProjection_MultiProcessed && orderedScan == 1;

  std::vector<KyrVqShellFaceDistance> records;
  KyrListPtrKyrCrvLimits* remaining = nullptr;
  KyrListPtrKyrCrvLimits* limitsList = nullptr;
  KyrError* first = nullptr;
  double coveredDistance = -1.0;
  uint8_t stopped = 0;
  KyrSubdBoundingEdge* lastEdge = nullptr;
  // Both lists must be cleared on the normal and on the throwing path, because the tasks may fill
  // `limitsList` while this method fills `remaining`.
  auto cleanUp = [&] {
    KyrSubdProjectEdgeOnFace::ClearLimits(&remaining);
    KyrSubdProjectEdgeOnFace::ClearLimits(&limitsList);
  };
  try {
    if (orderedScan == 1) {
      SortFacesByDistanceToEdge(edge, faces, records);
      const KyrMathBox* ownBox = BoxOnSupport(edge);
      if (!ownBox) KyrSubdBlockThrowInternalError();
      // The diagonal of the edge's box is the slack added to the covered distance before farther
      // faces are given up. An empty box adds none.
      diagonal = ownBox->IsEmpty() ? 0.0 : (ownBox->GetHigh() - ownBox->GetLow()).Norm();
      if (!ordered) {
        // The limits of the whole edge are the starting point, from which the covered pieces are
        // later subtracted.
        KyrCrvLimits* limits = KyrSubdProjectEdgeOnFace::CreateEdgeLimits(edge);
        if (!limits) KyrSubdBlockThrowInternalError();
        remaining = new KyrListPtrKyrCrvLimits;
        remaining->Append(limits);
      }
    } else {
      records.reserve(static_cast<std::size_t>(faces->GetCount()));
      for (int i = 0; i < faces->GetCount(); ++i) {
        KyrSubdBoundingFace* face = (*faces)[i];
        if (!face) ThrowUnsetEntry(__LINE__);
        KyrVqShellFaceDistance record;
        record.SetFace(face);
        records.push_back(record);
      }
    }

    for (const KyrVqShellFaceDistance& record : records) {
      KyrSubdBoundingFace* face = record.GetFace();
      if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
      // Records come nearest first, up to the tolerance of Compare, so the faces after this one
      // can be given up too. With a covered distance of 2 and a diagonal of 3 the threshold is 5,
      // and a face 5.5 away ends the scan with a stop distance of 5.5. Until `found` is set, no
      // face is dropped for distance here.
      if (!ordered && orderedScan == 1 && found && threshold > 0 &&
          record.GetMinDistance() > threshold) {
        stopDistance = record.GetMinDistance();
        break;
      }
      // A negative `minDistance` turns this skip off, and ProjectWireInternal passes -0.1.
      if (orderedScan == 1 && minDistance >= 0 && record.GetMinDistance() < minDistance) continue;
      if (edgeBox && direction) {
        const KyrMathBox* faceBox = BoxOnSupport(face);
        if (!faceBox) KyrSubdBlockThrowInternalError();
        if (!faceBox->IsIntersectingAlongDir(*edgeBox, *direction, resolution)) continue;
      }
      // An operator environment keeps no stored solution: the face yields nothing.
      if (environment) {
        (void)environment->HasSolutions();
        continue;
      }
      // Marks where this face's occurrences begin in the shared list, so that the coverage step
      // below can pick out just those.
      const int before = occurrences->GetCount();
      // Errors are kept when the caller's gap is not clearly negative. With a resolution of 0.001,
      // a gap of 0 gives 1 and a gap of -1 gives 0.
      const uint8_t sign = gap > -resolution ? 1 : 0;
      KyrError* error = nullptr;
      if (level < KyrOrxVersionLevel_Projection_EdgeOnFaceClass) {
        error = face->TouchDownEdge(edge, direction, maxDistance, KyrSubdBooleanFalse, occurrences,
                                    -1, cache);
      } else {
        // The task class is entered only for the two projection operations, and the reporting mode
        // must be plainly true or false; an undetermined one throws.
        if (op != KyrSubdOperationProjection && op != KyrSubdOperationSmartProjection)
          KyrSubdBlockThrowInternalError();
        if (journalFlag != KyrSubdBooleanTrue && journalFlag != KyrSubdBooleanFalse)
          KyrSubdBlockThrowInternalError();
        auto* task = new KyrSubdProjectEdgeOnFace(configuration);
        task->SetEdge(edge);
        task->SetFace(face);
        task->SetGeoFactory(factory);
        task->SetMode(op);
        task->SetDirection(direction);
        task->SetMaximumDistance(maxDistance);
        task->SetKeepErrors(sign);
        task->SetProjectionCache(cache);
        task->SetOutputSolutions(occurrences);
        task->SetJournal(journal, journalFlag == KyrSubdBooleanTrue ? 1 : 0);
        // Tells who deletes the task. It turns false only after the deferred array has accepted
        // the task, so a failure before that point still frees it here.
        bool own = true;
        try {
          if (ordered) {
            task->SetEdgeDistance(record.GetMinDistance());
            task->SetCoverageThreshold(minDistance);
            task->SetCoverageOffset(diagonal);
            task->SetFarArrays(stoppedEdges, stopDistances);
          } else {
            task->ComputeLimits(1);
          }
          // The older sorted scan cannot be deferred: whether it goes on to the next face depends
          // on what the previous ones covered, so it has to run here. An unordered task leaves
          // with its limits computed, an ordered one without them.
          if (level >= KyrOrxVersionLevel_Projection_Serialized &&
              (orderedScan == 0 || level >= KyrOrxVersionLevel_SmartProjection_MultiProcessed) &&
              deferred) {
            deferred->Add(task);
            own = false;
          } else if (ordered) {
            // The task is asked before any projection whether the scan may end. `threshold`,
            // `coveredDistance`, `found`, `limitsList`, `stopped` and `lastEdge` are declared
            // outside the loop, so what one face establishes reaches the next.
            task->GetResult(threshold, coveredDistance, found, &limitsList, stopped, lastEdge);
            if (stopped == 1) {
              // The break skips the common deletion below, so the task is deleted here.
              delete task;
              break;
            }
            task->ComputeLimits(1);
            task->ProjectCurve(configuration);
            task->ComputeSolutions();
            task->CreateSolutions(gap, threshold, coveredDistance, found, &limitsList);
          } else {
            task->ProjectCurve(configuration);
            task->ComputeSolutions();
          }
        } catch (...) {
          if (own) delete task;
          throw;
        }
        if (own) {
          // The kept error is taken out before the task that holds it is deleted.
          error = task->TakeKeptError();
          delete task;
        }
      }
      if (error) {
        // A gap that is not negative shrinks to the smallest distance met on failing faces: from
        // 5, answers of 2 and then 3 leave 2. The error does not stop the scan.
        if (!ordered && gap >= 0) gap = std::min(gap, face->ProjectEdge(edge, direction, maxDistance));
        KeepFirst(first, error);
      }
      if (!ordered && orderedScan == 1) {
        // The pieces this face gave become solutions of the edge, and what they cover leaves the
        // remaining limits.
        KyrSubdArrayOccurenceP appended;
        for (int i = before; i < occurrences->GetCount(); ++i) appended.Add((*occurrences)[i]);
        KyrSubdArrayOccurenceP solutions;
        edge->ChangeResultToSolution(&appended, &solutions);
        // Coverage is tested only until it is first reached. From then on the threshold is the
        // covered distance plus the diagonal, in place of the caller's maximum distance.
        if (minDistance < 0 && !found && appended.GetCount() > 0 && remaining) {
          if (KyrSubdProjectEdgeOnFace::SubtractCoveredLimits(&solutions, coveredDistance,
                                                              remaining) == KyrSubdBooleanTrue) {
            found = 1;
            threshold = coveredDistance + diagonal;
          }
        }
      }
    }
  } catch (...) {
    cleanUp();
    // The exception replaces the error kept so far, which nobody could receive any more.
    Drop(first);
    throw;
  }
  cleanUp();
  return first;
}

// ---- Projection of a wire -------------------------------------------------------------------------

KyrError* KyrVqShell::ProjectWireInternal(KyrVqWire* wire, const KyrMathDirection* direction,
                                          double maxDistance,
                                          const KyrSubdArrayBoundingFaceP* faces,
                                          KyrSubdArrayOccurenceP* occurrences, double& gap,
                                          const KyrSubdArrayVqEdgeP* edges,
                                          KyrSubdArrayBoundingEdgeP* stoppedEdges,
                                          KyrSubdArrayReal* stopDistances,
                                          KyrPairCacheHolder* cache,
                                          KyrSubdArrayProjectEdgeOnFaceP* deferred) {
  // A session must already be open when this is called, although another one is opened below for
  // the work itself.
  if (!wire || !edges || !occurrences || KyrSubdSession::GetSubdSession() != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  KyrListPtrKyrGeometry surfaces;
  KyrSubdArrayBoundingFaceP* prepared = nullptr;
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrError* result = nullptr;
  // Safe to follow the error path, which has already deleted the session and set it to null. The
  // surfaces stay held until the session is gone, and the list counts from 1.
  auto cleanUp = [&] {
    if (session) {
      session->SubdCleaner(nullptr);
      delete session;
      session = nullptr;
    }
    for (int i = surfaces.Size(); i >= 1; --i)
      if (KyrGeometry* surface = surfaces[i]) surface->Release();
    surfaces.RemoveAll();
    delete prepared;
    prepared = nullptr;
  };
  try {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (!parameters) KyrSubdBlockThrowInternalError();
    const int op = static_cast<int>(parameters->_OperationType);
    const double resolution = GetFactoryResolution();
    KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
    const int level =
        configuration
            ? configuration->GetOrxLevel("Orx_Versionning_Projection_CoveredFacesMultiShell")
            : 0;
    // Sorting the faces needs a recent enough level, the smart projection operation and both stop
    // arrays; otherwise the faces are scanned in list order.
    const unsigned char faceOrdering =
        level >= KyrOrxVersionLevel_SmartProjection_FaceOrdering &&
                op == KyrSubdOperationSmartProjection && stoppedEdges && stopDistances
            ? 1
            : 0;

    // The model edges are resolved to their bounding edges in this wire before anything is
    // projected, so a bad entry throws before this call has made an occurrence.
    KyrSubdArrayBoundingEdgeP boundingEdges(edges->GetCount());
    for (int i = 0; i < edges->GetCount(); ++i) {
      KyrVqEdge* model = (*edges)[i];
      if (!model) ThrowUnsetEntry(__LINE__);
      auto* bounding = dynamic_cast<KyrSubdBoundingEdge*>(model->GetEdgeInWire(wire));
      if (!KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError();
      boundingEdges.Add(bounding);
    }

    // The wire's box, and the shell's, filter what can project at all. The boxes are inflated as
    // copies: the cached boxes of the wire and of its edges keep their own extent.
    const bool useMax = maxDistance >= 0;
    bool ok = true;
    const KyrMathBox* shellBox = nullptr;
    KyrMathBox zone;
    KyrMathBox reach;
    bool hasZone = false;
    if (useMax || direction) {
      // Boxes are needed only when there is a maximum distance or a direction. Without both, all
      // edges and faces go on to the projection.
      shellBox = BoxOnSupport(static_cast<KyrVqDomain*>(this));
      const KyrMathBox* wireBox = BoxOnSupport(static_cast<KyrVqDomain*>(wire));
      if (!shellBox || !wireBox) KyrSubdBlockThrowInternalError();
      ok = !direction || shellBox->IsIntersectingAlongDir(*wireBox, *direction, resolution);
      if (useMax && ok) {
        KyrMathBox inflated = *wireBox;
        inflated.Enlarge(maxDistance);
        if (!shellBox->Intersects(inflated, KyrWithinResolution::Reach(resolution))) {
          cleanUp();
          return nullptr;
        }
        // `zone` is the part of the shell near the wire and selects faces; `reach` is the part
        // near that zone and selects edges. On one axis, with a wire on [0, 10], a distance of 2
        // and a shell on [11, 20], the zone is [11, 12] and the reach [9, 12], so an edge on [0,
        // 5] is skipped.
        zone = inflated;
        zone.SetToIntersection(*shellBox);
        KyrMathBox around = zone;
        around.Enlarge(maxDistance);
        reach = inflated;
        reach.SetToIntersection(around);
        hasZone = true;
      }
    }
    if (ok) {
      // The output list and this shell are registered in the session parameters before the first
      // projection, and the shell is taken off again after the last edge.
      parameters->_OutputOccurences = occurrences;
      parameters->SetSingleInterTopoShells(this, nullptr);
      PrepareFaceListForProjection(faces, prepared, surfaces, hasZone ? &zone : nullptr,
                                   maxDistance);
      // The check that follows reads the first edge without expanding it, so a compact one has to
      // be expanded beforehand.
      if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
      if (!KyrSubdOccurence::IsLive(wire->GetFirstEdgeNoExpand()))
        KyrSubdBlockThrowInternalError();
      KyrTopOpEnvironment* environment = parameters->_Environment;
      for (int i = 0; i < boundingEdges.GetCount(); ++i) {
        KyrSubdBoundingEdge* edge = boundingEdges[i];
        if (!edge) ThrowUnsetEntry(__LINE__);
        bool pass = true;
        const KyrMathBox* edgeBox = nullptr;
        // Declared in the loop body because `edgeBox` may point to it until ProjectEdgeToFaces
        // returns.
        KyrMathBox inflatedEdge;
        if (useMax || direction) {
          edgeBox = BoxOnSupport(edge);
          if (!edgeBox) KyrSubdBlockThrowInternalError();
          if (direction)
            pass = shellBox->IsIntersectingAlongDir(*edgeBox, *direction, resolution);
          if (useMax) {
            // The edge's own box is tested against the reach, which already includes the distance.
            // Only the later test against the shell uses the enlarged copy.
            if (!edgeBox->Intersects(reach, KyrWithinResolution::Reach(resolution))) pass = false;
            if (pass) {
              inflatedEdge = *edgeBox;
              inflatedEdge.Enlarge(maxDistance);
              edgeBox = &inflatedEdge;
              if (!shellBox->Intersects(inflatedEdge, KyrWithinResolution::Reach(resolution)))
                continue;
            }
          }
        }
        if (!pass) continue;
        double stop = KyrMathInfinite;
        KyrError* error = ProjectEdgeToFaces(
            faceOrdering, edge, prepared, environment, direction, maxDistance, occurrences, gap,
            edgeBox, stop, -0.1, cache, deferred, stoppedEdges, stopDistances);
        // With ordered tasks the stop arrays were handed to the tasks themselves, so nothing is
        // added here. Otherwise edge and distance are added together, which keeps the two arrays
        // parallel.
        if ((level < KyrOrxVersionLevel_SmartProjection_MultiProcessed || !faceOrdering) &&
            stop < KyrMathInfinite && stoppedEdges && stopDistances) {
          stoppedEdges->Add(edge);
          stopDistances->Add(stop);
        }
        // An error on one edge does not keep the following edges from being projected.
        KeepFirst(result, error);
      }
      parameters->ResetInterTopoShells();
    }
  } catch (KyrError& error) {
    if (session) {
      // The session is cleaned with the error at hand and then cleared, so that cleanUp does not
      // clean it a second time without the error.
      session->SubdCleaner(&error);
      delete session;
      session = nullptr;
    }
    cleanUp();
    if (result) {
      // The projection error held already is the one the caller hears of.
      error.Flush();
      KyrError* held = result;
      result = nullptr;
      KyrSubdThrowAnsweredError(held, __FILE__, __LINE__);
    }
    // The error is caught by reference, so the source set here travels with the same object when
    // it is rethrown.
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
  cleanUp();
  return result;
}

// Distances already present keep their values and only missing ones are filled with 0: five edges
// with three distances gain two zeros. A null array leaves both untouched.
KyrError* KyrVqShell::ProjectEdgeListToOrderedFaces(KyrSubdArrayBoundingEdgeP* edges,
                                                    const KyrMathDirection*,
                                                    KyrSubdArrayReal* distances, double,
                                                    KyrSubdArrayBoundingFaceP*,
                                                    KyrSubdArrayOccurenceP*, double&,
                                                    KyrSubdArrayProjectEdgeOnFaceP*) {
  // Projects nothing: walks the edges with their distances, giving every edge one.
  if (edges && distances)
    for (int i = 0; i < edges->GetCount(); ++i)
      if (i >= distances->GetCount()) distances->Add(0.0);
  return nullptr;
}
