// Solution points of the edge/edge operators that ran on copies in a target factory, copied
// back among the engine's objects.

#include "KyrSubdSolutionCopies.h"

#include "KyrCloneManager.h"
#include "KyrEdgeCurve.h"
#include "KyrExtCloneManager.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"

KyrOrxObject* KyrSubdImageOrSelf(KyrCloneManager* manager, KyrOrxObject* object) {
  if (!manager || !object) return object;
  KyrOrxObject* image = manager->ReadImage(object);
  return image ? image : object;
}

void KyrSubdCopySolutionPoints(KyrCloneManager* manager,
                               std::initializer_list<KyrOrxObject*> sources,
                               std::initializer_list<KyrPointOnEdgeCurve**> points) {
  KyrSubdCopySolutionPoints(manager, sources, points, nullptr);
}

// The work runs in three steps: the way back is recorded in `back`, one run copies the points and
// the merged curve together, then each caller pointer is swapped for its copy.
void KyrSubdCopySolutionPoints(KyrCloneManager* manager,
                               std::initializer_list<KyrOrxObject*> sources,
                               std::initializer_list<KyrPointOnEdgeCurve**> points,
                               KyrEdgeCurve** merged) {
  if (!manager || (merged && !*merged)) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = nullptr;
  // Outside a session the configuration stays null.
  if (!KyrSubdSession::IsOutsideAnySubdSession())
    if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
      configuration = parameters->_SoftwareConfiguration;
  KyrCloneManager back(GetFactory(), KyrCloneManager::kCloneType, configuration);
  if (KyrExtCloneManager* extension = manager->GetExtCloneManager())
    extension->FillCloneWithReverseAssoc(back);
  // These pairs must be in place before Run. With source curve C and its image D, `back` holds D
  // to C, so a point on D comes back on C and not on a new copy of D. A source without an image is
  // skipped.
  for (KyrOrxObject* source : sources) {
    if (!source) continue;
    if (KyrOrxObject* image = manager->ReadImage(source)) back.Add(image, source);
  }
  for (KyrPointOnEdgeCurve** point : points) {
    if (!point || !*point) KyrSubdBlockThrowInternalError();
    back.Add(*point);
  }
  if (merged) back.Add(*merged);
  back.Run();
  if (merged) {
    auto* copy = dynamic_cast<KyrEdgeCurve*>(back.ReadImage(*merged));
    if (!copy) KyrSubdBlockThrowInternalError();
    // Recorded before the pointer is overwritten, while `*merged` still names the target factory's
    // object: `manager` then answers that object as the image of the copy, as it does for the
    // sources.
    manager->Add(copy, *merged);
    *merged = copy;
  }
  // List each pointer once, since a second visit would look up the copy and not the original
  // point.
  for (KyrPointOnEdgeCurve** point : points) {
    auto* copy = dynamic_cast<KyrPointOnEdgeCurve*>(back.ReadImage(*point));
    if (!copy) KyrSubdBlockThrowInternalError();
    manager->Add(copy, *point);
    *point = copy;
  }
}
