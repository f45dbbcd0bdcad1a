/*
 * Measures logo candidates on a body and filters them down to those that can be taken as logos.
 * The utilities find the border edges of a candidate, pair each with its two faces, derive an axis
 * from the support faces, and measure the size across that axis and the height along it. The
 * filter's Run uses them to reject candidates, then drops nested ones and stores a KyrLogoData for
 * each survivor. GetCandidateCellManifolds reads those stored records, so Run has to come first.
 * Edge-to-faces tables own their face lists and are freed through DeleteTable.
 */
#include "KyrGMLiveLogoUtilities.h"

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLogoData.h"
#include "KyrMapX.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrProjectionCrvSur.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveLogoCandidate.h"

KYR_DEFINE_POOL(KyrGMLiveLogoUtilities, kyrorxPoolTEMP, 2)

KyrGMLiveLogoUtilities::KyrGMLiveLogoUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  // Each instance holds one reference on a non-null configuration, copies included, and the
  // destructor gives it back.
  if (configuration_) configuration_->AddRef();
}

KyrGMLiveLogoUtilities::KyrGMLiveLogoUtilities(const KyrGMLiveLogoUtilities& other)
    : configuration_(other.configuration_) {
  if (configuration_) configuration_->AddRef();
}

KyrGMLiveLogoUtilities::~KyrGMLiveLogoUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

namespace {
// Deletes the face lists of `table` and the table, and forgets it.
void DeleteTable(KyrOrxHashTableWithAssoc*& table) {
  // The table comes by reference and ends null, so a caller may call this again after a callee has
  // already deleted it, as GetCandidateSizeAndHeight does.
  if (!table) return;
  for (int i = 0; i < table->Size(); ++i)
    delete static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
  delete table;
  table = nullptr;
}
}  // namespace

// The border is read with the topology utilities: the border rule over the candidate faces, and
// one group of edges joined through their vertices.
bool KyrGMLiveLogoUtilities::GetCandidateBorderEdges(KyrBody*, const KyrListPtrKyrFace& faces,
                                                     KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  // No faces means no border, which counts as success with an empty list.
  if (faces.Size() == 0) return true;
  KyrFaceHashTable candidate(faces);
  KyrEdgeHashTable borders;
  KyrGMTopoUtilities::GetBorderEdges(candidate, borders);
  KyrListPtrKyrCell cells;
  // Hash tables are read from 0 to Size() - 1, whereas the lists in this code are indexed from 1.
  for (int i = 0; i < borders.Size(); ++i) cells.Append(borders.Get(i));
  KyrListPtrListPOfKyrCell groups;
  KyrGMTopoUtilities::GetGroupsOfMultiDimConnexCells(cells, groups);
  // A ring of faces whose outer and inner borders share no vertex gives two groups, so the answer
  // is false and edges stays empty.
  const bool one = groups.Size() == 1 && groups[1]->Size() > 0;
  if (one)
    for (KyrCell* cell : *groups[1]) edges.Append(dynamic_cast<KyrEdge*>(cell));
  // The groups are heap lists that belong to this method once filled, so they are deleted whether
  // or not there was a single one.
  for (KyrListPtrKyrCell* group : groups) delete group;
  return one;
}

bool KyrGMLiveLogoUtilities::GetCandidateBorderEdgesAssocFaces(KyrBody* body,
                                                               const KyrListPtrKyrFace& faces,
                                                               KyrListPtrKyrEdge& edges,
                                                               KyrOrxHashTableWithAssoc*& table) {
  edges.RemoveAll();
  // A table passed in by the caller is added to; a null one is created here and then belongs to
  // the caller.
  if (!table) table = new KyrOrxHashTableWithAssoc;
  KyrFaceHashTable candidate(faces);
  KyrEdgeHashTable borders;
  KyrGMTopoUtilities::GetBorderEdges(candidate, borders);
  for (int i = 0; i < borders.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(borders.Get(i));
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, body, bounded);
    bounded.RemoveDuplicates();
    // The edge must separate exactly two distinct faces of the body. An edge with one face or with
    // three fails the whole candidate, and both outputs are emptied so that no partial result is
    // left.
    if (bounded.Size() != 2) {
      edges.RemoveAll();
      DeleteTable(table);
      return false;
    }
    // The table gets its own heap copy of the pair, which DeleteTable frees later.
    table->Insert(edge, new KyrListPtrKyrFace(bounded));
    edges.Append(edge);
  }
  return true;
}

