#pragma once

#include <vector>

#include "KyrListPtrOf.h"
#include "KyrMathVector.h"
#include "KyrTopPpgExt.h"

class KyrTopRecEdg;

/// The profile propagator: for each loop of a seed face, the ring of planar faces around it,
/// solved for a common pulling direction; one skin per ring that solves (draft-plane mode 1).
///
/// The solve rests on this: when three unit plane normals make one angle theta with a unit
/// vector u, x = u (c / cos theta) satisfies n.x = c for each of them; the system whose rows are
/// the normals, with every right-hand value 0.5, gives the pulling direction x / |x| and
/// theta = acos(0.5 / |x|), the draft angle being |pi/2 - theta|.
///
/// Errors: "TopOpIntInvalidInput" (51) when fewer than three candidates reach the solve.
class KyrTopPpgPrf : public KyrTopPpgExt {
 public:
  KyrTopPpgPrf(KyrTopRecContainer* container, KyrTopRecFac* seed);
  ~KyrTopPpgPrf() override = default;
  KYR_DECLARE_POOL();

  void Init() override { initialised_ = true; }
  void Finish() override {}
  /// Initialises, finds the rings of the seed's loops (a rejected seed finds none) and is done.
  void Run();
  /// Makes one skin per solved ring (the last one is kept as the propagator's skin); false when
  /// a ring is too small, the seed touches a free border, or the ring is already a skin.
  bool CreateSkins();
  /// For each loop of the seed, the planar neighbours across it, kept as a ring when they all
  /// meet the seed with one convexity, surround the whole loop and solve for one draft.
  void FindProfiles();
  /// Solves every window of three consecutive candidates and checks that the windows agree;
  /// sets and returns the found flag.
  bool SolveDraft();
  void Dump() override { DumpFaces("KyrTopPpgPrf"); }

  /// The faces of every ring found, ring after ring, and the seed loop each ring surrounds.
  const KyrListPtrOf<KyrTopRecFac>& GetProfileFaces() const { return profileFaces_; }
  const std::vector<int>& GetProfileLoops() const { return profileLoops_; }
  /// The pulling direction and draft angle of the last successful solve.
  const KyrMathVector& GetDraftDirection() const { return draftDirection_; }
  double GetDraftAngle() const { return draftAngle_; }
  bool IsFound() const { return found_; }

 private:
  double draftAngle_ = 0.0;
  bool found_ = false;
  KyrMathVector draftDirection_{1.0, 0.0, 0.0};
  KyrListPtrOf<KyrTopRecFac> profileFaces_;
  std::vector<int> profileLoops_;
  KyrListPtrOf<KyrTopRecFac> candidates_;
  KyrListPtrOf<KyrTopRecEdg> candidateEdges_;
};
