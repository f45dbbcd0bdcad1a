/*
 * Looks around a seed face for rings of planar neighbours that lean at one common angle to a
 * pulling direction, and turns the rings into skins. Run searches loop by loop: FindProfiles fills
 * the candidate list for one loop, SolveDraft works on that list, and the faces accepted are
 * stored beside the number of their loop. CreateSkins reads those stored pairs later, so it has to
 * come after Run. The direction and angle are single members that each solve overwrites, not
 * values kept per ring.
 */
#include "KyrTopPpgPrf.h"

#include <algorithm>
#include <cmath>

#include "KyrMathMxNMatrix.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrTopPpgDraftSolve.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"

KYR_DEFINE_POOL(KyrTopPpgPrf, kyrorxPoolTEMP, 4)

namespace {
constexpr double kPi = 3.14159265358979323846;
// The right-hand value of the three-plane system: x = u (c / cos theta).
constexpr double kRightHand = 0.5;

double Component(const KyrMathVector& v, int i) {
  return i == 0 ? v.GetX() : i == 1 ? v.GetY() : v.GetZ();
}

void PrintMatrix(KyrOrxOutput& out, const KyrMathMxNMatrix& matrix) {
  for (int i = 1; i <= matrix.GetNumberOfRows(); ++i) {
    for (int j = 1; j <= matrix.GetNumberOfColumns(); ++j) out << matrix.Get(i, j) << "  ";
    out << "\n";
  }
}
}  // namespace

KyrTopPpgPrf::KyrTopPpgPrf(KyrTopRecContainer* container, KyrTopRecFac* seed)
    : KyrTopPpgExt(container, seed) {}

// A second call searches nothing, because done_ is already set; this keeps the stored rings from
// being gathered twice.
void KyrTopPpgPrf::Run() {
  if (!initialised_) Init();
  if (!done_ && seed_ && !seed_->IsRejected()) FindProfiles();
  Finish();
  done_ = true;
}

