/*
 * Finds the draft faces of a body and describes them as draft pieces with an angle, a pulling
 * direction and an iso-parametric kind. The base class's logical recognition comes first;
 * geometric passes then alternate between driven runs, which try directions already known, and a
 * non-driven run, where the surface recognizer finds a direction itself and so supplies new ones
 * for the next driven run. Two strategies share this scheme: one hands pieces to the container
 * face by face, the other holds them back until the faces of a common surface have been compared.
 * The passes talk through the face lists they are given: a recognised face is replaced by null, so
 * the order of the passes decides which one claims it. The free functions at the top group and
 * rank directions and write the debug trace.
 */
#include "KyrDraftAdvancedRecognizer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEnvironment.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrGMLiveDraftRibbonBuilder.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMSurfaceRecognizerUsageUtils.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathPlane.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrSurfaceRecognizer.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrDraftAdvancedRecognizer, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDraftAdvancedRecognizer, KyrDraftRecognizer,
                          new KyrDraftAdvancedRecognizer)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDraftAdvancedRecognizer)

namespace {

// The value is negative where long has 32 bits and positive where it has 64, so results are
// compared with 0 and not tested by sign.
constexpr long kFailure = static_cast<long>(0x80004005L);
using Utils = KyrGMLiveDraftUtilities;

// Without debug support the answer is 0 whatever the environment holds, so the switches read
// through this function then take their default branch.
int DebugValue(const char* name) {
  return KyrOrxDebugAvailable() ? KyrMathDebug::_integerGetEnv(name) : 0;
}

// Gives null both for a null seed and for a seed that is not a draft piece, so callers need a
// single test before using the result.
KyrGMLiveDraftPiece* PieceOf(KyrDRepSeed* seed) { return seed ? seed->GetAsDraftPiece() : nullptr; }

// The face analyzer's verdicts used to admit a face to recognition.
bool IsCylindricalOrToric(KyrSoftwareConfiguration* configuration, KyrFace* face, KyrBody* body) {
  // The analyzer is created for the caller to own, hence the unique_ptr. Without an analyzer the
  // answer is false, which lets the face go on to recognition.
  std::unique_ptr<KyrFaceAnalyzer> analyzer(KyrCreateFaceAnalyzer(configuration, face, 1, body));
  if (!analyzer) return false;
  // The analyzer's queries answer 0 for yes, so the comparisons with 0 read as "is cylindrical" or
  // "is toric".
  return analyzer->IsCylindrical() == 0 || analyzer->IsToric() == 0;
}

// Unlike the test above, the analyzer is created here without a body. A missing analyzer counts as
// "not a fillet", and 0 again means yes.
bool IsFillet(KyrSoftwareConfiguration* configuration, KyrFace* face) {
  std::unique_ptr<KyrFaceAnalyzer> analyzer(KyrCreateFaceAnalyzer(configuration, face, 0, nullptr));
  return analyzer && analyzer->IsAFillet() == 0;
}

// The caller owns the returned recognizer and has to delete it; the callers here wrap it in a
// unique_ptr. It can be null, since the pointer starts null and the creation call is not obliged
// to fill it.
KyrSurfaceRecognizer* RecognizerFor(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                    KyrFace* face, double lengthTolerance, double angleTolerance,
                                    KyrRecognizerContext* context) {
  KyrSurfaceRecognizer* recognizer = nullptr;
  KyrGMSurfaceRecognizerUsageUtils::CreateSurfaceRecognizerForSpecifiedFace(
      factory, configuration, face, lengthTolerance, angleTolerance, recognizer);
  if (recognizer && context) recognizer->SetRecognizerContext(context);
  return recognizer;
}

// Tag 0 stands for a null face or one without an implementation object, so the trace can print
// list entries that a pass has set to null.
unsigned TagOf(KyrFace* face) {
  KyrOrxObject* impl = face ? face->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}

void WriteDirection(KyrOrxOutput& out, const KyrMathDirection& d) {
  out << "(" << d.GetX() << ", " << d.GetY() << ", " << d.GetZ() << ")";
}

// The lists of this library are indexed from 1, hence the loop bounds. A null cell prints as tag 0
// and an empty list as None.
void WriteCellTags(KyrOrxOutput& out, const KyrListPtrKyrCell& cells) {
  if (cells.Size() == 0) {
    out << "None";
    return;
  }
  out << "(";
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrOrxObject* impl = cells[i] ? cells[i]->GetImpl() : nullptr;
    out << (i > 1 ? ", " : "") << (impl ? impl->GetPersistentTag() : 0);
  }
  out << ")";
}

// The trace of the pieces and of the tracked face after a stage.
void TraceStage(const char* title, const char* label, KyrFace* tracked,
                const KyrDRepSeedsContainer& container) {
  // The seeds are read from the container at the time of the call, so the trace shows the pieces
  // that have been handed over by then. The tracked face adds its own dump when there is one.
  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  DumpPullingDirections(title, seeds);
  if (!tracked) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << label << "\n";
  DumpDraftPiece(KyrDRepSeed::Locate(tracked, seeds));
  out << "\n";
}

// Whether the second driven pass recognised `face`: it was among the faces the non-driven pass
// left (`before`) and its entry in the pass's list (`after`, the same list nulled where a face
// was recognised) is null now.
bool RecognisedBySecondPass(KyrFace* face, const KyrListPtrKyrFace& before,
                            const KyrListPtrKyrFace& after) {
  // The comparison goes by position and relies on the pass leaving nulls in place without
  // compacting its list. With before = {A, B, C} and after = {A, null, C}, B gives true and A
  // gives false.
  for (int i = 1; i <= before.Size() && i <= after.Size(); ++i)
    if (before[i] == face && !after[i]) return true;
  return false;
}

// The mean of the angles of a face's draft answers (at least one).
double MeanAngle(const std::vector<double>& angles) {
  // Both callers skip faces without answers first, which keeps the division below away from a
  // count of 0.
  double sum = 0.0;
  for (double angle : angles) sum += angle;
  return sum / static_cast<double>(angles.size());
}

// The direction of the sum of the pulling directions of a face's draft answers.
KyrMathDirection SummedPulling(const std::vector<KyrMathDirection>& pulls) {
  // The sum is not divided by the count because normalising discards its length: (1, 0, 0) and (0,
  // 1, 0) give about (0.707, 0.707, 0).
  KyrMathVector total;
  for (const KyrMathDirection& pull : pulls) total = total + pull.GetVector();
  return Utils::Normalised(total);
}

}  // namespace

