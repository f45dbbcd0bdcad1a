#include "KyrOrxVersionLevels.h"

// Written by tools/gen/gen_version_levels.py. Do not edit.

#include <algorithm>
#include <cstring>

const int KyrOrxVersionLevel_ = 100;
const int KyrOrxVersionLevel_AdvancedFilletRecognizerFix = 110;
const int KyrOrxVersionLevel_AdvancedRecog_RoundValues2 = 120;
const int KyrOrxVersionLevel_AdvancedRecog_SharpnessTolerance = 130;
const int KyrOrxVersionLevel_AllOperators_NewPersistentCells = 140;
const int KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV1 = 150;
const int KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV2 = 160;
const int KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV4 = 170;
const int KyrOrxVersionLevel_AllOrx_DeploySoftwareConfigurationV7 = 180;
const int KyrOrxVersionLevel_ApproxChamferShapeDifference = 190;
const int KyrOrxVersionLevel_AreGeometricalyEqual_Level2 = 200;
const int KyrOrxVersionLevel_AutoCheck_DiffMathBoxFilter = 210;
const int KyrOrxVersionLevel_AutoCheck_EraseAtEnd = 220;
const int KyrOrxVersionLevel_AutoCheck_FilterIntersectionOnInputBody = 230;
const int KyrOrxVersionLevel_AutoCheck_GeometricValidationForIV = 240;
const int KyrOrxVersionLevel_AutoCheck_NoCutting = 250;
const int KyrOrxVersionLevel_AutoCheck_NoIsoDim = 260;
const int KyrOrxVersionLevel_AutoCheck_TooLargeIntersection = 270;
const int KyrOrxVersionLevel_AutoDraft_Juniper = 280;
const int KyrOrxVersionLevel_BFE_DetectAutoIntersections = 290;
const int KyrOrxVersionLevel_BFE_EventuallyChangeIVsContainers = 300;
const int KyrOrxVersionLevel_BFE_IncompGeoDueTo_IVsLinkedToCLVs = 310;
const int KyrOrxVersionLevel_BFE_ResetTouchedForLoopsOfSharedFaces = 320;
const int KyrOrxVersionLevel_BFE_UpdateHTableAllCells = 330;
const int KyrOrxVersionLevel_BRepToDRep_VariableRecognition_CNS = 340;
const int KyrOrxVersionLevel_BestPersistentJournalCreationOrders = 350;
const int KyrOrxVersionLevel_BodyHealer_AvoidShortEdges = 360;
const int KyrOrxVersionLevel_BodyHealer_MultipleFixes = 370;
const int KyrOrxVersionLevel_BodyHealer_RemoveGapsKeepingCurves = 380;
const int KyrOrxVersionLevel_BodyHealer_ResultCleaning = 390;
const int KyrOrxVersionLevel_BodyHealer_UpdateFacesAfterSimplifyECrv = 400;
const int KyrOrxVersionLevel_BooleanArtifactsCleaner_MoveOnBorder_Fix = 710;
const int KyrOrxVersionLevel_BooleanCallsOneSimplif = 410;
const int KyrOrxVersionLevel_BooleanDeltaMigration = 6680;
const int KyrOrxVersionLevel_BooleanFace_CommonEdge = 420;
const int KyrOrxVersionLevel_BooleanFace_ConfusedEdge = 430;
const int KyrOrxVersionLevel_BooleanFace_JournalInter = 440;
const int KyrOrxVersionLevel_BooleanFace_NoSimplifOption = 450;
const int KyrOrxVersionLevel_BooleanFace_ThroughCompatible = 2100;
const int KyrOrxVersionLevel_BooleanFastRun_CleanDirtyJournal = 460;
const int KyrOrxVersionLevel_BooleanFastRun_CurveFilterEvolution = 470;
const int KyrOrxVersionLevel_BooleanFastRun_ExpandPADAsNeeded = 480;
const int KyrOrxVersionLevel_BooleanFastRun_FixChangeContainer = 490;
const int KyrOrxVersionLevel_BooleanFastRun_FixSetIsScar = 500;
const int KyrOrxVersionLevel_BooleanFastRun_FixSharedPersistent = 510;
const int KyrOrxVersionLevel_BooleanFastRun_KeepSharedObjects = 520;
const int KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment = 530;
const int KyrOrxVersionLevel_BooleanFastRun_OptimMakeInter = 540;
const int KyrOrxVersionLevel_BooleanFastRun_Perfos = 550;
const int KyrOrxVersionLevel_BooleanFastRun_PropagSymetry = 560;
const int KyrOrxVersionLevel_BooleanFastRun_RetardShellTouching = 570;
const int KyrOrxVersionLevel_BooleanFastRun_SetToTouched = 580;
const int KyrOrxVersionLevel_BooleanFastRun_StabilizeSkinPositioning = 590;
const int KyrOrxVersionLevel_BooleanFastRun_TouchingFacesIntersect = 600;
const int KyrOrxVersionLevel_BooleanFastRun_UseInterFaceFace = 610;
const int KyrOrxVersionLevel_BooleanHealer_AcceptTangencyInsideGap = 620;
const int KyrOrxVersionLevel_BooleanHealer_CreateValidShells = 630;
const int KyrOrxVersionLevel_BooleanHealer_DontLooseFaces = 640;
const int KyrOrxVersionLevel_BooleanWire_SimplifyEdgeCurves = 650;
const int KyrOrxVersionLevel_Boolean_AbsorbAndRemoveInter = 660;
const int KyrOrxVersionLevel_Boolean_AdjacentPositionOnConfusionBorder = 670;
const int KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins = 680;
const int KyrOrxVersionLevel_Boolean_AlwaysUseInternalJournal = 690;
const int KyrOrxVersionLevel_Boolean_ArtifactsCleaner = 700;
const int KyrOrxVersionLevel_Boolean_BoundaryOverlap = 720;
const int KyrOrxVersionLevel_Boolean_CellTrackerCorrectOutputs = 2000;
const int KyrOrxVersionLevel_Boolean_CheckReportSelection = 730;
const int KyrOrxVersionLevel_Boolean_CheckReportSelectionForVolumic = 740;
const int KyrOrxVersionLevel_Boolean_ConfusionPositioningFix1 = 750;
const int KyrOrxVersionLevel_Boolean_ConfusionPositioningFix2 = 760;
const int KyrOrxVersionLevel_Boolean_ConfusionPositioningFix3 = 770;
const int KyrOrxVersionLevel_Boolean_CouplingOnPointSolution = 780;
const int KyrOrxVersionLevel_Boolean_DeactivateKyrMultiPADSharing = 790;
const int KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop = 800;
const int KyrOrxVersionLevel_Boolean_DegenerateInLightMerge = 810;
const int KyrOrxVersionLevel_Boolean_DestroyDegenerated = 820;
const int KyrOrxVersionLevel_Boolean_DestroyDegeneratedMergeKyrVqVertices = 830;
const int KyrOrxVersionLevel_Boolean_DisconnectMoveOn = 840;
const int KyrOrxVersionLevel_Boolean_DisconnectMoveOn2 = 850;
const int KyrOrxVersionLevel_Boolean_DontIncreaseBoxUVinModel = 860;
const int KyrOrxVersionLevel_Boolean_DontSimplifyNonScarEdges = 870;
const int KyrOrxVersionLevel_Boolean_DuplicateOnVertex = 880;
const int KyrOrxVersionLevel_Boolean_EdgeCurveRepair = 890;
const int KyrOrxVersionLevel_Boolean_EdgeDegeneration = 900;
const int KyrOrxVersionLevel_Boolean_EdgeDeleteinJournalToo = 910;
const int KyrOrxVersionLevel_Boolean_EdgeVsIE_NewValidityCriteriaForMixedSol = 920;
const int KyrOrxVersionLevel_Boolean_EqualAdjacentCut = 930;
const int KyrOrxVersionLevel_Boolean_ErasePoint66 = 940;
const int KyrOrxVersionLevel_Boolean_ErrorInPropagDegenerateVertex = 950;
const int KyrOrxVersionLevel_Boolean_EventualDamnationForSkins = 960;
const int KyrOrxVersionLevel_Boolean_EventuallyShrinkCFToEdge = 970;
const int KyrOrxVersionLevel_Boolean_FEM_AddAdjacentIncompatibleEdges = 980;
const int KyrOrxVersionLevel_Boolean_FaceOrderBeforeSimplify = 990;
const int KyrOrxVersionLevel_Boolean_FixCleanTwinVertex = 1000;
const int KyrOrxVersionLevel_Boolean_FixFilterInExtrudeCaseDetection = 1010;
const int KyrOrxVersionLevel_Boolean_FixMissedConfusions = 1020;
const int KyrOrxVersionLevel_Boolean_FixWallLimitTwins = 1030;
const int KyrOrxVersionLevel_Boolean_FlattenExtend = 1040;
const int KyrOrxVersionLevel_Boolean_FlattenedFaceInJournal = 1050;
const int KyrOrxVersionLevel_Boolean_GarbageUsed = 1060;
const int KyrOrxVersionLevel_Boolean_GeneralizedFiltering = 1070;
const int KyrOrxVersionLevel_Boolean_HomogenizeCuttingsWithBordersOnDeadEnd = 1080;
const int KyrOrxVersionLevel_Boolean_HomogenizeForce = 1090;
const int KyrOrxVersionLevel_Boolean_HomogenizeInCoupling = 1100;
const int KyrOrxVersionLevel_Boolean_HomogenizeOnPoint = 1110;
const int KyrOrxVersionLevel_Boolean_IEcutByIV_RI658583 = 1120;
const int KyrOrxVersionLevel_Boolean_IncompatibilityInRelimitation_IE_CE = 1130;
const int KyrOrxVersionLevel_Boolean_IncreaseSelectionability = 1140;
const int KyrOrxVersionLevel_Boolean_InfiniteOperand = 1160;
const int KyrOrxVersionLevel_Boolean_InfiniteUV = 1150;
const int KyrOrxVersionLevel_Boolean_InterSkinMergeFromSameShell = 1170;
const int KyrOrxVersionLevel_Boolean_InterWireWireStabilize = 1180;
const int KyrOrxVersionLevel_Boolean_IntersectionsOnCommonConfused = 1190;
const int KyrOrxVersionLevel_Boolean_KeepInter = 1200;
const int KyrOrxVersionLevel_Boolean_KeepSharedObjects = 1210;
const int KyrOrxVersionLevel_Boolean_KeepUpwardLinksInsideBoundaries = 1220;
const int KyrOrxVersionLevel_Boolean_LinkIEVtxToBEInExistingVqVtx = 1230;
const int KyrOrxVersionLevel_Boolean_MissingWithContinuity = 1240;
const int KyrOrxVersionLevel_Boolean_MoveToBoundary = 1250;
const int KyrOrxVersionLevel_Boolean_MultiConfusedCLEInDIsconnection = 1260;
const int KyrOrxVersionLevel_Boolean_NewFillSkinGroup = 1270;
const int KyrOrxVersionLevel_Boolean_NewFillSkinTribe = 1280;
const int KyrOrxVersionLevel_Boolean_NoHomogenizeOnCLE = 1290;
const int KyrOrxVersionLevel_Boolean_NoHomogenizeWithConfusedFace = 1300;
const int KyrOrxVersionLevel_Boolean_NoSkinGroupPositionTreatInBuildingByFU = 1310;
const int KyrOrxVersionLevel_Boolean_NoVolumicSimplif_NewAlgo = 1320;
const int KyrOrxVersionLevel_Boolean_OBBFiltering = 1330;
const int KyrOrxVersionLevel_Boolean_OutForMultiConfused = 1340;
const int KyrOrxVersionLevel_Boolean_Perfo = 1350;
const int KyrOrxVersionLevel_Boolean_PositionSkinsAnalysingScars = 1360;
const int KyrOrxVersionLevel_Boolean_PreserveIVByIsolate = 1370;
const int KyrOrxVersionLevel_Boolean_ProgressBarCarrying = 1380;
const int KyrOrxVersionLevel_Boolean_PropagDegenerateVertex = 1390;
const int KyrOrxVersionLevel_Boolean_ProtectInter = 1400;
const int KyrOrxVersionLevel_Boolean_RI061511 = 1410;
const int KyrOrxVersionLevel_Boolean_RI274719 = 1420;
const int KyrOrxVersionLevel_Boolean_RebuildHomogenisationTable = 1430;
const int KyrOrxVersionLevel_Boolean_RelativeOriForCE = 1440;
const int KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection = 1450;
const int KyrOrxVersionLevel_Boolean_SameFaceAdjacency = 1460;
const int KyrOrxVersionLevel_Boolean_SearchInBox = 1470;
const int KyrOrxVersionLevel_Boolean_SecureSigns = 1480;
const int KyrOrxVersionLevel_Boolean_SimplifShellWithInternalWall = 1490;
const int KyrOrxVersionLevel_Boolean_SimplifyFrozen = 1500;
const int KyrOrxVersionLevel_Boolean_SingleSimplification = 1510;
const int KyrOrxVersionLevel_Boolean_SmoothVertex = 1520;
const int KyrOrxVersionLevel_Boolean_SoftwareConfig1 = 1530;
const int KyrOrxVersionLevel_Boolean_SoftwareConfigForMerge = 1540;
const int KyrOrxVersionLevel_Boolean_SplitLoop = 1550;
const int KyrOrxVersionLevel_Boolean_StabilizationsForSimplify = 1560;
const int KyrOrxVersionLevel_Boolean_SuccessiveDenegerateOnConfusedFace = 1570;
const int KyrOrxVersionLevel_Boolean_SuppressNoTrackIV = 1580;
const int KyrOrxVersionLevel_Boolean_ThrowOnMissingCrossingBetweenShells = 1590;
const int KyrOrxVersionLevel_Boolean_TransferIVToDestroy = 1600;
const int KyrOrxVersionLevel_Boolean_UpdatePOECOnIV = 1610;
const int KyrOrxVersionLevel_Boolean_VolumeDuplicationMemory = 1620;
const int KyrOrxVersionLevel_BoundaryHealer_AllowMultipleResult = 1630;
const int KyrOrxVersionLevel_BuildBodyIntersectionChainOrientWire = 1640;
const int KyrOrxVersionLevel_CannotSplitBarByUnknownConnector = 1650;
const int KyrOrxVersionLevel_CannotSplitInternalBar = 1660;
const int KyrOrxVersionLevel_CanonicGeoRec_ComputPlaneWithGridOfPoints = 1670;
const int KyrOrxVersionLevel_CellNeighbours_NonManifoldFaceOrdering = 1680;
const int KyrOrxVersionLevel_CellTrackerEnhancement_001 = 1690;
const int KyrOrxVersionLevel_ChamferGeoRecognizer_CrvDependencyArray_SameCurves = 1700;
const int KyrOrxVersionLevel_ChamferGeoRecognizer_PlaneManagement_2 = 1710;
const int KyrOrxVersionLevel_ChamferRecognizer_3SidedFaces = 1830;
const int KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2 = 1720;
const int KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2ChamferDetection = 1730;
const int KyrOrxVersionLevel_ChamferRecognizer_AvoidOtherShellContext = 1740;
const int KyrOrxVersionLevel_ChamferRecognizer_AvoidSmoothTracks = 1750;
const int KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer = 1840;
const int KyrOrxVersionLevel_ChamferRecognizer_CylinderManagement = 1760;
const int KyrOrxVersionLevel_ChamferRecognizer_DisjointTracks = 1770;
const int KyrOrxVersionLevel_ChamferRecognizer_GeoCheckOptimisation = 1850;
const int KyrOrxVersionLevel_ChamferRecognizer_HealedChamfer = 1780;
const int KyrOrxVersionLevel_ChamferRecognizer_HealedChamfers = 1790;
const int KyrOrxVersionLevel_ChamferRecognizer_InvalidFaceBoundaries = 1800;
const int KyrOrxVersionLevel_ChamferRecognizer_Matrix_Invertibility = 1810;
const int KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement = 1820;
const int KyrOrxVersionLevel_ChamferRecognizer_UnTwistFace = 1860;
const int KyrOrxVersionLevel_Chamfer_SmartJoint_CheckLinkIsContact = 1870;
const int KyrOrxVersionLevel_CheckValidityCEOfIntersectEdges = 1880;
const int KyrOrxVersionLevel_ChooseTouchDownSolution = 1890;
const int KyrOrxVersionLevel_CloseScarFromIntersect_UpdateTrackClass = 1900;
const int KyrOrxVersionLevel_Close_ThrowIfInvalid = 1910;
const int KyrOrxVersionLevel_CompareGeometry_IgnoreCurrentLimits = 1920;
const int KyrOrxVersionLevel_CompareTopology_CompareInfini = 1930;
const int KyrOrxVersionLevel_CompareTopology_FixCompareCache = 1940;
const int KyrOrxVersionLevel_CompatibleCuttings_MoveOnAfterMerge = 1950;
const int KyrOrxVersionLevel_CompatibleFull_ConfusedFaceDiscoFix = 1960;
const int KyrOrxVersionLevel_CompatibleMultiBody_EmptyInputs = 1970;
const int KyrOrxVersionLevel_Compatible_ClosedSurfacePriority = 1980;
const int KyrOrxVersionLevel_Compatible_CompletionJournal = 1990;
const int KyrOrxVersionLevel_Compatible_ConfusedISOrientation = 2010;
const int KyrOrxVersionLevel_Compatible_Create_FullShells = 2020;
const int KyrOrxVersionLevel_Compatible_Create_FullWires = 2030;
const int KyrOrxVersionLevel_Compatible_DegeneratedFaceContact = 2040;
const int KyrOrxVersionLevel_Compatible_FatEdge = 2050;
const int KyrOrxVersionLevel_Compatible_FixJournalCheck = 2140;
const int KyrOrxVersionLevel_Compatible_InputAsHelpForError = 2060;
const int KyrOrxVersionLevel_Compatible_InternalLoopStabilisation = 2070;
const int KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes = 2080;
const int KyrOrxVersionLevel_Compatible_Journal = 2090;
const int KyrOrxVersionLevel_Compatible_JournalQWV = 2110;
const int KyrOrxVersionLevel_Compatible_JournalUselessFace = 2120;
const int KyrOrxVersionLevel_Compatible_Lucarne = 2130;
const int KyrOrxVersionLevel_Compatible_MixedDimJournal = 2150;
const int KyrOrxVersionLevel_Compatible_NoAbsorbSignForEdgeAnd3Faces = 2160;
const int KyrOrxVersionLevel_Compatible_NoCloseScarForFull = 2170;
const int KyrOrxVersionLevel_Compatible_NonManifoldArtifact = 2180;
const int KyrOrxVersionLevel_Compatible_NonManifoldCase = 2190;
const int KyrOrxVersionLevel_Compatible_SimpleArtefact = 2200;
const int KyrOrxVersionLevel_Compatible_Stabilized_Orientations = 2210;
const int KyrOrxVersionLevel_Compatible_TouchVols_WithBBoxInter = 2220;
const int KyrOrxVersionLevel_Compatible_UnFollowedEdge = 2230;
const int KyrOrxVersionLevel_Compatible_Vertices = 2240;
const int KyrOrxVersionLevel_Compatible_VirtualEdgeOnClosedSurface = 2250;
const int KyrOrxVersionLevel_Compatible_VolDisco_via_DiscoEngine = 2260;
const int KyrOrxVersionLevel_Compatible_VolumeVsImmersedShell = 2270;
const int KyrOrxVersionLevel_Compatible_VolumesConnectedByFull = 2280;
const int KyrOrxVersionLevel_Compatible_WallFourFaceEdges = 2290;
const int KyrOrxVersionLevel_Compatible_WiresnotLyingOn = 2300;
const int KyrOrxVersionLevel_ConditionalNoMergeECForCE = 2310;
const int KyrOrxVersionLevel_ConfusedEdge_AbsorbOnSameSide_TooShortMC = 2320;
const int KyrOrxVersionLevel_ConfusedEdge_AbsorbRedondantFix = 2330;
const int KyrOrxVersionLevel_Connector_SimpleSolve_PropagateNoThrow = 2340;
const int KyrOrxVersionLevel_ConvexitySplitter_PerfDontCheckDuplicates = 2350;
const int KyrOrxVersionLevel_CornerFace_Perfo = 2360;
const int KyrOrxVersionLevel_Corner_MultipleConfusion = 2370;
const int KyrOrxVersionLevel_CorrectOutput_KeepOrdersCheckSharing = 2380;
const int KyrOrxVersionLevel_CreateSlotCMGroup_Robustness = 2390;
const int KyrOrxVersionLevel_CutSelfOnSkins_BetterDelayedTreatement = 2400;
const int KyrOrxVersionLevel_DRep_JointCarryContextCheck = 2410;
const int KyrOrxVersionLevel_DeclarativeOpe_CarrierVariablesLifecycle = 2420;
const int KyrOrxVersionLevel_Defeature_RibbonFilteringLvl2 = 2430;
const int KyrOrxVersionLevel_DestroyEdgeWithConfusion = 2440;
const int KyrOrxVersionLevel_DestroyUselessIV = 2450;
const int KyrOrxVersionLevel_DftrSupport1 = 2460;
const int KyrOrxVersionLevel_Disco3D_NewTreatment_Flatten = 2470;
const int KyrOrxVersionLevel_DiscoEngine_FixReductionRules = 2480;
const int KyrOrxVersionLevel_DiscoEngine_OrderedListPerf = 2490;
const int KyrOrxVersionLevel_DiscoVol_OptimizeExport = 2500;
const int KyrOrxVersionLevel_DisconnectShell_WarningNonManifold = 2510;
const int KyrOrxVersionLevel_Disconnect_ContactError = 2520;
const int KyrOrxVersionLevel_Disconnect_IterativeRewrite = 2530;
const int KyrOrxVersionLevel_Disconnect_NbOriginating = 2540;
const int KyrOrxVersionLevel_Disconnect_PerfosSelectInternalBars = 2550;
const int KyrOrxVersionLevel_Disconnect_SolutionFor6Edges = 2560;
const int KyrOrxVersionLevel_DistanceMin_BoundaryOnEdgeFace = 2570;
const int KyrOrxVersionLevel_DistanceMin_VertexFaceDist = 2580;
const int KyrOrxVersionLevel_DrfGeoForAgent = 2590;
const int KyrOrxVersionLevel_DynBoolDiff_AuthorizeSharedFaceData = 2600;
const int KyrOrxVersionLevel_DynBoolean_Smartification = 2610;
const int KyrOrxVersionLevel_DynSplit_NewJournalTreatment = 2620;
const int KyrOrxVersionLevel_EdgeCrvSimplify_TransferSharpness_Perfos = 2630;
const int KyrOrxVersionLevel_EdgeMove3D = 2640;
const int KyrOrxVersionLevel_EdgeOrder_FPControl = 2650;
const int KyrOrxVersionLevel_EdgePropag_Curvature = 2660;
const int KyrOrxVersionLevel_EdgePropag_NonManifold = 2670;
const int KyrOrxVersionLevel_EdgePropagation_NoAmbiguityForC2 = 2680;
const int KyrOrxVersionLevel_EdgePropagation_SetTol = 2690;
const int KyrOrxVersionLevel_EdgeSharpness_UseSides = 2700;
const int KyrOrxVersionLevel_EdgeSharpness_WrongPropagate_IR156822 = 2710;
const int KyrOrxVersionLevel_Edge_GlobalSharpnessNew = 2720;
const int KyrOrxVersionLevel_EliminateDegeneratedEdge_New = 2730;
const int KyrOrxVersionLevel_ErrorInManifolder = 2740;
const int KyrOrxVersionLevel_Extremum_SemiErasedCLE = 2750;
const int KyrOrxVersionLevel_Extrude_AllowIntersectingInDeadEnd = 2760;
const int KyrOrxVersionLevel_Extrude_FullCellsTreatmentCorrected = 2770;
const int KyrOrxVersionLevel_ExtrusionsReK_ = 2780;
const int KyrOrxVersionLevel_ExtrusionsReK_AgTol = 2790;
const int KyrOrxVersionLevel_ExtrusionsReK_AgentSlot = 2800;
const int KyrOrxVersionLevel_ExtrusionsReK_AgentSlotFaces = 2810;
const int KyrOrxVersionLevel_ExtrusionsReK_AnalyzerContext = 2820;
const int KyrOrxVersionLevel_ExtrusionsReK_AvoidChmfExtr = 2830;
const int KyrOrxVersionLevel_ExtrusionsReK_BifuHoles = 2840;
const int KyrOrxVersionLevel_ExtrusionsReK_BifuSupps = 2850;
const int KyrOrxVersionLevel_ExtrusionsReK_ConcaveSteps = 2860;
const int KyrOrxVersionLevel_ExtrusionsReK_ConePpg = 2870;
const int KyrOrxVersionLevel_ExtrusionsReK_ConfusedNotch = 2880;
const int KyrOrxVersionLevel_ExtrusionsReK_Confusion1 = 2890;
const int KyrOrxVersionLevel_ExtrusionsReK_Confusion2 = 2900;
const int KyrOrxVersionLevel_ExtrusionsReK_CplxDecl = 2910;
const int KyrOrxVersionLevel_ExtrusionsReK_Cvxity = 2920;
const int KyrOrxVersionLevel_ExtrusionsReK_CylCcvs = 2930;
const int KyrOrxVersionLevel_ExtrusionsReK_DSkiCvxity = 2940;
const int KyrOrxVersionLevel_ExtrusionsReK_Deco1 = 2950;
const int KyrOrxVersionLevel_ExtrusionsReK_Deco2 = 2960;
const int KyrOrxVersionLevel_ExtrusionsReK_DecoCV = 2970;
const int KyrOrxVersionLevel_ExtrusionsReK_DecoFlt = 2980;
const int KyrOrxVersionLevel_ExtrusionsReK_Decoration = 2990;
const int KyrOrxVersionLevel_ExtrusionsReK_DrfAg = 3000;
const int KyrOrxVersionLevel_ExtrusionsReK_DrfGeo = 3010;
const int KyrOrxVersionLevel_ExtrusionsReK_DrfPln = 3020;
const int KyrOrxVersionLevel_ExtrusionsReK_DrfPlnFlt = 3030;
const int KyrOrxVersionLevel_ExtrusionsReK_DrfPpg = 3040;
const int KyrOrxVersionLevel_ExtrusionsReK_DuplInSki = 3050;
const int KyrOrxVersionLevel_ExtrusionsReK_EndMigr = 3060;
const int KyrOrxVersionLevel_ExtrusionsReK_Extract = 3070;
const int KyrOrxVersionLevel_ExtrusionsReK_FilletAutoX = 3080;
const int KyrOrxVersionLevel_ExtrusionsReK_FilletModDecl = 3090;
const int KyrOrxVersionLevel_ExtrusionsReK_Fix = 3100;
const int KyrOrxVersionLevel_ExtrusionsReK_Flat = 3110;
const int KyrOrxVersionLevel_ExtrusionsReK_Free1 = 3120;
const int KyrOrxVersionLevel_ExtrusionsReK_ImmersiveType = 3130;
const int KyrOrxVersionLevel_ExtrusionsReK_Local = 3140;
const int KyrOrxVersionLevel_ExtrusionsReK_LocalForAgent = 3150;
const int KyrOrxVersionLevel_ExtrusionsReK_NMF1 = 3160;
const int KyrOrxVersionLevel_ExtrusionsReK_NMF2 = 3170;
const int KyrOrxVersionLevel_ExtrusionsReK_NoThrow = 3180;
const int KyrOrxVersionLevel_ExtrusionsReK_NullVertexFailure = 3190;
const int KyrOrxVersionLevel_ExtrusionsReK_PHoles1 = 3200;
const int KyrOrxVersionLevel_ExtrusionsReK_PHoles2 = 3210;
const int KyrOrxVersionLevel_ExtrusionsReK_Perf = 3220;
const int KyrOrxVersionLevel_ExtrusionsReK_RecognizerContext = 3230;
const int KyrOrxVersionLevel_ExtrusionsReK_SkinReuse = 3240;
const int KyrOrxVersionLevel_ExtrusionsReK_SlotTriTgt = 3250;
const int KyrOrxVersionLevel_ExtrusionsReK_SplitSkin = 3260;
const int KyrOrxVersionLevel_ExtrusionsReK_TapperedGeo = 3270;
const int KyrOrxVersionLevel_ExtrusionsReK_TapperedHoles = 3280;
const int KyrOrxVersionLevel_FaceAnalyzer_BoneFilleEnhancement = 3290;
const int KyrOrxVersionLevel_FaceAnalyzer_Diff_Fillet_Cylinder_ModeGeo = 3300;
const int KyrOrxVersionLevel_FaceAnalyzer_FacesSupports_AllModes = 3310;
const int KyrOrxVersionLevel_FaceAnalyzer_FilterFillet = 3320;
const int KyrOrxVersionLevel_FaceAnalyzer_JointSupports = 3330;
const int KyrOrxVersionLevel_FaceAnalyzer_MultiSupport = 3340;
const int KyrOrxVersionLevel_FaceAnalyzer_OffsetRadius = 3350;
const int KyrOrxVersionLevel_FaceAnalyzer_Perfo = 3360;
const int KyrOrxVersionLevel_FaceAnalyzer_SupportRibbons = 3370;
const int KyrOrxVersionLevel_FaceAnalyzer_Supports_GeoMode = 3380;
const int KyrOrxVersionLevel_FaceAnalyzer_Supports_GeoMode2 = 3390;
const int KyrOrxVersionLevel_FaceAnalyzer_Tolerance = 3400;
const int KyrOrxVersionLevel_FaceDisco_AdditionalFlattenDetection = 3410;
const int KyrOrxVersionLevel_FaceDisconnect_TreatStrangledFace = 3420;
const int KyrOrxVersionLevel_FaceOperator_SeparateInputsAndCalc = 3430;
const int KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans = 7940;
const int KyrOrxVersionLevel_FaceOrder_ErrorSort1 = 3450;
const int KyrOrxVersionLevel_FaceOrder_NewEqualIndexSort = 3440;
const int KyrOrxVersionLevel_FaceOrder_StabilizeSort = 3460;
const int KyrOrxVersionLevel_FastFillet_PerfoImprovement_JournalTreatments = 3470;
const int KyrOrxVersionLevel_FastFillet_PerfoImprovement_PartitioningComputation = 3480;
const int KyrOrxVersionLevel_FeatureRecog_BitangentMaxAngle = 3490;
const int KyrOrxVersionLevel_FeatureRecog_RibbonSeedsSharedSorter = 4130;
const int KyrOrxVersionLevel_FilletDRep_HEdgeOrientationConvention = 3500;
const int KyrOrxVersionLevel_FilletDRep_VariableManipulationRobustness_1 = 3510;
const int KyrOrxVersionLevel_FilletGeoRec_CheckG2Test_TransverseBorders = 3520;
const int KyrOrxVersionLevel_FilletRecog_AdvancedSphereTreatment = 3530;
const int KyrOrxVersionLevel_FilletRecog_AlwaysAllowSameBoneIfSameCM = 3540;
const int KyrOrxVersionLevel_FilletRecog_BitangentCircleFilletAsVariable = 3550;
const int KyrOrxVersionLevel_FilletRecog_BoneSupportSiding = 3560;
const int KyrOrxVersionLevel_FilletRecog_BoneWithCutoutCrossing = 3570;
const int KyrOrxVersionLevel_FilletRecog_BonesTypesOrdering = 3580;
const int KyrOrxVersionLevel_FilletRecog_BorderAnalyzer_TransInCaseOfInversion = 3590;
const int KyrOrxVersionLevel_FilletRecog_CFR_Robustness = 3600;
const int KyrOrxVersionLevel_FilletRecog_CheckMinRadiusInLogicalRecognizer = 3610;
const int KyrOrxVersionLevel_FilletRecog_CheckSupportSharpnessInCompleteSkeleton = 3620;
const int KyrOrxVersionLevel_FilletRecog_CompleteSkeletonRadiusValidity_Drop1 = 3630;
const int KyrOrxVersionLevel_FilletRecog_CompleteSkeleton_Robustness1 = 3640;
const int KyrOrxVersionLevel_FilletRecog_CompleteSkeleton_Robustness2 = 3650;
const int KyrOrxVersionLevel_FilletRecog_ComplexJointSplit = 3660;
const int KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_Drop2 = 3670;
const int KyrOrxVersionLevel_FilletRecog_ConeFilletFiltering = 3680;
const int KyrOrxVersionLevel_FilletRecog_CrossedSetbackJoint = 3690;
const int KyrOrxVersionLevel_FilletRecog_DefeaturingCastedRobustness1 = 3700;
const int KyrOrxVersionLevel_FilletRecog_DoNotCountJointSupports = 3710;
const int KyrOrxVersionLevel_FilletRecog_EnablePairingDetection = 3720;
const int KyrOrxVersionLevel_FilletRecog_EvalConvexity = 3730;
const int KyrOrxVersionLevel_FilletRecog_HGeomForNonFilletInVarFillet = 3740;
const int KyrOrxVersionLevel_FilletRecog_ImprovedCompleteSkeletonRadiusCheck = 3750;
const int KyrOrxVersionLevel_FilletRecog_InfraJointOrderFromCreator = 3760;
const int KyrOrxVersionLevel_FilletRecog_JointContextDetectionImprovement = 3770;
const int KyrOrxVersionLevel_FilletRecog_JointMergePropag = 3780;
const int KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter = 3790;
const int KyrOrxVersionLevel_FilletRecog_JointTypingInRibbonSorter_Drop2 = 3800;
const int KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing = 3810;
const int KyrOrxVersionLevel_FilletRecog_KeepEdgeCrossing_SmoothOnly = 3820;
const int KyrOrxVersionLevel_FilletRecog_LogicalMSF_Drop2 = 3830;
const int KyrOrxVersionLevel_FilletRecog_LogicalOffsetRobustness = 3840;
const int KyrOrxVersionLevel_FilletRecog_LogicalRecogForTypesOrdering = 3850;
const int KyrOrxVersionLevel_FilletRecog_LogicalRecogSupportTol = 3860;
const int KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness = 3870;
const int KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness2 = 4090;
const int KyrOrxVersionLevel_FilletRecog_LogicalTritangentRobustness3 = 3880;
const int KyrOrxVersionLevel_FilletRecog_MergeBonesForClosedFilletRibFinder = 3890;
const int KyrOrxVersionLevel_FilletRecog_MergePieceRobustness = 3900;
const int KyrOrxVersionLevel_FilletRecog_MergeTritangentBones = 3910;
const int KyrOrxVersionLevel_FilletRecog_MultiFaceSetbackJoint = 3920;
const int KyrOrxVersionLevel_FilletRecog_NewBoneVSJointRecognition = 3930;
const int KyrOrxVersionLevel_FilletRecog_NewHGeometryCreation = 3940;
const int KyrOrxVersionLevel_FilletRecog_NoJointIfNoRemainingSupport = 3950;
const int KyrOrxVersionLevel_FilletRecog_NoSharplyConnectedContextsForJoints = 3960;
const int KyrOrxVersionLevel_FilletRecog_PairingUsingDrepSeed = 3970;
const int KyrOrxVersionLevel_FilletRecog_Perfos1 = 3980;
const int KyrOrxVersionLevel_FilletRecog_Perfos2 = 3990;
const int KyrOrxVersionLevel_FilletRecog_PreCompleteSkeleton = 4000;
const int KyrOrxVersionLevel_FilletRecog_PropagTransOverTrackInPointyShape = 4010;
const int KyrOrxVersionLevel_FilletRecog_RadiusRoundingPrecision = 4200;
const int KyrOrxVersionLevel_FilletRecog_RecognizerContextInJointOrdering = 4020;
const int KyrOrxVersionLevel_FilletRecog_RemoveLargeInterferingFacesInCompleteSkeleton = 4030;
const int KyrOrxVersionLevel_FilletRecog_RemoveMultipleSteppingFillets = 4040;
const int KyrOrxVersionLevel_FilletRecog_StepVSJointHarmonization = 4050;
const int KyrOrxVersionLevel_FilletRecog_StopOnCornerJointOrdering = 4060;
const int KyrOrxVersionLevel_FilletRecog_SupportConsistency1 = 4070;
const int KyrOrxVersionLevel_FilletRecog_TriTangent = 4080;
const int KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo = 4100;
const int KyrOrxVersionLevel_FilletRecog_TritangentSupportRobustness1 = 4110;
const int KyrOrxVersionLevel_FilletRecog_UnaffectedDraft = 4120;
const int KyrOrxVersionLevel_FilletRecog_UseValidatedJointsForCrossing = 4140;
const int KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone = 4150;
const int KyrOrxVersionLevel_FilletRecog_VariableFillet_NoFullKeepEdgeForCNS = 4160;
const int KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody = 4170;
const int KyrOrxVersionLevel_FilletRecog_VariableG2 = 4180;
const int KyrOrxVersionLevel_FilletRecog_VariableRobustness1 = 4190;
const int KyrOrxVersionLevel_FilletRecog_VariableRobustness2 = 4210;
const int KyrOrxVersionLevel_FilletRecog_VariableRobustness3 = 4220;
const int KyrOrxVersionLevel_FilletRecog_VariableTriTangent = 4230;
const int KyrOrxVersionLevel_FilletRecognizer_ConstantChordalFilletDetection = 4240;
const int KyrOrxVersionLevel_FilletSurfaceTypeRecognizer_GetSpineCurveLimitParam = 4250;
const int KyrOrxVersionLevel_Fillet_Basil = 4260;
const int KyrOrxVersionLevel_Fillet_ConfigSharpness = 4270;
const int KyrOrxVersionLevel_Fillet_DegeneratedEdge = 4280;
const int KyrOrxVersionLevel_Fillet_DuplicateWithUpdateTouched = 4290;
const int KyrOrxVersionLevel_Fillet_DuplicateWithUpdateTouched2 = 4300;
const int KyrOrxVersionLevel_Fillet_FastSplitEdge = 4310;
const int KyrOrxVersionLevel_Fillet_Garnet = 4320;
const int KyrOrxVersionLevel_Fillet_Heron = 4330;
const int KyrOrxVersionLevel_Fillet_Iris = 4340;
const int KyrOrxVersionLevel_Fillet_KeepGivenShell = 4350;
const int KyrOrxVersionLevel_Fillet_Kestrel = 4360;
const int KyrOrxVersionLevel_Fillet_MinPropagCriteriumStabilization = 4370;
const int KyrOrxVersionLevel_Fillet_OrientationTuningForInitialisation = 4380;
const int KyrOrxVersionLevel_Fillet_SharpnessCache = 4390;
const int KyrOrxVersionLevel_Fillet_SharpnessCacheStrict = 4400;
const int KyrOrxVersionLevel_Fillet_SmoothRibWithHybShell = 4410;
const int KyrOrxVersionLevel_Fillet_TopologicalSharpness = 4420;
const int KyrOrxVersionLevel_Fillet_UnTwist = 4430;
const int KyrOrxVersionLevel_Fillet_UnTwistByNextEdge = 4440;
const int KyrOrxVersionLevel_Fillet_UpdateStopFace = 4450;
const int KyrOrxVersionLevel_Fix_EdgeTwinning_In_ISCreation = 4460;
const int KyrOrxVersionLevel_FlattenEdgeError = 4470;
const int KyrOrxVersionLevel_FullShells_Support_MultipleFaces = 4480;
const int KyrOrxVersionLevel_FullWires_Support_MultipleEdges = 4490;
const int KyrOrxVersionLevel_GMODEL_VertexIterator_FaceMultipleShells = 4500;
const int KyrOrxVersionLevel_GMTessform_02 = 4510;
const int KyrOrxVersionLevel_GMTessform_05 = 4520;
const int KyrOrxVersionLevel_GMTessform_09 = 4530;
const int KyrOrxVersionLevel_GMTessform_10 = 4540;
const int KyrOrxVersionLevel_GMTessform_Alder_02 = 4550;
const int KyrOrxVersionLevel_GMTessform_Aster_01 = 4560;
const int KyrOrxVersionLevel_GMTessform_Aster_02 = 4570;
const int KyrOrxVersionLevel_GMTessform_Birch_08 = 4580;
const int KyrOrxVersionLevel_GMTessform_BitangentMargin = 4590;
const int KyrOrxVersionLevel_GMTessform_BoneFilletMatch = 4600;
const int KyrOrxVersionLevel_GMTessform_Cedar_03 = 4610;
const int KyrOrxVersionLevel_GMTessform_Cobalt_04 = 4620;
const int KyrOrxVersionLevel_GMTessform_Cobalt_06 = 4630;
const int KyrOrxVersionLevel_GMTessform_Cobalt_09 = 4640;
const int KyrOrxVersionLevel_GMTessform_Cobalt_10 = 4650;
const int KyrOrxVersionLevel_GMTessform_Cobalt_12 = 4660;
const int KyrOrxVersionLevel_GMTessform_ConvexityIntersection = 4670;
const int KyrOrxVersionLevel_GMTessform_Dune_02 = 4680;
const int KyrOrxVersionLevel_GMTessform_Dune_04 = 4690;
const int KyrOrxVersionLevel_GMTessform_Dune_05 = 4700;
const int KyrOrxVersionLevel_GMTessform_Early_03 = 4710;
const int KyrOrxVersionLevel_GMTessform_Ember_FD02 = 4720;
const int KyrOrxVersionLevel_GMTessform_Ember_FD03 = 4730;
const int KyrOrxVersionLevel_GMTessform_Ember_FD04 = 4740;
const int KyrOrxVersionLevel_GMTessform_Ember_FD05 = 4750;
const int KyrOrxVersionLevel_GMTessform_FD03 = 4760;
const int KyrOrxVersionLevel_GMTessform_FD04_LocalBuildIso = 4770;
const int KyrOrxVersionLevel_GMTessform_Fillet_SingleDRepFix = 4780;
const int KyrOrxVersionLevel_GMTessform_Fjord_01 = 4790;
const int KyrOrxVersionLevel_GMTessform_FollowedFilletRadius = 4800;
const int KyrOrxVersionLevel_GMTessform_FollowerCells = 4810;
const int KyrOrxVersionLevel_GMTessform_G2Analysis = 4820;
const int KyrOrxVersionLevel_GMTessform_G2SingleContextFace = 4830;
const int KyrOrxVersionLevel_GMTessform_HaloDistanceOperator = 4840;
const int KyrOrxVersionLevel_GMTessform_HaloRelaxedChecks = 4850;
const int KyrOrxVersionLevel_GMTessform_JointConvexityOrdering = 4860;
const int KyrOrxVersionLevel_GMTessform_Jovem_02 = 4870;
const int KyrOrxVersionLevel_GMTessform_Larch_02 = 4880;
const int KyrOrxVersionLevel_GMTessform_Late_03 = 4890;
const int KyrOrxVersionLevel_GMTessform_LessModification = 4900;
const int KyrOrxVersionLevel_GMTessform_Lozh_04 = 4910;
const int KyrOrxVersionLevel_GMTessform_Lozh_05 = 4920;
const int KyrOrxVersionLevel_GMTessform_Lumat_10 = 4930;
const int KyrOrxVersionLevel_GMTessform_Maple_FD03 = 4940;
const int KyrOrxVersionLevel_GMTessform_MatterConvexity = 4950;
const int KyrOrxVersionLevel_GMTessform_MergedPieceTracks = 4960;
const int KyrOrxVersionLevel_GMTessform_MultiFaceHalo = 4970;
const int KyrOrxVersionLevel_GMTessform_Nadol_FD01 = 4980;
const int KyrOrxVersionLevel_GMTessform_NoJointWithoutBone = 4990;
const int KyrOrxVersionLevel_GMTessform_OffsetSupportReference = 5000;
const int KyrOrxVersionLevel_GMTessform_PerFaceSupportPruning = 5010;
const int KyrOrxVersionLevel_GMTessform_SeveralBoneFollowers = 5020;
const int KyrOrxVersionLevel_GMTessform_SpecTracking = 5030;
const int KyrOrxVersionLevel_GMTessform_Step04 = 5040;
const int KyrOrxVersionLevel_GMTessform_TwoContextJoints = 5050;
const int KyrOrxVersionLevel_General_Perfo = 5060;
const int KyrOrxVersionLevel_General_Perfo_Cedar = 5070;
const int KyrOrxVersionLevel_General_Perfo_Dune = 5080;
const int KyrOrxVersionLevel_General_Perfo_Egret = 5090;
const int KyrOrxVersionLevel_General_Perfo_SP4 = 5100;
const int KyrOrxVersionLevel_General_Perfo_SP5 = 5110;
const int KyrOrxVersionLevel_GeodesicParallel_ReportInit = 5120;
const int KyrOrxVersionLevel_GeometricValidationAutocheck = 5130;
const int KyrOrxVersionLevel_GetGeometryOn_MultiPCurves = 5140;
const int KyrOrxVersionLevel_GetTouchingFaces_Fix = 5150;
const int KyrOrxVersionLevel_HealerOpeFreezeInputBody = 5160;
const int KyrOrxVersionLevel_Healer_EdgeDegeneration = 5170;
const int KyrOrxVersionLevel_Healing_JournalOptimization = 5180;
const int KyrOrxVersionLevel_Healing_MergedCurvesSimplification = 5190;
const int KyrOrxVersionLevel_Healing_PostJournalOptimization = 5200;
const int KyrOrxVersionLevel_Helix_PeriodTolerance = 5210;
const int KyrOrxVersionLevel_Helix_VariableCut = 5220;
const int KyrOrxVersionLevel_HiddenSeamPropagation_Level1 = 5230;
const int KyrOrxVersionLevel_HoleRecog_04_NonConcentricHolesEnd = 5240;
const int KyrOrxVersionLevel_HoleRecog_FilterTaperedCountersunk = 5250;
const int KyrOrxVersionLevel_HoleRecog_GetRadiusNoThrow = 5260;
const int KyrOrxVersionLevel_HoleRecog_InteractingHoles = 5270;
const int KyrOrxVersionLevel_HoleRecog_MinMaxDiameter_ConicalClogType = 5280;
const int KyrOrxVersionLevel_HoleRecog_TaperedHoles = 5290;
const int KyrOrxVersionLevel_HoleRecognition_FilletSupports = 5300;
const int KyrOrxVersionLevel_HomgenizeCuttings_BoundingBoxPerf = 5310;
const int KyrOrxVersionLevel_HomgenizeCuttings_ReintegrateImmediately = 5320;
const int KyrOrxVersionLevel_HomgenizeCuttings_SkipCuttingsDefNotIntersecting = 5330;
const int KyrOrxVersionLevel_HomogeniseFlattenedCouplingMergedCurve = 5340;
const int KyrOrxVersionLevel_HomogenizeCuttings_DestroySqueezedConfusedFaces = 5350;
const int KyrOrxVersionLevel_HomogenizeCuttings_DetectMissingFlattening = 5360;
const int KyrOrxVersionLevel_HybIntersect_FixInvalidCurve = 5370;
const int KyrOrxVersionLevel_IR172001_FullEdgeCuttingFace = 5380;
const int KyrOrxVersionLevel_IS_ScarFix = 5390;
const int KyrOrxVersionLevel_IgnoreMashedFaces = 5400;
const int KyrOrxVersionLevel_IntFeatOrder_CanonicalJointFaces = 5410;
const int KyrOrxVersionLevel_InterFaceFace_Activation = 7000;
const int KyrOrxVersionLevel_InterFaceFace_DiscretizeBoxUV = 5420;
const int KyrOrxVersionLevel_InterShellShell_GeoNoSearchBox = 5430;
const int KyrOrxVersionLevel_InterShellShell_IVNotMissing = 5440;
const int KyrOrxVersionLevel_InterShell_CreateFewerWires = 5450;
const int KyrOrxVersionLevel_InterShlShl_UseAfterAndBeforePosition = 5460;
const int KyrOrxVersionLevel_InterSkin_SolveDiff_BetterError = 5470;
const int KyrOrxVersionLevel_InterTopoMulti_CompleteScar = 5480;
const int KyrOrxVersionLevel_InterTopo_EdgeReportByCuttings = 5490;
const int KyrOrxVersionLevel_InterTopo_EventuallyShrinkConfusedFaces = 5500;
const int KyrOrxVersionLevel_InterTopo_RemoveDegeneratedConfusedFaces = 5510;
const int KyrOrxVersionLevel_InterTopo_ReportByCuttingsAlways = 5520;
const int KyrOrxVersionLevel_InterTopo_ReportSqueezedCFs = 5530;
const int KyrOrxVersionLevel_InterTopo_StretchingForCuttings = 5540;
const int KyrOrxVersionLevel_InterTopo_StretchingForCuttings2 = 5550;
const int KyrOrxVersionLevel_InteriorHealer_NoButterflies = 5560;
const int KyrOrxVersionLevel_InteriorHealer_RemoveBoundaryIS = 5570;
const int KyrOrxVersionLevel_InteriorHealer_RemoveDegeneratedShells = 5580;
const int KyrOrxVersionLevel_InteriorHealer_UseCreateDomains = 5590;
const int KyrOrxVersionLevel_IntersectShellShell_ClosureStabilization = 5600;
const int KyrOrxVersionLevel_IntersectShell_CloseScar = 5610;
const int KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells = 5620;
const int KyrOrxVersionLevel_IntersectShell_CloseScar_MissingOnBothShells2 = 5720;
const int KyrOrxVersionLevel_IntersectShell_DuplicateLoop = 5630;
const int KyrOrxVersionLevel_IntersectShell_Orientation = 5640;
const int KyrOrxVersionLevel_IntersectWS_EndingJournal = 5650;
const int KyrOrxVersionLevel_IntersectWS_FillDegenerate = 5660;
const int KyrOrxVersionLevel_IntersectWW_PointJournal = 5670;
const int KyrOrxVersionLevel_IntersectWW_SameSurfaceOnClosure = 5680;
const int KyrOrxVersionLevel_IntersectWireShell_Stabilization = 5690;
const int KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge = 5700;
const int KyrOrxVersionLevel_Intersect_CloseScarOnFreeEdge_Propagate = 5710;
const int KyrOrxVersionLevel_Intersect_CloseScar_ConnectOnBorder = 5730;
const int KyrOrxVersionLevel_Intersect_ComputeDeadEnds_V2 = 5740;
const int KyrOrxVersionLevel_Intersect_ComputeDeadEnds_V3 = 5750;
const int KyrOrxVersionLevel_Intersect_CouplingEE = 5760;
const int KyrOrxVersionLevel_Intersect_CutClosedScar = 5770;
const int KyrOrxVersionLevel_Intersect_EraseMixedInter = 5780;
const int KyrOrxVersionLevel_Intersect_HomogenizeInRepositionCoupling_IR400345 = 5790;
const int KyrOrxVersionLevel_Intersect_InfinitePlanes = 5800;
const int KyrOrxVersionLevel_Intersect_MergeSmallCurve = 5810;
const int KyrOrxVersionLevel_Intersect_NoConnector = 5820;
const int KyrOrxVersionLevel_Intersect_PointJournal = 5830;
const int KyrOrxVersionLevel_Intersect_StabilizeOrientation = 5840;
const int KyrOrxVersionLevel_Intersect_StabilizeOrientation2 = 5850;
const int KyrOrxVersionLevel_Intersect_StabilizeOrientation3 = 5860;
const int KyrOrxVersionLevel_Intersect_TwoConfusedInfinitePlane = 5870;
const int KyrOrxVersionLevel_IntersectionChecker_IsValidIntersection = 5880;
const int KyrOrxVersionLevel_IntersectionSS_UselessIEForDeadEnd = 5890;
const int KyrOrxVersionLevel_IntersectionSurSurGen_SearchBoxInits = 5900;
const int KyrOrxVersionLevel_Intersection_4Aretes = 5910;
const int KyrOrxVersionLevel_Intersection_AbusiveErrorOnEdgeConfusion_IR267025 = 5920;
const int KyrOrxVersionLevel_Intersection_ConfusionOperationCreation = 5930;
const int KyrOrxVersionLevel_Intersection_DualShellMissingGestion = 5940;
const int KyrOrxVersionLevel_Intersection_Homogenize2Sides = 5950;
const int KyrOrxVersionLevel_JointTypingInRibbonSorter_Drop3 = 5960;
const int KyrOrxVersionLevel_JournalCompletion_DeleteForCreation = 5970;
const int KyrOrxVersionLevel_JournalCompletion_KeepItem = 5980;
const int KyrOrxVersionLevel_JournalCompletion_Perfos = 5990;
const int KyrOrxVersionLevel_JournalSpyOnlyCells = 6000;
const int KyrOrxVersionLevel_JournalTools_CorrectOutputs_ConsiderInfo = 6010;
const int KyrOrxVersionLevel_JournalTools_DuplicataAutorized = 6020;
const int KyrOrxVersionLevel_Journal_SearchInClassIfIVHasNoInter = 6030;
const int KyrOrxVersionLevel_Junction_Edges = 6040;
const int KyrOrxVersionLevel_KeepIVForDestroyImpasse = 6050;
const int KyrOrxVersionLevel_KeepIVForDestroyImpasse2 = 6060;
const int KyrOrxVersionLevel_KyrCreateTopCreateDomains = 6070;
const int KyrOrxVersionLevel_KyrFaceAnalyzer_AxisConfusion = 6080;
const int KyrOrxVersionLevel_KyrFaceAnalyzer_IsConcentricNearlyParallel = 6090;
const int KyrOrxVersionLevel_KyrFaceAnalyzer_UseLineDistanceDiagnosis = 6100;
const int KyrOrxVersionLevel_KyrIdenticalSurSur_Nurbs = 6110;
const int KyrOrxVersionLevel_KyrSubdCloseScar_RemovedUnusedIVs = 6120;
const int KyrOrxVersionLevel_KyrSubdIntersectionEdge_SafeCECreation = 6130;
const int KyrOrxVersionLevel_KyrSubdOrientationVol_TangentCase = 6140;
const int KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_Factorisation = 6150;
const int KyrOrxVersionLevel_KyrTopQelCompliantJournalChecker_NullResult = 6160;
const int KyrOrxVersionLevel_KyrVqLoop_CloneAndMoveOBBs = 6170;
const int KyrOrxVersionLevel_KyrtfoFaceUtil_Compare2TabCyl = 6180;
const int KyrOrxVersionLevel_LayDow_StoreInitialWires = 6190;
const int KyrOrxVersionLevel_LayDownVxOnShell_FindGoodEdge = 6200;
const int KyrOrxVersionLevel_LayDownVxOnShell_New = 6210;
const int KyrOrxVersionLevel_LayDown_AcceptIEWithNoSource = 6220;
const int KyrOrxVersionLevel_LayDown_AdmissibleWire = 6230;
const int KyrOrxVersionLevel_LayDown_CheckNoCusps = 6240;
const int KyrOrxVersionLevel_LayDown_ChooseNonDegeneratedCLV = 6250;
const int KyrOrxVersionLevel_LayDown_CouplingForAdmissible = 6260;
const int KyrOrxVersionLevel_LayDown_CoveredFacesMultiShell = 6270;
const int KyrOrxVersionLevel_LayDown_EqualDuplicated = 6280;
const int KyrOrxVersionLevel_LayDown_Journal = 6290;
const int KyrOrxVersionLevel_LayDown_JournalModification = 6300;
const int KyrOrxVersionLevel_LayDown_Journal_SharedTopology = 6310;
const int KyrOrxVersionLevel_LayDown_NoThrowForIncoherentOrientation = 6320;
const int KyrOrxVersionLevel_LayDown_NonmanifoldReport = 6330;
const int KyrOrxVersionLevel_LayDown_StopMultiConfused = 6340;
const int KyrOrxVersionLevel_LayDown_VextexAlone = 6350;
const int KyrOrxVersionLevel_Laydown_VertexOnMissing = 6360;
const int KyrOrxVersionLevel_LinlCLEFromType_CleanOldCLE = 6370;
const int KyrOrxVersionLevel_LiveDraft_AddRemoveEdit = 6380;
const int KyrOrxVersionLevel_LiveFilletNavigator_EstimateHaloCreation = 6390;
const int KyrOrxVersionLevel_LiveFillet_RepsConnexitySameSupports = 6400;
const int KyrOrxVersionLevel_LiveFillet_VRO_VJ = 6410;
const int KyrOrxVersionLevel_LogicalRecog_SHM = 6420;
const int KyrOrxVersionLevel_LogoRecognitionPerformance = 6430;
const int KyrOrxVersionLevel_LogoRecognition_FilterNestedCandidates = 6440;
const int KyrOrxVersionLevel_LogoRecognition_SelectSupportFromSkin = 6450;
const int KyrOrxVersionLevel_LoopClone_KeepEdgeOrder = 6460;
const int KyrOrxVersionLevel_LoopTransfo_FixFull = 6470;
const int KyrOrxVersionLevel_MProcBoolean = 6480;
const int KyrOrxVersionLevel_ManifoldPropag_SltJFAddToPropagFaceRemove = 6490;
const int KyrOrxVersionLevel_Manifold_CheckShellConnected = 6500;
const int KyrOrxVersionLevel_Manifolder_EdgeOrientation = 6510;
const int KyrOrxVersionLevel_MatchG1EdgesToleranceWithRecog = 6520;
const int KyrOrxVersionLevel_MatchingSpecRibbon_Drop2 = 6530;
const int KyrOrxVersionLevel_MergeVertices_PoecOnClosedEcrv = 6540;
const int KyrOrxVersionLevel_Merge_KeepFrozenLyingOn = 6550;
const int KyrOrxVersionLevel_MidSurface_QuasiOffset2 = 6560;
const int KyrOrxVersionLevel_MinimalPropagationStoppingConditionLevel2 = 6570;
const int KyrOrxVersionLevel_MissedProjection_NoJunctionStatus = 6580;
const int KyrOrxVersionLevel_Missing_RedoReportAtTheEnd = 6590;
const int KyrOrxVersionLevel_Move3D_ReplaceCellByIndex = 6600;
const int KyrOrxVersionLevel_MultiTrimWV_InterWV = 6610;
const int KyrOrxVersionLevel_MultiTrimWV_Vertices = 6620;
const int KyrOrxVersionLevel_MultiTrim_Journal_UseSmarterInfo = 6630;
const int KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection = 6640;
const int KyrOrxVersionLevel_MultiVolume_SeparationDisconnectPosition = 6650;
const int KyrOrxVersionLevel_MultiVolume_TouchedNonSew = 6660;
const int KyrOrxVersionLevel_NewBooleanBuildArchitecture = 6670;
const int KyrOrxVersionLevel_NewCanonicDRep = 6690;
const int KyrOrxVersionLevel_NewPersistentCell = 6700;
const int KyrOrxVersionLevel_NewProjectionCrvSur = 6710;
const int KyrOrxVersionLevel_NewSkinGroupLinking = 6720;
const int KyrOrxVersionLevel_New_Extract_Face = 6730;
const int KyrOrxVersionLevel_NoCheckLogicalMergeCompatible = 6740;
const int KyrOrxVersionLevel_No_Automatic_Touch_On_OuterLoop = 6750;
const int KyrOrxVersionLevel_NonManifoldVertexIterator = 6760;
const int KyrOrxVersionLevel_NonManifoldVertexIteratorRadialSortOperatorWithCheckTangency = 6770;
const int KyrOrxVersionLevel_NonManifold_Propagation_NewApproach = 6780;
const int KyrOrxVersionLevel_NonManifold_VolumeDisco_ScarHealing = 6790;
const int KyrOrxVersionLevel_OptimizeFaceFaceOnIdenticalSurfaces = 6800;
const int KyrOrxVersionLevel_OrxFjord = 6810;
const int KyrOrxVersionLevel_OrxGully = 6820;
const int KyrOrxVersionLevel_OrxLichen = 6830;
const int KyrOrxVersionLevel_OrxMarlin = 6840;
const int KyrOrxVersionLevel_OrxNimbus = 6850;
const int KyrOrxVersionLevel_OrxOpal = 6860;
const int KyrOrxVersionLevel_OrxQuenbFD05HF10 = 6870;
const int KyrOrxVersionLevel_OrxQuenbFD05HF20 = 6880;
const int KyrOrxVersionLevel_Orx_Versionning_CellTrackerEnhancement_002 = 6890;
const int KyrOrxVersionLevel_PCurve_Limits_Simplification_Check = 6900;
const int KyrOrxVersionLevel_PCurve_MaxLimits_Simplification_Check = 6910;
const int KyrOrxVersionLevel_PCurve_SaveExtremBoxOnUserLimits = 6920;
const int KyrOrxVersionLevel_POECCreationOptimisation = 6930;
const int KyrOrxVersionLevel_POECDifferentiation = 6940;
const int KyrOrxVersionLevel_PadPocketRecog_PocketMerge_TransitionFace_01 = 6950;
const int KyrOrxVersionLevel_Parallel_RadialSortMaintenance = 6960;
const int KyrOrxVersionLevel_Parallel_RadialSortSmallAngle = 6970;
const int KyrOrxVersionLevel_Parallel_TransfertBouchage = 6980;
const int KyrOrxVersionLevel_Parallelized_InterTopo = 6990;
const int KyrOrxVersionLevel_Perfo_TreatBitonioCaseKeeps = 7010;
const int KyrOrxVersionLevel_PersistentCell_CreateCellManifoldManager = 7020;
const int KyrOrxVersionLevel_PersistentCell_SearchParentOfBiggerDim = 7030;
const int KyrOrxVersionLevel_PersistentEdges_TolForMerge = 7040;
const int KyrOrxVersionLevel_PersistentFaceOrientationLevel1 = 7050;
const int KyrOrxVersionLevel_PersistentInfra_RunOpe = 7060;
const int KyrOrxVersionLevel_PointVol_RayThroughBoundary = 7070;
const int KyrOrxVersionLevel_PolarExtremum_MaxLimits = 7080;
const int KyrOrxVersionLevel_Posage_ActivateJournal = 7090;
const int KyrOrxVersionLevel_Posage_AllowFlattenedForMonoWire = 7100;
const int KyrOrxVersionLevel_Posage_By_Sewing = 7110;
const int KyrOrxVersionLevel_Posage_DegeneratedCEAfterMoveOn = 7120;
const int KyrOrxVersionLevel_Posage_HomogenizeCuttings = 7130;
const int KyrOrxVersionLevel_Posage_MultiWire = 7140;
const int KyrOrxVersionLevel_Posage_ProjectionOrientation = 7150;
const int KyrOrxVersionLevel_Posage_SolutionsMultiples = 7160;
const int KyrOrxVersionLevel_Posage_SortTouchDownData = 7170;
const int KyrOrxVersionLevel_PoseSur_AllOccurencesTested = 7180;
const int KyrOrxVersionLevel_PoseSur_NoMultiMissed = 7190;
const int KyrOrxVersionLevel_PoseSur_PropagateCoupling = 7200;
const int KyrOrxVersionLevel_PositionPtClientVol_Enhancements_Level1 = 7210;
const int KyrOrxVersionLevel_PositionPtVol_BoxCache = 7220;
const int KyrOrxVersionLevel_ProgressBarInBooleanOperator = 7230;
const int KyrOrxVersionLevel_ProjectWithInit = 7240;
const int KyrOrxVersionLevel_Project_2EdgesOn2Faces = 7250;
const int KyrOrxVersionLevel_Project_DoubleLyingOn = 7260;
const int KyrOrxVersionLevel_Project_FalseDeadEnd = 7270;
const int KyrOrxVersionLevel_Project_Journal_PartiallyLyingOn = 7280;
const int KyrOrxVersionLevel_Project_MissingOnVertexNoTarget = 7290;
const int KyrOrxVersionLevel_Project_NewDistanceComputation = 7300;
const int KyrOrxVersionLevel_Project_NoOrientedResult = 7310;
const int KyrOrxVersionLevel_Project_PointReference = 7320;
const int KyrOrxVersionLevel_Project_ReportOnExtremities = 7330;
const int KyrOrxVersionLevel_Project_Snapping = 7340;
const int KyrOrxVersionLevel_Project_WireAdmissibleArrayBound = 7350;
const int KyrOrxVersionLevel_Project_WireMultiConfused = 7360;
const int KyrOrxVersionLevel_Projection_AllDistances = 7370;
const int KyrOrxVersionLevel_Projection_AvoidNullIsolation = 7380;
const int KyrOrxVersionLevel_Projection_BooleanSoftware = 7390;
const int KyrOrxVersionLevel_Projection_BooleanStabilization = 7400;
const int KyrOrxVersionLevel_Projection_CheckOnMissing = 7410;
const int KyrOrxVersionLevel_Projection_ChooseSideForCoupling = 7420;
const int KyrOrxVersionLevel_Projection_ClosedResult = 7430;
const int KyrOrxVersionLevel_Projection_ConcatenDegenerated = 7440;
const int KyrOrxVersionLevel_Projection_ConfusedCE = 7450;
const int KyrOrxVersionLevel_Projection_ConnectCEinInputEdges = 7460;
const int KyrOrxVersionLevel_Projection_ConnectExtremitiesInBuildWire = 7470;
const int KyrOrxVersionLevel_Projection_CoveredFacesMultiShell = 7480;
const int KyrOrxVersionLevel_Projection_CreateProjectionWithConfig = 7490;
const int KyrOrxVersionLevel_Projection_DegDeg = 7500;
const int KyrOrxVersionLevel_Projection_DegeneratedProjected = 7510;
const int KyrOrxVersionLevel_Projection_DepositPoint = 7520;
const int KyrOrxVersionLevel_Projection_DontRemoveOtherExtremity = 7530;
const int KyrOrxVersionLevel_Projection_EdgeOnFaceClass = 7540;
const int KyrOrxVersionLevel_Projection_GapOver100Resolution = 7550;
const int KyrOrxVersionLevel_Projection_GetProjectedPoint = 7560;
const int KyrOrxVersionLevel_Projection_ImpasseParTransition = 7570;
const int KyrOrxVersionLevel_Projection_IndexOnVertex = 7580;
const int KyrOrxVersionLevel_Projection_Infinite = 7590;
const int KyrOrxVersionLevel_Projection_JoinCE = 7600;
const int KyrOrxVersionLevel_Projection_LevelToMapX = 7610;
const int KyrOrxVersionLevel_Projection_MultiConfusedCutting = 7620;
const int KyrOrxVersionLevel_Projection_MultiDegenerate = 7630;
const int KyrOrxVersionLevel_Projection_MultiProcessed = 7640;
const int KyrOrxVersionLevel_Projection_NewGeometry = 7650;
const int KyrOrxVersionLevel_Projection_NoCouplingOnWireExtremity = 7660;
const int KyrOrxVersionLevel_Projection_NoMissingOnExtremity = 7670;
const int KyrOrxVersionLevel_Projection_NoThrowAdequatReceiver = 7680;
const int KyrOrxVersionLevel_Projection_NormalcouplingWireOnFaces = 7690;
const int KyrOrxVersionLevel_Projection_PotentialMissingAfterIncompleteCoupling = 7700;
const int KyrOrxVersionLevel_Projection_ProfileOnAxis = 8080;
const int KyrOrxVersionLevel_Projection_ProjEdgeEdge = 7710;
const int KyrOrxVersionLevel_Projection_RebuildHomogenisationTable = 7720;
const int KyrOrxVersionLevel_Projection_ReportMapX = 7730;
const int KyrOrxVersionLevel_Projection_Serialized = 7740;
const int KyrOrxVersionLevel_Projection_SuppressIVFromCompatibleCutting = 7750;
const int KyrOrxVersionLevel_Projection_ToleranceOnHomologueCoupling = 7760;
const int KyrOrxVersionLevel_Projection_TransitiveContainer = 7770;
const int KyrOrxVersionLevel_Projection_UnderResolutionTolerance = 7780;
const int KyrOrxVersionLevel_Projection_UseMissingForConfusion = 7790;
const int KyrOrxVersionLevel_Projection_VersionningForProjectionReport = 7800;
const int KyrOrxVersionLevel_Projection_VertexConnexion = 7810;
const int KyrOrxVersionLevel_Projection_WireAfterShell = 7820;
const int KyrOrxVersionLevel_Projection_WrongHomogenizeOfEdges = 7830;
const int KyrOrxVersionLevel_Projection_ZTreatment = 7840;
const int KyrOrxVersionLevel_PropaPosVs3DDisco_IsRegular = 7850;
const int KyrOrxVersionLevel_PropagateFullSkins = 7860;
const int KyrOrxVersionLevel_PropagateMissedProjection_Fix = 7870;
const int KyrOrxVersionLevel_Propagation_JunctionEdge = 7880;
const int KyrOrxVersionLevel_PtVol_IgnoreFullFaces = 7890;
const int KyrOrxVersionLevel_QuickerJoin = 7900;
const int KyrOrxVersionLevel_RattrapJournal_KeepOnNonModifiedFace = 7910;
const int KyrOrxVersionLevel_RegularizeFillShell = 7920;
const int KyrOrxVersionLevel_RelByVol_FaceOrder = 7930;
const int KyrOrxVersionLevel_RelimitByVolume_Facto_ShellsVolumes = 7950;
const int KyrOrxVersionLevel_RelimitByVolume_MigrateJournal = 7960;
const int KyrOrxVersionLevel_RelimitByVolume_Support_Volumes = 7970;
const int KyrOrxVersionLevel_RelimitWiresByShells_NonNullInterTopRes = 7980;
const int KyrOrxVersionLevel_RelimitWiresByShells_UseCompatibleCuttings = 7990;
const int KyrOrxVersionLevel_Relimit_MixedSolution = 8000;
const int KyrOrxVersionLevel_Relimit_NeedPosition = 8010;
const int KyrOrxVersionLevel_RemoveFaceG1G2_NewPersistentCells = 8020;
const int KyrOrxVersionLevel_RemoveUnusefulMissing = 8030;
const int KyrOrxVersionLevel_ReorderImpasseDetection = 8040;
const int KyrOrxVersionLevel_ReportVqEdgeStabilization = 8050;
const int KyrOrxVersionLevel_RepportIV_Edge4faces = 8060;
const int KyrOrxVersionLevel_Revol_ProfileOnAxis = 8070;
const int KyrOrxVersionLevel_RibFilOrder_Pekmu_StepTriTgt = 8090;
const int KyrOrxVersionLevel_RibbonPropagation_FaceRelease = 8100;
const int KyrOrxVersionLevel_RibbonPropagation_FixJorvFDs = 8110;
const int KyrOrxVersionLevel_RibbonPropagation_JointGroups = 8120;
const int KyrOrxVersionLevel_SSBW_CompleteSelectionInsideWeb_NewVersion = 8130;
const int KyrOrxVersionLevel_SSBW_CorrectTables = 8140;
const int KyrOrxVersionLevel_SSBW_DiscoCreatesEdge = 8150;
const int KyrOrxVersionLevel_SSBW_ExtrapolOnlyIfNecessary = 8160;
const int KyrOrxVersionLevel_SSBW_LayDownCreatesOriTable = 8170;
const int KyrOrxVersionLevel_SSBW_ProperErrorOnWrongSplittingBody = 8180;
const int KyrOrxVersionLevel_SSBW_SimplifAllVertices = 8190;
const int KyrOrxVersionLevel_SSBW_UsefulExtrapolationFix = 8200;
const int KyrOrxVersionLevel_SameSurface_RelimitationOptimisation = 8210;
const int KyrOrxVersionLevel_SaveLowerDimInAbsorption = 8220;
const int KyrOrxVersionLevel_SaveLowerDimInAbsorption2 = 8230;
const int KyrOrxVersionLevel_ScarComplete_UpdateCuttingsWithMissingIEs = 8240;
const int KyrOrxVersionLevel_SearchPointOnFace_EdgeCurveIterator = 8250;
const int KyrOrxVersionLevel_Service_DynMass = 8260;
const int KyrOrxVersionLevel_SewSkinIntersection_BadOrientation = 8270;
const int KyrOrxVersionLevel_SewSkin_DontTouchShellByBBox = 8280;
const int KyrOrxVersionLevel_SewSkin_ManageTouched = 8290;
const int KyrOrxVersionLevel_SewSkin_TorusDisconnectError = 8300;
const int KyrOrxVersionLevel_SewSkin_via_Disco3D = 8310;
const int KyrOrxVersionLevel_Sew_Journal = 8320;
const int KyrOrxVersionLevel_Sewing_IR351890_AdjacentEdgesOnBoundaries = 8330;
const int KyrOrxVersionLevel_Sewing_JournalShellShell = 8340;
const int KyrOrxVersionLevel_Sewing_KeepAbsorptionOrder = 8350;
const int KyrOrxVersionLevel_Sewing_RedondantCurve = 8360;
const int KyrOrxVersionLevel_Sewing_SuiviEdge = 8370;
const int KyrOrxVersionLevel_Sewing_VertexProjection = 8380;
const int KyrOrxVersionLevel_ShellDisconnectable_EnsureShellActivation = 8390;
const int KyrOrxVersionLevel_Simplify_AutoIntersectingSurface = 8400;
const int KyrOrxVersionLevel_Simplify_Break_PCurveDependancy = 8410;
const int KyrOrxVersionLevel_Simplify_CheckLoopsBeforeCreation = 8420;
const int KyrOrxVersionLevel_Simplify_CloseRotateOp_CorrectedConeUVParams = 8430;
const int KyrOrxVersionLevel_Simplify_ClosedSurface_Advanced = 8440;
const int KyrOrxVersionLevel_Simplify_ClosedSurface_Inverse = 8450;
const int KyrOrxVersionLevel_Simplify_Cone_NotSimilitude = 8460;
const int KyrOrxVersionLevel_Simplify_Cylinders_Inverse = 8470;
const int KyrOrxVersionLevel_Simplify_DeploySoftwareConfiguration = 8480;
const int KyrOrxVersionLevel_Simplify_Edges_Advanced = 8490;
const int KyrOrxVersionLevel_Simplify_Edges_Keep_IV = 8500;
const int KyrOrxVersionLevel_Simplify_Edges_LocalMode = 8510;
const int KyrOrxVersionLevel_Simplify_Edges_Symetrical = 8520;
const int KyrOrxVersionLevel_Simplify_Edges_With_Sharpness_Control = 8530;
const int KyrOrxVersionLevel_Simplify_Fillets = 8540;
const int KyrOrxVersionLevel_Simplify_For_ManifoldGroup = 8550;
const int KyrOrxVersionLevel_Simplify_GroupSplit_Advanced = 8560;
const int KyrOrxVersionLevel_Simplify_Handle_Dirty_POECs = 8570;
const int KyrOrxVersionLevel_Simplify_Journal_FacesWithConfusion = 8580;
const int KyrOrxVersionLevel_Simplify_Journal_FacesWithConfusion_bis = 8590;
const int KyrOrxVersionLevel_Simplify_NonManifoldEdges_No = 8600;
const int KyrOrxVersionLevel_Simplify_Only_ImpactedShell = 8610;
const int KyrOrxVersionLevel_Simplify_PeriodicsWithSharedFaces = 8620;
const int KyrOrxVersionLevel_Simplify_RemoveNextSimplificationCellsNotInBody = 8630;
const int KyrOrxVersionLevel_Simplify_Reorder_Stabilize = 8640;
const int KyrOrxVersionLevel_Simplify_RotateClosedSurface = 8650;
const int KyrOrxVersionLevel_Simplify_RotateClosedSurface_FixLoopMove = 8660;
const int KyrOrxVersionLevel_Simplify_RotateClosedSurface_Phase2 = 8670;
const int KyrOrxVersionLevel_Simplify_RotateClosedSurface_PreserveComplexSurfaceTypes = 8680;
const int KyrOrxVersionLevel_Simplify_RotateClosedSurface_ZKH = 8690;
const int KyrOrxVersionLevel_Simplify_SCSWDPR_PSplineLimits = 8700;
const int KyrOrxVersionLevel_Simplify_SCSWDPR_TighterLowerBound = 8710;
const int KyrOrxVersionLevel_Simplify_SameClosedSurfacesWithDifferentParamRanges = 8720;
const int KyrOrxVersionLevel_Simplify_SameClosedSurfacesWithDifferentParamRangesInTopGeoSimplify = 8730;
const int KyrOrxVersionLevel_Simplify_SameEdgeCurve_Invariant = 8740;
const int KyrOrxVersionLevel_Simplify_SortCandidateSurfaces = 8750;
const int KyrOrxVersionLevel_SmartDuplicate_LyingOnLinks = 8760;
const int KyrOrxVersionLevel_SmartDuplicate_OptimizedInCaseOfNoTouch = 8770;
const int KyrOrxVersionLevel_SmartGeometry_AllSurfaces = 8780;
const int KyrOrxVersionLevel_SmartGeometry_Intersect = 8790;
const int KyrOrxVersionLevel_SmartGeometry_Step3 = 8800;
const int KyrOrxVersionLevel_SmartProject_AllerRetour = 8810;
const int KyrOrxVersionLevel_SmartProject_Bifurcation = 8820;
const int KyrOrxVersionLevel_SmartProject_CleanReportOnError = 8830;
const int KyrOrxVersionLevel_SmartProject_CompareCorrection = 8840;
const int KyrOrxVersionLevel_SmartProject_Complete = 8850;
const int KyrOrxVersionLevel_SmartProject_EraseArtefacts = 8860;
const int KyrOrxVersionLevel_SmartProject_IncompleteSolution = 8870;
const int KyrOrxVersionLevel_SmartProject_Journal = 8880;
const int KyrOrxVersionLevel_SmartProject_PartialSolution = 8890;
const int KyrOrxVersionLevel_SmartProject_RI51097 = 8900;
const int KyrOrxVersionLevel_SmartProject_ReportShellMissing = 8910;
const int KyrOrxVersionLevel_SmartProject_SearchLimit = 8920;
const int KyrOrxVersionLevel_SmartProject_UnexplicitInternalError_IR244704 = 8930;
const int KyrOrxVersionLevel_SmartProjection_ExtremityDistance = 8940;
const int KyrOrxVersionLevel_SmartProjection_FaceOrdering = 8950;
const int KyrOrxVersionLevel_SmartProjection_GapInShell = 8960;
const int KyrOrxVersionLevel_SmartProjection_HomogenizeConfusion = 8970;
const int KyrOrxVersionLevel_SmartProjection_KeepVertexSolutionsForConnection = 8980;
const int KyrOrxVersionLevel_SmartProjection_MaxDistance = 8990;
const int KyrOrxVersionLevel_SmartProjection_MergeMinimals = 9000;
const int KyrOrxVersionLevel_SmartProjection_MergeSolutionsOnVertices = 9010;
const int KyrOrxVersionLevel_SmartProjection_MultiProcessed = 9020;
const int KyrOrxVersionLevel_SmartProjection_RI61894 = 9030;
const int KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces = 9040;
const int KyrOrxVersionLevel_SmartTouchManagement = 9050;
const int KyrOrxVersionLevel_SmartificationAfterFreeze = 9060;
const int KyrOrxVersionLevel_SmartificationFromInputs = 9070;
const int KyrOrxVersionLevel_Smartification_CellsToCompare_NewCriteria = 10560;
const int KyrOrxVersionLevel_Smartification_CloneWithoutMove = 9080;
const int KyrOrxVersionLevel_Smartification_CompareGeometry = 9090;
const int KyrOrxVersionLevel_Smartification_ForbidFraternityReplacement = 9100;
const int KyrOrxVersionLevel_Smartification_KeepSameLyingOn = 9110;
const int KyrOrxVersionLevel_Smartification_LessInvasive = 9120;
const int KyrOrxVersionLevel_Smartification_LocalClone = 9160;
const int KyrOrxVersionLevel_Smartification_LocalScan = 9170;
const int KyrOrxVersionLevel_Smartification_NoParentDoesntMeanEmpty = 9130;
const int KyrOrxVersionLevel_Smartification_PropagateAttribute = 9140;
const int KyrOrxVersionLevel_Smartification_UntouchedAreInvariant = 9150;
const int KyrOrxVersionLevel_Smartify_NoSmartIfNoTopoReplace = 9180;
const int KyrOrxVersionLevel_SpeedPattern_UnspecReefManagement = 9190;
const int KyrOrxVersionLevel_SplitByPlane_SideVsShell = 9200;
const int KyrOrxVersionLevel_SplitByPointSolution_NoReportIfCEIsCut = 9210;
const int KyrOrxVersionLevel_SplitBySkin_MonoRun = 9220;
const int KyrOrxVersionLevel_SplitBySkin_NewJournalTreatment = 9230;
const int KyrOrxVersionLevel_SplitJournal = 9240;
const int KyrOrxVersionLevel_SplitShellByWires_RemoveDegeneratedEdges = 9250;
const int KyrOrxVersionLevel_SplitShellByWires_SimplifVtx = 9260;
const int KyrOrxVersionLevel_SplitVolume_TreatIncompatibleSkins = 9270;
const int KyrOrxVersionLevel_SplitWire_KeepSignOnSmoothEdges = 9280;
const int KyrOrxVersionLevel_SplitWire_UntouchedAndClosed = 9290;
const int KyrOrxVersionLevel_Split_FlattenFace = 9300;
const int KyrOrxVersionLevel_Split_KeepIVFromDegenerateIE = 9310;
const int KyrOrxVersionLevel_Split_KeepMultiplePacks3 = 9320;
const int KyrOrxVersionLevel_Split_ShellWire_IR207135 = 9330;
const int KyrOrxVersionLevel_Split_SimplifyCoupling = 9340;
const int KyrOrxVersionLevel_StabilizeWireWireIntersection = 9350;
const int KyrOrxVersionLevel_SubdBE_HomogenizeConfusion_CleanGarbage = 9360;
const int KyrOrxVersionLevel_SubdBE_HomogenizeConfusion_CleanGarbage2 = 9370;
const int KyrOrxVersionLevel_SubdBE_SafeCheckCut = 9380;
const int KyrOrxVersionLevel_SubdCE_AbsorbHomogenizedCutting_DontUseActiveShell = 9390;
const int KyrOrxVersionLevel_SubdCompatible_NewJournalTreatment = 9400;
const int KyrOrxVersionLevel_SubdConfusedLoop_AlwaysUnlinkIEandCLE = 9410;
const int KyrOrxVersionLevel_SubdEdge_GetAdjacentEdge_FixFullLoop = 9420;
const int KyrOrxVersionLevel_SubdFaceReport_PropagateTouchedTo2Shells = 9430;
const int KyrOrxVersionLevel_SubdGraph_DestroyExclusiveCuttingBars = 9440;
const int KyrOrxVersionLevel_SubdGraph_DetectIBScontainingEBS = 9450;
const int KyrOrxVersionLevel_SubdGraph_IsolateConfusedOfRedundant = 9460;
const int KyrOrxVersionLevel_SubdGraph_OrphanBarDelayConnectorDelete = 9470;
const int KyrOrxVersionLevel_SubdIS_ChooseBoundarySkinWithMinNbSharings = 9480;
const int KyrOrxVersionLevel_SubdIV_CheckInterLink = 9490;
const int KyrOrxVersionLevel_SubdIV_GetProjectedPoint_Trivial = 9500;
const int KyrOrxVersionLevel_SubdIV_Homogenize_ReplaceOnlyIfNecessary = 9510;
const int KyrOrxVersionLevel_SubdIV_IVSplitIEOnSameFace_ConsiderDegeneratedIE = 9520;
const int KyrOrxVersionLevel_SubdIV_Report_AcceptTrivialCase = 9530;
const int KyrOrxVersionLevel_SubdIV_RetrieveInterCuttings_SetFlattened = 9540;
const int KyrOrxVersionLevel_SubdPath_ExportLoop_ResetAdjacentLinks = 9550;
const int KyrOrxVersionLevel_SubdSplitEdge_FixArrayIndex = 9560;
const int KyrOrxVersionLevel_Subd_Homogenize_CalculateTouchedOnConfusedFace = 9570;
const int KyrOrxVersionLevel_Subd_Homogenize_CleanIntersectionIfNotValid = 9580;
const int KyrOrxVersionLevel_Sweep_CircleGuideCenter_Degen = 9590;
const int KyrOrxVersionLevel_Sweep_CompatibleOnBorder = 9600;
const int KyrOrxVersionLevel_Sweep_CompatibleTotalReport = 9610;
const int KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12 = 9620;
const int KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV13 = 9630;
const int KyrOrxVersionLevel_Sweep_XScale = 9640;
const int KyrOrxVersionLevel_Sweep_XScaleR28SP2 = 9650;
const int KyrOrxVersionLevel_Tessform_LiveBodyProtection = 9660;
const int KyrOrxVersionLevel_ThickSurf_ReconvCloneSharpBorderVRep = 9670;
const int KyrOrxVersionLevel_ThickSurface_ThinFaceTolerance = 9680;
const int KyrOrxVersionLevel_Thick_DiscoCallBack3DForceInsideOrOutside = 9690;
const int KyrOrxVersionLevel_Thick_DiscoCallBack3DLevel1 = 9700;
const int KyrOrxVersionLevel_Thick_FaceWithInternalLoopLevel5 = 9710;
const int KyrOrxVersionLevel_Thick_InterruptCapabilityLevel1 = 9720;
const int KyrOrxVersionLevel_ThinSolid_SimplifyOnlyFaces = 9730;
const int KyrOrxVersionLevel_ThrowForUnsetCuttingMultiConfEdge = 9740;
const int KyrOrxVersionLevel_TolPtVolForUVBox = 9750;
const int KyrOrxVersionLevel_ToleranceForHelixCutting = 9760;
const int KyrOrxVersionLevel_TopCompatible_CompareOriNonCanonical = 9770;
const int KyrOrxVersionLevel_TopCompatible_NewJournalTreatment = 9780;
const int KyrOrxVersionLevel_TopManifolder_FixBuildOfJournals = 9790;
const int KyrOrxVersionLevel_TopManifolder_NewAlgo = 9800;
const int KyrOrxVersionLevel_TopModify_EdgesConf = 9810;
const int KyrOrxVersionLevel_TopModify_MaxGap = 9820;
const int KyrOrxVersionLevel_TopModify_Privilege_Border = 9830;
const int KyrOrxVersionLevel_TopModify_Unresolved_LyingOn = 9840;
const int KyrOrxVersionLevel_TopOperator_UseLocalJournalInMasterJournal = 9850;
const int KyrOrxVersionLevel_TopSkin_GetSurfaceBoundaries_NotAtConstruction = 9860;
const int KyrOrxVersionLevel_TopSkin_LocalJournal = 9870;
const int KyrOrxVersionLevel_TopWire_Closure = 9880;
const int KyrOrxVersionLevel_TopWire_ClosureForAllEdges = 9890;
const int KyrOrxVersionLevel_TopWire_ReportForExtremities = 9900;
const int KyrOrxVersionLevel_TopoPCrvExtrem = 9910;
const int KyrOrxVersionLevel_Topo_Journal_Integrity_For_Infra = 9920;
const int KyrOrxVersionLevel_TopologicalBasic_SameVertexOnEdge = 9930;
const int KyrOrxVersionLevel_TopologicalOperator_SafeUnsetCutting = 9940;
const int KyrOrxVersionLevel_TouchLoopsBeforeDuplicate = 9950;
const int KyrOrxVersionLevel_TranferSharpnessData_Clever = 9960;
const int KyrOrxVersionLevel_Transfo_PCurveOutsideSupportError = 9970;
const int KyrOrxVersionLevel_Trim_FixJournalFromCuttingBody = 9980;
const int KyrOrxVersionLevel_Trim_SearchModifyOrderForSimplifiedFaces = 9990;
const int KyrOrxVersionLevel_UpdateRefToVertices_GoodCurve = 10000;
const int KyrOrxVersionLevel_UsefulLimitsCone_SimplifyOp = 10010;
const int KyrOrxVersionLevel_VIF_FixDuplicationVertex = 10020;
const int KyrOrxVersionLevel_ValidSkinBeyondEdge_New = 10030;
const int KyrOrxVersionLevel_VariousNLD_DeployConfig = 10040;
const int KyrOrxVersionLevel_VertexIterator_FixNonManifold = 10050;
const int KyrOrxVersionLevel_VertexIterator_FixRadialSort = 10060;
const int KyrOrxVersionLevel_VertexNonManifoldReport_StretchCuttings = 10070;
const int KyrOrxVersionLevel_VolumeDisconnect_NoRecursivePropagation = 10080;
const int KyrOrxVersionLevel_VqFace_AddUpwardLink = 10090;
const int KyrOrxVersionLevel_VqLoop_Clone_OnlyDirectDependencies = 10100;
const int KyrOrxVersionLevel_VqLoop_Flatten_CleanTwin = 10110;
const int KyrOrxVersionLevel_VqLoop_MathCalcPos_FixPole = 10120;
const int KyrOrxVersionLevel_VqShell_KeepUsefullExtrapolation_New = 10130;
const int KyrOrxVersionLevel_VqVtx_LocalDup_New = 10150;
const int KyrOrxVersionLevel_VqVtx_LocalDup_RemEdgeOrders = 10140;
const int KyrOrxVersionLevel_WallFacesAnalyzer_1 = 10160;
const int KyrOrxVersionLevel_WallFacesAnalyzer_ExtendedProjections = 10170;
const int KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter01 = 10180;
const int KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter02 = 10190;
const int KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter03 = 10200;
const int KyrOrxVersionLevel_WallFacesAnalyzer_FilletFilter04 = 10210;
const int KyrOrxVersionLevel_WallFacesAnalyzer_GeometricCase_Projection = 10220;
const int KyrOrxVersionLevel_WallFacesAnalyzer_InnerPointsCheck = 10230;
const int KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck = 10240;
const int KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck2 = 10250;
const int KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck3 = 10260;
const int KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck4 = 10270;
const int KyrOrxVersionLevel_WallFacesAnalyzer_NormalVectorsCheck5 = 10280;
const int KyrOrxVersionLevel_WallFacesAnalyzer_Projection_UseLimits = 10290;
const int KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffset = 10300;
const int KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetConditionAngle01 = 10310;
const int KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetLogicalFilter = 10320;
const int KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetRobustness_1 = 10330;
const int KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetRobustness_2 = 10340;
const int KyrOrxVersionLevel_WallFacesAnalyzer_QuasiOffsetRobustness_3 = 10350;
const int KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetection = 10360;
const int KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization = 10370;
const int KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization_Level2 = 10380;
const int KyrOrxVersionLevel_WallFacesAnalyzer_TwistDetectionStabilization_Level3 = 10390;
const int KyrOrxVersionLevel_WallLimits_On_MixedEdge = 10400;
const int KyrOrxVersionLevel_WarningMode_UseVoB = 10410;
const int KyrOrxVersionLevel_WarningOnNonManifoldEdges = 10420;
const int KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedActivation = 10430;
const int KyrOrxVersionLevel_WarningOn_Mode_WarningAdvancedInOperator = 10440;
const int KyrOrxVersionLevel_WireMultiTrim_ExtremitiesJournal = 10450;
const int KyrOrxVersionLevel_WireMultiTrim_InputExtremities = 10460;
const int KyrOrxVersionLevel_WireMultiTrim_KeepLyingOn = 10470;
const int KyrOrxVersionLevel_WiresOnShell_LogMultipleProjectionOnSameEdge = 10480;
const int KyrOrxVersionLevel_Wires_Order = 10490;
const int KyrOrxVersionLevel_X = 10500;
const int KyrOrxVersionLevel_XHealing_CleaningActionForDSP = 10510;
const int KyrOrxVersionLevel_XTrim_NewPersistentCells = 10520;
const int KyrOrxVersionLevel_Smartification_AvoidRedundantDescent = 10530;
const int KyrOrxVersionLevel_Smartification_ConsiderJournalInfo = 10540;
const int KyrOrxVersionLevel_Smartification_CompareCellsWithSameInfo = 10550;
const int KyrOrxVersionLevel_Smartification_IgnoreElementsWithoutFactory = 10570;
const int KyrOrxVersionLevel_Smartification_NonCellJournals = 10580;
const int KyrOrxVersionLevel_Smartification_AllowReplacementByBiggerGeometry = 10590;
const int KyrOrxVersionLevel_Smartification_IgnoreUselessPoints = 10600;
const int KyrOrxVersionLevel_FilletRecog_ComplexJointSplit_ForEveryone = 10610;
const int KyrOrxVersionLevel_FilletRecog_SteppingBoneSorting = 10620;
const int KyrOrxVersionLevel_FilletRecog_UseFacePairing = 10630;
const int KyrOrxVersionLevel_GMTessform_Level03 = 10640;

