#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"

class KyrRawCollint;
class KyrtfoQueue;

/// The active operator chains, filled at run time by the operator chains (exported).
extern KyrListPtrKyrOrxChain KyrOrxChain_ActiveChains;

/// The static containers, keys and constants that the library makes when it is loaded, kept in
/// one place for the subsystems that use them; their users reach them here. The containers are
/// constructed empty and destroyed at unload in the reverse order of their construction.
class KyrVqStartUpStatics {
 public:
  /// The work queue of bars of the subdivision engine's three-dimensional bar graph.
  static KyrtfoQueue& BarWorkQueue();
  /// The integer collection of the attribute propagation engine.
  static KyrRawCollint& AttributePropagationIntegers();
  /// The debug-file keys of "PersistentInfra" and of "tfoFPS" (TFOFileSubscribe at load).
  static int PersistentInfraFileKey();
  static int FrameRateFileKey();
  /// The two angular limits of the extrusion recognition: 30 and 15 degrees, in radians.
  static double ExtrusionAngleLimit30();
  static double ExtrusionAngleLimit15();
  /// The platform's number of this library in its list of modeler libraries, declared loaded
  /// at load (KyrOrxDeclareLibraryLoading).
  static constexpr int kLibraryNumber = 6;
};