bool KyrGMLiveLogoUtilities::GetCandidateData(KyrBody* body, const KyrListPtrKyrFace& faces,
                                              const KyrListPtrKyrFace& supports,
                                              KyrListPtrKyrEdge& edges,
                                              KyrOrxHashTableWithAssoc*& table, KyrMathLine& axis) {
  edges.RemoveAll();
  // The pointer is overwritten without being freed, so callers must not pass a table they still
  // own.
  table = nullptr;
  KyrListPtrKyrEdge borders;
  GetCandidateBorderEdgesAssocFaces(body, faces, borders, table);
  // The result of the call above is read from its outputs: a null table means a border edge
  // without exactly two faces, and an empty list means there is no border at all.
  if (!table || borders.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    DeleteTable(table);
    return false;
  }
  std::vector<KyrMathPoint> points;
  std::vector<KyrMathVector> normals;
  KyrShell* shell = nullptr;
  for (int i = 0; i < table->Size(); ++i) {
    auto* edge = static_cast<KyrEdge*>(table->GetKey(i));
    auto* pair = static_cast<KyrListPtrKyrFace*>(table->GetAssoc(i));
    if (!edge || !pair || pair->Size() != 2) continue;
    KyrFace* support = nullptr;
    // Locate gives a rank above 0 when the face is in the list. The first face of the pair wins if
    // both are supports; a border edge touching no support fails the candidate.
    if (supports.Locate((*pair)[1]) > 0)
      support = (*pair)[1];
    else if (supports.Locate((*pair)[2]) > 0)
      support = (*pair)[2];
    if (!support) {
      DeleteTable(table);
      return false;
    }
    // The shell is looked up once, from the first support found, but the side is asked again for
    // each support because it can differ from face to face.
    if (!shell) shell = KyrTopTools::GetShell(body, support);
    if (!shell) {
      DeleteTable(table);
      return false;
    }
    short side = 0;
    KyrTopTools::GetShell(body, support, &side);
    short orientation = 1;
    if (!support->GetSurface(&orientation) || side == 0) {
      DeleteTable(table);
      return false;
    }
    // Both ends of every edge are sampled, so a closed border of four edges gives eight points,
    // with each corner counted twice. All corners therefore weigh the same in the mean.
    for (double t : {0.0, 1.0}) {
      KyrMathPoint point;
      KyrMathVector normal;
      if (TopologicalBasic::Eval(t, edge, support, &point, nullptr, &normal, nullptr, nullptr) !=
          0) {
        DeleteTable(table);
        return false;
      }
      // The face's normal back to the surface's, then turned by the face's side in the shell.
      if (orientation != 1) normal = -normal;
      // With side and orientation each 1 or -1, the two steps together reverse the evaluated
      // normal when side is 1 and keep it when side is -1. For orientation -1 and side -1, the
      // product is 1, so the normal is reversed twice and ends unchanged.
      if (side * orientation >= 1) normal = -normal;
      // Unit length gives each sample the same weight in the mean; a zero normal is left alone, as
      // it cannot be normalized.
      if (normal.SquareNorm() > 0.0) normal.Normalize();
      points.push_back(point);
      normals.push_back(normal);
    }
  }
  // The list is empty when every table entry was skipped above; stopping here avoids a division by
  // zero in the mean.
  if (points.empty() || points.size() % 2 != 0 || points.size() != normals.size()) {
    DeleteTable(table);
    return false;
  }
  double x = 0.0, y = 0.0, z = 0.0;
  KyrMathVector mean(0.0, 0.0, 0.0);
  for (size_t k = 0; k < points.size(); ++k) {
    x += points[k].GetX();
    y += points[k].GetY();
    z += points[k].GetZ();
    mean = mean + (normals[k].SquareNorm() > 0.0 ? normals[k] : KyrMathVector(1.0, 0.0, 0.0));
  }
  const double n = static_cast<double>(points.size());
  const KyrMathPoint origin(x / n, y / n, z / n);
  // Normals that cancel out, such as two opposite ones, leave no direction to normalize, so the X
  // direction stands in.
  if (mean.SquareNorm() > 0.0)
    mean.Normalize();
  else
    mean = KyrMathVector(1.0, 0.0, 0.0);
  if (origin.GetX() == 0.0 && origin.GetY() == 0.0 && origin.GetZ() == 0.0) {
    DeleteTable(table);
    return false;
  }
  axis = KyrMathLine(origin, KyrMathDirection(mean));
  // The border list is handed over only on success, together with the table, which the caller then
  // has to delete.
  edges.Append(borders);
  return true;
}

