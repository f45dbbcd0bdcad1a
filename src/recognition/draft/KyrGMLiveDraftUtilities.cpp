/*
 * Supplies the geometry behind draft recognition: it reads draft angles and pulling directions
 * from planar and conical faces, passes them from complete pieces to incomplete ones, and snaps,
 * clusters and groups directions. Faces reach their draft piece through the seed list, and signs
 * and orientations are settled against the normal on the face's shell. AngleBetween and Normalised
 * carry the vector comparisons, so angles are radians from 0 to pi and a zero vector has a defined
 * outcome. Lists of lists are filled with lists allocated here, which pass to the caller. The only
 * state kept between calls is the reference-counted configuration.
 */
#include "KyrGMLiveDraftUtilities.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrToleranceError.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrTopTools.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrGMLiveDraftPortion.h"

KYR_DEFINE_POOL(KyrGMLiveDraftUtilities, kyrorxPoolTEMP, 4)

namespace {

// Test results against 0, not for a negative value: where long has 64 bits this constant is
// positive, and where it has 32 bits it is negative.
constexpr long kFailure = static_cast<long>(0x80004005L);
// Upper bound on the directions SortPullingDirections returns; entries left over once 99 clusters
// exist are dropped without a report.
constexpr int kMaxClusters = 99;

// The normal of `face` oriented by its shell in `body`; false without shell.
bool ShellNormal(KyrBody* body, KyrFace* face, KyrMathVector& normal) {
  // Without a shell there is no outward side to orient by, so the caller gets false and `normal`
  // is left as it was passed in.
  KyrShell* shell = KyrTopTools::GetShell(body, face, nullptr);
  if (!shell) return false;
  KyrMathPoint point;
  KyrTopTools::EvalNormalOnShell(shell, point, normal, face);
  return true;
}

// A null face, a face that no seed holds and a seed that is not a draft piece all give null, so
// callers need a single test.
KyrGMLiveDraftPiece* PieceOfFace(KyrFace* face, const KyrListPtrKyrDRepSeed& seeds) {
  KyrDRepSeed* seed = face ? KyrDRepSeed::Locate(face, seeds) : nullptr;
  return seed ? seed->GetAsDraftPiece() : nullptr;
}

}  // namespace

// Unwraps nested offset surfaces down to the first surface that is not an offset. An offset of an
// offset of a plane returns the plane on the second step. The result is 1, with `reference` null,
// when `surface` is no offset itself, when a link is null, or when more than four offsets are
// nested.
long KyrGMLiveDraftUtilities::GetReferenceSurface(KyrSurface* surface, KyrSurface*& reference) {
  reference = nullptr;
  KyrSurface* current = surface;
  for (int step = 0; step < 4; ++step) {
    auto* offset = dynamic_cast<KyrOffsetSurface*>(current);
    if (!offset) break;
    KyrSurface* next = offset->GetReferenceSurface();
    if (!next) return 1;
    if (!dynamic_cast<KyrOffsetSurface*>(next)) {
      reference = next;
      return 0;
    }
    current = next;
  }
  return 1;
}

// Fills pieces lacking an angle or a direction with the mean angle and common direction of the
// pieces that have both. The complete pieces must agree within `tolerance` first; otherwise it
// fails before any target is written. It also fails when there is nothing to copy from or nothing
// to fill.
long KyrGMLiveDraftUtilities::PropagateDraftData(KyrBody* body,
                                                 const KyrListPtrKyrGMLiveDraftPiece& pieces,
                                                 double tolerance, bool orientWithShell) {
  std::vector<std::pair<double, KyrMathDirection>> sources;
  std::vector<KyrGMLiveDraftPiece*> targets;
  for (KyrGMLiveDraftPiece* piece : pieces) {
    if (!piece) continue;
    double angle = 0.0;
    KyrMathDirection direction;
    // Both values are needed to count as a source. A piece with only one of them becomes a target,
    // and the value it had is overwritten.
    if (piece->HasAngle(angle) && piece->HasPullingDirection(direction))
      sources.emplace_back(angle, direction);
    else
      targets.push_back(piece);
  }
  if (sources.empty() || targets.empty()) return kFailure;
  double sum = 0.0;
  KyrMathVector total;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    sum += sources[i].first;
    const KyrMathVector& d = sources[i].second.GetVector();
    // Opposite directions count as the same pulling axis, so each vector is added with the sign
    // that agrees with the running total. For (0,0,1) and (0,0,-1) the second is subtracted,
    // giving (0,0,2) instead of a sum that cancels out.
    total = i == 0 || total.Dot(d) > 0.0 ? total + d : total - d;
  }
  const double mean = sum / static_cast<double>(sources.size());
  const KyrMathDirection direction = Normalised(total);
  for (const auto& [angle, d] : sources) {
    const double between = AngleBetween(d.GetVector(), direction.GetVector());
    // With angles 0.10 and 0.12 the mean is 0.11 and both pass a tolerance of 0.02. The direction
    // test accepts values near 0 and near pi, matching the sign-blind sum above.
    if (std::fabs(angle - mean) > tolerance ||
        (between >= tolerance && between <= KyrPI - tolerance))
      return kFailure;
  }
  for (KyrGMLiveDraftPiece* target : targets) {
    KyrMathDirection given = direction;
    if (orientWithShell) {
      KyrListPtrKyrFace faces;
      target->GetRep(faces);
      KyrMathVector normal;
      // Orientation needs one unambiguous normal, so a target must have exactly one face. Targets
      // handled earlier in the loop keep the values already set when this fails.
      if (faces.Size() != 1 || !ShellNormal(body, faces[1], normal)) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      // Keeps the stored direction from pointing to the same side as the face's shell normal; a
      // perpendicular one stays as it is.
      if (normal.Dot(direction.GetVector()) > 0.0) given = -direction;
    }
    target->SetAngle(mean);
    target->SetPullingDirection(given);
  }
  return 0;
}

