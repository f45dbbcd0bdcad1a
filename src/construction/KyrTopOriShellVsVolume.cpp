#include "KyrTopOriShellVsVolume.h"

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdLBConfusionTreatment.h"
#include "KyrVqShell.h"

int16_t KyrTopOriShellVsVolume(KyrGeoFactory* factory, KyrShell* shell,
                               const KyrSoftwareConfiguration* configuration) {
  if (!factory || !shell) return 0;
  KyrVqShell* vq = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  if (!vq) return 0;
  KyrSubdArrayBoundingFaceP faces(6);
  KyrSubdArrayBoolean orientations(6);
  vq->GetCopyOfFacesAndOri(faces, orientations);
  // Faces without engine face take no part.
  std::vector<KyrSubdBoundingFace*> list;
  std::vector<int> signs;
  for (int i = 0; i < faces.GetCount(); ++i) {
    if (!faces[i]) continue;
    list.push_back(faces[i]);
    signs.push_back(static_cast<int>(orientations[i]));
  }
  const int count = static_cast<int>(list.size());
  if (count == 0) return 2;
  KyrSubdBoundingBox* onSupport = vq->CalculateBoxOnSupport();
  KyrSubdBoundingBoxXYZ* box = onSupport ? onSupport->GetBoxXYZ() : nullptr;
  if (!box) KyrSubdBlockThrowInternalError();
  // A face whose ray cannot decide leaves the answer to the next one.
  for (int i = 0; i < count; ++i) {
    KyrSubdLBConfusionTreatment classifier(factory, box->GetBox(), list.data(), count, list[i],
                                           signs[i], factory->GetResolution(),
                                           const_cast<KyrSoftwareConfiguration*>(configuration));
    classifier.Run();
    // The ray answers 1 for a face pointing into the volume: the shell is then reversed
    // against the volume it bounds.
    const int answer = classifier.GetResult();
    if (answer == 1 || answer == -1) return static_cast<int16_t>(-answer);
  }
  return 2;
}