// Splits directions into groups of parallel or opposite ones by growing a group from the first
// unassigned direction. Membership is transitive: with a tolerance of 1 degree, directions at 0,
// 0.8 and 1.6 degrees form one group although the outer two are 1.6 apart. The reference of
// groups[i] is at position i + 1 of `references`, and the later steps depend on that pairing.
// Empty input gives false and leaves both outputs as they were.
bool GroupGeometricDirections(const KyrListValKyrMathDirection& directions, double tolerance,
                              std::vector<KyrListValKyrMathDirection>& groups,
                              KyrListValKyrMathDirection& references) {
  if (directions.Size() == 0) return false;
  references.RemoveAll();
  groups.clear();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  auto trace = [&out](int index, const KyrMathDirection& d) {
    out << "\tD_" << index << "\t";
    WriteDirection(out, d);
    out << "\n";
  };
  const int n = directions.Size();
  // One slot more than there are directions, so that the flags can be indexed from 1 like the
  // list; slot 0 stays unused.
  std::vector<bool> assigned(static_cast<std::size_t>(n + 1), false);
  for (int s = 1; s <= n; ++s) {
    if (assigned[s]) continue;
    out << "Group" << static_cast<int>(groups.size() + 1) << " :\n";
    trace(s, directions[s]);
    std::vector<int> members = {s};
    assigned[s] = true;
    // `members` grows while it is walked, which is how neighbours of neighbours get in. The loop
    // uses an index because push_back may reallocate the vector and would invalidate iterators.
    for (std::size_t m = 0; m < members.size(); ++m) {
      // The newcomers are collected apart and marked after the scan, so one scan compares against
      // a single member and finds a given k at most once.
      std::vector<int> joined;
      for (int k = 1; k <= n; ++k) {
        if (assigned[k]) continue;
        const double angle =
            Utils::AngleBetween(directions[k].GetVector(), directions[members[m]].GetVector());
        // The second test accepts opposite directions: two vectors 179.5 degrees apart pass with a
        // tolerance of 1 degree.
        if (angle <= tolerance || angle >= KyrPI - tolerance) {
          joined.push_back(k);
          trace(k, directions[k]);
        }
      }
      for (int k : joined) {
        assigned[k] = true;
        members.push_back(k);
      }
    }
    KyrListValKyrMathDirection group;
    KyrMathVector sum;
    for (int k : members) {
      group.Append(directions[k]);
      const KyrMathVector& v = directions[k].GetVector();
      // Members pointing away from the group's first direction are subtracted, otherwise opposite
      // ones would cancel out. With (0, 0, 1) first and (0, 0, -1) second the sum is (0, 0, 2),
      // and the reference is (0, 0, 1).
      sum = directions[s].Dot(v) > 0.0 ? sum + v : sum - v;
    }
    const KyrMathDirection reference = Utils::Normalised(sum);
    if (n > 1) {
      out << "Reference direction : \t";
      WriteDirection(out, reference);
      out << "\nSize : " << group.Size() << "\n";
    }
    groups.push_back(group);
    references.Append(reference);
  }
  // The loop above assigns a direction either as the start of a group or as a joined member, so
  // this checks an invariant; a false result makes the caller skip its clustered passes.
  for (int k = 1; k <= n; ++k)
    if (!assigned[k]) {
      out << "ATTENTION !! Unexpected behavior : Unaffected directions !\n";
      return false;
    }
  return true;
}

// Orders the groups by decreasing size and moves the references along so that the pairing by
// position survives. `groups` and `sorted` must be different vectors, because `sorted` is cleared
// before the groups are copied from it. It returns false for no groups or for an empty group.
bool SortGroupsBySize(const std::vector<KyrListValKyrMathDirection>& groups,
                      std::vector<KyrListValKyrMathDirection>& sorted,
                      KyrListValKyrMathDirection& references) {
  if (groups.empty()) return false;
  // One group needs no ordering, and `references` is already in step with it.
  if (groups.size() == 1) {
    sorted = groups;
    return true;
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  for (const auto& group : groups)
    if (group.Size() == 0) {
      out << "ATTENTION !! Unexpected behavior : Empty group!\n";
      return false;
    }
  out << "Sorting of groups : \n";
  bool allSame = true;
  for (const auto& group : groups) allSame = allSame && group.Size() == groups.front().Size();
  // With equal sizes the given order is kept, so the references need no move either.
  if (allSame) {
    sorted = groups;
    out << "\tAll groups have the same size!\n";
    return true;
  }
  // Indices are sorted, not the groups themselves, so that the same order can be applied to both
  // lists. Sizes 1, 3, 3, 2 give the order 1, 2, 3, 0; the stable sort keeps the two groups of
  // size 3 in their found order.
  std::vector<std::size_t> order(groups.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&groups](std::size_t a, std::size_t b) {
    return groups[a].Size() > groups[b].Size();
  });
  KyrListValKyrMathDirection moved;
  sorted.clear();
  for (std::size_t i : order) {
    out << "\tGroup" << static_cast<int>(i + 1) << "\n";
    sorted.push_back(groups[i]);
    // i counts from 0 and the references from 1, hence the shift. The test protects against a
    // reference list shorter than the groups.
    if (static_cast<int>(i) + 1 <= references.Size())
      moved.Append(references[static_cast<int>(i) + 1]);
  }
  // A reference list longer than the groups stays as it was, since `moved` would lack its tail.
  if (moved.Size() == references.Size()) references = moved;
  return true;
}

// Counts how many groups share a size, in order of first appearance: sizes 5, 5, 3, 2, 2 give
// clusters {5, 3, 2} and counts {2, 1, 2}. The input must be ordered so that equal sizes are
// adjacent, because the caller uses the counts to cut the reference list into consecutive runs. An
// empty input gives false.
bool ClusterGroupsBySize(const std::vector<KyrListValKyrMathDirection>& sorted,
                         std::vector<int>& clusters, std::vector<int>& counts) {
  clusters.clear();
  counts.clear();
  if (sorted.empty()) return false;
  for (const auto& group : sorted) {
    auto at = std::find(clusters.begin(), clusters.end(), group.Size());
    if (at == clusters.end()) {
      clusters.push_back(group.Size());
      counts.push_back(1);
    } else {
      ++counts[static_cast<std::size_t>(at - clusters.begin())];
    }
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << static_cast<int>(clusters.size()) << " cluster(s) will be created.\n";
  // The counts have to add up to the number of groups, or the caller would walk past the
  // references or leave some unused.
  int taken = 0;
  for (int count : counts) taken += count;
  if (taken != static_cast<int>(sorted.size())) {
    out << "ATTENTION !! Unexpected behavior : Mismatch between the number of processed groups "
           "and the total number of groups! (1)\n";
    return false;
  }
  return true;
}

// Finds the face whose recognition is to be traced. The result is null when no tag is set, when
// there is no factory or when the tag belongs to something other than a face; callers treat null
// as "trace no single face".
void GetTrackedDraftFace(KyrGeoFactory* factory, KyrFace*& face) {
  face = nullptr;
  // Being static, the environment value is read once for the process; changing the variable later
  // has no effect. The test level below is read again on every call and wins when it is positive.
  static const int stored = DebugValue("TrackedDraftFace");
  int tag = stored;
  const int level = GetTFOOnlyForTestLevel("TrackedDraftFace");
  if (level > 0) tag = level;
  if (tag == 0 || !factory) return;
  KyrOrxObject* object = factory->FindObjectFromTag(tag);
  face = object ? dynamic_cast<KyrFace*>(object->GetInterface()) : nullptr;
  if (!face) KyrOrxOutput::GetOut() << "    TrackedDraftFace (" << tag << ") not found!\n";
}

// A null title turns the dump off. Seeds that are not draft pieces, and pieces without a pulling
// direction, such as planar ones from the geometric passes, are passed over.
void DumpPullingDirections(const char* title, const KyrListPtrKyrDRepSeed& seeds) {
  if (!title) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n*** " << title << " : Start ***\n";
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    KyrMathDirection direction;
    if (!piece || !piece->HasPullingDirection(direction)) continue;
    KyrListPtrKyrFace faces;
    piece->GetRep(faces);
    if (faces.Size() == 1) {
      out << "F_" << TagOf(faces[1]);
    } else {
      out << "(";
      for (int i = 1; i <= faces.Size(); ++i) out << (i > 1 ? ", " : "") << "F_" << TagOf(faces[i]);
      out << ")";
    }
    const int type = piece->GetDetectionType();
    out << (type == 1 ? "   (Logical)  " : type == 2 ? "   (Geometric)" : "   (Unknown)  ");
    out << "   Pulling Direction ";
    WriteDirection(out, direction);
    out << "\n";
  }
  out << "*** " << title << " : End ***\n";
}

