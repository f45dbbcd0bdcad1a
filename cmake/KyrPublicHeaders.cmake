# The headers of the library that a caller includes: the bodies and their cells, the operators
# a program runs on them, the checkers, the box maker and the measures. The installed headers are
# these and every header of src/ they include, found by the compiler (KyrInstallHeaders.cmake);
# the platform's headers are installed whole.
set(KYR_PUBLIC_HEADERS
  # Bodies, their cells and domains.
  KyrOrxTopologyImpl.h KyrVqBody.h KyrVqLump.h KyrVqVolume.h KyrVqShell.h KyrVqFace.h
  KyrVqLoop.h KyrVqWire.h KyrVqEdge.h KyrVqVertex.h KyrSubdArrayVqShellP.h
  # Making and measuring bodies.
  KyrBoxesBuilder.h KyrMakeCylinder.h KyrMakeCone.h KyrMakeSphere.h KyrMakeTorus.h
  KyrSolidMeasures.h KyrTopMergeBodies.h
  KyrVqSmartBodyDuplicator.h
  # The operators and the data they run under.
  KyrTopBooleanOperator.h KyrTopologicalOperator.h KyrTopData.h
  # The checkers and the comparison of bodies.
  KyrVqLog.h KyrCreateBodyChecker.h KyrCheckerBody.h KyrExplicitCheckOperator.h
  KyrExplicitReport.h KyrCompareTopoContext.h)