bool KyrGMLiveDraftUtilities::GetShellNormal(KyrBody* body, KyrFace* face, KyrMathVector& normal) {
  return body && face && ShellNormal(body, face, normal);
}

// Translates smooth skins of faces into groups of draft pieces. Groups are appended without
// clearing `groups`, one entry per skin, so a null or empty skin leaves a null entry that callers
// must expect.
void KyrGMLiveDraftUtilities::GetSmoothSkins(KyrSoftwareConfiguration* configuration,
                                             KyrGeoFactory* factory,
                                             const KyrListPtrKyrDRepSeed& seeds, KyrBody* body,
                                             KyrListPtrListPOfKyrGMLiveDraftPiece& groups) {
  KyrListPtrKyrFace faces;
  KyrDRepSeed::GetAllReps(seeds, faces);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration, factory, faces, body, skins);
  for (KyrListPtrKyrFace* skin : skins) {
    KyrListPtrKyrGMLiveDraftPiece* group = nullptr;
    if (skin && skin->Size() > 0) {
      group = new KyrListPtrKyrGMLiveDraftPiece;
      // A piece with several faces in the skin is entered once. Faces without a draft piece are
      // passed over, so a group can be non-null and still empty.
      for (KyrFace* face : *skin)
        if (KyrGMLiveDraftPiece* piece = PieceOfFace(face, seeds);
            piece && group->Locate(piece) == 0)
          group->Append(piece);
    }
    groups.Append(group);
    // The skin lists belong to this method once returned, while the faces inside them are not
    // touched.
    delete skin;
  }
}

// Holds a reference on the configuration for the lifetime of this object, paired with the Release
// in the destructor; null is accepted by both.
KyrGMLiveDraftUtilities::KyrGMLiveDraftUtilities(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {
  if (configuration_) configuration_->AddRef();
}

KyrGMLiveDraftUtilities::~KyrGMLiveDraftUtilities() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
}

double KyrGMLiveDraftUtilities::AngleBetween(const KyrMathVector& a, const KyrMathVector& b) {
  const double na = a.Norm(), nb = b.Norm();
  // A zero vector has no direction and yields 0, which callers comparing with a positive tolerance
  // will read as parallel. The inputs need not be unit length.
  if (na == 0.0 || nb == 0.0) return 0.0;
  // atan2 of the cross and dot products stays accurate near 0 and pi.
  return std::atan2(a.Cross(b).Norm(), a.Dot(b));
}

KyrMathDirection KyrGMLiveDraftUtilities::Normalised(const KyrMathVector& v) {
  const double square = v.SquareNorm();
  // Sums of opposite vectors can cancel exactly, as (0,0,1) + (0,0,-1) does; the x axis then
  // stands in so that callers still get a valid direction. Only an exact zero is caught here.
  if (square == 0.0) return KyrMathDirection(1, 0, 0);
  return KyrMathDirection(v);
}

// ---- pulling directions ----

