#pragma once

#include "KyrBodyFreezeMode.h"
#include "KyrListTypes.h"
#include "KyrTopData.h"

class KyrBody;
class KyrContextForFastRunExt;
class KyrGeoFactory;
class KyrOrxNoxScaleManager;
class KyrOrxOperator;
class KyrOrxStream;

/// The replay loaders of this library's operators and their registration in the loader table of
/// the replay (KyrOrxReplayLoaders, library "KyrTopologicalObjects", name "KyrLoad" + operator
/// identifier). Each loader reads one operator's record from a stream positioned at its start,
/// rebuilds the operator and answers it with one reference for the caller, or null when the
/// record cannot be loaded (the reason goes to KyrOrxOutput::GetErr() as a line beginning
/// "OrxReplay Load " and to the null report). The objects a loader reads belong to the factory
/// of the record; a damaged record (a count beyond the bytes left, a field of the wrong kind, a
/// record cut short) raises the stream's KyrOrxStreamError.
class KyrVqReplayLoaders {
 public:
  /// Registers the loaders of the construction and duplication operators: the smart body
  /// duplicator, the creation of domains, the recomposition of shells and the creation of a
  /// body, and those of the cutting, sewing, lay-down, clash, positioning and propagation
  /// operators (KyrVqReplayLoaders_Construction.cpp). Called once when the library is loaded;
  /// calling it again changes nothing.
  static void RegisterConstruction();
  /// Registers the loader of the manifolder (KyrVqReplayLoaders_Manifolder.cpp). Called once
  /// when the library is loaded; calling it again changes nothing.
  static void RegisterManifolder();
  /// Registers the loader of the explicit-check operator (KyrVqReplayLoaders_ExplicitCheck.cpp).
  /// Called once when the library is loaded; calling it again changes nothing.
  static void RegisterExplicitCheck();
  /// Registers the loaders of the face selection and the manifold tracker of live editing
  /// (KyrVqReplayLoaders_LiveEdit.cpp). Called once when the library is loaded.
  static void RegisterLiveEdit();

  /// Writes "OrxReplay Load <identifier> : <reason>" and an end of line to
  /// KyrOrxOutput::GetErr() and makes a null report; answers null, for the loaders to return.
  static KyrOrxOperator* Refuse(const char* identifier, const char* reason);

  /// The journal that the common section of a record gives to a loader's topological data:
  /// deleted when the guard ends (a refused or damaged record), unless the loader hands it over
  /// with the operator it made. Handed over, it goes to the replay attached to the stream, which
  /// deletes it when it closes (after the operator it holds); without replay the caller of the
  /// loader owns it (the operator's KyrTopOperator::GetJournal).
  class RecordJournal {
   public:
    /// A guard of the journal that `data` holds when the guard ends or hands over.
    RecordJournal(KyrOrxStream& stream, KyrTopData& data) : stream_(stream), data_(data) {}
    /// Deletes the journal of the data unless it was handed over.
    ~RecordJournal();
    RecordJournal(const RecordJournal&) = delete;
    RecordJournal& operator=(const RecordJournal&) = delete;
    /// Hands the journal over as the class comment says.
    void HandOver();

   private:
    KyrOrxStream& stream_;
    KyrTopData& data_;
    bool handedOver_ = false;
  };

  /// The common section of a record as every loader reads it first
  /// (KyrTopOperator::LoadInOutput), with the guard of the journal it gives: the topological
  /// data, the freeze mode, the inputs to copy (list A) and not copied (list B), the output body
  /// and the factory of the record (null when the record gives none; the loader refuses it in its
  /// own words).
  struct CommonSection {
    /// Reads the common section at the position of `stream`, with the neutral list, the scale
    /// manager and the fast-run context the loader gives (each may be null).
    explicit CommonSection(KyrOrxStream& stream, KyrListPtrKyrIOrxObject* neutral = nullptr,
                           KyrOrxNoxScaleManager* scale = nullptr,
                           KyrContextForFastRunExt* context = nullptr);
    CommonSection(const CommonSection&) = delete;
    CommonSection& operator=(const CommonSection&) = delete;

    KyrTopData data;
    KyrBodyFreezeMode mode = KyrBodyFreezeMode_On;
    KyrListPtrKyrIOrxObject copied;
    KyrListPtrKyrIOrxObject notCopied;
    KyrGeoFactory* factory = nullptr;
    KyrBody* output = nullptr;
    RecordJournal journal;
  };
};