// Prints nothing for a null seed or one that is not a draft piece, so the result of a failed
// Locate can be passed straight in.
void DumpDraftPiece(KyrDRepSeed* seed) {
  KyrGMLiveDraftPiece* piece = PieceOf(seed);
  if (!piece) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "    Draft Piece: " << static_cast<const void*>(piece) << "\n";
  out << "    Is Complete: " << (piece->IsComplete() ? "TRUE" : "FALSE") << "\n";
  const int type = piece->GetDetectionType();
  if (type == 0) out << "    Detection Type: Undefined\n";
  if (type == 1) out << "    Detection Type: Logical\n";
  if (type == 2) out << "    Detection Type: Geometric\n";
  KyrListPtrKyrFace faces;
  piece->GetRep(faces);
  out << "    Draft Faces: ";
  for (KyrFace* face : faces) out << " F_" << TagOf(face);
  out << "\n";
  KyrListPtrKyrCell neutral, curveCells;
  KyrListPtrKyrCurve curves;
  // The results of these two queries are not tested: a list left empty is written as None.
  piece->HasNeutralCells(neutral);
  piece->GetNeutralCurves(curves, curveCells);
  out << "    Neutral Cells: ";
  WriteCellTags(out, neutral);
  out << "\n    Neutral Cells from NeutralCurves: ";
  WriteCellTags(out, curveCells);
  const int iso = piece->GetIsoParDir();
  // An iso kind of 0 prints as None. Driven recognition stores it when the answers for one face
  // disagree about the kind, and planar pieces carry it too.
  out << "\n    Iso Type: " << (iso == 1 ? "U" : iso == 2 ? "V" : "None") << "\n";
  double angle = 0.0;
  out << "    Draft Angle: ";
  // Angles are held in radians; an angle of 0.0524 is shown with about 3 degrees beside it.
  if (piece->HasAngle(angle))
    out << angle << " (" << angle * 180.0 / KyrPI << " degrees)";
  else
    out << "None";
  KyrMathDirection direction;
  out << "\n    Pulling Direction: ";
  if (piece->HasPullingDirection(direction))
    WriteDirection(out, direction);
  else
    out << "None";
  out << "\n";
}

KyrDraftAdvancedRecognizer::KyrDraftAdvancedRecognizer()
    : KyrDraftRecognizer("KyrDraftAdvancedRecognizer") {}

KyrDraftAdvancedRecognizer::~KyrDraftAdvancedRecognizer() = default;

// The clone is a freshly constructed agent, so it takes over nothing that this one has gathered.
// The caller receives a new object.
KyrDeclarativeManifoldAgent* KyrDraftAdvancedRecognizer::Clone() {
  return new KyrDraftAdvancedRecognizer;
}

long KyrDraftAdvancedRecognizer::RecognizeDraftPieces(KyrBody* body, KyrListPtrKyrFace& faces,
                                                      KyrDRepSeedsContainer& container) {
  // The grouped strategy runs only under this debug switch; since DebugValue gives 0 without debug
  // support, the individual one is the normal path.
  if (DebugValue("RecognizeDraftPieceGroups") != 0)
    return RecognizeDraftPiecesByGroups(body, faces, container);
  return RecognizeDraftPiecesIndividually(body, faces, container);
}

// Collects candidate directions from the pieces that have one, with logical pieces taking
// precedence: geometric pieces form the groups only when there is no logical piece. Pieces of
// another detection type are left out. The unnamed third argument has no influence.
long KyrDraftAdvancedRecognizer::FindPullingDirectionCandidates(
    KyrListPtrKyrDRepSeed& seeds, double tolerance, double,
    KyrListPtrListPOfKyrGMLiveDraftPiece& groups, KyrListValKyrMathDirection& directions) {
  directions.RemoveAll();
  KyrListPtrKyrGMLiveDraftPiece logical, geometric;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    KyrMathDirection direction;
    if (!piece || !piece->HasPullingDirection(direction)) continue;
    if (piece->GetDetectionType() == 1)
      logical.Append(piece);
    else if (piece->GetDetectionType() == 2)
      geometric.Append(piece);
  }
  const KyrListPtrKyrGMLiveDraftPiece& grouped = logical.Size() > 0 ? logical : geometric;
  if (KyrGMLiveDraftRibbonBuilder::GroupDraftPiecesByDirection(grouped, tolerance, groups,
                                                               directions) != 0) {
    // The group lists are heap objects held by pointer, so they are deleted before the outer list
    // is emptied. After a failure the caller gets no groups and has nothing to free.
    for (int i = 1; i <= groups.Size(); ++i) delete groups[i];
    groups.RemoveAll();
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // With both kinds present the geometric pieces are in no group. Their directions are replaced by
  // the logical candidate they nearly match, so that later comparisons see one and the same
  // vector.
  if (logical.Size() > 0 && geometric.Size() > 0) {
    for (KyrGMLiveDraftPiece* piece : geometric) {
      KyrMathDirection own;
      piece->HasPullingDirection(own);
      for (const KyrMathDirection& candidate : directions) {
        // The first candidate within tolerance is taken, even if a later one is closer. An
        // opposite direction does not match, since its angle is near pi.
        if (Utils::AngleBetween(own.GetVector(), candidate.GetVector()) < tolerance) {
          piece->SetPullingDirection(candidate);
          break;
        }
      }
    }
  }
  return 0;
}

// Runs the recognizer once, driven along `direction` or free when that is null, and normalises the
// answer so that the angle is not negative. The three outputs are written only when the result is
// true; on false they keep the caller's values.
bool KyrDraftAdvancedRecognizer::RecognizeDraft(KyrSurfaceRecognizer* recognizer, KyrBody* body,
                                                KyrFace* face, const KyrMathDirection* direction,
                                                double angleTolerance, bool snapAtSeam,
                                                double& angle, KyrMathDirection& pulling,
                                                int& isoDir) {
  // DoLocalDrivenRecognition passes its recognizer on without testing it, so this test has to
  // stay.
  if (!recognizer) return false;
  // The detection mode is set before every run, which is what allows one recognizer to be reused
  // for several directions and after the canonic runs.
  if (direction)
    recognizer->SetDraftDetection(direction->GetVector());
  else
    recognizer->SetDraftDetection();
  recognizer->Run();
  if (recognizer->GetSurfaceType() != KyrSurfaceRecognizer::kDraft) return false;
  isoDir = recognizer->GetDraftIsoparDir();
  KyrMathAxis axis;
  double geometric = 0.0;
  recognizer->GetDraftData(isoDir, axis, geometric);
  KyrMathDirection p = axis.GetThirdDirection();
  // Snapping comes before the angle conversion and the sign choice, because both work on the
  // direction as it stands after it.
  if (snapAtSeam) Utils::SnapPullingDirectionAtSeam(p, angleTolerance);
  Utils(GetConfig()).GeometricAngleToFeatureAngle(body, face, p, geometric);
  // The sign is moved from the angle into the direction: -0.05 along (0, 0, 1) becomes 0.05 along
  // (0, 0, -1). Comparisons between answers rely on this form.
  if (geometric > 0.0) {
    angle = geometric;
    pulling = p;
  } else {
    angle = -geometric;
    pulling = Utils::Normalised((-p).GetVector());
  }
  return true;
}

// Tries the directions one after the other and appends an entry to the three vectors for each that
// gives a draft. Entry k of one vector belongs with entry k of the others. The vectors are not
// cleared here, so callers pass empty ones.
void KyrDraftAdvancedRecognizer::RecognizeDraftAlong(
    KyrSurfaceRecognizer* recognizer, KyrBody* body, KyrFace* face,
    const KyrListValKyrMathDirection& directions, double angleTolerance,
    std::vector<double>& angles, std::vector<KyrMathDirection>& pulls, std::vector<int>& isos) {
  for (const KyrMathDirection& d : directions) {
    double angle = 0.0;
    KyrMathDirection p;
    int iso = 0;
    if (RecognizeDraft(recognizer, body, face, &d, angleTolerance, true, angle, p, iso)) {
      angles.push_back(angle);
      pulls.push_back(p);
      isos.push_back(iso);
    }
  }
}

// A non-null result means that the face was tried, not that it is a draft; callers must still
// check whether `angles` is empty. Null covers faces already set to null by an earlier pass, faces
// without a surface, and cylinders and tori.
KyrSurface* KyrDraftAdvancedRecognizer::RecognizeFaceDraftAlong(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body, KyrFace* face,
    const KyrListValKyrMathDirection& directions, double lengthTolerance, double angleTolerance,
    std::vector<double>& angles, std::vector<KyrMathDirection>& pulls, std::vector<int>& isos) {
  KyrSurface* surface = face ? face->GetSurface() : nullptr;
  if (!surface || IsCylindricalOrToric(configuration, face, body)) return nullptr;
  std::unique_ptr<KyrSurfaceRecognizer> recognizer(RecognizerFor(
      factory, configuration, face, lengthTolerance, angleTolerance, GetRecognizerContext()));
  if (!recognizer) return nullptr;
  RecognizeDraftAlong(recognizer.get(), body, face, directions, angleTolerance, angles, pulls,
                      isos);
  return surface;
}

