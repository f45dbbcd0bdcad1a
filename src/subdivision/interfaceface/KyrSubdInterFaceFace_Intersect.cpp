// The surface/surface operator run for a pair of faces, and the preparation of the parameter
// boxes given to it.

#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnSurface.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrVqCell.h"

namespace {

// A threshold given by its per-name override, else by its exported constant; read once.
int NoSearchBoxThreshold() {
  // The static outlives the call, so an override changed after the first reading is not seen.
  static KyrReadOnce<int> once;
  return once.Get([] {
    // The value -2 stands for "no override". Any other value wins over the constant, so an
    // override of 0 gives a threshold of 0.
    const int forced = Get_BOO_Versionning_OrxLevel("InterShellShell_GeoNoSearchBox");
    return forced != -2 ? forced : KyrOrxVersionLevel_InterShellShell_GeoNoSearchBox;
  });
}
int DiscretizeThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("InterFaceFace_DiscretizeBoxUV");
    return forced != -2 ? forced : KyrOrxVersionLevel_InterFaceFace_DiscretizeBoxUV;
  });
}
// Without its override the first step of the discretisation is out of reach.
int DiscretizeStep1Threshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("InterFaceFace_DiscrBoxUV_Step1");
    return forced != -2 ? forced : 32000;
  });
}

// Gives 0 for a null face or a face without a class, so a trace can still be written for an
// incomplete pair.
int TagOf(KyrSubdFace* face) {
  KyrVqCell* cell = face ? face->GetClass() : nullptr;
  return cell ? cell->GetTag() : 0;
}

// Opens the trace block and writes both tags, but does not close it. The callers write the closing
// line, which lets TraceBadIndices put its two numbers in first.
void TraceFaces(KyrSubdFace* face1, KyrSubdFace* face2, const char* head, const char* tail) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<\n";
  out << head;
  out << TagOf(face1);
  out << " and ";
  out << TagOf(face2);
  out << tail;
}

}  // namespace

void KyrSubdInterFaceFace::TraceNullCurve() const {
  TraceFaces(face1_, face2_,
             "KyrIntersectionSurSur::GetPCurve()/GetEdgeCurve() applied to faces of Tag\n",
             " has returned a nul pointer.\n");
  KyrOrxOutput::GetOut() << ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
}

void KyrSubdInterFaceFace::TraceBadIndices(int start, int end) const {
  TraceFaces(face1_, face2_,
             "KyrIntersectionSurSur::GetStartingPointsIndex() applied to faces of Tag\n",
             " has returned StartIndex=");
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << start;
  out << " and EndIndex=";
  out << end;
  out << ".\n";
  out << ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
}

void KyrSubdInterFaceFace::TraceNullBoundary() const {
  TraceFaces(face1_, face2_,
             "KyrIntersectionSurSur::GetSurfaceBoundaries() applied to faces of Tag\n",
             " has returned a list with nul pointer.\n");
  KyrOrxOutput::GetOut() << ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n";
}