/// Loader of "TopSmartBodyDuplicator" (KyrVqSmartBodyDuplicator_Record.cpp).
KyrOrxOperator* KyrLoadTopSmartBodyDuplicator(KyrOrxStream& stream);
/// Loader of "TopCreateDomains" (KyrVqTopToolsCreateDomains_Record.cpp).
KyrOrxOperator* KyrLoadTopCreateDomains(KyrOrxStream& stream);
/// Loader of "RecomposeShells" (KyrRecomposeShells_Record.cpp).
KyrOrxOperator* KyrLoadRecomposeShells(KyrOrxStream& stream);
/// Loader of "TopCreateBody" (KyrTopCreateBody_Record.cpp).
KyrOrxOperator* KyrLoadTopCreateBody(KyrOrxStream& stream);
/// Loader of "TopDomainJournal" (src/journal/KyrTopDomainJournalOperator_Record.cpp), registered
/// when the library is loaded (KyrVqReplayLoaders_Journal.cpp).
KyrOrxOperator* KyrLoadTopDomainJournal(KyrOrxStream& stream);
/// Loaders of the generic-naming questions "GenService_GrpCells", "GenService_ExpCellsForRep",
/// "GenService_IsCandForRep", "GenService_CellNeighbours", "GenService_SelectEdgesFromFaces",
/// "GenService_VertexBoundedCells" and "GenService_CommonEdges"
/// (KyrVqReplayLoaders_GenericNaming.cpp). Not registered until the service manager makes its
/// operator on a loaded extension.
KyrOrxOperator* KyrLoadGenService_GrpCells(KyrOrxStream& stream);
KyrOrxOperator* KyrLoadGenService_ExpCellsForRep(KyrOrxStream& stream);
KyrOrxOperator* KyrLoadGenService_IsCandForRep(KyrOrxStream& stream);
KyrOrxOperator* KyrLoadGenService_CellNeighbours(KyrOrxStream& stream);
KyrOrxOperator* KyrLoadGenService_SelectEdgesFromFaces(KyrOrxStream& stream);
KyrOrxOperator* KyrLoadGenService_VertexBoundedCells(KyrOrxStream& stream);
KyrOrxOperator* KyrLoadGenService_CommonEdges(KyrOrxStream& stream);
/// Loader of "KyrTopManifolder" (KyrVqReplayLoaders_Manifolder.cpp).
KyrOrxOperator* KyrLoadKyrTopManifolder(KyrOrxStream& stream);
/// Loader of "KyrTopBooleanTrimOrx" (KyrVqReplayLoaders_BooleanTrim.cpp).
KyrOrxOperator* KyrLoadKyrTopBooleanTrimOrx(KyrOrxStream& stream);
/// Loader of "KyrTopRelimitByVolume" (KyrVqReplayLoaders_RelimitByVolume.cpp).
KyrOrxOperator* KyrLoadKyrTopRelimitByVolume(KyrOrxStream& stream);
/// Loader of "TopLayDownWiresOnShell" (KyrVqReplayLoaders_LayDownWires.cpp).
KyrOrxOperator* KyrLoadTopLayDownWiresOnShell(KyrOrxStream& stream);
/// Loader of "TopModify" (src/construction/operators/KyrVqTopModify_Record.cpp).
KyrOrxOperator* KyrLoadTopModify(KyrOrxStream& stream);
/// Loader of "TopLumpFromShells" (src/construction/domains/KyrTopLumpFromShells_Record.cpp).
KyrOrxOperator* KyrLoadTopLumpFromShells(KyrOrxStream& stream);
/// Loader of "KyrTopClash" (src/construction/operators/KyrTopClashOperator_Record.cpp).
KyrOrxOperator* KyrLoadKyrTopClash(KyrOrxStream& stream);
/// Loader of "TopSewSkin" (src/shellwire/KyrTopSewSkinImpl_Record.cpp).
KyrOrxOperator* KyrLoadTopSewSkin(KyrOrxStream& stream);
/// Loader of "TopEdgePropagation" (src/analysis/KyrTopEdgePropagationCx3_Record.cpp).
KyrOrxOperator* KyrLoadTopEdgePropagation(KyrOrxStream& stream);
/// Loader of "PositionPtVolOperator" (src/analysis/KyrPositionPtVolOperatorImpl_Record.cpp).
KyrOrxOperator* KyrLoadPositionPtVolOperator(KyrOrxStream& stream);
/// Loader of "TopPropagationFace" (src/analysis/KyrTopPropagationFaceOrx_Record.cpp).
KyrOrxOperator* KyrLoadTopPropagationFace(KyrOrxStream& stream);
/// Loader of "TopCompatible" (src/construction/operators/KyrTopCompatibleOrx_Record.cpp).
KyrOrxOperator* KyrLoadTopCompatible(KyrOrxStream& stream);
/// Loader of "PositionPtFace" (src/analysis/KyrTopPositionPtFaceOperator_Record.cpp).
KyrOrxOperator* KyrLoadPositionPtFace(KyrOrxStream& stream);