// The default strategy: logical pass, driven pass along the logical directions, non-driven pass,
// then a second driven pass along what was found. On success `faces` keeps the faces no pass
// recognised, in their original order.
long KyrDraftAdvancedRecognizer::RecognizeDraftPiecesIndividually(
    KyrBody* body, KyrListPtrKyrFace& faces, KyrDRepSeedsContainer& container) {
  if (DebugValue("KyrDraftRecognizerOFF") == 0) {
    const long logical = KyrDraftRecognizer::RecognizeDraftPieces(body, faces, container);
    if (logical != 0) return logical;
  }
  // The copy is taken after the logical pass, so it starts with what that pass left in `faces`.
  // The passes put nulls into the copy, and `faces` is rewritten once at the end.
  KyrListPtrKyrFace work = faces;
  // Two lookups between offset surfaces and the surfaces they are offset from, one per direction.
  // The driven passes use them to complete a piece with inconsistent answers from its related
  // surface.
  OffsetTable offsets;
  ReferenceTable references;
  for (KyrFace* face : faces) {
    auto* offset = face ? dynamic_cast<KyrOffsetSurface*>(face->GetSurface()) : nullptr;
    KyrSurface* reference = offset ? offset->GetReferenceSurface() : nullptr;
    if (!reference) continue;
    offsets[offset] = reference;
    std::vector<KyrSurface*>& list = references[reference];
    // Several faces can lie on one offset surface; the test keeps it from being listed more than
    // once.
    if (std::find(list.begin(), list.end(), offset) == list.end()) list.push_back(offset);
  }
  // A snapshot of the pieces after the logical pass. The non-driven pass searches it to see
  // whether a face already belongs to a piece.
  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  KyrListValKyrMathDirection directions;
  for (KyrDRepSeed* seed : seeds) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece) continue;
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    if (ArePlanar(rep)) continue;
    double angle = 0.0;
    KyrMathDirection direction;
    const bool hasAngle = piece->HasAngle(angle);
    const bool hasDirection = piece->HasPullingDirection(direction);
    // A piece known to be a draft but without data sends its faces back into geometric
    // recognition. If the first driven pass gives them no answer, the non-driven pass can still
    // find the piece through `seeds` and fill it in.
    if (!hasAngle && !hasDirection) work.Append(rep);
    if (hasDirection) directions.Append(direction);
  }
  if (work.Size() > 0) {
    // The factory and the configuration are asked for only once a manager is known to exist; the
    // passes below keep to the same order.
    if (!HaveCellManifoldManager()) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    KyrGeoFactory* factory = GetFactory();
    KyrSoftwareConfiguration* configuration = GetConfig();
    if (!factory || !configuration) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    if (!KyrLiveBody::GetLiveBody(body)) return kFailure;
    KyrFace* tracked = nullptr;
    GetTrackedDraftFace(factory, tracked);
    const double lengthTolerance = GetLengthTolerance();
    const double angleTolerance = GetAngleTolerance();
    TraceStage("Pulling Directions Determined by Logical Recognition",
               "Logical Recognition: Output", tracked, container);
    SurfacePieceTable pieces;
    // First driven pass. It sets recognised faces to null in `work`, so the non-driven pass does
    // not look at them again.
    long result = DoDrivenRecognition(body, work, directions, lengthTolerance, angleTolerance,
                                      container, offsets, references, pieces, false);
    if (result != 0) return result;
    TraceStage("Pulling Directions Determined by Logical and Driven Recognition(1)",
               "DoDrivenRecognition(Logical): Output", tracked, container);
    KyrListValKyrMathDirection found;
    KyrListPtrKyrFace remaining;
    result = DoNonDrivenRecognition(body, work, found, seeds, lengthTolerance, angleTolerance,
                                    container, pieces, remaining);
    if (result != 0) return result;
    // The second driven pass writes nulls into `remaining`, so this copy is needed afterwards to
    // tell which faces they stood for.
    const KyrListPtrKyrFace unrecognised = remaining;
    TraceStage("Pulling Directions Determined by Logical and Geometric Recognition",
               "DoNonDrivenRecognition: Output", tracked, container);
    // The clustered variant needs the switch at exactly 1; other values take the single pass of
    // the else branch.
    if (found.Size() > 0 && DebugValue("DraftSortGeoRecogDirections") == 1) {
      // Clustered passes: the geometric directions grouped, the groups of two or more taken by
      // decreasing size, one driven pass per cluster of groups of one size.
      std::vector<KyrListValKyrMathDirection> groups, sorted;
      KyrListValKyrMathDirection groupReferences;
      if (GroupGeometricDirections(found, factory->GetTolerance().GetAngleTolerance(), groups,
                                   groupReferences) &&
          SortGroupsBySize(groups, sorted, groupReferences)) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        // The walk goes backwards so that an erase moves only elements already visited.
        // `groupReferences` loses the entry at i + 1 together with sorted[i], which keeps the two
        // in step; the direction is written out before it is removed.
        for (std::size_t i = sorted.size(); i-- > 0;) {
          if (sorted[i].Size() >= 2) continue;
          WriteDirection(out, groupReferences[static_cast<int>(i) + 1]);
          out << " was deleted!\n";
          groupReferences.RemovePosition(static_cast<int>(i) + 1);
          sorted.erase(sorted.begin() + static_cast<long>(i));
        }
        std::vector<int> clusters, counts;
        if (ClusterGroupsBySize(sorted, clusters, counts)) {
          // Runs on across the clusters and is not reset: with counts {2, 1} the first pass takes
          // references 1 and 2, the second takes reference 3.
          int consumed = 0;
          for (std::size_t k = 0; k < counts.size(); ++k) {
            out << "Cluster" << static_cast<int>(k + 1) << "\n";
            KyrListValKyrMathDirection clusterReferences;
            for (int g = 0; g < counts[k] && consumed < groupReferences.Size(); ++g) {
              const KyrMathDirection& reference = groupReferences[++consumed];
              out << "\tReference Direction : ";
              WriteDirection(out, reference);
              out << "\n";
              clusterReferences.Append(reference);
            }
            out << "\tDo Driven recognition ...\n";
            // The faces a cluster recognises become null in `remaining`, so larger groups get the
            // first claim and a later cluster sees only what is left. The final true keeps the
            // references as they are, without sorting them again.
            result =
                DoDrivenRecognition(body, remaining, clusterReferences, lengthTolerance,
                                    angleTolerance, container, offsets, references, pieces, true);
            if (result != 0) return result;
          }
          if (consumed != static_cast<int>(sorted.size()))
            out << "ATTENTION !! Unexpected behavior : Mismatch between the number of processed "
                   "groups and the total number of groups! (2)\n";
        }
      }
    } else {
      // The logical directions are offered once more beside the found ones, and the driven pass
      // sorts the joint list itself.
      KyrListValKyrMathDirection all = directions;
      all.Append(found);
      result = DoDrivenRecognition(body, remaining, all, lengthTolerance, angleTolerance, container,
                                   offsets, references, pieces, false);
      if (result != 0) return result;
    }
    TraceStage("Pulling Directions Determined by Logical and Driven Recognition(2)",
               "DoDrivenRecognition(Geometrical): Output", tracked, container);
    // The first two passes leave their recognised faces in `work` as null entries; the second
    // driven pass nulls its own in `remaining` only, whose faces `work` still holds: those leave
    // `work` too, so that the face list keeps only the faces no pass recognised.
    KyrListPtrKyrFace left;
    for (KyrFace* face : work)
      if (face && !RecognisedBySecondPass(face, unrecognised, remaining)) left.Append(face);
    work = left;
  }
  // The result is filtered from `faces` and not taken from `work`, because `work` may also hold
  // faces of logical pieces that the caller's list did not contain.
  KyrListPtrKyrFace kept;
  for (KyrFace* face : faces)
    if (work.Locate(face) != 0) kept.Append(face);
  faces = kept;
  return 0;
}

