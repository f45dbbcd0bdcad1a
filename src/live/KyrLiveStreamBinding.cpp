// The stream's constructors of the live-body implementation classes: a reader makes each
// manifold record's object through its class's creation entry, by the record type the class
// writes.

#include <mutex>

#include "KyrBoneChamferOrx.h"
#include "KyrBoneFilletOrx.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOrx.h"
#include "KyrConeManifoldOrx.h"
#include "KyrContextualManifoldGroupOrx.h"
#include "KyrCylinderManifoldOrx.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDistanceHVertexOrx.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrHEdgeOrx.h"
#include "KyrHierarchicalManifoldGroupOrx.h"
#include "KyrIntersectionHVertexOrx.h"
#include "KyrJointChamferOrx.h"
#include "KyrJointFilletOrx.h"
#include "KyrOrxStreamBinder.h"
#include "KyrPlaneManifoldOrx.h"
#include "KyrRatioHVertexOrx.h"
#include "KyrSphereManifoldOrx.h"
#include "KyrSubdivisionManifoldOrx.h"
#include "KyrTorusManifoldOrx.h"
#include "KyrVqClassMacros.h"

namespace {
// Gives every class a plain function of one signature, so that they fit in one table. The wrapper
// turns the object that CreationOrx answers into the KyrBaseUnknown pointer the binder's
// constructors return.
template <class Cls>
KyrBaseUnknown* Make(KyrOrxContainer* container) {
  return KyrVqCreationOrx(Cls::CreationOrx(container));
}

// The record types are those each class's GetType answers (KYR_LIVE_DEFINE_CONCRETE).
void RegisterLiveClasses() {
  // Repeated or concurrent calls fill the binder a single time. Should a registration throw, the
  // flag stays unset and the next call starts again from the first entry.
  static std::once_flag once;
  std::call_once(once, [] {
    struct Entry {
      int type;
      KyrOrxStreamBinder::Constructor constructor;
    };
    // The types mix decimal and hexadecimal: 0x213 is 531, 0x245 is 581, 0x249 is 585 and 0x24a is
    // 586, so none collides with the 540 to 576 rows. A number changed here alone would no longer
    // match the records its class writes.
    const Entry entries[] = {
        {540, &Make<KyrDatumManifoldOrx>},
        {550, &Make<KyrBoneFilletOrx>},
        {551, &Make<KyrJointFilletOrx>},
        {552, &Make<KyrBoneChamferOrx>},
        {553, &Make<KyrHEdgeOrx>},
        {554, &Make<KyrIntersectionHVertexOrx>},
        {555, &Make<KyrRatioHVertexOrx>},
        {556, &Make<KyrDistanceHVertexOrx>},
        {557, &Make<KyrDraftManifoldOrx>},
        {558, &Make<KyrButtonManifoldOrx>},
        {559, &Make<KyrJointChamferOrx>},
        {571, &Make<KyrSubdivisionManifoldOrx>},
        {572, &Make<KyrPlaneManifoldOrx>},
        {573, &Make<KyrCylinderManifoldOrx>},
        {574, &Make<KyrSphereManifoldOrx>},
        {575, &Make<KyrConeManifoldOrx>},
        {576, &Make<KyrTorusManifoldOrx>},
        {0x213, &Make<KyrCellManifoldOrx>},
        {0x245, &Make<KyrContextualManifoldGroupOrx>},
        {0x249, &Make<KyrHierarchicalManifoldGroupOrx>},
        {0x24a, &Make<KyrCellManifoldGroupOrx>},
    };
    for (const Entry& e : entries) KyrOrxStreamBinder::RegisterConstructor(e.type, e.constructor);
  });
}

// Initialising this constant runs the registration at load. Only the function's address is handed
// over at that point; the table is entered when RegisterLiveClasses is called.
const bool gBindingRegistered = [] {
  KyrOrxStreamBinder::RegisterBinding(&RegisterLiveClasses);
  return true;
}();
}  // namespace