bool KyrGMLiveDraftUtilities::SnapDirectionToCardinalDirection(KyrMathDirection& direction,
                                                               double tolerance) {
  static const KyrMathVector kCandidates[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                               {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  // The first candidate under the tolerance wins, not the nearest; the two agree as long as the
  // tolerance stays at or below pi/4, where no direction can match two candidates.
  for (const KyrMathVector& candidate : kCandidates) {
    if (AngleBetween(direction.GetVector(), candidate) < tolerance) {
      direction = KyrMathDirection(candidate);
      return true;
    }
  }
  return false;
}

bool KyrGMLiveDraftUtilities::SnapDirectionToCardinalPlane(KyrMathDirection& direction,
                                                           double tolerance) {
  static const KyrMathVector kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const KyrMathVector& axis : kAxes) {
    // Lying near a cardinal plane means being nearly perpendicular to its axis, so the angle to
    // the axis is compared with pi/2.
    if (std::fabs(AngleBetween(direction.GetVector(), axis) - KyrPI / 2.0) < tolerance) {
      const KyrMathVector& v = direction.GetVector();
      // Removes the component along the axis and stops at the first match. With tolerance 0.05,
      // (0.01, 0.02, 1) loses only its x part; the small y part remains.
      direction = Normalised(v - axis * v.Dot(axis));
      return true;
    }
  }
  return false;
}

void KyrGMLiveDraftUtilities::SnapPullingDirectionAtSeam(KyrMathDirection& direction,
                                                         double tolerance) {
  const KyrMathVector& v = direction.GetVector();
  const double azimuth = std::atan2(v.GetY(), v.GetX());
  // atan2 jumps from -pi to pi across the negative x half-plane, so nearly equal directions on
  // either side get very different azimuths. Those just past the jump on the negative side move to
  // azimuth pi with their elevation kept. For (-1, -0.001, 0) and tolerance 0.01, the azimuth
  // -3.14059 lies below -3.13159 and the result is (-1, 0, 0) up to rounding.
  if (azimuth < -KyrPI + tolerance) {
    const double radius = v.Norm();
    const double elevation =
        radius > 0.0 ? std::asin(std::clamp(v.GetZ() / radius, -1.0, 1.0)) : 0.0;
    const double planar = radius * std::cos(elevation);
    direction = Normalised(KyrMathVector(planar * std::cos(KyrPI), planar * std::sin(KyrPI),
                                         radius * std::sin(elevation)));
  }
}

// Merges directions closer than `tolerance` into one normalised sum each, starting with those
// farthest from the overall mean. For (0,0,1) twice and (1,0,0) once, the keys are about 0.894,
// 0.894 and 0.447, so the x direction comes out first and z second. Opposite directions are not
// merged here.
void KyrGMLiveDraftUtilities::SortPullingDirections(const KyrListValKyrMathDirection& directions,
                                                    double tolerance,
                                                    KyrListValKyrMathDirection& sorted) {
  sorted.RemoveAll();
  if (directions.Size() == 0) return;
  KyrMathVector sum;
  for (const KyrMathDirection& d : directions) sum = sum + d.GetVector();
  const KyrMathDirection mean = Normalised(sum * (1.0 / directions.Size()));
  // Insertion before the first entry whose key is not smaller: equal keys come out with the
  // later input first.
  std::vector<std::pair<double, KyrMathDirection>> order;
  for (const KyrMathDirection& d : directions) {
    const double key = mean.Dot(d.GetVector());
    auto at = std::find_if(order.begin(), order.end(),
                           [key](const auto& entry) { return entry.first >= key; });
    order.insert(at, {key, d});
  }
  int clusters = 0;
  while (!order.empty() && clusters < kMaxClusters) {
    const KyrMathDirection reference = order.front().second;
    KyrMathVector total = reference.GetVector();
    // Runs backwards so that erasing an entry does not shift those still to be visited, and stops
    // before index 0, which holds the reference. Members are compared with that reference, not
    // with the growing total, so a cluster cannot drift.
    for (std::size_t i = order.size(); i-- > 1;) {
      if (AngleBetween(order[i].second.GetVector(), reference.GetVector()) < tolerance) {
        total = total + order[i].second.GetVector();
        order.erase(order.begin() + static_cast<long>(i));
      }
    }
    order.erase(order.begin());
    sorted.Append(Normalised(total));
    ++clusters;
  }
}

// Groups the seeds' draft pieces around the first remaining piece that has a direction.
// `references` receives that opener's own direction, not an average, so the outcome depends on
// seed order.
void KyrGMLiveDraftUtilities::GroupDraftPiecesByPullingDirection(
    const KyrListPtrKyrDRepSeed& seeds, double tolerance,
    KyrListPtrListPOfKyrGMLiveDraftPiece& groups, KyrListValKyrMathDirection& references) {
  // Lists passed in are freed here, so nobody else may still hold them. Their slots stay as null
  // entries and new groups are appended behind them.
  for (int i = 1; i <= groups.Size(); ++i) {
    delete groups[i];
    groups[i] = nullptr;
  }
  references.RemoveAll();
  KyrListPtrKyrGMLiveDraftPiece candidates;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr;
    // Several seeds may lead to the same piece; entering it once keeps it from appearing twice in
    // a group.
    if (piece && candidates.Locate(piece) == 0) candidates.Append(piece);
  }
  while (true) {
    int opener = 0;
    KyrMathDirection reference;
    for (int i = 1; i <= candidates.Size() && opener == 0; ++i)
      if (candidates[i]->HasPullingDirection(reference)) opener = i;
    // Each round removes at least its opener from the candidates, so the loop ends here once no
    // remaining piece has a direction.
    if (opener == 0) return;
    auto* group = new KyrListPtrKyrGMLiveDraftPiece;
    group->Append(candidates[opener]);
    references.Append(reference);
    KyrListPtrKyrGMLiveDraftPiece remaining;
    for (int i = 1; i <= candidates.Size(); ++i) {
      if (i < opener) {
        remaining.Append(candidates[i]);  // no direction: skipped, kept for later groups
        continue;
      }
      if (i == opener) continue;
      KyrMathDirection direction;
      if (!candidates[i]->HasPullingDirection(direction)) continue;  // dropped
      if (AngleBetween(direction.GetVector(), reference.GetVector()) < tolerance)
        group->Append(candidates[i]);
      else
        remaining.Append(candidates[i]);
    }
    groups.Append(group);
    candidates = remaining;
  }
}