// Tries the faces along known directions and makes one piece per face that answers. Recognised
// entries become null but the list keeps its length, which RecognisedBySecondPass depends on.
// `pieces` records the piece made for a surface, so that related surfaces can borrow its data,
// also across passes.
long KyrDraftAdvancedRecognizer::DoDrivenRecognition(KyrBody* body, KyrListPtrKyrFace& faces,
                                                     const KyrListValKyrMathDirection& directions,
                                                     double lengthTolerance, double angleTolerance,
                                                     KyrDRepSeedsContainer& container,
                                                     const OffsetTable& offsets,
                                                     const ReferenceTable& references,
                                                     SurfacePieceTable& pieces, bool noSort) {
  if (faces.Size() == 0) return 0;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!factory || !configuration) return kFailure;
  KyrListValKyrMathDirection sorted;
  // With `noSort` the caller has already reduced the directions to references, and they are used
  // in the given order.
  if (noSort)
    sorted = directions;
  else
    Utils::SortPullingDirections(directions, factory->GetTolerance().GetAngleTolerance(), sorted);

  std::vector<KyrGMLiveDraftPiece*> inconsistent;
  int recognised = 0;
  KyrOrxOutput& trace = KyrOrxOutput::GetOut();
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    std::vector<double> angles;
    std::vector<KyrMathDirection> pulls;
    std::vector<int> isos;
    KyrSurface* surface =
        RecognizeFaceDraftAlong(factory, configuration, body, face, sorted, lengthTolerance,
                                angleTolerance, angles, pulls, isos);
    if (!surface) continue;
    if (angles.empty()) continue;
    // The iso kind survives only if the answers agree on it: {1, 1, 1} gives 1 and {1, 1, 2} gives
    // 0.
    int iso = isos.front();
    for (int value : isos)
      if (value != iso) iso = 0;
    KyrListPtrKyrFace one;
    one.Append(face);
    auto* piece = new KyrGMLiveDraftPiece(iso, one);
    piece->SetDetectionType(2);
    // The answers are compared with the first one, not with each other. With a tolerance of 0.01
    // the angles 0.050, 0.058 and 0.042 pass, although the last two are 0.016 apart.
    bool consistent = true;
    for (std::size_t k = 0; k < angles.size(); ++k)
      consistent =
          consistent && std::fabs(angles[k] - angles[0]) <= angleTolerance &&
          Utils::AngleBetween(pulls[k].GetVector(), pulls[0].GetVector()) <= angleTolerance;
    if (consistent) {
      const double mean = MeanAngle(angles);
      const KyrMathDirection direction = SummedPulling(pulls);
      piece->SetAngle(mean);
      piece->SetPullingDirection(direction);
      if (angles.size() > 2)
        trace << "\t\t+ F_" << TagOf(face) << " has " << static_cast<int>(angles.size())
              << " consistent pieces of data. We select the average : pulldir = ("
              << direction.GetX() << ", " << direction.GetY() << ", " << direction.GetZ()
              << ") angle = " << mean * 180.0 / KyrPI << " deg\n";
    } else {
      trace << "\t\t- F_" << TagOf(face) << " has " << static_cast<int>(angles.size())
            << " inconsistent pieces of data. We leave the draft piece with no data.\n";
      // The piece goes into the container without angle and direction, and its face still counts
      // as recognised. It is remembered here for the completion step at the end.
      inconsistent.push_back(piece);
    }
    // With several faces on one surface, the entry points to the piece of the last one recognised.
    pieces[surface] = piece;
    container.AddRecogPrimitive(piece);
    faces[i] = nullptr;
    ++recognised;
  }
  trace << "\t\t" << recognised << " face(s) are newly recognized using driven recognition\n";

  // Completion runs after the loop over the faces because the related piece may belong to a face
  // further down the list. A piece for which nothing suitable is found simply stays without data.
  for (KyrGMLiveDraftPiece* piece : inconsistent) {
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    KyrSurface* surface = rep.Size() == 1 && rep[1] ? rep[1]->GetSurface() : nullptr;
    if (!surface) continue;
    // An offset surface leads to its reference surface. A reference surface leads to the first
    // offset recorded for it, and the other offsets are not tried.
    KyrSurface* key = nullptr;
    if (auto found = offsets.find(surface); found != offsets.end())
      key = found->second;
    else if (auto listed = references.find(surface);
             listed != references.end() && !listed->second.empty())
      key = listed->second.front();
    auto related = key ? pieces.find(key) : pieces.end();
    if (related == pieces.end() || !related->second) continue;
    KyrGMLiveDraftPiece* other = related->second;
    double angle = 0.0;
    KyrMathDirection direction;
    KyrListPtrKyrFace otherRep;
    other->GetRep(otherRep);
    // The related piece is used only if it has both values and exactly one face, since the normals
    // below are compared face against face.
    if (!other->HasAngle(angle) || !other->HasPullingDirection(direction) || otherRep.Size() != 1 ||
        !otherRep[1])
      continue;
    // The angle is taken over unchanged; the shell normals decide the sense of the direction. With
    // normals (1, 0, 0) and (-1, 0, 0) the product is -1, so (0, 0, 1) is taken over as (0, 0,
    // -1). If a normal cannot be had, the piece gets the angle alone.
    piece->SetAngle(angle);
    KyrMathVector n1, n2;
    if (Utils::GetShellNormal(body, rep[1], n1) && Utils::GetShellNormal(body, otherRep[1], n2))
      piece->SetPullingDirection(n1.Dot(n2) > 0.0 ? direction : -direction);
  }
  return 0;
}

// Lets the recognizer find the direction itself. Drafts and planar faces become pieces and null
// entries, and the directions go into `found`. A face that is neither goes into `remaining` for
// the second driven pass. Fillets and canonic faces stay in `faces` but do not enter `remaining`,
// so they are not tried again.
long KyrDraftAdvancedRecognizer::DoNonDrivenRecognition(
    KyrBody* body, KyrListPtrKyrFace& faces, KyrListValKyrMathDirection& found,
    const KyrListPtrKyrDRepSeed& seeds, double lengthTolerance, double angleTolerance,
    KyrDRepSeedsContainer& container, SurfacePieceTable& pieces, KyrListPtrKyrFace& remaining) {
  if (faces.Size() == 0) return 0;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!factory || !configuration) return kFailure;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (!face) continue;
    KyrSurface* surface = face->GetSurface();
    // A face without a surface ends this pass with an error, whereas the driven pass just steps
    // over it.
    if (!surface) return kFailure;
    if (IsFillet(configuration, face)) continue;
    std::unique_ptr<KyrSurfaceRecognizer> recognizer(RecognizerFor(
        factory, configuration, face, lengthTolerance, angleTolerance, GetRecognizerContext()));
    if (!recognizer) continue;
    bool canonic = false;
    // Both canonic types are tried with the same recognizer, and a match with either one drops the
    // face. The tests precede the draft run, which would otherwise be free to claim such a face.
    for (int type : {3, 5}) {
      recognizer->SetCanonicDetection();
      recognizer->SetCanonicType(type);
      recognizer->Run();
      canonic = canonic || recognizer->GetSurfaceType() == type;
    }
    if (canonic) continue;
    double angle = 0.0;
    KyrMathDirection pulling;
    int iso = 0;
    KyrListPtrKyrFace one;
    one.Append(face);
    if (!RecognizeDraft(recognizer.get(), body, face, nullptr, angleTolerance, true, angle, pulling,
                        iso)) {
      KyrMathPoint origin;
      KyrMathVector normal;
      // A plane gives no pulling direction of its own, so the piece records the plane and no
      // angle. The planar flag is what later keeps its face out of DoLocalDrivenRecognition's
      // tests.
      if (IsPlanar(face, origin, normal)) {
        auto* piece = new KyrGMLiveDraftPiece(0, one);
        piece->SetDetectionType(2);
        piece->SetIsPlanarGeometry(true);
        piece->SetDraftPlane(KyrMathPlane(origin, Utils::Normalised(normal)));
        pieces[surface] = piece;
        container.AddRecogPrimitive(piece);
        faces[i] = nullptr;
      } else {
        remaining.Append(face);
      }
      continue;
    }
    // The face already belongs to a piece from the logical pass. That piece is filled in if it has
    // neither value and is left alone otherwise; either way no second piece is made for the face,
    // and its entry in `faces` is not set to null.
    if (KyrGMLiveDraftPiece* held = PieceOf(KyrDRepSeed::Locate(face, seeds))) {
      double a = 0.0;
      KyrMathDirection d;
      if (!held->HasAngle(a) && !held->HasPullingDirection(d)) {
        held->SetAngle(angle);
        held->SetPullingDirection(pulling);
        found.Append(pulling);
      }
      continue;
    }
    auto* piece = new KyrGMLiveDraftPiece(iso, one);
    piece->SetDetectionType(2);
    piece->SetAngle(angle);
    piece->SetPullingDirection(pulling);
    // Directions are appended as found, repeats included. The repeats matter to the clustered
    // passes, which rank groups by their size.
    found.Append(pulling);
    pieces[surface] = piece;
    container.AddRecogPrimitive(piece);
    faces[i] = nullptr;
  }
  return 0;
}