// The solutions are read in the operator's order; what was read before an error stays.
void KyrSubdInterFaceFace::IntersectSurfaces() {
  if (!KyrSubdOccurence::IsLive(face1_) || !KyrSubdOccurence::IsLive(face2_) || !shell1_ ||
      !shell2_ || !results_)
    KyrSubdBlockThrowInternalError();
  const int level = configuration_ ? configuration_->GetOrxLevel("") : 0;
  if (!factory_) KyrSubdBlockThrowInternalError();
  // The casts rely on both faces having answered yes to IsFS. The marks are set before the
  // operator is created, so they stay even when no operator is made or no solution is found.
  if (face1_->IsFS() == KyrSubdBooleanTrue && face2_->IsFS() == KyrSubdBooleanTrue) {
    static_cast<KyrSubdFaceSurface*>(face1_)->SetIntersected(1);
    static_cast<KyrSubdFaceSurface*>(face2_)->SetIntersected(1);
  }
  KyrSurface* surface1 = face1_->GetSupportSurface();
  KyrSurface* surface2 = face2_->GetSupportSurface();
  if (!surface1 || !surface2) KyrSubdBlockThrowInternalError();
  KyrIntersectionSurSur* operation =
      KyrCreateIntersection(factory_, configuration_, surface1, surface2, 1);
  // Without an operator the method ends quietly, and the counts and hasSolutions_ keep the values
  // they had on entry.
  if (!operation) return;

  try {
    KyrSurLimits* limits1 = GetLimits1();
    KyrSurLimits* limits2 = GetLimits2();
    // The limits are changed in place, so this has to come before SetLimits hands them to the
    // operator.
    DiscretizeBoxUV(surface1, limits1, level);
    DiscretizeBoxUV(surface2, limits2, level);
    if (limits1) operation->SetLimits(surface1, *limits1);
    if (limits2) operation->SetLimits(surface2, *limits2);

    // The two thresholds can leave a gap in which no search box is given. With 5 and 9, levels 5
    // to 8 run without one, while levels 4 and 9 get one.
    if (level < NoSearchBoxThreshold() ||
        level >= KyrOrxVersionLevel_IntersectionSurSurGen_SearchBoxInits) {
      if (record_) {
        if (!record_->GetUnionBox()) KyrSubdBlockThrowInternalError();
        operation->SetSearchBox(*record_->GetUnionBox());
      } else {
        operation->SetSearchBox(searchBox_);
      }
    }
    operation->SetBoundaryContacts(true);
    operation->Prepare();
    operation->Run();

    pointCount_ = operation->GetNumberOfPoints();
    reportedCurveCount_ = operation->GetNumberOfCurves();
    zoneCount_ = operation->GetNumberOfSurfaces();
    curveCount_ = 0;
    // The curves are counted by walking them. This count, not the reported one, sizes the index
    // arrays and bounds the reading loop below. The walk uses up the iteration, so BeginningCurve
    // is called again before the curves are read.
    operation->BeginningCurve();
    while (operation->NextCurve()) ++curveCount_;

    if (pointCount_ == 0 && reportedCurveCount_ == 0 && zoneCount_ == 0) {
      hasSolutions_ = 0;
      // This return bypasses the release at the end of the method, so the operator is removed
      // here.
      operation->Remove();
      return;
    }
    hasSolutions_ = 1;

    operation->BeginningPoint();
    while (operation->NextPoint()) {
      // Each solution adds two entries, surface 1 first. CreateIntersectionObjects relies on this
      // order when it reads solution i at 2i-1 and 2i; the signs and crossings of the curves
      // follow the same layout.
      points_.Append(operation->GetPoint(surface1));
      points_.Append(operation->GetPoint(surface2));
    }

    operation->BeginningCurve();
    for (int k = 0; k < curveCount_ && operation->NextCurve(); ++k) {
      KyrEdgeCurve* curve = operation->GetEdgeCurve();
      edgeCurves_.Append(curve);
      signs_.Append(operation->GetIntersectionSign(surface1));
      signs_.Append(operation->GetIntersectionSign(surface2));
      crossings_.Append(operation->GetIntersectionCrossing(surface1));
      crossings_.Append(operation->GetIntersectionCrossing(surface2));
      // The index arrays are allocated at the first curve, for the walked count. The loop bound k
      // < curveCount_ keeps the writes below inside them.
      if (k == 0) AllocateIndices(curveCount_);
      int start = -1, end = -1;
      operation->GetStartingPointsIndex(start, end);
      startIndices_[k] = start;
      endIndices_[k] = end;
      // The test comes after the storing, so the entries of a null curve are already in the lists
      // when the error is raised.
      if (!curve) {
        TraceNullCurve();
        KyrSubdBlockThrowInternalError();
      }
    }

    operation->BeginningSurface();
    for (int z = 0; z < zoneCount_ && operation->NextSurface(); ++z) {
      std::vector<KyrEdgeCurve*> curves;
      std::vector<short> orientations;
      std::vector<int> starts, ends;
      short orientation1 = 0, orientation2 = 0;
      operation->GetSurfaceBoundaries(curves, orientations, orientation1, orientation2, starts,
                                      ends);
      if (z == 0) AllocateZones(zoneCount_);
      zoneOrientations1_[z] = orientation1;
      zoneOrientations2_[z] = orientation2;
      const int n = static_cast<int>(curves.size());
      // The boundary curves of all zones go into one flat list, and this count tells how many
      // belong to zone z. Zones of 3 and 2 curves fill entries 1 to 3 and 4 to 5.
      boundaryCounts_[z] = n;
      for (KyrEdgeCurve* curve : curves) {
        if (!curve) KyrSubdBlockThrowInternalError();
        boundaryCurves_.Append(curve);
      }
      if (n > 0) {
        boundaryOrientations_[z] = new int16_t[n];
        // One block holds both index lists: for n = 3 the starts are at 0 to 2 and the ends at 3
        // to 5. The end pointer points inside the block and must not be freed by itself.
        boundaryStartIndices_[z] = new int32_t[2 * static_cast<std::size_t>(n)];
        boundaryEndIndices_[z] = boundaryStartIndices_[z] + n;
        for (int j = 0; j < n; ++j) {
          // A list shorter than the curve list is padded, with 0 for an orientation and -1 for an
          // index, so the arrays have n set entries.
          boundaryOrientations_[z][j] = j < static_cast<int>(orientations.size()) ? orientations[j] : 0;
          boundaryStartIndices_[z][j] = j < static_cast<int>(starts.size()) ? starts[j] : -1;
          boundaryEndIndices_[z][j] = j < static_cast<int>(ends.size()) ? ends[j] : -1;
        }
      }
    }
  } catch (...) {
    // The operator is a plain pointer, so an error has to release it here before it passes on.
    operation->Remove();
    throw;
  }
  operation->Remove();
}

void KyrSubdInterFaceFace::DiscretizeBoxUV(KyrSurface* surface, KyrSurLimits* limits, int level) {
  if (!limits || !surface) return;
  KyrSurface* canonical = surface->GetCanonicalSurface();
  if (!canonical) return;
  bool discretize = false;
  // The main threshold is tested first. With overrides of 20 for it and 10 for the first step,
  // level 25 discretises all canonical surfaces but the two excluded types, level 15 just the one
  // type named below, and level 5 none.
  if (level >= DiscretizeThreshold()) {
    discretize = !canonical->IsATypeOf(0x6051005) && !canonical->IsATypeOf(0x6053005);
  } else if (level >= DiscretizeStep1Threshold()) {
    discretize = canonical->IsATypeOf(0x6090004) != 0;
  }
  if (discretize) KyrSubdBooleanOperators::DiscretizeSurLimitsRespectingMaxLimits(*surface, *limits, 1);
}