void KyrTopPpgPrf::FindProfiles() {
  if (!seed_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const double t = GetAngularTol();
  for (int loop = 1; loop <= seed_->GetNbLoops(); ++loop) {
    // The candidate lists are members shared with SolveDraft, so they must hold just the current
    // loop's faces when it is called.
    candidates_.RemoveAll();
    candidateEdges_.RemoveAll();
    // The neighbours across the loop with the seed edge leading to each, aligned.
    KyrListPtrOf<KyrTopRecFac> neighbours;
    KyrListPtrOf<KyrTopRecEdg> edges;
    seed_->GetNeighbourFaces(neighbours, loop, &edges);
    if (edges.Size() == 0) continue;
    const auto classOf = [](KyrTopRecEdg* edge) {
      return edge->IsConvex() ? 1 : edge->IsConcave() ? 2 : 0;
    };
    // The first edge sets the reference convexity and angle for the whole loop; lists here count
    // from 1.
    const int c0 = classOf(edges[1]);
    const double a0 = edges[1]->GetAngle();
    bool differing = false;
    for (int i = 1; i <= neighbours.Size(); ++i) {
      KyrTopRecFac* face = neighbours[i];
      KyrTopRecEdg* edge = edges[i];
      // Stopping at the first misfit leaves fewer candidates than neighbours, and the size
      // comparison further down then drops the whole loop.
      if (classOf(edge) != c0 || !face->IsPlanar() || face->IsRejected()) break;
      candidates_.Append(face);
      candidateEdges_.Append(edge);
      if (edge->GetAngle() != a0) differing = true;
    }
    // Side planes square to the seed make a straight extrusion, not a draft.
    if (!differing && candidates_.Size() >= 3 && std::fabs(a0 - kPi / 2.0) < t) continue;
    // A face already stored for an earlier loop rules this loop out, so no face belongs to two
    // rings.
    bool known = false;
    for (KyrTopRecFac* face : candidates_)
      if (profileFaces_.Locate(face) != 0) known = true;
    if (known || candidates_.Size() < 2 || candidates_.Size() != neighbours.Size()) continue;
    if (!SolveDraft()) continue;
    for (KyrTopRecFac* face : candidates_) {
      profileFaces_.Append(face);
      profileLoops_.push_back(loop);
    }
  }
}

bool KyrTopPpgPrf::SolveDraft() {
  const int m = candidates_.Size();
  if (m < 3) RaiseInvalidInput();
  const double t = GetAngularTol();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  std::vector<KyrMathVector> solutions;
  std::vector<double> angles;
  found_ = false;
  // Windows wrap round the ring: with four candidates, the window at s = 4 takes faces 4, 1 and 2.
  // With three candidates every window holds the same planes in rotated order.
  for (int s = 1; s <= m; ++s) {
    KyrMathMxNMatrix matrix(3, 3);
    KyrMathVector rows[3];
    for (int r = 0; r < 3; ++r) {
      KyrTopRecFac* face = candidates_[(s - 1 + r) % m + 1];
      KyrMathVector normal;
      face->GetPlaneNormal(normal);
      short orientation = 1;
      face->GetSurface(&orientation);
      // The equal right-hand values need normals that all point to the same side of their faces; a
      // flipped one would give -0.5 instead of 0.5 against the same direction.
      if (orientation == -1) normal = -normal;
      if (normal.Norm() != 0.0) normal.Normalize();
      rows[r] = normal;
      for (int j = 0; j < 3; ++j) matrix.Set(r + 1, j + 1, Component(normal, j));
      out << normal.GetX() << "  " << normal.GetY() << "  " << normal.GetZ() << "\n";
      PrintMatrix(out, matrix);
    }
    PrintMatrix(out, matrix);
    // A column of zeros means that no normal has a part along that axis, so the matrix is singular
    // and the loop is given up before the solve.
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (const KyrMathVector& row : rows) sum += std::fabs(Component(row, j));
      if (sum < 1e-6) return found_ = false;
    }
    int diagnostic = 1;
    // A solve the platform cannot make counts as no draft.
    const KyrMathVector solution = KyrTopPpgDraftSolve::Solve(matrix, kRightHand, diagnostic);
    out << diagnostic << "\n";
    if (diagnostic != 0 || solution.Norm() == 0.0) return found_ = false;
    for (int j = 0; j < 3; ++j) out << Component(solution, j) << "\n";
    for (int r = 0; r < 3; ++r)
      out << "valeur de p" << (r + 1) << " est " << solution.Dot(rows[r]) << "\n";
    found_ = true;
    draftDirection_ = solution;
    draftDirection_.Normalize();
    // A solution of length 1 gives theta = acos(0.5), or 60 degrees, and so a draft angle of 30
    // degrees. The clamp keeps rounding from pushing the ratio past 1, where acos returns NaN.
    const double theta = std::acos(std::clamp(kRightHand / solution.Norm(), -1.0, 1.0));
    draftAngle_ = std::fabs(kPi / 2.0 - theta);
    solutions.push_back(solution);
    angles.push_back(draftAngle_);
    out << "valeur de l'angle draft " << draftAngle_ * 180.0 / kPi << "\n";
  }
  // Consecutive windows must agree on the solution and the draft angle.
  const double resolution = GetResolution();
  for (size_t k = 1; found_ && k < solutions.size(); ++k) {
    for (int j = 0; j < 3; ++j)
      if (std::fabs(Component(solutions[k], j) - Component(solutions[k - 1], j)) > resolution)
        found_ = false;
    if (std::fabs(angles[k] - angles[k - 1]) > t) found_ = false;
  }
  return found_;
}

bool KyrTopPpgPrf::CreateSkins() {
  if (!container_ || !seed_) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int count = profileFaces_.Size();
  if (count < 2 || (count == 2 && seed_->IsPlanar())) return false;
  // Loops were searched in rising order, so the last entry is the highest loop that has a ring.
  // The count test above also guarantees that there is a last entry.
  const int last = profileLoops_.back();
  for (int r = 1; r <= last; ++r) {
    KyrListPtrOf<KyrTopRecFac> ring;
    // The face list counts from 1 and the loop vector from 0, hence the shifted index; both must
    // always grow together.
    for (int i = 1; i <= count; ++i)
      if (profileLoops_[static_cast<size_t>(i - 1)] == r) ring.Append(profileFaces_[i]);
    if (ring.Size() == 0) continue;
    if (ring.Size() < 2 || (ring.Size() == 2 && seed_->IsPlanar())) return false;
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_Free1 && TouchesFreeBorder()) return false;
    KyrTopRecSki* skin = nullptr;
    if (GetLevel() >= KyrOrxVersionLevel_ExtrusionsReK_SplitSkin) {
      bool created = false;
      skin = container_->GetOrCreateSkin(ring, &created, 0);
      if (skin) {
        skin->SetPropagatorSeeded();
        skin->SetDraftAngle(draftAngle_);
      }
      // Another profile propagator already made this ring (the top and bottom faces of one
      // prism both find it).
      if (!created) return false;
    } else {
      skin = container_->CreateSkin(ring, 0);
      if (!skin) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      skin->SetPropagatorSeeded();
    }
    skin->SetDirection(draftDirection_);
    SetSkinStraight(skin);
    SetSkinDraftAngle(skin);
    skin_ = skin;
  }
  return true;
}