// Gives a skin of connected pieces one common angle and direction, taken from its surroundings.
// The first ring of faces with directions supplies a mean, and the skin's geometric faces are
// tested along it. The seeds are changed only when exactly one face answers.
void KyrDraftAdvancedRecognizer::DoLocalDrivenRecognition(KyrBody* body,
                                                          KyrListPtrKyrDRepSeed& seeds,
                                                          KyrListPtrKyrDRepSeed& skin) {
  if (!HaveCellManifoldManager()) return;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetConfig();
  if (!factory || !configuration) return;
  KyrListPtrKyrFace all, geometric;
  for (KyrDRepSeed* seed : skin) {
    KyrGMLiveDraftPiece* piece = PieceOf(seed);
    if (!piece) continue;
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    for (KyrFace* face : rep) {
      if (all.Locate(face) == 0) all.Append(face);
      // Only non-planar faces of geometric pieces are tested, since a logical piece needs no
      // confirmation and a plane would not settle a direction. Without such faces there is nothing
      // to do.
      if (piece->GetDetectionType() == 2 && !piece->IsPlanarGeometry() &&
          geometric.Locate(face) == 0)
        geometric.Append(face);
    }
  }
  if (geometric.Size() == 0) return;
  KyrListPtrKyrFace smooth, fillets;
  Utils(configuration).GetSmoothSkinBoundedByFillets(all, body, smooth, fillets);
  // The rings of faces around the skin, nearest first.
  auto around = [body](const KyrListPtrKyrFace& set) {
    // Leaves out the faces of the set itself as well as repeats. Without a body the ring is empty
    // and is passed over below.
    KyrListPtrKyrFace adjacent, ring;
    if (body) KyrGMTessformUtilities::GetAdjacentFaces(set, *body, adjacent);
    for (KyrFace* face : adjacent)
      if (face && set.Locate(face) == 0 && ring.Locate(face) == 0) ring.Append(face);
    return ring;
  };
  std::vector<KyrListPtrKyrFace> rings = {smooth, around(all)};
  // Equal size plus containment proves equality here because `all` was built without repeats. If
  // the two sets are equal, the ring around `smooth` would be the ring already listed.
  bool same = all.Size() == smooth.Size();
  for (KyrFace* face : all) same = same && smooth.Locate(face) != 0;
  if (!same) rings.push_back(around(smooth));
  const double lengthTolerance = GetLengthTolerance();
  const double angleTolerance = GetAngleTolerance();
  std::vector<std::pair<double, KyrMathDirection>> results;
  for (const KyrListPtrKyrFace& ring : rings) {
    // Once a ring has led to an answer, rings further out are not consulted.
    if (!results.empty()) break;
    KyrListValKyrMathDirection directions;
    Utils::GetPullingDirectionsFromFaces(ring, seeds, directions);
    // A ring without directions hands over to the next one, whereas a ring whose directions
    // disagree ends the search below: a more distant ring is not allowed to overrule a
    // contradiction nearby.
    if (directions.Size() == 0) continue;
    bool agree = true;
    for (const KyrMathDirection& d : directions)
      agree =
          agree && Utils::AngleBetween(d.GetVector(), directions[1].GetVector()) < angleTolerance;
    if (!agree) break;
    // A running mean, normalised at every step: with three directions the last weighs about as
    // much as the first two together. The agreement test above guarantees that they lie within
    // tolerance of the first.
    KyrMathDirection mean = directions[1];
    for (int i = 2; i <= directions.Size(); ++i)
      mean = Utils::Normalised(mean.GetVector() + directions[i].GetVector());
    for (KyrFace* face : geometric) {
      std::unique_ptr<KyrSurfaceRecognizer> recognizer(RecognizerFor(
          factory, configuration, face, lengthTolerance, angleTolerance, GetRecognizerContext()));
      double angle = 0.0;
      KyrMathDirection pulling;
      int iso = 0;
      if (RecognizeDraft(recognizer.get(), body, face, &mean, angleTolerance, true, angle, pulling,
                         iso))
        results.emplace_back(angle, pulling);
    }
  }
  // Two answers count as ambiguous even if they are equal, and the skin then stays as it was.
  if (results.size() != 1) return;
  // The result goes to every draft piece of the skin, including planar and logical ones, so that
  // the skin ends up with one set of data.
  for (KyrDRepSeed* seed : skin)
    if (KyrGMLiveDraftPiece* piece = PieceOf(seed)) {
      piece->SetAngle(results.front().first);
      piece->SetPullingDirection(results.front().second);
    }
}

