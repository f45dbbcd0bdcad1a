#include <memory>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSurParam.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"

// The face's own centre-parameter estimate and the inside point of the boolean toolbox are
// what this member is made of; neither exists yet.
void KyrVqTools::EstimateCenterParamOnFace(KyrFace* face, KyrSurParam&) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KYR_NOT_YET_BUILT("KyrVqTools::EstimateCenterParamOnFace");
}

// The face nearest to the middle of the shell's box stands for the shell; the resolution keeps
// the first of several faces at the same distance, whatever rounding separates them.
void KyrVqTools::EstimateCenterParamOnShell(KyrShell* shell, KyrFace*& face,
                                            KyrSurParam& parameter) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  if (!vqShell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const KyrMathBox box = vqShell->GetBoundingBox();
  const KyrMathPoint centre = box.GetLow() + (box.GetHigh() - box.GetLow()) * 0.5;
  KyrGeoFactory* factory = vqShell->GetFactory();
  const double resolution = factory ? factory->GetResolution() : 0.0;

  face = nullptr;
  double best = 0.0;
  const std::unique_ptr<KyrCellHashTable> faces(vqShell->GetAllCells(2));
  for (int i = 0; faces && i < faces->Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(faces->Get(i));
    if (!cell) continue;
    KyrMathPoint point;
    cell->EstimateCenter(point);
    const double distance = point.DistanceTo(centre);
    if (!face || best - resolution > distance) {
      face = static_cast<KyrFace*>(faces->Get(i));
      best = distance;
    }
  }
  if (face) EstimateCenterParamOnFace(face, parameter);
}