// Groups faces whose shell normals lie within `tolerance` of the first ungrouped face's normal,
// which is also what `normals` records. Planarity is not checked: one normal is taken to represent
// the whole face, so callers must pass planar faces.
void KyrGMLiveDraftUtilities::GroupPlanarFacesByShellNormal(KyrBody* body,
                                                            const KyrListPtrKyrFace& faces,
                                                            double tolerance,
                                                            KyrListPtrListPOfKyrFace& groups,
                                                            KyrListValKyrMathVector& normals) {
  auto clear = [&groups]() {
    for (int i = 1; i <= groups.Size(); ++i) {
      delete groups[i];
      groups[i] = nullptr;
    }
  };
  clear();
  normals.RemoveAll();
  std::vector<std::pair<KyrFace*, KyrMathVector>> remaining;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrMathVector normal;
    // All normals are gathered before grouping starts, so a face without a shell ends the call
    // with no groups and no normals instead of a partial result.
    if (!ShellNormal(body, face, normal)) {
      clear();
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    remaining.emplace_back(face, normal);
  }
  while (!remaining.empty()) {
    const KyrMathVector reference = Normalised(remaining.front().second).GetVector();
    auto* group = new KyrListPtrKyrFace;
    group->Append(remaining.front().first);
    std::vector<std::pair<KyrFace*, KyrMathVector>> rest;
    for (std::size_t i = 1; i < remaining.size(); ++i) {
      if (AngleBetween(remaining[i].second, reference) < tolerance)
        group->Append(remaining[i].first);
      else
        rest.push_back(remaining[i]);
    }
    groups.Append(group);
    normals.Append(reference);
    remaining = rest;
  }
}

// The output is not aligned with `faces`, since faces without a direction leave no entry. A piece
// owning several of the faces contributes its direction once per face and so weighs more in a
// later average.
void KyrGMLiveDraftUtilities::GetPullingDirectionsFromFaces(
    const KyrListPtrKyrFace& faces, const KyrListPtrKyrDRepSeed& seeds,
    KyrListValKyrMathDirection& directions) {
  directions.RemoveAll();
  for (KyrFace* face : faces) {
    KyrGMLiveDraftPiece* piece = PieceOfFace(face, seeds);
    KyrMathDirection direction;
    if (piece && piece->HasPullingDirection(direction)) directions.Append(direction);
  }
}