// Looks for one angle and direction that suit a whole smooth skin, given the differing directions
// of its parts. A candidate counts only if the non-planar faces accept it within the angle bounds;
// the accepted answers are then averaged. At least two directions are needed. On false the outputs
// hold 0 and (1, 0, 0), or the caller's values if the factory, configuration or body is missing.
bool KyrDraftAdvancedRecognizer::FindCompatibleDraftDataUsingDrivenRecognition(
    const KyrListPtrKyrFace& faces, const KyrListValKyrMathDirection& directions, double tolerance,
    double& angle, KyrMathDirection& direction) {
  const bool managed = HaveCellManifoldManager();
  KyrGeoFactory* factory = managed ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = managed ? GetConfig() : nullptr;
  KyrBody* body = managed ? GetOutputBody() : nullptr;
  if (!factory || !configuration || !body) return false;
  angle = 0.0;
  direction = KyrMathDirection(1, 0, 0);
  if (directions.Size() < 2) return false;
  KyrListValKyrMathDirection aligned, representatives;
  for (const KyrMathDirection& d : directions) {
    // Directions are turned to the side of the first one, so that a direction and its opposite
    // become a single candidate: with (0, 0, 1) first, (0, 0, -1) is stored as (0, 0, 1) and
    // dropped as a repeat.
    const KyrMathDirection oriented = directions[1].Dot(d.GetVector()) < 0.0 ? -d : d;
    if (aligned.Locate(oriented) == 0) aligned.Append(oriented);
  }
  Utils::SortPullingDirections(aligned, factory->GetTolerance().GetAngleTolerance(),
                               representatives);
  if (representatives.Size() == 0) return false;
  double minimum = 0.0, maximum = 0.0;
  const bool hasMinimum = HasDraftMinAngle(minimum);
  const bool hasMaximum = HasDraftMaxAngle(maximum);
  const double lengthTolerance = GetLengthTolerance();
  const double angleTolerance = GetAngleTolerance();
  std::vector<double> keptAngles;
  std::vector<KyrMathDirection> keptDirections;
  for (const KyrMathDirection& c : representatives) {
    std::vector<double> angles;
    std::vector<KyrMathDirection> pulls;
    bool rejected = false;
    for (KyrFace* face : faces) {
      // A null entry ends the whole call, so lists that a recognition pass has filled with nulls
      // must be compacted before they come here.
      if (!face) return false;
      if (IsPlanar(face)) continue;
      std::unique_ptr<KyrSurfaceRecognizer> recognizer(RecognizerFor(
          factory, configuration, face, lengthTolerance, angleTolerance, GetRecognizerContext()));
      if (!recognizer) continue;
      double a = 0.0;
      KyrMathDirection p;
      int iso = 0;
      // Seam snapping is off here, unlike in the recognition passes. One refusal is enough to drop
      // the candidate. The upper bound is widened by `tolerance`; the lower bound is applied as it
      // is.
      if (!RecognizeDraft(recognizer.get(), body, face, &c, angleTolerance, false, a, p, iso) ||
          (hasMaximum && std::fabs(a) > maximum + tolerance) ||
          (hasMinimum && std::fabs(a) < minimum)) {
        rejected = true;
        break;
      }
      // Oriented along c.
      if (p.Dot(c.GetVector()) > 0.0) {
        angles.push_back(a);
        pulls.push_back(p);
      } else {
        // RecognizeDraft gives non-negative angles, so the sense has to be put back into the sign:
        // 0.05 along the opposite of c becomes -0.05 along c. The sign test below depends on this.
        angles.push_back(-a);
        pulls.push_back(-p);
      }
    }
    // `angles` is also empty when the faces are all planar; such a candidate adds nothing.
    if (rejected || angles.empty()) continue;
    bool oneSign = true;
    // Angles of both signs along one candidate mean that some faces lean inwards and others
    // outwards, which a single draft cannot describe.
    for (double a : angles) oneSign = oneSign && ((a > 0.0) == (angles.front() > 0.0));
    if (!oneSign) {
      KyrOrxOutput& trace = KyrOrxOutput::GetOut();
      trace << "With (" << c.GetX() << ", " << c.GetY() << ", " << c.GetZ()
            << ") we find angles of different signs in the smooth skin";
      for (KyrFace* face : faces) trace << " F_" << TagOf(face);
      trace << "\n";
      continue;
    }
    // The answers of the accepted candidates are pooled, so a candidate weighs in the average by
    // the number of faces that answered.
    keptAngles.insert(keptAngles.end(), angles.begin(), angles.end());
    keptDirections.insert(keptDirections.end(), pulls.begin(), pulls.end());
  }
  if (keptAngles.empty() || keptAngles.size() != keptDirections.size()) return false;
  double sum = 0.0;
  KyrMathVector total;
  for (std::size_t i = 0; i < keptAngles.size(); ++i) {
    sum += keptAngles[i];
    total = total + keptDirections[i].GetVector();
  }
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  // The added 1.0 makes the test act as an absolute tolerance near zero. Its outcome only triggers
  // the warning; the computation continues.
  auto isZero = [relative](double x) { return std::fabs(x) <= (std::fabs(x) + 1.0) * relative; };
  if (isZero(total.Norm()) || isZero(sum)) {
    KyrOrxOutput& trace = KyrOrxOutput::GetOut();
    trace << "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n"
          << "** WARNING : opposite data averaged **\n"
          << "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n\n";
  }
  const double mean = sum / static_cast<double>(keptAngles.size());
  const KyrMathDirection meanDirection = Utils::Normalised(total);
  // The bounds are checked again because the mean can break them where its parts did not: 0.05 and
  // -0.04 from two candidates both satisfy a minimum of 0.01, but their mean is 0.005.
  if (hasMaximum && std::fabs(mean) > maximum + tolerance) {
    KyrOrxOutput::GetOut() << "Average Angle > MaxAngle\n";
    return false;
  }
  if (hasMinimum && std::fabs(mean) < minimum) {
    KyrOrxOutput::GetOut() << "Average Angle < MinAngle\n";
    return false;
  }
  // Returns to the form used elsewhere, a non-negative angle with the sense carried by the
  // direction.
  if (mean > 0.0) {
    angle = mean;
    direction = meanDirection;
  } else {
    angle = -mean;
    direction = -meanDirection;
  }
  return true;
}