bool KyrGMLiveLogoUtilities::GetCandidateSizeAndHeight(KyrBody* body,
                                                       const KyrListPtrKyrFace& faces,
                                                       const KyrListPtrKyrFace& supports,
                                                       double& size, double& height) {
  // Both outputs stay at 0 until every measurement has succeeded, so a false answer never comes
  // with half a result.
  size = 0.0;
  height = 0.0;
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrEdge borders;
  KyrOrxHashTableWithAssoc* table = nullptr;
  KyrMathLine axis;
  if (!GetCandidateData(body, faces, supports, borders, table, axis)) {
    DeleteTable(table);
    return false;
  }
  // The size is the extent of the border projected on the plane across the axis.
  const KyrMathDirection direction = axis.GetDirection();
  KyrPlane* plane = factory->CreatePlane(axis.GetOrigin(), direction);
  KyrMathBox box;
  bool projected = plane != nullptr;
  for (int i = 1; projected && i <= borders.Size(); ++i) {
    KyrEdge* edge = borders[i];
    KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
    if (!curve) {
      projected = false;
      break;
    }
    KyrCrvParam start, end;
    edge->GetVerticesParamsOnEdgeCurve(&start, &end);
    // The edge may use only part of its curve, so the projection is limited to the stretch between
    // its vertices.
    const KyrCrvLimits limits(start, end);
    KyrProjectionCrvSur* projection = nullptr;
    try {
      projection = KyrCreateProjection(factory, configuration_, curve, &limits, plane, nullptr,
                                       &direction, 1);
      // A border along the axis projects to a point that its neighbours' images already reach.
      projection->SetPointSolutions(0);
      projection->Run();
    } catch (KyrError& error) {
      // A border the projection cannot take (or make) leaves the candidate unmeasured.
      if (projection) projection->Remove();
      // A not-yet-built error goes on to the caller; any other error is flushed and just fails
      // this candidate.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      projected = false;
      break;
    }
    for (projection->BeginningCurve(); projection->NextCurve();) {
      KyrPCurve* image = projection->GetPCurve();
      if (!image) continue;
      KyrCrvParam first, second;
      projection->GetParams(first, second);
      const KyrMapX* map = projection->GetMapping();
      // The projection's parameters may differ from those of the image curve. When a mapping
      // exists, it converts both ends before the box is computed; otherwise they apply directly.
      const KyrCrvLimits imageLimits =
          map ? KyrCrvLimits(map->Apply(first), map->Apply(second)) : KyrCrvLimits(first, second);
      KyrMathBox part;
      if (image->GetBoundingBox(imageLimits, part)) box.AddInside(part);
      // The image was needed only for its box, so it is removed from the factory instead of
      // staying behind in the model.
      factory->Remove(image);
    }
    projection->Remove();
  }
  if (plane) factory->Remove(plane);
  if (!projected || box.IsEmpty()) {
    DeleteTable(table);
    return false;
  }
  // The size is the diagonal of the box, not its longest side: a border filling a 30 by 40 box
  // measures 50.
  const double measuredSize = box.GetLow().DistanceTo(box.GetHigh());
  double measuredHeight = 0.0;
  try {
    KyrMathPoint start;
    measuredHeight = KyrGMTessformUtilities::CalculateLengthOfFeatureAlongAnAxis(
        factory, configuration_, faces, axis, start);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    DeleteTable(table);
    return false;
  }
  size = measuredSize;
  height = measuredHeight;
  DeleteTable(table);
  return true;
}