// Returns the data of the first face whose piece has detection type 1 and both values; later faces
// are not compared with it. On false the angle is 0 and `direction` is unchanged.
bool KyrGMLiveDraftUtilities::GetLogicalDraftData(const KyrListPtrKyrFace& faces,
                                                  const KyrListPtrKyrDRepSeed& seeds, double& angle,
                                                  KyrMathDirection& direction) {
  angle = 0.0;
  for (KyrFace* face : faces) {
    KyrGMLiveDraftPiece* piece = PieceOfFace(face, seeds);
    double a = 0.0;
    KyrMathDirection d;
    if (piece && piece->GetDetectionType() == 1 && piece->HasAngle(a) &&
        piece->HasPullingDirection(d)) {
      angle = a;
      direction = d;
      return true;
    }
  }
  return false;
}

// Measures the draft of `face` against a reference plane, pulling against the reference's shell
// normal. Normals at 90 degrees give angle 0, at 85 degrees plus 5 degrees, at 95 degrees minus 5
// degrees. On failure the outputs hold 0 and the x axis.
long KyrGMLiveDraftUtilities::GetDraftDataFromPlanarFaces(KyrBody* body, KyrFace* face,
                                                          KyrFace* reference, double& angle,
                                                          KyrMathDirection& direction) {
  angle = 0.0;
  direction = KyrMathDirection(1, 0, 0);
  KyrMathVector n, r;
  if (!ShellNormal(body, face, n) || !ShellNormal(body, reference, r)) return kFailure;
  angle = KyrPI / 2.0 - std::fabs(AngleBetween(n, r));
  direction = Normalised(r * -1.0);
  return 0;
}

// Overwrites any angle already set, on each seed that has a draft piece; other seeds and null
// entries are skipped.
void KyrGMLiveDraftUtilities::SetDraftAngle(const KyrListPtrKyrDRepSeed& seeds, double angle) {
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr)
      piece->SetAngle(angle);
}

void KyrGMLiveDraftUtilities::SetPullingDirection(const KyrListPtrKyrDRepSeed& seeds,
                                                  const KyrMathDirection& direction) {
  for (KyrDRepSeed* seed : seeds)
    if (KyrGMLiveDraftPiece* piece = seed ? seed->GetAsDraftPiece() : nullptr)
      piece->SetPullingDirection(direction);
}

// ---- geometry of drafted faces ----

long KyrGMLiveDraftUtilities::GetPlanarFaces(KyrBody* body,
                                             std::unordered_map<KyrFace*, int>& faces,
                                             KyrListValKyrMathPoint& origins,
                                             KyrListValKyrMathVector& normals) {
  faces.clear();
  origins.RemoveAll();
  normals.RemoveAll();
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // A tolerance set with refused settings is reported before its values are read. The platform's
  // tolerance object has one angular tolerance: it stands for the weakly-sharp angle here.
  KyrToleranceError(factory->GetTolerance());
  const double angular = factory->GetTolerance().GetAngleTolerance();
  const double linear = 10.0 * factory->GetTolerance().GetResolution();
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, 2);
  for (KyrCell* cell : cells) {
    KyrFace* face = dynamic_cast<KyrFace*>(cell);
    if (!face) continue;
    std::unique_ptr<KyrFaceAnalyzer> analyser(KyrCreateFaceAnalyzer(configuration_, face, 1, body));
    if (!analyser) continue;
    KyrMathPoint origin;
    KyrMathVector normal;
    // The analyser's queries answer 0 for yes, so this branch is the one where a plane was found.
    if (analyser->IsPlanar(origin, normal, nullptr, nullptr) == 0) {
      origins.Append(origin);
      normals.Append(normal);
      // Stores the 1-based position shared by `origins` and `normals`, hence the Append calls must
      // come first. The first planar face gets 1, and 0 never denotes a face.
      faces[face] = origins.Size();
      continue;
    }
    KyrMathPoint apex;
    KyrMathVector axis;
    double halfAngle = 0.0;
    if (analyser->IsConical(apex, axis, halfAngle, nullptr, nullptr, nullptr, nullptr) != 0 ||
        halfAngle >= angular)
      continue;
    // A nearly flat cone counts as planar when the surface recogniser finds a plane on it.
    KyrSurfaceRecognizer* recognizer = nullptr;
    KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
        factory, configuration_, face, linear, angular, recognizer);
    if (!recognizer) continue;
    // The recogniser is restricted to looking for a plane before Run, and its type is checked
    // afterwards because the search may find none.
    recognizer->SetCanonicDetection();
    recognizer->SetCanonicType(KyrSurfaceRecognizer::kPlane);
    recognizer->Run();
    if (recognizer->GetSurfaceType() == KyrSurfaceRecognizer::kPlane) {
      KyrMathPlane plane;
      recognizer->GetPlane(plane);
      KyrOrxObject* impl = face->GetImpl();
      KyrOrxOutput::GetOut() << "\t F_" << (impl ? impl->GetTag() : 0)
                             << " has both conical and planar surface (1)."
                             << "\n"
                             << "\t\t We choose the planar solution."
                             << "\n";
      const KyrMathDirection& planeNormal = plane.GetNormal();
      origins.Append(plane.GetOrigin());
      normals.Append(KyrMathVector(planeNormal.GetX(), planeNormal.GetY(), planeNormal.GetZ()));
      faces[face] = origins.Size();
    }
    // Reached whether or not a plane was found; an early continue added after the recogniser is
    // obtained would bypass it.
    recognizer->Remove();
  }
  return 0;
}