// The strategy that judges faces by their common surface. New pieces are held in `newSeeds` and
// reach the container in the last loop, so a group can still be withdrawn, and after an error the
// container holds nothing from the geometric passes.
long KyrDraftAdvancedRecognizer::RecognizeDraftPiecesByGroups(KyrBody* body,
                                                              KyrListPtrKyrFace& faces,
                                                              KyrDRepSeedsContainer& container) {
  if (faces.Size() == 0) return 0;
  if (DebugValue("KyrDraftRecognizerOFF") == 0) {
    const long logical = KyrDraftRecognizer::RecognizeDraftPieces(body, faces, container);
    if (logical != 0) return logical;
    if (faces.Size() == 0) return 0;
  }
  if (!HaveCellManifoldManager() || !GetFactory()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrFace* tracked = nullptr;
  GetTrackedDraftFace(GetFactory(), tracked);
  const double lengthTolerance = GetLengthTolerance();
  const double angleTolerance = GetAngleTolerance();
  TraceStage("Pulling Directions Determined by Logical Recognition", "Logical Recognition: Output",
             tracked, container);

  // Faces grouped by their support surface, or by its reference surface when it has one.
  std::vector<std::pair<KyrSurface*, KyrListPtrKyrFace>> groups;
  // The groups are built before the passes run because those remove recognised faces from `faces`,
  // and the later comparison needs the full membership.
  KyrListPtrKyrFace onReference;
  for (KyrFace* face : faces) {
    KyrSurface* surface = face ? face->GetSurface() : nullptr;
    if (!surface) continue;
    KyrSurface* reference = nullptr;
    KyrSurface* key = surface;
    // A result of 0 means success. A face on a derived surface is filed under the reference
    // surface, so it shares a group with the faces lying on that surface directly.
    if (Utils::GetReferenceSurface(surface, reference) == 0 && reference) {
      key = reference;
      onReference.Append(face);
    }
    // A linear search over a vector keeps the groups in the order of their first face, so the
    // outcome does not depend on pointer values.
    auto at = std::find_if(groups.begin(), groups.end(),
                           [key](const auto& group) { return group.first == key; });
    if (at == groups.end())
      groups.emplace_back(key, KyrListPtrKyrFace()).second.Append(face);
    else
      at->second.Append(face);
  }

  KyrListPtrKyrDRepSeed seeds;
  container.GetRecogPrimitives(seeds);
  KyrListValKyrMathDirection directions;
  for (KyrDRepSeed* seed : seeds) {
    KyrMathDirection d;
    if (KyrGMLiveDraftPiece* piece = PieceOf(seed); piece && piece->HasPullingDirection(d))
      directions.Append(d);
  }
  std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*> facePieces;
  KyrListPtrKyrDRepSeed newSeeds;
  // Until the last loop the new pieces belong to this method, so every error return after this
  // point has to call it.
  auto dropNew = [&newSeeds]() {
    for (KyrDRepSeed* seed : newSeeds) delete seed;
  };
  long result = 0;
  if (directions.Size() > 0) {
    result = DoDrivenRecognitionNew(body, faces, directions, lengthTolerance, angleTolerance,
                                    facePieces, newSeeds);
    if (result != 0) {
      dropNew();
      return result;
    }
    TraceStage("Pulling Directions Determined by Logical and Driven Recognition(1)",
               "DoDrivenRecognition(Logical): Output", tracked, container);
  }
  // Starts with the logical directions and is extended by the non-driven pass, so the second
  // driven pass tries both kinds.
  KyrListValKyrMathDirection found = directions;
  KyrListPtrKyrFace remaining;
  result = DoNonDrivenRecognitionNew(body, faces, found, seeds, lengthTolerance, angleTolerance,
                                     newSeeds, facePieces, remaining);
  if (result != 0) {
    dropNew();
    return result;
  }
  TraceStage("Pulling Directions Determined by Logical and Geometric Recognition",
             "DoNonDrivenRecognition: Output", tracked, container);
  if (found.Size() > 0 && remaining.Size() > 0) {
    KyrListPtrKyrFace before = remaining;
    result = DoDrivenRecognitionNew(body, remaining, found, lengthTolerance, angleTolerance,
                                    facePieces, newSeeds);
    if (result != 0) {
      dropNew();
      return result;
    }
    // The pass compacts `remaining`, so a recognised face shows by its absence and not by a null
    // at its position, unlike in the individual strategy.
    for (KyrFace* face : before)
      if (remaining.Locate(face) == 0) faces.RemoveValue(face);
    TraceStage("Pulling Directions Determined by Logical and Driven Recognition(2)",
               "DoDrivenRecognition(Geometrical): Output", tracked, container);
  }
  for (auto& [key, members] : groups) {
    KyrListPtrKyrGMLiveDraftPiece pieces;
    bool referenced = false;
    for (KyrFace* face : members) {
      referenced = referenced || onReference.Locate(face) != 0;
      auto at = facePieces.find(face);
      if (at != facePieces.end() && at->second && pieces.Locate(at->second) == 0)
        pieces.Append(at->second);
    }
    if (pieces.Size() == 0) continue;
    // With three faces on a surface and two pieces, 2 < 3 holds and both pieces are withdrawn.
    // Groups that involve a reference surface are exempt and go on to propagation.
    if (!referenced && pieces.Size() < members.Size()) {
      // A surface of which only some faces are drafts gives none.
      for (KyrGMLiveDraftPiece* piece : pieces) {
        // Both tables must forget the piece before it is deleted: the last loop would otherwise
        // hand a dangling pointer to the container, and a later group could read one from
        // `facePieces`.
        const int at = newSeeds.Locate(piece);
        if (at != 0) newSeeds[at] = nullptr;
        for (auto& entry : facePieces)
          if (entry.second == piece) entry.second = nullptr;
        delete piece;
      }
    } else {
      Utils::PropagateDraftData(body, pieces, angleTolerance, true);
    }
  }
  // Here ownership passes to the container. The null entries are the withdrawn pieces.
  for (KyrDRepSeed* seed : newSeeds)
    if (seed) container.AddRecogPrimitive(seed);
  return 0;
}

// The driven pass of the grouped strategy. It differs from DoDrivenRecognition in storing pieces
// in `newSeeds` and `facePieces`, in requiring a common iso kind, and in compacting `faces` at the
// end. After a failure the pieces made so far remain in `newSeeds` for the caller to delete.
long KyrDraftAdvancedRecognizer::DoDrivenRecognitionNew(
    KyrBody* body, KyrListPtrKyrFace& faces, const KyrListValKyrMathDirection& directions,
    double lengthTolerance, double angleTolerance,
    std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*>& facePieces,
    KyrListPtrKyrDRepSeed& newSeeds) {
  if (faces.Size() == 0 || directions.Size() == 0) return 0;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!factory || !configuration) return kFailure;
  KyrListValKyrMathDirection sorted;
  Utils::SortPullingDirections(directions, factory->GetTolerance().GetAngleTolerance(), sorted);
  if (sorted.Size() == 0) return 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    std::vector<double> angles;
    std::vector<KyrMathDirection> pulls;
    std::vector<int> isos;
    if (!RecognizeFaceDraftAlong(factory, configuration, body, face, sorted, lengthTolerance,
                                 angleTolerance, angles, pulls, isos))
      continue;
    if (angles.size() != pulls.size() || angles.size() != isos.size()) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    if (angles.empty()) continue;
    // The answers must share one non-zero iso kind: {1, 1} passes, while {1, 2} and {0, 0} leave
    // the face in the list for a later pass.
    bool sameIso = isos.front() != 0;
    for (int iso : isos) sameIso = sameIso && iso == isos.front();
    if (!sameIso) continue;
    bool consistent = true;
    for (std::size_t k = 0; k < angles.size(); ++k) {
      const double between = Utils::AngleBetween(pulls[k].GetVector(), pulls[0].GetVector());
      consistent = consistent && std::fabs(angles[k] - angles[0]) <= angleTolerance &&
                   (between <= angleTolerance || between >= KyrPI - angleTolerance);
    }
    KyrListPtrKyrFace one;
    one.Append(face);
    auto* piece = new KyrGMLiveDraftPiece(isos.front(), one);
    if (!piece) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    piece->SetDetectionType(2);
    // Without consistent answers the piece is still made, but carries no data; the propagation
    // within its group takes it as it is.
    if (consistent) {
      const double mean = MeanAngle(angles);
      const KyrMathDirection d = SummedPulling(pulls);
      piece->SetAngle(mean > 0.0 ? mean : -mean);
      piece->SetPullingDirection(mean > 0.0 ? d : -d);
    }
    newSeeds.Append(piece);
    facePieces[face] = piece;
    faces[i] = nullptr;
  }
  // Positions change here, so callers have to look faces up by value afterwards.
  faces.RemoveNulls();
  return 0;
}

// The non-driven pass of the grouped strategy. The unnamed seeds argument is not consulted, so
// existing pieces are not filled in here. Faces without an answer are added to `remaining` and
// also stay in `faces`, from which the caller removes them if the next pass succeeds.
long KyrDraftAdvancedRecognizer::DoNonDrivenRecognitionNew(
    KyrBody* body, KyrListPtrKyrFace& faces, KyrListValKyrMathDirection& found,
    const KyrListPtrKyrDRepSeed&, double lengthTolerance, double angleTolerance,
    KyrListPtrKyrDRepSeed& newSeeds, std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*>& facePieces,
    KyrListPtrKyrFace& remaining) {
  if (faces.Size() == 0) return 0;
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (!factory || !configuration) return kFailure;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (!face) continue;
    KyrSurface* surface = face->GetSurface();
    if (!surface) return kFailure;
    // Cylinders and tori are excluded through the face analyzer here, in place of the canonic runs
    // of DoNonDrivenRecognition. These faces and the fillets do not enter `remaining`.
    if (IsFillet(configuration, face) || IsCylindricalOrToric(configuration, face, body)) continue;
    std::unique_ptr<KyrSurfaceRecognizer> recognizer(RecognizerFor(
        factory, configuration, face, lengthTolerance, angleTolerance, GetRecognizerContext()));
    if (!recognizer) continue;
    double angle = 0.0;
    KyrMathDirection pulling;
    int iso = 0;
    KyrListPtrKyrFace one;
    one.Append(face);
    KyrGMLiveDraftPiece* piece = nullptr;
    if (RecognizeDraft(recognizer.get(), body, face, nullptr, angleTolerance, true, angle, pulling,
                       iso)) {
      piece = new KyrGMLiveDraftPiece(iso, one);
      if (piece) {
        piece->SetAngle(angle);
        piece->SetPullingDirection(pulling);
        found.Append(pulling);
      }
    } else {
      KyrMathPoint origin;
      KyrMathVector normal;
      // The planar test comes after the draft run has failed, so a face the recognizer accepts as
      // a draft is stored as one. A planar piece gets its plane but adds no direction to `found`.
      if (!IsPlanar(face, origin, normal)) {
        remaining.Append(face);
        continue;
      }
      piece = new KyrGMLiveDraftPiece(0, one);
      if (piece) {
        piece->SetIsPlanarGeometry(true);
        piece->SetDraftPlane(KyrMathPlane(origin, Utils::Normalised(normal)));
      }
    }
    if (!piece) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    piece->SetDetectionType(2);
    // Drafts and planar pieces are registered alike, so planar faces count as recognised when the
    // caller compares pieces with the members of a group.
    newSeeds.Append(piece);
    facePieces[face] = piece;
    faces[i] = nullptr;
  }
  faces.RemoveNulls();
  return 0;
}