const KyrOrxVersionLevelEntry kKyrOrxVersionLevelTable[] = {
    {"", 100},
    {"AdvancedFilletRecognizerFix", 110},
    {"AdvancedRecog_RoundValues2", 120},
    {"AdvancedRecog_SharpnessTolerance", 130},
    {"AllOperators_NewPersistentCells", 140},
    {"AllOrx_DeploySoftwareConfigurationV1", 150},
    {"AllOrx_DeploySoftwareConfigurationV2", 160},
    {"AllOrx_DeploySoftwareConfigurationV4", 170},
    {"AllOrx_DeploySoftwareConfigurationV7", 180},
    {"ApproxChamferShapeDifference", 190},
    {"AreGeometricalyEqual_Level2", 200},
    {"AutoCheck_DiffMathBoxFilter", 210},
    {"AutoCheck_EraseAtEnd", 220},
    {"AutoCheck_FilterIntersectionOnInputBody", 230},
    {"AutoCheck_GeometricValidationForIV", 240},
    {"AutoCheck_NoCutting", 250},
    {"AutoCheck_NoIsoDim", 260},
    {"AutoCheck_TooLargeIntersection", 270},
    {"AutoDraft_Juniper", 280},
    {"BFE_DetectAutoIntersections", 290},
    {"BFE_EventuallyChangeIVsContainers", 300},
    {"BFE_IncompGeoDueTo_IVsLinkedToCLVs", 310},
    {"BFE_ResetTouchedForLoopsOfSharedFaces", 320},
    {"BFE_UpdateHTableAllCells", 330},
    {"BRepToDRep_VariableRecognition_CNS", 340},
    {"BestPersistentJournalCreationOrders", 350},
    {"BodyHealer_AvoidShortEdges", 360},
    {"BodyHealer_MultipleFixes", 370},
    {"BodyHealer_RemoveGapsKeepingCurves", 380},
    {"BodyHealer_ResultCleaning", 390},
    {"BodyHealer_UpdateFacesAfterSimplifyECrv", 400},
    {"BooleanArtifactsCleaner_MoveOnBorder_Fix", 710},
    {"BooleanCallsOneSimplif", 410},
    {"BooleanDeltaMigration", 6680},
    {"BooleanFace_CommonEdge", 420},
    {"BooleanFace_ConfusedEdge", 430},
    {"BooleanFace_JournalInter", 440},
    {"BooleanFace_NoSimplifOption", 450},
    {"BooleanFace_ThroughCompatible", 2100},
    {"BooleanFastRun_CleanDirtyJournal", 460},
    {"BooleanFastRun_CurveFilterEvolution", 470},
    {"BooleanFastRun_ExpandPADAsNeeded", 480},
    {"BooleanFastRun_FixChangeContainer", 490},
    {"BooleanFastRun_FixSetIsScar", 500},
    {"BooleanFastRun_FixSharedPersistent", 510},
    {"BooleanFastRun_KeepSharedObjects", 520},
    {"BooleanFastRun_LBConfusionTreatment", 530},
    {"BooleanFastRun_OptimMakeInter", 540},
    {"BooleanFastRun_Perfos", 550},
    {"BooleanFastRun_PropagSymetry", 560},
    {"BooleanFastRun_RetardShellTouching", 570},
    {"BooleanFastRun_SetToTouched", 580},
    {"BooleanFastRun_StabilizeSkinPositioning", 590},
    {"BooleanFastRun_TouchingFacesIntersect", 600},
    {"BooleanFastRun_UseInterFaceFace", 610},
    {"BooleanHealer_AcceptTangencyInsideGap", 620},
    {"BooleanHealer_CreateValidShells", 630},
    {"BooleanHealer_DontLooseFaces", 640},
    {"BooleanWire_SimplifyEdgeCurves", 650},
    {"Boolean_AbsorbAndRemoveInter", 660},
    {"Boolean_AdjacentPositionOnConfusionBorder", 670},
    {"Boolean_AllowMultiFaceBoundarySkins", 680},
    {"Boolean_AlwaysUseInternalJournal", 690},
    {"Boolean_ArtifactsCleaner", 700},
    {"Boolean_BoundaryOverlap", 720},
    {"Boolean_CellTrackerCorrectOutputs", 2000},
    {"Boolean_CheckReportSelection", 730},
    {"Boolean_CheckReportSelectionForVolumic", 740},
    {"Boolean_ConfusionPositioningFix1", 750},
    {"Boolean_ConfusionPositioningFix2", 760},
    {"Boolean_ConfusionPositioningFix3", 770},
    {"Boolean_CouplingOnPointSolution", 780},
    {"Boolean_DeactivateKyrMultiPADSharing", 790},
    {"Boolean_DeadEndInConfusedLoop", 800},
    {"Boolean_DegenerateInLightMerge", 810},
    {"Boolean_DestroyDegenerated", 820},
    {"Boolean_DestroyDegeneratedMergeKyrVqVertices", 830},
    {"Boolean_DisconnectMoveOn", 840},
    {"Boolean_DisconnectMoveOn2", 850},
    {"Boolean_DontIncreaseBoxUVinModel", 860},
    {"Boolean_DontSimplifyNonScarEdges", 870},
    {"Boolean_DuplicateOnVertex", 880},
    {"Boolean_EdgeCurveRepair", 890},
    {"Boolean_EdgeDegeneration", 900},
    {"Boolean_EdgeDeleteinJournalToo", 910},
    {"Boolean_EdgeVsIE_NewValidityCriteriaForMixedSol", 920},
    {"Boolean_EqualAdjacentCut", 930},
    {"Boolean_ErasePoint66", 940},
    {"Boolean_ErrorInPropagDegenerateVertex", 950},
    {"Boolean_EventualDamnationForSkins", 960},
    {"Boolean_EventuallyShrinkCFToEdge", 970},
    {"Boolean_FEM_AddAdjacentIncompatibleEdges", 980},
    {"Boolean_FaceOrderBeforeSimplify", 990},
    {"Boolean_FixCleanTwinVertex", 1000},
    {"Boolean_FixFilterInExtrudeCaseDetection", 1010},
    {"Boolean_FixMissedConfusions", 1020},
    {"Boolean_FixWallLimitTwins", 1030},
    {"Boolean_FlattenExtend", 1040},
    {"Boolean_FlattenedFaceInJournal", 1050},
    {"Boolean_GarbageUsed", 1060},
    {"Boolean_GeneralizedFiltering", 1070},
    {"Boolean_HomogenizeCuttingsWithBordersOnDeadEnd", 1080},
    {"Boolean_HomogenizeForce", 1090},
    {"Boolean_HomogenizeInCoupling", 1100},
    {"Boolean_HomogenizeOnPoint", 1110},
    {"Boolean_IEcutByIV_RI658583", 1120},
    {"Boolean_IncompatibilityInRelimitation_IE_CE", 1130},
    {"Boolean_IncreaseSelectionability", 1140},
    {"Boolean_InfiniteOperand", 1160},
    {"Boolean_InfiniteUV", 1150},
    {"Boolean_InterSkinMergeFromSameShell", 1170},
    {"Boolean_InterWireWireStabilize", 1180},
    {"Boolean_IntersectionsOnCommonConfused", 1190},
    {"Boolean_KeepInter", 1200},
    {"Boolean_KeepSharedObjects", 1210},
    {"Boolean_KeepUpwardLinksInsideBoundaries", 1220},
    {"Boolean_LinkIEVtxToBEInExistingVqVtx", 1230},
    {"Boolean_MissingWithContinuity", 1240},
    {"Boolean_MoveToBoundary", 1250},
    {"Boolean_MultiConfusedCLEInDIsconnection", 1260},
    {"Boolean_NewFillSkinGroup", 1270},
    {"Boolean_NewFillSkinTribe", 1280},
    {"Boolean_NoHomogenizeOnCLE", 1290},
    {"Boolean_NoHomogenizeWithConfusedFace", 1300},
    {"Boolean_NoSkinGroupPositionTreatInBuildingByFU", 1310},
    {"Boolean_NoVolumicSimplif_NewAlgo", 1320},
    {"Boolean_OBBFiltering", 1330},
    {"Boolean_OutForMultiConfused", 1340},
    {"Boolean_Perfo", 1350},
    {"Boolean_PositionSkinsAnalysingScars", 1360},
    {"Boolean_PreserveIVByIsolate", 1370},
    {"Boolean_ProgressBarCarrying", 1380},
    {"Boolean_PropagDegenerateVertex", 1390},
    {"Boolean_ProtectInter", 1400},
    {"Boolean_RI061511", 1410},
    {"Boolean_RI274719", 1420},
    {"Boolean_RebuildHomogenisationTable", 1430},
    {"Boolean_RelativeOriForCE", 1440},
    {"Boolean_RemoveArtifactIntersection", 1450},
    {"Boolean_SameFaceAdjacency", 1460},
    {"Boolean_SearchInBox", 1470},
    {"Boolean_SecureSigns", 1480},
    {"Boolean_SimplifShellWithInternalWall", 1490},
    {"Boolean_SimplifyFrozen", 1500},
    {"Boolean_SingleSimplification", 1510},
    {"Boolean_SmoothVertex", 1520},
    {"Boolean_SoftwareConfig1", 1530},
    {"Boolean_SoftwareConfigForMerge", 1540},
    {"Boolean_SplitLoop", 1550},
    {"Boolean_StabilizationsForSimplify", 1560},
    {"Boolean_SuccessiveDenegerateOnConfusedFace", 1570},
    {"Boolean_SuppressNoTrackIV", 1580},
    {"Boolean_ThrowOnMissingCrossingBetweenShells", 1590},
    {"Boolean_TransferIVToDestroy", 1600},
    {"Boolean_UpdatePOECOnIV", 1610},
    {"Boolean_VolumeDuplicationMemory", 1620},
    {"BoundaryHealer_AllowMultipleResult", 1630},
    {"BuildBodyIntersectionChainOrientWire", 1640},
    {"CannotSplitBarByUnknownConnector", 1650},
    {"CannotSplitInternalBar", 1660},
    {"CanonicGeoRec_ComputPlaneWithGridOfPoints", 1670},
    {"CellNeighbours_NonManifoldFaceOrdering", 1680},
    {"CellTrackerEnhancement_001", 1690},
    {"ChamferGeoRecognizer_CrvDependencyArray_SameCurves", 1700},
    {"ChamferGeoRecognizer_PlaneManagement_2", 1710},
    {"ChamferRecognizer_3SidedFaces", 1830},
    {"ChamferRecognizer_ApproxD1D2", 1720},
    {"ChamferRecognizer_ApproxD1D2ChamferDetection", 1730},
    {"ChamferRecognizer_AvoidOtherShellContext", 1740},
    {"ChamferRecognizer_AvoidSmoothTracks", 1750},
    {"ChamferRecognizer_ChamferOnChamfer", 1840},
    {"ChamferRecognizer_CylinderManagement", 1760},
    {"ChamferRecognizer_DisjointTracks", 1770},
    {"ChamferRecognizer_GeoCheckOptimisation", 1850},
    {"ChamferRecognizer_HealedChamfer", 1780},
    {"ChamferRecognizer_HealedChamfers", 1790},
    {"ChamferRecognizer_InvalidFaceBoundaries", 1800},
    {"ChamferRecognizer_Matrix_Invertibility", 1810},
    {"ChamferRecognizer_PlaneManagement", 1820},
    {"ChamferRecognizer_UnTwistFace", 1860},
    {"Chamfer_SmartJoint_CheckLinkIsContact", 1870},
    {"CheckValidityCEOfIntersectEdges", 1880},
    {"ChooseTouchDownSolution", 1890},
    {"CloseScarFromIntersect_UpdateTrackClass", 1900},
    {"Close_ThrowIfInvalid", 1910},
    {"CompareGeometry_IgnoreCurrentLimits", 1920},
    {"CompareTopology_CompareInfini", 1930},
    {"CompareTopology_FixCompareCache", 1940},
    {"CompatibleCuttings_MoveOnAfterMerge", 1950},
    {"CompatibleFull_ConfusedFaceDiscoFix", 1960},
    {"CompatibleMultiBody_EmptyInputs", 1970},
    {"Compatible_ClosedSurfacePriority", 1980},
    {"Compatible_CompletionJournal", 1990},
    {"Compatible_ConfusedISOrientation", 2010},
    {"Compatible_Create_FullShells", 2020},
    {"Compatible_Create_FullWires", 2030},
    {"Compatible_DegeneratedFaceContact", 2040},
    {"Compatible_FatEdge", 2050},
    {"Compatible_FixJournalCheck", 2140},
    {"Compatible_InputAsHelpForError", 2060},
    {"Compatible_InternalLoopStabilisation", 2070},
    {"Compatible_InternalWallsBetweenVolumes", 2080},
    {"Compatible_Journal", 2090},
    {"Compatible_JournalQWV", 2110},
    {"Compatible_JournalUselessFace", 2120},
    {"Compatible_Lucarne", 2130},
    {"Compatible_MixedDimJournal", 2150},
    {"Compatible_NoAbsorbSignForEdgeAnd3Faces", 2160},
    {"Compatible_NoCloseScarForFull", 2170},
    {"Compatible_NonManifoldArtifact", 2180},
    {"Compatible_NonManifoldCase", 2190},
    {"Compatible_SimpleArtefact", 2200},
    {"Compatible_Stabilized_Orientations", 2210},
    {"Compatible_TouchVols_WithBBoxInter", 2220},
    {"Compatible_UnFollowedEdge", 2230},
    {"Compatible_Vertices", 2240},
    {"Compatible_VirtualEdgeOnClosedSurface", 2250},
    {"Compatible_VolDisco_via_DiscoEngine", 2260},
    {"Compatible_VolumeVsImmersedShell", 2270},
    {"Compatible_VolumesConnectedByFull", 2280},
    {"Compatible_WallFourFaceEdges", 2290},
    {"Compatible_WiresnotLyingOn", 2300},
    {"ConditionalNoMergeECForCE", 2310},
    {"ConfusedEdge_AbsorbOnSameSide_TooShortMC", 2320},
    {"ConfusedEdge_AbsorbRedondantFix", 2330},
    {"Connector_SimpleSolve_PropagateNoThrow", 2340},
    {"ConvexitySplitter_PerfDontCheckDuplicates", 2350},
    {"CornerFace_Perfo", 2360},
    {"Corner_MultipleConfusion", 2370},
    {"CorrectOutput_KeepOrdersCheckSharing", 2380},
    {"CreateSlotCMGroup_Robustness", 2390},
    {"CutSelfOnSkins_BetterDelayedTreatement", 2400},
    {"DRep_JointCarryContextCheck", 2410},
    {"DeclarativeOpe_CarrierVariablesLifecycle", 2420},
    {"Defeature_RibbonFilteringLvl2", 2430},
    {"DestroyEdgeWithConfusion", 2440},
    {"DestroyUselessIV", 2450},
    {"DftrSupport1", 2460},
    {"Disco3D_NewTreatment_Flatten", 2470},
    {"DiscoEngine_FixReductionRules", 2480},
    {"DiscoEngine_OrderedListPerf", 2490},
    {"DiscoVol_OptimizeExport", 2500},
    {"DisconnectShell_WarningNonManifold", 2510},
    {"Disconnect_ContactError", 2520},
    {"Disconnect_IterativeRewrite", 2530},
    {"Disconnect_NbOriginating", 2540},
    {"Disconnect_PerfosSelectInternalBars", 2550},
    {"Disconnect_SolutionFor6Edges", 2560},
    {"DistanceMin_BoundaryOnEdgeFace", 2570},
    {"DistanceMin_VertexFaceDist", 2580},
    {"DrfGeoForAgent", 2590},
    {"DynBoolDiff_AuthorizeSharedFaceData", 2600},
    {"DynBoolean_Smartification", 2610},
    {"DynSplit_NewJournalTreatment", 2620},
    {"EdgeCrvSimplify_TransferSharpness_Perfos", 2630},
    {"EdgeMove3D", 2640},
    {"EdgeOrder_FPControl", 2650},
    {"EdgePropag_Curvature", 2660},
    {"EdgePropag_NonManifold", 2670},
    {"EdgePropagation_NoAmbiguityForC2", 2680},
    {"EdgePropagation_SetTol", 2690},
    {"EdgeSharpness_UseSides", 2700},
    {"EdgeSharpness_WrongPropagate_IR156822", 2710},
    {"Edge_GlobalSharpnessNew", 2720},
    {"EliminateDegeneratedEdge_New", 2730},
    {"ErrorInManifolder", 2740},
    {"Extremum_SemiErasedCLE", 2750},
    {"Extrude_AllowIntersectingInDeadEnd", 2760},
    {"Extrude_FullCellsTreatmentCorrected", 2770},
    {"ExtrusionsReK_", 2780},
    {"ExtrusionsReK_AgTol", 2790},
    {"ExtrusionsReK_AgentSlot", 2800},
    {"ExtrusionsReK_AgentSlotFaces", 2810},
    {"ExtrusionsReK_AnalyzerContext", 2820},
    {"ExtrusionsReK_AvoidChmfExtr", 2830},
    {"ExtrusionsReK_BifuHoles", 2840},
    {"ExtrusionsReK_BifuSupps", 2850},
    {"ExtrusionsReK_ConcaveSteps", 2860},
    {"ExtrusionsReK_ConePpg", 2870},
    {"ExtrusionsReK_ConfusedNotch", 2880},
    {"ExtrusionsReK_Confusion1", 2890},
    {"ExtrusionsReK_Confusion2", 2900},
    {"ExtrusionsReK_CplxDecl", 2910},
    {"ExtrusionsReK_Cvxity", 2920},
    {"ExtrusionsReK_CylCcvs", 2930},
    {"ExtrusionsReK_DSkiCvxity", 2940},
    {"ExtrusionsReK_Deco1", 2950},
    {"ExtrusionsReK_Deco2", 2960},
    {"ExtrusionsReK_DecoCV", 2970},
    {"ExtrusionsReK_DecoFlt", 2980},
    {"ExtrusionsReK_Decoration", 2990},
    {"ExtrusionsReK_DrfAg", 3000},
    {"ExtrusionsReK_DrfGeo", 3010},
    {"ExtrusionsReK_DrfPln", 3020},
    {"ExtrusionsReK_DrfPlnFlt", 3030},
    {"ExtrusionsReK_DrfPpg", 3040},
    {"ExtrusionsReK_DuplInSki", 3050},
    {"ExtrusionsReK_EndMigr", 3060},
    {"ExtrusionsReK_Extract", 3070},
    {"ExtrusionsReK_FilletAutoX", 3080},
    {"ExtrusionsReK_FilletModDecl", 3090},
    {"ExtrusionsReK_Fix", 3100},
    {"ExtrusionsReK_Flat", 3110},
    {"ExtrusionsReK_Free1", 3120},
    {"ExtrusionsReK_ImmersiveType", 3130},
    {"ExtrusionsReK_Local", 3140},
    {"ExtrusionsReK_LocalForAgent", 3150},
    {"ExtrusionsReK_NMF1", 3160},
    {"ExtrusionsReK_NMF2", 3170},
    {"ExtrusionsReK_NoThrow", 3180},
    {"ExtrusionsReK_NullVertexFailure", 3190},
    {"ExtrusionsReK_PHoles1", 3200},
    {"ExtrusionsReK_PHoles2", 3210},
    {"ExtrusionsReK_Perf", 3220},
    {"ExtrusionsReK_RecognizerContext", 3230},
    {"ExtrusionsReK_SkinReuse", 3240},
    {"ExtrusionsReK_SlotTriTgt", 3250},
    {"ExtrusionsReK_SplitSkin", 3260},
    {"ExtrusionsReK_TapperedGeo", 3270},
    {"ExtrusionsReK_TapperedHoles", 3280},
    {"FaceAnalyzer_BoneFilleEnhancement", 3290},
    {"FaceAnalyzer_Diff_Fillet_Cylinder_ModeGeo", 3300},
    {"FaceAnalyzer_FacesSupports_AllModes", 3310},
    {"FaceAnalyzer_FilterFillet", 3320},
    {"FaceAnalyzer_JointSupports", 3330},
    {"FaceAnalyzer_MultiSupport", 3340},
    {"FaceAnalyzer_OffsetRadius", 3350},
    {"FaceAnalyzer_Perfo", 3360},
    {"FaceAnalyzer_SupportRibbons", 3370},
    {"FaceAnalyzer_Supports_GeoMode", 3380},
    {"FaceAnalyzer_Supports_GeoMode2", 3390},
    {"FaceAnalyzer_Tolerance", 3400},
    {"FaceDisco_AdditionalFlattenDetection", 3410},
    {"FaceDisconnect_TreatStrangledFace", 3420},
    {"FaceOperator_SeparateInputsAndCalc", 3430},
    {"FaceOrder_BestLevelForBooleans", 7940},
    {"FaceOrder_ErrorSort1", 3450},
    {"FaceOrder_NewEqualIndexSort", 3440},
    {"FaceOrder_StabilizeSort", 3460},
    {"FastFillet_PerfoImprovement_JournalTreatments", 3470},
    {"FastFillet_PerfoImprovement_PartitioningComputation", 3480},
    {"FeatureRecog_BitangentMaxAngle", 3490},
    {"FeatureRecog_RibbonSeedsSharedSorter", 4130},
    {"FilletDRep_HEdgeOrientationConvention", 3500},
    {"FilletDRep_VariableManipulationRobustness_1", 3510},
    {"FilletGeoRec_CheckG2Test_TransverseBorders", 3520},
    {"FilletRecog_AdvancedSphereTreatment", 3530},
    {"FilletRecog_AlwaysAllowSameBoneIfSameCM", 3540},
    {"FilletRecog_BitangentCircleFilletAsVariable", 3550},
    {"FilletRecog_BoneSupportSiding", 3560},
    {"FilletRecog_BoneWithCutoutCrossing", 3570},
    {"FilletRecog_BonesTypesOrdering", 3580},
    {"FilletRecog_BorderAnalyzer_TransInCaseOfInversion", 3590},
    {"FilletRecog_CFR_Robustness", 3600},
    {"FilletRecog_CheckMinRadiusInLogicalRecognizer", 3610},
    {"FilletRecog_CheckSupportSharpnessInCompleteSkeleton", 3620},
    {"FilletRecog_CompleteSkeletonRadiusValidity_Drop1", 3630},
    {"FilletRecog_CompleteSkeleton_Robustness1", 3640},
    {"FilletRecog_CompleteSkeleton_Robustness2", 3650},
    {"FilletRecog_ComplexJointSplit", 3660},
    {"FilletRecog_ComplexJointSplit_Drop2", 3670},
    {"FilletRecog_ComplexJointSplit_ForEveryone", 10610},
    {"FilletRecog_ConeFilletFiltering", 3680},
    {"FilletRecog_CrossedSetbackJoint", 3690},
    {"FilletRecog_DefeaturingCastedRobustness1", 3700},
    {"FilletRecog_DoNotCountJointSupports", 3710},
    {"FilletRecog_EnablePairingDetection", 3720},
    {"FilletRecog_EvalConvexity", 3730},
    {"FilletRecog_HGeomForNonFilletInVarFillet", 3740},
    {"FilletRecog_ImprovedCompleteSkeletonRadiusCheck", 3750},
    {"FilletRecog_InfraJointOrderFromCreator", 3760},
    {"FilletRecog_JointContextDetectionImprovement", 3770},
    {"FilletRecog_JointMergePropag", 3780},
    {"FilletRecog_JointTypingInRibbonSorter", 3790},
    {"FilletRecog_JointTypingInRibbonSorter_Drop2", 3800},
    {"FilletRecog_KeepEdgeCrossing", 3810},
    {"FilletRecog_KeepEdgeCrossing_SmoothOnly", 3820},
    {"FilletRecog_LogicalMSF_Drop2", 3830},
    {"FilletRecog_LogicalOffsetRobustness", 3840},
    {"FilletRecog_LogicalRecogForTypesOrdering", 3850},
    {"FilletRecog_LogicalRecogSupportTol", 3860},
    {"FilletRecog_LogicalTritangentRobustness", 3870},
    {"FilletRecog_LogicalTritangentRobustness2", 4090},
    {"FilletRecog_LogicalTritangentRobustness3", 3880},
    {"FilletRecog_MergeBonesForClosedFilletRibFinder", 3890},
    {"FilletRecog_MergePieceRobustness", 3900},
    {"FilletRecog_MergeTritangentBones", 3910},
    {"FilletRecog_MultiFaceSetbackJoint", 3920},
    {"FilletRecog_NewBoneVSJointRecognition", 3930},
    {"FilletRecog_NewHGeometryCreation", 3940},
    {"FilletRecog_NoJointIfNoRemainingSupport", 3950},
    {"FilletRecog_NoSharplyConnectedContextsForJoints", 3960},
    {"FilletRecog_PairingUsingDrepSeed", 3970},
    {"FilletRecog_Perfos1", 3980},
    {"FilletRecog_Perfos2", 3990},
    {"FilletRecog_PreCompleteSkeleton", 4000},
    {"FilletRecog_PropagTransOverTrackInPointyShape", 4010},
    {"FilletRecog_RadiusRoundingPrecision", 4200},
    {"FilletRecog_RecognizerContextInJointOrdering", 4020},
    {"FilletRecog_RemoveLargeInterferingFacesInCompleteSkeleton", 4030},
    {"FilletRecog_RemoveMultipleSteppingFillets", 4040},
    {"FilletRecog_StepVSJointHarmonization", 4050},
    {"FilletRecog_SteppingBoneSorting", 10620},
    {"FilletRecog_StopOnCornerJointOrdering", 4060},
    {"FilletRecog_SupportConsistency1", 4070},
    {"FilletRecog_TriTangent", 4080},
    {"FilletRecog_TritangentNoRadiusInfo", 4100},
    {"FilletRecog_TritangentSupportRobustness1", 4110},
    {"FilletRecog_UnaffectedDraft", 4120},
    {"FilletRecog_UseFacePairing", 10630},
    {"FilletRecog_UseValidatedJointsForCrossing", 4140},
    {"FilletRecog_VariableFillet_ClosedBone", 4150},
    {"FilletRecog_VariableFillet_NoFullKeepEdgeForCNS", 4160},
    {"FilletRecog_VariableFillet_SheetBody", 4170},
    {"FilletRecog_VariableG2", 4180},
    {"FilletRecog_VariableRobustness1", 4190},
    {"FilletRecog_VariableRobustness2", 4210},
    {"FilletRecog_VariableRobustness3", 4220},
    {"FilletRecog_VariableTriTangent", 4230},
    {"FilletRecognizer_ConstantChordalFilletDetection", 4240},
    {"FilletSurfaceTypeRecognizer_GetSpineCurveLimitParam", 4250},
    {"Fillet_Basil", 4260},
    {"Fillet_ConfigSharpness", 4270},
    {"Fillet_DegeneratedEdge", 4280},
    {"Fillet_DuplicateWithUpdateTouched", 4290},
    {"Fillet_DuplicateWithUpdateTouched2", 4300},
    {"Fillet_FastSplitEdge", 4310},
    {"Fillet_Garnet", 4320},
    {"Fillet_Heron", 4330},
    {"Fillet_Iris", 4340},
    {"Fillet_KeepGivenShell", 4350},
    {"Fillet_Kestrel", 4360},
    {"Fillet_MinPropagCriteriumStabilization", 4370},
    {"Fillet_OrientationTuningForInitialisation", 4380},
    {"Fillet_SharpnessCache", 4390},
    {"Fillet_SharpnessCacheStrict", 4400},
    {"Fillet_SmoothRibWithHybShell", 4410},
    {"Fillet_TopologicalSharpness", 4420},
    {"Fillet_UnTwist", 4430},
    {"Fillet_UnTwistByNextEdge", 4440},
    {"Fillet_UpdateStopFace", 4450},
    {"Fix_EdgeTwinning_In_ISCreation", 4460},
    {"FlattenEdgeError", 4470},
    {"FullShells_Support_MultipleFaces", 4480},
    {"FullWires_Support_MultipleEdges", 4490},
    {"GMODEL_VertexIterator_FaceMultipleShells", 4500},
    {"GMTessform_02", 4510},
    {"GMTessform_05", 4520},
    {"GMTessform_09", 4530},
    {"GMTessform_10", 4540},
    {"GMTessform_Alder_02", 4550},
    {"GMTessform_Aster_01", 4560},
    {"GMTessform_Aster_02", 4570},
    {"GMTessform_Birch_08", 4580},
    {"GMTessform_BitangentMargin", 4590},
    {"GMTessform_BoneFilletMatch", 4600},
    {"GMTessform_Cedar_03", 4610},
    {"GMTessform_Cobalt_04", 4620},
    {"GMTessform_Cobalt_06", 4630},
    {"GMTessform_Cobalt_09", 4640},
    {"GMTessform_Cobalt_10", 4650},
    {"GMTessform_Cobalt_12", 4660},
    {"GMTessform_ConvexityIntersection", 4670},
    {"GMTessform_Dune_02", 4680},
    {"GMTessform_Dune_04", 4690},
    {"GMTessform_Dune_05", 4700},
    {"GMTessform_Early_03", 4710},
    {"GMTessform_Ember_FD02", 4720},
    {"GMTessform_Ember_FD03", 4730},
    {"GMTessform_Ember_FD04", 4740},
    {"GMTessform_Ember_FD05", 4750},
    {"GMTessform_FD03", 4760},
    {"GMTessform_FD04_LocalBuildIso", 4770},
    {"GMTessform_Fillet_SingleDRepFix", 4780},
    {"GMTessform_Fjord_01", 4790},
    {"GMTessform_FollowedFilletRadius", 4800},
    {"GMTessform_FollowerCells", 4810},
    {"GMTessform_G2Analysis", 4820},
    {"GMTessform_G2SingleContextFace", 4830},
    {"GMTessform_HaloDistanceOperator", 4840},
    {"GMTessform_HaloRelaxedChecks", 4850},
    {"GMTessform_JointConvexityOrdering", 4860},
    {"GMTessform_Jovem_02", 4870},
    {"GMTessform_Larch_02", 4880},
    {"GMTessform_Late_03", 4890},
    {"GMTessform_LessModification", 4900},
    {"GMTessform_Level03", 10640},
    {"GMTessform_Lozh_04", 4910},
    {"GMTessform_Lozh_05", 4920},
    {"GMTessform_Lumat_10", 4930},
    {"GMTessform_Maple_FD03", 4940},
    {"GMTessform_MatterConvexity", 4950},
    {"GMTessform_MergedPieceTracks", 4960},
    {"GMTessform_MultiFaceHalo", 4970},
    {"GMTessform_Nadol_FD01", 4980},
    {"GMTessform_NoJointWithoutBone", 4990},
    {"GMTessform_OffsetSupportReference", 5000},
    {"GMTessform_PerFaceSupportPruning", 5010},
    {"GMTessform_SeveralBoneFollowers", 5020},
    {"GMTessform_SpecTracking", 5030},
    {"GMTessform_Step04", 5040},
    {"GMTessform_TwoContextJoints", 5050},
    {"General_Perfo", 5060},
    {"General_Perfo_Cedar", 5070},
    {"General_Perfo_Dune", 5080},
    {"General_Perfo_Egret", 5090},
    {"General_Perfo_SP4", 5100},
    {"General_Perfo_SP5", 5110},
    {"GeodesicParallel_ReportInit", 5120},
    {"GeometricValidationAutocheck", 5130},
    {"GetGeometryOn_MultiPCurves", 5140},
    {"GetTouchingFaces_Fix", 5150},
    {"HealerOpeFreezeInputBody", 5160},
    {"Healer_EdgeDegeneration", 5170},
    {"Healing_JournalOptimization", 5180},
    {"Healing_MergedCurvesSimplification", 5190},
    {"Healing_PostJournalOptimization", 5200},
    {"Helix_PeriodTolerance", 5210},
    {"Helix_VariableCut", 5220},
    {"HiddenSeamPropagation_Level1", 5230},
    {"HoleRecog_04_NonConcentricHolesEnd", 5240},
    {"HoleRecog_FilterTaperedCountersunk", 5250},
    {"HoleRecog_GetRadiusNoThrow", 5260},
    {"HoleRecog_InteractingHoles", 5270},
    {"HoleRecog_MinMaxDiameter_ConicalClogType", 5280},
    {"HoleRecog_TaperedHoles", 5290},
    {"HoleRecognition_FilletSupports", 5300},
    {"HomgenizeCuttings_BoundingBoxPerf", 5310},
    {"HomgenizeCuttings_ReintegrateImmediately", 5320},
    {"HomgenizeCuttings_SkipCuttingsDefNotIntersecting", 5330},
    {"HomogeniseFlattenedCouplingMergedCurve", 5340},
    {"HomogenizeCuttings_DestroySqueezedConfusedFaces", 5350},
    {"HomogenizeCuttings_DetectMissingFlattening", 5360},
    {"HybIntersect_FixInvalidCurve", 5370},
    {"IR172001_FullEdgeCuttingFace", 5380},
    {"IS_ScarFix", 5390},
    {"IgnoreMashedFaces", 5400},
    {"IntFeatOrder_CanonicalJointFaces", 5410},
    {"InterFaceFace_Activation", 7000},
    {"InterFaceFace_DiscretizeBoxUV", 5420},
    {"InterShellShell_GeoNoSearchBox", 5430},
    {"InterShellShell_IVNotMissing", 5440},
    {"InterShell_CreateFewerWires", 5450},
    {"InterShlShl_UseAfterAndBeforePosition", 5460},
    {"InterSkin_SolveDiff_BetterError", 5470},
    {"InterTopoMulti_CompleteScar", 5480},
    {"InterTopo_EdgeReportByCuttings", 5490},
    {"InterTopo_EventuallyShrinkConfusedFaces", 5500},
    {"InterTopo_RemoveDegeneratedConfusedFaces", 5510},
    {"InterTopo_ReportByCuttingsAlways", 5520},
    {"InterTopo_ReportSqueezedCFs", 5530},
    {"InterTopo_StretchingForCuttings", 5540},
    {"InterTopo_StretchingForCuttings2", 5550},
    {"InteriorHealer_NoButterflies", 5560},
    {"InteriorHealer_RemoveBoundaryIS", 5570},
    {"InteriorHealer_RemoveDegeneratedShells", 5580},
    {"InteriorHealer_UseCreateDomains", 5590},
    {"IntersectShellShell_ClosureStabilization", 5600},
    {"IntersectShell_CloseScar", 5610},
    {"IntersectShell_CloseScar_MissingOnBothShells", 5620},
    {"IntersectShell_CloseScar_MissingOnBothShells2", 5720},
    {"IntersectShell_DuplicateLoop", 5630},
    {"IntersectShell_Orientation", 5640},
    {"IntersectWS_EndingJournal", 5650},
    {"IntersectWS_FillDegenerate", 5660},
    {"IntersectWW_PointJournal", 5670},
    {"IntersectWW_SameSurfaceOnClosure", 5680},
    {"IntersectWireShell_Stabilization", 5690},
    {"Intersect_CloseScarOnFreeEdge", 5700},
    {"Intersect_CloseScarOnFreeEdge_Propagate", 5710},
    {"Intersect_CloseScar_ConnectOnBorder", 5730},
    {"Intersect_ComputeDeadEnds_V2", 5740},
    {"Intersect_ComputeDeadEnds_V3", 5750},
    {"Intersect_CouplingEE", 5760},
    {"Intersect_CutClosedScar", 5770},
    {"Intersect_EraseMixedInter", 5780},
    {"Intersect_HomogenizeInRepositionCoupling_IR400345", 5790},
    {"Intersect_InfinitePlanes", 5800},
    {"Intersect_MergeSmallCurve", 5810},
    {"Intersect_NoConnector", 5820},
    {"Intersect_PointJournal", 5830},
    {"Intersect_StabilizeOrientation", 5840},
    {"Intersect_StabilizeOrientation2", 5850},
    {"Intersect_StabilizeOrientation3", 5860},
    {"Intersect_TwoConfusedInfinitePlane", 5870},
    {"IntersectionChecker_IsValidIntersection", 5880},
    {"IntersectionSS_UselessIEForDeadEnd", 5890},
    {"IntersectionSurSurGen_SearchBoxInits", 5900},
    {"Intersection_4Aretes", 5910},
    {"Intersection_AbusiveErrorOnEdgeConfusion_IR267025", 5920},
    {"Intersection_ConfusionOperationCreation", 5930},
    {"Intersection_DualShellMissingGestion", 5940},
    {"Intersection_Homogenize2Sides", 5950},
    {"JointTypingInRibbonSorter_Drop3", 5960},
    {"JournalCompletion_DeleteForCreation", 5970},
    {"JournalCompletion_KeepItem", 5980},
    {"JournalCompletion_Perfos", 5990},
    {"JournalSpyOnlyCells", 6000},
    {"JournalTools_CorrectOutputs_ConsiderInfo", 6010},
    {"JournalTools_DuplicataAutorized", 6020},
    {"Journal_SearchInClassIfIVHasNoInter", 6030},
    {"Junction_Edges", 6040},
    {"KeepIVForDestroyImpasse", 6050},
    {"KeepIVForDestroyImpasse2", 6060},
    {"KyrCreateTopCreateDomains", 6070},
    {"KyrFaceAnalyzer_AxisConfusion", 6080},
    {"KyrFaceAnalyzer_IsConcentricNearlyParallel", 6090},
    {"KyrFaceAnalyzer_UseLineDistanceDiagnosis", 6100},
    {"KyrIdenticalSurSur_Nurbs", 6110},
    {"KyrSubdCloseScar_RemovedUnusedIVs", 6120},
    {"KyrSubdIntersectionEdge_SafeCECreation", 6130},
    {"KyrSubdOrientationVol_TangentCase", 6140},
    {"KyrTopQelCompliantJournalChecker_Factorisation", 6150},
    {"KyrTopQelCompliantJournalChecker_NullResult", 6160},
    {"KyrVqLoop_CloneAndMoveOBBs", 6170},
    {"KyrtfoFaceUtil_Compare2TabCyl", 6180},
    {"LayDow_StoreInitialWires", 6190},
    {"LayDownVxOnShell_FindGoodEdge", 6200},
    {"LayDownVxOnShell_New", 6210},
    {"LayDown_AcceptIEWithNoSource", 6220},
    {"LayDown_AdmissibleWire", 6230},
    {"LayDown_CheckNoCusps", 6240},
    {"LayDown_ChooseNonDegeneratedCLV", 6250},
    {"LayDown_CouplingForAdmissible", 6260},
    {"LayDown_CoveredFacesMultiShell", 6270},
    {"LayDown_EqualDuplicated", 6280},
    {"LayDown_Journal", 6290},
    {"LayDown_JournalModification", 6300},
    {"LayDown_Journal_SharedTopology", 6310},
    {"LayDown_NoThrowForIncoherentOrientation", 6320},
    {"LayDown_NonmanifoldReport", 6330},
    {"LayDown_StopMultiConfused", 6340},
    {"LayDown_VextexAlone", 6350},
    {"Laydown_VertexOnMissing", 6360},
    {"LinlCLEFromType_CleanOldCLE", 6370},
    {"LiveDraft_AddRemoveEdit", 6380},
    {"LiveFilletNavigator_EstimateHaloCreation", 6390},
    {"LiveFillet_RepsConnexitySameSupports", 6400},
    {"LiveFillet_VRO_VJ", 6410},
    {"LogicalRecog_SHM", 6420},
    {"LogoRecognitionPerformance", 6430},
    {"LogoRecognition_FilterNestedCandidates", 6440},
    {"LogoRecognition_SelectSupportFromSkin", 6450},
    {"LoopClone_KeepEdgeOrder", 6460},
    {"LoopTransfo_FixFull", 6470},
    {"MProcBoolean", 6480},
    {"ManifoldPropag_SltJFAddToPropagFaceRemove", 6490},
    {"Manifold_CheckShellConnected", 6500},
    {"Manifolder_EdgeOrientation", 6510},
    {"MatchG1EdgesToleranceWithRecog", 6520},
    {"MatchingSpecRibbon_Drop2", 6530},
    {"MergeVertices_PoecOnClosedEcrv", 6540},
    {"Merge_KeepFrozenLyingOn", 6550},
    {"MidSurface_QuasiOffset2", 6560},
    {"MinimalPropagationStoppingConditionLevel2", 6570},
    {"MissedProjection_NoJunctionStatus", 6580},
    {"Missing_RedoReportAtTheEnd", 6590},
    {"Move3D_ReplaceCellByIndex", 6600},
    {"MultiTrimWV_InterWV", 6610},
    {"MultiTrimWV_Vertices", 6620},
    {"MultiTrim_Journal_UseSmarterInfo", 6630},
    {"MultiVolume_InterTopo_HasIntersection", 6640},
    {"MultiVolume_SeparationDisconnectPosition", 6650},
    {"MultiVolume_TouchedNonSew", 6660},
    {"NewBooleanBuildArchitecture", 6670},
    {"NewCanonicDRep", 6690},
    {"NewPersistentCell", 6700},
    {"NewProjectionCrvSur", 6710},
    {"NewSkinGroupLinking", 6720},
    {"New_Extract_Face", 6730},
    {"NoCheckLogicalMergeCompatible", 6740},
    {"No_Automatic_Touch_On_OuterLoop", 6750},
    {"NonManifoldVertexIterator", 6760},
    {"NonManifoldVertexIteratorRadialSortOperatorWithCheckTangency", 6770},
    {"NonManifold_Propagation_NewApproach", 6780},
    {"NonManifold_VolumeDisco_ScarHealing", 6790},
    {"OptimizeFaceFaceOnIdenticalSurfaces", 6800},
    {"OrxFjord", 6810},
    {"OrxGully", 6820},
    {"OrxLichen", 6830},
    {"OrxMarlin", 6840},
    {"OrxNimbus", 6850},
    {"OrxOpal", 6860},
    {"OrxQuenbFD05HF10", 6870},
    {"OrxQuenbFD05HF20", 6880},
    {"Orx_Versionning_CellTrackerEnhancement_002", 6890},
    {"PCurve_Limits_Simplification_Check", 6900},
    {"PCurve_MaxLimits_Simplification_Check", 6910},
    {"PCurve_SaveExtremBoxOnUserLimits", 6920},
    {"POECCreationOptimisation", 6930},
    {"POECDifferentiation", 6940},
    {"PadPocketRecog_PocketMerge_TransitionFace_01", 6950},
    {"Parallel_RadialSortMaintenance", 6960},
    {"Parallel_RadialSortSmallAngle", 6970},
    {"Parallel_TransfertBouchage", 6980},
    {"Parallelized_InterTopo", 6990},
    {"Perfo_TreatBitonioCaseKeeps", 7010},
    {"PersistentCell_CreateCellManifoldManager", 7020},
    {"PersistentCell_SearchParentOfBiggerDim", 7030},
    {"PersistentEdges_TolForMerge", 7040},
    {"PersistentFaceOrientationLevel1", 7050},
    {"PersistentInfra_RunOpe", 7060},
    {"PointVol_RayThroughBoundary", 7070},
    {"PolarExtremum_MaxLimits", 7080},
    {"Posage_ActivateJournal", 7090},
    {"Posage_AllowFlattenedForMonoWire", 7100},
    {"Posage_By_Sewing", 7110},
    {"Posage_DegeneratedCEAfterMoveOn", 7120},
    {"Posage_HomogenizeCuttings", 7130},
    {"Posage_MultiWire", 7140},
    {"Posage_ProjectionOrientation", 7150},
    {"Posage_SolutionsMultiples", 7160},
    {"Posage_SortTouchDownData", 7170},
    {"PoseSur_AllOccurencesTested", 7180},
    {"PoseSur_NoMultiMissed", 7190},
    {"PoseSur_PropagateCoupling", 7200},
    {"PositionPtClientVol_Enhancements_Level1", 7210},
    {"PositionPtVol_BoxCache", 7220},
    {"ProgressBarInBooleanOperator", 7230},
    {"ProjectWithInit", 7240},
    {"Project_2EdgesOn2Faces", 7250},
    {"Project_DoubleLyingOn", 7260},
    {"Project_FalseDeadEnd", 7270},
    {"Project_Journal_PartiallyLyingOn", 7280},
    {"Project_MissingOnVertexNoTarget", 7290},
    {"Project_NewDistanceComputation", 7300},
    {"Project_NoOrientedResult", 7310},
    {"Project_PointReference", 7320},
    {"Project_ReportOnExtremities", 7330},
    {"Project_Snapping", 7340},
    {"Project_WireAdmissibleArrayBound", 7350},
    {"Project_WireMultiConfused", 7360},
    {"Projection_AllDistances", 7370},
    {"Projection_AvoidNullIsolation", 7380},
    {"Projection_BooleanSoftware", 7390},
    {"Projection_BooleanStabilization", 7400},
    {"Projection_CheckOnMissing", 7410},
    {"Projection_ChooseSideForCoupling", 7420},
    {"Projection_ClosedResult", 7430},
    {"Projection_ConcatenDegenerated", 7440},
    {"Projection_ConfusedCE", 7450},
    {"Projection_ConnectCEinInputEdges", 7460},
    {"Projection_ConnectExtremitiesInBuildWire", 7470},
    {"Projection_CoveredFacesMultiShell", 7480},
    {"Projection_CreateProjectionWithConfig", 7490},
    {"Projection_DegDeg", 7500},
    {"Projection_DegeneratedProjected", 7510},
    {"Projection_DepositPoint", 7520},
    {"Projection_DontRemoveOtherExtremity", 7530},
    {"Projection_EdgeOnFaceClass", 7540},
    {"Projection_GapOver100Resolution", 7550},
    {"Projection_GetProjectedPoint", 7560},
    {"Projection_ImpasseParTransition", 7570},
    {"Projection_IndexOnVertex", 7580},
    {"Projection_Infinite", 7590},
    {"Projection_JoinCE", 7600},
    {"Projection_LevelToMapX", 7610},
    {"Projection_MultiConfusedCutting", 7620},
    {"Projection_MultiDegenerate", 7630},
    {"Projection_MultiProcessed", 7640},
    {"Projection_NewGeometry", 7650},
    {"Projection_NoCouplingOnWireExtremity", 7660},
    {"Projection_NoMissingOnExtremity", 7670},
    {"Projection_NoThrowAdequatReceiver", 7680},
    {"Projection_NormalcouplingWireOnFaces", 7690},
    {"Projection_PotentialMissingAfterIncompleteCoupling", 7700},
    {"Projection_ProfileOnAxis", 8080},
    {"Projection_ProjEdgeEdge", 7710},
    {"Projection_RebuildHomogenisationTable", 7720},
    {"Projection_ReportMapX", 7730},
    {"Projection_Serialized", 7740},
    {"Projection_SuppressIVFromCompatibleCutting", 7750},
    {"Projection_ToleranceOnHomologueCoupling", 7760},
    {"Projection_TransitiveContainer", 7770},
    {"Projection_UnderResolutionTolerance", 7780},
    {"Projection_UseMissingForConfusion", 7790},
    {"Projection_VersionningForProjectionReport", 7800},
    {"Projection_VertexConnexion", 7810},
    {"Projection_WireAfterShell", 7820},
    {"Projection_WrongHomogenizeOfEdges", 7830},
    {"Projection_ZTreatment", 7840},
    {"PropaPosVs3DDisco_IsRegular", 7850},
    {"PropagateFullSkins", 7860},
    {"PropagateMissedProjection_Fix", 7870},
    {"Propagation_JunctionEdge", 7880},
    {"PtVol_IgnoreFullFaces", 7890},
    {"QuickerJoin", 7900},
    {"RattrapJournal_KeepOnNonModifiedFace", 7910},
    {"RegularizeFillShell", 7920},
    {"RelByVol_FaceOrder", 7930},
    {"RelimitByVolume_Facto_ShellsVolumes", 7950},
    {"RelimitByVolume_MigrateJournal", 7960},
    {"RelimitByVolume_Support_Volumes", 7970},
    {"RelimitWiresByShells_NonNullInterTopRes", 7980},
    {"RelimitWiresByShells_UseCompatibleCuttings", 7990},
    {"Relimit_MixedSolution", 8000},
    {"Relimit_NeedPosition", 8010},
    {"RemoveFaceG1G2_NewPersistentCells", 8020},
    {"RemoveUnusefulMissing", 8030},
    {"ReorderImpasseDetection", 8040},
    {"ReportVqEdgeStabilization", 8050},
    {"RepportIV_Edge4faces", 8060},
    {"Revol_ProfileOnAxis", 8070},
    {"RibFilOrder_Pekmu_StepTriTgt", 8090},
    {"RibbonPropagation_FaceRelease", 8100},
    {"RibbonPropagation_FixJorvFDs", 8110},
    {"RibbonPropagation_JointGroups", 8120},
    {"SSBW_CompleteSelectionInsideWeb_NewVersion", 8130},
    {"SSBW_CorrectTables", 8140},
    {"SSBW_DiscoCreatesEdge", 8150},
    {"SSBW_ExtrapolOnlyIfNecessary", 8160},
    {"SSBW_LayDownCreatesOriTable", 8170},
    {"SSBW_ProperErrorOnWrongSplittingBody", 8180},
    {"SSBW_SimplifAllVertices", 8190},
    {"SSBW_UsefulExtrapolationFix", 8200},
    {"SameSurface_RelimitationOptimisation", 8210},
    {"SaveLowerDimInAbsorption", 8220},
    {"SaveLowerDimInAbsorption2", 8230},
    {"ScarComplete_UpdateCuttingsWithMissingIEs", 8240},
    {"SearchPointOnFace_EdgeCurveIterator", 8250},
    {"Service_DynMass", 8260},
    {"SewSkinIntersection_BadOrientation", 8270},
    {"SewSkin_DontTouchShellByBBox", 8280},
    {"SewSkin_ManageTouched", 8290},
    {"SewSkin_TorusDisconnectError", 8300},
    {"SewSkin_via_Disco3D", 8310},
    {"Sew_Journal", 8320},
    {"Sewing_IR351890_AdjacentEdgesOnBoundaries", 8330},
    {"Sewing_JournalShellShell", 8340},
    {"Sewing_KeepAbsorptionOrder", 8350},
    {"Sewing_RedondantCurve", 8360},
    {"Sewing_SuiviEdge", 8370},
    {"Sewing_VertexProjection", 8380},
    {"ShellDisconnectable_EnsureShellActivation", 8390},
    {"Simplify_AutoIntersectingSurface", 8400},
    {"Simplify_Break_PCurveDependancy", 8410},
    {"Simplify_CheckLoopsBeforeCreation", 8420},
    {"Simplify_CloseRotateOp_CorrectedConeUVParams", 8430},
    {"Simplify_ClosedSurface_Advanced", 8440},
    {"Simplify_ClosedSurface_Inverse", 8450},
    {"Simplify_Cone_NotSimilitude", 8460},
    {"Simplify_Cylinders_Inverse", 8470},
    {"Simplify_DeploySoftwareConfiguration", 8480},
    {"Simplify_Edges_Advanced", 8490},
    {"Simplify_Edges_Keep_IV", 8500},
    {"Simplify_Edges_LocalMode", 8510},
    {"Simplify_Edges_Symetrical", 8520},
    {"Simplify_Edges_With_Sharpness_Control", 8530},
    {"Simplify_Fillets", 8540},
    {"Simplify_For_ManifoldGroup", 8550},
    {"Simplify_GroupSplit_Advanced", 8560},
    {"Simplify_Handle_Dirty_POECs", 8570},
    {"Simplify_Journal_FacesWithConfusion", 8580},
    {"Simplify_Journal_FacesWithConfusion_bis", 8590},
    {"Simplify_NonManifoldEdges_No", 8600},
    {"Simplify_Only_ImpactedShell", 8610},
    {"Simplify_PeriodicsWithSharedFaces", 8620},
    {"Simplify_RemoveNextSimplificationCellsNotInBody", 8630},
    {"Simplify_Reorder_Stabilize", 8640},
    {"Simplify_RotateClosedSurface", 8650},
    {"Simplify_RotateClosedSurface_FixLoopMove", 8660},
    {"Simplify_RotateClosedSurface_Phase2", 8670},
    {"Simplify_RotateClosedSurface_PreserveComplexSurfaceTypes", 8680},
    {"Simplify_RotateClosedSurface_ZKH", 8690},
    {"Simplify_SCSWDPR_PSplineLimits", 8700},
    {"Simplify_SCSWDPR_TighterLowerBound", 8710},
    {"Simplify_SameClosedSurfacesWithDifferentParamRanges", 8720},
    {"Simplify_SameClosedSurfacesWithDifferentParamRangesInTopGeoSimplify", 8730},
    {"Simplify_SameEdgeCurve_Invariant", 8740},
    {"Simplify_SortCandidateSurfaces", 8750},
    {"SmartDuplicate_LyingOnLinks", 8760},
    {"SmartDuplicate_OptimizedInCaseOfNoTouch", 8770},
    {"SmartGeometry_AllSurfaces", 8780},
    {"SmartGeometry_Intersect", 8790},
    {"SmartGeometry_Step3", 8800},
    {"SmartProject_AllerRetour", 8810},
    {"SmartProject_Bifurcation", 8820},
    {"SmartProject_CleanReportOnError", 8830},
    {"SmartProject_CompareCorrection", 8840},
    {"SmartProject_Complete", 8850},
    {"SmartProject_EraseArtefacts", 8860},
    {"SmartProject_IncompleteSolution", 8870},
    {"SmartProject_Journal", 8880},
    {"SmartProject_PartialSolution", 8890},
    {"SmartProject_RI51097", 8900},
    {"SmartProject_ReportShellMissing", 8910},
    {"SmartProject_SearchLimit", 8920},
    {"SmartProject_UnexplicitInternalError_IR244704", 8930},
    {"SmartProjection_ExtremityDistance", 8940},
    {"SmartProjection_FaceOrdering", 8950},
    {"SmartProjection_GapInShell", 8960},
    {"SmartProjection_HomogenizeConfusion", 8970},
    {"SmartProjection_KeepVertexSolutionsForConnection", 8980},
    {"SmartProjection_MaxDistance", 8990},
    {"SmartProjection_MergeMinimals", 9000},
    {"SmartProjection_MergeSolutionsOnVertices", 9010},
    {"SmartProjection_MultiProcessed", 9020},
    {"SmartProjection_RI61894", 9030},
    {"SmartProjection_couplingWireOnFaces", 9040},
    {"SmartTouchManagement", 9050},
    {"SmartificationAfterFreeze", 9060},
    {"SmartificationFromInputs", 9070},
    {"Smartification_AllowReplacementByBiggerGeometry", 10590},
    {"Smartification_AvoidRedundantDescent", 10530},
    {"Smartification_CellsToCompare_NewCriteria", 10560},
    {"Smartification_CloneWithoutMove", 9080},
    {"Smartification_CompareCellsWithSameInfo", 10550},
    {"Smartification_CompareGeometry", 9090},
    {"Smartification_ConsiderJournalInfo", 10540},
    {"Smartification_ForbidFraternityReplacement", 9100},
    {"Smartification_IgnoreElementsWithoutFactory", 10570},
    {"Smartification_IgnoreUselessPoints", 10600},
    {"Smartification_KeepSameLyingOn", 9110},
    {"Smartification_LessInvasive", 9120},
    {"Smartification_LocalClone", 9160},
    {"Smartification_LocalScan", 9170},
    {"Smartification_NoParentDoesntMeanEmpty", 9130},
    {"Smartification_NonCellJournals", 10580},
    {"Smartification_PropagateAttribute", 9140},
    {"Smartification_UntouchedAreInvariant", 9150},
    {"Smartify_NoSmartIfNoTopoReplace", 9180},
    {"SpeedPattern_UnspecReefManagement", 9190},
    {"SplitByPlane_SideVsShell", 9200},
    {"SplitByPointSolution_NoReportIfCEIsCut", 9210},
    {"SplitBySkin_MonoRun", 9220},
    {"SplitBySkin_NewJournalTreatment", 9230},
    {"SplitJournal", 9240},
    {"SplitShellByWires_RemoveDegeneratedEdges", 9250},
    {"SplitShellByWires_SimplifVtx", 9260},
    {"SplitVolume_TreatIncompatibleSkins", 9270},
    {"SplitWire_KeepSignOnSmoothEdges", 9280},
    {"SplitWire_UntouchedAndClosed", 9290},
    {"Split_FlattenFace", 9300},
    {"Split_KeepIVFromDegenerateIE", 9310},
    {"Split_KeepMultiplePacks3", 9320},
    {"Split_ShellWire_IR207135", 9330},
    {"Split_SimplifyCoupling", 9340},
    {"StabilizeWireWireIntersection", 9350},
    {"SubdBE_HomogenizeConfusion_CleanGarbage", 9360},
    {"SubdBE_HomogenizeConfusion_CleanGarbage2", 9370},
    {"SubdBE_SafeCheckCut", 9380},
    {"SubdCE_AbsorbHomogenizedCutting_DontUseActiveShell", 9390},
    {"SubdCompatible_NewJournalTreatment", 9400},
    {"SubdConfusedLoop_AlwaysUnlinkIEandCLE", 9410},
    {"SubdEdge_GetAdjacentEdge_FixFullLoop", 9420},
    {"SubdFaceReport_PropagateTouchedTo2Shells", 9430},
    {"SubdGraph_DestroyExclusiveCuttingBars", 9440},
    {"SubdGraph_DetectIBScontainingEBS", 9450},
    {"SubdGraph_IsolateConfusedOfRedundant", 9460},
    {"SubdGraph_OrphanBarDelayConnectorDelete", 9470},
    {"SubdIS_ChooseBoundarySkinWithMinNbSharings", 9480},
    {"SubdIV_CheckInterLink", 9490},
    {"SubdIV_GetProjectedPoint_Trivial", 9500},
    {"SubdIV_Homogenize_ReplaceOnlyIfNecessary", 9510},
    {"SubdIV_IVSplitIEOnSameFace_ConsiderDegeneratedIE", 9520},
    {"SubdIV_Report_AcceptTrivialCase", 9530},
    {"SubdIV_RetrieveInterCuttings_SetFlattened", 9540},
    {"SubdPath_ExportLoop_ResetAdjacentLinks", 9550},
    {"SubdSplitEdge_FixArrayIndex", 9560},
    {"Subd_Homogenize_CalculateTouchedOnConfusedFace", 9570},
    {"Subd_Homogenize_CleanIntersectionIfNotValid", 9580},
    {"Sweep_CircleGuideCenter_Degen", 9590},
    {"Sweep_CompatibleOnBorder", 9600},
    {"Sweep_CompatibleTotalReport", 9610},
    {"Sweep_DeploySoftwareConfigurationV12", 9620},
    {"Sweep_DeploySoftwareConfigurationV13", 9630},
    {"Sweep_XScale", 9640},
    {"Sweep_XScaleR28SP2", 9650},
    {"Tessform_LiveBodyProtection", 9660},
    {"ThickSurf_ReconvCloneSharpBorderVRep", 9670},
    {"ThickSurface_ThinFaceTolerance", 9680},
    {"Thick_DiscoCallBack3DForceInsideOrOutside", 9690},
    {"Thick_DiscoCallBack3DLevel1", 9700},
    {"Thick_FaceWithInternalLoopLevel5", 9710},
    {"Thick_InterruptCapabilityLevel1", 9720},
    {"ThinSolid_SimplifyOnlyFaces", 9730},
    {"ThrowForUnsetCuttingMultiConfEdge", 9740},
    {"TolPtVolForUVBox", 9750},
    {"ToleranceForHelixCutting", 9760},
    {"TopCompatible_CompareOriNonCanonical", 9770},
    {"TopCompatible_NewJournalTreatment", 9780},
    {"TopManifolder_FixBuildOfJournals", 9790},
    {"TopManifolder_NewAlgo", 9800},
    {"TopModify_EdgesConf", 9810},
    {"TopModify_MaxGap", 9820},
    {"TopModify_Privilege_Border", 9830},
    {"TopModify_Unresolved_LyingOn", 9840},
    {"TopOperator_UseLocalJournalInMasterJournal", 9850},
    {"TopSkin_GetSurfaceBoundaries_NotAtConstruction", 9860},
    {"TopSkin_LocalJournal", 9870},
    {"TopWire_Closure", 9880},
    {"TopWire_ClosureForAllEdges", 9890},
    {"TopWire_ReportForExtremities", 9900},
    {"TopoPCrvExtrem", 9910},
    {"Topo_Journal_Integrity_For_Infra", 9920},
    {"TopologicalBasic_SameVertexOnEdge", 9930},
    {"TopologicalOperator_SafeUnsetCutting", 9940},
    {"TouchLoopsBeforeDuplicate", 9950},
    {"TranferSharpnessData_Clever", 9960},
    {"Transfo_PCurveOutsideSupportError", 9970},
    {"Trim_FixJournalFromCuttingBody", 9980},
    {"Trim_SearchModifyOrderForSimplifiedFaces", 9990},
    {"UpdateRefToVertices_GoodCurve", 10000},
    {"UsefulLimitsCone_SimplifyOp", 10010},
    {"VIF_FixDuplicationVertex", 10020},
    {"ValidSkinBeyondEdge_New", 10030},
    {"VariousNLD_DeployConfig", 10040},
    {"VertexIterator_FixNonManifold", 10050},
    {"VertexIterator_FixRadialSort", 10060},
    {"VertexNonManifoldReport_StretchCuttings", 10070},
    {"VolumeDisconnect_NoRecursivePropagation", 10080},
    {"VqFace_AddUpwardLink", 10090},
    {"VqLoop_Clone_OnlyDirectDependencies", 10100},
    {"VqLoop_Flatten_CleanTwin", 10110},
    {"VqLoop_MathCalcPos_FixPole", 10120},
    {"VqShell_KeepUsefullExtrapolation_New", 10130},
    {"VqVtx_LocalDup_New", 10150},
    {"VqVtx_LocalDup_RemEdgeOrders", 10140},
    {"WallFacesAnalyzer_1", 10160},
    {"WallFacesAnalyzer_ExtendedProjections", 10170},
    {"WallFacesAnalyzer_FilletFilter01", 10180},
    {"WallFacesAnalyzer_FilletFilter02", 10190},
    {"WallFacesAnalyzer_FilletFilter03", 10200},
    {"WallFacesAnalyzer_FilletFilter04", 10210},
    {"WallFacesAnalyzer_GeometricCase_Projection", 10220},
    {"WallFacesAnalyzer_InnerPointsCheck", 10230},
    {"WallFacesAnalyzer_NormalVectorsCheck", 10240},
    {"WallFacesAnalyzer_NormalVectorsCheck2", 10250},
    {"WallFacesAnalyzer_NormalVectorsCheck3", 10260},
    {"WallFacesAnalyzer_NormalVectorsCheck4", 10270},
    {"WallFacesAnalyzer_NormalVectorsCheck5", 10280},
    {"WallFacesAnalyzer_Projection_UseLimits", 10290},
    {"WallFacesAnalyzer_QuasiOffset", 10300},
    {"WallFacesAnalyzer_QuasiOffsetConditionAngle01", 10310},
    {"WallFacesAnalyzer_QuasiOffsetLogicalFilter", 10320},
    {"WallFacesAnalyzer_QuasiOffsetRobustness_1", 10330},
    {"WallFacesAnalyzer_QuasiOffsetRobustness_2", 10340},
    {"WallFacesAnalyzer_QuasiOffsetRobustness_3", 10350},
    {"WallFacesAnalyzer_TwistDetection", 10360},
    {"WallFacesAnalyzer_TwistDetectionStabilization", 10370},
    {"WallFacesAnalyzer_TwistDetectionStabilization_Level2", 10380},
    {"WallFacesAnalyzer_TwistDetectionStabilization_Level3", 10390},
    {"WallLimits_On_MixedEdge", 10400},
    {"WarningMode_UseVoB", 10410},
    {"WarningOnNonManifoldEdges", 10420},
    {"WarningOn_Mode_WarningAdvancedActivation", 10430},
    {"WarningOn_Mode_WarningAdvancedInOperator", 10440},
    {"WireMultiTrim_ExtremitiesJournal", 10450},
    {"WireMultiTrim_InputExtremities", 10460},
    {"WireMultiTrim_KeepLyingOn", 10470},
    {"WiresOnShell_LogMultipleProjectionOnSameEdge", 10480},
    {"Wires_Order", 10490},
    {"X", 10500},
    {"XHealing_CleaningActionForDSP", 10510},
    {"XTrim_NewPersistentCells", 10520},
};

static_assert(sizeof(kKyrOrxVersionLevelTable) / sizeof(kKyrOrxVersionLevelTable[0]) ==
              kKyrOrxVersionLevelCount);

bool KyrOrxFindVersionLevel(const char* name, int& value) {
  if (!name) return false;
  static constexpr char kPrefix[] = "KyrOrxVersionLevel_";
  if (std::strncmp(name, kPrefix, sizeof(kPrefix) - 1) == 0) name += sizeof(kPrefix) - 1;
  const KyrOrxVersionLevelEntry* begin = kKyrOrxVersionLevelTable;
  const KyrOrxVersionLevelEntry* end = begin + kKyrOrxVersionLevelCount;
  const KyrOrxVersionLevelEntry* it =
      std::lower_bound(begin, end, name, [](const KyrOrxVersionLevelEntry& e, const char* n) {
        return std::strcmp(e.name, n) < 0;
      });
  if (it == end || std::strcmp(it->name, name) != 0) return false;
  value = it->value;
  return true;
}