bool KyrGMLiveLogoUtilities::HasConsistentConvexity(KyrBody* body, const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrEdge borders;
  GetCandidateBorderEdges(body, faces, borders);
  short convexity = 0;
  for (int i = 1; i <= borders.Size(); ++i) {
    KyrEdge* edge = borders[i];
    KyrListPtrKyrFace bounded;
    if (edge) TopologicalBasic::GetBnddFaces(edge, body, bounded);
    bounded.RemoveDuplicates();
    // A null edge is caught here too, since its face list stays empty.
    if (bounded.Size() != 2 || !bounded[1] || !bounded[2]) return false;
    KyrShell* shell = KyrTopTools::GetShell(body, bounded[1]);
    if (!shell) KyrOrxnull(__FILE__, __LINE__);
    KyrTopSharpness record;
    TopologicalBasic::GetGlobalSharpness(configuration_, edge, bounded[1], bounded[2], record,
                                         nullptr, shell);
    if (record.sharpness == KyrTopSharpness::kSmooth) return false;
    // The first edge sets the reference, which must be 1 or -1, and the others must match it.
    // Convexities of 1, 1 and -1 fail at the third edge, and a smooth edge fails at any position.
    if (i == 1) {
      if (record.convexity != 1 && record.convexity != -1) return false;
      convexity = record.convexity;
    } else if (record.convexity != convexity) {
      return false;
    }
  }
  return true;
}

KyrGMLiveLogoCandidateFilter::KyrGMLiveLogoCandidateFilter(KyrSoftwareConfiguration* configuration,
                                                           KyrGeoFactory* factory, KyrBody* body,
                                                           const KyrListPtrKyrDRepSeed& seeds,
                                                           double maximumHeight, double maximumSize,
                                                           KyrLiveBody* liveBody)
    : configuration_(configuration),
      factory_(factory),
      body_(body),
      liveBody_(liveBody),
      candidates_(seeds),
      maximumHeight_(maximumHeight),
      maximumSize_(maximumSize) {}

KyrGMLiveLogoCandidateFilter::~KyrGMLiveLogoCandidateFilter() {
  // The records were allocated by Run and belong to the filter, so pointers to them must not
  // outlive it.
  for (KyrLogoData* data : logoData_) delete data;
  logoData_.RemoveAll();
}

namespace {
// The faces of a seed and the support faces of its logo candidate (none without candidate).
void CandidateFaces(KyrDRepSeed* seed, KyrListPtrKyrFace& faces, KyrListPtrKyrFace& supports) {
  faces.RemoveAll();
  supports.RemoveAll();
  KyrGMLiveLogoCandidate* candidate = seed ? seed->GetAsLogoCandidate() : nullptr;
  if (!candidate) return;
  seed->GetRep(faces);
  candidate->GetSupport(supports);
}

// The number of faces of `first` that are in `second`.
int CommonCount(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  // A face repeated in the first list is counted each time, so comparing the result with a list's
  // size relies on lists without duplicates.
  int common = 0;
  for (KyrFace* face : first)
    if (face && second.Locate(face) > 0) ++common;
  return common;
}
}  // namespace