// Keeps the size of `angle` and sets its sign from the face's orientation: positive when
// `direction` is less than 90 degrees from the reversed shell normal, negative when it is more. At
// 80 degrees -0.17 becomes 0.17, and at 100 degrees 0.17 becomes -0.17. A zero angle is unchanged.
long KyrGMLiveDraftUtilities::GeometricAngleToFeatureAngle(KyrBody* body, KyrFace* face,
                                                           const KyrMathDirection& direction,
                                                           double& angle) {
  KyrMathVector n;
  if (!body || !face || !ShellNormal(body, face, n)) return kFailure;
  const double a = AngleBetween(direction.GetVector(), n * -1.0);
  if (angle * (KyrPI / 2.0 - a) < 0.0) angle = -angle;
  return 0;
}

// Grows `faces` over connected neighbours until only fillets border the skin. Neighbours are
// sought from the skin alone, never from the fillets, so growth stops at each fillet and does not
// cross it.
void KyrGMLiveDraftUtilities::GetSmoothSkinBoundedByFillets(const KyrListPtrKyrFace& faces,
                                                            KyrBody* body, KyrListPtrKyrFace& skin,
                                                            KyrListPtrKyrFace& fillets) {
  skin = faces;
  fillets.RemoveAll();
  if (!configuration_ || !body || !body->GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrGMTessformUtilities utilities(configuration_);
  for (int pass = 1;; ++pass) {
    if (pass == 100) KyrOrxnull(__FILE__, __LINE__);
    KyrListPtrKyrFace listed;
    utilities.GetConnectedFacesProvidedSharpness(skin, *body, 2, listed);
    listed.RemoveDuplicates();
    bool classified = false;
    for (KyrFace* face : listed) {
      // Faces sorted in an earlier pass are skipped, so each face is analysed once and a pass that
      // finds nothing new ends the loop.
      if (!face || skin.Locate(face) != 0 || fillets.Locate(face) != 0) continue;
      std::unique_ptr<KyrFaceAnalyzer> analyser(
          KyrCreateFaceAnalyzer(configuration_, face, 0, body));
      // A face for which no analyser can be created joins the skin, so growth continues through
      // it.
      if (analyser && analyser->IsAFillet() == 0)
        fillets.Append(face);
      else
        skin.Append(face);
      classified = true;
    }
    // The cap of 100 passes bounds the work on large bodies; the faces collected up to then are
    // kept.
    if (!classified || pass == 100) return;
  }
}

// Derives draft data from a cone: its axis gives the direction and pi/2 minus the half angle gives
// the angle, so 1.4835 yields about 0.0873. On false the outputs are the x axis and 0.
bool KyrGMLiveDraftUtilities::GetConicalDraftData(KyrBody* body, KyrFace* face,
                                                  unsigned char analyserFlag,
                                                  KyrMathDirection& direction, double& angle) {
  direction = KyrMathDirection(1, 0, 0);
  angle = 0.0;
  KyrMathVector normal;
  if (!face || !face->GetSurface() || !ShellNormal(body, face, normal)) return false;
  std::unique_ptr<KyrFaceAnalyzer> analyser(
      KyrCreateFaceAnalyzer(configuration_, face, analyserFlag, body));
  if (!analyser) return false;
  KyrMathPoint apex;
  KyrMathVector axis;
  double halfAngle = 0.0;
  if (analyser->IsConical(apex, axis, halfAngle, nullptr, nullptr, nullptr, nullptr) != 0)
    return false;
  direction = Normalised(axis);
  // The sign of a cone's axis says nothing about the material side, so the axis is turned against
  // the shell normal.
  if (direction.Dot(normal) > 0.0) direction = Normalised((-direction).GetVector());
  angle = KyrPI / 2.0 - halfAngle;
  return true;
}
