#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrDeclarativeContext;
class KyrPGMDRepBehavior;
class KyrSoftwareConfiguration;

/// The base set of recognition agents of a declarative application, and the recognition type
/// codes that go with it (0 canonic, 3 fillet, 1 chamfer, 4 hole, 8 the further kind of
/// application 10). Statuses: 0, or 0x80004005 after the appends the application allows.
class KyrDeclarativeAgentCreatorUtil {
 public:
  KyrDeclarativeAgentCreatorUtil() = delete;

  /// The agents of the application of `behavior`, with its declarative context.
  static long GenerateAgents(KyrSoftwareConfiguration* configuration, KyrPGMDRepBehavior* behavior,
                             KyrListPtrKyrDeclarativeManifoldAgent* agents);
  static long GenerateAgents(KyrSoftwareConfiguration* configuration,
                             KyrDeclarativeContext* context, int application, int originModeler,
                             KyrListPtrKyrDeclarativeManifoldAgent* agents);
  static long GenerateAgentRecognitionType(int application, KyrRawCollint* types);

 private:
  static long GenerateBaseAgents(KyrSoftwareConfiguration* configuration, int application,
                                 KyrListPtrKyrDeclarativeManifoldAgent* agents,
                                 KyrRawCollint* types);
};