long KyrGMLiveLogoCandidateFilter::Run() {
  // Without a factory the default tolerance is used, although the measuring step still needs the
  // body to have one.
  const double tolerance =
      (factory_ ? factory_->GetTolerance() : KyrTolerance::Default()).GetResolution();
  KyrListPtrKyrDRepSeed kept;
  for (KyrDRepSeed* seed : candidates_) {
    if (!seed) continue;
    if (!seed->GetAsLogoCandidate()) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrListPtrKyrFace faces, supports;
    CandidateFaces(seed, faces, supports);
    KyrGMLiveLogoUtilities utilities(configuration_);
    if (!utilities.HasConsistentConvexity(body_, faces)) continue;
    double size = 0.0, height = 0.0;
    if (!utilities.GetCandidateSizeAndHeight(body_, faces, supports, size, height)) continue;
    // The tolerance widens both limits: with a maximum size of 50 and a tolerance of 0.001, a size
    // of 50.0005 is kept and one of 50.002 is dropped.
    if (size > maximumSize_ + tolerance || height > maximumHeight_ + tolerance) continue;
    kept.Append(seed);
  }
  candidates_ = kept;
  const int level = configuration_ ? configuration_->GetOrxLevel("") : kKyrOrxCurrentVersionLevel;
  // Nested candidates are removed only from this version level on; a configuration at a lower
  // level keeps them. Without a configuration the current level applies.
  if (level >= KyrOrxVersionLevel_LogoRecognition_FilterNestedCandidates) {
    const int count = candidates_.Size();
    // The extra slot lets the flags share the 1-based ranks of the list; slot 0 is not used.
    std::vector<bool> nested(static_cast<size_t>(count) + 1, false);
    for (int i = 1; i < count; ++i) {
      // A candidate already removed as nested in an earlier one compares with nothing; the
      // later candidates are still compared.
      if (nested[static_cast<size_t>(i)]) continue;
      KyrListPtrKyrFace facesI, supportsI;
      CandidateFaces(candidates_[i], facesI, supportsI);
      if (CommonCount(facesI, supportsI) != 0) continue;
      for (int j = i + 1; j <= count; ++j) {
        if (nested[static_cast<size_t>(i)] || nested[static_cast<size_t>(j)]) break;
        KyrListPtrKyrFace facesJ, supportsJ;
        CandidateFaces(candidates_[j], facesJ, supportsJ);
        // When the later candidate rests on faces of the earlier one, the two are stacked rather
        // than nested, and both stay.
        if (CommonCount(facesI, supportsJ) != 0) continue;
        const int common = CommonCount(facesI, facesJ);
        if (common == 0) continue;
        // Faces {a, b} against {a, b, c} share 2, the size of the first, so the first is dropped.
        // {a, b} against {b, c} share only 1 and both stay. For equal sets this test comes first,
        // so the later candidate survives.
        if (common == facesI.Size())
          nested[static_cast<size_t>(i)] = true;
        else if (common == facesJ.Size())
          nested[static_cast<size_t>(j)] = true;
      }
    }
    KyrListPtrKyrDRepSeed outer;
    for (int i = 1; i <= count; ++i)
      if (!nested[static_cast<size_t>(i)]) outer.Append(candidates_[i]);
    // Nested candidates are flagged first and removed afterwards, so the ranks stay stable while
    // pairs are compared.
    candidates_ = outer;
  }
  for (KyrDRepSeed* seed : candidates_) {
    if (!seed || !seed->GetAsLogoCandidate()) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0x80004005L;
    }
    KyrListPtrKyrFace faces, supports;
    CandidateFaces(seed, faces, supports);
    // Records are appended in candidate order, so after a first run the record at a given rank
    // describes the candidate at that rank.
    logoData_.Append(new KyrLogoData(faces, supports));
  }
  return 0;
}

void KyrGMLiveLogoCandidateFilter::GetCandidateCellManifolds(int rank,
                                                             KyrListPtrKyrCellManifold& logo,
                                                             KyrListPtrKyrCellManifold& support) {
  logo.RemoveAll();
  support.RemoveAll();
  // Ranks run from 1 to the number of stored records. Before Run there are none, so any rank is
  // reported and both lists come back empty.
  if (rank < 1 || rank > logoData_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrLogoData* data = logoData_[rank];
  if (!data) return;
  KyrListPtrKyrFace faces;
  // Logo faces are counted from 0 here, unlike the rank.
  for (int i = 0; i < data->GetCount(); ++i) faces.Append(data->GetLogoFace(i));
  KyrGMTessformUtilities::GetCellManifolds(faces, liveBody_, logo);
  KyrGMTessformUtilities::GetCellManifolds(data->GetFaces(), liveBody_, support);
}
